#include "core/files/pngencoder.h"

#include <QImage>

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// A chunk's data length is a 31-bit figure.
constexpr uint64_t kChunkLimit = 0x7fffffffu;
// A thread keeps the row buffer of pictures up to this size (a 1280 x 1024 RGBA picture).
constexpr size_t kKeptBytes = size_t(6) << 20;
// libdeflate's level: its smallest output for the time, a little smaller than zlib's default.
constexpr int kDeflateLevel = 6;

void putBigEndian32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    out[at] = uint8_t(value >> 24);
    out[at + 1] = uint8_t(value >> 16);
    out[at + 2] = uint8_t(value >> 8);
    out[at + 3] = uint8_t(value);
}

// Appends a PNG chunk of the given type whose data the writer appends; length and CRC
// follow from what it wrote.
template <typename WriteData>
void putChunk(std::vector<uint8_t>& out, const char (&type)[5], WriteData&& writeData)
{
    const size_t start = out.size();
    out.resize(start + 8);
    std::copy(type, type + 4, out.begin() + std::ptrdiff_t(start + 4));
    writeData(out);
    const size_t length = out.size() - start - 8;
    putBigEndian32(out, start, uint32_t(length));
    const uint32_t crc = libdeflate_crc32(0, out.data() + start + 4, length + 4);
    out.resize(out.size() + 4);
    putBigEndian32(out, out.size() - 4, crc);
}

void putHeader(std::vector<uint8_t>& out, uint32_t width, uint32_t height, bool alpha)
{
    static const uint8_t kSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    out.insert(out.end(), kSignature, kSignature + 8);
    putChunk(out, "IHDR", [&](std::vector<uint8_t>& o) {
        const size_t at = o.size();
        o.resize(at + 13);
        putBigEndian32(o, at, width);
        putBigEndian32(o, at + 4, height);
        o[at + 8] = 8; // bit depth
        o[at + 9] = alpha ? 6 : 2; // colour type: RGBA or RGB
        o[at + 10] = 0; // deflate
        o[at + 11] = 0; // adaptive filtering
        o[at + 12] = 0; // no interlace
    });
}

// The rows as stored deflate blocks behind a zlib header, each row with filter "none".
void putStoredRows(std::vector<uint8_t>& o, const QImage& image, uint64_t rowBytes, uint64_t raw)
{
    constexpr uint64_t kBlock = 65535;
    o.push_back(0x78);
    o.push_back(0x01);
    uint32_t adler = 1;
    uint64_t left = raw;
    uint64_t blockLeft = 0;
    // Appends bytes of the raw stream, opening a stored block where one is full.
    auto put = [&](const uint8_t* bytes, uint64_t count) {
        adler = libdeflate_adler32(adler, bytes, size_t(count));
        while (count > 0) {
            if (blockLeft == 0) {
                blockLeft = std::min(left, kBlock);
                left -= blockLeft;
                const uint16_t len = uint16_t(blockLeft);
                const uint8_t header[5] = { uint8_t(left == 0 ? 1 : 0), uint8_t(len),
                    uint8_t(len >> 8), uint8_t(~len), uint8_t(uint16_t(~len) >> 8) };
                o.insert(o.end(), header, header + 5);
            }
            const uint64_t n = std::min(count, blockLeft);
            o.insert(o.end(), bytes, bytes + n);
            bytes += n;
            count -= n;
            blockLeft -= n;
        }
    };
    static const uint8_t kFilterNone = 0;
    for (int y = 0; y < image.height(); ++y) {
        put(&kFilterNone, 1);
        put(image.constScanLine(y), rowBytes);
    }
    const size_t at = o.size();
    o.resize(at + 4);
    putBigEndian32(o, at, adler);
}

// The filter's output read as signed bytes, summed by size: the smaller, the better it
// usually deflates.
uint64_t filteredCost(const uint8_t* row, size_t count)
{
    uint64_t sum = 0;
    for (size_t i = 0; i < count; ++i) {
        const int8_t v = int8_t(row[i]);
        sum += uint8_t(v < 0 ? -v : v);
    }
    return sum;
}

// The four predicting filters of `cur` (above it `up`, a row of zeros for the first) into
// sub, up, average and Paeth, each `count` bytes; written as plain loops the compiler
// vectorises.
void filterRow(const uint8_t* cur, const uint8_t* up, size_t count, size_t bpp, uint8_t* const* out)
{
    uint8_t* sub = out[0];
    uint8_t* upF = out[1];
    uint8_t* avg = out[2];
    uint8_t* paeth = out[3];
    const size_t lead = std::min(bpp, count);
    for (size_t x = 0; x < count; ++x)
        upF[x] = uint8_t(cur[x] - up[x]);
    // The first pixel has nothing to its left: Paeth predicts from above.
    for (size_t x = 0; x < lead; ++x) {
        sub[x] = cur[x];
        avg[x] = uint8_t(cur[x] - (up[x] >> 1));
        paeth[x] = uint8_t(cur[x] - up[x]);
    }
    for (size_t x = lead; x < count; ++x)
        sub[x] = uint8_t(cur[x] - cur[x - bpp]);
    for (size_t x = lead; x < count; ++x)
        avg[x] = uint8_t(cur[x] - ((cur[x - bpp] + up[x]) >> 1));
    for (size_t x = lead; x < count; ++x) {
        const int a = cur[x - bpp];
        const int b = up[x];
        const int c = up[x - bpp];
        // p = a + b - c; |p - a| = |b - c|, |p - b| = |a - c|, |p - c| = |a + b - 2c|.
        const int toA = b - c < 0 ? c - b : b - c;
        const int toB = a - c < 0 ? c - a : a - c;
        const int toC = a + b - 2 * c < 0 ? 2 * c - a - b : a + b - 2 * c;
        const int predicted = (toA <= toB && toA <= toC) ? a : (toB <= toC ? b : c);
        paeth[x] = uint8_t(cur[x] - predicted);
    }
}

struct CompressorFree
{
    void operator()(libdeflate_compressor* compressor) const
    {
        libdeflate_free_compressor(compressor);
    }
};

// What one thread keeps between pictures: the compressor (its tables are large) and the
// buffers, so that a picture costs no fresh pages.
struct ThreadState
{
    std::unique_ptr<libdeflate_compressor, CompressorFree> compressor { libdeflate_alloc_compressor(
        kDeflateLevel) };
    std::vector<uint8_t> rows;
    std::vector<uint8_t> deflated;
};

// The filtered rows deflated behind a zlib header; false when they cannot be.
bool putCompactRows(std::vector<uint8_t>& o, const QImage& image, size_t rowBytes, size_t bpp)
{
    thread_local ThreadState state;
    if (state.compressor == nullptr)
        return false;
    const size_t height = size_t(image.height());
    const size_t rawSize = height * (rowBytes + 1);
    // The kept buffers grow up to a usual picture's needs; a larger picture gets its own,
    // freed when it is written. Only the bytes written are read.
    std::vector<uint8_t> ownRows;
    std::vector<uint8_t> ownDeflated;
    const bool keep = rawSize + 5 * rowBytes <= kKeptBytes;
    std::vector<uint8_t>& rows = keep ? state.rows : ownRows;
    std::vector<uint8_t>& deflated = keep ? state.deflated : ownDeflated;
    rows.resize(std::max(rows.size(), rawSize + 5 * rowBytes));
    uint8_t* raw = rows.data();
    uint8_t* candidates[4] = { raw + rawSize, raw + rawSize + rowBytes,
        raw + rawSize + 2 * rowBytes, raw + rawSize + 3 * rowBytes };
    uint8_t* zeros = raw + rawSize + 4 * rowBytes;
    std::fill(zeros, zeros + rowBytes, uint8_t(0));
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* cur = image.constScanLine(int(y));
        const uint8_t* up = y > 0 ? image.constScanLine(int(y - 1)) : zeros;
        filterRow(cur, up, rowBytes, bpp, candidates);
        const uint8_t* best = cur;
        uint8_t type = 0;
        uint64_t bestCost = filteredCost(cur, rowBytes);
        for (uint8_t f = 0; f < 4; ++f) {
            const uint64_t cost = filteredCost(candidates[f], rowBytes);
            if (cost < bestCost) {
                bestCost = cost;
                best = candidates[f];
                type = uint8_t(f + 1);
            }
        }
        uint8_t* dst = raw + y * (rowBytes + 1);
        dst[0] = type;
        std::memcpy(dst + 1, best, rowBytes);
    }
    libdeflate_compressor* compressor = state.compressor.get();
    const size_t bound = libdeflate_zlib_compress_bound(compressor, rawSize);
    if (bound > kChunkLimit)
        return false;
    deflated.resize(std::max(deflated.size(), bound));
    const size_t written
        = libdeflate_zlib_compress(compressor, raw, rawSize, deflated.data(), bound);
    o.insert(o.end(), deflated.data(), deflated.data() + written);
    return written > 0;
}

} // namespace

std::vector<uint8_t> encodePng(const QImage& picture, PngCompression compression)
{
    if (picture.isNull())
        return {};
    const bool alpha = picture.hasAlphaChannel();
    const QImage image
        = picture.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull())
        return {};
    const size_t bpp = alpha ? 4 : 3;
    const uint64_t rowBytes = uint64_t(image.width()) * bpp;
    const uint64_t raw = uint64_t(image.height()) * (rowBytes + 1);
    std::vector<uint8_t> out;
    if (compression == PngCompression::Stored) {
        const uint64_t blocks = std::max<uint64_t>(1, (raw + 65534) / 65535);
        const uint64_t idat = 2 + blocks * 5 + raw + 4;
        if (idat > kChunkLimit)
            return {};
        out.reserve(size_t(8 + 25 + 12 + idat + 12));
        putHeader(out, uint32_t(image.width()), uint32_t(image.height()), alpha);
        putChunk(
            out, "IDAT", [&](std::vector<uint8_t>& o) { putStoredRows(o, image, rowBytes, raw); });
    } else {
        if (raw > kChunkLimit)
            return {};
        putHeader(out, uint32_t(image.width()), uint32_t(image.height()), alpha);
        if (picture.dotsPerMeterX() > 0 || picture.dotsPerMeterY() > 0) {
            putChunk(out, "pHYs", [&](std::vector<uint8_t>& o) {
                const size_t at = o.size();
                o.resize(at + 9);
                putBigEndian32(o, at, uint32_t(std::max(0, picture.dotsPerMeterX())));
                putBigEndian32(o, at + 4, uint32_t(std::max(0, picture.dotsPerMeterY())));
                o[at + 8] = 1; // per metre
            });
        }
        bool compressed = false;
        putChunk(out, "IDAT", [&](std::vector<uint8_t>& o) {
            compressed = putCompactRows(o, image, size_t(rowBytes), bpp);
        });
        if (!compressed)
            return {};
    }
    putChunk(out, "IEND", [](std::vector<uint8_t>&) {});
    return out;
}
