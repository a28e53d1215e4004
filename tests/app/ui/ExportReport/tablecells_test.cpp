// The table machinery of the report cells: the text cell's fitting (cut or wrapped), its
// borders, hover and presses, and the grid's sizes, rows, columns, styles and data roles.
// Expected sizes come from the font metrics of the test program's fonts.
#include "tests/app/ui/ExportReport/tablecells_fixture.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/doccontentgenerators.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "tests/support/graphics/graphics_test_support.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace Tarvik;
using TableCellsTest::TestTable;
using TableCellsTest::cellMetrics;
using TableCellsTest::wrappedHeight;

namespace {

// The longest prefix (at least one character) narrower than 70 pixels: what a cell 100
// pixels wide without word wrap shows.
QString expectedPrefix(const QString& text, double cellWidth, int pixelSize = 32, bool bold = false)
{
    const QFontMetricsF metrics = cellMetrics(pixelSize, bold);
    // Starting from one character keeps the result non-empty when even that character is too wide;
    // an empty text stays empty.
    QString best = text.left(1);
    // Every length is tried instead of stopping at the first one that is too wide, because widths
    // need not grow with each character added. The last length that fits wins.
    for (int n = 1; n <= text.size(); ++n) {
        // The 30 pixels are the two margins of 10 and 10 more kept free. The comparison is strict:
        // in a cell of 100, a prefix of exactly 70 pixels is already too wide.
        if (metrics.horizontalAdvance(text.left(n)) < cellWidth - 30)
            best = text.left(n);
    }
    return best;
}

// A table of one cell whose cell is 100 pixels wide and does not wrap.
struct CutCell
{
    CutCell()
    {
        // The grid of the table member owns the cell, so the pointer is good as long as the
        // fixture lives.
        cell = table.grid()->cellAt(0, 0);
        cell->setWordWrap(false);
        cell->setWidth(100);
    }
    // 32 units wide with one row and one column; the cell starts at 832 pixels until the
    // constructor narrows it.
    TestTable table{32, 1, 1, 1};
    TableTextCellItem* cell = nullptr;
};

// Keeps the reported cells in order, so a test can check both how often the table called its panel
// and for which cell. It builds no widgets.
class RecordingTablePanel : public ConfigUIForTable
{
public:
    explicit RecordingTablePanel(ReportCellItem* cell) : ConfigUIForTable(cell) {}
    void setupUi(QWidget* container) override { (void)container; }
    void onTableCellSelected(int row, int column) override { selected << qMakePair(row, column); }
    QList<QPair<int, int>> selected;
};

} // namespace

TEST(TableTextCell, WithoutWordWrapShowsThePrefixThatLeavesAMarginFree)
{
    // Characters of very different widths, so that each cut falls at another place.
    const QStringList texts = {QStringLiteral("iiiiiiiiiiiiiiiiiiii"), QStringLiteral("WMWMWMWM"),
                               QStringLiteral("il WM.il WM"), QStringLiteral("x")};
    for (const QString& text : texts) {
        // A fresh cell for each text, so nothing fitted for the text before can carry over.
        CutCell fixture;
        fixture.cell->setText(text);
        EXPECT_EQ(fixture.cell->shownText(), expectedPrefix(text, 100)) << text.toStdString();
        EXPECT_EQ(fixture.cell->text(), text);
        EXPECT_LT(cellMetrics().horizontalAdvance(fixture.cell->shownText().left(fixture.cell->shownText().size())), 70.0 + 1e-9)
            << text.toStdString();
        // Reading TextRole gives the cut text, not what was set. Code that needs the whole text,
        // for example to store it, must read FullTextRole.
        EXPECT_EQ(fixture.table.cellData(0, 0, TableCellGrid::TextRole).toString(), fixture.cell->shownText());
        EXPECT_EQ(fixture.table.cellData(0, 0, TableCellGrid::FullTextRole).toString(), text);
    }
    // A character wider than the whole cell is shown all the same.
    CutCell wide;
    wide.cell->setPixelSize(200);
    wide.cell->setText(QStringLiteral("WW"));
    // Without this the check below would prove nothing: the single letter has to be wider than the
    // cell for the rule of at least one character to apply.
    ASSERT_GT(cellMetrics(200).horizontalAdvance(QStringLiteral("W")), 100.0);
    EXPECT_EQ(wide.cell->shownText(), QStringLiteral("W"));
    // The rule of at least one character does not invent one for an empty text.
    CutCell empty;
    empty.cell->setText(QString());
    EXPECT_TRUE(empty.cell->shownText().isEmpty());
}

TEST(TableTextCell, BoldKeepsTheCutWhileSizeWidthAndAlignmentFitAgain)
{
    // A text whose bold cut differs from the plain one shows whether the text was fitted again.
    QString text;
    // Which text has a different cut in bold depends on the fonts at hand, so the candidates are
    // tried until one does.
    for (const QString& candidate : {QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiii"), QStringLiteral("rrrrrrrrrrrrrrrrrr"),
                                     QStringLiteral("tttttttttttttttttttt"), QStringLiteral("ffffffffffffffffffff")}) {
        if (expectedPrefix(candidate, 100, 14, true) != expectedPrefix(candidate, 100, 14)) {
            text = candidate;
            break;
        }
    }
    // If no candidate is cut differently in bold, the checks below could not tell an old cut from
    // a new one, so the test stops here.
    ASSERT_FALSE(text.isEmpty());
    CutCell fixture;
    fixture.cell->setPixelSize(14);
    fixture.cell->setText(text);
    const QString plain = expectedPrefix(text, 100, 14);
    EXPECT_EQ(fixture.cell->shownText(), plain);
    fixture.cell->setBold(true);
    EXPECT_TRUE(fixture.cell->isBold());
    // setBold changes the font but does not cut again: the prefix measured with the plain font
    // stays until another change fits the text.
    EXPECT_EQ(fixture.cell->shownText(), plain);
    fixture.cell->setAlignment(Qt::AlignRight);
    // The alignment has no influence on the cut itself, but setting it fits the text, and only now
    // does the bold font count.
    EXPECT_EQ(fixture.cell->shownText(), expectedPrefix(text, 100, 14, true));
    fixture.cell->setBold(false);
    fixture.cell->setPixelSize(12);
    // The size change fits the text with the font as it is by then, plain and 12 pixels high.
    EXPECT_EQ(fixture.cell->shownText(), expectedPrefix(text, 100, 12));
    fixture.cell->setBold(true);
    fixture.cell->setWidth(160);
    // With a width of 160 the prefix must stay below 130 pixels, measured in bold since the width
    // was set after the font.
    EXPECT_EQ(fixture.cell->shownText(), expectedPrefix(text, 160, 12, true));
    fixture.cell->setWordWrap(true);
    // A wrapping cell shows the whole text and lets its height grow instead.
    EXPECT_EQ(fixture.cell->shownText(), text);
}

// The rectangle a cell's text needs, as the font metrics lay the shown text out in the cell's
// text area (two margins of 10 added), after each change of the cell: a change of its font
// measures again, a change of its height moves the rectangle as the vertical alignment does.
TEST(TableTextCell, TextRectFollowsTheFontHeightAndAlignment)
{
    CutCell fixture;
    TableTextCellItem* cell = fixture.cell;
    cell->setWidth(400);
    cell->setText(QStringLiteral("WM il WM"));
    // The lambda reads width, height, alignment and shown text from the cell at the moment of the
    // call, so it has to be called after a step has been applied. Font and size are passed in, as
    // the independent side of the comparison.
    const auto expected = [cell](bool bold, int pixelSize) {
        const QFontMetricsF metrics = cellMetrics(pixelSize, bold);
        const QRectF box(0, 0, cell->width() - 20, cell->height() - 20);
        QRectF needed = metrics.boundingRect(
            box, cell->alignment() | TableTextCellItem::wrapFlags(cell->shownText(), metrics, box.width()), cell->shownText());
        // Only the size gets the margins added. The position stays as measured in a box that
        // starts at 0, 0, so x and y are not shifted by 10.
        needed.setWidth(needed.width() + 20);
        needed.setHeight(needed.height() + 20);
        return needed;
    };
    struct Step
    {
        const char* change;
        std::function<void()> apply;
        bool bold;
        int pixelSize;
    };
    // The steps build on each other and their order matters: heights change between font changes,
    // so a rectangle kept from an earlier step would be wrong in position or in size. "lower" and
    // "taller again" move the rectangle without a change of font.
    const std::vector<Step> steps = {
        {"first", [] {}, false, 32},
        {"bold", [cell] { cell->setBold(true); }, true, 32},
        {"taller", [cell] { cell->setHeight(300); }, true, 32},
        {"at the bottom", [cell] { cell->setAlignment(Qt::AlignRight | Qt::AlignBottom); }, true, 32},
        {"lower", [cell] { cell->setHeight(120); }, true, 32},
        {"centred", [cell] { cell->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); }, true, 32},
        {"taller again", [cell] { cell->setHeight(260); }, true, 32},
        {"plain", [cell] { cell->setBold(false); }, false, 32},
        {"smaller", [cell] { cell->setPixelSize(14); }, false, 14},
    };
    for (const Step& step : steps) {
        step.apply();
        // Asked for after every step, so that each result exists before the next change has to
        // replace it.
        const QRectF rect = cell->textRect();
        const QRectF wanted = expected(step.bold, step.pixelSize);
        EXPECT_NEAR(rect.x(), wanted.x(), 1e-6) << step.change;
        EXPECT_NEAR(rect.y(), wanted.y(), 1e-6) << step.change;
        EXPECT_NEAR(rect.width(), wanted.width(), 1e-6) << step.change;
        EXPECT_NEAR(rect.height(), wanted.height(), 1e-6) << step.change;
    }
    // The steps do change the rectangle: bold text is wider.
    EXPECT_GT(expected(true, 32).width(), expected(false, 32).width());
}

// Cells of one text measure it in their own box: another height, alignment, font or width gives
// the rectangle of that box, whatever the cells measured before.
TEST(TableTextCell, CellsOfOneTextMeasureItInTheirOwnBox)
{
    const QString text = QStringLiteral("WM il WM");
    struct Case
    {
        double width;
        double height;
        int alignment;
        bool bold;
    };
    // Each of the first seven boxes differs from the one before in a single property: height,
    // alignment, bold, width, alignment, height. The last repeats the first, after the others have
    // been measured.
    const std::vector<Case> cases = {
        {400, 300, Qt::AlignRight | Qt::AlignBottom, false}, {400, 120, Qt::AlignRight | Qt::AlignBottom, false},
        {400, 120, Qt::AlignLeft | Qt::AlignBottom, false},  {400, 120, Qt::AlignLeft | Qt::AlignBottom, true},
        {300, 120, Qt::AlignLeft | Qt::AlignBottom, true},   {300, 120, Qt::AlignHCenter | Qt::AlignVCenter, true},
        {300, 260, Qt::AlignHCenter | Qt::AlignVCenter, true}, {400, 300, Qt::AlignRight | Qt::AlignBottom, false},
    };
    // In the second round every box has been measured before, among others of the same text; a
    // result kept for the wrong box would show up here.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            CutCell fixture;
            TableTextCellItem* cell = fixture.cell;
            cell->setWidth(c.width);
            cell->setText(text);
            cell->setBold(c.bold);
            cell->setAlignment(c.alignment);
            // The height comes last because setting the text or the alignment fits the cell again
            // and could replace it. The expected box uses the height of the case, not the one the
            // cell reports.
            cell->setHeight(c.height);
            const QFontMetricsF metrics = cellMetrics(32, c.bold);
            const QRectF box(0, 0, c.width - 20, c.height - 20);
            const QRectF wanted = metrics.boundingRect(
                box, c.alignment | TableTextCellItem::wrapFlags(cell->shownText(), metrics, box.width()), cell->shownText());
            const QRectF rect = cell->textRect();
            const std::string name = "round " + std::to_string(round) + ", " + std::to_string(int(c.width)) + " x "
                                     + std::to_string(int(c.height)) + ", alignment " + std::to_string(c.alignment)
                                     + (c.bold ? ", bold" : "");
            EXPECT_NEAR(rect.x(), wanted.x(), 1e-6) << name;
            EXPECT_NEAR(rect.y(), wanted.y(), 1e-6) << name;
            // The margins are added to the size here, while x and y are compared as measured.
            EXPECT_NEAR(rect.width(), wanted.width() + 20, 1e-6) << name;
            EXPECT_NEAR(rect.height(), wanted.height() + 20, 1e-6) << name;
        }
    }
}

TEST(TableTextCell, WordWrapBreaksInsideAWordAndTheRowGrows)
{
    // 32 units are 832 pixels, so each of the two columns is 416 wide and leaves 396 for text
    // between its margins.
    TestTable table(32, 1, 2, 1);
    TableTextCellItem* left = table.grid()->cellAt(0, 0);
    TableTextCellItem* right = table.grid()->cellAt(0, 1);
    const double before = table.rectHeight();
    const double rowBefore = left->height();
    // One word far longer than a line: only breaks inside it can fit it.
    const QString word = QStringLiteral("Thermographicinspectionofelectricalcabinetsandmotors");
    left->setText(word);
    const double expected = wrappedHeight(word, 416);
    EXPECT_DOUBLE_EQ(left->height(), expected);
    // Guards the test itself: the word must really need more than one line, or the row would not
    // have to grow.
    EXPECT_GT(expected, wrappedHeight(QStringLiteral("T"), 416) * 1.5);
    // All cells of a row share one height, so the empty neighbour grows with the wrapped one.
    EXPECT_DOUBLE_EQ(right->height(), expected);
    // The table grows by exactly what the row gained; the title above it keeps its height.
    EXPECT_DOUBLE_EQ(table.rectHeight(), before + expected - rowBefore);
    EXPECT_DOUBLE_EQ(left->textRect().height(), expected);
}

// Words are kept whole where the line has room for them: "Device name" in a column that holds
// "Device na" goes on two lines as "Device" and "name", never as "Device na" and "me".
TEST(TableTextCell, WordWrapBreaksBetweenWordsWhereTheyFit)
{
    TestTable table(32, 1, 1, 1);
    TableTextCellItem* cell = table.grid()->cellAt(0, 0);
    const QFontMetricsF metrics = cellMetrics();
    const QString text = QStringLiteral("Device name");
    // Two pixels more than "Device na" needs, so rounding cannot push the last letter out. A break
    // at any character would fill the line up to there.
    const double lineRoom = metrics.horizontalAdvance(QStringLiteral("Device na")) + 2;
    ASSERT_LT(lineRoom, metrics.horizontalAdvance(text));
    // The margins on both sides are added, which leaves exactly lineRoom for the text.
    cell->setWidth(lineRoom + 2 * TableTextCellItem::kMargin);
    cell->setText(text);
    // Two pixels larger than the cell, so that borders on its right and bottom edges still fall
    // inside the picture.
    QImage image(int(cell->width()) + 2, int(cell->height()) + 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    cell->paint(&painter, &option, nullptr);
    // The painter has to be finished before the picture is read.
    painter.end();
    // The first line's ink ends where "Device" ends, well before where "Device na" would.
    const int margin = TableTextCellItem::kMargin;
    // Starts at -1 for no ink found. The scan covers only the height of the first line and leaves
    // out the outermost columns, so that neither the second line nor the side borders count as
    // ink.
    int inkRight = -1;
    for (int y = margin + 2; y < margin + int(metrics.ascent()); ++y)
        for (int x = 2; x < int(cell->width()) - 3; ++x)
            if (image.pixelColor(x, y).lightness() < 128)
                inkRight = std::max(inkRight, x);
    // Some ink must have been found, or the upper limit below would hold for an empty picture too.
    EXPECT_GT(inkRight, margin);
    // Had the line been broken after "Device na", its ink would reach past the end of "Device n".
    EXPECT_LT(inkRight, margin + metrics.horizontalAdvance(QStringLiteral("Device n")));
    // Half a line of tolerance allows for rounding in the font metrics and still tells two lines
    // from one or three.
    EXPECT_NEAR(cell->height(), 2 * margin + 2 * metrics.lineSpacing(), metrics.lineSpacing() * 0.5);
}

// A wrapped text breaks anywhere only when one of its words is wider than the line. Words are
// what the six ASCII white-space characters separate; a no-break space or an ideographic space
// joins the words beside it.
TEST(TableTextCell, WrapFlagsBreakAnywhereOnlyForAWordWiderThanTheLine)
{
    const QFontMetricsF metrics = cellMetrics();
    // One pixel wider than "Thermogram", so "Thermo" and "graphic" each fit on a line while
    // "Thermographic" does not.
    const double line = metrics.horizontalAdvance(QStringLiteral("Thermogram")) + 1;
    struct Case
    {
        const char* name;
        QString text;
        int flags;
    };
    const QString wide = QStringLiteral("Thermographic");
    // What counts is the widest single word, not the length of the text: in "a Thermographic" the
    // "a" fits but the second word does not, so the whole text may break anywhere. A text without
    // words has nothing too wide and keeps to word wrapping.
    const std::vector<Case> cases = {
        {"empty", QString(), Qt::TextWordWrap},
        {"spaces only", QStringLiteral(" \t\r\n "), Qt::TextWordWrap},
        {"words that fit", QStringLiteral("Device name and type"), Qt::TextWordWrap},
        {"a wide word", QStringLiteral("a ") + wide, Qt::TextWrapAnywhere},
        {"a wide word at the start", wide + QStringLiteral(" a"), Qt::TextWrapAnywhere},
        {"tab, line feed, vertical tab, form feed and return separate",
         QStringLiteral("Thermo\tgraphic\nThermo\vgraphic\fThermo\rgraphic"), Qt::TextWordWrap},
        {"a run of spaces separates", QStringLiteral("Thermo   \t\n  graphic"), Qt::TextWordWrap},
        {"a no-break space joins", QStringLiteral("Thermo") + QChar(0x00a0) + QStringLiteral("graphic"), Qt::TextWrapAnywhere},
        {"an ideographic space joins", QStringLiteral("Thermo") + QChar(0x3000) + QStringLiteral("graphic"),
         Qt::TextWrapAnywhere},
    };
    ASSERT_GT(metrics.horizontalAdvance(wide), line);
    // "Thermo graphic" is too wide as a whole as well, so the cases with separators show that the
    // two words are measured apart.
    ASSERT_GT(metrics.horizontalAdvance(QStringLiteral("Thermo graphic")), line);
    for (const Case& c : cases)
        EXPECT_EQ(TableTextCellItem::wrapFlags(c.text, metrics, line), c.flags) << c.name;
}

TEST(TableTextCell, MinimumHeightRaisesLaterHeightsOnly)
{
    TestTable table(32, 1, 1, 1);
    TableTextCellItem* cell = table.grid()->cellAt(0, 0);
    cell->setText(QStringLiteral("Line one\nLine two\nLine three"));
    const double tall = cell->height();
    // The text must be higher than the first minimum of 50, so that setting this minimum has
    // nothing to raise.
    ASSERT_GT(tall, 60);
    cell->setMinimumHeight(50);
    EXPECT_DOUBLE_EQ(cell->height(), tall);
    EXPECT_DOUBLE_EQ(cell->minimumHeight(), 50);
    cell->setHeight(12);
    // The height asked for, 12, is below the minimum of 50 and is raised to it, even though the
    // three lines need more.
    EXPECT_DOUBLE_EQ(cell->height(), 50);
    // A minimum above the height raises it at once.
    cell->setMinimumHeight(90);
    EXPECT_DOUBLE_EQ(cell->height(), 90);
    // The table's own measure of its first cell follows the raised height.
    EXPECT_DOUBLE_EQ(table.firstCellExtent(), 90);
    // The vertical alignment of a text cell stays what it was.
    cell->setVerticalAlignment(Qt::AlignBottom);
    // On a text cell setVerticalAlignment has no effect. A vertical alignment is given through
    // setAlignment, together with the horizontal one.
    EXPECT_EQ(cell->verticalAlignment(), int(Qt::AlignTop));
    EXPECT_EQ(cell->alignment(), int(Qt::AlignLeft));
}

TEST(TableCellItem, BordersAreOneOrTwoDevicePixelsAndTheSelectedCellIsFramed)
{
    TestTable table(32, 1, 2, 1);
    TableTextCellItem* cell = table.grid()->cellAt(0, 0);
    cell->setBorder(CellBorder{true, true, QColor(200, 10, 10)}, BorderBottom);
    // Sides run from 0 to 3; a border for another number is dropped and leaves the four sides as
    // they are.
    cell->setBorder(CellBorder{false, false, QColor(Qt::black)}, 7);   // ignored
    EXPECT_EQ(cell->border(9), cell->border(BorderTop));
    // Pen widths are divided by the level of detail, so lines keep their thickness on the device
    // at every zoom. The bold line is 2 / 2 = 1 unit wide at level 2 and 2 / 0.5 = 4 units at
    // level 0.5, both two device pixels.
    for (const double lod : {1.0, 2.0, 0.5}) {
        const std::vector<GraphicsTest::DrawOp> lines =
            GraphicsTest::opsOfKind(GraphicsTest::recordPaint(cell, lod), GraphicsTest::DrawOp::Lines);
        // Top, bottom and right: the first column has no left border.
        ASSERT_EQ(lines.size(), 3u) << lod;
        // The lines are checked by position: the cell draws top, bottom, right, and leaves hidden
        // sides out of the list altogether.
        EXPECT_EQ(lines[0].penColor(), QColor(Qt::black));
        EXPECT_DOUBLE_EQ(lines[0].penWidth(), 1 / lod);
        EXPECT_EQ(lines[0].lines.front(), QLineF(0, 0, cell->width(), 0));
        EXPECT_EQ(lines[1].penColor(), QColor(200, 10, 10));
        EXPECT_DOUBLE_EQ(lines[1].penWidth(), 2 / lod);
        EXPECT_EQ(lines[1].lines.front(), QLineF(0, cell->height(), cell->width(), cell->height()));
        EXPECT_EQ(lines[2].lines.front(), QLineF(cell->width(), 0, cell->width(), cell->height()));
    }
    cell->setCellSelected(true);
    // The selected cell is lifted above its neighbours, which would otherwise paint their borders
    // over its frame.
    EXPECT_EQ(cell->zValue(), 1);
    const std::vector<GraphicsTest::DrawOp> rects =
        GraphicsTest::opsOfKind(GraphicsTest::recordPaint(cell, 2.0), GraphicsTest::DrawOp::Rects);
    ASSERT_FALSE(rects.empty());
    // The frame is the last rectangle painted, so nothing the cell paints as a rectangle covers
    // it. At level 2 its width of 1 is again two device pixels.
    EXPECT_EQ(rects.back().penColor(), QColor(QStringLiteral("#078DF5")));
    EXPECT_DOUBLE_EQ(rects.back().penWidth(), 1.0);
    EXPECT_EQ(rects.back().rects.front(), QRectF(0, 0, std::trunc(cell->width()), std::trunc(cell->height())));
    cell->setCellSelected(false);
    EXPECT_EQ(cell->zValue(), 0);
}

TEST(TableCellItem, PressWithoutPanelSelectsTheTableAndHoverLightsOnlyASelectedTable)
{
    GraphicsTest::TestView view(QSize(900, 200));
    // Allocated on the heap because the scene owns it after addItem.
    auto* table = new TestTable(32, 1, 2, 1);
    view.scene()->addItem(table);
    table->setPos(10, 10);
    TableTextCellItem* cell = table->grid()->cellAt(0, 1);
    // The cell may be selected, so when the press below does not select it, the missing panel is
    // the reason.
    cell->setSelectable(true);
    const QPointF inCell = cell->mapToScene(cell->boundingRect().center());
    const QPointF outside(5, 190);

    // Hover over a table that is not selected: the borders stay.
    view.move(outside);
    view.move(inCell);
    // A default border is the one a cell has before anything touches it, so the hover has changed
    // nothing.
    EXPECT_EQ(cell->border(BorderTop), CellBorder{});
    view.move(outside);

    view.press(inCell);
    view.release(inCell);
    EXPECT_TRUE(table->isSelected());
    EXPECT_FALSE(cell->isCellSelected());

    // The pointer has to leave and enter again: it was already over the cell when the table was
    // selected, and the borders are lit on entering.
    view.move(outside);
    view.move(inCell);
    // All four sides get the colour and the bold line, including the hidden one; hovering does not
    // touch whether a side is visible.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cell->border(i).color, QColor(120, 141, 245)) << i;
        EXPECT_TRUE(cell->border(i).bold) << i;
    }
    // Its hidden right border stays hidden.
    EXPECT_FALSE(cell->border(BorderRight).visible);
    view.move(outside);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cell->border(i).color, QColor(Qt::black)) << i;
        EXPECT_FALSE(cell->border(i).bold) << i;
    }
    // Leaving resets borders of any colour.
    cell->setBorder(CellBorder{true, true, QColor(Qt::red)}, BorderTop);
    view.move(inCell);
    view.move(outside);
    // The red border does not come back. Leaving writes the default instead of restoring what was
    // there before, so a cell's own border colour does not survive a hover over a selected table.
    EXPECT_EQ(cell->border(BorderTop), CellBorder{});
}

TEST(TableCellItem, PressSelectsASelectableCellOnlyWhileThePanelIsShown)
{
    GraphicsTest::TestView view(QSize(900, 200));
    auto* table = new TestTable(32, 1, 2, 1);
    auto* panel = new RecordingTablePanel(table);
    table->setConfigUI(panel);
    view.scene()->addItem(table);
    TableTextCellItem* plain = table->grid()->cellAt(0, 0);
    TableTextCellItem* remark = table->grid()->cellAt(0, 1);
    remark->setSelectable(true);
    const QPointF inRemark = remark->mapToScene(remark->boundingRect().center());
    const QPointF inPlain = plain->mapToScene(plain->boundingRect().center());

    // The panel is set but not shown yet, so this press must not select the cell even though it is
    // selectable.
    view.press(inRemark);
    view.release(inRemark);
    EXPECT_FALSE(remark->isCellSelected());
    panel->shown = true;
    // With the panel shown, the cell still has to be selectable itself.
    view.press(inPlain);
    view.release(inPlain);
    EXPECT_FALSE(plain->isCellSelected());
    view.press(inRemark);
    view.release(inRemark);
    EXPECT_TRUE(remark->isCellSelected());
    EXPECT_EQ(remark->zValue(), 1);
    // One entry after three presses: the two that selected no cell did not reach the panel either.
    ASSERT_EQ(panel->selected.size(), 1);
    EXPECT_EQ(panel->selected.first(), qMakePair(0, 1));
    // Deselecting the table clears the cell's selection.
    table->setSelected(true);
    table->setSelected(false);
    EXPECT_FALSE(remark->isCellSelected());
    EXPECT_EQ(remark->zValue(), 0);
}

TEST(TableCellGrid, ANewTableSharesItsWidthAndGrowsToItsText)
{
    TestTable table(32, 1, 2, 1);
    TableCellGrid* grid = table.grid();
    ASSERT_EQ(grid->rowCount(), 1);
    ASSERT_EQ(grid->columnCount(), 2);
    // The title spans both columns, 32 units of 26 pixels. It starts only 10 pixels high and grows
    // when its text is fitted.
    EXPECT_EQ(grid->titleCell()->width(), 832);
    EXPECT_EQ(grid->titleCell()->height(), 10);
    EXPECT_TRUE(grid->titleCell()->isBold());
    const double emptyRow = wrappedHeight(QString(), 416);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(grid->cellAt(0, c)->width(), 416) << c;
        EXPECT_DOUBLE_EQ(grid->cellAt(0, c)->height(), emptyRow) << c;
        // The columns stand side by side, at 0 and 416, and start below the title's 10 pixels.
        EXPECT_EQ(grid->cellAt(0, c)->pos(), QPointF(416 * c, 10)) << c;
    }
    EXPECT_GE(emptyRow, 20);
    EXPECT_DOUBLE_EQ(table.rectHeight(), 10 + emptyRow);
    EXPECT_DOUBLE_EQ(grid->totalHeight(), 10 + emptyRow);
    EXPECT_EQ(grid->totalColumnsWidth(), 832);
    // Outer side borders of the rows are hidden, the title keeps them.
    EXPECT_FALSE(grid->cellAt(0, 0)->border(BorderLeft).visible);
    // The line between two columns stays: the left cell shows it as its right border. Only the
    // outer sides of the row are left to the table's frame.
    EXPECT_TRUE(grid->cellAt(0, 0)->border(BorderRight).visible);
    EXPECT_FALSE(grid->cellAt(0, 1)->border(BorderRight).visible);
    EXPECT_TRUE(grid->titleCell()->border(BorderLeft).visible);

    const double before = table.rectHeight();
    const QString text = QStringLiteral("A remark long enough to need several lines in a column of this table, "
                                        "with words of every length: thermography, IR, a, overheated.");
    table.setCellData(0, 1, text, TableCellGrid::TextRole);
    const double row = wrappedHeight(text, 416);
    EXPECT_DOUBLE_EQ(grid->cellAt(0, 0)->height(), row);
    EXPECT_DOUBLE_EQ(grid->cellAt(0, 1)->height(), row);
    // Only the row has grown, from the height of an empty cell to that of the wrapped remark; the
    // title's 10 pixels are in both heights.
    EXPECT_DOUBLE_EQ(table.rectHeight(), before + row - emptyRow);
    EXPECT_DOUBLE_EQ(grid->rowTextHeight(0), row);
    EXPECT_DOUBLE_EQ(grid->rowHeight(0), row);
    // A row or column that does not exist is answered with 20 rather than with 0 or an error, so a
    // result of 20 does not prove that the row is there.
    EXPECT_EQ(grid->rowHeight(1), 20);
    EXPECT_EQ(grid->rowHeight(-1), 20);
    EXPECT_EQ(grid->columnWidth(2), 20);
    EXPECT_EQ(grid->columnWidth(1), 416);
}

TEST(TableCellGrid, RowsAndColumnsComeAndGo)
{
    TestTable table(32, 2, 2, 1);
    TableCellGrid* grid = table.grid();
    table.setCellData(0, 0, QStringLiteral("first"), TableCellGrid::TextRole);
    table.setTableTextColor(QColor(10, 120, 30));
    table.setTableTextSize(20);
    table.setHAlignment(Qt::AlignHCenter);
    // The style changes alter the text heights, so the table is laid out once more before its
    // height is taken as the base for the checks below.
    grid->layout();
    const double height = table.rectHeight();
    grid->appendRow();
    ASSERT_EQ(grid->rowCount(), 3);
    // A new row starts 10 pixels high, without its empty text having been fitted.
    EXPECT_DOUBLE_EQ(table.rectHeight(), height + 10);
    // The new cells take over the colour, size and alignment set for the table before, and the
    // hidden outer border of the last column.
    TableTextCellItem* added = grid->cellAt(2, 1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->textColor(), QColor(10, 120, 30));
    EXPECT_EQ(added->pixelSize(), 20);
    EXPECT_EQ(added->alignment(), int(Qt::AlignHCenter));
    EXPECT_FALSE(added->border(BorderRight).visible);
    grid->removeLastRow();
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_DOUBLE_EQ(table.rectHeight(), height);
    // Asking for a cell of the removed row gives null, so callers must check the pointer.
    EXPECT_EQ(grid->cellAt(2, 0), nullptr);

    // Side 4 of the last column and side 5 of the first have no neighbour.
    grid->resizeColumn(1, 100, 4);
    grid->resizeColumn(0, 100, 5);
    // Other side numbers are ignored. Side 4 trades width with the column on the right, side 5
    // with the one on the left.
    grid->resizeColumn(0, 100, 3);
    EXPECT_EQ(grid->columnWidth(0), 416);
    EXPECT_EQ(grid->columnWidth(1), 416);
    grid->resizeColumn(0, 300, 4);
    EXPECT_EQ(grid->columnWidth(0), 300);
    // The table keeps its 832 pixels: what column 0 gives up goes to its neighbour, 832 - 300 =
    // 532.
    EXPECT_EQ(grid->columnWidth(1), 532);
    // The second row is checked because the new width has to move the cells of every row, not only
    // those of the first.
    EXPECT_EQ(grid->cellAt(1, 1)->pos().x(), 300);
    grid->resizeColumn(1, 500, 5);
    // Now the left neighbour pays: 832 - 500 = 332.
    EXPECT_EQ(grid->columnWidth(0), 332);
    EXPECT_EQ(grid->columnWidth(1), 500);

    grid->appendColumn();
    EXPECT_EQ(grid->columnCount(), 3);
    // Unlike resizing, a new column takes nothing from the others; it comes with 70 pixels and the
    // table widens from 832 to 902.
    EXPECT_EQ(grid->columnWidth(2), 70);
    EXPECT_EQ(table.rectWidth(), 832 + 70);
    EXPECT_EQ(grid->cellAt(1, 2)->pos().x(), 832);
    grid->setColumnCount(4);
    // Setting the column count throws all rows and their texts away. The width stays at 902 and is
    // shared anew, 902 / 4 = 225.5 for each column.
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->columnCount(), 4);
    EXPECT_DOUBLE_EQ(grid->columnWidth(3), (832 + 70) / 4.0);
    // The title is left alone; its text at the new size made it higher than at first.
    EXPECT_DOUBLE_EQ(table.rectHeight(), grid->titleCell()->height());
    EXPECT_DOUBLE_EQ(grid->titleCell()->height(), wrappedHeight(QString(), 902, 20));
}

TEST(TableCellGrid, RowsAndColumnsAddedToATableFarWiderAndHigherThanAnIntStandAfterTheOthers)
{
    // A template may give a table columns and rows of any size: the new cells stand at the
    // whole pixels after the others, however far that is.
    TestTable table(32, 2, 2, 1);
    TableCellGrid* grid = table.grid();
    // 3e9 and the 5e9 below are beyond the largest 32-bit int, 2147483647, yet exact in a double.
    // A position that passed through an int on the way would come out wrong.
    grid->cellAt(0, 0)->setWidth(3e9);
    for (int c = 0; c < 2; ++c)
        grid->cellAt(0, c)->setMinimumHeight(5e9);
    // Confirms that the sizes were taken as given, so a wrong position below can only come from
    // placing the new cells.
    ASSERT_EQ(grid->columnWidth(0), 3e9);
    ASSERT_EQ(grid->rowHeight(0), 5e9);
    grid->appendRow();
    ASSERT_EQ(grid->rowCount(), 3);
    // The distance between two new cells is checked, which does not depend on where the table
    // itself begins.
    EXPECT_EQ(grid->cellAt(2, 1)->pos().x() - grid->cellAt(2, 0)->pos().x(), 3e9);
    grid->appendColumn();
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->cellAt(1, 2)->pos().y() - grid->cellAt(0, 2)->pos().y(), 5e9);
}

TEST(TableCellGrid, StyleSettersReachTheTitleExceptBoldAndTheLineLaysTheRowsOutBelowIt)
{
    // In a line of a page, as every table of a report: each change of the table's height
    // lays the line and then the cells out again.
    ContentPageItemObj page;
    auto* table = new TestTable(32, 1, 2, 1);
    page.lineAt(0)->insertCell(table);
    TableCellGrid* grid = table->grid();
    // Positions are taken relative to the table's rectangle, since its top need not be 0 once a
    // line has laid it out. The lambda reads them anew at each call.
    auto rowTop = [&] { return grid->cellAt(0, 0)->y() - table->rectInParent().top(); };
    // The line gives the cell whole units, at least its minimum of 6.
    auto inLine = [](double height) { return std::max(60.0, 10 * std::ceil(height / 10)); };
    table->setTitleText(QStringLiteral("Title"));
    table->setTableTextBold(false);
    table->setTableTextColor(QColor(0, 0, 200));
    table->setTableTextSize(24);
    // The text of the rows was just set to not bold, and the title keeps its bold font; colour and
    // size do reach it.
    EXPECT_TRUE(grid->titleCell()->isBold());
    EXPECT_EQ(grid->titleCell()->textColor(), QColor(0, 0, 200));
    EXPECT_EQ(grid->titleCell()->pixelSize(), 24);
    grid->titleCell()->setBold(false);
    table->setTableTextBold(true);
    // The same in the other direction: making the table bold does not make a plain title bold.
    EXPECT_FALSE(grid->titleCell()->isBold());
    EXPECT_TRUE(table->cellData(0, 1, TableCellGrid::BoldRole).toBool());
    EXPECT_EQ(table->cellData(0, 1, TableCellGrid::TextColorRole).value<QColor>(), QColor(0, 0, 200));
    EXPECT_EQ(table->cellData(0, 1, TableCellGrid::PixelSizeRole).toInt(), 24);
    EXPECT_TRUE(table->tableTextBold());
    EXPECT_EQ(table->tableTextSize(), 24);
    EXPECT_EQ(table->tableTextColor(), QColor(0, 0, 200));
    // The title's height follows its text; the rows sit below it.
    EXPECT_DOUBLE_EQ(grid->titleCell()->height(), wrappedHeight(QStringLiteral("Title"), 832, 24));
    EXPECT_DOUBLE_EQ(grid->titleCell()->y(), table->rectInParent().top());
    // The rows begin exactly where the title ends, whatever height the title's text has given it.
    EXPECT_DOUBLE_EQ(rowTop(), grid->titleCell()->height());
    EXPECT_DOUBLE_EQ(grid->cellAt(0, 1)->x() - table->rectInParent().left(), 416);
    // The line rounds up to whole units of 10 pixels and gives no less than 60: a content height
    // of 143 becomes 150, one of 30 becomes 60. Outside a line the table would have the exact
    // height.
    EXPECT_DOUBLE_EQ(table->rectHeight(), inLine(grid->totalHeight()));
    table->hideTitle();
    EXPECT_FALSE(table->isTitleVisible());
    // Without the title the first row moves up to the top of the table.
    EXPECT_DOUBLE_EQ(rowTop(), 0);
    EXPECT_DOUBLE_EQ(table->rectHeight(), inLine(grid->rowHeight(0)));
    // Hiding a title that is already hidden must not take its height off a second time.
    table->hideTitle();
    EXPECT_DOUBLE_EQ(table->rectHeight(), inLine(grid->rowHeight(0)));
}

TEST(TableCellGrid, DataRolesReadAndWriteInRangeOnly)
{
    TestTable table(32, 1, 2, 1);
    for (const int role : {0, 1, 2, 3, 4, 6, 9})
        EXPECT_TRUE(table.cellData(0, 0, role).isValid()) << role;
    // Roles in the gaps between the known numbers, and those outside them, give an invalid value
    // instead of a default one.
    for (const int role : {5, 7, 8, 10, -1})
        EXPECT_FALSE(table.cellData(0, 0, role).isValid()) << role;
    // One row too far, one column too far, and negative numbers, together and alone.
    for (const auto& place : {qMakePair(1, 0), qMakePair(0, 2), qMakePair(-1, -1), qMakePair(0, -1)})
        EXPECT_FALSE(table.cellData(place.first, place.second, 0).isValid()) << place.first << "," << place.second;
    // A write outside the table is dropped; it neither fails nor adds a column.
    table.setCellData(0, 5, QStringLiteral("lost"), 0);
    table.setCellData(0, 1, true, TableCellGrid::SelectableRole);
    EXPECT_TRUE(table.grid()->cellAt(0, 1)->isSelectable());
    table.setCellData(0, 1, false, TableCellGrid::WordWrapRole);
    EXPECT_FALSE(table.grid()->cellAt(0, 1)->wordWrap());
    table.setCellData(0, 1, int(Qt::AlignRight), TableCellGrid::AlignmentRole);
    EXPECT_EQ(table.cellData(0, 1, TableCellGrid::AlignmentRole).toInt(), int(Qt::AlignRight));
    table.setCellData(0, 1, QColor(Qt::red), TableCellGrid::TextColorRole);
    EXPECT_EQ(table.cellData(0, 1, TableCellGrid::TextColorRole).value<QColor>(), QColor(Qt::red));
    // The painted rectangle is where the last paint put the text.
    table.setCellData(0, 0, QStringLiteral("Painted"), TableCellGrid::TextRole);
    // The picture is only something to paint on; its pixels are not read, so it is not filled
    // first.
    QImage image(900, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    // Called directly, with no option or widget, so the cell must paint without either. The
    // coordinates are the cell's own, which puts the text at its margins, 10, 10.
    table.grid()->cellAt(0, 0)->paint(&painter, nullptr, nullptr);
    painter.end();
    const QRectF painted = table.cellData(0, 0, TableCellGrid::PaintedRectRole).toRectF();
    EXPECT_EQ(painted.topLeft(), QPointF(10, 10));
    // The rectangle is as wide as the text itself, not as the cell's text area.
    EXPECT_DOUBLE_EQ(painted.width(), cellMetrics().horizontalAdvance(QStringLiteral("Painted")));
}

TEST(TableUnit, ConstructorsRowHeightsAndTheFrame)
{
    struct Case
    {
        std::function<TableUnitItem*()> make;
        int rows;
        int columns;
        int widthUnits;
    };
    // Stands before the cases because one of them makes its table a child of this item.
    QGraphicsRectItem holder;
    // Without arguments a table has one cell, with only a parent it has two columns, and the full
    // form takes the width in units, then the rows, then the columns.
    const Case cases[] = {
        {[] { return new TestTable(); }, 1, 1, 32},
        {[&] { return new TestTable(&holder); }, 1, 2, 32},
        {[] { return new TestTable(10, 3, 4, 0); }, 3, 4, 10},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TableUnitItem> table(c.make());
        EXPECT_EQ(table->rowCount(), c.rows);
        EXPECT_EQ(table->columnCount(), c.columns);
        EXPECT_EQ(table->type(), 65794);
        EXPECT_EQ(table->cellKind(), 2);
        EXPECT_EQ(table->typeName(), "baseCell");
        // Every table carries the table generator.
        EXPECT_NE(dynamic_cast<TableContentGenerator*>(table->contentGenerator()), nullptr);
        // 32 units give 832 pixels and 10 units give 260.
        EXPECT_EQ(table->rectWidth(), 26.0 * c.widthUnits);
        EXPECT_EQ(table->hAlignment(), int(Qt::AlignLeft));
        EXPECT_EQ(table->verticalAlignment(), int(Qt::AlignTop));
        EXPECT_EQ(table->tableTextSize(), 32);
        EXPECT_EQ(table->tableTextColor(), QColor(0, 0, 0, 255));
        EXPECT_TRUE(table->isTitleVisible());
        // Taken from its parent before the unique_ptr deletes it, so that the table has a single
        // owner at that point.
        if (table->parentItem())
            table->setParentItem(nullptr);
    }

    TestTable table(32, 3, 2, 1);
    TableCellGrid* grid = table.grid();
    table.setRowHeight(1, 90);
    EXPECT_DOUBLE_EQ(grid->rowHeight(1), 90);
    EXPECT_DOUBLE_EQ(grid->cellAt(1, 1)->height(), 90);
    // The row below moves down with the new height, so its distance to row 1 is exactly the 90
    // pixels.
    EXPECT_DOUBLE_EQ(grid->cellAt(2, 0)->y(), grid->cellAt(1, 0)->y() + 90);
    EXPECT_DOUBLE_EQ(table.rectHeight(), grid->totalHeight());
    table.setRowHeight(7, 50);   // no such row
    EXPECT_DOUBLE_EQ(table.rectHeight(), grid->totalHeight());
    table.setFirstRowMinimumHeight(120);
    EXPECT_DOUBLE_EQ(table.firstCellExtent(), 120);
    EXPECT_DOUBLE_EQ(table.firstRowHeight(), 120);
    // The minimum goes to every cell of the first row, not only to the first cell; a shared row
    // height needs that.
    EXPECT_DOUBLE_EQ(grid->cellAt(0, 1)->minimumHeight(), 120);
    // More rows than the three there are: all go, and the count stops at 0.
    table.removeRows(10);
    EXPECT_EQ(table.rowCount(), 0);
    // Without rows the two answers differ: the first cell's extent is 0, while the first row's
    // height falls back to the 20 given for any missing row.
    EXPECT_EQ(table.firstCellExtent(), 0);
    EXPECT_EQ(table.firstRowHeight(), 20);

    // The frame: its borders in the order top, bottom, right, left, no shape of its own.
    table.setFrameBorder(CellBorder{true, true, QColor(0, 90, 0)}, BorderLeft);
    table.setFrameBorder(CellBorder{false, false, QColor(Qt::black)}, BorderBottom);
    table.setFrameBorder(CellBorder{false, false, QColor(Qt::black)}, 4);   // ignored
    EXPECT_FALSE(table.frameBorders()[BorderBottom].visible);
    EXPECT_TRUE(table.frameBorders()[BorderRight].visible);
    RectAreaEntity* frame = table.contentEntity();
    // An empty shape keeps the frame out of hit testing, so presses and hovers reach the cells it
    // surrounds.
    EXPECT_TRUE(frame->shape().isEmpty());
    EXPECT_EQ(frame->rect(), table.rectInParent());
    const std::vector<GraphicsTest::DrawOp> lines =
        GraphicsTest::opsOfKind(GraphicsTest::recordPaint(frame, 2.0), GraphicsTest::DrawOp::Lines);
    // Four sides less the hidden bottom one leave three lines, in the order top, right, left; the
    // checks below rely on that order.
    ASSERT_EQ(lines.size(), 3u);
    const QRectF r = frame->rect();
    EXPECT_EQ(lines[0].lines.front(), QLineF(r.topLeft(), r.topRight()));
    EXPECT_EQ(lines[1].lines.front(), QLineF(r.topRight(), r.bottomRight()));
    EXPECT_EQ(lines[2].lines.front(), QLineF(r.topLeft(), r.bottomLeft()));
    EXPECT_EQ(lines[2].penColor(), QColor(0, 90, 0));
    // As with the cells, widths are divided by the level of detail: at level 2 the bold left side
    // is 2 / 2 = 1 and the plain top 1 / 2 = 0.5.
    EXPECT_DOUBLE_EQ(lines[2].penWidth(), 1.0);
    EXPECT_DOUBLE_EQ(lines[0].penWidth(), 0.5);
}
