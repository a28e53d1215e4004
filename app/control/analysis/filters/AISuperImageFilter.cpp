/*
 * Doubles the width and height of a one-byte-per-pixel picture with a super-resolution network,
 * for one input size fixed at construction. The constructor first builds the model and then the
 * network, each in memory whose sizes the library reports and this code allocates. A failed step
 * ends the set-up early, leaving the filter unable to work: resolve then answers false, and the
 * destructor releases what was made. process and asynProcess both hand resolve to the base class
 * as the work to do.
 */
#include "app/control/analysis/filters/AISuperImageFilter.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

using OndraSDK::IRImage;
using OndraSDK::IRImageEntity;

namespace Tarvik {

namespace {

constexpr int kAllocationFailure = int(0x80000003);
constexpr int64_t kDefaultAlignment = 16;

std::atomic<int64_t>& liveCount()
{
    static std::atomic<int64_t> count{0};
    return count;
}

// Allocates every entry of non-zero size that the library does not supply; the others stay
// null. Stops at the first failure (the entries done so far stay for the destructor).
int allocateTable(ORVTSR_MEM_TAB* table)
{
    for (int i = 0; i < Upscalix::kTableEntries; ++i) {
        ORVTSR_MEM_TAB& entry = table[i];
        entry.base = nullptr;
        if (entry.size == 0 || entry.noAllocation != 0)
            continue;
        entry.base = SuperResolutionMemory::allocateEntry(entry.size, entry.alignment);
        if (entry.base == nullptr)
            return kAllocationFailure;
    }
    return 1;
}

void releaseTable(ORVTSR_MEM_TAB*& table)
{
    if (table == nullptr)
        return;
    // An entry with noAllocation set is left alone, since its memory does not come from
    // allocateEntry. releaseEntry ignores null, so a partly filled table can be released too.
    for (int i = 0; i < Upscalix::kTableEntries; ++i)
        if (table[i].noAllocation == 0)
            SuperResolutionMemory::releaseEntry(table[i].base);
    delete[] table;
    table = nullptr;
}

// The frame record of a doubled picture: its per-pixel class map doubled with it (each entry to
// a 2 x 2 block) and its size doubled, so the colouring filter behind, made for the doubled
// size, colours it. A record that does not describe a frame of size stays as it is.
std::shared_ptr<IRImageEntity> doubledEntity(const std::shared_ptr<IRImageEntity>& entity, const OndraSDK::mResolution& size)
{
    const uint64_t w = uint64_t(size.width), h = uint64_t(size.height);
    if (!entity || entity->width != size.width || entity->height != size.height || entity->classMap.isEmpty() ||
        entity->classMap.length < w * h)
        return entity;
    // Works on a copy because the input frame still refers to the original record with the single
    // size.
    auto doubled = std::make_shared<IRImageEntity>(*entity);
    doubled->width = size.width * 2;
    doubled->height = size.height * 2;
    doubled->classMap.allocate(w * h * 4);
    const uint8_t* from = entity->classMap.bytes();
    uint8_t* to = doubled->classMap.bytes();
    for (uint64_t y = 0; y < h; ++y) {
        // Input row y fills the output rows 2y and 2y + 1 of 2w bytes each. With w = 3, input row
        // 1 starts at byte 12, which is output row 2; it is widened once and then copied to the
        // row below.
        uint8_t* row = to + y * 4 * w;
        for (uint64_t x = 0; x < w; ++x)
            row[2 * x] = row[2 * x + 1] = from[y * w + x];
        std::memcpy(row + 2 * w, row, size_t(2 * w));
    }
    return doubled;
}

} // namespace

namespace SuperResolutionMemory {

int64_t effectiveAlignment(int64_t reported)
{
    if (reported <= 0)
        return kDefaultAlignment;
    // Rounds up to a power of two no smaller than a pointer, as posix_memalign demands. With
    // 8-byte pointers, 4 gives 8 and 24 gives 32. The bound of 2^40 ends the loop before the shift
    // can overflow.
    int64_t alignment = int64_t(sizeof(void*));
    while (alignment < reported && alignment < (int64_t(1) << 40))
        alignment <<= 1;
    return alignment;
}

void* allocateEntry(uint64_t size, int64_t alignment)
{
    if (size == 0 || size > uint64_t(std::numeric_limits<int64_t>::max()))
        return nullptr;
    void* block = nullptr;
    if (posix_memalign(&block, size_t(effectiveAlignment(alignment)), size_t(size)) != 0)
        return nullptr;
    // Counted only after success, so a failed allocation leaves the count unchanged.
    liveCount().fetch_add(1, std::memory_order_relaxed);
    return block;
}

void releaseEntry(void* block)
{
    if (block == nullptr)
        return;
    std::free(block);
    liveCount().fetch_sub(1, std::memory_order_relaxed);
}

void* allocateBuffer(int64_t size, int64_t alignment)
{
    const int64_t align = effectiveAlignment(alignment);
    // Subtracting from the maximum tests the size without overflowing the sum. A size of 0 is
    // accepted here, unlike in allocateEntry, and gives a buffer that must be released.
    if (size < 0 || size > std::numeric_limits<int64_t>::max() - align - 8)
        return nullptr;
    const uint64_t total = uint64_t(size) + uint64_t(align) + 8;
    if (total > std::numeric_limits<size_t>::max())
        return nullptr;
    auto* block = static_cast<uint8_t*>(std::malloc(size_t(total)));
    if (block == nullptr)
        return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    // Leaves at least 8 bytes in front of the buffer and then rounds up to the alignment. A block
    // at 1000 with alignment 16 gives (1000 + 8 + 15) / 16 = 63, so the buffer starts at 1008. The
    // start moves by at most align + 7 bytes, which the total covers.
    const uintptr_t aligned = (start + 8 + uintptr_t(align) - 1) / uintptr_t(align) * uintptr_t(align);
    uint8_t* buffer = block + (aligned - start);
    // Keeps the address malloc returned, since free needs that one and not the aligned one.
    std::memcpy(buffer - 8, &block, sizeof block);
    liveCount().fetch_add(1, std::memory_order_relaxed);
    return buffer;
}

void releaseBuffer(void* buffer)
{
    if (buffer == nullptr)
        return;
    void* block;
    // Only buffers from allocateBuffer carry this address; a block from allocateEntry must go to
    // releaseEntry instead.
    std::memcpy(&block, static_cast<uint8_t*>(buffer) - 8, sizeof block);
    std::free(block);
    liveCount().fetch_sub(1, std::memory_order_relaxed);
}

int64_t liveBlocks() { return liveCount().load(std::memory_order_relaxed); }

} // namespace SuperResolutionMemory

// ---------------------------------------------------------------------------------------

AISuperImageFilter::AISuperImageFilter(const OndraSDK::mResolution& inputSize, const std::vector<uint8_t>& model)
    : m_inputSize(inputSize)
{
    setUp(model);
}

void AISuperImageFilter::setUp(const std::vector<uint8_t>& model)
{
    // The library takes the model's length as an int32, so a longer model is refused.
    if (model.empty() || model.size() > size_t(std::numeric_limits<int32_t>::max()))
        return;
    // The doubled picture must fit the int32 sizes of the records and of the result.
    const int64_t w = m_inputSize.width, h = m_inputSize.height;
    if (w <= 0 || h <= 0 || (2 * w) * (2 * h) > std::numeric_limits<int32_t>::max())
        return;

    ORVTSR_MODEL_PARAM modelParams{};
    modelParams.modelLength = int32_t(model.size());
    modelParams.model = model.data();
    modelParams.constant30 = 30;
    m_modelTable = new (std::nothrow) ORVTSR_MEM_TAB[Upscalix::kTableEntries]{};
    // The order matters: the library first fills in the sizes, then the table gets its memory,
    // then the model is created in it. allocateTable answers 1 for success, while the library
    // calls answer 0.
    if (m_modelTable == nullptr || OrvTSR_GetModelSize(&modelParams, m_modelTable) != 0 ||
        allocateTable(m_modelTable) != 1 || OrvTSR_CreateModel(&modelParams, m_modelTable, &m_model) != 0)
        return;

    ORVTSR_NET_PARAM netParams{};
    netParams.width = m_inputSize.width;
    netParams.height = m_inputSize.height;
    netParams.scale = m_scale;
    auto init = std::make_unique<ORVTSR_INIT_BLOCK>();
    std::memset(init.get(), 0, sizeof(ORVTSR_INIT_BLOCK));
    // This call takes the height before the width.
    if (OrvTSR_InitModel(init.get(), m_model, m_inputSize.height, m_inputSize.width) != 0)
        return;
    uint8_t extension[60] = {};
    const int32_t extensionKind = 4;
    std::memcpy(extension, &extensionKind, sizeof extensionKind);
    // Set after OrvTSR_InitModel, so that nothing the call writes into the block replaces it.
    init->extension = extension;

    m_imageBuffers = new (std::nothrow) ORVTSR_IMAGE_BUFFERS{};
    m_instanceTable = new (std::nothrow) ORVTSR_MEM_TAB[Upscalix::kTableEntries]{};
    // OrvTSR_GetMemSize also fills in the sizes and the alignment of the two image buffers, which
    // are read below.
    if (m_imageBuffers == nullptr || m_instanceTable == nullptr ||
        OrvTSR_GetMemSize(&netParams, init.get(), m_imageBuffers, m_instanceTable) != 0 ||
        allocateTable(m_instanceTable) != 1)
        return;
    m_imageBuffers->buffer0 = SuperResolutionMemory::allocateBuffer(m_imageBuffers->size0, m_imageBuffers->alignment);
    if (m_imageBuffers->buffer0 == nullptr)
        return;
    m_imageBuffers->buffer1 = SuperResolutionMemory::allocateBuffer(m_imageBuffers->size1, m_imageBuffers->alignment);
    if (m_imageBuffers->buffer1 == nullptr)
        return;
    // The answer is not looked at: the handle left behind decides.
    void* network = nullptr;
    OrvTSR_Create(&netParams, m_imageBuffers, init.get(), m_instanceTable, &network);
    m_network = network;
}

AISuperImageFilter::~AISuperImageFilter()
{
    // The handles go before the tables and buffers, because the network and the model were created
    // in that memory.
    if (m_network != nullptr)
        OrvTSR_Net_HandleRelease(m_network);
    if (m_model != nullptr)
        OrvTSR_ReleaseModel(m_model);
    releaseTable(m_instanceTable);
    releaseTable(m_modelTable);
    if (m_imageBuffers != nullptr) {
        SuperResolutionMemory::releaseBuffer(m_imageBuffers->buffer0);
        SuperResolutionMemory::releaseBuffer(m_imageBuffers->buffer1);
        delete m_imageBuffers;
    }
}

bool AISuperImageFilter::resolve(IRImage& out, const IRImage& in) const
{
    if (m_network == nullptr || m_model == nullptr || m_imageBuffers == nullptr || m_instanceTable == nullptr ||
        m_modelTable == nullptr)
        return false;
    const OndraSDK::Image& picture = in.image;
    const uint64_t pixels = uint64_t(m_inputSize.width) * uint64_t(m_inputSize.height);
    // The network is built for one size, so a picture of another size or format is refused. Data
    // longer than the picture needs is accepted.
    if (picture.format != 1 || picture.width != m_inputSize.width || picture.height != m_inputSize.height ||
        picture.data.isEmpty() || picture.data.length < pixels)
        return false;
    const uint64_t outBytes = pixels * 4; // fits int32: checked at construction
    std::shared_ptr<uint8_t[]> buffer;
    std::shared_ptr<IRImageEntity> entity;
    // Both allocations are made before the library runs and before out is touched, so running out
    // of memory is an ordinary false answer.
    try {
        buffer.reset(new uint8_t[outBytes]);
        entity = doubledEntity(in.entity, m_inputSize);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const ORVTSR_FRAME_PARAM frame{m_inputSize.width, m_inputSize.height, m_scale};
    if (OrvTSR_Process(picture.data.bytes(), buffer.get(), &frame, m_network) != 0)
        return false;
    // Written only after the library succeeded, so a false answer leaves out as it was. The copy
    // carries over the remaining fields of the input and must come before the lines that set the
    // new record, size and data.
    out = in;
    out.entity = std::move(entity);
    out.image.format = 1;
    out.image.bitsPerPixel = 8;
    out.image.width = m_inputSize.width * 2;
    out.image.height = m_inputSize.height * 2;
    out.image.data.data = std::move(buffer);
    // Four output bytes per input pixel: 640 x 480 gives 307200 pixels and 1228800 bytes.
    out.image.data.length = outBytes;
    return true;
}

IRImage AISuperImageFilter::process(const IRImage& in)
{
    return processWith(in, WorkOrder::WorkFirst, [this](IRImage& out, const IRImage& from) { return resolve(out, from); });
}

bool AISuperImageFilter::asynProcess(const IRImage& in)
{
    // The function holds a plain pointer to this filter, so the filter must live until the work
    // has run.
    return asynProcessWith(in, WorkOrder::WorkFirst,
                           [this](IRImage& out, const IRImage& from) { return resolve(out, from); });
}

} // namespace Tarvik
