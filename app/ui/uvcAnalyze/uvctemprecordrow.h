// One row of the live temperature record file, composed from the whole-picture temperatures
// and the frame's raw parameter block. Kept free of widgets and models so that the fuzzing
// harness can drive it with any block and stream width.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace DebugAndTest {

// The first line of a record file.
extern const char kTempRecordHeader[];

// The block size a row needs for a stream `width` pixels wide: the camera values reach byte
// 41 and Env lies at 16 + 2 x width; -1 for a negative width (no row).
int64_t tempRecordBlockNeed(int64_t width);

// Nine values, each followed by a comma, and a line feed: the row number, the three
// temperatures (degrees Celsius converted to `tempUnit`, C locale, one decimal), the
// unsigned 16-bit values at bytes 2, 40, 10 and 26 and the signed 32-bit value at
// 16 + 2 x width, all little-endian. False (line untouched) when the block is too short.
bool composeTempRecordRow(std::string& line, int32_t rowNumber, float maxCelsius, float minCelsius,
                          float centerCelsius, const std::vector<uint8_t>& block, int64_t width, int tempUnit);

} // namespace DebugAndTest
