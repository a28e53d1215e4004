/*
 * Shows a numbered, vertical list of page entries that can be selected, reordered by drag and
 * removed. The view owns a scene holding one container widget, whose linear layout keeps the order
 * of the entries and gives each its position. Mouse events pass the view's viewport filter before
 * they reach an entry, while moves of a dragged entry go through the view to the container, which
 * reorders the list during the drag. Numbers and the container's height follow from the layout, so
 * renumberEntries has to run after a change of the list. Deletions and imports asked for by the
 * user leave the view as signals.
 */
#include "app/ui/graphicsItem/entrycontainer.h"

#include "app/ui/ExportReport/basket/reportmateitem.h"
#include "app/ui/ExportReport/editor/autoscroller.h"
#include "app/ui/ExportReport/editor/basketpayload.h"
#include "app/ui/ExportReport/editor/editorresources.h"
#include "app/ui/MaterialTakedAnalyze/buttonitem.h"
#include "app/ui/graphicsItem/samepoint.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace Tarvik {

namespace {

const QColor kSelectedFill(QStringLiteral("#0b3266"));

// Leaves 24 units on the left for the number and 28 at the bottom for the name. An entry of 200 x
// 150 at the origin gets a thumbnail from (24, 4) to (196, 122), so 172 x 118.
QRectF thumbnailArea(const QRectF& r)
{
    return QRectF(QPointF(r.left() + 24, r.top() + 4), QPointF(r.right() - 4, r.bottom() - 28));
}

} // namespace

// ---- EntryItem ----

EntryItem::EntryItem(const QSizeF& size, RectAreaEntity* entity, QGraphicsItem* parent)
    : GraphicsItem(entity, parent)
    , m_size(size)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setGraphicsItem(this);
    setFlag(ItemIsSelectable, true);
    // An entry may come without an entity; the other methods then skip the thumbnail, and
    // boundingRect adds no pen margin.
    if (entity) {
        entity->setRect(thumbnailArea(rectInParent()));
        entity->setPen(QPen(QBrush(GraphicsColors::blue()), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    }
    m_removeButton = new ButtonItem(this);
    m_removeButton->hide();
    // The button refuses drops, so a drag that passes over it is offered to the items beneath
    // instead.
    m_removeButton->setAcceptDrops(false);
    m_removeButton->setFlag(ItemIsSelectable, false);
    m_removeButton->setFlag(ItemIsMovable, false);
    connect(m_removeButton, &ButtonItem::clicked, this, &EntryItem::onRemoveMe);
    placeParts();
}

EntryItem::~EntryItem()
{
    // The content item is owned by the entry and goes with it.
    deleteContentItem();
}

void EntryItem::setPagePixmap(const QPixmap&)
{
}

QPixmap EntryItem::pagePixmap() const
{
    return QPixmap();
}

// Does nothing for a plain entry. The container calls it on all its entries before it deletes the
// first one in removeAllEntryItems.
void EntryItem::cancelPendingThumbnail()
{
}

void EntryItem::setName(const QString& name)
{
    // An empty name is ignored: the former name and tooltip stay.
    if (name.isEmpty())
        return;
    m_name = name;
    setToolTip(name);
    update();
}

QString EntryItem::name() const
{
    return m_name;
}

void EntryItem::setNumber(int number)
{
    m_number = number;
    update();
}

int EntryItem::number() const
{
    return m_number;
}

EntryContainer* EntryItem::container() const
{
    QGraphicsItem* parent = parentItem();
    // The type is tested before the static cast, so an entry without a parent, such as one just
    // taken out by takeEntryItemAt, or under another kind of parent yields null.
    if (!parent || parent->type() != EntryContainerTypeId)
        return nullptr;
    return static_cast<EntryContainer*>(parent->toGraphicsObject());
}

QGraphicsItem* EntryItem::contentItem() const
{
    return m_contentItem;
}

void EntryItem::setContentItem(QGraphicsItem* item)
{
    // Null means "drop the content": the current item is deleted, not just forgotten.
    if (!item) {
        deleteContentItem();
        return;
    }
    m_contentItem = item;
}

void EntryItem::deleteContentItem()
{
    if (!m_contentItem)
        return;
    // The item leaves its scene before the delete, and the pointer is cleared after it, so a
    // second call, for instance from the destructor, finds nothing to do.
    if (m_contentItem->scene())
        m_contentItem->scene()->removeItem(m_contentItem);
    delete m_contentItem;
    m_contentItem = nullptr;
}

ButtonItem* EntryItem::removeButton() const
{
    return m_removeButton;
}

QPointF EntryItem::layoutPosition() const
{
    return m_layoutPosition;
}

QSizeF EntryItem::entrySize() const
{
    return m_size;
}

// The entry's rectangle in its own coordinates. The layout position is part of the rectangle
// instead of being set as the item's pos(), so drawing, bounds and the button all have to start
// from this rectangle and not from (0, 0).
QRectF EntryItem::rectInParent() const
{
    return QRectF(m_layoutPosition, m_size);
}

QRectF EntryItem::boundingRect() const
{
    // The margin is the pen width cut to a whole number: the 2-unit pen set in the constructor
    // widens the rectangle by 2 on each side, which leaves room for strokes drawn on its edge.
    const double m = entity() ? int(entity()->pen().widthF()) : 0;
    return rectInParent().adjusted(-m, -m, m, m);
}

QPainterPath EntryItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

int EntryItem::type() const
{
    return Type;
}

bool EntryItem::isTypeOf(int type) const
{
    // Derived kinds with a type() of their own still answer to the common entry id here.
    return type == EntryItemTypeId || GraphicsItem::isTypeOf(type);
}

// The same size for every hint, minimum, preferred and maximum, so the layout can move an entry
// but has no room to stretch or shrink it.
QSizeF EntryItem::sizeHint(Qt::SizeHint, const QSizeF&) const
{
    return m_size;
}

void EntryItem::placeParts()
{
    const QRectF r = rectInParent();
    // Puts the button's origin 24 units left of the right edge, at x = 176 for an entry 200 wide
    // at the origin.
    m_removeButton->setPos(r.left() + r.width() - 24, r.top());
}

// Called by the layout. Only the position is taken over, the size stays the one given to the
// constructor; a rectangle with an unchanged top left corner is therefore no change at all.
// Everything that depends on the position, thumbnail rectangle and button, has to be moved along
// here.
void EntryItem::setGeometry(const QRectF& rect)
{
    if (samePoint(rect.topLeft(), m_layoutPosition))
        return;
    m_layoutPosition = rect.topLeft();
    if (auto* area = static_cast<RectAreaEntity*>(entity()))
        area->setRect(thumbnailArea(rectInParent()));
    announceGeometryChange();
    placeParts();
}

// Paints from back to front: selection fill, thumbnail, hover band with frame, number, name. A
// later part covers an earlier one, so the order matters.
void EntryItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    if (isDragging())
        return;
    // Skips the drawing when the entry lies outside the visible part of the scene's first view.
    // Both rectangles are compared in scene coordinates; further views of the same scene are not
    // considered.
    if (scene() && !scene()->views().isEmpty()) {
        QGraphicsView* view = scene()->views().first();
        QWidget* viewport = view->viewport();
        if (!viewport)
            return;
        const QRectF visible = view->mapToScene(viewport->rect()).boundingRect();
        if (!visible.intersects(mapRectToScene(boundingRect())))
            return;
    }
    const QRectF r = rectInParent();
    const QRectF frame(QPointF(r.left() + 20, r.top()), r.bottomRight());
    const QPen framePen = pen();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (isItemOrChildSelected(this)) {
        painter->setPen(framePen);
        painter->setBrush(kSelectedFill);
        painter->drawRoundedRect(frame, 2, 2, Qt::AbsoluteSize);
    }
    if (entity())
        entity()->paint(painter);
    // The band fades from the selection colour to full transparency over 24 units, so it darkens
    // only the top of the thumbnail, where the remove button sits.
    if (option && (option->state & QStyle::State_MouseOver)) {
        const QRectF band(QPointF(r.left() + 24, r.top()), QPointF(r.right() - 4, r.top() + 24));
        QLinearGradient gradient(band.topLeft(), band.bottomLeft());
        gradient.setColorAt(0, kSelectedFill);
        gradient.setColorAt(1, QColor(255, 255, 255, 0));
        painter->setPen(Qt::NoPen);
        painter->setBrush(gradient);
        painter->drawRect(band);
        painter->setPen(framePen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(frame, 2, 2, Qt::AbsoluteSize);
    }
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(QColor(255, 255, 255, 178));
    painter->drawText(QRectF(r.topLeft(), QSizeF(20, 20)), Qt::AlignCenter, QString::number(m_number));
    const QRectF thumbnail = thumbnailArea(r);
    // Starts 4 units under the thumbnail and is 20 high: for a height of 150 the thumbnail ends at
    // 122 and the name runs from 126 to 146. Longer names are cut with an ellipsis at the right.
    const QRectF nameBand(QPointF(r.left() + 24, r.top() + thumbnail.height() + 8), QPointF(r.right(), r.bottom() - 4));
    const QString elided = QFontMetrics(font).elidedText(m_name, Qt::ElideRight, int(nameBand.width()));
    painter->drawText(nameBand, Qt::AlignLeft | Qt::AlignVCenter, elided);
}

void EntryItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    EntryContainer* owner = container();
    if (!owner)
        return;
    // The clicked entry becomes the only selected one before the menu opens, so menu actions that
    // work on the selection apply to it.
    if (scene())
        scene()->clearSelection();
    setSelected(true);
    if (auto* menu = qobject_cast<QMenu*>(owner->menuWidget()))
        menu->exec(event->screenPos());
}

void EntryItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    m_removeButton->show();
    QGraphicsItem::hoverEnterEvent(event);
}

void EntryItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_removeButton->hide();
    QGraphicsItem::hoverLeaveEvent(event);
}

void EntryItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // An ignored press does not make the entry the mouse grabber, so no move follows and a Ctrl
    // press starts no drag. The comparison is exact: Ctrl together with Shift takes the normal
    // path.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier) {
        event->ignore();
        return;
    }
    QGraphicsItem::mousePressEvent(event);
}

void EntryItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Once a drag has started, the base class must not handle the same move too.
    if (isDragDistanceReached(event) && startDrag(event, nullptr))
        return;
    QGraphicsItem::mouseMoveEvent(event);
}

void EntryItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mouseReleaseEvent(event);
}

// Only reports the wish to be removed. The entry does not delete itself here, since the call comes
// from a signal of its own button; whoever receives the view's signal decides.
void EntryItem::onRemoveMe()
{
    if (!scene() || scene()->views().isEmpty())
        return;
    if (auto* view = qobject_cast<EntryView*>(scene()->views().first()))
        emit view->signalDeleteCurPage(this);
}

// ---- EntryContainer ----

EntryContainer::EntryContainer()
    : QGraphicsWidget(nullptr, Qt::WindowFlags())
{
    auto* layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 12, 20, 12);
    // The stretch is no layout item: it is not included in count(), so entry indexes start at 0
    // regardless of it.
    layout->addStretch(1);
    layout->setSpacing(16);
    m_layout = layout;
    setLayout(layout);
    setAcceptDrops(true);
    renumberEntries();
}

EntryContainer::~EntryContainer()
{
    // The entries go with the widget: their deselection must not reach this object then.
    if (scene())
        disconnect(scene(), nullptr, this, nullptr);
    // The add-page menu is a submenu found inside m_menuWidget, so the pointers to it are cleared
    // before that menu is deleted. Both menus are owned by the container.
    m_addPageMenu = nullptr;
    m_addPageMenuGuard = nullptr;
    delete m_menuWidget;
    m_menuWidget = nullptr;
    delete m_contextMenu;
    m_contextMenu = nullptr;
}

int EntryContainer::type() const
{
    return Type;
}

int EntryContainer::entryCount() const
{
    return m_layout ? m_layout->count() : 0;
}

// A negative index appends, 0 to the current count inserts, anything larger is refused, as is any
// insertion into a full list. On false the entry is untouched and still belongs to the caller; on
// true the layout has made it a child of the container.
bool EntryContainer::insertEntryItem(int index, EntryItem* entry)
{
    if (!entry)
        return false;
    const int count = entryCount();
    if (index > 0 && index > count)
        return false;
    if (count > kMaximumEntries - 1)
        return false;
    if (index < 0)
        index = count;
    // Entries that come back from takeEntryItemAt are hidden and have to be shown again.
    if (!entry->isVisible())
        entry->show();
    m_layout->insertItem(index, entry);
    m_layout->setAlignment(entry, Qt::AlignCenter);
    renumberEntries();
    return true;
}

bool EntryContainer::appendEntryItem(EntryItem* entry)
{
    return insertEntryItem(-1, entry);
}

int EntryContainer::indexOfEntryItem(EntryItem* entry) const
{
    for (int i = 0; i < entryCount(); ++i) {
        if (layoutEntryAt(i) == entry)
            return i;
    }
    return -1;
}

// Deletes the entry. Numbers and height are not brought up to date here, nor by the two methods
// below that rely on this one, so renumberEntries is left to the caller. An index out of range,
// such as the -1 for an unknown entry, does nothing.
void EntryContainer::removeEntryAt(int index)
{
    if (index < 0 || index >= entryCount())
        return;
    EntryItem* entry = layoutEntryAt(index);
    m_layout->removeAt(index);
    delete entry;
}

void EntryContainer::removeEntryItem(EntryItem* entry)
{
    removeEntryAt(indexOfEntryItem(entry));
}

void EntryContainer::removeEntryOfType(int typeId)
{
    for (int i = 0; i < entryCount(); ++i) {
        if (layoutEntryAt(i)->type() == typeId) {
            // Removes just the first match. The loop ends here because the indexes behind it have
            // shifted.
            removeEntryAt(i);
            return;
        }
    }
}

void EntryContainer::removeAllEntryItems()
{
    for (EntryItem* entry : entryItems())
        entry->cancelPendingThumbnail();
    // Runs from the end, so that the indexes still to be visited stay valid.
    for (int i = entryCount() - 1; i >= 0; --i)
        removeEntryAt(i);
    renumberEntries();
}

// Takes an entry out without deleting it: it comes back hidden, without scene and without parent,
// and the caller must insert it again or delete it. The layout lets go first, so the count is
// already lower when the container is told about the lost child.
EntryItem* EntryContainer::takeEntryItemAt(int index)
{
    if (index < 0 || index >= entryCount())
        return nullptr;
    EntryItem* entry = layoutEntryAt(index);
    entry->hide();
    m_layout->removeAt(index);
    if (entry->scene())
        entry->scene()->removeItem(entry);
    entry->setParentItem(nullptr);
    renumberEntries();
    return entry;
}

EntryItem* EntryContainer::layoutEntryAt(int index) const
{
    // The layout hands out layout items, a different base of the entry than the graphics item,
    // hence the dynamic cast.
    return dynamic_cast<EntryItem*>(m_layout->itemAt(index));
}

bool EntryContainer::containsEntryType(int typeId) const
{
    return !entryItemsOfType(typeId).isEmpty();
}

QList<EntryItem*> EntryContainer::entryItems() const
{
    QList<EntryItem*> entries;
    for (int i = 0; i < entryCount(); ++i) {
        if (EntryItem* entry = layoutEntryAt(i))
            entries << entry;
    }
    return entries;
}

QList<EntryItem*> EntryContainer::entryItemsOfType(int typeId) const
{
    QList<EntryItem*> entries;
    for (EntryItem* entry : entryItems()) {
        if (entry->type() == typeId)
            entries << entry;
    }
    return entries;
}

QList<EntryItem*> EntryContainer::selectedEntryItems() const
{
    QList<EntryItem*> entries;
    if (!scene())
        return entries;
    // The result follows the scene's selection list, which has no defined order; use entryItems
    // where the position in the list matters.
    for (QGraphicsItem* item : scene()->selectedItems()) {
        if (auto* entry = graphicsItemCast<EntryItem>(item))
            entries << entry;
    }
    return entries;
}

void EntryContainer::selectEntryItem(EntryItem* entry)
{
    if (scene())
        scene()->clearSelection();
    if (entry)
        entry->setSelected(true);
}

void EntryContainer::renumberEntries()
{
    // 24 is the top and bottom margin of 12 each, and every entry adds its height plus the spacing
    // of 16. Two entries 150 high give 24 + 166 + 166 = 356; the last spacing has no entry after
    // it, so 340 remains. An empty list ends at 8.
    int height = 24;
    for (int i = 0; i < entryCount(); ++i) {
        EntryItem* entry = layoutEntryAt(i);
        entry->setNumber(i + 1);
        height = int(height + entry->entrySize().height()) + 16;
    }
    // Equal minimum and maximum fix the height. A changed value also makes Qt call updateGeometry,
    // which fits the view's scene rectangle to it.
    setMinimumHeight(height - 16);
    setMaximumHeight(height - 16);
}

// Takes ownership of the widget and deletes the former one. In a QMenu it looks for the first
// submenu whose own action carries the number 0 and watches it, so that eventFilter can adjust its
// actions whenever it opens.
void EntryContainer::setMenuWidget(QWidget* widget)
{
    if (widget == m_menuWidget)
        return;
    // Cleared first, because they point into the menu deleted next.
    m_addPageMenu = nullptr;
    m_addPageMenuGuard = nullptr;
    delete m_menuWidget;
    m_menuWidget = widget;
    auto* menu = qobject_cast<QMenu*>(widget);
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        QMenu* sub = action->menu();
        if (sub && sub->menuAction()->data() == QVariant(0)) {
            m_addPageMenu = sub;
            m_addPageMenuGuard = sub;
            sub->installEventFilter(this);
            break;
        }
    }
}

QWidget* EntryContainer::menuWidget() const
{
    return m_menuWidget;
}

void EntryContainer::setContextMenu(BrixControl::CMenu* menu)
{
    if (menu == m_contextMenu)
        return;
    delete m_contextMenu;
    m_contextMenu = menu;
}

BrixControl::CMenu* EntryContainer::contextMenu() const
{
    return m_contextMenu;
}

// Makes the scene rectangle of the first view as large as the container prefers to be, which sets
// the scroll range. The rectangle's origin is kept. Without a scene or a view nothing happens.
void EntryContainer::updateGeometry()
{
    if (!scene() || scene()->views().isEmpty())
        return;
    QGraphicsView* view = scene()->views().first();
    // The size hints afresh (bounded by the heights just set), not from the cache.
    QGraphicsLayoutItem::updateGeometry();
    QRectF sceneRect = view->sceneRect();
    sceneRect.setSize(QSizeF(preferredSize().toSize()));
    view->setSceneRect(sceneRect);
    QGraphicsWidget::updateGeometry();
}

QVariant EntryContainer::itemChange(GraphicsItemChange change, const QVariant& value)
{
    switch (change) {
    case ItemChildAddedChange:
        // The layout makes an entry a child before it counts it, hence the + 1. On removal the
        // layout has dropped the entry already, so the plain count is right there.
        if (m_layout)
            emit signalEntryItemCountChanged(m_layout->count() + 1);
        break;
    case ItemChildRemovedChange:
        if (m_layout)
            emit signalEntryItemCountChanged(m_layout->count());
        break;
    case ItemSceneChange:
        // Before the change scene() is still the old scene, after it the new one. Splitting the
        // work over the two notifications keeps exactly one scene connected.
        if (scene())
            disconnect(scene(), nullptr, this, nullptr);
        break;
    case ItemSceneHasChanged:
        if (scene())
            connect(scene(), &QGraphicsScene::selectionChanged, this, &EntryContainer::selectionChanged);
        break;
    default:
        break;
    }
    return QGraphicsWidget::itemChange(change, value);
}

bool EntryContainer::eventFilter(QObject* watched, QEvent* event)
{
    // The guard is tested before the menu behind it is used. The event is not consumed, so the
    // menu opens as usual.
    if (watched && m_addPageMenuGuard && watched == m_addPageMenuGuard.data() && event->type() == QEvent::Show) {
        // The single page kinds are offered only while the list has none.
        for (QAction* action : m_addPageMenu->actions()) {
            bool isInt = false;
            const int kind = action->data().toInt(&isInt);
            // The action's number is compared with the type() of the entries. Actions without a
            // number, or with another one, keep their state.
            if (isInt && (kind == 65825 || kind == 65826 || kind == 65828))
                action->setEnabled(!containsEntryType(kind));
        }
    }
    return QGraphicsWidget::eventFilter(watched, event);
}

// Finds the entry a drag refers to, or null. The item address in the payload is looked up among
// the entries the container holds now, so a drag of something else, or of an entry that is gone,
// gives null. The payload is filled in as soon as the data could be read, even if no entry
// matches.
EntryItem* EntryContainer::draggedEntry(const QGraphicsSceneDragDropEvent* event, GrahphicsItemMimeStruct* payload) const
{
    // A drag from another process carries no source; its address means nothing here.
    if (!event || !event->source())
        return nullptr;
    GrahphicsItemMimeStruct read;
    if (!readGraphicsItemMime(event->mimeData(), &read))
        return nullptr;
    std::vector<QGraphicsItem*> candidates;
    for (EntryItem* entry : entryItems())
        candidates.push_back(entry);
    QGraphicsItem* found = findDraggedItem(read.item, candidates);
    if (payload)
        *payload = read;
    return graphicsItemCast<EntryItem>(found);
}

void EntryContainer::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    event->setAccepted(event->mimeData() && event->mimeData()->hasFormat(QString::fromLatin1(kGraphicsItemMimeType)));
}

QList<QGraphicsItem*> EntryContainer::probe(const QRectF& sceneRect) const
{
    // Topmost items come first, and callers use the first one. Items of type 65829 are left out,
    // so an empty result means that nothing else lies in the strip. The scene must be set;
    // dragMoveEvent checks it beforehand.
    QList<QGraphicsItem*> found = scene()->items(sceneRect, Qt::IntersectsItemShape, Qt::DescendingOrder);
    found.erase(std::remove_if(found.begin(), found.end(), [](QGraphicsItem* item) { return item->type() == 65829; }),
                found.end());
    return found;
}

// Reorders the list while the drag is still moving, so the drop itself has only the selection left
// to set. The place is chosen from what lies in two strips, directly above and below the top edge
// of the dragged picture.
void EntryContainer::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!event->mimeData() || !event->mimeData()->hasFormat(QString::fromLatin1(kGraphicsItemMimeType))) {
        QGraphicsWidget::dragMoveEvent(event);
        return;
    }
    GrahphicsItemMimeStruct payload;
    EntryItem* dragged = draggedEntry(event, &payload);
    if (!dragged || !scene())
        return;
    // The hot spot is the pointer's offset within the picture, so t is the picture's top left
    // corner in container coordinates. With t.y() = 200 the strips cover 184 to 200 and 200 to
    // 216; 16 is also the spacing between entries.
    const QPointF t = mapFromScene(event->scenePos() - QPointF(payload.hotSpot));
    const int width = int(size().width());
    const QRectF belowRect = mapRectToScene(QRectF(0, t.y(), width, 16));
    const QRectF aboveRect = mapRectToScene(QRectF(0, t.y() - 16, width, 16));
    const QList<QGraphicsItem*> below = probe(belowRect);
    const QList<QGraphicsItem*> above = probe(aboveRect);

    // Nothing above: the entry goes to the front. A taken entry belongs to nobody, so it is
    // deleted if it cannot be inserted again.
    if (above.isEmpty()) {
        if (EntryItem* entry = takeEntryItemAt(indexOfEntryItem(dragged))) {
            if (entryCount() < kMaximumEntries)
                insertEntryItem(0, entry);
            else
                delete entry;
        }
        return;
    }
    // Nothing below: the entry goes to the end.
    if (below.isEmpty()) {
        if (EntryItem* entry = takeEntryItemAt(indexOfEntryItem(dragged))) {
            if (!appendEntryItem(entry))
                delete entry;
        }
        return;
    }
    EntryItem* r = graphicsItemCast<EntryItem>(below.first());
    EntryItem* a = graphicsItemCast<EntryItem>(above.first());
    // Nothing moves if a strip's topmost item is no entry or the dragged entry itself is already
    // the lower one.
    if (!r || !a || r == dragged)
        return;
    // The dragged entry lies directly above, so it changes places with the lower one. The index is
    // read after the take: with A, B, C and A dragged onto B, B is then at 0 and A goes in at 1,
    // giving B, A, C.
    if (a == dragged) {
        EntryItem* entry = takeEntryItemAt(indexOfEntryItem(dragged));
        insertEntryItem(indexOfEntryItem(r) + 1, entry);
        return;
    }
    if (r->mapToScene(r->rectInParent().topLeft()).y() <= belowRect.top()) {
        if (indexOfEntryItem(a) != indexOfEntryItem(r))
            qDebug() << "HOLD";
        insertEntryItem(indexOfEntryItem(r) + 1, dragged);
        return;
    }
    // The lower entry begins inside the strip, so the dragged one goes in front of it. With A, B,
    // C and C dragged between A and B, the take leaves A, B; B is at 1 and the result is A, C, B.
    EntryItem* entry = takeEntryItemAt(indexOfEntryItem(dragged));
    insertEntryItem(indexOfEntryItem(r), entry);
    QGraphicsWidget::dragMoveEvent(event);
}

void EntryContainer::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasFormat(QString::fromLatin1(kGraphicsItemMimeType))) {
        // The order was settled by the moves before; the drop makes the moved entry the only
        // selected one.
        if (EntryItem* dragged = draggedEntry(event)) {
            if (scene())
                scene()->clearSelection();
            dragged->setSelected(true);
        }
    }
    QGraphicsWidget::dropEvent(event);
}

// ---- EntryView ----

namespace {

const char* const kNoDataIcon = ":/Editor/DockWidget/Images/DockWidget/default_no_data_d.svg";
// The start colour lasts until the first mouse move or click over the viewport; setButtonFill
// switches between the others.
const QColor kGuideButtonStart(QStringLiteral("#282B30"));
const QColor kGuideButtonNormal(QStringLiteral("#282D36"));
const QColor kGuideButtonHover(QStringLiteral("#2C3137"));
const QColor kGuideButtonPressed(QStringLiteral("#23282F"));

// Estimates how many lines a wrapped text needs, rounded up and at least one: 250 in a width of
// 100 gives 3. A width of zero or less counts as one line, which avoids the division.
int linesFor(int textWidth, int width)
{
    if (width <= 0)
        return 1;
    return std::max(1, int(std::ceil(double(textWidth) / double(width))));
}

// The entry (or remove button) an item belongs to.
bool isEntryPart(QGraphicsItem* item)
{
    // Climbs the parent chain, so a hit on any nested part counts. Null, the result of itemAt on a
    // blank spot, gives false.
    for (; item; item = item->parentItem()) {
        if (dynamic_cast<EntryItem*>(item) || dynamic_cast<ButtonItem*>(item))
            return true;
    }
    return false;
}

} // namespace

EntryView::EntryView(QWidget* parent) : QGraphicsView(parent), m_buttonFill(kGuideButtonStart)
{
    initEditorResources();
    m_scene = new QGraphicsScene(this);
    m_scene->setBackgroundBrush(QBrush(QColor(QStringLiteral("#282B30")), Qt::SolidPattern));
    m_container = new EntryContainer;
    m_scene->addItem(m_container);
    setScene(m_scene);
    setCacheMode(QGraphicsView::CacheBackground);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Mouse events are delivered to the viewport, not to the view, so the filter has to sit there.
    viewport()->installEventFilter(this);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    auto* delegate = new BrixControl::CScrollBarDelegate(this);
    delegate->setScrollBarAlwaysShow(true);
    m_autoScroller = new AutoScroller(verticalScrollBar(), this);
}

EntryView::~EntryView()
{
    m_autoScroller->stop();
}

void EntryView::setMode(int mode)
{
    m_mode = mode;
    viewport()->update();
}

// If another scene has been set on the view, the container is looked up among that scene's
// top-level items. There may be none, so callers have to expect null.
EntryContainer* EntryView::container() const
{
    QGraphicsScene* shown = scene();
    if (!shown || shown == m_scene)
        return m_container;
    for (QGraphicsItem* item : shown->items()) {
        if (!item->parentItem() && item->type() == EntryContainer::Type)
            return static_cast<EntryContainer*>(item);
    }
    return nullptr;
}

bool EntryView::hasEntries() const
{
    EntryContainer* entries = container();
    return entries && entries->entryCount() > 0;
}

void EntryView::setButtonFill(const QColor& fill)
{
    // The mouse moves call this on every move: only a change of the fill repaints.
    if (fill == m_buttonFill)
        return;
    m_buttonFill = fill;
    if (scene())
        scene()->update();
    viewport()->update();
}

void EntryView::paintEvent(QPaintEvent* event)
{
    // The base class draws the scene first; the hint for an empty list is painted over it, in
    // viewport coordinates.
    QGraphicsView::paintEvent(event);
    if (hasEntries())
        return;
    QPainter painter(viewport());
    const int w = width();
    const int h = height();
    // Centres the 64-unit icon across the width: with w = 300 it starts at (299 - 63) / 2 = 118
    // and ends at 181. Vertically, a block of 264 is centred, with the icon at its top and the
    // texts below.
    const QRect iconRect(((w - 1) - 63) / 2, ((h - 1) - 263) / 2, 64, 64);
    QIcon(QString::fromLatin1(kNoDataIcon)).paint(&painter, iconRect);
    painter.setPen(QColor(255, 255, 255, 179));
    painter.setOpacity(0.4);
    const int textWidth = w - 20;
    const QFontMetrics metrics = painter.fontMetrics();
    auto textRect = [&](const QString& text, int top) {
        return QRect(10, top, textWidth, linesFor(metrics.horizontalAdvance(text), textWidth) * metrics.height());
    };
    if (m_mode == 0) {
        const QString prompt = tr("AddTheMaterialToBeAnName");
        const QRect promptRect = textRect(prompt, iconRect.bottom() + 10);
        painter.drawText(promptRect, Qt::AlignCenter | Qt::TextWordWrap, prompt);

        painter.save();
        painter.setPen(QColor(QStringLiteral("#2D7AFF")));
        painter.setOpacity(1.0);
        painter.setBrush(m_buttonFill);
        QFont bold = painter.font();
        bold.setBold(true);
        painter.setFont(bold);
        const QFontMetrics boldMetrics(bold);
        const QString label = tr("AButtonAddedButton");
        const int labelWidth = boldMetrics.horizontalAdvance(label);
        // The label gets 10 units on each side and counts as at least 76 wide, but the button
        // stays 20 narrower than the view. A label of 50 gives 96; one of 300 in a view 240 wide
        // gives 220 and wraps.
        const int buttonWidth = std::min(std::max(labelWidth, 76) + 20, w - 20);
        const int labelLines = linesFor(labelWidth, buttonWidth);
        const int labelHeight = std::max(labelLines * boldMetrics.height(), 40);
        // Stored because eventFilter tests clicks and hovering against it; the rectangle is as
        // current as the last painting of the empty list in mode 0.
        m_buttonRect = QRect((w - buttonWidth) / 2, promptRect.bottom() + 30, buttonWidth, labelHeight + 10);
        painter.drawRect(m_buttonRect);
        painter.drawText(m_buttonRect.adjusted(10, 5, -10, -5), Qt::AlignCenter | Qt::TextWordWrap, label);
        // Brings back the faint opacity, the normal font and the white pen for the hint below.
        painter.restore();

        painter.save();
        QFont small = painter.font();
        small.setPixelSize(12);
        painter.setFont(small);
        const QString hint = tr("ImportMaterialBasketName");
        painter.drawText(textRect(hint, m_buttonRect.bottom() + 10), Qt::AlignCenter | Qt::TextWordWrap, hint);
        painter.restore();
    } else if (m_mode == 2) {
        const QString note = tr("NoPageAuFSwezyod");
        painter.drawText(textRect(note, iconRect.bottom() + 10), Qt::AlignCenter | Qt::TextWordWrap, note);
    }
}

bool EntryView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport())
        return QGraphicsView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Presses on an entry or its button go on to the view. All others end here, so a click on
        // a blank spot does not clear the selection as the scene would otherwise do.
        if (isEntryPart(itemAt(press->pos())))
            return QGraphicsView::eventFilter(watched, event);
        if (!hasEntries() && m_buttonRect.contains(press->pos()))
            setButtonFill(kGuideButtonPressed);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* release = static_cast<QMouseEvent*>(event);
        // The import is requested on release, and only in mode 0 with an empty list, the one state
        // in which the button is painted.
        if (!hasEntries() && m_mode == 0 && m_buttonRect.contains(release->pos())) {
            setButtonFill(kGuideButtonNormal);
            emit signalAllImportPic();
        }
        return QGraphicsView::eventFilter(watched, event);
    }
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        setButtonFill(m_buttonRect.contains(move->pos()) ? kGuideButtonHover : kGuideButtonNormal);
        return QGraphicsView::eventFilter(watched, event);
    }
    default:
        return QGraphicsView::eventFilter(watched, event);
    }
}

void EntryView::keyPressEvent(QKeyEvent* event)
{
    EntryContainer* entries = container();
    switch (event->key()) {
    case Qt::Key_PageDown: {
        if (!entries || !scene())
            return;
        const QList<EntryItem*> order = entries->entryItems();
        // Among several selected entries the one listed last by the scene counts. Without a
        // selection the first entry is chosen, and behind the last one the selection stays as it
        // is.
        EntryItem* last = nullptr;
        for (QGraphicsItem* item : scene()->selectedItems()) {
            auto* entry = dynamic_cast<EntryItem*>(item);
            if (entry && order.contains(entry))
                last = entry;
        }
        const int next = last ? order.indexOf(last) + 1 : 0;
        if (next < order.size()) {
            scene()->clearSelection();
            entries->selectEntryItem(order.at(next));
        }
        return;
    }
    case Qt::Key_PageUp: {
        if (!entries || !scene())
            return;
        const QList<EntryItem*> order = entries->entryItems();
        EntryItem* first = nullptr;
        for (QGraphicsItem* item : scene()->selectedItems()) {
            auto* entry = dynamic_cast<EntryItem*>(item);
            if (entry && order.contains(entry)) {
                first = entry;
                break;
            }
        }
        // Without a selection, or at the first entry, the result is -1 and nothing changes.
        const int previous = first ? order.indexOf(first) - 1 : -1;
        if (previous >= 0)
            entries->selectEntryItem(order.at(previous));
        return;
    }
    case Qt::Key_Delete:
        if (entries && !entries->selectedEntryItems().isEmpty()) {
            // The entries are not deleted here; that is up to the receiver of the signal.
            emit signalDeleteSelectPage();
            QGraphicsView::keyPressEvent(event);
        }
        return;
    default:
        QGraphicsView::keyPressEvent(event);
    }
}

void EntryView::contextMenuEvent(QContextMenuEvent* event)
{
    // Blank means that no item at all is under the pointer; the container counts as an item too.
    if (!itemAt(event->pos()) && m_blankAreaMenu) {
        m_blankAreaMenu->exec(event->globalPos());
        return;
    }
    QGraphicsView::contextMenuEvent(event);
}

void EntryView::dragEnterEvent(QDragEnterEvent* event)
{
    QGraphicsView::dragEnterEvent(event);
    // Accepted after the base class, whose answer depends on the items in the scene, because
    // otherwise a drag from the basket could be turned away before dragMoveEvent sees it.
    event->accept();
}

void EntryView::dragMoveEvent(QDragMoveEvent* event)
{
    // Basket drags are accepted anywhere in the view and are not passed to the scene, so they
    // neither reorder entries nor scroll.
    if (event->mimeData() && event->mimeData()->hasFormat(QString::fromLatin1(BasketPayload::kMimeType))) {
        event->acceptProposedAction();
        return;
    }
    const int y = event->pos().y();
    // Scrolls near the upper and lower edge: in a view 600 high for y up to 30 and from 570 on.
    // Between the two zones the scrolling stops.
    if (y <= 30 || y >= (height() - 1) - 29) {
        m_autoScroller->setDirection(y <= 30 ? AutoScroller::Up : AutoScroller::Down);
        m_autoScroller->start();
    } else {
        m_autoScroller->stop();
    }
    QGraphicsView::dragMoveEvent(event);
}

void EntryView::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_autoScroller->stop();
    QGraphicsView::dragLeaveEvent(event);
}

// A basket payload becomes a request for new pages; any other drop goes to the scene and so
// reaches the container. The scrolling is stopped on each path, as no leave event follows a drop.
void EntryView::dropEvent(QDropEvent* event)
{
    const QString format = QString::fromLatin1(BasketPayload::kMimeType);
    if (event->mimeData() && event->mimeData()->hasFormat(format)) {
        // A payload that cannot be read whole (truncated, too large, too many references) is
        // refused: no request is made of it.
        const std::optional<QVector<QStringList>> decoded = BasketPayload::decode(event->mimeData()->data(format));
        if (!decoded) {
            m_autoScroller->stop();
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
            return;
        }
        // Each group of texts turns into one list of material addresses, wrapped in a QVariant, so
        // the grouping of the payload is kept in the signal.
        QVector<QVariant> groups;
        for (const QStringList& texts : *decoded) {
            QVector<ReportMaterialUrl> urls;
            urls.reserve(texts.size());
            for (const QString& text : texts)
                urls.append(ReportMaterialUrl(text));
            groups.append(QVariant::fromValue(urls));
        }
        m_autoScroller->stop();
        event->acceptProposedAction();
        emit signalDrapMateGeneratePage(groups);
        return;
    }
    m_autoScroller->stop();
    QGraphicsView::dropEvent(event);
}

} // namespace Tarvik
