// The live preview of the superposition choices over a sample picture: a sample rectangle
// rule with its label and markers, the logo, the palette bar, the shot parameters and the
// rule result table. The settings page and the picture page's dialog both use it; they
// differ in the picture, the view size and the marker places and texts.
#pragma once

#include "core/settings/userrecord.h"

#include <QPointF>
#include <QSize>
#include <QString>

namespace Tarvik {

class InfraredDiagram;
class SuperPositionLogoItem;
class SuperPositionPseudoBarItem;
class SuperPositionTempParamItem;
class SuperpositionRuleItem;

struct SuperpositionPreviewLayout
{
    QString picture;
    QSize viewSize;
    QPointF maxMarker; // adornment 776
    QString maxText;
    QPointF minMarker; // adornment 777
    QString minText;

    // The settings page and the picture page's dialog.
    static SuperpositionPreviewLayout settingsPage();
    static SuperpositionPreviewLayout dialog();
};

class SuperpositionPreview
{
public:
    SuperpositionPreview(InfraredDiagram* view, const SuperpositionPreviewLayout& layout);

    // Shows the picture and creates the sample items (the rule added to the scene and
    // deselected, the logo and palette bar placed by the scene, the parameter block a child
    // of the picture); false without a view.
    bool setUp(const SuperpositionSetting& flags);

    // The rule's rectangle, label, markers and colour for the two rule flags.
    void labelSampleRule(bool ruleName, bool ruleRes);
    // The result table and the unit text over the picture (both empty without either flag).
    void refreshForegroundTexts(bool ruleName, bool ruleRes);
    static QString resultTable(bool ruleName, bool ruleRes);
    static QString unitText();
    // Shows or hides the palette bar and puts the parameter block beside it (x only).
    void applyPaletteBar(bool shown);
    // Lines the parameter block's bottom edge up with the bar's.
    void alignParametersToBar();
    void applyParameterLines(const SuperpositionSetting& flags);
    // The master switch: every overlay as the flags say, or none.
    void applyEnable(const SuperpositionSetting& flags);
    void setLogoVisible(bool visible);

    InfraredDiagram* view() const { return m_view; }
    SuperPositionLogoItem* logoItem() const { return m_logo; }
    SuperPositionPseudoBarItem* paletteBarItem() const { return m_bar; }
    SuperPositionTempParamItem* parameterItem() const { return m_params; }
    SuperpositionRuleItem* sampleRuleItem() const { return m_rule; }

private:
    InfraredDiagram* m_view;
    SuperpositionPreviewLayout m_layout;
    SuperPositionLogoItem* m_logo = nullptr;
    SuperPositionPseudoBarItem* m_bar = nullptr;
    SuperPositionTempParamItem* m_params = nullptr;
    SuperpositionRuleItem* m_rule = nullptr;
};

} // namespace Tarvik
