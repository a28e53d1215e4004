// The file control's whole-file jobs: the statistics job (every frame's rules measured and
// reported through the statistics callback) and the export of a frame range (the requested
// rules of each frame measured in parallel and handed to the request's callback). Each job
// reads the file through its own input, parser and decoder on one long pool task, so
// playback keeps its position.
#include "rvplayModule/rvPlayerControl/FileRVPlayControl.h"

#include "ia/PoolTasks.h"
#include "parallel/OndraParallel.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/StreamLog.h"
#include "rvplayModule/stream/zelStreamDecoder/OfflineDecoder.h"
#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"
#include "rvplayModule/stream/zelStreamParser/byteInParser/ZelRawParser.h"

#include <chrono>
#include <set>
#include <thread>

namespace OndraSDK {

namespace {

// Elements of each job's read buffer. The statistics job takes the larger buffer and ring when it
// was given rules of its own, and the export buffer is twice this size.
constexpr size_t kStatisticsBuffer = 2073600;
constexpr size_t kStatisticsBufferWithRules = 2077440;
constexpr uint32_t kStatisticsRing = 6075;
constexpr uint32_t kStatisticsRingWithRules = 6086;
constexpr int64_t kStatisticsFirstChunk = 6220800;
constexpr size_t kExportBuffer = 4147200;
constexpr uint32_t kExportRing = 15360;
// The state callback's value for the end of an export (no player state).
constexpr int32_t kExportEnded = 16;

// Every statistics task of the process runs in this group: a new one starts only after the
// previous one has ended.
std::atomic<int>& statisticsGroup()
{
    // A function-local static is built once, on first use and thread-safely, so every caller
    // shares the same counter.
    static std::atomic<int> group{0};
    return group;
}

// For the states 0 to 7 a change to the same state is refused, and 5 leads only to 6. A stop
// therefore can't be undone, and a second stop reports failure. A full statistics run goes 2, 3,
// 7, 5, or straight from 3 to 5. States outside the table may change to any other.
bool jobTransitionAllowed(int32_t from, int32_t to)
{
    switch (from) {
    case 0: return to == 1;
    case 1: return to == 6;
    case 2: return to == 3 || to == 5 || to == 6;
    case 3: return to == 5 || to == 6 || to == 7;
    case 4: return to == 3 || to == 5 || to == 6;
    case 5: return to == 6;
    case 6: return to == 1;
    case 7: return to == 3 || to == 5 || to == 6;
    default: return true;
    }
}

// The analyser of a frame: the stream's measurement start parameters, with the frame's add
// value for the calibration kinds that take it.
std::unique_ptr<TempAnalyzer> frameAnalyzer(TempInitParameters init, const OndraRVFrame& frame)
{
    // A code field already set by the start parameters wins; only a zero one takes the frame's
    // value. init is a copy, so the caller's parameters stay as they are.
    if ((init.algorithmVersion == 1 || init.algorithmVersion == 4) && init.codeField == 0)
        init.codeField = frame.addValue;
    return std::make_unique<TempAnalyzer>(init, frame.rawDataInfo);
}

// All three conditions are needed: at the end of the file the parser may still hold unparsed
// bytes, or finished packets that no one has taken. Testing the file end alone would lose the last
// frames.
bool inputExhausted(ZelFileIO& io, ZelRawParser& parser)
{
    return io.isEnd() && parser.isInputDrained() && parser.isPacketQueueEmpty();
}

} // namespace

// What one export task works on: its own input, parser and decoder and a copy of the request.
struct FileRVPlayControl::ExportJob
{
    // Shared ownership keeps these three alive for a running task even after a later
    // prepareOperateJOB has replaced the control's own pointers.
    std::shared_ptr<ZelFileIO> io;
    std::shared_ptr<ZelRawParser> parser;
    std::shared_ptr<OfflineDecoder> decoder;
    // When set, frameStart and frameEnd are ignored.
    bool exportAll = false;
    uint32_t frameStart = 0;
    uint32_t frameEnd = 0;
    // Only rules with these ids are measured; with an empty list no rule matches and the callback
    // is not called.
    std::vector<uint32_t> ruleIds;
    // The player argument is passed as null; the number is the frame's index, which counts from 0.
    std::function<void(ZelRVPlayer*, uint32_t, std::shared_ptr<TempMatrixCallBackData>, void*)> callBack;
    void* user = nullptr;
};

// A failed exchange reloads found, so the transition is judged again against the newest state.
// Example: 5 is wanted and 3 is found, but another thread stores 6 first; the retry sees 6,
// refuses and returns false. Afterwards found holds the state that was replaced or the one that
// refused.
bool FileRVPlayControl::changeJobState(std::atomic<int32_t>& state, int32_t wanted, int32_t& found)
{
    found = state.load();
    while (jobTransitionAllowed(found, wanted)) {
        if (state.compare_exchange_weak(found, wanted))
            return true;
    }
    return false;
}

// Both job tasks lock jobToken before they touch this object and hold it until they return; one
// that can't lock it returns at once. No stop is requested here, so a running job has to be
// stopped separately if the wait is to be short.
void FileRVPlayControl::waitForJobTasks()
{
    dropTaskTokenAndWait(m_unipSelfEntityPtr->jobToken);
}

// ---- the statistics job ----

bool FileRVPlayControl::prepareStaticsJOB() { return prepareStatistics(nullptr); }

bool FileRVPlayControl::prepareStaticsJOB(std::vector<MeasureRule>& rules)
{
    // An empty list is refused rather than treated as a job without added rules.
    if (rules.empty())
        return false;
    return prepareStatistics(&rules);
}

// Builds the whole job in local objects and installs them only at the end, so a failure on the way
// leaves the previous job in place and still running.
bool FileRVPlayControl::prepareStatistics(const std::vector<MeasureRule>* rules)
{
    PlayerEntity& e = *m_unipEntityPtr;
    FilePlayEntity& f = *m_unipSelfEntityPtr;
    // The rules below are added to a copy of the configuration object, not to the one playback
    // uses.
    auto config = m_pDataConfigPtr ? std::make_shared<ZelRVDataConfig>(*m_pDataConfigPtr)
                                   : std::make_shared<ZelRVDataConfig>();
    auto io = std::make_shared<ZelFileIO>();
    io->readBuffer().resize(rules ? kStatisticsBufferWithRules : kStatisticsBuffer);
    if (!io->open(StreamOpenParam{e.url, 0})) {
        streamLog("FileRVPlayControl::prepareStaticsJOB failed ioptr->open failed");
        return false;
    }
    auto parser = std::make_shared<ZelRawParser>(rules ? kStatisticsRingWithRules : kStatisticsRing);
    parser->setDataConfig(config);
    if (rules) {
        size_t added = 0;
        for (const MeasureRule& rule : *rules) {
            if (config->addNormalMeasureInfo(rule))
                ++added;
            else
                streamLog("Add measure rule to parser failed.");
        }
        // One accepted rule is enough: if one of three is refused, the job runs with the other
        // two.
        if (added == 0)
            return false;
        config->setRulesEdited();
    }
    // The job's parser reports its completion to the job's own state.
    auto jobState = std::make_shared<std::atomic<int32_t>>(2);
    // The parser keeps this callback, so a strong pointer to the parser in it would be a cycle
    // that never frees. Weak pointers also let a late event find the job gone.
    std::weak_ptr<ZelFileIO> weakIo = io;
    std::weak_ptr<ZelRawParser> weakParser = parser;
    std::weak_ptr<std::atomic<int32_t>> weakState = jobState;
    parser->setParseEventCallBack([weakIo, weakParser, weakState](int code) {
        const auto in = weakIo.lock();
        const auto p = weakParser.lock();
        const auto state = weakState.lock();
        // onStatisticsVideoState: parsing complete and nothing left to take.
        if (code == 5 && in && p && state && inputExhausted(*in, *p)) {
            // Only a running job moves to 7; an event during preparation (2) or after a stop (5)
            // changes nothing. If packets are still queued the state stays 3, and the task's loop
            // drains them before it ends the job itself.
            int32_t running = 3;
            state->compare_exchange_strong(running, 7);
        }
    });
    // The parser gets a plain pointer, so the input has to be kept alive alongside it; the task
    // does this by holding both.
    if (!parser->setStreamIO(io.get()) || parser->streamDataInfo() == nullptr)
        return false;
    const StreamDataInfo& info = *parser->streamDataInfo();
    const int64_t frameLength = int64_t(info.basicInfo.frameLength);
    // A known frame length of 100000 gives a first read of 200000; an unknown one (0) falls back
    // to a fixed amount.
    const int64_t first = frameLength != 0 ? 2 * frameLength
                                           : (rules ? int64_t(kStatisticsBufferWithRules) : kStatisticsFirstChunk);
    if (!io->read(first))
        return false;
    auto decoder = std::make_shared<OfflineDecoder>(config);
    decoder->setStreamBasicInfo(info.basicInfo);
    int32_t found = 0;
    // The old job is told to stop just before it is replaced. Its task has its own pointers to
    // state, input, parser and decoder, so it winds down without touching the new ones.
    changeJobState(*f.statisticsJobState, 5, found);
    f.statisticsJobState = jobState;
    f.statisticsIO = io;
    f.statisticsParser = parser;
    f.statisticsDecoder = decoder;
    return true;
}

bool FileRVPlayControl::startStaticsJOB()
{
    FilePlayEntity& f = *m_unipSelfEntityPtr;
    const std::shared_ptr<std::atomic<int32_t>> jobState = f.statisticsJobState;
    int32_t prepared = 2;
    // The exchange lets one caller start a prepared job; a second call finds 3 and returns false.
    // The state is already 3 while the task waits in its group, so a stop works then too: the task
    // later finds 5, skips its loop and closes the input.
    if (!jobState || !jobState->compare_exchange_strong(prepared, 3))
        return false;
    auto handle = std::make_shared<Xerolin::TaskHandle>(statisticsGroup(), true);
    // The token is captured weakly, so a queued task doesn't keep it alive. The job's objects are
    // captured strongly, so the next preparation may replace the members at any time.
    Xerolin::Utils::Parallel::addTask(Xerolin::TaskPair(
        std::move(handle), [this, token = std::weak_ptr<int>(f.jobToken), jobState, io = f.statisticsIO,
                            parser = f.statisticsParser, decoder = f.statisticsDecoder] {
            const std::shared_ptr<int> alive = token.lock();
            if (!alive)
                return;
            statisticsTask(jobState, io, parser, decoder);
        }));
    return true;
}

// Runs on a pool thread until the state leaves 3. Each round reads, parses and takes at most one
// packet, then decodes, measures and delivers it. The state is checked again between the slow
// steps so that a stop takes effect within a frame.
void FileRVPlayControl::statisticsTask(std::shared_ptr<std::atomic<int32_t>> jobState, std::shared_ptr<ZelFileIO> io,
                                       std::shared_ptr<ZelRawParser> parser, std::shared_ptr<OfflineDecoder> decoder)
{
    PlayerEntity& e = *m_unipEntityPtr;
    while (jobState->load() == 3) {
        io->read(0);
        parser->parseStream();
        RVPacket packet;
        const bool took = parser->takePacket(packet);
        // Having no packet is not the end by itself, since the parser may need more bytes for the
        // next one.
        if (!took && inputExhausted(*io, *parser)) {
            int32_t found = 0;
            // A refusal means that a stop got there first. Otherwise 3 or 7 becomes 5 here, and
            // the change after the loop is then refused without harm.
            if (!changeJobState(*jobState, 5, found)) {
                io->close();
                return;
            }
            break;
        }
        if (jobState->load() != 3)
            break;
        if (!took)
            continue;
        auto frame = std::make_shared<OndraRVFrame>();
        if (!decoder->decodeFrame(*frame, packet))
            continue;
        // A frozen frame gives no point on the curves.
        if (frame->freezeFrame) {
            streamLog("The freeze frame is not been measrued temp! ");
            continue;
        }
        if (jobState->load() != 3)
            break;
        const StreamDataInfo* info = parser->streamDataInfo();
        // The analyser is built anew for each frame because the frame's add value can be part of
        // its start parameters. Default parameters stand in when the stream has no information.
        std::unique_ptr<TempAnalyzer> analyzer =
            frameAnalyzer(info ? tempInitOf(info->tempDeviceConfigParams) : TempInitParameters(), *frame);
        // The curves take each rule's maximum, minimum and mean only: no per-pixel points.
        const std::shared_ptr<OndraRVFrameMeasureDone> measured =
            measureFrameRules(frame, analyzer, RuleDetail::Summary);
        if (!measured) {
            streamLog("tMeasureDonePtr nullptr ");
            continue;
        }
        // Only a stop discards a finished measurement; in state 7 it is still delivered.
        if (jobState->load() == 5)
            break;
        // Stored before the delivery, so the number is already this frame's when the results go
        // out.
        e.unLastMeasuredFrameNum.store(frame->frameIndex);
        deliverStatistics(measured, frame->frameIndex);
        std::this_thread::yield();
    }
    int32_t found = 0;
    changeJobState(*jobState, 5, found);
    io->close();
}

// Only requests the stop and doesn't wait: the task notices at its next check and closes its
// input. Returns false when no job exists or it was already stopped.
bool FileRVPlayControl::stopStatisticsJOB()
{
    const std::shared_ptr<std::atomic<int32_t>> jobState = m_unipSelfEntityPtr->statisticsJobState;
    int32_t found = 0;
    return jobState && changeJobState(*jobState, 5, found);
}

bool FileRVPlayControl::restartStatisticsJOB()
{
    // The stopped task may still be finishing. The new one has its own objects and is queued in
    // the same group, so nothing has to wait here.
    stopStatisticsJOB();
    prepareStaticsJOB();
    startStaticsJOB();
    return true;
}

// ---- the export ----

bool FileRVPlayControl::prepareOperateJOB()
{
    PlayerEntity& e = *m_unipEntityPtr;
    FilePlayEntity& f = *m_unipSelfEntityPtr;
    const int32_t state = e.playerState.load();
    if (state == StateNone || state == StateClosed || state == StateStoppedDuringExport) {
        streamLog("FileRVPlayControl::prepareOperateJOB failed playerState error");
        return false;
    }
    auto io = std::make_shared<ZelFileIO>();
    io->readBuffer().resize(kExportBuffer);
    auto parser = std::make_shared<ZelRawParser>(kExportRing);
    // Unlike the statistics job, the export works with the player's own configuration object and
    // not a copy.
    parser->setDataConfig(m_pDataConfigPtr);
    // onOperateVideoState: parsing complete ends the export at its next check.
    parser->setParseEventCallBack([this, token = std::weak_ptr<int>(f.jobToken)](int code) {
        // The lock comes first because the callback uses members of this object; without the token
        // it must not touch them.
        const std::shared_ptr<int> alive = token.lock();
        if (!alive || code != 5)
            return;
        m_unipSelfEntityPtr->operateState.store(6);
        lastState.store(6);
    });
    if (!io->open(StreamOpenParam{e.url, 0})) {
        streamLog("FileRVPlayControl::prepareOperateJOB failed ioptr->open failed");
        return false;
    }
    if (!parser->setStreamIO(io.get()) || parser->streamDataInfo() == nullptr)
        return false;
    auto decoder = std::make_shared<OfflineDecoder>(m_pDataConfigPtr);
    decoder->setStreamBasicInfo(parser->streamDataInfo()->basicInfo);
    f.ioPtrForOperate = io;
    f.operateParser = parser;
    f.operateDecoder = decoder;
    // Set last, once all the objects are in place; from here on exportTempMatrix refuses another
    // request.
    f.operateState.store(2);
    return true;
}

bool FileRVPlayControl::exportTempMatrix(const VideoTempMatrixExportInfo& info)
{
    FilePlayEntity& f = *m_unipSelfEntityPtr;
    const int32_t running = f.operateState.load();
    if (running == 2 || running == 3) {
        streamLog("exportTempMatrix refused: an export is running");
        return false;
    }
    f.matrixCallBack = info.matrixCallBack;
    f.exportUserData = info.exportUserData;
    f.bExportAll = info.bExportAll;
    f.unFrameStart = info.unFrameStart;
    f.unFrameEnd = info.unFrameEnd;
    f.exportRuleIds = info.exportRuleIds;
    if (!prepareOperateJOB()) {
        streamLog("exportTempMatrix prepareOperateJOB failed");
        return false;
    }
    // Must come before the task is queued: its loop runs only in state 3, and a quick pool thread
    // that still found 2 would end the export without a frame.
    f.operateState.store(3);
    // Clears a stop left from earlier, which would otherwise end the new export before its first
    // frame.
    m_unipEntityPtr->bStopOperate.store(0);
    // The values follow the field order of ExportJob. frameStart and frameEnd are neighbours of
    // one type, so swapping them would still compile.
    ExportJob job{f.ioPtrForOperate, f.operateParser, f.operateDecoder, f.bExportAll, f.unFrameStart,
                  f.unFrameEnd, f.exportRuleIds, f.matrixCallBack, f.exportUserData};
    // This handle is outside the statistics group, so an export doesn't queue behind a statistics
    // task.
    auto handle = std::make_shared<Xerolin::TaskHandle>(true);
    Xerolin::Utils::Parallel::addTask(Xerolin::TaskPair(
        std::move(handle), [this, token = std::weak_ptr<int>(f.jobToken), job = std::move(job)] {
            const std::shared_ptr<int> alive = token.lock();
            if (!alive)
                return;
            exportTask(job);
        }));
    return true;
}

// Runs on a pool thread until the input is exhausted, the range is passed, or a stop arrives
// through the state or the player's flag. However the loop ends, the code after it settles the
// state, closes the input and reports the end.
void FileRVPlayControl::exportTask(const ExportJob& job)
{
    PlayerEntity& e = *m_unipEntityPtr;
    FilePlayEntity& f = *m_unipSelfEntityPtr;
    std::unique_ptr<TempAnalyzer> analyzer;
    while (f.operateState.load() == 3 && e.bStopOperate.load() == 0) {
        job.io->read(0);
        job.parser->parseStream();
        RVPacket packet;
        if (!job.parser->takePacket(packet)) {
            if (inputExhausted(*job.io, *job.parser)) {
                lastState.store(6);
                f.operateState.store(6);
                break;
            }
            continue;
        }
        auto frame = std::make_shared<OndraRVFrame>();
        if (!job.decoder->decodeFrame(*frame, packet))
            continue;
        const uint32_t n = frame->frameIndex;
        // The range counts from 1: unsigned arithmetic, so a start of 0 takes no frame.
        const bool inRange = job.exportAll || (job.frameStart - 1u <= n && n <= job.frameEnd - 1u);
        // Example: a range of 11 to 20 takes the indices 10 to 19. Index 20 is merely skipped, and
        // the first index above 20 ends the export without reading the rest of the file.
        if (!inRange) {
            if (!job.exportAll && n > job.frameEnd) {
                streamLog("export temp maxtria complete ", n, ", unFrameEnd:", job.frameEnd);
                lastState.store(6);
                f.operateState.store(6);
                break;
            }
            continue;
        }
        // Built from the first frame in range and reused; the measuring call gives it each later
        // frame's model and raw data.
        if (!analyzer)
            analyzer = frameAnalyzer(tempInitOf(frame->tempDeviceConfigParams), *frame);
        if (f.operateState.load() != 3)
            break;
        std::map<uint32_t, std::shared_ptr<SingleRuleMeasureResult>> results;
        if (!tempRuleMeasureInThreadPoolWithRuleID(results, analyzer, job.ruleIds, frame)) {
            streamLog("tMeasureDonePtr nullptr ");
            continue;
        }
        // Counts as progress even when no rule gave a result and the callback is not called.
        f.lastExportedFrame.store(n);
        if (!results.empty()) {
            auto data = std::make_shared<TempMatrixCallBackData>();
            data->captureTime = packet.headInfo.captureTimeText.empty() ? captureTimeText(packet.headInfo.payloadHead)
                                                                  : packet.headInfo.captureTimeText;
            data->ruleResults = std::move(results);
            data->freezeFrame = frame->freezeFrame;
            // An empty callback is skipped; the export still runs to its end.
            if (job.callBack)
                job.callBack(nullptr, n, data, job.user);
        }
        std::this_thread::yield();
    }
    int32_t stopped = 5;
    // Confirms a requested stop by turning 5 into 8. An export that reached its end is in state 6
    // and passes both exchanges unchanged.
    if (f.operateState.compare_exchange_strong(stopped, 8))
        lastState.store(8);
    // Stopped through the player's stop flag (still 3): the job is over, so the next export
    // may start; the reported state stays.
    int32_t flagged = 3;
    f.operateState.compare_exchange_strong(flagged, 8);
    job.io->close();
    const auto stored = storedCallBack(&PlayerEntity::stateCallBack, &PlayerEntity::stateUser);
    // Called on the pool thread after every kind of ending, so the receiver can't tell a stop from
    // a completed export by this value.
    if (stored.first)
        stored.first(nullptr, State(kExportEnded), stored.second);
}

// Returns true only to the call that turned 3 into 5, and doesn't wait for the task to finish.
bool FileRVPlayControl::stopOperateJOB()
{
    FilePlayEntity& f = *m_unipSelfEntityPtr;
    int32_t running = 3;
    const bool wasRunning = f.operateState.compare_exchange_strong(running, 5);
    // Only the caller's thread replaces the export objects; the task closes its own input.
    if (wasRunning && f.ioPtrForOperate && !f.ioPtrForOperate->seek(0))
        streamLog("m_unipSelfEntityPtr->ioPtrForOperate->readAt(0) failed");
    return wasRunning;
}

// Posts one pool task for each requested rule of the frame and waits for all of them. False means
// that the frame or analyser is missing or the model was refused; rules that fail are just absent
// from the map, which may be empty on true.
bool FileRVPlayControl::tempRuleMeasureInThreadPoolWithRuleID(
    std::map<uint32_t, std::shared_ptr<SingleRuleMeasureResult>>& results, std::unique_ptr<TempAnalyzer>& analyzer,
    const std::vector<uint32_t>& ruleIds, const std::shared_ptr<OndraRVFrame>& frame)
{
    if (!frame || !analyzer)
        return false;
    const std::set<uint32_t> wanted(ruleIds.begin(), ruleIds.end());
    const MeasureModelParameters model = modelOf(frame->tempDeviceConfigParams);
    if (!analyzer->setModelConfig(model)) {
        streamLog("setModelConfig 2 failed");
        return false;
    }
    // Must precede the cloning below, as the clones are to measure this frame and not the one
    // before.
    analyzer->changeSrc(frame->rawDataInfo);
    std::vector<PoolFuture<std::shared_ptr<SingleRuleMeasureResult>>> futures;
    for (const MeasureRule& rule : frame->measureRuleInfo.rules) {
        // A requested id that the frame has no rule for is passed over silently.
        if (!wanted.count(ruleUID(rule)))
            continue;
        // The expert settings differ from rule to rule, so tasks running in parallel can't share
        // one analyser.
        std::shared_ptr<TempAnalyzer> clone(analyzer->clone());
        // Everything is captured by value: the copied rule doesn't depend on the loop's reference,
        // and the shared frame stays alive while the task runs.
        futures.push_back(postWaitableTask(Xerolin::NormalPriority, [clone, frame, rule, model] {
            const uint32_t id = ruleUID(rule);
            if (!clone || !clone->setModelConfig(model) || !clone->setExpertConfig(expertOf(rule)))
                return std::make_shared<SingleRuleMeasureResult>(failedRuleResult(id));
            MeasurementStats stats;
            if (!clone->regionStats(stats, RegionFactory::create(rule))) {
                streamLog("regionStats failed", id);
                return std::make_shared<SingleRuleMeasureResult>(failedRuleResult(id));
            }
            return ruleResultOf(id, stats);
        }));
    }
    // From the last rule to the first: the earlier rule's result is stored last and wins.
    for (size_t i = futures.size(); i-- > 0;) {
        std::shared_ptr<SingleRuleMeasureResult> one;
        try {
            futures[i].get(one);
        } catch (...) {
            // An exception in one task costs only that rule; the remaining futures are still
            // collected.
            one.reset();
        }
        // Failed measurements carry 1 in their first reserved word and are left out.
        if (one && one->reserved[0] != kRuleResultFailed)
            results[one->ruleId] = one;
    }
    return true;
}

} // namespace OndraSDK
