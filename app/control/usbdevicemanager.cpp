// Minimal stand-in until the full implementation lands
#include "app/control/usbdevicemanager.h"

#include "app/control/standintrace.h"
#include "core/app/tserver.h"

USBDeviceManager::USBDeviceManager() = default;

USBDeviceManager::~USBDeviceManager()
{
    StandinTrace::record(QStringLiteral("~USBDeviceManager"));
}

bool USBDeviceManager::init()
{
    setParent(Tarvik::applicationPointer());
    setObjectName(QStringLiteral("USBDeviceManager"));
    return true;
}
