// Pieces of the live camera model and preview tests: a device manager with one simulated
// camera of a chosen resolution and identity, and offline-picture materials standing in for
// analysed frames, with known rule results, parameter block and display picture.
#pragma once

#include "app/control/material/offlinepictakedmaterial.h"
#include "app/control/usb/usbdevice.h"
#include "app/control/usbdevicemanager.h"
#include "platform/usbplug/usbplug.h"

#include <QString>

#include "rimage/ThermalImage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace UvcLive {

// The texts the camera of LiveCamera carries.
extern const char kEntryText[];
extern const char kModelText[];
extern const char kDisplaySerial[];

// A manager (the application's child "USBDeviceManager") holding camera 1 with the given
// first resolution; the other resolutions are (1, 1), (2, 2) and (3, 3) apart from it.
class LiveCamera
{
public:
    LiveCamera(int width = 256, int height = 192);
    ~LiveCamera();
    bool ok() const { return m_ok; }
    Tarvik::USBDeviceManager* manager() const { return m_manager.get(); }
    Tarvik::USBDevice* device() const;

private:
    std::unique_ptr<Tarvik::USBDeviceManager> m_manager;
    bool m_ok = false;
};

// The whole-picture result the frames carry: maximum 36.6 at (200, 20), minimum -20.5 at
// (10, 150), centre 25 at (128, 96), average 22.25, difference 57.1.
Tarvik::RuleResult globalResult();

// An offline picture whose global rule holds `global` and whose parameter block is `block`.
std::unique_ptr<Tarvik::OfflinePicTakedMaterial> frameMaterial(const Tarvik::RuleResult& global,
                                                               const std::vector<uint8_t>& block);

// A parameter block of `size` bytes of a non-uniform pattern.
std::vector<uint8_t> patternBlock(size_t size);
void putU16(std::vector<uint8_t>& block, size_t at, uint16_t value);
void putS32(std::vector<uint8_t>& block, size_t at, int32_t value);

// The lines of a text file.
QStringList fileLines(const QString& path);

// A picture file as the picture library reads it (null when it does not).
std::unique_ptr<OndraSDK::ThermalImage> readPicture(const QString& path);

} // namespace UvcLive
