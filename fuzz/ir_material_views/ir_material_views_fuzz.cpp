// A picture file from the input, read as a standard and as a V1 picture, becomes a
// radiometric material whose every view is read, written back and copied.
#include "app/control/material/irtakedmaterial.h"
#include "rimage/OndraJPEG.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Builds a material from a decoded picture, fills it with the picture's stored rules, then calls
// its getters and setters in turn and finally clones it. Most results are not compared; the calls
// themselves are the test, and an abort follows only if the copy is absent or has a different
// number of rules. The entry point runs this for each file type that yields a picture from the
// input.
void exercise(const OndraSDK::ThermalImage& picture)
{
    using namespace Tarvik;
    IRTakedMaterial material(picture);
    // Rules from the stored items, as the picture kinds make them.
    for (const auto& item : picture.measureRuleInfo().rules) {
        Rule* rule = Rule::fromMeasureRule(item, material.getRawSize());
        // A refused rule still belongs to this function and is deleted here; an accepted one is
        // left to the material. The arithmetic rules below follow the same pattern.
        if (!material.addRule(rule))
            delete rule;
    }
    for (const auto& item : picture.measureRuleInfo().arithmeticRules) {
        ArithmeticRule* rule = ArithmeticRule::fromDeltaMeasure(item);
        if (!material.addArithmeticRule(rule))
            delete rule;
    }

    GlobalTempParam global;
    material.getGlobalTempParam(global);
    // The values just read are written back, so the setter is tried with what the material itself
    // reports.
    material.setGlobalTempParam(global);
    ObjectAreaParam area;
    material.getObjectAreaParam(area);
    material.setImageProcessParam(material.getImageProcessParam());
    float high = 0, low = 0;
    material.getTempRangeHigh(high);
    material.getTempRangeLow(low);
    int32_t show = 0;
    material.getShowMode(show);
    ImageMatchParam match;
    material.getImageMatchParam(match);
    material.setImageMatchParam(match);
    // The current match parameters have been written back by now, so the same variable can be
    // reused for the defaults.
    material.getDefaultImageMatchParam(match);
    ImageResolution resolution;
    material.getImageResolution(resolution);
    PictureInfo info;
    material.getVisibleJpegData(info);
    material.getAnalyzedImageData(info);
    material.getPseudoColorImageData(info);
    AudioRemarkInfo remark;
    material.getAudioRemarkInfo(remark);
    std::vector<uint8_t> block;
    material.getTempParamBlock1(block);
    material.getTempParamBlock2(block);
    MaterialCapability capability;
    material.getCapability(capability);
    material.getThermalJpegData();
    material.updateArithmeticRules();
    const QImage image = material.getPseudoColorImage();
    // Reading one pixel touches the image memory; a null image has none to read.
    if (!image.isNull() && image.width() > 0)
        (void)image.pixel(0, 0);
    material.isDataComplete();
    material.keepOriginalState();
    for (const auto& entry : material.getRules())
        material.measureRuleArea(entry.first);
    // The copy is made after the rules are added and measured, so cloning covers a material in
    // use.
    const std::unique_ptr<TakedMaterial> copy(material.clone());
    if (!copy || copy->getRules().size() != material.getRules().size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const OndraSDK::BareBlock bytes(data, size);
    // Both types are tried on the same bytes, so one input may exercise no picture, one or two.
    for (OndraSDK::FileType type : {OndraSDK::FileTypeOndraRImageV1, OndraSDK::FileTypeStandardRImage}) {
        const std::unique_ptr<OndraSDK::ThermalImage> picture(OndraSDK::createImage(bytes, type));
        if (picture)
            exercise(*picture);
    }
    return 0;
}
