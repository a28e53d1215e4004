// The seed corpus of the rule-overlay harness, made here and compared with the committed
// files (CALIDREX_WRITE_SEEDS=1 rewrites them).
#include "tests/fixtures/seeds_corpus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class Seed
{
public:
    Seed& byte(uint8_t v)
    {
        // Each writer appends to the end and returns the object, so the order of the calls in a
        // chain is the order of the bytes in the seed.
        m_bytes.push_back(v);
        return *this;
    }
    Seed& int32(int32_t v)
    {
        // Low byte first on any machine: 0x3366CC becomes CC 66 33 00. The cast to unsigned gives
        // negative values their two's-complement bytes, so -1 becomes four times FF.
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Seed& real(float v)
    {
        // Copies the bit pattern without converting the number, so a NaN can be written like any
        // other value.
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return int32(int32_t(bits));
    }
    Seed& text(const std::string& s)
    {
        // The length takes one byte, so a text must not be longer than 255 bytes.
        byte(uint8_t(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Position, switches, kind, render size and the rule count.
    Seed& head(uint8_t position, uint8_t kind, uint8_t rules, uint8_t width = 40, uint8_t height = 30)
    {
        byte(position);
        for (int i = 0; i < 5; ++i)
            byte(1);
        return byte(kind).byte(width).byte(height).byte(rules);
    }
    Seed& rule(uint8_t type, uint8_t id, int32_t count, int32_t coordinate, const std::string& name, float max = 40.0f,
               int32_t state = 0)
    {
        byte(type).byte(id).int32(count);
        // Ten points are written whatever count says, so a count of -1 changes the count field but
        // not the length of the record. From coordinate 100 the points are (100, 100), (150, 130)
        // up to (550, 370).
        for (int i = 0; i < 10; ++i)
            int32(wrapped(coordinate, 50 * i)).int32(wrapped(coordinate, 30 * i));
        for (int i = 0; i < 7; ++i)
            byte(1);
        int32(0x3366CC).text(name);
        real(max).real(20.0f).real(30.0f).real(31.0f).real(max - 20.0f);
        for (int i = 0; i < 5; ++i)
            int32(state);
        for (int i = 0; i < 6; ++i)
            int32(wrapped(coordinate, 100 * i));
        return byte(1).real(35.0f);
    }
    Seed& difference(uint8_t id, int32_t first, int32_t second, const std::string& name, float value)
    {
        return byte(id).int32(first).int32(0).int32(second).int32(1).byte(1).text(name).real(value).int32(0);
    }
    // Returns a copy, which outlives the temporary Seed that a chain of calls starts from.
    Bytes bytes() const { return m_bytes; }

private:
    // Two's-complement addition, as the bytes of a file hold it.
    static int32_t wrapped(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
    Bytes m_bytes;
};

SeedCorpus::Seeds ruleOverlaySeeds()
{
    const int32_t big = std::numeric_limits<int32_t>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The last argument of head, or the one before width and height, announces the rules, and the
    // byte after the rules announces the differences. Two seeds break this on purpose:
    // "huge_values" announces three differences and holds two, "cut_short" announces five rules
    // and ends after one.
    return {
        {"table", Seed()
                      .head(2, 0, 4)
                      .rule(1, 0, 2, 0, "Global")
                      .rule(4, 1, 4, 100, "R1")
                      .rule(2, 2, 1, 500, "P2")
                      .rule(3, 3, 2, 200, "L3")
                      .byte(1)
                      .difference(1, 1, 3, "Dt1", -3.26f)
                      .bytes()},
        {"along_rule", Seed().head(1, 1, 3).rule(1, 0, 2, 0, "G").rule(5, 1, 12, 10, "a<b&c", 50.0f, 2).rule(8, 2, 3, 300, "PL").byte(0).bytes()},
        {"off", Seed().head(0, 1, 2).rule(1, 0, 2, 0, "G").rule(6, 1, 4, 0, "Ep").byte(0).bytes()},
        {"plain_picture", Seed().head(2, 2, 2).rule(1, 0, 2, 0, "G").rule(7, 1, 4, 0, "Cr").byte(0).bytes()},
        {"huge_values", Seed()
                            .head(3, 0, 3, 255, 0)
                            .rule(1, 0, -1, big, "G", nan, 7)
                            .rule(5, 1, big, -big, "\xFF\x80<&>", nan, -1)
                            .rule(2, 2, 0, big, "")
                            .byte(3)
                            .difference(1, 1, 2, "D", nan)
                            .difference(2, big, -big, "", 1e30f)
                            .bytes()},
        {"cut_short", Seed().head(2, 0, 5).rule(4, 1, 4, 100, "R1").bytes()},
    };
}

} // namespace

TEST(RuleOverlaySeeds, CorpusIsAsCommitted)
{
    // A change to any writer above alters the bytes of the seeds using it, so the committed files
    // must then be written anew. On failure the matcher prints the list of faults.
    EXPECT_THAT(SeedCorpus::corpusFaults("rule_overlay", ruleOverlaySeeds()), testing::IsEmpty());
}
