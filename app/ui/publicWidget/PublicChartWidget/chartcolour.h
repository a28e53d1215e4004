// Colours of the panel's charts: the chart kit takes a colour as an int, 0xAARRGGBB with
// the alpha byte counted as transparency; the panel writes them as unsigned literals.
#pragma once

namespace Tarvik {

constexpr int chartColour(unsigned argb)
{
    return static_cast<int>(argb);
}

} // namespace Tarvik
