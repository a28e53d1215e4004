// The frame pipeline of a player control: read, parse, decode, measure and ISP stages as
// pool tasks, the stage queues between them and the pairing of each frame's two halves.
#include "rvplayModule/rvPlayerControl/BaseRVPlayerControl.h"

#include "parallel/OndraParallel.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/StreamLog.h"

#include <chrono>
#include <thread>

namespace OndraSDK {

using namespace OndraRVP::PlayerError;

namespace {

// One task group per stage for the whole process: a stage's tasks run one at a time across
// all players, the stages in parallel.
std::atomic<int>& stageGroup(int stage)
{
    // Indexed by int(Stage), so the array needs a slot for each value of the enum. Being static,
    // the counters outlive the players whose task handles were built from them.
    static std::atomic<int> groups[5] = {};
    return groups[stage];
}

const char* stopText(int stage)
{
    // The texts stand in the numeric order of Stage; a reordered enum would log the wrong stage
    // name.
    static const char* const texts[5] = {"readIO stop", "parse stop", "decode stop", "playOneFrameInner stop",
                                         "measure stop"};
    return texts[stage];
}

// Runs its action when the scope ends, whichever way.
template <class F>
struct AtExit
{
    F f;
    // The guard has to be bound to a named variable: as a discarded temporary it would run its
    // action at once. A copied guard would run the action twice.
    ~AtExit() { f(); }
};
template <class F>
AtExit<F> atExit(F f)
{
    return AtExit<F>{std::move(f)};
}

} // namespace

bool BaseRVPlayerControl::shouldProcess(uint32_t frameIndex)
{
    // A frame older than the oldest waiting half is refused. With a half of frame 12 in front,
    // frame 11 is dropped, 12 may still complete the pair and 13 goes on. With nothing waiting,
    // every frame passes.
    const std::shared_ptr<OndraAnalysisDataCallBack> oldest = m_unipEntityPtr->halfDonePool.front();
    return !oldest || frameIndex >= oldest->frameIndex;
}

void BaseRVPlayerControl::callStageHook(const char* stage, uint32_t frameIndex)
{
    if (m_unipEntityPtr->stageHookForTests)
        m_unipEntityPtr->stageHookForTests(stage, frameIndex);
}

void BaseRVPlayerControl::asynReadIOV2() { postStage(Stage::Read, m_unipEntityPtr->aliveToken); }
void BaseRVPlayerControl::asynParseV2() { postStage(Stage::Parse, m_unipEntityPtr->aliveToken); }
void BaseRVPlayerControl::asynDecodeV2() { postStage(Stage::Decode, m_unipEntityPtr->aliveToken); }
void BaseRVPlayerControl::asynISPV2() { postStage(Stage::Isp, m_unipEntityPtr->aliveToken); }
void BaseRVPlayerControl::asynMeasureV2() { postStage(Stage::Measure, m_unipEntityPtr->aliveToken); }

void BaseRVPlayerControl::postStage(Stage stage, std::weak_ptr<int> token)
{
    const int n = int(stage);
    const std::shared_ptr<int> alive = token.lock();
    if (!alive)
        return;
    // Counted before the task is queued, because the task may run and lower the count before
    // addTask returns.
    ++m_unipEntityPtr->stageTasksInFlight;
    auto handle = std::make_shared<Xerolin::TaskHandle>(Xerolin::NormalPriority, stageGroup(n));
    // The control is not touched (not even by a call on it) before its token is held: a task
    // that runs after the control is gone does nothing.
    Xerolin::Utils::Parallel::addTask(Xerolin::TaskPair(std::move(handle), [this, stage, token = std::move(token)] {
        if (const std::shared_ptr<int> held = token.lock())
            runStage(stage, token);
    }));
}

void BaseRVPlayerControl::runStage(Stage stage, const std::weak_ptr<int>& token)
{
    // Holding the token keeps the control alive until the step has ended.
    const std::shared_ptr<int> alive = token.lock();
    // The task that called this already holds the token; the weak one is passed along so that the
    // next stage can be posted without keeping the control alive while it waits in the queue.
    if (!alive)
        return;
    // Declared after alive and therefore destroyed before it: the count is lowered while the token
    // still protects the control.
    const auto ended = atExit([this] { --m_unipEntityPtr->stageTasksInFlight; });
    const int n = int(stage);
    const int32_t state = m_unipEntityPtr->playerState.load();
    // Outside the playing state the step does no work and posts no successor, so the chain ends
    // here and queued packets and frames stay where they are.
    if (state != StatePlaying) {
        streamLog(stopText(n), " ", state);
        return;
    }
    const auto begun = std::chrono::steady_clock::now();
    // Runs on every later return, failed steps included, so time divided by runs gives the mean of
    // all attempts made while playing.
    const auto timed = atExit([this, n, begun] {
        const auto spent = std::chrono::steady_clock::now() - begun;
        m_unipEntityPtr->stageNanos[n] += uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count());
        ++m_unipEntityPtr->stageRuns[n];
    });
    // Cleared so that the FramePoolFull test below does not react to an error left by an earlier
    // step.
    OndraRVP::setLastError(0);
    bool atEnd = false;
    bool ok = false;
    switch (stage) {
    case Stage::Read: ok = readIO(atEnd); break;
    case Stage::Parse: ok = parse(atEnd); break;
    case Stage::Decode: ok = decode(atEnd); break;
    // ISP and measuring are the two ends of the chain and have no successor to post.
    case Stage::Isp: playOneFrameInner(); return;
    case Stage::Measure: measure(atEnd); return;
    }
    // A failed step ends the chain, with one exception: when decode finds a pool full, measuring
    // and ISP are still posted, because they are the steps that take frames out and make room for
    // the next decode.
    if (!ok && OndraRVP::lastError() != FramePoolFull)
        return;
    switch (stage) {
    case Stage::Read: postStage(Stage::Parse, token); break;
    case Stage::Parse: postStage(Stage::Decode, token); break;
    case Stage::Decode:
        // The two have separate task groups and may finish in either order; whichever comes second
        // for a frame joins the halves and delivers the record.
        postStage(Stage::Measure, token);
        postStage(Stage::Isp, token);
        break;
    default: break;
    }
}

void BaseRVPlayerControl::waitForStageTasks()
{
    // Once the token is dropped, tasks that have not started find it expired and do nothing, while
    // running ones are waited for. A stage task must not call this, as it would wait for the token
    // it holds itself.
    dropTaskTokenAndWait(m_unipEntityPtr->aliveToken);
}

bool BaseRVPlayerControl::readIO(bool& atEnd)
{
    atEnd = false;
    return readStreamChunk(atEnd);
}

bool BaseRVPlayerControl::parse(bool& atEnd)
{
    atEnd = false;
    const std::shared_ptr<IZelStreamParse> parser = m_unipEntityPtr->streamParsePtr;
    if (!parser)
        return false;
    if (parser->parseStream())
        return true;
    // A failed parse counts as the end when the input is drained; otherwise atEnd stays false and
    // a later read may bring the missing data.
    atEnd = parser->isInputDrained();
    return false;
}

bool BaseRVPlayerControl::takeOnePacket(RVPacket& packet)
{
    const std::shared_ptr<IZelStreamParse> parser = m_unipEntityPtr->streamParsePtr;
    if (!parser || !parser->parseStream())
        return false;
    return parser->takePacket(packet);
}

std::shared_ptr<OndraRVFrame> BaseRVPlayerControl::decodePacket(const RVPacket& packet)
{
    // The local pointer holds the decoder for the whole call. Without a decoder the packet is
    // counted neither as decoded nor as failed.
    const std::shared_ptr<IZelTempDecoder> decoder = m_unipEntityPtr->streamDecoderPtr;
    if (!decoder)
        return nullptr;
    auto frame = std::make_shared<OndraRVFrame>();
    const bool ok = decoder->decodeFrame(*frame, packet);
    if (m_pDataConfigPtr) {
        if (ok)
            m_pDataConfigPtr->countDecoded();
        else
            m_pDataConfigPtr->countDecodeFailed();
    }
    return ok ? frame : nullptr;
}

bool BaseRVPlayerControl::decode(bool& atEnd)
{
    atEnd = false;
    PlayerEntity& e = *m_unipEntityPtr;
    // Tested before a packet is taken, since a decoded frame needs a place in both pools and a
    // packet taken too early would be lost.
    if (e.framePool.isFull() || e.framePoolForISP.isFull()) {
        OndraRVP::setLastError(FramePoolFull);
        return false;
    }
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    if (!parser)
        return false;
    if (e.ePlayStrategy.load() == PlayDropFrame) {
        // Only the newest packets are kept; a recording control keeps the others for itself.
        std::vector<RVPacket> cut;
        // Packets leave from the front until the limit is met: with a limit of 3 and 5 waiting,
        // two are taken out here and the third is the one decoded below.
        while (parser->packetCount() > size_t(e.maxPendingPackets)) {
            RVPacket dropped;
            if (!parser->takePacket(dropped))
                break;
            if (isRecording())
                cut.push_back(std::move(dropped));
        }
    }
    RVPacket packet;
    if (!parser->takePacket(packet)) {
        atEnd = parser->isPacketQueueEmpty();
        OndraRVP::setLastError(NoParsedPacket);
        return false;
    }
    const std::shared_ptr<OndraRVFrame> frame = decodePacket(packet);
    if (!frame)
        return false;
    e.unLastDecodedFrameNum.store(frame->frameIndex);
    // Both pools receive the same frame object, and the two stages may read it at the same time,
    // so neither may change it.
    e.framePool.inqueue(frame);
    e.framePoolForISP.inqueue(frame);
    return true;
}

std::shared_ptr<OndraAnalysisDataCallBack> BaseRVPlayerControl::temperatureHalf(const OndraRVFrame& frame,
                                                                                OndraRVFrameMeasureDone&& measured)
{
    PlayerEntity& e = *m_unipEntityPtr;
    auto half = std::make_shared<OndraAnalysisDataCallBack>();
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    const StreamDataInfo* info = parser ? parser->streamDataInfo() : nullptr;
    // Without stream information the half is still built, from a default StreamDataInfo; the ISP
    // stage gives up in that case.
    fillAnalysisRecord(*half, info ? *info : StreamDataInfo(), frame);
    // Must come before the two moves below, which empty the results and rules it reads.
    half->ruleStatistics = buildStatisticsMap(measured.measureRuleInfo.rules, measured.resultList);
    half->doneFlags = OndraAnalysisDataCallBack::MeasureDone;
    // The rules' point lists are large: they move into the record.
    half->ruleResults = std::move(measured.resultList);
    half->measureRuleInfo = std::move(measured.measureRuleInfo);
    MeasureModelParameters model;
    bool read = false;
    {
        // The lock covers the null test and the read together. If the read fails, the half keeps
        // the model fillAnalysisRecord gave it.
        std::lock_guard<std::mutex> lock(e.analyzerMutex);
        read = e.tempAnalyzerPtr && e.tempAnalyzerPtr->modelConfig(model);
    }
    if (read)
        setModel(half->tempDeviceConfigParams, model);
    else
        qWarning().noquote() << "environment config failed.";
    return half;
}

void BaseRVPlayerControl::flushHalves(uint32_t frameIndex, uint32_t doneFlag, const char* text, const char* other)
{
    std::shared_ptr<OndraAnalysisDataCallBack> alone;
    auto waiting = [&](const std::shared_ptr<OndraAnalysisDataCallBack>& r) {
        return r && (r->doneFlags & doneFlag) != 0 && r->frameIndex <= frameIndex;
    };
    // Delivers halves of the other stage whose partner can no longer come. If measuring ends frame
    // 20 while picture halves 18 and 21 wait, 18 goes out alone and 21 stays for its partner.
    while (m_unipEntityPtr->halfDonePool.outqueueIf(waiting, alone)) {
        qWarning().noquote() << QString::fromStdString(streamText(text, frameIndex, other, alone->frameIndex));
        callbackAnalysisResult(alone);
    }
}

bool BaseRVPlayerControl::measure(bool& atEnd)
{
    atEnd = false;
    PlayerEntity& e = *m_unipEntityPtr;
    std::shared_ptr<OndraRVFrame> frame;
    if (!e.framePool.outqueue(frame)) {
        atEnd = true;
        streamLog("measure framePool is empty!!!");
        return false;
    }
    auto setIdle = [&e](bool idle) {
        std::lock_guard<std::mutex> lock(e.dataMutex);
        e.bMeasureIdle = idle;
    };
    // From here on every way out has to set the idle flag back to true.
    setIdle(false);
    if (!shouldProcess(frame->frameIndex)) {
        setIdle(true);
        return false;
    }
    const uint32_t index = frame->frameIndex;
    // Runs on each return below, after the pairing, so a half that found its partner is already
    // out of the pool. It captures index by reference, which must therefore be declared first.
    const auto flush = atExit([&] { flushHalves(index, OndraAnalysisDataCallBack::IspDone,
                                                "temp failed. coming temp frame no = ", " ISP no = "); });
    callStageHook("measure", index);
    e.unLastMeasuredFrameNum.store(index);
    const std::shared_ptr<OndraRVFrameMeasureDone> measured = measureFrameRules(frame, e.tempAnalyzerPtr);
    {
        std::lock_guard<std::mutex> lock(e.dataMutex);
        // A one-time request to drop the frame in hand, which has already left the pool. It is
        // tested after measuring so that a request raised meanwhile still takes effect; flag and
        // idle state change under one lock.
        if (e.bNeedClearMeasure) {
            e.bNeedClearMeasure = false;
            e.bMeasureIdle = true;
            return false;
        }
    }
    if (!measured) {
        streamLog("tMeasureDonePtr nullptr ");
        setIdle(true);
        return false;
    }
    std::shared_ptr<OndraAnalysisDataCallBack> half = temperatureHalf(*frame, std::move(*measured));
    // False means the picture half of this frame is already waiting: it is taken out and merged
    // into this one. True leaves this half in the pool for the ISP stage or a later flush.
    if (!e.halfDonePool.inqueueUnlessPaired(half, index)) {
        std::shared_ptr<OndraAnalysisDataCallBack> picture;
        if (e.halfDonePool.outqueue(picture) && picture) {
            mergePictureHalf(*half, std::move(*picture));
            callbackAnalysisResult(half);
        }
    }
    setIdle(true);
    return true;
}

bool BaseRVPlayerControl::playOneFrameInner()
{
    PlayerEntity& e = *m_unipEntityPtr;
    {
        std::lock_guard<std::mutex> lock(e.callbackMutex);
        // Without a frame callback the ISP pool is not emptied; once it is full, decode refuses
        // further packets.
        if (!e.frameCallBack)
            return false;
    }
    std::shared_ptr<OndraRVFrame> frame;
    if (!e.framePoolForISP.outqueue(frame)) {
        streamLog("framePoolForISP is empty!!!");
        return false;
    }
    if (!shouldProcess(frame->frameIndex))
        return false;
    const uint32_t index = frame->frameIndex;
    // The mirror of the guard in measure: if the picture fails, the temperature half of this frame
    // and older ones are delivered alone.
    const auto flush = atExit([&] { flushHalves(index, OndraAnalysisDataCallBack::MeasureDone,
                                                "ISP failed. coming ISP frame no = ", " Temp no = "); });
    auto setIdle = [&e](bool idle) {
        std::lock_guard<std::mutex> lock(e.dataMutex);
        e.bISPIdle = idle;
    };
    setIdle(false);
    callStageHook("isp", index);
    auto half = std::make_shared<OndraAnalysisDataCallBack>();
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    const StreamDataInfo* info = parser ? parser->streamDataInfo() : nullptr;
    if (info == nullptr) {
        streamLog("FileRVPlayControl::playOneFrameInner start  false", index);
        setIdle(true);
        return false;
    }
    fillAnalysisRecord(*half, *info, *frame);
    bool superResolution = false;
    {
        // The flag is copied and the lock released before ispProcess, which locks dataMutex itself
        // and would otherwise deadlock.
        std::lock_guard<std::mutex> lock(e.dataMutex);
        superResolution = e.bISROpened;
    }
    if (!ispProcess(half, frame, superResolution ? e.ispProcessSRPtr : e.ispProcessPtr)) {
        streamLog("FileRVPlayControl::playOneFrameInner end ispProcess  false", index);
        setIdle(true);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(e.dataMutex);
        e.bISPIdle = true;
        if (e.bNeedClearISP) {
            e.bNeedClearISP = false;
            streamLog("FileRVPlayControl::playOneFrameInner end bNeedClearISP = false", index);
            return false;
        }
    }
    half->doneFlags = OndraAnalysisDataCallBack::IspDone;
    // The same meeting point as in measure, with the roles swapped: if frame 7 was measured first,
    // its temperature half waits here and is merged into the picture half.
    if (!e.halfDonePool.inqueueUnlessPaired(half, index)) {
        std::shared_ptr<OndraAnalysisDataCallBack> temperature;
        if (e.halfDonePool.outqueue(temperature) && temperature) {
            mergeTemperatureHalf(*half, std::move(*temperature));
            callbackAnalysisResult(half);
        }
    }
    return true;
}

void BaseRVPlayerControl::deliverStatistics(const std::shared_ptr<OndraRVFrameMeasureDone>& measured,
                                            uint32_t frameIndex)
{
    if (!measured)
        return;
    std::map<std::string, CurveStatistics> statistics =
        buildStatisticsMap(measured->measureRuleInfo.rules, measured->resultList);
    // A frame whose rules give no statistics causes no call.
    if (statistics.empty())
        return;
    const auto stored = storedCallBack(&PlayerEntity::statisticsCallBack, &PlayerEntity::statisticsUser);
    // The player argument is null, so the receiver has to find its context through the stored user
    // pointer.
    if (stored.first)
        stored.first(nullptr, frameIndex, std::move(statistics), stored.second);
}

} // namespace OndraSDK
