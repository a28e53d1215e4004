// JPEG to NV16, the 4:2:0-to-NV16 step, timed processing and the plane dump.
#include "platform/clock/plexa_clock.h"
#include "engine/jpeg/plexa_jpgd_internal.h"
#include "tests/engine/jpeg/jpeg_test_support.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace jpegfix;
using jpegtest::Instance;
using jpegtest::infoOf;

namespace {

// NV16 of the given 4:2:0 planes, built row by row: chroma rows 2y and 2y + 1 from row y.
Bytes packNv16(int w, int h, const uint8_t* y, int py, const uint8_t* u, int pu, const uint8_t* v, int pv)
{
    // The total is twice the picture area: 640 x 480 takes 614400 bytes, luma in the first 307200
    // and chroma from there on. The size_t cast comes first so the product is not computed in int.
    Bytes out(size_t(2) * w * h);
    // The source rows are py bytes apart while the output has no padding, so rows are copied one
    // by one and the pitch bytes are dropped.
    for (int r = 0; r < h; ++r)
        std::memcpy(&out[size_t(r) * w], y + size_t(r) * py, size_t(w));
    // r / 2 gives output rows 2y and 2y + 1 the same source row, for example rows 6 and 7 both
    // read chroma row 3. With an odd w the last byte of each chroma row stays 0, because only w /
    // 2 pairs are written.
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w / 2; ++x) {
            out[size_t(w) * h + size_t(r) * w + 2 * x] = u[size_t(r / 2) * pu + x];
            out[size_t(w) * h + size_t(r) * w + 2 * x + 1] = v[size_t(r / 2) * pv + x];
        }
    return out;
}

struct Captured {
    std::string text;
};

// Runs f with standard output captured into a temporary file.
template <class F>
int32_t captureStdout(Captured* c, F f)
{
    // Text already buffered must leave before the descriptor is switched, or it would land in the
    // capture.
    std::fflush(stdout);
    FILE* tmp = std::tmpfile();
    // The duplicate keeps the real standard output reachable; after dup2 nothing else here refers
    // to it.
    const int saved = dup(fileno(stdout));
    dup2(fileno(tmp), fileno(stdout));
    const int32_t r = f();
    // What f printed may still sit in the stdio buffer. Flushing before the descriptor is restored
    // sends it to the temporary file and not to the console.
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    // The duplicated descriptor shares its file offset with tmp, so after the writes tmp stands at
    // the end and has to go back to the start.
    std::rewind(tmp);
    char buf[512];
    // fgets returns at most 511 characters at a time, so a longer line arrives in pieces and the
    // appending joins them again.
    while (std::fgets(buf, sizeof buf, tmp))
        c->text += buf;
    std::fclose(tmp);
    return r;
}

// Checks one decode in two ways: byte for byte against this decoder's own planes packed by
// packNv16, then against libjpeg's planes, where rounding may differ by up to 2.
TEST(JpegNv16, BaselineFourTwoZero)
{
    EncodeOptions o;
    o.width = 640;
    o.height = 480;
    const Bytes jpeg = encode(o);
    Bytes dst(614400, 0);
    ASSERT_EQ(decodeJpegToNV16(jpeg.data(), int32_t(jpeg.size()), dst.data(), int32_t(dst.size())), 1);
    Instance d(infoOf(jpeg));
    ASSERT_EQ(d.decode(jpeg), PLEXA_JPGD_OK);
    const Bytes want = packNv16(640, 480, d.plane(0).data(), d.out.pitch[0], d.plane(1).data(), d.out.pitch[1],
                                d.plane(2).data(), d.out.pitch[2]);
    EXPECT_EQ(dst, want);
    // And within the tolerance of libjpeg's planes packed the same way.
    const Reference ref = decodeReference(jpeg);
    const Bytes lib = packNv16(640, 480, ref.planes[0].data.data(), ref.planes[0].stride, ref.planes[1].data.data(),
                               ref.planes[1].stride, ref.planes[2].data.data(), ref.planes[2].stride);
    // dst and lib both hold 2 x 640 x 480 bytes, so a single index walks both.
    int maxDiff = 0;
    for (size_t i = 0; i < dst.size(); ++i)
        maxDiff = std::max(maxDiff, std::abs(int(dst[i]) - int(lib[i])));
    EXPECT_LE(maxDiff, 2);
}

// A 641 x 481 picture is delivered as 640 x 480, that is 614400 bytes. The buffer has 616642, and
// the 2242 bytes behind the picture must keep their fill value.
TEST(JpegNv16, OddSizeWritesExactlyThePicture)
{
    EncodeOptions o;
    o.width = 641;
    o.height = 481;
    const Bytes jpeg = encode(o);
    Bytes dst(2 * 641 * 481, 0xA5);
    ASSERT_EQ(decodeJpegToNV16(jpeg.data(), int32_t(jpeg.size()), dst.data(), int32_t(dst.size())), 1);
    // Finds the highest byte that changed. A picture byte that happens to equal the fill value
    // looks untouched, so this bounds the written range from above and does not prove that each
    // byte was written.
    size_t last = 0;
    for (size_t i = 0; i < dst.size(); ++i)
        if (dst[i] != 0xA5)
            last = i;
    EXPECT_LT(last, 614400u);
    for (size_t i = 614400; i < dst.size(); ++i)
        ASSERT_EQ(dst[i], 0xA5);
}

TEST(JpegNv16, OtherSamplingsGoThroughTheConverter)
{
    // h and v hold one factor per component, luma first: {2, 1, 1} with {1, 1, 1} makes chroma
    // half as wide and of full height.
    const struct {
        const char* name;
        Color color;
        std::array<int, 4> h, v;
    } cases[] = {{"422", Color::YCbCr, {2, 1, 1}, {1, 1, 1}}, {"444", Color::YCbCr, {1, 1, 1}, {1, 1, 1}},
                 {"grey", Color::Grey, {}, {}},                {"rgb", Color::RGB, {}, {}}};
    for (const auto& c : cases) {
        EncodeOptions o;
        o.width = 96;
        o.height = 50;
        o.color = c.color;
        o.h = c.h;
        o.v = c.v;
        const Bytes jpeg = encode(o);
        Bytes dst(2 * 96 * 50, 0);
        ASSERT_EQ(decodeJpegToNV16(jpeg.data(), int32_t(jpeg.size()), dst.data(), int32_t(dst.size())), 1) << c.name;
        Instance d(infoOf(jpeg));
        ASSERT_EQ(d.decode(jpeg), PLEXA_JPGD_OK);
        // The converter's target is tight 4:2:0: 96 x 50 luma and two 48 x 25 chroma planes. Hence
        // the pitches 96, 48 and 48 handed to packNv16 below.
        std::vector<uint8_t> y(96 * 50), u(48 * 25), v(48 * 25);
        uint8_t* dest[3] = {y.data(), u.data(), v.data()};
        // Works on the planes that the decode above left in d.out, so it has to follow that
        // decode.
        ASSERT_EQ(PlexaJPGD_ConvertOutput(d.handle, &d.out, dest), PLEXA_JPGD_OK);
        EXPECT_EQ(dst, packNv16(96, 50, y.data(), 96, u.data(), 48, v.data(), 48)) << c.name;
    }
}

// Each case pins both the return value and the exact text printed, so rewording a message or
// changing a status breaks this test.
TEST(JpegNv16, Failures)
{
    EncodeOptions o;
    o.progressive = true;
    const Bytes cut = cutBeforeSos(encode(o), 2);
    Bytes dst(2 * 64 * 48, 0);
    Captured out;
    EXPECT_EQ(captureStdout(&out, [&] { return decodeJpegToNV16(cut.data(), int32_t(cut.size()), dst.data(), int32_t(dst.size())); }), -1);
    EXPECT_EQ(out.text, "PlexaJPGD_Process fail! result=0x80000005\n");

    Captured empty;
    // An empty input is refused while the memory need is worked out, and the result is
    // PLEXA_JPGD_ERR_PARAM, not -1. Callers should therefore compare with 1 and not look for -1
    // alone.
    EXPECT_EQ(captureStdout(&empty, [&] { return decodeJpegToNV16(cut.data(), 0, dst.data(), int32_t(dst.size())); }),
              PLEXA_JPGD_ERR_PARAM);
    EXPECT_EQ(empty.text, "PlexaJPGD_GetMemSize fail!\n");

    // A header claiming 46000 x 46000 never reaches the allocator.
    Bytes huge = encode(EncodeOptions{});
    // In a frame header the height follows the precision byte at offset 1 and the width comes at
    // offset 3. 46000 x 46000 is 2116000000, which still fits a signed 32-bit integer, but the
    // NV16 size of twice that, 4232000000, does not.
    putBe16(huge, sofField(huge, 1), 46000);
    putBe16(huge, sofField(huge, 3), 46000);
    // Taken before the call, so an equal count afterwards shows that the refusal came ahead of any
    // memory table request.
    const int before = plexa_mem_control::allocMemTabCalls();
    Bytes small(614400);
    Captured big;
    EXPECT_EQ(captureStdout(&big, [&] { return decodeJpegToNV16(huge.data(), int32_t(huge.size()), small.data(), 614400); }), -1);
    EXPECT_EQ(big.text, "DemoError: picture 46000x46000 does not fit dst_size 614400.\n");
    EXPECT_EQ(plexa_mem_control::allocMemTabCalls(), before);

    // A malformed scan header: status 0 is a failure too.
    Bytes bad = encode(EncodeOptions{});
    // Two marker bytes and two length bytes come before the component count, hence + 4. A scan may
    // name one to four components.
    bad[findSegment(bad, 0xDA) + 4] = 7; // seven components
    Captured scan;
    EXPECT_EQ(captureStdout(&scan, [&] { return decodeJpegToNV16(bad.data(), int32_t(bad.size()), dst.data(), int32_t(dst.size())); }), -1);
    EXPECT_EQ(scan.text, "PlexaJPGD_Process fail! result=0x0\n");

    // Eight bytes are exactly the NV16 size of a 2 x 2 picture, so the null pointer is the reason
    // for the failure in both calls.
    uint8_t b[8] = {};
    EXPECT_EQ(DEMO_YUV420P2NV16(nullptr, 2, 2, b), -1);
    EXPECT_EQ(DEMO_YUV420P2NV16(b, 2, 2, nullptr), -1);
}

TEST(JpegNv16, Yuv420ToNv16)
{
    // 4 x 2 picture: Y at 0, U at W H, V at 2 W H.
    const uint8_t src[24] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 0, 0, 0, 0, 0, 0, 20, 21};
    // The source planes are 8 bytes apart although each chroma plane uses just 2. Reading V
    // directly behind U would pick up zeros instead of 20 and 21.
    uint8_t dst[16] = {};
    ASSERT_EQ(DEMO_YUV420P2NV16(src, 4, 2, dst), 1);
    // The single chroma row 10 20 11 21 appears twice, once for each of the two luma rows.
    const uint8_t want[16] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 20, 11, 21, 10, 20, 11, 21};
    EXPECT_EQ(0, std::memcmp(dst, want, 16));
}

TEST(JpegTimed, ElapsedAndPercent)
{
    EncodeOptions o;
    o.width = 641;
    o.height = 481;
    const Bytes jpeg = encode(o);
    Instance d(infoOf(jpeg));
    // The fake clock makes the elapsed time exact: the expected 250 is one step between the start
    // and stop readings.
    plexa_clock_control::setFakeStep(250);
    Bytes copy = jpeg;
    PlexaJpegStream s{copy.data(), int32_t(copy.size())};
    for (int i = 0; i < 4; ++i)
        d.out.plane[i] = const_cast<uint8_t*>(d.plane(i).data());
    // A preset of 33 shows that a successful call overwrites the percentage.
    d.out.decoded_percent = 33;
    ASSERT_EQ(PlexaJPGD_ProcessTimed(d.handle, &s, &d.out), PLEXA_JPGD_OK);
    EXPECT_EQ(d.out.elapsed, 250);
    EXPECT_EQ(d.out.decoded_percent, 100);
    // The odd 641 x 481 is reported rounded down to even numbers.
    EXPECT_EQ(d.out.width, 640);
    EXPECT_EQ(d.out.height, 480);

    Bytes bad = cutBeforeRestart(jpeg, 0);
    bad.resize(bad.size() / 2);
    PlexaJpegStream sb{bad.data(), int32_t(bad.size())};
    // The marker value must survive, since a failed decode leaves the elapsed time as it was.
    d.out.elapsed = 4321;
    EXPECT_EQ(PlexaJPGD_ProcessTimed(d.handle, &sb, &d.out), PLEXA_JPGD_ERR_CORRUPT);
    EXPECT_EQ(d.out.elapsed, 4321);
    // The fake step would otherwise stay in force for tests that run later.
    plexa_clock_control::useRealClock();
    EXPECT_EQ(PlexaJPGD_ProcessTimed(nullptr, &s, &d.out), PLEXA_JPGD_ERR_NULL);
}

Bytes readFile(FILE* f)
{
    // The caller has just written to f, so buffered bytes are pushed out and the position is moved
    // back before reading.
    std::fflush(f);
    std::rewind(f);
    Bytes b;
    // An int keeps the byte 0xFF apart from EOF; a char could end the loop early on such a byte.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        b.push_back(uint8_t(c));
    return b;
}

TEST(JpegDump, LayoutsByFormat)
{
    // Planes of 6 rows with pitch 10; each byte tells plane, row and column.
    std::vector<uint8_t> planes[4];
    uint8_t* ptr[4];
    for (int i = 0; i < 4; ++i) {
        planes[i].resize(60);
        // Rows and columns reach at most 59, below the 64 between planes, so no two bytes are
        // equal. Plane 2, row 3, column 4 holds 128 + 30 + 4 = 162. Columns 8 and 9 lie outside
        // the width and must not turn up in a dump.
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 10; ++c)
                planes[i][size_t(r) * 10 + c] = uint8_t(i * 64 + r * 10 + c);
        ptr[i] = planes[i].data();
    }
    // (plane, columns, rows) written in order for a picture of width 8 and 6 rows.
    struct Part {
        int plane, width, rows;
    };
    // The format code alone decides how many planes are written and whether each is halved in
    // width, height or both. In case 181 plane 1 is half as wide and plane 2 half as high.
    const struct {
        int32_t format;
        std::vector<Part> parts;
    } cases[] = {
        {1, {{0, 8, 6}}},
        {103, {{0, 8, 6}, {1, 4, 6}, {2, 4, 6}}},
        {105, {{0, 8, 6}, {1, 8, 6}, {2, 8, 6}}},
        {180, {{0, 8, 6}, {1, 8, 3}, {2, 8, 3}}},
        {181, {{0, 8, 6}, {1, 4, 6}, {2, 8, 3}}},
        {182, {{0, 8, 6}, {1, 8, 3}, {2, 4, 6}}},
        {500, {{0, 8, 6}, {1, 8, 6}, {2, 8, 6}, {3, 8, 6}}},
        {int32_t(0x22111100), {{0, 8, 6}, {1, 4, 3}, {2, 4, 3}}},
    };
    for (const auto& c : cases) {
        PlexaJpegOutput rec{};
        rec.format = c.format;
        for (int i = 0; i < 4; ++i)
            rec.pitch[i] = 10;
        FILE* f = std::tmpfile();
        const int32_t last = DEMO_DumpPlanes(8, 6, c.format, &rec, ptr, f);
        Bytes want;
        for (const Part& p : c.parts)
            for (int r = 0; r < p.rows; ++r)
                for (int x = 0; x < p.width; ++x)
                    want.push_back(planes[p.plane][size_t(r) * 10 + x]);
        EXPECT_EQ(readFile(f), want) << c.format;
        // The return value is the row width of the last plane written, for example 4 for format
        // 103 and 8 for 180.
        EXPECT_EQ(last, c.parts.back().width) << c.format;
        std::fclose(f);
    }
    PlexaJpegOutput rec{};
    // 77 is 0x4D, the same code as the argument. An unknown format prints an error on standard
    // output and leaves the dump file empty.
    rec.format = 77;
    FILE* f = std::tmpfile();
    Captured out;
    captureStdout(&out, [&] { return DEMO_DumpPlanes(8, 6, 0x4D, &rec, ptr, f); });
    EXPECT_EQ(out.text, "error: Unhandled pixel format 0x4d\n");
    EXPECT_TRUE(readFile(f).empty());
    std::fclose(f);
}

} // namespace
