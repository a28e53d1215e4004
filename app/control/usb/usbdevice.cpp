/*
 * Runs the SDK sequences of one camera and keeps what they yield in a USBDeviceSnapshot. The
 * static functions do the work on the snapshot passed in, and the object methods apply them to
 * m_d. Login comes first because it supplies the user id that the information, thermometry and
 * video calls need. readInfo then derives the product code, which decides the family and its range
 * types. SDK failures reach the caller as false, with the reason kept as the last error code,
 * which the login retry reads to choose its next step.
 */
#include "app/control/usb/usbdevice.h"

#include "core/settings/userrecord.h"
#include "platform/vexusbsdk/VexUsbSDK/VexUsbSDK.h"
#include "tasks/lasterror.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>

namespace Tarvik {

namespace {

using namespace VexRec;

constexpr size_t kCutLength = 21;

// s without its last 21 characters; empty when it has 21 or fewer.
std::string cut(const std::string& s)
{
    // The size test also keeps the unsigned subtraction from wrapping: for 5 characters, 5 - 21
    // would become a huge length and substr would return the whole text. A text of 30 characters
    // keeps its first 9.
    return s.size() > kCutLength ? s.substr(0, s.size() - kCutLength) : std::string();
}

QString errorText(const Quillon::ErrorCode& e)
{
    return QStringLiteral("first:%1 second:%2").arg(e.module).arg(e.code);
}

// One USB_Login with the camera's login record; answers the user id or -1.
int64_t loginAttempt(const USBDeviceSnapshot& d)
{
    uint8_t record[Login::Size] = {};
    uint8_t result[LoginResult::Size] = {};
    wr32(record, Login::SizeField, Login::Size);
    wr32(record, Login::Fixed, Login::kFixed);
    wr32(record, Login::Number, d.descriptor.deviceNumber);
    wr32(record, Login::Vid, d.descriptor.vid);
    wr32(record, Login::Pid, d.descriptor.pid);
    // 1 to 48 characters fit (exactly 48 without a terminating NUL); a longer serial is
    // left out rather than cut.
    const std::string& serial = d.descriptor.serialNumber;
    // The record starts zeroed, so a serial that is left out leaves its field empty and the login
    // carries only the numbers.
    if (!serial.empty() && serial.size() <= Login::SerialLen)
        std::memcpy(record + Login::Serial, serial.data(), serial.size());
    const int uid = USB_Login(record, result);
    if (uid == -1) {
        // Stored right after the failed call, because loginWithRetries decides from the last error
        // code whether to try again.
        const unsigned error = VexUSBSdkInterface::storeSdkError();
        qInfo().noquote() << QStringLiteral("USB_Login Fail %1").arg(error);
    }
    return uid;
}

// Logs in, restarting the SDK between attempts while the error is the restart code. On success the
// snapshot gets the new user id and state 1. On failure it keeps its old user id, which the second
// chance needs for its logout.
bool loginWithRetries(USBDeviceSnapshot& d, bool secondChance)
{
    int64_t uid = loginAttempt(d);
    qInfo().noquote() << QStringLiteral("login Device Info--   deviceID: %1 VID: %2PID: %3  serialNum: %4")
                             .arg(d.id)
                             .arg(d.descriptor.vid)
                             .arg(d.descriptor.pid)
                             .arg(QString::fromStdString(d.descriptor.serialNumber));
    // The count excludes the first attempt: with 3 there are up to 4 logins. With 0 the loop is
    // skipped and the first answer stands.
    const int retries = BaseRecord().retryCount();
    for (int retry = 0; uid == -1 && retry < retries; ++retry) {
        const Quillon::ErrorCode e = Quillon::lastErrorCode();
        // Only the restart code justifies tearing the SDK down. Another error leaves the loop and
        // is reported below.
        if (e.module != VexUSBSdkInterface::kModule || e.code != VexUSBSdkInterface::kRestartSdkCode)
            break;
        qDebug().noquote() << QStringLiteral("loginDevice failed:%1 old user id:%2 RetryCount %3")
                                  .arg(errorText(e))
                                  .arg(uid)
                                  .arg(retries + 1);
        // The order matters: shut down, wait, start again. The wait does not grow from round to
        // round; with 3 retries each one lasts 4 steps. If a part fails, the login is given up at
        // once.
        if (!VexUSBSdkInterface::unInitSDKLib() ||
            !VexUSBSdkInterface::retryWait((retries + 1) * VexUSBSdkInterface::kRetryStepMs) ||
            !VexUSBSdkInterface::initSDKLib())
            return false;
        // The list is thrown away. The enumeration is run for its effect on the freshly started
        // SDK, and the next attempt still uses the device number already in the snapshot.
        std::vector<USB_DEVICE_INFO> scratch;
        if (!VexUSBSdkInterface::enumerateUsbDevices(scratch))
            return false;
        uid = loginAttempt(d);
    }
    if (uid != -1) {
        qInfo().noquote() << QStringLiteral("login succeed. old user id:%1 new user id:%2").arg(d.userId).arg(uid);
        d.userId = uid;
        d.state = USBDevice::kStateLoggedIn;
        return true;
    }
    const Quillon::ErrorCode e = Quillon::lastErrorCode();
    qWarning().noquote() << QStringLiteral("loginDevice failed:%1 old user id:%2").arg(errorText(e)).arg(d.userId);
    // A second chance on {6, 63}, a code the SDK layer itself never leaves.
    if (secondChance && e.module == VexUSBSdkInterface::kModule && e.code == 63) {
        qWarning().noquote() << QStringLiteral("login failed. Relogin. old user id:%1").arg(d.userId);
        // An id of -1 means there is no earlier login to end. Passing false limits this to one
        // extra round, which again has its full set of retries.
        if (d.userId >= 0 && USBDevice::logout(d))
            return loginWithRetries(d, false);
    }
    return false;
}

// The capabilities' entries (at most the 34 that fit in the record).
struct RangeEntry
{
    uint8_t id;
    int32_t upper;
    int32_t lower;
};

std::vector<RangeEntry> rangeEntries(const uint8_t* caps)
{
    // The count is a byte from the camera and can be as high as 255, so it is capped before it is
    // used to compute offsets into the record.
    const size_t count = std::min<size_t>(caps[BasicCaps::Count], BasicCaps::MaxEntries);
    std::vector<RangeEntry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = BasicCaps::Entries + BasicCaps::EntrySize * i;
        entries.push_back({caps[at], int32_t(rd32(caps, at + BasicCaps::EntryUpper)),
                           int32_t(rd32(caps, at + BasicCaps::EntryLower))});
    }
    return entries;
}

} // namespace

USBDevice::USBDevice(int32_t id) : m_sdk(std::make_shared<VexUSBSdkInterface>())
{
    m_d.id = id;
}

// Only the descriptor's entry fields are known at this point. The user id stays -1 and the product
// code stays empty until login and readInfo have run.
USBDevice::USBDevice(int32_t id, const USB_DEVICE_INFO& entry) : USBDevice(id)
{
    fillFromEntry(m_d, entry);
}

USBDevice::USBDevice(const USBDeviceSnapshot& snapshot) : m_d(snapshot)
{
    if (!m_sdk)
        m_sdk = std::make_shared<VexUSBSdkInterface>();
}

// Does not log out; releaseDevice or logoutDevice has to be called before the object goes. A
// family object writes this line twice, once from its own destructor and once from here.
USBDevice::~USBDevice()
{
    qInfo() << "The USB device is been destroied.";
}

// Touches only the fields that come from the enumeration. User id, state and everything readInfo
// derived stay as they were.
void USBDevice::fillFromEntry(USBDeviceSnapshot& d, const USB_DEVICE_INFO& entry)
{
    d.descriptor.pid = entry.pid();
    d.descriptor.vid = entry.vid();
    d.descriptor.deviceNumber = entry.deviceNumber();
    d.descriptor.entryText = entry.text1();
    d.descriptor.entryText2 = entry.text2();
    d.descriptor.serialNumber = entry.serial();
}

bool USBDevice::login(USBDeviceSnapshot& d)
{
    return loginWithRetries(d, true);
}

bool USBDevice::logout(USBDeviceSnapshot& d)
{
    // USB_Logout answers 0 on failure, whereas USB_Login answers -1.
    if (USB_Logout(int(int32_t(d.userId))) == 0) {
        VexUSBSdkInterface::storeSdkError();
        qWarning().noquote() << QStringLiteral("logoutDevice failed:%1 user id:%2")
                                    .arg(errorText(Quillon::lastErrorCode()))
                                    .arg(d.userId);
        return false;
    }
    qInfo().noquote() << QStringLiteral("logoutDevice succeed: user id:%1").arg(d.userId);
    // The user id is kept after logout, so state, not the id, tells whether the camera is logged
    // in.
    d.state = kStateLoggedOut;
    return true;
}

// Needs a logged-in user id. The texts are written before the thermometry read, so a false from
// that second read leaves them updated while kind, group label and model text keep their old
// values.
bool USBDevice::readInfo(USBDeviceSnapshot& d)
{
    VexUSBSdkInterface sdk;
    uint8_t info[516] = {};
    if (!sdk.getDeviceInfo(d.userId, info))
        return false;
    UsbDeviceDescriptor& desc = d.descriptor;
    // Every text stays inside its field, with or without a NUL.
    desc.infoTextA = rdText(info, DevInfo::TextA, DevInfo::TextLen);
    desc.infoTextB = rdText(info, DevInfo::TextB, DevInfo::TextLen);
    desc.shortInfoText = rdText(info, DevInfo::Short, DevInfo::ShortLen);
    desc.infoTextC = rdText(info, DevInfo::TextC, DevInfo::TextLen);
    desc.deviceSerial = rdText(info, DevInfo::Serial, DevInfo::TextLen);
    const std::string product = rdText(info, DevInfo::Product, DevInfo::ProductLen);
    // The last underscore counts: AB_12_X7 gives X7. Without an underscore the previous product
    // code stays.
    const size_t underscore = product.rfind('_');
    if (underscore != std::string::npos)
        desc.productCode = product.substr(underscore + 1);
    const QString deviceSerial = QString::fromStdString(desc.deviceSerial);
    // A serial of 12 characters, such as ABC123456789, is shown as 123456789.
    d.displaySerial = deviceSerial.size() > 9 ? deviceSerial.right(9) : deviceSerial;

    if (!sdk.getThermometryBasicParam(d.userId, d.thermometryParams.data()))
        return false;
    const std::string textD = rdText(info, DevInfo::TextD, DevInfo::TextLen);
    // The product code picks the family. An FPGA camera gets a fixed rate of 25 here; the other
    // family's rate comes later from the video code.
    if (isFpgaProductCode(desc.productCode)) {
        d.kind = 0;
        d.groupLabel = QCoreApplication::translate("Tarvik::USBDevice", "ThermomicgroupName");
        desc.frameRate = 25;
        desc.modelText = cut(textD);
    } else {
        d.kind = 1;
        d.groupLabel = QCoreApplication::translate("Tarvik::USBDevice", "PassonthermometerMsg");
        desc.modelText = cut(desc.deviceSerial);
        // A device serial of 21 characters or fewer is cut to nothing, so the model text then
        // falls back to the other text.
        if (desc.modelText.empty())
            desc.modelText = cut(textD);
    }
    return true;
}

// The && chain stops at the first failure, so logout is reached only after a complete readInfo.
bool USBDevice::probe(USBDeviceSnapshot& d)
{
    return login(d) && readInfo(d) && logout(d);
}

// ---- object operations ----

bool USBDevice::releaseDevice()
{
    return false;
}

bool USBDevice::logoutDevice()
{
    if (!m_sdk)
        return false;
    return logout(m_d);
}

// Reports success without filling the list; a caller must not take true as proof that there are
// ranges. FPGAUvcDevice overrides it.
bool USBDevice::rangeList(std::vector<int32_t>&)
{
    return true;
}

bool USBDevice::readThermometryRangeIndex(int32_t&)
{
    return false;
}

// Leaves the argument as it was although it answers true, so callers should set it beforehand.
bool USBDevice::readThermometryRangeType(int32_t&)
{
    return true;
}

bool USBDevice::readResolutions()
{
    return true;
}

bool USBDevice::readTempRangeCapabilities()
{
    return true;
}

// Asks nothing of the camera. FPGA codes get types 2 and 3 (-20 to 150 and 100 to 350), others 2
// and 6 (-20 to 150 and 0 to 650).
bool USBDevice::defaultRangeList()
{
    m_d.rangeTypes.clear();
    m_d.rangeTypes.push_back(2);
    m_d.rangeTypes.push_back(isFpgaProductCode(m_d.descriptor.productCode) ? 3 : 6);
    return true;
}

// Replaces the list with one type for each capability entry, in entry order. An unknown upper
// bound adds 0 rather than being skipped. The list is cleared first, so a failed read leaves it
// empty.
bool USBDevice::rangeTypesFromCapabilities()
{
    if (!m_sdk)
        return false;
    m_d.rangeTypes.clear();
    uint8_t caps[512] = {};
    if (!m_sdk->getThermometryBasicParamCapabilities(m_d.userId, caps))
        return false;
    for (const RangeEntry& e : rangeEntries(caps))
        m_d.rangeTypes.push_back(rangeTypeForUpper(e.upper));
    return true;
}

bool USBDevice::loginDevice()
{
    if (!m_sdk)
        return false;
    return login(m_d);
}

bool USBDevice::readDeviceInfo()
{
    return readInfo(m_d);
}

bool USBDevice::probeDevice()
{
    return loginDevice() && readDeviceInfo() && logoutDevice();
}

// A failed login changes nothing, so the earlier user id and state remain.
void USBDevice::applyLogin(bool ok, int64_t userId)
{
    if (!ok)
        return;
    m_d.userId = userId;
    m_d.state = kStateLoggedIn;
}

void USBDevice::setScaledMode(int32_t mode)
{
    if (mode != m_d.scaledMode)
        m_d.scaledMode = mode;
}

std::array<std::string, 6> USBDevice::descriptorTexts() const
{
    const UsbDeviceDescriptor& d = m_d.descriptor;
    return {d.entryText, d.modelText, d.entryText2, d.serialNumber, d.deviceSerial, d.productCode};
}

// Writes to the caller's record only after the read succeeded, and leaves the object's own
// descriptor alone.
bool USBDevice::readVideoResolutions(Resolutions& out)
{
    if (!m_sdk)
        return false;
    UsbResolution first, second;
    int32_t rate = 0;
    if (!m_sdk->readVideoCodeSettings(rate, first.width, first.height, second.width, second.height, m_d.userId))
        return false;
    out.frameRate = rate;
    out.resolutions = {first, second, first, first};
    return true;
}

// Sets the sizes only; the caller's frame rate stays as it was.
bool USBDevice::fixedResolutions(Resolutions& out)
{
    if (!m_sdk)
        return false;
    out.resolutions.fill(UsbResolution{256, 192});
    return true;
}

// Matches on both bounds: type 2 looks for -20 and 150, and an entry with id 3 and those bounds
// gives 4.
uint8_t USBDevice::rangeIndexForType(int32_t type)
{
    if (type == 0 || !m_sdk)
        return 0;
    uint8_t caps[512] = {};
    if (!m_sdk->getThermometryBasicParamCapabilities(m_d.userId, caps))
        return 0;
    const auto bounds = rangeBounds(type);
    for (const RangeEntry& e : rangeEntries(caps))
        if (e.upper == bounds.second && e.lower == bounds.first)
            return uint8_t(e.id + 1);
    return 1;
}

bool USBDevice::thermometryCapabilityFlag()
{
    if (!m_sdk)
        return false;
    uint8_t caps[512] = {};
    if (!m_sdk->getThermometryBasicParamCapabilities(m_d.userId, caps))
        return false;
    return caps[BasicCaps::Flag] == 2;
}

std::pair<int32_t, int32_t> USBDevice::rangeBounds(int32_t type)
{
    switch (type) {
    case 1: return {30, 45};
    case 2: return {-20, 150};
    case 3: return {100, 350};
    case 4: return {0, 400};
    case 5: return {0, 550};
    case 6: return {0, 650};
    default: return {0, 0};
    }
}

// The upper bound alone is enough because the six types have different ones, while types 4, 5 and
// 6 share the lower bound 0.
int32_t USBDevice::rangeTypeForUpper(int32_t upper)
{
    switch (upper) {
    case 45: return 1;
    case 150: return 2;
    case 350: return 3;
    case 400: return 4;
    case 550: return 5;
    case 650: return 6;
    default: return 0;
    }
}

bool USBDevice::isFpgaProductCode(const std::string& code)
{
    return std::find(kFpgaProductCodes.begin(), kFpgaProductCodes.end(), code) != kFpgaProductCodes.end();
}

// The 14 known codes map to 14 different results, 1 to 14, so 0 is free to mean an unknown code.
int32_t USBDevice::convertCode(int32_t code)
{
    switch (code) {
    case 2: return 3;
    case 10: return 6;
    case 11: return 2;
    case 12: return 7;
    case 13: return 12;
    case 14: return 13;
    case 15: return 10;
    case 16: return 8;
    case 17: return 9;
    case 18: return 1;
    case 19: return 14;
    case 20: return 4;
    case 21: return 5;
    case 22: return 11;
    default: return 0;
    }
}

// Unit 2 turns 250 into 2.5, and unit 3 turns 10 into 3.048, the factor from feet to metres. Other
// units pass through unchanged.
double USBDevice::convertDistance(double value, int32_t unit)
{
    if (unit == 2)
        return value / 100.0;
    if (unit == 3)
        return value * 0.3048;
    return value;
}

int32_t USBDevice::oneToTwo(int32_t value)
{
    return value == 1 ? 2 : 1;
}

// Undoes oneToTwo for 0 and 1: 1 becomes 2 and then 1 again, 0 becomes 1 and then 0.
int32_t USBDevice::twoToOne(int32_t value)
{
    return value == 2 ? 1 : 0;
}

} // namespace Tarvik
