// Writes the fuzzing seed corpus of the JPEG harnesses from our own fixtures. Runs only
// when CALIDREX_WRITE_JPEG_SEEDS is set (the seeds are committed); otherwise skipped.
#include "tests/fixtures/jpeg_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

using namespace jpegfix;

namespace {

void writeSeed(const std::string& dir, const std::string& name, const Bytes& b)
{
    // A failed ASSERT returns from this helper only, so the test goes on to the next seed and can
    // report several failures in one run.
    ASSERT_LT(b.size(), 64u * 1024u) << name;
    std::ofstream f(dir + "/" + name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    // A missing directory shows up here as well, since the stream fails to open and stays in the
    // failed state.
    ASSERT_TRUE(bool(f)) << name;
}

TEST(JpegSeeds, Write)
{
    // Only the presence of the variable counts; an empty value also starts the writing.
    if (!std::getenv("CALIDREX_WRITE_JPEG_SEEDS"))
        GTEST_SKIP() << "set CALIDREX_WRITE_JPEG_SEEDS to regenerate the fuzzing seeds";
    const std::string dir = std::string(CALIDREX_SOURCE_DIR) + "/fuzz/jpeg_process/seeds";
    EncodeOptions base;
    // 33 x 17 is one past 32 x 16, so the files stay tiny and still contain partly filled MCUs on
    // both edges.
    base.width = 33;
    base.height = 17;
    writeSeed(dir, "baseline_420", encode(base));
    EncodeOptions o = base;
    o.color = Color::Grey;
    writeSeed(dir, "grey", encode(o));
    // Going back to base drops the grey setting. Where this reset is absent further down, the
    // options of the previous seed carry over on purpose of the next name.
    o = base;
    o.restartInterval = 1;
    o.h = {1, 1, 1};
    o.v = {2, 1, 1};
    writeSeed(dir, "restart_1x2", encode(o));
    o = base;
    o.scanPerComponent = true;
    o.h = {4, 1, 1};
    o.v = {1, 1, 1};
    o.optimize = true;
    writeSeed(dir, "per_component_4x1", encode(o));
    o = base;
    o.color = Color::YCCK;
    writeSeed(dir, "ycck", encode(o));
    o = base;
    o.progressive = true;
    writeSeed(dir, "progressive", encode(o));
    o = base;
    // Removes the quantisation tables (0xDB) and the Huffman tables (0xC4), leaving frame and scan
    // headers that refer to tables the stream does not define.
    writeSeed(dir, "no_tables", strip(strip(encode(o), 0xDB), 0xC4));
    o = base;
    // Luma AC arrives in two bands down to bit 2 and is refined twice, chroma AC comes complete in
    // one scan each, and DC needs one refinement. Each coefficient ends at bit 0.
    o.script = {{{0, 1, 2}, 0, 0, 0, 1}, {{0}, 1, 5, 0, 2}, {{1}, 1, 63, 0, 0}, {{2}, 1, 63, 0, 0},
                {{0}, 6, 63, 0, 2}, {{0}, 1, 63, 2, 1}, {{0, 1, 2}, 0, 0, 1, 0}, {{0}, 1, 63, 1, 0}};
    o.restartInterval = 2;
    writeSeed(dir, "progressive_sa_restart", encode(o));
    o = base;
    o.arithmetic = true;
    o.restartInterval = 3;
    writeSeed(dir, "arith_restart", encode(o));
    // No reset here: the arithmetic flag stays from the seed before, while the restart interval is
    // cleared explicitly.
    o.progressive = true;
    o.restartInterval = 0;
    o.arithL = 2;
    o.arithU = 6;
    o.arithK = 10;
    writeSeed(dir, "arith_progressive_conditioned", encode(o));
    o = base;
    o.scanPerComponent = true;
    Bytes even{0x00}; // a leading even byte: decoded without embedded-data extraction
    const Bytes per = encode(o);
    even.insert(even.end(), per.begin(), per.end());
    writeSeed(dir, "per_component_no_extraction", even);
    o = base;
    o.progressive = true;
    writeSeed(dir, "progressive_cut", cutBeforeSos(encode(o), 3));

    // The NV16 harness: pictures of every converter kind.
    const std::string nv16 = std::string(CALIDREX_SOURCE_DIR) + "/fuzz/jpeg_nv16/seeds";
    o = base;
    writeSeed(nv16, "yuv420", encode(o));
    o.h = {1, 1, 1};
    o.v = {2, 1, 1};
    writeSeed(nv16, "luma_1x2", encode(o));
    o.h = {4, 1, 1};
    o.v = {1, 1, 1};
    // Joins the 4x1 luma factors set just above, so this seed is progressive with wide luma.
    o.progressive = true;
    writeSeed(nv16, "luma_4x1_progressive", encode(o));
    // Without this reset the grey seed would inherit both the factors and the progressive flag.
    o = base;
    o.color = Color::Grey;
    writeSeed(nv16, "grey", encode(o));
    o.color = Color::RGB;
    o.arithmetic = true;
    writeSeed(nv16, "rgb_arith", encode(o));
    // Ends the arithmetic coding of the RGB seed; the two four-component seeds that follow are
    // Huffman coded.
    o = base;
    o.color = Color::CMYK;
    writeSeed(nv16, "cmyk", encode(o));
    o.color = Color::YCCK;
    writeSeed(nv16, "ycck", encode(o));
}

} // namespace
