/*
 * Keeps the two import modes as pending copies of what LocationsSetting stores. The page edits the
 * copies through the setters, save writes both back, and abandon reads them again. isModified
 * compares with the store at every call, so a mode put back to its stored value no longer counts
 * as a change.
 */
#include "app/ui/settings/importsettingitem.h"

#include "app/ui/settings/importsettingwidget.h"
#include "core/paths/locationssetting.h"

#include <QCoreApplication>

namespace Tarvik {

ImportSettingItem::ImportSettingItem(SettingManager* manager) : ISettingItem(manager != nullptr)
{
    m_pictureLeadMode = storedPictureLeadMode();
    m_videoLeadMode = storedVideoLeadMode();
}

ImportSettingItem::~ImportSettingItem()
{
    releasePage(m_page.data());
}

QString ImportSettingItem::title()
{
    return QCoreApplication::translate("Tarvik::ImportSettingItem", "Import settingsName");
}

QWidget* ImportSettingItem::widget()
{
    // The QPointer turns null when a dialog deletes the page it owns, so the next call builds a
    // fresh page instead of returning a dangling one.
    if (!m_page)
        m_page = new ImportSettingWidget(this);
    return m_page;
}

bool ImportSettingItem::save()
{
    LocationsSetting().setPictureLeadMode(m_pictureLeadMode);
    LocationsSetting().setVideoLeadMode(m_videoLeadMode);
    return true;
}

bool ImportSettingItem::abandon()
{
    m_pictureLeadMode = storedPictureLeadMode();
    m_videoLeadMode = storedVideoLeadMode();
    // Called last, so that listeners to the abandoned signal already find the stored modes in the
    // item.
    return ISettingItem::abandon();
}

bool ImportSettingItem::isModified()
{
    return m_pictureLeadMode != storedPictureLeadMode() || m_videoLeadMode != storedVideoLeadMode();
}

int ImportSettingItem::storedPictureLeadMode() const
{
    return LocationsSetting().pictureLeadMode();
}

int ImportSettingItem::storedVideoLeadMode() const
{
    return LocationsSetting().videoLeadMode();
}

} // namespace Tarvik
