// Visible and thermal pictures combined through the Visfuse library: MatchProcess registers a
// visible NV16 picture to the thermal field (crop and scale), FusionProcessFilter fuses the
// registered picture with every thermal frame of the chain (fusion modes and
// picture-in-picture), BlendingProcessFilter blends the two over the whole frame.
#pragma once

#include "ia/IRImage.h"
#include "ia/OndraIAGlobal.h"
#include "ia/ProcessFilter.h"
#include "rimage/ImageTypes.h"

#include <cstdint>
#include <vector>

namespace OndraSDK {

struct ONDRAIA_EXPORT mRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The visible area (x, y, width, height), the scale (128 means the 640-pixel reference) and
// the fusion frame size.
struct ONDRAIA_EXPORT MatchParameters {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t scale = 0;
    int32_t fusionWidth = 0;
    int32_t fusionHeight = 0;
};

struct ONDRAIA_EXPORT ImageFusionInitParameters {
    int32_t ShowMode = 0;
    int32_t FusionType = 0;
    SharedBlock archive; // zip archive holding one fusion parameter file; may be empty
};

struct ONDRAIA_EXPORT PIPParameters {
    mRect rect;
    int32_t value = 0; // thermal opacity inside the area, percent (0 or >= 100 opaque)
};

struct ONDRAIA_EXPORT BlendingParameters {
    int32_t ratio = 50; // thermal share in percent
};

namespace detail {

// One Visfuse configuration entry.
struct VisfuseEntry {
    uint32_t key = 0;
    int32_t value = 0;
    const void* slot1 = nullptr;
    const void* slot2 = nullptr;
};

// Builds the configuration block of the entries (count, padding, at most 200 entries of
// {key, value, slot 1, slot 2}, 4808 bytes) and sends it with command 2. False for more than
// 200 entries or when the library refuses.
ONDRAIA_EXPORT bool sendVisfuseConfig(void* handle, const std::vector<VisfuseEntry>& entries);

} // namespace detail

class ONDRAIA_EXPORT MatchProcess {
public:
    MatchProcess(const mResolution& visible, const mResolution& thermal);
    ~MatchProcess();
    // Deep copies: new work memory and a new instance for the source's sizes, with the
    // source's last parameters sent again.
    MatchProcess(const MatchProcess& other);
    MatchProcess& operator=(const MatchProcess& other);

    // Refused (false) without instance, for a usable width or height <= 0, or a scale <= 0.
    bool setMatchConfig(const MatchParameters& p);
    // The registered picture of the thermal size (NV16), or the empty Image for a picture of
    // another format or size, or with fewer than 2 x width x height bytes.
    Image process(const Image& visible);

    // The thermal picture size for the parameters within bound; (p.width, p.height) for a
    // zero bound, a scale <= 0 or a fusion frame size <= 0. The first argument is not used.
    static mResolution thermalImageResolution(const mResolution& first, const MatchParameters& p,
                                              const mResolution& bound);
    // A fusion-frame rectangle in thermal pixels; the zero rectangle when a size is <= 0.
    static mRect fusionAreaToThermal(const mRect& area, const MatchParameters& p, const mResolution& thermal);

private:
    void setUp();
    void release();
    bool ready() const { return m_handle != nullptr && m_work != nullptr; }

    mResolution m_visible;
    mResolution m_thermal;
    void* m_handle = nullptr;
    void* m_work = nullptr;
    uint32_t m_workSize = 0;
    MatchParameters m_last;
    bool m_hasLast = false;
};

class ONDRAIA_EXPORT FusionProcessFilter : public IProcessFilter {
public:
    FusionProcessFilter(const mResolution& thermal, const ImageFusionInitParameters& init);
    ~FusionProcessFilter() override;

    IRImage process(const IRImage& in) override;
    bool asynProcess(const IRImage& in) override;

    // The registered visible picture (NV16 of the thermal size, shared, not copied).
    bool setMatchVisibleImg(const Image& visible);
    virtual bool setFusionArea(const mRect& area);
    bool setPIPConfig(const PIPParameters& pip);

    // Processing mode: ShowMode 1 with FusionType 1 gives 5, with 2 gives 4, with any other 3;
    // ShowMode 2 gives 2; anything else 1.
    static int converToProcMode(const ImageFusionInitParameters& init);

protected:
    bool getThmRes(mResolution& out) const;
    bool ready() const;
    // Sends the entries as one configuration block; true when the library accepts it.
    bool send(const std::vector<detail::VisfuseEntry>& entries);

private:
    struct Private;
    bool fusionProcess(IRImage& out, const IRImage& in);
    Private* d;
};

class ONDRAIA_EXPORT BlendingProcessFilter : public FusionProcessFilter {
public:
    explicit BlendingProcessFilter(const mResolution& thermal);
    ~BlendingProcessFilter() override;
    bool setBlendingConfig(const BlendingParameters& b);
    // Ignores area: the whole frame is blended.
    bool setFusionArea(const mRect& area) override;
};

// A new fusion filter (owned by the caller), or null unless ShowMode is 1; FusionType 2
// gives a BlendingProcessFilter.
ONDRAIA_EXPORT FusionProcessFilter* createFusionFilter(const ImageFusionInitParameters& init,
                                                       const mResolution& resolution);

} // namespace OndraSDK
