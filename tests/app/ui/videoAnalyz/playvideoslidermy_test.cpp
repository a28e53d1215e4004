// The seek slider: a left click jumps to the clicked frame, the wheel changes nothing, the
// hover tip shows the hovered frame's time above the slider with the before/after marker,
// and a slider without frames divides by nothing.
#include "app/ui/videoAnalyz/vidieoPlayerWidget/playvideoslidermy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace Tarvik;

namespace {

// Sends mouse, wheel and leave events to the seek slider at fixed pixels and compares the frame,
// the tip and the marker with known values. The host gives each test the same geometry: 400 of the
// slider's 405 pixels carry the frames 0 to 99, so pixel x stands for frame x / 400 x 99. The
// events are handled before the next line runs, so the checks need no waiting.
struct SliderHost
{
    SliderHost()
    {
        window.resize(500, 80);
        // The window is the parent and deletes the slider; the pointer only gives access.
        slider = new PlayVideoSliderMy(&window);
        slider->setGeometry(20, 40, 405, 20); // W - 5 = 400
        slider->setMaximum(99);
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
    PlayVideoSliderMy* slider = nullptr;
};

void hover(PlayVideoSliderMy* slider, int x)
{
    // No button is held. A real mouse reports such moves only to a widget with mouse tracking on.
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), slider->mapToGlobal(QPoint(x, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
}

} // namespace

TEST(PlayVideoSliderMy, ClickJumpsAndTheWheelIsIgnored)
{
    SliderHost host;
    PlayVideoSliderMy* slider = host.slider;
    EXPECT_EQ(slider->frameRate(), 5);
    EXPECT_EQ(slider->pageStep(), 1);
    EXPECT_TRUE(slider->hasMouseTracking());
    EXPECT_EQ(slider->marker()->geometry(), QRect(10, 8, 2, 7));
    QSignalSpy moves(slider, &PlayVideoSliderMy::signalSliderMouseMove);
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
    // The exact result is 49.5, so cutting off the fraction would give 49.
    EXPECT_EQ(slider->value(), 50); // round(200 / 400 x 99)
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
    ASSERT_FALSE(moves.isEmpty());
    EXPECT_EQ(moves.first().at(0).toBool(), true);
    EXPECT_EQ(moves.first().at(1).toInt(), 50);

    // An angle of 120 is one wheel notch, which would move a plain QSlider.
    QWheelEvent wheel(QPointF(100, 10), slider->mapToGlobal(QPoint(100, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    EXPECT_EQ(slider->value(), 50);
}

TEST(PlayVideoSliderMy, HoverTipAndMarker)
{
    SliderHost host;
    PlayVideoSliderMy* slider = host.slider;
    slider->setFrameRate(25);
    slider->setValue(50); // handle at pixel 202
    struct Case { int x; const char* marker; };
    // Pixel 40 lies before the handle and 300 after it; 205 is three pixels away, where no marker
    // shows.
    const Case cases[] = {{40, "white"}, {300, "blue"}, {205, "none"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        hover(slider, c.x);
        ASSERT_TRUE(slider->timeTip()->isVisible());
        // A frame lasts 40 ms at this rate, so frame 74 would give 2960 ms.
        EXPECT_EQ(slider->timeTip()->text(),
                  PlayVideoSliderMy::timeText(std::llround(slider->frameAt(c.x) * 1000.0 / 25.0)));
        // A visible marker of any colour but white counts as blue.
        const QString marker = slider->marker()->isHidden() ? QStringLiteral("none")
                               : slider->marker()->palette().color(QPalette::Window) == QColor(255, 255, 255)
                                   ? QStringLiteral("white")
                                   : QStringLiteral("blue");
        EXPECT_EQ(marker, QLatin1String(c.marker));
        EXPECT_EQ(slider->timeTip()->y(), slider->mapToGlobal(QPoint(0, 0)).y() - 30);
        // The pixel is worked back from the frame, so the tip is centred on the hovered frame and
        // not on the raw mouse position.
        const int hoverX = slider->mapToGlobal(QPoint(5, 0)).x() + slider->hoverPixel(slider->frameAt(c.x));
        EXPECT_EQ(slider->timeTip()->x(), hoverX - slider->timeTip()->width() / 2);
    }
    // The time of a hovered frame, below and above one hour (and past a day, unwrapped).
    slider->setMaximum(100000);
    // 1500 / 25 = 60 s and 90000 / 25 = 3600 s; the raised maximum keeps both frames in range.
    slider->showTimeTip(1500);
    EXPECT_EQ(slider->timeTip()->text(), QStringLiteral("01:00"));
    slider->showTimeTip(90000);
    EXPECT_EQ(slider->timeTip()->text(), QStringLiteral("01:00:00"));
    EXPECT_EQ(PlayVideoSliderMy::timeText(qint64(25) * 3600 * 1000), QStringLiteral("25:00:00"));

    // Leaving hides tip and marker.
    QEvent leave(QEvent::Leave);
    // Puts the real cursor outside the slider, in agreement with the leave event sent next.
    QCursor::setPos(host.window.mapToGlobal(QPoint(490, 5)));
    QApplication::sendEvent(slider, &leave);
    EXPECT_FALSE(slider->timeTip()->isVisible());
    EXPECT_TRUE(slider->marker()->isHidden());
}

TEST(PlayVideoSliderMy, WithoutFrames)
{
    SliderHost host;
    PlayVideoSliderMy* slider = host.slider;
    slider->setMaximum(0);
    QSignalSpy moves(slider, &PlayVideoSliderMy::signalSliderMouseMove);
    // Called directly, because setting the value 0 again would emit no change.
    slider->onValueChanged(0);
    EXPECT_TRUE(moves.isEmpty());
    hover(slider, 200);
    EXPECT_EQ(slider->timeTip()->text(), QStringLiteral("00:00"));
    EXPECT_TRUE(slider->marker()->isHidden());
    // Every pixel stands for frame 0 here, so the tip stays at the left end although the mouse is
    // at 200.
    EXPECT_EQ(slider->timeTip()->x(), slider->mapToGlobal(QPoint(5, 0)).x() - slider->timeTip()->width() / 2);
}
