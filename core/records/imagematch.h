// Placement of the visible picture over the thermal one, in the two forms the program
// keeps it: the fusion match block of a picture file and the alignment record that the
// fusion alignment dialog edits and the library database stores per camera.
#pragma once

#include <cstdint>

// Seven words, in file order.
struct FusionMatchBlock
{
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t regionWidth = 0;
    int32_t regionHeight = 0;
    int32_t basicRatio = 0;
    uint32_t width = 0;  // fusion picture width
    uint32_t height = 0; // fusion picture height
};

struct ImageMatchParam
{
    int32_t head[3] = {};
    int32_t basic_ratio = 0;
    int32_t scale_hor = 0;
    int32_t scale_ver = 0;
    int32_t offset_hor = 0;
    int32_t offset_ver = 0;
    int32_t tail[32] = {};
};
