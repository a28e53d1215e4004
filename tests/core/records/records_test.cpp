/*
 * Checks the memory layout of the fusion records at compile time and the empty state of newly made
 * records at run time. A change to the order, size or padding of the words stops the build, while
 * a member left without its initial value fails the test.
 */
#include "core/records/imagematch.h"
#include "core/records/paletteoverlay.h"
#include "core/records/pictureinfo.h"
#include "core/records/rulerecords.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

// The fusion and alignment records are word blocks that other code copies as a whole.
static_assert(sizeof(FusionMatchBlock) == 7 * 4, "seven 32-bit words");
// The ratio is the fifth word and the height the seventh.
static_assert(offsetof(FusionMatchBlock, basicRatio) == 16 && offsetof(FusionMatchBlock, height) == 24, "word order");
static_assert(sizeof(ImageMatchParam) == (3 + 5 + 32) * 4, "forty 32-bit words");
// Three head words put the ratio at 3 x 4 = 12, and four more words put the last offset at 28.
static_assert(offsetof(ImageMatchParam, basic_ratio) == 12 && offsetof(ImageMatchParam, offset_ver) == 28, "word order");
// offsetof is only unconditionally supported for standard-layout types.
static_assert(std::is_standard_layout<ImageMatchParam>::value, "plain words");

TEST(RecordsTest, NewRecordsAreEmpty)
{
    // A const object without an initialiser compiles only if its type sets up its own members.
    const PictureInfo picture;
    EXPECT_EQ(picture.iPictureType, 0);
    EXPECT_EQ(picture.iCacheId, 0);
    EXPECT_EQ(picture.wWidth, 0);
    EXPECT_EQ(picture.wHeight, 0);
    EXPECT_EQ(picture.byBitsPerPixel, 0);
    EXPECT_TRUE(picture.isEmpty());

    const RuleInfo rule;
    EXPECT_EQ(rule.iPointCount, 0u);
    // The points are checked although the count is 0, so stale coordinates cannot hide behind it.
    for (const RulePoint& p : rule.points)
        EXPECT_TRUE(p.x == 0 && p.y == 0);
    for (uint8_t option : rule.byOptions)
        EXPECT_EQ(option, 0);
    EXPECT_EQ(rule.iAlarmType, 0);
    EXPECT_EQ(rule.fEmissivity, 0.0f);

    const ArithmeticRuleInfo arithmetic;
    EXPECT_TRUE(arithmetic.strName.empty() && arithmetic.strExpression.empty());
    EXPECT_EQ(arithmetic.iFirstRuleId, 0);
    EXPECT_EQ(arithmetic.fSecondConst, 0.0f);

    const ImageMatchParam match;
    for (int32_t w : match.head)
        EXPECT_EQ(w, 0);
    for (int32_t w : match.tail)
        EXPECT_EQ(w, 0);
    EXPECT_EQ(match.basic_ratio | match.scale_hor | match.scale_ver | match.offset_hor | match.offset_ver, 0);

    const PaletteBarOverlay overlay;
    EXPECT_TRUE(overlay.barPixmap.isNull());
    EXPECT_TRUE(overlay.lowerText.isEmpty() && overlay.upperText.isEmpty());

    // The numeric values are pinned, so inserting an enumerator before these would fail here.
    EXPECT_EQ(RuleType_Global, 1);
    EXPECT_EQ(RuleType_Polyline, 8);
    EXPECT_EQ(RuleType_Other, 9);
}
