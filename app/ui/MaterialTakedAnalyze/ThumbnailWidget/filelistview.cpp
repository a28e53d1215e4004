/*
 * Draws the strip and, while there are no items, a picture and two texts in their place. A view
 * switched to synchronised scrolling writes its visible scene area to the one ScrollSynchronizer
 * when its scroll bar moves and reads it back when it is shown, so it opens where another view was
 * left. Views already on screen are not moved by such a write.
 */
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistview.h"

#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailresources.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace Tarvik {

ScrollSynchronizer* ScrollSynchronizer::instance()
{
    static ScrollSynchronizer synchronizer;
    return &synchronizer;
}

void ScrollSynchronizer::setVisibleArea(const QRectF& area)
{
    m_visibleArea = area;
    ++m_writes;
}

FileListView::FileListView(QWidget* parent) : QGraphicsView(parent)
{
    ensureThumbnailStripResources();
    // Items are painted without saving the painter around each, so a pen or brush an item sets
    // carries over to the next unless its paint restores it.
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    verticalScrollBar()->setTracking(true);
}

void FileListView::setScrollSynchronized()
{
    if (m_scrollSynchronized)
        return;
    m_scrollSynchronized = true;
    connectScrollBar();
}

QRectF FileListView::visibleSceneArea() const
{
    return mapToScene(viewport()->rect()).boundingRect();
}

void FileListView::onScrollValChanged(int)
{
    ScrollSynchronizer::instance()->setVisibleArea(visibleSceneArea());
}

void FileListView::connectScrollBar()
{
    // The unique connection lets resizeEvent call this repeatedly without onScrollValChanged
    // running several times per move.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FileListView::onScrollValChanged,
            Qt::UniqueConnection);
}

void FileListView::disconnectScrollBar()
{
    disconnect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FileListView::onScrollValChanged);
}

void FileListView::paintEmptyHint()
{
    const int W = viewport()->width();
    const int H = viewport()->height();
    QPainter painter(viewport());
    const QRect square((W - 64) / 2, H / 3, 64, 64);
    painter.drawPixmap(square, stripIcon(QStringLiteral(":/Editor/DockWidget/Images/DockWidget/default_no_data_d.svg"),
                                         QSize(64, 64)));
    // bottom() is the last row inside the square: with H = 400 the picture covers rows 133 to 196,
    // so B = 196.
    const int B = square.bottom();
    painter.setPen(Qt::white);
    painter.setOpacity(0.4);
    const QFontMetrics metrics = painter.fontMetrics();
    const int L = metrics.height();
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const QString first = QCoreApplication::translate("Tarvik::FileListView", "NoMateriallWNYhAPOPR");
    // Estimates the lines from the unwrapped width: 250 pixels of text at W = 176 give ceil(1.42)
    // = 2. The check on W avoids a division by zero.
    const int k = W > 0 ? int(std::ceil(double(metrics.horizontalAdvance(first)) / W)) : 1;
    painter.drawText(QRect(QPoint(0, B + 10), QPoint(W - 1, B + 9 + k * L)), flags, first);
    const QString second = QCoreApplication::translate("Tarvik::FileListView", "Vote for additional Msg");
    const int j = W > 20 ? int(std::ceil(double(metrics.horizontalAdvance(second)) / (W - 20))) : 1;
    // With B = 196, L = 16 and k = 1 the first text fills rows 206 to 221 and the second starts at
    // 225.
    const int T = B + k * L + 13;
    painter.drawText(QRect(QPoint(10, T), QPoint(W - 11, T + j * L - 1)), flags, second);
}

void FileListView::paintEvent(QPaintEvent* event)
{
    if (items().isEmpty())
        paintEmptyHint();
    QGraphicsView::paintEvent(event);
}

void FileListView::resizeEvent(QResizeEvent* event)
{
    // The base handler can move the scroll bar while it lays out the view; disconnected, that does
    // not overwrite the shared position.
    if (m_scrollSynchronized)
        disconnectScrollBar();
    QGraphicsView::resizeEvent(event);
    if (!m_scrollSynchronized && !isVisible())
        return;
    ScrollSynchronizer* shared = ScrollSynchronizer::instance();
    const QSizeF size = visibleSceneArea().size();
    const QRectF stored = shared->visibleArea();
    // 1.0 is added because qFuzzyCompare is unreliable when a value is 0. Only the size is
    // replaced; the shared top left stays.
    if (!qFuzzyCompare(stored.width() + 1.0, size.width() + 1.0) ||
        !qFuzzyCompare(stored.height() + 1.0, size.height() + 1.0))
        shared->setVisibleArea(QRectF(stored.topLeft(), size));
    connectScrollBar();
}

void FileListView::showEvent(QShowEvent* event)
{
    if (m_scrollSynchronized)
        ensureVisible(ScrollSynchronizer::instance()->visibleArea(), 0, 0);
    QGraphicsView::showEvent(event);
}

} // namespace Tarvik
