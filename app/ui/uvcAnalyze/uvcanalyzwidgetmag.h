// The controller of the live camera window: it makes the window's widgets and models, wires
// them, opens the connected camera's stream on a player and feeds every analysed frame into
// the live model, the charts and the recording panel. It keeps the rules drawn over the live
// picture, the rules of the parameter model and the rules the player measures in step,
// passes image settings to the player, records the stream through the player's recorder and
// captures pictures.
//
// The player calls back on its own threads: those callbacks only post the report to the
// manager (PostedCall), which emits it as a signal on the GUI thread. Reports naming a
// player that is no longer the current one are dropped. A replaced player is kept by the
// manager and destroyed a second later on a thread of its own (its recorder may still be
// finishing a file on a slow disk), or with the manager, whichever comes first; the manager
// waits for those threads when it goes.
#pragma once

#include "app/control/analysis/export/TempExportRecords.h"
#include "app/ui/MaterialTakedAnalyze/widgets/AgcMode.h"
#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/videoAnalyz/playermetatypes.h"
#include "core/records/rulerecords.h"
#include "rvplayModule/include/PlayerRecords.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QDockWidget;
class QTimer;

namespace OndraRVR {
struct RecoveredRecording;
}

namespace OndraSDK {
class ZelRVPlayer;
}

namespace Tarvik {

class AnalysisResultDock;
class CheckBoxDialogWithButton;
class DockHeader;
class MeasureItem;
class ParamSettingModel;
struct PseudoColorSetting;
class TabWindow;
class TakedMaterial;
class TempCurveModel;
class TempHistogramModel;
class TempMartixInfoCache;
class USBDevice;
class UvcAnalyzeToolBar;
class UvcTakedMaterialModel;

class UvcAnalyzWidgetMag : public QObject
{
    Q_OBJECT
public:
    explicit UvcAnalyzWidgetMag(QObject* parent = nullptr);
    ~UvcAnalyzWidgetMag() override;

    void attachWindow(TabWindow* window);
    void addDockWidgets(TabWindow* window);
    // A camera of the device manager is logged in.
    bool hasConnectedDevice() const;
    // Resets the charts, drops the busy tip and disconnects the camera; its id stays in the
    // live model for a later reconnection. False without a central widget.
    bool stopPreview();
    // Replaces the player and opens the current camera's stream on it.
    bool openUvcStream(int userId);

    // The player's record of a rule of the parameter model (pixel points of the camera's
    // resolution, temperatures and distance x 8192, emissivity x 65536); false for an
    // unknown id, a kind outside 1..9 or without a camera.
    bool toPlayerRule(OndraSDK::MeasureRule& rule, uint32_t id) const;
    // The geometry of a drawn item in thousandths of the picture (twice the camera's size
    // while super resolution is on); false without a camera.
    bool itemToRuleGeometry(RuleInfo& param, MeasureItem* item, int areaFlag) const;
    void removeRulesFromPlayer();
    bool globalParamToModAll(OndraSDK::ModAllTempMeasureRuleParam& param) const;
    uint32_t selectedRuleId() const;
    // The result display of a recording (1 stopped, 2 size limit, 3 failure, 4 no disk
    // space, 5 failed stop).
    void showRecordResult(int kind);
    // The note of a recording that lost frames on the way to the disk, counted.
    static QString droppedFramesNote(unsigned frames);
    // Finishes, off the GUI thread, the recordings a kill or a power loss left unfinished in
    // the recordings' folder, and tells the user which were recovered and how long they are
    // (and which could not be and are kept).
    void recoverRecordingsAtStart();
    static QString recoveredRecordingsText(const std::vector<OndraRVR::RecoveredRecording>& recordings);
    // The notice of a camera gone (pulled out, or its stream stopped).
    static CheckBoxDialogWithButton* createDisconnectNotice(QWidget* parent);

    // ---- accessors ----
    UvcAnalyzeCentralWidget* centralWidget() const { return m_centralWidget; }
    UvcAnalyzeToolBar* toolBar() const { return m_toolBar; }
    AnalysisResultDock* resultDock() const { return m_resultDock; }
    QDockWidget* dockWidget() const { return m_dockWidget; }
    DockHeader* dockHeader() const { return m_dockHeader; }
    UvcTakedMaterialModel* liveModel() const { return m_liveModel; }
    ParamSettingModel* paramModel() const { return m_paramModel; }
    TempHistogramModel* histogramModel() const { return m_histogramModel; }
    TempCurveModel* curveModel() const { return m_curveModel; }
    OndraSDK::ZelRVPlayer* player() const { return m_player; }
    QString recordingFolder() const { return m_recordingFolder; }
    bool isRestarted() const { return m_restarted; }
    // Replaced players not destroyed yet.
    size_t detachedPlayerCount() const { return m_detachedPlayers.size(); }
    // Frame reports posted to the GUI thread and not handled yet, and the most ever at once.
    int pendingFrameReports() const { return m_pendingFrames.load(); }
    int maxPendingFrameReports() const { return m_maxPendingFrames.load(); }
    // Starts the largest-queue measure again from the reports waiting now.
    void resetMaxPendingFrameReports() { m_maxPendingFrames.store(m_pendingFrames.load()); }
    // Frame records the current player delivered to the controller (player thread).
    uint64_t deliveredFrameRecords() const { return m_deliveredFrames.load(); }
    // Frames handled by the GUI side of the frame path.
    uint64_t handledFrames() const { return m_handledFrames; }
    // The running curve export (null when none runs).
    TempMartixInfoCache* exportCache() const { return m_exportCache; }

    // Tests: the clock of the arrival-rate window (milliseconds since the epoch; empty: the
    // real one) and a stand-in for the player's recorder start.
    void setClockForTests(std::function<qint64()> clock) { m_clock = std::move(clock); }
    using RecorderStart = std::function<bool(OndraSDK::ZelRVPlayer*, const std::string&, const OndraSDK::RVRecordParam&)>;
    void setRecorderStartForTests(RecorderStart start) { m_recorderStart = std::move(start); }
    // Tests: how long a stream may deliver no frame before it counts as the camera's removal
    // (milliseconds; 0 never; negative: the program's own, 3 s or five frame intervals). A
    // watch already running takes the new time at once, counted from now.
    void setStallTimeoutForTests(int ms);
    bool isWatchingForStall() const;
    // Tests: the report of a player as its callbacks make it (posted to the GUI thread).
    void reportPlayerState(OndraSDK::ZelRVPlayer* player, OndraSDK::State state);
    void reportPlayerFrame(OndraSDK::ZelRVPlayer* player, unsigned int frameNo,
                           std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> record);

signals:
    void signalArrivedFrame(int iType, Tarvik::TakedMaterial* pMaterial);
    void signalFrameRateSettingFailed();
    void signalResetDrawTool();
    void signalRuleSelected(const QObject* pSender, muint32 uRuleId);
    void signalStartTakingStream();
    void signalStopTakingStream();
    void signalHandleRVPlayerStateCB(OndraSDK::ZelRVPlayer* pRvPlayer, OndraSDK::State st);
    void signalHandleRVPlayerFrameCB(OndraSDK::ZelRVPlayer* pRvPlayer, muint32 currentFrameNo,
                                     std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> pData);
    void signalStartRVRecorderError();
    void signalUvcColorTagSelected(muint32 uFrameNo,
                                   std::map<std::string, OndraSDK::CurveStatistics> mapRuleName2Staticstics);
    void signalRuleChangeInfo(std::vector<Tarvik::RealtimeCurveRuleEntry> ruleInfos);
    void signalWriteResult(bool bSuccess);

public slots:
    void onSaveRuleTemp(muint32 uFrameNo, std::map<std::string, OndraSDK::CurveStatistics> statistics);
    void onStartTakingStream(muint32 uDeviceID);
    void reStartTakingStream(muint32 uDeviceID);
    void onStopTakeStream();
    void onFrameRateChangeBeforeStart(int iRate);
    void onFrameRateChanged(int iRate);
    void onExportTempCurveCsv(std::map<muint32, std::vector<muint32>> selectedCurveIDMap);
    void onArrivedOneFrame(int iType, Tarvik::TakedMaterial* pMaterial);
    void onPseudoColorChanged(Tarvik::PseudoColorSetting mode);
    void onReversePseudoColor(bool bReverse);
    void onAlgorithmChanged(mint32 iAlgorithm);
    void onClearAllRule();
    void onInsertRule(Tarvik::MeasureItem* pItem);
    void onInsertRule(QList<Tarvik::MeasureItem*> items);
    void onRemoveRules(QList<int> ids, QSet<muint32> arithmeticIds);
    void onItemPositionModified(Tarvik::MeasureItem* pItem);
    void onRulesSelected(QList<Tarvik::MeasureItem*>& items);
    void onSelectRule(muint32 uRuleId);
    void onCapturePic();
    void onEmissivityChanged(float fValue);
    void onDistanceChanged(float fValue);
    void onReflectTempChanged(float fValue);
    void onEnvTempChanged(float fValue);
    void onEnvHumidityChanged(float fValue);
    void onAlarmTypeChanged(int iType);
    void onAlarmThresholdChanged(float fValue);
    void onCopyGlobeRuleChanged();
    void onTempDiffGearChanged(QList<double> gearList);
    void onOptTransmitParamChanged(float fValue);
    void onOptTempParamChanged(float fValue);
    void onTempRangeChanged(mint32 iRangeType);
    void onAGCModeChanged(Tarvik::AgcMode mode);
    void onAGCValueChaned(double dLow, double dHigh);
    void onManualValueSrcChanged(bool bLowerManual, bool bUpperManual);
    void onRotate90Degree();
    void onScaledModeChanged(mint32 iMode);
    void onSetISROpened(bool bOpened);
    void onPixelSizeChanged(int iSize);
    void onFocalLengthChanged(double dLength);
    void onObjectDistanceChanged(double dDistance);
    void onTest2();
    void onRecordTemp(bool bEnable);
    void onShowDebugInfo(bool bShow);
    void onStartRVRecorder(QString qstrPath, muint32 uRecordingRate);
    void onStopRVRecorder();
    void onGetISRToggled();
    void onSetISRToggled(bool bEnabled);
    void onUsbDeviceBreakOff();
    void onGetWriteResult(bool bSuccess);

    void dealUvcPlayerStateCB(OndraSDK::ZelRVPlayer* pRvPlayer, OndraSDK::State st);
    void onHandleRVPlayerFrameCB(OndraSDK::ZelRVPlayer* pRvPlayer, muint32 currentFrameNo,
                                 std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> pData);

protected:
    bool event(QEvent* event) override;

private:
    void announceRecoveredRecordings(const std::vector<OndraRVR::RecoveredRecording>& recordings);
    void initConnections();
    static void registerMetaTypes();
    // Player thread: the whole picture's rule and statistics under the translated name, then
    // the report is posted.
    void onPlayerFrame(OndraSDK::ZelRVPlayer* player, unsigned int frameNo,
                       std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> record);
    void detachPlayer();
    void destroyDetachedPlayer(OndraSDK::ZelRVPlayer* player);
    // Joins the threads that destroyed a replaced player and ended (all: every one, waiting).
    void joinEndedPlayerThreads(bool all = false);
    USBDevice* currentDevice() const;
    void applyStoredDeviceSettings(USBDevice* device);
    void reportStreamFailure(int code);
    // The watch for a stream that stops delivering frames (a camera pulled out without a
    // removal notice): started with the stream, renewed by every frame, stopped with it.
    void startStallWatch(USBDevice* device);
    void renewStallWatch();
    void stopStallWatch();
    void onStreamStalled();
    bool stopPlayer();
    void finishStoppedStream();
    void storePlayerError();
    qint64 now() const;
    void followTempRange(USBDevice* device, const OndraSDK::OndraAnalysisDataCallBack& record);
    void updateFrameMaterial(TakedMaterial* material, int32_t flag, const QObject* source);
    void bindParamModel(TakedMaterial* material);
    void carryViewRotation(TakedMaterial* material) const;
    // Rules.
    bool mayAddRule() const;
    bool insertNewRule(MeasureItem* item, uint32_t& id, std::string& name);
    void sendRuleToPlayer(uint32_t id);
    void clearRules();
    template <class Change>
    void changeRuleParam(Change change, bool sendToPlayer);
    template <class Change>
    void changeGlobalParam(Change change);
    void writeCameraRange(int32_t rangeType);
    void showRangeWriteFailure();
    void showNotice(int state, const QString& text);
    // Recording.
    void lockForRecording();
    void unlockAfterRecording();
    // A link that opens the folder, for the notifications.
    QString folderLink(const QString& folder) const;
    void deleteExportCache();

    TabWindow* m_tabWindow = nullptr;
    UvcAnalyzeCentralWidget* m_centralWidget = nullptr;
    UvcAnalyzeToolBar* m_toolBar = nullptr;
    AnalysisResultDock* m_resultDock = nullptr;
    QDockWidget* m_dockWidget = nullptr;
    DockHeader* m_dockHeader = nullptr;
    UvcTakedMaterialModel* m_liveModel = nullptr;
    ParamSettingModel* m_paramModel = nullptr;
    TempHistogramModel* m_histogramModel = nullptr;
    TempCurveModel* m_curveModel = nullptr;
    OndraSDK::ZelRVPlayer* m_player = nullptr;
    qint64 m_rateWindowStart = 0;
    qint64 m_rateWindowEnd = 0;
    int32_t m_frameCounter = 0;
    bool m_ambientPending = false;
    QString m_recordingFolder;
    bool m_restarted = false;
    TempMartixInfoCache* m_exportCache = nullptr;

    // Replaced players waiting for their second, then the threads that destroy them.
    std::vector<std::unique_ptr<OndraSDK::ZelRVPlayer>> m_detachedPlayers;
    struct DestroyingPlayer
    {
        std::shared_ptr<std::atomic<bool>> done;
        std::thread thread;
    };
    std::vector<DestroyingPlayer> m_destroyingPlayers;
    std::atomic<int> m_pendingFrames{0};
    std::atomic<int> m_maxPendingFrames{0};
    std::atomic<uint64_t> m_deliveredFrames{0};
    uint64_t m_handledFrames = 0;
    std::function<qint64()> m_clock;
    RecorderStart m_recorderStart;
    bool m_superResolution = false;
    bool m_lowerManual = false;
    bool m_upperManual = false;
    std::string m_rangeWriteKey;
    QTimer* m_stallTimer = nullptr;
    bool m_stallWatchArmed = false;
    int m_stallTimeoutForTests = -1;
    uint64_t m_deliveredAtStallCheck = 0;
};

} // namespace Tarvik
