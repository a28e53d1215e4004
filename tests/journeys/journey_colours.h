// The colours a journey checks on the screen: the palettes of the palette list with the table
// each colours with, the entry of a table nearest to a colour drawn, and the pictures of a
// widget and of the picture a graphics view shows, as the program draws them.
#pragma once

#include "tests/journeys/journey_support.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

namespace journeys {

// A palette of the palette list: its English name and the colours of its table (from the
// coldest entry to the hottest), read from the image library's built-in tables.
struct Palette
{
    QString name;
    std::vector<QColor> entries;
};
// The sixteen palettes of the list, in the order of the list.
const std::vector<Palette>& palettes();
const Palette& paletteNamed(const QString& name);

// The entry of the palette nearest to a colour drawn and how far it is (the largest
// difference of a channel).
struct Nearest
{
    int index = -1;
    int distance = 1000;
};
Nearest nearestEntry(const Palette& palette, const QColor& colour);
QString describe(const QColor& colour);

// Whether a colour drawn is one of the palette's hot end (the top eighth of its entries) or
// cold end (the bottom eighth), within a small difference; why not, else empty.
QString notAtHotEnd(const Palette& palette, const QColor& colour);
QString notAtColdEnd(const Palette& palette, const QColor& colour);

// The widget at path drawn as the program shows it (null when the channel could not).
QImage grabWidget(Program& program, const QString& path, const QString& name);

// Where a graphics view shows the pixels of its picture (of pixels wide): the point of a pixel's
// centre in the view as grabWidget draws it is origin + pixel x scale. Probed with a mouse
// move on two corners.
struct PictureOnView
{
    bool ok = false;
    QPointF origin;
    double scale = 0;
    QPoint at(double x, double y) const;
};
PictureOnView pictureOnView(Program& program, const QString& view, int width, int height);

// Why the palette strip does not show the palette from its hot end at the top to its cold end
// at the bottom over most of its height; empty when it does.
QString stripMismatch(const QImage& strip, const Palette& palette);

// Waits until check finds nothing wrong (an empty text); the last complaint, empty when it held.
QString waitUntilRight(const std::function<QString()>& check, int deadlineMs = 30000);

// Chooses a palette by its name in a palette list (the list's drop button, then the entry in
// its popup below the popup's owner).
bool choosePalette(Program& program, const QString& list, const QString& popupOwner, const QString& name);

} // namespace journeys
