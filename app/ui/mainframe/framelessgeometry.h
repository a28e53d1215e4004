// Geometry decisions of a frameless top-level window: which point is a resize edge or corner,
// caption or client area; margins at a scale factor; the maximised rectangle; the scale factor
// of a screen density; when a restored window must be maximised again. Pure functions, no
// window system needed.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

#include <functional>

namespace Frameless {

// Hit codes (the values of the Windows non-client hit test).
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;

// Width and height of the resize band used on a side whose margin is 0 or less.
constexpr int kSystemFrameWidth = 4;
constexpr int kSystemFrameHeight = 4;

// Answers whether a point (logical global coordinates) lies in the caption. An empty function
// stands for "no tester": the whole non-edge area is caption.
using CaptionTest = std::function<bool(const QPoint& logicalGlobal)>;

// The hit code of `point` (physical screen pixels; divided by `devicePixelRatio` and truncated
// toward zero). `frameGeometry` is the window's frame in logical pixels. Each side of
// `scaledResizeMargins` that is 0 or less is replaced by the system frame width (left, right)
// or height (top, bottom). An edge or corner is reported only in the directions in which the
// window may change size (minimum below maximum); two opposite zones at once or no zone go to
// the caption test.
int nonClientHitTest(const QPoint& point, double devicePixelRatio, const QRect& frameGeometry,
                     const QMargins& scaledResizeMargins, const QSize& minSize, const QSize& maxSize,
                     int systemFrameWidth, int systemFrameHeight, const CaptionTest& captionTest);

// Each side × factor, rounded to the nearest integer with halves away from zero.
QMargins scaledMargins(const QMargins& margins, double factor);

// A rectangle with exclusive right and bottom (the native rectangle layout).
struct NativeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const NativeRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// The client rectangle of a maximised window: the work area (inclusive right and bottom) grown
// by the scaled maximised margins.
NativeRect maximizedClientRect(const QRect& workArea, const QMargins& scaledMaxMargins);

struct MaximizedPlacement {
    QPoint position;
    QSize size;
};

// The position and size a maximised window takes: position (-left, -top), size the work area's
// size grown by the margins.
MaximizedPlacement maximizedPositionAndSize(const QRect& workArea, const QMargins& scaledMaxMargins);

// 1.0 below 144 dots per inch, else 2.0.
double scaleFactorForDpi(int dpi);

// True when the state changes from exactly minimised to maximised while the window is on the
// second screen (`screenIndex` counts from 0) of several.
bool shouldReshowMaximized(Qt::WindowStates oldState, Qt::WindowStates newState, int screenIndex,
                           int screenCount);

// The window edges a resize hit code stands for; none for other codes.
Qt::Edges edgesForHitCode(int code);

// The cursor shape shown over a resize hit code; Qt::ArrowCursor for other codes.
Qt::CursorShape cursorForHitCode(int code);

// The size a window opens with when it has no remembered geometry: the preferred size within
// the screen's work area, never below the window's minimum; centred in the work area.
QRect firstWindowGeometry(const QRect& workArea, const QSize& preferred, const QSize& minimum);

// A remembered (normal) geometry made to fit the work area: no wider or higher than the work
// area (nor below the minimum), then moved inside it; a side on which even the minimum does
// not fit stays as remembered. A window larger than the screen is
// placed by the window manager as it likes when it is restored from the maximised state (it
// came back lower and cut off).
QRect fitIntoWorkArea(const QRect& geometry, const QRect& workArea, const QSize& minimum);

} // namespace Frameless
