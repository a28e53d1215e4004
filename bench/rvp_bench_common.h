// Shared parts of the player's file benchmarks: the generated 640 x 512, 25 fps, 300-frame
// video (about 197 MB) in a temporary folder of the build tree, and the peer `cat FILE >
// /dev/null` timed through posix_spawn.
#pragma once

#include <cstdint>
#include <string>

namespace rvpbench {

constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 512;
constexpr uint32_t kFrames = 300;
constexpr int64_t kReadBlock = 2077440;

// The video's path; written on first use, removed at exit.
const std::string& videoPath();
uint64_t videoSize();
// Reads the whole file once so both readers find it in the page cache.
void warmUp();
// Seconds of the best of `runs` runs of cat FILE > /dev/null.
double catSeconds(int runs = 3);

} // namespace rvpbench
