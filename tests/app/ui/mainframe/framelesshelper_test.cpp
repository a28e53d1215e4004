// The frameless window on the offscreen platform: the caption test of the title, activation
// of the native helper, registration of native handles, the scale factor, and what the mouse
// does at the caption, the edges and the buttons (mouse events sent to the QWindow, which the
// native helper sees before the widgets).
#include "app/ui/mainframe/framelessgeometry.h"
#include "tests/app/ui/mainframe/frameless_fixture.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>
#include <new>

namespace {

template <typename Condition>
bool waitUntil(Condition condition)
{
    return QTest::qWaitFor(condition, 10000);
}

class FramelessWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<FramelessFixture>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        handle = window->windowHandle();
        ASSERT_NE(handle, nullptr);
    }

    // Press at `local`, move by `delta` (global), release.
    void drag(const QPoint& local, const QPoint& delta)
    {
        const QPoint target = handle->mapToGlobal(local) + delta;
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, local);
        QTest::mouseMove(handle, handle->mapFromGlobal(target));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, handle->mapFromGlobal(target));
    }

    QPoint rightEdge() const { return QPoint(window->width() - 2, window->height() / 2); }
    QPoint centerOf(QWidget* w) const { return w->mapTo(window.get(), w->rect().center()); }

    std::unique_ptr<FramelessFixture> window;
    QWindow* handle = nullptr;
};

} // namespace

TEST_F(FramelessWindowTest, CaptionIsTheFreeTitleSurfaceAndTheLogo)
{
    const NativeWindowHitTester* tester = window->helper->hitTester();
    struct Case {
        const char* name;
        QPoint pos;
        bool caption;
    };
    const Case cases[] = {
        {"free title surface", window->freeTitlePoint(), true},
        {"logo", centerOf(window->logo), true},
        {"tab bar", centerOf(window->tabs), false},
        {"minimise button", centerOf(window->minButton), false},
        {"maximise button", centerOf(window->maxButton), false},
        {"separator line", centerOf(window->separator), false},
        {"below the title", QPoint(window->width() / 2, 40), false},
        {"body", QPoint(window->width() / 2, 150), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tester->hitTest(c.pos), c.caption) << c.name;
}

TEST(FramelessHelperCaption, TitleBarHeightWithoutTitleBar)
{
    QWidget plain;
    plain.resize(300, 200);
    FramelessHelper* helper = new FramelessHelper(&plain);
    helper->setTitleBarHeight(30);
    EXPECT_EQ(helper->titleBarHeight(), 30);
    EXPECT_EQ(helper->scaleFactor(), 1.0);
    EXPECT_TRUE(helper->hitTester()->hitTest(QPoint(10, 29)));
    EXPECT_TRUE(helper->hitTester()->hitTest(QPoint(1000, 0))); // x is not limited
    EXPECT_FALSE(helper->hitTester()->hitTest(QPoint(10, 30)));
    helper->setTitleBarHeight(0);
    EXPECT_FALSE(helper->hitTester()->hitTest(QPoint(10, 0)));
    EXPECT_FALSE(helper->hitTester()->hitTest(QPoint(10, 29)));
}

TEST(FramelessHelperConfiguration, StoresMarginsAndCaptionWidgetsOnce)
{
    QWidget plain;
    QWidget* title = new QWidget(&plain);
    title->setGeometry(0, 0, 300, 40);
    QWidget* logo = new QWidget(title);
    logo->setGeometry(5, 5, 24, 24);
    plain.resize(300, 200);
    FramelessHelper helper(&plain);
    helper.setResizeMargins(QMargins(1, 2, 3, 4));
    helper.setMaximizedMargins(QMargins(5, 6, 7, 8));
    helper.setTitleBar(title);
    EXPECT_EQ(helper.resizeMargins(), QMargins(1, 2, 3, 4));
    EXPECT_EQ(helper.maximizedMargins(), QMargins(5, 6, 7, 8));
    EXPECT_EQ(helper.hitTester()->resizeMargins(), QMargins(1, 2, 3, 4));
    EXPECT_EQ(helper.hitTester()->maximizedMargins(), QMargins(5, 6, 7, 8));
    EXPECT_EQ(helper.titleBar(), title);
    EXPECT_FALSE(helper.hitTester()->hitTest(QPoint(10, 10)));
    helper.addCaptionWidget(logo);
    helper.addCaptionWidget(logo);
    EXPECT_TRUE(helper.hitTester()->hitTest(QPoint(10, 10)));
    EXPECT_TRUE(helper.hitTester()->hitTest(QPoint(100, 10)));
    EXPECT_FALSE(helper.isMaximized());
}

TEST(FramelessHelperActivation, FirstWinIdChangeCreatesOneNativeHelper)
{
    FramelessFixture window;
    EXPECT_EQ(window.helper->nativeHelper(), nullptr);
    window.winId();
    QWindow* handle = window.windowHandle();
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(handle->findChildren<NativeWindowHelper*>().size(), 1);
    NativeWindowHelper* native = handle->findChildren<NativeWindowHelper*>().front();
    EXPECT_EQ(window.helper->nativeHelper(), native);
    EXPECT_EQ(native->hitTester(), window.helper->hitTester());
    EXPECT_EQ(NativeWindowFilter::helperWinIdTable().value(native), handle->winId());

    QEvent again(QEvent::WinIdChange);
    QCoreApplication::sendEvent(&window, &again);
    EXPECT_EQ(handle->findChildren<NativeWindowHelper*>().size(), 1);
}

TEST(FramelessHelperActivation, WindowWithoutFramelessFlagGetsPassiveHelper)
{
    FramelessFixture window(Qt::Window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWindow* handle = window.windowHandle();
    ASSERT_EQ(handle->findChildren<NativeWindowHelper*>().size(), 1);
    NativeWindowHelper* native = handle->findChildren<NativeWindowHelper*>().front();
    EXPECT_FALSE(NativeWindowFilter::helperWinIdTable().contains(native));

    const QRect before = handle->geometry();
    QTest::mouseMove(handle, QPoint(window.width() - 2, window.height() / 2));
    EXPECT_NE(handle->cursor().shape(), Qt::SizeHorCursor);
    const QPoint caption = window.freeTitlePoint();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, caption);
    QTest::mouseMove(handle, caption + QPoint(30, 20));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, caption + QPoint(30, 20));
    EXPECT_EQ(handle->geometry(), before);
}

TEST(NativeWindowFilterTest, RegistrationFollowsTheHandle)
{
    ASSERT_TRUE(NativeWindowFilter::winIdHelperTable().isEmpty());
    QWindow window;
    window.setFlags(Qt::Window | Qt::FramelessWindowHint);
    window.create();
    auto* helper = new NativeWindowHelper(&window);
    const WId first = window.winId();
    ASSERT_NE(first, WId(0));
    EXPECT_EQ(NativeWindowFilter::winIdHelperTable().value(first), helper);
    ASSERT_NE(NativeWindowFilter::installed(), nullptr);

    const auto helpers = NativeWindowFilter::helperWinIdTable();
    const auto windows = NativeWindowFilter::windowWinIdTable();
    const auto handles = NativeWindowFilter::winIdHelperTable();
    NativeWindowFilter::setHelper(&window, helper);
    NativeWindowFilter::setHelper(&window, helper);
    EXPECT_EQ(NativeWindowFilter::helperWinIdTable(), helpers);
    EXPECT_EQ(NativeWindowFilter::windowWinIdTable(), windows);
    EXPECT_EQ(NativeWindowFilter::winIdHelperTable(), handles);

    window.destroy();
    window.create();
    const WId second = window.winId();
    ASSERT_NE(second, first);
    NativeWindowFilter::setHelper(&window, helper);
    EXPECT_FALSE(NativeWindowFilter::winIdHelperTable().contains(first));
    EXPECT_EQ(NativeWindowFilter::winIdHelperTable().value(second), helper);
    EXPECT_EQ(NativeWindowFilter::helperWinIdTable().value(helper), second);
    EXPECT_EQ(NativeWindowFilter::windowWinIdTable().value(&window), second);

    NativeWindowFilter::setHelper(&window, nullptr);
    EXPECT_TRUE(NativeWindowFilter::helperWinIdTable().isEmpty());
    EXPECT_TRUE(NativeWindowFilter::windowWinIdTable().isEmpty());
    EXPECT_TRUE(NativeWindowFilter::winIdHelperTable().isEmpty());

    int message = 0;
    long result = 7;
    EXPECT_FALSE(NativeWindowFilter::installed()->nativeEventFilter("xcb_generic_event_t", &message, &result));
    EXPECT_FALSE(NativeWindowFilter::installed()->nativeEventFilter("windows_generic_MSG", &message, &result));
    EXPECT_EQ(result, 7);
}

TEST(NativeWindowFilterTest, DestroyedHelperLeavesNoEntry)
{
    {
        FramelessFixture window;
        window.winId();
        EXPECT_EQ(NativeWindowFilter::winIdHelperTable().size(), 1);
    }
    EXPECT_TRUE(NativeWindowFilter::helperWinIdTable().isEmpty());
    EXPECT_TRUE(NativeWindowFilter::windowWinIdTable().isEmpty());
    EXPECT_TRUE(NativeWindowFilter::winIdHelperTable().isEmpty());
}

TEST(NativeWindowFilterTest, NullArgumentsAreRefused)
{
    QWindow window;
    window.setFlags(Qt::Window | Qt::FramelessWindowHint);
    auto* helper = new NativeWindowHelper(&window);
    FramelessHelperPrivate tester(nullptr);
    EXPECT_THROW(NativeWindowFilter::setHelper(nullptr, helper), std::bad_alloc);
    EXPECT_THROW(NativeWindowHelper(nullptr), std::bad_alloc);
    EXPECT_THROW(NativeWindowHelper(nullptr, &tester), std::bad_alloc);
    EXPECT_THROW(NativeWindowHelper(&window, nullptr), std::bad_alloc);
    EXPECT_THROW(FramelessHelper(nullptr), std::bad_alloc);
    EXPECT_EQ(window.findChildren<NativeWindowHelper*>().size(), 1);
}

TEST_F(FramelessWindowTest, ScaleFactorChangesAreSignalledOnce)
{
    NativeWindowHelper* native = window->helper->nativeHelper();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->scaleFactor(), 1.0);
    QSignalSpy nativeSpy(native, &NativeWindowHelper::scaleFactorChanged);
    QSignalSpy spy(window->helper, &FramelessHelper::scaleFactorChanged);
    native->applyDpi(120);
    EXPECT_EQ(spy.count(), 0);
    native->applyDpi(192);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toDouble(), 2.0);
    EXPECT_EQ(nativeSpy.count(), 1);
    EXPECT_EQ(window->helper->scaleFactor(), 2.0);
    native->applyDpi(144);
    EXPECT_EQ(spy.count(), 1);
    native->applyDpi(96);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toDouble(), 1.0);
}

TEST_F(FramelessWindowTest, TitleBarHeightFollowsTheScaleFactor)
{
    window->helper->setTitleBar(nullptr);
    window->helper->setTitleBarHeight(30);
    const QPoint spot(window->width() / 2, 45); // the body, below the title frame
    EXPECT_FALSE(window->helper->hitTester()->hitTest(spot));
    window->helper->nativeHelper()->applyDpi(192);
    // The body is a child widget, not caption; only the title frame's surface counts.
    EXPECT_FALSE(window->helper->hitTester()->hitTest(spot));
    window->helper->setTitleBar(window->title);
    EXPECT_FALSE(window->helper->hitTester()->hitTest(spot));
    window->helper->setTitleBar(nullptr);
    window->helper->addCaptionWidget(window->findChild<QWidget*>(QStringLiteral("Body")));
    EXPECT_TRUE(window->helper->hitTester()->hitTest(spot));   // within 30 × 2
    EXPECT_FALSE(window->helper->hitTester()->hitTest(QPoint(spot.x(), 60)));
}

TEST_F(FramelessWindowTest, HoverAtTheEdgesShowsResizeCursors)
{
    struct Case {
        const char* name;
        QPoint pos;
        Qt::CursorShape shape;
    };
    const int w = window->width();
    const int h = window->height();
    const Case cases[] = {
        {"right edge", QPoint(w - 2, h / 2), Qt::SizeHorCursor},
        {"left edge", QPoint(1, h / 2), Qt::SizeHorCursor},
        {"bottom edge", QPoint(w / 2, h - 1), Qt::SizeVerCursor},
        {"top edge", QPoint(w / 2, 1), Qt::SizeVerCursor},
        {"top-left corner", QPoint(1, 1), Qt::SizeFDiagCursor},
        {"bottom-left corner", QPoint(1, h - 1), Qt::SizeBDiagCursor},
    };
    for (const Case& c : cases) {
        QTest::mouseMove(handle, QPoint(w / 2, h / 2));
        EXPECT_EQ(handle->cursor().shape(), Qt::ArrowCursor) << c.name;
        QTest::mouseMove(handle, c.pos);
        EXPECT_EQ(handle->cursor().shape(), c.shape) << c.name;
    }
    // Back inside: the widgets' own cursor applies again.
    window->setCursor(Qt::IBeamCursor);
    QTest::mouseMove(handle, rightEdge());
    EXPECT_EQ(handle->cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(handle, QPoint(w / 2, h / 2));
    EXPECT_EQ(handle->cursor().shape(), Qt::IBeamCursor);

    window->setFixedWidth(w);
    QTest::mouseMove(handle, rightEdge());
    EXPECT_EQ(handle->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(FramelessWindowTest, DraggingTheCaptionMovesTheWindow)
{
    const QPoint before = handle->position();
    drag(window->freeTitlePoint(), QPoint(30, 20));
    EXPECT_TRUE(waitUntil([&] { return handle->position() == before + QPoint(30, 20); })) << handle->position().x();
    EXPECT_EQ(window->size(), QSize(500, 300));
    // Dragging the logo moves too; dragging the tab bar does not.
    drag(centerOf(window->logo), QPoint(-10, 5));
    EXPECT_TRUE(waitUntil([&] { return handle->position() == before + QPoint(20, 25); }));
    drag(centerOf(window->tabs), QPoint(40, 40));
    EXPECT_EQ(handle->position(), before + QPoint(20, 25));
}

TEST_F(FramelessWindowTest, DraggingTheEdgesResizesWithinTheLimits)
{
    const QRect start = handle->geometry();
    drag(rightEdge(), QPoint(50, 0));
    EXPECT_TRUE(waitUntil([&] { return window->width() == start.width() + 50; })) << window->width();
    EXPECT_EQ(handle->geometry().topLeft(), start.topLeft());

    window->setMaximumWidth(start.width() + 70);
    drag(rightEdge(), QPoint(50, 0));
    EXPECT_TRUE(waitUntil([&] { return window->width() == start.width() + 70; })) << window->width();

    // The top-left corner keeps the bottom-right corner in place.
    const QRect before = handle->geometry();
    drag(QPoint(1, 1), QPoint(20, 10));
    EXPECT_TRUE(waitUntil([&] { return handle->geometry() == before.adjusted(20, 10, 0, 0); }))
        << handle->geometry().x() << "," << handle->geometry().y() << " " << handle->width() << "x" << handle->height();

    // A fixed-width window does not resize sideways.
    window->setFixedWidth(window->width());
    const int fixed = window->width();
    drag(rightEdge(), QPoint(50, 0));
    EXPECT_EQ(window->width(), fixed);
}

TEST_F(FramelessWindowTest, DoubleClickOnTheCaptionTogglesMaximized)
{
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, window->freeTitlePoint());
    EXPECT_TRUE(waitUntil([&] { return window->isMaximized(); }));
    EXPECT_TRUE(window->helper->isMaximized());
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, window->freeTitlePoint());
    EXPECT_TRUE(waitUntil([&] { return !window->isMaximized() && window->size() == QSize(500, 300); }))
        << window->isMaximized() << " " << window->width() << "x" << window->height() << " " << handle->width();

    // A double click on client area is left to the widgets.
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() / 2, 150));
    EXPECT_FALSE(window->isMaximized());

    window->setFixedSize(window->size());
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, window->freeTitlePoint());
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->size(), QSize(500, 300));
}

TEST_F(FramelessWindowTest, TitleButtonsAndTabBarReceiveTheirClicks)
{
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, centerOf(window->maxButton));
    EXPECT_TRUE(waitUntil([&] { return window->isMaximized(); }));
    EXPECT_TRUE(waitUntil([&] { return window->maxButton->mapTo(window.get(), QPoint()).x() > 400; }));
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, centerOf(window->maxButton));
    EXPECT_TRUE(waitUntil([&] { return !window->isMaximized() && window->size() == QSize(500, 300); }));

    ASSERT_EQ(window->tabs->currentIndex(), 0);
    const QRect tab = window->tabs->tabRect(1);
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, window->tabs->mapTo(window.get(), tab.center()));
    EXPECT_EQ(window->tabs->currentIndex(), 1);

    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, centerOf(window->minButton));
    EXPECT_TRUE(waitUntil([&] { return window->isMinimized(); }));
}

TEST_F(FramelessWindowTest, MaximizedWindowHasNoResizeZones)
{
    window->helper->onMaximizeActionTriggered();
    ASSERT_TRUE(waitUntil([&] { return window->isMaximized(); }));
    const QRect maximized = handle->geometry();
    const QPoint edge(window->width() - 1, window->height() / 2);
    QTest::mouseMove(handle, edge);
    EXPECT_NE(handle->cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(handle, QPoint(window->width() / 2, window->height() - 1));
    EXPECT_NE(handle->cursor().shape(), Qt::SizeVerCursor);
    drag(edge, QPoint(-50, 0));
    drag(QPoint(window->width() - 1, window->height() - 1), QPoint(-50, -50));
    EXPECT_EQ(handle->geometry(), maximized);
    EXPECT_TRUE(window->isMaximized());
}

TEST_F(FramelessWindowTest, HelperDestroyedBeforeItsWindowLeavesAPassiveNativeHelper)
{
    QPointer<NativeWindowHelper> native = window->helper->nativeHelper();
    ASSERT_FALSE(native.isNull());
    const QPoint caption = window->freeTitlePoint();
    QTest::mouseMove(handle, rightEdge());
    ASSERT_EQ(handle->cursor().shape(), Qt::SizeHorCursor);
    delete window->helper;
    window->helper = nullptr;
    ASSERT_FALSE(native.isNull());
    EXPECT_EQ(native->hitTester(), nullptr);
    EXPECT_NE(handle->cursor().shape(), Qt::SizeHorCursor);

    const QRect before = handle->geometry();
    drag(caption, QPoint(30, 20));
    drag(rightEdge(), QPoint(50, 0));
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, caption);
    QEvent winIdChange(QEvent::WinIdChange);
    QCoreApplication::sendEvent(window.get(), &winIdChange);
    QCoreApplication::sendEvent(handle, &winIdChange);
    QTest::mouseMove(handle, rightEdge());
    EXPECT_NE(handle->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(handle->geometry(), before);
    EXPECT_FALSE(window->isMaximized());
}

TEST_F(FramelessWindowTest, ScreenChangeTakesTheNewScreensFactor)
{
    NativeWindowHelper* native = window->helper->nativeHelper();
    QScreen* screen = handle->screen();
    ASSERT_NE(screen, nullptr);
    const double expected = Frameless::scaleFactorForDpi(
        static_cast<int>(std::lround(screen->logicalDotsPerInch() * screen->devicePixelRatio())));
    native->applyDpi(expected < 2.0 ? 192 : 96);
    QSignalSpy spy(window->helper, &FramelessHelper::scaleFactorChanged);
    emit handle->screenChanged(screen);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toDouble(), expected);
    emit handle->screenChanged(screen);
    EXPECT_EQ(spy.count(), 1);
}
