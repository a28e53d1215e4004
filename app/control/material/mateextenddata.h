// What the material library refreshes after a material changed.
#pragma once

#include "app/control/material/materialrecords.h"

#include <cstdint>
#include <string>

namespace Tarvik {

// Refresh kinds: 0 everything (after a save), 1 the colour tag, 2 the text remark and the
// annotation flag, 3 the voice remark and the annotation flag, 4 the thumbnail.
struct MateExtendData
{
    int32_t iRefreshKind = 0;
    ColorTagInfo colorTag;
    TextRemarkInfo textRemark; // the feature flags of the library record
    AudioRemarkInfo audioRemark;
    PictureInfo thermalPicture;
};

} // namespace Tarvik
