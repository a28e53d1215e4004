// Library-internal rules over the picture records: add-line decoding, the add-info size
// rules and the capability tables.
#pragma once

#include "rimage/OndraRImageV1.h"

namespace OndraSDK {

// Decodes the two add lines at the start of `data` (each width x 2 bytes). False, with
// `out` untouched, for an empty block, width 0 or fewer than width x 4 bytes. A field
// whose bytes lie beyond the block reads as 0.
bool decodeRawAddLine(RawAddLineData& out, const SharedBlock& data, uint32_t width);

// Size of the add-info: raw block + info header + 28 + body of each present section of
// slots 0..8 + 28 + body of the identification slot 9.
uint64_t offlineAddInfoSize(const OndraRImageV1::OfflineData& data);
// Size of the extended information: 28 + body of each present extension slot.
uint64_t offlineExtendInfoSize(const OndraRImageV1::OfflineData& data);

// The default capability tables of the two radiometric classes.
const ImageCapabilitySet& v1DefaultCapabilities();
const ImageCapabilitySet& standardDefaultCapabilities();
// Inserts the key when absent, then overwrites its item.
void setCapabilityItem(ThermalImage& picture, int32_t key, const CapabilityItem& item);

} // namespace OndraSDK
