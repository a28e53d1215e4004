/*
 * Keeps a last error code per thread, and one process-wide record of logged operations and planned
 * failures behind a mutex. An atomic flag tells whether that record has anything to do, so an
 * unarmed plannedFailure returns before it builds the argument text or takes the lock. Once armed,
 * calls go through plannedFailureSlow, which logs them and counts down to the failure.
 */
#include "platform/ondrata/TestControl.h"

#include <map>
#include <mutex>
#include <vector>

namespace OndraSDK {
namespace ta {

namespace {

thread_local int t_lastError = 0;

constexpr size_t kLogLimit = 100000;

struct Control
{
    std::mutex lock;
    bool record = false;
    std::vector<OndraTA::TestControl::Call> calls;
    std::map<std::string, int> countdowns;
};

Control& control()
{
    static Control c;
    return c;
}

void rearm(Control& c)
{
    // Callers hold c.lock, so the flag cannot fall out of step with the fields it is computed
    // from.
    g_controlArmed.store(c.record || !c.countdowns.empty(), std::memory_order_release);
}

} // namespace

std::atomic<bool> g_controlArmed{false};

void setError(int code)
{
    t_lastError = code;
}

bool plannedFailureSlow(const char* operation, const std::string& arguments)
{
    Control& c = control();
    std::lock_guard<std::mutex> guard(c.lock);
    if (c.record && c.calls.size() < kLogLimit)
        c.calls.push_back(OndraTA::TestControl::Call{operation, arguments});
    const auto it = c.countdowns.find(operation);
    // After failNth("gray", 2) the first call lowers the count to 1 and passes; the second reaches
    // 0, drops the plan and fails, and later calls pass again.
    if (it == c.countdowns.end() || --it->second > 0)
        return false;
    c.countdowns.erase(it);
    rearm(c);
    return true;
}

} // namespace ta

namespace OndraTA {

int lastError()
{
    return ta::t_lastError;
}

mVersion version()
{
    mVersion v;
    v.major = 1;
    v.minor = 0;
    v.revision = 0;
    v.year = 24;
    v.month = 9;
    v.day = 26;
    return v;
}

namespace TestControl {

void reset(bool record)
{
    ta::Control& c = ta::control();
    std::lock_guard<std::mutex> guard(c.lock);
    c.record = record;
    c.calls.clear();
    c.countdowns.clear();
    ta::rearm(c);
}

std::vector<Call> calls()
{
    ta::Control& c = ta::control();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.calls;
}

void failNth(const std::string& operation, int n)
{
    if (n < 1)
        return;
    ta::Control& c = ta::control();
    std::lock_guard<std::mutex> guard(c.lock);
    // A new plan for the same operation replaces the count still running.
    c.countdowns[operation] = n;
    ta::rearm(c);
}

} // namespace TestControl
} // namespace OndraTA
} // namespace OndraSDK
