/*
 * Builds named byte strings for the two harnesses with packers that write integers low byte first.
 * The calibration set pairs raw counts with intact, damaged and absent blocks, and the region set
 * varies the rule type and the position of its points.
 */
#include "platform/ondrata/scene/FuzzSeeds.h"

namespace OndraScene {

namespace {

void append32(SeedBytes& out, int32_t v)
{
    // Shifting the unsigned value keeps negatives in two's complement: -20 goes out as EC FF FF
    // FF.
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

} // namespace

SeedBytes calibrationInput(uint16_t raw, const OndraSDK::SharedBlock& block)
{
    SeedBytes out{uint8_t(raw), uint8_t(raw >> 8)};
    if (!block.isEmpty())
        out.insert(out.end(), block.bytes(), block.bytes() + block.length);
    return out;
}

SeedBytes regionInput(int32_t type, int32_t id, const std::vector<std::pair<int32_t, int32_t>>& points)
{
    SeedBytes out;
    append32(out, type);
    append32(out, id);
    for (const auto& p : points) {
        append32(out, p.first);
        append32(out, p.second);
    }
    return out;
}

std::vector<std::pair<std::string, SeedBytes>> calibrationSeeds()
{
    CalibrationConstants other;
    other.R1 = 600000.0;
    other.R2 = 1.1;
    other.B = 1500.0;
    other.O = 2000.0;
    OndraSDK::SharedBlock flipped = makeCalibrationBlock(other);
    // Byte 20 lies in R2 (bytes 16 to 23), which the CRC covers, so the stored CRC no longer
    // matches. The other seeds make their own blocks and stay intact.
    flipped.bytes()[20] ^= 0x40;
    return {
        {"our_block", calibrationInput(8000, makeCalibrationBlock(other))},
        {"default_constants", calibrationInput(16383, makeCalibrationBlock(CalibrationConstants{}))},
        {"bad_crc", calibrationInput(0, flipped)},
        {"no_block", calibrationInput(4000, OndraSDK::SharedBlock{})},
    };
}

std::vector<std::pair<std::string, SeedBytes>> regionSeeds()
{
    // huge_box spans 120000 each way, far past the 2^24 pixels Region::pixels accepts, while its
    // corners stay inside the permitted coordinate range.
    return {
        {"global", regionInput(1, 0, {})},
        {"point", regionInput(2, 3, {{10, 10}})},
        {"line_clipped", regionInput(3, 4, {{-20, -5}, {90, 60}})},
        {"rectangle", regionInput(4, 5, {{40, 30}, {5, 2}})},
        {"polygon", regionInput(5, 6, {{1, 1}, {50, 4}, {30, 40}, {8, 30}})},
        {"ellipse", regionInput(6, 7, {{10, 5}, {60, 45}})},
        {"polyline", regionInput(8, 8, {{0, 0}, {20, 0}, {20, 20}, {0, 40}})},
        {"huge_box", regionInput(4, 9, {{-60000, -60000}, {60000, 60000}})},
    };
}

} // namespace OndraScene
