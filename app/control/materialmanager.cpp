// Minimal stand-in until the full implementation lands
#include "app/control/materialmanager.h"

#include "app/control/standintrace.h"
#include "core/app/tserver.h"

#include <mutex>

namespace {
// Guards both the call list and the failure countdown, so that each call is recorded and counted
// as one step.
std::mutex g_refreshMutex;
std::vector<MaterialManager::RefreshCall> g_refreshCalls;
int g_failRefresh = 0; // the n-th next call fails
} // namespace

MaterialManager::MaterialManager()
{
    // findMaterialManager searches by this name; the two strings must stay equal.
    setObjectName(QStringLiteral("MaterialManager"));
}

MaterialManager::~MaterialManager()
{
    StandinTrace::record(QStringLiteral("~MaterialManager"));
}

bool MaterialManager::loadMaterialsFromDatabase()
{
    return true;
}

bool MaterialManager::refreshMaterialAfterSave(const std::string& fileName, const Tarvik::MateExtendData& data)
{
    std::lock_guard<std::mutex> lock(g_refreshMutex);
    // Recorded before the failure test, so calls made to fail are listed too.
    g_refreshCalls.push_back({fileName, data});
    // After failNthCall(2) the first call lowers 2 to 1 and succeeds, the second reaches 0 and
    // fails, and later ones succeed because 0 means no failure is pending.
    if (g_failRefresh > 0 && --g_failRefresh == 0)
        return false;
    return true;
}

std::vector<MaterialManager::RefreshCall> MaterialManager::TestControl::calls()
{
    std::lock_guard<std::mutex> lock(g_refreshMutex);
    return g_refreshCalls;
}

void MaterialManager::TestControl::failNthCall(int n)
{
    std::lock_guard<std::mutex> lock(g_refreshMutex);
    g_failRefresh = n;
}

void MaterialManager::TestControl::reset()
{
    std::lock_guard<std::mutex> lock(g_refreshMutex);
    g_refreshCalls.clear();
    g_failRefresh = 0;
}

MaterialManager* findMaterialManager()
{
    Tarvik::TServer* app = Tarvik::applicationPointer();
    // Null without an application object or when the manager is not its direct child.
    return app ? app->findChild<MaterialManager*>(QStringLiteral("MaterialManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}
