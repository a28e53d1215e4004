// The tick scale beside the palette strip, as a list of marks computed from the shown end
// temperatures and the strip's height and position (the paint event only draws the list).
//
// The scale walks down from the upper end in single-precision steps of 0.1 degree; the span
// (in the display unit) chooses the marks: above 100 a labelled large tick every fifth
// label step, 30 to 100 a labelled large tick at every multiple of 5 and small ticks at the
// other integers, above 10 and below 30 ellipses every 0.5 with every fifth labelled, up to
// 10 a labelled large tick at every multiple of 0.5 and small ticks between.
// Nothing is returned when an end is not finite or the span exceeds 100,000 degrees; the
// walk never takes more than ceil(span x 10) + 1 steps.
#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace Tarvik {

struct TickMark
{
    enum Kind { SmallTick, LargeTick, SmallEllipse, LargeEllipse };
    Kind kind = SmallTick;
    QRectF rect;
    QRectF labelRect;
    QString label; // empty: no label
};

QList<TickMark> paletteTickMarks(float upperShown, float lowerShown, int stripHeight, const QPoint& stripTopLeft);

} // namespace Tarvik
