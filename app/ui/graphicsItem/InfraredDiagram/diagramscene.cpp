/*
 * Holds the infrared picture as one item and hangs the measuring rules, texts, feature points and
 * overlays on it as children, so they turn with it. Mouse events run by work mode: drawing builds
 * a temporary rubber item in scene coordinates, which the release converts to a rule in picture
 * coordinates and hands to addMeasureItem(). New rules and moves are reported through two timers
 * that gather bursts into fewer signals. Most other members need setImage() to have run and do
 * nothing without a picture. Changes to size, rotation or zoom lead to updateOverlayLayout(),
 * which searches a free place for the result table.
 */
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"

#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/rulepixels.h"
#include "app/ui/graphicsItem/InfraredDiagram/superpositionitems.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <QAction>
#include <QDebug>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// Z values of the picture's children are compared among themselves. Overlays go above the rest,
// while the result table at -1 lies under the rules, which stay at the default 0 unless set
// otherwise, and still over the picture, because a parent is painted before its children.
constexpr double kOverlayZ = 10000000;
constexpr double kResultTableZ = -1;

bool isRuleTool(int tool)
{
    // Relies on the enumerators from PointTool to PolyLineTool being contiguous; a rule tool added
    // outside that range would get no rubber updates from mouseMoveEvent().
    return tool >= DiagramScene::PointTool && tool <= DiagramScene::PolyLineTool;
}

// Where an item's rectangle is drawn, in scene units: through the view when there is one (an
// item that keeps its size on the screen is as large as it looks there), else as the scene
// holds it (a rendering at the picture's own scale).
QRectF drawnRect(const QGraphicsItem* item, const QRectF& local, const QGraphicsView* view)
{
    if (view) {
        // deviceTransform() takes account of items that ignore the zoom. The rectangle is rounded
        // outwards to whole device pixels and then mapped back, so the result may be slightly
        // larger than the item.
        const QRect device = item->deviceTransform(view->viewportTransform()).mapRect(local).toAlignedRect();
        return view->mapToScene(device).boundingRect();
    }
    // An item that keeps its size (or one inside such an item) is drawn upright at its
    // anchor, whatever the picture's rotation.
    for (const QGraphicsItem* anchor = item; anchor; anchor = anchor->parentItem()) {
        // The walk starts at the item itself and goes up, so the nearest size-keeping item counts.
        // The rectangle is expressed in that item's own units and only moved to its scene
        // position, with no scaling or turning.
        if (anchor->flags() & QGraphicsItem::ItemIgnoresTransformations)
            return item->mapRectToItem(anchor, local).translated(anchor->scenePos());
    }
    return item->sceneTransform().mapRect(local);
}

// The shown items below the item (not the item itself), each once, skipping the one subtree.
void collectShown(const QGraphicsItem* item, const QGraphicsItem* skipped, QList<const QGraphicsItem*>& out)
{
    for (const QGraphicsItem* child : item->childItems()) {
        // A hidden or skipped item takes its whole subtree with it, since the recursion below is
        // not reached.
        if (child == skipped || !child->isVisible())
            continue;
        out.append(child);
        collectShown(child, skipped, out);
    }
}

// Something drawn over the picture that the value table keeps clear of: its rectangle and,
// for a rule's outline, its shape (a slanting line's rectangle is mostly empty).
struct Obstacle
{
    QRectF rect;
    QPainterPath shape;
    // Factor on the covered area. Reserved areas get 4 and items get 1, so covering 100 square
    // units of a reserved area costs as much as covering 400 of a rule.
    double weight = 1;
};

// The cost of putting the table at the box: the sum of weighted overlaps, 0 when the place is
// free. Overlapping obstacles are each counted in full. An overlap of 20 by 10 costs 200 at weight
// 1 and 800 at weight 4.
double coveredArea(const QRectF& box, const QVector<Obstacle>& obstacles)
{
    double area = 0;
    for (const Obstacle& obstacle : obstacles) {
        const QRectF common = box.intersected(obstacle.rect);
        // Rectangles that merely touch have an empty intersection and cost nothing. An obstacle
        // with an outline must also meet the box with that outline, so the empty corner beside a
        // slanting line counts as free.
        if (common.isEmpty() || (!obstacle.shape.isEmpty() && !obstacle.shape.intersects(box)))
            continue;
        // The minimum of 1 keeps a thin sliver of overlap from looking almost free.
        area += obstacle.weight * std::max(1.0, common.width() * common.height());
    }
    return area;
}

} // namespace

DiagramScene::DiagramScene(QObject* parent)
    : GraphicsScene(parent)
{
    // Registered by name so that these pointer types can travel as signal arguments through queued
    // connections.
    qRegisterMetaType<Tarvik::MeasureItem*>("Tarvik::MeasureItem*");
    qRegisterMetaType<QList<Tarvik::MeasureItem*>>("QList<Tarvik::MeasureItem*>");
    // Without an index Qt looks through all items on a lookup, but moving items costs no index
    // upkeep.
    setItemIndexMethod(NoIndex);
    // This timer repeats: onItemPositionChange() restarts it on each move and onStayedTimerOut()
    // stops it. A rule is therefore reported once no move has come in for 32 ms.
    m_stayTimer.setInterval(32);
    m_insertTimer.setSingleShot(true);
    connect(this, &QGraphicsScene::selectionChanged, this, &DiagramScene::onSceneSelectionChanged);
    connect(this, &DiagramScene::signalItemPositionChange, this, &DiagramScene::onItemPositionChange);
    connect(&m_stayTimer, &QTimer::timeout, this, &DiagramScene::onStayedTimerOut);
    connect(&m_insertTimer, &QTimer::timeout, this, &DiagramScene::onInsertTimerOut);
}

DiagramScene::~DiagramScene()
{
    // Items go with the scene; the sets hold no ownership. Selection changes during the
    // teardown must not reach the slots.
    disconnect(this, nullptr, this, nullptr);
    m_stayTimer.stop();
    m_insertTimer.stop();
    // Discarded rules have already left the scene, so clear() would not delete them. Their delayed
    // deletions have this scene as context and do not run once it is gone.
    qDeleteAll(m_discarded);
    m_discarded.clear();
    // Must come before clear(), which would delete the rubber item as part of the scene and leave
    // this pointer dangling.
    delete m_rubberItem;
    m_rubberItem = nullptr;
    clear();
}

// ---- picture, feature points and texts ----

void DiagramScene::setImage(const QImage& image)
{
    // The item is made once and later calls only swap its pixmap, so the rules, texts and overlays
    // that are its children survive a change of picture.
    if (!m_pictureItem) {
        m_pictureItem = new QGraphicsPixmapItem;
        // Transparent pixels count as part of the picture too; otherwise the contains() test in
        // mousePressEvent() would reject presses on them.
        m_pictureItem->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
        addItem(m_pictureItem);
    }
    m_pictureItem->setPixmap(QPixmap::fromImage(image));
    m_pictureItem->setZValue(-2);
    m_pictureItem->setTransformationMode(Qt::SmoothTransformation);
    updateOverlayLayout();
}

QGraphicsPixmapItem* DiagramScene::pictureItem() const
{
    return m_pictureItem;
}

QSize DiagramScene::pictureSize() const
{
    // Without a picture the size is invalid (-1 by -1), not 0 by 0; isEmpty() is true for both.
    if (!m_pictureItem)
        return QSize();
    return m_pictureItem->boundingRect().size().toSize();
}

bool DiagramScene::setFeaturePoint(int index, const QVariant& value, const QString& text)
{
    // Three feature points exist, 0 to 2. The result is false for another index, a missing picture
    // or a point outside the picture, and then the item keeps its earlier state.
    if (index < 0 || index >= 3 || !m_pictureItem)
        return false;
    // An invalid value yields the point (0, 0). That lies inside a non-empty picture, so a call
    // meant to hide the point passes the bounds test and reaches hide().
    const QPointF point = value.toPointF();
    if (!m_pictureItem->boundingRect().contains(point))
        return false;
    // A reference into the map: the item created below is stored by the assignment itself.
    FeaturePointItem*& item = m_featurePoints[index];
    if (!item) {
        item = new FeaturePointItem(index, m_pictureItem);
        item->setPenWidth(scaledPenWidth(view(), 2));
    }
    if (value.isValid()) {
        if (point.x() >= 0 && point.y() >= 0)
            item->setPoint(point, text);
        item->show();
    } else {
        item->hide();
    }
    return true;
}

FeaturePointItem* DiagramScene::featurePoint(int index) const
{
    // Uses find() because operator[] would add a null entry for an index that was never set.
    const auto found = m_featurePoints.find(index);
    return found == m_featurePoints.end() ? nullptr : found->second;
}

void DiagramScene::placeForegroundTexts()
{
    // The second text is a child of the first, so its position is in the first text's coordinates:
    // one unit right of its upper right corner. It follows when the first is moved or scaled.
    if (m_foregroundText && m_secondForegroundText)
        m_secondForegroundText->setPos(m_foregroundText->boundingRect().topRight() + QPointF(1, 0));
}

void DiagramScene::setForegroundTexts(const QString& first, const QString& second)
{
    if (!m_pictureItem)
        return;
    if (!m_foregroundText) {
        m_foregroundText = new ForegroundTextItem(m_pictureItem);
        // Over the picture but under the rule items: the table grows with the rules and would
        // otherwise hide the markers and labels of those in the upper-left corner.
        m_foregroundText->setZValue(kResultTableZ);
        updateOverlayLayout();
    }
    if (!m_secondForegroundText)
        m_secondForegroundText = new ForegroundTextItem(m_foregroundText);
    // With an empty first text the second one moves into the first item. The second item then
    // stays hidden, so the same text is not shown twice.
    const QString shown = first.isEmpty() ? second : first;
    m_foregroundText->setHtmlText(shown);
    m_foregroundText->setVisible(!shown.isEmpty());
    m_secondForegroundText->setHtmlText(second);
    m_secondForegroundText->setVisible(!first.isEmpty() && !second.isEmpty());
    // The rules, labels and markers of this result are in place: the texts go where they
    // cover none of them.
    updateOverlayLayout();
}

QString DiagramScene::foregroundText() const
{
    return m_foregroundText ? m_foregroundText->toPlainText() : QString();
}

QString DiagramScene::foregroundHtml() const
{
    return m_foregroundText ? m_foregroundText->toHtml() : QString();
}

void DiagramScene::setForegroundTextVisible(bool visible)
{
    if (m_foregroundText)
        m_foregroundText->setVisible(visible);
}

ForegroundTextItem* DiagramScene::foregroundTextItem(int which) const
{
    return which == 0 ? m_foregroundText : m_secondForegroundText;
}

void DiagramScene::setCornerText(const QString& html)
{
    if (!m_pictureItem)
        return;
    if (!m_cornerText) {
        m_cornerText = new ForegroundTextItem(m_pictureItem);
        m_cornerText->setZValue(kOverlayZ);
        // The brush's alpha is the stored opacity times 255, so 0.5 gives 127. Opacity and radii
        // are read when the item is first created, not on later texts.
        m_cornerText->setBackgroundBrush(QColor(0, 0, 0, int(m_cornerOpacity * 255)));
        m_cornerText->setRadiusX(m_cornerRadius);
        m_cornerText->setRadiusY(m_cornerRadius);
    }
    m_cornerText->setHtml(html);
    m_cornerText->adjustSize();
    m_cornerText->setTextWidth(m_cornerText->textWidth() + 4);
    m_cornerText->setTextWidth(m_cornerText->textWidth() - 4);
    const QRectF bounds = m_cornerText->boundingRect();
    // The background reaches 2 units past the text on the left and right and starts 1 unit lower.
    // Bounds of 100 by 20 at the origin give a rectangle from (-2, 1) with size 104 by 19.
    m_cornerText->setBackgroundRect(
        QRectF(bounds.topLeft() + QPointF(-2, 1), bounds.size() + QSizeF(4, -1)));
    m_cornerText->setVisible(!html.isEmpty());
    const QSize size = pictureSize();
    const int m = std::min(size.width(), size.height()) / m_cornerMarginDivisor;
    m_cornerText->setRightMargin(m);
    // The position depends on the text's width, so it is computed again for each new text. With a
    // picture 640 wide, a background 104 wide and a margin of 10, x becomes 526.
    m_cornerText->setPos(size.width() - m_cornerText->backgroundRect().width() - m, m);
}

void DiagramScene::setCornerTextVisible(bool visible)
{
    if (m_cornerText)
        m_cornerText->setVisible(visible);
}

ForegroundTextItem* DiagramScene::cornerTextItem() const
{
    return m_cornerText;
}

// ---- members ----

void DiagramScene::setRulePenColor(const QColor& color)
{
    // Applies to items added and shapes begun from now on; existing items keep their colour.
    m_penColor = color;
}

QColor DiagramScene::rulePenColor() const
{
    return m_penColor;
}

void DiagramScene::setRuleContextMenu(QMenu* menu)
{
    // Handed to a rule in addMeasureItem() when it has no menu of its own, so rules added earlier
    // keep the menu they have.
    m_ruleContextMenu = menu;
}

void DiagramScene::setAritContextMenu(QMenu* menu)
{
    m_aritContextMenu = menu;
}

void DiagramScene::setContextMenu(QMenu* menu)
{
    m_contextMenu = menu;
}

void DiagramScene::setDropSuffixes(const QStringList& suffixes)
{
    // Store the suffixes in lower case and without a dot: dragEnterEvent() compares them exactly
    // with a lower-cased suffix.
    m_dropSuffixes = suffixes;
}

QStringList DiagramScene::dropSuffixes() const
{
    return m_dropSuffixes;
}

void DiagramScene::setWorkMode(int mode)
{
    // Changing the mode, even to the same value, throws away a shape being drawn.
    m_workMode = mode;
    cancelRubberItem();
}

int DiagramScene::workMode() const
{
    return m_workMode;
}

void DiagramScene::setDrawingTool(int tool)
{
    // Unlike setWorkMode(), this leaves a shape in progress alone. The type checks in
    // updateRubberItem() keep the new tool from treating it as a shape it is not.
    m_drawingTool = tool;
}

int DiagramScene::drawingTool() const
{
    return m_drawingTool;
}

// ---- rule items ----

bool DiagramScene::addMeasureItem(MeasureItem* item)
{
    // False has two meanings for ownership. Here the item was not taken and still belongs to the
    // caller; after a refusal below it is already due for deletion and must not be used again.
    if (!item || !m_pictureItem)
        return false;
    item->setParentItem(m_pictureItem);
    item->setPenColor(m_penColor);
    item->setPenWidth(scaledPenWidth(view(), 2));
    if (!item->contextMenu())
        item->setContextMenu(m_ruleContextMenu);

    // Announces a burst in two steps. With A, B and C added within 500 ms, A is signalled at once
    // and starts the timer; B and C wait in the list and go out together from onInsertTimerOut().
    m_pendingItems.append(item);
    if (!m_insertTimer.isActive()) {
        MeasureItem* first = m_pendingItems.takeFirst();
        emit signalItemInserted(first);
        m_insertTimer.start(500);
    }
    // Catches a refusal made while signalItemInserted was being handled. An item still waiting in
    // the list is asked again when the timer fires.
    if (item->isInsertRefused()) {
        m_pendingItems.removeAll(item);
        discardLater(item);
        clearSelection();
        emit signalItemSelectionChange();
        return false;
    }
    item->setSelected(true);
    return true;
}

void DiagramScene::discardLater(MeasureItem* item)
{
    // Takes the rule out of the bookkeeping and the scene now but deletes it on the next pass of
    // the event loop, so that code still running with the pointer does not lose it under its feet.
    forget(item);
    if (item->scene() == this)
        removeItem(item);
    // Without this the picture item would still own the rule and could delete it a second time.
    item->setParentItem(nullptr);
    m_discarded.append(item);
    QTimer::singleShot(0, this, [this, item] {
        // Deletes the rule only when it is still listed, so it cannot be deleted twice.
        if (m_discarded.removeAll(item) > 0)
            delete item;
    });
}

void DiagramScene::forget(MeasureItem* item)
{
    // Must run before a rule is deleted: both timers send the pointers held in these collections.
    m_movedItems.erase(item);
    m_pendingItems.removeAll(item);
}

bool DiagramScene::addAritItem(MeasureItem* item)
{
    // Accepts line rules only. On false the item still belongs to the caller.
    if (!item || item->type() != LineRuleTypeId || !m_pictureItem)
        return false;
    item->entity()->dashed = true;
    item->setParentItem(m_pictureItem);
    item->setPenColor(m_penColor);
    item->setArit(true);
    // These lines are not for editing by hand: nodes fixed and moving switched off. Unlike
    // addMeasureItem(), this neither selects the line nor emits signalItemInserted.
    item->fixNodes();
    item->setFlag(QGraphicsItem::ItemIsMovable, false);
    item->setPenWidth(scaledPenWidth(view(), 2));
    if (!item->contextMenu())
        item->setContextMenu(m_aritContextMenu);
    return true;
}

QList<MeasureItem*> DiagramScene::measureItems() const
{
    QList<MeasureItem*> rules;
    if (!m_pictureItem)
        return rules;
    // Direct children of the picture only. A rule nested in another rule is not listed, but
    // measureItemById() finds it one level down.
    const QList<QGraphicsItem*> children = m_pictureItem->childItems();
    for (QGraphicsItem* child : children) {
        if (MeasureItem* rule = measureItemCast(child))
            rules.append(rule);
    }
    return rules;
}

MeasureItem* DiagramScene::measureItemById(int id) const
{
    const QList<MeasureItem*> rules = measureItems();
    // Outer rules are searched before nested ones, so an outer rule wins when both carry the same
    // id.
    for (MeasureItem* rule : rules) {
        if (rule->ruleId() == id)
            return rule;
    }
    for (MeasureItem* rule : rules) {
        const QList<QGraphicsItem*> children = rule->childItems();
        for (QGraphicsItem* child : children) {
            MeasureItem* inner = measureItemCast(child);
            if (inner && inner->ruleId() == id)
                return inner;
        }
    }
    return nullptr;
}

QList<MeasureItem*> DiagramScene::selectedMeasureItems() const
{
    return QList<MeasureItem*>(m_selectedItems.begin(), m_selectedItems.end());
}

QList<int> DiagramScene::selectedRuleIds() const
{
    QList<int> ids;
    for (MeasureItem* rule : m_selectedItems)
        ids.append(rule->ruleId());
    return ids;
}

MeasureItem* DiagramScene::ruleItemOf(QGraphicsItem* item)
{
    // Maps a click or selection to its rule: the rule itself, or the parent when the item is one
    // of its nodes. Other items, and null, give null.
    if (MeasureItem* rule = measureItemCast(item))
        return rule;
    if (item && item->type() == NodeItemTypeId)
        return measureItemCast(item->parentItem());
    return nullptr;
}

void DiagramScene::removeMeasureItem(QGraphicsItem* item)
{
    if (!item)
        return;
    MeasureItem* rule = measureItemCast(item);
    // Items that are not rules are deleted without a signal.
    if (!rule) {
        removeItem(item);
        delete item;
        return;
    }
    forget(rule);
    // Read before the delete, because the signals are sent afterwards with the id alone. Receivers
    // thus see a scene that no longer contains the rule.
    const int id = rule->ruleId();
    const bool arit = rule->isArit();
    removeItem(rule);
    delete rule;
    if (arit)
        emit signalAritItemDeleted(id);
    else
        emit signalItemDeleted(QList<int>{id});
}

void DiagramScene::deleteItems(const QList<QGraphicsItem*>& items)
{
    std::vector<MeasureItem*> rules;
    for (QGraphicsItem* item : items) {
        if (MeasureItem* rule = measureItemCast(item))
            rules.push_back(rule);
    }
    // A rule inside another listed rule goes with that one.
    auto insideAnother = [&rules](const MeasureItem* rule) {
        for (const QGraphicsItem* up = rule->parentItem(); up; up = up->parentItem()) {
            if (std::find(rules.begin(), rules.end(), up) != rules.end())
                return true;
        }
        return false;
    };
    std::vector<MeasureItem*> outer;
    for (MeasureItem* rule : rules) {
        if (!insideAnother(rule))
            outer.push_back(rule);
    }
    QList<int> ids;
    for (MeasureItem* rule : outer) {
        forget(rule);
        // Only ids of ordinary rules are gathered; lines marked by setArit() are removed here
        // without a signal, unlike in removeMeasureItem(). One signal carries all the ids, and
        // none is sent for an empty list.
        if (!rule->isArit())
            ids.append(rule->ruleId());
        removeItem(rule);
        delete rule;
    }
    if (!ids.isEmpty())
        emit signalItemDeleted(ids);
}

void DiagramScene::clearMeasureItems()
{
    if (!m_pictureItem)
        return;
    // The waiting rules are about to be deleted. A timer left running with its list intact would
    // announce dead pointers.
    m_insertTimer.stop();
    m_pendingItems.clear();
    // deleteItems() picks the rules out of the children, so texts, feature points and overlays
    // stay.
    deleteItems(m_pictureItem->childItems());
}

void DiagramScene::clearAritItems()
{
    QList<QGraphicsItem*> lines;
    for (MeasureItem* rule : measureItems()) {
        if (rule->isArit())
            lines.append(rule);
    }
    deleteItems(lines);
}

void DiagramScene::resetScene()
{
    clearMeasureItems();
    // The invalid value hides the three points; their items are kept for the next result.
    for (int index = 0; index < 3; ++index)
        setFeaturePoint(index, QVariant(), QString());
    if (m_pictureItem)
        setForegroundTexts(QString(), QString());
}

// ---- selection and moves ----

void DiagramScene::onSceneSelectionChanged()
{
    std::set<MeasureItem*> selected;
    const QList<QGraphicsItem*> items = selectedItems();
    for (QGraphicsItem* item : items) {
        // A rule and its nodes collapse to one entry in the set, so moving the selection from a
        // rule to its own node changes nothing and sends no signal.
        if (MeasureItem* rule = ruleItemOf(item))
            selected.insert(rule);
    }
    if (selected != m_selectedItems) {
        m_selectedItems = selected;
        emit signalItemSelectionChange();
    }
}

void DiagramScene::onItemPositionChange(MeasureItem* item)
{
    if (!item)
        return;
    // A set, so a rule that moves many times during the wait is reported once. Each move restarts
    // the wait for all the rules collected.
    m_movedItems.insert(item);
    m_stayTimer.start();
}

void DiagramScene::onStayedTimerOut()
{
    // Copied and cleared before the signals go out, so a move caused by a receiver is kept for the
    // next round instead of being wiped.
    const std::set<MeasureItem*> moved = m_movedItems;
    m_movedItems.clear();
    m_stayTimer.stop();
    for (MeasureItem* item : moved) {
        if (item->ruleId() == 0)
            qDebug() << "Item id is :" << item->ruleId();
        emit signalItemStayedNewPosition(item);
    }
}

void DiagramScene::onInsertTimerOut()
{
    if (m_pendingItems.isEmpty())
        return;
    // Works on a copy, because receivers and discardLater() can change the pending list during the
    // loop.
    const QList<MeasureItem*> pending = m_pendingItems;
    emit signalItemInserted(pending);
    for (MeasureItem* item : pending) {
        // The contains() test comes first for a reason: a rule deleted by a receiver has been
        // taken off the list by forget(), and its pointer must not be read.
        if (m_pendingItems.contains(item) && item->isInsertRefused())
            discardLater(item);
    }
    m_pendingItems.clear();
}

// ---- pens, zoom and rotation ----

void DiagramScene::updateItemPenWidths()
{
    const double width = scaledPenWidth(view(), 2);
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* item : all) {
        // The type test is what makes the static_cast below valid; picture, plain Qt shapes and
        // other foreign items are passed over.
        if (!isGraphicsItemFamilyType(item->type()))
            continue;
        auto* graphicsItem = static_cast<GraphicsItem*>(item);
        QPen pen = graphicsItem->pen();
        pen.setWidthF(width);
        graphicsItem->setPen(pen);
    }
}

void DiagramScene::onViewResized()
{
    const double width = scaledPenWidth(view(), 2);
    for (MeasureItem* rule : measureItems()) {
        QPen pen = rule->pen();
        pen.setWidthF(width);
        rule->setPen(pen);
    }
    // Labels are anchored to the rules' bounds, which follow the pens (a point's label beside
    // its cross): placed again, as after a zoom.
    relayoutForZoom();
}

void DiagramScene::updateOverlayLayout()
{
    if (!m_foregroundText || !m_pictureItem)
        return;
    const QSize picture = pictureSize();
    QSize size = picture;
    // The margin follows what the view shows: an area of the picture's size in view pixels is
    // mapped to the scene, so zooming in makes the margin smaller in scene units.
    if (!views().isEmpty() && views().first())
        size = views().first()->mapToScene(QRect(QPoint(0, 0), picture)).boundingRect().size().toSize();
    const double m = int(std::min(size.width(), size.height()) / m_overlayMarginDivisor);
    const double w = picture.width();
    const double h = picture.height();
    // Counts quarter turns. The text is placed in the picture's own coordinates, so the corner
    // that appears at the upper left depends on the turn: at 90 degrees it is the picture's lower
    // left one, hence (m, h - m).
    const int quarter = (int(m_pictureItem->rotation()) % 360) / 90;
    QPointF at;
    switch (quarter) {
    case 1:
        at = QPointF(m, h - m);
        break;
    case 2:
        at = QPointF(w - m, h - m);
        break;
    case 3:
        at = QPointF(w - m, m);
        break;
    default:
        at = QPointF(m, m);
        break;
    }
    m_foregroundText->setPos(at);
    placeForegroundTexts();
    if (!m_foregroundText->isVisible())
        return;

    // The texts as drawn at the top-left corner, and everything else drawn over the picture.
    const QGraphicsView* shownIn = views().isEmpty() ? nullptr : views().first();
    // Back to full size before measuring; otherwise the reduction from the previous layout would
    // be applied again on top.
    m_foregroundText->setScale(1.0);
    QRectF box = foregroundTextsRect();
    if (box.isEmpty())
        return;
    // The picture as drawn; the margin is the top-left corner's. A table longer or wider than
    // the picture (many rules on a small view or a small saved picture) is made smaller until
    // it fits inside, instead of running off the picture's edge.
    const QRectF frame = drawnRect(m_pictureItem, m_pictureItem->boundingRect(), shownIn);
    const QPointF topLeft = box.topLeft();
    const double dx = topLeft.x() - frame.left();
    const double dy = topLeft.y() - frame.top();
    // The margin is kept on both sides. A table 920 high in a frame 480 high with dy 10 gives (480
    // - 20) / 920 = 0.5. The limit of 1 means that a small table is not enlarged.
    const double fit = std::min({1.0, (frame.width() - 2 * dx) / box.width(), (frame.height() - 2 * dy) / box.height()});
    if (fit < 1.0) {
        // Not below a quarter of the size, even if the table then still overflows; inside() copes
        // with that case.
        m_foregroundText->setScale(std::max(0.25, fit));
        box = foregroundTextsRect();
    }
    QList<const QGraphicsItem*> shown;
    // The table itself is left out, and its child, the second text, with it; otherwise it would
    // avoid its own place.
    collectShown(m_pictureItem, m_foregroundText, shown);
    QVector<Obstacle> obstacles;
    // What is painted over a saved picture (its date among it) counts more than a rule.
    for (const QRectF& area : m_reservedAreas)
        obstacles.append({area, QPainterPath(), 4});
    for (const QGraphicsItem* item : shown) {
        Obstacle obstacle{drawnRect(item, item->boundingRect(), shownIn), QPainterPath(), 1};
        if (obstacle.rect.isEmpty())
            continue;
        // The outline is used for rules that scale with the picture. For one that keeps its screen
        // size the scene transform would not match what is drawn, so its rectangle alone counts.
        if (ruleItemOf(const_cast<QGraphicsItem*>(item)) == item && !(item->flags() & QGraphicsItem::ItemIgnoresTransformations))
            obstacle.shape = item->sceneTransform().map(item->shape());
        obstacles.append(obstacle);
        // A rule's handles show while it is pointed at or selected: the table stays off them
        // also while they are hidden.
        if (ruleItemOf(const_cast<QGraphicsItem*>(item)) != item)
            continue;
        for (const QGraphicsItem* child : item->childItems()) {
            if (child->type() == NodeItemTypeId && !child->isVisible())
                obstacles.append({drawnRect(child, child->boundingRect(), shownIn), QPainterPath(), 1});
        }
    }

    // The places tried for a size: the four corners (the upper left first), then along the
    // picture's edges beside each obstacle (just past its right or lower edge, or just before
    // its left or upper one).
    const auto inside = [&](const QSizeF& size) {
        const double left = frame.left() + dx;
        const double top = frame.top() + dy;
        const double right = frame.right() - dx - size.width();
        const double bottom = frame.bottom() - dy - size.height();
        // The order is the preference: the search stops at the first free place, and a later place
        // replaces an earlier one only by covering strictly less.
        QVector<QPointF> places{{left, top}, {right, top}, {left, bottom}, {right, bottom}};
        // The table is larger than the space between the margins, so there is no room for places
        // between the corners.
        if (right < left || bottom < top)
            return places;
        const double gap = std::max({dx, dy, 1.0});
        QVector<double> xs;
        QVector<double> ys;
        for (const Obstacle& obstacle : obstacles) {
            // An obstacle from x 100 to 150 with a gap of 10 and a table 60 wide gives the
            // candidates 160 and 30. Those not strictly between left and right are dropped below.
            xs << obstacle.rect.right() + gap << obstacle.rect.left() - gap - size.width();
            ys << obstacle.rect.bottom() + gap << obstacle.rect.top() - gap - size.height();
        }
        for (double x : xs) {
            if (x > left && x < right)
                places << QPointF(x, top) << QPointF(x, bottom);
        }
        for (double y : ys) {
            if (y > top && y < bottom)
                places << QPointF(left, y) << QPointF(right, y);
        }
        return places;
    };
    // The part of the scene visible in the view. Without a view it is empty and beside() offers
    // nothing, so the table then stays within the picture.
    const QRectF room = shownIn ? shownIn->mapToScene(shownIn->viewport()->rect()).boundingRect() : QRectF();
    const auto beside = [&](const QSizeF& size) {
        QVector<QPointF> places;
        if (room.isEmpty())
            return places;
        const double gapX = std::max(dx, 1.0);
        const double gapY = std::max(dy, 1.0);
        const double top = std::max(frame.top() + dy, room.top() + gapY);
        const double left = std::max(frame.left() + dx, room.left() + gapX);
        // Needs a gap on both sides of the table. With the picture ending at 640, a gap of 10 and
        // a table 200 wide, the visible area must reach at least 860.
        if (frame.right() + gapX + size.width() <= room.right() - gapX)
            places << QPointF(frame.right() + gapX, top);
        if (frame.left() - gapX - size.width() >= room.left() + gapX)
            places << QPointF(frame.left() - gapX - size.width(), top);
        if (frame.top() - gapY - size.height() >= room.top() + gapY)
            places << QPointF(left, frame.top() - gapY - size.height());
        if (frame.bottom() + gapY + size.height() <= room.bottom() - gapY)
            places << QPointF(left, frame.bottom() + gapY);
        for (QPointF& place : places) {
            // Pulls the place back when the table would run past the right or lower end of the
            // visible area.
            place.setX(std::min(place.x(), room.right() - gapX - size.width()));
            place.setY(std::min(place.y(), room.bottom() - gapY - size.height()));
        }
        return places;
    };

    // The first free place at the table's size; else beside the picture; else the table made
    // smaller, down to half its size, until a place is free; else where it covers least.
    const double natural = m_foregroundText->scale();
    struct Tried
    {
        double scale;
        QPointF at;
        // Where the table's corner is drawn at this scale before it is moved; the final shift is
        // the difference between place and origin.
        QPointF origin;
        double covered;
    };
    // A cost of -1 means that nothing has been tried yet, so the first place examined always
    // replaces this entry.
    Tried best{natural, topLeft, topLeft, -1};
    const auto tryPlaces = [&](double scale, bool outside) {
        // The scale is really set on the item, because the drawn size is measured from it. The
        // scale left by the last attempt is not necessarily the best one, so it is set once more
        // after the search.
        m_foregroundText->setScale(scale);
        const QRectF sized = foregroundTextsRect();
        for (const QPointF& place : outside ? beside(sized.size()) : inside(sized.size())) {
            const double covered = coveredArea(QRectF(place, sized.size()), obstacles);
            if (best.covered < 0 || covered < best.covered)
                best = {scale, place, sized.topLeft(), covered};
            if (covered <= 0)
                return true;
        }
        return false;
    };
    bool free = tryPlaces(natural, false) || tryPlaces(natural, true);
    // From a scale of 1 this tries 0.8, 0.64 and 0.512; the next, about 0.41, is below half. The
    // floor of 0.25 holds here too, and the small tolerance keeps rounding from losing a step that
    // lands on the limit.
    for (double scale = natural * 0.8; !free && scale >= std::max(0.25, natural * 0.5) - 1e-9; scale *= 0.8)
        free = tryPlaces(scale, false);
    m_foregroundText->setScale(best.scale);
    if (best.at == best.origin)
        return;
    // The texts keep their size on the screen: moved by where their corner is drawn.
    const QPointF origin = m_pictureItem->mapToScene(m_foregroundText->pos());
    // The shift is computed in scene units and then mapped back, because the text's position is in
    // the coordinates of the picture, which may be turned.
    m_foregroundText->setPos(m_pictureItem->mapFromScene(origin + (best.at - best.origin)));
}

void DiagramScene::setLabelPixelSize(int pixels)
{
    m_labelPixelSize = std::max(0, pixels);
}

int DiagramScene::labelPixelSize() const
{
    return m_labelPixelSize;
}

void DiagramScene::setReservedAreas(const QVector<QRectF>& areas)
{
    m_reservedAreas = areas;
    // Laid out again at once. The areas are compared with item rectangles in scene units, so they
    // must be given in scene units.
    updateOverlayLayout();
}

QRectF DiagramScene::foregroundTextsRect() const
{
    if (!m_foregroundText || !m_foregroundText->isVisible())
        return QRectF();
    const QGraphicsView* shownIn = views().isEmpty() ? nullptr : views().first();
    QRectF box = drawnRect(m_foregroundText, m_foregroundText->boundingRect(), shownIn);
    if (m_secondForegroundText && m_secondForegroundText->isVisible())
        box |= drawnRect(m_secondForegroundText, m_secondForegroundText->boundingRect(), shownIn);
    // The union of the visible texts, so both are placed as one block; empty while the first is
    // hidden.
    return box;
}

void DiagramScene::relayoutForZoom()
{
    updateOverlayLayout();
    for (MeasureItem* rule : measureItems())
        rule->relayoutAdornments();
    for (const auto& entry : m_featurePoints) {
        if (entry.second)
            entry.second->replaceLabel();
    }
}

void DiagramScene::setImageRotation(float degrees)
{
    if (!m_pictureItem)
        return;
    // Turns the picture about the middle of its part inside the scene rectangle. The pivot is
    // mapped to the item's own coordinates, as setTransformOriginPoint() expects.
    const QRectF visible = sceneRect().intersected(m_pictureItem->sceneBoundingRect());
    m_pictureItem->setTransformOriginPoint(m_pictureItem->mapFromScene(visible.center()));
    // Whole degrees, reduced to one turn: 450 becomes 90.
    m_pictureItem->setRotation(int(degrees) % 360);
    updateOverlayLayout();
}

float DiagramScene::imageRotation() const
{
    return m_pictureItem ? float(m_pictureItem->rotation()) : 0.0f;
}

void DiagramScene::fitSceneRect(float degrees, int width, int height)
{
    // At 90 and 270 degrees width and height change places, so 640 by 480 gives a scene rectangle
    // of 480 by 640; at 0 and 180 they stay.
    const bool swap = (int(degrees) / 90) % 2 == 1;
    QRectF rect(0, 0, swap ? height : width, swap ? width : height);
    if (m_pictureItem)
        rect.moveTopLeft(m_pictureItem->sceneBoundingRect().topLeft());
    setSceneRect(rect);
}

// ---- rendering ----

QSize DiagramScene::previewRenderSize(const QSize& pictureSize)
{
    const int w = pictureSize.width();
    const int h = pictureSize.height();
    if (w <= 0 || h <= 0)
        return QSize();
    // Portrait pictures get a height of 600 and the others a width of 800. 640 by 320 gives 800 by
    // 400, and 200 by 400 gives 300 by 600.
    const float r = float(w) / float(h);
    if (h > w)
        return QSize(int(r * 600), 600);
    return QSize(800, int(800 / r));
}

QImage DiagramScene::renderPreviewImage()
{
    if (!m_pictureItem)
        return QImage();
    const QRectF source = m_pictureItem->sceneBoundingRect();
    const QSize picture(int(source.width()), int(source.height()));
    // Drawn at the working size first and then scaled to the picture's size. Items that keep their
    // screen size are thus drawn in proportion to the working size, and shrink with the rest on a
    // small picture.
    const QSize work = previewRenderSize(picture);
    if (work.isEmpty())
        return QImage();
    QImage image(work, QImage::Format_RGB888);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    render(&painter, QRectF(image.rect()), source, Qt::KeepAspectRatio);
    painter.end();
    return image.scaled(picture, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage DiagramScene::renderImage(const QSize& size)
{
    if (!m_pictureItem || size.isEmpty())
        return QImage();
    const QRectF source = m_pictureItem->sceneBoundingRect();
    if (source.isEmpty())
        return QImage();
    // Drawn straight at the requested size. When its proportions differ from the picture's, the
    // area left over stays black.
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::black);
    QPainter painter(&image);
    render(&painter, QRectF(image.rect()), source, Qt::KeepAspectRatio);
    painter.end();
    return image;
}

// ---- overlays ----

int DiagramScene::overlayMargin() const
{
    const QSize size = pictureSize();
    return std::min(size.width(), size.height()) / m_overlayMarginDivisor;
}

void DiagramScene::addSuperpositionLogo(QGraphicsItem* item)
{
    if (!item || !m_pictureItem)
        return;
    addOverlayItem(item);
    const int m = overlayMargin();
    // Lower left corner, a margin away from both edges: a picture 480 high, a margin of 10 and a
    // logo 40 high give y 430.
    item->setPos(m, pictureSize().height() - m - item->boundingRect().toRect().height());
}

void DiagramScene::addSuperpositionPseudoBar(SuperPositionPseudoBarItem* item)
{
    if (!item || !m_pictureItem)
        return;
    addOverlayItem(item);
    const QSize size = pictureSize();
    // The height is set before the bounds are read, since the placing below uses the bar's
    // resulting size: flush with the right edge and centred vertically.
    item->setBarHeight(int(size.height() - 2 * overlayMargin()));
    const QRectF bar = item->boundingRect();
    item->setPos(size.width() - bar.width(), (size.height() - bar.height()) * 0.5);
}

void DiagramScene::addOverlayItem(QGraphicsItem* item)
{
    if (!item || !m_pictureItem)
        return;
    // The picture becomes the owner, and the item turns with it.
    item->setParentItem(m_pictureItem);
    item->setZValue(kOverlayZ);
}

// ---- drawing tools and delete mode ----

QPen DiagramScene::drawingPen() const
{
    return QPen(QBrush(m_penColor), scaledPenWidth(view(), 2), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QGraphicsItem* DiagramScene::rubberItem() const
{
    return m_rubberItem;
}

bool DiagramScene::isDrawingPolyline() const
{
    return m_workMode == DrawingMode && (m_drawingTool == PolygonTool || m_drawingTool == PolyLineTool)
        && m_rubberItem;
}

// The count includes the end that follows the mouse: the first press makes 2 points and each
// further press adds one, so n presses give n + 1. Other shapes report 2.
int DiagramScene::rubberPointCount() const
{
    if (auto* polygon = qgraphicsitem_cast<QGraphicsPolygonItem*>(m_rubberItem))
        return polygon->polygon().size();
    if (m_rubberItem && m_rubberItem->type() == PolyLineItemTypeId)
        return static_cast<PolyLineItem*>(m_rubberItem)->points().size();
    return 2;
}

QPointF DiagramScene::clampToPicture(const QPointF& scenePoint) const
{
    if (!m_pictureItem)
        return QPointF(0, 0);
    // Clamped in the picture's coordinates, so it also works for a turned picture. The upper limit
    // is the last pixel: x runs from 0 to 639 for a width of 640.
    QPointF p = m_pictureItem->mapFromScene(scenePoint);
    const QRect bounds = m_pictureItem->boundingRect().toRect();
    p.setX(std::min(std::max(p.x(), double(bounds.left())), double(bounds.left() + bounds.width() - 1)));
    p.setY(std::min(std::max(p.y(), double(bounds.top())), double(bounds.top() + bounds.height() - 1)));
    return m_pictureItem->mapToScene(p);
}

QGraphicsItem* DiagramScene::createRubberItem(int tool, const QPointF& point, const QPen& pen)
{
    // The rubber item gets no parent, so its coordinates are scene coordinates until
    // convertRubberItemToRule() maps them. An unknown tool gives null, but the selection is
    // cleared even then.
    clearSelection();
    switch (tool) {
    case PointTool: {
        auto* rubber = new PointMeasureItem(-1);
        rubber->setPos(point);
        rubber->setPen(pen);
        return rubber;
    }
    case LineTool: {
        auto* rubber = new QGraphicsLineItem(QLineF(point, point));
        rubber->setPen(pen);
        return rubber;
    }
    case RectTool: {
        auto* rubber = new QGraphicsRectItem(QRectF(point, QSizeF(0, 0)));
        rubber->setPen(pen);
        return rubber;
    }
    case CircleTool:
    case EllipseTool: {
        auto* rubber = new QGraphicsEllipseItem(QRectF(point, QSizeF(0, 0)));
        rubber->setPen(pen);
        return rubber;
    }
    case PolygonTool: {
        // Two equal points: the first is the fixed vertex and the second is the end that
        // updateRubberItem() drags along.
        auto* rubber = new QGraphicsPolygonItem(QPolygonF(QVector<QPointF>{point, point}));
        rubber->setPen(pen);
        return rubber;
    }
    case PolyLineTool: {
        auto* rubber = new PolyLineItem;
        rubber->setPen(pen);
        rubber->setPoints(QPolygonF(QVector<QPointF>{point, point}));
        return rubber;
    }
    default:
        return nullptr;
    }
}

void DiagramScene::updateRubberItem(QGraphicsItem* rubber, const QPointF& press, const QPointF& current, int tool)
{
    if (!rubber)
        return;
    switch (tool) {
    case PointTool:
        if (rubber->type() == PointItemTypeId)
            rubber->setPos(current);
        break;
    case LineTool:
        if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(rubber))
            line->setLine(QLineF(press, current));
        break;
    case RectTool:
        if (auto* rect = qgraphicsitem_cast<QGraphicsRectItem*>(rubber))
            rect->setRect(QRectF(press, current).normalized());
        break;
    case CircleTool:
        if (auto* ellipse = qgraphicsitem_cast<QGraphicsEllipseItem*>(rubber)) {
            const double dx = current.x() - press.x();
            const double dy = current.y() - press.y();
            // The shorter distance sets both sides, and the signs keep the circle on the mouse's
            // side. A drag by (-30, 50) gives a square of 30 to the left of and below the press
            // point.
            const double side = std::min(std::abs(dx), std::abs(dy));
            ellipse->setRect(QRectF(press, QSizeF(dx < 0 ? -side : side, dy < 0 ? -side : side)).normalized());
        }
        break;
    case EllipseTool:
        if (auto* ellipse = qgraphicsitem_cast<QGraphicsEllipseItem*>(rubber))
            ellipse->setRect(QRectF(press, QSizeF(current.x() - press.x(), current.y() - press.y())).normalized());
        break;
    case PolygonTool:
        if (auto* polygon = qgraphicsitem_cast<QGraphicsPolygonItem*>(rubber)) {
            QPolygonF points = polygon->polygon();
            if (!points.isEmpty()) {
                // Only the last point follows the mouse; a press fixes it by adding a new last
                // point behind it.
                points.last() = current;
                polygon->setPolygon(points);
            }
        }
        break;
    case PolyLineTool:
        if (rubber->type() == PolyLineItemTypeId) {
            auto* polyline = static_cast<PolyLineItem*>(rubber);
            QPolygonF points = polyline->points();
            if (points.size() >= 2) {
                points.last() = current;
                polyline->setPoints(points);
            }
        }
        break;
    default:
        break;
    }
}

MeasureItem* DiagramScene::convertRubberItemToRule(QGraphicsItem* rubber)
{
    // Returns a new rule with id -1 and without a parent, which addMeasureItem() then adopts. The
    // rubber item is left untouched and has to be removed by the caller.
    if (!rubber || !m_pictureItem)
        return nullptr;
    // Every drawn shape takes the picture pixels under the points the mouse gave it: points,
    // ends and vertices stand on their pixels' centres, boxes enclose their pixels.
    auto toPicture = [this, rubber](const QPointF& point) {
        return snappedToPixelCentre(m_pictureItem->mapFromScene(rubber->mapToScene(point)));
    };
    auto withoutLast = [&toPicture](QPolygonF points) {
        // Drops the end that was still following the mouse and was not fixed by a press.
        if (!points.isEmpty())
            points.removeLast();
        QPolygonF mapped;
        for (const QPointF& point : points)
            mapped << toPicture(point);
        return mapped;
    };
    auto pixelBox = [this](const QRectF& sceneRect) {
        const QRectF mapped = m_pictureItem->mapRectFromScene(sceneRect).normalized();
        return pixelBoxBetween(mapped.topLeft(), mapped.bottomRight());
    };
    if (auto* rect = qgraphicsitem_cast<QGraphicsRectItem*>(rubber)) {
        auto* rule = new RectMeasureItem(-1);
        rule->setPen(rect->pen());
        rule->setRectInParent(pixelBox(rect->mapRectToScene(rect->rect())), true);
        return rule;
    }
    if (auto* ellipse = qgraphicsitem_cast<QGraphicsEllipseItem*>(rubber)) {
        const QRectF r = ellipse->rect();
        // Judged by the shape and not by the tool, so an ellipse drawn with equal sides also
        // becomes a circle rule.
        const bool circle = std::abs(r.width() - r.height()) < 1e-6;
        EggMeasureItem* rule = circle ? new CircleMeasureItem(-1) : new EggMeasureItem(-1);
        rule->setPen(ellipse->pen());
        QRectF box = pixelBox(ellipse->mapRectToScene(r));
        if (circle) {
            // As many pixels across as down.
            const double side = std::min(box.width(), box.height());
            box.setSize(QSizeF(side, side));
        }
        rule->setEllipseRect(box);
        return rule;
    }
    if (auto* polygon = qgraphicsitem_cast<QGraphicsPolygonItem*>(rubber)) {
        auto* rule = new PolygonMeasureItem(-1);
        rule->setPen(polygon->pen());
        rule->setPoints(withoutLast(polygon->polygon()));
        return rule;
    }
    if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(rubber)) {
        qDebug() << "Line rule drawn over" << line->boundingRect();
        auto* rule = new LineMeasureItem(-1);
        rule->setPen(line->pen());
        rule->setLine(QLineF(toPicture(line->line().p1()), toPicture(line->line().p2())));
        return rule;
    }
    if (rubber->type() == PointItemTypeId) {
        if (auto* point = measureItemCast(rubber)) {
            auto* rule = new PointMeasureItem(-1);
            rule->setPen(point->pen());
            rule->setPos(snappedToPixelCentre(m_pictureItem->mapFromScene(point->scenePos())));
            return rule;
        }
        return nullptr;
    }
    if (rubber->type() == PolyLineItemTypeId) {
        auto* polyline = static_cast<PolyLineItem*>(rubber);
        auto* rule = new PolyLineMeasureItem(-1);
        rule->setPen(polyline->pen());
        // The rubber has no parent: its points are scene points.
        QPolygonF points = polyline->points();
        if (!points.isEmpty())
            points.removeLast();
        QPolygonF mapped;
        for (const QPointF& point : points)
            mapped << snappedToPixelCentre(m_pictureItem->mapFromScene(point));
        rule->setPoints(mapped);
        return rule;
    }
    return nullptr;
}

void DiagramScene::cancelRubberItem()
{
    if (!m_rubberItem)
        return;
    QGraphicsItem* rubber = m_rubberItem;
    // Cleared before the removal, so that anything reacting to it already sees that no shape is
    // being drawn.
    m_rubberItem = nullptr;
    if (rubber->scene() == this)
        removeItem(rubber);
    delete rubber;
}

void DiagramScene::pickAt(const QPointF& scenePoint)
{
    // Topmost first. Items that are neither a rule nor a rule's node, such as the picture, are
    // passed over, so a rule beneath them is still found.
    const QList<QGraphicsItem*> under = items(scenePoint, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem* item : under) {
        if (MeasureItem* rule = measureItemCast(item)) {
            deletePickedRule(rule);
            // Stops after one hit: the deletion may have destroyed other items in this list.
            return;
        }
        if (isItemOfType(item, NodeItemTypeId)) {
            if (MeasureItem* rule = measureItemCast(item->parentItem())) {
                deletePickedRule(rule);
                return;
            }
        }
    }
}

void DiagramScene::deletePickedRule(MeasureItem* rule)
{
    if (!rule)
        return;
    // Picking a selected rule deletes the whole selection; picking another one deletes just that
    // rule and drops the selection.
    if (m_selectedItems.count(rule)) {
        // Works from ids because removals change the selected set and can take nested rules along.
        // An id that is no longer found is skipped.
        const QList<int> ids = selectedRuleIds();
        for (int id : ids) {
            if (MeasureItem* selected = measureItemById(id))
                removeMeasureItem(selected);
        }
        return;
    }
    clearSelection();
    removeMeasureItem(rule);
}

// ---- events ----

void DiagramScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Presses outside the picture are ignored in all modes, so a shape cannot begin there.
    if (!m_pictureItem || !m_pictureItem->contains(m_pictureItem->mapFromScene(event->scenePos()))) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::RightButton) {
        // A right press cancels a shape being dragged, whereas for a polygon or polyline the right
        // release closes it. The flag below stays false in that case, so the closing click opens
        // no menu.
        if (m_rubberItem && !isDrawingPolyline()) {
            cancelRubberItem();
            event->accept();
            return;
        }
        m_rightPressOpen = !isDrawingPolyline();
        GraphicsScene::mousePressEvent(event);
        return;
    }
    const QPen pen = drawingPen();
    switch (m_workMode) {
    case DeleteMode:
        event->accept();
        pickAt(event->scenePos());
        return;
    case DrawingMode:
        event->accept();
        m_pressPoint = event->scenePos();
        if ((m_drawingTool == PolygonTool || m_drawingTool == PolyLineTool) && m_rubberItem) {
            if (auto* polygon = qgraphicsitem_cast<QGraphicsPolygonItem*>(m_rubberItem)) {
                // The point that followed the mouse stays as a vertex, and the added point becomes
                // the new moving end.
                polygon->setPolygon(polygon->polygon() << m_pressPoint);
            } else if (m_rubberItem->type() == PolyLineItemTypeId) {
                auto* polyline = static_cast<PolyLineItem*>(m_rubberItem);
                QPolygonF points = polyline->points() << m_pressPoint;
                if (points.size() >= 2)
                    polyline->setPoints(points);
            }
            return;
        }
        m_rubberItem = createRubberItem(m_drawingTool, m_pressPoint, pen);
        if (m_rubberItem)
            addItem(m_rubberItem);
        return;
    default:
        GraphicsScene::mousePressEvent(event);
        return;
    }
}

void DiagramScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_workMode == DrawingMode) {
        // Before a shape is begun, moves in drawing mode are not passed on, so the items below do
        // not react to the pointer.
        if (!m_rubberItem)
            return;
        const QPointF current = clampToPicture(event->scenePos());
        if (isRuleTool(m_drawingTool))
            updateRubberItem(m_rubberItem, m_pressPoint, current, m_drawingTool);
    }
    GraphicsScene::mouseMoveEvent(event);
}

void DiagramScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (isDrawingPolyline()) {
            event->accept();
            // More than 3 points means at least three presses. After the moving end is dropped
            // three vertices remain; with fewer the shape is thrown away.
            if (rubberPointCount() > 3)
                addMeasureItem(convertRubberItemToRule(m_rubberItem));
            cancelRubberItem();
            return;
        }
        // Counted once per right press that could show the menu (the press outside the
        // picture or on a cancelled shape could not).
        if (m_rightPressOpen)
            ++m_rightReleaseCount;
        m_rightPressOpen = false;
        GraphicsScene::mouseReleaseEvent(event);
        return;
    }
    if (!m_rubberItem) {
        GraphicsScene::mouseReleaseEvent(event);
        return;
    }
    if (isDrawingPolyline()) {
        // The tenth press brings the count to 11, and its release closes the shape with ten
        // vertices without a right click.
        if (rubberPointCount() > 10) {
            addMeasureItem(convertRubberItemToRule(m_rubberItem));
            cancelRubberItem();
        }
        GraphicsScene::mouseReleaseEvent(event);
        return;
    }
    // Drops shapes whose outline is shorter than 32 scene units, such as those from an accidental
    // small drag. This measures the path of shape(), not the distance dragged; points are exempt
    // because a click is enough for them.
    if (m_rubberItem->type() != PointItemTypeId && m_rubberItem->shape().length() < 32) {
        cancelRubberItem();
        return;
    }
    addMeasureItem(convertRubberItemToRule(m_rubberItem));
    // The rule is a separate object, so the rubber item goes in any case, whether the rule was
    // accepted or refused.
    cancelRubberItem();
    GraphicsScene::mouseReleaseEvent(event);
}

void DiagramScene::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // A right release not taken by polygon drawing, or (where the window system asks for the
    // menu on the press) a right press that will not close a polygon.
    if (m_rightReleaseCount <= 0 && !m_rightPressOpen)
        return;
    // The items get the event first; when one accepts it, the scene's own menu is not shown.
    GraphicsScene::contextMenuEvent(event);
    m_rightReleaseCount = 0;
    m_rightPressOpen = false;
    if (event->isAccepted() || !m_contextMenu)
        return;
    const QList<QAction*> actions = m_contextMenu->actions();
    // The icons are hidden just while the menu is open: exec() returns after it closes, and the
    // actions then get their icons back for other menus that use them.
    for (QAction* action : actions)
        action->setIconVisibleInMenu(false);
    m_contextMenu->exec(event->screenPos());
    for (QAction* action : actions)
        action->setIconVisibleInMenu(true);
}

void DiagramScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls()) {
        event->ignore();
        return;
    }
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls) {
        // The text after the last dot in lower case: "photo.A.JPG" gives "jpg", and a name without
        // a dot gives the whole name. One file that does not match refuses the entire drag.
        const QString suffix = url.fileName(QUrl::FullyDecoded).split(QLatin1Char('.')).last().toLower();
        if (!m_dropSuffixes.contains(suffix)) {
            event->ignore();
            return;
        }
    }
    // The scene event's acceptProposedAction only sets the drop action.
    event->acceptProposedAction();
    event->accept();
}

void DiagramScene::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    // Accepts without checking again, since the suffixes were tested when the drag entered.
    event->acceptProposedAction();
    event->accept();
}

void DiagramScene::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    // Without mime data the signal still goes out, with an empty list, so receivers must cope with
    // that.
    QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    emit signalFileDragInDiagramScence(urls);
    GraphicsScene::dropEvent(event);
}

bool DiagramScene::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched == view())
        relayoutForZoom();
    // The wheel event is not consumed here; the base class decides whether it goes on to the view.
    return GraphicsScene::eventFilter(watched, event);
}

} // namespace Tarvik
