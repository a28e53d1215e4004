// The token that a control's pool tasks hold (through weak references) while they use the
// control, and the control's wait until no task holds it any more. The wait ends on an
// acquire of the release that the last holder makes when it drops the token, so everything
// that task did happens before the control goes on (a weak reference's expiry alone is a
// relaxed reading and orders nothing).
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace OndraSDK {

// Hidden: the token is the library's own business, not part of its interface.
struct __attribute__((visibility("hidden"))) TaskTokenDeleter
{
    std::shared_ptr<std::atomic<bool>> gone;
    void operator()(int* value) const
    {
        delete value;
        gone->store(true, std::memory_order_release);
    }
};

inline std::shared_ptr<int> makeTaskToken()
{
    return std::shared_ptr<int>(new int(0), TaskTokenDeleter{std::make_shared<std::atomic<bool>>(false)});
}

// Drops the owner's reference and waits until no task holds the token (not on a thread
// that may hold it). Nothing happens when the token was already dropped.
inline void dropTaskTokenAndWait(std::shared_ptr<int>& token)
{
    if (!token)
        return;
    const TaskTokenDeleter* deleter = std::get_deleter<TaskTokenDeleter>(token);
    const std::shared_ptr<std::atomic<bool>> gone = deleter ? deleter->gone : nullptr;
    token.reset();
    while (gone && !gone->load(std::memory_order_acquire))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace OndraSDK
