// The search for the four magic bytes of a frame head ("HMHF") over a ring's readable bytes.
#pragma once

#include "rvplayModule/stream/zelStreamParser/byteInParser/ByteRing.h"
#include "rvplayModule/stream/zelStreamParser/byteInParser/KMPSearchHelper.h"

#include <cstdint>
#include <vector>

namespace OndraSDK {

using FrameHeadSearcher = Quillon::KMPSearchHelper<std::vector<uint8_t>>;

struct FrameHeadHit
{
    int64_t position = -1;   // where the head begins, -1 when none was found
    uint64_t resume = 0;     // where the reader may skip to
};

// With more readable bytes than the pattern, searches them from the read position: a hit
// answers its position (also as resume position); no hit answers -1 and a resume position
// pattern length - 1 bytes before the end of the data, keeping a head cut at the end.
// Otherwise logs "findFrameHead false kmpSearchHelper > dataSize " and resumes at the read
// position.
FrameHeadHit findFrameHead(const ByteRing& ring, const FrameHeadSearcher& searcher);

} // namespace OndraSDK
