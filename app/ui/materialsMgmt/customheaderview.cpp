/*
 * Draws the header sections by hand and turns left presses into either a check box toggle or a
 * change of sort order. Painting reads the check state and the sorted section kept here, while the
 * direction of the arrow comes from the base class's sort indicator. A press updates these values
 * and repaints; setCheckState() lets the owner set the box from outside.
 */
#include "app/ui/materialsMgmt/customheaderview.h"

#include "app/model/tileicons.h"
#include "app/ui/MaterialTakedAnalyze/widgets/AnalysisWidgetResources.h"

#include <QMouseEvent>
#include <QPainter>

namespace Tarvik {

CustomHeaderView::CustomHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    ensureTileResources();
    ensureAnalysisWidgetResources();
}

// Emits no signal, unlike a press on the box, so a handler of signalCheckStateChanged may call it
// without causing a loop.
void CustomHeaderView::setCheckState(int state)
{
    if (m_checkState == state)
        return;
    m_checkState = state;
    viewport()->update();
}

void CustomHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!model())
        return;
    const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    painter->save();
    int offset = 4;
    if (logicalIndex == 0) {
        const char* box = m_checkState == Qt::Checked            ? ":/Editor/Button/Images/Button/common_check_box_sel_nor_l.svg"
                          : m_checkState == Qt::PartiallyChecked ? ":/Editor/Button/Images/Button/common_check_box_halfsel_nor_l.svg"
                                                                 : ":/Editor/Button/Images/Button/common_check_box_nor_l.svg";
        painter->drawPixmap(QRect(rect.topLeft() + QPoint(4, 4), QSize(24, 24)),
                            tileIcon(QString::fromLatin1(box), QSize(24, 24)));
        // Moves the title past the box: 4 pixels of margin, 24 of box and 4 of gap.
        offset = 32;
    }
    painter->setPen(QColor(255, 255, 255, 179));
    painter->drawText(QRect(rect.left() + offset, rect.top() + 6, 250, 20), Qt::AlignLeft | Qt::AlignVCenter, text);
    const QColor line(255, 255, 255, 31);
    if (logicalIndex != count() - 1) {
        painter->setPen(line);
        painter->drawLine(QPoint(rect.right(), rect.top() + 6), QPoint(rect.right(), rect.top() + 26));
    }
    // The arrow's place comes from m_sortedSection, which starts at 1, and not from the base
    // class's indicator section.
    if (logicalIndex == m_sortedSection) {
        const char* arrow = sortIndicatorOrder() == Qt::AscendingOrder
                                ? ":/Editor/Button/Images/Button/common_angle_up_sm.svg"
                                : ":/Editor/Button/Images/Button/common_angle_down_sm.svg";
        painter->drawPixmap(QRect(rect.right() - 28, rect.top() + 4, 24, 24),
                            tileIcon(QString::fromLatin1(arrow), QSize(24, 24)));
    }
    painter->setPen(line);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

void CustomHeaderView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int section = logicalIndexAt(event->pos());
        // The section's viewport position moves with horizontal scrolling, so the hit area stays
        // on the box, which is painted with the same 4-pixel offset and 24-pixel size.
        const int left = sectionViewportPosition(0);
        const QRect box(left + 4, 4, 24, 24);
        if (section == 0 && box.contains(event->pos())) {
            // A partially checked box becomes checked, as does an unchecked one. Returning before
            // the base class sees the press keeps a toggle from also changing the sort.
            m_checkState = m_checkState == Qt::Checked ? Qt::Unchecked : Qt::Checked;
            viewport()->update();
            emit signalCheckStateChanged(m_checkState);
            event->accept();
            return;
        }
        if (section >= 0) {
            // The flip starts from the present order even when another section is pressed: with
            // section 1 ascending, a press on section 2 makes section 2 descending.
            const Qt::SortOrder order =
                sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
            // Emits sortIndicatorChanged when something changed, before m_sortedSection is
            // updated, so a directly connected slot still reads the former sortedSection().
            setSortIndicator(section, order);
            m_sortedSection = section;
        }
    }
    QHeaderView::mousePressEvent(event);
}

} // namespace Tarvik
