/*
 * Stacks two pixmap items, the movable visible picture at depth -2 and the thermal picture at -1,
 * and reports changes of the lower one through signalItemChange. The set methods create an item on
 * first use and set up its place; the update methods swap the pixels and do nothing to an item
 * that does not exist yet. The scene owns both items once they are added.
 */
#include "app/ui/MaterialTakedAnalyze/fusion/adjustfusionscene.h"

#include "app/ui/MaterialTakedAnalyze/fusion/pixmapitemwidthnodes.h"
#include "app/ui/MaterialTakedAnalyze/fusion/pixmapitemwithcontrol.h"

#include <QGraphicsView>
#include <QPixmap>
#include <QTimer>

namespace Tarvik {

AdjustFusionScene::AdjustFusionScene(QObject* parent)
    : GraphicsScene(parent)
{
}

void AdjustFusionScene::setVisibleImage(const QImage& image)
{
    if (!m_visibleItem) {
        m_visibleItem = new PixmapItemWithControl;
        addItem(m_visibleItem);
        m_visibleItem->setFlag(QGraphicsItem::ItemIsMovable, true);
        // The callback holds a bare this, which is valid because the item belongs to this scene
        // and goes with it.
        m_visibleItem->setRectChangedCallback([this](const QRectF& rect) { emit signalItemChange(rect); });
    }
    // The deep copy cuts the tie to the caller's pixel buffer.
    m_visibleItem->setPixmap(QPixmap::fromImage(image.copy()));
    m_visibleItem->setZValue(-2);
    m_visibleItem->setTransformationMode(Qt::SmoothTransformation);
}

void AdjustFusionScene::updateVisibleImage(const QImage& image)
{
    if (m_visibleItem)
        m_visibleItem->setPixmap(QPixmap::fromImage(image.copy()));
    update();
}

void AdjustFusionScene::setThermalImage(const QImage& image)
{
    if (!m_thermalItem) {
        m_thermalItem = new PixmapItemWidthNodes(image.size(), 0);
        m_thermalItem->setFlag(QGraphicsItem::ItemIsSelectable, false);
        m_thermalItem->setAcceptHoverEvents(false);
        addItem(m_thermalItem);
        m_thermalItem->setZValue(-1);
    }
    // Keeps the item's top left corner and takes the new size from the image.
    QRectF rect = m_thermalItem->rectInParent();
    rect.setWidth(image.width());
    rect.setHeight(image.height());
    m_thermalItem->setRectInParent(rect, true);
    m_thermalItem->setPixmap(QPixmap::fromImage(image.copy()));
    setSceneRect(rect);
    // Put off so that pending layout work can give the view its real size first; a fit to an early
    // size would come out wrong.
    QTimer::singleShot(0, this, &AdjustFusionScene::fitView);
}

void AdjustFusionScene::updateThermalImage(const QImage& image)
{
    if (m_thermalItem)
        m_thermalItem->setPixmap(QPixmap::fromImage(image.copy()));
    update();
}

void AdjustFusionScene::fitView()
{
    QGraphicsView* shown = view();
    if (!shown || !m_thermalItem)
        return;
    const QRectF rect = m_thermalItem->rectInParent();
    const double f = m_marginFactor;
    const double w = rect.width();
    const double h = rect.height();
    // With factor 1.5 and a 640 x 480 picture the margins are 0.25 * 640 = 160 and 0.25 * 480 =
    // 120, so the view shows (-160, -120, 960, 720). The rectangle's own position is not used: the
    // picture is taken to start at the origin.
    shown->fitInView(QRectF(-(f - 1) / 2 * w, -(f - 1) / 2 * h, f * w, f * h), Qt::KeepAspectRatio);
}

PixmapItemWithControl* AdjustFusionScene::visibleItem() const
{
    return m_visibleItem;
}

PixmapItemWidthNodes* AdjustFusionScene::thermalItem() const
{
    return m_thermalItem;
}

QPointF AdjustFusionScene::visibleItemPos() const
{
    return m_visibleItem ? m_visibleItem->pos() : QPointF(0, 0);
}

QPointF AdjustFusionScene::thermalItemPos() const
{
    return m_thermalItem ? m_thermalItem->pos() : QPointF(0, 0);
}

void AdjustFusionScene::setVisibleItemPos(const QPointF& pos)
{
    if (!m_visibleItem)
        return;
    // Forgets the corner or zoom rule of the last press, which must not act on a move made by
    // code.
    m_visibleItem->resetControlArea();
    m_visibleItem->moveTo(pos);
}

void AdjustFusionScene::setThermalItemPos(const QPointF& pos)
{
    if (m_thermalItem)
        m_thermalItem->setPos(pos);
}

void AdjustFusionScene::setThermalRect(const QRectF& rect)
{
    if (m_thermalItem)
        m_thermalItem->setRectInParent(rect, true);
}

double AdjustFusionScene::marginFactor() const
{
    return m_marginFactor;
}

} // namespace Tarvik
