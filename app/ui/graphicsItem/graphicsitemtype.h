// Type ids of the program's graphics items, the cast built on them, and the small helpers
// and colours that every item of the family shares. GUI thread only.
#pragma once

#include <QColor>

class QGraphicsItem;
class QGraphicsSceneMouseEvent;

namespace Tarvik {

// The values returned by QGraphicsItem::type(). 65728..66047 is the GraphicsItem family,
// whose members answer isTypeOf for their own id and the ids of their ancestors; ids from
// 66048 on belong to items outside the family.
enum GraphicsItemType : int {
    GraphicsItemFamilyFirst = 65728,
    GraphicsItemFamilyLast = 66047,

    GraphicsItemTypeId = 65728,
    ItemWithNodesTypeId = 65729,
    RectItemWithNodesTypeId = 65730,
    RectItemWithNodesInLayoutTypeId = 65731,
    NodeItemTypeId = 65744,
    ParallelNodeItemTypeId = 65745,
    VerticalNodeItemTypeId = 65746,
    RuleItemTypeId = 65760,      // every rule item answers isTypeOf(65760)
    PointItemTypeId = 65761,     // point rules and feature-point markers
    LineRuleTypeId = 65762,
    RectRuleTypeId = 65763,
    EggRuleTypeId = 65764,
    CircleRuleTypeId = 65765,
    PolygonRuleTypeId = 65766,
    PolyLineRuleTypeId = 65767,
    // The temperature markers of a rule: an id of their own, so that the rule-item test
    // (isTypeOf(65760)) never takes a marker for a rule.
    TriangleItemTypeId = 65776,
    RadiometricCellTypeId = 65795,
    EntryItemTypeId = 65824,

    PolyLineItemTypeId = 66048,   // outside the family from here on
    TextItemTypeId = 66049,
    ForegroundTextItemTypeId = 66050,
    // The superposition preview items; the pseudo-colour bar shares its id with the page
    // list's container, which lives in another scene.
    SuperPositionLogoItemTypeId = 66112,
    SuperPositionPseudoBarItemTypeId = 66113,
    SuperPositionTempParamItemTypeId = 66114,
    SuperpositionTextItemTypeId = 66115,
    SuperpositionRuleItemTypeId = 66116,
    SuperpositionTriangleItemTypeId = 66117,
    EntryContainerTypeId = 66113,
};

inline bool isGraphicsItemFamilyType(int type)
{
    return type >= GraphicsItemFamilyFirst && type <= GraphicsItemFamilyLast;
}

// True when the item is of the family and isTypeOf(typeId) holds; an item of another type is
// never asked.
bool isItemOfType(const QGraphicsItem* item, int typeId);

// The item as a T (a class of the family with an enum value Type), or null: for null, for a
// type outside the family, and when isTypeOf(T::Type) is false.
template <class T>
T* graphicsItemCast(QGraphicsItem* item)
{
    if (!isItemOfType(item, T::Type))
        return nullptr;
    return static_cast<T*>(item);
}

template <class T>
const T* graphicsItemCast(const QGraphicsItem* item)
{
    if (!isItemOfType(item, T::Type))
        return nullptr;
    return static_cast<const T*>(item);
}

// The item is selected or one of its direct children is.
bool isItemOrChildSelected(const QGraphicsItem* item);
// The pointer has moved at least the application's start-drag distance from where the left
// button went down.
bool isDragDistanceReached(const QGraphicsSceneMouseEvent* event);

// The colours of the item family: the accent blue (hover markers, minimum markers, page-list
// pens), the maximum red and the centre grey.
class GraphicsColors
{
public:
    static const QColor& blue();
    static const QColor& red();
    static const QColor& grey();

private:
    static const QColor s_blue;
    static const QColor s_red;
    static const QColor s_grey;
};

} // namespace Tarvik
