/*
 * Paints the info overlay and the brand logo on white pixmaps and checks single pixels against a
 * geometry computed here a second time. geometryFor() and logoRectFor() say where band, bar, texts
 * and logo belong; isWhite(), isBand() and isRed() tell which of them a pixel shows. The
 * parameterised tests run once per pixmap width, chosen around the widths where the layout
 * changes. Some of them switch the neutral override, which is shared state and is cleared after
 * each test.
 */
#include "core/palette/exportoverlay.h"
#include "platform/brandkit/brandkit.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int kHeight = 400;

// The overlay geometry, in single precision as the painter computes it.
struct Geometry
{
    // In the order of the fields: band width, bar width, band height, band top, top of the upper
    // text row, height of a text row, top of the lower text row.
    float l, h, g, d, f, c, e;
};

// Below a width of 279 the sizes are fixed and the band takes the full height. From there on they
// grow with the image but keep minimums. For 1000 x 400 the band is 70 wide and 360 high from y =
// 10, the bar is 20 wide, and the lower row starts at 400 - 38 - 16.8 - 10 = 335.2.
Geometry geometryFor(float W, float H)
{
    // The 38 in that example: 0.038 W, the same height as the logo's. It changes at a width of 300
    // and not at 279, so widths from 279 to 299 use the fixed 10 in the otherwise growing layout.
    const float a = W >= 300.0f ? 0.2f * 0.19f * W : 10.0f;
    if (W < 279.0f)
        return {43.0f, 13.0f, H, 0.0f, 0.0f, 0.042f * H, H - 0.042f * H};
    const float c = 0.042f * H;
    const float d = 0.025f * H;
    return {std::max(43.0f, 0.07f * W), std::max(13.0f, 0.02f * W), 0.9f * H, d, 0.025f * H, c, H - a - c - d};
}

QRectF logoRectFor(double W, double H)
{
    // For 1000 x 400 this is 200 x 38 pixels at (0, 362); for a width of 278 it is 52 x 10 at (0,
    // 390).
    return W >= 279.0 ? QRectF(0, H - 0.038 * W, 0.2 * W, 0.038 * W) : QRectF(0, H - 10, 52, 10);
}

QPixmap whitePixmap(int width)
{
    QPixmap pixmap(width, kHeight);
    pixmap.fill(Qt::white);
    return pixmap;
}

QPixmap redBar()
{
    QPixmap bar(10, 60);
    bar.fill(Qt::red);
    return bar;
}

bool isWhite(QRgb p)
{
    return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255;
}

// Black at alpha 100 over white.
bool isBand(QRgb p)
{
    // 255 * (255 - 100) / 255 = 155, with 2 to spare for rounding in the blend.
    const auto near = [](int v) { return std::abs(v - 155) <= 2; };
    return near(qRed(p)) && near(qGreen(p)) && near(qBlue(p));
}

bool isRed(QRgb p)
{
    // Leaves a little room for colour changes when the bar is scaled to its place.
    return qRed(p) >= 250 && qGreen(p) <= 5 && qBlue(p) <= 5;
}

// Pixel x covers the range from x up to x + 1, so rounding down finds the pixel that holds the
// point. The point must lie inside the image.
QRgb at(const QImage& image, double x, double y)
{
    return image.pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

class ExportOverlayTest : public ::testing::TestWithParam<int>
{
protected:
    // The override would otherwise last beyond the test that set it and decide whether later tests
    // see a logo.
    void TearDown() override { BrandkitSpace::BrandkitTestControl::setNeutralOverride(std::nullopt); }
};

} // namespace

TEST_P(ExportOverlayTest, BandBarAndLogoWhereTheGeometrySays)
{
    // Set explicitly, so that the logo is expected whatever the build's own setting is.
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(false);
    const int width = GetParam();
    const float W = static_cast<float>(width);
    const Geometry geo = geometryFor(W, kHeight);
    QPixmap pixmap = whitePixmap(width);
    paintInfoOverlay(pixmap, PaletteBarOverlay{redBar(), QString(), QString()});
    paintBrandLogo(pixmap);
    const QImage image = pixmap.toImage();

    // The band: inside at its left edge, above and below the bar, and nothing beside it.
    const float bandLeft = W - geo.l;
    // Half-way down the band, beside the bar: for a width of 1000 the band starts at x = 930 and
    // the bar at 955, so x = 931 shows the bare band.
    const float middle = geo.d + geo.g / 2;
    EXPECT_TRUE(isBand(at(image, bandLeft + 1, middle))) << width;
    EXPECT_TRUE(isBand(at(image, W - 1, middle))) << width;
    EXPECT_TRUE(isWhite(at(image, bandLeft - 2, middle))) << width;
    EXPECT_TRUE(isBand(at(image, bandLeft + 1, geo.d + 1))) << width;
    EXPECT_TRUE(isBand(at(image, bandLeft + 1, geo.d + geo.g - 2))) << width;
    // In the narrow layout the band starts at y = 0 and fills the height, so there is no white row
    // above or below it to look at.
    if (geo.d >= 2) {
        EXPECT_TRUE(isWhite(at(image, bandLeft + 1, geo.d - 2))) << width;
        EXPECT_TRUE(isWhite(at(image, bandLeft + 1, geo.d + geo.g + 1))) << width;
    }

    // The bar, centred in the band, 6.5 % of the band below its top, 87 % of its height.
    const QRectF bar(W - (geo.h + geo.l) / 2, geo.d + 0.065f * geo.g, geo.h, 0.87f * geo.g);
    EXPECT_TRUE(isRed(at(image, bar.center().x(), bar.center().y()))) << width;
    // The bar's edges fall between pixels, for instance at y = 33.4, and may be blended. The
    // samples therefore keep 1.5 to 2 pixels away from them on either side.
    EXPECT_TRUE(isRed(at(image, bar.left() + 1.5, bar.top() + 1.5))) << width;
    EXPECT_TRUE(isRed(at(image, bar.right() - 1.5, bar.bottom() - 1.5))) << width;
    EXPECT_TRUE(isBand(at(image, bar.left() - 2, bar.center().y()))) << width;
    EXPECT_TRUE(isBand(at(image, bar.right() + 1.5, bar.center().y()))) << width;
    EXPECT_TRUE(isBand(at(image, bar.center().x(), bar.top() - 2))) << width;
    EXPECT_TRUE(isBand(at(image, bar.center().x(), bar.bottom() + 1.5))) << width;

    // The logo in its rectangle at the bottom-left corner.
    const QRectF logo = logoRectFor(width, kHeight);
    // Asks only for something other than white, so the test does not depend on the logo's colours.
    EXPECT_FALSE(isWhite(at(image, logo.center().x(), logo.center().y()))) << width;
    EXPECT_FALSE(isWhite(at(image, logo.left() + 1, logo.bottom() - 1.5))) << width;
    EXPECT_FALSE(isWhite(at(image, logo.right() - 1.5, logo.top() + 1.5))) << width;
    EXPECT_TRUE(isWhite(at(image, logo.right() + 2, logo.center().y()))) << width;
    EXPECT_TRUE(isWhite(at(image, logo.center().x(), logo.top() - 2))) << width;
}

TEST_P(ExportOverlayTest, NeutralBuildPaintsNoLogo)
{
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(true);
    const int width = GetParam();
    const Geometry geo = geometryFor(static_cast<float>(width), kHeight);
    QPixmap pixmap = whitePixmap(width);
    paintBrandLogo(pixmap);
    paintInfoOverlay(pixmap, PaletteBarOverlay{redBar(), QString(), QString()});
    const QImage image = pixmap.toImage();
    const QRectF logo = logoRectFor(width, kHeight);
    // Goes over the whole logo rectangle, rounded outwards, because a few samples could miss a
    // faint trace of a logo.
    for (int y = static_cast<int>(logo.top()); y < kHeight; ++y) {
        for (int x = 0; x < static_cast<int>(std::ceil(logo.right())); ++x)
            ASSERT_TRUE(isWhite(image.pixel(x, y))) << width << " " << x << "," << y;
    }
    // The neutral setting concerns the logo alone; band and bar are still painted.
    EXPECT_TRUE(isBand(at(image, width - geo.l + 1, geo.d + geo.g / 2)));
    EXPECT_TRUE(isRed(at(image, width - (geo.h + geo.l) / 2 + geo.h / 2, geo.d + geo.g / 2)));
}

TEST_P(ExportOverlayTest, TextsStayInTheirRows)
{
    const int width = GetParam();
    const Geometry geo = geometryFor(static_cast<float>(width), kHeight);
    QPixmap pixmap = whitePixmap(width);
    // No bar: the band holds only the two texts.
    paintInfoOverlay(pixmap, PaletteBarOverlay{QPixmap(), QStringLiteral("-20.0"), QStringLiteral("150.0")});
    const QImage image = pixmap.toImage();
    bool upperFound = false;
    bool lowerFound = false;
    // The first column that lies wholly in the band: for a width of 615, 571.95 becomes 572.
    const int left = static_cast<int>(std::ceil(width - geo.l));
    const int bandBottom = static_cast<int>(geo.d + geo.g);
    for (int y = static_cast<int>(geo.d); y < bandBottom; ++y) {
        for (int x = left; x < width; ++x) {
            const QRgb p = image.pixel(x, y);
            // The band has a gray value of about 155, so only clearly brighter pixels count as
            // text; faint edge pixels of the glyphs pass as band.
            if (qGray(p) < 175)
                continue; // band
            // The row is widened to whole pixels: a top of 10 and a height of 16.8 allow y from 10
            // to 27.
            const bool inUpper = y >= std::floor(geo.f) && y <= std::ceil(geo.f + geo.c);
            const bool inLower = y >= std::floor(geo.e) && y <= std::ceil(geo.e + geo.c);
            ASSERT_TRUE(inUpper || inLower) << width << " " << x << "," << y;
            upperFound = upperFound || inUpper;
            lowerFound = lowerFound || inLower;
        }
    }
    // Without these two checks an overlay that painted no text at all would pass the loop.
    EXPECT_TRUE(upperFound) << width;
    EXPECT_TRUE(lowerFound) << width;
}

// 278 and 279 are the two sides of the layout switch, 290 has the growing layout with the fixed 10
// below it, 614 and 615 are the two sides of the band's minimum width, and at 1000 both band and
// bar are above their minimums.
INSTANTIATE_TEST_SUITE_P(Widths, ExportOverlayTest, ::testing::Values(278, 279, 290, 614, 615, 1000));

TEST(ExportOverlayLogoTest, LogoResourceIsLargeEnough)
{
    const QPixmap logo(brandLogoPath());
    ASSERT_FALSE(logo.isNull());
    // The logo's rectangle is 0.2 W wide and so reaches 512 pixels at an image width of 2560.
    EXPECT_GE(logo.width(), 512);
    EXPECT_GE(logo.height(), 288);
}

TEST(ExportOverlayLogoTest, BandWidthSteps)
{
    // 43 pixels up to a width of 614, 0.07 W beyond.
    EXPECT_EQ(geometryFor(614, kHeight).l, 43.0f);
    EXPECT_GT(geometryFor(615, kHeight).l, 43.0f);
    for (int width : {614, 615}) {
        QPixmap pixmap = whitePixmap(width);
        // Even an overlay without bar and texts paints the band.
        paintInfoOverlay(pixmap, PaletteBarOverlay{});
        const QImage image = pixmap.toImage();
        const float l = geometryFor(static_cast<float>(width), kHeight).l;
        // 614 - 43 = 571 and 615 - 43.05 = 571.95, rounded up to 572. The column before must be
        // pure white, so the band's edge may not be blended into it.
        const int firstBand = static_cast<int>(std::ceil(width - l));
        EXPECT_TRUE(isBand(image.pixel(firstBand, 200))) << width;
        EXPECT_TRUE(isWhite(image.pixel(firstBand - 1, 200))) << width;
    }
}
