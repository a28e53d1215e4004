/*
 * Shows a report scene at a fixed scale and limits scrolling to the current page plus a margin
 * above and below. A scene handed to the view belongs to it and is deleted on replacement or with
 * the view. Drag events steer a shared auto-scroller before going on to the base class, so the
 * scene still receives them. In report mode 3, a missing or empty scene gets a placeholder painted
 * over the viewport.
 */
#include "app/ui/ExportReport/editor/reporteditview.h"

#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/editor/autoscroller.h"
#include "app/ui/ExportReport/editor/editorresources.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportscene.h"

#include <QDragMoveEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace Tarvik {

namespace {

const char* const kNoDataIcon = ":/Editor/DockWidget/Images/DockWidget/default_no_data_d.svg";

// Lines a text takes in a width, at least one.
int lineCount(const QFontMetrics& metrics, const QString& text, int width)
{
    // Guards the division below. Otherwise the text's advance is divided by the width and rounded
    // up: 650 pixels in a width of 300 give 3 lines, and an empty text still gives 1.
    if (width <= 0)
        return 1;
    return std::max(1, int(std::ceil(double(metrics.horizontalAdvance(text)) / double(width))));
}

} // namespace

ReportEditView::ReportEditView(QWidget* parent) : QGraphicsView(parent)
{
    initEditorResources();
    setAlignment(Qt::AlignCenter);
    // Drags pass through to the scene, whose pages and cells take or refuse them.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->installEventFilter(this);
    setTransform(viewTransform());
    m_autoScroller = new AutoScroller(verticalScrollBar(), this);
}

ReportEditView::~ReportEditView()
{
    m_autoScroller->stop();
    // The view owns the scene it holds.
    if (m_scene) {
        // Cut off first, so that nothing the scene emits while it is destroyed reaches this
        // half-destroyed view.
        disconnect(m_scene, nullptr, this, nullptr);
        setScene(nullptr);
        delete m_scene.data();
    }
}

QTransform ReportEditView::viewTransform()
{
    return QTransform::fromScale(kShownWidth / kPageWidth, kShownWidth / kPageWidth);
}

void ReportEditView::setReportScene(ReportScene* scene)
{
    // Passing the scene already held must not delete it, hence the comparison.
    if (m_scene && m_scene != scene) {
        disconnect(m_scene, nullptr, this, nullptr);
        delete m_scene.data();
    }
    m_scene = scene;
    setScene(scene);
    if (!scene) {
        setPageSceneRect(nullptr);
        return;
    }
    setPageSceneRect(scene->currentPage());
    scene->setBackgroundBrush(QBrush(QColor(QStringLiteral("#1C1C1E")), Qt::SolidPattern));
    connect(scene, &ReportScene::currentCellChanged, this, &ReportEditView::currentCellChanged);
}

// Returns the bare page rectangle, while the scene rect set here also includes the margins. A null
// page counts as size zero, leaving only the margins.
QRectF ReportEditView::setPageSceneRect(ReportPageItemObj* page)
{
    QSizeF size(0, 0);
    if (page)
        size = page->effectiveSizeHint(Qt::PreferredSize, QSizeF(kPageWidth, -1));
    // The margin is given in screen pixels, so the inverse transform turns it into scene units: at
    // a scale of 0.5, 20 pixels become 40 units.
    const double margin = viewTransform().inverted().map(QPointF(kMarginPixels, kMarginPixels)).y();
    const QRectF pageRect(QPointF(0, 0), size);
    setSceneRect(pageRect.adjusted(0, -margin, 0, margin));
    return pageRect;
}

void ReportEditView::setCurrentPage(ReportPageItemObj* page)
{
    if (m_scene)
        m_scene->setCurrentPage(page);
    setPageSceneRect(page);
}

void ReportEditView::setReportMode(int mode)
{
    m_reportMode = mode;
    viewport()->update();
}

void ReportEditView::scrollToTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void ReportEditView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
}

void ReportEditView::dragMoveEvent(QDragMoveEvent* event)
{
    const int y = event->pos().y();
    const int h = height();
    // With a height of 600 and a band of 50, y up to 50 scrolls up, y from 550 scrolls down, and
    // anything between stops the scroller. The direction is updated even while scrolling.
    if (y <= kDragBand || y >= h - kDragBand) {
        m_autoScroller->setDirection(y <= kDragBand ? AutoScroller::Up : AutoScroller::Down);
        if (!m_autoScroller->isScrolling())
            m_autoScroller->start();
    } else if (m_autoScroller->isScrolling()) {
        m_autoScroller->stop();
    }
    QGraphicsView::dragMoveEvent(event);
}

void ReportEditView::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (m_autoScroller->isScrolling())
        m_autoScroller->stop();
    QGraphicsView::dragLeaveEvent(event);
}

void ReportEditView::dropEvent(QDropEvent* event)
{
    // A drop ends the drag without a leave event, so the scroller has to be stopped here too.
    if (m_autoScroller->isScrolling())
        m_autoScroller->stop();
    QGraphicsView::dropEvent(event);
}

bool ReportEditView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Swallows a press that hits no item, so neither the view's press handling nor the scene
        // sees it.
        if (!itemAt(press->pos()))
            return true;
    }
    return QGraphicsView::eventFilter(watched, event);
}

void ReportEditView::paintEvent(QPaintEvent* event)
{
    QGraphicsView::paintEvent(event);
    if (m_reportMode != 3 || (m_scene && !m_scene->items().isEmpty()))
        return;
    QPainter painter(viewport());
    const int w = width();
    const int h = height();
    const QRect iconRect((w - 64) / 2, (h - 64) / 2, 64, 64);
    QIcon(QString::fromLatin1(kNoDataIcon)).paint(&painter, iconRect);
    const int bottom = iconRect.top() + 63;
    painter.setPen(QColor(255, 255, 255, 255));
    // Set after the icon is painted, so only the two texts are dimmed.
    painter.setOpacity(0.4);
    const QFontMetrics metrics = painter.fontMetrics();
    const QString first = tr("NoContentAtAllMsg");
    const QString second = tr("PleaseCreateNewreporMsg");
    const QRect firstRect(0, bottom + 10, w, lineCount(metrics, first, w) * metrics.height());
    const QRect secondRect(0, bottom + 20 + metrics.height(), w, lineCount(metrics, second, w) * metrics.height());
    painter.drawText(firstRect, Qt::AlignCenter | Qt::TextWordWrap, first);
    painter.drawText(secondRect, Qt::AlignCenter | Qt::TextWordWrap, second);
}

} // namespace Tarvik
