/*
 * Keeps one process-wide set of overrides behind a mutex and answers the recorder's queries from
 * it, falling back to the real source or a default where nothing is set. Setters replace a value
 * under the lock. Queries that run a stored function copy it under the lock and call the copy
 * after releasing it, so a slow or blocking function holds up no other hook.
 */
#include "rvrecorder/RecorderTestHooks.h"

#include <sys/statvfs.h>

#include <mutex>

namespace OndraRVR {
namespace testhooks {

namespace {

// A recording file is split when it grows past this size (2^40 bytes minus 9,000,000).
constexpr uint64_t kDefaultSizeLimit = 1099502627776ull;
// A stop finishes the file with what was written within this time.
constexpr std::chrono::milliseconds kDefaultStopLimit{10000};

// An empty function or a sizeLimit of 0 means not set; stopLimit has no such marker, so it starts
// at its default and reset() has to put that value back.
struct Hooks
{
    std::mutex mutex;
    FreeSpaceProvider freeSpace;
    uint64_t sizeLimit = 0;
    Clock clock;
    std::chrono::milliseconds stopLimit = kDefaultStopLimit;
    std::function<void()> gate;
};

Hooks& hooks()
{
    static Hooks h;
    return h;
}

} // namespace

void setFreeSpaceProvider(FreeSpaceProvider provider)
{
    std::lock_guard<std::mutex> lock(hooks().mutex);
    hooks().freeSpace = std::move(provider);
}

void setSizeLimit(uint64_t bytes)
{
    std::lock_guard<std::mutex> lock(hooks().mutex);
    hooks().sizeLimit = bytes;
}

void setClock(Clock clock)
{
    std::lock_guard<std::mutex> lock(hooks().mutex);
    hooks().clock = std::move(clock);
}

void setStopLimit(std::chrono::milliseconds limit)
{
    std::lock_guard<std::mutex> lock(hooks().mutex);
    hooks().stopLimit = limit;
}

void setFrameWriteGate(std::function<void()> gate)
{
    std::lock_guard<std::mutex> lock(hooks().mutex);
    hooks().gate = std::move(gate);
}

void reset()
{
    std::lock_guard<std::mutex> lock(hooks().mutex);
    hooks().freeSpace = nullptr;
    hooks().sizeLimit = 0;
    hooks().clock = nullptr;
    hooks().stopLimit = kDefaultStopLimit;
    hooks().gate = nullptr;
}

bool freeSpace(const std::string& folder, uint64_t* freeBytes)
{
    FreeSpaceProvider provider;
    {
        std::lock_guard<std::mutex> lock(hooks().mutex);
        provider = hooks().freeSpace;
    }
    if (provider)
        return provider(folder, freeBytes);
    struct statvfs fs{};
    // On failure freeBytes stays unwritten, so a caller must check the result before reading it.
    if (::statvfs(folder.c_str(), &fs) != 0)
        return false;
    *freeBytes = static_cast<uint64_t>(fs.f_bavail) * static_cast<uint64_t>(fs.f_frsize);
    return true;
}

uint64_t sizeLimit()
{
    std::lock_guard<std::mutex> lock(hooks().mutex);
    return hooks().sizeLimit != 0 ? hooks().sizeLimit : kDefaultSizeLimit;
}

std::chrono::system_clock::time_point now()
{
    Clock clock;
    {
        std::lock_guard<std::mutex> lock(hooks().mutex);
        clock = hooks().clock;
    }
    return clock ? clock() : std::chrono::system_clock::now();
}

std::chrono::milliseconds stopLimit()
{
    std::lock_guard<std::mutex> lock(hooks().mutex);
    return hooks().stopLimit;
}

// A gate that blocks keeps running on its copy: reset() or a new gate takes effect for later calls
// and does not release a frame already waiting.
void frameWriteGate()
{
    std::function<void()> gate;
    {
        std::lock_guard<std::mutex> lock(hooks().mutex);
        gate = hooks().gate;
    }
    if (gate)
        gate();
}

} // namespace testhooks
} // namespace OndraRVR
