/*
 * Takes the description of an export, counts its work and starts the matching writer on another
 * thread. The frames, flags and counters live in a shared state that the writer holds too, while
 * the rule descriptions, frame size and export description are copied into the writer at the
 * start. A caller therefore describes the export first, then starts it, pushes frames and marks
 * the end. Most methods only forward to the shared state.
 */
#include "app/control/analysis/export/TempMartixInfoCache.h"

#include "app/control/analysis/export/CoverPageHost.h"
#include "app/control/analysis/export/TempCsvWriters.h"
#include "app/control/analysis/export/TempExportState.h"
#include "core/app/appcontext.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"
#include "tasks/lasterror.h"

#include <QDir>

#include <atomic>
#include <mutex>
#include <thread>

namespace Tarvik {

namespace {
constexpr int kDefaultIdleLimitMs = 120000;
std::atomic<int> g_idleLimitMs{kDefaultIdleLimitMs};
std::mutex g_holdMutex;
std::function<void()> g_writerHold;

std::function<void()> writerHold()
{
    // Returns a copy so that the caller runs the function outside the lock; a hold that blocks
    // would otherwise block setWriterHoldForTests as well.
    std::lock_guard<std::mutex> lock(g_holdMutex);
    return g_writerHold;
}
} // namespace

TempMartixInfoCache::TempMartixInfoCache() : QObject(nullptr), m_state(std::make_shared<ExportState>())
{
    const QString temp = LocationsSetting::tempDir();
    if (!QDir(temp).exists())
        QDir().mkpath(temp);
}

TempMartixInfoCache::~TempMartixInfoCache()
{
    // Only sets the flag and does not wait for the writer, which may still run after the cache is
    // gone.
    abortExport();
}

void TempMartixInfoCache::setVideoTempExportInfo(const VideoTempExportInfo& info)
{
    m_exportInfo = info;
    // The work is the frames plus one step per rule for matrices, or plus the selected rules and
    // one more for curves. Frames 11 to 20 with two rules give 10 + 2 = 12 for matrices and 10 + 3
    // = 13 for curves. The sum is made in 64 bits and then limited to the int32 range, so a
    // reversed frame range cannot give negative work.
    const int64_t frames = info.allFrames ? info.totalFrameCount : int64_t(info.lastFrame) - info.firstFrame + 1;
    const int64_t extra = info.exportKind != 0 ? int64_t(info.selectedCurveIDMap.size()) + 1
                                               : int64_t(info.ruleIdVec.size());
    const int64_t work = qBound<int64_t>(0, frames + extra, INT32_MAX);
    m_state->work.store(static_cast<int32_t>(work));
    m_state->exportKind.store(info.exportKind);
    qWarning("setVideoTempExportInfo %d %d %d", static_cast<int>(work), info.totalFrameCount,
             static_cast<int>(info.ruleIdVec.size()));
}

bool TempMartixInfoCache::pushMatrixFrame(std::shared_ptr<TempMartixInfo> frame)
{
    return m_state->push(std::move(frame));
}

bool TempMartixInfoCache::popMatrixFrame(std::shared_ptr<TempMartixInfo>& frame)
{
    return m_state->pop(frame);
}

bool TempMartixInfoCache::isLastExportFrame(uint frameIndex) const
{
    // The index counts from 0 and the last frame from 1: with lastFrame 20, index 19 gives 20 and
    // is the last. Widening before the addition keeps the largest index from wrapping to 0.
    const uint64_t next = uint64_t(frameIndex) + 1;
    if (m_exportInfo.allFrames) {
        qWarning("TempMartixInfoCache AllExport recev end frame %u %d", frameIndex, m_exportInfo.totalFrameCount);
        return int64_t(next) >= m_exportInfo.totalFrameCount;
    }
    qWarning("TempMartixInfoCache custom export recev end frame %u %d", frameIndex, m_exportInfo.totalFrameCount);
    return int64_t(next) >= m_exportInfo.lastFrame;
}

void TempMartixInfoCache::markEndReceived()
{
    m_state->endReceived.store(true, std::memory_order_release);
}

bool TempMartixInfoCache::isEmpty() const
{
    return m_state->empty.load(std::memory_order_acquire);
}

bool TempMartixInfoCache::isExportFinished() const
{
    return m_state->finished();
}

void TempMartixInfoCache::setOwner(QObject* owner)
{
    // A null owner is ignored and the earlier one stays.
    if (owner)
        m_state->owner = owner;
}

void TempMartixInfoCache::setMatrixFrameInfo(const MatrixFrameInfo& info)
{
    m_frameInfo = info;
}

void TempMartixInfoCache::setRuleInfoMap(const RuleInfoMap& map)
{
    m_ruleInfoMap = map;
}

bool TempMartixInfoCache::startExport(const QString& path)
{
    // A new start counts its steps from zero. The overload of createCurveThread that takes live
    // data is not reached from here and leaves the step count as it is.
    m_state->steps.store(0);
    return m_exportInfo.exportKind != 0 ? createCurveThread(path) : createMatrixThread(path);
}

bool TempMartixInfoCache::startWriter(std::function<void()> writer)
{
    // The pooled thread may carry an older failure: the writer's error starts empty.
    std::function<void()> job = [writer = std::move(writer)] {
        // The hold runs before the error is cleared, so an error it leaves behind is not taken for
        // the writer's.
        if (const std::function<void()> hold = writerHold())
            hold();
        Quillon::setLastError(0, 0);
        writer();
    };
    // The cover page is the first choice, then the application's worker pool, then a thread of its
    // own. The cancel handler is used only on the first way.
    if (CoverPageHost* host = CoverPageHost::current()) {
        if (m_cancelHandler)
            host->runOnCoverPage(std::move(job), m_cancelHandler);
        else
            host->runOnCoverPage(std::move(job));
        return true;
    }
    TServer* application = applicationPointer();
    if (AppContext* context = application ? application->context() : nullptr) {
        context->workerPool.enqueue(nullptr, std::move(job));
        return true;
    }
    // Without the application's task group (a tool run) the writer gets its own thread; it
    // holds the shared state it uses.
    std::thread(std::move(job)).detach();
    return true;
}

bool TempMartixInfoCache::createMatrixThread(const QString& path)
{
    // This refusal comes before there is a writer, so no result reaches the owner and the caller
    // has to act on the false answer.
    if (m_exportInfo.ruleIdVec.empty()) {
        qWarning("createMatrixThread failed ruleIdVec empty");
        Quillon::setLastError(kExportModule, kErrorRuleMissing);
        return false;
    }
    // The rule descriptions and the frame size must be set by now; later calls of their setters do
    // not reach the started writer.
    const ExportSetup setup{m_ruleInfoMap, m_frameInfo, m_exportInfo};
    return startWriter([state = m_state, setup, path] { runMatrixWriter(state, setup, path); });
}

bool TempMartixInfoCache::createCurveThread(const QString& path)
{
    if (m_exportInfo.selectedCurveIDMap.empty()) {
        qWarning("createCurveThread failed selectedCurveIDMap empty");
        return false;
    }
    const ExportSetup setup{m_ruleInfoMap, m_frameInfo, m_exportInfo};
    return startWriter([state = m_state, setup, path] { runCurveWriter(state, setup, path); });
}

bool TempMartixInfoCache::createCurveThread(const QString& path, const LiveCurveData& data)
{
    if (m_exportInfo.selectedCurveIDMap.empty()) {
        qWarning("createCurveThread failed selectedCurveIDMap empty");
        return false;
    }
    const ExportSetup setup{m_ruleInfoMap, m_frameInfo, m_exportInfo};
    // The series are copied into the job, so the chart may change its own data while the writer
    // runs.
    return startWriter([state = m_state, setup, data, path] { runLiveCurveWriter(state, setup, data, path); });
}

void TempMartixInfoCache::notifyWriteResult(bool ok)
{
    m_state->notifyResult(ok);
}

void TempMartixInfoCache::stepProgress()
{
    m_state->stepProgress();
}

void TempMartixInfoCache::abortExport()
{
    m_state->aborted.store(true, std::memory_order_release);
}

void TempMartixInfoCache::setCancelHandler(std::function<void()> handler)
{
    m_cancelHandler = std::move(handler);
}

Quillon::ErrorCode TempMartixInfoCache::writerError() const
{
    return Quillon::unpackError(m_state->writerError.load(std::memory_order_acquire));
}

int32_t TempMartixInfoCache::framesWaiting() const
{
    // The counters run on past the ring size instead of wrapping like the slot indexes, so their
    // difference is the number of waiting frames even when the ring is full.
    return m_state->framesPushed.load(std::memory_order_acquire) - m_state->framesRead.load(std::memory_order_acquire);
}

int32_t TempMartixInfoCache::work() const
{
    return m_state->work.load();
}

int32_t TempMartixInfoCache::stepsDone() const
{
    return m_state->steps.load();
}

QString TempMartixInfoCache::genericSingleRuleMartixData(const RuleStatistics& rule) const
{
    std::string body;
    appendRuleBody(body, rule, m_ruleInfoMap, m_frameInfo, InternationalSetting().tempUnit());
    return QString::fromStdString(body);
}

int TempMartixInfoCache::progressPercent(int exportKind, int32_t steps, int32_t work)
{
    // No work counts as done, which also keeps the divisions below from dividing by zero.
    if (work <= 0)
        return 100;
    // Not limited: 3 steps of a work of 2 give 150.
    if (exportKind == 2)
        return static_cast<int>(uint64_t(uint32_t(steps)) * 100 / uint32_t(work));
    // Counts in 1/200 of a percent: 1 step of 3 gives 20000 / 3 = 6666, and 6666 / 200 = 33. From
    // 20200 on the result would be 101 or more, so it is held at 100.
    const int64_t v = int64_t(steps) * 20000 / work;
    return v < 20200 ? static_cast<int>(v / 200) : 100;
}

void TempMartixInfoCache::setIdleLimitForTests(int milliseconds)
{
    // The limit is shared by all caches of the process.
    g_idleLimitMs.store(milliseconds > 0 ? milliseconds : kDefaultIdleLimitMs);
}

int TempMartixInfoCache::idleLimitMs()
{
    return g_idleLimitMs.load();
}

void TempMartixInfoCache::setWriterHoldForTests(std::function<void()> hold)
{
    std::lock_guard<std::mutex> lock(g_holdMutex);
    g_writerHold = std::move(hold);
}

} // namespace Tarvik
