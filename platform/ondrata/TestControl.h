// Internal side of the library's test control and last error.
#pragma once

#include "OndraTA/OndraTA.h"

#include <atomic>
#include <string>

namespace OndraSDK {
namespace ta {

void setError(int code);

// True when the test control planned this call of `operation` to fail. `describe` gives the
// call's key arguments for the log; it runs only while the control is armed.
extern std::atomic<bool> g_controlArmed;
bool plannedFailureSlow(const char* operation, const std::string& arguments);

template <class Describe>
bool plannedFailure(const char* operation, Describe&& describe)
{
    if (!g_controlArmed.load(std::memory_order_acquire))
        return false;
    return plannedFailureSlow(operation, describe());
}

} // namespace ta
} // namespace OndraSDK
