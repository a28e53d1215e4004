// Progressive and arithmetic-coded pictures against libjpeg, conditioning segments,
// partial progressive pictures and the handle-mode latch.
#include "tests/engine/jpeg/jpeg_test_support.h"

#include <cstdio>
#include <string>

using namespace jpegfix;
using jpegtest::Instance;
using jpegtest::infoOf;

namespace {

// optionsFor turns each value into encoder settings and codingName into a trace label; a new value
// needs a case in both.
enum class Coding { ProgressiveSimple, ProgressiveSA, ArithInterleaved, ArithPerComponent, ArithProgressive };

// Successive approximation on DC and on the AC bands of every component.
std::vector<ScanSpec> saScript(int comps)
{
    // The DC scans name all components together. AC scans of a progressive picture may hold only
    // one component, which is why those are pushed singly.
    std::vector<int> all;
    for (int c = 0; c < comps; ++c)
        all.push_back(c);
    std::vector<ScanSpec> s;
    // The fields after the component list are first and last coefficient, previous bit position
    // and current one. This scan leaves out the two lowest DC bits, so a value of 13 arrives as 3;
    // the 2 to 1 and 1 to 0 scans then add one bit each.
    s.push_back({all, 0, 0, 0, 2});
    s.push_back({{0}, 1, 5, 0, 2});
    for (int c = 1; c < comps; ++c)
        s.push_back({{c}, 1, 63, 0, 1});
    s.push_back({{0}, 6, 63, 0, 2});
    // Refines coefficients 1 to 63 in one scan although they first came as bands 1 to 5 and 6 to
    // 63. That works because both bands stopped at bit 2; a refinement has to start where the
    // earlier scans stopped.
    s.push_back({{0}, 1, 63, 2, 1});
    s.push_back({all, 0, 0, 2, 1});
    s.push_back({all, 0, 0, 1, 0});
    for (int c = 1; c < comps; ++c)
        s.push_back({{c}, 1, 63, 1, 0});
    s.push_back({{0}, 1, 63, 1, 0});
    // Three components give 11 scans and one component gives 7.
    return s;
}

EncodeOptions optionsFor(Coding coding, int sampling, int restart, int w = 72, int h = 56)
{
    // The default 72 x 56 is no multiple of 16, so 4:2:0 has 5 x 4 MCUs with partly filled ones at
    // the right and bottom.
    EncodeOptions o;
    o.width = w;
    o.height = h;
    o.restartInterval = restart;
    // Sampling 0 keeps the encode defaults, 1 is 4:4:4 and 2 is grey.
    if (sampling == 2) {
        o.color = Color::Grey;
    } else if (sampling == 1) {
        o.h = {1, 1, 1};
        o.v = {1, 1, 1};
    }
    // Read after the colour has been chosen, so a grey picture gets a script without scans for
    // components 1 and 2.
    const int comps = componentCount(o.color);
    switch (coding) {
    case Coding::ProgressiveSimple: o.progressive = true; break;
    case Coding::ProgressiveSA: o.script = saScript(comps); break;
    case Coding::ArithInterleaved: o.arithmetic = true; break;
    case Coding::ArithPerComponent: o.arithmetic = true; o.scanPerComponent = true; break;
    case Coding::ArithProgressive: o.arithmetic = true; o.script = saScript(comps); break;
    }
    return o;
}

const char* codingName(Coding c)
{
    switch (c) {
    case Coding::ProgressiveSimple: return "progressive-simple";
    case Coding::ProgressiveSA: return "progressive-sa";
    case Coding::ArithInterleaved: return "arith-interleaved";
    case Coding::ArithPerComponent: return "arith-per-component";
    case Coding::ArithProgressive: return "arith-progressive";
    }
    return "";
}

// Five codings, three samplings and two restart settings make 30 small pictures, plus one large
// picture per coding. worst gathers the largest deviation over all 35.
TEST(JpegProgressive, MatchesLibjpegPlanes)
{
    jpegtest::PlaneDiff worst;
    const Coding codings[] = {Coding::ProgressiveSimple, Coding::ProgressiveSA, Coding::ArithInterleaved,
                              Coding::ArithPerComponent, Coding::ArithProgressive};
    const char* samplings[] = {"420", "444", "grey"};
    for (Coding coding : codings) {
        for (int sampling = 0; sampling < 3; ++sampling) {
            for (int restart : {0, 3}) {
                SCOPED_TRACE(std::string(codingName(coding)) + " " + samplings[sampling] + " restart " +
                             std::to_string(restart));
                jpegtest::expectMatchesReference(encode(optionsFor(coding, sampling, restart)), 2, 48.0, &worst);
            }
        }
        SCOPED_TRACE(std::string(codingName(coding)) + " 641x481");
        // 641 x 481 is one sample past a multiple of 16 both ways, so the last MCU column and row
        // carry a single line of real samples.
        jpegtest::expectMatchesReference(encode(optionsFor(coding, 0, 0, 641, 481)), 2, 48.0, &worst);
    }
    std::printf("progressive and arithmetic vs libjpeg: worst max |diff| %d, worst PSNR %.2f dB\n", worst.maxDiff,
                worst.psnr);
}

TEST(JpegProgressive, NonDefaultConditioning)
{
    for (Coding coding : {Coding::ArithInterleaved, Coding::ArithProgressive}) {
        EncodeOptions o = optionsFor(coding, 0, 0);
        // The standard's defaults are L 0, U 1 and K 5. All three are changed here, which covers
        // the DC and the AC conditioning.
        o.arithL = 2;
        o.arithU = 6;
        o.arithK = 10;
        const Bytes jpeg = encode(o);
        // SIZE_MAX means not found. Without the segment the strip below would remove nothing and
        // the comparison would be empty.
        ASSERT_NE(findSegment(jpeg, 0xCC), SIZE_MAX);
        jpegtest::expectMatchesReference(jpeg);
        // Without its conditioning segments the stream decodes differently.
        Instance d(infoOf(jpeg));
        Instance bare(infoOf(jpeg));
        // The statuses are not checked, because a stream decoded with the wrong conditioning may
        // end in any of them; only the luma planes count.
        d.decode(jpeg);
        bare.decode(strip(jpeg, 0xCC));
        EXPECT_NE(d.plane(0), bare.plane(0)) << codingName(coding);
    }
}

TEST(JpegProgressive, DefaultConditioningSegmentsChangeNothing)
{
    for (Coding coding : {Coding::ArithInterleaved, Coding::ArithProgressive}) {
        const Bytes jpeg = encode(optionsFor(coding, 0, 3));
        ASSERT_NE(findSegment(jpeg, 0xCC), SIZE_MAX);
        const Bytes bare = strip(jpeg, 0xCC);
        ASSERT_EQ(findSegment(bare, 0xCC), SIZE_MAX);
        // Separate handles keep conditioning values from one stream out of the other decode.
        Instance a(infoOf(jpeg));
        Instance b(infoOf(jpeg));
        ASSERT_EQ(a.decode(jpeg), PLEXA_JPGD_OK);
        ASSERT_EQ(b.decode(bare), PLEXA_JPGD_OK);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(a.plane(c), b.plane(c)) << codingName(coding);
    }
}

TEST(JpegProgressive, MalformedConditioning)
{
    const Bytes jpeg = encode(optionsFor(Coding::ArithInterleaved, 0, 0));
    const size_t sof = findSegment(jpeg, 0xC9);
    ASSERT_NE(sof, SIZE_MAX);
    Instance d(infoOf(jpeg));
    // Each entry is a class and table byte followed by a value byte. For a DC table the low half
    // of the value is L and the high half U, so 0x12 means L 2 above U 1. 0x20 asks for class 2
    // where only 0 and 1 exist, and three bytes are one and a half entries.
    const struct {
        const char* name;
        Bytes payload;
    } cases[] = {{"L above U", {0x00, 0x12}}, {"Tc/Tb 32", {0x20, 0x05}}, {"half an entry", {0x00, 0x10, 0x11}}};
    for (const auto& c : cases)
        EXPECT_EQ(d.decode(insertSegment(jpeg, sof, 0xCC, c.payload)), PLEXA_JPGD_ERR_CORRUPT) << c.name;
    // A segment longer than what is left of the stream.
    Bytes cut(jpeg.begin(), jpeg.begin() + long(sof));
    // The length 0x0020 promises 32 bytes including itself, but only 4 remain.
    cut.insert(cut.end(), {0xFF, 0xCC, 0x00, 0x20, 0x00, 0x10});
    EXPECT_EQ(d.decode(cut), PLEXA_JPGD_ERR_CORRUPT);
    // L equal to U is allowed, so 0x33 passes for DC table 1, as does K 7 for AC table 1. The same
    // handle has refused four streams by now and must still decode a good one.
    EXPECT_EQ(d.decode(insertSegment(jpeg, sof, 0xCC, Bytes{0x01, 0x33, 0x11, 0x07})), PLEXA_JPGD_OK);
}

TEST(JpegProgressive, PartialPicturesRenderWhatArrived)
{
    for (Coding coding : {Coding::ProgressiveSimple, Coding::ArithProgressive}) {
        const Bytes full = encode(optionsFor(coding, 0, 0, 88, 64));
        int scans = 0;
        // The third argument of findSegment counts occurrences from 0, so the loop ends with the
        // number of scans.
        while (findSegment(full, 0xDA, scans) != SIZE_MAX)
            ++scans;
        // More than three scans keeps the two cut positions below well apart.
        ASSERT_GT(scans, 3);
        for (int cutAt : {1, scans - 1}) {
            SCOPED_TRACE(std::string(codingName(coding)) + " cut before scan " + std::to_string(cutAt));
            const Bytes cut = cutBeforeSos(full, cutAt);
            // libjpeg gets the same shortened bytes. The decoder has to report corruption and
            // still deliver matching planes.
            jpegtest::expectMatchesReference(cut, 2, 48.0, nullptr, PLEXA_JPGD_ERR_CORRUPT);

            // Same bytes on a fresh handle and on one that decoded the full picture before.
            Instance fresh(infoOf(full));
            Instance reused(infoOf(full));
            // Decoding the full picture first fills the handle's state. Coefficients left over
            // from it would sharpen the later partial picture and show up as a difference between
            // the planes.
            ASSERT_EQ(reused.decode(full), PLEXA_JPGD_OK);
            EXPECT_EQ(fresh.decode(cut), PLEXA_JPGD_ERR_CORRUPT);
            EXPECT_EQ(reused.decode(cut), PLEXA_JPGD_ERR_CORRUPT);
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(fresh.plane(c), reused.plane(c)) << "component " << c;
        }
    }
}

TEST(JpegProgressive, HandleModeLatch)
{
    const Bytes progressive = encode(optionsFor(Coding::ProgressiveSimple, 0, 0));
    EncodeOptions bo = optionsFor(Coding::ProgressiveSimple, 0, 0);
    // Switching the flag off yields the same picture as a sequential stream of equal size and
    // sampling, so only the mode differs.
    bo.progressive = false;
    const Bytes baseline = encode(bo);

    PlexaJpegImageInfo seq = infoOf(progressive);
    // The info comes from a progressive stream, but the handle is created as sequential and must
    // refuse that stream.
    seq.mode = PLEXA_MODE_SEQUENTIAL;
    Instance s(seq);
    EXPECT_EQ(s.decode(progressive), PLEXA_JPGD_ERR_NOT_FIT);

    Instance p(infoOf(progressive));
    EXPECT_EQ(p.decode(progressive), PLEXA_JPGD_OK);
    // The order matters: a progressive handle accepts a baseline picture, and from then on it
    // refuses progressive ones, even the stream it decoded a moment ago.
    EXPECT_EQ(p.decode(baseline), PLEXA_JPGD_OK);
    EXPECT_EQ(p.decode(progressive), PLEXA_JPGD_ERR_NOT_FIT);
}

} // namespace
