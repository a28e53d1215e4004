/*
 * Turns V1 picture bytes into an OndraRImageV1 and back, either as a whole file or as the add-info
 * block alone. OfflineData is the halfway form in both directions: reading fills it from the block
 * and then sets the picture's parameters from it, and saving fills it from the picture before any
 * bytes are laid out. A whole file also has a thermal JPEG whose tags supply some fields on
 * reading and are rewritten on saving. The public V1 methods turn exceptions into null, an empty
 * pointer or false, and the save methods assign their output only after everything has succeeded.
 */
#include "rimage/ImageFactory.h"

#include "rimage/NumberRules.h"
#include "rimage/OndraRImageV1.h"
#include "rimage/PictureDefaults.h"
#include "rimage/PictureTags.h"
#include "rimage/RecordRules.h"
#include "rimage/ShootTime.h"
#include "rimage/StandardConversions.h"
#include "rimage/V1Reader.h"
#include "rimage/V1Writer.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace OndraSDK {

ImageFactory::ImageFactory() = default;
ImageFactory::~ImageFactory() = default;

// The factory has no data members, so there is nothing to copy.
ImageFactory& ImageFactory::operator=(const ImageFactory&)
{
    return *this;
}

bool ImageFactory::createRawAddLine(RawAddLineData& out, const SharedBlock& data, uint32_t width)
{
    return decodeRawAddLine(out, data, width);
}

namespace {

// Frees a tag set on every way out of a function, exceptions included.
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
    // The tag reader takes a 32-bit length, so a longer JPEG is not read at all and the set stays
    // as picture_tags_new made it.
    if (!thermal.data.isEmpty() && thermal.data.length <= std::numeric_limits<uint32_t>::max())
        picture_tags_read(thermal.data.bytes(), uint32_t(thermal.data.length), set.get());

    const PictureTagInfo& info = set->info;
    const ThermalTagInfo& t = set->thermal;
    // Each record is fetched, changed and set back whole, so fields without a tag here keep the
    // values they had.
    ImageFeatureInfo feature = picture.imageFeatureInfo();
    feature.colorTag = info.imageDescription.data && info.imageDescription.length > 0
                           ? colorTagFromText(textFromBytes(info.imageDescription.data,
                                                            uint64_t(info.imageDescription.length)))
                           : 0;
    picture.setImageFeatureInfo(feature);

    ImageISPParameters isp = picture.imageISPParams();
    // 0xFF marks a denoise mode that the tags do not give.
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
    // A first byte of zero or four leading 0xFF bytes mean that there is no date.
    if (info.dateTime[0] != 0 && std::memcmp(info.dateTime, allOnes, 4) != 0) {
        // The extra zero byte keeps the text terminated even when the date fills the whole field.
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
    // Defaults go in first, so whatever neither the tags nor the sections supply keeps a defined
    // value.
    picture->setDefault();
    picture->setDefaultCapability();
    if (block.isEmpty())
        return nullptr;

    Image thermal, visible;
    OndraRImageV1::OfflineData data;
    BareBlock addInfo;
    splitV1Picture(thermal, visible, data, addInfo, block);
    // The result is not checked: a file whose extend sections cannot be read still gives a
    // picture, while createFromOfflineV1AddInfo refuses such a block.
    readExtendSections(data, addInfo);

    // The frame size is written into the image before it is handed over; taggedThermalJpeg later
    // reads the tags of the stored JPEG only if its width or height is not 0.
    if (!jpegFrameSize(thermal.data.bytes(), thermal.data.length, thermal.width, thermal.height)
        || !picture->setThermalJPEG(thermal))
        return nullptr;
    if (!visible.data.isEmpty()) {
        if (!jpegFrameSize(visible.data.bytes(), visible.data.length, visible.width, visible.height)
            || !picture->setVisibleJPEG(visible))
            return nullptr;
    } else {
        // Without a visible JPEG, item 10 is stored as disabled. This has to follow
        // setDefaultCapability, which would otherwise put its own items back.
        setCapabilityItem(*picture, 10, {0, 0, 0, 0});
    }
    applyThermalTags(*picture, thermal);
    picture->setOfflineData(data);
    // Runs after the tags, so any field that both sources supply ends with the value from the
    // sections.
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

namespace {

// Replaces the buffer with a malloc copy, since tag buffers are released with free. The length
// counts the closing NUL: "Red" is stored with length 4.
bool setTagText(TagBuffer& b, const std::string& text)
{
    std::free(b.data);
    b.data = static_cast<uint8_t*>(std::malloc(text.size() + 1));
    b.length = b.data ? int32_t(text.size() + 1) : 0;
    if (!b.data)
        return false;
    std::memcpy(b.data, text.c_str(), text.size() + 1);
    return true;
}

// The old content is freed before the checks, so a false result leaves the buffer empty. The size
// limit comes from the signed 32-bit length field.
bool setTagBytes(TagBuffer& b, const SharedBlock& bytes)
{
    std::free(b.data);
    b.data = nullptr;
    b.length = 0;
    if (bytes.isEmpty() || bytes.length > uint64_t(std::numeric_limits<int32_t>::max()))
        return false;
    b.data = static_cast<uint8_t*>(std::malloc(size_t(bytes.length)));
    if (!b.data)
        return false;
    std::memcpy(b.data, bytes.bytes(), size_t(bytes.length));
    b.length = int32_t(bytes.length);
    return true;
}

// The thermal JPEG of a saved V1 picture: the JPEG to be tagged with the tags of the
// picture's own JPEG and the records written over them. Empty when no JPEG could be made.
Image taggedThermalJpeg(const OndraRImageV1& picture, const Image& replacement)
{
    std::unique_ptr<PictureTagSet, TagSetDeleter> set(picture_tags_new());
    if (!set)
        return Image();
    const Image own = picture.thermalJPEG();
    if (!own.data.isEmpty() && (own.width != 0 || own.height != 0)
        && own.data.length <= std::numeric_limits<uint32_t>::max()) {
        picture_tags_read(own.data.bytes(), uint32_t(own.data.length), set.get());
        // The size and thumbnail read from the own JPEG are dropped, because the JPEG to be tagged
        // may be a different one.
        set->info.imageWidth = 0;
        set->info.imageHeight = 0;
        set->info.thumbnailOffset = 0;
        std::free(set->info.thumbnail.data);
        // The pointer must be cleared after the free, or releasing the set would free the same
        // memory again.
        set->info.thumbnail.data = nullptr;
        set->info.thumbnail.length = 0;
    } else {
        picture_tags_clear(set.get());
    }
    const bool useReplacement = !replacement.data.isEmpty() && replacement.format == 6;
    // A replacement supplies only the JPEG to be tagged; the starting tags still come from the
    // picture's own JPEG.
    if (!setTagBytes(set->info.jpeg, useReplacement ? replacement.data : own.data))
        return Image();

    const ImageFeatureInfo feature = picture.imageFeatureInfo();
    const ImageISPParameters isp = picture.imageISPParams();
    const DeviceInfo device = picture.deviceInfo();
    PictureTagInfo& info = set->info;
    ThermalTagInfo& t = set->thermal;
    if (!setTagText(info.imageDescription, colorTagText(feature.colorTag)))
        return Image();
    isp_to_thermal_tags(isp, t);
    const std::string date = shootTimeText(device.shootTime);
    // With no date text, the date read from the own JPEG stays. The copy stops one byte short of
    // the field, so the zeroed last byte ends the text.
    if (!date.empty()) {
        std::memset(info.dateTime, 0, sizeof info.dateTime);
        std::memcpy(info.dateTime, date.data(), std::min(date.size(), sizeof info.dateTime - 1));
    }
    // An empty manufacturer or serial number likewise keeps the tag already read.
    if (!device.manufacturer.empty() && !setTagText(info.make, device.manufacturer))
        return Image();
    if (!device.serialNumber.empty() && !setTagText(info.bodySerialNumber, device.serialNumber))
        return Image();

    // Values the tag writer's range checks would refuse are brought into range or left
    // out, so that a valid picture is never refused.
    picture_tags_sanitise(set.get(), true);
    Image out;
    retagThermalJpeg(out, set.get());
    return out;
}

bool saveV1(SharedBlock& out, const OndraRImageV1* picture, const Image& thermal)
{
    if (!picture)
        return false;
    OndraRImageV1::OfflineData data;
    writeV1Parameters(data, *picture);
    const Image jpeg = taggedThermalJpeg(*picture, thermal);
    if (jpeg.data.isEmpty())
        return false;
    // The file must read back: its first JPEG has to end, by the split's rule, exactly at
    // its last byte (a JPEG without end marker, or one whose later segments hold an end
    // marker, would be cut elsewhere) and its frame header has to be readable.
    int32_t width = 0, height = 0;
    // 0xD8 is the JPEG start marker, so the first test demands that the JPEG begin at byte 0.
    if (findMarkerPair(jpeg.data.bytes(), jpeg.data.length, 0, 0xD8) != 0
        || jpegEndFrom(jpeg.data.bytes(), jpeg.data.length, 0) != int64_t(jpeg.data.length)
        || !jpegFrameSize(jpeg.data.bytes(), jpeg.data.length, width, height))
        return false;
    const Image visible = picture->visibleJPEG();
    const uint64_t visibleLength = visible.data.isEmpty() ? 0 : visible.data.length;
    const uint64_t total = jpeg.data.length + visibleLength + offlineAddInfoSize(data) + offlineExtendInfoSize(data);
    SharedBlock result;
    result.allocate(total);
    uint8_t* p = result.bytes();
    std::memcpy(p, jpeg.data.bytes(), size_t(jpeg.data.length));
    p += jpeg.data.length;
    if (visibleLength) {
        std::memcpy(p, visible.data.bytes(), size_t(visibleLength));
        p += visibleLength;
    }
    std::memcpy(p, data.rawBlock.bytes(), size_t(data.rawBlock.length));
    p += data.rawBlock.length;
    // The limit is the room left behind the parts already copied: with a total of 5000 bytes and
    // 4200 copied, the writer may use 800.
    if (!writeAddInfoBlock(p, uint64_t(result.bytes() + total - p), data))
        return false;
    out = result;
    return true;
}

} // namespace

bool ImageFactory::saveOndraRImageV1(SharedBlock& out, const OndraRImageV1* picture, const Image& thermal)
{
    try {
        return saveV1(out, picture, thermal);
    } catch (...) {
        return false;
    }
}

// The block starts directly at the add-info header and no JPEG is read, so the frame size has to
// come from the caller. It is set before readV1Parameters gets the picture.
std::shared_ptr<ThermalImage> ImageFactory::createFromOfflineV1AddInfo(const BareBlock& block, const mResolution& size)
{
    try {
        auto picture = std::make_shared<OndraRImageV1>();
        picture->setDefaultCapability();
        picture->setDefault();
        RawDataInfo raw;
        raw.width = size.width;
        raw.height = size.height;
        picture->setRawDataInfo(raw);
        OndraRImageV1::OfflineData data;
        if (!readAddInfoHeader(data, block) || !readExtendSections(data, block))
            return {};
        picture->setOfflineData(data);
        readV1Parameters(*picture, data);
        return picture;
    } catch (...) {
        return {};
    }
}

bool ImageFactory::saveToOfflineV1AddInfo(SharedBlock& out, const OndraRImageV1* picture)
{
    try {
        if (!picture)
            return false;
        const RawDataInfo raw = picture->rawDataInfo();
        // A picture whose raw width and height are both 0 is refused before anything is built.
        if (raw.width == 0 && raw.height == 0)
            return false;
        OndraRImageV1::OfflineData data;
        writeV1Parameters(data, *picture);
        const uint64_t length = offlineAddInfoSize(data) + offlineExtendInfoSize(data);
        SharedBlock result;
        result.allocate(length);
        // The same length serves as allocation size and as the writer's limit, so both size
        // functions must cover all that is written.
        if (!writeAddInfoBlock(result.bytes(), length, data))
            return false;
        out = result;
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace OndraSDK
