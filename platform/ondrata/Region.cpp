/*
 * Builds region geometry from rules and works out which pixels a shape covers, row by row for
 * areas and step by step for lines. RegionFactory::create checks the type, the point count and the
 * coordinates once, and the later steps rely on that without repeating it. A polygon row unites
 * the inside intervals of the even-odd rule with the pixels of the edges' own walks, so borders
 * and thin shapes are kept. pixelCount and pixels use the same row function and walks, so the
 * count equals the number of pixels listed.
 */
#include "platform/ondrata/Regions.h"
#include "platform/ondrata/TestControl.h"

#include <cmath>
#include <sstream>

namespace OndraSDK {

namespace ta {

namespace {

// The steps of [lo, hi] (within [0, n]) where the monotone coordinate c(i) lies in
// [low, high]. lo > hi: none.
template <class C>
void monotoneRange(int64_t n, bool increasing, int64_t low, int64_t high, C c, int64_t& lo, int64_t& hi)
{
    // First step whose coordinate has entered the range, last step before it leaves it.
    auto firstWhere = [&](auto pred) {   // pred false ... false true ... true
        // b = n + 1 stands for "no such step". A range that is never entered then gives first = n
        // + 1, above hi, and one that is never left gives last = n.
        int64_t a = 0, b = n + 1;
        while (a < b) {
            const int64_t m = a + (b - a) / 2;
            if (pred(m))
                b = m;
            else
                a = m + 1;
        }
        return a;
    };
    int64_t first, last;
    if (increasing) {
        first = firstWhere([&](int64_t i) { return c(i) >= low; });
        last = firstWhere([&](int64_t i) { return c(i) > high; }) - 1;
    } else {
        first = firstWhere([&](int64_t i) { return c(i) <= high; });
        last = firstWhere([&](int64_t i) { return c(i) < low; }) - 1;
    }
    // Narrows the caller's interval instead of replacing it, so clipWalk can intersect the x and y
    // ranges with two calls.
    lo = std::max(lo, first);
    hi = std::min(hi, last);
}

// The run of one polygon edge's walk on row y, if it has one.
bool edgeRun(const Walk& walk, int64_t y, Run& run)
{
    if (y < std::min(walk.y0, walk.y0 + walk.dy) || y > std::max(walk.y0, walk.y0 + walk.dy))
        return false;
    const int64_t ady = walk.dy < 0 ? -walk.dy : walk.dy;
    if (ady == walk.n) {
        // One step per row (steep or diagonal walk, or a single point): y(i) = y0 +- i.
        const int64_t x = walk.x(walk.dy < 0 ? walk.y0 - y : y - walk.y0);
        run = Run(x, x);
        return true;
    }
    // Several steps can share a row here. From (0,0) to (5,2) the steps 0..5 lie on rows 0 0 1 1 2
    // 2, so row 1 holds steps 2 and 3 and gives the run [2, 3]. x is monotone too, so the two end
    // steps bound the run.
    int64_t lo = 0, hi = walk.n;
    monotoneRange(walk.n, walk.dy >= 0, y, y, [&](int64_t i) { return walk.y(i); }, lo, hi);
    if (lo > hi)
        return false;
    const int64_t xa = walk.x(lo), xb = walk.x(hi);
    run = Run(std::min(xa, xb), std::max(xa, xb));
    return true;
}

size_t polygonRow(const Region::Geometry& g, int64_t y, int64_t xLo, int64_t xHi, Run* runs, double* crossings)
{
    const size_t m = g.points.size();
    size_t nc = 0;
    // Edges beside the columns count here too, because inside or outside depends on the crossings
    // to the left. The half-open test counts a vertex on the row once where the outline passes
    // through it, and skips horizontal edges, so the divisor is never zero and nc is even.
    for (size_t i = 0; i < m; ++i) {
        const RegionPixel& p = g.points[i];
        const RegionPixel& q = g.points[(i + 1) % m];
        if ((p.y > y) != (q.y > y))
            crossings[nc++] = double(p.x) + double(y - p.y) * double(q.x - p.x) / double(q.y - p.y);
    }
    std::sort(crossings, crossings + nc);
    size_t nr = 0;
    // Even-odd: a centre x is inside when an odd number of crossings lie at or left of it.
    for (size_t k = 0; k + 1 < nc; k += 2) {
        // Crossings 1.5 and 4.0 give columns 2 to 3. Column 4 lies on the crossing and counts as
        // outside; if it is a border pixel, the edge walks below add it.
        const int64_t a = int64_t(std::ceil(crossings[k]));
        const int64_t b = int64_t(std::ceil(crossings[k + 1])) - 1;
        if (a <= b)
            runs[nr++] = Run(a, b);
    }
    // The edges' own pixels; an edge wholly beside the columns [xLo, xHi] adds none there
    // (the runs are merged by union), so it is not walked.
    for (size_t i = 0; i < m; ++i) {
        const RegionPixel& p = g.points[i];
        const RegionPixel& q = g.points[(i + 1) % m];
        if (std::max(p.x, q.x) < xLo || std::min(p.x, q.x) > xHi)
            continue;
        Run run;
        if (edgeRun(Walk(p, q), y, run))
            runs[nr++] = run;
    }
    std::sort(runs, runs + nr);
    size_t out = 0;
    for (size_t i = 0; i < nr; ++i) {
        // Runs that merely touch are joined as well: [2, 3] and [4, 6] become [2, 6]. Writing in
        // place works because out never passes i.
        if (out > 0 && runs[i].first <= runs[out - 1].second + 1)
            runs[out - 1].second = std::max(runs[out - 1].second, runs[i].second);
        else
            runs[out++] = runs[i];
    }
    return out;
}

bool ellipseRow(const Region::Geometry& g, int64_t y, Run& run)
{
    // The ellipse inscribed in the pixel box: centre of the box, radii half its size.
    const double cx = (double(g.minX) + double(g.maxX)) / 2.0;
    const double cy = (double(g.minY) + double(g.maxY)) / 2.0;
    const double rx = (double(g.maxX) - double(g.minX) + 1.0) / 2.0;
    const double ry = (double(g.maxY) - double(g.minY) + 1.0) / 2.0;
    const double v = (double(y) - cy) / ry;
    if (v < -1.0 || v > 1.0)
        return false;
    const double half = rx * std::sqrt(1.0 - v * v);
    // In a 4 x 4 box from 0, the first row has v = -0.75 and half = 1.32 around cx = 1.5, which
    // leaves columns 1 to 2. A tip can be empty: 2 wide and 100 high gives half = 0.14 around 0.5,
    // so ceil is 1 and floor is 0.
    run = Run(int64_t(std::ceil(cx - half)), int64_t(std::floor(cx + half)));
    return run.first <= run.second;
}

uint64_t boxArea(const Region::Geometry& g)
{
    if (g.maxX < g.minX || g.maxY < g.minY)
        return 0;
    return uint64_t(g.maxX - g.minX + 1) * uint64_t(g.maxY - g.minY + 1);
}

} // namespace

void clipWalk(const Walk& walk, int32_t w, int32_t h, int64_t& lo, int64_t& hi)
{
    monotoneRange(walk.n, walk.dx >= 0, 0, int64_t(w) - 1, [&](int64_t i) { return walk.x(i); }, lo, hi);
    monotoneRange(walk.n, walk.dy >= 0, 0, int64_t(h) - 1, [&](int64_t i) { return walk.y(i); }, lo, hi);
}

size_t areaRow(const Region::Geometry& g, int64_t y, Run* runs, double* crossings, int64_t xLo, int64_t xHi)
{
    if (y < g.minY || y > g.maxY)
        return 0;
    // The runs may reach beyond xLo..xHi, so the caller still has to cut them. Only polygons use
    // crossings, which lets pixelCount pass null for ellipses.
    switch (g.type) {
    case 4:
        runs[0] = Run(g.minX, g.maxX);
        return 1;
    case 5:
        return polygonRow(g, y, xLo, xHi, runs, crossings);
    case 6:
    case 7:
        return ellipseRow(g, y, runs[0]) ? 1 : 0;
    default:
        return 0;
    }
}

} // namespace ta

MeasureExpertParameters expertOf(const RuleBaseInfo& rule)
{
    MeasureExpertParameters e;
    e.reflectedTemperature = rule.reflectedTemperature;
    // Negative values become 0 before the unsigned cast, which would turn -1 into 4294967295.
    e.distance = rule.distance < 0 ? 0u : uint32_t(rule.distance);
    e.emissivity = rule.emissivity < 0 ? 0u : uint32_t(rule.emissivity);
    return e;
}

Region::Region(std::shared_ptr<const Geometry> geometry) : m_geometry(std::move(geometry)) {}
Region::~Region() = default;

int32_t Region::type() const { return m_geometry->type; }
int32_t Region::ruleId() const { return m_geometry->ruleId; }

uint64_t Region::pixelCount() const
{
    const Geometry& g = *m_geometry;
    switch (g.type) {
    case 1:
    case 4:
        return ta::boxArea(g);
    case 2:
        return 1;
    case 3:
    case 8: {
        const size_t segments = g.type == 3 ? 1 : g.points.size() - 1;
        // The start pixel counts once and each segment adds its n steps, so joints are not counted
        // twice: (0,0), (3,1), (3,5) gives 1 + 3 + 4 = 8. A repeated point has n = 0 and adds
        // nothing.
        uint64_t count = 1;
        for (size_t s = 0; s < segments; ++s)
            count += uint64_t(ta::Walk(g.points[s], g.points[s + 1]).n);
        return count;
    }
    case 5: {
        // Row by row in buffers on the stack.
        ta::Run runs[ta::kRowRuns];
        double crossings[ta::kRowCrossings];
        uint64_t count = 0;
        for (int64_t y = g.minY; y <= g.maxY; ++y) {
            const size_t n = ta::areaRow(g, y, runs, crossings);
            for (size_t r = 0; r < n; ++r)
                count += uint64_t(runs[r].second - runs[r].first + 1);
        }
        return count;
    }
    case 6:
    case 7: {
        uint64_t count = 0;
        ta::Run run;
        for (int64_t y = g.minY; y <= g.maxY; ++y)
            if (ta::areaRow(g, y, &run, nullptr) == 1)
                count += uint64_t(run.second - run.first + 1);
        return count;
    }
    default:
        return 0;
    }
}

std::vector<RegionPixel> Region::pixels() const
{
    const Geometry& g = *m_geometry;
    const bool boxed = g.type == 1 || ta::isAreaShape(g.type);
    // The box area bounds the pixel count, so an oversized shape is refused before its rows are
    // walked, even a polygon that would cover far fewer pixels than its box.
    if (boxed && ta::boxArea(g) > ta::kMaxRasterPixels) {
        ta::setError(OndraTA::OutOfRange);
        return {};
    }
    // Counting a polygon walks every row of its box: it is done once.
    const uint64_t count = pixelCount();
    if (count > ta::kMaxRasterPixels) {
        ta::setError(OndraTA::OutOfRange);
        return {};
    }
    std::vector<RegionPixel> out;
    out.reserve(size_t(count));
    ta::visitRegion(g, false, 0, 0, [&](int32_t x, int32_t y) { out.push_back(RegionPixel{x, y}); });
    return out;
}

std::shared_ptr<Region> RegionFactory::create(const RuleBaseInfo& rule)
{
    if (ta::plannedFailure("create", [&] {
            std::ostringstream s;
            s << "type=" << rule.type << " id=" << rule.id << " points=" << rule.points.size();
            return s.str();
        })) {
        ta::setError(OndraTA::OutOfRange);
        return nullptr;
    }
    size_t needed = 0;
    switch (rule.type) {
    case 1: needed = 0; break;
    case 2: needed = 1; break;
    case 3: case 4: case 6: case 7: case 8: needed = 2; break;
    case 5: needed = 3; break;
    default:
        ta::setError(OndraTA::InvalidArgument);
        return nullptr;
    }
    if (rule.points.size() < needed || rule.points.size() > ta::kMaxRulePoints) {
        ta::setError(OndraTA::InvalidArgument);
        return nullptr;
    }
    // Points that are dropped later are checked too. The range keeps differences below 2^17, so
    // the products in the walks fit in 64 bits.
    for (const MeasurePoint& p : rule.points) {
        if (p.x < ta::kMinCoordinate || p.x > ta::kMaxCoordinate || p.y < ta::kMinCoordinate
            || p.y > ta::kMaxCoordinate) {
            ta::setError(OndraTA::InvalidArgument);
            return nullptr;
        }
    }
    auto g = std::make_shared<Region::Geometry>();
    g->type = rule.type;
    g->ruleId = rule.id;
    size_t kept = rule.points.size();
    if (rule.type == 2)
        kept = 1;
    else if (rule.type != 5 && rule.type != 8)
        kept = std::min<size_t>(kept, 2);
    for (size_t i = 0; i < kept; ++i)
        g->points.push_back(RegionPixel{rule.points[i].x, rule.points[i].y});
    // The box: of all points for polygons, of the first two for the other shapes.
    const size_t boxPoints = rule.type == 5 ? kept : std::min<size_t>(kept, 2);
    // A type 1 rule with fewer than two points keeps the empty default box: pixels lists nothing
    // for it, while clipped statistics still cover the whole frame.
    if (boxPoints >= (rule.type == 1 ? 2u : 1u)) {
        g->minX = g->maxX = g->points[0].x;
        g->minY = g->maxY = g->points[0].y;
        for (size_t i = 1; i < boxPoints; ++i) {
            g->minX = std::min<int64_t>(g->minX, g->points[i].x);
            g->maxX = std::max<int64_t>(g->maxX, g->points[i].x);
            g->minY = std::min<int64_t>(g->minY, g->points[i].y);
            g->maxY = std::max<int64_t>(g->maxY, g->points[i].y);
        }
    }
    return std::make_shared<Region>(std::move(g));
}

} // namespace OndraSDK
