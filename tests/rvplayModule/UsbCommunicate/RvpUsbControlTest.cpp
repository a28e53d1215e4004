// The player's USB SDK wrapper on the simulated camera: what each operation hands the SDK,
// its log lines and last errors, the command-state waits, the calibration file and ISP
// archive clamps, the stream start, and the radiometry of the frames it delivers.
#include "rvplayModule/UsbCommunicate/RvpUsbControl.h"

#include "OndraTA/OndraTA.h"
#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "platform/vexusbsdk/VexUsbSDK/VexUsbSDK.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/zelStreamDecoder/ComPressDecoderV1.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>

using namespace OndraSDK;
using namespace VexRec;
using OndraRVP::lastError;
using OndraRVP::setLastError;

namespace {

// Counts the waits made through the sleep hook. SetUp clears it for each test, and the
// command-state test clears it again for each case.
std::atomic<int> g_sleeps{0};

// Gives each test a freshly reset simulator, a sleep hook that returns at once and a last error of
// 0. Tests call open() to get a logged-in user, then look at the simulator's call log to see what
// the wrapper handed the SDK.
class RvpUsbControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VexSim::reset();
        VexSim::setPace(VexSim::Pace::Step);
        g_sleeps = 0;
        // Replaces the real pause, so a wait that runs to its limit costs no time. The hook also
        // pins the interval: any pause other than 50 ms fails the test.
        RvpUsbControl::setSleepForTests([](int ms) {
            EXPECT_EQ(ms, 50);
            ++g_sleeps;
        });
        setLastError(0);
    }
    void TearDown() override
    {
        // The hook is static state of the wrapper, so it is cleared here instead of being left to
        // the tests that follow.
        RvpUsbControl::setSleepForTests({});
        VexSim::reset();
    }

    // Initialises the SDK with one device and logs in.
    int32_t open(VexSim::SimDevice device)
    {
        // The device is taken by value, so a caller passing a named device keeps its own copy to
        // compare results with later.
        m_device = VexSim::addDevice(std::move(device));
        EXPECT_TRUE(RvpUsbControl::initSDKLib());
        std::vector<uint8_t> login(Login::Size, 0), result(LoginResult::Size, 0);
        wr32(login.data(), Login::SizeField, Login::Size);
        wr32(login.data(), Login::Number, uint32_t(m_device));
        const int32_t user = USB_Login(login.data(), result.data());
        EXPECT_GE(user, 0);
        // Drops the records of initialisation and login, so a test's counts and lookups start with
        // its own calls.
        VexSim::clearCallLog();
        return user;
    }

    // Returns the newest record of the named SDK function, or nullptr if it was not called since
    // the log was cleared. The pointer refers into m_log, so it is good only until m_log is next
    // assigned.
    const VexSim::CallRecord* lastCall(const std::string& function)
    {
        m_log = VexSim::callLog();
        for (auto it = m_log.rbegin(); it != m_log.rend(); ++it)
            if (it->function == function)
                return &*it;
        return nullptr;
    }

    int32_t m_device = 0;
    std::vector<VexSim::CallRecord> m_log;
};

// Kinds of condition block a command is sent with: none at all, 12 bytes with a 1 at byte 4, or 12
// zero bytes.
enum Cond { None, Channel1, Zero };

// One row of the operation table: the command code, direction, block size and condition the SDK
// must see, whether a command-state poll follows, and the exact last log line.
struct OpCase
{
    const char* name;
    unsigned code;
    bool set;
    uint32_t size;
    Cond cond;
    bool waits;
    std::function<bool(int32_t)> call;
    std::string success;
};

// Adapts a wrapper function that fills one record to the table's call signature. The record type
// is deduced from the function pointer, and the record is dropped after the call because the table
// checks only the result, the SDK call and the log. Rows that must prepare their input use their
// own lambda.
template <typename Record>
std::function<bool(int32_t)> op(bool (*fn)(int32_t, Record&))
{
    return [fn](int32_t user) {
        Record r;
        return fn(user, r);
    };
}

} // namespace

// Runs all rows on one login. A row passes when its first SDK call has the right shape, the
// expected number of state polls follow and the success text matches to the last character.
TEST_F(RvpUsbControlTest, EachOperationPassesItsCommandBlockAndCondition)
{
    const int32_t user = open(VexSim::standardDevice("S1", 64, 48, 25));
    const std::vector<OpCase> cases = {
        {"getSysDeviceInfo", 2011, false, 516, None, true, op(&RvpUsbControl::getSysDeviceInfo),
         "USB_GetDeviceConfig USB_GET_SYSTEM_DEVICE_INFO success !!! "},
        {"getVideoParam", 3003, false, 156, None, true, op(&RvpUsbControl::getVideoParam),
         "USB_GetDeviceConfig USB_GET_VIDEO_PARAM success !!! "},
        {"setVideoParam", 3004, true, 156, None, true,
         [](int32_t u) {
             // The success line echoes the values at offsets 4, 8 and 12 as width, height and
             // frame rate, hence 64, 104 and 25 in the expected text.
             tagUSB_VIDEO_PARAM r;
             r.setU32(0, 103);
             r.setU32(4, 64);
             r.setU32(8, 104);
             r.setU32(12, 25);
             return RvpUsbControl::setVideoParam(u, r);
         },
         "USB_SetDeviceConfig USB_SET_VIDEO_PARAM success !!!  dwWidth = 64 dwHeight = 104 dwFramerate = 25"},
        {"setVideoParamFpga", 3004, true, 156, None, true,
         [](int32_t u) {
             // The FPGA variant must send the same command, 3004, with the same 156-byte block as
             // setVideoParam. Only the values differ.
             tagUSB_VIDEO_PARAM r;
             r.setU32(4, 256);
             r.setU32(8, 392);
             r.setU32(12, 25);
             return RvpUsbControl::setVideoParamFpga(u, r);
         },
         "USB_SetDeviceConfig USB_SET_VIDEO_PARAM success !!!  dwWidth = 256 dwHeight = 392 dwFramerate = 25"},
        {"setThermalStreamParam", 2039, true, 20, Channel1, true,
         [](int32_t u) {
             tagUSB_THERMAL_STREAM_PARAM r;
             // The byte at offset 4 is the one the log line reports as byVideoCodingType.
             r.setU8(4, 9);
             return RvpUsbControl::setThermalStreamParam(u, r);
         },
         "USB_SetDeviceConfig USB_SET_THERMAL_STREAM_PARAM success !!!  byVideoCodingType = 9"},
        {"getCabilFile", 2054, false, 136, Channel1, false,
         [](int32_t u) {
             // The 136 bytes expected for this row are the block passed to the SDK, not the file,
             // which comes back in the vector. It is also the one row with no command-state poll.
             std::vector<uint8_t> file;
             return RvpUsbControl::getCabilFile(file, u);
         },
         "USB_GetDeviceConfig USB_GET_THERMOMETRY_CALIBRATION_FILE success !!! "},
        {"getBasicTempParam", 2030, false, 260, Zero, true, op(&RvpUsbControl::getBasicTempParam),
         "USB_GetDeviceConfig USB_GET_THERMOMETRY_BASIC_PARAM success !!! "},
        {"getImageEnhancementParam", 2026, false, 68, Channel1, true, op(&RvpUsbControl::getImageEnhancementParam),
         "USB_GetDeviceConfig USB_GET_IMAGE_ENHANCEMENT success !!! "},
        {"getImageEnhancementParamEx", 2080, false, 516, Channel1, true, op(&RvpUsbControl::getImageEnhancementParamEx),
         "USB_GetDeviceConfig USB_IMAGE_ENHANCEMENT_EX success !!! "},
        {"getBasicParamCapForTempMeasure", 2077, false, 512, Zero, true,
         op(&RvpUsbControl::getBasicParamCapForTempMeasure),
         "USB_GetDeviceConfig USB_GET_THERMOMETRY_BASIC_PARAM_CAPABILITIES success !!! "},
        {"getIspBinFile", 2066, false, 72, None, true,
         [](int32_t u) {
             // The block passes the buffer's capacity at offset 4 and its address at offset 8. The
             // SDK call therefore shows the 72-byte block and not the 1 MiB behind it, and the
             // buffer has to live until the call returns.
             std::vector<uint8_t> buffer(1 << 20);
             tagUSB_SYSTEM_ISP_BIN_FILE r;
             r.setU32(4, uint32_t(buffer.size()));
             wrPtr(r.data(), 8, buffer.data());
             return RvpUsbControl::getIspBinFile(u, r);
         },
         "USB_GetDeviceConfig USB_GET_SYSTEM_ISP_BIN_FILE success !!! "},
        {"getDeviceVideoSupportCap", 3001, false, 4, None, true,
         [](int32_t u) {
             std::vector<uint8_t> buffer(RvpUsbControl::kVideoCapBufferSize, 0);
             return RvpUsbControl::getDeviceVideoSupportCap(u, buffer);
         },
         "USB_GetDeviceConfig USB_GET_VIDEO_CAP success !!! "},
        {"getThermalBitStreamParamSettingCap", 2082, false, 512, None, true,
         op(&RvpUsbControl::getThermalBitStreamParamSettingCap),
         "USB_GetDeviceConfig USB_GET_THERMAL_STREAM_PARAM_CAPABILITIES success !!! "},
        {"getImageBrightness", 2018, false, 36, Channel1, true, op(&RvpUsbControl::getImageBrightness),
         "USB_GetDeviceConfig USB_GET_IMAGE_BRIGHTNESS success !!! "},
        {"getImageContrast", 2020, false, 36, Channel1, true, op(&RvpUsbControl::getImageContrast),
         "USB_GetDeviceConfig USB_GET_IMAGE_CONTRAST success !!! "},
        {"getThermalAlgVersion", 2036, false, 132, Channel1, true, op(&RvpUsbControl::getThermalAlgVersion),
         "USB_GetDeviceConfig USB_GET_THERMAL_ALG_VERSION success !!! "},
        {"getLensCalibrationParams", 2072, false, 256, Zero, true, op(&RvpUsbControl::getLensCalibrationParams),
         "USB_GetDeviceConfig USB_GET_VIDEO_LEN_CALIBRATION success !!! "},
        {"getVideoEncodingParams", 2068, false, 256, Zero, true, op(&RvpUsbControl::getVideoEncodingParams),
         "getVideoEncodingParams  success !!! "},
        {"getVideoEcodeingCap", 2083, false, 512, None, true,
         [](int32_t u) {
             // The caller puts the block's size, 512, at offset 0 before asking. This row's
             // success text also ends in a newline, unlike the others, and the comparison is
             // exact.
             tagUSB_VIDEO_CODE_CAPABILITIES r;
             r.setU32(0, 512);
             return RvpUsbControl::getVideoEcodeingCap(u, r);
         },
         "USB_GetDeviceConfig USB_GET_VIDEO_CODE_CAPABILITIES success !!\n"},
    };
    // Guards the table itself, so a row lost in an edit fails here instead of silently reducing
    // coverage.
    ASSERT_EQ(cases.size(), 19u);
    for (const OpCase& c : cases) {
        SCOPED_TRACE(c.name);
        VexSim::clearCallLog();
        rvfix::LogCapture log;
        ASSERT_TRUE(c.call(user));
        m_log = VexSim::callLog();
        ASSERT_GE(m_log.size(), 1u);
        // The configuration command comes first in the log and any USB_GetCommandState poll after
        // it, so the front record is the one to examine.
        const VexSim::CallRecord& r = m_log.front();
        EXPECT_EQ(r.function, c.set ? "USB_SetDeviceConfig" : "USB_GetDeviceConfig");
        EXPECT_EQ(r.command, c.code);
        EXPECT_EQ(r.user, user);
        // A set passes its block as input and has no output; a get is the mirror image. The unused
        // side must have both no pointer and a length of 0.
        if (c.set) {
            EXPECT_TRUE(r.hasInput);
            EXPECT_EQ(r.inputLength, c.size);
            EXPECT_FALSE(r.hasOutput);
            EXPECT_EQ(r.outputLength, 0u);
        } else {
            EXPECT_FALSE(r.hasInput);
            EXPECT_EQ(r.inputLength, 0u);
            EXPECT_TRUE(r.hasOutput);
            EXPECT_EQ(r.outputLength, c.size);
        }
        if (c.cond == None) {
            EXPECT_FALSE(r.hasCondition);
            EXPECT_EQ(r.conditionLength, 0u);
        } else {
            EXPECT_TRUE(r.hasCondition);
            ASSERT_EQ(r.conditionLength, 12u);
            // For Channel1 the block reads 0, 0, 0, 0, 1 and then seven zeros; for Zero all twelve
            // bytes are 0.
            std::vector<uint8_t> expected(12, 0);
            expected[4] = c.cond == Channel1 ? 1 : 0;
            EXPECT_EQ(r.condition, expected);
        }
        // The simulated camera is ready at the first poll here, so an operation that waits polls
        // exactly once.
        EXPECT_EQ(VexSim::callCount("USB_GetCommandState"), c.waits ? 1u : 0u);
        EXPECT_EQ(log.lines().back(), c.success);
    }
}

// The wrapper's last error is 0x6000 plus the SDK's own code, and the log gives that code in
// decimal. SDK error 37 is 0x25, so it becomes 0x6025.
TEST_F(RvpUsbControlTest, FailuresSetTheLastErrorAndLogTheCode)
{
    const int32_t user = open(VexSim::standardDevice("S1", 64, 48, 25));
    {
        rvfix::LogCapture log;
        VexSim::failCommand(2030, 37);
        tagUSB_THERMOMETRY_BASIC_PARAM basic;
        EXPECT_FALSE(RvpUsbControl::getBasicTempParam(user, basic));
        EXPECT_EQ(lastError(), 0x6025);
        EXPECT_EQ(log.lines().back(), "USB_GetDeviceConfig USB_GET_THERMOMETRY_BASIC_PARAM failed !!! --- ErrorCode: 37");
    }
    // Commands whose all-zero answer is a failure.
    struct ZeroCase { unsigned code; std::function<bool()> call; };
    const ZeroCase zeroCases[] = {
        {2072, [&] { tagUSB_VIDEO_LEN_CALIBRATION r; return RvpUsbControl::getLensCalibrationParams(user, r); }},
        {2077, [&] { tagUSB_THERMOMETRY_BASIC_PARAM_CAPABILITIES r; return RvpUsbControl::getBasicParamCapForTempMeasure(user, r); }},
        {2068, [&] { tagUSB_VIDEO_CODE r; return RvpUsbControl::getVideoEncodingParams(user, r); }},
        {2083, [&] { tagUSB_VIDEO_CODE_CAPABILITIES r; return RvpUsbControl::getVideoEcodeingCap(user, r); }},
    };
    for (const ZeroCase& c : zeroCases) {
        SCOPED_TRACE(c.code);
        // The same call has to succeed before its answer is zeroed, which ties the later failure
        // to the zero block alone.
        ASSERT_TRUE(c.call());
        VexSim::zeroBlock(c.code);
        // The SDK reports no error of its own: the last error is the bare offset.
        setLastError(0);
        EXPECT_FALSE(c.call());
        EXPECT_EQ(lastError(), 0x6000);
    }
    {
        rvfix::LogCapture log;
        // The set command itself goes through here, but the state polled afterwards is 3, so the
        // whole operation must return false. The SDK has no error to report in this case, hence
        // "Error = 0" and the bare 0x6000.
        VexSim::scriptCommandState({3});
        tagUSB_THERMAL_STREAM_PARAM stream;
        EXPECT_FALSE(RvpUsbControl::setThermalStreamParam(user, stream));
        EXPECT_TRUE(log.contains("USB_SetDeviceConfig USB_SET_THERMAL_STREAM_PARAM getDeviceCommandState failed !!!  Error = 0"));
        EXPECT_EQ(lastError(), 0x6000);
    }
    {
        VexSim::failCall("USB_StartStreamCallback", 5);
        tagUSB_STREAM_CALLBACK_PARAM params;
        params.setU32(0, 152);
        // Starts at a value that could be a real channel, to show that a failed start overwrites
        // it with -1.
        int channel = 7;
        rvfix::LogCapture log;
        EXPECT_FALSE(RvpUsbControl::startTakingStream(channel, params, user));
        EXPECT_EQ(channel, -1);
        EXPECT_EQ(lastError(), 0x6005);
        EXPECT_EQ(log.lines().back(), "USB_StartStreamCallback failed !!! --- ErrorCode: 5");
        // No stream was started, so the code must come from the forced failure: 17 is 0x11, giving
        // 0x6011.
        VexSim::failCall("USB_StopChannel", 17);
        EXPECT_FALSE(RvpUsbControl::stopTakingStream(user, 0));
        EXPECT_EQ(lastError(), 0x6011);
    }
    EXPECT_TRUE(RvpUsbControl::unInitSDKLib());
}

// Covers the polling loop by itself: which states end it, how long it goes on and what it reports.
TEST_F(RvpUsbControlTest, CommandStateWaits)
{
    const int32_t user = open(VexSim::fpgaDevice("F1"));
    // The script lists the states the camera answers in turn, and repeat keeps it from running
    // out. The fpga flag picks which of the two wait functions is called.
    struct Case { const char* name; std::vector<uint8_t> script; bool repeat; bool fpga; bool answer; size_t polls; };
    // State 0 ends the wait with success and 1 means poll again. State 2 ends the standard wait
    // with failure, while the FPGA wait treats it like 1. A wait that stays busy gives up after 61
    // polls, and giving up still returns true, so a true answer does not prove that the camera
    // finished.
    const Case cases[] = {
        {"done", {0}, false, false, true, 1},
        {"busy twice", {1, 1, 0}, false, false, true, 3},
        {"failed", {2}, false, false, false, 1},
        {"fpga counts failure as busy", {2}, true, true, true, 61},
        {"busy forever", {1}, true, false, true, 61},
        {"fpga busy forever", {1}, true, true, true, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VexSim::scriptCommandState(c.script, c.repeat);
        VexSim::clearCallLog();
        g_sleeps = 0;
        setLastError(0);
        rvfix::LogCapture log;
        EXPECT_EQ(c.fpga ? RvpUsbControl::getDeviceCommandStateFpga(user) : RvpUsbControl::getDeviceCommandState(user),
                  c.answer);
        EXPECT_EQ(VexSim::callCount("USB_GetCommandState"), c.polls);
        // There is a pause between polls but none after the last one: 3 polls make 2 pauses, and
        // 61 make 60, which would be 3 seconds at 50 ms each.
        EXPECT_EQ(size_t(g_sleeps.load()), c.polls - 1);
        // A failed state is only a false return. The last error and the log are touched when the
        // SDK call itself fails, as checked below.
        EXPECT_EQ(lastError(), 0);
        EXPECT_TRUE(log.lines().empty());
    }
    VexSim::failCall("USB_GetCommandState", 41);
    rvfix::LogCapture log;
    EXPECT_FALSE(RvpUsbControl::getDeviceCommandState(user));
    EXPECT_EQ(lastError(), 0x6029);
    EXPECT_EQ(log.lines().back(), "USB_GetCommandState failed !!! --- ErrorCode: 41");
    // The FPGA wait names itself in the log where the standard wait names the SDK call, so each
    // message is checked separately.
    VexSim::failCall("USB_GetCommandState", 41);
    EXPECT_FALSE(RvpUsbControl::getDeviceCommandStateFpga(user));
    EXPECT_EQ(log.lines().back(), "getDeviceCommandStateFpga failed !!! --- ErrorCode: 41");
}

TEST_F(RvpUsbControlTest, CalibrationFileAndIspArchiveStayWithinTheirBuffers)
{
    VexSim::SimDevice d = VexSim::standardDevice("S1", 64, 48, 25);
    d.calibrationFile.resize(9000);
    // The pattern ties bytes to their position, so a shifted or swapped chunk would not compare
    // equal. Index 0 gives 1, index 1 gives 14, and index 20 gives 261, which wraps to 5.
    for (size_t i = 0; i < d.calibrationFile.size(); ++i)
        d.calibrationFile[i] = uint8_t(i * 13 + 1);
    d.ispArchive.assign(300 * 1024, 0x5C);
    const int32_t user = open(d);
    std::vector<uint8_t> file;
    ASSERT_TRUE(RvpUsbControl::getCabilFile(file, user));
    EXPECT_EQ(file, d.calibrationFile);
    EXPECT_EQ(VexSim::callCount("USB_GetCommandState"), 0u);

    // The camera claims more than the buffer holds: the buffer's bytes, no more.
    VexSim::reportLength(2054, 20000);
    ASSERT_TRUE(RvpUsbControl::getCabilFile(file, user));
    // The claimed 20000 bytes are cut to the 14336 that the buffer holds. Only the first 9000 of
    // them are compared next, as that is all the camera really has.
    ASSERT_EQ(file.size(), 14336u);
    EXPECT_TRUE(std::equal(d.calibrationFile.begin(), d.calibrationFile.end(), file.begin()));

    std::vector<uint8_t> buffer(1 << 20, 0);
    tagUSB_SYSTEM_ISP_BIN_FILE isp;
    // Offset 4 works in both directions: it carries the buffer's capacity into the call and the
    // archive's length out of it.
    isp.setU32(4, uint32_t(buffer.size()));
    wrPtr(isp.data(), 8, buffer.data());
    ASSERT_TRUE(RvpUsbControl::getIspBinFile(user, isp));
    EXPECT_EQ(isp.u32(4), 300u * 1024);
    // The last archive byte is in place and the next one is still the zero from the buffer's
    // construction, so exactly 307200 bytes were written.
    EXPECT_EQ(buffer[300 * 1024 - 1], 0x5C);
    EXPECT_EQ(buffer[300 * 1024], 0);
    VexSim::reportLength(2066, 2u << 20);
    // The previous call left 307200 here. Without restoring the capacity, the second call would be
    // told of a smaller buffer and the 1 MiB limit would not be tested.
    isp.setU32(4, uint32_t(buffer.size()));
    ASSERT_TRUE(RvpUsbControl::getIspBinFile(user, isp));
    EXPECT_EQ(isp.u32(4), 1u << 20);
}

// Initialisation is counted: open() makes the first one and the second player the next, so it
// takes two releases to shut the SDK down.
TEST_F(RvpUsbControlTest, InitAndReleaseAreCountedAndTheLogFolderIsOurs)
{
    const int32_t user = open(VexSim::fpgaDevice("F1"));
    EXPECT_TRUE(RvpUsbControl::initSDKLib());   // a second player
    // open() cleared the call log, so this record belongs to the second initialisation, which sets
    // the log folder again.
    const VexSim::CallRecord* folder = lastCall("USB_SetLogToFile");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->value, 3);
    EXPECT_EQ(folder->text, RvpUsbControl::sdkLogFolder().toStdString());
    EXPECT_EQ(folder->text.find('\\'), std::string::npos);
    EXPECT_TRUE(RvpUsbControl::sdkLogFolder().endsWith("/UvcSdkDwonLog/"));

    tagUSB_STREAM_CALLBACK_PARAM params;
    params.setU32(0, 152);
    params.setU32(4, 103);
    // The SDK takes a plain function pointer, so the callback cannot capture anything. A static
    // can be reached without a capture, and being atomic it may be counted from another thread.
    static std::atomic<int> s_frames{0};
    // A static keeps its value when the test is repeated in the same process, so it is set back
    // here.
    s_frames = 0;
    // The unary plus turns the lambda into a function pointer that can be stored in the record at
    // offset 8.
    wrPtr(params.data(), 8, reinterpret_cast<void*>(+[](void*, void*) { ++s_frames; }));
    int channel = -1;
    ASSERT_TRUE(RvpUsbControl::startTakingStream(channel, params, user));
    EXPECT_GE(channel, 0);
    rvfix::LogCapture log;
    EXPECT_TRUE(RvpUsbControl::unInitSDKLib());   // one player goes: the stream stays
    EXPECT_EQ(log.lines().back(), "USB_Cleanup success !!! ");
    EXPECT_TRUE(VexSim::pushFrames(user, 3));
    // The count reaches zero with the stream still running, so this last release must also stop
    // the channel.
    EXPECT_TRUE(RvpUsbControl::unInitSDKLib());
    EXPECT_FALSE(VexSim::channelRunning(user));
    // With nothing left to release, the SDK answers error 1, which becomes 0x6001.
    EXPECT_FALSE(RvpUsbControl::unInitSDKLib());
    EXPECT_EQ(lastError(), 0x6001);
    EXPECT_EQ(log.lines().back(), "USB_Cleanup failed !!! --- ErrorCode: 1");
    EXPECT_EQ(s_frames.load(), 3);
}

namespace {

// One delivered buffer, captured by the stream callback.
struct Capture
{
    // Guards buffer between the thread that delivers a frame and the test that reads it.
    std::mutex mutex;
    std::vector<uint8_t> buffer;
    static void callback(void* record, void* user)
    {
        // A static member can serve as the plain callback, and the user pointer brings the Capture
        // object back in.
        auto* c = static_cast<Capture*>(user);
        const uint8_t* r = static_cast<const uint8_t*>(record);
        const uint8_t* data = static_cast<const uint8_t*>(rdPtr(r, FrameRecord::Data));
        std::lock_guard<std::mutex> lock(c->mutex);
        // The bytes are copied so they can be read after the callback returns. Each delivery
        // replaces the one before, so only the latest frame is kept.
        c->buffer.assign(data, data + rd32(r, FrameRecord::Length));
    }
};

// Turns tenths of a degree offset by 100 into degrees times 8192, dropping the fraction. For
// example, 1350 is 135.0, less 100 is 35 degrees, giving 286720.
int32_t fromOffsetTenthsQ13(uint32_t v) { return int32_t((double(v) / 10.0 - 100.0) * 8192.0); }

// Measures a delivered frame with what the player reads from the camera and checks every pixel
// against the scene.
void expectSceneTemperatures(int32_t user, const VexSim::SimDevice& device, const std::vector<uint8_t>& buffer)
{
    // A failed ASSERT here leaves only this helper, so the caller still goes on to release the
    // SDK. The session must be open, because the calibration file and basic parameters are read
    // from the camera.
    const uint32_t w = device.rawWidth, h = device.rawHeight;
    std::vector<uint8_t> calibration;
    ASSERT_TRUE(RvpUsbControl::getCabilFile(calibration, user));
    tagUSB_THERMOMETRY_BASIC_PARAM basic;
    ASSERT_TRUE(RvpUsbControl::getBasicTempParam(user, basic));

    RawDataInfo raw;
    raw.width = int32_t(w);
    raw.height = int32_t(h);
    raw.validBits = 14;
    // A byte count despite its name: two bytes for each pixel, so 640 x 512 gives 655360.
    const size_t samples = size_t(w) * h * 2;
    const uint8_t* lines = nullptr;
    ComPressDecoderV1 decompressor;
    // The two cameras lay out a buffer differently. The FPGA one starts with the raw samples and
    // puts the parameter lines right behind them. The standard one has a head, then raw data that
    // may be compressed, then the lines in the last w * 4 bytes.
    if (device.fpga) {
        raw.data.assign(buffer.data(), samples);
        lines = buffer.data() + samples;
    } else {
        // The sizes are unsigned, so a buffer shorter than this would make the subtractions below
        // wrap to huge values.
        ASSERT_GE(buffer.size(), Head::Size + size_t(w) * 4);
        // Everything behind the head, parameter lines included, which is why the decoder gets this
        // less w * 4.
        const size_t data = buffer.size() - Head::Size;
        // Counted from the end, because the length of compressed data is not known in advance.
        lines = buffer.data() + buffer.size() - size_t(w) * 4;
        if (rd32(buffer.data(), Head::Compression)) {
            ASSERT_TRUE(decompressor.deCompressData(raw, buffer.data() + Head::Size, data - size_t(w) * 4));
            // Set again after decoding, since the decoder was handed raw and may have changed it.
            raw.validBits = 14;
        } else {
            raw.data.assign(buffer.data() + Head::Size, samples);
        }
    }
    MeasureModelParameters model;
    // The values sit in the second line, which starts w * 2 bytes in. The ambient temperature is
    // in thousandths of a degree: 23250 is 23.25 degrees and becomes 190464.
    model.iAmbientTempd3 = int32_t(float(int32_t(rd32(lines, w * 2 + 16))) / 1000.0f * 8192.0f);
    // Integer division drops the fraction, so 55800 gives a humidity of 55.
    model.u8Humidity = uint8_t(int32_t(rd32(lines, w * 2 + 20)) / 1000);
    MeasureExpertParameters expert;
    // Emissivity is in hundredths and scaled by 65536, so 93 becomes 60948. Distance is in
    // hundredths too but scaled by 8192, so 320 becomes 26214.
    expert.emissivity = uint32_t(basic.u32(Basic::Emissivity) / 100.0 * 65536);
    expert.distance = uint32_t(basic.u32(Basic::Distance) / 100.0 * 8192);
    // For the FPGA camera the optics are fixed at a transmittance of 1.0 and 20 degrees, and the
    // reflected temperature is 20 degrees as well. What the basic parameters say about these is
    // ignored.
    if (device.fpga) {
        model.iOpticalTransmittanced3 = 8192;
        model.iOpticalTempd3 = 20 * 8192;
        expert.reflectedTemperature = 20 * 8192;
    } else {
        const uint32_t t = basic.u32(Basic::Transmittance);
        // A transmittance of 0 counts as not set and is replaced by 1.0. Otherwise hundredths are
        // scaled by 8192, so 92 gives 7536.
        model.iOpticalTransmittanced3 = t > 0 ? int32_t(t / 100.0 * 8192) : 8192;
        model.iOpticalTempd3 = fromOffsetTenthsQ13(basic.u32(Basic::OpticalTemp));
        // The camera's reflected temperature applies only when its switch is 1; otherwise 20
        // degrees is used.
        expert.reflectedTemperature = basic.u8(Basic::ReflectedSwitch) == 1
            ? fromOffsetTenthsQ13(basic.u32(Basic::Reflected)) : 20 * 8192;
    }
    TempInitParameters init;
    init.calibrationData.assign(calibration.data(), calibration.size());
    TempAnalyzer analyzer(init, mResolution{int32_t(w), int32_t(h)});
    // The frame, the model values and the expert values all go in before any statistics are asked
    // for, since the temperatures depend on all three.
    ASSERT_TRUE(analyzer.changeSrc(raw));
    ASSERT_TRUE(analyzer.setModelConfig(model));
    ASSERT_TRUE(analyzer.setExpertConfig(expert));
    RuleBaseInfo whole;
    whole.type = 1;
    // Both corners belong to the region, so the far one is w - 1, h - 1 and the count below comes
    // to w * h.
    whole.points = {MeasurePoint{0, 0}, MeasurePoint{int32_t(w) - 1, int32_t(h) - 1}};
    MeasurementStats stats;
    ASSERT_TRUE(analyzer.regionStats(stats, RegionFactory::create(whole)));
    // An empty result would leave worst at 0 and pass the final check, so the number of points is
    // settled first.
    ASSERT_EQ(stats.points.size(), size_t(w) * h);
    const OndraScene::Scene scene = VexSim::pictureOf(device);
    double worst = 0;
    for (const StatsPoint& p : stats.points)
        worst = std::max(worst, std::fabs(p.temp / 8192.0 - OndraScene::expectedTemperature(scene, p.x, p.y, 0)));
    // The largest error of any pixel counts, in degrees, so one bad pixel cannot hide in an
    // average.
    EXPECT_LT(worst, 0.05);
}

} // namespace

TEST_F(RvpUsbControlTest, DeliveredFramesMeasureTheScene)
{
    struct Case { const char* name; bool fpga; uint8_t compression; uint8_t reflectedSwitch; };
    // Between them the cases take both buffer layouts, plain and compressed data, and both
    // positions of the reflected-temperature switch.
    const Case cases[] = {
        {"fpga", true, 0, 0},
        {"standard", false, 0, 1},
        {"standard compressed", false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp prepared only the first case. Later ones need the previous device gone and, after
        // the reset, the step pace chosen again.
        VexSim::reset();
        VexSim::setPace(VexSim::Pace::Step);
        VexSim::SimDevice d = c.fpga ? VexSim::fpgaDevice("F1") : VexSim::standardDevice("S1", 640, 512, 30);
        d.compression = c.compression;
        d.reflectedSwitch = c.reflectedSwitch;
        // Every case gets these optics, but for the FPGA camera the measurement uses its fixed
        // values instead.
        d.reflected = 35.0;
        d.transmittance100 = 92;
        d.opticalTemperature = 28.5;
        d.emissivity100 = 93;
        d.distance100 = 320;
        d.scene.ambient = 23.25;
        d.scene.humidity = 55.8;
        // The areas lie on both sides of the 23.25 degree ambient, and the one at -5.0 takes the
        // arithmetic below zero.
        d.scene.rects = {{10, 10, 60, 40, 85.0}, {100, 50, 140, 120, -5.0}, {150, 20, 200, 90, 36.6}};
        const int32_t user = open(d);
        Capture capture;
        tagUSB_STREAM_CALLBACK_PARAM params;
        params.setU32(0, 152);
        params.setU32(4, 103);
        wrPtr(params.data(), 8, reinterpret_cast<void*>(&Capture::callback));
        // The SDK keeps this raw pointer while streaming, so capture must outlive the stream,
        // which is stopped before the loop body ends.
        wrPtr(params.data(), 16, &capture);
        int channel = -1;
        ASSERT_TRUE(RvpUsbControl::startTakingStream(channel, params, user));
        ASSERT_TRUE(VexSim::pushFrames(user, 1));
        ASSERT_TRUE(RvpUsbControl::stopTakingStream(user, channel));
        std::vector<uint8_t> buffer;
        {
            std::lock_guard<std::mutex> lock(capture.mutex);
            buffer = capture.buffer;
        }
        // Runs after the stream has stopped but before the SDK is released, because the helper
        // still queries the camera.
        expectSceneTemperatures(user, d, buffer);
        EXPECT_TRUE(RvpUsbControl::unInitSDKLib());
    }
}
