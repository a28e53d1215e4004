// The operations of the base player control: queries, rule and gain operations, palette and
// super-resolution chains, delivery of analysis records, and the stage queue.
#include "ControlFixture.h"

#include "platform/ispora/ispora.h"
#include "platform/tintalert/tintalert.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/rvPlayerControl/AISuperImageFilter.h"

#include <gtest/gtest.h>

#include <thread>

using namespace ctltest;
using namespace OndraSDK;

namespace {

// Apart from the type, the fields keep their defaults, so two results for one type describe the
// same palette.
ImagePaletteParameters paletteOf(uint32_t type)
{
    ImagePaletteParameters p;
    p.paletteType = type;
    return p;
}

} // namespace

TEST(DataBuffer, DropsTheOldestBeyondCapacityAndPairsByFrameIndex)
{
    LogLines log;
    DataBuffer<std::shared_ptr<OndraRVFrame>> queue(2);
    auto frame = [](uint32_t i) {
        auto f = std::make_shared<OndraRVFrame>();
        f->frameIndex = i;
        return f;
    };
    std::shared_ptr<OndraRVFrame> out;
    // An empty queue answers at once, with false or a null head, and does not wait for a frame.
    EXPECT_FALSE(queue.outqueue(out));
    EXPECT_EQ(queue.front(), nullptr);
    queue.inqueue(frame(1));
    queue.inqueue(frame(2));
    EXPECT_TRUE(queue.isFull());
    // With room for two, frame 3 pushes out frame 1 and leaves 2 and 3. The call still returns
    // true, so the log line is the sign of the loss.
    EXPECT_TRUE(queue.inqueue(frame(3)));
    EXPECT_TRUE(log.contains("POP EXCEED! 2"));
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.front()->frameIndex, 2u);
    // The head's partner is not queued; any other frame is, beyond the capacity too.
    EXPECT_FALSE(queue.inqueueUnlessPaired(frame(2), 2));
    // The queue holds 2 and 3, so frame 4 makes three entries in a queue of two: unlike inqueue,
    // this call drops nothing.
    EXPECT_TRUE(queue.inqueueUnlessPaired(frame(4), 4));
    EXPECT_EQ(queue.size(), 3u);
    ASSERT_TRUE(queue.outqueue(out));
    EXPECT_EQ(out->frameIndex, 2u);
    queue.clear();
    EXPECT_EQ(queue.size(), 0u);
    // With no head there is nothing to pair with, so the frame is queued.
    EXPECT_TRUE(queue.inqueueUnlessPaired(frame(9), 9));
}

TEST(PlayerControl, NewControlAnswersItsDefaults)
{
    TestControl control;
    PlayerEntity& e = control.entity();
    EXPECT_EQ(e.playerState.load(), StateNone);
    EXPECT_EQ(e.ePlayStrategy.load(), PlayEveryFrame);
    EXPECT_EQ(e.maxPendingPackets, 6);
    EXPECT_EQ(e.framePool.capacity(), 4u);
    EXPECT_EQ(e.framePoolForISP.capacity(), 4u);
    EXPECT_EQ(e.halfDonePool.capacity(), 30u);
    EXPECT_TRUE(e.bMeasureIdle);
    EXPECT_TRUE(e.bISPIdle);
    EXPECT_TRUE(e.aliveToken);
    MeasurementEnv env;
    // The base control has no measuring environment to give or take, so both directions are
    // refused.
    EXPECT_FALSE(control.environment(env));
    EXPECT_FALSE(control.setEnvironment(env));
    EXPECT_EQ(control.frameRate(), 0);
    EXPECT_EQ(control.duration(), 0.0);
    EXPECT_EQ(control.streamInfo(), nullptr);
    EXPECT_TRUE(control.format().empty());

    // A parser answers only once the state has left 0.
    auto parser = std::make_shared<FakeParser>(64, 48);
    e.streamParsePtr = parser;
    // The parser is already in place and would say 100, but the state is still StateNone, so the
    // control answers 0.
    EXPECT_EQ(control.frameTotal(), 0u);
    e.playerState.store(StateOpened);
    EXPECT_EQ(control.frameRate(), 25);
    EXPECT_EQ(control.bitRate(), 1234u);
    EXPECT_EQ(control.duration(), 4.0);
    EXPECT_EQ(control.frameTotal(), 100u);
    EXPECT_EQ(control.resolution().width, 64);
    EXPECT_EQ(control.resolution().height, 48);
    // The very object of the parser is handed out and not a copy, so it must not be used after the
    // parser is gone.
    EXPECT_EQ(control.streamInfo(), &parser->info);
    EXPECT_TRUE(control.setPlayStrategy(PlayDropFrame));
    EXPECT_EQ(e.ePlayStrategy.load(), PlayDropFrame);
    EXPECT_TRUE(control.stopOperate());
    EXPECT_EQ(e.bStopOperate.load(), 1);
}

TEST(PlayerControl, RuleOperationsNeedAParserAndDiscardWhateverItAnswers)
{
    // Pairs an operation of the control with the parser call it has to lead to; the names differ
    // for some, such as setNoramlTempMeasureRule and changeNormalMeasureInfo.
    struct Case {
        const char* name;
        std::function<bool(TestControl&)> call;
        const char* parserCall;
    } cases[] = {
        {"setNoramlTempMeasureRule", [](TestControl& c) { return c.setNoramlTempMeasureRule(MeasureRule()); },
         "changeNormalMeasureInfo"},
        {"addNormalMeasureInfo", [](TestControl& c) { return c.addNormalMeasureInfo(MeasureRule()); },
         "addNormalMeasureInfo"},
        {"delNormalMeasureInfo", [](TestControl& c) { return c.delNormalMeasureInfo(MeasureRule()); },
         "delNormalMeasureInfo"},
        {"setArithmeticTempMeasureRule",
         [](TestControl& c) { return c.setArithmeticTempMeasureRule(DeltaMeasureRule()); },
         "setArithmeticTempMeasureRule"},
        {"delArithmeticTempMeasureInfo",
         [](TestControl& c) { return c.delArithmeticTempMeasureInfo(DeltaMeasureRule()); },
         "delArithmeticTempMeasureInfo"},
        {"setModAllTempMeasureRule",
         [](TestControl& c) { return c.setModAllTempMeasureRule(ModAllTempMeasureRuleParam()); },
         "changeAllMeasureInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            TestControl control;
            LogLines log;
            OndraRVP::setLastError(0);
            EXPECT_FALSE(c.call(control));
            EXPECT_TRUE(log.contains(std::string(c.name) + " failed m_unipEntityPtr->streamParsePtr nullptr"));
            // Without a parser all six log their refusal, but setNoramlTempMeasureRule alone sets
            // an error code; the others leave the 0 stored above.
            EXPECT_EQ(OndraRVP::lastError(), std::string(c.name) == "setNoramlTempMeasureRule" ? 0x63EF : 0);
            // A call that never reached a parser must not throw away frames that are waiting.
            EXPECT_EQ(control.discards.load(), 0);
        }
        // The parser's answer is passed on unchanged, and waiting frames are discarded once even
        // when it is false. A new control and parser for each answer keep the counts starting at
        // 0.
        for (bool answer : {true, false}) {
            TestControl control;
            auto parser = std::make_shared<FakeParser>();
            parser->answer = answer;
            control.entity().streamParsePtr = parser;
            EXPECT_EQ(c.call(control), answer);
            EXPECT_EQ(parser->calls(), std::vector<std::string>{c.parserCall});
            EXPECT_EQ(control.discards.load(), 1);
        }
    }
}

TEST(PlayerControl, GainOperationsStoreIntoTheConfiguration)
{
    TestControl control;
    // The bounds are given in steps of 1/8192 degree, low first: 163840 is 20 degrees and 819200
    // is 100.
    EXPECT_TRUE(control.setMaualAgcValue(163840, 819200));
    const StreamISPParameters isp = control.dataConfig()->settings().imageISPParams;
    EXPECT_EQ(isp.agcLowTemperature, 20 * 8192);
    EXPECT_EQ(isp.agcHighTemperature, 100 * 8192);
    EXPECT_TRUE(control.dataConfig()->agcByUser());
    EXPECT_TRUE(control.setAgcMode(AGCParameters::ManualLowMode));
    EXPECT_TRUE(control.setAGCAlgoType(AGCParameters::PlateauAlgo));
    // Mode and algorithm were set by separate calls; reading both back shows that neither call
    // overwrote the other's value.
    const AGCParameters agc = control.dataConfig()->getAGCParam();
    EXPECT_EQ(agc.mode, AGCParameters::ManualLowMode);
    EXPECT_EQ(agc.algoType, AGCParameters::PlateauAlgo);
    // Three gain operations, one discard each.
    EXPECT_EQ(control.discards.load(), 3);

    // Without a configuration every gain operation is refused with 0x63E8.
    struct NoConfig : TestControl {
        // Empties the base class's configuration pointer, which a derived class can reach, after
        // the base constructor has filled it.
        NoConfig() { m_pDataConfigPtr.reset(); }
    } bare;
    for (auto call : std::vector<std::function<bool()>>{
             [&] { return bare.setAgcMode(AGCParameters::AutoMode); },
             [&] { return bare.setMaualAgcValue(1, 2); },
             [&] { return bare.setAGCAlgoType(AGCParameters::LinearAlgo); }}) {
        // Cleared before each call, so the 0x63E8 of one operation cannot pass for that of the
        // next.
        OndraRVP::setLastError(0);
        EXPECT_FALSE(call());
        EXPECT_EQ(OndraRVP::lastError(), 0x63E8);
    }
    ImagePaletteParameters p;
    // Reading and setting the palette are refused too, without a check on the error code.
    EXPECT_FALSE(bare.pseudoColor(p));
    EXPECT_FALSE(bare.setPseudoColor(p));
}

TEST(PlayerControl, PaletteChangesParkOneConfiguredChain)
{
    TestControl control;
    EXPECT_FALSE(control.setPseudoColor(paletteOf(ImagePaletteParameters::IronRed1)));   // no parser
    auto parser = std::make_shared<FakeParser>(64, 48);
    // With the stream information withheld, equip can still set up the stages, and the refusal
    // that follows is due to the missing information alone.
    parser->withInfo = false;
    equip(control, parser, 64, 48);
    EXPECT_FALSE(control.setPseudoColor(paletteOf(ImagePaletteParameters::IronRed1)));   // no stream information
    parser->withInfo = true;
    PlayerEntity& e = control.entity();

    // Equal but for the custom colours (with the same shared table): nothing is built.
    ImagePaletteParameters same = paletteOf(ImagePaletteParameters::WhiteHot);
    same.customColors[3] = 0x123456;
    EXPECT_TRUE(control.setPseudoColor(same));
    EXPECT_EQ(control.coloringFilters.load(), 0);
    // Nothing is parked either, so the stage goes on with the chain it has.
    EXPECT_EQ(e.ispProcessPtr->nextAsynProcessFilter(), nullptr);

    ImagePaletteParameters iron = paletteOf(ImagePaletteParameters::IronRed1);
    iron.colorMode = 1;
    EXPECT_TRUE(control.setPseudoColor(iron));
    EXPECT_EQ(control.coloringFilters.load(), 1);
    // The new filter waits on the stage because no frame passes through in this test to take it
    // over. The cast gives null for a filter of another type, and the assertion then stops the
    // test before it is used.
    auto* parked = dynamic_cast<PaletteProcessFilter*>(e.ispProcessPtr->nextAsynProcessFilter());
    ASSERT_NE(parked, nullptr);
    EXPECT_EQ(parked->paletteConfig()->paletteType, uint32_t(ImagePaletteParameters::IronRed1));
    EXPECT_EQ(control.dataConfig()->getPaletteParam().paletteType, uint32_t(ImagePaletteParameters::IronRed1));
    // One entry for two accepted requests: the white hot one that changed nothing was not passed
    // to the parser.
    EXPECT_EQ(parser->calls(), std::vector<std::string>{"changePaltteColor"});
    ImagePaletteParameters stored;
    ASSERT_TRUE(control.pseudoColor(stored));
    EXPECT_EQ(stored.colorMode, 1);
    // The request is compared with the palette last asked for and not with the one last drawn. No
    // frame has gone through, yet a second iron request builds nothing.
    EXPECT_TRUE(control.setPseudoColor(iron));
    EXPECT_EQ(control.coloringFilters.load(), 1);

    // Super resolution: a doubling filter with a colouring filter of twice the size behind
    // it, parked on the super-resolution stage; switching on twice builds it once.
    e.ispProcessSRPtr = newStage(64, 48, 0);
    EXPECT_TRUE(control.setISROpened(true));
    EXPECT_TRUE(control.setISROpened(true));
    EXPECT_TRUE(control.isISROpened());
    // One filter came from the iron palette and one from switching super resolution on, so the
    // second setISROpened(true) added none.
    EXPECT_EQ(control.coloringFilters.load(), 2);
    auto* doubling = dynamic_cast<AISuperImageFilter*>(e.ispProcessSRPtr->nextAsynProcessFilter());
    ASSERT_NE(doubling, nullptr);
    auto* behind = dynamic_cast<PaletteProcessFilter*>(doubling->nextProcessFilter());
    ASSERT_NE(behind, nullptr);
    // The filter behind the doubling one sees the enlarged picture: 64 x 2 = 128 wide and 48 x 2 =
    // 96 high.
    EXPECT_EQ(behind->resolution().width, 128);
    EXPECT_EQ(behind->resolution().height, 96);
    // The chain takes over the palette in force, iron, and does not fall back to the white hot
    // that equip set up.
    EXPECT_EQ(behind->paletteConfig()->paletteType, uint32_t(ImagePaletteParameters::IronRed1));
    // Switching back builds the plain chain again.
    EXPECT_TRUE(control.setISROpened(false));
    EXPECT_EQ(control.coloringFilters.load(), 3);
}

TEST(PlayerControl, DeliveryRecordsTheResultUnlessStoppedAndCallsTheCallback)
{
    TestControl control;
    auto record = std::make_shared<OndraAnalysisDataCallBack>();
    record->frameIndex = 12;
    control.callbackAnalysisResult(record);   // no callback: nothing is called
    // The delivery was recorded even without a callback. The first check uses the record up, so
    // the same record is refused the second time.
    EXPECT_TRUE(control.checkPlayTakedMaterial(record));
    EXPECT_FALSE(control.checkPlayTakedMaterial(record));

    int calls = 0;
    int marker = 0;
    control.setFrameCallBack(
        [&](ZelRVPlayer* player, unsigned int index, std::shared_ptr<OndraAnalysisDataCallBack> got, void* user) {
            // The control was never given a player to name, so the callback gets null; the user
            // pointer arrives unchanged.
            EXPECT_EQ(player, nullptr);
            EXPECT_EQ(index, 12u);
            EXPECT_EQ(got, record);
            EXPECT_EQ(user, &marker);
            ++calls;
        },
        &marker);
    LogLines log;
    // When stopped, the delivery is not recorded, which the log reports as a drop, but the
    // callback is still called. A record received that way fails the check.
    control.entity().playerState.store(StateStopped);
    control.callbackAnalysisResult(record);
    EXPECT_TRUE(log.contains("callbackAnalysisResult back drop 12"));
    EXPECT_TRUE(log.contains("CALL BACK: 12"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(control.checkPlayTakedMaterial(record));
    // Playing again, the same record is accepted: the earlier refusal came from the state and left
    // no mark on the record.
    control.entity().playerState.store(StatePlaying);
    control.callbackAnalysisResult(record);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(control.checkPlayTakedMaterial(record));
}

// Palette changes on one thread while frames go through the stage on another: every
// frame is coloured wholly in one palette (white hot brightens, black hot darkens along
// the scene's gradient band in every row), and its record names that palette, whatever
// palette the frame was decoded with (always white hot here).
TEST(PlayerControl, PaletteChangesNeverCutIntoAFrame)
{
    constexpr int w = 64, h = 48;
    TestControl control;
    auto parser = std::make_shared<FakeParser>(w, h);
    equip(control, parser, w, h);
    std::atomic<bool> done{false};
    std::atomic<int> frames{0};
    std::atomic<int> mixed{0};
    std::atomic<int> misnamed{0};
    std::thread isp([&] {
        FrameSpec spec;
        // One frame serves all rounds, while the record is new each time, so a result cannot carry
        // pixels over from the round before.
        const auto frame = sceneFrame(spec);
        // Goes on until the changes are finished and at least 20 frames were coloured, whichever
        // comes later, so fast changes cannot leave the test with nothing looked at.
        while (!done.load() || frames.load() < 20) {
            auto record = std::make_shared<OndraAnalysisDataCallBack>();
            if (!control.ispProcess(record, frame, control.entity().ispProcessPtr))
                continue;
            ++frames;
            const Image& rgb = record->rgbImage;
            const uint8_t* px = rgb.data.bytes();
            int rising = 0, falling = 0;
            // The band starts at row 36; beginning one row below it leaves rows 37 to 47, eleven
            // in all.
            for (int y = h * 3 / 4 + 1; y < h; ++y) {
                const uint8_t* row = px + size_t(y) * size_t(w) * 3;
                // Adding the three channels gives a brightness that does not depend on their order
                // in the pixel.
                const int left = row[0] + row[1] + row[2];
                const int right = row[(w - 1) * 3] + row[(w - 1) * 3 + 1] + row[(w - 1) * 3 + 2];
                (right > left ? rising : falling)++;
            }
            // A frame in one palette has all eleven rows going the same way, so one of the
            // counters is 0. Both above 0 means the palette changed part of the way down.
            if (rising != 0 && falling != 0)
                ++mixed;
            // The palette is worked out from the pixels and then compared with the name in the
            // record, so a right picture under a wrong name is found as well.
            const uint32_t drawn = rising > falling ? ImagePaletteParameters::WhiteHot : ImagePaletteParameters::BlackHot;
            if (record->imagePaletteParams.paletteType != drawn)
                ++misnamed;
            // Lets the palette changes take the stage between frames (the mutex is not fair).
            std::this_thread::yield();
        }
    });
#if defined(__SANITIZE_THREAD__)
    const int changes = 300;   // a change waits long for the stage under the thread checker
#elif defined(__SANITIZE_ADDRESS__)
    const int changes = 2000;   // each change costs the sanitizer build about a millisecond
#else
    const int changes = 10000;
#endif
    // The chain starts white hot and i = 0 asks for black hot, so each request differs from the
    // one before it and none is skipped as no change.
    for (int i = 0; i < changes; ++i)
        ASSERT_TRUE(control.setPseudoColor(
            paletteOf(i % 2 ? ImagePaletteParameters::WhiteHot : ImagePaletteParameters::BlackHot)));
    // Has to be set before the join, since the thread's loop does not end without it. After the
    // join the counters no longer change.
    done = true;
    isp.join();
    EXPECT_GE(frames.load(), 20);
    EXPECT_EQ(mixed.load(), 0);
    EXPECT_EQ(misnamed.load(), 0);
}
