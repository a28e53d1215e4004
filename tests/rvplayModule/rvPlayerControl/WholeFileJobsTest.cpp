// The file control's whole-file jobs on generated scene videos: the statistics job (freeze
// frames, stops, restarts, added rules, its state table) and the temperature-matrix export
// (ranges, rule selection, stops, refusals, failed rules, values), and destruction while
// jobs run.
#include "ControlFixture.h"

#include "rvplayModule/rvPlayerControl/FileRVPlayControl.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <random>
#include <set>
#include <thread>
#include <tuple>

using namespace ctltest;
using namespace OndraSDK;

namespace {

// The scene is 64 by 48 pixels, so the last pixel is (63, 47); rule points and the expected point
// counts below depend on these two values.
constexpr int kJobW = 64;
constexpr int kJobH = 48;

// Three rules: the whole frame, a rectangle inside the hot rectangle (85 degrees) and one
// across the gradient band.
std::vector<MeasureRule> jobRules()
{
    // The first argument is the rule type (1 whole frame, 4 rectangle) and the second the number
    // the tests find the rule by: "rule1" or id 1 is the hot rectangle, "rule2" or id 2 the
    // gradient band. Corners count as part of a rule, which is why the whole frame ends at width -
    // 1 and height - 1.
    return {sceneRule(1, 0, {{0, 0}, {kJobW - 1, kJobH - 1}}), sceneRule(4, 1, {{12, 11}, {20, 15}}),
            sceneRule(4, 2, {{0, 37}, {63, 47}})};
}

// A scene video of `frames` frames at 25 fps with the three rules.
std::string writeJobVideo(const QTemporaryDir& dir, const std::string& name, uint32_t frames,
                          std::function<bool(uint32_t)> freeze = {})
{
    // The file lies in the test's temporary directory, so a name has to be unique only within one
    // test.
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    // EXPECT is used because ASSERT cannot return from a function with a result. After a failed
    // write the path is still returned, and the test then fails when it opens the file. `freeze`
    // gets the frame index from 0 and marks the frame as frozen when it returns true.
    EXPECT_TRUE(writeSceneRv(path, kJobW, kJobH, 25, frames, jobRules(), std::move(freeze)));
    return path;
}

// What the jobs delivered: statistics per frame, exported frames, the state values.
struct JobSink
{
    // Guards the three vectors, which the callbacks fill while the test thread reads them. A test
    // takes it itself before it looks at them outside waitFor.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<uint32_t, std::map<std::string, CurveStatistics>>> statistics;
    std::vector<std::pair<uint32_t, std::shared_ptr<TempMatrixCallBackData>>> exported;
    std::vector<int32_t> states;

    // The callbacks keep a pointer to this sink, so the sink must outlive the control. The tests
    // get this by declaring the sink before the control, as locals are destroyed in reverse order.
    void attach(FileRVPlayControl& control)
    {
        control.setStatisticsCallBack(
            [this](ZelRVPlayer*, unsigned int frame, std::map<std::string, CurveStatistics> s, void*) {
                std::lock_guard<std::mutex> lock(mutex);
                statistics.emplace_back(frame, std::move(s));
                changed.notify_all();
            },
            nullptr);
        control.setStateCallBack(
            [this](ZelRVPlayer*, State s, void*) {
                std::lock_guard<std::mutex> lock(mutex);
                states.push_back(s);
                changed.notify_all();
                return 0;
            },
            nullptr);
    }
    // Every frame unless the caller sets a range.
    VideoTempMatrixExportInfo request(std::vector<uint32_t> ids)
    {
        VideoTempMatrixExportInfo info;
        info.bExportAll = true;
        info.exportRuleIds = std::move(ids);
        // The shared pointer is stored as it comes, so a test can still look at each frame's
        // results after the export has ended.
        info.matrixCallBack = [this](ZelRVPlayer*, uint32_t frame, std::shared_ptr<TempMatrixCallBackData> data, void*) {
            std::lock_guard<std::mutex> lock(mutex);
            exported.emplace_back(frame, data);
            changed.notify_all();
        };
        return info;
    }
    // The predicate runs with the mutex held: it may read the vectors directly but must not lock
    // again. The result is false when the condition still does not hold after 120 seconds, so
    // callers wrap it in ASSERT_TRUE.
    template <class Pred>
    bool waitFor(Pred pred)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(120), pred);
    }
    // State 16 is reported when an export ends. The count covers the sink's whole life, so this
    // helper suits just the first export on a sink; for a second one wait for a count of 2.
    bool waitExportEnd()
    {
        return waitFor([&] { return std::count(states.begin(), states.end(), 16) > 0; });
    }
};

// Polls every 2 ms and compares for equality, so a state held only briefly can slip by. The tests
// therefore wait for 5, where a job stays until it is prepared or restarted.
bool waitJobState(FileRVPlayControl& control, int32_t state)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (control.statisticsJobStateForTests() != state) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class WholeFileJobsTest : public ::testing::Test
{
protected:
    // ASSERT needs a void function and returns only from this helper, so after a failed open the
    // calling test still runs on with an unprepared control.
    void open(FileRVPlayControl& control, const std::string& path)
    {
        StreamOpenParam param;
        param.path = path;
        std::shared_ptr<OndraAnalysisDataCallBack> first;
        ASSERT_TRUE(control.open(param));
        ASSERT_TRUE(control.prepare(first));
    }
    QTemporaryDir m_dir;
};

} // namespace

// Frames 10 to 19 of 250 are frozen. The job must skip exactly those, log each one, and deliver
// the other 240 in order under their own frame numbers.
TEST_F(WholeFileJobsTest, StatisticsJobMeasuresEveryFrameButTheFrozenOnes)
{
    const std::string path = writeJobVideo(m_dir, "stats.rv", 250, [](uint32_t k) { return k >= 10 && k <= 19; });
    LogLines log;
    JobSink sink;
    FileRVPlayControl control;
    open(control, path);
    sink.attach(control);
    ASSERT_TRUE(control.prepareStaticsJOB());
    // State 2 is a prepared job that has not started; starting takes it to 3, and 5 is where it
    // comes to rest.
    EXPECT_EQ(control.statisticsJobStateForTests(), 2);
    ASSERT_TRUE(control.startStaticsJOB());
    EXPECT_FALSE(control.startStaticsJOB());   // a second start does nothing
    ASSERT_TRUE(waitJobState(control, 5));
    std::lock_guard<std::mutex> lock(sink.mutex);
    ASSERT_EQ(sink.statistics.size(), 240u);
    EXPECT_EQ(log.count("The freeze frame is not been measrued temp! "), 10u);
    for (size_t i = 0; i < sink.statistics.size(); ++i) {
        const uint32_t frame = sink.statistics[i].first;
        // The skipped frames leave a gap in the numbers: entry 9 is frame 9, entry 10 is frame 20
        // and the last entry, 239, is frame 249.
        EXPECT_EQ(frame, i < 10 ? i : i + 10);
        const auto& s = sink.statistics[i].second;
        ASSERT_EQ(s.size(), 3u);
        // Statistics are keyed by rule name, not by id. Temperatures are scaled integers, and
        // dividing by kQ gives degrees.
        const CurveStatistics& hot = s.at("rule1");
        // The rectangle lies wholly inside the 85 degree area, so its maximum and minimum must
        // agree.
        EXPECT_NEAR(hot.maxTemperature / kQ, 85.0, 0.05);
        EXPECT_NEAR(hot.minTemperature / kQ, 85.0, 0.05);
        // Every frame's values equal the first frame's (the frames are the same picture).
        EXPECT_EQ(s.at("rule2").maxTemperature, sink.statistics[0].second.at("rule2").maxTemperature);
        EXPECT_NEAR(s.at("rule2").maxTemperature / kQ, 120.0, 0.05);
        EXPECT_NEAR(s.at("rule2").minTemperature / kQ, 0.0, 0.05);
    }
}

// Walks one control through refused calls, a stop in mid-run, a new prepare with added rules and a
// restart. The order matters, as each step starts from the job state the one before it left.
TEST_F(WholeFileJobsTest, StatisticsJobStartsStopsAndRestarts)
{
    const std::string path = writeJobVideo(m_dir, "stop.rv", 250);
    JobSink sink;
    FileRVPlayControl control;
    EXPECT_FALSE(control.stopStatisticsJOB());   // no job
    EXPECT_FALSE(control.startStaticsJOB());     // nothing prepared
    open(control, path);
    sink.attach(control);
    std::vector<MeasureRule> none;
    // An empty list of added rules is refused and leaves the state at 0, unlike the call without
    // an argument, which takes the player's own rules.
    EXPECT_FALSE(control.prepareStaticsJOB(none));
    EXPECT_EQ(control.statisticsJobStateForTests(), 0);

    ASSERT_TRUE(control.prepareStaticsJOB());
    ASSERT_TRUE(control.startStaticsJOB());
    // Waiting for five frames makes sure the stop meets a job that is really measuring.
    ASSERT_TRUE(sink.waitFor([&] { return sink.statistics.size() >= 5; }));
    EXPECT_TRUE(control.stopStatisticsJOB());
    ASSERT_TRUE(waitJobState(control, 5));
    size_t atStop = 0;
    {
        std::lock_guard<std::mutex> lock(sink.mutex);
        atStop = sink.statistics.size();
    }
    EXPECT_FALSE(control.startStaticsJOB());   // a stopped job needs a new prepare
    // Gives a job that failed to stop time to deliver more frames, which the next check would then
    // see.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        std::lock_guard<std::mutex> lock(sink.mutex);
        // One frame more is allowed, because the frame being measured when the stop came may still
        // be delivered after the state has become 5.
        EXPECT_LE(sink.statistics.size(), atStop + 1);
        EXPECT_LT(sink.statistics.size(), 250u);
    }

    // Added rules: 40 offered, only 33 in all fit.
    std::vector<MeasureRule> many;
    // The left edge runs from 1 to 20 and the numbers from 100 to 139, so the offered rules differ
    // in number and do not clash with the player's 0 to 2. With those three already in place 30 of
    // the 40 fit, and the other 10 are each logged as failed.
    for (int i = 0; i < 40; ++i)
        many.push_back(sceneRule(4, 100 + i, {{1 + i % 20, 1}, {30, 30}}));
    LogLines log;
    ASSERT_TRUE(control.prepareStaticsJOB(many));
    EXPECT_EQ(log.count("Add measure rule to parser failed."), 10u);
    {
        std::lock_guard<std::mutex> lock(sink.mutex);
        // Drops the stopped job's frames, which hold three rules each; otherwise front() below
        // would be one of them.
        sink.statistics.clear();
    }
    ASSERT_TRUE(control.startStaticsJOB());
    ASSERT_TRUE(sink.waitFor([&] { return !sink.statistics.empty(); }));
    {
        std::lock_guard<std::mutex> lock(sink.mutex);
        EXPECT_EQ(sink.statistics.front().second.size(), 33u);
    }
    // A restart measures the player's own three rules again.
    EXPECT_TRUE(control.restartStatisticsJOB());
    {
        std::lock_guard<std::mutex> lock(sink.mutex);
        // Clearing comes after the restart, so that frames with 33 rules delivered up to then are
        // gone. Early frames of the restarted job may go with them, hence the check below asks for
        // some frames and not for 250.
        sink.statistics.clear();
    }
    ASSERT_TRUE(waitJobState(control, 5));
    std::lock_guard<std::mutex> lock(sink.mutex);
    ASSERT_FALSE(sink.statistics.empty());
    for (const auto& s : sink.statistics)
        EXPECT_EQ(s.second.size(), 3u);
}

// With every frame frozen the job must still run to its end state and not wait for a first
// measurement.
TEST_F(WholeFileJobsTest, AllFrozenFileReportsNothing)
{
    const std::string path = writeJobVideo(m_dir, "frozen.rv", 30, [](uint32_t) { return true; });
    JobSink sink;
    FileRVPlayControl control;
    open(control, path);
    sink.attach(control);
    ASSERT_TRUE(control.prepareStaticsJOB());
    ASSERT_TRUE(control.startStaticsJOB());
    ASSERT_TRUE(waitJobState(control, 5));
    std::lock_guard<std::mutex> lock(sink.mutex);
    EXPECT_TRUE(sink.statistics.empty());
}

// The statistics job measures without per-pixel points; its maximum, minimum and mean, with
// their places, equal those of the full measurement (the export's) for every rule type, frame
// by frame, on a video whose hot spot moves across the rules.
TEST_F(WholeFileJobsTest, StatisticsJobGivesTheFullMeasurementsValues)
{
    constexpr uint32_t kFrames = 24;
    // One rule of each type from 1 to 8. Two of them reach beyond the 64 by 48 picture, type 3 (x
    // from -5 to 70) and type 7 (down to 75, 55), so the comparison also covers rules that are
    // partly outside.
    const std::vector<MeasureRule> rules{
        sceneRule(1, 0, {{0, 0}, {kJobW - 1, kJobH - 1}}),
        sceneRule(2, 1, {{12, 12}}),
        sceneRule(3, 2, {{-5, 3}, {70, 44}}),
        sceneRule(4, 3, {{5, 5}, {40, 30}}),
        sceneRule(5, 4, {{2, 40}, {30, 20}, {60, 45}, {35, 47}}),
        sceneRule(6, 5, {{30, 5}, {60, 25}}),
        sceneRule(7, 6, {{50, 30}, {75, 55}}),
        sceneRule(8, 7, {{1, 1}, {20, 40}, {40, 2}, {63, 47}}),
    };
    OndraScene::Scene scene = testScene(kJobW, kJobH);
    scene.hotSpots.push_back({4.0, 6.0, 3.0, 2.5, 1.5, 140.0});
    rvfix::RvSpec spec;
    spec.width = kJobW;
    spec.height = kJobH;
    spec.fps = 10;   // a file of at least a second
    spec.frames = kFrames;
    const std::vector<uint8_t> lines = OndraScene::makeAddLines(kJobW, 25.0, 50.0, 0, false, 0);
    // The scene and the added lines are captured by value, so the generator stored in the spec
    // holds its own copies. Each frame is the raw picture for index k followed by the same added
    // lines.
    spec.frameData = [scene, lines](uint32_t k) {
        const RawDataInfo raw = OndraScene::renderRaw(scene, k, OndraScene::CalibrationConstants{}, sceneModel(),
                                                      sceneExpert(), kJobW, kJobH);
        std::vector<uint8_t> bytes(raw.data.bytes(), raw.data.bytes() + raw.data.length);
        bytes.insert(bytes.end(), lines.begin(), lines.end());
        return bytes;
    };
    setTempInit(spec.addInfoStream.tempDeviceConfigParams, sceneInit());
    // The file carries the same model the frames were rendered with, so the player measures with
    // matching parameters.
    setModel(spec.addInfoStream.tempDeviceConfigParams, sceneModel());
    spec.addInfoStream.measureRuleInfo.rules = rules;
    const std::string path = m_dir.filePath("moving.rv").toStdString();
    ASSERT_TRUE(rvfix::writeRv(path, spec));

    JobSink sink;
    FileRVPlayControl control;
    open(control, path);
    sink.attach(control);
    ASSERT_TRUE(control.prepareStaticsJOB());
    ASSERT_TRUE(control.startStaticsJOB());
    // The export starts only after the statistics job has come to rest, so the two runs over the
    // file follow one another.
    ASSERT_TRUE(waitJobState(control, 5));
    std::vector<uint32_t> ids;
    for (const MeasureRule& rule : rules)
        ids.push_back(ruleUID(rule));
    ASSERT_TRUE(control.exportTempMatrix(sink.request(ids)));
    ASSERT_TRUE(sink.waitExportEnd());

    std::lock_guard<std::mutex> lock(sink.mutex);
    // Both lists must hold all 24 frames before they are indexed by frame number in the loop.
    ASSERT_EQ(sink.statistics.size(), size_t(kFrames));
    ASSERT_EQ(sink.exported.size(), size_t(kFrames));
    std::set<int32_t> maxima;
    for (uint32_t k = 0; k < kFrames; ++k) {
        ASSERT_EQ(sink.statistics[k].first, k);
        ASSERT_EQ(sink.exported[k].first, k);
        const auto& summary = sink.statistics[k].second;
        const auto& full = sink.exported[k].second->ruleResults;
        ASSERT_EQ(summary.size(), rules.size());
        ASSERT_EQ(full.size(), rules.size());
        std::set<int32_t> types;
        for (const auto& [name, s] : summary) {
            SCOPED_TRACE("frame " + std::to_string(k) + ", " + name);
            // Together with the size check above, the set compared after the loop shows that each
            // of the eight types was measured exactly once in this frame.
            types.insert(s.ruleType);
            // The file keeps its rules in one array per kind and the player numbers them by
            // position, so ids change on the way; a name stays with its own rule.
            const auto named = std::find_if(rules.begin(), rules.end(),
                                            [&name = name](const MeasureRule& r) { return r.name == name; });
            if (named != rules.end())
                EXPECT_EQ(s.ruleType, named->type);
            else
                EXPECT_EQ(s.ruleType, 1);   // the whole-picture rule is named by the player
            // The id from the statistics is used to look up the full result; counting first turns
            // a missing id into a test failure instead of an exception from at().
            ASSERT_EQ(full.count(s.ruleId), 1u);
            const SingleRuleMeasureResult& f = *full.at(s.ruleId);
            EXPECT_FALSE(f.points.empty());
            // The raw integers are compared without a tolerance, so both ways of measuring must
            // agree in value, in rounding and in which pixel they pick when several share the
            // extreme value.
            EXPECT_EQ(std::make_tuple(s.maxTemperature, s.maxX, s.maxY, s.minTemperature, s.minX, s.minY,
                                      s.averageTemperature),
                      std::make_tuple(f.maxTemperature, f.maxX, f.maxY, f.minTemperature, f.minX, f.minY,
                                      f.averageTemperature));
            if (s.ruleType == 4)
                maxima.insert(s.maxTemperature);
        }
        EXPECT_EQ(types, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    }
    // The hot spot crossed the rectangle: its values changed from frame to frame.
    EXPECT_GT(maxima.size(), 1u);
}

// Tries every target from 0 to 9 for each listed start state. No fixture is needed, since
// changeJobState is static and works on the atomic it is given.
TEST(WholeFileJobState, TransitionTable)
{
    // Each row is a start state with the targets it may change to. No state from 0 to 7 may change
    // to itself, so 3 -> 3 is refused just like 3 -> 4.
    const std::vector<std::pair<int32_t, std::vector<int32_t>>> allowed = {
        {0, {1}}, {1, {6}}, {2, {3, 5, 6}}, {3, {5, 6, 7}}, {4, {3, 5, 6}}, {5, {6}}, {6, {1}}, {7, {3, 5, 6}},
        {9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {-1, {0, 5}},
    };
    for (const auto& [from, targets] : allowed) {
        for (int32_t to = 0; to <= 9; ++to) {
            SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
            std::atomic<int32_t> state{from};
            // A value that is no start state in the table, so a call that leaves `found` unset is
            // noticed.
            int32_t found = -100;
            // Start states outside 0 to 7 accept every target whatever their row lists: -1 -> 3 is
            // expected to succeed although that row names only 0 and 5.
            const bool expected = from > 7 || from < 0 || std::count(targets.begin(), targets.end(), to) > 0;
            EXPECT_EQ(FileRVPlayControl::changeJobState(state, to, found), expected);
            EXPECT_EQ(found, from);   // the value found, also when refused
            EXPECT_EQ(state.load(), expected ? to : from);
        }
    }
}

// The range counts frames from 1 and includes both ends, while the callback numbers them from 0: a
// range of 1 to 10 delivers frames 0 to 9.
TEST_F(WholeFileJobsTest, ExportOfARangeEndsAfterIt)
{
    const std::string path = writeJobVideo(m_dir, "range.rv", 60, [](uint32_t k) { return k == 3; });
    LogLines log;
    JobSink sink;
    FileRVPlayControl control;
    open(control, path);
    sink.attach(control);
    VideoTempMatrixExportInfo info = sink.request({0, 1, 2});
    info.bExportAll = false;
    info.unFrameStart = 1;
    info.unFrameEnd = 10;
    ASSERT_TRUE(control.exportTempMatrix(info));
    EXPECT_FALSE(control.exportTempMatrix(info));   // one export at a time
    ASSERT_TRUE(sink.waitExportEnd());
    // The logged number is one past the end of the range, 11 for an end of 10.
    EXPECT_TRUE(log.contains("export temp maxtria complete 11, unFrameEnd:10"));
    EXPECT_TRUE(log.contains("exportTempMatrix refused: an export is running"));
    EXPECT_EQ(control.getPlayerState(), State(6));
    EXPECT_EQ(control.operateStateForTests(), 6);
    std::lock_guard<std::mutex> lock(sink.mutex);
    ASSERT_EQ(sink.exported.size(), 10u);
    for (uint32_t i = 0; i < 10; ++i) {
        const auto& [frame, data] = sink.exported[i];
        EXPECT_EQ(frame, i);
        ASSERT_EQ(data->ruleResults.size(), 3u);
        // Unlike the statistics job, the export delivers a frozen frame too, with its rules
        // measured, and only marks it.
        EXPECT_EQ(data->freezeFrame, i == 3 ? 1 : 0);
        // The expected time comes from a spec with the same size, rate and frame count as the
        // file; changing writeJobVideo's 25 fps means changing it here too.
        EXPECT_EQ(data->captureTime, rvfix::frameTimeText(rvfix::RvSpec{kJobW, kJobH, 25, 60}, i));
        const SingleRuleMeasureResult& hot = *data->ruleResults.at(1);
        EXPECT_NEAR(hot.maxTemperature / kQ, 85.0, 0.05);
        EXPECT_NEAR(hot.averageTemperature / kQ, 85.0, 0.05);
        EXPECT_NEAR(data->ruleResults.at(2)->maxTemperature / kQ, 120.0, 0.05);
        // The export carries a point for each pixel of the rule, here 64 * 48 = 3072.
        EXPECT_EQ(data->ruleResults.at(0)->points.size(), size_t(kJobW * kJobH));
    }
    // The refused second request must not report an end of its own.
    EXPECT_EQ(std::count(sink.states.begin(), sink.states.end(), 16), 1);
}

// Four requests that all start and end normally but differ in what they deliver. Each gets its own
// sink and control, so no state carries over from one case to the next.
TEST_F(WholeFileJobsTest, ExportVariants)
{
    const std::string path = writeJobVideo(m_dir, "variants.rv", 30);
    struct Case { const char* name; bool all; uint32_t start, end; std::vector<uint32_t> ids; bool emptyCallBack;
                  size_t delivered; uint32_t lastExported; };
    // The last column is the frame the loop got to, not the last one delivered: with no matching
    // rule or no callback nothing arrives, yet the value is 29 because all 30 frames were gone
    // through. A start of 0 lies before the first frame number, 1, so that range takes nothing and
    // the value stays 0.
    const Case cases[] = {
        {"start 0 takes nothing", false, 0, 5, {0, 1}, false, 0, 0},
        {"every frame", true, 0, 0, {1}, false, 30, 29},
        {"no matching rule", true, 0, 0, {77}, false, 0, 29},
        {"empty callback", true, 0, 0, {1}, true, 0, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobSink sink;
        FileRVPlayControl control;
        open(control, path);
        sink.attach(control);
        VideoTempMatrixExportInfo info = sink.request(c.ids);
        info.bExportAll = c.all;
        info.unFrameStart = c.start;
        info.unFrameEnd = c.end;
        if (c.emptyCallBack)
            info.matrixCallBack = nullptr;
        ASSERT_TRUE(control.exportTempMatrix(info));
        ASSERT_TRUE(sink.waitExportEnd());
        std::lock_guard<std::mutex> lock(sink.mutex);
        EXPECT_EQ(sink.exported.size(), c.delivered);
        EXPECT_EQ(control.lastExportedFrame(), c.lastExported);
        EXPECT_EQ(control.getPlayerState(), State(6));
    }
}

// Covers the two ways to stop an export, which leave different player states behind, and a
// measurement that fails for a single rule.
TEST_F(WholeFileJobsTest, ExportStopsAndFailedRulesAreLeftOut)
{
    const std::string path = writeJobVideo(m_dir, "stops.rv", 250);
    {
        // stopOperate: the loop ends within a round; the reported state stays.
        JobSink sink;
        FileRVPlayControl control;
        open(control, path);
        sink.attach(control);
        ASSERT_TRUE(control.exportTempMatrix(sink.request({1})));
        // Three delivered frames prove that the export is under way, so the stop cuts it short and
        // the count below stays under 250.
        ASSERT_TRUE(sink.waitFor([&] { return sink.exported.size() >= 3; }));
        EXPECT_TRUE(control.stopOperate());
        ASSERT_TRUE(sink.waitExportEnd());
        EXPECT_EQ(control.getPlayerState(), StatePrepared);
        std::lock_guard<std::mutex> lock(sink.mutex);
        EXPECT_LT(sink.exported.size(), 250u);
    }
    {
        // stopOperateJOB: 3 -> 5, and 8 when the task has ended.
        JobSink sink;
        FileRVPlayControl control;
        open(control, path);
        sink.attach(control);
        ASSERT_TRUE(control.exportTempMatrix(sink.request({1})));
        ASSERT_TRUE(sink.waitFor([&] { return sink.exported.size() >= 3; }));
        EXPECT_TRUE(control.stopOperateJOB());
        // The first call has already moved the job out of 3, and 5 -> 5 is not an allowed change,
        // so the second call is refused.
        EXPECT_FALSE(control.stopOperateJOB());
        ASSERT_TRUE(sink.waitExportEnd());
        EXPECT_EQ(control.getPlayerState(), StateStoppedDuringExport);
        EXPECT_EQ(control.operateStateForTests(), 8);
        // A new export may follow the ended one.
        ASSERT_TRUE(control.exportTempMatrix(sink.request({1})));
        // The sink already holds the 16 of the stopped export, so waitExportEnd would return at
        // once; the second end shows as a count of 2.
        ASSERT_TRUE(sink.waitFor([&] { return std::count(sink.states.begin(), sink.states.end(), 16) == 2; }));
    }
    {
        // One rule's statistics fail on the first frame: it is left out, the other stays.
        JobSink sink;
        FileRVPlayControl control;
        open(control, path);
        sink.attach(control);
        // Clears earlier counts and settings, so that the first "regionStats" call from here on is
        // the one that fails.
        OndraTA::TestControl::reset();
        OndraTA::TestControl::failNth("regionStats", 1);
        VideoTempMatrixExportInfo info = sink.request({1, 2});
        info.bExportAll = false;
        info.unFrameStart = 1;
        info.unFrameEnd = 3;
        ASSERT_TRUE(control.exportTempMatrix(info));
        ASSERT_TRUE(sink.waitExportEnd());
        // Done only after the export has ended, so the setting holds for its whole run and does
        // not reach the tests that follow.
        OndraTA::TestControl::reset();
        std::lock_guard<std::mutex> lock(sink.mutex);
        ASSERT_EQ(sink.exported.size(), 3u);
        EXPECT_EQ(sink.exported[0].second->ruleResults.size(), 1u);
        EXPECT_EQ(sink.exported[0].second->ruleResults.count(0), 0u);
        // The failure costs the rule just the one frame: the next frame has both results again.
        EXPECT_EQ(sink.exported[1].second->ruleResults.size(), 2u);
    }
}

// A control that never opened a file must refuse the request with false, and both the prepare step
// and the export itself log the refusal.
TEST_F(WholeFileJobsTest, ExportRefusedWithoutAnOpenFile)
{
    LogLines log;
    JobSink sink;
    FileRVPlayControl control;
    EXPECT_FALSE(control.exportTempMatrix(sink.request({1})));
    EXPECT_TRUE(log.contains("FileRVPlayControl::prepareOperateJOB failed playerState error"));
    EXPECT_TRUE(log.contains("exportTempMatrix prepareOperateJOB failed"));
}

// Destroys a control at varying moments while its jobs run, and checks that no callback arrives
// once the destructor has returned.
TEST_F(WholeFileJobsTest, DestructionWaitsForTheJobs)
{
    const std::string path = writeJobVideo(m_dir, "destroy.rv", 250);
    // The fixed seed gives the same series of delays on each run.
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        // Both are atomic because callbacks may touch them while the test thread does, and both
        // stand outside the inner block so that they outlive the control.
        std::atomic<bool> destroyed{false};
        std::atomic<int> late{0};
        // Before the control: its end still calls the callbacks, which call this.
        auto note = [&] {
            if (destroyed)
                ++late;
        };
        {
            FileRVPlayControl control;
            open(control, path);
            control.setStatisticsCallBack([&](ZelRVPlayer*, unsigned, std::map<std::string, CurveStatistics>, void*) { note(); },
                                          nullptr);
            control.setStateCallBack([&](ZelRVPlayer*, State, void*) { note(); return 0; }, nullptr);
            control.setFrameCallBack([&](ZelRVPlayer*, unsigned, std::shared_ptr<OndraAnalysisDataCallBack> r, void*) {
                note();
                // Hands the frame's material back to the player from within the callback. This
                // uses the control itself, so a callback after destruction would touch an object
                // that is gone.
                control.checkPlayTakedMaterial(r);
            }, nullptr);
            ASSERT_TRUE(control.prepareStaticsJOB());
            ASSERT_TRUE(control.startStaticsJOB());
            VideoTempMatrixExportInfo info;
            info.bExportAll = true;
            info.exportRuleIds = {0, 1};
            info.matrixCallBack = [&](ZelRVPlayer*, uint32_t, std::shared_ptr<TempMatrixCallBackData>, void*) { note(); };
            ASSERT_TRUE(control.exportTempMatrix(info));
            // Odd rounds also start playback, so destruction has to end the player's own work as
            // well as the two jobs.
            if (round % 2)
                ASSERT_TRUE(control.start());
            // A delay of 0 to 39 ms moves the destruction to different points, from jobs that have
            // barely started to jobs well under way.
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
        }
        // Set only after the block has destroyed the control. Callbacks made while the destructor
        // is still running are allowed and not counted; later ones raise `late`.
        destroyed = true;
        // Leaves a short time for a stray callback to show up before the count is read.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(late.load(), 0);
    }
}
