// The input as a compressed frame, decoded on the plain, SSE2 and AVX2 row unpackers (those
// the processor has) into a 64 KiB buffer: every path must give the same code and bytes,
// and nothing may be written past the buffer.
#include "rvplayModule/stream/zelStreamDecoder/rawunpack/RawUnpack.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kCapacity = 64 * 1024;

struct Instance {
    alignas(16) uint8_t one[416];
    alignas(16) uint8_t two[192];
    void* handle = nullptr;
    Instance()
    {
        RawUnpackCreateParams params{};
        RawUnpackMemRecord records[2];
        RawUnpack_GetMemSize(&params, records);
        records[0].base = one;
        records[1].base = two;
        if (RawUnpack_Create(&params, records, &handle) != 0)
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Instance instance;
    const uint32_t paths[] = {0, RAWUNPACK_FEATURE_SSE2, RAWUNPACK_FEATURE_SSE2 | RAWUNPACK_FEATURE_AVX2};
    std::vector<uint8_t> first;
    int firstCode = 0;
    bool haveFirst = false;
    for (uint32_t path : paths) {
        if ((RawUnpack_DetectedFeatures() & path) != path)
            continue;
        RawUnpack_TestSetFeatures(path);
        std::vector<uint8_t> out(kCapacity + 32, 0x5C);
        RawUnpackInput in{};
        in.data = data;
        in.length = int64_t(size);
        RawUnpackOutput rec{};
        rec.samples = out.data();
        rec.capacity = kCapacity;
        const int code = RawUnpack_Process(instance.handle, &in, sizeof in, &rec, sizeof rec);
        for (size_t i = kCapacity; i < out.size(); ++i)
            if (out[i] != 0x5C)
                std::abort();
        if (!haveFirst) {
            first = out, firstCode = code, haveFirst = true;
        } else if (code != firstCode || out != first) {
            std::abort();
        }
    }
    RawUnpack_TestSetFeatures(0xFFFFFFFFu);
    return 0;
}
