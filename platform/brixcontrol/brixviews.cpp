/*
 * Gives list, tree, table and scroll-area widgets a common control over their scroll bars, and
 * tables a picture to show when empty. The views and the scroll area create their
 * CScrollBarDelegate as a QObject child, so Qt deletes the delegate with the widget. Setters on
 * the delegate store a flag and then call applyPolicies, which works out both Qt policies again
 * from the stored flags.
 */
#include "platform/brixcontrol/brixviews.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

namespace BrixControl {

CScrollBarDelegate::CScrollBarDelegate(QAbstractScrollArea* area) : QObject(area), m_area(area)
{
    applyPolicies();
}

void CScrollBarDelegate::setScrollBarAlwaysShow(bool always)
{
    m_alwaysShow = always;
    applyPolicies();
}

void CScrollBarDelegate::hideScrollBar(Qt::Orientation orientation)
{
    // Index 0 is horizontal and 1 vertical, as applyPolicies reads them. A hidden bar stays hidden
    // even if setScrollBarAlwaysShow(true) follows.
    m_hidden[orientation == Qt::Vertical ? 1 : 0] = true;
    applyPolicies();
}

QScrollBar* CScrollBarDelegate::verScrollBar() const
{
    return m_area ? m_area->verticalScrollBar() : nullptr;
}

void CScrollBarDelegate::applyPolicies()
{
    if (!m_area)
        return;
    // "Always shown" keeps the vertical bar's track; a horizontal bar appears only when there is
    // something to scroll sideways, never as an empty track under the contents.
    m_area->setHorizontalScrollBarPolicy(m_hidden[0] ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    const Qt::ScrollBarPolicy vertical = m_alwaysShow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    m_area->setVerticalScrollBarPolicy(m_hidden[1] ? Qt::ScrollBarAlwaysOff : vertical);
}

CAbstractItemView::CAbstractItemView(QAbstractItemView* view)
    : m_view(view), m_delegate(new CScrollBarDelegate(view))
{
}

void CAbstractItemView::setColumnResizeToContents(int column)
{
    // A list view matches neither cast, so header stays null and the call does nothing.
    QHeaderView* header = nullptr;
    if (auto* tree = qobject_cast<QTreeView*>(m_view))
        header = tree->header();
    else if (auto* table = qobject_cast<QTableView*>(m_view))
        header = table->horizontalHeader();
    if (header && column >= 0)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

CListView::CListView(QWidget* parent) : QListView(parent), CAbstractItemView(this) {}

CTreeView::CTreeView(QWidget* parent) : QTreeView(parent), CAbstractItemView(this) {}

CTableView::CTableView(QWidget* parent) : QTableView(parent), CAbstractItemView(this) {}

void CTableView::setEmptyPixmap(const QPixmap& pixmap)
{
    m_empty = pixmap;
    viewport()->update();
}

void CTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // A missing model counts as empty, and rows are counted under the current root index, not over
    // the whole model.
    if (m_empty.isNull() || (model() && model()->rowCount(rootIndex()) > 0))
        return;
    QPainter painter(viewport());
    // Logical size: a 200x100 pixmap with ratio 2 is centred as 100x50.
    const QSize size = m_empty.size() / m_empty.devicePixelRatio();
    painter.drawPixmap((viewport()->width() - size.width()) / 2, (viewport()->height() - size.height()) / 2, m_empty);
}

CHeaderView::CHeaderView(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

CScrollArea::CScrollArea(QWidget* parent) : QScrollArea(parent), m_delegate(new CScrollBarDelegate(this))
{
    setFrameShape(QFrame::NoFrame);
}

void CScrollArea::setScrollBarAlwaysShow(bool always)
{
    m_delegate->setScrollBarAlwaysShow(always);
}

void CScrollArea::setVerMarginRigth(int margin)
{
    setViewportMargins(0, 0, qMax(0, margin), 0);
}

} // namespace BrixControl
