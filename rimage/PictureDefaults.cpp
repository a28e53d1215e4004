/*
 * Fills the shared starting values of picture records and decides which JPEG buffers the setters
 * accept. Each helper overwrites only the fields it names, so a caller may set its own values
 * afterwards.
 */
#include "rimage/PictureDefaults.h"

namespace OndraSDK {

bool isAcceptableJPEG(const Image& image)
{
    return image.format == 6 && !image.data.isEmpty() && image.width != 0 && image.height != 0;
}

void applyIspDefaults(ImageISPParameters& isp)
{
    isp.denoiseMode = 1;
    isp.temporalDenoise = 50;
    isp.spatialDenoise = 50;
    isp.ispFlag = 0;
    isp.brightness = 50;
    isp.contrast = 50;
    isp.sharpness = 50;
}

void applyPaletteDefaults(ImagePaletteParameters& palette)
{
    palette.paletteType = ImagePaletteParameters::IronRed2;
    palette.levelTemperature = 204800;
    palette.levelSpan = 3200;
    palette.levelValue = 50;
}

void applyAlarmDefaults(AlarmGearInfo& alarm)
{
    // The three thresholds ascend from low to high.
    alarm.lowAlarmTemperature = 163840;
    alarm.middleAlarmTemperature = 327680;
    alarm.highAlarmTemperature = 573440;
}

void applyDeviceDefaults(DeviceInfo& device)
{
    device.shootTime = UNKNOWN_SHOOT_TIME;
    // Clears any earlier name, so a class with its own manufacturer must assign it after this
    // call.
    device.manufacturer.clear();
    device.opticsCode = 17;
    device.lens = 960;
    device.opticsRatio = 512;
    device.digitalZoom = 512;
}

} // namespace OndraSDK
