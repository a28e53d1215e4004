// The line temperature curve of the selected rule of a window's current material: the
// temperatures along a line or polyline rule, announced with signalDataChanged; the chart
// panel fetches them with curveData. Reacts to the material model's changes only while
// enabled, but selecting a line rule always announces. GUI thread only.
#pragma once

#include "app/model/chartModel/slotcombine.h"

#include <QObject>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tarvik {

class MainTakedMaterialModel;
class TakedMaterial;

// The current material of a material model when it is radiometric (kinds 2 and 3), else null.
TakedMaterial* radiometricMaterialOf(const MainTakedMaterialModel* model);

class TempCurveModel : public SlotCombineBase
{
    Q_OBJECT
public:
    explicit TempCurveModel(QObject* parent = nullptr);

    // Watches the model's change announcements; null does nothing. An earlier model stays
    // connected, but only the current one is listened to.
    void setSourceModel(MainTakedMaterialModel* model);
    MainTakedMaterialModel* sourceModel() const { return m_sourceModel; }
    // Selects a rule of the current material; an id that no rule has is not taken.
    void setRuleId(int id);
    int ruleId() const { return m_ruleId; }
    // The temperatures (x8192) along the selected rule when it is a line or polyline of a
    // radiometric material; null otherwise.
    std::shared_ptr<std::vector<int32_t>> curveData() const;
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Clears the flag without a signal (the chart panel's switch between its pages).
    void clearEnabled() { m_enabled = false; }
    TakedMaterial* material() const;

    void doSlot() override;

signals:
    void signalDataChanged();

public slots:
    // Rule change of the selected rule (change kind 5 with the rule id in the variant).
    void onTakedMaterialDataChanged(QVariant variant);
    void onTakedMaterialDataChanged();

private:
    bool isCurrentSender(const QObject* sender) const;

    int m_ruleId = -1;
    MainTakedMaterialModel* m_sourceModel = nullptr;
    bool m_enabled = false;
};

} // namespace Tarvik
