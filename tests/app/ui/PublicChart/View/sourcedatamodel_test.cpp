// The source data model of the time charts: capacity, indexes, automatic showing with pool
// colours, promotion, late starts, the placeholder, units, index checks and clearing. A
// curve's lists grow with the samples written (their storage reserved at capacity).
#include "app/ui/PublicChart/View/sourcedatamodel.h"
#include "platform/chartkit/chartkit.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>

using namespace publicchartwork;

namespace {

const double kNo = Chart::NoValue;
// The key under which the model keeps its placeholder series.
const std::string kPlaceholder;

class SourceDataModelTest : public ::testing::Test
{
protected:
    // Stamps start low in every test, so promotion below 1000 behaves the same in any order.
    void SetUp() override { SourceDataModel::setStampCounter(0); }
};

// A model with the rules registered (names "R0", "R1", ...).
void registerRules(SourceDataModel& model, int count)
{
    // Registering a rule admits three curves, numbered 0 to 2, under keys such as "R0+0". The one
    // ending in +0 is the high curve, the candidate for automatic showing.
    for (int r = 0; r < count; ++r)
        model.registerRule("R" + std::to_string(r));
}

// Records what the model shows at the moment it tells its observers.
class RecordingObserver : public CharObserver
{
public:
    // The observer keeps a reference, so the model has to outlive it.
    explicit RecordingObserver(SourceDataModel& model) : m_model(model) {}
    void update() override
    {
        // The model calls this in the middle of storing a sample, before the new point is counted.
        // A shown key without a count is therefore the curve that has just appeared; curves shown
        // earlier already have one.
        ++calls;
        // The curve shown last: shown, coloured, but no valid count yet.
        for (const auto& shown : m_model.seriesShown()) {
            if (shown.first.empty() || !shown.second)
                continue;
            if (!m_model.validCounts().count(shown.first))
                keysWithoutPoints.push_back(shown.first);
        }
    }
    int calls = 0;
    std::vector<std::string> keysWithoutPoints;

private:
    SourceDataModel& m_model;
};

TEST_F(SourceDataModelTest, FullModelSignalsOnceUntilCleared)
{
    // The signal marks a sample that no longer fits, not the filling of the last slot: with room
    // for two, the third append emits and the fourth stays silent.
    SourceDataModel model(2);
    QSignalSpy full(&model, &SourceDataModel::signalTempDataFull);
    // (step, emitted so far, sample count after)
    const struct {
        int64_t ms;
        int emitted;
        int count;
    } steps[] = {{1000, 0, 1}, {2000, 0, 2}, {3000, 1, 2}, {4000, 1, 2}};
    for (const auto& step : steps) {
        model.appendSample(step.ms, {});
        EXPECT_EQ(full.count(), step.emitted) << step.ms;
        EXPECT_EQ(model.sampleCount(), step.count) << step.ms;
    }
    // The refused samples at 3000 and 4000 left the last slot untouched.
    EXPECT_EQ(model.commonTimes()[1], SourceDataModel::chartTime(2000));
    model.clear();
    model.appendSample(1000, {});
    model.appendSample(2000, {});
    // Two samples fill the model again without a signal, so the count is still the one from before
    // clearing; the next append raises it.
    EXPECT_EQ(full.count(), 1);
    model.appendSample(3000, {});
    EXPECT_EQ(full.count(), 2);
}

TEST_F(SourceDataModelTest, TimesThatDoNotIncreaseOverwriteTheLastIndex)
{
    SourceDataModel model(10);
    model.registerRule("R");
    model.appendSample(5000, {{"R+0", 20.0}});
    model.appendSample(6000, {{"R+0", 21.0}});
    // A time equal to the last one, or earlier, replaces the last value instead of adding an
    // index. The stored time stays at 6000 even when 5999 arrives, so the times never run
    // backwards.
    model.appendSample(6000, {{"R+0", 22.0}}); // same millisecond
    EXPECT_EQ(model.sampleCount(), 2);
    EXPECT_EQ(model.seriesValues().at("R+0")[1], 22.0);
    model.appendSample(5999, {{"R+0", 23.0}}); // one millisecond earlier
    EXPECT_EQ(model.sampleCount(), 2);
    EXPECT_EQ(model.seriesValues().at("R+0")[1], 23.0);
    EXPECT_EQ(model.commonTimes()[1], SourceDataModel::chartTime(6000));
    EXPECT_EQ(model.sampleTimes()[1], 6000);
    EXPECT_EQ(model.seriesValues().at("R+0").size(), 2u); // nothing written at index 2
    EXPECT_EQ(model.seriesTimes().at("R+0").size(), 2u);
    EXPECT_EQ(model.validCounts().at("R+0"), 2u);
    const SeriesRange range = model.seriesRanges().at("R+0");
    EXPECT_EQ(range.minimum, 20.0);
    EXPECT_EQ(range.maximum, 23.0);
    // The range follows the overwriting values: from 20 to 23, a span of 3.
    EXPECT_EQ(range.span, 3.0);
}

TEST_F(SourceDataModelTest, FirstSixHighCurvesShowWithPoolColoursInArrivalOrder)
{
    SourceDataModel model(100);
    RecordingObserver observer(model);
    model.attach(&observer);
    // Were the observer listed twice, the six notifications below would be twelve.
    model.attach(&observer); // no duplicate
    registerRules(model, 7);
    // The quota counts the places for automatic showing that are not used up yet. Registering only
    // reserves them; the first value of a reserved curve uses one, which brings the quota to 0 by
    // the end.
    EXPECT_EQ(model.autoShowQuota(), 6);
    // First values arrive in the order R6, R5, ..., R0.
    for (int r = 6; r >= 0; --r)
        model.appendSample(1000 * (7 - r), {{"R" + std::to_string(r) + "+0", 30.0 + r}});
    // Registration decides which curves are shown and arrival decides the colour: R5 is the first
    // of the chosen ones to arrive and gets 0x26BDEB, R0 is the last and gets 0xFFC933.
    const int expected[] = {0x26BDEB, 0x4D69F4, 0xA6006F, 0xFC2626, 0xFF802B, 0xFFC933};
    // R0..R5 were registered first and are the automatically shown ones.
    std::vector<std::pair<int64_t, std::string>> arrival;
    for (int r = 5; r >= 0; --r)
        arrival.push_back({7 - r, "R" + std::to_string(r) + "+0"});
    for (size_t k = 0; k < arrival.size(); ++k) {
        const std::string& key = arrival[k].second;
        EXPECT_EQ(model.seriesColours().at(key), expected[k]) << key;
        EXPECT_EQ(model.seriesShown().at(key), 1) << key;
    }
    // R6 delivered the very first value but was registered seventh, so it stays hidden and takes
    // no colour from the pool.
    EXPECT_EQ(model.seriesColours().at("R6+0"), 0);
    EXPECT_EQ(model.seriesShown().at("R6+0"), 0);
    EXPECT_EQ(observer.calls, 6);
    // Six entries from six calls mean that each call found exactly one curve without points, the
    // newly shown one.
    ASSERT_EQ(observer.keysWithoutPoints.size(), 6u);
    EXPECT_EQ(observer.keysWithoutPoints.front(), "R5+0");
    EXPECT_EQ(model.autoShowQuota(), 0);
    model.detach(&observer);
    EXPECT_TRUE(model.observers().empty());
}

TEST_F(SourceDataModelTest, RegisteringARuleReservesItsCurvesUntilTheyStartOrGo)
{
    SourceDataModel model(1000);
    model.registerRule("R");
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(model.hasPreparedStorage(makeSeriesKey("R", n))) << n;
    // Registered again: nothing reserved twice, nothing lost.
    model.registerRule("R");
    model.appendSample(1000, {{"R+0", 20.0}});
    // R+2 starts at index 1 while R+0 already has a value at index 0, so the list of R+2 is first
    // filled up with a no-value entry.
    model.appendSample(2000, {{"R+0", 21.0}, {"R+2", 22.0}});
    // The started curves took their storage along; their lists hold only what was written.
    for (const char* key : {"R+0", "R+2"}) {
        EXPECT_FALSE(model.hasPreparedStorage(key)) << key;
        // The capacity equals that of the model because the reserved storage is moved into the
        // curve instead of being allocated anew.
        EXPECT_EQ(model.seriesValues().at(key).capacity(), 1000u) << key;
        EXPECT_EQ(model.seriesTimes().at(key).capacity(), 1000u) << key;
        EXPECT_EQ(model.seriesValues().at(key).size(), 2u) << key;
    }
    EXPECT_EQ(model.seriesValues().at("R+0")[0], 20.0);
    EXPECT_EQ(model.seriesValues().at("R+2")[0], kNo);
    EXPECT_EQ(model.seriesValues().at("R+2")[1], 22.0);
    // R+1 never received a value, so its reservation lasts until the curve is removed.
    EXPECT_TRUE(model.hasPreparedStorage("R+1"));
    model.removeSeries("R+1");
    EXPECT_FALSE(model.hasPreparedStorage("R+1"));
}

TEST_F(SourceDataModelTest, RemovingAWaitingShownRulePromotesTheOldestWaitingOne)
{
    SourceDataModel model(100);
    registerRules(model, 8); // R0..R5 shown automatically, R6 and R7 wait
    EXPECT_EQ(model.autoShowKeys().count("R6+0"), 0u);
    // R2+0 is reserved but has no value yet. Its place passes to the waiting rule with the lowest
    // stamp, R6, which leaves the waiting list; the quota therefore stays at 6 and R7 goes on
    // waiting.
    model.removeSeries("R2+0");
    EXPECT_EQ(model.autoShowKeys().count("R2+0"), 0u);
    EXPECT_EQ(model.autoShowKeys().count("R6+0"), 1u);
    EXPECT_EQ(model.autoShowKeys().count("R7+0"), 0u);
    EXPECT_EQ(model.pendingOrder().count("R6+0"), 0u);
    EXPECT_EQ(model.autoShowQuota(), 6);
    model.appendSample(1000, {{"R6+0", 25.0}});
    EXPECT_EQ(model.seriesShown().at("R6+0"), 1);
    // No other curve has started, so the promoted one takes the first colour of the pool.
    EXPECT_EQ(model.seriesColours().at("R6+0"), 0x26BDEB);

    EXPECT_EQ(makeSeriesKey("R1", 2), "R1+2");
    // A plus sign in the rule name is not escaped, so it is the last plus in a key that separates
    // the curve number.
    EXPECT_EQ(makeSeriesKey("A+B", 0), "A+B+0");
}

TEST_F(SourceDataModelTest, StampsOfAThousandAndAboveAreNeverPromoted)
{
    // The counter is raised before it is used, so the seven rules get the stamps 1000 to 1006.
    SourceDataModel::setStampCounter(999);
    SourceDataModel model(10);
    registerRules(model, 7); // R6 gets stamp 1006
    model.removeSeries("R0+0");
    // Removing R0 frees a place, but the stamp of R6 is above the limit for promotion. The place
    // stays empty and the quota falls to 5.
    EXPECT_EQ(model.autoShowKeys().count("R6+0"), 0u);
    EXPECT_EQ(model.autoShowQuota(), 5);

    // The next step would reach the largest 32-bit int, 0x7FFFFFFF. The counter restarts at 0
    // instead, and W gets that 0 as its stamp.
    SourceDataModel::setStampCounter(0x7FFFFFFE);
    model.registerRule("W");
    EXPECT_EQ(SourceDataModel::stampCounter(), 0);
    EXPECT_EQ(model.pendingOrder().at("W+0"), 0);
}

TEST_F(SourceDataModelTest, LateStartsAreWipedWhenARunRestartsInTheirOwnModelOnly)
{
    SourceDataModel model(20), other(20);
    // Samples without values still write their times, so L starts late, at index 5, with five gaps
    // before it.
    for (int k = 0; k < 5; ++k)
        model.appendSample(1000 * (k + 1), {});
    model.registerRule("L");
    model.appendSample(6000, {{"L+0", 40.0}});
    // The gaps before the start carry no value and the common times.
    ASSERT_EQ(model.seriesValues().at("L+0").size(), 6u);
    ASSERT_EQ(model.seriesTimes().at("L+0").size(), 6u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(model.seriesValues().at("L+0")[static_cast<size_t>(k)], kNo) << k;
        EXPECT_EQ(model.seriesTimes().at("L+0")[static_cast<size_t>(k)], SourceDataModel::chartTime(1000 * (k + 1)))
            << k;
    }
    EXPECT_EQ(model.seriesValues().at("L+0")[5], 40.0);

    // The other window holds a curve of the same key that started late too.
    other.appendSample(1000, {});
    // The same key is used on purpose: if late starts were remembered per key for all models,
    // restarting the first model would wipe this curve as well.
    other.registerRule("L");
    other.appendSample(2000, {{"L+0", 50.0}});

    // Setting the count back to 0 restarts the run from index 0 while the old values are still in
    // the lists.
    model.setSampleCount(0);
    model.appendSample(10000, {{"L+0", 41.0}});
    ASSERT_EQ(model.seriesValues().at("L+0").size(), 6u); // the wipe keeps the length
    EXPECT_EQ(model.seriesValues().at("L+0")[0], 41.0);
    // The 40.0 of the earlier run is gone. Left in place, it would appear as a point that the new
    // run has not reached.
    EXPECT_EQ(model.seriesValues().at("L+0")[5], kNo);
    EXPECT_EQ(other.seriesValues().at("L+0")[1], 50.0);
}

TEST_F(SourceDataModelTest, PlaceholderPointFollowsTheShownCurves)
{
    SourceDataModel model(10);
    // With no curve shown the placeholder holds 100.0, so the charts have something to work on;
    // the update returns true while it is needed.
    EXPECT_EQ(model.seriesValues().at(kPlaceholder)[0], 100.0);
    EXPECT_TRUE(model.updatePlaceholder());
    model.registerRule("R");
    // Curve 1 is not a high curve, so it starts hidden, and a hidden curve does not replace the
    // placeholder.
    model.appendSample(1000, {{"R+1", 10.0}}); // hidden curve
    EXPECT_TRUE(model.updatePlaceholder());
    model.setSeriesShown("R+1", true);
    // Showing a curve updates the placeholder by itself: its value is already gone before
    // updatePlaceholder is called again.
    EXPECT_EQ(model.seriesValues().at(kPlaceholder)[0], kNo);
    EXPECT_FALSE(model.updatePlaceholder());
    model.hideAllSeries();
    EXPECT_EQ(model.seriesValues().at(kPlaceholder)[0], 100.0);
    // Hiding all series leaves out the placeholder, which has to stay shown.
    EXPECT_EQ(model.seriesShown().at(kPlaceholder), 1);
}

TEST_F(SourceDataModelTest, UnitsConvertDisplayValuesAndKeepMissingValues)
{
    const struct {
        int unit;
        // From 25 °C: 25 * 1.8 + 32 = 77 for unit 1, and 25 + 273.15 = 298.15 for unit 2.
        double expected;
    } cases[] = {{1, 77.0}, {2, 298.15}};
    for (const auto& c : cases) {
        SourceDataModel model(8);
        model.registerRule("R");
        model.appendSample(1000, {{"R+0", 25.0}});
        // The unit is set between two samples, so both ways are covered: converting a stored value
        // and converting one as it arrives.
        model.setUnit(c.unit);
        ASSERT_EQ(model.displayValues().at("R+0").size(), 1u);
        EXPECT_DOUBLE_EQ(model.displayValues().at("R+0")[0], c.expected) << c.unit;
        model.appendSample(2000, {{"R+0", 25.0}});
        model.appendSample(3000, {{"R+1", 25.0}}); // a gap in the high curve
        ASSERT_EQ(model.displayValues().at("R+0").size(), 3u);
        EXPECT_DOUBLE_EQ(model.displayValues().at("R+0")[1], c.expected) << c.unit;
        // A gap has to pass through unconverted; calculated like a temperature, the no-value mark
        // would turn into an ordinary number and be drawn.
        EXPECT_EQ(model.displayValues().at("R+0")[2], kNo) << c.unit;
        model.setUnit(c.unit); // rebuilt: the same lengths and values
        ASSERT_EQ(model.displayValues().at("R+0").size(), 3u);
        EXPECT_DOUBLE_EQ(model.displayValues().at("R+0")[1], c.expected) << c.unit;
        EXPECT_EQ(model.displayValues().at("R+0")[2], kNo) << c.unit;
        EXPECT_EQ(model.displayValues().at(kPlaceholder).size(), model.commonTimes().size());
        model.setUnit(0);
        // Comparing addresses shows that unit 0 needs no converted copy: the display values are
        // the stored values themselves.
        EXPECT_EQ(&model.displayValues(), &model.seriesValues());
    }

    // A curve added while converting grows its display list with its values.
    SourceDataModel model(6);
    model.setUnit(1);
    model.registerRule("N");
    model.appendSample(1000, {});
    // N starts at the second sample while unit 1 is active, so its display list needs the gap at
    // index 0 as well as the converted 0 °C, which is 32.
    model.appendSample(2000, {{"N+2", 0.0}});
    ASSERT_EQ(model.displayValues().at("N+2").size(), 2u);
    EXPECT_EQ(model.displayValues().at("N+2")[0], kNo);
    EXPECT_DOUBLE_EQ(model.displayValues().at("N+2")[1], 32.0);
}

TEST_F(SourceDataModelTest, SamplesAtIndexesSkipMissingAndNegativeIndexesAndStopAtTheEnd)
{
    const auto sample = [](double v) { return SampleRecord{{"R+0", v}}; };
    struct Case
    {
        const char* name;
        // One map gives the index for a time, the other the values for it. Both are ordered by
        // time, so samples are handled from the earliest on.
        std::map<int64_t, int> indexes;
        std::map<int64_t, SampleRecord> samples;
        std::function<void(const SourceDataModel&)> check;
    };
    const Case cases[] = {
        {"time without index",
         {{1000, 0}, {5000, 1}},
         {{1000, sample(10)}, {2000, sample(20)}},
         [](const SourceDataModel& m) {
             EXPECT_EQ(m.seriesValues().at("R+0")[0], 10.0);
             EXPECT_EQ(m.seriesValues().at("R+0").size(), 1u);
         }},
        {"negative index",
         {{1000, -1}, {2000, 0}},
         {{1000, sample(10)}, {2000, sample(20)}},
         [](const SourceDataModel& m) {
             EXPECT_EQ(m.seriesValues().at("R+0")[0], 20.0);
             EXPECT_EQ(m.commonTimes()[0], SourceDataModel::chartTime(2000));
             EXPECT_EQ(m.validCounts().at(""), 1u);
         }},
        {"index at the length",
         {{1000, 0}, {2000, 4}, {3000, 1}},
         {{1000, sample(10)}, {2000, sample(20)}, {3000, sample(30)}},
         [](const SourceDataModel& m) {
             EXPECT_EQ(m.seriesValues().at("R+0")[0], 10.0);
             EXPECT_EQ(m.seriesValues().at("R+0").size(), 1u); // stopped before 3000
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SourceDataModel model(4);
        model.registerRule("R");
        model.appendSamplesAt(c.indexes, c.samples);
        c.check(model);
        // Writing at given indexes does not move the live sample count.
        EXPECT_EQ(model.sampleCount(), 0);
    }

    SourceDataModel model(4);
    // Counts from 0 to the capacity are accepted. Values on either side are ignored and the
    // previous count stays.
    for (int bad : {-1, 5}) {
        model.setSampleCount(2);
        model.setSampleCount(bad);
        EXPECT_EQ(model.sampleCount(), 2) << bad;
    }
    // A count equal to the capacity is valid and means full, so the next append raises the signal.
    model.setSampleCount(4);
    EXPECT_EQ(model.sampleCount(), 4);
    QSignalSpy full(&model, &SourceDataModel::signalTempDataFull);
    model.appendSample(1000, {});
    EXPECT_EQ(full.count(), 1);
}

TEST_F(SourceDataModelTest, ListsGrowWithTheSamplesWrittenWithinReservedStorage)
{
    // Live: 99 curves start at once; their lists hold the samples written, not the capacity.
    const int capacity = 21600;
    SourceDataModel model(capacity);
    registerRules(model, 33);
    SampleRecord sample;
    for (int r = 0; r < 33; ++r)
        for (int number = 0; number < 3; ++number)
            sample[makeSeriesKey("R" + std::to_string(r), number)] = 20.0 + r + 0.25 * number;
    // This empty sample makes the curves start at index 1 and gives them a gap at index 0.
    model.appendSample(1000, {});
    model.appendSample(1040, sample);
    // Taken once the curve has started. Growth within the reserved capacity must not reallocate,
    // or pointers into the list would dangle.
    const double* stored = model.seriesValues().at("R7+1").data();
    model.appendSample(1080, sample);
    // 33 rules with three curves each, plus the placeholder.
    ASSERT_EQ(model.seriesValues().size(), 100u);
    for (const auto& entry : model.seriesValues()) {
        if (entry.first.empty())
            continue;
        const std::vector<double>& times = model.seriesTimes().at(entry.first);
        EXPECT_EQ(entry.second.size(), 3u) << entry.first;
        EXPECT_EQ(times.size(), 3u) << entry.first;
        EXPECT_GE(entry.second.capacity(), static_cast<size_t>(capacity)) << entry.first;
        EXPECT_GE(times.capacity(), static_cast<size_t>(capacity)) << entry.first;
        EXPECT_EQ(entry.second[0], kNo) << entry.first;
        EXPECT_EQ(entry.second[1], sample.at(entry.first)) << entry.first;
        EXPECT_EQ(entry.second[2], sample.at(entry.first)) << entry.first;
        EXPECT_EQ(times, (std::vector<double>{SourceDataModel::chartTime(1000), SourceDataModel::chartTime(1040),
                                              SourceDataModel::chartTime(1080)}))
            << entry.first;
    }
    // Written in place: the storage handed to the charts did not move.
    EXPECT_EQ(model.seriesValues().at("R7+1").data(), stored);

    // Video: samples written out of order on a whole time base; the gaps carry no value and
    // the common time.
    SourceDataModel video(5);
    video.appendSamples({1000, 2000, 3000, 4000, 5000});
    video.registerRule("V");
    video.appendSamplesAt({{3000, 2}, {1000, 0}}, {{3000, {{"V+0", 30.0}}}, {1000, {{"V+0", 10.0}}}});
    // The curve ends at its highest written index, so it has three entries on a time base of five;
    // index 1 was passed over and holds no value.
    EXPECT_EQ(video.seriesValues().at("V+0"), (std::vector<double>{10.0, kNo, 30.0}));
    EXPECT_EQ(video.seriesTimes().at("V+0"),
              (std::vector<double>{SourceDataModel::chartTime(1000), SourceDataModel::chartTime(2000),
                                   SourceDataModel::chartTime(3000)}));
    EXPECT_EQ(video.seriesValues().at(kPlaceholder).size(), 5u);
}

TEST_F(SourceDataModelTest, ChartTimeTakesWholeSecondsAndMilliseconds)
{
    const struct {
        int64_t ms;
        int seconds;
        double fraction;
    } cases[] = {{1640995290123LL, 1640995290, 0.123}, {-1500, -1, -0.5}, {0, 0, 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(SourceDataModel::chartTime(c.ms), Chart::chartTime2(c.seconds) + c.fraction) << c.ms;
}

TEST_F(SourceDataModelTest, ClearingKeepsWhatThePartsPromise)
{
    SourceDataModel model(10);
    registerRules(model, 2);
    // The pair holds the rule type and the order of the curve, here 3 and 7.
    model.mergeSeriesMap({{"R0+0", {3, 7}}});
    // The high curve of R0 starts and uses one of the two reserved places. R1 delivers only curve
    // 1, so its place remains open.
    model.appendSample(1000, {{"R0+0", 1.0}, {"R1+1", 2.0}});
    model.appendSample(2000, {{"R0+0", 1.5}});
    model.setUnit(2);
    model.clear();
    EXPECT_EQ(model.sampleCount(), 0);
    EXPECT_EQ(model.commonTimes()[0], kNo);
    // Only the placeholder is left. The unit, the curve identities and the accepted keys survive
    // clearing, so the same rules can deliver again without being registered anew.
    EXPECT_EQ(model.seriesValues().size(), 1u);
    EXPECT_EQ(model.unit(), 2);
    EXPECT_EQ(model.displayValues().count("R0+0"), 1u);
    EXPECT_EQ(model.curveIdentities().at("R0+0").order, 7u);
    EXPECT_EQ(model.autoShowQuota(), 1); // R1's high curve still waits
    EXPECT_EQ(model.acceptedKeys().count("R0+1"), 1u);

    SourceDataModel keep(10);
    registerRules(keep, 1);
    keep.mergeSeriesMap({{"R0+0", {3, 7}}});
    // An entry is replaced only when its order changes: with order 7 the new type 4 is ignored,
    // with order 8 it is taken over.
    keep.mergeSeriesMap({{"R0+0", {4, 7}}}); // same order: kept
    EXPECT_EQ(keep.curveIdentities().at("R0+0").ruleType, 3);
    keep.mergeSeriesMap({{"R0+0", {4, 8}}});
    EXPECT_EQ(keep.curveIdentities().at("R0+0").ruleType, 4);
    keep.appendSample(1000, {{"R0+0", 1.0}});
    keep.appendSample(2000, {{"R0+0", 1.5}});
    // Unlike clear, this keeps the time base and the sample count but drops the curves with their
    // identities. The placeholder stays usable because its times and its valid count of 2 are
    // kept.
    keep.clearSeriesKeepTimes();
    EXPECT_EQ(keep.sampleCount(), 2);
    EXPECT_EQ(keep.commonTimes()[1], SourceDataModel::chartTime(2000));
    EXPECT_EQ(keep.sampleTimes()[1], 2000);
    EXPECT_EQ(keep.seriesTimes().at(kPlaceholder)[1], SourceDataModel::chartTime(2000));
    EXPECT_EQ(keep.validCounts().at(kPlaceholder), 2u);
    EXPECT_EQ(keep.seriesValues().count("R0+0"), 0u);
    EXPECT_TRUE(keep.curveIdentities().empty());
    EXPECT_EQ(keep.countColouredSeries(), 0);
}

TEST_F(SourceDataModelTest, TimeBaseFromAListSetsTheCapacity)
{
    SourceDataModel model(3);
    // An empty list is no time base and must not shrink the capacity to 0.
    model.appendSamples({});
    EXPECT_EQ(model.capacity(), 3);
    // Five times raise the capacity from 3 to 5. Fractions of a millisecond are cut off, so 1000.9
    // is stored as 1000.
    model.appendSamples({1000.9, 1040.0, 1080.0, 1120.0, 1160.0});
    EXPECT_EQ(model.capacity(), 5);
    EXPECT_EQ(model.sampleTimes().size(), 5u);
    EXPECT_DOUBLE_EQ(model.commonTimes()[0], SourceDataModel::chartTime(1000));
    EXPECT_EQ(model.seriesValues().at(kPlaceholder).size(), 5u);
    EXPECT_EQ(model.seriesValues().at(kPlaceholder)[0], 100.0);
}

} // namespace
