// Bytes carried in the lowest bits of coded AC values, and malformed progressive scans.
#include "engine/jpeg/jpeg_tables.h"
#include "tests/engine/jpeg/jpeg_test_support.h"

using namespace jpegfix;
using jpegtest::Instance;
using jpegtest::infoOf;

namespace {

struct Embedded {
    int32_t count = -1;
    const uint8_t* data = nullptr;
};

Embedded embedded(PlexaJpgdHandle h)
{
    uint8_t out[16];
    EXPECT_EQ(PlexaJPGD_GetEmbeddedData(h, 1, nullptr, 0, out, 16), PLEXA_JPGD_OK);
    Embedded e;
    std::memcpy(&e.count, out, 4);
    std::memcpy(&e.data, out + 8, sizeof e.data);
    return e;
}

uint8_t syndrome(uint32_t bits)
{
    uint8_t s = 0;
    for (int i = 1; i <= 15; ++i)
        if ((bits >> (i - 1)) & 1)
            s ^= uint8_t(i);
    return s;
}

PlexaJpegImageInfo withFlag(const Bytes& jpeg)
{
    PlexaJpegImageInfo info = infoOf(jpeg);
    info.embedded_flag = 1;
    return info;
}

TEST(JpegEmbedded, OneSyndromeBytePerMcu)
{
    EncodeOptions o;
    o.width = 640;
    o.height = 480;
    o.quality = 95; // many small coded values at the low zig-zag positions
    const Bytes jpeg = encode(o);
    Instance d(withFlag(jpeg));
    ASSERT_EQ(d.decode(jpeg), PLEXA_JPGD_OK);
    const Embedded e = embedded(d.handle);
    ASSERT_EQ(e.count, 1200);
    ASSERT_NE(e.data, nullptr);

    const Coefficients coef = readCoefficients(jpeg);
    ASSERT_TRUE(coef.ok);
    const int wb = coef.widthInBlocks[0];
    int nonzeroBytes = 0;
    for (int my = 0; my < 30; ++my) {
        for (int mx = 0; mx < 40; ++mx) {
            uint32_t bits = 0;
            for (int b = 0; b < 4; ++b) {
                const int bx = 2 * mx + (b & 1);
                const int by = 2 * my + (b >> 1);
                const int16_t* blk = &coef.blocks[0][(size_t(by) * wb + bx) * 64];
                for (int k = 1; k <= 8; ++k)
                    bits |= uint32_t(blk[plexa_jpgd::kZigZag[k]] & 1) << (8 * b + k - 1);
            }
            const uint8_t want = uint8_t(syndrome(bits & 0x7FFF) | (syndrome((bits >> 16) & 0x7FFF) << 4));
            ASSERT_EQ(e.data[my * 40 + mx], want) << "MCU " << mx << "," << my;
            nonzeroBytes += want != 0;
        }
    }
    EXPECT_GT(nonzeroBytes, 600);

    // The planes do not depend on the extraction; a second picture resets the count.
    Instance plain(infoOf(jpeg));
    ASSERT_EQ(plain.decode(jpeg), PLEXA_JPGD_OK);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(d.plane(c), plain.plane(c));
    ASSERT_EQ(d.decode(jpeg), PLEXA_JPGD_OK);
    EXPECT_EQ(embedded(d.handle).count, 1200);
    EXPECT_EQ(embedded(plain.handle).count, 0);
}

TEST(JpegEmbedded, FullBufferStopsTheScan)
{
    EncodeOptions o;
    o.width = 640;
    o.height = 480;
    o.scanPerComponent = true; // the luma scan alone has 80 x 60 MCUs
    const Bytes jpeg = encode(o);
    Instance d(withFlag(jpeg), 0, 0x77);
    EXPECT_EQ(d.decode(jpeg), PLEXA_JPGD_ERR_MEMORY);
    EXPECT_EQ(embedded(d.handle).count, 1200);
    // MCU 1200 (row 15, column 0 of the luma blocks) was decoded, MCU 1201 was not.
    bool lastDone = false;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            lastDone = lastDone || d.at(0, 79 * 8 + x, 14 * 8 + y) != 0x77;
    EXPECT_TRUE(lastDone);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(d.at(0, x, 15 * 8 + y), 0x77);
}

TEST(JpegEmbedded, QueryArguments)
{
    const Bytes jpeg = encode(EncodeOptions{});
    Instance d(infoOf(jpeg));
    uint8_t out[16];
    EXPECT_EQ(PlexaJPGD_GetEmbeddedData(d.handle, 1, nullptr, 0, out, 8), PLEXA_JPGD_ERR_PARAM);
    EXPECT_EQ(PlexaJPGD_GetEmbeddedData(d.handle, 2, nullptr, 0, out, 16), PLEXA_JPGD_ERR_PARAM);
    EXPECT_EQ(PlexaJPGD_GetEmbeddedData(d.handle, 1, nullptr, 0, nullptr, 16), PLEXA_JPGD_ERR_NULL);
    EXPECT_EQ(PlexaJPGD_GetEmbeddedData(nullptr, 1, nullptr, 0, out, 16), PLEXA_JPGD_ERR_NULL);
}

// --- malformed progressive scans -------------------------------------------------------

Bytes progressiveStream()
{
    EncodeOptions o;
    o.width = 48;
    o.height = 32;
    o.progressive = true;
    return encode(o);
}

// Replaces the SOS segment starting at `at` with one of the given components and fields.
Bytes replaceSos(const Bytes& s, size_t at, const std::vector<std::pair<uint8_t, uint8_t>>& comps, uint8_t ss,
                 uint8_t se, uint8_t ahal)
{
    const size_t len = 2 + ((size_t(s[at + 2]) << 8) | s[at + 3]);
    Bytes payload{uint8_t(comps.size())};
    for (const auto& c : comps) {
        payload.push_back(c.first);
        payload.push_back(c.second);
    }
    payload.push_back(ss);
    payload.push_back(se);
    payload.push_back(ahal);
    Bytes out(s.begin(), s.begin() + long(at));
    out = insertSegment(out, out.size(), 0xDA, payload);
    out.insert(out.end(), s.begin() + long(at + len), s.end());
    return out;
}

TEST(JpegMalformedScans, HeaderFieldsOutsideTheBlock)
{
    const Bytes s = progressiveStream();
    const size_t dc = findSegment(s, 0xDA, 0); // DC first, three components
    const size_t ac = findSegment(s, 0xDA, 1); // AC first, one component
    ASSERT_EQ(s[dc + 4], 3);
    ASSERT_EQ(s[ac + 4], 1);
    const std::vector<std::pair<uint8_t, uint8_t>> three{{1, 0x00}, {2, 0x00}, {3, 0x00}};
    const std::vector<std::pair<uint8_t, uint8_t>> two{{2, 0x00}, {3, 0x00}};
    const std::vector<std::pair<uint8_t, uint8_t>> luma{{1, 0x00}};
    const struct {
        const char* name;
        Bytes stream;
    } cases[] = {
        {"Se 70", replaceSos(s, ac, luma, 1, 70, 0x00)},
        {"Ss above Se", replaceSos(s, ac, luma, 5, 3, 0x00)},
        {"Ss 0 with Se 5", replaceSos(s, dc, three, 0, 5, 0x01)},
        {"AC scan with two components", replaceSos(s, dc, two, 1, 5, 0x00)},
        {"Al 14", replaceSos(s, dc, three, 0, 0, 0x0E)},
        {"Ah 14", replaceSos(s, ac, luma, 1, 5, 0xE0)},
    };
    for (const auto& c : cases) {
        Instance d(infoOf(s));
        EXPECT_EQ(d.decode(c.stream), PLEXA_JPGD_BAD_SCAN) << c.name;
    }
}

// A stream whose DC scan arrived, followed by a hand-made AC scan of the luma over band
// 1..1 whose first symbol is a run of 1 with a value: the run passes the band.
Bytes withCraftedAcScan(uint8_t ahal)
{
    const Bytes s = progressiveStream();
    Bytes out = cutBeforeSos(s, 1);
    // AC table 0: code 00 = run 1 size 1, code 01 = end of band.
    Bytes dht{0x10, 0, 2};
    for (int i = 2; i < 16; ++i)
        dht.push_back(0);
    dht.push_back(0x11);
    dht.push_back(0x00);
    out = insertSegment(out, out.size(), 0xC4, dht);
    out = insertSegment(out, out.size(), 0xDA, Bytes{1, 1, 0x00, 1, 1, ahal});
    out.insert(out.end(), {0x3F, 0xFF, 0xFF, 0xFF, 0xD9});
    return out;
}

TEST(JpegMalformedScans, RunsPastTheBand)
{
    Instance d(infoOf(progressiveStream()));
    EXPECT_EQ(d.decode(withCraftedAcScan(0x00)), PLEXA_JPGD_ERR_CORRUPT) << "AC first";
    EXPECT_EQ(d.decode(withCraftedAcScan(0x10)), PLEXA_JPGD_BAD_SCAN) << "AC refinement";
}

} // namespace
