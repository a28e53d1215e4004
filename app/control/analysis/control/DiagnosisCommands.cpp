// The diagnosis commands of offline pictures: the level stored on a copy with a readable
// summary as its text remark, and from the dock also the level's colour tag.
#include "app/control/analysis/control/AnalyzControlFrame.h"
#include "app/control/diagnosis/diagnosisformula.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace Tarvik {

namespace {

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

// The text of one stored condition, its temperatures in the unit of the unit line, or one
// space when it cannot be written.
std::string conditionText(const DiagnosisFormula& formula, const FormulaOverflowTable& overflow)
{
    if (formula.tokenCount < 3)
        return " ";
    std::string text;
    if (formulaTokensToDisplayText(text, formula, overflow, int(InternationalSetting().tempUnit())) != 0 || text.empty())
        return " ";
    return text;
}

std::string resultLine(int level)
{
    return utf8(TakedMaterialAnalyzControl::tr("Diagnose result:Name")) + TakedMaterialAnalyzControl::diagnosisLevelName(level)
        + ";\n";
}

std::string unitLine()
{
    InternationalSetting international;
    return utf8(TakedMaterialAnalyzControl::tr("Unit:Name")) + " "
        + utf8(temperatureUnitSymbol(int(international.tempUnit()))) + ";\n";
}

// The three labels in the order emergency, severe, general.
QStringList conditionLabels()
{
    return {TakedMaterialAnalyzControl::tr("Emergency:Name"), TakedMaterialAnalyzControl::tr("Severe:Name"),
            TakedMaterialAnalyzControl::tr("General:Name")};
}

std::string conditionLines(const std::string texts[3])
{
    const QStringList labels = conditionLabels();
    std::string out;
    for (int i = 0; i < 3; ++i) {
        out += utf8(labels[i]) + texts[i] + ";";
        if (i < 2)
            out += "\n";
    }
    return out;
}

} // namespace

std::string TakedMaterialAnalyzControl::diagnosisLevelName(int level)
{
    switch (level) {
    case 0: return utf8(tr("DPMFdIVQSpVaXwllsz"));
    case 1: return utf8(tr("Normal"));
    case 2: return utf8(tr("EmergencyDefectsfovnmUGIeZ"));
    case 3: return utf8(tr("ToBeDeterminedCyIYoMsUWu"));
    case 4: return utf8(tr("GeneralDefectsGVRSzKRiok"));
    case 5: return utf8(tr("SeriousDefectHyrpkQThWC"));
    default: return utf8(tr("Unknown"));
    }
}

int TakedMaterialAnalyzControl::diagnosisColourTag(int level)
{
    switch (level) {
    case 0: return 0;
    case 1: return 4;
    case 2: return 2;
    case 3: return 6;
    case 4: return 5;
    case 5: return 3;
    default: return 1;
    }
}

std::string TakedMaterialAnalyzControl::buildDiagnosisText(int level, const TakedMaterial* material)
{
    std::string text = resultLine(level) + unitLine();
    const auto* radiometric = dynamic_cast<const IRTakedMaterial*>(material);
    if (material == nullptr)
        return text;
    std::string conditions[3] = {" ", " ", " "};
    if (radiometric != nullptr) {
        OfflineDiagnosisData data = radiometric->getOfflineData();
        const FormulaOverflowTable overflow =
            FormulaOverflowTable::fromBytes(reinterpret_cast<const uint8_t*>(data.overflowTable().data()));
        for (int i = 0; i < 3; ++i)
            conditions[i] = conditionText(DiagnosisFormula::fromBytes(data.conditions(i)), overflow);
    }
    return text + conditionLines(conditions);
}

std::string TakedMaterialAnalyzControl::buildDiagnosisText(int level, const std::string& emergency,
                                                          const std::string& severe, const std::string& general)
{
    const std::string conditions[3] = {emergency, severe, general};
    return resultLine(level) + unitLine() + conditionLines(conditions);
}

std::string TakedMaterialAnalyzControl::compactDiagnosisText(const std::string& text)
{
    const QString result = tr("Diagnose result:Name");
    const QString unit = tr("Unit:Name");
    QStringList emptyLines;
    for (const QString& label : conditionLabels()) {
        emptyLines << QStringLiteral("\n") + label + QStringLiteral(" ");
        emptyLines << QStringLiteral("\n") + label + QStringLiteral("  ");
    }
    std::string out;
    for (const QString& part : QString::fromUtf8(text.data(), int(text.size())).split(QLatin1Char(';'))) {
        if (part.isEmpty())
            continue;
        const bool kept = part.contains(result) || part.contains(unit) || !emptyLines.contains(part);
        if (kept)
            out += utf8(part) + ";";
    }
    return out;
}

std::string TakedMaterialAnalyzControl::summaryInCurrentUnit(const std::string& remark, int level,
                                                            const TakedMaterial* material)
{
    const QStringList conditions = conditionLabels();
    QStringList labels = conditions;
    labels << tr("Diagnose result:Name") << tr("Unit:Name");
    const auto isSummaryLine = [&labels](const QString& line) {
        return line.endsWith(QLatin1Char(';'))
               && std::any_of(labels.begin(), labels.end(), [&line](const QString& label) { return line.startsWith(label); });
    };
    const QStringList lines = QString::fromUtf8(remark.data(), int(remark.size())).split(QLatin1Char('\n'));
    int first = -1, found = 0;
    bool unitLine = false;
    for (int i = 0; i < lines.size(); ++i) {
        if (!isSummaryLine(lines[i]))
            continue;
        first = first < 0 ? i : first;
        unitLine = unitLine || lines[i].startsWith(tr("Unit:Name"));
        found += int(std::count_if(conditions.begin(), conditions.end(),
                                   [&lines, i](const QString& label) { return lines[i].startsWith(label); }));
    }
    if (first < 0 || !unitLine)
        return remark;
    const std::string full = buildDiagnosisText(level, material);
    const std::string summary = found == conditions.size() ? full : compactDiagnosisText(full);
    QStringList rewritten;
    for (int i = 0; i < lines.size(); ++i) {
        if (i == first)
            rewritten << QString::fromUtf8(summary.data(), int(summary.size()));
        else if (!isSummaryLine(lines[i]))
            rewritten << lines[i];
    }
    return utf8(rewritten.join(QLatin1Char('\n')));
}

TakedMaterial* TakedMaterialAnalyzControl::updateDiagnosisResult(TakedMaterial* material, int level, int source)
{
    CommandSpec spec{"updateDiagnosisResult"};
    spec.cloneMessage = true;
    return runCommand(spec, material, [&](IRTakedMaterial& copy) {
        if (copy.getFileType() != MaterialKind_OfflinePicture)
            return false;
        OfflineDiagnosisData data = copy.getOfflineData();
        data.resultLevel() = level;
        data.diagnosisSource() = source;
        copy.setOfflineData(data);
        // The result line names the level just stored (not the manual level).
        const std::string text = buildDiagnosisText(level, &copy);
        if (!text.empty()) {
            TextRemarkInfo remark = copy.getTextRemark();
            remark.strText = text;
            remark.iLength = int32_t(std::min<size_t>(text.size(), INT32_MAX));
            copy.setTextRemark(remark);
            copy.setModified(true, false);
        }
        return true;
    });
}

TakedMaterial* TakedMaterialAnalyzControl::updateDiagnosisResultFromDock(TakedMaterial* material, int level,
                                                                        const DiagnosisDockRecord& record)
{
    CommandSpec spec{"updateDiagnosisResultFromDock"};
    spec.cloneMessage = true;
    std::unique_ptr<TakedMaterial> levelled(runCommand(spec, material, [&](IRTakedMaterial& copy) {
        if (copy.getFileType() != MaterialKind_OfflinePicture)
            return false;
        OfflineDiagnosisData data = copy.getOfflineData();
        data.resultLevel() = level;
        data.diagnosisSource() = record.source;
        data.manualLevel() = level;
        copy.setOfflineData(data);
        return true;
    }));
    if (!levelled || levelled->getFileType() != MaterialKind_OfflinePicture)
        return levelled.release(); // null, or a plain picture's unchanged copy
    std::unique_ptr<TakedMaterial> tagged(setColorTag(diagnosisColourTag(level), levelled.get()));
    if (!tagged)
        return nullptr;
    const std::string full = buildDiagnosisText(level, tagged.get());
    if (full.empty())
        return tagged.release();
    const std::string compact = compactDiagnosisText(full);
    return setTextRemark(QString::fromUtf8(compact.data(), int(compact.size())), tagged.get());
}

TakedMaterial* TakedMaterialAnalyzControl::updateDiagnosisResultFromDock(TakedMaterial* material, int level)
{
    return updateDiagnosisResultFromDock(material, level, DiagnosisDockRecord{});
}

} // namespace Tarvik
