// The base of every custom item of the program's scenes: rule items over the analysed
// picture, report cells and the page-list entries. A GraphicsItem owns a shape entity that
// gives its geometry and paints it, keeps a hovered state with two hooks, can clamp itself
// into its parent and answers the family-wide type test isTypeOf. GUI thread only.
#pragma once

#include "app/ui/graphicsItem/graphicsitemtype.h"

#include <QDataStream>
#include <QGraphicsItem>
#include <QGraphicsLayoutItem>
#include <QMetaType>
#include <QPixmap>
#include <QPoint>
#include <QPointF>

#include <vector>

class QMimeData;

namespace Tarvik {

class ShapeEntity;

class GraphicsItem : public QGraphicsItem
{
public:
    enum { Type = GraphicsItemTypeId };

    // Takes the entity (may be null) and links itself to it as owner. Sets no item flags.
    explicit GraphicsItem(ShapeEntity* entity, QGraphicsItem* parent = nullptr);
    ~GraphicsItem() override;
    GraphicsItem(const GraphicsItem&) = delete;
    GraphicsItem& operator=(const GraphicsItem&) = delete;

    virtual bool isTypeOf(int type) const;
    // The item's rectangle in its parent's coordinates: the entity's rect moved by pos().
    virtual QRectF rectInParent() const;
    virtual void setPenColor(const QColor& color);
    virtual void setPen(const QPen& pen);
    // The hovered state to store; the base gives the requested state.
    virtual bool hoverChanging(bool oldState, bool requested);
    // After the hovered state was stored, with the requested (not the stored) state.
    virtual void hoverChanged(bool oldState, bool requested);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

    QPen pen() const;
    // Invalid without entity.
    QColor penColor() const;
    void setPenWidth(double width);
    bool isHovered() const;
    void setHovered(bool hovered);
    bool keepInsideParent() const;
    void setKeepInsideParent(bool keep);
    // The parent's rectangle that position changes are clamped into (rectInParent of a
    // parent of the family, else its bounding rectangle), as whole numbers.
    QRect parentLimitRect() const;
    ShapeEntity* entity() const;
    // Deletes the current entity and takes the new one.
    void setEntity(ShapeEntity* entity);

    // For the entity: the bounding rectangle is about to change. A cached picture of the item
    // is dropped, so that it is drawn whole at the next paint.
    void announceGeometryChange();

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void applyHover(bool requested);

    bool m_hovered = false;
    bool m_keepInsideParent = false;
    ShapeEntity* m_entity = nullptr;
};

// The drag payload of an item: its address, the hot spot and where the left button went
// down. The address is only ever compared with the addresses of items the receiver holds
// itself (findDraggedItem), never dereferenced.
struct GrahphicsItemMimeStruct
{
    quint64 item = 0;
    QPoint hotSpot;
    QPointF pressPosition;
};

QDataStream& operator<<(QDataStream& stream, const GrahphicsItemMimeStruct& payload);
QDataStream& operator>>(QDataStream& stream, GrahphicsItemMimeStruct& payload);

// "application/x-xerolin-graphic-item"
extern const char* const kGraphicsItemMimeType;

// Registers the payload with its stream operators under "Tarvik::GrahphicsItemMimeStruct" and
// under the MIME type's name (one type id); only the first call registers. Gives the id.
int registerGraphicsItemMimeType();
// How many times the registration really ran (0 or 1).
int graphicsItemMimeTypeRegistrations();
// The payload in the stream form; false for missing, short or damaged data.
QByteArray encodeGraphicsItemMime(const GrahphicsItemMimeStruct& payload);
bool decodeGraphicsItemMime(const QByteArray& data, GrahphicsItemMimeStruct* payload);
bool readGraphicsItemMime(const QMimeData* mimeData, GrahphicsItemMimeStruct* payload);

// The candidate whose address is the payload's, found by comparing addresses as integers;
// null when none is (the address is never dereferenced).
QGraphicsItem* findDraggedItem(quint64 address, const std::vector<QGraphicsItem*>& candidates);

// The layout-item side of items that live in a Qt graphics layout and can be dragged.
class GraphicsLayoutItem : public QGraphicsLayoutItem
{
public:
    GraphicsLayoutItem();
    ~GraphicsLayoutItem() override;

    // Runs a modal drag of the item with the payload under kGraphicsItemMimeType. False
    // without graphics item, outside a scene, or when the event carries no widget.
    virtual bool startDrag(QGraphicsSceneMouseEvent* event, QMimeData* mimeData = nullptr);

    // True only while a drag started by startDrag runs.
    bool isDragging() const;

    // Everything of a drag but running it: the mime data with the payload, the pixmap and
    // its hot spot. mimeData is filled when given, else made (and owned by the package).
    struct DragPackage
    {
        QMimeData* mimeData = nullptr;
        bool ownsMimeData = false;
        GrahphicsItemMimeStruct payload;
        QPixmap pixmap;
        QPoint hotSpot;
        QWidget* widget = nullptr;
        DragPackage() = default;
        DragPackage(const DragPackage&) = delete;
        DragPackage& operator=(const DragPackage&) = delete;
        ~DragPackage();
        // Hands the mime data over (to a QDrag).
        QMimeData* takeMimeData();
    };
    bool prepareDrag(QGraphicsSceneMouseEvent* event, QMimeData* mimeData, DragPackage* package) const;

private:
    bool m_dragging = false;
};

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::GrahphicsItemMimeStruct)
