// The content page: its lines and title, its two stored forms (XML and the template stream,
// also through ".art" and ".dat" templates), the batch page's placing of a template after the
// lines in use, and the chief picture cell.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/reportpagebody.h"
#include "app/ui/ExportReport/reportCell/signatureitem.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

#include <QDataStream>
#include <QFile>
#include <QGraphicsLinearLayout>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace Tarvik;
using namespace PageTest;

using XmlDoc = std::unique_ptr<xmlDoc, XmlDocDeleter>;

XmlDoc pageXml(ContentPageItemObj& page)
{
    XmlDoc doc(xmlNewDoc(BAD_CAST "1.0"));
    ReportTemplatePackage package;
    if (!page.toXml(doc.get(), &package))
        return XmlDoc();
    return doc;
}

QByteArray dumped(xmlDocPtr doc)
{
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc, &bytes, &size);
    const QByteArray out(reinterpret_cast<const char*>(bytes), size);
    xmlFree(bytes);
    return out;
}

bool readXml(ContentPageItemObj& page, const QByteArray& bytes)
{
    XmlDoc doc(parseReportXml(bytes, kReportContentXmlCap));
    ReportTemplatePackage package;
    return doc && page.fromXml(xmlDocGetRootElement(doc.get()), &package);
}

// The page behind the qint32 a template file holds first.
QByteArray pageStream(ContentPageItemObj& page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepareReportStream(out);
    out << qint32(10);
    page.writeToStream(out);
    return bytes;
}

bool readStream(ContentPageItemObj& page, const QByteArray& bytes)
{
    QDataStream in(bytes);
    return page.readFromStream(in);
}

// The texts of the elements of a node, as "name" or "name=text" for text elements.
QStringList childNames(xmlNodePtr node)
{
    QStringList names;
    for (xmlNodePtr child = node ? node->children : nullptr; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        QString name = QString::fromUtf8(reinterpret_cast<const char*>(child->name));
        if (child->children && child->children->type == XML_TEXT_NODE && !child->children->next)
            name += QStringLiteral("=") + QString::fromStdString(xmlChildText(node, reinterpret_cast<const char*>(child->name)));
        names << name;
    }
    return names;
}

TEST(ContentPageTest, NewPagesHaveTheirLinesTitleAndPicture)
{
    PageKinds kinds;
    ASSERT_TRUE(kinds.englishLoaded);
    const struct {
        bool blank;
        int lines;
    } cases[] = {{false, 16}, {true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blank);
        ContentPageItemObj page(c.blank);
        EXPECT_EQ(page.type(), 66082);
        EXPECT_EQ(page.lineCount(), c.lines);
        for (int i = 0; i < page.lineCount(); ++i)
            EXPECT_TRUE(page.lineAt(i)->cellsOfType(-1).isEmpty());
        EXPECT_EQ(page.pageTitle(), QStringLiteral("No template"));
        EXPECT_EQ(page.title(), page.pageTitle());
        const auto* lines = static_cast<QGraphicsLinearLayout*>(page.layout());
        qreal left = 0, top = 0, right = 0, bottom = 0;
        lines->getContentsMargins(&left, &top, &right, &bottom);
        EXPECT_EQ(QRectF(left, top, right, bottom), QRectF(200, 200, 200, 200));
        EXPECT_EQ(lines->spacing(), 16);
        EXPECT_EQ(lines->alignment(page.lineAt(0)), Qt::AlignLeft | Qt::AlignVCenter);
        // Outside a scene the page shows the page-list picture.
        const QImage thumbnail = page.thumbnailPixmap().toImage();
        const QImage resource(QStringLiteral(":/Editor/ExportReportWidget/Images/ExportReportWidget/SummaryPageItemObj.png"));
        ASSERT_FALSE(resource.isNull());
        EXPECT_EQ(thumbnail.convertToFormat(QImage::Format_RGB32), resource.convertToFormat(QImage::Format_RGB32));
    }
    BatchContentPageItemObj batch;
    EXPECT_EQ(batch.lineCount(), 16);
    EXPECT_EQ(batch.type(), 66082);
}

TEST(ContentPageTest, XmlOfEmptyLinesAndRowsBeyondTheFirstSixteen)
{
    PageKinds kinds;
    ContentPageItemObj page(true);
    page.appendLine();
    XmlDoc doc = pageXml(page);
    ASSERT_TRUE(doc);
    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "Page");
    EXPECT_EQ(childNames(root), QStringList({"type=content", "Style", "Row", "Row"}));
    xmlNodePtr style = findXmlChildElement(root, "Style");
    EXPECT_EQ(childNames(findXmlChildElement(style, "Font")), QStringList({"bold=true", "family=MicroSoft YaHei"}));
    QStringList rows;
    for (xmlNodePtr row = root->children; row; row = row->next) {
        if (row->type == XML_ELEMENT_NODE && xmlStrcmp(row->name, BAD_CAST "Row") == 0)
            rows << childNames(row).join(QLatin1Char(','));
    }
    EXPECT_EQ(rows, QStringList({"id=0", "id=1"}));
    EXPECT_FALSE(page.toXml(nullptr, nullptr));

    // 20 rows, row i holding a text cell of i + 1 units: lines 0-15 are the page's own, the
    // rest are appended, each row in its own line.
    ContentPageItemObj source(true);
    for (int i = 1; i < 20; ++i)
        source.appendLine();
    for (int i = 0; i < 20; ++i)
        source.lineAt(i)->insertCell(textCell(i + 1, QStringLiteral("row %1").arg(i), 1, 32));
    const QByteArray written = dumped(pageXml(source).get());
    ContentPageItemObj read;
    QList<ReportLineItemObj*> ownLines;
    for (int i = 0; i < read.lineCount(); ++i)
        ownLines << read.lineAt(i);
    ASSERT_TRUE(readXml(read, written));
    ASSERT_EQ(read.lineCount(), 20);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(read.lineAt(i), ownLines[i]) << i;
    EXPECT_EQ(joined(describePage(read)), joined(describePage(source)));
    EXPECT_FALSE(read.fromXml(nullptr, nullptr));
}

TEST(ContentPageTest, TemplatesKeepEveryCell)
{
    PageKinds kinds;
    ContentPageItemObj source;
    fillMixedPage(source);
    const QStringList expected = describePage(source);
    ASSERT_EQ(expected.size(), 6);
    QTemporaryDir dir;

    // ".art": the XML of the page in a package, the link found again after every cell is read.
    const std::string art = dir.filePath("mixed.art").toStdString();
    ReportTemplateV2 saved;
    ASSERT_TRUE(saved.save(&source, art));
    std::unique_ptr<ReportTemplate> artBack(ReportTemplate::createBySuffix(art));
    ASSERT_NE(artBack, nullptr);
    ContentPageItemObj fromArt;
    artBack->beginRead();
    ASSERT_TRUE(artBack->readContentPage(&fromArt));
    artBack->endRead();
    EXPECT_EQ(joined(describePage(fromArt)), joined(expected));
    EXPECT_NE(fromArt.chiefCell(), nullptr);

    // ".dat" of format 10: the stream form behind the format number.
    const QString dat = dir.filePath("mixed.dat");
    QFile file(dat);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pageStream(source));
    file.close();
    std::unique_ptr<ReportTemplate> datBack(ReportTemplate::createBySuffix(dat.toStdString()));
    ASSERT_NE(datBack, nullptr);
    EXPECT_EQ(datBack->version(), 10);
    ContentPageItemObj fromDat;
    datBack->beginRead();
    ASSERT_TRUE(datBack->readContentPage(&fromDat));
    datBack->endRead();
    // The stream form keeps no text size.
    const QRegularExpression sizeAndLink(QStringLiteral(" s\\d+"));
    QStringList streamed = expected;
    streamed.replaceInStrings(sizeAndLink, QString());
    EXPECT_EQ(joined(describePage(fromDat).replaceInStrings(sizeAndLink, QString())), joined(streamed));
    ASSERT_NE(fromDat.chiefCell(), nullptr);
    EXPECT_EQ(fromDat.chiefCell(), fromDat.radiometricCells().value(0));
}

TEST(ContentPageTest, DamagedStreamsStopWithTheLinesReadSoFar)
{
    PageKinds kinds;
    ContentPageItemObj source(true);
    for (int i = 1; i < 4; ++i)
        source.appendLine();
    source.lineAt(0)->insertCell(textCell(10, QStringLiteral("first"), 1, 32));
    source.lineAt(3)->insertCell(textCell(12, QStringLiteral("fourth"), 1, 32));
    const QByteArray whole = pageStream(source);
    // Head, name "alignLeft" (4 + 18 bytes), line 0 with its kind and end marker, lines 1 and
    // 2 with their end markers, line 3's number: the cut falls inside line 3's kind.
    const int cut = 4 + 22 + 12 + 8 + 8 + 4 + 2;
    {
        ReportCellTest::WarningLog log;
        ContentPageItemObj page;
        EXPECT_FALSE(readStream(page, whole.left(cut)));
        EXPECT_TRUE(log.messages().contains(QStringLiteral(" pageIn stream error"))) << log.messages().join('|').toStdString();
        // The kinds of line 0 were read; no payload was.
        EXPECT_EQ(page.lineAt(0)->cellsOfType(-1).size(), 1);
        EXPECT_EQ(page.lineCount(), 16);
    }
    // A line number of 5000 stops the read before any line is made for it.
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        prepareReportStream(out);
        out << qint32(10) << QStringLiteral("alignLeft") << qint32(5000) << kKindsEnd << kAllKindsEnd << kPageEnd;
        ReportCellTest::WarningLog log;
        ContentPageItemObj page;
        EXPECT_FALSE(readStream(page, bytes));
        EXPECT_EQ(page.lineCount(), 16);
        EXPECT_TRUE(log.messages().contains(QStringLiteral(" pageIn stream error")));
    }
    // More than 512 rows: the first 512 are read, and the read fails.
    {
        QByteArray rows;
        for (int i = 0; i < 600; ++i)
            rows += "<Row><Cell><type>textUnitCell</type></Cell></Row>";
        ContentPageItemObj page;
        EXPECT_FALSE(readXml(page, "<Page>" + rows + "</Page>"));
        EXPECT_EQ(page.lineCount(), 512);
    }
}

// Pages whose lines up to `used` hold a cell (none for -1), of `lines` lines in all.
std::unique_ptr<BatchContentPageItemObj> batchPage(int lines, const QList<int>& used)
{
    auto page = std::make_unique<BatchContentPageItemObj>();
    while (page->lineCount() > lines)
        page->removeLine(page->lineCount() - 1);
    for (int line : used)
        page->lineAt(line)->insertCell(textCell(8, QStringLiteral("in use"), 1, 32));
    return page;
}

TEST(ContentPageTest, BatchPagesReadTemplatesAfterTheLinesInUse)
{
    PageKinds kinds;
    const struct {
        const char* name;
        int lines;
        QList<int> used;
        int offset;
    } cases[] = {
        {"lines 0-4 used", 16, {0, 1, 2, 3, 4}, 5},
        {"one line", 1, {0}, 0},
        {"only line 0 used", 16, {0}, 0},
        {"lines 1-15 empty", 16, {}, 0},
        {"a gap below line 9", 16, {2, 9}, 10},
    };
    ContentPageItemObj source(true);
    source.appendLine();
    source.lineAt(0)->insertCell(textCell(6, QStringLiteral("template row 0"), 1, 32));
    source.lineAt(1)->insertCell(textCell(7, QStringLiteral("template row 1"), 1, 32));
    const QByteArray xml = dumped(pageXml(source).get());
    const QByteArray stream = pageStream(source);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<BatchContentPageItemObj> probe = batchPage(c.lines, c.used);
        EXPECT_EQ(probe->lineOffset(), c.offset);
        for (const bool xmlForm : {true, false}) {
            SCOPED_TRACE(xmlForm ? "xml" : "stream");
            std::unique_ptr<BatchContentPageItemObj> page = batchPage(c.lines, c.used);
            ASSERT_TRUE(xmlForm ? readXml(*page, xml) : readStream(*page, stream));
            const QList<ReportCellItem*> first = page->lineAt(c.offset)->cellsOfType(-1);
            ASSERT_FALSE(first.isEmpty());
            EXPECT_EQ(first.last()->unitSize().width(), 6);
            const QList<ReportCellItem*> second = page->lineAt(c.offset + 1)->cellsOfType(-1);
            ASSERT_FALSE(second.isEmpty());
            EXPECT_EQ(second.last()->unitSize().width(), 7);
        }
    }
    // A batch index beyond the cap stops the read.
    std::unique_ptr<BatchContentPageItemObj> full = batchPage(16, {15});
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepareReportStream(out);
    out << qint32(10) << QStringLiteral("alignLeft") << qint32(2147483000) << kKindsEnd << kAllKindsEnd << kPageEnd;
    EXPECT_FALSE(readStream(*full, bytes));
    EXPECT_EQ(full->lineCount(), 16);
}

struct PageObserver : IObserver<ContentPageItemObj>
{
    void update(ContentPageItemObj* subject) override
    {
        ++updates;
        lastPath = subject->chiefPicturePath();
    }
    int updates = 0;
    QString lastPath;
};

TEST(ContentPageTest, TheChiefCellPassesToTheFirstPictureLeft)
{
    PageKinds kinds;
    ContentPageItemObj page;
    auto* first = new RadiometricCellItem(20, 15);
    auto* second = new RadiometricCellItem(20, 15);
    auto* third = new RadiometricCellItem(20, 15);
    page.lineAt(0)->insertCell(first);
    page.lineAt(1)->insertCell(textCell(10, QStringLiteral("text"), 1, 32));
    page.lineAt(2)->insertCell(second);
    page.lineAt(2)->insertCell(third);
    PageObserver observer;
    page.attach(&observer);
    page.setChiefCell(second);
    page.setMainPictureCell(second);
    EXPECT_EQ(page.chiefCell(), second);
    EXPECT_FALSE(first->isChief());
    EXPECT_EQ(observer.updates, 1);

    page.removeCells({second, second});
    EXPECT_EQ(page.chiefCell(), first);
    EXPECT_EQ(page.mainPictureCell(), first);
    EXPECT_EQ(observer.updates, 2);
    EXPECT_EQ(page.radiometricCells().size(), 2);
    // A cell that is not the chief leaves the chief alone.
    page.removeCells({third});
    EXPECT_EQ(page.chiefCell(), first);
    EXPECT_EQ(observer.updates, 2);
    page.removeCells({first});
    EXPECT_EQ(page.chiefCell(), nullptr);
    EXPECT_TRUE(page.chiefPicturePath().isEmpty());
    EXPECT_EQ(page.mainPictureCell(), nullptr);
    EXPECT_EQ(observer.updates, 3);
    EXPECT_EQ(page.lineAt(1)->cellsOfType(-1).size(), 1);

    page.setChiefPicturePath(QStringLiteral("/p/a.jpg"));
    page.setChiefCell(nullptr);
    EXPECT_TRUE(page.chiefPicturePath().isEmpty());
    EXPECT_EQ(observer.updates, 4);
    // Null leaves the page without chief.
    auto* last = new RadiometricCellItem(20, 15);
    page.lineAt(0)->insertCell(last);
    page.setChiefCell(last);
    page.setChiefCell(nullptr);
    EXPECT_EQ(page.chiefCell(), nullptr);
    EXPECT_FALSE(last->isChief());
    page.detach(&observer);
}

} // namespace

namespace {

// Where CALIDREX_WRITE_SEEDS names a source tree, the bytes join the harness's seeds.
void writeSeed(const char* harness, const char* name, const QByteArray& bytes)
{
    const QByteArray root = qgetenv("CALIDREX_WRITE_SEEDS");
    if (root.isEmpty())
        return;
    QFile file(QString::fromUtf8(root) + QStringLiteral("/fuzz/%1/seeds/%2").arg(QLatin1String(harness), QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Kind saved under, line, index and size of every cell.
QStringList savedCells(const ContentPageItemObj& page)
{
    QStringList cells;
    for (int i = 0; i < page.lineCount(); ++i) {
        for (const ReportCellItem* cell : page.lineAt(i)->cellsOfType(-1)) {
            cells << QStringLiteral("%1@%2:%3 %4x%5")
                         .arg(cell->latestCellKind())
                         .arg(cell->lineNum())
                         .arg(cell->ordinalNum())
                         .arg(cell->unitSize().width())
                         .arg(cell->unitSize().height());
        }
    }
    return cells;
}

// A page stream of one line holding an older device information table (kind 5, a record
// without field map), whose payloads come round twice: first a record of 2 rows, then one of
// 7, so that the second adds 5 rows to what the first left.
QByteArray olderDeviceInfoReadTwice()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepareReportStream(out);
    out << qint32(11) << QStringLiteral("alignLeft");
    out << qint32(0) << qint32(DeviceInfoCellKind) << kKindsEnd << kAllKindsEnd;
    out << qint32(0) << kPayloadBegin;
    for (const qint32 rows : {2, 7}) {
        out << qint32(Qt::AlignLeft) << rows << qint32(4) << QSize(64, 255) << QSize(6, 6)
            << QRectF(0, 0, 832, 120) << qint32(-1) << qint32(-1);
        out << (rows == 7 ? kPayloadEnd : kPayloadBegin);
    }
    out << kPageEnd;
    return bytes;
}

// A page read whole writes what reads back into the same cells. The generated stream above
// holds payloads that come round twice, as a line's payload block may: the older device table
// shows its fields in every row the record gave it (the rows the second record added stayed
// empty, one step high, and the page read back from its own writing, where the table fills
// them, showed the table taller).
TEST(ContentPageTest, APageWhosePayloadsComeRoundTwiceWritesWhatReadsBack)
{
    PageKinds kinds;
    writeSeed("report_page_stream", "device_info_payloads_come_round_twice.dat", olderDeviceInfoReadTwice());
    ContentPageItemObj page;
    ASSERT_TRUE(readStream(page, olderDeviceInfoReadTwice()));
    ASSERT_EQ(page.lineAt(0)->cellsOfType(-1).size(), 1);
    const auto* table = graphicsItemCast<DeviceInfoItem>(page.lineAt(0)->cellsOfType(-1).first());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 7);
    for (int key = 0; key < DeviceInfoItem::kFieldCount; ++key) {
        EXPECT_EQ(table->cellData(key / 2, key % 2 == 0 ? 0 : 2, TableCellGrid::FullTextRole).toString().toStdString(),
                  DeviceInfoItem::fieldLabel(key).toStdString())
            << "field " << key;
    }
    const QStringList cells = savedCells(page);
    ContentPageItemObj again;
    ASSERT_TRUE(readStream(again, pageStream(page)));
    EXPECT_EQ(joined(savedCells(again)), joined(cells));
}

// The seeds of the page harnesses: a page of real cells in both forms, for a content page and
// (first byte odd) for a batch page whose first lines are in use. Each form reads back.
TEST(ContentPageTest, PageFormsReadBackIntoContentAndBatchPages)
{
    PageKinds kinds;
    ContentPageItemObj source;
    fillMixedPage(source);
    QByteArray stream = pageStream(source);
    QByteArray xml = dumped(pageXml(source).get());
    ASSERT_TRUE(xml.startsWith("<?xml"));
    QByteArray batchStream = stream;
    batchStream[0] = char(1);
    const QByteArray batchXml = "\t" + xml.mid(xml.indexOf('\n') + 1);

    for (const QByteArray& form : {stream, xml}) {
        ContentPageItemObj page;
        ASSERT_TRUE(form == stream ? readStream(page, form) : readXml(page, form));
        EXPECT_EQ(page.radiometricCells().size(), 1);
        EXPECT_EQ(page.lineAt(2)->cellsOfType(-1).size(), 3);
    }
    for (const QByteArray& form : {batchStream, batchXml}) {
        std::unique_ptr<BatchContentPageItemObj> page = batchPage(16, {0, 1, 2});
        ASSERT_TRUE(form == batchStream ? readStream(*page, form) : readXml(*page, form));
        // The template's line 0 lands on line 3, its line 2 on line 5.
        EXPECT_EQ(page->radiometricCells().size(), 1);
        EXPECT_EQ(cellLineNum(page->radiometricCells().value(0)), 3);
        EXPECT_EQ(page->lineAt(5)->cellsOfType(-1).size(), 3);
    }
    writeSeed("report_page_stream", "content_page_cells.dat", stream);
    writeSeed("report_page_stream", "batch_page_cells.dat", batchStream);
    writeSeed("report_page_xml", "content_page_cells.xml", xml);
    writeSeed("report_page_xml", "batch_page_cells.xml", batchXml);
}

} // namespace

namespace {

// A page stream of one line holding a signature table whose payload comes round `rounds`
// times: 127 rows and none by turns, the last round 127 rows, each round with its own width.
QByteArray signatureReadRounds(int rounds)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepareReportStream(out);
    out << qint32(11) << QStringLiteral("alignLeft");
    out << qint32(0) << qint32(SignatureCellKind) << kKindsEnd << kAllKindsEnd;
    out << qint32(0) << kPayloadBegin;
    for (int r = 0; r < rounds; ++r) {
        const int left = rounds - 1 - r;
        out << qint32(left % 3 == 0 ? Qt::AlignLeft : Qt::AlignRight) << qint32(left % 2 == 0 ? TableUnitItem::kMaxTableRows : 0)
            << qint32(3) << QSize(64, 255) << QSize(6, 6) << QSizeF(1040 - 26 * (left % 4), 160);
        out << (r + 1 == rounds ? kPayloadEnd : kPayloadBegin);
    }
    out << kPageEnd;
    return bytes;
}

// What a signature table shows: its rect, and every cell's place, size, alignment and text.
QStringList signatureGeometry(const ContentPageItemObj& page)
{
    QStringList out;
    const QList<ReportCellItem*> cells = page.lineAt(0)->cellsOfType(-1);
    if (cells.size() != 1)
        return {QStringLiteral("%1 cells").arg(cells.size())};
    const auto* table = graphicsItemCast<SignatureItem>(cells.first());
    if (!table)
        return {QStringLiteral("no signature")};
    const QRectF rect = table->rectInParent();
    out << QStringLiteral("table %1,%2 %3x%4 rows %5").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).arg(table->rowCount());
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            const TableTextCellItem* cell = table->grid()->cellAt(r, c);
            if (!cell) {
                out << QStringLiteral("%1,%2 missing").arg(r).arg(c);
                continue;
            }
            out << QStringLiteral("%1,%2 at %3,%4 %5x%6 align %7 \"%8\"")
                       .arg(r).arg(c).arg(cell->pos().x()).arg(cell->pos().y()).arg(cell->width()).arg(cell->height())
                       .arg(int(cell->alignment())).arg(cell->text());
        }
    }
    return out;
}

} // namespace

// A signature table whose payload comes round many times, gaining and losing its 127 rows by
// turns, shows what its last round says, as the same page with that round alone does: its
// headings too, which no record holds (a round that took every row away took them along, so
// the page written and read again showed them where the first read did not).
TEST(ContentPageTest, ATableWhosePayloadComesRoundManyTimesShowsWhatItsLastRoundSays)
{
    PageKinds kinds;
    writeSeed("report_page_stream", "signature_payload_comes_round_11_times.dat", signatureReadRounds(11));
    ContentPageItemObj once;
    ASSERT_TRUE(readStream(once, signatureReadRounds(1)));
    const QStringList expected = signatureGeometry(once);
    ASSERT_EQ(expected.size(), 1 + 3 * TableUnitItem::kMaxTableRows);
    for (const int rounds : {2, 3, 11}) {
        ContentPageItemObj page;
        ASSERT_TRUE(readStream(page, signatureReadRounds(rounds)));
        const QStringList shown = signatureGeometry(page);
        ASSERT_EQ(shown.size(), expected.size()) << rounds << " rounds";
        // The first difference only: the table has 382 entries.
        const auto differs = std::mismatch(shown.begin(), shown.end(), expected.begin());
        if (differs.first != shown.end())
            ADD_FAILURE() << rounds << " rounds: " << differs.first->toStdString() << ", read alone "
                          << differs.second->toStdString();
    }
}

