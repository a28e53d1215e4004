// What both frame decoders share: the data configuration, the compressed-frame decoder, the
// stream's basic information with its pixel count, the frame counter and the decoder mutex
// that guards them and every call into the decompressor.
#pragma once

#include "rvplayModule/dataConfig/ZelRVDataConfig.h"
#include "rvplayModule/stream/zelStreamDecoder/ComPressDecoderV1.h"
#include "rvplayModule/stream/zelStreamDecoder/IZelTempDecoder.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace OndraSDK {

class BaseDecoder : public IZelTempDecoder
{
public:
    // The smallest add-line block decodeAddlineParam reads: line B's word 16 ends at
    // size / 2 + 68.
    static constexpr uint64_t kMinAddLineBytes = 136;

    explicit BaseDecoder(std::shared_ptr<ZelRVDataConfig> config);
    ~BaseDecoder() override;

    void setDecodeState(int state) override { m_decodeState = state; }
    int decodeState() const { return m_decodeState.load(); }
    bool decodeFrame(OndraRVFrame& frame, const RVPacket& packet) override;
    void setStreamBasicInfo(const StreamBasicInfo& info) override;

    // Line A: 16-bit words from the block's start; line B: 32-bit words from its middle.
    bool decodeAddlineParam(AddLineParams& params, const SharedBlock& block);
    // The packet's last width x 4 bytes are the additional lines; the bytes before them the
    // compressed samples.
    bool deCompressData(OndraRVFrame& frame, const std::vector<uint8_t>& bytes);
    // (frameRate x timeStamp + 500) / 1000, or one more per frame at frame rate 0.
    void nextFrameIndex(OndraRVFrame& frame);

protected:
    // The frame size the configuration gives (samples without the additional lines).
    virtual mResolution configResolution() const = 0;
    // The values of the add lines that both decoders write into the frame.
    static void applyAddLine(OndraRVFrame& frame, const AddLineParams& params);
    // The ambient temperature in 1/8192 degree and the humidity byte (the integer part's low
    // 8 bits), truncated; values beyond 32 bits saturate instead of overflowing.
    static int32_t temperatureQ13(float degrees);
    static uint8_t humidityByte(float percent);

    std::shared_ptr<ZelRVDataConfig> m_pDataConfigPtr;
    std::unique_ptr<ComPressDecoderV1> m_pComPressDecoder;
    std::mutex m_decoderMutex;
    StreamBasicInfo m_basicInfo;
    uint64_t m_pixels = 0;
    uint32_t m_frameCounter = 0;
    std::atomic<int> m_decodeState{0};
};

} // namespace OndraSDK
