// Object area and rule pixel lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/offline_rule.h"
#include "tests/fixtures/v1_picture_builder.h"

namespace {

// Checks the object area calculation and the conversion of packed rule entries into pixel lists.
// The rule tests build an entry in memory, hand it to Offline_Get_Rule_Coordinate with a
// caller-owned output block, then compare the points, byte offsets and count. Success is 1 and
// refusal is -1, and a refused rule must leave the output as it was. Most pictures here are 1000
// by 1000, which makes rule units equal to pixels.
TEST(OfflineObjectArea, SinglePrecisionFootprint)
{
    OBJECT_AREA_PARAM p{17, 13.0f, 2.0f, 100};
    float area = -1.0f;
    EXPECT_EQ(Offline_Pic_Cal_Object_Area(&p, &area), 0);
    // The value is (17 * 2 / 13)^2 * 100, about 684.02. The comparison is exact, so a change in
    // precision or order of operations can fail it in the last bit.
    EXPECT_EQ(area, 684.023621f);
    // NaN makes an ordered comparison false, so a guard written as focus <= 0 would let it
    // through. The status stays 0 for these inputs, and an unchanged area is the sign that nothing
    // was computed.
    for (float focus : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        p.focus_distance = focus;
        area = 5.0f;
        EXPECT_EQ(Offline_Pic_Cal_Object_Area(&p, &area), 0);
        EXPECT_EQ(area, 5.0f);
    }
    EXPECT_EQ(Offline_Pic_Cal_Object_Area(nullptr, &area), 0);
    EXPECT_EQ(Offline_Pic_Cal_Object_Area(&p, nullptr), 0);
    EXPECT_EQ(area, 5.0f);
}

// Owns the output arrays and the info block that points into them. A copy's info would still point
// at the source's vectors, so build it in place. Four extra slots past the stated capacity hold
// the fill value -7 and reveal an overrun.
struct Result {
    std::vector<int32_t> offsets;
    std::vector<OFFLINE_RULE_PIXEL> points;
    RULE_COORDINATE_INFO info{};

    Result(uint32_t width, uint32_t height, uint32_t capacity) : offsets(capacity + 4, -7), points(capacity + 4, {-7, -7})
    {
        info.width = width;
        info.height = height;
        info.count = 12345;
        info.offsets = offsets.data();
        info.points = points.data();
        info.capacity = capacity;
    }
    bool untouched() const
    {
        for (size_t i = 0; i < offsets.size(); ++i)
            if (offsets[i] != -7 || points[i].x != -7 || points[i].y != -7)
                return false;
        return info.count == 12345;
    }
};

// Returns the entry by value, so in rule(...).data() the bytes live just until the end of the
// calling statement.
v1fix::Bytes rule(uint8_t kind, const std::vector<std::pair<uint16_t, uint16_t>>& points, uint8_t enabled = 1)
{
    return v1fix::ruleEntry(1, enabled, kind, "r", 0.9f, 1.0f, 20.0f, points);
}

TEST(OfflineRuleCoordinate, Lines)
{
    Result r(1000, 1000, 10);
    ASSERT_EQ(Offline_Get_Rule_Coordinate(rule(2, {{10, 5}, {10, 9}}).data(), &r.info), 1);
    // The count is the longer extent, 9 - 5 = 4, and leaves out the end point. A row takes 1000 *
    // 2 = 2000 bytes, so (10, 5) lies at 5 * 2000 + 20 = 10020.
    ASSERT_EQ(r.info.count, 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.points[i].x, 10);
        EXPECT_EQ(r.points[i].y, 5 + i);
        EXPECT_EQ(r.offsets[i], (5 + i) * 2000 + 20);
    }

    Result g(1000, 1000, 5);
    ASSERT_EQ(Offline_Get_Rule_Coordinate(rule(2, {{0, 0}, {4, 2}}).data(), &g.info), 1);
    EXPECT_EQ(g.info.count, 4u);
    // y = x / 2 gives 0, 0.5, 1, 1.5, 2, and halves round up. Five points are stored although the
    // count says 4, so a line needs room for count + 1.
    const int ys[5] = {0, 1, 1, 2, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g.points[i].x, i);
        EXPECT_EQ(g.points[i].y, ys[i]);
    }

    // Steep line steps along y.
    Result s(1000, 1000, 5);
    // The lower end comes first in the rule, yet the output must still start at y = 0.
    ASSERT_EQ(Offline_Get_Rule_Coordinate(rule(2, {{2, 4}, {0, 0}}).data(), &s.info), 1);
    EXPECT_EQ(s.info.count, 4u);
    const int xs[5] = {0, 1, 1, 2, 2};  // x = y / 2, halves up
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.points[i].y, i);
        EXPECT_EQ(s.points[i].x, xs[i]);
    }
}

TEST(OfflineRuleCoordinate, EllipseAndPoint)
{
    // The shape reaches 2 pixels sideways and 1 up and down from (10, 10). At (9, 9), 1/4 + 1
    // exceeds 1, so row 9 keeps just x = 10. The capacity 15 is the 5 * 3 bounding box, not the 7
    // pixels found.
    Result r(1000, 1000, 15);
    ASSERT_EQ(Offline_Get_Rule_Coordinate(rule(3, {{10, 10}, {0, 2}, {1, 0}}).data(), &r.info), 1);
    ASSERT_EQ(r.info.count, 7u);
    EXPECT_EQ(r.points[0].x, 10);
    EXPECT_EQ(r.points[0].y, 9);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(r.points[i].x, 7 + i);
        EXPECT_EQ(r.points[i].y, 10);
    }
    EXPECT_EQ(r.points[6].y, 11);

    // A zero half-axis fails.
    Result z(1000, 1000, 15);
    EXPECT_EQ(Offline_Get_Rule_Coordinate(rule(5, {{10, 10}, {0, 0}, {1, 0}}).data(), &z.info), -1);
    EXPECT_TRUE(z.untouched());

    // Rule coordinates are thousandths of the picture size: 1000 * 640 / 1000 = 640 and 1000 * 480
    // / 1000 = 480.
    Result p(640, 480, 1);
    ASSERT_EQ(Offline_Get_Rule_Coordinate(rule(0, {{1000, 1000}}).data(), &p.info), 1);
    EXPECT_EQ(p.info.count, 1u);
    EXPECT_EQ(p.points[0].x, 640);
    EXPECT_EQ(p.points[0].y, 480);
    EXPECT_EQ(p.offsets[0], 480 * 1280 + 1280);
    ASSERT_EQ(Offline_Get_Rule_Coordinate(rule(0, {{0, 0}}).data(), &p.info), 1);
    EXPECT_EQ(p.points[0].x, 0);
    EXPECT_EQ(p.points[0].y, 0);
}

// Reference even-odd test in double precision (crossing number of a horizontal ray).
bool referenceInside(const std::vector<std::pair<int, int>>& poly, double px, double py)
{
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const double xi = poly[i].first, yi = poly[i].second, xj = poly[j].first, yj = poly[j].second;
        // The first test is false for a horizontal edge, which keeps yj - yi from being zero in
        // the division. Its strict comparison also counts a vertex shared by two edges
        // consistently.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

TEST(OfflineRuleCoordinate, ConcavePolygonFill)
{
    // A square with a notch cut from the bottom edge up to (4, 4); odd coordinates keep the
    // test pixels off the edges.
    const std::vector<std::pair<int, int>> poly = {{0, 0}, {9, 0}, {9, 9}, {4, 3}, {0, 9}};
    std::vector<std::pair<uint16_t, uint16_t>> pts;
    for (auto [x, y] : poly)
        pts.emplace_back(uint16_t(x), uint16_t(y));
    Result r(1000, 1000, 100);
    ASSERT_EQ(Offline_Get_Rule_Coordinate(rule(4, pts).data(), &r.info), 1);
    std::vector<std::pair<int, int>> got;
    for (uint32_t i = 0; i < r.info.count; ++i)
        got.emplace_back(r.points[i].x, r.points[i].y);
    auto has = [&](int x, int y) { return std::find(got.begin(), got.end(), std::make_pair(x, y)) != got.end(); };
    // The notch has its tip at (4, 3). In row 7 its sides are at x = 1.33 and x = 7.33, so 1 and 8
    // are inside and 4 is outside.
    EXPECT_TRUE(has(4, 1));
    EXPECT_TRUE(has(1, 7));
    EXPECT_TRUE(has(8, 7));
    EXPECT_FALSE(has(4, 7));  // in the notch
    EXPECT_FALSE(has(4, 5));
    // Interior pixels (not on an edge) agree with the reference rule; rows come first.
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 9; ++x)
            if (!(x == 4 && y == 3) && !(x == 2 && y == 6)) {  // pixels on the notch edges
                EXPECT_EQ(has(x, y), referenceInside(poly, x, y)) << x << "," << y;
            }
    for (size_t i = 1; i < got.size(); ++i)
        EXPECT_TRUE(got[i - 1].second < got[i].second
                    || (got[i - 1].second == got[i].second && got[i - 1].first < got[i].first));
    // Kind 1 (rectangle) is the same fill.
    Result rect(1000, 1000, 100);
    ASSERT_EQ(Offline_Get_Rule_Coordinate(rule(1, {{2, 2}, {5, 2}, {5, 4}, {2, 4}}).data(), &rect.info), 1);
    EXPECT_GT(rect.info.count, 0u);
}

TEST(OfflineRuleCoordinate, RefusedRulesLeaveTheArraysUntouched)
{
    std::vector<std::pair<uint16_t, uint16_t>> eleven(10, {1, 1});
    v1fix::Bytes tooMany = rule(0, eleven);
    // The entry holds ten points, but its count field is raised to 11 to go past the accepted
    // number.
    v1fix::putU32(tooMany, 48, 11);
    v1fix::Bytes none = rule(0, {});
    struct Case {
        const char* name;
        v1fix::Bytes entry;
        uint32_t capacity;
    };
    // The capacities sit one below the need: 5 points for either line, 5 * 3 = 15 for the ellipse
    // box, 4 * 3 = 12 for the rectangle box and 1 for a point.
    const Case cases[] = {
        {"11 points", tooMany, 100},
        {"no point", none, 100},
        {"disabled", rule(0, {{1, 1}}, 0), 100},
        {"kind 6", rule(6, {{1, 1}, {5, 5}}), 100},
        {"line capacity", rule(2, {{0, 0}, {4, 2}}), 4},
        {"axis line capacity", rule(2, {{10, 5}, {10, 9}}), 4},
        {"ellipse capacity", rule(3, {{10, 10}, {0, 2}, {1, 0}}), 14},
        {"rect capacity", rule(1, {{2, 2}, {5, 2}, {5, 4}, {2, 4}}), 11},
        {"point capacity", rule(0, {{1, 1}}), 0},
    };
    for (const Case& c : cases) {
        Result r(1000, 1000, c.capacity);
        EXPECT_EQ(Offline_Get_Rule_Coordinate(c.entry.data(), &r.info), -1) << c.name;
        EXPECT_TRUE(r.untouched()) << c.name;
    }
    Result r(1000, 1000, 5);
    EXPECT_EQ(Offline_Get_Rule_Coordinate(nullptr, &r.info), -1);
    EXPECT_EQ(Offline_Get_Rule_Coordinate(rule(0, {{1, 1}}).data(), nullptr), -1);
    EXPECT_EQ(iva_tm_point_pre(nullptr, &r.info, 2000), -1);
    EXPECT_EQ(display(nullptr, 0), 0);
    EXPECT_EQ(display(&r, 1), 0);
}

} // namespace
