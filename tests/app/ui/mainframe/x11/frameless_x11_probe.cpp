// Shows the title-shaped frameless fixture on the xcb platform under a running window manager,
// drags its caption and then its right edge with xdotool, and checks that the window moved by
// the caption drag and widened by the edge drag. Exit code 0 on success, 1 on a failed check.
#include "tests/app/ui/mainframe/frameless_fixture.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <cstdio>

namespace {

// Presses at `from`, moves to `to` in a few steps and releases (global coordinates). The short
// pauses pace the input like a hand does, so the window manager sees a drag.
bool xdotoolDrag(const QPoint& from, const QPoint& to)
{
    QStringList args = {QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                        QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousedown"),
                        QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.2")};
    for (int step = 1; step <= 5; ++step) {
        const QPoint p = from + (to - from) * step / 5;
        args << QStringLiteral("mousemove") << QString::number(p.x()) << QString::number(p.y())
             << QStringLiteral("sleep") << QStringLiteral("0.1");
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), args);
    // Let the application process its events while the tool runs.
    return QTest::qWaitFor([&tool] { return tool.state() == QProcess::NotRunning; }, 20000)
        && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool check(bool ok, const char* what, const QRect& geometry)
{
    std::fprintf(stderr, "%s: %s (window at %d,%d size %dx%d)\n", ok ? "passed" : "FAILED", what,
                 geometry.x(), geometry.y(), geometry.width(), geometry.height());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    FramelessFixture window;
    window.setWindowTitle(QStringLiteral("FramelessX11"));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 20000)) {
        std::fprintf(stderr, "FAILED: the window was not shown\n");
        return 1;
    }
    QWindow* handle = window.windowHandle();

    const QRect start = handle->geometry();
    const QPoint caption = window.mapToGlobal(window.freeTitlePoint());
    if (!xdotoolDrag(caption, caption + QPoint(30, 20)))
        return check(false, "xdotool ran the caption drag", start) ? 0 : 1;
    const QPoint moved = start.topLeft() + QPoint(30, 20);
    const bool moveOk = QTest::qWaitFor([&] { return handle->geometry().topLeft() == moved; }, 10000);
    if (!check(moveOk && handle->size() == start.size(), "the caption drag moved the window by (30, 20)",
               handle->geometry()))
        return 1;

    const QRect beforeResize = handle->geometry();
    const QPoint edge = window.mapToGlobal(QPoint(window.width() - 2, window.height() / 2));
    if (!xdotoolDrag(edge, edge + QPoint(50, 0)))
        return check(false, "xdotool ran the edge drag", beforeResize) ? 0 : 1;
    const bool resizeOk = QTest::qWaitFor([&] { return handle->width() == beforeResize.width() + 50; }, 10000);
    if (!check(resizeOk && handle->geometry().topLeft() == beforeResize.topLeft() && handle->height() == beforeResize.height(),
               "the right edge drag widened the window by 50", handle->geometry()))
        return 1;
    return 0;
}
