// Inputs of the library's fuzz harnesses, built from our own records.
//   ondrata_calib:  u16 raw count, then the calibration block.
//   ondrata_region: i32 type, i32 rule id, then the points as pairs of i32 (all little-endian).
#pragma once

#include "platform/ondrata/scene/Scene.h"

#include <string>
#include <utility>
#include <vector>

namespace OndraScene {

using SeedBytes = std::vector<uint8_t>;

SeedBytes calibrationInput(uint16_t raw, const OndraSDK::SharedBlock& block);
SeedBytes regionInput(int32_t type, int32_t id, const std::vector<std::pair<int32_t, int32_t>>& points);

std::vector<std::pair<std::string, SeedBytes>> calibrationSeeds();
std::vector<std::pair<std::string, SeedBytes>> regionSeeds();

} // namespace OndraScene
