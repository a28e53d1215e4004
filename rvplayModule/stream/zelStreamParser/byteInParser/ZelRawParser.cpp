#include "rvplayModule/stream/zelStreamParser/byteInParser/ZelRawParser.h"

#include "rimage/ImageFactory.h"
#include "rimage/OndraRImageV1.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/StreamLog.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

namespace OndraSDK {

using OndraRVP::setLastError;
namespace Err = OndraRVP::PlayerError;

namespace {

constexpr uint32_t kDefaultRingKiB = 20250;
// The search pattern: the four magic bytes of a frame head.
constexpr uint64_t kPatternLength = 4;
// The largest additional-information block a file may ask for.
constexpr uint64_t kMaxAdditionalInfo = uint64_t(64) << 20;

int64_t localCaptureTime(const STREAM_FARME_INFO_TEMP& head)
{
    const auto t = payloadCaptureTime(head);
    std::tm when{};
    when.tm_year = int(t[0]) - 1900;
    when.tm_mon = int(t[1]) - 1;
    when.tm_mday = t[3];
    when.tm_hour = t[4];
    when.tm_min = t[5];
    when.tm_sec = t[6];
    when.tm_isdst = -1;
    return int64_t(std::mktime(&when));
}

} // namespace

ZelRawParser::ZelRawParser(uint32_t ringSizeKiB)
    : m_ringbuffer(ringSizeKiB == 0 ? kDefaultRingKiB : ringSizeKiB)
{
}

ZelRawParser::~ZelRawParser()
{
    streamLog("~ZelRawParser()");
}

std::map<uint32_t, uint64_t> ZelRawParser::frameIndex()
{
    std::lock_guard<std::mutex> lock(m_indexMutex);
    return m_frameIndex;
}

bool ZelRawParser::setStreamIO(IZelStreamIO* io)
{
    if (io == nullptr || !storeInput(io) || !io->isOpen())
        return false;
    StreamDataInfo info;
    if (!io->fetchStreamDataInfo(&info) || info.videoInfoValid != 1 || info.videoInfo.size() != sizeof(OFFLINE_VIDEO_INFO))
        return false;
    OFFLINE_VIDEO_INFO video;
    std::memcpy(&video, info.videoInfo.data(), sizeof video);
    // A block larger than what the file holds after its offset, or than 64 MiB, is refused
    // before anything is allocated for it.
    const uint64_t fileSize = uint64_t(std::max<int64_t>(io->size(), 0));
    const uint64_t room = video.extend_info_offset <= fileSize ? fileSize - video.extend_info_offset : 0;
    if (video.extend_info_length > std::min(room, kMaxAdditionalInfo)) {
        setLastError(Err::ParserRejected);
        streamWarn("[FAIL]ZelRawParser::setStreamIO: additional information refused: offset = ",
                   video.extend_info_offset, ", length = ", video.extend_info_length, ", file size = ", fileSize, ".\n");
        return false;
    }
    m_firstFrameOffset = int64_t(video.first_raw_data_offset);
    m_extendInfoOffset = video.extend_info_offset;
    m_extendInfoLength = video.extend_info_length;
    m_frameTotal = video.frame_general_info.general_info.frame_total;
    {
        std::lock_guard<std::mutex> lock(m_indexMutex);
        m_frameIndex[0] = uint64_t(m_firstFrameOffset);
    }
    io->setDataCallBack([this](int64_t pos, const uint8_t* bytes, int64_t count) {
        return ioComplentCallBack(pos, bytes, count);
    });
    streamInfo = std::move(info);
    if (!io->seek(int64_t(m_extendInfoOffset)) || !io->read(int64_t(m_extendInfoLength)))
        return false;
    if (!io->seek(m_firstFrameOffset) || !io->read(kFrameHeadsLength))
        return false;
    return io->seek(m_firstFrameOffset);
}

bool ZelRawParser::ioComplentCallBack(int64_t nPos, const uint8_t* bytes, int64_t count)
{
    if (m_extendInfoOffset == 0 || nPos < 0 || uint64_t(nPos) > m_extendInfoOffset) {
        setLastError(Err::NoAdditionalInfoOffset);
        return false;
    }
    const uint64_t pos = uint64_t(nPos);
    if (m_firstFrameOffset >= 0 && pos >= uint64_t(m_firstFrameOffset) && pos < m_extendInfoOffset) {
        if (count != kFrameHeadsLength)
            return inputStream(bytes, count);
        if (nPos == m_firstFrameOffset)
            return processFirstFrameHead(bytes, count);
        return addIndexEntry(nPos, bytes, count);
    }
    if (pos == m_extendInfoOffset && uint64_t(count) == m_extendInfoLength) {
        m_struAdditionalInfo.assign(bytes, bytes + count);
        m_additionlOffset = pos;
        return true;
    }
    if (pos != m_extendInfoOffset)
        streamLog("nPos:", nPos, " size", count);
    setLastError(Err::UnexpectedBlock);
    return false;
}

bool ZelRawParser::decomposeFrameHead(FRAME_ONE_RAW_INFO& info, const uint8_t* bytes, int64_t count)
{
    if (count < int64_t(kFrameHeadsLength)) {
        setLastError(Err::UnexpectedBlock);
        return false;
    }
    const uint32_t length = kFrameHeadsLength;
    const int32_t status = Offline_Video_Decompose_One_Raw_Frame(bytes, &length, &info);
    if (status != 0) {
        streamWarn("[FAIL]", "parseFrameHead failed：decompose_one_raw_fram ret = ", status, ".\n");
        setLastError(Err::ParserRejected);
        return false;
    }
    return true;
}

bool ZelRawParser::streamSizeAccepted(uint64_t streamSize) const
{
    const uint64_t w = streamInfo.basicInfo.width;
    const uint64_t h = streamInfo.basicInfo.height;
    if (streamSize <= m_ringbuffer.capacity() && streamSize <= 4 * w * h + 8 * w)
        return true;
    streamWarn("[FAIL]", "parseFrameHead failed：m_streamSize = ", streamSize, " exceeds the frame or the ring.\n");
    setLastError(Err::ParserRejected);
    return false;
}

bool ZelRawParser::referenceInBlock(uint64_t offset, uint64_t length) const
{
    return offset >= m_additionlOffset && length <= m_struAdditionalInfo.size()
        && offset - m_additionlOffset <= m_struAdditionalInfo.size() - length;
}

bool ZelRawParser::processFirstFrameHead(const uint8_t* bytes, int64_t count)
{
    FRAME_ONE_RAW_INFO head{};
    if (!decomposeFrameHead(head, bytes, count))
        return false;
    const uint32_t streamLength = payloadStreamLength(head.payload_header);
    const uint64_t streamSize = streamLength != 0 ? streamLength : uint64_t(streamInfo.basicInfo.frameLength) - kFrameHeadsLength;
    if (!streamSizeAccepted(streamSize))
        return false;
    {
        std::lock_guard<std::mutex> lock(m_indexMutex);
        m_frameIndex[1] = m_frameIndex[0] + streamLength + kFrameHeadsLength;
    }
    {
        std::lock_guard<std::mutex> lock(m_packetMutex);
        m_pattern.assign(bytes, bytes + 4);
        m_searcher = m_pattern;
        m_state = ParseState::Searching;
        m_streamSize = streamSize;
    }
    // The additional information the head refers to; a reference outside the block, or a
    // block that does not read, leaves the defaults of an empty picture.
    const uint64_t offset = extendInfoOffset(head);
    const uint64_t length = extendInfoLength(head);
    std::shared_ptr<ThermalImage> picture;
    if (referenceInBlock(offset, length)) {
        const mResolution size{int32_t(streamInfo.basicInfo.width), int32_t(streamInfo.basicInfo.height)};
        picture = ImageFactory::createFromOfflineV1AddInfo(
            BareBlock(m_struAdditionalInfo.data() + (offset - m_additionlOffset), length), size);
        if (!picture)
            streamWarn("[FAIL]", "createFromOfflineV1AddInfo failed：unRealOffset  = ", offset - m_additionlOffset,
                       ",additionalData.size = ", m_struAdditionalInfo.size(), ".\n");
    } else {
        streamWarn("[FAIL]", "decoder failed：unFileOffset  = ", offset, ", m_struAdditionalInfo.additionlOffset = ",
                   m_additionlOffset, ", additionalLength = ", length, ", additionalData.size = ",
                   m_struAdditionalInfo.size(), ".\n");
    }
    if (!picture) {
        setLastError(Err::ParserRejected);
        completeStreamInfo(OndraRImageV1(), head);
        return true;
    }
    completeStreamInfo(*picture, head);
    return true;
}

void ZelRawParser::completeStreamInfo(const ThermalImage& picture, const FRAME_ONE_RAW_INFO& head)
{
    DeviceInfo device = picture.deviceInfo();
    device.shootTime = localCaptureTime(head.payload_header);
    if (device.manufacturer.empty())
        device.manufacturer = "Calidrex";
    streamInfo.deviceInfo = device;
    streamInfo.capabilities = picture.capability();
    TempRange range;
    tempRangeCapability(range, device.rangeIndex);
    if (range.low == range.high)
        streamInfo.capabilities[rangeCapabilityNumber(device.rangeIndex)] =
            CapabilityEntry{1, device.rangeLow, device.rangeHigh, 3};
    streamInfo.tempDeviceConfigParams = picture.tempDeviceConfigParams();
    streamInfo.measureRuleInfo = picture.measureRuleInfo();
    for (size_t i = 0; i < streamInfo.measureRuleInfo.rules.size(); ++i)
        streamInfo.measureRuleInfo.rules[i].id = int32_t(i);
    static_cast<ImageISPParameters&>(streamInfo.imageISPParams) = picture.imageISPParams();
    streamInfo.imagePaletteParams = picture.imagePaletteParams();
    applyFixedFileCapabilities(streamInfo);
    completeCapabilities(streamInfo);
}

bool ZelRawParser::addIndexEntry(int64_t position, const uint8_t* bytes, int64_t count)
{
    FRAME_ONE_RAW_INFO head{};
    if (!decomposeFrameHead(head, bytes, count))
        return false;
    const uint32_t k = head.frame_header.frame_index;
    std::lock_guard<std::mutex> lock(m_indexMutex);
    const auto at = m_frameIndex.emplace(k, uint64_t(position)).first;
    const uint64_t next = at->second + payloadStreamLength(head.payload_header) + kFrameHeadsLength;
    if (k == UINT32_MAX)
        return false;
    const auto existing = m_frameIndex.find(k + 1);
    if (existing != m_frameIndex.end())
        return existing->second == next;
    m_frameIndex.emplace(k + 1, next);
    return true;
}

bool ZelRawParser::buildFrameIndex()
{
    IZelStreamIO* io = input();
    if (io == nullptr || m_firstFrameOffset < 0) {
        setLastError(Err::NoAdditionalInfoOffset);
        return false;
    }
    io->seek(m_firstFrameOffset);
    io->read(kFrameHeadsLength);
    size_t passes = 0;
    while (!io->isEnd()) {
        if (uint64_t(std::max<int64_t>(io->tell(), 0)) >= m_extendInfoOffset)
            break;
        ++passes;
        uint64_t highest = 0;
        size_t entries = 0;
        {
            std::lock_guard<std::mutex> lock(m_indexMutex);
            entries = m_frameIndex.size();
            highest = m_frameIndex.rbegin()->second;
        }
        if (entries < passes) {
            io->seek(m_firstFrameOffset);
            setLastError(Err::IndexingStalled);
            return false;
        }
        if (highest > uint64_t(INT64_MAX) || !io->seek(int64_t(highest)))
            break;
        io->read(kFrameHeadsLength);
    }
    return io->seek(m_firstFrameOffset);
}

uint64_t ZelRawParser::framePosition(int64_t frame)
{
    if (frame < 0)
        return 0;
    {
        std::lock_guard<std::mutex> lock(m_indexMutex);
        if (frame <= int64_t(UINT32_MAX)) {
            const auto found = m_frameIndex.find(uint32_t(frame));
            if (found != m_frameIndex.end())
                return found->second;
        }
    }
    const uint64_t first = uint64_t(std::max<int64_t>(m_firstFrameOffset, 0));
    if (frame <= 1)
        return first;
    IZelStreamIO* io = input();
    if (io == nullptr)
        return 0;
    const uint64_t size = uint64_t(std::max<int64_t>(io->size(), 0));
    if (size <= first + m_extendInfoLength)
        return 0;
    if (uint64_t(frame) > m_frameTotal)
        return size + 1;
    const unsigned __int128 span = size - first - m_extendInfoLength;
    const uint64_t estimate = uint64_t(span * uint64_t(frame - 1) / m_frameTotal);
    return std::max(estimate, first);
}

bool ZelRawParser::inputStream(const std::vector<uint8_t>& bytes)
{
    return inputStream(bytes.data(), int64_t(bytes.size()));
}

bool ZelRawParser::inputStream(const uint8_t* bytes, int64_t count)
{
    if (bytes == nullptr || count <= 0)
        return false;
    if (m_state == ParseState::enumStopped) {
        streamLog("inputStream return enumStopped.\n");
        return false;
    }
    std::lock_guard<std::mutex> lock(m_ringMutex);
    if (m_ringbuffer.freeSpace() < uint64_t(count)) {
        setLastError(Err::FramePoolFull);
        return false;
    }
    if (m_ringbuffer.write(bytes, uint64_t(count)) < uint64_t(count))
        streamLog("inputStream return realInputSize < dataSize.\n");
    return true;
}

bool ZelRawParser::isInputDrained()
{
    std::lock_guard<std::mutex> lock(m_ringMutex);
    return m_ringbuffer.readable() <= kPatternLength;
}

bool ZelRawParser::targetFrameHead()
{
    FrameHeadHit hit;
    {
        std::lock_guard<std::mutex> lock(m_ringMutex);
        hit = findFrameHead(m_ringbuffer, m_searcher);
        if (hit.position >= 0) {
            m_ringbuffer.skip(uint64_t(hit.position));
            return true;
        }
    }
    // The input's reading thread may be about to deliver the rest of a head: give it a
    // moment, unless the input has nothing left to deliver.
    if (!inputDelivered())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::lock_guard<std::mutex> lock(m_ringMutex);
    m_ringbuffer.skip(hit.resume);
    return false;
}

bool ZelRawParser::inputDelivered()
{
    IZelStreamIO* io = input();
    return io == nullptr || io->isEnd() || io->tell() >= io->size();
}

bool ZelRawParser::parseFrameHead()
{
    {
        std::lock_guard<std::mutex> lock(m_ringMutex);
        if (m_ringbuffer.readable() < kFrameHeadsLength) {
            streamLog("parseFrameHead failed return default.\n");
            return false;
        }
        m_ringbuffer.read(m_headScratch, kFrameHeadsLength);
    }
    FRAME_ONE_RAW_INFO head{};
    if (!decomposeFrameHead(head, m_headScratch, kFrameHeadsLength))
        return false;
    const STREAM_FARME_INFO_TEMP& payload = head.payload_header;
    const uint32_t streamLength = payloadStreamLength(payload);
    const uint64_t streamSize = streamLength != 0 ? streamLength : uint64_t(streamInfo.basicInfo.frameLength) - kFrameHeadsLength;
    if (!streamSizeAccepted(streamSize))
        return false;
    RVFrameHeadInfo info;
    info.compressed = payloadCompressionFlag(payload) == 1 ? 1 : 0;
    info.height = payloadHeightWithAddLines(payload) - 2;
    info.width = payloadWidth(payload);
    info.additionalLength = extendInfoLength(head);
    info.unFileOffset = extendInfoOffset(head);
    info.rawLength = streamLength;
    info.timeStamp = frameTimeStamp(head);
    info.sampleFormat = sampleFormatBits(payloadSampleFormatCode(payload));
    info.captureTimeText = captureTimeText(payload);
    m_frameHead = std::move(info);
    m_headParsed = true;
    m_streamSize = streamSize;
    return true;
}

bool ZelRawParser::processFrameData()
{
    std::lock_guard<std::mutex> lock(m_packetMutex);
    {
        std::lock_guard<std::mutex> ring(m_ringMutex);
        if (m_ringbuffer.readable() == 0)
            return false;
    }
    if (!m_headParsed) {
        if (!targetFrameHead()) {
            streamLog("processFrameData targetFrameHead failed.\n");
            return false;
        }
        if (!parseFrameHead())
            return false;
        std::lock_guard<std::mutex> ring(m_ringMutex);
        if (m_ringbuffer.readable() == 0)
            return false;
    }
    {
        std::lock_guard<std::mutex> ring(m_ringMutex);
        const uint64_t have = m_frame.size();
        const uint64_t take = std::min(m_streamSize - have, m_ringbuffer.readable());
        m_frame.resize(size_t(have + take));
        m_ringbuffer.read(m_frame.data() + have, take);
    }
    if (m_frame.size() < m_streamSize)
        return false;
    RVPacket packet;
    packet.rawDataVec = std::move(m_frame);
    packet.headInfo = m_frameHead;
    m_frame = std::vector<uint8_t>();
    m_headParsed = false;
    if (m_state != ParseState::enumStopped) {
        (void)parserAdditional2InitParam(packet);
        m_packets.push_back(std::move(packet));
    }
    return true;
}

bool ZelRawParser::processFirstFrame()
{
    uint64_t streamSize = 0;
    {
        // The search and its pattern change under the packet mutex when a first head is read.
        std::lock_guard<std::mutex> lock(m_packetMutex);
        streamSize = m_streamSize;
        if (!m_headParsed && !targetFrameHead()) {
            streamLog("processFirstFrame targetFrameHead failed.\n");
            return false;
        }
    }
    if (streamSize == 0) {
        streamLog("processFirstFrame false m_streamSize is 0.\n");
        return false;
    }
    if (!processFrameData())
        return false;
    streamLog("processFirstFrame true\n");
    return true;
}

bool ZelRawParser::parseStream()
{
    if (m_state == ParseState::Frames && packetCount() >= 4)
        sendEvent(VideoStateCode::PacketsWaiting);
    if (checkParseComplete()) {
        sendEvent(VideoStateCode::ParseComplete);
        return false;
    }
    const int state = m_state;
    if (state == ParseState::New || state == ParseState::Searching) {
        if (processFirstFrame()) {
            std::lock_guard<std::mutex> lock(m_packetMutex);
            if (!m_firstFrameAnnounced) {
                m_firstFrameAnnounced = true;
                sendEvent(VideoStateCode::FirstFrameParsed);
            }
            m_state = ParseState::Frames;
            return true;
        }
        uint64_t readable = 0;
        {
            std::lock_guard<std::mutex> lock(m_ringMutex);
            readable = m_ringbuffer.readable();
        }
        streamLog("m_ringbuffer.skip(skipSize) = ", readable > kPatternLength ? readable - kPatternLength : 0);
        return false;
    }
    if (state == ParseState::Frames)
        return processFrameData();
    return false;
}

bool ZelRawParser::checkParseComplete()
{
    IZelStreamIO* io = input();
    std::lock_guard<std::mutex> lock(m_ringMutex);
    if (m_ringbuffer.readable() > kPatternLength || io == nullptr || !io->isEnd()
        || m_state == ParseState::Complete)
        return false;
    m_state = ParseState::Complete;
    streamLog("checkParseComplete return true Completed.\n");
    return true;
}

bool ZelRawParser::stop()
{
    if (m_state != ParseState::enumStopped) {
        m_state = ParseState::enumStopped;
        reset();
    }
    return true;
}

void ZelRawParser::reset()
{
    {
        std::lock_guard<std::mutex> lock(m_ringMutex);
        m_ringbuffer.clear();
    }
    std::deque<RVPacket> empty;
    std::lock_guard<std::mutex> lock(m_packetMutex);
    m_frame.clear();
    m_packets.swap(empty);
    m_state = ParseState::Searching;
    m_headParsed = false;
    m_searcher = m_pattern;
}

bool ZelRawParser::parserAdditional2InitParam(RVPacket& packet)
{
    if (!m_pDataConfigPtr)
        return false;
    RVFrameHeadInfo& head = packet.headInfo;
    const uint64_t offset = head.unFileOffset;
    // After a rule edit no offset counts as applied: every referring packet applies its
    // settings again, never its rules.
    const bool fresh = offset != 0 && (int64_t(offset) != m_appliedOffset || m_pDataConfigPtr->rulesEdited());
    if (fresh) {
        if (offset < m_additionlOffset) {
            streamWarn("[FAIL]", "decoder failed：unFileOffset  = ", offset, ", m_struAdditionalInfo.additionlOffset = ",
                       m_additionlOffset, ".\n");
            setLastError(Err::ParserRejected);
            return false;
        }
        const uint64_t distance = offset - m_additionlOffset;
        if (!referenceInBlock(offset, head.additionalLength)) {
            streamWarn("[FAIL]", "decoder failed：unRealOffset  = ", distance, ",additionalData.size = ",
                       m_struAdditionalInfo.size(), ".\n");
            setLastError(Err::ParserRejected);
            return false;
        }
        const mResolution size{int32_t(streamInfo.basicInfo.width), int32_t(streamInfo.basicInfo.height)};
        m_currentPicture = ImageFactory::createFromOfflineV1AddInfo(
            BareBlock(m_struAdditionalInfo.data() + distance, head.additionalLength), size);
    }
    if (!m_currentPicture) {
        streamWarn("[FAIL]", "createFromOfflineV1AddInfo failed：unRealOffset  = ",
                   offset >= m_additionlOffset ? offset - m_additionlOffset : 0, ",additionalData.size = ",
                   m_struAdditionalInfo.size(), ".\n");
        setLastError(Err::ParserRejected);
        return false;
    }
    head.tempDeviceConfigParams = m_currentPicture->tempDeviceConfigParams();
    // Line B of the frame's add line (the second half of its last width x 4 bytes), word 1.
    const uint64_t w = streamInfo.basicInfo.width;
    const uint64_t bytes = packet.rawDataVec.size();
    if (w >= 4 && bytes >= 4 * w) {
        int32_t word = 0;
        std::memcpy(&word, packet.rawDataVec.data() + (bytes - 4 * w) + 2 * w + 4, 4);
        head.tempDeviceConfigParams.addLineWord = word;
    }
    if (fresh) {
        ZelRVDataConfig& config = *m_pDataConfigPtr;
        RVDataSettings settings = config.settings();
        settings.deviceInfo = m_currentPicture->deviceInfo();
        settings.rawDataInfo.width = int32_t(streamInfo.basicInfo.width);
        settings.rawDataInfo.height = int32_t(streamInfo.basicInfo.height);
        settings.imageFusionParams = m_currentPicture->imageFusionParams();
        settings.imagePaletteParams = m_currentPicture->imagePaletteParams();
        const bool rulesKept = config.rulesEdited();
        if (!rulesKept) {
            settings.measureModelParams = modelOf(head.tempDeviceConfigParams);
            settings.tempInitParams = tempInitOf(head.tempDeviceConfigParams);
        }
        config.setSettings(settings);
        StreamISPParameters isp = config.settings().imageISPParams;
        static_cast<ImageISPParameters&>(isp) = m_currentPicture->imageISPParams();
        config.setImageISPParams(isp);
        config.setCompressedFlag(int32_t(head.compressed));
        config.setCapabilities(m_currentPicture->capability());
        if (!rulesKept) {
            config.setMeasureRuleInfo(m_currentPicture->measureRuleInfo());
            m_appliedOffset = int64_t(offset);
        }
    }
    return true;
}

} // namespace OndraSDK
