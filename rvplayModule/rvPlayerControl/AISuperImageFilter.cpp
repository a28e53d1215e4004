/*
 * Turns an 8-bit grey picture of one fixed size into one of twice the width and height by running
 * it through an Upscalix network. Set-up, run by the constructor, asks the library for its memory
 * sizes, supplies the blocks, creates the model and then the network. The network handle is stored
 * last, and while it is null every picture passes through unchanged. Both frame entry points share
 * one resolving step and differ in locking and callbacks. Set-up may stop at any step, because the
 * destructor releases whatever exists by then.
 */
#include "rvplayModule/rvPlayerControl/AISuperImageFilter.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace OndraSDK {

namespace {

constexpr int kAllocationFailure = int(0x80000003);
constexpr int64_t kRecordAlignment = 16;

std::atomic<int64_t>& liveCount()
{
    // A function-local static is initialised on first use, so the count is ready even for a filter
    // built during static initialisation. It guards no other data, which is why relaxed ordering
    // is enough.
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
        entry.base = SuperResolutionMemory::allocate(entry.size, entry.alignment);
        if (entry.base == nullptr)
            return kAllocationFailure;
    }
    // Success is 1 here but 0 for the Upscalix calls, so set-up tests the two kinds of result
    // differently.
    return 1;
}

void releaseTable(ORVTSR_MEM_TAB*& table)
{
    if (table == nullptr)
        return;
    for (int i = 0; i < Upscalix::kTableEntries; ++i) {
        // Only blocks of this allocator may be released: release takes the 8 bytes before the
        // address as the start of the block, which would be meaningless for memory the library
        // supplied.
        if (table[i].noAllocation == 0)
            SuperResolutionMemory::release(table[i].base);
        table[i].base = nullptr;
    }
    SuperResolutionMemory::release(table);
    table = nullptr;
}

// No constructor or destructor runs, so Record must be a plain struct for which zero bytes are a
// valid state. The zeroing also keeps pointer fields null until they are set, which lets the
// destructor handle a half-filled record.
template <class Record>
Record* newRecord(size_t count = 1)
{
    void* block = SuperResolutionMemory::allocate(sizeof(Record) * count, kRecordAlignment);
    if (block == nullptr)
        return nullptr;
    std::memset(block, 0, sizeof(Record) * count);
    return static_cast<Record*>(block);
}

// The frame record of a doubled picture: its per-pixel class map doubled with it (each entry
// to a 2 x 2 block) and its size doubled, so the colouring filter behind, made for the doubled
// size, colours it. A record that does not describe a frame of the filter's size stays as it is.
std::shared_ptr<IRImageEntity> doubledEntity(const std::shared_ptr<IRImageEntity>& entity, const mResolution& size)
{
    const uint64_t w = uint64_t(size.width), h = uint64_t(size.height);
    if (!entity || entity->width != size.width || entity->height != size.height || entity->classMap.length < w * h ||
        entity->classMap.isEmpty())
        return entity;
    // The input keeps its own record, and observers receive the input beside the result, so the
    // doubling works on a copy.
    auto doubled = std::make_shared<IRImageEntity>(*entity);
    doubled->width = size.width * 2;
    doubled->height = size.height * 2;
    doubled->classMap.allocate(w * h * 4);
    const uint8_t* from = entity->classMap.bytes();
    uint8_t* to = doubled->classMap.bytes();
    for (uint64_t y = 0; y < h; ++y) {
        // Output rows hold 2 * w entries and each input row fills two of them. With w = 3, input
        // row 1 starts at byte 1 * 2 * 6 = 12, which is output row 2; its entries 5 6 7 become 5 5
        // 6 6 7 7, and the memcpy repeats them in row 3.
        uint8_t* row = to + y * 2 * (2 * w);
        for (uint64_t x = 0; x < w; ++x)
            row[2 * x] = row[2 * x + 1] = from[y * w + x];
        std::memcpy(row + 2 * w, row, size_t(2 * w));
    }
    return doubled;
}

} // namespace

namespace SuperResolutionMemory {

void* allocate(uint64_t size, int64_t alignment)
{
    if (alignment <= 0)
        return nullptr;
    const uint64_t total = size + uint64_t(alignment) + 8; // size and alignment are below 2^63
    // The size is also tested alone because the sum can wrap: a size of 2^64 - 8 with alignment 16
    // would give a total of only 16.
    if (size > std::numeric_limits<uint32_t>::max() || total > std::numeric_limits<uint32_t>::max())
        return nullptr;
    auto* block = static_cast<uint8_t*>(std::malloc(size_t(total)));
    if (block == nullptr)
        return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t first = start + 8;
    // Rounds up to the alignment. For 100 bytes at alignment 16 and a block at 0x1000, first is
    // 0x1008 and aligned is 0x1010; the buffer ends at 0x1074, within the 124 bytes taken.
    const uintptr_t aligned = (first + uintptr_t(alignment) - 1) / uintptr_t(alignment) * uintptr_t(alignment);
    auto* buffer = block + (aligned - start);
    // Copied with memcpy because a small alignment, such as 1, can leave this slot misaligned for
    // a pointer.
    std::memcpy(buffer - 8, &block, sizeof block);
    liveCount().fetch_add(1, std::memory_order_relaxed);
    return buffer;
}

void release(void* buffer)
{
    if (buffer == nullptr)
        return;
    void* block;
    // The buffer must come from allocate and still be unreleased, otherwise these bytes hold no
    // block address.
    std::memcpy(&block, static_cast<uint8_t*>(buffer) - 8, sizeof block);
    std::free(block);
    liveCount().fetch_sub(1, std::memory_order_relaxed);
}

int64_t liveBlocks() { return liveCount().load(std::memory_order_relaxed); }

} // namespace SuperResolutionMemory

AISuperImageFilter::AISuperImageFilter(const mResolution& resolution, int32_t, const SharedBlock& model)
    : m_resolution(resolution)
{
    setUp(model);
}

void AISuperImageFilter::setUp(const SharedBlock& model)
{
    if (model.isEmpty() || model.length > uint64_t(std::numeric_limits<int32_t>::max()))
        return;
    // The doubled picture's size must fit the library's int32 fields.
    const int64_t w = m_resolution.width, h = m_resolution.height;
    if (w <= 0 || h <= 0 || 4 * w * h > std::numeric_limits<int32_t>::max())
        return;

    ORVTSR_MODEL_PARAM modelParams{};
    modelParams.modelLength = int32_t(model.length);
    modelParams.model = model.bytes();
    modelParams.constant30 = 30;
    m_modelTable = newRecord<ORVTSR_MEM_TAB>(Upscalix::kTableEntries);
    // The order matters: the size call fills in the table, allocateTable supplies the blocks it
    // asks for, and only then can the model be created in them.
    if (m_modelTable == nullptr || OrvTSR_GetModelSize(&modelParams, m_modelTable) != 0 ||
        allocateTable(m_modelTable) != 1 || OrvTSR_CreateModel(&modelParams, m_modelTable, &m_model) != 0)
        return;

    ORVTSR_NET_PARAM netParams{};
    netParams.width = m_resolution.width;
    netParams.height = m_resolution.height;
    netParams.scale = m_scale;
    ORVTSR_INIT_BLOCK init{};
    // This call takes the height before the width, the reverse of the order used for the network
    // parameters.
    if (OrvTSR_InitModel(&init, m_model, m_resolution.height, m_resolution.width) != 0)
        return;
    uint8_t extension[60] = {};
    const int32_t extensionKind = 4;
    std::memcpy(extension, &extensionKind, sizeof extensionKind);
    // init only points to this local array, so the array has to stay in scope until OrvTSR_Create
    // has returned.
    init.extension = extension;

    m_imageBuffers = newRecord<ORVTSR_IMAGE_BUFFERS>();
    m_networkTable = newRecord<ORVTSR_MEM_TAB>(Upscalix::kTableEntries);
    if (m_imageBuffers == nullptr || m_networkTable == nullptr ||
        OrvTSR_GetMemSize(&netParams, &init, m_imageBuffers, m_networkTable) != 0 ||
        allocateTable(m_networkTable) != 1)
        return;
    const auto bufferSize = [](int32_t size) { return size > 0 ? uint64_t(size) : 0; };
    // A size of 0 or less becomes 0, for which allocate still returns a block, so null means
    // failure and not an unneeded buffer.
    m_imageBuffers->buffer0 = SuperResolutionMemory::allocate(bufferSize(m_imageBuffers->size0), m_imageBuffers->alignment);
    if (m_imageBuffers->buffer0 == nullptr)
        return;
    m_imageBuffers->buffer1 = SuperResolutionMemory::allocate(bufferSize(m_imageBuffers->size1), m_imageBuffers->alignment);
    if (m_imageBuffers->buffer1 == nullptr)
        return;
    void* network = nullptr;
    const int created = OrvTSR_Create(&netParams, m_imageBuffers, &init, m_networkTable, &network);
    // A failed creation may still hand back a handle; it is released here so that m_network is set
    // only after success.
    if (created != 0 && network != nullptr) {
        OrvTSR_Net_HandleRelease(network);
        network = nullptr;
    }
    m_network = network;
}

AISuperImageFilter::~AISuperImageFilter()
{
    // The handles go first, because the network and the model were created in the table blocks and
    // image buffers released below.
    if (m_network != nullptr)
        OrvTSR_Net_HandleRelease(m_network);
    if (m_model != nullptr)
        OrvTSR_ReleaseModel(m_model);
    releaseTable(m_networkTable);
    releaseTable(m_modelTable);
    if (m_imageBuffers != nullptr) {
        SuperResolutionMemory::release(m_imageBuffers->buffer0);
        SuperResolutionMemory::release(m_imageBuffers->buffer1);
        SuperResolutionMemory::release(m_imageBuffers);
    }
}

bool AISuperImageFilter::resolve(IRImage& out, const IRImage& in) const
{
    if (m_network == nullptr || m_model == nullptr || m_imageBuffers == nullptr || m_networkTable == nullptr ||
        m_modelTable == nullptr)
        return false;
    const Image& picture = in.image;
    const uint64_t pixels = uint64_t(m_resolution.width) * uint64_t(m_resolution.height);
    if (picture.format != 1 || picture.bitsPerPixel != 8 || picture.width != m_resolution.width ||
        picture.height != m_resolution.height || picture.data.isEmpty() || picture.data.length < pixels)
        return false;
    const uint64_t outBytes = pixels * 4; // fits int32: checked at construction
    std::shared_ptr<uint8_t[]> buffer;
    std::shared_ptr<IRImageEntity> entity;
    try {
        buffer.reset(new uint8_t[outBytes]);
        entity = doubledEntity(in.entity, m_resolution);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const ORVTSR_FRAME_PARAM frame{m_resolution.width, m_resolution.height, m_scale};
    // Everything that can fail with false comes before the first write to out, so the caller can
    // still fall back to the input.
    if (OrvTSR_Process(picture.data.bytes(), buffer.get(), &frame, m_network) != 0)
        return false;
    // Copying the input first carries over its remaining fields; the entity and the picture fields
    // are then replaced. For a 640 x 512 input the result is 1280 x 1024 with 1,310,720 bytes.
    out = in;
    out.entity = std::move(entity);
    out.image.format = 1;
    out.image.bitsPerPixel = 8;
    out.image.width = m_resolution.width * 2;
    out.image.height = m_resolution.height * 2;
    out.image.data.data = std::move(buffer);
    out.image.data.length = outBytes;
    return true;
}

IRImage AISuperImageFilter::process(const IRImage& in)
{
    IRImage out;
    if (!resolve(out, in))
        out = in;
    // Observers get their own copy of the result, so one that declines (and, as the base
    // hook does, writes the input over its output) cannot replace the doubled picture.
    IRImage offered = out;
    if (sendProcessFilters(offered, in))
        return offered;
    return IProcessFilter::process(out);
}

bool AISuperImageFilter::asynProcess(const IRImage& in)
{
    Locker locker = lock();
    IRImage out;
    if (!resolve(out, in))
        out = in;
    callPostCallBack(out);
    // The observers get a separate copy here too, so the next filter still receives the resolved
    // picture when none of them takes it.
    IRImage offered = out;
    const bool taken = sendProcessFilters(offered, in);
    locker.unlock();
    return taken ? true : IProcessFilter::asynProcess(out);
}

} // namespace OndraSDK
