// The seed corpus of the picture-kinds harness: pictures built with the library's setters
// and written by it, and small temperature matrices, made here and compared with the
// committed files (CALIDREX_WRITE_SEEDS=1 rewrites them).
#include "tests/app/control/material/material_fixtures.h"
#include "tests/fixtures/seeds_corpus.h"

#include "rimage/OndraJPEG.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using Bytes = std::vector<uint8_t>;

// Width, height, then the floats (the harness's matrix input).
Bytes matrixSeed(int32_t w, int32_t h, const std::vector<float>& values)
{
    Bytes b(8 + values.size() * 4);
    std::memcpy(b.data(), &w, 4);
    std::memcpy(b.data() + 4, &h, 4);
    if (!values.empty())
        std::memcpy(b.data() + 8, values.data(), values.size() * 4);
    return b;
}

SeedCorpus::Seeds pictureKindSeeds()
{
    using namespace MaterialFixtures;
    auto v1 = v1Picture(true);
    OndraSDK::ImageISPParameters isp = v1->imageISPParams();
    isp.agcMode = 4;
    v1->setImageISPParams(isp);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {
        {"v1_agc4", savedPicture(*v1)},
        {"standard", savedPicture(*standardPicture())},
        {"matrix_2x1", matrixSeed(2, 1, {20.0f, 30.0f})},
        {"matrix_flat", matrixSeed(3, 3, std::vector<float>(9, 25.0f))},
        {"matrix_nan", matrixSeed(3, 1, {20.0f, nan, 30.0f})},
        {"matrix_short", matrixSeed(4, 4, {1.0f, 2.0f})},
        {"matrix_negative", matrixSeed(-1, 5, {1.0f})},
    };
}

} // namespace

TEST(PictureKindSeeds, CorpusIsAsCommitted)
{
    const SeedCorpus::Seeds seeds = pictureKindSeeds();
    for (const auto& [name, bytes] : seeds)
        EXPECT_FALSE(bytes.empty()) << name;
    EXPECT_THAT(SeedCorpus::corpusFaults("picture_kinds", seeds), testing::IsEmpty());
}
