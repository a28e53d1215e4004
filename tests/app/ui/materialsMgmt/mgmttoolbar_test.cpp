// The library window's material tool bar and its colour-tag picker: the strip's order and
// signals, the leave rule, the remembered grouping and sorting with their marks and signals,
// the picker's opening rules, and what the tool bar writes back to the user record.
#include "app/control/library/material/material.h" // the ColorTag meta type
#include "app/ui/materialsMgmt/colortagoperate.h"
#include "app/ui/materialsMgmt/mgmttoolbar.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/support/gui/program_sheet.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHoverEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdlib>

#include <memory>

using Tarvik::ColorTagOperate;
using Tarvik::MgmtToolBar;

namespace {

// Whether the icon is the picture of that resource (compared by rendering both).
bool sameIcon(const QIcon& icon, const char* path)
{
    // A null path stands for "no mark expected", so one function serves for both cases. A missing
    // icon never matches a real path.
    if (!path)
        return icon.isNull();
    if (icon.isNull())
        return false;
    // QIcon has no comparison of its own, so both are drawn at the same size and compared pixel by
    // pixel.
    return icon.pixmap(24, 24).toImage() == QIcon(QLatin1String(path)).pixmap(24, 24).toImage();
}

// The marks in the menus: kCheck for the chosen grouping, kDown for a descending and kUp for an
// ascending sort order.
const char* const kCheck = ":/Editor/Button/Images/Button/common_check.svg";
const char* const kDown = ":/Editor/Button/Images/Button/b.svg";
const char* const kUp = ":/Editor/Button/Images/Button/a.svg";

// Takes a global point because the leave rule is about places outside the widget as well. The
// event is sent directly and handled before the call returns, so the caller can check the result
// at once, wherever the real pointer is.
void sendMouseMove(QWidget* widget, const QPoint& global)
{
    QMouseEvent move(QEvent::MouseMove, widget->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

// Each test starts without a stored user record and under an organisation name of its own. Tests
// that need remembered choices write them with a UIRecord before calling make(), since the tool
// bar takes them up in initUi().
class MgmtToolBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_organisation = QCoreApplication::organizationName();
        QCoreApplication::setOrganizationName(
            QStringLiteral("Mgmt") + QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A record left by an earlier run would bring its grouping and sorting into this one, and
        // the first-start defaults could not be tested.
        QFile::remove(BaseRecord::filePath());
        // QSignalSpy can record arguments only of types known to the meta-type system, so these
        // are registered before any spy is connected.
        qRegisterMetaType<ColorTag>();
        qRegisterMetaType<Tarvik::DateFilterFlag>();
        qRegisterMetaType<Tarvik::SortMode>();
        qRegisterMetaType<Qt::SortOrder>();
    }
    void TearDown() override
    {
        // The tool bar writes its choices back when it is destroyed, so the window goes while the
        // test's organisation name is still set.
        m_window.reset();
        QCoreApplication::setOrganizationName(m_organisation);
    }
    // A tool bar in a shown window; spies connected before initUi see its first emissions.
    MgmtToolBar* make(const std::function<void(MgmtToolBar*)>& beforeInit = {})
    {
        // The window owns the tool bar, so the returned pointer is valid only until m_window is
        // reset. A second call in the same test would replace the window and invalidate the first
        // pointer.
        m_window = std::make_unique<QWidget>();
        m_window->resize(854, 40);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* toolBar = new MgmtToolBar(m_window.get());
        layout->addWidget(toolBar);
        // initUi() already announces the remembered grouping. A spy connected after make() has
        // returned would miss that signal, so this hook runs before it.
        if (beforeInit)
            beforeInit(toolBar);
        toolBar->initUi();
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return toolBar;
    }
    template <class T>
    T* child(MgmtToolBar* toolBar, const char* name)
    {
        return toolBar->findChild<T*>(QLatin1String(name));
    }
    QAction* timeAction(MgmtToolBar* toolBar, int data)
    {
        // Actions are found by their stored number and not by their text, which depends on the
        // language: 0 is yearly, 1 monthly and 2 daily. Null if there is none.
        for (QAction* action : toolBar->timeMenu()->actions())
            if (action->data().toInt() == data)
                return action;
        return nullptr;
    }
    QAction* sortAction(MgmtToolBar* toolBar, int data)
    {
        // As with the time actions, the number identifies the choice: 0 is the time and 3 the
        // name.
        for (QAction* action : toolBar->sortMenu()->actions())
            if (action->data().toInt() == data)
                return action;
        return nullptr;
    }
    // Resetting this destroys the tool bar too, which tests use to make it write its choices to
    // the user record.
    std::unique_ptr<QWidget> m_window;
    QString m_organisation;
};

TEST_F(MgmtToolBarTest, TheStripReadsRedToNoneAndReportsItsButtons)
{
    ColorTagOperate strip;
    strip.resize(180, 40);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    EXPECT_EQ(strip.height(), 40);
    // The two arrays run in parallel, so the button at one position must report the tag at the
    // same position of the other.
    const char* order[] = {"R_Button", "Y_Button", "B_Button", "G_Button", "Grey_Button", "N_Button"};
    const ColorTag values[] = {ColorTag_Red, ColorTag_Yellow, ColorTag_Blue, ColorTag_Green, ColorTag_Grey, ColorTag_None};
    QSignalSpy clicked(&strip, &ColorTagOperate::signalColorTagClicked);
    QSignalSpy hidden(&strip, &ColorTagOperate::signalColorOperateHide);
    int lastX = -1;
    for (int i = 0; i < 6; ++i) {
        auto* button = strip.findChild<QPushButton*>(QLatin1String(order[i]));
        ASSERT_TRUE(button) << order[i];
        EXPECT_EQ(button->size(), QSize(20, 20));
        // Each button must start further right than the one before, which checks the order on the
        // screen and not just that the buttons exist. The start value of -1 lets the first one sit
        // at 0.
        EXPECT_GT(button->x(), lastX) << order[i];
        lastX = button->x();
        QTest::mouseClick(button, Qt::LeftButton);
        // Compared with the running total, so a button that reported twice or not at all is caught
        // at its own turn.
        ASSERT_EQ(clicked.count(), i + 1);
        EXPECT_EQ(clicked.last().at(0).value<ColorTag>(), values[i]) << order[i];
    }
    EXPECT_TRUE(strip.isVisible()) << "a click leaves the strip open";
    EXPECT_EQ(hidden.count(), 0);
}

TEST_F(MgmtToolBarTest, TheStripHidesWhenTheMouseLeavesItAndTheBandAbove)
{
    ColorTagOperate strip;
    strip.setWindowFlags(Qt::Popup);
    strip.setGeometry(200, 200, 180, 40);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    QSignalSpy hidden(&strip, &ColorTagOperate::signalColorOperateHide);
    // Read after the strip is shown, because the platform may place the window a little away from
    // the requested point. The points below are all relative to the real place.
    const QRect g = strip.geometry();
    // Inside, then in the band above (41 rows up, 72 columns right): still open.
    for (const QPoint& at : {g.center(), QPoint(g.left(), g.top() - 41), QPoint(g.left() + 72, g.top() - 1)}) {
        // The points lie on the limits: the last open row is 41 above the top and the last open
        // column 72 right of the left edge. With the strip at 200, 200 that means y from 159 and x
        // up to 272.
        sendMouseMove(&strip, at);
        EXPECT_TRUE(strip.isVisible()) << at.x() << "," << at.y();
    }
    EXPECT_EQ(hidden.count(), 0);
    // Above the strip but beyond the band, although the strip itself is that wide.
    sendMouseMove(&strip, QPoint(g.left() + 73, g.top() - 1));
    EXPECT_FALSE(strip.isVisible());
    // Column 73 is the first one outside, 273 in the same example, and the strip must hide and say
    // so exactly once.
    EXPECT_EQ(hidden.count(), 1);
}

TEST_F(MgmtToolBarTest, FirstStartGroupsByDayAndSortsByTimeDescending)
{
    // Pointers, because a spy needs the tool bar and that exists only inside make(). They are
    // filled in the hook, before initUi() sends anything.
    std::unique_ptr<QSignalSpy> time, tag;
    MgmtToolBar* toolBar = make([&](MgmtToolBar* bar) {
        time = std::make_unique<QSignalSpy>(bar, &MgmtToolBar::signalTimeGroupPreview);
        tag = std::make_unique<QSignalSpy>(bar, &MgmtToolBar::signalColorTagGroupPreview);
    });
    // Exactly one announcement at the start: the day grouping is reported once, and the tag
    // grouping not at all.
    ASSERT_EQ(time->count(), 1);
    EXPECT_EQ(time->at(0).at(0).value<Tarvik::DateFilterFlag>(), Tarvik::DateFilter_Day);
    EXPECT_EQ(tag->count(), 0);
    EXPECT_TRUE(timeAction(toolBar, 2)->isChecked());
    EXPECT_TRUE(sameIcon(timeAction(toolBar, 2)->icon(), kCheck));
    EXPECT_TRUE(sameIcon(toolBar->timeMenu()->icon(), kCheck));
    // Only the current sort choice carries a mark, and the arrow also tells its direction. Time is
    // marked as descending, so the name has no icon.
    EXPECT_TRUE(sameIcon(sortAction(toolBar, 0)->icon(), kDown));
    EXPECT_TRUE(sortAction(toolBar, 3)->icon().isNull());
    // Buttons after initUi.
    EXPECT_FALSE(child<QPushButton>(toolBar, "DeleteButton")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(toolBar, "ColorTagBtn")->isCheckable());
    EXPECT_FALSE(child<QPushButton>(toolBar, "GroupButton")->isVisible());
    EXPECT_EQ(child<QPushButton>(toolBar, "LeadButton")->text(),
              QCoreApplication::translate("Tarvik::MgmtToolBar", "Import"));
    // The picker is a child of the button, so it lives and dies with it, but the popup flag makes
    // it a window of its own that can reach beyond the tool bar.
    EXPECT_EQ(toolBar->colorTagOperate()->parentWidget(), child<QPushButton>(toolBar, "ColorTagBtn"));
    EXPECT_TRUE(toolBar->colorTagOperate()->windowFlags() & Qt::Popup);
    EXPECT_FALSE(toolBar->colorTagOperate()->isVisible());
}

TEST_F(MgmtToolBarTest, GroupingChoices)
{
    {
        // The record lives in a block of its own, so it is closed before make() lets the tool bar
        // read the stored values. Group mode 1 is by tag, and time unit 1 is monthly.
        UIRecord record;
        record.setGroupMode(1);
        record.setSortTime(1);
    }
    std::unique_ptr<QSignalSpy> time, tag;
    MgmtToolBar* toolBar = make([&](MgmtToolBar* bar) {
        time = std::make_unique<QSignalSpy>(bar, &MgmtToolBar::signalTimeGroupPreview);
        tag = std::make_unique<QSignalSpy>(bar, &MgmtToolBar::signalColorTagGroupPreview);
    });
    // Only the remembered grouping is announced. The stored monthly unit stays in the background
    // until a time action is chosen.
    EXPECT_EQ(tag->count(), 1);
    EXPECT_EQ(time->count(), 0);
    EXPECT_TRUE(toolBar->tagGroupAction()->isChecked());
    EXPECT_TRUE(toolBar->timeMenu()->icon().isNull());
    // "Monthly" while grouping by tag, the time unit already monthly: still announced.
    timeAction(toolBar, 1)->trigger();
    // The unit itself does not change here, but the grouping goes from tag to time. A check for a
    // changed unit alone would swallow this signal.
    ASSERT_EQ(time->count(), 1);
    EXPECT_EQ(time->last().at(0).value<Tarvik::DateFilterFlag>(), Tarvik::DateFilter_Month);
    EXPECT_EQ(toolBar->groupMode(), 0);
    EXPECT_FALSE(toolBar->tagGroupAction()->isChecked());
    EXPECT_TRUE(toolBar->tagGroupAction()->icon().isNull());
    // "Monthly" again: nothing.
    timeAction(toolBar, 1)->trigger();
    // Now neither the unit nor the grouping changes, so the count must stay at 1.
    EXPECT_EQ(time->count(), 1);
    // "Annually": the monthly mark goes.
    timeAction(toolBar, 0)->trigger();
    EXPECT_EQ(time->count(), 2);
    EXPECT_TRUE(timeAction(toolBar, 1)->icon().isNull());
    EXPECT_TRUE(sameIcon(timeAction(toolBar, 0)->icon(), kCheck));
    // Tag: time marks cleared; again: nothing more.
    toolBar->tagGroupAction()->trigger();
    EXPECT_EQ(tag->count(), 2);
    EXPECT_EQ(toolBar->groupMode(), 1);
    EXPECT_TRUE(toolBar->timeMenu()->icon().isNull());
    for (QAction* action : toolBar->timeMenu()->actions())
        EXPECT_FALSE(action->isChecked());
    // Triggering a checkable action that is already checked can switch it off. The grouping must
    // keep its mark, and no second announcement may follow.
    toolBar->tagGroupAction()->trigger();
    EXPECT_EQ(tag->count(), 2);
    EXPECT_TRUE(toolBar->tagGroupAction()->isChecked());
}

TEST_F(MgmtToolBarTest, SortChoicesFlipOrdersAndAreRemembered)
{
    {
        UIRecord record;
        // The second argument is the order, 1 for descending and 0 for ascending, and the last
        // call also decides the current mode. After these three calls time is current and
        // ascending, and the name is stored as descending.
        record.setSortMode(0, 1);
        record.setSortMode(3, 1);
        record.setSortMode(0, 0); // time current, ascending
    }
    MgmtToolBar* toolBar = make();
    EXPECT_TRUE(sameIcon(sortAction(toolBar, 0)->icon(), kUp));
    QSignalSpy sort(toolBar, &MgmtToolBar::signalSortPreview);
    // Choosing a sort action flips its stored order: the name was stored as descending, so the
    // first click reports ascending and the second descending again. The mark moves from time to
    // name with the first click.
    sortAction(toolBar, 3)->trigger();
    ASSERT_EQ(sort.count(), 1);
    EXPECT_EQ(sort.last().at(0).value<Tarvik::SortMode>(), Tarvik::SortMode_Name);
    EXPECT_EQ(sort.last().at(1).value<Qt::SortOrder>(), Qt::AscendingOrder);
    EXPECT_TRUE(sortAction(toolBar, 0)->icon().isNull());
    EXPECT_TRUE(sameIcon(sortAction(toolBar, 3)->icon(), kUp));
    sortAction(toolBar, 3)->trigger();
    EXPECT_EQ(sort.last().at(1).value<Qt::SortOrder>(), Qt::DescendingOrder);
    EXPECT_TRUE(sameIcon(sortAction(toolBar, 3)->icon(), kDown));
    // The window is destroyed before the record is opened, as the choices are written only then. A
    // record read earlier would still hold the old values.
    m_window.reset(); // the tool bar writes back
    UIRecord record;
    EXPECT_EQ(record.sortMode(), 3);
    EXPECT_EQ(record.sortOrder(3), 1);
    EXPECT_EQ(record.sortOrder(0), 0) << "the time order stays as stored";
    EXPECT_EQ(record.groupMode(), 0);
    // Neither grouping nor time unit was stored or changed in this test, so the first-start values
    // come back: by time, with the unit for days.
    EXPECT_EQ(record.sortTime(), 2);
}

TEST_F(MgmtToolBarTest, ThePickerOpensOnLeftPressOrHoverWhileEnabled)
{
    MgmtToolBar* toolBar = make();
    auto* tagButton = child<QPushButton>(toolBar, "ColorTagBtn");
    ColorTagOperate* picker = toolBar->colorTagOperate();
    QSignalSpy relayed(toolBar, &MgmtToolBar::signalColorTagClicked);

    QTest::mousePress(tagButton, Qt::RightButton);
    EXPECT_FALSE(picker->isVisible());
    // While the button is disabled, both ways of opening are tried, a left press and a hover. The
    // hover event is sent straight to the button so that the test does not depend on where the
    // pointer is.
    toolBar->setColorTagEnabled(false);
    QTest::mousePress(tagButton, Qt::LeftButton);
    QHoverEvent hover(QEvent::HoverMove, QPointF(3, 3), QPointF(2, 2));
    QApplication::sendEvent(tagButton, &hover);
    EXPECT_FALSE(picker->isVisible());

    toolBar->setColorTagEnabled(true);
    QTest::mousePress(tagButton, Qt::LeftButton);
    ASSERT_TRUE(picker->isVisible());
    EXPECT_TRUE(tagButton->isChecked());
    const QPoint g = toolBar->mapToGlobal(toolBar->pos());
    // The offscreen platform may add its 2-pixel window frame to the popup's position.
    const QPoint wanted(g.x() + tagButton->geometry().left(), g.y() + tagButton->geometry().bottom() + 11);
    // The distance is the sum of both directions, so 4 allows the frame's two pixels across and
    // two down.
    EXPECT_LE((picker->pos() - wanted).manhattanLength(), 4) << picker->pos().x() << "," << picker->pos().y();
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("Grey_Button")), Qt::LeftButton);
    ASSERT_EQ(relayed.count(), 1);
    EXPECT_EQ(relayed.last().at(0).value<ColorTag>(), ColorTag_Grey);
    // Leaving the picker unchecks the button.
    sendMouseMove(picker, picker->geometry().bottomRight() + QPoint(50, 50));
    EXPECT_FALSE(picker->isVisible());
    EXPECT_FALSE(tagButton->isChecked());
    picker->hide();
}

namespace {

// Compares each colour channel on its own, with the limit included. For a red of 229 everything
// from 205 to 253 passes, which leaves room for smoothed edges. Transparency is not looked at.
bool near(const QColor& shown, const QColor& wanted, int tolerance = 24)
{
    return std::abs(shown.red() - wanted.red()) <= tolerance && std::abs(shown.green() - wanted.green()) <= tolerance &&
           std::abs(shown.blue() - wanted.blue()) <= tolerance;
}

std::string colourText(const QColor& colour)
{
    return colour.name().toStdString();
}

// A press and a release of the left button at a point of the tool bar's window, given to the
// window as the window system gives it (an open popup gets the events first).
void clickInWindow(QWidget* widget, const QPoint& at)
{
    // The native window exists only once the widget has been shown, so this needs a tool bar from
    // make(). Sending to the window and not to the button matters: a click on the button itself
    // would go past the open popup.
    QWindow* window = widget->window()->windowHandle();
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow);
    QApplication::processEvents();
}

} // namespace

// The strip as the program draws it: a dark strip with six swatches in the colours of the tag
// marks, a ring around the swatch under the pointer, and the strip open after every click on
// the Tag button.
TEST_F(MgmtToolBarTest, ThePickerShowsItsSwatchesAndOpensOnEveryClick)
{
    // Created before the tool bar and kept until the end of the test, so that the widgets are
    // built and drawn under the program's style.
    const ProgramSheetScope sheet;
    MgmtToolBar* toolBar = make();
    auto* tagButton = child<QPushButton>(toolBar, "ColorTagBtn");
    ColorTagOperate* picker = toolBar->colorTagOperate();
    // From the second click on, the picker is already open and gets the press first. Every click
    // must nevertheless end with the strip open and the button checked, so one click alone would
    // not prove the rule.
    for (int click = 1; click <= 4; ++click) {
        clickInWindow(tagButton, tagButton->rect().center());
        EXPECT_TRUE(picker->isVisible()) << "click " << click << " on Tag left the strip closed";
        EXPECT_TRUE(tagButton->isChecked()) << "click " << click;
    }
    ASSERT_TRUE(picker->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(picker));

    const struct
    {
        const char* button;
        QColor colour; // the tag marks' colours
    } swatches[] = {{"R_Button", QColor(0xE5, 0x39, 0x35)}, {"Y_Button", QColor(0xFD, 0xD8, 0x35)},
                    {"B_Button", QColor(0x1E, 0x88, 0xE5)}, {"G_Button", QColor(0x43, 0xA0, 0x47)},
                    {"Grey_Button", QColor(0x9E, 0x9E, 0x9E)}};
    // The picture covers just the picker, so a button's geometry can be used directly as pixel
    // positions, as long as one widget unit is one pixel.
    const QImage drawn = picker->grab().toImage();
    // The strip's ground above the swatches.
    const QColor ground = drawn.pixelColor(drawn.width() / 2, 3);
    EXPECT_LT(ground.lightness(), 80) << "the strip is drawn " << colourText(ground);
    for (const auto& swatch : swatches) {
        auto* button = picker->findChild<QPushButton*>(QLatin1String(swatch.button));
        ASSERT_TRUE(button) << swatch.button;
        const QColor centre = drawn.pixelColor(button->geometry().center());
        EXPECT_TRUE(near(centre, swatch.colour))
            << swatch.button << " is drawn " << colourText(centre) << " instead of " << colourText(swatch.colour);
    }
    // No tag: a ring of light grey around the dark strip's colour, crossed by a slash from
    // its lower left to its upper right.
    auto* none = picker->findChild<QPushButton*>(QStringLiteral("N_Button"));
    ASSERT_TRUE(none);
    const QRect n = none->geometry();
    // Three samples in a swatch of 20 by 20: the middle of the left edge lies on the ring, the
    // centre on the slash, and the point 6, 6 inside the ring but off the slash, which runs
    // through the other two corners.
    EXPECT_GT(drawn.pixelColor(n.left() + 1, n.center().y()).lightness(), 120) << "no ring around the no-tag swatch";
    EXPECT_GT(drawn.pixelColor(n.center()).lightness(), 120) << "no slash across the no-tag swatch";
    EXPECT_LT(drawn.pixelColor(n.left() + 6, n.top() + 6).lightness(), 80) << "the no-tag swatch is filled";
    // Round swatches: the strip's ground shows at a swatch's corner.
    auto* yellow = picker->findChild<QPushButton*>(QStringLiteral("Y_Button"));
    ASSERT_TRUE(yellow);
    // In a circle of radius 10 the pixel at 1, 1 is about 12 away from the centre, so it must show
    // the dark ground. A filled square would show yellow there.
    EXPECT_LT(drawn.pixelColor(yellow->geometry().topLeft() + QPoint(1, 1)).lightness(), 80) << "a square swatch";

    // The pointer over the red swatch rings it in white; the others keep their colour there.
    auto* red = picker->findChild<QPushButton*>(QStringLiteral("R_Button"));
    const QRect r = red->geometry();
    const QPoint ring(r.left() + 1, r.center().y());
    EXPECT_FALSE(near(drawn.pixelColor(ring), Qt::white)) << "a ring before the pointer came";
    // Moved through the picker's window so that Qt works out by itself which swatch is under the
    // pointer and sets its hover state, which the style needs for the ring.
    QTest::mouseMove(picker->windowHandle(), r.center());
    QApplication::processEvents();
    ASSERT_TRUE(picker->isVisible());
    const QImage hovered = picker->grab().toImage();
    EXPECT_TRUE(near(hovered.pixelColor(ring), Qt::white))
        << "the swatch under the pointer is drawn " << colourText(hovered.pixelColor(ring)) << " at its edge";
    // The ring may touch only the edge; the swatch must keep its colour in the middle.
    EXPECT_TRUE(near(hovered.pixelColor(r.center()), swatches[0].colour));
    picker->hide();
}

TEST_F(MgmtToolBarTest, ButtonsAndSetters)
{
    MgmtToolBar* toolBar = make();
    struct Row
    {
        // A pointer to the signal, so one loop can attach a spy to a different signal for each
        // button.
        const char* button;
        void (MgmtToolBar::*signal)();
    };
    for (const Row& row : {Row{"LeadButton", &MgmtToolBar::signalMaterialsLeaded},
                           Row{"DeleteButton", &MgmtToolBar::signalMaterialsDeleted},
                           Row{"FilterBtn", &MgmtToolBar::signalFilterStateChanged},
                           Row{"RefreshButton", &MgmtToolBar::signalRefreshView}}) {
        QSignalSpy spy(toolBar, row.signal);
        // The delete button is disabled after initUi(), and a disabled button ignores clicks.
        // Enabling it in each round changes nothing for the other buttons.
        toolBar->setDeleteEnabled(true);
        QTest::mouseClick(child<QPushButton>(toolBar, row.button), Qt::LeftButton);
        EXPECT_EQ(spy.count(), 1) << row.button;
    }
    auto* more = child<QPushButton>(toolBar, "MoreButton");
    // Null is a permitted value and leaves the button without a menu.
    toolBar->setMoreMenu(nullptr);
    EXPECT_EQ(more->menu(), nullptr);
    BrixControl::CMenu menu;
    toolBar->setMoreMenu(&menu);
    EXPECT_EQ(more->menu(), &menu);
    toolBar->setMoreEnabled(false);
    EXPECT_FALSE(more->isEnabled());
    // Looked up under its own class, as a plain QPushButton does not offer the icon path that is
    // compared below.
    auto* filter = toolBar->findChild<BrixControl::CIconPushButton*>(QStringLiteral("FilterBtn"));
    toolBar->showFilterOn();
    EXPECT_EQ(filter->normalIcon(), QStringLiteral(":/Editor/Button/Images/Button/common_fliter_f.svg"));
    toolBar->showFilterOff();
    EXPECT_EQ(filter->normalIcon(), QStringLiteral(":/Editor/Button/Images/Button/common_fliter.svg"));
    // The menu is a local object and is gone before TearDown() destroys the tool bar, so the
    // button lets go of it first.
    more->setMenu(nullptr);
}
