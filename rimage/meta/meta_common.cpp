/*
 * Turns raw payload bytes into printable diagnostics and supplies the growing buffer in which
 * payloads are built. Appending goes through grow, whose first failure sticks and makes later
 * growth refuse too.
 */
#include "rimage/meta/meta_common.h"

#include <cstdio>
#include <cstdlib>

std::string meta_bytes_text(const unsigned char* d, uint64_t size, uint64_t count)
{
    std::string out;
    for (uint64_t i = 0; i < count && i < size; ++i) {
        if (d[i] >= 0x20 && d[i] < 0x7F) {
            out += char(d[i]);
        } else {
            char hex[8];
            // Four characters and the terminator fit the eight bytes. The bytes 49 49 2A 00 come
            // out as II*\x00.
            std::snprintf(hex, sizeof hex, "\\x%02X", d[i]);
            out += hex;
        }
    }
    return out;
}

int64_t MetaBuffer::grow(uint64_t n)
{
    if (failed)
        return -1;
    // Payloads live inside JPEG segments; anything near 4 GiB is refused outright.
    if (n > 0xFFFFFFFFull || size + n > 0xFFFFFFFFull) {
        failed = true;
        return -1;
    }
    // A buffer of 6 bytes grown by 4 becomes 10 and returns offset 6.
    const uint64_t newSize = size + n;
    void* grown = nullptr;
    if (mem)
        grown = data ? exif_mem_realloc(mem, data, ExifLong(newSize)) : exif_mem_alloc(mem, ExifLong(newSize));
    else
        grown = std::realloc(data, size_t(newSize ? newSize : 1));
    // The old block is still held by `data`, so release can free it.
    if (!grown) {
        failed = true;
        return -1;
    }
    data = static_cast<unsigned char*>(grown);
    std::memset(data + size, 0, size_t(n));
    const int64_t at = int64_t(size);
    size = newSize;
    return at;
}

void MetaBuffer::append(const void* bytes, uint64_t n)
{
    const int64_t at = grow(n);
    if (at >= 0 && n)
        std::memcpy(data + at, bytes, size_t(n));
}

void MetaBuffer::release()
{
    if (data) {
        if (mem)
            exif_mem_free(mem, data);
        else
            std::free(data);
    }
    data = nullptr;
    size = 0;
}
