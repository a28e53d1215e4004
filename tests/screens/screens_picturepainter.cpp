// The picture painter's output for a generated offline picture with five rules, in the three
// text positions (corner table, values beside the markers, markers only), every overlay
// element switched on.
#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/control/material/takedmaterial.h"
#include "app/ui/MaterialTakedAnalyze/materialimagepainter.h"
#include "tests/app/ui/MaterialTakedAnalyze/rule_material_fixture.h"
#include "tests/screens/gallery.h"

#include <QLabel>
#include <QPixmap>

#include <memory>

using namespace Tarvik;

namespace {

RuleInfo ruleInfo(const char* name, std::initializer_list<RulePoint> points)
{
    RuleInfo info = RuleMaterialFixture::ruleInfo(name, points, 0x08FF00);
    info.byEnabled = 1;
    info.fEmissivity = 0.95f;
    return info;
}

QWidget* painterResult(Screens::GalleryContext& context, int position)
{
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("PainterResult"));
    TakedMaterialAnalyzControl control(2);
    std::unique_ptr<TakedMaterial> material(control.openAndAnalyzeFile(context.radiometricV1Picture().toStdString()));
    auto* picture = dynamic_cast<IRTakedMaterial*>(material.get());
    if (!picture)
        return label;
    const struct
    {
        int id;
        uint32_t type;
        RuleInfo info;
    } rules[] = {
        {1, RuleType_Rectangle, ruleInfo("R1", {{150, 200}, {450, 200}, {450, 550}, {150, 550}})},
        {2, RuleType_Line, ruleInfo("L1", {{100, 800}, {500, 700}})},
        {3, RuleType_Point, ruleInfo("P1", {{750, 250}})},
        {4, RuleType_Ellipse, ruleInfo("E1", {{600, 500}, {900, 800}})},
        {5, RuleType_Circle, ruleInfo("C1", {{550, 150}, {650, 250}})},
    };
    // The picture's own rules keep their ids; a rule whose id is taken stays out.
    for (const auto& rule : rules) {
        auto made = std::make_unique<Rule>(rule.id, rule.type, rule.info);
        if (picture->addRule(made.get()))
            made.release();
    }
    // Measured as a rule drawn on the page is, before the picture is painted.
    control.tempAnalyze(picture);
    picture->setTextShowPos(position);
    picture->setTextShowItems({1, 1, 1, 0, 0});
    SuperpositionSetting switches;
    switches.emissivity = switches.distance = switches.envTemp = true;
    MaterialImagePainter painter(switches, nullptr);
    painter.setTakedMaterial(picture);
    if (painter.renderSuperposedImage()) {
        const QImage& result = painter.superposedImage();
        label->setPixmap(QPixmap::fromImage(result));
        // The whole picture, whatever the screen's size.
        label->setFixedSize(result.size());
    }
    return label;
}

const bool picturepainterRegistered = [] {
    Screens::registerScreen("PainterResult", "table",
                            [](Screens::GalleryContext& context) { return painterResult(context, 2); });
    Screens::registerScreen("PainterResult", "beside-markers",
                            [](Screens::GalleryContext& context) { return painterResult(context, 1); });
    Screens::registerScreen("PainterResult", "markers-only",
                            [](Screens::GalleryContext& context) { return painterResult(context, 0); });
    return true;
}();

} // namespace
