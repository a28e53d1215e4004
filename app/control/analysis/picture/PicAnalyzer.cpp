/*
 * Turns a radiometric material into its display picture by running the raw frame through a chain
 * of filters configured from the material's own records. imgAnalyze and aisrAnalyze run the same
 * steps on two separate chains: set the analysis parameters, fill an empty manual gain range,
 * prepare the chain, process. The range has to come before the preparation, which reads it back
 * from the ISP record to compute the grey window. A ChainState per chain remembers what was last
 * inserted, so filters are replaced only when the palette type or the fusion mode changes. These
 * operations call one another with the mutex already held, which is why it is recursive.
 */
#include "app/control/analysis/picture/PicAnalyzer.h"

#include "app/control/analysis/filters/AISuperImageFilter.h"
#include "app/control/analysis/filters/ProgramFilters.h"
#include "app/control/analysis/picture/MaterialRecordAccess.h"
#include "app/control/material/rule.h"
#include "core/files/filehelpers.h"
#include "ia/ImageConversions.h"
#include "ia/PaletteProcessFilter.h"
#include "rvplayModule/include/StreamRecords.h"

#include <QDate>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace OndraSDK;

namespace Tarvik {

namespace {

// Upper end put in place of a window whose two greys both come out 0, for the manual gain and for
// the alarm colouring alike.
constexpr uint16_t kFullGrey = 0x4000;

// Decides both whether an empty range is filled in and whether a grey window is sent to the ISP,
// so the two steps agree on what counts as manual.
bool manualAgcMode(int32_t mode) { return mode == 2 || mode == 3 || mode == 4; }

bool hasPicture(const Image& image) { return !image.data.isEmpty() && (image.width != 0 || image.height != 0); }

// Needed only while a chain is being built; later preparations change the ISP through configureIsp
// instead.
ImageISPInitParameters ispInitOf(const ImageISPParameters& isp)
{
    ImageISPInitParameters init;
    init.archive = isp.ispData;
    init.sceneMode = isp.ispLevel == 1 ? ImageISPInitParameters::HighDynamicScene : ImageISPInitParameters::NormalScene;
    return init;
}

// R(x): x to the nearest multiple of 5 (halves upward) for positive x, through the doubled
// value truncated toward zero.
float roundToFive(float x)
{
    // 52.5 gives n = 105, q = 10 and a rest of 5, so 55; 52.4 gives n = 104 and a rest of 4, so
    // 50.
    const int n = int(2 * x);
    const int q = n / 10;
    return float(5 * q + (n - 10 * q >= 5 ? 5 : 0));
}

// The year is an offset from 2000. A version of all zeros has month 0 and day 0, which QDate
// reports as invalid; isLibraryVersionNewer relies on that.
QDate versionDate(const mVersion& v) { return QDate(2000 + v.year, v.month, v.day); }

} // namespace

// ---------------------------------------------------------------------------------------
// Free functions

MatchParameters matchParametersOf(const TakedMaterial& material)
{
    // Two different sizes are taken from the block: width and height are those of the matched
    // region, fusionWidth and fusionHeight those of the fusion frame, which getDisplayResolution
    // tests to see whether there is a registration at all.
    const FusionMatchBlock block = fusionMatchBlockOf(MaterialRecordAccess::fusion(material));
    MatchParameters p;
    p.x = block.offsetX;
    p.y = block.offsetY;
    p.width = block.regionWidth;
    p.height = block.regionHeight;
    p.scale = block.basicRatio;
    p.fusionWidth = int32_t(block.width);
    p.fusionHeight = int32_t(block.height);
    return p;
}

ChainFusion chainFusionOf(const TakedMaterial& material)
{
    const ImageFusionParameters& f = MaterialRecordAccess::fusion(material);
    ChainFusion c;
    c.showMode = f.fusionMode;
    c.fusionType = f.fusionSubMode;
    c.match = matchParametersOf(material);
    // The picture-in-picture rectangle: width, height, left, top.
    c.pip.rect = mRect{f.matchWords[2], f.matchWords[3], f.matchWords[0], f.matchWords[1]};
    // One level serves both kinds of stage: picture in picture takes it unchanged, while blending
    // uses 50 in place of 0.
    c.pip.value = f.fusionLevel;
    c.blending.ratio = f.fusionLevel != 0 ? f.fusionLevel : 50;
    return c;
}

mResolution getDisplayResolution(const TakedMaterial* material, int mode)
{
    if (material == nullptr)
        return {};
    const RawDataInfo raw = material->getRawDataInfo();
    const MatchParameters match = matchParametersOf(*material);
    mResolution r;
    if (mode == 0) {
        // Doubled in 64 bits so the comparison cannot overflow. The match region wins only if it
        // covers the doubled size on both axes: raw 256 x 192 doubles to 512 x 384, so a 640 x 480
        // region is used, but a 640 x 360 one is not, because 384 exceeds 360.
        const int64_t w2 = int64_t(raw.width) * 2, h2 = int64_t(raw.height) * 2;
        if (match.width != 0 && match.height != 0 && w2 <= match.width && h2 <= match.height)
            r = {match.width, match.height};
        else
            r = {int32_t(w2), int32_t(h2)};
    } else if (mode == 1) {
        // Halves are cut off: a raw width of 161 gives 241.
        r = {int32_t(raw.width * 1.5), int32_t(raw.height * 1.5)};
    } else if (mode == 2) {
        ImageResolution resolution;
        material->getImageResolution(resolution);
        r = {resolution.displaySize.width, resolution.displaySize.height};
    } else {
        r = {raw.width, raw.height};
    }
    // The registration's thermal size only where there is a registration: a picture that
    // reports visible matching without a fusion frame keeps its size (the registration of no
    // frame has no size, and a chain of no size neither scales nor colours the picture).
    MaterialCapability capability;
    material->getCapability(capability);
    if (capability.byCapability23 != 0 && match.fusionWidth > 0 && match.fusionHeight > 0) {
        const Image visible = material->getVisibleImage();
        // The size chosen by the mode goes in as the thermal size to be matched, and it stays the
        // answer if the registration yields an empty one.
        const mResolution registered = MatchProcess::thermalImageResolution({visible.width, visible.height}, match, r);
        if (registered.width > 0 && registered.height > 0)
            r = registered;
    }
    return r;
}

void initAlarmThresholds(std::array<float, 6>& out, const std::array<float, 2>& range)
{
    // Only the two high limits are rounded to fives; the low ones are fixed offsets below the
    // minimum. For {20, 120} the high limits start as 122 and 125 and become 120 and 125, and the
    // low limits are 15 and 10.
    const float min = range[0], max = range[1];
    out[0] = roundToFive(max + (max - min) / 50);
    out[1] = roundToFive(max + (max - min) / 20);
    out[2] = min - 5;
    out[3] = min - 10;
    out[4] = min;
    out[5] = max;
}

const std::vector<int32_t>& supportedMeasureKinds()
{
    // Built on the first call and kept for the life of the program, so callers may hold on to the
    // reference.
    static const std::vector<int32_t> kinds{0, 1, 2, 3, 4};
    return kinds;
}

const mVersion& supportedLibraryVersion()
{
    static const mVersion version{};
    return version;
}

bool isMeasureKindSupported(int32_t kind)
{
    const auto& kinds = supportedMeasureKinds();
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool isLibraryVersionNewer(const mVersion& version)
{
    const mVersion& ours = supportedLibraryVersion();
    // The three numbers are not compared as one version: a greater revision is enough even where
    // the major number is smaller. The date decides only when none of the three is greater.
    if (version.major > ours.major || version.minor > ours.minor || version.revision > ours.revision)
        return true;
    const QDate theirs = versionDate(version), supported = versionDate(ours);
    if (!theirs.isValid())
        return false;
    // The supported version is all zeros and so has no valid date, which makes every version with
    // a valid date newer.
    return !supported.isValid() || supported < theirs;
}

// ---------------------------------------------------------------------------------------
// PicAnalyzer

PicAnalyzer::PicAnalyzer(int displayMode) : m_displayMode(displayMode) {}

PicAnalyzer::~PicAnalyzer() = default;

std::shared_ptr<ISPProcess> PicAnalyzer::displayChain() const
{
    // The lock covers only the copying of the pointer. The caller's copy keeps the chain alive,
    // but using it outside the mutex is not guarded against another thread that configures or runs
    // the same chain.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_displayChain;
}

std::shared_ptr<ISPProcess> PicAnalyzer::aisrChain() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_aisrChain;
}

ChainState PicAnalyzer::displayState() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_displayState;
}

ChainState PicAnalyzer::aisrState() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_aisrState;
}

IProcessFilter* PicAnalyzer::coloringFilter(const std::shared_ptr<ISPProcess>& chain)
{
    if (!chain)
        return nullptr;
    // The chain object is itself the first element, so the scaler is two steps away and the
    // colouring filter three. The lookup goes by position alone: an element added or removed
    // before the scaler would make it return the wrong filter.
    IProcessFilter* second = chain->nextProcessFilter();
    IProcessFilter* third = second != nullptr ? second->nextProcessFilter() : nullptr;
    return third != nullptr ? third->nextProcessFilter() : nullptr;
}

IProcessFilter* PicAnalyzer::lastStage(const std::shared_ptr<ISPProcess>& chain)
{
    IProcessFilter* coloring = coloringFilter(chain);
    return coloring != nullptr ? coloring->nextProcessFilter() : nullptr;
}

std::shared_ptr<ISPProcess> PicAnalyzer::buildDisplayChain(const ImageISPInitParameters& isp, const TempRange& range,
                                                           const mResolution& raw, const mResolution& size)
{
    auto chain = std::make_shared<ISPProcess>(raw, range, isp);
    // On refusal the half-built chain is freed and the caller gets null; prepareChain then stores
    // no chain, so the next preparation tries again.
    if (!chain->set3DNRTnfEnable(false))
        return nullptr;
    // Fills the place that the super-resolution filter has in the other chain, so that
    // coloringFilter finds the fourth element in both.
    auto* placeholder = new PlaceholderFilter();
    chain->setNextProcessFilter(placeholder);
    // Each element owns the one after it, so nothing is deleted here. The chain ends at the scaler
    // for now; configureChain adds the colouring filter, since a fresh state's palette type of -1
    // differs from the material's.
    placeholder->setNextProcessFilter(new Scaled8bitImageFilter(size));
    return chain;
}

std::shared_ptr<ISPProcess> PicAnalyzer::buildAisrChain(const ImageISPInitParameters& isp, const TempRange& range,
                                                        const mResolution& raw, const mResolution& size)
{
    auto chain = std::make_shared<ISPProcess>(raw, range, isp);
    if (!chain->set3DNRTnfEnable(false) || !chain->set3DNRSnfEnable(false))
        return nullptr;
    // A copy of the model bytes, needed only while the filter is set up.
    const std::shared_ptr<std::vector<uint8_t>> shared = loadSuperResolutionModel(0);
    // If no model can be loaded the filter is still created, with an empty model, and the building
    // of the chain goes on.
    const std::vector<uint8_t> model = shared ? *shared : std::vector<uint8_t>();
    auto* superResolution = new AISuperImageFilter(raw, model);
    chain->setNextProcessFilter(superResolution);
    superResolution->setNextProcessFilter(new Scaled8bitImageFilter(size));
    return chain;
}

TempRange PicAnalyzer::ispTempRange(const TakedMaterial& material) const
{
    const DeviceInfo& device = MaterialRecordAccess::device(material);
    TempRange range;
    range.rangeFlag = device.rangeIndex;
    range.low = device.rangeLow;
    range.high = device.rangeHigh;
    return range;
}

void PicAnalyzer::prepareIspProcess(TakedMaterial* material) { prepareChain(material, false); }

void PicAnalyzer::prepareAisrIspProcess(TakedMaterial* material) { prepareChain(material, true); }

void PicAnalyzer::prepareChain(TakedMaterial* material, bool aisr)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (material == nullptr ||
        (material->getFileType() != MaterialKind_StandardPicture && material->getFileType() != MaterialKind_OfflinePicture))
        return;
    // References, so that the size and the new chain below are stored in the analyser's own
    // members.
    ChainState& state = aisr ? m_aisrState : m_displayState;
    std::shared_ptr<ISPProcess>& chain = aisr ? m_aisrChain : m_displayChain;
    // The size must be settled before anything is built, because the scaler, the colouring filter
    // and the last stage all take it from the state.
    if (state.width == 0 && state.height == 0) {
        const mResolution size = getDisplayResolution(material, m_displayMode);
        state.width = size.width;
        state.height = size.height;
    }
    const ImageISPParameters& isp = MaterialRecordAccess::isp(*material);
    if (!chain) {
        const RawDataInfo raw = material->getRawDataInfo();
        const mResolution rawSize{raw.width, raw.height};
        const mResolution size{state.width, state.height};
        chain = aisr ? buildAisrChain(ispInitOf(isp), ispTempRange(*material), rawSize, size)
                     : buildDisplayChain(ispInitOf(isp), ispTempRange(*material), rawSize, size);
        if (!chain)
            qWarning("Set TempRange to OndraIA failed.");
    }
    // The outcome is not reported from here. With no chain configureChain returns false at once,
    // and the caller learns of it from processImage, which also returns false for a null chain.
    configureChain(chain, state, isp, MaterialRecordAccess::palette(*material), chainFusionOf(*material),
                   material->getVisibleImage());
}

bool PicAnalyzer::configureIsp(const std::shared_ptr<ISPProcess>& chain, const ImageISPParameters& isp)
{
    if (!chain || !chain->setAGCConfig(agcOf(isp)) || !chain->set3DNRConfig(dnrOf(isp)) ||
        !chain->setEnhancementConfig(enhancementOf(isp)))
        return false;
    // The other gain modes need no grey window, so for them the configuration is complete at this
    // point.
    if (!manualAgcMode(isp.agcMode))
        return true;
    const std::pair<uint16_t, uint16_t> greys = manualAgcGreys(isp);
    return chain->setManualAGCConfig(greys.first, greys.second);
}

std::pair<uint16_t, uint16_t> PicAnalyzer::manualAgcGreys(const ImageISPParameters& isp)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const uint16_t low = tempToGray(isp.agcLowTemperature);
    uint16_t high = tempToGray(isp.agcHighTemperature);
    // Both being 0 has to be tested before equality, otherwise the window would become 0 .. 1
    // instead of the full scale. Equal greys such as 500 and 500 become 500 and 501, so that the
    // window has some width.
    if (low == 0 && high == 0)
        high = kFullGrey;
    else if (low == high)
        high = uint16_t(low + 1);
    return {low, high};
}

bool PicAnalyzer::insertColoringFilter(const std::shared_ptr<ISPProcess>& chain, const ChainState& state,
                                       int32_t paletteType)
{
    // Held by a unique_ptr until its place in the chain is found, so the early return below frees
    // it.
    std::unique_ptr<IProcessFilter> filter(createOndraColoringFilter(
        static_cast<ImagePaletteParameters::PaletteType>(paletteType), {state.width, state.height}, TempModeParamters{}));
    if (!filter)
        return true; // no filter for the type: the chain stays as it is
    IProcessFilter* second = chain ? chain->nextProcessFilter() : nullptr;
    IProcessFilter* scaler = second != nullptr ? second->nextProcessFilter() : nullptr;
    if (scaler == nullptr)
        return false;
    IProcessFilter* old = scaler->nextProcessFilter();
    // The last stage is detached first: replacing the old colouring filter deletes it together
    // with whatever still hangs from it, and the stage has to survive a mere change of palette.
    IProcessFilter* stage = old != nullptr ? old->takeNextProcessFilter() : nullptr;
    IProcessFilter* coloring = filter.release();
    scaler->setNextProcessFilter(coloring); // deletes the old colouring filter
    if (stage != nullptr)
        coloring->setNextProcessFilter(stage);
    return true;
}

bool PicAnalyzer::applyPalette(const std::shared_ptr<ISPProcess>& chain, const ImagePaletteParameters& palette)
{
    // An empty fourth place also ends here with false, so the colouring filter must have been
    // inserted before the palette is applied. The palette then goes to both the chain and the
    // filter.
    auto* coloring = dynamic_cast<PaletteProcessFilter*>(coloringFilter(chain));
    if (coloring == nullptr || !chain->setPaletteConfig(palette) || !coloring->setPaletteConfig(palette))
        return false;
    // Types below 129 are steered by the colour mode, and a filter that is no
    // ColoringProcessFilter simply has nothing to set. From 129 on, two temperatures are turned
    // into a grey window for the alarm colouring, which is set on the chain and not on the filter.
    if (palette.paletteType < 129) {
        auto* plain = dynamic_cast<ColoringProcessFilter*>(coloring);
        return plain == nullptr ||
               plain->setOperateType(static_cast<ColoringProcessFilter::PaletteOperateType>(palette.colorMode));
    }
    const uint16_t low = tempToGray(palette.colorLowTemperature);
    uint16_t high = tempToGray(palette.colorHighTemperature);
    // Unlike in manualAgcGreys, equal greys other than 0 are passed on unchanged.
    if (low == 0 && high == 0)
        high = kFullGrey;
    return chain->setAlarmColoingConfig(low, high);
}

bool PicAnalyzer::configureFusion(const std::shared_ptr<ISPProcess>& chain, const ChainState& state,
                                  const ChainFusion& fusion, const Image& visible)
{
    if (!chain)
        return false;
    const mResolution size{state.width, state.height};
    MatchProcess match({visible.width, visible.height}, size);
    // Refused match parameters end the call before the stage has been touched.
    if (!match.setMatchConfig(fusion.match))
        return false;
    const Image nv16 = toNV16(visible);
    auto* stage = dynamic_cast<FusionProcessFilter*>(lastStage(chain));
    if (stage == nullptr)
        return false;
    // Worked out anew on every call, because the area depends on the match parameters and the
    // display size as well as on the rectangle.
    stage->setFusionArea(MatchProcess::fusionAreaToThermal(fusion.pip.rect, fusion.match, size));
    stage->setPIPConfig(fusion.pip);
    // The stage receives the visible picture already registered to the display size, not the
    // camera's own frame.
    stage->setMatchVisibleImg(match.process(nv16));
    if (fusion.fusionType == 2)
        if (auto* blending = dynamic_cast<BlendingProcessFilter*>(stage))
            blending->setBlendingConfig(fusion.blending);
    return true;
}

bool PicAnalyzer::configureChain(const std::shared_ptr<ISPProcess>& chain, ChainState& state,
                                 const ImageISPParameters& isp, const ImagePaletteParameters& palette,
                                 const ChainFusion& fusion, const Image& visible)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The order of the steps matters: applyPalette needs the colouring filter in place, the last
    // stage hangs from that filter, and configureFusion needs the last stage.
    if (!chain || !configureIsp(chain, isp))
        return false;
    if (int32_t(palette.paletteType) != state.paletteType) {
        state.paletteType = int32_t(palette.paletteType);
        if (!insertColoringFilter(chain, state, state.paletteType))
            return false;
    }
    if (!applyPalette(chain, palette))
        return false;
    const mResolution size{state.width, state.height};
    // The stage is rebuilt only when the mode or type differs from the recorded one. The initial
    // -1 values make the first configuration with an ordinary mode go through here.
    if (fusion.showMode != state.showMode || fusion.fusionType != state.fusionType) {
        state.showMode = fusion.showMode;
        state.fusionType = fusion.fusionType;
        IProcessFilter* coloring = coloringFilter(chain);
        if (coloring == nullptr)
            return false;
        if (fusion.showMode == 1) {
            IProcessFilter* stage = nullptr;
            if (fusion.fusionType == 2) {
                stage = new BlendingProcessFilter(size);
            } else {
                ImageFusionInitParameters init;
                init.ShowMode = fusion.showMode;
                init.FusionType = fusion.fusionType;
                stage = new FusionProcessFilter(size, init);
            }
            coloring->setNextProcessFilter(stage);
        } else if (fusion.showMode == 2) {
            coloring->setNextProcessFilter(new VisualProcessFilter(fusion.match, visible, size));
        } else {
            // Taking the stage out of the chain first means it is deleted exactly once; where
            // there is none, deleting null does nothing.
            delete coloring->takeNextProcessFilter();
        }
    }
    // Done on every call, even when the stage was kept, because the next material brings its own
    // visible picture and match parameters.
    if (fusion.showMode == 1 && !configureFusion(chain, state, fusion, visible))
        return false;
    return true;
}

std::pair<int, int> PicAnalyzer::globalTempRange(const TakedMaterial* material)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const Rule* global = material != nullptr ? material->getGlobalRule() : nullptr;
    if (global == nullptr)
        return {0, 0};
    const RuleResult r = global->getRuleResult();
    // Rule results are in degrees, while the ranges here are in 1/8192 degree: 36.5 becomes
    // 299008. Without a global rule the pair is 0 and 0, which fillManualAgcRange treats as no
    // range.
    return {int(r.fMinTemp * 8192.0f), int(r.fMaxTemp * 8192.0f)};
}

void PicAnalyzer::fillManualAgcRange(TakedMaterial* material)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (material == nullptr)
        return;
    ImageISPParameters isp = MaterialRecordAccess::isp(*material);
    // Only 0 for both ends counts as empty; a range with a single end at 0 was set on purpose and
    // is left alone.
    if (!manualAgcMode(isp.agcMode) || isp.agcLowTemperature != 0 || isp.agcHighTemperature != 0)
        return;
    // The range kept from an earlier processImage run comes first; the global rule's extremes are
    // used when there is none yet.
    const AnalyzeResult& result = material->getAnalyzeResult();
    std::pair<int, int> range{result.iTempRangeLow, result.iTempRangeHigh};
    if (range.first == 0 && range.second == 0)
        range = globalTempRange(material);
    isp.agcLowTemperature = range.first;
    isp.agcHighTemperature = range.second;
    MaterialRecordAccess::setIsp(*material, isp);
}

bool PicAnalyzer::processImage(const std::shared_ptr<ISPProcess>& chain, TakedMaterial* material)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!chain || material == nullptr)
        return false;
    const IRImage result = chain->process(material->getRawDataInfo());
    material->setDisplayImage(toRGB(result.image));
    // Changes are gathered in a copy and stored only at the end. If the colouring filter is
    // missing, the display picture has already been replaced but the analysis result keeps its
    // former values.
    AnalyzeResult copy = material->getAnalyzeResult();
    copy.pseudoColorImage = result.colorBar;
    uint16_t low = 0, high = 0;
    std::pair<int, int> range;
    // A grey of 0 at either end means the chain's own range is not used, and the global rule's
    // range stands in for both ends.
    if (chain->autoAGCRange(low, high) && low != 0 && high != 0)
        range = {grayToTemp(low), grayToTemp(high)};
    else
        range = globalTempRange(material);
    copy.iTempRangeLow = range.first;
    copy.iTempRangeHigh = range.second;
    auto* coloring = dynamic_cast<PaletteProcessFilter*>(coloringFilter(chain));
    if (coloring == nullptr)
        return false;
    const SharedBlock table = coloring->pseudoColorLUT();
    // The copy is bounded by the shorter of the two tables. Entries beyond a short table, or all
    // of them when it is empty, keep the values of the previous result.
    if (!table.isEmpty())
        std::memcpy(copy.colorTable.data(), table.bytes(),
                    size_t(std::min<uint64_t>(table.length, sizeof copy.colorTable)));
    material->setAnalyzeResult(copy);
    return true;
}

bool PicAnalyzer::imgAnalyze(TakedMaterial* material)
{
    // Held across all the steps, so no other thread can switch the analyser to another material
    // between setting the parameters and processing the frame.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    setAnalyzeParam(material);
    fillManualAgcRange(material);
    prepareIspProcess(material);
    return processImage(m_displayChain, material);
}

bool PicAnalyzer::aisrAnalyze(TakedMaterial* material)
{
    // Another thread's call on this analyser waits until the whole run is over, image processing
    // included.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    setAnalyzeParam(material);
    fillManualAgcRange(material);
    prepareAisrIspProcess(material);
    return processImage(m_aisrChain, material);
}

bool PicAnalyzer::matchAnalyze(TakedMaterial* material)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (material == nullptr)
        return false;
    const Image visible = material->getVisibleImage();
    if (!hasPicture(visible))
        return false;
    setAnalyzeParam(material);
    // Prepared here for the display size it settles in m_displayState, which the matching below
    // needs; the chain itself is not run.
    prepareIspProcess(material);
    MatchProcess match({visible.width, visible.height}, {m_displayState.width, m_displayState.height});
    if (!match.setMatchConfig(matchParametersOf(*material)))
        return false;
    AnalyzeResult copy = material->getAnalyzeResult();
    // Goes into the analysis result as the analysed image, so the material's display picture stays
    // as it was.
    copy.analysedImage = toRGB(match.process(toNV16(visible)));
    material->setAnalyzeResult(copy);
    return true;
}

} // namespace Tarvik
