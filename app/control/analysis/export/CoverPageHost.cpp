/*
 * Holds the registered host as a bare, unowned pointer that starts out null.
 */
#include "app/control/analysis/export/CoverPageHost.h"

namespace Tarvik {

namespace {
CoverPageHost* g_host = nullptr;
} // namespace

CoverPageHost* CoverPageHost::current()
{
    return g_host;
}

void CoverPageHost::setCurrent(CoverPageHost* host)
{
    g_host = host;
}

} // namespace Tarvik
