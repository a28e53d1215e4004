// The HTML form of copied cells: styled text paragraphs, signatures with their en-space gaps,
// bordered tables with column widths in pixels and table text sizes in points, caption rows
// only under named pictures, the pictures of a copy as PNG files of their own (removed by the
// next copy), read back with libxml2's HTML parser and imported by LibreOffice Writer.
#include "app/ui/ExportReport/document/clipboardhtml.h"
#include "app/ui/ExportReport/document/reportpageclipboard.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/signatureitem.h"
#include "tests/app/ui/ExportReport/document/document_fixture.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"
#include "core/paths/locationssetting.h"
#include "tests/support/odf/odf_check.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Tarvik;
using namespace PageTest;
using ReportDocumentTest::PageInScene;
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// The rendering of a cell document given as text.
QString htmlOf(const QByteArray& cellsXml, const ClipboardPictures& pictures = {})
{
    // ASSERT needs a function returning void, so a document that fails to parse is only recorded
    // as a failure here and the calling test goes on. The parsed tree belongs to the unique
    // pointer and lives until the HTML has been made.
    XmlDoc cells(parseReportXml(cellsXml, kReportClipboardXmlCap));
    EXPECT_TRUE(cells);
    return clipboardHtml(cells.get(), pictures);
}

QByteArray rowsXml(const QByteArray& cells)
{
    // The cells go in as they are, without escaping, so callers pass complete Cell elements.
    // Several of them joined together lie in the one row, which is how a picture is put beside a
    // table.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Page><type>clipboad</type><Row><id>0</id>" + cells
        + "</Row></Page>";
}

QByteArray rectXml(int left, int width, int height)
{
    // Left and width are turned into edges, with the top fixed at 0: left 1000, width 600 and
    // height 300 give right 1600 and bottom 300.
    return "<unitRect><top>0</top><left>" + QByteArray::number(left) + "</left><bottom>" + QByteArray::number(height)
        + "</bottom><right>" + QByteArray::number(left + width) + "</right></unitRect>";
}

// A table cell of the kind's type name with columns of texts and a title of the size code.
QByteArray tableXml(const char* typeName, int left, int width, const QStringList& columns, int titleSize,
                    int height = 300)
{
    // The texts are not escaped either, so a text with markup characters would break the XML.
    // Column texts have the fixed size code 42; only the title's code varies between the cases.
    QByteArray cols;
    for (const QString& text : columns)
        cols += "<col><text>" + text.toUtf8() + "</text><textSize>42</textSize><textBold>false</textBold></col>";
    // The colCount follows the length of the list, so it agrees with the col elements written
    // below. The title colour 4278190080 is 0xFF000000, which the cases expect back as #000000.
    return QByteArray("<Cell><type>") + typeName + "</type><property>" + rectXml(left, width, height)
        + "<table><colCount>" + QByteArray::number(columns.size()) + "</colCount><title><content>T</content><textSize>"
        + QByteArray::number(titleSize) + "</textSize><textBold>true</textBold><textColor>4278190080</textColor></title>"
        + "<row>" + cols + "</row></table></property></Cell>";
}

QByteArray pictureXml(const char* flag)
{
    // The flag goes in as text, "true" or "false", and decides whether a caption row is expected
    // under the picture. The cell is 520 units wide whatever the size of the pixmap.
    return QByteArray("<Cell><type>radiometricCell</type><property>") + rectXml(0, 520, 260) + "<radioNameVisFlag>" + flag
        + "</radioNameVisFlag></property></Cell>";
}

// The HTML read back by libxml2's HTML parser, quietly.
struct ParsedHtml
{
    explicit ParsedHtml(const QString& html)
    {
        // The bytes need a name of their own: the parser gets a bare pointer into them, and a
        // temporary would be gone before the read.
        const QByteArray bytes = html.toUtf8();
        // The encoding is given outright, so the en spaces are read correctly whatever the
        // document says of itself. NONET keeps the parser off the network. The parser also mends
        // broken markup, so a document that loads does not prove the HTML right; the XPath checks
        // do that.
        doc.reset(htmlReadMemory(bytes.constData(), bytes.size(), nullptr, "UTF-8",
                                 HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    }
    // The values of an XPath over the document (attributes or texts, or the one value of an
    // expression).
    QStringList values(const char* path) const
    {
        // Without a document the list is empty, just as for a path that matches nothing. Tests
        // that expect an empty list must therefore assert doc first.
        QStringList found;
        if (!doc)
            return found;
        // The context and the result are plain C objects owned by this method and freed at its
        // end, so no return may be added in between. A malformed path gives a null result and so
        // an empty list.
        xmlXPathContextPtr context = xmlXPathNewContext(doc.get());
        xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST path, context);
        // An expression such as boolean(...) gives a single value instead of nodes; it is returned
        // as one string, "true" or "false".
        if (result && result->type != XPATH_NODESET) {
            xmlChar* text = xmlXPathCastToString(result);
            found << QString::fromUtf8(reinterpret_cast<const char*>(text));
            xmlFree(text);
        } else if (result && result->nodesetval) {
            // An attribute node gives its value, an element the joined text of all its
            // descendants, in the order of the node set. Each string is allocated by libxml2 and
            // has to go back through xmlFree.
            for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
                xmlChar* text = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
                found << QString::fromUtf8(reinterpret_cast<const char*>(text));
                xmlFree(text);
            }
        }
        xmlXPathFreeObject(result);
        xmlXPathFreeContext(context);
        return found;
    }
    XmlDoc doc;
};

QString clipboardHtmlText()
{
    // The raw bytes of the format are read, so that tests can check the escaping and the style
    // text exactly as written. The mime data stays the clipboard's and must not be deleted here.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? QString::fromUtf8(data->data(QStringLiteral("text/html"))) : QString();
}

TEST(ReportClipboardHtmlTest, ACopiedTextCellIsAStyledParagraph)
{
    PageKinds kinds;
    PageInScene s(1, std::make_unique<ContentPageItemObj>(true));
    // The text holds a less-than sign on purpose: it must be escaped in the raw HTML and come back
    // as the plain character once parsed. The size 32 is expected as 32pt.
    auto* text = textCell(20, QStringLiteral("A<B"), 4, 32);
    text->setTextColor(QColor(255, 0, 0, 255));
    text->setTextBold(1);
    s.line(0)->insertCell(text);
    text->setSelected(true);
    s.page->copySelectedCells();
    const QString html = clipboardHtmlText();
    ASSERT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html>"))) << html.toStdString();
    // This is compared in the raw text, because a parser would hide how quotes, entities and the
    // order of the style properties were written.
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<span style=\"font-size:32pt;font-family:'Microsoft YaHei UI';color:#ff0000;\"><b>A&lt;B</b></span>")))
        << html.toStdString();
    const ParsedHtml parsed(html);
    ASSERT_TRUE(parsed.doc);
    // The paragraph sits in a layout table without borders; tables that are cells themselves are
    // told apart in the tests by border 1.
    EXPECT_EQ(parsed.values("/html/body/table[@border='0']/tr/td/p/@align"), QStringList{"center"});
    EXPECT_EQ(parsed.values("/html/body/table/tr/td/p/span/b"), QStringList{"A<B"});
    // The layout table is followed by an empty paragraph.
    EXPECT_EQ(parsed.values("/html/body/p[@class='MsoNormal']/@style"), QStringList{"text-align:left"});

    // Nothing selected: an empty body.
    s.scene.clearSelection();
    // A copy without a selection still replaces the clipboard; had it been skipped, the paragraph
    // of the first copy would be found below.
    s.page->copySelectedCells();
    const ParsedHtml empty(clipboardHtmlText());
    ASSERT_TRUE(empty.doc);
    // No children alone would also fit a document without a body, so the next check asks for the
    // body itself.
    EXPECT_EQ(empty.values("/html/body/*").size(), 0);
    EXPECT_EQ(empty.values("/html/body").size(), 1);
}

TEST(ReportClipboardHtmlTest, TablesSignaturesAndCaptions)
{
    // Each signature name is followed by 23 en spaces (U+2002), the last name too, so two names
    // give two gaps.
    const QString gaps = QString(23, QChar(0x2002));
    // The shared tail of the two title styles. Title sizes are codes and not points: code 85 is
    // expected as 24pt and code 50 as 9pt.
    const QString black = QStringLiteral("color:#000000;line-height:0pt;");
    const struct {
        const char* name;
        // The last cases vary the height: a note 3000 units high has its text padded with line
        // breaks, while a note of 40 units and a user table of 3000 keep the bare text.
        QByteArray cells;
        const char* path;
        // The whole list is compared, so count and order matter, and an empty list means that the
        // path must match nothing. The pixel widths agree with 96 pixels to 254 units, cut to
        // whole pixels: a column of 600 / 3 = 200 units is 75.59, so 75, and a picture of 520
        // units is 196.53, so 196.
        QStringList values;
    } cases[] = {
        {"signature of x and y",
         "<Cell><type>signatureCell</type><property>" + rectXml(0, 600, 100)
             + "<table><HAlignment>2</HAlignment><row><col><text>x</text></col><col><text>y</text></col></row></table>"
               "</property></Cell>",
         "//td/p[@align='right']/span", {"x" + gaps + "y" + gaps}},
        {"signature defaults", "<Cell><type>signatureCell</type><property><table><row><col>x</col></row></table></property></Cell>",
         "//td/p[@align='left']/span/@style", {"font-size:9pt;font-family:'Microsoft YaHei UI';color:#000000;"}},
        {"user table of 600 units and 3 columns", tableXml("customTableCell", 1000, 600, {"a", "b", "c"}, 42),
         "//table[@border='1']/tr[2]/td/@width", {"75", "75", "75"}},
        {"title spans the columns", tableXml("customTableCell", 1000, 600, {"a", "b", "c"}, 42),
         "//table[@border='1']/tr[1]/td/@colspan", {"3"}},
        {"title size 85", tableXml("customTableCell", 1000, 600, {"a"}, 85), "//table[@border='1']/tr[1]//pre/@style",
         {"font-size:24pt;font-family:'Microsoft YaHei UI';" + black}},
        {"title size 50", tableXml("customTableCell", 1000, 600, {"a"}, 50), "//table[@border='1']/tr[1]//pre/@style",
         {"font-size:9pt;font-family:'Microsoft YaHei UI';" + black}},
        {"unnamed picture beside a table", pictureXml("false") + tableXml("customTableCell", 0, 600, {"a"}, 42),
         "/html/body/table[@border='0']/tr[2]", {}},
        {"named picture beside a table", pictureXml("true") + tableXml("customTableCell", 0, 600, {"a"}, 42),
         "/html/body/table[@border='0']/tr[2]/td/p[@align='center']/span", {"thermal.jpg"}},
        {"a tall note stretched to its cell", tableXml("noteCell", 0, 900, {"Remark"}, 85, 3000),
         "boolean(//table[@border='1']/tr[2]/td/pre[starts-with(., 'Remark') and contains(., '\n\n')])", {"true"}},
        {"a user table not stretched", tableXml("customTableCell", 0, 900, {"Remark"}, 85, 3000),
         "//table[@border='1']/tr[2]/td/pre", {"Remark"}},
        {"a low note not stretched", tableXml("noteCell", 0, 900, {"Remark"}, 85, 40),
         "//table[@border='1']/tr[2]/td/pre", {"Remark"}},
        {"picture size in pixels", pictureXml("true"), "/html/body/table/tr[1]/td/img/@width", {"196"}},
    };
    ClipboardPictures pictures;
    // The caption is expected to be this name, since the cell XML carries none. The pixmap is only
    // 8 pixels wide, so an img width of 196 can come only from the cell's rectangle.
    pictures.append({QStringLiteral("thermal.jpg"), QPixmap(8, 4)});
    // A new pixmap has undefined content until it is filled.
    pictures.first().pixmap.fill(Qt::blue);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString html = htmlOf(rowsXml(c.cells), pictures);
        const ParsedHtml parsed(html);
        // This ends the whole test at the first case without a document, whereas a wrong value
        // below only fails its own case.
        ASSERT_TRUE(parsed.doc);
        EXPECT_EQ(parsed.values(c.path), c.values) << html.toStdString();
    }
}

// The local files that the img elements name.
QStringList imageFiles(const ParsedHtml& parsed)
{
    QStringList files;
    // A source that is no file URL becomes an empty string and stays in the list, so the count
    // still equals the number of img elements and the checks on the files fail.
    for (const QString& src : parsed.values("//img/@src"))
        files << QUrl(src).toLocalFile();
    return files;
}

TEST(ReportClipboardHtmlTest, EachCopiedPictureHasAFileOfItsOwnUntilTheNextCopy)
{
    PageKinds kinds;
    PageInScene s(2, std::make_unique<ContentPageItemObj>(true));
    // Pictures of different sizes: each file must hold its own cell's picture. The middle one
    // is a plain picture cell.
    const int widths[] = {12, 16, 20};
    for (int width : widths) {
        // The two branches have unrelated pointer types; casting one to the base lets the other
        // convert to it.
        ReportCellItem* picture = width == 16 ? static_cast<ReportCellItem*>(new PictureUnitItem(width, 8))
                                              : new RadiometricCellItem(width, 8);
        s.line(0)->insertCell(picture);
        picture->setSelected(true);
    }
    s.page->copySelectedCells();
    const ParsedHtml parsed(clipboardHtmlText());
    ASSERT_TRUE(parsed.doc);
    const QStringList files = imageFiles(parsed);
    ASSERT_EQ(files.size(), 3);
    // Three different names rule out that pictures share a file and overwrite each other.
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()).size(), 3);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // Both paths are made canonical, since a temporary directory reached through a symbolic
        // link would otherwise fail the prefix check. A missing file has an empty canonical path
        // and fails here too.
        EXPECT_TRUE(QFileInfo(file).canonicalFilePath().startsWith(QFileInfo(LocationsSetting::tempDir()).canonicalFilePath()))
            << LocationsSetting::tempDir().toStdString();
        QFile png(file);
        ASSERT_TRUE(png.open(QIODevice::ReadOnly));
        // The eight bytes are the PNG signature, so this proves the format of the file and not its
        // picture.
        EXPECT_EQ(png.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    }
    // The img sizes follow the cells' widths in copy order.
    const QStringList imgWidths = parsed.values("//img/@width");
    ASSERT_EQ(imgWidths.size(), 3);
    // Strictly rising widths show that the cells of 12, 16 and 20 kept their order; the exact
    // pixels are left open. Text that is no number would read as 0 and fail against the one before
    // it.
    EXPECT_LT(imgWidths[0].toInt(), imgWidths[1].toInt());
    EXPECT_LT(imgWidths[1].toInt(), imgWidths[2].toInt());

    // The next copy (of a text) removes them.
    s.scene.clearSelection();
    // The selection had to be cleared first, or the pictures would be copied again along with the
    // text.
    auto* text = textCell(10, QStringLiteral("t"), 1, 32);
    s.line(1)->insertCell(text);
    text->setSelected(true);
    s.page->copySelectedCells();
    for (const QString& file : files)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
}

TEST(ReportClipboardHtmlTest, LibreOfficeWriterImportsTheHtml)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "LibreOffice reads the HTML in the AddressSanitizer run";
#endif
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is installed by scripts/setup-test";
    PageKinds kinds;
    PageInScene s(2, std::make_unique<ContentPageItemObj>(true));
    // The angle brackets and the ampersand must survive both the escaping and the import, and are
    // looked for unchanged in the converted document.
    auto* text = textCell(20, QStringLiteral("Cabinet <A> & B"), 4, 42);
    auto* picture = new RadiometricCellItem(16, 8);
    auto* signature = new SignatureItem(1);
    s.line(0)->insertCell(text);
    s.line(0)->insertCell(picture);
    s.line(1)->insertCell(signature);
    // The list needs elements of one type, and the three pointers differ, hence the casts.
    for (ReportCellItem* cell : {static_cast<ReportCellItem*>(text), static_cast<ReportCellItem*>(picture),
                                 static_cast<ReportCellItem*>(signature)})
        cell->setSelected(true);
    s.page->copySelectedCells();
    // No other copy may be made before the conversion has ended, because it would remove the PNG
    // file that this HTML links to.
    const QString html = clipboardHtmlText();
    // The gaps are written as entities, which only the raw text shows. This also makes sure that
    // the signature is part of what Writer gets.
    ASSERT_TRUE(html.contains(QStringLiteral("&ensp;")));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A profile of the test's own that writes OpenDocument 1.2, the version the package check
    // knows.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("profile/user"))));
    {
        // The file is closed and flushed when this block ends, which must happen before
        // LibreOffice starts and reads its profile.
        QFile settings(dir.filePath(QStringLiteral("profile/user/registrymodifications.xcu")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\">"
                       "<item oor:path=\"/org.openoffice.Office.Common/Save/ODF\"><prop oor:name=\"DefaultVersion\" "
                       "oor:op=\"fuse\"><value>4</value></prop></item></oor:items>\n");
    }
    {
        QFile file(dir.filePath(QStringLiteral("copied.html")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html.toUtf8());
        // The object lives on past the start of the process, so without this close the HTML might
        // still sit in its buffer.
        file.close();
        QProcess convert;
        convert.setWorkingDirectory(dir.path());
        // With a profile of its own the run does not hand its work to a LibreOffice that is
        // already open. The named filter makes Writer import the HTML as a text document.
        convert.start(soffice, {"--headless", "-env:UserInstallation=file://" + dir.filePath("profile"),
                                "--infilter=HTML (StarWriter)", "--convert-to", "odt", "--outdir", dir.path(),
                                file.fileName()});
        // Waits up to two minutes, as a first start has to set up the profile. A program that
        // could not be started also gives false.
        ASSERT_TRUE(convert.waitForFinished(120000));
        const QByteArray output = convert.readAllStandardOutput() + convert.readAllStandardError();
        EXPECT_EQ(convert.exitCode(), 0) << output.constData();
        // The converter names its result after the input, so copied.html becomes copied.odt.
        // Opening it is asserted as well because an exit code of 0 alone does not show that a file
        // was written.
        QFile odt(dir.filePath(QStringLiteral("copied.odt")));
        ASSERT_TRUE(odt.open(QIODevice::ReadOnly)) << output.constData();
        // The check returns a list of problems; joined, an empty list is an empty string, and any
        // problem appears in the failure message.
        EXPECT_EQ(OdfCheck::checkPackage(odt.fileName()).join(QLatin1Char('\n')).toStdString(), "");
        const QDomDocument content = OdfCheck::content(odt.readAll());
        // The text of all elements is joined, so the cell's text is found however deep in tables
        // and spans the import put it.
        const QString shown = content.documentElement().text();
        EXPECT_TRUE(shown.contains(QStringLiteral("Cabinet <A> & B"))) << shown.toStdString();
        // The picture came along (linked to its file).
        EXPECT_EQ(OdfCheck::elements(content, QStringLiteral("draw:image")).size(), 1);
    }
}

} // namespace
