#include "rvplayModule/stream/zelStreamParser/byteInParser/FrameHeadSearch.h"

#include "rvplayModule/stream/StreamLog.h"

namespace OndraSDK {

FrameHeadHit findFrameHead(const ByteRing& ring, const FrameHeadSearcher& searcher)
{
    const uint64_t readable = ring.readable();
    const uint64_t patternLength = searcher.pattern().size();
    FrameHeadHit hit;
    if (readable <= patternLength || patternLength == 0) {
        streamLog("findFrameHead false kmpSearchHelper > dataSize ", readable);
        hit.resume = ring.readPosition();
        return hit;
    }
    hit.position = searcher.search(ring, int64_t(readable), int64_t(ring.readPosition()));
    hit.resume = hit.position >= 0 ? uint64_t(hit.position) : ring.writePosition() - (patternLength - 1);
    return hit;
}

} // namespace OndraSDK
