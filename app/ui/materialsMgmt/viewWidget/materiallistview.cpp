/*
 * Keeps an icon list exactly as tall as its rows and provides a mouse cover that draws a drag
 * rectangle. The list's height is worked out again when a proxy is set, when that proxy reports a
 * new count and after a resize, since the width decides the number of columns. The cover finds the
 * widget under the pointer and posts copies of presses and hovers to it. A drag into the top or
 * bottom band starts a timer that posts wheel events to the parent; a return to the middle or a
 * release stops it.
 */
#include "app/ui/materialsMgmt/viewWidget/materiallistview.h"

#include "app/model/materialsortfilterproxymodel.h"

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include <utility>

namespace Tarvik {

namespace {

constexpr int kCellWidth = 176;
constexpr int kCellHeight = 164;
constexpr int kExtraHeight = 16;
constexpr int kScrollBand = 10;
constexpr int kScrollInterval = 50;
// Wheel angle for one tick: at 50 ms a tick this makes 20 x 10 = 200 units a second, where one
// notch of an ordinary mouse wheel is 120.
constexpr int kScrollDelta = 10;

} // namespace

MaterialListView::MaterialListView(QWidget* parent) : QListView(parent) {}

void MaterialListView::setModel(QAbstractItemModel* model)
{
    // Without this, setting the same proxy twice would leave two handlers on its count signal.
    if (auto* old = qobject_cast<MaterialSortFilterProxyModel*>(this->model()))
        disconnect(old, &MaterialSortFilterProxyModel::signalMaterialCountChanged, this, nullptr);
    QListView::setModel(model);
    if (auto* proxy = qobject_cast<MaterialSortFilterProxyModel*>(model)) {
        // Must follow the base class call, which resets the root index that adjustHeight hands to
        // rowCount.
        adjustHeight(proxy);
        connect(proxy, &MaterialSortFilterProxyModel::signalMaterialCountChanged, this, [this] {
            if (this->model())
                adjustHeight(this->model());
        });
    }
}

// With a spacing of 8 and a width of 717, (717 - 8) / 184 gives 3 columns; 7 materials fill 2 rows
// and start a third, so the height is 3 x 172 + 16 = 532. An empty model gives 16.
void MaterialListView::adjustHeight(QAbstractItemModel* model)
{
    if (!model)
        return;
    const int spacing = this->spacing();
    const int columns = (width() - spacing) / (spacing + kCellWidth);
    if (columns <= 0)
        return;
    const int count = model->rowCount(rootIndex());
    const int rows = count / columns + (count % columns ? 1 : 0);
    setFixedHeight(rows * (spacing + kCellHeight) + kExtraHeight);
}

void MaterialListView::mousePressEvent(QMouseEvent* event)
{
    if (indexAt(event->pos()).isValid()) {
        QListView::mousePressEvent(event);
        return;
    }
    emit signalNoItemSelected();
}

void MaterialListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    if (!model())
        return;
    QPointer<MaterialListView> self(this);
    // Put off to the event loop, because a fixed height set here would resize the list from within
    // its own resize. The extra round settles, as the result depends on the width and the row
    // count, not on the old height.
    QTimer::singleShot(0, this, [self] {
        if (self && self->model())
            self->adjustHeight(self->model());
    });
}

// ---- MouseDragCoverWidget ----

MouseDragCoverWidget::MouseDragCoverWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    pScrollTimer = new QTimer(this);
    connect(pScrollTimer, &QTimer::timeout, this, &MouseDragCoverWidget::onScrollTimer);
}

QWidget* MouseDragCoverWidget::childBelow(const QPoint& inParent)
{
    QWidget* parent = parentWidget();
    if (!parent)
        return nullptr;
    // childAt passes over widgets that are transparent for mouse events, so the cover steps aside
    // for the lookup. It has to be restored at once, or the cover would get no more presses and
    // moves.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QWidget* below = parent->childAt(inParent);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return below == this ? nullptr : below;
}

void MouseDragCoverWidget::mousePressEvent(QMouseEvent* event)
{
    ptPress = event->pos();
    if (QWidget* below = childBelow(mapToParent(event->pos()))) {
        const QPoint local = below->mapFrom(parentWidget(), mapToParent(event->pos()));
        QApplication::postEvent(below, new QMouseEvent(event->type(), local, event->button(), event->buttons(),
                                                       event->modifiers()));
    }
    QWidget::mousePressEvent(event);
}

void MouseDragCoverWidget::mouseMoveEvent(QMouseEvent* event)
{
    bDragging = true;
    ptCurrent = event->pos();
    update();
    const QRect area = rect();
    const QRect bottomBand(area.bottomLeft() - QPoint(0, kScrollBand), QSize(area.width(), kScrollBand));
    const QRect topBand(area.topLeft(), QSize(area.width(), kScrollBand));
    const QRect middle(area.left(), area.top() + kScrollBand, area.width(), area.height() - 2 * kScrollBand);
    const QPoint point = event->pos();
    if (bottomBand.contains(point)) {
        // Starting a running timer restarts its interval, so steady movement inside the band would
        // keep postponing the tick.
        if (!pScrollTimer->isActive())
            pScrollTimer->start(kScrollInterval);
        bScrollDown = true;
    } else if (topBand.contains(point)) {
        if (!pScrollTimer->isActive())
            pScrollTimer->start(kScrollInterval);
        bScrollUp = true;
    } else if (middle.contains(point)) {
        // A point outside all three areas, such as one beyond the widget during a drag, reaches no
        // branch, so scrolling under way goes on.
        pScrollTimer->stop();
        bScrollUp = false;
        bScrollDown = false;
    }
    QWidget::mouseMoveEvent(event);
}

void MouseDragCoverWidget::mouseReleaseEvent(QMouseEvent* event)
{
    ptPress = QPoint();
    ptCurrent = QPoint();
    bDragging = false;
    pScrollTimer->stop();
    update();
    QWidget::mouseReleaseEvent(event);
}

void MouseDragCoverWidget::paintEvent(QPaintEvent* event)
{
    if (bDragging) {
        QPainter painter(this);
        painter.setPen(Qt::red);
        painter.setBrush(Qt::NoBrush);
        // A drag up or to the left gives a rectangle of negative size; normalizing swaps its
        // corners.
        rectLast = QRect(ptPress, ptCurrent).normalized();
        painter.drawRect(rectLast);
    }
    QWidget::paintEvent(event);
}

bool MouseDragCoverWidget::event(QEvent* event)
{
    if ((event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverMove) && parentWidget()) {
        const QPoint inParent = parentWidget()->mapFromGlobal(QCursor::pos());
        if (QWidget* below = childBelow(inParent)) {
            const QPoint local = below->mapFrom(parentWidget(), inParent);
            QApplication::postEvent(below, new QHoverEvent(event->type(), local, local, Qt::NoModifier));
        }
        return true;
    }
    return QWidget::event(event);
}

void MouseDragCoverWidget::onScrollTimer()
{
    QObject* target = parent();
    if (!target)
        return;
    // A positive wheel angle scrolls towards the top, hence the plus for the top band.
    for (const auto& [on, delta] : {std::pair<bool, int>{bScrollUp, kScrollDelta}, {bScrollDown, -kScrollDelta}}) {
        if (!on)
            continue;
        QApplication::postEvent(target, new QWheelEvent(QPointF(ptCurrent), QPointF(mapToGlobal(ptCurrent)), QPoint(),
                                                        QPoint(0, delta), Qt::LeftButton, Qt::NoModifier,
                                                        Qt::NoScrollPhase, false));
    }
}

} // namespace Tarvik
