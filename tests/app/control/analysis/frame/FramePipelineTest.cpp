// The frame pipeline: the shape of its chain, the colouring stage, one frame through it with
// the stand-ins' call logs, and the colour conversion of grey bytes.
#include "app/control/analysis/filters/AISuperImageFilter.h"
#include "ia/PaletteProcessFilter.h"
#include "platform/ispora/ispora.h"
#include "platform/tintalert/tintalert.h"
#include "tasks/lasterror.h"
#include "tests/app/control/analysis/frame/frame_fixtures.h"

#include <gtest/gtest.h>

using namespace frametest;

namespace pipelinetest {


// {key, value} of the ISP configuration calls in the Ispora log.
std::vector<std::pair<int, int>> ispSettings()
{
    std::vector<std::pair<int, int>> out;
    // Other logged calls, and configuration calls of another kind, are skipped; the log's order is
    // kept, which lastValueOf() relies on.
    for (const auto& c : Ispora::TestControl::calls())
        if (c.function == "IFR_ISP_SetConfig" && c.kind == 1)
            out.emplace_back(c.key, c.value);
    return out;
}

int lastValueOf(int key)
{
    // A key set twice gives its later value, and a key that was not set gives -1. Tests use that
    // -1 to prove that a setting did not reach the ISP.
    int value = -1;
    for (const auto& kv : ispSettings())
        if (kv.first == key)
            value = kv.second;
    return value;
}

FrameImageParameters imageParams(int32_t paletteIndex, uint8_t reverse = 0)
{
    FrameImageParameters p;
    p.palette.paletteIndex = paletteIndex;
    p.palette.reverse = reverse;
    return p;
}

FrameTemperatureRange cameraRange() { return {0, q13(-20), q13(150)}; }

// The calculator of a global-rule measurement of the frame.
struct Measured
{
    // The entity owns the calculator and analyser that tests pass to processFrame(), so the
    // Measured object must outlive their use.
    std::unique_ptr<TemperatureEntity> entity;
    RawDataInfo raw;
};

Measured measuredFrame(int32_t w, int32_t h)
{
    Measured m;
    m.entity = createTemperatureEntity(deviceRecord(w, h));
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. A
    // failure here is reported, and the test carries on with what it got.
    EXPECT_TRUE(configureModel(m.entity.get(), deviceRecord(w, h)));
    m.raw = renderFrame(testScene(w, h), w, h);
    FrameRuleResult result;
    FramePointRecord points;
    // Measuring the global rule is what fills the calculator; before it, gray() fails. The result
    // and the points are dropped, as callers need just the entity and the raw frame.
    EXPECT_TRUE(measureRule(m.entity.get(), result, points, m.raw, globalRule()));
    return m;
}

class StandIns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Ispora::TestControl::reset();
        Tintalert::TestControl::reset();
    }
    void TearDown() override
    {
        Ispora::TestControl::reset();
        Tintalert::TestControl::reset();
    }
};

} // namespace pipelinetest

using namespace pipelinetest;

TEST_F(StandIns, ChainShapeWithAndWithoutSuperResolution)
{
    struct Case
    {
        bool superResolution;
        int32_t w, h;
    };
    // With super-resolution, 640 x 512 must come out as 1280 x 1024, which is 3932160 bytes of
    // three per pixel. Without it, 64 x 48 stays as it is and takes 9216 bytes.
    for (const Case& c : {Case{true, 640, 512}, Case{false, 64, 48}}) {
        SCOPED_TRACE(c.superResolution);
        auto pipeline = createFramePipeline({c.w, c.h}, imageParams(2), cameraRange(), c.superResolution);
        ASSERT_TRUE(pipeline && pipeline->isp);
        EXPECT_EQ(pipeline->frameSize.width, c.w);
        EXPECT_EQ(pipeline->stageSize.height, c.h);
        // Walks the links from the ISP on: super-resolution if asked for, then colouring, then the
        // end. The pipeline's own pointers must name the same stages as the links.
        IProcessFilter* next = pipeline->isp->nextProcessFilter();
        const int factor = c.superResolution ? 2 : 1;
        if (c.superResolution) {
            auto* sr = dynamic_cast<AISuperImageFilter*>(next);
            ASSERT_NE(sr, nullptr);
            ASSERT_TRUE(sr->hasNetwork());
            EXPECT_EQ(pipeline->superResolution, sr);
            next = sr->nextProcessFilter();
        } else {
            EXPECT_EQ(pipeline->superResolution, nullptr);
        }
        auto* colouring = dynamic_cast<ColoringProcessFilter*>(next);
        ASSERT_NE(colouring, nullptr);
        EXPECT_EQ(pipeline->colouring, colouring);
        // Colouring works on the enlarged picture, so its resolution carries the factor while
        // frameSize and stageSize keep the camera's size.
        EXPECT_EQ(colouring->resolution().width, factor * c.w);
        EXPECT_EQ(colouring->resolution().height, factor * c.h);
        EXPECT_EQ(colouring->nextProcessFilter(), nullptr);

        // Measured at the pipeline's input size, since super-resolution enlarges the picture and
        // not the raw frame.
        Measured m = measuredFrame(c.w, c.h);
        FrameParameters params;
        params.paletteIndex = 2;
        FrameResult result;
        FrameImages images;
        ASSERT_TRUE(processFrame(pipeline.get(), result, images, params, m.raw, m.entity->analyser.get(),
                                 *m.entity->calculator));
        EXPECT_EQ(images.rgb.width, factor * c.w);
        EXPECT_EQ(images.rgb.height, factor * c.h);
        EXPECT_EQ(images.rgb.format, kFramePictureFormat);
        EXPECT_EQ(images.rgb.data.length, uint64_t(factor * c.w) * uint64_t(factor * c.h) * 3);
    }
}

TEST_F(StandIns, ColouringStageIsReplacedInPlace)
{
    MessageLog log;
    // A null pipeline is refused with one logged message instead of being dereferenced.
    EXPECT_FALSE(replaceColouring(nullptr, {3, 0}));
    EXPECT_EQ(log.count(QStringLiteral("m_unipEntityPtr is empty!")), 1);

    for (bool superResolution : {false, true}) {
        SCOPED_TRACE(superResolution);
        auto pipeline = createFramePipeline({32, 24}, imageParams(0), cameraRange(), superResolution);
        ASSERT_TRUE(pipeline->colouring);
        // The old stage is deleted: the chain holds the new one at the same place and size.
        IProcessFilter* old = pipeline->colouring;
        // The size has to be read before the replacement, as old dangles afterwards. The old and
        // new pointers are not compared, because the allocator may give the new stage the same
        // address.
        const mResolution oldSize = dynamic_cast<PaletteProcessFilter*>(old)->resolution();
        ASSERT_TRUE(replaceColouring(pipeline.get(), {5, 1}));
        // The link to colouring sits in the stage before it, which is super-resolution when
        // present and the ISP otherwise. A replacement that updated just the pipeline's pointer
        // would leave that link on a deleted stage.
        IProcessFilter* holder = superResolution ? static_cast<IProcessFilter*>(pipeline->superResolution) : nullptr;
        IProcessFilter* placed = holder ? holder->nextProcessFilter() : pipeline->isp->nextProcessFilter();
        EXPECT_EQ(placed, pipeline->colouring);
        auto* now = dynamic_cast<PaletteProcessFilter*>(placed);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->resolution().width, oldSize.width);
        EXPECT_EQ(now->resolution().height, oldSize.height);
    }
}

TEST_F(StandIns, PaletteIndicesWithoutColouringFilterLeaveTheIspPictures)
{
    const int32_t w = 32, h = 24;
    Measured m = measuredFrame(w, h);
    // Gaps, values past the end and a negative index are treated alike. Indices 18 and 20, used
    // further down, do have an alarm filter, so 16 and 24 are not simply beyond the last palette.
    for (int32_t index : {16, 24, 99, -1}) {
        SCOPED_TRACE(index);
        auto pipeline = createFramePipeline({w, h}, imageParams(index), cameraRange(), false);
        ASSERT_TRUE(pipeline);
        EXPECT_EQ(pipeline->colouring, nullptr);
        EXPECT_EQ(pipeline->isp->nextProcessFilter(), nullptr);
        FrameParameters params;
        params.paletteIndex = index;
        FrameResult result;
        FrameImages images;
        ASSERT_TRUE(processFrame(pipeline.get(), result, images, params, m.raw, m.entity->analyser.get(),
                                 *m.entity->calculator));
        EXPECT_EQ(images.rgb.width, w);
        EXPECT_EQ(images.rgb.height, h);
        // The table pointer is set even without a colouring stage, but the table has no entries;
        // with a stage it has 256. Callers therefore have to test for empty as well as for null.
        ASSERT_TRUE(images.colourTable);
        EXPECT_TRUE(images.colourTable->empty());

        // A working stage is kept when the new palette has no filter.
        auto coloured = createFramePipeline({w, h}, imageParams(3), cameraRange(), false);
        // The stage is recorded twice, in the pipeline and in the ISP's link. A refused
        // replacement must leave both untouched, or the two would disagree about which stage is in
        // use.
        IProcessFilter* before = coloured->colouring;
        EXPECT_FALSE(replaceColouring(coloured.get(), {index, 0}));
        EXPECT_EQ(coloured->colouring, before);
        EXPECT_EQ(coloured->isp->nextProcessFilter(), before);
    }
}

TEST_F(StandIns, ReverseFlagReachesOnlyPlainColouringFilters)
{
    // A plain palette reversed colours the other way round; an alarm palette has no operate type.
    const int32_t w = 16, h = 12;
    Measured m = measuredFrame(w, h);
    std::vector<uint32_t> tables[2];
    // The flag goes into both the creation parameters and the frame parameters, so the two agree
    // in each pass. Its value also picks the slot in tables.
    for (uint8_t reverse : {0, 1}) {
        auto pipeline = createFramePipeline({w, h}, imageParams(0, reverse), cameraRange(), false);
        ASSERT_NE(dynamic_cast<ColoringProcessFilter*>(pipeline->colouring), nullptr);
        FrameParameters params;
        params.reverse = reverse;
        FrameResult result;
        FrameImages images;
        // No analyser is passed: a frame can be processed without one, as the manual gain and
        // alarm cases below do too.
        ASSERT_TRUE(processFrame(pipeline.get(), result, images, params, m.raw, nullptr, *m.entity->calculator));
        ASSERT_TRUE(images.colourTable);
        // Fatal, because front() and back() below need a table with entries.
        ASSERT_EQ(images.colourTable->size(), 256u);
        tables[reverse] = *images.colourTable;
    }
    // Reversal swaps the ends, so entry 0 of one table equals entry 255 of the other. The last
    // check rules out a table of a single colour, which would pass the first two.
    EXPECT_EQ(tables[0].front(), tables[1].back());
    EXPECT_EQ(tables[0].back(), tables[1].front());
    EXPECT_NE(tables[0].front(), tables[1].front());

    auto alarm = createFramePipeline({w, h}, imageParams(18, 1), cameraRange(), false);
    ASSERT_NE(alarm->colouring, nullptr);
    EXPECT_EQ(dynamic_cast<ColoringProcessFilter*>(alarm->colouring), nullptr);
    EXPECT_NE(dynamic_cast<AlarmColoringProcessFilter*>(alarm->colouring), nullptr);
}

TEST_F(StandIns, FrameOutputsAndGainSettings)
{
    const int32_t w = 64, h = 48;
    Measured m = measuredFrame(w, h);
    // A reference into the entity, valid as long as m lives; the three blocks below share this one
    // measurement.
    const GrayCalculator& calculator = *m.entity->calculator;

    // Automatic gain: the range in temperatures of the greys the ISP reports.
    {
        auto pipeline = createFramePipeline({w, h}, imageParams(2), cameraRange(), false);
        FrameParameters params;
        params.agcMode = 1;
        params.paletteIndex = 2;
        FrameResult result;
        FrameImages images;
        ASSERT_TRUE(processFrame(pipeline.get(), result, images, params, m.raw, m.entity->analyser.get(), calculator));
        // The expected values are worked out a second way: the ISP's grey range is read after the
        // frame and converted with the same analyser. Reading it earlier would not describe this
        // frame.
        uint16_t low = 0, high = 0;
        ASSERT_TRUE(pipeline->isp->autoAGCRange(low, high));
        int lowT = 0, highT = 0;
        ASSERT_TRUE(m.entity->analyser->calculate(lowT, low));
        ASSERT_TRUE(m.entity->analyser->calculate(highT, high));
        EXPECT_EQ(result.autoLow, lowT);
        EXPECT_EQ(result.autoHigh, highT);
        EXPECT_LT(result.autoLow, result.autoHigh);
        ASSERT_TRUE(images.colourTable);
        EXPECT_EQ(images.colourTable->size(), 256u);
        EXPECT_EQ(images.rgb.format, kFramePictureFormat);
        EXPECT_EQ(images.second.format, kFramePictureFormat);
        EXPECT_GT(images.second.width, 0);
        EXPECT_FALSE(result.ispBlock.empty());
    }
    // Manual gain with one temperature for both ends: low and low + 1.
    {
        // Empties the log so that lastValueOf() cannot find settings from the block before; the
        // fixture resets just once per test.
        Ispora::TestControl::reset();
        auto pipeline = createFramePipeline({w, h}, imageParams(2), cameraRange(), false);
        FrameParameters params;
        params.agcMode = 2;
        // Equal temperatures give equal greys, which would leave an empty range, so the upper end
        // is raised by one. If 40 degrees were grey 7000, key 525 would get 7000 and key 524 would
        // get 7001.
        params.manualLow = q13(40);
        params.manualHigh = q13(40);
        FrameResult result;
        FrameImages images;
        ASSERT_TRUE(processFrame(pipeline.get(), result, images, params, m.raw, nullptr, calculator));
        uint16_t grey = 0;
        ASSERT_TRUE(calculator.gray(grey, q13(40)));
        EXPECT_EQ(lastValueOf(525), grey);
        EXPECT_EQ(lastValueOf(524), grey + 1);
        // With manual gain and no analyser, the automatic range is left at 0.
        EXPECT_EQ(result.autoLow, 0);
    }
    // An alarm palette: the two thresholds as greys.
    {
        Ispora::TestControl::reset();
        auto pipeline = createFramePipeline({w, h}, imageParams(20), cameraRange(), false);
        FrameParameters params;
        params.paletteIndex = 20;
        params.alarmLow = q13(30);
        params.alarmHigh = q13(60);
        FrameResult result;
        FrameImages images;
        ASSERT_TRUE(processFrame(pipeline.get(), result, images, params, m.raw, nullptr, calculator));
        uint16_t low = 0, high = 0;
        ASSERT_TRUE(calculator.gray(low, q13(30)));
        ASSERT_TRUE(calculator.gray(high, q13(60)));
        // Here the lower key holds the low threshold, the reverse of the gain pair above, where
        // 524 holds the high end and 525 the low one.
        EXPECT_EQ(lastValueOf(526), low);
        EXPECT_EQ(lastValueOf(527), high);
    }
}

TEST_F(StandIns, FailedConversionsAndConfigurationsOnlyWarn)
{
    const int32_t w = 32, h = 24;
    const RawDataInfo raw = renderFrame(testScene(w, h), w, h);
    // A calculator that has measured nothing cannot turn a temperature into a grey, so both the
    // gain and the alarm conversion fail for this frame.
    const GrayCalculator empty;
    auto pipeline = createFramePipeline({w, h}, imageParams(18), cameraRange(), false);

    MessageLog log;
    FrameParameters params;
    // Mode 3 takes the manual path as well, as the expected warning shows.
    params.agcMode = 3;
    params.paletteIndex = 18;
    FrameResult result;
    FrameImages images;
    ASSERT_TRUE(processFrame(pipeline.get(), result, images, params, raw, nullptr, empty));
    EXPECT_EQ(log.count(QStringLiteral("Set manual AGC failed!")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Set alarm colour failed!")), 1);
    EXPECT_EQ(images.rgb.width, w);
    // The failed conversions must not send a made-up grey: neither key was set, hence -1.
    EXPECT_EQ(lastValueOf(525), -1);
    EXPECT_EQ(lastValueOf(526), -1);

    // A refused gain setting: its warning, and the frame is still made.
    Ispora::TestControl::failCall("IFR_ISP_SetConfig", 1);
    params.agcMode = 1;
    // A fresh object, so that the width check below cannot pass on the picture left by the first
    // frame.
    FrameImages again;
    ASSERT_TRUE(processFrame(pipeline.get(), result, again, params, raw, nullptr, empty));
    EXPECT_EQ(log.count(QStringLiteral("Set Agc config to IAPtr failed!")), 1);
    EXPECT_EQ(again.rgb.width, w);
}

TEST_F(StandIns, ShortFrameIsRefusedBeforeTheIsp)
{
    const int32_t w = 16, h = 12;
    RawDataInfo raw = renderFrame(testScene(w, h), w, h);
    // The length becomes 382 of 384 bytes. The size check must go by this length, not by the width
    // and height the record claims.
    raw.data.length = uint64_t(w) * uint64_t(h) * 2 - 2; // one sample short
    auto pipeline = createFramePipeline({w, h}, imageParams(0), cameraRange(), false);
    // Reset after the pipeline is built, so that the log holds nothing but what processFrame()
    // does.
    Ispora::TestControl::reset();
    FrameResult result;
    FrameImages images;
    // Clears the last error first; otherwise a code left by an earlier failure could satisfy the
    // check.
    Quillon::setLastError(0, 0);
    EXPECT_FALSE(processFrame(pipeline.get(), result, images, FrameParameters(), raw, nullptr, GrayCalculator()));
    EXPECT_EQ(Quillon::lastErrorCode(), (Quillon::ErrorCode{12, 1}));
    for (const auto& c : Ispora::TestControl::calls())
        EXPECT_NE(c.function, "IFR_ISP_Process");
    EXPECT_FALSE(processFrame(nullptr, result, images, FrameParameters(), raw, nullptr, GrayCalculator()));
}

TEST(FrameColours, GreyBytesThroughTheTable)
{
    std::vector<uint32_t> table(256);
    // Entry 16, for example, is 0x10801080. Both chroma bytes stay at 0x80, so these entries carry
    // no colour.
    for (uint32_t i = 0; i < 256; ++i)
        table[i] = (i << 24) | (0x80u << 16) | (i << 8) | 0x80u; // grey entries Y Cb Y Cr
    // One entry gets chroma away from 0x80, so a conversion that ignored the table and returned
    // plain grey would be caught at index 128.
    table[128] = 0x4C544CFFu;
    std::vector<uint32_t> out;
    ASSERT_TRUE(greyToColours(out, {0, 128, 255}, table));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], Tintalert::entryToRgb(table[0]));
    EXPECT_EQ(out[1], Tintalert::entryToRgb(table[128]));
    EXPECT_EQ(out[2], Tintalert::entryToRgb(table[255]));
    EXPECT_NE(out[1], out[0]);

    // Empty input is refused rather than giving an empty result. A table of 255 entries is refused
    // too, although grey 1 would lie inside it: the table size is checked, not the greys in use.
    EXPECT_FALSE(greyToColours(out, {}, table));
    EXPECT_FALSE(greyToColours(out, {1}, std::vector<uint32_t>(255)));
}
