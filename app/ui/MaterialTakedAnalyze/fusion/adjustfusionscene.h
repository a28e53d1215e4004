// The scene of the fusion alignment: the fixed thermal picture over the visible picture that
// the user moves and scales until both match. GUI thread only.
#pragma once

#include "app/ui/graphicsItem/graphicsscene.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

namespace Tarvik {

class PixmapItemWithControl;
class PixmapItemWidthNodes;

class AdjustFusionScene : public GraphicsScene
{
    Q_OBJECT
public:
    explicit AdjustFusionScene(QObject* parent = nullptr);

    // The visible picture: created movable on first use, below the thermal picture.
    void setVisibleImage(const QImage& image);
    void updateVisibleImage(const QImage& image);
    // The thermal picture: created on first use; the scene takes its rectangle and the view
    // is fitted on a later turn of the event loop.
    void setThermalImage(const QImage& image);
    void updateThermalImage(const QImage& image);
    // Shows the thermal picture with a margin of (factor - 1) / 2 of its size on every side.
    void fitView();

    PixmapItemWithControl* visibleItem() const;
    PixmapItemWidthNodes* thermalItem() const;
    QPointF visibleItemPos() const;
    QPointF thermalItemPos() const;
    void setVisibleItemPos(const QPointF& pos);
    void setThermalItemPos(const QPointF& pos);
    void setThermalRect(const QRectF& rect);
    double marginFactor() const;

signals:
    // The visible picture's scene rectangle after it moved or was scaled.
    void signalItemChange(QRectF rectf);

private:
    PixmapItemWithControl* m_visibleItem = nullptr;
    PixmapItemWidthNodes* m_thermalItem = nullptr;
    double m_marginFactor = 1.5;
};

} // namespace Tarvik
