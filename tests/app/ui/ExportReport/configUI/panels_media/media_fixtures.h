// Picture cells of the media panel tests: a generated picture (a gradient with hot and cold
// blocks) with the rules asked for, analysed, placed in a line of the harness page; and the
// look-ups of a shown panel's widgets by object name.
#pragma once

#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"
#include "tests/support/report/panelharness.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace MediaPanelTest {

using namespace Tarvik;

struct RuleSpec
{
    int id;
    int type;
    std::vector<std::pair<int, int>> points;   // per mille
};

// A rectangle rule over the hot block and a line across the gradient.
inline RuleSpec areaRule(int id, int left)
{
    return {id, RuleType_Rectangle, {{left, 100}, {left + 200, 100}, {left + 200, 400}, {left, 400}}};
}
inline RuleSpec lineRule(int id, int y)
{
    return {id, RuleType_Line, {{0, y}, {1000, y}}};
}

inline TakedMaterial* ruledPicture(const QString& path, const std::vector<RuleSpec>& rules)
{
    TakedMaterial* material = PictureCellTest::newPicture(path.toStdString(), false);
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(material);
    for (const RuleSpec& rule : rules) {
        radiometric->addRule(analysistest::makeRule(rule.id, uint32_t(rule.type), rule.points));
    }
    TakedMaterialAnalyzControl control(2);
    control.tempAnalyze(material);
    control.imgAnalyze(material, false);
    return material;
}

// A picture cell with its ruled picture in the line of the harness page.
inline RadiometricCellItem* addRuledPicture(PanelTest::PanelHarness& harness, int line, const QString& path,
                                            const std::vector<RuleSpec>& rules)
{
    auto* cell = new RadiometricCellItem(10, 8);
    harness.place(cell, line);
    cell->setTakedMaterial(ruledPicture(path, rules));
    return cell;
}

template <class Widget>
Widget* shown(const PanelTest::PanelHarness& harness, const char* name)
{
    return harness.area()->findChild<Widget*>(QString::fromLatin1(name));
}

} // namespace MediaPanelTest
