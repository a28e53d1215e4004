// The compressed-frame decoder over the decompressor: its instance lives in two aligned
// memory blocks made at construction; each frame is decoded into a 16-byte aligned buffer
// of 2 073 624 bytes and copied into a new shared block of w x h x 2 bytes.
#pragma once

#include "rimage/ImageRecords.h"
#include "rvplayModule/stream/zelStreamDecoder/rawunpack/RawUnpack.h"

#include <cstddef>
#include <cstdint>

namespace OndraSDK {

class BaseComPressDecoder
{
public:
    virtual ~BaseComPressDecoder();
    virtual bool deCompressData(RawDataInfo& info, const uint8_t* bytes, size_t count) = 0;
};

class ComPressDecoderV1 : public BaseComPressDecoder
{
public:
    static constexpr size_t kOutputBytes = RAWUNPACK_DEFAULT_CAPACITY;

    ComPressDecoderV1();
    ~ComPressDecoderV1() override;
    ComPressDecoderV1(const ComPressDecoderV1&) = delete;
    ComPressDecoderV1& operator=(const ComPressDecoderV1&) = delete;

    // Only 16-bit samples of one component (depth above 8, layout 1) are taken: the frame
    // copies w x h x 2 bytes, which another format would not fill.
    bool deCompressData(RawDataInfo& info, const uint8_t* bytes, size_t count) override;
    bool isValid() const { return m_handle != nullptr; }

private:
    void release();

    void* m_handle = nullptr;
    RawUnpackMemRecord m_memTable[2] = {};
};

} // namespace OndraSDK
