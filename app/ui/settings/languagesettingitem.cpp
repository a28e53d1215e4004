// Minimal stand-in until the full implementation lands
#include "app/ui/settings/languagesettingitem.h"

#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"
#include "core/startup/language.h"

namespace Tarvik {

QStringList LanguageSettingItem::availableLanguages() const
{
    return translationFileNames(LocationsSetting::translationsDir(), InternationalSetting().language());
}

} // namespace Tarvik
