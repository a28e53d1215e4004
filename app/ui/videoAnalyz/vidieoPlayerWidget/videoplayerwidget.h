// The central page of the video tab: the thumbnail strip, the video view with its rules, the
// play control bar and, in a frame below, the rule chart panel and the temperature curve over
// time. It gathers its children's signals into its own for the video manager, passes unit
// changes and rule selections down, shows the manager's messages (a click on a folder link
// opens the folder), configures the curve for a prepared video and appends the rule
// statistics the player delivers to it. GUI thread only.
#pragma once

#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplaywidget.h"
#include "core/settings/basesetting.h"
#include "rvplayModule/include/PlayerRecords.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

class QFrame;
class QHBoxLayout;
class QVBoxLayout;

namespace BrixControl {
class CNomalMessage;
}

namespace publicchartwork {
class AdvancedSequenceChart;
struct RuleChange;
} // namespace publicchartwork

namespace Tarvik {

class MainTakedMaterialModel;
class ParamSettingModel;
class PlayControlBarWidget;
class PublicChartWidget;
class TabWindow;
class TempCurveModel;
class TempHistogramModel;
class ThumbnailWidget;
class VideoTakedMaterialModel;

class VideoPlayerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoPlayerWidget(QWidget* parent = nullptr);
    ~VideoPlayerWidget() override;

    // The view's menus with the owner, the page's connections; curve, panel and frame hidden.
    void init(TabWindow* window);
    void setMaterialModel(VideoTakedMaterialModel* model);
    void setParamSettingModel(ParamSettingModel* model);

    VideoPlayWidget* videoPlayWidget() const { return pVideoPlayWidget; }
    publicchartwork::AdvancedSequenceChart* sequenceChart() const { return pVideoPlayCurveWidget; }
    PublicChartWidget* chartWidget() const { return pRuleCurChartsWidget; }
    ThumbnailWidget* thumbnailWidget() const { return pThumbnail; }
    PlayControlBarWidget* controlBar() const { return pVideoPlayControlWidget; }
    QFrame* chartFrame() const { return frame; }
    BrixControl::CNomalMessage* messageWidget() const;

    // The curve of a prepared video: chart mode, unit, title, the frames' time stamps and
    // the duration; without a positive frame rate and frame count (no video, or a video
    // whose head gives neither) an empty curve, shown while its button is pressed.
    void prepareCurve(int frameRate, int frameTotal);
    // Statistics by frame number, rule name to record; frames in ascending number.
    void appendCurveData(const std::map<int, std::map<std::string, OndraSDK::CurveStatistics>>& statistics);
    void appendCurveFrame(int frameNo, const std::map<std::string, OndraSDK::CurveStatistics>& statistics);
    void resetView();
    void clearRuleItems();
    void setCurveRuleList(const std::vector<publicchartwork::RuleChange>& changes);
    void reloadCurve();
    bool isAtLastFrame() const;
    void setTempHistogramModel(TempHistogramModel* model);
    void setTempCurveModel(TempCurveModel* model);
    // Shown while the curve or the panel is (or always with the flag).
    void updateChartFrame(bool visible);
    void showPlayAction();
    double playSpeed() const;

    // The time stamp (ms) of a frame: local 2022-01-01 00:00:00 plus number x 1000 / rate,
    // in integer arithmetic.
    static qint64 frameTimeStamp(int frameNo, int frameRate);
    // The unit text of the curve for a temperature unit.
    static QString curveUnitText(int unit);

signals:
    void signalItemInserted(Tarvik::MeasureItem* pMeasureItem);
    void signalItemInserted(QList<Tarvik::MeasureItem*> itemsQList);
    void signalRuleDeleted(QList<int> itemsIDQList, QSet<muint32> arithRuleIDSet);
    void signalAritRuleDeleted(int id);
    void signalRulePositionModified(Tarvik::MeasureItem* pMeasureItem);
    void signalRulesSelected(QList<Tarvik::MeasureItem*>& lstMeaItems);
    void signalResetDrawTool();
    void signalExportTempMetrixCSV(muint32 uRuleID);
    void signalPlayVideo();
    void signalStopVideo();
    void signalPauseVideo();
    void signalJumpTo(mint32 iFrameNo);
    void signalMoveTo(mint32 iFrameNo);
    void signalSpeedChanged(double dbSpeed);
    void signalDropFrame(bool bDropFrame);
    void signalHideCurve();
    void signalHideRuleChart();
    void signalExportTempCurve(std::map<muint32, std::vector<muint32>> selectedCurveIDMap);
    void signalFrameBack();
    void signalFrameFront();
    void signalJumpToFrame(double seconds);

public slots:
    void onSelectArrowTool();
    void onSelectPointTool();
    void onSelectLineTool();
    void onSelectRectTool();
    void onSelectPolyTool();
    void onSelectDelTool();
    void onShowOrHideCurve(bool bVisible);
    void onShowOrHideRuleChart(bool bVisible);
    void onRuleSelected(const QObject* pSender, muint32 uRuleId);
    void onLengthUnitChanged(InternationalSetting::MetricSystemEnum previous, InternationalSetting::MetricSystemEnum current);
    void onTempUnitChanged(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);
    // State 0 success, 1 warning, 2 failure.
    void onShowMessage(int state, const QString& message, bool closable);
    void onShowMessage(int state, const QString& message);
    void onAritRuleSelected(const QObject* pSender, mint32 iRuleId);
    void onShowDebugInfo(bool bEnable);
    void onModelDataChanged();
    void onSliderMouseMove(bool bShow, mint32 currentNo);
    void onHideCurve();
    void onHideRuleChart();

private:
    void initConnections();
    void refreshView();
    void redrawCurve();
    void onMessageLink(const QString& link);

    QHBoxLayout* horizontalLayout_2 = nullptr;
    ThumbnailWidget* pThumbnail = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    VideoPlayWidget* pVideoPlayWidget = nullptr;
    PlayControlBarWidget* pVideoPlayControlWidget = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    PublicChartWidget* pRuleCurChartsWidget = nullptr;
    publicchartwork::AdvancedSequenceChart* pVideoPlayCurveWidget = nullptr;
    QPointer<BrixControl::CNomalMessage> m_message;
    MainTakedMaterialModel* m_materialModel = nullptr;
    ParamSettingModel* m_paramModel = nullptr;
};

} // namespace Tarvik
