// What the information and measurement tables show of their linked picture: the fields and
// their units, hiding and showing fields, typed values, the analysis states, the loss of the
// picture cell and the ".art" form.
#include "tests/app/ui/ExportReport/infotable_fixture.h"

#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/arearesitem.h"
#include "app/ui/ExportReport/reportCell/biologyinfoitem.h"
#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/expertmeasureitem.h"
#include "app/ui/ExportReport/reportCell/globalmeasureitem.h"
#include "app/ui/ExportReport/reportCell/instrumentinfoitem.h"
#include "app/ui/ExportReport/reportCell/pictureinfoitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "core/units/units.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Tarvik;
using InfoTableTest::Page;
using InfoTableTest::selectable;
using InfoTableTest::text;

namespace {

using Units = InfoTableTest::Settings;

// Owns a node tree that belongs to no document. xmlFreeNode also frees the children, so elements
// found or added below the node live just as long as this holder, and a child that is freed
// separately must be unlinked first. Keep one holder for each tree.
struct XmlNode
{
    explicit XmlNode(xmlNodePtr node) : node(node) {}
    ~XmlNode() { xmlFreeNode(node); }
    xmlNodePtr node;
};

// The cell's ".art" element written and read into a cell the factory makes for its type.
InfoTableItem* saveAndReload(Page& page, ReportCellItem* cell)
{
    // The same package serves the writing and the reading. The result is null when no element was
    // written or the factory makes no information table for its type. Failures are reported with
    // EXPECT and an explicit return, because ASSERT cannot be used in a function that returns a
    // value.
    ReportTemplatePackage package;
    XmlNode parent(xmlNewNode(nullptr, BAD_CAST "line"));
    EXPECT_TRUE(cell->writeXml(parent.node, &package));
    xmlNodePtr element = findXmlChildElement(parent.node, "Cell");
    EXPECT_NE(element, nullptr);
    if (!element)
        return nullptr;
    // The factory knows the cell kinds once they are registered. This runs many times in one test
    // process, so registering again has to be harmless.
    registerReportCells();
    const int kind = cellKindFromTypeName(xmlChildText(element, "type"));
    auto* read = dynamic_cast<InfoTableItem*>(createFreeReportCell(kind));
    EXPECT_NE(read, nullptr) << xmlChildText(element, "type");
    if (!read)
        return nullptr;
    // The cell joins the page before it reads its element, because a link is stored as a line and
    // a position in that line and has to be resolved against the page's cells. The page owns the
    // cell from here on, so the returned pointer is valid as long as the page.
    page.add(read);
    EXPECT_TRUE(read->readXml(element, &package));
    return read;
}

// The table's ".art" element written and read into `read`, with the table's field choice or with
// the choice taken out of the element (a template written without one).
bool readWrittenElement(ReportCellItem* written, ReportCellItem* read, bool withChoice)
{
    ReportTemplatePackage package;
    XmlNode parent(xmlNewNode(nullptr, BAD_CAST "line"));
    if (!written->writeXml(parent.node, &package))
        return false;
    xmlNodePtr element = findXmlChildElement(parent.node, "Cell");
    if (!element)
        return false;
    if (!withChoice) {
        // The choice sits in the "property" child of the cell element. When it is not found the
        // helper returns false, so a comparison without a choice cannot pass by reading an element
        // that still had one or was laid out differently.
        xmlNodePtr choice = findXmlChildElement(findXmlChildElement(element, "property"), "visConfig");
        if (!choice)
            return false;
        // Unlinking comes first: the holder of the parent frees the whole tree at the end and
        // would otherwise reach the node freed here a second time.
        xmlUnlinkNode(choice);
        xmlFreeNode(choice);
    }
    return read->readXml(element, &package);
}

xmlNodePtr visConfig(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    // The returned element is detached. The caller either adds it to a tree, which then owns it,
    // or puts it in an XmlNode. The second text of an entry is written unchanged, so tests can
    // also pass values such as "TRUE" or "1".
    xmlNodePtr config = xmlNewNode(nullptr, BAD_CAST "visConfig");
    for (const auto& entry : entries) {
        xmlNodePtr visible = newXmlTextElement("visible", std::string(entry.second));
        xmlNewProp(visible, BAD_CAST "id", BAD_CAST entry.first);
        appendXmlChild(config, visible);
    }
    return config;
}

// ---------------------------------------------------------------- device

TEST(DeviceInfoCell, ANewCellShowsTheFourteenLabelsInSevenRowsWithSelectableValueCells)
{
    // Declared before the page and the cells, so the locale, time zone and units are taken back
    // after those have been destroyed.
    Units units;
    Page page;
    auto* device = page.add(new DeviceInfoItemV2(32));
    EXPECT_EQ(device->titleText(), QStringLiteral("Test conditions"));
    ASSERT_EQ(device->rowCount(), 7);
    ASSERT_EQ(device->columnCount(), 4);
    const char* labels[] = {"Location", "Time", "Device name", "Picture number", "Rated current",
                            "Load current", "Instrument serial number", "Test equipment",
                            "Emissivity", "Test distance", "Humidity",
                            "Ambient temperature", "Weather", "Wind speed"};
    // Two fields share a row, each with a label cell and a value cell to its right. Key 7 is in
    // row 7 / 2 = 3, its label in column 7 % 2 * 2 = 2 and its value in column 3.
    for (int key = 0; key < 14; ++key) {
        EXPECT_EQ(text(device, key / 2, key % 2 * 2), QString::fromLatin1(labels[key])) << key;
        EXPECT_EQ(text(device, key / 2, key % 2 * 2 + 1), QString()) << key;
        EXPECT_FALSE(selectable(device, key / 2, key % 2 * 2)) << key;
        EXPECT_TRUE(selectable(device, key / 2, key % 2 * 2 + 1)) << key;
    }
}

TEST(DeviceInfoCell, LinkedToAnAnalysedPictureItShowsThePictureDataInTheUnitsOfTheSettings)
{
    Units units;
    // The units are set before the link is made, because the values are turned into text when the
    // picture data arrives.
    Units::setUnits(InternationalSetting::Fahrenheit, InternationalSetting::Millimetre, InternationalSetting::SquareMetre);
    InfoTableTest::PictureData data;
    Page page;
    // The facts must be in place before setLinkedCell(), which looks them up at once. A cell
    // without an entry yields an empty LinkedPictureData.
    data.byCell[page.picture] = InfoTableTest::analysedPicture();
    auto* device = page.add(new DeviceInfoItemV2(32));
    device->setLinkedCell(page.picture);
    // Indexed by field key. The empty entries are fields the picture has no fact for, such as
    // location, currents and weather. The rest is converted: 22:13:20 UTC is 23:13:20 in Berlin's
    // winter time, 0.5 m is 500.0 mm, and 25 degrees Celsius is 25 * 9 / 5 + 32 = 77.0 Fahrenheit.
    const QString expected[14] = {QString(),
                                  QStringLiteral("2023-11-14 23:13:20"),
                                  QString(),
                                  QStringLiteral("IR_0042.jpg"),
                                  QString(),
                                  QString(),
                                  QStringLiteral("SN0012345678"),
                                  QStringLiteral("CX640"),
                                  QStringLiteral("0.95"),
                                  QStringLiteral("500.0mm"),
                                  QStringLiteral("55%"),
                                  QStringLiteral("77.0") + temperatureUnitSymbol(InternationalSetting::Fahrenheit),
                                  QString(),
                                  QString()};
    for (int key = 0; key < 14; ++key)
        EXPECT_EQ(text(device, key / 2, key % 2 * 2 + 1), expected[key]) << key;

    // A time word of 4291722061 is no time.
    data.byCell[page.picture].facts.shootTime = 4291722061LL;
    // Changing the stored facts does not reach the table by itself. The notification makes the
    // linked cells look their data up again.
    page.picture->notifyLinkedCells();
    EXPECT_EQ(text(device, 0, 3), QString());
}

TEST(DeviceInfoCell, HidingFieldsPacksTheRestAndTypedValuesGoToTheShownField)
{
    Units units;
    Page page;
    auto* device = page.add(new DeviceInfoItemV2(32));
    // With the first field hidden, 13 remain and still need 7 rows. The later ones each move up
    // one place, so the last, "Wind speed", has index 12 and lands in row 6, column 0. The pair
    // beside it stays blank and cannot be selected.
    device->setFieldVisible(0, false);
    EXPECT_EQ(text(device, 0, 0), QStringLiteral("Time"));
    ASSERT_EQ(device->rowCount(), 7);
    EXPECT_EQ(text(device, 6, 0), QStringLiteral("Wind speed"));
    EXPECT_EQ(text(device, 6, 2), QString());
    EXPECT_EQ(text(device, 6, 3), QString());
    EXPECT_FALSE(selectable(device, 6, 3));

    // Twelve fields are left, which fill six rows exactly, so the last row has to go.
    device->setFieldVisible(1, false);
    EXPECT_EQ(device->rowCount(), 6);
    EXPECT_EQ(text(device, 0, 0), QStringLiteral("Device name"));
    // Row 2, column 3 is the sixth shown field: key 7.
    device->setUnitCellText(5, QStringLiteral("Typed"));
    // fieldTexts() is indexed by key and includes hidden fields, while setUnitCellText() counts
    // the shown ones. With keys 0 and 1 hidden, shown index 5 is key 7.
    EXPECT_EQ(device->fieldTexts()[7].second, QStringLiteral("Typed"));
    EXPECT_EQ(device->fieldTexts()[7].first, QStringLiteral("Test equipment"));

    // Shown again: the pair appears in the last row, selectable.
    device->setFieldVisible(1, true);
    EXPECT_EQ(device->rowCount(), 7);
    EXPECT_TRUE(selectable(device, 6, 1));
    EXPECT_EQ(text(device, 6, 0), QStringLiteral("Wind speed"));
    // Unknown keys change nothing.
    device->setFieldVisible(40, false);
    // The map holds an entry for each of the 14 fields, hidden or shown. Key 40 must not add
    // another one.
    EXPECT_EQ(device->visibleFields().size(), 14u);
}

TEST(DeviceInfoCell, ATypedValueSurvivesATemplateSaveAndReload)
{
    Units units;
    Page page;
    auto* device = page.add(new DeviceInfoItemV2(32));
    device->setFieldVisible(1, false);
    // Key 4 is the fourth shown field now: row 1, column 3.
    device->setUnitCellText(3, QStringLiteral("16 A"));
    // With key 1 hidden, each shown index from 1 on stands for the key one higher. Index 11 is
    // therefore key 12, the weather, in row 11 / 2 = 5 and value column 3.
    device->setUnitCellText(11, QStringLiteral("Sunny"));
    InfoTableItem* read = saveAndReload(page, device);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->type(), DeviceInfoItemV2::Type);
    // The reloaded table needs both the choice and the texts. If the choice were lost, key 1 would
    // be shown again and both typed values would move one place further.
    EXPECT_EQ(read->visibleFields(), device->visibleFields());
    EXPECT_EQ(text(read, 1, 3), QStringLiteral("16 A"));
    EXPECT_EQ(text(read, 5, 3), QStringLiteral("Sunny"));
    EXPECT_EQ(read->fieldTexts()[4].second, QStringLiteral("16 A"));
    EXPECT_EQ(read->fieldTexts()[12].second, QStringLiteral("Sunny"));
    EXPECT_EQ(read->rowCount(), 7);
    EXPECT_EQ(text(read, 6, 2), QString());
}

// An unlinked table of a template reads the same with its field choice and without one, and
// its page written again (which always carries the choice) reads back the same: its fields in
// their places under their own labels, the values the user typed kept. Without a choice the
// table kept the template's texts where they stood, and the page written again showed its
// fields instead (fuzzing finding: the table read 32 x 91 units and came back 32 x 76).
TEST(DeviceInfoCell, AnUnlinkedTemplateTableReadsTheSameWithOrWithoutItsFieldChoice)
{
    Units units;
    registerReportCells();
    for (const bool withChoice : {true, false}) {
        SCOPED_TRACE(withChoice ? "with its field choice" : "without a field choice");
        Page page;
        auto* device = page.add(new DeviceInfoItemV2(32));
        // Three cells are overwritten: two labels and one value. The labels must come back as the
        // table's own words, because they belong to the fields, while the value at row 2, column 3
        // is the user's text for key 5 and must stay.
        device->setCellData(0, 0, QStringLiteral("Ort"), TableCellGrid::TextRole);
        device->setCellData(1, 0, QStringLiteral("Ger\u00e4tename und Standort der Anlage"), TableCellGrid::TextRole);
        device->setCellData(2, 3, QStringLiteral("Umspannwerk Nord"), TableCellGrid::TextRole);
        auto* read = page.add(new DeviceInfoItemV2(0));
        ASSERT_TRUE(readWrittenElement(device, read, withChoice));
        // The list holds the table as first read and then the same table after one more writing
        // and reading. The second is made while the list is built, so both exist before the first
        // check runs.
        for (InfoTableItem* shown : {static_cast<InfoTableItem*>(read), saveAndReload(page, read)}) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(text(shown, 0, 0).toStdString(), "Location");
            EXPECT_EQ(text(shown, 1, 0).toStdString(), "Device name");
            EXPECT_EQ(text(shown, 2, 3).toStdString(), "Umspannwerk Nord");
            EXPECT_EQ(text(shown, 0, 2).toStdString(), "Time");
            EXPECT_EQ(shown->rowCount(), 7);
            // For the first entry this compares the table with itself. It matters for the second,
            // where the size has to survive being written and read again.
            EXPECT_EQ(shown->unitSize(), read->unitSize());
        }
    }
}

// ---------------------------------------------------------------- instrument

TEST(InstrumentInfoCell, TheSerialNumberShowsItsLastNineCharactersBeforeAnyNul)
{
    Units units;
    InfoTableTest::PictureData data;
    Page page;
    auto* instrument = page.add(new InstrumentInfoItemV3(32));
    const struct
    {
        // The third serial needs the explicit length of 16, since a plain literal would end at the
        // NUL. The order of the two cuts shows there: cutting at the NUL first gives "12345",
        // whereas taking the last nine characters first would give "BCDEFGHIJ". "ABC123456789"
        // simply loses its first three characters, and a shorter serial stays whole.
        std::string serial;
        const char* shown;
    } cases[] = {{"ABC123456789", "123456789"}, {"AB123", "AB123"}, {std::string("12345\0ABCDEFGHIJ", 16), "12345"}};
    data.byCell[page.picture] = InfoTableTest::analysedPicture();
    instrument->setLinkedCell(page.picture);
    for (const auto& c : cases) {
        // The link is made once, before the loop. Each serial then arrives through a notification,
        // so the loop also checks that an existing link refreshes its texts.
        data.byCell[page.picture].facts.serialNumber = c.serial;
        page.picture->notifyLinkedCells();
        EXPECT_EQ(text(instrument, 1, 1), QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(text(instrument, 0, 1), QStringLiteral("CX640"));
    EXPECT_EQ(text(instrument, 2, 1), QStringLiteral("2023-11-14 23:13:20"));

    instrument->setFieldVisible(0, false);
    ASSERT_EQ(instrument->rowCount(), 2);
    EXPECT_EQ(text(instrument, 0, 0), QStringLiteral("Serial number"));
    EXPECT_EQ(text(instrument, 1, 0), QStringLiteral("Shooting time"));
}

TEST(InstrumentInfoCell, ATemplateHidingEveryShownFieldOfALinkedTableKeepsTheTitleAcrossTheTable)
{
    Units units;
    // A template page: a picture in line 0 and, in line 1, an instrument table linked to it
    // whose field choice hides the one field it names. No row is shown until the link makes
    // the rows of the fields shown by default again, at the width of the table read.
    ReportTemplatePackage package;
    XmlNode page(xmlNewNode(nullptr, BAD_CAST "Page"));
    xmlAddChild(page.node, newXmlTextElement("type", std::string("content")));
    // These two cells serve just to write their elements and are in no page. The table has no link
    // of its own, which is why its position is put into the element by hand further down.
    RadiometricCellItem picture(17, 10);
    InstrumentInfoItemV3 written(32);
    for (int line = 0; line < 2; ++line) {
        xmlNodePtr row = xmlNewNode(nullptr, BAD_CAST "Row");
        xmlAddChild(row, newXmlTextElement("id", std::to_string(line)));
        xmlAddChild(page.node, row);
        ReportCellItem* cell = line == 0 ? static_cast<ReportCellItem*>(&picture) : &written;
        ASSERT_TRUE(cell->writeXml(row, &package));
    }
    xmlNodePtr table = findXmlChildElement(xmlGetLastChild(page.node), "Cell");
    ASSERT_NE(table, nullptr);
    xmlNodePtr link = findXmlChildElement(table, "linkCell");
    ASSERT_NE(link, nullptr);
    xmlAddChild(link, newXmlTextElement("lineNum", std::string("0")));
    xmlAddChild(link, newXmlTextElement("ordinalNum", std::string("0")));
    xmlNodePtr property = findXmlChildElement(table, "property");
    ASSERT_NE(property, nullptr);
    if (xmlNodePtr old = findXmlChildElement(property, "visConfig")) {
        xmlUnlinkNode(old);
        xmlFreeNode(old);
    }
    // Replaces the choice the table wrote for itself with one that names a single field, key 0,
    // and hides it.
    xmlAddChild(property, visConfig({{"0", "false"}}));

    registerReportCells();
    ContentPageItemObj read;
    ASSERT_TRUE(read.fromXml(page.node, &package));
    auto* instrument = dynamic_cast<InfoTableItem*>(read.cellAt(1, 0));
    ASSERT_NE(instrument, nullptr);
    // Key 0 stays hidden while keys 1 and 2 are shown, which makes two rows.
    ASSERT_EQ(instrument->rowCount(), 2);
    const TableTextCellItem* title = instrument->grid()->titleCell();
    // The title has to span the full table although the rows were made anew after the reading. Its
    // height is compared with that of a newly built table, so a title laid out at another width
    // and wrapped would be noticed.
    EXPECT_EQ(title->width(), instrument->rectInParent().width());
    EXPECT_EQ(title->height(), written.grid()->titleCell()->height());
}

TEST(InstrumentInfoCell, AFieldChoiceNamingSomeFieldsKeepsTheOthersShownAndReadsBackAsWritten)
{
    Units units;
    // A template page with an unlinked instrument table in line 0 whose field choice names only
    // some of the fields: the fields it does not name stay shown, each in its row, and the page
    // written again reads back with the same rows and the same height.
    const struct
    {
        // The lists can still be read in the loop because initialising the aggregate with braces
        // extends the life of their backing arrays to that of the cases. Giving the struct a
        // constructor would end that. The last case names key 2 before key 1, so the order of the
        // entries must not matter either.
        std::initializer_list<std::pair<const char*, const char*>> entries;
        std::vector<QString> labels;
    } cases[] = {
        {{{"0", "false"}}, {QStringLiteral("Serial number"), QStringLiteral("Shooting time")}},
        {{{"1", "true"}}, {QStringLiteral("Instrument model"), QStringLiteral("Serial number"), QStringLiteral("Shooting time")}},
        {{{"2", "false"}, {"1", "false"}}, {QStringLiteral("Instrument model")}},
    };
    registerReportCells();
    for (const auto& c : cases) {
        // The three cases expect 2, 3 and 1 rows, so the number alone tells which one failed.
        SCOPED_TRACE(c.labels.size());
        ReportTemplatePackage package;
        XmlNode page(xmlNewNode(nullptr, BAD_CAST "Page"));
        xmlAddChild(page.node, newXmlTextElement("type", std::string("content")));
        xmlNodePtr row = xmlNewNode(nullptr, BAD_CAST "Row");
        xmlAddChild(row, newXmlTextElement("id", std::string("0")));
        xmlAddChild(page.node, row);
        InstrumentInfoItemV3 written(32);
        ASSERT_TRUE(written.writeXml(row, &package));
        xmlNodePtr property = findXmlChildElement(findXmlChildElement(row, "Cell"), "property");
        ASSERT_NE(property, nullptr);
        // The table has written a choice of its own. It is taken out so that the element holds the
        // one under test and no second one.
        if (xmlNodePtr old = findXmlChildElement(property, "visConfig")) {
            xmlUnlinkNode(old);
            xmlFreeNode(old);
        }
        xmlAddChild(property, visConfig(c.entries));

        ContentPageItemObj read;
        ASSERT_TRUE(read.fromXml(page.node, &package));
        auto* instrument = dynamic_cast<InfoTableItem*>(read.cellAt(0, 0));
        ASSERT_NE(instrument, nullptr);
        ASSERT_EQ(instrument->rowCount(), int(c.labels.size()));
        for (int i = 0; i < int(c.labels.size()); ++i)
            EXPECT_EQ(text(instrument, i, 0), c.labels[size_t(i)]);

        // The document owns the tree that toXml() builds in it, so this one needs no XmlNode. It
        // has to stay alive until the second page has been read from its root.
        std::unique_ptr<xmlDoc, XmlDocDeleter> doc(xmlNewDoc(BAD_CAST "1.0"));
        ASSERT_TRUE(read.toXml(doc.get(), &package));
        ContentPageItemObj again;
        ASSERT_TRUE(again.fromXml(xmlDocGetRootElement(doc.get()), &package));
        auto* reread = dynamic_cast<InfoTableItem*>(again.cellAt(0, 0));
        ASSERT_NE(reread, nullptr);
        // The second reading is compared with the first and not with the case's list. What counts
        // here is that writing and reading a page once more changes neither its rows, its size nor
        // its choice.
        EXPECT_EQ(reread->rowCount(), instrument->rowCount());
        EXPECT_EQ(reread->unitSize(), instrument->unitSize());
        EXPECT_EQ(reread->visibleFields(), instrument->visibleFields());
        for (int i = 0; i < reread->rowCount(); ++i)
            EXPECT_EQ(text(reread, i, 0), text(instrument, i, 0));
    }
}

TEST(InstrumentInfoCell, CameraTextsWaitForTheAnalysisAndTheTimeTellsAnUnknownOne)
{
    Units units;
    InfoTableTest::PictureData data;
    Page page;
    auto* instrument = page.add(new InstrumentInfoItemV3(32));
    EXPECT_EQ(instrument->rowCount(), 3);
    // The picture is known but not yet analysed. The model and serial number stay blank until it
    // is, while the shooting time is shown already.
    LinkedPictureData waiting = InfoTableTest::analysedPicture();
    waiting.analysed = false;
    data.byCell[page.picture] = waiting;
    instrument->setLinkedCell(page.picture);
    EXPECT_EQ(text(instrument, 0, 1), QString());
    EXPECT_EQ(text(instrument, 1, 1), QString());
    EXPECT_EQ(text(instrument, 2, 1), QStringLiteral("2023-11-14 23:13:20"));
    data.byCell[page.picture].analysed = true;
    page.picture->notifyLinkedCells();
    EXPECT_EQ(text(instrument, 0, 1), QStringLiteral("CX640"));
    // "SN0012345678" has twelve characters, and the last nine of them are shown.
    EXPECT_EQ(text(instrument, 1, 1), QStringLiteral("012345678"));

    // A time of 0 in an analysed picture reads "Unknown". The empty data set a few lines further
    // on also has no time, but there the cell is blank: the word is kept for a picture that is
    // there and does not tell its time.
    data.byCell[page.picture].facts.shootTime = 0;
    page.picture->notifyLinkedCells();
    EXPECT_EQ(text(instrument, 2, 1), QStringLiteral("Unknown"));
    data.byCell[page.picture] = LinkedPictureData();
    page.picture->notifyLinkedCells();
    EXPECT_EQ(text(instrument, 2, 1), QString());

    // The picture cell goes: all three fields again, empty.
    instrument->setFieldVisible(1, false);
    // Deleting the picture cell has to clear the table's link and also its field choice: the
    // serial number was hidden just before, yet three rows are expected afterwards. The fixture's
    // pointer is cleared because it would otherwise dangle.
    delete page.picture;
    page.picture = nullptr;
    EXPECT_EQ(instrument->linkedCell(), nullptr);
    ASSERT_EQ(instrument->rowCount(), 3);
    EXPECT_EQ(text(instrument, 1, 0), QStringLiteral("Serial number"));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(text(instrument, row, 1), QString()) << row;
}

// ---------------------------------------------------------------- picture information

TEST(PictureInfoCell, NameResolutionSizeAndTimeOfThePicture)
{
    // The name ends at the first dot, so "a.b.jpg" gives "a". The size is divided by 1048576 and
    // shown with two decimals in the locale's own form: 1572864 gives 1.50, a quarter of 1048576
    // gives 0.25, and 5000 rounds down to 0.00.
    const struct
    {
        QLocale locale;
        std::string fileName;
        int width;
        int height;
        int32_t size;
        const char* name;
        const char* sizeText;
    } cases[] = {
        {QLocale::c(), "IR_0001.jpg", 640, 512, 3 * 1048576, "IR_0001", "3.00 M"},
        {QLocale::c(), "a.b.jpg", 320, 240, 1572864, "a", "1.50 M"},
        {QLocale::c(), "nodot", 160, 120, 1048576 / 4, "nodot", "0.25 M"},
        {QLocale(QLocale::German, QLocale::Germany), "IR_0001.jpg", 640, 512, 3 * 1048576, "IR_0001", "3,00 M"},
        // A plain picture: no name, no thermal picture, no size.
        {QLocale::c(), "", 0, 0, 5000, "", "0.00 M"},
    };
    for (const auto& c : cases) {
        // Built anew for each case and before the table, because the locale decides the decimal
        // sign at the moment the size is turned into text.
        Units units(c.locale);
        InfoTableTest::PictureData data;
        Page page;
        LinkedPictureData picture = InfoTableTest::analysedPicture();
        picture.facts.fileName = c.fileName;
        picture.facts.thermalWidth = c.width;
        picture.facts.thermalHeight = c.height;
        picture.facts.fileSize = c.size;
        data.byCell[page.picture] = picture;
        auto* info = page.add(new PictureInfoItem(32));
        EXPECT_EQ(info->rowCount(), 4);
        info->setLinkedCell(page.picture);
        EXPECT_EQ(text(info, 0, 1), QString::fromStdString(c.name));
        // The cell is checked against the shared helper and, on the next line, against the literal
        // form, so a change to the helper's wording would also show up.
        EXPECT_EQ(text(info, 1, 1), resolutionText(unsigned(c.width), unsigned(c.height)));
        EXPECT_EQ(text(info, 1, 1), QStringLiteral("%1 × %2").arg(c.width).arg(c.height));
        EXPECT_EQ(text(info, 2, 1), QString::fromUtf8(c.sizeText)) << c.fileName;
        EXPECT_EQ(text(info, 3, 1), QStringLiteral("2023-11-14 23:13:20"));
    }
}

TEST(PictureInfoCell, HidingTwoFieldsLeavesNameAndTimeAndAFifthRowIsNeverAdded)
{
    Units units;
    Page page;
    auto* info = page.add(new PictureInfoItem(32));
    info->setFieldVisible(1, false);
    info->setFieldVisible(2, false);
    ASSERT_EQ(info->rowCount(), 2);
    EXPECT_EQ(text(info, 0, 0), QStringLiteral("Picture name"));
    EXPECT_EQ(text(info, 1, 0), QStringLiteral("Shooting time"));
    info->setFieldVisible(1, true);
    info->setFieldVisible(2, true);
    // Showing a field that is already shown must do nothing. Adding a row for each call would give
    // five rows here.
    info->setFieldVisible(2, true);
    EXPECT_EQ(info->rowCount(), 4);
}

// A picture or instrument table of a template in the template's own words, with one row,
// reads the same with its field choice and without one, and its page written again (which
// always carries the choice) reads back the same: without a choice the table kept the
// template's texts and rows, with one it showed its fields, so a template without a choice
// read one way and came back another (fuzzing finding: a picture table 0 x 71 units came back
// 0 x 108).
TEST(PictureInfoCell, ATemplateTableWithoutAFieldChoiceReadsAsWithEveryFieldShown)
{
    Units units;
    registerReportCells();
    // A maker is used instead of a single cell because each kind is needed three times: once to
    // write the element and twice to read it. The page takes ownership of each new cell.
    const std::function<InfoTableItem*()> makers[] = {[] { return new PictureInfoItem(32); },
                                                      [] { return new InstrumentInfoItemV3(32); }};
    for (const auto& make : makers) {
        Page page;
        InfoTableItem* written = page.add(make());
        SCOPED_TRACE(written->typeName());
        // Leaves a single row, so the element has fewer rows than the table has fields. The
        // reading has to build the others from the fields.
        while (written->rowCount() > 1)
            written->removeRows(1);
        written->setCellData(0, 0, QStringLiteral("Bildname des Objekts"), TableCellGrid::TextRole);
        // The first entry was read with the choice and is the yardstick. The second was read
        // without it, and the third is the second after being written and read again. The loop
        // below therefore starts at 1.
        std::vector<InfoTableItem*> read;
        for (const bool withChoice : {true, false}) {
            InfoTableItem* cell = page.add(make());
            ASSERT_TRUE(readWrittenElement(written, cell, withChoice));
            read.push_back(cell);
        }
        read.push_back(saveAndReload(page, read[1]));
        ASSERT_NE(read[2], nullptr);
        for (size_t i = 1; i < read.size(); ++i) {
            SCOPED_TRACE(i == 1 ? "without a field choice" : "without one, written and read again");
            ASSERT_EQ(read[i]->rowCount(), read[0]->rowCount());
            for (int row = 0; row < read[0]->rowCount(); ++row)
                EXPECT_EQ(text(read[i], row, 0).toStdString(), text(read[0], row, 0).toStdString()) << "row " << row;
            EXPECT_EQ(read[i]->unitSize(), read[0]->unitSize());
        }
    }
}

// ---------------------------------------------------------------- biology

TEST(BiologyInfoCell, OneUnselectableCellKeepsItsLinkAndShowsATextReadWithIt)
{
    Units units;
    InfoTableTest::PictureData data;
    Page page;
    auto* biology = page.add(new BiologyInfoItem(32));
    EXPECT_EQ(biology->titleText(), QStringLiteral("Additional information"));
    EXPECT_EQ(biology->rowCount(), 1);
    EXPECT_EQ(biology->columnCount(), 1);
    EXPECT_EQ(text(biology, 0, 0), QString());
    // The text comes from the picture or the panel, so its cell, unlike the value cells of the
    // device table, cannot be selected.
    EXPECT_FALSE(selectable(biology, 0, 0));

    LinkedPictureData picture = InfoTableTest::analysedPicture();
    picture.offlineText = QStringLiteral("Leaf temperature after irrigation");
    data.byCell[page.picture] = picture;
    biology->setLinkedCell(page.picture);
    EXPECT_EQ(text(biology, 0, 0), picture.offlineText);
    // A null link is ignored by this cell: the picture stays linked, and the text it gave stays
    // valid.
    biology->setLinkedCell(nullptr);
    EXPECT_EQ(biology->linkedCell(), page.picture);

    // Replaces the shown text but not the picture's own. After the reload the typed text must
    // still be there although the link is restored too, so reading a cell must not fetch the
    // picture's text over the stored one.
    biology->setInfoText(QStringLiteral("Typed in the panel"));
    InfoTableItem* read = saveAndReload(page, biology);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->linkedCell(), page.picture);
    EXPECT_EQ(text(read, 0, 0), QStringLiteral("Typed in the panel"));
    // The next change of the picture replaces it.
    page.picture->notifyLinkedCells();
    // The notification reaches the reloaded cell as well, which shows that its link is registered
    // with the picture and not just remembered.
    EXPECT_EQ(text(read, 0, 0), picture.offlineText);
}

// ---------------------------------------------------------------- expert

TEST(ExpertMeasureCell, ThreeRowsPerRuleInRuleOrderInTheUnitsOfTheSettings)
{
    Units units;
    InfoTableTest::PictureData data;
    Page page;
    auto* expert = page.add(new ExpertMeasureItemV3(32));
    // A table without a link shows one row. Once linked, the number of rows follows the picture's
    // rules and can be 0.
    EXPECT_EQ(expert->rowCount(), 1);
    LinkedPictureData picture = InfoTableTest::analysedPicture();
    // Rule 0 covers the whole picture and gets no rows here, so a picture with that rule alone
    // leaves the table with its title.
    picture.facts.rules.resize(1); // the whole-picture rule only
    data.byCell[page.picture] = picture;
    expert->setLinkedCell(page.picture);
    EXPECT_EQ(expert->rowCount(), 0);

    data.byCell[page.picture] = InfoTableTest::analysedPicture();
    page.picture->notifyLinkedCells();
    // Two rules besides the whole-picture one, with three fields each, make six rows. Field f of
    // the n-th of these rules, counted from 0, is in row 3 * n + f: the distance of "R2" is in row
    // 3 * 1 + 2 = 5.
    ASSERT_EQ(expert->rowCount(), 6);
    const QString c = temperatureUnitSymbol(InternationalSetting::Celsius);
    const QString m = lengthUnitSymbol(InternationalSetting::Metre);
    const QString rows[6][2] = {{"P1:Emissivity", "0.91"},
                                {"P1:Reflected temperature", "20.0" + c},
                                {"P1:Distance", "1.5" + m},
                                {"R2:Emissivity", "0.87"},
                                {"R2:Reflected temperature", "31.3" + c},
                                {"R2:Distance", "2.0" + m}};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(text(expert, row, 0), rows[row][0]) << row;
        EXPECT_EQ(text(expert, row, 1), rows[row][1]) << row;
    }

    // Hiding a field removes its row from both rules. The four rows left are emissivity and
    // distance of "P1", then the same two of "R2".
    expert->setFieldVisible(1, false);
    ASSERT_EQ(expert->rowCount(), 4);
    EXPECT_EQ(text(expert, 1, 0), QStringLiteral("P1:Distance"));
    EXPECT_EQ(text(expert, 2, 0), QStringLiteral("R2:Emissivity"));
    EXPECT_EQ(text(expert, 3, 1), "2.0" + m);

    // Units: rebuilt only while the picture is in the cache.
    expert->setFieldVisible(1, true);
    Units::setUnits(InternationalSetting::Kelvin, InternationalSetting::Foot, InternationalSetting::SquareMetre);
    data.byCell[page.picture].pictureCached = false;
    const int lookups = data.lookups;
    expert->tempUnitChanged(0, 1);
    expert->lengthUnitChanged(0, 1);
    // Each of the two unit changes asks for the picture data once and then stops, since the
    // picture is not cached. The old text in Celsius therefore stays although the settings already
    // say Kelvin.
    EXPECT_EQ(data.lookups, lookups + 2);
    EXPECT_EQ(text(expert, 1, 1), "20.0" + c);
    data.byCell[page.picture].pictureCached = true;
    expert->tempUnitChanged(0, 1);
    // 20 degrees Celsius is 293.15 K. That number has no exact binary form and is stored slightly
    // below its value, so one decimal gives 293.1 and not 293.2.
    EXPECT_EQ(text(expert, 1, 1), "293.1" + temperatureUnitSymbol(InternationalSetting::Kelvin));
    // Only the temperature change was sent this time, yet the distance is in feet as well: the
    // rebuild formats the whole table from the current settings. 1.5 m is about 4.92 ft.
    EXPECT_EQ(text(expert, 2, 1), QStringLiteral("4.9ft"));

    // Only the exact text "true" shows a field.
    XmlNode config(visConfig({{"0", "TRUE"}, {"2", "1"}, {"1", "true"}, {"9", "true"}}));
    expert->readVisConfigXml(config.node);
    // "TRUE" and "1" both count as hidden, and key 9, which is not a field of this table, leaves
    // no entry in the map.
    EXPECT_EQ(expert->visibleFields(), (std::map<int, bool>{{0, false}, {1, true}, {2, false}}));

    // The picture cell goes: the title alone, all fields shown again.
    delete page.picture;
    page.picture = nullptr;
    // Unlike a new table, which starts with one row, a table that has lost its picture has none.
    // Its field choice is set back as well, so a later link would start with all three fields.
    EXPECT_EQ(expert->rowCount(), 0);
    EXPECT_EQ(expert->visibleFields(), (std::map<int, bool>{{0, true}, {1, true}, {2, true}}));
}

// ---------------------------------------------------------------- global

TEST(GlobalMeasureCell, FiveFieldsFromThePictureReformattedOnAUnitChange)
{
    Units units;
    InfoTableTest::PictureData data;
    Page page;
    auto* global = page.add(new GlobalMeasureItemV3(32));
    const char* labels[] = {"Distance", "Humidity", "Emissivity", "Reflected temperature",
                            "Ambient temperature"};
    ASSERT_EQ(global->rowCount(), 5);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(text(global, row, 0), QString::fromLatin1(labels[row]));
        EXPECT_EQ(text(global, row, 1), QString());
    }
    data.byCell[page.picture] = InfoTableTest::analysedPicture();
    global->setLinkedCell(page.picture);
    // Hides the emissivity, so the two temperature fields move up one row, to rows 2 and 3.
    global->setFieldVisible(2, false);
    const QString c = temperatureUnitSymbol(InternationalSetting::Celsius);
    ASSERT_EQ(global->rowCount(), 4);
    const QString shown[4][2] = {{"Distance", "0.5" + lengthUnitSymbol(InternationalSetting::Metre)},
                                 {"Humidity", "55%"},
                                 {"Reflected temperature", "18.5" + c},
                                 {"Ambient temperature", "25.0" + c}};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(text(global, row, 0), shown[row][0]) << row;
        EXPECT_EQ(text(global, row, 1), shown[row][1]) << row;
    }

    const int lookups = data.lookups;
    Units::setUnits(InternationalSetting::Fahrenheit, InternationalSetting::Millimetre, InternationalSetting::SquareMetre);
    global->tempUnitChanged(0, 2);
    // This table reformats the facts it already holds. A unit change must not cause another
    // look-up, in contrast to the expert table, which asks for the picture again each time.
    EXPECT_EQ(data.lookups, lookups);
    EXPECT_EQ(text(global, 3, 1), "77.0" + temperatureUnitSymbol(InternationalSetting::Fahrenheit));
    // The distance changes too although only the temperature change was announced, because all the
    // values are formatted again from the current settings.
    EXPECT_EQ(text(global, 0, 1), QStringLiteral("500.0mm"));
}

TEST(GlobalMeasureCell, ARecordWithAHiddenFieldShowsTheRightRowsAtOnce)
{
    Units units;
    InfoTableTest::PictureData data;
    Page page;
    data.byCell[page.picture] = InfoTableTest::analysedPicture();
    registerReportCells();
    auto* global = page.add(dynamic_cast<GlobalMeasureItem*>(createFreeReportCell(32)));
    ASSERT_NE(global, nullptr);
    InfoTableTest::RecordBytes record;
    // The row count agrees with the entries: five fields with one hidden. Key 3 is then in row 2
    // and key 4 in row 3.
    record.rows = 4;
    record.entries = {{0, true}, {1, true}, {2, false}, {3, true}, {4, true}};
    QDataStream::Status status = QDataStream::Ok;
    // The helper returns the number that follows the record, or 0 after a stream error. Getting
    // the sentinel back shows that the cell consumed exactly its own bytes, neither more nor
    // fewer.
    EXPECT_EQ(InfoTableTest::readRecordInto(global, record.bytes(), &status), record.kSentinel);
    ASSERT_EQ(global->rowCount(), 4);
    EXPECT_EQ(text(global, 2, 0), QStringLiteral("Reflected temperature"));
    EXPECT_EQ(text(global, 3, 0), QStringLiteral("Ambient temperature"));
    EXPECT_EQ(text(global, 3, 1), "25.0" + temperatureUnitSymbol(InternationalSetting::Celsius));
}

// ---------------------------------------------------------------- area

TEST(AreaResultCell, OneRowPerAreaRuleWithTheAreaRoundedInTheAreaUnit)
{
    const struct
    {
        InternationalSetting::AreaUnitEnum unit;
        // Areas are given in square millimetres and shown with two decimals, halves rounded up:
        // 1234567 is 1.234567 square metres and reads 1.23, while 125000 is 0.125 and reads 0.13.
        // One square metre is about 10.764 square feet. 123456789012 does not fit in 32 bits, so
        // the value has to stay 64 bits wide up to the text.
        int64_t area;
        const char* shown;
    } cases[] = {{InternationalSetting::SquareMetre, 1234567, "1.23"},
                 {InternationalSetting::SquareMetre, 125000, "0.13"},
                 {InternationalSetting::SquareMetre, 5000, "0.01"},
                 {InternationalSetting::SquareMillimetre, 25000000, "25000000.00"},
                 {InternationalSetting::SquareMillimetre, 123456789012LL, "123456789012.00"},
                 {InternationalSetting::SquareFoot, 1000000, "10.76"}};
    for (const auto& c : cases) {
        Units units;
        // Comes after the Units object, whose constructor sets square metres and would otherwise
        // undo the case's unit.
        Units::setUnits(InternationalSetting::Celsius, InternationalSetting::Metre, c.unit);
        InfoTableTest::PictureData data;
        Page page;
        LinkedPictureData picture = InfoTableTest::analysedPicture();
        // The first rule has its area flag off and must not take a row, so "First" is in row 0
        // although it is the second in the list.
        picture.facts.rules = {InfoTableTest::areaRule(1, "Off", 777, false), InfoTableTest::areaRule(2, "First", c.area),
                               InfoTableTest::areaRule(3, "Second", 2000000)};
        data.byCell[page.picture] = picture;
        auto* area = page.add(new AreaResItemV2(32));
        EXPECT_EQ(area->rowCount(), 0);
        area->setLinkedCell(page.picture);
        ASSERT_EQ(area->rowCount(), 2);
        EXPECT_EQ(text(area, 0, 0), QStringLiteral("First"));
        EXPECT_EQ(text(area, 0, 1), QString::fromLatin1(c.shown) + " " + areaUnitSymbol(c.unit)) << c.area;
        EXPECT_EQ(text(area, 1, 0), QStringLiteral("Second"));
        // The field texts follow the shown area rules, so the rule without the flag has no entry
        // here either.
        EXPECT_EQ(area->fieldTexts().size(), 2u);
    }
}

TEST(AreaResultCell, APlaceholderInGreyUntilThePictureIsAnalysed)
{
    Units units;
    InfoTableTest::PictureData data;
    Page page;
    LinkedPictureData picture = InfoTableTest::analysedPicture();
    picture.facts.rules = {InfoTableTest::areaRule(1, "A1", 3000000), InfoTableTest::areaRule(2, "A2", 4000000)};
    // The rules already carry areas, but they do not count before the analysis is done. The table
    // shows one cell with a notice instead.
    picture.analysed = false;
    data.byCell[page.picture] = picture;
    auto* area = page.add(new AreaResItemV2(32));
    area->setLinkedCell(page.picture);
    ASSERT_EQ(area->rowCount(), 1);
    EXPECT_EQ(area->columnCount(), 1);
    EXPECT_FALSE(area->hasAreaData());
    EXPECT_EQ(text(area, 0, 0), QStringLiteral("No area results for this picture yet"));
    EXPECT_EQ(area->cellData(0, 0, TableCellGrid::TextColorRole).value<QColor>(), QColor(203, 203, 203));

    data.byCell[page.picture].analysed = true;
    page.picture->notifyLinkedCells();
    ASSERT_EQ(area->rowCount(), 2);
    // The notice uses a single column, so the change to results has to bring the second column
    // back as well as the rows.
    EXPECT_EQ(area->columnCount(), 2);
    EXPECT_EQ(text(area, 1, 1), "4.00 " + areaUnitSymbol(InternationalSetting::SquareMetre));

    // Without the area capability: the placeholder again.
    data.byCell[page.picture].areaCapable = false;
    page.picture->notifyLinkedCells();
    EXPECT_EQ(area->rowCount(), 1);
    // Losing the capability undoes the change: the results go, and the notice takes their place
    // even though the picture is still analysed.
    EXPECT_FALSE(area->hasAreaData());
}

TEST(AreaResultCell, AFirstFormCellIsSavedAsAnAreaCellAndItsFieldChoiceReadsBack)
{
    Units units;
    InfoTableTest::PictureData data;
    Page page;
    LinkedPictureData picture = InfoTableTest::analysedPicture();
    picture.facts.rules = {InfoTableTest::areaRule(1, "A1", 3000000), InfoTableTest::areaRule(2, "A2", 4000000)};
    data.byCell[page.picture] = picture;
    auto* first = page.add(new AreaResItem(32));
    first->setLinkedCell(page.picture);
    // Fields are numbered by their place among the area rules and not by rule id: key 1 is "A2",
    // whose id is 2.
    first->setFieldVisible(1, false);
    ASSERT_EQ(first->rowCount(), 1);
    // The cell is of the older form but names 34 as its latest kind. The reloaded cell must have
    // that kind, so the type text in the element has to come from the latest kind and not from the
    // cell's own.
    EXPECT_EQ(first->latestCellKind(), 34);
    InfoTableItem* read = saveAndReload(page, first);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->cellKind(), 34);
    EXPECT_EQ(read->linkedCell(), page.picture);
    // The choice itself survives the reload, and the row count checked next shows that it is also
    // applied: "A2" stays hidden right after the reading.
    EXPECT_EQ(read->visibleFields(), (std::map<int, bool>{{0, true}, {1, false}}));
    ASSERT_EQ(read->rowCount(), 1);
    EXPECT_EQ(text(read, 0, 0), QStringLiteral("A1"));
    // A rebuild shows every area rule again.
    read->lengthUnitChanged(0, 0);
    // The hidden rule is back after the unit change, so for this table the choice holds until the
    // rows are next built from the picture.
    EXPECT_EQ(read->rowCount(), 2);
}

} // namespace
