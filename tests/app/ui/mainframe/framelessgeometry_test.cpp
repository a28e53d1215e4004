// The geometry decisions of a frameless window: hit zones, scaled margins, the maximised
// rectangle, the scale factor of a density and the re-maximise rule.
#include "app/ui/mainframe/framelessgeometry.h"

#include <gtest/gtest.h>

using namespace Frameless;

namespace {

const QRect kFrame(100, 100, 800, 600);
const QMargins kMargins(3, 3, 3, 3);
const QSize kMin(200, 150);
const QSize kMax(16777215, 16777215);

struct HitCase {
    const char* name;
    QPoint point;
    double ratio;
    QRect frame;
    QMargins margins;
    QSize minSize;
    QSize maxSize;
    int expected;
};

} // namespace

TEST(FramelessGeometry, HitTestZones)
{
    const QSize fixedWidthMin(800, 150);
    const QSize fixedWidthMax(800, 5000);
    const HitCase cases[] = {
        {"right edge", {897, 400}, 1.0, kFrame, kMargins, kMin, kMax, HTRIGHT},
        {"right edge outer column", {899, 400}, 1.0, kFrame, kMargins, kMin, kMax, HTRIGHT},
        {"inside right edge", {896, 400}, 1.0, kFrame, kMargins, kMin, kMax, HTCAPTION},
        {"top-left corner", {100, 100}, 1.0, kFrame, kMargins, kMin, kMax, HTTOPLEFT},
        {"top edge", {450, 101}, 1.0, kFrame, kMargins, kMin, kMax, HTTOP},
        {"bottom-right corner", {899, 699}, 1.0, kFrame, kMargins, kMin, kMax, HTBOTTOMRIGHT},
        {"bottom-left corner", {101, 698}, 1.0, kFrame, kMargins, kMin, kMax, HTBOTTOMLEFT},
        {"top-right corner", {898, 102}, 1.0, kFrame, kMargins, kMin, kMax, HTTOPRIGHT},
        {"left edge", {101, 400}, 1.0, kFrame, kMargins, kMin, kMax, HTLEFT},
        {"bottom edge", {450, 699}, 1.0, kFrame, kMargins, kMin, kMax, HTBOTTOM},
        {"fixed width: right edge", {897, 400}, 1.0, kFrame, kMargins, fixedWidthMin, fixedWidthMax, HTCLIENT},
        {"fixed width: corner", {100, 100}, 1.0, kFrame, kMargins, fixedWidthMin, fixedWidthMax, HTCLIENT},
        {"fixed width: top edge", {450, 101}, 1.0, kFrame, kMargins, fixedWidthMin, fixedWidthMax, HTTOP},
        {"margin 0 right: band of 4", {896, 400}, 1.0, kFrame, QMargins(3, 3, 0, 3), kMin, kMax, HTRIGHT},
        {"margin 0 right: outside band", {895, 400}, 1.0, kFrame, QMargins(3, 3, 0, 3), kMin, kMax, HTCAPTION},
        {"margin 6 (3 at factor 2)", {894, 400}, 1.0, kFrame, scaledMargins(kMargins, 2.0), kMin, kMax, HTRIGHT},
        {"margin 6: outside band", {893, 400}, 1.0, kFrame, scaledMargins(kMargins, 2.0), kMin, kMax, HTCAPTION},
        {"ratio 2, physical point", {1794, 800}, 2.0, kFrame, kMargins, kMin, kMax, HTRIGHT},
        {"ratio 2 truncates", {1793, 800}, 2.0, kFrame, kMargins, kMin, kMax, HTCAPTION},
        {"5 high: top and bottom at once", {450, 102}, 1.0, QRect(100, 100, 800, 5), kMargins, kMin, kMax, HTCAPTION},
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(nonClientHitTest(c.point, c.ratio, c.frame, c.margins, c.minSize, c.maxSize,
                                   kSystemFrameWidth, kSystemFrameHeight, CaptionTest()),
                  c.expected)
            << c.name;
    }
}

TEST(FramelessGeometry, CaptionTestDecidesOutsideTheZones)
{
    QPoint asked;
    const CaptionTest no = [&asked](const QPoint& p) { asked = p; return false; };
    const CaptionTest yes = [](const QPoint&) { return true; };
    // The caption test gets the logical point.
    EXPECT_EQ(nonClientHitTest({900, 800}, 2.0, kFrame, kMargins, kMin, kMax, 4, 4, no), HTCLIENT);
    EXPECT_EQ(asked, QPoint(450, 400));
    EXPECT_EQ(nonClientHitTest({450, 400}, 1.0, kFrame, kMargins, kMin, kMax, 4, 4, yes), HTCAPTION);
    // Without a tester the whole inner area is caption.
    EXPECT_EQ(nonClientHitTest({450, 400}, 1.0, kFrame, QMargins(), kMin, kMax, 4, 4, CaptionTest()), HTCAPTION);
    // A 5-pixel-high frame lies in the top and bottom zones at once: the caption test decides.
    EXPECT_EQ(nonClientHitTest({450, 102}, 1.0, QRect(100, 100, 800, 5), kMargins, kMin, kMax, 4, 4, no), HTCLIENT);
}

TEST(FramelessGeometry, ScaledMarginsRoundHalvesAwayFromZero)
{
    EXPECT_EQ(scaledMargins(QMargins(3, 3, 3, 3), 1.5), QMargins(5, 5, 5, 5));
    EXPECT_EQ(scaledMargins(QMargins(3, 3, 3, 3), 2.0), QMargins(6, 6, 6, 6));
    EXPECT_EQ(scaledMargins(QMargins(0, 0, 0, 0), 2.0), QMargins(0, 0, 0, 0));
    EXPECT_EQ(scaledMargins(QMargins(-3, 1, 2, 3), 1.5), QMargins(-5, 2, 3, 5));
}

TEST(FramelessGeometry, MaximizedNumbers)
{
    const QRect workArea(QPoint(0, 0), QPoint(1919, 1039));
    const NativeRect client = maximizedClientRect(workArea, QMargins(3, 3, 3, 3));
    EXPECT_EQ(client.left, -3);
    EXPECT_EQ(client.top, -3);
    EXPECT_EQ(client.right, 1923);
    EXPECT_EQ(client.bottom, 1043);
    const MaximizedPlacement placement = maximizedPositionAndSize(workArea, QMargins(3, 3, 3, 3));
    EXPECT_EQ(placement.position, QPoint(-3, -3));
    EXPECT_EQ(placement.size, QSize(1926, 1046));
}

TEST(FramelessGeometry, ScaleFactorForDpi)
{
    EXPECT_EQ(scaleFactorForDpi(96), 1.0);
    EXPECT_EQ(scaleFactorForDpi(120), 1.0);
    EXPECT_EQ(scaleFactorForDpi(143), 1.0);
    EXPECT_EQ(scaleFactorForDpi(144), 2.0);
    EXPECT_EQ(scaleFactorForDpi(192), 2.0);
}

TEST(FramelessGeometry, ReshowMaximizedOnlyFromMinimizedOnTheSecondScreen)
{
    struct Case {
        const char* name;
        Qt::WindowStates oldState;
        Qt::WindowStates newState;
        int screenIndex;
        int screenCount;
        bool expected;
    };
    const Case cases[] = {
        {"screen 2 of 2", Qt::WindowMinimized, Qt::WindowMaximized, 1, 2, true},
        {"screen 1 of 2", Qt::WindowMinimized, Qt::WindowMaximized, 0, 2, false},
        {"minimised plus another flag", Qt::WindowMinimized | Qt::WindowMaximized, Qt::WindowMaximized, 1, 2, false},
        {"one screen", Qt::WindowMinimized, Qt::WindowMaximized, 1, 1, false},
        {"not maximised now", Qt::WindowMinimized, Qt::WindowNoState, 1, 2, false},
        {"from normal", Qt::WindowNoState, Qt::WindowMaximized, 1, 2, false},
        {"screen 3 of 3", Qt::WindowMinimized, Qt::WindowMaximized, 2, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shouldReshowMaximized(c.oldState, c.newState, c.screenIndex, c.screenCount), c.expected) << c.name;
}

TEST(FramelessGeometry, EdgesAndCursorsOfHitCodes)
{
    EXPECT_EQ(edgesForHitCode(HTRIGHT), Qt::Edges(Qt::RightEdge));
    EXPECT_EQ(edgesForHitCode(HTTOPLEFT), Qt::TopEdge | Qt::LeftEdge);
    EXPECT_EQ(edgesForHitCode(HTBOTTOMRIGHT), Qt::BottomEdge | Qt::RightEdge);
    EXPECT_EQ(edgesForHitCode(HTCAPTION), Qt::Edges());
    EXPECT_EQ(cursorForHitCode(HTLEFT), Qt::SizeHorCursor);
    EXPECT_EQ(cursorForHitCode(HTBOTTOM), Qt::SizeVerCursor);
    EXPECT_EQ(cursorForHitCode(HTTOPLEFT), Qt::SizeFDiagCursor);
    EXPECT_EQ(cursorForHitCode(HTBOTTOMLEFT), Qt::SizeBDiagCursor);
    EXPECT_EQ(cursorForHitCode(HTCLIENT), Qt::ArrowCursor);
}
