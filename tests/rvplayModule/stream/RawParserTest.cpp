// The file parser over generated videos: binding, cutting every frame, events, the frame
// index, a ring smaller than the reads, heads inside frame data, per-frame additional
// information, and corrupt files.
#include "rimage/OndraRImageV1.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"
#include "rvplayModule/stream/zelStreamParser/byteInParser/ZelRawParser.h"
#include "tests/rvplayModule/TestRules.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

using namespace OndraSDK;

// ---- Allocation hook: the bytes the process holds, and their peak -------------------------

namespace {
// Replaces the program's allocation functions to count live bytes and their peak, then drives a
// ZelRawParser through a ZelFileIO over files written by rvfix. Each test writes a spec to a
// temporary directory and binds a parser with the fixture's configuration. The playback tests then
// alternate io.read, which feeds the parser's ring, with parseStream and takePacket, and compare
// the result with the spec and the layout the writer returned. The last error code persists
// between calls, so it is usually cleared before a call that is judged by it. The peak counter
// serves only the test of corrupt files.
std::atomic<int64_t> g_liveBytes{0};
std::atomic<int64_t> g_peakBytes{0};
// Room in front of each block for its size. Sixteen bytes rather than sizeof(size_t) keep the
// caller's pointer aligned where malloc aligns to 16.
constexpr size_t kAllocHeader = 16;

// Stores n in front of the block and returns the address 16 bytes further on, so that hookedFree
// can subtract the same n. A request for 100 bytes takes 116 from malloc and counts as 100.
void* hookedAlloc(size_t n)
{
    void* p = std::malloc(n + kAllocHeader);
    if (p == nullptr)
        throw std::bad_alloc();
    *static_cast<size_t*>(p) = n;
    const int64_t live = g_liveBytes += int64_t(n);
    // Raises the peak without a lock. A failed exchange reloads the current peak, so the loop ends
    // once this thread has stored its value or another thread has stored one at least as high.
    int64_t peak = g_peakBytes.load();
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(p) + kAllocHeader;
}

// Steps back to the header for the size and the address malloc gave. Null has no header and is
// skipped; any other pointer must come from hookedAlloc.
void hookedFree(void* q)
{
    if (q == nullptr)
        return;
    void* p = static_cast<char*>(q) - kAllocHeader;
    g_liveBytes -= int64_t(*static_cast<size_t*>(p));
    std::free(p);
}
} // namespace

// These replacements act on the whole program, not just this file. New and delete must be replaced
// together: the library's own delete would free an address 16 bytes past the one malloc returned.
void* operator new(size_t n) { return hookedAlloc(n); }
void* operator new[](size_t n) { return hookedAlloc(n); }
void operator delete(void* p) noexcept { hookedFree(p); }
void operator delete[](void* p) noexcept { hookedFree(p); }
void operator delete(void* p, size_t) noexcept { hookedFree(p); }
void operator delete[](void* p, size_t) noexcept { hookedFree(p); }

namespace {

// Default read size. A frame is a 192-byte head plus 384 x 288 x 2 = 221184 bytes of samples, so a
// read spans a little over nine frames and the parser has to join the cut one with the next read.
constexpr int64_t kBlock = 2077440;

// The additional information of the test videos: three rules (the global one first) with ids
// 5, 7 and 9, palette
// 3, no manufacturer, range type 2 whose capability is absent (low == high).
StreamDataInfo addInfo(uint32_t palette = 3, int rules = 3)
{
    StreamDataInfo info;
    // The ids differ from the rules' positions, so the binding test can see that the parser
    // renumbers them to 0, 1 and 2.
    for (int i = 0; i < rules; ++i)
        info.measureRuleInfo.rules.push_back(testRule(i == 0 ? 1 : 2, "R" + std::to_string(i), 5 + 2 * i));
    info.imagePaletteParams.paletteType = palette;
    info.deviceInfo.rangeIndex = 2;
    info.deviceInfo.rangeLow = -20 * 512;
    info.deviceInfo.rangeHigh = 150 * 512;
    info.deviceInfo.model = "T1";
    return info;
}

struct Events {
    std::vector<int> codes;
    // Packets queued at the moment of each event 0, sampled inside the callback because the count
    // changes as soon as packets are taken.
    std::vector<size_t> waitingAtEvent0;
};

class RawParserTest : public ::testing::Test
{
protected:
    std::string path(const std::string& name) const { return m_dir.filePath(QString::fromStdString(name)).toStdString(); }

    rvfix::RvSpec spec100() const
    {
        // Size and rate stay at the spec's defaults, which the tests expect to be 384 x 288 at 25
        // frames a second.
        rvfix::RvSpec spec;
        spec.frames = 100;
        spec.addInfoStream = addInfo();
        return spec;
    }

    // Binds a parser over the file; the parser keeps the events.
    bool bind(const std::string& file, ZelRawParser& parser, ZelFileIO& io, Events* events = nullptr)
    {
        // The configuration and the callback go in before setStreamIO, because binding already
        // reads the file and its events should be recorded too.
        parser.setDataConfig(m_config);
        if (events)
            parser.setParseEventCallBack([events, &parser](int e) {
                events->codes.push_back(e);
                if (e == 0)
                    events->waitingAtEvent0.push_back(parser.packetCount());
            });
        return io.openFile(file) && parser.setStreamIO(&io);
    }

    // Reads the whole file through the input and parses it; packets are taken whenever more
    // than `keep` wait. A bounded number of rounds: nothing hangs.
    std::vector<RVPacket> parseAll(ZelRawParser& parser, ZelFileIO& io, int64_t block = kBlock, size_t keep = 6,
                                   std::function<void(const RVPacket&)> onPacket = nullptr)
    {
        std::vector<RVPacket> packets;
        auto take = [&] {
            RVPacket p;
            while (parser.takePacket(p)) {
                if (onPacket)
                    onPacket(p);
                packets.push_back(std::move(p));
            }
        };
        // Feeds the ring, then parses until nothing more can be cut from it. A block refused for
        // lack of room is tried again in the next round, after parsing has freed some.
        for (int round = 0; round < 10000; ++round) {
            const bool read = io.read(block);
            while (parser.parseStream()) {
                // Leaves some packets waiting while parsing goes on. With the default of 6, the
                // seventh packet triggers a drain of the whole queue.
                if (parser.packetCount() > keep)
                    take();
            }
            // A failed read alone does not mean the end, since the ring may just be full, and an
            // input at its end may still leave frames in the ring.
            if (!read && io.isEnd() && parser.parseState() == ParseState::Complete)
                break;
        }
        // Collects the packets that stayed at or below the limit and so were never taken in the
        // loop.
        take();
        return packets;
    }

    // Belongs to the fixture, so the directory outlives the inputs and parsers that are locals of
    // a test.
    QTemporaryDir m_dir;
    // Shared with the parser. A test that binds several times replaces it before bind, so that
    // rules and palette from one run do not reach the next.
    std::shared_ptr<ZelRVDataConfig> m_config = std::make_shared<ZelRVDataConfig>();
};

} // namespace

TEST_F(RawParserTest, BindingCompletesTheStreamInformation)
{
    const std::string file = path("bind.rv");
    ASSERT_TRUE(rvfix::writeRv(file, spec100()));
    ZelFileIO io;
    ZelRawParser parser;
    ASSERT_TRUE(bind(file, parser, io));
    // Binding reads the block at the file's end but must leave the input on the first frame, right
    // after the 120-byte file head.
    EXPECT_EQ(io.tell(), 120);
    // The size when the constructor gets none, 32 MiB. A size passed to it is in KiB.
    EXPECT_EQ(parser.ringCapacity(), 32u << 20);
    const StreamDataInfo& info = *parser.streamDataInfo();
    EXPECT_EQ(info.basicInfo.width, 384u);
    EXPECT_EQ(info.basicInfo.height, 288u);
    ASSERT_EQ(info.measureRuleInfo.rules.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(info.measureRuleInfo.rules[size_t(i)].id, i);
    // The picture library names the maker when the block's text is empty; "Calidrex" is the
    // parser's own default for a picture without one (see the corrupt files).
    EXPECT_EQ(info.deviceInfo.manufacturer, "CALIDREX");
    EXPECT_EQ(info.deviceInfo.model, "T1");
    // The written block has no capability for range type 2, so entry 14 must have been built from
    // the device's own low and high.
    ASSERT_EQ(info.capabilities.count(14), 1u);
    const CapabilityEntry range = info.capabilities.at(14);
    EXPECT_EQ(range.enabled, 1);
    EXPECT_EQ(range.minimum, -20 * 512);
    EXPECT_EQ(range.maximum, 150 * 512);
    EXPECT_EQ(range.valueFormat, 3);
    EXPECT_EQ(info.capabilities.at(3).minimum, -17481);         // fixed entries
    EXPECT_EQ(info.capabilities.at(26).maximum, 512000);
    EXPECT_EQ(info.capabilities.at(11).enabled, 0);             // 384 x 288 > 49152
    EXPECT_EQ(info.imagePaletteParams.paletteType, 3u);
    std::tm when{};
    // tm_mon counts from 0, so 8 is September. tm_isdst = -1 lets mktime decide on daylight
    // saving, and the expected value is in the machine's local time.
    when.tm_year = 2024 - 1900, when.tm_mon = 8, when.tm_mday = 26, when.tm_hour = 13, when.tm_min = 45;
    when.tm_sec = 7, when.tm_isdst = -1;
    EXPECT_EQ(info.deviceInfo.shootTime, int64_t(std::mktime(&when)));
    EXPECT_EQ(info.videoInfo.size(), 144u);
    // 100 frames at 25 a second last 4 seconds.
    EXPECT_EQ(parser.totalTime(), 4u);
    EXPECT_EQ(parser.frameRate(), 25u);
    EXPECT_EQ(parser.frameTotal(), 100u);
    TempRange out;
    EXPECT_TRUE(parser.tempRangeCapability(out, 2));
    EXPECT_EQ(out.low, -20 * 512);
    // An absent range still returns true, with low 0 and the requested flag, so the return value
    // alone does not tell that a range exists.
    EXPECT_TRUE(parser.tempRangeCapability(out, 7));   // 13: absent
    EXPECT_EQ(out.low, 0);
    EXPECT_EQ(out.rangeFlag, 7);

    // Bound once: a second input is refused.
    ZelFileIO other;
    ASSERT_TRUE(other.openFile(file));
    EXPECT_FALSE(parser.setStreamIO(&other));
    ZelRawParser unbound;
    ZelFileIO closed;
    EXPECT_FALSE(unbound.setStreamIO(nullptr));
    EXPECT_FALSE(unbound.setStreamIO(&closed));
}

TEST_F(RawParserTest, WholeFileComesOutFrameByFrame)
{
    const rvfix::RvSpec spec = spec100();
    const std::string file = path("whole.rv");
    rvfix::RvLayout layout;
    ASSERT_TRUE(rvfix::writeRv(file, spec, &layout));
    ZelFileIO io;
    std::vector<int> ioEvents;
    // Set before bind, so that the events of the binding's own read are counted below.
    io.setIOEventCallBack([&](int e) { ioEvents.push_back(e); });
    ZelRawParser parser;
    Events events;
    ASSERT_TRUE(bind(file, parser, io, &events));
    const std::vector<RVPacket> packets = parseAll(parser, io);
    ASSERT_EQ(packets.size(), 100u);
    for (uint32_t k = 0; k < 100; ++k) {
        SCOPED_TRACE(k);
        const RVPacket& p = packets[k];
        EXPECT_EQ(p.rawDataVec, rvfix::rampFrame(384, 288, k));
        EXPECT_EQ(p.headInfo.timeStamp, rvfix::frameTimeMs(spec, k));
        EXPECT_EQ(p.headInfo.captureTimeText, rvfix::frameTimeText(spec, k));
        EXPECT_EQ(p.headInfo.width, 384u);
        EXPECT_EQ(p.headInfo.height, 288u);
        EXPECT_EQ(p.headInfo.sampleFormat, 16u);
        // Every frame refers to the same block at the end of the file.
        EXPECT_EQ(p.headInfo.unFileOffset, layout.addInfoOffset);
    }
    EXPECT_EQ(packets[0].headInfo.captureTimeText, "2024/09/26 13:45:07.123");
    // Checks the fixture's clock against literals: 99 frames of 40 ms are 3960 ms, and 07.123 +
    // 3.960 = 11.083.
    EXPECT_EQ(packets[99].headInfo.captureTimeText, "2024/09/26 13:45:11.083");
    EXPECT_EQ(std::count(events.codes.begin(), events.codes.end(), 2), 1);
    EXPECT_EQ(std::count(events.codes.begin(), events.codes.end(), 5), 1);
    EXPECT_EQ(events.codes.back(), 5);
    EXPECT_FALSE(events.waitingAtEvent0.empty());
    for (size_t waiting : events.waitingAtEvent0)
        EXPECT_GE(waiting, 4u);
    EXPECT_TRUE(parser.isInputDrained());
    // The binding's read of the block at the file's end, the last frame block, the read at the end.
    EXPECT_EQ(std::count(ioEvents.begin(), ioEvents.end(), 5), 3);
    // The configuration took the rules and palette of the first frame's block.
    EXPECT_EQ(m_config->measureRuleInfo().rules.size(), 3u);
    EXPECT_EQ(m_config->settings().imagePaletteParams.paletteType, 3u);
    EXPECT_EQ(m_config->settings().rawDataInfo.width, 384);
}

TEST_F(RawParserTest, FrameIndexAndPositions)
{
    const std::string file = path("index.rv");
    rvfix::RvLayout layout;
    ASSERT_TRUE(rvfix::writeRv(file, spec100(), &layout));
    {
        // Before indexing: the estimate.
        ZelFileIO io;
        ZelRawParser parser;
        ASSERT_TRUE(bind(file, parser, io));
        const uint64_t S = layout.size, F = 120, E = layout.addInfoLength;
        // The estimate spreads the bytes between the file head and the block evenly over the 100
        // frames and takes k - 1 shares, so frame 50 gets 49 of them. The head's 120 bytes are not
        // added; they only serve as the lower limit, as for frame 2.
        EXPECT_EQ(parser.framePosition(50), (S - F - E) * 49 / 100);
        EXPECT_EQ(parser.framePosition(2), std::max<uint64_t>(F, (S - F - E) * 1 / 100));
        EXPECT_EQ(parser.framePosition(1), layout.frameOffsets[1]);   // from the first head
    }
    ZelFileIO io;
    ZelRawParser parser;
    ASSERT_TRUE(bind(file, parser, io));
    ASSERT_TRUE(parser.buildFrameIndex());
    // Indexing has to put the input back on the first frame, so that playback can start straight
    // after it.
    EXPECT_EQ(io.tell(), 120);
    for (uint32_t k = 0; k < 100; ++k)
        ASSERT_EQ(parser.framePosition(k), layout.frameOffsets[k]) << k;
    // One past the last frame gives the end of the frames, which is where the block starts.
    // Indexes further out give size + 1, a position outside the file, and a negative one gives 0.
    EXPECT_EQ(parser.framePosition(100), layout.addInfoOffset);
    EXPECT_EQ(parser.framePosition(-1), 0u);
    EXPECT_EQ(parser.framePosition(0), 120u);
    EXPECT_EQ(parser.framePosition(150), layout.size + 1);

    // Heads that all claim to be frame 0: the index makes no progress.
    rvfix::RvSpec stalled = spec100();
    for (uint32_t k = 1; k < 100; ++k)
        stalled.corruptions.push_back({rvfix::Field::FrameIndex, k, 0});
    const std::string bad = path("stalled.rv");
    ASSERT_TRUE(rvfix::writeRv(bad, stalled));
    ZelFileIO badIo;
    ZelRawParser badParser;
    ASSERT_TRUE(bind(bad, badParser, badIo));
    OndraRVP::setLastError(0);
    EXPECT_FALSE(badParser.buildFrameIndex());
    EXPECT_EQ(OndraRVP::lastError(), 12064);
    // The position is restored on failure too, so the file can still be played without an index.
    EXPECT_EQ(badIo.tell(), 120);

    ZelRawParser noInput;
    EXPECT_FALSE(noInput.buildFrameIndex());
    EXPECT_EQ(OndraRVP::lastError(), 12033);
    EXPECT_EQ(noInput.framePosition(5), 0u);
}

TEST_F(RawParserTest, FullRingRefusesAndTheInputReadsTheBlockAgain)
{
    const std::string file = path("small_ring.rv");
    ASSERT_TRUE(rvfix::writeRv(file, spec100()));
    ZelFileIO io;
    // 512 KiB is 524288 bytes: one read of 300000 fits, two in a row need 600000 and do not.
    ZelRawParser parser(512);
    ASSERT_TRUE(bind(file, parser, io));
    int refusals = 0;
    std::vector<RVPacket> packets;
    for (int round = 0; round < 10000 && parser.parseState() != ParseState::Complete; ++round) {
        // Two reads before parsing: the second finds the ring short of room.
        for (int twice = 0; twice < 2; ++twice) {
            const int64_t before = io.tell();
            OndraRVP::setLastError(0);
            const bool read = io.read(300000);
            if (!read && OndraRVP::lastError() == 0xA064) {
                ++refusals;
                // The refused block must not move the file position; otherwise its bytes would be
                // skipped and the frames compared below would be damaged or missing.
                EXPECT_EQ(io.tell(), before);
            }
        }
        while (parser.parseStream()) {
        }
        RVPacket p;
        while (parser.takePacket(p))
            packets.push_back(std::move(p));
    }
    EXPECT_GT(refusals, 0);
    ASSERT_EQ(packets.size(), 100u);
    for (uint32_t k = 0; k < 100; ++k)
        ASSERT_EQ(packets[k].rawDataVec, rvfix::rampFrame(384, 288, k)) << k;
}

TEST_F(RawParserTest, HeadsInsideFrameDataAndFalseHeads)
{
    // Every frame's samples carry "HMHF" and, in frame 10, a whole false head (right magic,
    // wrong payload magic) in its second half.
    rvfix::RvSpec spec = spec100();
    spec.frames = 20;
    spec.fps = 5;
    // Has to stay a constant: the lambda below captures nothing and can use it only because its
    // value is known at compile time.
    const size_t fakeAt = 150000;
    spec.frameData = [](uint32_t k) {
        std::vector<uint8_t> data = rvfix::rampFrame(384, 288, k);
        std::memcpy(data.data() + 1000, "HMHF", 4);
        // Only the four mark bytes are written. The other 188 bytes taken as the rest of the head
        // are ordinary samples, which is why decomposing it fails.
        if (k == 10)
            std::memcpy(data.data() + fakeAt, "HMHF", 4);
        return data;
    };
    const std::string file = path("heads_in_data.rv");
    rvfix::RvLayout layout;
    ASSERT_TRUE(rvfix::writeRv(file, spec, &layout));
    ZelFileIO io;
    ZelRawParser parser;
    ASSERT_TRUE(bind(file, parser, io));
    const std::vector<RVPacket> all = parseAll(parser, io);
    ASSERT_EQ(all.size(), 20u);
    // Read in sequence, the marks inside the samples must neither split a frame nor change its
    // data.
    for (uint32_t k = 0; k < 20; ++k)
        EXPECT_EQ(all[k].rawDataVec, spec.frameData(k)) << k;

    // Positioned inside frame 10 just before the false head: it is decomposed, refused, its
    // 192 bytes are lost and the search goes on to frame 11.
    parser.reset();
    // This lands past the mark at 1000, so the false head at 150000 is the only one met before
    // frame 11.
    ASSERT_TRUE(io.seek(int64_t(layout.frameOffsets[10] + 192 + fakeAt - 10)));
    rvfix::LogCapture log;
    const std::vector<RVPacket> rest = parseAll(parser, io);
    EXPECT_TRUE(log.contains("[FAIL]parseFrameHead failed：decompose_one_raw_fram ret = 34"));
    // Frames 11 to 19 make nine packets; the rest of frame 10 is dropped.
    ASSERT_EQ(rest.size(), 9u);
    EXPECT_EQ(rest[0].headInfo.timeStamp, rvfix::frameTimeMs(spec, 11));
}

// Frames 50 and later refer to a second block (palette 5, two rules). Without a rule edit
// the palette and the rules change once, at frame 50; after an edit at frame 30 the rules
// are never replaced, while the palette is applied again for every frame.
TEST_F(RawParserTest, PerFrameAdditionalInformation)
{
    rvfix::RvSpec spec = spec100();
    spec.secondAddInfo = addInfo(5, 2);
    spec.secondFrom = 50;
    const std::string file = path("second_block.rv");
    ASSERT_TRUE(rvfix::writeRv(file, spec));
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit);
        m_config = std::make_shared<ZelRVDataConfig>();
        ZelFileIO io;
        ZelRawParser parser;
        ASSERT_TRUE(bind(file, parser, io));
        std::vector<uint32_t> palettes;
        std::vector<size_t> ruleCounts;
        for (int round = 0; round < 10000 && parser.parseState() != ParseState::Complete; ++round) {
            io.read(200000);
            for (;;) {
                // parseStream can return true without queueing a packet. Nothing is taken from the
                // queue in this test, so a higher count means a frame was just finished and the
                // configuration shows that frame's state.
                const size_t before = parser.packetCount();
                if (!parser.parseStream())
                    break;
                if (parser.packetCount() == before)
                    continue;
                palettes.push_back(m_config->settings().imagePaletteParams.paletteType);
                ruleCounts.push_back(m_config->measureRuleInfo().rules.size());
                // Runs after the thirtieth frame, index 29, is recorded, so index 30 is the first
                // to see the edit. Palette 9 never shows up in the list because the next frame
                // applies its own again.
                if (edit && palettes.size() == 30) {
                    MeasureRule edited = m_config->measureRuleInfo().rules.at(1);
                    edited.name = "edited";
                    ASSERT_TRUE(parser.changeNormalMeasureInfo(edited));
                    EXPECT_TRUE(m_config->rulesEdited());
                    ImagePaletteParameters palette;
                    palette.paletteType = 9;
                    ASSERT_TRUE(parser.changePaltteColor(palette));
                }
            }
        }
        ASSERT_EQ(palettes.size(), 100u);
        for (size_t k = 0; k < 100; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(palettes[k], k < 50 ? 3u : 5u);
            // Reads as (edit or k < 50) ? 3 : 2, so an edit keeps three rules even after frame 50.
            EXPECT_EQ(ruleCounts[k], edit || k < 50 ? 3u : 2u);
        }
        if (edit)
            EXPECT_EQ(m_config->measureRuleInfo().rules.at(1).name, "edited");
    }
}

// Frame 5 refers to a second block; its reference is corrupted. The reference is refused
// with 0xA016 and its line, nothing is read, and the packet is still queued.
TEST_F(RawParserTest, ReferencesOutsideTheBlockAreRefusedAndThePacketKept)
{
    rvfix::RvSpec base = spec100();
    base.frames = 10;
    base.fps = 5;
    base.secondAddInfo = addInfo(5, 2);
    base.secondFrom = 5;
    rvfix::RvLayout layout;
    // A clean file is written first only to learn the offsets; the corrupted values below are
    // placed one byte outside the limits it reports.
    ASSERT_TRUE(rvfix::writeRv(path("probe.rv"), base, &layout));
    struct Case {
        const char* name;
        rvfix::Field field;
        uint64_t value;
        const char* logged;
    } cases[] = {
        {"before_the_block", rvfix::Field::ExtendOffsetLow, layout.addInfoOffset - 1, "[FAIL]decoder failed：unFileOffset  = "},
        {"beyond_the_block", rvfix::Field::ExtendLength, layout.secondLength + 1, "[FAIL]decoder failed：unRealOffset  = "},
        {"four_gib", rvfix::Field::ExtendLength, 0xFFFFFFFFu, "[FAIL]decoder failed：unRealOffset  = "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rvfix::RvSpec spec = base;
        spec.corruptions = {{c.field, 5, c.value}};
        const std::string file = path(std::string(c.name) + ".rv");
        ASSERT_TRUE(rvfix::writeRv(file, spec));
        m_config = std::make_shared<ZelRVDataConfig>();
        ZelFileIO io;
        ZelRawParser parser;
        ASSERT_TRUE(bind(file, parser, io));
        // With all ten frames in the ring, each parseStream call cuts exactly one, so the index in
        // errors is the frame number.
        ASSERT_TRUE(io.read(int64_t(layout.addInfoOffset - 120)));   // every frame at once
        rvfix::LogCapture log;
        std::vector<int32_t> errors;
        size_t packets = 0;
        while (parser.parseStream()) {
            // Taken before the packets are drained and then cleared, so each entry belongs to its
            // own frame. The first entry may hold a code from before the loop and is not checked.
            errors.push_back(OndraRVP::lastError());
            OndraRVP::setLastError(0);
            RVPacket p;
            while (parser.takePacket(p))
                ++packets;
        }
        EXPECT_EQ(packets, 10u);
        ASSERT_EQ(errors.size(), 10u);
        EXPECT_EQ(errors[5], 0xA016);
        EXPECT_EQ(errors[4], 0);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

// Corrupt files: each is refused or played with defaults; the parse loop ends and memory
// stays within three rings.
TEST_F(RawParserTest, CorruptFilesAreRefusedOrDefaulted)
{
    rvfix::RvLayout probe;
    rvfix::RvSpec base = spec100();
    base.frames = 12;
    base.fps = 5;
    ASSERT_TRUE(rvfix::writeRv(path("probe.rv"), base, &probe));
    struct Case {
        const char* name;
        std::vector<rvfix::Corruption> corruptions;
        bool binds;
        bool defaults;
    } cases[] = {
        {"add_info_4_gib", {{rvfix::Field::ExtendLength, 0, 0xFFFFFFFFu}}, false, false},
        {"stream_size_64_mib", {{rvfix::Field::PayloadStreamLength, 5, 64u << 20}}, true, false},
        {"first_reference_in_frames",
         {{rvfix::Field::ExtendOffsetLow, 0, probe.frameOffsets[6]}, {rvfix::Field::ExtendLength, 0, 4000}}, true, true},
        {"first_block_does_not_read", {{rvfix::Field::AddInfoMagic, 0, 0x21212121}}, true, true},
    };
    // One MiB holds four whole frames of 221376 bytes, far less than the 64 MiB and 4 GiB the
    // corrupted lengths claim.
    constexpr uint32_t kRingKiB = 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rvfix::RvSpec spec = base;
        spec.corruptions = c.corruptions;
        const std::string file = path(std::string(c.name) + ".rv");
        ASSERT_TRUE(rvfix::writeRv(file, spec));
        m_config = std::make_shared<ZelRVDataConfig>();
        // Measured before the input and the parser exist, so that the ring itself counts towards
        // the limit.
        const int64_t baseline = g_liveBytes.load();
        g_peakBytes = baseline;
        {
            ZelFileIO io;
            ZelRawParser parser(kRingKiB);
            // Cleared because a file played with defaults binds successfully and reports its bad
            // block only through the error code.
            OndraRVP::setLastError(0);
            const bool bound = bind(file, parser, io);
            EXPECT_EQ(bound, c.binds);
            if (!bound) {
                EXPECT_EQ(OndraRVP::lastError(), 0xA016);
                continue;
            }
            if (c.defaults)
                EXPECT_EQ(OndraRVP::lastError(), 0xA016);
            size_t packets = 0;
            int rounds = 0;
            for (; rounds < 1000 && parser.parseState() != ParseState::Complete; ++rounds) {
                io.read(256 * 1024);
                RVPacket p;
                // Packets are taken after every parse step. Left in the queue, twelve frames of
                // 221184 bytes plus the ring would come to about 3.7 million bytes, above the
                // limit of 3145728.
                while (parser.parseStream())
                    while (parser.takePacket(p))
                        ++packets;
            }
            // Stopping at the round limit means the parser never reached its end, so a stuck loop
            // fails here and does not hang the run.
            EXPECT_LT(rounds, 1000);
            EXPECT_GT(packets, 0u);
            EXPECT_LE(packets, 12u);
            if (c.defaults) {
                EXPECT_EQ(parser.streamDataInfo()->deviceInfo.manufacturer, "Calidrex");
                EXPECT_TRUE(parser.streamDataInfo()->measureRuleInfo.rules.empty());
            } else {
                EXPECT_EQ(packets, 11u);   // the frame with the refused head is lost
            }
        }
        EXPECT_LT(g_peakBytes.load() - baseline, 3 * int64_t(kRingKiB) * 1024);
    }
}
