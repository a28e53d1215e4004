/*
 * Lets the mouse move, resize and maximise a frameless window. A NativeWindowHelper filters the
 * events of its QWindow; mouse events go to handleMouse, which gets a hit code for the position
 * and starts a system move or resize, or drags the window itself if the system declines.
 * NativeWindowFilter keeps static tables, shared by all helpers, that link windows, native handles
 * and helpers. Screen and DPI changes update the scale factor used for the resize margins.
 */
#include "app/ui/mainframe/nativewindowhelper.h"

#include "app/ui/mainframe/framelessgeometry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <cmath>
#include <new>

std::unique_ptr<NativeWindowFilter> NativeWindowFilter::instance;
// The three tables describe the same registrations from different sides, so setHelper() changes
// them together.
QHash<NativeWindowHelper*, WId> NativeWindowFilter::helperWinIds;
QHash<QWindow*, WId> NativeWindowFilter::windowWinIds;
QHash<WId, NativeWindowHelper*> NativeWindowFilter::winIdHelpers;

NativeWindowFilter::~NativeWindowFilter() = default;

bool NativeWindowFilter::nativeEventFilter(const QByteArray& eventType, void* message, long* result)
{
    Q_UNUSED(message);
    Q_UNUSED(result);
    // Only Windows messages are routed to a helper, and no platform of this program delivers
    // them: the window system handles every event itself.
    if (eventType != "windows_generic_MSG")
        return false;
    return false;
}

// A helper registers the window, or moves its entry to a new handle; null takes the window out.
void NativeWindowFilter::setHelper(QWindow* window, NativeWindowHelper* helper)
{
    if (!window)
        throw std::bad_alloc();
    // The filter is made on first use and only once an application object exists. Until then the
    // tables still fill, and a later call installs it.
    if (!instance && QCoreApplication::instance()) {
        instance.reset(new NativeWindowFilter);
        QCoreApplication::instance()->installNativeEventFilter(instance.get());
    }
    if (helper) {
        const WId w = window->winId();
        const WId old = helperWinIds.value(helper, 0);
        // Leaving here also protects the entry: with equal handles the remove below would delete
        // what was just inserted.
        if (w == old)
            return;
        winIdHelpers.insert(w, helper);
        // If the handle changes from 7 to 9, the entry for 9 is added and the one for 7 goes. On a
        // first registration old is 0 and there is nothing to remove.
        winIdHelpers.remove(old);
        helperWinIds.insert(helper, w);
        windowWinIds.insert(window, w);
    } else {
        // Uses the stored handle, since winId() could create a native window just to unregister
        // it. For an unknown window the lookups give 0 and null, and nothing is removed.
        const WId w = windowWinIds.take(window);
        NativeWindowHelper* h = winIdHelpers.take(w);
        helperWinIds.remove(h);
    }
}

// ---------------------------------------------------------------------------------------------

NativeWindowHelperPrivate::~NativeWindowHelperPrivate()
{
    // Unregister the window only while this helper is the one registered for it.
    if (window && NativeWindowFilter::helperWinIdTable().contains(owner))
        NativeWindowFilter::setHelper(window, nullptr);
}

void NativeWindowHelperPrivate::updateRegistration()
{
    // Read the handle without creating one: a window without a native handle has nothing to
    // register yet.
    const WId h = window->handle() ? window->winId() : 0;
    // Show events arrive repeatedly with the same handle; only a new one needs registering.
    if (h == 0 || h == lastWinId)
        return;
    lastWinId = h;
    NativeWindowFilter::setHelper(window, owner);
}

// Needs a tester; eventFilter() calls handleMouse() only while there is one.
int NativeWindowHelperPrivate::hitCode(const QPoint& logicalGlobal) const
{
    const bool maximized = window->windowStates().testFlag(Qt::WindowMaximized);
    // The tester works in window coordinates, the rest of this method in global ones.
    auto caption = [this](const QPoint& p) { return tester->hitTest(window->mapFromGlobal(p)); };
    if (maximized) {
        // The window manager gives a maximised window the work area: no resize zones.
        return caption(logicalGlobal) ? Frameless::HTCAPTION : Frameless::HTCLIENT;
    }
    return Frameless::nonClientHitTest(logicalGlobal, 1.0, window->frameGeometry(),
                                       Frameless::scaledMargins(tester->resizeMargins(), scaleFactor),
                                       window->minimumSize(), window->maximumSize(),
                                       Frameless::kSystemFrameWidth, Frameless::kSystemFrameHeight,
                                       caption);
}

void NativeWindowHelperPrivate::showCursorFor(int code, const QPoint& global)
{
    const Qt::Edges edges = Frameless::edgesForHitCode(code);
    if (edges) {
        // The cursor is saved only on entering the resize zone. Saving again on the way from an
        // edge to a corner would store a resize cursor as the one to restore.
        if (!cursorOverridden) {
            savedCursor = window->cursor();
            cursorOverridden = true;
        }
        window->setCursor(Frameless::cursorForHitCode(code));
    } else if (cursorOverridden) {
        cursorOverridden = false;
        restoreCursor(global);
    }
}

void NativeWindowHelperPrivate::restoreCursor(const QPoint& global)
{
    // A widget window: the cursor of the widget under the mouse applies again, as the widgets
    // would have set it themselves.
    if (QWidget* top = QWidget::find(window->winId())) {
        const QPoint local = window->mapFromGlobal(global);
        QWidget* w = top->rect().contains(local) ? top->childAt(local) : nullptr;
        // Climbs from the innermost widget under the mouse, or from the window if there is none,
        // and stops after the window itself. The first widget with a cursor of its own decides.
        for (w = w ? w : top; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (w->testAttribute(Qt::WA_SetCursor)) {
                window->setCursor(w->cursor());
                return;
            }
        }
        window->unsetCursor();
        return;
    }
    // Without a widget behind the window there is nothing to ask, so the saved cursor returns.
    window->setCursor(savedCursor);
}

void NativeWindowHelperPrivate::endDrag()
{
    dragEdges = Qt::Edges();
    dragMoving = false;
}

// Both directions must leave room to grow: a minimum of 400x300 with a maximum of 400x900 gives
// false, as the width is fixed.
static bool canToggleMaximized(const QWindow* window)
{
    const QSize minSize = window->minimumSize();
    const QSize maxSize = window->maximumSize();
    return minSize.width() < maxSize.width() && minSize.height() < maxSize.height();
}

// True means the event is used up and goes no further; false lets the window handle it as usual.
bool NativeWindowHelperPrivate::handleMouse(QEvent* event)
{
    auto* me = static_cast<QMouseEvent*>(event);
    // Screen coordinates, because positions relative to the window would shift as the drag moves
    // it.
    const QPoint global = me->screenPos().toPoint();
    const bool dragging = dragMoving || dragEdges;

    switch (event->type()) {
    case QEvent::MouseMove: {
        if (!dragging) {
            // The button is down but no drag of this helper is running, so the move belongs to
            // whatever took the press.
            if (me->buttons() & Qt::LeftButton)
                return false;
            const int code = hitCode(global);
            // Outside the edges the move still matters while the resize cursor is showing, since
            // it has to be taken back.
            if (!Frameless::edgesForHitCode(code) && !cursorOverridden)
                return false;
            // Entering a widget sets that widget's cursor: deliver the move first so the resize
            // cursor is the last one set.
            static_cast<QObject*>(window)->event(event);
            // The move has already been delivered by hand, through QObject because event() is
            // protected in QWindow. Returning true prevents a second delivery.
            showCursorFor(code, global);
            return true;
        }
        // Measured from the start of the drag, not from the last move, so reaching a size limit
        // does not make the edge drift away from the mouse.
        const QPoint delta = global - dragStartGlobal;
        if (dragMoving) {
            window->setPosition(dragStartGeometry.topLeft() + delta);
            return true;
        }
        const QSize minSize = window->minimumSize();
        const QSize maxSize = window->maximumSize();
        QRect r = dragStartGeometry;
        if (dragEdges & Qt::RightEdge)
            r.setWidth(qBound(minSize.width(), dragStartGeometry.width() + delta.x(), maxSize.width()));
        if (dragEdges & Qt::BottomEdge)
            r.setHeight(qBound(minSize.height(), dragStartGeometry.height() + delta.y(), maxSize.height()));
        if (dragEdges & Qt::LeftEdge) {
            // The right edge stays put. From left 100 and width 400, right() is 499; moving 50 to
            // the left gives width 450 and left 499 + 1 - 450 = 50. Limiting the width first keeps
            // the window from being pushed along at its minimum size.
            const int w = qBound(minSize.width(), dragStartGeometry.width() - delta.x(), maxSize.width());
            r.setLeft(dragStartGeometry.right() + 1 - w);
        }
        if (dragEdges & Qt::TopEdge) {
            const int h = qBound(minSize.height(), dragStartGeometry.height() - delta.y(), maxSize.height());
            r.setTop(dragStartGeometry.bottom() + 1 - h);
        }
        window->setGeometry(r);
        return true;
    }
    case QEvent::MouseButtonPress: {
        if (me->button() != Qt::LeftButton)
            return false;
        const int code = hitCode(global);
        const Qt::Edges edges = Frameless::edgesForHitCode(code);
        if (edges) {
            // False means the platform does not resize for us; the start values are then kept and
            // the following moves do the work.
            if (!window->startSystemResize(edges)) {
                dragEdges = edges;
                dragStartGlobal = global;
                dragStartGeometry = window->geometry();
            }
            return true;
        }
        if (code == Frameless::HTCAPTION) {
            const bool maximized = window->windowStates().testFlag(Qt::WindowMaximized);
            // The system is asked even for a maximised window, but the fallback by hand is left
            // out there. The press is used up in both cases.
            if (!window->startSystemMove() && !maximized) {
                dragMoving = true;
                dragStartGlobal = global;
                dragStartGeometry = window->geometry();
            }
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        // After a system move or resize no drag is recorded here, so the release passes on.
        if (me->button() == Qt::LeftButton && dragging) {
            endDrag();
            return true;
        }
        return false;
    case QEvent::MouseButtonDblClick: {
        if (me->button() != Qt::LeftButton || hitCode(global) != Frameless::HTCAPTION)
            return false;
        // The press before this event may have started a move by hand; left running, the next
        // mouse move would shift the window from its old position.
        endDrag();
        if (canToggleMaximized(window))
            toggleMaximized();
        return true;
    }
    default:
        return false;
    }
}

void NativeWindowHelperPrivate::toggleMaximized()
{
    const bool maximized = window->windowStates().testFlag(Qt::WindowMaximized);
    // A widget window changes state through its widget, which keeps the normal geometry to
    // restore.
    if (QWidget* top = QWidget::find(window->winId())) {
        if (maximized)
            top->showNormal();
        else
            top->showMaximized();
        return;
    }
    if (maximized)
        window->showNormal();
    else
        window->showMaximized();
}

void NativeWindowHelperPrivate::watchScreen(QScreen* screen)
{
    // Only one screen is watched at a time; otherwise the previous screen could still change the
    // factor.
    QObject::disconnect(dpiConnection);
    if (!screen)
        return;
    dpiConnection = QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, owner, [this, screen] {
        // The ratio is multiplied in: 96 logical DPI at a ratio of 1.5 gives 144.
        owner->applyDpi(static_cast<int>(std::lround(screen->logicalDotsPerInch() * screen->devicePixelRatio())));
    });
}

// ---------------------------------------------------------------------------------------------

static QWindow* checkedArguments(QWindow* window, NativeWindowHitTester* tester, bool requireTester)
{
    // Runs while the base class is being initialised, so bad arguments throw before any member
    // exists.
    if (!window || (requireTester && !tester))
        throw std::bad_alloc();
    return window;
}

// The window becomes the QObject parent and deletes the helper with itself.
NativeWindowHelper::NativeWindowHelper(QWindow* window, NativeWindowHitTester* tester, bool requireTester)
    : QObject(checkedArguments(window, tester, requireTester)), d(std::make_unique<NativeWindowHelperPrivate>())
{
    d->owner = this;
    d->window = window;
    d->tester = tester;
    if (QScreen* screen = window->screen())
        d->scaleFactor = screen->devicePixelRatio();
    // Looked at only here: a window made frameless later gets no event filter from this helper.
    if (window->flags().testFlag(Qt::FramelessWindowHint)) {
        window->installEventFilter(this);
        connect(window, &QWindow::screenChanged, this, &NativeWindowHelper::onScreenChanged);
        d->watchScreen(window->screen());
        // Does nothing if the window has no native handle yet; the Show or WinIdChange event then
        // catches up.
        d->updateRegistration();
    }
}

NativeWindowHelper::NativeWindowHelper(QWindow* window, NativeWindowHitTester* tester)
    : NativeWindowHelper(window, tester, true)
{
}

// Without a tester mouse events pass through untouched, while registration and DPI tracking still
// work.
NativeWindowHelper::NativeWindowHelper(QWindow* window) : NativeWindowHelper(window, nullptr, false) {}

NativeWindowHelper::~NativeWindowHelper()
{
    // The private part is destroyed before QObject drops its connections, so a DPI signal must not
    // arrive in between.
    QObject::disconnect(d->dpiConnection);
}

double NativeWindowHelper::scaleFactor() const { return d->scaleFactor; }
NativeWindowHitTester* NativeWindowHelper::hitTester() const { return d->tester; }

// Call this before the tester goes away. No later move will reach handleMouse(), so a running drag
// and a changed cursor are ended here.
void NativeWindowHelper::detachTester()
{
    d->tester = nullptr;
    d->endDrag();
    if (d->cursorOverridden) {
        d->cursorOverridden = false;
        d->restoreCursor(QCursor::pos());
    }
}

void NativeWindowHelper::applyDpi(int dpi)
{
    const double factor = Frameless::scaleFactorForDpi(dpi);
    const double previous = d->scaleFactor;
    // Stored before the signal, so a slot that reads scaleFactor() gets the new value.
    d->scaleFactor = factor;
    if (!qFuzzyCompare(factor, previous))
        emit scaleFactorChanged(factor);
}

void NativeWindowHelper::onScreenChanged(QScreen* screen)
{
    // A null screen only ends the watching; the last factor stays.
    d->watchScreen(screen);
    if (screen)
        applyDpi(static_cast<int>(std::lround(screen->logicalDotsPerInch() * screen->devicePixelRatio())));
}

bool NativeWindowHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != d->window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::WinIdChange:
    case QEvent::Show:
        d->updateRegistration();
        break;
    case QEvent::WindowStateChange: {
        auto* e = static_cast<QWindowStateChangeEvent*>(event);
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (Frameless::shouldReshowMaximized(e->oldState(), d->window->windowStates(),
                                             screens.indexOf(d->window->screen()), screens.size())) {
            d->window->show();
            d->window->showMaximized();
        }
        break;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (d->tester)
            return d->handleMouse(event);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
