// The frame with slider: clamped value, help tip, showing over the area above it.
#include "app/ui/MaterialTakedAnalyze/widgets/FrameWithSlider.h"
#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace Tarvik;

class FrameWithSliderTest : public AnalysisWidgetTest {};

TEST_F(FrameWithSliderTest, ValueClampsAndEmitsOncePerChange)
{
    FrameWithSlider frame;
    QSignalSpy changed(&frame, &FrameWithSlider::signalSliderChanged);
    // Values outside the range are clamped, not refused: 150 becomes 100 and -3 becomes 0. Each
    // one changes the value, so each one emits.
    frame.setSliderValue(150);
    EXPECT_EQ(frame.sliderValue(), 100);
    frame.setSliderValue(-3);
    EXPECT_EQ(frame.sliderValue(), 0);
    // The value is already 0 after the clamp of -3, so this call must stay silent. The count of 2
    // below proves it.
    frame.setSliderValue(0);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toInt(), 100);
    EXPECT_EQ(changed[1][0].toInt(), 0);
}

TEST_F(FrameWithSliderTest, HelpButtonShowsTheTipAboveIt)
{
    FrameWithSlider frame;
    frame.setHelpTip(QStringLiteral("How transparent the overlay is"));
    frame.show();
    // The button is found by its object name, so renaming it in the widget makes this lookup
    // return null.
    auto* help = frame.findChild<QAbstractButton*>(QStringLiteral("m_alphaDescriptionBtn"));
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(help, Qt::LeftButton);
    const auto calls = BrixControl::Testing::toolTipCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, QStringLiteral("How transparent the overlay is"));
    EXPECT_EQ(calls[0].widgetName, QStringLiteral("m_alphaDescriptionBtn"));
    EXPECT_EQ(calls[0].direction, 1);
    EXPECT_EQ(calls[0].gap, 0);
}

TEST_F(FrameWithSliderTest, MouseOverTheHotAreaShowsAndElsewhereHides)
{
    QWidget parent;
    parent.setGeometry(100, 100, 400, 300);
    auto* frame = new FrameWithSlider(&parent);
    // The flags turn the child into a window of its own, so the geometry on the next line is in
    // global coordinates like the parent's.
    frame->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    frame->setGeometry(150, 500, 300, 32);
    parent.show();
    frame->hide();
    // Hot area: x from 150 + (300 - 400) / 2 = 100 to 500, y from 500 - 300 - 3 = 197 to 500.
    EXPECT_EQ(frame->hotArea(), QRect(QPoint(100, 197), QPoint(500, 500)));
    // Sends the move straight to the frame, even while it is hidden, with the local position
    // derived from the global one. The real cursor plays no part.
    auto move = [frame](QPoint global) {
        QMouseEvent event(QEvent::MouseMove, frame->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(frame, &event);
    };
    move(QPoint(120, 300));
    EXPECT_TRUE(frame->isVisible());
    // x = 90 lies left of the hot area, which starts at 100.
    move(QPoint(90, 300));
    EXPECT_FALSE(frame->isVisible());
    // y = 510 is below the hot area but inside the frame itself (150 to 450, 500 to 532), which
    // also counts as being over it.
    move(QPoint(160, 510));
    EXPECT_TRUE(frame->isVisible());
    // y = 150 is above the upper edge at 197.
    move(QPoint(300, 150));
    EXPECT_FALSE(frame->isVisible());

    // Without a parent nothing happens.
    FrameWithSlider alone;
    alone.show();
    QMouseEvent far(QEvent::MouseMove, QPoint(0, 0), QPoint(5000, 5000), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&alone, &far);
    EXPECT_TRUE(alone.isVisible());
}
