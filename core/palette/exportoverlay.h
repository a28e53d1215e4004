// What an exported analysis picture carries: the maker's logo at the bottom-left corner
// and, at the right edge, a translucent band with the palette bar and the temperatures of
// its two ends. Both painters draw into a pixmap the caller owns (GUI thread).
#pragma once

#include "core/records/paletteoverlay.h"

#include <QPixmap>
#include <QString>

// The resource path of the logo art (512 x 288 source rectangle).
QString brandLogoPath();

// Draws the logo into (0, H - 0.038 W, 0.2 W, 0.038 W) from a width of 279, else into
// (0, H - 10, 52, 10). Nothing in a neutral build.
void paintBrandLogo(QPixmap& pixmap);

// Draws the band, the bar and the two texts (single-precision geometry).
void paintInfoOverlay(QPixmap& pixmap, const PaletteBarOverlay& overlay);
