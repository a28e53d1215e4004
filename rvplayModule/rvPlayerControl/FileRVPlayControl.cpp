/*
 * Plays a recorded stream from a regular file with one play thread that paces reading, parsing,
 * decoding, measuring and ISP work against the steady clock. Opening builds the input and parser,
 * preparing takes a first frame through the whole chain and rewinds, and starting launches the
 * thread, so the calls come in that order. The thread runs while playerState is StatePlaying;
 * pause, stop and the end of the input act by changing it. The input and parser are repositioned
 * together under inputMutex. baseFrameIndex and startTimeNs tie elapsed time to a frame number, so
 * start, seek and speed changes renew both.
 */
#include "rvplayModule/rvPlayerControl/FileRVPlayControl.h"

#include "ia/PaletteProcessFilter.h"
#include "parallel/OndraParallel.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/StreamLog.h"
#include "rvplayModule/stream/zelStreamDecoder/OfflineDecoder.h"
#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"
#include "rvplayModule/stream/zelStreamParser/byteInParser/ZelRawParser.h"

#include <algorithm>
#include <sys/stat.h>

namespace OndraSDK {

using namespace OndraRVP::PlayerError;

// Shared by all controls: playThread raises it on entry and lowers it on exit, from whichever
// thread it runs on.
std::atomic<int> FileRVPlayControl::s_livePlayThreads{0};

namespace {

// stat follows symbolic links, so a link to a regular file passes; a missing path, a directory or
// a device answers false.
bool isRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool endsWith(const std::string& text, const char* tail)
{
    // The length is compared first, because text.size() - n would wrap round for a text shorter
    // than the tail.
    const size_t n = std::char_traits<char>::length(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// Inverse of nowNs: the count is taken from the steady clock's own epoch, so a value from another
// clock would give a meaningless deadline.
std::chrono::steady_clock::time_point timePointOf(int64_t ns)
{
    return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
}

} // namespace

int64_t FileRVPlayControl::nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double FileRVPlayControl::frameIntervalOf(uint32_t frameRate)
{
    // Seconds per frame: a rate of 25 gives 0.04. Rates outside 1 to 100, such as 0 or 101, use
    // the default, so a zero rate is never divided by.
    return 1.0 / (frameRate >= 1 && frameRate <= 100 ? double(frameRate) : kDefaultFrameRate);
}

FileRVPlayControl::FileRVPlayControl() : m_unipSelfEntityPtr(std::make_unique<FilePlayEntity>())
{
    m_unipSelfEntityPtr->startTimeNs.store(nowNs());
    lastState.store(StateNone);
    m_unipEntityPtr->commandedState.store(StateNone);
    if (m_unipEntityPtr->playerState.load() != StateNone)
        changeState(StateNone);
}

FileRVPlayControl::~FileRVPlayControl()
{
    stopStatisticsJOB();
    stopOperateJOB();
    // Leaving StatePlaying is what ends the loop in playThread; a join before this would wait
    // until the file had played out.
    stop();
    if (m_unipSelfEntityPtr->filePlayThread.joinable())
        m_unipSelfEntityPtr->filePlayThread.join();
    if (m_unipEntityPtr->workerThread.joinable())
        m_unipEntityPtr->workerThread.join();
    // Waited for only after the joins: while the play thread runs it can still hand out new stage
    // tasks, and those work on this object's entities.
    waitForStageTasks();
    waitForJobTasks();
}

// The exchange lets one caller win when two threads set the same state, so the callback runs once
// per real change. lastState is stored first, so a callback that asks getPlayerState already gets
// the new state.
void FileRVPlayControl::changeState(State state)
{
    lastState.store(state);
    if (m_unipEntityPtr->playerState.exchange(state) == state)
        return;
    notifyState(state);
}

// The callback runs on the thread that changed the state: the play thread when playback finishes,
// otherwise the caller of open, start, pause or stop. A null function means nobody listens.
void FileRVPlayControl::notifyState(State state)
{
    const auto stored = storedCallBack(&PlayerEntity::stateCallBack, &PlayerEntity::stateUser);
    if (stored.first)
        stored.first(nullptr, state, stored.second);
}

void FileRVPlayControl::finishAtTheEnd()
{
    PlayerEntity& e = *m_unipEntityPtr;
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    const std::shared_ptr<IZelStreamIO> io = e.streamIOPtr;
    bool finished = false;
    {
        // The play thread's earlier look at the input may be out of date, so everything is tested
        // again here. seekToPos holds the same lock, so the tests see the input and parser either
        // before or after a seek, not half way through it.
        std::lock_guard<std::mutex> lock(e.inputMutex);
        int32_t playing = StatePlaying;
        if (parser && io && io->isEnd() && parser->isInputDrained() && parser->isPacketQueueEmpty()
            && e.framePool.size() == 0 && e.halfDonePool.size() == 0
            && e.playerState.compare_exchange_strong(playing, StateFinished)) {
            // changeState would exchange the state unconditionally and overwrite a pause or stop
            // that came in meanwhile. The compare-exchange succeeds only from StatePlaying, and
            // the rest of changeState is done by hand around it.
            lastState.store(StateFinished);
            finished = true;
        }
    }
    // The callback may call the control again (a seek): it runs with no lock held.
    if (finished)
        notifyState(StateFinished);
}

bool FileRVPlayControl::open(const StreamOpenParam& param)
{
    PlayerEntity& e = *m_unipEntityPtr;
    // A url left by an earlier open, even one that failed further down, refuses this call until
    // stop clears it.
    if (!e.url.empty()) {
        OndraRVP::setLastError(FileOpenRefused);
        return false;
    }
    e.url = param.path;
    if (!isRegularFile(param.path)) {
        OndraRVP::setLastError(FileOpenRefused);
        return false;
    }
    // The second tail has no dot, so both "clip.hrv" and "cliphrv" pass. The comparison is
    // case-sensitive: "clip.RV" is refused.
    if (!endsWith(param.path, ".rv") && !endsWith(param.path, "hrv")) {
        OndraRVP::setLastError(FileSuffixRefused);
        return false;
    }
    auto io = std::make_shared<ZelFileIO>();
    if (!io->open(param))
        return false;
    auto parser = std::make_shared<ZelRawParser>(0);
    parser->setDataConfig(m_pDataConfigPtr);
    // The parser receives a raw pointer, so the input has to live as long as the parser uses it;
    // the entity takes both further down. A failure here returns before the entity's input and
    // parser are replaced.
    if (!parser->setStreamIO(io.get()) || parser->streamDataInfo() == nullptr)
        return false;
    e.dFrameInterval.store(frameIntervalOf(parser->frameRate()));
    m_unipSelfEntityPtr->playSpeed.store(1.0);
    e.streamIOPtr = io;
    e.streamParsePtr = parser;
    if (e.playerState.load() != StateOpened)
        changeState(StateOpened);
    return true;
}

bool FileRVPlayControl::readFrameChunk()
{
    PlayerEntity& e = *m_unipEntityPtr;
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    const std::shared_ptr<IZelStreamIO> io = e.streamIOPtr;
    const StreamDataInfo* info = parser ? parser->streamDataInfo() : nullptr;
    if (!io || info == nullptr)
        return false;
    const int64_t frameLength = int64_t(info->basicInfo.frameLength);
    std::lock_guard<std::mutex> lock(e.inputMutex);
    // For frames of this length, a window of two lengths holds one whole frame wherever it begins:
    // 1000 gives a read of 2000 bytes. The length is widened first, so the doubling is done in 64
    // bits.
    return io->read(frameLength != 0 ? 2 * frameLength : kDefaultChunk);
}

// Runs the whole chain once on the caller's thread and leaves behind the decoder, analyzer and ISP
// stage that playback uses. The state becomes StatePrepared only after every step has succeeded;
// an earlier return leaves the state and out as they were.
bool FileRVPlayControl::prepare(std::shared_ptr<OndraAnalysisDataCallBack>& out)
{
    PlayerEntity& e = *m_unipEntityPtr;
    const int32_t state = e.playerState.load();
    if (state != StateOpened && state != StateStopped) {
        OndraRVP::setLastError(FileReaderCheck);
        return false;
    }
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    const std::shared_ptr<IZelStreamIO> io = e.streamIOPtr;
    if (!parser || !io || !io->isOpen())
        return false;
    const bool indexed = parser->buildFrameIndex();
    const StreamDataInfo* info = parser->streamDataInfo();
    if (info == nullptr || !readFrameChunk())
        return false;
    RVPacket packet;
    if (!takeOnePacket(packet))
        return false;
    auto decoder = std::make_shared<OfflineDecoder>(m_pDataConfigPtr);
    decoder->setStreamBasicInfo(info->basicInfo);
    // Placed in the entity before decodePacket is called, since that call is handed nothing but
    // the packet.
    e.streamDecoderPtr = decoder;
    const std::shared_ptr<OndraRVFrame> frame = decodePacket(packet);
    if (!frame)
        return false;

    const mResolution size{int32_t(info->basicInfo.width), int32_t(info->basicInfo.height)};
    TempInitParameters init = tempInitOf(info->tempDeviceConfigParams);
    // The analyzer is built after the first decode because these two versions may need a value
    // from the frame: version 4 with codeField 0 takes the frame's addValue, while version 2 keeps
    // its 0.
    if ((init.algorithmVersion == 1 || init.algorithmVersion == 4) && init.codeField == 0)
        init.codeField = frame->addValue;
    {
        std::lock_guard<std::mutex> lock(e.analyzerMutex);
        e.tempAnalyzerPtr = std::make_unique<TempAnalyzer>(init, size);
    }
    auto stage = std::make_unique<ISPProcess>(size, info->imageISPParams.tempRange,
                                              m_pDataConfigPtr ? m_pDataConfigPtr->ispArchive() : ImageISPInitParameters());
    stage->setPreMemEnabled(true);
    const ImagePaletteParameters& palette = info->imagePaletteParams;
    // A null filter leaves the stage without a next filter. Only a ColoringProcessFilter takes an
    // operate type; another kind is chained as it is.
    if (IProcessFilter* coloring = makeColoringFilter(palette, size)) {
        if (auto* c = dynamic_cast<ColoringProcessFilter*>(coloring))
            c->setOperateType(static_cast<ColoringProcessFilter::PaletteOperateType>(paletteOperateType(palette)));
        stage->setNextProcessFilter(coloring);
    }
    {
        // The stage is fully configured before it is moved in, so a holder of ispMutex never sees
        // it half set up and the lock covers just the swap.
        std::lock_guard<std::mutex> lock(e.ispMutex);
        e.ispProcessPtr = std::move(stage);
    }
    noteChainPalette(palette, false);

    auto record = std::make_shared<OndraAnalysisDataCallBack>();
    if (!record) {
        OndraRVP::setLastError(PrepareFailed);
        return false;
    }
    fillAnalysisRecord(*record, *info, *frame);
    const std::shared_ptr<OndraRVFrameMeasureDone> measured = measureFrameRules(frame, e.tempAnalyzerPtr);
    if (!measured)
        return false;
    record->doneFlags |= OndraAnalysisDataCallBack::MeasureDone;
    record->ruleResults = measured->resultList;
    record->measureRuleInfo = measured->measureRuleInfo;
    record->ruleStatistics = buildStatisticsMap(measured->measureRuleInfo.rules, measured->resultList);
    MeasureModelParameters model;
    bool read = false;
    {
        std::lock_guard<std::mutex> lock(e.analyzerMutex);
        read = e.tempAnalyzerPtr->modelConfig(model);
    }
    // A model that cannot be read is only logged; preparation goes on without it.
    if (read)
        setModel(record->tempDeviceConfigParams, model);
    else
        qWarning().noquote() << "environment config failed.";
    if (!ispProcess(record, frame, e.ispProcessPtr))
        return false;
    record->doneFlags |= OndraAnalysisDataCallBack::IspDone;
    out = record;
    // Playback starts with the first frame.
    parser->reset();
    io->seek(int64_t(parser->framePosition(0)));
    // start copies this number into baseFrameIndex, so zero makes playback count from the first
    // frame although one was decoded above.
    e.unLastDecodedFrameNum.store(0);
    changeState(StatePrepared);
    // The answer reports the frame index alone: with no index it is false even though the record
    // is filled and the state is StatePrepared.
    return indexed;
}

bool FileRVPlayControl::start()
{
    PlayerEntity& e = *m_unipEntityPtr;
    const int32_t state = e.playerState.load();
    if (state != StatePrepared && state != StatePaused && state != StateFinished)
        return false;
    // The previous play thread ends within one round, since the state is not 3.
    if (m_unipSelfEntityPtr->filePlayThread.joinable())
        m_unipSelfEntityPtr->filePlayThread.join();
    e.commandedState.store(StatePlaying);
    // Set before the thread is created, since playThread leaves its first wait and its loop as
    // soon as it sees another state.
    changeState(StatePlaying);
    streamLog("call START.");
    // Base and clock are renewed together, so paused time is not counted: a pause of ten seconds
    // at frame 100 resumes the count from 100.
    m_unipSelfEntityPtr->baseFrameIndex.store(e.unLastDecodedFrameNum.load());
    m_unipSelfEntityPtr->startTimeNs.store(nowNs());
    m_unipSelfEntityPtr->filePlayThread = std::thread([this] { playThread(); });
    return true;
}

// One round per frame interval divided by the speed. At the end of the input a round drains what
// is left, above the skip speed it jumps to the frame that is due, and otherwise it hands out one
// ordinary read.
void FileRVPlayControl::playThread()
{
    ++s_livePlayThreads;
    PlayerEntity& e = *m_unipEntityPtr;
    FilePlayEntity& f = *m_unipSelfEntityPtr;
    // Own references keep the parser and input alive for the whole thread, even if the entity's
    // pointers are replaced.
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    const std::shared_ptr<IZelStreamIO> io = e.streamIOPtr;
    auto wait = [&](std::chrono::steady_clock::time_point from, double seconds) {
        if (m_unpaced.load()) {
            std::this_thread::yield();
            return std::chrono::steady_clock::now();
        }
        // A long wait is slept in slices, so leaving state 3 (pause, stop, destruction) ends
        // it within one slice; the last stretch keeps the pace's own precision.
        using Seconds = std::chrono::duration<double>;
        const auto deadline = from + std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(seconds));
        for (;;) {
            const auto now = std::chrono::steady_clock::now();
            if (e.playerState.load() != StatePlaying)
                return now;
            // Stopping two slices early leaves room for a sleep that overshoots: with five slices
            // to go it sleeps about three times and leaves the rest to sleepUntil. A deadline
            // already past gives a negative difference and breaks at once.
            if (deadline - now <= 2 * kWaitSlice)
                break;
            std::this_thread::sleep_for(kWaitSlice);
        }
        return Xerolin::Utils::Parallel::sleepUntil(seconds, from);
    };
    // The first round is due one interval after startTimeNs: 25 frames a second at speed 2 gives
    // 0.04 / 2 = 0.02 seconds.
    const double first = e.dFrameInterval.load() / f.playSpeed.load();
    std::chrono::steady_clock::time_point t = wait(timePointOf(f.startTimeNs.load()), first);
    streamLog("call START until seconds ", first);
    int64_t previousTarget = -1;
    while (parser && io && e.playerState.load() == StatePlaying) {
        // Read once per round, so a setPlaySpeed call in between cannot mix two speeds in one
        // round's target and wait.
        const double speed = f.playSpeed.load();
        if (io->isEnd()) {
            // Draining goes from the input downwards, one step per round: parsing until no input
            // is left, then decoding until no packet is left, then the two frame pools. Finishing
            // sooner would lose the last frames.
            if (!parser->isInputDrained()) {
                asynParseV2();
            } else if (!parser->isPacketQueueEmpty()) {
                asynDecodeV2();
            } else {
                // Both pools are looked at before any task is handed out. A round that still finds
                // a frame to measure cannot finish playback, even if it hands out the last one.
                const bool measureEmpty = e.framePool.size() == 0;
                const bool ispEmpty = e.framePoolForISP.size() == 0;
                if (!measureEmpty)
                    asynMeasureV2();
                if (!ispEmpty)
                    asynISPV2();
                // A frame still inside a stage task is not lost to the end of playback.
                if (measureEmpty && e.stageTasksInFlight.load() == 0) {
                    // With no frame left in either stage, a half whose partner a stage
                    // dropped would wait for ever: no later frame comes to push it out.
                    if (ispEmpty)
                        deliverLoneHalves();
                    finishAtTheEnd();
                }
            }
        } else if (speed > kSkipSpeed) {
            // Above the skip speed the due frame follows the elapsed time.
            const double elapsed = double(nowNs() - f.startTimeNs.load()) / 1e9;
            // With 2 seconds elapsed, speed 8, an interval of 0.04 and a base of 100, the target
            // is 2 * 8 / 0.04 + 100 = 500. Frames between two targets are never read for display.
            int64_t target = int64_t(elapsed * speed / e.dFrameInterval.load()) + f.baseFrameIndex.load();
            const int64_t total = int64_t(parser->frameTotal());
            // The first target past the end is pulled back: with 500 frames, a previous target of
            // 480 and a new one of 530, it becomes 500.
            if (previousTarget < total && target > total)
                target = total;
            bool moved = false;
            {
                // Leftover bytes are dropped and the input moved under one lock, so no read can
                // join data from the old and new positions.
                std::lock_guard<std::mutex> lock(e.inputMutex);
                parser->reset();
                moved = io->seek(int64_t(parser->framePosition(target)));
            }
            if (!moved)
                continue;
            bool atEnd = false;
            // A false answer with FramePoolFull still counts as success, so the error is cleared
            // before each step; otherwise a code left from earlier would be taken for this step's
            // result.
            OndraRVP::setLastError(0);
            const bool read = readIO(atEnd) || OndraRVP::lastError() == FramePoolFull;
            OndraRVP::setLastError(0);
            const bool parsed = read && (parse(atEnd) || OndraRVP::lastError() == FramePoolFull);
            if (read && parsed)
                asynDecodeV2();
            previousTarget = target;
        } else {
            asynReadIOV2();
        }
        // Each wait is measured from the end of the previous one, so time spent in the round
        // counts towards the interval. After a change of state the wait is skipped, so a thread
        // joining this one is not held up.
        if (e.playerState.load() == StatePlaying)
            t = wait(t, e.dFrameInterval.load() / speed);
    }
    streamLog("playerThread end!");
    --s_livePlayThreads;
}

// outqueue releases the pool's lock before the callback runs, so the callback may use the pool
// itself. The done flags tell the receiver which half it got.
void FileRVPlayControl::deliverLoneHalves()
{
    std::shared_ptr<OndraAnalysisDataCallBack> alone;
    while (m_unipEntityPtr->halfDonePool.outqueue(alone)) {
        if (!alone)
            continue;
        streamLog("end of playback: frame no = ", alone->frameIndex, " delivered with done flags ", alone->doneFlags);
        callbackAnalysisResult(alone);
    }
}

// Only the state changes here: the play thread leaves when it next looks at it, and start or the
// destructor joins it.
bool FileRVPlayControl::pause()
{
    if (m_unipEntityPtr->playerState.load() != StatePlaying)
        return false;
    changeState(StatePaused);
    streamLog("pressed pause.");
    return true;
}

// Does not join the play thread. Clearing the url is what allows the next open.
bool FileRVPlayControl::stop()
{
    PlayerEntity& e = *m_unipEntityPtr;
    stopStatisticsJOB();
    e.url.clear();
    // The state leaves 3 first, so no new stage reads the input being closed.
    if (e.playerState.load() != StateStopped)
        changeState(StateStopped);
    // The statistics job's input is closed by its task when it ends (the task may be reading
    // it now).
    if (e.streamIOPtr)
        e.streamIOPtr->close();
    return true;
}

// The parser is reset without a lock of its own, so a caller that may run beside the play thread
// must hold inputMutex, as seekToPos does.
bool FileRVPlayControl::clearBuffer()
{
    PlayerEntity& e = *m_unipEntityPtr;
    if (e.streamParsePtr)
        e.streamParsePtr->reset();
    e.framePool.clear();
    e.framePoolForISP.clear();
    e.halfDonePool.clear();
    std::lock_guard<std::mutex> lock(e.dataMutex);
    e.deliveredResults.clear();
    return true;
}

// clearBuffer cannot reach a frame that a stage has already taken out, so a stage that is not idle
// gets a flag instead. Results are cleared again, since a running stage may have added one
// meanwhile.
void FileRVPlayControl::discardPendingFrames()
{
    PlayerEntity& e = *m_unipEntityPtr;
    std::lock_guard<std::mutex> lock(e.dataMutex);
    if (!e.bMeasureIdle)
        e.bNeedClearMeasure = true;
    if (!e.bISPIdle)
        e.bNeedClearISP = true;
    e.deliveredResults.clear();
}

std::shared_ptr<IZelTempDecoder> FileRVPlayControl::currentDecoder() { return m_unipEntityPtr->streamDecoderPtr; }

bool FileRVPlayControl::readStreamChunk(bool& atEnd)
{
    PlayerEntity& e = *m_unipEntityPtr;
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    const std::shared_ptr<IZelStreamIO> io = e.streamIOPtr;
    if (!parser || !io || parser->streamDataInfo() == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(e.inputMutex);
    const bool ok = io->read(kPlayChunk);
    // Read under the same lock as the chunk, so it describes this read and not a later seek. It is
    // set even when the read fails, but stays untouched when there is no stream.
    atEnd = io->isEnd();
    return ok;
}

bool FileRVPlayControl::seekToPos(int index)
{
    PlayerEntity& e = *m_unipEntityPtr;
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    const std::shared_ptr<IZelStreamIO> io = e.streamIOPtr;
    if (!parser || !io)
        return false;
    streamLog("seekTopos ", index);
    const int32_t state = e.playerState.load();
    if (index < 0 || (state != StatePrepared && state != StatePlaying && state != StatePaused && state != StateFinished))
        return false;
    {
        // The input moves first and the parser is emptied after, both under the input lock: a
        // play thread that looked in between saw the old input at its end with nothing left to
        // parse, and ended the playback the seek should have carried on.
        std::lock_guard<std::mutex> lock(e.inputMutex);
        // A refused seek returns before anything is cleared, so buffered frames are kept.
        if (!io->seek(int64_t(parser->framePosition(index))))
            return false;
        clearBuffer();
    }
    discardPendingFrames();
    // Shows the frame when not playing; during playback it returns at once and the play thread
    // carries on from the new position.
    playDestOneFrame(uint32_t(index));
    e.unLastDecodedFrameNum.store(uint32_t(index));
    m_unipSelfEntityPtr->baseFrameIndex.store(index);
    // The clock restarts last, so the time spent showing the frame is not counted as playing time.
    m_unipSelfEntityPtr->startTimeNs.store(nowNs());
    return true;
}

void FileRVPlayControl::playDestOneFrame(uint32_t target)
{
    PlayerEntity& e = *m_unipEntityPtr;
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    if (e.playerState.load() == StatePlaying || !parser || parser->streamDataInfo() == nullptr)
        return;
    if (!readFrameChunk())
        return;
    // The search is bounded by a third of the target, and at least one: target 30 allows 10
    // rounds, target 2 allows 1. A round that only refills the parser uses one up as well.
    const uint32_t attempts = std::max<uint32_t>(1, target / 3);
    std::shared_ptr<OndraRVFrame> shown;
    for (uint32_t attempt = 0; attempt < attempts; ++attempt) {
        RVPacket packet;
        if (!takeOnePacket(packet)) {
            if (!readFrameChunk())
                return;
            continue;
        }
        const std::shared_ptr<OndraRVFrame> frame = decodePacket(packet);
        if (!frame)
            continue;
        // Once past the target, the search ends with nothing shown, even if an earlier frame was
        // kept. The kept frame is used only when the rounds run out before the target is reached.
        if (frame->frameIndex > target) {
            streamLog("playDestOneFrame firstRVFramePtr->unFrameNum > unDestFrame FramePtr:", frame->frameIndex, " ",
                      target);
            return;
        }
        shown = frame;
        if (frame->frameIndex == target)
            break;
    }
    if (!shown)
        return;
    // Measuring and ISP each take frames from their own pool, so the same frame goes into both.
    e.framePool.inqueue(shown);
    e.framePoolForISP.inqueue(shown);
    bool atEnd = false;
    measure(atEnd);
    playOneFrameInner();
}

bool FileRVPlayControl::seekToTime(unsigned int seconds)
{
    const std::shared_ptr<IZelStreamParse> parser = m_unipEntityPtr->streamParsePtr;
    if (!parser)
        return false;
    const double duration = double(parser->totalTime());
    if (duration < 0.000001) {
        streamLog("FileRVPlayControl::seekToTime failed duration() < 0.000001");
        return false;
    }
    const uint32_t total = parser->frameTotal();
    // Without a stored rate the average is used: 500 frames in 20 seconds give 25, so second 8
    // asks for frame 200.
    const double fps = parser->frameRate() != 0 ? double(parser->frameRate()) : double(total) / duration;
    const double wanted = double(seconds) * fps;
    const int64_t last = total > 0 ? int64_t(total) - 1 : 0;
    // The limit is applied in 64 bits before narrowing to int; a time past the end lands on the
    // last frame, 499 of 500.
    return seekToPos(int(std::min<int64_t>(last, int64_t(wanted))));
}

bool FileRVPlayControl::setPlaySpeed(double speed)
{
    PlayerEntity& e = *m_unipEntityPtr;
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    if (!parser || parser->streamDataInfo() == nullptr)
        return false;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(speed >= kMinSpeed && speed <= kMaxSpeed)) {
        OndraRVP::setLastError(DecompressFailed);
        return false;
    }
    m_unipSelfEntityPtr->playSpeed.store(speed);
    streamLog("FileRVPlayControl::setPlaySpeed: ", speed, ", atdInterval", e.dFrameInterval.load());
    // Without a new base and start time, all time since the start would be multiplied by the new
    // speed: after 10 seconds at speed 1, a change to 8 would jump to second 80.
    m_unipSelfEntityPtr->baseFrameIndex.store(e.unLastDecodedFrameNum.load());
    m_unipSelfEntityPtr->startTimeNs.store(nowNs());
    return true;
}

bool FileRVPlayControl::playOneFrame()
{
    PlayerEntity& e = *m_unipEntityPtr;
    // While playing, the stages run on the pool; a frame of its own would run the ISP stage
    // beside them.
    if (e.playerState.load() == StatePlaying) {
        asynReadIOV2();
        return true;
    }
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    if (!parser || parser->streamDataInfo() == nullptr || !readFrameChunk())
        return false;
    // Up to three tries, with a refill after each miss. A packet that was taken but not decoded
    // still answers true, with nothing shown.
    for (int round = 0; round < 3; ++round) {
        RVPacket packet;
        if (takeOnePacket(packet)) {
            if (const std::shared_ptr<OndraRVFrame> frame = decodePacket(packet))
                showFrame(frame);
            return true;
        }
        if (!readFrameChunk())
            break;
    }
    return false;
}

// Measures and renders on the caller's thread. Both halves are made here, so the record goes
// straight to the callback and never waits in halfDonePool for a partner.
void FileRVPlayControl::showFrame(const std::shared_ptr<OndraRVFrame>& frame)
{
    PlayerEntity& e = *m_unipEntityPtr;
    const std::shared_ptr<OndraRVFrameMeasureDone> measured = measureFrameRules(frame, e.tempAnalyzerPtr);
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    const StreamDataInfo* info = parser ? parser->streamDataInfo() : nullptr;
    if (!measured || info == nullptr)
        return;
    auto record = std::make_shared<OndraAnalysisDataCallBack>();
    fillAnalysisRecord(*record, *info, *frame);
    record->ruleResults = measured->resultList;
    record->measureRuleInfo = measured->measureRuleInfo;
    record->ruleStatistics = buildStatisticsMap(measured->measureRuleInfo.rules, measured->resultList);
    MeasureModelParameters model;
    {
        std::lock_guard<std::mutex> lock(e.analyzerMutex);
        if (e.tempAnalyzerPtr && e.tempAnalyzerPtr->modelConfig(model))
            setModel(record->tempDeviceConfigParams, model);
    }
    bool superResolution = false;
    {
        // The switch is copied under the lock, so dataMutex is not held during the ISP work.
        std::lock_guard<std::mutex> lock(e.dataMutex);
        superResolution = e.bISROpened;
    }
    ispProcess(record, frame, superResolution ? e.ispProcessSRPtr : e.ispProcessPtr);
    record->frameIndex = frame->frameIndex;
    record->doneFlags = 0;
    callbackAnalysisResult(record);
}

State FileRVPlayControl::getPlayerState() { return State(lastState.load()); }
void FileRVPlayControl::setCurrentUserId(int) {}

// The curve export is not offered for files.
bool FileRVPlayControl::exportTempCurve(const VideoTempCurveExportInfo&) { return false; }

} // namespace OndraSDK
