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
    if (m_items.isEmpty())
        m_items = {new PathSettingItem(this), new LanguageSettingItem(this)};
    return true;
}

ISettingItem* SettingManager::settingItem(int id) const
{
    for (ISettingItem* item : m_items) {
        if (item->id() == id)
            return item;
    }
    return nullptr;
}

void SettingManager::removeSettingItem(int id)
{
    if (ISettingItem* item = settingItem(id)) {
        m_items.removeAll(item);
        delete item;
    }
}
