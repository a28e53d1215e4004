// Combined slots: one request, bursts, steady requests, deletion with requests pending and
// the bases' debug lines.
#include "app/model/chartModel/slotcombine.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

using Tarvik::SlotCombineBase;
using Tarvik::SlotCombineWidget;

namespace {

// Records the time of every combined call since its clock started.
class Counting : public SlotCombineBase
{
public:
    explicit Counting(const QElapsedTimer& clock) : m_clock(clock) {}
    void doSlot() override { calls.push_back(m_clock.elapsed()); }
    std::vector<qint64> calls;

private:
    const QElapsedTimer& m_clock;
};

QStringList g_messages;

void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages << message;
}

} // namespace

TEST(SlotCombine, OneRequestGivesOneCallOneTickLaterAndTheTimerStops)
{
    QElapsedTimer clock;
    clock.start();
    Counting object(clock);
    object.triggerSlot();
    EXPECT_TRUE(object.isCombining());
    EXPECT_TRUE(object.calls.empty()); // never inside the request
    ASSERT_TRUE(PostedWaits::waitFor([&] { return object.calls.size() == size_t(1); }, 5000)) << object.calls.size();
    EXPECT_GE(object.calls[0], 15);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !object.isCombining(); }, 5000));
    EXPECT_EQ(object.calls.size(), 1u);
}

TEST(SlotCombine, ABurstGivesOneCall)
{
    QElapsedTimer clock;
    clock.start();
    Counting object(clock);
    for (int i = 0; i < 100; ++i)
        object.triggerSlot();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !object.isCombining(); }, 5000));
    EXPECT_EQ(object.calls.size(), 1u);
}

TEST(SlotCombine, SteadyRequestsGiveAboutOneCallPerPeriod)
{
    QElapsedTimer clock;
    clock.start();
    Counting object(clock);
    // The periods are counted by a timer of the same period beside the combining one, not by
    // the clock: on a loaded machine the event loop may not run for tens of milliseconds,
    // and every timer then skips the ticks it missed, the combining one as well.
    QTimer periods;
    periods.setInterval(SlotCombineBase::IntervalMs);
    int ticks = 0;
    // A request every 5 ms for five periods.
    QTimer feeder;
    feeder.setTimerType(Qt::PreciseTimer);
    QObject::connect(&periods, &QTimer::timeout, [&] {
        if (++ticks == 5) {
            periods.stop();
            feeder.stop();
        }
    });
    int requests = 0;
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        object.triggerSlot();
        // Once the loop is held up for three and a half periods, as a loaded machine does now
        // and then.
        if (++requests == 4)
            QThread::msleep(SlotCombineBase::IntervalMs * 7 / 2);
    });
    object.triggerSlot();
    periods.start();
    feeder.start(5);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !feeder.isActive() && !object.isCombining(); }, 10000));
    // One call a period while the requests came, and at most one after them for the last.
    EXPECT_GE(object.calls.size(), size_t(ticks - 1));
    EXPECT_LE(object.calls.size(), size_t(ticks + 1));
    // The combining timer keeps its own schedule: a tick late under load is followed by one
    // on time, so the gaps vary, but call i never comes before i + 1 periods (less the 5 %
    // by which a coarse timer may fire early).
    for (size_t i = 0; i < object.calls.size(); ++i)
        EXPECT_GE(object.calls[i], qint64(i + 1) * SlotCombineBase::IntervalMs * 95 / 100 - 1) << i;
}

TEST(SlotCombine, DeletionDropsPendingRequests)
{
    struct Flagging : public SlotCombineBase {
        explicit Flagging(int* calls) : m_calls(calls) {}
        void doSlot() override { ++*m_calls; }
        int* m_calls;
    };
    QElapsedTimer clock;
    clock.start();
    int doomedCalls = 0;
    auto* doomed = new Flagging(&doomedCalls);
    Counting witness(clock);
    doomed->triggerSlot();
    witness.triggerSlot();
    delete doomed; // its pending request goes with it
    // The witness, triggered together, shows that the tick has come and gone.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return witness.calls.size() == size_t(1); }, 5000)) << witness.calls.size();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !witness.isCombining(); }, 5000));
    EXPECT_EQ(doomedCalls, 0);
}

TEST(SlotCombine, TheBasesWriteTheirDebugLine)
{
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    SlotCombineBase object;
    object.triggerSlot();
    SlotCombineWidget widget(nullptr);
    widget.triggerSlot();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !object.isCombining() && !widget.isCombining(); }, 5000));
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_messages.count(QStringLiteral("!!!!!!error you must rewrite SlotCombineBase::doSlot!!!")), 1);
    EXPECT_EQ(g_messages.count(QStringLiteral("!!!!!!error you must rewrite SlotCombineWidget::doSlot!!!")), 1);
}

TEST(SlotCombine, TheWidgetBaseKeepsNoParent)
{
    QWidget host;
    SlotCombineWidget widget(&host);
    EXPECT_EQ(widget.parentWidget(), nullptr);
}
