// The fusion alignment dialog over offline pictures made in code: the conversions and
// limits, what the view shows per material, Confirm and the stored rows, the change cycle
// with held re-analyses, and the destruction while a re-analysis runs.
// The worker pool first: it names a member "slots", which Qt headers define as a keyword.
#include "tasks/backgroundworkgroup.h"

#include "app/ui/MaterialTakedAnalyze/fusion/dialog/adjustfusiondialog.h"
#include "app/ui/MaterialTakedAnalyze/fusion/adjustfusionscene.h"
#include "app/ui/MaterialTakedAnalyze/fusion/pixmapitemwidthnodes.h"
#include "app/ui/MaterialTakedAnalyze/fusion/pixmapitemwithcontrol.h"

#include "app/control/library/database/filemgmtdatabase.h"
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/control/analysis/picture/analysis_materials.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/fixtures/posted_waits.h"

#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

using namespace Tarvik;
using PostedWaits::waitFor;

namespace {

// Builds a record from its ratio, both scales and both offsets. The 7 in head and the 11 in tail
// are marks outside the alignment fields: the conversion test checks that they survive, so a
// conversion that rewrites the whole record is noticed.
ImageMatchParam matchParam(int ratio, int hor, int ver, int offsetHor, int offsetVer)
{
    ImageMatchParam p;
    p.head[1] = 7;
    p.basic_ratio = ratio;
    p.scale_hor = hor;
    p.scale_ver = ver;
    p.offset_hor = offsetHor;
    p.offset_ver = offsetVer;
    p.tail[5] = 11;
    return p;
}

bool sameRecord(const ImageMatchParam& a, const ImageMatchParam& b)
{
    // Compares every byte, the marks in head and tail included. It suits records copied from one
    // another. A material keeps only the alignment fields, so its records are compared with
    // sameAlignment.
    return std::memcmp(&a, &b, sizeof(ImageMatchParam)) == 0;
}

// The five alignment fields (a material keeps only these of a record it is given).
bool sameAlignment(const ImageMatchParam& a, const ImageMatchParam& b)
{
    return a.basic_ratio == b.basic_ratio && a.scale_hor == b.scale_hor && a.scale_ver == b.scale_ver &&
           a.offset_hor == b.offset_hor && a.offset_ver == b.offset_ver;
}

// An offline picture 40 x 30 with a 48 x 36 visible JPEG (when asked), the alignment
// (1000, 1000, 1000, 4, 3) as stored and as default, and a serial number.
class FusionPicture : public analysistest::OfflineMaterial
{
public:
    // The ratio serves as the basic ratio and as both scales, so whatever value a test passes, the
    // visible picture opens at scale 1. With offsets 4 and 3 it stands at (-4, -3), and its 48 x
    // 36 pixels reach from -4 to 44 and from -3 to 33: a margin of 4 left and right and 3 above
    // and below the 40 x 30 field. The expected positions in the tests below build on these
    // margins.
    explicit FusionPicture(bool visible = true, const std::string& serial = "SN-7", int ratio = 1000)
        : OfflineMaterial(40, 30)
    {
        if (visible)
            setVisible(MaterialFixtures::jpegImage(48, 36, 5));
        m_DeviceInfo.serialNumber = serial;
        // The alignment lives in the match block of the fusion picture: its size first, then
        // the ratio of the current and the default block, then both alignments.
        fusion().scaleX = 40;
        fusion().scaleY = 30;
        fusion().scaleBasis = ratio;
        setDefaultImageMatchParam(matchParam(ratio, ratio, ratio, 4, 3));
        setImageMatchParam(matchParam(ratio, ratio, ratio, 4, 3));
    }
};

// Holds each re-analysis at its start until the test releases its number, or (when asked)
// until the re-analysis' own task is cancelled, that is once the dialog's destructor waits
// for it.
class Gate
{
public:
    // Installs the hook, which is set on the dialog class and not on one dialog. It is called at
    // the start and at the end of each re-analysis, and a start blocks the worker's thread until
    // its number is let go. The gate has to exist before the dialog, because the dialog's
    // constructor already starts number 1.
    Gate()
    {
        AdjustFusionDialog::setMatchAnalysisHook([this](int sequence, bool started) {
            // A unique_lock is needed because the wait below gives the mutex up while it sleeps.
            // Otherwise release() and started() on the test's thread could never get it.
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!started) {
                m_finished.insert(sequence);
                return;
            }
            m_started.insert(sequence);
            m_changed.notify_all();
            // Has to be asked here, in the thread that runs the task. Without a task the handle is
            // null, and cancelled() then stays false.
            const Quillon::TaskHandle* task = Quillon::BackgroundWorkGroup::currentTaskHandle();
            // A cancellation ends the hold only for numbers given to releaseOnCancel(). Other
            // numbers stay held until they are released, cancelled or not.
            const auto cancelled = [&] {
                return m_releaseOnCancel.count(sequence) > 0 && task &&
                       task->state() == Quillon::TaskHandle::stateCancelled;
            };
            // The cancellation is no notice of its own: it is looked at every millisecond.
            while (!m_changed.wait_for(lock, std::chrono::milliseconds(1),
                                       [&] { return m_released.count(sequence) > 0 || cancelled(); })) {
            }
            // Keeps apart a hold that ended with the task cancelled from one that was simply
            // released. The destruction test relies on this difference.
            if (cancelled())
                m_releasedOnCancel.insert(sequence);
        });
    }
    ~Gate()
    {
        // Held re-analyses are let go before the hook is removed, so that none keeps waiting for a
        // number nobody would release any more.
        releaseAll();
        AdjustFusionDialog::setMatchAnalysisHook({});
    }
    // The number is remembered, so a release that comes before the re-analysis starts lets it pass
    // without a stop.
    void release(int sequence)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released.insert(sequence);
        m_changed.notify_all();
    }
    // Needs no notification, since the waiting thread looks at its condition again every
    // millisecond.
    void releaseOnCancel(int sequence)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_releaseOnCancel.insert(sequence);
    }
    void releaseAll()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Covers the numbers 1 to 99. A test that starts more re-analyses than that needs a higher
        // bound.
        for (int i = 1; i < 100; ++i)
            m_released.insert(i);
        m_changed.notify_all();
    }
    bool started(int sequence) { return contains(m_started, sequence); }
    bool finished(int sequence) { return contains(m_finished, sequence); }
    bool releasedOnCancel(int sequence) { return contains(m_releasedOnCancel, sequence); }

private:
    // The workers write these sets while the test polls them, so each look takes the mutex.
    bool contains(const std::set<int>& set, int sequence)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return set.count(sequence) > 0;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::set<int> m_started, m_released, m_finished, m_releaseOnCancel, m_releasedOnCancel;
};

} // namespace

// The library database in a temporary public folder, as the application object's child.
class FusionDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Comes before openDatabase, so that the database is opened under the temporary folder.
        LibraryFixture::usePublicRoot(root.path());
        database = new FileMgmtDatabase(Tarvik::applicationPointer());
        database->setObjectName(QStringLiteral("FileMgmtDatabase"));
        ASSERT_TRUE(database->openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db"));
    }
    void TearDown() override
    {
        // Deleted here and not left to its parent, so that the next test starts with a database
        // object of its own. The drain after it keeps posted work from running into that test.
        delete database;
        EXPECT_TRUE(PostedWaits::drainPosts());
    }
    QString rows()
    {
        // Reads the database file and not the database object, so it shows what was really stored
        // and still works after the object is closed. The vertical value comes before the
        // horizontal one: offsets 4 (horizontal) and 3 (vertical) with the default 4 end a row in
        // "3|4|4". No rows give an empty string.
        return LibraryFixture::sqliteTool(LibraryFixture::databasePath(),
                                          QStringLiteral("SELECT serial_number, scale_ver, scale_hor, offset_ver, "
                                                         "offset_hor, default_offset_hor FROM fusion_match_param"));
    }
    // Runs exec through the modal hook, clicking Confirm; the modal calls seen.
    int confirm(AdjustFusionDialog& dialog, std::vector<BrixControl::Testing::ModalCall>* calls = nullptr)
    {
        // The answerer is called for each modal window. The dialog's own call is noted before
        // Confirm is clicked, so a message box opened by that click comes second in the list.
        std::vector<BrixControl::Testing::ModalCall> seen;
        BrixControl::Testing::ScopedModalAnswerer answerer([&](QDialog* shown, const BrixControl::Testing::ModalCall& call) {
            seen.push_back(call);
            // Any other modal window, such as the message about a failed store, is answered with 1
            // so that the click on Confirm can return.
            if (shown != &dialog)
                return 1;
            dialog.findChild<QPushButton*>(QStringLiteral("confirmPushButton"))->click();
            // Passes on the result that the click has set: 1 when the alignment was accepted, 0
            // when there was nothing to align.
            return dialog.result();
        });
        const int result = dialog.exec();
        if (calls)
            *calls = seen;
        return result;
    }
    PixmapItemWithControl* visible(AdjustFusionDialog& dialog) { return dialog.scene()->visibleItem(); }

    QTemporaryDir root;
    FileMgmtDatabase* database = nullptr;
};

TEST(FusionConversions, RecordsAndGeometriesConvertBothWays)
{
    // Filled with distinct values, so that the checks below show a refused record leaves the
    // output as it was. A zero in the basic ratio or in either scale is refused.
    AlignGeometry g{1, 2, 3, 4};
    for (const ImageMatchParam& refused :
         {matchParam(0, 10, 10, 1, 1), matchParam(10, 0, 10, 1, 1), matchParam(10, 10, 0, 1, 1)}) {
        EXPECT_FALSE(geometryFromMatchParam(refused, g));
        EXPECT_EQ(g.x, 1);
        EXPECT_EQ(g.scaleVer, 4);
    }
    for (const ImageMatchParam& typical : {matchParam(1000, 1000, 1000, 4, 3), matchParam(128, 200, 180, -17, 250),
                                           matchParam(256, 512, 640, 4864, 3184)}) {
        AlignGeometry geometry;
        ASSERT_TRUE(geometryFromMatchParam(typical, geometry));
        ImageMatchParam back = typical;
        // Clears what the conversion has to fill in but keeps the basic ratio, which it needs as
        // input: 200 over 128 gives the scale 1.5625, and 1.5625 times 128 gives 200 again.
        back.scale_hor = back.scale_ver = back.offset_hor = back.offset_ver = 0;
        matchParamFromGeometry(geometry, back);
        EXPECT_TRUE(sameRecord(back, typical)) << typical.basic_ratio;
    }
    // An offset is the position with its sign turned, and halves are rounded up after the turn:
    // -2.5 becomes 2.5 and then 3, while 2.5 becomes -2.5 and then -2. Rounding before the turn
    // would give other results for the halves.
    const struct { double x; int offset; } rounding[] = {{-2.5, 3}, {2.5, -2}, {-2.4, 2}, {0.5, 0}};
    for (const auto& c : rounding) {
        ImageMatchParam p = matchParam(10, 0, 0, 0, 0);
        matchParamFromGeometry(AlignGeometry{c.x, c.x, 0.25, 0.35}, p);
        EXPECT_EQ(p.offset_hor, c.offset) << c.x;
        EXPECT_EQ(p.offset_ver, c.offset);
        EXPECT_EQ(p.scale_hor, 3); // 2.5 rounds up
        EXPECT_EQ(p.scale_ver, 4); // 3.5
        EXPECT_EQ(p.basic_ratio, 10);
        EXPECT_EQ(p.head[1], 7);
        EXPECT_EQ(p.tail[5], 11);
    }
}

TEST_F(FusionDialogTest, ScaleLimitsFollowTheBasicRatio)
{
    // The limit is not proportional to the ratio: 128 allows 5.0, while 256 and 1000 both allow
    // 2.5.
    const struct { int ratio; double maximum; } cases[] = {{1000, 2.5}, {128, 5.0}, {256, 2.5}};
    for (const auto& c : cases) {
        FusionPicture picture(true, "SN", c.ratio);
        AdjustFusionDialog dialog(&picture, nullptr);
        // The limit has a tolerance of about a millionth, so a scale that rounding has pushed just
        // past it still counts as in range. The two lines below exceed it once horizontally and
        // once vertically, because each scale is checked by itself.
        EXPECT_TRUE(dialog.isScaleInRange(AlignGeometry{0, 0, c.maximum + 1e-6, c.maximum}));
        EXPECT_FALSE(dialog.isScaleInRange(AlignGeometry{0, 0, c.maximum + 2e-6, 1}));
        EXPECT_FALSE(dialog.isScaleInRange(AlignGeometry{0, 0, 1, c.maximum + 2e-6}));
        // The position limits are inclusive: -4864 and -3184 pass, and one pixel more on either
        // axis is refused.
        EXPECT_TRUE(dialog.isGeometryInRange(AlignGeometry{-4864, -3184, 1, 1}));
        EXPECT_FALSE(dialog.isGeometryInRange(AlignGeometry{-4865, 0, 1, 1}));
        EXPECT_FALSE(dialog.isGeometryInRange(AlignGeometry{0, -3185, 1, 1}));
    }
}

TEST_F(FusionDialogTest, AnOutOfRangeChangeShowsTheMessageAndSnapsBack)
{
    FusionPicture picture;
    AdjustFusionDialog dialog(&picture, nullptr);
    dialog.show();
    PixmapItemWithControl* item = visible(dialog);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(waitFor([&] { return item->isVisible(); }));
    // The opening alignment must be accepted and its re-analysis finished first, because the
    // accepted geometry is what the refused change falls back to.
    ASSERT_TRUE(waitFor([&] { return dialog.lastAcceptedGeometry().x == -4 && dialog.pendingMatchAnalyses() == 0; }));
    // Emitted by hand because the item would not go that far: 48 pixels wide over a field of 40,
    // it stops at x = -8. -4865 is one pixel past the limit.
    emit dialog.scene()->signalItemChange(QRectF(-4865, -3, 48, 36));
    auto* message = dialog.findChild<QWidget*>(QStringLiteral("outOfRangeMessage"));
    ASSERT_TRUE(waitFor([&] {
        // Looked up again at every poll, because the message may not exist yet when the wait
        // begins.
        message = dialog.findChild<QWidget*>(QStringLiteral("outOfRangeMessage"));
        return message && message->isVisible();
    }));
    EXPECT_EQ(message->findChild<QLabel*>(QStringLiteral("MsgText"))->text(), QStringLiteral("The alignment is out of range"));
    // A child of the dialog, placed in global terms over the top-level window.
    const QRect top = dialog.window()->geometry();
    EXPECT_EQ(message->parentWidget(), &dialog);
    EXPECT_EQ(message->mapToGlobal(QPoint(0, 0)),
              QPoint(top.x() + (top.width() - message->width()) / 2, top.y() + 64));
    EXPECT_EQ(item->pos(), QPointF(-4, -3));
    EXPECT_DOUBLE_EQ(item->scale(), 1.0);
    EXPECT_EQ(dialog.lastAcceptedGeometry().x, -4);
}

TEST_F(FusionDialogTest, TheViewAndConfirmFollowTheMaterial)
{
    // Kinds other than the offline picture: nothing shown, Confirm gives 0.
    for (int kind : {2, 4, 7}) {
        FusionPicture picture;
        picture.setFileType(kind);
        AdjustFusionDialog dialog(&picture, nullptr);
        EXPECT_EQ(dialog.scene()->thermalItem(), nullptr) << kind;
        EXPECT_EQ(dialog.scene()->visibleItem(), nullptr);
        EXPECT_EQ(confirm(dialog), 0);
    }
    // None of the three Confirm clicks above has written a row.
    EXPECT_EQ(rows(), QString());

    // Without a visible JPEG: the background only; Confirm stores the unchanged record.
    {
        FusionPicture picture(false, "SN-none");
        AdjustFusionDialog dialog(&picture, nullptr);
        ASSERT_NE(dialog.scene()->thermalItem(), nullptr);
        // The item exists right after construction but is still hidden. Further down, with the
        // dialog shown, the test has to wait for the pictures to appear.
        EXPECT_FALSE(dialog.scene()->thermalItem()->isVisible());
        EXPECT_EQ(dialog.scene()->visibleItem(), nullptr);
        EXPECT_TRUE(sameAlignment(dialog.getImageMatchParam(), matchParam(1000, 1000, 1000, 4, 3)));
        EXPECT_EQ(confirm(dialog), 1);
        EXPECT_EQ(rows(), QStringLiteral("SN-none|1000|1000|3|4|4\n"));
    }

    // With one: both items, the visible one below, the buttons by what it can do.
    FusionPicture picture;
    AdjustFusionDialog dialog(&picture, nullptr);
    dialog.show();
    ASSERT_NE(visible(dialog), nullptr);
    ASSERT_TRUE(waitFor([&] { return visible(dialog)->isVisible() && dialog.scene()->thermalItem()->isVisible(); }));
    EXPECT_EQ(visible(dialog)->pos(), QPointF(-4, -3));
    // The limit is the thermal field itself: the visible picture has to cover these 40 x 30 pixels
    // wherever it is moved.
    EXPECT_EQ(visible(dialog)->limitRect(), QRectF(0, 0, 40, 30));
    EXPECT_LT(visible(dialog)->zValue(), dialog.scene()->thermalItem()->zValue());
    ASSERT_TRUE(waitFor([&] { return dialog.pendingMatchAnalyses() == 0; }));
    // Called directly, so that the check does not depend on when the dialog refreshes its buttons
    // by itself.
    dialog.updateControlButtons();
    // Every zoom and move button enabled, and square whatever the style's button minimums.
    for (const char* name : {"zoomInPushButton", "zoomOutPushButton", "topPushButton", "bottomPushButton",
                             "leftPushButton", "rightPushButton"}) {
        const auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
        EXPECT_TRUE(button->isEnabled()) << name;
        EXPECT_EQ(button->width(), button->height()) << name;
    }
    // Moved to the right edge: no move right any more, no zoom out.
    visible(dialog)->moveTo(QPointF(0, -3));
    dialog.updateControlButtons();
    // At x = 0 the picture spans 0 to 48 over the field from 0 to 40. One pixel to the right would
    // uncover the left column, and so would shrinking about the centre: at 0.99 the left edge
    // would come in to 0.24. To the left there are still 8 pixels of room.
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("rightPushButton"))->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("zoomOutPushButton"))->isEnabled());
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("leftPushButton"))->isEnabled());
    const auto* repeat = dialog.findChild<QPushButton*>(QStringLiteral("leftPushButton"));
    EXPECT_TRUE(repeat->autoRepeat());
    // Held down, a button repeats after half a second and then about 50 times a second.
    EXPECT_EQ(repeat->autoRepeatDelay(), 500);
    EXPECT_EQ(repeat->autoRepeatInterval(), 20);
    EXPECT_EQ(dialog.size(), QSize(1190, 768));
}

TEST_F(FusionDialogTest, ConfirmStoresWhatTheUserSeesOncePerCameraAndDefault)
{
    {
        // The quote and the SQL words in the serial number must be stored as plain characters. The
        // row read back below holds the whole serial, and the table still exists.
        FusionPicture picture(true, "SN'; DROP TABLE fusion_match_param;--");
        AdjustFusionDialog dialog(&picture, nullptr);
        dialog.show();
        // A keyboard move before any timer fired.
        QTest::keyClick(&dialog, Qt::Key_Left);
        // One key press is one pixel, from -4 to -5, which is stored as the horizontal offset 5.
        EXPECT_EQ(visible(dialog)->pos(), QPointF(-5, -3));
        EXPECT_EQ(confirm(dialog), 1);
        const ImageMatchParam stored = dialog.getImageMatchParam();
        EXPECT_EQ(stored.offset_hor, 5);
        EXPECT_EQ(stored.offset_ver, 3);
    }
    EXPECT_EQ(rows(), QStringLiteral("SN'; DROP TABLE fusion_match_param;--|1000|1000|3|5|4\n"));
    {
        // The same camera with the same default again. The picture brings its own alignment (4,
        // 3), so the dialog does not start from the stored 5.
        FusionPicture picture(true, "SN'; DROP TABLE fusion_match_param;--");
        AdjustFusionDialog dialog(&picture, nullptr);
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Up);
        EXPECT_EQ(confirm(dialog), 1);
    }
    // Still one row: the second Confirm replaced the first. Up moved y from -3 to -4, hence the
    // vertical offset 4, and the horizontal offset is back at 4.
    EXPECT_EQ(rows(), QStringLiteral("SN'; DROP TABLE fusion_match_param;--|1000|1000|4|4|4\n"));
}

TEST_F(FusionDialogTest, AFailedStoreIsToldAndTheAlignmentStillApplies)
{
    // A closed database makes the store fail while the dialog itself goes on working.
    ASSERT_TRUE(database->close());
    FusionPicture picture;
    AdjustFusionDialog dialog(&picture, nullptr);
    std::vector<BrixControl::Testing::ModalCall> calls;
    EXPECT_EQ(confirm(dialog, &calls), 1);
    // The first call is the dialog, the second the message opened from within the click on
    // Confirm. The result is 1 all the same, because the alignment applies to the picture even
    // when it is not stored.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, BrixControl::Testing::ModalKind::Information);
    EXPECT_EQ(calls[1].text, QStringLiteral("The alignment is applied to this picture, but it could not be saved for the camera."));
    EXPECT_EQ(rows(), QString());
}

TEST_F(FusionDialogTest, ChangesShowThePlainPictureUntilTheirOwnReanalysisEnds)
{
    // Declared before the dialog, so that the hook is in place when the constructor starts
    // re-analysis 1.
    Gate gate;
    FusionPicture picture;
    AdjustFusionDialog dialog(&picture, nullptr);
    dialog.show();
    PixmapItemWidthNodes* thermal = dialog.scene()->thermalItem();
    ASSERT_TRUE(waitFor([&] { return gate.started(1); })); // the opening re-analysis
    gate.release(1);
    ASSERT_TRUE(waitFor([&] { return gate.finished(1) && dialog.pendingMatchAnalyses() == 0; }));
    // Full opacity marks the result of a re-analysis. As long as one is outstanding, the plain
    // picture is shown at 0.7.
    ASSERT_TRUE(waitFor([&] { return thermal->opacity() == 1.0; }));
    const QImage fused = thermal->pixmap().toImage();

    QTest::keyClick(&dialog, Qt::Key_Right); // sequence 2
    // Checked without waiting: the switch to the plain picture belongs to the key press itself and
    // not to the start of the re-analysis.
    EXPECT_FLOAT_EQ(float(thermal->opacity()), 0.7f);
    const QImage plain = thermal->pixmap().toImage();
    // Number 2 has to be running before the next key press, so that two re-analyses are under way
    // at once and the older one ends while a newer one is still held.
    ASSERT_TRUE(waitFor([&] { return gate.started(2); }));
    QTest::keyClick(&dialog, Qt::Key_Right); // sequence 3, after 2 was posted
    ASSERT_TRUE(waitFor([&] { return gate.started(3); }));
    gate.release(2);
    ASSERT_TRUE(waitFor([&] { return gate.finished(2); }));
    // Number 2 is counted off although its result is not used. What remains is number 3.
    ASSERT_TRUE(waitFor([&] { return dialog.pendingMatchAnalyses() == 1; }));
    EXPECT_FLOAT_EQ(float(thermal->opacity()), 0.7f); // the first result was dropped
    EXPECT_EQ(thermal->pixmap().toImage(), plain);
    gate.release(3);
    ASSERT_TRUE(waitFor([&] { return dialog.pendingMatchAnalyses() == 0 && thermal->opacity() == 1.0; }));
    // Two presses to the right took x from -4 to -2, so the offset is 2. The final picture belongs
    // to this state and not to the one in between.
    EXPECT_EQ(dialog.getImageMatchParam().offset_hor, 2);
    EXPECT_EQ(dialog.lastAcceptedGeometry().x, -2);
    EXPECT_EQ(thermal->pixmap().size(), fused.size());
}

TEST_F(FusionDialogTest, DestructionWaitsForTheRunningReanalysisWithoutProcessingEvents)
{
    Gate gate;
    FusionPicture picture;
    // The dialog is never shown: its construction alone starts the first re-analysis.
    auto* dialog = new AdjustFusionDialog(&picture, nullptr);
    ASSERT_TRUE(waitFor([&] { return gate.started(1); }));
    // Has to be said before the delete, which blocks this thread. Afterwards nobody could release
    // the number, and the destructor would wait for ever.
    gate.releaseOnCancel(1);
    bool timerRan = false;
    // A timer of 0 ms fires as soon as events are processed, so it gives away a destructor that
    // runs an event loop while it waits.
    QTimer::singleShot(0, [&timerRan] { timerRan = true; });
    delete dialog;
    // The held re-analysis could only go on once the destructor had cancelled it, and the
    // destructor came back after its end, with the queued timer still waiting.
    EXPECT_TRUE(gate.releasedOnCancel(1));
    EXPECT_TRUE(gate.finished(1));
    EXPECT_FALSE(timerRan);
    // The timer does fire once events run again, which shows that it really was pending during the
    // delete.
    ASSERT_TRUE(waitFor([&] { return timerRan; }));
    // Whatever the ended re-analysis has posted must run through with the dialog already gone.
    ASSERT_TRUE(PostedWaits::drainPosts());
}

TEST_F(FusionDialogTest, RestoreDefaultAndHeldKeys)
{
    FusionPicture picture;
    AdjustFusionDialog dialog(&picture, nullptr);
    dialog.show();
    // Up changes the position and Plus the scale, so the restore has both to undo.
    QTest::keyClick(&dialog, Qt::Key_Up);
    QTest::keyClick(&dialog, Qt::Key_Plus);
    auto* restore = dialog.findChild<QPushButton*>(QStringLiteral("defaultLinkButton"));
    restore->click();
    EXPECT_TRUE(sameAlignment(dialog.getImageMatchParam(), matchParam(1000, 1000, 1000, 4, 3)));
    EXPECT_EQ(visible(dialog)->pos(), QPointF(-4, -3));
    EXPECT_DOUBLE_EQ(visible(dialog)->scale(), 1.0);
    // Restoring again when the default is already in place must change nothing.
    restore->click();
    EXPECT_EQ(visible(dialog)->pos(), QPointF(-4, -3));
    EXPECT_DOUBLE_EQ(visible(dialog)->scale(), 1.0);

    // Held Right key: one pixel per repeat until the left edges meet, whatever the button.
    const double expected[] = {-3, -2, -1, 0, 0, 0};
    for (double x : expected) {
        // Made by hand because the last argument marks the press as an auto-repeat, which keyClick
        // does not do. No release is sent in between, as with a key held down.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&dialog, &press);
        EXPECT_EQ(visible(dialog)->pos().x(), x);
    }
}
