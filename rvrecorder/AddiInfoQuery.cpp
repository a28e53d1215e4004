/*
 * Answers a default-constructed raw resolution and defines the query's destructor out of line.
 */
#include "rvrecorder/include/AddiInfoQuery.h"

namespace OndraRVR {

AddiInfoQuery::~AddiInfoQuery() = default;

OndraSDK::mResolution AddiInfoQuery::getRawResolution() const
{
    return OndraSDK::mResolution{};
}

} // namespace OndraRVR
