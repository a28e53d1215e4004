// The simulated USB camera set: enumeration and login, the init count, streams (their
// buffers, pacing, stop and restart guarantees) and devices from a JSON document.
#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "platform/vexusbsdk/VexUsbSDK/VexUsbSDK.h"
#include "platform/ondrata/scene/Scene.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using namespace VexRec;

namespace {

// Devices, logins and the init count are shared by the whole process, so each test starts and ends
// with a reset. The pace is set after the reset. With Pace::Step frames arrive only when
// pushFrames asks for them, which makes the counts exact.
class VexSimTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VexSim::reset();
        VexSim::setPace(VexSim::Pace::Step);
    }
    void TearDown() override { VexSim::reset(); }

    // Fills in the size, the fixed value and the serial of the login record and returns the user
    // number, or -1 on failure. 0 can be a valid user, so callers compare with >= 0. The result
    // record is needed for the call, but its content is not looked at.
    int32_t login(const std::string& serial)
    {
        std::vector<uint8_t> rec(Login::Size, 0), result(LoginResult::Size, 0);
        wr32(rec.data(), Login::SizeField, Login::Size);
        wr32(rec.data(), Login::Fixed, Login::kFixed);
        wrText(rec.data(), Login::Serial, Login::SerialLen, serial, false);
        return USB_Login(rec.data(), result.data());
    }
};

// What a stream callback saw: buffers, threads and a stop flag to check against.
struct Sink
{
    // The callback runs on the stream's thread while the test reads the results. The mutex guards
    // the containers, and the counters are atomic so that they can be read without it. A sink must
    // outlive its stream, because the stream holds a plain pointer to it.
    std::mutex mutex;
    std::vector<std::vector<uint8_t>> buffers;
    std::vector<uint32_t> stamps;
    std::set<std::thread::id> threads;
    std::atomic<int> calls{0};
    std::atomic<bool> stopped{false};
    std::atomic<int> afterStop{0};
    // Tests that only count frames turn this off to save copying each buffer.
    bool keep = true;

    // Static, so that its address can be stored in the parameter record; the sink comes back as
    // the user pointer. The frame data is copied, so a test can examine it after the callback has
    // returned.
    static void callback(void* record, void* user)
    {
        Sink* sink = static_cast<Sink*>(user);
        const uint8_t* r = static_cast<const uint8_t*>(record);
        // Checked before anything else, so a callback that comes after the test has set the flag
        // is counted even if it then waits for the lock.
        if (sink->stopped)
            ++sink->afterStop;
        ++sink->calls;
        std::lock_guard<std::mutex> lock(sink->mutex);
        sink->threads.insert(std::this_thread::get_id());
        sink->stamps.push_back(rd32(r, FrameRecord::Stamp));
        if (sink->keep) {
            const uint8_t* data = static_cast<const uint8_t*>(rdPtr(r, FrameRecord::Data));
            sink->buffers.emplace_back(data, data + rd32(r, FrameRecord::Length));
        }
    }
};

// Returns the channel number, or a negative value on failure. The callback and the sink travel as
// plain pointers inside the record, and the record itself is only a local of this function.
int startStream(int32_t user, Sink& sink)
{
    std::vector<uint8_t> params(StreamParams::Size, 0);
    wr32(params.data(), StreamParams::SizeField, StreamParams::Size);
    wr32(params.data(), StreamParams::Mode, StreamParams::kMode);
    wrPtr(params.data(), StreamParams::Callback, reinterpret_cast<void*>(&Sink::callback));
    wrPtr(params.data(), StreamParams::User, &sink);
    return USB_StartStreamCallback(user, params.data());
}

} // namespace

TEST_F(VexSimTest, EnumeratesTwoDevicesAndLogsInBySerial)
{
    VexSim::SimDevice fpga = VexSim::fpgaDevice("FPGA-SERIAL-0001");
    fpga.entryText2 = "second text";
    const int32_t a = VexSim::addDevice(fpga);
    const int32_t b = VexSim::addDevice(VexSim::standardDevice("STD-SERIAL-0002"));
    ASSERT_NE(USB_Init(), 0);

    uint16_t zero = 0;
    ASSERT_EQ(USB_GetDeviceCountEx(&zero), 2);
    // The filler is not zero, so a field that the enumeration leaves unwritten shows up in the
    // comparisons.
    std::vector<uint8_t> entries(2 * DeviceEntry::Size, 0xEE);
    ASSERT_NE(USB_EnumDevices(2, entries.data()), 0);
    const uint8_t* e = entries.data();
    // Entries come in the order in which the devices were added and carry the numbers addDevice
    // returned. The second entry starts DeviceEntry::Size bytes after the first.
    EXPECT_EQ(int32_t(rd32(e, DeviceEntry::Number)), a);
    EXPECT_EQ(rd32(e, DeviceEntry::Vid), fpga.vid);
    EXPECT_EQ(rd32(e, DeviceEntry::Pid), fpga.pid);
    EXPECT_EQ(rdText(e, DeviceEntry::Text1, 32), fpga.entryText1);
    EXPECT_EQ(rdText(e, DeviceEntry::Text2, 32), "second text");
    EXPECT_EQ(rdText(e, DeviceEntry::Serial, 48), "FPGA-SERIAL-0001");
    EXPECT_EQ(int32_t(rd32(e + DeviceEntry::Size, DeviceEntry::Number)), b);
    EXPECT_EQ(rdText(e + DeviceEntry::Size, DeviceEntry::Serial, 48), "STD-SERIAL-0002");

    const int32_t user = login("STD-SERIAL-0002");
    EXPECT_GE(user, 0);
    EXPECT_EQ(login("NO-SUCH-SERIAL"), -1);
    EXPECT_EQ(USB_GetLastError(), Err::BadArgument);
    EXPECT_NE(USB_Logout(user), 0);
    // The number is no longer valid after the first logout, so a second one fails with its own
    // error.
    EXPECT_EQ(USB_Logout(user), 0);
    EXPECT_EQ(USB_GetLastError(), Err::UnknownUser);
    EXPECT_NE(USB_Cleanup(), 0);
}

TEST_F(VexSimTest, RestartErrorIsInjectedOnCountEnumerationAndLogin)
{
    VexSim::addDevice(VexSim::fpgaDevice("F1"));
    ASSERT_NE(USB_Init(), 0);
    uint16_t zero = 0;
    std::vector<uint8_t> entries(DeviceEntry::Size);
    // Without a count the plan hits the next call of that name, and only that one: the same call
    // works straight afterwards, and its success sets the last error back to 0.
    VexSim::failCall("USB_GetDeviceCountEx", Err::RestartSdk);
    EXPECT_LT(USB_GetDeviceCountEx(&zero), 0);
    EXPECT_EQ(USB_GetLastError(), Err::RestartSdk);
    EXPECT_EQ(USB_GetDeviceCountEx(&zero), 1);
    EXPECT_EQ(USB_GetLastError(), 0u);
    // The third argument chooses which call fails, counted from here: the first works and the
    // second does not.
    VexSim::failCall("USB_EnumDevices", Err::RestartSdk, 2);
    EXPECT_NE(USB_EnumDevices(1, entries.data()), 0);
    EXPECT_EQ(USB_EnumDevices(1, entries.data()), 0);
    EXPECT_EQ(USB_GetLastError(), Err::RestartSdk);
    VexSim::failCall("USB_Login", Err::RestartSdk);
    EXPECT_EQ(login("F1"), -1);
    EXPECT_EQ(USB_GetLastError(), Err::RestartSdk);
    EXPECT_GE(login("F1"), 0);
}

// Each USB_Init needs its own USB_Cleanup. Only the last one stops the stream, and one more than
// that is an error.
TEST_F(VexSimTest, InitAndCleanupAreCounted)
{
    VexSim::addDevice(VexSim::fpgaDevice("F1"));
    ASSERT_NE(USB_Init(), 0);
    ASSERT_NE(USB_Init(), 0);
    const int32_t user = login("F1");
    Sink sink;
    sink.keep = false;
    ASSERT_GE(startStream(user, sink), 0);
    ASSERT_TRUE(VexSim::pushFrames(user, 2));

    EXPECT_NE(USB_Cleanup(), 0);   // the other holder keeps the stream
    EXPECT_TRUE(VexSim::channelRunning(user));
    EXPECT_TRUE(VexSim::pushFrames(user, 3));
    EXPECT_EQ(sink.calls.load(), 5);

    EXPECT_NE(USB_Cleanup(), 0);   // the last one stops it
    EXPECT_FALSE(VexSim::channelRunning(user));
    // With no running channel there is nothing to deliver, so the push fails and the count stays
    // at 5.
    EXPECT_FALSE(VexSim::pushFrames(user, 1));
    EXPECT_EQ(sink.calls.load(), 5);
    EXPECT_EQ(USB_Cleanup(), 0);
    EXPECT_EQ(USB_GetLastError(), Err::NotInitialised);
}

// pushFrames returns only after the frames have been delivered, which is why the counts can be
// checked without waiting.
TEST_F(VexSimTest, StepModeDeliversExactlyTheFramesPushedOnOneThread)
{
    VexSim::addDevice(VexSim::standardDevice("S1", 64, 48, 30));
    ASSERT_NE(USB_Init(), 0);
    const int32_t user = login("S1");
    Sink sink;
    const int channel = startStream(user, sink);
    ASSERT_GE(channel, 0);
    ASSERT_TRUE(VexSim::pushFrames(user, 10));
    EXPECT_EQ(sink.calls.load(), 10);
    EXPECT_EQ(VexSim::deliveredFrames(user), 10u);
    {
        std::lock_guard<std::mutex> lock(sink.mutex);
        EXPECT_EQ(sink.threads.size(), 1u);
        // Callbacks come from one thread of the stream's own, not from the thread that pushes.
        EXPECT_EQ(sink.threads.count(std::this_thread::get_id()), 0u);
        // Adding 15, half of 30, before the whole-number division rounds to the nearest
        // millisecond: frame 1 gives 1015 / 30 = 33 and frame 2 gives 2015 / 30 = 67.
        for (uint32_t k = 0; k < 10; ++k)
            EXPECT_EQ(sink.stamps[k], (k * 1000 + 15) / 30);   // k x 1000 / 30, rounded
    }
    EXPECT_NE(USB_StopChannel(user, channel), 0);
    EXPECT_EQ(sink.calls.load(), 10);
    EXPECT_NE(USB_Cleanup(), 0);
}

// The values are chosen to differ from one another, so a field written at the wrong place does not
// pass by chance.
TEST_F(VexSimTest, FpgaBufferHoldsTheFrameAndAddLinesAtItsStart)
{
    VexSim::SimDevice d = VexSim::fpgaDevice("F1");
    d.scene.freeze = true;
    d.scene.rangeIndex = 3;
    d.scene.ambient = 23.5;
    d.scene.humidity = 61.7;
    VexSim::addDevice(d);
    ASSERT_NE(USB_Init(), 0);
    const int32_t user = login("F1");
    Sink sink;
    ASSERT_GE(startStream(user, sink), 0);
    ASSERT_TRUE(VexSim::pushFrames(user, 1));
    // The lock is held until the test ends, through USB_Cleanup as well. That works because in
    // step pace no callback arrives without a push; otherwise the callback would wait for the lock
    // while the cleanup waited for the callback.
    std::lock_guard<std::mutex> lock(sink.mutex);
    const std::vector<uint8_t>& b = sink.buffers.at(0);
    ASSERT_EQ(b.size(), size_t(256) * 392 * 2);
    // (192 + 2) x 256 x 2 = 99328 bytes of frame; line A follows the samples at 98304.
    EXPECT_EQ(rd16(b.data(), 98316), 1);        // freeze word
    // Line A consists of 16-bit words, so word 13 is 26 bytes from its start.
    EXPECT_EQ(rd16(b.data(), 98304 + 26), 3);   // range index, word 13
    // A line is 256 samples of 2 bytes, so line B begins 512 bytes after line A.
    const size_t lineB = 98304 + 512;
    // Thousandths of a degree: 23.5 becomes 23500.
    EXPECT_EQ(int32_t(rd32(b.data(), lineB + 16)), 23500);
    // The humidity is also in thousandths, but its fraction is dropped first: 61.7 becomes 61 and
    // then 61000, where rounding would give 62000.
    EXPECT_EQ(int32_t(rd32(b.data(), lineB + 20)), 61000);   // whole per cent
    // The buffer is larger than the frame, and the rest of it must be zero.
    for (size_t i = 99328; i < b.size(); ++i)
        ASSERT_EQ(b[i], 0) << i;
    EXPECT_NE(USB_Cleanup(), 0);
}

TEST_F(VexSimTest, StandardHeadCarriesEveryField)
{
    VexSim::SimDevice d = VexSim::standardDevice("S1", 64, 48, 30);
    const int32_t number = VexSim::addDevice(d);
    ASSERT_NE(USB_Init(), 0);
    const int32_t user = login("S1");
    Sink sink;
    ASSERT_GE(startStream(user, sink), 0);
    ASSERT_TRUE(VexSim::pushFrames(user, 3));
    // Changes the device while its stream is open. The next frame pushed uses the new setting, so
    // the same sink holds three plain frames and a compressed one.
    VexSim::update(number, [](VexSim::SimDevice& dev) { dev.compression = 1; });
    ASSERT_TRUE(VexSim::pushFrames(user, 1));
    std::lock_guard<std::mutex> lock(sink.mutex);
    // The third frame, counted from 0: its counter is 2 and its stamp is 2 x 1000 / 30, rounded to
    // 67.
    const std::vector<uint8_t>& b = sink.buffers.at(2);
    // The 48 picture lines are followed by 2 add lines, so the data has 50 lines, or 6400 bytes,
    // and the head gives 50 as the height.
    const size_t data = size_t(64) * 50 * 2;
    ASSERT_EQ(b.size(), Head::Size + data);
    EXPECT_EQ(rd32(b.data(), Head::Magic), Head::kMagic);
    EXPECT_EQ(rd32(b.data(), Head::DataLength), data);
    EXPECT_EQ(rd32(b.data(), Head::Counter), 2u);
    EXPECT_EQ(rd32(b.data(), Head::Stamp), 67u);
    // The head holds the wall-clock time of the frame in local time, split into 16-bit words. Its
    // moment is the start of the step clock plus the frame's stamp.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(VexSim::stepStartMsecs() + 67);
    EXPECT_EQ(rd16(b.data(), Head::DateTime), when.date().year());
    EXPECT_EQ(rd16(b.data(), Head::DateTime + 2), when.date().month());
    EXPECT_EQ(rd16(b.data(), Head::DateTime + 6), when.date().day());
    EXPECT_EQ(rd16(b.data(), Head::DateTime + 8), when.time().hour());
    EXPECT_EQ(rd16(b.data(), Head::DateTime + 12), when.time().second());
    EXPECT_EQ(rd16(b.data(), Head::DateTime + 14), when.time().msec());
    EXPECT_EQ(rd32(b.data(), Head::Width), 64u);
    EXPECT_EQ(rd32(b.data(), Head::Height), 50u);
    EXPECT_EQ(rd32(b.data(), Head::FrameRate), 30u);
    EXPECT_EQ(rd32(b.data(), Head::Format), 1u);
    EXPECT_EQ(rd32(b.data(), Head::Compression), 0u);
    // A compressed frame: its data length is the compressed payload and the add lines.
    const std::vector<uint8_t>& c = sink.buffers.at(3);
    EXPECT_EQ(rd32(c.data(), Head::Compression), 1u);
    // With compression the length varies with the content, so it is compared with the size of the
    // buffer received instead of a fixed number.
    EXPECT_EQ(rd32(c.data(), Head::DataLength), c.size() - Head::Size);
    EXPECT_LT(c.size(), b.size());
    EXPECT_NE(USB_Cleanup(), 0);
}

// A moving spot over still rectangles, partly off the picture at both ends of its path:
// frames rendered one after another (the still scene kept between them) equal a render of
// every pixel on its own. The raw value of each temperature comes from a picture filled with
// it.
TEST_F(VexSimTest, MovingSpotFramesEqualAPixelByPixelRender)
{
    VexSim::SimDevice d = VexSim::fpgaDevice("M1");
    const int w = int(d.rawWidth), h = int(d.rawHeight);
    d.scene.rects = {{10, 10, 60, 40, 85.0}, {100, 50, 180, 120, -5.0}};
    // Fractional position, radius and speed put the spot's edge between pixels, so the rounding of
    // the two renderers has to agree as well.
    d.scene.hotSpot = OndraScene::HotSpot{-3.5, 20.25, 9.5, 7.3, 4.1, 120.0};
    // Takes only the picture samples and leaves out the add lines behind them. The samples are
    // copied because the rendered buffer ends with the call.
    auto samplesOf = [&](const VexSim::SimDevice& dev, uint32_t frame) {
        const std::vector<uint8_t> b = VexSim::renderFrame(dev, frame, VexSim::stepStartMsecs());
        return std::vector<uint16_t>(reinterpret_cast<const uint16_t*>(b.data()),
                                     reinterpret_cast<const uint16_t*>(b.data()) + size_t(w) * h);
    };
    // Paints the whole picture in one temperature and reads its first sample. The test thus needs
    // no formula of its own for turning degrees into raw values. The rectangle's corners are
    // inclusive, hence w - 1 and h - 1.
    auto rawOf = [&](double celsius) {
        VexSim::SimDevice flat = d;
        flat.scene.hotSpot.reset();
        flat.scene.rects = {{0, 0, w - 1, h - 1, celsius}};
        return samplesOf(flat, 0).at(0);
    };
    // Looked up by exact double. This works because the expected temperature of a pixel is one of
    // the scene's own values, passed on unchanged; a value missing here would make at() throw.
    const std::map<double, uint16_t> raw = {{d.scene.ambient, rawOf(d.scene.ambient)}, {85.0, rawOf(85.0)},
                                            {-5.0, rawOf(-5.0)}, {120.0, rawOf(120.0)}};
    OndraScene::Scene scene;
    scene.background = d.scene.ambient;
    scene.rects = d.scene.rects;
    scene.hotSpots = {*d.scene.hotSpot};
    // Neighbouring frames show whether the place the spot has left is restored, and the jumps to
    // 17 and 40 whether that also works when frames are skipped.
    for (uint32_t frame : {0u, 1u, 2u, 3u, 17u, 18u, 40u}) {
        SCOPED_TRACE(frame);
        const std::vector<uint16_t> got = samplesOf(d, frame);
        // Wrong pixels are counted, so a bad frame gives one failure instead of thousands.
        size_t wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                wrong += got[size_t(y) * w + x] != raw.at(OndraScene::expectedTemperature(scene, x, y, frame));
        EXPECT_EQ(wrong, 0u);
    }
}

TEST_F(VexSimTest, StreamFaultsShapeTheBuffers)
{
    // As the rows show, the fault fields are a cut buffer length, bytes added to the announced
    // length, the frame at which the rate changes, with -1 for none, and the new rate.
    struct Case { const char* name; VexSim::StreamFaults faults; size_t size; uint32_t announced; uint32_t fps3; };
    // 16 picture lines and 2 add lines of 32 samples, 1152 bytes behind the head.
    const size_t full = Head::Size + size_t(32) * 18 * 2;
    const Case cases[] = {
        {"short", {100, 0, -1, 0}, 100, 0, 25},
        {"under head", {131, 0, -1, 0}, 131, 0, 25},
        {"announces more", {0, 4096, -1, 0}, full, uint32_t(full - Head::Size + 4096), 25},
        {"fps change", {0, 0, 3, 150}, full, uint32_t(full - Head::Size), 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture resets once per test, not once per case, so each case clears the devices and
        // users of the one before and sets the step pace again.
        VexSim::reset();
        VexSim::setPace(VexSim::Pace::Step);
        VexSim::SimDevice d = VexSim::standardDevice("S1", 32, 16, 25);
        d.faults = c.faults;
        VexSim::addDevice(d);
        ASSERT_NE(USB_Init(), 0);
        const int32_t user = login("S1");
        Sink sink;
        ASSERT_GE(startStream(user, sink), 0);
        ASSERT_TRUE(VexSim::pushFrames(user, 4));
        std::lock_guard<std::mutex> lock(sink.mutex);
        // Index 3 is the frame at which the rate change takes effect; frame 2 must still carry the
        // old 25.
        EXPECT_EQ(sink.buffers.at(3).size(), c.size);
        // A buffer cut shorter than the head cannot be read as one, since the reads would go past
        // its end. For those cases the size is the whole check.
        if (c.size >= Head::Size) {
            EXPECT_EQ(rd32(sink.buffers.at(3).data(), Head::DataLength), c.announced);
            EXPECT_EQ(rd32(sink.buffers.at(2).data(), Head::FrameRate), 25u);
            EXPECT_EQ(rd32(sink.buffers.at(3).data(), Head::FrameRate), c.fps3);
        }
    }
}

TEST_F(VexSimTest, NoCallbackRunsAfterStopReturns)
{
    VexSim::setPace(VexSim::Pace::RealTime);
    // At 1000 frames a second a callback is due each millisecond, so a stop often falls close to
    // one.
    VexSim::SimDevice d = VexSim::standardDevice("S1", 16, 8, 1000);
    VexSim::addDevice(d);
    ASSERT_NE(USB_Init(), 0);
    const int32_t user = login("S1");
    for (int round = 0; round < 1000; ++round) {
        // A new sink on the stack each round: a callback arriving after the stop would reach an
        // object that is about to be destroyed.
        Sink sink;
        sink.keep = false;
        const int channel = startStream(user, sink);
        ASSERT_GE(channel, 0);
        // Stop at a different moment each round: before, during or between callbacks.
        for (int spin = 0; spin < round % 7; ++spin)
            std::this_thread::yield();
        ASSERT_NE(USB_StopChannel(user, channel), 0);
        // Set only once the stop has returned, so a callback that is still to come would count in
        // afterStop.
        sink.stopped = true;
        const int calls = sink.calls.load();
        std::this_thread::yield();
        ASSERT_EQ(sink.calls.load(), calls);
        ASSERT_EQ(sink.afterStop.load(), 0);
    }
    EXPECT_NE(USB_Cleanup(), 0);
}

// The stop is called on the stream's own thread, so it cannot wait for that thread to finish. It
// has to return and let the stream end after the current callback.
TEST_F(VexSimTest, StopFromInsideTheCallbackEndsTheStreamAfterIt)
{
    VexSim::addDevice(VexSim::standardDevice("S1", 16, 8, 25));
    ASSERT_NE(USB_Init(), 0);
    // Static because the callback below must convert to a plain function pointer, and a lambda
    // with captures does not. The user and the count are set again before use, since statics keep
    // their values when the test is repeated in one process.
    static int32_t s_user = -1;
    static int s_channel = -1;
    static std::atomic<int> s_calls{0};
    s_user = login("S1");
    s_calls = 0;
    std::vector<uint8_t> params(StreamParams::Size, 0);
    wr32(params.data(), StreamParams::SizeField, StreamParams::Size);
    wrPtr(params.data(), StreamParams::Callback, reinterpret_cast<void*>(+[](void*, void*) {
              if (++s_calls == 2)
                  EXPECT_NE(USB_StopChannel(s_user, s_channel), 0);
          }));
    // The callback reads s_channel, which is assigned only when this call returns. In step pace no
    // callback can run before the push below.
    s_channel = USB_StartStreamCallback(s_user, params.data());
    ASSERT_GE(s_channel, 0);
    // Only two of the five frames are delivered before the stream ends, so the push reports
    // failure.
    EXPECT_FALSE(VexSim::pushFrames(s_user, 5));
    EXPECT_EQ(s_calls.load(), 2);
    EXPECT_FALSE(VexSim::channelRunning(s_user));
    EXPECT_NE(USB_Cleanup(), 0);
}

// Starting a second stream for the same user without stopping the first closes the first. Its
// number is then invalid, and its sink receives nothing more.
TEST_F(VexSimTest, RestartRetiresThePreviousChannel)
{
    VexSim::addDevice(VexSim::standardDevice("S1", 16, 8, 25));
    ASSERT_NE(USB_Init(), 0);
    const int32_t user = login("S1");
    Sink first, second;
    first.keep = second.keep = false;
    const int a = startStream(user, first);
    ASSERT_TRUE(VexSim::pushFrames(user, 3));
    const int b = startStream(user, second);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    // Set after the second start has returned, the point from which the first sink must stay
    // quiet.
    first.stopped = true;
    EXPECT_EQ(USB_StopChannel(user, a), 0);
    EXPECT_EQ(USB_GetLastError(), Err::ChannelNotOpen);
    ASSERT_TRUE(VexSim::pushFrames(user, 4));
    EXPECT_EQ(first.calls.load(), 3);
    EXPECT_EQ(first.afterStop.load(), 0);
    EXPECT_EQ(second.calls.load(), 4);
    EXPECT_NE(USB_StopChannel(user, b), 0);
    EXPECT_NE(USB_Cleanup(), 0);
}

TEST_F(VexSimTest, RealTimeStreamFollowsTheFrameRate)
{
    VexSim::setPace(VexSim::Pace::RealTime);
    VexSim::addDevice(VexSim::standardDevice("S1", 16, 8, 50));
    ASSERT_NE(USB_Init(), 0);
    const int32_t user = login("S1");
    Sink sink;
    sink.keep = false;
    ASSERT_GE(startStream(user, sink), 0);
    // The clock starts after the stream, so part of the first interval may already be gone. Nine
    // intervals of 20 ms make 180 ms, and the limit of 170 allows for that. There is no upper
    // limit, so a busy machine does not fail the test.
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_TRUE(VexSim::pushFrames(user, 10));
    // Ten frames at 50 fps take at least 9 intervals.
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(170));
    EXPECT_NE(USB_Cleanup(), 0);
}

TEST_F(VexSimTest, ConfigurationFromJson)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("devices.json").toStdString();
    {
        // The block closes the file, and so writes it out, before USB_Init reads it.
        std::ofstream out(path);
        out << R"({"devices": [{"family": "fpga", "serial": "FP1"},
                  {"family": "standard", "serial": "ST1", "width": 320, "height": 240, "fps": 25,
                   "compression": 1, "scene": {"ambient": 30, "hotSpot": {"cx": 10, "cy": 10, "radius": 4}}}]})";
    }
    // USB_Init reads this variable. It is removed right after the call, so that the devices of
    // this file do not turn up in later tests.
    ASSERT_EQ(setenv("VEXSIM_CONFIG", path.c_str(), 1), 0);
    ASSERT_NE(USB_Init(), 0);
    unsetenv("VEXSIM_CONFIG");
    ASSERT_EQ(VexSim::deviceCount(), 2u);
    // Devices are numbered from 1 in the order of the document.
    const auto fpga = VexSim::device(1);
    const auto standard = VexSim::device(2);
    ASSERT_TRUE(fpga && standard);
    EXPECT_TRUE(fpga->fpga);
    EXPECT_EQ(fpga->rawWidth, 256u);
    EXPECT_FALSE(standard->fpga);
    EXPECT_EQ(standard->rawWidth, 320u);
    EXPECT_EQ(standard->compression, 1);
    EXPECT_TRUE(standard->scene.hotSpot.has_value());
    EXPECT_DOUBLE_EQ(standard->scene.ambient, 30.0);
    EXPECT_NE(USB_Cleanup(), 0);

    // One entry has a good device followed by one of an unknown family: the document is refused as
    // a whole, and the good device is not kept either.
    const char* malformed[] = {
        "", "{", "[]", R"({"devices": 3})", R"({"devices": [{"family": "fpga"}]})",
        R"({"devices": [{"family": "fpga", "serial": "A"}, {"family": "x", "serial": "B"}]})",
        R"({"devices": [{"family": "standard", "serial": "A", "width": 1e12}]})",
        R"({"devices": [{"family": "standard", "serial": "A", "fps": 0}]})",
        R"({"devices": [{"family": "fpga", "serial": "A", "compression": 1}]})",
    };
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        VexSim::reset();
        std::string reason;
        // 0 is also the answer for a valid document with an empty device list, so the reason has
        // to show that this was a refusal.
        EXPECT_EQ(VexSim::loadConfig(text, &reason), 0);
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(VexSim::deviceCount(), 0u);
    }
    std::string reason;
    EXPECT_EQ(VexSim::loadConfigFile(dir.filePath("missing.json").toStdString(), &reason), 0);
    EXPECT_FALSE(reason.empty());
}

// The configuration's JSON reader: what a well-formed document says (escapes, numbers, blanks),
// what it refuses and why; Qt's own parser is the reference for which documents are JSON.
TEST_F(VexSimTest, ConfigurationReaderReadsJsonAsQtDoes)
{
    struct Row
    {
        const char* name;
        std::string text;
        int devices;        // added
        const char* reason; // part of the refusal's reason
        bool json;          // Qt's parser reads it
    };
    // Puts extra fields behind the serial of an otherwise valid device. The text must bring its
    // own leading comma.
    auto one = [](const std::string& fields) {
        return "{\"devices\": [{\"family\": \"standard\", \"serial\": \"S\"" + fields + "}]}";
    };
    // In the raw strings the backslashes reach the reader as escapes. In the ordinary strings the
    // compiler has already turned them into a real line break or the byte 0xFF. The cut at 30
    // characters ends the document inside \"stand, before the closing quote. The first two rows
    // are loaded again by index below and must keep their places.
    const Row rows[] = {
        {"escapes and letters outside ASCII", one(R"(, "product": "a\"b\\c\/d\u00fc\ud83d\ude00\tE")"), 1, "", true},
        {"numbers with fraction and exponent", one(R"(, "width": 3.2e1, "height": 2500E-2, "fps": 0.25e+2)"), 1, "", true},
        {"blanks everywhere", " \t\r\n{ \"devices\" :\n[ ]\t}\r\n", 0, "", true},
        {"a name twice", one(R"(, "fps": 25, "fps": 30)"), 0, "twice", true},
        {"a name twice by escape", one(R"(, "width": 32, "w\u0069dth": 64)"), 0, "twice", true},
        {"nested too deeply", one(", \"scene\": " + std::string(40, '[') + std::string(40, ']')), 0, "deeply", true},
        {"invalid UTF-8", one(", \"product\": \"\xff\""), 0, "UTF-8", false},
        {"a control character", one(", \"product\": \"a\nb\""), 0, "control", true},
        {"an unknown escape", one(R"(, "product": "\x41")"), 0, "escape", true},
        {"a leading zero", one(R"(, "width": 032)"), 0, "expected", false},
        {"a bare point", one(R"(, "width": 32.)"), 0, "point", true},
        {"text after the document", one("") + " x", 0, "after", false},
        {"cut short", one("").substr(0, 30), 0, "closing quote", false},
        {"a lone surrogate", one(R"(, "product": "\ud83d")"), 0, "surrogate", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VexSim::reset();
        std::string reason;
        EXPECT_EQ(VexSim::loadConfig(row.text, &reason), row.devices) << reason;
        // An empty expected text is found in any reason, so for the accepted rows only the device
        // count decides.
        EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
        // Qt's parser as the reference of what is JSON; it is more lenient than the standard:
        // it lets a repeated name pass (the last one counts), nests deeper, takes numbers that
        // end in their point, and control characters, unknown escapes and lone surrogates in
        // texts.
        QJsonParseError error{};
        QJsonDocument::fromJson(QByteArray::fromStdString(row.text), &error);
        EXPECT_EQ(error.error == QJsonParseError::NoError, row.json) << error.errorString().toStdString();
    }
    VexSim::reset();
    ASSERT_EQ(VexSim::loadConfig(rows[0].text), 1);
    EXPECT_EQ(VexSim::device(1)->product, std::string("a\"b\\c/d\xc3\xbc\xf0\x9f\x98\x80\tE"));
    VexSim::reset();
    ASSERT_EQ(VexSim::loadConfig(rows[1].text), 1);
    // The three spellings give whole numbers: 3.2e1 is 32, 2500E-2 is 25 and 0.25e+2 is 25.
    EXPECT_EQ(VexSim::device(1)->rawWidth, 32u);
    EXPECT_EQ(VexSim::device(1)->rawHeight, 25u);
    EXPECT_EQ(VexSim::device(1)->frameRate, 25u);
}

// Two threads read and write the settings of one device each while both streams run, so the
// configuration calls overlap with the rendering of frames and with each other.
TEST_F(VexSimTest, ConfigurationCallsOnTwoStreamingUsersAreSafe)
{
    VexSim::setPace(VexSim::Pace::RealTime);
    VexSim::addDevice(VexSim::standardDevice("S1", 32, 16, 200));
    VexSim::addDevice(VexSim::fpgaDevice("F1"));
    ASSERT_NE(USB_Init(), 0);
    const int32_t users[2] = {login("S1"), login("F1")};
    Sink sinks[2];
    sinks[0].keep = sinks[1].keep = false;
    ASSERT_GE(startStream(users[0], sinks[0]), 0);
    ASSERT_GE(startStream(users[1], sinks[1]), 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                std::vector<uint8_t> block(260, 0);
                uint8_t in[InDesc::Size] = {}, out[OutDesc::SetSize] = {};
                // The output record points at block, so the read fills it. Only the range byte is
                // then changed before the block is written back, which leaves the other settings
                // as they were read.
                wrPtr(out, OutDesc::Output, block.data());
                wr32(out, OutDesc::OutputLen, 260);
                EXPECT_NE(USB_GetDeviceConfig(users[t], Cmd::BasicParam, in, out), 0);
                // Runs through 1, 2 and 3, so each write differs from the one before.
                block[Basic::Range] = uint8_t(1 + i % 3);
                uint8_t setIn[InDesc::Size] = {};
                wrPtr(setIn, InDesc::Input, block.data());
                wr32(setIn, InDesc::InputLen, 260);
                EXPECT_NE(USB_SetDeviceConfig(users[t], Cmd::SetBasicParam, setIn, out), 0);
            }
        });
    }
    for (auto& t : threads)
        t.join();
    // In real time pushFrames waits for frames to come by themselves, so success shows that both
    // streams are still delivering after the configuration calls.
    ASSERT_TRUE(VexSim::pushFrames(users[0], 2));
    ASSERT_TRUE(VexSim::pushFrames(users[1], 1));
    EXPECT_NE(USB_Cleanup(), 0);
}
