// The video page of the file-analysis tab: the manager owns the page's widgets, models and
// docks, installs them into the page's tab window and plays one radiometric video at a time
// through a player of the video player library.
//
// Each opening gets a number and a callback context {manager, number}; the player's
// callbacks (foreign threads) only emit the manager's signals through that context, and the
// slots drop whatever carries another number than the current opening's. Players are held
// by shared references: the preparation task holds one while it runs, a replaced player is
// released a second later, and the last reference is always dropped on the GUI thread.
#pragma once

#include "app/ui/videoAnalyz/framegate.h"
#include "app/ui/videoAnalyz/playermetatypes.h"

#include "app/ui/MaterialTakedAnalyze/widgets/AgcMode.h"
#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"
#include "core/records/rulerecords.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "rvplayModule/include/PlayerRecords.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QDockWidget;

namespace OndraSDK {
class ZelRVPlayer;
struct MeasureModelParameters;
}

class MaterialGroup;

namespace publicchartwork {
class AdvancedSequenceChart;
struct RuleChange;
}

namespace Quillon {
struct ErrorCode;
}

namespace Tarvik {

class DockHeader;
struct MaterialChange;
class MeasureItem;
class ParamSettingModel;
class ParamSettingSnapshot;
struct ObjectAreaParam;
struct PseudoColorSetting;
class ProgressWidget;
class TabWindow;
class TakedMaterial;
class TakedMaterialAnalyzControl;
class TempMartixInfoCache;
class TempCurveModel;
class TempHistogramModel;
class VideoAnlyzToolBar;
class VideoInfoDock;
class VideoPlayerWidget;
class VideoTakedMaterialModel;
struct VideoExportRun;
struct VideoOpening;
struct VideoTempExportDlgParam;
struct VideoTempExportInfo;

class VideoAnalyzWidgetMag : public QObject
{
    Q_OBJECT
public:
    explicit VideoAnalyzWidgetMag(QObject* parent = nullptr);
    ~VideoAnalyzWidgetMag() override;

    // The error-text formatter the manager installs program-wide: for module 10 (the
    // player) the "VocabularyfailuresMsg" text, then " ", the "ErrorCode" text and
    // " [0xMM, 0xCCCC]." with upper-case digits, at least two each.
    static std::string errorCodeText(const Quillon::ErrorCode& error);

    void attachWindow(TabWindow* window);
    void addDockWidgets(TabWindow* window);
    void startDockHeaders();
    void stopDockHeaders();

    // ---- accessors ----
    int currentGroupKey() const { return m_currentGroupKey; }
    void setCurrentGroupKey(int key) { m_currentGroupKey = key; }
    ParamSettingModel* paramSettingModel() const { return m_paramModel; }
    VideoTakedMaterialModel* videoModel() const { return m_videoModel; }
    QDockWidget* temperatureMeasurementDock() const { return m_measureDock; }
    QDockWidget* videoInfoDockWidget() const { return m_infoDock; }
    DockHeader* videoInfoDockHeader() const { return m_infoHeader; }
    DockHeader* temperatureMeasurementDockHeader() const { return m_measureHeader; }
    VideoPlayerWidget* playerWidget() const { return m_playerPage; }
    VideoAnlyzToolBar* toolBar() const { return m_toolBar; }
    VideoInfoDock* videoInfoDock() const { return m_videoInfo; }
    ProgressWidget* progressOverlay() const { return m_progress; }
    // The current player (null before the first opening and while its preparation runs: the
    // preparation's thread alone uses the player until the result is back).
    OndraSDK::ZelRVPlayer* player() const;
    // The number of the current opening (0 before the first).
    uint64_t currentOpening() const { return m_currentOpening.load(); }
    QString filePath() const { return m_filePath; }
    const FrameGate& frameGate() const { return m_gate; }
    // Players alive in the process (the current ones, the released ones waiting for their
    // second and the ones a preparation still holds).
    static int livePlayers();

    // ---- playback ----
    void openVideoFile(const QString& path);
    void openGroupMaterial(::MaterialGroup* group, int key);
    void applyPlaySpeed(double speed);
    // Save and Save-as enabled only when asked and the open path ends with ".hrv".
    void setEditActionsEnabled(bool enabled);
    bool confirmStopPlaying();
    bool isPlaying() const;
    bool pauseForLeaving();
    void reportPlayerError();
    void showMessage(const QString& text);

    // ---- rules and measurement parameters ----
    // Play state 1 (ready), 3 (paused) or 4 (finished): the current frame is re-analysed at
    // once after a change.
    bool isEditableState() const;
    // The rule's type prefix followed by the smallest number from 1 that no rule has.
    QString defaultRuleName(RuleTypeEnum type) const;
    // The player's record of a rule of the parameter model (points in the player's frame
    // pixels; temperatures and distance x 8192, emissivity x 65536, truncated); false without
    // a player, for an unknown id or a type outside 1..9.
    bool buildMeasureRule(uint32_t id, OndraSDK::MeasureRule& rule) const;
    // The environment of all rules from the current radiometric material.
    bool buildModAllParam(OndraSDK::ModAllTempMeasureRuleParam& param) const;
    // The same environment from the parameter model's global record whatever the material is;
    // it always reports success (the record is left as it is without a parameter model).
    bool fillModAllParam(OndraSDK::ModAllTempMeasureRuleParam& param) const;
    // One-based positions of the rule types after the whole-picture rule: 1..8 give the
    // player's types 2..9, 1..7 the drawn shapes' types 2..8 (point to polyline); any other
    // position gives 1, the whole picture.
    static int playerRuleTypeAt(int position);
    static int shapeRuleTypeAt(int position);
    // Alarm types 0..8 stay as they are; any other value is 9.
    static int alarmTypeOf(int type);
    // The temperature-analysis library's record of a rule of the parameter model (points in
    // the frame's raw pixels, two corners for types 1, 4, 6 and 7; temperatures and distance
    // x 8192, emissivity x 65536, truncated) and the measuring conditions of the global record
    // (ambient temperature x 8192, whole-percent humidity, the optical words as stored); false
    // without a radiometric frame, for an unknown id or a type outside 1..9.
    bool buildAnalyzerRule(uint32_t id, OndraSDK::MeasureRuleItem& rule,
                           OndraSDK::MeasureModelParameters& conditions) const;
    // The rule the per-rule parameters apply to: the first selected rule item's, else 0.
    uint32_t selectedRuleId() const;
    static constexpr int kMaxUserRules = 32;
    // The proposed export file name: the source file's name up to its first dot, then the
    // suffix; "_1", "_2", ... after the base while a file of that name is in the folder.
    // Empty (with "nameList.empty") for a path without a name.
    static QString makeUniqueExportFileName(const QString& sourcePath, const QString& folder, const QString& suffix);
    // The same name for a given base (the live curve export's too): base + suffix, else
    // base + "_1" + suffix, "_2", ... , the first that is not a file in the folder (a folder of
    // that name does not count; a folder written with backslashes is read with "/").
    static QString uniqueExportFileNameForBase(const QString& base, const QString& folder, const QString& suffix);
    // A link for a message that opens the folder: a file URL the desktop opens, in an escaped
    // anchor whose text keeps the link colour on the dark message bar.
    static QString folderLink(const QString& folder, const QString& text);
    // The running export's cache (null when none runs).
    TempMartixInfoCache* exportCache() const;
    // Test control: before each frame of a temperature export goes to its writer, the export
    // pauses as long as the function answers (empty, the default: no pause). The pause ends as
    // soon as the export is cancelled or aborted, so a cancel stays prompt.
    using ExportFramePause = std::function<std::chrono::milliseconds()>;
    static void setExportFramePauseForTests(ExportFramePause pause);
    // Test probe: told the number of frames of each statistics hand-over to the page.
    void setStatisticsProbe(std::function<void(size_t)> probe) { m_statisticsProbe = std::move(probe); }
    bool statisticsJobStarted() const { return m_statisticsStarted; }

    // The callbacks handed to the player (foreign threads).
    static int handleRVPlayerStateCB(OndraSDK::ZelRVPlayer* player, OndraSDK::State state, void* user);
    static void handleRVPlayerFrameCB(OndraSDK::ZelRVPlayer* player, unsigned int frameNo,
                                      std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> data, void* user);
    static void handleRVPlayerStatisticsCB(OndraSDK::ZelRVPlayer* player, unsigned int frameNo,
                                           std::map<std::string, OndraSDK::CurveStatistics> statistics, void* user);

signals:
    void signalHandleRVPlayerStateCB(OndraSDK::ZelRVPlayer* pRvPlayer, OndraSDK::State st, quint64 opening);
    void signalHandleRVPlayerFrameCB(OndraSDK::ZelRVPlayer* pRvPlayer, muint32 currentFrameNo,
                                     std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> pData, quint64 opening);
    void signalPrepareSuc(bool bRes, QString qstrFileName);
    void signalClearAll();
    void signalRuleSelected(const QObject* pSender, muint32 uRuleId);
    void signalAritRuleSelected(const QObject* pSender, mint32 iRuleId);
    void signalResetDrawTool();
    // The end of a save (bSave true) or a save-as into qstrPath.
    void signalSaveSucess(QString qstrPath, bool bSucess, bool bSave);
    // The export writer's outcome (emitted through the export cache) and the end of an export.
    void signalWriteResult(bool bSuccess);
    void signalExportTempButtonEnabled(bool bEnabled);
    // A move from one strip entry (group key, material index) to another announced by the
    // video page; the file-analysis control switches the pages on it as for the picture page.
    void signalItemChanged(QPair<int, int> pairPre, QPair<int, int> pairCur);

public slots:
    void onImportVideoFile();
    void onFilesBeDragIn(QList<QUrl>& urls);
    void onPrepareSuc(bool result, QString fileName);
    void onHandleRVPlayerStateCB(OndraSDK::ZelRVPlayer* player, OndraSDK::State state, quint64 opening);
    void onHandleRVPlayerFrameCB(OndraSDK::ZelRVPlayer* player, muint32 frameNo,
                                 std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> data, quint64 opening);
    void onPlayVideo();
    void onPausePlayVideo();
    void onStopPlayVideo();
    void onJumpTo(int frameNo);
    void onJumpToFrame(double seconds);
    void onJumpOneFrameBack();
    void onJumpOneFrameFront();
    void onMoveTo(int) {}
    void onSpeedChanged(double speed);
    void onDropFrame(bool drop);
    bool onRemoveAllMaterialGroup();
    void onRemoveMaterialGroup(int key);
    void onFileCountChanged(int count);

    // Rules drawn, moved, removed and selected on the view.
    void onInsertRule(Tarvik::MeasureItem* item);
    void onInsertRule(QList<Tarvik::MeasureItem*> items);
    void onItemPositionModified(Tarvik::MeasureItem* item);
    void onRemoveRules(QList<int> ids, QSet<muint32> differenceIds);
    void onRemoveArtiRule(int id);
    void onClearAllRule();
    void onRulesSelected(QList<Tarvik::MeasureItem*>& items);
    void onSelectRule(muint32 id);
    void onSelectAritRule(mint32 id);
    // The selected rule's parameters.
    void onEmissivityChanged(float value);
    void onDistanceChanged(float value);
    void onReflectTempChanged(float value);
    void onAlarmThresholdChanged(float value);
    void onAlarmTypeChanged(int type);
    void onCopyGlobeRuleChanged();
    // The global parameters.
    void onEnvTempChanged(float value);
    void onEnvHumidityChanged(float value);
    void onOptTransmitParamChanged(float value);
    void onOptTempParamChanged(float value);
    void onTempDiffGearChanged(QList<double> gearList);
    void onAGCModeChanged(Tarvik::AgcMode mode);
    void onManualAGCValuesChanged(double left, double right);
    void onPseudoColorChanged(Tarvik::PseudoColorSetting mode);
    void onReversePseudoColor(bool reverse);
    void onImageAlgorithmChanged(int algorithm);
    // Area measurement of offline pictures; the length has no effect.
    void onPixelSizeChange(int size);
    void onLengthChange(double) {}
    void onDistanceChange(double distance);
    void onRestoreBase();
    void onRestoreGeWidnowsParam();
    void onRestoreRuleParam();

    // Whole-file statistics for the curves.
    void onShowOrHideCurve(bool show);
    void onShowRuleChanged();

    // Temperature exports of the open video: all rules, one rule, the curves.
    void onExportTemp();
    void onExportTempMetricCSV(muint32 uRuleID);
    void onExportTempCurveCsv(std::map<muint32, std::vector<muint32>> selectedCurveIDMap);
    void onGetWriteResult(bool bSuccess);
    // Saving the rules and parameters into the open file, or into a copy of it under a new
    // name, behind the cover page.
    void onSaveVideo();
    void onSaveAsVideo();
    void onSaveSucess(QString qstrPath, bool bSucess, bool bSave);

private:
    // The save and save-as tasks (a worker of the cover page); they hold the player.
    static void saveVideoTask(QPointer<VideoAnalyzWidgetMag> self, std::shared_ptr<OndraSDK::ZelRVPlayer> player,
                              QString path);
    static void copyVideoTask(QPointer<VideoAnalyzWidgetMag> self, std::shared_ptr<OndraSDK::ZelRVPlayer> player,
                              QString source, QString target, std::shared_ptr<std::atomic<bool>> cancel);
    // The current player, keeping its opening alive (null while none can be used).
    std::shared_ptr<OndraSDK::ZelRVPlayer> sharedPlayer() const;
    void setSaveActionUsable(bool usable);
    void showSaveError(const QString& text, bool confirmOnly);
    // After a save-as: the strip's current item, its group and its material take the new file.
    void adoptSavedCopy(const QString& path);
    void initConnections();
    // Temperature export.
    void openExportDialog(int mode, const VideoTempExportDlgParam& param, const QString& title);
    void runTempExport(const VideoTempExportInfo& info);
    void cancelExportRun();
    // Replacing or destroying the player: its export job is stopped and the writer aborted.
    void abortExportRun();
    void onExportJobEnded(quint64 opening);
    void finishExportRun();
    void registerMetaTypes();
    // Ends the current opening: its player is stopped and released a second later.
    void releaseCurrentPlayer();
    void finishPreparation(uint64_t opening, bool result, std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> record,
                           QString path, int error);
    void showBusyOverlay();
    void updateChartRules(int mark);
    // Rule commands' shared steps.
    bool hasRadiometricFrame() const;
    // Makes a re-analysed copy the current frame material (nothing for null).
    void replaceFrameMaterial(TakedMaterial* copy, uint32_t changeKind, const QObject* sender = nullptr);
    void replaceFrameMaterial(TakedMaterial* copy, const MaterialChange& change, const QObject* sender = nullptr);
    // The current material again, with its ownership kept.
    void republishFrameMaterial(uint32_t changeKind, const QObject* sender = nullptr);
    // Colours the shown frame anew when the player coloured it with another palette than the
    // chosen one (only while the video stands still).
    void recolourStaleFrame();
    bool sendRuleToPlayer(uint32_t id);
    void sendAllRulesToPlayer();
    bool prepareNewRule(MeasureItem* item, uint32_t& id, RuleInfo& param);
    int userRuleCount() const;
    template <class Apply>
    void changeRuleParam(Apply apply, bool restartsStatistics, bool needsEditable, bool needsPlayer);
    template <class Apply>
    void changeGlobalParam(Apply apply, bool needsEditable);
    void reseekLastFrame();
    void restoreGlobalParams(bool (ParamSettingSnapshot::*restore)());
    void changeObjectArea(uint32_t ObjectAreaParam::*field, uint32_t value);
    // The Yes/No question of the page.
    bool askYesNo(const QString& text);
    void removeRuleNamesFromChart(const std::vector<std::string>& names);
    // Statistics.
    void startStatisticsJob();
    void deliverStatistics();
    // Empties the collected statistics and restarts a started job; the player, or null.
    OndraSDK::ZelRVPlayer* restartStatistics();
    void refreshStatisticsAfterRuleChange(const OndraSDK::MeasureRule& rule, bool allRules, int mark);
    void refreshStatisticsAfterRulesAdded(const std::vector<std::pair<uint32_t, std::string>>& rules);
    void applyChartRuleChanges(const std::vector<publicchartwork::RuleChange>& changes);
    void nameWholePictureRules(OndraSDK::OndraAnalysisDataCallBack& record) const;
    // Whether a frame step may seek now (a step while playing only pauses).
    bool mayStep();
    void seekStep(int target);
    void setToolActionsEnabled(bool save, bool more);
    template <class T>
    void track(T*& member);

    // Members in the order of their roles: page widgets, models, docks, playback.
    TabWindow* m_tabWindow = nullptr;
    VideoPlayerWidget* m_playerPage = nullptr;
    VideoAnlyzToolBar* m_toolBar = nullptr;
    VideoTakedMaterialModel* m_videoModel = nullptr;
    ParamSettingModel* m_paramModel = nullptr;
    QWidget* m_analysisResultDock = nullptr;
    QDockWidget* m_measureDock = nullptr;
    DockHeader* m_measureHeader = nullptr;
    VideoInfoDock* m_videoInfo = nullptr;
    QDockWidget* m_infoDock = nullptr;
    DockHeader* m_infoHeader = nullptr;
    std::shared_ptr<VideoOpening> m_opening;
    // Every opening whose player may still call back.
    std::vector<std::weak_ptr<VideoOpening>> m_openingsAlive;
    std::atomic<uint64_t> m_currentOpening{0};
    // The running temperature export (GUI thread); the player's export callback holds it too.
    std::shared_ptr<VideoExportRun> m_exportRun;
    FrameGate m_gate;
    bool m_curvesShown = false;
    TempHistogramModel* m_histogramModel = nullptr;
    TempCurveModel* m_curveModel = nullptr;
    std::unique_ptr<TakedMaterialAnalyzControl> m_analyzControl;
    QString m_filePath;
    int m_currentGroupKey = 0;
    bool m_statisticsStarted = false;
    std::mutex m_statisticsMutex;
    std::map<int, std::map<std::string, OndraSDK::CurveStatistics>> m_statistics;
    // The key of this manager's statistics hand-over (one pending at a time).
    std::string m_statisticsPostKey;
    std::function<void(size_t)> m_statisticsProbe;
    std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> m_preparedRecord;
    // The player's error code on the preparation's thread.
    int m_preparedError = 0;
    // The material the last preparation bound to the parameter model (owned until the
    // parameter model has been bound to another one or reset).
    std::unique_ptr<TakedMaterial> m_preparedMaterial;
    QPointer<ProgressWidget> m_progress;
    uint64_t m_openings = 0;
    // The player's input was closed by the last save: the file is opened again.
    bool m_reopenAfterSave = false;
};

} // namespace Tarvik
