// The two cells that are no content: the insertion prompt that the report scene shows in a
// line where a dropped or pasted cell would go, and the marker that ends a line. Neither
// writes a payload, has a generator, a menu or a selection frame; a prompt never drags.
#pragma once

#include "app/ui/ExportReport/reportCell/reportcellitem.h"

#include <QPointer>

namespace Tarvik {

class PromptItem : public ReportCellItem
{
public:
    enum { Type = PromptItemTypeId };

    // 1 x 1 units, no handles, no parent.
    PromptItem();
    // Tells the scene that keeps it (when there is one) that it is gone: a prompt placed in a
    // line goes when its page is deleted.
    ~PromptItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    QDataStream& serialize(QDataStream& stream) override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;

    // Applies the height (pixels) to the cell's rectangle.
    void setPixelHeight(int height);

    // The scene whose prompt this is (not owned).
    void setOwnerScene(QObject* scene);

private:
    QPointer<QObject> m_ownerScene;
};

class LineBreakItem : public ReportCellItem
{
public:
    enum { Type = LineBreakItemTypeId };

    // 24 x 24 px, neither movable nor selectable.
    explicit LineBreakItem(QGraphicsItem* parent);

    int type() const override;
    bool isTypeOf(int type) const override;
    QDataStream& serialize(QDataStream& stream) override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;

    void setPixelHeight(int height);
};

} // namespace Tarvik
