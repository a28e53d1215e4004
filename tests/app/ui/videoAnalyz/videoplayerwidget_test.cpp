// The video player page: its children and frame, the curve's time axis and statistics, rule
// selection from outside, the message popup with its folder links and the drawing tools.
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/PublicChart/View/sourcedatamodel.h"
#include "app/ui/PublicChart/View/videoplaychart.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/playcontrolbarwidget.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/os/osservices.h"
#include "tests/app/ui/MaterialTakedAnalyze/rule_material_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <functional>
#include <memory>

using namespace Tarvik;

namespace {

class VideoPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        m_page = std::make_unique<VideoPlayerWidget>();
        m_page->init(nullptr);
        m_page->setMaterialModel(&m_model);
        m_page->resize(1100, 760);
        m_page->show();
    }
    void TearDown() override
    {
        m_page.reset();
        m_model.reset();
    }
    static qint64 start()
    {
        return QDateTime(QDate(2022, 1, 1), QTime(0, 0, 0)).toMSecsSinceEpoch();
    }

    VideoTakedMaterialModel m_model;
    std::unique_ptr<VideoPlayerWidget> m_page;
};

OndraSDK::CurveStatistics statistics(double max, double min, double avg, uint32_t id)
{
    OndraSDK::CurveStatistics s;
    s.ruleType = 4;
    s.ruleId = id;
    s.maxTemperature = int32_t(max * 8192);
    s.minTemperature = int32_t(min * 8192);
    s.averageTemperature = int32_t(avg * 8192);
    return s;
}

} // namespace

TEST_F(VideoPageTest, ChildrenAndTheChartFrame)
{
    EXPECT_EQ(m_page->objectName(), QStringLiteral("VideoPlayerWidget"));
    EXPECT_EQ(m_page->thumbnailWidget()->maximumWidth(), 201);
    EXPECT_EQ(m_page->chartWidget()->minimumWidth(), 310);
    EXPECT_EQ(m_page->videoPlayWidget()->colorBar()->maximumWidth(), 85);
    EXPECT_TRUE(m_page->sequenceChart()->isHidden());
    EXPECT_TRUE(m_page->chartWidget()->isHidden());
    EXPECT_TRUE(m_page->chartFrame()->isHidden());

    struct Case
    {
        bool curve;
        bool panel;
        bool frame;
    };
    // Each switch shows its chart; hiding one keeps the frame while the other is shown.
    const Case cases[] = {{true, false, true}, {true, true, true}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.curve << c.panel);
        m_page->onShowOrHideCurve(c.curve);
        m_page->onShowOrHideRuleChart(c.panel);
        EXPECT_EQ(!m_page->sequenceChart()->isHidden(), c.curve);
        EXPECT_EQ(!m_page->chartWidget()->isHidden(), c.panel);
        EXPECT_EQ(!m_page->chartFrame()->isHidden(), c.frame);
    }
    // The curve's own close button: the tool bar hears of it, the frame follows.
    m_page->onShowOrHideCurve(true);
    m_page->onShowOrHideRuleChart(true);
    QSignalSpy hidden(m_page.get(), &VideoPlayerWidget::signalHideCurve);
    emit m_page->sequenceChart()->signalHideCurve();
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_TRUE(m_page->sequenceChart()->isHidden());
    EXPECT_FALSE(m_page->chartFrame()->isHidden());
    QSignalSpy chartHidden(m_page.get(), &VideoPlayerWidget::signalHideRuleChart);
    m_page->onHideRuleChart();
    EXPECT_EQ(chartHidden.count(), 1);
    EXPECT_TRUE(m_page->chartFrame()->isHidden());
}

TEST_F(VideoPageTest, FrameTimeStampsUseIntegerMilliseconds)
{
    struct Case
    {
        int frame;
        int rate;
        qint64 offset;
    };
    const Case cases[] = {{0, 25, 0}, {1, 25, 40}, {2, 25, 80}, {1, 30, 33}, {2, 30, 66}, {30, 30, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " at " << c.rate);
        EXPECT_EQ(VideoPlayerWidget::frameTimeStamp(c.frame, c.rate), start() + c.offset);
    }
}

// A one-hour recording at 25 frames a second: its 90,000 curve times are those of
// start + k x 40 ms, and preparing them takes a small part of a second (a date parsed per
// frame took seconds, all of them on the GUI thread).
TEST_F(VideoPageTest, AnHourOfCurveTimesIsPreparedAtOnce)
{
    constexpr int kFrames = 25 * 3600;
    QElapsedTimer clock;
    clock.start();
    m_page->prepareCurve(25, kFrames);
    const qint64 took = clock.elapsed();
    const std::vector<double>& times = m_page->sequenceChart()->model()->commonTimes();
    ASSERT_EQ(times.size(), size_t(kFrames));
    for (const int k : {0, 1, 24, 25, 4999, kFrames / 2 + 13, kFrames - 1})
        EXPECT_DOUBLE_EQ(times[size_t(k)], publicchartwork::SourceDataModel::chartTime(start() + qint64(k) * 40)) << k;
    EXPECT_LT(took, 1000);
}

TEST_F(VideoPageTest, PreparedCurveHasItsModeUnitTitleAndDuration)
{
    m_page->prepareCurve(25, 2501); // 100 s
    publicchartwork::AdvancedSequenceChart* curve = m_page->sequenceChart();
    EXPECT_EQ(curve->chartType(), 2);
    auto* chart = dynamic_cast<publicchartwork::VideoPlayChart*>(curve->chart());
    ASSERT_NE(chart, nullptr);
    EXPECT_DOUBLE_EQ(chart->duration(), 100.0);
    EXPECT_EQ(chart->unitText(), QStringLiteral("°C"));
    EXPECT_EQ(curve->ui.TempCurveTitle->text(), QStringLiteral("Temperature over time"));
    ASSERT_EQ(curve->model()->commonTimes().size(), 2501u);

    m_page->prepareCurve(30, 6001); // 200 s
    chart = dynamic_cast<publicchartwork::VideoPlayChart*>(curve->chart());
    ASSERT_NE(chart, nullptr);
    EXPECT_DOUBLE_EQ(chart->duration(), 200.0);

    // Statistics: maximum, minimum and average (1/8192 degrees) under the three keys.
    m_model.setFrameRate(30);
    publicchartwork::RuleChange added;
    added.id = 1;
    added.name = "R1";
    added.action = 1;
    m_page->setCurveRuleList({added});
    m_page->appendCurveData({{1, {{"R1", statistics(50.5, 20.25, 31.0, 1)}}}, {2, {{"R1", statistics(51, 21, 32, 1)}}},
                             {3, {}}});
    const auto& values = curve->model()->seriesValues();
    ASSERT_TRUE(values.count("R1+0"));
    ASSERT_TRUE(values.count("R1+1"));
    ASSERT_TRUE(values.count("R1+2"));
    EXPECT_NE(std::find(values.at("R1+0").begin(), values.at("R1+0").end(), 50.5), values.at("R1+0").end());
    EXPECT_NE(std::find(values.at("R1+1").begin(), values.at("R1+1").end(), 20.25), values.at("R1+1").end());
    EXPECT_NE(std::find(values.at("R1+2").begin(), values.at("R1+2").end(), 31.0), values.at("R1+2").end());
    const auto& identities = curve->model()->curveIdentities();
    ASSERT_TRUE(identities.count("R1+2"));
    EXPECT_EQ(identities.at("R1+2").ruleType, 4);
    EXPECT_EQ(identities.at("R1+2").order, 1u);
    // The model keeps the batch's largest frame (a frame without rules is no sample), and one
    // frame handed alone becomes it even when smaller.
    EXPECT_EQ(curve->model()->largestFrameNo(), 2);
    m_page->appendCurveFrame(0, {{"R1", statistics(40, 20, 30, 1)}});
    EXPECT_EQ(curve->model()->largestFrameNo(), 0);
}

namespace {

// Pixels of the curve's plot area (the video chart's viewer as it is on the screen) drawn in
// the colour of the series, within a few steps of each channel.
int curvePixels(VideoPlayerWidget& page, const std::string& series)
{
    auto* chart = dynamic_cast<publicchartwork::VideoPlayChart*>(page.sequenceChart()->chart());
    if (!chart || !chart->chart() || chart->viewer()->isHidden())
        return 0;
    const auto colours = page.sequenceChart()->model()->seriesColours();
    const auto colour = colours.find(series);
    if (colour == colours.end())
        return 0;
    const QColor wanted(QRgb(unsigned(colour->second) & 0xFFFFFFu));
    const QImage shown = chart->viewer()->grab().toImage();
    const QRect plot = Chart::TestControl::describe(chart->chart()).plotArea.intersected(shown.rect());
    int count = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green()) + std::abs(c.blue() - wanted.blue()) < 40)
                ++count;
        }
    return count;
}

} // namespace

// The curve button on a prepared video: the statistics of the whole file are drawn in the
// plot area, for a maximum that stays the same over the file and for one that changes, in the
// unit of the settings (the axis spans the values in that unit).
TEST_F(VideoPageTest, TheCurveDrawsTheWholeFileInTheUnitOfTheSettings)
{
    constexpr int rate = 25, frames = 250;
    const struct
    {
        const char* name;
        std::function<double(int)> maximum;
    } cases[] = {
        {"constant maximum", [](int) { return 60.0; }},
        {"moving maximum", [](int frame) { return 40.0 + 20.0 * frame / frames; }},
    };
    for (const auto& c : cases) {
        for (const int unit : {int(InternationalSetting::Celsius), int(InternationalSetting::Fahrenheit)}) {
            SCOPED_TRACE(testing::Message() << c.name << ", unit " << unit);
            InternationalSetting().setTempUnit(InternationalSetting::TempUnitEnum(unit));
            m_page = std::make_unique<VideoPlayerWidget>();
            m_page->init(nullptr);
            m_page->setMaterialModel(&m_model);
            m_page->resize(1100, 760);
            m_page->show();
            m_model.setFrameRate(rate);
            m_page->prepareCurve(rate, frames);
            m_page->setCurveRuleList({publicchartwork::RuleChange{0, "Image", 1}});
            // The tool bar's curve button, then the statistics job's hand-overs.
            m_page->onShowOrHideCurve(true);
            ASSERT_TRUE(PostedWaits::drainPosts());
            for (int from = 0; from < frames; from += 50) {
                std::map<int, std::map<std::string, OndraSDK::CurveStatistics>> batch;
                for (int frame = from; frame < from + 50; ++frame) {
                    OndraSDK::CurveStatistics s = statistics(c.maximum(frame), 20.0, 30.0, 0);
                    s.ruleType = 1;
                    batch[frame]["Image"] = s;
                }
                m_page->appendCurveData(batch);
            }
            // Drawn once every hand-over has been taken: the value axis spans the last frame's
            // maximum in the unit of the settings.
            ASSERT_TRUE(PostedWaits::drainPosts());
            EXPECT_GT(curvePixels(*m_page, "Image+0"), 200) << "pixels of the maximum's curve in the plot area";
            auto* chart = dynamic_cast<publicchartwork::VideoPlayChart*>(m_page->sequenceChart()->chart());
            ASSERT_TRUE(chart && chart->chart());
            const auto drawn = Chart::TestControl::describe(chart->chart());
            const double top = convertTemperature(c.maximum(frames - 1), 0, unit);
            EXPECT_LE(drawn.yAxis.lo, top) << drawn.yAxis.lo << " .. " << drawn.yAxis.hi;
            EXPECT_GE(drawn.yAxis.hi, top) << drawn.yAxis.lo << " .. " << drawn.yAxis.hi;
            m_page.reset();
            m_model.reset();
        }
    }
    InternationalSetting().setTempUnit(InternationalSetting::Celsius);
}

TEST_F(VideoPageTest, DifferenceSelectionFromOutside)
{
    VideoPlayWidget* view = m_page->videoPlayWidget();
    DiagramScene* scene = view->diagram()->scene();
    view->diagram()->setImage(QImage(64, 48, QImage::Format_RGB32));
    auto* line = new LineMeasureItem(3);
    line->setLine(QLineF(1, 1, 30, 30));
    scene->addAritItem(line);
    QSignalSpy changes(view->diagram(), &InfraredDiagram::signalItemSelectionChange);
    m_page->onAritRuleSelected(nullptr, 3);
    EXPECT_TRUE(line->isSelected());
    m_page->onAritRuleSelected(nullptr, 9); // none: unchanged
    EXPECT_TRUE(line->isSelected());
    m_page->onAritRuleSelected(nullptr, -1);
    EXPECT_FALSE(line->isSelected());
    EXPECT_EQ(changes.count(), 0);

    struct Tool
    {
        void (VideoPlayerWidget::*slot)();
        int mode;
    };
    const Tool tools[] = {{&VideoPlayerWidget::onSelectPointTool, 2}, {&VideoPlayerWidget::onSelectDelTool, 1},
                          {&VideoPlayerWidget::onSelectArrowTool, 0}};
    for (const Tool& t : tools) {
        (m_page.get()->*t.slot)();
        EXPECT_EQ(scene->workMode(), t.mode);
    }
}

TEST_F(VideoPageTest, OneMessagePopupWhoseFolderLinksOpenTheFolder)
{
    m_page->onShowMessage(0, QStringLiteral("<a href=\"%1\">saved</a>").arg(QUrl::fromLocalFile(QDir::tempPath()).toString()));
    BrixControl::CNomalMessage* first = m_page->messageWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // Whole inside the page, near its top and centred: what is above the page (the window's
    // tool bar) never covers it.
    EXPECT_TRUE(m_page->rect().contains(first->geometry()))
        << first->x() << "," << first->y() << " " << first->width() << "x" << first->height();
    EXPECT_EQ(first->mapTo(m_page.get(), QPoint(0, 0)).y(), 16);
    EXPECT_NEAR(first->geometry().center().x(), m_page->rect().center().x(), 1);

    m_page->onShowMessage(1, QStringLiteral("second"), false);
    EXPECT_EQ(m_page->messageWidget(), first);
    EXPECT_EQ(first->state(), 1);
    EXPECT_EQ(first->msgText(), QStringLiteral("second"));

    Os::TestControl::recordReveals(true);
    Os::TestControl::clearRevealLog();
    auto* text = first->findChild<QLabel*>(QStringLiteral("MsgText"));
    ASSERT_NE(text, nullptr);
    emit text->linkActivated(QUrl::fromLocalFile(QDir::tempPath()).toString());
    emit text->linkActivated(QStringLiteral("http://example.invalid/x"));
    const auto log = Os::TestControl::revealLog();
    Os::TestControl::recordReveals(false);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].url.contains(QDir::tempPath())) << log[0].url.toStdString();

    // Closed, it goes; the next message makes a new one.
    emit first->nomalMessageClose();
    EXPECT_EQ(m_page->messageWidget(), nullptr);
    m_page->onShowMessage(2, QStringLiteral("third"));
    EXPECT_NE(m_page->messageWidget(), nullptr);
}
