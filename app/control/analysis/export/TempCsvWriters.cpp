/*
 * Turns queued temperature frames, or a ready set of live curve series, into CSV files. The matrix
 * and frame-curve writers pull frames through nextFrame until the export finishes, aborts or idles
 * too long; the live writer has its data in hand and waits for nothing. Matrix output streams into
 * one sink per rule and is merged at the end, while curve output grows in memory and goes out in
 * one piece through writeCurveFile. Failing file steps record a code through fail, and each run
 * ends in endWriter, which publishes the result.
 */
#include "app/control/analysis/export/TempCsvWriters.h"

#include "app/control/analysis/export/CoverPageHost.h"
#include "app/control/analysis/export/TempMartixInfoCache.h"
#include "app/ui/PublicChart/View/chartrecords.h"
#include "core/posting/posting.h"
#include "core/files/atomicfile.h"
#include "core/files/csvhelper.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/os/osservices.h"
#include "tasks/lasterror.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryFile>

#include <charconv>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace Tarvik {

namespace {

// Must equal the context literal in the QT_TRANSLATE_NOOP calls below: lupdate files the texts
// under that literal, and a lookup under another context would miss them.
const char kContext[] = "Tarvik::TempMartixInfoCache";
constexpr char kLineEnd[] = "\r\n";
constexpr auto kPoll = std::chrono::milliseconds(50);

QString trExport(const char* key)
{
    return QCoreApplication::translate(kContext, key);
}

// The text passes through CSV quoting as one cell, so callers add commas and line ends themselves,
// outside this call.
void appendText(std::string& out, const QString& text)
{
    out += CSVHelper::csvQuoteField(text).toStdString();
}

// The unit line and the empty line after it.
std::string unitLines(int unit)
{
    std::string out;
    appendText(out, trExport(QT_TRANSLATE_NOOP("Tarvik::TempMartixInfoCache", "Temperature unitsName")) +
                        QStringLiteral(" : "));
    out += ',';
    QString name;
    // Anything other than Kelvin and Fahrenheit is labelled centigrade.
    switch (unit) {
    case InternationalSetting::Kelvin:
        name = trExport(QT_TRANSLATE_NOOP("Tarvik::TempMartixInfoCache", "degree KelvinName"));
        break;
    case InternationalSetting::Fahrenheit:
        name = trExport(QT_TRANSLATE_NOOP("Tarvik::TempMartixInfoCache", "Fahrenheit degreeName"));
        break;
    default:
        name = trExport(QT_TRANSLATE_NOOP("Tarvik::TempMartixInfoCache", "CentigradeName"));
        break;
    }
    appendText(out, name);
    out += kLineEnd;
    out += kLineEnd;
    return out;
}

// Both callers put a space before this text, so the cell of an unfrozen frame ends in two spaces.
QString freezeText(const TempMartixInfo& frame)
{
    return frame.freeze ? trExport(QT_TRANSLATE_NOOP("Tarvik::TempMartixInfoCache", "freeze frame"))
                        : QStringLiteral(" ");
}

const char* statisticSuffix(int statistic)
{
    switch (statistic) {
    case 0:
        return ".max";
    case 1:
        return ".min";
    case 2:
        return ".avg";
    default:
        return ".unknown";
    }
}

// Maps 0..1000 onto the pixel indices 0..size - 1, both ends included: with size 640, 0 gives 0
// and 1000 gives 639, the last valid index.
int32_t perMilleToPixel(int32_t value, int32_t size)
{
    return static_cast<int32_t>(std::lround(value * 0.001 * (size - 1)));
}

// The free bytes of the folder reach what the next step writes plus the spare room.
bool hasRoomFor(const QString& folder, quint64 bytes)
{
    // Free space that cannot be determined counts as too little, which stops the export.
    const std::optional<quint64> available = Os::freeBytes(folder);
    return available && *available >= bytes + kSpareBytes;
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// A file being written: the checked writes of one export file.
class CsvSink
{
public:
    virtual ~CsvSink() = default;
    virtual bool write(const std::string& bytes) = 0;
};

// The file at the export path. It is committed after the last successful write; a failed export
// drops it without a commit.
class TargetSink : public CsvSink
{
public:
    explicit TargetSink(const QString& path) : m_file(path) {}
    bool open() { return m_file.open(); }
    bool write(const std::string& bytes) override
    {
        return m_file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    bool commit() { return m_file.commit(); }

private:
    AtomicFile m_file;
};

class TemporarySink : public CsvSink
{
public:
    // The name is joined to tempDir() as it is, with no separator added; Qt replaces the X run
    // with a unique part.
    TemporarySink() : m_file(LocationsSetting::tempDir() + QStringLiteral("matrix_XXXXXX.csv")) {}
    bool open() { return m_file.open(); }
    bool write(const std::string& bytes) override
    {
        // QIODevice may return -1 or a short count; both are a failure here.
        return m_file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    }
    // QFile buffers its writes, so an error such as a full disk may show up only at this point.
    bool flush() { return m_file.flush(); }
    QTemporaryFile& file() { return m_file; }

private:
    QTemporaryFile m_file; // removed with the sink
};

// Leaves the code where endWriter picks it up and returns false, so a caller can record the
// failure and stop in one expression.
bool fail(int32_t code)
{
    Quillon::setLastError(kExportModule, code);
    return false;
}

// Waits for the next frame; false when the export is finished, aborted or idle too long
// (failed is then set for the last two).
bool nextFrame(ExportState& state, std::shared_ptr<TempMartixInfo>& frame, bool* failed)
{
    // Started anew on each call, so the limit applies to a single wait and not to the whole
    // export.
    auto idleSince = std::chrono::steady_clock::now();
    for (;;) {
        // Tested before the queue: after an abort, frames still waiting are not written any more.
        if (state.aborted.load(std::memory_order_acquire)) {
            *failed = true;
            return false;
        }
        // The queue comes before the finished() test, so a frame seen waiting is handed out even
        // when no more will follow.
        if (!state.empty.load(std::memory_order_acquire) && state.pop(frame))
            return true;
        if (state.finished())
            return false;
        if (std::chrono::steady_clock::now() - idleSince >
            std::chrono::milliseconds(TempMartixInfoCache::idleLimitMs())) {
            qWarning("TempMartixInfoCache writer received no frame in time");
            *failed = true;
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

// The order matters: the error is stored before writerEnded is raised with release order, so a
// thread that reads the flag with acquire order also sees the code. The result is announced last,
// when the queue has been drained.
void endWriter(const std::shared_ptr<ExportState>& state, bool ok)
{
    // An aborted export stores no code here, even though ok is false.
    if (!ok && !state->aborted.load(std::memory_order_acquire))
        state->writerError.store(Quillon::lastError(), std::memory_order_release);
    state->writerEnded.store(true, std::memory_order_release);
    // Frames still waiting are released now.
    std::shared_ptr<TempMartixInfo> rest;
    while (state->pop(rest))
        rest.reset();
    state->notifyResult(ok);
}

std::string curveHeaderStart()
{
    std::string header;
    appendText(header, trExport(QT_TRANSLATE_NOOP("Tarvik::TempMartixInfoCache", "RuleName")));
    header += ',';
    return header;
}

bool writeCurveFile(const std::shared_ptr<ExportState>& state, const QString& path, int unit,
                    const std::string& header, const std::map<int, std::string>& rows)
{
    // The whole file is assembled first, so its exact size is known for the room check. The map
    // yields the rows in ascending key order, thus by rule id and then by statistic.
    std::string content = unitLines(unit);
    content += header;
    content += kLineEnd;
    for (const auto& row : rows) {
        content += row.second;
        content += kLineEnd;
    }
    // Checked before the target is opened, so a short disk ends the export without touching the
    // path.
    if (!hasRoomFor(folderOf(path), content.size()))
        return fail(kErrorDiskShort);
    TargetSink target(path);
    if (!target.open()) {
        qWarning("pCSVFile->open failed %s", qPrintable(path));
        return fail(kErrorFile);
    }
    if (!target.write(content) || !target.commit())
        return fail(kErrorFile);
    // One step for the file and one per row, given only after the commit; a failed write adds
    // none.
    state->stepProgress();
    for (size_t i = 0; i < rows.size(); ++i)
        state->stepProgress();
    return true;
}

} // namespace

// std::to_chars ignores the locale, so the decimal sign is a point and cannot split the cell as a
// comma would. 36.66 becomes "36.7". A value too long for the buffer appends nothing and leaves
// the cell empty.
void appendNumber(std::string& out, double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    if (result.ec == std::errc())
        out.append(buffer, result.ptr);
}

void appendTemperature(std::string& out, int32_t stored, int unit)
{
    // Stored values count 1/8192 of a degree Celsius: 204800 / 8192.0 is 25, written as "25.0"
    // when the unit is Celsius.
    const double celsius = stored / 8192.0;
    appendNumber(out, unit == InternationalSetting::Celsius ? celsius
                                                            : convertTemperature(celsius, InternationalSetting::Celsius, unit));
}

// Lays out one rule's points by the shape of the rule. The checks come before the first append, so
// a false return leaves the text as it was and never holds half a table.
bool appendRuleBody(std::string& out, const RuleStatistics& rule, const RuleInfoMap& rules,
                    const MatrixFrameInfo& frame, int unit)
{
    const auto found = rules.find(rule.ruleId);
    if (found == rules.end()) {
        qWarning("genericSingleRuleMartixData failed not find rule info %d", rule.ruleId);
        return false;
    }
    // Held in 64 bits so that the products compared with the point count do not overflow 32 bits.
    const int64_t w = frame.width();
    const int64_t h = frame.height();
    const std::vector<TempPoint>& p = rule.points;
    const auto appendValue = [&out, unit](const TempPoint& point) {
        appendTemperature(out, point.temperature, unit);
        out += ',';
    };
    switch (found->second.type) {
    case RuleType_Global: {
        // Too few points reject the frame's table, since the loops below would read past the end;
        // surplus points are ignored.
        if (w <= 0 || h <= 0 || int64_t(p.size()) < w * h) {
            qWarning("genericSingleRuleMartixData full rule failed point size error %d %d %lld", rule.ruleId,
                     static_cast<int>(p.size()), static_cast<long long>(w * h));
            return false;
        }
        for (int64_t j = 0; j < h; ++j) {
            for (int64_t i = 0; i < w; ++i)
                appendValue(p[size_t(j * w + i)]);
            out += kLineEnd;
        }
        out += kLineEnd;
        return true;
    }
    case RuleType_Rectangle: {
        const RuleParam& param = found->second.param;
        // Points 0 and 2 serve as opposite corners in either order, hence the absolute
        // differences, and both edges count, hence the + 1. With a width of 640, x values of 250
        // and 1000 give pixels 160 and 639, so 480 columns.
        const int64_t x1 = perMilleToPixel(param.points[0].x, int32_t(w));
        const int64_t y1 = perMilleToPixel(param.points[0].y, int32_t(h));
        const int64_t x3 = perMilleToPixel(param.points[2].x, int32_t(w));
        const int64_t y3 = perMilleToPixel(param.points[2].y, int32_t(h));
        const int64_t columns = std::llabs(x3 - x1) + 1;
        const int64_t rows = std::llabs(y3 - y1) + 1;
        // The points must lie row by row with exactly this column count; a rectangle computed
        // differently from the one measured would shift the rows.
        if (w <= 0 || h <= 0 || int64_t(p.size()) < columns * rows) {
            qWarning("genericSingleRuleMartixData failed point size error %d %d %lld", rule.ruleId,
                     static_cast<int>(p.size()), static_cast<long long>(columns * rows));
            return false;
        }
        for (int64_t r = 0; r < rows; ++r) {
            for (int64_t c = 0; c < columns; ++c)
                appendValue(p[size_t(r * columns + c)]);
            out += kLineEnd;
        }
        out += kLineEnd;
        return true;
    }
    // These shapes have no grid: the values go on a single line, and no empty line follows as it
    // does after a table.
    case RuleType_Point:
    case RuleType_Line:
    case RuleType_Polyline:
    case RuleType_Other:
        for (const TempPoint& point : p)
            appendValue(point);
        out += kLineEnd;
        return true;
    // Nothing is appended for these shapes, yet it counts as success: in the matrix file they get
    // their time lines without values.
    case RuleType_Polygon:
    case RuleType_Ellipse:
    case RuleType_Circle:
        return true;
    default:
        qWarning("genericSingleRuleMartixData failed not find rule info %d", rule.ruleId);
        return false;
    }
}

// Runs in stages: open the sinks, stream the frames, merge, commit. The flag ok carries a failure
// past the remaining stages to the common end, so the temporary files are removed and endWriter is
// called on every path.
void runMatrixWriter(const std::shared_ptr<ExportState>& state, const ExportSetup& setup, const QString& path)
{
    // Read once, so a settings change during the export cannot mix units within one file.
    const int unit = InternationalSetting().tempUnit();
    const std::vector<int>& ids = setup.exportInfo.ruleIdVec;
    // Open the files: the first rule's is the target, every further rule's a temporary file.
    std::unique_ptr<TargetSink> target;
    std::map<int, std::unique_ptr<TemporarySink>> temporaries;
    std::map<int, CsvSink*> sinks;
    bool ok = true;
    for (size_t k = 0; ok && k < ids.size(); ++k) {
        const int id = ids[k];
        // A repeated id keeps its first sink. For the ids 7, 3, 7, 1, rule 7 writes to the target
        // while 3 and 1 get temporary files; the merged file then holds 7, 1, 3.
        if (sinks.count(id))
            continue;
        const auto rule = setup.ruleInfoMap.find(id);
        if (rule == setup.ruleInfoMap.end()) {
            ok = fail(kErrorRuleMissing);
            break;
        }
        // Only the target carries the unit lines, because the merged parts end up below them; each
        // part still starts with its own rule name.
        std::string head = k == 0 ? unitLines(unit) : std::string();
        appendText(head, QString::fromStdString(rule->second.param.strName));
        head += kLineEnd;
        head += kLineEnd;
        if (k == 0) {
            target = std::make_unique<TargetSink>(path);
            if (!target->open()) {
                ok = fail(kErrorFile);
                break;
            }
            sinks[id] = target.get();
        } else {
            auto temporary = std::make_unique<TemporarySink>();
            if (!temporary->open()) {
                ok = fail(kErrorFile);
                break;
            }
            // The raw pointer stays valid after the move below, since the sink itself stays where
            // it is on the heap.
            sinks[id] = temporary.get();
            temporaries[id] = std::move(temporary);
        }
        if (!sinks[id]->write(head))
            ok = fail(kErrorFile);
    }
    const QString targetFolder = folderOf(path);
    const QString tempFolder = LocationsSetting::tempDir();
    // The frames, in order.
    std::shared_ptr<TempMartixInfo> frame;
    bool failed = false;
    std::string block;
    // ok is tested first, so after a failed write no further frame is waited for; endWriter
    // releases those still queued.
    while (ok && nextFrame(*state, frame, &failed)) {
        for (const auto& entry : frame->mapRuleID2Staticstics) {
            if (!entry.second)
                continue;
            const auto sink = sinks.find(entry.first);
            // A frame may carry rules that were not chosen for this export; they are passed over.
            if (sink == sinks.end()) {
                qWarning("write staticstics failed not find fileMap %d", entry.first);
                continue;
            }
            block.clear();
            appendText(block, QStringLiteral("time:") + QString::fromStdString(frame->timeText) + QLatin1Char(' ') +
                                  freezeText(*frame));
            block += kLineEnd;
            // The result is not used: when the body is rejected, the time line stands alone and
            // the export goes on.
            appendRuleBody(block, *entry.second, setup.ruleInfoMap, setup.frameInfo, unit);
            // The target and the temporary folder may lie on different volumes, so the room is
            // checked where this block is really going.
            const bool toTarget = sink->second == target.get();
            if (!hasRoomFor(toTarget ? targetFolder : tempFolder, block.size())) {
                ok = fail(kErrorDiskShort);
                // Leaves only the loop over the rules; the outer loop then ends because ok is
                // false.
                break;
            }
            if (!sink->second->write(block)) {
                ok = fail(kErrorFile);
                break;
            }
        }
        // Drops the reference before the next wait, so a full matrix is not kept in memory while
        // the queue is empty.
        frame.reset();
        state->stepProgress();
    }
    // An abort or an idle timeout becomes a plain failure here, which skips both merge and commit.
    if (failed)
        ok = false;
    // The merge: every further rule's file appended in ascending rule id.
    if (ok && !target) {
        // Reached with an empty id list: the opening loop never ran, so no target exists. Later
        // steps rely on ok meaning that target is set.
        qWarning("write pFileCsvFirst is null");
        ok = fail(kErrorFirstFileMissing);
    }
    for (auto& entry : temporaries) {
        if (!ok)
            break;
        QTemporaryFile& file = entry.second->file();
        // The temporary file is open for reading and writing, so the same handle is flushed,
        // rewound and read back.
        if (!entry.second->flush() || !file.seek(0)) {
            qWarning("pCSVFile read open failed %s", qPrintable(file.fileName()));
            ok = fail(kErrorFile);
            break;
        }
        // The 2 extra bytes are the line end written after the part.
        if (!hasRoomFor(targetFolder, quint64(file.size()) + 2)) {
            qWarning("pCSVFile isDiskFreeSpace failed %s", qPrintable(file.fileName()));
            ok = fail(kErrorDiskShort);
            break;
        }
        std::string chunk;
        while (ok && !file.atEnd()) {
            const QByteArray bytes = file.read(1 << 20);
            // An empty read before the end is a read error; without this test the loop would
            // repeat it forever.
            if (bytes.isEmpty() && !file.atEnd()) {
                ok = fail(kErrorFile);
                break;
            }
            chunk.assign(bytes.constData(), size_t(bytes.size()));
            if (!target->write(chunk))
                ok = fail(kErrorFile);
        }
        // Closes the part with a line end, which separates it from the next rule's name.
        if (ok && !target->write(kLineEnd))
            ok = fail(kErrorFile);
        state->stepProgress();
    }
    temporaries.clear(); // the temporary files go in every case
    if (ok && !target->commit())
        ok = fail(kErrorFile);
    // Closes the target before endWriter announces the result, so the file is no longer held by
    // then.
    target.reset();
    if (ok)
        state->stepProgress();
    endWriter(state, ok);
}

// Builds one row per chosen curve, holding just its name cell so far. The key packs rule and
// statistic as id * 1000 + statistic: rule 3 with statistic 2 gives 3002, which the writers split
// again by / 1000 and % 1000. That needs ids of 0 or more and statistics from 0 to 999. Unknown
// rules are left out, so every key returned has a rule behind it.
std::map<int, std::string> buildCurveRows(const ExportSetup& setup)
{
    std::map<int, std::string> rows;
    for (const auto& entry : setup.exportInfo.selectedCurveIDMap) {
        const auto rule = setup.ruleInfoMap.find(entry.first);
        if (rule == setup.ruleInfoMap.end()) {
            qWarning("m_ruleInfoMap not find rule id %d", entry.first);
            continue;
        }
        for (int statistic : entry.second) {
            std::string row;
            appendText(row, QString::fromStdString(rule->second.param.strName) +
                                QString::fromLatin1(statisticSuffix(statistic)));
            row += ',';
            rows[entry.first * 1000 + statistic] = row;
        }
    }
    return rows;
}

// Each frame adds one column, so the header and every row must grow by exactly one cell per frame.
// The text stays in memory until the export ends.
void runCurveWriter(const std::shared_ptr<ExportState>& state, const ExportSetup& setup, const QString& path)
{
    std::map<int, std::string> rows = buildCurveRows(setup);
    std::string header = curveHeaderStart();
    const int unit = InternationalSetting().tempUnit();
    std::shared_ptr<TempMartixInfo> frame;
    bool failed = false;
    while (nextFrame(*state, frame, &failed)) {
        // Skipped before the header grows; a time cell without matching values would shift all
        // later columns.
        if (frame->mapRuleID2Staticstics.empty()) {
            qWarning("struTempMartixInfo.mapRuleID2Staticstics.empty");
            continue;
        }
        appendText(header, QLatin1Char(' ') + QString::fromStdString(frame->timeText) + QLatin1Char(' ') +
                               freezeText(*frame));
        header += ',';
        for (auto& row : rows) {
            const int ruleId = row.first / 1000;
            const int statistic = row.first % 1000;
            const auto record = frame->mapRuleID2Staticstics.find(ruleId);
            if (record == frame->mapRuleID2Staticstics.end() || !record->second) {
                // A blank cell keeps the columns aligned when this frame has no record for the
                // rule.
                row.second += " ,";
                continue;
            }
            const RuleStatistics& stats = *record->second;
            const int32_t value = statistic == 0 ? stats.maximum : statistic == 1 ? stats.minimum : stats.average;
            appendTemperature(row.second, value, unit);
            row.second += ',';
        }
        frame.reset();
        state->stepProgress();
    }
    // After an abort or timeout writeCurveFile is not called, so the path is not opened.
    const bool ok = !failed && writeCurveFile(state, path, unit, header, rows);
    if (ok)
        state->stepProgress();
    endWriter(state, ok);
}

QString liveTimeCell(int64_t milliseconds)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime);
    // Brings the remainder into 0..999 for times before the epoch too: -1 % 1000 is -1 in C++, and
    // the sum makes it 999.
    const int64_t fraction = ((milliseconds % 1000) + 1000) % 1000;
    return QLatin1Char(' ') + time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")) +
           QString::asprintf(".%03d", static_cast<int>(fraction));
}

void runLiveCurveWriter(const std::shared_ptr<ExportState>& state, const ExportSetup& setup,
                        const LiveCurveData& data, const QString& path)
{
    // Needs no null check in the loop below: rows for unknown rules were never built, so each
    // lookup of row.first / 1000 succeeds.
    std::map<int, std::string> rows = buildCurveRows(setup);
    std::map<int, const std::vector<double>*> kept;
    for (const auto& row : rows) {
        const auto rule = setup.ruleInfoMap.find(row.first / 1000);
        const std::string key = publicchartwork::makeSeriesKey(rule->second.param.strName, row.first % 1000);
        const auto series = data.series.find(key);
        // The row stays in the file with its name cell alone; only the kept series are filled and
        // counted.
        if (series == data.series.end()) {
            qWarning("ExportUVCCurveTask not find data %d", row.first);
            continue;
        }
        // Points into data.series, which must stay unchanged until the rows are filled.
        kept[row.first] = &series->second;
    }
    if (kept.empty()) {
        qWarning("ExportUVCCurveTask not data, data map is empty");
        endWriter(state, false);
        return;
    }
    // The shortest length wins, so every index below n is valid everywhere: 100 samples, 98 time
    // stamps and series of 100 and 97 values give 97 columns.
    int64_t n = std::min<int64_t>(data.sampleCount, int64_t(data.timeStamps.size()));
    for (const auto& series : kept)
        n = std::min<int64_t>(n, int64_t(series.second->size()));
    if (n <= 0) {
        qWarning("ExportUVCCurveTask 0 >= nRealSize");
        endWriter(state, false);
        return;
    }
    // Matches the steps given below: one for the header, one per kept series, then one for the
    // file and one per row. With 3 rows and 2 kept series that is 7.
    state->work.store(static_cast<int32_t>(rows.size() + kept.size() + 2));
    std::string header = curveHeaderStart();
    for (int64_t i = 0; i < n; ++i) {
        appendText(header, liveTimeCell(data.timeStamps[size_t(i)]));
        header += ',';
    }
    state->stepProgress();
    for (const auto& series : kept) {
        std::string& row = rows[series.first];
        for (int64_t i = 0; i < n; ++i) {
            const double value = (*series.second)[size_t(i)];
            // Values at 1.7e308 and non-finite ones become blank cells, so the columns stay
            // aligned. Doubles of that size lie far more than 0.1 apart, so the tolerance amounts
            // to an exact match.
            if (std::fabs(value - 1.7e308) <= 0.1 || !std::isfinite(value)) {
                row += " ,";
            } else {
                appendNumber(row, value);
                row += ',';
            }
        }
        state->stepProgress();
    }
    // The unit only chooses the label here: the samples were written without conversion, so they
    // have to be in that unit already.
    const bool ok = writeCurveFile(state, path, InternationalSetting().tempUnit(), header, rows);
    if (ok) {
        // The cover page belongs to the GUI thread, so the call is posted there. The host is
        // looked up when the job runs, as it may have been removed by then. 100 fills the display
        // without ending it.
        execOnMainLatest(std::string("TempMartixInfoCache.progress"), [] {
            if (CoverPageHost* host = CoverPageHost::current())
                host->setCoverPageProgress(100);
        });
    }
    endWriter(state, ok);
}

} // namespace Tarvik
