// The text annotation: its look when new, the links it accepts, its XML form and both stream
// forms (titles, links, damaged links and what each record leaves in the stream).
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"
#include "tests/app/ui/ExportReport/textcells_fixture.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/textannotationitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTranslator>

#include <algorithm>
#include <memory>

using namespace Tarvik;

namespace {

using AnnotationEnglish = TextCellsTest::EnglishTexts;

// Written right after a record and read back after it: a reader that takes a byte too few or too
// many returns some other value here.
constexpr qint32 kAnnotationSentinel = 0x5E57;

// A V1 (no title) or V2 record by hand, followed by the sentinel.
QByteArray annotationRecord(bool withTitle, const QString& title, qint32 line, qint32 index, qint32 rows = 1)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The head of a record: the alignment (4 comes back from hAlignment() below), the row count, a
    // 1, two sizes and the rectangle. The order and the types must match what deserialize() takes,
    // as the stream carries no field names.
    out << qint32(4) << rows << qint32(1) << QSize(64, 255) << QSize(6, 6) << QRectF(0, 0, 520, 120);
    if (withTitle)
        out << title;
    // The link is stored as a place on the page: the page line, then the index of the cell in that
    // line. With the page of the stream test, 0/0 is the picture, 0/1 the text unit beside it, and
    // -1/-1 no link.
    out << line << index << kAnnotationSentinel;
    return bytes;
}

// Reads the record into the cell; the value that follows it.
qint32 readAnnotation(TextAnnotationItem* cell, const QByteArray& bytes)
{
    // Where the cell takes nothing from the stream, the value returned is the record's own first
    // field, 4; where the bytes run out it is 0. Neither can be mistaken for the sentinel.
    QDataStream in(bytes);
    cell->deserialize(in);
    qint32 next = 0;
    in >> next;
    return next;
}

} // namespace

TEST(TextAnnotation, ANewCellShowsItsTitleAndATallEmptyContentRow)
{
    // Installed before any cell is made, because the titles are compared with their English texts.
    AnnotationEnglish english;
    ASSERT_TRUE(english.loaded);
    TextAnnotationItem plain(32, 1);
    TextAnnotationItemV2 cell(32);
    // Each type is its kind plus 65792: 16 gives 65808 and 29 gives 65821. The newer cell also
    // answers to the older one's type, but not the other way round, so code looking for 65808
    // finds both.
    EXPECT_EQ(plain.type(), 65808);
    EXPECT_EQ(plain.cellKind(), 16);
    EXPECT_EQ(plain.latestCellKind(), 16);
    EXPECT_EQ(cell.type(), 65821);
    EXPECT_EQ(cell.cellKind(), 29);
    EXPECT_EQ(cell.latestCellKind(), 29);
    EXPECT_EQ(cell.typeName(), "textAnnoationCell");
    for (int id : {65728, 65729, 65730, 65731, 65792, 65794, 65808, 65821})
        EXPECT_TRUE(cell.isTypeOf(id)) << id;
    EXPECT_FALSE(plain.isTypeOf(65821));
    TextAnnotationItem defaults;
    EXPECT_EQ(defaults.unitSize().width(), 32);

    EXPECT_EQ(cell.titleText(), QStringLiteral("Text remark"));
    EXPECT_EQ(cell.annotationText(), QString());
    EXPECT_EQ(cell.linkedCell(), nullptr);
    EXPECT_TRUE(cell.configUI());
    // The plain cell's row is the measure for the tall one, so the test doesn't depend on the
    // font's height. Of each row 20 stays fixed and the rest is taken five times: a plain row of
    // 50 would give 30 * 5 + 20 = 170.
    const double h = plain.grid()->rowHeight(0);
    // At exactly 20 the formula below would give the same height for both cells and prove nothing.
    EXPECT_GT(h, 20.0);
    EXPECT_NEAR(cell.grid()->rowHeight(0), (h - 20.0) * 5.0 + 20.0, 0.5);
    cell.setAnnotationText(QStringLiteral("typed"));
    EXPECT_EQ(cell.annotationText(), QStringLiteral("typed"));
    // A short text keeps the tall row.
    EXPECT_NEAR(cell.grid()->rowHeight(0), (h - 20.0) * 5.0 + 20.0, 0.5);
    // Without a linked picture nothing is stored.
    EXPECT_FALSE(cell.saveAnnotationToMaterial(QStringLiteral("typed")));
}

TEST(TextAnnotation, ItLinksOnlyPictureCellsAndLeavesThePagesCurrentPictureAlone)
{
    ContentPageItemObj page;
    auto* first = new RadiometricCellItem(20, 10);
    auto* second = new RadiometricCellItem(20, 10);
    auto* cell = new TextAnnotationItemV2(32);
    page.lineAt(0)->insertCell(first);
    page.lineAt(0)->insertCell(second);
    page.lineAt(1)->insertCell(cell);
    // The page's current picture and the linked one differ on purpose: a link that also moved the
    // current picture would show at once.
    page.setMainPictureCell(first);
    cell->setLinkedCell(second);
    EXPECT_EQ(cell->linkedCell(), second);
    EXPECT_EQ(page.mainPictureCell(), first);
    // The setter can't be used to unlink; in this test a link ends by linking another picture or
    // by deleting the linked one.
    cell->setLinkedCell(nullptr); // ignored
    EXPECT_EQ(cell->linkedCell(), second);
    cell->setLinkedCell(first);
    EXPECT_EQ(cell->linkedCell(), first);
    // Counts how often the cell stands among the picture's observers. The cast gives the pointer
    // to the cell's observer base, which is what the list holds.
    auto entries = [cell](RadiometricCellItem* picture) {
        const auto& list = picture->ISubject<RadiometricCellItem>::observers();
        return std::count(list.begin(), list.end(), static_cast<IObserver<RadiometricCellItem>*>(cell));
    };
    // Linking anew must take the cell off the old picture's list, or that picture would go on
    // notifying a cell that no longer shows it. On the new list it must stand once, not twice.
    EXPECT_EQ(entries(second), 0);
    EXPECT_EQ(entries(first), 1);
    cell->setAnnotationText(QStringLiteral("old remark"));
    // A picture may go before the cells linked to it. The cell must then drop its pointer, which
    // would otherwise dangle, together with the remark that belonged to the picture.
    delete first;
    EXPECT_EQ(cell->linkedCell(), nullptr);
    EXPECT_EQ(cell->annotationText(), QString());
}

TEST(TextAnnotation, StreamRecordsAreReadExactlyWithTheirTitlesAndLinks)
{
    AnnotationEnglish english;
    ContentPageItemObj page;
    auto* picture = new RadiometricCellItem(20, 10);
    auto* text = new TextUnitItemV2(20, 3, 1);
    page.lineAt(0)->insertCell(picture);
    page.lineAt(0)->insertCell(text);
    auto* v2 = new TextAnnotationItemV2(32);
    auto* v1 = new TextAnnotationItem(32, 1);
    page.lineAt(1)->insertCell(v2);
    page.lineAt(2)->insertCell(v1);

    // The stored key of the newer title is shown translated; any other title as stored.
    EXPECT_EQ(readAnnotation(v2, annotationRecord(true, QStringLiteral("NoteItem-Title2"), 0, 0)), kAnnotationSentinel);
    EXPECT_EQ(v2->titleText(), QStringLiteral("Remark"));
    EXPECT_EQ(v2->linkedCell(), picture);
    EXPECT_EQ(v2->hAlignment(), 4);
    // This title stays in the cell and is the one expected later, when the cell's own writing is
    // read into another cell.
    EXPECT_EQ(readAnnotation(v2, annotationRecord(true, QStringLiteral("Site notes"), -1, -1)), kAnnotationSentinel);
    EXPECT_EQ(v2->titleText(), QStringLiteral("Site notes"));
    // A V1 record has no title: the default stays; -1/-1 leaves it unlinked and empty.
    EXPECT_EQ(readAnnotation(v1, annotationRecord(false, QString(), -1, -1)), kAnnotationSentinel);
    EXPECT_EQ(v1->titleText(), QStringLiteral("Text remark"));
    EXPECT_EQ(v1->linkedCell(), nullptr);
    EXPECT_EQ(v1->annotationText(), QString());

    // Links to no cell or to a cell of another kind stop after the whole record was read.
    {
        ReportCellTest::WarningLog log;
        auto* fresh = new TextAnnotationItemV2(32);
        page.lineAt(3)->insertCell(fresh);
        // The record asks for three rows, yet the cell keeps its single row and its title: the
        // link is checked before anything is applied. The sentinel still follows, so a bad link
        // doesn't shift the reading of what comes next.
        EXPECT_EQ(readAnnotation(fresh, annotationRecord(true, QStringLiteral("Other"), 9, 9, 3)), kAnnotationSentinel);
        EXPECT_EQ(fresh->titleText(), QStringLiteral("Text remark"));
        EXPECT_EQ(fresh->rowCount(), 1);
        // Here a cell is found at 0/1, but it is a text unit, so the second check stops the read.
        // The two messages below tell this case from the missing cell.
        EXPECT_EQ(readAnnotation(fresh, annotationRecord(true, QStringLiteral("Other"), 0, 1, 3)), kAnnotationSentinel);
        EXPECT_EQ(fresh->linkedCell(), nullptr);
        EXPECT_EQ(fresh->titleText(), QStringLiteral("Text remark"));
        EXPECT_TRUE(log.messages().contains(QStringLiteral("pReportCellItem is nullptr")));
        EXPECT_TRUE(log.messages().contains(QStringLiteral("pRadioMetricCellItem is nullptr")));
    }
    // A huge row count is brought down to what a cell can show.
    EXPECT_EQ(readAnnotation(v1, annotationRecord(false, QString(), -1, -1, 1 << 30)), kAnnotationSentinel);
    // The limit changes the table only, not the number of bytes read, which is why the sentinel
    // was still found after a count of 1073741824.
    EXPECT_EQ(v1->rowCount(), TableUnitItem::kMaxTableRows);

    // The cell's own writing reads back into another cell, the sentinel right after it.
    v2->setLinkedCell(picture);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        v2->serialize(out);
        out << kAnnotationSentinel;
    }
    auto* copy = new TextAnnotationItemV2(32);
    // The cell must be on the page before it reads, since the stored line and index are looked up
    // there; on the same page they lead to the same picture object.
    page.lineAt(4)->insertCell(copy);
    EXPECT_EQ(readAnnotation(copy, bytes), kAnnotationSentinel);
    EXPECT_EQ(copy->titleText(), QStringLiteral("Site notes"));
    EXPECT_EQ(copy->linkedCell(), picture);
    // A truncated record changes nothing.
    auto* cut = new TextAnnotationItemV2(32);
    page.lineAt(5)->insertCell(cut);
    // Ten bytes fewer takes away the sentinel (4), the link's index (4) and half of its line (2).
    // The title is still whole in the stream, so its absence from the cell shows that nothing is
    // applied before the record is complete.
    readAnnotation(cut, bytes.left(bytes.size() - 10));
    EXPECT_EQ(cut->titleText(), QStringLiteral("Text remark"));
    EXPECT_EQ(cut->linkedCell(), nullptr);

    // Off a page nothing is written or read.
    TextAnnotationItemV2 loose(32);
    ReportCellTest::WarningLog log;
    QByteArray none;
    {
        QDataStream out(&none, QIODevice::WriteOnly);
        loose.serialize(out);
    }
    EXPECT_TRUE(none.isEmpty());
    // The 4 is the record's first field: the cell left the stream untouched.
    EXPECT_EQ(readAnnotation(&loose, annotationRecord(true, QStringLiteral("x"), -1, -1)), qint32(4));
    EXPECT_TRUE(log.messages().contains(QStringLiteral("pageObj is nullptr")));
}

TEST(TextAnnotation, TheXmlFormKeepsTheTableAndTheLink)
{
    ContentPageItemObj page;
    auto* picture = new RadiometricCellItem(20, 10);
    auto* source = new TextAnnotationItemV2(32);
    auto* copy = new TextAnnotationItemV2(32);
    page.lineAt(0)->insertCell(picture);
    page.lineAt(1)->insertCell(source);
    page.lineAt(2)->insertCell(copy);
    source->setLinkedCell(picture);
    // Markup characters in the title show that it is escaped when written and restored when read.
    source->setTitleText(QStringLiteral("Notes <1> & more"));

    xmlNodePtr row = xmlNewNode(nullptr, BAD_CAST "Row");
    ReportTemplatePackage package;
    ASSERT_TRUE(source->writeXml(row, &package));
    xmlNodePtr element = findXmlChildElement(row, "Cell");
    ASSERT_TRUE(element);
    // The older and the newer cell share this name, so it can't tell a reader which of the two was
    // written.
    EXPECT_EQ(xmlChildText(element, "type"), "textAnnoationCell");
    EXPECT_FALSE(source->writeXml(nullptr, &package));
    EXPECT_FALSE(copy->readXml(nullptr, &package));
    ASSERT_TRUE(copy->readXml(element, &package));
    EXPECT_EQ(copy->linkedCell(), picture);
    EXPECT_EQ(copy->titleText(), QStringLiteral("Notes <1> & more"));
    // Frees the row with the Cell element below it, so the element may not be used after this.
    xmlFreeNode(row);
}

namespace {

// Registers the picture and annotation kinds that are not registered yet, for a test.
class AnnotationPageKinds
{
public:
    AnnotationPageKinds()
    {
        add(RadiometricCellKind, [] { return new RadiometricCellItem(0, 0); });
        add(TextAnnotationCellKind, [] { return new TextAnnotationItem(); });
        add(TextAnnotationV2CellKind, [] { return new TextAnnotationItemV2(0); });
    }
    // Takes back only what this object added, so kinds registered elsewhere stay in place for the
    // tests that follow.
    ~AnnotationPageKinds()
    {
        for (int kind : m_added)
            unregisterReportCellKind(kind);
    }

private:
    void add(int kind, ReportCellMaker maker)
    {
        // A kind already present keeps its maker and isn't noted, which keeps the destructor from
        // removing it.
        if (isReportCellKindRegistered(kind))
            return;
        registerReportCellKind(kind, std::move(maker));
        m_added.push_back(kind);
    }
    std::vector<int> m_added;
};

// Kind, line, title and link of every annotation of the page.
QStringList annotations(const ContentPageItemObj& page)
{
    QStringList found;
    for (int i = 0; i < page.lineCount(); ++i) {
        for (ReportCellItem* cell : page.lineAt(i)->cellsOfType(-1)) {
            if (auto* note = dynamic_cast<TextAnnotationItem*>(cell))
                found << QStringLiteral("%1@%2 %3 %4").arg(note->cellKind()).arg(i).arg(note->titleText()).arg(note->linkedCell() ? cellLineNum(note->linkedCell()) : -1);
        }
    }
    return found;
}

} // namespace

TEST(TextAnnotation, PagesWithAnnotationsReadBackFromTheirStreamAndXmlForms)
{
    AnnotationEnglish english;
    // The pages read below make their cells through the registered kinds, so these must stay
    // registered until the last page is read.
    AnnotationPageKinds kinds;
    ContentPageItemObj page;
    auto* picture = new RadiometricCellItem(20, 10);
    auto* v1 = new TextAnnotationItem(32, 1);
    auto* v2 = new TextAnnotationItemV2(32);
    page.lineAt(0)->insertCell(picture);
    page.lineAt(1)->insertCell(v1);
    page.lineAt(2)->insertCell(v2);
    v1->setLinkedCell(picture);
    v2->setLinkedCell(picture);
    v2->setTitleText(QStringLiteral("Remarks & <notes>"));
    const QStringList expected = {QStringLiteral("16@1 Text remark 0"), QStringLiteral("29@2 Remarks & <notes> 0")};
    // Checks the source page first, so that a later difference can only come from writing or
    // reading.
    ASSERT_EQ(annotations(page), expected);

    QByteArray stream;
    {
        QDataStream out(&stream, QIODevice::WriteOnly);
        prepareReportStream(out);
        // The number that stands before the page in a stream. The test doesn't skip it when
        // reading, as readFromStream() takes it itself.
        out << qint32(11);
        ASSERT_TRUE(page.writeToStream(out));
    }
    ContentPageItemObj fromStream;
    QDataStream in(stream);
    ASSERT_TRUE(fromStream.readFromStream(in));
    EXPECT_EQ(annotations(fromStream), expected);

    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(xmlNewDoc(BAD_CAST "1.0"));
    ReportTemplatePackage package;
    ASSERT_TRUE(page.toXml(doc.get(), &package));
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc.get(), &text, &size);
    // Copies the bytes, so libxml2's buffer can be freed right after.
    const QByteArray xml(reinterpret_cast<const char*>(text), size);
    xmlFree(text);
    std::unique_ptr<xmlDoc, XmlDocDeleter> parsed(parseReportXml(xml, kReportContentXmlCap));
    ASSERT_TRUE(parsed);
    ContentPageItemObj fromXml;
    ASSERT_TRUE(fromXml.fromXml(xmlDocGetRootElement(parsed.get()), &package));
    // The XML form names the type only: both come back as the newer kind.
    EXPECT_EQ(annotations(fromXml),
              (QStringList{QStringLiteral("29@1 Text remark 0"), QStringLiteral("29@2 Remarks & <notes> 0")}));

    // Both forms are kept as seeds only when CALIDREX_WRITE_SEEDS is set; in an ordinary run these
    // calls do nothing.
    TextCellsTest::writeSeed("report_page_stream", "text_annotations.dat", stream);
    TextCellsTest::writeSeed("report_page_xml", "text_annotations.xml", xml);
}
