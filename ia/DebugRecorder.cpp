/*
 * Writes timings and raw buffers to files in one folder, as a side output that never reports an
 * error to the caller. Timings count from a single start time, set on construction and again by
 * startTiming, so threads sharing a recorder also share that start. Each write opens and closes
 * its own file under the mutex.
 */
#include "ia/DebugRecorder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace OndraSDK {

DebugRecorder::DebugRecorder(std::string folder) : m_folder(std::move(folder)), m_start(std::chrono::steady_clock::now())
{
    std::error_code error;
    std::filesystem::create_directories(m_folder, error); // a failure shows as skipped files
}

void DebugRecorder::enable(std::unique_ptr<DebugRecorder>& slot, const std::string& folder)
{
    if (!slot)
        slot = std::make_unique<DebugRecorder>(folder);
}

std::string DebugRecorder::path(const std::string& fileName) const { return m_folder + "/" + fileName; }

void DebugRecorder::startTiming()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_start = std::chrono::steady_clock::now();
}

void DebugRecorder::logTime(const std::string& fileName, const std::string& operation)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Read after the lock is taken, so time spent waiting for another writer is included. The cast
    // drops fractions: 1.9 ms is logged as 1.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start).count();
    const std::string line = "[" + operation + "] time: " + std::to_string(elapsed) + " ms\n";
    // Append mode keeps earlier lines, whereas dump replaces its file.
    std::FILE* file = std::fopen(path(fileName.empty() ? "param.txt" : fileName).c_str(), "ab");
    if (file == nullptr)
        return;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

void DebugRecorder::dump(const void* data, uint64_t count, const std::string& fileName)
{
    if (data == nullptr || count == 0 || fileName.empty())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::FILE* file = std::fopen(path(fileName).c_str(), "wb");
    if (file == nullptr)
        return;
    std::fwrite(data, 1, static_cast<size_t>(count), file);
    std::fclose(file);
}

} // namespace OndraSDK
