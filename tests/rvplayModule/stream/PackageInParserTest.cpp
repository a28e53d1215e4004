// The live packager and the rule operations that both parsers share.
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"
#include "rvplayModule/stream/zelStreamParser/packageInParser/PackageInParser.h"
#include "tests/rvplayModule/TestRules.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace OndraSDK;

namespace {

// A standard camera's chunk: the payload head, then `data` bytes of value `fill`.
std::vector<uint8_t> standardChunk(size_t data, uint8_t fill, uint32_t compressed, uint32_t formatCode)
{
    // Zeroed first, so fields not set here, the time stamp among them, are 0 in the packet.
    STREAM_FARME_INFO_TEMP head{};
    head.MagicNo = OFFLINE_VIDEO_PAYLOAD_MAGIC;
    head.StreamLen = uint32_t(data);
    head.FrameWidth = 384;
    head.FrameHeight = 290;
    head.DataType = formatCode;
    head.DataFlag = compressed;
    // The fill covers the whole chunk and the head is then written over its front, so what follows
    // the head keeps the fill value.
    std::vector<uint8_t> chunk(kPayloadHeadLength + data, fill);
    Offline_Video_Store_Payload_Header(head, chunk.data());
    return chunk;
}

struct Parser {
    // Shared with the parser, so a test can still reach the settings the parser works from.
    std::shared_ptr<ZelRVDataConfig> config = std::make_shared<ZelRVDataConfig>();
    PackageInParser parser;
    explicit Parser(int32_t versionType)
    {
        // Decides how chunks are read: with 1 a chunk begins with a payload head, with 0 it is
        // bare data and the parser builds the head.
        config->setDeviceVersionType(versionType);
        config->setRawResolution(mResolution{384, 290});
        parser.setDataConfig(config);
    }
    std::vector<RVPacket> drain()
    {
        std::vector<RVPacket> out;
        RVPacket p;
        // One parse may leave packets in the queue, so the inner loop empties it before the next
        // chunk is parsed. A rejected chunk also makes parseStream false and would end the loop
        // early, so tests parse a bad chunk on their own first.
        while (parser.parseStream())
            while (parser.takePacket(p))
                out.push_back(std::move(p));
        return out;
    }
};

} // namespace

// Follows chunks with a head from input to packet. A chunk too short for its head is accepted as
// input and fails when parsed; it is used up by that, since the three good chunks queued
// afterwards come out as exactly three packets.
TEST(PackageInParser, StandardCameraChunks)
{
    Parser live(1);
    rvfix::LogCapture log;
    std::vector<uint8_t> shortChunk = standardChunk(0, 0, 0, 1);
    shortChunk.pop_back();   // 131 bytes
    EXPECT_TRUE(live.parser.inputStream(shortChunk));
    EXPECT_FALSE(live.parser.parseStream());
    EXPECT_TRUE(log.contains("packageOneFrame failed struCallBackData.streamDataVec.size() < sizeof(STREAM_FARME_INFO_TEMP)"));
    EXPECT_TRUE(log.contains("processFirstFrame processFrameData failed "));

    EXPECT_TRUE(live.parser.inputStream(standardChunk(1000, 0x33, 1, 1)));
    EXPECT_TRUE(live.parser.inputStream(standardChunk(10, 0x44, 0, 0)));
    EXPECT_TRUE(live.parser.inputStream(standardChunk(10, 0x55, 2, 7)));
    const auto packets = live.drain();
    ASSERT_EQ(packets.size(), 3u);
    // The head is stripped: the packet holds the 1000 data bytes, while the length and size from
    // the head go into headInfo.
    EXPECT_EQ(packets[0].rawDataVec, std::vector<uint8_t>(1000, 0x33));
    EXPECT_EQ(packets[0].headInfo.payloadHead.StreamLen, 1000u);
    EXPECT_EQ(packets[0].headInfo.payloadHead.FrameWidth, 384u);
    EXPECT_EQ(packets[0].headInfo.compressed, 1u);
    // The sample format is mapped from the head's code: 1 gives 16, 0 gives 32, and the unknown 7
    // in the third chunk gives 0.
    EXPECT_EQ(packets[0].headInfo.sampleFormat, 16u);
    EXPECT_EQ(packets[0].headInfo.timeStamp, 0u);
    EXPECT_EQ(packets[1].headInfo.compressed, 0u);
    EXPECT_EQ(packets[1].headInfo.sampleFormat, 32u);
    EXPECT_EQ(packets[2].headInfo.compressed, 0u);   // only the flag value 1 means compressed
    EXPECT_EQ(packets[2].headInfo.sampleFormat, 0u);
    EXPECT_EQ(live.parser.parseState(), ParseState::Frames);
}

// Chunks without a head get one built from the configured resolution and the parser's frame
// counter, so width, height and numbering do not come from the chunk.
TEST(PackageInParser, FpgaCameraChunksGetABuiltHead)
{
    Parser live(0);
    for (uint8_t k = 0; k < 3; ++k)
        live.parser.inputStream(std::vector<uint8_t>(384 * 290 * 2, k));
    const auto packets = live.drain();
    ASSERT_EQ(packets.size(), 3u);
    for (uint32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const RVFrameHeadInfo& h = packets[k].headInfo;
        EXPECT_EQ(packets[k].rawDataVec.size(), 384u * 290 * 2);
        EXPECT_EQ(h.payloadHead.stRTDataInfo.FrmNum, k);
        EXPECT_EQ(h.payloadHead.FormatFlag, 1u);
        EXPECT_EQ(h.payloadHead.RawDataLen, 384u * 290 * 2);
        EXPECT_EQ(h.payloadHead.FrameRate, 25u);
        // Stamps follow from the number at 25 frames a second: 1000 / 25 = 40 ms a frame, so frame
        // 2 has 80.
        EXPECT_EQ(h.payloadHead.stRTDataInfo.StdStamp, k * 40);
        EXPECT_EQ(h.payloadHead.FrameWidth, 384u);
        EXPECT_EQ(h.payloadHead.FrameHeight, 290u);
        EXPECT_EQ(h.compressed, 0u);
        EXPECT_EQ(h.sampleFormat, 2u);
    }
    // The counter holds the number the next frame will get, 3 after frames 0 to 2. A reset takes
    // it back to 0 and the state back to searching.
    EXPECT_EQ(live.parser.frameCounter(), 3u);
    live.parser.reset();
    EXPECT_EQ(live.parser.frameCounter(), 0u);
    EXPECT_EQ(live.parser.parseState(), ParseState::Searching);
}

TEST(PackageInParser, QueueLimitStopAndMissingOperations)
{
    Parser live(0);
    // The queue holds 30 chunks, so the 31st pushes out the one marked 0. Chunks of 8 bytes are
    // enough, as this camera kind is packaged without a check against the frame size.
    for (int k = 0; k < 31; ++k)
        live.parser.inputStream(std::vector<uint8_t>(8, uint8_t(k)));
    // An empty chunk is refused before it can push out another; marks 1 to 30 are still there
    // afterwards.
    EXPECT_FALSE(live.parser.inputStream({}));
    const auto packets = live.drain();
    ASSERT_EQ(packets.size(), 30u);
    EXPECT_EQ(packets.front().rawDataVec[0], 1);   // the oldest was dropped
    EXPECT_EQ(packets.back().rawDataVec[0], 30);
    EXPECT_TRUE(live.parser.isInputDrained());

    rvfix::LogCapture log;
    live.parser.inputStream(std::vector<uint8_t>(8, 1));
    // Stopping discards the chunk just queued and refuses new input until a parse has run.
    EXPECT_TRUE(live.parser.stop());
    EXPECT_TRUE(live.parser.isInputDrained());
    EXPECT_TRUE(live.parser.isPacketQueueEmpty());
    EXPECT_FALSE(live.parser.inputStream(std::vector<uint8_t>(8, 2)));
    EXPECT_TRUE(log.contains("inputStream return enumStopped.\n"));
    // The next parse leaves the stopped state; input is taken again.
    EXPECT_FALSE(live.parser.parseStream());
    // The parse before this one found nothing and returned false, but it did leave the stopped
    // state, so input is accepted again.
    EXPECT_TRUE(live.parser.inputStream(std::vector<uint8_t>(8, 3)));
    EXPECT_EQ(live.drain().size(), 1u);

    EXPECT_FALSE(live.parser.buildFrameIndex());
    EXPECT_TRUE(log.contains("The method or operation is not implemented."));
    EXPECT_EQ(live.parser.framePosition(7), 0u);
    EXPECT_EQ(live.parser.streamDataInfo(), nullptr);
    EXPECT_EQ(live.parser.totalTime(), 0u);
    TempRange range;
    EXPECT_FALSE(live.parser.tempRangeCapability(range, 2));
    ZelFileIO input;
    EXPECT_TRUE(live.parser.setStreamIO(&input));
    // The first input stays in place; handing over the same object again is refused too.
    EXPECT_FALSE(live.parser.setStreamIO(&input));   // set once
    EXPECT_EQ(live.parser.streamDataInfo(), nullptr); // the file input keeps no record
}

// The live path parses on a thread of its own while the control resets the parser: a chunk
// queued before the reset never comes out as a packet after it, even when the parse thread
// was packaging it at the time.
TEST(PackageInParser, ResetWaitsForTheFrameBeingPackaged)
{
    Parser live(0);
    std::atomic<bool> done{false};
    // Parses without pause so that many of the resets meet a chunk in the middle of packaging. It
    // gives up its time slice when there is nothing to parse.
    std::thread parsing([&] {
        while (!done.load()) {
            if (!live.parser.parseStream())
                std::this_thread::yield();
        }
    });
    // Failures are gathered and checked after the join. A fatal assertion inside the loop would
    // leave the test with the thread still joinable, and destroying such a thread terminates the
    // program.
    int stale = 0;
    bool lost = false;
    for (int round = 0; round < 10000 && !lost; ++round) {
        const uint8_t mark = uint8_t(round);
        // Bytes of 0xAA mark a chunk that the reset has to wipe out, 0xBB one that has to survive.
        // The second byte carries the round; it repeats after 256 rounds, which does no harm since
        // a round ends when its own packet has been taken.
        live.parser.inputStream(std::vector<uint8_t>(64, 0xAA));
        live.parser.reset();
        std::vector<uint8_t> after(64, 0xBB);
        after[1] = mark;
        live.parser.inputStream(after);
        // Take packets until the one queued after the reset comes out.
        bool seen = false;
        RVPacket p;
        // The limit turns a lost packet into a failed test instead of an endless wait.
        for (long tries = 0; !seen && tries < 50000000; ++tries) {
            if (!live.parser.takePacket(p)) {
                std::this_thread::yield();
                continue;
            }
            // A stale packet is counted and the search goes on, so the next round starts with the
            // expected packet already taken.
            if (p.rawDataVec[0] == 0xAA)
                ++stale;
            else if (p.rawDataVec[1] == mark)
                seen = true;
        }
        lost = !seen;
    }
    done.store(true);
    parsing.join();
    EXPECT_FALSE(lost);
    EXPECT_EQ(stale, 0);
}

// Each rule operation with and without a configuration: its lines, its answer, and the
// rules-edited flag set only after a success.
TEST(BaseParser, RuleOperations)
{
    struct Op {
        const char* name;
        const char* start;
        const char* missing;
        std::function<bool(BaseParser&)> call;
        // On an empty configuration, adding a rule and changing all rules succeed, while changing
        // or deleting a rule or a delta finds nothing to work on.
        bool succeedsOnEmptyConfig;
    };
    const MeasureRule global = testRule(1, "G", 0);
    const MeasureRule box = testRule(2, "B", 1);
    DeltaMeasureRule delta;
    delta.operation = 1;
    // The lambdas hold references to the rules declared above, so the table must not outlive them.
    const Op ops[] = {
        {"change", "start changeNormalMeasureInfo.\n", "changeNormalMeasureInfo failed m_pDataConfigPtr nullptr",
         [&](BaseParser& p) { return p.changeNormalMeasureInfo(box); }, false},
        {"add", "start addNormalMeasureInfo.\n", "addNormalMeasureRule failed m_pDataConfigPtr nullptr",
         [&](BaseParser& p) { return p.addNormalMeasureInfo(global); }, true},
        {"del", "start changeNormalMeasureInfo.\n", "delNormalTempMeasureRule failed m_pDataConfigPtr nullptr",
         [&](BaseParser& p) { return p.delNormalMeasureInfo(box); }, false},
        {"all", "start changeAllMeasureInfo.\n", "changeAllMeasureInfo failed m_pDataConfigPtr nullptr",
         [&](BaseParser& p) { return p.changeAllMeasureInfo(ModAllTempMeasureRuleParam{}); }, true},
        {"delta", "start setArithmeticTempMeasureRule.\n", "setArithmeticTempMeasureRule failed m_pDataConfigPtr nullptr",
         [&](BaseParser& p) { return p.setArithmeticTempMeasureRule(delta); }, false},
        {"del_delta", "start delArithmeticTempMeasureInfo.\n",
         "delArithmeticTempMeasureInfo failed m_pDataConfigPtr nullptr",
         [&](BaseParser& p) { return p.delArithmeticTempMeasureInfo(delta); }, false},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        {
            PackageInParser bare;
            rvfix::LogCapture log;
            // Cleared first, because the check below expects the change operation to set 0x63E8
            // and the other five to leave the value at 0.
            OndraRVP::setLastError(0);
            EXPECT_FALSE(op.call(bare));
            EXPECT_TRUE(log.contains(op.start));
            EXPECT_TRUE(log.contains(op.missing));
            EXPECT_EQ(OndraRVP::lastError(), std::string(op.name) == "change" ? 0x63E8 : 0);
        }
        PackageInParser parser;
        // A new configuration for each operation, so the edited flag starts false and can only
        // come from this call.
        auto config = std::make_shared<ZelRVDataConfig>();
        parser.setDataConfig(config);
        const bool done = op.call(parser);
        EXPECT_EQ(done, op.succeedsOnEmptyConfig);
        // The flag has to match the answer in both directions: set after a success and untouched
        // after a failure.
        EXPECT_EQ(config->rulesEdited(), done);
    }
    // A failed change leaves the flag; a successful one on an existing rule sets it.
    PackageInParser parser;
    auto config = std::make_shared<ZelRVDataConfig>();
    parser.setDataConfig(config);
    // Added through the configuration itself, which leaves the edited flag alone; the change made
    // through the parser further down sets it.
    ASSERT_TRUE(config->addNormalMeasureInfo(global));
    ASSERT_TRUE(config->addNormalMeasureInfo(box));
    EXPECT_FALSE(config->rulesEdited());
    MeasureRuleInfo rules;
    parser.measureRuleInfo(rules);
    ASSERT_EQ(rules.rules.size(), 2u);
    // Starts from the stored rule, so it still names an existing one and differs from it in
    // nothing but the name.
    MeasureRule changed = rules.rules[1];
    changed.name = "changed";
    EXPECT_TRUE(parser.changeNormalMeasureInfo(changed));
    EXPECT_TRUE(config->rulesEdited());

    PackageInParser bare;
    rvfix::LogCapture log;
    EXPECT_FALSE(bare.changePaltteColor(ImagePaletteParameters{}));
    EXPECT_TRUE(log.contains("changeNormalMeasureInfo failed m_pDataConfigPtr nullptr"));
    ImagePaletteParameters palette;
    palette.paletteType = 4;
    EXPECT_TRUE(parser.changePaltteColor(palette));
    // The new palette is read back from the shared configuration, which is where the parser writes
    // it.
    EXPECT_EQ(config->settings().imagePaletteParams.paletteType, 4u);
}
