// The picture entities: scaled source, palette bar, owner-supplied picture and the content
// page thumbnail.
#include "app/ui/graphicsItem/outputpixmap.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "tests/support/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

using namespace Tarvik;
using GraphicsTest::DrawOp;

namespace {

QPixmap solid(const QSize& size, const QColor& color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// Both pictures start null, and a test sets the ones it needs. A null view picture is what makes
// the entities fall back to their default picture.
class FakeSource : public OutputPixmap
{
public:
    QPixmap pixmap() override { return full; }
    QPixmap viewPixmap() override { return view; }
    QPixmap full;
    QPixmap view;
};

// Expected colours of the palette strip and of the area around the default picture.
const QColor kPaletteBackground(31, 36, 44);
const QColor kPlaceholder(230, 230, 230);

// The size must be the one the image was rendered with, at scale 1, or the point maps to the wrong
// pixel.
QColor at(const QImage& image, const QSize& size, const QPointF& itemPoint)
{
    return GraphicsTest::pixelColor(image, GraphicsTest::imagePixel(size, 1, itemPoint));
}

} // namespace

TEST(PixmapEntity, RescalesOncePerSizeAndNothingWithoutSource)
{
    PixmapEntity empty;
    empty.setRect(QRectF(0, 0, 40, 30));
    EXPECT_TRUE(GraphicsTest::recordPaint(&empty, 1).empty());
    empty.setRect(QRectF(0, 0, 80, 60));
    EXPECT_TRUE(GraphicsTest::recordPaint(&empty, 1).empty());
    // A rectangle alone gives no shape; without a picture there is nothing to hit.
    EXPECT_TRUE(empty.shape().isEmpty());

    PixmapEntity entity;
    entity.setPixmap(solid(QSize(200, 100), Qt::green));
    entity.setRect(QRectF(-20, -10, 40.4, 30));
    auto ops = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&entity, 1), DrawOp::Pixmap);
    ASSERT_EQ(ops.size(), 1u);
    // The scaled copy has whole pixels, so 40.4 x 30 becomes 40 x 30. The 200 x 100 source is
    // stretched without keeping its proportions.
    EXPECT_EQ(ops[0].pixmapSize, QSize(40, 30));
    EXPECT_EQ(ops[0].rects[0].topLeft(), QPointF(-20, -10));
    // A pixmap's cache key changes when its content is replaced, so an equal key after a second
    // paint proves that the scaled copy was reused.
    const qint64 key = entity.scaledPixmap().cacheKey();
    GraphicsTest::recordPaint(&entity, 1);
    EXPECT_EQ(entity.scaledPixmap().cacheKey(), key);
    entity.setRect(QRectF(0, 0, 50, 30));
    GraphicsTest::recordPaint(&entity, 1);
    EXPECT_NE(entity.scaledPixmap().cacheKey(), key);
    EXPECT_EQ(entity.scaledPixmap().size(), QSize(50, 30));
    entity.setPixmap(solid(QSize(10, 10), Qt::red));
    // A new source drops the scaled copy at once; otherwise the old picture would show until the
    // size changed.
    EXPECT_TRUE(entity.scaledPixmap().isNull());
}

TEST(PseudoColorEntity, BarBetweenTheTexts)
{
    const QSize size(200, 360);
    PseudoColorEntity entity;
    entity.setRect(QRectF(-60, -150, 120, 300));
    entity.upperText = QStringLiteral("80.0°C");
    entity.lowerText = QStringLiteral("20.0°C");
    entity.setPixmap(solid(QSize(16, 256), Qt::green));
    const QImage image = GraphicsTest::renderToImage(&entity, size, 1);
    // x + 67 is the middle of the bar, which starts at 57 and is 20 wide. x + 20 lies to the left
    // of it and must show the background.
    EXPECT_EQ(at(image, size, QPointF(-60 + 67, -150 + 150)), QColor(Qt::green));
    EXPECT_EQ(at(image, size, QPointF(-60 + 20, -150 + 150)), kPaletteBackground);
    const auto pixmaps = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&entity, 1), DrawOp::Pixmap);
    ASSERT_EQ(pixmaps.size(), 1u);
    // The bar leaves 24 above and below for the texts: 300 - 2 * 24 = 252. Across, it is not
    // centred in the strip, whose middle is at 60.
    EXPECT_EQ(pixmaps[0].rects[0], QRectF(-60 + 57, -150 + 24, 20, 252));
    const auto texts = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&entity, 1), DrawOp::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, entity.upperText);
    EXPECT_EQ(texts[1].text, entity.lowerText);
    EXPECT_EQ(texts[0].penColor(), QColor(255, 255, 255, 178));

    entity.clear();
    // clear() empties the palette and both texts but leaves the rectangle, so the strip can still
    // be painted below.
    EXPECT_TRUE(entity.pixmap().isNull() && entity.upperText.isEmpty() && entity.lowerText.isEmpty());
    entity.upperText = QStringLiteral("80.0°C");
    const auto withoutPalette = GraphicsTest::recordPaint(&entity, 1);
    EXPECT_TRUE(GraphicsTest::opsOfKind(withoutPalette, DrawOp::Pixmap).empty());
    // One text is set and one is empty; the empty one makes no draw call.
    EXPECT_EQ(GraphicsTest::opsOfKind(withoutPalette, DrawOp::Text).size(), 1u);
    const QImage plain = GraphicsTest::renderToImage(&entity, size, 1);
    // The point that was green with a palette now shows the background.
    EXPECT_EQ(at(plain, size, QPointF(-60 + 67, -150 + 150)), kPaletteBackground);
}

// Texts wider than a narrow strip are set smaller so that they show whole: a text cut by the
// strip's edges leaves ink in the strip's first or last column.
TEST(PseudoColorEntity, TextsFitANarrowStrip)
{
    const QSize size(200, 360);
    PseudoColorEntity entity;
    entity.setRect(QRectF(-30, -150, 60, 300));
    entity.upperText = QStringLiteral("1500.0°F");
    entity.lowerText = QStringLiteral("-40.0°F");
    entity.setPixmap(solid(QSize(16, 256), Qt::green));
    const QImage image = GraphicsTest::renderToImage(&entity, size, 1);
    const QPoint topLeft = GraphicsTest::imagePixel(size, 1, QPointF(-30, -150));
    // The strip ends at 30 and 150, so its last column and row begin at 29 and 149.
    const QPoint bottomRight = GraphicsTest::imagePixel(size, 1, QPointF(29, 149));
    // Counts the light pixels of one column. The background's lightness is about (31 + 44) / 2 =
    // 37, well under 90, while the pale text lies above it.
    auto inkIn = [&](int x, int top, int bottom) {
        int ink = 0;
        for (int y = top; y <= bottom; ++y)
            ink += image.pixelColor(x, y).lightness() > 90 ? 1 : 0;
        return ink;
    };
    // Bands of 24 rows at the top and bottom, where the texts stand. The green bar must stay out
    // of them, since its lightness of 127 would count as ink.
    for (const auto& band : {std::make_pair(topLeft.y(), topLeft.y() + 23),
                             std::make_pair(bottomRight.y() - 23, bottomRight.y())}) {
        EXPECT_EQ(inkIn(topLeft.x(), band.first, band.second), 0) << "band at " << band.first;
        EXPECT_EQ(inkIn(bottomRight.x(), band.first, band.second), 0) << "band at " << band.first;
        int inside = 0;
        for (int x = topLeft.x(); x <= bottomRight.x(); ++x)
            inside += inkIn(x, band.first, band.second);
        // Without this check the two edge checks would also pass if no text were drawn at all.
        EXPECT_GT(inside, 20) << "the text of the band at " << band.first << " is drawn";
    }
}

TEST(UseOutputPixmapEntity, ViewPictureOrPlaceholder)
{
    FakeSource source;
    source.full = solid(QSize(300, 200), Qt::red);
    UseOutputPixmapEntity entity(&source);
    EXPECT_TRUE(entity.shape().isEmpty());
    // Both getters hand out the source's full picture, not the view picture, which is still null
    // here.
    EXPECT_EQ(entity.pixmap().size(), QSize(300, 200));
    EXPECT_EQ(entity.exportPixmap().size(), QSize(300, 200));

    // Larger than the default picture: the picture sits centred at its own size.
    entity.setRect(QRectF(-100, -60, 200, 120));
    const QSize size(240, 160);
    QImage image = GraphicsTest::renderToImage(&entity, size, 1);
    // These points lie 5 inside two opposite corners, outside the centred picture, so the
    // placeholder colour must show.
    EXPECT_EQ(at(image, size, QPointF(-95, -55)), kPlaceholder);
    EXPECT_EQ(at(image, size, QPointF(95, 55)), kPlaceholder);
    auto pixmaps = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&entity, 1), DrawOp::Pixmap);
    ASSERT_EQ(pixmaps.size(), 1u);
    EXPECT_EQ(pixmaps[0].pixmapSize, QSize(64, 48));
    // The default picture is 64 x 48 in a cell of 200 x 120, which leaves (200 - 64) / 2 = 68 and
    // (120 - 48) / 2 = 36 on each side.
    EXPECT_EQ(pixmaps[0].rects[0].topLeft(), QPointF(-100 + 68, -60 + 36));

    // Smaller: stretched to the cell.
    entity.setRect(QRectF(0, 0, 40, 30));
    pixmaps = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&entity, 1), DrawOp::Pixmap);
    ASSERT_EQ(pixmaps.size(), 1u);
    EXPECT_EQ(pixmaps[0].pixmapSize, QSize(40, 30));
    EXPECT_EQ(pixmaps[0].rects[0].topLeft(), QPointF(0, 0));

    // A view picture is drawn unscaled.
    source.view = solid(QSize(20, 10), Qt::blue);
    pixmaps = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&entity, 1), DrawOp::Pixmap);
    ASSERT_EQ(pixmaps.size(), 1u);
    EXPECT_EQ(pixmaps[0].pixmapSize, QSize(20, 10));
    // With a view picture the placeholder background is not filled either.
    EXPECT_TRUE(GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&entity, 1), DrawOp::Rects).empty());

    UseOutputPixmapEntity orphan(nullptr);
    // A null source is allowed and gives null pictures.
    EXPECT_TRUE(orphan.pixmap().isNull() && orphan.exportPixmap().isNull());
}

TEST(ContentPageOutputPixmapEntity, ThumbnailAndTextLines)
{
    FakeSource source;
    // 127 is the page width of 143 less a margin of 8 on both sides, so the thumbnail fills the
    // width exactly.
    source.view = solid(QSize(127, 90), Qt::green);
    ContentPageOutputPixmapEntity entity(&source);
    entity.setRect(QRectF(-71, -81, 143, 163));
    const auto ops = GraphicsTest::recordPaint(&entity, 1);
    const auto pixmaps = GraphicsTest::opsOfKind(ops, DrawOp::Pixmap);
    ASSERT_EQ(pixmaps.size(), 1u);
    EXPECT_EQ(pixmaps[0].rects[0], QRectF(-71 + 8, -81 + 8, 127, 90));
    const auto bars = GraphicsTest::opsOfKind(ops, DrawOp::Path);
    // An assertion, because the loop below indexes five entries. Below the picture 163 - 16 - 90 =
    // 57 is left, room for five steps of 10.
    ASSERT_EQ(bars.size(), 5u);
    // Short and full lines alternate; the short one is half of 127 in whole pixels, 63.
    const double widths[] = {63, 127, 63, 127, 63};
    // Page top, margin of 8, picture height of 90 and a gap of 4. Each bar is 6 high and the next
    // starts 10 further down, which leaves 4 between them.
    double top = -81 + 8 + 90 + 4;
    for (int i = 0; i < 5; ++i) {
        const QRectF bar = bars[i].path.boundingRect();
        EXPECT_NEAR(bar.width(), widths[i], 1e-9) << "bar " << i;
        EXPECT_NEAR(bar.top(), top, 1e-9) << "bar " << i;
        EXPECT_NEAR(bar.height(), 6, 1e-9);
        EXPECT_EQ(bars[i].brush.color(), QColor(0, 0, 0, 40));
        EXPECT_EQ(bars[i].penColor(), QColor(Qt::white));
        top += 10;
    }
    const QSize size(160, 180);
    const QImage image = GraphicsTest::renderToImage(&entity, size, 1);
    EXPECT_EQ(at(image, size, QPointF(-71 + 8 + 60, -81 + 8 + 45)), QColor(Qt::green));
    // Three from the left edge is inside the margin, so the white page shows beside the bars.
    EXPECT_EQ(at(image, size, QPointF(-71 + 3, -81 + 150)), QColor(Qt::white));

    // Too short for two bars: none.
    entity.setRect(QRectF(0, 0, 143, 90 + 16 + 19));
    EXPECT_TRUE(GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&entity, 1), DrawOp::Path).empty());

    // Without a picture the default one, fitted to the page width less 16.
    FakeSource none;
    ContentPageOutputPixmapEntity fallback(&none);
    fallback.setRect(QRectF(0, 0, 143, 163));
    const auto defaults = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&fallback, 1), DrawOp::Pixmap);
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].pixmapSize.width(), 127);
}
