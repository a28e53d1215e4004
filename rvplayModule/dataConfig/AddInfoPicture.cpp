#include "rvplayModule/dataConfig/AddInfoPicture.h"

namespace OndraSDK {

void fillAddInfoPicture(OndraRImageV1& picture, const StreamDataInfo& info, OndraRVR::AddiInfoQuery& answers)
{
    DeviceInfo device = info.deviceInfo;
    if (device.digitalZoom == 0)
        device.digitalZoom = tempInitOf(info.tempDeviceConfigParams).lensScale;
    picture.setDeviceInfo(device);

    picture.setMeasureRuleInfo(answers.getMeasureRuleInfo());

    TempDeviceConfigParams temp;
    setTempInit(temp, tempInitOf(info.tempDeviceConfigParams));
    setModel(temp, answers.getEnvironmentParam());
    picture.setTempDeviceConfigParams(temp);

    ImageISPParameters isp = info.imageISPParams;
    setAgc(isp, answers.getAGCParam());
    picture.setImageISPParams(isp);

    picture.setImagePaletteParams(answers.getPaletteParam());
    picture.setImageFusionParams(ImageFusionParameters{});

    // The picture's own size: the rules' points are stored as thousandths of it and read
    // back against the picture a player shows (the two additional lines are not part of it).
    RawDataInfo raw;
    raw.width = static_cast<int32_t>(info.basicInfo.width);
    raw.height = static_cast<int32_t>(info.basicInfo.height);
    raw.validBits = info.basicInfo.validBits;
    picture.setRawDataInfo(raw);

    picture.setImageFeatureInfo(ImageFeatureInfo{});
    picture.setCapability(info.capabilities);
}

} // namespace OndraSDK
