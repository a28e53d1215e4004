/*
 * Draws a preview of what is laid over an infrared picture: logo and time, palette bar, parameter
 * lines, and a framed rectangle with its labels and markers. The readings in the bar and the
 * parameter lines are fixed samples, while units and visibility come from settings and flags.
 * These decoration items return an empty shape(), so they take no mouse hits although
 * boundingRect() reserves their area. Sizes come from the metrics of one preview font, measured in
 * both boundingRect() and paint(), so the two have to be changed together.
 */
#include "app/ui/graphicsItem/InfraredDiagram/superpositionitems.h"

#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/brandkit/brandkit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <mutex>

// Registers the folder's resources (the linker would drop the static library's resource
// object otherwise). Q_INIT_RESOURCE must be used outside any namespace.
static void initInfraredDiagramResources()
{
    Q_INIT_RESOURCE(infrareddiagram);
}

namespace Tarvik {

void ensureInfraredDiagramResources()
{
    // Constructors that need the resources call this freely: the first call registers them, later
    // ones do nothing, and call_once also covers calls from several threads.
    static std::once_flag once;
    std::call_once(once, initInfraredDiagramResources);
}

namespace {

const QColor kBoxGrey(51, 51, 51, 255);

QFont previewFont()
{
    QFont font;
    // A size in points, so the metrics, and with them the layout below, depend on the resolution
    // of the paint device.
    font.setPointSize(8);
    return font;
}

QPen whitePen(double width = 1)
{
    return QPen(QBrush(Qt::white), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

// ---- logo ----

SuperPositionLogoItem::SuperPositionLogoItem()
    : m_logo(BrandkitSpace::Brandkit::getWatermarkPix())
    , m_text(QStringLiteral("2022/10/13 12:09"))
{
}

void SuperPositionLogoItem::setLogo(const QPixmap& logo)
{
    m_logo = logo;
    // A repaint is enough here because the bounds do not depend on the logo, unlike in setText,
    // where the width follows the text.
    update();
}

QString SuperPositionLogoItem::text() const
{
    return m_text;
}

void SuperPositionLogoItem::setText(const QString& text)
{
    prepareGeometryChange();
    m_text = text;
}

QRectF SuperPositionLogoItem::boundingRect() const
{
    const QFontMetricsF metrics(previewFont());
    const double h = metrics.height();
    const double width = std::max(56.0, metrics.horizontalAdvance(m_text));
    // A neutral brand has the text row only. Otherwise the logo row follows after a gap of 2: with
    // h = 12 the height is 26, and paint() puts the logo at y = 14.
    return QRectF(0, 0, width, BrandkitSpace::Brandkit::isNeutral() ? h : 2 * h + 2);
}

QPainterPath SuperPositionLogoItem::shape() const
{
    return QPainterPath();
}

void SuperPositionLogoItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    const QFont font = previewFont();
    const QFontMetricsF metrics(font);
    const double h = metrics.height();
    const double textWidth = metrics.horizontalAdvance(m_text);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setFont(font);
    painter->setPen(whitePen());
    // A QRect made from two points includes both, hence the -1 to get the full text width and
    // height.
    painter->drawText(QRect(QPoint(0, 0), QPoint(int(textWidth) - 1, int(h) - 1)),
                      Qt::AlignLeft | Qt::AlignVCenter, m_text);
    // The logo is stretched to the text's width and one row's height, whatever its own
    // proportions.
    if (!BrandkitSpace::Brandkit::isNeutral() && !m_logo.isNull())
        painter->drawPixmap(QRect(0, int(h + 2), int(textWidth), int(h)), m_logo);
    painter->restore();
}

int SuperPositionLogoItem::type() const
{
    return Type;
}

// ---- palette bar ----

SuperPositionPseudoBarItem::SuperPositionPseudoBarItem()
{
    // Has to come before load(), which would not find the image in unregistered resources.
    ensureInfraredDiagramResources();
    m_palettePixmap.load(QStringLiteral(":/Editor/ColorMode/Images/ColorCode/tiehong2.png"));
}

int SuperPositionPseudoBarItem::barHeight() const
{
    return m_barHeight;
}

void SuperPositionPseudoBarItem::setBarHeight(int height)
{
    prepareGeometryChange();
    m_barHeight = height;
}

QRectF SuperPositionPseudoBarItem::boundingRect() const
{
    // "000.0" stands for the widest reading. paint() measures the same string, so both agree on
    // the width.
    return QRectF(0, 0, QFontMetricsF(previewFont()).horizontalAdvance(QStringLiteral("000.0")), m_barHeight);
}

QPainterPath SuperPositionPseudoBarItem::shape() const
{
    return QPainterPath();
}

void SuperPositionPseudoBarItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    const QFont font = previewFont();
    const QFontMetricsF metrics(font);
    const double w = metrics.horizontalAdvance(QStringLiteral("000.0"));
    const double h = metrics.height();
    const double barHeight = m_barHeight;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setFont(font);

    // A transparent pen leaves the box without an outline.
    painter->setPen(Qt::transparent);
    painter->setBrush(kBoxGrey);
    painter->drawRoundedRect(QRect(QPoint(0, 0), QPoint(int(w) - 1, int(h) - 1)), 1, 1);
    painter->setPen(whitePen());
    // The text area spans the whole bar, but without a vertical flag the text goes to the top and
    // so lands in the upper box.
    painter->drawText(QRect(QPoint(0, 0), QPoint(int(w) - 1, int(barHeight) - 1)), Qt::AlignRight,
                      QStringLiteral("20.9"));

    // The strip fills the right half with a gap of 4 at both ends. With h = 12 and a bar height of
    // 100 it runs from 16 to 84, and the lower box starts at 88. The bar height must exceed 2 * h
    // + 8 for a strip to remain.
    painter->drawPixmap(QRect(int(w / 2), int(h + 4), int(w / 2), int(barHeight - 8 - 2 * h)), m_palettePixmap);

    const QRect bottom(0, int(barHeight - h), int(w), int(h));
    painter->setPen(Qt::transparent);
    painter->setBrush(kBoxGrey);
    painter->drawRoundedRect(bottom, 1, 1);
    painter->setPen(whitePen());
    painter->drawText(bottom, Qt::AlignCenter, QStringLiteral("-12.0"));
    painter->restore();
}

int SuperPositionPseudoBarItem::type() const
{
    return Type;
}

// ---- parameter lines ----

SuperPositionTempParamItem::SuperPositionTempParamItem()
{
    // The icons are loaded only in paint(), but their resources have to be registered by then.
    ensureInfraredDiagramResources();
}

void SuperPositionTempParamItem::setShowEmissivity(bool show)
{
    prepareGeometryChange();
    m_showEmissivity = show;
    update(boundingRect());
}

void SuperPositionTempParamItem::setShowAmbientTemperature(bool show)
{
    prepareGeometryChange();
    m_showAmbientTemperature = show;
    update(boundingRect());
}

void SuperPositionTempParamItem::setShowDistance(bool show)
{
    prepareGeometryChange();
    m_showDistance = show;
    update(boundingRect());
}

bool SuperPositionTempParamItem::showEmissivity() const
{
    return m_showEmissivity;
}

bool SuperPositionTempParamItem::showAmbientTemperature() const
{
    return m_showAmbientTemperature;
}

bool SuperPositionTempParamItem::showDistance() const
{
    return m_showDistance;
}

QRectF SuperPositionTempParamItem::boundingRect() const
{
    const QFontMetricsF metrics(previewFont());
    const double h = metrics.height();
    // Room for three lines whatever the flags say, so hiding a line does not change the bounds;
    // paint() aligns the shorter box to the bottom instead.
    return QRectF(0, 0, metrics.horizontalAdvance(QStringLiteral("0.95")) + h + 6, 3 * h + 8);
}

QPainterPath SuperPositionTempParamItem::shape() const
{
    return QPainterPath();
}

void SuperPositionTempParamItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    struct Line
    {
        const char* icon;
        QString text;
    };
    std::vector<Line> lines;
    if (m_showAmbientTemperature) {
        // Asked for at each paint, so a changed unit shows with the next repaint.
        const int unit = InternationalSetting().tempUnit();
        lines.push_back({":/Editor/superposition/Images/superposition/icon_temperature.svg",
                         QStringLiteral("23") + temperatureUnitSymbol(unit)});
    }
    if (m_showEmissivity)
        lines.push_back({":/Editor/superposition/Images/superposition/icon_emissivity.svg", QStringLiteral("0.95")});
    if (m_showDistance) {
        const int unit = InternationalSetting().lengthUnit();
        lines.push_back({":/Editor/superposition/Images/superposition/icon_distance.svg",
                         QStringLiteral("0.9") + lengthUnitSymbol(unit)});
    }
    // With all lines off not even the grey box is drawn.
    if (lines.empty())
        return;

    const QFont font = previewFont();
    const QFontMetricsF metrics(font);
    const double h = metrics.height();
    const QRect bounds = boundingRect().toRect();
    const int n = int(lines.size());
    // n rows, gaps of 2 between them and a margin of 2 above and below. With h = 12, three lines
    // give 44, the full height of the bounds, so d is 0; a single line gives 16 and d = 28.
    const double boxHeight = n * h + 2 * n - 2 + 4;
    const double d = bounds.height() - boxHeight;
    painter->save();
    painter->setPen(Qt::transparent);
    painter->setBrush(kBoxGrey);
    painter->drawRoundedRect(QRectF(QPointF(0, d), QPointF(bounds.width() - 1, d + int(boxHeight) - 1)), 1.4, 1.4);
    painter->setPen(whitePen());
    painter->setFont(font);
    // Starts below the upper margin; each row then advances by its height and the gap that
    // boxHeight counts.
    double y = d + 2;
    for (const Line& line : lines) {
        const QPixmap icon = QIcon(QString::fromLatin1(line.icon)).pixmap(QSize(int(h - 2), int(h - 2)));
        // The whole pixmap is given as the source, so an icon delivered in another size, as on
        // high-resolution screens, is scaled into its square.
        painter->drawPixmap(QRectF(2, y, int(h - 2), int(h - 2)), icon, QRectF(icon.rect()));
        painter->drawText(QRectF(int(h + 2), y, int(metrics.horizontalAdvance(line.text)), int(h)), Qt::AlignLeft,
                          line.text);
        y += h + 2;
    }
    painter->restore();
}

int SuperPositionTempParamItem::type() const
{
    return Type;
}

// ---- text ----

SuperpositionTextItem::SuperpositionTextItem(QGraphicsItem* parent)
    : SuperpositionTextItem(QColor(8, 255, 0), parent)
{
}

SuperpositionTextItem::SuperpositionTextItem(const QColor& color, QGraphicsItem* parent)
    : TextItem(color, parent)
{
    setBackgroundRadius(1);
}

QFont SuperpositionTextItem::labelFont() const
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

int SuperpositionTextItem::type() const
{
    return Type;
}

// ---- entities ----

QPainterPath TriangleEntity::shape() const
{
    return QPainterPath();
}

// With empty bounds, an empty shape and nothing painted, this entity by itself neither shows nor
// takes mouse hits.
QRectF TriangleEntity::boundingRect() const
{
    return QRectF();
}

void TriangleEntity::paint(QPainter* painter)
{
    Q_UNUSED(painter)
}

namespace {

// A small marker triangle at a constant screen size.
void paintPreviewTriangle(QPainter* painter, const QPolygonF& triangle, const QColor& fill)
{
    // Undoes the view's zoom: at a level of 4 the painter is scaled by 0.25, so a triangle 7 wide
    // stays 7 wide on screen. The test below avoids dividing by zero.
    const double lod = ShapePaint::levelOfDetail(painter);
    painter->save();
    if (lod > 0)
        painter->scale(1 / lod, 1 / lod);
    painter->setPen(whitePen());
    painter->setBrush(fill);
    painter->drawPolygon(triangle);
    painter->restore();
}

} // namespace

QRectF SuperPositionPosTriangleEntity::boundingRect() const
{
    // The tip is the origin and marks the position, with the body below it; the extra unit above
    // leaves room for the stroke.
    return QRectF(QPointF(-3.5, -1), QPointF(3.5, 7));
}

void SuperPositionPosTriangleEntity::paint(QPainter* painter)
{
    paintPreviewTriangle(painter, QPolygonF(QVector<QPointF>{{0, 0}, {-3.5, 7}, {3.5, 7}}), GraphicsColors::red());
}

QRectF SuperPositionInvTriangleEntity::boundingRect() const
{
    // Mirrored: the body stands above the tip at the origin, with the extra unit below.
    return QRectF(QPointF(-3.5, -7), QPointF(3.5, 1));
}

void SuperPositionInvTriangleEntity::paint(QPainter* painter)
{
    paintPreviewTriangle(painter, QPolygonF(QVector<QPointF>{{-3.5, -7}, {3.5, -7}, {0, 0}}), GraphicsColors::blue());
}

void SuperpositionRectEntity::paint(QPainter* painter)
{
    // The rectangle is defined by two opposite corners; until both exist there is nothing to draw.
    if (points.size() < 2)
        return;
    const QPointF p0 = points.at(0);
    const QPointF p1 = points.at(1);
    painter->save();
    // Only the colour comes from the entity's pen; width and joins are fixed for the preview.
    QPen stroke(QBrush(pen().color()), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // Dash lengths count in pen widths, so at width 1 this is 3 drawn and 4 left out.
    if (dashed)
        stroke.setDashPattern({3, 4});
    painter->setPen(stroke);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(p0, p1).normalized());
    const QPointF inset(1, 1);
    // A second, white outline one unit inside the coloured one: corners (0, 0) and (50, 30) give
    // (1, 1) to (49, 29).
    const QRectF inner = p0.x() < p1.x() ? QRectF(p0 + inset, p1 - inset) : QRectF(p1 + inset, p0 - inset);
    painter->setPen(whitePen(0.8));
    painter->drawRect(inner.normalized());
    painter->restore();
}

SuperpositionLogoShapeEntity::SuperpositionLogoShapeEntity()
    : m_logo(BrandkitSpace::Brandkit::getLogoPix())
{
}

QPainterPath SuperpositionLogoShapeEntity::shape() const
{
    return QPainterPath();
}

QRectF SuperpositionLogoShapeEntity::boundingRect() const
{
    // A fixed area that does not follow the size of the logo.
    return QRectF(0, 0, 126, 48);
}

void SuperpositionLogoShapeEntity::paint(QPainter* painter)
{
    // Nothing is painted here; the pixmap is handed out through logo().
    Q_UNUSED(painter)
}

QPixmap SuperpositionLogoShapeEntity::logo() const
{
    return m_logo;
}

// ---- triangle and rule items ----

SuperpositionTriangleItem::SuperpositionTriangleItem(int kind, QGraphicsItem* parent)
    : GraphicsItem(kind == 0 ? static_cast<ShapeEntity*>(new SuperPositionPosTriangleEntity)
                             : static_cast<ShapeEntity*>(new SuperPositionInvTriangleEntity),
                   parent)
    , m_kind(kind)
{
}

// 0 is the upright red triangle, any other value the inverted blue one. setAdornment passes 0 for
// the maximum and 1 for the minimum.
int SuperpositionTriangleItem::kind() const
{
    return m_kind;
}

int SuperpositionTriangleItem::type() const
{
    return Type;
}

bool SuperpositionTriangleItem::isTypeOf(int type) const
{
    return type == Type || GraphicsItem::isTypeOf(type);
}

SuperpositionRuleItem::SuperpositionRuleItem()
    : RectMeasureItem(new SuperpositionRectEntity)
{
}

int SuperpositionRuleItem::type() const
{
    return Type;
}

bool SuperpositionRuleItem::isTypeOf(int type) const
{
    // Also true for the rectangle rule's id, so code that asks with isTypeOf treats this item as a
    // rectangle rule.
    return type == Type || RectMeasureItem::isTypeOf(type);
}

bool SuperpositionRuleItem::setAdornment(int key, const QVariant& value, const QString& text)
{
    // Refused before anything is removed, so an adornment already under this key stays.
    if (!value.isValid())
        return false;
    // The old adornment has to go before a new one is made; if it cannot be removed, nothing is
    // created.
    if (hasAdornment(key) && !removeAdornment(key))
        return false;
    Adornment entry;
    if (key == NameLabel) {
        auto* label = new SuperpositionTextItem(this);
        // The anchor goes through the label's own position handling first, and setPos gets the
        // adjusted point.
        label->setPos(label->itemChange(ItemPositionChange, labelAnchor()).toPointF());
        label->setText(labelText(value, text), Qt::AlignVCenter);
        entry.label = label;
        setNameText(value.toString());
    } else if (key == MaxMarker || key == MinMarker) {
        auto* marker = new SuperpositionTriangleItem(key == MaxMarker ? 0 : 1, this);
        // The value is a position in the picture, while the marker is a child of the rule: with
        // the rule at (100, 50), a maximum at (130, 70) goes to (30, 20).
        marker->setPos(value.toPointF() - pos());
        entry.marker = marker;
        // As a child of the marker the label moves with it and is deleted with it. It is created
        // even for an empty text, so the entry always has a label.
        auto* valueLabel = new SuperpositionTextItem(Qt::white, marker);
        entry.label = valueLabel;
        if (!text.isEmpty())
            valueLabel->setText(text, key == MaxMarker ? Qt::AlignTop : Qt::AlignBottom);
    }
    // A key other than the three above creates no child item but is still entered in the map.
    adornmentMap()[key] = entry;
    update(childrenBoundingRect());
    return true;
}

bool SuperpositionRuleItem::updateAdornment(int key, const QVariant& value, const QString& text)
{
    if (!hasAdornment(key))
        return false;
    if (key == NameLabel) {
        QGraphicsItem* label = adornment(key)->label;
        // The label's place is kept across the base class's update, so new text does not move it.
        // The pointer is used again afterwards, so the base call must keep the same label object.
        const QPointF kept = label ? label->pos() : QPointF();
        MeasureItem::updateAdornment(key, value, text);
        if (label)
            label->setPos(kept);
        return true;
    }
    MeasureItem::updateAdornment(key, value, text);
    return true;
}

} // namespace Tarvik
