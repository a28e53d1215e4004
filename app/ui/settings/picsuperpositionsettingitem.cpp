/*
 * Keeps the pending flags between the settings page, which edits them, and the user record, which
 * holds the stored copy. Edits reach the record only through save(). abandon() drops them by
 * reloading the stored flags, and isModified() reads the record afresh and compares.
 */
#include "app/ui/settings/picsuperpositionsettingitem.h"

#include "app/ui/settings/picsuperpositionsettingwidget.h"

#include <QCoreApplication>

namespace Tarvik {

PicSuperpositionSettingItem::PicSuperpositionSettingItem(SettingManager* manager) : ISettingItem(manager != nullptr)
{
    m_flags = {true, true, true, true, true, true, true, true};
    m_flags = storedFlags();
}

PicSuperpositionSettingItem::~PicSuperpositionSettingItem()
{
    releasePage(m_page.data());
}

QString PicSuperpositionSettingItem::title()
{
    return QCoreApplication::translate("Tarvik::PicSuperpositionSettingItem", "Choose -- pictureName");
}

QWidget* PicSuperpositionSettingItem::widget()
{
    if (!m_page) {
        auto* page = new PicSuperpositionSettingWidget(this);
        // m_page is assigned only after this check passes, so the failed page has to be deleted
        // here and the next call starts from an empty pointer.
        if (!page->setUpPreview()) {
            delete page;
            return nullptr;
        }
        m_page = page;
    }
    return m_page;
}

bool PicSuperpositionSettingItem::save()
{
    UserDataRecord().setSuperpositionSetting(m_flags);
    return ISettingItem::save();
}

bool PicSuperpositionSettingItem::abandon()
{
    m_flags = storedFlags();
    return ISettingItem::abandon();
}

bool PicSuperpositionSettingItem::isModified()
{
    return !(m_flags == storedFlags());
}

SuperpositionSetting PicSuperpositionSettingItem::storedFlags() const
{
    return UserDataRecord().superpositionSetting();
}

} // namespace Tarvik
