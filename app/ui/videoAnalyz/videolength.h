#pragma once
// The length of a video in whole seconds as the file's own length field gives it: the frames'
// count over the frame rate, the fraction dropped (300 frames at 30 frames a second last
// 10 s, though the last frame starts at 9.97 s). The player shows the same length as the
// information panels that read the field.

#include <cstdint>

namespace Tarvik {

// -1 when the count or the rate is unknown (zero or less).
inline int64_t videoLengthSeconds(int64_t frames, int64_t frameRate)
{
    if (frames <= 0 || frameRate <= 0)
        return -1;
    return frames / frameRate;
}

} // namespace Tarvik
