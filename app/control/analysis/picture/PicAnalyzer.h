// The picture analysers: they turn a radiometric taken material (standard picture, kind 2, or
// offline picture, kind 3) into the display picture, the palette bar's colour table and range,
// and, through the subclasses, every rule's temperature statistics.
//
// Each analyser owns two processing chains:
//   display:          ISP -> placeholder -> grey scaler -> colouring filter -> [last stage]
//   super resolution: ISP -> super-resolution filter -> grey scaler -> colouring filter -> [last stage]
// The colouring filter is always the fourth element and the optional last stage (fusion,
// blending or the visible picture) the fifth. Chains are built once, by the first preparation
// that finds them missing, and reconfigured in place afterwards.
//
// Threads: the super-resolution run (aisrAnalyze) goes on a worker while the window's thread
// analyses and measures with the same analyser. Every public operation holds the analyser's
// recursive mutex, so the shared temperature objects are never changed by two threads at once;
// the two chains still share no filter.
#pragma once

#include "app/control/material/takedmaterial.h"
#include "ia/FusionProcess.h"
#include "ia/ISPProcess.h"
#include "rimage/ImageTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Tarvik {

// The state one chain was configured with.
struct ChainState
{
    int32_t width = 0; // display size; 0 x 0 until computed, then never recomputed
    int32_t height = 0;
    int32_t paletteType = -1;
    int32_t showMode = -1;
    int32_t fusionType = -1;
};

// The material's fusion settings as the chain uses them.
struct ChainFusion
{
    int32_t showMode = 0;   // 1 fusion family, 2 visible picture, other thermal only
    int32_t fusionType = 0; // with show mode 1: 2 blending, other fusion or picture in picture
    OndraSDK::MatchParameters match;
    OndraSDK::PIPParameters pip;
    OndraSDK::BlendingParameters blending;
};

// The size a chain scales to (rules 1 to 6): mode 0 super-resolution size, 1 one and a half
// times the raw size, 2 the image-resolution display size, other the raw size; replaced by
// the matched thermal size when the material offers visible/thermal matching. 0 x 0 without
// material.
OndraSDK::mResolution getDisplayResolution(const TakedMaterial* material, int mode);

// The six alarm thresholds of a range {min, max} in degrees: first and second high limit,
// first and second low limit, min, max.
void initAlarmThresholds(std::array<float, 6>& out, const std::array<float, 2>& range);

// Measurement-algorithm compatibility: the supported kinds {0, 1, 2, 3, 4} and the supported
// measurement-library version (all zero).
const std::vector<int32_t>& supportedMeasureKinds();
const OndraSDK::mVersion& supportedLibraryVersion();
bool isMeasureKindSupported(int32_t kind);
// True when the material's version is newer than the supported one: a greater major, minor or
// revision byte (each on its own), or else a later date (an invalid date is earlier than
// every valid one).
bool isLibraryVersionNewer(const OndraSDK::mVersion& version);

// The records the chains are configured with, read from a material.
OndraSDK::MatchParameters matchParametersOf(const TakedMaterial& material);
ChainFusion chainFusionOf(const TakedMaterial& material);

class PicAnalyzer
{
public:
    explicit PicAnalyzer(int displayMode);
    virtual ~PicAnalyzer();
    PicAnalyzer(const PicAnalyzer&) = delete;
    PicAnalyzer& operator=(const PicAnalyzer&) = delete;

    virtual bool tempAnalyze(TakedMaterial* material) = 0;
    virtual bool processImage(const std::shared_ptr<OndraSDK::ISPProcess>& chain, TakedMaterial* material);
    virtual bool imgAnalyze(TakedMaterial* material);
    virtual bool aisrAnalyze(TakedMaterial* material);
    virtual bool matchAnalyze(TakedMaterial* material);
    virtual uint16_t tempToGray(int temperature) = 0;
    virtual int grayToTemp(uint16_t gray) = 0;
    virtual std::pair<int, int> globalTempRange(const TakedMaterial* material);
    virtual bool setAnalyzeParam(TakedMaterial* material) = 0;
    virtual void prepareIspProcess(TakedMaterial* material);
    virtual void prepareAisrIspProcess(TakedMaterial* material);

    // In manual AGC modes with an empty manual range: the analysed range, else the global
    // rule's range, written back into the material.
    void fillManualAgcRange(TakedMaterial* material);

    // For checks.
    int displayMode() const { return m_displayMode; }
    std::shared_ptr<OndraSDK::ISPProcess> displayChain() const;
    std::shared_ptr<OndraSDK::ISPProcess> aisrChain() const;
    ChainState displayState() const;
    ChainState aisrState() const;

    // Chain building and configuration (each step stops at the first false).
    static std::shared_ptr<OndraSDK::ISPProcess> buildDisplayChain(const OndraSDK::ImageISPInitParameters& isp,
                                                                  const OndraSDK::TempRange& range,
                                                                  const OndraSDK::mResolution& raw,
                                                                  const OndraSDK::mResolution& size);
    static std::shared_ptr<OndraSDK::ISPProcess> buildAisrChain(const OndraSDK::ImageISPInitParameters& isp,
                                                               const OndraSDK::TempRange& range,
                                                               const OndraSDK::mResolution& raw,
                                                               const OndraSDK::mResolution& size);
    bool configureChain(const std::shared_ptr<OndraSDK::ISPProcess>& chain, ChainState& state,
                        const OndraSDK::ImageISPParameters& isp, const OndraSDK::ImagePaletteParameters& palette,
                        const ChainFusion& fusion, const OndraSDK::Image& visible);
    bool configureIsp(const std::shared_ptr<OndraSDK::ISPProcess>& chain, const OndraSDK::ImageISPParameters& isp);
    // The grey window handed to the ISP in the manual gain modes: the greys of the manual
    // temperatures; both 0 give 0 .. 16384, equal ones low .. low + 1.
    std::pair<uint16_t, uint16_t> manualAgcGreys(const OndraSDK::ImageISPParameters& isp);
    static bool insertColoringFilter(const std::shared_ptr<OndraSDK::ISPProcess>& chain, const ChainState& state,
                                     int32_t paletteType);
    bool applyPalette(const std::shared_ptr<OndraSDK::ISPProcess>& chain, const OndraSDK::ImagePaletteParameters& palette);
    static bool configureFusion(const std::shared_ptr<OndraSDK::ISPProcess>& chain, const ChainState& state,
                                const ChainFusion& fusion, const OndraSDK::Image& visible);

    // The colouring filter (fourth element) and the last stage (fifth), or null.
    static OndraSDK::IProcessFilter* coloringFilter(const std::shared_ptr<OndraSDK::ISPProcess>& chain);
    static OndraSDK::IProcessFilter* lastStage(const std::shared_ptr<OndraSDK::ISPProcess>& chain);

protected:
    // The temperature range the ISP of a new chain gets: the camera's (1/512 degree).
    virtual OndraSDK::TempRange ispTempRange(const TakedMaterial& material) const;
    void prepareChain(TakedMaterial* material, bool aisr);

    // Held by every public operation of the analysers.
    mutable std::recursive_mutex m_mutex;

private:
    int m_displayMode;
    std::shared_ptr<OndraSDK::ISPProcess> m_displayChain;
    std::shared_ptr<OndraSDK::ISPProcess> m_aisrChain;
    ChainState m_displayState;
    ChainState m_aisrState;
};

} // namespace Tarvik
