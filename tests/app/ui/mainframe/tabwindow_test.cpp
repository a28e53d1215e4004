// The module tab window: area and bars, panel registration and arrangement, dock state
// restoring with its refresh, and the dock-area tip.
#include "app/ui/mainframe/dockheader.h"
#include "app/ui/mainframe/tabwindow.h"
#include "platform/brixcontrol/brixdialogs.h"

#include "tests/app/ui/mainframe/dock_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QAction>

#include <QApplication>
#include <QDockWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Tarvik;

namespace {

// The title is also the object name, since QMainWindow's saveState and restoreState identify docks
// by objectName. The dock starts without a parent, so it stays the caller's to delete until a
// window takes it.
QDockWidget* panel(const QString& title)
{
    auto* dock = new QDockWidget(title);
    dock->setObjectName(title);
    dock->setWidget(new QLabel(title));
    return dock;
}

QVBoxLayout* mainLayout(TabWindow& window)
{
    return window.findChild<QVBoxLayout*>(QStringLiteral("TabWindowVLayout"));
}


// Walks the layout instead of using findChildren, so that index i is the button's place in the
// bar. The spacer has no widget and is skipped, and a window without a dock bar gives an empty
// list.
QList<QPushButton*> barButtons(TabWindow& window)
{
    QList<QPushButton*> buttons;
    auto* layout = window.findChild<QVBoxLayout*>(QStringLiteral("DockBarLayout"));
    for (int i = 0; layout && i < layout->count(); ++i) {
        if (auto* button = qobject_cast<QPushButton*>(layout->itemAt(i)->widget()))
            buttons.append(button);
    }
    return buttons;
}

// A shown window with a dock host and the panels.
struct DockedWindow
{
    explicit DockedWindow(const QStringList& titles)
    {
        window.resize(1000, 700);
        // The area has to be set before the loop, because addDockWidget returns null while the
        // window has no dock host.
        window.setAreaWidget(new QLabel(QStringLiteral("centre")), TabWindow::DockArea);
        for (const QString& title : titles) {
            QDockWidget* dock = panel(title);
            docks.append(dock);
            // docks[i] and headers[i] belong together, and at first they also match button i of
            // the bar. Removing a panel and adding it again breaks the match with the bar only.
            headers.append(window.addDockWidget(dock, QIcon(), title));
        }
        window.show();
        // Showing and then running the posted events gives the docks their real geometry and
        // visibility before a test reads them.
        processTurns();
    }
    TabWindow window;
    QList<QDockWidget*> docks;
    QList<DockHeader*> headers;
};

} // namespace

TEST(TabWindowTest, AreaAndBars)
{
    TabWindow window;
    auto* area = new QLabel;
    // Null and an unknown kind are both refused without side effects: areaWidget() stays null and
    // the main layout stays empty, so the same label can still be accepted below.
    EXPECT_FALSE(window.setAreaWidget(nullptr, 0));
    EXPECT_FALSE(window.setAreaWidget(area, 2));
    EXPECT_EQ(window.areaWidget(), nullptr);
    EXPECT_EQ(mainLayout(window)->count(), 0);
    ASSERT_TRUE(window.setAreaWidget(area, 0));
    EXPECT_EQ(window.areaWidget(), area);
    // Changing the area to the widget it already has is refused, as is changing it to null.
    EXPECT_FALSE(window.changeAreaWidget(area, 0));
    EXPECT_FALSE(window.changeAreaWidget(nullptr, 0));
    // A top widget set after the area sits above it.
    auto* top = new QLabel;
    EXPECT_TRUE(window.setTopWidget(top));
    EXPECT_FALSE(window.setTopWidget(top));
    EXPECT_EQ(mainLayout(window)->itemAt(0)->widget(), top);
    EXPECT_EQ(mainLayout(window)->itemAt(1)->layout()->objectName(), QStringLiteral("TabWindowAreaHLayout"));
    // Being a child of the window is not enough for removal; only the widget currently set as the
    // top one is accepted.
    auto* other = new QLabel(&window);
    EXPECT_FALSE(window.removeTopWidget(other));
    EXPECT_TRUE(window.removeTopWidget(top));
    EXPECT_FALSE(window.removeTopWidget(top));
    // Removal hands the widget back without deleting it, so the test frees it.
    delete top;
    auto* bottom = new QLabel;
    EXPECT_FALSE(window.setBottomWidget(nullptr));
    EXPECT_TRUE(window.setBottomWidget(bottom));
    EXPECT_TRUE(window.removeBottomWidget(bottom));
    EXPECT_FALSE(window.removeBottomWidget(bottom));
    delete bottom;
    // Side widgets: 1 in front, 0 at the end, 2 nothing.
    auto* areaLayout = window.findChild<QHBoxLayout*>(QStringLiteral("TabWindowAreaHLayout"));
    ASSERT_NE(areaLayout, nullptr);
    auto* front = new QLabel;
    auto* back = new QLabel;
    auto* nowhere = new QLabel(&window);
    EXPECT_TRUE(window.addAreaSideWidget(front, 1));
    EXPECT_TRUE(window.addAreaSideWidget(back, 0));
    // Position 2 reports success although nothing enters the layout. The label has the window as
    // its parent, so it is still freed with it.
    EXPECT_TRUE(window.addAreaSideWidget(nowhere, 2));
    EXPECT_FALSE(window.addAreaSideWidget(nullptr, 0));
    // Three items: front at 0, the area at 1 and back at 2.
    EXPECT_EQ(areaLayout->count(), 3);
    EXPECT_EQ(areaLayout->itemAt(0)->widget(), front);
    EXPECT_EQ(areaLayout->itemAt(2)->widget(), back);
    // Replacing the plain area keeps the old widget where it is.
    auto* replacement = new QLabel;
    EXPECT_TRUE(window.changeAreaWidget(replacement, 0));
    EXPECT_EQ(window.areaWidget(), replacement);
    // The row grows from 3 to 4 because the old area stays in the layout; only areaWidget() moves
    // on to the replacement.
    EXPECT_EQ(areaLayout->count(), 4);

    // Kind 1: the area is the dock host's central widget.
    TabWindow docked;
    auto* centre = new QLabel;
    ASSERT_TRUE(docked.setAreaWidget(centre, 1));
    ASSERT_NE(docked.dockMainWindow(), nullptr);
    EXPECT_EQ(docked.areaWidget(), centre);
    EXPECT_EQ(docked.dockMainWindow()->centralWidget(), centre);
    auto* bar = docked.findChild<QFrame*>(QStringLiteral("DockBar"));
    ASSERT_NE(bar, nullptr);
    // Equal minimum and maximum fix the bar at 48 pixels, 8 more than the 40 pixel buttons it
    // holds.
    EXPECT_EQ(bar->minimumWidth(), 48);
    EXPECT_EQ(bar->maximumWidth(), 48);
    EXPECT_NE(docked.findChild<QGridLayout*>(QStringLiteral("pDockableWidgetContainerGridLayout")), nullptr);
    auto* newCentre = new QLabel;
    EXPECT_TRUE(docked.changeAreaWidget(newCentre, 1));
    EXPECT_EQ(docked.areaWidget(), newCentre);
}

TEST(TabWindowTest, PanelRegistration)
{
    TabWindow plain;
    QDockWidget* early = panel(QStringLiteral("Early"));
    // No area was set, so there is no dock host. The panel is neither registered nor taken over,
    // which is why the test deletes it itself.
    EXPECT_EQ(plain.addDockWidget(early, QIcon(), QStringLiteral("Early")), nullptr);
    EXPECT_TRUE(plain.dockWidgets().isEmpty());
    delete early;

    DockedWindow fixture({QStringLiteral("A"), QStringLiteral("B")});
    TabWindow& window = fixture.window;
    EXPECT_EQ(window.addDockWidget(nullptr, QIcon(), QString()), nullptr);
    DockHeader* header = fixture.headers[0];
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(fixture.docks[0]->titleBarWidget(), header);
    // Registering a known dock again returns its existing header and must not add a button; the
    // count of 2 below would be 3 otherwise.
    EXPECT_EQ(window.addDockWidget(fixture.docks[0], QIcon(), QStringLiteral("A")), header);
    QList<QPushButton*> buttons = barButtons(window);
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->toolTip(), QStringLiteral("A"));
    EXPECT_EQ(buttons[1]->toolTip(), QStringLiteral("B"));
    EXPECT_EQ(buttons[0]->size(), QSize(40, 40));
    EXPECT_EQ(buttons[0]->iconSize(), QSize(36, 36));
    EXPECT_TRUE(buttons[0]->isCheckable());
    EXPECT_EQ(header->buddyButton(), buttons[0]);
    EXPECT_EQ(fixture.docks[0]->minimumSize(), QSize(288, 80));
    EXPECT_EQ(fixture.docks[0]->allowedAreas(), Qt::RightDockWidgetArea);
    // QMainWindow builds its default context menu from these actions, so hiding the action keeps
    // the panel out of that menu.
    EXPECT_FALSE(fixture.docks[0]->toggleViewAction()->isVisible());
    // The spacer stays last.
    auto* layout = window.findChild<QVBoxLayout*>(QStringLiteral("DockBarLayout"));
    EXPECT_NE(layout->itemAt(layout->count() - 1)->spacerItem(), nullptr);

    // Removing deletes the button; adding again gives the same header a new button.
    QPointer<QPushButton> removed = buttons[0];
    EXPECT_TRUE(window.removeDockWidget(fixture.docks[0]));
    EXPECT_FALSE(window.removeDockWidget(fixture.docks[0]));
    EXPECT_TRUE(removed.isNull());
    // The header must let go of its button together with the deletion, or it would keep a dangling
    // pointer.
    EXPECT_EQ(header->buddyButton(), nullptr);
    EXPECT_EQ(window.addDockWidget(fixture.docks[0], QIcon(), QStringLiteral("A")), header);
    buttons = barButtons(window);
    ASSERT_EQ(buttons.size(), 2);
    // A panel added again goes to the end of the bar, so the order A, B has become B, A.
    EXPECT_EQ(buttons[1]->toolTip(), QStringLiteral("A"));
    EXPECT_EQ(header->buddyButton(), buttons[1]);
}

TEST(TabWindowTest, BarButtonsStayInsideTheBarUnderTheLibraryLook)
{
    TabWindow window;
    // The style sheet is set before the panels are added. Its padding or size rules could push the
    // buttons past the narrow bar, which the plain look would not reveal.
    window.setStyleSheet(BrixControl::libraryStyleSheet());
    window.resize(1000, 700);
    window.setAreaWidget(new QLabel(QStringLiteral("centre")), TabWindow::DockArea);
    for (const QString& title : {QStringLiteral("A"), QStringLiteral("B")})
        window.addDockWidget(panel(title), QIcon(), title);
    window.show();
    auto* bar = window.findChild<QFrame*>(QStringLiteral("DockBar"));
    ASSERT_NE(bar, nullptr);
    const QList<QPushButton*> buttons = barButtons(window);
    ASSERT_EQ(buttons.size(), 2);
    // Laid out once the posted layout requests have run.
    ASSERT_TRUE(
        PostedWaits::waitFor([&] { return buttons[1]->geometry().top() > buttons[0]->geometry().bottom(); }, 2000));
    for (QPushButton* button : buttons) {
        // contentsRect() leaves out the frame's border, so a button that overlaps only the border
        // fails too. The comparison relies on the button's geometry being in the bar's
        // coordinates.
        EXPECT_TRUE(bar->contentsRect().contains(button->geometry())) << button->toolTip().toStdString();
        EXPECT_EQ(button->size(), QSize(40, 40));
    }
}

TEST(TabWindowTest, PanelArrangement)
{
    // The panel's header shows it after its button was checked; here the test does.
    const auto check = [](DockedWindow& f, int index) {
        // One index serves both lists because the fixture registers the panels in title order. The
        // check comes before the show, the order in which the header does it.
        barButtons(f.window)[index]->setChecked(true);
        f.docks[index]->show();
        processTurns();
    };
    // Dock geometry is relative to the host, so the tops of docks in the same window can be
    // compared; a larger value lies lower.
    const auto top = [](QDockWidget* dock) { return dock->geometry().top(); };
    // A, B, C registered; A above C visible; checking B puts B directly below A.
    {
        DockedWindow f({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        f.window.dockMainWindow()->splitDockWidget(f.docks[0], f.docks[2], Qt::Vertical);
        f.docks[1]->hide();
        processTurns();
        // The starting order has to be A over C, otherwise the comparisons after the check would
        // not show that B was put between them.
        ASSERT_LT(top(f.docks[0]), top(f.docks[2]));
        check(f, 1);
        EXPECT_LT(top(f.docks[0]), top(f.docks[1]));
        EXPECT_LT(top(f.docks[1]), top(f.docks[2]));
    }
    // A and B visible, checking C puts C below the lower one.
    {
        DockedWindow f({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        f.window.dockMainWindow()->splitDockWidget(f.docks[0], f.docks[1], Qt::Vertical);
        f.docks[2]->hide();
        processTurns();
        check(f, 2);
        EXPECT_LT(top(f.docks[0]), top(f.docks[1]));
        EXPECT_LT(top(f.docks[1]), top(f.docks[2]));
    }
    // One visible panel with a visible tabified sibling: the new panel joins the tabs.
    {
        DockedWindow f({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        QMainWindow* host = f.window.dockMainWindow();
        // Tabbed docks share one place, so their tops say nothing here and the test asks for tab
        // membership instead.
        host->tabifyDockWidget(f.docks[0], f.docks[1]);
        f.docks[2]->hide();
        processTurns();
        check(f, 2);
        // tabifiedDockWidgets leaves out the dock it is asked about, so C is looked for among the
        // siblings of A and of B.
        EXPECT_TRUE(host->tabifiedDockWidgets(f.docks[0]).contains(f.docks[2]) ||
                    host->tabifiedDockWidgets(f.docks[1]).contains(f.docks[2]));
    }
    // h = 0: the new panel ends on top.
    {
        DockedWindow f({QStringLiteral("A"), QStringLiteral("B")});
        // Only B is left visible. A was registered before it, so A has to come back above B and
        // not below it.
        f.docks[0]->hide();
        processTurns();
        check(f, 0);
        EXPECT_LT(top(f.docks[0]), top(f.docks[1]));
    }
    // Four registered: nothing moves.
    {
        DockedWindow f({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
        QMainWindow* host = f.window.dockMainWindow();
        host->splitDockWidget(f.docks[0], f.docks[1], Qt::Vertical);
        processTurns();
        // The saved state holds the whole dock arrangement, so comparing its bytes catches a move
        // of any panel, not only of D.
        const QByteArray before = host->saveState();
        barButtons(f.window)[3]->setChecked(true);
        processTurns();
        EXPECT_EQ(host->saveState(), before);
    }
}

TEST(TabWindowTest, RestoringDockState)
{
    DockedWindow f({QStringLiteral("A"), QStringLiteral("B")});
    QMainWindow* host = f.window.dockMainWindow();
    const int docksBefore = host->findChildren<QDockWidget*>().size();
    // A state that cannot be read is refused before anything is added, hence the unchanged dock
    // count.
    EXPECT_FALSE(f.window.restoreDockState(QByteArray("garbage"), 0));
    EXPECT_EQ(host->findChildren<QDockWidget*>().size(), docksBefore);
    const QByteArray state = host->saveState(0);
    ASSERT_TRUE(f.window.restoreDockState(state, 0));
    // A successful restore leaves one extra dock in the host for a while. It goes away only once
    // the event loop runs, so the count is back at docksBefore after the wait and not right after
    // the call.
    EXPECT_EQ(host->findChildren<QDockWidget*>().size(), docksBefore + 1);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return host->findChildren<QDockWidget*>().size() == docksBefore; }, 10000))
        << host->findChildren<QDockWidget*>().size();
    // The host goes before the scheduled refresh runs: nothing runs.
    {
        // Created on the heap so that the test can destroy it while the refresh is still pending.
        auto* window = new TabWindow;
        window->setAreaWidget(new QLabel, TabWindow::DockArea);
        window->addDockWidget(panel(QStringLiteral("A")), QIcon(), QStringLiteral("A"));
        const QByteArray saved = window->dockMainWindow()->saveState(0);
        ASSERT_TRUE(window->restoreDockState(saved, 0));
        window->onResetDockerWidget();
        delete window;
        // Runs whatever is still queued after the deletion. A callback not tied to the window's
        // lifetime would use freed objects here.
        processTurns();
    }
    TabWindow plain;
    // The state is a valid one from the other window, so the refusal comes from the missing dock
    // host.
    EXPECT_FALSE(plain.restoreDockState(state, 0));
}

TEST(TabWindowTest, DockAreaTip)
{
    TabWindow idle;
    idle.setAreaWidget(new QLabel, TabWindow::DockArea);
    // Hiding a tip that was never shown must not create it.
    idle.onShowDockWidgetAreaTip(false);
    EXPECT_EQ(idle.findChild<QWidget*>(QStringLiteral("pDockAreaRightTipWidget")), nullptr);

    DockedWindow f({QStringLiteral("A")});
    f.window.onShowDockWidgetAreaTip(true);
    auto* tip = f.window.findChild<QWidget*>(QStringLiteral("pDockAreaRightTipWidget"));
    auto* label = f.window.findChild<QLabel*>(QStringLiteral("pDockAreaRightTipLabel"));
    ASSERT_TRUE(tip && label);
    QMainWindow* host = f.window.dockMainWindow();
    EXPECT_EQ(label->text(), QStringLiteral("Drag up or down here to place the panel"));
    EXPECT_TRUE(tip->property("isOnDockWidget").toBool());
    // The tip covers the part of the host beside the central widget: with a host 1000 wide and a
    // centre of 700 it is at least 300 wide.
    EXPECT_EQ(tip->minimumWidth(), host->width() - host->centralWidget()->width());
    EXPECT_TRUE(tip->isVisible());
    // The tip lies over the place being dragged to, so mouse events have to pass through it to the
    // widgets below.
    EXPECT_TRUE(tip->testAttribute(Qt::WA_TransparentForMouseEvents));
    f.window.onShowDockWidgetAreaTip(false);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_FALSE(label->isVisible());
    // Without a docked panel.
    f.docks[0]->hide();
    processTurns();
    f.window.onShowDockWidgetAreaTip(true);
    EXPECT_EQ(label->text(), QStringLiteral("Drag the panel here and hold it to dock it"));
    EXPECT_FALSE(tip->property("isOnDockWidget").toBool());
    // With no panel column to cover, the tip's minimum shrinks to 2 pixels.
    EXPECT_EQ(tip->minimumWidth(), 2);
}

// These calls run on a window without area or dock host. The last five have no expectation of
// their own; they only have to cope with the missing host and return.
TEST(TabWindowTest, BaseOperations)
{
    TabWindow window;
    EXPECT_TRUE(window.initModule());
    EXPECT_EQ(window.dockMainWindow(), nullptr);
    EXPECT_TRUE(window.canQuit());
    EXPECT_TRUE(window.canLeave());
    EXPECT_TRUE(window.reservedCheck());
    EXPECT_TRUE(window.savedDockState().isEmpty());
    window.storeLayout();
    window.restoreLayout();
    window.saveDockState();
    window.onTabShow();
    window.onTabHide();
}
