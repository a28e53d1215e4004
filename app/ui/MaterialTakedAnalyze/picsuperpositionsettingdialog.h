// The picture page's dialog of the superposition choices, with a small live preview; the
// choices are stored on confirmation only.
#pragma once

#include "app/ui/settings/superpositionpreview.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <memory>

namespace Tarvik {

class PicSuperpositionSettingDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit PicSuperpositionSettingDialog(QWidget* parent = nullptr);
    ~PicSuperpositionSettingDialog() override;

    // Writes the eight choices, then closes as accepted.
    void accept() override;

    SuperpositionSetting flags() const { return m_flags; }
    const SuperpositionPreview& preview() const { return *m_preview; }

private slots:
    void onSuperposeEnable(bool bEnable);
    void onSuperposeEmissityEnable(bool bEnable);
    void onSuperposeDistanceEnable(bool bEnable);
    void onSuperposeEnvTempEnable(bool bEnable);
    void onSuperposeRuleNameEnable(bool bEnable);
    void onSuperposeRuleResEnable(bool bEnable);
    void onSuperposePseudoBarEnable(bool bEnable);
    void onSuperposeLogoEnable(bool bEnable);

private:
    struct Ui;
    std::unique_ptr<Ui> ui;
    std::unique_ptr<SuperpositionPreview> m_preview;
    SuperpositionSetting m_flags;
};

} // namespace Tarvik
