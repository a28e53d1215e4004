// Acoustic variant of the picture container: reader, writer, size and damaged input.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/offline_aic.h"
#include "tests/engine/offline_pic_test_util.h"
#include "tests/fixtures/v1_picture_builder.h"

using namespace offline_test;
using v1fix::Bytes;

namespace {

// Builds acoustic pictures in memory and checks the reader, the size query and the writer against
// the builder's bytes and expected statuses. The helpers wrap the library calls: one decodes a
// whole picture, one runs just the header stage at an offset the builder reports, and one sizes,
// writes and trims an output. The tests begin with a good picture or record, alter its spec, bytes
// or fields, and compare the outcome. A decoded record points into the bytes it was read from, so
// the input has to outlive the record, also while it is written out again.
std::unique_ptr<AIC_FRAME_LOAD_INFO> newAic()
{
    return std::make_unique<AIC_FRAME_LOAD_INFO>();
}

int32_t aicDecompose(const Bytes& b, AIC_FRAME_LOAD_INFO* rec)
{
    return Offline_Aic_Pic_Decompose(b.data(), int32_t(b.size()), rec);
}

// Runs the header stage alone, without the scan for JPEGs and the raw block, so a status can come
// only from the sections. The bytes may be a damaged copy, but pic.headerOffset must still be
// right for them. Without rec the results land in a throwaway record.
int32_t aicHeaderStatus(const v1fix::BuiltPicture& pic, const Bytes& bytes, AIC_FRAME_LOAD_INFO* rec = nullptr)
{
    auto own = newAic();
    return Offline_Aic_Pic_Decompose_Add_Data_Info(bytes.data(), bytes.data() + pic.headerOffset,
                                                   int32_t(pic.headerOffset), int32_t(bytes.size()),
                                                   rec ? rec : own.get());
}

// Gets the size first, allocates that plus extra, then writes. The length is the capacity going in
// and the number of bytes written coming out, and the result is cut to it. A failed write gives an
// empty result; it also fails the test unless the caller takes the status.
Bytes aicGenerate(const AIC_FRAME_LOAD_INFO& rec, int32_t* status = nullptr, size_t extra = 0)
{
    uint32_t size = 0;
    EXPECT_EQ(Offline_Aic_Pic_Get_Size(&rec, &size), 0);
    Bytes out(size + extra);
    int32_t length = int32_t(out.size());
    const int32_t st = Offline_Aic_Pic_Generate(&rec, out.data(), &length);
    if (status)
        *status = st;
    else
        EXPECT_EQ(st, 0);
    out.resize(st == 0 ? size_t(length) : 0);
    return out;
}

// Reads a picture holding the sections the acoustic variant knows and compares them with the
// builder's offsets. Fixed bodies start 28 bytes into their section and are copied into arrays of
// the record. Text, PRPD and similar data start at 44 and are referenced by pointer, which is why
// those checks compare addresses.
TEST(OfflineAic, FullPictureDecomposesAndRoundTrips)
{
    const v1fix::BuiltPicture pic = v1fix::build(v1fix::acousticPictureSpec());
    auto rec = newAic();
    ASSERT_EQ(aicDecompose(pic.bytes, rec.get()), 0);
    EXPECT_EQ(rec->has_aic_JPEG_flag, 1);
    EXPECT_EQ(size_t(rec->aic_JPEG.length), pic.thermalLength);
    EXPECT_EQ(rec->visible_JPEG.data, pic.bytes.data() + pic.visibleOffset);
    // The flag tells the kind of block: 1 for raw data, whose bytes start 44 after the block, and
    // 2 for PCM, as the next test shows.
    EXPECT_EQ(rec->has_raw_data_flag, 1);
    EXPECT_EQ(rec->rawData.data, pic.bytes.data() + pic.rawBlockOffset + 44);
    EXPECT_TRUE(sameBytes(rec->acoustic_cfg_param, at(pic, "HPRH", 28), 1652));
    EXPECT_TRUE(sameBytes(rec->device_info, at(pic, "HMID", 28), 124));
    EXPECT_TRUE(sameBytes(rec->dsp_fusion_params, at(pic, "HPOC", 28), 376));
    EXPECT_EQ(rec->text_remark_info.text_file_length, 11u);
    EXPECT_EQ(rec->text_remark_info.text_file_data, at(pic, "IRET", 44));
    EXPECT_EQ(rec->audio_remark_info.audio_file_length, 30u);
    EXPECT_EQ(rec->has_aic_extend_info_flag, 1);
    EXPECT_EQ(rec->has_acoustic_cfg_param_ex_flag, 1);
    EXPECT_TRUE(sameBytes(rec->acoustic_cfg_param_ex, at(pic, "HRRH", 28), 84));
    EXPECT_EQ(rec->has_sensitivity_table_flag, 1);
    EXPECT_TRUE(sameBytes(rec->sensitivity_mapping_table, at(pic, "MTMS", 28), 16));
    EXPECT_EQ(rec->has_pic_prpd_flag, 1);
    EXPECT_EQ(rec->prpd_info.prpd_length, 25u);
    EXPECT_EQ(rec->prpd_info.prpd_data, at(pic, "MIIP", 44));
    EXPECT_TRUE(sameBytes(rec->aic_image_cfg, at(pic, "MCIA", 28), 228));
    EXPECT_EQ(rec->has_pic_aic_detect_result_flag, 1);
    // This field takes the version of the MRDA section, the one that also fills aic_detect_result.
    // SectionStatuses edits MRDA and watches the same field.
    EXPECT_EQ(rec->aic_pcm_cfg_version, 1);
    EXPECT_TRUE(sameBytes(rec->aic_detect_result, at(pic, "MRDA", 28), 40));
    EXPECT_EQ(rec->has_acc_alg_cfg_flag, 1);
    EXPECT_EQ(rec->acc_alg_cfg.acc_data_length, 12u);
    // JDRA has a two-part body: 80 bytes of cfg at 28, then the variable data at 28 + 80 = 108.
    EXPECT_EQ(rec->acc_alg_cfg.acc_data, at(pic, "JDRA", 108));
    EXPECT_TRUE(sameBytes(rec->acc_alg_cfg.cfg, at(pic, "JDRA", 28), 80));
    EXPECT_EQ(rec->has_pic_identify_flag, 1);
    EXPECT_TRUE(sameBytes(rec->pic_identify_tag, "ACOUSTICDEVIMAGE", 16));

    // The writer reproduces the builder's bytes, including the length quirks.
    const Bytes out = aicGenerate(*rec);
    EXPECT_EQ(out, pic.bytes);
}

// Covers the PCM form of the block: its round trip, a length changed in the record, and blocks the
// first decoding stage has to refuse.
TEST(OfflineAic, PcmBlock)
{
    const v1fix::BuiltPicture pic = v1fix::build(v1fix::acousticPictureSpec(v1fix::pcmBlock(3200, 5)));
    auto rec = newAic();
    ASSERT_EQ(aicDecompose(pic.bytes, rec.get()), 0);
    EXPECT_EQ(rec->has_raw_data_flag, 2);
    EXPECT_EQ(rec->pcm_data.pcm_data_len, 3200u);
    // PCM samples start 92 bytes into the block, against 44 for raw data.
    EXPECT_EQ(rec->pcm_data.data, pic.bytes.data() + pic.rawBlockOffset + 92);
    EXPECT_EQ(aicGenerate(*rec), pic.bytes);

    // A PCM length word disagreeing with the record is rewritten.
    rec->pcm_data.pcm_data_len = 3000;
    const Bytes out = aicGenerate(*rec);
    auto again = newAic();
    ASSERT_EQ(aicDecompose(out, again.get()), 0);
    EXPECT_EQ(again->pcm_data.pcm_data_len, 3000u);

    // A PCM block past the buffer.
    Bytes b = pic.bytes;
    // 0x7FFFFFF0 is 15 below the largest int32_t, so adding any larger offset to it in 32 signed
    // bits would overflow. The bound check has to refuse the length without such a sum.
    v1fix::putU32(b, pic.rawBlockOffset + 4 + 20, 0x7FFFFFF0u);
    auto r = newAic();
    int32_t scan = 0;
    int32_t header = 0;
    EXPECT_EQ(Offline_Aic_Pic_Decompose_Thm_Vis_Raw(b.data(), int32_t(b.size()), &scan, &header, r.get()), 98);
    // Starting again from the good bytes leaves the unknown magic as the only damage. It gives the
    // same 98 as the bad length, while a plain JPEG without any block gives 64.
    b = pic.bytes;
    std::memcpy(b.data() + pic.rawBlockOffset, "XXXX", 4);
    EXPECT_EQ(Offline_Aic_Pic_Decompose_Thm_Vis_Raw(b.data(), int32_t(b.size()), &scan, &header, r.get()), 98);
    const Bytes plain = v1fix::stubJpeg(false, 1);
    scan = 0;
    EXPECT_EQ(Offline_Aic_Pic_Decompose_Thm_Vis_Raw(plain.data(), int32_t(plain.size()), &scan, &header, r.get()), 64);
}

// Maps damage in each section to its status. HPRH and HMID are required, so losing them or meeting
// a wrong version is an error. Several other sections may be absent or of a refused version: the
// status stays 0 and the version word becomes -1.
TEST(OfflineAic, SectionStatuses)
{
    // Each call builds a fresh picture with one edit applied, so cases cannot influence each
    // other. Pass a record to look at the fields left behind, and use a new one per case so that
    // old values do not show through.
    auto statusOf = [](const std::function<void(v1fix::PictureSpec&)>& edit, AIC_FRAME_LOAD_INFO* rec = nullptr) {
        v1fix::PictureSpec spec = v1fix::acousticPictureSpec();
        edit(spec);
        const v1fix::BuiltPicture pic = v1fix::build(spec);
        return aicHeaderStatus(pic, pic.bytes, rec);
    };
    auto rec = newAic();
    // A missing HPRH has its own status, 105, while one that is present but wrong gives 86. HMID
    // gives 81 in both cases.
    EXPECT_EQ(statusOf([](v1fix::PictureSpec& s) { v1fix::removeSection(s, "HPRH"); }, rec.get()), 105);
    EXPECT_EQ(rec->acoustic_cfg_param_version, -1);
    EXPECT_EQ(statusOf([](v1fix::PictureSpec& s) { v1fix::removeSection(s, "HMID"); }), 81);
    rec = newAic();
    EXPECT_EQ(statusOf([](v1fix::PictureSpec& s) { v1fix::findSection(s, "HPRH")->version = 1; }, rec.get()), 86);
    EXPECT_EQ(rec->acoustic_cfg_param_version, -1);
    rec = newAic();
    EXPECT_EQ(statusOf([](v1fix::PictureSpec& s) { v1fix::findSection(s, "HMID")->version = 1; }, rec.get()), 81);
    EXPECT_EQ(rec->device_info_version, -1);

    // Text remark of version 1: skipped, decoding goes on.
    rec = newAic();
    EXPECT_EQ(statusOf([](v1fix::PictureSpec& s) { v1fix::findSection(s, "IRET")->version = 1; }, rec.get()), 0);
    EXPECT_EQ(rec->text_remark_info_version, -1);
    EXPECT_EQ(rec->text_remark_info.text_file_length, 0u);
    EXPECT_EQ(rec->text_remark_info.text_file_data, nullptr);
    EXPECT_EQ(rec->has_text_remark_flag, 0);
    // The flag of another section shows that skipping the remark did not end the decoding.
    EXPECT_EQ(rec->has_acc_alg_cfg_flag, 1);

    // Refused versions of optional sections.
    rec = newAic();
    EXPECT_EQ(statusOf([](v1fix::PictureSpec& s) {
                  v1fix::findSection(s, "HPOC")->version = 2;
                  v1fix::findSection(s, "MCIA")->version = 3;
                  v1fix::findSection(s, "MRDA")->version = 2;
                  v1fix::findSection(s, "JDRA")->version = 1;
              }, rec.get()),
              0);
    EXPECT_EQ(rec->dsp_fusion_params_version, -1);
    EXPECT_EQ(rec->has_fusion_info_flag, 0);
    EXPECT_EQ(rec->aic_image_cfg_version, -1);
    EXPECT_EQ(rec->has_pic_aic_image_cfg_flag, 0);
    EXPECT_EQ(rec->aic_pcm_cfg_version, -1);
    EXPECT_EQ(rec->acc_alg_cfg_version, -1);
    EXPECT_EQ(rec->has_acc_alg_cfg_flag, 0);

    // Detection result of version 0 carries its body too.
    rec = newAic();
    // Versions 0 and 1 are both accepted here and 2 is refused, so 0 is a real version and -1 has
    // to be the mark for none.
    EXPECT_EQ(statusOf([](v1fix::PictureSpec& s) { v1fix::findSection(s, "MRDA")->version = 0; }, rec.get()), 0);
    EXPECT_EQ(rec->aic_pcm_cfg_version, 0);

    // Absent optional sections mark their words.
    rec = newAic();
    EXPECT_EQ(statusOf([](v1fix::PictureSpec& s) {
                  v1fix::removeSection(s, "MCIA");
                  v1fix::removeSection(s, "MRDA");
                  v1fix::removeSection(s, "JDRA");
              }, rec.get()),
              0);
    EXPECT_EQ(rec->aic_image_cfg_version, -1);
    EXPECT_EQ(rec->aic_pcm_cfg_version, -1);
    EXPECT_EQ(rec->acc_alg_cfg_version, -1);

    // Extension sub-sections of another version.
    EXPECT_EQ(statusOf([](v1fix::PictureSpec& s) { v1fix::findSection(s, "HRRH")->version = 1; }), 110);
    EXPECT_EQ(statusOf([](v1fix::PictureSpec& s) { v1fix::findSection(s, "MTMS")->version = 1; }), 112);
    rec = newAic();
    // Unlike its sub-sections, HMIE itself may have another version: the status is 0 and its
    // presence is still flagged, but its children are not read, so the extended parameters stay
    // unset.
    EXPECT_EQ(statusOf([](v1fix::PictureSpec& s) { v1fix::findSection(s, "HMIE")->version = 1; }, rec.get()), 0);
    EXPECT_EQ(rec->has_aic_extend_info_flag, 1);
    EXPECT_EQ(rec->has_acoustic_cfg_param_ex_flag, 0);

    struct Wrong {
        const char* magic;
        int32_t status;
    };
    // Each section is damaged in three ways, by type, by magic and by offset, and must give the
    // same status for all of them. HPRH expects 86 and not 105, since its descriptor is still
    // there.
    for (const Wrong& w : {Wrong{"HPRH", 86}, Wrong{"HMID", 81}, Wrong{"HPOC", 101}, Wrong{"IRET", 103},
                           Wrong{"IRUA", 102}, Wrong{"HMIE", 87}, Wrong{"MIIP", 106}, Wrong{"MCIA", 107},
                           Wrong{"MRDA", 109}, Wrong{"JDRA", 108}, Wrong{"HRRH", 110}, Wrong{"MTMS", 112}}) {
        SCOPED_TRACE(w.magic);
        EXPECT_EQ(statusOf([&](v1fix::PictureSpec& s) { v1fix::findSection(s, w.magic)->type = 99; }), w.status);
        EXPECT_EQ(statusOf([&](v1fix::PictureSpec& s) { v1fix::findSection(s, w.magic)->magic = "ZZZZ"; }), w.status);
        // A section that starts outside the buffer is refused the same way.
        v1fix::BuiltPicture pic = v1fix::build(v1fix::acousticPictureSpec());
        // In a descriptor the word at 8 is the section's offset and the word at 4 its length,
        // which the cases below change.
        v1fix::putU32(pic.bytes, pic.descriptor.at(w.magic) + 8, 0x7FFFFFF0u);
        EXPECT_EQ(aicHeaderStatus(pic, pic.bytes), w.status);
    }

    // Descriptors too short for their heads.
    for (const Wrong& w : {Wrong{"IRET", 103}, Wrong{"IRUA", 102}, Wrong{"MIIP", 106}}) {
        v1fix::BuiltPicture pic = v1fix::build(v1fix::acousticPictureSpec());
        // 43 is one byte short of the 44 that come before the data in these sections.
        v1fix::putU32(pic.bytes, pic.descriptor.at(w.magic) + 4, 43);
        EXPECT_EQ(aicHeaderStatus(pic, pic.bytes), w.status) << w.magic;
    }
    v1fix::BuiltPicture pic = v1fix::build(v1fix::acousticPictureSpec());
    // 107 is one less than the 108 bytes before the JDRA data; the huge length after it tests the
    // other end of the range.
    v1fix::putU32(pic.bytes, pic.descriptor.at("JDRA") + 4, 107);
    EXPECT_EQ(aicHeaderStatus(pic, pic.bytes), 108);
    pic = v1fix::build(v1fix::acousticPictureSpec());
    v1fix::putU32(pic.bytes, pic.descriptor.at("JDRA") + 4, 0x7FFFFFF0u);
    EXPECT_EQ(aicHeaderStatus(pic, pic.bytes), 108);
}

// Writes a record filled by hand with just a JPEG and raw data, then checks which length words the
// writer corrects by itself.
TEST(OfflineAic, MinimalRecordAndQuirks)
{
    const Bytes jpeg = v1fix::stubJpeg(false, 9);
    const Bytes raw = v1fix::pattern(64, 9);
    auto rec = newAic();
    rec->has_aic_JPEG_flag = 1;
    rec->aic_JPEG = {int32_t(jpeg.size()), jpeg.data()};
    rec->has_raw_data_flag = 1;
    rec->rawData = {uint32_t(raw.size()), raw.data()};
    // The 5 contradicts the 64 raw bytes on purpose: the word at 28 of the written block must
    // still be 64.
    rec->ifr_raw_pack_header.totalLen = 5;
    const Bytes out = aicGenerate(*rec);
    // After the JPEG come a 44-byte block head, 64 raw bytes, a 132-byte header and a closing
    // 44-byte section, 284 bytes in all. The closing tag is expected although the test does not
    // set has_pic_identify_flag.
    ASSERT_EQ(out.size(), jpeg.size() + 44 + raw.size() + 132 + 44);
    EXPECT_TRUE(sameBytes(out.data(), jpeg.data(), jpeg.size()));
    const size_t block = jpeg.size();
    EXPECT_TRUE(sameBytes(out.data() + block, "HDRI", 4));
    EXPECT_EQ(v1fix::getU32(out, block + 28), uint32_t(raw.size()));
    const size_t header = block + 44 + raw.size();
    EXPECT_TRUE(sameBytes(out.data() + header, "HIDR", 4));
    EXPECT_EQ(out[header + 5], 33);
    EXPECT_EQ(v1fix::getU32(out, header + 8), 132u);
    EXPECT_TRUE(sameBytes(out.data() + out.size() - 16, "ACOUSTICDEVIMAGE", 16));

    // acc_data_len 10 with 12 data bytes is written as 12.
    const v1fix::BuiltPicture pic = v1fix::build(v1fix::acousticPictureSpec());
    auto full = newAic();
    ASSERT_EQ(aicDecompose(pic.bytes, full.get()), 0);
    v1fix::Bytes cfg(full->acc_alg_cfg.cfg, full->acc_alg_cfg.cfg + 80);
    // Only the word inside cfg is changed; acc_data_length in the record stays 12 and decides what
    // is written. The output therefore equals the original picture again.
    v1fix::putU32(cfg, 56, 10);
    std::memcpy(full->acc_alg_cfg.cfg, cfg.data(), 80);
    const Bytes written = aicGenerate(*full);
    auto again = newAic();
    ASSERT_EQ(aicDecompose(written, again.get()), 0);
    EXPECT_EQ(v1fix::getU32(Bytes(again->acc_alg_cfg.cfg, again->acc_alg_cfg.cfg + 80), 56), 12u);
    EXPECT_EQ(written, pic.bytes);
}

// The size must be exact for a record without a raw block, with and without the identify flag: a
// buffer of that size is filled completely, and one byte less gives 40 and a length of 0.
TEST(OfflineAic, SizeCoversRecordsWithoutBlock)
{
    for (uint8_t identify : {0, 1}) {
        const v1fix::BuiltPicture pic = v1fix::build(v1fix::acousticPictureSpec());
        auto rec = newAic();
        ASSERT_EQ(aicDecompose(pic.bytes, rec.get()), 0);
        rec->has_raw_data_flag = 0;
        rec->has_pic_identify_flag = identify;
        uint32_t size = 0;
        ASSERT_EQ(Offline_Aic_Pic_Get_Size(rec.get(), &size), 0);
        Bytes out(size);
        int32_t length = int32_t(size);
        EXPECT_EQ(Offline_Aic_Pic_Generate(rec.get(), out.data(), &length), 0) << int(identify);
        EXPECT_EQ(uint32_t(length), size);
        length = int32_t(size - 1);
        EXPECT_EQ(Offline_Aic_Pic_Generate(rec.get(), out.data(), &length), 40);
        EXPECT_EQ(length, 0);
    }
    auto rec = newAic();
    uint32_t size = 0;
    EXPECT_EQ(Offline_Aic_Pic_Get_Size(nullptr, &size), 36);
    EXPECT_EQ(Offline_Aic_Pic_Get_Size(rec.get(), nullptr), 36);
    Bytes out(10);
    int32_t length = 10;
    EXPECT_EQ(Offline_Aic_Pic_Generate(rec.get(), nullptr, &length), 32);
    // The length is set anew before these calls because it is also an output, and a failed write
    // can leave it at 0.
    length = 0;
    EXPECT_EQ(Offline_Aic_Pic_Generate(rec.get(), out.data(), &length), 33);
    length = 10;
    EXPECT_EQ(Offline_Aic_Pic_Generate(nullptr, out.data(), &length), 36);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(Offline_Aic_Pic_Decompose(nullptr, 10, rec.get()), 32);
    EXPECT_EQ(Offline_Aic_Pic_Decompose(out.data(), 0, rec.get()), 33);
    // A missing record is 37 for the reader but 36 for the writer and the size query.
    EXPECT_EQ(Offline_Aic_Pic_Decompose(out.data(), 10, nullptr), 37);
}

TEST(OfflineAic, EveryCutReturnsAStatus)
{
    for (const Bytes& block : {Bytes{}, v1fix::pcmBlock(100, 3)}) {
        const Bytes b = v1fix::build(v1fix::acousticPictureSpec(block)).bytes;
        for (size_t n = 0; n <= b.size(); ++n) {
            // Each prefix gets its own heap block of exactly n bytes, so a read past the cut
            // leaves the allocation, where a memory checker can see it. A length of 0 still gets
            // one byte.
            std::unique_ptr<uint8_t[]> copy(new uint8_t[n ? n : 1]);
            std::memcpy(copy.get(), b.data(), n);
            auto rec = newAic();
            const int32_t st = Offline_Aic_Pic_Decompose(copy.get(), int32_t(n), rec.get());
            // Only the whole picture has a fixed result. A shorter one may stop at different
            // steps, so for it the test asks just that the call returns.
            if (n == b.size()) {
                EXPECT_EQ(st, 0);
            }
        }
    }
}

} // namespace
