// Writes compressed raw frames in the decompressor's format, for tests, fixtures and the
// simulated camera: modes 0 and 2, layouts 1, 2 and 3, depths 8 to 16. The first row (and
// the mosaic's second row) is raw; every later block is predicted from its reference row
// with the narrowest value width and an offset that fit its residuals, or raw when none fits.
#pragma once

#include <cstdint>
#include <vector>

namespace rawpack {

struct EncodeSpec {
    int formatType = 5;   // 14-bit, layout 1
    int mode = 2;         // 0 or 2
    int width = 0;
    int height = 0;
    bool allRaw = false;  // every block raw
};

struct BlockLog {
    int row = 0;
    int component = -1;   // layout 3 outside mode 2: the component; else -1
    int samples = 0;
    int width = 0;        // bits per value
    int offset = 0;
    bool raw = false;
};

// `samples`: width x height values (x 3 interleaved for layout 3), each below 2^depth.
// Returns the frame: header, payload, and the payload length in its last four bytes. Mode 0
// with 8-bit samples needs the format type in the low six bits of the first sample (the
// format byte lies inside the payload there); otherwise the answer is empty.
std::vector<uint8_t> encode(const EncodeSpec& spec, const std::vector<uint16_t>& samples,
                            std::vector<BlockLog>* log = nullptr);

// The same samples as the decompressor writes them: 16-bit little-endian for depths above 8,
// bytes otherwise.
std::vector<uint8_t> sampleBytes(const EncodeSpec& spec, const std::vector<uint16_t>& samples);

} // namespace rawpack
