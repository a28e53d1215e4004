// Fixture of the palette bar tests: settings and the program's folders in a temporary
// folder, the temperature unit set per test, and a bar of fixed size on the screen.
#pragma once

#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"
#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"

#include <QDir>
#include <QSettings>

#include <memory>

class PaletteBarTest : public AnalysisWidgetTest
{
protected:
    void SetUp() override
    {
        AnalysisWidgetTest::SetUp();
        ASSERT_TRUE(m_home.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path() + QStringLiteral("/settings"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path() + QStringLiteral("/settings"));
        LocationsSetting::setPublicUsersDir(m_home.path() + QStringLiteral("/public/"));
        setUnit(InternationalSetting::Celsius);
    }
    void TearDown() override
    {
        m_bar.reset();
        LocationsSetting::setPublicUsersDir(QString());
        AnalysisWidgetTest::TearDown();
    }
    static void setUnit(InternationalSetting::TempUnitEnum unit) { InternationalSetting().setTempUnit(unit); }
    Tarvik::PseudoColorBarWidget& bar()
    {
        if (!m_bar) {
            m_bar = std::make_unique<Tarvik::PseudoColorBarWidget>();
            m_bar->setFixedSize(103, 663);
            m_bar->show();
        }
        return *m_bar;
    }

private:
    QTemporaryDir m_home;
    std::unique_ptr<Tarvik::PseudoColorBarWidget> m_bar;
};
