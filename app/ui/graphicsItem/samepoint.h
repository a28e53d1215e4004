// Two positions of an item count as the same when both coordinates differ by at most 1e-12
// (rounding of the scene's arithmetic, not a distance the user could see).
#pragma once

#include <QPointF>

#include <cmath>

namespace Tarvik {

inline bool samePoint(const QPointF& a, const QPointF& b)
{
    return std::fabs(a.x() - b.x()) <= 1e-12 && std::fabs(a.y() - b.y()) <= 1e-12;
}

} // namespace Tarvik
