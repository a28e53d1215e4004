// Shared pieces of the picture metadata layer (JPEG segments, IFRF container, chunk
// segments, tag access): status codes, the payload header and small byte helpers.
// The layer is plain functions over reference-counted records; every getter adds a
// reference for its caller. One picture object is used by one thread at a time.
#pragma once

#include <libexif/exif-byte-order.h>
#include <libexif/exif-format.h>
#include <libexif/exif-log.h>
#include <libexif/exif-mem.h>
#include <libexif/exif-utils.h>

#include <cstdint>
#include <cstring>
#include <string>

// Status codes of the metadata layer.
enum MetaStatus : int {
    META_OK = 0,
    META_INVALID_ARGUMENT = 1,
    META_NO_MEMORY = 3,
    META_INSERT_BEYOND_LIST = 10007,
    META_NO_PICTURE = 10008,
    META_CANNOT_PARSE = 10009,
    META_NO_IFRF = 10011,
    META_NO_OUTPUT = 10013,
    META_APP_SEGMENT_EMPTY = 10015,
};

// The largest payload one JPEG segment can carry (its length field counts itself).
inline constexpr uint32_t META_MAX_SEGMENT_PAYLOAD = 65533;

// Every IFRF, chunk directory and chunk sub-stream payload begins with these six bytes.
inline constexpr unsigned char IFRF_HEADER[6] = {'I', 'r', 'e', 'f', 0x00, 0x00};

// A new record made by `newMem` on a default allocator of its own (the record keeps the
// allocator referenced while it lives).
template <typename T>
T* meta_new_with_default_mem(T* (*newMem)(ExifMem*))
{
    ExifMem* mem = exif_mem_new_default();
    T* object = newMem(mem);
    exif_mem_unref(mem);
    return object;
}

inline bool meta_has_ifrf_header(const unsigned char* d, uint64_t size)
{
    return d && size >= 6 && std::memcmp(d, IFRF_HEADER, 6) == 0;
}

// Reads the byte-order mark at d ("II" Intel, "MM" Motorola). False for anything else.
inline bool meta_read_order_mark(const unsigned char* d, ExifByteOrder* order)
{
    if (d[0] == 'I' && d[1] == 'I') {
        *order = EXIF_BYTE_ORDER_INTEL;
        return true;
    }
    if (d[0] == 'M' && d[1] == 'M') {
        *order = EXIF_BYTE_ORDER_MOTOROLA;
        return true;
    }
    return false;
}

inline void meta_write_order_mark(unsigned char* d, ExifByteOrder order)
{
    d[0] = d[1] = (order == EXIF_BYTE_ORDER_INTEL) ? 'I' : 'M';
}

// Four payload bytes for a diagnostic, as characters where printable and as hex otherwise
// (never read as C strings).
std::string meta_bytes_text(const unsigned char* d, uint64_t size, uint64_t count);

// A buffer that grows through an Exif allocator (or the general heap when mem is null).
// Any failed growth marks the buffer failed; the owner then releases it.
struct MetaBuffer
{
    ExifMem* mem = nullptr;
    unsigned char* data = nullptr;
    uint64_t size = 0;
    bool failed = false;

    // Grows by n zero bytes; returns the offset of the new bytes, or -1 on failure.
    int64_t grow(uint64_t n);
    void append(const void* bytes, uint64_t n);
    void release();
};
