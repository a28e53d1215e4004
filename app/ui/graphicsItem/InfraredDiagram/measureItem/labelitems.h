// The small items around the rules of an analysis picture: labels (rule names, marker values,
// feature-point texts, the view's hover hint), the maximum and minimum markers, the three
// feature points, the rich-text boxes over the picture and the polyline drawn while the user
// places vertices. GUI thread only.
#pragma once

#include "app/ui/graphicsItem/graphicsitem.h"
#include "app/ui/graphicsItem/itemstates.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsTextItem>
#include <QPen>
#include <QPointer>
#include <QPolygonF>

#include <functional>

namespace Tarvik {

class FeaturePointItem;
class MeasureItem;

// A label that keeps its size on screen (unless superposed) and draws its text in the colour
// of its provider over a rounded translucent background.
class TextItem : public QGraphicsItem
{
public:
    enum { Type = TextItemTypeId };

    // The colour follows the rule's pen.
    explicit TextItem(MeasureItem* parentRule);
    // The colour follows the feature point's pen.
    explicit TextItem(FeaturePointItem* parentPoint);
    // A fixed colour.
    TextItem(const QColor& color, QGraphicsItem* parent);

    // Ignores view transformations unless superposed; geometry changes only with a text.
    void setText(const QString& text, int alignment);
    QString text() const;
    int alignment() const;
    // Places the text rectangle for the alignment, keeps the label inside the picture; with
    // sameText (the text and alignment set again), the label is drawn again only when its
    // rectangle changed.
    void relayout(bool sameText = false);
    // The application font at 1 / 0.618 of its point size (14 points without one).
    virtual QFont labelFont() const;

    QRectF textRect() const;
    double margin() const;
    void setMargin(double margin);
    bool background() const;
    void setBackground(bool background);
    bool superposed() const;
    // Drawn into a rendered picture: scales with it instead of keeping its screen size.
    void setSuperposed(bool superposed);
    QColor color() const;
    // The band behind a text of that colour: dark for light and coloured texts, light for
    // dark ones.
    static QColor labelBackground(const QColor& text);
    void setColorProvider(std::function<QColor()> provider);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;
    // A position change is accepted as proposed.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

protected:
    // The corner radius of the background (4 by default).
    void setBackgroundRadius(double radius);

private:
    int measureFlags() const;

    double m_backgroundRadius = 4;
    int m_alignment = Qt::AlignTop;
    double m_margin = 0;
    QRectF m_textRect;
    QString m_text;
    bool m_background = true;
    std::function<QColor()> m_colorProvider;
    bool m_superposed = false;
};

// Moves a label of a rule, marker or feature point so that its box on screen stays inside
// the picture of its DiagramScene. Nothing outside such a scene, without a view, without
// parent and grandparent, or for an empty label.
void keepLabelInsidePicture(TextItem* label);

// Puts a temperature marker or feature point at the point it marks (its parent's
// coordinates; the last one given when none is) and moves it just as far as needed for its
// box on the screen (or in a rendering) to stay inside the picture of its DiagramScene: the
// marker of the picture's corner pixel was drawn half outside the picture.
void keepMarkerInsidePicture(QGraphicsItem* marker, const QVariant& point = QVariant());

// The maximum (kind 0, red, pointing up) or minimum (kind 1, blue, pointing down) marker.
class TriangleItem : public GraphicsItem
{
public:
    enum { Type = TriangleItemTypeId };

    TriangleItem(int kind, QGraphicsItem* parent);
    TriangleItem(int kind, ShapeEntity* entity, QGraphicsItem* parent);

    int kind() const;
    int type() const override;
    bool isTypeOf(int type) const override;

private:
    int m_kind;
};

// One of the scene's three feature points with its label.
class FeaturePointItem : public GraphicsItem, public FeaturePointState
{
public:
    enum { Type = PointItemTypeId };

    FeaturePointItem(int index, QGraphicsItem* parent);

    int index() const;
    TextItem* label() const;
    // Right of the marker's shape.
    QPointF labelPosition() const;
    // Nothing for a negative y; else the label shows the text and the point moves there.
    void setPoint(const QPointF& position, const QString& text);
    // The label back beside the marker and inside the picture.
    void replaceLabel();

    bool isReportCellMarker() const override;
    void setReportCellMarker(bool marker);

    int type() const override;
    bool isTypeOf(int type) const override;

private:
    int m_index;
    TextItem* m_label = nullptr;
    bool m_reportCellMarker = false;
};

// A rich-text box over the picture with a rounded translucent background, optionally pinned
// to its parent's right and bottom edges.
class ForegroundTextItem : public QGraphicsTextItem
{
public:
    enum { Type = ForegroundTextItemTypeId };

    explicit ForegroundTextItem(QGraphicsItem* parent = nullptr);

    // The HTML at its natural width (as adjustSize() finds it) + 4.
    void setHtmlText(const QString& html);
    void setBackgroundColor(const QColor& color);
    void setBackgroundBrush(const QBrush& brush);
    QBrush backgroundBrush() const;
    void setBackgroundRect(const QRectF& rect);
    QRectF backgroundRect() const;
    void setRadiusX(double radius);
    void setRadiusY(double radius);
    double radiusX() const;
    double radiusY() const;
    void setRightMargin(int margin);
    void setBottomMargin(int margin);
    void clearRightMargin();
    void clearBottomMargin();
    int rightMargin() const;
    int bottomMargin() const;

    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

private:
    // Reads the whole HTML and sizes it, trying the last text's width first when asked to.
    void setWholeHtml(const QString& html, int widest, bool atLastWidth = true);
    // Sets the texts of the table cells that differ between the last HTML and this one; true
    // when the text is now the new HTML at its width, false when it must be set whole.
    bool setCellTexts(const QString& last, const QString& html, int widest);
    void rememberHtml(const QString& html);
    // After a layout at the last text's width: true when adjustSize() ends at this layout, or
    // at a narrower ideal width, which it is then laid out at.
    bool endsAtItsWidth(int widest);

    // The HTML last set, null once anything else has changed the document.
    QString m_html;
    QPointer<QTextDocument> m_htmlDocument;
    qreal m_htmlWidth = -1;
    QFont m_htmlFont;
    bool m_settingHtml = false;

    int m_rightMargin = -1;
    int m_bottomMargin = -1;
    QBrush m_backgroundBrush;
    QRectF m_backgroundRect;
    double m_radiusX = 4.0;
    double m_radiusY = 4.0;
};

// The polyline drawn while the vertices of a polyline rule are placed.
class PolyLineItem : public QGraphicsItem
{
public:
    enum { Type = PolyLineItemTypeId };

    explicit PolyLineItem(QGraphicsItem* parent = nullptr);

    QPen pen() const;
    void setPen(const QPen& pen);
    // In parent coordinates.
    QPolygonF points() const;
    void setPoints(const QPolygonF& points);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

private:
    QPen m_pen;
    QPolygonF m_points;
};

} // namespace Tarvik
