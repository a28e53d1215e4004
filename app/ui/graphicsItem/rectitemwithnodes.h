// The rectangular item with resize handles, and the same item as a member of a Qt graphics
// layout (every report cell), resized only through its layout. GUI thread only.
#pragma once

#include "app/ui/graphicsItem/noderectlayout.h"

namespace Tarvik {

class RectItemWithNodes : public ItemWithNodes
{
public:
    enum { Type = RectItemWithNodesTypeId };

    // A RectEntity over (0, 0, size); the layout is given or a new NodeRectLayout; the nodes
    // of the flags are created hidden.
    RectItemWithNodes(const QSize& size, int nodeFlags, QGraphicsItem* parent = nullptr,
                      NodeRectLayout* layout = nullptr);

    int type() const override;
    bool isTypeOf(int type) const override;
    // The entity's rectangle moved by the position.
    QRectF rectInParent() const override;
    void setRectInParent(const QRectF& rect, bool movePosition) override;

    // Reach through to the node layout.
    void setRatio(const QSize& ratio);
    bool keepRatio() const;
    QSizeF ratio() const;

protected:
    NodeRectLayout* rectLayout() const;
};

class RectItemWithNodesInLayout : public RectItemWithNodes, public GraphicsLayoutItem
{
public:
    enum { Type = RectItemWithNodesInLayoutTypeId };

    RectItemWithNodesInLayout(const QSize& size, int nodeFlags, QGraphicsItem* parent = nullptr);

    int type() const override;
    bool isTypeOf(int type) const override;
    // Asks the parent layout for the new size; outside a layout nothing changes.
    void setRectInParent(const QRectF& rect, bool movePosition) override;

    // The layout's geometry: the item moves to the rectangle and takes its size.
    void setGeometry(const QRectF& rect) override;

    // Reach through to the layout's limits (hiding the layout item's own).
    void setMinimumSize(const QSizeF& size);
    void setMaximumSize(const QSizeF& size);
    QSizeF minimumSize() const;
    QSizeF maximumSize() const;

    void setSizeHintOverride(const QSizeF& size);
    void clearSizeHintOverride();
    QSizeF sizeHintOverride() const;
    // The alignment in the parent linear layout; centred in none.
    Qt::Alignment alignmentInLayout() const;

    LayoutNodeRectLayout* layoutNodeRectLayout() const;

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;

private:
    QSizeF m_sizeHintOverride{-1, -1};
};

} // namespace Tarvik
