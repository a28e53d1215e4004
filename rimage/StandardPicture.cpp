/*
 * Converts between the fixed-point records of a StandardRImage and the PictureTagSet of a JPEG,
 * and builds the finished file from the two. Loading runs through createStandardRImage: it sets
 * the defaults, stores the JPEG, reads its tags and lets standard_image_from_tags overwrite the
 * records. Saving runs through saveStandardRImage: it starts from the tags the picture's JPEG
 * already carries, puts in the JPEG to be tagged, lays the records over them with
 * standard_image_to_tags, sanitises the set and calls standard_file_write. Both directions must
 * use the same scales: 8192 for temperatures and distance, 512 for ranges, direction and digital
 * zoom, 65536 for emissivity and position, 64 for the lens.
 */
#include "rimage/StandardPicture.h"

#include "rimage/ByteView.h"
#include "rimage/ImageConstants.h"
#include "rimage/ImageFactory.h"
#include "rimage/NumberRules.h"
#include "rimage/PictureDefaults.h"
#include "rimage/ShootTime.h"
#include "rimage/StandardBlock.h"
#include "rimage/StandardConversions.h"
#include "rimage/V1Reader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace OndraSDK {

namespace {

// Lets a unique_ptr release the set through picture_tags_free, so the early returns and the
// exceptions in the two factory methods leave no set behind.
struct TagSetDeleter
{
    void operator()(PictureTagSet* set) const { picture_tags_free(set); }
};
using TagSetPtr = std::unique_ptr<PictureTagSet, TagSetDeleter>;

// An absent float converts to 0; one that does not fit to the invalid marker.
int32_t fromTag(float v, float scale, bool round = false)
{
    // Tested before scaling, so that an absent value gives 0 and not whatever its marker would
    // convert to.
    if (tag_absent(v))
        return 0;
    // The product is formed in single precision and widened afterwards. The scales in use are
    // powers of two, so scaling adds no rounding error: 0.95f * 65536 is about 62259.2 and
    // truncates to 62259.
    const double x = double(v * scale);
    return round ? roundToInt32(x) : truncToInt32(x);
}

// The double overload serves longitude and latitude. Value and scale must have the same type: a
// float value with a double scale matches neither overload better and does not compile.
int32_t fromTag(double v, double scale, bool round = false)
{
    if (tag_absent(v))
        return 0;
    return round ? roundToInt32(v * scale) : truncToInt32(v * scale);
}

// The sign is tested before the cast, because a negative length would turn into a huge unsigned
// one. An empty tag gives an empty string.
std::string bufferText(const TagBuffer& b)
{
    return b.data && b.length > 0 ? textFromBytes(b.data, uint64_t(b.length)) : std::string();
}

// Resets pointer and length after the release, so a second call does nothing and the set never
// keeps a dangling pointer.
void freeTag(TagBuffer& b)
{
    std::free(b.data);
    b.data = nullptr;
    b.length = 0;
}

// Replaces the tag with its own copy of the bytes. The old buffer goes first, so `bytes` must not
// point into `b`. A size of 0 leaves the tag empty, and n must fit in int32_t because that is how
// the length is kept.
void setTag(TagBuffer& b, const void* bytes, size_t n)
{
    freeTag(b);
    if (!n)
        return;
    // Allocated with malloc because freeTag releases with std::free.
    b.data = static_cast<uint8_t*>(std::malloc(n));
    if (!b.data)
        throw std::bad_alloc();
    std::memcpy(b.data, bytes, n);
    b.length = int32_t(n);
}

// Counts the closing zero in the length: "2.000000" becomes a tag of 9 bytes, and an empty string
// still makes a tag of 1 byte.
void setTagText(TagBuffer& b, const std::string& text) { setTag(b, text.c_str(), text.size() + 1); }

// Appends the bytes of v in host order, without padding. Callers name T explicitly, since it
// decides how many bytes go into the file.
template <typename T>
void append(std::vector<uint8_t>& out, T v)
{
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &v, sizeof(T));
}

// Writes exactly `width` bytes whatever the source holds: 5 bytes in a 32-byte field are followed
// by 27 zeros, while 40 bytes are cut to 32 and have no closing zero. Null bytes give a field of
// zeros.
void appendField(std::vector<uint8_t>& out, const void* bytes, size_t n, size_t width)
{
    const size_t at = out.size();
    out.resize(at + width, 0);
    if (bytes && n)
        std::memcpy(out.data() + at, bytes, std::min(n, width));
}

// The fields of the appended block are plain numbers, so an absent value is written there as 0.
float floatOrZero(float v) { return tag_absent(v) ? 0.0f : v; }
double doubleOrZero(double v) { return tag_absent(v) ? 0.0 : v; }

} // namespace

// Accepts the stored length only when the magic matches, the block parses and the value lies
// strictly between 0 and the whole length. Otherwise the bytes count as a plain JPEG and keep
// their full length.
uint64_t standard_jpeg_part_length(const uint8_t* data, uint64_t length)
{
    const ByteView b(data, length);
    // The size test must come first: it keeps both the 16 magic bytes and the length word 20 bytes
    // before the end inside the buffer.
    if (length < 20 || std::memcmp(data + length - 16, STANDARD_MAGIC, 16) != 0)
        return length;
    const uint32_t l = b.u32(length - 20).value_or(0);
    StandardBlockFields fields;
    // Zeroed up front because the release below also runs when the length test skips the read.
    std::memset(&fields, 0, sizeof fields);
    // The block reader takes a 32-bit length, so longer input is not parsed and is treated as
    // having no trailer.
    const bool valid = length <= std::numeric_limits<uint32_t>::max()
                       && standard_block_read(data, uint32_t(length), &fields) == STANDARD_BLOCK_OK;
    standard_block_fields_release(&fields);
    return valid && l > 0 && l < length ? l : length;
}

// Works on copies of the picture's records and stores them at the end. A field that the tags do
// not cover, such as the optical transmittance, therefore keeps the value the picture had before
// the call.
bool standard_image_from_tags(StandardRImage* picture, const PictureTagSet* set)
{
    if (!picture || !set)
        return false;
    const PictureTagInfo& info = set->info;
    const ThermalTagInfo& t = set->thermal;
    const RuleTagInfo& r = set->rule;
    const MeasureTagInfo& m = set->measure;
    const StandardRImage& view = *picture;
    TempDeviceConfigParams config = view.tempDeviceConfigParams();
    MeasureRuleInfo rules = view.measureRuleInfo();
    ImageISPParameters isp = view.imageISPParams();
    ImagePaletteParameters palette = view.imagePaletteParams();
    DeviceInfo device = view.deviceInfo();
    ImageFeatureInfo feature = view.imageFeatureInfo();

    // 1. Matrix.
    const int32_t width = r.width, height = r.height;
    // Multiplied in 64 bits. A matrix cell is a 4-byte float, so 160 x 120 gives 19200 cells and
    // 76800 bytes.
    const uint64_t cells = uint64_t(width) * uint64_t(height);
    IRDataInfo ir;
    ir.width = width;
    ir.height = height;
    if (cells && r.matrix)
        ir.data.assign(reinterpret_cast<const uint8_t*>(r.matrix), cells * 4);
    // setIRDataInfo refuses an empty matrix and the result is not looked at: a set without a
    // matrix leaves the picture's present one in place and the conversion goes on.
    picture->setIRDataInfo(ir);

    // 2. Rules.
    rules.rules.clear();
    // The rules replace those the picture had. A null array counts as no rules, whatever ruleCount
    // says.
    for (int32_t i = 0; r.rules && i < r.ruleCount; ++i)
        rules.rules.push_back(rule_item_from_entry(r.rules[i], width, height));

    // 3. Measuring range.
    device.rangeLow = fromTag(m.measureRange[0], 512.0f);
    device.rangeHigh = fromTag(m.measureRange[1], 512.0f);
    const bool lowBad = device.rangeLow == INVALID_INT32, highBad = device.rangeHigh == INVALID_INT32;
    // fromTag returns 0 for an absent end, so this also catches a range that is missing
    // altogether. The substitute is -100 to 1000 in units of 1/512. When just one end does not
    // fit, the pair is kept as it is.
    if ((device.rangeLow == 0 && device.rangeHigh == 0) || (lowBad && highBad)) {
        device.rangeLow = -51200;
        device.rangeHigh = 512000;
    }

    // 4. Humidity and ambient temperature.
    config.humidity = m.relativeHumidity == 0xFF ? 0 : m.relativeHumidity;
    // An absent ambient temperature becomes 0 here and does not keep the 204800 that setDefault
    // puts in.
    config.ambientTemperature = fromTag(m.ambientTemperature, 8192.0f);

    // 5. Global rule.
    MeasureRuleItem global;
    // Type 1 marks the rule for the whole picture. standard_image_to_tags finds the item by this
    // type and takes reflected temperature, emissivity and distance back from it.
    global.type = 1;
    global.name = GLOBAL_RULE_NAME;
    global.id = 0;
    global.points = {MeasurePoint{0, 0}, MeasurePoint{width, height}};
    global.reflectedTemperature = fromTag(m.reflectedTemperature, 8192.0f);
    global.distance = fromTag(m.subjectDistance, 8192.0f);
    global.emissivity = fromTag(m.emissivity, 65536.0f);
    rules.rules.push_back(global);

    // 6. Image processing; the AGC range from the matrix when the file has none.
    isp.agcFlag = agc_flag_from_text(t.agcAlgorithmType);
    isp.agcMode = 1;
    // Both ends must be present; a single one is ignored and the range is taken from the matrix.
    if (!tag_absent(t.agcValueRange[0]) && !tag_absent(t.agcValueRange[1])) {
        isp.agcLowTemperature = fromTag(t.agcValueRange[0], 8192.0f);
        isp.agcHighTemperature = fromTag(t.agcValueRange[1], 8192.0f);
    } else if (cells >= 1 && !ir.data.isEmpty()) {
        // Two samples stand for the whole matrix: the first cell and the one at cells / 2, index
        // 9600 for 160 x 120. With 20.5 and 31.25 the range becomes 167936 to 256000. A one-cell
        // matrix gives the same value twice. r.matrix is not null here, since ir.data is filled
        // only from it.
        const float a = r.matrix[0], b = r.matrix[cells / 2];
        isp.agcLowTemperature = truncToInt32(double(std::min(a, b) * 8192.0f));
        isp.agcHighTemperature = truncToInt32(double(std::max(a, b) * 8192.0f));
    } else {
        isp.agcLowTemperature = 0;
        isp.agcHighTemperature = 0;
    }
    // From here to the contrast, an absent tag leaves the record's value alone. On loading that is
    // the default set before.
    if (t.denoiseMode != 0xFF)
        isp.denoiseMode = t.denoiseMode;
    if (!tag_absent(t.temporalDenoise))
        isp.temporalDenoise = roundToInt32(double(t.temporalDenoise));
    if (!tag_absent(t.spatialDenoise))
        isp.spatialDenoise = roundToInt32(double(t.spatialDenoise));
    if (!tag_absent(t.sharpenPercent))
        isp.sharpness = roundToInt32(double(t.sharpenPercent));
    if (!tag_absent(t.brightness))
        isp.brightness = roundToInt32(double(t.brightness));  // 100 is stored as 99.99
    if (!tag_absent(t.contrastPercent))
        isp.contrast = roundToInt32(double(t.contrastPercent));

    // 7. Palette.
    palette.paletteType = palette_type_from_text(t.pseudoColorType, t.colorationType, t.reverseFlag,
                                                 palette.colorRangeEnabled);
    // Multiplies whole degrees by 8192. The shift is done on an unsigned value so that it is
    // defined for negative input: -20 becomes -163840.
    palette.colorLowTemperature = int32_t(uint32_t(t.colorationLow) << 13);
    palette.colorHighTemperature = int32_t(uint32_t(t.colorationHigh) << 13);

    // 8. Position, lens and zoom.
    device.longitude = fromTag(info.gpsLongitude, 65536.0);
    device.latitude = fromTag(info.gpsLatitude, 65536.0);
    device.altitude = fromTag(info.gpsAltitude, 65536.0f);
    device.direction = fromTag(info.gpsImgDirection, 512.0f, true);
    // The lens travels in the digital zoom ratio tag, in 1/64, while the digital zoom itself
    // travels as text in the lens model tag. standard_image_to_tags uses the same pairing. Lens
    // and direction are rounded where the neighbouring values are truncated.
    device.lens = fromTag(info.digitalZoomRatio, 64.0f, true);
    // 512 stands for a zoom of 1.0 and remains when the text is empty or does not start with a
    // number.
    device.digitalZoom = 512;
    const std::string lensModel = bufferText(info.lensModel);
    if (!lensModel.empty()) {
        double zoom = 0;
        // from_chars ignores the locale and stops at the first character that does not belong to
        // the number; "2.000000" gives 1024.
        const auto res = std::from_chars(lensModel.data(), lensModel.data() + lensModel.size(), zoom);
        if (res.ec == std::errc())
            device.digitalZoom = roundToInt32(zoom * 512.0);   // "%f" keeps six decimals
    }

    // 9. Colour tag.
    feature.colorTag = info.imageDescription.data ? colorTagFromText(bufferText(info.imageDescription)) : 0;

    // 10. Shooting time.
    if (info.dateTime[0] == 0 || uint8_t(info.dateTime[0]) == 0xFF) {
        // A first byte of 0 or 0xFF means that no date is stored.
        device.shootTime = SHOOT_TIME_UNKNOWN;
    } else {
        // One byte longer than the tag and zero-filled, so the digits are terminated even when
        // they fill the whole field.
        char digits[sizeof info.dateTime + 1] = {};
        std::memcpy(digits, info.dateTime, sizeof info.dateTime);
        device.shootTime = shoot_time_from_digits(digits);
    }

    // 11. Texts.
    device.manufacturer = info.make.length != 0 ? bufferText(info.make) : std::string(MANUFACTURER_NAME);
    // A missing make is replaced by the default manufacturer above, a missing model by an empty
    // string.
    device.model = info.model.length != 0 ? bufferText(info.model) : std::string();
    device.serialNumber = textFromBytes(reinterpret_cast<const uint8_t*>(info.instrumentNumber), 32);
    feature.textRemark.clear();
    if (info.userComment.data && info.userComment.length > 0) {
        // The remark ends at its first zero byte or after 1024 bytes, whichever comes first, so
        // the tag needs no terminator.
        const size_t n = std::min<size_t>(size_t(info.userComment.length), 1024);
        const uint8_t* end = std::find(info.userComment.data, info.userComment.data + n, uint8_t(0));
        feature.textRemark.assign(reinterpret_cast<const char*>(info.userComment.data),
                                  size_t(end - info.userComment.data));
    }

    // Apart from the matrix, nothing has been stored in the picture up to this point.
    picture->setTempDeviceConfigParams(config);
    picture->setMeasureRuleInfo(rules);
    picture->setImageISPParams(isp);
    picture->setImagePaletteParams(palette);
    picture->setDeviceInfo(device);
    picture->setImageFeatureInfo(feature);
    return true;
}

// Overwrites the tags that have a counterpart in the records and leaves the others, so the set may
// already hold the tags of an earlier file. Some carried values also decide the outcome, such as
// the reverse flag and the date.
bool standard_image_to_tags(PictureTagSet* set, const StandardRImage* picture)
{
    if (!set || !picture)
        return false;
    PictureTagInfo& info = set->info;
    ThermalTagInfo& t = set->thermal;
    RuleTagInfo& r = set->rule;
    MeasureTagInfo& m = set->measure;
    const IRDataInfo& ir = picture->irDataInfo();
    const TempDeviceConfigParams config = picture->tempDeviceConfigParams();
    const MeasureRuleInfo rules = picture->measureRuleInfo();
    const ImageISPParameters isp = picture->imageISPParams();
    const ImagePaletteParameters palette = picture->imagePaletteParams();
    const DeviceInfo device = picture->deviceInfo();
    const ImageFeatureInfo feature = picture->imageFeatureInfo();

    // 1. Block version and matrix.
    info.blockVersion = 256;
    // The sizes are narrowed to 16 bits before the cells are counted, so that the buffer below
    // fits the sizes that are written.
    r.width = uint16_t(ir.width);
    r.height = uint16_t(ir.height);
    if (!ir.data.isEmpty()) {
        const uint64_t cells = uint64_t(r.width) * r.height;
        std::free(r.matrix);
        // calloc pads a matrix that is shorter than its sizes demand. At least one cell is
        // requested, because calloc may return null for a size of 0, which would look like a
        // failure.
        r.matrix = static_cast<float*>(std::calloc(size_t(std::max<uint64_t>(cells, 1)), 4));
        if (!r.matrix)
            throw std::bad_alloc();
        std::memcpy(r.matrix, ir.data.bytes(), size_t(std::min<uint64_t>(cells * 4, ir.data.length)));
    }

    // 2. Rules other than the global one.
    std::vector<RuleTagEntry> entries;
    // Points into `rules`, the local copy that lives until the method returns. With several items
    // of type 1 the last one counts.
    const MeasureRuleItem* global = nullptr;
    for (const MeasureRuleItem& item : rules.rules) {
        if (item.type == 1)
            global = &item;
        else
            entries.push_back(rule_entry_from_item(item, ir.width, ir.height));
    }
    // The pointer is cleared straight after the release, so nothing dangles when there are no
    // entries or the allocation fails.
    std::free(r.rules);
    r.rules = nullptr;
    r.ruleCount = int32_t(entries.size());
    if (!entries.empty()) {
        r.rules = static_cast<RuleTagEntry*>(std::malloc(entries.size() * sizeof(RuleTagEntry)));
        if (!r.rules)
            throw std::bad_alloc();
        std::memcpy(r.rules, entries.data(), entries.size() * sizeof(RuleTagEntry));
    }

    // 3., 4. Measurement.
    m.measureRange[0] = float(device.rangeLow) / 512.0f;
    m.measureRange[1] = float(device.rangeHigh) / 512.0f;
    m.relativeHumidity = config.humidity;
    m.ambientTemperature = float(config.ambientTemperature) / 8192.0f;
    // Without a global rule the reflected temperature, emissivity and distance are written as 0.
    m.reflectedTemperature = global ? float(global->reflectedTemperature) / 8192.0f : 0.0f;
    m.emissivity = global ? float(global->emissivity) / 65536.0f : 0.0f;
    m.subjectDistance = global ? float(global->distance) / 8192.0f : 0.0f;

    // 5. Image processing.
    std::memset(t.agcAlgorithmType, 0, sizeof t.agcAlgorithmType);
    const std::string agc = agc_text_from_flag(isp.agcFlag);
    // The field was zeroed first, so a shorter text leaves nothing of the old one behind. A text
    // that fills the field has no closing zero.
    std::memcpy(t.agcAlgorithmType, agc.data(), std::min(agc.size(), sizeof t.agcAlgorithmType));
    t.agcValueRange[0] = float(isp.agcLowTemperature) / 8192.0f;
    t.agcValueRange[1] = float(isp.agcHighTemperature) / 8192.0f;
    isp_to_thermal_tags(isp, t);

    // 6. Palette: a reversed palette is named from the reversed table, and a reverse flag
    // the file carried follows the record.
    palette_text_from_type(palette.paletteType, palette.colorRangeEnabled == 1, t.pseudoColorType, t.colorationType);
    // Integer division drops the fraction towards zero: 167936, which is 20.5, is stored as 20 and
    // reads back as 163840.
    t.colorationLow = palette.colorLowTemperature / 8192;
    t.colorationHigh = palette.colorHighTemperature / 8192;
    if (!tag_absent(t.reverseFlag))
        t.reverseFlag = palette.colorRangeEnabled == 1 ? 1 : 0;

    // 7., 8. Position, lens and zoom.
    info.gpsLongitude = double(device.longitude) / 65536.0;
    info.gpsLatitude = double(device.latitude) / 65536.0;
    info.gpsAltitude = float(device.altitude) / 65536.0f;
    info.gpsImgDirection = float(device.direction) / 512.0f;
    info.digitalZoomRatio = float(uint32_t(device.lens)) / 64.0f;
    char zoom[64];
    std::snprintf(zoom, sizeof zoom, "%f", double(device.digitalZoom) / 512.0);
    setTagText(info.lensModel, zoom);

    // 9., 10. Colour tag and shooting time.
    setTagText(info.imageDescription, colorTagText(feature.colorTag));
    // An empty text leaves the date that the set already carries.
    const std::string date = shootTimeText(device.shootTime);
    if (!date.empty()) {
        std::memset(info.dateTime, 0, sizeof info.dateTime);
        // Copies at most one byte less than the field, so the last byte stays 0.
        std::memcpy(info.dateTime, date.data(), std::min(date.size(), sizeof info.dateTime - 1));
    }

    // 11. Texts.
    if (!device.manufacturer.empty())
        setTagText(info.make, device.manufacturer);
    else
        freeTag(info.make);
    if (!device.model.empty())
        setTagText(info.model, device.model);
    else
        freeTag(info.model);
    // The serial number is written to instrumentNumber, the field the reader takes it from. The
    // body serial number carried from an earlier file is dropped, while an empty serial leaves
    // instrumentNumber unchanged.
    freeTag(info.bodySerialNumber);
    if (!device.serialNumber.empty()) {
        std::memset(info.instrumentNumber, 0, sizeof info.instrumentNumber);
        std::memcpy(info.instrumentNumber, device.serialNumber.data(),
                    std::min(device.serialNumber.size(), sizeof info.instrumentNumber));
    }
    if (!feature.textRemark.empty()) {
        // Stored without a closing zero and cut to 1024 bytes, the same limit as on reading.
        setTag(info.userComment, feature.textRemark.data(), std::min<size_t>(feature.textRemark.size(), 1024));
        info.userCommentCode = 0;
    } else {
        freeTag(info.userComment);
    }
    return true;
}

// Lets the tag writer produce the JPEG part and appends the packed block behind it. `image` is
// assigned after the last check, so a failure leaves it as it was.
bool standard_file_write(Image& image, const PictureTagSet* set)
{
    if (!set || tag_absent(set->info.jpeg))
        return false;
    const PictureTagInfo& info = set->info;
    const MeasureTagInfo& m = set->measure;
    const RuleTagInfo& r = set->rule;
    std::vector<uint8_t> out;
    if (picture_tags_write_buffer(set, &out) != PICTURE_TAGS_OK || out.empty()
        || out.size() > std::numeric_limits<uint32_t>::max())
        return false;
    // Must be taken before the first append, while the buffer holds nothing but the JPEG part. The
    // value goes into the trailer, where standard_jpeg_part_length finds it.
    const uint32_t l = uint32_t(out.size());

    // The fields go out in a fixed order and width. Besides the JPEG, matrix and comment they take
    // 178 bytes, so a 160 x 120 picture without a comment grows by 76978 bytes.
    append<uint16_t>(out, info.blockVersion);
    append<uint16_t>(out, r.width);
    append<uint16_t>(out, r.height);
    if (!tag_absent(info.dateTime)) {
        // Bad digits stop the whole write, whereas an absent date becomes 14 zero bytes.
        if (!picture_tags_valid_date(info.dateTime))
            return false;
        appendField(out, info.dateTime, 14, 14);
    } else {
        appendField(out, nullptr, 0, 14);
    }
    // A null matrix is still written as cells * 4 zeros, because width and height alone tell where
    // the next field begins.
    const uint64_t cells = uint64_t(r.width) * r.height;
    appendField(out, r.matrix, r.matrix ? size_t(cells * 4) : 0, size_t(cells * 4));
    append<float>(out, floatOrZero(m.emissivity));
    append<float>(out, floatOrZero(m.ambientTemperature));
    // Lens, distance and altitude are integers in the block and lose their fraction there.
    append<uint8_t>(out, saturateRound<uint8_t>(double(floatOrZero(info.lens))));
    append<int32_t>(out, roundToInt32(double(floatOrZero(m.subjectDistance))));
    append<uint8_t>(out, m.relativeHumidity);
    append<float>(out, floatOrZero(m.reflectedTemperature));
    // A negative length is raised to 0 before the cast, which would otherwise make it huge.
    appendField(out, info.make.data, size_t(std::max(info.make.length, 0)), 32);
    appendField(out, info.model.data, size_t(std::max(info.model.length, 0)), 32);
    appendField(out, info.instrumentNumber, 32, 32);
    append<double>(out, doubleOrZero(info.gpsLongitude));
    append<double>(out, doubleOrZero(info.gpsLatitude));
    append<int32_t>(out, roundToInt32(double(floatOrZero(info.gpsAltitude))));
    // Null data forces the length to 0, so the length word agrees with the bytes that follow it.
    const uint32_t commentLength = info.userComment.data ? uint32_t(std::max(info.userComment.length, 0)) : 0;
    append<uint32_t>(out, commentLength);
    appendField(out, info.userComment.data, commentLength, commentLength);
    append<uint32_t>(out, l);
    appendField(out, STANDARD_MAGIC, 16, 16);

    // Starts from an empty record so that nothing of the caller's old image remains. The size is
    // that of the JPEG in the tags, not of the matrix.
    image = Image();
    image.format = 6;
    image.width = int32_t(info.imageWidth);
    image.height = int32_t(info.imageHeight);
    image.data.assign(out.data(), out.size());
    return true;
}

// Builds a picture from the bytes of a file and hands ownership to the caller. A step that fails
// or throws gives null, so no exception leaves the method. It does not test the trailer itself.
StandardRImage* ImageFactory::createStandardRImage(const BareBlock& block)
{
    try {
        auto picture = std::make_unique<StandardRImage>();
        // The defaults have to come before the tags, because standard_image_from_tags keeps what
        // the tags do not supply.
        picture->setDefault();
        picture->setDefaultCapability();
        // The tag reader takes a 32-bit length.
        if (block.isEmpty() || block.length > std::numeric_limits<uint32_t>::max())
            return nullptr;
        Image jpeg;
        if (!jpegImageOfBlock(jpeg, block) || !picture->setThermalJPEG(jpeg))
            return nullptr;
        TagSetPtr set(picture_tags_new());
        if (!set || picture_tags_read(jpeg.data.bytes(), uint32_t(jpeg.data.length), set.get()) != PICTURE_TAGS_OK
            || !standard_image_from_tags(picture.get(), set.get()))
            return nullptr;
        return picture.release();
    } catch (...) {
        return nullptr;
    }
}

// Writes the picture into `out`, which changes only on success. A JPEG of format 6 passed as
// `thermal` replaces the picture's own image data, but the carried tags still come from the
// picture's JPEG.
bool ImageFactory::saveStandardRImage(SharedBlock& out, const StandardRImage* picture, const Image& thermal)
{
    try {
        if (!picture)
            return false;
        TagSetPtr set(picture_tags_new());
        if (!set)
            return false;
        // A missing, unsized or oversized JPEG gives a cleared set. Otherwise its tags are read so
        // that those without a record survive the save; the result is ignored, so a failed read
        // does not stop it.
        const Image own = picture->thermalJPEG();
        if (own.data.isEmpty() || (own.width == 0 && own.height == 0)
            || own.data.length > std::numeric_limits<uint32_t>::max())
            picture_tags_clear(set.get());
        else
            picture_tags_read(own.data.bytes(), uint32_t(own.data.length), set.get());

        // The JPEG to be tagged, without a standard block and trailer it may carry, so
        // that a picture saved again does not grow by a block.
        const SharedBlock& chosen = thermal.format == 6 && !thermal.data.isEmpty() ? thermal.data : own.data;
        // The limit is that of int32_t because a TagBuffer keeps its length in that type.
        if (chosen.isEmpty() || chosen.length > uint64_t(std::numeric_limits<int32_t>::max()))
            return false;
        setTag(set->info.jpeg, chosen.bytes(), size_t(standard_jpeg_part_length(chosen.bytes(), chosen.length)));

        // Runs after the carried tags are read, so that the records win, and before the
        // sanitising, which has to see the final values. Both arguments are non-null here, so the
        // result needs no test.
        standard_image_to_tags(set.get(), picture);
        // Valid pictures whose values the writer's checks would refuse (brightness 100,
        // direction 360, an invalid carried GPS time stamp) are brought into range.
        picture_tags_sanitise(set.get(), false);
        Image image;
        if (!standard_file_write(image, set.get()) || image.data.isEmpty())
            return false;
        out = image.data;
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace OndraSDK
