// The text unit: its look when new, sizes and alignments, the texts bound to a linked picture,
// editing with the keyboard and the focus, its XML and stream forms, and the picture caption.
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"
#include "tests/app/ui/ExportReport/picturefacts_fixture.h"
#include "tests/app/ui/ExportReport/textcells_fixture.h"

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportpagebody.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/writer/reportwriter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTranslator>

#include <memory>
#include <tuple>

using namespace Tarvik;

using namespace PictureFactsTest;

namespace {

const QString kDegreesC = QStringLiteral("\u00B0C");

using TextCellsTest::EnglishTexts;
using TextCellsTest::writeSeed;

// A picture: emissivity 0.95, humidity 55.6, a whole-picture rule and three others, one
// difference "D1" of 7.5 (P1.Max - R1.Min).
PicturePropertyFacts pictureFacts()
{
    PicturePropertyFacts facts;
    facts.hasMaterial = true;
    facts.global.emissivity = 0.95f;
    facts.global.humidity = 55.6f;
    facts.hasMeasureParams = true;
    facts.shootTime = 0;
    facts.rules = {ruleFact(0, RuleType_Global, "Image", 50.5f, 10.5f, 30.5f), ruleFact(3, RuleType_Point, "P1", 36.5f, 30.5f, 33.5f),
                   ruleFact(5, RuleType_Rectangle, "R1", 44.5f, 15.5f, 29.5f),
                   ruleFact(6, RuleType_Point, "P2", 25.5f, 20.5f, 22.5f)};
    facts.differences = {differenceFact(1, "D1", 3, 5, 7.5f)};
    return facts;
}

void sendKey(QGraphicsScene& scene, QGraphicsItem* item, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    scene.sendEvent(item, &press);
}

void doubleClick(QGraphicsScene& scene, TextUnitItem* unit)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
    event.setButton(Qt::LeftButton);
    event.setScenePos(unit->textItem()->mapToScene(unit->textItem()->boundingRect().center()));
    event.setPos(unit->mapFromScene(event.scenePos()));
    scene.sendEvent(unit, &event);
}

// The cell's XML "Cell" element as text.
QString cellXml(TextUnitItem* unit)
{
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "line");
    ReportTemplatePackage package;
    EXPECT_TRUE(unit->writeXml(root, &package));
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, nullptr, root, 0, 0);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buffer)));
    xmlBufferFree(buffer);
    xmlFreeNode(root);
    return text;
}

// Writes the cell's XML and reads it into the other cell through the parser of outside XML.
bool copyThroughXml(TextUnitItem* from, TextUnitItem* to)
{
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(parseReportXml(cellXml(from).toUtf8(), kReportContentXmlCap));
    if (!doc)
        return false;
    ReportTemplatePackage package;
    return to->readXml(xmlDocGetRootElement(doc.get())->children, &package);
}

} // namespace

TEST(TextUnit, ANewCellShowsThePlaceholderFadedAtItsSize)
{
    EnglishTexts english;
    ASSERT_TRUE(english.loaded);
    TextUnitItemV2 unit(64, 3, 1);
    EXPECT_EQ(unit.type(), 65829);
    EXPECT_EQ(unit.cellKind(), 37);
    EXPECT_EQ(unit.latestCellKind(), 37);
    EXPECT_EQ(unit.typeName(), "textUnitCell");
    for (int id : {65728, 65729, 65730, 65731, 65792, 65794, 65807, 65829})
        EXPECT_TRUE(unit.isTypeOf(id)) << id;
    EXPECT_FALSE(unit.isTypeOf(65832));
    TextUnitItem first(10, 3, 1);
    EXPECT_EQ(first.cellKind(), 15);
    EXPECT_EQ(first.latestCellKind(), 37);
    EXPECT_FALSE(first.isTypeOf(65829));

    EXPECT_TRUE(unit.placeholderShown());
    EXPECT_EQ(unit.text(), QString());
    EXPECT_EQ(unit.textItem()->toPlainText(), QStringLiteral("Enter text"));
    EXPECT_EQ(unit.textItem()->defaultTextColor().rgb(), QColor(Qt::black).rgb());
    EXPECT_NEAR(unit.textItem()->defaultTextColor().alphaF(), 0.4, 0.01);
    EXPECT_EQ(unit.textSize(), 148);
    EXPECT_EQ(unit.textItem()->font().pixelSize(), 148);
    EXPECT_EQ(unit.alignment(), 1);
    EXPECT_TRUE(unit.configUI());
    // The cell is as high as its wrapped text.
    EXPECT_NEAR(unit.rectInParent().height(), unit.textItem()->boundingRect().height(), 1e-6);

    unit.setText(QStringLiteral("Report"));
    EXPECT_FALSE(unit.placeholderShown());
    EXPECT_EQ(unit.textItem()->defaultTextColor(), QColor(0, 0, 0, 255));
    unit.setTextColor(QColor(200, 10, 20));
    EXPECT_EQ(unit.textItem()->defaultTextColor(), QColor(200, 10, 20));
    unit.setTextBold(1);
    EXPECT_TRUE(unit.textItem()->font().bold());
}

TEST(TextUnit, OldSizesAreMappedAndAlignmentCodesReadBack)
{
    TextUnitItem unit(20, 3, 1);
    const std::vector<std::pair<int, int>> sizes = {{36, 32}, {38, 42}, {80, 85}, {120, 148}, {37, 37}, {0, 1}};
    for (const auto& size : sizes) {
        unit.setTextSize(size.first);
        EXPECT_EQ(unit.textSize(), size.second) << size.first;
        EXPECT_EQ(unit.textItem()->font().pixelSize(), size.second) << size.first;
    }
    const std::vector<std::pair<int, int>> codes = {{3, 0}, {1, 1}, {2, 2}, {4, 4}, {0, 0}};
    for (const auto& code : codes) {
        unit.setAlignment(code.first);
        EXPECT_EQ(unit.alignment(), code.second) << code.first;
    }
}

TEST(TextUnit, BoundCellsAreNotEditedByDoubleClickAndSayWhatTheyShow)
{
    EnglishTexts english;
    QGraphicsScene scene;
    const std::vector<std::pair<int, QString>> types = {{0, QString()},
                                                        {1, QStringLiteral("Document property value")},
                                                        {2, QStringLiteral("Picture property value")}};
    for (const auto& type : types) {
        auto* unit = new TextUnitItemV2(30, 3, 1);
        scene.addItem(unit);
        unit->setRelevancyPropertyType(type.first);
        EXPECT_EQ(unit->toolTip(), type.second) << type.first;
        // Bound cells hide the placeholder.
        EXPECT_EQ(unit->textItem()->toPlainText().isEmpty(), type.first != 0) << type.first;
        doubleClick(scene, unit);
        EXPECT_EQ(unit->textItem()->isEditing(), type.first == 0) << type.first;
        EXPECT_EQ(unit->textItem()->textInteractionFlags() == Qt::NoTextInteraction, type.first != 0);
    }
}

TEST(TextUnit, TypedTextIsTakenHoweverTheFocusLeaves)
{
    EnglishTexts english;
    QGraphicsScene scene;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&scene, &activate);
    auto* unit = new TextUnitItemV2(30, 3, 1);
    auto* other = new TextUnitItemV2(30, 3, 1);
    scene.addItem(unit);
    scene.addItem(other);
    other->setFlag(QGraphicsItem::ItemIsFocusable);

    doubleClick(scene, unit);
    ASSERT_TRUE(unit->textItem()->isEditing());
    EXPECT_EQ(unit->textItem()->toPlainText(), QString()); // the placeholder went
    for (const char* letter : {"a", "b", "c"})
        sendKey(scene, unit->textItem(), Qt::Key_A + (letter[0] - 'a'), Qt::NoModifier, QString::fromLatin1(letter));
    EXPECT_EQ(unit->text(), QStringLiteral("abc")); // while editing: the typed text
    EXPECT_TRUE(cellXml(unit).contains(QStringLiteral("<content>abc</content>")));
    // The focus moves on by the keyboard (not by the mouse): the text is taken all the same.
    other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(unit->textItem()->isEditing());
    EXPECT_EQ(unit->text(), QStringLiteral("abc"));
    EXPECT_TRUE(cellXml(unit).contains(QStringLiteral("<content>abc</content>")));

    // The content generator writes the same text (a text unit writes only while on a page).
    ReportPageItemObj page;
    scene.addItem(&page);
    page.appendLine();
    page.lineAt(0)->appendCell(unit);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    {
        ReportWriter writer(path);
        ASSERT_TRUE(writer.write());
        ASSERT_TRUE(writer.beginPage(3));
        ASSERT_TRUE(writer.beginLine(1.0));
        ASSERT_TRUE(unit->generateContent(&writer));
        ASSERT_TRUE(writer.writeToFile());
        ASSERT_TRUE(writer.close());
    }
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(written.readAll()).contains(QStringLiteral("abc")));
    page.lineAt(0)->removeCell(unit);
    unit->show();
    scene.addItem(unit);

    // Alt+Return breaks the line and editing goes on; Return ends it.
    doubleClick(scene, unit);
    ASSERT_TRUE(unit->textItem()->isEditing());
    sendKey(scene, unit->textItem(), Qt::Key_Return, Qt::AltModifier, QStringLiteral("\r"));
    EXPECT_TRUE(unit->textItem()->isEditing());
    sendKey(scene, unit->textItem(), Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    EXPECT_EQ(unit->text(), QStringLiteral("abc\nd"));
    sendKey(scene, unit->textItem(), Qt::Key_Return);
    EXPECT_FALSE(unit->textItem()->isEditing());
    EXPECT_EQ(unit->text(), QStringLiteral("abc\nd"));
    // The text taken is shown anew: no typing is left to undo in the next editing.
    EXPECT_FALSE(unit->textItem()->document()->isUndoAvailable());
    EXPECT_FALSE(unit->textItem()->document()->isModified());

    // Ctrl+V inserts at most 65536 characters of the clipboard.
    doubleClick(scene, unit);
    unit->textItem()->setPlainText(QString());
    QApplication::clipboard()->setText(QString(100000, QLatin1Char('x')));
    sendKey(scene, unit->textItem(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(unit->textItem()->toPlainText().size(), 65536);

    // No context menu while editing: the event stops at the text item.
    QGraphicsSceneContextMenuEvent menu(QEvent::GraphicsSceneContextMenu);
    menu.setScenePos(unit->textItem()->mapToScene(QPointF(2, 2)));
    menu.ignore();
    scene.sendEvent(unit->textItem(), &menu);
    EXPECT_TRUE(menu.isAccepted());
    sendKey(scene, unit->textItem(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(unit->text().size(), 65536);
    QApplication::clipboard()->clear();
}

TEST(TextUnit, APictureBoundCellShowsTheLinkedPicturesValues)
{
    EnglishTexts english;
    ContentPageItemObj page;
    auto* picture = new RadiometricCellItem(20, 10);
    auto* unit = new TextUnitItemV2(30, 3, 1);
    page.lineAt(0)->insertCell(picture);
    page.lineAt(1)->insertCell(unit);
    unit->setRelevancyPropertyType(TextUnitPictureProperty);
    unit->setLinkedCell(picture);
    PictureFactsFor shown(pictureFacts());

    const std::vector<std::pair<int, QString>> cases = {
        {10, QStringLiteral("Humidity: 56%")},
        {2, QStringLiteral("Emissivity: 0.95")},
        {207, QStringLiteral("Shooting time: Unknown")},
        {251, QStringLiteral("Maximum of the whole picture: 50.5") + kDegreesC},
        {1009, QStringLiteral("Minimum of R1: 15.5") + kDegreesC}, // the second rule but the whole picture
        {1008, QStringLiteral("Minimum of R1")},
        {1001, QStringLiteral("Maximum of P1: 36.5") + kDegreesC},
        {1017, QStringLiteral("Average of P2: 22.5") + kDegreesC},
        {1018, QString()}, // no fourth rule
        {2000, QStringLiteral("D1(P1.Max - R1.Min)")},
        {2001, QStringLiteral("Temperature difference value: 7.5") + kDegreesC},
        {2002, QString()},
    };
    for (const auto& c : cases) {
        unit->setRadioPropertyIndex(c.first);
        picture->notifyLinkedCells();
        EXPECT_EQ(unit->text(), c.second) << c.first;
        // One form for every bound text: "<label>: <value>", one space after the only colon.
        const int colon = c.second.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            EXPECT_EQ(c.second.count(QLatin1Char(':')), 1) << c.first;
            EXPECT_EQ(c.second.mid(colon, 2), QStringLiteral(": ")) << c.first;
            EXPECT_NE(c.second.at(colon + 2), QLatin1Char(' ')) << c.first;
        }
    }
    // Without a whole-picture rule its values are "not measured".
    shown.facts.rules.erase(shown.facts.rules.begin());
    unit->setRadioPropertyIndex(253);
    picture->notifyLinkedCells();
    EXPECT_EQ(unit->text(), QStringLiteral("Minimum of the whole picture: ?") + kDegreesC);
    // Without rules or differences the first index of each says what is missing.
    shown.facts.rules.clear();
    shown.facts.differences.clear();
    unit->setRadioPropertyIndex(1000);
    picture->notifyLinkedCells();
    EXPECT_EQ(unit->text(), QStringLiteral("Rules:"));
    unit->setRadioPropertyIndex(2000);
    picture->notifyLinkedCells();
    EXPECT_EQ(unit->text(), QStringLiteral("Temperature difference:"));
    // Without a material only the label shows; a free cell is not rewritten.
    shown.facts = PicturePropertyFacts();
    unit->setRadioPropertyIndex(10);
    picture->notifyLinkedCells();
    EXPECT_EQ(unit->text(), QStringLiteral("Humidity:"));
    unit->setRelevancyPropertyType(TextUnitFreeText);
    unit->setText(QStringLiteral("mine"));
    shown.facts = pictureFacts();
    picture->notifyLinkedCells();
    EXPECT_EQ(unit->text(), QStringLiteral("mine"));

    // Deleting the picture leaves the label of a bound cell.
    unit->setRelevancyPropertyType(TextUnitPictureProperty);
    unit->setRadioPropertyIndex(2);
    picture->notifyLinkedCells();
    EXPECT_EQ(unit->text(), QStringLiteral("Emissivity: 0.95"));
    delete picture;
    EXPECT_EQ(unit->linkedCell(), nullptr);
    EXPECT_EQ(unit->text(), QStringLiteral("Emissivity:"));
}

TEST(TextUnit, TextsWithMarkupCharactersAndBoundCellsSurviveTheXmlForm)
{
    EnglishTexts english;
    ContentPageItemObj page;
    auto* source = new TextUnitItemV2(30, 3, 1);
    auto* copy = new TextUnitItemV2(30, 3, 1);
    page.lineAt(0)->insertCell(source);
    page.lineAt(1)->insertCell(copy);
    source->setTextSize(85);
    source->setAlignment(2);
    source->setTextColor(QColor(10, 120, 230));
    source->setTextBold(1);

    // Without a registered model nothing is read.
    source->setText(QStringLiteral("unread"));
    EXPECT_TRUE(copyThroughXml(source, copy));
    EXPECT_EQ(copy->text(), QString());
    EXPECT_EQ(copy->textSize(), 148);

    RegisteredModel model;
    for (const QString& text : {QStringLiteral("<>&"), QStringLiteral("&lt;x&amp;"), QStringLiteral("it's \"quoted\"")}) {
        source->setText(text);
        ASSERT_TRUE(copyThroughXml(source, copy));
        EXPECT_EQ(copy->text(), text);
    }
    EXPECT_EQ(copy->textSize(), 85);
    EXPECT_EQ(copy->alignment(), 2);
    EXPECT_EQ(copy->textColor(), QColor(10, 120, 230));
    EXPECT_EQ(copy->textBold(), 1);
    EXPECT_EQ(copy->relevancyPropertyType(), 0);

    // A cell bound to a picture property restores its link and shows its own picture's value
    // in the one form "label:value" (the picture has no material yet: the label alone).
    auto* picture = new RadiometricCellItem(20, 10);
    page.lineAt(2)->insertCell(picture);
    source->setRelevancyPropertyType(TextUnitPictureProperty);
    source->setLinkedCell(picture);
    source->setRadioPropertyIndex(2);
    ASSERT_TRUE(copyThroughXml(source, copy));
    EXPECT_EQ(copy->linkedCell(), picture);
    EXPECT_EQ(copy->radioPropertyIndex(), 2);
    EXPECT_EQ(copy->text(), QStringLiteral("Emissivity:"));
    // A document-property reference is kept with its characters.
    source->setLinkedCell(nullptr);
    source->setRelevancyPropertyType(TextUnitDocumentProperty);
    source->setDocumentProperty(QStringLiteral("{a<b>&c}key"));
    ASSERT_TRUE(copyThroughXml(source, copy));
    EXPECT_EQ(copy->documentProperty(), QStringLiteral("{a<b>&c}key"));
    EXPECT_EQ(copy->text(), QString()); // no such property in the model
}

TEST(TextUnit, StreamFormsKeepOrRestoreTheSizeAndAFailedReadChangesNothing)
{
    TextUnitItemV2 source(30, 3, 1);
    source.setTextSize(85);
    source.setAlignment(4);
    source.setText(QStringLiteral("Stream text"));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        source.serialize(out);
        out << qint32(0x5E57); // the next record
    }
    auto readInto = [&](TextUnitItem& cell, const QByteArray& data) {
        QDataStream in(data);
        cell.deserialize(in);
        qint32 sentinel = 0;
        in >> sentinel;
        return sentinel;
    };
    TextUnitItem first(30, 3, 1);
    EXPECT_NE(readInto(first, bytes), 0x5E57); // kind 15 leaves the size in the stream
    EXPECT_EQ(first.text(), QStringLiteral("Stream text"));
    EXPECT_EQ(first.alignment(), 4);
    EXPECT_EQ(first.textSize(), 148);
    TextUnitItemV2 second(30, 3, 1);
    EXPECT_EQ(readInto(second, bytes), 0x5E57);
    EXPECT_EQ(second.text(), QStringLiteral("Stream text"));
    EXPECT_EQ(second.textSize(), 85);

    // Cut anywhere: nothing is applied.
    for (int cut : {3, 20, 50, int(bytes.size()) - 6}) {
        TextUnitItemV2 cell(30, 3, 1);
        cell.setText(QStringLiteral("before"));
        readInto(cell, bytes.left(cut));
        EXPECT_EQ(cell.text(), QStringLiteral("before")) << cut;
        EXPECT_EQ(cell.textSize(), 148) << cut;
        EXPECT_EQ(cell.alignment(), 1) << cut;
    }
}

TEST(TextUnit, TheCaptionShowsItsNameWithoutPlaceholderAndGrowsWithIt)
{
    EnglishTexts english;
    ContentPageItemObj page;
    auto* picture = new RadiometricCellItem(20, 30);
    page.lineAt(0)->insertCell(picture);
    auto* caption = new RadiometricNameItem(8, 0, picture);
    caption->setName(QString());
    EXPECT_EQ(caption->textItem()->toPlainText(), QString());
    EXPECT_FALSE(caption->placeholderShown());
    // Emptied or laid out again as a text unit, it still shows no placeholder.
    caption->setText(QString());
    caption->updateText();
    EXPECT_EQ(caption->textItem()->toPlainText(), QString());
    caption->setText(QStringLiteral("IR_0000.jpg"));
    EXPECT_EQ(caption->name(), QStringLiteral("IR_0000.jpg"));
    EXPECT_EQ(caption->textItem()->toPlainText(), QStringLiteral("IR_0000.jpg"));
    caption->setName(QStringLiteral("IR_0001.jpg"));
    EXPECT_EQ(caption->textItem()->toPlainText(), QStringLiteral("IR_0001.jpg"));
    EXPECT_EQ(caption->textItem()->defaultTextColor(), QColor(0, 0, 0, 255));
    const double oneLine = caption->rectInParent().height();
    caption->setName(QStringLiteral("IR_0001.jpg\nsecond line"));
    EXPECT_GT(caption->rectInParent().height(), oneLine);
    EXPECT_NEAR(caption->rectInParent().height(), caption->textItem()->boundingRect().height(), 10.0);
}

namespace {

QByteArray pageStream(ContentPageItemObj* page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepareReportStream(out);
    out << qint32(11); // the template version a file holds before the page
    EXPECT_TRUE(page->writeToStream(out));
    return bytes;
}

QByteArray pageXml(ContentPageItemObj* page)
{
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(xmlNewDoc(BAD_CAST "1.0"));
    ReportTemplatePackage package;
    EXPECT_TRUE(page->toXml(doc.get(), &package));
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc.get(), &bytes, &size);
    const QByteArray out(reinterpret_cast<const char*>(bytes), size);
    xmlFree(bytes);
    return out;
}

// Reads the page XML written by pageXml into the page.
[[nodiscard]] bool readPageXml(ContentPageItemObj* page, const QByteArray& xml)
{
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(parseReportXml(xml, kReportContentXmlCap));
    ReportTemplatePackage package;
    return doc && page->fromXml(xmlDocGetRootElement(doc.get()), &package);
}

// Text, size and alignment of every text unit of the page, line by line.
QStringList textUnits(const ContentPageItemObj& page)
{
    QStringList units;
    for (int i = 0; i < page.lineCount(); ++i) {
        for (ReportCellItem* cell : page.lineAt(i)->cellsOfType(-1)) {
            if (auto* unit = dynamic_cast<TextUnitItem*>(cell))
                units << QStringLiteral("%1@%2 %3 %4 %5").arg(unit->cellKind()).arg(i).arg(unit->text()).arg(unit->textSize()).arg(unit->alignment());
        }
    }
    return units;
}

} // namespace

// The text unit kinds for the scope of a test.
class TextUnitKinds
{
public:
    TextUnitKinds()
    {
        registerReportCellKind(TextUnitCellKind, [] { return new TextUnitItem(0, 0, 1); });
        registerReportCellKind(TextUnitV2CellKind, [] { return new TextUnitItemV2(0, 0, 1); });
    }
    ~TextUnitKinds()
    {
        unregisterReportCellKind(TextUnitCellKind);
        unregisterReportCellKind(TextUnitV2CellKind);
    }
};

TEST(TextUnit, PagesWithTextUnitsReadBackFromTheirStreamAndXmlForms)
{
    TextUnitKinds kinds;
    RegisteredModel model;
    ContentPageItemObj page;
    auto* first = new TextUnitItem(20, 3, 1);
    auto* second = new TextUnitItemV2(40, 3, 1);
    auto* third = new TextUnitItemV2(64, 3, 1);
    page.lineAt(0)->insertCell(first);
    page.lineAt(0)->insertCell(second);
    page.lineAt(2)->insertCell(third);
    first->setText(QStringLiteral("Inspection report"));
    second->setText(QStringLiteral("a < b & \"c\""));
    second->setTextSize(42);
    second->setAlignment(4);
    third->setText(QStringLiteral("line one\nline two"));
    third->setTextSize(85);
    third->setAlignment(2);
    const QStringList expected = {QStringLiteral("15@0 Inspection report 148 1"),
                                  QStringLiteral("37@0 a < b & \"c\" 42 4"),
                                  QStringLiteral("37@2 line one\nline two 85 2")};
    ASSERT_EQ(textUnits(page), expected);

    // Every text unit is saved under the editor's kind 37, in both forms.
    QStringList asLatest = expected;
    asLatest[0].replace(0, 2, QStringLiteral("37"));
    const QByteArray stream = pageStream(&page);
    ContentPageItemObj fromStream;
    QDataStream in(stream);
    ASSERT_TRUE(fromStream.readFromStream(in));
    EXPECT_EQ(textUnits(fromStream), asLatest);

    const QByteArray xml = pageXml(&page);
    ContentPageItemObj fromXml;
    ASSERT_TRUE(readPageXml(&fromXml, xml));
    EXPECT_EQ(textUnits(fromXml), asLatest);

    // An older template holds kind 15, whose record has no text size: the next line's record
    // is read from where it begins.
    QByteArray legacy;
    {
        QDataStream out(&legacy, QIODevice::WriteOnly);
        prepareReportStream(out);
        out << qint32(11) << QStringLiteral("style");
        out << qint32(0) << qint32(15) << kKindsEnd << qint32(1) << qint32(37) << kKindsEnd << kAllKindsEnd;
        out << qint32(0) << kPayloadBegin << qint32(4) << QSize(64, 255) << QSize(6, 6) << QSizeF(520, 40)
            << QStringLiteral("Old title") << kPayloadEnd;
        out << qint32(1) << kPayloadBegin;
        third->serialize(out);
        out << kPayloadEnd << kPageEnd;
    }
    ContentPageItemObj fromLegacy;
    QDataStream legacyIn(legacy);
    ASSERT_TRUE(fromLegacy.readFromStream(legacyIn));
    EXPECT_EQ(textUnits(fromLegacy),
              (QStringList{QStringLiteral("15@0 Old title 148 4"), QStringLiteral("37@1 line one\nline two 85 2")}));

    writeSeed("report_page_stream", "text_units.dat", stream);
    writeSeed("report_page_stream", "text_unit_kind15.dat", legacy);
    writeSeed("report_page_xml", "text_units.xml", xml);
}

namespace {

// What a text unit shows and measures: its values, its text item's text, font, option, width
// and colour, the cell's rectangle and units, and the text item painted.
struct UnitLook
{
    std::string description;
    QImage painted;
};

UnitLook lookOf(TextUnitItem& unit, bool withPosition = true)
{
    // The cell's rectangle before its text item is asked for (which shows what a unit made
    // in a batch still waits to show).
    const QRectF rect = unit.rectInParent();
    EditTextItem* item = unit.textItem();
    const QFont font = item->font();
    const QTextOption option = item->document()->defaultTextOption();
    const QRectF bounds = item->boundingRect();
    UnitLook look;
    look.description = QStringLiteral("text '%1' shown '%2' placeholder %3 size %4 alignment %5 bold %6 colour %7 | "
                                      "font %8 %9px bold %10 | option %11 wrap %12 | width %13 bounds %14x%15 "
                                      "colour %16 | rect %17,%18 %19x%20 units %21x%22")
                           .arg(unit.text(), item->toPlainText())
                           .arg(unit.placeholderShown())
                           .arg(unit.textSize())
                           .arg(unit.alignment())
                           .arg(unit.textBold())
                           .arg(unit.textColor().rgba(), 0, 16)
                           .arg(font.family())
                           .arg(font.pixelSize())
                           .arg(font.bold())
                           .arg(int(option.alignment()))
                           .arg(int(option.wrapMode()))
                           .arg(item->textWidth())
                           .arg(bounds.width())
                           .arg(bounds.height())
                           .arg(item->defaultTextColor().rgba(), 0, 16)
                           .arg(withPosition ? rect.x() : 0)
                           .arg(withPosition ? rect.y() : 0)
                           .arg(rect.width())
                           .arg(rect.height())
                           .arg(unit.unitSize().width())
                           .arg(unit.unitSize().height())
                           .toStdString();
    look.painted = QImage(bounds.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    look.painted.fill(Qt::white);
    QPainter painter(&look.painted);
    QStyleOptionGraphicsItem style;
    style.rect = bounds.toRect();
    item->paint(&painter, &style, nullptr);
    return look;
}

struct TextUnitCase
{
    const char* name;
    QString text;
    int size;
    int alignment;
    QColor colour;
    int bold;
    int relevancy;
    QRectF rect;
};

// A cell as the factory makes it for a reader.
std::unique_ptr<TextUnitItemV2> factoryUnit()
{
    return std::make_unique<TextUnitItemV2>(0, 0, 1);
}

} // namespace

// A text unit read from its XML or stream form takes all its properties in one pass at the
// end of the read: it must show, draw and measure exactly what a cell given the same values
// one setter after the other does (placeholder, bound, several lines, every alignment).
TEST(TextUnit, AUnitReadShowsAndMeasuresWhatItsSettersMake)
{
    EnglishTexts english;
    RegisteredModel model;
    const std::vector<TextUnitCase> cases = {
        {"free text", QStringLiteral("Pump 3, bearing side: the housing is 12 K warmer"), 85, 4, QColor(10, 120, 230), 1,
         TextUnitFreeText, QRectF(16, 8, 240, 40)},
        {"placeholder", QString(), 42, 2, QColor(200, 10, 20), 0, TextUnitFreeText, QRectF(0, 0, 400, 30)},
        {"several lines", QStringLiteral("line one\nline two is longer than the cell is wide"), 148, 1, QColor(0, 0, 0), 0,
         TextUnitFreeText, QRectF(0, 0, 520, 60)},
        {"plain left", QStringLiteral("x"), 32, 0, QColor(0, 0, 0), 1, TextUnitFreeText, QRectF(0, 0, 64, 20)},
        {"bound to a document property", QString(), 37, 4, QColor(0, 90, 0), 0, TextUnitDocumentProperty,
         QRectF(0, 0, 300, 30)},
    };
    for (const TextUnitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The source, written in both forms.
        TextUnitItemV2 source(30, 3, 1);
        source.setRectInParent(c.rect, true);
        source.setTextSize(c.size);
        source.setAlignment(c.alignment);
        source.setTextColor(c.colour);
        source.setTextBold(c.bold);
        source.setRelevancyPropertyType(c.relevancy);
        source.setText(c.text);

        // XML: the cell made by its setters in the reader's order against the cell read.
        auto fromXml = factoryUnit();
        ASSERT_TRUE(copyThroughXml(&source, fromXml.get()));
        auto bySetters = factoryUnit();
        bySetters->setMaximumUnitSize(source.maximumUnitSize().width(), source.maximumUnitSize().height());
        bySetters->setMinimumUnitSize(source.minimumUnitSize().width(), source.minimumUnitSize().height());
        bySetters->setRectInParent(source.rectInParent(), true);
        bySetters->setTextSize(c.size);
        bySetters->setAlignment(c.alignment);
        bySetters->setTextColor(c.colour);
        bySetters->setTextBold(c.bold);
        bySetters->setRelevancyPropertyType(c.relevancy);
        bySetters->setText(c.text);
        const UnitLook expected = lookOf(*bySetters);
        const UnitLook read = lookOf(*fromXml);
        EXPECT_EQ(read.description, expected.description);
        EXPECT_TRUE(read.painted == expected.painted);
        // The cell is as high as its text.
        EXPECT_NEAR(fromXml->rectInParent().height(), fromXml->textItem()->boundingRect().height(), 1e-6);

        // The stream form (alignment, sizes, text, text size).
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            source.serialize(out);
        }
        auto fromStream = factoryUnit();
        {
            QDataStream in(bytes);
            fromStream->deserialize(in);
        }
        auto streamSetters = factoryUnit();
        streamSetters->setAlignment(c.alignment);
        streamSetters->setMaximumUnitSize(source.maximumUnitSize().width(), source.maximumUnitSize().height());
        streamSetters->setMinimumUnitSize(source.minimumUnitSize().width(), source.minimumUnitSize().height());
        streamSetters->setRectInParent(QRectF(streamSetters->rectInParent().topLeft(), source.rectInParent().size()), true);
        streamSetters->setText(source.text());
        streamSetters->setTextSize(c.size);
        const UnitLook streamExpected = lookOf(*streamSetters);
        const UnitLook streamRead = lookOf(*fromStream);
        EXPECT_EQ(streamRead.description, streamExpected.description);
        EXPECT_TRUE(streamRead.painted == streamExpected.painted);
    }

    // The caption of a picture is as high as its (empty) text once made.
    ContentPageItemObj page;
    auto* picture = new RadiometricCellItem(20, 30);
    page.lineAt(0)->insertCell(picture);
    RadiometricNameItem* caption = picture->captionItem();
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->textItem()->toPlainText(), QString());
    EXPECT_EQ(caption->textItem()->font().pixelSize(), 32);
    EXPECT_EQ(caption->alignment(), 4);
    EXPECT_NEAR(caption->rectInParent().height(), caption->textItem()->boundingRect().height(), 1e-6);
}

// Units made while a page is read show what they read once the read ends, as the units the
// page was written from do, in both forms; a unit whose payload the stream lacks shows the
// placeholder at its height as a new cell does.
TEST(TextUnit, UnitsOfAPageReadShowWhatTheirPageWasWrittenFrom)
{
    EnglishTexts english;
    TextUnitKinds kinds;
    RegisteredModel model;
    ContentPageItemObj source;
    // (The stream form keeps no boldness.)
    const std::vector<std::tuple<QString, int, int>> units = {
        {QStringLiteral("Inspection report"), 85, 4},
        {QString(), 42, 2},
        {QStringLiteral("line one\nline two is longer than the cell"), 148, 1},
        {QStringLiteral("x"), 32, 0}};
    for (std::size_t i = 0; i < units.size(); ++i) {
        auto* unit = new TextUnitItemV2(20 + 10 * int(i), 3, 1);
        source.lineAt(int(i))->insertCell(unit);
        unit->setTextSize(std::get<1>(units[i]));
        unit->setAlignment(std::get<2>(units[i]));
        unit->setText(std::get<0>(units[i]));
    }
    auto unitsOf = [](const ContentPageItemObj& page) {
        std::vector<TextUnitItem*> found;
        for (int i = 0; i < page.lineCount(); ++i)
            for (ReportCellItem* cell : page.lineAt(i)->cellsOfType(-1))
                if (auto* unit = dynamic_cast<TextUnitItem*>(cell))
                    found.push_back(unit);
        return found;
    };
    const std::vector<TextUnitItem*> written = unitsOf(source);
    ASSERT_EQ(written.size(), units.size());

    const QByteArray stream = pageStream(&source);
    ContentPageItemObj fromStream;
    QDataStream in(stream);
    ASSERT_TRUE(fromStream.readFromStream(in));
    ContentPageItemObj fromXml;
    ASSERT_TRUE(readPageXml(&fromXml, pageXml(&source)));
    for (const ContentPageItemObj* page : {&fromStream, &fromXml}) {
        const std::vector<TextUnitItem*> read = unitsOf(*page);
        ASSERT_EQ(read.size(), units.size());
        for (std::size_t i = 0; i < units.size(); ++i) {
            SCOPED_TRACE(i);
            const UnitLook expected = lookOf(*written[i], false);
            const UnitLook got = lookOf(*read[i], false);
            EXPECT_EQ(got.description, expected.description);
            EXPECT_TRUE(got.painted == expected.painted);
        }
    }

    // The kinds of a line whose payloads are cut off: the cell made shows the placeholder,
    // as high as its text, like a new cell.
    QByteArray cut;
    {
        QDataStream out(&cut, QIODevice::WriteOnly);
        prepareReportStream(out);
        out << qint32(11) << QStringLiteral("style");
        out << qint32(0) << qint32(37) << kKindsEnd << kAllKindsEnd;
    }
    ContentPageItemObj halfRead;
    QDataStream cutIn(cut);
    halfRead.readFromStream(cutIn);
    const std::vector<TextUnitItem*> made = unitsOf(halfRead);
    ASSERT_EQ(made.size(), 1u);
    const double height = made[0]->rectInParent().height();
    TextUnitItemV2 fresh(0, 0, 1);
    EXPECT_TRUE(made[0]->placeholderShown());
    const UnitLook placeholder = lookOf(*made[0], false);
    EXPECT_NE(placeholder.description.find("shown 'Enter text'"), std::string::npos) << placeholder.description;
    // The line's layout gives it whole units (10 pixels high).
    EXPECT_GE(height, made[0]->textItem()->boundingRect().height());
    EXPECT_LT(height, made[0]->textItem()->boundingRect().height() + 10);
    EXPECT_EQ(made[0]->textItem()->font().pixelSize(), fresh.textItem()->font().pixelSize());
    EXPECT_EQ(made[0]->textItem()->defaultTextColor(), fresh.textItem()->defaultTextColor());
}
