// The note cells: their three stored forms (also cut short and followed by other data), the
// title keys, and the electric note's related pictures (links from templates, the phase text
// of each picture, following the pictures and the panel).
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/configUI/panels/noteconfigui.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QWidget>

#include <algorithm>

#include <map>
#include <memory>
#include <vector>

using namespace Tarvik;

namespace {

// Puts the note cells through their stored forms and the electric note through its links to
// pictures. Records are written with a sentinel behind them by written and checked by readExactly,
// so that a form reading too little or too much is noticed. The electric tests replace the source
// of phase values with a map of made-up pictures, which lets them change a picture's values,
// notify or delete the picture, and compare the note's text with one built separately by
// phaseText.
constexpr qint32 kSentinel = 0x0b5e55ed;

QByteArray written(ReportCellItem* cell)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepareReportStream(out);
    cell->serialize(out);
    // The record carries no end mark of its own; these four bytes make its end visible to the
    // reader.
    out << kSentinel;
    return bytes;
}

// Reads the bytes into the cell; true when exactly the record was consumed.
bool readExactly(ReportCellItem* cell, const QByteArray& bytes)
{
    QDataStream in(bytes);
    prepareReportStream(in);
    cell->deserialize(in);
    qint32 sentinel = 0;
    in >> sentinel;
    // All three conditions count: a read past the end spoils the status, a record read short or
    // long gives a wrong sentinel, and atEnd rules out bytes left behind.
    return in.status() == QDataStream::Ok && sentinel == kSentinel && in.atEnd();
}

struct FormRow
{
    const char* name;
    // Makes a fresh note of the same form each time, since a record has to be read by the form
    // that wrote it.
    std::function<NoteItem*()> make;
    // Whether the record of this form holds the minimum height of the first row; where it does
    // not, a read leaves the reader's own default.
    bool keepsMinimumHeight;
    bool keepsTitle;
};

TEST(NoteCells, EachFormRoundTripsItsFieldsAndIsConsumedExactly)
{
    const FormRow rows[] = {
        {"first", [] { return new NoteItem(20, 1); }, false, false},
        {"second", [] { return new NoteItemV2(20); }, true, true},
        {"electric", [] { return new NoteElectricItem(); }, true, false},
    };
    for (const FormRow& row : rows) {
        std::unique_ptr<NoteItem> note(row.make());
        note->setHAlignment(Qt::AlignRight);
        note->setMaximumUnitSize(40, 100);
        note->setRectInParent(QRectF(0, 0, 520, 180), true);
        note->setFirstRowMinimumHeight(77);
        // The line break and the characters special to XML have to survive the binary record
        // unchanged.
        note->setContentText(QStringLiteral("Hot joint\nat the left & <right> phase"));
        note->setTitleText(QStringLiteral("Findings"));
        const QByteArray bytes = written(note.get());

        std::unique_ptr<NoteItem> copy(row.make());
        // Title and height are taken before the read, because they are the expected values for a
        // form that does not store them.
        const QString title = copy->titleText();
        const double minimum = copy->firstCellExtent();
        ASSERT_TRUE(readExactly(copy.get(), bytes)) << row.name;
        EXPECT_EQ(copy->contentText(), note->contentText()) << row.name;
        EXPECT_EQ(copy->hAlignment(), int(Qt::AlignRight)) << row.name;
        EXPECT_EQ(copy->maximumUnitSize().width(), 40) << row.name;
        EXPECT_EQ(copy->rectInParent().width(), 520) << row.name;
        EXPECT_EQ(copy->firstCellExtent(), row.keepsMinimumHeight ? 77.0 : minimum) << row.name;
        EXPECT_EQ(copy->titleText(), row.keepsTitle ? QStringLiteral("Findings") : title) << row.name;

        // Every shorter record fails and leaves a fresh note as it was.
        for (int cut = 0; cut < bytes.size() - 4; ++cut) {
            std::unique_ptr<NoteItem> fresh(row.make());
            const QString freshText = fresh->contentText();
            const QRectF freshRect = fresh->rectInParent();
            QDataStream in(bytes.left(cut));
            prepareReportStream(in);
            fresh->deserialize(in);
            EXPECT_NE(in.status(), QDataStream::Ok) << row.name << " " << cut;
            // A form has to read all its fields before it applies the first one, otherwise a late
            // cut would leave a note half changed.
            EXPECT_EQ(fresh->contentText(), freshText) << row.name << " " << cut;
            EXPECT_EQ(fresh->rectInParent(), freshRect) << row.name << " " << cut;
            // The record holds AlignRight, so an alignment applied too early would show up against
            // the fresh AlignLeft.
            EXPECT_EQ(fresh->hAlignment(), int(Qt::AlignLeft)) << row.name << " " << cut;
        }
    }
}

TEST(NoteCells, KindsTypesAndTheTallerContentRowOfTheSecondForm)
{
    NoteItem first;
    NoteItemV2 second(64);
    NoteElectricItem electric;
    // The types are 65792 plus the kind: 18 gives 65810, 26 gives 65818 and 41 gives 65833.
    EXPECT_EQ(first.type(), 65810);
    EXPECT_EQ(second.type(), 65818);
    EXPECT_EQ(electric.type(), 65833);
    EXPECT_EQ(first.cellKind(), 18);
    EXPECT_EQ(second.cellKind(), 26);
    EXPECT_EQ(electric.cellKind(), 41);
    EXPECT_EQ(second.typeName(), "noteCell");
    EXPECT_EQ(electric.typeName(), "noteElectricCell");
    for (int id : {65728, 65729, 65730, 65731, 65792, 65794}) {
        EXPECT_TRUE(first.isTypeOf(id)) << id;
        EXPECT_TRUE(second.isTypeOf(id)) << id;
        EXPECT_TRUE(electric.isTypeOf(id)) << id;
    }
    // The later forms also count as the first form's type, but not the other way round, so code
    // that asks for 65810 gets all three.
    EXPECT_TRUE(second.isTypeOf(65810));
    EXPECT_TRUE(electric.isTypeOf(65810));
    EXPECT_FALSE(first.isTypeOf(65818));
    EXPECT_TRUE(first.titleKeys().empty());
    EXPECT_EQ(second.titleKeys().size(), 4u);
    EXPECT_EQ(first.titleText(), QObject::tr("AnnotationmbZXFoJNyH"));
    EXPECT_EQ(electric.titleText(), QObject::tr("OrmaWklcAuNUGvvyp"));

    NoteItem plain(64, 1);
    const double h = plain.grid()->rowHeight(0);
    // The part of the row height above 20 is tripled and the 20 is counted once: a height of 50
    // would give 30 * 3 + 20 = 110. The result exceeds h only if h is above 20.
    EXPECT_DOUBLE_EQ(second.firstCellExtent(), (h - 20) * 3 + 20);
    EXPECT_GT(second.firstCellExtent(), h);
    EXPECT_TRUE(qobject_cast<NoteItemConfigUI*>(second.configUI()));
    EXPECT_TRUE(qobject_cast<ElectricNoteItemConfigUI*>(electric.configUI()));

    registerReportCells();
    for (int kind : {18, 26, 41}) {
        // The created cell is on no page, so the test owns it.
        std::unique_ptr<ReportCellItem> made(createFreeReportCell(kind));
        ASSERT_TRUE(made) << kind;
        EXPECT_EQ(made->cellKind(), kind);
        // Later tests that want the program's kinds register them again.
        unregisterReportCellKind(kind);
    }
}

TEST(NoteCells, ATitleKeyReadFromXmlShowsItsTextAndAnyOtherTitleStaysAsStored)
{
    const std::map<QString, QString> keys = NoteItem::translatedTitleKeys();
    struct Row
    {
        const char* stored;
        QString shown;
    };
    // A known key comes back as its text. Plain text and an unknown key such as NoteItem-Title9
    // come back exactly as stored, so a title typed by a user isn't lost.
    const Row rows[] = {
        {"NoteItem-Title4", QObject::tr("Remark")},
        {"NoteItem-Title1", QObject::tr("OrmaWklcAuNUGvvyp")},
        {"Remark", QStringLiteral("Remark")},
        {"NoteItem-Title9", QStringLiteral("NoteItem-Title9")},
    };
    for (const Row& row : rows) {
        ReportTemplatePackage package;
        NoteItemV2 note(32);
        note.setTitleText(QString::fromLatin1(row.stored));
        note.setContentText(QStringLiteral("text"));
        // The returned node belongs to the caller and is attached to no document, hence the
        // xmlFreeNode deleter.
        std::unique_ptr<xmlNode, void (*)(xmlNodePtr)> property(note.propertyXml(&package), xmlFreeNode);
        NoteItemV2 copy(32);
        EXPECT_TRUE(copy.readPropertyXml(property.get(), &package));
        EXPECT_EQ(copy.titleText(), row.shown) << row.stored;
        EXPECT_EQ(copy.contentText(), QStringLiteral("text"));
    }
    NoteItemV2 note(32);
    EXPECT_FALSE(note.readPropertyXml(nullptr, nullptr));
}

// ---- the electric note ----

int entriesOf(RadiometricCellItem* picture, IObserver<RadiometricCellItem>* observer)
{
    const auto& list = picture->ISubject<RadiometricCellItem>::observers();
    // Counts entries, not distinct observers: a note that relates the same picture twice is listed
    // twice.
    return int(std::count(list.begin(), list.end(), observer));
}

struct FakePicture
{
    QString fileName;
    // Becomes the return value of the source. False leaves the picture without any text, whatever
    // its values are.
    bool hasRules = true;
    std::vector<ElectricPhaseValue> values;
};

class ElectricNoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The function captures this fixture, so it must be taken out again before the fixture
        // goes.
        setElectricPhaseSource([this](RadiometricCellItem* picture, QString* fileName,
                                      std::vector<ElectricPhaseValue>* values) {
            // A picture missing from the map counts as having no result, and both outputs stay
            // untouched.
            const auto found = pictures.find(picture);
            if (found == pictures.end())
                return false;
            *fileName = found->second.fileName;
            *values = found->second.values;
            return found->second.hasRules;
        });
    }
    void TearDown() override
    {
        setElectricPhaseSource({});
        // The unit outlives the temporary setting object, so a test that changed it would
        // otherwise pass it on to the next one.
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
    }

    std::map<RadiometricCellItem*, FakePicture> pictures;
};

// The phase text written out from its definition.
QString phaseText(const QString& file, const std::vector<std::pair<const char*, double>>& phases, int unit = 0)
{
    // For one.jpg with A 30 and C 40 this gives one.jpg:A.Max:30.0 and the unit symbol, a
    // semicolon, then C.Max:40.0 in the same way. Nothing is sorted or merged here; the caller
    // lists the phases in the expected order.
    QString text = file + QStringLiteral(":");
    for (const auto& phase : phases)
        text += QString::fromLatin1(phase.first) + QStringLiteral(".Max:") + QString::number(phase.second, 'f', 1)
                + temperatureUnitSymbol(unit) + QStringLiteral(";");
    return text;
}

TEST_F(ElectricNoteTest, LinksFromATemplateRelateThePicturesAtTheirPlacesInOrder)
{
    ContentPageItemObj page;
    auto* first = new RadiometricCellItem(20, 10);   // (1, 0)
    auto* second = new RadiometricCellItem(20, 10);  // (0, 2)
    page.lineAt(0)->insertCell(new ReportCellTest::TestCell(5, 8, 8));
    page.lineAt(0)->insertCell(new ReportCellTest::TestCell(5, 8, 8));
    page.lineAt(0)->insertCell(second);
    page.lineAt(1)->insertCell(first);
    pictures[first] = {QStringLiteral("one.jpg"), true, {{1, 30.0f}, {3, 40.0f}}};
    pictures[second] = {QStringLiteral("two.jpg"), true, {{2, 25.5f}}};
    auto* note = new NoteElectricItem;
    // The note is on the page before it reads its links, so they can be resolved during that read.
    page.lineAt(2)->insertCell(note);

    std::unique_ptr<xmlNode, void (*)(xmlNodePtr)> link(xmlNewNode(nullptr, BAD_CAST "linkCell"), xmlFreeNode);
    appendXmlChild(link.get(), newXmlTextElement("linkPics", std::string("1-0,,x-2,3")));
    EXPECT_TRUE(note->readLinkCellXml(link.get()));
    ASSERT_EQ(note->pendingLinks().size(), 2u);
    ASSERT_EQ(note->relatedPictures(), (QList<RadiometricCellItem*>{first, second}));
    EXPECT_EQ(note->contentText(), phaseText(QStringLiteral("one.jpg"), {{"A", 30.0}, {"C", 40.0}}) + QStringLiteral("\r\n")
                                       + phaseText(QStringLiteral("two.jpg"), {{"B", 25.5}}) + QStringLiteral("\r\n"));
    std::unique_ptr<xmlNode, void (*)(xmlNodePtr)> back(note->linkCellXml(nullptr), xmlFreeNode);
    // Written back in normal form: x-2 has become 0-2 and each link ends with a comma.
    EXPECT_EQ(xmlChildText(back.get(), "linkPics"), "1-0,0-2,");

    // The page hands its pictures again: the same pictures.
    note->setRelatedPictures({});
    EXPECT_TRUE(note->contentText().isEmpty());
    // Works only because clearing the pictures left the pending links in place.
    page.linkElectricNotesToPictures();
    EXPECT_EQ(note->relatedPictures(), (QList<RadiometricCellItem*>{first, second}));

    // A note off a page keeps its links for later; links that name no picture relate none.
    NoteElectricItem loose;
    EXPECT_TRUE(loose.readLinkCellXml(link.get()));
    EXPECT_EQ(loose.pendingLinks().size(), 2u);
    EXPECT_TRUE(loose.relatedPictures().isEmpty());
    NoteElectricItem nowhere;
    std::unique_ptr<xmlNode, void (*)(xmlNodePtr)> far(xmlNewNode(nullptr, BAD_CAST "linkCell"), xmlFreeNode);
    appendXmlChild(far.get(), newXmlTextElement("linkPics", std::string("7-7,")));
    nowhere.readLinkCellXml(far.get());
    // This note is on no page, so it is handed the list of pictures directly.
    nowhere.resolveRelatedPictures(page.radiometricCells());
    EXPECT_TRUE(nowhere.relatedPictures().isEmpty());
    EXPECT_TRUE(nowhere.contentText().isEmpty());
}

TEST_F(ElectricNoteTest, ThePhaseTextKeepsTheHighestValueOfEachGroupInAscendingOrder)
{
    RadiometricCellItem picture(20, 10);
    struct Row
    {
        std::vector<ElectricPhaseValue> values;
        QString text;
    };
    // Groups 1, 2 and 3 show as A, B and C, others as None. In the row with groups 7 and 100, 100
    // sorts as 0 and comes first with 8.0, then 7 with 9.0: both read None but stay separate
    // entries.
    const Row rows[] = {
        {{{3, 40.0f}, {1, 30.0f}}, phaseText(QStringLiteral("p.jpg"), {{"A", 30.0}, {"C", 40.0}})},
        {{{2, 33.3125f}, {2, 33.3125f}}, phaseText(QStringLiteral("p.jpg"), {{"B", 33.3}})},
        {{{2, 31.0f}, {2, 36.5f}, {2, 35.0f}, {1, -4.6875f}}, phaseText(QStringLiteral("p.jpg"), {{"A", -4.7}, {"B", 36.5}})},
        // Group 100 counts as no group.
        {{{100, 12.0f}, {0, 11.0f}}, phaseText(QStringLiteral("p.jpg"), {{"None", 12.0}})},
        {{{7, 9.0f}, {100, 8.0f}}, phaseText(QStringLiteral("p.jpg"), {{"None", 8.0}, {"None", 9.0}})},
        {{}, QStringLiteral("p.jpg:")},
    };
    for (const Row& row : rows) {
        pictures[&picture] = {QStringLiteral("p.jpg"), true, row.values};
        EXPECT_EQ(NoteElectricItem::entryText(&picture), row.text);
    }
    // The last row left an empty value list, which gave the bare file name while the source
    // returned true; with false even the name is missing.
    pictures[&picture].hasRules = false;
    EXPECT_TRUE(NoteElectricItem::entryText(&picture).isEmpty());
    EXPECT_TRUE(NoteElectricItem::entryText(nullptr).isEmpty());

    // Other units: the value from Celsius truncated to 1/8192, in single precision.
    pictures[&picture] = {QStringLiteral("p.jpg"), true, {{1, 30.0f}}};
    NoteElectricItem note;
    note.setRelatedPictures({&picture});
    // The setting is changed before the note is told, since the text is written anew during
    // tempUnitChanged.
    InternationalSetting().setTempUnit(InternationalSetting::Fahrenheit);
    note.tempUnitChanged(0, 2);
    // 1.8 cut to 1/8192 is 14745/8192 = 1.79992..., so 30 degrees become 85.9978 and are shown as
    // 86.0.
    EXPECT_EQ(note.contentText(),
              phaseText(QStringLiteral("p.jpg"), {{"A", double(30.0f * 1.7999267578125f + 32.0f)}}, 2) + QStringLiteral("\r\n"));
    InternationalSetting().setTempUnit(InternationalSetting::Kelvin);
    note.tempUnitChanged(2, 1);
    // 273.15 cut the same way is 273.1499, so 30 degrees become 303.1499 and are shown as 303.1.
    // The value starts from Celsius again, not from the Fahrenheit text.
    EXPECT_EQ(note.contentText(), phaseText(QStringLiteral("p.jpg"), {{"A", 303.1499}}, 1) + QStringLiteral("\r\n"));
}

TEST_F(ElectricNoteTest, ADestroyedPictureLeavesAtOnceARemovedOneStaysAndChangesRewriteTheText)
{
    auto* kept = new RadiometricCellItem(20, 10);
    auto* doomed = new RadiometricCellItem(20, 10);
    pictures[kept] = {QStringLiteral("kept.jpg"), true, {{1, 20.0f}}};
    pictures[doomed] = {QStringLiteral("doomed.jpg"), true, {{2, 21.0f}}};
    NoteElectricItem note;
    // The doomed picture is related twice, so its destruction has to remove two entries around the
    // one that stays.
    note.setRelatedPictures({doomed, kept, doomed});
    ASSERT_EQ(note.relatedEntries().size(), 3u);

    // Being removed is not being destroyed: the picture still exists, so its entries remain.
    note.subjectRemoved(kept);
    EXPECT_EQ(note.relatedEntries().size(), 3u);

    pictures[kept].values = {{1, 22.5f}};
    // New values reach the note through this notification, which rewrites the entry's text.
    kept->notifyLinkedCells();
    EXPECT_EQ(note.relatedEntries()[1].text, phaseText(QStringLiteral("kept.jpg"), {{"A", 22.5}}));

    // Taken out of the map first, so that no key is left pointing to a deleted cell.
    pictures.erase(doomed);
    delete doomed;
    ASSERT_EQ(note.relatedPictures(), QList<RadiometricCellItem*>{kept});
    EXPECT_EQ(note.contentText(), phaseText(QStringLiteral("kept.jpg"), {{"A", 22.5}}) + QStringLiteral("\r\n"));

    // The panel: its selector is shown the related pictures, and deleting the row leaves the
    // note without any.
    auto* panel = qobject_cast<ElectricNoteItemConfigUI*>(note.configUI());
    ASSERT_TRUE(panel);
    QWidget container;
    panel->setupUi(&container);
    auto* selector = container.findChild<ElectricRelatedPicsSelectWidget*>(QStringLiteral("relatedSelector"));
    ASSERT_TRUE(selector);
    // The selector exists only after setupUi, so the pictures are handed over after it.
    note.relatedPicturesToPanel();
    ASSERT_EQ(selector->rows().size(), 1);
    EXPECT_EQ(selector->rows().first()->pictureCell, kept);
    // click() runs the connected slots before it returns, so the result can be checked at once.
    selector->rows().first()->deleteButton->click();
    EXPECT_TRUE(note.relatedPictures().isEmpty());
    // The note must also leave the picture's observer list, or the picture would go on notifying
    // it.
    EXPECT_EQ(entriesOf(kept, &note), 0);
    panel->clearUi(&container);
    // The note goes on relating pictures after its panel has been cleared.
    note.setRelatedPictures({kept});
    EXPECT_EQ(note.relatedPictures(), QList<RadiometricCellItem*>{kept});
    delete kept;
    EXPECT_TRUE(note.relatedPictures().isEmpty());
}

TEST_F(ElectricNoteTest, ATemplateKeepsAtMost64LinksAndARecordKeepsTheTextButNoPictures)
{
    ContentPageItemObj page;
    auto* picture = new RadiometricCellItem(20, 10);
    page.lineAt(0)->insertCell(picture);
    pictures[picture] = {QStringLiteral("a.jpg"), true, {{3, 50.0f}}};
    auto* note = new NoteElectricItem;
    page.lineAt(1)->insertCell(note);
    std::string many;
    for (int i = 0; i < 10000; ++i)
        many += "0-0,";
    std::unique_ptr<xmlNode, void (*)(xmlNodePtr)> link(xmlNewNode(nullptr, BAD_CAST "linkCell"), xmlFreeNode);
    appendXmlChild(link.get(), newXmlTextElement("linkPics", many));
    note->readLinkCellXml(link.get());
    // Of 10000 links the first 64 are kept. Repeats are not merged, so each link counts, even
    // though all name the same place.
    EXPECT_EQ(note->pendingLinks().size(), 64u);
    EXPECT_EQ(note->relatedEntries().size(), 64u);
    // The note attaches once for each entry, so the cap on links also bounds the observer list.
    EXPECT_EQ(entriesOf(picture, note), 64);

    // The record form: the text as it was, no pictures.
    note->setRelatedPictures({picture});
    const QString text = note->contentText();
    ASSERT_FALSE(text.isEmpty());
    const QByteArray bytes = written(note);
    auto* copy = new NoteElectricItem;
    // The copy stands on a page that does hold the picture, so the empty list below comes from the
    // record and not from a missing page.
    page.lineAt(2)->insertCell(copy);
    ASSERT_TRUE(readExactly(copy, bytes));
    EXPECT_EQ(copy->contentText(), text);
    EXPECT_TRUE(copy->relatedPictures().isEmpty());
}

} // namespace
