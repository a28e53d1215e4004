// Picture tag blocks: the tag vocabulary written into a JPEG and read back, the writer's
// checks and statuses, compatibility reads and the shooting-time conversions.
#include "meta/MetaTestSupport.h"
#include "tests/fixtures/rimage_fixtures.h"
#include "tests/fixtures/rimage_standard_fixture.h"

#include "rimage/PictureTags.h"
#include "rimage/ShootTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

using namespace OndraSDK;
using meta_test::Bytes;
using meta_test::makeJpeg;

namespace {

// Builds picture tag sets in memory, writes them into a JPEG, reads the bytes into a fresh set and
// compares the two. Most cases start from a cleared set, where fields are marked absent, or from
// the filled one that fullSet returns, and then change a few fields. Other cases skip the writer
// and build input through the tag access layer, libexif or the standard block fixture, which
// exercises the reader with layouts the writer does not produce. Sets are held by an owning
// pointer that frees them with picture_tags_free. The shooting-time case depends on the process
// time zone, which a scope object switches and restores.
struct SetDeleter { void operator()(PictureTagSet* s) const { picture_tags_free(s); } };
using SetPtr = std::unique_ptr<PictureTagSet, SetDeleter>;

// Clearing comes before any field is filled, since it marks the fields absent. A test then sets
// just what it needs, and what stays absent adds nothing to the written file.
SetPtr clearedSet()
{
    SetPtr s(picture_tags_new());
    picture_tags_clear(s.get());
    return s;
}

void put(TagBuffer& b, const Bytes& bytes)
{
    // Releasing the old bytes first lets a test replace a field that fullSet has already filled.
    // The pointer must therefore be null or come from malloc.
    std::free(b.data);
    b.data = static_cast<uint8_t*>(std::malloc(bytes.size()));
    std::memcpy(b.data, bytes.data(), bytes.size());
    b.length = int32_t(bytes.size());
}

void put(TagBuffer& b, const std::string& text) { put(b, Bytes(text.begin(), text.end())); }

void putText(char* field, size_t n, const std::string& text)
{
    // Zero filling keeps leftovers out of the padding, which matters where all 32 bytes of a name
    // are compared. A text as long as the field leaves no terminator, so the 32-digit unique id is
    // put into 33 bytes.
    std::memset(field, 0, n);
    std::memcpy(field, text.data(), std::min(n, text.size()));
}

Bytes bytesOf(const TagBuffer& b) { return b.data ? Bytes(b.data, b.data + b.length) : Bytes(); }
// Stops at the first zero but stays within the stored length, so it serves terminated text,
// zero-padded text and text without a terminator alike.
std::string textOf(const TagBuffer& b) { return b.data ? std::string(reinterpret_cast<char*>(b.data), strnlen(reinterpret_cast<char*>(b.data), size_t(b.length))) : std::string(); }

Bytes pattern(size_t n, uint8_t seed)
{
    Bytes b(n);
    // The product alone repeats every 256 bytes, so the shifted index adds one more every 512.
    // With seed 1, offsets 0 and 256 both give 1 while offset 512 gives 2, which lets a comparison
    // notice large blocks put together in the wrong order.
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(i * 13 + seed + (i >> 9));
    return b;
}

// Writes the set into a buffer sized from a first attempt.
int writeSet(const PictureTagSet* set, Bytes* out)
{
    std::vector<uint8_t> bytes;
    const int rc = picture_tags_write_buffer(set, &bytes);
    // The output is replaced whatever the status is, so a caller has to check the returned code
    // before using the bytes.
    out->assign(bytes.begin(), bytes.end());
    return rc;
}

SetPtr readBack(const Bytes& file)
{
    SetPtr back(picture_tags_new());
    // EXPECT is used because the fatal ASSERT form needs a function returning void. A failed read
    // is therefore recorded and the set is still returned.
    EXPECT_EQ(picture_tags_read(file.data(), uint32_t(file.size()), back.get()), PICTURE_TAGS_OK);
    return back;
}

RuleTagEntry ruleEntry(uint8_t id, uint8_t type, const char* name, uint32_t points, float reflected, float emissivity)
{
    RuleTagEntry e;
    std::memset(&e, 0, sizeof e);
    e.id = id;
    e.typeCode = type;
    e.flag = 1;
    putText(e.name, 32, name);
    e.flag2 = 0;
    e.reflectedTemperature = reflected;
    e.emissivity = emissivity;
    e.distance = 2.5f;
    e.pointCount = points;
    // Fills ten points at most, whatever count is asked for. The coordinates differ from point to
    // point: k = 3 gives 301 and 849.
    for (uint32_t k = 0; k < points && k < 10; ++k) {
        e.points[k][0] = 100 * k + 1;
        e.points[k][1] = 999 - 50 * k;
    }
    return e;
}

// Every field of the set present.
SetPtr fullSet(const Bytes& jpeg)
{
    // Returns a set that the writer accepts as it stands, so a test that changes one field can put
    // a refusal down to that change.
    SetPtr s = clearedSet();
    PictureTagInfo& i = s->info;
    put(i.jpeg, jpeg);
    putText(i.uniqueId, 33, "0123456789abcdef0123456789abcdef");
    // The explicit length keeps the zero in the string; without it the constructor would stop at
    // "Red" and the stored value would lack its terminator.
    put(i.imageDescription, std::string("Red\0", 4));
    put(i.thumbnail, makeJpeg(160, 120));
    // Fourteen digits, year to second, and the terminating zero fill the fifteen bytes.
    putText(i.dateTime, 15, "20240714140000");
    i.lens = 15.0f;
    i.digitalZoomRatio = 1.5f;
    put(i.lensModel, std::string("1.500000\0", 9));
    // Zero is a present value and differs from the absent mark, so the flag has to come back as 0.
    i.shelterFlag = 0;
    put(i.artist, std::string("Inspector\0", 10));
    put(i.copyright, std::string("(c) Calidrex\0", 13));
    put(i.userVoiceComment, pattern(40, 5));
    put(i.userComment, std::string("kiln door, left hinge"));
    i.userCommentCode = 0;
    putText(i.instrumentNumber, 32, "SN0123456789");
    put(i.makerNote, pattern(64, 9));
    put(i.make, std::string("CALIDREX\0", 9));
    put(i.bodySerialNumber, std::string("BODY42\0", 7));
    put(i.model, std::string("CX-640\0", 7));
    put(i.software, std::string("CalidrexAnalyzer 1.0\0", 21));
    const uint8_t version[4] = {2, 3, 0, 0};
    std::memcpy(i.gpsVersionId, version, 4);
    putText(i.gpsDateStamp, 11, "2024:07:14");
    i.gpsTimeStamp[0] = 12.0f;
    i.gpsTimeStamp[1] = 30.0f;
    i.gpsTimeStamp[2] = 15.5f;
    putText(i.gpsImgDirectionRef, 2, "T");
    i.gpsImgDirection = 123.25f;
    // Only signed coordinates are given here, without reference letters. The reader is expected to
    // return S and W for them, and an altitude reference of 1 for the negative altitude.
    i.gpsLatitude = -33.8688;
    i.gpsLongitude = -70.5;
    i.gpsAltitude = -12.0f;
    i.imageWidth = 0;
    i.imageHeight = 0;

    ThermalTagInfo& t = s->thermal;
    putText(t.agcAlgorithmType, 32, "Industry-Linear");
    t.agcValueRange[0] = -20.0f;
    t.agcValueRange[1] = 150.0f;
    t.denoiseMode = 1;
    t.temporalDenoise = 50.0f;
    t.spatialDenoise = 40.0f;
    t.sharpenPercent = 50.0f;
    t.contrastPercent = 50.0f;
    t.brightness = -12.5f;
    // A JPEG segment carries at most 65533 bytes of payload, so 200000 bytes cannot fit into one;
    // at least four would be needed.
    put(t.chunk60002, pattern(200000, 1));
    putText(t.pseudoColorType, 32, "IRONRED2");
    put(t.chunk60003, pattern(10, 2));
    t.reverseFlag = 1;
    t.colorationType = 4;
    t.colorationHigh = 70;
    t.colorationLow = -10;
    const uint8_t hi[4] = {0xFF, 0x10, 0x20, 0x30}, lo[4] = {0x00, 0x40, 0x80, 0xC0};
    std::memcpy(t.highColor, hi, 4);
    std::memcpy(t.lowColor, lo, 4);

    RuleTagInfo& r = s->rule;
    r.ruleCount = 3;
    // The array does not know its own length; ruleCount has to match the number of entries
    // allocated here.
    r.rules = static_cast<RuleTagEntry*>(std::calloc(3, sizeof(RuleTagEntry)));
    r.rules[0] = ruleEntry(0, 1, "Global", 2, 20.0f, 0.95f);
    // 62259/65536 is about 0.949997, just below 0.95, so it shows whether rounding stays stable
    // over repeated saves. The negative temperature checks that the sign survives.
    r.rules[1] = ruleEntry(1, 3, "Box1", 4, -7.25f, 62259.0f / 65536.0f);
    r.rules[2] = ruleEntry(2, 2, "Spot 7", 1, 35.5f, 0.5f);

    MeasureTagInfo& m = s->measure;
    m.emissivity = 0.97f;
    m.ambientTemperature = -5.0f;
    m.subjectDistance = 3.25f;
    m.relativeHumidity = 61;
    m.reflectedTemperature = -12.0f;
    m.measureRange[0] = -20.0f;
    m.measureRange[1] = 150.0f;
    return s;
}

// Reads the first four bytes of a rational straight from the file, which shows the stored scaling
// that a normal read would undo. A missing tag or a value shorter than the eight bytes of a
// rational yields 0xDEADBEEF, so the comparison fails instead of reading too far.
uint32_t rawNumerator(const Bytes& file, uint16_t tag)
{
    TagFileCell* h = tag_file_open(file.data(), file.size());
    TagValue* v = tag_file_get_tag(h, tag, TAG_KIND_IFRF);
    // The number is taken out before the value and the file are released, because the data pointer
    // belongs to the value.
    const uint32_t n = v && v->size >= 8 ? exif_get_long(v->data, EXIF_BYTE_ORDER_INTEL) : 0xDEADBEEF;
    tag_value_unref(v);
    tag_file_close(h);
    return n;
}

} // namespace

TEST(PictureTags, ClearMarksEveryFieldAbsent)
{
    SetPtr s = clearedSet();
    EXPECT_TRUE(tag_absent(s->info.uniqueId));
    EXPECT_TRUE(tag_absent(s->info.lens));
    EXPECT_TRUE(tag_absent(s->info.gpsLatitude));
    EXPECT_TRUE(tag_absent(s->info.jpeg));
    EXPECT_EQ(s->info.jpeg.data, nullptr);
    // Dimensions and the rule count are cleared to plain zero, unlike the fields around them that
    // carry an absent mark.
    EXPECT_EQ(s->info.imageWidth, 0u);
    EXPECT_TRUE(tag_absent(s->thermal.loaded));
    EXPECT_EQ(s->rule.ruleCount, 0);
    EXPECT_EQ(s->rule.matrix, nullptr);
    EXPECT_TRUE(tag_absent(s->measure.emissivity));
    // Zero must not be taken for absent, or a temperature of 0 degrees or a flag of 0 would be
    // lost.
    EXPECT_FALSE(tag_absent(0.0f));
    EXPECT_FALSE(tag_absent(uint8_t(0)));
    EXPECT_TRUE(tag_absent(tag_absent_double()));
}

TEST(PictureTags, WriteFailureTable)
{
    const Bytes jpeg = makeJpeg(32, 24);
    struct Row { const char* what; std::function<void(PictureTagSet*)> change; int status; };
    // Each row spoils one field at most, and the status names the part that refused it: info,
    // thermal, rules or measure. Some rows stand on either side of a limit, such as a user comment
    // of 1024 bytes, which is accepted, and one of 1025, which is not. Hour 24 and direction 360
    // are already out of range, since both count from zero.
    const std::vector<Row> rows = {
        {"month 13", [](PictureTagSet* s) { putText(s->info.dateTime, 15, "20241314000000"); }, PICTURE_TAGS_INFO_FAILED},
        {"year 9999", [](PictureTagSet* s) { putText(s->info.dateTime, 15, "99991231235959"); }, PICTURE_TAGS_OK},
        {"brightness 100.5", [](PictureTagSet* s) { s->thermal.brightness = 100.5f; }, PICTURE_TAGS_THERMAL_FAILED},
        {"11 points", [](PictureTagSet* s) { s->rule.rules[1].pointCount = 11; }, PICTURE_TAGS_RULES_FAILED},
        {"emissivity 1.5", [](PictureTagSet* s) { s->measure.emissivity = 1.5f; }, PICTURE_TAGS_MEASURE_FAILED},
        {"comment 1025", [](PictureTagSet* s) { put(s->info.userComment, Bytes(1025, 'a')); }, PICTURE_TAGS_INFO_FAILED},
        {"comment 1024", [](PictureTagSet* s) { put(s->info.userComment, Bytes(1024, 'a')); }, PICTURE_TAGS_OK},
        {"time stamp 24 h", [](PictureTagSet* s) { s->info.gpsTimeStamp[0] = 24.0f; }, PICTURE_TAGS_INFO_FAILED},
        {"direction 360", [](PictureTagSet* s) { s->info.gpsImgDirection = 360.0f; }, PICTURE_TAGS_INFO_FAILED},
    };
    for (const Row& row : rows) {
        // A new set for each row keeps one row's bad value from deciding the status of the next.
        SetPtr s = fullSet(jpeg);
        row.change(s.get());
        Bytes out;
        EXPECT_EQ(writeSet(s.get(), &out), row.status) << row.what;
    }
    SetPtr none = clearedSet();
    uint32_t capacity = 100;
    // The first call brings a capacity but a set without a JPEG; the second has a JPEG but neither
    // buffer nor capacity. Both end with the same status.
    EXPECT_EQ(picture_tags_write(nullptr, &capacity, none.get()), PICTURE_TAGS_NO_INPUT);
    SetPtr s = fullSet(jpeg);
    EXPECT_EQ(picture_tags_write(nullptr, nullptr, s.get()), PICTURE_TAGS_NO_INPUT);
}

TEST(PictureTags, CapacityContract)
{
    SetPtr s = fullSet(makeJpeg(32, 24));
    Bytes expected;
    ASSERT_EQ(writeSet(s.get(), &expected), PICTURE_TAGS_OK);
    // The 0xAB filling makes a partial write visible when the call fails.
    std::vector<uint8_t> buffer(expected.size(), 0xAB);
    // One byte too few must fail as a whole: the buffer stays untouched and the capacity keeps its
    // value, so it does not report the size that would be needed.
    uint32_t capacity = uint32_t(expected.size() - 1);
    EXPECT_EQ(picture_tags_write(buffer.data(), &capacity, s.get()), PICTURE_TAGS_SAVE_FAILED);
    EXPECT_EQ(capacity, expected.size() - 1);
    EXPECT_EQ(buffer, std::vector<uint8_t>(expected.size(), 0xAB));
    EXPECT_EQ(s->info.jpeg.length, int32_t(makeJpeg(32, 24).size())); // the set is unchanged
    // On success the capacity changes its meaning from room available to bytes written. Ten spare
    // bytes make the two numbers differ, and only the written part is compared afterwards.
    capacity = uint32_t(buffer.size() + 10);
    buffer.resize(capacity);
    ASSERT_EQ(picture_tags_write(buffer.data(), &capacity, s.get()), PICTURE_TAGS_OK);
    EXPECT_EQ(capacity, expected.size());
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + capacity), expected);
}

TEST(PictureTags, JpegOnlySetWritesTheJpegBack)
{
    const Bytes jpeg = makeJpeg(32, 24);
    SetPtr s = clearedSet();
    put(s->info.jpeg, jpeg);
    Bytes out;
    ASSERT_EQ(writeSet(s.get(), &out), PICTURE_TAGS_OK);
    // Byte equality shows that a set holding only a JPEG adds no empty tag directories or
    // segments.
    EXPECT_EQ(out, jpeg);
}

TEST(PictureTags, ReadAfterWriteGivesEveryField)
{
    const Bytes jpeg = makeJpeg(64, 48);
    SetPtr s = fullSet(jpeg);
    Bytes file;
    ASSERT_EQ(writeSet(s.get(), &file), PICTURE_TAGS_OK);
    SetPtr b = readBack(file);
    const PictureTagInfo& i = b->info;
    EXPECT_EQ(std::string(i.uniqueId, 32), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(textOf(i.imageDescription), "Red");
    EXPECT_EQ(bytesOf(i.thumbnail), makeJpeg(160, 120));
    EXPECT_STREQ(i.dateTime, "20240714140000");
    EXPECT_FLOAT_EQ(i.lens, 15.0f);
    EXPECT_FLOAT_EQ(i.digitalZoomRatio, 1.5f);
    EXPECT_EQ(textOf(i.lensModel), "1.500000");
    EXPECT_EQ(i.shelterFlag, 0);
    EXPECT_EQ(textOf(i.artist), "Inspector");
    EXPECT_EQ(textOf(i.copyright), "(c) Calidrex");
    EXPECT_EQ(bytesOf(i.userVoiceComment), pattern(40, 5));
    EXPECT_EQ(textOf(i.userComment), "kiln door, left hinge");
    EXPECT_EQ(i.userCommentCode, 0);
    EXPECT_EQ(std::string(i.instrumentNumber), "SN0123456789");
    EXPECT_EQ(bytesOf(i.makerNote), pattern(64, 9));
    EXPECT_EQ(textOf(i.make), "CALIDREX");
    EXPECT_EQ(textOf(i.model), "CX-640");
    EXPECT_EQ(textOf(i.software), "CalidrexAnalyzer 1.0");
    EXPECT_EQ(Bytes(i.gpsVersionId, i.gpsVersionId + 4), (Bytes{2, 3, 0, 0}));
    EXPECT_STREQ(i.gpsDateStamp, "2024:07:14");
    EXPECT_FLOAT_EQ(i.gpsTimeStamp[2], 15.5f);
    EXPECT_FLOAT_EQ(i.gpsImgDirection, 123.25f);
    EXPECT_EQ(i.gpsImgDirectionRef[0], 'T');
    // The sign is stored as a reference letter and the angle as rationals, so a small rounding
    // error is allowed: 1e-5 degrees, roughly a metre on the ground.
    EXPECT_NEAR(i.gpsLatitude, -33.8688, 1e-5);
    EXPECT_NEAR(i.gpsLongitude, -70.5, 1e-5);
    EXPECT_EQ(i.gpsLatitudeRef[0], 'S');
    EXPECT_EQ(i.gpsLongitudeRef[0], 'W');
    EXPECT_FLOAT_EQ(i.gpsAltitude, -12.0f);
    EXPECT_EQ(i.gpsAltitudeRef, 1);
    // This is the length of the whole file passed to the reader, tags included, and not that of
    // the stripped JPEG checked next.
    EXPECT_EQ(i.sourceLength, file.size());
    EXPECT_EQ(bytesOf(i.jpeg), makeJpeg(64, 48, false)); // the plain JPEG, without any APP segment
    EXPECT_EQ(i.imageWidth, 0u);

    const ThermalTagInfo& t = b->thermal;
    EXPECT_EQ(t.loaded, 1);
    EXPECT_EQ(std::string(t.agcAlgorithmType), "Industry-Linear");
    EXPECT_FLOAT_EQ(t.agcValueRange[0], -20.0f);
    EXPECT_FLOAT_EQ(t.agcValueRange[1], 150.0f);
    EXPECT_EQ(t.denoiseMode, 1);
    EXPECT_FLOAT_EQ(t.temporalDenoise, 50.0f);
    EXPECT_FLOAT_EQ(t.spatialDenoise, 40.0f);
    EXPECT_FLOAT_EQ(t.sharpenPercent, 50.0f);
    EXPECT_FLOAT_EQ(t.contrastPercent, 50.0f);
    EXPECT_FLOAT_EQ(t.brightness, -12.5f);
    EXPECT_EQ(bytesOf(t.chunk60002), pattern(200000, 1));
    EXPECT_EQ(bytesOf(t.chunk60003), pattern(10, 2));
    EXPECT_EQ(std::string(t.pseudoColorType), "IRONRED2");
    EXPECT_EQ(t.reverseFlag, 1);
    EXPECT_EQ(t.colorationType, 4u);
    EXPECT_EQ(t.colorationHigh, 70);
    EXPECT_EQ(t.colorationLow, -10);
    EXPECT_EQ(Bytes(t.highColor, t.highColor + 4), (Bytes{0xFF, 0x10, 0x20, 0x30}));
    EXPECT_EQ(Bytes(t.lowColor, t.lowColor + 4), (Bytes{0x00, 0x40, 0x80, 0xC0}));

    // Fatal on purpose of the loop below, which indexes three entries and would run past a shorter
    // array.
    ASSERT_EQ(b->rule.ruleCount, 3);
    for (int k = 0; k < 3; ++k) {
        const RuleTagEntry& w = s->rule.rules[k];
        const RuleTagEntry& r = b->rule.rules[k];
        EXPECT_EQ(r.id, w.id);
        EXPECT_EQ(r.typeCode, w.typeCode);
        EXPECT_EQ(r.flag, 1u);
        EXPECT_EQ(r.flag2, 0u);
        // All 32 bytes are compared, so the zero padding after the name has to survive as well.
        EXPECT_EQ(std::memcmp(r.name, w.name, 32), 0);
        EXPECT_NEAR(r.reflectedTemperature, w.reflectedTemperature, 1e-3);
        EXPECT_NEAR(r.emissivity, w.emissivity, 1e-3);
        EXPECT_FLOAT_EQ(r.distance, 2.5f);
        // The counts must agree before the points are compared, because the count sets the
        // compared length: eight bytes a point, so 32 bytes for the four points of Box1.
        ASSERT_EQ(r.pointCount, w.pointCount);
        EXPECT_EQ(std::memcmp(r.points, w.points, 8 * size_t(w.pointCount)), 0);
    }
    EXPECT_FLOAT_EQ(b->rule.rules[1].reflectedTemperature, -7.25f);

    const MeasureTagInfo& m = b->measure;
    EXPECT_FLOAT_EQ(m.emissivity, 0.97f);
    EXPECT_FLOAT_EQ(m.ambientTemperature, -5.0f);
    EXPECT_FLOAT_EQ(m.subjectDistance, 3.25f);
    EXPECT_EQ(m.relativeHumidity, 61);
    EXPECT_FLOAT_EQ(m.reflectedTemperature, -12.0f);
    EXPECT_FLOAT_EQ(m.measureRange[0], -20.0f);
    EXPECT_FLOAT_EQ(m.measureRange[1], 150.0f);

    // Sharpen 50 is stored as 256.
    EXPECT_EQ(rawNumerator(file, 19), 256000u);
    // Formats on disk: the comment with its code head and the maker note as UNDEFINED,
    // temperatures as RATIONAL with a signed numerator.
    TagFileCell* h = tag_file_open(file.data(), file.size());
    TagValue* comment = tag_file_get_tag(h, 37510, TAG_KIND_EXIF);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->format, uint32_t(EXIF_FORMAT_UNDEFINED));
    // The eight bytes in front of the text name its character code; userCommentCode 0 gives the
    // ASCII head.
    EXPECT_EQ(Bytes(comment->data, comment->data + 8), (Bytes{'A', 'S', 'C', 'I', 'I', 0, 0, 0}));
    tag_value_unref(comment);
    TagValue* note = tag_file_get_tag(h, 37500, TAG_KIND_EXIF);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->format, uint32_t(EXIF_FORMAT_UNDEFINED));
    tag_value_unref(note);
    TagValue* ambient = tag_file_get_tag(h, 7, TAG_KIND_IFRF);
    ASSERT_NE(ambient, nullptr);
    EXPECT_EQ(ambient->format, uint32_t(EXIF_FORMAT_RATIONAL));
    // A RATIONAL is unsigned by definition, so the numerator has to be cast to a signed type to
    // recover the sign. -5 degrees is kept in thousandths as -5000; read without the cast it would
    // be a number above four thousand million.
    EXPECT_EQ(int32_t(exif_get_long(ambient->data, EXIF_BYTE_ORDER_INTEL)), -5000);
    tag_value_unref(ambient);
    tag_file_close(h);
}

TEST(PictureTags, ScaledValuesAndRepeatedWrites)
{
    const Bytes jpeg = makeJpeg(16, 16);
    SetPtr s = fullSet(jpeg);
    // The stored scale is coarser than the float, so 99.99 comes back as exactly 100.
    s->thermal.brightness = 99.99f;
    Bytes first;
    ASSERT_EQ(writeSet(s.get(), &first), PICTURE_TAGS_OK);
    SetPtr b = readBack(first);
    EXPECT_EQ(b->thermal.brightness, 100.0f);

    // A rule emissivity of 62259/65536 gives the same numerator on every save.
    Bytes again;
    // The read returned 100, so the value is set back and both saves start from the same
    // brightness.
    b->thermal.brightness = 99.99f;
    ASSERT_EQ(writeSet(b.get(), &again), PICTURE_TAGS_OK);
    SetPtr c = readBack(again);
    // Exact equality is intended: a value that drifted a little with each save would pass a
    // tolerance. The next check tells that 0.949997 was rounded to 0.95 on the way, as the two lie
    // too far apart for a float comparison to treat them as equal.
    EXPECT_EQ(b->rule.rules[1].emissivity, c->rule.rules[1].emissivity);
    EXPECT_FLOAT_EQ(c->rule.rules[1].emissivity, 0.95f);
}

TEST(PictureTags, ColorationTypesAndUserCommentCodes)
{
    const Bytes jpeg = makeJpeg(16, 16);
    // Each type keeps only some of the limits and colours, and the conditions below spell out
    // which. Type 1, for example, has the high limit and the high colour, type 4 has both limits
    // and both colours, and type 3 has both limits with the interval colour alone.
    for (uint32_t type = 1; type <= 7; ++type) {
        SetPtr s = clearedSet();
        put(s->info.jpeg, jpeg);
        s->thermal.colorationType = type;
        s->thermal.colorationHigh = 80;
        s->thermal.colorationLow = -5;
        // The twelve bytes all differ, so a swapped colour or a changed channel order cannot go
        // unnoticed.
        const uint8_t hi[4] = {1, 2, 3, 4}, iv[4] = {5, 6, 7, 8}, lo[4] = {9, 10, 11, 0xFE};
        std::memcpy(s->thermal.highColor, hi, 4);
        std::memcpy(s->thermal.intervalColor, iv, 4);
        std::memcpy(s->thermal.lowColor, lo, 4);
        Bytes file;
        ASSERT_EQ(writeSet(s.get(), &file), PICTURE_TAGS_OK);
        SetPtr b = readBack(file);
        const ThermalTagInfo& t = b->thermal;
        EXPECT_EQ(t.colorationType, type);
        const bool hasHigh = type != 2 && type != 6, hasLow = type != 1 && type != 5;
        if (hasHigh) { EXPECT_EQ(t.colorationHigh, 80) << type; }
        if (hasLow) { EXPECT_EQ(t.colorationLow, -5) << type; }
        if (type == 1 || type == 4 || type == 5) { EXPECT_EQ(Bytes(t.highColor, t.highColor + 4), Bytes(hi, hi + 4)) << type; }
        if (type == 2 || type == 4 || type == 6) { EXPECT_EQ(Bytes(t.lowColor, t.lowColor + 4), Bytes(lo, lo + 4)) << type; }
        if (type == 3 || type == 7) { EXPECT_EQ(Bytes(t.intervalColor, t.intervalColor + 4), Bytes(iv, iv + 4)) << type; }
    }
    for (int32_t code : {0, 1, 2}) {
        SetPtr s = clearedSet();
        put(s->info.jpeg, jpeg);
        put(s->info.userComment, std::string("comment of code ") + char('0' + code));
        s->info.userCommentCode = code;
        Bytes file;
        ASSERT_EQ(writeSet(s.get(), &file), PICTURE_TAGS_OK);
        SetPtr b = readBack(file);
        EXPECT_EQ(b->info.userCommentCode, code);
        EXPECT_EQ(textOf(b->info.userComment), std::string("comment of code ") + char('0' + code));
        // Starting from -1 shows that the call really stores the code, also when the code is 0.
        int32_t outCode = -1;
        uint32_t length = 0;
        uint8_t* c = picture_get_user_comment(file.data(), int32_t(file.size()), &outCode, &length);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(outCode, code);
        // Sixteen characters of text and one digit make 17; the eight-byte code head is not
        // counted.
        EXPECT_EQ(length, 17u);
        std::free(c);
    }
}

namespace {
// Switches the time zone of the whole process for one scope. The destructor puts the earlier
// setting back even when a fatal assertion leaves the test early, so later tests see the zone they
// started with.
struct TimeZone
{
    explicit TimeZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", zone, 1);
        // The C library works from cached zone data; tzset makes it take up the new variable.
        tzset();
    }
    ~TimeZone()
    {
        // A variable that did not exist is removed again, as an empty TZ is not the same as having
        // none.
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    bool m_had;
    std::string m_old;
};
} // namespace

TEST(PictureTags, ShootingTimeInBerlin)
{
    TimeZone berlin("Europe/Berlin");
    const int64_t summer = 1720958400; // 2024-07-14 12:00:00 UTC
    // Berlin is two hours ahead of UTC in summer and one in winter, so noon UTC becomes 14:00 here
    // and 13:00 below. Both directions are checked, since an offset fixed for the whole year would
    // fail one of the dates.
    EXPECT_EQ(shootTimeText(summer), "20240714140000");
    EXPECT_EQ(shoot_time_from_digits("20240714140000"), summer);
    const int64_t winter = 1705233600; // 2024-01-14 12:00:00 UTC
    EXPECT_EQ(shootTimeText(winter), "20240114130000");
    EXPECT_EQ(shoot_time_from_digits("20240114130000"), winter);
    // A missing day and time stand for the start of the month in local time, which is 22:00 UTC on
    // 31 August.
    EXPECT_EQ(shoot_time_parse("2024-09"), 1725141600); // 2024-09-01 00:00:00 CEST
    EXPECT_EQ(shoot_time_parse(""), SHOOT_TIME_UNKNOWN);
    EXPECT_EQ(shoot_time_parse("abc"), SHOOT_TIME_UNKNOWN);
    EXPECT_EQ(shoot_time_from_digits(""), SHOOT_TIME_UNKNOWN);
    // The unknown mark is formatted like any other time and gives a date in 2105, so the text does
    // not reveal that the time was unknown.
    EXPECT_EQ(shootTimeText(SHOOT_TIME_UNKNOWN).substr(0, 4), "2105");
}

namespace {

// A picture whose tags were written the way older versions did, through the access layer.
Bytes oldStylePicture()
{
    const Bytes jpeg = makeJpeg(16, 16);
    TagFileCell* h = tag_file_open(jpeg.data(), jpeg.size());
    TagList* list = tag_list_new();
    auto bytes = [&](uint32_t kind, uint16_t tag, uint32_t format, const std::string& v) {
        const TagListItem head{kind, tag, format, nullptr, 0};
        tag_list_add_bytes(list, tag_item_new_bytes(reinterpret_cast<const unsigned char*>(v.data()), uint32_t(v.size()), &head));
    };
    // The numbers are numerator and denominator in turn, so the item count is half the vector
    // size: six numbers make three rationals.
    auto rationals = [&](uint16_t tag, const std::vector<uint32_t>& pairs) {
        const TagListItem head{TAG_KIND_EXIF, tag, EXIF_FORMAT_RATIONAL, nullptr, 0};
        tag_list_add_rationals(list, tag_item_new_rationals(pairs.data(), uint32_t(pairs.size() / 2), &head));
    };
    // Kind-1 GPS items land in IFD 0.
    bytes(TAG_KIND_EXIF, 1, EXIF_FORMAT_ASCII, std::string("S\0", 2));
    // Degrees, minutes and seconds in thousandths: 33, 52 and 7.68, which is 33.8688 degrees. The
    // letter S makes it negative on reading.
    rationals(2, {33000, 1000, 52000, 1000, 7680, 1000});
    bytes(TAG_KIND_EXIF, 3, EXIF_FORMAT_ASCII, std::string("E\0", 2));
    // 151 degrees and 12 minutes give 151.2; the letter E keeps it positive.
    rationals(4, {151000, 1000, 12000, 1000, 0, 1000});
    // A user comment without its code head, stored as BYTE.
    bytes(TAG_KIND_EXIF, 37510, EXIF_FORMAT_BYTE, "bare comment");
    EXPECT_EQ(tag_file_set_tags(h, list), META_OK);
    tag_list_free(list);
    auto chunk = [&](uint16_t tag, const Bytes& v) {
        const TagListItem head{TAG_KIND_CHUNK, tag, EXIF_FORMAT_BYTE, nullptr, 0};
        TagListItem* item = tag_item_new_bytes(v.data(), uint32_t(v.size()), &head);
        EXPECT_EQ(tag_file_set_chunk_value(h, &item), META_OK);
        tag_item_free(item);
    };
    // 70000 bytes are more than one JPEG segment can hold, so the old chunk number is also tried
    // with a value that needs splitting.
    chunk(2, pattern(70000, 3));
    chunk(3, pattern(12, 4));
    Bytes out;
    EXPECT_EQ(meta_test::saveJpeg(tag_file_picture(h), &out), META_OK);
    tag_file_close(h);
    return out;
}

} // namespace

TEST(PictureTags, CompatibilityReads)
{
    const Bytes file = oldStylePicture();
    SetPtr b = readBack(file);
    // Chunks stored under 2 and 3 arrive in the fields named after 60002 and 60003.
    EXPECT_EQ(bytesOf(b->thermal.chunk60002), pattern(70000, 3));
    EXPECT_EQ(bytesOf(b->thermal.chunk60003), pattern(12, 4));
    // Without a code head the whole value is text; no first eight bytes are cut off, and the code
    // is reported as 0.
    EXPECT_EQ(textOf(b->info.userComment), "bare comment");
    EXPECT_EQ(b->info.userCommentCode, 0);
    EXPECT_NEAR(b->info.gpsLatitude, -(33 + 52 / 60.0 + 7.68 / 3600), 1e-5);
    EXPECT_NEAR(b->info.gpsLongitude, 151.2, 1e-5);

    // Writing the set again moves the chunk values to 60002 / 60003 and drops 2 / 3.
    Bytes rewritten;
    ASSERT_EQ(writeSet(b.get(), &rewritten), PICTURE_TAGS_OK);
    // The file is opened at tag level because a normal read puts both numberings into the same
    // field and could not tell which one was stored.
    TagFileCell* h = tag_file_open(rewritten.data(), rewritten.size());
    TagValue* old2 = tag_file_get_chunk_value(h, 2);
    TagValue* new2 = tag_file_get_chunk_value(h, 60002);
    EXPECT_EQ(old2, nullptr);
    ASSERT_NE(new2, nullptr);
    EXPECT_EQ(new2->size, 70000u);
    tag_value_unref(new2);
    tag_file_close(h);
}

namespace {

// An Exif block written directly with libexif holding date tags in chosen directories.
Bytes datePicture(const std::vector<std::pair<ExifIfd, std::pair<uint16_t, std::string>>>& dates)
{
    ExifData* exif = exif_data_new();
    exif_data_set_byte_order(exif, EXIF_BYTE_ORDER_INTEL);
    for (const auto& [ifd, tv] : dates) {
        Bytes text(tv.second.begin(), tv.second.end());
        // An Exif ASCII value includes its terminating zero in the count, so it is added before
        // the size is taken.
        text.push_back(0);
        meta_test::addExifEntry(exif, ifd, tv.first, EXIF_FORMAT_ASCII, uint32_t(text.size()), text);
    }
    Bytes jpeg = meta_test::jpegWithExif(exif);
    exif_data_unref(exif);
    return jpeg;
}

} // namespace

TEST(PictureTags, DatePrecedence)
{
    struct Row { const char* what; Bytes file; const char* expected; };
    // Tag 306 is DateTime, 36868 the digitized time and 36867 the original time. DateTime wins in
    // the first row, but the last row puts the digitized time into IFD 0 and DateTime into the
    // Exif directory; the digitized time is then met first and stays. The result therefore depends
    // on the directory as well as on the tag. The colons and the space are dropped from the text.
    const std::vector<Row> rows = {
        {"DateTime beats the others",
         datePicture({{EXIF_IFD_0, {306, "2024:09:26 10:11:12"}}, {EXIF_IFD_EXIF, {36868, "2023:01:01 00:00:00"}},
                      {EXIF_IFD_EXIF, {36867, "2022:01:01 00:00:00"}}}),
         "20240926101112"},
        {"Digitized beats Original",
         datePicture({{EXIF_IFD_EXIF, {36868, "2023:01:01 01:02:03"}}, {EXIF_IFD_EXIF, {36867, "2022:01:01 00:00:00"}}}),
         "20230101010203"},
        {"Original alone", datePicture({{EXIF_IFD_EXIF, {36867, "2022:05:06 07:08:09"}}}), "20220506070809"},
        {"Digitized met first blocks DateTime",
         datePicture({{EXIF_IFD_0, {36868, "2023:01:01 01:02:03"}}, {EXIF_IFD_EXIF, {306, "2024:09:26 10:11:12"}}}),
         "20230101010203"},
    };
    for (const Row& row : rows) {
        SetPtr b = readBack(row.file);
        EXPECT_STREQ(b->info.dateTime, row.expected) << row.what;
    }
}

TEST(PictureTags, StandardBlockWinsOverTags)
{
    // A JPEG whose tags say one thing and whose appended block says another.
    SetPtr s = fullSet(makeJpeg(16, 16));
    // The tags carry no rules, so the rule part read later is left to the appended block.
    s->rule.ruleCount = 0;
    Bytes tagged;
    ASSERT_EQ(writeSet(s.get(), &tagged), PICTURE_TAGS_OK);
    rimage_fixtures::StandardPictureFields f;
    f.width = 2;
    f.height = 2;
    f.matrix = {1.0f, 2.0f, 3.0f, 4.0f};
    f.dateTime = "20200102030405";
    f.emissivity = 0.5f;
    f.ambientTemperature = 30.0f;
    f.lens = 25;
    f.subjectDistance = 9;
    f.relativeHumidity = 33;
    f.reflectedTemperature = 11.0f;
    f.make = "BLOCKMAKE";
    f.model = "BLOCKMODEL";
    f.serialNumber = "BLOCKSERIAL";
    f.longitude = 10.25;
    f.latitude = 50.5;
    f.altitude = 300;
    f.comment = "block comment";
    const Bytes file = rimage_fixtures::rimageStandardPicture(tagged, f);
    SetPtr b = readBack(file);
    const PictureTagInfo& i = b->info;
    EXPECT_STREQ(i.dateTime, "20200102030405");
    // The block's name field has a fixed width, so the length is 32 although the text has nine
    // characters; the rest is padding.
    EXPECT_EQ(i.make.length, 32);
    EXPECT_EQ(textOf(i.make), "BLOCKMAKE");
    EXPECT_EQ(textOf(i.model), "BLOCKMODEL");
    EXPECT_EQ(std::string(i.instrumentNumber, strnlen(i.instrumentNumber, 32)), "BLOCKSERIAL");
    // These are compared exactly, unlike coordinates from tags: 50.5 and 10.25 have exact binary
    // forms and do not pass through degrees, minutes and seconds.
    EXPECT_EQ(i.gpsLatitude, 50.5);
    EXPECT_EQ(i.gpsLongitude, 10.25);
    EXPECT_EQ(i.gpsAltitude, 300.0f);
    EXPECT_EQ(i.lens, 25.0f);
    EXPECT_EQ(textOf(i.userComment), "block comment");
    EXPECT_EQ(i.blockVersion, 0x0100);
    EXPECT_EQ(textOf(i.lensModel), "1.500000"); // tags the block does not carry still read
    const MeasureTagInfo& m = b->measure;
    EXPECT_EQ(m.emissivity, 0.5f);
    EXPECT_EQ(m.ambientTemperature, 30.0f);
    EXPECT_EQ(m.subjectDistance, 9.0f);
    EXPECT_EQ(m.relativeHumidity, 33);
    EXPECT_EQ(m.reflectedTemperature, 11.0f);
    ASSERT_NE(b->rule.matrix, nullptr);
    // The last cell of the 2 by 2 matrix; reaching it with the right value shows that all four
    // were carried over in order.
    EXPECT_EQ(b->rule.matrix[3], 4.0f);
    EXPECT_EQ(b->rule.width, 2);

    // The four matrix values stay in the fixture, so the zero width alone has to make the reader
    // leave the matrix out.
    f.width = 0;
    SetPtr noMatrix = readBack(rimage_fixtures::rimageStandardPicture(tagged, f));
    EXPECT_EQ(noMatrix->rule.matrix, nullptr);
    EXPECT_EQ(noMatrix->rule.width, 0);
}

TEST(PictureTags, ReadStatuses)
{
    SetPtr s(picture_tags_new());
    EXPECT_EQ(picture_tags_read(nullptr, 10, s.get()), PICTURE_TAGS_NO_INPUT);
    const uint8_t junk[] = {1, 2, 3};
    EXPECT_EQ(picture_tags_read(junk, 3, s.get()), PICTURE_TAGS_NO_JPEG);
    // The third argument leaves out the APP segments, so there is nothing to strip and the JPEG
    // has to come back byte for byte.
    const Bytes jpeg = makeJpeg(8, 8, false);
    ASSERT_EQ(picture_tags_read(jpeg.data(), uint32_t(jpeg.size()), s.get()), PICTURE_TAGS_OK);
    EXPECT_EQ(bytesOf(s->info.jpeg), jpeg);
    // The flag is set although the picture has no thermal tags: it tells that a read took place,
    // not that values were found.
    EXPECT_EQ(s->thermal.loaded, 1);
    EXPECT_TRUE(tag_absent(s->info.dateTime));
    EXPECT_TRUE(tag_absent(s->measure.emissivity));
    EXPECT_TRUE(tag_absent(s->thermal.chunk60002));
    // Reading again into the same set releases what it held.
    ASSERT_EQ(picture_tags_read(jpeg.data(), uint32_t(jpeg.size()), s.get()), PICTURE_TAGS_OK);
}

TEST(PictureTags, Sanitiser)
{
    SetPtr s = fullSet(makeJpeg(8, 8));
    // The values set here break different rules, and the sanitiser treats them differently:
    // brightness is limited to 99.99, a direction is wrapped into one turn, and a bad time or date
    // is marked absent.
    s->thermal.brightness = 150.0f;
    s->info.gpsImgDirection = 360.0f;
    s->info.gpsTimeStamp[1] = 75.0f;
    putText(s->info.dateTime, 15, "20241340000000");
    s->measure.emissivity = 1.5f;
    picture_tags_sanitise(s.get(), false);
    EXPECT_FLOAT_EQ(s->thermal.brightness, 99.99f);
    EXPECT_EQ(s->info.gpsImgDirection, 0.0f);
    // Only the minutes were wrong, yet the hour is absent too: a time stamp is dropped as a whole.
    EXPECT_TRUE(tag_absent(s->info.gpsTimeStamp[0]));
    EXPECT_TRUE(tag_absent(s->info.dateTime));
    // With false as the second argument the measuring values are left alone; the call with true
    // below marks the bad emissivity absent.
    EXPECT_EQ(s->measure.emissivity, 1.5f);
    picture_tags_sanitise(s.get(), true);
    EXPECT_TRUE(tag_absent(s->measure.emissivity));
    // 725 is two full turns and 5 degrees, so taking off a single turn would not be enough.
    s->info.gpsImgDirection = 725.0f;
    picture_tags_sanitise(s.get(), true);
    EXPECT_FLOAT_EQ(s->info.gpsImgDirection, 5.0f);
    Bytes out;
    // The writer would refuse several of the starting values, so an OK status shows that the
    // sanitised set meets its checks.
    EXPECT_EQ(writeSet(s.get(), &out), PICTURE_TAGS_OK);
}

TEST(PictureTags, ExiftoolReadsTheWrittenPicture)
{
    if (!meta_test::haveExiftool())
        GTEST_SKIP() << "exiftool is not installed";
    SetPtr s = fullSet(makeJpeg(64, 48));
    Bytes file;
    ASSERT_EQ(writeSet(s.get(), &file), PICTURE_TAGS_OK);
    const std::string path = testing::TempDir() + "rimage_picture_tags.jpg";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before exiftool opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    // The full set carries a maker note of pattern bytes, which follow no maker's format.
    for (const std::string& l : meta_test::exiftoolComplaints(path, true))
        ADD_FAILURE() << l;
    // With -n the tool prints plain numbers, which is why the signed coordinates can be searched
    // for as text.
    const std::string values = meta_test::runCommand("exiftool -n -s -GPSLatitude -GPSLongitude -GPSAltitude -GPSAltitudeRef "
                                                     "-UserComment -ImageDescription -ModifyDate '" + path + "'");
    EXPECT_NE(values.find("-33.8688"), std::string::npos) << values;
    EXPECT_NE(values.find("-70.5"), std::string::npos) << values;
    EXPECT_NE(values.find("kiln door, left hinge"), std::string::npos) << values;
    EXPECT_NE(values.find("2024:07:14 14:00:00"), std::string::npos) << values;
}

// The DISABLED_ prefix keeps this out of normal runs, because it writes seed files into the source
// tree. It runs only when disabled tests are asked for.
TEST(PictureTagsSeeds, DISABLED_WriteRimagePictureTags)
{
    const std::string dir = std::string(CALIDREX_SOURCE_DIR) + "/fuzz/rimage_picture_tags/seeds/";
    SetPtr s = fullSet(makeJpeg(16, 16));
    // The large chunk and the thumbnail are replaced by small ones, or the 200000 bytes alone
    // would break the limit of 65536 checked below.
    put(s->thermal.chunk60002, pattern(300, 1));
    put(s->info.thumbnail, makeJpeg(8, 8));
    Bytes full;
    ASSERT_EQ(writeSet(s.get(), &full), PICTURE_TAGS_OK);
    ASSERT_LT(full.size(), 65536u);
    ASSERT_TRUE(rimage_fixtures::rimageWriteFile(dir + "full_set", full));
    // The old-style picture contains a chunk of 70000 bytes; when the file reaches the limit, its
    // first 60000 bytes are kept, which gives a seed that ends in the middle of the data.
    ASSERT_TRUE(rimage_fixtures::rimageWriteFile(dir + "old_style", [] {
        Bytes b = oldStylePicture();
        return b.size() < 65536 ? b : Bytes(b.begin(), b.begin() + 60000);
    }()));
    rimage_fixtures::StandardPictureFields f;
    f.width = 2;
    f.height = 2;
    f.matrix = {1, 2, 3, 4};
    f.comment = "c";
    ASSERT_TRUE(rimage_fixtures::rimageWriteFile(dir + "standard", rimage_fixtures::rimageStandardPicture(makeJpeg(8, 8), f)));
}
