/*
 * Gives the two camera families their own answers to the virtual operations of USBDevice.
 * AppUvcBDevice asks the camera: ranges go from the capabilities into m_ranges, which the lookups
 * then search, and sizes and rate come from the video code. FPGAUvcDevice mostly answers from
 * constants and the product code, and asks the camera only for its current range. Calls to the
 * camera use m_d.userId, so login comes first, and the range lookups find nothing until
 * readTempRangeCapabilities has succeeded.
 */
#include "app/control/usb/uvcdevicefamilies.h"

#include "core/settings/userrecord.h"
#include "platform/vexusbsdk/VexUsbSDK/Records.h"

#include <QDebug>

namespace Tarvik {

using namespace VexRec;

// ---- AppUvcBDevice ----

AppUvcBDevice::AppUvcBDevice(int32_t id) : USBDevice(id) {}

AppUvcBDevice::AppUvcBDevice(const USBDeviceSnapshot& snapshot) : USBDevice(snapshot) {}

AppUvcBDevice::~AppUvcBDevice()
{
    qInfo() << "The USB device is been destroied.";
}

bool AppUvcBDevice::releaseDevice()
{
    return logoutDevice();
}

bool AppUvcBDevice::readThermometryRangeIndex(int32_t& index)
{
    if (!m_sdk)
        return false;
    std::array<uint8_t, 260> params{};
    if (!m_sdk->getThermometryBasicParam(m_d.userId, params.data()))
        return false;
    // The selector is the id of the camera's range (its capability entries' numbering).
    index = int32_t(params[Basic::Range]);
    // The read goes into a local buffer first, so a failed one leaves the last good parameters in
    // place.
    m_d.thermometryParams = params;
    return true;
}

bool AppUvcBDevice::readResolutions()
{
    // Read into a temporary so that rate and sizes change together or not at all.
    Resolutions read;
    if (!readVideoResolutions(read))
        return false;
    m_d.descriptor.frameRate = read.frameRate;
    m_d.descriptor.resolutions = read.resolutions;
    return true;
}

bool AppUvcBDevice::readTempRangeCapabilities()
{
    if (!m_sdk)
        return false;
    // This family works with the id map and leaves the type list empty until
    // rangeTypesFromCapabilities fills it.
    m_d.rangeTypes.clear();
    uint8_t caps[512] = {};
    if (!m_sdk->getThermometryBasicParamCapabilities(m_d.userId, caps))
        return false;
    const size_t count = std::min<size_t>(caps[BasicCaps::Count], BasicCaps::MaxEntries);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = BasicCaps::Entries + BasicCaps::EntrySize * i;
        const int32_t id = caps[at];
        // The map is not cleared first, so repeated reads only add ids. If one reply lists an id
        // twice, its first entry counts.
        if (m_ranges.contains(id))
            continue;
        // The cast to int32_t comes before the one to float so that negative bounds survive: -20
        // read as unsigned would become about 4.29 billion.
        m_ranges.insert(id, qMakePair(float(int32_t(rd32(caps, at + BasicCaps::EntryLower))),
                                      float(int32_t(rd32(caps, at + BasicCaps::EntryUpper)))));
    }
    return true;
}

// Checks the rate against the camera's limits, writes it, then reads the sizes again because they
// can change with the rate.
int32_t AppUvcBDevice::setFrameRate(int32_t framesPerSecond)
{
    if (!m_sdk)
        return -1;
    uint8_t caps[512] = {};
    wr32(caps, CodeCaps::SizeField, 512);
    if (!m_sdk->getVideoCodeCapabilities(m_d.userId, caps))
        return -1;
    // Both limits are allowed values: with 1 and 25, the rates 1 and 25 pass while 0 and 26 give
    // -1.
    if (framesPerSecond < int32_t(rd32(caps, CodeCaps::MinFps)) || framesPerSecond > int32_t(rd32(caps, CodeCaps::MaxFps)))
        return -1;
    uint8_t code[256] = {};
    if (!m_sdk->getVideoCode(m_d.userId, code)) {
        VexUSBSdkInterface::storeSdkError();
        return -1;
    }
    uint8_t next[256] = {};
    // The new record starts zeroed and takes over only the raw type from the current one; the
    // other fields are sent as 0.
    next[VideoCode::RawType] = code[VideoCode::RawType];
    wr32(next, VideoCode::FrameRate, uint32_t(framesPerSecond));
    if (!m_sdk->setVideoCode(m_d.userId, next))
        return -1;
    // Kept and saved as the user's setting only once the camera has accepted it.
    m_d.descriptor.frameRate = framesPerSecond;
    UserDataRecord().setUvcDeviceFrameRateClientSetting(QString::number(framesPerSecond));
    UsbResolution first, second;
    if (!m_sdk->readVideoCodeSettings(m_d.descriptor.frameRate, first.width, first.height, second.width, second.height,
                                      m_d.userId))
        return -1;
    // Only the second size decides the answer: stored 256 x 192 and now 240 x 320 gives 1, the
    // same size gives 0.
    if (second == m_d.descriptor.resolutions[1])
        return 0;
    m_d.descriptor.resolutions[1] = second;
    return 1;
}

QPair<float, float> AppUvcBDevice::rangeForId(int32_t rangeId) const
{
    return m_ranges.value(rangeId, qMakePair(0.0f, 0.0f));
}

// Exact comparison works because the bounds come from whole numbers that float holds exactly at
// this size. A caller has to pass the same values, since 149.9 does not find 150.
int32_t AppUvcBDevice::rangeIdForBounds(float lower, float upper) const
{
    for (auto it = m_ranges.cbegin(); it != m_ranges.cend(); ++it)
        if (it.value().first == lower && it.value().second == upper)
            return it.key();
    return -1;
}

// Replaces whatever the target held; nothing is merged.
bool AppUvcBDevice::copyRangeMap(RangeMap& target) const
{
    target = m_ranges;
    return true;
}

// ---- FPGAUvcDevice ----

FPGAUvcDevice::FPGAUvcDevice(int32_t id) : USBDevice(id) {}

FPGAUvcDevice::FPGAUvcDevice(const USBDeviceSnapshot& snapshot) : USBDevice(snapshot) {}

FPGAUvcDevice::~FPGAUvcDevice()
{
    qInfo() << "The USB device is been destroied.";
}

bool FPGAUvcDevice::releaseDevice()
{
    qInfo().noquote() << QStringLiteral("stopTakingStream succeed: user id:%1").arg(m_d.userId);
    return logoutDevice();
}

bool FPGAUvcDevice::rangeList(std::vector<int32_t>& ranges)
{
    ranges = m_d.rangeTypes;
    return true;
}

bool FPGAUvcDevice::readThermometryRangeType(int32_t& type)
{
    if (!m_sdk)
        return false;
    std::array<uint8_t, 260> params{};
    if (!m_sdk->getThermometryBasicParam(m_d.userId, params.data()))
        return false;
    const int32_t byte = params[Basic::Range];
    // A byte of 3 gives type 3, while 0 or 7 gives 0, so callers only ever see types that
    // rangeBounds knows, or 0.
    type = byte >= 1 && byte <= 6 ? byte : 0;
    m_d.thermometryParams = params;
    return true;
}

bool FPGAUvcDevice::readResolutions()
{
    if (!m_sdk)
        return false;
    // Fixed sizes, with no call to the camera, though an SDK object is still required. The frame
    // rate is left alone.
    m_d.descriptor.resolutions.fill(UsbResolution{256, 192});
    return true;
}

// Depends on the product code, so readInfo has to have run before; an empty code would be handled
// as a non-FPGA one.
bool FPGAUvcDevice::readTempRangeCapabilities()
{
    return defaultRangeList();
}

// Accepts just the two types that defaultRangeList offers for FPGA codes. Type 6 gives 0, as does
// type 2 on another product code.
uint8_t FPGAUvcDevice::rangeByteForType(int32_t type) const
{
    if ((type == 2 || type == 3) && isFpgaProductCode(m_d.descriptor.productCode))
        return uint8_t(type);
    return 0;
}

} // namespace Tarvik
