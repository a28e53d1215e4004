// Id 9: the texts of the "about" page (program name, version, library versions); it edits
// nothing and its page shows no Save bar.
#pragma once

#include "app/ui/settings/isettingitem.h"
#include "rimage/ImageTypes.h"

#include <QPointer>

namespace Tarvik {

class SettingManager;

class VersionSettingItem : public ISettingItem
{
    Q_OBJECT
public:
    explicit VersionSettingItem(SettingManager* manager = nullptr);
    ~VersionSettingItem() override;

    QString title() override;
    // The about page, filled on the first call; null when it cannot be filled.
    QWidget* widget() override;
    int id() override { return 9; }

    QString appName() const { return m_appName; }
    // The software version number, one space, the build time.
    QString versionText() const;
    QString iaVersion() const;
    QString taVersion() const;
    QString jpegVersion() const;
    // The super-resolution model: 1.0.2 built 2023-06-06.
    QString isrVersion() const;

    // "v<major>.<minor>.<revision> build<year><month><day>", month and day with two digits.
    static QString formatLibraryVersion(const OndraSDK::mVersion& version);
    static QString composeVersionText(const QString& number, const QString& buildTime);

private:
    QString m_appName;
    QPointer<QWidget> m_page;
};

} // namespace Tarvik
