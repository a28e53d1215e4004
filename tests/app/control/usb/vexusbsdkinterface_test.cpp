// The SDK wrapper against the simulated cameras: the records it passes (read back from the
// simulator's call log and compared with records built here from the layout), its log lines,
// the command-state polling and the enumeration with its restarts.
#include "app/control/usb/usbdevice.h"
#include "app/control/usb/vexusbsdkinterface.h"
#include "core/paths/locationssetting.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "tasks/lasterror.h"
#include "tests/app/control/usb/usb_test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <functional>
#include <string>

namespace {

using Tarvik::USBDevice;
using Tarvik::USBDeviceSnapshot;
using Tarvik::VexUSBSdkInterface;

// Puts the value together byte by byte, so the result doesn't depend on the host's byte order: 00
// 02 00 00 gives 512. There is no bounds check, so the caller must make sure that off + 4 bytes
// exist.
uint32_t le32(const std::vector<uint8_t>& b, size_t off)
{
    return uint32_t(b[off]) | uint32_t(b[off + 1]) << 8 | uint32_t(b[off + 2]) << 16 | uint32_t(b[off + 3]) << 24;
}

// Searches the log from the newest call backwards; command 0 matches any command. When nothing
// matches, the test is marked as failed but goes on with an empty record, so a caller that indexes
// into the bytes has to assert their size first.
VexSim::CallRecord lastCall(const std::string& function, unsigned command = 0)
{
    const auto log = VexSim::callLog();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->function == function && (command == 0 || it->command == command))
            return *it;
    ADD_FAILURE() << "no call of " << function << " " << command;
    return {};
}

class SdkWrapper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset must come before the initialisation, because the calls made while initialising
        // are themselves read from the log by the first test below.
        UsbTests::resetSimulator();
        ASSERT_TRUE(VexUSBSdkInterface::initSDKLib());
    }
    void TearDown() override { VexSim::reset(); }

    // A logged-in user of a new standard camera.
    int64_t loggedInUser(const std::string& serial = "SER-0001")
    {
        VexSim::SimDevice device = VexSim::standardDevice(serial);
        device.product = "VX_S640";
        const int32_t number = VexSim::addDevice(device);
        USBDeviceSnapshot d;
        d.descriptor.deviceNumber = uint32_t(number);
        d.descriptor.serialNumber = serial;
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value. The login writes the user id into the snapshot, which is returned
        // below.
        EXPECT_TRUE(USBDevice::login(d));
        return d.userId;
    }
};

TEST_F(SdkWrapper, InitPointsTheSdkLogAtThePublicDataFolder)
{
    // The test makes no call of its own: the record comes from the initialisation in SetUp.
    const VexSim::CallRecord log = lastCall("USB_SetLogToFile");
    const QString expected = LocationsSetting::publicUsersDir() + QCoreApplication::applicationName() + "/log/AppUsbSdk/";
    EXPECT_EQ(QString::fromStdString(log.text), expected);
    EXPECT_EQ(log.value, 3);
    EXPECT_TRUE(QDir(expected).exists());
}

TEST_F(SdkWrapper, LoginRecordCarriesTheEntryAndSerialsUpTo48Characters)
{
    VexSim::SimDevice device = VexSim::standardDevice("SERIAL-A");
    device.vid = 0x1234;
    device.pid = 0x5678;
    const int32_t number = VexSim::addDevice(device);
    struct Case {
        std::string serial;
        bool copied;
    };
    const Case cases[] = {
        {"SERIAL-A", true},
        {std::string(48, 'Q'), true},   // the whole field, no terminating NUL
        {std::string(49, 'R'), false},  // does not fit: the field stays zero
    };
    for (const Case& c : cases) {
        USBDeviceSnapshot d;
        d.descriptor.deviceNumber = uint32_t(number);
        d.descriptor.vid = 0x1234;
        d.descriptor.pid = 0x5678;
        d.descriptor.serialNumber = c.serial;
        // The result is ignored on purpose, as only the first serial belongs to the simulated
        // camera and the test is about the record handed over, which is logged either way.
        USBDevice::login(d);
        const std::vector<uint8_t> record = lastCall("USB_Login").outputAtCall;
        ASSERT_EQ(record.size(), 372u);
        // The expected record uses plain numeric offsets instead of the VexRec constants, so a
        // wrong constant can't cancel itself out. put writes little-endian: 372 becomes 74 01 00
        // 00.
        std::vector<uint8_t> expected(372, 0);
        const auto put = [&expected](size_t off, uint32_t v) {
            for (int i = 0; i < 4; ++i)
                expected[off + size_t(i)] = uint8_t(v >> (8 * i));
        };
        put(0, 372);
        put(4, 500);
        put(8, uint32_t(number));
        put(12, 0x1234);
        put(16, 0x5678);
        // A serial of 48 characters fills bytes 68 to 115. For 49 characters nothing is written
        // here, so the comparison of all 372 bytes also proves that no shortened serial was
        // passed.
        if (c.copied)
            std::copy(c.serial.begin(), c.serial.end(), expected.begin() + 68);
        EXPECT_EQ(record, expected) << c.serial.size() << " characters";
    }
}

TEST_F(SdkWrapper, ConditionRecordsAndTheCapabilitiesSizeWord)
{
    const int64_t user = loggedInUser();
    VexUSBSdkInterface sdk;
    uint8_t params[260] = {};
    // All calls are made first and checked afterwards from the log, where lastCall picks the
    // newest one for each command.
    ASSERT_TRUE(sdk.getThermometryBasicParam(user, params));
    ASSERT_TRUE(sdk.setThermometryBasicParam(user, params));
    uint8_t code[256] = {};
    ASSERT_TRUE(sdk.getVideoCode(user, code));
    int32_t rate = 0, w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    ASSERT_TRUE(sdk.readVideoCodeSettings(rate, w1, h1, w2, h2, user));

    struct Case {
        const char* function;
        unsigned command;
        std::vector<uint8_t> condition;   // empty: no condition record
    };
    const std::vector<uint8_t> zero(12, 0);
    std::vector<uint8_t> channel(12, 0);
    // The set call is expected to carry 1 in the word at offset 4, while the get calls pass twelve
    // zero bytes.
    channel[4] = 1;
    const Case cases[] = {
        {"USB_GetDeviceConfig", 2030, zero},
        {"USB_SetDeviceConfig", 2031, channel},
        {"USB_GetDeviceConfig", 2068, zero},
        {"USB_GetDeviceConfig", 2083, {}},
    };
    for (const Case& c : cases) {
        const VexSim::CallRecord call = lastCall(c.function, c.command);
        // An empty vector stands for a call without a condition record, so the flag must be false
        // and the length 0; otherwise the length must be 12.
        EXPECT_EQ(call.hasCondition, !c.condition.empty()) << c.command;
        EXPECT_EQ(call.condition, c.condition) << c.command;
        EXPECT_EQ(call.conditionLength, c.condition.size()) << c.command;
    }
    const VexSim::CallRecord caps = lastCall("USB_GetDeviceConfig", 2083);
    // Stops here if the length is wrong, before the size word is read. That word has to be in the
    // buffer when the call is made, hence the look at the bytes as they were at the call.
    ASSERT_EQ(caps.outputLength, 512u);
    EXPECT_EQ(le32(caps.outputAtCall, 0), 512u);
    EXPECT_EQ(lastCall("USB_SetDeviceConfig", 2031).inputLength, 260u);
}

TEST_F(SdkWrapper, SuccessAndFailureLinesAreExact)
{
    const int64_t user = loggedInUser();
    VexUSBSdkInterface sdk;
    struct Case {
        unsigned command;
        std::function<bool(uint8_t*)> run;
        QString success;
        QString failure;   // followed by the SDK error 37
    };
    // The texts are compared as they stand, with their double and trailing spaces, and command
    // 2030 has a success line of a different form. Tidying a string here breaks the match.
    const Case cases[] = {
        {2026, [&](uint8_t* b) { return sdk.getImageEnhancement(user, b); },
         "USB_GetDeviceConfig USB_GET_IMAGE_ENHANCEMENT success !!!",
         "USB_GetDeviceConfig USB_GET_IMAGE_ENHANCEMENT failed !!! --- ErrorCode: 37"},
        {2030, [&](uint8_t* b) { return sdk.getThermometryBasicParam(user, b); }, "USB get device config end",
         "USB_GetDeviceConfig USB_GET_THERMOMETRY_BASIC_PARAM  failed !!! --- ErrorCode: 37"},
        {2068, [&](uint8_t* b) { return sdk.getVideoCode(user, b); }, "USB_GetDeviceConfig USB_GET_VIDEO_CODE success !!!",
         "USB_GetDeviceConfig USB_GET_VIDEO_CODE failed !!! --- ErrorCode: 37"},
        {2069, [&](uint8_t* b) { return sdk.setVideoCode(user, b); }, "USB_SetDeviceConfig USB_SET_VIDEO_CODE success !!! ",
         "USB_SetDeviceConfig USB_SET_VIDEO_CODE failed !!! --- ErrorCode: 37"},
        {2071, [&](uint8_t* b) { return sdk.setVideoFusion(user, b); },
         "USB_SetDeviceConfig USB_SET_VIDEO_FUSION success !!! ",
         "USB_SetDeviceConfig USB_SET_VIDEO_FUSION failed !!! --- ErrorCode: 37"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh buffer, so data read by one command can't reach the next. Only
        // the frame rate is set, to 25.
        std::vector<uint8_t> buffer(512, 0);
        VexRec::wr32(buffer.data(), VexRec::VideoCode::FrameRate, 25);
        UsbTests::LogCapture log;
        EXPECT_TRUE(c.run(buffer.data())) << c.command;
        EXPECT_TRUE(log.has(c.success)) << c.command << ": " << log.lines().join(" | ").toStdString();
        // Without this, lines of the successful run would still be in the capture when the failure
        // line is looked up.
        log.clear();
        VexSim::failCommand(c.command, 37);
        EXPECT_FALSE(c.run(buffer.data())) << c.command;
        EXPECT_TRUE(log.has(c.failure)) << c.command << ": " << log.lines().join(" | ").toStdString();
        // The second part of the code is 0x6000 plus the SDK error: 37 is 0x25, which gives
        // 0x6025.
        EXPECT_EQ(Quillon::lastErrorCode(), (Quillon::ErrorCode{6, 0x6025})) << c.command;
    }
}

TEST_F(SdkWrapper, CommandStatePolling)
{
    const int64_t user = loggedInUser();
    struct Case {
        std::vector<uint8_t> states;
        bool repeatLast;
        bool ok;
        size_t polls;
        Quillon::ErrorCode error;   // checked when the polling fails
    };
    // State 0 ends the polling with success and 1 means poll again, so 1, 1, 0 takes three polls.
    // Any other state fails at once with its own number in the code: 5 gives 0x6005. A camera that
    // stays at 1 is given up after 61 polls with 0x63F3.
    const Case cases[] = {
        {{0}, false, true, 1, {}},
        {{1, 1, 0}, false, true, 3, {}},
        {{5}, false, false, 1, {6, 0x6005}},
        {{1}, true, false, 61, {6, 0x63F3}},
    };
    for (const Case& c : cases) {
        // Clears the calls of the login and of the previous case, so that the count below covers
        // this case alone.
        VexSim::clearCallLog();
        VexSim::scriptCommandState(c.states, c.repeatLast);
        Quillon::setLastError(1, 2);   // an older error that must not survive a failure
        EXPECT_EQ(VexUSBSdkInterface::getDeviceCommandState(user), c.ok);
        EXPECT_EQ(VexSim::callCount("USB_GetCommandState"), c.polls);
        if (!c.ok)
            EXPECT_EQ(Quillon::lastErrorCode(), c.error);
    }
    // A set command whose camera stays busy fails with the same code.
    VexSim::scriptCommandState({1}, true);
    VexUSBSdkInterface sdk;
    uint8_t code[256] = {};
    // The command itself isn't made to fail; the error comes from the state polling that follows
    // it.
    EXPECT_FALSE(sdk.setVideoCode(user, code));
    EXPECT_EQ(Quillon::lastErrorCode(), (Quillon::ErrorCode{6, 0x63F3}));
}

TEST_F(SdkWrapper, Enumeration)
{
    struct Case {
        const char* name;
        int cameras;
        std::function<void()> faults;
        bool ok;
        size_t entries;          // entries afterwards (the vector starts with one marker entry)
        int restarts;            // cleanup and initialise cycles
        Quillon::ErrorCode error;
    };
    // Only error 900 leads to a restart; 37 ends the enumeration at once. If 900 persists, five
    // restarts are made and the call then fails with 0x6384, as 900 is 0x384. Having no camera
    // counts as success but leaves the vector untouched, so its one marker entry remains.
    const Case cases[] = {
        {"no camera", 0, [] {}, true, 1, 0, {}},
        {"two cameras", 2, [] {}, true, 2, 0, {}},
        {"900 twice on the count", 2, [] { VexSim::failCall("USB_GetDeviceCountEx", 900, 1, 2); }, true, 2, 2, {}},
        {"enumeration error 37", 2, [] { VexSim::failCall("USB_EnumDevices", 37); }, false, 1, 0, {6, 0x6025}},
        {"900 on every count", 2, [] { VexSim::failCall("USB_GetDeviceCountEx", 900, 0); }, false, 1, 5, {6, 0x6384}},
        {"900 on every enumeration", 2, [] { VexSim::failCall("USB_EnumDevices", 900, 0); }, false, 1, 5,
         {6, 0x6384}},
    };
    for (const Case& c : cases) {
        // Cameras, faults, call counts and recorded sleeps would otherwise carry over from the
        // case before.
        UsbTests::resetSimulator();
        ASSERT_TRUE(VexUSBSdkInterface::initSDKLib());
        for (int i = 0; i < c.cameras; ++i)
            VexSim::addDevice(VexSim::standardDevice("CAM-" + std::to_string(i)));
        // Set after the initialisation and the adding of cameras, so that the faults meet only the
        // enumeration under test.
        c.faults();
        std::vector<USB_DEVICE_INFO> entries(1);
        entries[0].bytes[0] = 0xAB;   // marker: an untouched vector keeps it
        UsbTests::LogCapture log;
        EXPECT_EQ(VexUSBSdkInterface::enumerateUsbDevices(entries), c.ok) << c.name;
        // Fatal, because entries[1] is read below. Two cameras must give exactly 2 entries: 3
        // would mean they were appended to the marker instead of replacing it.
        ASSERT_EQ(entries.size(), c.entries) << c.name;
        if (c.cameras == 0 || !c.ok)
            EXPECT_EQ(entries[0].bytes[0], 0xAB) << c.name;
        else
            EXPECT_EQ(entries[1].serial(), "CAM-1") << c.name;
        EXPECT_EQ(int(VexSim::callCount("USB_Cleanup")), c.restarts) << c.name;
        // Each restart waits once for 3000, so two restarts give {3000, 3000} and a case without
        // restarts must not sleep at all.
        EXPECT_EQ(UsbTests::sleeps(), std::vector<int>(size_t(c.restarts), 3000)) << c.name;
        if (!c.ok)
            EXPECT_EQ(Quillon::lastErrorCode(), c.error) << c.name;
        if (std::string(c.name) == "900 twice on the count")
            EXPECT_EQ(log.countContaining("RetryCount 6"), 2) << log.lines().join(" | ").toStdString();
    }
}

} // namespace
