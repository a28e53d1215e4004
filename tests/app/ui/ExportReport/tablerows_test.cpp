// The rows of a table once its cells are read or filled: every row as high as its tallest
// text (the text measured here with the cell's font at the cell's width, as the reader does
// not), the rows stacked below the title in order, the columns side by side, and the table
// at least as high as the whole. Tables of text cells (the signature table) and custom tables,
// with texts of different lengths, sizes and weights in every row, read with a page and read
// as one cell element into a line; and a custom table filled cell by cell as the editor fills it.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/signatureitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "tests/app/ui/ExportReport/picturefacts_fixture.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextOption>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace Tarvik;

namespace {

// A cell's text, size and weight in the fixture: every row differs from the others.
struct FixtureText
{
    QString text;
    int size;
    bool bold;
};

FixtureText fixtureText(int row, int column)
{
    static const char* const kTexts[] = {
        "Pump",
        "North wall of the boiler house, second floor, beside the stairs",
        "12.5",
        "Motor 3 coupling side",
        "",
        "Inspector of the plant on duty that night",
        "ok",
    };
    const int at = (row * 5 + column * 3) % int(std::size(kTexts));
    return {QString::fromLatin1(kTexts[at]), 20 + 4 * ((row + column) % 4), (row + column) % 3 == 0};
}

QString fixtureColumns(int row, int columns, bool custom)
{
    QString xml;
    for (int c = 0; c < columns; ++c) {
        const FixtureText t = fixtureText(row, c);
        xml += QStringLiteral("<col><text>%1</text><textBold>%2</textBold><textSize>%3</textSize>"
                              "<textColor>4278190080</textColor>%4</col>")
                   .arg(t.text, t.bold ? QStringLiteral("true") : QStringLiteral("false"))
                   .arg(t.size)
                   .arg(custom ? QStringLiteral("<relevancyPropertyType>0</relevancyPropertyType>") : QString());
    }
    return xml;
}

// The "Cell" element of a signature table or a custom table of rows x columns.
QString tableCellXml(const char* type, int rows, int columns, bool custom)
{
    QString body;
    for (int r = 0; r < rows; ++r)
        body += QStringLiteral("<row>") + fixtureColumns(r, columns, custom) + QStringLiteral("</row>");
    return QStringLiteral("<Cell><id></id><serialNum>0</serialNum><type>%1</type><property>"
                          "<unitRect><top>0</top><left>0</left><bottom>160</bottom><right>%2</right></unitRect>"
                          "<table><rowCount>%3</rowCount><colCount>%4</colCount><HAlignment>1</HAlignment>"
                          "<tableTextSize>32</tableTextSize><title><content>Readings of the night</content>"
                          "<textBold>true</textBold><textSize>28</textSize></title>%5</table></property></Cell>")
        .arg(QString::fromLatin1(type))
        .arg(custom ? 1600 : 1040)
        .arg(rows)
        .arg(columns)
        .arg(body);
}

QFont cellFont(int size, bool bold)
{
    QFont font = defaultReportFont();
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// What a text cell of the width needs: its wrapped text and the two margins of 10.
double textCellNeeds(const TableTextCellItem* cell)
{
    const QFontMetricsF metrics(cellFont(cell->pixelSize(), cell->isBold()));
    const QRectF box(0, 0, cell->width() - 20, 1e6);
    // Between words, or anywhere once a word is wider than the line.
    int wrap = Qt::TextWordWrap;
    for (const QString& word : cell->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > box.width())
            wrap = Qt::TextWrapAnywhere;
    const double text = metrics.boundingRect(box, Qt::AlignLeft | wrap, cell->text()).height();
    return std::max(cell->minimumHeight(), text + 20);
}

// What a custom cell of the width needs: its text wrapped anywhere and the two margins of 10.
double customCellNeeds(const CustomCellItem* cell)
{
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(cellFont(cell->pixelSize(), cell->isBold()));
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAnywhere);
    document.setDefaultTextOption(option);
    document.setTextWidth(cell->width() - 20);
    document.setPlainText(cell->text());
    return std::max(cell->minimumHeight(), document.size().height() + 20);
}

// The geometry a table's rows must have: row r as high as its tallest need, its top where the
// rows above end, each cell right of the one before.
template <class Cell>
void expectRowsLaidOut(const std::function<Cell*(int, int)>& cellAt, int rows, int columns, double top,
                       double left, const std::function<double(const Cell*)>& needs, double tableHeight)
{
    double y = top;
    for (int r = 0; r < rows; ++r) {
        double expected = 0;
        for (int c = 0; c < columns; ++c)
            expected = std::max(expected, needs(cellAt(r, c)));
        double x = left;
        for (int c = 0; c < columns; ++c) {
            const Cell* cell = cellAt(r, c);
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c << " text \""
                                            << cell->text().toStdString() << "\"");
            EXPECT_NEAR(cell->height(), expected, 1e-6);
            EXPECT_NEAR(cell->y(), y, 1e-6);
            EXPECT_NEAR(cell->x(), x, 1e-6);
            x += cell->width();
        }
        y += expected;
    }
    EXPECT_GE(tableHeight, y - top - 1e-6);
}

void expectSignatureRows(SignatureItem* table, int rows)
{
    TableCellGrid* grid = table->grid();
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->rowCount(), rows);
    const TableTextCellItem* title = grid->titleCell();
    ASSERT_TRUE(title);
    const double titleHeight = grid->isTitleVisible() ? title->height() : 0;
    const QRectF rect = table->rectInParent();
    expectRowsLaidOut<TableTextCellItem>([grid](int r, int c) { return grid->cellAt(r, c); }, grid->rowCount(),
                                         grid->columnCount(), rect.top() + titleHeight, rect.left(),
                                         textCellNeeds, rect.height() - titleHeight);
}

void expectCustomRows(CustomTableItem* table)
{
    CustomCellGrid* grid = table->grid();
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->rowCount(), 12);
    ASSERT_EQ(grid->columnCount(), 7);
    const CustomCellItem* title = grid->titleCell();
    ASSERT_TRUE(title);
    const double titleHeight = grid->isTitleVisible() ? title->height() : 0;
    const QRectF rect = table->rectInParent();
    expectRowsLaidOut<CustomCellItem>([grid](int r, int c) { return grid->cellAt(r, c); }, grid->rowCount(),
                                      grid->columnCount(), rect.top() + titleHeight, rect.left(),
                                      customCellNeeds, rect.height() - titleHeight);
    EXPECT_NEAR(table->tableHeight(), grid->totalHeight(), 1e-6);
}

using DocPtr = std::unique_ptr<xmlDoc, XmlDocDeleter>;

bool readPage(ContentPageItemObj& page, const QString& cells)
{
    const QString xml = QStringLiteral("<Page><type>content</type><Row><id>0</id>%1</Row></Page>").arg(cells);
    DocPtr doc(parseReportXml(xml.toUtf8(), kReportContentXmlCap));
    ReportTemplatePackage package;
    return doc && page.fromXml(xmlDocGetRootElement(doc.get()), &package);
}

// Reads the cell element into a cell already standing in a line (a pasted cell).
bool readCell(ReportCellItem* cell, const QString& element)
{
    DocPtr doc(parseReportXml(QStringLiteral("<line>%1</line>").arg(element).toUtf8(), kReportContentXmlCap));
    ReportTemplatePackage package;
    return doc && cell->readXml(xmlDocGetRootElement(doc.get())->children, &package);
}

// Reads the "table" element of the cell element straight into a table standing in no line,
// where no line's layout follows the read.
bool readTableElement(const QString& element, const std::function<bool(xmlNodePtr, ReportTemplatePackage*)>& read)
{
    DocPtr doc(parseReportXml(element.toUtf8(), kReportContentXmlCap));
    if (!doc)
        return false;
    xmlNodePtr property = findXmlChildElement(xmlDocGetRootElement(doc.get()), "property");
    ReportTemplatePackage package;
    return property && read(findXmlChildElement(property, "table"), &package);
}

} // namespace

TEST(TableRows, ATableReadWithItsPageHasEveryRowAsHighAsItsTallestText)
{
    RegisteredModel editor;
    registerReportCells();
    ContentPageItemObj page;
    ASSERT_TRUE(readPage(page, tableCellXml("signatureCell", 24, 3, false)));
    const QList<ReportCellItem*> signatures = page.lineAt(0)->cellsOfType(SignatureItemTypeId);
    ASSERT_EQ(signatures.size(), 1);
    expectSignatureRows(static_cast<SignatureItem*>(signatures.first()), 24);

    ContentPageItemObj customPage;
    ASSERT_TRUE(readPage(customPage, tableCellXml("customTableCell", 12, 7, true)));
    const QList<ReportCellItem*> custom = customPage.lineAt(0)->cellsOfType(CustomTableTypeId);
    ASSERT_EQ(custom.size(), 1);
    expectCustomRows(toCustomTableItem(custom.first()));
}

TEST(TableRows, ATableCellElementReadIntoALineHasEveryRowAsHighAsItsTallestText)
{
    RegisteredModel editor;
    registerReportCells();
    ContentPageItemObj page;
    auto* signature = new SignatureItem(1);
    ASSERT_TRUE(page.lineAt(0)->insertCell(signature));
    ASSERT_TRUE(readCell(signature, tableCellXml("signatureCell", 24, 3, false)));
    expectSignatureRows(signature, 24);

    auto* custom = new CustomTableItem(1, 2, 40, 1);
    ASSERT_TRUE(page.lineAt(1)->insertCell(custom));
    ASSERT_TRUE(readCell(custom, tableCellXml("customTableCell", 12, 7, true)));
    expectCustomRows(custom);
}

TEST(TableRows, ACustomTableFilledCellByCellHasEveryRowAsHighAsItsTallestText)
{
    RegisteredModel editor;
    registerReportCells();
    ContentPageItemObj page;
    auto* custom = new CustomTableItem(12, 7, 50, 1);
    ASSERT_TRUE(page.lineAt(1)->insertCell(custom));
    custom->setTitleText(QStringLiteral("Readings of the night"));
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 7; ++c) {
            const FixtureText t = fixtureText(r, c);
            custom->setCellData(r, c, t.text, CustomCellGrid::TextRole);
            custom->setCellData(r, c, t.bold, CustomCellGrid::BoldRole);
            custom->setCellData(r, c, t.size, CustomCellGrid::PixelSizeRole);
        }
    }
    expectCustomRows(custom);
}

TEST(TableRows, ATableReadInNoLineHasEveryRowAsHighAsItsTallestText)
{
    RegisteredModel editor;
    registerReportCells();
    SignatureItem signature(1);
    signature.setRectInParent(QRectF(0, 0, 1040, 160), true);
    ASSERT_TRUE(readTableElement(tableCellXml("signatureCell", 24, 3, false), [&](xmlNodePtr table, ReportTemplatePackage* package) {
        return signature.readTableXml(table, package);
    }));
    expectSignatureRows(&signature, 24);

    // A table outside a line takes no column: it has its seven already.
    CustomTableItem custom(1, 7, 50, 1);
    ASSERT_TRUE(readTableElement(tableCellXml("customTableCell", 12, 7, true), [&](xmlNodePtr table, ReportTemplatePackage* package) {
        return custom.readTableXml(table, package);
    }));
    expectCustomRows(&custom);
}

// Rows added to a table that stands taller than its rows (a size read or set before) make it
// as high as a table of as many rows that stood at its rows' height: each new row's first cell
// sizes the table to its rows before the row is added. One row added, and many.
TEST(TableRows, RowsAddedToATableTallerThanItsRowsMakeItAsHighAsItsRows)
{
    RegisteredModel editor;
    registerReportCells();
    for (const int added : {1, 5, 40}) {
        SignatureItem standing(1);
        SignatureItem taller(1);
        taller.setRectInParent(QRectF(0, 0, 1040, 700), true);
        standing.appendRows(added);
        taller.appendRows(added);
        ASSERT_EQ(taller.rowCount(), standing.rowCount());
        EXPECT_NEAR(taller.rectInParent().height(), standing.rectInParent().height(), 1e-6) << added << " rows added";
    }
}
