// Internal queries of the JPEG decoder for tests and tools: which code paths a handle uses,
// and the allocation call counter.
#pragma once

#include "engine/jpeg/plexa_jpgd.h"

struct PlexaJpgdPathInfo {
    uint32_t features;         // processor feature word stored at creation
    uint32_t vectorTransform;  // 1: SSE2 inverse transform
    uint32_t vectorConverters; // 1: SSE4.1 converters
};

int32_t plexaJpgdPaths(PlexaJpgdHandle handle, PlexaJpgdPathInfo* info);

namespace plexa_mem_control {
int allocMemTabCalls(); // calls of Plexa_AllocMemTab so far
} // namespace plexa_mem_control
