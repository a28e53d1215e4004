// Feeds arbitrary bytes to Upscalix as a model file, then runs the whole set-up the way the
// player's filter does (tables, buffers, network) and one 16 x 16 frame through it. Each input
// runs twice: as given, and with a valid checksum written into it, so the fields behind the
// checksum (kernel, sharpening) and the transform are explored too.
#include "platform/upscalix/upscalix.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr int kSide = 16;

bool allocateTable(ORVTSR_MEM_TAB* table)
{
    for (int i = 0; i < Upscalix::kTableEntries; ++i) {
        ORVTSR_MEM_TAB& e = table[i];
        e.base = nullptr;
        if (e.size == 0 || e.noAllocation != 0)
            continue;
        if (e.alignment < 1 || (e.alignment & (e.alignment - 1)) != 0 || e.size > (1u << 24))
            return false;
        e.base = std::aligned_alloc(size_t(e.alignment), (e.size + size_t(e.alignment) - 1) / size_t(e.alignment) * size_t(e.alignment));
        if (e.base == nullptr)
            return false;
    }
    return true;
}

void freeTable(ORVTSR_MEM_TAB* table)
{
    for (int i = 0; i < Upscalix::kTableEntries; ++i)
        std::free(table[i].base);
}

void* allocateBuffer(int32_t size, int32_t alignment)
{
    if (size <= 0 || size > (1 << 24) || alignment < 1 || (alignment & (alignment - 1)) != 0)
        return nullptr;
    return std::aligned_alloc(size_t(alignment), (size_t(size) + size_t(alignment) - 1) / size_t(alignment) * size_t(alignment));
}

void runModel(const uint8_t* data, size_t size, bool reseal)
{
    // The bytes live exactly as long as the set-up needs them.
    std::vector<uint8_t> bytes(data, data + size);
    if (reseal) {
        const uint32_t crc = uint32_t(crc32(0L, bytes.data(), 28));
        for (int i = 0; i < 4; ++i)
            bytes[size_t(28 + i)] = uint8_t(crc >> (8 * i));
    }
    ORVTSR_MODEL_PARAM modelParams{};
    modelParams.modelLength = int32_t(size);
    modelParams.model = bytes.empty() ? nullptr : bytes.data();
    modelParams.constant30 = 30;
    ORVTSR_MEM_TAB modelTable[Upscalix::kTableEntries] = {};
    ORVTSR_MEM_TAB netTable[Upscalix::kTableEntries] = {};
    ORVTSR_IMAGE_BUFFERS buffers{};
    void* model = nullptr;
    void* net = nullptr;
    if (OrvTSR_GetModelSize(&modelParams, modelTable) == 0 && allocateTable(modelTable) &&
        OrvTSR_CreateModel(&modelParams, modelTable, &model) == 0) {
        bytes.assign(bytes.size(), 0xA5); // the model must not be read after CreateModel
        ORVTSR_INIT_BLOCK init{};
        int32_t extension[15] = {4};
        ORVTSR_NET_PARAM netParams{};
        netParams.width = kSide;
        netParams.height = kSide;
        netParams.scale = 2;
        if (OrvTSR_InitModel(&init, model, kSide, kSide) == 0) {
            init.extension = extension;
            if (OrvTSR_GetMemSize(&netParams, &init, &buffers, netTable) == 0 && allocateTable(netTable)) {
                buffers.buffer0 = allocateBuffer(buffers.size0, buffers.alignment);
                buffers.buffer1 = allocateBuffer(buffers.size1, buffers.alignment);
                if (buffers.buffer0 != nullptr && buffers.buffer1 != nullptr &&
                    OrvTSR_Create(&netParams, &buffers, &init, netTable, &net) == 0) {
                    std::vector<uint8_t> in(kSide * kSide), out(kSide * kSide * 4);
                    for (size_t i = 0; i < in.size(); ++i)
                        in[i] = uint8_t(i * 37 + (size > 0 ? data[i % size] : 0));
                    const ORVTSR_FRAME_PARAM frame{kSide, kSide, 2};
                    OrvTSR_Process(in.data(), out.data(), &frame, net);
                }
            }
        }
    }
    if (net != nullptr)
        OrvTSR_Net_HandleRelease(net);
    if (model != nullptr)
        OrvTSR_ReleaseModel(model);
    freeTable(netTable);
    freeTable(modelTable);
    std::free(buffers.buffer0);
    std::free(buffers.buffer1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > size_t(std::numeric_limits<int32_t>::max()))
        return 0;
    runModel(data, size, false);
    if (size >= size_t(Upscalix::kModelSize))
        runModel(data, size, true);
    Upscalix::TestControl::reset(); // keeps the call log from growing over a long run
    return 0;
}
