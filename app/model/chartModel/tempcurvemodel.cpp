/*
 * Serves the selected line rule's temperatures straight from the material: curveData looks up
 * material and rule again on each call, so the model stores only the rule id. Selecting a line
 * rule, enabling, the source model's changes and doSlot just emit signalDataChanged, and the
 * listener then fetches the data. The source model has to be set before a rule, because without a
 * material setRuleId takes no id.
 */
#include "app/model/chartModel/tempcurvemodel.h"

#include "app/control/material/rule.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/material/maintakedmaterialmodel.h"

namespace Tarvik {

TakedMaterial* radiometricMaterialOf(const MainTakedMaterialModel* model)
{
    if (!model || !model->getInterface())
        return nullptr;
    TakedMaterial* material = model->getTakedMaterial();
    if (!material)
        return nullptr;
    // The answer of getCapability tells whether a voice remark is held; only the flags count.
    MaterialCapability capability;
    material->getCapability(capability);
    if (capability.byRadiometric == 0)
        return nullptr;
    return material;
}

TempCurveModel::TempCurveModel(QObject* parent) : SlotCombineBase(parent) {}

void TempCurveModel::setSourceModel(MainTakedMaterialModel* model)
{
    if (!model)
        return;
    m_sourceModel = model;
    // The unique connection keeps a model that is set twice from announcing each change twice.
    connect(model, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged), this,
            qOverload<>(&TempCurveModel::onTakedMaterialDataChanged), Qt::UniqueConnection);
}

TakedMaterial* TempCurveModel::material() const
{
    return radiometricMaterialOf(m_sourceModel);
}

void TempCurveModel::setRuleId(int id)
{
    if (id == m_ruleId)
        return;
    TakedMaterial* taken = material();
    if (!taken || id < 0)
        return;
    const Rule* rule = taken->getRule(uint32_t(id));
    if (!rule)
        return;
    // An existing rule of another type is selected too, but silently; curveData then returns null.
    m_ruleId = id;
    if (isLineRuleType(rule->getType()))
        emit signalDataChanged();
}

std::shared_ptr<std::vector<int32_t>> TempCurveModel::curveData() const
{
    TakedMaterial* taken = material();
    if (!taken || m_ruleId < 0)
        return nullptr;
    const Rule* rule = taken->getRule(uint32_t(m_ruleId));
    if (!rule || !isLineRuleType(rule->getType()))
        return nullptr;
    return rule->getRuleResult().spPointTemps;
}

void TempCurveModel::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        emit signalDataChanged();
}

void TempCurveModel::doSlot()
{
    emit signalDataChanged();
}

bool TempCurveModel::isCurrentSender(const QObject* sender) const
{
    // Drops signals of a model that was replaced but is still connected, and direct calls, where
    // sender() is null.
    return sender && m_sourceModel && sender == m_sourceModel;
}

void TempCurveModel::onTakedMaterialDataChanged()
{
    if (!m_enabled || !isCurrentSender(sender()))
        return;
    switch (m_sourceModel->getChangeType()) {
    case 2:
        // Set directly, not through setRuleId, which would return early when 0 is already selected
        // and announce nothing for the changed material.
        m_ruleId = 0;
        emit signalDataChanged();
        break;
    case 5:
    case 7:
        emit signalDataChanged();
        break;
    default:
        break;
    }
}

void TempCurveModel::onTakedMaterialDataChanged(QVariant variant)
{
    if (!m_enabled || !isCurrentSender(sender()))
        return;
    // The sign test comes first because -1 cast to uint would equal 4294967295.
    if (m_sourceModel->getChangeType() == 5 && m_ruleId >= 0 && variant.toUInt() == uint(m_ruleId))
        emit signalDataChanged();
}

} // namespace Tarvik
