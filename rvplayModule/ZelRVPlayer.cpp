/*
 * Presents one player to the caller and forwards its calls to a control object, created by
 * openFileRV for a recording or by openUVCStream for a camera. The control stays in place until
 * the player is destroyed, so a player takes one source in its lifetime. Without a control, calls
 * answer false, zero, an empty value or nothing, and only some of them set the last error. Events
 * travel the other way, from the control through the static forwarders of PlayerCallbackHolder to
 * the caller's functions. The holder must therefore outlive the control, which fixes the order of
 * steps in the destructor.
 */
#include "rvplayModule/include/ZelRVPlayer.h"

#include "rvplayModule/UsbCommunicate/RvpUsbControl.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/rvPlayerControl/FileRVPlayControl.h"
#include "rvplayModule/rvPlayerControl/UVCPlayerControl.h"
#include "rvplayModule/stream/StreamLog.h"

namespace OndraSDK {

using namespace OndraRVP::PlayerError;

#pragma GCC visibility push(hidden)

// Turns the control's callbacks into the caller's: each forwarder gets the holder as its user
// pointer and calls the stored callback with the player and the stored user pointer, never
// when that pointer is null.
struct PlayerCallbackHolder
{
    // Set once by the player's constructor. The forwarders pass this pointer on and ignore the
    // player argument they receive from the control.
    ZelRVPlayer* player = nullptr;
    ZelRVPlayer::StateCallBack stateCallBack;
    void* stateUser = nullptr;
    ZelRVPlayer::FrameCallBack frameCallBack;
    void* frameUser = nullptr;
    ZelRVPlayer::StatisticsCallBack statisticsCallBack;
    void* statisticsUser = nullptr;

    // Always answers 0 to the control, whether or not a callback ran.
    static int stateForwarder(ZelRVPlayer*, State state, void* user)
    {
        // The cast relies on setStateCallBack2Control registering the holder itself as the user
        // pointer.
        auto* holder = static_cast<PlayerCallbackHolder*>(user);
        if (holder && holder->stateUser && holder->stateCallBack)
            holder->stateCallBack(holder->player, state, holder->stateUser);
        return 0;
    }
    static void frameForwarder(ZelRVPlayer*, unsigned int frame, std::shared_ptr<OndraAnalysisDataCallBack> record,
                               void* user)
    {
        auto* holder = static_cast<PlayerCallbackHolder*>(user);
        if (holder && holder->frameUser && holder->frameCallBack)
            holder->frameCallBack(holder->player, frame, record, holder->frameUser);
    }
    static void statisticsForwarder(ZelRVPlayer*, unsigned int frame, std::map<std::string, CurveStatistics> statistics,
                                    void* user)
    {
        auto* holder = static_cast<PlayerCallbackHolder*>(user);
        if (holder && holder->statisticsUser && holder->statisticsCallBack)
            holder->statisticsCallBack(holder->player, frame, statistics, holder->statisticsUser);
    }
};

#pragma GCC visibility pop

// The holder exists from construction on, so callbacks can be set before a source is opened.
ZelRVPlayer::ZelRVPlayer() : m_pCallbackHolder(std::make_unique<PlayerCallbackHolder>())
{
    m_pCallbackHolder->player = this;
    // Files play without the camera SDK: a failure is only logged.
    const int32_t before = OndraRVP::lastError();
    // Each player initialises the SDK here and releases it in its destructor.
    if (!RvpUsbControl::initSDKLib()) {
        // Subtracting UsbSdkBase gives back the SDK's own code. This has to happen before the
        // earlier error is restored below.
        streamLog(" ZelRVPlayer()  RvpUsbControl::init failed !!! --- ErrorCode: ", OndraRVP::lastError() - UsbSdkBase);
        // Creating a player thus leaves the caller's last error as it was, even when the camera
        // SDK is unavailable.
        OndraRVP::setLastError(before);
    }
}

ZelRVPlayer::~ZelRVPlayer()
{
    if (m_unipControlPtr) {
        // The statistics job and playback are both told to stop while the control is still fully
        // alive.
        m_unipControlPtr->stopStatisticsJOB();
        m_unipControlPtr->stop();
    }
    // The control joins its play thread and waits for its stage and job tasks: no forwarder
    // runs once it is gone, so the holder can follow. Until then a frame in flight may still
    // call back into this player and read the control's pointer, so the pointer is cleared
    // only after the control is gone (reset() would clear it first, under those readers).
    if (m_unipControlPtr) {
        // Deletes the control while m_unipControlPtr still points to it; release() afterwards only
        // clears the pointer, so nothing is deleted twice.
        m_unipControlPtr.get_deleter()(m_unipControlPtr.get());
        (void)m_unipControlPtr.release();
    }
    m_pCallbackHolder.reset();
    // Comes last, so a camera control can still use the SDK while it shuts down.
    if (!RvpUsbControl::unInitSDKLib())
        streamLog(" ~ZelRVPlayer()  RvpUsbControl::unInit failed !!! --- ErrorCode: ", OndraRVP::lastError() - UsbSdkBase);
}

bool ZelRVPlayer::openFileRV(const std::string& path)
{
    // A second source is refused and the one already open is left alone.
    if (m_unipControlPtr) {
        OndraRVP::setLastError(SourceAlreadyOpen);
        return false;
    }
    m_unipControlPtr = std::make_unique<FileRVPlayControl>();
    // Set before open, so that it applies from the first frame.
    m_unipControlPtr->setPlayStrategy(PlayEveryFrame);
    // Registered before open, so events raised during opening already reach the caller.
    setStateCallBack2Control();
    return m_unipControlPtr->open(StreamOpenParam{path, 0});
}

bool ZelRVPlayer::openUVCStream(int deviceHandle, int deviceVersionType)
{
    if (m_unipControlPtr) {
        OndraRVP::setLastError(NoSource);
        return false;
    }
    m_unipControlPtr = std::make_unique<UVCPlayerControl>();
    // The setters do nothing without a control, so they must follow its creation. They come before
    // open so that the control knows the device by then.
    setCurrentUvcDeviceHandle(deviceHandle);
    setCurrentUvcDeviceVersionType(deviceVersionType);
    setStateCallBack2Control();
    // A camera has no path: the path stays empty and the handle identifies the source, the reverse
    // of openFileRV.
    return m_unipControlPtr->open(StreamOpenParam{std::string(), deviceHandle});
}

// Registers the forwarders once per control. Callbacks changed later only alter the holder, which
// the forwarders read at each event, so nothing needs registering again.
void ZelRVPlayer::setStateCallBack2Control()
{
    if (!m_unipControlPtr)
        return;
    PlayerCallbackHolder* holder = m_pCallbackHolder.get();
    m_unipControlPtr->setStateCallBack(&PlayerCallbackHolder::stateForwarder, holder);
    m_unipControlPtr->setFrameCallBack(&PlayerCallbackHolder::frameForwarder, holder);
    m_unipControlPtr->setStatisticsCallBack(&PlayerCallbackHolder::statisticsForwarder, holder);
}

// Works before or after opening a source, because only the holder is changed; the frame and
// statistics setters work the same way.
void ZelRVPlayer::setStateCallBack(StateCallBack fn, void* user)
{
    m_pCallbackHolder->stateUser = user;
    m_pCallbackHolder->stateCallBack = std::move(fn);
}

void ZelRVPlayer::setFrameCallBack(FrameCallBack fn, void* user)
{
    m_pCallbackHolder->frameUser = user;
    m_pCallbackHolder->frameCallBack = std::move(fn);
}

void ZelRVPlayer::setStatisticsCallBack(StatisticsCallBack fn, void* user)
{
    m_pCallbackHolder->statisticsUser = user;
    m_pCallbackHolder->statisticsCallBack = std::move(fn);
}

// The error belongs to the calling thread, so ask for it on the thread whose call failed.
int ZelRVPlayer::lastError() { return OndraRVP::lastError(); }

namespace {

// The answer of an operation that needs a source: false, with last error 0x63EE when asked.
bool noSource(bool setError)
{
    if (setError)
        OndraRVP::setLastError(NoSource);
    return false;
}

} // namespace

// Without a source, param keeps the caller's values.
void ZelRVPlayer::getStreamTempMeasureInitParam(StreamTempMeasureInitParam& param)
{
    if (m_unipControlPtr)
        m_unipControlPtr->getStreamTempMeasureInitParam(param);
}

std::string ZelRVPlayer::url() const { return m_unipControlPtr ? m_unipControlPtr->url() : std::string(); }

bool ZelRVPlayer::setPlayStrategy(PlayStrategy strategy)
{
    return m_unipControlPtr ? m_unipControlPtr->setPlayStrategy(strategy) : noSource(true);
}

// Answers the same strategy that openFileRV starts with when there is no source.
PlayStrategy ZelRVPlayer::getPlayStrategy() const
{
    return m_unipControlPtr ? m_unipControlPtr->playStrategy() : PlayEveryFrame;
}

// This getter and those down to resolution() answer a zero, empty or default value without a
// source and leave the last error unchanged, so such an answer alone does not show that nothing is
// open.
unsigned char ZelRVPlayer::frameRate() const { return m_unipControlPtr ? m_unipControlPtr->frameRate() : 0; }
unsigned int ZelRVPlayer::bitRate() const { return m_unipControlPtr ? m_unipControlPtr->bitRate() : 0; }
double ZelRVPlayer::duration() const { return m_unipControlPtr ? m_unipControlPtr->duration() : 0.0; }
unsigned int ZelRVPlayer::frameTotal() const { return m_unipControlPtr ? m_unipControlPtr->frameTotal() : 0; }
std::string ZelRVPlayer::format() const { return m_unipControlPtr ? m_unipControlPtr->format() : std::string(); }
mResolution ZelRVPlayer::resolution() { return m_unipControlPtr ? m_unipControlPtr->resolution() : mResolution{}; }

// Null without a source, so the result must be checked before use.
const StreamDataInfo* ZelRVPlayer::streamInfo() const
{
    return m_unipControlPtr ? m_unipControlPtr->streamInfo() : nullptr;
}

// Fails without setting an error when there is no source, unlike start(); a caller reading
// lastError() would then see an older value.
bool ZelRVPlayer::prepare(std::shared_ptr<OndraAnalysisDataCallBack>& first)
{
    return m_unipControlPtr ? m_unipControlPtr->prepare(first) : noSource(false);
}

bool ZelRVPlayer::start() { return m_unipControlPtr ? m_unipControlPtr->start() : noSource(true); }

// The calls without a result, from here to stop(), are silently ignored when no source is open.
void ZelRVPlayer::playOneFrame()
{
    if (m_unipControlPtr)
        m_unipControlPtr->playOneFrame();
}

void ZelRVPlayer::pause()
{
    if (m_unipControlPtr)
        m_unipControlPtr->pause();
}

void ZelRVPlayer::stop()
{
    if (m_unipControlPtr)
        m_unipControlPtr->stop();
}

// Takes seconds, while seekToPos takes a frame number. Neither value is checked here; both go to
// the control as they are.
bool ZelRVPlayer::seekToTime(unsigned int seconds)
{
    return m_unipControlPtr ? m_unipControlPtr->seekToTime(seconds) : noSource(false);
}

bool ZelRVPlayer::seekToPos(int frame) { return m_unipControlPtr ? m_unipControlPtr->seekToPos(frame) : noSource(false); }

bool ZelRVPlayer::setPlaySpeed(double speed)
{
    return m_unipControlPtr ? m_unipControlPtr->setPlaySpeed(speed) : noSource(false);
}

bool ZelRVPlayer::exportTempMatrix(const VideoTempMatrixExportInfo& info)
{
    if (!m_unipControlPtr)
        return noSource(false);
    // The export's receiver gets this player, like the other callbacks.
    VideoTempMatrixExportInfo request = info;
    // An empty receiver stays empty. Wrapping it would make it look set, and calling it would
    // throw.
    if (info.matrixCallBack) {
        // The function is copied into the wrapper, so it does not depend on info staying alive.
        // The wrapper also holds this player's address, so the player must outlive the export. The
        // user pointer is passed on even when it is null, unlike in the holder's forwarders.
        request.matrixCallBack = [this, fn = info.matrixCallBack](ZelRVPlayer*, uint32_t frame,
                                                                  std::shared_ptr<TempMatrixCallBackData> data,
                                                                  void* user) { fn(this, frame, std::move(data), user); };
    }
    return m_unipControlPtr->exportTempMatrix(request);
}

bool ZelRVPlayer::stopOperate() { return m_unipControlPtr ? m_unipControlPtr->stopOperate() : noSource(false); }

bool ZelRVPlayer::exportTempCurve(const VideoTempCurveExportInfo& info)
{
    return m_unipControlPtr ? m_unipControlPtr->exportTempCurve(info) : noSource(false);
}

void ZelRVPlayer::clearBuffer()
{
    if (m_unipControlPtr)
        m_unipControlPtr->clearBuffer();
}

bool ZelRVPlayer::startRVRecorder(const std::string& path, const RVRecordParam& param)
{
    return m_unipControlPtr ? m_unipControlPtr->startRVRecorder(path, param) : noSource(false);
}

// True means that the request reached a control, not that a recording was running or was finished
// successfully.
bool ZelRVPlayer::stopRVRecorder()
{
    if (!m_unipControlPtr)
        return false;
    m_unipControlPtr->stopRVRecorder();
    return true;
}

bool ZelRVPlayer::snapshot(const std::string& path, const RawSnapshotData& data)
{
    return m_unipControlPtr ? m_unipControlPtr->snapshot(path, data) : noSource(true);
}

bool ZelRVPlayer::setArithmeticTempMeasureRule(const DeltaMeasureRule& rule)
{
    return m_unipControlPtr ? m_unipControlPtr->setArithmeticTempMeasureRule(rule) : noSource(true);
}

bool ZelRVPlayer::delArithmeticTempMeasureInfo(const DeltaMeasureRule& rule)
{
    return m_unipControlPtr ? m_unipControlPtr->delArithmeticTempMeasureInfo(rule) : noSource(true);
}

bool ZelRVPlayer::setModAllTempMeasureRule(const ModAllTempMeasureRuleParam& param)
{
    return m_unipControlPtr ? m_unipControlPtr->setModAllTempMeasureRule(param) : noSource(true);
}

bool ZelRVPlayer::setFocusLength(int value)
{
    return m_unipControlPtr ? m_unipControlPtr->setFocusLength(value) : noSource(false);
}

bool ZelRVPlayer::setObjectDistance(int value)
{
    return m_unipControlPtr ? m_unipControlPtr->setObjectDistance(value) : noSource(false);
}

bool ZelRVPlayer::setPixelSize(int value)
{
    return m_unipControlPtr ? m_unipControlPtr->setPixelSize(value) : noSource(false);
}

bool ZelRVPlayer::checkPlayTakedMaterial(std::shared_ptr<OndraAnalysisDataCallBack> record)
{
    return m_unipControlPtr ? m_unipControlPtr->checkPlayTakedMaterial(std::move(record)) : noSource(false);
}

// A player without a source reports the closed state, so callers need no separate check.
State ZelRVPlayer::getPlayerState() { return m_unipControlPtr ? m_unipControlPtr->getPlayerState() : StateClosed; }

unsigned long long ZelRVPlayer::getCurentFramesTotalSize() const
{
    return m_unipControlPtr ? m_unipControlPtr->getCurentFramesTotalSize() : 0;
}

unsigned long long ZelRVPlayer::getDeviceFramesTotalCount() const
{
    return m_unipControlPtr ? m_unipControlPtr->getDeviceFramesTotalCount() : 0;
}

// Only the camera control is asked for this count. The cast gives null for a file control and for
// no control at all, and both answer 0.
unsigned int ZelRVPlayer::droppedRecordFrames() const
{
    const auto* live = dynamic_cast<const UVCPlayerControl*>(m_unipControlPtr.get());
    return live ? live->droppedRecordFrames() : 0;
}

DecoderStatics ZelRVPlayer::getDecoderResultStatics()
{
    return m_unipControlPtr ? m_unipControlPtr->getDecoderResultStatics() : DecoderStatics{};
}

// There is no return value, so the last error is the only sign that the id was not taken.
void ZelRVPlayer::setCurrentUserId(int userId)
{
    if (m_unipControlPtr)
        m_unipControlPtr->setCurrentUserId(userId);
    else
        noSource(true);
}

bool ZelRVPlayer::prepareStaticsJOB() { return m_unipControlPtr ? m_unipControlPtr->prepareStaticsJOB() : noSource(false); }

bool ZelRVPlayer::prepareStaticsJOB(std::vector<MeasureRule>& rules)
{
    // An empty list is refused before the source is looked at, and no error is set. The list goes
    // on by non-const reference, so the control is able to change the caller's rules.
    if (rules.empty())
        return false;
    return m_unipControlPtr ? m_unipControlPtr->prepareStaticsJOB(rules) : noSource(false);
}

void ZelRVPlayer::startStaticsJOB()
{
    if (m_unipControlPtr)
        m_unipControlPtr->startStaticsJOB();
}

bool ZelRVPlayer::stopStatisticsJOB()
{
    return m_unipControlPtr ? m_unipControlPtr->stopStatisticsJOB() : noSource(false);
}

bool ZelRVPlayer::restartStatisticsJOB()
{
    return m_unipControlPtr ? m_unipControlPtr->restartStatisticsJOB() : noSource(false);
}

// Works for an opened file only. Both refusals write a warning and leave the last error unchanged.
bool ZelRVPlayer::saveFileRV(const std::string& path)
{
    if (!m_unipControlPtr) {
        streamWarn("[FAIL]ZelRVPlayer::saveFileRV: ", "m_unipControlPtr = nullptr", "\n");
        return false;
    }
    // A camera control gives null here. The trailing 1 in its warning tells this case from the one
    // with no source.
    auto* file = dynamic_cast<FileRVPlayControl*>(m_unipControlPtr.get());
    if (!file) {
        streamWarn("[FAIL]ZelRVPlayer::saveFileRV: ", "m_unipControlPtr = nullptr 1", "\n");
        return false;
    }
    return file->saveFileRV(path);
}

bool ZelRVPlayer::environment(MeasurementEnv&) const { return false; }
bool ZelRVPlayer::setEnvironment(const MeasurementEnv&) { return false; }

bool ZelRVPlayer::setNoramlTempMeasureRule(const MeasureRule& rule)
{
    return m_unipControlPtr ? m_unipControlPtr->setNoramlTempMeasureRule(rule) : noSource(true);
}

bool ZelRVPlayer::addNormalMeasureInfo(const MeasureRule& rule)
{
    return m_unipControlPtr ? m_unipControlPtr->addNormalMeasureInfo(rule) : noSource(true);
}

bool ZelRVPlayer::delNormalMeasureInfo(const MeasureRule& rule)
{
    return m_unipControlPtr ? m_unipControlPtr->delNormalMeasureInfo(rule) : noSource(true);
}

// Answers false without a source, leaving info and the last error as they were.
bool ZelRVPlayer::tempMeasureRule(MeasureRuleInfo& info) const
{
    return m_unipControlPtr ? m_unipControlPtr->tempMeasureRule(info) : false;
}

bool ZelRVPlayer::setAgcMode(AGCParameters::AGCMode mode)
{
    return m_unipControlPtr ? m_unipControlPtr->setAgcMode(mode) : noSource(true);
}

bool ZelRVPlayer::setMaualAgcValue(int low, int high)
{
    if (!m_unipControlPtr)
        return noSource(true);
    // Equal bounds leave no range to spread, so (30, 30) is refused with its own error and never
    // reaches the control. Only equality is tested here, and only after the source check, so a
    // player without a source reports that first.
    if (low == high) {
        OndraRVP::setLastError(EqualAgcBounds);
        return false;
    }
    return m_unipControlPtr->setMaualAgcValue(low, high);
}

bool ZelRVPlayer::setAGCAlgoType(AGCParameters::AGCAlgoType type)
{
    return m_unipControlPtr ? m_unipControlPtr->setAGCAlgoType(type) : noSource(true);
}

// Sets no error without a source, unlike setAgcMode and setAGCAlgoType; the other palette and ISR
// calls below do the same.
bool ZelRVPlayer::setPseudoColor(const ImagePaletteParameters& palette)
{
    return m_unipControlPtr ? m_unipControlPtr->setPseudoColor(palette) : false;
}

bool ZelRVPlayer::pseudoColor(ImagePaletteParameters& palette) const
{
    return m_unipControlPtr ? m_unipControlPtr->pseudoColor(palette) : false;
}

bool ZelRVPlayer::setISROpened(bool opened) { return m_unipControlPtr ? m_unipControlPtr->setISROpened(opened) : false; }
bool ZelRVPlayer::isISROpened() const { return m_unipControlPtr ? m_unipControlPtr->isISROpened() : false; }

// Nothing is remembered for a later control: a resolution given before a source is opened is
// dropped without notice, and the same holds for the three setters that follow.
void ZelRVPlayer::setCurrentUvcRawResolution(const mResolution& resolution)
{
    if (m_unipControlPtr)
        m_unipControlPtr->setCurrentUvcRawResolution(resolution);
}

void ZelRVPlayer::setCurrentUvcUnpackedResolution(const mResolution& resolution)
{
    if (m_unipControlPtr)
        m_unipControlPtr->setCurrentUvcUnpackedResolution(resolution);
}

// openUVCStream also calls this and the version setter itself, between creating the control and
// opening it.
void ZelRVPlayer::setCurrentUvcDeviceHandle(int handle)
{
    if (m_unipControlPtr)
        m_unipControlPtr->setCurrentUvcDeviceHandle(handle);
}

void ZelRVPlayer::setCurrentUvcDeviceVersionType(int type)
{
    if (m_unipControlPtr)
        m_unipControlPtr->setCurrentUvcDeviceVersionType(type);
}

} // namespace OndraSDK
