#include "rvplayModule/stream/zelStreamParser/packageInParser/PackageInParser.h"

#include "rvplayModule/stream/StreamLog.h"


namespace OndraSDK {

PackageInParser::PackageInParser() = default;

PackageInParser::~PackageInParser()
{
    streamLog("~PackageInParser()");
}

bool PackageInParser::setStreamIO(IZelStreamIO* io)
{
    return storeInput(io);
}

bool PackageInParser::buildFrameIndex()
{
    streamWarn("The method or operation is not implemented.");
    return false;
}

StreamDataInfo* PackageInParser::streamDataInfo()
{
    IZelStreamIO* io = input();
    return io ? io->streamDataInfo() : nullptr;
}

bool PackageInParser::isInputDrained()
{
    std::lock_guard<std::mutex> lock(m_inputMutex);
    return m_inputQueue.empty();
}

uint32_t PackageInParser::frameCounter()
{
    std::lock_guard<std::mutex> lock(m_packetMutex);
    return m_frameCounter;
}

bool PackageInParser::inputStream(const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return false;
    const int state = m_state;
    if (state == ParseState::enumStopped || state == ParseState::Complete) {
        streamLog("inputStream return enumStopped.\n");
        return false;
    }
    std::lock_guard<std::mutex> lock(m_inputMutex);
    m_inputQueue.push_back(CallBackStreamData{bytes, 0});
    if (m_inputQueue.size() > kMaxQueuedChunks)
        m_inputQueue.pop_front();
    return true;
}

bool PackageInParser::parseStream()
{
    int state = m_state;
    if (state == ParseState::enumStopped || state == ParseState::Complete) {
        m_state = ParseState::Searching;
        state = ParseState::Searching;
    }
    if (state == ParseState::New || state == ParseState::Searching) {
        if (!processFirstFrame()) {
            streamLog("processFirstFrame processFrameData failed ");
            return false;
        }
        m_state = ParseState::Frames;
        return true;
    }
    if (state == ParseState::Frames)
        return processFrameData();
    return false;
}

bool PackageInParser::processFirstFrame()
{
    return processFrameData();
}

bool PackageInParser::processFrameData()
{
    // The packet lock is held from taking the chunk until its packet is queued, so that a
    // reset or stop on another thread waits for a frame being packaged and never finds it
    // half-way (its chunk taken, its packet not yet queued).
    std::lock_guard<std::mutex> lock(m_packetMutex);
    CallBackStreamData chunk;
    {
        std::lock_guard<std::mutex> input(m_inputMutex);
        if (m_inputQueue.empty())
            return false;
        chunk = std::move(m_inputQueue.front());
        m_inputQueue.pop_front();
    }
    RVPacket packet;
    if (!packageOneFrame(packet, chunk)) {
        streamLog("processFrameData packageOneFrame failed");
        return false;
    }
    m_packets.push_back(std::move(packet));
    return true;
}

bool PackageInParser::packageOneFrame(RVPacket& packet, const CallBackStreamData& chunk)
{
    if (!m_pDataConfigPtr) {
        streamLog("packageOneFrame failed m_pDataConfigPtr nullptr");
        return false;
    }
    RVFrameHeadInfo& head = packet.headInfo;
    if (m_pDataConfigPtr->deviceVersionType() != 0) {
        STREAM_FARME_INFO_TEMP payload{};
        if (!loadPayloadHead(chunk.streamDataVec.data(), chunk.streamDataVec.size(), payload)) {
            streamLog("packageOneFrame failed struCallBackData.streamDataVec.size() < sizeof(STREAM_FARME_INFO_TEMP)");
            return false;
        }
        head.payloadHead = payload;
        packet.rawDataVec.assign(chunk.streamDataVec.begin() + kPayloadHeadLength, chunk.streamDataVec.end());
        head.timeStamp = uint32_t(chunk.timeStamp);
        head.compressed = payloadCompressionFlag(payload) == 1 ? 1 : 0;
        head.sampleFormat = sampleFormatBits(payloadSampleFormatCode(payload));
        return true;
    }
    packet.rawDataVec = chunk.streamDataVec;
    head.timeStamp = uint32_t(chunk.timeStamp);
    head.compressed = 0;
    head.sampleFormat = 2;
    const mResolution raw = m_pDataConfigPtr->rawResolution();
    STREAM_FARME_INFO_TEMP& payload = head.payloadHead;
    payload = STREAM_FARME_INFO_TEMP{};
    const uint32_t counter = m_frameCounter++;
    payload.stRTDataInfo.FrmNum = counter;
    payload.FormatFlag = 1;
    payload.RawDataLen = uint32_t(chunk.streamDataVec.size());
    payload.FrameRate = 25;
    payload.stRTDataInfo.StdStamp = uint32_t(uint64_t(counter) * 1000 / 25);
    payload.FrameWidth = uint32_t(raw.width);
    payload.FrameHeight = uint32_t(raw.height);
    return true;
}

bool PackageInParser::stop()
{
    if (m_state != ParseState::enumStopped) {
        m_state = ParseState::enumStopped;
        clearQueues(true);
    }
    return true;
}

void PackageInParser::reset()
{
    clearQueues(false);
}

void PackageInParser::clearQueues(bool stopped)
{
    // Taking the packet lock waits for a frame being packaged on the parse thread.
    std::deque<RVPacket> empty;
    std::lock_guard<std::mutex> lock(m_packetMutex);
    {
        std::lock_guard<std::mutex> input(m_inputMutex);
        m_inputQueue.clear();
    }
    m_packets.swap(empty);
    // A stopped parser stays stopped (and refuses input) until its next parseStream.
    if (!stopped)
        m_state = ParseState::Searching;
    m_frameCounter = 0;
}

} // namespace OndraSDK
