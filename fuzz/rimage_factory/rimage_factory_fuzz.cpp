// The library's front doors on arbitrary bytes: kind detection, creation and saving of the
// detected kind, feature and production information, and colour-tag rewriting as V1 and
// as standard picture.
#include "rimage/OndraJPEG.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace OndraSDK;
    const BareBlock block(data, size);
    const FileType type = fileType(block);
    std::unique_ptr<ThermalImage> picture(createImage(block));
    if (picture) {
        if (picture->type() != type)
            __builtin_trap();
        SharedBlock saved;
        saveImage(saved, picture.get(), Image());
    }
    ImageFeatureInfo feature;
    getImageFeatureInfo(feature, block);
    if (feature.colorTag < 0 || feature.colorTag > 5)
        __builtin_trap();
    ProductionInfo production;
    getProductionInfo(production, block);
    for (FileType kind : {FileTypeOndraRImageV1, FileTypeStandardRImage}) {
        SharedBlock out;
        if (modifyColorTag(out, ImageFeatureInfo::ColorTagGreen, block, kind) && out.isEmpty())
            __builtin_trap();
    }
    return 0;
}
