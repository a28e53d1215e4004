// The imaging-algorithm box of the picture and video tool bars: which entry a picture's AGC
// flag selects.
#pragma once

namespace Tarvik {

// 1 (histogram) for the flags 1, 3, 5 and 6, 0 (linear) for 0, 2, 4 and 8; -1 for any other
// flag, which leaves the box as it is.
inline int imagingAlgorithmIndex(int agcFlag)
{
    switch (agcFlag) {
    case 1:
    case 3:
    case 5:
    case 6:
        return 1;
    case 0:
    case 2:
    case 4:
    case 8:
        return 0;
    default:
        return -1;
    }
}

} // namespace Tarvik
