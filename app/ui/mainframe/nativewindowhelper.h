// The native side of a frameless window: one helper per QWindow, watching every mouse event of
// that window before its widgets see it. With a hit tester it gives the window what a system
// frame provides: resize cursors at the edges and corners, moving by the caption, resizing from
// the edges (through the window manager when it can, else from the mouse deltas), maximise and
// restore by a double click on the caption, the scale factor of its screen.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QMargins>
#include <QObject>
#include <QWindow>

#include <memory>

// Geometry answers of a frameless window.
class NativeWindowHitTester
{
public:
    // Resize band on each side, device-independent pixels before scaling.
    virtual QMargins resizeMargins() const = 0;
    // How far a maximised window reaches beyond the work area, before scaling.
    virtual QMargins maximizedMargins() const = 0;
    // True when `pos` (window coordinates) lies in the caption.
    virtual bool hitTest(const QPoint& pos) const = 0;

protected:
    ~NativeWindowHitTester() = default;
};

class NativeWindowHelper;

class NativeWindowHelperPrivate
{
public:
    NativeWindowHelperPrivate() = default;
    virtual ~NativeWindowHelperPrivate();
    NativeWindowHelperPrivate(const NativeWindowHelperPrivate&) = delete;
    NativeWindowHelperPrivate& operator=(const NativeWindowHelperPrivate&) = delete;

    NativeWindowHelper* owner = nullptr;
    QWindow* window = nullptr;
    NativeWindowHitTester* tester = nullptr;
    WId lastWinId = 0;
    double scaleFactor = 1.0;

    // Fallback drag (no window manager support): what the press started.
    Qt::Edges dragEdges;
    bool dragMoving = false;
    QPoint dragStartGlobal;
    QRect dragStartGeometry;
    // The window's cursor before a resize cursor replaced it.
    bool cursorOverridden = false;
    QCursor savedCursor;
    QMetaObject::Connection dpiConnection;

    // Registers the current native handle once per handle.
    void updateRegistration();
    int hitCode(const QPoint& logicalGlobal) const;
    bool handleMouse(QEvent* event);
    void showCursorFor(int code, const QPoint& global);
    // Gives the window back the cursor it had before a resize cursor replaced it.
    void restoreCursor(const QPoint& global);
    void endDrag();
    void toggleMaximized();
    void watchScreen(QScreen* screen);
};

class NativeWindowHelper : public QObject
{
    Q_OBJECT
public:
    // Both refuse a null window (and the first a null tester) with std::bad_alloc.
    NativeWindowHelper(QWindow* window, NativeWindowHitTester* tester);
    explicit NativeWindowHelper(QWindow* window);
    ~NativeWindowHelper() override;

    double scaleFactor() const;
    NativeWindowHitTester* hitTester() const;
    // Drops the tester: the helper turns passive (no cursors, moves or resizes). Called when
    // the tester's owner goes before the window.
    void detachTester();
    // Takes the scale factor of a screen density (dots per inch); emits scaleFactorChanged when
    // the factor changes.
    void applyDpi(int dpi);

signals:
    void scaleFactorChanged(qreal factor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NativeWindowHelper(QWindow* window, NativeWindowHitTester* tester, bool requireTester);
    void onScreenChanged(QScreen* screen);
    std::unique_ptr<NativeWindowHelperPrivate> d;
    friend class NativeWindowHelperPrivate;
};

// The process-wide native event filter and the tables that route native messages of a window
// handle to its helper. Only Windows messages ("windows_generic_MSG") are ever routed; this
// program's platforms deliver none, so every native event is passed on.
class NativeWindowFilter : public QAbstractNativeEventFilter
{
public:
    ~NativeWindowFilter() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

    // Registers the window's current native handle for `helper`, or unregisters the window when
    // `helper` is null. A null window is refused with std::bad_alloc.
    static void setHelper(QWindow* window, NativeWindowHelper* helper);

    static const QHash<NativeWindowHelper*, WId>& helperWinIdTable() { return helperWinIds; }
    static const QHash<QWindow*, WId>& windowWinIdTable() { return windowWinIds; }
    static const QHash<WId, NativeWindowHelper*>& winIdHelperTable() { return winIdHelpers; }
    // The installed filter; null before the first registration or without an application.
    static NativeWindowFilter* installed() { return instance.get(); }

private:
    NativeWindowFilter() = default;
    static std::unique_ptr<NativeWindowFilter> instance;
    static QHash<NativeWindowHelper*, WId> helperWinIds;
    static QHash<QWindow*, WId> windowWinIds;
    static QHash<WId, NativeWindowHelper*> winIdHelpers;
};
