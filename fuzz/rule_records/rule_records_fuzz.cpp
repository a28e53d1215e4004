// A stored rule record from the input, converted to a rule under a raw size from the input
// and back: the rule from the record, both record writers (the stored form under a
// material of that raw size, the analyser's form) and a clone.
//
// Input: uint32 width, uint32 height, int32 type, int32 id, int32 emissivity, int32
// distance, int32 reflected temperature (little-endian), then up to 300 points of two
// int32 each; a shorter tail is ignored.
#include "app/control/material/rule.h"
#include "app/control/material/takedmaterial.h"
#include "rvplayModule/include/PlayerRecords.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

uint32_t load32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

constexpr size_t kHead = 28;
constexpr size_t kMaxPoints = 300;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tarvik;
    if (size < kHead)
        return 0;
    const RawSize raw{load32(data), load32(data + 4)};
    OndraSDK::MeasureRule record;
    record.type = int32_t(load32(data + 8));
    record.id = int32_t(load32(data + 12));
    record.emissivity = int32_t(load32(data + 16));
    record.distance = int32_t(load32(data + 20));
    record.reflectedTemperature = int32_t(load32(data + 24));
    record.name = "fuzz";
    for (size_t at = kHead; at + 8 <= size && record.points.size() < kMaxPoints; at += 8)
        record.points.push_back({int32_t(load32(data + at)), int32_t(load32(data + at + 4))});

    const std::unique_ptr<Rule> rule(Rule::fromMeasureRule(record, raw));
    const RuleInfo info = rule->getRuleInfo();
    if (info.iPointCount > kRuleMaxPoints)
        std::abort();

    auto frame = std::make_shared<OndraSDK::OndraAnalysisDataCallBack>();
    frame->rawDataInfo.width = int32_t(raw.width);
    frame->rawDataInfo.height = int32_t(raw.height);
    const TakedMaterial material(frame);
    OndraSDK::MeasureRule stored;
    rule->toMeasureRule(stored, &material);
    OndraSDK::MeasureRule analyzer;
    rule->toAnalyzerRule(analyzer, raw);
    if (stored.points.size() > kRuleMaxPoints || analyzer.points.size() > kRuleMaxPoints)
        std::abort();
    if (stored.type != record.type || analyzer.id != record.id)
        std::abort();

    const std::unique_ptr<Rule> clone(rule->clone());
    if (clone->getRuleInfo().iPointCount != info.iPointCount || clone->getId() != rule->getId())
        std::abort();
    return 0;
}
