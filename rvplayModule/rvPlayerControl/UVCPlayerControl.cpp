/*
 * Runs a live camera: opening it sets the camera up and builds parser, decoder, input and ISP
 * stages, and from then on the input pushes chunks into the parser. The decoding stage takes
 * packets from the parser, offers them to a running recorder and puts each decoded frame into two
 * queues, one of them for the ISP stage. Recorder results return through a static callback and
 * reach the user by the same state callback as the player's states. Work on other threads is tied
 * to the control by its alive token, which the destructor waits for before members go away.
 */
#include "rvplayModule/rvPlayerControl/UVCPlayerControl.h"

#include "ia/PaletteProcessFilter.h"
#include "rimage/NumberRules.h"
#include "rvplayModule/dataConfig/ZelRVAddInfoDataConfig.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/rvPlayerControl/UvcCameraSetup.h"
#include "rvplayModule/stream/StreamLog.h"
#include "rvplayModule/stream/zelStreamDecoder/RealTimeDecoder.h"
#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"
#include "rvplayModule/stream/zelStreamIO/realTimeIO/UVCIO/UVCIO.h"
#include "rvplayModule/stream/zelStreamParser/packageInParser/PackageInParser.h"
#include "rvrecorder/include/ThermalRawDataRecorder.h"

#include <climits>
#include <cstdlib>
#include <ctime>
#include <new>

namespace OndraSDK {

using namespace OndraRVP::PlayerError;

namespace {

// The calendar time of the local clock in a payload head (day of week and millisecond 0).
void stampLocalTime(OndraRVR::RVFRAME_PAYLOAD_HEADER& header)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2 and is stored
    // as 2024 and 3.
    header.AbsTime[0] = uint16_t(local.tm_year + 1900);
    header.AbsTime[1] = uint16_t(local.tm_mon + 1);
    header.AbsTime[2] = 0;
    header.AbsTime[3] = uint16_t(local.tm_mday);
    header.AbsTime[4] = uint16_t(local.tm_hour);
    header.AbsTime[5] = uint16_t(local.tm_min);
    header.AbsTime[6] = uint16_t(local.tm_sec);
    header.AbsTime[7] = 0;
}

// The recorder's codes and the values reported for them.
int32_t reportedValue(int32_t code)
{
    // These values share the state callback with the player's own states. An unknown code gives
    // -1, which onRecordResult takes as nothing to report.
    switch (code) {
    case OndraRVR::RecordResult::DiskFull: return 10;
    case OndraRVR::RecordResult::FileTooLarge: return 11;
    case OndraRVR::RecordResult::Finished: return 12;
    case OndraRVR::RecordResult::WriteFailed: return 13;
    case OndraRVR::RecordResult::SnapshotWritten: return 14;
    case OndraRVR::RecordResult::FrameRateRefused: return 15;
    case OndraRVR::RecordResult::FramesDropped: return 16;
    case OndraRVR::RecordResult::Recovered: return 17;
    case OndraRVR::RecordResult::RecoveryFailed: return 18;
    default: return -1;
    }
}

// Ends a recorder: stop and unInit, then its destruction, which finishes a file still open
// and reports its end before it returns.
void finishRecorder(std::unique_ptr<OndraRVR::CThermalRawDataRecorder> recorder)
{
    if (!recorder)
        return;
    recorder->stop();
    recorder->unInit();
    recorder.reset();
}

} // namespace

UVCPlayerControl::UVCPlayerControl() = default;

UVCPlayerControl::~UVCPlayerControl()
{
    // The input is closed first so that no new work is fed in while the rest is taken down. The
    // worker thread and the stage tasks are waited for next, and only then is the recorder taken
    // away, since decoding may still be handing it packets.
    stop();
    if (m_unipEntityPtr->workerThread.joinable())
        m_unipEntityPtr->workerThread.join();
    // No stage task and no stream callback runs on this control from here on.
    waitForStageTasks();
    m_recordOff.store(1);
    std::unique_ptr<OndraRVR::CThermalRawDataRecorder> recorder;
    {
        // The recorder is moved out under the lock but finished outside it, because its closing
        // reports run the user's callback, which may call methods that take this mutex.
        std::lock_guard<std::mutex> lock(m_recorderMutex);
        recorder = std::move(m_recorder);
    }
    finishRecorder(std::move(recorder));
    // Earlier recorders still finishing their files report to this control: they end first.
    std::vector<std::thread> finishing;
    {
        std::lock_guard<std::mutex> lock(m_finishingMutex);
        // Swapping the list out lets the joins below wait without holding the mutex.
        finishing.swap(m_finishing);
    }
    for (std::thread& thread : finishing)
        thread.join();
}

void UVCPlayerControl::changeState(State state)
{
    m_lastState.store(state);
    // The exchange tests and sets in one step, so when two threads move to the same state only one
    // of them reports it. Repeating the current state is silent.
    if (m_unipEntityPtr->playerState.exchange(state) == state)
        return;
    report(state);
}

void UVCPlayerControl::report(int32_t value)
{
    const auto stored = storedCallBack(&PlayerEntity::stateCallBack, &PlayerEntity::stateUser);
    if (stored.first)
        stored.first(nullptr, static_cast<State>(value), stored.second);
}

bool UVCPlayerControl::open(const StreamOpenParam& param)
{
    // The id is stored before the pipeline is built because initIOAndDecoder reads it from the
    // member. m_fpga is fixed here too and later decides how packets are decoded and recorded. The
    // state changes only after everything succeeded, so a failed open does not report StateOpened.
    m_userId.store(param.userId);
    m_fpga = m_pDataConfigPtr->deviceVersionType() == 0;
    const bool mode = m_fpga ? UvcCameraSetup::setCurrentVideoParamFpga(param.userId, *m_pDataConfigPtr)
                             : UvcCameraSetup::setCurrentVideoParam(param.userId, *m_pDataConfigPtr);
    if (!mode || !initStreamPipeline())
        return false;
    m_unipEntityPtr->commandedState.store(StateOpened);
    m_lastState.store(StateOpened);
    changeState(StateOpened);
    return true;
}

bool UVCPlayerControl::initStreamPipeline()
{
    PlayerEntity& e = *m_unipEntityPtr;
    auto parser = std::make_shared<PackageInParser>();
    parser->setDataConfig(m_pDataConfigPtr);
    // The parser has to be in place before initIOAndDecoder, which passes it to the camera import.
    // The input exists only after that call, so it is connected to the parser afterwards, as a
    // bare pointer whose object streamIOPtr keeps alive.
    e.streamParsePtr = parser;
    if (!initIOAndDecoder(m_fpga))
        return false;
    if (!parser->setStreamIO(e.streamIOPtr.get()))
        return false;

    // The settings are read only now because the camera import in initIOAndDecoder works on the
    // same configuration; size, range and palette below all come from this one copy.
    const RVDataSettings settings = m_pDataConfigPtr->settings();
    const mResolution size{settings.rawDataInfo.width, settings.rawDataInfo.height};
    {
        std::lock_guard<std::mutex> lock(e.analyzerMutex);
        e.tempAnalyzerPtr = std::make_unique<TempAnalyzer>(settings.tempInitParams, size);
    }
    // The camera's range is kept in 1/512 degree, the ISP stage takes 1/8192 degree.
    TempRange range;
    range.rangeFlag = settings.deviceInfo.rangeIndex;
    // 20 degrees is 10240 in 1/512 degree and 163840 in 1/8192 degree, hence the factor 16. The
    // product is formed in 64 bits and then narrowed.
    range.low = int32_t(int64_t(settings.deviceInfo.rangeLow) * 16);
    range.high = int32_t(int64_t(settings.deviceInfo.rangeHigh) * 16);
    const ImageISPInitParameters init = m_pDataConfigPtr->ispArchive();

    const ImagePaletteParameters& palette = settings.imagePaletteParams;
    // Makes a colouring filter for one picture size and gives it the palette's operating type. It
    // may return null, which the callers check, and the result is a raw pointer that they must
    // attach or delete.
    auto coloringFor = [&](const mResolution& resolution) {
        IProcessFilter* coloring = makeColoringFilter(palette, resolution);
        if (auto* c = dynamic_cast<ColoringProcessFilter*>(coloring))
            c->setOperateType(static_cast<ColoringProcessFilter::PaletteOperateType>(paletteOperateType(palette)));
        return coloring;
    };
    auto stage = std::make_unique<ISPProcess>(size, range, init);
    stage->setPreMemEnabled(true);
    if (IProcessFilter* coloring = coloringFor(size))
        stage->setNextProcessFilter(coloring);
    auto superStage = std::make_unique<ISPProcess>(size, range, init);
    if (IProcessFilter* super = makeSuperResolutionFilter(size)) {
        // The colouring here follows the super-resolution filter and so works on doubled pictures:
        // 256 x 192 becomes 512 x 384.
        if (IProcessFilter* coloring = coloringFor(mResolution{size.width * 2, size.height * 2})) {
            // A colouring filter that the super-resolution filter refuses still belongs to this
            // code and is deleted here.
            if (!super->setNextProcessFilter(coloring))
                delete coloring;
        }
        superStage->setNextProcessFilter(super);
    }
    {
        // Both stages are built completely beforehand, so the lock covers only the exchange and
        // other holders of ispMutex see the new pair together.
        std::lock_guard<std::mutex> lock(e.ispMutex);
        e.ispProcessPtr = std::move(stage);
        e.ispProcessSRPtr = std::move(superStage);
    }
    noteChainPalette(palette, false);
    return true;
}

bool UVCPlayerControl::initIOAndDecoder(bool fpga)
{
    PlayerEntity& e = *m_unipEntityPtr;
    std::shared_ptr<RealTimeDecoder> decoder;
    // Running out of memory becomes an ordinary failed open with its own error, instead of an
    // exception leaving the method.
    try {
        decoder = std::make_shared<RealTimeDecoder>(m_pDataConfigPtr);
    } catch (const std::bad_alloc&) {
        decoder.reset();
    }
    if (!decoder) {
        OndraRVP::setLastError(LiveDecoderFailed);
        return false;
    }
    const int32_t login = m_userId.load();
    const bool imported = fpga ? UvcCameraSetup::importFpga(login, *m_pDataConfigPtr)
                               : UvcCameraSetup::importStandard(login, *m_pDataConfigPtr, *decoder, *e.streamParsePtr);
    if (!imported)
        return false;
    // Decoder and input are published in the entity only after their import or opening succeeded.
    e.streamDecoderPtr = decoder;

    auto input = std::make_shared<UVCIO>(m_pDataConfigPtr->settings());
    input->setDataConfig(m_pDataConfigPtr);
    if (!input->open(StreamOpenParam{std::string(), login}))
        return false;
    // Allows roughly 0.19 seconds of packets, and at least one for any rate from 0 up: 25 frames
    // per second gives 4.75, cut to 4, plus 1, so 5; 9 per second gives 2.
    e.maxPendingPackets = 1 + int32_t(0.19 * double(input->rawFrameRate()));
    // Chunks are taken only while the control's token can be held: the destructor waits for
    // running callbacks and later ones do nothing.
    std::weak_ptr<int> token = e.aliveToken;
    input->setStreamDataCallBack([this, token](const CallBackStreamData& chunk) {
        const std::shared_ptr<int> alive = token.lock();
        if (alive)
            onStreamData(chunk, token);
    });
    e.streamIOPtr = input;
    return true;
}

void UVCPlayerControl::onStreamData(const CallBackStreamData& chunk, const std::weak_ptr<int>& token)
{
    // The local reference keeps the parser alive through this call. The token is passed on so that
    // the parsing started here is tied to the control's lifetime as well.
    const std::shared_ptr<IZelStreamParse> parser = m_unipEntityPtr->streamParsePtr;
    if (!parser)
        return;
    if (streamProbeForTests)
        streamProbeForTests(chunk);
    parser->inputStream(chunk.streamDataVec);
    asynParseWith(token);
}

std::shared_ptr<UVCIO> UVCPlayerControl::input() const
{
    // Null when there is no input yet or when it is not a UVCIO.
    return std::dynamic_pointer_cast<UVCIO>(m_unipEntityPtr->streamIOPtr);
}

mResolution UVCPlayerControl::resolution() { return mResolution{0, 0}; }

bool UVCPlayerControl::start()
{
    PlayerEntity& e = *m_unipEntityPtr;
    // Starting only moves the states, as the input has been delivering since open. A stopped
    // control is in StateStopped and must be opened again first.
    if (e.playerState.load() != StateOpened) {
        OndraRVP::setLastError(LiveStartOutsideOpened);
        return false;
    }
    e.commandedState.store(StatePlaying);
    m_lastState.store(StatePlaying);
    changeState(StatePlaying);
    return true;
}

bool UVCPlayerControl::stop()
{
    // Also called by the destructor, so it must work on a control that was never opened and when
    // repeated; the pointer checks and changeState's silence on an unchanged state allow that. The
    // input closes before the parser is reset, so that fresh chunks do not refill it, and the
    // queued results and frames are dropped at the end.
    PlayerEntity& e = *m_unipEntityPtr;
    if (const std::shared_ptr<IZelStreamIO> io = e.streamIOPtr) {
        io->close();
        m_userId.store(-1);
    }
    if (const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr) {
        parser->reset();
        parser->stop();
    }
    changeState(StateStopped);
    streamLog("stop back", e.playerState.load());
    {
        std::lock_guard<std::mutex> lock(e.dataMutex);
        e.deliveredResults.clear();
    }
    e.framePool.clear();
    e.framePoolForISP.clear();
    return true;
}

State UVCPlayerControl::getPlayerState() { return static_cast<State>(m_lastState.load()); }

void UVCPlayerControl::setCurrentUserId(int userId)
{
    // The member is updated even without an input; an existing input is told at once. A later open
    // replaces the id with the one in its parameters.
    m_userId.store(userId);
    if (const std::shared_ptr<IZelStreamIO> io = m_unipEntityPtr->streamIOPtr)
        io->setUserId(userId);
}

std::shared_ptr<IZelTempDecoder> UVCPlayerControl::currentDecoder() { return m_unipEntityPtr->streamDecoderPtr; }

bool UVCPlayerControl::readStreamChunk(bool& atEnd)
{
    // Nothing is pulled here: the chunks arrive through onStreamData.
    atEnd = false;
    return true;
}

bool UVCPlayerControl::isRecording()
{
    // A recorder alone does not mean a recording, because stopRVRecorder leaves it in place and
    // snapshot may create one. The flag decides first, without taking the lock.
    if (m_recordOff.load() != 0)
        return false;
    std::lock_guard<std::mutex> lock(m_recorderMutex);
    return m_recorder != nullptr;
}

bool UVCPlayerControl::decode(bool& atEnd)
{
    atEnd = false;
    PlayerEntity& e = *m_unipEntityPtr;
    const std::shared_ptr<IZelStreamParse> parser = e.streamParsePtr;
    if (!parser)
        return false;
    // A negative limit is treated as 0 before the conversion to an unsigned size.
    const size_t pendingLimit = size_t(std::max(e.maxPendingPackets, 0));
    auto queuesFull = [&e] { return e.framePool.isFull() || e.framePoolForISP.isFull(); };
    // With a queue full and little backlog the packets simply wait in the parser. For a limit of
    // 5, four waiting packets stay where they are; with five, one is taken below, recorded, and
    // given up undecoded if a queue is still full.
    if (queuesFull() && parser->packetCount() < pendingLimit)
        return true;
    if (e.ePlayStrategy.load() == PlayDropFrame) {
        // Only the newest packets are kept; a running recording still gets the others, oldest
        // first.
        while (parser->packetCount() > pendingLimit) {
            RVPacket dropped;
            if (!parser->takePacket(dropped))
                break;
            if (isRecording())
                recordPacket(dropped);
        }
    }
    RVPacket packet;
    if (!parser->takePacket(packet)) {
        // atEnd is set only when the queue really is empty, which lets the caller tell a lack of
        // packets from a failed decode.
        atEnd = parser->isPacketQueueEmpty();
        return false;
    }
    // Recording comes before the full-queue check and the decoding, so a packet that is skipped or
    // cannot be decoded still reaches the recorder.
    recordPacket(packet);
    if (queuesFull())
        return true;

    const std::shared_ptr<IZelTempDecoder> decoder = e.streamDecoderPtr;
    auto frame = std::make_shared<OndraRVFrame>();
    const std::vector<uint8_t>& raw = packet.rawDataVec;
    // Both bytes of the word must lie inside the packet before they are read. The word is
    // little-endian, so 01 00 marks the frame as frozen, and the mark is set before the decoder
    // receives the frame.
    if (m_fpga && raw.size() >= kFpgaFreezeWordOffset + 2) {
        const uint16_t word = uint16_t(raw[kFpgaFreezeWordOffset] | raw[kFpgaFreezeWordOffset + 1] << 8);
        if (word == 1)
            frame->freezeFrame = 1;
    }
    // A missing decoder counts as a failed decode, so each packet that gets this far is entered in
    // exactly one of the two counters.
    const bool decoded = decoder && decoder->decodeFrame(*frame, packet);
    if (decoded)
        m_pDataConfigPtr->countDecoded();
    else
        m_pDataConfigPtr->countDecodeFailed();
    if (!decoded) {
        streamLog("decode failed  rvFramePtr nullptr");
        return false;
    }
    if (decodeProbeForTests)
        decodeProbeForTests(packet, *frame);
    e.unLastDecodedFrameNum.store(frame->frameIndex);
    // Both queues receive the same frame object, not copies: a change made through one is visible
    // through the other.
    e.framePool.inqueue(frame);
    e.framePoolForISP.inqueue(frame);
    return true;
}

void UVCPlayerControl::recordPacket(const RVPacket& packet)
{
    if (m_recordOff.load() != 0)
        return;
    // The lock is held until the packet is handed over, so startRVRecorder cannot take the
    // recorder away halfway.
    std::lock_guard<std::mutex> lock(m_recorderMutex);
    if (!m_recorder)
        return;
    auto header = std::make_shared<OndraRVR::RVFRAME_PAYLOAD_HEADER>();
    *header = OndraRVR::RVFRAME_PAYLOAD_HEADER{};
    const uint32_t length = uint32_t(packet.rawDataVec.size());
    header->StreamLen = length;
    header->RawDataLen = length;
    const STREAM_FARME_INFO_TEMP& head = packet.headInfo.payloadHead;
    if (!m_fpga) {
        // Seven entries are copied; the eighth keeps the 0 of the cleared header.
        for (size_t i = 0; i < 7; ++i)
            header->AbsTime[i] = head.AbsTime[i];
        header->FrameWidth = head.FrameWidth;
        header->FrameHeight = head.FrameHeight;
    } else {
        const mResolution raw = m_pDataConfigPtr->rawResolution();
        header->FrameWidth = uint32_t(raw.width);
        // The recorded height is two rows more than the configured raw height, for example 194 for
        // 192. The time comes from the local clock on this branch, not from the packet head.
        header->FrameHeight = uint32_t(raw.height + 2);
        stampLocalTime(*header);
    }
    header->stRTDataInfo.FrmNum = head.stRTDataInfo.FrmNum;
    header->stRTDataInfo.StdStamp = head.stRTDataInfo.StdStamp;
    header->FrameRate = head.FrameRate;
    header->DataFlag = head.DataFlag;
    OndraRVR::STREAM_FRAME_INFO frame;
    frame.header = std::move(header);
    // The bytes are copied because decode goes on using the packet after this call.
    frame.data = std::make_shared<std::vector<uint8_t>>(packet.rawDataVec);
    m_recorder->inputData(std::move(frame));
    if (recordProbeForTests)
        recordProbeForTests(packet);
}

bool UVCPlayerControl::startRVRecorder(const std::string& path, const RVRecordParam& param)
{
    std::unique_ptr<OndraRVR::CThermalRawDataRecorder> old;
    {
        std::lock_guard<std::mutex> lock(m_recorderMutex);
        // Once the old recorder is moved out, recordPacket finds none and skips its packets until
        // the new one is in place.
        old = std::move(m_recorder);
    }
    // The earlier recording's file is finished and reported before the new one starts: its
    // stop is queued now, ahead of the new start on the one record worker. Its destruction,
    // which waits until the file is finished, runs on a thread of its own, so that a slow disk
    // never holds the caller.
    if (old) {
        old->stop();
        old->unInit();
        std::lock_guard<std::mutex> lock(m_finishingMutex);
        m_finishing.emplace_back([recorder = std::move(old)]() mutable { recorder.reset(); });
    }

    auto recorder = std::make_unique<OndraRVR::CThermalRawDataRecorder>();
    const std::shared_ptr<IZelStreamParse> parser = m_unipEntityPtr->streamParsePtr;
    const StreamDataInfo* info = parser ? parser->streamDataInfo() : nullptr;
    StreamDataInfo recorded = info ? *info : StreamDataInfo();
    // The rotation is stored in units of 1/64, so 90 becomes 5760. It goes into a copy, leaving
    // the parser's own stream information unchanged.
    recorded.deviceInfo.generalValue = saturateTrunc<int32_t>(double(param.rotation) * 64.0);
    recorder->setAddiInfoQuery(std::make_shared<ZelRVAddInfoDataConfig>(m_pDataConfigPtr, recorded));
    recorder->init();
    OndraRVR::RawRecordParam request;
    request.fileType = 1;
    request.frameRate = int32_t(param.uRecordingRate);
    request.path = path;
    request.user = this;
    request.callback = &UVCPlayerControl::recordResultCallBack;
    recorder->start(request);
    {
        std::lock_guard<std::mutex> lock(m_recorderMutex);
        // The recorder becomes visible to recordPacket only after init and start, and m_recordOff
        // is cleared later still, so packets are not handed to one that is half set up.
        m_recorder = std::move(recorder);
    }
    m_droppedRecordFrames.store(0);
    m_recordOff.store(0);
    return true;
}

void UVCPlayerControl::stopRVRecorder()
{
    // Setting the flag first stops the feeding before the recorder is told to stop, and
    // isRecording answers false from here on even while the file is being finished.
    m_recordOff.store(1);
    // Only the caller's thread replaces or destroys the recorder: it can be used outside the
    // lock here, so that callbacks never run under it.
    OndraRVR::CThermalRawDataRecorder* recorder = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_recorderMutex);
        recorder = m_recorder.get();
    }
    if (recorder) {
        recorder->stop();
        recorder->unInit();
    }
}

bool UVCPlayerControl::snapshot(const std::string& path, const RawSnapshotData& data)
{
    // The length is narrowed to 32 bits in the request below, so 2147483648 and above are refused
    // here, as are negative values.
    if (data.thermalJpegLength < 0 || data.thermalJpegLength > INT32_MAX) {
        streamLog("[FAIL]UVCPlayerControl::snapshot: JPEG length out of range ", data.thermalJpegLength);
        return false;
    }
    OndraRVR::CThermalRawDataRecorder* recorder = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_recorderMutex);
        // A recorder that already exists is reused; one made here serves snapshots until
        // startRVRecorder replaces it.
        if (!m_recorder) {
            m_recorder = std::make_unique<OndraRVR::CThermalRawDataRecorder>();
            m_recorder->setAddiInfoQuery(m_pDataConfigPtr);
            m_recorder->init();
        }
        recorder = m_recorder.get();
    }
    auto header = std::make_shared<OndraRVR::RVFRAME_PAYLOAD_HEADER>();
    *header = OndraRVR::RVFRAME_PAYLOAD_HEADER{};
    header->FrameWidth = uint32_t(data.width);
    header->FrameHeight = uint32_t(data.height);
    header->RawDataLen = uint32_t(data.rawDataLength);
    stampLocalTime(*header);
    OndraRVR::RawSnapshotParam request;
    request.frame.header = std::move(header);
    request.frame.data = data.rawData;
    request.thermalJpeg = data.thermalJpeg;
    request.thermalJpegLength = int32_t(data.thermalJpegLength);
    request.directory = path;
    request.user = this;
    request.callback = &UVCPlayerControl::recordResultCallBack;
    // The return value covers the request itself; a written snapshot is reported separately
    // through the callback, as value 14.
    return recorder->snapshot(request);
}

// The recorder takes a plain function and a user pointer, so this static method leads back to the
// object. The last character counted by size is left out of the path: size 6 gives five
// characters, and size 0 or a null text gives an empty path.
int32_t UVCPlayerControl::recordResultCallBack(int32_t code, const char* text, uint32_t size, void* user)
{
    if (user == nullptr)
        return -1;
    std::string path;
    if (text != nullptr && size > 0)
        path.assign(text, size - 1);
    static_cast<UVCPlayerControl*>(user)->onRecordResult(code, path);
    return 0;
}

void UVCPlayerControl::onRecordResult(int32_t code, const std::string& text)
{
    const int32_t value = reportedValue(code);
    if (value < 0)
        return;
    if (code == OndraRVR::RecordResult::FramesDropped)
        m_droppedRecordFrames.store(uint32_t(std::strtoul(text.c_str(), nullptr, 10)));
    // The flag is set before the report goes out, so a user who asks isRecording from within the
    // callback already gets false.
    if (code == OndraRVR::RecordResult::DiskFull || code == OndraRVR::RecordResult::WriteFailed)
        m_recordOff.store(1);
    if (code == OndraRVR::RecordResult::Finished) {
        m_recordOff.store(1);
        // The recorder names the finished file in its report.
        if (!ZelFileIO::checkFileIsPlay(text))
            report(reportedValue(OndraRVR::RecordResult::WriteFailed));
    }
    report(value);
}

} // namespace OndraSDK
