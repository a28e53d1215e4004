// The batch parameter copy: the order of the reports and the finish signal, the number of
// tasks in flight, failures, and runs whose pictures or analyser go away meanwhile.
#include "app/control/analysis/control/BatchImgAnalyzer.h"
#include "app/control/material/materialtakedmanager.h"
#include "tests/app/control/analysis/control/control_fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QtTest/QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

using namespace controltest;

namespace batchtest {

// A run with an operation of the test's own: it counts the tasks in flight and can fail.
class InstrumentedBatch : public BatchImgAnalyzer
{
public:
    // The counters and switches sit behind shared pointers because a task can outlive the
    // analyser, as in the test that deletes it mid-run. Each task then still holds valid counters.
    std::shared_ptr<std::atomic<int>> inFlight = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> most = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> fail = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<int>> pause = std::make_shared<std::atomic<int>>(0); // ms per task
    std::shared_ptr<std::atomic<int>> completed = std::make_shared<std::atomic<int>>(0);

protected:
    CopyOperation copyOperation(bool) const override
    {
        // The members are copied into locals first. Naming them inside the [=] lambda would
        // capture this, and a task ending after the analyser is deleted would read freed memory.
        auto inFlightCount = inFlight;
        auto mostCount = most;
        auto failing = fail;
        auto pauseMs = pause;
        auto done = completed;
        return [=](TakedMaterial* target, const TakedMaterial&) -> TakedMaterial* {
            const int now = ++*inFlightCount;
            // Raises the maximum without a lock. When another task stores a value in between, the
            // failed exchange reloads seen: with now 3 and seen 2, a 4 stored meanwhile makes seen
            // 4 and ends the loop.
            int seen = mostCount->load();
            while (now > seen && !mostCount->compare_exchange_weak(seen, now)) {
            }
            // Overlap the tasks a little so the slots fill up.
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs->load()));
            // The task leaves the count before it clones, so inFlight covers the pause and not the
            // copying.
            --*inFlightCount;
            // The result is a clone of the target and takes nothing from the source, so a reported
            // material shows which object the task was given.
            TakedMaterial* result = failing->load() ? nullptr : target->clone();
            // Counted last, so a test that sees n completed tasks knows that their n clones have
            // been made.
            ++*done;
            return result;
        };
    }
};

// One received signal: what is "one" for a report or "finished". A finish event leaves id and ok
// at their defaults.
struct Event
{
    std::string what;
    int id = 0;
    bool ok = false;
};

} // namespace batchtest

using namespace batchtest;

class Batch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry is looked up by object name among the application's children, so it must
        // exist before the tests start. It is shared by the tests, hence the clearing in TearDown.
        m_registry = qApp->findChild<MaterialTakedManager*>(QStringLiteral("MaterialTakedManager"));
        ASSERT_NE(m_registry, nullptr);
    }
    void TearDown() override { m_registry->removeAllTakedMaterials(); }

    std::vector<int> addPictures(int n)
    {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i) {
            auto* m = new OfflineFixture;
            // The material goes in with id 0, and the id for the test comes back through the
            // reference argument.
            m->setMaterialId(0);
            takeid id = 0;
            EXPECT_TRUE(m_registry->insertTakedMaterial(id, m));
            ids.push_back(int(id));
        }
        return ids;
    }
    void record(BatchImgAnalyzer& batch)
    {
        // The batch is also the context object, so both connections end with it. The lambdas write
        // to the fixture, which outlives a batch local to the test body.
        QObject::connect(&batch, &BatchImgAnalyzer::signalSynOneTakedMaterial, &batch,
                         [this](int id, TakedMaterial* material, bool ok) {
                             m_events.push_back({"one", id, ok});
                             delete material; // the receiver owns it
                         });
        QObject::connect(&batch, &BatchImgAnalyzer::signalSynFinished, &batch,
                         [this] { m_events.push_back({"finished"}); });
    }
    bool waitFinished()
    {
        // qWaitFor runs the event loop while it polls, which lets queued signals arrive. It gives
        // false after 30 seconds.
        return QTest::qWaitFor(
            [this] {
                for (const Event& e : m_events)
                    if (e.what == "finished")
                        return true;
                return false;
            },
            30000);
    }
    std::string sequence() const
    {
        // Writes the events as one string for comparison: a good report for 12, the finish and a
        // failed report for 14 give "12 F 14! ", with the trailing space.
        std::string s;
        for (const Event& e : m_events)
            s += e.what == "one" ? std::to_string(e.id) + (e.ok ? "" : "!") + " " : "F ";
        return s;
    }

    MaterialTakedManager* m_registry = nullptr;
    std::vector<Event> m_events;
};


TEST_F(Batch, ReportsAndTheFinishSignalInOrder)
{
    const std::vector<int> p = addPictures(3);
    const int a = p[0], src = p[1], c = p[2];
    struct Case
    {
        const char* what;
        QList<int> ids;
        std::string expected;
    };
    const std::string A = std::to_string(a), C = std::to_string(c);
    // The finish signal is expected before the last target's report, and the source gets no report
    // however often it is listed. So {a, src} gives "F a " and a list of the source alone gives
    // just "F ".
    const std::vector<Case> cases = {
        {"source in the middle", {a, src, c}, A + " F " + C + " "},
        {"source last", {a, src}, "F " + A + " "},
        {"source absent", {a, c}, A + " F " + C + " "},
        {"source twice", {a, src, src, c}, A + " F " + C + " "},
        {"source only", {src}, "F "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The events belong to the fixture and would otherwise carry over from the previous case.
        m_events.clear();
        BatchImgAnalyzer batch;
        record(batch);
        batch.setTargetIds(k.ids);
        ASSERT_TRUE(batch.synImgParamToAll(src));
        ASSERT_TRUE(waitFinished());
        // The last report follows the finish signal, so waitFinished may return before it has been
        // delivered.
        QCoreApplication::processEvents();
        EXPECT_EQ(sequence(), k.expected);
        EXPECT_FALSE(batch.isRunning());
        for (const Event& e : m_events)
            EXPECT_TRUE(e.what != "one" || e.ok);
    }
}

TEST_F(Batch, AtMostSixThermalTasksAndFailures)
{
    const std::vector<int> ids = addPictures(10);
    InstrumentedBatch batch;
    record(batch);
    *batch.pause = 20;
    batch.setTargetIds(QList<int>(ids.begin(), ids.end()));
    // The source is one of the ten listed ids, which leaves the nine reports counted below.
    ASSERT_TRUE(batch.synThermParamToAll(ids[4]));
    EXPECT_FALSE(batch.synThermParamToAll(ids[4])); // a run is going
    ASSERT_TRUE(waitFinished());
    QCoreApplication::processEvents();
    // Six is the limit on tasks at once. The lower bound of two shows that the run is parallel at
    // all, which the 20 ms pause makes visible.
    EXPECT_LE(batch.most->load(), 6);
    EXPECT_GE(batch.most->load(), 2);
    EXPECT_EQ(std::count_if(m_events.begin(), m_events.end(), [](const Event& e) { return e.what == "one"; }), 9);

    // A source whose copy cannot be made; a failing worker reports null with "HOLD".
    m_events.clear();
    batch.setTargetIds({ids[0], ids[1]});
    // No picture has this id, so the run is refused at the start.
    EXPECT_FALSE(batch.synThermParamToAll(987654));
    batch.reset();
    batch.setTargetIds({ids[0], ids[1]});
    *batch.fail = true;
    MessageLog log;
    ASSERT_TRUE(batch.synThermParamToAll(ids[1]));
    ASSERT_TRUE(waitFinished());
    QCoreApplication::processEvents();
    EXPECT_EQ(sequence(), "F " + std::to_string(ids[0]) + "! ");
    EXPECT_TRUE(log.contains(QStringLiteral("HOLD")));
}

TEST_F(Batch, PicturesReplacedOrListsChangedDuringARun)
{
    const std::vector<int> ids = addPictures(4);
    InstrumentedBatch batch;
    record(batch);
    *batch.pause = 5;
    batch.setTargetIds(QList<int>(ids.begin(), ids.end()));
    // Three targets remain beside the source, and all three must be reported although the list
    // shrinks and one picture leaves the registry.
    ASSERT_TRUE(batch.synImgParamToAll(ids[0]));
    // The page replaces its list and removes a picture while the run goes on.
    batch.setTargetIds({ids[1]});
    m_registry->removeTakedMaterial(takeid(ids[3]));
    ASSERT_TRUE(waitFinished());
    QCoreApplication::processEvents();
    int reports = 0;
    for (const Event& e : m_events)
        reports += e.what == "one" ? 1 : 0;
    EXPECT_EQ(reports, 3);
}

TEST_F(Batch, AnalyserDeletedWithTasksInFlight)
{
    const std::vector<int> ids = addPictures(8);
    auto* batch = new InstrumentedBatch;
    *batch->pause = 10;
    // A copy of the shared pointer, since the member is gone once the batch is deleted.
    auto completed = batch->completed;
    batch->setTargetIds(QList<int>(ids.begin(), ids.end()));
    // Seven targets compete for six slots, so one is still waiting when the analyser is deleted.
    ASSERT_TRUE(batch->synThermParamToAll(ids[0]));
    delete batch;
    // The six dispatched tasks end on their own; their results are freed undelivered
    // (LeakSanitizer), and nothing is dispatched after them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed->load() == 6; }, 20000));
    QCoreApplication::processEvents();
}

TEST_F(Batch, TargetsRemovedOrReplacedWhileTheirTasksRunReportTheirDispatchCopies)
{
    const std::vector<int> ids = addPictures(3);
    auto remark = [](const std::string& text) {
        TextRemarkInfo info;
        info.strText = text;
        info.iLength = int32_t(text.size());
        return info;
    };
    for (int i : {1, 2})
        m_registry->getTakedMaterial(takeid(ids[i]))->setTextRemark(remark("at dispatch " + std::to_string(i)));
    InstrumentedBatch batch;
    // Keyed by target id, so reaching size 2 means that two different targets have reported.
    std::map<int, std::string> reported; // target id -> remark of the reported material
    QObject::connect(&batch, &BatchImgAnalyzer::signalSynOneTakedMaterial, &batch,
                     [&](int id, TakedMaterial* material, bool ok) {
                         reported[id] = ok && material ? material->getTextRemark().strText : std::string("null");
                         delete material;
                     });
    *batch.pause = 150;
    batch.setTargetIds({ids[0], ids[1], ids[2]});
    ASSERT_TRUE(batch.synThermParamToAll(ids[0]));
    // Both tasks run: one target leaves the registry, the other is replaced by a command's result.
    ASSERT_TRUE(QTest::qWaitFor([&] { return batch.inFlight->load() == 2; }, 20000));
    m_registry->removeTakedMaterial(takeid(ids[1]));
    auto replacement = std::make_unique<OfflineFixture>();
    replacement->setTextRemark(remark("replacement"));
    ASSERT_TRUE(m_registry->replaceTakedMaterial(takeid(ids[2]), replacement.release()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported.size() == 2; }, 20000));
    // The remarks set before the start must come back, not "null" and not "replacement".
    EXPECT_EQ(reported[ids[1]], "at dispatch 1");
    EXPECT_EQ(reported[ids[2]], "at dispatch 2");
    EXPECT_FALSE(batch.isRunning());
}
