// The complete table of cell kinds: every kind the program makes gives its class, item type,
// type name and the kind it is saved under; the other numbers give nothing; and a page with a
// cell of every kind keeps them through its XML form, its record and an ".art" template.
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"
#include "tests/app/ui/ExportReport/temptables_fixture.h"
#include "tests/app/ui/ExportReport/textcells_fixture.h"

#include "app/ui/ExportReport/reportCell/arearesitem.h"
#include "app/ui/ExportReport/reportCell/biologyinfoitem.h"
#include "app/ui/ExportReport/reportCell/curvechartitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/expertmeasureitem.h"
#include "app/ui/ExportReport/reportCell/globalmeasureitem.h"
#include "app/ui/ExportReport/reportCell/histogramchartitem.h"
#include "app/ui/ExportReport/reportCell/instrumentinfoitem.h"
#include "app/ui/ExportReport/reportCell/logoitem.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/pictureinfoitem.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"
#include "app/ui/ExportReport/reportCell/signatureitem.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/ExportReport/reportCell/tempresulttableitem.h"
#include "app/ui/ExportReport/reportCell/textannotationitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/template/reporttemplate.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using namespace Tarvik;

namespace ReportCellKindsTests {

struct KindRow
{
    int kind;
    const std::type_info& cls;
    int itemType;
    const char* typeName;
    int savedAs;
};

// One row per kind the factory makes.
const KindRow kKindRows[] = {
    {3, typeid(RadiometricCellItem), 65795, "radiometricCell", 3},
    {5, typeid(DeviceInfoItem), 65797, "deviceInfoCell", 24},
    {6, typeid(InstrumentInfoItem), 65798, "instrumentInfoCell", 33},
    {7, typeid(HistogramChartItem), 65799, "histogramChartCell", 7},
    {8, typeid(PictureUnitItem), 65800, "pictureCell", 8},
    {9, typeid(LogoItem), 65801, "logoCell", 9},
    {11, typeid(GlobalMeasureItem), 65803, "globalMeasureCell", 32},
    {12, typeid(ExpertMeasureItem), 65804, "expertMeasureCell", 31},
    {13, typeid(CurveChartItem), 65805, "curveChartCell", 13},
    {14, typeid(TempDiffTableItem), 65806, "tempDiffCell", 35},
    {15, typeid(TextUnitItem), 65807, "textUnitCell", 37},
    {16, typeid(TextAnnotationItem), 65808, "textAnnoationCell", 16},
    {17, typeid(TempResTableItem), 65809, "tempResultCell", 17},
    {18, typeid(NoteItem), 65810, "noteCell", 18},
    {21, typeid(InstrumentInfoItemV2), 65813, "instrumentInfoCell", 33},
    {22, typeid(ExpertMeasureItemV2), 65804, "expertMeasureCell", 31},
    {23, typeid(GlobalMeasureItemV2), 65815, "globalMeasureCell", 32},
    {24, typeid(DeviceInfoItemV2), 65816, "deviceInfoCell", 24},
    {25, typeid(PictureUnitItemV2), 65817, "pictureCell", 25},
    {26, typeid(NoteItemV2), 65818, "noteCell", 26},
    {27, typeid(AreaResItem), 65819, "areaResultCell", 34},
    {28, typeid(SignatureItem), 65820, "signatureCell", 28},
    {29, typeid(TextAnnotationItemV2), 65821, "textAnnoationCell", 29},
    {30, typeid(BiologyInfoItem), 65808, "biologyInfoCell", 30},
    {31, typeid(ExpertMeasureItemV3), 65804, "expertMeasureCell", 31},
    {32, typeid(GlobalMeasureItemV3), 65824, "globalMeasureCell", 32},
    {33, typeid(InstrumentInfoItemV3), 65825, "instrumentInfoCell", 33},
    {34, typeid(AreaResItemV2), 65819, "areaResultCell", 34},
    {35, typeid(TempDiffTableItemV2), 65827, "tempDiffCell", 35},
    {36, typeid(PictureInfoItem), 65828, "pictureInfoCell", 36},
    {37, typeid(TextUnitItemV2), 65829, "textUnitCell", 37},
    {38, typeid(CustomTableItem), 65830, "customTableCell", 38},
    {41, typeid(NoteElectricItem), 65833, "noteElectricCell", 41},
};

TEST(ReportCellKinds, EveryKindGivesItsClassItemTypeTypeNameAndSavedKind)
{
    registerReportCells();
    for (const KindRow& row : kKindRows) {
        std::unique_ptr<ReportCellItem> cell(createFreeReportCell(row.kind));
        ASSERT_NE(cell, nullptr) << row.kind;
        EXPECT_TRUE(typeid(*cell) == row.cls) << row.kind << " " << typeid(*cell).name();
        EXPECT_EQ(cell->type(), row.itemType) << row.kind;
        EXPECT_TRUE(cell->isTypeOf(row.itemType)) << row.kind;
        EXPECT_EQ(cell->typeName(), row.typeName) << row.kind;
        EXPECT_EQ(cell->cellKind(), row.kind);
        EXPECT_EQ(cell->latestCellKind(), row.savedAs) << row.kind;
        // The signature table makes no panel of its own yet.
        if (row.kind != 28)
            EXPECT_NE(cell->configUI(), nullptr) << row.kind;
        // The type name reads back as a kind of the same name.
        std::unique_ptr<ReportCellItem> named(createFreeReportCell(cellKindFromTypeName(std::string(row.typeName))));
        ASSERT_NE(named, nullptr) << row.kind;
        EXPECT_EQ(named->typeName(), row.typeName) << row.kind;
    }
    for (int kind : {0, 1, 2, 4, 10, 19, 20, 39, 40, 42}) {
        EXPECT_EQ(createFreeReportCell(kind), nullptr) << kind;
        EXPECT_FALSE(isReportCellKindRegistered(kind)) << kind;
    }
    int registered = 0;
    for (int kind = -1; kind < 64; ++kind)
        registered += isReportCellKindRegistered(kind) ? 1 : 0;
    EXPECT_EQ(registered, int(std::size(kKindRows)));
}

// The cells whose stored forms carry a link to a picture cell (the text cells and the notes
// relate to pictures in forms of their own).
bool keepsLink(int kind)
{
    for (int other : {15, 18, 26, 28, 37, 41}) {
        if (kind == other)
            return false;
    }
    return true;
}

// A page holding one cell of every kind, three to a line, each cell that shows a picture's
// data linked to the picture cell at (0, 0).
void fillPage(ContentPageItemObj& page)
{
    registerReportCells();
    constexpr int kPerLine = 3;
    const int lines = int(std::size(kKindRows) + kPerLine - 1) / kPerLine;
    while (page.lineCount() < lines)
        page.appendLine();
    for (int i = 0; i < int(std::size(kKindRows)); ++i)
        createReportCell(page.lineAt(i / kPerLine), kKindRows[i].kind);
    auto* picture = graphicsItemCast<RadiometricCellItem>(page.cellAt(0, 0));
    ASSERT_NE(picture, nullptr);
    for (int i = 0; i < page.lineCount(); ++i) {
        for (ReportCellItem* cell : page.lineAt(i)->cellsOfType(-1)) {
            auto* linked = dynamic_cast<ReportCellItemWithLinkedPic*>(cell);
            if (linked && keepsLink(cell->cellKind()))
                linked->setLinkedCell(picture);
        }
    }
}

struct CellState
{
    int kind;
    int saved;
    int line;
    int index;
    QRectF rect;
    bool linked;

    // A cell read as another class of its family lays itself out anew: the rectangle is
    // compared within a class only.
    bool operator==(const CellState& other) const
    {
        return saved == other.saved && line == other.line && index == other.index &&
               (kind != other.kind || rect == other.rect) && linked == other.linked;
    }
};

std::ostream& operator<<(std::ostream& out, const CellState& state)
{
    return out << state.kind << "/" << state.saved << "@" << state.line << ":" << state.index << " " << state.rect.x()
               << "," << state.rect.y() << " " << state.rect.width() << "x" << state.rect.height()
               << (state.linked ? " linked" : "");
}

std::vector<CellState> statesOf(ContentPageItemObj& page)
{
    std::vector<CellState> states;
    for (int i = 0; i < page.lineCount(); ++i) {
        for (ReportCellItem* cell : page.lineAt(i)->cellsOfType(-1)) {
            auto* linked = dynamic_cast<ReportCellItemWithLinkedPic*>(cell);
            states.push_back({cell->cellKind(), cell->latestCellKind(), cell->lineNum(), cell->ordinalNum(),
                              cell->rectInParent(), linked && linked->linkedCell() != nullptr});
        }
    }
    return states;
}

TEST(ReportCellKinds, APageWithEveryKindKeepsItsCellsThroughItsXmlItsRecordAndATemplateFile)
{
    ContentPageItemObj written;
    fillPage(written);
    const std::vector<CellState> before = statesOf(written);
    ASSERT_EQ(before.size(), std::size(kKindRows));

    // XML: every cell comes back as the kind its type name gives, and is saved as that.
    ReportTemplatePackage package;
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(xmlNewDoc(BAD_CAST "1.0"), xmlFreeDoc);
    ASSERT_TRUE(written.toXml(doc.get(), &package));
    ContentPageItemObj fromXml;
    ASSERT_TRUE(fromXml.fromXml(xmlDocGetRootElement(doc.get()), &package));
    std::vector<CellState> afterXml = statesOf(fromXml);
    ASSERT_EQ(afterXml.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        CellState expected = before[i];
        expected.saved = cellKindFromTypeName(written.cellAt(expected.line, expected.index)->typeName());
        EXPECT_EQ(afterXml[i], expected) << i;
    }

    // The record: each cell listed under its saved kind.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        prepareReportStream(out);
        out << qint32(11);
        ASSERT_TRUE(written.writeToStream(out));
    }
    ContentPageItemObj fromStream;
    {
        QDataStream in(bytes);
        ASSERT_TRUE(fromStream.readFromStream(in));
    }
    std::vector<CellState> afterStream = statesOf(fromStream);
    ASSERT_EQ(afterStream.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(afterStream[i], before[i]) << i;

    // An ".art" template file: the XML form in a package with a file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("every.art")).toStdString();
    {
        ReportTemplateV2 art;
        ASSERT_TRUE(art.save(&written, path));
    }
    std::unique_ptr<ReportTemplate> art(ReportTemplate::createBySuffix(path));
    ASSERT_NE(art, nullptr);
    ContentPageItemObj fromArt;
    art->beginRead();
    ASSERT_TRUE(art->readContentPage(&fromArt));
    art->endRead();
    std::vector<CellState> afterArt = statesOf(fromArt);
    ASSERT_EQ(afterArt.size(), afterXml.size());
    for (std::size_t i = 0; i < afterXml.size(); ++i)
        EXPECT_EQ(afterArt[i], afterXml[i]) << i;

    xmlChar* dumped = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc.get(), &dumped, &size);
    TextCellsTest::writeSeed("report_page_xml", "every_kind.xml", QByteArray(reinterpret_cast<const char*>(dumped), size));
    xmlFree(dumped);
    TextCellsTest::writeSeed("report_page_stream", "every_kind.dat", bytes);
}

} // namespace ReportCellKindsTests
