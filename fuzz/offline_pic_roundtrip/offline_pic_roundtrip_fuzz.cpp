// Property of the picture writer: every picture the reader accepts can be generated into
// Offline_Pic_Get_Size + (size % 4) + 10000 bytes, and the output is read again.
//
// One kind of accepted picture cannot come back, by the format itself, and is generated but
// not re-read: the visible JPEG is found by searching the rest of the file for
// FF D8 ... FF D9. When the input had none, the regenerated file (raw data and sections laid
// out anew) can hold such a pair, which then reads as a visible JPEG.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/offline_pic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x7FFFFFF)
        return 0;
    auto record = std::make_unique<FRAME_LOAD_INFO>();
    if (Offline_Pic_Decompose_V2(data, static_cast<int32_t>(size), record.get()) != OFFLINE_PIC_OK)
        return 0;
    uint32_t needed = 0;
    if (Offline_Pic_Get_Size(record.get(), &needed) != OFFLINE_PIC_OK)
        std::abort();
    std::vector<uint8_t> out(size_t{needed} + needed % 4 + 10000);
    int32_t length = static_cast<int32_t>(out.size());
    if (Offline_Pic_Generate_V2(record.get(), out.data(), &length) != OFFLINE_PIC_OK)
        std::abort();
    out.resize(static_cast<size_t>(length));
    out.shrink_to_fit();
    auto again = std::make_unique<FRAME_LOAD_INFO>();
    if (!record->has_visible_JPEG_flag) {
        int32_t scan = 0;
        int32_t header = 0;
        auto split = std::make_unique<FRAME_LOAD_INFO>();
        (void)Offline_Pic_Decompose_Thm_Vis_Raw(out.data(), length, &scan, &header, split.get());
        if (split->has_visible_JPEG_flag)
            return 0;
    }
    if (Offline_Pic_Decompose_V2(out.data(), length, again.get()) != OFFLINE_PIC_OK)
        std::abort();
    return 0;
}
