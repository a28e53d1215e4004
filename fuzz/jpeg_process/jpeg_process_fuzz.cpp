// Runs the decoder the way the JPEG-to-NV16 routine drives it: information query, memory
// query, allocation, creation, then decoding a copy of the input into four planes that are
// separate heap blocks, so that AddressSanitizer sees any overrun. Odd first bytes (every
// stream starting with its SOI marker) also switch on the embedded-data extraction.
#include "engine/jpeg/plexa_jpgd.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 24))
        return 0;
    std::vector<uint8_t> copy(data, data + size);
    PlexaJpegStream stream{copy.data(), int32_t(copy.size())};
    PlexaJpegImageInfo info{};
    PlexaJPGD_GetImageInfo(&stream, &info);
    if (info.width > 2048 || info.height > 2048)
        return 0;
    info.embedded_flag = data[0] & 1; // also extract embedded bytes for odd first bytes
    PlexaMemTab mem[2];
    std::memset(mem, 0, sizeof mem);
    if (PlexaJPGD_GetMemSize(&info, mem) != PLEXA_JPGD_OK)
        return 0;
    if (Plexa_AllocMemTab(mem) != 0) {
        Plexa_FreeMemTab(mem, 2);
        return 0;
    }
    PlexaJpgdHandle handle = nullptr;
    if (PlexaJPGD_Create(&info, mem, &handle) == PLEXA_JPGD_OK) {
        const size_t planeBytes = ((size_t(info.width) + 31) / 32 * 32) * ((size_t(info.height) + 31) / 32 * 32);
        PlexaJpegOutput out{};
        for (auto& p : out.plane)
            p = static_cast<uint8_t*>(std::malloc(planeBytes));
        // The information query read the original bytes; decoding gets its own copy.
        std::memcpy(copy.data(), data, size);
        PlexaJPGD_Process(handle, &stream, &out);
        for (auto& p : out.plane)
            std::free(p);
    }
    Plexa_FreeMemTab(mem, 2);
    return 0;
}
