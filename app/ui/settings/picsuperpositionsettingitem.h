// Id 2: what is drawn over a picture when it is saved or exported (master switch, shot
// parameters, rule names and results, palette bar, logo), stored as the eight
// "SuperpositionSetting/" keys of the user record.
#pragma once

#include "app/ui/settings/isettingitem.h"
#include "core/settings/userrecord.h"

#include <QPointer>

namespace Tarvik {

class PicSuperpositionSettingWidget;
class SettingManager;

class PicSuperpositionSettingItem : public ISettingItem
{
    Q_OBJECT
public:
    explicit PicSuperpositionSettingItem(SettingManager* manager = nullptr);
    ~PicSuperpositionSettingItem() override;

    QString title() override;
    // Creates the page and its preview on the first call; null (and a later retry) when the
    // preview cannot be set up.
    QWidget* widget() override;
    // Writes all eight flags, changed or not, then signalSettingBeChanged.
    bool save() override;
    bool abandon() override;
    bool isModified() override;
    int id() override { return 2; }

    SuperpositionSetting flags() const { return m_flags; }
    SuperpositionSetting storedFlags() const;

    bool superposeEnable() const { return m_flags.enable; }
    void setSuperposeEnable(bool on) { setPending(m_flags.enable, on); }
    bool emissity() const { return m_flags.emissivity; }
    void setEmissity(bool on) { setPending(m_flags.emissivity, on); }
    bool distance() const { return m_flags.distance; }
    void setDistance(bool on) { setPending(m_flags.distance, on); }
    bool envTemp() const { return m_flags.envTemp; }
    void setEnvTemp(bool on) { setPending(m_flags.envTemp, on); }
    bool ruleName() const { return m_flags.ruleName; }
    void setRuleName(bool on) { setPending(m_flags.ruleName, on); }
    bool ruleRes() const { return m_flags.ruleRes; }
    void setRuleRes(bool on) { setPending(m_flags.ruleRes, on); }
    bool pseudoColorBar() const { return m_flags.pseudoColorBar; }
    void setPseudoColorBar(bool on) { setPending(m_flags.pseudoColorBar, on); }
    bool logo() const { return m_flags.logo; }
    void setLogo(bool on) { setPending(m_flags.logo, on); }

private:
    SuperpositionSetting m_flags;
    QPointer<PicSuperpositionSettingWidget> m_page;
};

} // namespace Tarvik
