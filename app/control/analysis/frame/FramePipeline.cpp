// The frame pipeline: its construction, the colouring stage, one frame through it, and the
// colour conversion of grey bytes.
#include "app/control/analysis/frame/FramePipeline.h"

#include "app/control/analysis/filters/AISuperImageFilter.h"
#include "core/files/filehelpers.h"
#include "core/palette/palette.h"
#include "ia/ImageConversions.h"
#include "ia/PaletteProcessFilter.h"
#include "ia/PseudoColorMap.h"
#include "tasks/lasterror.h"

#include <QDebug>

#include <cstring>

namespace Tarvik {

using namespace OndraSDK;

namespace {

// 1/8192 to 1/512 degree, truncated.
int32_t toIspUnits(int32_t value) { return int32_t(int64_t(value) * 512 / 8192); }

// The size the colouring filter must be made for: the stage size, with both sides doubled when a
// super-resolution stage is attached. A 640 x 512 stage gives 1280 x 1024. It reads
// pipeline.superResolution, so that pointer has to be set before a colouring filter is built.
mResolution colouringSize(const FramePipeline& pipeline)
{
    mResolution size = pipeline.stageSize;
    if (pipeline.superResolution != nullptr) {
        size.width *= 2;
        size.height *= 2;
    }
    return size;
}

// A colouring filter for the selection, or null when the palette has none.
IProcessFilter* makeColouring(const mResolution& size, const FramePaletteSelection& palette)
{
    const int code = paletteCodeFromIndex(palette.paletteIndex);
    IProcessFilter* filter =
        createOndraColoringFilter(static_cast<ImagePaletteParameters::PaletteType>(code), size, TempModeParamters{});
    if (filter == nullptr)
        return nullptr;
    // Only codes below 256 take the reverse setting here, and only when the filter really is a
    // ColoringProcessFilter; other filters are returned as they were made.
    if (code < 256) {
        if (auto* plain = dynamic_cast<ColoringProcessFilter*>(filter))
            plain->setOperateType(static_cast<ColoringProcessFilter::PaletteOperateType>(palette.reverse));
    }
    return filter;
}

// Makes filter the stage behind the super-resolution stage, or behind the ISP.
void attachColouring(FramePipeline& pipeline, IProcessFilter* filter)
{
    // The colouring stage hangs off whichever stage is last before it, so the same call serves the
    // first attachment and a later replacement.
    if (pipeline.superResolution != nullptr)
        pipeline.superResolution->setNextProcessFilter(filter);
    else
        pipeline.isp->setNextProcessFilter(filter);
    // A plain pointer beside the owning chain. It must change together with the chain, because the
    // stage it pointed to before is deleted once replaced.
    pipeline.colouring = filter;
}

// A frame whose block holds width x height 16-bit samples.
bool frameComplete(const RawDataInfo& raw)
{
    if (raw.width <= 0 || raw.height <= 0)
        return false;
    // Worked out in 64 bits so that large sides cannot wrap and let a short block through. 640 x
    // 512 needs 655360 bytes; a longer block is accepted.
    const uint64_t needed = uint64_t(uint32_t(raw.width)) * uint64_t(uint32_t(raw.height)) * 2u;
    return !raw.data.isEmpty() && raw.data.length >= needed;
}

// The format written is the pipeline's constant, whatever image.format holds.
void storePicture(FramePicture& out, const Image& image)
{
    out.width = image.width;
    out.height = image.height;
    out.format = kFramePictureFormat;
    out.data = image.data;
}

bool hasPicture(const Image& image) { return !image.data.isEmpty() && (image.width != 0 || image.height != 0); }

} // namespace

// Builds the chain front to back: ISP, optional super-resolution stage, colouring stage. A palette
// without a colouring filter is no failure: the pipeline is returned without that stage, and the
// code using it has to cope with that.
std::unique_ptr<FramePipeline> createFramePipeline(const mResolution& size, const FrameImageParameters& image,
                                                   const FrameTemperatureRange& range, bool superResolution)
{
    auto pipeline = std::make_unique<FramePipeline>();
    pipeline->frameSize = size;
    pipeline->stageSize = size;

    TempRange ispRange;
    ispRange.rangeFlag = range.mode;
    // The limits arrive in 1/8192 degree: 163840, which is 20 degrees, becomes 10240. Truncation
    // is towards zero, so -8 becomes 0.
    ispRange.low = toIspUnits(range.low);
    ispRange.high = toIspUnits(range.high);
    ImageISPInitParameters init;
    init.sceneMode = image.sceneMode == 1 ? ImageISPInitParameters::HighDynamicScene : ImageISPInitParameters::NormalScene;
    if (!image.archive.isEmpty())
        init.archive.assign(image.archive.bytes(), image.archive.length);
    pipeline->isp = std::make_unique<ISPProcess>(size, ispRange, init);

    if (superResolution) {
        const std::shared_ptr<std::vector<uint8_t>> model = loadSuperResolutionModel(1);
        // A null model becomes an empty vector, so the pointer is never dereferenced when loading
        // gave nothing. The local copy lives long enough, as the filter needs the bytes only
        // during construction.
        const std::vector<uint8_t> bytes = model ? *model : std::vector<uint8_t>();
        auto* filter = new AISuperImageFilter(size, bytes);
        pipeline->isp->setNextProcessFilter(filter);
        pipeline->superResolution = filter;
    }

    // This has to follow the super-resolution block, since both the size and the attachment point
    // depend on whether that stage exists.
    if (IProcessFilter* colouring = makeColouring(colouringSize(*pipeline), image.palette))
        attachColouring(*pipeline, colouring);
    return pipeline;
}

// Builds the new stage before touching the chain, so a palette without a filter returns false and
// leaves the old colouring working.
bool replaceColouring(FramePipeline* pipeline, const FramePaletteSelection& palette)
{
    if (pipeline == nullptr || !pipeline->isp) {
        qWarning().noquote() << "m_unipEntityPtr is empty!";
        return false;
    }
    IProcessFilter* filter = makeColouring(colouringSize(*pipeline), palette);
    if (filter == nullptr)
        return false;
    attachColouring(*pipeline, filter); // the old stage is deleted by its owner
    return true;
}

// Sends the frame's settings to the stages, runs the frame, then collects the results. A refused
// setting is only logged and the frame still runs. Every false return comes before the first write
// to result or images, so both are then unchanged; the last error is set here only for an
// incomplete frame.
bool processFrame(FramePipeline* pipeline, FrameResult& result, FrameImages& images, const FrameParameters& params,
                  const RawDataInfo& raw, TempAnalyzer* analyser, const GrayCalculator& calculator)
{
    if (pipeline == nullptr || !pipeline->isp)
        return false;
    if (!frameComplete(raw)) {
        Quillon::setLastError(kFrameErrorModule, OndraTA::InvalidArgument);
        return false;
    }
    ISPProcess& isp = *pipeline->isp;

    // 1. Gain, noise reduction and enhancement.
    AGCParameters agc;
    agc.mode = static_cast<AGCParameters::AGCMode>(params.agcMode);
    agc.algoType = params.agcAlgorithm != 0 ? AGCParameters::PlateauAlgo : AGCParameters::LinearAlgo;
    DNRParameters dnr;
    for (int i = 0; i < 3; ++i)
        dnr.strength[i] = params.noiseReduction[i];
    EnhancementParameters enhancement;
    enhancement.brightness = params.enhancement[0];
    enhancement.contrast = params.enhancement[1];
    enhancement.sharpening = params.enhancement[2];
    if (!isp.setAGCConfig(agc))
        qWarning().noquote() << "Set Agc config to IAPtr failed!";
    if (!isp.set3DNRConfig(dnr))
        qWarning().noquote() << "Set 3DNR config to IAPtr failed!";
    if (!isp.set3DNRTnfEnable(false))
        qWarning().noquote() << "Set 3DNRTnf config to IAPtr failed!";
    if (!isp.setEnhancementConfig(enhancement))
        qWarning().noquote() << "Set enhancement config to IAPtr failed!";

    // 2. The palette to the ISP and the colouring stage.
    ImagePaletteParameters palette;
    palette.paletteType = uint32_t(paletteCodeFromIndex(params.paletteIndex));
    palette.colorMode = params.reverse;
    palette.colorHighTemperature = params.alarmHigh;
    palette.colorLowTemperature = params.alarmLow;
    isp.setPaletteConfig(palette);
    // The cast gives null both for a pipeline without a colouring stage and for a stage of another
    // type, and the palette then goes to the ISP alone.
    if (auto* colouring = dynamic_cast<PaletteProcessFilter*>(pipeline->colouring))
        colouring->setPaletteConfig(palette);

    // 3. The manual window in grey levels.
    if (params.agcMode >= 2 && params.agcMode <= 4) {
        uint16_t low = 0;
        uint16_t high = 0;
        if (calculator.gray(low, params.manualLow) && calculator.gray(high, params.manualHigh)) {
            // Two close temperatures can fall on one grey level. The upper one is then moved, for
            // example 7000 and 7000 become 7000 and 7001, so the window handed over has two
            // different ends.
            if (low == high)
                high = uint16_t(low + 1);
            isp.setManualAGCConfig(low, high);
        } else {
            qWarning().noquote() << "Set manual AGC failed!";
        }
    }
    // 4. The alarm palettes' thresholds.
    if (params.paletteIndex >= 17 && params.paletteIndex <= 23) {
        uint16_t low = 0;
        uint16_t high = 0;
        if (calculator.gray(low, params.alarmLow) && calculator.gray(high, params.alarmHigh))
            isp.setAlarmColoingConfig(low, high);
        else
            qWarning().noquote() << "Set alarm colour failed!";
    }

    // 5. The frame.
    RawDataInfo frame;
    frame.width = raw.width;
    frame.height = raw.height;
    frame.validBits = raw.validBits;
    frame.data = raw.data;
    // The settings above must be in place by now, because this call runs the frame through the ISP
    // and the stages chained behind it.
    const IRImage out = isp.process(frame);
    if (out.image.data.isEmpty())
        return false;
    // For an empty block start and end coincide, which clears ispBlock instead of keeping an
    // earlier frame's bytes.
    result.ispBlock.assign(out.ispData.bytes(), out.ispData.bytes() + (out.ispData.isEmpty() ? 0 : out.ispData.length));

    // 6. The automatic range in temperatures (0 where a conversion fails).
    if (params.agcMode == 1) {
        uint16_t low = 0;
        uint16_t high = 0;
        isp.autoAGCRange(low, high);
        // Without an analyser, or in another gain mode, autoLow and autoHigh keep the values the
        // caller passed in.
        if (analyser != nullptr) {
            int t = 0;
            result.autoLow = analyser->calculate(t, low) ? t : 0;
            t = 0;
            result.autoHigh = analyser->calculate(t, high) ? t : 0;
        }
    }

    // 7. The colour table.
    images.colourTable = std::make_shared<std::vector<uint32_t>>();
    if (auto* colouring = dynamic_cast<PaletteProcessFilter*>(pipeline->colouring)) {
        const SharedBlock lut = colouring->pseudoColorLUT();
        if (!lut.isEmpty()) {
            // Whole 4-byte entries only: 1024 bytes give 256 colours. The copy length comes from
            // the resized table, so it cannot overrun either block.
            images.colourTable->resize(size_t(lut.length / 4));
            std::memcpy(images.colourTable->data(), lut.bytes(), images.colourTable->size() * 4);
        }
    }

    // 8. The pictures.
    if (hasPicture(out.colorBar))
        storePicture(images.second, out.colorBar);
    const Image rgb = toRGB(out.image);
    // An empty conversion leaves images.rgb as it was, and the frame still counts as processed.
    if (hasPicture(rgb))
        storePicture(images.rgb, rgb);
    return true;
}

// Needs at least 256 table entries, one for each value a grey byte can take; entries beyond those
// are ignored. The empty colour table processFrame leaves when there is no lookup table is
// therefore refused.
bool greyToColours(std::vector<uint32_t>& out, const std::vector<uint8_t>& greys, const std::vector<uint32_t>& table)
{
    if (greys.empty() || table.size() < 256)
        return false;
    PseudoColorMap map(ImageProcessModeInfo::GrayMode, PseudoColorMap::YCbYCrFormat);
    if (!map.add(table.data(), 256 * sizeof(uint32_t)))
        return false;
    return grayToRGB(out, greys, map);
}

} // namespace Tarvik
