/*
 * Ties a widget to the native helper of its window. An event filter waits for the widget's native
 * handle and then creates the helper, giving it the private object as its source of margins and
 * caption answers. The setters write into that same object, so values changed later show in its
 * next answers. Until the helper exists, the scale factor is 1.0.
 */
#include "app/ui/mainframe/framelesshelper.h"

#include <QEvent>
#include <QWindow>

#include <new>

// The position is relative to the window, and the band starts at its top: a height of 40 accepts y
// up to 39. A title bar's height is taken as it is; only the plain number is scaled.
bool FramelessHelperPrivate::hitTest(const QPoint& pos) const
{
    if (!window)
        return false;
    int h = 0;
    if (titleBar) {
        h = titleBar->height();
    } else {
        const double factor = nativeHelper ? nativeHelper->scaleFactor() : 1.0;
        h = static_cast<int>(titleBarHeight * factor);
    }
    if (h <= 0 || pos.y() >= h)
        return false;
    // childAt gives the innermost visible child, so a button on the title bar is found instead of
    // the bar and stays clickable unless it was added as a caption widget. Without a title bar, a
    // spot with no child also counts as caption, both pointers being null.
    QWidget* child = window->childAt(pos);
    if (child == titleBar)
        return true;
    return captionWidgets.count(child) != 0;
}

// Runs while the base class is being initialised, so a null window throws before anything is built
// on it.
static QWidget* checkedWindow(QWidget* window)
{
    if (!window)
        throw std::bad_alloc();
    return window;
}

FramelessHelper::FramelessHelper(QWidget* window)
    : QObject(checkedWindow(window)), d(std::make_unique<FramelessHelperPrivate>(window))
{
    // The window is also the parent and deletes this object; the filter is what brings its
    // WinIdChange events here.
    window->installEventFilter(this);
}

FramelessHelper::~FramelessHelper()
{
    // The native helper lives on with the QWindow: it must not keep asking this object.
    if (d->nativeHelper)
        d->nativeHelper->detachTester();
}

void FramelessHelper::setResizeMargins(const QMargins& margins) { d->resizeMarginsValue = margins; }
QMargins FramelessHelper::resizeMargins() const { return d->resizeMarginsValue; }
void FramelessHelper::setMaximizedMargins(const QMargins& margins) { d->maximizedMarginsValue = margins; }
QMargins FramelessHelper::maximizedMargins() const { return d->maximizedMarginsValue; }

void FramelessHelper::setTitleBarHeight(int height)
{
    if (height != d->titleBarHeight)
        d->titleBarHeight = height;
}

int FramelessHelper::titleBarHeight() const { return d->titleBarHeight; }
void FramelessHelper::setTitleBar(QWidget* titleBar) { d->titleBar = titleBar; }
QWidget* FramelessHelper::titleBar() const { return d->titleBar; }
void FramelessHelper::addCaptionWidget(QWidget* widget) { d->captionWidgets.insert(widget); }

qreal FramelessHelper::scaleFactor() const
{
    return d->nativeHelper ? d->nativeHelper->scaleFactor() : 1.0;
}

bool FramelessHelper::isMaximized() const
{
    return d->window && d->window->windowState().testFlag(Qt::WindowMaximized);
}

NativeWindowHitTester* FramelessHelper::hitTester() const { return d.get(); }
NativeWindowHelper* FramelessHelper::nativeHelper() const { return d->nativeHelper; }

void FramelessHelper::onMinimizeActionTriggered()
{
    if (d->window)
        d->window->showMinimized();
}

void FramelessHelper::onMaximizeActionTriggered()
{
    if (!d->window)
        return;
    if (d->window->windowState().testFlag(Qt::WindowMaximized))
        d->window->showNormal();
    else
        d->window->showMaximized();
}

bool FramelessHelper::eventFilter(QObject* watched, QEvent* event)
{
    // The weak pointer turns null when the helper goes with its QWindow, so a later handle gets a
    // new helper.
    if (watched == d->window && event->type() == QEvent::WinIdChange && !d->nativeHelper) {
        // The event can also come when the handle has gone, so it may be null.
        if (QWindow* handle = d->window->windowHandle()) {
            auto* helper = new NativeWindowHelper(handle, d.get());
            d->nativeHelper = helper;
            connect(helper, &NativeWindowHelper::scaleFactorChanged, this,
                    &FramelessHelper::scaleFactorChanged);
            // The helper had its factor before the connection was made, so a value other than 1.0
            // is announced here once.
            if (!qFuzzyCompare(helper->scaleFactor(), 1.0))
                emit scaleFactorChanged(helper->scaleFactor());
        }
    }
    return QObject::eventFilter(watched, event);
}
