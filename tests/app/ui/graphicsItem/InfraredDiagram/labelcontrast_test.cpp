// A rule's name label reads on a dark picture whatever the rule's colour: the text against the
// band behind it, as drawn.
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Tarvik;

namespace {

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted by how
// bright it looks. Black gives 0 and white 1.
double relativeLuminance(QRgb rgb)
{
    const auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

} // namespace

TEST(LabelContrast, NameLabelsReadOnADarkPictureInEveryRuleColour)
{
    for (const QColor& rule : {QColor(Qt::black), QColor(0, 0, 128), QColor(Qt::white), QColor(Qt::yellow), QColor(8, 255, 0)}) {
        SCOPED_TRACE(rule.name().toStdString());
        DiagramScene scene;
        QImage dark(200, 120, QImage::Format_RGB32);
        dark.fill(QColor(20, 20, 24));
        scene.setImage(dark);
        auto* item = new PointMeasureItem(1);
        item->setPos(40, 60);
        ASSERT_TRUE(scene.addMeasureItem(item));
        item->setPenColor(rule);
        item->applyAdornment(MeasureItem::NameLabel, QStringLiteral("Bushing A"), QString());
        TextItem* label = item->nameLabel();
        ASSERT_NE(label, nullptr);
        // The measurement below needs a filled band; without it the commonest colour would be that
        // of the picture.
        ASSERT_TRUE(label->background());
        QImage shown(200, 120, QImage::Format_RGB32);
        QPainter painter(&shown);
        // Source and target are the same rectangle, so one scene unit is one pixel and the label's
        // scene rectangle can index the image directly.
        scene.render(&painter, QRectF(0, 0, 200, 120), QRectF(0, 0, 200, 120));
        painter.end();
        // Inside the label: its band is the commonest colour, the text the farthest from it.
        const QRect area = label->mapRectToScene(label->boundingRect()).toAlignedRect().intersected(shown.rect());
        ASSERT_FALSE(area.isEmpty());
        std::map<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++counts[shown.pixel(x, y)];
        const QRgb band = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        // 1.0 is the contrast of a colour with itself, the lowest possible. Black against white
        // gives 1.05 / 0.05 = 21.
        double best = 1.0;
        for (const auto& [rgb, n] : counts) {
            const double a = relativeLuminance(rgb), b = relativeLuminance(band);
            best = std::max(best, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
        }
        // 4.5 is the WCAG AA minimum for normal text. Smoothed edge pixels lie between text and
        // band, so taking the maximum keeps them from lowering the result.
        EXPECT_GE(best, 4.5) << "the label's text hardly differs from its band " << QColor(band).name().toStdString();
    }
}
