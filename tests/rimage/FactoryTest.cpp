// File-kind detection, the plain-JPEG kind of the factory, and the rule, AGC and palette
// conversions of standard pictures.
#include "tests/fixtures/rimage_standard_fixture.h"
#include "tests/fixtures/rimage_v1_fixture.h"

#include "rimage/NormalJPEGImage.h"
#include "rimage/OndraJPEG.h"
#include "rimage/StandardBlock.h"
#include "rimage/StandardConversions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace OndraSDK;
using rimage_fixtures::Bytes;

namespace {

FileType typeOf(const Bytes& b) { return fileType(BareBlock(b.data(), b.size())); }

// Builds a small standard picture around the given JPEG. The matrix holds one value per pixel, so
// its four entries must stay in step with the 2 by 2 size.
Bytes standardFile(const Bytes& jpeg)
{
    rimage_fixtures::StandardPictureFields f;
    f.width = 2;
    f.height = 2;
    f.matrix = {1, 2, 3, 4};
    return rimage_fixtures::rimageStandardPicture(jpeg, f);
}

} // namespace

TEST(Factory, FileTypeTable)
{
    const Bytes jpeg = rimage_fixtures::rimageTaggedJpeg(32, 24, 1);
    const Bytes v1 = v1fix::build(rimage_fixtures::rimageSmallV1Spec()).bytes;
    EXPECT_EQ(fileType(BareBlock()), FileTypeNone);
    EXPECT_EQ(fileType(BareBlock(jpeg.data(), 0)), FileTypeNone);
    EXPECT_EQ(typeOf(v1), FileTypeOndraRImageV1);
    EXPECT_EQ(typeOf(standardFile(jpeg)), FileTypeStandardRImage);
    EXPECT_EQ(typeOf(jpeg), FileTypeNormalJPEG);
    // A V1 file that also ends with the standard magic counts as V1.
    Bytes both = v1;
    // Both signatures are now present, one recognised by the V1 check and one at the end of the
    // file, so the result shows which check wins.
    both.insert(both.end(), std::begin(STANDARD_MAGIC), std::end(STANDARD_MAGIC));
    EXPECT_EQ(typeOf(both), FileTypeOndraRImageV1);
    EXPECT_EQ(typeOf(v1fix::pattern(5000, 3)), FileTypeNone);
    // A standard picture with a damaged JPEG part: only the trailer counts.
    Bytes damaged = standardFile(jpeg);
    // Wiping the first 64 bytes destroys the JPEG header, so the file can no longer pass as a
    // plain JPEG and only its end can identify it.
    std::memset(damaged.data(), 0, 64);
    EXPECT_EQ(typeOf(damaged), FileTypeStandardRImage);
    // Fewer than 16 bytes of a JPEG header: whatever the decoder's query says, never 4.
    for (size_t n = 1; n < 16; ++n) {
        // Each prefix is copied into its own vector, so a read past n bytes leaves the allocation
        // instead of quietly finding the rest of the JPEG.
        const FileType t = typeOf(Bytes(jpeg.begin(), jpeg.begin() + long(n)));
        EXPECT_TRUE(t == FileTypeNone || t == FileTypeNormalJPEG) << n;
    }
}

TEST(Factory, NormalJpegCreateAndSave)
{
    const Bytes jpeg = rimage_fixtures::rimageTaggedJpeg(48, 32, 2, {"2024:07:14 14:00:00", "CALIDREX", "Red", {}});
    // The factory returns a raw pointer that the caller owns, or null when the bytes are not
    // usable; the unique_ptr takes over the deletion.
    std::unique_ptr<NormalJPEGImage> p(ImageFactory::createNormalJPEGImage(BareBlock(jpeg.data(), jpeg.size())));
    ASSERT_TRUE(p);
    const Image img = p->thermalJPEG();
    EXPECT_EQ(img.format, 6);
    EXPECT_EQ(img.width, 48);
    EXPECT_EQ(img.height, 32);
    // The stored data is the input byte for byte, not a re-encoded picture.
    EXPECT_EQ(Bytes(img.data.bytes(), img.data.bytes() + img.data.length), jpeg);
    EXPECT_TRUE(p->capability().empty());
    // A standard picture opened as a plain JPEG keeps the whole file.
    const Bytes standard = standardFile(jpeg);
    std::unique_ptr<NormalJPEGImage> s(ImageFactory::createNormalJPEGImage(BareBlock(standard.data(), standard.size())));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->thermalJPEG().data.length, standard.size());
    EXPECT_EQ(ImageFactory::createNormalJPEGImage(BareBlock()), nullptr);
    const Bytes junk = v1fix::pattern(100, 1);
    EXPECT_EQ(ImageFactory::createNormalJPEGImage(BareBlock(junk.data(), junk.size())), nullptr);

    // Saving shares the chosen buffer.
    SharedBlock out;
    // The replacement image is empty here, so saving falls back to the picture's own bytes.
    // Comparing pointers, not contents, proves that no copy was made.
    ASSERT_TRUE(ImageFactory::saveNormalJPEGImage(out, p.get(), Image()));
    EXPECT_EQ(out.bytes(), p->thermalJPEG().data.bytes());
    EXPECT_EQ(out.length, jpeg.size());
    Image replacement;
    replacement.format = 6;
    replacement.data.assign(junk.data(), junk.size());
    // The format decides, not the content: the junk bytes were refused by the factory above, yet
    // are accepted here because the image is marked 6.
    ASSERT_TRUE(ImageFactory::saveNormalJPEGImage(out, p.get(), replacement));
    EXPECT_EQ(out.bytes(), replacement.data.bytes());
    replacement.format = 2;  // not a JPEG buffer: the picture's own bytes
    ASSERT_TRUE(ImageFactory::saveNormalJPEGImage(out, p.get(), replacement));
    EXPECT_EQ(out.bytes(), p->thermalJPEG().data.bytes());
    EXPECT_FALSE(ImageFactory::saveNormalJPEGImage(out, nullptr, Image()));
}

TEST(StandardConversions, RuleItemFromEntry)
{
    RuleTagEntry e;
    // Clears every field first, so the point coordinates not set below are known to be 0.
    std::memset(&e, 0, sizeof e);
    e.typeCode = 5;  // ellipse
    e.pointCount = 3;
    e.points[0][0] = 500;
    e.points[0][1] = 500;
    // An ellipse entry holds its centre, then a horizontal and a vertical radius, in thousandths
    // of width - 1 and height - 1. For 641 by 481 the centre is 500 * 640 / 1000 = 320 and 240,
    // and the radii are 64 and 24. The result is the bounding box, from (256, 216) to (384, 264).
    e.points[1][0] = 100;
    e.points[2][1] = 50;
    e.emissivity = 0.5f;
    // The name fills all 32 bytes and has no terminating zero, so the reader must stop at the
    // field's size.
    std::memcpy(e.name, "ELLIPSE-NAME-OF-THIRTY-TWO-BYTES", 32);
    MeasureRuleItem r = rule_item_from_entry(e, 641, 481);
    // Known codes are one lower than the item type, so 5 becomes 6. Emissivity is scaled by 65536,
    // which turns 0.5 into 32768.
    EXPECT_EQ(r.type, 6);
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_EQ(r.points[0].x, 256);
    EXPECT_EQ(r.points[0].y, 216);
    EXPECT_EQ(r.points[1].x, 384);
    EXPECT_EQ(r.points[1].y, 264);
    EXPECT_EQ(r.emissivity, 32768);
    EXPECT_EQ(r.name, "ELLIPSE-NAME-OF-THIRTY-TWO-BYTES");
    // Width and height 0: coordinates 0.
    r = rule_item_from_entry(e, 0, 0);
    EXPECT_EQ(r.points[1].x, 0);
    EXPECT_EQ(r.points[1].y, 0);
    // A rectangle stored with four corners: the first and the third.
    e.typeCode = 3;
    e.pointCount = 4;
    // Index 2 is the corner opposite index 0. With a 101 by 201 frame, 1000 maps to the last
    // pixel, (100, 200), and 500 maps to x = 50.
    e.points[2][0] = 1000;
    e.points[2][1] = 1000;
    r = rule_item_from_entry(e, 101, 201);
    EXPECT_EQ(r.type, 4);
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_EQ(r.points[0].x, 50);
    EXPECT_EQ(r.points[1].x, 100);
    EXPECT_EQ(r.points[1].y, 200);
    // An ellipse with another count has no points; unknown codes are points.
    e.typeCode = 6;
    e.pointCount = 2;
    EXPECT_TRUE(rule_item_from_entry(e, 100, 100).points.empty());
    e.typeCode = 200;
    // The count comes from the file and can be any value; the result is capped at ten points.
    e.pointCount = 0xFFFFFFFFu;
    r = rule_item_from_entry(e, 100, 100);
    EXPECT_EQ(r.type, 2);
    EXPECT_EQ(r.points.size(), 10u);
}

TEST(StandardConversions, RuleEntryFromItemAndBack)
{
    // Each row gives an item type, its pixel points and the point count expected in the entry. The
    // counts can differ: a rectangle's two corners are stored as four, and the two points of types
    // 6 and 7 as three.
    const struct { int32_t type; std::vector<MeasurePoint> points; uint32_t count; } rows[] = {
        {2, {{320, 240}}, 1},
        {3, {{0, 0}, {640, 480}}, 2},
        {4, {{10, 20}, {600, 400}}, 4},
        {5, {{0, 0}, {640, 0}, {320, 480}}, 3},
        {6, {{100, 100}, {300, 200}}, 3},
        {7, {{100, 100}, {300, 300}}, 3},
        {8, {{0, 0}, {10, 10}, {20, 0}}, 3},
        {9, {{5, 5}}, 1},
    };
    for (const auto& row : rows) {
        MeasureRuleItem item;
        item.type = row.type;
        item.id = 7;
        item.name = "R";
        item.points = row.points;
        item.emissivity = 62259;
        item.distance = 8192 * 3;
        item.reflectedTemperature = -8192 * 5;
        // A width of 641 spreads 640 pixel steps over 1000 stored steps, so whole pixels survive
        // the trip. Frames wider than 1001 pixels would have pixels that share a stored value.
        const RuleTagEntry e = rule_entry_from_item(item, 641, 481);
        EXPECT_EQ(e.pointCount, row.count) << row.type;
        const MeasureRuleItem back = rule_item_from_entry(e, 641, 481);
        EXPECT_EQ(back.type, row.type);
        EXPECT_EQ(back.id, 7);
        EXPECT_EQ(back.distance, item.distance);
        EXPECT_EQ(back.reflectedTemperature, item.reflectedTemperature);
        // Emissivity passes through a float fraction, so it may come back one unit off; distance
        // and temperature must match exactly.
        EXPECT_NEAR(back.emissivity, item.emissivity, 1);
        if (row.type == 2 || row.type == 3 || row.type == 4 || row.type == 8) {
            ASSERT_EQ(back.points.size(), row.points.size()) << row.type;
            for (size_t i = 0; i < row.points.size(); ++i) {
                EXPECT_EQ(back.points[i].x, row.points[i].x) << row.type;
                EXPECT_EQ(back.points[i].y, row.points[i].y) << row.type;
            }
        }
    }
    // Below two pixels: coordinates 0; out-of-frame values are clamped; no points for a
    // rectangle with one point or an ellipse with three.
    MeasureRuleItem item;
    item.type = 2;
    item.points = {{700, -5}};
    // A width of 1 or a height of 0 leaves no span to divide by, so this case has to be handled
    // before scaling.
    RuleTagEntry e = rule_entry_from_item(item, 1, 0);
    EXPECT_EQ(e.points[0][0], 0u);
    EXPECT_EQ(e.points[0][1], 0u);
    e = rule_entry_from_item(item, 641, 481);
    // 700 of 640 would scale to about 1094 and is held at 1000; -5 is held at 0.
    EXPECT_EQ(e.points[0][0], 1000u);
    EXPECT_EQ(e.points[0][1], 0u);
    item.type = 4;
    // The item still has the single point set above, which cannot define a rectangle.
    EXPECT_EQ(rule_entry_from_item(item, 641, 481).pointCount, 0u);
    item.type = 6;
    item.points = {{1, 1}, {2, 2}, {3, 3}};
    EXPECT_EQ(rule_entry_from_item(item, 641, 481).pointCount, 0u);
    item.type = 1;
    // Type 1 does not follow the one-lower rule, which would give 0; it is written as code 1.
    EXPECT_EQ(rule_entry_from_item(item, 641, 481).typeCode, 1);
}

TEST(StandardConversions, AgcTexts)
{
    auto flag = [](const std::string& t) {
        char field[32] = {};
        // Text of 32 bytes or more fills the field and leaves no terminating zero, as in the
        // stored format.
        std::memcpy(field, t.data(), std::min<size_t>(32, t.size()));  // a field of 32 bytes
        return agc_flag_from_text(field);
    };
    EXPECT_EQ(flag("Industry-Linear"), 0);
    EXPECT_EQ(flag("Industry-Histogram"), 1);
    // The name takes 18 bytes and the spaces 14, exactly 32, so the second name is cut off and the
    // trailing spaces must not spoil the match.
    EXPECT_EQ(flag("Industry-Histogram" + std::string(14, ' ') + "Industry-Linear"), 1);  // beyond 32 bytes
    // A stray byte in front prevents the match, so the result falls back to linear.
    EXPECT_EQ(flag("\x80Industry-Histogram"), 0);
    EXPECT_EQ(flag(""), 0);
    EXPECT_EQ(flag(std::string(32, 'A')), 0);
    EXPECT_EQ(agc_text_from_flag(1), "Industry-Histogram");
    EXPECT_EQ(agc_text_from_flag(0), "Industry-Linear");
    EXPECT_EQ(agc_text_from_flag(7), "Industry-Linear");
    for (int32_t f : {0, 1})
        EXPECT_EQ(flag(agc_text_from_flag(f)), f);
}

TEST(StandardConversions, PaletteTexts)
{
    char name[32];
    uint32_t coloration = 99;
    int32_t reversed = 0;
    // Every named palette and every coloration type round-trips.
    for (uint32_t type = 1; type <= 16; ++type) {
        for (bool rev : {false, true}) {
            palette_text_from_type(type, rev, name, coloration);
            EXPECT_EQ(coloration, 0u);
            // The file's reverse flag is passed as 0, so a reversed result can only come from the
            // name.
            EXPECT_EQ(palette_type_from_text(name, coloration, 0, reversed), type) << name;
            EXPECT_EQ(reversed, rev ? 1 : 0) << name;
        }
    }
    // Type and code do not run in parallel: 129 and 130 are swapped, and so are 133 and 134, so a
    // fixed offset cannot replace the table.
    const std::pair<uint32_t, uint32_t> colorations[] = {{129, 2}, {130, 1}, {131, 3}, {132, 4},
                                                         {133, 6}, {134, 5}, {135, 7}};
    for (const auto& [type, code] : colorations) {
        palette_text_from_type(type, false, name, coloration);
        EXPECT_EQ(coloration, code);
        EXPECT_EQ(name[0], 0);
        // With an empty name the coloration code selects the type, and the flag passed in decides
        // reversal.
        EXPECT_EQ(palette_type_from_text(name, coloration, 1, reversed), type);
        EXPECT_EQ(reversed, 1);  // the file's reverse flag
    }
    palette_text_from_type(3, false, name, coloration);
    EXPECT_STREQ(name, "RAINBOW");
    // Type 99 is neither a named palette nor a coloration, so it gets the fallback name.
    palette_text_from_type(99, false, name, coloration);
    EXPECT_STREQ(name, "IRONRED2");
    char unknown[32] = "NOPALETTE";
    EXPECT_EQ(palette_type_from_text(unknown, 0, 0, reversed), 14u);
    char rain[32] = "REVERSE_RAIN";
    EXPECT_EQ(palette_type_from_text(rain, 0, 0, reversed), 15u);
    EXPECT_EQ(reversed, 1);
    char full[32];
    // No terminating zero anywhere in the field: the lookup must stay within 32 bytes and then
    // fall back to 14.
    std::memset(full, 'A', 32);
    EXPECT_EQ(palette_type_from_text(full, 0, 0, reversed), 14u);
}
