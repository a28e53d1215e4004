/*
 * Looks up a level's text, style value and colours in one fixed table, and reads single
 * temperatures of a material's rules as text. The text and label functions both go through
 * diagnosisLevelInfo(), whose false return makes them fall back to empty strings, so the range
 * check sits in one place. No state is kept between calls.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/DiagnosisLevels.h"

#include "app/control/material/takedmaterial.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStyle>
#include <QVariant>

namespace Tarvik {

namespace {

// Indexed directly by the level, so the rows must stay in the order of DIAGNOSE_RESULT: row 3, for
// example, is DIAGNOSE_PENDING with colour tag 6.
const DiagnosisLevelInfo kLevels[] = {
    {QT_TRANSLATE_NOOP("Tarvik::DiagnosisLevels", "DPMFdIVQSpVaXwllsz"), "NotDiagnosed", 0, Qt::white},
    {QT_TRANSLATE_NOOP("Tarvik::DiagnosisLevels", "Normal"), "Normal", 4, Qt::green},
    {QT_TRANSLATE_NOOP("Tarvik::DiagnosisLevels", "EmergencyDefectsfovnmUGIeZ"), "Emergency", 2, Qt::red},
    {QT_TRANSLATE_NOOP("Tarvik::DiagnosisLevels", "ToBeDeterminedCyIYoMsUWu"), "pending", 6, Qt::gray},
    {QT_TRANSLATE_NOOP("Tarvik::DiagnosisLevels", "GeneralDefectsGVRSzKRiok"), "General", 5, Qt::blue},
    {QT_TRANSLATE_NOOP("Tarvik::DiagnosisLevels", "SeriousDefectHyrpkQThWC"), "Serious", 3, Qt::yellow},
};

} // namespace

bool diagnosisLevelInfo(int level, DiagnosisLevelInfo& info)
{
    if (level < 0 || level > 5) {
        info = DiagnosisLevelInfo();
        return false;
    }
    info = kLevels[level];
    return true;
}

QString diagnosisLevelText(int level)
{
    DiagnosisLevelInfo info;
    if (!diagnosisLevelInfo(level, info))
        return QString();
    return QCoreApplication::translate("Tarvik::DiagnosisLevels", info.textKey);
}

void setDiagnosisResultLabel(QLabel* label, int level)
{
    if (!label)
        return;
    DiagnosisLevelInfo info;
    const bool known = diagnosisLevelInfo(level, info);
    label->setText(known ? diagnosisLevelText(level) : QString());
    label->setProperty("DiagnosisResult", known ? QString::fromLatin1(info.styleValue) : QString());
    label->style()->unpolish(label);
    label->style()->polish(label);
}

std::string diagnosisVariableValue(const TakedMaterial* material, const std::string& name, int ruleId)
{
    static const std::string error = "Error";
    if (!material || ruleId < 0)
        return error;
    for (const auto& [id, rule] : material->getRules()) {
        // ruleId is known to be non-negative here, so the cast to unsigned cannot turn -1 into a
        // large id. Null rules are skipped.
        if (!rule || id != uint32_t(ruleId))
            continue;
        const RuleResult result = rule->getRuleResult();
        double value = 0.0;
        if (name == "MaxT")
            value = result.fMaxTemp;
        else if (name == "MinT")
            value = result.fMinTemp;
        else if (name == "AverageT")
            value = result.fAvgTemp;
        else if (name == "CentralT")
            value = result.fCenterTemp;
        else
            return error;
        // Six significant digits, not six decimals: 36.54321 becomes 36.5432 and 1234567 becomes
        // 1.23457e+06.
        return QString::number(value, 'g', 6).toStdString();
    }
    return error;
}

} // namespace Tarvik
