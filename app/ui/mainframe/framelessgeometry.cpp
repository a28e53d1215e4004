/*
 * Turns points, margins, work areas and window states into the values a frameless window needs to
 * act like a framed one. Results depend on the arguments alone, so the functions can be called in
 * any order. The hit codes that nonClientHitTest returns are the ones edgesForHitCode and
 * cursorForHitCode understand, and firstWindowGeometry ends in fitIntoWorkArea, so both placements
 * obey the same limits. QRect's right and bottom are the last pixels inside, which several sums
 * here allow for.
 */
#include "app/ui/mainframe/framelessgeometry.h"

#include <algorithm>
#include <cmath>

namespace Frameless {

int nonClientHitTest(const QPoint& point, double devicePixelRatio, const QRect& frameGeometry,
                     const QMargins& scaledResizeMargins, const QSize& minSize, const QSize& maxSize,
                     int systemFrameWidth, int systemFrameHeight, const CaptionTest& captionTest)
{
    // A ratio of zero or less counts as 1.0, which keeps the divisions below defined.
    const double ratio = devicePixelRatio > 0.0 ? devicePixelRatio : 1.0;
    const int xs = static_cast<int>(point.x() / ratio);
    const int ys = static_cast<int>(point.y() / ratio);

    QMargins b = scaledResizeMargins;
    if (b.left() <= 0)
        b.setLeft(systemFrameWidth);
    if (b.right() <= 0)
        b.setRight(systemFrameWidth);
    if (b.top() <= 0)
        b.setTop(systemFrameHeight);
    if (b.bottom() <= 0)
        b.setBottom(systemFrameHeight);

    // With equal minimum and maximum the direction is fixed, and its edges then answer HTCLIENT
    // without asking the caption test.
    const bool canH = minSize.width() < maxSize.width();
    const bool canV = minSize.height() < maxSize.height();

    const QRect& f = frameGeometry;
    // With a frame from x 100 to 299 and bands of 4, left holds for x up to 103 and right from 296
    // on, four pixels inside the frame on each side.
    const bool top = ys < f.top() + b.top();
    const bool left = xs < f.left() + b.left();
    const bool right = xs > f.right() - b.right();
    const bool bottom = ys > f.bottom() - b.bottom();

    // One bit for each side, so a corner is a sum: top and left give 5.
    const int zones = (top ? 1 : 0) | (bottom ? 2 : 0) | (left ? 4 : 0) | (right ? 8 : 0);
    switch (zones) {
    case 1: return canV ? HTTOP : HTCLIENT;
    case 2: return canV ? HTBOTTOM : HTCLIENT;
    case 4: return canH ? HTLEFT : HTCLIENT;
    case 8: return canH ? HTRIGHT : HTCLIENT;
    case 1 | 4: return canH && canV ? HTTOPLEFT : HTCLIENT;
    case 1 | 8: return canH && canV ? HTTOPRIGHT : HTCLIENT;
    case 2 | 4: return canH && canV ? HTBOTTOMLEFT : HTCLIENT;
    case 2 | 8: return canH && canV ? HTBOTTOMRIGHT : HTCLIENT;
    // Three or four bits end here as well. In a window 6 pixels high with bands of 4, the row at
    // offset 3 is both top and bottom.
    default:
        break;
    }
    // The empty function is checked first because calling it would throw std::bad_function_call.
    if (!captionTest || captionTest(QPoint(xs, ys)))
        return HTCAPTION;
    return HTCLIENT;
}

QMargins scaledMargins(const QMargins& margins, double factor)
{
    // Rounding treats both signs alike: 3 at factor 1.5 gives 5 and -3 gives -5, where a plain
    // cast would give 4 and -4.
    auto scale = [factor](int v) { return static_cast<int>(std::lround(v * factor)); };
    return QMargins(scale(margins.left()), scale(margins.top()), scale(margins.right()),
                    scale(margins.bottom()));
}

NativeRect maximizedClientRect(const QRect& workArea, const QMargins& m)
{
    NativeRect r;
    r.left = workArea.left() - m.left();
    r.top = workArea.top() - m.top();
    // The 1 turns the last pixel inside into an exclusive border. A work area from 0 to 1919 with
    // margins of 8 gives -8 to 1928, a width of 1936, the same as maximizedPositionAndSize
    // computes.
    r.right = workArea.right() + m.right() + 1;
    r.bottom = workArea.bottom() + m.bottom() + 1;
    return r;
}

MaximizedPlacement maximizedPositionAndSize(const QRect& workArea, const QMargins& m)
{
    MaximizedPlacement p;
    p.position = QPoint(-m.left(), -m.top());
    p.size = QSize(workArea.width() + m.left() + m.right(), workArea.height() + m.top() + m.bottom());
    return p;
}

double scaleFactorForDpi(int dpi)
{
    return dpi < 144 ? 1.0 : 2.0;
}

bool shouldReshowMaximized(Qt::WindowStates oldState, Qt::WindowStates newState, int screenIndex,
                           int screenCount)
{
    // The old state is compared as a whole, so minimised combined with maximised does not match.
    return oldState == Qt::WindowStates(Qt::WindowMinimized) && newState.testFlag(Qt::WindowMaximized)
        && !newState.testFlag(Qt::WindowMinimized) && screenCount > 1 && screenIndex == 1;
}

Qt::Edges edgesForHitCode(int code)
{
    switch (code) {
    case HTLEFT: return Qt::LeftEdge;
    case HTRIGHT: return Qt::RightEdge;
    case HTTOP: return Qt::TopEdge;
    case HTBOTTOM: return Qt::BottomEdge;
    case HTTOPLEFT: return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT: return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMLEFT: return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT: return Qt::BottomEdge | Qt::RightEdge;
    default: return Qt::Edges();
    }
}

Qt::CursorShape cursorForHitCode(int code)
{
    switch (code) {
    case HTLEFT:
    case HTRIGHT: return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM: return Qt::SizeVerCursor;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
    }
}

QRect firstWindowGeometry(const QRect& workArea, const QSize& preferred, const QSize& minimum)
{
    // The minimum is applied last and wins: 1600 by 900 preferred, a work area of 1280 by 720 and
    // a minimum of 1400 by 600 give 1400 by 720. The width then stays centred and overhangs on
    // both sides.
    const QSize size = preferred.boundedTo(workArea.size()).expandedTo(minimum);
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(workArea.center());
    return fitIntoWorkArea(placed, workArea, minimum);
}

QRect fitIntoWorkArea(const QRect& geometry, const QRect& workArea, const QSize& minimum)
{
    // Without a usable work area there is nothing to fit to.
    if (!workArea.isValid())
        return geometry;
    // One side: a window the work area cannot hold at its minimum is left as it was
    // remembered; a longer one is made as long as the work area, then moved inside it.
    const auto fit = [](int& start, int& length, int areaStart, int areaLength, int least) {
        if (least > areaLength)
            return;
        length = std::min(length, areaLength);
        // The length is already limited, so the upper bound cannot fall below the area's start. In
        // an area from 0 with length 1920, a window of 800 at 1500 moves to 1120, and one at -50
        // moves to 0.
        start = std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    int x = geometry.x(), width = geometry.width(), y = geometry.y(), height = geometry.height();
    fit(x, width, workArea.x(), workArea.width(), minimum.width());
    fit(y, height, workArea.y(), workArea.height(), minimum.height());
    return QRect(x, y, width, height);
}

} // namespace Frameless
