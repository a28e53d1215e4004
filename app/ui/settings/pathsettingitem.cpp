// Minimal stand-in until the full implementation lands
#include "app/ui/settings/pathsettingitem.h"

#include "app/control/standintrace.h"
#include "core/paths/locationssetting.h"

namespace Tarvik {

PathSettingItem::PathSettingItem(SettingManager* manager) : ISettingItem(manager != nullptr)
{
    m_managePath = LocationsSetting().managePath();
}

bool PathSettingItem::save()
{
    ++m_saveCount;
    return LocationsSetting().setManagePath(m_managePath);
}

void PathSettingItem::onPathSettingModifyStart()
{
    StandinTrace::record(QStringLiteral("onPathSettingModifyStart"));
}

void PathSettingItem::onPathSettingProgress(int value)
{
    StandinTrace::record(QStringLiteral("onPathSettingProgress %1").arg(value));
}

void PathSettingItem::onPathSettingFinished(bool ok)
{
    StandinTrace::record(QStringLiteral("onPathSettingFinished %1").arg(ok ? 1 : 0));
}

} // namespace Tarvik
