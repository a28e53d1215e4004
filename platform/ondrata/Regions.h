// Rasterising rule regions. A region keeps its geometry; its pixels are produced on demand,
// either unclipped (Region::pixels, pixelCount) or clipped to a frame (statistics), always in
// region order: row-major for the area shapes, walk order for lines and polylines.
//
// Pixel coordinates are the pixel centres. Line walks step one pixel along the major axis
// and round the minor coordinate to nearest (halves up), the integer form of Bresenham's walk.
#pragma once

#include "OndraTA/OndraTA.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace OndraSDK {

struct Region::Geometry
{
    int32_t type = 0;
    int32_t ruleId = 0;
    std::vector<RegionPixel> points;
    // The box of the shape's points (first two for boxes and ellipses, all for polygons).
    int64_t minX = 0, minY = 0, maxX = -1, maxY = -1;
};

namespace ta {

constexpr size_t kMaxRulePoints = 4096;
constexpr int32_t kMinCoordinate = -65536;
constexpr int32_t kMaxCoordinate = 65535;
constexpr uint64_t kMaxRasterPixels = uint64_t(1) << 24;

// floor((2a + n) / 2n) for n > 0: a / n rounded to nearest, halves up.
inline int64_t divRound(int64_t a, int64_t n)
{
    const int64_t num = 2 * a + n;
    const int64_t den = 2 * n;
    return num >= 0 ? num / den : -((-num + den - 1) / den);
}

// One segment's walk: pixel i (0..n) of the walk from p to q.
struct Walk
{
    int64_t x0, y0, dx, dy, n;
    Walk(const RegionPixel& p, const RegionPixel& q)
        : x0(p.x), y0(p.y), dx(int64_t(q.x) - p.x), dy(int64_t(q.y) - p.y),
          n(std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy)) {}
    int64_t x(int64_t i) const { return n == 0 ? x0 : x0 + divRound(i * dx, n); }
    int64_t y(int64_t i) const { return n == 0 ? y0 : y0 + divRound(i * dy, n); }
};

// The steps [lo, hi] of a walk whose pixel lies in [0, w) x [0, h) (each coordinate is
// monotone along the walk, so the steps inside form one interval). lo > hi: none.
void clipWalk(const Walk& walk, int32_t w, int32_t h, int64_t& lo, int64_t& hi);

using Run = std::pair<int64_t, int64_t>;
// Room the row function needs: crossings for kMaxRulePoints edges, and runs for the inside
// intervals (at most half the edges) plus one run per edge.
constexpr size_t kRowCrossings = kMaxRulePoints;
constexpr size_t kRowRuns = kMaxRulePoints * 2;

// Row y of an area shape (types 4, 5, 6/7) as sorted, disjoint runs [a, b] written to `runs`;
// returns their number. `crossings` and `runs` are caller buffers of kRowCrossings and
// kRowRuns entries, so counting needs no allocation. A caller that keeps only the columns
// [xLo, xHi] passes them: polygon edges wholly outside them are then not walked (the runs
// inside the columns are the same).
size_t areaRow(const Region::Geometry& g, int64_t y, Run* runs, double* crossings,
               int64_t xLo = std::numeric_limits<int64_t>::min(),
               int64_t xHi = std::numeric_limits<int64_t>::max());

inline bool isAreaShape(int32_t type) { return type == 4 || type == 5 || type == 6 || type == 7; }

// Calls f(x, y) for every pixel of the region in region order. With `clip` only the pixels
// inside [0, w) x [0, h), and the global region covers that whole frame; without `clip` the
// global region is the box of its first two points.
template <class F>
void visitRegion(const Region::Geometry& g, bool clip, int32_t w, int32_t h, F&& f)
{
    auto inside = [&](int64_t x, int64_t y) { return !clip || (x >= 0 && y >= 0 && x < w && y < h); };
    switch (g.type) {
    case 1: {
        int64_t x0 = g.minX, x1 = g.maxX, y0 = g.minY, y1 = g.maxY;
        if (clip) {
            x0 = 0; y0 = 0; x1 = int64_t(w) - 1; y1 = int64_t(h) - 1;
        }
        for (int64_t y = y0; y <= y1; ++y)
            for (int64_t x = x0; x <= x1; ++x)
                f(int32_t(x), int32_t(y));
        return;
    }
    case 2:
        if (inside(g.points[0].x, g.points[0].y))
            f(g.points[0].x, g.points[0].y);
        return;
    case 3:
    case 8: {
        const size_t segments = g.type == 3 ? 1 : g.points.size() - 1;
        for (size_t s = 0; s < segments; ++s) {
            const Walk walk(g.points[s], g.points[s + 1]);
            int64_t lo = 0, hi = walk.n;
            if (clip)
                clipWalk(walk, w, h, lo, hi);
            if (s > 0 && lo == 0)
                lo = 1;   // the joint was the previous segment's last pixel
            for (int64_t i = lo; i <= hi; ++i)
                f(int32_t(walk.x(i)), int32_t(walk.y(i)));
        }
        return;
    }
    default:
        break;
    }
    if (!isAreaShape(g.type))
        return;
    int64_t y0 = g.minY, y1 = g.maxY, xLo = g.minX, xHi = g.maxX;
    if (clip) {
        y0 = std::max<int64_t>(y0, 0);
        y1 = std::min<int64_t>(y1, int64_t(h) - 1);
        xLo = std::max<int64_t>(xLo, 0);
        xHi = std::min<int64_t>(xHi, int64_t(w) - 1);
    }
    std::vector<Run> runs(g.type == 5 ? kRowRuns : 1);
    std::vector<double> crossings(g.type == 5 ? kRowCrossings : 1);
    for (int64_t y = y0; y <= y1; ++y) {
        const size_t count = areaRow(g, y, runs.data(), crossings.data(), xLo, xHi);
        for (size_t r = 0; r < count; ++r) {
            const int64_t a = std::max(runs[r].first, xLo);
            const int64_t b = std::min(runs[r].second, xHi);
            for (int64_t x = a; x <= b; ++x)
                f(int32_t(x), int32_t(y));
        }
    }
}

} // namespace ta
} // namespace OndraSDK
