#include "rvplayModule/dataConfig/AddInfoPicture.h"
#include "rvplayModule/dataConfig/ZelRVDataConfig.h"

#include "tests/rvplayModule/TestRules.h"

#include <gtest/gtest.h>

using namespace OndraSDK;

namespace {

StreamDataInfo stream384()
{
    StreamDataInfo s;
    s.basicInfo.width = 384;
    s.basicInfo.height = 288;
    s.basicInfo.validBits = 14;
    s.deviceInfo.model = "C384";
    s.deviceInfo.serialNumber = "SN0042";
    s.deviceInfo.opticsCode = 17;
    s.deviceInfo.lens = 960;
    s.deviceInfo.opticsRatio = 512;
    s.deviceInfo.rangeIndex = 2;
    s.deviceInfo.rangeLow = -20 * 512;
    s.deviceInfo.rangeHigh = 150 * 512;
    s.capabilities[11] = CapabilityEntry{0, 512, 512, 0};
    s.capabilities[12] = CapabilityEntry{1, 3, 3, 8};
    TempDeviceConfigParams& t = s.tempDeviceConfigParams;
    t.calibrationKind = 1;
    t.zoomRatio = 435;
    t.addLineWord = 83;
    t.calibrationData.assign(reinterpret_cast<const uint8_t*>("calibration"), 11);
    t.correctionCoefficients[3] = 1.5f;
    t.ambientTemperature = 100;
    t.humidity = 10;
    t.calibrationWords = {1, 2, 3};
    t.tmData.allocate(64);
    t.tmDataFlag = 1;
    s.measureRuleInfo.rules = {testRule(1, "Global", 0), testRule(4, "Box", 1)};
    s.imageISPParams.brightness = 60;
    s.imageISPParams.ispLevel = 1;
    s.imageISPParams.agcMode = 1;
    s.imageISPParams.agcLowTemperature = 5;
    s.imageISPParams.tempRange.rangeFlag = 2;
    s.imagePaletteParams.paletteType = 3;
    return s;
}

} // namespace

TEST(AddInfoPicture, TakesTheStreamAndTheAnswers)
{
    const StreamDataInfo s = stream384();
    ZelRVDataConfig answers;
    MeasureRuleInfo rules;
    rules.rules = {testRule(1, "Global", 0), testRule(2, "P", 1), testRule(3, "L", 2)};
    answers.setMeasureRuleInfo(rules);
    ModAllTempMeasureRuleParam env;
    env.ambientTemperature = 204800;
    env.humidity = 60;
    env.opticalTransmittance = 8000;
    env.opticalTemperature = 163840;
    answers.setModAllTempMeasureRule(env);
    answers.setAgcMode(AGCParameters::ManualMode);
    answers.setManualAGCRange(20.5, 80.25);
    ImagePaletteParameters palette;
    palette.paletteType = 13;
    answers.setPalette(palette);

    OndraRImageV1 picture;
    fillAddInfoPicture(picture, s, answers);
    const OndraRImageV1& p = picture;

    const DeviceInfo device = p.deviceInfo();
    EXPECT_EQ(device.model, "C384");
    EXPECT_EQ(device.serialNumber, "SN0042");
    EXPECT_EQ(device.digitalZoom, 435);   // a lens factor of 0 takes the lens scale
    EXPECT_EQ(device.rangeHigh, 150 * 512);

    const MeasureRuleInfo storedRules = p.measureRuleInfo();
    ASSERT_EQ(storedRules.rules.size(), 3u);
    EXPECT_EQ(storedRules.rules[2].name, "L");

    const TempDeviceConfigParams t = p.tempDeviceConfigParams();
    EXPECT_EQ(t.calibrationKind, 1);
    EXPECT_EQ(t.zoomRatio, 435);
    EXPECT_EQ(t.addLineWord, 83);
    EXPECT_EQ(t.calibrationData.data, s.tempDeviceConfigParams.calibrationData.data);
    EXPECT_EQ(t.correctionCoefficients[3], 1.5f);
    EXPECT_EQ(t.ambientTemperature, 204800);
    EXPECT_EQ(t.humidity, 60);
    EXPECT_EQ(t.opticalTransmittance, 8000);
    EXPECT_EQ(t.opticalTemperature, 163840);
    EXPECT_EQ(t.calibrationWords[0], 0);   // the rest zero and empty
    EXPECT_TRUE(t.tmData.isEmpty());
    EXPECT_EQ(t.tmDataFlag, 0);

    const ImageISPParameters isp = p.imageISPParams();
    EXPECT_EQ(isp.brightness, 60);
    EXPECT_EQ(isp.ispLevel, 1);
    EXPECT_EQ(isp.agcMode, 2);
    EXPECT_EQ(isp.agcLowTemperature, 167936);
    EXPECT_EQ(isp.agcHighTemperature, 657408);

    EXPECT_EQ(p.imagePaletteParams().paletteType, 13u);
    EXPECT_EQ(p.imageFusionParams().fusionMode, 0);
    const RawDataInfo raw = p.rawDataInfo();
    EXPECT_EQ(raw.width, 384);
    EXPECT_EQ(raw.height, 288);   // the picture's: the rules' points are stored against it
    EXPECT_EQ(raw.validBits, 14);
    EXPECT_TRUE(raw.data.isEmpty());
    EXPECT_TRUE(p.imageFeatureInfo().textRemark.empty());
    EXPECT_EQ(p.capability(), s.capabilities);
}

TEST(AddInfoPicture, AStoredLensFactorIsKept)
{
    StreamDataInfo s = stream384();
    s.deviceInfo.digitalZoom = 1024;
    ZelRVDataConfig answers;
    OndraRImageV1 picture;
    fillAddInfoPicture(picture, s, answers);
    EXPECT_EQ(static_cast<const OndraRImageV1&>(picture).deviceInfo().digitalZoom, 1024);
}
