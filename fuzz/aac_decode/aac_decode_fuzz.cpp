// Feeds arbitrary bytes to the AAC decoder as one stream: decodes call after call,
// advancing by what each call consumed, until a failure or no progress.
#include "engine/aac/aac_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    alignas(128) static uint8_t memory[AAC_MEMORY_SIZE];
    static int16_t pcm[2 * 1024];
    int params = 0;
    AacMemTab tab{};
    if (aacGetMemSize(&params, &tab) != AAC_OK)
        return 0;
    tab.base = memory;
    void* handle = nullptr;
    if (aacCreate(&params, &tab, &handle) != AAC_OK)
        return 0;
    size_t pos = 0;
    for (int calls = 0; calls < 4096 && pos < size; ++calls) {
        AacFrameParam fp{};
        fp.input = data + pos;
        fp.inputBytes = uint32_t(size - pos);
        fp.output = pcm;
        const int32_t status = aacDecodeFrame(handle, &fp);
        if (status != AAC_OK || fp.consumed == 0 || fp.consumed > size - pos)
            break;
        pos += fp.consumed;
    }
    return 0;
}
