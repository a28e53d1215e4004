// The report writer: the page model, the A4 layout of its QTextDocument, and the four outputs,
// each read back with tools of their own (the package checker, poppler's tools, xmllint).
#include "app/ui/ExportReport/writer/reportwriter.h"
#include "core/files/zippackage.h"
#include "core/paths/locationssetting.h"
#include "core/posting/taskprocessers.h"
#include "tests/fixtures/write_lock.h"
#include "tests/support/odf/odf_check.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <future>

#include <zlib.h>

#if defined(__SANITIZE_THREAD__)
// Qt's libraries are not built with ThreadSanitizer: their locks (the event queues of the
// delayed-task thread, QThread's own end, the threads of smooth scaling) are invisible to it.
// Accesses made inside them are left out; the writer's own code is checked in full.
extern "C" const char* __tsan_default_options()
{
    // The sanitizer's runtime finds this function by its name, so it has C linkage and stays
    // outside the unnamed namespace. Options given in the TSAN_OPTIONS environment variable are
    // applied after this string and win over it.
    return "ignore_noninstrumented_modules=1";
}
#endif

using namespace Tarvik;
using OdfCheck::attribute;
using OdfCheck::elements;

namespace {

using Writer = ReportWriter;

// The tables of a document in order (the line tables and the tables inside their cells).
QList<QTextTable*> tablesOf(const QTextDocument* document)
{
    QList<QTextTable*> tables;
    // The lambda calls itself, so it needs a std::function that it can capture by reference. A
    // QTextTable is also a QTextFrame, so tables inside cells turn up as child frames. A table is
    // appended before its own children are walked, so a line table comes right before the tables
    // in its cells; the tests rely on this when they read tables[1], all[1] or all[3].
    std::function<void(QTextFrame*)> walk = [&](QTextFrame* frame) {
        for (QTextFrame* child : frame->childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(child))
                tables.append(table);
            walk(child);
        }
    };
    walk(document->rootFrame());
    return tables;
}

// The line tables: the direct children of the root frame.
QList<QTextTable*> linesOf(const QTextDocument* document)
{
    // Without recursion, the tables inside cells stay out and index i in the result is the i-th
    // line of the report, counted over the page limits. The page break checks depend on that
    // numbering.
    QList<QTextTable*> lines;
    for (QTextFrame* child : document->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(child))
            lines.append(table);
    return lines;
}

Writer::TextContent text(const QString& value)
{
    // Sets the words and the colour alone and leaves the other fields at their defaults. The page
    // model test changes `kind` on such a content to get one that addText() refuses.
    Writer::TextContent content;
    content.text = value;
    content.colour = Qt::black;
    return content;
}

Writer::Format sized(double width, double height = -1.0)
{
    // Both values are centimetres. A call with a width alone passes -1 as the height, while a
    // plain Writer::Format() is used where an item shall fill the text width.
    Writer::Format format;
    format.width = width;
    format.height = height;
    return format;
}

// A picture that is not uniform: a gradient with a dark disc.
QImage picture(int width, int height, int seed = 0)
{
    // The seed changes nothing but the blue of the disc, from 20 up to 219, so seeds below 200
    // give pictures with different bytes. The disc's radius is a quarter of the shorter side: 30
    // pixels for a picture of 160 x 120.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool disc = std::hypot(x - width / 2.0, y - height / 2.0) < std::min(width, height) / 4.0;
            image.setPixel(x, y, disc ? qRgb(20, 20, 20 + seed % 200) : qRgb(x * 255 / width, y * 255 / height, 128));
        }
    return image;
}

// Runs the writer as the report generation does: the pages, then the layout and the close.
bool finish(Writer& writer)
{
    // The result of the layout is kept first and close() stands on the left of the &&, so the
    // writer is closed even when writeToFile() has failed. With the operands swapped, a failed
    // layout would skip the close.
    const bool written = writer.writeToFile();
    return writer.close() && written;
}

// Keeps every written package in the build tree's odf-out/ for the LibreOffice check.
void keepPackage(const QString& path, const QString& name)
{
    const QString folder = QStringLiteral(CALIDREX_BIN_DIR "/../odf-out");
    // QFile::copy() does not replace an existing file, so the package of an earlier run is removed
    // first. The folder is made here as well, because copying creates no folders.
    QDir().mkpath(folder);
    QFile::remove(folder + QLatin1Char('/') + name);
    QFile::copy(path, folder + QLatin1Char('/') + name);
}

QString runTool(const QString& tool, const QStringList& arguments, bool* ok = nullptr)
{
    QProcess process;
    process.start(tool, arguments);
    // A tool that cannot be started, crashes, runs over two minutes or ends with a code other than
    // 0 counts as failed. The caller learns this through `ok` alone: the returned text is whatever
    // the tool put on its standard output, which may be empty after a success too.
    const bool finished = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                          process.exitCode() == 0;
    if (ok != nullptr)
        *ok = finished;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The delayed-task thread of the program, for the tests that need the package thread.
class DelayedThread
{
public:
    DelayedThread()
    {
        // Tasks are posted only once the thread runs: its event dispatcher is made first.
        std::promise<void> running;
        // The connection has no receiver object, so the lambda runs directly in the new thread as
        // it emits started(). It holds a reference to the local promise, which is why the
        // constructor waits for the value and then drops the connection before the promise goes
        // out of scope.
        const QMetaObject::Connection started =
            QObject::connect(&m_thread, &QThread::started, [&running] { running.set_value(); });
        m_thread.start();
        running.get_future().wait();
        QObject::disconnect(started);
        // Comes after the wait, when the thread is known to run. Tests create a DelayedThread
        // before their writers, so it is destroyed after them and is still there while a writer
        // closes.
        createProcesserOn<DelayedProcesser>(&m_thread);
    }
    ~DelayedThread()
    {
        // quit() ends the event loop and wait() blocks until the thread has really finished. Qt
        // aborts the program when a QThread object is destroyed while its thread still runs, so
        // the wait cannot be left out.
        m_thread.quit();
        m_thread.wait();
    }

private:
    QThread m_thread;
};

bool writeLogo(const QString& name, int width, int height)
{
    // QImage::save() makes no folders, so the logo folder has to exist first. A test stores a logo
    // here and then refers to it in the header by its bare file name.
    QDir().mkpath(Writer::headerLogoDir());
    return picture(width, height).save(QDir(Writer::headerLogoDir()).filePath(name), "PNG");
}

} // namespace

TEST(ReportWriter, FormatComesFromTheSuffix)
{
    // The numbers are 0 for ODF, 1 for PDF, 2 for HTML and 3 for text. Upper case is accepted, a
    // missing or unknown suffix falls back to 0, and in "/x.y/j" the dot belongs to the folder, so
    // the file counts as one without a suffix.
    const struct {
        const char* path;
        int format;
    } cases[] = {{"a.ODT", 0}, {"b.htm", 2}, {"c", 0}, {"d.pdf", 1}, {"e.txt", 3}, {"f.plaintext", 3},
                 {"g.xyz", 0}, {"h.html", 2}, {"i.odf", 0}, {"/x.y/j", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Writer::formatFromSuffix(QString::fromLatin1(c.path)), c.format) << c.path;
}

TEST(ReportWriter, PageModelRefusesContentWithoutPageOrLineAndMovesTheLastPage)
{
    QTemporaryDir dir;
    // The page model is used here without write(), so the test looks at nothing but the list of
    // pages and lines. Content is refused in two steps: first there is no page, then there is a
    // page without a line.
    Writer writer(dir.filePath("model.txt"));
    EXPECT_FALSE(writer.beginLine(1.0));
    EXPECT_FALSE(writer.addText(text("x"), Writer::Format()));
    writer.beginPage(1);
    EXPECT_FALSE(writer.addText(text("x"), Writer::Format()));
    EXPECT_TRUE(writer.beginLine(1.0));
    Writer::TextContent wrongKind = text("x");
    // addText() looks at the kind that the content carries and not only at its C++ type, so a text
    // content marked with another kind is turned down although a page and a line are open.
    wrongKind.kind = 1;
    EXPECT_FALSE(writer.addText(wrongKind, Writer::Format()));
    EXPECT_TRUE(writer.addText(text("cover"), Writer::Format()));
    for (int kind : {2, 3, 4}) {
        writer.beginPage(kind);
        writer.beginLine(0);
        writer.addText(text(QString::number(kind)), Writer::Format());
    }
    // moveLastPageTo(1) on four pages: page 1 takes the appendix, three pages are left.
    writer.moveLastPageTo(1);
    // The pages had the kinds 1, 2, 3, 4. The last one takes the place of index 1 and the page
    // that stood there is dropped, which leaves 1, 4, 3: page(1) is the appendix and page(2) the
    // content page.
    ASSERT_EQ(writer.pageCount(), 3);
    EXPECT_EQ(writer.page(1).kind, 4);
    // An item holds its content through the base type, so the text is reached by a downcast. The
    // cast is unchecked and correct here because this line was filled by addText() with a
    // TextContent.
    EXPECT_EQ(static_cast<const Writer::TextContent&>(*writer.page(1).lines[0]->items[0].content).text, "4");
    EXPECT_EQ(writer.page(2).kind, 3);
    // With three pages the valid indexes are 0 to 2. A target of 3, one past the end, and of 7
    // must both leave the pages as they are, without dropping the last one.
    writer.moveLastPageTo(3);
    writer.moveLastPageTo(7);
    EXPECT_EQ(writer.pageCount(), 3);
}

TEST(ReportWriter, LinesAreLaidOutAsFixedColumnsWithTheirPageBreaks)
{
    QTemporaryDir dir;
    // `fill` builds the pages of a case and `check` reads the laid-out line tables. The loop at
    // the end of the test does the steps around them, so a case holds just its own input and
    // expectation.
    struct Case {
        const char* name;
        std::function<void(Writer&)> fill;
        std::function<void(Writer&, const QList<QTextTable*>&)> check;
    };
    // Adds one page with the given number of lines, each with one text item. pageCount() is read
    // after beginPage(), so the first page's texts begin with "p1"; the line numbers start at 0.
    auto page = [](Writer& writer, int kind, int lines) {
        writer.beginPage(kind);
        for (int l = 0; l < lines; ++l) {
            writer.beginLine(1.0);
            writer.addText(text(QStringLiteral("p%1l%2").arg(writer.pageCount()).arg(l)), Writer::Format());
        }
    };
    auto breaks = [](const QList<QTextTable*>& lines) {
        // Collects the indexes of the line tables that start a new page. The policy is a set of
        // flags, so it is tested with & rather than compared.
        QList<int> at;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i]->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                at.append(i);
        return at;
    };
    const Case cases[] = {
        {"one item fills the text width",
         [&](Writer& w) { page(w, 3, 1); },
         [](Writer&, const QList<QTextTable*>& lines) {
             const auto widths = lines[0]->format().columnWidthConstraints();
             ASSERT_EQ(widths.size(), 1);
             // 17 cm of text width at 37.7952 pixels per centimetre (96 dpi x 0.3937 inch) is
             // 642.5184 pixels. The other pixel values in these cases come from the same factor.
             EXPECT_NEAR(widths[0].rawValue(), 642.5184, 1e-4);
         }},
        {"two 5 cm items",
         [](Writer& w) {
             w.beginPage(3);
             w.beginLine(1.0);
             w.addText(text("a"), sized(5));
             w.addText(text("b"), sized(5));
         },
         [](Writer&, const QList<QTextTable*>& lines) {
             const auto widths = lines[0]->format().columnWidthConstraints();
             ASSERT_EQ(widths.size(), 2);
             // 5 cm is 188.976 pixels and the column gets 10 more, 198.976. The last column
             // ignores its own 5 cm and takes what is left of the text width: 642.5184 - 198.976 =
             // 443.5424.
             EXPECT_NEAR(widths[0].rawValue(), 198.976, 1e-4);
             EXPECT_NEAR(widths[1].rawValue(), 443.5424, 1e-4);
             EXPECT_EQ(widths[0].type(), QTextLength::FixedLength);
         }},
        {"line height 0 gives no fixed height, 2 cm gives 75.59 px",
         [](Writer& w) {
             w.beginPage(3);
             w.beginLine(0);
             w.addText(text("a"), Writer::Format());
             w.beginLine(2.0);
             w.addText(text("b"), Writer::Format());
         },
         [](Writer&, const QList<QTextTable*>& lines) {
             EXPECT_EQ(lines[0]->format().height().type(), QTextLength::VariableLength);
             EXPECT_EQ(lines[1]->format().height().type(), QTextLength::FixedLength);
             EXPECT_NEAR(lines[1]->format().height().rawValue(), 75.5904, 1e-4);
         }},
        {"three pages break before the first line of pages 2 and 3",
         [&](Writer& w) {
             // The six lines have the indexes 0 to 5, so pages 2 and 3 begin at 2 and 4. Index 0
             // must not appear: a break before the very first line is not wanted.
             page(w, 3, 2);
             page(w, 3, 2);
             page(w, 3, 2);
         },
         [&](Writer&, const QList<QTextTable*>& lines) { EXPECT_EQ(breaks(lines), (QList<int>{2, 4})); }},
        {"a batch breaks only before its first content page",
         [&](Writer& w) {
             w.setBatchMode(true);
             page(w, 1, 1);
             page(w, 3, 1);
             page(w, 3, 1);
             page(w, 3, 1);
         },
         [&](Writer&, const QList<QTextTable*>& lines) { EXPECT_EQ(breaks(lines), (QList<int>{1})); }},
        {"a two-line cover sets its last page once",
         [&](Writer& w) {
             page(w, 1, 2);
             // The value is an index from 0. Both cover lines fit on the first page, so the cover
             // ends on page 0 and the content page after it does not move the mark.
             page(w, 3, 1);
         },
         [&](Writer& w, const QList<QTextTable*>&) { EXPECT_EQ(w.coverLastPage(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Writer writer(dir.filePath("layout.txt"));
        ASSERT_TRUE(writer.write());
        c.fill(writer);
        // writeToFile() builds the document, so the line tables can be inspected from here on,
        // before close(). The next turn of the loop writes to the same path, which is why the
        // writer is closed at the end of each turn.
        ASSERT_TRUE(writer.writeToFile());
        const QList<QTextTable*> lines = linesOf(writer.document());
        ASSERT_FALSE(lines.isEmpty());
        c.check(writer, lines);
        EXPECT_TRUE(writer.close());
    }
}

TEST(ReportWriter, TablesCarryTheirTitleCellsAndProperties)
{
    QTemporaryDir dir;
    Writer writer(dir.filePath("tables.odt"));
    ASSERT_TRUE(writer.write());
    writer.startPackage();
    writer.beginPage(3);
    writer.beginLine(0);
    Writer::TableContent titled;
    // `rows` and `cols` count the body alone. The title comes on top as a row of its own, so this
    // table of 2 x 3 with six cells is laid out with three rows.
    titled.rows = 2;
    titled.cols = 3;
    titled.title = QStringLiteral("Readings");
    for (int i = 0; i < 6; ++i)
        titled.cells << QStringLiteral("c%1").arg(i + 1);
    // The property lists have one entry more than there are cells: entry 0 belongs to the title
    // and entry i + 1 to cell i, counted row by row. The four lists hold seven values for the
    // title and six cells.
    titled.alignments = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                         Qt::AlignLeft,    Qt::AlignRight, Qt::AlignHCenter};
    titled.pointSizes = {12, 8, 9, 10, 11, 12, 13};
    titled.bolds = {true, false, true, false, true, false, true};
    titled.colours = {Qt::red, Qt::blue, Qt::green, Qt::darkRed, Qt::darkBlue, Qt::darkGreen, Qt::magenta};
    ASSERT_TRUE(writer.addTable(titled, sized(12)));
    writer.beginLine(0);
    Writer::TableContent untitled;
    untitled.rows = 2;
    untitled.cols = 2;
    untitled.hasTitle = false;
    untitled.frame = false;
    untitled.cells = QStringList{"u1", "u2", "u3", "u4"};
    // The first entry stays reserved for the title even when the table has none. The four cells
    // therefore read entries 1 to 4 and get 1, 2, 4, 1, in Qt's values left, right, centre, left.
    untitled.alignments = {1, 1, 2, 4, 1};
    ASSERT_TRUE(writer.addTable(untitled, sized(8)));
    writer.beginLine(0);
    Writer::TableContent empty;
    empty.hasTitle = false;
    // A table with no rows and columns set is accepted and reported as added, so report code need
    // not treat it as an error. Its line table still appears in the document.
    ASSERT_TRUE(writer.addTable(empty, sized(8)));
    ASSERT_TRUE(finish(writer));

    const QList<QTextTable*> all = tablesOf(writer.document());
    // Three line tables, the two inner tables; the empty one inserts nothing.
    ASSERT_EQ(all.size(), 5);
    // The tables come as line, titled, line, untitled, line. So index 1 is the titled table and
    // index 3 the untitled one, and index 4 is the line whose table was empty.
    QTextTable* first = all[1];
    ASSERT_EQ(first->rows(), 3);
    ASSERT_EQ(first->columns(), 3);
    EXPECT_EQ(first->cellAt(0, 0).columnSpan(), 3);
    EXPECT_EQ(first->cellAt(0, 0).firstCursorPosition().block().text(), "Readings");
    EXPECT_TRUE(first->cellAt(0, 0).firstCursorPosition().block().begin().fragment().charFormat().font().bold());
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Row 0 is the title, so the body starts at row 1. For i = 4 this is row 2, column 1,
        // which holds "c5" and takes entry 5 of the lists: right-aligned, 12 pt, not bold and dark
        // green.
        const QTextCursor cell = first->cellAt(1 + i / 3, i % 3).firstCursorPosition();
        const QTextBlock block = cell.block();
        EXPECT_EQ(block.text(), QStringLiteral("c%1").arg(i + 1));
        EXPECT_EQ(int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask), titled.alignments[i + 1]);
        EXPECT_EQ(block.blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
        // A point is 1/72 inch and a layout pixel 1/96 inch, so points are divided by 0.75: a cell
        // of 12 pt gets a fixed line height of 16 pixels.
        EXPECT_NEAR(block.blockFormat().lineHeight(), titled.pointSizes[i + 1] / 0.75, 1e-6);
        const QTextCharFormat characters = block.begin().fragment().charFormat();
        EXPECT_EQ(characters.font().bold(), titled.bolds[i + 1]);
        EXPECT_EQ(characters.foreground().color(), titled.colours[i + 1]);
    }
    QTextTable* second = all[3];
    ASSERT_EQ(second->rows(), 2);
    const int expected[4] = {1, 2, 4, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(int(second->cellAt(i / 2, i % 2).firstCursorPosition().blockFormat().alignment()), expected[i]) << i;
    const QTextTableFormat format = second->format();
    EXPECT_EQ(format.borderStyle(), QTextFrameFormat::BorderStyle_None);
    EXPECT_EQ(format.property(QTextFormat::UserProperty).toInt(), 2);
    EXPECT_TRUE(format.property(QTextFormat::UserProperty + 1).toBool());
    // The alignment list travels with the table format as one string, each number followed by a
    // dot. It is stored whole, with the title's entry in front, although this table shows no
    // title.
    EXPECT_EQ(format.property(QTextFormat::UserProperty + 2).toString(), "1.1.2.4.1.");
    EXPECT_EQ(first->format().borderStyle(), QTextFrameFormat::BorderStyle_Solid);

    const QStringList faults = OdfCheck::checkPackage(dir.filePath("tables.odt"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    keepPackage(dir.filePath("tables.odt"), "report-writer-tables.odt");
}

TEST(ReportWriter, PicturesTakeTheirSizeAndACaptionAndPdfCutsTallOnesInProportion)
{
    QTemporaryDir dir;
    // Four rules are covered. A given size wins over the pixel size. A width of 0 makes the pixel
    // size count at 96 dpi and the given height of 4 is ignored: 378 pixels become about 10 cm.
    // ODF keeps a height of 30 cm. PDF cuts it to 25 cm and reduces the width in the same ratio,
    // from 10 to 8.33 cm.
    struct Case {
        const char* file;
        Writer::Format format;
        QSize pixels;
        QString caption;
        double width, height; // cm, as laid out
        int rows;
    } cases[] = {
        {"given.odt", sized(6, 4), {200, 100}, {}, 6, 4, 1},
        {"pixels.odt", sized(0, 4), {378, 189}, QStringLiteral("Front"), 378 / 96.0 / 0.3937, 189 / 96.0 / 0.3937, 2},
        {"tall.odt", sized(10, 30), {100, 300}, {}, 10, 30, 1},
        {"tall.pdf", sized(10, 30), {100, 300}, {}, 10 * 25.0 / 30.0, 25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Writer writer(dir.filePath(c.file));
        ASSERT_TRUE(writer.write());
        writer.startPackage();
        writer.beginPage(3);
        writer.beginLine(0);
        Writer::ImageContent image;
        // A picture is added in two steps: addResource() takes the pixels and returns a URL, and
        // the image content then refers to the picture by that URL.
        image.url = writer.addResource(QSizeF(c.format.width, c.format.height), picture(c.pixels.width(), c.pixels.height()));
        image.caption = c.caption;
        ASSERT_TRUE(writer.addImage(image, c.format));
        ASSERT_TRUE(finish(writer));
        const QList<QTextTable*> tables = tablesOf(writer.document());
        ASSERT_EQ(tables.size(), 2);
        // One table is the line and the other holds the picture. The picture is in row 0; a
        // caption adds a second row below it, and without a caption there is no empty row.
        EXPECT_EQ(tables[1]->rows(), c.rows);
        const QTextCursor cell = tables[1]->cellAt(0, 0).firstCursorPosition();
        // An inline picture is a fragment of its block, and its size is kept in the fragment's
        // character format. An empty block has no fragment to read, hence the check for the end
        // before it is used.
        QTextBlock::iterator it = cell.block().begin();
        ASSERT_FALSE(it.atEnd());
        const QTextImageFormat shown = it.fragment().charFormat().toImageFormat();
        ASSERT_TRUE(shown.isValid());
        EXPECT_NEAR(shown.width(), c.width * Writer::kCentimetre, 0.01);
        EXPECT_NEAR(shown.height(), c.height * Writer::kCentimetre, 0.01);
        if (!c.caption.isEmpty())
            EXPECT_EQ(tables[1]->cellAt(1, 0).firstCursorPosition().block().text(), c.caption);
    }
}

TEST(ReportWriter, StylesPartHoldsTheHeaderTextsAndLogos)
{
    QTemporaryDir dir;
    // The expected sizes keep the proportions of the pictures: the square becomes 2 x 2 cm, and
    // 300 x 120 pixels, a ratio of 2.5, become 3 x 1.2 cm.
    ASSERT_TRUE(writeLogo("square.png", 1000, 1000));
    ASSERT_TRUE(writeLogo("wide.png", 300, 120));
    {
        // The file is closed at the end of this block, so its bytes are on disk before the styles
        // part is built. It has the suffix of a picture but no content that can be read as one.
        QFile broken(QDir(Writer::headerLogoDir()).filePath("broken.png"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("this is no picture");
    }
    auto parse = [](const QByteArray& bytes) {
        QDomDocument document;
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // lambda that returns something. After a parse failure the later size checks fail on the
        // empty document.
        EXPECT_TRUE(document.setContent(bytes, true));
        return document;
    };
    auto spansOf = [](const QDomDocument& styles) {
        // Returns the table cells of the "Standard" master page, which are the header's parts from
        // left to right. If that page were missing the list would be empty, and the callers stop
        // at their check for three cells.
        QList<QDomElement> cells;
        for (const QDomElement& master : elements(styles, "style:master-page"))
            if (attribute(master, "style:name") == "Standard")
                cells = elements(master, "table:table-cell");
        return cells;
    };

    // Only the centre part, two lines.
    ReportDocumentHeaderInfo centre;
    centre.centre.enabled = true;
    centre.centre.text = QStringLiteral("A\nB");
    const QList<QDomElement> cells = spansOf(parse(Writer::buildStylesPart(centre)));
    // The header has three cells even when one part alone is enabled. The empty ones keep the
    // centre text in the middle place.
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0].text().trimmed(), "");
    EXPECT_EQ(cells[2].text().trimmed(), "");
    const QList<QDomElement> paragraphs = elements(cells[1], "text:p");
    ASSERT_EQ(paragraphs.size(), 2);
    EXPECT_EQ(elements(paragraphs[0], "text:span").value(0).text(), "A");
    // A newline in the header text starts a new paragraph. Style names end in the number of the
    // part, 1 for left to 3 for right, so both the paragraph and the span of the centre carry a 2.
    EXPECT_EQ(attribute(paragraphs[1], "text:style-name"), "p2");
    const QDomElement second = elements(paragraphs[1], "text:span").value(0);
    EXPECT_EQ(attribute(second, "text:style-name"), "c2");
    EXPECT_EQ(second.text(), "B");

    // Logos: scaled, declared in centimetres; an unreadable one gets no frame.
    ReportDocumentHeaderInfo logos;
    for (int k = 0; k < 3; ++k) {
        // part(k) reaches the same three fields that are named below: left, centre and right for
        // 0, 1 and 2.
        logos.part(k).enabled = true;
        logos.part(k).usePicture = true;
    }
    logos.left.pictureName = "square.png";
    logos.centre.pictureName = "broken.png";
    logos.right.pictureName = "wide.png";
    const QList<QDomElement> logoCells = spansOf(parse(Writer::buildStylesPart(logos)));
    ASSERT_EQ(logoCells.size(), 3);
    const QDomElement square = elements(logoCells[0], "draw:frame").value(0);
    EXPECT_EQ(attribute(square, "svg:width"), "2cm");
    EXPECT_EQ(attribute(square, "svg:height"), "2cm");
    EXPECT_EQ(attribute(square, "draw:style-name"), "g1");
    // Inside the package a logo is named after its place in the header and not after its file, so
    // square.png becomes LeftHeaderLogo.png.
    EXPECT_EQ(attribute(elements(square, "draw:image").value(0), "xlink:href"), "Pictures/LeftHeaderLogo.png");
    EXPECT_TRUE(elements(logoCells[1], "draw:frame").isEmpty());
    const QDomElement wide = elements(logoCells[2], "draw:frame").value(0);
    EXPECT_EQ(attribute(wide, "svg:width"), "3cm");
    EXPECT_EQ(attribute(wide, "svg:height"), "1.2cm");
    EXPECT_EQ(attribute(wide, "draw:style-name"), "g3");

    // In a package: the readable logos are stored, the broken one is not, and the product
    // logo (none beside the test program: the brand's drawn one) is a PNG.
    const QString path = dir.filePath("logos.odt");
    Writer writer(path);
    ASSERT_TRUE(writer.write());
    // The header is set before startPackage(), as in the other package tests that have one. The
    // styles part and the logo files both depend on it.
    writer.setHeaderInfo(logos);
    writer.startPackage();
    writer.beginPage(3);
    writer.beginLine(0);
    writer.addText(text("body"), Writer::Format());
    ASSERT_TRUE(finish(writer));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray package = file.readAll();
    EXPECT_FALSE(OdfCheck::part(package, "Pictures/LeftHeaderLogo.png").isEmpty());
    EXPECT_FALSE(OdfCheck::part(package, "Pictures/RightHeaderLogo.png").isEmpty());
    EXPECT_TRUE(OdfCheck::part(package, "Pictures/CenterHeaderLogo.png").isEmpty());
    EXPECT_FALSE(QImage::fromData(OdfCheck::part(package, "Pictures/Logo.png"), "PNG").isNull());
    const QStringList faults = OdfCheck::faults(package);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    keepPackage(path, "report-writer-logos.odt");
}

// A whole report: a cover, a summary, content pages with texts, every table kind and twenty
// pictures (one of them null), an appendix, a three-part header; through the package thread.
TEST(ReportWriter, AWholeReportIsASoundPackage)
{
    DelayedThread delayed;
    QTemporaryDir dir;
    ASSERT_TRUE(writeLogo("left.png", 400, 160));
    for (bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "single");
        const QString path = dir.filePath(batch ? "batch.odt" : "whole.odt");
        Writer writer(path);
        ASSERT_TRUE(writer.write());
        ReportDocumentHeaderInfo header;
        header.left = {true, true, QStringLiteral("left.png"), QString()};
        // The text holds characters that XML reserves. They must be escaped in the styles part, or
        // the package check would fail to parse it.
        header.centre = {true, false, QString(), QStringLiteral("Plant 4 <east> & \"west\"\nsecond line")};
        header.right = {true, false, QString(), QStringLiteral("Page")};
        writer.setHeaderInfo(header);
        writer.setBatchMode(batch);
        writer.startPackage();
        writer.beginPage(1);
        writer.beginLine(3);
        writer.addText(text("Inspection report"), sized(10));
        // A line that never gets an item, right at the end of the cover. The report must still
        // come out as a sound package.
        writer.beginLine(0);
        writer.beginPage(2);
        writer.beginLine(1);
        writer.addText(text("Summary"), Writer::Format());
        for (int p = 0; p < 4; ++p) {
            writer.beginPage(3);
            writer.beginLine(0);
            Writer::TableContent table;
            table.rows = 3;
            table.cols = 2;
            // Over the four pages this gives titled tables with a frame at p = 0 and 2, an
            // untitled one with a frame at p = 1, and an untitled one without a frame at p = 3.
            table.hasTitle = p % 2 == 0;
            table.frame = p != 3;
            table.title = QStringLiteral("Table %1").arg(p);
            for (int i = 0; i < 6; ++i)
                table.cells << QStringLiteral("cell %1.%2").arg(p).arg(i);
            // Three entries for a title and six cells: the list is shorter than the table on
            // purpose of the case, so the cells from the third on have no alignment of their own
            // and the writer has to cope with that.
            table.alignments = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight};
            writer.addTable(table, sized(14));
            for (int i = 0; i < 5; ++i) {
                writer.beginLine(0);
                Writer::ImageContent image;
                const bool null = p == 2 && i == 3;
                // The seeds p * 5 + i run from 0 to 19 without repeating, so no two pictures share
                // their bytes. The null picture at p = 2, i = 3 still gets a URL and is added like
                // the others.
                image.url = writer.addResource(QSizeF(4, 3), null ? QImage() : picture(160, 120, p * 5 + i));
                image.caption = i % 2 ? QStringLiteral("Picture %1").arg(i) : QString();
                writer.addImage(image, sized(4, 3));
                writer.addText(text(QStringLiteral("note %1").arg(i)), Writer::Format());
            }
        }
        writer.beginPage(4);
        writer.beginLine(0);
        writer.addText(text("Appendix"), Writer::Format());
        ASSERT_TRUE(finish(writer));
        EXPECT_EQ(writer.pendingCount(), 0);
        const QStringList faults = OdfCheck::checkPackage(path);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray package = file.readAll();
        int pictures = 0;
        QDomDocument content = OdfCheck::content(package);
        // Four pages with five pictures give 20, the null one included. Header logos are referred
        // to from the styles part and therefore do not add to the count taken from content.xml.
        for (const QDomElement& image : elements(content, "draw:image"))
            pictures += attribute(image, "xlink:href").startsWith("Pictures/") ? 1 : 0;
        EXPECT_EQ(pictures, 20);
        // The cover's table is on the first page's master page.
        bool home = false;
        for (const QDomElement& style : elements(content, "style:style"))
            home = home || attribute(style, "style:master-page-name") == "Home_Page";
        EXPECT_TRUE(home);
        keepPackage(path, batch ? "report-writer-batch.odt" : "report-writer-whole.odt");
    }
}

// The checker itself finds each fault of packages made by hand.
TEST(OdfCheckTest, FindsEveryBrokenPackage)
{
    struct Entry {
        QByteArray name, data;
        bool deflate = false;
        QByteArray extra;
    };
    // Puts a ZIP file together byte by byte: the entries with their local headers, then the
    // central directory, then the end record. Names, order, compression and extra fields are taken
    // as given and duplicates are not refused, which is what the broken packages below need.
    auto zip = [](const QList<Entry>& entries) {
        QByteArray out, directory;
        auto u16 = [](QByteArray& b, int v) { b.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
        auto u32 = [&](QByteArray& b, quint32 v) {
            u16(b, int(v & 0xffff));
            u16(b, int(v >> 16));
        };
        for (const Entry& e : entries) {
            QByteArray data = e.data;
            // qCompress() puts a 4-byte length and the 2-byte zlib header in front, 6 bytes in
            // all, and a 4-byte checksum at the end. ZIP method 8 wants the bare deflate data
            // between them.
            if (e.deflate)
                data = qCompress(e.data).mid(6).chopped(4); // raw deflate: no zlib header, no adler
            // The checksum is taken over the uncompressed bytes, also for a deflated entry. The
            // offset below has to be read before the entry is appended, since the directory points
            // to the start of the local header.
            const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(e.data.constData()), uInt(e.data.size())));
            const quint32 offset = quint32(out.size());
            QByteArray header;
            u32(header, 0x04034b50);
            u16(header, 20);
            u16(header, 0);
            u16(header, e.deflate ? 8 : 0);
            u16(header, 0);
            u16(header, 0x21);
            u32(header, crc);
            u32(header, quint32(data.size()));
            u32(header, quint32(e.data.size()));
            u16(header, e.name.size());
            u16(header, e.extra.size());
            out += header + e.name + e.extra + data;
            QByteArray central;
            u32(central, 0x02014b50);
            u16(central, 20);
            u16(central, 20);
            // The central record repeats the local header from byte 6 on: flags, method, time and
            // date (2 bytes each), checksum and both sizes (4 each) and the name length (2) make
            // 22 bytes.
            central += header.mid(6, 22); // flags to the name length
            u16(central, 0);                // no extra field here
            u16(central, 0);                // comment
            u16(central, 0);                // disk
            u16(central, 0);                // internal attributes
            u32(central, 0);                // external attributes
            u32(central, offset);
            directory += central + e.name;
        }
        QByteArray end;
        u32(end, 0x06054b50);
        u32(end, 0);
        u16(end, entries.size());
        u16(end, entries.size());
        u32(end, quint32(directory.size()));
        // The directory is written straight after the entries, so the length of `out` is also the
        // offset at which the directory starts.
        u32(end, quint32(out.size()));
        u16(end, 0);
        return out + directory + end;
    };
    const QByteArray mime = "application/vnd.oasis.opendocument.text";
    const QByteArray styles = R"(<?xml version="1.0"?><office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" office:version="1.2"/>)";
    auto content = [](const QByteArray& styleName) {
        return QByteArray(R"(<?xml version="1.0"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"><office:body><office:text><text:p text:style-name=")") +
               styleName + R"("/></office:text></office:body></office:document-content>)";
    };
    auto manifest = [](const QList<QByteArray>& names) {
        // The entry for "/" stands for the package itself and is written in every manifest made
        // here. The names passed in are listed as they come, whether or not such a part is stored.
        QByteArray xml = R"(<?xml version="1.0"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2"><manifest:file-entry manifest:full-path="/" manifest:version="1.2" manifest:media-type="application/vnd.oasis.opendocument.text"/>)";
        for (const QByteArray& name : names)
            xml += R"(<manifest:file-entry manifest:full-path=")" + name + R"(" manifest:media-type="text/xml"/>)";
        return xml + "</manifest:manifest>";
    };
    const QList<QByteArray> both = {"content.xml", "styles.xml"};
    const Entry mimeEntry{"mimetype", mime};
    const Entry sound[] = {{"content.xml", content(""), true}, {"styles.xml", styles, true},
                           {"META-INF/manifest.xml", manifest(both), true}};
    auto with = [&](QList<Entry> entries) { return zip(entries); };
    // The sound package has to pass first. Otherwise a fault common to all packages from zip()
    // could make the broken cases below look as if they had been found out.
    ASSERT_TRUE(OdfCheck::faults(with({mimeEntry, sound[0], sound[1], sound[2]})).isEmpty())
        << OdfCheck::faults(with({mimeEntry, sound[0], sound[1], sound[2]})).join('\n').toStdString();
    // A folder listed as a part of its own passes when something is stored below it.
    const QByteArray folderListed =
        with({mimeEntry, sound[0], sound[1], {"Configurations2/toolbar/a.xml", "<a/>"},
              {"META-INF/manifest.xml", manifest({"content.xml", "styles.xml", "Configurations2/", "Configurations2/toolbar/a.xml"})}});
    EXPECT_TRUE(OdfCheck::faults(folderListed).isEmpty()) << OdfCheck::faults(folderListed).join('\n').toStdString();
    Entry compressedMime = mimeEntry;
    compressedMime.deflate = true;
    Entry extraMime = mimeEntry;
    // A well-formed extra field with an id and a length of zero. The length 4 is passed explicitly
    // because the literal contains null bytes, at which the plain constructor would stop.
    extraMime.extra = QByteArray("\x01\x00\x00\x00", 4);
    const struct {
        const char* name;
        QByteArray package;
        const char* finds;
    } cases[] = {
        {"mimetype second", with({sound[0], mimeEntry, sound[1], sound[2]}), "mimetype is not the first entry"},
        {"mimetype compressed", with({compressedMime, sound[0], sound[1], sound[2]}), "mimetype is not stored plainly"},
        {"an extra field", with({extraMime, sound[0], sound[1], sound[2]}), "mimetype is not stored plainly"},
        {"a manifest that misses an entry",
         with({mimeEntry, sound[0], sound[1], {"META-INF/manifest.xml", manifest({"content.xml"})}}),
         "manifest lists styles.xml 0 times"},
        {"a manifest that names a missing file",
         with({mimeEntry, sound[0], sound[1], {"META-INF/manifest.xml", manifest({"content.xml", "styles.xml", "x.png"})}}),
         "manifest lists a part that is not stored: x.png"},
        {"a listed folder with nothing below it",
         with({mimeEntry, sound[0], sound[1], {"META-INF/manifest.xml", manifest({"content.xml", "styles.xml", "Empty/"})}}),
         "manifest lists a part that is not stored: Empty/"},
        {"a duplicate entry", with({mimeEntry, sound[0], sound[0], sound[1], sound[2]}), "stored twice: content.xml"},
        {"an undefined style name", with({mimeEntry, {"content.xml", content("P9")}, sound[1], sound[2]}),
         "style used but not defined: P9"},
        {"a picture that is no PNG",
         with({mimeEntry, sound[0], sound[1], {"Pictures/a.png", "GIF89a"},
               {"META-INF/manifest.xml", manifest({"content.xml", "styles.xml", "Pictures/a.png"})}}),
         "a picture that is no PNG: Pictures/a.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected message only has to be among the faults, because one broken place can lead
        // to more than one message.
        const QStringList faults = OdfCheck::faults(c.package);
        EXPECT_TRUE(faults.join('\n').contains(QLatin1String(c.finds))) << faults.join('\n').toStdString();
    }
}

TEST(ReportWriter, PdfIsA4WithEmbeddedFontsAndTheHeaderOnEveryPageButTheCoverEnd)
{
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    const QString pdffonts = QStandardPaths::findExecutable("pdffonts");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // All four tools are looked up before anything is written, so a machine without them reports a
    // skipped test and not a failed one.
    if (pdfinfo.isEmpty() || pdffonts.isEmpty() || pdftoppm.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed (scripts/setup-test installs them)";
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    Writer writer(path);
    ASSERT_TRUE(writer.write());
    ASSERT_TRUE(writeLogo("pdf-logo.png", 600, 240));
    ReportDocumentHeaderInfo header;
    header.left = {true, true, QStringLiteral("pdf-logo.png"), QString()};
    header.centre = {true, false, QString(), QStringLiteral("Header Seen")};
    writer.setHeaderInfo(header);
    writer.beginPage(1);
    writer.beginLine(2);
    writer.addText(text("Cover Title"), Writer::Format());
    for (int p = 0; p < 2; ++p) {
        writer.beginPage(3);
        writer.beginLine(0);
        Writer::TableContent table;
        table.rows = 1;
        table.cols = 2;
        table.title = QStringLiteral("Values");
        table.cells = QStringList{QStringLiteral("Cell Text %1").arg(p), "x"};
        writer.addTable(table, sized(10));
        writer.beginLine(0);
        Writer::ImageContent image;
        image.url = writer.addResource(QSizeF(8, 6), picture(320, 240, p));
        writer.addImage(image, sized(8, 6));
    }
    ASSERT_TRUE(finish(writer));
    // The cover ends on page index 0. This is the page that must come out without a header in the
    // pixel check below, where pdftoppm numbers it 1.
    EXPECT_EQ(writer.coverLastPage(), 0);

    bool ok = false;
    const QString info = runTool(pdfinfo, {path}, &ok);
    ASSERT_TRUE(ok) << info.toStdString();
    // A4 is 595.28 x 841.89 points, and pdfinfo may print the width with or without decimals. The
    // word boundary in the next pattern keeps 3 from matching the start of a number such as 30.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 842"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\b"))) << info.toStdString();
    // The first two lines of the pdffonts output are the column titles and a rule of dashes; the
    // fonts start at the third. The pattern below is anchored at the line's end because font names
    // and types can hold spaces, while the last columns have a fixed form.
    const QStringList fonts = runTool(pdffonts, {path}, &ok).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_TRUE(ok);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) // the "emb" column: yes for every font
        EXPECT_TRUE(font.contains(QRegularExpression("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))) << font.toStdString();
    const QString words = runTool(pdftotext, {path, "-"}, &ok);
    EXPECT_TRUE(words.contains("Header Seen"));
    EXPECT_TRUE(words.contains("Cell Text 1"));
    runTool(pdftoppm, {"-r", "50", "-png", path, dir.filePath("page")}, &ok);
    ASSERT_TRUE(ok);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QImage image(dir.filePath(QStringLiteral("page-%1.png").arg(page)));
        ASSERT_FALSE(image.isNull());
        // 21 cm at 50 dpi is 413.4 pixels; two pixels are allowed for rounding.
        EXPECT_NEAR(image.width(), 413, 2);
        // The top 2 cm (39 px at 50 dpi): the header text and logo, except on the cover's
        // last page; below it, the page's picture in its colours.
        int dark = 0, colouredHeader = 0, colouredBody = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                // A pixel counts as coloured when its strongest and weakest channels differ by
                // more than 60. Black or grey text has no such spread, while the corner of a test
                // picture, with red 0, green 0 and blue 128, has 128.
                const bool coloured = std::max({c.red(), c.green(), c.blue()}) -
                                          std::min({c.red(), c.green(), c.blue()}) > 60;
                if (y < 39) {
                    dark += qGray(c.rgb()) < 200 ? 1 : 0;
                    colouredHeader += coloured ? 1 : 0;
                } else {
                    colouredBody += coloured ? 1 : 0;
                }
            }
        // The cover's own title must begin below the strip, so a single dark pixel in it would
        // mean that the header had been drawn here.
        if (page == 1) {
            EXPECT_EQ(dark, 0);
            EXPECT_EQ(colouredHeader, 0);
        } else {
            EXPECT_GT(dark, 10);
            EXPECT_GT(colouredHeader, 50) << "the header logo";
            EXPECT_GT(colouredBody, 2000) << "the page's picture";
        }
    }
}

TEST(ReportWriter, AFailedWriteLeavesTheTargetAndNoTemporaryFile)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString file;
        bool lockFolder;
        bool failPainting;
        bool failCommit;
    } cases[] = {
        // The locked rows run where this user cannot pass the lock; the refused renames stand
        // for them everywhere.
        {"read-only folder, ODF", "locked-odt/report.odt", true, false, false},
        {"read-only folder, PDF", "locked-pdf/report.pdf", true, false, false},
        {"rename refused, ODF", "refused-odt/report.odt", false, false, true},
        {"rename refused, PDF", "refused-pdf/report.pdf", false, false, true},
        {"PDF painting fails", "open/report.pdf", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.file);
        const QString folder = QFileInfo(path).absolutePath();
        QDir().mkpath(folder);
        {
            // Closed at the end of this block, so the old content is on disk before the writer
            // meets it. It is the content that must survive the failed export.
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old bytes");
        }
        // lock() returns false where the current user can write in spite of the lock. The row is
        // then left out, after unlock() has put the folder back.
        if (c.lockFolder && !WriteLock::lock(folder)) {
            WriteLock::unlock(folder);
            continue;
        }
        // These switches are static and so act on every writer in the process. They are set before
        // the writer is made and cleared before the first expectation, so that a failure here does
        // not spill over into later tests.
        Writer::Testing::setFailPdfPainting(c.failPainting);
        Writer::Testing::setFailCommit(c.failCommit);
        bool result = true;
        {
            // The writer lives in a block of its own because the folder is examined after it is
            // gone. By then its destructor has run, and a temporary file still present would be a
            // leftover.
            Writer writer(path);
            // A failure may show at once in write() or as late as in finish(); both count as the
            // refused export that the test expects.
            if (!writer.write()) {
                result = false;
            } else {
                writer.startPackage();
                writer.beginPage(3);
                writer.beginLine(0);
                writer.addText(text("new"), Writer::Format());
                result = finish(writer);
            }
        }
        Writer::Testing::setFailPdfPainting(false);
        Writer::Testing::setFailCommit(false);
        if (c.lockFolder)
            WriteLock::unlock(folder);
        EXPECT_FALSE(result);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old bytes"));
        // Hidden files are listed too, so a temporary file whose name begins with a dot would be
        // noticed. The old report must be the folder's one entry.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"report." + QFileInfo(path).suffix()});
    }
}

TEST(ReportWriter, TheThrottleWaitsWithoutRunningEvents)
{
    DelayedThread delayed;
    QTemporaryDir dir;
    // With 20 ms added to each encoding, the 40 small pictures are handed over faster than they
    // are finished, so the limit on pending pictures is really reached.
    Writer::Testing::setEncodeDelayMs(20);
    bool fired = false;
    // A timer of 0 ms fires as soon as this thread handles events. `fired` therefore stays false
    // as long as addResource() waits by blocking; a nested event loop in it would set the flag.
    QTimer::singleShot(0, [&] { fired = true; });
    {
        Writer writer(dir.filePath("throttle.txt"));
        ASSERT_TRUE(writer.write());
        writer.beginPage(3);
        for (int i = 0; i < 40; ++i) {
            writer.beginLine(0);
            Writer::ImageContent image;
            image.url = writer.addResource(QSizeF(2, 2), picture(40, 40, i));
            // Checked after each call: addResource() may return only once the number of unfinished
            // pictures is within the limit.
            EXPECT_LE(writer.pendingCount(), Writer::kMaxPendingPictures) << i;
            EXPECT_FALSE(fired) << "an event ran inside addResource " << i;
            writer.addImage(image, sized(2, 2));
        }
        ASSERT_TRUE(finish(writer));
        EXPECT_EQ(writer.pendingCount(), 0);
    }
    // The delay is static as well and is taken back after the writer has gone, so the other tests
    // run at full speed.
    Writer::Testing::setEncodeDelayMs(0);
}

TEST(ReportWriter, HtmlKeepsItsPicturesBesideItAndTextKeepsTheOrder)
{
    QTemporaryDir dir;
    {
        Writer writer(dir.filePath("report.html"));
        ASSERT_TRUE(writer.write());
        writer.beginPage(3);
        for (int i = 0; i < 3; ++i) {
            writer.beginLine(0);
            Writer::ImageContent image;
            image.url = writer.addResource(QSizeF(3, 2), picture(90, 60, i));
            writer.addImage(image, sized(3, 2));
            writer.addText(text(QStringLiteral("line %1").arg(i)), Writer::Format());
        }
        ASSERT_TRUE(finish(writer));
    }
    QFile html(dir.filePath("report.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    auto sources = QRegularExpression("<img src=\"([^\"]+)\"").globalMatch(page);
    int count = 0;
    while (sources.hasNext()) {
        const QString source = sources.next().captured(1);
        // The pictures are referred to by relative paths, so the page can be moved together with
        // its folder. Loading each one through the report's directory shows that the path also
        // leads to a readable picture.
        EXPECT_TRUE(QFileInfo(source).isRelative()) << source.toStdString();
        EXPECT_FALSE(QImage(dir.filePath(source)).isNull()) << source.toStdString();
        ++count;
    }
    EXPECT_EQ(count, 3);
    // A second export under the name, of one picture: the folder holds that picture alone (and
    // what the user put there).
    {
        // Opening a file for writing creates no folder, so this also relies on the first export
        // having made report_files. The file stands for one that the user added there.
        QFile mine(dir.filePath("report_files/notes.txt"));
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        Writer writer(dir.filePath("report.html"));
        ASSERT_TRUE(writer.write());
        writer.beginPage(3);
        writer.beginLine(0);
        Writer::ImageContent image;
        // Seed 7 gives a picture that the first export did not contain. The three older pictures
        // must be gone afterwards, while notes.txt stays.
        image.url = writer.addResource(QSizeF(3, 2), picture(90, 60, 7));
        writer.addImage(image, sized(3, 2));
        ASSERT_TRUE(finish(writer));
        QStringList kept = QDir(dir.filePath("report_files")).entryList(QDir::Files);
        kept.sort();
        EXPECT_EQ(kept, (QStringList{image.url.fileName(), "notes.txt"}));
    }
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    // The HTML check is an extra: without xmllint it is passed over, and the rest of the test
    // still runs. It reads the page of the second export.
    if (!xmllint.isEmpty()) {
        bool ok = false;
        runTool(xmllint, {"--html", "--noout", "--nonet", html.fileName()}, &ok);
        EXPECT_TRUE(ok);
    }

    {
        Writer writer(dir.filePath("report.txt"));
        ASSERT_TRUE(writer.write());
        writer.beginPage(3);
        for (const char* words : {"first", "second", "third"}) {
            writer.beginLine(0);
            writer.addText(text(QString::fromLatin1(words)), Writer::Format());
        }
        ASSERT_TRUE(finish(writer));
    }
    QFile plain(dir.filePath("report.txt"));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(plain.readAll());
    EXPECT_LT(all.indexOf("first"), all.indexOf("second"));
    EXPECT_LT(all.indexOf("second"), all.indexOf("third"));
    // indexOf() gives -1 for a missing word, which would pass the first comparison. With "first"
    // proven present here, the two comparisons also prove that the other words were found.
    EXPECT_GE(all.indexOf("first"), 0);
}

namespace {

// The lines of a rendered page: the rows that hold a horizontal run, and the columns that hold
// a vertical run, of at least `length` pixels darker than `threshold` (text makes no such runs).
struct RuledLines
{
    QList<int> rows;
    QList<int> columns;
};

RuledLines ruledLines(const QImage& image, int horizontalLength, int verticalLength, int threshold = 160)
{
    RuledLines lines;
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < threshold; };
    // Neighbouring rows or columns (one line drawn over two pixels) count once.
    const auto add = [](QList<int>& list, int at) {
        // `at` only grows, so comparing with the last entry is enough. The entry moves along with
        // a thick line: 10, 11 and 12 leave just 12, and 14 then starts a new one. The stored
        // position is thus the last pixel row or column of the line.
        if (list.isEmpty() || at > list.last() + 1)
            list.append(at);
        else
            list.last() = at;
    };
    for (int y = 0; y < image.height(); ++y) {
        // `run` falls back to 0 at each light pixel, so `longest` is the longest unbroken dark
        // stretch of the row. Many short strokes of letters do not add up to a line.
        int run = 0, longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = dark(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= horizontalLength)
            add(lines.rows, y);
    }
    for (int x = 0; x < image.width(); ++x) {
        int run = 0, longest = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = dark(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= verticalLength)
            add(lines.columns, x);
    }
    return lines;
}

// Every stream of a PDF file inflated (the streams that are not deflated stay out).
QByteArrayList inflatedPdfStreams(const QByteArray& pdf)
{
    QByteArrayList streams;
    int at = 0;
    // `at` is moved behind "endstream" before the next search. Otherwise the "stream" inside that
    // word would be taken for the start of another stream.
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        int begin = at + 6;
        // The keyword is followed by a line end, either CR LF or LF, which is not part of the
        // data. With it left in, inflate would find no valid header.
        if (begin < pdf.size() && pdf[begin] == '\r')
            ++begin;
        if (begin < pdf.size() && pdf[begin] == '\n')
            ++begin;
        const int end = pdf.indexOf("endstream", begin);
        if (end < 0)
            break;
        at = end + 9;
        const QByteArray packed = pdf.mid(begin, end - begin);
        z_stream zs{};
        if (inflateInit(&zs) != Z_OK)
            continue;
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
        zs.avail_in = uInt(packed.size());
        QByteArray out;
        char chunk[16384];
        int rc = Z_OK;
        // Each round empties up to 16 KiB of output into `out`. The loop ends with Z_STREAM_END
        // for a complete stream and with an error code for data that is not deflated or stops
        // early; those are dropped below. Bytes left over after the stream's end, such as a line
        // end, do no harm.
        while (rc == Z_OK) {
            zs.next_out = reinterpret_cast<Bytef*>(chunk);
            zs.avail_out = sizeof chunk;
            rc = inflate(&zs, Z_NO_FLUSH);
            out.append(chunk, int(sizeof chunk - zs.avail_out));
        }
        inflateEnd(&zs);
        if (rc == Z_STREAM_END)
            streams << out;
    }
    return streams;
}

} // namespace

// The PDF draws the grid of a framed table as the editor does, at the screen's and at print
// resolution: the title's frame, every row and column border; an empty note keeps its blank lines
// inside its frame. An unframed table draws no lines.
TEST(ReportWriter, PdfTablesDrawTheirBorders)
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed (scripts/setup-test installs them)";
    QTemporaryDir dir;
    const QString path = dir.filePath("tables.pdf");
    Writer writer(path);
    ASSERT_TRUE(writer.write());
    writer.beginPage(3);
    writer.beginLine(0);
    Writer::TableContent grid;
    grid.rows = 2;
    grid.cols = 3;
    grid.title = QStringLiteral("Judgment criteria");
    grid.cells = QStringList{"a", "b", "c", "d", "e", "f"};
    writer.addTable(grid, sized(12));
    writer.beginLine(0);
    Writer::TableContent note;
    note.rows = 1;
    note.cols = 1;
    note.title = QStringLiteral("Note");
    // Two newlines make three empty lines, so the body has nothing to print but still needs the
    // height of three lines. The height check at the end of the test measures this.
    note.cells = QStringList{QStringLiteral("\n\n")};
    note.pointSizes = {9, 9};
    writer.addTable(note, sized(12));
    writer.beginLine(0);
    // A copy of the framed grid, so the two tables differ in their frame and title alone. Any
    // border it drew would raise the number of horizontal lines above seven.
    Writer::TableContent bare = grid;
    bare.frame = false;
    bare.title = QStringLiteral("Unframed");
    writer.addTable(bare, sized(12));
    ASSERT_TRUE(finish(writer));

    for (const int dpi : {80, 300}) {
        SCOPED_TRACE(dpi);
        bool ok = false;
        const QString stem = dir.filePath(QStringLiteral("tables-%1").arg(dpi));
        // With -singlefile the tool writes to the given stem plus ".png" and adds no page number,
        // so the name of the picture is known beforehand.
        runTool(pdftoppm, {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-png", "-singlefile", path, stem}, &ok);
        ASSERT_TRUE(ok);
        const QImage page(stem + QStringLiteral(".png"));
        ASSERT_FALSE(page.isNull());
        const double perCm = dpi / 2.54;
        // Horizontal borders span the table's 12 cm; vertical ones at least a row (one line of text).
        const RuledLines lines = ruledLines(page, int(11.5 * perCm), int(0.3 * perCm));
        // The grid: above and below the title, below each of its two rows; the note: above and
        // below its title and at its bottom. The unframed table adds none.
        ASSERT_EQ(lines.rows.size(), 7) << "horizontal borders at " << ::testing::PrintToString(lines.rows);
        // Left and right of the tables, and the grid's two inner column borders.
        EXPECT_GE(lines.columns.size(), 4) << "vertical borders at " << ::testing::PrintToString(lines.columns);
        // The note's body keeps its three lines of room (9 pt each) inside its frame.
        const double noteBody = (lines.rows[6] - lines.rows[5]) / perCm;
        // Entries 0 to 3 are the grid's lines and 4 to 6 the note's, so 5 and 6 enclose the note's
        // body. Three lines of 9 pt are 27/72 inch, about 0.95 cm, and the box must be higher than
        // that.
        EXPECT_GT(noteBody, 3 * 9 / 72.0 * 2.54) << "the empty note's box is " << noteBody << " cm high";
    }
}

// A report goes to customers: no exported file names the folders of the author's account
// (the cache the pictures were written to, the header logos, the home folder), in any format.
TEST(ReportWriter, NoExportedFileNamesTheAuthorsFolders)
{
    DelayedThread delayed;
    QTemporaryDir dir;
    ASSERT_TRUE(writeLogo("private-logo.png", 300, 120));
    const QStringList folders = {QDir::homePath(), QDir::fromNativeSeparators(LocationsSetting::cacheDir()),
                                 QDir::fromNativeSeparators(Writer::headerLogoDir())};
    // An empty name would be found in every part, since each byte array contains the empty one.
    // The failure would then say nothing about the export.
    for (const QString& folder : folders)
        ASSERT_FALSE(folder.isEmpty());
    for (const char* suffix : {"odt", "pdf", "html", "txt"}) {
        SCOPED_TRACE(suffix);
        const QString path = dir.filePath(QStringLiteral("report.%1").arg(QLatin1String(suffix)));
        {
            Writer writer(path);
            ASSERT_TRUE(writer.write());
            ReportDocumentHeaderInfo header;
            header.left = {true, true, QStringLiteral("private-logo.png"), QString()};
            header.right = {true, false, QString(), QStringLiteral("Plant 4")};
            writer.setHeaderInfo(header);
            if (QLatin1String(suffix) == QLatin1String("odt"))
                writer.startPackage();
            writer.beginPage(1);
            writer.beginLine(2);
            writer.addText(text("Inspection report"), Writer::Format());
            writer.beginPage(3);
            for (int i = 0; i < 3; ++i) {
                writer.beginLine(0);
                Writer::ImageContent image;
                image.url = writer.addResource(QSizeF(4, 3), picture(160, 120, i));
                // Shows that the pictures really lie in the cache folder. If they were kept
                // elsewhere, the cache path could not turn up in the export and its absence would
                // prove nothing.
                ASSERT_TRUE(image.url.toLocalFile().startsWith(folders[1])) << image.url.toString().toStdString();
                image.caption = QStringLiteral("Picture %1").arg(i);
                writer.addImage(image, sized(4, 3));
            }
            ASSERT_TRUE(finish(writer));
        }
        // What the reader of each format gets: the package's parts, the PDF's streams, the
        // page with its pictures' names, the text.
        QByteArrayList parts;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        parts << bytes;
        if (QLatin1String(suffix) == QLatin1String("odt")) {
            // Parts can be compressed, so a path inside one would not show in the raw bytes of the
            // package. Each part is read unpacked, with a limit of 64 MiB, and its name is
            // searched as well.
            ZipPackageReader package(bytes);
            ASSERT_TRUE(package.isValid());
            for (const QString& name : package.fileNames()) {
                QByteArray part;
                ASSERT_TRUE(package.readFile(name, part, 64 << 20)) << name.toStdString();
                parts << name.toUtf8() << part;
            }
            // The frames are named after their pictures in the package.
            for (const QDomElement& frame : elements(OdfCheck::content(bytes), "draw:frame")) {
                const QString name = attribute(frame, "draw:name");
                EXPECT_FALSE(name.contains(QLatin1Char('/'))) << name.toStdString();
            }
        } else if (QLatin1String(suffix) == QLatin1String("pdf")) {
            const QByteArrayList streams = inflatedPdfStreams(bytes);
            // Guards the search itself: if the streams could not be inflated, the list would be
            // empty and the check below would pass without having looked at the page contents.
            EXPECT_GE(streams.size(), 3);
            parts << streams;
        } else if (QLatin1String(suffix) == QLatin1String("html")) {
            for (const QFileInfo& beside : QDir(dir.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
                parts << beside.fileName().toUtf8();
        }
        // Each collected part is compared with each of the three folders. The message shows at
        // most the first 400 bytes of a part, as a whole picture or page would flood the log.
        for (const QByteArray& part : parts)
            for (const QString& folder : folders)
                EXPECT_FALSE(part.contains(folder.toUtf8())) << folder.toStdString() << " in " << part.left(400).toStdString();
    }
}
