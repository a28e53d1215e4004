// Debug output of the processing stages: timing lines and binary dumps written into a debug
// folder. One recorder's writes are serialised by its mutex, so several pool threads may log
// into the same folder.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace OndraSDK {

class DebugRecorder {
public:
    static constexpr const char* kDefaultFolder = "./ImageDebugInfo";

    // Creates the folder (and its parents) when it is missing.
    explicit DebugRecorder(std::string folder = kDefaultFolder);

    // Makes a recorder in slot unless it already holds one (a second call changes nothing).
    static void enable(std::unique_ptr<DebugRecorder>& slot, const std::string& folder = kDefaultFolder);

    const std::string& folder() const { return m_folder; }

    // Remembers the start of the measured call. The elapsed time is measured on the
    // monotonic clock: the C clock() counts processor time on Linux.
    void startTiming();
    // Appends "[operation] time: N ms\n" to folder/fileName ("param.txt" when empty).
    void logTime(const std::string& fileName, const std::string& operation);
    // Writes count bytes to folder/fileName, replacing the file; nothing for null data, a
    // zero count or an empty name.
    void dump(const void* data, uint64_t count, const std::string& fileName);

private:
    std::string path(const std::string& fileName) const;

    std::string m_folder;
    std::mutex m_mutex;
    std::chrono::steady_clock::time_point m_start;
};

} // namespace OndraSDK
