// The tag access layer: Exif and IFRF tags as typed lists, measure rules, thumbnail and
// chunked values, written into and read back from generated JPEGs.
#include "MetaTestSupport.h"

#include "rimage/meta/tag_file.h"

#include <gtest/gtest.h>

#include <libexif/exif-data.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

using namespace meta_test;

namespace {

// Owns the opened cell and closes it at the end of the scope. The picture it returns is borrowed
// from the cell and must not be released by the caller. Do not copy a Handle: both copies would
// close the same cell.
class Handle
{
public:
    explicit Handle(const Bytes& bytes) : m_cell(tag_file_open(bytes.data(), bytes.size())) {}
    ~Handle() { tag_file_close(m_cell); }
    TagFileCell* get() const { return m_cell; }
    JpegData* picture() const { return tag_file_picture(m_cell); }
    // Every picture saved through here is also walked, so the tests check the length fields along
    // the way. The checks are EXPECT because gtest's ASSERT macros work only in functions that
    // return void. The handle stays usable after saving.
    Bytes save() const
    {
        Bytes out;
        EXPECT_EQ(saveJpeg(picture(), &out), META_OK);
        std::string why;
        EXPECT_TRUE(walkJpeg(out, nullptr, &why)) << why;
        return out;
    }

private:
    TagFileCell* m_cell;
};

// Frees the list even when a failing ASSERT leaves the test early.
struct ListGuard
{
    TagList* list = tag_list_new();
    ~ListGuard() { tag_list_free(list); }
};

// The head supplies only kind, tag and format; data and count are passed separately. The item is
// not freed here, since after a successful add it is the list's to free. A failing ASSERT leaves
// only this helper, and the calling test runs on.
void addBytes(TagList* list, uint32_t kind, uint16_t tag, uint32_t format, const Bytes& bytes)
{
    const TagListItem head{kind, tag, format, nullptr, 0};
    ASSERT_EQ(tag_list_add_bytes(list, tag_item_new_bytes(bytes.data(), uint32_t(bytes.size()), &head)), META_OK);
}

void addShorts(TagList* list, uint32_t kind, uint16_t tag, uint32_t format, const std::vector<uint16_t>& v)
{
    const TagListItem head{kind, tag, format, nullptr, 0};
    ASSERT_EQ(tag_list_add_shorts(list, tag_item_new_shorts(v.data(), uint32_t(v.size()), &head)), META_OK);
}

void addLongs(TagList* list, uint32_t kind, uint16_t tag, uint32_t format, const std::vector<uint32_t>& v)
{
    const TagListItem head{kind, tag, format, nullptr, 0};
    ASSERT_EQ(tag_list_add_longs(list, tag_item_new_longs(v.data(), uint32_t(v.size()), &head)), META_OK);
}

// Takes numerators and denominators in one flat vector and passes the number of pairs: {33, 1, 52,
// 1, 776, 100} becomes a count of 3. Signed values travel as their 32-bit pattern, and the format
// decides how they are read.
void addRationals(TagList* list, uint32_t kind, uint16_t tag, uint32_t format, const std::vector<uint32_t>& pairs)
{
    const TagListItem head{kind, tag, format, nullptr, 0};
    ASSERT_EQ(tag_list_add_rationals(list, tag_item_new_rationals(pairs.data(), uint32_t(pairs.size() / 2), &head)), META_OK);
}

// Returns the first item with this tag and ignores its kind, so an Exif and an IFRF item with the
// same number in one array are not told apart. The result belongs to the list and is invalid once
// that is freed.
const TagListItem* findItem(const TagItemArray& a, uint16_t tag)
{
    for (uint32_t i = 0; i < a.count; ++i)
        if (a.items[i]->tag == tag)
            return a.items[i];
    return nullptr;
}

// The payload of the first APP segment of `marker` whose payload starts with `head`.
Bytes appPayload(const Bytes& jpeg, int marker, const std::string& head)
{
    std::vector<WalkedSegment> segs;
    walkJpeg(jpeg, &segs, nullptr);
    // The size test comes first so that the comparison cannot run past the end of a shorter
    // payload.
    for (const auto& s : segs)
        if (s.marker == marker && s.payload.size() >= head.size() && std::equal(head.begin(), head.end(), s.payload.begin())) {
            return s.payload;
        }
    // An empty result also stands for "not found", so callers check for it before using the
    // payload.
    return {};
}

// A null value and a value without data both come back empty, so comparing with a non-empty
// expectation fails cleanly instead of crashing.
Bytes valueBytes(const TagValue* v) { return v && v->data ? Bytes(v->data, v->data + v->size) : Bytes(); }

// Because 31 is odd, i * 31 alone would repeat every 256 bytes. The (i >> 8) term shifts each
// block by one: byte 0 is `seed`, byte 256 is `seed` + 1. Pieces joined in the wrong order
// therefore show up, and different seeds keep values apart.
Bytes pattern(size_t n, uint8_t seed)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(i * 31 + seed + (i >> 8));
    return b;
}

// Hands over the address of the item pointer but still frees the item afterwards, because it never
// enters a list. The status is returned instead of asserted, so helpers that return a value can
// call this too.
int setChunk(TagFileCell* h, uint16_t tag, const Bytes& value)
{
    const TagListItem head{TAG_KIND_CHUNK, tag, EXIF_FORMAT_BYTE, nullptr, 0};
    TagListItem* item = tag_item_new_bytes(value.data(), uint32_t(value.size()), &head);
    const int rc = tag_file_set_chunk_value(h, &item);
    tag_item_free(item);
    return rc;
}

} // namespace

TEST(TagFile, IfrfItemIntoPlainJpegIsByteExact)
{
    const Bytes jpeg = makeJpeg(16, 16);
    Handle h(jpeg);
    {
        // The list is freed at the end of this block, before the picture is saved, so the picture
        // has to hold its own copies of the values.
        ListGuard l;
        addRationals(l.list, TAG_KIND_IFRF, 6, EXIF_FORMAT_RATIONAL, {95, 100});
        ASSERT_EQ(tag_file_set_tags(h.get(), l.list), META_OK);
    }
    const Bytes example = {0x49, 0x72, 0x65, 0x66, 0x00, 0x00, 0x49, 0x49, 0x01, 0x00, 0x06, 0x00,
                           0x05, 0x00, 0x01, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0x5F, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00};
    // The new segment goes directly after the two SOI bytes. Everything from offset 2 of the
    // source, its JFIF segment included, must follow unchanged.
    const Bytes expected = concat({Bytes{0xFF, 0xD8}, segmentBytes(0xE1, example), Bytes(jpeg.begin() + 2, jpeg.end())});
    EXPECT_EQ(h.save(), expected);

    {   // The same tag again: data, format and components replaced, still one entry.
        ListGuard l;
        addRationals(l.list, TAG_KIND_IFRF, 6, EXIF_FORMAT_SRATIONAL, {uint32_t(-1), 2, 3, 4});
        ASSERT_EQ(tag_file_set_tags(h.get(), l.list), META_OK);
    }
    // The getter hands out a reference that the test has to release, as it does below.
    IfrfData* ifrf = jpeg_data_get_ifrf_data(h.picture());
    ASSERT_NE(ifrf, nullptr);
    EXPECT_EQ(ifrf->ifd0->count, 1u);
    TagValue* v = tag_file_get_tag(h.get(), 6, TAG_KIND_IFRF);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->format, uint32_t(EXIF_FORMAT_SRATIONAL));
    EXPECT_EQ(v->components, 2u);
    // Two rationals, -1/2 and 3/4, at 8 bytes each.
    EXPECT_EQ(v->size, 16u);
    EXPECT_EQ(exif_get_srational(v->data, EXIF_BYTE_ORDER_INTEL).numerator, -1);
    tag_value_unref(v);
    ifrf_data_unref(ifrf);
    // A lookup must match both tag and kind: 7 was never written, and 6 exists only as an IFRF
    // tag. Both cases give null, not an empty value.
    EXPECT_EQ(tag_file_get_tag(h.get(), 7, TAG_KIND_IFRF), nullptr);
    EXPECT_EQ(tag_file_get_tag(h.get(), 6, TAG_KIND_CHUNK), nullptr);
}

namespace {

// Every placement item of the standard EXIF vocabulary, written into a plain JPEG.
Bytes placementPicture()
{
    Handle h(makeJpeg(32, 24));
    ListGuard l;
    // The kind decides the directory for these low tag numbers: items of TAG_KIND_EXIF_OTHER are
    // expected in the GPS directory. Items of TAG_KIND_EXIF are divided between IFD 0 and the Exif
    // directory by their number.
    addRationals(l.list, TAG_KIND_EXIF_OTHER, 0x0002, EXIF_FORMAT_RATIONAL, {33, 1, 52, 1, 776, 100});
    // The explicit length of 2 keeps the terminating zero, which a string built from the bare
    // literal would lose. The other ASCII values are counted the same way.
    addBytes(l.list, TAG_KIND_EXIF_OTHER, 0x0001, EXIF_FORMAT_ASCII, text(std::string("S\0", 2)));
    addBytes(l.list, TAG_KIND_EXIF_OTHER, 0x0000, EXIF_FORMAT_BYTE, {2, 2, 0, 0});
    addBytes(l.list, TAG_KIND_EXIF, 0x8298, EXIF_FORMAT_ASCII, text(std::string("(c) Calidrex\0", 13)));
    addBytes(l.list, TAG_KIND_EXIF, 0x010E, EXIF_FORMAT_ASCII, text(std::string("Red\0", 4)));
    addBytes(l.list, TAG_KIND_EXIF, 0x010F, EXIF_FORMAT_ASCII, text(std::string("CALIDREX\0", 9)));
    addBytes(l.list, TAG_KIND_EXIF, 0x0132, EXIF_FORMAT_ASCII, text(std::string("2024:07:14 14:00:00\0", 20)));
    // A user comment starts with an eight-byte character code, here "ASCII" and three zeros. With
    // the five letters that makes 13 bytes, without a terminator.
    addBytes(l.list, TAG_KIND_EXIF, 0x9286, EXIF_FORMAT_UNDEFINED, text(std::string("ASCII\0\0\0hello", 13)));
    addBytes(l.list, TAG_KIND_EXIF, 0x927C, EXIF_FORMAT_UNDEFINED, {1, 2, 3, 4, 5});
    addRationals(l.list, TAG_KIND_EXIF, 0x9203, EXIF_FORMAT_SRATIONAL, {uint32_t(-1250), 100});
    addRationals(l.list, TAG_KIND_EXIF, 0xA404, EXIF_FORMAT_RATIONAL, {15, 10});
    addBytes(l.list, TAG_KIND_EXIF, 0xA420, EXIF_FORMAT_ASCII, text(std::string("0123456789abcdef0123456789abcdef\0", 33)));
    addBytes(l.list, TAG_KIND_EXIF, 0xA431, EXIF_FORMAT_ASCII, text(std::string("SN0042\0", 7)));
    addBytes(l.list, TAG_KIND_EXIF, 0xA434, EXIF_FORMAT_ASCII, text(std::string("1.500000\0", 9)));
    EXPECT_EQ(tag_file_set_tags(h.get(), l.list), META_OK);
    return h.save();
}

} // namespace

TEST(TagFile, ExifPlacementTable)
{
    const Bytes saved = placementPicture();
    const Bytes app1 = appPayload(saved, 0xE1, "Exif");
    ASSERT_FALSE(app1.empty());
    // New pictures begin SOI, then the Exif block (no IFRF item here).
    EXPECT_EQ(markersOf(saved)[1], 0xE1);

    ExifData* exif = exif_data_new();
    // libexif turns both options on for new data. It would then correct entries towards the
    // specification and drop tags it does not know while loading, and the test would no longer see
    // what was saved. They must be cleared before the load.
    exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_unset_option(exif, EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
    exif_data_load_data(exif, app1.data(), unsigned(app1.size()));
    struct Row { uint16_t tag; ExifIfd ifd; };
    for (const Row& row : {Row{0x0002, EXIF_IFD_GPS}, Row{0x0001, EXIF_IFD_GPS}, Row{0x0000, EXIF_IFD_GPS},
                           Row{0x8298, EXIF_IFD_0}, Row{0x010E, EXIF_IFD_0}, Row{0x010F, EXIF_IFD_0},
                           Row{0x0132, EXIF_IFD_0}, Row{0x9286, EXIF_IFD_EXIF}, Row{0x927C, EXIF_IFD_EXIF},
                           Row{0x9203, EXIF_IFD_EXIF}, Row{0xA404, EXIF_IFD_EXIF}, Row{0xA420, EXIF_IFD_EXIF},
                           Row{0xA431, EXIF_IFD_EXIF}, Row{0xA434, EXIF_IFD_EXIF}}) {
        // Looks in every directory, not just the expected one, so an entry written twice or left
        // behind in another directory fails as well.
        for (int ifd = 0; ifd < EXIF_IFD_COUNT; ++ifd) {
            const bool there = exif_content_get_entry(exif->ifd[ifd], ExifTag(row.tag)) != nullptr;
            EXPECT_EQ(there, ifd == row.ifd) << std::hex << row.tag << " in IFD " << ifd;
        }
    }
    ExifEntry* comment = exif_content_get_entry(exif->ifd[EXIF_IFD_EXIF], ExifTag(0x9286));
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->format, EXIF_FORMAT_UNDEFINED);
    EXPECT_EQ(Bytes(comment->data, comment->data + comment->size), text(std::string("ASCII\0\0\0hello", 13)));
    exif_data_unref(exif);

    // These calls test the tag-number mapping directly, including the edge of a range: 0xA435
    // still belongs to the Exif directory, while 0xA436 falls back to IFD 0.
    EXPECT_EQ(exif_ifd_for_tag(0x8298), EXIF_IFD_0);
    EXPECT_EQ(exif_ifd_for_tag(0xA430), EXIF_IFD_EXIF);
    EXPECT_EQ(exif_ifd_for_tag(0xA435), EXIF_IFD_EXIF);
    EXPECT_EQ(exif_ifd_for_tag(0xA436), EXIF_IFD_0);
    EXPECT_EQ(exif_ifd_for_tag(0x829A), EXIF_IFD_EXIF);
    EXPECT_EQ(exif_ifd_for_tag(0xEA1C), EXIF_IFD_EXIF);
}

TEST(TagFile, ExiftoolValidatesThePlacementPicture)
{
    if (!haveExiftool())
        GTEST_SKIP() << "exiftool is not installed";
    const std::string path = testing::TempDir() + "rimage_placement.jpg";
    const Bytes saved = placementPicture();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before exiftool opens it. A named stream would need an explicit close here.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(saved.data()), std::streamsize(saved.size()));
    // The picture's maker note is five test bytes of no maker's format.
    for (const std::string& l : exiftoolComplaints(path, true))
        ADD_FAILURE() << l;
    // A picture without a maker note has nothing left to excuse.
    Handle h(makeJpeg(32, 24));
    ListGuard l;
    addBytes(l.list, TAG_KIND_EXIF, 0x010E, EXIF_FORMAT_ASCII, text(std::string("Red\0", 4)));
    addBytes(l.list, TAG_KIND_EXIF, 0x0132, EXIF_FORMAT_ASCII, text(std::string("2024:07:14 14:00:00\0", 20)));
    ASSERT_EQ(tag_file_set_tags(h.get(), l.list), META_OK);
    const Bytes plain = h.save();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(plain.data()), std::streamsize(plain.size()));
    for (const std::string& c : exiftoolComplaints(path))
        ADD_FAILURE() << c;
}

namespace {

// A JPEG whose Exif block was made directly with libexif; GPS entries in IFD 0 when
// `oldWay` (as pictures written before the GPS directory was used).
Bytes exifPicture(bool oldWay)
{
    ExifData* exif = exif_data_new();
    exif_data_set_byte_order(exif, EXIF_BYTE_ORDER_INTEL);
    const ExifIfd gps = oldWay ? EXIF_IFD_0 : EXIF_IFD_GPS;
    // Three rationals of 8 bytes each: 33/1 degrees, 52/1 minutes and 776/100 = 7.76 seconds.
    Bytes latitude(24);
    exif_set_rational(latitude.data(), EXIF_BYTE_ORDER_INTEL, {33, 1});
    exif_set_rational(latitude.data() + 8, EXIF_BYTE_ORDER_INTEL, {52, 1});
    exif_set_rational(latitude.data() + 16, EXIF_BYTE_ORDER_INTEL, {776, 100});
    addExifEntry(exif, gps, 0x0002, EXIF_FORMAT_RATIONAL, 3, latitude);
    addExifEntry(exif, gps, 0x0001, EXIF_FORMAT_ASCII, 2, text(std::string("S\0", 2)));
    addExifEntry(exif, EXIF_IFD_EXIF, 0x9000, EXIF_FORMAT_UNDEFINED, 4, text("0230"));
    // The eight-byte character code and "a comment" make 17 bytes, and the "!" brings them to the
    // 18 given as component count.
    addExifEntry(exif, EXIF_IFD_EXIF, 0x9286, EXIF_FORMAT_UNDEFINED, 18, text(std::string("ASCII\0\0\0a comment", 17) + "!"));
    addExifEntry(exif, EXIF_IFD_EXIF, 0x927C, EXIF_FORMAT_UNDEFINED, 6, {9, 8, 7, 6, 5, 4});
    addExifEntry(exif, EXIF_IFD_0, 0x010F, EXIF_FORMAT_ASCII, 4, text(std::string("CAL\0", 4)));
    Bytes orientation(2);
    // addExifEntry copies raw bytes, so numbers have to be encoded in the byte order set on the
    // block above.
    exif_set_short(orientation.data(), EXIF_BYTE_ORDER_INTEL, 6);
    addExifEntry(exif, EXIF_IFD_0, 0x0112, EXIF_FORMAT_SHORT, 1, orientation);
    Bytes jpeg = jpegWithExif(exif);
    exif_data_unref(exif);
    return jpeg;
}

} // namespace

TEST(TagFile, GetTagsTable)
{
    // Both layouts must give the same values; only the kind reported for the latitude reference
    // differs.
    for (bool oldWay : {false, true}) {
        Handle h(exifPicture(oldWay));
        // A SHORT entry whose size disagrees with its count, added in memory.
        ExifData* exif = jpeg_data_get_exif_data(h.picture());
        ASSERT_NE(exif, nullptr);
        // Two SHORT components need 4 bytes, but only 2 are given. The getter returned the object
        // the picture itself uses, so the entry is visible to the handle without saving and
        // loading again.
        addExifEntry(exif, EXIF_IFD_EXIF, 0x8827, EXIF_FORMAT_SHORT, 2, {2, 0});
        exif_data_unref(exif);

        TagList* list = tag_file_get_tags(h.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(findItem(list->bytes, 0x9000), nullptr) << "ExifVersion is UNDEFINED";
        const TagListItem* comment = findItem(list->bytes, 0x9286);
        ASSERT_NE(comment, nullptr);
        // The listed comment has a fixed count of 1,024 whatever the length of its text. The
        // eight-byte character code is removed and the format changes from UNDEFINED to ASCII.
        EXPECT_EQ(comment->count, 1024u);
        EXPECT_EQ(comment->format, uint32_t(EXIF_FORMAT_ASCII));
        EXPECT_STREQ(static_cast<const char*>(comment->values), "a comment!");
        const TagListItem* latitude = findItem(list->rationals, 0x0002);
        ASSERT_NE(latitude, nullptr) << oldWay;
        // The latitude is reported as TAG_KIND_EXIF even when it comes from the GPS directory. The
        // reference letter below does show its directory: TAG_KIND_EXIF_OTHER from GPS,
        // TAG_KIND_EXIF from IFD 0.
        EXPECT_EQ(latitude->kind, uint32_t(TAG_KIND_EXIF));
        EXPECT_EQ(latitude->count, 3u);
        // The values are flat pairs, so index 4 is the numerator of the third rational, 776/100.
        EXPECT_EQ(static_cast<const uint32_t*>(latitude->values)[4], 776u);
        const TagListItem* ref = findItem(list->bytes, 0x0001);
        ASSERT_NE(ref, nullptr) << oldWay;
        EXPECT_EQ(ref->kind, oldWay ? uint32_t(TAG_KIND_EXIF) : uint32_t(TAG_KIND_EXIF_OTHER));
        EXPECT_EQ(static_cast<const char*>(ref->values)[0], 'S');
        const TagListItem* note = findItem(list->bytes, 0x927C);
        ASSERT_NE(note, nullptr);
        // The maker note keeps its UNDEFINED format, unlike the comment, and is listed although
        // other UNDEFINED entries such as 0x9000 are left out.
        EXPECT_EQ(note->format, uint32_t(EXIF_FORMAT_UNDEFINED));
        EXPECT_EQ(Bytes(static_cast<uint8_t*>(note->values), static_cast<uint8_t*>(note->values) + note->count),
                  (Bytes{9, 8, 7, 6, 5, 4}));
        EXPECT_EQ(findItem(list->shorts, 0x8827), nullptr) << "size disagrees with the count";
        const TagListItem* orientation = findItem(list->shorts, 0x0112);
        ASSERT_NE(orientation, nullptr);
        EXPECT_EQ(static_cast<const uint16_t*>(orientation->values)[0], 6);
        const TagListItem* make = findItem(list->bytes, 0x010F);
        ASSERT_NE(make, nullptr);
        EXPECT_EQ(make->count, 4u);
        tag_list_free(list);

        TagValue* v = tag_file_get_tag(h.get(), 0x010F, TAG_KIND_EXIF);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(valueBytes(v), text(std::string("CAL\0", 4)));
        tag_value_unref(v);
    }
    EXPECT_EQ(tag_file_get_tags(nullptr), nullptr);
}

namespace {

MeasureRuleTags rule(uint8_t shape, const char* name, uint32_t points)
{
    // Starts with every field zero, so pairs that are not filled below have a known value.
    MeasureRuleTags r{};
    r.value30001 = shape;
    r.flag30002 = 7; // any non-zero reads back as 1
    r.value30009 = uint8_t(shape + 10);
    // strncpy fills the rest of the field with zeros. expectSameRule depends on that, because it
    // compares bytes beyond the end of the name.
    std::strncpy(r.text30003, name, sizeof r.text30003);
    r.flag30004 = 0;
    r.rationals[0][0] = 95; r.rationals[0][1] = 100;
    r.rationals[1][0] = 2500; r.rationals[1][1] = 1000;
    r.rationals[2][0] = uint32_t(-7250); r.rationals[2][1] = 1000;
    r.count = points;
    // Fills at most ten pairs, whatever count is asked for. The numerators run -5, 5, 15 and so
    // on, so a negative value is always among them when there is a point.
    for (uint32_t i = 0; i < points && i < 10; ++i) {
        r.signedRationals[i][0] = int32_t(i * 10) - 5;
        r.signedRationals[i][1] = 1;
    }
    return r;
}

// The order of arguments matters: `a` is the rule as written and `b` the one read back. Flags are
// stored as any non-zero value but return as 1, so 7 in `a` has to match 1 in `b`.
void expectSameRule(const MeasureRuleTags& a, const MeasureRuleTags& b)
{
    EXPECT_EQ(a.value30001, b.value30001);
    EXPECT_EQ(b.flag30002, a.flag30002 ? 1 : 0);
    EXPECT_EQ(a.value30009, b.value30009);
    EXPECT_EQ(std::memcmp(a.text30003, b.text30003, 32), 0);
    EXPECT_EQ(b.flag30004, a.flag30004 ? 1 : 0);
    EXPECT_EQ(std::memcmp(a.rationals, b.rationals, sizeof a.rationals), 0);
    EXPECT_EQ(a.count, b.count);
    // One pair takes 8 bytes, and only the pairs in use are compared.
    EXPECT_EQ(std::memcmp(a.signedRationals, b.signedRationals, 8 * size_t(a.count)), 0);
}

} // namespace

TEST(TagFile, MeasureRules)
{
    Handle h(makeJpeg(16, 16));
    // Both outputs start with values the call cannot mean, so the checks below prove that it
    // resets them even when it fails.
    MeasureRuleTags* got = reinterpret_cast<MeasureRuleTags*>(1);
    uint32_t count = 5;
    EXPECT_EQ(tag_file_get_measure_rules(h.get(), &got, &count), META_NO_IFRF);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(count, 0u);

    // Count 0 on a picture without IFRF leaves it without one.
    const Bytes before = h.save();
    EXPECT_EQ(tag_file_set_measure_rules(h.get(), nullptr, 0), META_OK);
    // Byte equality shows two things: no empty container was added, and saving twice gives the
    // same result.
    EXPECT_EQ(h.save(), before);

    const std::vector<MeasureRuleTags> rules = {rule(1, "Global", 2), rule(3, "Box1", 4), rule(2, "Spot 7", 1)};
    ASSERT_EQ(tag_file_set_measure_rules(h.get(), rules.data(), 3), META_OK);
    Handle back(h.save());
    ASSERT_EQ(tag_file_get_measure_rules(back.get(), &got, &count), META_OK);
    ASSERT_EQ(count, 3u);
    for (size_t i = 0; i < 3; ++i)
        expectSameRule(rules[i], got[i]);
    // The rules come back as one allocated array, so a single free releases them all.
    std::free(got);

    // Twelve signed rationals are written whole but do not read back.
    MeasureRuleTags wide = rule(4, "Line", 10);
    // The count is raised only after rule() has filled its ten pairs, so the last two carry no
    // values of their own.
    wide.count = 12;
    ASSERT_EQ(tag_file_set_measure_rules(back.get(), &wide, 1), META_OK);
    IfrfData* ifrf = jpeg_data_get_ifrf_data(back.picture());
    // Setting rules replaces the whole set: the three loaded with this picture are gone and one
    // remains.
    ASSERT_EQ(ifrf->measure_rule_count, 1u);
    IfrfEntry* e = ifrf_content_get_entry(ifrf->measure_rules[0], 30008);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->components, 12u);
    // Ten pairs of 8 bytes end at offset 80, so bytes 80 to 95 are pairs eleven and twelve, which
    // must be zero.
    EXPECT_EQ(Bytes(e->data + 80, e->data + 96), Bytes(16, 0));
    ifrf_data_unref(ifrf);
    Handle wideBack(back.save());
    ASSERT_EQ(tag_file_get_measure_rules(wideBack.get(), &got, &count), META_OK);
    ASSERT_EQ(count, 1u);
    // Only the points are lost on reading. The call succeeds, and the other fields of the rule,
    // such as value30001, are still there.
    EXPECT_EQ(got[0].count, 0u);
    EXPECT_EQ(got[0].signedRationals[0][0], 0);
    EXPECT_EQ(got[0].value30001, 4);
    std::free(got);

    // Count 0 clears the rules of an existing container.
    ASSERT_EQ(tag_file_set_measure_rules(wideBack.get(), nullptr, 0), META_OK);
    Handle cleared(wideBack.save());
    // An empty container and a missing one are told apart: here the call succeeds with count 0 and
    // a null array, while a picture without IFRF gives META_NO_IFRF.
    ASSERT_EQ(tag_file_get_measure_rules(cleared.get(), &got, &count), META_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(got, nullptr);

    EXPECT_EQ(tag_file_set_measure_rules(nullptr, rules.data(), 1), META_INVALID_ARGUMENT);
}

TEST(TagFile, ChunkValuesRoundTrip)
{
    for (bool withDirectory : {false, true}) {
        // A JPEG segment holds at most 65,533 payload bytes, so the longest value must be split:
        // three segments carry no more than 196,599 bytes, and 200,000 need at least four. The
        // shorter lengths cover a single byte and sizes close to the limit.
        for (size_t length : {size_t(1), size_t(1000), size_t(65514), size_t(65515), size_t(200000)}) {
            Handle h(makeJpeg(16, 16));
            if (withDirectory) {
                // Stores another value first, so that 60002 is added to a directory that already
                // has an entry. The check at the end makes sure that this neighbour survives.
                ASSERT_EQ(setChunk(h.get(), 60003, pattern(10, 1)), META_OK);
            }
            const Bytes value = pattern(length, 7);
            ASSERT_EQ(setChunk(h.get(), 60002, value), META_OK);
            const Bytes saved = h.save();
            std::string why;
            EXPECT_TRUE(walkJpeg(saved, nullptr, &why)) << why;
            Handle back(saved);
            TagValue* v = tag_file_get_chunk_value(back.get(), 60002);
            ASSERT_NE(v, nullptr) << length << " " << withDirectory;
            EXPECT_EQ(v->kind, uint32_t(TAG_KIND_CHUNK));
            EXPECT_EQ(v->format, uint32_t(EXIF_FORMAT_BYTE));
            // The format is BYTE, so the component count equals the length of the whole value, not
            // that of one piece.
            EXPECT_EQ(v->components, length);
            EXPECT_TRUE(valueBytes(v) == value) << length;
            tag_value_unref(v);
            if (withDirectory) {
                TagValue* other = tag_file_get_chunk_value(back.get(), 60003);
                ASSERT_NE(other, nullptr);
                EXPECT_EQ(valueBytes(other), pattern(10, 1));
                tag_value_unref(other);
            }
        }
    }
}

TEST(TagFile, ReplacedChunkValueIsNotServedFromTheCache)
{
    Handle h(makeJpeg(16, 16));
    ASSERT_EQ(setChunk(h.get(), 60002, pattern(70000, 1)), META_OK);
    TagValue** values = nullptr;
    uint32_t count = 0;
    // This first read is essential: it gives the handle the chance to keep the old value, without
    // which the read after the replacement would prove nothing.
    ASSERT_EQ(tag_file_get_chunk_values(h.get(), &values, &count), META_OK);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(valueBytes(values[0]), pattern(70000, 1));
    // The caller owns both levels: every value is released on its own, then the array that held
    // the pointers is freed.
    tag_value_unref(values[0]);
    std::free(values);

    ASSERT_EQ(setChunk(h.get(), 60002, pattern(300, 2)), META_OK);
    ASSERT_EQ(tag_file_get_chunk_values(h.get(), &values, &count), META_OK);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(valueBytes(values[0]), pattern(300, 2));
    tag_value_unref(values[0]);
    std::free(values);
    // The old pieces are gone from the saved picture.
    Handle back(h.save());
    IfrfChunkSubStream** pieces = nullptr;
    uint32_t n = 0;
    ASSERT_EQ(jpeg_data_get_chunk_streams(back.picture(), 60002, &pieces, &n), META_OK);
    // The old 70,000 bytes could not fit in one segment, so a single remaining piece shows that
    // none of them was left beside the new 300-byte value.
    EXPECT_EQ(n, 1u);
    ifrf_chunk_streams_release(pieces, n);
}

namespace {

// Makes a picture with a 200,000-byte value under 60002 and a 10-byte value under 60003,
// then lets `damage` change the segment list of 60002 before saving.
Bytes damagedPicture(const std::function<void(JpegData*, IfrfChunkDirectory*)>& damage)
{
    Handle h(makeJpeg(16, 16));
    EXPECT_EQ(setChunk(h.get(), 60003, pattern(10, 3)), META_OK);
    EXPECT_EQ(setChunk(h.get(), 60002, pattern(200000, 4)), META_OK);
    IfrfChunkDirectory* dir = jpeg_data_get_chunk_directory(h.picture());
    // The damage is done on the live objects after the values are stored and before the picture is
    // saved. The directory is shared with the picture, so a change made through `dir` ends up in
    // the saved bytes.
    damage(h.picture(), dir);
    ifrf_chunk_directory_unref(dir);
    return h.save();
}

// Finds a live piece of value 60002 by its sequence number, which starts at 1. The segment
// returned is part of `data` and must not be released; null means that no such piece is left.
JpegSegment* piece(JpegData* data, uint32_t sequence)
{
    for (uint32_t i = 0; i < data->count; ++i) {
        JpegSegment* s = &data->segments[i];
        // The order of the tests matters: the payload may be treated as a chunk stream only when
        // the content type fits and the segment has been loaded.
        if (!s->removed && s->content_type == JPEG_CONTENT_CHUNK_SUB_STREAM && jpeg_segment_load(s) == META_OK) {
            auto* stream = static_cast<IfrfChunkSubStream*>(s->payload);
            if (stream->tag == 60002 && stream->sequence == sequence)
                return s;
        }
    }
    return nullptr;
}

void replacePiece(JpegData* data, uint32_t sequence, uint32_t newSequence, uint32_t total)
{
    JpegSegment* s = piece(data, sequence);
    ASSERT_NE(s, nullptr);
    auto* stream = static_cast<IfrfChunkSubStream*>(s->payload);
    // Copies the data without the header in front of it. The copy is needed because the next call
    // rewrites the very stream the bytes come from.
    const Bytes payload(stream->payload + stream->data_offset, stream->payload + stream->data_offset + stream->data_length);
    ASSERT_EQ(ifrf_chunk_sub_stream_set_data(stream, payload.data(), uint32_t(payload.size()), newSequence, total, 60002), META_OK);
}

} // namespace

TEST(TagFile, IncompleteChunkValuesAreAbsent)
{
    struct Row { const char* what; std::function<void(JpegData*, IfrfChunkDirectory*)> damage; };
    // Each row breaks one condition for joining the four pieces of 60002. The duplicate row leaves
    // the sequences 1, 2, 2, 4, and the wrong-total row makes piece 4 claim that there are five.
    // The neighbour 60003 is never touched.
    const std::vector<Row> rows = {
        {"entry without pieces", [](JpegData* d, IfrfChunkDirectory*) {
             // Removes all four pieces but leaves the directory entry, which then points to
             // nothing.
             for (uint32_t s = 1; s <= 4; ++s) {
                 JpegSegment* seg = piece(d, s);
                 ASSERT_NE(seg, nullptr);
                 seg->removed = 1;
             }
         }},
        {"one piece missing", [](JpegData* d, IfrfChunkDirectory*) { piece(d, 3)->removed = 1; }},
        {"duplicated sequence", [](JpegData* d, IfrfChunkDirectory*) { replacePiece(d, 3, 2, 4); }},
        {"wrong total", [](JpegData* d, IfrfChunkDirectory*) { replacePiece(d, 4, 4, 5); }},
        {"directory total disagrees", [](JpegData*, IfrfChunkDirectory* dir) {
             // All pieces stay complete and add up to 200,000 bytes; only the length in the
             // directory is one short.
             ifrf_chunk_directory_get_entry(dir, 60002)->length = 199999;
         }},
    };
    for (const Row& row : rows) {
        Handle back(damagedPicture(row.damage));
        EXPECT_EQ(tag_file_get_chunk_value(back.get(), 60002), nullptr) << row.what;
        TagValue** values = nullptr;
        uint32_t count = 0;
        ASSERT_EQ(tag_file_get_chunk_values(back.get(), &values, &count), META_OK) << row.what;
        // An incomplete value is left out without failing the call, so one damaged value does not
        // hide the others.
        ASSERT_EQ(count, 1u) << row.what;
        EXPECT_EQ(values[0]->tag, 60003) << row.what;
        tag_value_unref(values[0]);
        std::free(values);
    }
    // Undamaged, both values are listed.
    Handle whole(damagedPicture([](JpegData*, IfrfChunkDirectory*) {}));
    TagValue** values = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(tag_file_get_chunk_values(whole.get(), &values, &count), META_OK);
    EXPECT_EQ(count, 2u);
    for (uint32_t i = 0; i < count; ++i)
        tag_value_unref(values[i]);
    std::free(values);
    // No directory at all: 1.
    Handle plain(makeJpeg(8, 8));
    EXPECT_EQ(tag_file_get_chunk_values(plain.get(), &values, &count), META_INVALID_ARGUMENT);
}

TEST(TagFile, Thumbnail)
{
    Handle h(makeJpeg(16, 16));
    EXPECT_EQ(tag_file_get_thumbnail(h.get()), nullptr); // no Exif segment
    const Bytes thumb = pattern(2000, 9);
    // The picture has no Exif block yet, so setting a thumbnail has to create one.
    ASSERT_EQ(tag_file_set_thumbnail(h.get(), thumb.data(), uint32_t(thumb.size())), META_OK);
    Handle back(h.save());
    TagValue* v = tag_file_get_thumbnail(back.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->kind, uint32_t(TAG_KIND_NONE));
    EXPECT_EQ(v->format, uint32_t(EXIF_FORMAT_BYTE));
    EXPECT_EQ(v->components, 2000u);
    EXPECT_EQ(valueBytes(v), thumb);
    // A zero byte follows the 2,000 data bytes and is not counted in the size.
    EXPECT_EQ(v->data[2000], 0);
    tag_value_unref(v);

    ASSERT_EQ(tag_file_set_thumbnail(back.get(), nullptr, 0), META_OK);
    Handle none(back.save());
    v = tag_file_get_thumbnail(none.get());
    ASSERT_NE(v, nullptr);
    // After clearing, the Exif block still exists, so the result is an empty value. Null, as at
    // the start of this test, is reserved for a picture without Exif.
    EXPECT_EQ(v->size, 0u);
    EXPECT_EQ(v->data, nullptr);
    tag_value_unref(v);
}

TEST(TagFile, IfrfItemsOfEveryListRoundTrip)
{
    Handle h(makeJpeg(8, 8));
    {
        ListGuard l;
        // The list stores unsigned 16-bit numbers, so -20 goes in as 65516. The SSHORT format is
        // kept with it, and the reader casts back to int16_t.
        addShorts(l.list, TAG_KIND_IFRF, 13, EXIF_FORMAT_SSHORT, {uint16_t(-20), 150});
        addLongs(l.list, TAG_KIND_IFRF, 1, EXIF_FORMAT_SLONG, {uint32_t(-5)});
        addBytes(l.list, TAG_KIND_IFRF, 12, EXIF_FORMAT_ASCII, text(std::string("SN-1\0", 5)));
        // A format that does not belong to its list is not written.
        addShorts(l.list, TAG_KIND_IFRF, 14, EXIF_FORMAT_LONG, {1});
        // The call still succeeds although tag 14 is skipped, so a mismatched format is not
        // reported to the caller.
        ASSERT_EQ(tag_file_set_tags(h.get(), l.list), META_OK);
    }
    Handle back(h.save());
    TagList* list = tag_file_get_tags(back.get());
    ASSERT_NE(list, nullptr);
    const TagListItem* range = findItem(list->shorts, 13);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->kind, uint32_t(TAG_KIND_IFRF));
    EXPECT_EQ(range->format, uint32_t(EXIF_FORMAT_SSHORT));
    EXPECT_EQ(int16_t(static_cast<const uint16_t*>(range->values)[0]), -20);
    EXPECT_EQ(static_cast<const uint16_t*>(range->values)[1], 150);
    const TagListItem* flag = findItem(list->longs, 1);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(int32_t(static_cast<const uint32_t*>(flag->values)[0]), -5);
    const TagListItem* serial = findItem(list->bytes, 12);
    ASSERT_NE(serial, nullptr);
    EXPECT_STREQ(static_cast<const char*>(serial->values), "SN-1");
    EXPECT_EQ(findItem(list->shorts, 14), nullptr);
    // Tag 14 is searched in both lists to show that it was dropped, not moved to the list that
    // suits its LONG format.
    EXPECT_EQ(findItem(list->longs, 14), nullptr);
    tag_list_free(list);
}

TEST(TagFile, NewPicturesBeginWithIfrfThenExif)
{
    // Made without a JFIF segment, so whatever the layer inserts follows SOI directly and the
    // indexes below are fixed.
    Handle h(makeJpeg(8, 8, false));
    ListGuard l;
    addBytes(l.list, TAG_KIND_EXIF, 0x010F, EXIF_FORMAT_ASCII, text(std::string("CAL\0", 4)));
    // The IFRF item is added after the Exif item, yet its segment comes first in the file: the
    // order does not follow the calls that filled the list.
    addRationals(l.list, TAG_KIND_IFRF, 7, EXIF_FORMAT_RATIONAL, {25, 1});
    ASSERT_EQ(tag_file_set_tags(h.get(), l.list), META_OK);
    const Bytes saved = h.save();
    std::vector<WalkedSegment> segs;
    ASSERT_TRUE(walkJpeg(saved, &segs, nullptr));
    // Has to be an ASSERT, because the checks below index the first three segments.
    ASSERT_GE(segs.size(), 3u);
    EXPECT_EQ(segs[0].marker, 0xD8);
    EXPECT_EQ(segs[1].marker, 0xE1);
    EXPECT_EQ(Bytes(segs[1].payload.begin(), segs[1].payload.begin() + 4), text("Iref"));
    EXPECT_EQ(segs[2].marker, 0xE1);
    EXPECT_EQ(Bytes(segs[2].payload.begin(), segs[2].payload.begin() + 4), text("Exif"));
}

TEST(TagFile, HandleAndListChecks)
{
    EXPECT_EQ(tag_file_set_tags(nullptr, nullptr), META_INVALID_ARGUMENT);
    // A handle pointer that is valid but holds an empty cell is rejected just like a null handle.
    TagFileCell empty = nullptr;
    EXPECT_EQ(tag_file_set_thumbnail(&empty, nullptr, 0), META_INVALID_ARGUMENT);
    EXPECT_EQ(tag_file_get_chunk_value(&empty, 1), nullptr);
    ExifMem* mem = exif_mem_new_default();
    TagFileCell* bare = tag_file_new(mem);
    // The test gives up its own reference at once and keeps using the handle, which therefore
    // needs a reference of its own to the allocator.
    exif_mem_unref(mem);
    ListGuard l;
    // A handle without a picture has its own status, different from that of a null handle. It is
    // returned even when there is nothing to write, as with this empty list and the zero rules
    // below.
    EXPECT_EQ(tag_file_set_tags(bare, l.list), META_NO_PICTURE);
    EXPECT_EQ(tag_file_set_measure_rules(bare, nullptr, 0), META_NO_PICTURE);
    tag_file_close(bare);

    const TagListItem head{TAG_KIND_EXIF, 1, EXIF_FORMAT_BYTE, nullptr, 0};
    const uint8_t b = 1;
    // Neither a zero count nor null data produces an item, so code that builds items from variable
    // data has to check for null.
    EXPECT_EQ(tag_item_new_bytes(&b, 0, &head), nullptr);
    EXPECT_EQ(tag_item_new_bytes(nullptr, 1, &head), nullptr);
    TagListItem* item = tag_item_new_bytes(&b, 1, &head);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(static_cast<uint8_t*>(item->values)[1], 0); // spare byte
    EXPECT_EQ(tag_list_add_bytes(nullptr, item), META_INVALID_ARGUMENT);
    // The refused add did not take the item over, so it is still the caller's to free.
    tag_item_free(item);
}
