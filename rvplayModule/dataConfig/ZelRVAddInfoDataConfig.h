// Builds the additional-information block written with recorded and saved videos, from a
// stream's description and, when given, the player's data configuration. It keeps its own
// copy of the stream description and a share of the configuration, so it can be asked on
// the recorder's worker thread after the player that made it is gone.
#pragma once

#include "rvplayModule/dataConfig/ZelRVDataConfig.h"

#include <memory>

namespace OndraSDK {

class ZelRVAddInfoDataConfig : public OndraRVR::AddiInfoQuery
{
public:
    // `config` may be null: the answers then come from the stream description alone.
    ZelRVAddInfoDataConfig(std::shared_ptr<ZelRVDataConfig> config, const StreamDataInfo& info);
    ~ZelRVAddInfoDataConfig() override;

    MeasureRuleInfo getMeasureRuleInfo() override;
    MeasureModelParameters getEnvironmentParam() override;
    TempInitParameters getTempInitParam() override;
    AGCParameters getAGCParam() override;
    ImagePaletteParameters getPaletteParam() override;
    DeviceInfo getDeviceParam() override;
    int32_t getMeasureParamMode() override;
    // Always true; the block holds the V1 add-info header with the picture's sections.
    bool getAddiInfo(SharedBlock& block) override;
    // The stream's width, and its height plus the two additional lines.
    mResolution getRawResolution() const override;

private:
    std::shared_ptr<ZelRVDataConfig> m_config;
    const StreamDataInfo m_info;
};

} // namespace OndraSDK
