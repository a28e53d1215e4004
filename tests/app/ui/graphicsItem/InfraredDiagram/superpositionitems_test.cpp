// The superposition preview items: logo line, parameter box, palette bar, preview rule.
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/superpositionitems.h"
#include "platform/brandkit/brandkit.h"
#include "tests/support/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGraphicsPixmapItem>

using namespace Tarvik;
using GraphicsTest::DrawOp;

namespace {

// Height of one 8 point text line on this machine. Font metrics differ between platforms, so the
// tests derive their expected sizes from this value instead of fixed pixel numbers.
double previewLineHeight()
{
    QFont font;
    font.setPointSize(8);
    return QFontMetricsF(font).height();
}

// Holds the neutral override for the enclosing block. The destructor sets nullopt, not the value
// found on entry, so nested scopes would lose the outer setting; the tests here use one scope
// after the other.
struct NeutralScope
{
    explicit NeutralScope(bool neutral) { BrandkitSpace::BrandkitTestControl::setNeutralOverride(neutral); }
    ~NeutralScope() { BrandkitSpace::BrandkitTestControl::setNeutralOverride(std::nullopt); }
};

TEST(SuperpositionItems, LogoIsOneLineWithoutLogoWhenNeutral)
{
    const double h = previewLineHeight();
    SuperPositionLogoItem logo;
    {
        // The same logo item is used in both blocks, so its height and painting have to follow the
        // override in force at the call, not the one at construction.
        NeutralScope neutral(true);
        EXPECT_DOUBLE_EQ(logo.boundingRect().height(), h);
        EXPECT_TRUE(GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&logo, 1), DrawOp::Pixmap).empty());
    }
    {
        NeutralScope branded(false);
        // Two text lines with a gap of 2: a line height of 13 gives 28, and the logo pixmap then
        // starts at int(13 + 2) = 15.
        EXPECT_DOUBLE_EQ(logo.boundingRect().height(), 2 * h + 2);
        const auto pixmaps = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&logo, 1), DrawOp::Pixmap);
        ASSERT_EQ(pixmaps.size(), 1u);
        EXPECT_EQ(pixmaps[0].rects.at(0).top(), int(h + 2));
    }
    EXPECT_EQ(logo.type(), 66112);
}

TEST(SuperpositionItems, ParameterBoxHoldsOneLinePerFlag)
{
    const double h = previewLineHeight();
    SuperPositionTempParamItem params;
    // With these two flags off, one line is left, the distance that is switched off at the end of
    // the test.
    params.setShowAmbientTemperature(false);
    params.setShowEmissivity(false);
    const QRect bounds = params.boundingRect().toRect();
    const auto ops = GraphicsTest::recordPaint(&params, 1);
    const auto texts = GraphicsTest::opsOfKind(ops, DrawOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].text.startsWith("0.9"));
    EXPECT_EQ(GraphicsTest::opsOfKind(ops, DrawOp::Pixmap).size(), 1u);
    const QRectF box = GraphicsTest::opsOfKind(ops, DrawOp::Path).at(0).path.boundingRect();
    // The box is one pixel lower than its line of h + 4: for h = 13 that is 17 - 1 = 16. Its
    // bottom edge lies on the last pixel row of the item's bounds.
    EXPECT_NEAR(box.height(), int(h + 4) - 1, 1e-6);
    EXPECT_NEAR(box.bottom(), bounds.height() - 1, 1e-6);

    // With the last flag off nothing is painted, not even an empty box or the pixmap.
    params.setShowDistance(false);
    EXPECT_TRUE(GraphicsTest::recordPaint(&params, 1).empty());
}

TEST(SuperpositionItems, PaletteBarStripAndBoxes)
{
    const double h = previewLineHeight();
    SuperPositionPseudoBarItem bar;
    EXPECT_EQ(bar.barHeight(), 222);
    const auto pixmaps = GraphicsTest::opsOfKind(GraphicsTest::recordPaint(&bar, 1), DrawOp::Pixmap);
    ASSERT_EQ(pixmaps.size(), 1u);
    // The strip leaves room for a text box above and below. For h = 13 it starts at 17 and is 214
    // - 26 = 188 high.
    EXPECT_EQ(pixmaps[0].rects.at(0).top(), int(h + 4));
    EXPECT_EQ(pixmaps[0].rects.at(0).height(), int(214 - 2 * h));

    QImage image(QSize(200, 300), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Puts the item's origin at image pixel (10, 10), so the sampled position below is that offset
    // plus the item coordinate: for h = 13, pixel (12, 16).
    painter.translate(10, 10);
    bar.paint(&painter, nullptr, nullptr);
    painter.end();
    EXPECT_EQ(image.pixelColor(10 + 2, 10 + int(h / 2)), QColor(51, 51, 51)) << "left of the maximum text";
}

TEST(SuperpositionItems, RuleLabelsAndMarkers)
{
    DiagramScene scene;
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::black);
    scene.setImage(picture);
    // The rule has no owner until setParentItem() hands it to the picture item, which then deletes
    // it along with its other children.
    auto* rule = new SuperpositionRuleItem;
    rule->setRectInParent(QRectF(50, 50, 100, 60), true);
    rule->setParentItem(scene.pictureItem());
    EXPECT_EQ(rule->type(), 66116);
    EXPECT_EQ(rule->measureType(), 65763);
    // The item reports a measure type, yet its own type() lies outside the range the cast accepts,
    // so code that looks for rules by this cast passes it over.
    EXPECT_EQ(measureItemCast(rule), nullptr) << "outside the family range";

    rule->applyAdornment(0, QString("R1"), QString());
    auto* label = static_cast<TextItem*>(rule->adornment(0)->label);
    ASSERT_EQ(label->type(), 66115);
    label->setPos(5, 7);
    // A second call for the same index updates the existing label: the position set by hand
    // survives, and only the text changes, with the value put in brackets after the name.
    rule->applyAdornment(0, QString("R1"), QString("36.5"));
    EXPECT_EQ(label->pos(), QPointF(5, 7));
    EXPECT_EQ(label->text(), "R1(36.5)");
    EXPECT_EQ(label->color(), QColor(8, 255, 0));

    // Given a point, the call makes a marker and a label even though the text is empty. The
    // marker's empty shape keeps it out of hit tests, so it can't catch clicks meant for the rule.
    rule->applyAdornment(776, QPointF(60, 60), QString());
    const auto* max = rule->adornment(776);
    ASSERT_TRUE(max->marker && max->label);
    EXPECT_EQ(max->marker->type(), 66117);
    EXPECT_TRUE(static_cast<TextItem*>(max->label)->text().isEmpty());
    EXPECT_TRUE(max->marker->shape().isEmpty());
}

} // namespace
