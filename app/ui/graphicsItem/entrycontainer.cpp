#include "app/ui/graphicsItem/entrycontainer.h"

#include "app/ui/MaterialTakedAnalyze/buttonitem.h"
#include "app/ui/graphicsItem/samepoint.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace Tarvik {

namespace {

const QColor kSelectedFill(QStringLiteral("#0b3266"));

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
    if (entity) {
        entity->setRect(thumbnailArea(rectInParent()));
        entity->setPen(QPen(QBrush(GraphicsColors::blue()), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    }
    m_removeButton = new ButtonItem(this);
    m_removeButton->hide();
    m_removeButton->setAcceptDrops(false);
    m_removeButton->setFlag(ItemIsSelectable, false);
    m_removeButton->setFlag(ItemIsMovable, false);
    connect(m_removeButton, &ButtonItem::clicked, this, &EntryItem::onRemoveMe);
    placeParts();
}

EntryItem::~EntryItem()
{
    deleteContentItem();
}

void EntryItem::setPagePixmap(const QPixmap&)
{
}

QPixmap EntryItem::pagePixmap() const
{
    return QPixmap();
}

void EntryItem::cancelPendingThumbnail()
{
}

void EntryItem::setName(const QString& name)
{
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

QRectF EntryItem::rectInParent() const
{
    return QRectF(m_layoutPosition, m_size);
}

QRectF EntryItem::boundingRect() const
{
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
    return type == EntryItemTypeId || GraphicsItem::isTypeOf(type);
}

QSizeF EntryItem::sizeHint(Qt::SizeHint, const QSizeF&) const
{
    return m_size;
}

void EntryItem::placeParts()
{
    const QRectF r = rectInParent();
    m_removeButton->setPos(r.left() + r.width() - 24, r.top());
}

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

void EntryItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    if (isDragging())
        return;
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
    const QRectF nameBand(QPointF(r.left() + 24, r.top() + thumbnail.height() + 8), QPointF(r.right(), r.bottom() - 4));
    const QString elided = QFontMetrics(font).elidedText(m_name, Qt::ElideRight, int(nameBand.width()));
    painter->drawText(nameBand, Qt::AlignLeft | Qt::AlignVCenter, elided);
}

void EntryItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    EntryContainer* owner = container();
    if (!owner)
        return;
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
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier) {
        event->ignore();
        return;
    }
    QGraphicsItem::mousePressEvent(event);
}

void EntryItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (isDragDistanceReached(event) && startDrag(event, nullptr))
        return;
    QGraphicsItem::mouseMoveEvent(event);
}

void EntryItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mouseReleaseEvent(event);
}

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
            removeEntryAt(i);
            return;
        }
    }
}

void EntryContainer::removeAllEntryItems()
{
    for (EntryItem* entry : entryItems())
        entry->cancelPendingThumbnail();
    for (int i = entryCount() - 1; i >= 0; --i)
        removeEntryAt(i);
    renumberEntries();
}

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
    int height = 24;
    for (int i = 0; i < entryCount(); ++i) {
        EntryItem* entry = layoutEntryAt(i);
        entry->setNumber(i + 1);
        height = int(height + entry->entrySize().height()) + 16;
    }
    setMinimumHeight(height - 16);
    setMaximumHeight(height - 16);
}

void EntryContainer::setMenuWidget(QWidget* widget)
{
    if (widget == m_menuWidget)
        return;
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
        if (m_layout)
            emit signalEntryItemCountChanged(m_layout->count() + 1);
        break;
    case ItemChildRemovedChange:
        if (m_layout)
            emit signalEntryItemCountChanged(m_layout->count());
        break;
    case ItemSceneChange:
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
    if (watched && m_addPageMenuGuard && watched == m_addPageMenuGuard.data() && event->type() == QEvent::Show) {
        // The single page kinds are offered only while the list has none.
        for (QAction* action : m_addPageMenu->actions()) {
            bool isInt = false;
            const int kind = action->data().toInt(&isInt);
            if (isInt && (kind == 65825 || kind == 65826 || kind == 65828))
                action->setEnabled(!containsEntryType(kind));
        }
    }
    return QGraphicsWidget::eventFilter(watched, event);
}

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
    QList<QGraphicsItem*> found = scene()->items(sceneRect, Qt::IntersectsItemShape, Qt::DescendingOrder);
    found.erase(std::remove_if(found.begin(), found.end(), [](QGraphicsItem* item) { return item->type() == 65829; }),
                found.end());
    return found;
}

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
    const QPointF t = mapFromScene(event->scenePos() - QPointF(payload.hotSpot));
    const int width = int(size().width());
    const QRectF belowRect = mapRectToScene(QRectF(0, t.y(), width, 16));
    const QRectF aboveRect = mapRectToScene(QRectF(0, t.y() - 16, width, 16));
    const QList<QGraphicsItem*> below = probe(belowRect);
    const QList<QGraphicsItem*> above = probe(aboveRect);

    if (above.isEmpty()) {
        if (EntryItem* entry = takeEntryItemAt(indexOfEntryItem(dragged))) {
            if (entryCount() < kMaximumEntries)
                insertEntryItem(0, entry);
            else
                delete entry;
        }
        return;
    }
    if (below.isEmpty()) {
        if (EntryItem* entry = takeEntryItemAt(indexOfEntryItem(dragged))) {
            if (!appendEntryItem(entry))
                delete entry;
        }
        return;
    }
    EntryItem* r = graphicsItemCast<EntryItem>(below.first());
    EntryItem* a = graphicsItemCast<EntryItem>(above.first());
    if (!r || !a || r == dragged)
        return;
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
    EntryItem* entry = takeEntryItemAt(indexOfEntryItem(dragged));
    insertEntryItem(indexOfEntryItem(r), entry);
    QGraphicsWidget::dragMoveEvent(event);
}

void EntryContainer::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasFormat(QString::fromLatin1(kGraphicsItemMimeType))) {
        if (EntryItem* dragged = draggedEntry(event)) {
            if (scene())
                scene()->clearSelection();
            dragged->setSelected(true);
        }
    }
    QGraphicsWidget::dropEvent(event);
}

// ---- EntryView ----

EntryView::EntryView(QWidget* parent)
    : QGraphicsView(parent)
{
}

} // namespace Tarvik
