/*
 * Supplies the default behaviour of a setting item: save and abandon only emit their signal and
 * report success, so an override must move the values itself.
 */
#include "app/ui/settings/isettingitem.h"

namespace Tarvik {

ISettingItem::ISettingItem(bool showSaveButton) : m_showSaveButton(showSaveButton) {}

ISettingItem::~ISettingItem() = default;

bool ISettingItem::save()
{
    emit signalSettingBeChanged();
    return true;
}

bool ISettingItem::abandon()
{
    emit signalSettingBeAbandoned();
    return true;
}

bool ISettingItem::isModified()
{
    return false;
}

} // namespace Tarvik
