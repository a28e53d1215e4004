// The cover and appendix pages: their cells, titles and pictures, the cover's own writing into
// the report's page model, and every page kind written into one document.
#include "app/ui/ExportReport/document/appendixpageitemobj.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/reportCell/coverpagetableitem.h"
#include "app/ui/ExportReport/reportCell/logoitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/writer/reportwriter.h"
#include "core/units/units.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"
#include "tests/support/odf/odf_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLinearLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tarvik;
using PageTest::PageKinds;

// Gives a null image when the resource is missing, and two null images compare equal, so the tests
// assert that it is not null before comparing. The thumbnails are converted to the same RGB32
// format, so a difference in pixel format alone fails no comparison.
QImage resourcePicture(const char* name)
{
    return QImage(QStringLiteral(":/Editor/ExportReportWidget/Images/ExportReportWidget/%1").arg(QLatin1String(name)))
        .convertToFormat(QImage::Format_RGB32);
}

TEST(CoverPageTest, ANewCoverHoldsTheLogoTheTitleAndTheTable)
{
    // Declared before the pages, so it also outlives them: it holds the property model behind the
    // cell hooks and the translator that the English titles below depend on.
    PageKinds kinds;
    ASSERT_TRUE(kinds.englishLoaded);
    CoverPageItemObj cover;
    EXPECT_EQ(cover.type(), 66080);
    ASSERT_EQ(cover.lineCount(), 3);
    // The filter -1 takes cells of every type, so a size of 1 also shows that nothing else stands
    // in the line.
    const QList<ReportCellItem*> logo = cover.lineAt(0)->cellsOfType(-1);
    const QList<ReportCellItem*> title = cover.lineAt(1)->cellsOfType(-1);
    const QList<ReportCellItem*> table = cover.lineAt(2)->cellsOfType(-1);
    ASSERT_EQ(logo.size(), 1);
    ASSERT_EQ(title.size(), 1);
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(logo[0]->type(), LogoItem::Type);
    // Made 25 x 12 and fitted to the logo's picture.
    EXPECT_EQ(logo[0]->unitSize().height(), 12);
    EXPECT_LE(logo[0]->unitSize().width(), 25);
    EXPECT_EQ(title[0]->type(), TextUnitItem::Type);
    EXPECT_EQ(title[0]->unitSize().width(), 64);
    EXPECT_EQ(table[0]->type(), CoverPageTableItem::Type);
    auto* lines = static_cast<QGraphicsLinearLayout*>(cover.layout());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines->alignment(cover.lineAt(i)), Qt::AlignHCenter | Qt::AlignVCenter) << i;
    auto* text = static_cast<TextUnitItem*>(title[0]);
    EXPECT_EQ(text->text(), QStringLiteral("Thermal imaging report"));
    EXPECT_EQ(text->alignment(), 4);
    EXPECT_EQ(text->textSize(), 85);
    EXPECT_EQ(text->textItem()->font().pixelSize(), 85);
    EXPECT_EQ(cover.titleText(), QStringLiteral("Thermal imaging report"));
    EXPECT_EQ(cover.pageTitle(), QStringLiteral("Cover"));
    // The last line with a text cell names the cover; without text cells it has no title.
    cover.lineAt(2)->insertCell(PageTest::textCell(10, QStringLiteral("Later"), 1, 32));
    EXPECT_EQ(cover.titleText(), QStringLiteral("Later"));
    // Takes out both the title and the text added above. The logo and the table stay, so the empty
    // title comes from the lack of text cells and not from an empty page.
    cover.removeCells(cover.cellsOfType(TextUnitItem::Type));
    EXPECT_TRUE(cover.titleText().isEmpty());

    const QImage coverPicture = resourcePicture("CoverPageItemObj.png");
    ASSERT_FALSE(coverPicture.isNull());
    EXPECT_EQ(cover.thumbnailPixmap().toImage().convertToFormat(QImage::Format_RGB32), coverPicture);
}

TEST(CoverPageTest, ANewAppendixHoldsItsTextInTheFirstLine)
{
    PageKinds kinds;
    AppendixPageItemObj appendix;
    EXPECT_EQ(appendix.type(), 66083);
    ASSERT_EQ(appendix.lineCount(), 16);
    const QList<ReportCellItem*> first = appendix.lineAt(0)->cellsOfType(-1);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0], appendix.appendixText());
    EXPECT_EQ(first[0]->unitSize().width(), 64);
    EXPECT_EQ(appendix.appendixText()->text(), QStringLiteral("Appendix"));
    for (int i = 1; i < 16; ++i)
        EXPECT_TRUE(appendix.lineAt(i)->cellsOfType(-1).isEmpty()) << i;
    EXPECT_EQ(appendix.pageTitle(), QStringLiteral("Appendix"));
    // The check above pins the English words; this one ties the title to its translation key in
    // the class's own context.
    EXPECT_EQ(appendix.pageTitle(), AppendixPageItemObj::tr("TheAppendixOnPageClDleEvaGt"));
    const QImage appendixPicture = resourcePicture("AppendixPageItemObj.png");
    ASSERT_FALSE(appendixPicture.isNull());
    EXPECT_EQ(appendix.thumbnailPixmap().toImage().convertToFormat(QImage::Format_RGB32), appendixPicture);
}

// The first item of a written line. Neither index is checked here, so a caller makes sure of the
// page's line count first. The reference is into the writer's own model and must not outlive it.
const ReportWriter::LineItem& itemOf(const ReportWriter& writer, int page, int line)
{
    return writer.page(page).lines.at(line)->items.at(0);
}

TEST(CoverPageTest, TheCoverWritesItsLinesBelowASpacer)
{
    PageKinds kinds;
    QTemporaryDir dir;
    CoverPageItemObj cover;
    auto* text = static_cast<TextUnitItem*>(cover.lineAt(1)->cellAt(0));
    // Size, weight and alignment are set explicitly, size and alignment away from the new cover's
    // 85 and 4, so the values found in the writer must come from this cell.
    text->setTextSize(32);
    text->setTextBold(1);
    text->setAlignment(2);
    auto* table = static_cast<CoverPageTableItem*>(cover.lineAt(2)->cellsOfType(-1).first());
    // The last argument is the role: 0 sets the text and 1 the colour, which are found again below
    // in the cells and colours lists; role 6 reads the alignment.
    table->setCellData(0, 0, QStringLiteral("Customer"), 0);
    table->setCellData(1, 1, QColor(200, 10, 10), 1);
    // The page is on no scene and no event loop runs, so the layout is activated by hand; the line
    // heights summed below are read from its result.
    cover.layout()->activate();
    double used = 0;
    for (int i = 0; i < cover.lineCount(); ++i)
        used += cover.lineAt(i)->geometry().height();
    // The expected spacer is computed from this sum, so with a sum of 0 the checks could agree on
    // a page that was not laid out at all.
    ASSERT_GT(used, 0);

    ReportWriter writer(dir.filePath("cover.odt"));
    // Neither write() nor writeToFile() is called here: the test looks only at the page model that
    // the cover fills in the writer.
    ASSERT_TRUE(cover.writeToDocument(&writer));
    ASSERT_EQ(writer.pageCount(), 1);
    EXPECT_EQ(writer.page(0).kind, 1);
    // The spacer comes first, so line i of the cover is line i + 1 of the written page.
    ASSERT_EQ(writer.page(0).lines.size(), 4);
    // Half of the height that the lines leave free of 2970, divided by 100 for centimetres, which
    // together is the division by 200. The spacer's text takes 500 less before halving, so it is
    // 2.5 cm lower than its line.
    EXPECT_DOUBLE_EQ(writer.page(0).lines[0]->height, (2970 - used) / 200);
    const ReportWriter::LineItem& spacer = itemOf(writer, 0, 0);
    EXPECT_EQ(spacer.content->kind, 0);
    EXPECT_DOUBLE_EQ(spacer.format->unitHeight, (2970 - used - 500) / 200);
    EXPECT_EQ(spacer.format->alignment, int(Qt::AlignHCenter));
    EXPECT_EQ(spacer.format->font.family(), defaultReportFont().family());

    const ReportWriter::LineItem& logo = itemOf(writer, 0, 1);
    // The kind tells which content class stands behind the pointer: 0 text, 1 table, 2 image. It
    // is asserted before each static_cast, which checks nothing itself.
    ASSERT_EQ(logo.content->kind, 2);
    EXPECT_FALSE(static_cast<const ReportWriter::ImageContent&>(*logo.content).url.isEmpty());
    // 132 is Qt::AlignHCenter (4) with Qt::AlignVCenter (128), the alignment the cover's layout
    // gives its lines.
    EXPECT_EQ(logo.format->alignment, 132);
    EXPECT_DOUBLE_EQ(logo.format->width, cover.lineAt(0)->cellAt(0)->rectInParent().width() / 100);

    const ReportWriter::LineItem& title = itemOf(writer, 0, 2);
    ASSERT_EQ(title.content->kind, 0);
    EXPECT_EQ(static_cast<const ReportWriter::TextContent&>(*title.content).text, text->text());
    EXPECT_EQ(title.format->alignment, 2);
    EXPECT_EQ(title.format->font.pointSize(), 9);
    EXPECT_TRUE(title.format->font.bold());
    EXPECT_DOUBLE_EQ(title.format->height, text->rectInParent().height() / 100);

    const ReportWriter::LineItem& written = itemOf(writer, 0, 3);
    ASSERT_EQ(written.content->kind, 1);
    const auto& content = static_cast<const ReportWriter::TableContent&>(*written.content);
    const int cells = table->rowCount() * table->columnCount();
    EXPECT_EQ(content.rows, CoverPageTableItem::kRows);
    EXPECT_EQ(content.cols, CoverPageTableItem::kColumns);
    EXPECT_EQ(content.cells.size(), cells);
    // These lists have one entry more than the cells: entry 0 is the table title's, and cell (row,
    // column) is at 1 + row * columns + column. The list of texts has no title entry and starts
    // with cell (0, 0).
    for (const int size : {content.alignments.size(), content.colours.size(), content.pointSizes.size(), content.bolds.size()})
        EXPECT_EQ(size, 1 + cells);
    EXPECT_EQ(content.cells.at(0), QStringLiteral("Customer"));
    EXPECT_EQ(content.colours.at(1 + 1 * CoverPageTableItem::kColumns + 1), QColor(200, 10, 10));
    EXPECT_EQ(content.alignments.at(1), table->cellData(0, 0, 6).toInt());
    EXPECT_EQ(content.alignments.at(0), table->titleAlignment());
    EXPECT_EQ(written.format->alignment, 132);

    // Fixed line heights of 400 in all, and a first cell of another kind: 12.85 cm of spacer
    // with a text 10.35 high, and an empty line for the other kind.
    CoverPageItemObj fixed;
    fixed.removeCells(fixed.cellsOfType(-1));
    fixed.lineAt(0)->insertCell(PageTest::textCell(10, QStringLiteral("x"), 1, 32));
    fixed.lineAt(0)->insertCell(new LogoItem(10, 4));
    fixed.lineAt(1)->insertCell(new LogoItem(10, 4));
    // Equal minimum and maximum heights leave the layout no choice, so the spacer can be checked
    // against plain numbers: (2970 - 400) / 200 = 12.85 and (2970 - 400 - 500) / 200 = 10.35.
    const qreal heights[] = {100, 100, 200};
    for (int i = 0; i < 3; ++i) {
        fixed.lineAt(i)->setMinimumHeight(heights[i]);
        fixed.lineAt(i)->setMaximumHeight(heights[i]);
    }
    fixed.lineAt(2)->insertCell(new RadiometricCellItem(8, 6));
    // Set again after the picture is inserted, so the line is 200 high whatever the insertion does
    // to its limits.
    fixed.lineAt(2)->setMinimumHeight(heights[2]);
    fixed.lineAt(2)->setMaximumHeight(heights[2]);
    fixed.layout()->activate();
    ReportWriter second(dir.filePath("fixed.odt"));
    ASSERT_TRUE(fixed.writeToDocument(&second));
    const ReportWriter::PageEntry& page = second.page(0);
    ASSERT_EQ(page.lines.size(), 4);
    EXPECT_DOUBLE_EQ(page.lines[0]->height, 12.85);
    EXPECT_DOUBLE_EQ(page.lines[0]->items.at(0).format->unitHeight, 10.35);
    // Only the first cell of a line is written.
    ASSERT_EQ(page.lines[1]->items.size(), 1);
    EXPECT_EQ(page.lines[1]->items.at(0).content->kind, 0);
    ASSERT_EQ(page.lines[2]->items.size(), 1);
    EXPECT_EQ(page.lines[2]->items.at(0).content->kind, 2);
    // The line is still written, as an empty one, and its 200 counted in the 400 that the spacer
    // was computed from.
    EXPECT_EQ(page.lines[3]->height, 0.0);
    EXPECT_TRUE(page.lines[3]->items.isEmpty());
}

// Standard output of a finished tool. A tool that does not start, runs longer than two minutes or
// exits with an error gives an empty string, which the caller sees as missing text.
QString toolOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(CoverPageTest, EveryPageKindWritesIntoOneDocument)
{
    PageKinds kinds;
    QTemporaryDir dir;
    CoverPageItemObj cover;
    ContentPageItemObj content;
    PageTest::fillMixedPage(content);
    SummaryPageItemObj summary;
    AppendixPageItemObj appendix;
    QList<ReportPageItemObj*> pages{&cover, &content, &summary, &appendix};
    // Each page is laid out by hand before writing, since none of them is on a scene.
    for (ReportPageItemObj* page : pages)
        page->layout()->activate();
    for (const QString& name : {QStringLiteral("pages.odt"), QStringLiteral("pages.pdf")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        {
            // The two writers differ only in their path, whose suffix decides the format. The
            // block ends the writer's life before the file is examined.
            ReportWriter writer(path);
            ASSERT_TRUE(writer.write());
            if (writer.format() == 0)
                writer.startPackage();
            for (ReportPageItemObj* page : pages)
                ASSERT_TRUE(page->writeToDocument(&writer));
            QList<int> kinds;
            for (int i = 0; i < writer.pageCount(); ++i)
                kinds << writer.page(i).kind;
            // The kinds follow the order of writing, not of number: cover 1, content 3, summary 2,
            // appendix 4.
            EXPECT_EQ(kinds, QList<int>({1, 3, 2, 4}));
            // The result is kept so that close() runs even after a failed write; both must
            // succeed.
            const bool written = writer.writeToFile();
            ASSERT_TRUE(writer.close() && written);
        }
        ASSERT_TRUE(QFileInfo::exists(path));
        if (name.endsWith(QLatin1String(".odt"))) {
            const QStringList faults = OdfCheck::checkPackage(path);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            const QString folder = QStringLiteral(CALIDREX_BIN_DIR "/../odf-out");
            QDir().mkpath(folder);
            // QFile::copy does not overwrite, so a copy left by an earlier run has to go first. On
            // a first run there is nothing to remove, so the result is not checked.
            QFile::remove(folder + QStringLiteral("/report-pages.odt"));
            EXPECT_TRUE(QFile::copy(path, folder + QStringLiteral("/report-pages.odt")));
        } else {
            const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
            // Without the tool the page count and the words go unchecked; the writing and the
            // file's existence have been checked by then.
            if (pdfinfo.isEmpty())
                continue;
            const QString info = toolOutput(pdfinfo, {path});
            const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
            ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
            // The cover and at least one page for each other page kind.
            EXPECT_GE(pages.captured(1).toInt(), 4) << info.toStdString();
            const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
            if (!pdftotext.isEmpty()) {
                // The "-" sends the text to standard output. simplified() turns line breaks and
                // runs of spaces into single spaces, so a title broken over two lines is still
                // found.
                const QString words = toolOutput(pdftotext, {path, QStringLiteral("-")}).simplified();
                EXPECT_TRUE(words.contains(QStringLiteral("Thermal imaging report"))) << words.toStdString();
                EXPECT_TRUE(words.contains(QStringLiteral("Closing words"))) << words.toStdString();
                EXPECT_TRUE(words.contains(QStringLiteral("Appendix"))) << words.toStdString();
            }
        }
    }
}

} // namespace
