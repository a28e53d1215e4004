// What the camera connect panel needs of the live material model: which camera is
// connected (0: none). The live model implements it; tests pass a small double.
#pragma once

#include <QObject>

#include <cstdint>

namespace Tarvik {

class UvcLiveDeviceModel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual uint32_t deviceId() const = 0;
    virtual void setDeviceId(uint32_t id) = 0;
};

} // namespace Tarvik
