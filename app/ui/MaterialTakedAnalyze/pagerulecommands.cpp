// The picture page's rule commands: drawing, pasting, changing, moving and removing rules,
// clearing them all, a rule's span as the AGC range, the temperature-difference rules, the
// relays of a rule selection, copying the global rule's parameters, the rule-display
// settings and the diagnosis level chosen for the shown group. Commands that change the
// model's material in place hand that same material back to the material model; the others
// hand over the analysis control's re-analysed copy.
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"
#include "app/ui/MaterialTakedAnalyze/pagelookups.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/materialgroup.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"
#include "app/ui/MaterialTakedAnalyze/workwidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/ruleDisplay/setdisplaydialog.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QCoreApplication>
#include <QVariant>

#include <array>
#include <memory>

namespace Tarvik {

namespace {

// Temperatures go into the range words as fixed point with 13 fractional bits, so one step is
// 1/8192 of a degree and an int32_t reaches just under 262144 degrees.
constexpr double kRangeWordScale = 8192.0;

// The position carries the meaning: index 0 is the maximum, 1 the minimum, 2 the average, 3 the
// difference and 4 the centre. Reordering the initialiser would switch on the wrong texts without
// any compile error.
std::array<int32_t, 5> summaryWords(const RuleInfoDisplaySummary& s)
{
    return {s.maximum, s.minimum, s.average, s.difference, s.centre};
}

} // namespace

// Shared last step of the commands for normal rules. A null copy means there is no new analysis,
// so neither the hand-over nor the signal happens.
void MateTakedAnlyzWidgetMag::handOverWithRuleNotice(TakedMaterial* copy, uint32_t changeKind, uint32_t ruleId)
{
    if (!copy)
        return;
    // The hand-over comes first, so that whoever reacts to the signal is told of the rule only
    // after the new copy was passed on.
    handOverCopy(copy, changeKind);
    emit m_materialModel->signalModelDataChanged(QVariant::fromValue(uint(ruleId)));
}

// ---- drawing, pasting, changing and moving rules ----

void MateTakedAnlyzWidgetMag::onAddRule(muint32 uRuleId, RuleInfo struParam, RuleTypeEnum enumRuleType)
{
    // onExportReport deletes the control and nulls the pointer, so this test is what turns the
    // command into a no-op after the pictures went to the report.
    if (!m_analyzControl)
        return;
    // A refused rule still re-analyses the material as it is.
    m_paramModel->addNormalRule(uRuleId, struParam, enumRuleType);
    // The control is given just the material and an id, so the rule itself has to be stored
    // through m_paramModel before this call.
    handOverWithRuleNotice(m_analyzControl->addRule(m_paramModel->getTakedMaterial(), uint32_t(uRuleId)), 5, uRuleId);
}

// Adds several rules by id in one go. Unlike the single-rule overload it stores no parameters in
// m_paramModel; it only has the given ids analysed.
void MateTakedAnlyzWidgetMag::onAddRule(QList<muint32> ruleIds)
{
    // The empty list has to be turned away here because last() below needs at least one element.
    if (!m_analyzControl || ruleIds.isEmpty())
        return;
    QList<int> ids;
    for (muint32 id : ruleIds)
        ids.append(int(id));
    // All ids share one analysis and one hand-over, and only the last is announced: for 4, 5, 6
    // the signal carries 6.
    handOverWithRuleNotice(m_analyzControl->addRule(m_paramModel->getTakedMaterial(), ids), 5, ruleIds.last());
}

void MateTakedAnlyzWidgetMag::onRuleParamChanged(muint32 uRuleId, muint32 nPhase, RuleInfo struParam)
{
    if (!m_analyzControl)
        return;
    // The phase is written only if the parameters were accepted, and a refusal of either ends the
    // command without a new analysis.
    if (!m_paramModel->setRuleParam(uRuleId, struParam) || !m_paramModel->setRulePhase(uRuleId, int(nPhase)))
        return;
    handOverWithRuleNotice(m_analyzControl->updateRule(m_paramModel->getTakedMaterial(), uRuleId), 5, uRuleId);
}

void MateTakedAnlyzWidgetMag::onRoiChanged(muint32 ruleId, RuleInfo struParam)
{
    // Takes new rule parameters without a phase. If m_paramModel does not accept them, the control
    // is not called and the shown results stay.
    if (!m_analyzControl || !m_paramModel->setRuleParam(ruleId, struParam))
        return;
    handOverWithRuleNotice(m_analyzControl->roiChanged(m_paramModel->getTakedMaterial(), ruleId), 5, ruleId);
}

// ---- removing rules ----

void MateTakedAnlyzWidgetMag::onRemoveRule(QList<int> idList)
{
    if (!m_analyzControl)
        return;
    // Removal needs no analysis by the control: m_paramModel drops the rules from its bound
    // material, and the remaining results are shown from that same object. No copy arises, so
    // there is nothing to free.
    m_paramModel->removeNormalRules(std::vector<int>(idList.begin(), idList.end()));
    m_materialModel->setTakedMaterial(m_paramModel->getTakedMaterial(), 6, nullptr);
}

void MateTakedAnlyzWidgetMag::onClearAllRules()
{
    if (!m_analyzControl || !m_paramModel || !m_materialModel)
        return;
    // A single remaining entry counts as nothing to clear, so the user is not asked. With three
    // entries the question appears.
    if (m_materialModel->getRuleInfos().size() == 1)
        return;
    BrixControl::CModalTipDialog question(m_workArea);
    question.setObjectName(QStringLiteral("ClearAllRulesQuestion"));
    question.SetCloseBtnVisible(true);
    question.setDialogSize(1);
    question.setDialogModel(3);
    question.setContentText(tr("ClearAllRulesMsg"));
    question.SetConfirmBtnVisible(true);
    question.SetConfirmBtnText(tr("Yes"));
    question.SetCancelBtnText(tr("No"));
    // exec() blocks until the dialog closes. Any outcome other than Accepted, closing the window
    // included, leaves both the scene and the rules untouched.
    if (question.exec() != QDialog::Accepted)
        return;
    // The drawn items go before the rules do, so that no item is left on the scene for a rule that
    // no longer exists.
    if (InfraredDiagram* view = m_workArea->workWidget()->infraredDiagram())
        if (DiagramScene* scene = view->scene())
            scene->clearMeasureItems();
    m_paramModel->clearAllRules();
    m_materialModel->setTakedMaterial(m_paramModel->getTakedMaterial(), 6, nullptr);
}

// ---- a rule's span as the AGC range ----

void MateTakedAnlyzWidgetMag::onRoiDeal(muint32 ruleId)
{
    if (!m_analyzControl || !m_paramModel)
        return;
    // Two materials take part: the registered current one supplies the rule and its result, while
    // the one bound to m_paramModel receives the new parameters. Both must be IRTakedMaterial
    // objects of file type 2 or 3.
    TakedMaterial* current = currentRegisteredMaterial();
    auto* currentIr = dynamic_cast<IRTakedMaterial*>(current);
    const int32_t kind = current ? current->getFileType() : 0;
    if (!currentIr || (kind != 2 && kind != 3))
        return;
    Rule* rule = current->getRule(ruleId);
    if (!rule)
        return;
    // Starting from the present parameters keeps every field that is not overwritten below.
    ImageProcessParam record = m_paramModel->getImageProcessParam();
    record.agcMode = 2;
    currentIr->setRoiRuleId(int32_t(ruleId));
    const RuleResult result = rule->getRuleResult();
    // The cast drops the fraction towards zero. A rule spanning 20.5 to 36.25 degrees gives low =
    // 167936 and high = 296960, and the display range and the manual range both receive this pair.
    const int32_t low = int32_t(double(result.fMinTemp) * kRangeWordScale);
    const int32_t high = int32_t(double(result.fMaxTemp) * kRangeWordScale);
    record.displayRangeLow = low;
    record.displayRangeHigh = high;
    record.manualRangeLow = low;
    record.manualRangeHigh = high;
    TakedMaterial* bound = m_paramModel->getTakedMaterial();
    auto* boundIr = dynamic_cast<IRTakedMaterial*>(bound);
    if (!boundIr || (bound->getFileType() != 2 && bound->getFileType() != 3))
        return;
    // The parameter model and the bound material are both given the record before the control
    // produces its copy, so all three work from the same range.
    m_paramModel->setImageProcessParam(record);
    boundIr->setImageProcessParam(record);
    handOverCopy(m_analyzControl->setIspParam(record, bound), 7);
}

// ---- temperature-difference rules ----

void MateTakedAnlyzWidgetMag::onAritRuleCreate(muint32 uRuleId, ArithmeticRuleInfo struParam,
                                               Tarvik::ArithmeticRuleKind enumRuleType)
{
    if (!m_analyzControl)
        return;
    // addAritRule receives only the id and the material, so the operands and kind must be stored
    // under that id first.
    m_paramModel->addArithmeticRule(int(uRuleId), struParam, int32_t(enumRuleType));
    handOverCopy(m_analyzControl->addAritRule(int(uRuleId), m_paramModel->getTakedMaterial()), 5);
}

// This overload only opens the creation in the work widget and ignores the kind it is given. The
// overload with parameters does the storing and analysing.
void MateTakedAnlyzWidgetMag::onAritRuleCreate(Tarvik::ArithmeticRuleKind)
{
    if (m_workArea && m_workArea->workWidget())
        m_workArea->workWidget()->createTempDiffRule();
}

void MateTakedAnlyzWidgetMag::onAritRuleParamChanged(muint32 uRuleId, ArithmeticRuleInfo struParam)
{
    if (!m_analyzControl)
        return;
    m_paramModel->setArithmeticRuleParam(uRuleId, struParam);
    handOverCopy(m_analyzControl->updateAritRule(int(uRuleId), m_paramModel->getTakedMaterial()), 5);
}

void MateTakedAnlyzWidgetMag::onAritRuleParamChanged(muint32 uRuleId)
{
    if (m_workArea && m_workArea->workWidget())
        m_workArea->workWidget()->editTempDiffRule(int(uRuleId));
}

void MateTakedAnlyzWidgetMag::onAritRuleDeleted(muint32 uRuleId)
{
    if (!m_analyzControl)
        return;
    // Only a rule that was really removed causes an update; an unknown id leaves the view alone.
    if (m_paramModel->removeArithmeticRule(uRuleId))
        m_materialModel->setTakedMaterial(m_paramModel->getTakedMaterial(), 5, nullptr);
}

// ---- selection relays ----

void MateTakedAnlyzWidgetMag::onSelectRule(muint32 uRuleId)
{
    // sender() passes on the object whose signal triggered this slot. It is null when the slot is
    // called directly as a plain function.
    emit signalRuleSelected(sender(), uRuleId);
    // Recomputing the histogram is skipped when the same rule is selected again; the curve model
    // below is simply given the id each time.
    if (m_histogramModel && m_histogramModel->ruleId() != int(uRuleId)) {
        m_histogramModel->setRuleId(int(uRuleId));
        m_histogramModel->updateHistogram();
    }
    if (m_curveModel)
        m_curveModel->setRuleId(int(uRuleId));
}

void MateTakedAnlyzWidgetMag::onSelectAritRule(mint32 iRuleId)
{
    emit signalAritRuleSelected(sender(), iRuleId);
}

// ---- global rule parameters, colours and display settings ----

void MateTakedAnlyzWidgetMag::onCopyGlobeRuleChanged()
{
    // Each step yields null if the one before it did, so a missing control, a missing picture and
    // a failed copy all end in the same CopyFailed message. Deleting a null copy there is
    // harmless.
    TakedMaterial* current = m_analyzControl ? currentRegisteredMaterial() : nullptr;
    TakedMaterial* copy = current ? m_analyzControl->setGlobalRuleParamToOther(current) : nullptr;
    MaterialTakedManager* manager = pageRegistry();
    if (!copy || !manager) {
        delete copy;
        showMessage(2, tr("CopyFailed"));
        return;
    }
    m_paramModel->reloadRules(copy);
    // Until this call succeeds the copy belongs to this method. On a refusal the parameter model
    // goes back to the current material's rules before the copy is deleted, so it does not keep
    // those of a discarded object.
    if (!manager->replaceTakedMaterial(m_currentMaterialId, copy)) {
        m_paramModel->reloadRules(current);
        delete copy;
        showMessage(2, tr("CopyFailed"));
        return;
    }
    m_materialModel->setTakedMaterial(copy, 5, nullptr);
    showMessage(0, tr("CopySuccessful"));
}

void MateTakedAnlyzWidgetMag::onSelectColor()
{
    if (m_workArea && m_workArea->workWidget())
        m_workArea->workWidget()->selectRuleColor();
}

void MateTakedAnlyzWidgetMag::onSetDisplay()
{
    if (!m_analyzControl)
        return;
    TakedMaterial* current = currentRegisteredMaterial();
    // The dialog works on a private copy owned by the unique_ptr, so a material of another class
    // or a cancelled dialog frees it on return and the registered material keeps its settings.
    std::unique_ptr<TakedMaterial> copy(current ? createMaterialCopy(current) : nullptr);
    auto* copyIr = dynamic_cast<IRTakedMaterial*>(copy.get());
    if (!copyIr)
        return;
    SetDisplayDialog dialog;
    dialog.setDisplayPosition(copyIr->getTextShowPos());
    // The maps hold plain pointers into the copy, which therefore has to outlive the dialog's use
    // of them.
    std::map<int, Rule*> rules;
    for (const auto& entry : copy->getRules())
        rules.emplace(int(entry.first), entry.second);
    std::map<int, ArithmeticRule*> differences;
    for (const auto& entry : copy->getArithmeticRules())
        differences.emplace(int(entry.first), entry.second);
    dialog.setRuleResults(rules);
    dialog.setTempDiffResults(differences);
    if (dialog.exec() != QDialog::Accepted)
        return;
    copyIr->setTextShowPos(dialog.displayPosition());
    copyIr->setTextShowItems(summaryWords(dialog.displaySummary()));
    // The rules in the copy are written back to m_paramModel, so that the next command does not
    // start from the values held before the dialog.
    for (const auto& entry : copy->getRules())
        if (entry.second)
            m_paramModel->setRuleParam(entry.first, entry.second->getRuleInfo());
    for (const auto& entry : copy->getArithmeticRules())
        if (entry.second)
            m_paramModel->setArithmeticRuleParam(entry.first, entry.second->getInfo());
    // release() gives up ownership at the hand-over; without it the copy would be deleted again at
    // the end of this method.
    handOverCopy(copy.release(), 7);
}

// ---- diagnosis level of the shown group ----

void MateTakedAnlyzWidgetMag::onDiagnosisResultChanged(Tarvik::DIAGNOSE_RESULT result)
{
    MaterialTakedManager* manager = pageRegistry();
    TakedCollection* set = pageWorkingSet();
    FileListScene* scene = fileListScene();
    if (!m_analyzControl || !manager || !set || !scene || !scene->currentItem())
        return;
    // The group is that of the strip's current item, and the level is applied to every picture in
    // it, not just the shown one.
    MaterialGroup* group = set->getMaterialGroup(scene->currentItem()->groupKey());
    if (!group)
        return;
    for (unsigned id : group->getTakedIds()) {
        TakedMaterialAnalyzControl control(2);
        // Each picture gets its own short-lived control; m_analyzControl serves only as the check
        // that the page is active. A copy the manager does not accept still belongs to the loop
        // and is deleted.
        TakedMaterial* copy = control.updateDiagnosisResultFromDock(manager->getTakedMaterial(id), int(result));
        // Pictures without a diagnosis give no copy and stay as they are.
        if (copy && !manager->replaceTakedMaterial(id, copy))
            delete copy;
    }
    // The current picture is looked up again by id because the loop may have replaced its object;
    // a pointer taken earlier could be stale.
    if (TakedMaterial* current = manager->getTakedMaterial(m_currentMaterialId))
        m_materialModel->setTakedMaterial(current, 3, nullptr);
}

} // namespace Tarvik
