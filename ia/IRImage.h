// The record that every filter of a processing chain receives and hands on.
#pragma once

#include "ia/OndraIAGlobal.h"
#include "rimage/ImageTypes.h"

#include <array>
#include <cstdint>
#include <memory>

namespace OndraSDK {

// What the colour-bar step leaves for the colouring filters of one frame.
struct ONDRAIA_EXPORT IRImageEntity
{
    uint32_t reserved = 0;
    int32_t width = 0;
    int32_t height = 0;
    SharedBlock classMap;                  // one byte per pixel, width x height
    std::array<uint32_t, 256> levelTable{}; // one word per 8-bit level
    // The colour-bar step's result bytes 56, 61, 67 and 66, in this order: first and last
    // marked 8-bit level, alarm type, any-pixel flag. First and last both 0 make the last 1.
    std::array<uint8_t, 4> barValues{};

    uint8_t firstMarkedLevel() const { return barValues[0]; }
    uint8_t lastMarkedLevel() const { return barValues[1]; }
    uint8_t alarmType() const { return barValues[2]; }
    uint8_t anyPixelMarked() const { return barValues[3]; }
};

// One frame on its way through the chain. Copies share every buffer.
struct ONDRAIA_EXPORT IRImage
{
    Image image;       // 8-bit grey picture; after a colouring filter the coloured NV16 picture
    Image colorBar;    // empty after the ISP stage; an RGB24 bar 20 pixels wide after colouring
    SharedBlock ispData; // the 16384-byte block of the image-signal-processing library
    Image detail;      // 8-bit detail picture, only when enhancement is on
    std::shared_ptr<IRImageEntity> entity;
};

} // namespace OndraSDK
