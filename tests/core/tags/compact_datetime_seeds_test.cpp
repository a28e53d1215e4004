// The committed seeds of fuzz/compact_datetime equal what the fixture makes today. Run with
// CALIDREX_WRITE_SEEDS=1 to rewrite them after a fixture change.
#include "core/tags/colortags.h"
#include "tests/fixtures/units_fuzz_seeds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

TEST(CompactDateTimeSeeds, SeedsMatchTheFixture)
{
    const std::string dir = std::string(CALIDREX_SOURCE_DIR) + "/fuzz/compact_datetime/seeds/";
    const bool write = std::getenv("CALIDREX_WRITE_SEEDS") != nullptr;
    const auto seeds = unitsfix::compactDateTimeSeeds();
    for (const auto& [name, bytes] : seeds) {
        SCOPED_TRACE(name);
        if (write) {
            std::ofstream out(dir + name, std::ios::binary);
            out.write(bytes.data(), std::streamsize(bytes.size()));
            ASSERT_TRUE(out.good());
        }
        std::ifstream in(dir + name, std::ios::binary);
        ASSERT_TRUE(in.good());
        const std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(onDisk, bytes);
    }
    // The seeds reach both readers' accepting paths.
    EXPECT_NE(parseCompactDateTime(seeds[0].second), kNoTimeValue);
    EXPECT_EQ(colorTagFromName(seeds[7].second), ColorTag_Grey);
    EXPECT_EQ(colorTagFromName(seeds[8].second), ColorTag_Red);
}
