// Writes the seed corpus of the aac_decode fuzz harness from our own fixture streams.
// Run on demand:  engine_aac_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteFuzzSeeds*'
#include "tests/fixtures/aac_fixtures.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace aacfx;

TEST(AacSeeds, DISABLED_WriteFuzzSeeds)
{
    const std::string dir = std::string(CALIDREX_SOURCE_DIR) + "/fuzz/aac_decode/seeds/";
    auto save = [&](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ASSERT_TRUE(out.good()) << name;
    };
    RandomOptions opt;
    opt.gainControl = true;
    save("mono_44k.aac", syntheticAdts(101, 4, 1, 3));
    save("stereo_16k_crc.aac", syntheticAdts(102, 8, 2, 3, false));
    auto cfg0 = syntheticAdts(103, 6, 2, 2);
    patchAdts(cfg0, 0);
    save("config0_24k.aac", cfg0);
    save("merged_8k.aac", mergeAdtsFrames(syntheticAdts(104, 11, 1, 4), 4));
    AdifParams p;
    p.samplingIndex = 3;
    save("adif_48k.aac", adifStream(syntheticBlocks(105, 3, 2, 3, opt), p));
    // Two short voice notes as a picture carries them: 32 kHz and 16 kHz mono.
    save("note_32k_mono.aac", syntheticAdts(106, 5, 1, 3));
    save("note_16k_mono.aac", syntheticAdts(107, 8, 1, 2));
}
