// The live camera tool bar idle and streaming (on a 256 x 192 stream); the panels of the
// recording: the recording panel without a stream, streaming
// (ranges listed, frame rates shown) and recording; the frame-rate dialog for a 25 fps
// camera; the recording folder dialog after a confirm refused for too little space; and the
// live status bar with its range box.
#include "app/ui/uvcAnalyze/recordvideocfgdlgs.h"
#include "app/ui/uvcAnalyze/uvcanalyzestatusbar.h"
#include "app/ui/uvcAnalyze/uvcanalyzetoolbar.h"
#include "app/ui/uvcAnalyze/uvcrecordvideowidget.h"
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/os/osservices.h"
#include "tests/screens/gallery.h"

#include <QDir>
#include <QPushButton>
#include <QTime>

using namespace Tarvik;

namespace {

UvcRecordVideoWidget* streamingPanel()
{
    auto* panel = new UvcRecordVideoWidget;
    panel->setDeviceStreamInfo(256, 192, 25);
    panel->setTempRangeChangedBoxEnable(true);
    panel->initTempRangeCombobox(USBTempMeasureCapabilities::TempRangeMinus20To150,
                                 {USBTempMeasureCapabilities::TempRangeMinus20To150,
                                  USBTempMeasureCapabilities::TempRange100To350,
                                  USBTempMeasureCapabilities::TempRange0To650});
    panel->setTimeFrameRate(25.0);
    panel->onRenderingFrameRateChanged(24.84);
    return panel;
}

const bool registered = [] {
    Screens::registerScreen(QStringLiteral("UvcRecordVideoWidget"), QStringLiteral("no-stream"),
                            [](Screens::GalleryContext&) { return new UvcRecordVideoWidget; });
    Screens::registerScreen(QStringLiteral("UvcRecordVideoWidget"), QStringLiteral("streaming"),
                            [](Screens::GalleryContext&) { return streamingPanel(); });
    Screens::registerScreen(QStringLiteral("UvcRecordVideoWidget"), QStringLiteral("recording"),
                            [](Screens::GalleryContext&) {
                                UvcRecordVideoWidget* panel = streamingPanel();
                                // One minute and five seconds into a recording.
                                QTime clock(3, 4, 5);
                                panel->setClockForTests([&clock] { return clock; });
                                panel->showRecordingUi();
                                panel->setRecordTimerRunning(true);
                                panel->changeToRecordState();
                                clock = QTime(3, 5, 10);
                                QMetaObject::invokeMethod(panel, "onRecorderTimerTimeout");
                                panel->setRecordTimerStop();
                                panel->setClockForTests({});
                                return panel;
                            });
    Screens::registerScreen(QStringLiteral("RecordVideoFrameRateCfgDlg"), QStringLiteral("25fps"),
                            [](Screens::GalleryContext&) {
                                auto* dialog = new RecordVideoFrameRateCfgDlg;
                                dialog->setMaxFrameRate(25);
                                return dialog;
                            });
    Screens::registerScreen(QStringLiteral("RecordVideoPathCfgDlg"), QStringLiteral("no-space-warning"),
                            [](Screens::GalleryContext& context) {
                                auto* dialog = new RecordVideoPathCfgDlg;
                                dialog->videoPathSelectEdit()->setPath(QDir::cleanPath(context.homePath()) +
                                                                       QStringLiteral("/"));
                                Os::TestControl::setFreeBytes(1073741824);
                                dialog->GetConfirmBtn()->click();
                                Os::TestControl::clearFreeBytes();
                                return dialog;
                            });
    Screens::registerScreen(QStringLiteral("UvcAnalyzeStatusBar"), QStringLiteral("built"),
                            [](Screens::GalleryContext&) {
                                auto* bar = new UvcAnalyzeStatusBar;
                                // The ground the live window gives its bars.
                                bar->setAttribute(Qt::WA_StyledBackground);
                                bar->setStyleSheet(QStringLiteral("QWidget#UvcAnalyzeStatusBar{background-color: #26292E;}"));
                                bar->initRangeControls();
                                bar->rangeBox()->AddItem(QStringLiteral("-20\u00b0C~150\u00b0C"), QString(), 2);
                                bar->agcModeButton()->show();
                                bar->resize(900, 48);
                                return bar;
                            });
    Screens::registerScreen(QStringLiteral("UvcAnalyzeToolBar"), QStringLiteral("idle"), [](Screens::GalleryContext&) {
        auto* bar = new UvcAnalyzeToolBar;
        bar->resize(1100, 40);
        return bar;
    });
    Screens::registerScreen(QStringLiteral("UvcAnalyzeToolBar"), QStringLiteral("streaming"),
                            [](Screens::GalleryContext&) {
                                auto* bar = new UvcAnalyzeToolBar;
                                bar->onStartTakingStream();
                                bar->checkIsrResolution(256, 192);
                                bar->resize(1100, 40);
                                return bar;
                            });
    return true;
}();

} // namespace
