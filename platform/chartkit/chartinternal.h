// Shared pieces of the chart kit's renderer: colour resolution, fonts, label formatting,
// mark-up text and the test control's call log.
#pragma once

#include "chartkit.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>

struct BaseChart::Paint {
    bool none = true;
    QColor colour;
    std::vector<int> dash;  // on/off run lengths in pixels (empty: solid)
    bool gradient = false;
    QLinearGradient linear;
    QBrush brush() const { return gradient ? QBrush(linear) : QBrush(colour); }
};

struct BaseChart::DynamicColour {
    int base = 0;
    std::vector<int> dash;
    bool gradient = false;
    QLinearGradient linear;
};

namespace ChartKit {
// Colour of an opaque-or-translucent kit colour (no palette or dynamic entries).
QColor plainColour(unsigned c);
QFont font(const BaseChart* chart, const QString& spec, double points, bool bold = false);
// Formats v with a label template ("{value}", "{value|2}", "{value|hh:nn}", literal text).
QString formatTemplate(double v, const QString& format);
// Formats v with a bare date or number pattern ("hh:nn:ss", "2").
QString formatPattern(double v, const QString& pattern);
// A missing point: NoValue or above, or NaN.
inline bool isMissing(double v)
{
    return !(v < Chart::NoValue);
}
// Draws mark-up text with the keypad alignment at (x, y), turned by angle degrees
// (counter-clockwise); returns its box. A null painter only measures.
QRect drawText(QPainter* p, const BaseChart* chart, const QString& text, const QString& font,
               double size, int colour, int x, int y, int alignment, double angle = 0);
// A line in a dashed or solid paint; dashed lines are drawn pixel by pixel.
void drawDashed(QPainter& p, const BaseChart::Paint& paint, QPointF a, QPointF b, int width);
void fillRect(QPainter& p, const BaseChart::Paint& paint, const QRect& r);
void record(const QString& call);
bool shouldFail(const char* op);
void countRender();
double localOffset(double t);
// Copies of long caller arrays live in buffers that deleted charts hand back: a chart made per
// redraw then fills memory it already has instead of faulting in megabytes of fresh pages.
// With a range, also notes the lowest and highest present value of the copy; with ascending,
// whether every value is present and none is below the one before it.
void copyInto(std::vector<double>& to, const double* from, int n, ValueRange* range = nullptr,
              bool* ascending = nullptr);
// Whether v[0..n) are all present and none is below the one before it (previous before the
// first); previous becomes the last value.
bool ascendingFrom(const double* v, size_t n, double& previous);
// Widens lo..hi (set when have) by the present, finite values of v[0..n).
void rangeOf(const double* v, size_t n, double& lo, double& hi, bool& have);
void recycle(std::vector<double>& buffer);
}  // namespace ChartKit
