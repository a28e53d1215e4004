// Reader of the V1 picture container: full decomposition, identification, section
// versions, look-ups and robustness against damaged buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/offline_pic.h"
#include "tests/engine/offline_pic_test_util.h"
#include "tests/fixtures/v1_picture_builder.h"

using namespace offline_test;
using v1fix::Bytes;

namespace {

// Builds one picture with known contents and checks the record field by field against the bytes it
// came from. In at(pic, magic, n), n counts from the start of the section, and the section's body
// begins at 28, after its header.
TEST(OfflinePicReader, FullPictureDecomposesExactly)
{
    const v1fix::BuiltPicture pic = v1fix::build(v1fix::fullPictureSpec());
    const Bytes& b = pic.bytes;
    auto rec = newRecord();
    ASSERT_EQ(decompose(b, rec.get()), 0);

    // JPEGs: the thumbnail's FF D9 inside APP1 does not end the thermal JPEG.
    EXPECT_EQ(rec->has_thermal_JPEG_flag, 1);
    // The record refers to the JPEG inside the input buffer and holds no copy, so the buffer must
    // outlive every use of these pointers.
    EXPECT_EQ(rec->thermal_JPEG.data, b.data());
    EXPECT_EQ(size_t(rec->thermal_JPEG.length), pic.thermalLength);
    EXPECT_EQ(rec->has_visible_JPEG_flag, 1);
    EXPECT_EQ(rec->visible_JPEG.data, b.data() + pic.visibleOffset);
    EXPECT_EQ(size_t(rec->visible_JPEG.length), pic.visibleLength);

    // Raw block.
    EXPECT_EQ(rec->has_rawData_flag, 1);
    // The pack header starts 4 bytes into the raw block and is 40 bytes long, which puts the first
    // sample at 4 + 40 = 44.
    EXPECT_EQ(rec->rawData.data, b.data() + pic.rawBlockOffset + 44);
    // 16 samples of 2 bytes in 6 rows make 192 bytes. The header's height is 4, so two rows follow
    // the picture rows; the add-data look-ups read there.
    EXPECT_EQ(rec->rawData.raw_data_len, 16u * 2 * 6);
    const OFFLINE_IFR_RAW_PACK_HEADER& h = rec->ifr_raw_pack_header;
    EXPECT_EQ(h.headerSize, 40);
    EXPECT_EQ(h.occupyBits, 16);
    EXPECT_EQ(h.validBits, 14);
    EXPECT_EQ(h.w, 16u);
    EXPECT_EQ(h.h, 4u);
    EXPECT_EQ(h.totalLen, 192u);
    EXPECT_EQ(h.rawTotLen, 192u);
    EXPECT_EQ(h.zoomRatio, 1u);
    EXPECT_EQ(h.digitalZoomRatio, 2u);
    EXPECT_EQ(h.gainVal, 1.5f);
    uint8_t head40[40];
    // Writing the parsed header back and comparing all 40 bytes also covers the fields that have
    // no expectation of their own above.
    Offline_Pic_Store_Raw_Pack_Header(h, head40);
    EXPECT_TRUE(sameBytes(head40, b.data() + pic.rawBlockOffset + 4, 40));

    // Temperature parameters.
    EXPECT_EQ(rec->has_temp_info_flag, 1);
    EXPECT_EQ(rec->temp_cfg_version, 0x8002);
    uint8_t cfg[64];
    Offline_Pic_Store_Temp_Cfg(rec->temp_cfg, cfg);
    EXPECT_TRUE(sameBytes(cfg, at(pic, "HIPT", 28), 64));
    EXPECT_EQ(rec->temp_cfg.emission_ratio, 0.95f);
    EXPECT_EQ(rec->temp_cfg.humidity_temp, 60.0f);
    EXPECT_EQ(rec->rule_cnt[OFFLINE_RULE_POINT], 1u);
    EXPECT_EQ(rec->rule_cnt[OFFLINE_RULE_LINE], 2u);
    EXPECT_EQ(rec->rule_cnt[OFFLINE_RULE_POLYGON], 0u);
    EXPECT_EQ(rec->rule_cnt[OFFLINE_RULE_ELLIPSE], 0u);
    // Entries are 92 bytes each and follow the fixed part of the body, which ends at 112 + 56 =
    // 168, so the first is at 28 + 168 = 196. The single point fills 196 to 287 and the two lines
    // take the next 184 bytes.
    EXPECT_TRUE(sameBytes(rec->rules[OFFLINE_RULE_POINT][0].bytes, at(pic, "HIPT", 196), 92));
    EXPECT_TRUE(sameBytes(rec->rules[OFFLINE_RULE_LINE][0].bytes, at(pic, "HIPT", 196 + 92), 184));
    // The body offsets follow on from one another: 12 bytes of AGC at 96, 4 palette bytes at 108,
    // and the 56-byte range block at 112.
    uint8_t agc[12];
    Offline_Pic_Store_Agc_Param(rec->agc_param, agc);
    EXPECT_TRUE(sameBytes(agc, at(pic, "HIPT", 28 + 96), 12));
    EXPECT_TRUE(sameBytes(rec->palette_info, at(pic, "HIPT", 28 + 108), 4));
    uint8_t range[56];
    Offline_Pic_Store_Temp_Range(rec->temp_range, range);
    EXPECT_TRUE(sameBytes(range, at(pic, "HIPT", 28 + 112), 56));

    // Fixed sections.
    EXPECT_EQ(rec->has_device_info_flag, 1);
    EXPECT_TRUE(sameBytes(rec->device_info, at(pic, "HMID", 28), 124));
    EXPECT_EQ(rec->has_fusion_info_flag, 1);
    EXPECT_EQ(rec->dsp_fusion_params_version, 0x10000);
    EXPECT_TRUE(sameBytes(rec->dsp_fusion_params, at(pic, "HPOC", 28), 376));
    EXPECT_EQ(rec->has_body_param_info_flag, 1);
    EXPECT_TRUE(sameBytes(rec->body_param_info, at(pic, "HIPB", 28), 88));
    EXPECT_EQ(rec->has_bios_info_flag, 1);
    EXPECT_TRUE(sameBytes(rec->bios_info, at(pic, "HMIB", 28), 512));

    // Remarks and calibration point into the buffer.
    const uint32_t textSlotOffset = v1fix::getU32(b, pic.headerOffset + 12 + 12 * 4 + 8);
    EXPECT_EQ(rec->has_text_remark_flag, 1);
    EXPECT_EQ(rec->text_remark_info.text_file_length, 20u);
    // A remark has a 16-byte head between the section header and its data, hence 28 + 16 = 44. The
    // calibration file below has no such head and starts at 28.
    EXPECT_EQ(rec->text_remark_info.text_file_data, b.data() + pic.headerOffset + textSlotOffset + 44);
    EXPECT_TRUE(sameBytes(rec->text_remark_info.remark_head, at(pic, "IRET", 28), 16));
    EXPECT_EQ(rec->has_audio_remark_flag, 1);
    EXPECT_EQ(rec->audio_remark_info.audio_file_length, 20u);
    EXPECT_EQ(rec->audio_remark_info.audio_file_data, at(pic, "IRUA", 44));
    EXPECT_TRUE(sameBytes(rec->audio_remark_info.remark_head, at(pic, "IRUA", 28), 16));
    EXPECT_EQ(rec->has_calibration_info_flag, 1);
    EXPECT_EQ(rec->calibration_file_cnt, 1u);
    EXPECT_EQ(rec->calibration_file[0].calibration_file_length, 12u);
    EXPECT_EQ(rec->calibration_file[0].calibration_file_address, at(pic, "HIAC", 28));

    // Extension.
    const OFFLINE_EXTEND_INFO& ext = rec->offline_extend_info;
    EXPECT_EQ(rec->has_extend_info_flag, 1);
    EXPECT_EQ(ext.has_resulotion_fuse_flag, 1);
    EXPECT_TRUE(sameBytes(ext.st_fuse_resulation_info, at(pic, "HMRF", 28), 48));
    EXPECT_EQ(ext.has_general_info_flag, 1);
    EXPECT_TRUE(sameBytes(ext.st_genaral_info, at(pic, "HMPG", 28), 656));
    EXPECT_EQ(ext.has_client_fusion_bin_flag, 1);
    EXPECT_EQ(ext.st_client_fusion_bin_param.length, 24u);
    EXPECT_EQ(ext.st_client_fusion_bin_param.data, at(pic, "MBFC", 28));
    EXPECT_EQ(ext.has_client_isp_bin_flag, 0);
    // Adding the flags lets one expectation cover five parts that this picture does not contain.
    EXPECT_EQ(ext.has_diff_param_flag + ext.has_geography_flag + ext.has_rise_param_flag
                  + ext.has_diagnosis_result_info_flag + ext.has_diagnosis_result_info_ex_flag,
              0);
    EXPECT_EQ(ext.has_extend_param_ex2_flag, 1);
    EXPECT_EQ(rec->has_ssid_info_flag, 1);
    EXPECT_TRUE(sameBytes(rec->st_ssid_info, at(pic, "HISE", 28), 512));
    EXPECT_EQ(rec->has_general_info_ex2_flag, 0);

    // Trailer and version words.
    EXPECT_EQ(rec->has_pic_identify_flag, 1);
    EXPECT_TRUE(sameBytes(rec->pic_identify_tag, "RADIOMETRICIMAGE", 16));
    // A version word is 0 here because each of these sections was accepted with version 0. The
    // tests further down expect -1 for a section that is absent or has a version the reader does
    // not take.
    const int32_t zeroWords[] = {rec->device_info_version, rec->text_remark_info_version,
                                 rec->audio_remark_info_version, rec->calibration_info_version,
                                 rec->extend_info_version, rec->fuse_resulation_info_version,
                                 rec->general_info_version, rec->client_fusion_bin_version,
                                 rec->body_param_info_version, rec->bios_info_version,
                                 rec->offine_pic_identify_version};
    for (int32_t w : zeroWords)
        EXPECT_EQ(w, 0);
}

TEST(OfflinePicReader, WholeExtentDescriptorsAndShuffledOrderGiveTheSameRecord)
{
    // The unedited picture serves as the reference: changing the descriptor extents or the order
    // of the sections must not change what is decoded.
    const v1fix::BuiltPicture base = v1fix::build(v1fix::fullPictureSpec());
    auto expected = newRecord();
    ASSERT_EQ(decompose(base.bytes, expected.get()), 0);

    v1fix::PictureSpec spec = v1fix::fullPictureSpec();
    spec.wholeExtentDescriptors = true;
    // Reversing the list shows that sections are found through their descriptors and not by their
    // position in the file.
    std::reverse(spec.sections.begin(), spec.sections.end());
    const v1fix::BuiltPicture pic = v1fix::build(spec);
    auto rec = newRecord();
    ASSERT_EQ(decompose(pic.bytes, rec.get()), 0);
    EXPECT_EQ(rec->offline_extend_info.has_extend_param_ex2_flag, 1);
    EXPECT_EQ(rec->has_ssid_info_flag, 1);
    EXPECT_TRUE(sameBytes(rec->offline_extend_info.st_genaral_info, expected->offline_extend_info.st_genaral_info, 656));
    EXPECT_TRUE(sameBytes(rec->rules, expected->rules, sizeof rec->rules));
    EXPECT_TRUE(sameBytes(rec->st_ssid_info, expected->st_ssid_info, 512));
    EXPECT_TRUE(sameBytes(rec->bios_info, expected->bios_info, 512));
    // Pointers cannot be compared with those of the expected record, which refer to another
    // buffer, so this one is checked against the section's place in the new picture.
    EXPECT_EQ(rec->text_remark_info.text_file_data, at(pic, "IRET", 44));
}

// ---- Identification ----------------------------------------------------------------------

struct IdentCase {
    const char* name;
    int32_t type;
    bool identified;
    int32_t decompose;
    int32_t noTag;
};

// Builds the input for a case name. A name that matches no branch is not refused: "radiometric"
// falls through and gets the full picture with its trailer, so a misspelt name would silently test
// that same picture.
v1fix::Bytes identInput(const std::string& name)
{
    using namespace v1fix;
    if (name == "plain")
        return stubJpeg(false, 1);
    if (name == "noFFD8")
        return pattern(300, 1);
    PictureSpec spec = fullPictureSpec();
    spec.thermalJpeg = stubJpeg(false, 1);
    if (name == "noTrailer") {
        spec.trailerTag.clear();
    } else if (name == "standardTag") {
        Bytes b = stubJpeg(false, 1);
        // The trailer is put together by hand: 28 bytes that are zero after the four magic
        // characters, followed by the tag. There is no raw block or section header in this buffer.
        Bytes t(28, 0);
        std::memcpy(t.data(), "HMIP", 4);
        b.insert(b.end(), t.begin(), t.end());
        Bytes tagBytes = standardTag();
        b.insert(b.end(), tagBytes.begin(), tagBytes.end());
        return b;
    } else if (name == "thumbNoVisible") {
        spec.thermalJpeg = stubJpeg(true, 1);
        spec.visibleJpeg.clear();
        spec.trailerTag.clear();
    } else if (name == "acoustic") {
        spec.trailerTag = tag("ACOUSTICDEVIMAGE");
    } else if (name == "rawMarkers" || name == "rawMarkersNoTrailer") {
        // No visible JPEG, and raw samples whose bytes read as a JPEG's start and end.
        spec.visibleJpeg.clear();
        const uint8_t marks[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x02, 0x07, 0xFF, 0xD9};
        // The samples start at 44, so the marker bytes lie ten bytes into the sample data, where a
        // search for a JPEG's start and end could mistake them for a picture.
        std::copy(std::begin(marks), std::end(marks), spec.rawBlock.begin() + 44 + 10);
        if (name == "rawMarkersNoTrailer")
            spec.trailerTag.clear();
    }
    return build(spec).bytes;
}

TEST(OfflinePicIdentify, TypesOfTypicalBuffers)
{
    // The columns do not follow from each other. "thumbNoVisible" has type 0 and is not
    // identified, yet it decomposes with 0. Both "rawMarkers" rows expect the same answers as
    // their counterparts without markers: 4 with the trailer and 3 without it.
    const IdentCase cases[] = {
        {"plain", 0, false, 53, 64},
        {"noFFD8", 0, false, 53, 50},
        {"noTrailer", 3, true, 0, 3},
        {"radiometric", 4, true, 0, 3},
        {"thumbNoVisible", 0, false, 0, 64},
        {"rawMarkers", 4, true, 0, 3},
        {"rawMarkersNoTrailer", 3, true, 0, 3},
    };
    for (const IdentCase& c : cases) {
        // Names the case in every failure message, since the expectations in the loop are shared
        // by all rows.
        SCOPED_TRACE(c.name);
        const Bytes b = identInput(c.name);
        const int32_t n = static_cast<int32_t>(b.size());
        EXPECT_EQ(Sub_Pic_Type_Identification(b.data(), uint32_t(n)), c.type);
        EXPECT_EQ(Offline_Pic_Identification(b.data(), n), c.identified);
        auto rec = newRecord();
        EXPECT_EQ(Offline_Pic_Decompose_V2(b.data(), n, rec.get()), c.decompose);
        EXPECT_EQ(Sub_Offline_Pic_No_Tag_Identify(b.data(), n), c.noTag);
    }
}

TEST(OfflinePicIdentify, TrailerTagsAndArguments)
{
    const Bytes noTrailer = identInput("noTrailer");
    auto rec = newRecord();
    ASSERT_EQ(decompose(noTrailer, rec.get()), 0);
    // A missing trailer is no error: the status stays 0, and only the version word of -1 and the
    // cleared flag show that there was none.
    EXPECT_EQ(rec->offine_pic_identify_version, -1);
    EXPECT_EQ(rec->has_pic_identify_flag, 0);

    const Bytes standard = identInput("standardTag");
    // The type alone does not make a picture an offline one. Types 3, 4 and 5 are identified in
    // these tests, while 0 and 2 are not.
    EXPECT_EQ(Sub_Pic_Type_Identification(standard.data(), uint32_t(standard.size())), 2);
    EXPECT_FALSE(Offline_Pic_Identification(standard.data(), int32_t(standard.size())));

    const Bytes acoustic = identInput("acoustic");
    EXPECT_EQ(Sub_Pic_Type_Identification(acoustic.data(), uint32_t(acoustic.size())), 5);
    EXPECT_TRUE(Offline_Pic_Identification(acoustic.data(), int32_t(acoustic.size())));

    // A valid one-byte buffer keeps the pointer good while the length is 0, so 33 can only come
    // from the length. With length 1 it leaves the null record as the reason for 37.
    const uint8_t one = 0xFF;
    EXPECT_EQ(Sub_Pic_Type_Identification(nullptr, 10), 32);
    EXPECT_EQ(Sub_Pic_Type_Identification(&one, 0), 33);
    EXPECT_FALSE(Offline_Pic_Identification(nullptr, 10));
    EXPECT_FALSE(Offline_Pic_Identification(&one, 0));
    EXPECT_EQ(Sub_Offline_Pic_No_Tag_Identify(nullptr, 10), 32);
    EXPECT_EQ(Sub_Offline_Pic_No_Tag_Identify(&one, 0), 33);
    EXPECT_EQ(Offline_Pic_Decompose_V2(nullptr, 10, rec.get()), 32);
    EXPECT_EQ(Offline_Pic_Decompose_V2(&one, 0, rec.get()), 33);
    EXPECT_EQ(Offline_Pic_Decompose_V2(&one, 1, nullptr), 37);
}

// ---- Versions and sections ----------------------------------------------------------------

using SpecEdit = std::function<void(v1fix::PictureSpec&)>;

// Edits the full picture, builds and decodes it, and hands the status back through the pointer.
// The record points into the picture's bytes, so a caller that wants to follow such a pointer must
// pass out; otherwise the picture is destroyed on return and only copied fields, lengths, flags
// and null checks may be used.
std::unique_ptr<FRAME_LOAD_INFO> decodeEdited(const SpecEdit& edit, int32_t* status, v1fix::BuiltPicture* out = nullptr)
{
    v1fix::PictureSpec spec = v1fix::fullPictureSpec();
    edit(spec);
    v1fix::BuiltPicture pic = v1fix::build(spec);
    auto rec = newRecord();
    *status = decompose(pic.bytes, rec.get());
    if (out)
        *out = std::move(pic);
    return rec;
}

TEST(OfflinePicSections, RemarkVersionsAndEmptyRemark)
{
    int32_t st = -1;
    // A remark of an unknown version is left out without failing the picture. The audio remark,
    // checked last, is still read.
    auto rec = decodeEdited([](v1fix::PictureSpec& s) { v1fix::findSection(s, "IRET")->version = 1; }, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(rec->text_remark_info_version, -1);
    EXPECT_EQ(rec->has_text_remark_flag, 0);
    EXPECT_EQ(rec->text_remark_info.text_file_length, 0u);
    EXPECT_EQ(rec->text_remark_info.text_file_data, nullptr);
    EXPECT_EQ(rec->has_audio_remark_flag, 1);

    // The version is accepted here but there is no text, so the flag is 1 and the length 0. The
    // flag says that the section was read, not that it holds any bytes.
    rec = decodeEdited([](v1fix::PictureSpec& s) { *v1fix::findSection(s, "IRET") = v1fix::remarkSection(4, 6, "IRET", 0, v1fix::pattern(16, 1), {}); }, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(rec->has_text_remark_flag, 1);
    EXPECT_EQ(rec->text_remark_info.text_file_length, 0u);
}

// Replaces the temperature section with one in the old layout. wholeAll selects whole numbers for
// the configuration and the AGC values, wholeDistance does so for the distance alone. Both must
// match what the reader expects for the given version, or the numbers are misread: 0 goes with
// true and true, 0x10000 with true and false, 0x10001 with false and false.
v1fix::PictureSpec withOldTemp(v1fix::PictureSpec s, uint32_t version, std::vector<Bytes> entries, bool wholeAll,
                               bool wholeDistance)
{
    // All values are free of fractions, so they survive storage as whole numbers and the same
    // expectations serve both encodings.
    v1fix::TempCfg cfg;
    cfg.enviro_temp = 25.0f;
    cfg.humidity_temp = 61.0f;
    cfg.correct_temp = 2.0f;
    cfg.high_temperature = 90.0f;
    cfg.low_temperature = -10.0f;
    cfg.distance = 7.0f;
    *v1fix::findSection(s, "HIPT") = v1fix::tempSectionOld(version, v1fix::tempCfgOldBytes(cfg, wholeAll, wholeDistance, 3),
                                                            entries, v1fix::agcBytes(1, 1, 45.0f, 5.0f, wholeAll),
                                                            {13, 0, 0, 0}, v1fix::pattern(56, 2));
    return s;
}

// The first three arguments are the id, the enabled value and the type. Only an enabled value of
// exactly 1 counts, so ids 3 (value 0) and 9 (value 2) are dropped. Type 0 becomes a point, 2 a
// line, 1 and 4 polygons, 3 and 5 ellipses.
std::vector<Bytes> oldEntries()
{
    using v1fix::ruleEntry;
    return {
        ruleEntry(1, 1, 0, "point", 0.9f, 1.0f, 20.0f, {{1, 2}}),
        ruleEntry(2, 1, 2, "line", 0.9f, 1.0f, 20.0f, {{1, 2}, {3, 4}}),
        ruleEntry(3, 0, 0, "disabled", 0.9f, 1.0f, 20.0f, {{1, 2}}),
        ruleEntry(4, 1, 6, "polyline", 0.9f, 1.0f, 20.0f, {{1, 2}, {3, 4}}),
        ruleEntry(5, 1, 1, "rect", 0.9f, 1.0f, 20.0f, {{1, 2}, {3, 4}}),
        ruleEntry(6, 1, 4, "polygon", 0.9f, 1.0f, 20.0f, {{1, 2}, {3, 4}, {5, 6}}),
        ruleEntry(7, 1, 3, "ellipse", 0.9f, 1.0f, 20.0f, {{1, 2}, {3, 4}, {5, 6}}),
        ruleEntry(8, 1, 5, "circle", 0.9f, 1.0f, 20.0f, {{1, 2}, {3, 4}}),
        ruleEntry(9, 2, 0, "not one", 0.9f, 1.0f, 20.0f, {{1, 2}}),
    };
}

TEST(OfflinePicSections, OldLayoutWholeNumbersAndDistribution)
{
    int32_t st = -1;
    const std::vector<Bytes> entries = oldEntries();
    auto rec = decodeEdited([&](v1fix::PictureSpec& s) { s = withOldTemp(s, 0x10000, entries, true, false); }, &st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(rec->temp_cfg_version, 0x10000);
    EXPECT_EQ(rec->temp_cfg.enviro_temp, 25.0f);
    EXPECT_EQ(rec->temp_cfg.humidity_temp, 61.0f);
    EXPECT_EQ(rec->temp_cfg.correct_temp, 2.0f);
    EXPECT_EQ(rec->temp_cfg.color_info.high_temperature, 90.0f);
    EXPECT_EQ(rec->temp_cfg.color_info.low_temperature, -10.0f);
    EXPECT_EQ(rec->agc_param.HighTemperature, 45.0f);
    EXPECT_EQ(rec->agc_param.LowTemperature, 5.0f);
    EXPECT_EQ(rec->temp_cfg.distance, 7.0f);  // a float in this version
    // Point: id 1; line: id 2 (type 6 dropped); polygon: 5, 6; ellipse: 7, 8.
    const uint32_t counts[4] = {1, 1, 2, 2};
    // Row a holds the ids expected in rule list a. The 0 that fills up the first two rows is not
    // compared, because the inner loop stops at counts[a].
    const uint8_t ids[4][2] = {{1, 0}, {2, 0}, {5, 6}, {7, 8}};
    for (int a = 0; a < 4; ++a) {
        // Must stop the test on a mismatch, because the count decides how many rules the loop
        // below may look at.
        ASSERT_EQ(rec->rule_cnt[a], counts[a]) << a;
        for (uint32_t i = 0; i < counts[a]; ++i)
            EXPECT_EQ(rec->rules[a][i].bytes[0], ids[a][i]);
    }
}

// A picture whose model and add-data range index make the look-up answer 550 / 100.
void withRangeModel(v1fix::PictureSpec& s)
{
    v1fix::RawSpec raw;
    // Range index 1 together with the model name selects the table row; TemperatureRange below
    // asks for the same pair directly.
    raw.rangeIndex = 1;
    s.rawBlock = v1fix::rawBlock(raw);
    Bytes& device = v1fix::findSection(s, "HMID")->body;
    // Clears the whole 64-byte model field first, because leftovers of a longer name after
    // "MODEL-T1" would make the comparison fail.
    std::fill(device.begin(), device.begin() + 64, 0);
    v1fix::putText(device, 0, "MODEL-T1");
}

TEST(OfflinePicSections, OldLayoutRangeLookUpOnlyWithBits16And0)
{
    // Not referred to again, but it has to stay in scope for the whole test, since it supplies the
    // model rows that the look-up answers from.
    TestModelTable models;
    // One old-layout version with the encoding that belongs to it and the range the record must
    // end up with.
    const struct {
        uint32_t version;
        bool wholeAll;
        bool wholeDistance;
        float high;
        float low;
    } rows[] = {
        {0, true, true, 0.0f, 0.0f},             // no bit 16: no look-up
        {0x10000, true, false, 0.0f, 0.0f},      // bit 16 without bit 0: no look-up
        {0x10001, false, false, 550.0f, 100.0f}, // look-up
        {0x10003, false, false, 550.0f, 100.0f}, // look-up over the stored range block
    };
    for (const auto& r : rows) {
        int32_t st = -1;
        auto rec = decodeEdited(
            [&](v1fix::PictureSpec& s) {
                s = withOldTemp(s, r.version, oldEntries(), r.wholeAll, r.wholeDistance);
                withRangeModel(s);
            },
            &st);
        ASSERT_EQ(st, 0) << r.version;
        // withOldTemp puts a 56-byte range block into every one of these sections, so the zeros in
        // the first two rows also mean that the stored block is not taken in place of the look-up.
        EXPECT_EQ(rec->temp_range.temprange_high_temperature, r.high) << r.version;
        EXPECT_EQ(rec->temp_range.temprange_low_temperature, r.low) << r.version;
    }
}

TEST(OfflinePicSections, OldLayoutHumidityOnlyAndRangeLookUp)
{
    TestModelTable models;
    int32_t st = -1;
    auto rec = decodeEdited(
        [&](v1fix::PictureSpec& s) {
            s = withOldTemp(s, 0x10001, oldEntries(), false, false);
            withRangeModel(s);
            // All four range temperatures 0 so the derived range shows too.
            Bytes& general = v1fix::findSection(s, "HMPG")->body;
            // The four floats are above, under, maximum and minimum, in that order. They are
            // filled in from the temperature range only when all of them are 0, so they must be
            // cleared for the derived values to appear.
            for (size_t at : {472, 476, 480, 484})
                v1fix::putF32(general, at, 0.0f);
        },
        &st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(rec->temp_cfg.enviro_temp, 25.0f);  // float in the file
    EXPECT_EQ(rec->temp_cfg.humidity_temp, 61.0f);
    EXPECT_EQ(rec->temp_range.temprange_high_temperature, 550.0f);
    EXPECT_EQ(rec->temp_range.temprange_low_temperature, 100.0f);
    // The record keeps this section as raw bytes, so the values are read at their offsets from a
    // copy of the 656 bytes.
    const uint8_t* g = rec->offline_extend_info.st_genaral_info;
    EXPECT_EQ(v1fix::getF32(Bytes(g, g + 656), 472), 578.0f);  // trunc(550 * 1.05 + 0.5)
    EXPECT_EQ(v1fix::getF32(Bytes(g, g + 656), 476), 90.0f);   // trunc(100 - 10 + 0.5)
}

TEST(OfflinePicSections, OldLayoutUnknownModelGivesZeroRange)
{
    // No test model table is set up here, so the look-up finds no row. The picture still decodes
    // with status 0, and the range becomes 0 instead of the bytes stored in the section.
    int32_t st = -1;
    auto rec = decodeEdited([&](v1fix::PictureSpec& s) { s = withOldTemp(s, 0x10003, oldEntries(), false, false); }, &st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(rec->temp_range.temprange_high_temperature, 0.0f);
    EXPECT_EQ(rec->temp_range.temprange_low_temperature, 0.0f);
}

TEST(OfflinePicSections, OldLayoutVersionZeroDistanceAndVersionFive)
{
    int32_t st = -1;
    // Version 0 stores the distance as a whole number, which is why the last argument is true here
    // and false for 0x10000.
    auto rec = decodeEdited([&](v1fix::PictureSpec& s) { s = withOldTemp(s, 0, oldEntries(), true, true); }, &st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(rec->temp_cfg.distance, 7.0f);
    // The entries were built with 0.9, 1 and 20, yet byte 40 of every kept rule must read 7. In
    // version 0 the distance of the configuration replaces the one in each rule.
    for (int a = 0; a < 4; ++a)
        for (uint32_t i = 0; i < rec->rule_cnt[a]; ++i)
            EXPECT_EQ(v1fix::getF32(Bytes(rec->rules[a][i].bytes, rec->rules[a][i].bytes + 92), 40), 7.0f);

    rec = decodeEdited([&](v1fix::PictureSpec& s) { s = withOldTemp(s, 5, oldEntries(), true, false); }, &st);
    EXPECT_EQ(st, 64);  // 81 inside, 64 from the whole-picture call
    // The version word is -1 and not 5, so a caller cannot mistake the refused section for one
    // that was read.
    EXPECT_EQ(rec->temp_cfg_version, -1);
}

// Calls the section header reader directly, because the whole-picture call reports 64 where a
// section's own status would be 81. The picture is gone when this returns, so a record taken
// through recOut may be checked for flags, counts, versions and null pointers, but its pointers
// into the picture must not be followed.
int32_t headerStatus(const SpecEdit& edit, std::unique_ptr<FRAME_LOAD_INFO>* recOut = nullptr)
{
    v1fix::PictureSpec spec = v1fix::fullPictureSpec();
    edit(spec);
    const v1fix::BuiltPicture pic = v1fix::build(spec);
    auto rec = newRecord();
    const int32_t st = Offline_Pic_Decompose_Raw_Data_Info_Header(pic.bytes.data(), pic.bytes.data() + pic.headerOffset,
                                                                  int32_t(pic.headerOffset), int32_t(pic.bytes.size()),
                                                                  rec.get());
    if (recOut)
        *recOut = std::move(rec);
    return st;
}

TEST(OfflinePicSections, SectionStatuses)
{
    std::unique_ptr<FRAME_LOAD_INFO> rec;
    // These helpers return edits that run after the helper has returned, so they capture by value.
    // Capturing the parameters by reference would leave them dangling.
    auto setVersion = [](const char* magic, uint32_t v) {
        return [=](v1fix::PictureSpec& s) { v1fix::findSection(s, magic)->version = v; };
    };
    auto remove = [](const char* magic) { return [=](v1fix::PictureSpec& s) { v1fix::removeSection(s, magic); }; };

    EXPECT_EQ(headerStatus([&](v1fix::PictureSpec& s) { s = withOldTemp(s, 5, oldEntries(), true, false); }, &rec), 81);
    EXPECT_EQ(rec->temp_cfg_version, -1);
    // A missing temperature section gives 80, while one that is present with an unknown version
    // gives 81. Both leave the version word at -1.
    EXPECT_EQ(headerStatus(remove("HIPT"), &rec), 80);
    EXPECT_EQ(rec->temp_cfg_version, -1);
    // For the device information a missing section and an unknown version share the status 81.
    EXPECT_EQ(headerStatus(remove("HMID")), 81);
    EXPECT_EQ(headerStatus(setVersion("HMID", 1), &rec), 81);
    EXPECT_EQ(rec->device_info_version, -1);
    EXPECT_EQ(headerStatus(remove("HIAC")), 85);
    // A missing calibration section is an error (85), but one of another version is skipped with
    // status 0 and no files counted.
    EXPECT_EQ(headerStatus(setVersion("HIAC", 1), &rec), 0);
    EXPECT_EQ(rec->calibration_file_cnt, 0u);
    EXPECT_EQ(rec->calibration_info_version, -1);
    EXPECT_EQ(rec->has_calibration_info_flag, 0);
    // Unlike calibration, the sections from here to HMIB are required to have a known version:
    // each fails with its own status, and where the record is looked at its version word is -1.
    EXPECT_EQ(headerStatus(setVersion("HPOC", 2), &rec), 82);
    EXPECT_EQ(rec->dsp_fusion_params_version, -1);
    EXPECT_EQ(headerStatus(setVersion("HMRF", 1), &rec), 67);
    EXPECT_EQ(rec->fuse_resulation_info_version, -1);
    EXPECT_EQ(headerStatus(setVersion("HISE", 1)), 75);
    EXPECT_EQ(headerStatus(setVersion("HMIE", 1)), 87);
    EXPECT_EQ(headerStatus(setVersion("HIPB", 1), &rec), 81);
    EXPECT_EQ(rec->body_param_info_version, -1);
    EXPECT_EQ(headerStatus(setVersion("HMIB", 1), &rec), 81);
    EXPECT_EQ(rec->bios_info_version, -1);

    // A skipped geography section of version 1.
    EXPECT_EQ(headerStatus([](v1fix::PictureSpec& s) {
                  v1fix::findSection(s, "HMIE")->children.push_back(
                      v1fix::fixedSection(2, 13, "HMIG", 1, v1fix::pattern(64, 3)));
              }, &rec),
              0);
    EXPECT_EQ(rec->geography_info_version, -1);
    EXPECT_EQ(rec->offline_extend_info.has_geography_flag, 0);

    // HEPE of another version is skipped without error.
    EXPECT_EQ(headerStatus(setVersion("HEPE", 1), &rec), 0);
    EXPECT_EQ(rec->offline_extend_info.has_extend_param_ex2_flag, 0);
    // The SSID section is reached through HEPE, so skipping HEPE loses it as well, although HISE
    // itself was not changed.
    EXPECT_EQ(rec->has_ssid_info_flag, 0);

    // Parameter file of another version or without bytes: word -1, nothing referenced.
    EXPECT_EQ(headerStatus(setVersion("MBFC", 1), &rec), 0);
    EXPECT_EQ(rec->client_fusion_bin_version, -1);
    EXPECT_EQ(rec->offline_extend_info.has_client_fusion_bin_flag, 0);
    EXPECT_EQ(rec->offline_extend_info.st_client_fusion_bin_param.data, nullptr);

    // Wrong type or magic of each extension slot gives that slot's status.
    struct Wrong {
        const char* magic;
        int32_t status;
    };
    // Each row is built twice, once with a wrong type and once with a wrong magic, so that either
    // one alone is shown to be enough for a refusal.
    for (const Wrong& w : {Wrong{"HMRF", 67}, Wrong{"HMPG", 71}, Wrong{"MBFC", 65}, Wrong{"HEPE", 74},
                           Wrong{"IRET", 84}, Wrong{"IRUA", 83}, Wrong{"HIAC", 85}, Wrong{"HMIE", 87},
                           Wrong{"HIPT", 80}, Wrong{"HMID", 81}}) {
        SCOPED_TRACE(w.magic);
        EXPECT_EQ(headerStatus([&](v1fix::PictureSpec& s) { v1fix::findSection(s, w.magic)->type = 99; }), w.status);
        EXPECT_EQ(headerStatus([&](v1fix::PictureSpec& s) { v1fix::findSection(s, w.magic)->magic = "ZZZZ"; }),
                  w.status);
    }
}

// The extension's slots are read in the order 0, 1, 2, 3, 4, 5, 7, 8, 6, 9: with two bad
// slots the status is that of the one read first (the diagnosis result of slot 6, 73, comes
// after both parameter files, 65 and 66).
TEST(OfflinePicSections, ExtensionSlotsAreReadInTheirOrder)
{
    // Adds the three extension sections that the full picture lacks. The first argument of
    // fixedSection is the slot. MERD (slot 6) is listed ahead of MBIC (slot 8), so a reader that
    // went by the list would report them the other way round.
    auto everySlot = [](v1fix::PictureSpec& s) {
        std::vector<v1fix::Section>& ext = v1fix::findSection(s, "HMIE")->children;
        const auto hepe = std::find_if(ext.begin(), ext.end(), [](const v1fix::Section& c) { return c.magic == "HEPE"; });
        ext.insert(hepe, {v1fix::fixedSection(5, 16, "HPRG", 0, v1fix::pattern(3640, 21)),
                          v1fix::fixedSection(6, 20, "MERD", 0, v1fix::pattern(6240, 20)),
                          v1fix::fixedSection(8, 19, "MBIC", 0, v1fix::pattern(40, 19))});
    };
    // With every slot filled and intact the status is 0, so any status below comes from the magics
    // damaged in that row.
    ASSERT_EQ(headerStatus(everySlot), 0);
    struct Row {
        std::vector<const char*> bad;
        int32_t status;
    };
    // Each pair is decided by the read order. For MERD and MBIC, slot 8 is read before slot 6, so
    // 66 wins over 73; for MERD and HEPE, slot 6 comes before slot 9, so the answer is 73; for
    // HPRG and MERD, slot 5 is first and gives 72.
    const Row rows[] = {
        {{"MERD"}, 73},         {{"MERD", "MBFC"}, 65}, {{"MERD", "MBIC"}, 66}, {{"MBIC", "MBFC"}, 65},
        {{"MERD", "HEPE"}, 73}, {{"HPRG", "MERD"}, 72}, {{"MBIC", "HEPE"}, 66},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(headerStatus([&](v1fix::PictureSpec& s) {
                      everySlot(s);
                      for (const char* magic : row.bad)
                          v1fix::findSection(s, magic)->magic = "ZZZZ";
                  }),
                  row.status)
            << row.bad.front() << " " << row.bad.back();
    }
}

// Without the extension there is no stored resolution section, and the reader has to derive the
// sizes from two index words in the fusion parameters: the visible one at byte 188 and the thermal
// one at 192.
v1fix::PictureSpec withoutExtension(uint32_t fusionVersion, uint32_t vis, uint32_t thm)
{
    v1fix::PictureSpec s = v1fix::fullPictureSpec();
    v1fix::removeSection(s, "HMIE");
    v1fix::Section* f = v1fix::findSection(s, "HPOC");
    f->version = fusionVersion;
    v1fix::putU32(f->body, 188, vis);
    v1fix::putU32(f->body, 192, thm);
    return s;
}

TEST(OfflinePicSections, ResolutionsDerivedWithoutExtension)
{
    struct Case {
        uint32_t version, vis, thm;
        int32_t status;
        uint32_t visW, visH, thmW, thmH;
    };
    // With version 0x10000 and both words 0, the fixed sizes 1600 x 1200 and 640 x 480 apply.
    // Otherwise the words are looked up: 19 gives 1280 x 720 and 7 gives 160 x 120. Index 5 has no
    // resolution, and one such index on either side is enough for status 52.
    const Case cases[] = {
        {0, 35, 6, 0, 1920, 1080, 384, 288},
        {0x10000, 0, 0, 0, 1600, 1200, 640, 480},
        {0x10000, 19, 7, 0, 1280, 720, 160, 120},
        {0x10000, 5, 7, 52, 0, 0, 0, 0},
        {0x10000, 19, 5, 52, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Packs both indices into one number for the failure message; 19 and 7 show as 19007.
        SCOPED_TRACE(c.vis * 1000 + c.thm);
        const v1fix::BuiltPicture pic = v1fix::build(withoutExtension(c.version, c.vis, c.thm));
        auto rec = newRecord();
        const int32_t st = Offline_Pic_Decompose_Raw_Data_Info_Header(
            pic.bytes.data(), pic.bytes.data() + pic.headerOffset, int32_t(pic.headerOffset), int32_t(pic.bytes.size()),
            rec.get());
        ASSERT_EQ(st, c.status);
        // After a refused index there is nothing derived to compare.
        if (st != 0)
            continue;
        const Bytes res(rec->offline_extend_info.st_fuse_resulation_info, rec->offline_extend_info.st_fuse_resulation_info + 48);
        EXPECT_EQ(rec->offline_extend_info.has_resulotion_fuse_flag, 1);
        EXPECT_EQ(v1fix::getU32(res, 4), c.visW);
        EXPECT_EQ(v1fix::getU32(res, 8), c.visH);
        EXPECT_EQ(v1fix::getU32(res, 12), c.thmW);
        EXPECT_EQ(v1fix::getU32(res, 16), c.thmH);
        const Bytes fusion(rec->dsp_fusion_params, rec->dsp_fusion_params + 376);
        // Both index words read 0 in the record afterwards, even where the picture held 35 and 6.
        // Only the record changes; the input is not written to.
        EXPECT_EQ(v1fix::getU32(fusion, 188), 0u);
        EXPECT_EQ(v1fix::getU32(fusion, 192), 0u);
        // The resolution flag is set although no extension exists, so it must not be taken as a
        // sign that one was read.
        EXPECT_EQ(rec->has_extend_info_flag, 0);
    }
}

TEST(OfflinePicSections, GeneralInformationFixUps)
{
    struct Case {
        uint8_t humidityFlag;
        bool zeroRanges;
        float high, low;
        float humidity, above, under, max, min;
    };
    // With humidity flag 1 the general section's 55 replaces the 60 of the temperature section.
    // Non-zero range values stay as stored. Zero ones are derived: for 100 and -20, above is
    // trunc(100 * 1.05 + 0.5) = 105 and under is trunc(-20 - 10 + 0.5) = -29. If the range is 0
    // and 0 as well, all four become -1.
    const Case cases[] = {
        {1, false, 150.0f, -20.0f, 55.0f, 160.0f, -25.0f, 150.0f, -20.0f},
        {0, true, 0.0f, 0.0f, 60.0f, -1.0f, -1.0f, -1.0f, -1.0f},
        {0, true, 100.0f, -20.0f, 60.0f, 105.0f, -29.0f, 100.0f, -20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        int32_t st = -1;
        auto rec = decodeEdited(
            [&](v1fix::PictureSpec& s) {
                Bytes& hipt = v1fix::findSection(s, "HIPT")->body;
                // Body offsets 112 and 116 are the first two floats of the range block, the high
                // and the low temperature from which the missing values are derived.
                v1fix::putF32(hipt, 112, c.high);
                v1fix::putF32(hipt, 116, c.low);
                Bytes& g = v1fix::findSection(s, "HMPG")->body;
                g[156] = c.humidityFlag;
                if (c.zeroRanges)
                    for (size_t at : {472, 476, 480, 484})
                        v1fix::putF32(g, at, 0.0f);
            },
            &st);
        ASSERT_EQ(st, 0);
        EXPECT_EQ(rec->temp_cfg.humidity_temp, c.humidity);
        const Bytes g(rec->offline_extend_info.st_genaral_info, rec->offline_extend_info.st_genaral_info + 656);
        EXPECT_EQ(v1fix::getF32(g, 472), c.above);
        EXPECT_EQ(v1fix::getF32(g, 476), c.under);
        EXPECT_EQ(v1fix::getF32(g, 480), c.max);
        EXPECT_EQ(v1fix::getF32(g, 484), c.min);
    }
}

TEST(OfflinePicSections, Version8004ReadsNewLayoutWithoutRangeBlock)
{
    int32_t st = -1;
    auto rec = decodeEdited(
        [](v1fix::PictureSpec& s) {
            v1fix::findSection(s, "HIPT")->version = 0x8004;
            s.wholeExtentDescriptors = true;
        },
        &st);
    ASSERT_EQ(st, 0);
    auto expected = newRecord();
    // The picture built here is a temporary that is gone after this statement, so only arrays
    // copied into the expected record are compared below, not its pointers into the buffer.
    ASSERT_EQ(decompose(v1fix::build(v1fix::fullPictureSpec()).bytes, expected.get()), 0);
    EXPECT_EQ(rec->temp_cfg_version, 0x8004);
    EXPECT_EQ(rec->temp_range.temprange_high_temperature, 0.0f);  // block ignored
    EXPECT_TRUE(sameBytes(rec->rules, expected->rules, sizeof rec->rules));
    EXPECT_TRUE(sameBytes(rec->rule_cnt, expected->rule_cnt, sizeof rec->rule_cnt));
    EXPECT_TRUE(sameBytes(rec->device_info, expected->device_info, 124));
    EXPECT_TRUE(sameBytes(rec->st_ssid_info, expected->st_ssid_info, 512));
    EXPECT_EQ(rec->has_ssid_info_flag, 1);
}

// ---- Single-section readers -------------------------------------------------------------

TEST(OfflinePicAdditionalInfo, ReadsEachSection)
{
    const v1fix::BuiltPicture pic = v1fix::build(v1fix::fullPictureSpec());
    const uint8_t* d = pic.bytes.data();
    const int32_t n = int32_t(pic.bytes.size());
    // The kind number decides what the output pointer must refer to: 1 an audio remark, 2 a text
    // remark, 3 the 124 device bytes, 4 the temperature configuration. The parameter carries no
    // type of its own, so a wrong pairing would not be caught by the compiler.
    OFFLINE_AUDIO_REMARK_INFO audio{};
    ASSERT_EQ(Offline_Pic_Get_Additional_Info(d, n, 1, &audio), 0);
    EXPECT_EQ(audio.audio_file_length, 20u);
    EXPECT_EQ(audio.audio_file_data, at(pic, "IRUA", 44));
    OFFLINE_TEXT_REMARK_INFO text{};
    ASSERT_EQ(Offline_Pic_Get_Additional_Info(d, n, 2, &text), 0);
    EXPECT_EQ(text.text_file_data, at(pic, "IRET", 44));
    uint8_t device[124] = {};
    ASSERT_EQ(Offline_Pic_Get_Additional_Info(d, n, 3, device), 0);
    EXPECT_TRUE(sameBytes(device, at(pic, "HMID", 28), 124));
    OFFLINE_TEMP_CFG cfg{};
    ASSERT_EQ(Offline_Pic_Get_Additional_Info(d, n, 4, &cfg), 0);
    EXPECT_EQ(cfg.emission_ratio, 0.95f);

    // The statuses tell the causes apart: 41 for an unknown kind, 32 for a null buffer or output,
    // 33 for no length, and 42 below for a buffer without the picture data.
    EXPECT_EQ(Offline_Pic_Get_Additional_Info(d, n, 7, &cfg), 41);
    EXPECT_EQ(Offline_Pic_Get_Additional_Info(nullptr, n, 4, &cfg), 32);
    EXPECT_EQ(Offline_Pic_Get_Additional_Info(d, n, 4, nullptr), 32);
    EXPECT_EQ(Offline_Pic_Get_Additional_Info(d, 0, 4, &cfg), 33);
    const Bytes plain = v1fix::stubJpeg(false, 3);
    EXPECT_EQ(Offline_Pic_Get_Additional_Info(plain.data(), int32_t(plain.size()), 4, &cfg), 42);

    // A refused section is 102 whatever the reader.
    v1fix::PictureSpec spec = v1fix::fullPictureSpec();
    // The same damage gives 81 when the section header is read directly; this entry point reports
    // 102 instead.
    v1fix::findSection(spec, "HMID")->magic = "XXXX";
    const Bytes bad = v1fix::build(spec).bytes;
    EXPECT_EQ(Offline_Pic_Get_Additional_Info(bad.data(), int32_t(bad.size()), 3, device), 102);

    // Other versions: remarks come back empty, the device information untouched.
    spec = v1fix::fullPictureSpec();
    v1fix::findSection(spec, "IRUA")->version = 1;
    v1fix::findSection(spec, "HMID")->version = 1;
    const Bytes versions = v1fix::build(spec).bytes;
    // Starts from a value other than 0, so the 0 expected below must have been written by the
    // reader.
    audio.audio_file_length = 5;
    ASSERT_EQ(Offline_Pic_Get_Additional_Info(versions.data(), int32_t(versions.size()), 1, &audio), 0);
    EXPECT_EQ(audio.audio_file_length, 0u);
    EXPECT_EQ(audio.audio_file_data, nullptr);
    uint8_t untouched[124];
    // The fill pattern makes any write visible. The call returns 0 here too, so success alone does
    // not tell a caller that the buffer was filled.
    std::memset(untouched, 0x5A, sizeof untouched);
    ASSERT_EQ(Offline_Pic_Get_Additional_Info(versions.data(), int32_t(versions.size()), 3, untouched), 0);
    EXPECT_EQ(untouched[0], 0x5A);

    // An absent slot is success with the output untouched.
    spec = v1fix::fullPictureSpec();
    v1fix::removeSection(spec, "IRET");
    const Bytes noText = v1fix::build(spec).bytes;
    OFFLINE_TEXT_REMARK_INFO marker{};
    marker.text_file_length = 99;
    ASSERT_EQ(Offline_Pic_Get_Additional_Info(noText.data(), int32_t(noText.size()), 2, &marker), 0);
    EXPECT_EQ(marker.text_file_length, 99u);

    // Header kinds.
    int32_t offset = -1;
    // For kind 1 the pointer and the offset mark different places: the pointer is at the pack
    // header, 4 bytes into the block, and the offset at the samples, 40 bytes later. For kind 2
    // both mark the start of the section header.
    EXPECT_EQ(sub_Offline_Pic_Get_Add_Data_Header(d, n, 1, &offset), d + pic.rawBlockOffset + 4);
    EXPECT_EQ(size_t(offset), pic.rawBlockOffset + 44);
    EXPECT_EQ(sub_Offline_Pic_Get_Add_Data_Header(d, n, 2, &offset), d + pic.headerOffset);
    EXPECT_EQ(size_t(offset), pic.headerOffset);
    EXPECT_EQ(sub_Offline_Pic_Get_Add_Data_Header(d, n, 3, &offset), nullptr);
    EXPECT_EQ(sub_Offline_Pic_Get_Add_Data_Header(d, n, 1, nullptr), nullptr);
}

// ---- Look-ups and add data ---------------------------------------------------------------

TEST(OfflinePicLookup, Resolutions)
{
    struct Case {
        int32_t index, w, h;
    };
    // Indices 0 and 160 are the ends of the accepted range, with -1 and 161 just outside. Index 5
    // lies inside but has no entry, so it also gives -1 for both sizes.
    for (const Case& c : {Case{5, -1, -1}, Case{27, 1920, 1080}, Case{37, 1920, 1080}, Case{160, 3264, 2448},
                          Case{0, 528, 320}, Case{12, 384, 288}, Case{-1, -1, -1}, Case{161, -1, -1}}) {
        EXPECT_EQ(Offline_Pic_Get_Resolution_Width(c.index), c.w) << c.index;
        EXPECT_EQ(Offline_Pic_Get_Resolution_Height(c.index), c.h) << c.index;
    }
    size_t rows = 0;
    Offline_Pic_Resolution_Table(&rows);
    // There are fewer rows than the 161 indices from 0 to 160, so an index cannot be used as a row
    // number.
    EXPECT_EQ(rows, 78u);
}

TEST(OfflinePicLookup, TemperatureRange)
{
    TestModelTable models;
    // Values that no expected answer uses, so that both a write and the lack of one can be seen.
    float high = -5.0f;
    float low = -5.0f;
    EXPECT_EQ(Offline_Pic_Get_Temp_Range("MODEL-T1", 1, &high, &low), 0);
    EXPECT_EQ(high, 550.0f);
    EXPECT_EQ(low, 100.0f);
    EXPECT_EQ(Offline_Pic_Get_Temp_Range("MODEL-T0", 0, &high, &low), 0);
    EXPECT_EQ(high, 45.0f);
    EXPECT_EQ(low, 30.0f);
    // Set again because the successful calls above overwrote both; a failed look-up must leave
    // them as they are.
    high = low = -5.0f;
    EXPECT_EQ(Offline_Pic_Get_Temp_Range("MODEL-T1", 2, &high, &low), -1);
    EXPECT_EQ(high, -5.0f);
    EXPECT_EQ(low, -5.0f);
    EXPECT_EQ(Offline_Pic_Get_Temp_Range("", 0, &high, &low), -1);
    // "MODEL-T" is only the beginning of known names, so this shows that the whole name has to
    // match.
    EXPECT_EQ(Offline_Pic_Get_Temp_Range("MODEL-T", 0, &high, &low), -1);
    EXPECT_EQ(Offline_Pic_Get_Temp_Range("MODEL-T1", 1, nullptr, &low), 32);
    EXPECT_EQ(Offline_Pic_Get_Temp_Range("MODEL-T1", 1, &high, nullptr), 32);

    // A 64-byte model field without terminator is compared over its 64 bytes only.
    char unterminated[80];
    // All 80 bytes are non-zero, so a comparison that looked for a terminator would run past the
    // 64-byte field.
    std::memset(unterminated, 'A', sizeof unterminated);
    EXPECT_EQ(Offline_Pic_Get_Temp_Range(unterminated, 0, &high, &low), -1);
}

TEST(OfflinePicLookup, BuiltInModelTableHoldsOnlyTheSentinel)
{
    const OFFLINE_DEVICE_MODEL_TABLE t = Offline_Pic_Device_Model_Table();
    // Must hold before the next lines, which index the table with count - 1 and would wrap around
    // if it were 0.
    ASSERT_GE(t.count, 1u);
    EXPECT_EQ(t.rows[t.count - 1].row, 255u);
    EXPECT_EQ(t.rows[t.count - 1].range_type, 3u);
    EXPECT_STREQ(t.rows[t.count - 1].model, "");
    float high = 0.0f;
    float low = 0.0f;
    EXPECT_EQ(Offline_Pic_Get_Temp_Range("", 0, &high, &low), -1);
}

// Varies only the three add-data values in the raw block and leaves the rest of the full picture
// as it is.
v1fix::Bytes pictureWithAddData(uint16_t fpa, uint16_t cav, uint32_t ambient)
{
    v1fix::PictureSpec spec = v1fix::fullPictureSpec();
    v1fix::RawSpec raw;
    raw.fpa = fpa;
    raw.cav = cav;
    raw.ambientMilli = ambient;
    spec.rawBlock = v1fix::rawBlock(raw);
    return v1fix::build(spec).bytes;
}

TEST(OfflinePicLookup, RawAddData)
{
    struct Case {
        uint16_t fpa;
        float value;
    };
    // Bit 13 is the sign and the lower 13 bits are the size in fiftieths. 0x2032 has the sign bit
    // and 0x32 = 50, giving -1; 0xC032 gives 1 because the top two bits are ignored; 0x1FFF is the
    // largest size, 8191 / 50.
    for (const Case& c : {Case{0x2032, -1.0f}, Case{0x0032, 1.0f}, Case{0xC032, 1.0f}, Case{0x1FFF, 8191.0f / 50.0f}}) {
        const Bytes b = pictureWithAddData(c.fpa, 0x2064, 25000);
        float v = 99.0f;
        ASSERT_EQ(Offline_Pic_Get_Raw_Adddata(b.data(), int32_t(b.size()), RAW_ADDDATA_FPA, &v), 0);
        EXPECT_EQ(v, c.value) << c.fpa;
    }
    const Bytes b = pictureWithAddData(0x32, 0x2064, 25000);
    const int32_t n = int32_t(b.size());
    float v = 99.0f;
    EXPECT_EQ(Offline_Pic_Get_Raw_Adddata(b.data(), n, RAW_ADDDATA_ENVIRTEMP, &v), 0);
    // The ambient value is stored in thousandths: 25000 / 1000 = 25.
    EXPECT_EQ(v, 25.0f);
    EXPECT_EQ(Offline_Pic_Get_Raw_Adddata(b.data(), n, RAW_ADDDATA_CAV, &v), 0);
    // Same encoding as the FPA value: 0x2064 has the sign bit set and 0x64 = 100, so the result is
    // -(100 / 50) = -2.
    EXPECT_EQ(v, -2.0f);
    EXPECT_EQ(Offline_Pic_Get_Raw_Adddata(b.data(), n, RAW_ADDDATA_LENTEMP, &v), 0);
    EXPECT_EQ(v, 0.0f);
    // Unknown types are refused before the picture is searched.
    EXPECT_EQ(Offline_Pic_Get_Raw_Adddata(b.data(), n, 0, &v), 41);
    EXPECT_EQ(Offline_Pic_Get_Raw_Adddata(b.data(), n, 5, &v), 41);
    const Bytes plain = v1fix::pattern(100, 1);
    // This buffer holds no picture, so 41 instead of 42 proves that the type is checked first.
    EXPECT_EQ(Offline_Pic_Get_Raw_Adddata(plain.data(), 100, 0, &v), 41);
    EXPECT_EQ(Offline_Pic_Get_Raw_Adddata(plain.data(), 100, 1, &v), 42);
    EXPECT_EQ(Offline_Pic_Get_Raw_Adddata(nullptr, n, 1, &v), 32);
    EXPECT_EQ(Offline_Pic_Get_Raw_Adddata(b.data(), n, 1, nullptr), 32);
    EXPECT_EQ(Offline_Pic_Get_Raw_Adddata(b.data(), 0, 1, &v), 33);
}

TEST(OfflinePicLookup, AddDataRowsOutsideTheRawData)
{
    v1fix::PictureSpec spec = v1fix::fullPictureSpec();
    v1fix::BuiltPicture pic = v1fix::build(spec);
    // Claim a picture height so large that the add-data rows lie beyond the raw data.
    v1fix::putU32(pic.bytes, pic.rawBlockOffset + 16, 100000);
    float v = 42.0f;
    // A refused read must also leave the output alone, hence the check on v after every type.
    for (int type = 1; type <= 3; ++type) {
        EXPECT_EQ(Offline_Pic_Get_Raw_Adddata(pic.bytes.data(), int32_t(pic.bytes.size()), type, &v), 42);
        EXPECT_EQ(v, 42.0f);
    }
    auto rec = newRecord();
    // The impossible height does not stop decomposition, so each look-up has to check for itself
    // that its row lies within the raw data.
    ASSERT_EQ(decompose(pic.bytes, rec.get()), 0);
    int32_t value = 77;
    EXPECT_EQ(Offline_Pic_Get_Raw_Add_Cow_1_Data(rec.get(), 13, &value), 42);
    EXPECT_EQ(value, 77);
    // A row is 16 * 2 = 32 bytes, so the 192 bytes of raw data hold 6 rows. With height 4 the two
    // add-data rows are inside again and the same call succeeds.
    rec->ifr_raw_pack_header.h = 4;
    EXPECT_EQ(Offline_Pic_Get_Raw_Add_Cow_1_Data(rec.get(), 13, &value), 0);
    EXPECT_EQ(value, 0);
    value = 77;
    // Selector 12 returns 0 without writing anything, so the caller's old value remains and a
    // status of 0 does not mean that a value was delivered.
    EXPECT_EQ(Offline_Pic_Get_Raw_Add_Cow_1_Data(rec.get(), 12, &value), 0);
    EXPECT_EQ(value, 77);
    EXPECT_EQ(Offline_Pic_Get_Raw_Add_Cow_1_Data(nullptr, 13, &value), 32);
    EXPECT_EQ(Offline_Pic_Get_Raw_Add_Cow_1_Data(rec.get(), 13, nullptr), 32);
    // A record that was never filled has no raw data to look in, which gives 42 just like a row
    // outside the data.
    auto empty = newRecord();
    EXPECT_EQ(Offline_Pic_Get_Raw_Add_Cow_1_Data(empty.get(), 13, &value), 42);
}

} // namespace
