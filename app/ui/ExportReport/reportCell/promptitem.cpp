/*
 * Two helper cells for the layout of a report page, a prompt and a line break, which have a height
 * but no data to save. Their serialize and deserialize leave the stream untouched, so writing and
 * reading stay in step. A prompt also signs off from its owner scene when it is destroyed.
 */
#include "app/ui/ExportReport/reportCell/promptitem.h"

#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

namespace Tarvik {

namespace {

// The cell's rectangle with the height, applied with the move flag.
void applyPixelHeight(ReportCellItem* cell, int height)
{
    QRectF r = cell->rectInParent();
    // setHeight moves the bottom edge and keeps top and width: top 100 with height 8 ends at 108.
    r.setHeight(height);
    cell->setRectInParent(r, true);
}

} // namespace

PromptItem::PromptItem() : ReportCellItem(1, 1, 0, nullptr, new PromptEntity, nullptr)
{
}

PromptItem::~PromptItem()
{
    // Without this the scene would keep a pointer to a deleted item. The cast gives null when no
    // scene was set or its ReportScene part is already destroyed.
    if (auto* scene = qobject_cast<ReportScene*>(m_ownerScene.data()))
        scene->forgetPromptItem(this);
}

void PromptItem::setOwnerScene(QObject* scene)
{
    m_ownerScene = scene;
}

int PromptItem::type() const
{
    return Type;
}

bool PromptItem::isTypeOf(int type) const
{
    return type == PromptItemTypeId || ReportCellItem::isTypeOf(type);
}

QDataStream& PromptItem::serialize(QDataStream& stream)
{
    return stream;
}

QDataStream& PromptItem::deserialize(QDataStream& stream)
{
    return stream;
}

int PromptItem::cellKind() const
{
    return PromptCellKind;
}

void PromptItem::setPixelHeight(int height)
{
    applyPixelHeight(this, height);
}

LineBreakItem::LineBreakItem(QGraphicsItem* parent) : ReportCellItem(new lineBreakEntity, parent)
{
    // A line break is placed by the layout, so the user can neither drag nor select it.
    setFlag(ItemIsMovable, false);
    setFlag(ItemIsSelectable, false);
}

int LineBreakItem::type() const
{
    return Type;
}

bool LineBreakItem::isTypeOf(int type) const
{
    return type == LineBreakItemTypeId || ReportCellItem::isTypeOf(type);
}

QDataStream& LineBreakItem::serialize(QDataStream& stream)
{
    return stream;
}

QDataStream& LineBreakItem::deserialize(QDataStream& stream)
{
    return stream;
}

int LineBreakItem::cellKind() const
{
    return LineBreakCellKind;
}

void LineBreakItem::setPixelHeight(int height)
{
    applyPixelHeight(this, height);
}

} // namespace Tarvik
