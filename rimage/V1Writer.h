// Writing of V1 pictures and of the add-info blocks of video frames (library-internal):
// the records are written over a private copy of the stored sections, which are then laid
// out behind a new "HIDR" header. Nothing is written outside the caller's area.
#pragma once

#include "rimage/OndraRImageV1.h"
#include "rimage/PictureTags.h"

#include <array>
#include <string>
#include <utility>

namespace OndraSDK {

// Builds the new raw block, every section and the identify section from the picture's
// records over a deep copy of its stored sections, then lays them out. Always true.
bool writeV1Parameters(OndraRImageV1::OfflineData& out, const OndraRImageV1& picture);
// Assigns every offset in byte order and rebuilds the "HMIE", "HEPE" and "HIDR" headers.
void layOutAddInfo(OndraRImageV1::OfflineData& data);
// Copies the header and every present section into the area (offsets from its first byte).
// False for a null or empty area.
bool writeAddInfoBlock(uint8_t* area, uint64_t size, const OndraRImageV1::OfflineData& data);

// Writes the set's tags into its `jpeg`; `out` stays empty when no new JPEG was made.
void retagThermalJpeg(Image& out, PictureTagSet* set);

// The 92-byte entry of a rule on a w x h frame (per-mille coordinates, 0 for a frame side
// below 2 pixels, clamped to 0..1000).
std::array<uint8_t, 92> entryFromRule(const MeasureRuleItem& item, int32_t width, int32_t height);
// Palette type to (type byte at 108, kind byte at 52).
std::pair<uint8_t, uint8_t> paletteTypeToFile(uint32_t paletteType);
// "V5.5.61 230904".
std::string measureVersionText(const mVersion& v);

} // namespace OndraSDK
