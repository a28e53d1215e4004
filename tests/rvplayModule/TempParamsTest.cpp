/*
 * Checks that the helpers split a TempDeviceConfigParams into an init part and a model part and
 * write both back into another one. Values go from p through tempInitOf and modelOf into q through
 * setTempInit and setModel, and q must then match p in the fields checked while its other fields
 * stay put.
 */
#include "OndraTA/TempParams.h"

#include <gtest/gtest.h>

using namespace OndraSDK;

TEST(TempParams, HelpersMoveTheTwoLeadingPartsOnly)
{
    TempDeviceConfigParams p;
    p.calibrationKind = 4;
    p.measureVersion.major = 2;
    p.measureVersion.day = 17;
    p.rawFlag = 1;
    p.addLineWord = 83;
    p.zoomRatio = 435;
    p.calibrationData.assign(reinterpret_cast<const uint8_t*>("cal"), 3);
    p.referenceFlag = 1;
    p.correctionEnabled = 1;
    p.correctionCoefficients = {1, 2, 3, 4, 5, 6, 7, 8};
    p.ambientTemperature = 163840;
    p.humidity = 55;
    p.opticalTransmittance = 8000;
    p.opticalTemperature = -8192;
    p.calibrationWords = {1, 2, 3};
    p.tmDataFlag = 9;

    const TempInitParameters init = tempInitOf(p);
    const MeasureModelParameters model = modelOf(p);
    EXPECT_EQ(init.algorithmVersion, 4);
    EXPECT_EQ(init.codeField, 83);
    EXPECT_EQ(init.lensScale, 435);
    EXPECT_EQ(init.calibrationData.data, p.calibrationData.data);
    // The integer coefficients become floats in the init part, so 8 reads back as 8.0f.
    EXPECT_EQ(init.coefficients[7], 8.0f);
    EXPECT_EQ(model.iAmbientTempd3, 163840);
    EXPECT_EQ(model.u8Humidity, 55);
    EXPECT_EQ(model.iOpticalTransmittanced3, 8000);
    EXPECT_EQ(model.iOpticalTempd3, -8192);

    TempDeviceConfigParams q;
    // These values differ from p's {1, 2, 3} and 9, so a setter that copied too much would show up
    // below.
    q.calibrationWords = {7, 7, 7};
    q.tmDataFlag = 3;
    setTempInit(q, init);
    setModel(q, model);
    EXPECT_EQ(q.calibrationKind, 4);
    EXPECT_EQ(q.measureVersion.major, 2);
    EXPECT_EQ(q.measureVersion.day, 17);
    EXPECT_EQ(q.rawFlag, 1);
    EXPECT_EQ(q.addLineWord, 83);
    EXPECT_EQ(q.zoomRatio, 435);
    EXPECT_EQ(q.referenceFlag, 1);
    EXPECT_EQ(q.correctionEnabled, 1);
    EXPECT_EQ(q.correctionCoefficients, p.correctionCoefficients);
    EXPECT_EQ(modelOf(q), model);
    // The fields after the two parts stay as they were.
    EXPECT_EQ(q.calibrationWords[0], 7);
    EXPECT_EQ(q.tmDataFlag, 3);
}
