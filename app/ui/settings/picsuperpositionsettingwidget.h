// The superposition page: the master switch, seven choices and a live preview.
#pragma once

#include "app/ui/settings/isettingwidget.h"
#include "app/ui/settings/superpositionpreview.h"

#include <QPointer>

class QAbstractButton;

namespace BrixControl {
class CCheckBox;
class CLabel;
class CSwitchControl;
} // namespace BrixControl

namespace Tarvik {

class InfraredDiagram;
class PicSuperpositionSettingItem;

class PicSuperpositionSettingWidget : public ISettingWidget
{
    Q_OBJECT
public:
    explicit PicSuperpositionSettingWidget(PicSuperpositionSettingItem* item);

    // Creates the preview's sample items and connects the controls; false without an item.
    bool setUpPreview();
    // Shows the pending flags in the controls and the preview, announcing nothing.
    bool loadValues() override;
    const SuperpositionPreview& preview() const { return m_preview; }

public slots:
    void onSuperposeEnable(bool bEnable);
    void onSuperposeEmissityEnable(bool bEnable);
    void onSuperposeDistanceEnable(bool bEnable);
    void onSuperposeEnvTempEnable(bool bEnable);
    void onSuperposeRuleNameEnable(bool bEnable);
    void onSuperposeRuleResEnable(bool bEnable);
    void onSuperposePseudoBarEnable(bool bEnable);
    void onSuperposeLogoEnable(bool bEnable);

private:
    SuperpositionSetting flags() const;
    void refreshRule();

    QPointer<PicSuperpositionSettingItem> m_superItem;
    BrixControl::CSwitchControl* m_switch = nullptr;
    QList<QWidget*> m_options; // the three headings and the seven check boxes
    BrixControl::CCheckBox* m_emissity = nullptr;
    BrixControl::CCheckBox* m_distance = nullptr;
    BrixControl::CCheckBox* m_envTemp = nullptr;
    BrixControl::CCheckBox* m_ruleName = nullptr;
    BrixControl::CCheckBox* m_ruleRes = nullptr;
    BrixControl::CCheckBox* m_pseudoBar = nullptr;
    BrixControl::CCheckBox* m_logo = nullptr;
    InfraredDiagram* m_previewView = nullptr;
    SuperpositionPreview m_preview;
};

} // namespace Tarvik
