/*
 * Turns each camera operation into a VexUsbSDK call, and the call's zero-or-nonzero answer into a
 * bool plus a per-thread last error. The operations generated from command codes all run through
 * runCommand, which takes buffer size, condition record, polling and log style from the command's
 * row in kCommands. A set marked as polled then waits in getDeviceCommandState until the camera
 * has finished. Enumeration has its own path: configure, count, list, and restart the SDK on one
 * particular error. The waits before such restarts share process-wide state, so stopWaits can end
 * them from another thread.
 */
#include "app/control/usb/vexusbsdkinterface.h"

#include "core/paths/locationssetting.h"
#include "core/settings/userrecord.h"
#include "platform/vexusbsdk/VexUsbSDK/VexUsbSDK.h"
#include "tasks/lasterror.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

#include <chrono>
#include <cstring>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Qt needs these types registered by name before they can travel in queued signals or be stored in
// a QVariant.
void Tarvik::registerUsbDeviceInfoTypes()
{
    // The initialiser of a function-local static runs once, even when several threads arrive
    // together, so this function may be called repeatedly; the manager does so in its constructor
    // and again in init.
    static const bool registered = [] {
        qRegisterMetaType<USB_DEVICE_INFO>("USB_DEVICE_INFO");
        qRegisterMetaType<std::vector<USB_DEVICE_INFO>>();
        return true;
    }();
    (void)registered;
}

namespace Tarvik {

namespace {

using namespace VexRec;

// The maker's cameras as the SDK-local configuration names them.
constexpr uint32_t kVendorNumber = 0x2BDF;
constexpr uint32_t kProductNumber = 0x0102;
// The cameras' interface GUID {6A3C5F21-0B7E-4D92-A8C1-3F5E9D7B2C40} in the Windows layout.
constexpr uint32_t kGuidData1 = 0x6A3C5F21;
constexpr uint16_t kGuidData2 = 0x0B7E;
constexpr uint16_t kGuidData3 = 0x4D92;
constexpr uint8_t kGuidData4[8] = {0xA8, 0xC1, 0x3F, 0x5E, 0x9D, 0x7B, 0x2C, 0x40};

// Selects the condition record runCommand attaches. None leaves the descriptor's pointer and
// length at zero, Zero attaches a record of zero bytes, Channel sets the channel byte to 1, and
// Channels sets both the channel byte and the second byte to 1.
enum class Condition { None, Zero, Channel, Channels };
// Only the get path knows the begin and end lines. The set path tests for Named alone, so a set
// row with any other value logs nothing of its own.
enum class Lines {
    Named,        // success and failure lines with the log name
    Silent,       // nothing
    BeginEnd,     // "begin" before the call, "end" after a success
    BeginEndFail  // "begin", then "end" or the failure line
};

// One row holds everything runCommand needs to know about a command, so a new command of the usual
// shape takes a row here, a declaration and a CALIDREX_USB_COMMAND line.
struct Command
{
    unsigned code;
    bool set;
    Condition condition;
    // Passed to the SDK as the input length of a set or the output length of a get. The caller's
    // buffer must have at least this many bytes, since runCommand receives only a pointer and
    // cannot check it.
    uint32_t size;
    // Read on the set path only. Of the set commands, 2031 alone is not polled, so its success
    // means just that the SDK accepted the call.
    bool polled;
    Lines lines;
    const char* name;       // the log name
    bool trailingSpace;     // the success line ends in a space
};

// The configuration commands (direction, condition record, buffer bytes, state polled).
const Command kCommands[] = {
    {2011, false, Condition::None, 516, false, Lines::BeginEnd, "", true},
    {2018, false, Condition::Channel, 36, false, Lines::Named, "USB_GET_IMAGE_BRIGHTNESS", true},
    {2020, false, Condition::Channel, 36, false, Lines::Named, "USB_GET_IMAGE_CONTRAST", true},
    {2026, false, Condition::Channel, 68, false, Lines::Named, "USB_GET_IMAGE_ENHANCEMENT", false},
    {2030, false, Condition::Zero, 260, false, Lines::BeginEndFail, "USB_GET_THERMOMETRY_BASIC_PARAM ", true},
    {2031, true, Condition::Channel, 260, false, Lines::Named, "USB_SET_THERMOMETRY_BASIC_PARAM", false},
    {2034, false, Condition::Channels, 556, false, Lines::Named, "USB_GET_THERMOMETRY_REGIONS", true},
    {2036, false, Condition::Channel, 132, false, Lines::Named, "USB_GET_THERMAL_ALG_VERSION", true},
    {2038, false, Condition::Channel, 20, false, Lines::Silent, "", true},
    {2039, true, Condition::Channel, 20, true, Lines::Silent, "", true},
    {2056, false, Condition::Channels, 12576, false, Lines::Named, "USB_GET_THERMOMETRY_EXPERT_REGIONS", true},
    {2061, false, Condition::Channel, 156, false, Lines::Named, "USB_GET_THERMOMETRY_RISE_SETTINGS", true},
    {2065, false, Condition::Zero, 512, false, Lines::Named, "USB_GET_SYSTEM_CAPABILITIES", true},
    {2066, false, Condition::None, 72, false, Lines::Named, "USB_GET_SYSTEM_ISP_BIN_FILE", true},
    {2067, false, Condition::Zero, 72, false, Lines::Named, "USB_GET_SYSTEM_FUSION_BIN_FILE", true},
    {2068, false, Condition::Zero, 256, false, Lines::Named, "USB_GET_VIDEO_CODE", false},
    {2069, true, Condition::Channel, 256, true, Lines::Named, "USB_SET_VIDEO_CODE", true},
    {2070, false, Condition::Zero, 512, false, Lines::Named, "USB_GET_VIDEO_FUSION", true},
    {2071, true, Condition::Channel, 512, true, Lines::Named, "USB_SET_VIDEO_FUSION", true},
    {2072, false, Condition::Zero, 256, false, Lines::Named, "USB_GET_VIDEO_LEN_CALIBRATION", true},
    {2073, true, Condition::Channel, 256, true, Lines::Named, "USB_SET_VIDEO_LEN_CALIBRATION", true},
    {2074, false, Condition::Zero, 512, false, Lines::Named, "USB_GET_IMAGE_CAPABILITIES", true},
    {2075, false, Condition::Zero, 512, false, Lines::Named, "USB_GET_IMAGE_ENHANCEMENT_CAPABILITIES", true},
    {2076, false, Condition::Zero, 512, false, Lines::Named, "USB_GET_THERMAL_CAPABILITIES", true},
    {2077, false, Condition::Zero, 512, false, Lines::Named, "USB_GET_THERMOMETRY_BASIC_PARAM_CAPABILITIES", true},
    {2078, false, Condition::Zero, 512, false, Lines::Named, "USB_GET_VIDEO_COMMON_CAPABILITIES", true},
    {2079, false, Condition::Zero, 512, false, Lines::Named, "USB_GET_VIDEO_LEN_CALIBRATION_CAPABILITIES", true},
    {2080, false, Condition::Channel, 516, false, Lines::Named, "USB_GET_IMAGE_ENHANCEMENT_V20", false},
    {2082, false, Condition::None, 512, false, Lines::Named, "USB_GET_THERMAL_STREAM_PARAM_CAPABILITIES", true},
    {2083, false, Condition::None, 512, false, Lines::Named, "USB_GET_VIDEO_CODE_CAPABILITIES", true},
    {2087, false, Condition::Zero, 512, false, Lines::Named, "USB_GET_CONFIG_2087", true},
    {3001, false, Condition::None, 4, false, Lines::Named, "USB_GET_VIDEO_CAP", true},
    {3003, false, Condition::None, 156, false, Lines::BeginEnd, "", true},
    {3004, true, Condition::None, 156, true, Lines::Silent, "", true},
    {3007, true, Condition::None, 12, true, Lines::Silent, "", true},
};

// An unknown code is a programming error, not a runtime condition: qFatal ends the process, and
// the return after it merely completes the function.
const Command& command(unsigned code)
{
    for (const Command& c : kCommands)
        if (c.code == code)
            return c;
    qFatal("unknown USB camera command %u", code);
    return kCommands[0];
}

// noquote keeps qDebug from putting quotation marks around the QString and escaping its
// characters.
void logDebug(const QString& line)
{
    qDebug().noquote() << line;
}

void logInfo(const QString& line)
{
    qInfo().noquote() << line;
}

// ---- the waits ----
struct Waits
{
    // Guards stopped and sleep. The running counter is atomic and is read without it.
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
    // Shared ownership lets a thread go on executing the replacement sleep while setSleepForTests
    // installs another one; the old function is freed when its last user lets go.
    std::shared_ptr<const std::function<void(int)>> sleep;
    std::atomic<int> running{0};
};

Waits& waits()
{
    static Waits* w = new Waits;   // lives for the process: a worker may wait at exit
    return *w;
}

// Hands out a reference-counted copy, so the caller can run the function without holding the
// mutex.
std::shared_ptr<const std::function<void(int)>> testSleep()
{
    Waits& w = waits();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.sleep;
}

// Used between command polls only. It does not look at the stopped flag, so stopWaits does not
// shorten a poll sequence.
void pollSleep()
{
    if (const auto sleep = testSleep())
        (*sleep)(VexUSBSdkInterface::kPollSleepMs);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(VexUSBSdkInterface::kPollSleepMs));
}

// Read from the user record at every enumeration, so a changed setting takes effect at the next
// one.
int retryCount()
{
    BaseRecord record;
    return record.retryCount();
}

// Runs one configuration command on `buffer` (the command's size).
bool runCommand(int64_t userId, unsigned code, uint8_t* buffer)
{
    // The row decides everything below; the direction flag picks one of two paths that share the
    // condition and input descriptor.
    const Command& c = command(code);
    // The descriptors hold raw pointers to this array and to the caller's buffer, so it must stay
    // in this scope until the SDK call has returned.
    uint8_t condition[kConditionSize] = {};
    if (c.condition == Condition::Channel || c.condition == Condition::Channels)
        condition[kConditionChannel] = 1;
    if (c.condition == Condition::Channels)
        condition[kConditionSecond] = 1;
    uint8_t in[InDesc::Size] = {};
    if (c.condition != Condition::None) {
        wrPtr(in, InDesc::Cond, condition);
        wr32(in, InDesc::CondLen, kConditionSize);
    }
    // The SDK takes a 32-bit user number. Going through int32_t keeps the sign, so a 64-bit -1
    // arrives as -1.
    const int user = int(int32_t(userId));
    // For a set the caller's buffer is the input and the output descriptor stays zeroed; for a get
    // the buffer becomes the output and the input descriptor carries at most the condition.
    if (c.set) {
        uint8_t out[OutDesc::SetSize] = {};
        wrPtr(in, InDesc::Input, buffer);
        wr32(in, InDesc::InputLen, c.size);
        const QString name = QString::fromLatin1(c.name);
        if (USB_SetDeviceConfig(user, c.code, in, out) == 0) {
            // The SDK error is fetched at once, before another SDK call can replace it.
            const unsigned error = VexUSBSdkInterface::storeSdkError();
            if (c.lines == Lines::Named)
                logDebug(QStringLiteral("USB_SetDeviceConfig %1 failed !!! --- ErrorCode: %2").arg(name).arg(error));
            return false;
        }
        // An accepted set may still be in progress on the camera, so the success line and the true
        // answer wait for the poll. For rows without polling the first operand is false and the
        // camera is not asked.
        if (c.polled && !VexUSBSdkInterface::getDeviceCommandState(userId)) {
            // The poll's own code stays when the SDK has no error to report (a camera that
            // stayed busy); otherwise the SDK's error replaces it.
            const unsigned error = USB_GetLastError();
            if (error != 0)
                VexUSBSdkInterface::storeError(error);
            // For these two commands an extra line names the command. Other polled sets leave only
            // the general line that getDeviceCommandState logs. After a camera that stayed busy,
            // the code printed here can be 0, while the stored error is kCommandBusyCode.
            if (c.code == 2071 || c.code == 2073)
                logDebug(QStringLiteral("USB_SetDeviceConfig %1  getDeviceCommandState failed !!! --- ErrorCode: %2")
                             .arg(name)
                             .arg(error));
            return false;
        }
        if (c.lines == Lines::Named)
            logDebug(QStringLiteral("USB_SetDeviceConfig %1 success !!!%2").arg(name, c.trailingSpace ? " " : ""));
        return true;
    }

    // The SDK writes straight into the caller's buffer, so after a failed get its content should
    // not be relied on.
    uint8_t out[OutDesc::Size] = {};
    wrPtr(out, OutDesc::Output, buffer);
    wr32(out, OutDesc::OutputLen, c.size);
    if (c.lines == Lines::BeginEnd || c.lines == Lines::BeginEndFail)
        logDebug(QStringLiteral("USB get device config begin"));
    if (USB_GetDeviceConfig(user, c.code, in, out) == 0) {
        const unsigned error = VexUSBSdkInterface::storeSdkError();
        // BeginEnd is absent from this test: after a failure of such a command the log shows a
        // begin line with no end line, and the error is found only in the last error.
        if (c.lines == Lines::Named || c.lines == Lines::BeginEndFail)
            logDebug(QStringLiteral("USB_GetDeviceConfig %1 failed !!! --- ErrorCode: %2")
                         .arg(QString::fromLatin1(c.name))
                         .arg(error));
        return false;
    }
    if (c.lines == Lines::BeginEnd || c.lines == Lines::BeginEndFail)
        logDebug(QStringLiteral("USB get device config end"));
    else if (c.lines == Lines::Named)
        logDebug(QStringLiteral("USB_GetDeviceConfig %1 success !!!%2")
                     .arg(QString::fromLatin1(c.name), c.trailingSpace ? " " : ""));
    return true;
}

} // namespace

// ---- errors and waits ----

unsigned VexUSBSdkInterface::storeSdkError()
{
    // Must run on the thread that made the failing call and before any further SDK call, because
    // the value returned and stored is whatever the SDK reports at this moment.
    const unsigned error = USB_GetLastError();
    storeError(error);
    return error;
}

void VexUSBSdkInterface::storeError(unsigned sdkError)
{
    // The base is added even to 0, so an SDK that reports no error yields 0x6000. An SDK error 5
    // becomes 0x6005.
    Quillon::setLastError(kModule, int32_t(kSdkErrorBase + sdkError));
}

void VexUSBSdkInterface::setSleepForTests(std::function<void(int)> sleep)
{
    Waits& w = waits();
    std::lock_guard<std::mutex> lock(w.mutex);
    // An empty function is stored as a null pointer, because the waits test the pointer and not
    // the function inside it.
    w.sleep = sleep ? std::make_shared<const std::function<void(int)>>(std::move(sleep)) : nullptr;
}

// Setting the flag under the mutex prevents a lost wake-up: a waiter has either not yet tested the
// flag and will see it, or is already waiting and receives the notification.
void VexUSBSdkInterface::stopWaits()
{
    Waits& w = waits();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        w.stopped = true;
    }
    w.wake.notify_all();
}

// Call this only when the stopped waits have returned. A waiter that was notified but has not yet
// regained the mutex would find the flag cleared again and sleep on to its timeout. The manager's
// destructor joins the lane first for this reason.
void VexUSBSdkInterface::allowWaits()
{
    Waits& w = waits();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.stopped = false;
}

int VexUSBSdkInterface::retryWaitsRunning()
{
    return waits().running.load();
}

bool VexUSBSdkInterface::retryWait(int ms)
{
    Waits& w = waits();
    // Counted before the mutex is taken, so a thread that is just about to wait already shows in
    // retryWaitsRunning.
    ++w.running;
    std::unique_lock<std::mutex> lock(w.mutex);
    if (!w.stopped) {
        if (const auto sleep = w.sleep) {
            // The replacement runs unlocked, so it may itself call stopWaits or block while
            // another thread does; holding the mutex here would deadlock. The lock is taken again
            // to read the flag.
            lock.unlock();
            (*sleep)(ms);
            lock.lock();
        } else {
            // The predicate makes spurious wake-ups harmless: the wait ends on the flag or after
            // ms milliseconds, not before.
            w.wake.wait_for(lock, std::chrono::milliseconds(ms), [&w] { return w.stopped; });
        }
    }
    // The flag decides, not the elapsed time. A stop that comes during the sleep, or just as it
    // runs out, still answers false.
    const bool completed = !w.stopped;
    --w.running;
    return completed;
}

// ---- library operations ----

bool VexUSBSdkInterface::initSDKLib()
{
    if (USB_Init() == 0) {
        const unsigned error = storeSdkError();
        logInfo(QStringLiteral("initSDKLib failed, errcode: %1").arg(error));
        return false;
    }
    // The folder depends on the application name, so QCoreApplication must have its name before
    // this runs.
    const QString folder =
        LocationsSetting::publicDataDir(QCoreApplication::applicationName()) + QStringLiteral("log/AppUsbSdk/");
    // Logging is optional: a missing folder gives a warning, and the SDK still counts as
    // initialised.
    if (!QDir().mkpath(folder))
        qWarning().noquote() << "The USB camera SDK's log folder cannot be created:" << folder;
    USB_SetLogToFile(3, folder.toLocal8Bit().constData(), 0);
    logInfo(QStringLiteral("initSDKLib success."));
    return true;
}

bool VexUSBSdkInterface::unInitSDKLib()
{
    if (USB_Cleanup() == 0) {
        const unsigned error = storeSdkError();
        logInfo(QStringLiteral("unInitSDKLib failed, errCode: %1").arg(error));
        return false;
    }
    logInfo(QStringLiteral("unInitSDKLib success"));
    return true;
}

bool VexUSBSdkInterface::wakeVideoCaptureSources()
{
    logDebug(QStringLiteral("No video-capture sources to wake before the camera enumeration."));
    return true;
}

bool VexUSBSdkInterface::getDeviceCommandState(int64_t userId)
{
    uint8_t state[CommandState::Size] = {};
    for (int poll = 1; poll <= kStatePolls; ++poll) {
        // The same buffer receives the reply, so the size word is written afresh before each poll.
        wr32(state, CommandState::SizeField, CommandState::Size);
        if (USB_GetCommandState(int(int32_t(userId)), state) == 0) {
            const unsigned error = storeSdkError();
            logDebug(QStringLiteral("USB_GetCommandState failed !!! --- ErrorCode: %1").arg(error));
            return false;
        }
        // State 0 means finished and 1 still busy. Any other value is itself treated as an SDK
        // error code: a state of 8 is stored as 0x6008 and ends the polling.
        const uint8_t s = state[CommandState::State];
        if (s == 0) {
            // One more pause follows completion, so even a command that is finished at the first
            // poll costs 50 ms.
            pollSleep();
            logDebug(QStringLiteral("USB_GetCommandState success !!! "));
            return true;
        }
        if (s != 1) {
            storeError(s);
            logDebug(QStringLiteral("USB_GetCommandState failed !!! --- ErrorCode: %1").arg(s));
            return false;
        }
        // The pause also follows the last busy poll, so a camera that stays busy holds the calling
        // thread for at least 61 x 50 = 3050 ms.
        pollSleep();
    }
    // Still busy after the last poll: a failure of its own, so callers never show an older
    // error.
    Quillon::setLastError(kModule, kCommandBusyCode);
    logDebug(QStringLiteral("USB_GetCommandState failed !!! --- the camera is still busy"));
    return false;
}

// Blocks through SDK calls and possibly several restarts, so the manager runs it on the camera
// lane. The found entries go into a local vector first; on failure the caller's vector is
// unchanged.
bool VexUSBSdkInterface::enumerateUsbDevices(std::vector<USB_DEVICE_INFO>& entries)
{
    wakeVideoCaptureSources();
    const int retries = retryCount();
    // With a retry count of 3 each wait lasts (3 + 1) x 500 = 2000 ms, and one retry loop waits up
    // to 3 x 2000 = 6000 ms. The wait is the same length in every round.
    const int waitMs = (retries + 1) * kRetryStepMs;

    uint8_t local[LocalCfg::Size] = {};
    wr32(local, LocalCfg::Vendor, kVendorNumber);
    wr32(local, LocalCfg::Product, kProductNumber);
    // The GUID is laid out as a 4-byte, two 2-byte and an 8-byte part at offsets 0, 4, 6 and 8,
    // which makes 16 bytes.
    wr32(local, LocalCfg::Guid, kGuidData1);
    wr16(local, LocalCfg::Guid + 4, kGuidData2);
    wr16(local, LocalCfg::Guid + 6, kGuidData3);
    std::memcpy(local + LocalCfg::Guid + 8, kGuidData4, sizeof(kGuidData4));
    if (USB_SetSDKLocalCfg(1, local) == 0) {
        const unsigned error = storeSdkError();
        logDebug(QStringLiteral("USB_SetSDKLocalCfg failed !!! --- ErrorCode: %1").arg(error));
        return false;
    }

    uint8_t zero[2] = {};
    int count = USB_GetDeviceCountEx(zero);
    // Read directly after the count, since a failure can show in the error, in a negative count or
    // in both.
    unsigned error = USB_GetLastError();
    if (error != 0 || count < 0) {
        if (error != 0)
            logInfo(QStringLiteral("0 != iErrorCode, iErrorCode: %1").arg(error));
        else
            logInfo(QStringLiteral("iDevCount < 0"));
        storeError(error);
        if (error == Err::RestartSdk) {
            // With a retry count of 0 the loop does not run, the restart error stays in place, and
            // the check below returns false.
            for (int retry = 0; retry < retries; ++retry) {
                // The order matters: release, pause, initialise. The first step that fails or is
                // stopped skips the rest and ends the enumeration.
                if (!unInitSDKLib() || !retryWait(waitMs) || !initSDKLib())
                    return false;
                count = USB_GetDeviceCountEx(zero);
                error = USB_GetLastError();
                storeError(error);
                logInfo(QStringLiteral("DeviceCount %1 ErrorConde %2 RetryCount %3").arg(count).arg(error).arg(retries + 1));
                // A clean answer of 0 cameras also goes into the next round. If it is still 0
                // without an error after the last one, the call ends as a success with no entries.
                if (error == 0 && count > 0)
                    break;
            }
            if (error != 0) {
                storeError(error);
                logInfo(QStringLiteral("USB_SetSDKLocalCfg failed !!! --- ErrorCode: %1").arg(error));
                return false;
            }
        }
    }
    if (count < 0)
        return false;
    if (count == 0)
        return true;

    // Sized from the count, because USB_EnumDevices is given that number and fills that many
    // records.
    std::vector<USB_DEVICE_INFO> found(static_cast<size_t>(count));
    if (USB_EnumDevices(count, found.data()) != 0) {
        entries = std::move(found);
        return true;
    }
    unsigned failure = USB_GetLastError();
    storeError(failure);
    logInfo(QStringLiteral("USB_EnumDevices failed, iErrorCode: %1").arg(USB_GetLastError()));
    // Only "restart the SDK" is worth a retry; any other failure reports failure (zero-filled
    // entries would make the manager drop every known camera).
    if (failure != Err::RestartSdk)
        return false;
    // The count from before the restart is reused. This loop has its own full set of retries,
    // independent of those spent on counting.
    for (int retry = 0; retry < retries; ++retry) {
        if (!unInitSDKLib() || !retryWait(waitMs) || !initSDKLib())
            return false;
        // Zeroes the records again, so nothing a failed attempt may have written remains in the
        // result.
        found.assign(size_t(count), USB_DEVICE_INFO{});
        if (USB_EnumDevices(count, found.data()) != 0) {
            logDebug(QStringLiteral("USB_EnumDevices success !!!"));
            for (size_t j = 0; j < found.size(); ++j)
                logDebug(QStringLiteral("Device %1 szSerialNumber = %2").arg(j).arg(QString::fromStdString(found[j].serial())));
            entries = std::move(found);
            return true;
        }
        failure = storeSdkError();
        if (failure != Err::RestartSdk) {
            logDebug(QStringLiteral("USB_EnumDevices failed !!! --- ErrorCode: %1 RetryCount %2").arg(failure).arg(retries + 1));
            return false;
        }
    }
    // Reached when every retry ended in the restart error, or when there were no retries; the
    // error is already stored in both cases.
    return false;
}

// ---- per-command operations ----

#define CALIDREX_USB_COMMAND(function, code)                                                                           \
    bool VexUSBSdkInterface::function(int64_t userId, uint8_t* buffer) { return runCommand(userId, code, buffer); }

// Each line defines one member function that forwards to runCommand. Its code must have a row in
// kCommands, otherwise the first call ends the process, and the direction is taken from that row,
// not from the get or set in the name.
CALIDREX_USB_COMMAND(getDeviceInfo, 2011)
CALIDREX_USB_COMMAND(getImageBrightness, 2018)
CALIDREX_USB_COMMAND(getImageContrast, 2020)
CALIDREX_USB_COMMAND(getImageEnhancement, 2026)
CALIDREX_USB_COMMAND(getThermometryBasicParam, 2030)
CALIDREX_USB_COMMAND(setThermometryBasicParam, 2031)
CALIDREX_USB_COMMAND(getThermometryRegions, 2034)
CALIDREX_USB_COMMAND(getThermalAlgVersion, 2036)
CALIDREX_USB_COMMAND(getConfig2038, 2038)
CALIDREX_USB_COMMAND(setConfig2039, 2039)
CALIDREX_USB_COMMAND(getThermometryExpertRegions, 2056)
CALIDREX_USB_COMMAND(getThermometryRiseSettings, 2061)
CALIDREX_USB_COMMAND(getSystemCapabilities, 2065)
CALIDREX_USB_COMMAND(getSystemIspBinFile, 2066)
CALIDREX_USB_COMMAND(getSystemFusionBinFile, 2067)
CALIDREX_USB_COMMAND(getVideoCode, 2068)
CALIDREX_USB_COMMAND(setVideoCode, 2069)
CALIDREX_USB_COMMAND(getVideoFusion, 2070)
CALIDREX_USB_COMMAND(setVideoFusion, 2071)
CALIDREX_USB_COMMAND(getVideoLenCalibration, 2072)
CALIDREX_USB_COMMAND(setVideoLenCalibration, 2073)
CALIDREX_USB_COMMAND(getImageCapabilities, 2074)
CALIDREX_USB_COMMAND(getImageEnhancementCapabilities, 2075)
CALIDREX_USB_COMMAND(getThermalCapabilities, 2076)
CALIDREX_USB_COMMAND(getThermometryBasicParamCapabilities, 2077)
CALIDREX_USB_COMMAND(getVideoCommonCapabilities, 2078)
CALIDREX_USB_COMMAND(getVideoLenCalibrationCapabilities, 2079)
CALIDREX_USB_COMMAND(getImageEnhancementV20, 2080)
CALIDREX_USB_COMMAND(getThermalStreamParamCapabilities, 2082)
CALIDREX_USB_COMMAND(getVideoCodeCapabilities, 2083)
CALIDREX_USB_COMMAND(getConfig2087, 2087)
CALIDREX_USB_COMMAND(getVideoCap, 3001)
CALIDREX_USB_COMMAND(getConfig3003, 3003)
CALIDREX_USB_COMMAND(setConfig3004, 3004)
CALIDREX_USB_COMMAND(setConfig3007, 3007)

#undef CALIDREX_USB_COMMAND

bool VexUSBSdkInterface::getConfigBlock2054(int64_t userId, std::vector<uint8_t>& block)
{
    // This command does not fit the table because its output is indirect: the SDK receives a small
    // record that holds the capacity and address of this larger buffer. The buffer must therefore
    // not be resized or moved before the call returns.
    std::vector<uint8_t> buffer(CalFile::kCapacity, 0);
    uint8_t record[136] = {};
    wr32(record, CalFile::Length, CalFile::kCapacity);
    wrPtr(record, CalFile::Buffer, buffer.data());
    uint8_t condition[kConditionSize] = {};
    condition[kConditionChannel] = 1;
    uint8_t in[InDesc::Size] = {};
    wrPtr(in, InDesc::Cond, condition);
    wr32(in, InDesc::CondLen, kConditionSize);
    uint8_t out[OutDesc::Size] = {};
    wrPtr(out, OutDesc::Output, record);
    wr32(out, OutDesc::OutputLen, sizeof(record));
    logDebug(QStringLiteral("USB get device config begin"));
    if (USB_GetDeviceConfig(int(int32_t(userId)), Cmd::CalibrationFile, in, out) == 0) {
        const unsigned error = storeSdkError();
        logDebug(QStringLiteral("Error Code: %1").arg(error));
        return false;
    }
    // Moved out only after success, so a failure leaves the caller's block as it was. The size is
    // the full capacity, whatever amount the camera filled.
    block = std::move(buffer);
    logDebug(QStringLiteral("USB get device config end"));
    return true;
}

// ---- composite reads ----

bool VexUSBSdkInterface::readVideoCodeSettings(int32_t& frameRate, int32_t& width1, int32_t& height1, int32_t& width2,
                                               int32_t& height2, int64_t userId)
{
    uint8_t caps[512] = {};
    wr32(caps, CodeCaps::SizeField, 512);
    if (!getVideoCodeCapabilities(userId, caps))
        return false;
    uint8_t code[256] = {};
    if (!getVideoCode(userId, code)) {
        storeSdkError();
        return false;
    }
    // The (width, height) of the entry of `table` whose index is `index`.
    const auto find = [&caps](size_t table, uint8_t index, int32_t& width, int32_t& height) {
        // The first entry with the wanted index wins. For an index of 3, the scan stops at the
        // first entry whose type byte is 3 and reads width and height relative to that entry's
        // start.
        for (size_t i = 0; i < CodeCaps::Entries; ++i) {
            const size_t at = table + CodeCaps::EntrySize * i;
            if (caps[at + CodeCaps::EntryType] == index) {
                width = int32_t(rd32(caps, at + CodeCaps::EntryWidth));
                height = int32_t(rd32(caps, at + CodeCaps::EntryHeight));
                return true;
            }
        }
        return false;
    };
    // Both lookups must succeed before any output is assigned, so the caller never receives one
    // stream's size without the other's.
    int32_t w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    if (!find(CodeCaps::Table1, code[VideoCode::RawType], w1, h1) ||
        !find(CodeCaps::Table2, code[VideoCode::ChannelType], w2, h2))
        return false;
    frameRate = int32_t(rd32(code, VideoCode::FrameRate));
    width1 = w1;
    height1 = h1;
    width2 = w2;
    height2 = h2;
    return true;
}

// Returns the raw selection without fetching the capabilities, so it needs one camera command
// where readVideoCodeSettings needs two.
bool VexUSBSdkInterface::readVideoCodeIndices(int64_t userId, uint8_t& index1, uint8_t& index2, int32_t& frameRate)
{
    uint8_t code[256] = {};
    if (!getVideoCode(userId, code))
        return false;
    index1 = code[VideoCode::RawType];
    index2 = code[VideoCode::ChannelType];
    frameRate = int32_t(rd32(code, VideoCode::FrameRate));
    return true;
}

bool VexUSBSdkInterface::readVideoFrameRate(int64_t userId, int32_t& frameRate)
{
    uint8_t index1 = 0, index2 = 0;
    return readVideoCodeIndices(userId, index1, index2, frameRate);
}

bool VexUSBSdkInterface::thermalResolution(int32_t& width, int32_t& height)
{
    width = 256;
    height = 192;
    return true;
}

bool VexUSBSdkInterface::startStream(int64_t userId, uint8_t* streamParams152)
{
    const int handle = USB_StartStreamCallback(int(int32_t(userId)), streamParams152);
    // Stored before the check, so a failed start leaves -1 as the handle.
    m_streamHandle = handle;
    if (handle == -1) {
        const unsigned error = storeSdkError();
        logDebug(QStringLiteral("USB_StartStreamCallback  failed !!! --- ErrorCode: %1").arg(error));
        return false;
    }
    logDebug(QStringLiteral("USB_StartStreamCallback seccess !!!"));
    return true;
}

// Uses the handle kept by startStream, so both calls have to be made on the same object; without a
// start the SDK is given -1.
bool VexUSBSdkInterface::stopChannel(int64_t userId)
{
    if (USB_StopChannel(int(int32_t(userId)), int(int32_t(m_streamHandle))) == 0) {
        const unsigned error = storeSdkError();
        logDebug(QStringLiteral("USB_StopChannel  failed !!! --- ErrorCode: %1").arg(error));
        return false;
    }
    logDebug(QStringLiteral("USB_StopChannel seccess !!!"));
    return true;
}

} // namespace Tarvik
