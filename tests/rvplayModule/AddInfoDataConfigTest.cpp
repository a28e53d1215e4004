#include "rvplayModule/dataConfig/ZelRVAddInfoDataConfig.h"

#include "rimage/ImageFactory.h"
#include "rimage/ThermalImage.h"

#include "tests/rvplayModule/TestRules.h"

#include <gtest/gtest.h>

#include <memory>

using namespace OndraSDK;

namespace {

std::unique_ptr<StreamDataInfo> stream384()
{
    auto s = std::make_unique<StreamDataInfo>();
    s->basicInfo.width = 384;
    s->basicInfo.height = 288;
    s->basicInfo.validBits = 14;
    s->deviceInfo.model = "C384";
    s->deviceInfo.serialNumber = "SN0042";
    s->deviceInfo.opticsCode = 17;
    s->deviceInfo.lens = 960;
    s->deviceInfo.opticsRatio = 512;
    s->capabilities[12] = CapabilityEntry{1, 3, 3, 8};
    s->capabilities[13] = CapabilityEntry{1, -20 * 512, 150 * 512, 3};
    s->capabilities[14] = CapabilityEntry{1, 100 * 512, 650 * 512, 3};
    s->capabilities[15] = CapabilityEntry{1, 0, 1200 * 512, 3};
    TempDeviceConfigParams& t = s->tempDeviceConfigParams;
    t.calibrationKind = 1;
    t.zoomRatio = 435;
    t.ambientTemperature = 25 * 8192;
    t.humidity = 40;
    t.opticalTransmittance = 8192;
    t.opticalTemperature = 20 * 8192;
    s->measureRuleInfo.rules = {testRule(1, "Global", 0), testRule(4, "Stream box", 1)};
    s->imageISPParams.agcFlag = 1;
    s->imageISPParams.agcMode = 1;
    s->imageISPParams.agcLowTemperature = 8192;
    s->imageISPParams.agcHighTemperature = 16384;
    s->imagePaletteParams.paletteType = 3;
    return s;
}

std::shared_ptr<ZelRVDataConfig> configWithEdits()
{
    auto c = std::make_shared<ZelRVDataConfig>();
    MeasureRuleInfo rules;
    rules.rules = {testRule(1, "Global", 0), testRule(2, "Spot", 1), testRule(4, "Box", 2)};
    c->setMeasureRuleInfo(rules);
    ModAllTempMeasureRuleParam env;
    env.ambientTemperature = 30 * 8192;
    env.humidity = 70;
    env.opticalTransmittance = 7000;
    env.opticalTemperature = 35 * 8192;
    c->setModAllTempMeasureRule(env);
    c->setAGCAlgoType(AGCParameters::LinearAlgo);
    c->setAgcMode(AGCParameters::ManualMode);
    c->setManualAGCRange(20.5, 80.25);
    ImagePaletteParameters palette;
    palette.paletteType = 13;
    c->setPalette(palette);
    return c;
}

} // namespace

TEST(AddInfoDataConfig, AnswersWithAndWithoutConfiguration)
{
    const auto s = stream384();
    ZelRVAddInfoDataConfig plain(nullptr, *s);
    ZelRVAddInfoDataConfig edited(configWithEdits(), *s);

    EXPECT_EQ(plain.getRawResolution().width, 384);
    EXPECT_EQ(plain.getRawResolution().height, 290);
    EXPECT_EQ(edited.getRawResolution().height, 290);
    EXPECT_EQ(plain.getMeasureParamMode(), 1);
    EXPECT_EQ(edited.getMeasureParamMode(), 0);

    EXPECT_EQ(plain.getMeasureRuleInfo().rules.size(), 2u);
    EXPECT_EQ(edited.getMeasureRuleInfo().rules.size(), 3u);

    EXPECT_EQ(plain.getEnvironmentParam().iAmbientTempd3, 25 * 8192);
    EXPECT_EQ(plain.getEnvironmentParam().u8Humidity, 40);
    EXPECT_EQ(edited.getEnvironmentParam().iAmbientTempd3, 30 * 8192);
    EXPECT_EQ(edited.getEnvironmentParam().iOpticalTransmittanced3, 7000);

    // Always the stream's: the measurement part and the device.
    EXPECT_EQ(plain.getTempInitParam().lensScale, 435);
    EXPECT_EQ(edited.getTempInitParam().lensScale, 435);
    EXPECT_EQ(plain.getDeviceParam().model, "C384");
    EXPECT_EQ(edited.getDeviceParam().model, "C384");

    EXPECT_EQ(plain.getAGCParam().algoType, AGCParameters::PlateauAlgo);
    EXPECT_EQ(plain.getAGCParam().reserved[1], 16384);
    EXPECT_EQ(edited.getAGCParam().mode, AGCParameters::ManualMode);
    EXPECT_EQ(edited.getAGCParam().reserved[0], 167936);

    EXPECT_EQ(plain.getPaletteParam().paletteType, 3u);
    EXPECT_EQ(edited.getPaletteParam().paletteType, 13u);
}

TEST(AddInfoDataConfig, BlockReadsBackAndOutlivesItsSources)
{
    auto s = stream384();
    auto config = configWithEdits();
    auto query = std::make_shared<ZelRVAddInfoDataConfig>(config, *s);
    // The stream description and the caller's share of the configuration go away first, as
    // when the player closes before the recorder's worker asks.
    s.reset();
    config.reset();

    SharedBlock block;
    EXPECT_TRUE(query->getAddiInfo(block));
    ASSERT_FALSE(block.isEmpty());
    const auto picture = ImageFactory::createFromOfflineV1AddInfo(BareBlock(block.bytes(), block.length),
                                                                  mResolution{384, 288});   // the picture, as the player reads it
    ASSERT_TRUE(picture);
    const MeasureRuleInfo rules = picture->measureRuleInfo();
    const MeasureRuleInfo expected = configWithEdits()->measureRuleInfo();
    ASSERT_EQ(rules.rules.size(), expected.rules.size());
    for (size_t i = 0; i < rules.rules.size(); ++i) {
        const MeasureRule& got = rules.rules[i];
        const MeasureRule& want = expected.rules[i];
        EXPECT_EQ(got.type, want.type) << i;
        EXPECT_EQ(got.name, want.name) << i;
        EXPECT_EQ(got.id, want.id) << i;
        ASSERT_EQ(got.points.size(), want.points.size()) << i;
        if (want.type != 1) {   // the reader gives the global rule the frame's corners
            EXPECT_EQ(got.points[1].x, want.points[1].x) << i;
            EXPECT_EQ(got.points[1].y, want.points[1].y) << i;
        }
        EXPECT_EQ(got.emissivity, want.emissivity) << i;
        EXPECT_EQ(got.distance, want.distance) << i;
        EXPECT_EQ(got.reflectedTemperature, want.reflectedTemperature) << i;
    }
    EXPECT_EQ(picture->imagePaletteParams().paletteType, 13u);
    const ImageISPParameters isp = picture->imageISPParams();
    EXPECT_EQ(isp.agcMode, 2);
    EXPECT_EQ(isp.agcLowTemperature, 167936);
    EXPECT_EQ(isp.agcHighTemperature, 657408);
    const DeviceInfo device = picture->deviceInfo();
    EXPECT_EQ(device.model, "C384");
    EXPECT_EQ(device.serialNumber, "SN0042");
    EXPECT_EQ(device.digitalZoom, 435);
    EXPECT_EQ(picture->capability().at(12), (CapabilityEntry{1, 3, 3, 8}));
    EXPECT_EQ(picture->capability().at(13), (CapabilityEntry{1, -20 * 512, 150 * 512, 3}));
    EXPECT_EQ(picture->capability().at(14), (CapabilityEntry{1, 100 * 512, 650 * 512, 3}));
    EXPECT_EQ(picture->capability().at(15), (CapabilityEntry{1, 0, 1200 * 512, 3}));
}
