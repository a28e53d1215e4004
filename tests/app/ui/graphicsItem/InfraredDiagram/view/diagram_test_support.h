// Shared set-up of the analysis view tests: a shown InfraredDiagram of 800 x 600 with a
// generated 400 x 300 picture, mouse and wheel events at scene points, and a rule item that
// counts its destructions.
#pragma once

#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace DiagramTest {

// A picture whose pixels tell where they are: (x & 255, y & 255, 128).
inline QImage generatedPicture(const QSize& size)
{
    // The masks make colours repeat after 256 pixels: x = 300 gives red 300 & 255 = 44, the same
    // as x = 44. In a 400 pixel wide picture, columns 0 to 143 therefore share their red value
    // with columns 256 to 399.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x & 255, y & 255, 128));
    }
    return image;
}

// The counter is shared by all tests in the process, so a test sets it to 0 before it creates the
// item it wants to follow.
class CountedRect : public Tarvik::RectMeasureItem
{
public:
    explicit CountedRect(int ruleId)
        : RectMeasureItem(ruleId)
    {
    }
    ~CountedRect() override { ++destroyed(); }
    static int& destroyed()
    {
        static int count = 0;
        return count;
    }
};

class Diagram
{
public:
    // A failed wait is reported with EXPECT, as the fatal ASSERT macros can't be used in a
    // constructor; the test body still runs. An empty size skips both the picture and the wait for
    // its fit, and the test then sets an image itself.
    explicit Diagram(const QSize& picture = QSize(400, 300))
        : widget(std::make_unique<Tarvik::InfraredDiagram>())
    {
        widget->resize(800, 600);
        widget->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get(), 5000));
        if (!picture.isEmpty()) {
            widget->setImage(generatedPicture(picture));
            EXPECT_TRUE(waitForFit()) << "the picture was never fitted into the view";
        }
    }

    // Whether the view fitted its picture (a base scale other than 1) in time.
    [[nodiscard]] bool waitForFit()
    {
        // The base scale differing from 1 is the sign of a finished fit, so a picture that fits at
        // exactly 1 would run into the 10 second limit. The events still queued after the fit are
        // delivered before returning.
        const bool fitted = PostedWaits::waitFor([&] { return std::abs(widget->baseScale() - 1.0) > 1e-9; }, 10000);
        QApplication::processEvents();
        return fitted;
    }

    Tarvik::DiagramScene* scene() const { return widget->scene(); }
    QGraphicsView* view() const { return widget->graphicsView(); }
    QWidget* viewport() const { return widget->graphicsView()->viewport(); }
    QPoint at(const QPointF& picturePoint) const
    {
        // Goes from picture to scene to view, so the picture's own transform is included. The
        // result is rounded to whole view pixels; a picture point is hit exactly only if the zoom
        // maps it to one.
        return view()->mapFromScene(scene()->pictureItem()->mapToScene(picturePoint));
    }

    void mouse(QEvent::Type type, const QPointF& picturePoint, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPoint pos = at(picturePoint);
        QMouseEvent event(type, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
        // sendEvent() delivers synchronously: the handlers have run when this returns, and only
        // work they posted still needs the event loop.
        QApplication::sendEvent(viewport(), &event);
    }
    void press(const QPointF& p, Qt::MouseButton button = Qt::LeftButton)
    {
        // Qt reports the pressed button as already held in a press event, but as no longer held in
        // a release event. Hence the set is changed before sending in both helpers, and a right
        // press during a left drag reports both buttons.
        m_buttons |= button;
        mouse(QEvent::MouseButtonPress, p, button, m_buttons);
    }
    void move(const QPointF& p) { mouse(QEvent::MouseMove, p, Qt::NoButton, m_buttons); }
    void release(const QPointF& p, Qt::MouseButton button = Qt::LeftButton)
    {
        m_buttons &= ~Qt::MouseButtons(button);
        mouse(QEvent::MouseButtonRelease, p, button, m_buttons);
    }
    void click(const QPointF& p, Qt::MouseButton button = Qt::LeftButton)
    {
        move(p);
        press(p, button);
        release(p, button);
    }
    void drag(const QPointF& from, const QPointF& to)
    {
        move(from);
        press(from);
        // Four equal steps, the last one exactly on the end point: from (100, 100) to (200, 140)
        // the first stop is (125, 110). The release thus happens where the last move ended.
        for (int i = 1; i <= 4; ++i)
            move(from + (to - from) * (i / 4.0));
        release(to);
    }
    void wheel(const QPointF& picturePoint, int delta, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        const QPoint pos = at(picturePoint);
        // The pixel delta stays null and the step is in the angle delta, where 120 is one notch of
        // a common wheel. Control is the default modifier because zooming needs it.
        QWheelEvent event(QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &event);
    }

    std::unique_ptr<Tarvik::InfraredDiagram> widget;

private:
    Qt::MouseButtons m_buttons = Qt::NoButton;
};

} // namespace DiagramTest
