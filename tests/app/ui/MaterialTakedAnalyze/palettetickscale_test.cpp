// The tick scale beside the palette strip as a list of marks.
#include "app/ui/MaterialTakedAnalyze/widgets/PaletteTickScale.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QPoint>

#include <cmath>
#include <limits>

using namespace Tarvik;

namespace {

int countOf(const QList<TickMark>& marks, TickMark::Kind kind)
{
    int n = 0;
    for (const TickMark& m : marks)
        n += m.kind == kind;
    return n;
}

QStringList labels(const QList<TickMark>& marks)
{
    QStringList all;
    for (const TickMark& m : marks)
        if (!m.label.isEmpty())
            all << m.label;
    return all;
}

} // namespace

TEST(PaletteTickScale, SpanRulesChooseTheMarks)
{
    const QPoint strip(80, 100);
    QLocale::setDefault(QLocale::c());

    // Span 25: a small ellipse every 0.5 and a labelled large ellipse every 2.5.
    const QList<TickMark> span25 = paletteTickMarks(40.0f, 15.0f, 500, strip);
    EXPECT_EQ(countOf(span25, TickMark::SmallTick) + countOf(span25, TickMark::LargeTick), 0);
    EXPECT_EQ(labels(span25).mid(0, 3), (QStringList{"37.5", "35.0", "32.5"}));
    EXPECT_EQ(countOf(span25, TickMark::LargeEllipse), 9);
    EXPECT_EQ(countOf(span25, TickMark::SmallEllipse) + countOf(span25, TickMark::LargeEllipse), 49);
    for (const TickMark& m : span25) {
        if (m.kind == TickMark::LargeEllipse)
            EXPECT_EQ(m.rect.size(), QSizeF(4, 2));
    }

    // Span 50: a labelled large tick at every multiple of 5, small ticks at the other
    // integers.
    const QList<TickMark> span50 = paletteTickMarks(60.0f, 10.0f, 500, strip);
    EXPECT_EQ(labels(span50).mid(0, 3), (QStringList{"55", "50", "45"}));
    for (const TickMark& m : span50) {
        if (m.kind == TickMark::LargeTick)
            EXPECT_EQ(m.label.toInt() % 5, 0);
        else
            EXPECT_TRUE(m.label.isEmpty());
    }
    EXPECT_GE(countOf(span50, TickMark::SmallTick), 30);

    // Span 250: label step 5, every fifth mark large and labelled.
    const QList<TickMark> span250 = paletteTickMarks(250.0f, 0.0f, 500, strip);
    const QStringList big = labels(span250);
    ASSERT_GE(big.size(), 2);
    EXPECT_EQ(big[0].toInt() - big[1].toInt(), 25);
    EXPECT_EQ(big[0].toInt() % 5, 0);
    // Marks at 245, 240, ... 5: the 5th, 10th, ... of them large.
    EXPECT_EQ(countOf(span250, TickMark::LargeTick), 9);
    EXPECT_EQ(countOf(span250, TickMark::SmallTick), 40);
    EXPECT_EQ(big[0], QStringLiteral("225"));

    // Span 5: a labelled large tick at every multiple of 0.5 with one decimal.
    const QList<TickMark> span5 = paletteTickMarks(25.0f, 20.0f, 500, strip);
    EXPECT_EQ(labels(span5).mid(0, 3), (QStringList{"24.5", "24.0", "23.5"}));
    EXPECT_EQ(countOf(span5, TickMark::LargeTick), 9);

    // Places: the small tick at (X - 4, int(Y + l px)), its label centred left of it.
    const TickMark first = span5.first();
    const float px = 500.0f / (5.0f * 10.0f);
    EXPECT_EQ(first.rect, QRectF(76, int(100 + px), 2, 1));
    const TickMark firstLarge = span5[4];
    EXPECT_EQ(firstLarge.rect, QRectF(74, int(100 - 1 + 5 * px), 4, 2));
    EXPECT_EQ(firstLarge.labelRect, QRectF(32, 100 - 9 + 5 * px, 40, 16));
    QLocale::setDefault(QLocale::system());
}

TEST(PaletteTickScale, EndsThatWouldHangTheWalkGiveNoScale)
{
    const QPoint strip(80, 100);
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(paletteTickMarks(inf, 0.0f, 500, strip).isEmpty());
    EXPECT_TRUE(paletteTickMarks(std::nanf(""), 0.0f, 500, strip).isEmpty());
    EXPECT_TRUE(paletteTickMarks(2e7f, 0.0f, 500, strip).isEmpty());
    EXPECT_TRUE(paletteTickMarks(30.0f, 30.0f, 500, strip).isEmpty());
    // The largest span still drawn walks at most ceil(span x 10) + 1 steps and returns.
    const QList<TickMark> wide = paletteTickMarks(100000.0f, 0.0f, 500, strip);
    EXPECT_FALSE(wide.isEmpty());
    const QList<TickMark> high = paletteTickMarks(3e6f, 2.95e6f, 500, strip);
    EXPECT_LE(high.size(), 500001);
}
