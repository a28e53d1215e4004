// The temperature range slider: value mapping, geometry, constraints, throttled emissions in
// Celsius, handle and span drags (and every way a drag ends), tips and auto buttons.
#include "app/ui/MaterialTakedAnalyze/doublesliderruler.h"
#include "core/settings/basesetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <QApplication>
#include <QHoverEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace Tarvik;

namespace {

// Drives a shown 854 x 48 ruler through its setters and through hand-made mouse, hover and key
// events, and listens with signal spies. Positions run from 0 to 100000 over the span, so on the
// fixture's 20 to 40 span one degree is 5000 positions. A position change is reported at once and
// again from a timer, so a test that counts signals has to wait for the late one before it starts
// the next count. Diagnostics are gathered in this list while collectMessage is installed as Qt's
// message handler.
QStringList g_messages;

// Takes the place of Qt's own output while installed, so messages raised in that stretch are
// stored instead of printed.
void collectMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_messages << text;
}

// The members are public because the drag-ending cases reach them through a RulerTest reference
// inside lambdas, where protected access from the derived test class would not compile.
class RulerTest : public AnalysisWidgetTest
{
public:
    // The settings paths are redirected before the unit is written, since QSettings::setPath does
    // not affect QSettings objects that already exist. The unit is set before the ruler is built,
    // so the numbers in the tests read as Celsius.
    void SetUp() override
    {
        AnalysisWidgetTest::SetUp();
        ASSERT_TRUE(m_home.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        ruler = std::make_unique<DoubleSliderRuler>();
        ruler->resize(854, 48);
        ruler->move(100, 300);
        ruler->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ruler.get()));
        ruler->setSpan(20, 40);
    }
    // The ruler goes while what the base set up still stands. The reset does nothing when a test
    // has already destroyed the ruler or SetUp stopped before making it.
    void TearDown() override
    {
        ruler.reset();
        AnalysisWidgetTest::TearDown();
    }

    // Delivers the event synchronously to the target, past window hit-testing but still through
    // filters installed on the application. The local point is worked out from the global one at
    // the moment of sending, so a target that has moved since the press still gets consistent
    // coordinates. A move names no button of its own; the held ones are in buttons.
    static void send(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    QPoint centreOf(QWidget* widget) const { return widget->mapToGlobal(widget->rect().center()); }
    // Presses on the widget and moves by dx with the left button held (no release).
    void pressAndMove(QWidget* widget, int dx)
    {
        // Taken before the press, so dx counts from the pressed point even if the widget moves.
        const QPoint from = centreOf(widget);
        send(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Sent to the ruler although the press went to the widget: the drag has to follow moves
        // that arrive elsewhere.
        send(ruler.get(), QEvent::MouseMove, from + QPoint(dx, 0), Qt::LeftButton);
    }
    // The centre is read afresh, after the widget has followed the drag. No button is passed as
    // held, because a release event leaves out the button just let go.
    void release(QWidget* widget) { send(widget, QEvent::MouseButtonRelease, centreOf(widget), Qt::NoButton); }
    // Scale taken from the current handle gap: 50000 positions over a 400 pixel span would give
    // 125. QRect's width counts both edge pixels, so the result is slightly low, most noticeably
    // on a narrow span.
    double positionsPerPixel() const
    {
        return double(ruler->rightPosition() - ruler->leftPosition()) / ruler->spanRect().width();
    }

    // Declared ahead of the ruler, so it is destroyed after it and the settings directory outlives
    // the widget.
    QTemporaryDir m_home;
    std::unique_ptr<DoubleSliderRuler> ruler;
};

// A widget that counts the mouse moves it receives.
class MoveCounter : public QWidget
{
public:
    int moves = 0;

protected:
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
};

} // namespace

TEST_F(RulerTest, MapsValuesAndPositionsOverTheSpan)
{
    EXPECT_DOUBLE_EQ(ruler->valueAt(0), 20.0);
    EXPECT_DOUBLE_EQ(ruler->valueAt(100000), 40.0);
    // (30 - 20) / 20 of 100000 is 50000. The fallback of -1 lies outside the position range, so an
    // empty result shows up as a mismatch.
    EXPECT_EQ(ruler->positionOf(30.0).value_or(-1), 50000);
    EXPECT_EQ(ruler->positionOf(30.04).value_or(-1), 50000); // snapped to one decimal
    // Neither value can be converted to an int with a defined result, so the answer has to be
    // empty rather than some clamped position.
    EXPECT_FALSE(ruler->positionOf(std::nan("")).has_value());
    EXPECT_FALSE(ruler->positionOf(1e300).has_value());

    const int relayouts = ruler->relayoutCount();
    ruler->setSpan(20, 40);
    EXPECT_EQ(ruler->relayoutCount(), relayouts);
    // A change of 0.05 is smaller than the one decimal shown, yet it has to count as a new span;
    // only identical ends skip the layout.
    ruler->setSpan(20, 40.05);
    EXPECT_GT(ruler->relayoutCount(), relayouts);
}

TEST_F(RulerTest, EmitsCelsiusWhateverTheDisplayUnit)
{
    struct Case
    {
        InternationalSetting::TempUnitEnum unit;
        std::function<double(double)> toCelsius;
    };
    // The constants differ slightly from the textbook 273.15 and 1.8. EXPECT_DOUBLE_EQ tolerates
    // only a few units in the last place, so rounding them here would fail the test.
    const Case cases[] = {
        {InternationalSetting::Celsius, [](double v) { return v; }},
        {InternationalSetting::Kelvin, [](double v) { return v - 273.14990234375; }},
        {InternationalSetting::Fahrenheit, [](double v) { return (v - 32) / 1.7999267578125; }},
    };
    for (const Case& c : cases) {
        InternationalSetting().setTempUnit(c.unit);
        // The span is given in the display unit. In the Fahrenheit round, position 30000 is 68 +
        // 0.3 * 36 = 78.8, which is emitted as about 26.0.
        ruler->setSpan(68, 104);
        QSignalSpy spy(ruler.get(), &DoubleSliderRuler::signalSliderValueChanged);
        // Picks a left position other than the current one, because a call that changes nothing
        // emits nothing.
        ruler->setPositions(ruler->leftPosition() == 30000 ? 31000 : 30000, 70000);
        ASSERT_EQ(spy.count(), 1) << c.unit;
        EXPECT_DOUBLE_EQ(spy.at(0).at(0).toDouble(), c.toCelsius(ruler->currentValues().first)) << c.unit;
        EXPECT_DOUBLE_EQ(spy.at(0).at(1).toDouble(), c.toCelsius(ruler->currentValues().second)) << c.unit;
        // Lets the delayed repeat pass, or it would land in the next round's spy and spoil its
        // count of one.
        ASSERT_TRUE(spy.wait(2000));
    }
}

// A span of zero width would make the mapping divide by zero, and turning the resulting infinity
// or NaN into an int is undefined. Each setter is therefore called on it, also with values outside
// the span.
TEST_F(RulerTest, EqualSpanEndsShowTheValueWithoutDiagnosticOrUndefinedConversion)
{
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    ruler->setSpan(30, 30);
    ruler->setValues(30, 30);
    // Restoring the handler comes before the expectations, and nothing between the two installs
    // can leave the test early, so the collector does not stay in place for later tests.
    ruler->setValues(25, 35);
    ruler->setMarkerRange(29, 31);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_messages.filter(QStringLiteral("AGC_ERROR")).isEmpty()) << g_messages.join('\n').toStdString();
    EXPECT_EQ(ruler->leftLabel()->text(), QStringLiteral("30.0"));
    EXPECT_EQ(ruler->rightLabel()->text(), QStringLiteral("30.0"));
    EXPECT_DOUBLE_EQ(ruler->valueAt(12345), 30.0);
}

TEST_F(RulerTest, LaysOutTrackHandlesAndTipsFromTheSize)
{
    // A QRect built from two corners includes both, so this track is 786 x 16 pixels.
    EXPECT_EQ(ruler->trackRect(), QRect(QPoint(35, 20), QPoint(820, 35)));
    EXPECT_EQ(ruler->leftTip()->size(), QSize(128, 38));
    EXPECT_EQ(ruler->rightTip()->size(), QSize(128, 38));
    for (SliderHandle* handle : {ruler->leftHandle(), ruler->rightHandle()})
        EXPECT_EQ(handle->size(), QSize(17, 17));
    // A 17 pixel handle has a whole middle pixel, 8 from its edge. That pixel sits on the span's
    // end, so half of the handle reaches past the span.
    EXPECT_EQ(ruler->leftHandle()->geometry().center().x(), ruler->spanRect().left());
    EXPECT_EQ(ruler->rightHandle()->geometry().center().x(), ruler->spanRect().right());
    EXPECT_EQ(ruler->leftHandle()->y(), 28);
}

TEST_F(RulerTest, KeepsTheHandlesApartAndRefusesReversedValues)
{
    // Read before the call, since the scale comes from the handle gap that setValues is about to
    // shrink.
    const double perPixel = positionsPerPixel();
    const int right = ruler->rightPosition();
    ruler->setValues(35, 35); // the left handle pushed onto the right one
    EXPECT_EQ(ruler->rightPosition(), right);
    EXPECT_EQ(ruler->leftPosition(), qRound(right - 5 * perPixel));

    ruler->setValues(22, 22.1); // closer than five pixels: the left one gives way
    // The scale is now read from the narrowed span, which makes the bound a little lower than five
    // true pixels; the extra 1 absorbs rounding. The requested gap was 0.1 degree, or 500
    // positions.
    EXPECT_GE(ruler->rightPosition() - ruler->leftPosition(), qRound(5 * positionsPerPixel()) - 1);

    const int left = ruler->leftPosition();
    const int rightNow = ruler->rightPosition();
    // A reversed pair is dropped whole: the ends are neither swapped nor clamped.
    ruler->setValues(40, 30);
    EXPECT_EQ(ruler->leftPosition(), left);
    EXPECT_EQ(ruler->rightPosition(), rightNow);
}

TEST_F(RulerTest, ThrottlesEmissionsToTheFirstAndLastOfABurst)
{
    QSignalSpy spy(ruler.get(), &DoubleSliderRuler::signalSliderValueChanged);
    // One change: the same pair at once and 200 ms later.
    ruler->setPositions(30000, 70000);
    ASSERT_EQ(spy.count(), 1);
    ASSERT_TRUE(spy.wait(2000));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0), spy.at(1));
    spy.clear();

    // Five changes in a burst: the first at once, the fifth later.
    for (int i = 1; i <= 5; ++i)
        ruler->setPositions(30000 + i * 1000, 70000);
    // The loop does not return to the event loop, so the timer cannot fire between the five calls.
    // The immediate report carries 31000, which is 26.2, and the delayed one 35000, which is 27.0.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(spy.at(0).at(0).toDouble(), ruler->valueAt(31000));
    ASSERT_TRUE(spy.wait(2000));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_DOUBLE_EQ(spy.at(1).at(0).toDouble(), ruler->valueAt(35000));
    spy.clear();

    // setValues: only the delayed emission.
    ruler->setValues(24, 36);
    EXPECT_EQ(spy.count(), 0);
    ASSERT_TRUE(spy.wait(2000));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(spy.at(0).at(0).toDouble(), 24.0);
    spy.clear();

    // setValuesSilently and a move inside the dead band: nothing; the next real change is
    // then the only thing heard (twice).
    ruler->setValuesSilently(26, 34);
    EXPECT_DOUBLE_EQ(ruler->currentValues().first, 26.0);
    // Ten positions are only 0.002 degrees here, too little to count as a change.
    ruler->setPositions(ruler->leftPosition() + 10, ruler->rightPosition() + 10);
    EXPECT_EQ(spy.count(), 0);
    ruler->setPositions(20000, 80000);
    ASSERT_EQ(spy.count(), 1);
    ASSERT_TRUE(spy.wait(2000));
    ASSERT_EQ(spy.count(), 2);
    // Both reports have to carry 24.0. A 26.0 in either would be a leftover of the silent call.
    EXPECT_DOUBLE_EQ(spy.at(0).at(0).toDouble(), ruler->valueAt(20000));
    EXPECT_DOUBLE_EQ(spy.at(1).at(0).toDouble(), ruler->valueAt(20000));
}

TEST_F(RulerTest, SilentValuesThatMoveNothingDoNotSwallowTheNextChange)
{
    // Writes back the values already shown. If the silent call left a mark to skip one change
    // notice, nothing would use it up here and the real change below would go unreported.
    ruler->setValuesSilently(ruler->currentValues().first, ruler->currentValues().second);
    QSignalSpy spy(ruler.get(), &DoubleSliderRuler::signalSliderValueChanged);
    ruler->setPositions(10000, 90000);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(RulerTest, HandleDragsMoveOnEvenPixelOffsets)
{
    QSignalSpy manual(ruler.get(), &DoubleSliderRuler::signalAgcMannulMode);
    const int left = ruler->leftPosition();
    pressAndMove(ruler->leftHandle(), 1);
    EXPECT_EQ(ruler->leftPosition(), left);
    EXPECT_EQ(manual.count(), 0);
    // The handle has not moved, so this point is again one pixel from the press: repeated odd
    // offsets do not add up to a step.
    send(ruler.get(), QEvent::MouseMove, centreOf(ruler->leftHandle()) + QPoint(1, 0), Qt::LeftButton);
    release(ruler->leftHandle());

    pressAndMove(ruler->rightHandle(), -2);
    release(ruler->rightHandle());
    EXPECT_LT(ruler->rightPosition(), 75000);
    // The spy has covered both drags, so this single report also shows that the one-pixel drag
    // gave none.
    ASSERT_EQ(manual.count(), 1);
    EXPECT_EQ(manual.at(0).at(0).value<AgcMode>(), AgcManual);
}

TEST_F(RulerTest, SpanDragsStopAtTheEndsAndKeepTheWidth)
{
    struct Case
    {
        int dx;
        int expectedLeft;
        int expectedRight;
    };
    // 2000 pixels exceed the ruler's 854, so the drag runs into the end. The width of 50000 has to
    // survive, which puts the other edge at 50000.
    for (const Case& c : {Case{2000, 50000, 100000}, Case{-2000, 0, 50000}}) {
        ruler->setPositions(25000, 75000);
        QSignalSpy manual(ruler.get(), &DoubleSliderRuler::signalAgcMannulMode);
        pressAndMove(ruler->spanOverlay(), c.dx);
        release(ruler->spanOverlay());
        EXPECT_EQ(ruler->leftPosition(), c.expectedLeft) << c.dx;
        EXPECT_EQ(ruler->rightPosition(), c.expectedRight) << c.dx;
        EXPECT_GE(manual.count(), 1);
    }
}

TEST_F(RulerTest, ALostReleaseDoesNotKeepEatingMouseMoves)
{
    MoveCounter other;
    // QApplication discards a move without buttons for a widget that has no mouse tracking, so the
    // move sent after the drag's end would not be counted otherwise.
    other.setMouseTracking(true);
    other.resize(50, 50);
    struct Case
    {
        const char* name;
        std::function<void(RulerTest&, QWidget*)> end;
    };
    // Ways in which a drag stops without its release event. Each gets the dragged widget, and the
    // ruler through the test reference, so the lambdas need no captures.
    const Case cases[] = {
        {"ungrab", [](RulerTest&, QWidget* w) {
             QEvent event(QEvent::UngrabMouse);
             QApplication::sendEvent(w, &event);
         }},
        {"application deactivated", [](RulerTest&, QWidget*) {
             QEvent event(QEvent::ApplicationDeactivate);
             QApplication::sendEvent(qApp, &event);
         }},
        {"move without button", [](RulerTest& t, QWidget* w) {
             send(t.ruler.get(), QEvent::MouseMove, t.centreOf(w) + QPoint(4, 0), Qt::NoButton);
         }},
        {"ruler hidden", [](RulerTest& t, QWidget*) { t.ruler->hide(); }},
    };
    for (const Case& c : cases) {
        for (QWidget* dragged : {static_cast<QWidget*>(ruler->leftHandle()), static_cast<QWidget*>(ruler->spanOverlay())}) {
            // The last case leaves the ruler hidden, so it has to be shown again before the next
            // press.
            ruler->show();
            ruler->setPositions(25000, 75000);
            pressAndMove(dragged, 2);
            other.moves = 0;
            send(&other, QEvent::MouseMove, other.mapToGlobal(QPoint(5, 5)), Qt::LeftButton);
            if (dragged != ruler->spanOverlay())
                EXPECT_EQ(other.moves, 0) << c.name; // the handle's drag eats moves
            c.end(*this, dragged);
            other.moves = 0;
            // With the drag over, the move has to reach the other widget exactly once.
            send(&other, QEvent::MouseMove, other.mapToGlobal(QPoint(5, 5)), Qt::NoButton);
            EXPECT_EQ(other.moves, 1) << c.name;
            EXPECT_FALSE(ruler->leftHandle()->isDragging()) << c.name;
            EXPECT_FALSE(ruler->spanOverlay()->isDragging()) << c.name;
        }
    }
}

// A drag affects moves sent to other widgets, so whatever it set up has to go with the ruler. The
// left button is still held here, which is why the counter needs no mouse tracking.
TEST_F(RulerTest, DestroyingTheRulerDuringADragReleasesTheMouse)
{
    MoveCounter other;
    pressAndMove(ruler->leftHandle(), 2);
    ruler.reset();
    send(&other, QEvent::MouseMove, other.mapToGlobal(QPoint(5, 5)), Qt::LeftButton);
    EXPECT_EQ(other.moves, 1);
}

TEST_F(RulerTest, TipsOpenOnHoverAndEditTheLimits)
{
    QHoverEvent enter(QEvent::HoverEnter, QPointF(3, 3), QPointF(-1, -1));
    QApplication::sendEvent(ruler->leftHandle(), &enter);
    EXPECT_TRUE(ruler->leftTip()->isVisible());
    EXPECT_FALSE(ruler->leftLabel()->isVisible());
    EXPECT_FALSE(ruler->rightTip()->isVisible());
    EXPECT_TRUE(ruler->leftHandle()->isHoverPicture());

    // Escape puts the last committed value back.
    auto* spin = ruler->leftTip()->spinBox();
    auto* edit = spin->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    const double committed = ruler->leftTip()->lastCommittedValue();
    EXPECT_DOUBLE_EQ(committed, 25.0);
    // setText changes only the text being edited; the value to return to is the 25.0 committed
    // before.
    edit->setText(QStringLiteral("33.3"));
    QTest::keyClick(spin, Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(spin->value(), committed);
    EXPECT_EQ(edit->text(), QStringLiteral("25.0"));

    // Return commits.
    QSignalSpy values(ruler.get(), &DoubleSliderRuler::signalSliderValueChanged);
    QSignalSpy manual(ruler.get(), &DoubleSliderRuler::signalAgcMannulMode);
    edit->setText(QStringLiteral("27.5"));
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(ruler->currentValues().first, 27.5);
    EXPECT_EQ(values.count(), 1);
    EXPECT_GE(manual.count(), 1);
    EXPECT_DOUBLE_EQ(ruler->leftTip()->lastCommittedValue(), 27.5);

    // Tab moves to the other tip.
    QTest::keyClick(spin, Qt::Key_Tab);
    EXPECT_FALSE(ruler->leftTip()->isVisible());
    EXPECT_TRUE(ruler->rightTip()->isVisible());
    // Keyboard focus can arrive later through the event loop, and either the spin box or its inner
    // line edit may hold it, so both are accepted while polling.
    ASSERT_TRUE(PostedWaits::waitFor(
        [&] {
            return ruler->rightTip()->spinBox()->hasFocus() ||
                   QApplication::focusWidget() == ruler->rightTip()->spinBox()->findChild<QLineEdit*>();
        },
        2000));
}

TEST_F(RulerTest, DoubleClickOpensTheTipForTyping)
{
    QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(ruler->rightHandle()->mapToGlobal(QPoint(3, 3))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ruler->rightHandle(), &press);
    EXPECT_TRUE(ruler->rightTip()->isVisible());
    EXPECT_FALSE(ruler->rightLabel()->isVisible());
    EXPECT_FALSE(ruler->leftTip()->isVisible());
    ASSERT_TRUE(PostedWaits::waitFor(
        [&] {
            return ruler->rightTip()->spinBox()->hasFocus() ||
                   QApplication::focusWidget() == ruler->rightTip()->spinBox()->findChild<QLineEdit*>();
        },
        2000));
    // Pairs the double click's pressed button with a release, so the handle is not left pressed at
    // teardown.
    release(ruler->rightHandle());
}

TEST_F(RulerTest, HalfwayValuesGoUpOnTheRightLabelAndInTheTipsOnly)
{
    ruler->setSpan(0, 10);
    // Position 1500 of 100000 on a 0 to 10 span. Plain one-decimal formatting gives 0.1, rounding
    // halves upward gives 0.2, and the two labels differ on purpose in this.
    ruler->setPositions(1500, 1500); // 0.15, just below the half in binary
    EXPECT_EQ(ruler->leftLabel()->text(), QStringLiteral("0.1"));
    EXPECT_EQ(ruler->rightLabel()->text(), QStringLiteral("0.2"));
    EXPECT_DOUBLE_EQ(ruler->leftTip()->spinBox()->value(), 0.2);
    EXPECT_DOUBLE_EQ(ruler->rightTip()->spinBox()->value(), 0.2);
}

TEST_F(RulerTest, AutoButtonsReportTheValueSource)
{
    ruler->setAutoButtonsVisible(true);
    EXPECT_FALSE(ruler->leftTip()->isAutoButtonVisible());
    EXPECT_FALSE(ruler->isLeftAutoChecked());

    ruler->enableAutoSwitch();
    // Asked for again, because the request made before enableAutoSwitch had no effect.
    ruler->setAutoButtonsVisible(true);
    EXPECT_TRUE(ruler->leftTip()->isAutoButtonVisible());
    EXPECT_TRUE(ruler->rightTip()->isAutoButtonVisible());

    QSignalSpy source(ruler.get(), &DoubleSliderRuler::signalManualValueSrcMode);
    ruler->leftTip()->autoButton()->toggle();
    ASSERT_EQ(source.count(), 1);
    EXPECT_EQ(source.at(0), (QList<QVariant>{0, 1}));
    EXPECT_TRUE(ruler->isLeftAutoChecked());

    source.clear();
    // Four pixels, an even offset, so the handle really moves. Moving it by hand unchecks the auto
    // button and gives two reports, whose order is fixed as well.
    pressAndMove(ruler->leftHandle(), 4);
    release(ruler->leftHandle());
    ASSERT_EQ(source.count(), 2);
    EXPECT_EQ(source.at(0), (QList<QVariant>{0, 0}));
    EXPECT_EQ(source.at(1), (QList<QVariant>{0, 1}));
    EXPECT_FALSE(ruler->isLeftAutoChecked());
}
