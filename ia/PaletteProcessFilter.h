// The colouring filters: they turn the 8-bit grey picture of the ISP stage into a coloured
// NV16 picture and a colour bar through the colour-mapping library. Palette filters colour by
// grey level, alarm filters mark the pixels the colour-bar step classified, temperature filters
// colour from a whole-degree temperature matrix. Every subclass differs from its base only by
// the palette it passes. A filter whose own work fails passes the frame on unchanged.
#pragma once

#include "ia/IRImage.h"
#include "ia/OndraIAGlobal.h"
#include "ia/ProcessFilter.h"
#include "ia/PseudoColorMap.h"
#include "rimage/ImageRecords.h"
#include "rimage/ImageTypes.h"

#include <cstdint>

struct _CE_PARAMS;
struct _CE_ALG_COLORBARCALC_DATA;

namespace OndraSDK {

// Temperature span of the temperature palettes, in whole degrees: the second and third field
// bound the palette (third - second + 1 entries); the first is shown with the colour bar.
struct ONDRAIA_EXPORT TempModeParamters {
    int32_t barTemperature = 0;
    int32_t lowTemperature = 0;
    int32_t highTemperature = 0;
};

struct ONDRAIA_EXPORT ImageHumidityModeParameters {
    int32_t airTemperature = 0; // 1/8192 degree
    uint32_t humidity = 0;      // 1/64 percent
    uint32_t margin = 0;        // handed to the library as it is
};

class ONDRAIA_EXPORT PaletteProcessFilter : public IProcessFilter {
public:
    enum LibColorType : uint8_t { PaletteColoring = 0, AlarmColoring = 1 };
    enum LibProcessMode : uint8_t { GrayProcess = 0, TemperatureProcess = 1 };

    PaletteProcessFilter(const mResolution& resolution, const PseudoColorMap& map, LibColorType type,
                         LibProcessMode mode);
    ~PaletteProcessFilter() override;

    IRImage process(const IRImage& in) override;
    bool asynProcess(const IRImage& in) override;

    // Stores a copy and sends key 17 (1 for the two-level alarms 133 to 135 and humidity 257).
    bool setPaletteConfig(const ImagePaletteParameters& params);
    const ImagePaletteParameters* paletteConfig() const;
    mResolution resolution() const;
    // A copy of the working table's entries; empty before the first frame.
    SharedBlock pseudoColorLUT() const;
    // The working table itself (shared).
    PseudoColorMap pseudoColorMap() const;
    void setDebugEnabled();

protected:
    static bool get8bitMaxMin(uint8_t& a, uint8_t& b, const Image& image);
    virtual bool setCEParams(_CE_PARAMS* params, const IRImage& in);
    virtual bool setCEAlgInput(_CE_ALG_COLORBARCALC_DATA* data, const IRImage& in);
    virtual bool paletteProcess(IRImage& out, const IRImage& in);

    // For the subclasses: the palette the filter colours with, and the one it was given.
    bool setEffectivePalette(const PseudoColorMap& map);
    const PseudoColorMap& givenPalette() const;

private:
    struct Private;
    Private* d;
};

class ONDRAIA_EXPORT ColoringProcessFilter : public PaletteProcessFilter {
public:
    ColoringProcessFilter(const mResolution& resolution, const PseudoColorMap& map);
    ~ColoringProcessFilter() override;
    // The palette operation of the picture library's palette settings (its record carries no
    // enumeration of its own).
    enum PaletteOperateType : int32_t { NormalOperate = 0, ReverseOperate = 1 };
    // 1: the given palette reversed; anything else: the given palette.
    bool setOperateType(PaletteOperateType type);

private:
    static int convertToOperateType(int type);
};

class ONDRAIA_EXPORT AlarmColoringProcessFilter : public PaletteProcessFilter {
public:
    AlarmColoringProcessFilter(const mResolution& resolution, const PseudoColorMap& map, LibProcessMode mode);
    ~AlarmColoringProcessFilter() override;
};

class ONDRAIA_EXPORT TempColoringProcessFilter : public PaletteProcessFilter {
public:
    TempColoringProcessFilter(const mResolution& resolution, const PseudoColorMap& map);
    ~TempColoringProcessFilter() override;
    // The floating-point temperature matrix of the next frames, kept truncated to whole
    // degrees. Refused for sizes <= 0, a block shorter than width x height x 4 bytes, or a
    // matrix of another size than the filter's.
    bool setIRData(const IRDataInfo& data);
    bool setTempConfig(const TempModeParamters& params);

protected:
    bool setCEParams(_CE_PARAMS* params, const IRImage& in) override;
    bool setCEAlgInput(_CE_ALG_COLORBARCALC_DATA* data, const IRImage& in) override;

private:
    struct TempPrivate;
    TempPrivate* t;
};

#define ONDRA_PALETTE_SUBCLASS(Name, Base, ...)                                                   \
    class ONDRAIA_EXPORT Name : public Base {                                                     \
    public:                                                                                       \
        explicit Name(__VA_ARGS__);                                                               \
        ~Name() override;                                                                         \
    };

ONDRA_PALETTE_SUBCLASS(WhiteHotColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(IceFireColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(RainbowColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(BlackHotColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(RedHotColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(GreenHotColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(Mix1ColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(Mix2ColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(Color1ColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(Color2ColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(DarkBrownColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(DarkBlueColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(IronRed1ColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(IronRed2ColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(RainColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(BlueRedColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(BuildingColoringFilter, ColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(LowColorationProcessFilter, AlarmColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(HighColorationProcessFilter, AlarmColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(IntervalColorationProcessFilter, AlarmColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(InsulationColorationProcessFilter, AlarmColoringProcessFilter,
                       const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(LowTwoColorationProcessFilter, AlarmColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(HighTwoColorationProcessFilter, AlarmColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(RangeTwoColorationProcessFilter, AlarmColoringProcessFilter, const mResolution& resolution)
ONDRA_PALETTE_SUBCLASS(BaseTempColoringFilter, TempColoringProcessFilter, const mResolution& resolution,
                       const TempModeParamters& params)
ONDRA_PALETTE_SUBCLASS(FireTempColoringFilter, TempColoringProcessFilter, const mResolution& resolution,
                       const TempModeParamters& params)
ONDRA_PALETTE_SUBCLASS(RescueTempColoringFilter, TempColoringProcessFilter, const mResolution& resolution,
                       const TempModeParamters& params)

#undef ONDRA_PALETTE_SUBCLASS

class ONDRAIA_EXPORT HumidityModeProcessFilter : public AlarmColoringProcessFilter {
public:
    explicit HumidityModeProcessFilter(const mResolution& resolution);
    ~HumidityModeProcessFilter() override;
    // The temperature the humidity mode marks (the dew point), in 1/8192 degree; 0 when the
    // library refuses.
    static int toTemp(const ImageHumidityModeParameters& params);
};

// A new filter for a palette type (owned by the caller), or null for an unknown type. Only the
// temperature types (258, 260, 264) use params.
ONDRAIA_EXPORT IProcessFilter* createOndraColoringFilter(ImagePaletteParameters::PaletteType type,
                                                         const mResolution& resolution,
                                                         const TempModeParamters& params);

} // namespace OndraSDK
