// The committed seed corpora of the library's fuzz harnesses equal what the builders make
// today. Run with CALIDREX_WRITE_SEEDS=1 to rewrite them after a builder change.
#include "platform/ondrata/scene/FuzzSeeds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

void checkSeeds(const std::string& harness, const std::vector<std::pair<std::string, OndraScene::SeedBytes>>& seeds)
{
    const std::string dir = std::string(CALIDREX_SOURCE_DIR) + "/fuzz/" + harness + "/seeds/";
    const bool write = std::getenv("CALIDREX_WRITE_SEEDS") != nullptr;
    for (const auto& [name, bytes] : seeds) {
        SCOPED_TRACE(name);
        EXPECT_LT(bytes.size(), 64u * 1024u);
        if (write) {
            std::ofstream out(dir + name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            ASSERT_TRUE(out.good());
        }
        std::ifstream in(dir + name, std::ios::binary);
        ASSERT_TRUE(in.good());
        const OndraScene::SeedBytes onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(onDisk, bytes);
    }
}

} // namespace

TEST(OndraTASeeds, CalibrationSeedsMatchTheBuilder)
{
    checkSeeds("ondrata_calib", OndraScene::calibrationSeeds());
}

TEST(OndraTASeeds, RegionSeedsMatchTheBuilder)
{
    checkSeeds("ondrata_region", OndraScene::regionSeeds());
}
