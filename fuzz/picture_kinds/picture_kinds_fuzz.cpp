// A picture file from the input, read as a V1 and as a standard picture, becomes the
// material of its kind, is cloned, built into a picture for saving, written and read
// again. The first eight bytes also give a temperature matrix's width and height over the
// rest of the input for the synthetic raw frame.
#include "app/control/material/hotpictakedmaterial.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "rimage/OndraJPEG.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void roundTrip(Tarvik::TakedMaterial& material)
{
    const std::unique_ptr<Tarvik::TakedMaterial> copy(material.clone());
    if (!copy)
        std::abort();
    const std::shared_ptr<OndraSDK::ThermalImage> picture = copy->createThermalImage();
    if (!picture)
        std::abort();
    OndraSDK::SharedBlock out;
    if (!OndraSDK::saveImage(out, picture.get(), OndraSDK::Image()))
        return;
    const std::unique_ptr<OndraSDK::ThermalImage> again(
        OndraSDK::createImage(OndraSDK::BareBlock(out.bytes(), out.length), picture->type()));
    (void)again;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const OndraSDK::BareBlock bytes(data, size);
    if (std::unique_ptr<OndraSDK::ThermalImage> v1{OndraSDK::createImage(bytes, OndraSDK::FileTypeOndraRImageV1)}) {
        Tarvik::OfflinePicTakedMaterial material(*v1);
        roundTrip(material);
    }
    if (std::unique_ptr<OndraSDK::ThermalImage> standard{OndraSDK::createImage(bytes, OndraSDK::FileTypeStandardRImage)}) {
        Tarvik::HotPicTakedMaterial material(*standard);
        roundTrip(material);
    }

    if (size >= 8) {
        OndraSDK::IRDataInfo matrix;
        std::memcpy(&matrix.width, data, 4);
        std::memcpy(&matrix.height, data + 4, 4);
        matrix.data.assign(data + 8, size - 8);
        const OndraSDK::RawDataInfo raw = Tarvik::HotPicTakedMaterial::temperaturesToRaw16(matrix);
        if (!raw.data.isEmpty() && raw.data.length != 2 * uint64_t(raw.width) * uint64_t(raw.height))
            std::abort();
        const auto* samples = reinterpret_cast<const uint16_t*>(raw.data.bytes());
        for (uint64_t i = 0; i < raw.data.length / 2; ++i)
            if (samples[i] > 16384)
                std::abort();
    }
    return 0;
}
