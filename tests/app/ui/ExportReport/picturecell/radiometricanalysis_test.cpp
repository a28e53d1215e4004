// The picture cell's analysis on demand: one task for a burst of requests, callbacks in
// order, the page's material replaced by the analysed copy, a cell destroyed or taken out of
// its scene meanwhile; the rules drawn over the picture; the rendered and exported pictures.
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"

#include "app/ui/ExportReport/reportCell/pseudocolorcellitem.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/settings/basesetting.h"
#include "tasks/backgroundworkgroup.h"
#include "tests/fixtures/posted_waits.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

using namespace Tarvik;
using PictureCellTest::PageWithPicture;
using PostedWaits::waitFor;

namespace {

// Every picture in these tests that sits on a page carries this path, and the page is asked for
// its material by it. The analysed copy keeps the path, so the same lookup finds the original
// before the finishing step and the copy after it.
const QString kPath = QStringLiteral("/pictures/analysed.jpg");

// A task can be queued or already in a worker's hands, so both counts must be zero. Without a
// group the answer is false, which makes a wait for idleness time out instead of passing.
bool poolIdle()
{
    Quillon::BackgroundWorkGroup* group = Quillon::BackgroundWorkGroup::instance();
    return group && group->pendingTaskCount() == 0 && group->busyWorkerCount() == 0;
}

// Waits for an idle pool without processing this thread's events: what a task posted here
// (its finishing step) is still queued when this returns true.
bool poolIdleWithoutEvents()
{
    // The 30 second limit turns a stuck pool into a failed assertion instead of a test run that
    // hangs.
    QElapsedTimer timer;
    timer.start();
    while (!poolIdle()) {
        if (timer.elapsed() > 30000)
            return false;
        // Sleeping does not run the event loop, so anything posted to this thread stays in its
        // queue. A wait that processed events would run the finishing step and close the gap the
        // caller wants to look into.
        QThread::msleep(1);
    }
    return true;
}

// Keeps every worker of the group busy until released.
class BlockedPool
{
public:
    // Enqueues as many tasks as there are workers and returns once all of them are inside. A
    // blocked task never gives its worker back before release(), so with 4 workers the 4 tasks
    // must sit on 4 different ones, and whatever is enqueued afterwards stays queued.
    BlockedPool()
    {
        Quillon::BackgroundWorkGroup* group = Quillon::BackgroundWorkGroup::instance();
        m_workers = int(group->workerCount());
        for (int i = 0; i < m_workers; ++i) {
            group->enqueue(nullptr, [this] {
                // The task uses this object's members through the captured pointer, so the object
                // must outlive it; the destructor's wait on m_left guarantees that.
                std::unique_lock<std::mutex> lock(m_mutex);
                ++m_blocked;
                m_changed.notify_all();
                // Waiting gives up the mutex, which lets the other workers enter and count
                // themselves. The predicate also covers a release that came before the wait.
                m_changed.wait(lock, [this] { return m_released; });
                ++m_left;
                // The notification is sent with the lock still held. The destructor needs the same
                // lock to see the final count, so it cannot go on to destroy the condition
                // variable before this call is done.
                m_changed.notify_all();
            });
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_blocked == m_workers; });
    }
    // Returns once every blocked worker has left this object.
    ~BlockedPool()
    {
        // Harmless after an explicit release(): the flag is simply set to true again. A test that
        // leaves its scope early still frees the workers here.
        release();
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_left == m_workers; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    // Guards m_blocked, m_left and m_released, which the workers and the test thread share.
    // m_workers needs no lock: it is set before the first task is enqueued and read by the test
    // thread alone.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_workers = 0;
    int m_blocked = 0;
    // Counts the tasks past their wait. m_blocked never goes down again, so it cannot tell the
    // destructor when the workers are gone.
    int m_left = 0;
    bool m_released = false;
};

TEST(PictureAnalysis, ABurstOfRequestsPostsOneTaskWhoseCopyReplacesThePagesMaterial)
{
    ASSERT_NE(Quillon::BackgroundWorkGroup::instance(), nullptr);
    PageWithPicture fixture;
    TakedMaterial* original = PictureCellTest::newPicture(kPath.toStdString(), false);
    fixture.cell->setTakedMaterial(original);
    // The counter is static and goes on counting across the tests of this process, so the checks
    // compare it with its value at the start.
    const int started = RadiometricCellItem::startedAnalyses();
    std::vector<int> order;
    // The first call starts the task, and the other 99 find it pending. Each answers false because
    // the data are not complete yet.
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(fixture.cell->ensureAnalysed());
    // A true result means that the callback was accepted, not that it has run. Both join the task
    // the loop has started, so the count of started analyses stays at one more than before.
    EXPECT_TRUE(fixture.cell->whenAnalysed([&order] { order.push_back(1); }));
    EXPECT_TRUE(fixture.cell->whenAnalysed([&order] { order.push_back(2); }));
    EXPECT_EQ(RadiometricCellItem::startedAnalyses(), started + 1);
    // The page still shows the material it had while the copy is analysed.
    EXPECT_EQ(fixture.page->takedMaterialOf(kPath), original);
    // The callbacks run in this thread while the wait processes its events, so the vector needs no
    // lock.
    ASSERT_TRUE(waitFor([&order] { return order.size() >= 2; }));
    // Lets whatever is still posted run, so that a surplus callback or a second analysis would
    // show in the checks below.
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(RadiometricCellItem::startedAnalyses(), started + 1);
    // From here on the original serves only as an address to compare with, because the page
    // deletes a material when it is replaced.
    TakedMaterial* analysed = fixture.page->takedMaterialOf(kPath);
    ASSERT_NE(analysed, nullptr);
    // The copy was made while the original lived: a different object.
    EXPECT_NE(analysed, original);
    EXPECT_TRUE(analysed->isDataComplete());
    // With complete data the call answers true, and the next line shows that it left no new
    // analysis pending.
    EXPECT_TRUE(fixture.cell->ensureAnalysed());
    EXPECT_FALSE(fixture.cell->isAnalysisPending());
    // Analysed data reach the cell: the display picture of the analysed copy.
    QPixmap display;
    EXPECT_TRUE(fixture.cell->displayPicture(display));
    EXPECT_EQ(display.size(), QSize(analysed->getDisplayImage().width, analysed->getDisplayImage().height));
    // No material: the callback is dropped.
    PageWithPicture empty;
    bool ran = false;
    EXPECT_FALSE(empty.cell->whenAnalysed([&ran] { ran = true; }));
    EXPECT_FALSE(empty.cell->ensureAnalysed());
    // Gives a callback that was wrongly kept the chance to run before the flag is checked.
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_FALSE(ran);
}

TEST(PictureAnalysis, ARequestBetweenTheTasksEndAndItsFinishingStepJoinsThatStep)
{
    PageWithPicture fixture;
    fixture.cell->setTakedMaterial(PictureCellTest::newPicture(kPath.toStdString(), false));
    const int started = RadiometricCellItem::startedAnalyses();
    const int finished = RadiometricCellItem::finishedAnalyses();
    std::vector<int> order;
    EXPECT_TRUE(fixture.cell->whenAnalysed([&order] { order.push_back(1); }));
    // The worker has ended the task; its finishing step waits in this thread's queue.
    ASSERT_TRUE(poolIdleWithoutEvents());
    // The unchanged count shows that the finishing step has not run although the pool is idle. The
    // cell therefore still counts as pending, and the next two requests must attach to that step
    // instead of starting another task.
    EXPECT_EQ(RadiometricCellItem::finishedAnalyses(), finished);
    EXPECT_TRUE(fixture.cell->isAnalysisPending());
    EXPECT_TRUE(fixture.cell->whenAnalysed([&order] { order.push_back(2); }));
    EXPECT_FALSE(fixture.cell->ensureAnalysed());
    EXPECT_EQ(RadiometricCellItem::startedAnalyses(), started + 1);
    ASSERT_TRUE(waitFor([&order] { return order.size() >= 2; }));
    ASSERT_TRUE(PostedWaits::drainPosts());
    // Only with the pool idle as well is it certain that no second task is still on its way when
    // the counters are compared.
    ASSERT_TRUE(waitFor(poolIdle));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(RadiometricCellItem::startedAnalyses(), started + 1);
    EXPECT_EQ(RadiometricCellItem::finishedAnalyses(), finished + 1);
    EXPECT_FALSE(fixture.cell->isAnalysisPending());
    EXPECT_TRUE(fixture.page->takedMaterialOf(kPath)->isDataComplete());
}

TEST(PictureAnalysis, ACallbackThatAsksAgainWaitsForTheAnalysisItStarts)
{
    PageWithPicture fixture;
    fixture.cell->setTakedMaterial(PictureCellTest::newPicture(kPath.toStdString(), false));
    const int started = RadiometricCellItem::startedAnalyses();
    const int finished = RadiometricCellItem::finishedAnalyses();
    // Each callback notes the finishing steps done before the one that runs it.
    std::vector<std::pair<int, int>> order;
    RadiometricCellItem* cell = fixture.cell;
    // Stores the callback's number with the count of finishing steps completed since the test
    // began. The count rises after the callbacks of a step have run, so callbacks of the first
    // step record 0 and those of the second record 1.
    const auto note = [&order, finished](int callback) {
        order.emplace_back(callback, RadiometricCellItem::finishedAnalyses() - finished);
    };
    EXPECT_TRUE(cell->whenAnalysed([&note, cell] {
        note(1);
        // Asked from the finishing step: the analysis that ended is no longer pending.
        EXPECT_FALSE(cell->isAnalysisPending());
        // This request must not join the step that is running it, or the callback would be noted
        // as {3, 0}. It starts a second analysis, although the first one has just ended.
        EXPECT_TRUE(cell->whenAnalysed([&note] { note(3); }));
        EXPECT_TRUE(cell->isAnalysisPending());
    }));
    // Queued before the first callback runs, so it belongs to the first finishing step and is
    // noted as {2, 0}, even though callback 1 has started another analysis by then.
    EXPECT_TRUE(cell->whenAnalysed([&note] { note(2); }));
    ASSERT_TRUE(waitFor([&order] { return order.size() >= 3; }));
    ASSERT_TRUE(PostedWaits::drainPosts());
    // The request made from a callback runs after the second analysis.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 1}}));
    EXPECT_EQ(RadiometricCellItem::startedAnalyses(), started + 2);
    EXPECT_EQ(RadiometricCellItem::finishedAnalyses(), finished + 2);
    EXPECT_FALSE(cell->isAnalysisPending());
    EXPECT_TRUE(fixture.page->takedMaterialOf(kPath)->isDataComplete());
}

TEST(PictureAnalysis, ACellDestroyedWhileItsTaskRunsLeavesANoOpFinishingStep)
{
    const int finished = RadiometricCellItem::finishedAnalyses();
    // Declared outside the block so that the page outlives the cell and can be asked for its
    // material at the end.
    std::unique_ptr<ContentPageItemObj> page = std::make_unique<ContentPageItemObj>();
    {
        // With all workers held, the analysis stays in the queue. The cell is thus certain to be
        // gone before the analysis gets a worker.
        BlockedPool blocked;
        auto* cell = new RadiometricCellItem(30, 20);
        page->lineAt(0)->insertCell(cell);
        cell->setTakedMaterial(PictureCellTest::newPicture(kPath.toStdString(), false));
        bool ran = false;
        EXPECT_TRUE(cell->whenAnalysed([&ran] { ran = true; }));
        EXPECT_TRUE(cell->isAnalysisPending());
        delete cell;
        // The analysis needs a free worker, so the pool has to be released before the wait;
        // otherwise the wait could only time out.
        blocked.release();
        // The finishing step runs and is counted even without its cell. What falls away is the
        // callback and the replacement of the page's material.
        ASSERT_TRUE(waitFor([finished] { return RadiometricCellItem::finishedAnalyses() == finished + 1; }));
        EXPECT_FALSE(ran);
    }
    ASSERT_TRUE(waitFor(poolIdle));
    // The page kept the material it had; the copy was deleted (LeakSanitizer watches).
    EXPECT_NE(page->takedMaterialOf(kPath), nullptr);
    // Incomplete data show that this is still the material set at the start and not the analysed
    // copy.
    EXPECT_FALSE(page->takedMaterialOf(kPath)->isDataComplete());
}

TEST(PictureAnalysis, LeavingTheSceneBeforeTheTaskStartsCancelsItAndTheNextRequestRunsTheQueue)
{
    // Declared before the fixture, so it is destroyed after the page. A graphics scene deletes the
    // items it still holds, while this page belongs to the fixture.
    QGraphicsScene scene;
    PageWithPicture fixture;
    fixture.cell->setTakedMaterial(PictureCellTest::newPicture(kPath.toStdString(), false));
    const int started = RadiometricCellItem::startedAnalyses();
    const int finished = RadiometricCellItem::finishedAnalyses();
    std::vector<int> order;
    {
        // Holds the analysis in the queue, so that leaving the scene reaches it before any worker
        // has begun it.
        BlockedPool blocked;
        // Entering the scene tells the palette bar, which asks for the analysed picture.
        scene.addItem(fixture.page.get());
        // The test has made no request of its own yet; this one comes from the page entering the
        // scene. The two calls that follow join it.
        EXPECT_EQ(RadiometricCellItem::startedAnalyses(), started + 1);
        EXPECT_FALSE(fixture.cell->ensureAnalysed());
        EXPECT_TRUE(fixture.cell->whenAnalysed([&order] { order.push_back(1); }));
        EXPECT_TRUE(fixture.cell->isAnalysisPending());
        EXPECT_EQ(RadiometricCellItem::startedAnalyses(), started + 1);
        scene.removeItem(fixture.page.get());
        // The cancellation shows at once, while the workers are still blocked. They are released
        // at the end of this block, when the guard is destroyed.
        EXPECT_FALSE(fixture.cell->isAnalysisPending());
    }
    ASSERT_TRUE(waitFor(poolIdle));
    ASSERT_TRUE(PostedWaits::drainPosts());
    // A cancelled analysis stays counted as started but never as finished. That is why the test
    // ends with two more started and one more finished.
    EXPECT_EQ(RadiometricCellItem::finishedAnalyses(), finished);
    // The callback has not run, but it is not lost either: it stays with the cell until a later
    // analysis finishes.
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(fixture.page->takedMaterialOf(kPath)->isDataComplete());

    // The next request starts a new analysis, whose finishing step runs the waiting callback.
    EXPECT_FALSE(fixture.cell->ensureAnalysed());
    EXPECT_EQ(RadiometricCellItem::startedAnalyses(), started + 2);
    ASSERT_TRUE(waitFor([&order] { return order.size() == 1; }));
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_EQ(RadiometricCellItem::finishedAnalyses(), finished + 1);
    EXPECT_TRUE(fixture.page->takedMaterialOf(kPath)->isDataComplete());
    EXPECT_EQ(order, std::vector<int>{1});
}

// A rule of the kind with its colour; its name is "R<id>".
Rule* colouredRule(int id, uint32_t kind, const std::vector<std::pair<int, int>>& points, int colour)
{
    Rule* rule = analysistest::makeRule(id, kind, points);
    // Works on a copy of the rule's data, so the changes take effect only through setRuleInfo().
    RuleInfo info = rule->getRuleInfo();
    info.iColor = colour;
    info.byOptions[0] = 1;
    info.byOptions[1] = 1;
    rule->setRuleInfo(info);
    return rule;
}

TEST(PictureRules, EveryRuleGetsADisplayOnlyItemWithItsNameAndColour)
{
    PageWithPicture fixture;
    TakedMaterial* material = PictureCellTest::newPicture(kPath.toStdString(), false);
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(material);
    ASSERT_NE(radiometric, nullptr);
    // The last of the five switches controls the centre marker: further down it is set to 0, and
    // marker 2 disappears.
    radiometric->setTextShowItems({1, 1, 0, 0, 1});
    Rule* global = radiometric->getRule(0);
    RuleInfo globalInfo = global->getRuleInfo();
    globalInfo.byOptions[0] = 1;
    globalInfo.byOptions[1] = 1;
    globalInfo.byOptions[3] = 1;
    global->setRuleInfo(globalInfo);
    // The maximum is placed by hand at (600, 500) per mille of the picture, so that the position
    // of marker 1 can be calculated below.
    RuleResult globalResult = global->getRuleResult();
    globalResult.iMaxX = 600;
    globalResult.iMaxY = 500;
    global->setRuleResult(globalResult);
    // Colour 0 stands for no colour of its own; the item is expected in the default green #08FF00
    // and not in black.
    radiometric->addRule(colouredRule(3, RuleType_Line, {{0, 0}, {1000, 1000}}, 0));
    radiometric->addRule(colouredRule(4, RuleType_Rectangle, {{100, 200}, {400, 200}, {400, 600}, {100, 600}},
                                      int(qRgb(0, 0, 255))));
    Rule* alarmed = colouredRule(5, RuleType_Polygon, {{500, 100}, {900, 100}, {700, 400}}, int(qRgb(0, 0, 255)));
    // In alarm: its maximum above the threshold.
    RuleInfo alarmInfo = alarmed->getRuleInfo();
    alarmInfo.iAlarmType = 1;
    alarmInfo.fAlarmThreshold = 30.0f;
    alarmed->setRuleInfo(alarmInfo);
    RuleResult alarm = alarmed->getRuleResult();
    alarm.fMaxTemp = 35.0f;
    // The test never sets bAlarm. It follows from the data, a maximum of 35.0 over a threshold of
    // 30.0, and the next line makes sure of it before the drawing relies on it.
    alarmed->setRuleResult(alarm);
    ASSERT_TRUE(alarmed->getRuleResult().bAlarm);
    radiometric->addRule(alarmed);
    fixture.cell->setTakedMaterial(material);

    // The alarm colour is read from the settings and not written out here, so the test holds for
    // whatever colour is configured. It must win over the blue that rule 5 has been given.
    AccessibilitySetting accessibility;
    const struct
    {
        int id;
        int measureType;
        QColor colour;
    } expected[] = {
        {3, LineRuleTypeId, QColor(QStringLiteral("#08FF00"))},
        {4, RectRuleTypeId, QColor(0, 0, 255)},
        {5, PolygonRuleTypeId, accessibility.ruleAlarmColor()},
    };
    const auto& drawings = fixture.cell->ruleDrawings();
    // The material has four rules, but the global one has no shape to draw; it shows up as feature
    // points instead.
    ASSERT_EQ(drawings.size(), 3u);
    for (const auto& row : expected) {
        const auto found = drawings.find(row.id);
        ASSERT_NE(found, drawings.end()) << row.id;
        const MeasureItem* item = found->second.item.get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->measureType(), row.measureType) << row.id;
        EXPECT_TRUE(item->isDisplayOnly()) << row.id;
        EXPECT_EQ(item->parentItem(), fixture.cell) << row.id;
        EXPECT_EQ(item->name(), QStringLiteral("R%1").arg(row.id)) << row.id;
        // QColor::rgb() leaves the alpha channel out, so a translucent pen of the right colour
        // passes.
        EXPECT_EQ(item->penColor().rgb(), row.colour.rgb()) << row.id;
        EXPECT_TRUE(item->hasAdornment(MeasureItem::MaxMarker)) << row.id;
    }
    // The rectangle spans its first and third corner, mapped into the picture area.
    const QRectF area = fixture.cell->contentEntity()->rect();
    // The items are children of the cell, so this rectangle and the picture area share the cell's
    // coordinates. The tolerance of 1 allows for mapPerMille() cutting to whole pixels.
    const QRectF rect = drawings.at(4).item->rectInParent();
    EXPECT_NEAR(rect.left(), RadiometricCellItem::mapPerMille({100, 200}, area, 0).x(), 1.0);
    EXPECT_NEAR(rect.bottom(), RadiometricCellItem::mapPerMille({400, 600}, area, 0).y(), 1.0);

    const auto& points = fixture.cell->featurePoints();
    ASSERT_EQ(points.size(), 3u);
    for (int marker : {0, 1, 2}) {
        ASSERT_EQ(points.count(marker), 1u) << marker;
        EXPECT_TRUE(points.at(marker).item->isReportCellMarker());
    }
    EXPECT_EQ(points.at(1).item->pos().toPoint(), RadiometricCellItem::mapPerMille({600, 500}, area, 0));

    // Without the switch for the centre, only two markers.
    radiometric->setTextShowItems({1, 1, 0, 0, 0});
    // The switches were changed on the material behind the cell's back, so the cell has to be told
    // to build its markers again.
    fixture.cell->reloadPictures();
    EXPECT_EQ(fixture.cell->featurePoints().size(), 2u);
    EXPECT_EQ(fixture.cell->featurePoints().count(2), 0u);

    fixture.cell->setTakedMaterial(nullptr);
    EXPECT_TRUE(fixture.cell->ruleDrawings().empty());
    EXPECT_TRUE(fixture.cell->featurePoints().empty());
}

bool samePixels(const QImage& a, const QImage& b)
{
    // QImage compares images of different formats as unequal. Converting both to RGB888 removes
    // that difference, along with any alpha, and leaves only size and colours to compare.
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB888) == b.convertToFormat(QImage::Format_RGB888);
}

TEST(PictureExport, ThePaletteWidensTheRenderedCellAndTheTemporarySceneRendersAsTheLiveOne)
{
    PageWithPicture fixture;
    TakedMaterial* material = PictureCellTest::newPicture(kPath.toStdString(), true);
    dynamic_cast<IRTakedMaterial*>(material)->addRule(colouredRule(3, RuleType_Line, {{0, 0}, {1000, 1000}}, 0));
    fixture.cell->setTakedMaterial(material);
    // Fills the bar's texts and strip now, since the width of the exported picture is calculated
    // from those texts.
    fixture.cell->paletteCell()->refreshFromPicture(fixture.cell);

    QPixmap outside;
    // The page is in no scene here. The second rendering, made from within a scene, has to give
    // the same pixels.
    ASSERT_TRUE(fixture.cell->renderPicture(outside, true));
    ASSERT_FALSE(outside.isNull());
    EXPECT_EQ(outside.size(), fixture.cell->contentEntity()->rect().size().toSize());
    // The picture is not uniform, and the rule is drawn over it.
    const QImage rendered = outside.toImage();
    // Compares a pixel near the left edge with one near the right edge at half height, which a
    // uniformly filled picture would fail.
    EXPECT_NE(rendered.pixel(2, rendered.height() / 2), rendered.pixel(rendered.width() - 3, rendered.height() / 2));

    QGraphicsScene scene;
    scene.addItem(fixture.page.get());
    fixture.page->adjustSize();
    QPixmap inside;
    ASSERT_TRUE(fixture.cell->renderPicture(inside, true));
    // The page must leave the scene before the function ends. The scene was created after the
    // fixture and dies first, and it would delete a page that the fixture's pointer deletes again.
    scene.removeItem(fixture.page.get());
    EXPECT_EQ(inside.size(), outside.size());
    EXPECT_TRUE(samePixels(inside.toImage(), rendered));

    const QString upper = fixture.cell->paletteCell()->upperText();
    const QString lower = fixture.cell->paletteCell()->lowerText();
    ASSERT_FALSE(upper.isEmpty());
    // The room for the palette depends on the longer text: 12 pixels a character plus 20. Texts of
    // 6 and 5 characters give 6 * 12 + 20 = 92 pixels.
    const int extra = int(std::max(upper.size(), lower.size())) * 12 + 20;
    const QPixmap exported = fixture.cell->exportPixmap();
    EXPECT_EQ(exported.size(), QSize(outside.width() + extra, outside.height()));
    // The palette is added on the right, so cutting the export to the size of the plain rendering
    // must give back exactly that picture.
    EXPECT_TRUE(samePixels(exported.toImage().copy(QRect(QPoint(0, 0), outside.size())), rendered));

    // With the palette hidden the extra width goes too; samePixels() also compares the sizes.
    fixture.cell->setPaletteVisible(false);
    EXPECT_TRUE(samePixels(fixture.cell->exportPixmap().toImage(), rendered));

    // Without material: no picture.
    PageWithPicture empty;
    EXPECT_TRUE(empty.cell->exportPixmap().isNull());
    // A pixmap of a recognisable size, to show that a failed rendering leaves the caller's pixmap
    // alone.
    QPixmap untouched(3, 3);
    EXPECT_FALSE(empty.cell->renderPicture(untouched, true));
    EXPECT_EQ(untouched.size(), QSize(3, 3));
}

} // namespace
