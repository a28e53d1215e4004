// Feeds arbitrary bytes to the in-memory parameter-archive loader and touches every byte of
// every entry it returns.
#include "ia/MemoryZipArchive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OndraSDK::MemoryZipArchive archive(data, size);
    unsigned sum = 0;
    for (const OndraSDK::ArchiveEntry& entry : archive.entries()) {
        if (entry.size > OndraSDK::MemoryZipArchive::kMaxEntrySize || entry.name.size() > 255)
            __builtin_trap();
        for (uint64_t i = 0; i < entry.size; ++i)
            sum += entry.data[i];
    }
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
