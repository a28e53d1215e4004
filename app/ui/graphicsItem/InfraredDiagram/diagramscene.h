// The scene of an analysis picture: the picture item and, as its children, the rule items,
// the temperature-difference lines, the feature points and the overlay texts. GUI thread only.
#pragma once

#include "app/ui/graphicsItem/graphicsscene.h"

#include <QList>
#include <QUrl>

class QGraphicsPixmapItem;
class QImage;

namespace Tarvik {

class MeasureItem;

class DiagramScene : public GraphicsScene
{
    Q_OBJECT
public:
    explicit DiagramScene(QObject* parent = nullptr);
    ~DiagramScene() override;

    // Creates the picture item on first use (z -2, smooth transformation) and shows the image.
    void setImage(const QImage& image);
    QGraphicsPixmapItem* pictureItem() const;

signals:
    void signalItemInserted(Tarvik::MeasureItem* item);
    void signalItemInserted(QList<Tarvik::MeasureItem*> itemQList);
    void signalItemSelectionChange();
    void signalItemDeleted(QList<int> itemId);
    void signalAritItemDeleted(const int id);
    void signalItemNodeBeginEdit(Tarvik::MeasureItem* item);
    void signalItemNodeEndEdit(Tarvik::MeasureItem* item);
    // Emitted on the scene by a bound rule item after it moved.
    void signalItemPositionChange(Tarvik::MeasureItem* item);
    void signalItemStayedNewPosition(Tarvik::MeasureItem* item);
    void signalFileDragInDiagramScence(QList<QUrl>& lstFiles);

private:
    QGraphicsPixmapItem* m_pictureItem = nullptr;
};

} // namespace Tarvik
