// The core tests run with HOME and the XDG folders pointing into a temporary folder made
// before the application object exists, so that no test reads or writes the real user's
// settings, records or data.
#pragma once

#include "platform/brandkit/brandkit.h"
#include "core/paths/locationssetting.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QString>

namespace CoreTestEnvironment {
// The temporary home folder.
QString home();
QString dataHome();   // XDG_DATA_HOME
QString configHome(); // XDG_CONFIG_HOME
} // namespace CoreTestEnvironment

// Gives every test its own organisation and application name (so its own settings store
// and user-record file) and puts the process-wide state back afterwards.
class CoreSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_organisation = QCoreApplication::organizationName();
        m_application = QCoreApplication::applicationName();
        const QString name = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QCoreApplication::setOrganizationName(QStringLiteral("Org") + name);
        QCoreApplication::setApplicationName(QStringLiteral("App") + name);
        m_locale = QLocale();
        LocationsSetting::setPublicUsersDir(QString());
    }
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        LocationsSetting::setPublicUsersDir(QString());
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(std::nullopt);
        QCoreApplication::setOrganizationName(m_organisation);
        QCoreApplication::setApplicationName(m_application);
    }

private:
    QString m_organisation;
    QString m_application;
    QLocale m_locale;
};
