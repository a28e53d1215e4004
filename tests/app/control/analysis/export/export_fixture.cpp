/*
 * Builds rule descriptions, point records and frames for the export tests and drives one export
 * from start to the owner's result. Temperatures are stored as integers in steps of 1/8192 degree,
 * so 1.5 becomes 12288. The export is started before the first push, so a full ring can drain
 * while the push is retried.
 */
#include "tests/app/control/analysis/export/export_fixture.h"

#include <chrono>

using namespace Tarvik;

namespace ExportFixtures {

RuleDescription rule(RuleTypeEnum type, const std::string& name, std::vector<std::pair<int, int>> points)
{
    RuleDescription description;
    description.type = type;
    description.param.strName = name;
    // Points past kRuleMaxPoints are dropped, which keeps the loop inside the fixed array.
    description.param.iPointCount = static_cast<uint32_t>(std::min<size_t>(points.size(), kRuleMaxPoints));
    for (size_t i = 0; i < description.param.iPointCount; ++i)
        description.param.points[i] = {points[i].first, points[i].second};
    return description;
}

std::shared_ptr<RuleStatistics> ruleRecord(int id, int count, double start, double step)
{
    auto record = std::make_shared<RuleStatistics>();
    record->ruleId = id;
    for (int i = 0; i < count; ++i)
        record->points.push_back({i, 0, static_cast<int32_t>((start + i * step) * 8192)});
    // The last point is taken as the maximum and the first as the minimum, so step must not be
    // negative. Start 1, step 1 and count 4 give 4, 1 and an average of 2.5; a count of 0 gives
    // start for all three.
    record->maximum = static_cast<int32_t>((start + std::max(0, count - 1) * step) * 8192);
    record->minimum = static_cast<int32_t>(start * 8192);
    record->average = static_cast<int32_t>((start + std::max(0, count - 1) * step / 2) * 8192);
    return record;
}

std::shared_ptr<TempMartixInfo> frame(const std::string& time, std::vector<std::shared_ptr<RuleStatistics>> rules,
                                      bool freeze)
{
    auto info = std::make_shared<TempMartixInfo>();
    info->timeText = time;
    info->freeze = freeze ? 1 : 0;
    for (auto& record : rules)
        info->mapRuleID2Staticstics[record->ruleId] = record;
    return info;
}

bool runExport(TempMartixInfoCache& cache, ExportOwner& owner, TestCoverPage& cover, const QString& path,
               const std::vector<std::shared_ptr<TempMartixInfo>>& frames)
{
    QSignalSpy result(&owner, &ExportOwner::signalWriteResult);
    cache.setOwner(&owner);
    if (!cache.startExport(path))
        return false;
    for (const auto& f : frames) {
        while (!cache.pushMatrixFrame(f))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    cache.markEndReceived();
    if (!result.wait(60000))
        return false;
    // The cover page stores the job's last error after the job returns, so a caller may read it
    // only after this join.
    cover.join();
    return result.count() == 1 && result[0][0].toBool();
}

} // namespace ExportFixtures
