// The diagnosis commands of offline pictures: the level stored on a copy with a readable
// summary in its text remark after the user's own words (a picture without conditions keeps
// its remark as it is), and from the dock also the level's colour tag.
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

// Whether the picture carries a condition that can decide a level (three tokens or more).
bool hasConditions(const IRTakedMaterial& picture)
{
    OfflineDiagnosisData data = picture.getOfflineData();
    for (int i = 0; i < 3; ++i)
        if (DiagnosisFormula::fromBytes(data.conditions(i)).tokenCount >= 3)
            return true;
    return false;
}

// Whether a line of a remark is a line of a diagnosis summary: it begins with one of the
// summary's labels and ends with ";".
bool isSummaryLine(const QString& line)
{
    if (!line.endsWith(QLatin1Char(';')))
        return false;
    QStringList labels = conditionLabels();
    labels << TakedMaterialAnalyzControl::tr("Diagnose result:Name") << TakedMaterialAnalyzControl::tr("Unit:Name");
    for (const QString& label : labels)
        if (line.startsWith(label))
            return true;
    return false;
}

// The remark with the summary in it: the user's own words are kept; a summary written before
// gives its place to the new one, otherwise the summary follows the words on the next line.
std::string remarkWithSummary(const std::string& remark, const std::string& summary)
{
    const QString text = QString::fromUtf8(summary.data(), int(summary.size()));
    QStringList kept;
    bool placed = false;
    for (const QString& line : QString::fromUtf8(remark.data(), int(remark.size())).split(QLatin1Char('\n'))) {
        if (!isSummaryLine(line))
            kept << line;
        else if (!placed)
            kept << text;
        placed = placed || isSummaryLine(line);
    }
    if (placed)
        return utf8(kept.join(QLatin1Char('\n')));
    while (!kept.isEmpty() && kept.last().trimmed().isEmpty())
        kept.removeLast();
    const std::string words = utf8(kept.join(QLatin1Char('\n')));
    return words.empty() ? summary : words + "\n" + summary;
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
        // A picture without conditions has no diagnosis to summarise: its remark stays as
        // the user wrote it. Otherwise the summary (its result line naming the level just
        // stored, not the manual level) follows the user's own words.
        if (!hasConditions(copy))
            return true;
        const std::string text = buildDiagnosisText(level, &copy);
        if (!text.empty()) {
            TextRemarkInfo remark = copy.getTextRemark();
            remark.strText = remarkWithSummary(remark.strText, text);
            remark.iLength = int32_t(std::min<size_t>(remark.strText.size(), INT32_MAX));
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
    // The level the user chose, summarised after the user's own words.
    const std::string remark = remarkWithSummary(tagged->getTextRemark().strText, compactDiagnosisText(full));
    return setTextRemark(QString::fromUtf8(remark.data(), int(remark.size())), tagged.get());
}

TakedMaterial* TakedMaterialAnalyzControl::updateDiagnosisResultFromDock(TakedMaterial* material, int level)
{
    return updateDiagnosisResultFromDock(material, level, DiagnosisDockRecord{});
}

} // namespace Tarvik
