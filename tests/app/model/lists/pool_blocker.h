#pragma once
// Holds the thumbnail workers until released, so that loads queue up behind.
#include "app/model/thumbnailworkers.h"

namespace ListFixtures {

class PoolBlocker
{
public:
    PoolBlocker() { Tarvik::ThumbnailWorkers::instance()->hold(true); }
    ~PoolBlocker() { release(); }
    void release() { Tarvik::ThumbnailWorkers::instance()->hold(false); }
};

// No thumbnail load queued or running.
inline bool thumbnailWorkersIdle()
{
    return Tarvik::ThumbnailWorkers::instance()->idle();
}

} // namespace ListFixtures
