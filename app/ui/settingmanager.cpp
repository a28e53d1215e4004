// Minimal stand-in until the full implementation lands
#include "app/ui/settingmanager.h"

#include "app/control/standintrace.h"

SettingManager::SettingManager(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("SettingManager"));
}

SettingManager::~SettingManager()
{
    StandinTrace::record(QStringLiteral("~SettingManager"));
}

bool SettingManager::init()
{
    return true;
}

ISettingItem* SettingManager::settingItem(int) const
{
    return nullptr;
}
