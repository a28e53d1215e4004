// Byte buffers, pictures and file kinds shared by every part of the picture library.
#pragma once

#include "rimage/OndraJPEGGlobal.h"

#include <cstdint>
#include <memory>

namespace OndraSDK {

// A non-owning view of bytes. A null `data` or a `length` of 0 is empty and is never read.
struct ONDRAJPEG_EXPORT BareBlock
{
    const uint8_t* data = nullptr;
    uint64_t length = 0;

    BareBlock() = default;
    BareBlock(const uint8_t* d, uint64_t n) : data(d), length(n) {}
    bool isEmpty() const { return data == nullptr || length == 0; }
};

// An owning byte buffer. Copies share the buffer; nothing ever copies the bytes implicitly.
struct ONDRAJPEG_EXPORT SharedBlock
{
    std::shared_ptr<uint8_t[]> data;
    uint64_t length = 0;

    bool isEmpty() const { return !data || length == 0; }
    // Releases the previous buffer and allocates n zero-filled bytes (n = 0 leaves the
    // block empty).
    void allocate(uint64_t n);
    // Allocates n bytes and copies them from src.
    void assign(const uint8_t* src, uint64_t n);
    void clear();
    uint8_t* bytes() const { return data.get(); }
};

// One picture buffer: 1 grey, 2 RGB, 4 NV16, 5 another 4:2:2 layout, 6 JPEG bytes.
struct ONDRAJPEG_EXPORT Image
{
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    SharedBlock data;
};

enum FileType : int32_t {
    FileTypeNone = 0,
    FileTypeNormalJPEG = 1,
    FileTypeOndraRImageV1 = 2,
    FileTypeStandardRImage = 4,
};

// Version: major, minor, revision, year - 2000, month, day.
struct ONDRAJPEG_EXPORT mVersion
{
    uint8_t major = 0;
    uint8_t minor = 0;
    uint8_t revision = 0;
    uint8_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
};

// The size of a video frame in pixels.
struct ONDRAJPEG_EXPORT mResolution
{
    int32_t width = 0;
    int32_t height = 0;
};

} // namespace OndraSDK
