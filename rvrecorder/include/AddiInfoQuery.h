// What the recorder asks its user for besides the raw frames: the measurement, image and
// camera records that snapshots carry, and the additional-information block and the raw
// resolution written when a recording file is finished. The operations are asked only
// while a snapshot is built or a file is finished, never per frame.
#pragma once

#include "OndraTA/TempParams.h"
#include "rvrecorder/include/OndraRVRGlobal.h"
#include "ia/ISPRecords.h"
#include "rimage/ImageRecords.h"
#include "rimage/ImageTypes.h"

#include <cstdint>

namespace OndraRVR {

class ONDRARVR_EXPORT AddiInfoQuery
{
public:
    AddiInfoQuery() = default;
    AddiInfoQuery(const AddiInfoQuery&) = default;
    AddiInfoQuery& operator=(const AddiInfoQuery&) { return *this; }
    virtual ~AddiInfoQuery();

    virtual OndraSDK::MeasureRuleInfo getMeasureRuleInfo() = 0;
    virtual OndraSDK::MeasureModelParameters getEnvironmentParam() = 0;
    virtual OndraSDK::TempInitParameters getTempInitParam() = 0;
    virtual OndraSDK::AGCParameters getAGCParam() = 0;
    virtual OndraSDK::ImagePaletteParameters getPaletteParam() = 0;
    virtual OndraSDK::DeviceInfo getDeviceParam() = 0;
    // 2 lets rules without parameters of their own take the global ones.
    virtual int32_t getMeasureParamMode() = 0;
    // Fills `block` with the additional-information block appended to a finished file;
    // only the block's length counts.
    virtual bool getAddiInfo(OndraSDK::SharedBlock& block) = 0;
    // Width and height written into the file's general information; 0 x 0 by default.
    virtual OndraSDK::mResolution getRawResolution() const;
};

} // namespace OndraRVR
