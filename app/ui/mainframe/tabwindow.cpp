/*
 * Stacks a top widget, one area and a bottom widget in a column without gaps, and runs the panels
 * when the area is a dock host. setAreaWidget builds the area and has to come before
 * addAreaSideWidget and addDockWidget, which refuse without it. addDockWidget gives a panel a bar
 * button; checking that button calls arrangeDock, which places the panel by its position in the
 * registration list. Signals of the panel's header lead back to the slots that show the drag tip
 * or refresh the dock area. A refresh is spread over several event loop turns, so it holds its
 * widgets through guarded pointers.
 */
#include "app/ui/mainframe/tabwindow.h"

#include "app/ui/mainframe/dockheader.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QVector>

#include <algorithm>

namespace Tarvik {

// A null pointer here means that part was not built yet, and the methods branch on that: dockHost
// tells whether panels can be added, tipLayout whether the drag tip exists.
struct TabWindowPrivate
{
    QVBoxLayout* mainLayout = nullptr;
    QWidget* topWidget = nullptr;
    QWidget* bottomWidget = nullptr;
    QWidget* areaWidget = nullptr;
    QHBoxLayout* areaLayout = nullptr;
    QFrame* dockBar = nullptr;
    QMainWindow* dockHost = nullptr;
    QVBoxLayout* dockBarLayout = nullptr;
    QGridLayout* dockContainerLayout = nullptr;
    QGridLayout* tipLayout = nullptr;
    QWidget* tipWidget = nullptr;
    QLabel* tipLabel = nullptr;
    // In registration order, which arrangeDock takes as the wanted order from top to bottom. A
    // dock is listed once and leaves the list only through removeDockWidget, so it has to go
    // through there before it is deleted.
    QVector<QDockWidget*> docks;
};

namespace {

// Makes the host lay its dock area out again: a press on the separator right of the central
// widget, a small drag, and on the next turn the release; the dummy dock then goes.
void refreshDockArea(const QPointer<QMainWindow>& host, const QPointer<QDockWidget>& dummy)
{
    if (!host || !host->centralWidget())
        return;
    const QRect g = host->centralWidget()->geometry();
    // Two pixels past the central widget's right edge: for one at (0, 0) that is 900 wide, the
    // press is at (902, 2) and the move at (902, 0). The x stays the same, so the drag asks for no
    // new width.
    const QPointF p(g.x() + g.width() + 2, g.y() + 2);
    const QPointF moved(p.x(), p.y() - 2);
    QMouseEvent press(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &press);
    QMouseEvent move(QEvent::MouseMove, moved, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &move);
    // The release waits one turn, so work the move has queued can run first. With the host as
    // context object the call is dropped if the host is destroyed meanwhile; the dummy has to be
    // checked separately.
    QTimer::singleShot(0, host, [host, dummy, moved] {
        QMouseEvent release(QEvent::MouseButtonRelease, moved, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(host, &release);
        if (dummy) {
            host->removeDockWidget(dummy);
            // removeDockWidget only takes a dock out of the layout and hides it, so the dummy must
            // be deleted as well.
            delete dummy.data();
        }
    });
}

// A new empty dock in the host's right area, refreshed away on the next turn.
void scheduleRefresh(QMainWindow* dockHost)
{
    auto* dummy = new QDockWidget;
    dummy->setObjectName(QStringLiteral("DockAreaRefreshDummy"));
    dockHost->addDockWidget(Qt::RightDockWidgetArea, dummy);
    const QPointer<QMainWindow> host(dockHost);
    const QPointer<QDockWidget> guard(dummy);
    // There are three stages: the dummy is added now, the press and move follow on the next turn,
    // and the release and removal on the one after.
    QTimer::singleShot(0, dockHost, [host, guard] { refreshDockArea(host, guard); });
}

} // namespace

TabWindow::TabWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), d(new TabWindowPrivate)
{
    d->mainLayout = new QVBoxLayout;
    d->mainLayout->setObjectName(QStringLiteral("TabWindowVLayout"));
    d->mainLayout->setSpacing(0);
    d->mainLayout->setContentsMargins(0, 0, 0, 0);
    setLayout(d->mainLayout);
}

// Defined here because the unique_ptr needs the complete TabWindowPrivate to delete it, and the
// header only declares that type.
TabWindow::~TabWindow() = default;

// Arguments are checked before anything is built, so a refusal leaves the tab unchanged. For a
// dock area the widget becomes the host's central widget and areaWidget stays unset, which is why
// areaWidget() looks in both places.
bool TabWindow::setAreaWidget(QWidget* widget, int kind)
{
    if (!widget || (kind != PlainArea && kind != DockArea))
        return false;
    d->areaLayout = new QHBoxLayout;
    d->areaLayout->setObjectName(QStringLiteral("TabWindowAreaHLayout"));
    d->areaLayout->setSpacing(0);
    d->areaLayout->setContentsMargins(0, 0, 0, 0);
    if (kind == PlainArea) {
        d->areaWidget = widget;
        d->areaLayout->addWidget(widget);
    } else {
        d->dockHost = new QMainWindow;
        d->dockHost->setCentralWidget(widget);
        d->dockBar = new QFrame;
        d->dockBar->setObjectName(QStringLiteral("DockBar"));
        d->dockBar->setMinimumSize(48, 0);
        // 16777215 is Qt's largest widget size, so the bar is exactly 48 pixels wide and free in
        // height.
        d->dockBar->setMaximumSize(48, 16777215);
        d->dockBarLayout = new QVBoxLayout(d->dockBar);
        d->dockBarLayout->setObjectName(QStringLiteral("DockBarLayout"));
        d->dockBarLayout->setSpacing(4);
        d->dockBarLayout->setContentsMargins(4, 4, 4, 4);
        // The expanding spacer has to stay the last item: it pushes the buttons to the top, and
        // addDockWidget counts on it when it inserts at count - 1.
        d->dockBarLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        d->dockContainerLayout = new QGridLayout;
        d->dockContainerLayout->setObjectName(QStringLiteral("pDockableWidgetContainerGridLayout"));
        d->dockContainerLayout->setSpacing(0);
        d->dockContainerLayout->setContentsMargins(0, 0, 0, 0);
        d->dockContainerLayout->addWidget(d->dockHost, 0, 0);
        d->areaLayout->addLayout(d->dockContainerLayout);
        d->areaLayout->addWidget(d->dockBar);
    }
    // The index puts the area below an existing top widget and above a bottom widget that was
    // added earlier, so the three parts may be set in any order.
    d->mainLayout->insertLayout(d->topWidget ? 1 : 0, d->areaLayout);
    return true;
}

// The first call builds the area; later calls only swap the widget inside what was built and
// cannot turn a plain area into a dock host.
bool TabWindow::changeAreaWidget(QWidget* widget, int kind)
{
    if (!widget || widget == d->areaWidget)
        return false;
    if (!d->areaWidget && !d->dockHost)
        return setAreaWidget(widget, kind);
    return replaceAreaWidget(widget, kind);
}

bool TabWindow::replaceAreaWidget(QWidget* widget, int kind)
{
    if (!widget)
        return false;
    if (kind == PlainArea) {
        if (!d->areaLayout)
            return false;
        d->areaLayout->removeWidget(widget);
        d->areaWidget = widget;
        d->areaLayout->addWidget(widget);
        return true;
    }
    if (kind == DockArea) {
        if (!d->dockHost)
            return false;
        // QMainWindow owns its central widget and deletes the one being replaced, so a caller who
        // wants to keep the old widget must take it out beforehand.
        d->dockHost->setCentralWidget(widget);
        return true;
    }
    return false;
}

QWidget* TabWindow::areaWidget() const
{
    if (d->areaWidget)
        return d->areaWidget;
    return d->dockHost ? d->dockHost->centralWidget() : nullptr;
}

// Null empties the slot. The previous widget only leaves the layout: it is neither hidden nor
// deleted, so that remains the caller's task. False means that nothing changed.
bool TabWindow::setTopWidget(QWidget* widget)
{
    if (widget == d->topWidget)
        return false;
    if (d->topWidget)
        d->mainLayout->removeWidget(d->topWidget);
    if (widget)
        d->mainLayout->insertWidget(0, widget);
    d->topWidget = widget;
    return true;
}

bool TabWindow::removeTopWidget(QWidget* widget)
{
    if (!widget || widget != d->topWidget)
        return false;
    d->mainLayout->removeWidget(widget);
    d->topWidget = nullptr;
    return true;
}

bool TabWindow::setBottomWidget(QWidget* widget)
{
    if (!widget)
        return false;
    d->bottomWidget = widget;
    d->mainLayout->addWidget(widget);
    return true;
}

// Only the current bottom widget is accepted. It keeps its parent and visibility after leaving the
// layout.
bool TabWindow::removeBottomWidget(QWidget* widget)
{
    if (!widget || widget != d->bottomWidget)
        return false;
    d->mainLayout->removeWidget(widget);
    d->bottomWidget = nullptr;
    return true;
}

// In a dock area the button bar is already the last item of the row, so side 0 puts the widget to
// the right of the bar.
bool TabWindow::addAreaSideWidget(QWidget* widget, int side)
{
    if (!widget || !d->areaLayout)
        return false;
    if (side == 0)
        d->areaLayout->addWidget(widget);
    else if (side == 1)
        d->areaLayout->insertWidget(0, widget);
    return true;
}

// The button becomes a child of the bar but is not in its layout yet; the caller inserts it.
QPushButton* TabWindow::makeDockButton(QDockWidget* dock, const QIcon& icon, const QString& title)
{
    auto* button = new QPushButton(d->dockBar);
    button->setObjectName(QStringLiteral("DockButton"));
    button->setToolTip(title);
    // Square in the 48-pixel bar: the library's button rule (minimum width, padding) is
    // applied when the button is polished and would override a fixed size, so the size is a
    // rule of its own.
    button->setStyleSheet(
        QStringLiteral("padding: 0; border: none; min-width: 40px; max-width: 40px; min-height: 40px; max-height: 40px;"));
    button->setFixedSize(40, 40);
    button->setIconSize(QSize(36, 36));
    button->setIcon(icon);
    button->setCheckable(true);
    const QPointer<QDockWidget> guard(dock);
    // Only checking places the panel; unchecking does nothing here. The guard covers a dock
    // deleted while its button still exists.
    connect(button, &QPushButton::toggled, this, [this, guard](bool checked) {
        if (checked && guard)
            arrangeDock(guard);
    });
    return button;
}

// Adding a registered dock again changes nothing and returns its header.
DockHeader* TabWindow::addDockWidget(QDockWidget* dock, const QIcon& icon, const QString& title)
{
    if (!dock || !d->dockHost || !d->dockBar || !d->dockBarLayout)
        return nullptr;
    // With only the spacer in the bar n is 1 and the button goes to index 0; with two buttons n is
    // 3 and the new one goes to index 2, below them.
    const int n = d->dockBarLayout->count();
    DockHeader* header = qobject_cast<DockHeader*>(dock->titleBarWidget());
    if (d->docks.contains(dock))
        return header;
    QPushButton* button = nullptr;
    // A dock that was removed and comes back still has its header but no button. Only the button
    // is made anew, since the signal connections from its first registration still stand and must
    // not be doubled.
    if (header) {
        if (!qobject_cast<QPushButton*>(header->buddyButton())) {
            button = makeDockButton(dock, icon, title);
            header->setBuddyButton(button);
            header->connectBuddy();
        }
    } else {
        button = makeDockButton(dock, icon, title);
        header = new DockHeader(dock);
        header->setBuddyButton(button);
        header->connectBuddy();
        dock->setMinimumSize(288, 80);
        dock->setAllowedAreas(Qt::RightDockWidgetArea);
        // These connections go by name, so a renamed signal or slot still compiles and fails only
        // at run time, with a warning.
        connect(header, SIGNAL(signalShowDockWidgetAreaTip(bool)), this, SLOT(onShowDockWidgetAreaTip(bool)));
        connect(header, SIGNAL(signalResetDockerWidget()), this, SLOT(onResetDockerWidget()));
    }
    if (button)
        d->dockBarLayout->insertWidget(n - 1, button);
    d->dockHost->addDockWidget(Qt::RightDockWidgetArea, dock);
    d->docks.append(dock);
    // Keeps the panel out of the host's standard context menu, which lists the toggle actions of
    // its docks.
    dock->toggleViewAction()->setVisible(false);
    return header;
}

// Undoes the registration but leaves the dock and its header alive.
bool TabWindow::removeDockWidget(QDockWidget* dock)
{
    if (!dock || !d->docks.contains(dock))
        return false;
    d->docks.removeAll(dock);
    if (d->dockHost)
        d->dockHost->removeDockWidget(dock);
    if (d->dockBarLayout) {
        if (auto* header = qobject_cast<DockHeader*>(dock->titleBarWidget())) {
            if (QAbstractButton* buddy = header->buddyButton()) {
                d->dockBarLayout->removeWidget(buddy);
                delete buddy;
            }
            // With the buddy cleared, a later addDockWidget finds no button on the header and
            // builds a new one.
            header->setBuddyButton(nullptr);
        }
    }
    return true;
}

QList<QDockWidget*> TabWindow::dockWidgets() const
{
    return QList<QDockWidget*>(d->docks.begin(), d->docks.end());
}

// Places a panel so that the visible ones follow registration order from top to bottom. With more
// than three registered panels nothing is moved.
void TabWindow::arrangeDock(QDockWidget* dock)
{
    QMainWindow* host = d->dockHost;
    if (!host || d->docks.size() > 3)
        return;
    const int h = d->docks.indexOf(dock);
    if (h < 0)
        return;
    QList<QDockWidget*> visible;
    for (QDockWidget* candidate : d->docks) {
        // A dock with a negative top lies outside the host's visible rectangle, so it is no place
        // to split from.
        if (candidate->isVisible() && !candidate->isFloating() && candidate->geometry().top() >= 0)
            visible.append(candidate);
    }
    // The sort is stable, so docks with equal tops stay in registration order.
    std::stable_sort(visible.begin(), visible.end(),
                     [](QDockWidget* a, QDockWidget* b) { return a->geometry().top() < b->geometry().top(); });
    const int k = visible.size();
    if (k == 0)
        return;
    QDockWidget* first = visible.first();
    if (k == 1) {
        bool tabbedVisible = false;
        // Hidden members of the only visible panel's tab group are taken out and added to the
        // right area again, which frees them from the group. A member that is not hidden means the
        // tabs are in use, and the new panel then joins them.
        for (QDockWidget* tabbed : host->tabifiedDockWidgets(first)) {
            if (tabbed->isHidden()) {
                host->removeDockWidget(tabbed);
                host->addDockWidget(Qt::RightDockWidgetArea, tabbed);
            } else {
                tabbedVisible = true;
            }
        }
        if (tabbedVisible) {
            host->tabifyDockWidget(first, dock);
            return;
        }
    }
    // The first registered panel belongs on top, but a split can only put a dock below another. So
    // it goes below the topmost one, and that one is then moved below it: B becomes B, A and then
    // A, B.
    if (h == 0) {
        host->splitDockWidget(first, dock, Qt::Vertical);
        host->splitDockWidget(dock, first, Qt::Vertical);
        return;
    }
    if (k == 1) {
        host->splitDockWidget(first, dock, Qt::Vertical);
        // With A, B, C registered and only C visible, opening B first gives C, B; since 1 < 2 the
        // second split turns that into B, C.
        if (h < d->docks.indexOf(first))
            host->splitDockWidget(dock, first, Qt::Vertical);
        return;
    }
    // With A and C visible, opening B (h = 1, k = 2) splits below visible[0], giving A, B, C. With
    // A and B visible, opening C (h = 2) splits below visible[1], the lowest.
    host->splitDockWidget(h < k ? visible.at(h - 1) : visible.at(k - 1), dock, Qt::Vertical);
}

bool TabWindow::initModule()
{
    return true;
}

QMainWindow* TabWindow::dockMainWindow()
{
    return d->dockHost;
}

bool TabWindow::canQuit()
{
    return true;
}

bool TabWindow::canLeave()
{
    return true;
}

bool TabWindow::reservedCheck()
{
    return true;
}

void TabWindow::storeLayout() {}

void TabWindow::restoreLayout() {}

// Qt matches docks by object name and compares the version, so the panels must be registered and
// named first and the version must equal the one used for saving. On failure no refresh is
// scheduled.
bool TabWindow::restoreDockState(const QByteArray& state, int version)
{
    QMainWindow* host = dockMainWindow();
    if (!host || !host->restoreState(state, version))
        return false;
    scheduleRefresh(host);
    return true;
}

QByteArray TabWindow::savedDockState()
{
    return QByteArray();
}

void TabWindow::saveDockState() {}

void TabWindow::onTabShow() {}

void TabWindow::onTabHide() {}

void TabWindow::onResetDockerWidget()
{
    if (d->dockHost)
        scheduleRefresh(d->dockHost);
}

// The tip is built at the first show and reused afterwards; a hide before that has nothing to do.
void TabWindow::onShowDockWidgetAreaTip(bool show)
{
    if (show) {
        if (!d->tipLayout && d->dockContainerLayout) {
            d->tipLayout = new QGridLayout;
            d->tipLayout->setObjectName(QStringLiteral("pDockAreaTipGridLayout"));
            d->tipLayout->setSpacing(0);
            d->tipLayout->setContentsMargins(0, 0, 0, 0);
            // Column 0 takes the free width, column 1 holds the label while no panel is docked,
            // and column 2 is the tip strip at the right edge.
            d->tipLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
            d->tipWidget = new QWidget;
            d->tipWidget->setObjectName(QStringLiteral("pDockAreaRightTipWidget"));
            d->tipWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
            d->tipLayout->addWidget(d->tipWidget, 0, 2);
            d->tipLabel = new QLabel;
            d->tipLabel->setObjectName(QStringLiteral("pDockAreaRightTipLabel"));
            d->tipLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
            d->tipLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            d->tipLayout->addWidget(d->tipLabel, 0, 1);
            // The tip shares cell (0, 0) with the dock host and so lies over it; both tip widgets
            // let the mouse through to the host.
            d->dockContainerLayout->addLayout(d->tipLayout, 0, 0);
        }
        QWidget* central = d->dockHost ? d->dockHost->centralWidget() : nullptr;
        if (!central)
            return;
        if (d->tipLayout) {
            d->tipLayout->removeWidget(d->tipLabel);
            // A central widget narrower than the host means that docks take up room. With a host
            // of 1200 and a centre of 900 the strip gets at least 300 pixels and the label sits
            // centred on it; otherwise the strip shrinks to 2 and the label stands beside it.
            if (central->width() < d->dockHost->width()) {
                d->tipLabel->setText(QCoreApplication::translate("Tarvik::TabWindow", "DragUpAndDownHereToHaSZwlLaD"));
                d->tipLayout->addWidget(d->tipLabel, 0, 2, 1, 1, Qt::AlignCenter);
                d->tipWidget->setMinimumWidth(d->dockHost->width() - central->width());
                d->tipWidget->setProperty("isOnDockWidget", true);
            } else {
                d->tipLabel->setText(QCoreApplication::translate("Tarvik::TabWindow", "DragItHereAndHoldItThwlMSOUc"));
                d->tipLayout->addWidget(d->tipLabel, 0, 1, 1, 1, Qt::AlignCenter);
                d->tipWidget->setMinimumWidth(2);
                d->tipWidget->setProperty("isOnDockWidget", false);
            }
            // Style sheet rules that select on a property are not evaluated again when it changes,
            // so the widget is polished anew.
            d->tipWidget->style()->unpolish(d->tipWidget);
            d->tipWidget->style()->polish(d->tipWidget);
        }
    }
    if (d->tipLayout) {
        d->tipWidget->setVisible(show);
        d->tipLabel->setVisible(show);
    }
}

} // namespace Tarvik
