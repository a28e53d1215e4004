// The seed corpus of the picture CSV rows harness, made here and compared with the committed
// files (CALIDREX_WRITE_SEEDS=1 rewrites them).
#include "tests/fixtures/seeds_corpus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Builds one fuzz input by appending fields to a byte vector in call order. Each step returns the
// object, so a seed is a single expression ending in bytes(). Nothing is checked: head() has to
// come first, and the rule count given to it is only a byte that need not match the rules that
// follow.
class Seed
{
public:
    Seed& byte(uint8_t v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    Seed& uint16(uint16_t v) { return byte(uint8_t(v)).byte(uint8_t(v >> 8)); }
    Seed& int32(int32_t v)
    {
        // The low byte goes first. The cast to unsigned makes the shift of a negative number plain
        // bit movement: the smallest int32 becomes 00 00 00 80.
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    // Sizes, option bits, material type, units, flags, matrix length, value seed, rule count.
    Seed& head(uint8_t w, uint8_t h, uint8_t options, uint8_t type, uint16_t matrix, uint8_t rules,
               uint8_t flags = 7, uint8_t units = 0)
    {
        // Units are written before flags although the parameters stand the other way round. The
        // head takes 13 bytes.
        return byte(w).byte(h).byte(options).byte(type).byte(units).byte(flags).uint16(matrix).int32(12345).byte(rules);
    }
    Seed& rule(uint8_t type, int32_t x0, int32_t y0, int32_t x2, int32_t y2, uint16_t temperatures, uint16_t values,
               const std::string& name)
    {
        byte(type).int32(x0).int32(y0).int32(x2).int32(y2).uint16(temperatures).uint16(values);
        // The length is one byte, so a name must stay within 255 bytes to match it.
        byte(uint8_t(name.size()));
        m_bytes.insert(m_bytes.end(), name.begin(), name.end());
        return *this;
    }
    std::vector<uint8_t> bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

SeedCorpus::Seeds pictureCsvSeeds()
{
    const int32_t big = std::numeric_limits<int32_t>::max();
    const int32_t small = std::numeric_limits<int32_t>::min();
    // "cut_short" announces eight rules but ends after the type and one coordinate of the first.
    // "rectangle_too_large" spans a 64 x 64 picture with 100 temperatures.
    return {
        {"matrix_only", Seed().head(4, 3, 0x01, 1, 12, 0).bytes()},
        {"everything", Seed()
                           .head(8, 6, 0x3F, 0, 48, 4, 7, 4)
                           .rule(4, 0, 0, 500, 1000, 30, 0, "R1")
                           .rule(3, 0, 0, 1000, 0, 9, 9, "=L2")
                           .rule(6, 0, 0, 1000, 1000, 0, 0, "a,\"b\"")
                           .rule(9, 0, 0, 0, 0, 3, 2, "-5 spot")
                           .bytes()},
        {"standard_picture", Seed().head(5, 5, 0x3F, 0, 25, 2, 7, 8).rule(2, 0, 0, 0, 0, 1, 1, "P1").rule(8, 0, 0, 0, 0, 6, 6, "FL2").bytes()},
        {"longer_rectangle", Seed().head(3, 3, 0x02, 1, 0, 1).rule(4, 0, 0, 500, 500, 4095, 0, "R").bytes()},
        {"rectangle_too_large", Seed().head(64, 64, 0x03, 1, 4096, 1).rule(4, 0, 0, 1000, 1000, 100, 0, "R").bytes()},
        {"huge_corners", Seed().head(64, 0, 0x3E, 1, 0, 2).rule(4, small, big, big, small, 4096, 0, "\xff\xfe").rule(4, big, big, big, big, 1, 1, "").bytes()},
        {"no_global", Seed().head(4, 3, 0x3F, 1, 12, 1, 3).rule(3, 0, 0, 0, 0, 1, 1, "L").bytes()},
        {"cut_short", Seed().head(2, 2, 0x3F, 1, 4, 8).byte(4).int32(0).bytes()},
    };
}

} // namespace

TEST(PictureCsvSeeds, CorpusIsAsCommitted)
{
    EXPECT_THAT(SeedCorpus::corpusFaults("picture_csv_rows", pictureCsvSeeds()), testing::IsEmpty());
}
