// The reader against damaged buffers: every call returns a status, nothing is read outside
// the buffer (the sanitizer build checks this), and refused parts give their own status.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/offline_pic.h"
#include "tests/engine/offline_pic_test_util.h"
#include "tests/fixtures/v1_picture_builder.h"

using namespace offline_test;
using v1fix::Bytes;

namespace {

// Runs every reader entry point on exactly `n` bytes (a heap block of that size, so an
// overread is caught).
void readEverything(const Bytes& source, size_t n)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[n ? n : 1]);
    if (n)
        std::memcpy(copy.get(), source.data(), n);
    const uint8_t* d = copy.get();
    const int32_t len = static_cast<int32_t>(n);
    auto rec = newRecord();
    (void)Offline_Pic_Decompose_V2(d, len, rec.get());
    (void)Sub_Pic_Type_Identification(d, uint32_t(n));
    (void)Offline_Pic_Identification(d, len);
    (void)Sub_Offline_Pic_No_Tag_Identify(d, len);
    OFFLINE_AUDIO_REMARK_INFO audio{};
    OFFLINE_TEXT_REMARK_INFO text{};
    uint8_t device[124];
    OFFLINE_TEMP_CFG cfg{};
    (void)Offline_Pic_Get_Additional_Info(d, len, 1, &audio);
    (void)Offline_Pic_Get_Additional_Info(d, len, 2, &text);
    (void)Offline_Pic_Get_Additional_Info(d, len, 3, device);
    (void)Offline_Pic_Get_Additional_Info(d, len, 4, &cfg);
    for (int type = 1; type <= 4; ++type) {
        float v = 0.0f;
        (void)Offline_Pic_Get_Raw_Adddata(d, len, type, &v);
    }
    int32_t value = 0;
    (void)Offline_Pic_Get_Raw_Add_Cow_1_Data(rec.get(), 13, &value);
}

TEST(OfflinePicRobustness, EveryCutOfTheFullPicture)
{
    for (bool whole : {false, true}) {
        v1fix::PictureSpec spec = v1fix::fullPictureSpec();
        spec.wholeExtentDescriptors = whole;
        const Bytes b = v1fix::build(spec).bytes;
        for (size_t n = 0; n <= b.size(); ++n)
            readEverything(b, n);
    }
}

TEST(OfflinePicRobustness, EveryCutOfAnOldLayoutPicture)
{
    v1fix::PictureSpec spec = v1fix::fullPictureSpec();
    *v1fix::findSection(spec, "HIPT") = v1fix::tempSectionOld(0x10003, v1fix::tempCfgBytes({}, 1), {}, Bytes(12, 0),
                                                               Bytes(4, 0), Bytes(56, 0));
    const v1fix::BuiltPicture pic = v1fix::build(spec);
    for (size_t n = 0; n <= pic.bytes.size(); ++n)
        readEverything(pic.bytes, n);
    // The old body cut short is refused.
    const size_t cut = pic.section.at("HIPT") + 28 + 2071;
    auto rec = newRecord();
    EXPECT_EQ(Offline_Pic_Decompose_Raw_Data_Info_Header(pic.bytes.data(), pic.bytes.data() + pic.headerOffset,
                                                         int32_t(pic.headerOffset), int32_t(cut), rec.get()),
              80);
}

int32_t headerStatusOf(const v1fix::BuiltPicture& pic, const Bytes& bytes)
{
    auto rec = newRecord();
    return Offline_Pic_Decompose_Raw_Data_Info_Header(bytes.data(), bytes.data() + pic.headerOffset,
                                                      int32_t(pic.headerOffset), int32_t(bytes.size()), rec.get());
}

struct SectionStatus {
    const char* magic;
    int32_t status;
    bool lengthMatters;  // the descriptor length delimits referenced data
};

const SectionStatus kSections[] = {
    {"HIPT", 80, false}, {"HMID", 81, false}, {"HPOC", 82, false}, {"IRET", 84, true},  {"IRUA", 83, true},
    {"HIAC", 85, true},  {"HMIE", 87, false}, {"HIPB", 81, false}, {"HMIB", 81, false}, {"HMRF", 67, false},
    {"HMPG", 71, false}, {"MBFC", 65, false}, {"HEPE", 74, false}, {"HISE", 74, false},
};

TEST(OfflinePicRobustness, DescriptorOffsetsAndLengthsOutsideTheBuffer)
{
    for (bool whole : {false, true}) {
        v1fix::PictureSpec spec = v1fix::fullPictureSpec();
        spec.wholeExtentDescriptors = whole;
        const v1fix::BuiltPicture pic = v1fix::build(spec);
        ASSERT_EQ(headerStatusOf(pic, pic.bytes), 0);
        const uint32_t values[] = {0xFFFFFFF0u, 0x7FFFFFFFu, uint32_t(pic.bytes.size() - 1)};
        for (const SectionStatus& s : kSections) {
            for (uint32_t v : values) {
                SCOPED_TRACE(std::string(s.magic) + " " + std::to_string(v));
                Bytes b = pic.bytes;
                v1fix::putU32(b, pic.descriptor.at(s.magic) + 8, v);
                EXPECT_EQ(headerStatusOf(pic, b), s.status) << "offset";
                b = pic.bytes;
                v1fix::putU32(b, pic.descriptor.at(s.magic) + 4, v);
                EXPECT_EQ(headerStatusOf(pic, b), s.lengthMatters ? s.status : 0) << "length";
            }
        }
    }
}

TEST(OfflinePicRobustness, CountsLengthsAndHeadsThatDoNotFit)
{
    const v1fix::BuiltPicture pic = v1fix::build(v1fix::fullPictureSpec());
    const size_t hipt = pic.section.at("HIPT");
    for (uint32_t count : {256u, 0xFFFFFFFFu}) {
        Bytes b = pic.bytes;
        v1fix::putU32(b, hipt + 28 + 64 + 8, count);  // polygon count
        EXPECT_EQ(headerStatusOf(pic, b), 80) << count;
    }
    for (uint32_t offset : {0xFFFFFFF0u, 0x7FFFFFFFu, uint32_t(pic.bytes.size())}) {
        Bytes b = pic.bytes;
        v1fix::putU32(b, hipt + 28 + 80 + 4, offset);  // line array offset
        EXPECT_EQ(headerStatusOf(pic, b), 80) << offset;
    }

    // Remark and calibration descriptors too short for their heads.
    Bytes b = pic.bytes;
    v1fix::putU32(b, pic.descriptor.at("IRET") + 4, 43);
    EXPECT_EQ(headerStatusOf(pic, b), 84);
    b = pic.bytes;
    v1fix::putU32(b, pic.descriptor.at("IRUA") + 4, 43);
    EXPECT_EQ(headerStatusOf(pic, b), 83);
    b = pic.bytes;
    v1fix::putU32(b, pic.descriptor.at("HIAC") + 4, 27);
    EXPECT_EQ(headerStatusOf(pic, b), 85);

    // Parameter file whose data_len reaches past the buffer.
    b = pic.bytes;
    v1fix::putU32(b, pic.section.at("MBFC") + 4, 0x7FFFFFF0u);
    EXPECT_EQ(headerStatusOf(pic, b), 65);

    // Raw block whose totalLen reaches past the buffer.
    b = pic.bytes;
    v1fix::putU32(b, pic.rawBlockOffset + 28, 0xFFFFFFFFu);
    auto rec = newRecord();
    int32_t scan = 0;
    int32_t header = 0;
    EXPECT_EQ(Offline_Pic_Decompose_Thm_Vis_Raw(b.data(), int32_t(b.size()), &scan, &header, rec.get()), 64);
    EXPECT_EQ(Offline_Pic_Decompose_V2(b.data(), int32_t(b.size()), rec.get()), 53);

    // The information header must lie in the buffer.
    rec = newRecord();
    EXPECT_EQ(Offline_Pic_Decompose_Raw_Data_Info_Header(pic.bytes.data(), pic.bytes.data(), int32_t(pic.bytes.size() - 100),
                                                         int32_t(pic.bytes.size()), rec.get()),
              64);
}

TEST(OfflinePicRobustness, SplitPositions)
{
    const v1fix::BuiltPicture pic = v1fix::build(v1fix::fullPictureSpec());
    auto rec = newRecord();
    int32_t scan = 0;
    int32_t header = 0;
    ASSERT_EQ(Offline_Pic_Decompose_Thm_Vis_Raw(pic.bytes.data(), int32_t(pic.bytes.size()), &scan, &header, rec.get()), 0);
    EXPECT_EQ(size_t(scan), pic.headerOffset);
    EXPECT_EQ(size_t(header), pic.headerOffset);

    // A start marker in the last five bytes: the segment length is not in the buffer.
    const Bytes tail = {0x00, 0x00, 0xFF, 0xD8, 0x00};
    rec = newRecord();
    scan = 0;
    EXPECT_EQ(Offline_Pic_Decompose_Thm_Vis_Raw(tail.data(), int32_t(tail.size()), &scan, &header, rec.get()), 50);
    scan = -3;
    EXPECT_EQ(Offline_Pic_Decompose_Thm_Vis_Raw(pic.bytes.data(), int32_t(pic.bytes.size()), &scan, &header, rec.get()), 50);
}

TEST(OfflinePicRobustness, VisibleStartWithoutRoomForItsSegmentLengthIsNoVisibleJpeg)
{
    // Thermal JPEG and raw block, then a start marker 2 to 5 bytes before the end: the u16
    // segment length at start + 4 is not in the buffer, so there is no visible JPEG and
    // the raw block still follows the thermal JPEG.
    v1fix::PictureSpec spec = v1fix::fullPictureSpec();
    spec.visibleJpeg.clear();
    const v1fix::BuiltPicture pic = v1fix::build(spec);
    for (size_t room = 2; room <= 5; ++room) {
        Bytes bytes(pic.bytes.begin(), pic.bytes.begin() + long(pic.headerOffset));
        bytes.insert(bytes.end(), {0xFF, 0xD8});
        bytes.resize(bytes.size() + room - 2, 0x00);
        // Exact-size heap copy, so a read past the end is seen by the address sanitizer.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        const int32_t length = int32_t(bytes.size());

        auto rec = newRecord();
        int32_t scan = 0;
        int32_t header = 0;
        EXPECT_EQ(Offline_Pic_Decompose_Thm_Vis_Raw(exact.get(), length, &scan, &header, rec.get()), 0) << room;
        EXPECT_EQ(rec->has_visible_JPEG_flag, 0) << room;
        EXPECT_EQ(size_t(header), pic.headerOffset) << room;
        EXPECT_EQ(rec->rawData.data, exact.get() + pic.rawBlockOffset + 44) << room;
        int32_t rawOffset = 0;
        EXPECT_NE(sub_Offline_Pic_Get_Add_Data_Header(exact.get(), length, 1, &rawOffset), nullptr) << room;
        EXPECT_EQ(size_t(rawOffset), pic.rawBlockOffset + 44) << room;
    }
}

} // namespace
