/*
 * Common steps for turning a packet into a frame: numbering it, reading its additional lines and
 * decompressing its samples. A derived decoder supplies the frame size through configResolution
 * and calls these helpers from its own decodeFrame. setStreamBasicInfo has to come first if frames
 * are to be numbered by time, since the rate is taken from there. One mutex covers that
 * information, the counter and the decompressor.
 */
#include "rvplayModule/stream/zelStreamDecoder/BaseDecoder.h"

#include "rvplayModule/stream/StreamLog.h"

#include <cstdint>
#include <cstring>

namespace OndraSDK {

namespace {

// memcpy reads from any address, aligned or not, in the host's byte order.
int32_t word32(const uint8_t* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

int16_t word16(const uint8_t* p)
{
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

} // namespace

IZelTempDecoder::~IZelTempDecoder() = default;

BaseDecoder::BaseDecoder(std::shared_ptr<ZelRVDataConfig> config)
    : m_pDataConfigPtr(std::move(config)), m_pComPressDecoder(std::make_unique<ComPressDecoderV1>())
{
}

BaseDecoder::~BaseDecoder() = default;

// Fails for every packet; a derived decoder has to override it to produce frames.
bool BaseDecoder::decodeFrame(OndraRVFrame&, const RVPacket&)
{
    streamWarn("!!!!!! warning!!!! BaseDecoder::decodeFrame failed !!!!!!");
    return false;
}

void BaseDecoder::setStreamBasicInfo(const StreamBasicInfo& info)
{
    streamLog("start setRVInfo.\n");
    std::lock_guard<std::mutex> lock(m_decoderMutex);
    m_basicInfo = info;
    // Widened before the multiplication so that the product can't overflow 32 bits.
    m_pixels = uint64_t(info.width) * info.height;
}

void BaseDecoder::nextFrameIndex(OndraRVFrame& frame)
{
    std::lock_guard<std::mutex> lock(m_decoderMutex);
    // Adding 500 rounds to the nearest frame. At rate 25 a time stamp of 40 gives 1500 / 1000 = 1,
    // and 19 gives 975 / 1000 = 0.
    if (m_basicInfo.frameRate != 0)
        m_frameCounter = uint32_t((uint64_t(m_basicInfo.frameRate) * frame.timeStamp + 500) / 1000);
    else
        ++m_frameCounter;
    frame.frameIndex = m_frameCounter;
}

bool BaseDecoder::decodeAddlineParam(AddLineParams& params, const SharedBlock& block)
{
    const uint64_t size = block.isEmpty() ? 0 : block.length;
    if (size <= 16 || size < kMinAddLineBytes) {
        streamWarn("decodeAddlineParam false, struAddLinesBin.uSize:", size);
        return false;
    }
    const uint8_t* a = block.bytes();
    const uint8_t* b = block.bytes() + size / 2;
    params.lineBWord1 = word32(b + 4 * 1);
    // Sent in thousandths: 25300 becomes 25.3.
    params.addTemperature = float(word32(b + 4 * 4)) / 1000.0f;
    params.addHumidity = float(word32(b + 4 * 5)) / 1000.0f;
    params.lineBWord14 = word32(b + 4 * 14);
    params.lineBWord15 = word32(b + 4 * 15);
    params.lineBWord16 = word32(b + 4 * 16);
    params.lineAWord13 = word16(a + 2 * 13);
    // The two words combined must be exactly 1: 0 and 1 freeze the frame, 2 and 1 make 3 and
    // don't.
    params.freezeFrame = (int32_t(word16(a + 2 * 6)) | word32(b + 4 * 7)) == 1;
    return true;
}

bool BaseDecoder::deCompressData(OndraRVFrame& frame, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty()) {
        streamWarn("deCompressData failed rawvec empty");
        return false;
    }
    if (!m_pComPressDecoder) {
        streamWarn("m_pComPressDecoder nullptr");
        return false;
    }
    const mResolution size = configResolution();
    frame.rawDataInfo.width = size.width;
    frame.rawDataInfo.height = size.height;
    frame.rawDataInfo.validBits = 2;
    // A negative width counts as 0; a width of 640 gives 2560 bytes.
    const uint64_t addLines = uint64_t(std::max(size.width, 0)) * 4;
    // Equal sizes are refused too, as no sample bytes would remain; this also keeps the
    // subtraction below from wrapping.
    if (bytes.size() <= addLines) {
        streamWarn("deCompressData failed");
        return false;
    }
    const size_t samples = size_t(bytes.size() - addLines);
    frame.tempDeviceConfigParams.tmData.assign(bytes.data() + samples, addLines);
    bool decoded = false;
    {
        std::lock_guard<std::mutex> lock(m_decoderMutex);
        decoded = m_pComPressDecoder->deCompressData(frame.rawDataInfo, bytes.data(), samples);
    }
    if (!decoded)
        streamWarn("deCompressData failed");
    return decoded;
}

namespace {

int32_t saturatedInt(double v)
{
    // NaN is the only value unequal to itself. It and out-of-range values are handled first
    // because converting them to int is undefined.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return int32_t(v);
}

} // namespace

int32_t BaseDecoder::temperatureQ13(float degrees)
{
    // 25.5 degrees become 208896.
    return saturatedInt(double(degrees * 8192.0f));
}

uint8_t BaseDecoder::humidityByte(float percent)
{
    // 300 keeps its low 8 bits and becomes 44.
    return uint8_t(saturatedInt(double(percent)));
}

void BaseDecoder::applyAddLine(OndraRVFrame& frame, const AddLineParams& params)
{
    frame.tempDeviceConfigParams.calibrationWords = {params.lineBWord14, params.lineBWord15, params.lineBWord16};
    // The sum is cut to 8 bits, so 255 gives 0.
    frame.addLineCode = uint8_t(params.lineAWord13 + 1);
    frame.freezeFrame = params.freezeFrame ? 1 : 0;
}

} // namespace OndraSDK
