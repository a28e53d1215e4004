// Measurement rules: geometry conversions, alarms, copies and the stored records.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Tarvik;

namespace {

// The values are fixed-point: emissivity in 65536ths (0.95), distance and temperature in 8192ths
// (2 and 25). The name follows from the id, so the default 5 gives "R5".
OndraSDK::MeasureRule record(int32_t type, std::vector<OndraSDK::MeasurePoint> points, int32_t id = 5)
{
    OndraSDK::MeasureRule r;
    r.type = type;
    r.name = "R" + std::to_string(id);
    r.id = id;
    r.points = std::move(points);
    r.emissivity = 62259;
    r.distance = 2 * 8192;
    r.reflectedTemperature = 25 * 8192;
    return r;
}

std::vector<std::pair<int, int>> pointsOf(const RuleInfo& info)
{
    // Reads as many points as the count says; entries of the fixed array beyond it are not
    // compared.
    std::vector<std::pair<int, int>> out;
    for (uint32_t i = 0; i < info.iPointCount; ++i)
        out.emplace_back(info.points[i].x, info.points[i].y);
    return out;
}

std::vector<std::pair<int, int>> pointsOf(const OndraSDK::MeasureRule& r)
{
    std::vector<std::pair<int, int>> out;
    for (const auto& p : r.points)
        out.emplace_back(p.x, p.y);
    return out;
}

using Points = std::vector<std::pair<int, int>>;

// A material whose raw frame has the size (built from a frame record).
TakedMaterial materialOfSize(RawSize size)
{
    auto frame = std::make_shared<OndraSDK::OndraAnalysisDataCallBack>();
    // The frame stores signed sizes, so widths and heights above INT32_MAX do not fit; callers
    // have to stay below that.
    frame->rawDataInfo.width = int32_t(size.width);
    frame->rawDataInfo.height = int32_t(size.height);
    return TakedMaterial(frame);
}

} // namespace

TEST(RuleGeometry, StoredRecordsBecomePerMilleAndGoBack)
{
    const RawSize size{640, 480};

    const Rule rect(record(4, {{10, 20}, {30, 40}}), size);
    // Positions are scaled by size minus 1 and rounded: 10 x 1000 / 639 is 15.6, so 16, and 20 x
    // 1000 / 479 is 41.8, so 42. Two stored corners become four, running left top, left bottom,
    // right bottom, right top.
    EXPECT_EQ(pointsOf(rect.getRuleInfo()), (Points{{16, 42}, {16, 84}, {47, 84}, {47, 42}}));
    OndraSDK::MeasureRule back;
    rect.toAnalyzerRule(back, size);
    // Corners 0 and 2 are enough to go back: 16 x 639 / 1000 is 10.2, so 10, and 47 gives 30.0, so
    // 30. Per mille is coarser than a pixel only on frames wider than about a thousand pixels, so
    // this size returns exactly.
    EXPECT_EQ(pointsOf(back), (Points{{10, 20}, {30, 40}}));
    EXPECT_EQ(back.type, 4);
    EXPECT_EQ(back.id, 5);
    EXPECT_EQ(back.name, "R5");
    EXPECT_EQ(back.emissivity, 62259);
    EXPECT_EQ(back.distance, 2 * 8192);
    EXPECT_EQ(back.reflectedTemperature, 25 * 8192);

    const RuleInfo info = rect.getRuleInfo();
    EXPECT_EQ(info.byEnabled, 1);
    EXPECT_FLOAT_EQ(info.fEmissivity, 62259.0f / 65536.0f);
    EXPECT_FLOAT_EQ(info.fDistance, 2.0f);
    EXPECT_FLOAT_EQ(info.fReflectedTemp, 25.0f);
    const uint8_t areaOptions[7] = {1, 1, 0, 0, 0, 1, 0};
    EXPECT_TRUE(std::equal(std::begin(areaOptions), std::end(areaOptions), info.byOptions));
    // Option 5 is set for the rectangle and clear for a point, so the defaults depend on the type.
    EXPECT_EQ(Rule(record(2, {{1, 1}}), size).getRuleInfo().byOptions[5], 0);
}

TEST(RuleGeometry, PointCountsAndCornerRules)
{
    struct Case
    {
        const char* what;
        int32_t type;
        std::vector<OndraSDK::MeasurePoint> points;
        RawSize size;
        Points perMille;
        Points measureRecord;  // toMeasureRule under the same size
        Points analyzerRecord; // toAnalyzerRule under the same size
    };
    std::vector<OndraSDK::MeasurePoint> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back({i * 10, i * 5});
    Points tenPerMille, tenBack;
    // The expected values repeat the scaling for the first ten points; the last two of the twelve
    // are dropped.
    for (int i = 0; i < 10; ++i) {
        tenPerMille.emplace_back(int(std::round(i * 10 * 1000.0 / 639)), int(std::round(i * 5 * 1000.0 / 479)));
        tenBack.emplace_back(i * 10, i * 5);
    }
    // The global rule ignores its stored points and covers the whole frame. Width 1 would make the
    // divisor 0, so x becomes 0, while y still scales: 10 x 1000 / 479 is 20.9, so 21, and 21 goes
    // back to 10. A 0 x 0 size keeps two points at zero in the rule but writes none to the
    // records.
    const Case cases[] = {
        {"global, any size", 1, {{3, 3}}, {640, 480}, {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}},
         {{0, 0}, {639, 479}}, {{0, 0}, {639, 479}}},
        {"global, 2 x 2", 1, {}, {2, 2}, {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}, {{0, 0}, {1, 1}},
         {{0, 0}, {1, 1}}},
        {"polygon keeps ten of twelve", 5, twelve, {640, 480}, tenPerMille, tenBack, tenBack},
        {"ellipse of three points keeps them, analyser takes corners 0 and 2", 6, {{0, 0}, {639, 0}, {639, 479}},
         {640, 480}, {{0, 0}, {1000, 0}, {1000, 1000}}, {{0, 0}, {639, 0}, {639, 479}}, {{0, 0}, {639, 479}}},
        {"width 1 maps x to 0", 2, {{5, 10}}, {1, 480}, {{0, 21}}, {{0, 10}}, {{0, 10}}},
        {"0 x 0: no points", 4, {{10, 20}, {30, 40}}, {0, 0}, {{0, 0}, {0, 0}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rule rule(record(c.type, c.points), c.size);
        EXPECT_EQ(pointsOf(rule.getRuleInfo()), c.perMille);
        OndraSDK::MeasureRule analyzer;
        rule.toAnalyzerRule(analyzer, c.size);
        EXPECT_EQ(pointsOf(analyzer), c.analyzerRecord);
        OndraSDK::MeasureRule stored;
        // A marker value: with a 0 x 0 size the conversion must leave the parameters of the target
        // as they were.
        stored.emissivity = 7;
        rule.toAnalyzerRule(stored, c.size);
        if (c.size.width == 0 && c.size.height == 0)
            EXPECT_EQ(stored.emissivity, 7) << "no parameters written";
        if (c.size.width <= uint32_t(INT32_MAX)) {
            const TakedMaterial material = materialOfSize(c.size);
            OndraSDK::MeasureRule measure;
            rule.toMeasureRule(measure, &material);
            EXPECT_EQ(pointsOf(measure), c.measureRecord);
        }
    }
}

TEST(RuleGeometry, MeasureRuleUsesTheMaterialsRawSize)
{
    const TakedMaterial material = materialOfSize({640, 480});
    const Rule rect(record(4, {{10, 20}, {30, 40}}), material.getRawSize());
    OndraSDK::MeasureRule back;
    rect.toMeasureRule(back, &material);
    EXPECT_EQ(pointsOf(back), (Points{{10, 20}, {30, 40}}));

    // Ellipse and circle: two points only when the count is 4; the analyser always two.
    RuleInfo threePoints = rect.getRuleInfo();
    threePoints.iPointCount = 3;
    // The second argument is the type, 6 for the ellipse.
    const Rule ellipse(7, 6, threePoints);
    ellipse.toMeasureRule(back, &material);
    EXPECT_EQ(back.points.size(), 3u);
    // The target still holds three points from the call before, so the conversion has to replace
    // the list and not append to it.
    ellipse.toAnalyzerRule(back, material.getRawSize());
    EXPECT_EQ(back.points.size(), 2u);

    // Null material: size 0 x 0, only type, name and id.
    OndraSDK::MeasureRule bare;
    rect.toMeasureRule(bare, nullptr);
    EXPECT_TRUE(bare.points.empty());
    EXPECT_EQ(bare.emissivity, 0);
    EXPECT_EQ(bare.type, 4);

    RuleInfo emissive = rect.getRuleInfo();
    emissive.fEmissivity = 0.95f;
    const Rule withEmissivity(1, 4, emissive);
    withEmissivity.toMeasureRule(back, &material);
    // 0.95 x 65536 is 62259.2, which is stored as 62259.
    EXPECT_EQ(back.emissivity, 62259);
}

TEST(RuleGeometry, NonFiniteAndHugeValuesStayDefined)
{
    RuleInfo info;
    info.iPointCount = 200; // more than the array holds
    // Converting NaN, infinity or a value out of range from floating point to an integer is
    // undefined in C++, so these have to be handled before the cast. The checks below fix the
    // results: NaN gives 0, the infinities give the limits of int32_t.
    info.fEmissivity = std::numeric_limits<float>::quiet_NaN();
    info.fDistance = std::numeric_limits<float>::infinity();
    info.fReflectedTemp = -std::numeric_limits<float>::infinity();
    info.points[0] = {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
    const Rule rule(3, 5, info);
    OndraSDK::MeasureRule out;
    rule.toAnalyzerRule(out, {std::numeric_limits<uint32_t>::max(), 480});
    // The count of 200 is cut to the ten points that a rule holds.
    EXPECT_EQ(out.points.size(), 10u);
    EXPECT_EQ(out.emissivity, 0);
    EXPECT_EQ(out.distance, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(out.reflectedTemperature, std::numeric_limits<int32_t>::min());
    // The product for x is far above the range and stops at the maximum. The one for y, about
    // -1028644667, still fits and is kept exactly.
    EXPECT_EQ(out.points[0].x, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(out.points[0].y, int32_t(std::llround(std::numeric_limits<int32_t>::min() * 0.001 * 479)));
}

TEST(RuleAlarm, EveryAlarmType)
{
    struct Case
    {
        int32_t type;
        float value;
        bool alarm;
    };
    // Threshold 50: the measured statistic named by the type is `value`, the others 50.
    const Case cases[] = {
        {1, 50.005f, false}, {1, 50.02f, true}, {2, 49.98f, true}, {2, 49.995f, false},
        {3, 50.02f, true},   {4, 49.98f, true}, {5, 50.02f, true}, {6, 49.98f, true},
        {7, 50.02f, true},   {8, 49.98f, true}, {0, 99.0f, false}, {9, 99.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " value " << c.value);
        RuleInfo info;
        info.iAlarmType = c.type;
        info.fAlarmThreshold = 50.0f;
        Rule rule(1, 4, info);
        RuleResult result;
        // All statistics start at the threshold, where no type alarms, so a rule that looked at
        // the wrong one would stay silent and fail.
        result.fMaxTemp = result.fMinTemp = result.fAvgTemp = result.fExtraValue = 50.0f;
        // Indexed by the alarm type. Types 0 and 9 have no statistic; for them the maximum is set
        // to 99, which would raise an alarm if they were treated like type 1.
        float* field[] = {nullptr, &result.fMaxTemp, &result.fMaxTemp, &result.fMinTemp, &result.fMinTemp,
                          &result.fAvgTemp, &result.fAvgTemp, &result.fExtraValue, &result.fExtraValue, nullptr};
        if (field[c.type])
            *field[c.type] = c.value;
        else
            result.fMaxTemp = c.value;
        result.bAlarm = true; // left from before: the types without an alarm clear it
        // Storing a result evaluates the alarm anew, so the flag passed in does not survive.
        rule.setRuleResult(result);
        EXPECT_EQ(rule.getRuleResult().bAlarm, c.alarm);
    }
}

TEST(RuleCopies, CloneOwnsItsVectorsAndCopiesShare)
{
    RuleInfo info;
    info.strName = "L1";
    Rule line(4, 3, info);
    EXPECT_TRUE(line.isLineKind());
    RuleResult result;
    // A new result already has these two vectors, so they can be filled without being created
    // first.
    result.spPointTemps->assign({1, 2, 3});
    result.spValues->assign({1.5});
    line.setRuleResult(result);
    line.setExtra(77);

    std::unique_ptr<Rule> clone(line.clone());
    EXPECT_EQ(clone->owner(), nullptr);
    EXPECT_EQ(clone->extra(), 77);
    EXPECT_EQ(clone->getRuleResult().spLinePoints, nullptr) << "absent line points stay absent";
    // The result hands out shared pointers, so this changes the clone's own vector. The original
    // keeps its 3 temperatures and 1 value only because clone() made new vectors.
    clone->getRuleResult().spPointTemps->push_back(4);
    clone->getRuleResult().spValues->clear();
    EXPECT_EQ(line.getRuleResult().spPointTemps->size(), 3u);
    EXPECT_EQ(line.getRuleResult().spValues->size(), 1u);

    // A plain copy of the result shares the vectors.
    RuleResult copy = line.getRuleResult();
    // Copying a result copies the pointers, so the fourth temperature also appears in the rule;
    // code that wants an independent result must clone the rule.
    copy.spPointTemps->push_back(9);
    EXPECT_EQ(line.getRuleResult().spPointTemps->size(), 4u);

    // A fresh result has empty value and temperature vectors but a null pointer for the line
    // points, so readers of the line points have to check for null.
    const RuleResult fresh;
    EXPECT_EQ(fresh.iMaxState, 4);
    EXPECT_EQ(fresh.iMinState, 4);
    EXPECT_EQ(fresh.iCenterState, 4);
    EXPECT_EQ(fresh.iAvgState, 4);
    EXPECT_EQ(fresh.iExtraState, 4);
    EXPECT_TRUE(fresh.spValues && fresh.spValues->empty());
    EXPECT_TRUE(fresh.spPointTemps && fresh.spPointTemps->empty());
    EXPECT_EQ(fresh.spLinePoints, nullptr);
}

TEST(RuleCopies, ReleaseResultArraysByLevel)
{
    struct Case
    {
        int level;
        bool valuesEmpty, pointsEmpty, dropped;
    };
    // Level 0 empties the values, level 1 also the temperatures and line points, and both keep the
    // vectors. Level 2 and the unlisted -1 drop the pointers themselves.
    const Case cases[] = {{0, true, false, false}, {1, true, true, false}, {2, true, true, true}, {-1, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Rule rule(1, 3, RuleInfo{});
        RuleResult result;
        result.spValues->assign({1.0, 2.0});
        result.spPointTemps->assign({5, 6});
        result.spLinePoints = std::make_shared<std::vector<RulePoint>>(2);
        rule.setRuleResult(result);
        rule.releaseResultArrays(c.level);
        const RuleResult after = rule.getRuleResult();
        // Dropped vectors are null, so they must be told apart before anything is called on them.
        if (c.dropped) {
            EXPECT_EQ(after.spValues, nullptr);
            EXPECT_EQ(after.spPointTemps, nullptr);
            EXPECT_EQ(after.spLinePoints, nullptr);
        } else {
            EXPECT_EQ(after.spValues->empty(), c.valuesEmpty);
            EXPECT_EQ(after.spPointTemps->empty(), c.pointsEmpty);
            EXPECT_EQ(after.spLinePoints->empty(), c.pointsEmpty);
        }
    }
}

TEST(RuleCopies, OwnerCountsInfoChanges)
{
    // Declared before the rule, which keeps a plain pointer to it, so the owner is destroyed last.
    IRTakedMaterial owner;
    Rule rule(Rule(2, 2, RuleInfo{}), &owner);
    EXPECT_EQ(rule.owner(), &owner);
    // Calls are counted, not differences: setting the same empty info twice still gives 2.
    rule.setRuleInfo(RuleInfo{});
    rule.setRuleInfo(RuleInfo{});
    EXPECT_EQ(owner.getChangeCount(), 2);
    EXPECT_TRUE(owner.isModified());
    // A copy has no owner, so editing it leaves the count of the original's material unchanged.
    Rule copy(rule);
    EXPECT_EQ(copy.owner(), nullptr);
    copy.setRuleInfo(RuleInfo{});
    EXPECT_EQ(owner.getChangeCount(), 2);
}

TEST(RuleFrame, MeasurementFillsTheResult)
{
    OndraSDK::SingleRuleMeasureResult m;
    m.maxTemperature = 40 * 8192;
    m.maxX = 3;
    m.maxY = 1;
    m.minTemperature = -30 * 8192; // below the range
    m.averageTemperature = 25 * 8192;
    // A 4 x 4 grid in row order, where point i has 20 + i degrees.
    for (int i = 0; i < 16; ++i)
        m.points.push_back({i % 4, i / 4, (20 + i) * 8192});
    // The range is in 512ths of a degree, unlike the 8192ths of the measurement. It runs from -20
    // to 150, so the maximum of 40 gets state 0 and the minimum of -30 gets state 1.
    const FrameTempRange range{-20 * 512, 150 * 512};

    const Rule global(record(1, {}), {4, 4}, m, range);
    const RuleResult r = global.getRuleResult();
    EXPECT_EQ(r.strName, "R5");
    EXPECT_FLOAT_EQ(r.fMaxTemp, 40.0f);
    EXPECT_EQ(r.iMaxState, 0);
    // Positions are per mille of size minus 1: 3 of 3 gives 1000, and 1 of 3 gives 333.
    EXPECT_EQ(r.iMaxX, 1000);
    EXPECT_EQ(r.iMaxY, 333);
    EXPECT_EQ(r.iMinState, 1);
    EXPECT_FLOAT_EQ(r.fAvgTemp, 25.0f);
    // Centre index 2 + 4 x 2 = 10.
    EXPECT_FLOAT_EQ(r.fCenterTemp, 30.0f);
    EXPECT_EQ(r.iCenterX, 667);
    EXPECT_EQ(r.iCenterState, 0);
    EXPECT_EQ(r.spPointTemps->size(), 16u);
    EXPECT_EQ(r.spLinePoints, nullptr);

    // A line additionally gets the positions of its measured points in per mille, one for each;
    // for the global rule above that pointer stays null.
    const Rule line(record(3, {{0, 0}, {3, 3}}), {4, 4}, m, range);
    ASSERT_NE(line.getRuleResult().spLinePoints, nullptr);
    EXPECT_EQ(line.getRuleResult().spLinePoints->size(), 16u);
    EXPECT_EQ((*line.getRuleResult().spLinePoints)[15].x, 1000);
}

TEST(RuleFrame, EmptyAndShortListsStayDefined)
{
    OndraSDK::SingleRuleMeasureResult empty;
    const Rule none(record(1, {}), {640, 480}, empty, {});
    EXPECT_EQ(none.getRuleResult().fCenterTemp, 0.0f);
    EXPECT_TRUE(none.getRuleResult().spPointTemps->empty());

    // The centre index for 640 x 480 is 320 + 640 x 240 = 153920, far past the single point, so
    // the temperature stays 0.
    OndraSDK::SingleRuleMeasureResult shortList;
    shortList.points.push_back({0, 0, 8192});
    const Rule centreMissing(record(1, {}), {640, 480}, shortList, {});
    EXPECT_EQ(centreMissing.getRuleResult().fCenterTemp, 0.0f);

    // The largest raw size: the centre index needs 64 bits.
    const Rule huge(record(1, {}), {0xFFFFFFFFu, 0xFFFFFFFFu}, shortList, {});
    EXPECT_EQ(huge.getRuleResult().fCenterTemp, 0.0f);
    EXPECT_EQ(huge.getRuleResult().iCenterX, 500);
}

TEST(ArithmeticRules, StoredRecordsRoundTrip)
{
    OndraSDK::DeltaMeasureRule stored;
    stored.name = "D1";
    stored.operation = 6; // the identifier field
    stored.firstRuleId = 2;
    stored.firstOperandKind = 0;
    stored.firstTemperature = 0;
    stored.secondRuleId = 100;
    stored.secondOperandKind = 100;
    // Temperatures are in 8192ths here too: 20.5 x 8192 is 167936, and the way back must reproduce
    // it exactly.
    stored.secondTemperature = 167936; // 20.5
    const ArithmeticRule rule(stored);
    EXPECT_EQ(rule.getId(), 6);
    EXPECT_EQ(rule.getKind(), 1);
    EXPECT_FLOAT_EQ(rule.getInfo().fSecondConst, 20.5f);
    EXPECT_EQ(rule.getInfo().byEnabled, 1);
    EXPECT_EQ(rule.getInfo().byFlag, 1);
    OndraSDK::DeltaMeasureRule back;
    rule.toDeltaMeasure(back);
    EXPECT_EQ(back.name, "D1");
    EXPECT_EQ(back.operation, 6);
    EXPECT_EQ(back.firstRuleId, 2);
    EXPECT_EQ(back.secondRuleId, 100);
    EXPECT_EQ(back.secondOperandKind, 100);
    EXPECT_EQ(back.secondTemperature, 167936);

    // createCopy returns a new object that the caller owns.
    std::unique_ptr<ArithmeticRule> copy(ArithmeticRule::createCopy(rule));
    EXPECT_EQ(copy->getId(), 6);
    EXPECT_EQ(copy->getInfo().strName, "D1");
}

TEST(RulePrefixes, ByType)
{
    // The global type 1 and the numbers outside the known types, 0 and 9, give an empty prefix and
    // no error.
    const std::pair<uint32_t, const char*> cases[] = {{1, ""}, {2, "P"}, {3, "L"}, {4, "R"}, {5, "Po"},
                                                      {6, "Ep"}, {7, "Cr"}, {8, "FL"}, {9, ""}, {0, ""}};
    for (const auto& [type, prefix] : cases)
        EXPECT_EQ(ruleTypePrefix(type), prefix) << type;
    EXPECT_EQ(arithmeticKindPrefix(1), "D");
    EXPECT_EQ(arithmeticKindPrefix(2), "");
}
