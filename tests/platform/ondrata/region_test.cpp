/*
 * Checks which pixels a region covers, in what order, and how measuring it in a frame relates to
 * its own pixel list. Rules are turned into regions by RegionFactory, then either listed through
 * pixels() and pixelCount() or measured by a TempAnalyzer on a small 8 by 6 frame. Small shapes
 * are compared with written-out lists, random polygons with the region's own list cut to the
 * frame. A replaced operator new counts allocations for the whole program, so that counting the
 * pixels of huge regions can be shown to allocate nothing.
 */
#include "OndraTA/OndraTA.h"
#include "tests/platform/ondrata/rule_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

using namespace OndraSDK;

// Counts the allocations of this test program, to show that counting pixels allocates nothing.
namespace {
// Atomic because operator new may be called from any thread of the program.
std::atomic<uint64_t> g_allocations{0};
}
// Replacement allocation functions must be in the global namespace, so the unnamed one is closed
// before them. The standard new[] forwards here too and is counted as well. malloc(0) may return
// null, which would look like a failure, so a zero size asks for one byte.
void* operator new(size_t n)
{
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both forms of delete have to be replaced
// together with it and use free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using Pixels = std::vector<std::pair<int, int>>;

RuleBaseInfo rule(int32_t type, const std::vector<std::pair<int, int>>& points, int32_t id = 7)
{
    return makeRule(type, points, id);
}

// Keeps the region's order, since the tests compare sequences and not sets. A region that refuses
// to be listed gives an empty result.
Pixels pixelsOf(const std::shared_ptr<Region>& region)
{
    Pixels out;
    for (const RegionPixel& p : region->pixels())
        out.emplace_back(p.x, p.y);
    return out;
}

RawDataInfo frame8x6()
{
    RawDataInfo raw;
    raw.width = 8;
    raw.height = 6;
    raw.validBits = 2;
    raw.data.allocate(8 * 6 * 2);
    for (int i = 0; i < 48; ++i)
        raw.data.bytes()[2 * i] = uint8_t(100 + i);   // every pixel its own count
    return raw;
}

// Returns the measured points in order and reports success through ok, so a caller can tell a
// refused measurement from its points.
Pixels statsPixels(TempAnalyzer& analyzer, const std::shared_ptr<Region>& region, bool& ok)
{
    MeasurementStats stats;
    ok = analyzer.regionStats(stats, region);
    Pixels out;
    for (const StatsPoint& p : stats.points)
        out.emplace_back(p.x, p.y);
    return out;
}

} // namespace

TEST(OndraTARegions, ShapesInRegionOrder)
{
    // A point uses only its first coordinate pair. Lines take the nearest row per column: from
    // (0,0) to (7,3), column 2 is at 0.86 and goes to row 1. Boxes and triangles include their
    // edges. The circle in the box 0..4 fits a centre of (2,2) and a radius of 2.5: (1,0) has a
    // squared distance of 5, below 6.25, and is in, while the corner has 8 and is out. The
    // polyline's joints (3,0) and (3,2) appear once, giving 9 pixels.
    const struct { const char* what; RuleBaseInfo rule; Pixels expected; } table[] = {
        {"point", rule(2, {{3, 2}, {9, 9}}), {{3, 2}}},
        {"line in walk order", rule(3, {{0, 0}, {7, 3}}),
         {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}}},
        {"line backwards", rule(3, {{7, 3}, {0, 0}}),
         {{7, 3}, {6, 3}, {5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {"rectangle", rule(4, {{1, 1}, {3, 2}}), {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {"rectangle with swapped corners", rule(4, {{3, 2}, {1, 1}}),
         {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {"triangle", rule(5, {{1, 1}, {5, 1}, {1, 5}}),
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2},
          {1, 3}, {2, 3}, {3, 3}, {1, 4}, {2, 4}, {1, 5}}},
        {"circle", rule(6, {{0, 0}, {4, 4}}),
         {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2},
          {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {1, 4}, {2, 4}, {3, 4}}},
        {"ellipse", rule(7, {{6, 2}, {0, 0}}),
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1},
          {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"polyline with each joint once", rule(8, {{0, 0}, {3, 0}, {3, 2}, {0, 2}}),
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}}},
        {"global: the box of its points", rule(1, {{2, 1}, {3, 2}}), {{2, 1}, {3, 1}, {2, 2}, {3, 2}}},
    };
    TempAnalyzer analyzer(TempInitParameters{}, frame8x6());
    for (const auto& row : table) {
        const auto region = RegionFactory::create(row.rule);
        ASSERT_TRUE(region) << row.what;
        EXPECT_EQ(region->type(), row.rule.type);
        // The default id of the rule() helper.
        EXPECT_EQ(region->ruleId(), 7);
        EXPECT_EQ(pixelsOf(region), row.expected) << row.what;
        EXPECT_EQ(region->pixelCount(), row.expected.size()) << row.what;
        if (row.rule.type != 1) {   // inside the frame the statistics walk the same pixels
            bool ok = false;
            EXPECT_EQ(statsPixels(analyzer, region, ok), row.expected) << row.what;
            EXPECT_TRUE(ok);
        }
    }
}

TEST(OndraTARegions, GlobalRegionCoversTheFrameRowMajor)
{
    TempAnalyzer analyzer(TempInitParameters{}, frame8x6());
    MeasurementStats stats;
    ASSERT_TRUE(analyzer.regionStats(stats, RegionFactory::create(rule(1, {}))));
    ASSERT_EQ(stats.points.size(), 48u);
    // Index 4 + 3 * 8 = 28 must be column 4, row 3. Swapping rows and columns would give another
    // point, because the frame is not square.
    const size_t centre = 8 / 2 + (6 / 2) * 8;
    EXPECT_EQ(stats.points[centre].x, 4);
    EXPECT_EQ(stats.points[centre].y, 3);
    EXPECT_EQ(stats.maxGrey, 147);
    EXPECT_EQ(stats.minGrey, 100);
    EXPECT_EQ(stats.maxX, 7u);
    EXPECT_EQ(stats.maxY, 5u);
    EXPECT_EQ(stats.minX, 0u);
    EXPECT_EQ(stats.minY, 0u);
}

// The global region is filled row by row on its own path: it must give what a rectangle over
// the whole frame gives through the general one, point for point.
TEST(OndraTARegions, GlobalRegionMatchesAWholeFrameRectangle)
{
    TempAnalyzer analyzer(TempInitParameters{}, frame8x6());
    MeasurementStats global, rect;
    ASSERT_TRUE(analyzer.regionStats(global, RegionFactory::create(rule(1, {}))));
    // Corners are inclusive, so (7,5) closes the full 8 by 6 frame.
    ASSERT_TRUE(analyzer.regionStats(rect, RegionFactory::create(rule(4, {{0, 0}, {7, 5}}))));
    ASSERT_EQ(global.points.size(), rect.points.size());
    for (size_t i = 0; i < rect.points.size(); ++i) {
        EXPECT_EQ(global.points[i].x, rect.points[i].x) << i;
        EXPECT_EQ(global.points[i].y, rect.points[i].y) << i;
        EXPECT_EQ(global.points[i].temp, rect.points[i].temp) << i;
    }
    EXPECT_EQ(global.maxTemp, rect.maxTemp);
    EXPECT_EQ(global.minTemp, rect.minTemp);
    EXPECT_EQ(global.avgTemp, rect.avgTemp);
    EXPECT_EQ(global.maxGrey, rect.maxGrey);
    EXPECT_EQ(global.minGrey, rect.minGrey);
}

TEST(OndraTARegions, RegionsAreClippedToTheFrame)
{
    TempAnalyzer analyzer(TempInitParameters{}, frame8x6());
    bool ok = false;
    // Columns 5 to 10 and rows 4 to 9 shrink to columns 5 to 7 and rows 4 to 5, six pixels. The
    // diagonal below ends at (5,5) because the frame runs out of rows before columns.
    EXPECT_EQ(statsPixels(analyzer, RegionFactory::create(rule(4, {{5, 4}, {10, 9}})), ok),
              (Pixels{{5, 4}, {6, 4}, {7, 4}, {5, 5}, {6, 5}, {7, 5}}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(statsPixels(analyzer, RegionFactory::create(rule(3, {{-3, -3}, {20, 20}})), ok),
              (Pixels{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
    EXPECT_TRUE(ok);

    // No pixel of these lies in the frame, though the line along row 8 crosses all its columns.
    // Such a region is an error, RegionOutside, and not a success with empty statistics.
    for (const RuleBaseInfo& outside : {rule(4, {{10, 10}, {12, 12}}), rule(2, {{-1, 0}}),
                                        rule(3, {{-5, 8}, {20, 8}}), rule(6, {{-9, -9}, {-2, -2}})}) {
        MeasurementStats stats;
        EXPECT_FALSE(analyzer.regionStats(stats, RegionFactory::create(outside)));
        EXPECT_EQ(OndraTA::lastError(), OndraTA::RegionOutside);
    }
}

// The measurement walks only the frame's rows and skips polygon edges beside the frame's
// columns; it must measure exactly the region's own pixels that lie in the frame, in order,
// for polygons inside, across and beside the frame, with steep, shallow and flat edges.
TEST(OndraTARegions, ClippedPolygonsKeepExactlyTheirPixelsInTheFrame)
{
    TempAnalyzer analyzer(TempInitParameters{}, frame8x6());
    // A fixed seed repeats the same polygons with a given C library; the loop index printed on
    // failure identifies the polygon.
    std::srand(20261214);
    for (int i = 0; i < 400; ++i) {
        std::vector<std::pair<int, int>> points(size_t(3 + std::rand() % 8));
        // Polygons have 3 to 10 corners, with x from -16 to 23 and y from -12 to 17, well beyond
        // the frame on every side. The braces fix the order of the two rand() calls, x first.
        for (auto& p : points)
            p = {std::rand() % 40 - 16, std::rand() % 30 - 12};
        const std::shared_ptr<Region> region = RegionFactory::create(rule(5, points));
        ASSERT_TRUE(region);
        Pixels expected;
        for (const auto& p : pixelsOf(region))
            if (p.first >= 0 && p.first < 8 && p.second >= 0 && p.second < 6)
                expected.push_back(p);
        bool ok = false;
        const Pixels measured = statsPixels(analyzer, region, ok);
        // Success is tied to at least one pixel in the frame. When there is none, the measured
        // list must be empty too.
        EXPECT_EQ(ok, !expected.empty()) << i;
        EXPECT_EQ(measured, expected) << i;
    }
}

TEST(OndraTARegions, RulesThatFormNoRegion)
{
    // All 5000 points are valid coordinates, so only their number can make the rule fail.
    std::vector<std::pair<int, int>> many(5000, {1, 1});
    const struct { const char* what; RuleBaseInfo rule; } table[] = {
        {"type 0", rule(0, {{1, 1}, {2, 2}})},
        {"type 9", rule(9, {{1, 1}, {2, 2}})},
        {"one-point line", rule(3, {{1, 1}})},
        {"point without points", rule(2, {})},
        {"two-point polygon", rule(5, {{1, 1}, {2, 2}})},
        {"coordinate of 10^9", rule(4, {{0, 0}, {1000000000, 2}})},
        {"coordinate below -65536", rule(2, {{-65537, 0}})},
        {"5000 points", rule(8, many)},
    };
    for (const auto& row : table) {
        EXPECT_FALSE(RegionFactory::create(row.rule)) << row.what;
        EXPECT_EQ(OndraTA::lastError(), OndraTA::InvalidArgument) << row.what;
    }
    // The coordinate limits themselves are accepted: -65536 and 65535 are the outermost values,
    // and -65537 in the table is one too far.
    EXPECT_TRUE(RegionFactory::create(rule(4, {{-65536, -65536}, {65535, 65535}})));
}

// Counting must work without building the list, as the box alone has 100000 * 100000 pixels, more
// than 32 bits can hold. Listing such a region gives an empty vector and OutOfRange, so an empty
// list alone does not mean an empty region.
TEST(OndraTARegions, HugeRegionsAreCountedWithoutAllocatingAndNotListed)
{
    const auto box = RegionFactory::create(rule(4, {{-50000, -50000}, {49999, 49999}}));
    const auto ellipse = RegionFactory::create(rule(6, {{-50000, -50000}, {49999, 49999}}));
    const auto polygon = RegionFactory::create(rule(5, {{-50000, -50000}, {49999, -50000}, {0, 49999}}));
    ASSERT_TRUE(box && ellipse && polygon);

    // Only the three counts stand between the two readings of the counter. An assertion or a
    // container placed among them could allocate and spoil the comparison.
    const uint64_t before = g_allocations.load();
    const uint64_t boxCount = box->pixelCount();
    const uint64_t ellipseCount = ellipse->pixelCount();
    const uint64_t polygonCount = polygon->pixelCount();
    EXPECT_EQ(g_allocations.load(), before);

    EXPECT_EQ(boxCount, 10000000000ull);
    // Ellipse and polygon counts are compared with the ideal areas. The tolerances leave room for
    // boundary pixels, whose number grows with the outline and not with the area.
    EXPECT_NEAR(double(ellipseCount), 3.14159265 * 50000.0 * 50000.0, 1e6);
    EXPECT_NEAR(double(polygonCount), 100000.0 * 100000.0 / 2.0, 2e5);

    for (const auto& region : {box, ellipse, polygon}) {
        EXPECT_TRUE(region->pixels().empty());
        EXPECT_EQ(OndraTA::lastError(), OndraTA::OutOfRange);
    }
    // A long line has a huge box but few pixels: it is listed.
    EXPECT_EQ(RegionFactory::create(rule(3, {{-60000, -60000}, {60000, 60000}}))->pixels().size(), 120001u);
    // A polyline across the whole range 200 times has more pixels than a listing may hold.
    std::vector<std::pair<int, int>> zigzag;
    // Each segment crosses 131071 columns while moving down one row, so it adds 131071 pixels
    // after its starting joint. With 199 segments and the first point that makes 26083130.
    for (int i = 0; i < 200; ++i)
        zigzag.emplace_back(i % 2 == 0 ? -65536 : 65535, i);
    const auto polyline = RegionFactory::create(rule(8, zigzag));
    ASSERT_TRUE(polyline);
    EXPECT_EQ(polyline->pixelCount(), 1u + 199u * 131071u);
    EXPECT_TRUE(polyline->pixels().empty());
    EXPECT_EQ(OndraTA::lastError(), OndraTA::OutOfRange);
}

// Signed rule fields are carried over unscaled. A negative emissivity becomes 0 instead of
// wrapping to a huge unsigned number, and 0 is a value that setExpertConfig refuses.
TEST(OndraTARegions, ExpertValuesOfARule)
{
    RuleBaseInfo r = rule(4, {{0, 0}, {1, 1}});
    r.reflectedTemperature = -8192;
    r.distance = 16384;
    r.emissivity = 62259;
    const MeasureExpertParameters e = expertOf(r);
    EXPECT_EQ(e.reflectedTemperature, -8192);
    EXPECT_EQ(e.distance, 16384u);
    EXPECT_EQ(e.emissivity, 62259u);
    r.emissivity = -1;
    EXPECT_EQ(expertOf(r).emissivity, 0u);
}
