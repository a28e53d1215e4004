// The diagnosis commands of offline pictures: the level stored on a copy with a readable
// summary in its text remark after the user's own words (a picture without conditions keeps
// its remark as it is), and from the dock also the level's colour tag.
#include "app/control/analysis/control/AnalyzControlFrame.h"
#include "app/control/diagnosis/diagnosisformula.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <vector>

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

// Whether the text is one the summary writes for a condition: none or one space (a condition
// that cannot be written), or the condition's pieces without a gap: variable and function
// names, operators and numbers as the condition's text writes them. A user's words are not.
bool isConditionText(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String(" "))
        return true;
    QStringList words;
    for (int code = 1; formulaVariableName(code); ++code)
        words << QString::fromUtf8(formulaVariableName(code));
    for (int code = 1; formulaOperatorText(code); ++code)
        words << QString::fromUtf8(formulaOperatorText(code));
    for (int code = 1; formulaFunctionKey(code); ++code)
        words << QString::fromStdString(formulaFunctionDisplayName(code));
    static const QRegularExpression number(QStringLiteral("-?(?:[0-9]+(?:\\.[0-9]+)?(?:e[-+][0-9]+)?|inf|nan)"));
    for (int pos = 0; pos < text.size();) {
        int longest = 0;
        for (const QString& word : words)
            if (!word.isEmpty() && word.size() > longest && text.midRef(pos).startsWith(word))
                longest = word.size();
        const QRegularExpressionMatch match =
            number.match(text, pos, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
        if (match.hasMatch())
            longest = std::max(longest, match.capturedLength());
        if (longest == 0)
            return false;
        pos += longest;
    }
    return true;
}

// A summary the program wrote into a remark: its lines [first, end) and how many condition
// lines it has (three in the full form, fewer once compacted).
struct SummaryBlock
{
    int first = 0;
    int end = 0;
    int conditions = 0;
};

// The summaries of a remark's lines, found by the exact lines the summary consists of: the
// result line naming one of the levels, at once followed by the unit line naming one of the
// units, then the condition lines in their order, each with a condition's text. A line that
// only looks like one of them (the user's "General: check it again;") is the user's.
std::vector<SummaryBlock> summaryBlocks(const QStringList& lines)
{
    QStringList results, units;
    for (int level = -1; level <= 5; ++level)
        results << TakedMaterialAnalyzControl::tr("Diagnose result:Name")
                       + QString::fromStdString(TakedMaterialAnalyzControl::diagnosisLevelName(level)) + QLatin1Char(';');
    for (int unit = 0; unit <= 2; ++unit)
        units << TakedMaterialAnalyzControl::tr("Unit:Name") + QLatin1Char(' ') + temperatureUnitSymbol(unit)
                     + QLatin1Char(';');
    const QStringList labels = conditionLabels();
    std::vector<SummaryBlock> blocks;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (!results.contains(lines[i]) || !units.contains(lines[i + 1]))
            continue;
        SummaryBlock block{i, i + 2, 0};
        for (int label = 0; label < labels.size() && block.end < lines.size(); ++label) {
            const QString& line = lines[block.end];
            if (line.startsWith(labels[label]) && line.endsWith(QLatin1Char(';'))
                && isConditionText(line.mid(labels[label].size(), line.size() - labels[label].size() - 1))) {
                ++block.end;
                ++block.conditions;
            }
        }
        blocks.push_back(block);
        i = block.end - 1;
    }
    return blocks;
}

// The lines with the summaries taken out and `summary` in the place of the first one; the
// lines as they are when there is none.
QStringList withSummaryReplaced(const QStringList& lines, const std::vector<SummaryBlock>& blocks, const QString& summary)
{
    QStringList out;
    size_t next = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (next < blocks.size() && i == blocks[next].first) {
            if (next == 0)
                out << summary;
            i = blocks[next++].end - 1;
            continue;
        }
        out << lines[i];
    }
    return out;
}

// The remark with the summary in it: the user's own words are kept; a summary written before
// gives its place to the new one, otherwise the summary follows the words on the next line.
std::string remarkWithSummary(const std::string& remark, const std::string& summary)
{
    const QString text = QString::fromUtf8(summary.data(), int(summary.size()));
    const QStringList lines = QString::fromUtf8(remark.data(), int(remark.size())).split(QLatin1Char('\n'));
    const std::vector<SummaryBlock> blocks = summaryBlocks(lines);
    if (!blocks.empty())
        return utf8(withSummaryReplaced(lines, blocks, text).join(QLatin1Char('\n')));
    QStringList kept = lines;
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
    const QStringList lines = QString::fromUtf8(remark.data(), int(remark.size())).split(QLatin1Char('\n'));
    const std::vector<SummaryBlock> blocks = summaryBlocks(lines);
    if (blocks.empty())
        return remark;
    const std::string full = buildDiagnosisText(level, material);
    const std::string summary = blocks.front().conditions == conditionLabels().size() ? full : compactDiagnosisText(full);
    return utf8(withSummaryReplaced(lines, blocks, QString::fromUtf8(summary.data(), int(summary.size())))
                    .join(QLatin1Char('\n')));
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
