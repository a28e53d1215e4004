// The CSV writers of the temperature exports: the matrix file (one block per frame and rule,
// the rule's temperatures laid out as in the picture), the curve file of a video (one row per
// rule and statistic, one column per frame) and the curve file of the live camera (the same
// from the chart's series, one column per sample).
//
// Files are UTF-8 without byte-order mark with CR LF record ends; "," follows every cell,
// the last included; numbers have one decimal in the C locale whatever the user's locale;
// text cells (rule names, time texts, labels) are quoted when needed and get an apostrophe
// when they would start a formula. Temperatures are converted from Celsius to the unit of
// the settings, read once per export. The target is replaced only after a complete, checked
// write; per-rule temporary files live in the temporary folder until the merge and are
// removed in every case. Failures set the thread's last error (module 12): 12338 a rule is
// not described, 12348 the first matrix file is missing at the merge, 12349 a drive is short
// of the bytes the next step writes plus 16 MiB, 12350 a file cannot be opened or written.
#pragma once

#include "app/control/analysis/export/TempExportState.h"

#include <QString>

#include <map>
#include <string>

namespace Tarvik {

constexpr int32_t kExportModule = 12;
constexpr int32_t kErrorRuleMissing = 12338;
constexpr int32_t kErrorFirstFileMissing = 12348;
constexpr int32_t kErrorDiskShort = 12349;
constexpr int32_t kErrorFile = 12350;
// Room left beside what a step writes.
constexpr quint64 kSpareBytes = quint64(16) << 20;

// A number with one decimal in the C locale, appended.
void appendNumber(std::string& out, double value);
// A temperature in 1/8192 degree Celsius in the unit, one decimal, appended.
void appendTemperature(std::string& out, int32_t stored, int unit);
// The rule body of a frame (matrix file); false (with the warning) when it has none
// because the rule is not described or has too few points.
bool appendRuleBody(std::string& out, const RuleStatistics& rule, const RuleInfoMap& rules,
                    const MatrixFrameInfo& frame, int unit);

// The writers; each reports through state.notifyResult and ends the state's writer.
void runMatrixWriter(const std::shared_ptr<ExportState>& state, const ExportSetup& setup, const QString& path);
void runCurveWriter(const std::shared_ptr<ExportState>& state, const ExportSetup& setup, const QString& path);
void runLiveCurveWriter(const std::shared_ptr<ExportState>& state, const ExportSetup& setup,
                        const LiveCurveData& data, const QString& path);

// The rows of a curve file by key rule id x 1000 + statistic, each starting with the name
// cell; rules not described get no row.
std::map<int, std::string> buildCurveRows(const ExportSetup& setup);
// The header cell of a live sample: " " + local "yyyy/MM/dd hh:mm:ss.zzz".
QString liveTimeCell(int64_t milliseconds);

} // namespace Tarvik
