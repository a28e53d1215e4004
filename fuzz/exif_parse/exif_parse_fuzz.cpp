// The EXIF reader over any bytes: as a whole JPEG and as an APP1 payload.
#include "app/control/offlinePic/exifanalysis.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (64u << 20))
        return 0;
    ExifAnalysis exif;
    exif.parseBuffer(data, static_cast<uint32_t>(size));
    ExifAnalysis block;
    block.parseExifBlock(data, static_cast<uint32_t>(size));
    // The same bytes behind an "Exif" header, so the TIFF walk is reached at once.
    std::vector<uint8_t> payload{'E', 'x', 'i', 'f', 0, 0};
    payload.insert(payload.end(), data, data + size);
    std::vector<uint8_t> exact(payload);
    exact.shrink_to_fit();
    block.parseExifBlock(exact.data(), static_cast<uint32_t>(exact.size()));
    return 0;
}
