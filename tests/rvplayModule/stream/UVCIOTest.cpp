// The live stream input on the simulated camera: construction and capabilities, open with
// the camera's rate and ranges, the two buffer paths with their checks and counters, close,
// and the input's lifetime against the SDK's thread.
#include "rvplayModule/stream/zelStreamIO/realTimeIO/UVCIO/UVCIO.h"

#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "platform/vexusbsdk/VexUsbSDK/VexUsbSDK.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

using namespace OndraSDK;
using namespace VexRec;

namespace {

// Collects what the input hands over. The callback can run on the SDK's thread while the test
// reads, so both sides take the mutex. The callback keeps a pointer to this object, which must
// outlive any delivery.
struct Chunks
{
    std::mutex mutex;
    std::vector<CallBackStreamData> chunks;
    LiveStreamDataCallBack callBack()
    {
        return [this](const CallBackStreamData& d) {
            std::lock_guard<std::mutex> lock(mutex);
            chunks.push_back(d);
        };
    }
    // Takes the mutex itself, and std::mutex is not recursive: code that already holds the lock
    // must read chunks directly, as BufferPathsCheckCopyAndCount does.
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return chunks.size();
    }
};

class UVCIOTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The simulator's state is shared by all tests, so it is cleared before use. The pace is
        // set after the reset, an order the loops below repeat.
        VexSim::reset();
        VexSim::setPace(VexSim::Pace::Step);
        ASSERT_NE(USB_Init(), 0);
    }
    void TearDown() override { VexSim::reset(); }

    // Adds the device and logs in; the configuration gets its kind and raw resolution.
    int32_t login(const VexSim::SimDevice& d)
    {
        // The device has to exist before the login, which finds it by serial number. Returns the
        // user id that open() takes.
        m_device = VexSim::addDevice(d);
        std::vector<uint8_t> rec(Login::Size, 0), result(LoginResult::Size, 0);
        wr32(rec.data(), Login::SizeField, Login::Size);
        wrText(rec.data(), Login::Serial, Login::SerialLen, d.serial);
        m_config = std::make_shared<ZelRVDataConfig>();
        m_config->setDeviceVersionType(d.fpga ? 0 : 1);
        // input() builds from these settings and from m_config, so login() has to run before it;
        // until then the configuration pointer is empty.
        m_settings.rawDataInfo.width = int32_t(d.rawWidth);
        m_settings.rawDataInfo.height = int32_t(d.rawHeight);
        return USB_Login(rec.data(), result.data());
    }
    std::unique_ptr<UVCIO> input()
    {
        auto io = std::make_unique<UVCIO>(m_settings);
        io->setDataConfig(m_config);
        return io;
    }

    int32_t m_device = 0;
    std::shared_ptr<ZelRVDataConfig> m_config;
    RVDataSettings m_settings;
};

} // namespace

TEST(UVCIOCapabilities, DefaultsAndCompletion)
{
    const CapabilityMap c = UVCIO::defaultCapabilities(256, 192);
    const std::vector<std::pair<int32_t, CapabilityItem>> expected = {
        {1, {1, 0, 32, 8}},          {2, {0, 0, 0, 8}},         {3, {0, -17481, 6400, 2}}, {4, {0, 0, 100, 1}},
        {5, {1, 0, 512, 3}},         {6, {1, 0, 640000, 2}},    {7, {1, -17481, 64000, 2}}, {8, {1, 0, 512, 3}},
        {9, {1, -2560, 5120, 2}},    {10, {0, 0, 0, 0}},        {11, {1, 512, 512, 0}},    {23, {0, 512, 512, 0}},
        {24, {0, 0, 1000, 1}},       {25, {0, 0, 64000, 2}},    {26, {0, 0, 512000, 3}},   {27, {0, 512, 512, 0}},
    };
    // Equal sizes together with at() for each expected number mean that the map has exactly these
    // entries, none missing and none extra.
    ASSERT_EQ(c.size(), expected.size());
    for (const auto& [number, item] : expected)
        EXPECT_EQ(c.at(number), item) << number;
    EXPECT_EQ(UVCIO::defaultCapabilities(320, 240).at(11).enabled, 0);

    struct Lens { int32_t factor; bool disabled; };
    // Factors 435 and 436 switch off items 6 and 8, while 512 and 0, the unset value, leave them
    // on. Item 11 must not be affected in any of the cases.
    for (const Lens l : {Lens{435, true}, Lens{436, true}, Lens{512, false}, Lens{0, false}}) {
        RVDataSettings settings;
        settings.rawDataInfo.width = 256;
        settings.rawDataInfo.height = 192;
        settings.deviceInfo.digitalZoom = l.factor;
        UVCIO io(settings);
        const CapabilityMap& m = io.streamDataInfo()->capabilities;
        EXPECT_EQ(m.at(6).enabled == 0, l.disabled) << l.factor;
        EXPECT_EQ(m.at(8).enabled == 0, l.disabled) << l.factor;
        EXPECT_EQ(m.at(11).enabled, 1);
        EXPECT_EQ(io.streamDataInfo()->basicInfo.validBits, 14);
        // Two lines are added to the 192 rows, at two bytes a sample: 194 * 256 * 2 = 99328.
        EXPECT_EQ(io.fpgaChunkBytes(), 194 * 256 * 2);
    }
}

TEST_F(UVCIOTest, OpenTakesTheRateAndTheRanges)
{
    struct Case { const char* name; bool fpga; size_t ranges; uint32_t rate; bool cameraRanges; };
    const Case cases[] = {
        {"three ranges", false, 3, 30, true},
        {"eleven ranges", false, 11, 30, false},
        {"one range", false, 1, 30, false},
        {"fpga", true, 3, 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VexSim::SimDevice d = c.fpga ? VexSim::fpgaDevice("F1") : VexSim::standardDevice("S1", 64, 48, 30);
        d.ranges.clear();
        // The third range, for i = 2, gets number 3, maximum 120 and minimum -12. The index is
        // cast before the subtraction so that it is done with signed numbers.
        for (size_t i = 0; i < c.ranges; ++i)
            d.ranges.push_back({uint8_t(i + 1), int32_t(100 + 10 * i), int32_t(-10 - int32_t(i))});
        const int32_t user = login(d);
        auto io = input();
        rvfix::LogCapture log;
        ASSERT_TRUE(io->open(StreamOpenParam{"", user}));
        EXPECT_TRUE(io->isOpen());
        EXPECT_EQ(io->rawFrameRate(), c.rate);
        EXPECT_EQ(io->streamDataInfo()->basicInfo.frameRate, c.rate);
        EXPECT_TRUE(log.contains("startTakingStream " + std::to_string(user) + " success!!!"));
        EXPECT_TRUE(log.contains("getDeviceRawRate FrameRate:" + std::to_string(c.rate)));
        const CapabilityMap& m = io->streamDataInfo()->capabilities;
        // The camera's ranges are used only for the standard device with three of them. With one
        // or eleven ranges, or on the FPGA device, the two built-in ranges stay.
        if (c.cameraRanges) {
            EXPECT_EQ(m.at(12), (CapabilityItem{1, 3, 3, 8}));
            // The limits are stored times 512, minimum first: range 0 from -10 to 100 becomes
            // -5120 to 51200. The ranges fill items 13 to 15, so item 16 must be absent.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(m.at(13 + i), (CapabilityItem{1, (-10 - i) * 512, (100 + 10 * i) * 512, 3}));
            EXPECT_EQ(m.count(16), 0u);
        } else {
            EXPECT_EQ(m.at(12), (CapabilityItem{1, 2, 2, 8}));
            EXPECT_EQ(m.at(13), (CapabilityItem{1, -10240, 76800, 3}));
            EXPECT_EQ(m.at(14), (CapabilityItem{1, 51200, 179200, 3}));
        }
        // The data configuration must receive the same capabilities as the input, after the ranges
        // have been filled in.
        EXPECT_EQ(m_config->settings().capabilities, m);
        ASSERT_TRUE(io->close());
        // Brings the simulator back to the state SetUp left, so the next case starts without this
        // case's device or login.
        VexSim::reset();
        VexSim::setPace(VexSim::Pace::Step);
        ASSERT_NE(USB_Init(), 0);
    }
}

TEST_F(UVCIOTest, BufferPathsCheckCopyAndCount)
{
    struct Case { const char* name; bool fpga; VexSim::StreamFaults faults; bool delivered; const char* log; };
    // 48 rows and two additional lines of 64 two-byte samples, 6400 bytes. The huge case subtracts
    // this from 0xFFFFFFF0 so that the sum stays just below 2^32, where adding a head's length in
    // 32 bits would wrap.
    const uint32_t standardData = 64 * 50 * 2;
    const Case cases[] = {
        {"standard", false, {}, true, nullptr},
        {"131 bytes", false, {131, 0, -1, 0}, false, nullptr},
        {"announces more", false, {0, 100, -1, 0}, false, "outwardUvcDataBack failed"},
        {"huge head length", false, {0, 0xFFFFFFF0u - standardData, -1, 0}, false, "outwardUvcDataBack failed"},
        {"fpga", true, {}, true, nullptr},
        {"short fpga", true, {99327, 0, -1, 0}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset stands at the start of the loop because refused cases leave it early through
        // continue.
        VexSim::reset();
        VexSim::setPace(VexSim::Pace::Step);
        ASSERT_NE(USB_Init(), 0);
        VexSim::SimDevice d = c.fpga ? VexSim::fpgaDevice("F1") : VexSim::standardDevice("S1", 64, 48, 25);
        d.faults = c.faults;
        const int32_t user = login(d);
        auto io = input();
        Chunks chunks;
        ASSERT_TRUE(io->open(StreamOpenParam{"", user}));
        io->setStreamDataCallBack(chunks.callBack());
        rvfix::LogCapture log;
        ASSERT_TRUE(VexSim::pushFrames(user, 3));
        // login() made a new configuration for this case, so the counters hold only these three
        // buffers.
        const uint64_t kilobytes = m_config->takeReceivedKilobytes();
        const uint64_t frames = m_config->takeDeviceFrames();
        if (!c.delivered) {
            // A refused buffer must neither reach the callback nor be counted as a frame or as
            // received data.
            EXPECT_EQ(chunks.count(), 0u);
            EXPECT_EQ(frames, 0u);
            EXPECT_EQ(kilobytes, 0u);
            if (c.log)
                EXPECT_TRUE(log.contains(c.log));
            continue;
        }
        ASSERT_EQ(chunks.count(), 3u);
        const size_t length = c.fpga ? 256 * 392 * 2 : Head::Size + standardData;
        EXPECT_EQ(frames, 3u);
        // Each buffer is rounded down to whole kilobytes before it is added: an FPGA buffer of
        // 200704 bytes counts 196, so three make 588.
        EXPECT_EQ(kilobytes, 3 * (length / 1024));
        std::lock_guard<std::mutex> lock(chunks.mutex);
        // On the FPGA path the counter takes the whole buffer but the callback gets only the 99328
        // bytes of fpgaChunkBytes(). A standard buffer is passed on in full, head included.
        const size_t expected = c.fpga ? size_t(io->fpgaChunkBytes()) : length;
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(chunks.chunks[k].streamDataVec.size(), expected);
            EXPECT_EQ(chunks.chunks[k].timeStamp, int32_t(VexSim::frameStamp(uint32_t(k), c.fpga ? 25 : 25)));
        }
    }
}

TEST_F(UVCIOTest, CloseStopsTheStreamOnce)
{
    const int32_t user = login(VexSim::standardDevice("S1", 32, 24, 25));
    {
        auto io = input();
        ASSERT_TRUE(io->open(StreamOpenParam{"", user}));
        rvfix::LogCapture log;
        ASSERT_TRUE(io->close());
        EXPECT_TRUE(log.contains("stopTakingStream " + std::to_string(user) + " success!!!"));
        EXPECT_EQ(io->userId(), -1);
        EXPECT_FALSE(io->isOpen());
        EXPECT_FALSE(VexSim::channelRunning(user));
        // The first close set the user id to -1, so a second one has nothing to stop and reports
        // false.
        EXPECT_FALSE(io->close());
        EXPECT_TRUE(log.contains("stopTakingStream failed lUserID < 0"));
    }
    // After setUserId(-1) the camera's stream is left running for the next player.
    auto io = input();
    ASSERT_TRUE(io->open(StreamOpenParam{"", user}));
    // Dropping the user id detaches the input from the camera: close() then returns false and the
    // channel keeps running and delivering frames.
    io->setUserId(-1);
    EXPECT_FALSE(io->close());
    EXPECT_TRUE(VexSim::channelRunning(user));
    EXPECT_TRUE(VexSim::pushFrames(user, 2));
    // A live input has no read position, hence -1.
    EXPECT_EQ(io->tell(), -1);
    EXPECT_FALSE(io->fetchStreamDataInfo(nullptr));
}

TEST_F(UVCIOTest, BuffersAfterTheInputIsGoneAreDropped)
{
    VexSim::setPace(VexSim::Pace::RealTime);
    const int32_t user = login(VexSim::standardDevice("S1", 32, 24, 500));
    // Declared outside the inner scope so that a buffer delivered while the input is being
    // destroyed still finds its target.
    Chunks chunks;
    {
        auto io = input();
        ASSERT_TRUE(io->open(StreamOpenParam{"", user}));
        io->setStreamDataCallBack(chunks.callBack());
        ASSERT_TRUE(VexSim::pushFrames(user, 5));
        io->setUserId(-1);   // the stream is not stopped by the destructor either
    }
    // Counted after the input is destroyed; the 20 further frames may then add no more than the
    // one buffer already on its way.
    const size_t before = chunks.count();
    ASSERT_TRUE(VexSim::pushFrames(user, 20));
    EXPECT_LE(chunks.count(), before + 1);   // at most the buffer in flight at destruction
    EXPECT_TRUE(VexSim::channelRunning(user));
}

TEST_F(UVCIOTest, InstallingTheCallbackWhileFramesArrive)
{
    VexSim::setPace(VexSim::Pace::RealTime);
    const int32_t user = login(VexSim::standardDevice("S1", 16, 8, 1000));
    auto io = input();
    ASSERT_TRUE(io->open(StreamOpenParam{"", user}));
    Chunks chunks;
    // At 1000 frames a second the SDK's thread delivers while the callback is being replaced, so
    // installing and calling it must be guarded against each other.
    for (int i = 0; i < 1000; ++i)
        io->setStreamDataCallBack(chunks.callBack());
    ASSERT_TRUE(VexSim::pushFrames(user, 5));
    EXPECT_GE(chunks.count(), 4u);
    // chunks is declared after io and so is destroyed first; closing here stops the stream while
    // the callback's target still exists.
    ASSERT_TRUE(io->close());
}
