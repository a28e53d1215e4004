// The seed corpus of the radiometric-material views harness: pictures built with the
// library's setters and written by it, made here and compared with the committed files
// (CALIDREX_WRITE_SEEDS=1 rewrites them).
#include "tests/app/control/material/material_fixtures.h"
#include "tests/fixtures/seeds_corpus.h"

#include "rimage/OndraJPEG.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

SeedCorpus::Seeds viewSeeds()
{
    using namespace MaterialFixtures;
    auto v1 = v1Picture(true);
    // A local value is changed here, so it has to be set back on the picture below to have an
    // effect.
    OndraSDK::MeasureRuleInfo rules = v1->measureRuleInfo();
    OndraSDK::MeasureRuleItem rect;
    rect.type = 4;
    rect.id = 1;
    rect.name = "R1";
    rect.points = {{2, 3}, {12, 13}};
    rules.rules.push_back(rect);
    OndraSDK::ArithmeticRuleItem delta;
    delta.name = "D1";
    delta.operation = 1;
    // The first operand is the rectangle with id 1 above; the 100 in the second operand's fields
    // marks a constant.
    delta.firstRuleId = 1;
    delta.secondRuleId = 100;
    delta.secondOperandKind = 100;
    // Temperatures are whole numbers in steps of 1/8192 degree, so 20 degrees is 163840.
    delta.secondTemperature = 20 * 8192;
    rules.arithmeticRules.push_back(delta);
    v1->setMeasureRuleInfo(rules);
    // Only the third level is set, so a reader has to cope with two levels of zero.
    OndraSDK::AlarmGearInfo alarms{0, 0, 50 * 8192};
    v1->setAlarmGearInfo(alarms);
    OndraSDK::ImagePaletteParameters palette = v1->imagePaletteParams();
    palette.paletteType = 0;
    v1->setImagePaletteParams(palette);
    return {
        {"v1_rules", savedPicture(*v1)},
        {"v1_no_visible", savedPicture(*v1Picture(false))},
        {"standard", savedPicture(*standardPicture())},
    };
}

} // namespace

TEST(IRViewSeeds, CorpusIsAsCommitted)
{
    const SeedCorpus::Seeds seeds = viewSeeds();
    // An empty result means that writing failed; this names the picture before the corpus is
    // compared as a whole.
    for (const auto& [name, bytes] : seeds)
        EXPECT_FALSE(bytes.empty()) << name;
    EXPECT_THAT(SeedCorpus::corpusFaults("ir_material_views", seeds), testing::IsEmpty());
}
