/*
 * Reads the block at the end of a standard radiometric picture into a flat record.
 * standard_block_read finds the block through the trailer, checks that the fixed fields and the
 * matrix fit, zeroes the record and hands the rest to standard_block_parse. The parser allocates
 * the matrix and the comment, which the caller gives back through standard_block_fields_release.
 * Neither reader frees what the record held before, so release it before using it again.
 */
#include "rimage/StandardBlock.h"

#include "rimage/ByteView.h"

#include <cstdlib>
#include <cstring>

namespace OndraSDK {

namespace {

template <typename T>
T readOr(const std::optional<T>& v)
{
    return v ? *v : T(0);
}

// Copies all n bytes or none: when the range leaves the view, `out` keeps its content. No NUL is
// added, so a full field has no terminator.
void copyText(const ByteView& b, uint64_t offset, char* out, size_t n)
{
    if (const uint8_t* p = b.at(offset, n))
        std::memcpy(out, p, n);
}

} // namespace

void standard_block_fields_release(StandardBlockFields* fields)
{
    if (!fields)
        return;
    std::free(fields->matrix);
    std::free(fields->comment);
    // With the pointers null, a second release does nothing.
    fields->matrix = nullptr;
    fields->comment = nullptr;
}

void standard_block_parse(const uint8_t* block, uint32_t count, StandardBlockFields* out)
{
    if (!out)
        return;
    const ByteView b(block, count);
    out->version = readOr(b.u16(0));
    out->width = readOr(b.u16(2));
    out->height = readOr(b.u16(4));
    copyText(b, 6, out->dateTime, sizeof out->dateTime);
    const uint64_t cells = uint64_t(out->width) * out->height;
    // Offset of the first byte after the matrix, on which the later fields depend: a 160 x 120
    // matrix has 19200 cells, so n = 20 + 76800 = 76820.
    const uint64_t n = 20 + 4 * cells;
    out->matrix = nullptr;
    if (cells && b.has(20, 4 * cells)) {
        out->matrix = static_cast<float*>(std::malloc(size_t(4 * cells)));
        if (out->matrix)
            std::memcpy(out->matrix, b.data() + 20, size_t(4 * cells));
    }
    out->emissivity = readOr(b.f32(n));
    out->ambientTemperature = readOr(b.f32(n + 4));
    out->lens = readOr(b.u8(n + 8));
    out->subjectDistance = readOr(b.i32(n + 9));
    out->relativeHumidity = readOr(b.u8(n + 13));
    out->reflectedTemperature = readOr(b.f32(n + 14));
    copyText(b, n + 18, out->make, sizeof out->make);
    copyText(b, n + 50, out->model, sizeof out->model);
    copyText(b, n + 82, out->serialNumber, sizeof out->serialNumber);
    out->longitude = readOr(b.f64(n + 114));
    out->latitude = readOr(b.f64(n + 122));
    // Signed arithmetic lets a short block give a negative length, which means no comment. Without
    // a matrix n is 20, so a 200-byte block leaves 200 - 158 - 20 = 22 bytes.
    out->altitude = readOr(b.i32(n + 130));
    // The comment runs from n + 138 to the 20-byte trailer, whatever its length field says.
    const int64_t c = int64_t(count) - int64_t(n + 138) - 20;
    out->commentLength = 0;
    out->comment = nullptr;
    if (c > 0) {
        out->comment = static_cast<unsigned char*>(std::malloc(size_t(c)));
        if (out->comment) {
            std::memcpy(out->comment, b.data() + n + 138, size_t(c));
            out->commentLength = uint32_t(c);
        }
    }
    // The test keeps count - 20 from wrapping below zero.
    if (count >= 20) {
        out->blockOffset = readOr(b.u32(count - 20));
        std::memcpy(out->magic, b.data() + count - 16, 16);
    }
}

int standard_block_read(const uint8_t* data, uint32_t size, StandardBlockFields* out)
{
    if (!data || !out || size < 16 || std::memcmp(data + size - 16, STANDARD_MAGIC, 16) != 0)
        return STANDARD_BLOCK_NOT_STANDARD;
    if (size < STANDARD_FIXED_BYTES)
        return STANDARD_BLOCK_NOT_STANDARD;
    const ByteView file(data, size);
    const uint64_t l = readOr(file.u32(size - 20));
    // The size test above keeps this subtraction from wrapping; passing here puts the width and
    // height inside the file.
    if (l > uint64_t(size) - STANDARD_FIXED_BYTES)
        return STANDARD_BLOCK_NOT_STANDARD;
    const uint64_t w = readOr(file.u16(l + 2));
    const uint64_t h = readOr(file.u16(l + 4));
    if (l + STANDARD_FIXED_BYTES + 4 * w * h > size)
        return STANDARD_BLOCK_NOT_STANDARD;

    // Needed because the parser leaves a text alone when its bytes are missing. It comes after the
    // checks, so status 9 leaves `out` untouched. Status 0 can still come with a null matrix, for
    // a zero side or a failed allocation.
    std::memset(out, 0, sizeof *out);
    // Parsed in place: every read of the parser is bounded by the view.
    standard_block_parse(data + l, uint32_t(size - l), out);
    return STANDARD_BLOCK_OK;
}

} // namespace OndraSDK
