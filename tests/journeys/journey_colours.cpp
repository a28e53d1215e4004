/*
 * Compares colours taken from the running program with its palettes, entry by entry, and reports a
 * mismatch as text. The checks share one convention: an empty string means right, anything else
 * says what is wrong, so waitUntilRight can repeat a check until it passes. A strip or single
 * colour is matched through nearestEntry, and its index must lie in the hot or cold end of the
 * table. Other functions drive the program by requests to choose a palette, grab a widget's
 * picture and work out where picture pixels lie on a view.
 */
#include "tests/journeys/journey_colours.h"

#include "tests/fixtures/palette_colours.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace journeys {

namespace {

using PaletteColours::difference;

// The two ends checked: an eighth of the table each, and the largest difference of a channel
// that the conversions on the way to the screen leave.
constexpr double kEnd = 0.125;
constexpr int kTolerance = 12;

// The palette must have entries, since the message takes its first or last one.
QString notAtEnd(const Palette& palette, const QColor& colour, bool hot)
{
    const Nearest nearest = nearestEntry(palette, colour);
    const int size = int(palette.entries.size());
    // Entries run from cold to hot: of 256, indices 0 to 31 count as cold and 224 to 255 as hot.
    const bool inEnd = hot ? nearest.index >= size - int(size * kEnd) : nearest.index < int(size * kEnd);
    if (inEnd && nearest.distance <= kTolerance)
        return QString();
    const QColor& end = hot ? palette.entries.back() : palette.entries.front();
    return QStringLiteral("%1 is nearest to entry %2 of %3 (off by %4), the %5 end is %6")
        .arg(describe(colour))
        .arg(nearest.index)
        .arg(size)
        .arg(nearest.distance)
        .arg(hot ? QStringLiteral("hot") : QStringLiteral("cold"))
        .arg(describe(end));
}

} // namespace

const std::vector<Palette>& palettes()
{
    // Built once, on the first call, so references handed out stay valid until the program ends.
    static const std::vector<Palette> all = [] {
        static const char* const names[] = {"White hot", "Ice and fire", "Rainbow", "Black hot", "Red hot",
                                            "Green hot", "Mix 1", "Mix 2", "Colour 1", "Colour 2",
                                            "Dark brown", "Dark blue", "Iron red 1", "Iron red 2", "Rain",
                                            "Blue red"};
        std::vector<Palette> list;
        // Table numbers start at 1: "White hot" is table 1 and "Blue red" table 16. The order of
        // the names therefore decides which colours each gets.
        for (int i = 0; i < 16; ++i)
            list.push_back({QString::fromLatin1(names[i]), PaletteColours::table(uint32_t(i + 1))});
        return list;
    }();
    return all;
}

const Palette& paletteNamed(const QString& name)
{
    for (const Palette& palette : palettes())
        if (palette.name == name)
            return palette;
    // An unknown name is not reported; the caller gets "White hot".
    return palettes().front();
}

Nearest nearestEntry(const Palette& palette, const QColor& colour)
{
    Nearest nearest;
    for (size_t i = 0; i < palette.entries.size(); ++i) {
        const int d = difference(palette.entries[i], colour);
        // Strictly less, so the lowest index wins among equally near entries.
        if (d < nearest.distance) {
            nearest.distance = d;
            nearest.index = int(i);
        }
    }
    return nearest;
}

QString describe(const QColor& colour)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString notAtHotEnd(const Palette& palette, const QColor& colour)
{
    return notAtEnd(palette, colour, true);
}

QString notAtColdEnd(const Palette& palette, const QColor& colour)
{
    return notAtEnd(palette, colour, false);
}

QImage grabWidget(Program& program, const QString& path, const QString& name)
{
    // In the program's home, which no other program shares (the shot folder is the build
    // tree's, and two runs of one journey there would draw over each other's picture).
    const QString file = QDir(program.home().root).filePath(name + QStringLiteral(".png"));
    // Without this, a picture left by an earlier grab of the same name could pass for the new one.
    QFile::remove(file);
    if (!program.request({{"cmd", "grab"}, {"path", path}, {"whole", false}, {"file", file}}).ok)
        return QImage();
    // A file that can't be read gives a null image, as a refused request does.
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

QPoint PictureOnView::at(double x, double y) const
{
    return (origin + QPointF(x, y) * scale).toPoint();
}

// Finds the mapping by moving the mouse to the picture's two opposite corners and reading back the
// positions. The width must be above 1, because the distance is divided by width - 1.
PictureOnView pictureOnView(Program& program, const QString& view, int width, int height)
{
    PictureOnView map;
    // The mouse answers in the viewport's pixels; the view is drawn with its frame around it.
    const int frame = program.get(view, QStringLiteral("frameWidth")).value().toInt();
    const auto probe = [&](int x, int y, QPointF& at) {
        const Reply reply = program.request({{"cmd", "mouse"}, {"path", view}, {"kind", "move"}, {"x", x}, {"y", y},
                                             {"picture", true}, {"of", width}});
        at = QPointF(reply.body.value(QStringLiteral("x")).toDouble(), reply.body.value(QStringLiteral("y")).toDouble());
        return reply.ok;
    };
    QPointF first, last;
    if (!probe(0, 0, first) || !probe(width - 1, height - 1, last))
        return map;
    // Corners at x 10 and 1288 for a width of 640 give 1278 / 639 = 2. The horizontal scale serves
    // both axes.
    map.scale = (last.x() - first.x()) / double(width - 1);
    map.origin = first + QPointF(frame, frame);
    map.ok = map.scale > 0;
    return map;
}

QString stripMismatch(const QImage& strip, const Palette& palette)
{
    if (strip.isNull() || strip.height() < 20)
        return QStringLiteral("no palette strip drawn");
    // The band is what differs from the strip's grey background, in the strip's middle column.
    const QColor background(104, 108, 114);
    const int x = strip.width() / 2;
    int top = -1, bottom = -1;
    for (int y = 0; y < strip.height(); ++y) {
        if (difference(QColor(strip.pixel(x, y)), background) > 6) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    if (top < 0)
        return QStringLiteral("the strip shows only its grey background");
    // With at least 20 rows in the strip, a band that passes has 10 or more, so the samples two
    // rows inside each end stay within it.
    if (bottom - top + 1 < strip.height() / 2)
        return QStringLiteral("the palette fills only rows %1 to %2 of the strip's %3").arg(top).arg(bottom).arg(strip.height());
    // A row inside each end, clear of an edge's blend.
    const QString hot = notAtHotEnd(palette, QColor(strip.pixel(x, top + 2)));
    if (!hot.isEmpty())
        return QStringLiteral("strip top: ") + hot;
    const QString cold = notAtColdEnd(palette, QColor(strip.pixel(x, bottom - 2)));
    if (!cold.isEmpty())
        return QStringLiteral("strip bottom: ") + cold;
    return QString();
}

// The check runs at least once, even with a deadline of 0, and the last message is returned when
// time runs out.
QString waitUntilRight(const std::function<QString()>& check, int deadlineMs)
{
    const QDeadlineTimer deadline(deadlineMs);
    for (;;) {
        const QString wrong = check();
        if (wrong.isEmpty() || deadline.hasExpired())
            return wrong;
        QThread::msleep(200);
    }
}

bool choosePalette(Program& program, const QString& list, const QString& popupOwner, const QString& name)
{
    if (!program.click(list + QStringLiteral("/ComboBoxView_ToolButtonShow")).ok)
        return false;
    // The entry is looked up under the popup's owner, not under the list whose button opened it,
    // and must be there before it is clicked.
    const QString entry = popupOwner + QStringLiteral("/ComboBoxView_ScrollArea/=") + name;
    if (!program.waitFor(entry).ok)
        return false;
    return program.click(entry).ok;
}

} // namespace journeys
