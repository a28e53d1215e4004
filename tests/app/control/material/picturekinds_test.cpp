// The picture kinds: hot pictures (temperature matrix and synthetic raw frame), plain
// pictures and offline pictures (info sections, diagnosis and group record).
#include "app/control/material/generictakedmaterial.h"
#include "app/control/material/hotpictakedmaterial.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "tests/app/control/material/material_fixtures.h"

#include "rimage/OndraJPEG.h"
#include "rvplayModule/include/PlayerRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace Tarvik;
using namespace MaterialFixtures;

namespace {

// Builds a matrix whose stated size need not match its data, which is how the malformed cases are
// made. trimBytes cuts the end off the float bytes: two floats with 1 trimmed give 7 bytes where 2
// x 1 needs 8. It must not exceed the byte size of the values, or the unsigned length wraps.
OndraSDK::IRDataInfo matrix(int32_t w, int32_t h, const std::vector<float>& values, int64_t trimBytes = 0)
{
    OndraSDK::IRDataInfo info;
    info.width = w;
    info.height = h;
    info.data.assign(reinterpret_cast<const uint8_t*>(values.data()), values.size() * 4 - uint64_t(trimBytes));
    return info;
}

// Views the raw block as 16-bit samples, so the length in bytes is halved. A refused conversion
// has an empty block and gives an empty vector.
std::vector<uint16_t> samples(const OndraSDK::RawDataInfo& raw)
{
    const auto* p = reinterpret_cast<const uint16_t*>(raw.data.bytes());
    return raw.data.isEmpty() ? std::vector<uint16_t>() : std::vector<uint16_t>(p, p + raw.data.length / 2);
}

OndraSDK::MeasureRuleItem item(int32_t type, int32_t id, const char* name)
{
    OndraSDK::MeasureRuleItem r;
    r.type = type;
    r.id = id;
    r.name = name;
    // Two points are given whatever the type, so callers vary just type, id and name.
    r.points = {{1, 1}, {5, 5}};
    return r;
}

} // namespace

TEST(HotPicture, TemperaturesToRaw16)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        OndraSDK::IRDataInfo info;
        std::vector<uint16_t> expected;
        int32_t width;
    };
    // For {20, 30} the range is widened by half its width on both sides, to 15..35. The scale is
    // 16384 / 20 = 819 after truncation, and a sample becomes (t - 15) * 819 * 0.1: 409.5 rounds
    // to 410 and 1228.5 to 1229. A flat matrix has no range and gets 819 throughout, and NaN
    // becomes 0. Bad sizes and short data give no samples and width 0.
    const Case cases[] = {
        {"2 x 1 {20, 30}", matrix(2, 1, {20.0f, 30.0f}), {410, 1229}, 2},
        {"constant 3 x 3", matrix(3, 3, std::vector<float>(9, 25.0f)), std::vector<uint16_t>(9, 819), 3},
        {"a NaN sample", matrix(3, 1, {20.0f, nan, 30.0f}), {410, 0, 1229}, 3},
        {"only NaN", matrix(2, 1, {nan, nan}), {0, 0}, 2},
        {"one byte short", matrix(2, 1, {20.0f, 30.0f}, 1), {}, 0},
        {"width -1", matrix(-1, 1, {20.0f}), {}, 0},
        {"overflowing size", matrix(0x7FFFFFFF, 0x7FFFFFFF, {1.0f}), {}, 0},
        {"height 0", matrix(1, 0, {1.0f}), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OndraSDK::RawDataInfo raw = HotPicTakedMaterial::temperaturesToRaw16(c.info);
        EXPECT_EQ(samples(raw), c.expected);
        EXPECT_EQ(raw.width, c.width);
        // Holds for the refused matrices too, where width and samples are empty.
        EXPECT_EQ(raw.validBits, 16);
    }
    // The extremes are fixed-point numbers with 8192 steps to a degree, so 30.5 is 249856. NaN is
    // skipped, and a matrix with an invalid size answers 0.
    EXPECT_EQ(HotPicTakedMaterial::matrixMaxFixed(matrix(3, 1, {20.0f, nan, 30.5f})), int32_t(30.5 * 8192));
    EXPECT_EQ(HotPicTakedMaterial::matrixMinFixed(matrix(3, 1, {20.0f, nan, 30.5f})), 20 * 8192);
    EXPECT_EQ(HotPicTakedMaterial::matrixMaxFixed(matrix(-1, 1, {1.0f})), 0);
}

// The conversion written out plainly (std::round rounds halves away from zero), to hold the
// frame's conversion to on matrices of every length and many fractions near a half.
std::vector<uint16_t> plainRaw16(const std::vector<float>& t)
{
    // Starting from reversed infinities lets the first finite sample set both ends. With no finite
    // sample they stay reversed, the span is not positive and the loop below writes 0 for each
    // value.
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    for (float v : t)
        if (std::isfinite(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    // Both ends are cut to 1/8192 steps toward zero, so a negative minimum moves up slightly and a
    // positive one down.
    const double maxQ = std::trunc(double(hi) * 8192.0) / 8192.0;
    const double minQ = std::trunc(double(lo) * 8192.0) / 8192.0;
    const double half = (maxQ - minQ) * 0.5;
    // Half the range is added at either end, making the span twice the range: 20..30 becomes
    // 15..35.
    const double span = (half + maxQ) - (minQ - half);
    const float low = float(minQ - half);
    // The scale is cut to a whole number, so a span above 16384 gives 0 and sends all finite
    // samples to 0. The test for a positive span also keeps a flat matrix from dividing by zero.
    const float scale = span > 0 ? float(std::trunc(16384.0 / span)) : 0.0f;
    std::vector<uint16_t> out;
    for (float v : t) {
        // This test comes first, so a NaN in an otherwise flat matrix is still 0 and not 819.
        if (!std::isfinite(v))
            out.push_back(0);
        else if (!(span > 0))
            out.push_back(819);
        else
            out.push_back(uint16_t(std::round(std::clamp(double((v - low) * scale) * 0.1, 0.0, 16384.0))));
    }
    return out;
}

TEST(HotPicture, TemperaturesToRaw16MatchesThePlainConversion)
{
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> scene;
    uint32_t seed = 12345;
    for (int i = 0; i < 4099; ++i) {
        // A fixed seed and unsigned wrap-around give the same scene in each run. The top 24 bits
        // become a fraction below 1, so values lie from 18 to just over 42.
        seed = seed * 1664525u + 1013904223u;
        scene.push_back(18.0f + 24.0f * float(seed >> 8) / float(1u << 24) + 0.001f * float(i % 7));
    }
    std::vector<float> nonFinite = scene;
    // Odd indices get NaN, 2048 gets +infinity and 0, 6 and 4098 get -infinity. As index 0 is
    // among them, the one-sample matrix has no finite value at all.
    for (size_t i : {0u, 5u, 6u, 7u, 2048u, 4098u})
        nonFinite[i] = i % 2 ? std::numeric_limits<float>::quiet_NaN() : (i % 3 ? inf : -inf);
    std::vector<float> outlier = scene;
    // The span becomes about 6 million, so 16384 / span truncates to a scale of 0. Index 1000 is
    // reached by the longest matrix alone; the shorter ones are ordinary scenes.
    outlier[1000] = 3.0e6f;
    std::vector<float> freezing = scene;
    for (float& v : freezing)
        v = -v;
    struct Case
    {
        const char* what;
        std::vector<float> values;
    } cases[] = {
        {"scene", scene},
        {"non-finite samples", nonFinite},
        {"an outlier far above", outlier},
        {"below zero", freezing},
        {"one value", std::vector<float>(4099, 21.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lengths lie on and next to 4 and 8, and 4099 is 4096 + 3, so a conversion working in
        // groups would also have to get its leftover samples right.
        for (int32_t n : {1, 3, 4, 5, 8, 9, 4099}) {
            SCOPED_TRACE(n);
            const std::vector<float> values(c.values.begin(), c.values.begin() + n);
            const std::vector<uint16_t> got = samples(HotPicTakedMaterial::temperaturesToRaw16(matrix(n, 1, values)));
            const std::vector<uint16_t> want = plainRaw16(values);
            ASSERT_EQ(got.size(), want.size());
            size_t differing = 0;
            // Counts the differences instead of asserting per sample, so a broken conversion
            // reports one number and not thousands of failures.
            for (size_t i = 0; i < got.size(); ++i)
                differing += got[i] != want[i];
            EXPECT_EQ(differing, 0u);
        }
    }
}

TEST(HotPicture, RulesRangeAndRawMapping)
{
    auto picture = standardPicture();
    OndraSDK::MeasureRuleInfo rules = picture->measureRuleInfo();
    rules.rules.push_back(item(4, 2, "R2"));
    rules.rules.push_back(item(2, 2, "P2")); // duplicate id: the first is kept
    rules.rules.push_back(item(2, 1, "P1"));
    OndraSDK::ArithmeticRuleItem delta;
    delta.name = "D3";
    delta.operation = 3;
    rules.arithmeticRules = {delta, delta};
    picture->setMeasureRuleInfo(rules);

    HotPicTakedMaterial hot(*picture);
    EXPECT_EQ(hot.getFileType(), 2);
    // The three items pushed above add two rules, because P2 repeats the id of R2. The third rule
    // counted is not one of those pushed here.
    ASSERT_EQ(hot.getRuleCount(), 3u);
    EXPECT_EQ(hot.getRule(2)->getRuleInfo().strName, "R2");
    EXPECT_EQ(hot.getRule(2)->owner(), nullptr);
    // Two equal arithmetic rules were set and one remains.
    EXPECT_EQ(hot.getArithmeticRuleCount(), 1u);
    EXPECT_EQ(hot.matrixMin(), 20 * 8192);
    EXPECT_EQ(hot.matrixMax(), 30 * 8192);
    EXPECT_EQ(samples(hot.getRawDataInfo()), (std::vector<uint16_t>{410, 1229}));

    AnalyzeResult result;
    result.iTempRangeLow = 1;
    result.iTempRangeHigh = 2;
    hot.setAnalyzeResult(result);
    // The range comes from the matrix and overrides what the caller passes in, here 1 and 2.
    // Setting the image parameters, with 99 as the high end, does not displace it either.
    EXPECT_EQ(hot.getAnalyzeResult().iTempRangeLow, 20 * 8192);
    ImageProcessParam p = hot.getImageProcessParam();
    p.analysedRangeHigh = 99;
    hot.setImageProcessParam(p);
    EXPECT_EQ(hot.getAnalyzeResult().iTempRangeHigh, 30 * 8192);

    // Completeness needs a display picture (and the global rule's temperatures).
    RuleResult global = hot.getGlobalRule()->getRuleResult();
    global.spPointTemps->assign({1, 2});
    hot.getGlobalRule()->setRuleResult(global);
    // The global rule has its temperatures now, so the display picture is what still keeps the
    // material incomplete.
    EXPECT_FALSE(hot.isDataComplete());
    hot.setDisplayImage(jpegImage(8, 8, 1));
    EXPECT_TRUE(hot.isDataComplete());

    // Raw mapping under the global rule's extremes (40, 20): low 10, scale 16384 / 40 = 409.
    global.fMaxTemp = 40.0f;
    global.fMinTemp = 20.0f;
    hot.getGlobalRule()->setRuleResult(global);
    // (30 - 10) * 409 * 0.1 = 818, and 0 degrees lies below the low end of 10 and is held at 0.
    EXPECT_EQ(hot.temperatureToRaw(30.0f), 818u);
    EXPECT_EQ(hot.temperatureToRaw(0.0f), 0u);
    // The way back divides in whole numbers: 1092 / 409 is 2, each step is worth 10 degrees, and
    // 10 + 20 = 30. A round trip is therefore coarse: raw values from 818 to 1226 all read as 30.
    EXPECT_NEAR(hot.rawToTemperature(1092), 30.0f, 1e-4) << "1092 / 409 = 2 whole steps";
    // Equal extremes leave no span to divide by: the raw value is then 0 and the temperature is
    // the shared extreme, 40.
    global.fMinTemp = 40.0f;
    hot.getGlobalRule()->setRuleResult(global);
    EXPECT_EQ(hot.temperatureToRaw(30.0f), 0u);
    EXPECT_FLOAT_EQ(hot.rawToTemperature(500), 40.0f);
    // Overwrites the extremes set by hand with those of the matrix, 30 and 20.
    hot.refreshGlobalRuleFromMatrix();
    EXPECT_FLOAT_EQ(hot.getGlobalRule()->getRuleResult().fMaxTemp, 30.0f);
    EXPECT_FLOAT_EQ(hot.getGlobalRule()->getRuleResult().fMinTemp, 20.0f);

    HotPicTakedMaterial withoutGlobal(*v1Picture()); // not a standard picture: no matrix, no rules
    EXPECT_EQ(withoutGlobal.getRuleCount(), 0u);
    // Without a global rule there is no range to map with, and both directions answer a fixed
    // value that callers have to recognise.
    EXPECT_EQ(withoutGlobal.temperatureToRaw(30.0f), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(withoutGlobal.rawToTemperature(5), -275.13f);
    EXPECT_FALSE(withoutGlobal.isDataComplete());

    std::unique_ptr<TakedMaterial> clone(hot.clone());
    auto* hotClone = dynamic_cast<HotPicTakedMaterial*>(clone.get());
    ASSERT_NE(hotClone, nullptr);
    // Compares the pointers, not the contents: a clone refers to the same matrix memory, while its
    // rules are separate objects.
    EXPECT_EQ(hotClone->irDataInfo().data.data, hot.irDataInfo().data.data) << "the matrix block is shared";
    EXPECT_NE(hotClone->getRule(2), hot.getRule(2));
    EXPECT_EQ(hotClone->matrixMax(), hot.matrixMax());
    // The cast picks the constructor for a general material, which still has to find the matrix in
    // the hot picture behind the reference.
    HotPicTakedMaterial fromOther(static_cast<const TakedMaterial&>(hot));
    EXPECT_EQ(fromOther.irDataInfo().data.data, hot.irDataInfo().data.data);
}

TEST(PlainPicture, Completeness)
{
    GenericTakedMaterial plain(*plainPicture());
    EXPECT_EQ(plain.getFileType(), 4);
    EXPECT_TRUE(plain.isDataComplete());
    GenericTakedMaterial fromPath("/x/y.jpg", 3);
    // The kind is fixed at 4 by the class, whatever the constructor's second argument, here 3.
    EXPECT_EQ(fromPath.getFileType(), 4);
    EXPECT_TRUE(fromPath.isDataComplete()) << "no picture needed";
    // Completeness follows the file type: after the change to 1 the same material, which has no
    // picture, is no longer complete.
    fromPath.setFileType(1);
    EXPECT_FALSE(fromPath.isDataComplete());
    std::unique_ptr<TakedMaterial> copy(plain.clone());
    EXPECT_EQ(copy->getFileType(), 4);
    GenericTakedMaterial fromPointer(static_cast<const TakedMaterial*>(nullptr));
    EXPECT_EQ(fromPointer.getFileType(), 0);
}

TEST(OfflinePicture, SectionsDiagnosisAndCopies)
{
    auto picture = v1Picture();
    OndraSDK::OndraRImageV1::OfflineData data;
    data.rawBlock.allocate(8);
    // Fills all sections alike, so any that are empty afterwards were emptied by the material and
    // not by the input.
    for (auto& section : data.sections) {
        section.type = 5;
        section.length = 28;
        section.offset = 40;
        section.body.allocate(4);
    }
    for (auto& section : data.extendSections) {
        section.type = 6;
        section.length = 30;
        section.body.allocate(2);
    }
    picture->setOfflineData(data);
    OfflinePicTakedMaterial offline(*picture);
    const auto& kept = offline.offlineSections();
    EXPECT_TRUE(kept.rawBlock.isEmpty());
    // Three sections are emptied by position, together with their offsets, and their neighbours 2,
    // 4, 6 and 9 stay. The raw block goes as well, unless the constructor's second argument is
    // true.
    for (const OndraSDK::OfflineSection* emptied : {&kept.sections[3], &kept.extendSections[7], &kept.extendSections[8]}) {
        EXPECT_FALSE(emptied->isPresent());
        EXPECT_EQ(emptied->offset, 0u);
        EXPECT_TRUE(emptied->body.isEmpty());
    }
    EXPECT_TRUE(kept.sections[2].isPresent());
    EXPECT_EQ(kept.sections[4].offset, 40u);
    EXPECT_TRUE(kept.extendSections[6].isPresent());
    EXPECT_TRUE(kept.extendSections[9].isPresent());
    EXPECT_FALSE(OfflinePicTakedMaterial(*picture, true).offlineSections().rawBlock.isEmpty());
    EXPECT_EQ(offline.getRuleCount(), 1u);
    EXPECT_EQ(offline.getGlobalRule()->owner(), nullptr);

    auto frame = std::make_shared<OndraSDK::OndraAnalysisDataCallBack>();
    OfflinePicTakedMaterial fromFrame(frame);
    EXPECT_EQ(fromFrame.getFileType(), 3);
    EXPECT_EQ(fromFrame.getOfflineData().diagnosisFormulaIndex, 1);
    EXPECT_EQ(fromFrame.getOfflineData().diagnosisLevel, 0);
    EXPECT_EQ(fromFrame.getOfflineData().word1, 1);
    EXPECT_EQ(OfflinePicTakedMaterial("/p.jpg", 1).getFileType(), 3);

    // This is a copy of the record, so changes to it reach the material through setOfflineData().
    OfflineExtraData extra = offline.getOfflineData();
    extra.groupTags = {{3, 2, 0, 0}, {5, 1, 0, 0}};
    offline.setOfflineData(extra);
    offline.setDiagnosisResult(4, 2);
    // Neither setting the record nor the diagnosis counts as a change of the material.
    EXPECT_EQ(offline.getChangeCount(), 0);
    std::unique_ptr<TakedMaterial> clone(offline.clone());
    auto* offlineClone = dynamic_cast<OfflinePicTakedMaterial*>(clone.get());
    ASSERT_NE(offlineClone, nullptr);
    EXPECT_EQ(offlineClone->getOfflineData().diagnosisLevel, 4);
    OfflineExtraData changed = offline.getOfflineData();
    changed.groupTags.clear();
    offline.setOfflineData(changed);
    EXPECT_EQ(offlineClone->getOfflineData().groupTags.size(), 2u) << "the clone has its own list";

    HotPicTakedMaterial hot(*standardPicture());
    CopyOptions options;
    // Copying between hot and offline pictures is refused in both directions; two offline pictures
    // can be copied.
    EXPECT_FALSE(offline.copyTo(&hot, options));
    EXPECT_FALSE(hot.copyTo(&offline, options));
    OfflinePicTakedMaterial target(*v1Picture());
    EXPECT_TRUE(offline.copyTo(&target, options));

    // Names the analysis engine uses.
    extra.manualLevel() = 7;
    EXPECT_EQ(extra.storedDiagnosisLevel, 7);
    extra.conditions(1)[0] = 9;
    EXPECT_EQ(extra.fixedBytes()[812], 9);
    EXPECT_EQ(extra.conditions(3), nullptr);
    EXPECT_EQ(&extra.overflowTable(), &extra.tailData);

    // A material that is not an offline picture answers a new record and keeps nothing.
    hot.setOfflineData(extra);
    EXPECT_EQ(hot.getOfflineData().storedDiagnosisLevel, 0);
}

TEST(OfflinePicture, GroupTags)
{
    OfflinePicTakedMaterial offline(*v1Picture());
    OfflineExtraData extra = offline.getOfflineData();
    extra.groupTags = {{3, 2, 0, 0}, {5, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    offline.setOfflineData(extra);
    // Makes a new rule on each call. A group set through one of them can be read through the next
    // because it is stored in the material's list under the rule's number, not in the rule.
    auto withNumber = [](uint8_t number) {
        RuleInfo info;
        info.byNumber = number;
        return Rule(1, RuleType_Point, info);
    };
    EXPECT_EQ(withNumber(5).getGroupTag(&offline), 1);
    EXPECT_EQ(withNumber(3).getGroupTag(&offline), 2);
    EXPECT_EQ(withNumber(9).getGroupTag(&offline), 0);
    withNumber(3).setGroupTag(4, &offline);
    // The existing entry is updated in place. It sits at index 0 although its number is 3, so
    // entries are found by number and not by position.
    EXPECT_EQ(withNumber(3).getGroupTag(&offline), 4);
    withNumber(4).setGroupTag(6, &offline); // no entry yet: slot 3 of the list
    // A new entry goes to index number - 1, here 4 - 1 = 3, and not to the first blank one, which
    // would be index 2.
    EXPECT_EQ(offline.getOfflineData().groupTags[3].number, 4);
    EXPECT_EQ(withNumber(4).getGroupTag(&offline), 6);
    // Blank entries carry number 0, so a rule numbered 0 would match one of them. It is ignored
    // when setting and reads as group 0.
    withNumber(0).setGroupTag(8, &offline);
    EXPECT_EQ(withNumber(0).getGroupTag(&offline), 0);
    EXPECT_EQ(withNumber(5).getGroupTag(nullptr), 0);

    HotPicTakedMaterial hot(*standardPicture());
    withNumber(3).setGroupTag(4, &hot);
    EXPECT_EQ(withNumber(3).getGroupTag(&hot), 0);

    // Removing a rule clears its group.
    RuleInfo info;
    info.byNumber = 5;
    // The rule has id 7 and number 5. Removal goes by id, but the group to clear is found by
    // number: entry 5 held group 1 until now.
    offline.addRule(new Rule(7, RuleType_Point, info));
    EXPECT_TRUE(offline.removeRule(7));
    EXPECT_EQ(withNumber(5).getGroupTag(&offline), 0);
}
