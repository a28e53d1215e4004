/*
 * Builds the video page and connects its parts: thumbnails on the left, and the video view,
 * control bar and a frame with two charts stacked on the right. User actions in the children leave
 * as signals of the page; images, curve samples and messages come in through its methods. The
 * curve is set up by prepareCurve(), which gives each frame a time stamp, and filled by
 * appendCurveData(), which must arrive at the same stamps. The chart frame is shared by the rule
 * panel and the curve, so each show or hide of either ends in updateChartFrame().
 */
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"

#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistview.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/MaterialTakedAnalyze/savedfolderlink.h"
#include "app/ui/PublicChart/View/abstractchart.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/PublicChart/View/chartrecords.h"
#include "app/ui/PublicChart/View/sourcedatamodel.h"
#include "app/ui/PublicChart/View/videoplaychart.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "app/ui/mainframe/tabwindow.h"
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/playcontrolbarwidget.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Tarvik {

VideoPlayerWidget::VideoPlayerWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoPlayerWidget"));
    resize(793, 697);
    setWindowTitle(tr("VideoPlayerWidget"));
    horizontalLayout_2 = new QHBoxLayout(this);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    pThumbnail = new ThumbnailWidget(this);
    pThumbnail->setObjectName(QStringLiteral("pThumbnail"));
    pThumbnail->setMaximumWidth(201);
    horizontalLayout_2->addWidget(pThumbnail);

    // Made without a parent on purpose: addLayout() at the end gives it to the outer layout, which
    // then owns it.
    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    pVideoPlayWidget = new VideoPlayWidget(this);
    pVideoPlayWidget->setObjectName(QStringLiteral("pVideoPlayWidget"));
    // Stretch 5 here against 3 for the chart frame: the two share the spare height in about that
    // ratio, and the view takes it all while the frame is hidden.
    verticalLayout->addWidget(pVideoPlayWidget, 5);
    pVideoPlayControlWidget = new PlayControlBarWidget(this);
    pVideoPlayControlWidget->setObjectName(QStringLiteral("pVideoPlayControlWidget"));
    verticalLayout->addWidget(pVideoPlayControlWidget);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QString());
    horizontalLayout = new QHBoxLayout(frame);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    pRuleCurChartsWidget = new PublicChartWidget(frame);
    pRuleCurChartsWidget->setObjectName(QStringLiteral("pRuleCurChartsWidget"));
    pRuleCurChartsWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pRuleCurChartsWidget->setMinimumWidth(310);
    horizontalLayout->addWidget(pRuleCurChartsWidget);
    pVideoPlayCurveWidget = new publicchartwork::AdvancedSequenceChart(frame);
    pVideoPlayCurveWidget->setObjectName(QStringLiteral("pVideoPlayCurveWidget"));
    pVideoPlayCurveWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    horizontalLayout->addWidget(pVideoPlayCurveWidget);
    verticalLayout->addWidget(frame, 3);
    horizontalLayout_2->addLayout(verticalLayout);
}

VideoPlayerWidget::~VideoPlayerWidget() = default;

BrixControl::CNomalMessage* VideoPlayerWidget::messageWidget() const
{
    return m_message.data();
}

void VideoPlayerWidget::init(TabWindow* window)
{
    pVideoPlayWidget->initContextMenu(window);
    initConnections();
    // The page starts without charts. The frame is hidden along with its two children, the state
    // updateChartFrame() would reach when both are off.
    pVideoPlayCurveWidget->hide();
    pRuleCurChartsWidget->hide();
    frame->hide();
    if (FileListView* view = pThumbnail->view())
        view->setScrollSynchronized();
}

// Call this once per page. Qt::UniqueConnection guards the member-to-member links against
// doubling, but it cannot work for lambdas, so a second call would make those signals fire twice.
void VideoPlayerWidget::initConnections()
{
    VideoPlayWidget* view = pVideoPlayWidget;
    // signalItemInserted exists for one item and for a list; QOverload picks the matching pair on
    // both sides.
    connect(view, QOverload<MeasureItem*>::of(&VideoPlayWidget::signalItemInserted), this,
            QOverload<MeasureItem*>::of(&VideoPlayerWidget::signalItemInserted), Qt::UniqueConnection);
    connect(view, QOverload<QList<MeasureItem*>>::of(&VideoPlayWidget::signalItemInserted), this,
            QOverload<QList<MeasureItem*>>::of(&VideoPlayerWidget::signalItemInserted), Qt::UniqueConnection);
    connect(view, &VideoPlayWidget::signalRuleDeleted, this, &VideoPlayerWidget::signalRuleDeleted, Qt::UniqueConnection);
    connect(view, &VideoPlayWidget::signalAritRuleDeleted, this, [this](muint32 id) { emit signalAritRuleDeleted(int(id)); });
    connect(view, &VideoPlayWidget::signalRulePositionModified, this, &VideoPlayerWidget::signalRulePositionModified,
            Qt::UniqueConnection);
    connect(view, &VideoPlayWidget::signalRulesSelected, this, &VideoPlayerWidget::signalRulesSelected,
            Qt::UniqueConnection);
    connect(view, &VideoPlayWidget::signalExportTempMetrixCSV, this, &VideoPlayerWidget::signalExportTempMetrixCSV,
            Qt::UniqueConnection);

    PlayControlBarWidget* bar = pVideoPlayControlWidget;
    // The page's play, pause and stop signals carry no argument, so the lambdas drop the bar's
    // visibility flag.
    connect(bar, &PlayControlBarWidget::signalPlayPlay, this, [this] { emit signalPlayVideo(); });
    connect(bar, &PlayControlBarWidget::signalPlayPause, this, [this] { emit signalPauseVideo(); });
    connect(bar, &PlayControlBarWidget::signalPlayStop, this, [this] { emit signalStopVideo(); });
    connect(bar, &PlayControlBarWidget::signalPlayJumpTo, this, &VideoPlayerWidget::signalJumpTo, Qt::UniqueConnection);
    connect(bar, &PlayControlBarWidget::signalSpeedChanged, this, &VideoPlayerWidget::signalSpeedChanged,
            Qt::UniqueConnection);
    connect(bar, &PlayControlBarWidget::signalDropFrame, this, &VideoPlayerWidget::signalDropFrame, Qt::UniqueConnection);
    connect(bar, &PlayControlBarWidget::signalPlayMoveTo, this, &VideoPlayerWidget::signalMoveTo, Qt::UniqueConnection);
    connect(bar, &PlayControlBarWidget::signalJumpOneFrameBack, this, &VideoPlayerWidget::signalFrameBack,
            Qt::UniqueConnection);
    connect(bar, &PlayControlBarWidget::signalJumpOneFrameFront, this, &VideoPlayerWidget::signalFrameFront,
            Qt::UniqueConnection);
    // These two links are matched by signature text at run time. Renaming a signal or slot, or
    // changing its parameters, still compiles and leaves just a warning in the log.
    connect(pVideoPlayCurveWidget, SIGNAL(signalHideCurve()), this, SLOT(onHideCurve()), Qt::UniqueConnection);
    connect(pVideoPlayCurveWidget, SIGNAL(signalChartMouseMove(bool, int)), bar, SLOT(onChartMouseMove(bool, int)),
            Qt::UniqueConnection);
    connect(pVideoPlayCurveWidget, &publicchartwork::AdvancedSequenceChart::signalJumpToFrame, this,
            &VideoPlayerWidget::signalJumpToFrame, Qt::UniqueConnection);
    connect(pVideoPlayCurveWidget, &publicchartwork::AdvancedSequenceChart::signalExportTempCurve, this,
            [this](const publicchartwork::SelectedCurveMap& curves) { emit signalExportTempCurve(curves); });
    connect(pRuleCurChartsWidget, &PublicChartWidget::signalUpDateChartBtn, this, &VideoPlayerWidget::onHideRuleChart,
            Qt::UniqueConnection);
    connect(bar, &PlayControlBarWidget::signalSliderMouseMove, this, &VideoPlayerWidget::onSliderMouseMove,
            Qt::UniqueConnection);
}

void VideoPlayerWidget::setMaterialModel(VideoTakedMaterialModel* model)
{
    // A null model is ignored, so the page keeps the model it has.
    if (!model)
        return;
    // Cuts the old model's links to this page alone; the children get the new model through their
    // own setters below. Setting the same model again therefore still leaves one connection.
    if (m_materialModel)
        disconnect(m_materialModel, nullptr, this, nullptr);
    m_materialModel = model;
    connect(model, QOverload<const QObject*>::of(&MainTakedMaterialModel::signalModelDataChanged), this,
            &VideoPlayerWidget::onModelDataChanged);
    pVideoPlayControlWidget->setMainTakedMaterialModel(model);
    pVideoPlayWidget->setMaterialModel(model);
    pRuleCurChartsWidget->setMaterialModel(model);
}

void VideoPlayerWidget::setParamSettingModel(ParamSettingModel* model)
{
    if (!model)
        return;
    if (m_paramModel)
        disconnect(m_paramModel, nullptr, this, nullptr);
    m_paramModel = model;
    pVideoPlayWidget->setParamSettingModel(model);
}

// ---- drawing tools ----

void VideoPlayerWidget::onSelectArrowTool() { pVideoPlayWidget->setDrawTool(0); }
void VideoPlayerWidget::onSelectPointTool() { pVideoPlayWidget->setDrawTool(1); }
void VideoPlayerWidget::onSelectLineTool() { pVideoPlayWidget->setDrawTool(2); }
void VideoPlayerWidget::onSelectRectTool() { pVideoPlayWidget->setDrawTool(3); }
void VideoPlayerWidget::onSelectPolyTool() { pVideoPlayWidget->setDrawTool(4); }
void VideoPlayerWidget::onSelectDelTool() { pVideoPlayWidget->setDrawTool(5); }

// ---- curve, panel and their frame ----

void VideoPlayerWidget::onShowOrHideCurve(bool bVisible)
{
    // Must come before updateChartFrame(), which reads the hidden state of both charts.
    pVideoPlayCurveWidget->setVisible(bVisible);
    updateChartFrame(bVisible);
}

void VideoPlayerWidget::onShowOrHideRuleChart(bool bVisible)
{
    pRuleCurChartsWidget->setVisible(bVisible);
    if (bVisible)
        pRuleCurChartsWidget->refreshCurrentChart();
    else
        pRuleCurChartsWidget->disableModels();
    updateChartFrame(bVisible);
}

void VideoPlayerWidget::updateChartFrame(bool visible)
{
    // isHidden() tells whether a chart itself was hidden. isVisible() would be false for both
    // charts as long as the frame is hidden, so it could not tell which are switched on. Example:
    // closing the rule panel while the curve is on passes false, but the curve is not hidden and
    // the frame stays.
    frame->setVisible(visible || !pRuleCurChartsWidget->isHidden() || !pVideoPlayCurveWidget->isHidden());
}

void VideoPlayerWidget::onHideCurve()
{
    // Sent before the hide, so a directly connected slot still finds the curve switched on.
    emit signalHideCurve();
    pVideoPlayCurveWidget->hide();
    updateChartFrame(false);
}

void VideoPlayerWidget::onHideRuleChart()
{
    emit signalHideRuleChart();
    pRuleCurChartsWidget->hide();
    pRuleCurChartsWidget->disableModels();
    updateChartFrame(false);
}

// ---- selection ----

void VideoPlayerWidget::onRuleSelected(const QObject* pSender, muint32 uRuleId)
{
    pVideoPlayWidget->onRuleSelected(pSender, uRuleId);
    // A selection made in the rule panel is not sent back to it; only the view needs to follow.
    if (pSender == pRuleCurChartsWidget)
        return;
    // Keeps the panel from announcing this selection as a new one, which could send it round in a
    // loop.
    const QSignalBlocker blocker(pRuleCurChartsWidget);
    pRuleCurChartsWidget->onRuleSelected(this, uRuleId);
}

void VideoPlayerWidget::onAritRuleSelected(const QObject*, mint32 iRuleId)
{
    InfraredDiagram* diagram = pVideoPlayWidget->diagram();
    DiagramScene* scene = diagram->scene();
    if (!scene)
        return;
    // The id -1 means no selection. An id that matches no item leaves the current selection as it
    // is.
    if (iRuleId == -1) {
        const QSignalBlocker blocker(diagram);
        scene->clearSelection();
        return;
    }
    for (MeasureItem* item : scene->measureItems()) {
        // Both tests are needed: an ordinary item with the same id must not be picked.
        if (item->ruleId() == iRuleId && item->isArit()) {
            // Silences the diagram until the return, so a selection set from outside is not
            // reported as the user's. Clearing first leaves this item as the one selected.
            const QSignalBlocker blocker(diagram);
            scene->clearSelection();
            item->setSelected(true);
            return;
        }
    }
}

// ---- units ----

QString VideoPlayerWidget::curveUnitText(int unit)
{
    switch (unit) {
    case InternationalSetting::Kelvin: return tr("xYyCxaTr");
    case InternationalSetting::Fahrenheit: return tr("DegreeF");
    // Any value other than the two cases above ends here.
    default: return tr("DegreeC");
    }
}

void VideoPlayerWidget::refreshView()
{
    // Needs both a model and its loaded interface; otherwise the view and the rule charts are
    // emptied.
    if (m_materialModel && m_materialModel->getInterface()) {
        pVideoPlayWidget->diagram()->setImage(m_materialModel->getDisplayQImage());
        // The rules are inserted after the new image is set and for this change type alone; in
        // other cases the items in the view stay as they are.
        if (m_materialModel->getChangeType() == 2)
            pVideoPlayWidget->insertAllRules();
        pVideoPlayWidget->scheduleRefresh();
    } else {
        pVideoPlayWidget->clearView();
        pRuleCurChartsWidget->resetCharts();
    }
}

void VideoPlayerWidget::redrawCurve()
{
    // A video play chart gets a scheduled update, any other chart a redraw through the widget.
    // With no chart the cast gives null and nothing happens.
    if (auto* chart = dynamic_cast<publicchartwork::VideoPlayChart*>(pVideoPlayCurveWidget->chart()))
        chart->scheduleUpdate();
    else if (pVideoPlayCurveWidget->chart())
        pVideoPlayCurveWidget->redraw();
}

void VideoPlayerWidget::onLengthUnitChanged(InternationalSetting::MetricSystemEnum, InternationalSetting::MetricSystemEnum)
{
    refreshView();
}

void VideoPlayerWidget::onTempUnitChanged(InternationalSetting::TempUnitEnum, InternationalSetting::TempUnitEnum current)
{
    refreshView();
    // If there is no chart yet the text can wait: prepareCurve() reads the current unit itself
    // when it sets the chart up.
    if (pVideoPlayCurveWidget->chart())
        pVideoPlayCurveWidget->setTempUnitText(curveUnitText(current));
    redrawCurve();
}

// ---- the temperature curve ----

namespace {

// The curve's time of frame 0: 2022-01-01 00:00:00 local time, worked out once.
qint64 curveStartMs()
{
    // Computed on first use and then fixed, so all stamps of a run share one origin even if the
    // local time zone changes meanwhile.
    static const qint64 start = QDateTime(QDate(2022, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
    return start;
}

// Needs a frame number of 0 or more and a rate above 0; both callers check the rate. The product
// is taken in 64 bits, as frame 5000000 times 1000 no longer fits in 32. The division truncates:
// frame 7 at rate 30 lies 233 ms after the start.
qint64 stampOf(qint64 start, int frameNo, int frameRate)
{
    return start + qint64(quint64(uint32_t(frameNo)) * 1000u / uint32_t(frameRate));
}

} // namespace

qint64 VideoPlayerWidget::frameTimeStamp(int frameNo, int frameRate)
{
    const qint64 start = curveStartMs();
    // Without a usable rate the start stands in for the stamp, which avoids a division by zero.
    if (frameRate <= 0)
        return start;
    return stampOf(start, frameNo, frameRate);
}

void VideoPlayerWidget::prepareCurve(int frameRate, int frameTotal)
{
    const QString unit = curveUnitText(InternationalSetting().tempUnit());
    publicchartwork::SequenceChartConfig config;
    config.type = 2;
    config.unitText = unit.toStdString();
    config.runState = 2;
    config.updateInterval = 500;
    // Configure the chart type first; the chart and model used below are fetched after it.
    pVideoPlayCurveWidget->setChartType(config);
    if (pVideoPlayCurveWidget->chart())
        pVideoPlayCurveWidget->setTempUnitText(unit);
    pVideoPlayCurveWidget->ui.TempCurveTitle->setText(tr("Thermotime curveName"));
    // The chart keeps its type and unit but gets no stamps. The check also protects the division
    // by the rate and the back() and front() calls, which need at least one stamp.
    if (frameRate <= 0 || frameTotal <= 0)
        return;
    // The stamps follow from the frame number alone: one start and a product per frame (the
    // count is what the file holds).
    const qint64 start = curveStartMs();
    std::vector<double> stamps(static_cast<size_t>(frameTotal));
    for (int i = 0; i < frameTotal; ++i)
        stamps[size_t(i)] = double(stampOf(start, i, frameRate));
    publicchartwork::AbstractChart* chart = pVideoPlayCurveWidget->chart();
    publicchartwork::SourceDataModel* model = pVideoPlayCurveWidget->model();
    if (chart && model) {
        model->appendSamples(stamps);
        // The span runs from the first to the last stamp, in seconds: 250 frames at rate 25 give
        // 9.96, not 10, and a single frame gives 0.
        chart->setDuration((stamps.back() - stamps.front()) / 1000.0);
    }
}

// Turns a batch of statistics, keyed by frame number, into chart samples keyed by time stamp.
// Three maps are built side by side: the sample values, the frame number behind each stamp, and
// the rule behind each series. The model gets its counts and series before the samples are
// appended.
void VideoPlayerWidget::appendCurveData(const std::map<int, std::map<std::string, OndraSDK::CurveStatistics>>& statistics)
{
    if (!m_materialModel)
        return;
    // The cast holds because setMaterialModel() stores a VideoTakedMaterialModel. The rate must
    // equal the one given to prepareCurve(), or the samples miss the prepared stamps.
    const int rate = static_cast<VideoTakedMaterialModel*>(m_materialModel)->frameRate();
    std::map<int64_t, publicchartwork::SampleRecord> samples;
    std::map<int64_t, int> frames;
    std::map<std::string, publicchartwork::CurveIdentity> identities;
    for (const auto& [frameNo, rules] : statistics) {
        // A frame without rules adds no sample and does not count towards the largest frame.
        if (rules.empty())
            continue;
        publicchartwork::SampleRecord record;
        for (const auto& [name, s] : rules) {
            // The statistics are scaled by 8192, so a raw 204800 becomes 25.0. The floating
            // divisor keeps the fraction.
            const double values[3] = {s.maxTemperature / 8192.0, s.minTemperature / 8192.0,
                                      s.averageTemperature / 8192.0};
            for (int i = 0; i < 3; ++i) {
                // Each rule yields three series, and the index is part of the key: 0 is the
                // maximum, 1 the minimum, 2 the average. Reordering the array above would put
                // values into the wrong series.
                const std::string key = publicchartwork::makeSeriesKey(name, i);
                record[key] = values[i];
                identities[key] = publicchartwork::CurveIdentity{s.ruleType, s.ruleId};
            }
        }
        const int64_t stamp = frameTimeStamp(frameNo, rate);
        samples[stamp] = std::move(record);
        frames[stamp] = frameNo;
    }
    // Leaves before rbegin() below, which must not be used on an empty map.
    if (samples.empty())
        return;
    if (publicchartwork::SourceDataModel* model = pVideoPlayCurveWidget->model()) {
        // Time stamps grow with the frame number: the last one is the batch's largest frame.
        // Samples stored at their frames do not count themselves: the frames up to the
        // largest are the samples in use, which the chart draws.
        const int largest = frames.rbegin()->second;
        model->setLargestFrameNo(largest);
        // Frame numbers start at 0, so a batch whose largest frame is 99 sets a count of 100, even
        // if it holds just a few samples.
        model->setSampleCount(largest + 1);
        model->mergeSeriesMap(identities);
    }
    pVideoPlayCurveWidget->appendDataAt(frames, samples);
    redrawCurve();
}

void VideoPlayerWidget::appendCurveFrame(int frameNo, const std::map<std::string, OndraSDK::CurveStatistics>& statistics)
{
    // Wraps the frame as a batch of one, so an empty statistics map changes nothing here either.
    appendCurveData({{frameNo, statistics}});
}

void VideoPlayerWidget::setCurveRuleList(const std::vector<publicchartwork::RuleChange>& changes)
{
    pVideoPlayCurveWidget->setRuleList(changes);
    redrawCurve();
}

void VideoPlayerWidget::reloadCurve()
{
    pVideoPlayCurveWidget->reloadData();
}

void VideoPlayerWidget::onSliderMouseMove(bool bShow, mint32 currentNo)
{
    // A hidden curve needs no tracking line, so slider moves cost nothing more while it is off.
    if (pVideoPlayCurveWidget->isHidden())
        return;
    if (auto* chart = dynamic_cast<publicchartwork::VideoPlayChart*>(pVideoPlayCurveWidget->chart()))
        chart->setTrackValues(bShow, currentNo);
}

// ---- messages ----

void VideoPlayerWidget::onShowMessage(int state, const QString& message)
{
    onShowMessage(state, message, true);
}

void VideoPlayerWidget::onShowMessage(int state, const QString& message, bool closable)
{
    // One note is reused: a message that arrives while it is open replaces its state, text and
    // close button setting.
    if (!m_message) {
        m_message = new BrixControl::CNomalMessage(this);
        connect(m_message, &BrixControl::CNomalMessage::nomalMessageClose, this, [this] {
            // The note is the sender of this signal, so it must not be deleted on the spot;
            // deleteLater() waits for the event loop. Clearing the pointer makes the next message
            // create a new note.
            if (m_message)
                m_message->deleteLater();
            m_message = nullptr;
        });
        connect(m_message, &BrixControl::CNomalMessage::linkActivated, this, &VideoPlayerWidget::onMessageLink);
        m_message->setShadowIsShow(true);
    }
    m_message->setState(state);
    m_message->setMsgText(message);
    m_message->setCloseEable(closable);
    // The note is a child of the page and drawn only inside it: near the page's own top,
    // centred, never at the window's top where the title and the tool bar above the page
    // would cover it.
    constexpr int kNoteTop = 16;
    // The width depends on the text just set, so it is brought up to date before centring. On a
    // page 793 wide, a note 293 wide starts at x 250; one wider than the page starts at 0.
    m_message->adjustSize();
    m_message->customMove(mapToGlobal(QPoint(qMax(0, (width() - m_message->width()) / 2), kNoteTop)));
    m_message->show();
    // Lifts the note above the page's other children, which would otherwise be able to cover it.
    m_message->raise();
}

void VideoPlayerWidget::onMessageLink(const QString& link)
{
    revealSavedLink(link);
}

// ---- small operations ----

void VideoPlayerWidget::onShowDebugInfo(bool) {}

void VideoPlayerWidget::onModelDataChanged()
{
    qDebug() << "HOLD";
}

void VideoPlayerWidget::resetView()
{
    // The same clearing as refreshView() does without material, but regardless of what the model
    // holds.
    pVideoPlayWidget->clearView();
    pRuleCurChartsWidget->resetCharts();
}

void VideoPlayerWidget::clearRuleItems()
{
    pVideoPlayWidget->clearRuleItems();
}

bool VideoPlayerWidget::isAtLastFrame() const
{
    const PlayProgressSlider* slider = pVideoPlayControlWidget->progressSlider();
    // Equal values count as the end, so a bar whose current and maximum frame are both 0 also
    // reports the last frame.
    return slider && slider->currentFrame() >= slider->maximumFrame();
}

void VideoPlayerWidget::setTempHistogramModel(TempHistogramModel* model)
{
    // A null model is skipped, so the panel keeps its present one; setTempCurveModel() follows the
    // same rule.
    if (model)
        pRuleCurChartsWidget->setTempHistogramModel(model);
}

void VideoPlayerWidget::setTempCurveModel(TempCurveModel* model)
{
    if (model)
        pRuleCurChartsWidget->setTempCurveModel(model);
}

void VideoPlayerWidget::showPlayAction()
{
    pVideoPlayControlWidget->showPlayAction();
}

double VideoPlayerWidget::playSpeed() const
{
    return pVideoPlayControlWidget->currentSpeed();
}

} // namespace Tarvik
