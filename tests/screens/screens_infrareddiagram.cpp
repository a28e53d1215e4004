// The analysis picture view: a generated thermal picture with one rule of each kind (name
// labels, maximum and minimum markers), feature points and the foreground text; the empty
// view with its drop hint; and the superposition preview overlays.
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/superpositionitems.h"
#include "tests/screens/gallery.h"

#include <QImage>
#include <QtMath>

using namespace Tarvik;

namespace {

// A warm blob on a cooler background, coloured like an iron palette.
QImage diagramPicture(const QSize& size)
{
    // Format_RGB32 carries no alpha, so the picture is opaque, and setPixel takes the qRgb value
    // as it is. The nested loops write each pixel once, so the image needs no fill beforehand.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Offsets are fractions of the picture's own width and height, so the blob keeps its
            // relative place and spread at any size. For 640 x 480 its centre is at (384, 216),
            // which is where the maximum markers below are roughly aimed.
            const double dx = (x - size.width() * 0.6) / size.width();
            const double dy = (y - size.height() * 0.45) / size.height();
            // The blob adds at most 0.8 and the vertical ramp less than 0.1, so t stays between 0
            // and 0.9. At the blob's centre t is 0.8 + 0.1 * 0.45 = 0.845, which gives a red of
            // 221; no channel can pass 255.
            const double t = std::exp(-(dx * dx + dy * dy) * 9) * 0.8 + 0.1 * (y / double(size.height()));
            image.setPixel(x, y, qRgb(int(40 + 215 * t), int(10 + 200 * t * t), int(70 * (1 - t) + 30 * t * t * t)));
        }
    }
    return image;
}

// The widget has no parent, so whoever receives it owns it. Without a picture it is handed a null
// QImage, which is what the empty state is built from.
InfraredDiagram* diagram(bool withPicture)
{
    auto* widget = new InfraredDiagram;
    widget->setObjectName(QStringLiteral("InfraredDiagramClass"));
    widget->resize(800, 600);
    widget->setBackgroundBrush(QColor(32, 34, 40));
    widget->setImage(withPicture ? diagramPicture(QSize(640, 480)) : QImage());
    return widget;
}

// Returning T* rather than the base type keeps the concrete rule type for the caller. Callers set
// the geometry first; a null value, as for E1 and Pl1, passes a name with no reading.
template <class T>
T* addRule(InfraredDiagram* widget, T* rule, const QString& name, const QString& value)
{
    widget->addMeasureItem(rule);
    rule->applyAdornment(MeasureItem::NameLabel, name, value);
    return rule;
}

QWidget* rulesOnPicture()
{
    InfraredDiagram* widget = diagram(true);
    widget->setRulePenColor(QColor(8, 255, 0));
    auto* rect = new RectMeasureItem(1);
    // The rectangle spans x 300 to 480 and y 130 to 250, so both marker points given below lie
    // within it.
    rect->setRectInParent(QRectF(300, 130, 180, 120), true);
    addRule(widget, rect, QStringLiteral("R1"), QStringLiteral("41.2"));
    rect->applyAdornment(MeasureItem::MaxMarker, QPointF(385, 215), QStringLiteral("41.2"));
    rect->applyAdornment(MeasureItem::MinMarker, QPointF(310, 240), QStringLiteral("22.7"));
    auto* line = new LineMeasureItem(2);
    line->setLine(QLineF(QPointF(60, 400), QPointF(260, 330)));
    addRule(widget, line, QStringLiteral("L1"), QStringLiteral("25.3"));
    auto* point = new PointMeasureItem(3);
    point->setPos(120, 100);
    addRule(widget, point, QStringLiteral("P1"), QStringLiteral("24.8"));
    auto* ellipse = new EggMeasureItem(4);
    ellipse->setEllipseRect(QRectF(80, 180, 130, 80));
    addRule(widget, ellipse, QStringLiteral("E1"), QString());
    auto* circle = new CircleMeasureItem(5);
    circle->setEllipseRect(QRectF(520, 320, 70, 70));
    addRule(widget, circle, QStringLiteral("C1"), QStringLiteral("30.1"));
    auto* polygon = new PolygonMeasureItem(6);
    polygon->setPoints(QPolygonF(QVector<QPointF>{{330, 330}, {440, 300}, {470, 420}, {360, 440}}));
    addRule(widget, polygon, QStringLiteral("Po1"), QStringLiteral("33.0"));
    auto* polyline = new PolyLineMeasureItem(7);
    polyline->setPoints(QPolygonF(QVector<QPointF>{{520, 60}, {580, 120}, {540, 200}, {610, 260}}));
    addRule(widget, polyline, QStringLiteral("Pl1"), QString());
    widget->clearSelection();
    // The readings are fixed texts, not measured from the generated picture. The foreground text
    // repeats 12.4 and 44.9 from points 0 and 1, so change them together.
    widget->setFeaturePoint(0, QPointF(40, 300), QStringLiteral("12.4"));
    widget->setFeaturePoint(1, QPointF(390, 190), QStringLiteral("44.9"));
    widget->setFeaturePoint(2, QPointF(320, 240), QStringLiteral("30.0"));
    widget->setForegroundTexts(QStringLiteral("<span style='color:white'>Max 44.9 &#176;C<br>Min 12.4 &#176;C</span>"),
                               QString());
    return widget;
}

QWidget* superpositionPreview()
{
    InfraredDiagram* widget = diagram(true);
    widget->addSuperpositionLogo(new SuperPositionLogoItem);
    auto* bar = new SuperPositionPseudoBarItem;
    widget->addSuperpositionPseudoBar(bar);
    auto* params = new SuperPositionTempParamItem;
    widget->addOverlayItem(params);
    // Puts the right edge 2 units left of the bar and lines up the bottoms: a bar at y 100 with
    // height 200 and a block 50 high give y 250. It reads the bar's position, so it has to follow
    // the adding of the bar.
    params->setPos(bar->pos().x() - params->boundingRect().width() - 2,
                   bar->pos().y() + bar->boundingRect().height() - params->boundingRect().height());
    auto* rule = new SuperpositionRuleItem;
    rule->setRectInParent(QRectF(260, 140, 200, 140), true);
    // As a child of the picture item, the rule follows that item's transform and is deleted with
    // it.
    rule->setParentItem(widget->scene()->pictureItem());
    rule->setPenColor(QColor(8, 255, 0));
    rule->applyAdornment(MeasureItem::NameLabel, QStringLiteral("R1"), QStringLiteral("41.2"));
    rule->applyAdornment(MeasureItem::MaxMarker, QPointF(380, 200), QStringLiteral("44.9"));
    rule->applyAdornment(MeasureItem::MinMarker, QPointF(280, 260), QStringLiteral("21.3"));
    return widget;
}

// The lambda runs during static initialisation, only to register the builders; a widget is made
// when a builder is called.
const bool infrareddiagramRegistered = [] {
    Screens::registerScreen(QStringLiteral("InfraredDiagram"), QStringLiteral("rules"),
                            [](Screens::GalleryContext&) { return rulesOnPicture(); });
    Screens::registerScreen(QStringLiteral("InfraredDiagram"), QStringLiteral("empty"),
                            [](Screens::GalleryContext&) -> QWidget* { return diagram(false); });
    Screens::registerScreen(QStringLiteral("InfraredDiagram"), QStringLiteral("superposition preview"),
                            [](Screens::GalleryContext&) { return superpositionPreview(); });
    return true;
}();

} // namespace
