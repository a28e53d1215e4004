// The live window's centre without a camera and with the real-time curve of three rules fed
// with a minute of samples; the live camera tool bar idle and streaming (on a 256 x 192 stream); the panels of the
// recording: the recording panel without a stream, streaming
// (ranges listed, frame rates shown) and recording; the frame-rate dialog for a 25 fps
// camera; the recording folder dialog after a confirm refused for too little space; and the
// live status bar with its range box.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/PublicChart/View/linechartbase.h"
#include "app/ui/uvcAnalyze/recordvideocfgdlgs.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcanalyztabwindow.h"
#include "app/ui/uvcAnalyze/uvcanalyzwidgetmag.h"
#include "app/ui/uvcAnalyze/uvcanalyzestatusbar.h"
#include "app/ui/uvcAnalyze/uvcanalyzetoolbar.h"
#include "app/ui/uvcAnalyze/uvcrecordvideowidget.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/os/osservices.h"
#include "tests/screens/gallery.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include <cmath>

using namespace Tarvik;

namespace {

// The ground the live window gives its centre and its bars.
const QColor kLiveGround(0x26, 0x29, 0x2E);

// The panel as it stands while a stream runs, shared by the streaming and recording screens. A
// change here therefore alters both pictures.
UvcRecordVideoWidget* streamingPanel()
{
    auto* panel = new UvcRecordVideoWidget;
    panel->setDeviceStreamInfo(256, 192, 25);
    panel->setTempRangeChangedBoxEnable(true);
    // The first argument is the range in use and the braces hold the ranges on offer, so the first
    // has to be one of the list.
    panel->initTempRangeCombobox(USBTempMeasureCapabilities::TempRangeMinus20To150,
                                 {USBTempMeasureCapabilities::TempRangeMinus20To150,
                                  USBTempMeasureCapabilities::TempRange100To350,
                                  USBTempMeasureCapabilities::TempRange0To650});
    panel->setTimeFrameRate(25.0);
    // A little below the nominal 25 set above, so the two rates can be told apart on the panel.
    panel->onRenderingFrameRateChanged(24.84);
    return panel;
}

// The rules of the curve: the whole-picture rule and three points, kept with the widget.
class LiveCurveRules : public QObject
{
public:
    // Gives the curve a material with rules but no file behind it. The object is a child of the
    // widget that uses it, so the model pointer handed to that widget stays valid as long as the
    // widget lives.
    explicit LiveCurveRules(QObject* parent) : QObject(parent)
    {
        material.setFileType(2);
        RuleInfo info;
        info.strName = "Global";
        material.addRule(new Rule(0, RuleType_Global, info));
        for (int id = 1; id <= 3; ++id) {
            // Gives P1, P2 and P3. The curve-shown screen builds its sample keys from the same
            // names and ids, so both places have to change together.
            info.strName = "P" + std::to_string(id);
            material.addRule(new Rule(id, RuleType_Point, info));
        }
        // Done after the rules are added, so the model gets a material that is already complete.
        params.setTakedMaterial(&material);
    }
    // Declared before params, which is given its address: members are destroyed in reverse order,
    // so the model goes first and its material is still there.
    IRTakedMaterial material;
    ParamSettingModel params;
};

// The centre with the tab window it needs, used by both screens of the widget. The tab becomes a
// child of the centre, so the caller has just one object to own.
UvcAnalyzeCentralWidget* centralWidget()
{
    auto* central = new UvcAnalyzeCentralWidget;
    auto* tab = new UVCAnalyzTabWindow;
    tab->setParent(central);
    // Hidden so that the tab does not lie over the centre in the picture.
    tab->hide();
    central->setTabWindow(tab);
    return central;
}

// Registers the factories during static initialisation. Values that would otherwise depend on the
// machine, such as the time of day, the frame rate or the free disk space, are fed in by the
// factories, so that a screen looks alike on every run.
const bool uvcliveRegistered = [] {
    Screens::registerScreen(QStringLiteral("UvcAnalyzeCentralWidget"), QStringLiteral("no-camera"),
                            [](Screens::GalleryContext&) { return Screens::onGround(centralWidget(), kLiveGround); });
    Screens::registerScreen(QStringLiteral("UvcAnalyzeCentralWidget"), QStringLiteral("curve-shown"),
                            [](Screens::GalleryContext& context) {
                                UvcAnalyzeCentralWidget* central = centralWidget();
                                auto* rules = new LiveCurveRules(central);
                                // The rules are in place before the curve is shown and before the
                                // first sample arrives.
                                central->setParamSettingModel(&rules->params);
                                central->onSetRealTimeCurveVisible();
                                const qint64 start = context.now().toMSecsSinceEpoch();
                                // The clock stands still at the time of the first sample. start is
                                // captured by value because the widget keeps the function after
                                // this factory has returned.
                                central->setClockForTests([start] { return start; });
                                // A minute of frames at 10 per second: three warming points.
                                for (int frame = 1; frame <= 600; ++frame) {
                                    // Frame 1 falls on start itself and frame 600 on start +
                                    // 59,900 ms, so the samples span just under a minute. The cast
                                    // keeps the arithmetic in 64 bits.
                                    const qint64 ms = start + qint64(frame - 1) * 100;
                                    publicchartwork::SampleRecord values;
                                    for (int id = 1; id <= 3; ++id) {
                                        const std::string name = "P" + std::to_string(id);
                                        // Each point starts higher and climbs faster than the one
                                        // before, which keeps the curves apart. P1 goes from 26.01
                                        // at frame 1 to 32 at frame 600, and P3 from 38.03 to 56.
                                        const double base = 20.0 + 6.0 * id + frame * 0.01 * id;
                                        // The sine adds a swing of 2 degrees either way, with a
                                        // period of about 251 frames or 25 seconds, so a little
                                        // over two waves fit into the picture. The series with
                                        // keys 1 and 2 follow the base without the swing.
                                        values[publicchartwork::makeSeriesKey(name, 0)] = base + 2.0 * std::sin(frame / 40.0);
                                        values[publicchartwork::makeSeriesKey(name, 1)] = base - 1.5;
                                        values[publicchartwork::makeSeriesKey(name, 2)] = base + 0.5;
                                    }
                                    std::map<std::string, publicchartwork::CurveIdentity> points;
                                    // Ties the series key of each point to its rule, for example
                                    // "P1+0" to {1, 1}. The key is put together by hand here, so
                                    // it has to match the form the curve uses for series 0. The
                                    // whole-picture rule gets no samples and no entry.
                                    for (unsigned id = 1; id <= 3; ++id)
                                        points["P" + std::to_string(id) + "+0"] = {1, id};
                                    central->appendRealtimeSample(ms, frame, values, points);
                                }
                                // The chart draws on its refresh timer: its ticks run at once.
                                QTimer::singleShot(0, central, [central] {
                                    // An unchecked cast: the real-time curve's chart has to be a
                                    // LineChartBase, or the calls below are undefined.
                                    auto* chart = static_cast<publicchartwork::LineChartBase*>(
                                        central->realtimeCurve()->chart());
                                    // Runs four ticks in a row without waiting for the chart's
                                    // timer. The slot is found by its name at run time, so
                                    // renaming it would not break the build; the call would just
                                    // fail and the curve stay undrawn.
                                    for (int tick = 0; tick < 4; ++tick)
                                        QMetaObject::invokeMethod(chart, "onChartUpdateTimer", Qt::DirectConnection);
                                    chart->drawChart();
                                });
                                return Screens::onGround(central, kLiveGround);
                            });
    Screens::registerScreen(QStringLiteral("UvcRecordVideoWidget"), QStringLiteral("no-stream"),
                            [](Screens::GalleryContext&) { return new UvcRecordVideoWidget; });
    Screens::registerScreen(QStringLiteral("UvcRecordVideoWidget"), QStringLiteral("streaming"),
                            [](Screens::GalleryContext&) { return streamingPanel(); });
    Screens::registerScreen(QStringLiteral("UvcRecordVideoWidget"), QStringLiteral("recording"),
                            [](Screens::GalleryContext&) {
                                UvcRecordVideoWidget* panel = streamingPanel();
                                // One minute and five seconds into a recording.
                                QTime clock(3, 4, 5);
                                // Captured by reference, unlike the clock of the curve, so that
                                // the new time set below is seen by the panel. That makes it
                                // necessary to take the function away again before clock goes out
                                // of scope.
                                panel->setClockForTests([&clock] { return clock; });
                                panel->showRecordingUi();
                                panel->setRecordTimerRunning(true);
                                // Entered while the clock still reads 3:04:05, so that this is the
                                // time the recording starts from.
                                panel->changeToRecordState();
                                // From 3:04:05 to 3:05:10 is 65 seconds, which gives the 1:05 of
                                // recording time without any waiting.
                                clock = QTime(3, 5, 10);
                                // Runs one tick at once, so the elapsed time is brought up to the
                                // new clock. Like the chart's slot, it is looked up by name at run
                                // time.
                                QMetaObject::invokeMethod(panel, "onRecorderTimerTimeout");
                                // Stopped so that no later tick changes the time shown while the
                                // window is being looked at.
                                panel->setRecordTimerStop();
                                // Must come before the return: the function set above refers to
                                // the local clock, which ends with this factory.
                                panel->setClockForTests({});
                                return panel;
                            });
    // The notices of a custom frame rate: one the camera refused, and one outside 1 to 30.
    Screens::registerScreen(QStringLiteral("UvcRecordVideoWidget"), QStringLiteral("rate-refused"),
                            [](Screens::GalleryContext&) {
                                // Each arg call fills the lowest numbered place left in the text,
                                // so the order counts: 1 and 30 are the limits and 29 comes last.
                                // A translation may move the places around but has to keep their
                                // numbers.
                                return UvcRecordVideoWidget::createFrameRateNotice(
                                    nullptr, QCoreApplication::translate("Tarvik::UvcRecordVideoWidget",
                                                                         "Frame rate change faMsg")
                                                 .arg(1)
                                                 .arg(30)
                                                 .arg(29));
                            });
    Screens::registerScreen(QStringLiteral("UvcRecordVideoWidget"), QStringLiteral("rate-outside"),
                            [](Screens::GalleryContext&) {
                                // Takes just the two limits, 1 and 30. They are written out here
                                // and in the notice above, so a change of the permitted range has
                                // to be made in both.
                                return UvcRecordVideoWidget::createFrameRateNotice(
                                    nullptr,
                                    QCoreApplication::translate("Tarvik::UvcRecordVideoWidget", "EnterFrameRateMsg")
                                        .arg(1)
                                        .arg(30));
                            });
    // The notice is created directly with no parent, so no camera has to be unplugged and the
    // caller becomes its owner.
    Screens::registerScreen(QStringLiteral("UvcAnalyzWidgetMag"), QStringLiteral("camera-disconnected"),
                            [](Screens::GalleryContext&) { return UvcAnalyzWidgetMag::createDisconnectNotice(nullptr); });
    Screens::registerScreen(QStringLiteral("RecordVideoFrameRateCfgDlg"), QStringLiteral("25fps"),
                            [](Screens::GalleryContext&) {
                                auto* dialog = new RecordVideoFrameRateCfgDlg;
                                // Set before the dialog is returned, so the picture shows it with
                                // the limit of a 25 fps camera.
                                dialog->setMaxFrameRate(25);
                                return dialog;
                            });
    Screens::registerScreen(QStringLiteral("RecordVideoPathCfgDlg"), QStringLiteral("no-space-warning"),
                            [](Screens::GalleryContext& context) {
                                auto* dialog = new RecordVideoPathCfgDlg;
                                // cleanPath drops a slash at the end, if there is one, and one is
                                // added again. The path therefore ends in a single slash either
                                // way.
                                dialog->videoPathSelectEdit()->setPath(QDir::cleanPath(context.homePath()) +
                                                                       QStringLiteral("/"));
                                // 1073741824 bytes are 1024 * 1024 * 1024, or 1 GiB. Faking the
                                // free space makes the refusal independent of the disk the gallery
                                // runs on.
                                Os::TestControl::setFreeBytes(1073741824);
                                // click runs the connected slots before it returns, so the space
                                // check sees the faked value and it can be cleared on the next
                                // line. Cleared any earlier, the real disk would decide whether
                                // the warning appears.
                                dialog->GetConfirmBtn()->click();
                                Os::TestControl::clearFreeBytes();
                                return dialog;
                            });
    Screens::registerScreen(QStringLiteral("UvcAnalyzeStatusBar"), QStringLiteral("built"),
                            [](Screens::GalleryContext&) {
                                auto* bar = new UvcAnalyzeStatusBar;
                                // Comes before the range box and the mode button are used below.
                                bar->initRangeControls();
                                // Adds a single range by hand, as there is no camera to report its
                                // own. The degree sign is written as an escape, so the text does
                                // not depend on the encoding of the source file.
                                bar->rangeBox()->AddItem(QStringLiteral("-20\u00b0C~150\u00b0C"), QString(), 2);
                                bar->agcModeButton()->show();
                                // Given a size here because no live window lays the bar out.
                                bar->resize(900, 48);
                                // On the ground the live window gives its bars.
                                return Screens::onGround(bar, kLiveGround);
                            });
    Screens::registerScreen(QStringLiteral("UvcAnalyzeToolBar"), QStringLiteral("idle"), [](Screens::GalleryContext&) {
        auto* bar = new UvcAnalyzeToolBar;
        // The same size as in the streaming screen, so the two pictures differ by state alone.
        bar->resize(1100, 40);
        return bar;
    });
    Screens::registerScreen(QStringLiteral("UvcAnalyzeToolBar"), QStringLiteral("streaming"),
                            [](Screens::GalleryContext&) {
                                auto* bar = new UvcAnalyzeToolBar;
                                // Calls the bar's own handler for a starting stream, then gives it
                                // the resolution, in the order start first and size second. 256 by
                                // 192 is also the stream size of the recording panel above.
                                bar->onStartTakingStream();
                                bar->checkIsrResolution(256, 192);
                                bar->resize(1100, 40);
                                return bar;
                            });
    return true;
}();

} // namespace
