// The seed corpus of the rule-record harness, made here and compared with the committed
// files (CALIDREX_WRITE_SEEDS=1 rewrites them).
#include "tests/fixtures/seeds_corpus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the lowest byte first whatever the byte order of the machine, so the seeds match the
// committed files everywhere: 62259 becomes 33 F3 00 00 in hexadecimal.
void put32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// The harness's input: raw size, type, id, emissivity, distance, reflected temperature,
// then the points.
Bytes ruleSeed(uint32_t w, uint32_t h, int32_t type, int32_t id, const std::vector<std::pair<int32_t, int32_t>>& points)
{
    // A record has 28 bytes plus 8 for each point, so the rectangle has 44. No point count is
    // written.
    Bytes b;
    put32(b, w);
    put32(b, h);
    // The cast keeps the bit pattern of negative values: -1 becomes four FF bytes.
    put32(b, uint32_t(type));
    put32(b, uint32_t(id));
    put32(b, 62259);
    put32(b, 2 * 8192);
    put32(b, 25 * 8192);
    for (const auto& [x, y] : points) {
        put32(b, uint32_t(x));
        put32(b, uint32_t(y));
    }
    return b;
}

SeedCorpus::Seeds ruleRecordSeeds()
{
    std::vector<std::pair<int32_t, int32_t>> many;
    // Far more points than the ten a rule keeps.
    for (int i = 0; i < 300; ++i)
        many.emplace_back(i, 300 - i);
    // The lowest value is written below as -big - 1, since negating it directly would overflow.
    const int32_t big = std::numeric_limits<int32_t>::max();
    return {
        {"global", ruleSeed(640, 480, 1, 0, {{0, 0}, {639, 479}})},
        {"rectangle", ruleSeed(640, 480, 4, 3, {{10, 20}, {30, 40}})},
        {"ellipse_three_points", ruleSeed(640, 480, 6, 4, {{0, 0}, {5, 5}, {9, 9}})},
        {"polygon_300_points", ruleSeed(640, 480, 5, 5, many)},
        {"line_width_one", ruleSeed(1, 480, 3, 6, {{0, 0}, {0, 479}})},
        {"zero_size", ruleSeed(0, 0, 4, 7, {{10, 20}, {30, 40}})},
        {"huge_values", ruleSeed(0xFFFFFFFFu, 0x80000000u, 8, -1, {{big, -big - 1}, {-1, 1}})},
    };
}

} // namespace

// IsEmpty prints the listed faults when the check fails.
TEST(RuleRecordSeeds, CorpusIsAsCommitted)
{
    EXPECT_THAT(SeedCorpus::corpusFaults("rule_records", ruleRecordSeeds()), testing::IsEmpty());
}
