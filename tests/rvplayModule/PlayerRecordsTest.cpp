/*
 * Pins down how the player's analysis record is filled, merged and summarised. Filling combines
 * the description of the stream with one frame. A record may then hold just a finished picture
 * half or a finished temperature half, marked by its done flag, and merging has to give the same
 * complete record in either direction. Measurement results are matched with their rules by id and
 * end up in a map keyed by rule name. The helpers use distinct values, so a swapped or forgotten
 * field makes a check fail.
 */
#include "rvplayModule/include/PlayerRecords.h"

#include <gtest/gtest.h>

#include <memory>

using namespace OndraSDK;

namespace {

OndraRVFrame frameWithRange(uint8_t code, int32_t low, int32_t high)
{
    OndraRVFrame frame;
    frame.frameIndex = 42;
    frame.imageProcessingParams.imageISPParams.tempRange.rangeFlag = code;
    frame.imageProcessingParams.imageISPParams.tempRange.low = low;
    frame.imageProcessingParams.imageISPParams.tempRange.high = high;
    return frame;
}

MeasureRule rule(int32_t type, const std::string& name, int32_t id)
{
    MeasureRule r;
    r.type = type;
    r.name = name;
    r.id = id;
    return r;
}

// Derives the positions from the id, so each coordinate differs from the others and names its
// result. Id 2 puts the maximum at (3, 4) and the minimum at (5, 6), which the statistics tests
// below rely on.
SingleRuleMeasureResult result(uint32_t id, int32_t maxT, int32_t minT, int32_t avgT)
{
    SingleRuleMeasureResult r;
    r.ruleId = id;
    r.maxX = id + 1;
    r.maxY = id + 2;
    r.maxTemperature = maxT;
    r.minX = id + 3;
    r.minY = id + 4;
    r.minTemperature = minT;
    r.averageTemperature = avgT;
    return r;
}

} // namespace

TEST(AnalysisRecord, NewRecordIsEmpty)
{
    auto record = std::make_shared<OndraAnalysisDataCallBack>();
    EXPECT_EQ(record->frameIndex, 0u);
    EXPECT_EQ(record->doneFlags, 0u);
    EXPECT_TRUE(record->capabilities.empty());
    EXPECT_TRUE(record->ruleResults.empty());
    EXPECT_TRUE(record->ruleStatistics.empty());
    EXPECT_TRUE(record->addLineBlock.isEmpty());
    EXPECT_FALSE(record->paletteTable);
    EXPECT_EQ(record->imageISPParams.tempRange.rangeFlag, 0);
}

// The frame's range survives while the count in capability 12 is below the frame's range code;
// otherwise the bounds of capability 14 replace it. With count 2, code 3 keeps 111 to 222, while
// code 2 takes -5120 to 76800. Absent capabilities act as zeros, so code 0 without a count gives
// the range 0 to 0.
TEST(AnalysisRecord, RangeFollowsCapability12)
{
    const struct {
        const char* what;
        bool withCount;
        int32_t count;
        uint8_t code;
        bool withBounds;
        int32_t expectLow, expectHigh;
    } table[] = {
        {"count below code keeps the frame's range", true, 2, 3, true, 111, 222},
        {"count reaching the code takes capability 14", true, 2, 2, true, -5120, 76800},
        {"missing bounds give zero", true, 2, 2, false, 0, 0},
        {"missing count counts as 0; code 0 takes capability 12", false, 0, 0, false, 0, 0},
        {"missing count keeps the range of code 1", false, 0, 1, true, 111, 222},
    };
    for (const auto& row : table) {
        StreamDataInfo info;
        // Rows without a count or bounds leave the entry out of the map altogether, which is a
        // different case from an entry that holds zeros.
        if (row.withCount)
            info.capabilities[12] = CapabilityEntry{1, row.count, 0, 8};
        if (row.withBounds)
            info.capabilities[14] = CapabilityEntry{1, -5120, 76800, 3};
        OndraAnalysisDataCallBack record;
        fillAnalysisRecord(record, info, frameWithRange(row.code, 111, 222));
        // The range code itself is kept in every row, even where both bounds are replaced.
        EXPECT_EQ(record.imageISPParams.tempRange.rangeFlag, row.code) << row.what;
        EXPECT_EQ(record.imageISPParams.tempRange.low, row.expectLow) << row.what;
        EXPECT_EQ(record.imageISPParams.tempRange.high, row.expectHigh) << row.what;
    }
}

// Stream and frame are given conflicting values on purpose. The calibration kind and zoom ratio
// must come from the stream (2, not the frame's 9), while the ambient temperature, humidity and
// calibration words must come from the frame (204800, not the stream's 1).
TEST(AnalysisRecord, FillTakesStreamAndFrameParts)
{
    StreamDataInfo info;
    info.deviceInfo.model = "C384";
    info.capabilities[4] = CapabilityEntry{0, 0, 100, 1};
    info.tempDeviceConfigParams.calibrationKind = 2;
    info.tempDeviceConfigParams.zoomRatio = 512;
    info.tempDeviceConfigParams.ambientTemperature = 1;   // the stream's environment is not used

    OndraRVFrame frame = frameWithRange(0, 0, 0);
    frame.rawDataInfo.width = 384;
    frame.rawDataInfo.data.allocate(16);
    frame.tempDeviceConfigParams.calibrationKind = 9;     // measurement part comes from the stream
    frame.tempDeviceConfigParams.ambientTemperature = 204800;
    frame.tempDeviceConfigParams.humidity = 40;
    frame.tempDeviceConfigParams.calibrationWords = {5, 6, 7};
    frame.imageProcessingParams.imagePaletteParams.paletteType = 13;
    frame.addValue = 77;
    frame.addTemperatureQ13 = 163840;
    frame.addHumidityByte = 45;
    frame.freezeFrame = 1;

    OndraAnalysisDataCallBack record;
    // Set beforehand to show that filling clears the flags. A reused record that kept them would
    // count as finished before either half had been worked on.
    record.doneFlags = 3;
    fillAnalysisRecord(record, info, frame);
    EXPECT_EQ(record.deviceInfo.model, "C384");
    EXPECT_EQ(record.capabilities.size(), 1u);
    EXPECT_EQ(record.frameIndex, 42u);
    EXPECT_EQ(record.doneFlags, 0u);
    EXPECT_EQ(record.rawDataInfo.data.data, frame.rawDataInfo.data.data);   // shared, not copied
    EXPECT_EQ(record.tempDeviceConfigParams.calibrationKind, 2);
    EXPECT_EQ(record.tempDeviceConfigParams.zoomRatio, 512);
    EXPECT_EQ(record.tempDeviceConfigParams.addLineWord, 0);               // version 2: no code rule
    EXPECT_EQ(record.tempDeviceConfigParams.ambientTemperature, 204800);
    EXPECT_EQ(record.tempDeviceConfigParams.humidity, 40);
    EXPECT_EQ(record.tempDeviceConfigParams.calibrationWords[2], 7);
    EXPECT_EQ(record.imagePaletteParams.paletteType, 13u);
    EXPECT_EQ(record.addValue, 77);
    EXPECT_EQ(record.addTemperatureQ13, 163840);
    EXPECT_EQ(record.addHumidityByte, 45);
    EXPECT_EQ(record.freezeFrame, 1);
}

// A code of 0 in the stream is replaced by the frame's addValue for versions 1 and 4, but stays 0
// for versions 2 and 3. A code that is not 0 wins over the frame: version 1 with code 83 keeps 83
// and ignores 77.
TEST(AnalysisRecord, CodeFieldRule)
{
    const struct { int32_t version; int32_t code; int32_t expected; } table[] = {
        {1, 0, 77}, {4, 0, 77}, {2, 0, 0}, {3, 0, 0}, {1, 83, 83},
    };
    for (const auto& row : table) {
        StreamDataInfo info;
        info.tempDeviceConfigParams.calibrationKind = row.version;
        info.tempDeviceConfigParams.addLineWord = row.code;
        OndraRVFrame frame;
        frame.addValue = 77;
        OndraAnalysisDataCallBack record;
        fillAnalysisRecord(record, info, frame);
        EXPECT_EQ(record.tempDeviceConfigParams.addLineWord, row.expected)
            << "version " << row.version << " code " << row.code;
    }
}

namespace {

// A record in which just the picture side is finished. Its temperature side holds -1 values and a
// result for rule 9, so a merge that takes anything from the wrong half is noticed.
OndraAnalysisDataCallBack pictureHalf()
{
    OndraAnalysisDataCallBack p;
    p.doneFlags = OndraAnalysisDataCallBack::IspDone;
    p.rawDataInfo.width = 11;
    p.addLineBlock.allocate(8);
    p.imageISPParams.brightness = 60;
    p.imagePaletteParams.paletteType = 3;
    p.ispBlock.allocate(4);
    p.paletteTable = std::make_shared<std::vector<uint32_t>>(256, 0xFF00FFu);
    p.rgbImage.width = 11;
    p.colourBarImage.width = 20;
    p.tempDeviceConfigParams.ambientTemperature = -1;   // the picture half's temperature fields are stale
    p.ruleResults.push_back(result(9, -1, -1, -1));
    return p;
}

// The counterpart of pictureHalf(): rules, results, statistics and environment are valid, while
// the raw width of -1 and palette type 99 must not survive a merge.
OndraAnalysisDataCallBack temperatureHalf()
{
    OndraAnalysisDataCallBack t;
    t.doneFlags = OndraAnalysisDataCallBack::MeasureDone;
    t.rawDataInfo.width = -1;                           // the temperature half's picture fields are stale
    t.imagePaletteParams.paletteType = 99;
    t.tempDeviceConfigParams.ambientTemperature = 204800;
    t.measureRuleInfo.rules.push_back(rule(1, "Global", 0));
    t.ruleResults.push_back(result(0, 10, 1, 5));
    t.ruleStatistics["Global"].maxTemperature = 10;
    return t;
}

// Shared by both merge directions. The flags must be 3, the done flags of both halves together,
// and each remaining value must come from the half that owns it. A failing ASSERT leaves just this
// helper, so the calling test still goes on to its next step.
void expectComplete(const OndraAnalysisDataCallBack& r)
{
    EXPECT_EQ(r.doneFlags, 3u);
    EXPECT_EQ(r.rawDataInfo.width, 11);
    EXPECT_EQ(r.addLineBlock.length, 8u);
    EXPECT_EQ(r.imageISPParams.brightness, 60);
    EXPECT_EQ(r.imagePaletteParams.paletteType, 3u);
    EXPECT_EQ(r.ispBlock.length, 4u);
    ASSERT_TRUE(r.paletteTable);
    EXPECT_EQ(r.paletteTable->size(), 256u);
    EXPECT_EQ(r.rgbImage.width, 11);
    EXPECT_EQ(r.colourBarImage.width, 20);
    EXPECT_EQ(r.tempDeviceConfigParams.ambientTemperature, 204800);
    ASSERT_EQ(r.measureRuleInfo.rules.size(), 1u);
    // Exactly one result shows that the lists are not joined: the picture half brings its own
    // stale entry for rule 9, which would make it two.
    ASSERT_EQ(r.ruleResults.size(), 1u);
    EXPECT_EQ(r.ruleResults[0].maxTemperature, 10);
    EXPECT_EQ(r.ruleStatistics.at("Global").maxTemperature, 10);
}

} // namespace

// Either half may be the one that is merged into, so both functions have to overwrite the stale
// fields of their target or leave its valid ones alone, as the direction requires.
TEST(AnalysisRecord, MergingInEitherOrderGivesTheCompleteRecord)
{
    OndraAnalysisDataCallBack intoTemperature = temperatureHalf();
    mergePictureHalf(intoTemperature, pictureHalf());
    expectComplete(intoTemperature);

    OndraAnalysisDataCallBack intoPicture = pictureHalf();
    mergeTemperatureHalf(intoPicture, temperatureHalf());
    expectComplete(intoPicture);
}

// The map is keyed by name, so two rules called "P1" share one entry. Rule 2 comes later in the
// list and replaces what rule 1 stored, including type, id and positions, which leaves two entries
// for three rules.
TEST(StatisticsMap, LaterRuleOfTheSameNameWins)
{
    const std::vector<MeasureRule> rules = {rule(2, "P1", 1), rule(4, "P1", 2), rule(1, "Global", 0)};
    const std::vector<SingleRuleMeasureResult> results = {result(1, 100, 10, 50), result(2, 200, 20, 60),
                                                          result(0, 300, 5, 70)};
    const auto map = buildStatisticsMap(rules, results);
    ASSERT_EQ(map.size(), 2u);
    const CurveStatistics& p1 = map.at("P1");
    EXPECT_EQ(p1.ruleType, 4);
    EXPECT_EQ(p1.ruleId, 2u);
    EXPECT_EQ(p1.maxTemperature, 200);
    EXPECT_EQ(p1.minTemperature, 20);
    EXPECT_EQ(p1.averageTemperature, 60);
    EXPECT_EQ(p1.maxX, 3u);
    EXPECT_EQ(p1.maxY, 4u);
    EXPECT_EQ(p1.minX, 5u);
    EXPECT_EQ(p1.minY, 6u);
    EXPECT_EQ(map.at("Global").maxTemperature, 300);
}

TEST(StatisticsMap, SharedIdIndexesTheLaterRule)
{
    // Both steps look up id 3 and find the later rule "B" with its type.
    const std::vector<MeasureRule> rules = {rule(2, "A", 3), rule(5, "B", 3)};
    const std::vector<SingleRuleMeasureResult> results = {result(3, 100, 10, 50), result(3, 999, 9, 9)};
    const auto map = buildStatisticsMap(rules, results);
    // Both passes of the walk write to "B", so the earlier rule "A" gets no entry at all although
    // a result with its id exists.
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at("B").ruleType, 5);
    EXPECT_EQ(map.at("B").maxTemperature, 100);   // the first result with that id
}

// A failed result still carries the id of its rule, here 5, and is recognised by isFailedResult().
// Its rule gets no entry rather than one filled with zeros, and the global rule keeps the values
// of its own result.
TEST(StatisticsMap, FailedResultIsSkippedAndNotCreditedToTheGlobalRule)
{
    const std::vector<MeasureRule> rules = {rule(2, "R5", 5), rule(1, "Global", 0)};
    const std::vector<SingleRuleMeasureResult> results = {failedRuleResult(5), result(0, 300, 5, 70)};
    EXPECT_TRUE(isFailedResult(results[0]));
    EXPECT_EQ(results[0].ruleId, 5u);
    EXPECT_FALSE(isFailedResult(results[1]));

    const auto map = buildStatisticsMap(rules, results);
    EXPECT_EQ(map.count("R5"), 0u);
    ASSERT_EQ(map.count("Global"), 1u);
    EXPECT_EQ(map.at("Global").maxTemperature, 300);
    EXPECT_EQ(map.at("Global").minTemperature, 5);
    EXPECT_EQ(map.at("Global").averageTemperature, 70);
}

TEST(StatisticsMap, WalksOnlyTheShorterList)
{
    // Two results for three rules: only the first two rules are looked at, and only the two
    // results are searched.
    const std::vector<MeasureRule> rules = {rule(2, "A", 1), rule(2, "B", 2), rule(2, "C", 3)};
    const std::vector<SingleRuleMeasureResult> results = {result(2, 20, 2, 12), result(3, 30, 3, 13)};
    const auto map = buildStatisticsMap(rules, results);
    // Rule "A" finds no result with id 1 and rule "B" finds the first one. Rule "C" is the third
    // and is not reached, although a result with id 3 is present.
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at("B").maxTemperature, 20);

    // More results than rules: the search stops after as many results as there are rules.
    const std::vector<MeasureRule> one = {rule(2, "C", 3)};
    // With a single rule just the first result is searched. That one has id 2, so the match for id
    // 3 in second place is not found and the map stays empty.
    EXPECT_TRUE(buildStatisticsMap(one, results).empty());
    EXPECT_TRUE(buildStatisticsMap({}, results).empty());
}

// The source and target names do not correspond, so the three distinct values pin the mapping:
// opticsRatio goes to calibrationValue2, opticsCode to calibrationByte and lens to
// calibrationValue1.
TEST(PlayerRecords, StreamTempMeasureInitParamTakesTheCalibrationValues)
{
    DeviceInfo device;
    device.opticsCode = 17;
    device.lens = 960;
    device.opticsRatio = 512;
    const StreamTempMeasureInitParam p = streamTempMeasureInitParamOf(device);
    EXPECT_EQ(p.calibrationValue2, 512);
    EXPECT_EQ(p.calibrationByte, 17);
    EXPECT_EQ(p.calibrationValue1, 960);
    EXPECT_EQ(int(StateStoppedDuringExport), 8);
    EXPECT_EQ(int(PlayDropFrame), 2);
}
