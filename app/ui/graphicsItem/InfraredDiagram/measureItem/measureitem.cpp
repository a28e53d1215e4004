/*
 * Rule items keep their decorations in a map from adornment key to entry, and the owner drives
 * them through applyAdornment(), which sets, updates or removes one entry. Moves, dragged nodes
 * and new polygons all end in itemChange() with ItemPositionHasChanged, which first reports the
 * move to the scene and then places the name label again. The display-only flag switches that
 * placement from clamping inside the picture to the plain anchor and keeps the nodes untouched on
 * hover and selection. Markers and labels are child items that the map also points to, so each
 * deletion has to clear or erase its entry as well.
 */
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"

#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <QAction>
#include <QCursor>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsView>
#include <QMenu>

#include <tuple>

namespace Tarvik {

MeasureItem* measureItemCast(QGraphicsItem* item)
{
    // The type test has to come first: the static_cast to GraphicsItem is unchecked, and only an
    // item that passed may go through it. The dynamic_cast then yields null for anything that is
    // not a MeasureItem after all.
    if (!isItemOfType(item, RuleItemTypeId))
        return nullptr;
    return dynamic_cast<MeasureItem*>(static_cast<GraphicsItem*>(item));
}

const MeasureItem* measureItemCast(const QGraphicsItem* item)
{
    if (!isItemOfType(item, RuleItemTypeId))
        return nullptr;
    return dynamic_cast<const MeasureItem*>(static_cast<const GraphicsItem*>(item));
}

// A rule id of -1 means that itemChange() reports no moves for this item. ItemSendsGeometryChanges
// is needed because Qt otherwise sends no position notifications, and the label would stay
// unclamped and the scene uninformed after a move.
MeasureItem::MeasureItem(ShapeEntity* entity, int ruleId)
    : ItemWithNodes(entity, nullptr)
    , m_ruleId(ruleId)
{
    setFlag(ItemIsMovable, true);
    setFlag(ItemIsSelectable, true);
    setFlag(ItemSendsGeometryChanges, true);
    setKeepInsideParent(true);
    setZValue(0);
}

MeasureItem::~MeasureItem()
{
    for (auto& entry : m_adornments) {
        // The label goes before the marker because a value label is the marker's child: deleting
        // the marker first would destroy the label too and leave a dangling pointer to delete.
        // Both go here, while the map still exists; the base destructor then finds them gone from
        // the child list.
        delete entry.second.label;
        entry.second.label = nullptr;
        delete entry.second.marker;
        entry.second.marker = nullptr;
    }
}

int MeasureItem::type() const
{
    return Type;
}

bool MeasureItem::isTypeOf(int type) const
{
    return type == RuleItemTypeId || ItemWithNodes::isTypeOf(type);
}

void MeasureItem::setPenColor(const QColor& color)
{
    // The same colour again (every refresh of a live picture sets it) draws nothing anew.
    if (ShapeEntity* shape = entity(); shape && shape->pen().color() == color)
        return;
    if (ShapeEntity* shape = entity()) {
        QPen pen = shape->pen();
        pen.setColor(color);
        shape->setPen(pen);
    }
    update(boundingRect());
    const QList<QGraphicsItem*> children = childItems();
    // Only direct children are visited, which covers the name label. The value labels hang below
    // the markers and have a fixed white, so a new rule colour does not concern them.
    for (QGraphicsItem* child : children) {
        if (child->type() == TextItemTypeId)
            child->update();
    }
    update();
}

// Leaving the item does not hide the nodes while it or one of its children is selected, so a
// handle being worked on stays visible.
void MeasureItem::hoverChanged(bool oldState, bool requested)
{
    Q_UNUSED(oldState)
    if (!m_displayOnly)
        setNodesVisible(requested || isItemOrChildSelected(this));
}

// The base class handles the change first, so the geometry is already up to date when the label is
// placed again. Moving a node may leave the item's own position as it was, so updateGeometry() has
// to trigger the label placement and the report.
QVariant MeasureItem::nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                                     const QSize& maximumSize)
{
    const QVariant result = ItemWithNodes::nodeItemChange(node, change, value, maximumSize);
    if (change == ItemSelectedHasChanged && !m_displayOnly)
        setNodesVisible(isHovered() || isItemOrChildSelected(this));
    else if (change == ItemPositionHasChanged)
        updateGeometry();
    return result;
}

int MeasureItem::measureType() const
{
    return Type;
}

void MeasureItem::applyAdornment(int key, const QVariant& value, const QString& text)
{
    if (!value.isValid())
        removeAdornment(key);
    else if (m_adornments.count(key))
        updateAdornment(key, value, text);
    else
        setAdornment(key, value, text);
}

TextItem* MeasureItem::createLabel(const QVariant& name, const QString& text)
{
    auto* label = new TextItem(this);
    // Set before the text, because the superposed state takes effect on the geometry only with the
    // next setText().
    label->setSuperposed(m_displayOnly);
    label->setPos(label->itemChange(ItemPositionChange, labelAnchor()).toPointF());
    label->setText(labelText(name, text), Qt::AlignVCenter);
    return label;
}

void MeasureItem::placeMarker(QGraphicsItem* marker, const QVariant& value)
{
    // The value is in picture pixels, while a marker's position is relative to this item. With the
    // item at (100, 50), a maximum at (120, 80) puts the marker at (20, 30).
    keepMarkerInsidePicture(marker, value.toPointF() - pos());
}

void MeasureItem::setMenuFlag(Adornment& entry, int key, const QVariant& value)
{
    switch (key) {
    case EnhancementActionVisible:
        entry.enhancementVisible = value.toBool();
        break;
    case EnhancementActionChecked:
        entry.enhancementChecked = value.toBool();
        break;
    case ExportCsvActionVisible:
        entry.exportCsvVisible = value.toBool();
        break;
    case ExportVideoCsvActionVisible:
        entry.exportVideoCsvVisible = value.toBool();
        break;
    // The move-report switch lives in the item, not in the entry, because itemChange() reads it on
    // every move without a map lookup. The other flags stay in the entry of their own key.
    case ReportMoves:
        m_reportMoves = value.toBool();
        break;
    default:
        break;
    }
}

// A key already present is removed first, and the call fails with the old entry kept when that
// removal is refused. The new entry is built locally and stored at the end, so until then the map
// does not know the key. A key without a case is stored too, with all its flags false.
bool MeasureItem::setAdornment(int key, const QVariant& value, const QString& text)
{
    if (!value.isValid())
        return false;
    if (m_adornments.count(key) && !removeAdornment(key))
        return false;
    Adornment entry;
    switch (key) {
    case NameLabel:
        entry.label = createLabel(value, text);
        m_name = value.toString();
        break;
    case MaxMarker:
    case MinMarker: {
        auto* marker = new TriangleItem(key == MaxMarker ? 0 : 1, this);
        entry.marker = marker;
        placeMarker(marker, value);
        if (auto* diagram = qobject_cast<DiagramScene*>(scene())) {
            // The marker is turned against the picture's rotation so that it keeps pointing up or
            // down: a picture turned by 90 degrees gives the marker -90.
            if (diagram->pictureItem())
                marker->setRotation(-diagram->pictureItem()->rotation());
        }
        // Placed a second time because the rotation changes the marker's box on the screen, so the
        // first placement may no longer keep it inside.
        keepMarkerInsidePicture(marker);
        if (!text.isEmpty()) {
            // As a child of the marker the value label follows its moves and is deleted with it.
            // An empty text creates no label and leaves the entry's label null.
            auto* valueLabel = new TextItem(Qt::white, marker);
            entry.label = valueLabel;
            valueLabel->setText(text, key == MaxMarker ? Qt::AlignTop : Qt::AlignBottom);
            valueLabel->setPos(1.0, 0);
        }
        break;
    }
    default:
        setMenuFlag(entry, key, value);
        break;
    }
    m_adornments[key] = entry;
    update(childrenBoundingRect());
    return true;
}

// Works on the existing items and creates none, so an absent key returns false. Text, positions
// and name are compared before and after; a menu flag counts as changed even when it has the same
// value.
bool MeasureItem::updateAdornment(int key, const QVariant& value, const QString& text)
{
    const auto found = m_adornments.find(key);
    if (found == m_adornments.end())
        return false;
    Adornment& entry = found->second;
    // What the adornment showed before: the same again (a live picture's refresh sets every
    // adornment) draws nothing anew.
    const auto shown = [&entry] {
        return std::make_tuple(entry.label ? static_cast<TextItem*>(entry.label)->text() : QString(),
                               entry.label ? entry.label->pos() : QPointF(),
                               entry.marker ? entry.marker->pos() : QPointF());
    };
    const auto before = shown();
    const QString nameBefore = m_name;
    bool flagged = false;
    switch (key) {
    case NameLabel:
        if (auto* label = static_cast<TextItem*>(entry.label)) {
            label->setText(labelText(value, text), Qt::AlignVCenter);
            m_name = value.toString();
            label->setPos(label->itemChange(ItemPositionChange, labelAnchor()).toPointF());
        } else {
            m_name = value.toString();
        }
        break;
    case MaxMarker:
    case MinMarker:
        if (entry.marker)
            placeMarker(entry.marker, value);
        if (auto* valueLabel = static_cast<TextItem*>(entry.label)) {
            valueLabel->setPos(1.0, 0);
            valueLabel->setText(text, key == MaxMarker ? Qt::AlignTop : Qt::AlignBottom);
        }
        break;
    default:
        setMenuFlag(entry, key, value);
        flagged = true;
        break;
    }
    if (flagged || m_name != nameBefore || shown() != before)
        update(childrenBoundingRect());
    return true;
}

// An absent key counts as success. Without a scene or without any child the entry stays and the
// result is false, and this holds for the menu flags too, although they own no items.
bool MeasureItem::removeAdornment(int key)
{
    const auto found = m_adornments.find(key);
    if (found == m_adornments.end())
        return true;
    QGraphicsScene* owner = scene();
    if (childItems().isEmpty() || !owner)
        return false;
    Adornment& entry = found->second;
    switch (key) {
    case NameLabel:
        if (entry.label) {
            // Taking the item out of the scene hands its ownership to the caller, so the delete
            // that follows is the only one.
            owner->removeItem(entry.label);
            delete entry.label;
            entry.label = nullptr;
            m_name.clear();
        }
        break;
    case MaxMarker:
    case MinMarker:
        if (entry.marker) {
            owner->removeItem(entry.marker);
            delete entry.marker; // its value label is its child
            entry.marker = nullptr;
            entry.label = nullptr;
        }
        break;
    case ReportMoves:
        // Removing the switch returns to the default, which is to report moves.
        m_reportMoves = true;
        break;
    default:
        break;
    }
    // Comes last because entry refers into the element erased here.
    m_adornments.erase(found);
    return true;
}

// The move-report switch is read from the item, but only when its key is present: without the
// entry the result is invalid even though reportMoves() returns true.
QVariant MeasureItem::adornmentValue(int key) const
{
    const auto found = m_adornments.find(key);
    if (found == m_adornments.end())
        return QVariant();
    const Adornment& entry = found->second;
    switch (key) {
    case EnhancementActionVisible:
        return entry.enhancementVisible;
    case EnhancementActionChecked:
        return entry.enhancementChecked;
    case ReportMoves:
        return m_reportMoves;
    case ExportCsvActionVisible:
        return entry.exportCsvVisible;
    case ExportVideoCsvActionVisible:
        return entry.exportVideoCsvVisible;
    default:
        return QVariant();
    }
}

bool MeasureItem::hasAdornment(int key) const
{
    return m_adornments.count(key) != 0;
}

// The pointer leads into the map. It stays good while other keys come and go, but not once this
// key is removed or set anew through setAdornment().
const MeasureItem::Adornment* MeasureItem::adornment(int key) const
{
    const auto found = m_adornments.find(key);
    return found == m_adornments.end() ? nullptr : &found->second;
}

void MeasureItem::setPolygon(const QPolygonF& polygon)
{
    if (ShapeEntity* shape = entity()) {
        // Qt needs this call before the points change, because the scene still has the item
        // indexed under its old bounding rectangle.
        prepareGeometryChange();
        shape->points = polygon;
    }
    updateGeometry();
}

QPolygonF MeasureItem::polygon() const
{
    return entity() ? entity()->polygon() : QPolygonF();
}

void MeasureItem::updateGeometry()
{
    prepareGeometryChange();
    // Calls the handler directly, without a real move. It therefore also works in display-only
    // mode, where Qt no longer sends position changes.
    itemChange(ItemPositionHasChanged, QVariant::fromValue(pos()));
}

void MeasureItem::setDisplayOnly()
{
    // Set before the flags: clearing ItemIsSelectable deselects a selected item, and itemChange()
    // must already see the display-only state to leave the nodes alone. Labels created later take
    // the superposed state from this member in createLabel().
    m_displayOnly = true;
    setFlag(ItemIsMovable, false);
    setFlag(ItemIsSelectable, false);
    setFlag(ItemSendsGeometryChanges, false);
    setKeepInsideParent(false);
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        if (child->type() == TextItemTypeId)
            static_cast<TextItem*>(child)->setSuperposed(true);
    }
}

bool MeasureItem::isDisplayOnly() const
{
    return m_displayOnly;
}

void MeasureItem::relayoutAdornments()
{
    if (TextItem* label = nameLabel()) {
        label->setPos(label->itemChange(ItemPositionChange, labelAnchor()).toPointF());
        keepLabelInsidePicture(label);
    }
    for (int key : {MinMarker, MaxMarker}) {
        const auto found = m_adornments.find(key);
        // The marker is moved before its value label is placed, since the label's position is
        // relative to it and its place on the screen depends on where the marker ends up.
        if (found != m_adornments.end() && found->second.marker)
            keepMarkerInsidePicture(found->second.marker);
        if (found == m_adornments.end() || !found->second.label)
            continue;
        auto* valueLabel = static_cast<TextItem*>(found->second.label);
        valueLabel->setPos(1.0, 0);
        keepLabelInsidePicture(valueLabel);
    }
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* child : children) {
        // The range covers the seven types directly above the family's base type. Each child rule
        // found does the same for its own children, so nested rules are reached at any depth.
        if (child->type() > RuleItemTypeId && child->type() < RuleItemTypeId + 8) {
            if (MeasureItem* rule = measureItemCast(child))
                rule->relayoutAdornments();
        }
    }
}

// The label's corners are mapped to picture coordinates, and each overhang is taken off its
// position. In a picture 640 wide, a label ending at x = 650 moves 10 to the left. The left edge
// is checked last, so its correction is added to any made for the right edge. A label that crosses
// no edge returns to its anchor, which undoes an earlier push once there is room again.
void MeasureItem::placeLabelInsidePicture()
{
    auto* diagram = qobject_cast<DiagramScene*>(scene());
    TextItem* label = nameLabel();
    if (!diagram || !label || !diagram->pictureItem())
        return;
    const QGraphicsItem* picture = diagram->pictureItem();
    const QRectF bounds = label->boundingRect();
    const QPointF tl = label->mapToItem(picture, bounds.topLeft());
    const QPointF br = label->mapToItem(picture, bounds.bottomRight());
    const QRectF limits = picture->boundingRect();
    QPointF p = label->pos();
    bool moved = false;
    if (tl.y() < 0) {
        p.ry() += -tl.y();
        moved = true;
    }
    if (br.x() > limits.width()) {
        p.rx() -= br.x() - limits.width();
        moved = true;
    }
    if (br.y() > limits.height()) {
        p.ry() -= br.y() - limits.height();
        moved = true;
    }
    if (tl.x() < 0)
        p.rx() += -tl.x();
    else if (!moved)
        p = labelAnchor();
    label->setPos(p);
    keepLabelOffMarker(label);
}

void MeasureItem::keepLabelOffMarker(TextItem* label)
{
    // Kept inside the picture at its edge, a point's label would be pushed over the marker it
    // names: it goes to the marker's left instead (on the screen, as both are drawn there).
    auto* diagram = qobject_cast<DiagramScene*>(scene());
    const ShapeEntity* marker = entity();
    QGraphicsView* view = diagram ? diagram->view() : nullptr;
    if (type() != PointItemTypeId || !label || !marker || !view)
        return;
    // Marker and label are compared in viewport pixels, because their sizes in picture coordinates
    // depend on the zoom.
    const QTransform item = deviceTransform(view->viewportTransform());
    const QRectF markerOnScreen = item.mapRect(marker->boundingRect());
    const QRectF labelOnScreen = label->deviceTransform(view->viewportTransform()).mapRect(label->boundingRect());
    if (!labelOnScreen.intersects(markerOnScreen) || !item.isInvertible())
        return;
    const double gap = 2.0;
    const QPointF origin = label->deviceTransform(view->viewportTransform()).map(QPointF(0, 0));
    // Shifts the label until its right edge lies 2 pixels left of the marker: with the label
    // ending at 330 and the marker starting at 300 it moves by 32 and ends at 298. The result is
    // mapped back through the item's inverse transform, as a label's position is in item
    // coordinates; a transform without an inverse has already returned above.
    const QPointF moved = origin - QPointF(labelOnScreen.right() - markerOnScreen.left() + gap, 0);
    label->setPos(item.inverted().map(moved));
}

void MeasureItem::placeLabelAtAnchor()
{
    if (TextItem* label = nameLabel())
        label->setPos(labelAnchor());
}

// The name "A" with the text "36.5" gives "A(36.5)". If one of them is empty the other stands
// alone without brackets, and two empty ones give an empty string.
QString MeasureItem::labelText(const QVariant& name, const QString& text)
{
    const QString n = name.toString();
    if (n.isEmpty())
        return text;
    if (text.isEmpty())
        return n;
    return n + QLatin1Char('(') + text + QLatin1Char(')');
}

int MeasureItem::ruleId() const
{
    return m_ruleId;
}

void MeasureItem::setRuleId(int ruleId)
{
    m_ruleId = ruleId;
}

bool MeasureItem::isArit() const
{
    return m_isArit;
}

void MeasureItem::setArit(bool arit)
{
    m_isArit = arit;
}

QMenu* MeasureItem::contextMenu() const
{
    return m_contextMenu;
}

// The menu is not owned: the destructor leaves it alone, so it has to outlive the item or be
// replaced by null before it goes.
void MeasureItem::setContextMenu(QMenu* menu)
{
    m_contextMenu = menu;
}

QString MeasureItem::name() const
{
    return m_name;
}

bool MeasureItem::reportMoves() const
{
    return m_reportMoves;
}

// Only records the refusal for whoever asks isInsertRefused(); nothing in this class resets it.
void MeasureItem::refuseInsert()
{
    m_insertRefused = true;
}

bool MeasureItem::isInsertRefused() const
{
    return m_insertRefused;
}

TextItem* MeasureItem::nameLabel() const
{
    const auto found = m_adornments.find(NameLabel);
    if (found == m_adornments.end())
        return nullptr;
    // The cast relies on the entry of NameLabel holding a TextItem or null. Kinds that fill the
    // map themselves through adornmentMap() have to keep to that.
    return static_cast<TextItem*>(found->second.label);
}

void MeasureItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (!m_contextMenu) {
        ItemWithNodes::contextMenuEvent(event);
        return;
    }
    const QList<QAction*> actions = m_contextMenu->actions();
    for (QAction* action : actions) {
        const QString name = action->objectName();
        if (name == QLatin1String("ImageAreaEnhancement")) {
            // The actions are matched by object name and take this rule's flags just before the
            // menu opens. The index operator adds an all-false entry for a key that was not set,
            // so its action is hidden, and from then on hasAdornment() finds the key.
            action->setVisible(m_adornments[EnhancementActionVisible].enhancementVisible);
            action->setChecked(m_adornments[EnhancementActionChecked].enhancementChecked);
        } else if (name == QLatin1String("exportRuleTempMetricCSVAction")) {
            action->setVisible(m_adornments[ExportCsvActionVisible].exportCsvVisible);
        } else if (name == QLatin1String("exportVideoRuleTempMetricCSVAction")) {
            action->setVisible(m_adornments[ExportVideoCsvActionVisible].exportVideoCsvVisible);
        }
    }
    if (scene())
        scene()->clearSelection();
    // The selection was cleared first, so this rule ends up as the selected one before an action
    // runs. The menu's exec() blocks in its own event loop, which is why it comes after all the
    // preparation.
    setSelected(true);
    m_contextMenu->exec(event->screenPos());
}

void MeasureItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    setCursor(Qt::ArrowCursor);
    ItemWithNodes::hoverEnterEvent(event);
}

QVariant MeasureItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionHasChanged) {
        if (auto* diagram = qobject_cast<DiagramScene*>(scene())) {
            // Emitted before the label is placed, so a directly connected slot still sees the
            // label's old position. A slot that calls setPolygon() or updateGeometry() on this
            // item comes back here and emits again unless ReportMoves is off.
            if (m_ruleId != -1 && m_reportMoves)
                emit diagram->signalItemPositionChange(this);
        }
        if (m_displayOnly)
            placeLabelAtAnchor();
        else
            placeLabelInsidePicture();
    } else if (change == ItemSelectedHasChanged && !m_displayOnly) {
        setNodesVisible(isHovered() || isItemOrChildSelected(this));
    }
    return ItemWithNodes::itemChange(change, value);
}

} // namespace Tarvik
