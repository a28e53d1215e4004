// Image-information query: sampling codes, mode, quality estimate and its failures.
#include "tests/engine/jpeg/jpeg_test_support.h"

using namespace jpegfix;
using jpegtest::infoOf;

namespace {

struct SamplingCase {
    const char* name;
    Color color;
    std::array<int, 4> h;
    std::array<int, 4> v;
    uint32_t code;
};

TEST(JpegInfo, ReportsSizeComponentsAndSamplingCode)
{
    const SamplingCase cases[] = {
        {"420", Color::YCbCr, {2, 1, 1, 0}, {2, 1, 1, 0}, 0x22111100u},
        {"422", Color::YCbCr, {2, 1, 1, 0}, {1, 1, 1, 0}, 0x21111100u},
        {"444", Color::YCbCr, {1, 1, 1, 0}, {1, 1, 1, 0}, 0x11111100u},
        {"luma1x2", Color::YCbCr, {1, 1, 1, 0}, {2, 1, 1, 0}, 0x12111100u},
        {"grey", Color::Grey, {1, 0, 0, 0}, {1, 0, 0, 0}, 0x11000000u},
    };
    for (const SamplingCase& c : cases) {
        EncodeOptions o;
        o.width = 75;
        o.height = 33;
        o.color = c.color;
        o.h = c.h;
        o.v = c.v;
        int32_t st = 0;
        const PlexaJpegImageInfo info = infoOf(encode(o), &st);
        EXPECT_EQ(st, PLEXA_JPGD_OK) << c.name;
        EXPECT_EQ(info.sampling_code, c.code) << c.name;
        EXPECT_EQ(info.width, 75) << c.name;
        EXPECT_EQ(info.height, 33) << c.name;
        EXPECT_EQ(info.components, componentCount(c.color)) << c.name;
        EXPECT_EQ(info.mode, PLEXA_MODE_SEQUENTIAL) << c.name;
    }
}

TEST(JpegInfo, ProgressiveStreamGivesMode1)
{
    EncodeOptions o;
    o.progressive = true;
    int32_t st = 0;
    EXPECT_EQ(infoOf(encode(o), &st).mode, PLEXA_MODE_PROGRESSIVE);
    EXPECT_EQ(st, PLEXA_JPGD_OK);
}

TEST(JpegInfo, QualityEstimateFollowsTheEncoderQuality)
{
    for (int q : {25, 50, 75, 90, 95}) {
        EncodeOptions o;
        o.quality = q;
        const PlexaJpegImageInfo info = infoOf(encode(o));
        EXPECT_NEAR(info.quality, q, 2) << "quality " << q;
        if (q == 50) {
            EXPECT_EQ(info.quality, 50);
        }
    }
    EncodeOptions ones;
    std::array<uint16_t, 64> t{};
    t.fill(1);
    ones.tables = {t, t};
    EXPECT_EQ(infoOf(encode(ones)).quality, 100);
}

TEST(JpegInfo, Failures)
{
    const Bytes good = encode(EncodeOptions{});
    int32_t st = 0;

    infoOf(strip(good, 0xDB), &st);
    EXPECT_EQ(st, PLEXA_JPGD_ERR_NOT_FIT) << "no DQT";

    Bytes sof3 = good;
    sof3[findSegment(sof3, 0xC0) + 1] = 0xC3;
    infoOf(sof3, &st);
    EXPECT_EQ(st, PLEXA_JPGD_ERR_UNSUPPORTED) << "SOF3";

    Bytes copy = good;
    PlexaJpegStream s{copy.data(), 0};
    PlexaJpegImageInfo info{};
    EXPECT_EQ(PlexaJPGD_GetImageInfo(&s, &info), PLEXA_JPGD_ERR_PARAM);
    s.stream_len = -5;
    EXPECT_EQ(PlexaJPGD_GetImageInfo(&s, &info), PLEXA_JPGD_ERR_PARAM);
    s = PlexaJpegStream{nullptr, 10};
    EXPECT_EQ(PlexaJPGD_GetImageInfo(&s, &info), PLEXA_JPGD_ERR_NULL);
    EXPECT_EQ(PlexaJPGD_GetImageInfo(nullptr, &info), PLEXA_JPGD_ERR_NULL);
    s = PlexaJpegStream{copy.data(), int32_t(copy.size())};
    EXPECT_EQ(PlexaJPGD_GetImageInfo(&s, nullptr), PLEXA_JPGD_ERR_NULL);

    // SOF length other than 8 + 3n: insert one byte into the frame header and its length.
    Bytes longSof = good;
    const size_t sof = findSegment(longSof, 0xC0);
    const size_t len = (size_t(longSof[sof + 2]) << 8) | longSof[sof + 3];
    putBe16(longSof, sof + 2, uint32_t(len + 1));
    longSof.insert(longSof.begin() + long(sof + 2 + len), 0x00);
    infoOf(longSof, &st);
    EXPECT_EQ(st, PLEXA_JPGD_ERR_NOT_FIT) << "SOF length";
}

TEST(JpegInfo, TwoTable0SegmentsAnswerBeforeAnyFrameHeader)
{
    // Two DQT segments with destination 0 and no frame header: 1, size fields untouched.
    std::array<uint16_t, 64> t{};
    t.fill(8);
    const Bytes dqt = dqtPayload({{0, t}});
    Bytes s{0xFF, 0xD8};
    s = insertSegment(s, 2, 0xDB, dqt);
    s = insertSegment(s, s.size(), 0xDB, dqt);
    s.push_back(0xFF);
    s.push_back(0xD9);
    PlexaJpegStream st{s.data(), int32_t(s.size())};
    PlexaJpegImageInfo info{};
    info.width = 1234;
    EXPECT_EQ(PlexaJPGD_GetImageInfo(&st, &info), PLEXA_JPGD_OK);
    EXPECT_EQ(info.width, 1234);
    EXPECT_EQ(info.quality, 88); // mean of 800 / K.1 entries is 23.95
}

} // namespace
