/*
 * Runs camera commands through one shared path. A constant Operation names the command code, the
 * condition block, the kind of wait and the log texts; run() adds the record's size, and
 * runOperation builds the descriptors, calls the SDK, checks the answer and polls the command
 * state. SDK failures go through storeSdkError, which turns the SDK's code into the player's last
 * error. The only state kept here is the replaceable poll sleep, guarded by a mutex. The functions
 * at the end turn raw camera numbers into bounded fixed-point values and a full-picture measuring
 * rule.
 */
#include "rvplayModule/UsbCommunicate/RvpUsbControl.h"

#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "platform/vexusbsdk/VexUsbSDK/VexUsbSDK.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/StreamLog.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace OndraSDK {

namespace {

using namespace VexRec;

// None sends no condition block at all. Zero sends a block of zero bytes, and Channel1 sends the
// same block with its channel byte set to 1.
enum class Condition { None, Channel1, Zero };
// None finishes as soon as the SDK accepts the command. Normal and Fpga poll the command state
// afterwards and differ in how they take a state other than 0 and 1.
enum class Wait { None, Normal, Fpga };

// One configuration command as the wrapper passes it.
struct Operation
{
    unsigned code;
    // True sends the block to the camera as input; false has the SDK fill it as output.
    bool set;
    Condition condition;
    Wait wait;
    bool nonZero;          // an all-zero answer counts as failure
    const char* failure;   // followed by the SDK's code
    const char* success;
};

// There is no sleep after the last poll, so 61 polls mean at most 60 sleeps of 50 ms, or 3 seconds
// plus the time spent in the SDK.
constexpr uint32_t kPolls = 61;
constexpr int kPollSleepMs = 50;

std::mutex g_sleepMutex;
// Empty means the real sleep. Shared ownership lets a thread go on using a function that has just
// been replaced.
std::shared_ptr<const std::function<void(int)>> g_sleep;

// Copies the pointer under the lock and calls the function after releasing it. A slow replacement
// therefore does not block other pollers, and one that calls setSleepForTests does not deadlock.
void pollSleep()
{
    std::shared_ptr<const std::function<void(int)>> sleep;
    {
        std::lock_guard<std::mutex> lock(g_sleepMutex);
        sleep = g_sleep;
    }
    if (sleep)
        (*sleep)(kPollSleepMs);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollSleepMs));
}

// Last error 0x6000 + the SDK's code; answers the code.
unsigned storeSdkError()
{
    // Read before any further SDK call, which could replace the code. Returning it lets callers
    // log the same value that was stored.
    const unsigned code = USB_GetLastError();
    OndraRVP::setLastError(OndraRVP::PlayerError::usbSdk(int32_t(code)));
    return code;
}

bool commandStateWait(int32_t loginId, bool fpga)
{
    uint8_t state[CommandState::Size] = {};
    // The record carries its own size, which is filled in once and reused for each poll.
    wr32(state, CommandState::SizeField, CommandState::Size);
    for (uint32_t poll = 1; poll <= kPolls; ++poll) {
        if (USB_GetCommandState(loginId, state) == 0) {
            const unsigned code = storeSdkError();
            streamLog(fpga ? "getDeviceCommandStateFpga failed !!! --- ErrorCode: " : "USB_GetCommandState failed !!! --- ErrorCode: ",
                      code);
            return false;
        }
        const uint8_t s = state[CommandState::State];
        if (s == 0)
            return true;
        // An unexpected state ends the normal wait at once, without storing an error; the FPGA
        // wait goes on polling.
        if (s != 1 && !fpga)
            return false;
        if (poll < kPolls)
            pollSleep();
    }
    return true;
}

// Runs one configuration command on `block` (whose size the operation's record has);
// `extra` is appended to the success line.
bool runOperation(int32_t loginId, const Operation& op, uint8_t* block, uint32_t length, const std::string& extra = {})
{
    // The descriptors hold the addresses of these local buffers and of the caller's block, so they
    // are valid only until this function returns.
    uint8_t condition[kConditionSize] = {};
    if (op.condition == Condition::Channel1)
        condition[kConditionChannel] = 1;
    uint8_t in[InDesc::Size] = {};
    uint8_t out[OutDesc::SetSize] = {};
    // With Condition::None the descriptor's condition address and length stay zero.
    if (op.condition != Condition::None) {
        wrPtr(in, InDesc::Cond, condition);
        wr32(in, InDesc::CondLen, kConditionSize);
    }
    int result = 0;
    if (op.set) {
        wrPtr(in, InDesc::Input, block);
        wr32(in, InDesc::InputLen, length);
        result = USB_SetDeviceConfig(loginId, op.code, in, out);
    } else {
        wrPtr(out, OutDesc::Output, block);
        wr32(out, OutDesc::OutputLen, length);
        result = USB_GetDeviceConfig(loginId, op.code, in, out);
    }
    bool zero = false;
    // Some commands can succeed and still deliver nothing. The scan stops at the first non-zero
    // byte, so a single one is enough to accept the block.
    if (result != 0 && op.nonZero) {
        zero = true;
        for (uint32_t i = 0; i < length && zero; ++i)
            zero = block[i] == 0;
    }
    // A refused command and an all-zero answer share this path; in the second case the stored code
    // is whatever the SDK reports after a call that succeeded.
    if (result == 0 || zero) {
        const unsigned code = storeSdkError();
        streamLog(op.failure, code, op.code == Cmd::VideoCodeCaps ? "\n" : "");
        return false;
    }
    // The success line is written only after this wait, so it also means that the command state
    // has settled or the polls have run out.
    if (op.wait != Wait::None && !commandStateWait(loginId, op.wait == Wait::Fpga)) {
        // The wait stores nothing when it ends on an unexpected state, so the error is stored here
        // for that case too.
        const unsigned code = storeSdkError();
        if (op.code == Cmd::StreamParam)
            streamLog("USB_SetDeviceConfig USB_SET_THERMAL_STREAM_PARAM getDeviceCommandState failed !!! ", " Error = ", code);
        return false;
    }
    streamLog(op.success, extra);
    return true;
}

// Builds a read operation and its two log texts by joining adjacent string literals, so name must
// be a literal. Operations whose texts are worded or spaced differently are written out in full.
#define GET_OP(code, cond, wait, nonZero, name)                                                                        \
    Operation { code, false, cond, wait, nonZero, "USB_GetDeviceConfig " name " failed !!! --- ErrorCode: ",             \
                "USB_GetDeviceConfig " name " success !!! " }

const Operation kSysDeviceInfo{Cmd::DeviceInfo, false, Condition::None, Wait::Normal, false,
                               "USB_GetDeviceConfig  USB_GET_SYSTEM_DEVICE_INFO failed !!! --- ErrorCode: ",
                               "USB_GetDeviceConfig USB_GET_SYSTEM_DEVICE_INFO success !!! "};
const Operation kVideoParam{Cmd::VideoParam, false, Condition::None, Wait::Normal, false,
                            "USB_GetDeviceConfig  USB_GET_VIDEO_PARAM failed !!! --- ErrorCode: ",
                            "USB_GetDeviceConfig USB_GET_VIDEO_PARAM success !!! "};
const Operation kSetVideoParam{Cmd::SetVideoParam, true, Condition::None, Wait::Normal, false,
                               "USB_SetDeviceConfig  USB_SET_VIDEO_PARAM failed !!! --- ErrorCode: ",
                               "USB_SetDeviceConfig USB_SET_VIDEO_PARAM success !!! "};
// Same command and texts as kSetVideoParam; only the wait differs.
const Operation kSetVideoParamFpga{Cmd::SetVideoParam, true, Condition::None, Wait::Fpga, false,
                                   "USB_SetDeviceConfig  USB_SET_VIDEO_PARAM failed !!! --- ErrorCode: ",
                                   "USB_SetDeviceConfig USB_SET_VIDEO_PARAM success !!! "};
const Operation kSetThermalStream{Cmd::StreamParam, true, Condition::Channel1, Wait::Normal, false,
                                  "USB_SetDeviceConfig  USB_SET_THERMAL_STREAM_PARAM failed !!! --- ErrorCode: ",
                                  "USB_SetDeviceConfig USB_SET_THERMAL_STREAM_PARAM success !!! "};
// The only operation without a state wait: the file is taken as soon as the call succeeds.
const Operation kCabilFile{Cmd::CalibrationFile, false, Condition::Channel1, Wait::None, false,
                           "USB_GetDeviceConfig  USB_GET_THERMOMETRY_CALIBRATION_FILE failed !!! --- ErrorCode: ",
                           "USB_GetDeviceConfig USB_GET_THERMOMETRY_CALIBRATION_FILE success !!! "};
const Operation kBasicTemp = GET_OP(Cmd::BasicParam, Condition::Zero, Wait::Normal, false, "USB_GET_THERMOMETRY_BASIC_PARAM");
const Operation kEnhancement = GET_OP(Cmd::Enhancement, Condition::Channel1, Wait::Normal, false, "USB_GET_IMAGE_ENHANCEMENT");
const Operation kEnhancementEx = GET_OP(Cmd::EnhancementEx, Condition::Channel1, Wait::Normal, false, "USB_IMAGE_ENHANCEMENT_EX");
// The flag after the wait is nonZero. It is set for this command, the lens calibration, the video
// encoding and the video code capabilities.
const Operation kBasicCaps = GET_OP(Cmd::BasicParamCaps, Condition::Zero, Wait::Normal, true,
                                    "USB_GET_THERMOMETRY_BASIC_PARAM_CAPABILITIES");
const Operation kIspBin = GET_OP(Cmd::IspBinFile, Condition::None, Wait::Normal, false, "USB_GET_SYSTEM_ISP_BIN_FILE");
const Operation kVideoCap = GET_OP(Cmd::VideoCap, Condition::None, Wait::Normal, false, "USB_GET_VIDEO_CAP");
const Operation kStreamCaps = GET_OP(Cmd::StreamParamCaps, Condition::None, Wait::Normal, false,
                                     "USB_GET_THERMAL_STREAM_PARAM_CAPABILITIES");
const Operation kBrightness = GET_OP(Cmd::Brightness, Condition::Channel1, Wait::Normal, false, "USB_GET_IMAGE_BRIGHTNESS");
const Operation kContrast = GET_OP(Cmd::Contrast, Condition::Channel1, Wait::Normal, false, "USB_GET_IMAGE_CONTRAST");
const Operation kAlgVersion = GET_OP(Cmd::AlgVersion, Condition::Channel1, Wait::Normal, false, "USB_GET_THERMAL_ALG_VERSION");
const Operation kLensCalibration = GET_OP(Cmd::LensCalibration, Condition::Zero, Wait::Normal, true,
                                          "USB_GET_VIDEO_LEN_CALIBRATION");
const Operation kVideoEncoding{Cmd::VideoCode, false, Condition::Zero, Wait::Normal, true,
                               "getVideoEncodingParams  failed !!! errorCode = ", "getVideoEncodingParams  success !!! "};
const Operation kVideoCodeCaps{Cmd::VideoCodeCaps, false, Condition::None, Wait::Normal, true,
                               "USB_GetDeviceConfig USB_GET_VIDEO_CODE_CAPABILITIES failed !!! --- ErrorCode: ",
                               "USB_GetDeviceConfig USB_GET_VIDEO_CODE_CAPABILITIES success !!\n"};

#undef GET_OP

// Takes the length from the record's type, so the size told to the SDK cannot differ from the
// storage behind it.
template <size_t N>
bool run(int32_t loginId, const Operation& op, UsbRecord<N>& record, const std::string& extra = {})
{
    return runOperation(loginId, op, record.data(), uint32_t(N), extra);
}

// Callers build this text before the command runs, so the log shows the values that were
// requested.
std::string videoParamText(const tagUSB_VIDEO_PARAM& r)
{
    return streamText(" dwWidth = ", r.u32(VideoParam::Width), " dwHeight = ", r.u32(VideoParam::Height),
                      " dwFramerate = ", r.u32(VideoParam::FrameRate));
}

} // namespace

bool RvpUsbControl::initSDKLib()
{
    if (USB_Init() == 0) {
        const unsigned code = storeSdkError();
        streamLog("USB_Init failed !!! --- ErrorCode: ", code);
        return false;
    }
    // The named QByteArray keeps the encoded path alive while the SDK reads the pointer taken from
    // it.
    const QByteArray folder = QFile::encodeName(sdkLogFolder());
    // The result is not checked, so initialisation still succeeds if the log cannot be set up.
    USB_SetLogToFile(3, folder.constData(), 0);
    return true;
}

bool RvpUsbControl::unInitSDKLib()
{
    if (USB_Cleanup() == 0) {
        const unsigned code = storeSdkError();
        streamLog("USB_Cleanup failed !!! --- ErrorCode: ", code);
        return false;
    }
    streamLog("USB_Cleanup success !!! ");
    return true;
}

// Only composes the path, with a trailing slash, and does not create the folder. The home
// directory is the fallback when Qt has no data location to offer.
QString RvpUsbControl::sdkLogFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + "/.local/share";
    return base + "/UvcSdkDwonLog/";
}

// Installs a new shared object instead of changing the old one, so a poll already sleeping
// finishes with the function it copied.
void RvpUsbControl::setSleepForTests(std::function<void(int)> sleep)
{
    std::lock_guard<std::mutex> lock(g_sleepMutex);
    if (sleep)
        g_sleep = std::make_shared<const std::function<void(int)>>(std::move(sleep));
    else
        g_sleep.reset();
}

bool RvpUsbControl::getSysDeviceInfo(int32_t loginId, tagUSB_SYSTEM_DEVICE_INFO& record)
{
    return run(loginId, kSysDeviceInfo, record);
}

bool RvpUsbControl::getVideoParam(int32_t loginId, tagUSB_VIDEO_PARAM& record)
{
    return run(loginId, kVideoParam, record);
}

bool RvpUsbControl::setVideoParam(int32_t loginId, tagUSB_VIDEO_PARAM& record)
{
    return run(loginId, kSetVideoParam, record, videoParamText(record));
}

bool RvpUsbControl::setVideoParamFpga(int32_t loginId, tagUSB_VIDEO_PARAM& record)
{
    return run(loginId, kSetVideoParamFpga, record, videoParamText(record));
}

bool RvpUsbControl::setThermalStreamParam(int32_t loginId, tagUSB_THERMAL_STREAM_PARAM& record)
{
    // The cast hands the coding type to the log as a number rather than as a character type.
    return run(loginId, kSetThermalStream, record,
               streamText(" byVideoCodingType = ", unsigned(record.u8(StreamParam::CodingType))));
}

bool RvpUsbControl::getCabilFile(std::vector<uint8_t>& file, int32_t loginId)
{
    // The SDK writes into this buffer through the address stored in the record, so it must stay
    // alive and unresized during the call.
    std::vector<uint8_t> buffer(kCalibrationFileCapacity, 0);
    UsbRecord<136> record;
    // The length field works both ways: capacity going in, the file's length coming out.
    record.setU32(CalFile::Length, kCalibrationFileCapacity);
    wrPtr(record.data(), CalFile::Buffer, buffer.data());
    if (!run(loginId, kCabilFile, record))
        return false;
    // The camera may report more than the buffer holds: never read beyond it.
    const uint32_t length = std::min(record.u32(CalFile::Length), kCalibrationFileCapacity);
    // The caller's vector changes only on success. A reported 20000 bytes yields the first 14336,
    // and a reported 0 yields an empty file and still true.
    file.assign(buffer.begin(), buffer.begin() + length);
    return true;
}

bool RvpUsbControl::getBasicTempParam(int32_t loginId, tagUSB_THERMOMETRY_BASIC_PARAM& record)
{
    return run(loginId, kBasicTemp, record);
}

bool RvpUsbControl::getImageEnhancementParam(int32_t loginId, tagUSB_IMAGE_ENHANCEMENT& record)
{
    return run(loginId, kEnhancement, record);
}

bool RvpUsbControl::getImageEnhancementParamEx(int32_t loginId, tagUSB_IMAGE_ENHANCEMENT_EX& record)
{
    return run(loginId, kEnhancementEx, record);
}

bool RvpUsbControl::getBasicParamCapForTempMeasure(int32_t loginId, tagUSB_THERMOMETRY_BASIC_PARAM_CAPABILITIES& record)
{
    return run(loginId, kBasicCaps, record);
}

bool RvpUsbControl::getIspBinFile(int32_t loginId, tagUSB_SYSTEM_ISP_BIN_FILE& record)
{
    // Saved before the call because the SDK overwrites this field with the reported length. With a
    // capacity of 1000 and a report of 1200, the caller sees 1000.
    const uint32_t capacity = record.u32(IspFile::Length);
    if (!run(loginId, kIspBin, record))
        return false;
    // A reported length beyond the caller's buffer is cut to the buffer.
    if (record.u32(IspFile::Length) > capacity)
        record.setU32(IspFile::Length, capacity);
    return true;
}

bool RvpUsbControl::getDeviceVideoSupportCap(int32_t loginId, std::vector<uint8_t>& buffer)
{
    // The length passed to the SDK is the fixed kListLength, not the size of the vector, so this
    // check is what ensures room for the 100 x 416 = 41600 bytes. A smaller buffer is refused
    // without calling the SDK.
    if (buffer.size() < kVideoCapBufferSize) {
        OndraRVP::setLastError(OndraRVP::PlayerError::usbSdk(int32_t(Err::BadArgument)));
        streamLog(kVideoCap.failure, Err::BadArgument);
        return false;
    }
    return runOperation(loginId, kVideoCap, buffer.data(), VideoCap::kListLength);
}

bool RvpUsbControl::getThermalBitStreamParamSettingCap(int32_t loginId, tagUSB_THERMAL_STREAM_PARAM_CAPABILITIES& record)
{
    // Filled in here, so callers need not set the size field themselves.
    record.setU32(StreamCaps::SizeField, uint32_t(record.size()));
    return run(loginId, kStreamCaps, record);
}

bool RvpUsbControl::getImageBrightness(int32_t loginId, tagUSB_IMAGE_BRIGHTNESS& record)
{
    return run(loginId, kBrightness, record);
}

bool RvpUsbControl::getImageContrast(int32_t loginId, tagUSB_IMAGE_CONTRAST& record)
{
    return run(loginId, kContrast, record);
}

bool RvpUsbControl::getThermalAlgVersion(int32_t loginId, tagUSB_THERMAL_ALG_VERSION& record)
{
    return run(loginId, kAlgVersion, record);
}

bool RvpUsbControl::getLensCalibrationParams(int32_t loginId, tagUSB_VIDEO_LEN_CALIBRATION& record)
{
    return run(loginId, kLensCalibration, record);
}

bool RvpUsbControl::getVideoEncodingParams(int32_t loginId, tagUSB_VIDEO_CODE& record)
{
    return run(loginId, kVideoEncoding, record);
}

bool RvpUsbControl::getVideoEcodeingCap(int32_t loginId, tagUSB_VIDEO_CODE_CAPABILITIES& record)
{
    return run(loginId, kVideoCodeCaps, record);
}

bool RvpUsbControl::getRawResolutionType(int32_t loginId, unsigned& rawType, unsigned& channelType, unsigned& frameRate)
{
    tagUSB_VIDEO_CODE code;
    // On failure the three outputs keep the values they had.
    if (!getVideoEncodingParams(loginId, code)) {
        const unsigned sdk = storeSdkError();
        streamLog("getRawResolutionType  failed !!! errorCode = ", sdk);
        return false;
    }
    rawType = code.u8(VideoCode::RawType);
    channelType = code.u8(VideoCode::ChannelType);
    frameRate = code.u32(VideoCode::FrameRate);
    streamLog("getRawResolutionType  success !!! ");
    return true;
}

bool RvpUsbControl::startTakingStream(int& channel, tagUSB_STREAM_CALLBACK_PARAM& params, int32_t loginId)
{
    channel = USB_StartStreamCallback(loginId, params.data());
    // This call reports failure as -1 rather than 0, so channel 0 is a valid result.
    if (channel == -1) {
        const unsigned code = storeSdkError();
        streamLog("USB_StartStreamCallback failed !!! --- ErrorCode: ", code);
        return false;
    }
    streamLog("USB_StartStreamCallback success !!! ");
    return true;
}

bool RvpUsbControl::stopTakingStream(int32_t loginId, int channel)
{
    if (USB_StopChannel(loginId, channel) == 0) {
        const unsigned code = storeSdkError();
        streamLog("USB_StopChannel failed !!! --- ErrorCode: ", code);
        return false;
    }
    streamLog("USB_StopChannel success !!! ");
    return true;
}

bool RvpUsbControl::getDeviceCommandState(int32_t loginId)
{
    return commandStateWait(loginId, false);
}

bool RvpUsbControl::getDeviceCommandStateFpga(int32_t loginId)
{
    return commandStateWait(loginId, true);
}

int32_t boundedCameraValue(const char* field, double value, double low, double high, double scale)
{
    // Only NaN differs from itself. It is replaced by low, because clamp would pass it through and
    // converting it to an integer is undefined.
    const double kept = value != value ? low : std::clamp(value, low, high);
    if (kept != value)
        streamLog("camera ", field, " ", value, " clamped to ", kept);
    // The caller must choose bounds and scale whose product fits 32 bits: 10000 x 8192 is
    // 81920000, well inside. The fraction is cut toward zero.
    return int32_t(kept * scale);
}

// Undoes the offset before scaling: 1250 becomes 125.0 - 100 = 25.0 degrees, and with scale 8192
// the result is 204800. An input of 0 means -100 degrees, so only the upper bound can take effect,
// for inputs above 101000.
int32_t cameraTemperature(const char* field, uint32_t offsetTenths, double scale)
{
    return boundedCameraValue(field, double(offsetTenths) / 10.0 - 100.0, kCameraTemperatureLow,
                              kCameraTemperatureHigh, scale);
}

MeasureRule cameraGlobalRule(const BasicThermometryParam& basic, const mResolution& resolution, int32_t reflectedQ13)
{
    MeasureRule g;
    g.type = 1;
    g.name = "G";
    g.id = 0;
    // The corners are inclusive, hence the minus one: a 256 x 192 picture gives (0, 0) and (255,
    // 191).
    g.points = {MeasurePoint{0, 0}, MeasurePoint{resolution.width - 1, resolution.height - 1}};
    // Taken as it comes, so the caller must already have scaled and bounded it.
    g.reflectedTemperature = reflectedQ13;
    // A record value of 250 is 2.5 m and is stored as 20480.
    g.distance = boundedCameraValue("distance", double(basic.u32(Basic::Distance)) / 100.0, 0.0, kCameraDistanceHigh, 8192.0);
    const uint32_t e = basic.u32(Basic::Emissivity);
    // Bounded as a whole number before scaling to 65536ths: 95 gives 62259, and 0 is raised to 1
    // and gives 655.
    const uint32_t kept = std::clamp<uint32_t>(e, 1, 100);
    if (kept != e)
        streamLog("camera emissivity ", e, " clamped to ", kept);
    g.emissivity = int32_t(double(kept) / 100.0 * 65536.0);
    return g;
}

} // namespace OndraSDK
