// Common ground of the chart panel's widget tests: a settings store and default locale of the
// test's own, the kit's test control reset, and an empty modal log.
#pragma once

#include "core/settings/basesetting.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/chartkit/chartkit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QSettings>
#include <QTemporaryDir>

// SetUp saves the process-wide organisation name, application name and default locale before it
// replaces them, and TearDown puts them back, so later tests in the same process see the old
// values.
class ChartWidgetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_organisation = QCoreApplication::organizationName();
        m_application = QCoreApplication::applicationName();
        // A path set here has no effect on QSettings objects that already exist, so the redirect
        // comes before the first use of settings in the test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        QCoreApplication::setOrganizationName(QStringLiteral("ChartWidgetsTest"));
        // The running test's own name becomes the application name, which keeps the stored
        // settings of different tests apart.
        QCoreApplication::setApplicationName(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Celsius is the starting unit; a test that needs another calls setUnit itself.
        setUnit(InternationalSetting::Celsius);
        Chart::TestControl::reset();
        BrixControl::Testing::clearModalCalls();
        BrixControl::Testing::clearLogs();
        qRegisterMetaType<QMouseEvent*>("QMouseEvent*");
        qRegisterMetaType<QEvent*>("QEvent*");
        qRegisterMetaType<QWheelEvent*>("QWheelEvent*");
        qRegisterMetaType<uint32_t>("uint32_t");
    }
    void TearDown() override
    {
        Chart::TestControl::reset();
        QLocale::setDefault(m_locale);
        QCoreApplication::setOrganizationName(m_organisation);
        QCoreApplication::setApplicationName(m_application);
    }
    // A failed ASSERT_TRUE returns from this helper only, so the calling test is marked as failed
    // but runs on.
    static void setUnit(InternationalSetting::TempUnitEnum unit)
    {
        InternationalSetting setting;
        ASSERT_TRUE(setting.setTempUnit(unit));
    }

private:
    QTemporaryDir m_dir;
    QString m_organisation, m_application;
    QLocale m_locale;
};
