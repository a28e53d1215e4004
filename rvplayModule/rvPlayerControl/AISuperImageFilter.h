// The player's super-resolution filter: doubles the width and height of the 8-bit grey
// picture that the ISP stage makes, through the Upscalix library. It belongs to the player
// library only (hidden, never exported). Every network memory block is allocated once, at
// construction; per frame only the doubled picture is allocated, since it becomes the data
// of the result.
//
// A filter whose set-up failed (no model bytes, a foreign model, a failing Upscalix call, a
// frame size whose doubled picture would not fit 32 bits, memory) has no network and passes
// every picture on unchanged; so does a working filter given a picture of another format,
// depth or size. The filter logs nothing.
#pragma once

#include "ia/ProcessFilter.h"
#include "platform/upscalix/upscalix.h"
#include "rimage/ImageTypes.h"

#include <cstdint>

#pragma GCC visibility push(hidden)

namespace OndraSDK {

// The aligned allocator of the super-resolution filter: takes size + alignment + 8 bytes from
// the ordinary allocator and hands out the first address at least 8 bytes into the block that
// is a multiple of the alignment, with the block's start stored in the 8 bytes before it.
namespace SuperResolutionMemory {

// Null for an alignment of 0 or less and for a total (size + alignment + 8) that does not fit
// 32 bits.
void* allocate(uint64_t size, int64_t alignment);
// Frees a block of allocate (null does nothing).
void release(void* buffer);
// Blocks handed out and not yet released (all filters together).
int64_t liveBlocks();

} // namespace SuperResolutionMemory

class AISuperImageFilter : public CustomProcessFilter {
public:
    // resolution: the frame size the filter accepts; unused: ignored; model: the model file's
    // bytes, needed only while the constructor runs.
    AISuperImageFilter(const mResolution& resolution, int32_t unused, const SharedBlock& model);
    ~AISuperImageFilter() override;

    // The doubled picture (or a copy of in), offered with in to the observers; one that takes
    // it gives the result, otherwise the rest of the chain does.
    IRImage process(const IRImage& in) override;
    // The same under the filter lock, with the post callback; the lock is released before the
    // next filter runs.
    bool asynProcess(const IRImage& in) override;

    // For checks.
    bool hasNetwork() const { return m_network != nullptr; }
    const mResolution& resolution() const { return m_resolution; }
    const ORVTSR_MEM_TAB* modelTable() const { return m_modelTable; }
    const ORVTSR_MEM_TAB* networkTable() const { return m_networkTable; }
    const ORVTSR_IMAGE_BUFFERS* imageBuffers() const { return m_imageBuffers; }

private:
    void setUp(const SharedBlock& model);
    // The resolving step: false (out untouched) when there is no network or in is not an 8-bit
    // grey picture of the filter's size, or Upscalix fails.
    bool resolve(IRImage& out, const IRImage& in) const;

    mResolution m_resolution;
    uint8_t m_scale = 2;
    void* m_network = nullptr;
    void* m_model = nullptr;
    ORVTSR_IMAGE_BUFFERS* m_imageBuffers = nullptr;
    ORVTSR_MEM_TAB* m_networkTable = nullptr;
    ORVTSR_MEM_TAB* m_modelTable = nullptr;
};

} // namespace OndraSDK

#pragma GCC visibility pop
