// The IFRF tag container: byte-exact serialising, lenient loading, overflow safety.
#include "MetaTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace meta_test;

namespace {

// One 12-byte directory entry as the loader will meet it, before any checking. The fields are
// plain numbers, so a test can state tags, formats, counts and offsets that ifrf_entry_set_data
// would have no reason to produce.
struct RawEntry
{
    uint16_t tag;
    uint16_t format;
    uint32_t components;
    // Either the value itself or an offset. With Intel order and format SHORT, 11 becomes the
    // bytes 0B 00 00 00 and reads back as 11. With Motorola order a SHORT has to sit in the upper
    // half of the number.
    uint32_t value; // value field as a number in the payload's order
};

// "Iref" 0 0, mark, count, entries, link 0, then `tail` (base offsets start at the mark).
Bytes rawIfrf(ExifByteOrder order, const std::vector<RawEntry>& entries, const Bytes& tail = {},
              int countOverride = -1)
{
    // The explicit length 6 is needed because the string contains zero bytes; built from the bare
    // literal it would stop after "Iref".
    Bytes b = text(std::string("Iref\0\0", 6));
    b.push_back(order == EXIF_BYTE_ORDER_INTEL ? 'I' : 'M');
    b.push_back(b.back());
    // The buffer starts as zeros, so the last four bytes already form the link 0 and are not
    // written separately.
    Bytes rest(2 + 12 * entries.size() + 4, 0);
    // A countOverride of 0 or more replaces the true count without adding entries, which lets a
    // payload promise more than it holds. The default -1 means the real number.
    exif_set_short(rest.data(), order, ExifShort(countOverride >= 0 ? countOverride : int(entries.size())));
    for (size_t i = 0; i < entries.size(); ++i) {
        unsigned char* p = rest.data() + 2 + 12 * i;
        exif_set_short(p, order, entries[i].tag);
        exif_set_short(p + 2, order, entries[i].format);
        exif_set_long(p + 4, order, entries[i].components);
        exif_set_long(p + 8, order, entries[i].value);
    }
    b.insert(b.end(), rest.begin(), rest.end());
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

// Base offset of the first tail byte for n entries.
uint32_t tailOffset(size_t n) { return uint32_t(2 + 2 + 12 * n + 4); }

// Holds one reference to a container for the length of a test and gives it back at scope end, also
// when an ASSERT leaves the test early. A fresh container uses Motorola order until a load or
// ifrf_data_use_intel_order changes it.
struct Container
{
    IfrfData* data = ifrf_data_new();
    ~Container() { ifrf_data_unref(data); }
    void load(const Bytes& b) { ifrf_data_load_data(data, b.data(), b.size()); }
    Bytes save() const { return ifrfPayload(data); }
    IfrfEntry* entry(uint32_t tag) const { return ifrf_content_get_entry(data->ifd0, tag); }
};

// The helper returns void because the ASSERT macros need that; a failing one leaves the helper,
// not the calling test. The bytes must already be in the byte order of the container the entry
// goes into.
void addEntry(IfrfContent* content, uint32_t tag, ExifFormat format, uint32_t components, const Bytes& bytes)
{
    IfrfEntry* e = ifrf_entry_new();
    ASSERT_TRUE(ifrf_entry_set_data(e, format, components, bytes.data(), uint32_t(bytes.size())));
    e->tag = tag;
    ASSERT_TRUE(ifrf_content_add_entry(content, e));
    // Drops the reference from ifrf_entry_new. The content holds its own, so the entry lives on.
    ifrf_entry_unref(e);
}

// Numerator first, then denominator, both in the given order: 95/100 in Intel order is 5F 00 00 00
// 64 00 00 00.
Bytes rational(ExifByteOrder order, uint32_t num, uint32_t den)
{
    Bytes b(8);
    exif_set_rational(b.data(), order, ExifRational{num, den});
    return b;
}

} // namespace

TEST(IfrfData, EmissExampleIsByteExact)
{
    Container c;
    // The order is set while the container is still empty. MotorolaContainerConvertedToIntel shows
    // that values stored earlier are converted, so a call after adding Intel bytes would turn them
    // round.
    ifrf_data_use_intel_order(c.data);
    addEntry(c.data->ifd0, IFRF_TAG_EMISS, EXIF_FORMAT_RATIONAL, 1, rational(EXIF_BYTE_ORDER_INTEL, 95, 100));
    // The value offset 0x14 is 20, counted from the mark: 2 + 2 + 12 + 4. That is payload index
    // 26, where 5F starts the numerator, and 8 more bytes bring the total to 34.
    const Bytes expected = {0x49, 0x72, 0x65, 0x66, 0x00, 0x00, 0x49, 0x49, 0x01, 0x00, 0x06, 0x00,
                            0x05, 0x00, 0x01, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x5F, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00};
    EXPECT_EQ(c.save(), expected);

    // The second half loads the literal bytes rather than the saved ones, so reading is checked
    // independently of writing.
    Container back;
    back.load(expected);
    ASSERT_NE(back.entry(6), nullptr);
    EXPECT_EQ(back.entry(6)->format, uint32_t(EXIF_FORMAT_RATIONAL));
    EXPECT_EQ(exif_get_rational(back.entry(6)->data, EXIF_BYTE_ORDER_INTEL).numerator, 95u);
    EXPECT_EQ(back.save(), expected);
}

TEST(IfrfData, SmallPayloads)
{
    const Bytes empty = rawIfrf(EXIF_BYTE_ORDER_INTEL, {});
    // 8 head bytes, 2 count bytes and 4 link bytes are the smallest complete container.
    ASSERT_EQ(empty.size(), 14u);
    Container a;
    a.load(empty);
    EXPECT_EQ(a.data->ifd0->count, 0u);
    EXPECT_EQ(ifrf_data_get_byte_order(a.data), EXIF_BYTE_ORDER_INTEL);
    EXPECT_EQ(a.save(), empty);

    // 12 bytes: a valid head and a count that promises entries which are not there.
    Bytes twelve = rawIfrf(EXIF_BYTE_ORDER_INTEL, {}, {}, 7);
    // What remains is the 8-byte head, the count 7 and two link bytes, too little for even one
    // 12-byte entry. The load keeps the byte order and ends with no entries.
    twelve.resize(12);
    Container b;
    b.load(twelve);
    EXPECT_EQ(b.data->ifd0->count, 0u);
    EXPECT_EQ(ifrf_data_get_byte_order(b.data), EXIF_BYTE_ORDER_INTEL);

    // 11 bytes: nothing is read, not even the byte order.
    Bytes eleven = twelve;
    eleven.resize(11);
    Container c;
    c.load(eleven);
    EXPECT_EQ(c.data->ifd0->count, 0u);
    // The payload says Intel, so Motorola here is the default of a new container and proves that
    // the head was not taken over.
    EXPECT_EQ(ifrf_data_get_byte_order(c.data), EXIF_BYTE_ORDER_MOTOROLA);

    // Unknown mark, missing head.
    Bytes badMark = empty;
    badMark[6] = 'X';
    Container d;
    d.load(badMark);
    EXPECT_EQ(ifrf_data_get_byte_order(d.data), EXIF_BYTE_ORDER_MOTOROLA);
    // Null data with a non-zero size and a null container must both simply return; there is no
    // status to check.
    ifrf_data_load_data(d.data, nullptr, 10);
    ifrf_data_load_data(nullptr, empty.data(), empty.size());
    // A null container reports Intel, unlike a new container, which reports Motorola.
    EXPECT_EQ(ifrf_data_get_byte_order(nullptr), EXIF_BYTE_ORDER_INTEL);
}

// ifrf_data_load_data also accepts a whole JPEG and looks for the container in it. The APP2
// segment in front makes sure that the search passes over segments of other kinds instead of
// taking the first one.
TEST(IfrfData, LoadsFromAJpegStream)
{
    Container c;
    ifrf_data_use_intel_order(c.data);
    addEntry(c.data->ifd0, IFRF_TAG_AMBIENT_TEMPERATURE, EXIF_FORMAT_RATIONAL, 1, rational(EXIF_BYTE_ORDER_INTEL, 25, 1));
    const Bytes jpeg = makeJpeg(8, 8, true, {{0xE2, text("ICC_PROFILE-ish")}, {0xE1, c.save()}});
    Container back;
    back.load(jpeg);
    ASSERT_NE(back.entry(7), nullptr);
    EXPECT_EQ(exif_get_rational(back.entry(7)->data, EXIF_BYTE_ORDER_INTEL).numerator, 25u);
}

// On loading, the format of some tags is set to a fixed one whatever the payload says: tag 6
// becomes RATIONAL and tag 15 SRATIONAL, while tag 10 keeps SRATIONAL. The value bytes must stay
// as they were.
TEST(IfrfData, FixStepChangesFormatNotBytes)
{
    const ExifByteOrder o = EXIF_BYTE_ORDER_MOTOROLA;
    // The -5 shows the difference between relabelling and converting: its bytes FF FF FF FB stay,
    // although an unsigned reader now sees 4294967291.
    Bytes tail = concat({rational(o, uint32_t(-5), 100), rational(o, 7, 10), rational(o, 3, 4)});
    const uint32_t t = tailOffset(3);
    // With three entries t is 44, so the three 8-byte values lie at base offsets 44, 52 and 60.
    const Bytes payload = rawIfrf(o, {{6, EXIF_FORMAT_SRATIONAL, 1, t}, {10, EXIF_FORMAT_SRATIONAL, 1, t + 8},
                                      {15, EXIF_FORMAT_RATIONAL, 1, t + 16}}, tail);
    Container c;
    c.load(payload);
    ASSERT_EQ(c.data->ifd0->count, 3u);
    EXPECT_EQ(c.entry(6)->format, uint32_t(EXIF_FORMAT_RATIONAL));
    EXPECT_EQ(Bytes(c.entry(6)->data, c.entry(6)->data + 8), rational(o, uint32_t(-5), 100));
    EXPECT_EQ(c.entry(10)->format, uint32_t(EXIF_FORMAT_SRATIONAL));
    EXPECT_EQ(c.entry(15)->format, uint32_t(EXIF_FORMAT_SRATIONAL));
    EXPECT_EQ(Bytes(c.entry(15)->data, c.entry(15)->data + 8), rational(o, 3, 4));
}

// Each block loads a payload with one irregularity and checks how much survives. Some
// irregularities cost one entry, another ends the whole directory.
TEST(IfrfData, LenientLoadingTable)
{
    const ExifByteOrder o = EXIF_BYTE_ORDER_INTEL;
    {   // Duplicate tag 7: the first stays.
        const Bytes p = rawIfrf(o, {{7, EXIF_FORMAT_SHORT, 1, 11}, {7, EXIF_FORMAT_SHORT, 1, 22}});
        Container c;
        c.load(p);
        ASSERT_EQ(c.data->ifd0->count, 1u);
        EXPECT_EQ(exif_get_short(c.entry(7)->data, o), 11);
    }
    {   // A 9001 offset beyond the data ends IFD 0: earlier entries stay, later ones are gone.
        // The payload is 50 bytes long, so offset 5000 is far outside. Entry 12 is valid in itself
        // and is lost just because it stands behind the 9001 entry.
        const Bytes p = rawIfrf(o, {{1, EXIF_FORMAT_SHORT, 1, 1}, {9001, EXIF_FORMAT_LONG, 1, 5000},
                                    {12, EXIF_FORMAT_SHORT, 1, 2}});
        Container c;
        c.load(p);
        EXPECT_NE(c.entry(1), nullptr);
        EXPECT_EQ(c.entry(12), nullptr);
        EXPECT_EQ(c.data->measure_rule_count, 0u);
    }
    {   // Unknown IFD 0 tag 27 is kept and written back; an empty entry is skipped.
        const Bytes p = rawIfrf(o, {{0, 0, 0, 0}, {27, EXIF_FORMAT_LONG, 1, 0x01020304}});
        Container c;
        c.load(p);
        ASSERT_NE(c.entry(27), nullptr);
        EXPECT_EQ(c.data->ifd0->count, 1u);
        // The skipped entry is not written back, so the output is 12 bytes shorter than the input:
        // 26 instead of 38.
        EXPECT_EQ(c.save(), rawIfrf(o, {{27, EXIF_FORMAT_LONG, 1, 0x01020304}}));
    }
}

TEST(IfrfData, ValueAreasAndPadding)
{
    Container c;
    ifrf_data_use_intel_order(c.data);
    // Five bytes do not fit into the 4-byte value field, so this value gets an area behind the
    // link. The LONG and the SHORT below stay inside their entries. The tags are added out of
    // order on purpose.
    addEntry(c.data->ifd0, 12, EXIF_FORMAT_ASCII, 5, text("ABCDE"));
    addEntry(c.data->ifd0, 1, EXIF_FORMAT_LONG, 1, {1, 0, 0, 0});
    addEntry(c.data->ifd0, 10, EXIF_FORMAT_SHORT, 1, {9, 0});
    const Bytes saved = c.save();
    // 8 head + 2 count + 36 entries + 4 link + 5 value + 1 pad.
    ASSERT_EQ(saved.size(), 56u);
    // Index 50 is base offset 44 plus the 6 bytes before the mark. The five letters would end at
    // the odd offset 49, and one zero byte brings it to 50.
    EXPECT_EQ(Bytes(saved.begin() + 50, saved.end()), concat({text("ABCDE"), Bytes{0}}));
    // Entries sorted by tag: 1, 10, 12; the ASCII entry points at base offset 44.
    EXPECT_EQ(exif_get_short(saved.data() + 10, EXIF_BYTE_ORDER_INTEL), 1);
    EXPECT_EQ(exif_get_short(saved.data() + 22, EXIF_BYTE_ORDER_INTEL), 10);
    // The second entry starts at 22 and its value field 8 bytes later. The SHORT takes the first
    // two bytes and the other two are zero.
    EXPECT_EQ(Bytes(saved.begin() + 30, saved.begin() + 34), (Bytes{9, 0, 0, 0}));
    EXPECT_EQ(exif_get_short(saved.data() + 34, EXIF_BYTE_ORDER_INTEL), 12);
    EXPECT_EQ(exif_get_long(saved.data() + 42, EXIF_BYTE_ORDER_INTEL), 44u);
    // A second area would start on an even offset.
    Container back;
    back.load(saved);
    EXPECT_EQ(back.save(), saved);
}

// Changing the order has to swap by component size: a RATIONAL as two 4-byte numbers, SHORTs two
// bytes at a time, ASCII not at all. The three entries cover these cases, with the RATIONAL
// outside its entry and the others inside.
TEST(IfrfData, MotorolaContainerConvertedToIntel)
{
    const ExifByteOrder m = EXIF_BYTE_ORDER_MOTOROLA;
    Bytes shorts(4);
    // 300 and 65000 are the bytes 01 2C FD E8. Swapping each SHORT gives 2C 01 E8 FD; swapping all
    // four bytes as one number would give E8 FD 2C 01 and exchange the two values.
    exif_set_short(shorts.data(), m, 300);
    exif_set_short(shorts.data() + 2, m, 65000);
    const uint32_t t = tailOffset(3);
    // 0x41424300 in Motorola order is the bytes 'A', 'B', 'C', 0, so the text sits in the value
    // field in reading order.
    const Bytes p = rawIfrf(m, {{7, EXIF_FORMAT_RATIONAL, 1, t}, {12, EXIF_FORMAT_ASCII, 3, 0x41424300},
                                {13, EXIF_FORMAT_SHORT, 2, exif_get_long(shorts.data(), m)}},
                            rational(m, 123456, 1000));
    Container c;
    c.load(p);
    ifrf_data_use_intel_order(c.data);
    const Bytes saved = c.save();
    EXPECT_EQ(saved[6], 'I');
    Container back;
    back.load(saved);
    const ExifByteOrder i = EXIF_BYTE_ORDER_INTEL;
    EXPECT_EQ(ifrf_data_get_byte_order(back.data), i);
    EXPECT_EQ(exif_get_rational(back.entry(7)->data, i).numerator, 123456u);
    EXPECT_EQ(exif_get_rational(back.entry(7)->data, i).denominator, 1000u);
    EXPECT_EQ(exif_get_short(back.entry(13)->data, i), 300);
    EXPECT_EQ(exif_get_short(back.entry(13)->data + 2, i), 65000);
    // The length 3 is passed because the entry has three components and no terminating zero among
    // them.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back.entry(12)->data), 3), "ABC");
}

namespace {
// The id is written in Intel order, so the rule belongs in an Intel container. Tag 30002 is added
// before 30001 to make the sorting on write visible. The caller owns the returned reference.
IfrfContent* makeRule(uint32_t id, bool withUnknown = false)
{
    IfrfContent* rule = ifrf_content_new();
    Bytes idBytes(4);
    exif_set_long(idBytes.data(), EXIF_BYTE_ORDER_INTEL, id);
    addEntry(rule, 30002, EXIF_FORMAT_LONG, 1, idBytes);
    addEntry(rule, 30001, EXIF_FORMAT_ASCII, 6, text("Spot1"));
    if (withUnknown)
        addEntry(rule, 30010, EXIF_FORMAT_SHORT, 1, {1, 0});
    return rule;
}
} // namespace

TEST(IfrfData, MeasureRulesLayoutAndRoundTrip)
{
    Container c;
    ifrf_data_use_intel_order(c.data);
    addEntry(c.data->ifd0, 12, EXIF_FORMAT_ASCII, 9, text("SN-12345"));
    addEntry(c.data->ifd0, 6, EXIF_FORMAT_RATIONAL, 1, rational(EXIF_BYTE_ORDER_INTEL, 95, 100));
    std::vector<IfrfContent*> rules = {makeRule(1), makeRule(2, true)};
    // The container takes its own references to the rules, which is why the loop below can release
    // them before the save.
    ASSERT_EQ(ifrf_data_set_measure_rules(c.data, rules.data(), 2), META_OK);
    for (IfrfContent* r : rules)
        ifrf_content_unref(r);
    const Bytes saved = c.save();

    const ExifByteOrder i = EXIF_BYTE_ORDER_INTEL;
    ASSERT_EQ(exif_get_short(saved.data() + 8, i), 3);
    // 9001 is the last IFD 0 entry, and its directory follows both value areas.
    EXPECT_EQ(exif_get_short(saved.data() + 10 + 24, i), 9001);
    // The third entry starts at 10 + 24 and its value field 8 bytes later. The value is an offset
    // from the mark, so the lines below add 6 to get a payload index.
    const uint32_t dir = exif_get_long(saved.data() + 10 + 24 + 8, i);
    // The entries for tags 6 and 12 have 8 and 9 bytes of value, both too long for the field, so
    // the two numbers read here are offsets of value areas.
    const uint32_t lastArea = std::max(exif_get_long(saved.data() + 10 + 8, i), exif_get_long(saved.data() + 22 + 8, i));
    EXPECT_GT(dir, lastArea);
    EXPECT_EQ(dir % 2, 0u);
    EXPECT_EQ(exif_get_short(saved.data() + 6 + dir, i), 2);
    // The directory has the usual shape, a count and then 12-byte entries, so the tags lie at +2
    // and +14. Rule number i, from 0, has tag 10001 + i.
    EXPECT_EQ(exif_get_short(saved.data() + 6 + dir + 2, i), 10001);
    EXPECT_EQ(exif_get_short(saved.data() + 6 + dir + 14, i), 10002);

    Container back;
    back.load(saved);
    ASSERT_EQ(back.data->measure_rule_count, 2u);
    IfrfContent* r1 = back.data->measure_rules[1];
    EXPECT_EQ(r1->count, 2u); // 30010 is not loaded
    EXPECT_EQ(r1->entries[0]->tag, 30001u); // sorted on write
    EXPECT_EQ(exif_get_long(ifrf_content_get_entry(r1, 30002)->data, i), 2u);
    EXPECT_EQ(ifrf_content_get_entry(r1, 30010), nullptr);
    // The comparison starts from the reloaded container and not from `saved`, because dropping
    // 30010 makes the second output differ from the first. From there on the bytes must stay
    // stable.
    const Bytes again = back.save();
    Container third;
    third.load(again);
    EXPECT_EQ(third.save(), again);
}

// 99 is the largest number of rules that can be set. A refused call must leave the container as it
// was, so the same container is used again for the accepted call.
TEST(IfrfData, NinetyNineRulesReadBackAndHundredAreRefused)
{
    Container c;
    ifrf_data_use_intel_order(c.data);
    std::vector<IfrfContent*> rules;
    for (uint32_t i = 0; i < 100; ++i)
        rules.push_back(makeRule(i));
    EXPECT_EQ(ifrf_data_set_measure_rules(c.data, rules.data(), 100), META_INVALID_ARGUMENT);
    EXPECT_EQ(c.data->measure_rule_count, 0u);
    ASSERT_EQ(ifrf_data_set_measure_rules(c.data, rules.data(), 99), META_OK);
    for (IfrfContent* r : rules)
        ifrf_content_unref(r);
    const Bytes saved = c.save();
    Container back;
    back.load(saved);
    ASSERT_EQ(back.data->measure_rule_count, 99u);
    // The ids were given from 0, so the last of the 99 rules, at index 98, has id 98. This catches
    // rules lost or reordered at the end of the list.
    EXPECT_EQ(exif_get_long(ifrf_content_get_entry(back.data->measure_rules[98], 30002)->data,
                            EXIF_BYTE_ORDER_INTEL), 98u);
    EXPECT_EQ(back.save(), saved);
    // A null array is valid when the count is 0 and removes all rules; a null container is refused
    // even then.
    EXPECT_EQ(ifrf_data_set_measure_rules(back.data, nullptr, 0), META_OK);
    EXPECT_EQ(back.data->measure_rule_count, 0u);
    EXPECT_EQ(ifrf_data_set_measure_rules(nullptr, nullptr, 0), META_INVALID_ARGUMENT);
}

TEST(IfrfData, OverflowingEntriesAreDropped)
{
    const ExifByteOrder o = EXIF_BYTE_ORDER_INTEL;
    const uint32_t t = tailOffset(7);
    // With t = 92 each bad entry would pass a 32-bit check. Tag 2: 0x40000000 * 4 wraps to 0. Tag
    // 3: 0xFFFFFFFC + 92 wraps to 88. Tag 4: 0xFFFFFFFF * 8 wraps. Tag 8: 0xFFFFFFF8 + 8 wraps to
    // 0. Tag 9: 0xFFFFFFFF + 8 wraps to 7.
    const Bytes p = rawIfrf(o, {{1, EXIF_FORMAT_SHORT, 1, 5},
                                {2, EXIF_FORMAT_LONG, 0x40000000, t},
                                {3, EXIF_FORMAT_LONG, 0x3FFFFFFF, t},
                                {4, EXIF_FORMAT_RATIONAL, 0xFFFFFFFF, t},
                                {8, EXIF_FORMAT_RATIONAL, 1, 0xFFFFFFF8},
                                {9, EXIF_FORMAT_RATIONAL, 1, 0xFFFFFFFF},
                                {11, EXIF_FORMAT_RATIONAL, 1, t}},
                            rational(o, 1, 2));
    // Exactly sized heap copy so that AddressSanitizer sees any read past it.
    std::unique_ptr<unsigned char[]> exact(new unsigned char[p.size()]);
    std::memcpy(exact.get(), p.data(), p.size());
    Container c;
    ifrf_data_load_data(c.data, exact.get(), p.size());
    EXPECT_NE(c.entry(1), nullptr);
    for (uint32_t tag : {2u, 3u, 4u, 8u, 9u})
        EXPECT_EQ(c.entry(tag), nullptr) << tag;
    // Entry 11 stands behind the bad ones. Its survival shows that a bad ordinary entry is dropped
    // alone, while a bad 9001 offset ends the directory.
    ASSERT_NE(c.entry(11), nullptr);
    EXPECT_EQ(c.data->ifd0->count, 2u);

    // A value area that ends exactly at the data end is kept; one byte further is not.
    const Bytes edge = rawIfrf(o, {{6, EXIF_FORMAT_RATIONAL, 1, tailOffset(1)}}, rational(o, 1, 2));
    Container e;
    e.load(edge);
    EXPECT_NE(e.entry(6), nullptr);
    Bytes cut = edge;
    cut.pop_back();
    Container f;
    f.load(cut);
    EXPECT_EQ(f.entry(6), nullptr);
}

TEST(IfrfData, NamesForDiagnostics)
{
    EXPECT_STREQ(ifrf_tag_get_name_in_ifd(6, 0), "Emiss");
    EXPECT_STREQ(ifrf_tag_get_name_in_ifd(16, 0), "3DNRMode");
    EXPECT_STREQ(ifrf_tag_get_name_in_ifd(9001, 0), "MeasureRuleTag");
    // Tag 5 has no name, and directory index 1 has none even for tag 6, which is known in
    // directory 0. Code that prints names has to expect null.
    EXPECT_EQ(ifrf_tag_get_name_in_ifd(5, 0), nullptr);
    EXPECT_EQ(ifrf_tag_get_name_in_ifd(6, 1), nullptr);
    EXPECT_STREQ(ifrf_ifd_get_name(0), "IFRF");
    EXPECT_EQ(ifrf_ifd_get_name(1), nullptr);
}
