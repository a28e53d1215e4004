/*
 * Carries out the operations that player controls share, working on one player record and one data
 * configuration. Rule changes go to the stream parser and gain changes to the configuration, and
 * both then drop the frames already in the pipeline. A palette or super-resolution change builds a
 * new filter chain on the caller's thread and parks it on an ISP stage, which takes it over at its
 * next frame. Finished records are registered as delivered and handed to the frame callback
 * outside the locks. Queries answer with neutral values until a source is open, and several
 * operations are plain defaults for concrete controls to override.
 */
#include "rvplayModule/rvPlayerControl/BaseRVPlayerControl.h"

#include "ia/PaletteProcessFilter.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/rvPlayerControl/AISuperImageFilter.h"
#include "rvplayModule/rvPlayerControl/SuperResolutionModel.h"
#include "rvplayModule/stream/StreamLog.h"

namespace OndraSDK {

using namespace OndraRVP::PlayerError;

IRVPlayerControl::~IRVPlayerControl() = default;

PlayerEntity::PlayerEntity() = default;

PlayerEntity::~PlayerEntity()
{
    // A concrete control ends its thread before the record goes; this only keeps a
    // forgotten one from ending the process.
    if (workerThread.joinable())
        workerThread.join();
}

// Both objects exist from construction on. The methods here use the player record without a null
// test, so a derived class must keep it set, while they do test the data configuration before
// using it.
BaseRVPlayerControl::BaseRVPlayerControl()
    : m_pDataConfigPtr(std::make_shared<ZelRVDataConfig>()), m_unipEntityPtr(std::make_unique<PlayerEntity>())
{
}

BaseRVPlayerControl::~BaseRVPlayerControl() = default;

bool BaseRVPlayerControl::environment(MeasurementEnv&) const { return false; }
bool BaseRVPlayerControl::setEnvironment(const MeasurementEnv&) { return false; }

namespace {

// The parser's answer to a rule change; the frames already in the pipeline were made with
// the old rules and are dropped whatever it answered.
template <class Change>
bool changeRules(BaseRVPlayerControl& control, const char* name, Change&& change)
{
    // The local shared_ptr keeps the parser alive for the whole change, even if the record lets go
    // of it meanwhile.
    const std::shared_ptr<IZelStreamParse> parser = control.entity().streamParsePtr;
    if (!parser) {
        streamLog(name, " failed m_unipEntityPtr->streamParsePtr nullptr");
        return false;
    }
    // The change comes before the discard. In the reverse order, a frame made with the old rules
    // between the two steps would stay in the pipeline.
    const bool changed = change(*parser);
    control.discardPendingFrames();
    return changed;
}

} // namespace

bool BaseRVPlayerControl::setNoramlTempMeasureRule(const MeasureRule& rule)
{
    // The error is set here because changeRules only logs a missing parser and returns false.
    if (!m_unipEntityPtr->streamParsePtr)
        OndraRVP::setLastError(NoParser);
    return changeRules(*this, "setNoramlTempMeasureRule",
                       [&](IZelStreamParse& p) { return p.changeNormalMeasureInfo(rule); });
}

bool BaseRVPlayerControl::addNormalMeasureInfo(const MeasureRule& rule)
{
    return changeRules(*this, "addNormalMeasureInfo", [&](IZelStreamParse& p) { return p.addNormalMeasureInfo(rule); });
}

bool BaseRVPlayerControl::delNormalMeasureInfo(const MeasureRule& rule)
{
    return changeRules(*this, "delNormalMeasureInfo", [&](IZelStreamParse& p) { return p.delNormalMeasureInfo(rule); });
}

bool BaseRVPlayerControl::setArithmeticTempMeasureRule(const DeltaMeasureRule& rule)
{
    return changeRules(*this, "setArithmeticTempMeasureRule",
                       [&](IZelStreamParse& p) { return p.setArithmeticTempMeasureRule(rule); });
}

bool BaseRVPlayerControl::delArithmeticTempMeasureInfo(const DeltaMeasureRule& rule)
{
    return changeRules(*this, "delArithmeticTempMeasureInfo",
                       [&](IZelStreamParse& p) { return p.delArithmeticTempMeasureInfo(rule); });
}

bool BaseRVPlayerControl::setModAllTempMeasureRule(const ModAllTempMeasureRuleParam& param)
{
    return changeRules(*this, "setModAllTempMeasureRule",
                       [&](IZelStreamParse& p) { return p.changeAllMeasureInfo(param); });
}

bool BaseRVPlayerControl::tempMeasureRule(MeasureRuleInfo& info) const
{
    // Without a parser the result is false and info keeps what the caller had in it.
    const std::shared_ptr<IZelStreamParse> parser = m_unipEntityPtr->streamParsePtr;
    if (!parser)
        return false;
    parser->measureRuleInfo(info);
    return true;
}

bool BaseRVPlayerControl::getStreamTempMeasureInitParam(StreamTempMeasureInitParam& param)
{
    if (!m_pDataConfigPtr)
        return false;
    param = streamTempMeasureInitParamOf(m_pDataConfigPtr->getDeviceParam());
    return true;
}

void BaseRVPlayerControl::setStateCallBack(PlayerStateCallBack callBack, void* user)
{
    // The callback and its user pointer change under one lock, so storedCallBack can't pair a new
    // function with an old pointer. Since callers run a copy outside the lock, a call already
    // under way may still use the old pair after this returns; the old user object has to outlive
    // it.
    std::lock_guard<std::mutex> lock(m_unipEntityPtr->callbackMutex);
    m_unipEntityPtr->stateCallBack = std::move(callBack);
    m_unipEntityPtr->stateUser = user;
}

void BaseRVPlayerControl::setFrameCallBack(PlayerFrameCallBack callBack, void* user)
{
    // An empty callback switches frame delivery off: callbackAnalysisResult tests its copy before
    // calling it.
    std::lock_guard<std::mutex> lock(m_unipEntityPtr->callbackMutex);
    m_unipEntityPtr->frameCallBack = std::move(callBack);
    m_unipEntityPtr->frameUser = user;
}

void BaseRVPlayerControl::setStatisticsCallBack(PlayerStatisticsCallBack callBack, void* user)
{
    std::lock_guard<std::mutex> lock(m_unipEntityPtr->callbackMutex);
    m_unipEntityPtr->statisticsCallBack = std::move(callBack);
    m_unipEntityPtr->statisticsUser = user;
}

bool BaseRVPlayerControl::setPlayStrategy(PlayStrategy strategy)
{
    // Stored as an atomic integer, so other threads can read the strategy without a lock;
    // playStrategy converts it back.
    m_unipEntityPtr->ePlayStrategy.store(strategy);
    return true;
}

PlayStrategy BaseRVPlayerControl::playStrategy() const
{
    return PlayStrategy(m_unipEntityPtr->ePlayStrategy.load());
}

std::string BaseRVPlayerControl::url() const { return m_unipEntityPtr->url; }

namespace {

// The parser of a control that has opened its source, or null.
IZelStreamParse* answeringParser(const PlayerEntity& e)
{
    // A parser may already be set while the state is still StateNone; the queries then answer as
    // if there were none.
    if (e.playerState.load() == StateNone)
        return nullptr;
    // The raw pointer does not keep the parser alive, so it is good only as long as the record
    // holds that parser.
    return e.streamParsePtr.get();
}

} // namespace

uint8_t BaseRVPlayerControl::frameRate() const
{
    IZelStreamParse* parser = answeringParser(*m_unipEntityPtr);
    return parser ? static_cast<uint8_t>(parser->frameRate()) : 0;
}

uint32_t BaseRVPlayerControl::bitRate() const
{
    IZelStreamParse* parser = answeringParser(*m_unipEntityPtr);
    // The stream information can be missing even when a parser exists, so both are tested before a
    // field is read.
    const StreamDataInfo* info = parser ? parser->streamDataInfo() : nullptr;
    return info ? info->basicInfo.bitRate : 0;
}

double BaseRVPlayerControl::duration() const
{
    IZelStreamParse* parser = answeringParser(*m_unipEntityPtr);
    return parser ? double(parser->totalTime()) : 0.0;
}

uint32_t BaseRVPlayerControl::frameTotal() const
{
    IZelStreamParse* parser = answeringParser(*m_unipEntityPtr);
    return parser ? parser->frameTotal() : 0;
}

std::string BaseRVPlayerControl::format() const { return std::string(); }

mResolution BaseRVPlayerControl::resolution()
{
    IZelStreamParse* parser = answeringParser(*m_unipEntityPtr);
    const StreamDataInfo* info = parser ? parser->streamDataInfo() : nullptr;
    mResolution r;
    // Without stream information the caller gets a default-constructed resolution.
    if (info) {
        r.width = int32_t(info->basicInfo.width);
        r.height = int32_t(info->basicInfo.height);
    }
    return r;
}

StreamDataInfo* BaseRVPlayerControl::streamInfo() const
{
    IZelStreamParse* parser = answeringParser(*m_unipEntityPtr);
    // The parser's own pointer is passed on, not a copy, so callers should not keep it beyond the
    // life of the parser.
    return parser ? parser->streamDataInfo() : nullptr;
}

bool BaseRVPlayerControl::prepare(std::shared_ptr<OndraAnalysisDataCallBack>&) { return false; }

bool BaseRVPlayerControl::stopOperate()
{
    // Only raises the flag and returns at once; it does not wait for running work to end.
    m_unipEntityPtr->bStopOperate.store(1);
    return true;
}

bool BaseRVPlayerControl::startRVRecorder(const std::string&, const RVRecordParam&) { return false; }
void BaseRVPlayerControl::stopRVRecorder() {}
bool BaseRVPlayerControl::snapshot(const std::string&, const RawSnapshotData&) { return false; }
bool BaseRVPlayerControl::setFocusLength(int) { return false; }
bool BaseRVPlayerControl::setObjectDistance(int) { return false; }
bool BaseRVPlayerControl::setPixelSize(int) { return false; }

bool BaseRVPlayerControl::checkPlayTakedMaterial(std::shared_ptr<OndraAnalysisDataCallBack> record)
{
    std::lock_guard<std::mutex> lock(m_unipEntityPtr->dataMutex);
    // The set compares record pointers, not contents. The first call for a delivered record
    // removes it and returns true; a second call for the same record, or one for a record that was
    // never registered, returns false.
    return m_unipEntityPtr->deliveredResults.erase(record) > 0;
}

bool BaseRVPlayerControl::readStreamChunk(bool& atEnd)
{
    // Reports that nothing was read and that the end was not reached, so a caller does not take
    // this default for the end of the stream.
    atEnd = false;
    return false;
}
// Rule and gain changes call this hook after every change; a control with frame queues overrides
// it to empty them.
void BaseRVPlayerControl::discardPendingFrames() {}
bool BaseRVPlayerControl::isRecording() { return false; }

uint64_t BaseRVPlayerControl::getCurentFramesTotalSize() const
{
    return m_pDataConfigPtr ? m_pDataConfigPtr->takeReceivedKilobytes() : 0;
}

uint64_t BaseRVPlayerControl::getDeviceFramesTotalCount() const
{
    return m_pDataConfigPtr ? m_pDataConfigPtr->takeDeviceFrames() : 0;
}

DecoderStatics BaseRVPlayerControl::getDecoderResultStatics()
{
    return m_pDataConfigPtr ? m_pDataConfigPtr->decoderStatics() : DecoderStatics();
}

void BaseRVPlayerControl::setCurrentUvcRawResolution(const mResolution& resolution)
{
    // Without a data configuration the UVC setters do nothing and report nothing.
    if (m_pDataConfigPtr)
        m_pDataConfigPtr->setRawResolution(resolution);
}

void BaseRVPlayerControl::setCurrentUvcUnpackedResolution(const mResolution& resolution)
{
    if (m_pDataConfigPtr)
        m_pDataConfigPtr->setUnpackedResolution(resolution);
}

void BaseRVPlayerControl::setCurrentUvcDeviceHandle(int handle)
{
    if (m_pDataConfigPtr)
        m_pDataConfigPtr->setDeviceHandle(handle);
}

void BaseRVPlayerControl::setCurrentUvcDeviceVersionType(int type)
{
    if (m_pDataConfigPtr)
        m_pDataConfigPtr->setDeviceVersionType(type);
}

// Gain.

namespace {

// A gain change of the configuration, refused with 0x63E8 without one; the frames in the
// pipeline were made with the old gain and are dropped.
template <class Change>
bool changeGain(BaseRVPlayerControl& control, Change&& change)
{
    const std::shared_ptr<ZelRVDataConfig>& config = control.dataConfig();
    if (!config) {
        OndraRVP::setLastError(NoDataConfig);
        return false;
    }
    // As with the rules, the discard follows the change, so frames made with the old gain up to
    // that moment are dropped too.
    change(*config);
    control.discardPendingFrames();
    return true;
}

} // namespace

bool BaseRVPlayerControl::setAgcMode(AGCParameters::AGCMode mode)
{
    return changeGain(*this, [&](ZelRVDataConfig& c) { c.setAgcMode(mode); });
}

bool BaseRVPlayerControl::setMaualAgcValue(int low, int high)
{
    // Dividing by 8192 turns the integer bounds into fractions: low 2048 and high 6144 become 0.25
    // and 0.75.
    return changeGain(*this,
                      [&](ZelRVDataConfig& c) { c.setManualAGCRange(float(low) / 8192.0f, float(high) / 8192.0f); });
}

bool BaseRVPlayerControl::setAGCAlgoType(AGCParameters::AGCAlgoType type)
{
    return changeGain(*this, [&](ZelRVDataConfig& c) { c.setAGCAlgoType(type); });
}

// Palette and super resolution.

bool BaseRVPlayerControl::pseudoColor(ImagePaletteParameters& palette) const
{
    if (!m_pDataConfigPtr) {
        streamLog("pseudoColor failed m_pDataConfigPtr nullptr");
        return false;
    }
    // This is the configured palette. buildPaletteChain stores it once the new chain is parked, so
    // it can be ahead of the palette that coloured the latest frame.
    palette = m_pDataConfigPtr->getPaletteParam();
    return true;
}

// The caller owns the returned filter until a stage accepts it.
IProcessFilter* BaseRVPlayerControl::makeColoringFilter(const ImagePaletteParameters& palette,
                                                        const mResolution& resolution)
{
    return createOndraColoringFilter(static_cast<ImagePaletteParameters::PaletteType>(palette.paletteType),
                                     resolution, TempModeParamters());
}

IProcessFilter* BaseRVPlayerControl::makeSuperResolutionFilter(const mResolution& resolution)
{
    return createSuperResolutionFilter(resolution);
}

IProcessFilter* BaseRVPlayerControl::configuredColoringFilter(const ImagePaletteParameters& palette,
                                                              const mResolution& resolution)
{
    IProcessFilter* filter = makeColoringFilter(palette, resolution);
    // The two casts are separate tests, so a filter that is of both types gets both settings. For
    // a null filter both casts give null, and null is returned.
    if (auto* coloring = dynamic_cast<ColoringProcessFilter*>(filter))
        coloring->setOperateType(static_cast<ColoringProcessFilter::PaletteOperateType>(paletteOperateType(palette)));
    if (auto* paletteFilter = dynamic_cast<PaletteProcessFilter*>(filter))
        paletteFilter->setPaletteConfig(palette);
    return filter;
}

void BaseRVPlayerControl::noteChainPalette(const ImagePaletteParameters& palette, bool superResolution)
{
    {
        // The inner scope ends before dataMutex is taken, because these two locks are never held
        // together.
        std::lock_guard<std::mutex> lock(m_unipEntityPtr->ispMutex);
        m_unipEntityPtr->parkedChain = nullptr;
        m_unipEntityPtr->colouringPalette = palette;
    }
    std::lock_guard<std::mutex> lock(m_unipEntityPtr->dataMutex);
    // From here on buildPaletteChain regards a request for this palette and mode as already done.
    m_unipEntityPtr->chainPalette = palette;
    m_unipEntityPtr->chainSuperResolution = superResolution;
}

bool BaseRVPlayerControl::setPseudoColor(const ImagePaletteParameters& palette)
{
    PlayerEntity& e = *m_unipEntityPtr;
    // Held until the chain is built, so setISROpened can't change the mode between reading it and
    // building for it.
    std::lock_guard<std::mutex> paletteLock(e.paletteMutex);
    bool superResolution = false;
    {
        // This lock has to end before the build, which takes dataMutex again; a std::mutex locked
        // twice by one thread would deadlock.
        std::lock_guard<std::mutex> lock(e.dataMutex);
        superResolution = e.bISROpened;
    }
    return buildPaletteChain(palette, superResolution);
}

bool BaseRVPlayerControl::buildPaletteChain(const ImagePaletteParameters& palette, bool superResolution)
{
    PlayerEntity& e = *m_unipEntityPtr;
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    if (!parser || !m_pDataConfigPtr) {
        streamLog("setPseudoColor failed: no parser or data configuration");
        return false;
    }
    const StreamDataInfo* info = parser->streamDataInfo();
    if (info == nullptr)
        return false;
    const mResolution size{int32_t(info->basicInfo.width), int32_t(info->basicInfo.height)};
    {
        std::lock_guard<std::mutex> lock(e.dataMutex);
        // Both palette and mode must match. The same palette requested for the other mode still
        // needs a build, because each mode has its own stage and its own picture size.
        if (e.chainPalette && e.chainSuperResolution == superResolution && samePalette(*e.chainPalette, palette))
            return true;
    }

    // The new chain is built and configured here and parked on its stage, which takes it
    // over at its next frame; the stage's current filters are never touched from this
    // thread.
    ISPProcess* stage = superResolution ? e.ispProcessSRPtr.get() : e.ispProcessPtr.get();
    if (stage == nullptr)
        return false;
    IProcessFilter* head = nullptr;
    if (!superResolution) {
        head = configuredColoringFilter(palette, size);
        if (head == nullptr)
            return false;
    } else {
        // The super-resolution filter runs first and doubles the picture, so the colouring filter
        // is made for the doubled size: 1280 x 1024 for a 640 x 512 stream.
        IProcessFilter* coloring = configuredColoringFilter(palette, mResolution{2 * size.width, 2 * size.height});
        if (coloring == nullptr)
            return false;
        head = makeSuperResolutionFilter(size);
        // Until the two filters are linked, each has to be deleted by itself; deleting a null head
        // does nothing.
        if (head == nullptr || !head->setNextProcessFilter(coloring)) {
            delete coloring;
            delete head;
            return false;
        }
    }
    bool parked = false;
    {
        // Parking the chain and noting its palette happen under the lock that a frame holds while
        // it goes through the stage, so no frame can take over the chain before its palette is
        // known.
        std::lock_guard<std::mutex> lock(e.ispMutex);
        parked = stage->setNextProcessFilterAsyn(head);
        if (parked) {
            e.parkedChain = head;
            e.parkedPalette = palette;
        }
    }
    // A stage that refused the chain has not taken it over, so it is still owned here.
    if (!parked) {
        delete head;
        return false;
    }
    {
        // Noted only after the parking succeeded. After a failure the old values remain, so
        // repeating the request tries the build again instead of returning early.
        std::lock_guard<std::mutex> lock(e.dataMutex);
        e.chainPalette = palette;
        e.chainSuperResolution = superResolution;
    }
    m_pDataConfigPtr->setPalette(palette);
    // The result is the parser's answer; by now the chain is parked and the configuration already
    // holds the palette.
    return parser->changePaltteColor(palette);
}

bool BaseRVPlayerControl::setISROpened(bool opened)
{
    PlayerEntity& e = *m_unipEntityPtr;
    std::lock_guard<std::mutex> paletteLock(e.paletteMutex);
    std::optional<ImagePaletteParameters> palette;
    {
        std::lock_guard<std::mutex> lock(e.dataMutex);
        // Asking for the current mode succeeds without a build.
        if (opened == e.bISROpened)
            return true;
        palette = e.chainPalette;
    }
    // The chain of the new mode is built for the palette of the chain used until now (the
    // stored palette when none was built yet) before the frames switch to it.
    if (!palette && m_pDataConfigPtr)
        palette = m_pDataConfigPtr->getPaletteParam();
    // The result is not used: the mode changes even when no chain could be built, for example
    // before there is a parser.
    if (palette)
        buildPaletteChain(*palette, opened);
    // The flag changes last, so frames are not sent to the new mode's stage before its chain has
    // been parked there.
    std::lock_guard<std::mutex> lock(e.dataMutex);
    e.bISROpened = opened;
    return true;
}

bool BaseRVPlayerControl::isISROpened() const
{
    // The flag is a plain bool that setISROpened writes under this mutex, so reading it needs the
    // lock as well.
    std::lock_guard<std::mutex> lock(m_unipEntityPtr->dataMutex);
    return m_unipEntityPtr->bISROpened;
}

// Delivery.

void BaseRVPlayerControl::callbackAnalysisResult(std::shared_ptr<OndraAnalysisDataCallBack> record)
{
    if (!record)
        return;
    PlayerEntity& e = *m_unipEntityPtr;
    {
        // Registering comes before the callback, so the callback itself can already pass the
        // record to checkPlayTakedMaterial.
        std::lock_guard<std::mutex> lock(e.dataMutex);
        if (e.playerState.load() == StateStopped)
            streamLog("callbackAnalysisResult back drop ", record->frameIndex);
        else
            e.deliveredResults.insert(record);
    }
    // A copy is taken and called with no lock held, so the callback may replace the callbacks or
    // query the control without deadlocking.
    const auto stored = storedCallBack(&PlayerEntity::frameCallBack, &PlayerEntity::frameUser);
    if (!stored.first)
        return;
    streamLog("CALL BACK: ", record->frameIndex);
    stored.first(nullptr, record->frameIndex, record, stored.second);
}

} // namespace OndraSDK
