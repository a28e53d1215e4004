// The committed seed corpora of the library's fuzz harnesses equal what the builders make
// today. Run with CALIDREX_WRITE_SEEDS=1 to rewrite them after a builder change.
#include "platform/ondrata/scene/FuzzSeeds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/fixtures/seeds_corpus.h"

TEST(OndraTASeeds, CalibrationSeedsMatchTheBuilder)
{
    EXPECT_THAT(SeedCorpus::corpusFaults("ondrata_calib", OndraScene::calibrationSeeds()), testing::IsEmpty());
}

TEST(OndraTASeeds, RegionSeedsMatchTheBuilder)
{
    EXPECT_THAT(SeedCorpus::corpusFaults("ondrata_region", OndraScene::regionSeeds()), testing::IsEmpty());
}
