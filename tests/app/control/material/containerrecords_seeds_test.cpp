// The seed corpus of the container-record harness, made here and compared with the committed
// files (CALIDREX_WRITE_SEEDS=1 rewrites them).
#include "app/control/material/containerrecords.h"
#include "tests/fixtures/seeds_corpus.h"
#include "tests/fixtures/v1_picture_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Tarvik;

namespace {

using Bytes = std::vector<uint8_t>;

// The first `size` bytes of a rule-set record with one rule of every kind.
Bytes ruleSetSeed(size_t size, uint32_t pointCount, int32_t badCount)
{
    auto set = std::make_unique<RuleSetRecord>();
    const std::pair<size_t, uint8_t> kinds[] = {{0, 0}, {1, 2}, {1, 6}, {2, 1}, {2, 4}, {3, 3}, {3, 5}};
    uint8_t number = 1;
    for (const auto& [array, kind] : kinds) {
        uint8_t* e = set->arrays[array][set->counts[array]++].bytes;
        e[0] = number++;
        e[1] = 1;
        e[2] = kind;
        e[3] = 1;
        std::memset(e + 4, 'A' + kind, 32);
        e[48] = uint8_t(pointCount);
        for (int i = 0; i < 40; ++i)
            e[52 + i] = uint8_t(i * 7);
    }
    set->counts[2] = uint32_t(badCount);
    Bytes bytes(kRuleSetBytes);
    set->store(bytes.data());
    bytes.resize(size);
    return bytes;
}

Bytes arithmeticSeed()
{
    Bytes b = ruleSetSeed(kArithmeticBlockBytes, 3, 2);
    b[0] = 4; // the count byte of the block over the point count word
    for (size_t e = 0; e < 4; ++e) {
        uint8_t* entry = b.data() + 4 + 164 * e;
        entry[1] = 1;
        entry[3] = 1;
        entry[4] = uint8_t(2 + e);
        entry[6] = e == 0 ? 7 : 1;
        entry[7] = uint8_t(e);
        std::memset(entry + 24, 'D', 140);
    }
    return b;
}

Bytes text(const std::string& t)
{
    return Bytes(t.begin(), t.end());
}

SeedCorpus::Seeds containerSeeds()
{
    return {
        {"v1_full_picture", v1fix::build(v1fix::fullPictureSpec()).bytes},
        {"rule_set_every_kind", ruleSetSeed(16 + 4 * 255 * 92 / 2, 3, 2)},
        {"rule_set_bad_counts", ruleSetSeed(8000, 200, -1)},
        {"arithmetic_block", arithmeticSeed()},
        {"firmware_text", text("V1.2.3 build 241026")},
        {"firmware_bad", text("V1.2 build 999999")},
    };
}

} // namespace

TEST(ContainerRecordSeeds, CorpusIsAsCommitted)
{
    EXPECT_THAT(SeedCorpus::corpusFaults("container_records", containerSeeds()), testing::IsEmpty());
}
