/*
 * Counts the points a frame holds over its rules, and moves the frame size in and out of the
 * player's raw matrix record.
 */
#include "app/control/analysis/export/TempExportRecords.h"

#include <cstring>

namespace Tarvik {

uint64_t TempMartixInfo::pointCount() const
{
    uint64_t count = 0;
    for (const auto& entry : mapRuleID2Staticstics)
        if (entry.second)
            count += entry.second->points.size();
    return count;
}

MatrixFrameInfo MatrixFrameInfo::fromSize(int32_t width, int32_t height)
{
    MatrixFrameInfo info;
    // Both sizes are stored in the machine's own byte order; the remaining 44 bytes stay zero.
    std::memcpy(info.bytes.data(), &width, 4);
    std::memcpy(info.bytes.data() + 4, &height, 4);
    return info;
}

int32_t MatrixFrameInfo::width() const
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data(), 4);
    return value;
}

int32_t MatrixFrameInfo::height() const
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + 4, 4);
    return value;
}

} // namespace Tarvik
