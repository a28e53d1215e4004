// Minimal stand-in until the full implementation lands
#include "app/control/standintrace.h"

#include <mutex>

namespace {
std::mutex g_mutex;
QStringList g_events;
} // namespace

namespace StandinTrace {

void record(const QString& event)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_events.append(event);
}

QStringList events()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_events;
}

void clear()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_events.clear();
}

} // namespace StandinTrace
