// The picture page's re-diagnosis of offline pictures: the diagnosis formulas of a group are
// evaluated again over analysed clones and the resulting level is stored on every offline
// picture of the group; the diagnosis label of a group's strip entry.
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"
#include "app/ui/MaterialTakedAnalyze/pagelookups.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/diagnosis/diagnosisformula.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/materialgroup.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>

namespace Tarvik {

namespace {

void appendHottest(std::vector<float>& set, const std::vector<PhaseRuleEntry>& entries)
{
    for (const PhaseRuleEntry& entry : entries)
        set.push_back(entry.result.fMaxTemp);
}

PhaseTemperatureSets temperatureSets(const PhaseRuleLists& lists, float ambient)
{
    PhaseTemperatureSets sets;
    appendHottest(sets.phase1, lists.lists[0]);
    appendHottest(sets.phase2, lists.lists[1]);
    appendHottest(sets.phase3, lists.lists[2]);
    appendHottest(sets.globalRule, lists.lists[3]);
    appendHottest(sets.other, lists.lists[4]);
    sets.ambient = ambient;
    return sets;
}

// The formulas in the order they are tried, with the level each one decides and the prefix of
// its log line.
struct FormulaStep
{
    int level;
    const char* logPrefix;
};
constexpr FormulaStep kFormulaSteps[3] = {
    {DIAGNOSE_EMERGENCY, "Emerge Result Formal : "},
    {DIAGNOSE_SERIOUS, "Server Result Formal : "},
    {DIAGNOSE_GENERAL, "General Result Formal : "},
};

// Whether the formula holds for the picture; false for a formula of fewer than 3 tokens and
// for every formula that cannot be written or computed.
bool formulaHolds(const DiagnosisFormula& formula, const FormulaOverflowTable& overflow,
                  const FormulaCallbacks& callbacks, const PhaseTemperatureSets& sets, const char* logPrefix)
{
    if (formula.tokenCount < 3)
        return false;
    int ruleRef = 0;
    FunctionArgumentMap arguments;
    FunctionCodeMap codes;
    std::string text;
    if (formulaTokensToText(ruleRef, arguments, text, codes, formula, overflow) != 0 || text.empty())
        return false;
    std::string computed;
    const int result = text.find("MaxT") != std::string::npos
                           ? callbacks.computeOperands(computed, ruleRef, text)
                           : computeFunctionOperands(computed, arguments, text, codes, sets);
    if (result != 0 || computed.empty())
        return false;
    qDebug().noquote() << QString::fromStdString(std::string(logPrefix) + computed);
    bool holds = false;
    return evaluateCondition(holds, computed) == 0 && holds;
}

} // namespace

void MateTakedAnlyzWidgetMag::rewriteDiagnosisSummaries()
{
    MaterialTakedManager* manager = pageRegistry();
    TakedCollection* set = pageWorkingSet();
    if (!manager || !set)
        return;
    // A change of the display unit is no edit: the pictures keep their modified state.
    for (const int id : set->takedIds()) {
        auto* picture = dynamic_cast<IRTakedMaterial*>(manager->getTakedMaterial(takeid(id)));
        if (!picture || picture->getFileType() != 3)
            continue;
        TextRemarkInfo remark = picture->getTextRemark();
        const std::string text =
            TakedMaterialAnalyzControl::summaryInCurrentUnit(remark.strText, picture->getOfflineData().resultLevel(), picture);
        if (text == remark.strText)
            continue;
        remark.strText = text;
        remark.iLength = int32_t(std::min<size_t>(text.size(), INT32_MAX));
        const bool modified = picture->isModified();
        picture->setTextRemark(remark);
        picture->setModified(modified, false);
    }
}

void MateTakedAnlyzWidgetMag::reDiagnoseMaterials(const std::vector<unsigned>& materialIds)
{
    MaterialTakedManager* manager = pageRegistry();
    if (!manager)
        return;
    std::map<unsigned, std::unique_ptr<TakedMaterial>> clones;
    PhaseRuleLists lists;
    for (unsigned id : materialIds) {
        TakedMaterial* material = manager->getTakedMaterialEntry(id).material;
        if (!material || material->getFileType() != 3 || clones.count(id))
            continue;
        std::unique_ptr<TakedMaterial> clone(createMaterialCopy(material));
        if (!dynamic_cast<IRTakedMaterial*>(clone.get()))
            continue;
        TakedMaterialAnalyzControl control(2);
        control.tempAnalyze(clone.get());
        collectPhaseRules(lists, clone.get());
        clones.emplace(id, std::move(clone));
    }
    if (clones.empty())
        return;

    const auto* picture = dynamic_cast<const IRTakedMaterial*>(clones.begin()->second.get());
    GlobalTempParam global;
    picture->getGlobalTempParam(global);
    const PhaseTemperatureSets sets = temperatureSets(lists, global.ambientTemp);
    FormulaCallbacks callbacks;
    callbacks.valueProvider = [picture](const std::string& name, int ruleId) {
        return diagnosisVariableValue(picture, name, ruleId);
    };
    OfflineExtraData data = picture->getOfflineData();
    const FormulaOverflowTable overflow =
        FormulaOverflowTable::fromBytes(reinterpret_cast<const uint8_t*>(data.overflowTable().data()));
    DiagnosisFormula formulas[3];
    for (int i = 0; i < 3; ++i)
        formulas[i] = DiagnosisFormula::fromBytes(data.conditions(i));

    int level = DIAGNOSE_NORMAL;
    if (formulas[0].tokenCount == 0 && formulas[1].tokenCount == 0)
        level = formulas[2].tokenCount > 0 ? int(DIAGNOSE_NORMAL) : data.storedDiagnosisLevel;
    for (int i = 0; i < 3; ++i) {
        if (formulaHolds(formulas[i], overflow, callbacks, sets, kFormulaSteps[i].logPrefix)) {
            level = kFormulaSteps[i].level;
            break;
        }
    }

    for (const auto& entry : clones) {
        TakedMaterialAnalyzControl control(2);
        TakedMaterial* result = control.updateDiagnosisResult(manager->getTakedMaterial(entry.first), level, 1);
        if (!result)
            break;
        if (m_initialDiagnosis)
            result->setModified(false, false);
        if (!manager->replaceTakedMaterial(entry.first, result))
            delete result;
    }
}

void MateTakedAnlyzWidgetMag::slotReSetDiagnos()
{
    FileListScene* scene = fileListScene();
    TakedCollection* set = pageWorkingSet();
    if (!scene || !scene->currentItem() || !m_initialDiagnosis || !set)
        return;
    MaterialGroup* group = set->getMaterialGroup(scene->currentItem()->groupKey());
    if (!group)
        return;
    reDiagnoseMaterials(group->getTakedIds());
    if (TakedMaterial* current = currentRegisteredMaterial())
        m_materialModel->setTakedMaterial(current, 1, nullptr);
}

void MateTakedAnlyzWidgetMag::setGroupDiagnosisLabel(int soleKey)
{
    TakedCollection* set = pageWorkingSet();
    MaterialGroup* group = set ? set->getMaterialGroup(soleKey) : nullptr;
    FileListScene* scene = fileListScene();
    if (!group || !scene || group->getTakedIds().empty())
        return;
    TakedMaterial* first = set->getTakedMaterialEntry(int(group->getTakedIds().front())).second;
    const auto* picture = dynamic_cast<const IRTakedMaterial*>(first);
    if (!picture || first->getFileType() != 3)
        return;
    const OfflineExtraData data = picture->getOfflineData();
    const int level = data.word0 != 0 ? data.storedDiagnosisLevel : data.diagnosisLevel;
    DiagnosisLevelInfo info;
    if (!diagnosisLevelInfo(level, info))
        return;
    const QString text = diagnosisLevelText(level);
    if (text.isEmpty())
        return;
    for (FileListItem* item : scene->fileListItems()) {
        if (item && item->groupKey() == soleKey) {
            item->setDiagnosisLabel(text, QColor(info.thumbnailColor));
            break;
        }
    }
}

} // namespace Tarvik
