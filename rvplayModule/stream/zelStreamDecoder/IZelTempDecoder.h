// A frame decoder turns one packet into one decoded frame: the 16-bit samples, the two
// additional lines and what they carry, and the settings of the open video's data
// configuration that the ISP and measurement stages need.
#pragma once

#include "rvplayModule/include/StreamRecords.h"

namespace OndraSDK {

class IZelTempDecoder
{
public:
    virtual ~IZelTempDecoder();
    virtual void setDecodeState(int state) = 0;
    virtual bool decodeFrame(OndraRVFrame& frame, const RVPacket& packet) = 0;
    virtual void setStreamBasicInfo(const StreamBasicInfo& info) = 0;
};

} // namespace OndraSDK
