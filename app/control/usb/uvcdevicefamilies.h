// The two families of USB thermal cameras: AppUvcBDevice (kind 1, any product code outside
// the FPGA codes) keeps a map of the temperature ranges its capabilities list and reads its
// stream resolutions from the video code; FPGAUvcDevice (kind 0) has fixed 256 x 192 streams
// and the range types of its product code.
#pragma once

#include "app/control/usb/usbdevice.h"

#include <QMap>
#include <QPair>

namespace Tarvik {

class AppUvcBDevice : public USBDevice
{
    Q_OBJECT
public:
    using RangeMap = QMap<int32_t, QPair<float, float>>;   // range id -> (lower, upper)

    explicit AppUvcBDevice(int32_t id);
    explicit AppUvcBDevice(const USBDeviceSnapshot& snapshot);
    ~AppUvcBDevice() override;

    bool releaseDevice() override;
    // The current range id: byte 10 of the thermometry parameters holds the id + 1.
    bool readThermometryRangeIndex(int32_t& index) override;
    bool readResolutions() override;
    // Adds the capabilities' ranges to the map (an id already there keeps its bounds).
    bool readTempRangeCapabilities() override;

    // -1 failure, 0 rate set, 1 rate set and the second stream's resolution changed.
    int32_t setFrameRate(int32_t framesPerSecond);
    // (lower, upper) of a range id; (0, 0) when the map has none.
    QPair<float, float> rangeForId(int32_t rangeId) const;
    // The first id, in id order, whose bounds both equal the given ones; -1 when none (0 is
    // a valid id).
    int32_t rangeIdForBounds(float lower, float upper) const;
    bool copyRangeMap(RangeMap& target) const;

private:
    RangeMap m_ranges;
};

class FPGAUvcDevice : public USBDevice
{
    Q_OBJECT
public:
    explicit FPGAUvcDevice(int32_t id);
    explicit FPGAUvcDevice(const USBDeviceSnapshot& snapshot);
    ~FPGAUvcDevice() override;

    bool releaseDevice() override;
    bool rangeList(std::vector<int32_t>& ranges) override;
    // Byte 10 of the thermometry parameters when it is a type 1..6, else 0.
    bool readThermometryRangeType(int32_t& type) override;
    bool readResolutions() override;
    bool readTempRangeCapabilities() override;

    // Byte 10 to write for a range type: 2 or 3 for an FPGA product code, else 0.
    uint8_t rangeByteForType(int32_t type) const;
};

} // namespace Tarvik
