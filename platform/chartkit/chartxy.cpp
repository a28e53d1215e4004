// Chart kit: XY chart layout and rendering, line and bar layers, read-backs, image map and
// the test control's description of a chart.
#include "chartinternal.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace ChartKit;

namespace {

// Default data colours for layers given -1.
int defaultDataColour(int i)
{
    static const int colours[] = {0xFF3333, 0x33FF33, 0x6666FF, 0xFFFF00, 0xFF66FF, 0x99FFFF};
    return colours[i % 6];
}

QString escapeHtml(QString s)
{
    return s.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;").replace('\'', "&#39;");
}

}  // namespace

// ----- DataSet --------------------------------------------------------------------------

DataSet::DataSet(Layer* l, DoubleArray data, int c, QString name) : layer(l), colour(c), nameUtf8(name.toUtf8())
{
    copyInto(values, data.data, data.len, &range);
}

DataSet::~DataSet()
{
    recycle(values);
}

double DataSet::getValue(int i) const
{
    return i >= 0 && i < count() ? values[i] : Chart::NoValue;
}

double DataSet::getPosition(int i) const
{
    const double v = getValue(i);
    return isMissing(v) ? Chart::NoValue : v;
}

Axis* DataSet::getUseYAxis() const
{
    return layer->chart()->yAxis();
}

// ----- Layer ----------------------------------------------------------------------------

Layer::Layer(XYChart* o, int kind) : owner(o), layerKind(kind)
{
}

Layer::~Layer()
{
    releaseX();
}

void Layer::releaseX()
{
    if (xBuffer && xBuffer.use_count() == 1)
        recycle(*xBuffer);
    xBuffer.reset();
}

DataSet* Layer::getDataSetByZ(int i) const
{
    return i >= 0 && i < getDataSetCount() ? sets[i].get() : nullptr;
}

void Layer::setXData(DoubleArray x)
{
    releaseX();
    evenX = false;
    xSource = x.data;
    owner->touch();
    // Another layer given the same array with the same values shares its copy.
    for (int k = 0; x.data && x.len > 0 && k < owner->getLayerCount(); ++k) {
        const Layer* other = owner->getLayerByZ(k);
        if (other != this && other->xBuffer && other->xSource == x.data && other->xBuffer->size() == size_t(x.len) &&
            std::memcmp(other->xBuffer->data(), x.data, size_t(x.len) * sizeof(double)) == 0) {
            xBuffer = other->xBuffer;
            xRange = other->xRange;
            xsAscending = other->xsAscending;
            return;
        }
    }
    xBuffer = std::make_shared<std::vector<double>>();
    copyInto(*xBuffer, x.data, x.len, &xRange, &xsAscending);
}

void Layer::setXData(double lo, double hi)
{
    releaseX();
    xSource = nullptr;
    evenX = true;
    evenLo = lo;
    evenHi = hi;
    owner->touch();
}

DataSet* Layer::addDataSet(DoubleArray data, int colour, const char* name)
{
    if (colour == -1)
        colour = defaultDataColour(owner->getLayerCount() + getDataSetCount());
    sets.push_back(std::make_unique<DataSet>(this, data, colour, QString::fromUtf8(name ? name : "")));
    owner->touch();
    return sets.back().get();
}

void Layer::setLineWidth(int w)
{
    lineWidth = std::max(0, w);
    owner->touch();
}

int Layer::pointCount() const
{
    int n = 0;
    for (const auto& s : sets)
        n = std::max(n, s->count());
    if (!xs().empty())
        n = sets.empty() ? static_cast<int>(xs().size()) : std::min(n, static_cast<int>(xs().size()));
    return n;
}

double Layer::xAt(int i) const
{
    const std::vector<double>& xs = this->xs();
    if (!xs.empty())
        return i >= 0 && i < static_cast<int>(xs.size()) ? xs[i] : Chart::NoValue;
    if (evenX) {
        const int n = pointCount();
        return n <= 1 ? evenLo : evenLo + (evenHi - evenLo) * i / (n - 1);
    }
    return i;
}

int Layer::getXIndexOf(double x, double tolerance) const
{
    const int n = pointCount();
    if (n <= 0 || isMissing(x))
        return -1;
    tolerance = std::fabs(tolerance);
    const std::vector<double>& xs = this->xs();
    if (!xs.empty()) {
        auto it = std::lower_bound(xs.begin(), xs.begin() + n, x - tolerance);
        if (it != xs.begin() + n && std::fabs(*it - x) <= tolerance)
            return static_cast<int>(it - xs.begin());
        for (int i = 0; i < n; ++i)  // unsorted x data
            if (std::fabs(xs[i] - x) <= tolerance)
                return i;
        return -1;
    }
    double f = x;
    if (evenX)
        f = n <= 1 ? 0 : (x - evenLo) / (evenHi - evenLo) * (n - 1);
    const double i = std::round(f);
    if (i < 0 || i >= n || !std::isfinite(i))
        return -1;
    return std::fabs(xAt(static_cast<int>(i)) - x) <= tolerance ? static_cast<int>(i) : -1;
}

void LineLayer::setFastLineMode(bool on)
{
    fast = on;
    owner->touch();
}

void LineLayer::setGapColor(int colour, int width)
{
    gapColour = colour;
    gapWidth = width;
    owner->touch();
}

namespace {

// One pixel column of a dense line: its first and last point and the y of its highest and
// lowest.
struct Column {
    int x;
    QPointF first, last;
    double highY, lowY;
};

// y where the segment a to b crosses the vertical x = side.
double yAtSide(const QPointF& a, const QPointF& b, double side)
{
    const double dx = b.x() - a.x();
    return dx != 0 ? a.y() + (b.y() - a.y()) * (side - a.x()) / dx : a.y();
}

// A dense line (several points per pixel column) drawn as one span per pixel column: from the
// column's highest to its lowest y, where the joins to the neighbouring columns cross its
// sides included, widened by half the pen on every side (the pen's reach around the
// extremes, and at least to the whole pixels of the extremes) and filled antialiased as one
// rectangle. A join to a column further away than the
// next one is stroked with the pen. One rectangle per column instead of every point stroked;
// each column's lowest and highest point stay on the picture.
void drawColumns(QPainter& p, const BaseChart::Paint& paint, const std::vector<Column>& cols, int width)
{
    const double half = std::max(1, width) / 2.0;
    const int deviceWidth = p.device() ? p.device()->width() : 0;
    const int reachColumns = static_cast<int>(std::ceil(half)) + 1;
    QVector<QRectF> spans;
    QVector<QLineF> joins;
    spans.reserve(static_cast<int>(cols.size()));
    for (size_t k = 0; k < cols.size(); ++k) {
        const Column& c = cols[k];
        if (c.x < -reachColumns || c.x > deviceWidth + reachColumns)
            continue;
        double top = c.highY, bottom = c.lowY;
        auto take = [&](double y) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        };
        if (k > 0) {
            const Column& before = cols[k - 1];
            const int gap = c.x - before.x;
            if (gap == 1 || gap == -1)
                take(yAtSide(before.last, c.first, gap == 1 ? c.x : before.x));
        }
        if (k + 1 < cols.size()) {
            const Column& after = cols[k + 1];
            const int gap = after.x - c.x;
            if (gap == 1 || gap == -1)
                take(yAtSide(c.last, after.first, gap == 1 ? after.x : c.x));
            else
                joins.push_back(QLineF(c.last, after.first));
        }
        // The pixels of the highest and lowest point are always covered whole.
        const double upper = std::min(top - half, std::floor(top)), lower = std::max(bottom + half, std::floor(bottom) + 1);
        spans.push_back(QRectF(c.x + 0.5 - half, upper, 2 * half, lower - upper));
    }
    p.setBrush(paint.brush());
    p.setPen(Qt::NoPen);
    p.drawRects(spans);
    if (!joins.isEmpty()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(paint.brush(), width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        p.drawLines(joins);
    }
    p.setBrush(Qt::NoBrush);
}

}  // namespace

namespace {

// floor(v) as an int for the pixel columns of the per-point loop (std::floor is a library call
// on the baseline instruction set); values far outside the picture (a zoomed axis puts points
// there) stay at the ends of the int range, which a conversion of theirs does not reach.
inline int floorToInt(double v)
{
    if (v > -2e9 && v < 2e9) {
        const int t = static_cast<int>(v);
        return t - (t > v ? 1 : 0);
    }
    return v > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// The pixel columns of a line's points: px = offset + x * scale, column floor(px).
struct ColumnMap {
    double offset, scale;
    double pixel(double x) const { return offset + x * scale; }
    // Whether x lies in column c (the comparison spares the conversion in most cases).
    bool inColumn(double x, int c) const
    {
        const double px = pixel(x);
        return (px >= c && px < double(c) + 1) || floorToInt(px) == c;
    }
};

// For x ascending from xs[from - 1], which lies in column c: the first index from `from` on
// (up to end) whose x lies right of column c. The first look goes `guess` points on (the
// width of the column before: evenly spread x need no other), then steps double, then halve.
// Ascending x and a positive scale give ascending pixels, so the points of a column are one
// slice.
int columnEnd(const double* xs, int from, int end, const ColumnMap& map, int c, int guess)
{
    int inside = from - 1, outside = end;
    if (guess > 1 && inside + guess < end) {
        if (map.inColumn(xs[inside + guess - 1], c)) {
            inside += guess - 1;
            if (!map.inColumn(xs[inside + 1], c))
                return inside + 1;
        } else {
            outside = inside + guess - 1;
        }
    }
    for (int step = 1; inside + step < outside; step *= 2) {
        if (!map.inColumn(xs[inside + step], c)) {
            outside = inside + step;
            break;
        }
        inside += step;
    }
    while (outside - inside > 1) {
        const int middle = inside + (outside - inside) / 2;
        if (map.inColumn(xs[middle], c))
            inside = middle;
        else
            outside = middle;
    }
    return outside;
}

// The extremes of one pixel column's points v[0..n) mapped to pixel rows (offset + v * scale,
// scale not 0, offset finite), v[0] present: count is the number of points before the first
// missing one (n when none is), low and high the first of them with the largest and smallest
// row.
struct ColumnExtremes {
    int count, low, high;
    double lowY, highY;
};

ColumnExtremes columnExtremes(const double* v, int n, double offset, double scale)
{
    ColumnExtremes r{n, 0, 0, offset + v[0] * scale, offset + v[0] * scale};
    auto eachPoint = [&] {
        // Point by point, up to the first missing one.
        for (int k = 1; k < n; ++k) {
            if (isMissing(v[k])) {
                r.count = k;
                break;
            }
            const double py = offset + v[k] * scale;
            if (py > r.lowY) {
                r.lowY = py;
                r.low = k;
            }
            if (py < r.highY) {
                r.highY = py;
                r.high = k;
            }
        }
        return r;
    };
#if defined(__SSE2__)
    if (n < 8)
        return eachPoint();
    // The lowest and highest value first, two at a time and without branches; the rows map
    // from them (the map keeps or reverses the order, so the largest and smallest row are
    // those of the extreme values), then the first points on those rows.
    const __m128d limit = _mm_set1_pd(Chart::NoValue);
    __m128d lo = _mm_set1_pd(v[0]), hi = lo, odd = _mm_setzero_pd();
    int k = 0;
    for (; k + 2 <= n; k += 2) {
        const __m128d a = _mm_loadu_pd(v + k);
        odd = _mm_or_pd(odd, _mm_cmpnlt_pd(a, limit));
        lo = _mm_min_pd(lo, a);
        hi = _mm_max_pd(hi, a);
    }
    if (_mm_movemask_pd(odd) != 0 || (k < n && isMissing(v[k]))) {
        // The column ends at its first missing point: the points before it alone.
        int present = 1;
        while (!isMissing(v[present]))
            ++present;
        return columnExtremes(v, present, offset, scale);
    }
    double vLo = std::min(_mm_cvtsd_f64(lo), _mm_cvtsd_f64(_mm_unpackhi_pd(lo, lo)));
    double vHi = std::max(_mm_cvtsd_f64(hi), _mm_cvtsd_f64(_mm_unpackhi_pd(hi, hi)));
    if (k < n) {
        vLo = std::min(vLo, v[k]);
        vHi = std::max(vHi, v[k]);
    }
    const double rowOfLo = offset + vLo * scale, rowOfHi = offset + vHi * scale;
    r.lowY = std::max(rowOfLo, rowOfHi);
    r.highY = std::min(rowOfLo, rowOfHi);
    const __m128d lowRow = _mm_set1_pd(r.lowY), highRow = _mm_set1_pd(r.highY);
    const __m128d o = _mm_set1_pd(offset), s = _mm_set1_pd(scale);
    int found = 0;  // bit 0: low found, bit 1: high found
    for (k = 0; k + 2 <= n && found != 3; k += 2) {
        const __m128d row = _mm_add_pd(o, _mm_mul_pd(_mm_loadu_pd(v + k), s));
        const int atLow = _mm_movemask_pd(_mm_cmpeq_pd(row, lowRow));
        const int atHigh = _mm_movemask_pd(_mm_cmpeq_pd(row, highRow));
        if (!(found & 1) && atLow) {
            r.low = k + (atLow & 1 ? 0 : 1);
            found |= 1;
        }
        if (!(found & 2) && atHigh) {
            r.high = k + (atHigh & 1 ? 0 : 1);
            found |= 2;
        }
    }
    if (found != 3) {
        // The last, odd point holds what is still missing.
        if (!(found & 1))
            r.low = n - 1;
        if (!(found & 2))
            r.high = n - 1;
    }
    return r;
#else
    return eachPoint();
#endif
}

}  // namespace

void LineLayer::draw(QPainter& p)
{
    const Axis& xa = *owner->xAxis();
    const int n = pointCount();
    const int width = std::max(1, lineWidth);
    std::vector<QPointF> run;
    // Fast mode: the indexes of the points kept from each column (their first, highest, lowest
    // and last, in line order); made into points only when the run is stroked through them
    // (a dense run is drawn from its columns alone).
    std::vector<int> keptAt;
    std::vector<Column> cols;
    // x of every point: the layer's x data, else as xAt gives them (evenly spread or the index).
    std::vector<double> madeXs;
    const std::vector<double>& xs = this->xs();
    if (xs.empty() && n > 0) {
        madeXs.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            madeXs[static_cast<size_t>(i)] =
                !evenX ? i : n <= 1 ? evenLo : evenLo + (evenHi - evenLo) * i / (n - 1);
    }
    const double* xData = xs.empty() ? madeXs.data() : xs.data();
    double previous = -HUGE_VAL;
    const bool xAscending = xs.empty() ? ascendingFrom(madeXs.data(), madeXs.size(), previous) : xsAscending;
    auto xOf = [xData](int i) { return xData[i]; };
    for (const auto& set : sets) {
        const BaseChart::Paint paint = owner->resolve(set->getDataColor());
        const BaseChart::Paint gap = owner->resolve(gapColour);
        const Axis& ya = *set->getUseYAxis();
        const double* v = set->data().data();
        const int m = std::min(n, set->count());
        // Bevel joins: round ones cost trigonometry at every vertex of a dense line.
        const QPen pen(paint.brush(), width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
        p.setRenderHint(QPainter::Antialiasing, true);
        bool haveLast = false;
        QPointF lastPoint;
        int runPoints = 0;
        // The axes' linear maps, inlined for the per-point loop.
        const double xScale = xa.hi() != xa.lo() ? (xa.pxEnd - xa.pxStart) / (xa.hi() - xa.lo()) : 0;
        const double yScale = ya.hi() != ya.lo() ? (ya.pxEnd - ya.pxStart) / (ya.hi() - ya.lo()) : 0;
        const double xOffset = xa.pxStart + 0.5 - xa.lo() * xScale, yOffset = ya.pxStart + 0.5 - ya.lo() * yScale;
        auto pointAt = [&](int i) { return QPointF(xOffset + xOf(i) * xScale, yOffset + v[i] * yScale); };
        auto flush = [&] {
            if (run.empty() && keptAt.empty())
                return;
            if (!paint.none && lineWidth > 0) {
                if (fast && cols.size() > 1 && runPoints >= 2 * static_cast<int>(cols.size())) {
                    drawColumns(p, paint, cols, width);
                } else {
                    for (int k : keptAt)
                        run.push_back(pointAt(k));
                    p.setPen(pen);
                    if (run.size() == 1)
                        p.drawPoint(run[0]);
                    else
                        p.drawPolyline(run.data(), static_cast<int>(run.size()));
                }
            }
            lastPoint = keptAt.empty() ? run.back() : pointAt(keptAt.back());
            haveLast = true;
            run.clear();
            keptAt.clear();
            cols.clear();
            runPoints = 0;
        };
        // Ascending x on a scale rising to the right: a column's points are found as one slice.
        const ColumnMap columns{xOffset, xScale};
        const bool bySlices = fast && xAscending && xScale > 0 && std::isfinite(xScale) && std::isfinite(xOffset) &&
                              yScale != 0 && std::isfinite(yScale) && std::isfinite(yOffset);
        bool inGap = false;
        int columnWidth = 0;  // points in the column before
        int i = 0;
        while (i < m) {
            const double xv = xOf(i), yv = v[i];
            if (isMissing(xv) || isMissing(yv)) {
                if (!inGap)
                    flush();
                inGap = true;
                ++i;
                continue;
            }
            const QPointF pt(xOffset + xv * xScale, yOffset + yv * yScale);
            if (inGap && haveLast && !gap.none)
                drawDashed(p, gap, lastPoint, pt, gapWidth < 0 ? width : gapWidth);
            inGap = false;
            if (!fast) {
                ++runPoints;
                run.push_back(pt);
                ++i;
                continue;
            }
            // Fast mode: the points that follow in the same pixel column (up to a missing
            // point) form one piece, of which only the first, last, lowest and highest point
            // are kept (the lowest and highest are the first points of the largest and
            // smallest y). A line of one point per column or fewer keeps every point and is
            // stroked as it is; a denser one is drawn one span per column (drawColumns).
            const int c = floorToInt(pt.x());
            // floor(px) == c whenever c <= px < c + 1 (the comparison spares the conversion).
            const double columnLeft = c, columnRight = columnLeft + 1;
            const int s = i;
            int low = i, high = i;
            double lowY = pt.y(), highY = pt.y();
            if (bySlices) {
                // x ascending: the column is the slice up to the first x right of it, cut at
                // the first missing y.
                const int end = columnEnd(xData, i + 1, m, columns, c, columnWidth);
                columnWidth = end - s;
                // The next column's first look lands there: fetched while this one is read.
                if (end + columnWidth < m)
                    __builtin_prefetch(xData + end + columnWidth - 1);
                const ColumnExtremes ext = columnExtremes(v + s, end - s, yOffset, yScale);
                low = s + ext.low;
                high = s + ext.high;
                lowY = ext.lowY;
                highY = ext.highY;
                i = s + ext.count;
            } else {
                for (++i; i < m; ++i) {
                    const double x = xData[i], y = v[i];
                    if (isMissing(x) || isMissing(y))
                        break;
                    const double px = xOffset + x * xScale;
                    if (!(px >= columnLeft && px < columnRight) && floorToInt(px) != c)
                        break;
                    const double py = yOffset + y * yScale;
                    if (py > lowY) {
                        lowY = py;
                        low = i;
                    }
                    if (py < highY) {
                        highY = py;
                        high = i;
                    }
                }
            }
            const int e = i - 1;
            runPoints += e - s + 1;
            int order[] = {s, std::min(high, low), std::max(high, low), e};
            Column column{};
            column.x = c;
            int before = -1;
            for (int k : order)
                if (k > before) {
                    keptAt.push_back(k);
                    before = k;
                }
            column.first = pt;
            column.last = e == s ? pt : pointAt(e);
            column.highY = highY;
            column.lowY = lowY;
            cols.push_back(column);
        }
        flush();
    }
}

void BarLayer::setBarGap(double g, double)
{
    gap = g;
    owner->touch();
}

void BarLayer::setBorderColor(int colour, int)
{
    border = colour;
    owner->touch();
}

QRect BarLayer::barRect(int s, int i) const
{
    const DataSet* set = getDataSetByZ(s);
    const int n = pointCount();
    if (!set || i < 0 || i >= n || i >= set->count() || isMissing(set->getValue(i)) || isMissing(xAt(i)))
        return QRect();
    const Axis& xa = *owner->xAxis();
    const Axis& ya = *set->getUseYAxis();
    const double stepValue = n > 1 ? (xAt(n - 1) - xAt(0)) / (n - 1) : (xa.hi() - xa.lo());
    auto edge = [&](double k) { return static_cast<int>(std::floor(xa.toPixel(xAt(0) + k * stepValue) + 0.5)); };
    int left, right;
    if (gap <= 0) {
        left = edge(i - 0.5);
        right = edge(i + 0.5);
    } else {
        const double w = 1 - std::min(gap, 1.0);
        left = edge(i - w / 2);
        right = edge(i + w / 2);
    }
    const int count = getDataSetCount();
    if (count > 1) {
        const double sub = double(right - left) / count;
        const int l = left + static_cast<int>(std::lround(sub * s));
        right = left + static_cast<int>(std::lround(sub * (s + 1)));
        left = l;
    }
    if (right <= left)
        right = left + 1;
    const double base = std::max(ya.lo(), std::min(0.0, ya.hi()));
    const int y0 = static_cast<int>(std::lround(ya.toPixel(base)));
    const int y1 = static_cast<int>(std::lround(ya.toPixel(set->getValue(i))));
    return QRect(QPoint(left, std::min(y0, y1)), QPoint(right - 1, std::max(y0, y1)));
}

void BarLayer::draw(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    const BaseChart::Paint edge = owner->resolve(border);
    for (int s = 0; s < getDataSetCount(); ++s) {
        for (int i = 0; i < pointCount(); ++i) {
            const QRect r = barRect(s, i);
            if (r.isEmpty())
                continue;
            const int c = i < static_cast<int>(colours.size()) ? colours[i] : sets[s]->getDataColor();
            fillRect(p, owner->resolve(c), r);
            if (!edge.none) {
                p.setPen(QPen(edge.brush(), 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
        }
    }
}

// ----- XYChart --------------------------------------------------------------------------

XYChart::XYChart(int w, int h, int bg, int edge, int) : BaseChart(w, h)
{
    bgColour = bg == -1 ? Chart::BackgroundColor : bg;
    edgeColour = edge == -1 ? Chart::Transparent : edge;
    plot.x = std::min(50, width / 4);
    plot.y = std::min(30, height / 4);
    plot.w = std::max(1, width - 2 * plot.x);
    plot.h = std::max(1, height - 2 * plot.y);
}

XYChart::~XYChart() = default;

PlotArea* XYChart::setPlotArea(int px, int py, int w, int h, int bg, int altBg, int edge, int hGrid, int vGrid)
{
    plot.x = px;
    plot.y = py;
    plot.w = std::max(1, w);
    plot.h = std::max(1, h);
    plot.bg = bg;
    plot.altBg = altBg;
    plot.edge = edge;
    plot.hGrid = hGrid;
    plot.vGrid = vGrid;
    record(QStringLiteral("setPlotArea %1,%2,%3,%4").arg(px).arg(py).arg(w).arg(h));
    touch();
    return &plot;
}

void XYChart::setClipping(int margin)
{
    clipMargin = std::max(0, margin);
}

LineLayer* XYChart::addLineLayer(DoubleArray data, int colour, const char* name, int)
{
    auto* l = new LineLayer(this);
    layers.emplace_back(l);
    if (data.len > 0)
        l->addDataSet(data, colour, name);
    record(QStringLiteral("addLineLayer %1").arg(data.len));
    touch();
    return l;
}

BarLayer* XYChart::addBarLayer(DoubleArray data, int colour, const char* name, int)
{
    auto* l = new BarLayer(this);
    layers.emplace_back(l);
    l->addDataSet(data, colour, name);
    record(QStringLiteral("addBarLayer %1").arg(data.len));
    touch();
    return l;
}

BarLayer* XYChart::addBarLayer(DoubleArray data, IntArray colours)
{
    BarLayer* l = addBarLayer(data, colours.len > 0 ? colours.data[0] : -1, "");
    l->setColours(std::vector<int>(colours.data, colours.data + colours.len));
    return l;
}

Layer* XYChart::getLayerByZ(int i) const
{
    return i >= 0 && i < getLayerCount() ? layers[i].get() : nullptr;
}

PlotArea* XYChart::getPlotArea()
{
    ensureLayout();
    return &plot;
}

void XYChart::ensureLayout()
{
    if (!laidOut)
        layout();
}

void XYChart::keepLabelsInside(int left, int top, int right, int bottom)
{
    labelLimit = QRect(QPoint(left, top), QPoint(right, bottom));
    touch();
}

void XYChart::layout()
{
    layoutOnce();
    if (labelLimit.isNull())
        return;
    // A few rounds: narrowing the plot moves the ticks and so the labels.
    for (int round = 0; round < 4; ++round) {
        const QRect bounds = x.labelBounds(this) | y.labelBounds(this);
        const int overRight = bounds.right() - labelLimit.right();
        const int overLeft = labelLimit.left() - bounds.left();
        if (bounds.isNull() || (overRight <= 0 && overLeft <= 0))
            return;
        const int cutRight = std::max(0, overRight), cutLeft = std::max(0, overLeft);
        if (plot.w - cutRight - cutLeft < 10)
            return;
        plot.x += cutLeft;
        plot.w -= cutLeft + cutRight;
        layoutOnce();
    }
}

void XYChart::layoutOnce()
{
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    bool haveX = false, haveY = false, bars = false;
    auto take = [](double v, double& lo, double& hi, bool& have) {
        if (isMissing(v) || std::isinf(v))
            return;
        if (!have) {
            lo = hi = v;
            have = true;
        } else {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    for (const auto& l : layers) {
        const int n = l->pointCount();
        if (l->kind() == Layer::BarKind)
            bars = true;
        if (l->evenX && n == 0) {
            take(l->evenLo, xlo, xhi, haveX);
            take(l->evenHi, xlo, xhi, haveX);
        } else if (n > 0) {
            if (!l->xs().empty()) {
                l->xRange.widen(l->xs().data(), n, xlo, xhi, haveX);
            } else {
                take(l->xAt(0), xlo, xhi, haveX);
                take(l->xAt(n - 1), xlo, xhi, haveX);
            }
            if (l->kind() == Layer::BarKind && !l->hasXData() && !x.haveLabels) {
                take(-0.5, xlo, xhi, haveX);
                take(n - 0.5, xlo, xhi, haveX);
            }
        }
        for (const auto& s : l->sets)
            s->range.widen(s->data().data(), std::min(n, s->count()), ylo, yhi, haveY);
    }
    x.pxStart = plot.getLeftX() + x.marginStart;
    x.pxEnd = plot.getRightX() - x.marginEnd;
    y.pxStart = plot.getBottomY() - y.marginEnd;
    y.pxEnd = plot.getTopY() + y.marginStart;
    x.layoutAxis(xlo, xhi, haveX, bars, static_cast<int>(std::fabs(x.pxEnd - x.pxStart)));
    y.layoutAxis(ylo, yhi, haveY, bars, static_cast<int>(std::fabs(y.pxEnd - y.pxStart)));
    laidOut = true;
}

int XYChart::getXCoor(double v)
{
    ensureLayout();
    return isMissing(v) ? -1 : static_cast<int>(std::lround(x.toPixel(v)));
}

int XYChart::getYCoor(double v, Axis* axis)
{
    ensureLayout();
    return isMissing(v) ? -1 : static_cast<int>(std::lround((axis ? axis : &y)->toPixel(v)));
}

double XYChart::getXValue(int px)
{
    ensureLayout();
    return x.toValue(px);
}

double XYChart::getNearestXValue(double px)
{
    ensureLayout();
    const double target = x.toValue(px);
    bool found = false;
    double best = target, bestDist = 0;
    auto consider = [&](double v) {
        if (isMissing(v))
            return;
        const double d = std::fabs(x.toPixel(v) - px);
        if (!found || d < bestDist - 1e-9 || (std::fabs(d - bestDist) <= 1e-9 && v < best)) {
            found = true;
            best = v;
            bestDist = d;
        }
    };
    for (const auto& l : layers) {
        const int n = l->pointCount();
        if (n <= 0)
            continue;
        int i;
        if (!l->xs().empty()) {
            i = static_cast<int>(std::lower_bound(l->xs().begin(), l->xs().begin() + n, target) - l->xs().begin());
        } else {
            const double f = l->evenX ? (n <= 1 ? 0 : (target - l->evenLo) / (l->evenHi - l->evenLo) * (n - 1)) : target;
            i = static_cast<int>(std::ceil(std::max(-1.0, std::min<double>(f, n))));
        }
        for (int k : {i - 1, i})
            if (k >= 0 && k < n)
                consider(l->xAt(k));
    }
    return best;
}

QString XYChart::getHTMLImageMap(const char* url, const char* query, const char* extra)
{
    ensureLayout();
    const QString u = QString::fromUtf8(url ? url : ""), q = QString::fromUtf8(query ? query : ""),
                  e = QString::fromUtf8(extra ? extra : "");
    QString out;
    for (const auto& l : layers) {
        if (l->kind() != Layer::BarKind)
            continue;
        auto* bar = static_cast<BarLayer*>(l.get());
        for (int s = 0; s < bar->getDataSetCount(); ++s) {
            const DataSet* set = bar->getDataSetByZ(s);
            for (int i = 0; i < bar->pointCount(); ++i) {
                const QRect r = bar->barRect(s, i);
                if (r.isEmpty())
                    continue;
                const double xv = bar->xAt(i);
                auto fill = [&](QString t) {
                    const QString label = x.haveLabels && i < static_cast<int>(x.labels.size()) ? x.labels[i] : formatTemplate(xv, QStringLiteral("{value}"));
                    t.replace(QLatin1String("{value}"), escapeHtml(formatTemplate(set->getValue(i), QStringLiteral("{value}"))));
                    t.replace(QLatin1String("{x}"), escapeHtml(formatTemplate(xv, QStringLiteral("{value}"))));
                    t.replace(QLatin1String("{label}"), escapeHtml(label));
                    t.replace(QLatin1String("{dataSetName}"), escapeHtml(set->name()));
                    return t;
                };
                out += QStringLiteral("<area shape=\"rect\" coords=\"%1,%2,%3,%4\"")
                           .arg(r.left()).arg(r.top()).arg(r.right() + 1).arg(r.bottom() + 1);
                if (!u.isEmpty())
                    out += QStringLiteral(" href=\"%1%2\"").arg(escapeHtml(u), q.isEmpty() ? QString() : QLatin1Char('?') + fill(q));
                if (!e.isEmpty())
                    out += QLatin1Char(' ') + fill(e);
                out += QStringLiteral(">\n");
            }
        }
    }
    return out;
}

void XYChart::render(QImage& img)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect all(0, 0, width, height);
    fillRect(p, resolve(bgColour), all);
    const QRect pr(plot.x, plot.y, plot.w, plot.h);
    fillRect(p, resolve(plot.bg), pr);
    // Alternate background between horizontal grid bands, from the bottom band up.
    std::vector<int> hLines, vLines;
    for (const auto& t : y.ticks)
        if (t.major) {
            const int py = static_cast<int>(std::lround(y.toPixel(t.value)));
            if (py >= plot.getTopY() && py <= plot.getBottomY())
                hLines.push_back(py);
        }
    for (const auto& t : x.ticks)
        if (t.major || x.date) {
            const int px = static_cast<int>(std::lround(x.toPixel(t.value)));
            if (px >= plot.getLeftX() && px <= plot.getRightX())
                vLines.push_back(px);
        }
    std::sort(hLines.begin(), hLines.end(), std::greater<int>());
    if (plot.altBg != -1) {
        const BaseChart::Paint alt = resolve(plot.altBg);
        int below = plot.getBottomY() + 1;
        for (size_t i = 0; i <= hLines.size(); ++i) {
            const int above = i < hLines.size() ? hLines[i] : plot.getTopY();
            if (i % 2 == 1)
                fillRect(p, alt, QRect(plot.x, above, plot.w, below - above));
            below = above;
        }
    }
    const BaseChart::Paint hGrid = resolve(plot.hGrid), vGrid = resolve(plot.vGrid);
    for (int py : hLines)
        drawDashed(p, hGrid, QPointF(plot.getLeftX(), py), QPointF(plot.getRightX(), py), 1);
    for (int px : vLines)
        drawDashed(p, vGrid, QPointF(px, plot.getTopY()), QPointF(px, plot.getBottomY()), 1);
    p.save();
    p.setClipRect(pr.adjusted(-clipMargin, -clipMargin, clipMargin, clipMargin));
    for (const auto& l : layers)
        l->draw(p);
    p.restore();
    const BaseChart::Paint edge = resolve(plot.edge);
    if (!edge.none) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(edge.brush(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(pr.adjusted(0, 0, -1, -1));
    }
    x.draw(p, this);
    y.draw(p, this);
    const BaseChart::Paint chartEdge = resolve(edgeColour);
    if (!chartEdge.none) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(chartEdge.brush(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(all.adjusted(0, 0, -1, -1));
    }
}

// ----- Test control ---------------------------------------------------------------------

Chart::TestControl::Description Chart::TestControl::describe(XYChart* chart)
{
    Description d;
    if (!chart)
        return d;
    chart->ensureLayout();
    if (chart->stat.isNull() && chart->x.titleRect.isNull()) {
        // Title rectangles come from drawing: draw once into a scratch image.
        QImage scratch(chart->width, chart->height, QImage::Format_ARGB32_Premultiplied);
        chart->render(scratch);
    }
    d.size = QSize(chart->width, chart->height);
    d.plotArea = QRect(chart->plot.x, chart->plot.y, chart->plot.w, chart->plot.h);
    auto axis = [](const Axis& a) {
        AxisInfo info;
        info.lo = a.min;
        info.hi = a.max;
        info.dateScale = a.date;
        info.increment = a.increment;
        for (const auto& t : a.ticks)
            info.ticks.push_back({t.value, t.label});
        std::sort(info.ticks.begin(), info.ticks.end(), [](const Tick& l, const Tick& r) { return l.value < r.value; });
        info.title = a.title;
        info.titleRect = a.titleRect;
        return info;
    };
    d.xAxis = axis(chart->x);
    d.yAxis = axis(chart->y);
    for (const auto& l : chart->layers) {
        LayerInfo li;
        li.kind = l->kind() == Layer::LineKind ? QStringLiteral("line") : QStringLiteral("bar");
        li.lineWidth = l->lineWidth;
        li.fastMode = false;
        li.gapColour = Chart::Transparent;
        if (l->kind() == Layer::LineKind) {
            auto* line = static_cast<LineLayer*>(l.get());
            li.fastMode = line->fast;
            li.gapColour = line->gapColour;
        }
        const int n = l->pointCount();
        li.xCount = l->hasXData() ? (l->evenX ? n : static_cast<int>(l->xs().size())) : 0;
        li.xFirst = li.xCount ? l->xAt(0) : Chart::NoValue;
        li.xLast = li.xCount ? l->xAt(li.xCount - 1) : Chart::NoValue;
        for (const auto& s : l->sets)
            li.dataSets.push_back({s->name(), s->getDataColor(), s->count(), s->getValue(0), s->getValue(s->count() - 1)});
        d.layers.push_back(li);
    }
    if (chart->dynamic)
        d.dynamicLayer = chart->dynamic->shapes;
    return d;
}
