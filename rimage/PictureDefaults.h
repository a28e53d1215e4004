// Library-internal helpers shared by the picture classes.
#pragma once

#include "rimage/ImageRecords.h"

namespace OndraSDK {

// The unknown shooting time (2105-12-31 17:01:01 UTC).
inline constexpr int64_t UNKNOWN_SHOOT_TIME = 4291722061LL;

// The acceptance rule of the JPEG setters: format 6 with bytes, width and height.
bool isAcceptableJPEG(const Image& image);

// The defaults every radiometric class writes into these records.
void applyIspDefaults(ImageISPParameters& isp);
void applyPaletteDefaults(ImagePaletteParameters& palette);
void applyAlarmDefaults(AlarmGearInfo& alarm);
// The device defaults of all three classes (manufacturer empty).
void applyDeviceDefaults(DeviceInfo& device);

} // namespace OndraSDK
