// Long tasks behind the cover page: the ring follows the task's progress, the page hides
// half a second after the end, an early end, and tasks that arrive while one runs (queued,
// each with its own future, never uncovered by an older task's delayed hide); the Cancel
// button of a task that has a cancel handler, and its text when the program's texts arrive
// after the page is made.
#include "app/ui/mainframe/coverpage.h"
#include "app/ui/mainframe/editormainframe.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/mainframe/frame/frame_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTranslator>

#include <atomic>
#include <memory>

using namespace Tarvik;
using FrameTest::runEventsFor;
using FrameTest::waitUntil;

namespace {

class CoverTask : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = std::make_unique<EditorMainFrame>();
        frame->resize(900, 600);
        frame->show();
        cover = frame->coverPage();
    }
    int ring() const { return cover->progressBar()->percentage(); }

    std::unique_ptr<EditorMainFrame> frame;
    CoverPage* cover = nullptr;
};

TEST_F(CoverTask, TheRingFollowsTheTaskAndThePageHidesHalfASecondAfterTheEnd)
{
    const struct
    {
        QList<int> reports;
    } cases[] = {{{30, 60}}, {{}}};
    for (const auto& row : cases) {
        QSemaphore go;
        EditorMainFrame* owner = frame.get();
        const QList<int> reports = row.reports;
        cover->progressBar()->setPercentage(7);
        QFuture<void> future = frame->runOnCoverPage([&go, owner, reports] {
            go.acquire();
            QElapsedTimer sinceReport;
            for (int value : reports) {
                // A future signals at most 25 progress changes a second: reports are spaced.
                if (sinceReport.isValid() && sinceReport.elapsed() < 60)
                    QThread::msleep(quint64(60 - sinceReport.elapsed()));
                owner->setCoverPageProgress(quint64(value));
                sinceReport.start();
                go.acquire();
            }
        });
        EXPECT_TRUE(cover->isVisible());
        EXPECT_EQ(cover->size(), frame->size());
        EXPECT_TRUE(cover->isBusy());
        ASSERT_TRUE(waitUntil([&] { return ring() == 0; }));
        for (int value : reports) {
            go.release();
            ASSERT_TRUE(waitUntil([&] { return ring() == value; })) << value;
            EXPECT_EQ(cover->progress(), value);
        }
        // Timed from before the task can end, so a late poll on a busy machine cannot make the
        // delay look shorter than it was.
        QElapsedTimer sinceEnd;
        sinceEnd.start();
        go.release();
        ASSERT_TRUE(waitUntil([&] { return future.isFinished() && ring() == 100; }));
        EXPECT_TRUE(cover->isVisible());
        ASSERT_TRUE(waitUntil([&] { return !cover->isVisible(); }));
        EXPECT_GE(sinceEnd.elapsed(), 450);
        EXPECT_FALSE(cover->isBusy());
        EXPECT_EQ(cover->progress(), 0);
    }
}

TEST_F(CoverTask, AProgressAbove100EndsTheCoverEarly)
{
    QSemaphore go;
    std::atomic<bool> ended{false};
    EditorMainFrame* owner = frame.get();
    QFuture<void> future = frame->runOnCoverPage([&] {
        owner->setCoverPageProgress(150);
        go.acquire();
        owner->setCoverPageProgress(70);
        owner->addCoverPageProgress(10);
        ended = true;
    });
    ASSERT_TRUE(waitUntil([&] { return !cover->isVisible(); }));
    EXPECT_FALSE(ended.load());
    EXPECT_TRUE(future.isFinished());
    EXPECT_EQ(ring(), 100);
    go.release();
    ASSERT_TRUE(waitUntil([&] { return ended.load(); }));
    runEventsFor(50);
    EXPECT_EQ(ring(), 100);
    EXPECT_FALSE(cover->isVisible());
}

TEST_F(CoverTask, ProgressWithoutATaskDoesNothingAndThePageTakesTheFramesSize)
{
    frame->setCoverPageProgress(50);
    frame->addCoverPageProgress(10);
    frame->setCoverPageProgress(150);
    EXPECT_EQ(cover->progress(), 0);
    EXPECT_FALSE(cover->isBusy());
    EXPECT_FALSE(cover->isVisible());

    frame->resize(1100, 700);
    QFuture<void> future = frame->runOnCoverPage([] {});
    EXPECT_EQ(cover->size(), QSize(1100, 700));
    ASSERT_TRUE(waitUntil([&] { return future.isFinished() && !cover->isVisible(); }));
}

TEST_F(CoverTask, ATaskArrivingWhileOneRunsWaitsAndRunsBehindTheSameCover)
{
    QSemaphore first;
    QSemaphore second;
    std::atomic<int> order{0};
    std::atomic<int> firstAt{0};
    std::atomic<int> secondAt{0};
    QFuture<void> one = frame->runOnCoverPage([&] {
        first.acquire();
        firstAt = ++order;
    });
    QFuture<void> two = frame->runOnCoverPage([&] {
        secondAt = ++order;
        second.acquire();
    });
    EXPECT_EQ(cover->queuedCount(), 1);
    EXPECT_FALSE(two.isFinished());
    first.release();
    ASSERT_TRUE(waitUntil([&] { return one.isFinished() && secondAt.load() != 0; }));
    EXPECT_EQ(firstAt.load(), 1);
    EXPECT_EQ(secondAt.load(), 2);
    // Past the first task's half second the cover still shows the second.
    runEventsFor(700);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_TRUE(cover->isBusy());
    second.release();
    ASSERT_TRUE(waitUntil([&] { return two.isFinished() && !cover->isVisible(); }));
    EXPECT_FALSE(two.isCanceled());
}

TEST_F(CoverTask, AnOlderTasksDelayedHideLeavesANewerTaskCovered)
{
    QFuture<void> one = frame->runOnCoverPage([] {});
    ASSERT_TRUE(waitUntil([&] { return one.isFinished() && !cover->isBusy(); }));
    runEventsFor(100);
    QSemaphore go;
    QFuture<void> two = frame->runOnCoverPage([&go] { go.acquire(); });
    runEventsFor(600);
    EXPECT_TRUE(cover->isVisible());
    go.release();
    ASSERT_TRUE(waitUntil([&] { return two.isFinished() && !cover->isVisible(); }));
}

TEST_F(CoverTask, ClosingTheFrameCancelsWaitingTasksAndLetsTheRunningOneFinish)
{
    QSemaphore go;
    std::atomic<bool> firstDone{false};
    std::atomic<bool> secondRan{false};
    QFuture<void> one = frame->runOnCoverPage([&] {
        go.acquire();
        firstDone = true;
    });
    QFuture<void> two = frame->runOnCoverPage([&] { secondRan = true; });
    frame.reset();
    EXPECT_TRUE(two.isCanceled());
    EXPECT_TRUE(two.isFinished());
    go.release();
    ASSERT_TRUE(waitUntil([&] { return one.isFinished(); }));
    EXPECT_TRUE(firstDone.load());
    EXPECT_FALSE(one.isCanceled());
    EXPECT_FALSE(secondRan.load());
}

TEST_F(CoverTask, TheCancelButtonShowsOnlyWhileACancellableTaskRunsAndRunsItsHandlerOnce)
{
    const struct
    {
        const char* name;
        bool cancellable;
        bool click;
    } cases[] = {
        {"cancelled", true, true},
        {"cancellable, ends by itself", true, false},
        {"plain task", false, false},
    };
    BrixControl::CPushButton* button = cover->cancelButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName(), QStringLiteral("CoverPageCancelBtn"));
    EXPECT_EQ(button->text(), QStringLiteral("Cancel"));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QSemaphore go;
        int handled = 0;
        bool onGuiThread = false;
        std::function<void()> onCancel;
        if (row.cancellable) {
            // The handler makes the task end, as a real one does.
            onCancel = [&] {
                ++handled;
                onGuiThread = QThread::currentThread() == qApp->thread();
                go.release();
            };
        }
        QFuture<void> future = frame->runOnCoverPage([&go] { go.acquire(); }, onCancel);
        ASSERT_TRUE(waitUntil([&] { return ring() == 0; }));
        EXPECT_EQ(button->isVisible(), row.cancellable);
        EXPECT_TRUE(button->isEnabled());
        if (row.click) {
            // Below the ring, inside the page.
            EXPECT_GT(button->geometry().top(), cover->progressBar()->geometry().bottom());
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_FALSE(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            button->click();
            EXPECT_EQ(handled, 1);
            EXPECT_TRUE(onGuiThread);
        } else {
            go.release();
        }
        ASSERT_TRUE(waitUntil([&] { return future.isFinished() && !cover->isBusy(); }));
        EXPECT_FALSE(button->isVisible());
        EXPECT_EQ(handled, row.click ? 1 : 0);
        ASSERT_TRUE(waitUntil([&] { return !cover->isVisible(); }));
    }
}

// Texts installed after the main frame is made (start-up installs the program's later, and
// a change of language installs others): the Cancel button takes them.
TEST_F(CoverTask, TheCancelButtonTakesTheProgramsTextsInstalledAfterTheFrameIsMade)
{
    class Texts : public QTranslator
    {
    public:
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            return QByteArray(context) == "Tarvik::CoverPage" && QByteArray(source) == "CancelButton"
                       ? QStringLiteral("Abbrechen")
                       : QString();
        }
        bool isEmpty() const override { return false; }
    } texts;
    BrixControl::CPushButton* button = cover->cancelButton();
    ASSERT_EQ(button->text(), QStringLiteral("Cancel"));
    ASSERT_TRUE(QCoreApplication::installTranslator(&texts));
    const bool taken = waitUntil([&] { return button->text() == QStringLiteral("Abbrechen"); });
    QCoreApplication::removeTranslator(&texts);
    EXPECT_TRUE(taken) << "the button still reads " << button->text().toStdString();
    ASSERT_TRUE(waitUntil([&] { return button->text() == QStringLiteral("Cancel"); }));
}

TEST_F(CoverTask, AQueuedPlainTaskShowsNoCancelButtonAfterACancellableOne)
{
    QSemaphore first;
    QSemaphore second;
    int handled = 0;
    QFuture<void> one = frame->runOnCoverPage([&first] { first.acquire(); }, [&handled] { ++handled; });
    QFuture<void> two = frame->runOnCoverPage([&second] { second.acquire(); });
    BrixControl::CPushButton* button = cover->cancelButton();
    EXPECT_TRUE(button->isVisible());
    first.release();
    // The page has moved on to the second task.
    ASSERT_TRUE(waitUntil([&] { return one.isFinished() && cover->queuedCount() == 0; }));
    EXPECT_TRUE(cover->isBusy());
    EXPECT_FALSE(button->isVisible());
    // The finished task's handler is gone with it.
    button->click();
    EXPECT_EQ(handled, 0);
    second.release();
    ASSERT_TRUE(waitUntil([&] { return two.isFinished() && !cover->isVisible(); }));
}

} // namespace
