/*
 * Turns rows of samples into a compressed frame: a header, then blocks packed by a bit writer,
 * then the payload length. encode() walks the rows and hands writeBlock() two accessors, one for
 * the samples and one for the row they are predicted from, so the same block code serves
 * interleaved and per-component layouts. writeBlock() picks the smallest value width that holds
 * the residuals and can log its choice for a test to compare. Depth and layout come from the
 * decompressor's own format functions.
 */
#include "tests/support/rawpack_encoder/rawpack_encoder.h"

#include "rvplayModule/stream/zelStreamDecoder/rawunpack/RawUnpack.h"

#include <algorithm>

namespace rawpack {

namespace {

// Appends bits to a byte vector, highest bit first: put(5, 3) and then put(1, 1) leave the byte
// 0xB0. Bits of a value above `bits` are dropped. The vector must outlive the writer and already
// hold the header.
class BitWriter
{
public:
    explicit BitWriter(std::vector<uint8_t>& out) : m_out(out) {}
    void put(uint32_t value, int bits)
    {
        for (int b = bits - 1; b >= 0; --b) {
            if (m_used == 0)
                m_out.push_back(0);
            if ((value >> b) & 1u)
                m_out.back() |= uint8_t(0x80u >> m_used);
            m_used = (m_used + 1) & 7;
        }
    }
    // The next put() then opens a new byte, and the unused low bits of the last one stay 0.
    // Calling it twice adds nothing.
    void align() { m_used = 0; }

private:
    std::vector<uint8_t>& m_out;
    int m_used = 0;
};

// Overwrites two bytes that must exist already; a value above 65535 loses its upper bits.
void putBe16(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    out[at] = uint8_t(v >> 8);
    out[at + 1] = uint8_t(v);
}

// One block: the samples `get(i)`, predicted from `ref(i)` when `reference` is set.
template <typename Get, typename Ref>
void writeBlock(BitWriter& w, int depth, int n, bool reference, bool allRaw, Get get, Ref ref, BlockLog entry,
                std::vector<BlockLog>* log)
{
    const bool wide = depth > 8;
    // The width stays below the depth, because `width == depth` is what marks a raw block further
    // down. The cap of 7 also keeps it within the 3-bit field of the narrow header.
    const int maxWidth = wide ? std::min(15, depth - 1) : std::min(7, depth - 1);
    const int offMin = wide ? -128 : -16;
    const int offMax = wide ? 127 : 15;
    int width = depth;
    int offset = 0;
    if (reference && !allRaw) {
        int32_t lo = INT32_MAX, hi = INT32_MIN;
        for (int i = 0; i < n; ++i) {
            const int32_t r = int32_t(get(i)) - int32_t(ref(i));
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        // Residuals from -3 to 4 fail at 1 and 2 bits. At 3 bits half is 4, and least and most are
        // both -1, so the offset is -1 and the stored values run from 0 to 7. Among several
        // fitting offsets the one nearest 0 is taken.
        for (int bits = 1; bits <= maxWidth; ++bits) {
            const int32_t half = int32_t(1) << (bits - 1);
            // value = r + half + offset must lie in [0, 2^bits - 1] for every residual.
            const int32_t least = std::max<int32_t>(offMin, -lo - half);
            const int32_t most = std::min<int32_t>(offMax, (int32_t(1) << bits) - 1 - hi - half);
            if (least <= most) {
                width = bits;
                offset = std::clamp<int32_t>(0, least, most);
                break;
            }
        }
    }
    const bool raw = width == depth;
    // The offset is stored with a bias so that it is never negative, and a width of 0 stands for
    // raw. The two fields come in opposite order in the two headers.
    if (wide) {
        w.put(raw ? 0 : uint32_t(width), 8);
        w.put(uint32_t(offset + 128), 8);
    } else {
        w.put(uint32_t(offset + 16), 5);
        w.put(raw ? 0 : uint32_t(width), 3);
    }
    const int32_t half = raw ? 0 : int32_t(1) << (width - 1);
    for (int i = 0; i < n; ++i) {
        const int32_t v = raw ? int32_t(get(i)) : int32_t(get(i)) - int32_t(ref(i)) + half + offset;
        w.put(uint32_t(v), width);
    }
    // Every block starts on a whole byte: 5 values of 3 bits take 15 bits and leave one unused.
    w.align();
    if (log) {
        entry.samples = n;
        entry.width = width;
        entry.offset = offset;
        entry.raw = raw;
        log->push_back(entry);
    }
}

} // namespace

// `s` must hold width x height x components values, as no size is checked here.
std::vector<uint8_t> encode(const EncodeSpec& spec, const std::vector<uint16_t>& s, std::vector<BlockLog>* log)
{
    const int depth = RawUnpack_FormatDepth(spec.formatType);
    const int layout = RawUnpack_FormatLayout(spec.formatType);
    const int components = layout == 3 ? 3 : 1;
    const size_t header = spec.mode == 2 ? 10 : 5;
    std::vector<uint8_t> out(header, 0);
    putBe16(out, 0, uint32_t(spec.width));
    out[4] = uint8_t(0xC0 | (spec.mode & 0x3F));
    if (spec.mode == 0) {
        putBe16(out, 2, uint32_t(spec.height));
    } else {
        out[6] = uint8_t(spec.formatType & 0x3F);
        out[7] = 1;
        putBe16(out, 8, uint32_t(spec.height));
    }
    BitWriter w(out);
    const int rowSamples = spec.width * components;
    // In layout 2 the reference is two rows up, so rows 0 and 1 have none and row 2 is predicted
    // from row 0.
    const int back = layout == 2 ? 2 : 1;
    for (int row = 0; row < spec.height; ++row) {
        const bool reference = row >= back;
        const size_t base = size_t(row) * size_t(rowSamples);
        // The 0 is a filler: without a reference the block is raw and ref() is never called.
        const size_t refBase = reference ? base - size_t(back) * size_t(rowSamples) : 0;
        BlockLog entry;
        entry.row = row;
        // Here each component of a row gets its own run of blocks. Pixel 33 of component 2 is
        // found at 3 * 33 + 2 = 101 from the start of the row. In mode 2 the components stay
        // interleaved, 24 samples or 8 pixels to a block.
        if (layout == 3 && spec.mode != 2) {
            for (int k = 0; k < 3; ++k) {
                entry.component = k;
                for (int x = 0; x < spec.width; x += 32) {
                    const int n = std::min(32, spec.width - x);
                    writeBlock(
                        w, depth, n, reference, spec.allRaw, [&](int i) { return s[base + size_t(3 * (x + i) + k)]; },
                        [&](int i) { return s[refBase + size_t(3 * (x + i) + k)]; }, entry, log);
                }
            }
            continue;
        }
        const int blockSize = layout == 3 ? 24 : 32;
        for (int x = 0; x < rowSamples; x += blockSize) {
            const int n = std::min(blockSize, rowSamples - x);
            writeBlock(
                w, depth, n, reference, spec.allRaw, [&](int i) { return s[base + size_t(x + i)]; },
                [&](int i) { return s[refBase + size_t(x + i)]; }, entry, log);
        }
    }
    // Mode 0's 5-byte header leaves the format type (byte 6) inside the payload: there it is
    // the offset byte of the first (raw) block, whose offset nothing reads; for 8-bit samples
    // it is the first sample, which must carry the type in its low six bits.
    if (spec.mode == 0) {
        // Must come before the payload is measured, so that added bytes are counted.
        if (out.size() < 7)
            out.resize(7, 0);
        if (depth > 8)
            out[6] = uint8_t(spec.formatType & 0x3F);
        else if ((out[6] & 0x3F) != (spec.formatType & 0x3F))
            return {};
    }
    // Taken before the length itself is appended, so it covers neither the header nor these four
    // bytes. The highest byte goes first: 300 ends the frame with 00 00 01 2C.
    const uint32_t payload = uint32_t(out.size() - header);
    for (int b = 3; b >= 0; --b)
        out.push_back(uint8_t(payload >> (8 * b)));
    return out;
}

// For a depth above 8 the low byte goes first, so 0x1234 becomes 34 12; otherwise only the low
// byte is written.
std::vector<uint8_t> sampleBytes(const EncodeSpec& spec, const std::vector<uint16_t>& samples)
{
    const bool wide = RawUnpack_FormatDepth(spec.formatType) > 8;
    std::vector<uint8_t> out;
    out.reserve(samples.size() * (wide ? 2 : 1));
    for (uint16_t v : samples) {
        out.push_back(uint8_t(v));
        if (wide)
            out.push_back(uint8_t(v >> 8));
    }
    return out;
}

} // namespace rawpack
