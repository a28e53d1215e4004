// The seed corpus of fuzz/upscalix_model: the two shipped models and the ways a model file can
// be foreign (each refused case resealed with a valid checksum where the checksum is not the
// point). tests/platform/upscalix checks the committed files against it; run that test with
// CALIDREX_WRITE_SEEDS=1 to rewrite them.
#pragma once

#include "platform/upscalix/upscalix.h"

#include <zlib.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace UpscalixSeeds {

// bytes with the checksum of their first 28 bytes written at 28.
inline std::vector<uint8_t> resealed(std::vector<uint8_t> bytes)
{
    if (bytes.size() < 32)
        return bytes;
    const uint32_t crc = uint32_t(crc32(0L, bytes.data(), 28));
    for (int i = 0; i < 4; ++i)
        bytes[size_t(28 + i)] = uint8_t(crc >> (8 * i));
    return bytes;
}

inline std::vector<std::pair<std::string, std::vector<uint8_t>>> modelSeeds()
{
    using Upscalix::encodeModel;
    const auto realtime = encodeModel(Upscalix::kRealtimeKernel, Upscalix::kRealtimeSharpening);
    const auto snapshot = encodeModel(Upscalix::kSnapshotKernel, Upscalix::kSnapshotSharpening);
    auto badChecksum = realtime;
    badChecksum[30] ^= 0x10;
    auto kernel7 = realtime;
    kernel7[8] = 7;
    auto sharpNaN = realtime;
    const uint32_t nanBits = 0x7FC00000;
    std::memcpy(sharpNaN.data() + 12, &nanBits, 4);
    return {
        {"realtime.bin", realtime},
        {"snapshot.bin", snapshot},
        {"bad_checksum.bin", badChecksum},
        {"truncated.bin", std::vector<uint8_t>(realtime.begin(), realtime.begin() + 20)},
        {"kernel_7.bin", resealed(kernel7)},
        {"sharpening_nan.bin", resealed(sharpNaN)},
        {"foreign.bin", std::vector<uint8_t>{0x89, 'P', 'N', 'G', 13, 10, 26, 10}},
    };
}

} // namespace UpscalixSeeds
