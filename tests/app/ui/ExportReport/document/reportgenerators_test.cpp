// The cells' content generators and the page writing its lines into a report writer: what
// reaches the writer's page model is compared with what the cells hold, and a page with a
// line of every cell kind becomes a sound OpenDocument text.
#include "tests/app/ui/ExportReport/document/document_fixture.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/doccontentgenerators.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/pseudocolorcellitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"
#include "app/ui/ExportReport/reportCell/textannotationitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/writer/reportwriter.h"
#include "core/paths/locationssetting.h"
#include "tests/support/odf/odf_check.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Tarvik;
using ReportDocumentTest::PageInScene;

namespace {

// The writer's resources live under a public folder of the test's own.
struct WriterHome
{
    // The body runs after the member home is built, so its path exists. The destructor body resets
    // the setting while the folder is still there; the folder is removed after it.
    WriterHome() { LocationsSetting::setPublicUsersDir(home.path() + QStringLiteral("/public/")); }
    ~WriterHome() { LocationsSetting::setPublicUsersDir(QString()); }
    QTemporaryDir home;
};

// A writer with one page and line open, as the page writing leaves it.
struct OpenWriter
{
    // The member order matters: home sets the public folder and dir gives the path before the
    // writer is built. On the way out the writer goes first, while both folders still exist.
    OpenWriter() : writer(dir.filePath(QStringLiteral("model.odt")))
    {
        // Content is added to the open line of the open page, so both are begun here and a
        // generator can be called alone, without a page writing itself.
        writer.beginPage(3);
        writer.beginLine(0);
    }
    // Waits before the members are destroyed, so no generating still under way meets a removed
    // folder.
    ~OpenWriter() { writer.waitForGenerateFinished(); }
    // Looks at the last line of page 0 only. Past the end it gives null; otherwise the pointer
    // leads into the line's list and holds only until that list changes.
    const ReportWriter::LineItem* item(int index = 0) const
    {
        const auto& items = writer.page(0).lines.last()->items;
        return index < items.size() ? &items.at(index) : nullptr;
    }
    int itemCount() const { return writer.page(0).lines.last()->items.size(); }
    WriterHome home;
    QTemporaryDir dir;
    ReportWriter writer;
};

// This and the two casts below check nothing: the caller must pass an item that is not null and
// whose content really is of that kind, otherwise the cast is undefined behaviour.
const ReportWriter::TextContent& textOf(const ReportWriter::LineItem* item)
{
    return static_cast<const ReportWriter::TextContent&>(*item->content);
}
const ReportWriter::TableContent& tableOf(const ReportWriter::LineItem* item)
{
    return static_cast<const ReportWriter::TableContent&>(*item->content);
}
const ReportWriter::ImageContent& imageOf(const ReportWriter::LineItem* item)
{
    return static_cast<const ReportWriter::ImageContent&>(*item->content);
}

// A plain table of the base kind.
class PlainTable : public TableUnitItem
{
public:
    // Adds nothing to the base table: the streams pass through and a picture's notice is ignored,
    // so the tests see the base class's own behaviour.
    PlainTable(int widthUnits, int rows, int columns) : TableUnitItem(widthUnits, rows, columns, 1) {}
    QDataStream& serialize(QDataStream& stream) override { return stream; }
    QDataStream& deserialize(QDataStream& stream) override { return stream; }
    void update(RadiometricCellItem* subject) override { (void)subject; }
};

TEST(ReportGenerators, TextsOnAPageAreWrittenWithTheirSizeCodeInPoints)
{
    // At 100 pixels to the centimetre, 85 pixels are 85 / 254 * 72 = 24.1 points, matching the 24.
    // By the same sum 60 would give 17, but 9 is expected: a code outside the known sizes falls
    // back to 9 points.
    const struct {
        int code;
        int points;
        int alignment;
        bool bold;
    } rows[] = {{32, 9, 1, false}, {85, 24, 2, true}, {42, 12, 4, false}, {148, 42, 1, true}, {60, 9, 2, false}};
    for (const auto& row : rows) {
        OpenWriter open;
        auto* unit = new TextUnitItemV2(20, 4, 1);
        unit->setText(QStringLiteral("Inspected by A. Nowak"));
        unit->setTextSize(row.code);
        unit->setAlignment(row.alignment);
        unit->setTextBold(row.bold ? 1 : 0);
        unit->setTextColor(QColor(10, 120, 200));
        // Off a page it writes nothing.
        std::unique_ptr<TextUnitItemV2> loose(unit);
        EXPECT_FALSE(unit->generateContent(&open.writer));
        EXPECT_EQ(open.itemCount(), 0);
        PageInScene fixture(1);
        // release() hands the cell from the unique_ptr to the line, so it has one owner and is not
        // deleted twice. The raw pointer stays usable while the fixture lives.
        fixture.line(0)->insertCell(loose.release());
        ASSERT_TRUE(unit->generateContent(&open.writer)) << row.code;
        ASSERT_EQ(open.itemCount(), 1);
        const ReportWriter::LineItem* item = open.item();
        EXPECT_EQ(textOf(item).text, QStringLiteral("Inspected by A. Nowak"));
        EXPECT_EQ(textOf(item).colour, QColor(10, 120, 200));
        EXPECT_EQ(item->format->font.pointSize(), row.points) << row.code;
        EXPECT_EQ(item->format->font.bold(), row.bold);
        EXPECT_EQ(item->format->font.family(), defaultReportFont().family());
        EXPECT_EQ(item->format->alignment, row.alignment);
        const QRectF rect = unit->rectInParent();
        // The size comes twice in centimetres: once from the cell's rectangle and once from its
        // units. For 20 by 4 units the second is 20 * 26 / 100 = 5.2 by 4 * 10 / 100 = 0.4.
        EXPECT_DOUBLE_EQ(item->format->width, rect.width() / 100.0);
        EXPECT_DOUBLE_EQ(item->format->height, rect.height() / 100.0);
        EXPECT_DOUBLE_EQ(item->format->unitWidth, unit->unitSize().width() * 26 / 100.0);
        EXPECT_DOUBLE_EQ(item->format->unitHeight, unit->unitSize().height() * 10 / 100.0);
    }
}

TEST(ReportGenerators, ARadiometricPictureGrowsByItsVisiblePaletteBarAndIsCaptionedByItsName)
{
    for (bool barShown : {true, false}) {
        OpenWriter open;
        PageInScene fixture(1);
        auto* picture = new RadiometricCellItem(33, 20);
        fixture.line(0)->insertCell(picture);
        picture->setPaletteVisible(barShown);
        picture->setCaptionVisible(true);
        picture->captionItem()->setName(QStringLiteral("IR_0042.jpg"));
        const double pictureCm = picture->rectInParent().width() / 100.0;
        // The bar's width is read in both passes, also while it is hidden. Being above 0 there
        // too, it shows that a hidden bar is really left out of the written width.
        const double barCm = picture->paletteCell()->rectInParent().width() / 100.0;
        ASSERT_GT(barCm, 0);
        ASSERT_TRUE(picture->generateContent(&open.writer));
        ASSERT_EQ(open.itemCount(), 1);
        const ReportWriter::LineItem* item = open.item();
        EXPECT_DOUBLE_EQ(item->format->width, barShown ? pictureCm + barCm : pictureCm) << barShown;
        EXPECT_DOUBLE_EQ(item->format->height, picture->rectInParent().height() / 100.0);
        EXPECT_EQ(imageOf(item).caption, QStringLiteral("IR_0042.jpg"));
        // The cell was given no picture file, only a caption name, and its content still carries a
        // valid address.
        EXPECT_TRUE(imageOf(item).url.isValid());
        EXPECT_EQ(item->format->alignment, 1);
    }
    // Another kind of cell is not the radiometric generator's.
    OpenWriter open;
    // Called directly, past the cell's own generateContent, to hand it a cell of a foreign kind:
    // it must answer false and leave the open line without an item.
    RadioPictureContentGenerator generator;
    ReportCellTest::TestCell other(ReportDocumentTest::kTestKind, 4, 4);
    EXPECT_FALSE(generator.generate(&open.writer, &other));
    EXPECT_EQ(open.itemCount(), 0);
}

// Gives the first cell of a text-area table at least the room of lines of the report font
// below its text.
void roomForLines(TableUnitItem* table, double lines)
{
    // The line height has to be measured in the table's own text size, since the free room is
    // counted in lines of that font.
    QFont font = defaultReportFont();
    font.setPixelSize(table->tableTextSize());
    const int lineHeight = static_cast<int>(QFontMetricsF(font).lineSpacing());
    // The height the text takes now, so the text and its style must be set before this function is
    // called.
    const QRectF text = table->cellData(0, 0, TableCellGrid::PaintedRectRole).toRectF();
    // Text height, 20 pixels more, then the wanted lines. With a text 40 high and lines of 37, a
    // room of 5.5 lines makes the row 40 + 20 + 203.5 = 263.5.
    table->setRowHeight(0, text.height() + 20 + lines * lineHeight);
}

TEST(ReportGenerators, TextAreasEndInBlankLinesForTheirFreeHeight)
{
    // The half lines keep the room off a whole number, where rounding could tip the count. More
    // room does not add blank lines here: a note gets 2 and the other text area 4, both at 5.5 and
    // at 12.5 lines.
    const struct {
        bool note;
        double room;
        int blankLines;
    } rows[] = {{true, 5.5, 2}, {false, 5.5, 4}, {true, 12.5, 2}, {false, 12.5, 4}};
    for (const auto& row : rows) {
        OpenWriter open;
        PageInScene fixture(1);
        // Both branches are cast to the base because the conditional operator needs one common
        // pointer type.
        TableUnitItem* table = row.note ? static_cast<TableUnitItem*>(new NoteItemV2(30))
                                        : static_cast<TableUnitItem*>(new TextAnnotationItemV2(30));
        fixture.line(0)->insertCell(table);
        table->setCellData(0, 0, QStringLiteral("Loose terminal on phase B"), TableCellGrid::TextRole);
        table->setCellData(0, 0, QColor(200, 0, 0), TableCellGrid::TextColorRole);
        table->setCellData(0, 0, true, TableCellGrid::BoldRole);
        roomForLines(table, row.room);
        ASSERT_TRUE(table->generateContent(&open.writer));
        const ReportWriter::TableContent& content = tableOf(open.item());
        ASSERT_EQ(content.cells.size(), 1);
        // Read back after generating: had the blank lines been left in the cell itself, shown
        // would already hold them and the comparison below would fail.
        const QString shown = table->cellData(0, 0, TableCellGrid::TextRole).toString();
        EXPECT_EQ(content.cells.first(), shown + QString(row.blankLines, QLatin1Char('\n')))
            << row.note << " " << row.room;
        // The style lists begin with an entry for the title, while the text list holds cells only:
        // one cell gives one text but two colours, and the cell's colour is at 1.
        ASSERT_EQ(content.colours.size(), 2);
        EXPECT_EQ(content.colours.at(1), QColor(200, 0, 0));
        EXPECT_EQ(content.bolds, (QList<bool>{table->titleCell()->isBold(), true}));
        EXPECT_EQ(content.alignments.size(), 2);
        EXPECT_EQ(content.pointSizes.size(), 2);
    }
}

TEST(ReportGenerators, ACustomTableWritesEveryCellAfterItsTitle)
{
    OpenWriter open;
    PageInScene fixture(1);
    // Rows and columns come first here, as content.rows and content.cols confirm below; PlainTable
    // takes its width first.
    auto* table = new CustomTableItem(2, 3, 40, 1);
    fixture.line(0)->insertCell(table);
    table->setTitleVisible(true);
    table->setTitleText(QStringLiteral("Readings"));
    // Counts row by row: i = 4 is row 1, column 1, with the text c4, bold as 4 is even, and the
    // only one with size code 85.
    for (int i = 0; i < 6; ++i) {
        table->setCellData(i / 3, i % 3, QStringLiteral("c%1").arg(i), TableCellGrid::TextRole);
        table->setCellData(i / 3, i % 3, i % 2 == 0, TableCellGrid::BoldRole);
        table->setCellData(i / 3, i % 3, i == 4 ? 85 : 32, TableCellGrid::PixelSizeRole);
    }
    ASSERT_TRUE(table->generateContent(&open.writer));
    const ReportWriter::TableContent& content = tableOf(open.item());
    EXPECT_EQ(content.title, QStringLiteral("Readings"));
    EXPECT_TRUE(content.hasTitle);
    EXPECT_EQ(content.rows, 2);
    EXPECT_EQ(content.cols, 3);
    EXPECT_EQ(content.cells, (QStringList{"c0", "c1", "c2", "c3", "c4", "c5"}));
    for (const int size : {content.alignments.size(), content.colours.size(), content.pointSizes.size(),
                           content.bolds.size()})
        EXPECT_EQ(size, 7);
    EXPECT_EQ(content.alignments.at(0), table->titleAlignment());
    EXPECT_EQ(content.colours.at(0), table->titleCell()->textColor());
    EXPECT_EQ(content.bolds.at(0), table->titleCell()->isBold());
    // mid(1) drops the title's entry. Code 32 becomes 9 points and 85 becomes 24, so the 24 stands
    // at the place of c4.
    EXPECT_EQ(content.pointSizes.mid(1), (QList<int>{9, 9, 9, 9, 24, 9}));
    EXPECT_EQ(content.bolds.mid(1), (QList<bool>{true, false, true, false, true, false}));
    // The single frame flag is compared with the visibility of the top border alone.
    EXPECT_EQ(content.frame, table->frameBorders()[BorderTop].visible);
}

TEST(ReportGenerators, AnUntitledTableTakesTheTitleDefaultsInEntryZero)
{
    OpenWriter open;
    PageInScene fixture(1);
    auto* table = new PlainTable(30, 2, 2);
    fixture.line(0)->insertCell(table);
    table->hideTitle();
    table->setCellData(1, 1, QStringLiteral("last"), TableCellGrid::TextRole);
    table->setCellData(1, 1, int(Qt::AlignRight), TableCellGrid::AlignmentRole);
    ASSERT_TRUE(table->generateContent(&open.writer));
    const ReportWriter::TableContent& content = tableOf(open.item());
    EXPECT_FALSE(content.hasTitle);
    ASSERT_EQ(content.cells.size(), 4);
    EXPECT_EQ(content.cells.at(3), QStringLiteral("last"));
    // Entry 0 stays even without a title, so the index of a cell's style does not depend on the
    // title: 1 + row * columns + column, here 1 + 1 * 2 + 1 = 4, while its text is at 3.
    ASSERT_EQ(content.alignments.size(), 5);
    EXPECT_EQ(content.alignments.at(0), 1);
    EXPECT_FALSE(content.colours.at(0).isValid());
    EXPECT_EQ(content.pointSizes.at(0), 9);
    EXPECT_FALSE(content.bolds.at(0));
    EXPECT_EQ(content.alignments.at(4), int(Qt::AlignRight));
}

TEST(ReportGenerators, NoWriterOrNoCellWritesNothing)
{
    OpenWriter open;
    TextContentGenerator text;
    PictureContentGenerator picture;
    RadioPictureContentGenerator radiometric;
    TableContentGenerator table;
    PlainTable cell(30, 1, 1);
    // All four go through the common base interface. Either missing argument must be answered with
    // false before it is used, and the open line stays empty.
    for (DocContentGenerator* generator : std::initializer_list<DocContentGenerator*>{&text, &picture, &radiometric, &table}) {
        EXPECT_FALSE(generator->generate(nullptr, &cell));
        EXPECT_FALSE(generator->generate(&open.writer, nullptr));
    }
    EXPECT_EQ(open.itemCount(), 0);
}

// ---- the page writing itself ----

// A page answering the type of a page kind.
class KindPage : public ReportPageItemObj
{
public:
    // The page's writer kind is chosen from type(), so overriding this one answer is enough to
    // test the choice without the real page classes.
    explicit KindPage(int kind) : m_kind(kind) {}
    int type() const override { return m_kind; }

private:
    int m_kind;
};

TEST(ReportPageWriting, APageBeginsAWriterPageOfItsKindAndALineForEveryLineWithCells)
{
    // Three types have their expected kind 2, 4 or 3, and 66080 shares the 3 with 66082.
    const struct {
        int type;
        int kind;
    } rows[] = {{66081, 2}, {66083, 4}, {66082, 3}, {66080, 3}};
    for (const auto& row : rows) {
        OpenWriter open;
        PageInScene fixture(4, std::make_unique<KindPage>(row.type));
        auto* first = new TextUnitItemV2(20, 4, 1);
        first->setText(QStringLiteral("first"));
        fixture.line(0)->insertCell(first);
        // Line 1: only its marker; line 2: the prompt only; line 3: a text after a line break.
        fixture.line(1)->updateLineBreakPlaceholder();
        fixture.line(2)->insertPromptItem(fixture.scene.promptItem(), 0, 0);
        // The line break is inserted as an ordinary cell, yet the written line must hold one item
        // only, the text after it.
        fixture.line(3)->insertCell(new LineBreakItem(nullptr));
        auto* last = new TextUnitItemV2(20, 4, 1);
        last->setText(QStringLiteral("last"));
        fixture.line(3)->insertCell(last);
        ASSERT_TRUE(fixture.page->writeToDocument(&open.writer));
        // OpenWriter has already begun page 0, so the page written here is page 1 and the count is
        // 2.
        ASSERT_EQ(open.writer.pageCount(), 2);
        const ReportWriter::PageEntry& page = open.writer.page(1);
        EXPECT_EQ(page.kind, row.kind) << row.type;
        ASSERT_EQ(page.lines.size(), 2);
        for (const auto& line : page.lines) {
            EXPECT_EQ(line->height, 0.0);
            ASSERT_EQ(line->items.size(), 1);
        }
        EXPECT_EQ(textOf(&page.lines.at(0)->items.at(0)).text, QStringLiteral("first"));
        EXPECT_EQ(textOf(&page.lines.at(1)->items.at(0)).text, QStringLiteral("last"));
    }
    OpenWriter open;
    PageInScene empty(2);
    empty.line(0)->updateLineBreakPlaceholder();
    ASSERT_TRUE(empty.page->writeToDocument(&open.writer));
    // A page with nothing in it still begins a writer page and reports success; only a missing
    // writer makes it fail.
    EXPECT_EQ(open.writer.pageCount(), 2);
    EXPECT_TRUE(open.writer.page(1).lines.isEmpty());
    EXPECT_FALSE(empty.page->writeToDocument(nullptr));
}

TEST(ReportPageWriting, APageWithEveryCellKindIsASoundOpenDocumentText)
{
    // Declared before the writer below, so the public folder is set when the writer is built and
    // outlives it.
    WriterHome home;
    registerReportCells();
    PageInScene fixture(1, std::make_unique<ContentPageItemObj>());
    int made = 0;
    for (int kind = 3; kind <= 41; ++kind) {
        // Numbers without a cell give null and are passed over, so the range may have gaps.
        ReportCellItem* cell = createFreeReportCell(kind);
        if (!cell)
            continue;
        // One line for one cell: no cell can push another on, and the count of written lines can
        // be compared with made. Empty lines the page may have of its own are not written.
        ReportLineItemObj* line = fixture.page->appendLine();
        line->insertCell(cell);
        if (auto* text = dynamic_cast<TextUnitItem*>(cell))
            text->setText(QStringLiteral("kind %1").arg(kind));
        ++made;
    }
    // Keeps the test from passing on a nearly empty document if the factory stops making cells.
    ASSERT_GE(made, 20);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("every-cell.odt"));
    {
        // The block ends the writer's life before the package is opened for checking. The calls
        // inside keep a fixed order: write, start the package, write the page, write the file,
        // close.
        ReportWriter writer(path);
        ASSERT_TRUE(writer.write());
        writer.startPackage();
        ASSERT_TRUE(fixture.page->writeToDocument(&writer));
        EXPECT_EQ(writer.page(0).lines.size(), made);
        const bool written = writer.writeToFile();
        // close() stands first, so it runs even when writeToFile failed; the other way round the
        // && would skip it.
        ASSERT_TRUE(writer.close() && written);
    }
    const QStringList faults = OdfCheck::checkPackage(path);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    const QString folder = QStringLiteral(CALIDREX_BIN_DIR "/../odf-out");
    QDir().mkpath(folder);
    // QFile::copy refuses to overwrite, so the copy of an earlier run has to go first. On a first
    // run there is none, and the result of remove does not matter.
    QFile::remove(folder + QStringLiteral("/report-page-every-cell.odt"));
    EXPECT_TRUE(QFile::copy(path, folder + QStringLiteral("/report-page-every-cell.odt")));
}

} // namespace
