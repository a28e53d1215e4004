// Acoustic picture reader on arbitrary bytes; what it accepts is generated again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/offline_aic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x7FFFFFF)
        return 0;
    auto record = std::make_unique<AIC_FRAME_LOAD_INFO>();
    if (Offline_Aic_Pic_Decompose(data, static_cast<int32_t>(size), record.get()) != OFFLINE_PIC_OK)
        return 0;
    uint32_t needed = 0;
    // Refused input is an ordinary result, but once a record has been accepted, a failure to size
    // or generate it aborts the run.
    if (Offline_Aic_Pic_Get_Size(record.get(), &needed) != OFFLINE_PIC_OK)
        std::abort();
    // Allocated at exactly the reported size, with no slack, so AddressSanitizer can catch a
    // writer that needs more.
    std::vector<uint8_t> out(needed);
    int32_t length = static_cast<int32_t>(out.size());
    if (Offline_Aic_Pic_Generate(record.get(), out.data(), &length) != OFFLINE_PIC_OK)
        std::abort();
    return 0;
}
