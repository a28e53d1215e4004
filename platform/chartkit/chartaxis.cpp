// Chart kit axes: scaling (numeric, labels, dates), ticks, label formats and drawing.
#include "chartinternal.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

using namespace ChartKit;

namespace {

// Slack for quotients that should be whole: 0.3 / 0.1 gives 2.9999999999999996, which floor alone
// would turn into 2.
constexpr double Eps = 1e-9;

// A filter code packs the kind in bits 0-7, the label step in bits 8-23 and the margin in percent
// from bit 24. Kind 1, step 3 and margin 0.05 make 0x05000301. The layout must stay in step with
// filterCode in chartkit.cpp.
int filterKind(int f)
{
    return f & 0xFF;
}
int filterStep(int f)
{
    // At least 1, because makeDateTicks uses the step as a divisor.
    return std::max(1, (f >> 8) & 0xFFFF);
}
double filterMargin(int f)
{
    return ((f >> 24) & 0x7F) / 100.0;
}

// Tells whether t falls on a whole unit of local time. The local offset is added first, so a day
// starts at local midnight and not at midnight UTC.
bool filterPasses(int f, double t)
{
    const double local = t + localOffset(t);
    auto multiple = [&](double unit) {
        const double r = local / unit;
        // The tolerance is a thousandth of a second whatever the unit, since r is counted in
        // units: 1e-3 / 3600 for hours.
        return std::fabs(r - std::round(r)) < 1e-6 / unit * 1000;
    };
    switch (filterKind(f)) {
    case 1: return multiple(3600);
    case 2: return multiple(86400);
    case 10: return multiple(60);
    case 11: return multiple(1);
    default: return true;
    }
}

// A format counts as a date when a "{value|...}" field holds one of the listed letters, so
// "{value|hh:nn}" does and "{value|2}" does not. Letters outside the braces are ignored.
bool hasDateFields(const QString& format)
{
    int i = format.indexOf(QLatin1String("{value|"));
    while (i >= 0) {
        const int close = format.indexOf(QLatin1Char('}'), i);
        // The prefix is 7 characters long. Without a closing brace the rest of the string is taken
        // as the spec.
        const QString spec = format.mid(i + 7, close < 0 ? -1 : close - i - 7);
        for (QChar c : spec)
            if (QStringLiteral("hnsdmyf").contains(c))
                return true;
        i = format.indexOf(QLatin1String("{value|"), i + 7);
    }
    return false;
}

// Rounds t down to a multiple of inc in local time. At UTC+8 with inc 21600, t = 0 is 08:00 local
// and becomes -7200, which is 06:00 local.
double alignDown(double t, double inc)
{
    const double off = localOffset(t);
    return std::floor((t + off) / inc + Eps) * inc - off;
}

}  // namespace

// Density is the least room in pixels per major step: 30 on a vertical axis, 50 on a horizontal
// one, until setTickDensity changes it.
Axis::Axis(XYChart* o, bool v) : owner(o), vertical(v), density(v ? 30 : 50)
{
}

void Axis::touch()
{
    owner->touch();
}

// A colour of -1 means "keep the current one", here and in the label and title setters.
void Axis::setColors(int a, int l, int t, int k)
{
    if (a != -1) axisColour = a;
    if (l != -1) labelColour = l;
    if (t != -1) titleColour = t;
    if (k != -1) tickColour = k;
    touch();
}

// An empty or null font is stored as an empty string, which font() later replaces with the chart's
// default font. A size that is not positive becomes 8.
void Axis::setLabelStyle(const char* font, double size, int colour, double angle)
{
    labelFont = QString::fromUtf8(font ? font : "");
    labelSize = size > 0 ? size : 8;
    if (colour != -1)
        labelColour = colour;
    labelAngle = angle;
    touch();
}

void Axis::setTitle(const char* text, const char* font, double size, int colour)
{
    title = QString::fromUtf8(text ? text : "");
    titleFont = QString::fromUtf8(font ? font : "");
    titleSize = size > 0 ? size : 8;
    if (colour != -1)
        titleColour = colour;
    touch();
}

void Axis::setTitlePos(int alignment, int gap)
{
    titlePos = alignment;
    titleGap = gap;
    touch();
}

void Axis::setTickDensity(int major, int minor)
{
    if (major > 0)
        density = major;
    // Zero or less turns minor ticks off in makeNumericTicks.
    minorDensity = minor;
    touch();
}

void Axis::setLabels(StringArray l)
{
    labels.clear();
    for (int i = 0; i < l.len; ++i)
        labels.push_back(QString::fromUtf8(l.data[i] ? l.data[i] : ""));
    // From here on layoutAxis takes the label branch ahead of dates and numbers, even when the
    // array was empty.
    haveLabels = true;
    touch();
}

void Axis::setLabelStep(int major, int minor, int offset)
{
    // The major step is a divisor in layoutAxis, so it must be at least 1. A minor step of 0 means
    // no minor ticks.
    labelStep = std::max(1, major);
    minorStep = std::max(0, minor);
    labelOffset = std::max(0, offset);
    touch();
}

// The target depends on call order: after setFormatCondition the format belongs to the latest
// condition and replaces its earlier formats, while before any condition it is the axis default.
void Axis::setLabelFormat(const char* format)
{
    const QString f = QString::fromUtf8(format ? format : "");
    if (!conditions.empty())
        conditions.back().pairs = {{Chart::AllPassFilter(), f}};
    else
        labelFormat = f;
    touch();
}

void Axis::setTickLength(int major, int minor)
{
    tickLen = std::max(0, major);
    // A negative minor length means two thirds of the major one in whole pixels: 5 gives 3.
    minorTickLen = minor < 0 ? tickLen * 2 / 3 : minor;
    touch();
}

void Axis::setTickWidth(int major, int minor)
{
    tickWidth = std::max(0, major);
    minorTickWidth = minor < 0 ? tickWidth : minor;
    touch();
}

void Axis::setWidth(int w)
{
    axisWidth = std::max(0, w);
    touch();
}

void Axis::setMinTickInc(double inc)
{
    minTickInc = std::max(0.0, inc);
    touch();
}

void Axis::setLabelGap(int gap)
{
    labelGap = gap < 0 ? 3 : gap;
    touch();
}

void Axis::setLabelAlignment(int alignment, int minSpace)
{
    labelAlign = alignment;
    minLabelSpace = std::max(0, minSpace);
    touch();
}

void Axis::setMargin(int start, int end)
{
    marginStart = std::max(0, start);
    marginEnd = std::max(0, end);
    touch();
}

// The top and bottom values are fractions of the data span, and zero is the limit up to which
// layoutAxis pulls a range to 0.
void Axis::setAutoScale(double top, double bottom, double zero)
{
    topExt = std::max(0.0, top);
    bottomExt = std::max(0.0, bottom);
    zeroAffinity = std::max(0.0, zero);
    touch();
}

void Axis::setRounding(bool roundMin, bool roundMax)
{
    // Bit 1 rounds the minimum and bit 2 the maximum. makeNumericTicks reads a negative value as
    // "round only a vertical axis", so calling this with two false flags is not the same as not
    // calling it.
    rounding = (roundMin ? 1 : 0) | (roundMax ? 2 : 0);
    touch();
}

void Axis::setIndent(bool on)
{
    indent = on;
    touch();
}

// Makes the axis a date axis over lo..hi in seconds, whatever the data or label format. A major
// above 0 fixes the tick increment, otherwise makeDateTicks picks one.
void Axis::setDateScale(double lo, double hi, double major, double)
{
    dateScaleSet = true;
    dateLo = lo;
    dateHi = hi;
    dateMajor = major;
    record(QStringLiteral("setDateScale %1 %2").arg(lo, 0, 'f', 3).arg(hi, 0, 'f', 3));
    touch();
}

// Opens a new condition that the following setLabelFormat or setMultiFormat calls fill. Text other
// than "else" selects the test for whole multiples of the operand.
void Axis::setFormatCondition(const char* condition, double operand)
{
    const QString c = QString::fromUtf8(condition ? condition : "");
    conditions.push_back({c == QLatin1String("else"), operand, {}, false});
    touch();
}

// Adds formats to the latest condition, creating an "else" condition if there is none. Order
// matters: makeDateTicks gives a tick to the first format whose filter passes.
void Axis::setMultiFormat(int f1, const char* fmt1, int f2, const char* fmt2, int, bool promoteFirst)
{
    if (conditions.empty())
        conditions.push_back({true, 0, {}, false});
    Condition& c = conditions.back();
    // The first call for a condition decides promotion, and later calls cannot change it.
    if (c.pairs.empty())
        c.promoteFirst = promoteFirst;
    c.pairs.push_back({f1, QString::fromUtf8(fmt1 ? fmt1 : "")});
    if (fmt2)
        c.pairs.push_back({f2, QString::fromUtf8(fmt2)});
    touch();
}

void Axis::setMultiFormat(int filter, const char* format, int span, bool promoteFirst)
{
    setMultiFormat(filter, format, 0, nullptr, span, promoteFirst);
}

// A brace makes the format a template such as "{value|2} V", otherwise the whole string is a bare
// pattern such as "2" or "hh:nn".
QString Axis::getFormattedLabel(double v, const char* format) const
{
    const QString f = QString::fromUtf8(format ? format : "");
    if (f.contains(QLatin1Char('{')))
        return formatTemplate(v, f);
    return formatPattern(v, f);
}

bool Axis::isDate() const
{
    if (dateScaleSet || hasDateFields(labelFormat))
        return true;
    for (const Condition& c : conditions)
        for (const Pair& p : c.pairs)
            if (hasDateFields(p.format))
                return true;
    return false;
}

// The pixel difference is signed, so an axis whose start pixel lies below its end on the screen
// needs no special case. An empty range maps to the start instead of dividing by zero.
double Axis::toPixel(double v) const
{
    if (max == min)
        return pxStart;
    return pxStart + (v - min) / (max - min) * (pxEnd - pxStart);
}

double Axis::toValue(double px) const
{
    if (pxEnd == pxStart)
        return min;
    return min + (px - pxStart) / (pxEnd - pxStart) * (max - min);
}

// Sets min, max and ticks afresh. Labels win over dates, and dates over numbers. It must run
// before toPixel, placeLabels or draw, which read its results.
void Axis::layoutAxis(double dataLo, double dataHi, bool haveData, bool bars, int lengthPx)
{
    ticks.clear();
    increment = 0;
    date = false;
    if (haveLabels) {
        const int n = static_cast<int>(labels.size());
        // Labels sit at 0, 1, 2 and so on. Four labels span -0.5..3.5 with indent, leaving half a
        // slot at each end, or 0..3 without. A single label without indent gets 0..1 to avoid an
        // empty range.
        min = indent ? -0.5 : 0;
        max = indent ? n - 0.5 : std::max(1, n - 1);
        for (int i = 0; i < n; ++i) {
            // With offset 1 and step 3, labels 1, 4 and 7 are shown. Minor ticks count from 0, not
            // from the offset.
            const bool labelled = (i - labelOffset) >= 0 && (i - labelOffset) % labelStep == 0;
            const bool tick = labelled || (minorStep > 0 && i % minorStep == 0);
            if (tick)
                ticks.push_back({double(i), labelled ? labels[i] : QString(), labelled});
        }
        return;
    }
    if (isDate()) {
        date = true;
        min = dateScaleSet ? dateLo : haveData ? dataLo : 0;
        max = dateScaleSet ? dateHi : haveData ? dataHi : 1;
        // Catches equal and reversed ends. The range then becomes one second long, so the tick
        // code has a span to work with.
        if (!(max > min))
            max = min + 1;
        makeDateTicks(lengthPx);
        return;
    }
    double lo = haveData ? dataLo : 0, hi = haveData ? dataHi : 1;
    // Bars without data get a single slot centred on 0.
    if (!vertical && bars && !haveData) {
        lo = -0.5;
        hi = 0.5;
    }
    // Only the value (y) axis is pulled towards zero: bars grow from 0, so a bar layer makes it
    // include 0. The x axis keeps the data span, whatever the layers.
    const bool extend = vertical;
    if (extend) {
        if (bars) {
            lo = std::min(lo, 0.0);
            hi = std::max(hi, 0.0);
        }
        // With affinity 0.8, data 30..50 starts at 0 because 30 <= 40, while 45..50 keeps its
        // start. The next test is the mirror image for negative data.
        if (lo > 0 && lo <= zeroAffinity * hi)
            lo = 0;
        if (hi < 0 && -hi <= zeroAffinity * -lo)
            hi = 0;
    }
    // A flat range would give a span of 0 and no usable step. All zeros become 0..1, and a lone 5
    // on a horizontal axis becomes 4.5..5.5.
    if (hi == lo) {
        if (lo == 0)
            hi = 1;
        else {
            lo -= 0.5;
            hi += 0.5;
        }
    }
    if (extend) {
        // The span is taken before either end moves, so both grow from the same base. An end at
        // exactly 0 stays there, which keeps bars standing on the axis.
        const double span = hi - lo;
        if (lo != 0)
            lo -= bottomExt * span;
        if (hi != 0)
            hi += topExt * span;
    }
    min = lo;
    max = hi;
    makeNumericTicks(lengthPx);
}

// Picks the smallest step of the form 1, 2 or 5 times a power of ten that fits the length, then
// rounds the range and fills ticks. Needs max above min.
void Axis::makeNumericTicks(int lengthPx)
{
    const int nmax = std::max(1, lengthPx / std::max(1, density));
    const double span = max - min;
    // Starts a decade or more below the likely answer. For 0..87 with nmax 10 it starts at 0.1,
    // and the loop tries 0.2, 0.5, 1, 2 and 5 before stopping at 10, which needs 9 steps.
    double step = std::pow(10.0, std::floor(std::log10(span / nmax))) / 10;
    static const double mult[] = {1, 2, 5};
    for (int guard = 0; guard < 60; ++guard) {
        const double s = step * mult[guard % 3] * std::pow(10.0, guard / 3);
        if (s < minTickInc)
            continue;
        // Counts steps over the range rounded outwards at both ends, so rounding min and max
        // afterwards cannot exceed nmax.
        const double k = std::ceil(max / s - Eps) - std::floor(min / s + Eps);
        if (k <= nmax) {
            step = s;
            break;
        }
    }
    increment = step;
    const bool roundMin = rounding < 0 ? vertical : (rounding & 1);
    const bool roundMax = rounding < 0 ? vertical : (rounding & 2);
    if (roundMin)
        min = std::floor(min / step + Eps) * step;
    if (roundMax)
        max = std::ceil(max / step - Eps) * step;
    const QString format = labelFormat.isEmpty() ? QStringLiteral("{value}") : labelFormat;
    // Ticks are whole multiples of the step, not repeated additions, so no rounding error builds
    // up along the axis.
    const long long first = static_cast<long long>(std::ceil(min / step - Eps));
    const long long last = static_cast<long long>(std::floor(max / step + Eps));
    int sub = 0;
    // Chooses the finest split into 10, 5 or 2 parts that keeps minorDensity pixels between ticks.
    // A step of 33 pixels with density 5 gives 5 parts, since tenths would be 3.3 pixels apart.
    if (minorDensity > 0 && lengthPx > 0) {
        const double stepPx = step / (max - min) * lengthPx;
        for (int k : {10, 5, 2})
            if (stepPx / k >= minorDensity) {
                sub = k;
                break;
            }
    }
    for (long long k = first; k <= last && ticks.size() < 2000; ++k) {
        const double v = k * step;
        ticks.push_back({v, formatTemplate(v, format), true});
        for (int j = 1; j < sub && k < last; ++j)
            ticks.push_back({v + step * j / sub, QString(), false});
    }
    // Fills the gap between an unrounded minimum and the first major tick. These come after the
    // others, so ticks need not be in ascending order.
    if (sub > 0)
        for (int j = 1; j < sub; ++j) {
            const double below = first * step - step * j / sub;
            if (below >= min - Eps)
                ticks.push_back({below, QString(), false});
        }
}

// Chooses an increment, lists tick times in local time, selects the format condition and then
// labels each tick. Values are seconds since the epoch.
void Axis::makeDateTicks(int lengthPx)
{
    // Must stay ascending, as the search below takes the first that fits. The last two, 31 and 366
    // days, stand for calendar months and years and are stepped as such.
    static const double incs[] = {0.1,  0.2,  0.5,  1,     2,     5,     10,    15,     30,     60,
                                  120,  300,  600,  900,   1800,  3600,  7200,  10800,  21600,  43200,
                                  86400, 172800, 604800, 2678400, 31622400};
    const int nmax = std::max(1, lengthPx / std::max(1, density));
    const double span = max - min;
    double inc = incs[sizeof incs / sizeof *incs - 1];
    if (dateMajor > 0) {
        inc = dateMajor;
    } else {
        // For a span of 7200 s and nmax 12, 300 would need 24 steps and 600 needs 12, so 600 is
        // taken.
        for (double c : incs)
            if (c >= minTickInc - Eps && span / c <= nmax + Eps) {
                inc = c;
                break;
            }
    }
    increment = inc;
    std::vector<double> ts;
    if (inc < 86400) {
        double t = alignDown(min, inc);
        for (int guard = 0; guard < 5000 && t <= max + 1e-6; ++guard) {
            if (t >= min - 1e-6)
                ts.push_back(t);
            // Aligning again after each step keeps ticks on round local times when the local
            // offset changes along the axis. If that does not move forward, a plain step is taken
            // so the loop advances.
            double n = alignDown(t + inc, inc);
            if (n <= t + 1e-6)
                n = t + inc;
            t = n;
        }
    } else {
        // From a day upwards ticks fall on local midnights and follow the calendar, as days and
        // months differ in length. The first one may lie before min and is then skipped.
        const QDateTime start = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(min)));
        QDate d = start.date();
        const bool months = inc > 604800 && inc < 31000000, years = inc >= 31000000;
        if (months || years)
            d = QDate(d.year(), years ? 1 : d.month(), 1);
        for (int guard = 0; guard < 5000; ++guard) {
            const double t = QDateTime(d, QTime(0, 0)).toSecsSinceEpoch();
            if (t > max + 1e-6)
                break;
            if (t >= min - 1e-6)
                ts.push_back(t);
            d = years ? d.addYears(1) : months ? d.addMonths(1) : d.addDays(static_cast<int>(inc / 86400));
        }
    }
    // Formats: the first condition that the increment satisfies.
    const Condition* chosen = nullptr;
    // Conditions are tried in the order they were added. An "else" matches at once, so those after
    // it are not reached, and one without formats is passed over.
    for (const Condition& c : conditions) {
        if (c.pairs.empty())
            continue;
        if (c.isElse) {
            chosen = &c;
            break;
        }
        if (c.operand > 0) {
            // The increment must be a whole multiple of the operand: 10800 matches 3600 with ratio
            // 3, while 1800 does not.
            const double r = inc / c.operand;
            if (r >= 1 - Eps && std::fabs(r - std::round(r)) < 1e-6) {
                chosen = &c;
                break;
            }
        }
    }
    // Declared outside the if because chosen may point to it until the end of the method.
    Condition fallback{true, 0, {}, false};
    if (!chosen) {
        QString f = labelFormat;
        if (f.isEmpty())
            f = inc >= 86400 ? QStringLiteral("{value|mmm dd}")
                : inc >= 60  ? QStringLiteral("{value|hh:nn}")
                : inc >= 1   ? QStringLiteral("{value|hh:nn:ss}")
                             : QStringLiteral("{value|hh:nn:ss.ff}");
        fallback.pairs.push_back({Chart::AllPassFilter(), f});
        chosen = &fallback;
    }
    std::vector<int> passed(chosen->pairs.size(), 0);
    std::vector<int> pairOf;
    for (double t : ts) {
        int which = -1;
        // The first passing filter owns the tick even when its label step leaves it blank, so
        // later formats do not fill the gap. Step 3 labels the 1st, 4th and 7th tick the filter
        // accepts.
        for (size_t j = 0; j < chosen->pairs.size(); ++j) {
            const int f = chosen->pairs[j].filter;
            if (!filterPasses(f, t))
                continue;
            if (passed[j]++ % filterStep(f) == 0)
                which = static_cast<int>(j);
            break;
        }
        pairOf.push_back(which);
        ticks.push_back({t, which >= 0 ? formatTemplate(t, chosen->pairs[which].format) : QString(), which >= 0});
    }
    if (chosen->promoteFirst && !chosen->pairs.empty()) {
        // Promotion writes the first suitable label in the first format, for instance to show a
        // date near the start. The margin is a part of the span: 0.05 of 7200 s skips labels in
        // the first 360 s.
        const double from = min + filterMargin(chosen->pairs[0].filter) * span;
        for (size_t i = 0; i < ticks.size(); ++i) {
            // A label in the first format already (one at the very start of the axis, say):
            // a second one beside it would only crowd the start.
            if (pairOf[i] == 0)
                break;
            if (pairOf[i] < 0 || ticks[i].value < from - Eps)
                continue;
            if (pairOf[i] > 0)
                ticks[i].label = formatTemplate(ticks[i].value, chosen->pairs[0].format);
            break;
        }
    }
}

// Decides which labels appear and where, and hands each to the callback. draw and labelBounds
// share it, so the measured room and the drawn text agree.
void Axis::placeLabels(XYChart* chart, const std::function<void(const QString&, int, int, int)>& place) const
{
    const PlotArea& pa = chart->plot;
    const int outer = vertical ? pa.getLeftX() - axisWidth : pa.getBottomY() + axisWidth;
    // Far enough left that the first label is not dropped as overlapping.
    int lastEnd = -1000000;
    for (const TickMark& t : ticks) {
        const double px = toPixel(t.value);
        if (px < std::min(pxStart, pxEnd) - 0.5 || px > std::max(pxStart, pxEnd) + 0.5)
            continue;
        if (t.label.isEmpty())
            continue;
        const int ipx = static_cast<int>(std::lround(px));
        if (vertical) {
            // Right-middle alignment puts the end of the text beside the tick. Vertical labels are
            // not tested for overlap.
            place(t.label, outer - tickLen - labelGap + 1, ipx, 6);
            continue;
        }
        // Alignments follow the number keypad: 8 centres the text under the tick. Turned labels
        // hang from their right end for positive angles and from their left end for negative ones.
        int align = 8;
        if (labelAngle > 0)
            align = 6;
        else if (labelAngle < 0)
            align = 4;
        else if (labelAlign == 1 || labelAlign == 4 || labelAlign == 7)
            align = 7;
        else if (labelAlign == 3 || labelAlign == 6 || labelAlign == 9)
            align = 9;
        const int y = outer + tickLen + labelGap;
        const QRect box = drawText(nullptr, chart, t.label, labelFont, labelSize, labelColour, ipx, y, align, labelAngle);
        // lastEnd moves only when a label is placed, so a dropped label does not block the next
        // one.
        if (box.left() < lastEnd + minLabelSpace)
            continue;
        place(t.label, ipx, y, align);
        lastEnd = box.right() + 1;
    }
}

// Needs ticks and pixel ends already set. The result is a null rectangle when no label is placed.
QRect Axis::labelBounds(XYChart* chart) const
{
    QRect bounds;
    placeLabels(chart, [&](const QString& label, int x, int y, int align) {
        bounds |= drawText(nullptr, chart, label, labelFont, labelSize, labelColour, x, y, align, labelAngle);
    });
    return bounds;
}

void Axis::draw(QPainter& p, XYChart* chart)
{
    const PlotArea& pa = chart->plot;
    const BaseChart::Paint axisPaint = chart->resolve(axisColour), tickPaint = chart->resolve(tickColour);
    // Off so that axis and tick rectangles cover whole pixels. It stays off for the caller.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (axisWidth > 0 && !axisPaint.none) {
        if (vertical)
            p.fillRect(QRect(pa.getLeftX() - axisWidth + 1, pa.getTopY(), axisWidth, pa.h), axisPaint.brush());
        else
            p.fillRect(QRect(pa.getLeftX(), pa.getBottomY(), pa.w, axisWidth), axisPaint.brush());
    }
    const int outer = vertical ? pa.getLeftX() - axisWidth : pa.getBottomY() + axisWidth;
    for (const TickMark& t : ticks) {
        const double px = toPixel(t.value);
        if (px < std::min(pxStart, pxEnd) - 0.5 || px > std::max(pxStart, pxEnd) + 0.5)
            continue;
        const int ipx = static_cast<int>(std::lround(px));
        const int len = t.major ? tickLen : minorTickLen, w = t.major ? tickWidth : minorTickWidth;
        if (len > 0 && w > 0 && !tickPaint.none) {
            if (vertical)
                p.fillRect(QRect(outer - len + 1, ipx - (w - 1) / 2, len, w), tickPaint.brush());
            else
                p.fillRect(QRect(ipx - (w - 1) / 2, outer, w, len), tickPaint.brush());
        }
    }
    placeLabels(chart, [&](const QString& label, int x, int y, int align) {
        drawText(&p, chart, label, labelFont, labelSize, labelColour, x, y, align, labelAngle);
    });
    // Title.
    titleRect = QRect();
    // titleRect is cleared before this return, so an axis without a title does not keep an old
    // box.
    if (title.isEmpty())
        return;
    int x = 0, y = 0, align = 5;
    double angle = 0;
    if (vertical) {
        if (titlePos == 8) {
            x = (pa.getLeftX() + pa.getRightX()) / 2;
            y = pa.getTopY() - titleGap;
            align = 2;
        } else if (titlePos == 9 || titlePos == 11) {
            x = pa.getLeftX();
            y = pa.getTopY() - titleGap;
            align = 1;
        } else {
            // Measures every non-empty label, including those placeLabels would skip, to put the
            // title beyond the widest. Only the left edge counts, so the y of 0 has no effect.
            int labelsLeft = outer - tickLen - labelGap;
            for (const TickMark& t : ticks)
                if (!t.label.isEmpty())
                    labelsLeft = std::min(labelsLeft, drawText(nullptr, chart, t.label, labelFont, labelSize, labelColour,
                                                               outer - tickLen - labelGap + 1, 0, 6).left());
            x = labelsLeft - titleGap;
            y = (pa.getTopY() + pa.getBottomY()) / 2;
            align = 2;
            // Turned by 90 degrees the text reads upwards, and its bottom edge, the anchor, faces
            // the labels.
            angle = 90;
        }
    } else {
        if (titlePos == 6) {
            x = pa.getRightX() + titleGap + 1;
            y = pa.getBottomY();
            align = 4;
        } else if (titlePos == 9 || titlePos == 11) {
            x = pa.getRightX() + 1;
            y = pa.getTopY() - titleGap;
            align = 3;
        } else {
            // The same for a horizontal axis: the lowest bottom edge counts, so the label angle
            // matters here.
            int labelsBottom = outer + tickLen + labelGap;
            for (const TickMark& t : ticks)
                if (!t.label.isEmpty())
                    labelsBottom = std::max(labelsBottom, drawText(nullptr, chart, t.label, labelFont, labelSize, labelColour,
                                                                   0, outer + tickLen + labelGap, 8, labelAngle).bottom());
            x = (pa.getLeftX() + pa.getRightX()) / 2;
            y = labelsBottom + titleGap;
            align = 8;
        }
    }
    titleRect = drawText(&p, chart, title, titleFont, titleSize, titleColour, x, y, align, angle);
}
