// One USB thermal camera as the program knows it: its identity from the SDK's enumeration
// entry and from its device information, the SDK user id of its login, the login state, its
// family (how ranges and frame rates are handled), its last thermometry parameters and the
// texts of the device list.
//
// The SDK sequences (login with retries, logout, device information, probe) also exist as
// functions on a plain snapshot of the camera, so the device manager's camera lane can run
// them on its worker without a QObject; the GUI thread then makes or updates the object.
#pragma once

#include "app/control/usb/usbdeviceinfo.h"
#include "app/control/usb/vexusbsdkinterface.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

using muint32 = uint32_t;

struct UsbResolution
{
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const UsbResolution& o) const { return width == o.width && height == o.height; }
    bool operator!=(const UsbResolution& o) const { return !(*this == o); }
};

// The camera's identity, copied as one unit.
struct UsbDeviceDescriptor
{
    uint32_t pid = 0;
    uint32_t vid = 0;
    uint32_t deviceNumber = 0;
    std::string entryText;      // entry offset 16
    std::string modelText;      // derived by the device-information read
    std::string entryText2;     // entry offset 48
    std::string serialNumber;   // entry offset 80: the camera's key
    std::string deviceSerial;   // device information offset 264
    std::string productCode;    // device information product text after its last '_'
    std::string infoTextA;
    std::string infoTextB;
    std::string shortInfoText;  // at most 4 characters
    std::string infoTextC;
    std::array<UsbResolution, 4> resolutions{};
    int32_t frameRate = 0;
};

// Every member of a camera object; the families are made from it.
struct USBDeviceSnapshot
{
    int32_t id = 0;
    int32_t state = 0;          // 0 not logged in yet, 1 logged in, 2 logged out
    int32_t scaledMode = 4;
    UsbDeviceDescriptor descriptor;
    int64_t userId = -1;
    std::vector<int32_t> rangeTypes;
    int32_t kind = 0;           // 1 AppUvcBDevice family, 0 FPGAUvcDevice family
    std::array<uint8_t, 260> thermometryParams{};
    QString displaySerial;
    QString groupLabel;
};

class USBDevice : public QObject
{
    Q_OBJECT
public:
    static constexpr int32_t kStateNotLoggedIn = 0;
    static constexpr int32_t kStateLoggedIn = 1;
    static constexpr int32_t kStateLoggedOut = 2;

    explicit USBDevice(int32_t id);
    // A camera known from its enumeration entry (descriptor filled from the entry).
    USBDevice(int32_t id, const USB_DEVICE_INFO& entry);
    explicit USBDevice(const USBDeviceSnapshot& snapshot);
    ~USBDevice() override;

    // ---- virtual operations (the families override some) ----
    virtual bool releaseDevice();
    virtual bool logoutDevice();
    virtual bool rangeList(std::vector<int32_t>& ranges);
    virtual bool readThermometryRangeIndex(int32_t& index);
    virtual bool readThermometryRangeType(int32_t& type);
    virtual bool readResolutions();
    virtual bool readTempRangeCapabilities();
    virtual bool defaultRangeList();
    virtual bool rangeTypesFromCapabilities();

    bool loginDevice();
    bool readDeviceInfo();
    // Login, device information, logout: each only when the one before succeeded.
    bool probeDevice();
    USBDeviceSnapshot snapshot() const { return m_d; }
    // Takes over a login's outcome computed elsewhere (the manager's camera lane).
    void applyLogin(bool ok, int64_t userId);

    // ---- the SDK sequences on a snapshot (any thread) ----
    static void fillFromEntry(USBDeviceSnapshot& d, const USB_DEVICE_INFO& entry);
    static bool login(USBDeviceSnapshot& d);
    static bool logout(USBDeviceSnapshot& d);
    static bool readInfo(USBDeviceSnapshot& d);
    static bool probe(USBDeviceSnapshot& d);

    // ---- accessors ----
    int32_t id() const { return m_d.id; }
    std::string serialNumber() const { return m_d.descriptor.serialNumber; }
    QString displaySerial() const { return m_d.displaySerial; }
    QString groupLabel() const { return m_d.groupLabel; }
    int64_t userId() const { return m_d.userId; }
    int32_t state() const { return m_d.state; }
    void setState(int32_t state) { m_d.state = state; }
    int32_t scaledMode() const { return m_d.scaledMode; }
    void setScaledMode(int32_t mode);
    int32_t kind() const { return m_d.kind; }
    void setKind(int32_t kind) { m_d.kind = kind; }
    std::array<UsbResolution, 4> resolutions() const { return m_d.descriptor.resolutions; }
    int32_t frameRate() const { return m_d.descriptor.frameRate; }
    void setFrameRate(int32_t rate) { m_d.descriptor.frameRate = rate; }
    std::string deviceSerial() const { return m_d.descriptor.deviceSerial; }
    std::string productCode() const { return m_d.descriptor.productCode; }
    // Entry text, model text, second entry text, serial number, device serial, product code.
    std::array<std::string, 6> descriptorTexts() const;
    const std::array<uint8_t, 260>& thermometryParams() const { return m_d.thermometryParams; }
    // The copy after a write to the camera (command 2031) succeeded.
    void setThermometryParams(const std::array<uint8_t, 260>& params) { m_d.thermometryParams = params; }
    std::vector<int32_t> rangeTypes() const { return m_d.rangeTypes; }
    std::shared_ptr<VexUSBSdkInterface> sdk() const { return m_sdk; }

    // Resolutions into a caller's record: from the video code (the third and fourth are the
    // first), or four fixed 256 x 192.
    struct Resolutions
    {
        std::array<UsbResolution, 4> resolutions{};
        int32_t frameRate = 0;
    };
    bool readVideoResolutions(Resolutions& out);
    bool fixedResolutions(Resolutions& out);

    // The capabilities' range id + 1 of a range type (1: no entry matches; 0: no type, no
    // SDK or a failed read).
    uint8_t rangeIndexForType(int32_t type);
    // Whether the thermometry capabilities' flag (byte 54) is 2.
    bool thermometryCapabilityFlag();

    // The temperature span (lower, upper) of range types 1..6; (0, 0) otherwise.
    static std::pair<int32_t, int32_t> rangeBounds(int32_t type);
    // The range type of a capabilities entry's upper bound (0: none).
    static int32_t rangeTypeForUpper(int32_t upper);
    static bool isFpgaProductCode(const std::string& code);

    // Conversions offered with the camera object.
    static int32_t convertCode(int32_t code);
    static double convertDistance(double value, int32_t unit);
    static int32_t oneToTwo(int32_t value);
    static int32_t twoToOne(int32_t value);

protected:
    USBDeviceSnapshot m_d;
    std::shared_ptr<VexUSBSdkInterface> m_sdk;
};

} // namespace Tarvik
