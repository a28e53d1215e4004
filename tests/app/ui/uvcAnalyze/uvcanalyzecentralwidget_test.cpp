// The live analysis central widget: the 100 ms sampling grid of the real-time curve, the curve
// shown with the rules and its three questions, the device change, the unplug handler, the
// toast over the window, the recording check and the progress overlay (a second begin reuses
// the shown one), the pass-throughs to the recording panel and the chart panel, the curve's
// export data and rule list, and the live model's camera handed to the connect panel.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/rule.h"
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/PublicChart/View/sourcedatamodel.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcconnectwidget.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/uvcAnalyze/uvcrecordvideowidget.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "app/ui/uvcAnalyze/uvcanalyztabwindow.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <functional>
#include <memory>

namespace {

using namespace Tarvik;
using BrixControl::Testing::ModalCall;
using BrixControl::Testing::ScopedModalAnswerer;

class LiveCentralWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->setGeometry(100, 50, 1000, 760);
        central = new UvcAnalyzeCentralWidget;
        central->setParent(window.get());
        tab = std::make_unique<UVCAnalyzTabWindow>();
        central->setTabWindow(tab.get());
        central->setClockForTests([] { return qint64(0); });
        BrixControl::Testing::clearModalCalls();
        // Three rules besides the whole-picture rule.
        material = std::make_unique<IRTakedMaterial>();
        material->setFileType(2);
        RuleInfo info;
        material->addRule(new Rule(0, RuleType_Global, info));
        for (int id = 1; id <= 3; ++id) {
            info.strName = "P" + std::to_string(id);
            material->addRule(new Rule(id, RuleType_Point, info));
        }
        ASSERT_TRUE(params.setTakedMaterial(material.get()));
        central->setParamSettingModel(&params);
    }
    void TearDown() override
    {
        publicchartwork::AdvancedSequenceChart::TestControl::record(false);
        window.reset();
        tab.reset();
    }

    // Frames every 40 ms from frame 1 at time 0; the times whose samples were taken.
    std::vector<qint64> feed(int frames)
    {
        std::vector<qint64> taken;
        for (int frame = 1; frame <= frames; ++frame) {
            const qint64 ms = qint64(frame - 1) * 40;
            if (central->appendRealtimeSample(ms, frame, {{"P1_max", 30.0 + frame}}, {}))
                taken.push_back(ms);
        }
        return taken;
    }
    int samples() const
    {
        publicchartwork::SourceDataModel* model = central->realtimeCurve()->model();
        return model ? model->sampleCount() : 0;
    }
    void showCurve()
    {
        ASSERT_FALSE(central->isRealtimeCurveVisible());
        central->onSetRealTimeCurveVisible();
        ASSERT_TRUE(central->isRealtimeCurveVisible());
    }
    // Answers the curve questions with yes or no and records their texts.
    std::unique_ptr<ScopedModalAnswerer> answer(bool yes)
    {
        return std::make_unique<ScopedModalAnswerer>([this, yes](QDialog* dialog, const ModalCall& call) {
            QStringList texts;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                texts << label->text();
            questions << call.className + QLatin1Char(':') + texts.join(QLatin1Char('|'));
            if (yes)
                dialog->accept();
            else
                dialog->reject();
            return dialog->result();
        });
    }

    std::unique_ptr<QWidget> window;
    std::unique_ptr<UVCAnalyzTabWindow> tab;
    UvcAnalyzeCentralWidget* central = nullptr;
    std::unique_ptr<IRTakedMaterial> material;
    ParamSettingModel params;
    QStringList questions;
};

TEST_F(LiveCentralWidget, SamplesFollowTheHundredMillisecondGrid)
{
    EXPECT_FALSE(central->isRealtimeCurveVisible());
    const std::vector<qint64> grid{0, 120, 200, 320, 400, 520};
    EXPECT_EQ(feed(14), grid);
    EXPECT_EQ(samples(), 0) << "nothing is added while the curve is hidden";
    showCurve();
    EXPECT_EQ(feed(14), grid);
    EXPECT_EQ(samples(), 6);
}

TEST_F(LiveCentralWidget, CurveShownWithTheRulesAndKeptOnNo)
{
    publicchartwork::AdvancedSequenceChart::TestControl::record(true);
    showCurve();
    const auto& changes = publicchartwork::AdvancedSequenceChart::TestControl::ruleChanges();
    ASSERT_EQ(changes.size(), 4u) << "one entry per rule of the parameter model";
    EXPECT_EQ(changes[1].name, "P1");
    feed(14);
    const auto no = answer(false);
    central->onSetRealTimeCurveVisible();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("Hide the curve? Its data will be discarded."))) << questions[0].toStdString();
    EXPECT_TRUE(central->isRealtimeCurveVisible());
    EXPECT_EQ(samples(), 6);
}

TEST_F(LiveCentralWidget, HidingTheCurveOnYesDiscardsItsData)
{
    showCurve();
    feed(14);
    const auto yes = answer(true);
    emit central->realtimeCurve()->signalHideCurve();
    EXPECT_FALSE(central->isRealtimeCurveVisible());
    EXPECT_EQ(samples(), 0);
}

TEST_F(LiveCentralWidget, ConfirmDiscardCurves)
{
    {
        const auto no = answer(false);
        EXPECT_TRUE(central->confirmDiscardCurves()) << "hidden curve: nothing to ask";
        EXPECT_TRUE(questions.isEmpty());
        showCurve();
        feed(3);
        EXPECT_FALSE(central->confirmDiscardCurves());
        EXPECT_TRUE(central->isRealtimeCurveVisible());
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].contains(QStringLiteral("The real-time curve's data will be discarded. Continue?")));
    }
    const auto yes = answer(true);
    EXPECT_TRUE(central->confirmDiscardCurves());
    EXPECT_FALSE(central->isRealtimeCurveVisible());
    EXPECT_EQ(samples(), 0);
}

TEST_F(LiveCentralWidget, DeviceChangeAsksAboutTheCurve)
{
    QStringList stops;
    QObject::connect(central->connectWidget(), &UvcConnectWidget::signalStopTakeStream, [&] { stops << "stop"; });
    {
        const auto no = answer(false);
        emit central->connectWidget()->signalChangeDevice(2);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].contains(QStringLiteral("The current camera is disconnected and the chosen one is connected."))) << "the panel's own question";
        EXPECT_TRUE(stops.isEmpty());
    }
    showCurve();
    feed(3);
    questions.clear();
    {
        const auto no = answer(false);
        emit central->connectWidget()->signalChangeDevice(2);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].contains(QStringLiteral("Connecting another camera discards the real-time curve's data. Continue?")));
        EXPECT_TRUE(central->isRealtimeCurveVisible());
        EXPECT_TRUE(stops.isEmpty());
    }
    const auto yes = answer(true);
    emit central->connectWidget()->signalChangeDevice(2);
    EXPECT_FALSE(central->isRealtimeCurveVisible());
    EXPECT_EQ(samples(), 0);
    EXPECT_EQ(stops, QStringList{QStringLiteral("stop")});
}

TEST_F(LiveCentralWidget, UnplugClearsThePreviewBeforeReporting)
{
    int refreshesSeen = -1;
    const int before = central->previewWidget()->overlayRefreshCount();
    QObject::connect(central, &UvcAnalyzeCentralWidget::signalUsbDeviceBreakOff,
                     [&] { refreshesSeen = central->previewWidget()->overlayRefreshCount(); });
    emit central->connectWidget()->signalUsbDeviceBreakOff();
    EXPECT_GT(refreshesSeen, before);
}

TEST_F(LiveCentralWidget, ToastOverTheWindow)
{
    BrixControl::Testing::recordLogs(true);
    central->showMessage(BrixControl::CNomalMessage::Warning, QStringLiteral("first"));
    ASSERT_NE(central->toast(), nullptr);
    EXPECT_FALSE(central->toast()->isVisible()) << "no shown window: the toast stays hidden";
    window->show();
    central->showMessage(BrixControl::CNomalMessage::Warning, QStringLiteral("first"));
    QPointer<BrixControl::CNomalMessage> toast = central->toast();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->isVisible());
    const QRect area = window->geometry();
    EXPECT_EQ(toast->mapToGlobal(QPoint(0, 0)),
              QPoint(area.left() + (area.width() - toast->width()) / 2, area.top() + 64));
    central->showMessage(BrixControl::CNomalMessage::Success, QStringLiteral("second"));
    EXPECT_EQ(central->toast(), toast.data()) << "the open toast is updated";
    EXPECT_EQ(toast->msgText(), QStringLiteral("second"));
    // The user closes it with its close button.
    auto* close = toast->findChild<QPushButton*>();
    ASSERT_NE(close, nullptr);
    close->click();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return toast.isNull(); }));
    central->showMessage(BrixControl::CNomalMessage::Failure, QStringLiteral("third"));
    ASSERT_NE(central->toast(), nullptr);
    EXPECT_EQ(central->toast()->msgText(), QStringLiteral("third"));
    BrixControl::Testing::recordLogs(false);
}

TEST_F(LiveCentralWidget, RecordingCheck)
{
    ScopedModalAnswerer answerer(BrixControl::Testing::accept());
    EXPECT_FALSE(central->isRecording());
    EXPECT_TRUE(central->checkNotRecording());
    EXPECT_TRUE(BrixControl::Testing::modalCalls().empty());
    central->recordWidget()->setDeviceStreamInfo(256, 192, 25);
    central->recordWidget()->showRecordingUi();
    EXPECT_TRUE(central->isRecording());
    EXPECT_FALSE(central->checkNotRecording());
    ASSERT_EQ(BrixControl::Testing::modalCalls().size(), 1u);
    EXPECT_EQ(BrixControl::Testing::modalCalls()[0].text, QStringLiteral("Recording is running. Please stop the recording first."));
    EXPECT_EQ(BrixControl::Testing::modalCalls()[0].size, 1);
}

TEST_F(LiveCentralWidget, UnitChangeRelabelsTheCurve)
{
    showCurve();
    ASSERT_NE(central->realtimeCurve()->model(), nullptr);
    EXPECT_EQ(central->realtimeCurve()->model()->unit(), publicchartwork::SourceDataModel::ChartCelsius);
    central->onLengthUnitChanged(InternationalSetting::Metre, InternationalSetting::Foot);
    EXPECT_FALSE(central->previewWidget()->isAgcRangeRefreshPending()) << "the length unit changes nothing";
    central->onTempUnitChanged(InternationalSetting::Celsius, InternationalSetting::Kelvin);
    EXPECT_EQ(central->realtimeCurve()->model()->unit(), publicchartwork::SourceDataModel::ChartKelvin);
    EXPECT_TRUE(central->previewWidget()->isAgcRangeRefreshPending())
        << "the colour bar is re-ranged in the new unit on the next AGC update";
    central->onTempUnitChanged(InternationalSetting::Kelvin, InternationalSetting::Fahrenheit);
    EXPECT_EQ(central->realtimeCurve()->model()->unit(), publicchartwork::SourceDataModel::ChartFahrenheit);
}

TEST_F(LiveCentralWidget, RuleSelectionChartAndRecordingPassThroughs)
{
    QObject other;
    central->onRuleSelected(&other, 3);
    EXPECT_EQ(central->chartWidget()->currentRuleId(), 3);
    central->onRuleSelected(central->chartWidget(), 2);
    EXPECT_EQ(central->chartWidget()->currentRuleId(), 3) << "the chart panel's own selection is not sent back";

    EXPECT_TRUE(central->chartWidget()->isHidden()) << "hidden once bound";
    central->onSetChartVisible(true);
    EXPECT_FALSE(central->chartWidget()->isHidden());
    central->onSetChartVisible(false);
    EXPECT_TRUE(central->chartWidget()->isHidden());

    central->recordWidget()->setDeviceStreamInfo(256, 192, 25);
    central->onCaptureBtnEnableChanged(false);
    EXPECT_FALSE(central->recordWidget()->snapshotButton()->isEnabled());
    central->onCaptureBtnEnableChanged(true);
    central->recordWidget()->setTempRangeChangedBoxEnable(true);
    central->enterRecordingState();
    EXPECT_FALSE(central->recordWidget()->rangeComboBox()->isEnabled());
    central->leaveRecordingState();
    EXPECT_TRUE(central->recordWidget()->rangeComboBox()->isEnabled());
}

// Each pass-through reaches the recording panel's operation of the same name.
TEST_F(LiveCentralWidget, RecordingPanelPassThroughs)
{
    using Range = USBTempMeasureCapabilities::TempRange;
    UvcRecordVideoWidget* panel = central->recordWidget();
    const struct
    {
        const char* name;
        std::function<void()> call;
        std::function<bool()> seen;
    } cases[] = {
        {"setDeviceStreamInfo", [&] { central->setDeviceStreamInfo(256, 192, 25); },
         [&] { return panel->deviceFrameRate() == 25 && panel->beginButton()->isEnabled(); }},
        {"setTimeFrameRate", [&] { central->setTimeFrameRate(12.5); },
         [&] { return panel->timeFrameRateLabel()->text().contains(QStringLiteral("12.5")); }},
        {"setFpgaDeviceEnable", [&] { central->setFpgaDeviceEnable(); },
         [&] { return !panel->customRadioButton()->isEnabled() && !panel->downButton()->isEnabled(); }},
        {"setAppDeviceEnable", [&] { central->setAppDeviceEnable(); },
         [&] { return panel->customRadioButton()->isEnabled() && panel->downButton()->isEnabled(); }},
        {"initTempRangeCombobox (ranges)", [&] { central->initTempRangeCombobox(Range(5), {Range(2), Range(5)}); },
         [&] { return panel->rangeComboBox()->count() == 2 && central->currentTempRangeId() == 5; }},
        {"initTempRangeCombobox (bounds)",
         [&] { central->initTempRangeCombobox(7u, {{3u, {-30.0f, 120.0f}}, {7u, {100.0f, 600.0f}}, {9u, {0.0f, 900.0f}}}); },
         [&] { return panel->rangeComboBox()->count() == 3 && central->currentTempRangeId() == 7; }},
        {"setCurrentTempRange", [&] { central->setCurrentTempRange(3); }, [&] { return central->currentTempRangeId() == 3; }},
        {"reSetCurrentTempRange", [&] { central->reSetCurrentTempRange(9); },
         [&] { return central->currentTempRangeId() == 9; }},
        {"setTempRangeChangedBoxEnable (false)", [&] { central->setTempRangeChangedBoxEnable(false); },
         [&] { return !panel->rangeComboBox()->isEnabled(); }},
        {"setTempRangeChangedBoxEnable (true)", [&] { central->setTempRangeChangedBoxEnable(true); },
         [&] { return panel->rangeComboBox()->isEnabled(); }},
        {"setRecordWidgetISREnabled", [&] { central->setRecordWidgetISREnabled(true); },
         [&] { return panel->isRecordWidgetISREnabled(); }},
        {"setFreezeDiagShowEnable (true)", [&] { central->setFreezeDiagShowEnable(true); },
         [&] { return panel->busyTip() && panel->busyTip()->isVisible(); }},
        {"setFreezeDiagShowEnable (false)", [&] { central->setFreezeDiagShowEnable(false); },
         [&] { return panel->busyTip() == nullptr; }},
        {"setRecordTimerRunning (true)", [&] { central->setRecordTimerRunning(true); },
         [&] { return panel->isRecordTimerRunning(); }},
        {"setRecordTimerRunning (false)", [&] { central->setRecordTimerRunning(false); },
         [&] { return !panel->isRecordTimerRunning(); }},
        {"setNoStreamState", [&] { central->setNoStreamState(); },
         [&] { return !panel->beginButton()->isEnabled() && !panel->snapshotButton()->isEnabled(); }},
    };
    for (const auto& c : cases) {
        c.call();
        EXPECT_TRUE(c.seen()) << c.name;
    }
}

// The chart panel gets the models; a null model leaves the one it has. Hiding the panel
// switches off exactly the models it was given.
TEST_F(LiveCentralWidget, ChartPanelModels)
{
    TempHistogramModel histogram;
    TempCurveModel curve;
    central->setTempHistogramModel(&histogram);
    central->setTempCurveModel(&curve);
    central->setTempHistogramModel(nullptr);
    central->setTempCurveModel(nullptr);
    histogram.setEnabled(true);
    curve.setEnabled(true);
    central->onSetChartVisible(false);
    EXPECT_FALSE(histogram.isEnabled());
    EXPECT_FALSE(curve.isEnabled());
}

TEST_F(LiveCentralWidget, RuleListReachesTheCurve)
{
    publicchartwork::AdvancedSequenceChart::TestControl::record(true);
    central->setRuleList({{7, "L7", 1}, {12, "R12", 1}});
    const auto& changes = publicchartwork::AdvancedSequenceChart::TestControl::ruleChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].id, 7);
    EXPECT_EQ(changes[0].name, "L7");
    EXPECT_EQ(changes[0].action, 1);
    EXPECT_EQ(changes[1].id, 12);
    EXPECT_EQ(changes[1].name, "R12");
}

// The export data are the samples the curve took: the values and times of the frames on the
// 100 ms grid, computed here from the feed (frame n at 40 * (n - 1) ms with the value 30 + n).
TEST_F(LiveCentralWidget, CurveExportDataAreTheTakenSamples)
{
    EXPECT_EQ(central->curveExportData().sampleCount, 0) << "hidden curve: nothing taken";
    showCurve();
    // Series keys are the rule name and the value number (0 maximum, 2 average).
    const std::map<std::string, publicchartwork::CurveIdentity> points{{"P1+0", {RuleType_Point, 1}},
                                                                       {"P2+2", {RuleType_Point, 2}}};
    std::map<std::string, std::vector<double>> values;
    std::vector<int64_t> times;
    for (int frame = 1; frame <= 14; ++frame) {
        const qint64 ms = qint64(frame - 1) * 40;
        const publicchartwork::SampleRecord sample{{"P1+0", 30.0 + frame}, {"P2+2", 12.5 - 0.75 * frame}};
        if (central->appendRealtimeSample(ms, frame, sample, points)) {
            for (const auto& value : sample)
                values[value.first].push_back(value.second);
            times.push_back(ms);
        }
    }
    ASSERT_EQ(times.size(), 6u);
    const LiveCurveData data = central->curveExportData();
    ASSERT_EQ(data.sampleCount, 6);
    ASSERT_GE(data.timeStamps.size(), times.size());
    EXPECT_EQ(std::vector<int64_t>(data.timeStamps.begin(), data.timeStamps.begin() + 6), times);
    for (const auto& expected : values) {
        SCOPED_TRACE(expected.first);
        ASSERT_EQ(data.series.count(expected.first), 1u);
        const std::vector<double>& series = data.series.at(expected.first);
        ASSERT_GE(series.size(), 6u);
        EXPECT_EQ(std::vector<double>(series.begin(), series.begin() + 6), expected.second);
    }
}

// The connect panel reads and clears the connected camera of the bound live model.
TEST_F(LiveCentralWidget, LiveModelCameraReachesTheConnectPanel)
{
    int breakOffs = 0;
    QObject::connect(central, &UvcAnalyzeCentralWidget::signalUsbDeviceBreakOff, [&] { ++breakOffs; });
    UvcTakedMaterialModel first;
    UvcTakedMaterialModel live;
    first.setDeviceId(4);
    live.setDeviceId(5);
    central->setMaterialModel(&first);
    central->setMaterialModel(&live);
    // Had the panel kept the earlier model, it would offer to reconnect camera 4 instead.
    ScopedModalAnswerer answerer(BrixControl::Testing::reject());
    central->connectWidget()->onUsbDeviceBreakOff({5});
    EXPECT_TRUE(BrixControl::Testing::modalCalls().empty());
    EXPECT_EQ(breakOffs, 1);
    EXPECT_EQ(live.deviceId(), 0u) << "the panel forgot the unplugged camera in the model";
    EXPECT_EQ(first.deviceId(), 4u);

    // Disconnecting and reconnecting the current camera need one in the model.
    int stops = 0;
    QObject::connect(central->connectWidget(), &UvcConnectWidget::signalStopTakeStream, [&] { ++stops; });
    central->disconnectCurrentDevice();
    EXPECT_EQ(stops, 0) << "no camera connected";
    live.setDeviceId(6);
    central->disconnectCurrentDevice();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(live.deviceId(), 6u) << "the camera stays in the model for the reconnection";
}

TEST_F(LiveCentralWidget, DeviceFrameInterval)
{
    const struct
    {
        unsigned rate;
        double interval;
    } cases[] = {{25, 3.0}, {10, 3.0}, {5, 6.0}, {0, 6.0}, {1, 30.0}};
    for (const auto& c : cases) {
        central->setDeviceFrameRate(c.rate);
        EXPECT_DOUBLE_EQ(central->deviceFrameInterval(), c.interval) << c.rate;
    }
}

// A second begin while the overlay shows reuses it; the end leaves none.
TEST_F(LiveCentralWidget, ProgressOverlayNeverDoubles)
{
    window->show();
    emit central->connectWidget()->signalProgressBegin();
    QPointer<ProgressWidget> first = central->progressOverlay();
    ASSERT_NE(first, nullptr);
    emit central->connectWidget()->signalProgressBegin();
    EXPECT_EQ(central->progressOverlay(), first.data());
    EXPECT_EQ(window->findChildren<ProgressWidget*>().size(), 1);
    emit central->connectWidget()->signalProgressEnd();
    EXPECT_EQ(central->progressOverlay(), nullptr);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(window->findChildren<ProgressWidget*>().isEmpty());
    emit central->connectWidget()->signalProgressEnd();
    EXPECT_EQ(central->progressOverlay(), nullptr);
}

} // namespace
