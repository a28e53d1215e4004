/*
 * Answers the recorder from two sources: rules, environment, gain block, palette and parameter
 * mode come from the live configuration when there is one, while device, temperature init
 * parameters and raw size come from the stored description either way. getAddiInfo passes this
 * object to fillAddInfoPicture, which calls the getters back. Each of those takes the
 * configuration's lock separately, so a change between two calls can show in one section and not
 * in another.
 */
#include "rvplayModule/dataConfig/ZelRVAddInfoDataConfig.h"

#include "rimage/ImageFactory.h"
#include "rvplayModule/dataConfig/AddInfoPicture.h"

#include <utility>

namespace OndraSDK {

ZelRVAddInfoDataConfig::ZelRVAddInfoDataConfig(std::shared_ptr<ZelRVDataConfig> config,
                                               const StreamDataInfo& info)
    : m_config(std::move(config)), m_info(info)
{
}

ZelRVAddInfoDataConfig::~ZelRVAddInfoDataConfig() = default;

MeasureRuleInfo ZelRVAddInfoDataConfig::getMeasureRuleInfo()
{
    return m_config ? m_config->getMeasureRuleInfo() : m_info.measureRuleInfo;
}

MeasureModelParameters ZelRVAddInfoDataConfig::getEnvironmentParam()
{
    return m_config ? m_config->getEnvironmentParam() : modelOf(m_info.tempDeviceConfigParams);
}

TempInitParameters ZelRVAddInfoDataConfig::getTempInitParam()
{
    return tempInitOf(m_info.tempDeviceConfigParams);
}

AGCParameters ZelRVAddInfoDataConfig::getAGCParam()
{
    return m_config ? m_config->getAGCParam() : agcOf(m_info.imageISPParams);
}

ImagePaletteParameters ZelRVAddInfoDataConfig::getPaletteParam()
{
    return m_config ? m_config->getPaletteParam() : m_info.imagePaletteParams;
}

DeviceInfo ZelRVAddInfoDataConfig::getDeviceParam()
{
    return m_info.deviceInfo;
}

int32_t ZelRVAddInfoDataConfig::getMeasureParamMode()
{
    return m_config ? m_config->getMeasureParamMode() : 1;
}

mResolution ZelRVAddInfoDataConfig::getRawResolution() const
{
    mResolution r;
    r.width = static_cast<int32_t>(m_info.basicInfo.width);
    // The description's height leaves out the two additional lines, so 640 x 512 is answered as
    // 640 x 514, while fillAddInfoPicture stores the plain 512.
    r.height = static_cast<int32_t>(m_info.basicInfo.height + 2);
    return r;
}

bool ZelRVAddInfoDataConfig::getAddiInfo(SharedBlock& block)
{
    OndraRImageV1 picture;
    fillAddInfoPicture(picture, m_info, *this);
    // The block is whatever the writer produced; its status is not part of the answer.
    ImageFactory::saveToOfflineV1AddInfo(block, &picture);
    return true;
}

} // namespace OndraSDK
