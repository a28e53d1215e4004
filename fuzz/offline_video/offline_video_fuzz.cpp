// Video container readers on arbitrary bytes: the file reader over an in-memory stream,
// the one-frame reader and the load-information decoder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/offline_video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 0x7FFFFFF)
        return 0;
    std::vector<uint8_t> copy(data, data + size);
    if (FILE* f = fmemopen(copy.data(), copy.size(), "rb")) {
        OFFLINE_VIDEO_INFO info{};
        (void)Offline_Video_Decompose_Video_Info(f, &info);
        std::fclose(f);
    }
    FRAME_ONE_RAW_INFO frame{};
    const uint32_t length = static_cast<uint32_t>(size);
    (void)Offline_Video_Decompose_One_Raw_Frame(data, &length, &frame);
    auto record = std::make_unique<FRAME_LOAD_INFO>();
    (void)Offline_Video_Decompose_LoadInfo(data, length, record.get());
    return 0;
}
