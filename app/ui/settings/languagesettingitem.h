// Minimal stand-in until the full implementation lands
// Id 3: the language, as start-up uses it.
#pragma once

#include "app/ui/settings/isettingitem.h"

#include <QStringList>

namespace Tarvik {

class SettingManager;

class LanguageSettingItem : public ISettingItem
{
    Q_OBJECT
public:
    explicit LanguageSettingItem(SettingManager* manager = nullptr) : ISettingItem(manager != nullptr) {}
    // The translation files ("*_<ISO 639 code>.qm") of the stored language in the
    // translation folder, else the English ones ("*_en.qm").
    QStringList availableLanguages() const;

    QString title() override { return QString(); }
    QWidget* widget() override { return nullptr; }
    bool save() override { return true; }
    int id() override { return 3; }
};

} // namespace Tarvik
