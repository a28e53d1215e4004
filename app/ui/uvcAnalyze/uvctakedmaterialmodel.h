// The material model of the live camera window: its current material is the latest analysed
// frame of the camera's stream. It knows its camera (by id in the device manager), counts
// frames and raises the frame flag on the first of every update interval (frames 1, 6, 11 ...
// with the interval 5), stamps a frame with the camera's identity, changes a frame's AGC
// mode, captures the current frame as a radiometric picture file and owns the temperature
// recorder. GUI thread only.
#pragma once

#include "app/control/usb/usbdevice.h"
#include "app/model/material/maintakedmaterialmodel.h"

#include <QString>

#include <cstdint>

namespace DebugAndTest {
class UVCTempReordHelper;
}

namespace Tarvik {

class TakedMaterial;

class UvcTakedMaterialModel : public MainTakedMaterialModel
{
    Q_OBJECT
public:
    // The first, fourth and third resolutions of the current camera.
    struct ResolutionRecord
    {
        UsbResolution first;
        UsbResolution fourth;
        UsbResolution third;
    };

    explicit UvcTakedMaterialModel(QObject* parent = nullptr);
    // Logs "UvcTakedMaterialModel delete" and destroys the temperature recorder.
    ~UvcTakedMaterialModel() override;

    muint32 deviceId() const { return m_deviceId; }
    void setDeviceId(muint32 id) { m_deviceId = id; }
    // The camera of the device id in the application's device manager; null when none.
    USBDevice* currentDevice() const;

    // Sets the frame flag (frame count modulo update interval is 0), counts the frame and
    // makes the material current with change kind 7 (a frame; 2 when the stream's picture
    // is taken away); the frame number follows as the change's data.
    void setFrameMaterial(TakedMaterial* material, int32_t frameNumber, bool ownsMaterial = false,
                          uint32_t changeType = 7);
    bool frameFlag() const { return m_frameFlag; }
    int32_t frameCount() const { return m_frameCount; }
    int32_t updateInterval() const { return m_updateInterval; }
    void resetUpdateInterval() { m_updateInterval = 5; }

    // Stores the camera's entry text, model text and display serial as the material's
    // device texts; false (and a warning) without a material or a camera.
    bool takeOneFrame(TakedMaterial* material);
    // Sets the AGC mode of the current material with its display range: the automatic range
    // for modes 1 and 5, else each end of the manual range when it is non-zero; false
    // without a radiometric current material.
    bool setAgcMode(int mode);
    // Saves the current frame as IR_nnn.jpeg (the first free number of 001 to 999) in the
    // capture folder; false with the translated reason in `error`. An existing file is never
    // replaced. The path of the saved picture goes to `savedPath` when given.
    bool capturePicture(QString& error, QString* savedPath = nullptr);

    // Makes the temperature recorder on first use and starts a record file.
    void recordTemperatures();
    // Closes the record file and destroys the recorder.
    void stopTemperatureRecording();
    DebugAndTest::UVCTempReordHelper* temperatureRecorder() const { return m_tempRecorder; }

    // Queries on the current camera: its scaled mode (0 without one), its first resolution
    // (doubled on both sides when asked) and the resolution record.
    int32_t scaledMode() const;
    bool firstResolution(UsbResolution& resolution, bool doubled = false) const;
    bool resolutionRecord(ResolutionRecord& record) const;

    // The disk space a capture needs.
    static constexpr quint32 kCaptureFreeBytes = 10485760;

private:
    bool m_frameFlag = true;
    muint32 m_deviceId = 0;
    int32_t m_updateInterval = 5;
    int32_t m_frameCount = 0;
    DebugAndTest::UVCTempReordHelper* m_tempRecorder = nullptr;
};

} // namespace Tarvik
