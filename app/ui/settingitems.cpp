// Minimal stand-in until the full implementation lands
#include "app/ui/settingitems.h"

#include "app/control/standintrace.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"
#include "core/startup/language.h"

PathSettingItem::PathSettingItem(QObject* parent) : ISettingItem(1, parent)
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

QStringList LanguageSettingItem::availableLanguages() const
{
    return translationFileNames(LocationsSetting::translationsDir(), InternationalSetting().language());
}
