// The language page: the available languages; a choice takes effect at the next start.
#pragma once

#include "app/ui/settings/isettingwidget.h"

#include <QPointer>

namespace BrixControl {
class CComboBox;
}

namespace Tarvik {

class LanguageSettingItem;

class LanguageSettingWidget : public ISettingWidget
{
    Q_OBJECT
public:
    explicit LanguageSettingWidget(LanguageSettingItem* item);

    // One entry per available language (its name, the whole attribute as item data) and the
    // info picture; false without an item.
    bool fillLanguages();
    // Selects the pair in use (not the pending one); index 0 when nothing matches.
    bool loadValues() override;

private slots:
    void onLangChanged(int iIndex);

private:
    QPointer<LanguageSettingItem> m_langItem;
    BrixControl::CComboBox* m_pLangComboBox = nullptr;
    QLabel* m_infoLabel = nullptr;
};

} // namespace Tarvik
