// One camera as the connect panel hands it to its pop-up list (travels in a QVariant under
// the meta type "UvcDeviceInfo").
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace Tarvik {

struct UvcDeviceInfo
{
    uint32_t deviceId = 0;   // the camera's id in the device manager
    QString deviceName;      // the camera's group label
    QString serialText;      // "<serial number label> : <display serial>"
    bool loggedIn = false;

    // The record of a row's data; the default record when the value holds another type
    // that does not convert.
    static UvcDeviceInfo fromVariant(const QVariant& value)
    {
        return value.canConvert<UvcDeviceInfo>() ? value.value<UvcDeviceInfo>() : UvcDeviceInfo{};
    }
};

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::UvcDeviceInfo)

namespace Tarvik {
inline void registerUvcDeviceInfoType()
{
    qRegisterMetaType<UvcDeviceInfo>("UvcDeviceInfo");
}
} // namespace Tarvik
