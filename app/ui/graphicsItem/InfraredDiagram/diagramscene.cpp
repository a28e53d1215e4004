#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"

#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"

#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPixmap>

namespace Tarvik {

DiagramScene::DiagramScene(QObject* parent)
    : GraphicsScene(parent)
{
    setItemIndexMethod(NoIndex);
    qRegisterMetaType<Tarvik::MeasureItem*>("Tarvik::MeasureItem*");
    qRegisterMetaType<QList<Tarvik::MeasureItem*>>("QList<Tarvik::MeasureItem*>");
}

DiagramScene::~DiagramScene() = default;

void DiagramScene::setImage(const QImage& image)
{
    if (!m_pictureItem) {
        m_pictureItem = new QGraphicsPixmapItem;
        addItem(m_pictureItem);
    }
    m_pictureItem->setPixmap(QPixmap::fromImage(image));
    m_pictureItem->setZValue(-2);
    m_pictureItem->setTransformationMode(Qt::SmoothTransformation);
}

QGraphicsPixmapItem* DiagramScene::pictureItem() const
{
    return m_pictureItem;
}

} // namespace Tarvik
