#include "platform/brixcontrol/brixcontrol.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/platform/brixcontrol/brix_test_support.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <vector>

using namespace BrixControl;
namespace T = BrixControl::Testing;

namespace {

using BrixMessages = BrixLogTest;

enum class Owner { Delete, DeleteLater };
enum class Closer { Button, TimeOut };

// Builds a notice the way one owner does and closes it one way.
template <class Notice, class Signal>
void runOwnerCase(Owner owner, bool deleteOnClose, Closer closer, Signal closeSignal, const char* closeButton,
                  const std::function<void(Notice*)>& arm)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    auto* notice = new Notice(&window);
    if (deleteOnClose)
        notice->setAttribute(Qt::WA_DeleteOnClose);
    int closes = 0;
    QObject::connect(notice, closeSignal, &window, [&closes, notice, owner] {
        ++closes;
        if (owner == Owner::Delete)
            delete notice;
        else
            notice->deleteLater();
    });
    QPointer<Notice> guard(notice);
    if (closer == Closer::TimeOut)
        arm(notice);
    notice->show();
    if (closer == Closer::Button) {
        auto* button = notice->template findChild<QPushButton*>(QLatin1String(closeButton));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    ASSERT_TRUE(PostedWaits::waitFor([&] { return guard.isNull(); }, 10000));
    EXPECT_EQ(closes, 1);
}

} // namespace

TEST_F(BrixMessages, NoticeTimesOutOnce)
{
    QWidget window;
    window.show();
    CNomalMessage message(&window);
    message.setMsgText(QStringLiteral("Saved."));
    message.setTimeOut(50);
    QSignalSpy closed(&message, &CNomalMessage::nomalMessageClose);
    message.show();
    ASSERT_TRUE(closed.wait(10000));
    EXPECT_FALSE(message.isVisible());
    EXPECT_EQ(closed.count(), 1);
    ASSERT_EQ(T::messageCalls().size(), 1u);
    EXPECT_EQ(T::messageCalls()[0].text, QStringLiteral("Saved."));
}

// A page reuses its notice while it is up: each new text is a notice of its own, reported
// like the first, and the notice stays up for the new text.
TEST_F(BrixMessages, ANewTextOnAShownNoticeIsANewNotice)
{
    QWidget window;
    window.show();
    CNomalMessage message(&window);
    message.setState(CNomalMessage::Success);
    message.setMsgText(QStringLiteral("Added."));
    message.show();
    message.setState(CNomalMessage::Failure);
    message.setMsgText(QStringLiteral("Not saved."));
    EXPECT_TRUE(message.isVisible());
    ASSERT_EQ(T::messageCalls().size(), 2u);
    EXPECT_EQ(T::messageCalls()[1].text, QStringLiteral("Not saved."));
    EXPECT_EQ(T::messageCalls()[1].state, int(CNomalMessage::Failure));
    // The same text again is the same notice.
    message.setMsgText(QStringLiteral("Not saved."));
    EXPECT_EQ(T::messageCalls().size(), 2u);
    // A text set before the notice is shown is reported once, when it shows.
    message.hide();
    message.setMsgText(QStringLiteral("Saved."));
    EXPECT_EQ(T::messageCalls().size(), 2u);
}

// Owners set a reused notice's kind and text in either order: the log records the new notice
// with the kind it was given, and the notice before keeps its own.
TEST_F(BrixMessages, AReTextedNoticeIsLoggedWithTheKindItShows)
{
    enum class Order { KindFirst, TextFirst };
    struct Row
    {
        Order order;
        int first;
        int second;
    };
    const Row rows[] = {
        {Order::KindFirst, CNomalMessage::Success, CNomalMessage::Failure},
        {Order::TextFirst, CNomalMessage::Success, CNomalMessage::Failure},
        {Order::TextFirst, CNomalMessage::Failure, CNomalMessage::Warning},
        {Order::TextFirst, CNomalMessage::Warning, CNomalMessage::Warning},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "order " << int(row.order) << " kinds " << row.first << " " << row.second);
        T::clearLogs();
        QWidget window;
        window.show();
        CNomalMessage message(&window);
        message.setTimeOut(0);
        const auto set = [&](int kind, const QString& text) {
            if (row.order == Order::KindFirst) {
                message.setState(kind);
                message.setMsgText(text);
            } else {
                message.setMsgText(text);
                message.setState(kind);
            }
        };
        set(row.first, QStringLiteral("Copied."));
        message.show();
        set(row.second, QStringLiteral("Copy failed."));
        ASSERT_EQ(T::messageCalls().size(), 2u);
        EXPECT_EQ(T::messageCalls()[0].state, row.first);
        EXPECT_EQ(T::messageCalls()[1].text, QStringLiteral("Copy failed."));
        EXPECT_EQ(T::messageCalls()[1].state, row.second);
        EXPECT_EQ(message.state(), row.second);
        // Once the owner is done, a kind set on its own (the start of its next notice, kind
        // first) leaves the shown notice's entry as it was.
        QCoreApplication::sendPostedEvents();
        message.setState(CNomalMessage::Warning == row.second ? CNomalMessage::Failure : CNomalMessage::Warning);
        EXPECT_EQ(T::messageCalls()[1].state, row.second);
        // Hidden, the notice is not on screen: a new kind waits for the next showing.
        message.hide();
        message.setState(CNomalMessage::Success);
        EXPECT_EQ(T::messageCalls()[1].state, row.second);
        message.show();
        ASSERT_EQ(T::messageCalls().size(), 3u);
        EXPECT_EQ(T::messageCalls()[2].state, int(CNomalMessage::Success));
        EXPECT_EQ(T::messageCalls()[1].state, row.second);
    }
}

TEST_F(BrixMessages, EveryOwnerDestroysTheNoticeExactlyOnce)
{
    for (Owner owner : {Owner::Delete, Owner::DeleteLater}) {
        for (bool deleteOnClose : {false, true}) {
            for (Closer closer : {Closer::Button, Closer::TimeOut}) {
                SCOPED_TRACE(testing::Message() << "owner " << int(owner) << " deleteOnClose " << deleteOnClose
                                                << " closer " << int(closer));
                runOwnerCase<CNomalMessage>(owner, deleteOnClose, closer, &CNomalMessage::nomalMessageClose,
                                            "MsgCloseBtn", [](CNomalMessage* m) { m->setTimeOut(30); });
                if (closer == Closer::Button) {
                    // The notification panel follows the same rule (it has no time-out to set
                    // below five seconds, so only its close button is driven).
                    runOwnerCase<CNotificationDlg>(owner, deleteOnClose, closer,
                                                   &CNotificationDlg::notificationDlgClose, "NoteCloseBtn",
                                                   [](CNotificationDlg*) {});
                }
            }
        }
    }
}

TEST_F(BrixMessages, CloseButtonShowsOnlyWhenEnabledAndCustomMovePlacesTheCorner)
{
    QWidget window;
    window.resize(500, 300);
    window.show();
    CNomalMessage message(&window);
    message.setTimeOut(0);
    message.setState(CNomalMessage::Failure);
    message.setMsgText(QStringLiteral("Export failed."));
    message.show();
    auto* close = message.findChild<QPushButton*>(QStringLiteral("MsgCloseBtn"));
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isVisible());
    message.setCloseEable(true);
    EXPECT_TRUE(close->isVisible());
    const QPoint target = window.mapToGlobal(QPoint(30, 70));
    message.customMove(target);
    EXPECT_EQ(message.mapToGlobal(QPoint(0, 0)), target);
    EXPECT_EQ(T::messageCalls().back().state, int(CNomalMessage::Failure));

    // Without a parent it is a window of its own.
    CNomalMessage floating;
    floating.customMove(QPoint(120, 90));
    EXPECT_TRUE(floating.isWindow());
    EXPECT_EQ(floating.pos(), QPoint(120, 90));
}

TEST_F(BrixMessages, ToolTipsAreShownBesideTheirTargetAndLogged)
{
    QWidget window;
    window.setGeometry(200, 200, 300, 200);
    auto* button = new QPushButton(QStringLiteral("Here"), &window);
    button->setGeometry(100, 80, 80, 30);
    window.show();
    CToolTip::showText(QPoint(50, 60), QStringLiteral("At a point"), nullptr);
    ASSERT_NE(CToolTip::tipWindow(), nullptr);
    EXPECT_TRUE(CToolTip::tipWindow()->isVisible());
    CToolTip::showText(QStringLiteral("Above"), button, 1, 4);
    const QRect tip = CToolTip::tipWindow()->geometry();
    EXPECT_LT(tip.bottom(), button->mapToGlobal(QPoint(0, 0)).y());
    CToolTip::hideTipImmediately();
    EXPECT_FALSE(CToolTip::tipWindow()->isVisible());
    const auto calls = T::toolTipCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, QStringLiteral("At a point"));
    EXPECT_EQ(calls[1].text, QStringLiteral("Above"));
}

// The logs take notices and tips only while a test answerer is set: the program itself, which
// has none, keeps nothing of what it shows.
TEST_F(BrixMessages, LogsRecordOnlyWhileAnAnswererIsSet)
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    struct Row
    {
        const char* name;
        bool answering;
        bool always; // recordLogs(true), as the automation channel asks
        bool recorded;
    };
    const Row rows[] = {
        {"no answerer", false, false, false},
        {"answerer set", true, false, true},
        {"no answerer, logs asked for", false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const bool answering = row.answering;
        T::clearLogs();
        T::recordLogs(row.always);
        {
            T::ScopedModalAnswerer answerer(answering ? T::reject() : T::Answerer());
            ASSERT_EQ(T::hasModalAnswerer(), answering);
            for (int i = 0; i < 3; ++i) {
                CNomalMessage message(&window);
                message.setTimeOut(0);
                message.setMsgText(QStringLiteral("Saved %1.").arg(i));
                message.show();
                message.setMsgText(QStringLiteral("Saved again %1.").arg(i));
                message.setState(int(CNomalMessage::Failure));
                CToolTip::showText(QPoint(10, 10), QStringLiteral("Tip %1").arg(i), nullptr);
            }
            CToolTip::hideTipImmediately();
        }
        T::recordLogs(false);
        EXPECT_EQ(T::messageCalls().size(), row.recorded ? 6u : 0u);
        EXPECT_EQ(T::toolTipCalls().size(), row.recorded ? 3u : 0u);
    }
}
