/*
 * Walks from the upper to the lower temperature in steps of 0.1 and turns chosen steps into
 * rectangles and labels left of the strip. The span picks the marking scheme, and a step's number
 * times the pixels per step gives its vertical place. Nothing is kept between calls; the lambda
 * add() builds each mark with the rectangle helpers.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/PaletteTickScale.h"

#include <QLocale>
#include <QPoint>

#include <cmath>

namespace Tarvik {

namespace {

constexpr float kMaxSpan = 100000.0f;

QRectF smallRect(float x, float y, float step)
{
    return QRectF(x - 4, static_cast<int>(y + step), 2, 1);
}

QRectF largeRect(float x, float y, float step)
{
    return QRectF(x - 6, static_cast<int>(y - 1 + step), 4, 2);
}

QRectF labelRect(float x, float y, float step)
{
    return QRectF(x - 48, y - 9 + step, 40, 16);
}

} // namespace

QList<TickMark> paletteTickMarks(float upperShown, float lowerShown, int stripHeight, const QPoint& stripTopLeft)
{
    QList<TickMark> marks;
    if (!std::isfinite(upperShown) || !std::isfinite(lowerShown))
        return marks;
    const float span = std::fabs(upperShown - lowerShown);
    if (span > kMaxSpan || span <= 0.0f || stripHeight <= 0)
        return marks;
    // Pixels per 0.1 degree: a strip of 400 pixels and a span of 20 give 400 / 200 = 2.
    const float px = stripHeight / (span * 10.0f);
    const float X = stripTopLeft.x();
    const float Y = stripTopLeft.y();
    // Limits the walk where single precision is too coarse: near 3,000,000 neighbouring floats are
    // 0.25 apart, so subtracting 0.1 leaves h unchanged and the loop condition alone would never
    // end.
    const long long maxSteps = static_cast<long long>(std::ceil(span * 10.0f)) + 1;
    const QLocale locale;

    // Above 100: label step s, the count of marks and the last marked integer.
    int labelStep = static_cast<int>(span / 100.0f);
    // Rounds up to a multiple of 5: a span of 250 gives 2, then 5; a span of 700 gives 7, then 10.
    // Above 100 it is at least 5, so the modulo below never divides by zero.
    labelStep = ((labelStep + 4) / 5) * 5;
    bool started = false;
    int count = 0;
    long long lastMarked = 0;
    bool haveLastLabelled = false;
    long long lastLabelled = 0;
    int ellipseCount = 0;

    auto add = [&marks, X, Y](TickMark::Kind kind, float step, const QString& label) {
        TickMark mark;
        mark.kind = kind;
        const bool large = kind == TickMark::LargeTick || kind == TickMark::LargeEllipse;
        mark.rect = large ? largeRect(X, Y, step) : smallRect(X, Y, step);
        if (!label.isEmpty()) {
            mark.label = label;
            mark.labelRect = labelRect(X, Y, step);
        }
        marks << mark;
    };

    float h = upperShown - 0.1f;
    for (long long l = 1; h - lowerShown > 0.1f && l <= maxSteps; ++l, h -= 0.1f) {
        const float step = l * px;
        const long long B = static_cast<long long>(h);
        const bool nearInteger = std::fabs(h - static_cast<float>(B)) < 0.1f;
        if (span > 100.0f) {
            if (!nearInteger)
                continue;
            // From 300 down to 50 the first mark falls on 295; 290, 285 and 280 follow, and the
            // fifth mark, 275, is the first large one with a label.
            if (!started) {
                if (B % labelStep == 0) {
                    add(TickMark::SmallTick, step, QString());
                    count = 1;
                    started = true;
                }
                lastMarked = B;
            } else if (std::llabs(B - lastMarked) == labelStep) {
                ++count;
                lastMarked = B;
                if (count % 5 == 0)
                    add(TickMark::LargeTick, step, QString::number(B));
                else
                    add(TickMark::SmallTick, step, QString());
            }
        } else if (span >= 30.0f) {
            if (!nearInteger || (haveLastLabelled && B == lastLabelled))
                continue;
            if (B % 5 == 0) {
                add(TickMark::LargeTick, step, QString::number(B));
                lastLabelled = B;
                haveLastLabelled = true;
            } else {
                add(TickMark::SmallTick, step, QString());
            }
        } else {
            // Rounding to whole tenths removes the drift of repeated subtraction, so 36.499 counts
            // as 365 and passes the test for multiples of 5.
            const long long tenths = static_cast<long long>(std::floor(h * 10.0f + 0.5f));
            const QString text = locale.toString(tenths / 10.0, 'f', 1);
            if (span > 10.0f) {
                if (text.endsWith(QLatin1Char('5')) || text.endsWith(QLatin1Char('0'))) {
                    ++ellipseCount;
                    if (ellipseCount % 5 == 0)
                        add(TickMark::LargeEllipse, step, text);
                    else
                        add(TickMark::SmallEllipse, step, QString());
                }
            } else if (tenths % 5 == 0) {
                add(TickMark::LargeTick, step, text);
            } else {
                add(TickMark::SmallTick, step, QString());
            }
        }
    }
    return marks;
}

} // namespace Tarvik
