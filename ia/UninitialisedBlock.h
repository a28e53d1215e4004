// Frame-sized output buffers that the next step overwrites completely are allocated without
// the zero fill of SharedBlock::allocate.
#pragma once

#include "rimage/ImageTypes.h"

#include <cstdint>
#include <new>

namespace OndraSDK {

inline SharedBlock uninitialisedBlock(uint64_t n)
{
    SharedBlock block;
    if (n == 0)
        return block;
    block.data = std::shared_ptr<uint8_t[]>(new uint8_t[size_t(n)]);
    block.length = n;
    return block;
}

} // namespace OndraSDK
