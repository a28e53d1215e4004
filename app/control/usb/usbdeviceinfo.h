// One camera as the USB SDK's enumeration describes it: the SDK's 648-byte device entry,
// kept as bytes and read through its named offsets. Registered as a Qt meta type (also the
// vector of entries) so that enumeration results travel in queued signals.
#pragma once

#include "platform/vexusbsdk/VexUsbSDK/Records.h"

#include <QMetaType>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct USB_DEVICE_INFO
{
    std::array<uint8_t, VexRec::DeviceEntry::Size> bytes{};

    uint32_t deviceNumber() const { return VexRec::rd32(bytes.data(), VexRec::DeviceEntry::Number); }
    uint32_t vid() const { return VexRec::rd32(bytes.data(), VexRec::DeviceEntry::Vid); }
    uint32_t pid() const { return VexRec::rd32(bytes.data(), VexRec::DeviceEntry::Pid); }
    // The texts run to their first NUL and never beyond their fields.
    std::string text1() const
    {
        return VexRec::rdText(bytes.data(), VexRec::DeviceEntry::Text1, VexRec::DeviceEntry::TextLen);
    }
    std::string text2() const
    {
        return VexRec::rdText(bytes.data(), VexRec::DeviceEntry::Text2, VexRec::DeviceEntry::TextLen);
    }
    std::string serial() const
    {
        return VexRec::rdText(bytes.data(), VexRec::DeviceEntry::Serial, VexRec::DeviceEntry::SerialLen);
    }
};
static_assert(sizeof(USB_DEVICE_INFO) == 648, "the SDK's device entry is 648 bytes");

Q_DECLARE_METATYPE(USB_DEVICE_INFO)
Q_DECLARE_METATYPE(std::vector<USB_DEVICE_INFO>)

namespace Tarvik {
// Registers both meta types (once; any thread).
void registerUsbDeviceInfoTypes();
} // namespace Tarvik
