// The rule colour dialog and the two tick-box tables of the display settings.
#include "app/ui/ruleDisplay/ruledisplaytables.h"
#include "app/ui/ruleDisplay/selecolordialog.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/brixcontrol/brixviews.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace {

// ---- colour dialog ----

TEST(SelecColorDialog, SelectsByRgbAndReturnsOpaqueColours)
{
    struct Case
    {
        QColor given;
        int index;
        QRgb returned;
    };
    // The half-transparent red must still find its palette entry, as the match ignores alpha, and
    // must come back opaque. A colour outside the palette, such as (1, 2, 3), selects entry 0,
    // which is white.
    QColor halfRed(QStringLiteral("#D40000"));
    halfRed.setAlpha(128);
    const Case cases[] = {
        {halfRed, 2, 0xFFD40000},
        {QColor(1, 2, 3), 0, 0xFFFFFFFF},
        {QColor(Qt::black), 1, 0xFF000000},
        {QColor(QStringLiteral("#7B25A6")), 11, 0xFF7B25A6},
    };
    for (const Case& c : cases) {
        SelecColorDialog dialog;
        dialog.setRuleColor(c.given);
        dialog.setAlarmColor(c.given);
        EXPECT_EQ(dialog.ruleColorBox()->currentIndex(), c.index) << c.given.name().toStdString();
        EXPECT_EQ(dialog.alarmColorBox()->currentIndex(), c.index);
        // Placed after the colours are set and before exec(), which blocks until the answer. The
        // getters are read once the dialog has closed, so they must still hold the choice then.
        Testing::ScopedModalAnswerer answer(Testing::clickConfirm());
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.ruleColor().rgba(), c.returned);
        EXPECT_EQ(dialog.alarmColor().rgba(), c.returned);
    }
}

TEST(SelecColorDialog, FormAndPalette)
{
    SelecColorDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(370, 200));
    EXPECT_EQ(dialog.parentWidget(), nullptr);
    ASSERT_EQ(dialog.ruleColorBox()->count(), 12);
    // Each entry carries its colour twice: as a readable name in the text and as an opaque ARGB
    // number under UserRole.
    EXPECT_EQ(dialog.ruleColorBox()->itemText(6), "#08FF00");
    EXPECT_EQ(dialog.ruleColorBox()->itemData(6, Qt::UserRole).toUInt(), 0xFF08FF00u);
    EXPECT_EQ(dialog.alarmColorBox()->iconSize(), QSize(80, 20));
    EXPECT_NE(dialog.findChild<QWidget*>("m_pAlarmColorCombox"), nullptr);
    EXPECT_NE(dialog.findChild<QWidget*>("label_2"), nullptr);
}

TEST(SelecColorDialog, CancelAndCloseAreRejected)
{
    for (bool close : {false, true}) {
        SelecColorDialog dialog;
        dialog.setRuleColor(QColor(QStringLiteral("#FF0000")));
        // One answerer serves both ways out. It presses the button that the loop asks for and
        // hands back the result the dialog then has, so closing and cancelling must end alike.
        Testing::ScopedModalAnswerer answer([close](QDialog* shown, const Testing::ModalCall&) {
            auto* base = static_cast<SelecColorDialog*>(shown);
            (close ? base->GetCloseBtn() : base->GetCancelBtn())->click();
            return shown->result();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected) << close;
    }
}

// ---- rule table ----

TempRuleDisplayItem rule(const QString& name, bool maxTicked, bool centreApplicable = true)
{
    TempRuleDisplayItem item;
    item.name = name;
    // The centre value alone can be missing. With centreApplicable false, the cell in column 4
    // shows a dash in place of a tick box.
    item.maxApplicable = item.minApplicable = item.averageApplicable = true;
    item.centreApplicable = centreApplicable;
    item.maxTicked = maxTicked;
    return item;
}

// The header is row 0 of the model itself, so item i sits in row i + 1. Column 1 is the maximum.
int maxHeader(const TempRuleDisplayTableModel& model)
{
    return model.data(model.index(0, 1), Qt::CheckStateRole).toInt();
}

// States are Qt's check states: 0 unchecked, 1 partial, 2 checked. Two ticks among three
// applicable rows give 1, two of two give 2, and none gives 0.
TEST(TempRuleDisplayTableModel, HeaderStatesCountApplicableRows)
{
    struct Case
    {
        QList<TempRuleDisplayItem> items;
        int column;
        int state;
    };
    // Ticked although it has no centre value. If its tick were counted, there would be two ticks
    // against one applicable row.
    auto noCentre = rule("c", true, false);
    noCentre.centreTicked = true;
    auto centreTicked = rule("d", false);
    centreTicked.centreTicked = true;
    // With no applicable row at all, the last case reports checked: zero ticks equal zero
    // applicable rows.
    const Case cases[] = {
        {{rule("a", true), rule("b", true), rule("c", false)}, 1, 1},
        {{rule("a", true), rule("b", true)}, 1, 2},
        {{rule("a", false), rule("b", false)}, 1, 0},
        {{centreTicked, noCentre}, 4, 2}, // the dash row is not counted
        {{rule("a", true, false), rule("b", true, false)}, 4, 2}, // no applicable row
    };
    for (const Case& c : cases) {
        TempRuleDisplayTableModel model;
        model.setItems(c.items);
        EXPECT_EQ(model.data(model.index(0, c.column), Qt::CheckStateRole).toInt(), c.state) << c.column;
    }
}

TEST(TempRuleDisplayTableModel, HeaderClicksTickEveryRow)
{
    TempRuleDisplayTableModel model;
    model.setItems({rule("a", true), rule("b", true), rule("c", false, false)});
    // Three items plus the header row.
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(maxHeader(model), 1);
    ASSERT_TRUE(model.setData(model.index(0, 1), 2, Qt::CheckStateRole));
    // A header click is written through to the items, and the header state is then derived from
    // them again.
    for (const auto& item : model.items())
        EXPECT_TRUE(item.maxTicked);
    ASSERT_TRUE(model.setData(model.index(0, 1), 0, Qt::CheckStateRole));
    for (const auto& item : model.items())
        EXPECT_FALSE(item.maxTicked);
    // The centre header also ticks the row without a centre value.
    model.setData(model.index(0, 4), 2, Qt::CheckStateRole);
    EXPECT_TRUE(model.items().at(2).centreTicked);
    // A dash cell changes nothing.
    model.setData(model.index(3, 4), 0, Qt::CheckStateRole);
    // Row 3 is item 2, the one without a centre value. The header click above ticked it, but a
    // click on its own cell has no effect.
    EXPECT_TRUE(model.items().at(2).centreTicked);
    // Unticking rows makes the header partial, then unchecked.
    model.setData(model.index(1, 2), 2, Qt::CheckStateRole);
    model.setData(model.index(2, 2), 2, Qt::CheckStateRole);
    model.setData(model.index(3, 2), 2, Qt::CheckStateRole);
    // The header has no click of its own here and follows the rows: three of three ticked give 2,
    // two of three give 1, none gives 0.
    EXPECT_EQ(model.data(model.index(0, 2), Qt::CheckStateRole).toInt(), 2);
    model.setData(model.index(1, 2), 0, Qt::CheckStateRole);
    EXPECT_EQ(model.data(model.index(0, 2), Qt::CheckStateRole).toInt(), 1);
    model.setData(model.index(2, 2), 0, Qt::CheckStateRole);
    model.setData(model.index(3, 2), 0, Qt::CheckStateRole);
    EXPECT_EQ(model.data(model.index(0, 2), Qt::CheckStateRole).toInt(), 0);

    const auto header = model.headerItems();
    // Six header entries stand against five columns, so their indexes differ: "Maximum" is entry 2
    // here but column 1 of the model.
    ASSERT_EQ(header.size(), 6);
    EXPECT_EQ(header.at(4).text, "Delta");
    EXPECT_EQ(header.at(2).text, "Maximum");
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "Maximum");
    EXPECT_EQ(model.data(model.index(1, 0), TempRuleDisplayTableModel::ApplicableRole), QVariant(true));
    // The header answers an invalid value, which a reader of this role has to tell apart from
    // false.
    EXPECT_FALSE(model.data(model.index(0, 1), TempRuleDisplayTableModel::ApplicableRole).isValid());
    // 132 is Qt::AlignCenter, that is AlignHCenter (4) plus AlignVCenter (128).
    EXPECT_EQ(model.data(model.index(2, 3), Qt::TextAlignmentRole).toInt(), 132);
}

// Without items there are no rows to derive the header state from, so the model has to remember
// the header's own ticks: they start at 0 and follow each click.
TEST(TempRuleDisplayTableModel, EmptyListKeepsOneToggledHeaderRow)
{
    TempRuleDisplayTableModel model;
    model.setItems({});
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(maxHeader(model), 0);
    model.setData(model.index(0, 1), 2, Qt::CheckStateRole);
    EXPECT_EQ(maxHeader(model), 2);
    model.setData(model.index(0, 1), 0, Qt::CheckStateRole);
    EXPECT_EQ(maxHeader(model), 0);
}

// A shown table view with the delegate over the model, without grid and header.
template <class Model, class Delegate>
struct Table
{
    // The second argument goes to resize() as the height in pixels; it is not a number of rows.
    // Frame, grid and headers are removed so that the cell rectangles, and the pixels read from
    // them, depend on the delegate alone.
    Table(int width, int rows)
    {
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.horizontalHeader()->hide();
        view.verticalHeader()->hide();
        view.setShowGrid(false);
        view.setFrameShape(QFrame::NoFrame);
        view.resize(width, rows);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view, 5000));
    }
    // visualRect() answers in viewport coordinates, which is why click() sends its events to the
    // viewport and not to the view.
    QPoint centre(int row, int column) const { return view.visualRect(model.index(row, column)).center(); }
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(view.viewport(), button, Qt::NoModifier, centre(row, column));
    }

    // The model and the delegate are declared before the view and so destroyed after it. The view
    // owns neither of them and must not outlive them.
    Model model;
    Delegate delegate;
    BrixControl::CTableView view;
};

using RuleTable = Table<TempRuleDisplayTableModel, TempRuleDisplayDelegate>;

TEST(TempRuleDisplayDelegate, OnlyLeftPressesOnTickBoxesToggle)
{
    RuleTable table(500, 200);
    table.model.setItems({rule("a", false), rule("b", false, false)});
    for (int c = 0; c < 5; ++c)
        table.view.setColumnWidth(c, 86);
    // Takes the row height from the delegate's size hint, 36 here. The clicks below aim at cell
    // centres, so it must run before them.
    table.view.resizeRowsToContents();
    EXPECT_EQ(table.view.rowHeight(1), 36);

    table.click(1, 1);
    EXPECT_TRUE(table.model.items().at(0).maxTicked);
    table.click(1, 1, Qt::RightButton);
    EXPECT_TRUE(table.model.items().at(0).maxTicked) << "a right press is not a tick";
    // The name column has no tick box, so a press there must pass without effect, just as one on
    // the dash does.
    table.click(1, 0);
    table.click(2, 4); // dash
    EXPECT_FALSE(table.model.items().at(1).centreTicked);
    // Makes the minimum cell current, so that the space key, Qt's usual key for toggling a check
    // box, has a target. It goes to both the viewport and the view, since either may receive keys.
    table.view.setCurrentIndex(table.model.index(1, 2));
    QTest::keyClick(table.view.viewport(), Qt::Key_Space);
    QTest::keyClick(&table.view, Qt::Key_Space);
    EXPECT_FALSE(table.model.items().at(0).minTicked) << "keys never toggle";

    // Calls the delegate directly to see its return value: false leaves the right press to the
    // view, while true marks the mouse move as handled.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(table.centre(1, 2)), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QStyleOptionViewItem option;
    EXPECT_FALSE(table.delegate.editorEvent(&right, &table.model, option, table.model.index(1, 2)));
    QEvent hover(QEvent::MouseMove);
    EXPECT_TRUE(table.delegate.editorEvent(&hover, &table.model, option, table.model.index(1, 2)));
}

TEST(TempRuleDisplayDelegate, PaintsCellsDashesAndNarrowLastColumn)
{
    RuleTable table(500, 200);
    auto longHeader = rule("a", true);
    table.model.setItems({longHeader, rule("b", false, false)});
    for (int c = 0; c < 5; ++c)
        table.view.setColumnWidth(c, 86);
    table.view.resizeRowsToContents();
    // Draws the viewport into an image, so the colours can be read without depending on what
    // covers the window on the screen.
    const QImage shot = table.view.viewport()->grab().toImage();
    auto at = [&shot](const QPoint& p) { return shot.pixelColor(p); };
    const QRect header0 = table.view.visualRect(table.model.index(0, 0));
    const QRect data0 = table.view.visualRect(table.model.index(1, 0));
    // Three pixels in from the corner keeps the sample clear of the cell's borders and its centred
    // text.
    EXPECT_EQ(at(header0.topLeft() + QPoint(3, 3)), QColor(59, 65, 76));
    EXPECT_EQ(at(data0.topLeft() + QPoint(3, 3)), QColor(49, 55, 66));
    const QRect dash = table.view.visualRect(table.model.index(2, 4));
    // The dash is 12 wide and centred. In a cell of 86 it starts at (86 - 12) / 2 = 37, and 6 more
    // reach its middle at 43.
    const QPoint dashCentre(dash.left() + (dash.width() - 12) / 2 + 6, dash.top() + (dash.height() - 1) / 2);
    EXPECT_EQ(at(dashCentre), QColor(151, 151, 151));
    const QRect last = table.view.visualRect(table.model.index(1, 4));
    // Samples the right edge of the last column: the two outermost pixel columns must differ from
    // the cell's ground colour, and three pixels in, near the top, the ground has to be back.
    EXPECT_NE(at(QPoint(last.right(), last.center().y())), QColor(49, 55, 66)) << "column 4's last pixel column";
    EXPECT_NE(at(QPoint(last.right() - 1, last.center().y())), QColor(49, 55, 66)) << "its outline";
    EXPECT_EQ(at(QPoint(last.right() - 3, last.top() + 3)), QColor(49, 55, 66));
}

// ---- temperature-difference table ----

using DiffTable = Table<TempDiffRuleDisplayTableModel, TempDiffRuleDisplayDelegate>;

// Items fill the table row by row, so a cell shows item row * 2 + column. Three items need two
// rows: "D3" is cell (1, 0), and (1, 1) would be item 3, past the end, so its data is invalid.
TEST(TempDiffRuleDisplayTable, TwoPerRowAndEmptyCellsChangeNothing)
{
    DiffTable table(430, 100);
    table.model.setItems({{"D1", 1, false}, {"D2", 2, true}, {"D3", 3, false}});
    table.view.setColumnWidth(0, 214);
    table.view.setColumnWidth(1, 214);
    table.view.resizeRowsToContents();
    EXPECT_EQ(table.model.rowCount(), 2);
    EXPECT_EQ(table.view.rowHeight(0), 24);
    EXPECT_EQ(table.model.data(table.model.index(1, 0)).toString(), "D3");
    EXPECT_FALSE(table.model.data(table.model.index(1, 1)).isValid());
    EXPECT_FALSE(table.model.data(table.model.index(1, 1), Qt::CheckStateRole).isValid());

    // "D2" starts ticked, so this click shows unticking and the next one, on "D3", ticking.
    table.click(0, 1);
    EXPECT_FALSE(table.model.items().at(1).ticked);
    table.click(1, 0);
    EXPECT_TRUE(table.model.items().at(2).ticked);
    table.click(1, 0, Qt::RightButton);
    EXPECT_TRUE(table.model.items().at(2).ticked);
    // Writing to the empty cell reports success but leaves the items alone; the size and the first
    // item are checked afterwards.
    EXPECT_TRUE(table.model.setData(table.model.index(1, 1), 2, Qt::CheckStateRole));
    table.click(1, 1);
    const auto items = table.model.items();
    EXPECT_EQ(items.size(), 3);
    EXPECT_FALSE(items.at(0).ticked);

    TempDiffRuleDisplayTableModel empty;
    // Unlike the rule table, this one has no header row in the model, so an empty list means no
    // rows.
    EXPECT_EQ(empty.rowCount(), 0);
}

} // namespace
