// Minimal stand-in until the full implementation lands
// The USB camera manager.
#pragma once

#include <QObject>

class USBDeviceManager : public QObject
{
    Q_OBJECT
public:
    USBDeviceManager();
    ~USBDeviceManager() override;
    // Becomes a child of the application object named "USBDeviceManager".
    bool init();
};
