// Writer of the V1 picture container: byte-exact round trips against the test builder,
// the size function, the room checks and the diagnosis rewrite.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/offline_bytes.h"
#include "engine/offline_pic.h"
#include "tests/engine/offline_pic_test_util.h"
#include "tests/fixtures/v1_picture_builder.h"

using namespace offline_test;
using v1fix::Bytes;

namespace {

// Generates a record into size + size % 4 + 10000 bytes (the engine callers' allowance).
Bytes generate(const FRAME_LOAD_INFO& rec, int32_t* status = nullptr)
{
    // The reported size leaves out the 120-byte information header and the 44-byte trailer: a
    // record with just the temperature section reports 196 and is written as 360. A buffer of
    // exactly this size would be too small, so the allowance has to cover the rest.
    uint32_t size = 0;
    EXPECT_EQ(Offline_Pic_Get_Size(&rec, &size), 0);
    // The 0xEE fill makes a byte the writer skips differ from the zero or input value that the
    // byte comparisons expect.
    Bytes out(size + size % 4 + 10000, 0xEE);
    // The length goes in as the capacity and comes back as the number of bytes written, or 0 when
    // the writer refuses.
    int32_t length = int32_t(out.size());
    const int32_t st = Offline_Pic_Generate_V2(&rec, out.data(), &length);
    if (status)
        *status = st;
    else
        EXPECT_EQ(st, 0);
    // A failed write gives an empty vector, so no filler bytes can pass for a picture.
    out.resize(st == 0 ? size_t(length) : 0);
    return out;
}

std::vector<size_t> differingBytes(const Bytes& a, const Bytes& b)
{
    // Only the common prefix is compared. A longer tail on either side goes unreported, so callers
    // first make sure the sizes are equal.
    std::vector<size_t> diff;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            diff.push_back(i);
    return diff;
}

TEST(OfflinePicWriter, FullPictureRoundTripsByteForByte)
{
    // The record's part pointers lead into the decoded buffer, so this buffer has to outlive both
    // the record and the generate call that copies from it.
    const Bytes in = v1fix::build(v1fix::fullPictureSpec()).bytes;
    auto rec = newRecord();
    ASSERT_EQ(decompose(in, rec.get()), 0);
    const Bytes out = generate(*rec);
    ASSERT_EQ(out.size(), in.size());
    EXPECT_EQ(differingBytes(in, out), std::vector<size_t>{});
}

TEST(OfflinePicWriter, ReaderFixUpsAreTheOnlyDifferences)
{
    // Humidity taken from the general information.
    v1fix::PictureSpec spec = v1fix::fullPictureSpec();
    // With this byte set, the reader replaces the humidity of the temperature section by the one
    // from the general information, and the writer then stores the replaced value.
    v1fix::findSection(spec, "HMPG")->body[156] = 1;
    v1fix::BuiltPicture pic = v1fix::build(spec);
    auto rec = newRecord();
    ASSERT_EQ(decompose(pic.bytes, rec.get()), 0);
    Bytes out = generate(*rec);
    ASSERT_EQ(out.size(), pic.bytes.size());
    // Section start, plus the 28-byte section head, plus offset 20 in the body, where the humidity
    // float lies.
    const size_t humidity = pic.section.at("HIPT") + 28 + 20;
    const std::vector<size_t> diff = differingBytes(pic.bytes, out);
    // Without this check an unchanged output would pass, because the loop below would have nothing
    // to test.
    ASSERT_FALSE(diff.empty());
    for (size_t i : diff) {
        // The old and new floats may share some bytes, so the test bounds the positions to the
        // four-byte field instead of expecting all four to differ.
        EXPECT_GE(i, humidity);
        EXPECT_LT(i, humidity + 4);
    }
    EXPECT_EQ(v1fix::getF32(out, humidity), 55.0f);

    // Four zero range temperatures are filled from the range block.
    spec = v1fix::fullPictureSpec();
    // Four consecutive floats, 16 bytes in all, are cleared together. They are the span that the
    // differences are held to further down.
    for (size_t at : {472, 476, 480, 484})
        v1fix::putF32(v1fix::findSection(spec, "HMPG")->body, at, 0.0f);
    pic = v1fix::build(spec);
    rec = newRecord();
    ASSERT_EQ(decompose(pic.bytes, rec.get()), 0);
    out = generate(*rec);
    ASSERT_EQ(out.size(), pic.bytes.size());
    const size_t ranges = pic.section.at("HMPG") + 28 + 472;
    // An empty difference list would pass this loop. The two value checks after it are what prove
    // that the temperatures were filled in.
    for (size_t i : differingBytes(pic.bytes, out)) {
        EXPECT_GE(i, ranges);
        EXPECT_LT(i, ranges + 16);
    }
    EXPECT_EQ(v1fix::getF32(out, ranges), 158.0f);  // trunc(150 * 1.05 + 0.5)
    EXPECT_EQ(v1fix::getF32(out, ranges + 12), -20.0f);
}

TEST(OfflinePicWriter, OldLayoutComesBackInTheNewLayout)
{
    v1fix::PictureSpec spec = v1fix::fullPictureSpec();
    // The rule types come in the order 0, 5, 2, 4 and with one to three points, so the reader has
    // to sort them into its per-type arrays rather than rely on their order in the file.
    const std::vector<Bytes> entries = {
        v1fix::ruleEntry(1, 1, 0, "p", 0.9f, 1.0f, 20.0f, {{1, 2}}),
        v1fix::ruleEntry(2, 1, 5, "c", 0.9f, 1.0f, 20.0f, {{1, 2}, {3, 4}}),
        v1fix::ruleEntry(3, 1, 2, "l", 0.9f, 1.0f, 20.0f, {{1, 2}, {3, 4}}),
        v1fix::ruleEntry(4, 1, 4, "g", 0.9f, 1.0f, 20.0f, {{1, 2}, {3, 4}, {5, 6}}),
    };
    *v1fix::findSection(spec, "HIPT") = v1fix::tempSectionOld(0x10003, v1fix::tempCfgOldBytes({}, false, false, 1), entries,
                                                               v1fix::agcBytes(1, 1, 40.0f, 10.0f), {13, 0, 0, 0},
                                                               v1fix::pattern(56, 3));
    const Bytes in = v1fix::build(spec).bytes;
    auto rec = newRecord();
    ASSERT_EQ(decompose(in, rec.get()), 0);
    const Bytes out = generate(*rec);
    auto again = newRecord();
    ASSERT_EQ(decompose(out, again.get()), 0);
    // The input carried version 0x10003. The writer puts its own layout version in the section,
    // whatever version the record was read from.
    EXPECT_EQ(again->temp_cfg_version, 0x8002);
    // Raw memory comparison works here because both records start out all zero, so slots that no
    // rule fills are equal too.
    EXPECT_TRUE(sameBytes(again->rule_cnt, rec->rule_cnt, sizeof rec->rule_cnt));
    EXPECT_TRUE(sameBytes(again->rules, rec->rules, sizeof rec->rules));
    EXPECT_EQ(again->rule_cnt[OFFLINE_RULE_ELLIPSE], 1u);
    EXPECT_EQ(again->rule_cnt[OFFLINE_RULE_POLYGON], 1u);
}

TEST(OfflinePicWriter, SizesAndRoomTable)
{
    // Only the temperature section: header, section, trailer.
    auto rec = newRecord();
    rec->has_temp_info_flag = 1;
    uint32_t size = 0;
    ASSERT_EQ(Offline_Pic_Get_Size(rec.get(), &size), 0);
    // A 28-byte section head plus a fixed body of 168 bytes, with no rules behind it.
    EXPECT_EQ(size, 196u);
    Bytes out(1000);
    int32_t length = 1000;
    ASSERT_EQ(Offline_Pic_Generate_V2(rec.get(), out.data(), &length), 0);
    // 120 bytes of header, 196 of section and 44 of trailer.
    EXPECT_EQ(length, 360);
    EXPECT_TRUE(offline_is_magic(out.data(), "HIDR"));
    // This field counts the header and its sections but not the trailer: 120 + 196 = 316.
    EXPECT_EQ(v1fix::getU32(out, 8), 316u);
    // Descriptors start at offset 12 and take 12 bytes each, with the length at +4 and the offset
    // at +8. The length written here includes the 28-byte section head, and the offset counts from
    // the start of the information header.
    EXPECT_EQ(v1fix::getU32(out, 12 + 4), 196u);
    EXPECT_EQ(v1fix::getU32(out, 12 + 8), 120u);
    EXPECT_EQ(v1fix::getU32(out, 120 + 8), 0x8002u);
    // The four rule array offsets count from the section start. With no rules, all of them point
    // at the section's end, 196.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v1fix::getU32(out, 120 + 28 + 80 + 4 * i), 196u);
    EXPECT_TRUE(sameBytes(out.data() + 360 - 16, "RADIOMETRICIMAGE", 16));

    // No flags: header and trailer.
    rec = newRecord();
    length = 1000;
    ASSERT_EQ(Offline_Pic_Generate_V2(rec.get(), out.data(), &length), 0);
    EXPECT_EQ(length, 164);
    EXPECT_EQ(v1fix::getU32(out, 8), 120u);

    // 255 point rules.
    rec = newRecord();
    rec->has_temp_info_flag = 1;
    rec->rule_cnt[OFFLINE_RULE_POINT] = 255;
    out.assign(30000, 0);
    length = int32_t(out.size());
    ASSERT_EQ(Offline_Pic_Generate_V2(rec.get(), out.data(), &length), 0);
    // Each point rule takes 92 bytes: 196 + 255 * 92 = 23656.
    EXPECT_EQ(v1fix::getU32(out, 12 + 4), 23656u);
    // The length inside the section head leaves out the head itself, unlike the descriptor's
    // length: 23656 - 28 = 23628.
    EXPECT_EQ(v1fix::getU32(out, 120 + 4), 23656u - 28);
    // The point array starts right after the fixed body. The three empty arrays that follow share
    // the offset where it ends.
    const uint32_t offsets[4] = {196, 23656, 23656, 23656};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v1fix::getU32(out, 120 + 28 + 80 + 4 * i), offsets[i]);

    // A rule count of 256 is refused by both functions.
    rec->rule_cnt[OFFLINE_RULE_LINE] = 256;
    // 255 rules per type is the highest count accepted, so the size function and the writer must
    // apply the same limit.
    EXPECT_EQ(Offline_Pic_Get_Size(rec.get(), &size), 36);
    length = int32_t(out.size());
    EXPECT_EQ(Offline_Pic_Generate_V2(rec.get(), out.data(), &length), 36);
    EXPECT_EQ(length, 0);

    // Arguments.
    rec = newRecord();
    length = 100;
    // Refused calls also set the length to 0, so a caller cannot mistake the capacity it passed in
    // for a written size.
    EXPECT_EQ(Offline_Pic_Generate_V2(rec.get(), nullptr, &length), 32);
    EXPECT_EQ(length, 0);
    length = 0;
    EXPECT_EQ(Offline_Pic_Generate_V2(rec.get(), out.data(), &length), 33);
    length = 100;
    EXPECT_EQ(Offline_Pic_Generate_V2(nullptr, out.data(), &length), 36);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(Offline_Pic_Get_Size(nullptr, &size), 36);
    EXPECT_EQ(Offline_Pic_Get_Size(rec.get(), nullptr), 36);

    // A flagged part without its bytes is refused rather than read from null.
    rec->has_thermal_JPEG_flag = 1;
    // The record is zeroed, so the data pointer is still null while flag and length claim ten
    // bytes.
    rec->thermal_JPEG.length = 10;
    EXPECT_EQ(Offline_Pic_Get_Size(rec.get(), &size), 36);
    length = int32_t(out.size());
    EXPECT_EQ(Offline_Pic_Generate_V2(rec.get(), out.data(), &length), 36);
}

// The temperature section's body asks for its length + 168 bytes of room: with only that
// section (written at 120, head 28, body 168) the capacity must reach 148 + 196 + 168 = 512.
TEST(OfflinePicWriter, TemperatureBodyRoomBoundary)
{
    auto rec = newRecord();
    rec->has_temp_info_flag = 1;
    struct Row { int32_t capacity, status, length; };
    // The room check asks for more than the picture needs: 360 bytes get written, yet a capacity
    // of 511 is refused.
    for (const Row& row : {Row{511, 40, 0}, Row{512, 0, 360}}) {
        Bytes out(size_t(row.capacity));
        int32_t length = row.capacity;
        EXPECT_EQ(Offline_Pic_Generate_V2(rec.get(), out.data(), &length), row.status) << row.capacity;
        EXPECT_EQ(length, row.length) << row.capacity;
    }
}

TEST(OfflinePicWriter, SkippedPartsAndRawHead)
{
    const Bytes in = v1fix::build(v1fix::fullPictureSpec()).bytes;
    auto rec = newRecord();
    ASSERT_EQ(decompose(in, rec.get()), 0);
    rec->text_remark_info.text_file_length = 0;  // flag stays 1
    rec->ifr_raw_pack_header.totalLen = 5;       // differs from raw_data_len
    Bytes out = generate(*rec);
    auto again = newRecord();
    ASSERT_EQ(decompose(out, again.get()), 0);
    EXPECT_EQ(again->has_text_remark_flag, 0);
    // The reader leaves the raw data pointer inside the buffer it was given, so subtracting the
    // buffer start gives an offset. The information header begins where the raw data ends.
    const size_t header = size_t(again->rawData.data - out.data()) + again->rawData.raw_data_len;
    // Descriptor number 4, counted from 0, belongs to the text remark. A skipped part keeps its
    // descriptor slot, with length and offset both 0.
    EXPECT_EQ(v1fix::getU32(out, header + 12 + 12 * 4 + 4), 0u);
    EXPECT_EQ(v1fix::getU32(out, header + 12 + 12 * 4 + 8), 0u);
    // The writer takes the block length from raw_data_len and ignores the 5 stored in the record's
    // own head.
    EXPECT_EQ(again->ifr_raw_pack_header.totalLen, rec->rawData.raw_data_len);
}

TEST(OfflinePicWriter, CapacityOneByteShortOfTheTrailer)
{
    const Bytes in = v1fix::build(v1fix::fullPictureSpec()).bytes;
    auto rec = newRecord();
    ASSERT_EQ(decompose(in, rec.get()), 0);
    Bytes out(in.size());
    // The buffer itself has the full size and only the stated capacity is short, so the status has
    // to come from the writer's own room checks.
    int32_t length = int32_t(in.size() - 1);
    EXPECT_EQ(Offline_Pic_Generate_V2(rec.get(), out.data(), &length), 40);
    EXPECT_EQ(length, 0);
    // Every capacity below the picture's size fails with 40 and length 0.
    for (size_t cap = 1; cap < in.size(); cap += 37) {
        length = int32_t(cap);
        EXPECT_EQ(Offline_Pic_Generate_V2(rec.get(), out.data(), &length), 40) << cap;
        EXPECT_EQ(length, 0);
    }
}

// Records whose picture had a calibration section without a file: the reader needs the
// section, so the writer keeps an empty one and the output reads again.
TEST(OfflinePicWriter, CalibrationSectionWithoutFileIsKeptEmpty)
{
    // A calibration section of 0 bytes comes back byte for byte.
    v1fix::PictureSpec spec = v1fix::fullPictureSpec();
    v1fix::findSection(spec, "HIAC")->body.clear();
    // This picture, with a calibration section that is just a head, is the expected output for all
    // the cases below.
    const Bytes emptyFile = v1fix::build(spec).bytes;
    auto rec = newRecord();
    ASSERT_EQ(decompose(emptyFile, rec.get()), 0);
    ASSERT_EQ(rec->has_calibration_info_flag, 1);
    ASSERT_EQ(rec->calibration_file[0].calibration_file_length, 0u);
    EXPECT_EQ(generate(*rec), emptyFile);

    // A calibration section of a version the reader does not take (word -1, no file), a
    // record that sets the flag without a file count, and one with the flag and length 0.
    spec = v1fix::fullPictureSpec();
    v1fix::findSection(spec, "HIAC")->version = 1;
    const Bytes unknownVersion = v1fix::build(spec).bytes;
    const Bytes full = v1fix::build(v1fix::fullPictureSpec()).bytes;
    const struct {
        const char* name;
        const Bytes* input;
        // The lambdas capture nothing, so they convert to plain function pointers and the table
        // needs no wrapper type.
        void (*edit)(FRAME_LOAD_INFO&);
    } cases[] = {
        {"version 1", &unknownVersion, [](FRAME_LOAD_INFO&) {}},
        {"count 0", &full, [](FRAME_LOAD_INFO& r) { r.calibration_file_cnt = 0; }},
        {"length 0", &full, [](FRAME_LOAD_INFO& r) { r.calibration_file[0].calibration_file_length = 0; }},
    };
    for (const auto& c : cases) {
        rec = newRecord();
        ASSERT_EQ(decompose(*c.input, rec.get()), 0) << c.name;
        // The edit comes after decoding and touches the record alone, so the input picture still
        // holds its calibration file.
        c.edit(*rec);
        uint32_t size = 0;
        ASSERT_EQ(Offline_Pic_Get_Size(rec.get(), &size), 0);
        const Bytes out = generate(*rec);
        // The original minus the 12 file bytes: the same picture with an empty section.
        EXPECT_EQ(out, emptyFile) << c.name;
        auto again = newRecord();
        ASSERT_EQ(decompose(out, again.get()), 0) << c.name;
        EXPECT_EQ(again->has_calibration_info_flag, 1) << c.name;
        EXPECT_EQ(again->calibration_file_cnt, 1u) << c.name;
        EXPECT_EQ(again->calibration_file[0].calibration_file_length, 0u) << c.name;
        EXPECT_EQ(again->calibration_info_version, 0) << c.name;

        // The size counts the empty section's head.
        rec->has_calibration_info_flag = 0;
        rec->calibration_info_version = 0;
        uint32_t without = 0;
        ASSERT_EQ(Offline_Pic_Get_Size(rec.get(), &without), 0);
        EXPECT_EQ(size - without, 28u) << c.name;
    }

    // Rewriting the version-1 picture in place keeps it readable.
    Bytes b = unknownVersion;
    int32_t length = int32_t(b.size());
    const int32_t zero = 0;
    ASSERT_EQ(Offline_Pic_Write_info(b.data(), &length, 1, &zero), 0);
    // The rewritten picture is shorter than its input because the file bytes are gone, so the
    // stale tail is cut off before comparing.
    b.resize(size_t(length));
    EXPECT_EQ(b, emptyFile);

    // Without the flag and the word a record still writes no calibration section.
    rec = newRecord();
    // A file count alone does not bring the section back; the output is just header and trailer,
    // 120 + 44 bytes.
    rec->calibration_file_cnt = 1;
    const Bytes bare = generate(*rec);
    EXPECT_EQ(bare.size(), 164u);
}

v1fix::PictureSpec withDiagnosis()
{
    v1fix::PictureSpec spec = v1fix::fullPictureSpec();
    std::vector<v1fix::Section>& ext = v1fix::findSection(spec, "HMIE")->children;
    Bytes diag = v1fix::pattern(3640, 21);
    // The diagnosis result is a 32-bit value at offset 2432 of the body. It starts as 3 so that a
    // later 7 is a visible change.
    v1fix::putI32(diag, 2432, 3);
    // The position matters: the byte-exact checks hold only if the built picture already has the
    // order in which the writer lays out these sections.
    ext.insert(ext.begin() + 2, v1fix::fixedSection(5, 16, "HPRG", 0, diag));  // after HMRF, HMPG
    return spec;
}

TEST(OfflinePicWriteInfo, ReplacesOnlyTheDiagnosisResult)
{
    const v1fix::BuiltPicture pic = v1fix::build(withDiagnosis());
    Bytes b = pic.bytes;
    int32_t length = int32_t(b.size());
    const int32_t seven = 7;
    ASSERT_EQ(Offline_Pic_Write_info(b.data(), &length, 0, &seven), 0);
    EXPECT_EQ(size_t(length), pic.bytes.size());
    const size_t at = pic.section.at("HPRG") + 28 + 2432;
    // 3 and 7 differ in the lowest byte alone, which is stored first, so exactly one position
    // changes.
    EXPECT_EQ(differingBytes(pic.bytes, b), (std::vector<size_t>{at}));
    EXPECT_EQ(v1fix::getU32(b, at), 7u);

    b = pic.bytes;
    length = int32_t(b.size());
    // With 1 as the third argument the value is not stored. The picture is still read and written
    // again, and one already in the writer's layout comes back identical.
    ASSERT_EQ(Offline_Pic_Write_info(b.data(), &length, 1, &seven), 0);
    EXPECT_EQ(b, pic.bytes);
}

TEST(OfflinePicWriteInfo, FailuresLeaveTheBufferUnchanged)
{
    v1fix::PictureSpec spec = withDiagnosis();
    spec.trailerTag.clear();
    const Bytes original = v1fix::build(spec).bytes;
    Bytes b = original;
    int32_t length = int32_t(b.size());
    const int32_t seven = 7;
    // A picture without its trailer tag gives 6, while data that is no picture at all gives 5
    // below.
    EXPECT_EQ(Offline_Pic_Write_info(b.data(), &length, 0, &seven), 6);
    EXPECT_EQ(b, original);
    EXPECT_EQ(size_t(length), original.size());

    Bytes junk = v1fix::pattern(500, 2);
    length = 500;
    EXPECT_EQ(Offline_Pic_Write_info(junk.data(), &length, 0, &seven), 5);
    EXPECT_EQ(Offline_Pic_Write_info(nullptr, &length, 0, &seven), 32);
    EXPECT_EQ(Offline_Pic_Write_info(junk.data(), nullptr, 0, &seven), 32);
    EXPECT_EQ(Offline_Pic_Write_info(junk.data(), &length, 0, nullptr), 32);
}

TEST(OfflinePicWriteInfo, ShuffledPictureBecomesTheWriterLayout)
{
    v1fix::PictureSpec spec = withDiagnosis();
    spec.wholeExtentDescriptors = true;
    // Reversed sections and whole-extent descriptors are both accepted by the reader but differ
    // from what the writer emits.
    std::reverse(spec.sections.begin(), spec.sections.end());
    const Bytes shuffled = v1fix::build(spec).bytes;
    auto rec = newRecord();
    ASSERT_EQ(decompose(shuffled, rec.get()), 0);
    const Bytes fresh = generate(*rec);

    // The rewrite works on a copy, because the record still points into the shuffled buffer.
    Bytes b = shuffled;
    int32_t length = int32_t(b.size());
    const int32_t any = 0;
    ASSERT_EQ(Offline_Pic_Write_info(b.data(), &length, 1, &any), 0);
    b.resize(size_t(length));
    // Rewriting in place has to give the same bytes as decoding the picture and generating it into
    // a new buffer.
    EXPECT_EQ(b, fresh);
}

} // namespace
