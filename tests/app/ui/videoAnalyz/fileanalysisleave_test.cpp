// Leaving the file-analysis tab pauses the video the video page plays, even when the picture
// page keeps the user there.
#include "app/ui/MaterialTakedAnalyze/fileanalysistabwindow.h"
#include "app/ui/MaterialTakedAnalyze/fileanalyzewidgetcontrol.h"
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "app/ui/videoAnalyz/videoanlyztoolbar.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "tests/app/ui/videoAnalyz/video_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace Tarvik;

// Opens a slow clip on the video page of a file-analysis window, starts it and asks the window
// whether it may be left; that question itself has to pause playback. The player's state, the
// model's play state and the save action are checked together, since all three must follow the
// pause. The window lives in an inner scope, so it is destroyed before the wait for the last
// player to go.
TEST(FileAnalysisLeave, LeavingPausesThePlayingVideo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("leave.hrv"));
    ASSERT_TRUE(videotest::writeSlowSceneVideo(path)); // still playing when left
    {
        FileAnalysisTabWindow window;
        ASSERT_TRUE(window.initModule());
        VideoAnalyzWidgetMag* video = window.controller()->videoController();
        // The spy is connected before the file is opened, so the signal cannot pass unheard.
        QSignalSpy inited(video->paramSettingModel(), &ParamSettingModel::signalModelInited);
        video->openVideoFile(path);
        ASSERT_TRUE(PostedWaits::waitFor([&] { return inited.count() == 1; }));
        video->onPlayVideo();
        ASSERT_EQ(video->player()->getPlayerState(), OndraSDK::StatePlaying);
        EXPECT_FALSE(video->toolBar()->saveAction()->isEnabled());
        // Nothing unsaved on the picture page: leaving goes on.
        EXPECT_TRUE(window.canLeave());
        EXPECT_EQ(video->player()->getPlayerState(), OndraSDK::StatePaused);
        EXPECT_EQ(video->videoModel()->playState(), VideoTakedMaterialModel::PlayPaused);
        EXPECT_TRUE(video->toolBar()->saveAction()->isEnabled());
    }
    ASSERT_TRUE(PostedWaits::drainPosts());
    // Players may outlast the window that used them, so the count is awaited and not read once.
    EXPECT_TRUE(PostedWaits::waitFor([] { return VideoAnalyzWidgetMag::livePlayers() == 0; }, 20000));
}
