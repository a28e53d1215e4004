// The items of the superposition preview: sample overlays (logo with the shooting time,
// palette bar, parameter lines, a rectangle rule with its label and markers) that the
// superposition settings show over a sample picture. GUI thread only.
#pragma once

#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <QPixmap>

namespace Tarvik {

// Registers the pictures of the analysis view and the superposition items.
void ensureInfraredDiagramResources();

// The shooting time with the watermark logo under it (one text line only for a neutral
// build, without logo).
class SuperPositionLogoItem : public QGraphicsItem
{
public:
    enum { Type = SuperPositionLogoItemTypeId };
    SuperPositionLogoItem();

    void setLogo(const QPixmap& logo);
    QString text() const;
    void setText(const QString& text);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

private:
    QPixmap m_logo;
    QString m_text;
};

// A sample palette bar between sample maximum and minimum values.
class SuperPositionPseudoBarItem : public QGraphicsItem
{
public:
    enum { Type = SuperPositionPseudoBarItemTypeId };
    SuperPositionPseudoBarItem();

    int barHeight() const;
    void setBarHeight(int height);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

private:
    QPixmap m_palettePixmap;
    int m_barHeight = 222;
};

// Up to three sample parameter lines with icons: ambient temperature, emissivity, distance.
class SuperPositionTempParamItem : public QGraphicsItem
{
public:
    enum { Type = SuperPositionTempParamItemTypeId };
    SuperPositionTempParamItem();

    void setShowEmissivity(bool show);
    void setShowAmbientTemperature(bool show);
    void setShowDistance(bool show);
    bool showEmissivity() const;
    bool showAmbientTemperature() const;
    bool showDistance() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

private:
    bool m_showEmissivity = true;
    bool m_showAmbientTemperature = true;
    bool m_showDistance = true;
};

// A label in 8-point type, green (8, 255, 0) unless given a colour.
class SuperpositionTextItem : public TextItem
{
public:
    enum { Type = SuperpositionTextItemTypeId };
    explicit SuperpositionTextItem(QGraphicsItem* parent);
    SuperpositionTextItem(const QColor& color, QGraphicsItem* parent);

    QFont labelFont() const override;
    int type() const override;
};

// Markers of the preview rule: empty shape and bounds, paint nothing; the two kinds below
// draw small triangles at a constant screen size.
class TriangleEntity : public ShapeEntity
{
public:
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter) override;
};

class SuperPositionPosTriangleEntity : public TriangleEntity
{
public:
    QRectF boundingRect() const override;
    void paint(QPainter* painter) override;
};

class SuperPositionInvTriangleEntity : public TriangleEntity
{
public:
    QRectF boundingRect() const override;
    void paint(QPainter* painter) override;
};

// The preview rule's rectangle: a one-unit stroke with a white outline inside it.
class SuperpositionRectEntity : public RectEntity
{
public:
    void paint(QPainter* painter) override;
};

// The maker's logo as an entity (126 x 48; nothing painted).
class SuperpositionLogoShapeEntity : public ShapeEntity
{
public:
    SuperpositionLogoShapeEntity();
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter) override;
    QPixmap logo() const;

private:
    QPixmap m_logo;
};

class SuperpositionTriangleItem : public GraphicsItem
{
public:
    enum { Type = SuperpositionTriangleItemTypeId };
    SuperpositionTriangleItem(int kind, QGraphicsItem* parent);

    int kind() const;
    int type() const override;
    bool isTypeOf(int type) const override;

private:
    int m_kind;
};

// A rectangle rule of the preview with its own label and marker items. Its type lies
// outside the family range, so the scene's rule-item tests pass it by; measureType stays
// the rectangle's.
class SuperpositionRuleItem : public RectMeasureItem
{
public:
    enum { Type = SuperpositionRuleItemTypeId };
    SuperpositionRuleItem();

    int type() const override;
    bool isTypeOf(int type) const override;
    bool setAdornment(int key, const QVariant& value, const QString& text) override;
    // The name label keeps its position when its text changes.
    bool updateAdornment(int key, const QVariant& value, const QString& text) override;
};

} // namespace Tarvik
