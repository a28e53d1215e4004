// The panel header's state machine: buddy, hide button, floating, start states, the later
// clicks and a restart of a running machine.
#include "app/ui/mainframe/dockheader.h"
#include "app/ui/mainframe/tabwindow.h"

#include "tests/app/ui/mainframe/dock_fixture.h"

#include <gtest/gtest.h>

#include <QAction>

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Tarvik;

namespace {


// A tab window with one panel, its header and its bar button.
struct Panel
{
    Panel()
    {
        window.resize(900, 600);
        window.setAreaWidget(new QLabel(QStringLiteral("centre")), TabWindow::DockArea);
        dock = new QDockWidget(QStringLiteral("Results"));
        dock->setWidget(new QLabel(QStringLiteral("results")));
        header = window.addDockWidget(dock, QIcon(), QStringLiteral("Results"));
        buddy = qobject_cast<QPushButton*>(header->buddyButton());
        window.show();
        processTurns();
    }
    // Starts the machine and waits until it runs in a state.
    bool start()
    {
        if (!header->startStateMachine())
            return false;
        return QTest::qWaitFor([this] { return header->isStateMachineRunning() && header->currentPosition() >= 0; }, 10000);
    }
    bool waitFor(int position)
    {
        return QTest::qWaitFor([this, position] { return header->currentPosition() == position; }, 10000);
    }
    TabWindow window;
    QDockWidget* dock = nullptr;
    DockHeader* header = nullptr;
    QPushButton* buddy = nullptr;
};

QtMsgType g_lastType = QtDebugMsg;
QString g_lastText;
void capture(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg) {
        g_lastType = type;
        g_lastText = text;
    }
}

} // namespace

TEST(DockHeaderTest, Form)
{
    Panel p;
    ASSERT_NE(p.header, nullptr);
    EXPECT_EQ(p.dock->titleBarWidget(), p.header);
    EXPECT_EQ(p.header->palette().color(QPalette::Window), QColor(31, 36, 44));
    auto* title = p.header->findChild<QLabel*>(QStringLiteral("titleLabel"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Results"));
    p.header->onWindowTitleChanged(QStringLiteral("Other"));
    EXPECT_EQ(title->text(), QStringLiteral("Other"));
    auto* hide = p.header->findChild<QPushButton*>(QStringLiteral("hideBtn"));
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->size(), QSize(32, 32));
    EXPECT_EQ(hide->property("m_normalIcon").toString(), QStringLiteral(":/Editor/Button/Images/Button/common_close_sm.svg"));
    EXPECT_FALSE(QIcon(hide->property("m_normalIcon").toString()).pixmap(16, 16).isNull());
    EXPECT_EQ(p.header->findChild<QLabel*>(QStringLiteral("marginLabel"))->maximumWidth(), 10);
    EXPECT_EQ(p.header->findChild<QLabel*>(QStringLiteral("rightMarginLabel"))->maximumWidth(), 10);
}

TEST(DockHeaderTest, BuddyDocksShowsAndHides)
{
    Panel p;
    p.dock->hide();
    processTurns();
    QSignalSpy reset(p.header, &DockHeader::signalResetDockerWidget);
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.header->currentPosition(), DockHidden);
    EXPECT_EQ(reset.count(), 1); // the hidden entry
    reset.clear();
    p.buddy->setChecked(true);
    ASSERT_TRUE(p.waitFor(DockDocked));
    EXPECT_TRUE(p.dock->isVisible());
    EXPECT_FALSE(p.dock->isFloating());
    p.buddy->setChecked(false);
    ASSERT_TRUE(p.waitFor(DockHidden));
    EXPECT_FALSE(p.dock->isVisible());
    EXPECT_EQ(reset.count(), 1);
}

TEST(DockHeaderTest, FloatingAndTheHideButton)
{
    Panel p;
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.header->currentPosition(), DockDocked);
    EXPECT_TRUE(p.buddy->isChecked());
    p.dock->setFloating(true);
    ASSERT_TRUE(p.waitFor(DockFloating));
    EXPECT_TRUE(p.buddy->isChecked());
    EXPECT_TRUE(p.dock->isFloating());
    QSignalSpy toggled(p.buddy, &QPushButton::toggled);
    p.header->findChild<QPushButton*>(QStringLiteral("hideBtn"))->click();
    ASSERT_TRUE(p.waitFor(DockHidden));
    EXPECT_FALSE(p.dock->isVisible());
    EXPECT_FALSE(p.buddy->isChecked());
    EXPECT_EQ(toggled.count(), 0);
}

TEST(DockHeaderTest, StartsInThePanelsState)
{
    Panel p;
    p.dock->setFloating(true);
    processTurns();
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.header->currentPosition(), DockFloating);
    EXPECT_TRUE(p.dock->isFloating());
    EXPECT_TRUE(p.buddy->isChecked());

    // No buddy: false and the critical line.
    QDockWidget lone;
    DockHeader header(&lone);
    g_lastText.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    EXPECT_FALSE(header.startStateMachine());
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_lastText, QStringLiteral("parent or buddy btn is nullptr!!"));
    EXPECT_FALSE(header.isStateMachineRunning());
}

TEST(DockHeaderTest, ClickBuddyLaterShowsThenHides)
{
    Panel p;
    p.dock->hide();
    processTurns();
    ASSERT_TRUE(p.start());
    QList<bool> seen;
    QObject::connect(p.buddy, &QPushButton::toggled, [&seen](bool checked) { seen.append(checked); });
    p.header->clickBuddyLater();
    ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen.size() == 2; }, 10000));
    EXPECT_EQ(seen, (QList<bool>{true, false}));
    ASSERT_TRUE(p.waitFor(DockHidden));
    EXPECT_FALSE(p.buddy->isChecked());
    EXPECT_FALSE(p.dock->isVisible());

    // The header goes before its clicks: nothing happens.
    auto* dock = new QDockWidget;
    QPushButton buddy;
    buddy.setCheckable(true);
    auto* header = new DockHeader(dock);
    header->setBuddyButton(&buddy);
    QSignalSpy clicks(&buddy, &QPushButton::clicked);
    header->clickBuddyLater();
    delete dock;
    processTurns();
    EXPECT_EQ(clicks.count(), 0);
}

// A second start while the machine runs leaves it running, and the buddy still works.
TEST(DockHeaderTest, SecondStartKeepsThePanelWorking)
{
    Panel p;
    ASSERT_TRUE(p.start());
    EXPECT_TRUE(p.header->startStateMachine());
    processTurns(10);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return p.header->isStateMachineRunning(); }, 10000));
    EXPECT_EQ(p.header->currentPosition(), DockDocked);
    p.buddy->setChecked(false);
    ASSERT_TRUE(p.waitFor(DockHidden));
    EXPECT_FALSE(p.dock->isVisible());
    p.buddy->setChecked(true);
    ASSERT_TRUE(p.waitFor(DockDocked));
    EXPECT_TRUE(p.dock->isVisible());
    QSignalSpy stopped(p.header, &DockHeader::manualStoped);
    p.header->stopStateMachine();
    ASSERT_TRUE(stopped.wait(10000));
    EXPECT_FALSE(p.header->isStateMachineRunning());
}

TEST(DockHeaderTest, PositionEvents)
{
    DockPosTransition transition(DockFloating);
    struct Probe : DockPosTransition
    {
        using DockPosTransition::DockPosTransition;
        using DockPosTransition::eventTest;
    } probe(DockFloating);
    DockAreaEvent floating(DockFloating), docked(DockDocked);
    QEvent other(QEvent::User);
    EXPECT_EQ(static_cast<int>(DockAreaEvent::kType), 1001);
    EXPECT_TRUE(probe.eventTest(&floating));
    EXPECT_FALSE(probe.eventTest(&docked));
    EXPECT_FALSE(probe.eventTest(&other));
    EXPECT_FALSE(probe.eventTest(nullptr));
}
