/*
 * Passes geometry, painting and pen calls of scene items on to an owned shape entity, runs hover
 * changes through two virtual hooks and can clamp moves into the parent. Free helpers test an
 * item's type or state and keep a marker scale on the scene. Dragging is one chain: startDrag lets
 * prepareDrag write the item's address and press point into mime data and draw a translucent
 * picture, then blocks until the drag ends. The receiver decodes the bytes and looks the address
 * up among its own items.
 */
#include "app/ui/graphicsItem/graphicsitem.h"

#include "app/ui/graphicsItem/itemstates.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <QApplication>
#include <QBuffer>
#include <QDrag>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>
#include <QMimeData>
#include <QPainter>

namespace Tarvik {

// ---- type test and helpers ----

bool isItemOfType(const QGraphicsItem* item, int typeId)
{
    // The family check must come first: the static_cast below is only valid for items that really
    // derive from GraphicsItem. Null gives false.
    if (!item || !isGraphicsItemFamilyType(item->type()))
        return false;
    return static_cast<const GraphicsItem*>(item)->isTypeOf(typeId);
}

bool isItemOrChildSelected(const QGraphicsItem* item)
{
    if (!item)
        return false;
    if (item->isSelected())
        return true;
    // Looks one level down only; a selected grandchild does not count.
    const QList<QGraphicsItem*> children = item->childItems();
    for (const QGraphicsItem* child : children) {
        if (child->isSelected())
            return true;
    }
    return false;
}

bool isDragDistanceReached(const QGraphicsSceneMouseEvent* event)
{
    if (!event)
        return false;
    // Straight-line distance from the left-button press, with the limit included: a move by (6, 8)
    // has length 10 and counts when the start distance is 10.
    const QLineF moved(event->buttonDownScenePos(Qt::LeftButton), event->scenePos());
    return moved.length() >= QApplication::startDragDistance();
}

const QColor GraphicsColors::s_blue(QStringLiteral("#078DF5"));
const QColor GraphicsColors::s_red(QStringLiteral("#FE356E"));
const QColor GraphicsColors::s_grey(QStringLiteral("#9EB2CA"));

const QColor& GraphicsColors::blue()
{
    return s_blue;
}

const QColor& GraphicsColors::red()
{
    return s_red;
}

const QColor& GraphicsColors::grey()
{
    return s_grey;
}

bool isDisplayOnlyRule(const QGraphicsItem* item)
{
    if (!isItemOfType(item, RuleItemTypeId))
        return false;
    // The state interface is reached by a dynamic_cast from GraphicsItem, so an item with the
    // right type id that does not implement it gives null and the answer is false.
    const auto* state = dynamic_cast<const RuleItemState*>(static_cast<const GraphicsItem*>(item));
    return state && state->isDisplayOnly();
}

const RadiometricCellState* radiometricCellState(const QGraphicsItem* item)
{
    if (!isItemOfType(item, RadiometricCellTypeId))
        return nullptr;
    return dynamic_cast<const RadiometricCellState*>(static_cast<const GraphicsItem*>(item));
}

bool isReportCellMarker(const QGraphicsItem* item)
{
    // Compares the exact type id, unlike isItemOfType, so an item that merely answers isTypeOf for
    // this id is not accepted.
    if (!item || item->type() != PointItemTypeId)
        return false;
    const auto* state = dynamic_cast<const FeaturePointState*>(static_cast<const GraphicsItem*>(item));
    return state && state->isReportCellMarker();
}

namespace {
SharedLogoPathProvider* g_logoPathProvider = nullptr;
const char* const kMarkerScaleProperty = "calidrexMarkerScale";
} // namespace

double markerScaleOf(const QGraphicsItem* item)
{
    const QGraphicsScene* scene = item ? item->scene() : nullptr;
    if (!scene)
        return 1.0;
    bool ok = false;
    // A property that was never set converts with ok false, so such a scene gets the neutral scale
    // 1.0, as does an item outside a scene.
    const double scale = scene->property(kMarkerScaleProperty).toDouble(&ok);
    return ok && scale > 0 ? scale : 1.0;
}

void setMarkerScale(QGraphicsScene* scene, double scale)
{
    // An invalid QVariant removes the dynamic property, so a scale of 0 or below resets the scene
    // to 1.0 in markerScaleOf.
    if (scene)
        scene->setProperty(kMarkerScaleProperty, scale > 0 ? QVariant(scale) : QVariant());
}

void setSharedLogoPathProvider(SharedLogoPathProvider* provider)
{
    // Only the pointer is kept and nothing here deletes it, so the provider has to outlive its use
    // or be replaced with null first.
    g_logoPathProvider = provider;
}

SharedLogoPathProvider* sharedLogoPathProvider()
{
    return g_logoPathProvider;
}

// ---- GraphicsItem ----

GraphicsItem::GraphicsItem(ShapeEntity* entity, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_entity(entity)
{
    if (m_entity)
        m_entity->setOwner(this);
}

GraphicsItem::~GraphicsItem()
{
    // The item owns its entity; an entity passed to the constructor or setEntity must not be
    // deleted elsewhere.
    delete m_entity;
}

bool GraphicsItem::isTypeOf(int type) const
{
    return type == GraphicsItemTypeId;
}

QRectF GraphicsItem::rectInParent() const
{
    // Without entity the result is an empty rectangle at pos(). Only the position is applied, not
    // a rotation or scale of the item.
    if (!m_entity)
        return QRectF().translated(pos());
    return m_entity->rect().translated(pos());
}

void GraphicsItem::setPenColor(const QColor& color)
{
    if (!m_entity)
        return;
    // Changes a copy so that width and style survive, and hands it straight to the entity; an
    // override of setPen is not called on this path.
    QPen pen = m_entity->pen();
    pen.setColor(color);
    m_entity->setPen(pen);
    update(boundingRect());
}

void GraphicsItem::setPen(const QPen& pen)
{
    if (m_entity)
        m_entity->setPen(pen);
}

bool GraphicsItem::hoverChanging(bool oldState, bool requested)
{
    Q_UNUSED(oldState)
    return requested;
}

void GraphicsItem::hoverChanged(bool oldState, bool requested)
{
    Q_UNUSED(oldState)
    Q_UNUSED(requested)
}

QRectF GraphicsItem::boundingRect() const
{
    return m_entity ? m_entity->boundingRect() : QRectF();
}

QPainterPath GraphicsItem::shape() const
{
    return m_entity ? m_entity->shape() : QPainterPath();
}

void GraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (m_entity)
        m_entity->paint(painter);
}

int GraphicsItem::type() const
{
    return Type;
}

QPen GraphicsItem::pen() const
{
    return m_entity ? m_entity->pen() : QPen();
}

QColor GraphicsItem::penColor() const
{
    return m_entity ? m_entity->pen().color() : QColor();
}

void GraphicsItem::setPenWidth(double width)
{
    QPen copy = pen();
    copy.setWidthF(width);
    // Goes through the virtual setPen, so overrides see width changes. Without entity the base
    // setPen drops the pen.
    setPen(copy);
}

bool GraphicsItem::isHovered() const
{
    return m_hovered;
}

void GraphicsItem::applyHover(bool requested)
{
    const bool old = m_hovered;
    // The hook may veto or alter the request, and its result is stored before hoverChanged runs,
    // so isHovered() already gives the new state there. Both hooks run even when the state stays
    // the same.
    m_hovered = hoverChanging(old, requested);
    hoverChanged(old, requested);
}

void GraphicsItem::setHovered(bool hovered)
{
    applyHover(hovered);
}

bool GraphicsItem::keepInsideParent() const
{
    return m_keepInsideParent;
}

void GraphicsItem::setKeepInsideParent(bool keep)
{
    m_keepInsideParent = keep;
}

QRect GraphicsItem::parentLimitRect() const
{
    QGraphicsItem* parent = parentItem();
    if (!parent)
        return QRect();
    if (const auto* item = graphicsItemCast<GraphicsItem>(parent))
        return item->rectInParent().toRect();
    return parent->boundingRect().toRect();
}

ShapeEntity* GraphicsItem::entity() const
{
    return m_entity;
}

void GraphicsItem::setEntity(ShapeEntity* entity)
{
    // Passing the current entity again must stop here, or it would be deleted and then kept as a
    // dangling pointer.
    if (entity == m_entity)
        return;
    // Has to run while the old entity still exists, because the scene needs the old bounds, which
    // boundingRect() reads from it.
    prepareGeometryChange();
    delete m_entity;
    m_entity = entity;
    if (m_entity)
        m_entity->setOwner(this);
}

void GraphicsItem::announceGeometryChange()
{
    prepareGeometryChange();
    // Qt can carry a device-coordinate cached picture over into new bounds under an unchanged
    // transform and paint only part of it anew, even after a full update(). A picture made
    // while the bounds reached far past the view (the outline pens of a view not yet laid
    // out) then lost parts of the outline once the pens followed the view.
    if (cacheMode() == DeviceCoordinateCache) {
        // Leaving the cached mode throws the stored picture away; switching back makes the next
        // paint build a new one.
        setCacheMode(NoCache);
        setCacheMode(DeviceCoordinateCache);
    }
}

void GraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    applyHover(true);
    QGraphicsItem::hoverEnterEvent(event);
}

void GraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    applyHover(false);
    QGraphicsItem::hoverLeaveEvent(event);
}

QVariant GraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Qt sends ItemPositionChange only to items with the ItemSendsGeometryChanges flag, so a
    // derived item must set it for the clamp to work.
    if (change != ItemPositionChange || !m_keepInsideParent || !parentItem())
        return QGraphicsItem::itemChange(change, value);

    // Clamp so that the entity's rectangle stays right of and below 0 and inside the
    // limit's whole-number right and bottom edges.
    const QRect lim = parentLimitRect();
    // The returned point replaces the requested position. With a limit of QRect(0, 0, 100, 50),
    // right() is 99; an own rectangle of (0, 0, 20, 10) moved to (90, -5) would end at 110, so x
    // becomes 90 - 110 + 99 = 79 and y becomes 0.
    QPointF p = value.toPointF();
    const QRectF own = m_entity ? m_entity->rect() : QRectF();
    const QRectF r(p + own.topLeft(), own.size());
    if (r.left() < 0)
        p.rx() += -r.left();
    else if (r.left() + r.width() > lim.right())
        p.rx() = p.x() - (r.left() + r.width()) + lim.right();
    if (r.top() < 0)
        p.ry() += -r.top();
    else if (r.top() + r.height() > lim.bottom())
        p.ry() = p.y() - (r.top() + r.height()) + lim.bottom();
    return p;
}

// ---- drag payload ----

const char* const kGraphicsItemMimeType = "application/x-xerolin-graphic-item";

QDataStream& operator<<(QDataStream& stream, const GrahphicsItemMimeStruct& payload)
{
    // Field order and types must match operator>> exactly, as the stream carries no field names.
    stream << payload.item << payload.hotSpot << payload.pressPosition;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, GrahphicsItemMimeStruct& payload)
{
    stream >> payload.item >> payload.hotSpot >> payload.pressPosition;
    return stream;
}

namespace {
int g_mimeRegistrations = 0;
} // namespace

int registerGraphicsItemMimeType()
{
    // The initialiser of a local static runs once, on the first call; later calls only return the
    // stored id.
    static const int id = [] {
        ++g_mimeRegistrations;
        const int typeId = qRegisterMetaType<GrahphicsItemMimeStruct>("Tarvik::GrahphicsItemMimeStruct");
        qRegisterMetaTypeStreamOperators<GrahphicsItemMimeStruct>("Tarvik::GrahphicsItemMimeStruct");
        qRegisterMetaType<GrahphicsItemMimeStruct>(kGraphicsItemMimeType);
        qRegisterMetaTypeStreamOperators<GrahphicsItemMimeStruct>(kGraphicsItemMimeType);
        return typeId;
    }();
    return id;
}

int graphicsItemMimeTypeRegistrations()
{
    return g_mimeRegistrations;
}

QByteArray encodeGraphicsItemMime(const GrahphicsItemMimeStruct& payload)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << payload;
    return bytes;
}

bool decodeGraphicsItemMime(const QByteArray& data, GrahphicsItemMimeStruct* payload)
{
    QDataStream stream(data);
    // Reads into a local first, so the caller's payload stays untouched on failure. A null payload
    // just tests whether the data can be read.
    GrahphicsItemMimeStruct read;
    stream >> read;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (payload)
        *payload = read;
    return true;
}

bool readGraphicsItemMime(const QMimeData* mimeData, GrahphicsItemMimeStruct* payload)
{
    if (!mimeData || !mimeData->hasFormat(QString::fromLatin1(kGraphicsItemMimeType)))
        return false;
    return decodeGraphicsItemMime(mimeData->data(QString::fromLatin1(kGraphicsItemMimeType)), payload);
}

QGraphicsItem* findDraggedItem(quint64 address, const std::vector<QGraphicsItem*>& candidates)
{
    for (QGraphicsItem* candidate : candidates) {
        // Both sides must be addresses of the QGraphicsItem part: an item with several bases, such
        // as one that is also a QObject, has a different address for each. Null candidates are
        // skipped, so address 0 finds nothing.
        if (candidate && static_cast<quint64>(reinterpret_cast<quintptr>(candidate)) == address)
            return candidate;
    }
    return nullptr;
}

// ---- GraphicsLayoutItem ----

GraphicsLayoutItem::GraphicsLayoutItem()
    : QGraphicsLayoutItem(nullptr, false)
{
}

GraphicsLayoutItem::~GraphicsLayoutItem() = default;

GraphicsLayoutItem::DragPackage::~DragPackage()
{
    if (ownsMimeData)
        delete mimeData;
}

QMimeData* GraphicsLayoutItem::DragPackage::takeMimeData()
{
    // Only ownership is given up; the pointer stays set, but the destructor no longer deletes the
    // object.
    ownsMimeData = false;
    return mimeData;
}

bool GraphicsLayoutItem::isDragging() const
{
    return m_dragging;
}

bool GraphicsLayoutItem::prepareDrag(QGraphicsSceneMouseEvent* event, QMimeData* mimeData, DragPackage* package) const
{
    QGraphicsItem* item = graphicsItem();
    if (!event || !package || !item || !item->scene())
        return false;

    const auto* familyItem = graphicsItemCast<GraphicsItem>(item);
    // rectInParent is virtual, so an item that paints away from its own origin can report where it
    // really appears.
    const QRectF r = familyItem ? familyItem->rectInParent() : item->mapRectToParent(item->boundingRect());
    // Goes from parent to item to scene coordinates, since the press position is in scene
    // coordinates too. A press at (130, 45) on an item at (120, 40) gives the hot spot (10, 5).
    const QPointF topLeft = item->mapToScene(item->mapFromParent(r.topLeft()));
    const QPointF pressPosition = event->buttonDownScenePos(Qt::LeftButton);

    package->payload.item = static_cast<quint64>(reinterpret_cast<quintptr>(item));
    package->payload.hotSpot = (pressPosition - topLeft).toPoint();
    package->payload.pressPosition = pressPosition;
    if (mimeData) {
        package->mimeData = mimeData;
        package->ownsMimeData = false;
    } else {
        package->mimeData = new QMimeData;
        package->ownsMimeData = true;
    }
    package->mimeData->setData(QString::fromLatin1(kGraphicsItemMimeType), encodeGraphicsItemMime(package->payload));

    QWidget* widget = event->widget();
    // By now the mime data already holds the payload, so a false result does not mean an untouched
    // package.
    if (!widget)
        return false;
    package->widget = widget;

    QTransform transform;
    // The event's widget is the viewport, whose parent is the view. Its transform sizes the
    // picture as on screen: at a zoom of 2, a 60 by 40 item gives 120 by 80 pixels and the hot
    // spot (10, 5) becomes (20, 10).
    if (auto* view = qobject_cast<QGraphicsView*>(widget->parentWidget()))
        transform = view->transform();
    const QSize size = transform.mapRect(QRect(0, 0, int(r.width()), int(r.height()))).size();
    // At least one pixel each way, because a painter cannot begin on a null pixmap.
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(QColor(255, 255, 255, 120));
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // SourceIn multiplies what is drawn by the alpha already in the pixmap, so the fill's 120
        // of 255 makes the picture about 47 percent opaque.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        const QRectF area(topLeft, r.size());
        item->scene()->update(area);
        item->scene()->render(&painter, QRectF(pixmap.rect()), area, Qt::KeepAspectRatio);
    }
    package->pixmap = pixmap;
    package->hotSpot = transform.map(package->payload.hotSpot);
    return true;
}

bool GraphicsLayoutItem::startDrag(QGraphicsSceneMouseEvent* event, QMimeData* mimeData)
{
    DragPackage package;
    // On failure, mime data passed in by the caller is not taken over; data made by the package is
    // deleted with it.
    if (!prepareDrag(event, mimeData, &package))
        return false;
    auto* drag = new QDrag(package.widget);
    // QDrag takes ownership of the mime data, so the package must let go of it here or it would be
    // deleted twice.
    drag->setMimeData(package.takeMimeData());
    drag->setPixmap(package.pixmap);
    drag->setHotSpot(package.hotSpot);

    QGraphicsItem* item = graphicsItem();
    m_dragging = true;
    item->update();
    // Blocks in a nested event loop until the drop or cancel, so events and repaints arrive with
    // isDragging() true. The result is ignored: true means the drag ran, not that something
    // accepted it.
    drag->exec(Qt::MoveAction);
    m_dragging = false;
    item->update();
    return true;
}

} // namespace Tarvik
