// The report's information and measurement tables in the editor's page view: all seven on one
// content page, unlinked, and linked to a radiometric picture cell beside them that shows an
// analysed picture with a point and two area rules.
#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/arearesitem.h"
#include "app/ui/ExportReport/reportCell/biologyinfoitem.h"
#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/expertmeasureitem.h"
#include "app/ui/ExportReport/reportCell/globalmeasureitem.h"
#include "app/ui/ExportReport/reportCell/instrumentinfoitem.h"
#include "app/ui/ExportReport/reportCell/pictureinfoitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "tests/app/ui/MaterialTakedAnalyze/rule_material_fixture.h"
#include "tests/screens/gallery.h"
#include "tests/screens/reportpageview.h"

#include <memory>

using namespace Tarvik;

namespace {

RuleInfo measuredRule(const char* name, std::initializer_list<RulePoint> points, float emissivity, bool area)
{
    RuleInfo info = RuleMaterialFixture::ruleInfo(name, points, 0x08FF00);
    info.byEnabled = 1;
    info.fEmissivity = emissivity;
    info.fDistance = 1.5f;
    info.fReflectedTemp = 22.0f;
    info.byOptions[5] = area ? 1 : 0;
    return info;
}

// The analysed picture with a point rule and two area rules, measured.
TakedMaterial* analysedPicture(Screens::GalleryContext& context)
{
    TakedMaterialAnalyzControl control(2);
    TakedMaterial* material = control.openAndAnalyzeFile(context.standardPicture().toStdString());
    auto* picture = dynamic_cast<IRTakedMaterial*>(material);
    if (!picture)
        return material;
    const struct
    {
        uint32_t id;
        uint32_t type;
        RuleInfo info;
    } rules[] = {
        {21, RuleType_Point, measuredRule("P1", {{700, 300}}, 0.92f, false)},
        {22, RuleType_Rectangle, measuredRule("R1", {{150, 200}, {450, 200}, {450, 550}, {150, 550}}, 0.95f, true)},
        {23, RuleType_Ellipse, measuredRule("E1", {{550, 500}, {900, 850}}, 0.88f, true)},
    };
    for (const auto& rule : rules) {
        auto made = std::make_unique<Rule>(rule.id, rule.type, rule.info);
        if (picture->addRule(made.get()))
            made.release();
    }
    DeviceTexts texts;
    texts.strMaker = "Calidrex";
    texts.strModel = "TX-384";
    texts.strSerialNumber = "TX384-0011223344";
    picture->setDeviceTexts(texts);
    control.tempAnalyze(picture);
    for (const auto& rule : rules) {
        if (rule.info.byOptions[5])
            picture->measureRuleArea(rule.id);
    }
    return material;
}

QWidget* informationPage(Screens::GalleryContext& context, bool linked)
{
    auto page = std::make_unique<ContentPageItemObj>();
    page->resize(kLinePixelWidth, 2800);
    RadiometricCellItem* picture = nullptr;
    if (linked) {
        picture = new RadiometricCellItem(26, 24);
        page->lineAt(0)->insertCell(picture);
        picture->setTakedMaterial(analysedPicture(context));
    }
    InfoTableItem* tables[] = {new DeviceInfoItemV2(32),   new InstrumentInfoItemV3(32), new PictureInfoItem(32),
                               new GlobalMeasureItemV3(32), new ExpertMeasureItemV3(32), new AreaResItemV2(32),
                               new BiologyInfoItem(32)};
    // The picture alone on the first line (its palette bar and caption reach past its own
    // slot), an empty line, the device table, then two tables a line.
    const int lines[] = {2, 3, 3, 4, 4, 5, 5};
    for (int i = 0; i < 7; ++i) {
        page->lineAt(lines[i])->insertCell(tables[i]);
        if (picture)
            tables[i]->setLinkedCell(picture);
    }
    static_cast<DeviceInfoItem*>(tables[0])->setUnitCellText(0, QStringLiteral("Substation North, bay 4"));
    static_cast<DeviceInfoItem*>(tables[0])->setUnitCellText(4, QStringLiteral("630 A"));
    static_cast<BiologyInfoItem*>(tables[6])->setInfoText(QStringLiteral("Leaf surface after irrigation, shaded side"));
    auto* view = new Screens::ReportPageView(std::move(page));
    // The whole of both tables of a line, and the lines down to the last.
    view->resize(1000, 1400);
    return view;
}

const bool reportinformationRegistered = [] {
    Screens::registerScreen("ReportCells-information", "unlinked",
                            [](Screens::GalleryContext& context) { return informationPage(context, false); });
    Screens::registerScreen("ReportCells-information", "linked",
                            [](Screens::GalleryContext& context) { return informationPage(context, true); });
    return true;
}();

} // namespace
