/*
 * Turns the camera buffers of the SDK's stream thread into checked chunks for one data callback.
 * An input registers its shared state under a token; open picks the frame rate and temperature
 * ranges and starts the stream with that token, and close stops it. Each buffer goes from
 * streamCallBack through the registry to the head-checked or the fixed-size path, and both end in
 * deliver. These paths see the shared state and not the input's own members, so whatever they need
 * has to live there.
 */
#include "rvplayModule/stream/zelStreamIO/realTimeIO/UVCIO/UVCIO.h"

#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "rvplayModule/UsbCommunicate/RvpUsbControl.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/StreamLog.h"

#include <map>
#include <mutex>

namespace OndraSDK {

// What the buffer paths use: it outlives the input while a buffer is being handed on.
struct UVCIO::Shared
{
    // Guards only the config pointer; the configuration itself is used after the lock is released.
    std::mutex configMutex;
    std::shared_ptr<ZelRVDataConfig> config;
    std::atomic<int32_t> fpgaChunkBytes{0};
    std::shared_ptr<const LiveStreamDataCallBack> callBack;   // std::atomic_load / atomic_store
};

namespace {

using namespace VexRec;

// The process-wide registry of live inputs: token -> the input's shared state.
struct Registry
{
    std::mutex mutex;
    // Starts at 1 so that no token turns into a null user pointer, which streamCallBack rejects.
    uint64_t next = 1;
    std::map<uint64_t, std::weak_ptr<UVCIO::Shared>> inputs;
};

Registry& registry()
{
    static Registry* r = new Registry;   // stream threads may run while statics are destroyed
    return *r;
}

// Returns a strong reference, so the state stays valid after the registry lock is released even if
// the input is destroyed meanwhile. An unknown or revoked token gives null.
std::shared_ptr<UVCIO::Shared> lookUp(uint64_t token)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto found = r.inputs.find(token);
    return found == r.inputs.end() ? nullptr : found->second.lock();
}

std::shared_ptr<ZelRVDataConfig> configOf(UVCIO::Shared& s)
{
    std::lock_guard<std::mutex> lock(s.configMutex);
    return s.config;
}

// Copies the bytes into a chunk of its own, updates the counters and calls the callback with
// neither the registry nor the config lock held. The counters take `length`, the whole buffer,
// while the chunk holds just `take` bytes. A stamp above INT32_MAX comes out negative.
void deliver(UVCIO::Shared& s, const LiveStreamDataCallBack& callBack, const uint8_t* bytes, uint64_t take,
             uint32_t length, uint32_t stamp)
{
    CallBackStreamData chunk;
    chunk.streamDataVec.assign(bytes, bytes + take);
    chunk.timeStamp = int32_t(stamp);
    if (const auto config = configOf(s)) {
        config->addReceivedBytes(length);
        config->addDeviceFrame();
    }
    callBack(chunk);
}

// A standard camera's buffer: the 132-byte head and the data it announces.
void outwardUvcDataBack(UVCIO::Shared& s, const uint8_t* bytes, uint32_t length, uint32_t stamp)
{
    // The local reference keeps this callback alive until the call returns, even if
    // setStreamDataCallBack installs another one meanwhile.
    const auto callBack = std::atomic_load(&s.callBack);
    if (!callBack || !*callBack)
        return;
    // Added in 64 bits so that a huge announced length can't wrap past the checks. With 1000 bytes
    // announced, need is 1132: a buffer of 1131 is dropped, and one of 2000 passes on its first
    // 1132.
    const uint64_t need = uint64_t(rd32(bytes, Head::DataLength)) + Head::Size;
    if (need > UVCIO::kMaxAnnouncedLength || uint64_t(length) < need) {
        streamLog("outwardUvcDataBack failed", stamp, " ", need, " ", length);
        return;
    }
    deliver(s, *callBack, bytes, need, length, stamp);
}

// An FPGA camera's buffer: the frame and its add lines at its start, no head.
void outwardFpgaDataBack(UVCIO::Shared& s, const uint8_t* bytes, uint32_t length, uint32_t stamp)
{
    const auto callBack = std::atomic_load(&s.callBack);
    if (!callBack || !*callBack || bytes == nullptr || length == 0)
        return;
    const int32_t chunk = s.fpgaChunkBytes.load();
    // A longer buffer is cut to the chunk; a shorter one is dropped without a log line.
    if (chunk <= 0 || length < uint32_t(chunk))
        return;
    deliver(s, *callBack, bytes, uint64_t(chunk), length, stamp);
}

} // namespace

CapabilityMap UVCIO::defaultCapabilities(uint32_t width, uint32_t height)
{
    CapabilityMap c;
    c[1] = {1, 0, 32, 8};
    c[2] = {0, 0, 0, 8};
    c[3] = {0, -17481, 6400, 2};
    c[4] = {0, 0, 100, 1};
    c[5] = {1, 0, 512, 3};
    c[6] = {1, 0, 640000, 2};
    c[7] = {1, -17481, 64000, 2};
    c[8] = {1, 0, 512, 3};
    c[9] = {1, -2560, 5120, 2};
    c[10] = {0, 0, 0, 0};
    // The flag is 1 up to 49152 pixels: 256 x 192 is exactly that and gets 1, 640 x 512 gets 0.
    c[11] = {uint8_t(uint64_t(width) * height <= 49152 ? 1 : 0), 512, 512, 0};
    c[23] = {0, 512, 512, 0};
    c[24] = {0, 0, 1000, 1};
    c[25] = {0, 0, 64000, 2};
    c[26] = {0, 0, 512000, 3};
    c[27] = {0, 512, 512, 0};
    return c;
}

UVCIO::UVCIO(const RVDataSettings& settings) : m_shared(std::make_shared<Shared>())
{
    const uint32_t w = uint32_t(std::max(settings.rawDataInfo.width, 0));
    const uint32_t h = uint32_t(std::max(settings.rawDataInfo.height, 0));
    m_streamInfo.basicInfo.width = w;
    m_streamInfo.basicInfo.height = h;
    m_streamInfo.basicInfo.validBits = 14;
    m_streamInfo.deviceInfo = settings.deviceInfo;
    setTempInit(m_streamInfo.tempDeviceConfigParams, settings.tempInitParams);
    setModel(m_streamInfo.tempDeviceConfigParams, settings.measureModelParams);
    m_streamInfo.imageISPParams = settings.imageISPParams;
    m_streamInfo.imagePaletteParams = settings.imagePaletteParams;
    m_streamInfo.capabilities = defaultCapabilities(w, h);
    completeCapabilities(m_streamInfo);
    // Two rows more than the image, two bytes per pixel: 256 x 192 gives 194 x 256 x 2 = 99328. A
    // result beyond INT32_MAX is stored as 0, which makes the FPGA path drop its buffers.
    const uint64_t chunk = (uint64_t(h) + 2) * w * 2;
    m_shared->fpgaChunkBytes.store(chunk <= uint64_t(INT32_MAX) ? int32_t(chunk) : 0);
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    m_token = r.next++;
    r.inputs[m_token] = m_shared;
}

// Revokes the token, so later buffers find nothing. A buffer already past lookUp holds its own
// reference and may still run the callback after this returns, so what the callback uses must
// outlive that call.
UVCIO::~UVCIO()
{
    streamLog("~UVCIO()");
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.inputs.erase(m_token);
}

int32_t UVCIO::fpgaChunkBytes() const { return m_shared->fpgaChunkBytes.load(); }

void UVCIO::setIOEventCallBack(StreamEventCallBack callBack) { m_eventCallBack = std::move(callBack); }

void UVCIO::setUserId(int32_t userId) { m_userId = userId; }

bool UVCIO::isOpen() { return m_streaming; }

void UVCIO::setDataConfig(std::shared_ptr<ZelRVDataConfig> config)
{
    std::lock_guard<std::mutex> lock(m_shared->configMutex);
    m_shared->config = std::move(config);
}

void UVCIO::setStreamDataCallBack(LiveStreamDataCallBack callBack)
{
    std::atomic_store(&m_shared->callBack, std::shared_ptr<const LiveStreamDataCallBack>(
                                               std::make_shared<LiveStreamDataCallBack>(std::move(callBack))));
}

bool UVCIO::open(const StreamOpenParam& param)
{
    const int32_t login = param.userId;
    const std::shared_ptr<ZelRVDataConfig> config = configOf(*m_shared);
    // Without a configuration the camera is handled as an FPGA one, here and in streamCallBack, so
    // a standard camera needs its configuration set before open.
    const bool standard = config && config->deviceVersionType() != 0;
    uint32_t rate = 25;
    if (standard) {
        tagUSB_VIDEO_CODE_CAPABILITIES caps;
        caps.setU32(CodeCaps::SizeField, uint32_t(caps.size()));
        unsigned rawType = 0, channelType = 0, cameraRate = 0;
        if (RvpUsbControl::getVideoEcodeingCap(login, caps)
            && RvpUsbControl::getRawResolutionType(login, rawType, channelType, cameraRate)) {
            bool rawFound = false, channelFound = false;
            for (size_t i = 0; i < CodeCaps::Entries; ++i) {
                rawFound = rawFound || caps.u8(CodeCaps::Table1 + CodeCaps::EntrySize * i) == rawType;
                channelFound = channelFound || caps.u8(CodeCaps::Table2 + CodeCaps::EntrySize * i) == channelType;
            }
            // The camera's rate counts only when its raw type and its channel type both occur in
            // the capability tables; otherwise, or when a query fails, 25 stays.
            if (rawFound && channelFound)
                rate = cameraRate;
        }
    }
    m_streamInfo.basicInfo.frameRate = rate;
    // Stored before the start because startTakingStream logs it.
    m_rawFrameRate = rate;
    m_userId = login;
    if (!startTakingStream(login)) {
        streamLog("startTakingStream ", login, " failed! ErrorCode = ", OndraRVP::lastError());
        return false;
    }
    streamLog("startTakingStream ", login, " success!!!");
    m_streaming = true;
    CapabilityMap& c = m_streamInfo.capabilities;
    tagUSB_THERMOMETRY_BASIC_PARAM_CAPABILITIES ranges;
    const uint32_t n = standard && RvpUsbControl::getBasicParamCapForTempMeasure(login, ranges)
        ? ranges.u8(BasicCaps::Count) : 0;
    // At most 10 ranges, because they fill entries 13 to 22 and entry 23 belongs to the defaults.
    // Other counts, including the 0 of a failed query, use the two fixed ranges below.
    if (n >= 2 && n <= 10) {
        c[12] = {1, int32_t(n), int32_t(n), 8};
        for (uint32_t i = 0; i < n; ++i) {
            const size_t at = BasicCaps::Entries + BasicCaps::EntrySize * i;
            const int64_t upper = int32_t(ranges.u32(at + BasicCaps::EntryUpper));
            const int64_t lower = int32_t(ranges.u32(at + BasicCaps::EntryLower));
            // Scales by 512 in 64 bits, then clamps to int32: -20 becomes -10240 and 150 becomes
            // 76800, the bounds of the fixed entry 13.
            auto q9 = [](int64_t degrees) { return int32_t(std::clamp<int64_t>(degrees * 512, INT32_MIN, INT32_MAX)); };
            c[int32_t(13 + i)] = {1, q9(lower), q9(upper), 3};
        }
    } else {
        c[12] = {1, 2, 2, 8};
        c[13] = {1, -10240, 76800, 3};
        c[14] = {1, 51200, 179200, 3};
    }
    if (config)
        config->setCapabilities(c);
    return true;
}

bool UVCIO::startTakingStream(int32_t loginId)
{
    tagUSB_STREAM_CALLBACK_PARAM params;
    params.setU32(StreamParams::SizeField, uint32_t(params.size()));
    params.setU32(StreamParams::Mode, StreamParams::kMode);
    wrPtr(params.data(), StreamParams::Callback, reinterpret_cast<void*>(&UVCIO::streamCallBack));
    // The token travels as a pointer-sized number and is never dereferenced; streamCallBack casts
    // it back for the lookup.
    wrPtr(params.data(), StreamParams::User, reinterpret_cast<void*>(uintptr_t(m_token)));
    params.setU8(StreamParams::Flag, 0);
    if (!RvpUsbControl::startTakingStream(m_channel, params, loginId)) {
        streamLog("startTakingStream failed pUvcButtomHandle->startTakingStream failed");
        return false;
    }
    streamLog("getDeviceRawRate FrameRate:", m_rawFrameRate);
    return true;
}

bool UVCIO::stopTakingStream(int32_t loginId)
{
    if (loginId < 0) {
        streamLog("stopTakingStream failed lUserID < 0");
        return false;
    }
    if (!RvpUsbControl::stopTakingStream(loginId, m_channel)) {
        streamLog("stopTakingStream failed pUvcButtomHandle->stopTakingStream failed");
        return false;
    }
    return true;
}

// Fails on an input without a login id, since stopTakingStream refuses -1. After a failed stop the
// id and the open state stay, so close can be called again.
bool UVCIO::close()
{
    const int32_t id = m_userId;
    if (!stopTakingStream(id)) {
        streamLog("stopTakingStream ", id, " failed! ErrorCode = ", OndraRVP::lastError());
        return false;
    }
    streamLog("stopTakingStream ", id, " success!!!");
    m_userId = -1;
    m_streaming = false;
    return true;
}

void UVCIO::streamCallBack(void* frameRecord, void* user)
{
    if (frameRecord == nullptr || user == nullptr)
        return;
    const uint8_t* record = static_cast<const uint8_t*>(frameRecord);
    const uint32_t length = rd32(record, FrameRecord::Length);
    const uint8_t* bytes = static_cast<const uint8_t*>(rdPtr(record, FrameRecord::Data));
    // Applies to both camera kinds, though only the standard path reads a head; that path relies
    // on this check before it reads the announced length.
    if (bytes == nullptr || length < Head::Size)
        return;
    // The input may be gone: its state is found through the token, or the buffer is dropped.
    const std::shared_ptr<Shared> shared = lookUp(uint64_t(uintptr_t(user)));
    if (!shared)
        return;
    const std::shared_ptr<ZelRVDataConfig> config = configOf(*shared);
    const uint32_t stamp = rd32(record, FrameRecord::Stamp);
    if (config && config->deviceVersionType() != 0)
        outwardUvcDataBack(*shared, bytes, length, stamp);
    else
        outwardFpgaDataBack(*shared, bytes, length, stamp);
}

} // namespace OndraSDK
