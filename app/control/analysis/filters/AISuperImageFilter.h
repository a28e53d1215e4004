// The program's super-resolution filter: doubles the width and height of the ISP stage's 8-bit
// grey picture through the Upscalix network. It sits right behind the ISP stage of the
// super-resolution chain. All network memory is allocated once, at construction; per frame
// only the doubled picture is allocated, since it becomes the data of the result.
//
// A filter whose set-up failed (no model bytes, a refused model, a failing Upscalix call, a
// doubled size beyond 32 bits, a negative buffer size, memory) has no network and passes every
// frame on unchanged; so does a working filter given a frame of another format or size, or
// one whose block is shorter than the picture. Nothing is logged.
#pragma once

#include "ia/ProcessFilter.h"
#include "platform/upscalix/upscalix.h"
#include "rimage/ImageTypes.h"

#include <cstdint>
#include <vector>

namespace Tarvik {

// The filter's memory. Alignments reported by the library are normalised first: 0 or less
// becomes 16, anything else is rounded up to a power of two of at least the pointer size.
namespace SuperResolutionMemory {

int64_t effectiveAlignment(int64_t reported);
// A table entry: the aligned allocator (null for size 0 or on failure).
void* allocateEntry(uint64_t size, int64_t alignment);
void releaseEntry(void* block);
// An image buffer: size + alignment + 8 bytes from the ordinary allocator; the buffer is the
// first address at least 8 bytes into the block that is a multiple of the alignment, and the
// block's start is stored in the 8 bytes before it. Null for a negative size or on failure.
void* allocateBuffer(int64_t size, int64_t alignment);
void releaseBuffer(void* buffer);
// Entries and buffers handed out and not yet released (all filters together).
int64_t liveBlocks();

} // namespace SuperResolutionMemory

class AISuperImageFilter : public OndraSDK::CustomProcessFilter {
public:
    // inputSize: the raw frame size the filter accepts; model: the model file's bytes, needed
    // only while the constructor runs.
    AISuperImageFilter(const OndraSDK::mResolution& inputSize, const std::vector<uint8_t>& model);
    ~AISuperImageFilter() override;

    OndraSDK::IRImage process(const OndraSDK::IRImage& in) override;
    bool asynProcess(const OndraSDK::IRImage& in) override;

    // The transform alone: false (out untouched) when the frame passes unchanged.
    bool resolve(OndraSDK::IRImage& out, const OndraSDK::IRImage& in) const;

    // For checks.
    bool hasNetwork() const { return m_network != nullptr; }
    const OndraSDK::mResolution& inputSize() const { return m_inputSize; }
    const ORVTSR_MEM_TAB* modelTable() const { return m_modelTable; }
    const ORVTSR_MEM_TAB* instanceTable() const { return m_instanceTable; }
    const ORVTSR_IMAGE_BUFFERS* imageBuffers() const { return m_imageBuffers; }

private:
    void setUp(const std::vector<uint8_t>& model);

    OndraSDK::mResolution m_inputSize;
    uint8_t m_scale = 2;
    void* m_network = nullptr;
    void* m_model = nullptr;
    ORVTSR_IMAGE_BUFFERS* m_imageBuffers = nullptr;
    ORVTSR_MEM_TAB* m_instanceTable = nullptr;
    ORVTSR_MEM_TAB* m_modelTable = nullptr;
};

} // namespace Tarvik
