// Parameter records of the temperature-analysis library: the camera's measurement start
// parameters and the measuring conditions. Both are the two leading parts of the picture
// library's TempDeviceConfigParams (fields 1-9 and 10-13); the helpers below move them in
// and out of that record without touching its other fields.
//
// Units: temperatures int32 in 1/8192 degree Celsius, transmittance x8192 (8192 = 1.0),
// lens scale x512, humidity in per cent.
#pragma once

#include "rimage/ImageRecords.h"

#include <array>
#include <cstdint>

namespace OndraSDK {

struct TempInitParameters
{
    int32_t algorithmVersion = 0;     // calibration algorithm (1 to 4 known)
    mVersion measureVersion;          // version of the camera's measuring firmware
    uint8_t switchByte = 0;
    int32_t codeField = 0;            // per-frame code word of the camera
    int32_t lensScale = 0;            // x512
    SharedBlock calibrationData;      // calibration block of the camera
    int32_t flag = 0;
    uint8_t coefficientSwitch = 0;    // non-zero: the coefficients below apply
    std::array<float, 8> coefficients{};
};

struct MeasureModelParameters
{
    int32_t iAmbientTempd3 = 0;            // 1/8192 degree
    uint8_t u8Humidity = 0;                // per cent
    int32_t iOpticalTransmittanced3 = 0;   // 1/8192 (8192 = 1.0)
    int32_t iOpticalTempd3 = 0;            // 1/8192 degree
};

inline bool operator==(const MeasureModelParameters& a, const MeasureModelParameters& b)
{
    return a.iAmbientTempd3 == b.iAmbientTempd3 && a.u8Humidity == b.u8Humidity
        && a.iOpticalTransmittanced3 == b.iOpticalTransmittanced3
        && a.iOpticalTempd3 == b.iOpticalTempd3;
}
inline bool operator!=(const MeasureModelParameters& a, const MeasureModelParameters& b)
{
    return !(a == b);
}

inline TempInitParameters tempInitOf(const TempDeviceConfigParams& p)
{
    TempInitParameters t;
    t.algorithmVersion = p.calibrationKind;
    t.measureVersion = p.measureVersion;
    t.switchByte = p.rawFlag;
    t.codeField = p.addLineWord;
    t.lensScale = p.zoomRatio;
    t.calibrationData = p.calibrationData;
    t.flag = p.referenceFlag;
    t.coefficientSwitch = p.correctionEnabled;
    t.coefficients = p.correctionCoefficients;
    return t;
}

inline void setTempInit(TempDeviceConfigParams& p, const TempInitParameters& t)
{
    p.calibrationKind = t.algorithmVersion;
    p.measureVersion = t.measureVersion;
    p.rawFlag = t.switchByte;
    p.addLineWord = t.codeField;
    p.zoomRatio = t.lensScale;
    p.calibrationData = t.calibrationData;
    p.referenceFlag = t.flag;
    p.correctionEnabled = t.coefficientSwitch;
    p.correctionCoefficients = t.coefficients;
}

inline MeasureModelParameters modelOf(const TempDeviceConfigParams& p)
{
    MeasureModelParameters m;
    m.iAmbientTempd3 = p.ambientTemperature;
    m.u8Humidity = p.humidity;
    m.iOpticalTransmittanced3 = p.opticalTransmittance;
    m.iOpticalTempd3 = p.opticalTemperature;
    return m;
}

inline void setModel(TempDeviceConfigParams& p, const MeasureModelParameters& m)
{
    p.ambientTemperature = m.iAmbientTempd3;
    p.humidity = m.u8Humidity;
    p.opticalTransmittance = m.iOpticalTransmittanced3;
    p.opticalTemperature = m.iOpticalTempd3;
}

} // namespace OndraSDK
