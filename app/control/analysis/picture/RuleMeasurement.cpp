/*
 * Converts the temperature library's statistics for one region into a rule's result, or fills that
 * result with neutral values when measuring failed. Both paths set the same fields for a given
 * rule type, so a result used again keeps no values of an earlier success.
 */
#include "app/control/analysis/picture/RuleMeasurement.h"

#include "tasks/lasterror.h"

#include <cmath>
#include <memory>
#include <vector>

namespace Tarvik {

namespace {

// Module number under which the library's error codes are stored.
constexpr int32_t kLibraryModule = 12;

} // namespace

int32_t permilleOf(double v, int64_t n)
{
    // A frame one pixel wide or high has no span to divide by. With n = 640, position 639 gives
    // 1000 and position 320 gives 501.
    if (n <= 1)
        return 0;
    return int32_t(std::round(v * 1000.0 / double(n - 1)));
}

void fillRuleResult(RuleResult& result, const OndraSDK::MeasurementStats& stats, uint32_t ruleType, int32_t w,
                    int32_t h, const std::function<int32_t(float)>& flag)
{
    result.fMaxTemp = float(stats.maxTemp) / 8192.0f;
    result.iMaxX = permilleOf(stats.maxX, w);
    result.iMaxY = permilleOf(stats.maxY, h);
    result.iMaxState = flag(result.fMaxTemp);
    result.fMinTemp = float(stats.minTemp) / 8192.0f;
    result.iMinX = permilleOf(stats.minX, w);
    result.iMinY = permilleOf(stats.minY, h);
    result.iMinState = flag(result.fMinTemp);
    if (ruleType == 1) {
        // Row-by-row index of the middle point: 320 + 240 x 640 = 153920 for a 640 x 480 frame.
        // With a shorter list the centre fields are left untouched.
        const int64_t centre = int64_t(w / 2) + int64_t(h / 2) * int64_t(w);
        if (centre >= 0 && uint64_t(centre) < stats.points.size()) {
            result.fCenterTemp = float(stats.points[size_t(centre)].temp) / 8192.0f;
            result.iCenterX = permilleOf(w / 2, w);
            result.iCenterY = permilleOf(h / 2, h);
            result.iCenterState = flag(result.fCenterTemp);
        }
    }
    result.fAvgTemp = float(stats.avgTemp) / 8192.0f;
    result.iAvgState = flag(result.fAvgTemp);
    // A new list for every result, so holders of an earlier one keep their data unchanged.
    auto temps = std::make_shared<std::vector<int32_t>>(stats.points.size());
    int32_t* to = temps->data();
    for (size_t i = 0; i < stats.points.size(); ++i)
        to[i] = stats.points[i].temp;
    result.spPointTemps = std::move(temps);
    if (isLineRuleType(ruleType)) {
        auto positions = std::make_shared<std::vector<RulePoint>>();
        positions->reserve(stats.points.size());
        for (const auto& p : stats.points) {
            RulePoint point;
            point.x = permilleOf(p.x, w);
            point.y = permilleOf(p.y, h);
            positions->push_back(point);
        }
        result.spLinePoints = std::move(positions);
    }
}

void markNotMeasured(RuleResult& result, uint32_t ruleType)
{
    result.fMaxTemp = result.fMinTemp = result.fAvgTemp = 0.0f;
    result.iMaxX = result.iMaxY = result.iMinX = result.iMinY = 0;
    result.iMaxState = result.iMinState = result.iAvgState = RuleValue_NotMeasured;
    if (ruleType == 1) {
        result.fCenterTemp = 0.0f;
        result.iCenterX = result.iCenterY = 0;
        result.iCenterState = RuleValue_NotMeasured;
    }
    // Empty lists rather than null pointers, so readers can go through them without a special
    // case.
    result.spPointTemps = std::make_shared<std::vector<int32_t>>();
    if (isLineRuleType(ruleType))
        result.spLinePoints = std::make_shared<std::vector<RulePoint>>();
}

void recordLibraryError() { Quillon::setLastError(kLibraryModule, OndraSDK::OndraTA::lastError()); }

} // namespace Tarvik
