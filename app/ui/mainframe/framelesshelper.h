// Makes a frameless top-level widget behave like a framed one: the object is created on the
// widget, configured with resize and maximised margins, the title bar and further caption
// widgets, and creates the native helper of the widget's window when that window first gets a
// native handle.
#pragma once

#include "app/ui/mainframe/nativewindowhelper.h"

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <set>

class FramelessHelperPrivate : public NativeWindowHitTester
{
public:
    explicit FramelessHelperPrivate(QWidget* w) : window(w) {}
    QMargins resizeMargins() const override { return resizeMarginsValue; }
    QMargins maximizedMargins() const override { return maximizedMarginsValue; }
    // Caption: within the top band (the title bar's height, else titleBarHeight × scale), on
    // the title bar's own surface or on one of the caption widgets.
    bool hitTest(const QPoint& pos) const override;
    virtual ~FramelessHelperPrivate() = default;

    QWidget* window = nullptr;
    // Held weakly: the native helper lives with the QWindow, which may go first.
    QPointer<NativeWindowHelper> nativeHelper;
    QMargins resizeMarginsValue;
    QMargins maximizedMarginsValue;
    int titleBarHeight = 0;
    QWidget* titleBar = nullptr;
    std::set<QWidget*> captionWidgets;
};

class FramelessHelper : public QObject
{
    Q_OBJECT
public:
    // A null window is refused with std::bad_alloc.
    explicit FramelessHelper(QWidget* window);
    ~FramelessHelper() override;

    void setResizeMargins(const QMargins& margins);
    QMargins resizeMargins() const;
    void setMaximizedMargins(const QMargins& margins);
    QMargins maximizedMargins() const;
    void setTitleBarHeight(int height);
    int titleBarHeight() const;
    void setTitleBar(QWidget* titleBar);
    QWidget* titleBar() const;
    // Further widgets on the title bar that count as caption; each once, no removal.
    void addCaptionWidget(QWidget* widget);
    // The native helper's factor, 1.0 before it exists.
    qreal scaleFactor() const;
    bool isMaximized() const;
    // The geometry answers given to the native helper.
    NativeWindowHitTester* hitTester() const;
    NativeWindowHelper* nativeHelper() const;

public slots:
    void onMinimizeActionTriggered();
    void onMaximizeActionTriggered();

signals:
    void scaleFactorChanged(qreal factor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<FramelessHelperPrivate> d;
};
