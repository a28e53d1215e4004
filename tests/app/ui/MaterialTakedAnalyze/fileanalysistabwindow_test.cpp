// The file-analysis tab with its picture and video pages over the stand-in controllers, the
// pages' stored dock layouts, and the device label with its tip.
#include "tests/app/ui/MaterialTakedAnalyze/userrecord_fixture.h"

#include "tests/fixtures/event_trace.h"
#include "app/ui/MaterialTakedAnalyze/fileanalysistabwindow.h"
#include "app/ui/MaterialTakedAnalyze/fileanalyzewidgetcontrol.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/MaterialTakedAnalyze/hintlabel.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"
#include "app/ui/MaterialTakedAnalyze/picanalyzetabwindow.h"
#include "app/ui/videoAnalyz/videoanalyztabwindow.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "core/settings/userrecord.h"
#include "app/ui/mainframe/dockheader.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QGraphicsScene>
#include <QHelpEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

using namespace Tarvik;

namespace {

class FileAnalysisTabTest : public UserRecordTest
{
protected:
    static void turns()
    {
        for (int i = 0; i < 6; ++i)
            QCoreApplication::processEvents();
    }
};

// Records its own layout operations besides the base's.
class RecordingFileTab : public FileAnalysisTabWindow
{
public:
    void saveDockState() override
    {
        EventTrace::record(QStringLiteral("RecordingFileTab::saveDockState"));
        FileAnalysisTabWindow::saveDockState();
    }
};

} // namespace

TEST_F(FileAnalysisTabTest, PagesAndTheirSwitch)
{
    auto* window = new FileAnalysisTabWindow;
    window->resize(1200, 800);
    ASSERT_TRUE(window->initModule());
    auto* stack = window->findChild<QStackedWidget*>();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(window->areaWidget(), stack);
    ASSERT_NE(qobject_cast<PicAnalyzeTabWindow*>(window->picturePage()), nullptr);
    ASSERT_NE(qobject_cast<VideoAnalyzTabWindow*>(window->videoPage()), nullptr);
    EXPECT_EQ(stack->count(), 2);
    EXPECT_EQ(window->dockMainWindow(), window->picturePage()->dockMainWindow());
    EXPECT_EQ(window->picturePage()->dockWidgets().size(), 2);
    window->show();
    turns();
    EXPECT_EQ(window->picturePage()->areaWidget(), window->controller()->pictureController()->workArea());

    // Page 0 -> 1: the picture layout is stored and its docks put away before the video
    // page's stored state is applied and its headers started.
    // The video page's stored state has its first panel hidden; the switch applies it.
    QMainWindow* videoHost = window->videoPage()->dockMainWindow();
    auto* videoPanel = new QDockWidget(QStringLiteral("Video panel"));
    videoPanel->setObjectName(QStringLiteral("VideoPanel")); // dock states name their panels
    ASSERT_NE(window->videoPage()->addDockWidget(videoPanel, QIcon(), QStringLiteral("Video panel")), nullptr);
    videoPanel->hide();
    UIRecord().setDockStateVideoAnalyz(videoHost->saveState(0));
    videoPanel->show();
    EventTrace::clear();
    window->setCurrentPage(1);
    EXPECT_TRUE(videoPanel->isHidden());
    // The picture page's docks are put away with their headers stopped.
    MateTakedAnlyzWidgetMag* pictures = window->controller()->pictureController();
    EXPECT_TRUE(pictures->resultDock()->isHidden());
    EXPECT_TRUE(pictures->infoDock()->isHidden());
    EXPECT_FALSE(pictures->resultDockHeader()->isStateMachineRunning());
    EXPECT_FALSE(pictures->infoDockHeader()->isStateMachineRunning());
    // The video page's panel headers run while the page is shown.
    VideoAnalyzWidgetMag* video = window->controller()->videoController();
    ASSERT_NE(video->temperatureMeasurementDockHeader(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([video] { return video->temperatureMeasurementDockHeader()->isStateMachineRunning(); }));
    EXPECT_FALSE(UIRecord().dockState().isEmpty());
    // The layout was stored before the docks were put away: it shows them again.
    ASSERT_TRUE(window->picturePage()->dockMainWindow()->restoreState(UIRecord().dockState(), 0));
    EXPECT_FALSE(pictures->resultDock()->isHidden());
    pictures->hideDocks();
    EXPECT_EQ(window->dockMainWindow(), window->videoPage()->dockMainWindow());
    EventTrace::clear();
    window->setCurrentPage(1); // already current: nothing
    EXPECT_TRUE(EventTrace::events().isEmpty());

    // Module questions: nothing unsaved and no video playing (the picture page's own
    // answers are tested with the page).
    EXPECT_TRUE(window->canQuit());
    EXPECT_TRUE(window->canLeave());

    // The strip's scene goes to the pages; a null one is ignored.
    window->setFileListScene(nullptr);
    FileListScene scene;
    window->setFileListScene(&scene);
    EXPECT_EQ(video->playerWidget()->thumbnailWidget()->fileListScene(), &scene);

    // Tab hide and show go through the current page.
    EventTrace::clear();
    window->onTabHide();
    EXPECT_TRUE(QTest::qWaitFor([video] { return !video->temperatureMeasurementDockHeader()->isStateMachineRunning(); }));
    EXPECT_TRUE(video->temperatureMeasurementDock()->isHidden());
    window->onTabShow();
    EXPECT_TRUE(QTest::qWaitFor([video] { return video->temperatureMeasurementDockHeader()->isStateMachineRunning(); }));
    // The destructor stores the layout.
    EventTrace::clear();
    UIRecord().setDockStateVideoAnalyz(QByteArray());
    delete window;
    EXPECT_TRUE(EventTrace::events().isEmpty());
    EXPECT_FALSE(UIRecord().dockStateVideoAnalyz().isEmpty());
}

TEST_F(FileAnalysisTabTest, StoreLayoutCallsOverrides)
{
    RecordingFileTab window;
    ASSERT_TRUE(window.initModule());
    EventTrace::clear();
    window.storeLayout();
    EXPECT_EQ(EventTrace::events(), QStringList{QStringLiteral("RecordingFileTab::saveDockState")});
    MateTakedAnlyzWidgetMag* pictures = window.controller()->pictureController();
    EXPECT_TRUE(pictures->resultDock()->isHidden());
    EXPECT_TRUE(pictures->infoDock()->isHidden());
    EventTrace::clear();
    window.restoreLayout();
    EXPECT_TRUE(EventTrace::events().isEmpty());
    // Both headers run again; neither buddy was checked, so the information dock's is clicked.
    EXPECT_TRUE(QTest::qWaitFor([pictures] {
        return pictures->resultDockHeader()->isStateMachineRunning()
               && pictures->infoDockHeader()->isStateMachineRunning();
    }));
    EXPECT_TRUE(QTest::qWaitFor([pictures] {
        return pictures->infoDockHeader()->buddyButton() && pictures->infoDockHeader()->buddyButton()->isChecked();
    }));
}

TEST_F(FileAnalysisTabTest, PageWindowsStoreTheirDockStates)
{
    PicAnalyzeTabWindow pictures;
    VideoAnalyzTabWindow videos;
    EXPECT_TRUE(pictures.savedDockState().isEmpty());
    EXPECT_TRUE(videos.savedDockState().isEmpty());
    // Without a dock host nothing is written.
    pictures.saveDockState();
    videos.saveDockState();
    EXPECT_TRUE(UIRecord().dockState().isEmpty());
    EXPECT_TRUE(UIRecord().dockStateVideoAnalyz().isEmpty());
    pictures.setAreaWidget(new QLabel, TabWindow::DockArea);
    videos.setAreaWidget(new QLabel, TabWindow::DockArea);
    pictures.saveDockState();
    videos.saveDockState();
    EXPECT_EQ(pictures.savedDockState(), pictures.dockMainWindow()->saveState(0));
    EXPECT_EQ(videos.savedDockState(), videos.dockMainWindow()->saveState(0));
    EXPECT_TRUE(pictures.restoreDockState(pictures.savedDockState(), 0));
    FileAnalysisTabWindow empty;
    EXPECT_FALSE(empty.restoreDockState(QByteArray(), 0));
    EXPECT_TRUE(empty.savedDockState().isEmpty());
    EXPECT_EQ(empty.dockMainWindow(), nullptr);
}

TEST_F(FileAnalysisTabTest, DeviceTip)
{
    struct Row
    {
        const char* name;
        QString serial, model;
        bool serialShown, modelShown;
    };
    const Row rows[] = {
        {"both", QStringLiteral("SN123"), QStringLiteral("Model X"), true, true},
        {"model only", QString(), QStringLiteral("Model X"), false, true},
        {"none", QString(), QString(), false, false},
    };
    for (const Row& row : rows) {
        HintLabel label;
        label.setDeviceInfo({row.serial, row.model});
        DeviceMoreInfoTip* tip = label.tip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(!tip->findChild<QLabel*>(QStringLiteral("serialNoLabel"))->isHidden(), row.serialShown) << row.name;
        EXPECT_EQ(!tip->findChild<QLabel*>(QStringLiteral("serialNoVarLabel"))->isHidden(), row.serialShown) << row.name;
        EXPECT_EQ(!tip->findChild<QLabel*>(QStringLiteral("deviceTypeLabel"))->isHidden(), row.modelShown) << row.name;
        EXPECT_EQ(!tip->findChild<QLabel*>(QStringLiteral("deviceTypeVarLabel"))->isHidden(), row.modelShown) << row.name;
    }

    QWidget host;
    host.move(600, 400);
    auto* label = new HintLabel(&host);
    label->move(50, 30);
    label->resize(120, 20);
    label->setDeviceInfo({QStringLiteral("<b>x</b>"), QStringLiteral("M")});
    host.show();
    DeviceMoreInfoTip* tip = label->tip();
    EXPECT_EQ(tip->size(), QSize(380, 60));
    EXPECT_TRUE(tip->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(tip->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(tip->isWindow());
    EXPECT_FALSE(tip->isVisible());
    const QPoint g = label->mapToGlobal(QPoint(0, 0));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), g + QPoint(5, 5));
    QApplication::sendEvent(label, &help);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->pos(), QPoint(g.x() - 356, g.y() - 64));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_FALSE(tip->isVisible());
    QTest::mousePress(label, Qt::LeftButton);
    EXPECT_TRUE(tip->isVisible());
    // The serial number is shown as the characters it holds.
    auto* serial = tip->findChild<QLabel*>(QStringLiteral("serialNoVarLabel"));
    EXPECT_EQ(serial->textFormat(), Qt::PlainText);
    EXPECT_EQ(serial->text(), QStringLiteral("<b>x</b>"));
    // The tip goes with its label.
    QPointer<DeviceMoreInfoTip> guard(tip);
    delete label;
    EXPECT_TRUE(guard.isNull());
}

