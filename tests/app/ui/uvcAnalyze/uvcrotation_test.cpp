// The live view's rotation on a simulated camera: every frame carries the view's angle (so a
// photo taken of it opens turned as it was shown), and the stored angle is what the view
// shows after a reconnect and after a restart of the window, for each of the four angles.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcanalyztabwindow.h"
#include "app/ui/uvcAnalyze/uvcconnectwidget.h"
#include "app/ui/uvcAnalyze/uvcinfrareddiagram.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/os/osservices.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_window.h"
#include "tests/fixtures/posted_waits.h"
// After the dialogs: the panel holds a pointer to one.
#include "app/ui/uvcAnalyze/uvcrecordvideowidget.h"

#include <QDir>
#include <QGraphicsPixmapItem>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

using namespace Tarvik;

class LiveRotation : public UvcLive::LiveWindow
{
protected:
    void SetUp() override
    {
        UvcLive::LiveWindow::SetUp();
        Os::TestControl::setFreeBytes(quint64(64) << 30);
        ASSERT_TRUE(folder.isValid());
        UserDataRecord().setCapPicturePath(folder.filePath(QStringLiteral("captures")));
        UserDataRecord().setUvcDeviceRotateAngle(QStringLiteral("0"));
    }
    void TearDown() override
    {
        UserDataRecord().setUvcDeviceRotateAngle(QStringLiteral("0"));
        Os::TestControl::clearFreeBytes();
        UvcLive::LiveWindow::TearDown();
    }
    // The angle the view turns the live picture by.
    double shownAngle() const
    {
        const QGraphicsPixmapItem* picture =
            mag->centralWidget()->previewWidget()->infraredDiagram()->scene()->pictureItem();
        return picture ? std::fmod(picture->rotation() + 360.0, 360.0) : -1.0;
    }
    // The angle the newest frame carries.
    double frameAngle() const
    {
        TakedMaterial* frame = mag->liveModel()->getTakedMaterial();
        if (!frame)
            return -1.0;
        ImageResolution resolution;
        frame->getImageResolution(resolution);
        return resolution.scale;
    }
    void expectAngle(double angle, const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(shownAngle(), angle) << "the view";
        EXPECT_EQ(frameAngle(), angle) << "the frame";
        EXPECT_EQ(mag->paramModel()->getRotation(), angle) << "the parameter model";
    }
    // The window made anew, as after a restart of the program, and the camera connected.
    bool restartWindow()
    {
        tab.reset();
        tab = std::make_unique<UVCAnalyzTabWindow>();
        if (!tab->initModule())
            return false;
        mag = tab->manager();
        mag->setClockForTests([this] { return clockMs + 40 * qint64(mag->handledFrames()); });
        QObject::connect(mag, &UvcAnalyzWidgetMag::signalStartTakingStream, [this] { events << "start"; });
        QObject::connect(mag, &UvcAnalyzWidgetMag::signalStopTakingStream, [this] { events << "stop"; });
        return connectCamera() && pushFrames(2);
    }

    QTemporaryDir folder;
};

TEST_F(LiveRotation, EveryFrameCarriesTheViewsAngleAndAPhotoOpensTurnedAsShown)
{
    plugCamera(256, 192);
    ASSERT_TRUE(connectCamera());
    ASSERT_TRUE(pushFrames(2));
    expectAngle(0, "as connected");
    for (double angle : {90.0, 180.0, 270.0, 0.0}) {
        SCOPED_TRACE(angle);
        mag->onRotate90Degree();
        ASSERT_TRUE(pushFrames(2));
        expectAngle(angle, "after a quarter turn");
        EXPECT_EQ(UserDataRecord().uvcDeviceRotateAngle(), int(angle));

        // The photo of the turned view: it opens turned by the same angle, its sides swapped
        // on the picture page at a quarter and three quarters.
        const QDir captures(folder.filePath(QStringLiteral("captures")));
        const QStringList before = captures.entryList({QStringLiteral("IR_*.jpeg")}, QDir::Files);
        mag->onCapturePic();
        const QStringList after = captures.entryList({QStringLiteral("IR_*.jpeg")}, QDir::Files);
        ASSERT_EQ(after.size(), before.size() + 1);
        QString photo;
        for (const QString& name : after)
            if (!before.contains(name))
                photo = captures.filePath(name);
        MaterialParseFactory factory;
        std::unique_ptr<TakedMaterial> opened(factory.createMaterial(photo.toStdString(), {}));
        ASSERT_NE(opened, nullptr);
        ImageResolution resolution;
        opened->getImageResolution(resolution);
        EXPECT_EQ(resolution.scale, angle) << "the photo's angle";
        InfraredDiagram page;
        page.resize(800, 800);
        const bool swapped = angle == 90.0 || angle == 270.0;
        // Its picture is stored turned; its raw frame is the camera's, which the picture page
        // analyses and turns by the stored angle.
        EXPECT_EQ(resolution.thermalSize.width, swapped ? 192 : 256) << "the stored picture's width";
        EXPECT_EQ(resolution.thermalSize.height, swapped ? 256 : 192) << "the stored picture's height";
        ASSERT_EQ(resolution.rawSize.width, 256);
        ASSERT_EQ(resolution.rawSize.height, 192);
        page.setImage(QImage(resolution.rawSize.width, resolution.rawSize.height, QImage::Format_RGB32));
        page.rotateAndFit(resolution.scale);
        const QRectF shown = page.scene()->pictureItem()->sceneBoundingRect();
        EXPECT_EQ(qRound(shown.width()), swapped ? 192 : 256) << "the opened photo's width on the page";
        EXPECT_EQ(qRound(shown.height()), swapped ? 256 : 192) << "the opened photo's height on the page";
    }
}

// A recording made with the view turned keeps the angle where a photo keeps it (its device
// record), so that its frames open turned by it: the parameter model of a played frame, which
// the video page turns its picture by, reads the angle back.
TEST_F(LiveRotation, ARecordingKeepsTheViewsAngle)
{
    plugCamera(256, 192);
    ASSERT_TRUE(connectCamera());
    ASSERT_TRUE(pushFrames(2));
    for (double angle : {90.0, 180.0, 270.0, 0.0}) {
        SCOPED_TRACE(angle);
        mag->onRotate90Degree();
        ASSERT_TRUE(pushFrames(2));
        ASSERT_EQ(mag->paramModel()->getRotation(), angle);
        const QString name = QStringLiteral("turned_%1").arg(int(angle));
        const QString recordings = folder.filePath(name);
        ASSERT_TRUE(QDir().mkpath(recordings));
        mag->centralWidget()->recordWidget()->showRecordingUi();
        mag->onStartRVRecorder(recordings, 30);
        ASSERT_TRUE(mag->centralWidget()->isRecording());
        ASSERT_TRUE(pushFrames(10));
        mag->onStopRVRecorder();
        const QString file = recordings + QStringLiteral("/TR_001.hrv");
        ASSERT_TRUE(PostedWaits::waitFor([&] { return QDir(recordings).entryList(QDir::Files) == QStringList{QStringLiteral("TR_001.hrv")}; }));
        OndraSDK::ZelRVPlayer player;
        std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> first;
        ASSERT_TRUE(player.openFileRV(file.toStdString()));
        ASSERT_TRUE(player.prepare(first));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->deviceInfo.generalValue, int32_t(angle * 64));
        OfflinePicTakedMaterial frame(first);
        ParamSettingModel played;
        played.setTakedMaterial(&frame);
        EXPECT_EQ(played.getRotation(), angle);
        played.setTakedMaterial(nullptr);
    }
}

TEST_F(LiveRotation, TheStoredAngleIsShownAfterAReconnectAndAfterARestart)
{
    plugCamera(256, 192);
    ASSERT_TRUE(connectCamera());
    ASSERT_TRUE(pushFrames(2));
    mag->onRotate90Degree();
    ASSERT_TRUE(pushFrames(1));
    ASSERT_EQ(UserDataRecord().uvcDeviceRotateAngle(), 90);

    // Disconnected and connected again: the view comes back at the stored angle, and the next
    // quarter turn goes on from there.
    mag->centralWidget()->connectWidget()->onDisconnectDevice();
    ASSERT_TRUE(connectCamera());
    ASSERT_TRUE(pushFrames(2));
    expectAngle(90, "after a reconnect");
    mag->onRotate90Degree();
    ASSERT_TRUE(pushFrames(1));
    expectAngle(180, "turned after the reconnect");
    EXPECT_EQ(UserDataRecord().uvcDeviceRotateAngle(), 180);

    // A new window on each stored angle.
    for (int stored : {0, 90, 180, 270}) {
        SCOPED_TRACE(stored);
        mag->centralWidget()->connectWidget()->onDisconnectDevice();
        UserDataRecord().setUvcDeviceRotateAngle(QString::number(stored));
        ASSERT_TRUE(restartWindow());
        expectAngle(stored, "after a restart");
    }
}

} // namespace
