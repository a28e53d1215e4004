// Fixture of the analysis-control widget tests: the widget library's logs start and end
// empty, and the configuration folder the widgets keep their memories in (XDG_CONFIG_HOME) is
// a temporary one; the program's settings stay in the home's folder.
#pragma once

#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/settings_home.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

class AnalysisWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_config.isValid());
        // Settings made first in this test would otherwise live in its folder for the rest of
        // the program (and make it again after it is removed).
        SettingsHome::useHome();
        m_previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        BrixControl::Testing::clearLogs();
        BrixControl::Testing::clearModalCalls();
    }
    void TearDown() override
    {
        // A test that pointed the settings at a folder of its own goes back to the home's
        // before that folder is removed with it.
        SettingsHome::useHome();
        BrixControl::Testing::clearLogs();
        BrixControl::Testing::clearModalCalls();
        if (m_previousConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_previousConfig);
    }
    QString configPath() const { return m_config.path(); }

private:
    QTemporaryDir m_config;
    QByteArray m_previousConfig;
};
