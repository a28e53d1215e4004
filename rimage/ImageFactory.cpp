#include "rimage/ImageFactory.h"

#include "rimage/NumberRules.h"
#include "rimage/OndraRImageV1.h"
#include "rimage/PictureDefaults.h"
#include "rimage/PictureTags.h"
#include "rimage/RecordRules.h"
#include "rimage/ShootTime.h"
#include "rimage/V1Reader.h"

#include <cstring>
#include <limits>
#include <memory>

namespace OndraSDK {

ImageFactory::ImageFactory() = default;
ImageFactory::~ImageFactory() = default;

ImageFactory& ImageFactory::operator=(const ImageFactory&)
{
    return *this;
}

bool ImageFactory::createRawAddLine(RawAddLineData& out, const SharedBlock& data, uint32_t width)
{
    return decodeRawAddLine(out, data, width);
}

namespace {

struct TagSetDeleter
{
    void operator()(PictureTagSet* set) const { picture_tags_free(set); }
};

// The fields a V1 picture takes from the tags of its thermal JPEG.
void applyThermalTags(OndraRImageV1& picture, const Image& thermal)
{
    std::unique_ptr<PictureTagSet, TagSetDeleter> set(picture_tags_new());
    if (!set)
        return;
    if (!thermal.data.isEmpty() && thermal.data.length <= std::numeric_limits<uint32_t>::max())
        picture_tags_read(thermal.data.bytes(), uint32_t(thermal.data.length), set.get());

    const PictureTagInfo& info = set->info;
    const ThermalTagInfo& t = set->thermal;
    ImageFeatureInfo feature = picture.imageFeatureInfo();
    feature.colorTag = info.imageDescription.data && info.imageDescription.length > 0
                           ? colorTagFromText(textFromBytes(info.imageDescription.data,
                                                            uint64_t(info.imageDescription.length)))
                           : 0;
    picture.setImageFeatureInfo(feature);

    ImageISPParameters isp = picture.imageISPParams();
    if (t.denoiseMode != 0xFF)
        isp.denoiseMode = t.denoiseMode;
    auto take = [](float v, int32_t& field) {
        if (!tag_absent(v))
            field = truncToInt32(double(v));
    };
    take(t.temporalDenoise, isp.temporalDenoise);
    take(t.spatialDenoise, isp.spatialDenoise);
    take(t.brightness, isp.brightness);
    take(t.contrastPercent, isp.contrast);
    take(t.sharpenPercent, isp.sharpness);
    picture.setImageISPParams(isp);

    DeviceInfo device = picture.deviceInfo();
    static const uint8_t allOnes[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    if (info.dateTime[0] != 0 && std::memcmp(info.dateTime, allOnes, 4) != 0) {
        char digits[sizeof info.dateTime + 1] = {};
        std::memcpy(digits, info.dateTime, sizeof info.dateTime);
        device.shootTime = shoot_time_from_digits(digits);
    } else {
        device.shootTime = UNKNOWN_SHOOT_TIME;
    }
    if (info.make.data && info.make.length > 0)
        device.manufacturer = textFromBytes(info.make.data, uint64_t(info.make.length));
    picture.setDeviceInfo(device);
}

OndraRImageV1* readV1(const BareBlock& block)
{
    auto picture = std::make_unique<OndraRImageV1>();
    picture->setDefault();
    picture->setDefaultCapability();
    if (block.isEmpty())
        return nullptr;

    Image thermal, visible;
    OndraRImageV1::OfflineData data;
    BareBlock addInfo;
    splitV1Picture(thermal, visible, data, addInfo, block);
    readExtendSections(data, addInfo);

    if (!jpegFrameSize(thermal.data.bytes(), thermal.data.length, thermal.width, thermal.height)
        || !picture->setThermalJPEG(thermal))
        return nullptr;
    if (!visible.data.isEmpty()) {
        if (!jpegFrameSize(visible.data.bytes(), visible.data.length, visible.width, visible.height)
            || !picture->setVisibleJPEG(visible))
            return nullptr;
    } else {
        setCapabilityItem(*picture, 10, {0, 0, 0, 0});
    }
    applyThermalTags(*picture, thermal);
    picture->setOfflineData(data);
    readV1Parameters(*picture, data);
    return picture.release();
}

} // namespace

OndraRImageV1* ImageFactory::createOndraRImageV1(const BareBlock& block)
{
    try {
        return readV1(block);
    } catch (...) {
        // Out of memory for a copy: the half-read picture is gone already.
        return nullptr;
    }
}

} // namespace OndraSDK
