// The show-mode selector: setting and reading the mode, choosing tiles, the blend value.
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeComboBox.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeDelegate.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeSelectWidget.h"
#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"

#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

using namespace Tarvik;

namespace {

// Every lookup here goes by object name through findChild, so renaming a child widget in the
// selector turns these helpers' results into null pointers.
struct ShowModeFixture
{
    // The combo is a child of this window and is destroyed with it, so no test may delete it. The
    // window is a value member, which gives each test its own selector.
    QWidget window;
    ShowModeComboBox* combo = nullptr;

    ShowModeFixture()
    {
        combo = new ShowModeComboBox(&window);
        combo->setGeometry(20, 20, 150, 32);
        window.resize(400, 300);
        window.show();
    }
    ShowModeSelectWidget* popup() const { return combo->popup(); }
    QLineEdit* lineEdit() const { return combo->findChild<QLineEdit*>(QStringLiteral("ComboBoxView_LineEdit")); }
    QWidget* row(const char* name) const { return popup()->findChild<QWidget*>(QString::fromLatin1(name)); }
    // Asks isHidden and not isVisible, because isVisible is false for every row while the popup
    // itself is closed. Names are joined without a separator in a fixed order, so two rows showing
    // at once would give "pFuseWidgetpipWidget" and match no single expected name.
    QString visibleRows() const
    {
        QString rows;
        for (const char* name : {"pFuseWidget", "pipWidget", "pShowModeWidget"})
            if (!row(name)->isHidden())
                rows += QString::fromLatin1(name);
        return rows;
    }
    // Finds the tile by the mode stored under Qt::UserRole, so the tests don't depend on tile
    // order. The popup is shown first so that the view has a layout, and the click goes to the
    // viewport because visualRect is in viewport coordinates.
    void clickTile(int mode)
    {
        popup()->show();
        QListView* view = popup()->view();
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            const QModelIndex index = view->model()->index(r, 0);
            if (index.data(Qt::UserRole).toInt() == mode) {
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
                return;
            }
        }
        ADD_FAILURE() << "no tile for mode " << mode;
    }
};

} // namespace

class ShowModeSelector : public AnalysisWidgetTest {};

TEST_F(ShowModeSelector, SetShowModeShowsOnlyItsRowAndNameWithoutSignals)
{
    struct Case
    {
        int mode;
        const char* rows;
        const char* text;
    };
    // Modes 0 and 3 have a name but no row of their own. Mode 99 belongs to no tile: it must clear
    // both the rows and the name.
    const Case cases[] = {{0, "", "Thermal"},  {1, "pFuseWidget", "Fusion"},
                          {2, "pipWidget", "Picture in picture"}, {3, "", "Visible"},
                          {4, "pShowModeWidget", "Blending"}, {99, "", ""}};
    ShowModeFixture f;
    EXPECT_EQ(f.combo->showMode(), 0);
    EXPECT_EQ(f.visibleRows(), QString());
    // The spies are attached before the loop, so the zero counts at the end cover every
    // setShowMode call as well as setMixAlpha.
    QSignalSpy changed(f.combo, &ShowModeComboBox::signalShowModeChanged);
    QSignalSpy setting(f.popup(), &ShowModeSelectWidget::signalShowModeSetting);
    QSignalSpy opc(f.combo, &ShowModeComboBox::signalOpticalComponentSetting);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Starting from mode 2 makes each case begin with pipWidget showing, so an empty row list
        // proves that the row was hidden. It also fixes the tile that mode 99 must leave current.
        f.combo->setShowMode(2);
        f.combo->setShowMode(c.mode);
        EXPECT_EQ(f.visibleRows(), QString::fromLatin1(c.rows));
        EXPECT_EQ(f.lineEdit()->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(f.lineEdit()->toolTip(), QString::fromLatin1(c.text));
        // A mode no tile carries keeps the current tile.
        EXPECT_EQ(f.combo->showMode(), c.mode == 99 ? 2 : c.mode);
    }
    // 150 is above the slider's range and ends up as 100, again without a signal.
    f.combo->setMixAlpha(150);
    EXPECT_EQ(f.popup()->findChild<QSlider*>(QStringLiteral("pBlendingDegressSlider"))->value(), 100);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(setting.count(), 0);
    EXPECT_EQ(opc.count(), 0);
}

TEST_F(ShowModeSelector, ClickingATileEmitsSettingThenChangeAlsoForTheCurrentOneButNotForADisabledOne)
{
    ShowModeFixture f;
    QStringList order;
    QObject::connect(f.popup(), &ShowModeSelectWidget::signalShowModeSetting, [&order](mint32 mode, QString text) {
        order << QStringLiteral("setting %1 %2").arg(mode).arg(text);
    });
    // The control reacts to the popup's signal before later listeners: when it announces the
    // change, the name is already shown.
    QObject::connect(f.combo, &ShowModeComboBox::signalShowModeChanged, [&order, &f](mint32 mode) {
        // Reads the line edit during the emission, so the entry records the name shown at that
        // moment and not the final one.
        order << QStringLiteral("changed %1 %2").arg(mode).arg(f.lineEdit()->text());
    });
    f.clickTile(4);
    // The second click lands on the tile that is already current and must still produce a full
    // pair of entries.
    f.clickTile(4);
    // "changed" is logged first because the combo emits it while the popup's "setting" signal is
    // still being delivered.
    EXPECT_EQ(order, (QStringList{QStringLiteral("changed 4 Blending"),
                                  QStringLiteral("setting 4 Blending"),
                                  QStringLiteral("changed 4 Blending"),
                                  QStringLiteral("setting 4 Blending")}));
    EXPECT_EQ(f.combo->showMode(), 4);
    EXPECT_EQ(f.lineEdit()->text(), QStringLiteral("Blending"));
    EXPECT_EQ(f.visibleRows(), QStringLiteral("pShowModeWidget"));
    // Choosing does not close the popup.
    EXPECT_TRUE(f.popup()->isVisible());

    order.clear();
    f.combo->setModeEnabled(1, false);
    f.clickTile(1);
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(f.combo->showMode(), 4);
    // The same click works once the mode is enabled again, which shows that the empty list above
    // came from disabling and not from a missed tile.
    f.combo->setModeEnabled(1, true);
    f.clickTile(1);
    EXPECT_EQ(order.size(), 2);
}

TEST_F(ShowModeSelector, BlendSliderAndSpinBoxWriteEachOtherAndEmitTheClampedValue)
{
    ShowModeFixture f;
    f.combo->setShowMode(4);
    f.popup()->show();
    auto* slider = f.popup()->findChild<QSlider*>(QStringLiteral("pBlendingDegressSlider"));
    auto* spin = f.popup()->findChild<QSpinBox*>(QStringLiteral("pBlendingDegreeEdit"));
    ASSERT_TRUE(slider && spin);
    f.combo->setMixAlpha(37);
    EXPECT_EQ(spin->value(), 37);
    EXPECT_EQ(spin->toolTip(), QStringLiteral("37%"));
    EXPECT_EQ(slider->toolTip(), QStringLiteral("37%"));

    // Created after setMixAlpha(37), so the count of 1 below belongs to the press and release
    // alone.
    QSignalSpy opc(f.combo, &ShowModeComboBox::signalOpticalComponentSetting);
    // Pressing the handle without moving it emits the unchanged value.
    QStyleOptionSlider option;
    // The style works out the handle's place from the range and position, so these must mirror the
    // slider. A press beside the handle could move the value away from 37.
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, handle.center());
    QTest::mouseRelease(slider, Qt::LeftButton, {}, handle.center());
    ASSERT_EQ(opc.count(), 1);
    EXPECT_EQ(opc[0][0].toInt(), 37);
    EXPECT_EQ(slider->value(), 37);

    // Editing finished in the spin box writes the slider.
    spin->setFocus();
    // Selecting everything lets the typed 64 replace 37 instead of being inserted into it.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("64"));
    QTest::keyClick(spin, Qt::Key_Return);
    // Typing may emit for each keystroke before Return finishes the edit, so only a minimum count
    // and the last value are checked.
    ASSERT_GE(opc.count(), 2);
    EXPECT_EQ(opc.last()[0].toInt(), 64);
    EXPECT_EQ(slider->value(), 64);
    EXPECT_EQ(slider->toolTip(), QStringLiteral("64%"));
    EXPECT_EQ(spin->toolTip(), QStringLiteral("64%"));
}

TEST_F(ShowModeSelector, FormRowsAndLinksAreForwarded)
{
    ShowModeFixture f;
    EXPECT_EQ(f.popup()->objectName(), QStringLiteral("m_pShowModelSelectWidget"));
    EXPECT_EQ(f.popup()->size(), QSize(449, 217));
    EXPECT_EQ(f.popup()->parentWidget(), &f.window);
    auto* button = f.combo->findChild<QToolButton*>(QStringLiteral("m_pToolButtonShow"));
    // The fixture sets the combo to 150 by 32 only after constructing it, so this rectangle does
    // not follow that size.
    ASSERT_NE(button, nullptr);
    // Placed once from the line edit's size at construction.
    EXPECT_EQ(button->geometry(), QRect(90, 4, 24, 22));
    QSignalSpy fuse(f.combo, &ShowModeComboBox::signalFuseAlignOpend);
    QSignalSpy pip(f.combo, &ShowModeComboBox::signalPipDlgShow);
    f.combo->setShowMode(1);
    f.popup()->findChild<QAbstractButton*>(QStringLiteral("pFuseAlignBtn"))->click();
    // Mode 1 leaves pipWidget hidden and the popup has not been shown yet; click() needs an
    // enabled button, not a visible one.
    f.popup()->findChild<QAbstractButton*>(QStringLiteral("pipButton"))->click();
    EXPECT_EQ(fuse.count(), 1);
    EXPECT_EQ(pip.count(), 1);

    // The info button's hover shows the library tip.
    BrixControl::Testing::clearLogs();
    f.combo->setShowMode(4);
    f.popup()->show();
    auto* info = f.popup()->findChild<QWidget*>(QStringLiteral("pInfoBtn"));
    // The hover event is sent directly and handled before sendEvent returns, so the test needs no
    // real cursor and can read the log at once.
    QHoverEvent hover(QEvent::HoverMove, QPointF(3, 3), QPointF(2, 2));
    QCoreApplication::sendEvent(info, &hover);
    ASSERT_FALSE(BrixControl::Testing::toolTipCalls().empty());
    EXPECT_EQ(BrixControl::Testing::toolTipCalls().back().text, QStringLiteral("Sets how much of the visible picture shows through the thermal picture."));
}

TEST_F(ShowModeSelector, DelegateFadesDisabledTilesAndFramesTheSelectedOne)
{
    QPixmap red(75, 46);
    red.fill(Qt::red);
    const QImage faded = ShowModeDelegate::fadedPixmap(red).toImage();
    const QColor pixel = faded.pixelColor(10, 10);
    // Fading changes only the alpha, to 120 of 255; pixelColor gives the colour without alpha
    // multiplied in, so red stays 255.
    EXPECT_EQ(pixel.alpha(), 120);
    EXPECT_EQ(pixel.red(), 255);
    EXPECT_EQ(pixel.green(), 0);

    QStandardItemModel model;
    auto* item = new QStandardItem(QIcon(red), QStringLiteral("Tile"));
    model.appendRow(item);
    ShowModeDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 86, 86);
    option.state = QStyle::State_Selected | QStyle::State_Enabled;
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)), QSize(86, 86));
    QImage canvas(86, 86, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Black also has no blue, so blue found at the edge must
    // come from the frame.
    canvas.fill(Qt::black);
    {
        // The inner scope ends the painter before the canvas is read.
        QPainter painter(&canvas);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    // The frame's top edge (antialiased over two pixel rows) is the accent blue.
    const QColor edge = canvas.pixelColor(43, 1);
    // Antialiasing mixes the frame with the black behind it, so the checks use limits instead of
    // an exact colour.
    EXPECT_GT(edge.blue(), 100);
    EXPECT_LT(edge.red(), 10);
    EXPECT_GT(edge.blue(), edge.green());
    // An enabled tile is drawn at full strength: a pixmap faded to alpha 120 would leave red near
    // 120 over black, not 255.
    EXPECT_EQ(canvas.pixelColor(30, 30), QColor(Qt::red));
}
