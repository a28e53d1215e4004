// Input records of the image-signal-processing stage.
#pragma once

#include "ia/OndraIAGlobal.h"
#include "rimage/ImageRecords.h"
#include "rimage/ImageTypes.h"

#include <cstdint>

namespace OndraSDK {

// Temperatures in 1/8192 degree.
struct ONDRAIA_EXPORT TempRange {
    uint8_t rangeFlag = 0;
    int32_t low = 0;
    int32_t high = 0;
};

struct ONDRAIA_EXPORT ImageISPInitParameters {
    enum ISPSceneMode : int32_t {
        NormalScene = 0,
        HighDynamicScene = 1, // the only value with an effect
    };
    SharedBlock archive; // zip archive of Ispora parameter sets (three files), may be empty
    ISPSceneMode sceneMode = NormalScene;
};

struct ONDRAIA_EXPORT AGCParameters {
    enum AGCAlgoType : int32_t {
        LinearAlgo = 0,  // Ispora algorithm 1
        PlateauAlgo = 1, // any non-zero selector: Ispora algorithm 2
    };
    enum AGCMode : int32_t {
        AutoMode = 1,
        ManualMode = 2, // 2, 3 and 4 use the manual window
        ManualLowMode = 3,
        ManualHighMode = 4,
    };
    AGCAlgoType algoType = LinearAlgo;
    AGCMode mode = AutoMode;
    int32_t reserved[2] = {0, 0};
};

struct ONDRAIA_EXPORT EnhancementParameters {
    int32_t brightness = 50;
    int32_t contrast = 50;
    int32_t sharpening = 0;
    int32_t reserved = 0;
};

struct ONDRAIA_EXPORT DNRParameters {
    int32_t strength[3] = {0, 0, 0}; // Ispora 774, 775, 776
    int32_t reserved = 0;
};

static_assert(sizeof(AGCParameters) == 16 && sizeof(EnhancementParameters) == 16 && sizeof(DNRParameters) == 16,
              "16-byte records");

// The three colour-bar values of the palette parameters sit in the 16-byte group after
// levelValue: its first byte (levelMode's low byte) is the 8-bit colour-bar value, its fifth
// byte (levelEnabled) the enhancement flag, its ninth and tenth bytes (levelWords[0]'s low
// half) the 16-bit colour-bar value.
inline uint8_t paletteBarValue8(const ImagePaletteParameters& p) { return static_cast<uint8_t>(p.levelMode); }
inline bool paletteEnhancement(const ImagePaletteParameters& p) { return p.levelEnabled != 0; }
inline uint16_t paletteBarValue16(const ImagePaletteParameters& p) { return static_cast<uint16_t>(p.levelWords[0]); }

} // namespace OndraSDK
