// The byte ring and the frame-head search over it: failure tables, wrap-around, heads cut
// between writes, positions beyond 32 bits, and a property test against a brute-force search.
#include "rvplayModule/stream/zelStreamParser/byteInParser/ByteRing.h"
#include "rvplayModule/stream/zelStreamParser/byteInParser/FrameHeadSearch.h"
#include "rvplayModule/stream/zelStreamParser/byteInParser/KMPSearchHelper.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace OndraSDK;

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Entry i: the longest j < i with pattern[0..j) == pattern[i-j..i) and pattern[j] != pattern[i].
std::vector<int32_t> bruteForceTable(const std::vector<uint8_t>& p)
{
    std::vector<int32_t> t(p.size(), -1);
    for (size_t i = 1; i < p.size(); ++i)
        for (size_t j = i; j-- > 0;)
            if (std::equal(p.begin(), p.begin() + long(j), p.begin() + long(i - j)) && p[j] != p[i]) {
                t[i] = int32_t(j);
                break;
            }
    return t;
}

// The first position at or after `from` where the pattern lies fully before `to`, or -1.
int64_t bruteForceSearch(const ByteRing& ring, const std::vector<uint8_t>& p, uint64_t from, uint64_t to)
{
    for (uint64_t pos = from; pos + p.size() <= to; ++pos) {
        bool all = true;
        for (size_t k = 0; k < p.size() && all; ++k)
            all = ring.at(pos + k) == p[k];
        if (all)
            return int64_t(pos);
    }
    return -1;
}

const std::vector<uint8_t> kHead = bytesOf("HMHF");

} // namespace

TEST(KMPSearchHelper, FailureTables)
{
    EXPECT_EQ(Quillon::KMPSearchHelper<std::vector<uint8_t>>(bytesOf("HMHF")).failureTable(),
              (std::vector<int32_t>{-1, 0, -1, 1}));
    EXPECT_EQ(Quillon::KMPSearchHelper<std::vector<uint8_t>>(bytesOf("AAAA")).failureTable(),
              (std::vector<int32_t>{-1, -1, -1, -1}));
    for (const char* p : {"ABAB", "AABA", "ABACABAB", "AAB", "ABCABD"}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(Quillon::KMPSearchHelper<std::vector<uint8_t>>(bytesOf(p)).failureTable(), bruteForceTable(bytesOf(p)));
    }
}

TEST(ByteRing, CapacityWritesReadsAndSkips)
{
    EXPECT_EQ(ByteRing(20250).capacity(), 32u << 20);
    EXPECT_EQ(ByteRing(15360).capacity(), 16u << 20);
    EXPECT_EQ(ByteRing(6075).capacity(), 8u << 20);
    EXPECT_EQ(ByteRing(6086).capacity(), 8u << 20);
    EXPECT_EQ(ByteRing(0).capacity(), 1024u);

    ByteRing ring(1);
    std::vector<uint8_t> data(1500);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i);
    EXPECT_EQ(ring.write(data.data(), 1500), 1024u);
    EXPECT_EQ(ring.freeSpace(), 0u);
    EXPECT_EQ(ring.write(data.data(), 10), 0u);
    std::vector<uint8_t> out(2000);
    EXPECT_EQ(ring.read(out.data(), 1000), 1000u);
    EXPECT_EQ(ring.write(data.data() + 1024, 476), 476u);   // wraps
    EXPECT_EQ(ring.read(out.data(), 2000), 500u);
    EXPECT_EQ(out[0], uint8_t(1000));
    EXPECT_EQ(out[499], uint8_t(1499));
    EXPECT_EQ(ring.read(out.data(), 1), 0u);
    EXPECT_EQ(ring.readPosition(), 1500u);
    // An emptied ring starts again at 0.
    EXPECT_EQ(ring.write(data.data(), 10), 10u);
    EXPECT_EQ(ring.readPosition(), 0u);
    EXPECT_EQ(ring.writePosition(), 10u);
    ring.skip(4);
    EXPECT_EQ(ring.readPosition(), 4u);
    ring.skip(2);   // backwards: nothing
    EXPECT_EQ(ring.readPosition(), 4u);
    ring.skip(100);   // at most to the write position
    EXPECT_EQ(ring.readPosition(), 10u);
}

TEST(FrameHeadSearch, WrapAroundSplitHeadsAndShortData)
{
    FrameHeadSearcher searcher(kHead);
    ByteRing ring(1);
    std::vector<uint8_t> filler(1022, 'x');
    ring.write(filler.data(), filler.size());
    std::vector<uint8_t> sink(1022);
    ring.read(sink.data(), sink.size());
    // The head straddles the end of the data area: positions 1022 .. 1025.
    const std::vector<uint8_t> block = bytesOf("HMHFyyyy");
    ring.write(block.data(), block.size());
    EXPECT_EQ(ring.readPosition(), 0u);   // emptied ring: restarted at 0
    ring.setPositionsForTest(1022);
    EXPECT_EQ(ring.readPosition(), 1022u);
    EXPECT_EQ(ring.readable(), 8u);
    FrameHeadHit hit = findFrameHead(ring, searcher);
    EXPECT_EQ(hit.position, 1022);
    EXPECT_EQ(hit.resume, 1022u);

    // A head split across two writes: the failed search keeps three bytes.
    ByteRing split(1);
    const std::vector<uint8_t> first = bytesOf("abcdefgHMH");
    split.write(first.data(), first.size());
    hit = findFrameHead(split, searcher);
    EXPECT_EQ(hit.position, -1);
    EXPECT_EQ(hit.resume, first.size() - 3);
    split.skip(hit.resume);
    const std::vector<uint8_t> second = bytesOf("Fzz");
    split.write(second.data(), second.size());
    hit = findFrameHead(split, searcher);
    EXPECT_EQ(hit.position, 7);

    // Four readable bytes or fewer: no search.
    ByteRing shortRing(1);
    shortRing.write(kHead.data(), kHead.size());
    rvfix::LogCapture log;
    hit = findFrameHead(shortRing, searcher);
    EXPECT_EQ(hit.position, -1);
    EXPECT_EQ(hit.resume, 0u);
    EXPECT_TRUE(log.contains("findFrameHead false kmpSearchHelper > dataSize 4"));
}

TEST(FrameHeadSearch, MatchesABruteForceSearchOverRandomChunkings)
{
    std::mt19937 rng(12345);
    FrameHeadSearcher searcher(kHead);
    for (int round = 0; round < 10000; ++round) {
        ByteRing ring(1);
        const bool shifted = round % 3 == 0;
        // Bytes from a small alphabet so partial heads are common.
        const size_t n = 1 + rng() % 300;
        std::vector<uint8_t> data(n);
        for (auto& b : data)
            b = "HMFx"[rng() % 4];
        size_t written = 0;
        while (written < n) {
            const size_t chunk = std::min(n - written, size_t(1 + rng() % 40));
            ASSERT_EQ(ring.write(data.data() + written, chunk), chunk);
            if (shifted && written == 0)
                ring.setPositionsForTest(rng() % 4096);
            written += chunk;
            if (rng() % 2) {
                const FrameHeadHit hit = findFrameHead(ring, searcher);
                const int64_t expected = ring.readable() > 4
                    ? bruteForceSearch(ring, kHead, ring.readPosition(), ring.writePosition())
                    : -1;
                ASSERT_EQ(hit.position, expected) << "round " << round;
                if (hit.position < 0 && ring.readable() > 4)
                    ring.skip(hit.resume);
            }
        }
    }
}

// Positions keep growing past 2^32 and 2^33 while reading continuously (the test hook starts
// them just below): heads are found at their true positions and skip crosses the boundary.
TEST(FrameHeadSearch, PositionsBeyondThirtyTwoBits)
{
    FrameHeadSearcher searcher(kHead);
    for (const uint64_t boundary : {uint64_t(1) << 32, uint64_t(1) << 33}) {
        SCOPED_TRACE(boundary);
        ByteRing ring(4);
        // 1000-byte blocks with a head at offset 300 of each; the ring never empties.
        std::vector<uint8_t> block(1000, 'z');
        std::copy(kHead.begin(), kHead.end(), block.begin() + 300);
        const uint64_t start = boundary - 1000;
        std::vector<uint64_t> found;
        for (int round = 0; round < 4; ++round) {
            ASSERT_EQ(ring.write(block.data(), block.size()), block.size());
            if (round == 0)
                ring.setPositionsForTest(start);
            for (;;) {
                const FrameHeadHit hit = findFrameHead(ring, searcher);
                if (hit.position < 0) {
                    ring.skip(hit.resume);
                    break;
                }
                found.push_back(uint64_t(hit.position));
                ring.skip(uint64_t(hit.position) + 4);
            }
            ASSERT_GT(ring.readable(), 0u);
        }
        ASSERT_EQ(found.size(), 4u);
        for (size_t k = 0; k < found.size(); ++k)
            EXPECT_EQ(found[k], start + 1000 * k + 300);
        EXPECT_EQ(ring.readPosition(), start + 4000 - 3);
        EXPECT_EQ(ring.writePosition(), start + 4000);
        EXPECT_GT(ring.readPosition(), boundary);
    }
}
