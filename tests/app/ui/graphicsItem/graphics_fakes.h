// Fake owners of the item family for the graphics tests: a rule item with its display-only
// flag, a radiometric report cell with its flags, and items that record what happens to them.
#pragma once

#include "app/ui/graphicsItem/graphicsitem.h"
#include "app/ui/graphicsItem/itemstates.h"
#include "app/ui/graphicsItem/itemwithnodes.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

#include <string>
#include <vector>

namespace GraphicsFakes {

// Takes the place of a rule as the owner of a point marker or the parent of a triangle item. The
// flag is fixed at construction, so each flag value needs its own instance.
class FakeRule : public Tarvik::GraphicsItem, public Tarvik::RuleItemState
{
public:
    explicit FakeRule(bool displayOnly, Tarvik::ShapeEntity* entity = nullptr)
        : GraphicsItem(entity)
        , m_displayOnly(displayOnly)
    {
    }
    int type() const override { return Tarvik::RuleItemTypeId; }
    // The base is asked as well, so the item still passes for a plain GraphicsItem and casts to
    // the family keep working.
    bool isTypeOf(int type) const override { return type == Tarvik::RuleItemTypeId || GraphicsItem::isTypeOf(type); }
    bool isDisplayOnly() const override { return m_displayOnly; }

private:
    bool m_displayOnly;
};

class FakeCell : public Tarvik::GraphicsItem, public Tarvik::RadiometricCellState
{
public:
    FakeCell(Tarvik::ShapeEntity* entity, bool nodesShown)
        : GraphicsItem(entity)
        , shown(nodesShown)
    {
    }
    int type() const override { return Tarvik::RadiometricCellTypeId; }
    bool isTypeOf(int type) const override
    {
        return type == Tarvik::RadiometricCellTypeId || GraphicsItem::isTypeOf(type);
    }
    bool isChiefCell() const override { return chief; }
    bool badgeShown() const override { return badge; }
    bool nodesShown() const override { return shown; }

    // The flags are public and read at each call, so a test can flip them between two paints. The
    // constructor argument overrides the default of shown.
    bool chief = false;
    bool badge = true;
    bool shown = true;
};

// An entity and a layout that log their destruction.
class LoggingRectEntity : public Tarvik::RectEntity
{
public:
    explicit LoggingRectEntity(std::vector<std::string>* log, std::string name = "entity")
        : m_log(log)
        , m_name(std::move(name))
    {
    }
    // Written when destruction begins, so the order of the entries is the order of destruction.
    // The log is only borrowed and must outlive the entity.
    ~LoggingRectEntity() override { m_log->push_back(m_name); }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

class LoggingLayout : public Tarvik::NodeLayout
{
public:
    LoggingLayout(Tarvik::ItemWithNodes* owner, std::vector<std::string>* log)
        : NodeLayout(owner)
        , m_log(log)
    {
    }
    ~LoggingLayout() override { m_log->push_back("layout"); }

private:
    std::vector<std::string>* m_log;
};

// The entity comes back as a bare pointer. The item that receives it deletes it with itself, so it
// must not be handed to two items.
inline Tarvik::RectEntity* rectEntity(const QRectF& rect, const QColor& color = Qt::red, double width = 1)
{
    auto* entity = new Tarvik::RectEntity;
    entity->setRect(rect);
    QPen pen(color);
    pen.setWidthF(width);
    entity->setPen(pen);
    return entity;
}

} // namespace GraphicsFakes
