/*
 * Arranges items in rows that break when the next item would pass the right edge. One walk,
 * doLayout, serves both questions Qt asks: heightForWidth runs it dry to learn the height, and
 * setGeometry runs it again to place the items, so both follow the same breaks. The layout owns
 * the items it is given until takeAt hands one out.
 */
#include "app/ui/publicWidget/flowlayout.h"

#include <QWidget>

namespace Tarvik {

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

int FlowLayout::horizontalSpacing() const
{
    return m_hSpace >= 0 ? m_hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return m_vSpace >= 0 ? m_vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int FlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    QObject* owner = parent();
    if (!owner)
        return -1;
    if (owner->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(owner);
        return widget->style()->pixelMetric(metric, nullptr, widget);
    }
    // A layout's parent is a widget or another layout, so whatever is not a widget can be cast to
    // QLayout.
    return static_cast<QLayout*>(owner)->spacing();
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int FlowLayout::count() const
{
    return m_items.size();
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), false);
}

// Only the largest single item counts here, since rows can wrap down to one item each; the height
// of all rows comes from heightForWidth.
QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const int margin = contentsMargins().left();
    return size + QSize(2 * margin, 2 * margin);
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

int FlowLayout::doLayout(const QRect& rect, bool place) const
{
    const QMargins margins = contentsMargins();
    const QRect area = rect.marginsRemoved(margins);
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        const QWidget* widget = item->widget();
        int spaceX = horizontalSpacing();
        if (spaceX == -1 && widget)
            spaceX = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
        int spaceY = verticalSpacing();
        if (spaceY == -1 && widget)
            spaceY = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);
        const QSize hint = item->sizeHint();
        // In an area 100 wide, items of 40 with gaps of 12 start at 0 and 52; the third would end
        // at 144 and wraps. The rowHeight test keeps an item wider than the area from wrapping
        // before anything stands in its row.
        if (x + hint.width() > area.right() && rowHeight > 0) {
            x = area.x();
            y = y + rowHeight + spaceY;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = x + hint.width() + spaceX;
        rowHeight = qMax(rowHeight, hint.height());
    }
    // The last row is added here because only a wrap adds a row to y. Three 40 x 20 items in a
    // width of 100 give 20 + 8 + 20 = 48.
    return y + rowHeight - rect.y() + margins.bottom();
}

} // namespace Tarvik
