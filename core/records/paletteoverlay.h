// What the export overlay painter draws at the right edge of an exported picture: the
// palette bar and the temperatures at its two ends.
#pragma once

#include <QPixmap>
#include <QString>

struct PaletteBarOverlay
{
    QPixmap barPixmap;
    QString lowerText; // lower temperature of the bar
    QString upperText; // upper temperature of the bar
};
