// The palette bar: ranges and conversions, modes, handles, strip drag, tips, reverse,
// drops, the readout and the strip picture.
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorLabel.h"
#include "app/ui/MaterialTakedAnalyze/widgets/SliderLabel.h"
#include "app/ui/MaterialTakedAnalyze/widgets/SliderTipWidget.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ToolTipWidget.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "tests/app/ui/MaterialTakedAnalyze/palettebar_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Tarvik;

namespace {

// Sends one mouse event straight to the widget and returns after it was handled, so a test can
// check the result on its next line. The buttons argument is the state after the event: a release
// therefore passes Qt::NoButton, while button() still names the left one. A move has no button of
// its own.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
{
    // The global position is worked out anew for each event. If a widget shifted itself during the
    // move, the release at the same local point has another global one.
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Presses at from, moves to to in one step, releases there (positions in the widget).
void drag(QWidget* widget, const QPoint& from, const QPoint& to)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// A strip picture of four solid bands, top to bottom.
QPixmap fourBandStrip()
{
    // Four bands of 100 rows fill the 400 rows exactly, so no row of the uninitialised pixmap
    // stays unpainted; i = 2, for example, paints rows 200 to 299 red.
    QPixmap pixmap(14, 400);
    QPainter painter(&pixmap);
    const QColor colours[] = {Qt::white, Qt::yellow, Qt::red, Qt::blue};
    for (int i = 0; i < 4; ++i)
        painter.fillRect(0, i * 100, 14, 100, colours[i]);
    return pixmap;
}

// Expected bar value in Fahrenheit for a Celsius input, in counts of 1/8192 degree, cut towards
// zero. With the factor noted in the first test, 10 degrees C gives 10 * 14745 + 32 * 8192 =
// 409594.
int fahrenheitValue(double celsius)
{
    return static_cast<int>(convertTemperature(celsius, 0, 2) * 8192);
}

} // namespace

// Feeds the same Celsius range in two units and expects the bar to hold it in counts of the
// display unit. Both rounds use one bar, so the second also covers a change of unit on a bar that
// already has a range.
TEST_F(PaletteBarTest, UpdateTempRangeSetsDisplayUnitValues)
{
    struct Case
    {
        InternationalSetting::TempUnitEnum unit;
        // Celsius, in the argument order of updateTempRange: bar top, bar bottom, upper handle,
        // lower handle.
        double range[4];
        int top, bottom, upper, lower;
    };
    // The Fahrenheit top is written out as a number, 589800 + 262144 = 851944, so one expectation
    // does not depend on convertTemperature, which the other three use.
    const Case cases[] = {
        {InternationalSetting::Celsius, {40, 10, 35, 15}, 40 * 8192, 10 * 8192, 35 * 8192, 15 * 8192},
        // 40 degrees C is 103.9970703125 degrees F with the factor 1.7999267578125.
        {InternationalSetting::Fahrenheit, {40, 10, 35, 15}, 851944, fahrenheitValue(10), fahrenheitValue(35),
         fahrenheitValue(15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        setUnit(c.unit);
        bar().updateTempRange(c.range[0], c.range[1], c.range[2], c.range[3]);
        EXPECT_EQ(bar().barTop(), c.top);
        EXPECT_EQ(bar().barBottom(), c.bottom);
        // The handles may be off by one count, about 0.0001 degree; the bar ends must match
        // exactly.
        EXPECT_NEAR(bar().upperRangeValue(), c.upper, 1);
        EXPECT_NEAR(bar().lowerRangeValue(), c.lower, 1);
        EXPECT_TRUE(bar().upperHandle()->isVisible());
        EXPECT_TRUE(bar().lowerTip()->isVisible());
    }
    // A range that is not finite clears the bar.
    setUnit(InternationalSetting::Celsius);
    // One bad value is enough: the other three are valid, yet the ends, handles, labels and band
    // must all go back to the cleared state.
    bar().updateTempRange(std::nan(""), 10, 35, 15);
    EXPECT_EQ(bar().barTop(), PseudoColorBarWidget::kUnset);
    EXPECT_EQ(bar().upperRangeValue(), PseudoColorBarWidget::kUnset);
    EXPECT_TRUE(bar().upperHandle()->isHidden());
    EXPECT_EQ(bar().maxTempText(), QStringLiteral(" 0.0") + temperatureUnitSymbol(0));
    EXPECT_TRUE(bar().strip()->rangeRect().isEmpty());
}

// A uniform scene (a wall, a camera just started) in every AGC mode and unit: the bar shows the
// range in use at its ends and the palette over the strip, never "0.0" over an empty strip.
TEST_F(PaletteBarTest, AUniformSceneShowsItsRangeOverThePalette)
{
    struct Case
    {
        const char* name;
        int mode;
        double range[4]; // picture maximum, minimum, AGC high, AGC low
        // Celsius values expected in the labels at the two ends, converted and rounded to one
        // decimal in the test.
        double top, bottom;
        bool handles;
    };
    // The manual 10..60 row has a uniform picture at 22 but a wide AGC range, and the ends must
    // show the AGC range. In the last two rows the ends differ by less than the one decimal shown,
    // so both labels read the same.
    const Case cases[] = {
        {"automatic", 1, {22, 22, 22, 22}, 22, 22, false},
        {"smart", 5, {22, 22, 22, 22}, 22, 22, false},
        {"manual 10..60", 2, {22, 22, 60, 10}, 60, 10, true},
        {"manual of no width", 2, {22, 22, 22, 22}, 22, 22, false},
        {"automatic, half a thousandth wide", 1, {30.0005, 30.0, 30.0005, 30}, 30, 30, false},
        {"automatic, one count wide", 1, {22, 22, 22.01, 22}, 22, 22, false},
    };
    for (auto unit : {InternationalSetting::Celsius, InternationalSetting::Fahrenheit}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in unit " + std::to_string(unit));
            setUnit(unit);
            // The uniform range has to replace this ordinary one rather than arrive at an empty
            // bar. The mode is still that of the previous row at this point, so ranges also arrive
            // before their mode does: the manual 10..60 row gets its range while the bar is in
            // mode 5.
            bar().updateTempRange(40, 10, 35, 15);
            bar().updateTempRange(c.range[0], c.range[1], c.range[2], c.range[3]);
            bar().setAgcMode(c.mode);
            bar().setColorBarPixmap(fourBandStrip());
            const QString symbol = temperatureUnitSymbol(unit);
            // Builds a label as the bar writes it, with a leading space and one decimal: 22
            // degrees C in Fahrenheit is 71.598, shown as 71.6.
            const auto shown = [&](double celsius) {
                return QLatin1Char(' ') + QString::number(convertTemperature(celsius, 0, unit), 'f', 1) + symbol;
            };
            EXPECT_EQ(bar().maxTempText(), shown(c.top));
            EXPECT_EQ(bar().minTempText(), shown(c.bottom));
            // Manual mode alone is not enough for handles; the range needs a width too, as the row
            // of no width shows.
            EXPECT_EQ(bar().upperHandle()->isVisible(), c.handles);
            // The palette from the top of the strip to its bottom, as drawn.
            PseudoColorLabel* strip = bar().strip();
            EXPECT_FALSE(strip->rangeRect().isEmpty());
            if (!c.handles) {
                EXPECT_LE(strip->rangeRect().top(), 1);
                // QRect::bottom() is the last row inside, so a band over the full height ends at
                // height - 1; the check leaves one pixel of slack, as the one for the top does.
                EXPECT_GE(strip->rangeRect().bottom(), strip->height() - 2);
            }
            // Grabbing renders the widget, so the colours below come from what is painted and not
            // from the stored pixmap.
            const QImage drawn = strip->grab().toImage();
            const QRect band = strip->rangeRect();
            // One eighth and seven eighths of the height are the middles of the first and last
            // colour, away from edges that scaling could blend: rows 50 and 350 of a band 400
            // high.
            EXPECT_EQ(QColor(drawn.pixel(7, band.top() + band.height() / 8)), QColor(Qt::white));
            EXPECT_EQ(QColor(drawn.pixel(7, band.top() + 7 * band.height() / 8)), QColor(Qt::blue));
        }
    }
}

// Separates two ways of changing the mode. setAgcMode, called by the program, must neither signal
// nor mark the mode as changed by the user; a new choice in the combo box must do both.
TEST_F(PaletteBarTest, ModesShowHandlesOrFitTheBarToTheAgcRange)
{
    QSignalSpy mode(&bar(), &PseudoColorBarWidget::signalChangeAGCMode);
    bar().updateTempRange(40, 10, 35, 15);
    bar().setAgcMode(1);
    EXPECT_EQ(bar().agcMode(), 1);
    EXPECT_TRUE(bar().upperHandle()->isHidden());
    EXPECT_TRUE(bar().upperTip()->isHidden());
    // In automatic mode the ends move in from 40 and 10 to the AGC range, 35 and 15.
    EXPECT_EQ(bar().barTop(), 35 * 8192);
    EXPECT_EQ(bar().barBottom(), 15 * 8192);
    EXPECT_EQ(bar().maxTempText(), QStringLiteral(" 35.0") + temperatureUnitSymbol(0));
    EXPECT_EQ(bar().minTempText(), QStringLiteral(" 15.0") + temperatureUnitSymbol(0));
    EXPECT_EQ(mode.count(), 0);
    EXPECT_FALSE(bar().agcModeChangedByUser);

    auto* downButton = bar().findChild<QAbstractButton*>(QStringLiteral("toolButtonDown"));
    // A checked button means that this end is automatic, so manual mode then brings back the upper
    // handle only.
    downButton->setChecked(true);
    bar().setAgcMode(2);
    EXPECT_TRUE(bar().upperHandle()->isVisible());
    EXPECT_TRUE(bar().upperTip()->isVisible());
    EXPECT_TRUE(bar().lowerHandle()->isHidden());
    EXPECT_EQ(mode.count(), 0);

    auto* box = bar().findChild<QComboBox*>(QStringLiteral("comboBox"));
    box->setCurrentIndex(1);
    ASSERT_EQ(mode.count(), 1);
    EXPECT_EQ(mode[0][0].value<AgcMode>(), AgcAuto);
    EXPECT_TRUE(bar().agcModeChangedByUser);
    // The mark stays set until it is cleared explicitly.
    bar().clearAgcModeChanged();
    EXPECT_FALSE(bar().agcModeChangedByUser);

    // The mode buttons, when allowed, switch one handle to automatic each.
    box->setCurrentIndex(0);
    bar().setManualButtonsVisible(true);
    // Puts the lower end back to manual. Left checked from above, it would make the second
    // argument of signalAGCUpDownMode true below.
    downButton->setChecked(false);
    bar().setAgcMode(2);
    auto* upButton = bar().findChild<QAbstractButton*>(QStringLiteral("toolButtonUp"));
    ASSERT_TRUE(upButton->isVisible());
    QSignalSpy upDown(&bar(), &PseudoColorBarWidget::signalAGCUpDownMode);
    QTest::mouseClick(upButton, Qt::LeftButton);
    ASSERT_EQ(upDown.count(), 1);
    // The arguments give the automatic state of the upper end, then of the lower.
    EXPECT_TRUE(upDown[0][0].toBool());
    EXPECT_FALSE(upDown[0][1].toBool());
    EXPECT_TRUE(bar().upperHandle()->isHidden());
    EXPECT_TRUE(bar().upperTip()->isHidden());
    EXPECT_EQ(upButton->toolTip(), QStringLiteral("Auto"));
    QTest::mouseClick(upButton, Qt::LeftButton);
    EXPECT_TRUE(bar().upperHandle()->isVisible());
    EXPECT_EQ(upButton->toolTip(), QStringLiteral("Manual"));
    // Automatic mode hides the button even though the buttons are still allowed.
    box->setCurrentIndex(1);
    EXPECT_TRUE(upButton->isHidden());
}

// Runs one sequence of drags per unit. Limits count in degrees of the display unit, while
// signalAGCValueChange carries Celsius, the low value first and the high one second.
TEST_F(PaletteBarTest, HandleDragsKeepOneDegreeSnapToTheEndsAndReportCelsius)
{
    for (auto unit : {InternationalSetting::Celsius, InternationalSetting::Fahrenheit}) {
        SCOPED_TRACE(unit);
        setUnit(unit);
        bar().updateTempRange(40, 10, 35, 15);
        bar().setAgcMode(2);
        QSignalSpy range(&bar(), &PseudoColorBarWidget::signalAGCValueChange);
        SliderLabel* upper = bar().upperHandle();
        // Down far past the lower handle: stops one degree (of the display unit) above it.
        drag(upper, QPoint(5, 5), QPoint(5, 600));
        EXPECT_GE(bar().upperRangeValue(), bar().lowerRangeValue() + 8192);
        // The handle moves in whole pixels, so it may stop up to one pixel's worth of counts above
        // the one degree limit.
        EXPECT_LE(bar().upperRangeValue(), bar().lowerRangeValue() + 8192 + bar().unitsPerPixel());
        ASSERT_GE(range.count(), 1);
        // The tip holds the display unit, so its value is converted back before it is compared
        // with the signal. The check against 15.0 after it does not rely on that conversion.
        const double lowerCelsius = convertTemperature(bar().lowerTip()->value(), unit, 0);
        EXPECT_NEAR(range.last()[0].toDouble(), lowerCelsius, 1e-9);
        EXPECT_NEAR(range.last()[0].toDouble(), 15.0, 0.1);
        // Up to the top: ends at the bar top exactly.
        drag(upper, QPoint(5, 5), QPoint(5, -700));
        EXPECT_EQ(bar().upperRangeValue(), bar().barTop());
        EXPECT_NEAR(range.last()[1].toDouble(), 40.0, 0.1);
        // A move ending within one pixel below the bar top snaps to it.
        const double upp = bar().unitsPerPixel();
        // The tip slot takes degrees, hence the division by 8192. From 1.5 pixels below the top, a
        // move of one pixel up leaves 0.5, which is inside the snapping distance.
        bar().onUpTipValueChanged((bar().barTop() - 1.5 * upp) / 8192.0);
        // Makes sure the handle starts outside the snapping distance; otherwise the equality below
        // would say nothing about the move.
        ASSERT_LT(bar().upperRangeValue(), bar().barTop() - upp);
        // Offsets follow widget coordinates, so a negative one goes up, towards higher
        // temperatures.
        bar().onUpSliderPosChange(-1);
        EXPECT_EQ(bar().upperRangeValue(), bar().barTop());
        // The lower handle down to the bottom snaps to the bar bottom.
        drag(bar().lowerHandle(), QPoint(5, 5), QPoint(5, 700));
        EXPECT_EQ(bar().lowerRangeValue(), bar().barBottom());
        // A handle that did not move reports nothing.
        const int before = range.count();
        bar().onUpSliderPosChange(0);
        EXPECT_EQ(range.count(), before);
    }
}

TEST_F(PaletteBarTest, StripDragMovesTheBandInManualModeOnly)
{
    // The handles start 10 degrees inside both ends, which leaves the band room to move.
    bar().updateTempRange(40, 10, 30, 20);
    bar().setAgcMode(2);
    PseudoColorLabel* strip = bar().strip();
    QSignalSpy moved(strip, &PseudoColorLabel::signalMovePosY);
    const QRect band = strip->rangeRect();
    const int span = bar().upperRangeValue() - bar().lowerRangeValue();
    drag(strip, band.center(), band.center() + QPoint(0, -40));
    ASSERT_EQ(moved.count(), 1);
    // The signal carries the distance from the press, negative upwards, and a single move gives a
    // single signal.
    EXPECT_EQ(moved[0][0].toInt(), -40);
    EXPECT_EQ(bar().upperRangeValue() - bar().lowerRangeValue(), span);
    EXPECT_GT(bar().upperRangeValue(), 30 * 8192);
    // The span in counts is kept exactly, but the drawn height may change by one pixel through
    // rounding.
    EXPECT_NEAR(strip->rangeRect().height(), band.height(), 1);
    // Upwards past the top: the band stops at the bar top with its width.
    drag(strip, strip->rangeRect().center(), strip->rangeRect().center() + QPoint(0, -600));
    // Stopping at the top must not squeeze the band: with a span of 10 * 8192 counts the handles
    // end at 40 and 30 degrees.
    EXPECT_EQ(bar().upperRangeValue(), bar().barTop());
    EXPECT_EQ(bar().upperRangeValue() - bar().lowerRangeValue(), span);

    // A press outside the band drags nothing.
    moved.clear();
    // The band now covers 40 to 30 of a bar from 40 to 10, the top third, so a press near the
    // bottom of the strip misses it.
    drag(strip, QPoint(5, strip->height() - 2), QPoint(5, strip->height() - 30));
    EXPECT_EQ(moved.count(), 0);

    // Automatic mode: the strip drag changes nothing.
    bar().setAgcMode(1);
    // Read after the switch, since automatic mode refits the bar. The slot is then called
    // directly, so the bar itself has to ignore the move, whatever the strip does.
    const int upper = bar().upperRangeValue();
    bar().onMoveSliderPos(-20);
    EXPECT_EQ(bar().upperRangeValue(), upper);
}

TEST_F(PaletteBarTest, TipEditsKeepTheOrderAndEnterReportsTwice)
{
    bar().updateTempRange(40, 10, 30, 20);
    bar().setAgcMode(2);
    // 29.5 is closer than one degree to the upper handle at 30, so the lower one is held at 29.
    // Values beyond the bar, 55 and 2 below, are cut to its ends at 40 and 10.
    bar().onDownTipValueChanged(29.5);
    EXPECT_EQ(bar().lowerRangeValue(), bar().upperRangeValue() - 8192);
    bar().onUpTipValueChanged(55);
    EXPECT_EQ(bar().upperRangeValue(), bar().barTop());
    bar().onDownTipValueChanged(2);
    EXPECT_EQ(bar().lowerRangeValue(), bar().barBottom());

    SliderTipWidget* tip = bar().upperTip();
    QSignalSpy imported(tip, &SliderTipWidget::signalImportEnd);
    // A widget gets keyboard focus only in an active window, and focus may arrive later, hence the
    // waits.
    QApplication::setActiveWindow(&bar());
    tip->onSetEditFouse(true);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return tip->hasEditFocus(); }, 5000));
    EXPECT_TRUE(bar().isEditingTip());
    tip->onSetEditFouse(false);
    // Leaving the edit without Enter reports nothing, so the two signals counted later both belong
    // to the second edit.
    EXPECT_EQ(imported.count(), 0);

    tip->onSetEditFouse(true);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return tip->hasEditFocus(); }, 5000));
    // With the old text selected, the typed digits replace it instead of being added to it.
    tip->spinBox()->selectAll();
    QTest::keyClicks(tip->spinBox(), QStringLiteral("33.5"));
    QTest::keyClick(tip->spinBox(), Qt::Key_Return);
    ASSERT_EQ(imported.count(), 2);
    EXPECT_DOUBLE_EQ(imported[0][0].toDouble(), 33.5);
    EXPECT_DOUBLE_EQ(imported[1][0].toDouble(), 33.5);
    EXPECT_FALSE(tip->hasEditFocus());
    // 33.5 * 8192 is the whole number 274432 and lies between the handle limits, so the comparison
    // can be exact.
    EXPECT_EQ(bar().upperRangeValue(), int(33.5 * 8192));
}

// The range boxes of the manual range show their whole value in every unit, in the
// program's look (the widths come from its style sheet).
TEST_F(PaletteBarTest, TheRangeBoxesShowTheirWholeValue)
{
    // Set before anything is measured, because the style sheet decides widths and margins.
    bar().setStyleSheet(BrixControl::libraryStyleSheet());
    const struct
    {
        InternationalSetting::TempUnitEnum unit;
        double high, low; // Celsius
    } cases[] = {
        {InternationalSetting::Celsius, 150.0, -20.0},
        {InternationalSetting::Kelvin, 60.0, 20.0},
        {InternationalSetting::Kelvin, 1200.0, -20.0},
        {InternationalSetting::Fahrenheit, 650.0, -40.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", " << c.low << " .. " << c.high);
        setUnit(c.unit);
        // The bar reaches 10 degrees past both handles, so neither value is cut to an end of the
        // bar.
        bar().updateTempRange(c.high + 10, c.low - 10, c.high, c.low);
        bar().setAgcMode(2);
        // Lets pending layout and style events run first; sizes read earlier could be out of date.
        QCoreApplication::processEvents();
        for (SliderTipWidget* tip : {bar().upperTip(), bar().lowerTip()}) {
            ASSERT_FALSE(tip->isHidden());
            QLineEdit* edit = tip->spinBox()->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            const QString text = edit->text();
            // The space left for text inside frame and margins. The 5 taken off below is two
            // pixels on either side plus one for the cursor.
            const QRect room = edit->contentsRect().marginsRemoved(edit->textMargins());
            // A line edit keeps two pixels beside its text and one for the cursor.
            EXPECT_GE(room.width() - 5, edit->fontMetrics().horizontalAdvance(text))
                << "\"" << text.toStdString() << "\" in a box of " << tip->width() << " pixels, "
                << room.width() << " of them for the text";
            // QRect::right() is the last column inside, so a box flush with the edge of a bar 103
            // wide ends at 102.
            EXPECT_LE(tip->geometry().right(), bar().width() - 1) << "the box leaves the bar";
        }
    }
}

// Setting the state from code must stay silent; clicks and the menu action must signal, and button
// and action must follow each other.
TEST_F(PaletteBarTest, ReverseToggleStateAndAction)
{
    QSignalSpy reversed(&bar(), &PseudoColorBarWidget::signalReversePseudoColor);
    auto* button = bar().findChild<QAbstractButton*>(QStringLiteral("reversePseudoColorBtn"));
    // Mode 133 cannot be reversed, so the button is disabled; mode 3 enables it again, and the
    // second argument sets its checked state.
    bar().setReverseState(133, 0);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(reversed.count(), 0);
    bar().setReverseState(3, 1);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(reversed.count(), 0);

    QAction menuAction(QStringLiteral("Reverse"));
    bar().setReverseAction(&menuAction);
    EXPECT_TRUE(menuAction.isCheckable());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(reversed.count(), 1);
    // The button was checked by setReverseState above, so the first click switches reversing off.
    EXPECT_FALSE(reversed[0][0].toBool());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(reversed.last()[0].toBool());
    EXPECT_TRUE(menuAction.isChecked());
    menuAction.trigger();
    EXPECT_FALSE(reversed.last()[0].toBool());
    EXPECT_FALSE(button->isChecked());
    menuAction.trigger();
    EXPECT_TRUE(button->isChecked());
    // The action is a local of this test, while the bar lives until TearDown, so the bar has to
    // let go of it first.
    bar().setReverseAction(nullptr);
}

TEST_F(PaletteBarTest, DropsAcceptOnlyJpegFiles)
{
    struct Case
    {
        const char* what;
        QList<QUrl> urls;
        bool text;
        bool accepted;
    };
    // One file of another type rejects the whole drag, and the suffix is compared without regard
    // to case. An empty list has nothing to reject and is accepted, while text that merely looks
    // like a file name is not.
    const Case cases[] = {
        {"jpg and png", {QUrl::fromLocalFile("/p/a.jpg"), QUrl::fromLocalFile("/p/b.png")}, false, false},
        {"capital JPG", {QUrl::fromLocalFile("/p/A.JPG")}, false, true},
        {"jpeg", {QUrl::fromLocalFile("/p/x.jpeg")}, false, true},
        {"empty url list", {}, false, true},
        {"plain text", {}, true, false},
    };
    QList<QList<QUrl>> dropped;
    // The signal passes its list by reference; appending it to dropped keeps a copy for the checks
    // after the event.
    QObject::connect(&bar(), &PseudoColorBarWidget::signalFilesBeDragedInPSCBar,
                     [&dropped](QList<QUrl>& files) { dropped << files; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMimeData mime;
        if (c.text)
            mime.setText(QStringLiteral("a.jpg"));
        else
            mime.setUrls(c.urls);
        QDragEnterEvent enter(QPoint(50, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&bar(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted);
    }
    QMimeData mime;
    // The names are out of order on purpose of the check: the list must arrive as dropped, not
    // sorted.
    const QList<QUrl> urls = {QUrl::fromLocalFile("/p/2.jpg"), QUrl::fromLocalFile("/p/1.jpeg")};
    mime.setUrls(urls);
    // Sent without a drag enter for this data, so the drop handler has to work from the event
    // alone.
    QDropEvent drop(QPointF(50, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar(), &drop);
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped[0], urls);
}

TEST_F(PaletteBarTest, ReadoutShowsTheTemperatureAndTheStripColourBesideTheStrip)
{
    for (auto unit : {InternationalSetting::Celsius, InternationalSetting::Kelvin}) {
        SCOPED_TRACE(unit);
        setUnit(unit);
        // Handles at both ends make the band fill the strip, so the picture's four colours span
        // the whole scale from 40 down to 0.
        bar().updateTempRange(40, 0, 40, 0);
        bar().setAgcMode(2);
        bar().setColorBarPixmap(fourBandStrip());
        PseudoColorLabel* strip = bar().strip();
        const QRect band = strip->rangeRect();
        const QColor expected[] = {Qt::white, Qt::yellow, Qt::red, Qt::blue};
        for (int i = 0; i < 4; ++i) {
            // The middle row of each quarter: 1/8, 3/8, 5/8 and 7/8 of the band height.
            const int y = band.top() + (2 * i + 1) * band.height() / 8;
            // No button is held, so this is a hover and not a strip drag, which manual mode would
            // also allow.
            sendMouse(strip, QEvent::MouseMove, QPoint(7, y), Qt::NoButton);
            ToolTipWidget* readout = bar().readout();
            ASSERT_TRUE(readout->isVisible());
            // The temperature falls evenly from 40 at row 0 over the strip's full height; three
            // eighths of the way down it is 25. It is worked out in Celsius and converted only for
            // the text.
            const double celsius = 40.0 - 40.0 / strip->height() * y;
            EXPECT_EQ(readout->tempLabel()->text(),
                      QString::number(convertTemperature(celsius, 0, unit), 'f', 1) + temperatureUnitSymbol(unit));
            const QColor c = expected[i];
            EXPECT_EQ(readout->colorLabel()->styleSheet(),
                      QStringLiteral("background-color: rgb(%1, %2, %3);").arg(c.red()).arg(c.green()).arg(c.blue()));
            // Compared in screen coordinates: the first column after the readout is the first
            // column of the strip, with no gap or overlap.
            EXPECT_EQ(readout->geometry().right() + 1, strip->mapToGlobal(QPoint(0, 0)).x());
        }
        // Outside the band the strip's own grey shows.
        bar().updateTempRange(40, 0, 30, 10);
        sendMouse(strip, QEvent::MouseMove, QPoint(7, 2), Qt::NoButton);
        EXPECT_EQ(bar().readout()->colorLabel()->styleSheet(), QStringLiteral("background-color: rgb(104, 108, 114);"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(strip, &leave);
        EXPECT_FALSE(bar().readout()->isVisible());
    }
}

// Mode 39 shows the built-in picture whether or not a file exists; mode 5 takes colorBar.png from
// the temporary folder and falls back to the built-in one without it.
TEST_F(PaletteBarTest, StripPictureComesFromTheTemporaryFolderOrTheBuiltInOne)
{
    const QImage builtIn(QStringLiteral(":/Editor/ColorMode/Images/ColorCode/bairen.png"));
    ASSERT_FALSE(builtIn.isNull());
    bar().setPseudoColorMode(PseudoColorMode(39));
    // A pixmap may store its pixels in another format than the file had, so the image is converted
    // back before the two are compared.
    EXPECT_EQ(bar().strip()->fullPixmap().toImage().convertToFormat(builtIn.format()), builtIn);
    bar().setPseudoColorMode(PseudoColorMode(5));
    EXPECT_EQ(bar().strip()->fullPixmap().toImage().convertToFormat(builtIn.format()), builtIn);

    ASSERT_TRUE(QDir().mkpath(LocationsSetting::tempDir()));
    QImage written(10, 256, QImage::Format_RGB32);
    // One solid colour that is saved without loss as PNG, so any pixel tells which picture was
    // loaded, and it can be compared exactly.
    written.fill(QColor(12, 200, 34));
    ASSERT_TRUE(written.save(LocationsSetting::tempDir() + QStringLiteral("colorBar.png")));
    // The mode was already 5 before the file existed; setting it again must read the picture anew
    // rather than keep the fallback.
    bar().setPseudoColorMode(PseudoColorMode(5));
    EXPECT_EQ(bar().strip()->fullPixmap().toImage().pixelColor(3, 100), QColor(12, 200, 34));
    bar().setPseudoColorMode(PseudoColorMode(39));
    EXPECT_EQ(bar().strip()->fullPixmap().toImage().convertToFormat(builtIn.format()), builtIn);
}
