// The application-wide managers the picture page finds, as the program makes them: the
// registry of opened materials, the working sets and the setting manager with its
// measurement-unit item, children of the application for the length of a test.
#pragma once

#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/settingmanager.h"

#include <QCoreApplication>

class PageManagersTest : public AnalysisWidgetTest
{
protected:
    void SetUp() override
    {
        AnalysisWidgetTest::SetUp();
        m_registry = new Tarvik::MaterialTakedManager;
        m_registry->setParent(qApp);
        m_collections = new CollectionManager;
        m_collections->setObjectName(QStringLiteral("CollectionManager"));
        m_collections->setParent(qApp);
        ASSERT_TRUE(m_collections->initTakedCollections());
        m_settings = new Tarvik::SettingManager(qApp);
        m_settings->insertSettingItem(new Tarvik::MeasurementUnitSettingItem(m_settings));
    }
    void TearDown() override
    {
        delete m_settings;
        delete m_collections;
        delete m_registry;
        AnalysisWidgetTest::TearDown();
    }

    Tarvik::MaterialTakedManager* m_registry = nullptr;
    CollectionManager* m_collections = nullptr;
    Tarvik::SettingManager* m_settings = nullptr;
};
