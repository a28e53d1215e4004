// Which analysed frames the video page shows while a seek is pending: the seek's target (or
// the frame after it) and frame 0 end the wait; at most four other frames are dropped after
// a seek; the halves the player delivers alone (pass markers 1 and 2) and frames arriving
// while stopped are never shown.
#pragma once

#include <cstdint>

namespace Tarvik {

class FrameGate
{
public:
    enum Decision {
        Show = 0,
        DropPassMarker, // a half-finished record (pass marker 1 or 2)
        DropSeekSkip,   // before the pending seek's target
        DropStopped,    // the video is stopped
    };

    // A seek to frame n: pending, target n, skip count 0.
    void startSeek(int frame);
    // Ends a pending seek (target 0), as an opening or the end of the file does.
    void clearSeek();
    // The decision for a frame; updates the pending flag and the skip count.
    Decision decide(uint32_t frameNo, uint32_t passMarker, int playState);

    bool seekPending() const { return m_seekPending; }
    int seekTarget() const { return m_seekTarget; }
    int skipCount() const { return m_skipCount; }
    int lastFrameNo() const { return m_lastFrameNo; }
    void setLastFrameNo(int frame) { m_lastFrameNo = frame; }

private:
    bool m_seekPending = false;
    int m_seekTarget = 0;
    int m_skipCount = 0;
    int m_lastFrameNo = 0;
};

} // namespace Tarvik
