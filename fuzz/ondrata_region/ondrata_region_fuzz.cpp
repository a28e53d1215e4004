// A rule from the input: its region is made, counted, listed (when small enough to be worth
// it, or so large that it must be refused) and measured on a 64 x 48 frame. Counting a
// polygon walks every row of its box past every edge; polygons where that exceeds 2^15 steps
// (a polygon of 64 points over 512 rows) are only measured (the measurement walks the
// frame's rows only). A listing is made for up to 2^16 pixels: the listing walks the same
// rows for any size, and a listing of a million pixels took most of the run's time.
#include "OndraTA/OndraTA.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

int32_t load32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return int32_t(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace OndraSDK;
    if (size < 8)
        return 0;
    RuleBaseInfo rule;
    rule.type = load32(data);
    rule.id = load32(data + 4);
    for (size_t at = 8; at + 8 <= size; at += 8)
        rule.points.push_back(MeasurePoint{load32(data + at), load32(data + at + 4)});
    const std::shared_ptr<Region> region = RegionFactory::create(rule);
    if (!region)
        return 0;
    int64_t minY = 0, maxY = 0;
    for (size_t i = 0; i < rule.points.size(); ++i) {
        minY = i == 0 ? rule.points[i].y : std::min<int64_t>(minY, rule.points[i].y);
        maxY = i == 0 ? rule.points[i].y : std::max<int64_t>(maxY, rule.points[i].y);
    }
    const uint64_t countSteps = uint64_t(maxY - minY + 1) * rule.points.size();
    const bool countable = rule.type != 5 || countSteps <= (uint64_t(1) << 15);
    const uint64_t count = countable ? region->pixelCount() : 0;
    if (countable && (count <= (uint64_t(1) << 16) || count > (uint64_t(1) << 24))) {
        // A listing matches the count; a refusal (a box above 2^24 pixels) says so.
        const auto pixels = region->pixels();
        if (pixels.empty() && count > 0 && OndraTA::lastError() != OndraTA::OutOfRange)
            std::abort();
        if (!pixels.empty() && pixels.size() != count)
            std::abort();
    }
    RawDataInfo frame;
    frame.width = 64;
    frame.height = 48;
    frame.validBits = 2;
    frame.data.allocate(64 * 48 * 2);
    for (size_t i = 0; i < 64 * 48; ++i)
        frame.data.bytes()[2 * i] = uint8_t(i);
    TempAnalyzer analyzer(TempInitParameters{}, frame);
    MeasurementStats stats;
    if (analyzer.regionStats(stats, region)) {
        if (stats.points.empty() || stats.points.size() > 64 * 48 * 64)
            std::abort();
        for (const StatsPoint& p : stats.points)
            if (p.x < 0 || p.y < 0 || p.x >= 64 || p.y >= 48)
                std::abort();
    }
    return 0;
}
