// Marker loop and header edge cases.
#include "engine/jpeg/jpeg_internal.h"
#include "engine/jpeg/jpeg_tables.h"
#include "tests/engine/jpeg/jpeg_test_support.h"

using namespace jpegfix;
using jpegtest::Instance;
using jpegtest::infoOf;

namespace {

EncodeOptions small(Color c = Color::YCbCr)
{
    EncodeOptions o;
    o.width = 40;
    o.height = 24;
    o.color = c;
    return o;
}

// Decodes both streams on fresh instances sized for the first; true when every plane
// byte of the given components is equal.
void expectSamePlanes(const Bytes& a, const Bytes& b, int comps)
{
    Instance da(infoOf(a));
    Instance db(infoOf(a));
    ASSERT_EQ(da.decode(a), PLEXA_JPGD_OK);
    ASSERT_EQ(db.decode(b), PLEXA_JPGD_OK);
    for (int c = 0; c < comps; ++c)
        EXPECT_EQ(da.plane(c), db.plane(c)) << "component " << c;
}

TEST(JpegMarkers, GarbageBeforeSoiIsSkipped)
{
    const Bytes good = encode(small());
    Bytes junk{0x00, 0x12, 0xFF, 0x00, 0xFF, 0xFF, 0x37};
    junk.insert(junk.end(), good.begin(), good.end());
    expectSamePlanes(good, junk, 3);
}

TEST(JpegMarkers, FrameHeaderBeforeSoiIsIgnored)
{
    const Bytes good = encode(small());
    const size_t sof = findSegment(good, 0xC0);
    const size_t len = 2 + ((size_t(good[sof + 2]) << 8) | good[sof + 3]);
    Bytes s(good.begin() + long(sof), good.begin() + long(sof + len));
    const Bytes rest = strip(good, 0xC0);
    s.insert(s.end(), rest.begin(), rest.end());
    Instance d(infoOf(good));
    EXPECT_EQ(d.decode(s), PLEXA_JPGD_ERR_CORRUPT);
}

TEST(JpegMarkers, Adobe14Segments)
{
    const Bytes good = encode(small());
    Instance d(infoOf(good));
    const Bytes shortApp = insertSegment(good, 2, 0xEE, Bytes{'A', 'd', 'o', 'b', 'e', 0, 100, 0, 0, 0});
    EXPECT_EQ(d.decode(shortApp), PLEXA_JPGD_ERR_CORRUPT);
    const Bytes other = insertSegment(good, 2, 0xEE, Bytes{'N', 'o', 't', 'A', 'd', 'o', 'b', 'e', 1, 2, 3, 4});
    EXPECT_EQ(d.decode(other), PLEXA_JPGD_OK);
    EXPECT_EQ(d.out.format, PLEXA_FMT_YUV420);
}

TEST(JpegMarkers, DuplicateIdentifiersAreRenamed)
{
    const struct {
        std::vector<uint8_t> in;
        std::vector<uint8_t> out;
    } cases[] = {{{1, 1}, {1, 2}}, {{2, 1, 1}, {2, 1, 2}}, {{5, 5, 5}, {5, 6, 7}}, {{9, 3, 9}, {9, 3, 10}},
                 {{255, 255}, {255, 0}}};
    for (const auto& c : cases) {
        std::vector<uint8_t> ids = c.in;
        for (int i = 0; i < int(ids.size()); ++i)
            plexa_jpgd::renameDuplicateId(ids.data(), i);
        EXPECT_EQ(ids, c.out);
    }

    // In a stream: frame identifiers 1,1,3 are reached by the scan selectors 1,2,3.
    EncodeOptions o = small();
    o.ids = {1, 2, 3, -1};
    const Bytes good = encode(o);
    Bytes s = good;
    s[sofField(s, 9)] = 1;
    expectSamePlanes(good, s, 3);
    // Frame 2,1,1 becomes 2,1,2: no selector 3 exists, so that scan header is malformed.
    s = good;
    s[sofField(s, 6)] = 2;
    s[sofField(s, 9)] = 1;
    s[sofField(s, 12)] = 1;
    const size_t sos = findSegment(s, 0xDA);
    s[sos + 5] = 2;
    s[sos + 7] = 1;
    s[sos + 9] = 3;
    Instance d(infoOf(good));
    EXPECT_EQ(d.decode(s), PLEXA_JPGD_BAD_SCAN);
}

TEST(JpegMarkers, SamplingNormalisationAndFormat)
{
    // 4:4:4 with one scan per component: patched factors keep every scan's block grid.
    EncodeOptions o = small();
    o.h = {1, 1, 1};
    o.v = {1, 1, 1};
    o.scanPerComponent = true;
    const Bytes good = encode(o);
    const struct {
        uint8_t f[3];
        uint32_t code;
        int32_t format;
    } cases[] = {{{0x22, 0x22, 0x22}, 0x11111100u, 105}, {{0x44, 0x22, 0x22}, 0x44222200u, 0},
                 {{0x22, 0x12, 0x21}, 0x22122100u, 181}, {{0x22, 0x21, 0x12}, 0x22211200u, 182}};
    for (const auto& c : cases) {
        Bytes s = good;
        for (int i = 0; i < 3; ++i)
            s[sofField(s, 7 + 3 * size_t(i))] = c.f[i];
        PlexaJpegImageInfo info = infoOf(good);
        info.sampling_code = 0x44444400u;
        Instance d(info, 64 * 64);
        EXPECT_EQ(d.decode(s), PLEXA_JPGD_OK) << std::hex << c.code;
        EXPECT_EQ(d.out.sampling_code, c.code);
        EXPECT_EQ(d.out.format, c.format);
    }
}

TEST(JpegMarkers, TrailingDataWithoutEoiDecodes)
{
    const Bytes good = encode(small());
    Bytes s(good.begin(), good.end() - 2);
    for (int i = 0; i < 50; ++i)
        s.push_back(uint8_t(i * 37));
    expectSamePlanes(good, s, 3);
}

TEST(JpegMarkers, DefaultTablesMatchAnExplicitDqt)
{
    EncodeOptions o = small();
    std::array<uint16_t, 64> t0{}, t1{};
    for (int i = 0; i < 64; ++i) {
        t0[size_t(i)] = plexa_jpgd::kDefaultQuant0[i];
        t1[size_t(i)] = plexa_jpgd::kDefaultQuant1[i];
    }
    EXPECT_EQ(t0[4 * 8 + 5], 104);
    EXPECT_EQ(t0[5 * 8 + 2], 63);
    o.tables = {t0, t1};
    const Bytes full = encode(o);
    const Bytes bare = strip(strip(full, 0xDB), 0xC4);
    ASSERT_EQ(findSegment(bare, 0xDB), SIZE_MAX);
    ASSERT_EQ(findSegment(bare, 0xC4), SIZE_MAX);
    expectSamePlanes(full, bare, 3);
    jpegtest::expectMatchesReference(full);
}

TEST(JpegMarkers, RestartIntervalSegmentMustHoldFourBytes)
{
    const Bytes good = encode(small());
    Instance d(infoOf(good));
    EXPECT_EQ(d.decode(insertSegment(good, 2, 0xDD, Bytes{0, 1, 7})), PLEXA_JPGD_ERR_CORRUPT);
    EXPECT_EQ(d.decode(insertSegment(good, 2, 0xDD, Bytes{0})), PLEXA_JPGD_ERR_CORRUPT);
    EXPECT_EQ(d.decode(insertSegment(good, 2, 0xDD, Bytes{0, 0})), PLEXA_JPGD_OK);
}

TEST(JpegMarkers, UnsupportedProcessesAreRefused)
{
    const Bytes good = encode(small());
    Instance d(infoOf(good));
    for (uint8_t code : {0xC3, 0xC5, 0xC7, 0xCB, 0xCF}) {
        Bytes s = good;
        s[findSegment(s, 0xC0) + 1] = code;
        EXPECT_EQ(d.decode(s), PLEXA_JPGD_ERR_UNSUPPORTED) << std::hex << int(code);
    }
    // A JPEG-LS marker before SOI is refused too.
    Bytes ls{0xFF, 0xF8, 0x00, 0x02};
    ls.insert(ls.end(), good.begin(), good.end());
    EXPECT_EQ(d.decode(ls), PLEXA_JPGD_ERR_UNSUPPORTED);
}

TEST(JpegMarkers, ArgumentChecks)
{
    const Bytes good = encode(small());
    Instance d(infoOf(good));
    Bytes copy = good;
    PlexaJpegStream s{copy.data(), int32_t(copy.size())};
    PlexaJpegOutput out{};
    EXPECT_EQ(PlexaJPGD_Process(nullptr, &s, &out), PLEXA_JPGD_ERR_NULL);
    s.stream_len = 0;
    EXPECT_EQ(PlexaJPGD_Process(d.handle, &s, &out), PLEXA_JPGD_ERR_PARAM);
    s = PlexaJpegStream{nullptr, 4};
    EXPECT_EQ(PlexaJPGD_Process(d.handle, &s, &out), PLEXA_JPGD_ERR_NULL);
    // A missing plane for a scanned component is refused rather than written through.
    s = PlexaJpegStream{copy.data(), int32_t(copy.size())};
    EXPECT_EQ(PlexaJPGD_Process(d.handle, &s, &out), PLEXA_JPGD_ERR_NULL);
}

TEST(JpegMarkers, SegmentLengthBelowTwoIsCorrupt)
{
    const Bytes good = encode(small());
    Instance d(infoOf(good));
    Bytes s = good;
    putBe16(s, findSegment(s, 0xDB) + 2, 1);
    EXPECT_EQ(d.decode(s), PLEXA_JPGD_ERR_CORRUPT);
}

} // namespace

namespace {

TEST(JpegMarkers, SoiStartsANewPictureWithoutAFrame)
{
    EncodeOptions o = small();
    o.progressive = true;
    const Bytes full = encode(o);
    Instance d(infoOf(full));
    // An incomplete progressive picture, then a new SOI and EOI: nothing left to render.
    Bytes s = cutBeforeSos(full, 3);
    s.insert(s.end(), {0xFF, 0xD8, 0xFF, 0xD9});
    EXPECT_EQ(d.decode(s), PLEXA_JPGD_ERR_CORRUPT);
    // A scan after a second SOI needs a frame header of its own.
    const Bytes base = encode(small());
    Bytes twice(base.begin(), base.end() - 2);
    const size_t sos = findSegment(base, 0xDA);
    twice.insert(twice.end(), {0xFF, 0xD8});
    twice.insert(twice.end(), base.begin() + long(sos), base.end());
    Instance b(infoOf(base));
    EXPECT_EQ(b.decode(twice), PLEXA_JPGD_OK) << "the first picture completes before the second SOI";
    Bytes only{0xFF, 0xD8};
    only.insert(only.end(), base.begin() + 2, base.begin() + long(findSegment(base, 0xC0)));
    only.insert(only.end(), base.begin() + long(sos), base.end());
    EXPECT_EQ(b.decode(only), PLEXA_JPGD_ERR_CORRUPT);
}

} // namespace
