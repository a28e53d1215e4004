// The custom table's cells bound to a picture cell: the values they show for each index, the
// cells the unit changes refresh, the link kept through the table's XML form and the texts
// emptied when the picture cell goes.
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/model/reportModel/picturepropertyfacts.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "core/settings/basesetting.h"
#include "tests/app/ui/ExportReport/picturefacts_fixture.h"
#include "tests/app/ui/ExportReport/textcells_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace Tarvik;

using namespace PictureFactsTest;

namespace {

const QString kDegreesC = QStringLiteral("\u00B0C");
const QString kDegreesF = QStringLiteral("\u00B0F");

// The unit settings for a test, back to degrees Celsius and metres afterwards.
class BoundUnits
{
public:
    BoundUnits() { set(InternationalSetting::Celsius, InternationalSetting::Metre); }
    ~BoundUnits() { set(InternationalSetting::Celsius, InternationalSetting::Metre); }
    void set(InternationalSetting::TempUnitEnum temp, InternationalSetting::MetricSystemEnum length)
    {
        InternationalSetting().setTempUnit(temp);
        InternationalSetting().setLengthUnit(length);
    }
};

// Distance 12.5 m, emissivity 0.95, humidity 65.4, ambient 21.5, a file of 3 MiB with an
// unset shooting time; the whole-picture rule between two others (P1 before it in id order
// would be wrong: ids 0, 3, 5), and two temperature differences.
PicturePropertyFacts boundFacts()
{
    PicturePropertyFacts facts;
    facts.hasMaterial = true;
    facts.global.emissivity = 0.95f;
    facts.global.distance = 12.5f;
    facts.global.humidity = 65.4f;
    facts.global.ambientTemp = 21.5f;
    facts.global.reflectedTemp = 18.5f;
    facts.hasMeasureParams = true;
    facts.fileName = "IR_0042.jpg";
    facts.fileSize = 3145728;
    facts.thermalWidth = 320;
    facts.thermalHeight = 240;
    facts.shootTime = 0;
    facts.rules = {ruleFact(0, RuleType_Point, "P1", 36.5f, 30.5f, 33.5f),
                   ruleFact(3, RuleType_Global, "Image", 50.5f, 10.5f, 30.5f),
                   ruleFact(5, RuleType_Rectangle, "R1", 44.5f, 15.5f, 29.5f)};
    facts.differences = {differenceFact(1, "D1", 0, 5, 7.5f), differenceFact(2, "D2", 5, 0, 4.5f)};
    return facts;
}

// A page with a picture cell in its first line and a 2 x 2 custom table in its second whose
// cell (0, 0) is bound to the picture.
struct BoundPage
{
    BoundPage()
    {
        picture = new RadiometricCellItem(20, 10);
        table = new CustomTableItem(2, 2, 32, 1);
        page.lineAt(0)->insertCell(picture);
        page.lineAt(1)->insertCell(table);
        cell = table->grid()->cellAt(0, 0);
        cell->setRelevancyPropertyType(CustomCellItem::RadiometricProperty);
        cell->setLinkedCell(picture);
    }
    QString show(int index)
    {
        cell->setRadioPropertyIndex(index);
        picture->notifyLinkedCells();
        return cell->text();
    }

    ContentPageItemObj page;
    RadiometricCellItem* picture = nullptr;
    CustomTableItem* table = nullptr;
    CustomCellItem* cell = nullptr;
};

} // namespace

TEST(CustomCellBinding, APictureBoundCellShowsTheValueOfItsIndex)
{
    TextCellsTest::EnglishTexts english;
    ASSERT_TRUE(english.loaded);
    BoundUnits units;
    PictureFactsFor shown(boundFacts());
    BoundPage bound;

    const std::vector<std::pair<int, QString>> cases = {
        {2, QStringLiteral("0.95")},
        {4, QStringLiteral("12.5m")},
        {8, QStringLiteral("21.5") + kDegreesC},
        {10, QStringLiteral("65%")},
        {201, QStringLiteral("IR_0042.jpg")},
        {203, QStringLiteral("320*240")},
        {205, QStringLiteral("3.00 M")},
        {207, QStringLiteral("Unknown")},
        {251, QStringLiteral(" 50.5") + kDegreesC},
        {1000, QStringLiteral("P1: Maximum")},
        {1001, QStringLiteral(" 36.5") + kDegreesC}, // the first rule in id order that is not the picture's
        {1003, QStringLiteral(" 30.5") + kDegreesC},
        {1006, QStringLiteral("R1: Maximum")},
        {1011, QStringLiteral(" 29.5") + kDegreesC},
        {1010, QStringLiteral("R1: Average")},
        {1013, QString()}, // no third such rule
        {2000, QStringLiteral("D1(P1.Max - R1.Min)")},
        {2003, QStringLiteral(" 4.5") + kDegreesC},
        {2005, QString()}, // no third difference
    };
    for (const auto& c : cases)
        EXPECT_EQ(bound.show(c.first), c.second) << c.first;

    // Label indexes, index 259 and indexes the picture has no value for change nothing.
    bound.cell->setText(QStringLiteral("label"));
    for (int index : {1, 3, 9, 259, 300, 999})
        EXPECT_EQ(bound.show(index), QStringLiteral("label")) << index;
    // A difference is shown as computed, with the current unit's symbol.
    units.set(InternationalSetting::Fahrenheit, InternationalSetting::Metre);
    EXPECT_EQ(bound.show(2003), QStringLiteral(" 4.5") + kDegreesF);
    units.set(InternationalSetting::Celsius, InternationalSetting::Metre);

    // Without a material the picture's values and rules are empty, "Unknown" included.
    shown.facts = PicturePropertyFacts();
    for (int index : {2, 207, 257, 1001, 2001}) {
        bound.cell->setText(QStringLiteral("old"));
        EXPECT_EQ(bound.show(index), QString()) << index;
    }
    // A free or document cell, or a cell without link, is not rewritten.
    shown.facts = boundFacts();
    bound.cell->setText(QStringLiteral("mine"));
    bound.cell->setRelevancyPropertyType(CustomCellItem::FreeText);
    EXPECT_EQ(bound.show(2), QStringLiteral("mine"));
    bound.cell->setRelevancyPropertyType(CustomCellItem::DocumentProperty);
    EXPECT_EQ(bound.show(2), QStringLiteral("mine"));
    bound.cell->setRelevancyPropertyType(CustomCellItem::RadiometricProperty);
    bound.cell->setLinkedCell(nullptr);
    bound.cell->refreshRadiometricText();
    EXPECT_EQ(bound.cell->text(), QStringLiteral("mine"));
}

TEST(CustomCellBinding, UnitChangesRefreshOnlyTheCellsOfThatUnit)
{
    TextCellsTest::EnglishTexts english;
    BoundUnits units;
    PictureFactsFor shown(boundFacts());
    BoundPage bound;
    CustomTableItem* table = bound.table;
    // (0, 0) the distance, (0, 1) the ambient temperature, (1, 0) a rule's maximum, (1, 1) the
    // emissivity.
    const std::vector<std::pair<std::pair<int, int>, int>> cells = {{{0, 0}, 4}, {{0, 1}, 8}, {{1, 0}, 1001}, {{1, 1}, 2}};
    for (const auto& c : cells) {
        CustomCellItem* cell = table->grid()->cellAt(c.first.first, c.first.second);
        cell->setRelevancyPropertyType(CustomCellItem::RadiometricProperty);
        cell->setLinkedCell(bound.picture);
        cell->setRadioPropertyIndex(c.second);
    }
    bound.picture->notifyLinkedCells();
    auto text = [table](int row, int column) { return table->grid()->cellAt(row, column)->text(); };
    ASSERT_EQ(text(0, 0), QStringLiteral("12.5m"));
    ASSERT_EQ(text(0, 1), QStringLiteral("21.5") + kDegreesC);
    ASSERT_EQ(text(1, 0), QStringLiteral(" 36.5") + kDegreesC);
    ASSERT_EQ(text(1, 1), QStringLiteral("0.95"));

    shown.facts.global.emissivity = 0.5f; // shows whether a cell was refreshed
    units.set(InternationalSetting::Fahrenheit, InternationalSetting::Foot);
    table->tempUnitChanged(InternationalSetting::Celsius, InternationalSetting::Fahrenheit);
    EXPECT_EQ(text(0, 0), QStringLiteral("12.5m"));
    EXPECT_EQ(text(0, 1), QStringLiteral("70.7") + kDegreesF);
    EXPECT_EQ(text(1, 0), QStringLiteral(" 97.7") + kDegreesF);
    EXPECT_EQ(text(1, 1), QStringLiteral("0.95"));
    table->lengthUnitChanged(InternationalSetting::Metre, InternationalSetting::Foot);
    EXPECT_EQ(text(0, 0), QStringLiteral("41.0ft"));
    EXPECT_EQ(text(1, 1), QStringLiteral("0.95"));
}

TEST(CustomCellBinding, TheLinkSurvivesTheXmlFormAndADeletedPictureEmptiesItsCells)
{
    RegisteredModel editor;
    PictureFactsFor shown(boundFacts());
    BoundPage bound;
    bound.cell->setRadioPropertyIndex(2);
    CustomCellItem* document = bound.table->grid()->cellAt(0, 1);
    document->setRelevancyPropertyType(CustomCellItem::DocumentProperty);
    document->setText(QStringLiteral("kept"));

    auto* copy = new CustomTableItem(1, 1, 32, 1);
    ASSERT_TRUE(bound.page.lineAt(2)->insertCell(copy));
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "line");
    ReportTemplatePackage package;
    ASSERT_TRUE(bound.table->writeXml(root, &package));
    ASSERT_TRUE(copy->readXml(root->children, &package));
    xmlFreeNode(root);
    ASSERT_EQ(copy->rowCount(), 2);
    CustomCellItem* linked = copy->grid()->cellAt(0, 0);
    EXPECT_EQ(linked->linkedCell(), bound.picture);
    EXPECT_EQ(linked->radioPropertyIndex(), 2);
    EXPECT_EQ(copy->grid()->cellAt(1, 1)->linkedCell(), nullptr);
    bound.picture->notifyLinkedCells();
    EXPECT_EQ(linked->text(), QStringLiteral("0.95"));

    // A link to a place without picture cell (the table itself, nothing at all) stays unlinked.
    for (const char* place : {"<lineNum>1</lineNum><ordinalNum>0</ordinalNum>", "<lineNum>7</lineNum><ordinalNum>0</ordinalNum>",
                              "<lineNum>0</lineNum>"}) {
        const QByteArray xml = QByteArrayLiteral("<line><Cell><id/><serialNum>0</serialNum><type>customTableCell</type><property><table>"
                                                 "<rowCount>1</rowCount><colCount>1</colCount><row><col><text>t</text>"
                                                 "<relevancyPropertyType>2</relevancyPropertyType><linkCell>")
            + place + QByteArrayLiteral("</linkCell><radioPropertyIndex>2</radioPropertyIndex></col></row></table></property></Cell></line>");
        std::unique_ptr<xmlDoc, XmlDocDeleter> doc(parseReportXml(xml, kReportContentXmlCap));
        ASSERT_TRUE(doc);
        auto* other = new CustomTableItem(1, 1, 32, 1);
        ASSERT_TRUE(bound.page.lineAt(3)->insertCell(other));
        ASSERT_TRUE(other->readXml(xmlDocGetRootElement(doc.get())->children, &package));
        EXPECT_EQ(other->grid()->cellAt(0, 0)->linkedCell(), nullptr) << place;
        EXPECT_EQ(other->grid()->cellAt(0, 0)->radioPropertyIndex(), 2) << place;
    }

    // Deleting the picture empties the radiometric cells linked to it and keeps the others.
    ASSERT_EQ(bound.cell->text(), QStringLiteral("0.95"));
    delete bound.picture;
    EXPECT_EQ(bound.cell->linkedCell(), nullptr);
    EXPECT_EQ(linked->linkedCell(), nullptr);
    EXPECT_EQ(bound.cell->text(), QString());
    EXPECT_EQ(linked->text(), QString());
    EXPECT_EQ(bound.cell->radioPropertyIndex(), 2);
    EXPECT_EQ(document->text(), QStringLiteral("kept"));
}
