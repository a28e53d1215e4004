// The information tables linked to a radiometric picture cell that shows a material of its
// page: the values come from the material (measurement parameters, camera texts, file record,
// shooting time, rule parameters), and the camera texts wait for the picture's analysis.
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"

#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/expertmeasureitem.h"
#include "app/ui/ExportReport/reportCell/globalmeasureitem.h"
#include "app/ui/ExportReport/reportCell/instrumentinfoitem.h"
#include "app/ui/ExportReport/reportCell/pictureinfoitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "core/app/tserver.h"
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

} // namespace
