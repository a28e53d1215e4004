/*
 * Decides frame by frame what is shown, with pass markers checked first so that such frames leave
 * a pending seek and its skip count untouched.
 */
#include "app/ui/videoAnalyz/framegate.h"

namespace Tarvik {

void FrameGate::startSeek(int frame)
{
    m_seekPending = true;
    m_seekTarget = frame;
    m_skipCount = 0;
}

void FrameGate::clearSeek()
{
    m_seekPending = false;
    m_seekTarget = 0;
}

FrameGate::Decision FrameGate::decide(uint32_t frameNo, uint32_t passMarker, int playState)
{
    if (passMarker == 1 || passMarker == 2)
        return DropPassMarker;
    if (m_seekPending) {
        const int64_t n = int64_t(frameNo);
        if (n == 0 || n == m_seekTarget || n == int64_t(m_seekTarget) + 1) {
            m_seekPending = false;
        } else {
            ++m_skipCount;
            // With target 100, frames 40 to 43 are dropped; the fourth ends the wait, so 44 can be
            // shown.
            if (m_skipCount > 3)
                m_seekPending = false;
            return DropSeekSkip;
        }
    }
    if (playState == 5)
        return DropStopped;
    return Show;
}

} // namespace Tarvik
