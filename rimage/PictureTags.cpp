/*
 * Moves picture metadata between a JPEG's tags and a PictureTagSet, in both directions. Reading
 * takes the standard block first, then the tag lists, the plain JPEG, the thumbnail, the chunks
 * and the measuring rules; where a block was read, its values win over the matching tags. Writing
 * reopens the JPEG stored in the set, applies the info, thermal, rule and measure groups in turn
 * and saves the result. Fields filled with 0xFF bytes mean absent and are skipped on writing. The
 * set owns its buffers through malloc and free, so release must come before clear.
 */
#include "rimage/PictureTags.h"

#include "rimage/NumberRules.h"
#include "rimage/StandardBlock.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace OndraSDK {

// ---------------------------------------------------------------------------------------
// Absence

bool tag_absent(uint8_t v) { return v == 0xFF; }
// Only the first byte decides: a text starting with a zero byte is present but empty, and one
// starting with 0xFF is absent.
bool tag_absent(const char* text) { return !text || uint8_t(text[0]) == 0xFF; }

// The all-ones pattern is a NaN, which compares unequal even to itself, so the bits are compared.
// Other NaN patterns count as present.
bool tag_absent(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return bits == 0xFFFFFFFFu;
}

// Only the low 32 bits decide; the all-ones double from tag_absent_double and from
// picture_tags_clear meets this test.
bool tag_absent(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return uint32_t(bits) == 0xFFFFFFFFu;
}

// Length and pointer must both be set, so a buffer that has a length but no data yet still counts
// as absent.
bool tag_absent(const TagBuffer& b) { return b.length <= 0 || !b.data; }

// Builds the marker from its bits, since no ordinary float literal yields this pattern.
float tag_absent_float()
{
    const uint32_t bits = 0xFFFFFFFFu;
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

double tag_absent_double()
{
    const uint64_t bits = ~uint64_t(0);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

// ---------------------------------------------------------------------------------------
// Set lifetime

namespace {

void freeBuffer(TagBuffer& b)
{
    // Resetting both fields makes a second release harmless and turns the buffer absent.
    std::free(b.data);
    b.data = nullptr;
    b.length = 0;
}

// Replaces the buffer with a private copy. The old bytes are freed first, so the source must not
// lie inside the same buffer, and a failed call leaves it absent rather than unchanged.
bool setBuffer(TagBuffer& b, const void* bytes, uint64_t n)
{
    freeBuffer(b);
    // Length 0 succeeds with an absent buffer; a null source with a length fails. The upper limit
    // exists because TagBuffer keeps its length as int32.
    if (!bytes || n == 0 || n > 0x7FFFFFFF)
        return n == 0;
    b.data = static_cast<uint8_t*>(std::malloc(size_t(n)));
    if (!b.data)
        return false;
    std::memcpy(b.data, bytes, size_t(n));
    b.length = int32_t(n);
    return true;
}

// Drops pointers without freeing them. It runs after the 0xFF fill, which has turned every pointer
// into a meaningless address. A new owned pointer in the set must be added here and in the release
// functions.
void nullBuffers(PictureTagSet* s)
{
    PictureTagInfo& i = s->info;
    for (TagBuffer* b : {&i.imageDescription, &i.thumbnail, &i.jpeg, &i.lensModel, &i.artist, &i.copyright,
                         &i.userVoiceComment, &i.userComment, &i.makerNote, &i.make, &i.bodySerialNumber,
                         &i.model, &i.software, &s->thermal.chunk60002, &s->thermal.chunk60003})
        *b = TagBuffer{nullptr, 0};
    s->rule.matrix = nullptr;
    s->rule.rules = nullptr;
}

} // namespace

// The set starts zeroed, not absent. Its null pointers can be released at once, but its scalars
// count as present: an untouched dateTime, for one, is an empty text that validDate refuses.
// Returns null when memory runs out.
PictureTagSet* picture_tags_new()
{
    return static_cast<PictureTagSet*>(std::calloc(1, sizeof(PictureTagSet)));
}

void picture_tags_free(PictureTagSet* set)
{
    picture_tags_release(set);
    std::free(set);
}

// Frees just the buffers of the info part, for a PictureTagInfo used on its own; the scalars keep
// their values.
void picture_tags_release_info(PictureTagInfo* i)
{
    if (!i)
        return;
    for (TagBuffer* b : {&i->imageDescription, &i->thumbnail, &i->jpeg, &i->lensModel, &i->artist, &i->copyright,
                         &i->userVoiceComment, &i->userComment, &i->makerNote, &i->make, &i->bodySerialNumber,
                         &i->model, &i->software})
        freeBuffer(*b);
}

// Leaves the scalars alone, so ruleCount may stay above 0 while rules is null;
// picture_tags_put_rules therefore checks both.
void picture_tags_release(PictureTagSet* set)
{
    if (!set)
        return;
    picture_tags_release_info(&set->info);
    freeBuffer(set->thermal.chunk60002);
    freeBuffer(set->thermal.chunk60003);
    std::free(set->rule.matrix);
    std::free(set->rule.rules);
    set->rule.matrix = nullptr;
    set->rule.rules = nullptr;
}

// Frees nothing. A set that still owns buffers must go through picture_tags_release first, as
// picture_tags_read does, or those buffers are lost.
void picture_tags_clear(PictureTagSet* set)
{
    if (!set)
        return;
    // One fill marks floats, doubles, bytes and texts absent together, because each tag_absent
    // overload looks for 0xFF bytes.
    std::memset(set, 0xFF, sizeof *set);
    nullBuffers(set);
    // Sizes and counts use 0 for nothing there; the 0xFF fill would otherwise read as a huge size.
    set->info.imageWidth = 0;
    set->info.imageHeight = 0;
    set->rule.width = 0;
    set->rule.height = 0;
    set->rule.ruleCount = 0;
}

// ---------------------------------------------------------------------------------------
// User comment

namespace {

// Splits a raw UserComment value (8-byte code head, then the text).
uint8_t* commentFromValue(const uint8_t* data, uint64_t size, uint32_t format, int32_t* code, uint32_t* length)
{
    // The result is a fresh malloc block without a terminator, which the caller must free. Code
    // and length are written only on success, and either pointer may be null.
    if (!data || size == 0)
        return nullptr;
    int32_t c = -1;
    // The bounded length lets a head that fills all 8 bytes compare without reading on into the
    // text. A value below 8 bytes cannot hold a head and keeps c at -1.
    if (size >= 8) {
        const std::string head(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), 8));
        if (head == "ASCII")
            c = 0;
        else if (head == "JIS")
            c = 1;
        else if (head == "UNICODE")
            c = 2;
    }
    uint64_t skip = 8;
    if (c < 0) {
        // Pictures written before the code head was stored hold the bare text as BYTE.
        if (format != EXIF_FORMAT_BYTE)
            return nullptr;
        c = 0;
        skip = 0;
    }
    const uint64_t n = size - skip;
    // At least one byte is requested, so a comment that consists of the head alone returns a
    // non-null pointer with length 0 and differs from a failure. A 10-byte ASCII value leaves 10 -
    // 8 = 2 text bytes.
    auto* out = static_cast<uint8_t*>(std::malloc(n ? size_t(n) : 1));
    if (!out)
        return nullptr;
    if (n)
        std::memcpy(out, data + skip, size_t(n));
    if (code)
        *code = c;
    if (length)
        *length = uint32_t(n);
    return out;
}

} // namespace

uint8_t* tag_get_user_comment(TagFileCell* file, int32_t* code, uint32_t* length)
{
    TagValue* v = tag_file_get_tag(file, EXIF_TAG_USER_COMMENT_ID, TAG_KIND_EXIF);
    if (!v)
        return nullptr;
    uint8_t* out = commentFromValue(v->data, v->size, v->format, code, length);
    // The text has been copied by now, so the reference can go whether or not the copy succeeded.
    tag_value_unref(v);
    return out;
}

uint8_t* picture_get_user_comment(const uint8_t* data, int32_t size, int32_t* code, uint32_t* length)
{
    if (!data || size <= 0)
        return nullptr;
    StandardBlockFields block;
    // The standard block has priority: if it can be read but holds no comment, the result is null
    // with length 0 and the Exif comment is not consulted.
    if (standard_block_read(data, uint32_t(size), &block) == STANDARD_BLOCK_OK) {
        uint8_t* out = block.comment;
        // Takes the comment out of the block before the release, which would otherwise free the
        // memory being returned.
        block.comment = nullptr;
        if (code)
            *code = 0;
        if (length)
            *length = out ? block.commentLength : 0;
        standard_block_fields_release(&block);
        return out;
    }
    TagFileCell* file = tag_file_open(data, uint32_t(size));
    if (!file)
        return nullptr;
    uint8_t* out = tag_get_user_comment(file, code, length);
    tag_file_close(file);
    return out;
}

// ---------------------------------------------------------------------------------------
// Reading

namespace {

// The limit in bytes, without the 8-byte head. Reading cuts longer comments to it, whereas
// picture_tags_put_info refuses them.
constexpr uint32_t MAX_USER_COMMENT = 1024;

std::optional<double> ratio(const uint32_t* pair, bool isSigned)
{
    // A zero denominator gives no value, so the target field stays as it was instead of becoming
    // infinite.
    if (pair[1] == 0)
        return std::nullopt;
    if (isSigned)
        return double(int32_t(pair[0])) / double(int32_t(pair[1]));
    return double(pair[0]) / double(pair[1]);
}

// A RATIONAL whose numerator carries a signed value (temperatures below 0).
std::optional<double> signedNumerator(const uint32_t* pair)
{
    if (pair[1] == 0)
        return std::nullopt;
    // Numerator 0xFFFFEC78 is -5000 as int32, so over 1000 it gives -5.0; read unsigned it would
    // exceed four million.
    return double(int32_t(pair[0])) / double(pair[1]);
}

void copyText(char* field, size_t fieldSize, const uint8_t* bytes, uint32_t count, uint32_t atLeast)
{
    // A value that is too short is ignored as a whole, leaving the field absent rather than half
    // filled. A longer one is cut to the field, and no terminator is added.
    if (count < atLeast)
        return;
    std::memcpy(field, bytes, std::min<size_t>(fieldSize, count));
}

// Carries one read through the tag passes. The block flag has to be right before the first pass,
// since the handlers use it to skip tags whose value the block already gave. The FromTags flags
// record which position values still need their sign from a reference tag.
struct Reader
{
    PictureTagSet* set;
    TagFileCell* file;
    bool block;              // a standard block was read
    bool dateFromDateTime = false;
    bool dateFromDigitized = false;
    bool latitudeFromTags = false;
    bool longitudeFromTags = false;
    bool altitudeFromTags = false;

    // Resolves competing date tags in whatever order they are listed. Between 306 and 36868 the
    // first one seen wins. 36867 sets no flag, so it is kept only until one of the other two
    // arrives.
    void date(const uint8_t* v, uint32_t count, uint16_t tag)
    {
        if (block)
            return;
        if (tag == 306 && dateFromDigitized)
            return;
        if (tag == 36868 && dateFromDateTime)
            return;
        if (tag == 36867 && (dateFromDateTime || dateFromDigitized))
            return;
        // The form YYYY:MM:DD HH:MM:SS shrinks to 14 characters by dropping colons and spaces. The
        // array starts zeroed and n stops at 14, so the last byte remains a terminator.
        char digits[15] = {};
        size_t n = 0;
        for (uint32_t i = 0; i < count && i < 20 && n < 14; ++i) {
            if (v[i] == 0)
                break;
            if (v[i] != ':' && v[i] != ' ')
                digits[n++] = char(v[i]);
        }
        std::memcpy(set->info.dateTime, digits, 15);
        dateFromDateTime |= tag == 306;
        dateFromDigitized |= tag == 36868;
    }

    // Needs non-null values and a count of at least 1, which picture_tags_read checks, because
    // several cases read v[0] directly.
    void bytesItem(const TagListItem* it)
    {
        PictureTagInfo& info = set->info;
        ThermalTagInfo& th = set->thermal;
        const auto* v = static_cast<const uint8_t*>(it->values);
        const uint32_t n = it->count;
        // The kind must be tested before the number, as low numbers are reused: tag 1 is the
        // latitude reference here but the shelter flag under TAG_KIND_IFRF.
        if (it->kind == TAG_KIND_EXIF || it->kind == TAG_KIND_EXIF_OTHER) {
            // Byte-format GPS tags come from the GPS directory, or from IFD 0 in older files.
            switch (it->tag) {
            case 0: if (n >= 4) std::memcpy(info.gpsVersionId, v, 4); return;
            case 1: if (n >= 2) std::memcpy(info.gpsLatitudeRef, v, 2); return;
            case 3: if (n >= 2) std::memcpy(info.gpsLongitudeRef, v, 2); return;
            case 16: if (n >= 2) std::memcpy(info.gpsImgDirectionRef, v, 2); return;
            case 5: info.gpsAltitudeRef = v[0]; return;
            case 29: copyText(info.gpsDateStamp, 11, v, n, 11); return;
            default: break;
            }
        }
        if (it->kind == TAG_KIND_EXIF) {
            // The first value wins. A make, model or comment that readBlock has stored is
            // therefore not replaced by a tag, and a repeated tag is ignored.
            auto ifEmpty = [&](TagBuffer& b) {
                if (tag_absent(b))
                    setBuffer(b, v, n);
            };
            switch (it->tag) {
            case 270: ifEmpty(info.imageDescription); break;
            case 271: ifEmpty(info.make); break;
            case 272: ifEmpty(info.model); break;
            case 305: ifEmpty(info.software); break;
            case 315: ifEmpty(info.artist); break;
            case 33432: ifEmpty(info.copyright); break;
            case 37500: ifEmpty(info.makerNote); break;
            case 42036: ifEmpty(info.lensModel); break;
            case 42016:
                // The field takes 32 characters and the terminator, so a value of 32 bytes or
                // fewer is skipped.
                if (n > 32)
                    std::memcpy(info.uniqueId, v, 33);
                break;
            case 306:
            case 36867:
            case 36868: date(v, n, it->tag); break;
            case 37510:
                if (tag_absent(info.userComment)) {
                    int32_t code = 0;
                    uint32_t length = 0;
                    // Fetches the value through the file rather than using v, because splitting
                    // off the code head also needs the stored format. The returned copy belongs to
                    // this case and is freed below.
                    if (uint8_t* c = tag_get_user_comment(file, &code, &length)) {
                        setBuffer(info.userComment, c, std::min(length, MAX_USER_COMMENT));
                        info.userCommentCode = code;
                        std::free(c);
                    }
                }
                break;
            default: break;
            }
            return;
        }
        if (it->kind != TAG_KIND_IFRF)
            return;
        switch (it->tag) {
        case 1: info.shelterFlag = v[0]; break;
        case 12: if (!block) copyText(info.instrumentNumber, 32, v, n, 32); break;
        case 21: if (tag_absent(info.userVoiceComment)) setBuffer(info.userVoiceComment, v, n); break;
        case 14: copyText(th.agcAlgorithmType, 32, v, n, 32); break;
        case 16: th.denoiseMode = v[0]; break;
        case 23: copyText(th.pseudoColorType, 32, v, n, 32); break;
        case 27: th.reverseFlag = v[0]; break;
        case 10: if (!block) set->measure.relativeHumidity = v[0]; break;
        default: break;
        }
    }

    void shortsItem(const TagListItem* it)
    {
        const auto* v = static_cast<const uint16_t*>(it->values);
        if (it->kind != TAG_KIND_EXIF)
            return;
        if (it->tag == 256)
            set->info.imageWidth = v[0];
        else if (it->tag == 257)
            set->info.imageHeight = v[0];
    }

    // Handles the LONG values. Entries 513, 514 and 34853 describe positions and sizes inside the
    // source file; the thermal ones carry colouring limits with packed colours.
    void longsItem(const TagListItem* it)
    {
        const auto* v = static_cast<const uint32_t*>(it->values);
        const uint32_t n = it->count;
        if (it->kind == TAG_KIND_EXIF) {
            if (it->tag == 513)
                set->info.thumbnailOffset = v[0];
            else if (it->tag == 514)
                set->info.thumbnail.length = int32_t(v[0]); // replaced by the real size later
            else if (it->tag == 34853)
                set->info.gpsInfoOffset = v[0];
            return;
        }
        if (it->kind != TAG_KIND_IFRF)
            return;
        ThermalTagInfo& th = set->thermal;
        // Unpacks the highest byte first, the inverse of packColour: 0x11223344 becomes 0x11,
        // 0x22, 0x33, 0x44.
        auto colour = [](uint8_t* out, uint32_t c) {
            out[0] = uint8_t(c >> 24);
            out[1] = uint8_t(c >> 16);
            out[2] = uint8_t(c >> 8);
            out[3] = uint8_t(c);
        };
        // Missing trailing values read as 0, so a short item cannot lead past its end.
        auto at = [&](uint32_t i) { return i < n ? v[i] : 0u; };
        // Each case pairs a tag with a colorationType, and the switch in picture_tags_put_thermal
        // must keep the same pairs and value order. With several such tags present, the last one
        // listed decides the type.
        switch (it->tag) {
        case 2: th.colorationType = 1; th.colorationHigh = int32_t(at(0)); colour(th.highColor, at(1)); break;
        case 3: th.colorationType = 2; th.colorationLow = int32_t(at(0)); colour(th.lowColor, at(1)); break;
        case 4:
            th.colorationType = 3; th.colorationHigh = int32_t(at(0)); th.colorationLow = int32_t(at(1));
            colour(th.intervalColor, at(2));
            break;
        case 22:
            th.colorationType = 4; th.colorationHigh = int32_t(at(0)); th.colorationLow = int32_t(at(1));
            colour(th.highColor, at(2)); colour(th.lowColor, at(3));
            break;
        case 24: th.colorationType = 5; th.colorationHigh = int32_t(at(0)); colour(th.highColor, at(1)); break;
        case 25: th.colorationType = 6; th.colorationLow = int32_t(at(0)); colour(th.lowColor, at(1)); break;
        case 26:
            th.colorationType = 7; th.colorationHigh = int32_t(at(0)); th.colorationLow = int32_t(at(1));
            colour(th.intervalColor, at(2));
            break;
        default: break;
        }
    }

    // Values lie as flat pairs, numerator then denominator, and the count is in pairs: value i
    // sits at v[2 * i] and v[2 * i + 1].
    void rationalsItem(const TagListItem* it)
    {
        const auto* v = static_cast<const uint32_t*>(it->values);
        const uint32_t n = it->count;
        const bool sgn = it->format == EXIF_FORMAT_SRATIONAL;
        PictureTagInfo& info = set->info;
        ThermalTagInfo& th = set->thermal;
        MeasureTagInfo& m = set->measure;
        // Gives no value beyond the count or for a zero denominator; together with store, such
        // input leaves the field untouched.
        auto f = [&](uint32_t i) -> std::optional<double> { return i < n ? ratio(v + 2 * i, sgn) : std::nullopt; };
        auto store = [](float& field, std::optional<double> x) {
            if (x)
                field = float(*x);
        };
        if (it->kind == TAG_KIND_EXIF) {
            switch (it->tag) {
            case 41988: store(info.digitalZoomRatio, f(0)); return;
            case 37379:
                if (auto b = f(0)) {
                    float r = float(*b);
                    // Restores a full 100 that was limited for storage. The writer accepts at most
                    // 99.99, so picture_tags_sanitise turns 100 into 99.99, stored as 99990/1000;
                    // reading it back lands in this window and gives 100 again.
                    if (r > 99.98f && r < 100.0001f)
                        r = 100.0f;
                    th.brightness = r;
                }
                return;
            // GPS rationals are listed with the Exif kind.
            case 2:
            case 4:
                if (!block && n >= 3) {
                    auto d = f(0), mi = f(1), s = f(2);
                    // All three parts must be valid, or the position stays absent. Degrees 30,
                    // minutes 30 and seconds 36 give 30 + 0.5 + 0.01 = 30.51, still without a
                    // sign.
                    if (d && mi && s) {
                        // Rounding through float zeroes the low bits of the double, so a position
                        // read from tags cannot match the low-word test for absence.
                        const double deg = double(float(*d + *mi / 60.0 + *s / 3600.0));
                        if (it->tag == 2) {
                            info.gpsLatitude = deg;
                            latitudeFromTags = true;
                        } else {
                            info.gpsLongitude = deg;
                            longitudeFromTags = true;
                        }
                    }
                }
                return;
            case 6:
                if (!block)
                    if (auto a = f(0)) {
                        info.gpsAltitude = float(*a);
                        altitudeFromTags = true;
                    }
                return;
            case 7:
                // Each part is stored on its own; one with a zero denominator stays absent while
                // the others are kept.
                if (n >= 3)
                    for (uint32_t i = 0; i < 3; ++i)
                        store(info.gpsTimeStamp[i], f(i));
                return;
            case 17: store(info.gpsImgDirection, f(0)); return;
            default: return;
            }
        }
        if (it->kind != TAG_KIND_IFRF)
            return;
        switch (it->tag) {
        case 8: if (!block) store(info.lens, f(0)); break;
        case 15: store(th.agcValueRange[0], f(0)); store(th.agcValueRange[1], f(1)); break;
        case 17: store(th.temporalDenoise, f(0)); break;
        case 18: store(th.spatialDenoise, f(0)); break;
        // Stored values use a full scale of 512 here and 128 for the next tag, so 256 reads as 50
        // percent sharpening and 64 as 50 percent contrast. The writer applies the inverse
        // factors.
        case 19: if (auto x = f(0)) th.sharpenPercent = float(*x * 100.0 / 512.0); break;
        case 20: if (auto x = f(0)) th.contrastPercent = float(*x * 100.0 / 128.0); break;
        case 6: if (!block) store(m.emissivity, f(0)); break;
        // For RATIONAL the numerator is still read as signed, matching picture_tags_put_measure,
        // which stores temperatures below 0 as a bit pattern in that format.
        case 7: if (!block) store(m.ambientTemperature, sgn ? f(0) : signedNumerator(v)); break;
        case 9: if (!block) store(m.subjectDistance, f(0)); break;
        case 11: if (!block) store(m.reflectedTemperature, sgn ? f(0) : signedNumerator(v)); break;
        case 13: store(m.measureRange[0], f(0)); store(m.measureRange[1], f(1)); break;
        default: break;
        }
    }

    // Reference letters give the hemisphere and the side of the sea level.
    void applyReferences()
    {
        // Runs once, after the byte and rational passes, since it needs both the references and
        // the magnitudes; a second run would flip the signs back. Positions from the standard
        // block are left alone because their flags stay false.
        PictureTagInfo& info = set->info;
        if (latitudeFromTags && info.gpsLatitudeRef[0] == 'S')
            info.gpsLatitude = -info.gpsLatitude;
        if (longitudeFromTags && info.gpsLongitudeRef[0] == 'W')
            info.gpsLongitude = -info.gpsLongitude;
        if (altitudeFromTags && info.gpsAltitudeRef == 1)
            info.gpsAltitude = -info.gpsAltitude;
    }
};

// Copies what the set needs, so the caller can release the block straight afterwards. Texts of
// fixed size are taken at their full 32 bytes, padding included.
void readBlock(PictureTagSet* set, const StandardBlockFields& b)
{
    PictureTagInfo& info = set->info;
    MeasureTagInfo& m = set->measure;
    info.blockVersion = b.version;
    // The block's 14 characters come without a terminator, so it is added in the next step.
    std::memcpy(info.dateTime, b.dateTime, 14);
    info.dateTime[14] = 0;
    setBuffer(info.make, b.make, 32);
    setBuffer(info.model, b.model, 32);
    std::memcpy(info.instrumentNumber, b.serialNumber, 32);
    info.gpsLongitude = b.longitude;
    info.gpsLatitude = b.latitude;
    info.gpsAltitude = float(b.altitude);
    info.lens = float(b.lens);
    if (b.comment && b.commentLength) {
        setBuffer(info.userComment, b.comment, std::min(b.commentLength, MAX_USER_COMMENT));
        info.userCommentCode = 0;
    }
    m.emissivity = b.emissivity;
    m.ambientTemperature = b.ambientTemperature;
    m.subjectDistance = float(b.subjectDistance);
    m.relativeHumidity = b.relativeHumidity;
    m.reflectedTemperature = b.reflectedTemperature;
    set->rule.width = b.width;
    set->rule.height = b.height;
    // The product is formed in 64 bits so that large dimensions do not wrap: 640 x 512 gives
    // 327680 cells and 1310720 bytes.
    const uint64_t cells = uint64_t(b.width) * b.height;
    if (cells && b.matrix) {
        // If this allocation fails, width and height stay set while the matrix is null, so users
        // of the matrix must test the pointer and not just the size.
        set->rule.matrix = static_cast<float*>(std::malloc(size_t(cells * 4)));
        if (set->rule.matrix)
            std::memcpy(set->rule.matrix, b.matrix, size_t(cells * 4));
    }
}

void readChunks(TagFileCell* file, ThermalTagInfo& th)
{
    TagValue** values = nullptr;
    uint32_t count = 0;
    if (tag_file_get_chunk_values(file, &values, &count) != META_OK)
        return;
    // Tags 60002 / 60003; pictures written earlier carry them under 2 / 3.
    auto take = [&](TagBuffer& field, uint16_t tag, uint16_t oldTag) {
        const TagValue* found = nullptr;
        // The whole list is searched for the new number before the old one is tried, so the new
        // number wins wherever it stands.
        for (uint32_t i = 0; i < count && !found; ++i)
            if (values[i]->tag == tag)
                found = values[i];
        for (uint32_t i = 0; i < count && !found; ++i)
            if (values[i]->tag == oldTag)
                found = values[i];
        if (found)
            setBuffer(field, found->data, found->size);
    };
    take(th.chunk60002, 60002, 2);
    take(th.chunk60003, 60003, 3);
    // Each value carries its own reference, and the array holding them is a separate allocation,
    // so both have to be released.
    for (uint32_t i = 0; i < count; ++i)
        tag_value_unref(values[i]);
    std::free(values);
}

void readRules(TagFileCell* file, RuleTagInfo& rule)
{
    MeasureRuleTags* rules = nullptr;
    uint32_t count = 0;
    if (tag_file_get_measure_rules(file, &rules, &count) != META_OK || !rules)
        return;
    // Entries start zeroed rather than 0xFF-filled, so a rule rational with a zero denominator
    // reads as 0 and not as absent.
    rule.rules = static_cast<RuleTagEntry*>(std::calloc(count, sizeof(RuleTagEntry)));
    if (rule.rules) {
        for (uint32_t i = 0; i < count; ++i) {
            const MeasureRuleTags& r = rules[i];
            RuleTagEntry& e = rule.rules[i];
            e.id = r.value30001;
            e.typeCode = r.value30009;
            e.flag = r.flag30002;
            std::memcpy(e.name, r.text30003, 32);
            e.flag2 = r.flag30004;
            // The reflected temperature may be below 0: its numerator is read signed.
            if (auto t = signedNumerator(r.rationals[0]))
                e.reflectedTemperature = float(*t);
            if (auto x = ratio(r.rationals[1], false))
                e.emissivity = float(*x);
            if (auto x = ratio(r.rationals[2], false))
                e.distance = float(*x);
            // Capped at the 10 points this code handles per rule, which also bounds the loop
            // below.
            e.pointCount = std::min<uint32_t>(r.count, 10);
            for (uint32_t k = 0; k < e.pointCount; ++k) {
                // Both halves are kept as unsigned bit patterns and cast back in
                // picture_tags_put_rules, so -1 travels as 0xFFFFFFFF and returns as -1.
                e.points[k][0] = uint32_t(r.signedRationals[k][0]);
                e.points[k][1] = uint32_t(r.signedRationals[k][1]);
            }
        }
        // Set only when the array exists, so a failed allocation leaves the count at 0.
        rule.ruleCount = int32_t(count);
    }
    std::free(rules);
}

} // namespace

// Fills the set from a JPEG. The set must come from picture_tags_new or have been cleared before,
// because its old pointers are freed here. On PICTURE_TAGS_NO_JPEG the tags already read stay in
// the set, but chunks and rules have not been read. The caller still has to release the set after
// any failure.
int picture_tags_read(const uint8_t* data, uint32_t size, PictureTagSet* set)
{
    if (!data || size == 0 || !set)
        return PICTURE_TAGS_NO_INPUT;
    // The order matters: clear overwrites the pointers that release needs.
    picture_tags_release(set);
    picture_tags_clear(set);
    TagFileCell* file = tag_file_open(data, size);
    if (!file)
        return PICTURE_TAGS_NO_INPUT;

    Reader r{set, file, false};
    StandardBlockFields block;
    // The block is read ahead of the tag passes so that r.block can hold back the matching tags.
    if (standard_block_read(data, size, &block) == STANDARD_BLOCK_OK) {
        readBlock(set, block);
        standard_block_fields_release(&block);
        r.block = true;
    }
    set->thermal.loaded = 1;
    set->info.sourceLength = size;

    TagList* list = tag_file_get_tags(file);
    if (!list) {
        tag_file_close(file);
        return PICTURE_TAGS_NO_INPUT;
    }
    // The count is tested as well, because bytesItem reads the first value without asking.
    for (uint32_t i = 0; i < list->bytes.count; ++i)
        if (list->bytes.items[i]->values && list->bytes.items[i]->count)
            r.bytesItem(list->bytes.items[i]);
    for (uint32_t i = 0; i < list->shorts.count; ++i)
        if (list->shorts.items[i]->values)
            r.shortsItem(list->shorts.items[i]);
    for (uint32_t i = 0; i < list->longs.count; ++i)
        if (list->longs.items[i]->values)
            r.longsItem(list->longs.items[i]);
    for (uint32_t i = 0; i < list->rationals.count; ++i)
        if (list->rationals.items[i]->values)
            r.rationalsItem(list->rationals.items[i]);
    r.applyReferences();

    // The plain bytes become info.jpeg, which picture_tags_write_buffer later opens as the base
    // for the tags.
    JpegData* picture = tag_file_picture(file);
    unsigned char* plain = nullptr;
    uint32_t plainLength = 0;
    // The length is tested separately because setBuffer reports success for 0 bytes. The
    // conditions run from left to right, so the copy happens only after a successful save.
    if (!picture || picture->count == 0 || jpeg_data_save_plain(picture, &plain, &plainLength) != META_OK
        || !setBuffer(set->info.jpeg, plain, plainLength) || plainLength == 0) {
        std::free(plain);
        tag_list_free(list);
        tag_file_close(file);
        return PICTURE_TAGS_NO_JPEG;
    }
    std::free(plain);

    // Discards the provisional length taken from tag 514, so that without a thumbnail the field
    // ends at length 0.
    freeBuffer(set->info.thumbnail);
    if (TagValue* thumb = tag_file_get_thumbnail(file)) {
        setBuffer(set->info.thumbnail, thumb->data, thumb->size);
        tag_value_unref(thumb);
    }
    tag_list_free(list);
    readChunks(file, set->thermal);
    readRules(file, set->rule);
    tag_file_close(file);
    return PICTURE_TAGS_OK;
}

// ---------------------------------------------------------------------------------------
// Writing

namespace {

// A tag list under construction; every add copies the values.
// True when the picture's Exif block states a version older than 2.3 (or none).
bool exifVersionBelow230(TagFileCell* file)
{
    ExifData* exif = jpeg_data_get_exif_data(tag_file_picture(file));
    // Having no Exif data counts as older, so the caller then writes the version tag.
    if (!exif)
        return true;
    ExifEntry* e = exif_content_get_entry(exif->ifd[EXIF_IFD_EXIF], EXIF_TAG_EXIF_VERSION);
    // The version is four ASCII digits of fixed width, so byte order equals numeric order: 0221
    // sorts below 0230, and 0231 does not. It is compared before the unref, as the entry belongs
    // to the Exif data.
    const bool below = !e || !e->data || e->size < 4 || std::memcmp(e->data, "0230", 4) < 0;
    exif_data_unref(exif);
    return below;
}

// Gathers tags so they reach the file in a single call. One failed add makes the builder fail for
// good, which lets callers add many tags and test only the result of set. The destructor frees the
// list, so an early return needs no cleanup.
class ListBuilder
{
public:
    ListBuilder() : m_list(tag_list_new()) {}
    ~ListBuilder() { tag_list_free(m_list); }
    TagList* list() const { return m_list; }
    bool ok() const { return m_list && m_ok; }

    void bytes(uint32_t kind, uint16_t tag, uint32_t format, const void* data, uint32_t n)
    {
        // The head serves only as a template for kind, tag and format; the values are passed
        // separately.
        const TagListItem head{kind, tag, format, nullptr, 0};
        add(tag_item_new_bytes(static_cast<const unsigned char*>(data), n, &head), tag_list_add_bytes);
    }
    void text(uint32_t kind, uint16_t tag, const TagBuffer& b)
    {
        // Skips absent buffers, so callers can pass optional texts without a test of their own.
        if (!tag_absent(b))
            bytes(kind, tag, EXIF_FORMAT_ASCII, b.data, uint32_t(b.length));
    }
    void longs(uint32_t kind, uint16_t tag, const std::vector<uint32_t>& v)
    {
        const TagListItem head{kind, tag, EXIF_FORMAT_LONG, nullptr, 0};
        add(tag_item_new_longs(v.data(), uint32_t(v.size()), &head), tag_list_add_longs);
    }
    void rationals(uint32_t kind, uint16_t tag, uint32_t format, const std::vector<uint32_t>& pairs)
    {
        // The vector holds numerators and denominators in turn, so its size must be even; four
        // numbers make two rationals.
        const TagListItem head{kind, tag, format, nullptr, 0};
        add(tag_item_new_rationals(pairs.data(), uint32_t(pairs.size() / 2), &head), tag_list_add_rationals);
    }
    int set(TagFileCell* file) { return ok() ? tag_file_set_tags(file, m_list) : META_NO_MEMORY; }

private:
    void add(TagListItem* item, int (*adder)(TagList*, TagListItem*))
    {
        // After a successful add the list owns the item; otherwise it is still ours and must be
        // freed here.
        if (!item || !m_list || adder(m_list, item) != META_OK) {
            tag_item_free(item);
            m_ok = false;
        }
    }

    TagList* m_list;
    bool m_ok = true;
};

// Numerators of x1000 rationals, rounded half away from zero in the field's precision.
uint32_t unsignedThousandths(float v) { return saturateRound<uint32_t>(double(v * 1000.0f)); }
// Negative values keep their two's-complement pattern: -5.0 becomes -5000, which is 0xFFFFEC78.
// NaN or a product outside int32 gives the pattern of INVALID_INT32.
uint32_t signedThousandths(float v) { return uint32_t(roundToInt32(double(v * 1000.0f))); }
// Whole degrees: trunc(v) x 1000, signed, saturated.
uint32_t wholeThousandths(float v)
{
    // The product is formed in 64 bits before the clamp, as 32 bits could overflow. -20.7
    // truncates to -20 and gives -20000.
    return uint32_t(int32_t(std::clamp<int64_t>(int64_t(truncToInt32(v)) * 1000, INT32_MIN, INT32_MAX)));
}

bool validDate(const char* d)
{
    auto two = [d](int at) { return (d[at] - '0') * 10 + (d[at + 1] - '0'); };
    // Stops at the first zero byte, so a shorter text is refused before its later digits are read.
    for (int i = 0; i < 14; ++i)
        if (d[i] == 0)
            return false;
    // Month, day and time fields are range-checked by position; the year is not, and days up to 31
    // pass for each month.
    const int month = two(4), day = two(6), hour = two(8), minute = two(10), second = two(12);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour >= 0 && hour <= 23 && minute >= 0
        && minute <= 59 && second >= 0 && second <= 59;
}

bool validTimeStamp(const float* t)
{
    // Comparisons with NaN are false, so a stamp with an absent part is invalid. Hours end at 23
    // and seconds at 59 exactly, so 59.5 is refused.
    return t[0] >= 0.0f && t[0] <= 23.0f && t[1] >= 0.0f && t[1] <= 59.0f && t[2] >= 0.0f && t[2] <= 59.0f;
}

// Degrees, minutes and seconds of |v|, each x1000; false when out of range.
bool gpsPosition(double v, std::vector<uint32_t>* out)
{
    // The sign is dropped here; the caller has to record it as a reference letter.
    v = std::fabs(v);
    if (!std::isfinite(v) || v > 360.0)
        return false;
    // For 30.51 this gives 30 degrees, trunc(30.6) = 30 minutes and 0.6 x 60 = 36 seconds, stored
    // as 30000, 30000 and 36000, each over 1000.
    const double d = std::trunc(v);
    const double m = std::trunc((v - d) * 60.0);
    const double s = ((v - d) * 60.0 - m) * 60.0;
    if (m < 0 || m > 60 || s < 0 || s > 60)
        return false;
    *out = {uint32_t(d) * 1000, 1000, uint32_t(m) * 1000, 1000, saturateRound<uint32_t>(s * 1000.0), 1000};
    return true;
}

const char* userCommentHead(int32_t code)
{
    // Every literal spells out its zero padding because the caller copies exactly 8 bytes. Unknown
    // codes fall back to ASCII.
    switch (code) {
    case 1: return "JIS\0\0\0\0\0";
    case 2: return "UNICODE\0";
    default: return "ASCII\0\0\0";
    }
}

} // namespace

// Validates and collects the info tags, then stores them with one call at the end. A refused value
// returns before that call, so no collected tag is written. The thumbnail is the exception, as it
// goes into the file directly; after a failure the open file should be dropped, as
// picture_tags_write_buffer does.
int picture_tags_put_info(TagFileCell* file, const PictureTagInfo* info)
{
    if (!file || !info)
        return PICTURE_TAGS_INFO_FAILED;
    const PictureTagInfo& i = *info;
    ListBuilder l;
    if (!tag_absent(i.uniqueId))
        l.bytes(TAG_KIND_EXIF, 42016, EXIF_FORMAT_ASCII, i.uniqueId, 33);
    // A size of 0 is the absence mark here and writes no tag.
    if (i.imageWidth)
        l.longs(TAG_KIND_EXIF, 256, {i.imageWidth});
    if (i.imageHeight)
        l.longs(TAG_KIND_EXIF, 257, {i.imageHeight});
    l.text(TAG_KIND_EXIF, 270, i.imageDescription);
    if (!tag_absent(i.thumbnail)
        && tag_file_set_thumbnail(file, i.thumbnail.data, uint32_t(i.thumbnail.length)) != META_OK)
        return PICTURE_TAGS_INFO_FAILED; // 20
    if (!tag_absent(i.dateTime)) {
        if (!validDate(i.dateTime))
            return PICTURE_TAGS_INFO_FAILED; // 29
        const char* d = i.dateTime;
        char text[20];
        // The precisions pick pieces out of the undivided digits. The result is 19 characters plus
        // the terminator, which fills the 20 bytes stored below.
        std::snprintf(text, sizeof text, "%.4s:%.2s:%.2s %.2s:%.2s:%.2s", d, d + 4, d + 6, d + 8, d + 10, d + 12);
        l.bytes(TAG_KIND_EXIF, 306, EXIF_FORMAT_ASCII, text, 20);
    }
    if (!tag_absent(i.lens))
        l.rationals(TAG_KIND_IFRF, 8, EXIF_FORMAT_RATIONAL, {unsignedThousandths(i.lens), 1000});
    if (!tag_absent(i.digitalZoomRatio))
        l.rationals(TAG_KIND_EXIF, 41988, EXIF_FORMAT_RATIONAL, {unsignedThousandths(i.digitalZoomRatio), 1000});
    l.text(TAG_KIND_EXIF, 42036, i.lensModel);
    if (!tag_absent(i.shelterFlag))
        l.bytes(TAG_KIND_IFRF, 1, EXIF_FORMAT_BYTE, &i.shelterFlag, 1);
    l.text(TAG_KIND_EXIF, 315, i.artist);
    l.text(TAG_KIND_EXIF, 33432, i.copyright);
    if (!tag_absent(i.userVoiceComment))
        l.bytes(TAG_KIND_IFRF, 21, EXIF_FORMAT_BYTE, i.userVoiceComment.data, uint32_t(i.userVoiceComment.length));
    if (!tag_absent(i.userComment)) {
        // An overlong comment fails the whole call rather than being cut.
        if (uint32_t(i.userComment.length) > MAX_USER_COMMENT)
            return PICTURE_TAGS_INFO_FAILED; // 29
        std::vector<uint8_t> value(8 + size_t(i.userComment.length));
        // A cleared set holds 0xFF bytes in the code; that is treated as ASCII.
        std::memcpy(value.data(), userCommentHead(uint8_t(i.userCommentCode) == 0xFF ? 0 : i.userCommentCode), 8);
        std::memcpy(value.data() + 8, i.userComment.data, size_t(i.userComment.length));
        l.bytes(TAG_KIND_EXIF, 37510, EXIF_FORMAT_UNDEFINED, value.data(), uint32_t(value.size()));
    }
    if (!tag_absent(i.instrumentNumber))
        l.bytes(TAG_KIND_IFRF, 12, EXIF_FORMAT_BYTE, i.instrumentNumber, 32);
    if (!tag_absent(i.makerNote))
        l.bytes(TAG_KIND_EXIF, 37500, EXIF_FORMAT_UNDEFINED, i.makerNote.data, uint32_t(i.makerNote.length));
    l.text(TAG_KIND_EXIF, 271, i.make);
    l.text(TAG_KIND_EXIF, 42033, i.bodySerialNumber);
    // LensModel and BodySerialNumber came with Exif 2.3: a picture that carries them says
    // so in its ExifVersion (an older version stated by the JPEG is raised to "0230").
    if ((!tag_absent(i.lensModel) || !tag_absent(i.bodySerialNumber)) && exifVersionBelow230(file))
        l.bytes(TAG_KIND_EXIF, 36864, EXIF_FORMAT_UNDEFINED, "0230", 4);
    l.text(TAG_KIND_EXIF, 272, i.model);
    l.text(TAG_KIND_EXIF, 305, i.software);
    if (!tag_absent(i.gpsVersionId[0]))
        l.bytes(TAG_KIND_EXIF_OTHER, 0, EXIF_FORMAT_BYTE, i.gpsVersionId, 4);
    if (!tag_absent(i.gpsDateStamp))
        l.bytes(TAG_KIND_EXIF_OTHER, 29, EXIF_FORMAT_ASCII, i.gpsDateStamp, 11);
    // Only the first part is tested for absence. If a later part is missing, validTimeStamp fails
    // and so does the call.
    if (!tag_absent(i.gpsTimeStamp[0])) {
        if (!validTimeStamp(i.gpsTimeStamp))
            return PICTURE_TAGS_INFO_FAILED; // 29
        l.rationals(TAG_KIND_EXIF_OTHER, 7, EXIF_FORMAT_RATIONAL,
                    {unsignedThousandths(i.gpsTimeStamp[0]), 1000, unsignedThousandths(i.gpsTimeStamp[1]), 1000,
                     unsignedThousandths(i.gpsTimeStamp[2]), 1000});
    }
    if (!tag_absent(i.gpsImgDirection)) {
        // The test is written positively so that a NaN other than the absence pattern is refused
        // too. picture_tags_sanitise wraps angles into this range beforehand.
        if (!(i.gpsImgDirection >= 0.0f && i.gpsImgDirection <= 359.99f))
            return PICTURE_TAGS_INFO_FAILED; // 29
        if (!tag_absent(i.gpsImgDirectionRef))
            l.bytes(TAG_KIND_EXIF_OTHER, 16, EXIF_FORMAT_ASCII, i.gpsImgDirectionRef, 2);
        l.rationals(TAG_KIND_EXIF_OTHER, 17, EXIF_FORMAT_RATIONAL, {unsignedThousandths(i.gpsImgDirection), 1000});
    }
    std::vector<uint32_t> position;
    if (!tag_absent(i.gpsLatitude)) {
        if (!gpsPosition(i.gpsLatitude, &position))
            return PICTURE_TAGS_INFO_FAILED; // 29
        // Two bytes are stored, the letter and the literal's terminator. Zero counts as north, and
        // in the same way as east below.
        l.bytes(TAG_KIND_EXIF_OTHER, 1, EXIF_FORMAT_ASCII, i.gpsLatitude < 0 ? "S" : "N", 2);
        l.rationals(TAG_KIND_EXIF_OTHER, 2, EXIF_FORMAT_RATIONAL, position);
    }
    if (!tag_absent(i.gpsLongitude)) {
        if (!gpsPosition(i.gpsLongitude, &position))
            return PICTURE_TAGS_INFO_FAILED; // 29
        l.bytes(TAG_KIND_EXIF_OTHER, 3, EXIF_FORMAT_ASCII, i.gpsLongitude < 0 ? "W" : "E", 2);
        l.rationals(TAG_KIND_EXIF_OTHER, 4, EXIF_FORMAT_RATIONAL, position);
    }
    if (!tag_absent(i.gpsAltitude)) {
        // The sign goes into the reference byte and the magnitude into the rational: -12.5 becomes
        // reference 1 with 12500/1000, which applyReferences turns back into -12.5.
        const uint8_t ref = i.gpsAltitude < 0 ? 1 : 0;
        l.bytes(TAG_KIND_EXIF_OTHER, 5, EXIF_FORMAT_BYTE, &ref, 1);
        l.rationals(TAG_KIND_EXIF_OTHER, 6, EXIF_FORMAT_RATIONAL, {unsignedThousandths(std::fabs(i.gpsAltitude)), 1000});
    }
    return l.set(file) == META_OK ? PICTURE_TAGS_OK : PICTURE_TAGS_INFO_FAILED;
}

namespace {

uint32_t packColour(const uint8_t* c)
{
    // Each byte is widened before the shift; as a plain int, a first byte of 0x80 or more would be
    // shifted into the sign bit.
    return (uint32_t(c[0]) << 24) | (uint32_t(c[1]) << 16) | (uint32_t(c[2]) << 8) | uint32_t(c[3]);
}

// Stores one chunk value under `tag` and drops pieces stored under the old tag number.
int putChunk(TagFileCell* file, const TagBuffer& value, uint16_t tag, uint16_t oldTag)
{
    const TagListItem head{TAG_KIND_CHUNK, tag, EXIF_FORMAT_BYTE, nullptr, 0};
    TagListItem* item = tag_item_new_bytes(value.data, uint32_t(value.length), &head);
    if (!item)
        return META_NO_MEMORY;
    int rc = tag_file_set_chunk_value(file, &item);
    tag_item_free(item);
    // The old pieces are removed only after the new value is stored, so a failed store does not
    // lose them.
    if (rc == META_OK)
        rc = jpeg_data_remove_chunk_streams(tag_file_picture(file), oldTag);
    return rc;
}

} // namespace

// Chunks are stored in the file before the collected tags, so a failure in the later steps can
// leave them already replaced. The other thermal tags are written together at the end.
int picture_tags_put_thermal(TagFileCell* file, const ThermalTagInfo* thermal)
{
    if (!file || !thermal)
        return PICTURE_TAGS_THERMAL_FAILED;
    const ThermalTagInfo& t = *thermal;
    ListBuilder l;
    if (!tag_absent(t.agcAlgorithmType))
        l.bytes(TAG_KIND_IFRF, 14, EXIF_FORMAT_ASCII, t.agcAlgorithmType, 32);
    // The first limit decides for the pair, so both have to be set together.
    if (!tag_absent(t.agcValueRange[0]))
        l.rationals(TAG_KIND_IFRF, 15, EXIF_FORMAT_SRATIONAL,
                    {signedThousandths(t.agcValueRange[0]), 1000, signedThousandths(t.agcValueRange[1]), 1000});
    if (!tag_absent(t.denoiseMode))
        l.bytes(TAG_KIND_IFRF, 16, EXIF_FORMAT_BYTE, &t.denoiseMode, 1);
    if (!tag_absent(t.temporalDenoise))
        l.rationals(TAG_KIND_IFRF, 17, EXIF_FORMAT_SRATIONAL, {signedThousandths(t.temporalDenoise), 1000});
    if (!tag_absent(t.spatialDenoise))
        l.rationals(TAG_KIND_IFRF, 18, EXIF_FORMAT_SRATIONAL, {signedThousandths(t.spatialDenoise), 1000});
    if (!tag_absent(t.sharpenPercent))
        l.rationals(TAG_KIND_IFRF, 19, EXIF_FORMAT_SRATIONAL, {signedThousandths(t.sharpenPercent * 512.0f / 100.0f), 1000});
    if (!tag_absent(t.contrastPercent))
        l.rationals(TAG_KIND_IFRF, 20, EXIF_FORMAT_SRATIONAL, {signedThousandths(t.contrastPercent * 128.0f / 100.0f), 1000});
    if (!tag_absent(t.brightness)) {
        if (!(t.brightness >= -99.99f && t.brightness <= 99.99f))
            return PICTURE_TAGS_THERMAL_FAILED; // 29
        l.rationals(TAG_KIND_EXIF, 37379, EXIF_FORMAT_SRATIONAL, {signedThousandths(t.brightness), 1000});
    }
    if (!tag_absent(t.pseudoColorType))
        l.bytes(TAG_KIND_IFRF, 23, EXIF_FORMAT_ASCII, t.pseudoColorType, 32);
    if (!tag_absent(t.reverseFlag))
        l.bytes(TAG_KIND_IFRF, 27, EXIF_FORMAT_BYTE, &t.reverseFlag, 1);
    const uint32_t high = uint32_t(t.colorationHigh), low = uint32_t(t.colorationLow);
    // Must stay the mirror of the switch in longsItem. Types outside 1 to 7, including a cleared
    // field, write no colouring tag.
    switch (t.colorationType) {
    case 1: l.longs(TAG_KIND_IFRF, 2, {high, packColour(t.highColor)}); break;
    case 2: l.longs(TAG_KIND_IFRF, 3, {low, packColour(t.lowColor)}); break;
    case 3: l.longs(TAG_KIND_IFRF, 4, {high, low, packColour(t.intervalColor)}); break;
    case 4: l.longs(TAG_KIND_IFRF, 22, {high, low, packColour(t.highColor), packColour(t.lowColor)}); break;
    case 5: l.longs(TAG_KIND_IFRF, 24, {high, packColour(t.highColor)}); break;
    case 6: l.longs(TAG_KIND_IFRF, 25, {low, packColour(t.lowColor)}); break;
    case 7: l.longs(TAG_KIND_IFRF, 26, {high, low, packColour(t.intervalColor)}); break;
    default: break;
    }
    if (!tag_absent(t.chunk60002) && putChunk(file, t.chunk60002, 60002, 2) != META_OK)
        return PICTURE_TAGS_THERMAL_FAILED; // 7
    if (!tag_absent(t.chunk60003) && putChunk(file, t.chunk60003, 60003, 3) != META_OK)
        return PICTURE_TAGS_THERMAL_FAILED; // 7
    return l.set(file) == META_OK ? PICTURE_TAGS_OK : PICTURE_TAGS_THERMAL_FAILED;
}

int picture_tags_put_rules(TagFileCell* file, const RuleTagInfo* rules)
{
    if (!file || !rules)
        return PICTURE_TAGS_RULES_FAILED;
    // The count is trusted only together with a non-null array. Without rules, a count of 0 is
    // still passed on to the file layer.
    const uint32_t count = rules->ruleCount > 0 && rules->rules ? uint32_t(rules->ruleCount) : 0;
    std::vector<MeasureRuleTags> out(count);
    for (uint32_t i = 0; i < count; ++i) {
        const RuleTagEntry& e = rules->rules[i];
        // One rule with too many points fails the call before the file is touched, as the rules
        // are stored only after the loop.
        if (e.pointCount > 10)
            return PICTURE_TAGS_RULES_FAILED; // 31
        MeasureRuleTags& r = out[i];
        // Zeroes the pairs beyond pointCount as well, so no unused point carries leftover bytes.
        std::memset(&r, 0, sizeof r);
        r.value30001 = e.id;
        r.value30009 = e.typeCode;
        // Flags are reduced to 0 or 1; anything but 1, such as 0xFF, is stored as 0.
        r.flag30002 = e.flag == 1 ? 1 : 0;
        std::memcpy(r.text30003, e.name, 32);
        r.flag30004 = e.flag2 == 1 ? 1 : 0;
        // The reflected temperature keeps its sign in the numerator's bit pattern.
        r.rationals[0][0] = signedThousandths(e.reflectedTemperature);
        r.rationals[0][1] = 1000;
        r.rationals[1][0] = unsignedThousandths(e.emissivity);
        r.rationals[1][1] = 1000;
        r.rationals[2][0] = unsignedThousandths(e.distance);
        r.rationals[2][1] = 1000;
        r.count = e.pointCount;
        for (uint32_t k = 0; k < e.pointCount; ++k) {
            r.signedRationals[k][0] = int32_t(e.points[k][0]);
            r.signedRationals[k][1] = int32_t(e.points[k][1]);
        }
    }
    return tag_file_set_measure_rules(file, out.data(), count) == META_OK ? PICTURE_TAGS_OK
                                                                         : PICTURE_TAGS_RULES_FAILED; // 22
}

int picture_tags_put_measure(TagFileCell* file, const MeasureTagInfo* measure)
{
    if (!file || !measure)
        return PICTURE_TAGS_MEASURE_FAILED;
    const MeasureTagInfo& m = *measure;
    ListBuilder l;
    if (!tag_absent(m.emissivity)) {
        // NaN fails this test as well. 0.95 is stored as 950/1000.
        if (!(m.emissivity >= 0.01f && m.emissivity <= 1.0f))
            return PICTURE_TAGS_MEASURE_FAILED; // 29
        l.rationals(TAG_KIND_IFRF, 6, EXIF_FORMAT_RATIONAL, {unsignedThousandths(m.emissivity), 1000});
    }
    // Temperatures may be below 0: RATIONAL on disk, the numerator's two's-complement pattern.
    if (!tag_absent(m.ambientTemperature))
        l.rationals(TAG_KIND_IFRF, 7, EXIF_FORMAT_RATIONAL, {signedThousandths(m.ambientTemperature), 1000});
    if (!tag_absent(m.subjectDistance))
        l.rationals(TAG_KIND_IFRF, 9, EXIF_FORMAT_RATIONAL, {unsignedThousandths(m.subjectDistance), 1000});
    if (!tag_absent(m.relativeHumidity))
        l.bytes(TAG_KIND_IFRF, 10, EXIF_FORMAT_BYTE, &m.relativeHumidity, 1);
    if (!tag_absent(m.reflectedTemperature))
        l.rationals(TAG_KIND_IFRF, 11, EXIF_FORMAT_RATIONAL, {wholeThousandths(m.reflectedTemperature), 1000});
    // The lower index stands for both limits, which are written as one tag in whole degrees.
    if (!tag_absent(m.measureRange[0]))
        l.rationals(TAG_KIND_IFRF, 13, EXIF_FORMAT_SRATIONAL,
                    {wholeThousandths(m.measureRange[0]), 1000, wholeThousandths(m.measureRange[1]), 1000});
    return l.set(file) == META_OK ? PICTURE_TAGS_OK : PICTURE_TAGS_MEASURE_FAILED;
}

// Applies the four groups to one open file and stops at the first failure, returning that group's
// code. The output vector is assigned only after a successful save, so it keeps its former content
// otherwise.
int picture_tags_write_buffer(const PictureTagSet* set, std::vector<uint8_t>* out)
{
    if (!set || !out || tag_absent(set->info.jpeg))
        return PICTURE_TAGS_NO_INPUT;
    TagFileCell* file = tag_file_open(set->info.jpeg.data, uint32_t(set->info.jpeg.length));
    if (!file)
        return PICTURE_TAGS_INFO_FAILED;
    // Closes the file on every return below, including the failures between the groups.
    std::unique_ptr<TagFileCell, void (*)(TagFileCell*)> closer(file, tag_file_close);
    if (tag_file_picture(file)->count == 0)
        return PICTURE_TAGS_INFO_FAILED;
    int rc = picture_tags_put_info(file, &set->info);
    if (rc == PICTURE_TAGS_OK)
        rc = picture_tags_put_thermal(file, &set->thermal);
    if (rc == PICTURE_TAGS_OK)
        rc = picture_tags_put_rules(file, &set->rule);
    if (rc == PICTURE_TAGS_OK)
        rc = picture_tags_put_measure(file, &set->measure);
    if (rc != PICTURE_TAGS_OK)
        return rc;
    unsigned char* bytes = nullptr;
    uint32_t length = 0;
    if (jpeg_data_save_data(tag_file_picture(file), &bytes, &length) != META_OK) {
        std::free(bytes);
        return PICTURE_TAGS_SAVE_FAILED;
    }
    // The vector takes its own copy, after which the malloc buffer from the save can be freed.
    out->assign(bytes, bytes + length);
    std::free(bytes);
    return PICTURE_TAGS_OK;
}

// The capacity is the room in out on entry and the number of bytes written on success. If the
// result does not fit, or out is null, the call fails with the capacity unchanged.
int picture_tags_write(uint8_t* out, uint32_t* capacity, const PictureTagSet* set)
{
    if (!capacity || !set || tag_absent(set->info.jpeg))
        return PICTURE_TAGS_NO_INPUT;
    std::vector<uint8_t> bytes;
    const int rc = picture_tags_write_buffer(set, &bytes);
    if (rc != PICTURE_TAGS_OK)
        return rc;
    if (!out || bytes.size() > *capacity)
        return PICTURE_TAGS_SAVE_FAILED;
    std::memcpy(out, bytes.data(), bytes.size());
    *capacity = uint32_t(bytes.size());
    return PICTURE_TAGS_OK;
}

bool picture_tags_valid_date(const char* digits14)
{
    return digits14 && validDate(digits14);
}

// Brings values into the ranges that the put functions accept, so that a single odd value does not
// make the whole write fail. Call it before writing. With emissivityToo false, an emissivity out
// of range stays and picture_tags_put_measure refuses it.
void picture_tags_sanitise(PictureTagSet* set, bool emissivityToo)
{
    if (!set)
        return;
    ThermalTagInfo& t = set->thermal;
    if (!tag_absent(t.brightness)) {
        // NaN needs its own branch, because clamp would return it unchanged.
        if (std::isnan(t.brightness))
            t.brightness = tag_absent_float();
        else
            t.brightness = std::clamp(t.brightness, -99.99f, 99.99f);
    }
    PictureTagInfo& i = set->info;
    if (!tag_absent(i.gpsImgDirection)) {
        // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 below, while 725
        // becomes 5. Infinite values and NaN become 0.
        float d = std::isfinite(i.gpsImgDirection) ? std::fmod(i.gpsImgDirection, 360.0f) : 0.0f;
        if (d < 0)
            d += 360.0f;
        // The narrow gap between 359.99 and 360 is taken as north: 359.995 becomes 0, since the
        // writer would refuse it.
        if (d > 359.99f)
            d = 0.0f;
        i.gpsImgDirection = d;
    }
    // All three parts are dropped together, since a stamp with one valid part could not be
    // written.
    if (!tag_absent(i.gpsTimeStamp[0]) && !validTimeStamp(i.gpsTimeStamp))
        for (float& f : i.gpsTimeStamp)
            f = tag_absent_float();
    // Filling the field with 0xFF marks the date absent, so the writer skips it.
    if (!tag_absent(i.dateTime) && !validDate(i.dateTime))
        std::memset(i.dateTime, 0xFF, sizeof i.dateTime);
    MeasureTagInfo& m = set->measure;
    if (emissivityToo && !tag_absent(m.emissivity) && !(m.emissivity >= 0.01f && m.emissivity <= 1.0f))
        m.emissivity = tag_absent_float();
}

} // namespace OndraSDK
