/*
 * Keeps one error code per thread, 0 until that thread sets one.
 */
#include "rvrecorder/LastError.h"

namespace OndraRVR {

namespace {
thread_local int32_t t_lastError = 0;
}

void setLastError(int32_t code)
{
    t_lastError = code;
}

int32_t lastError()
{
    return t_lastError;
}

} // namespace OndraRVR
