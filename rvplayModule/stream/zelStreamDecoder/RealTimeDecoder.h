// The decoder of live frames: the camera's measurement and environment settings from the
// data configuration, samples and additional lines from the packet (a standard camera sends
// them with the add lines after the samples, the FPGA camera with whatever follows), and the
// frame's ambient temperature, humidity and range code from its add lines.
#pragma once

#include "rvplayModule/stream/zelStreamDecoder/BaseDecoder.h"

namespace OndraSDK {

struct BasicThermometryParam;

class RealTimeDecoder : public BaseDecoder
{
public:
    explicit RealTimeDecoder(std::shared_ptr<ZelRVDataConfig> config);
    ~RealTimeDecoder() override;

    bool decodeFrame(OndraRVFrame& frame, const RVPacket& packet) override;

    bool fillTempDeviceConfigParam(OndraRVFrame& frame);
    bool fillRadiometricsInfo(OndraRVFrame& frame, const std::vector<uint8_t>& raw);
    bool fillRadiometricsInfoPlain(OndraRVFrame& frame, const std::vector<uint8_t>& raw);
    bool fillTempMeasureParam(OndraRVFrame& frame);
    bool fillImageParam(OndraRVFrame& frame);
    // The live set-up from the camera (login id, resolution, flag, its basic thermometry
    // record); built with the live camera's set-up.
    bool initLiveDataConfig(int32_t userId, const mResolution& resolution, int32_t flag,
                            const BasicThermometryParam& thermometry);

protected:
    mResolution configResolution() const override;
};

} // namespace OndraSDK
