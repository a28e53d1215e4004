// Chart kit: chart base, colours, fonts, label formats, mark-up text, dynamic layer and the
// test control.
#include "chartinternal.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// State behind Chart::TestControl, shared by all charts in the process. Recorded calls and pending
// failures last until reset.
struct Control {
    bool recording = false;
    QStringList calls;
    QHash<QString, int> failAt;  // op -> calls left before the failing one
    int renders = 0;
};

Control& control()
{
    static Control c;
    return c;
}

unsigned nextSerial()
{
    static unsigned serial = 0;
    return ++serial;
}

// Dynamic colours: 0xFFFE0000 | chart tag (6 bits) << 10 | index (10 bits).
constexpr unsigned DynamicTagBits = 0x3F;
// The index has 10 bits, and a larger one would run into the chart tag above it.
constexpr unsigned DynamicIndexLimit = 1024;

// The top byte is transparency, the opposite of Qt's alpha: 0 is opaque and 0x80 gives alpha 127.
// The rest is red, green and blue.
QColor kitColour(unsigned c)
{
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255 - ((c >> 24) & 0xFF));
}

// Packs a label filter into one int for setMultiFormat, and filterKind, filterStep and
// filterMargin in chartaxis.cpp take it apart. The clamps keep each part in its own bits: a step
// above 65535 would reach the margin, which is a percentage of at most 100 and fits 7 bits.
int filterCode(int kind, int labelStep, double initialMargin)
{
    const int step = std::max(1, std::min(labelStep, 0xFFFF));
    const int margin = static_cast<int>(std::lround(std::max(0.0, std::min(initialMargin, 1.0)) * 100));
    return kind | (step << 8) | (margin << 24);
}

}  // namespace

namespace ChartKit {

QColor plainColour(unsigned c)
{
    return kitColour(c);
}

void record(const QString& call)
{
    if (control().recording)
        control().calls << call;
}

// Counts down the failure set by failNth. After failNth("makeImage", 2) the first call lowers the
// count to 1 and passes, the second reaches 0, removes the entry and fails, and later calls pass
// again.
bool shouldFail(const char* op)
{
    auto it = control().failAt.find(QString::fromLatin1(op));
    if (it == control().failAt.end())
        return false;
    if (--it.value() > 0)
        return false;
    control().failAt.erase(it);
    return true;
}

void countRender()
{
    ++control().renders;
}

// Seconds to add to UTC for local time at moment t, so summer and winter dates can differ.
// Flooring first keeps times before 1970 in the right second.
double localOffset(double t)
{
    const qint64 ms = static_cast<qint64>(std::floor(t)) * 1000;
    return QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc();
}

// Builds a font from a list separated by semicolons, of family names or font file names. Qt tries
// the families in order, so the first usable one is shown and the rest fill missing characters.
QFont font(const BaseChart* chart, const QString& spec, double points, bool bold)
{
    QString s = spec.trimmed();
    // An empty spec takes the chart's bold or normal font. When no bold font was set, the normal
    // one is used and boldFace still makes it heavy.
    if (s.isEmpty() && chart)
        s = bold ? chart->boldFont() : chart->defaultFont();
    if (s.isEmpty() && chart && bold)
        s = chart->defaultFont();
    QStringList families;
    bool boldFace = bold;
    // These file names are recognised and replaced by a family with Chinese characters, then
    // DejaVu Sans. Comparison is in lower case.
    static const QStringList cjk = {"msyh.ttc", "msyhbd.ttc", "msyh.ttf", "simsun.ttc", "simhei.ttf",
                                    "microsoft yahei.ttc", "msjh.ttc", "mingliu.ttc"};
    static const QStringList boldLatin = {"arialbd.ttf", "verdanab.ttf", "timesbd.ttf"};
    for (const QString& raw : s.split(QLatin1Char(';'))) {
        const QString name = raw.trimmed();
        const QString lower = name.toLower();
        if (name.isEmpty())
            continue;
        if (cjk.contains(lower)) {
            families << QStringLiteral("Noto Sans CJK SC") << QStringLiteral("DejaVu Sans");
        } else if (boldLatin.contains(lower)) {
            // The bold weight is part of such a file name, so it has to be carried over as a flag
            // once the name is replaced. It then applies to the whole font.
            families << QStringLiteral("DejaVu Sans");
            boldFace = true;
        } else if (lower.endsWith(QLatin1String(".ttf")) || lower.endsWith(QLatin1String(".ttc")) ||
                   lower.endsWith(QLatin1String(".otf"))) {
            families << QStringLiteral("DejaVu Sans");
        } else {
            families << name;
        }
    }
    // A last resort that also guarantees families.first() exists when the spec held only
    // separators.
    families << QStringLiteral("DejaVu Sans");
    families.removeDuplicates();
    QFont f(families.first());
    f.setFamilies(families);
    // Points become pixels at 96 per inch, so text has the same size on any paint device: 8 points
    // give 10.67, rounded to 11.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 4.0 / 3.0))));
    f.setBold(boldFace);
    return f;
}

namespace {

QString fixed(double v, int decimals)
{
    if (v == 0)
        v = 0;  // no "-0"
    QString s = QString::number(v, 'f', decimals);
    // A small negative value can round to zero and keep its sign: -0.004 with 2 decimals prints
    // "-0.00", which has no digit from 1 to 9, so the sign is dropped.
    if (s.startsWith(QLatin1Char('-')) && s.count(QRegularExpression(QStringLiteral("[1-9]"))) == 0)
        s.remove(0, 1);
    return s;
}

// Writes v, in seconds since the epoch, as local time. Anything that is not a known field, such as
// a colon or a single "h", is copied as it stands.
QString dateText(double v, const QString& pattern)
{
    const double whole = std::floor(v);
    const QDateTime dt = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(whole));
    // The small addition makes up for binary fractions: near 1.7e9 a double is accurate to about
    // 2.4e-7 s, so 0.123 s can arrive as 122.9999 ms and would floor to 122.
    int ms = static_cast<int>(std::floor((v - whole) * 1000 + 1e-3));
    ms = std::max(0, std::min(ms, 999));
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QString out;
    int i = 0;
    auto at = [&](const char* tok) { return pattern.midRef(i).startsWith(QLatin1String(tok)); };
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    while (i < pattern.size()) {
        // Longer fields must be tested before their prefixes: with "ff" ahead of "fff", three
        // digits of milliseconds would come out as two digits and a stray "f".
        if (at("yyyy")) {
            out += QString::number(dt.date().year());
            i += 4;
        } else if (at("mmm")) {
            out += QLatin1String(months[dt.date().month() - 1]);
            i += 3;
        } else if (at("fff")) {
            out += QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0'));
            i += 3;
        } else if (at("ff")) {
            out += two(ms / 10);
            i += 2;
        } else if (at("dd")) {
            out += two(dt.date().day());
            i += 2;
        } else if (at("hh")) {
            out += two(dt.time().hour());
            i += 2;
        } else if (at("nn")) {
            out += two(dt.time().minute());
            i += 2;
        } else if (at("ss")) {
            out += two(dt.time().second());
            i += 2;
        } else {
            out += pattern.at(i++);
        }
    }
    return out;
}

}  // namespace

// One or two digits, with or without a dot, are a number of decimals. An empty pattern gives up to
// six significant digits, and everything else is read as a date pattern.
QString formatPattern(double v, const QString& pattern)
{
    static const QRegularExpression decimals(QStringLiteral("^(\\d{1,2})\\.?$"));
    const auto m = decimals.match(pattern);
    if (m.hasMatch())
        return fixed(v, m.captured(1).toInt());
    if (pattern.isEmpty()) {
        // Also catches negative zero, which would otherwise print with a sign.
        if (v == 0)
            return QStringLiteral("0");
        return QString::number(v, 'g', 6);
    }
    return dateText(v, pattern);
}

// Copies literal text and replaces each "{value}" or "{value|pattern}" through formatPattern.
// "{value|2} V" turns 3.14159 into "3.14 V", and a format may hold several fields.
QString formatTemplate(double v, const QString& format)
{
    QString out;
    int i = 0;
    const QString key = QStringLiteral("{value");
    while (i < format.size()) {
        const int at = format.indexOf(key, i);
        if (at < 0) {
            out += format.midRef(i);
            break;
        }
        out += format.midRef(i, at - i);
        const int after = at + key.size();
        if (after < format.size() && format.at(after) == QLatin1Char('}')) {
            out += formatPattern(v, QString());
            i = after + 1;
            continue;
        }
        if (after < format.size() && format.at(after) == QLatin1Char('|')) {
            const int close = format.indexOf(QLatin1Char('}'), after);
            if (close > after) {
                out += formatPattern(v, format.mid(after + 1, close - after - 1));
                i = close + 1;
                continue;
            }
        }
        out += key;  // malformed: drawn literally
        // Continues right behind the copied key, so the loop moves forward and the rest is read as
        // ordinary text.
        i = after;
    }
    return out;
}

namespace {

// A stretch of text with one style. bg is -1 for no background, otherwise red, green and blue in
// the low 24 bits.
struct Run {
    QString text;
    bool bold = false;
    int bg = -1;
};
using Line = std::vector<Run>;

// Splits mark-up into lines of runs. Tags change the style of the text after them, and a style
// carries on across line breaks until it is changed. The result has at least one line, even for an
// empty string.
std::vector<Line> parseMarkup(const QString& s)
{
    std::vector<Line> lines(1);
    bool bold = false;
    int bg = -1;
    QString cur;
    // Must run before a tag changes bold or bg, because a run is stored with the style in force at
    // that moment.
    auto flush = [&] {
        if (!cur.isEmpty())
            lines.back().push_back({cur, bold, bg});
        cur.clear();
    };
    static const QRegularExpression bgTag(QStringLiteral("^font,bgColor=([0-9a-fA-F]{1,8})$"));
    int i = 0;
    while (i < s.size()) {
        if (s.midRef(i).startsWith(QLatin1String("<*"))) {
            const int close = s.indexOf(QLatin1String("*>"), i + 2);
            if (close > 0) {
                const QString tag = s.mid(i + 2, close - i - 2);
                bool known = true;
                if (tag == QLatin1String("br")) {
                    flush();
                    lines.emplace_back();
                } else if (tag == QLatin1String("font=bold")) {
                    flush();
                    bold = true;
                } else if (tag == QLatin1String("font") || tag == QLatin1String("/font")) {
                    flush();
                    // The closing tag resets everything: styles do not nest, so a bold set outside
                    // a background tag ends here too.
                    bold = false;
                    bg = -1;
                } else if (auto m = bgTag.match(tag); m.hasMatch()) {
                    flush();
                    // The mask drops a transparency byte and keeps the value non-negative, so it
                    // cannot be mistaken for -1.
                    bg = static_cast<int>(m.captured(1).toUInt(nullptr, 16) & 0xFFFFFF);
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 2;
                    continue;
                }
            }
        }
        // Unknown tags and an unclosed "<*" end up here and are drawn as text, one character at a
        // time.
        cur += s.at(i++);
    }
    flush();
    return lines;
}

constexpr int BoxPad = 2;

}  // namespace

// Measures first, then paints if there is a painter. Both use the same widths and box, so a call
// with a null painter predicts exactly what a later call with the same arguments will cover.
QRect drawText(QPainter* p, const BaseChart* chart, const QString& text, const QString& fontSpec,
               double size, int colour, int x, int y, int alignment, double angle)
{
    const auto lines = parseMarkup(text);
    const QFont normal = font(chart, fontSpec, size, false);
    const QFont bold = font(chart, fontSpec, size, true);
    const QFontMetricsF fmN(normal), fmB(bold);
    std::vector<double> widths;
    // Lines share one height, that of the taller of the two fonts, so a bold word does not shift
    // the lines below it.
    double w = 0, lineH = std::max(fmN.height(), fmB.height()), h = lineH * lines.size();
    for (const Line& line : lines) {
        double lw = 0;
        for (const Run& r : line)
            lw += (r.bold ? fmB : fmN).horizontalAdvance(r.text) + (r.bg >= 0 ? 2 * BoxPad : 0);
        widths.push_back(lw);
        w = std::max(w, lw);
    }
    // An alignment outside the keypad range means top left.
    if (alignment < 1 || alignment > 9)
        alignment = 7;
    // For alignment 6, col is 2 and row is 1: the box lies left of (x, y) and is centred on it
    // vertically.
    const int col = (alignment - 1) % 3;  // 0 left, 1 centre, 2 right
    const int row = (alignment - 1) / 3;  // 0 bottom, 1 middle, 2 top
    const double ox = col == 0 ? 0 : col == 1 ? -w / 2 : -w;
    const double oy = row == 2 ? 0 : row == 1 ? -h / 2 : -h;
    QTransform t;
    // The anchor becomes the origin before turning, so the text rotates about (x, y). The angle is
    // negated because Qt turns clockwise for positive values.
    t.translate(x, y);
    t.rotate(-angle);
    const QRectF box(ox, oy, w, h);
    if (p) {
        // Without a chart the paint stays "none": glyphs are skipped but run backgrounds are still
        // filled.
        const BaseChart::Paint paint = chart ? chart->resolve(colour) : BaseChart::Paint{};
        p->save();
        // Combined with the painter's own transform, not replacing it. The save and restore pair
        // undoes it together with font and pen.
        p->setTransform(t, true);
        double ly = oy;
        for (size_t li = 0; li < lines.size(); ++li) {
            // Shorter lines follow the column too: centred or pushed to the right edge within the
            // widest line.
            double lx = col == 0 ? ox : col == 1 ? ox + (w - widths[li]) / 2 : ox + w - widths[li];
            for (const Run& r : lines[li]) {
                const QFontMetricsF& fm = r.bold ? fmB : fmN;
                const double pad = r.bg >= 0 ? BoxPad : 0;
                // Has to match the sum in the measuring loop above, otherwise runs would leave the
                // box that is returned.
                const double rw = fm.horizontalAdvance(r.text) + 2 * pad;
                if (r.bg >= 0)
                    p->fillRect(QRectF(lx, ly, rw, lineH), kitColour(static_cast<unsigned>(r.bg)));
                if (!paint.none) {
                    p->setFont(r.bold ? bold : normal);
                    p->setPen(paint.colour);
                    // Qt places text by its baseline, so the ascent is added after centring the
                    // font in the line height.
                    p->drawText(QPointF(lx + pad, ly + (lineH - fm.height()) / 2 + fm.ascent()), r.text);
                }
                lx += rw;
            }
            ly += lineH;
        }
        p->restore();
    }
    // The smallest upright whole-pixel rectangle around the turned box. It is in the caller's
    // coordinates, without the painter's own transform.
    return t.mapRect(box).toAlignedRect();
}

// A solid paint becomes an ordinary pen line, which leaves that pen set on the painter. A dashed
// one is filled pixel by pixel.
void drawDashed(QPainter& p, const BaseChart::Paint& paint, QPointF a, QPointF b, int width)
{
    if (paint.none)
        return;
    width = std::max(1, width);
    if (paint.dash.empty()) {
        QPen pen(paint.brush(), width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        p.setPen(pen);
        p.drawLine(a, b);
        return;
    }
    int period = 0;
    for (int d : paint.dash)
        period += d;
    // One pixel per step along the longer direction; the pattern counts those pixels.
    const bool horizontal = std::fabs(b.x() - a.x()) >= std::fabs(b.y() - a.y());
    // Index 0 is the direction the line is walked in, index 1 the other one, so one loop serves
    // steep and flat lines.
    const double a0 = horizontal ? a.x() : a.y(), b0 = horizontal ? b.x() : b.y();
    const double a1 = horizontal ? a.y() : a.x(), b1 = horizontal ? b.y() : b.x();
    // Walks from the lower to the higher coordinate whichever way the ends were given, so swapping
    // a and b does not move the dashes.
    const int from = static_cast<int>(std::floor(std::min(a0, b0))), to = static_cast<int>(std::floor(std::max(a0, b0)));
    const bool old = p.testRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int half = (width - 1) / 2;
    for (int k = 0; from + k <= to && k < 100000; ++k) {
        // Finds the run that holds this pixel. Even runs are on and odd ones off: for runs 4 and 2
        // the period is 6, pixels 0-3 are drawn, 4-5 are not, and pixel 6 starts again.
        int phase = period ? k % period : 0;
        bool on = true;
        for (size_t j = 0; j < paint.dash.size(); ++j) {
            if (phase < paint.dash[j]) {
                on = (j % 2) == 0;
                break;
            }
            phase -= paint.dash[j];
        }
        if (!on)
            continue;
        const int major = from + k;
        // The position is taken at the pixel's middle, then clamped so that the first and last
        // pixel do not overshoot the line's ends. A single point has no direction and uses 0.
        const double f = b0 != a0 ? (major + 0.5 - a0) / (b0 - a0) : 0;
        const int minor = static_cast<int>(std::floor(a1 + std::max(0.0, std::min(1.0, f)) * (b1 - a1)));
        const int px = horizontal ? major : minor, py = horizontal ? minor : major;
        // A square of the line width around the pixel: width 3 starts one pixel earlier.
        p.fillRect(QRect(px - half, py - half, width, width), paint.colour);
    }
    p.setRenderHint(QPainter::Antialiasing, old);
}

void fillRect(QPainter& p, const BaseChart::Paint& paint, const QRect& r)
{
    if (!paint.none && r.isValid())
        p.fillRect(r, paint.brush());
}

namespace {

// Buffers of at least this many values are kept for reuse, up to a total (in values).
constexpr size_t RecycledMinimum = 16384;
// 8388608 values, which is 64 MiB of doubles.
constexpr size_t RecycledLimit = size_t(8) << 20;

// held is the total capacity of the buffers in the list. Both change together and only with lock
// taken, since copyInto and recycle may run on different threads.
struct Recycler {
    std::mutex lock;
    std::vector<std::vector<double>> buffers;
    size_t held = 0;
};

Recycler& recycler()
{
    static Recycler* r = new Recycler;  // never destroyed: charts may go after static teardown
    return *r;
}

}  // namespace

namespace {

// The exact range of v[0..n) with every value weighed: missing and infinite values skipped.
void rangeOfEach(const double* v, size_t n, double& lo, double& hi, bool& have)
{
    // Four independent minimum and maximum chains: the loop runs at the loads' pace instead
    // of one compare's latency per value.
    double ls[4], hs[4];
    // Starting from the range so far means the final comparison already includes it. Without one,
    // the infinities give way to the first present value.
    for (int k = 0; k < 4; ++k) {
        ls[k] = have ? lo : HUGE_VAL;
        hs[k] = have ? hi : -HUGE_VAL;
    }
    // NaN fails the first comparison and is skipped like the other missing values.
    auto take = [](double x, double& l, double& h) {
        const bool present = x < Chart::NoValue && x > -HUGE_VAL;
        l = present && x < l ? x : l;
        h = present && x > h ? x : h;
    };
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (int k = 0; k < 4; ++k)
            take(v[i + k], ls[k], hs[k]);
    for (; i < n; ++i)
        take(v[i], ls[0], hs[0]);
    double l = std::min({ls[0], ls[1], ls[2], ls[3]}), h = std::max({hs[0], hs[1], hs[2], hs[3]});
    // False only when there was no range before and no value was present. The arguments then stay
    // untouched.
    if (l <= h) {
        lo = l;
        hi = h;
        have = true;
    }
}

}  // namespace

#if defined(__SSE2__)
namespace {

// Blocks of values ranged at once: short, so a missing value sends few others through the
// second look at a block.
constexpr size_t RangeBlock = 128;

// Copies b[0..len) to `to` (with Copy) and takes its lowest and highest value in l and h, two
// values at a time in independent chains, NaN skipped (missing and infinite values are not).
// With Order, clears `ascending` when a value is below (or not comparable with) the one before
// it, `previous` before the first.
template <bool Copy, bool Order>
void blockRange(const double* b, double* to, size_t len, double& l, double& h, bool* ascending, double previous)
{
    // Starting at the infinities, an empty or all-NaN block ends with l above h, which rangeBlock
    // uses as its sign of "nothing here".
    __m128d l0 = _mm_set1_pd(HUGE_VAL), h0 = _mm_set1_pd(-HUGE_VAL), l1 = l0, h1 = h0;
    __m128d falls = _mm_setzero_pd(), before = _mm_set1_pd(previous);
    size_t i = 0;
    for (; i + 4 <= len; i += 4) {
        const __m128d a = _mm_loadu_pd(b + i), c = _mm_loadu_pd(b + i + 2);
        if (Copy) {
            _mm_storeu_pd(to + i, a);
            _mm_storeu_pd(to + i + 2, c);
        }
        if (Order) {
            // Each value against the one before it: (before[1], a[0]), (a[0], a[1]), ...
            const __m128d pa = _mm_shuffle_pd(before, a, 1), pc = _mm_shuffle_pd(a, c, 1);
            // "Not greater or equal" is also true for NaN, so a value that cannot be compared
            // counts as a break in the order.
            falls = _mm_or_pd(falls, _mm_or_pd(_mm_cmpnge_pd(a, pa), _mm_cmpnge_pd(c, pc)));
            before = c;
        }
        // A NaN in the first operand gives the second.
        l0 = _mm_min_pd(a, l0);
        h0 = _mm_max_pd(a, h0);
        l1 = _mm_min_pd(c, l1);
        h1 = _mm_max_pd(c, h1);
    }
    const __m128d l2 = _mm_min_pd(l1, l0), h2 = _mm_max_pd(h1, h0);
    l = std::min(_mm_cvtsd_f64(l2), _mm_cvtsd_f64(_mm_unpackhi_pd(l2, l2)));
    h = std::max(_mm_cvtsd_f64(h2), _mm_cvtsd_f64(_mm_unpackhi_pd(h2, h2)));
    bool rising = _mm_movemask_pd(falls) == 0;
    // The upper half of before is the last value the vector loop checked, or previous if it did
    // not run, so the order test continues without a gap into the leftover values.
    double last = _mm_cvtsd_f64(_mm_unpackhi_pd(before, before));
    for (; i < len; ++i) {
        if (Copy)
            to[i] = b[i];
        l = b[i] < l ? b[i] : l;
        h = b[i] > h ? b[i] : h;
        rising = rising && b[i] >= last;
        last = b[i];
    }
    // Every value present: none missing (NoValue or more; NaN fails the comparisons above).
    if (Order && !(rising && h < Chart::NoValue))
        *ascending = false;
}

// The highest (High) or lowest present value of b[0..len): -inf or +inf when there is none.
template <bool High>
double presentExtreme(const double* b, size_t len)
{
    const __m128d limit = _mm_set1_pd(Chart::NoValue), negInf = _mm_set1_pd(-HUGE_VAL);
    const __m128d fill = _mm_set1_pd(High ? -HUGE_VAL : HUGE_VAL);
    __m128d e = fill;
    size_t i = 0;
    for (; i + 2 <= len; i += 2) {
        const __m128d a = _mm_loadu_pd(b + i);
        const __m128d present = _mm_and_pd(_mm_cmplt_pd(a, limit), _mm_cmpgt_pd(a, negInf));
        // Absent values are replaced by the fill, which cannot win the comparison, so no branch
        // per value is needed.
        const __m128d v = _mm_or_pd(_mm_and_pd(present, a), _mm_andnot_pd(present, fill));
        e = High ? _mm_max_pd(v, e) : _mm_min_pd(v, e);
    }
    double r = High ? std::max(_mm_cvtsd_f64(e), _mm_cvtsd_f64(_mm_unpackhi_pd(e, e)))
                    : std::min(_mm_cvtsd_f64(e), _mm_cvtsd_f64(_mm_unpackhi_pd(e, e)));
    for (; i < len; ++i)
        if (b[i] < Chart::NoValue && b[i] > -HUGE_VAL)
            r = High ? std::max(r, b[i]) : std::min(r, b[i]);
    return r;
}

// Widens lo..hi by the block b[0..len), copied to `to` first with Copy. A missing value (NoValue
// or more) can only have become the highest, -inf only the lowest: that end is then taken
// again over the present values alone. A block whose range ends at zero is weighed value by
// value, so which of 0 and -0 ends the range stays the order's choice.
template <bool Copy, bool Order = false>
void rangeBlock(const double* b, double* to, size_t len, double& lo, double& hi, bool& have,
                bool* ascending = nullptr, double previous = 0)
{
    double l, h;
    blockRange<Copy, Order>(b, to, len, l, h, ascending, previous);
    // The second look is needed only when the block's highest value is itself missing. For 3, 5
    // and NoValue it brings h back from NoValue to 5.
    if (!(h < Chart::NoValue))
        h = presentExtreme<true>(b, len);
    if (l == -HUGE_VAL)
        l = presentExtreme<false>(b, len);
    // Reached with l at +inf and h at -inf, for instance when the block is all NaN. Storing those
    // would spoil the range.
    if (!(l <= h))
        return;  // no present value
    if (l == 0 || h == 0) {
        rangeOfEach(b, len, lo, hi, have);
        return;
    }
    lo = have ? std::min(lo, l) : l;
    hi = have ? std::max(hi, h) : h;
    have = true;
}

}  // namespace
#endif

// Widens lo..hi (set when have) by the present, finite values of v[0..n).
void rangeOf(const double* v, size_t n, double& lo, double& hi, bool& have)
{
#if defined(__SSE2__)
    for (size_t start = 0; start < n; start += RangeBlock) {
        const size_t len = std::min(RangeBlock, n - start);
        rangeBlock<false>(v + start, nullptr, len, lo, hi, have);
    }
#else
    rangeOfEach(v, n, lo, hi, have);
#endif
}

bool ascendingFrom(const double* v, size_t n, double& previous)
{
    bool ok = true;
    double before = previous;
    size_t i = 0;
#if defined(__SSE2__)
    // The first value is compared with the one before the array, the rest in pairs with the array
    // shifted by one. With 6 values the pairs start at 1 and 3, and value 5 is left for the plain
    // loop.
    if (n >= 3) {
        // Each value against the one before it, two at a time.
        ok = v[0] >= before && v[0] < Chart::NoValue;
        const __m128d limit = _mm_set1_pd(Chart::NoValue);
        __m128d bad = _mm_setzero_pd();
        for (i = 1; i + 2 <= n; i += 2) {
            const __m128d a = _mm_loadu_pd(v + i), p = _mm_loadu_pd(v + i - 1);
            bad = _mm_or_pd(bad, _mm_or_pd(_mm_cmpnge_pd(a, p), _mm_cmpnlt_pd(a, limit)));
        }
        ok = ok && _mm_movemask_pd(bad) == 0;
        before = v[i - 1];
    }
#endif
    for (; i < n; ++i) {
        // Runs to the end even after a failure, so previous is the last value in either case.
        ok &= v[i] >= before && v[i] < Chart::NoValue;
        before = v[i];
    }
    previous = before;
    return ok;
}

// Copies the caller's array, taking a kept buffer when the present one is too small. A null array
// or a count of zero or less gives an empty copy, with an empty range and ascending set to true if
// they were asked for.
void copyInto(std::vector<double>& to, const double* from, int n, ValueRange* range, bool* ascending)
{
    const size_t count = from && n > 0 ? static_cast<size_t>(n) : 0;
    // Small copies and buffers that already have room skip the shared list and its lock.
    if (to.capacity() < count && count >= RecycledMinimum) {
        std::vector<double> taken;
        {
            Recycler& r = recycler();
            std::lock_guard<std::mutex> guard(r.lock);
            // The smallest kept buffer that holds the copy.
            auto best = r.buffers.end();
            for (auto it = r.buffers.begin(); it != r.buffers.end(); ++it)
                if (it->capacity() >= count && (best == r.buffers.end() || it->capacity() < best->capacity()))
                    best = it;
            if (best != r.buffers.end()) {
                r.held -= best->capacity();
                taken.swap(*best);
                // Removes the emptied entry by swapping it with the last one, so the other buffers
                // need not move. Their order carries no meaning.
                best->swap(r.buffers.back());
                r.buffers.pop_back();
            }
        }
        // Outside the locked block on purpose: recycle takes the same mutex, which must not be
        // locked twice by one thread.
        if (taken.capacity() > 0) {
            recycle(to);
            to.swap(taken);
        }
    }
    if (!range && !ascending) {
        to.assign(from, from + count);
        return;
    }
    // The range and order are taken piece by piece right after each piece is copied, while it
    // is still in the cache: one pass over the caller's array instead of a second one later.
    if (range) {
        *range = ValueRange();
        // Lets ValueRange::widen tell later whether a question covers the whole copy.
        range->count = count;
    }
    if (ascending)
        *ascending = true;
    double previous = -HUGE_VAL;
    // A recycled buffer keeps its old length: no values are cleared only to be overwritten.
    to.resize(count);
#if defined(__SSE2__)
    const size_t Piece = RangeBlock;
#else
    const size_t Piece = 512;
#endif
    for (size_t k = 0; k < count; k += Piece) {
        const size_t len = std::min(Piece, count - k);
#if defined(__SSE2__)
        // Order is checked along with the range only until it first fails, after which the
        // remaining pieces take the cheaper range-only path below.
        if (range && ascending && *ascending) {
            rangeBlock<true, true>(from + k, to.data() + k, len, range->lo, range->hi, range->have, ascending,
                                   k > 0 ? from[k - 1] : -HUGE_VAL);
            continue;
        }
        if (range)
            rangeBlock<true>(from + k, to.data() + k, len, range->lo, range->hi, range->have);
        else
#endif
        {
            std::copy(from + k, from + k + len, to.data() + k);
            if (range)
                rangeOf(to.data() + k, len, range->lo, range->hi, range->have);
        }
        // previous carries the last value of a piece into the next, so a drop exactly between two
        // pieces is noticed too.
        if (ascending && *ascending)
            *ascending = ascendingFrom(to.data() + k, len, previous);
    }
}

// Hands a large buffer to later copies, or frees it if it is small or the limit would be passed.
// The caller's vector is left empty with no capacity in both cases.
void recycle(std::vector<double>& buffer)
{
    const size_t capacity = buffer.capacity();
    if (capacity >= RecycledMinimum) {
        Recycler& r = recycler();
        std::lock_guard<std::mutex> guard(r.lock);
        if (r.held + capacity <= RecycledLimit) {
            r.held += capacity;
            r.buffers.emplace_back();
            r.buffers.back().swap(buffer);
            return;
        }
    }
    std::vector<double>().swap(buffer);
}

}  // namespace ChartKit

// Widens the caller's range by the first n values, where v is the array this range was taken from.
// If n equals the recorded count the stored range answers without reading v, otherwise those n
// values are scanned.
void ValueRange::widen(const double* v, int n, double& lo, double& hi, bool& haveAny) const
{
    if (n <= 0)
        return;
    if (static_cast<size_t>(n) != count) {
        ChartKit::rangeOf(v, static_cast<size_t>(n), lo, hi, haveAny);
        return;
    }
    if (!have)
        return;
    // The parameters hide the members of the same name, so this-> is needed to reach the stored
    // range.
    lo = haveAny ? std::min(lo, this->lo) : this->lo;
    hi = haveAny ? std::max(hi, this->hi) : this->hi;
    haveAny = true;
}

// ---------------------------------------------------------------------------------------

namespace Chart {

double chartTime2(int t)
{
    return t;
}

// Finds the fractional index of x in an ascending array. For 10, 20, 40 and x = 30 it returns 1.5.
// Values outside are held at the first or last index.
double bSearch(const double* a, int n, double x)
{
    // Written as a negation so that a NaN x also returns 0.
    if (!a || n <= 0 || !(x > a[0]))
        return 0;
    if (x >= a[n - 1])
        return n - 1;
    int lo = 0, hi = n - 1;  // a[lo] <= x < a[hi]
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (a[mid] <= x)
            lo = mid;
        else
            hi = mid;
    }
    const double span = a[lo + 1] - a[lo];
    return span > 0 ? lo + (x - a[lo]) / span : lo;
}

// labelStep shows every so many of the accepted ticks, and initialMargin is the part of the axis
// skipped before a label is promoted to the first format.
int StartOfHourFilter(int labelStep, double initialMargin)
{
    return filterCode(1, labelStep, initialMargin);
}
int StartOfMinuteFilter(int labelStep, double initialMargin)
{
    return filterCode(10, labelStep, initialMargin);
}
int StartOfSecondFilter(int labelStep, double initialMargin)
{
    return filterCode(11, labelStep, initialMargin);
}
// filterPasses has no case for this kind and lets every tick through, so formats added after this
// one get no ticks.
int AllPassFilter(int labelStep, double initialMargin)
{
    return filterCode(7, labelStep, initialMargin);
}
int StartOfDayFilter(int labelStep, double initialMargin)
{
    return filterCode(2, labelStep, initialMargin);
}

void TestControl::setRecording(bool on)
{
    control().recording = on;
}

QStringList TestControl::calls()
{
    return control().calls;
}

// Replaces any countdown already set for op. Values below 1 mean the next call fails.
void TestControl::failNth(const QString& op, int n)
{
    control().failAt[op] = std::max(1, n);
}

int TestControl::renderCount()
{
    return control().renders;
}

void TestControl::reset()
{
    control() = Control();
}

}  // namespace Chart

// ---------------------------------------------------------------------------------------

BaseChart::BaseChart(int w, int h) : width(std::max(1, w)), height(std::max(1, h)), serial(nextSerial())
{
}

// Tells each holder that the chart is going. The loop runs over a copy, with the list already
// empty, so a holder may call removeHolder meanwhile. Derived parts are destroyed by now, so a
// holder should just drop its pointer and not use the chart.
BaseChart::~BaseChart()
{
    const auto copy = holders;
    holders.clear();
    for (Holder* h : copy)
        h->chartDeleted(this);
}

// Adding a holder twice keeps one entry, so it is notified once and one removeHolder is enough.
void BaseChart::addHolder(Holder* h)
{
    if (std::find(holders.begin(), holders.end(), h) == holders.end())
        holders.push_back(h);
}

void BaseChart::removeHolder(Holder* h)
{
    holders.erase(std::remove(holders.begin(), holders.end(), h), holders.end());
}

void BaseChart::setDefaultFonts(const char* normal, const char* bold, const char* italic, const char* boldItalic)
{
    fonts[0] = QString::fromUtf8(normal ? normal : "");
    fonts[1] = QString::fromUtf8(bold ? bold : "");
    fonts[2] = QString::fromUtf8(italic ? italic : "");
    fonts[3] = QString::fromUtf8(boldItalic ? boldItalic : "");
}

void BaseChart::setBackground(int colour, int edge, int)
{
    if (colour != -1)
        bgColour = colour;
    if (edge != -1)
        edgeColour = edge;
}

// The legend is part of the chart: repeated calls return the same object, and the pointer ends
// with the chart.
LegendBox* BaseChart::addLegend(int, int, bool, const char*, double)
{
    return &legend;
}

QString BaseChart::formatValue(double v, const char* format) const
{
    return ChartKit::formatTemplate(v, QString::fromUtf8(format ? format : ""));
}

// The first call creates the layer and later ones wipe and reuse it, so the pointer stays the same
// until removeDynamicLayer. The chart owns it.
DrawArea* BaseChart::initDynamicLayer()
{
    if (!dynamic)
        dynamic = std::make_unique<DrawArea>(this, width, height);
    else
        dynamic->clear();
    ChartKit::record(QStringLiteral("initDynamicLayer"));
    return dynamic.get();
}

void BaseChart::removeDynamicLayer()
{
    dynamic.reset();
}

// Registers a dashed version of a colour and returns a code for it that resolve of this chart
// understands. When the table is full the plain colour comes back and lines are solid.
int BaseChart::dashLineColor(int colour, int pattern)
{
    auto d = std::make_shared<DynamicColour>();
    d->base = colour;
    // Run lengths are read from the lowest byte up to the first zero byte: 0x0204 is 4 pixels on,
    // 2 off. The unsigned shift brings in zeros, so the loop ends for negative patterns too.
    for (unsigned p = static_cast<unsigned>(pattern); p & 0xFF; p >>= 8)
        d->dash.push_back(static_cast<int>(p & 0xFF));
    // An "on" run without a partner gets an "off" run of 0, so on and off still alternate when the
    // pattern repeats.
    if (d->dash.size() % 2)
        d->dash.push_back(0);
    ChartKit::record(QStringLiteral("dashLineColor %1 %2").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).arg(pattern, 0, 16));
    if (dynColours.size() >= DynamicIndexLimit)
        return colour;
    dynColours.push_back(d);
    // Chart serial 5 and index 2 give 0xFFFE1402. Entries are appended, so the index stays valid.
    return static_cast<int>(0xFFFE0000u | ((serial & DynamicTagBits) << 10) | (dynColours.size() - 1));
}

// Stops come as pairs of position and colour, with positions from 0 to 256. The coordinates are
// pixels, and the half added aims at their middle.
int BaseChart::linearGradientColor(int x0, int y0, int x1, int y1, const int* stops, int n, bool periodic)
{
    auto d = std::make_shared<DynamicColour>();
    d->gradient = true;
    d->linear = QLinearGradient(x0 + 0.5, y0 + 0.5, x1 + 0.5, y1 + 0.5);
    d->linear.setSpread(periodic ? QGradient::RepeatSpread : QGradient::PadSpread);
    QStringList log;
    QGradientStops qs;
    for (int i = 0; stops && i + 1 < n; i += 2) {
        // 128 becomes 0.5, and positions outside 0..256 are moved to the nearer end.
        const double pos = std::max(0, std::min(stops[i], 256)) / 256.0;
        qs.push_back({pos, kitColour(static_cast<unsigned>(stops[i + 1]))});
        log << QStringLiteral("%1:%2").arg(stops[i]).arg(stops[i + 1] & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    }
    // Stable, so two stops at the same position keep the caller's order, and with it the direction
    // of a sharp colour change.
    std::stable_sort(qs.begin(), qs.end(), [](const QGradientStop& a, const QGradientStop& b) { return a.first < b.first; });
    if (qs.isEmpty())
        qs.push_back({0.0, QColor(0, 0, 0, 0)});
    d->linear.setStops(qs);
    // The first colour stands in where no gradient is possible, such as when the table is full.
    d->base = stops && n >= 2 ? stops[1] : Chart::Transparent;
    ChartKit::record(QStringLiteral("linearGradientColor %1,%2,%3,%4 %5").arg(x0).arg(y0).arg(x1).arg(y1).arg(log.join(' ')));
    if (dynColours.size() >= DynamicIndexLimit)
        return d->base;
    dynColours.push_back(d);
    return static_cast<int>(0xFFFE0000u | ((serial & DynamicTagBits) << 10) | (dynColours.size() - 1));
}

// Turns a colour code into something to paint with. The two special ranges must be tested before
// the transparency check, because their top byte is 0xFF as well and they would be taken for "draw
// nothing".
BaseChart::Paint BaseChart::resolve(int colour) const
{
    Paint p;
    const unsigned c = static_cast<unsigned>(colour);
    if ((c & 0xFFFF0000u) == 0xFFFF0000u) {
        p.none = false;
        p.colour = (c & 0xFFFF) == 0 ? QColor(Qt::white) : QColor(Qt::black);
        return p;
    }
    if ((c & 0xFFFF0000u) == 0xFFFE0000u) {
        const unsigned tag = (c >> 10) & DynamicTagBits, index = c & (DynamicIndexLimit - 1);
        if (tag != (serial & DynamicTagBits) || index >= dynColours.size())
            return p;  // another chart's colour draws nothing
        const DynamicColour& d = *dynColours[index];
        // The base may itself be a dynamic colour: a dash made over a gradient keeps the gradient
        // and adds its own runs.
        Paint base = resolve(d.base);
        if (d.gradient) {
            base.none = false;
            base.gradient = true;
            base.linear = d.linear;
        }
        base.dash = d.dash;
        return base;
    }
    // Full transparency: none stays true, and callers skip drawing.
    if ((c >> 24) == 0xFF)
        return p;
    p.none = false;
    p.colour = kitColour(c);
    return p;
}

// Lays out, renders and keeps the result in stat. A forced failure or an image that cannot be
// allocated returns a null image, leaving stat and the render count as they were.
QImage BaseChart::makeImage()
{
    ChartKit::record(QStringLiteral("makeImage"));
    if (ChartKit::shouldFail("makeImage"))
        return QImage();
    ensureLayout();
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return img;
    img.fill(Qt::transparent);
    render(img);
    ChartKit::countRender();
    stat = img;
    return img;
}

// Returns PNG bytes, or an empty array for other formats and failures. It goes through makeImage,
// so that call is recorded and counted too, and a failure set for it shows up here as well.
QByteArray BaseChart::makeChart(int format)
{
    ChartKit::record(QStringLiteral("makeChart"));
    if (format != Chart::PNG || ChartKit::shouldFail("makeChart"))
        return QByteArray();
    const QImage img = makeImage();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (img.isNull() || !buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

// ---------------------------------------------------------------------------------------

DrawArea::DrawArea(BaseChart* o, int w, int h) : owner(o), img(w, h, QImage::Format_ARGB32_Premultiplied)
{
    // A new QImage has undefined pixels, so it must be filled before anything is drawn over it.
    img.fill(Qt::transparent);
}

// Pixels and the shape list are emptied together, so the list keeps describing what is on the
// layer.
void DrawArea::clear()
{
    img.fill(Qt::transparent);
    shapes.clear();
}

int DrawArea::dashLineColor(int colour, int pattern)
{
    // Registered with the chart, whose resolve the drawing methods use. A code from another chart
    // would draw nothing.
    return owner->dashLineColor(colour, pattern);
}

// The ends may come in either order. The shape list gets them sorted, and so does the drawing.
void DrawArea::vline(int y0, int y1, int x, int colour)
{
    shapes.push_back({QStringLiteral("vline"), x, std::min(y0, y1), std::max(y0, y1), 0, colour, QString()});
    QPainter p(&img);
    ChartKit::drawDashed(p, owner->resolve(colour), QPointF(x, std::min(y0, y1)), QPointF(x, std::max(y0, y1)), 1);
}

void DrawArea::circle(int cx, int cy, int rx, int ry, int edgeColour, int fillColour)
{
    shapes.push_back({QStringLiteral("circle"), cx, cy, rx, ry, fillColour, QString()});
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const BaseChart::Paint edge = owner->resolve(edgeColour), fill = owner->resolve(fillColour);
    p.setPen(edge.none ? QPen(Qt::NoPen) : QPen(edge.brush(), 1));
    p.setBrush(fill.none ? QBrush(Qt::NoBrush) : fill.brush());
    // The half pixel puts the centre in the middle of pixel (cx, cy), so the circle is even on
    // both sides.
    p.drawEllipse(QPointF(cx + 0.5, cy + 0.5), rx, ry);
}

// The shape entry holds the alignment in the place where circles keep a radius, and the text as
// given, mark-up included.
void DrawArea::text(const char* str, const char* font, double size, int x, int y, int colour, int alignment)
{
    const QString s = QString::fromUtf8(str ? str : "");
    shapes.push_back({QStringLiteral("text"), x, y, alignment, 0, colour, s});
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    ChartKit::drawText(&p, owner, s, QString::fromUtf8(font ? font : ""), size, colour, x, y, alignment);
}
