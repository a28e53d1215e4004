// The drop-down mechanics of the show-mode selector and the palette list.
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxView.h"
#include "app/ui/MaterialTakedAnalyze/widgets/DropDownPopup.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeComboBox.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeSelectWidget.h"
#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace Tarvik;

namespace {

// Runs the same drop-down checks on two different widgets through a table of functions, so the
// test bodies need not know which one they handle. A row makes the widget under a given parent,
// then hands out its popup and the DropDownPopup that opens and closes it. The tests press and
// click around the open popup and watch its visibility and the button's icon. The test windows own
// the widgets, so these go when the window leaves scope.
struct Control
{
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    std::function<QWidget*(QWidget*)> popup;
    std::function<DropDownPopup*(QWidget*)> dropDown;
    const char* button;
};

// The static casts are unchecked: popup and dropDown may be given only a widget made by the same
// row. The button names differ between the rows, while the line edit is looked up under one name
// for both.
const Control kControls[] = {
    {"ShowModeComboBox", [](QWidget* parent) -> QWidget* { return new ShowModeComboBox(parent); },
     [](QWidget* c) -> QWidget* { return static_cast<ShowModeComboBox*>(c)->popup(); },
     [](QWidget* c) { return static_cast<ShowModeComboBox*>(c)->dropDown(); }, "m_pToolButtonShow"},
    {"ComboBoxView",
     [](QWidget* parent) -> QWidget* {
         auto* view = new ComboBoxView(parent);
         QPixmap picture(40, 20);
         picture.fill(Qt::blue);
         // Gives the palette list one entry, so its popup has something to show.
         view->addItem(QStringLiteral("Group"), QStringLiteral("Iron"), picture, 1);
         return view;
     },
     [](QWidget* c) { return static_cast<ComboBoxView*>(c)->popup(); },
     [](QWidget* c) { return static_cast<ComboBoxView*>(c)->dropDown(); }, "ComboBoxView_ToolButtonShow"},
};

} // namespace

class DropDown : public AnalysisWidgetTest {};

TEST_F(DropDown, OpensBelowTogglesAndClosesOnOutsidePressesAndActivation)
{
    for (const Control& control : kControls) {
        SCOPED_TRACE(control.name);
        QWidget window;
        window.resize(640, 300);
        window.move(50, 40);
        QWidget* widget = control.make(&window);
        widget->setGeometry(400, 20, 180, 32);
        // Right of the popup, which ends at the selector's right edge (the palette list's is
        // wider than the window).
        auto* elsewhere = new QWidget(&window);
        elsewhere->setGeometry(590, 200, 40, 50);
        window.show();
        QWidget* popup = control.popup(widget);
        DropDownPopup* drop = control.dropDown(widget);
        auto* lineEdit = widget->findChild<QLineEdit*>(QStringLiteral("ComboBoxView_LineEdit"));
        auto* button = widget->findChild<QToolButton*>(QString::fromLatin1(control.button));
        ASSERT_TRUE(popup && drop && lineEdit && button);
        // Worked out before the popup opens, from the width it already has. In window coordinates
        // the selector's bottom right pixel is (579, 51), so a popup 200 wide would open at (379,
        // 56).
        const QPoint expected = widget->mapToGlobal(QPoint(widget->width() - 1, widget->height() - 1)) +
                                QPoint(-popup->width(), 5);
        // QIcon has no equality operator; copies that share their data have the same cacheKey.
        EXPECT_EQ(button->icon().cacheKey(), drop->closedIcon().cacheKey());

        button->click();
        ASSERT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->pos(), expected);
        EXPECT_EQ(button->icon().cacheKey(), drop->openIcon().cacheKey());

        // A press inside the popup must not count as an outside press.
        QTest::mousePress(popup, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(popup->isVisible());
        // The line edit lies outside the popup and also toggles it. One press may act only once:
        // if it closed the popup as an outside press and then toggled it, the popup would be open
        // again here.
        QTest::mousePress(lineEdit, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(button->icon().cacheKey(), drop->closedIcon().cacheKey());
        QTest::mousePress(lineEdit, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(popup->isVisible());
        button->click();
        EXPECT_FALSE(popup->isVisible());

        button->click();
        QTest::mousePress(elsewhere, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(popup->isVisible());

        button->click();
        ASSERT_TRUE(popup->isVisible());
        // Sent by hand, since nothing switches applications during the test.
        QEvent activate(QEvent::ApplicationActivate);
        QCoreApplication::sendEvent(qApp, &activate);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(button->icon().cacheKey(), drop->closedIcon().cacheKey());
    }
}

TEST_F(DropDown, DisabledPaletteListIgnoresOutsideAndLineEditPresses)
{
    QWidget window;
    window.resize(640, 300);
    auto* view = new ComboBoxView(&window);
    view->setGeometry(400, 20, 180, 32);
    // Right of the popups, which end at the selectors' right edge.
    auto* elsewhere = new QWidget(&window);
    elsewhere->setGeometry(590, 200, 40, 50);
    window.show();
    view->dropDown()->toggle();
    ASSERT_TRUE(view->popup()->isVisible());
    // Disabled only after opening, so the popup is already up when the outside press comes. The
    // other widget stays enabled because only the list is disabled, not the window.
    view->setEnabled(false);
    QTest::mousePress(elsewhere, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(view->popup()->isVisible());
    // Closed by hand, so that the check below shows whether the line edit press opens it.
    view->popup()->hide();
    QTest::mousePress(view->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(view->popup()->isVisible());
    // The show-mode selector reacts also while disabled.
    auto* modes = new ShowModeComboBox(&window);
    modes->setGeometry(400, 60, 180, 32);
    modes->setEnabled(false);
    // Goes to the DropDownPopup directly, since click() on a disabled button does nothing.
    modes->dropDown()->toggle();
    QTest::mousePress(elsewhere, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(modes->popup()->isVisible());
}
