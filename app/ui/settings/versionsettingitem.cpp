/*
 * Supplies the texts of the about page and creates that page on demand. The program name is taken
 * once at construction, whereas the version texts are composed at each call, the library ones
 * through one shared formatter. The page pulls these texts in its init, so the item has to outlive
 * that call.
 */
#include "app/ui/settings/versionsettingitem.h"

#include "app/ui/settings/versionsettingwidget.h"
#include "core/app/commandlineoptions.h"
#include "ia/ImageConversions.h"
#include "OndraTA/OndraTA.h"
#include "rimage/OndraJPEG.h"

#include <QCoreApplication>

namespace Tarvik {

VersionSettingItem::VersionSettingItem(SettingManager* manager) : ISettingItem(manager != nullptr)
{
    // Falls back to Qt's application name when no AppInfo exists yet.
    const AppInfo* info = AppInfo::last();
    m_appName = info ? info->applicationName() : QCoreApplication::applicationName();
    setShowSaveButton(false);
}

VersionSettingItem::~VersionSettingItem()
{
    releasePage(m_page.data());
}

QString VersionSettingItem::title()
{
    return QCoreApplication::translate("Tarvik::VersionSettingItem", "VersionInformation");
}

QWidget* VersionSettingItem::widget()
{
    // m_page is a QPointer, so it turns null if another owner deletes the page; the next call then
    // builds a new one. A page whose init fails is deleted and not remembered, so a later call
    // tries again.
    if (!m_page) {
        auto* page = new VersionSettingWidget(this);
        if (!page->init()) {
            delete page;
            return nullptr;
        }
        m_page = page;
    }
    return m_page;
}

// Version 1.0.2 with year 23, month 6 and day 6 gives "v1.0.2 build230606"; the year is printed as
// it stands, without padding or a century.
QString VersionSettingItem::formatLibraryVersion(const OndraSDK::mVersion& version)
{
    return QStringLiteral("v%1.%2.%3 build%4%5%6")
        .arg(version.major)
        .arg(version.minor)
        .arg(version.revision)
        .arg(version.year)
        .arg(version.month, 2, 10, QLatin1Char('0'))
        .arg(version.day, 2, 10, QLatin1Char('0'));
}

QString VersionSettingItem::composeVersionText(const QString& number, const QString& buildTime)
{
    return number + QLatin1Char(' ') + buildTime;
}

QString VersionSettingItem::versionText() const
{
    return composeVersionText(AppInfo::versionNumber(), AppInfo::buildTime());
}

QString VersionSettingItem::iaVersion() const
{
    return formatLibraryVersion(OndraSDK::OndraIA::version());
}

QString VersionSettingItem::taVersion() const
{
    return formatLibraryVersion(OndraSDK::OndraTA::version());
}

QString VersionSettingItem::jpegVersion() const
{
    return formatLibraryVersion(OndraSDK::OndraJPEG::version());
}

QString VersionSettingItem::isrVersion() const
{
    // These numbers are written here and not asked of a library, so they have to be edited by hand
    // when the model changes.
    OndraSDK::mVersion version;
    version.major = 1;
    version.minor = 0;
    version.revision = 2;
    version.year = 23;
    version.month = 6;
    version.day = 6;
    return formatLibraryVersion(version);
}

} // namespace Tarvik
