// Geometry the list delegates paint with.
#pragma once

#include <QPoint>
#include <QRect>

namespace Tarvik {

// The rectangle from the top-left to the bottom-right pixel, both included (as the
// delegates' layouts give their text and icon places).
inline QRect cornerRect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace Tarvik
