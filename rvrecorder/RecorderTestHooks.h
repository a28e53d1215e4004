// Test control of the recorder's platform queries: the free space of a folder, the size at
// which a recording file is split, and the clock that names snapshots. Tests set them; the
// program never does, and then the real queries answer.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace OndraRVR {
namespace testhooks {

// Answers the bytes available to the caller in `folder` (an existing folder); false when the
// query fails.
using FreeSpaceProvider = std::function<bool(const std::string& folder, uint64_t* freeBytes)>;
using Clock = std::function<std::chrono::system_clock::time_point()>;

void setFreeSpaceProvider(FreeSpaceProvider provider);
void setSizeLimit(uint64_t bytes);     // 0: the default limit
void setClock(Clock clock);
// How long a stop waits at most for frames still queued (the default when never set).
void setStopLimit(std::chrono::milliseconds limit);
// Runs before every frame is written to a file (a test may block in it, as a stalled disk).
void setFrameWriteGate(std::function<void()> gate);
void reset();

// What the controller uses.
bool freeSpace(const std::string& folder, uint64_t* freeBytes);
uint64_t sizeLimit();
std::chrono::system_clock::time_point now();
std::chrono::milliseconds stopLimit();
void frameWriteGate();

} // namespace testhooks
} // namespace OndraRVR
