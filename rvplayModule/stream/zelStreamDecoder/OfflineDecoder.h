// The decoder of file frames: samples and additional lines from the packet, the settings of
// the data configuration with the file-playback ISP values, and the frame's numbering.
#pragma once

#include "rvplayModule/stream/zelStreamDecoder/BaseDecoder.h"

namespace OndraSDK {

class OfflineDecoder : public BaseDecoder
{
public:
    explicit OfflineDecoder(std::shared_ptr<ZelRVDataConfig> config);
    ~OfflineDecoder() override;

    bool decodeFrame(OndraRVFrame& frame, const RVPacket& packet) override;
    // Device information, ISP and palette parameters and rules from the configuration; noise
    // reduction 1, 50, 50 with the temporal filter on; brightness, contrast, sharpening 50.
    bool fillTemInfo2OndraRVFrame(OndraRVFrame& frame);

protected:
    mResolution configResolution() const override;
};

} // namespace OndraSDK
