// The thermal picture of the fusion alignment: a rectangle item of the item family that
// paints a pixmap in its rectangle under a one-pixel dashed white frame, keeps the pixmap's
// aspect when resized through its nodes and reports every change of its rectangle.
// GUI thread only.
#pragma once

#include "app/ui/graphicsItem/rectitemwithnodes.h"

#include <QPixmap>

#include <functional>

namespace Tarvik {

class PixmapEntity;

class PixmapItemWidthNodes : public RectItemWithNodes
{
public:
    enum { Type = 65825 };

    PixmapItemWidthNodes(const QSize& size, int nodeFlags, QGraphicsItem* parent = nullptr);
    ~PixmapItemWidthNodes() override;

    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;
    bool isTypeOf(int type) const override;
    void hoverChanged(bool oldState, bool requested) override;
    QVariant nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                            const QSize& maximumSize) override;
    virtual int pixmapItemType() const;

    // The picture to paint; the node layout keeps its aspect from now on.
    void setPixmap(const QPixmap& pixmap);
    QPixmap pixmap() const;
    void setRectChangedCallback(std::function<void(const QRectF&)> callback);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void updateNodesShown();

    PixmapEntity* m_pixmapEntity = nullptr;
    std::function<void(const QRectF&)> m_rectChanged;
};

} // namespace Tarvik
