// The program's one door to the USB camera SDK (VexUsbSDK): initialising and releasing the
// SDK, enumerating the attached cameras, and the configuration commands, one get or set
// operation per command code with its fixed buffer size and condition record.
//
// Every operation answers true on success. A failure leaves the calling thread's last error
// as module 6 with code 0x6000 + the SDK's error code (SDK error 900, "restart the SDK", is
// 0x6384), and our own codes beside them:
//   0x63F0..0x63F2  the player's USB stream (see the video player library)
//   0x63F3          a set command's camera still reported "busy" after the last poll
#pragma once

#include "app/control/usb/usbdeviceinfo.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace Tarvik {

class VexUSBSdkInterface
{
public:
    // Module and codes of the last error the camera layer leaves.
    static constexpr int32_t kModule = 6;
    static constexpr int32_t kSdkErrorBase = 0x6000;
    static constexpr int32_t kRestartSdkCode = 0x6384;     // SDK error 900
    static constexpr int32_t kCommandBusyCode = 0x63F3;    // polls ended with the camera busy
    static constexpr int kStatePolls = 61;
    static constexpr int kPollSleepMs = 50;
    static constexpr int kRetryStepMs = 500;               // a retry waits (R + 1) x 500 ms

    // ---- library operations (no object needed) ----
    // USB_Init, then the SDK's log goes to <public data>/<application>/log/AppUsbSdk/.
    static bool initSDKLib();
    static bool unInitSDKLib();
    // Fills `entries` with the attached cameras; a count of 0 answers true and leaves the
    // vector as it was. SDK error 900 restarts the SDK up to the retry count of the user
    // record; a failure that outlives the retries, or any other enumeration failure, is false.
    static bool enumerateUsbDevices(std::vector<USB_DEVICE_INFO>& entries);
    // Polls the state of the user's last set command: at most 61 polls, 50 ms apart.
    static bool getDeviceCommandState(int64_t userId);
    // The pass that wakes the video-capture sources before an enumeration: nothing to wake
    // on this platform (logged at debug level, always true).
    static bool wakeVideoCaptureSources();

    // The waits between polls and before a retry. Tests replace the sleep (it receives the
    // milliseconds; a null function restores the real one). stopWaits() ends every retry
    // wait at once, also those begun later, until allowWaits(): a stopped wait makes its
    // enumeration or login fail.
    static void setSleepForTests(std::function<void(int)> sleep);
    static void stopWaits();
    static void allowWaits();
    // Retry waits running now (test control).
    static int retryWaitsRunning();
    // Waits ms milliseconds; false when waits were stopped.
    static bool retryWait(int ms);

    // The SDK's last error stored as the thread's last error; answers the SDK error.
    static unsigned storeSdkError();
    static void storeError(unsigned sdkError);

    // ---- per-command operations: the buffer has the command's size (see the table in
    // the source), a get fills it, a set reads it ----
    bool getDeviceInfo(int64_t userId, uint8_t* buffer516);                       // 2011
    bool getImageBrightness(int64_t userId, uint8_t* buffer36);                   // 2018
    bool getImageContrast(int64_t userId, uint8_t* buffer36);                     // 2020
    bool getImageEnhancement(int64_t userId, uint8_t* buffer68);                  // 2026
    bool getThermometryBasicParam(int64_t userId, uint8_t* buffer260);            // 2030
    bool setThermometryBasicParam(int64_t userId, uint8_t* buffer260);            // 2031
    bool getThermometryRegions(int64_t userId, uint8_t* buffer556);               // 2034
    bool getThermalAlgVersion(int64_t userId, uint8_t* buffer132);                // 2036
    bool getConfig2038(int64_t userId, uint8_t* buffer20);                        // 2038
    bool setConfig2039(int64_t userId, uint8_t* buffer20);                        // 2039
    bool getThermometryExpertRegions(int64_t userId, uint8_t* buffer12576);       // 2056
    bool getThermometryRiseSettings(int64_t userId, uint8_t* buffer156);          // 2061
    bool getSystemCapabilities(int64_t userId, uint8_t* buffer512);               // 2065
    bool getSystemIspBinFile(int64_t userId, uint8_t* buffer72);                  // 2066
    bool getSystemFusionBinFile(int64_t userId, uint8_t* buffer72);               // 2067
    bool getVideoCode(int64_t userId, uint8_t* buffer256);                        // 2068
    bool setVideoCode(int64_t userId, uint8_t* buffer256);                        // 2069
    bool getVideoFusion(int64_t userId, uint8_t* buffer512);                      // 2070
    bool setVideoFusion(int64_t userId, uint8_t* buffer512);                      // 2071
    bool getVideoLenCalibration(int64_t userId, uint8_t* buffer256);              // 2072
    bool setVideoLenCalibration(int64_t userId, uint8_t* buffer256);              // 2073
    bool getImageCapabilities(int64_t userId, uint8_t* buffer512);                // 2074
    bool getImageEnhancementCapabilities(int64_t userId, uint8_t* buffer512);     // 2075
    bool getThermalCapabilities(int64_t userId, uint8_t* buffer512);              // 2076
    bool getThermometryBasicParamCapabilities(int64_t userId, uint8_t* buffer512); // 2077
    bool getVideoCommonCapabilities(int64_t userId, uint8_t* buffer512);          // 2078
    bool getVideoLenCalibrationCapabilities(int64_t userId, uint8_t* buffer512);  // 2079
    bool getImageEnhancementV20(int64_t userId, uint8_t* buffer516);              // 2080
    bool getThermalStreamParamCapabilities(int64_t userId, uint8_t* buffer512);   // 2082
    // The caller sets the size word (offset 0) to 512.
    bool getVideoCodeCapabilities(int64_t userId, uint8_t* buffer512);            // 2083
    bool getConfig2087(int64_t userId, uint8_t* buffer512);                       // 2087
    bool getVideoCap(int64_t userId, uint8_t* buffer4);                           // 3001
    bool getConfig3003(int64_t userId, uint8_t* buffer156);                       // 3003
    bool setConfig3004(int64_t userId, uint8_t* buffer156);                       // 3004
    bool setConfig3007(int64_t userId, uint8_t* buffer12);                        // 3007
    // 2054: the camera's 14,336-byte block into `block` (resized).
    bool getConfigBlock2054(int64_t userId, std::vector<uint8_t>& block);

    // ---- composite reads ----
    // Frame rate, and the (width, height) of the first- and second-stream resolutions that
    // the video code selects among the capabilities' ten entries of each stream.
    bool readVideoCodeSettings(int32_t& frameRate, int32_t& width1, int32_t& height1, int32_t& width2,
                               int32_t& height2, int64_t userId);
    bool readVideoCodeIndices(int64_t userId, uint8_t& index1, uint8_t& index2, int32_t& frameRate);
    bool readVideoFrameRate(int64_t userId, int32_t& frameRate);
    // Always 256 x 192.
    bool thermalResolution(int32_t& width, int32_t& height);

    // The SDK's own stream with a callback (the live view uses the player's stream instead).
    bool startStream(int64_t userId, uint8_t* streamParams152);
    bool stopChannel(int64_t userId);
    int64_t streamHandle() const { return m_streamHandle; }

private:
    int64_t m_streamHandle = -1;
};

} // namespace Tarvik
