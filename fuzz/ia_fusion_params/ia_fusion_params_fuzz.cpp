// Feeds arbitrary bytes to the fusion filter twice: as the parameter file (the only entry of
// a stored zip archive) and as the archive of the init parameters itself; each filter then
// fuses one frame.
#include "ia/FusionProcess.h"
#include "platform/visfuse/visfuse.h"
#include "tools/ia_zip_writer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr int kW = 32, kH = 24;

OndraSDK::Image flatNv16(uint8_t luma)
{
    OndraSDK::Image image;
    image.format = 4;
    image.width = kW;
    image.height = kH;
    image.bitsPerPixel = 16;
    image.data.allocate(uint64_t(kW) * kH * 2);
    for (uint64_t i = 0; i < image.data.length; ++i)
        image.data.bytes()[i] = i < uint64_t(kW) * kH ? uint8_t(luma + (i % kW) * 5) : 128;
    return image;
}

// The visible picture and the thermal frame do not depend on the input: made once, shared
// by every filter (the filter neither keeps nor writes more than a reference to them).
const OndraSDK::Image& visiblePicture()
{
    static const OndraSDK::Image picture = flatNv16(40);
    return picture;
}

const OndraSDK::IRImage& thermalFrame()
{
    static const OndraSDK::IRImage frame = [] {
        OndraSDK::IRImage f;
        f.image = flatNv16(90);
        return f;
    }();
    return frame;
}

void fuseOnce(const std::vector<uint8_t>& archive, int fusionType)
{
    OndraSDK::ImageFusionInitParameters init;
    init.ShowMode = 1;
    init.FusionType = fusionType;
    if (!archive.empty())
        init.archive.assign(archive.data(), archive.size());
    OndraSDK::FusionProcessFilter filter(OndraSDK::mResolution{kW, kH}, init);
    filter.setMatchVisibleImg(visiblePicture());
    filter.setFusionArea(OndraSDK::mRect{2, 3, 20, 15});
    filter.process(thermalFrame());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    Visfuse::TestControl::reset(); // keeps the call log (and the leak scan) small
    const std::vector<uint8_t> bytes(data, data + size);
    fuseOnce(iazip::writeZip({iazip::storedEntry("VisfuseParam.dat", bytes)}), 7);
    fuseOnce(bytes, 1);
    return 0;
}
