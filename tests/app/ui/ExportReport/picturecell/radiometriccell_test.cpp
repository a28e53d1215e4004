// The radiometric picture cell: its size with palette bar and caption, the mapping of rule
// points, the aspect ratio, the XML and binary forms, the chief cell of a page, the palette
// bar's texts, and the material it finds on its page.
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"

#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/pseudocolorcellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/template/reporttemplatepackage.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "tests/fixtures/posted_waits.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cmath>

using namespace Tarvik;
using PictureCellTest::PageWithPicture;

namespace {

// Holds a document with an empty root element under which writeXml() appends one Cell for each
// call. The document owns all the nodes, so the pointers handed out are valid only as long as this
// object lives.
struct XmlDocument
{
    XmlDocument() : doc(xmlNewDoc(BAD_CAST "1.0")), root(xmlNewNode(nullptr, BAD_CAST "Row"))
    {
        // Once the root is attached, xmlFreeDoc() frees it together with the cells written below
        // it.
        xmlDocSetRootElement(doc, root);
    }
    ~XmlDocument() { xmlFreeDoc(doc); }
    xmlNodePtr property(int index = 0) const
    {
        const std::vector<xmlNodePtr> cells = findXmlChildren(root, "Cell");
        // Null stands both for a cell that was not written and for a cell without a property
        // element.
        return index < int(cells.size()) ? findXmlChildElement(cells[size_t(index)], "property") : nullptr;
    }
    xmlDocPtr doc;
    xmlNodePtr root;
};

TEST(RadiometricCell, APictureAreaThreeUnitsNarrowerLeavesRoomForThePaletteBar)
{
    RadiometricCellItem cell(64, 20);
    EXPECT_EQ(cell.type(), 65795);
    EXPECT_EQ(cell.cellKind(), 3);
    EXPECT_EQ(cell.typeName(), "radiometricCell");
    // The qualified call goes past the cell's own unitSize() and gives the size of the picture
    // area alone: 64 - 3 = 61 units. The cell's own version, checked at the end, adds the bar and
    // the caption again.
    EXPECT_EQ(cell.ReportCellItem::unitSize(), QSize(61, 20));
    // The width limit is that of the picture area, without the bar. The height limit is 255 units,
    // whatever height was asked for.
    EXPECT_EQ(cell.maximumUnitSize(), QSize(61, 255));
    ASSERT_NE(cell.paletteCell(), nullptr);
    ASSERT_NE(cell.captionItem(), nullptr);
    EXPECT_EQ(cell.paletteCell()->type(), 65796);
    EXPECT_EQ(cell.paletteCell()->linkedCell(), &cell);
    EXPECT_FALSE(cell.paletteCell()->flags() & QGraphicsItem::ItemIsSelectable);
    const QRectF picture = cell.contentEntity()->rect();
    // A unit is 26 pixels wide, so the picture takes 61 * 26 = 1586 pixels and the bar 3 * 26 =
    // 78. Together they fill the 64 units asked for.
    EXPECT_EQ(picture.width(), 61.0 * 26);
    const QRectF bar = cell.paletteCell()->rectInParent();
    EXPECT_EQ(bar.width(), 78.0);
    EXPECT_EQ(bar.left(), picture.right());
    EXPECT_EQ(bar.height(), picture.height());
    const QRectF caption = cell.captionItem()->rectInParent();
    EXPECT_EQ(caption.top(), picture.bottom());
    // The caption runs below the bar as well: 1586 + 78 = 1664 pixels.
    EXPECT_EQ(caption.width(), picture.width() + 78);
    const int captionUnits = cell.captionItem()->unitSize().height();
    EXPECT_GT(captionUnits, 0);
    // The caption's height depends on its text, so it is read from the item and not fixed here. It
    // comes on top of the 20 units of the picture.
    EXPECT_EQ(cell.unitSize(), QSize(64, 20 + captionUnits));
}

// The line and the page make room for the palette bar and the caption: a note beside the
// picture starts right of the bar, a table on the next line below the caption.
TEST(RadiometricCell, ThePaletteBarAndCaptionStayInTheCellsOwnSpaceOfItsLine)
{
    ContentPageItemObj page;
    auto* picture = new RadiometricCellItem(30, 20);
    auto* beside = new NoteItemV2(20);
    auto* below = new DeviceInfoItem(40);
    page.lineAt(0)->insertCell(picture);
    page.lineAt(0)->insertCell(beside);
    page.lineAt(1)->insertCell(below);
    // Covers just the picture area of a radiometric cell. Its bar and caption lie outside this
    // rectangle and are mapped separately below.
    const auto sceneRect = [](const ReportCellItem* cell) { return cell->mapRectToScene(cell->contentEntity()->rect()); };
    // True once the note has moved to the right of the picture and the table below it, that is,
    // once the lines have been laid out. Measuring earlier would compare cells that still lie on
    // top of each other.
    const auto settled = [&] {
        return sceneRect(beside).left() > sceneRect(picture).left() && sceneRect(below).top() > sceneRect(picture).top();
    };
    ASSERT_TRUE(PostedWaits::drainPosts());
    // No view or scene gives this page a size, so it is set to its preferred one. Posts are
    // drained before, so that the hint knows the inserted cells, and after, so that the new size
    // reaches them.
    page.resize(page.effectiveSizeHint(Qt::PreferredSize));
    ASSERT_TRUE(PostedWaits::drainPosts());
    ASSERT_TRUE(PostedWaits::waitFor(settled));
    const QRectF area = sceneRect(picture);
    const QRectF bar = picture->mapRectToScene(picture->paletteCell()->rectInParent());
    const QRectF caption = picture->mapRectToScene(picture->captionItem()->rectInParent());
    ASSERT_GT(caption.height(), 0);
    // The whole cell spans the units it reports.
    const QRectF whole = area.united(bar).united(caption);
    // A cell of 30 units has 27 units of picture and 3 of bar, which together give the reported
    // width exactly.
    EXPECT_EQ(whole.width(), picture->unitSize().width() * double(kCellUnitWidth));
    EXPECT_LE(whole.height(), picture->unitSize().height() * double(kCellUnitHeight));
    // The height is reported in whole units, rounded up. The drawn parts may therefore fall short
    // of it, but by less than one unit.
    EXPECT_GT(whole.height(), (picture->unitSize().height() - 1) * double(kCellUnitHeight));
    for (const ReportCellItem* neighbour : {static_cast<const ReportCellItem*>(beside), static_cast<const ReportCellItem*>(below)}) {
        const QRectF other = sceneRect(neighbour);
        for (const QRectF& part : {area, bar, caption})
            EXPECT_FALSE(part.intersects(other)) << part.left() << "," << part.top() << " " << part.width() << "x"
                                                 << part.height() << " over " << other.left() << "," << other.top();
    }
    // Touching is allowed: a note that starts exactly at the bar's right edge is in its proper
    // place.
    EXPECT_GE(sceneRect(beside).left(), bar.right());
    EXPECT_EQ(sceneRect(beside).top(), area.top());
    EXPECT_GE(sceneRect(below).top(), caption.bottom());
}

// One case of the mapping: a point in thousandths of the unturned picture, and the pixel it must
// land on after the rotation.
struct MappingRow
{
    int rotation;
    QPoint perMille;
    QPoint mapped;
};

// At 90 degrees the new x comes from 1000 - y and the new y from x; at 270 degrees x comes from y,
// and y from 1000 - x. At 180 degrees both are mirrored. An angle that is no quarter turn, such as
// 45, maps like 0: (1000, 1000) gives 399.5 and 299.5, cut to (399, 299).
TEST(RadiometricCell, PerMillePointsAreTurnedWithThePicture)
{
    // (left, top, w, h) = (0, 0, 400, 300); x and y with the half-pixel shift, truncated.
    const MappingRow rows[] = {
        {90, {250, 0}, {399, 74}},     // 400 * 1 - 0.5, 300 * 0.25 - 0.5
        {0, {250, 500}, {99, 149}},    // 400 * 0.25 - 0.5, 300 * 0.5 - 0.5
        {180, {250, 500}, {299, 149}}, // 400 * 0.75 - 0.5, 300 * 0.5 - 0.5
        {270, {250, 100}, {39, 224}},  // 400 * 0.1 - 0.5, 300 * 0.75 - 0.5
        {45, {1000, 1000}, {399, 299}},
    };
    for (const MappingRow& row : rows)
        EXPECT_EQ(RadiometricCellItem::mapPerMille(row.perMille, QRectF(0, 0, 400, 300), row.rotation), row.mapped)
            << row.rotation;
    // The rectangle's corner counts.
    EXPECT_EQ(RadiometricCellItem::mapPerMille({0, 0}, QRectF(10, 20, 400, 300), 0), QPoint(9, 19));
}

// A quarter turn swaps the sides, so the 640 x 480 picture has the ratio 480 / 640 = 0.75 at 90
// and 270 degrees and 1.3333 at 0 and 180.
TEST(RadiometricCell, TheAspectRatioIsThatOfTheTurnedDisplayPicture)
{
    const struct
    {
        int rotation;
        double ratio;
    } rows[] = {{0, 640.0 / 480}, {90, 0.75}, {180, 640.0 / 480}, {270, 0.75}};
    for (const auto& row : rows) {
        PageWithPicture fixture;
        TakedMaterial* material = PictureCellTest::newPicture("/pictures/ratio.jpg", false);
        OndraSDK::Image display;
        display.format = 2;
        display.width = 640;
        display.height = 480;
        display.bitsPerPixel = 24;
        // Three bytes for each pixel, to agree with the 24 bits given above. The contents do not
        // matter, since only the width and height enter the ratio.
        display.data.allocate(640 * 480 * 3);
        material->setDisplayImage(display);
        ImageResolution resolution;
        // Reads the current values first, so that only the one field is changed when they are
        // written back.
        material->getImageResolution(resolution);
        // The rotation in degrees travels in the scale field; rotationOf() reads it back from
        // there below.
        resolution.scale = float(row.rotation);
        static_cast<IRTakedMaterial*>(material)->setImageScale(resolution);
        fixture.cell->setTakedMaterial(material);
        EXPECT_EQ(RadiometricCellItem::rotationOf(material), row.rotation);
        fixture.cell->updateAspectRatio();
        EXPECT_NEAR(fixture.cell->aspectRatio(), row.ratio, 1e-4) << row.rotation;
        // The rectangle follows the ratio.
        const QRectF r = fixture.cell->rectInParent();
        // The wide tolerance is still enough to tell the orientations apart, because 1.33 and 0.75
        // lie 0.58 from each other.
        EXPECT_NEAR(r.width() / r.height(), row.ratio, 0.2) << row.rotation;
    }
}

TEST(RadiometricCell, TheCellFindsItsMaterialOnItsPageAndSettingItTwiceDoesNothing)
{
    PageWithPicture fixture;
    // This cell belongs to no page, so it has nowhere to look for a material and must answer null
    // instead of failing.
    RadiometricCellItem loose(30, 20);
    TakedMaterial* material = PictureCellTest::newPicture("/pictures/first.jpg", false);
    fixture.cell->setTakedMaterial(material);
    EXPECT_EQ(fixture.cell->materialPath(), QStringLiteral("/pictures/first.jpg"));
    EXPECT_EQ(fixture.page->takedMaterialOf(QStringLiteral("/pictures/first.jpg")), material);
    EXPECT_EQ(fixture.cell->findPageMaterial(QStringLiteral("/pictures/first.jpg")), material);
    EXPECT_EQ(loose.findPageMaterial(QStringLiteral("/pictures/first.jpg")), nullptr);
    EXPECT_EQ(fixture.cell->captionItem()->text(), QStringLiteral("first.jpg"));
    EXPECT_EQ(fixture.cell->pictureName(), QStringLiteral("first.jpg"));
    // Setting the same pointer again must not be taken for a replacement: the page would delete
    // the very material it is being given. The lookup that follows expects it still in place.
    fixture.cell->setTakedMaterial(material);
    EXPECT_EQ(fixture.page->takedMaterialOf(QStringLiteral("/pictures/first.jpg")), material);

    // Replacing it: the page deletes the old one (LeakSanitizer watches).
    TakedMaterial* second = PictureCellTest::newPicture("/pictures/second.jpg", false);
    // After this call the first material is gone, so the test no longer touches its pointer and
    // asks for it by path only.
    fixture.cell->setTakedMaterial(second);
    EXPECT_EQ(fixture.page->takedMaterialOf(QStringLiteral("/pictures/first.jpg")), nullptr);
    EXPECT_EQ(fixture.cell->materialPath(), QStringLiteral("/pictures/second.jpg"));

    // Null takes the material away: the path becomes empty, the ratio falls back to 0, and the
    // name becomes the text "NULL", not an empty string.
    fixture.cell->setTakedMaterial(nullptr);
    EXPECT_TRUE(fixture.cell->materialPath().isEmpty());
    EXPECT_EQ(fixture.cell->aspectRatio(), 0.0);
    EXPECT_TRUE(fixture.cell->hasNoMaterial());
    EXPECT_EQ(fixture.cell->pictureName(), QStringLiteral("NULL"));
}

TEST(RadiometricCell, TheChiefCellIsTheOnlyOneOfItsPage)
{
    ContentPageItemObj page;
    auto* first = new RadiometricCellItem(30, 20);
    auto* second = new RadiometricCellItem(30, 20);
    page.lineAt(0)->insertCell(first);
    page.lineAt(1)->insertCell(second);
    // The list follows the order of the lines, and the index counts from 0, so the cell on the
    // second line has index 1.
    EXPECT_EQ(page.radiometricCells(), (QList<RadiometricCellItem*>{first, second}));
    EXPECT_EQ(second->pictureIndexOnPage(), 1);
    int notices = 0;
    // Counts the changes of the chief cell. The two calls of setChiefCell() below must give
    // exactly two notices, so taking the mark from the first cell does not send one of its own.
    QObject::connect(&page, &ContentPageItemObj::chiefCellChanged, [&notices] { ++notices; });
    first->setTakedMaterial(PictureCellTest::newPicture("/pictures/a.jpg", false));
    page.setChiefCell(first);
    EXPECT_TRUE(first->isChief());
    EXPECT_TRUE(first->badgeShown());
    EXPECT_EQ(page.chiefPicturePath(), QStringLiteral("/pictures/a.jpg"));
    // The page takes the mark from the first cell by itself; the caller does not have to clear it.
    page.setChiefCell(second);
    EXPECT_FALSE(first->isChief());
    EXPECT_FALSE(first->badgeShown());
    EXPECT_TRUE(second->isChief());
    EXPECT_EQ(notices, 2);
    // A chief cell's new material becomes the page's chief picture.
    second->setTakedMaterial(PictureCellTest::newPicture("/pictures/b.jpg", false));
    EXPECT_EQ(page.chiefPicturePath(), QStringLiteral("/pictures/b.jpg"));
}

TEST(RadiometricCellXml, TheClipboardNamesTheMaterialAndATemplateFileDoesNot)
{
    // The two packages differ only in that the second has a path. That is what makes it a template
    // file; a package without a path counts as the clipboard.
    ReportTemplatePackage clipboard;
    ReportTemplatePackage file;
    file.setPath("/tmp/never-written.art");
    {
        PageWithPicture fixture;
        XmlDocument xml;
        ASSERT_TRUE(fixture.cell->writeXml(xml.root, &clipboard));
        // A cell without material still writes the element on the clipboard, with -1 and nothing
        // between the brackets.
        EXPECT_EQ(xmlChildText(xml.property(), "linkMaterialUrl"), "mrc?-1<>");
        EXPECT_EQ(xmlChildText(xml.property(), "chiefCellFlag"), "false");
        EXPECT_EQ(xmlChildText(xml.property(), "psesudoColVisFlag"), "true");
        EXPECT_EQ(xmlChildText(xml.property(), "radioNameVisFlag"), "true");
        EXPECT_EQ(xmlChildText(xml.property(), "pictureType"), "0");
        ASSERT_TRUE(fixture.cell->writeXml(xml.root, &file));
        // The second writeXml() has appended another Cell to the same root, so its property is
        // found at index 1. Here the element is missing altogether, not merely empty.
        EXPECT_EQ(findXmlChildElement(xml.property(1), "linkMaterialUrl"), nullptr);
    }
    {
        PageWithPicture fixture;
        fixture.cell->setTakedMaterial(PictureCellTest::newPicture("/pictures/named <1>.jpg", false));
        XmlDocument xml;
        ASSERT_TRUE(fixture.cell->writeXml(xml.root, &clipboard));
        // The path stands between angle brackets and is not escaped inside them, so a path with a
        // '>' of its own cannot be read back whole.
        EXPECT_EQ(xmlChildText(xml.property(), "linkMaterialUrl"), "mrc?0</pictures/named <1>.jpg>");
        // Read back on the clipboard: the path is kept up to the first '>', nothing is opened.
        PageWithPicture other;
        // Reading cuts at the first '>': "/pictures/named <1>.jpg" comes back as "/pictures/named
        // <1".
        EXPECT_TRUE(other.cell->readPropertyXml(xml.property(), &clipboard));
        EXPECT_EQ(other.cell->materialPath(), QStringLiteral("/pictures/named <1"));
        // Reading has restored the path alone. The other page holds no such material, so the
        // lookup finds nothing.
        EXPECT_EQ(other.cell->findPageMaterial(other.cell->materialPath()), nullptr);
    }
}

// A single element with its text, and the state of the cell after reading it. The type and group
// columns count only in the rows that name those elements; in the others the values set beforehand
// must survive.
struct PropertyRow
{
    const char* element;
    const char* text;
    int pictureType;
    bool paletteShown;
    bool captionShown;
    int group;
};

TEST(RadiometricCellXml, PropertiesReadBackAsTheirTextsSay)
{
    // A flag is on only for the exact text "true", so "True" and "0" both switch it off. An
    // unknown picture type such as 7 becomes 0, and so does a group that is not a number.
    const PropertyRow rows[] = {
        {"pictureType", "7", 0, true, true, 0},
        {"pictureType", "1", 1, true, true, 0},
        {"pictureType", "2", 2, true, true, 0},
        {"psesudoColVisFlag", "True", 0, false, true, 0},
        {"psesudoColVisFlag", "false", 0, false, true, 0},
        {"radioNameVisFlag", "0", 0, true, false, 0},
        {"linkGroupPic", "12", 0, true, true, 12},
        {"linkGroupPic", "x", 0, true, true, 0},
    };
    ReportTemplatePackage file;
    file.setPath("/tmp/never-written.art");
    for (const PropertyRow& row : rows) {
        PageWithPicture fixture;
        // Starting from 5 and 3 instead of 0 shows the difference between an absent element, which
        // leaves the value alone, and a bad text, which resets it to 0.
        fixture.cell->setPictureType(5);
        fixture.cell->setLinkGroupPic(3);
        xmlNodePtr property = xmlNewNode(nullptr, BAD_CAST "property");
        appendXmlChild(property, newXmlTextElement(row.element, std::string(row.text)));
        EXPECT_TRUE(fixture.cell->readPropertyXml(property, &file));
        const bool typeRow = std::string(row.element) == "pictureType";
        const bool groupRow = std::string(row.element) == "linkGroupPic";
        EXPECT_EQ(fixture.cell->pictureType(), typeRow ? row.pictureType : 5) << row.element << row.text;
        EXPECT_EQ(fixture.cell->isPaletteVisible(), row.paletteShown) << row.element << row.text;
        EXPECT_EQ(fixture.cell->isCaptionVisible(), row.captionShown) << row.element << row.text;
        EXPECT_EQ(fixture.cell->linkGroupPic(), groupRow ? row.group : 3) << row.element << row.text;
        // The node was never attached to a document, so no document frees it.
        xmlFreeNode(property);
        if (typeRow) {
            XmlDocument xml;
            fixture.cell->writeXml(xml.root, &file);
            // What is written is the value accepted on reading: the row with "7" writes "0".
            EXPECT_EQ(xmlChildText(xml.property(), "pictureType"), std::to_string(row.pictureType));
        }
    }
    EXPECT_FALSE(PageWithPicture().cell->readPropertyXml(nullptr, &file));
}

TEST(RadiometricCellXml, OfTwoChiefCellsOfAPageTheLastReadWins)
{
    ContentPageItemObj page;
    auto* first = new RadiometricCellItem(30, 20);
    auto* second = new RadiometricCellItem(30, 20);
    page.lineAt(0)->insertCell(first);
    page.lineAt(0)->insertCell(second);
    ReportTemplatePackage file;
    file.setPath("/tmp/never-written.art");
    // One node serves both cells, since reading leaves it unchanged. Both are thus told to be
    // chief, and the page has to settle it.
    xmlNodePtr property = xmlNewNode(nullptr, BAD_CAST "property");
    appendXmlChild(property, newXmlTextElement("chiefCellFlag", std::string("true")));
    first->readPropertyXml(property, &file);
    // Making the second cell chief takes the mark from the first, as setChiefCell() does, so a
    // page never ends up with two.
    second->readPropertyXml(property, &file);
    xmlFreeNode(property);
    EXPECT_FALSE(first->isChief());
    EXPECT_TRUE(second->isChief());
}

TEST(RadiometricCellStream, TheRecordRoundTripsAndATruncatedOneChangesNothing)
{
    QByteArray bytes;
    {
        PageWithPicture written;
        // All the values set here differ from those of a new cell. Without that, a field that was
        // not read back would go unnoticed.
        written.page->setChiefCell(written.cell);
        written.cell->setPaletteVisible(false);
        written.cell->setPictureType(1);
        written.cell->setMaximumUnitSize(50, 40);
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The writer and the reader must prepare their streams in the same way, or the bytes would
        // be taken apart differently from how they were put together.
        prepareReportStream(out);
        written.cell->serialize(out);
    }
    {
        PageWithPicture read;
        QDataStream in(bytes);
        prepareReportStream(in);
        read.cell->deserialize(in);
        EXPECT_EQ(in.status(), QDataStream::Ok);
        EXPECT_TRUE(read.cell->isChief());
        EXPECT_FALSE(read.cell->isPaletteVisible());
        EXPECT_EQ(read.cell->pictureType(), 1);
        // The width limit of 50 comes back, but the height of 40 does not: it is 255 again, as in
        // a new cell.
        EXPECT_EQ(read.cell->maximumUnitSize(), QSize(50, 255));
    }
    // The cuts fall near the start of the record and one byte before its end. The last is the
    // strictest: nearly everything can be read, and still nothing may be applied. The fields must
    // therefore be taken over only after the whole record has been read.
    for (int cut : {1, 2, 6, bytes.size() - 1}) {
        PageWithPicture read;
        const QRectF before = read.cell->rectInParent();
        QDataStream in(bytes.left(cut));
        prepareReportStream(in);
        read.cell->deserialize(in);
        EXPECT_FALSE(read.cell->isChief()) << cut;
        EXPECT_TRUE(read.cell->isPaletteVisible()) << cut;
        EXPECT_EQ(read.cell->pictureType(), 0) << cut;
        // A new cell of 30 units already has this limit, so the 50 from the record has not slipped
        // in.
        EXPECT_EQ(read.cell->maximumUnitSize(), QSize(61, 255)) << cut;
        EXPECT_EQ(read.cell->rectInParent(), before) << cut;
    }
}

TEST(PaletteBar, TextsAreInTheCurrentUnitAndALostMaterialEmptiesTheBar)
{
    InternationalSetting setting;
    // The unit is a setting shared by the whole process. It is put back after the check, so that
    // the following tests do not see Kelvin.
    const InternationalSetting::TempUnitEnum previous = setting.tempUnit();
    setting.setTempUnit(InternationalSetting::Kelvin);
    // 36.6 truncated to 1/8192 is 299827/8192; plus 273.14990234375 gives 309.749...
    const double truncated = std::floor(36.6 * 8192) / 8192;
    // The truncation decides the digit shown: the sum is 309.74988 and prints as 309.7, whereas
    // 36.6 + 273.15 would be 309.75, right on the edge of rounding up.
    EXPECT_EQ(PseudoColorCellItem::temperatureText(36.6),
              QString::number(truncated + 273.14990234375, 'f', 1) + temperatureUnitSymbol(1));
    EXPECT_TRUE(PseudoColorCellItem::temperatureText(36.6).startsWith(QStringLiteral("309.7")));
    setting.setTempUnit(previous);

    PageWithPicture fixture;
    fixture.cell->setTakedMaterial(PictureCellTest::newPicture("/pictures/bar.jpg", true));
    PseudoColorCellItem* bar = fixture.cell->paletteCell();
    // The bar draws through its content entity, which holds the two texts, so they are checked
    // there as well as through the bar.
    auto* entity = static_cast<PseudoColorEntity*>(bar->contentEntity());
    bar->refreshFromPicture(fixture.cell);
    EXPECT_FALSE(bar->stripPixmap().isNull());
    EXPECT_FALSE(entity->upperText.isEmpty());
    EXPECT_EQ(entity->upperText, PseudoColorCellItem::temperatureText(bar->upperTemperature()));
    EXPECT_GT(bar->upperTemperature(), bar->lowerTemperature());
    // A new unit: the picture cell has the bar's texts made again.
    {
        InternationalSetting units;
        const InternationalSetting::TempUnitEnum kept = units.tempUnit();
        // The setting has to change before the cell is told, because the texts are made in the
        // unit that is current at that moment.
        units.setTempUnit(InternationalSetting::Fahrenheit);
        fixture.cell->tempUnitChanged(kept, InternationalSetting::Fahrenheit);
        EXPECT_TRUE(entity->upperText.endsWith(temperatureUnitSymbol(InternationalSetting::Fahrenheit)));
        // The bar's temperatures are not converted themselves; only the text made from them
        // follows the unit.
        EXPECT_EQ(entity->upperText, PseudoColorCellItem::temperatureText(bar->upperTemperature()));
        // Restores the setting and then tells the cell, in the same order as before, so that its
        // texts match the unit again.
        units.setTempUnit(kept);
        fixture.cell->tempUnitChanged(InternationalSetting::Fahrenheit, kept);
    }

    fixture.cell->setTakedMaterial(nullptr);
    // The update runs against a cell that has just lost its material. The strip and both texts
    // must be emptied, or the bar would go on showing the range of a picture that is gone.
    bar->update(fixture.cell);
    EXPECT_TRUE(bar->stripPixmap().isNull());
    EXPECT_TRUE(entity->upperText.isEmpty());
    EXPECT_TRUE(entity->lowerText.isEmpty());
}

} // namespace

namespace {

TEST(PictureCellFixture, AnAnalysedPictureIsCompleteAndAFreshOneIsNot)
{
    // newPicture() hands its result over to the caller. No page takes these two, so the smart
    // pointers have to delete them.
    std::unique_ptr<TakedMaterial> fresh(PictureCellTest::newPicture("/pictures/fresh.jpg", false));
    std::unique_ptr<TakedMaterial> analysed(PictureCellTest::newPicture("/pictures/analysed.jpg", true));
    // The other tests rely on this difference: a fresh picture gives a request something to
    // analyse, while an analysed one can be rendered at once.
    EXPECT_FALSE(fresh->isDataComplete());
    EXPECT_TRUE(analysed->isDataComplete());
    EXPECT_EQ(analysed->getDisplayImage().format, 2);
}

} // namespace
