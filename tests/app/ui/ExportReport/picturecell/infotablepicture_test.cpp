// The information tables linked to a radiometric picture cell that shows a material of its
// page: the values come from the material (measurement parameters, camera texts, file record,
// shooting time, rule parameters), and the camera texts wait for the picture's analysis.
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"

#include "app/ui/ExportReport/reportCell/arearesitem.h"
#include "app/ui/ExportReport/reportCell/biologyinfoitem.h"
#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/expertmeasureitem.h"
#include "app/ui/ExportReport/reportCell/globalmeasureitem.h"
#include "app/ui/ExportReport/reportCell/instrumentinfoitem.h"
#include "app/ui/ExportReport/reportCell/pictureinfoitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/control/material/rule.h"
#include "core/app/tserver.h"
#include "tests/app/ui/MaterialTakedAnalyze/rule_material_fixture.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "tests/fixtures/posted_waits.h"

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

using namespace Tarvik;
using PostedWaits::waitFor;

namespace {

const QString kInfoTablePicturePath = QStringLiteral("/pictures/IR_0815.site.jpg");

QString infoTableText(const TableUnitItem* table, int row, int column)
{
    return table->cellData(row, column, TableCellGrid::FullTextRole).toString();
}

// A picture with its own measurement parameters, camera and file record.
TakedMaterial* infoTableDescribedPicture(bool analysed)
{
    TakedMaterial* material = PictureCellTest::newPicture(kInfoTablePicturePath.toStdString(), analysed);
    auto* picture = dynamic_cast<IRTakedMaterial*>(material);
    GlobalTempParam params;
    picture->getGlobalTempParam(params);
    params.humidity = 64.0f;
    params.ambientTemp = 21.5f;
    picture->setGlobalTempParam(params);
    // Emissivity, distance and reflected temperature are those of the whole-picture rule.
    Rule* global = picture->getGlobalRule();
    RuleInfo ruleInfo = global->getRuleInfo();
    ruleInfo.fEmissivity = 0.75f;
    ruleInfo.fDistance = 2.5f;
    ruleInfo.fReflectedTemp = 30.5f;
    global->setRuleInfo(ruleInfo);
    DeviceTexts texts;
    texts.strMaker = "Maker";
    texts.strModel = "TX-384";
    texts.strSerialNumber = "LONGSERIAL123456";
    material->setDeviceTexts(texts);
    DeviceParams device = material->getDeviceParams();
    device.llShootTime = 1600000000; // 2020-09-13 12:26:40 UTC
    material->setDeviceParams(device);
    TakedMaterialFileInfo info = material->getFileInfo();
    info.iFileSize = 2 * 1048576 + 524288;
    material->setFileInfo(info);
    return material;
}

class LinkedTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        InternationalSetting().setLengthUnit(InternationalSetting::Metre);
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    void TearDown() override
    {
        qunsetenv("TZ");
        tzset();
    }
};

TEST_F(LinkedTables, TheValuesComeFromThePicturesMaterial)
{
    PictureCellTest::PageWithPicture fixture;
    fixture.cell->setTakedMaterial(infoTableDescribedPicture(true));
    ASSERT_TRUE(fixture.cell->ensureAnalysed());
    auto* global = new GlobalMeasureItemV3(32);
    auto* picture = new PictureInfoItem(32);
    auto* instrument = new InstrumentInfoItemV3(32);
    fixture.page->lineAt(1)->insertCell(global);
    fixture.page->lineAt(1)->insertCell(picture);
    fixture.page->lineAt(2)->insertCell(instrument);
    for (InfoTableItem* table : std::initializer_list<InfoTableItem*>{global, picture, instrument})
        table->setLinkedCell(fixture.cell);

    const QString celsius = temperatureUnitSymbol(InternationalSetting::Celsius);
    const QString globals[5] = {"2.5" + lengthUnitSymbol(InternationalSetting::Metre), "64%", "0.75",
                                "30.5" + celsius, "21.5" + celsius};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(infoTableText(global, row, 1), globals[row]) << row;
    EXPECT_EQ(infoTableText(picture, 0, 1), QStringLiteral("IR_0815"));
    EXPECT_EQ(infoTableText(picture, 1, 1), QStringLiteral("%1 × %2").arg(PictureCellTest::kMatrixWidth).arg(PictureCellTest::kMatrixHeight));
    EXPECT_EQ(infoTableText(picture, 2, 1), QStringLiteral("2.50 M"));
    EXPECT_EQ(infoTableText(picture, 3, 1), QStringLiteral("2020-09-13 14:26:40"));
    EXPECT_EQ(infoTableText(instrument, 0, 1), QStringLiteral("TX-384"));
    EXPECT_EQ(infoTableText(instrument, 1, 1), QStringLiteral("IAL123456"));
}

TEST_F(LinkedTables, CameraTextsAndRulesFollowOnceThePictureIsAnalysed)
{
    PictureCellTest::PageWithPicture fixture;
    fixture.cell->setTakedMaterial(infoTableDescribedPicture(false));
    auto* instrument = new InstrumentInfoItemV3(32);
    auto* expert = new ExpertMeasureItemV3(32);
    fixture.page->lineAt(1)->insertCell(instrument);
    fixture.page->lineAt(1)->insertCell(expert);
    instrument->setLinkedCell(fixture.cell);
    expert->setLinkedCell(fixture.cell);
    // The link starts the analysis; the model waits for it, the time does not.
    EXPECT_EQ(infoTableText(instrument, 0, 1), QString());
    EXPECT_EQ(infoTableText(instrument, 2, 1), QStringLiteral("2020-09-13 14:26:40"));
    ASSERT_TRUE(waitFor([&] { return infoTableText(instrument, 0, 1) == QStringLiteral("TX-384"); }));
    EXPECT_EQ(infoTableText(instrument, 1, 1), QStringLiteral("IAL123456"));
    // The picture has only the whole-picture rule: no rule rows.
    EXPECT_EQ(expert->rowCount(), 0);
}

// The picture's file name is written to field 3 of the device table, and to field 2 while the
// program runs in tool mode.
TEST_F(LinkedTables, TheDeviceTablesFileNameFieldFollowsToolMode)
{
    auto* server = qobject_cast<TServer*>(QCoreApplication::instance());
    ASSERT_TRUE(server && server->context());
    struct Case
    {
        int mode;
        int column; // of the file name's value cell in the second row
    };
    for (const Case& c : {Case{0, 3}, Case{1, 1}}) {
        server->context()->mode = c.mode;
        PictureCellTest::PageWithPicture fixture;
        fixture.cell->setTakedMaterial(infoTableDescribedPicture(true));
        ASSERT_TRUE(fixture.cell->ensureAnalysed());
        auto* device = new DeviceInfoItemV2(32);
        fixture.page->lineAt(1)->insertCell(device);
        device->setLinkedCell(fixture.cell);
        EXPECT_EQ(infoTableText(device, 1, c.column), QStringLiteral("IR_0815.site.jpg")) << "mode " << c.mode;
        EXPECT_NE(infoTableText(device, 1, 4 - c.column), QStringLiteral("IR_0815.site.jpg")) << "mode " << c.mode;
    }
    server->context()->mode = 0;
}

// Tables linked to a picture grow with the values they show (a long location, a serial number
// broken over lines, a row per rule parameter): each line is as high as its tallest table, so
// no table reaches into the line below it, also on a page whose cells need more than the
// height it is given (a content page runs on over several sheets).
TEST_F(LinkedTables, EveryLineGrowsWithTheTablesItsValuesMakeTaller)
{
    PictureCellTest::PageWithPicture fixture(26, 24);
    fixture.page->resize(kLinePixelWidth, 2500);
    // An analysed picture with a point and two areas of their own parameters: nine rule rows.
    TakedMaterial* material = infoTableDescribedPicture(false);
    auto* picture = dynamic_cast<IRTakedMaterial*>(material);
    ASSERT_NE(picture, nullptr);
    const std::pair<uint32_t, uint32_t> kinds[] = {{21, RuleType_Point}, {22, RuleType_Rectangle}, {23, RuleType_Ellipse}};
    const std::initializer_list<RulePoint> points[] = {{{20, 10}}, {{4, 4}, {20, 4}, {20, 20}, {4, 20}}, {{30, 20}, {50, 40}}};
    for (int i = 0; i < 3; ++i) {
        RuleInfo info = RuleMaterialFixture::ruleInfo(std::string(1, "PRE"[i]) + "1", points[i], 0x08FF00);
        info.byEnabled = 1;
        info.fEmissivity = 0.9f - 0.02f * i;
        info.fDistance = 1.5f;
        info.fReflectedTemp = 22.0f;
        info.byOptions[5] = i > 0 ? 1 : 0;
        auto rule = std::make_unique<Rule>(kinds[i].first, kinds[i].second, info);
        if (picture->addRule(rule.get()))
            rule.release();
    }
    TakedMaterialAnalyzControl control(2);
    control.tempAnalyze(picture);
    picture->measureRuleArea(22);
    picture->measureRuleArea(23);
    fixture.cell->setTakedMaterial(material);
    InfoTableItem* tables[] = {new DeviceInfoItemV2(32),   new InstrumentInfoItemV3(32), new PictureInfoItem(32),
                               new GlobalMeasureItemV3(32), new ExpertMeasureItemV3(32), new AreaResItemV2(32),
                               new BiologyInfoItem(32)};
    const int lines[] = {2, 3, 3, 4, 4, 5, 5};
    for (int i = 0; i < 7; ++i) {
        fixture.page->lineAt(lines[i])->insertCell(tables[i]);
        tables[i]->setLinkedCell(fixture.cell);
    }
    static_cast<DeviceInfoItem*>(tables[0])->setUnitCellText(0, QStringLiteral("Substation North, bay 4"));
    static_cast<DeviceInfoItem*>(tables[0])->setUnitCellText(4, QStringLiteral("630 A"));
    static_cast<BiologyInfoItem*>(tables[6])->setInfoText(QStringLiteral("Leaf surface after irrigation, shaded side"));
    ASSERT_TRUE(waitFor([&] {
        return infoTableText(static_cast<TableUnitItem*>(tables[1]), 0, 1) == QStringLiteral("TX-384");
    }));
    // Shown in the editor's scene, as the editor shows a page.
    ReportScene scene;
    scene.setCurrentPage(fixture.page.get());
    ASSERT_TRUE(PostedWaits::drainPosts());
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("table " + std::to_string(i));
        // The table as its rows draw it, from its top.
        auto* grid = static_cast<TableUnitItem*>(tables[i])->grid();
        const QRectF cell = tables[i]->mapRectToScene(tables[i]->rectInParent().translated(-tables[i]->pos()));
        const double drawnBottom = cell.top() + grid->totalHeight();
        const QRectF line = fixture.page->lineAt(lines[i])->sceneBoundingRect();
        const QRectF next = fixture.page->lineAt(lines[i] + 1)->sceneBoundingRect();
        EXPECT_LE(drawnBottom, cell.bottom() + 0.5) << "the rows reach past the table's own rectangle";
        EXPECT_LE(cell.bottom(), line.bottom() + 0.5) << "the table reaches past its line";
        EXPECT_LE(drawnBottom, next.top() + 0.5) << "the table reaches into the next line";
    }
    scene.setCurrentPage(nullptr);
}

} // namespace
