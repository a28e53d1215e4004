// Chart kit viewer side: viewport state, the chart viewer with its dynamic layer, mouse and
// wheel signals and image-map tool tips, and the viewport control.
#include "chartinternal.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// Keeps the visible window of a chart as fractions from 0 to 1 of named full ranges, shows a
// rendered chart with its dynamic layer on top, and turns mouse and wheel input into signals,
// zooming and tool tips. A viewport change is announced through updateViewPort, whose signal lets
// connected code rebuild the chart and makes the control repaint its frame from the same
// fractions. Viewer and control each register as a holder of their chart, so chartDeleted can drop
// the pointer. Zooming and mouse tests measure against the plot rectangle that setChart copies
// from an XY chart.
constexpr double Tolerance = 1e-9;
constexpr int ClickDistance = 4;
constexpr int EdgeGrip = 3;

// The lower bound is applied last, so it wins if the bounds cross, and a NaN value also comes out
// as lo.
double clamp(double v, double lo, double hi)
{
    return std::max(lo, std::min(v, hi));
}

}  // namespace

// ----- ViewPortManager ------------------------------------------------------------------

bool ViewPortManager::updateFullRangeH(const char* id, double min, double max, int updateType)
{
    return updateFullRange(id, min, max, updateType, true);
}

bool ViewPortManager::updateFullRangeV(const char* id, double min, double max, int updateType)
{
    return updateFullRange(id, min, max, updateType, false);
}

// Stores the full range for an id and returns whether it is new or different. The first range for
// an id leaves the viewport alone, since there is no earlier range to convert from.
bool ViewPortManager::updateFullRange(const char* id, double min, double max, int updateType, bool horizontal)
{
    const std::string key = id ? id : "";
    auto it = ranges.find(key);
    if (it == ranges.end()) {
        ranges[key] = {min, max};
        return true;
    }
    const Range old = it->second;
    if (old.min == min && old.max == max)
        return false;
    it->second = {min, max};
    // With type 0 the fractions stay as they are, so the visible values stretch or shift with the
    // new range.
    if (updateType == 0)
        return true;
    double& start = horizontal ? vpLeft : vpTop;
    double& size = horizontal ? vpWidth : vpHeight;
    const double oldSpan = old.max - old.min, span = max - min;
    // The visible values are worked out from the old range before the fractions are rewritten for
    // the new one.
    const double lo = old.min + start * oldSpan, hi = old.min + (start + size) * oldSpan;
    if (!(span > 0))
        return true;
    // A viewport touching the end stays at the end and keeps its length in values. With 0..100
    // showing 50..100 and a new range of 0..200, size becomes 50 / 200 = 0.25 and start 0.75, so
    // 150..200 shows. A duration longer than the new span shows everything.
    if (updateType == 2 && start + size >= 1 - Tolerance) {
        const double duration = hi - lo;
        size = duration >= span ? 1 : duration / span;
        start = 1 - size;
        return true;
    }
    // Otherwise the same values stay visible: in that example size and start both become 0.25,
    // which is still 50..100. Size is set first because it bounds start.
    size = clamp((hi - lo) / span, Tolerance, 1);
    start = clamp((lo - min) / span, 0, 1 - size);
    return true;
}

// Maps a fraction of the full range to a value, where 0 is min and 1 is max. An id with no range
// gets the ratio back unchanged.
double ViewPortManager::getValueAtViewPort(const char* id, double ratio, bool) const
{
    auto it = ranges.find(id ? id : "");
    if (it == ranges.end())
        return ratio;
    return it->second.min + ratio * (it->second.max - it->second.min);
}

double ViewPortManager::getViewPortAtValue(const char* id, double value, bool) const
{
    auto it = ranges.find(id ? id : "");
    if (it == ranges.end())
        return value;
    const double span = it->second.max - it->second.min;
    // The inverse of getValueAtViewPort. An empty range has no position to report, so it yields 0
    // instead of dividing by zero.
    return span != 0 ? (value - it->second.min) / span : 0;
}

// A non-finite width means the full range. Left is clamped again afterwards because a wider
// viewport leaves less room: at left 0.8, a width of 0.5 pulls left back to 0.5.
void ViewPortManager::setViewPortWidth(double width)
{
    vpWidth = std::isfinite(width) ? clamp(width, Tolerance, 1) : 1;
    vpLeft = clamp(vpLeft, 0, 1 - vpWidth);
}

void ViewPortManager::setViewPortHeight(double height)
{
    vpHeight = std::isfinite(height) ? clamp(height, Tolerance, 1) : 1;
    vpTop = clamp(vpTop, 0, 1 - vpHeight);
}

void ViewPortManager::setViewPortLeft(double left)
{
    // The limit depends on the current width, so when both change the width has to be set first.
    vpLeft = std::isfinite(left) ? clamp(left, 0, 1 - vpWidth) : 0;
}

void ViewPortManager::setViewPortTop(double top)
{
    vpTop = std::isfinite(top) ? clamp(top, 0, 1 - vpHeight) : 0;
}

void ViewPortManager::setZoomInWidthLimit(double limit)
{
    if (std::isfinite(limit) && limit > 0)
        widthLimit = std::min(limit, 1.0);
}

// Direction 0 asks about the horizontal axis, 1 about the vertical and any other value about
// either. Both axes share widthLimit, and the tolerance keeps rounding from reporting a viewport
// at the limit as still zoomable.
bool ViewPortManager::canZoomIn(int direction) const
{
    const bool h = vpWidth > widthLimit * (1 + Tolerance);
    const bool v = vpHeight > widthLimit * (1 + Tolerance);
    return direction == 0 ? h : direction == 1 ? v : (h || v);
}

bool ViewPortManager::canZoomOut(int direction) const
{
    const bool h = vpWidth < 1 - Tolerance;
    const bool v = vpHeight < 1 - Tolerance;
    return direction == 0 ? h : direction == 1 ? v : (h || v);
}

// Divides the viewport size by ratio, so values above 1 zoom in and values below 1 zoom out.
// Direction 2 zooms both axes. The result is false when nothing moved, for instance at a limit,
// which lets callers skip a redraw.
bool ViewPortManager::zoomAt(int direction, int x, int y, double ratio)
{
    // Written as a negation so that NaN is rejected along with zero and negative ratios.
    if (!(ratio > 0) || !std::isfinite(ratio))
        return false;
    auto zoom = [&](double& start, double& size, int pixel, int origin, int length) {
        // The fraction of the plot under the pixel keeps its value.
        const double f = length > 1 ? clamp(double(pixel - origin) / (length - 1), 0, 1) : 0.5;
        const double value = start + f * size;
        const double newSize = clamp(size / ratio, widthLimit, 1);
        // With start 0.2, size 0.4 and f 0.5 the fixed point is 0.4; ratio 2 gives size 0.2 and
        // start 0.3, so 0.4 is still in the middle. Near the ends the clamp takes priority and the
        // point may shift.
        const double newStart = clamp(value - f * newSize, 0, 1 - newSize);
        const bool changed = std::fabs(newSize - size) > 1e-12 || std::fabs(newStart - start) > 1e-12;
        start = newStart;
        size = newSize;
        return changed;
    };
    bool changed = false;
    if (direction == 0 || direction == 2)
        changed |= zoom(vpLeft, vpWidth, x, plotLeft, plotWidth);
    if (direction == 1 || direction == 2)
        changed |= zoom(vpTop, vpHeight, y, plotTop, plotHeight);
    return changed;
}

void ViewPortManager::setPlotArea(int left, int top, int width, int height)
{
    plotLeft = left;
    plotTop = top;
    plotWidth = width;
    plotHeight = height;
}

void ViewPortManager::syncDateAxisWithViewPort(const char* id, Axis* axis)
{
    if (!axis)
        return;
    // Only the id "y" selects the vertical viewport; null and other ids use the horizontal one.
    const bool horizontal = !id || std::string(id) != "y";
    const double start = horizontal ? vpLeft : vpTop, size = horizontal ? vpWidth : vpHeight;
    axis->setDateScale(getValueAtViewPort(id, start), getValueAtViewPort(id, start + size));
}

// ----- ImageMapHandler ------------------------------------------------------------------

ImageMapHandler::ImageMapHandler(const QString& map)
{
    // Builds the list of hot spots from the area tags. An area is kept only if its coords are four
    // integers with positive width and height; others are skipped without an error.
    static const QRegularExpression areaTag(QStringLiteral("<area\\s([^>]*)>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(QStringLiteral("([A-Za-z_:-]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"));
    for (auto it = areaTag.globalMatch(map); it.hasNext();) {
        const QString body = it.next().captured(1);
        Area a;
        for (auto at = attribute.globalMatch(body); at.hasNext();) {
            const auto m = at.next();
            // Group 2 is the double-quoted form and group 3 the single-quoted one. Testing the
            // start position rather than the text keeps an empty double-quoted value from being
            // taken for the other form.
            const QString value = m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(3);
            // Names are stored in lower case to match the lookup in getValue, and values as UTF-8
            // bytes so that getValue can return a plain pointer.
            a.attributes[m.captured(1).toLower().toStdString()] = value.toUtf8();
        }
        const auto coords = a.attributes.find("coords");
        if (coords == a.attributes.end())
            continue;
        const QList<QByteArray> parts = coords->second.split(',');
        if (parts.size() != 4)
            continue;
        bool ok[4];
        const int l = parts[0].trimmed().toInt(&ok[0]), t = parts[1].trimmed().toInt(&ok[1]);
        const int r = parts[2].trimmed().toInt(&ok[2]), b = parts[3].trimmed().toInt(&ok[3]);
        if (!(ok[0] && ok[1] && ok[2] && ok[3]) || r <= l || b <= t)
            continue;
        // Right and bottom are exclusive in the map but this QRect constructor includes both
        // corners, hence the - 1: coords 10,10,20,20 cover pixels 10 to 19.
        a.rect = QRect(QPoint(l, t), QPoint(r - 1, b - 1));
        areas.push_back(std::move(a));
    }
}

// Remembers the hit for later getValue calls, so it has to run first. Where areas overlap, the
// earliest in the map wins; -1 means no hit.
int ImageMapHandler::getHotSpot(int x, int y)
{
    current = -1;
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i].rect.contains(x, y)) {
            current = static_cast<int>(i);
            break;
        }
    return current;
}

// Reads an attribute of the area last found by getHotSpot, ignoring the case of the name. The
// result is an empty string when there is no hit or no such attribute. Other results point into
// this handler's storage and end with it, which for the viewer means at the next setChart or
// setImageMap.
const char* ImageMapHandler::getValue(const char* attribute)
{
    if (current < 0 || !attribute)
        return "";
    const auto it = areas[current].attributes.find(QByteArray(attribute).toLower().toStdString());
    return it == areas[current].attributes.end() ? "" : it->second.constData();
}

// ----- QChartViewer ---------------------------------------------------------------------

QChartViewer::QChartViewer(QWidget* parent) : QLabel(parent)
{
    // Without tracking, Qt reports moves only while a button is held, and hover signals and tool
    // tips would not work.
    setMouseTracking(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QChartViewer::~QChartViewer()
{
    if (chart)
        chart->removeHolder(this);
}

// Clears the pointer so that neither the destructor nor a later setChart calls into a deleted
// chart.
void QChartViewer::chartDeleted(BaseChart* deleted)
{
    if (deleted == chart)
        chart = nullptr;
}

void QChartViewer::setChart(BaseChart* c)
{
    if (chart && chart != c)
        chart->removeHolder(this);
    chart = c;
    // The old hot spots belong to the previous picture, so setImageMap has to be called after
    // setChart.
    imageMap.reset();
    tipArea = -1;
    if (!chart) {
        setPixmap(QPixmap());
        return;
    }
    chart->addHolder(this);
    chart->makeImage();
    chartSize = QSize(chart->getWidth(), chart->getHeight());
    if (auto* xy = dynamic_cast<XYChart*>(chart)) {
        const PlotArea* pa = xy->getPlotArea();
        setPlotArea(pa->getLeftX(), pa->getTopY(), pa->getWidth(), pa->getHeight());
    }
    // Equal minimum and maximum sizes mean a fixed-size widget, which keeps its size; otherwise
    // the widget follows the chart.
    if (minimumSize() != maximumSize())
        resize(chartSize);
    updateDisplay();
}

void QChartViewer::updateDisplay()
{
    if (!chart)
        return;
    QImage picture = chart->staticImage();
    if (picture.isNull())
        return;
    // The layer is painted on a local copy, which QImage detaches on writing. The layer can thus
    // be changed or cleared and shown again without rendering the chart anew.
    if (const DrawArea* layer = chart->dynamicLayer()) {
        QPainter p(&picture);
        p.drawImage(0, 0, layer->image());
    }
    setPixmap(QPixmap::fromImage(std::move(picture)));
}

// The two flags and inViewPortChanged hold only while the signal is being emitted, so handlers
// must read them during a direct call; a queued handler would find them reset.
void QChartViewer::updateViewPort(bool needUpdateChart, bool needUpdateImageMap)
{
    updateChartFlag = needUpdateChart;
    updateMapFlag = needUpdateImageMap;
    inViewPortChanged = true;
    emit viewPortChanged();
    inViewPortChanged = false;
    updateChartFlag = false;
    updateMapFlag = false;
}

// Limits the last mouse position to the plot: with left 50 and width 400, a mouse at 500 reads as
// 449.
int QChartViewer::getPlotAreaMouseX() const
{
    return std::max(getPlotAreaLeft(), std::min(mouseX, getPlotAreaLeft() + getPlotAreaWidth() - 1));
}

int QChartViewer::getPlotAreaMouseY() const
{
    return std::max(getPlotAreaTop(), std::min(mouseY, getPlotAreaTop() + getPlotAreaHeight() - 1));
}

// Only records the request; eventHappened does the clearing. One name is held at a time, so a
// later call replaces an earlier one, and an empty name cancels it.
void QChartViewer::removeDynamicLayer(const char* eventName)
{
    pendingRemoval = QString::fromUtf8(eventName ? eventName : "");
}

void QChartViewer::setImageMap(const char* map)
{
    imageMap = std::make_unique<ImageMapHandler>(QString::fromUtf8(map ? map : ""));
    tipArea = -1;
}

QPoint QChartViewer::toChart(const QPointF& pos) const
{
    // With scaled contents the widget and chart sizes differ: x 100 in a 400 pixel widget showing
    // an 800 pixel chart becomes 200. Floor sends -0.5 to -1, where a plain cast would give 0 and
    // count as inside.
    if (hasScaledContents() && chartSize.isValid() && width() > 0 && height() > 0)
        return QPoint(static_cast<int>(std::floor(pos.x() * chartSize.width() / width())),
                      static_cast<int>(std::floor(pos.y() * chartSize.height() / height())));
    return QPoint(static_cast<int>(std::floor(pos.x())), static_cast<int>(std::floor(pos.y())));
}

void QChartViewer::trackMouse(const QPoint& p)
{
    mouseX = p.x();
    mouseY = p.y();
}

// Runs after the matching signal has been emitted, so a removal requested inside that handler
// takes effect at once.
void QChartViewer::eventHappened(const char* name)
{
    if (pendingRemoval != QLatin1String(name))
        return;
    pendingRemoval.clear();
    if (chart && chart->dynamicLayer()) {
        chart->dynamicLayer()->clear();
        updateDisplay();
    }
}

void QChartViewer::leavePlotArea(QEvent* event)
{
    // The flag makes this fire once per visit, although both mouse moves and leaveEvent call it.
    if (!mouseOnPlot)
        return;
    mouseOnPlot = false;
    emit mouseLeavePlotArea(event);
    eventHappened("mouseLeavePlotArea");
}

void QChartViewer::showToolTip(const QPoint& chartPos, const QPoint& globalPos)
{
    if (!imageMap)
        return;
    const int area = imageMap->getHotSpot(chartPos.x(), chartPos.y());
    // While the mouse stays in the same area the tip is left alone, so it is not shown again on
    // each move.
    if (area == tipArea)
        return;
    tipArea = area;
    const QString title = area >= 0 ? QString::fromUtf8(imageMap->getValue("title")) : QString();
    if (title.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, title, this);
}

void QChartViewer::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = toChart(event->localPos());
    // The position is stored before signals go out so that handlers can read it through
    // getPlotAreaMouseX and getPlotAreaMouseY.
    trackMouse(p);
    const QRect plotRect(getPlotAreaLeft(), getPlotAreaTop(), getPlotAreaWidth(), getPlotAreaHeight());
    if (chart && plotRect.contains(p)) {
        mouseOnPlot = true;
        inMouseMove = true;
        emit mouseMovePlotArea(event);
        inMouseMove = false;
    } else {
        leavePlotArea(event);
    }
    showToolTip(p, event->globalPos());
    QLabel::mouseMoveEvent(event);
}

void QChartViewer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed = true;
        pressPos = event->pos();
    }
    QLabel::mousePressEvent(event);
}

void QChartViewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && pressed) {
        pressed = false;
        // A release counts as a click if dx + dy stays within the limit: 3 and 1 pixels pass, 3
        // and 2 do not. Both points are in widget pixels, so chart scaling has no influence.
        if ((event->pos() - pressPos).manhattanLength() <= ClickDistance)
            emit clicked(event);
    }
    QLabel::mouseReleaseEvent(event);
}

void QChartViewer::leaveEvent(QEvent* event)
{
    // Leaving the widget also leaves the plot, and that signal goes out before the one for the
    // whole chart.
    leavePlotArea(event);
    emit mouseLeaveChart(event);
    eventHappened("mouseLeaveChart");
    if (tipArea >= 0) {
        tipArea = -1;
        QToolTip::hideText();
    }
    QLabel::leaveEvent(event);
}

void QChartViewer::wheelEvent(QWheelEvent* event)
{
    const QPoint p = toChart(event->position());
    trackMouse(p);
    const QRect plotRect(getPlotAreaLeft(), getPlotAreaTop(), getPlotAreaWidth(), getPlotAreaHeight());
    mouseOnPlot = chart && plotRect.contains(p);
    // Accepted before the signal so that a handler's ignore() can be told apart afterwards.
    event->accept();
    emit mouseWheel(event);
    // An event a handler ignored goes on to the parent.
    if (!event->isAccepted() || wheelRatio == 1 || !mouseOnPlot)
        return;
    // Some wheel input arrives on the horizontal axis alone, so x is used when y is zero. Only the
    // sign matters below; each event zooms by one full step.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0)
        return;
    // Zooms horizontally around the mouse. At a zoom limit nothing changes, and the chart is not
    // asked to update.
    if (zoomAt(0, getPlotAreaMouseX(), getPlotAreaMouseY(), delta > 0 ? wheelRatio : 1 / wheelRatio))
        updateViewPort(true, false);
}

// ----- Viewport control -----------------------------------------------------------------

int ViewPortControlBase::getViewPortProperty(int id, int fallback) const
{
    const auto it = properties.find(id);
    return it == properties.end() ? fallback : it->second;
}

QViewPortControl::QViewPortControl(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMouseTracking(true);
}

QViewPortControl::~QViewPortControl()
{
    if (chart)
        chart->removeHolder(this);
}

void QViewPortControl::chartDeleted(BaseChart* deleted)
{
    if (deleted == chart)
        chart = nullptr;
}

void QViewPortControl::setViewer(QChartViewer* v)
{
    // The old connection is dropped first, or the control would keep repainting for a viewer it no
    // longer shows.
    if (viewerConnection)
        disconnect(viewerConnection);
    viewer = v;
    if (v)
        viewerConnection = connect(v, &QChartViewer::viewPortChanged, this, qOverload<>(&QWidget::update));
    update();
}

void QViewPortControl::setChart(BaseChart* c)
{
    if (chart && chart != c)
        chart->removeHolder(this);
    chart = c;
    // Stays invalid for a chart that is not an XY chart, in which case plotSpan falls back to the
    // whole widget.
    plot = QRect();
    if (!chart) {
        setPixmap(QPixmap());
        return;
    }
    chart->addHolder(this);
    const QImage img = chart->makeImage();
    if (auto* xy = dynamic_cast<XYChart*>(chart)) {
        const PlotArea* pa = xy->getPlotArea();
        plot = QRect(pa->getLeftX(), pa->getTopY(), pa->getWidth(), pa->getHeight());
    }
    setPixmap(QPixmap::fromImage(img));
    update();
}

QRect QViewPortControl::plotSpan() const
{
    return plot.isValid() ? plot : rect();
}

void QViewPortControl::paintEvent(QPaintEvent* event)
{
    // The base class draws the chart picture first, so the shading and frame land on top of it.
    QLabel::paintEvent(event);
    if (!viewer)
        return;
    const QRect span = plotSpan();
    // Fractions become widget pixels: a span starting at 10 and 400 wide, with left 0.25 and width
    // 0.5, gives x0 110 and x1 310.
    const double x0 = span.left() + viewer->getViewPortLeft() * span.width();
    const double x1 = span.left() + (viewer->getViewPortLeft() + viewer->getViewPortWidth()) * span.width();
    QPainter p(this);
    const BaseChart::Paint outside = chart ? chart->resolve(getViewPortProperty(6, 0x80000000))
                                           : BaseChart::Paint{false, ChartKit::plainColour(0x80000000u), {}, false, {}};
    // Property 10 gives the frame colour during a drag and 7 the colour at rest.
    const int borderColour = getViewPortProperty(drag != None ? 10 : 7, 0xFFFFFF);
    const BaseChart::Paint border = chart ? chart->resolve(borderColour)
                                          : BaseChart::Paint{false, ChartKit::plainColour(static_cast<unsigned>(borderColour)), {}, false, {}};
    if (!outside.none) {
        p.fillRect(QRectF(span.left(), span.top(), x0 - span.left(), span.height()), outside.colour);
        // QRect::right() is the last pixel inside, so 1 is added to reach the outer edge.
        p.fillRect(QRectF(x1, span.top(), span.right() + 1 - x1, span.height()), outside.colour);
    }
    if (!border.none) {
        p.setPen(QPen(border.colour, 1));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline extends one pixel beyond the given width and height, hence the - 1.
        // The minimum of 1 keeps a very narrow viewport visible.
        p.drawRect(QRectF(std::floor(x0), span.top(), std::max(1.0, std::floor(x1) - std::floor(x0) - 1), span.height() - 1));
    }
}

void QViewPortControl::moveViewPort(double left, double width)
{
    if (!viewer)
        return;
    // Width goes before left because left is clamped against it. Moving from width 0.5 to left
    // 0.8, width 0.2 the other way round would stop left at 0.5.
    viewer->setViewPortWidth(width);
    viewer->setViewPortLeft(left);
    viewer->updateViewPort(true, false);
    update();
}

void QViewPortControl::mousePressEvent(QMouseEvent* event)
{
    if (!viewer || event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    const QRect span = plotSpan();
    const double x0 = span.left() + viewer->getViewPortLeft() * span.width();
    const double x1 = span.left() + (viewer->getViewPortLeft() + viewer->getViewPortWidth()) * span.width();
    const int x = event->pos().x();
    dragStartX = x;
    // The state at the press is kept and each move is computed from it, so clamping and rounding
    // do not build up during a drag.
    dragLeft = viewer->getViewPortLeft();
    dragWidth = viewer->getViewPortWidth();
    // Edges are tested before the inside so that a narrow viewport can still be resized; if both
    // edges are within reach, the left one wins.
    if (std::fabs(x - x0) <= EdgeGrip)
        drag = LeftEdge;
    else if (std::fabs(x - x1) <= EdgeGrip)
        drag = RightEdge;
    else if (x > x0 && x < x1)
        drag = Move;
    else {
        // A click outside centres the viewport there.
        const double f = span.width() > 0 ? double(x - span.left()) / span.width() : 0;
        moveViewPort(f - dragWidth / 2, dragWidth);
        drag = None;
        return;
    }
    update();
}

void QViewPortControl::mouseMoveEvent(QMouseEvent* event)
{
    if (!viewer || drag == None)
        return QLabel::mouseMoveEvent(event);
    const QRect span = plotSpan();
    const double d = span.width() > 0 ? double(event->pos().x() - dragStartX) / span.width() : 0;
    const double limit = viewer->getZoomInWidthLimit();
    const double right = dragLeft + dragWidth;
    switch (drag) {
    case Move:
        moveViewPort(dragLeft + d, dragWidth);
        break;
    case LeftEdge: {
        // The right edge stays put while the left one moves. With left 0.25, width 0.5 and limit
        // 0.01, a drag of +0.6 stops at 0.74, leaving width 0.01.
        const double left = clamp(dragLeft + d, 0, right - limit);
        moveViewPort(left, right - left);
        break;
    }
    case RightEdge: {
        // The mirror case: the left edge is fixed, and the right one stays between the minimum
        // width and the end of the range.
        const double r = clamp(right + d, dragLeft + limit, 1);
        moveViewPort(dragLeft, r - dragLeft);
        break;
    }
    case None:
        break;
    }
}

void QViewPortControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (drag != None) {
        drag = None;
        // Repaints so that the frame returns to its colour at rest.
        update();
    }
    QLabel::mouseReleaseEvent(event);
}
