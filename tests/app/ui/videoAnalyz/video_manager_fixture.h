// The video page's manager on a shown tab window, with generated scene videos and the waits
// for an opening and for play states.
#pragma once

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "app/ui/videoAnalyz/videoanalyztabwindow.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "app/ui/videoAnalyz/videoanlyztoolbar.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/ui/videoAnalyz/video_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using PostedWaits::drainPosts;
using PostedWaits::waitFor;

// Gives each test its own generated clip, a shown page and a manager attached to that page. Tests
// drive the manager directly and read results through the model and tool bar, which belong to the
// manager and are reachable only while it exists. Teardown destroys the manager before its page,
// then waits until no player is left, so one test's players cannot be counted in the next.
class VideoManagerTest : public ::testing::Test
{
protected:
    // A failed assertion here skips the test body but still runs TearDown, where resetting the
    // empty pointers does nothing.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_clip = m_dir.filePath(QStringLiteral("clip.hrv"));
        ASSERT_TRUE(videotest::writeSceneVideo(m_clip));
        // These records outlive a test, and tests check them for emptiness or exact counts.
        BrixControl::Testing::clearLogs();
        BrixControl::Testing::clearModalCalls();
        m_page = std::make_unique<Tarvik::VideoAnalyzTabWindow>();
        m_page->resize(1366, 768);
        m_manager = std::make_unique<Tarvik::VideoAnalyzWidgetMag>();
        m_manager->attachWindow(m_page.get());
        m_manager->addDockWidgets(m_page.get());
        m_page->show();
    }
    void TearDown() override
    {
        m_manager.reset();
        m_page.reset();
        ASSERT_TRUE(drainPosts());
        // Released players go a second after their replacement.
        EXPECT_TRUE(waitFor([] { return Tarvik::VideoAnalyzWidgetMag::livePlayers() == 0; }, 20000));
        // The working set belongs to the application, so groups left in it would reach the next
        // test.
        if (TakedCollection* work = workingSet())
            work->clearMaterialGroups();
    }

    static TakedCollection* workingSet()
    {
        auto* collections = qApp->findChild<::CollectionManager*>(QStringLiteral("CollectionManager"));
        return collections ? collections->getWorkCollection() : nullptr;
    }

    Tarvik::VideoTakedMaterialModel* model() const { return m_manager->videoModel(); }
    Tarvik::VideoAnlyzToolBar* toolBar() const { return m_manager->toolBar(); }
    // False means at least one of the two is disabled, not necessarily both.
    bool saveEnabled() const { return toolBar()->saveAction()->isEnabled() && toolBar()->saveAsAction()->isEnabled(); }

    // Opens the file and waits until the preparation has been bound and the overlay is gone.
    bool openAndWait(const QString& path)
    {
        // The spy must exist before the opening starts; its count begins at zero, so an earlier
        // binding cannot satisfy the wait.
        QSignalSpy inited(m_manager->paramSettingModel(), &Tarvik::ParamSettingModel::signalModelInited);
        m_manager->openVideoFile(path);
        return waitFor([&] { return inited.count() >= 1; }) && drainPosts() &&
               waitFor([&] { return m_manager->progressOverlay() && !m_manager->progressOverlay()->isVisible(); });
    }

    bool waitForPlayState(int state)
    {
        return waitFor([&] { return model()->playState() == state; });
    }

    QTemporaryDir m_dir;
    QString m_clip;
    // Declared before the manager, so it is also destroyed after it.
    std::unique_ptr<Tarvik::VideoAnalyzTabWindow> m_page;
    std::unique_ptr<Tarvik::VideoAnalyzWidgetMag> m_manager;
};
