// The controller of the picture analysis page (page 0 of the file-analysis tab): it creates
// the page's widgets and models, installs the widgets into the page, wires them and carries
// every command of the page as a slot. It owns its picture group model (and through it the
// current-material model), the parameter model and the analysis control. GUI thread only;
// signals of the working set, the batch analyser and the super-resolution notifier that come
// from other threads arrive as queued calls.
#pragma once

#include "app/ui/MaterialTakedAnalyze/phaserules.h"
#include "app/ui/MaterialTakedAnalyze/toolbar.h"
#include "app/ui/MaterialTakedAnalyze/widgets/AgcMode.h"
#include "app/ui/MaterialTakedAnalyze/widgets/DiagnosisLevels.h"
#include "app/ui/MaterialTakedAnalyze/widgets/mtypes.h"
#include "app/control/material/rule.h"
#include "core/palette/palette.h"
#include "core/records/rulerecords.h"
#include "core/settings/basesetting.h"
#include "core/tags/colortags.h"
#include "app/control/material/materialviews.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QDockWidget;
class QWidget;

namespace Tarvik {

class AnalysisResultDock;
class BatchImgAnalyzer;
class DockHeader;
class FileListScene;
class IAisrPage;
class InfraredDiagram;
class MainTakedMaterialModel;
class ParamSettingModel;
class PictureGroupModel;
class PictureInfoDock;
class ProgressWidget;
class StatusBar;
class TabWindow;
class TakedMaterial;
class TakedMaterialAnalyzControl;
class TempCurveModel;
class TempHistogramModel;
class ToolBar;
class WorkAreaWidget;

class MateTakedAnlyzWidgetMag : public QObject
{
    Q_OBJECT
public:
    explicit MateTakedAnlyzWidgetMag(QObject* parent = nullptr);
    // The analysis control, then the parameter model (it points at the group model's
    // material model), then the group model; the widgets belong to the page.
    ~MateTakedAnlyzWidgetMag() override;

    // Reparents the tool bar and the status bar to the page and makes every connection;
    // nothing for a null page.
    void initPageWidgets(QWidget* page);
    // The work area in the centre, the tool bar on top, the two docks and the status bar
    // (hidden) at the bottom.
    void installIntoTabWindow(TabWindow* page);
    // The inverse of installIntoTabWindow (no caller at present).
    void removeFromTabWindow(TabWindow* page);
    // The rule id of the first selected rule item of the picture; 0 (the global rule) when
    // none is selected.
    uint32_t selectedRuleId() const;
    // The material's rules sorted into the diagnosis formulas' phase lists.
    void collectPhaseRules(PhaseRuleLists& lists, TakedMaterial* material) const;
    // Shows a closable note over the work area (no caller at present).
    void showMessage(int state, const QString& message);

    // True when a radiometric picture of any picture group of the working set is modified.
    bool hasUnsavedMaterials();
    // Nothing unsaved: true. Otherwise asks; "Save" writes every modified picture before
    // returning (true only when none failed), "later" answers true, the rest false.
    bool confirmClose();
    // The outcome of one batch save: pictures written, pictures due and not written, and the
    // sole keys of the groups with a written picture. Shared by the batch's tasks.
    struct BatchSaveJob
    {
        int saved = 0;
        int failed = 0;
        std::set<int> changedGroups;
        // Batch save as only: the chosen folder and the file name each picture is written under.
        QString folder;
        std::map<uint32_t, QString> targets;
    };
    // Ends a batch save: the overlay closed, the buttons renewed, the summary shown and the
    // changed groups announced. A batch save as (its job names a folder) gets the summary
    // whose "OpenFolder" shows the folder.
    void finishBatchSave(const BatchSaveJob& job);
    // Saves the modified radiometric pictures of the picture group at the index.
    void batchSaveGroup(BatchSaveJob& job, int groupIndex);
    // Writes the pictures of the group at the index that the batch save as planned into its
    // folder; step counts the batch's group tasks from 0.
    void batchSaveAsGroup(BatchSaveJob& job, int groupIndex, int step);
    bool batchSaveRunning() const { return m_batchSaveRunning; }
    void hideDocks();
    void showDocks();
    void setFileListScene(QObject* scene);
    void switchCurrentMaterial(uint32_t previousId, uint32_t currentId);
    uint32_t currentMaterialId() const { return m_currentMaterialId; }
    // Deletes the analysis control, if any, and makes a new one as the page's child.
    void resetAnalyzControl();
    // The sole key of the first strip entry whose group holds the id; -1 when none does.
    int groupKeyOfMaterial(uint32_t materialId) const;
    // Renews the strip entry of the key from its group: label, colour tag and thumbnails.
    void refreshGroupItem(int groupKey);
    // The material's thermal picture into the picture cache (edited or as read).
    void cacheMaterialThumbnail(TakedMaterial* material);
    // Renders the material with its rules, table, logo and palette overlay offscreen and
    // stores it as its edited picture.
    void renderEditedThumbnail(TakedMaterial* material);
    // The same from the page's own view (no caller at present).
    void renderEditedThumbnailFromView(TakedMaterial* material, bool withOverlay);
    // One step of the thermal-parameter synchronisation: the id at the position of every
    // group gets the source's parameters. False when it does not start.
    bool startThermParamSynStep(uint32_t sourceId, int position);
    // The progress overlay of the synchronisation (null before the first one).
    ProgressWidget* progressOverlay() const;

    // ---- saving pictures into their own files ----
    enum class SaveOutcome {
        Saved,        // written; the copy stands under the id
        NoData,       // no material, or not a radiometric picture
        FileGone,     // the file is no longer there (moved or deleted since it was opened)
        NoPermission, // the file cannot be written
        Declined,     // the long-remark question was answered "No"
        NoCopy,       // the analysis gave no save copy
        WriteFailed,  // painting or writing failed; the file and the material are unchanged
        OpenFailed,   // written, but the new file could not be opened; the material is unchanged
        ChangedKept,  // the file changed since it was opened and the user kept it
    };
    // Why the last write of savePictureInPlace or savePictureAs failed, as the note says it
    // (empty when no reason is known).
    QString lastSaveFailureReason() const { return m_saveFailureReason; }
    // One picture of a save: the kind and permission checks, the long-remark question, the
    // save copy, the painted overlay and the write into its own file. A written copy
    // replaces the material under the id; the shown one becomes the model's current
    // material (change kind 3) with its thumbnail and strip entry renewed, any other one
    // goes back into the picture cache as the left pictures do.
    SaveOutcome savePictureInPlace(uint32_t materialId, bool shown);
    // The note of a picture that was not written because its file is gone, cannot be
    // written or was changed by another program and kept; nothing for any other outcome.
    void showSaveRefusal(SaveOutcome outcome);
    // One picture written into another file: the long-remark question, the save copy with
    // the painted overlay, written as a standard picture when an offline picture's new name
    // ends in "thm.jpeg" and in its own format otherwise, then the new file opened and put
    // under the id. The shown picture gets a renewed analysis control that opens the file,
    // the model and the parameter model follow it, and in its own format its sharper copy
    // is started at once; any other one goes back into the picture cache.
    SaveOutcome savePictureAs(uint32_t materialId, const QString& target, bool shown);

    // ---- diagnosis of offline pictures and the analysis progress of an import ----
    // Evaluates the diagnosis formulas of the lowest-id offline picture among the ids over
    // analysed clones of all of them and stores the level on every offline picture of the
    // ids. Nothing without a registry or without an offline picture.
    void reDiagnoseMaterials(const std::vector<unsigned>& materialIds);
    // Writes the diagnosis summary in the remark of every offline picture of the working set
    // anew in the unit of the settings (after a change of the temperature unit).
    void rewriteDiagnosisSummaries();
    // Labels the strip entry of the group with the level of its first picture (offline
    // pictures only).
    void setGroupDiagnosisLabel(int soleKey);
    // done -1: the overlay restarts with the analysis message and the total; finished: it
    // closes; otherwise the done count moves on.
    void showParseProgress(int done, int total, bool finished);
    // Set until the re-diagnosis of the first import has run.
    bool initialDiagnosisPending() const { return m_initialDiagnosis; }

    // ---- parts of the page (tests, the gallery and the file-analysis controller) ----
    TabWindow* page() const { return m_page; }
    WorkAreaWidget* workArea() const { return m_workArea; }
    ToolBar* toolBar() const { return m_toolBar; }
    StatusBar* statusBar() const { return m_statusBar; }
    AnalysisResultDock* analysisResultDock() const { return m_resultContents; }
    QDockWidget* resultDock() const { return m_resultDock; }
    DockHeader* resultDockHeader() const { return m_resultHeader; }
    PictureInfoDock* pictureInfoDock() const { return m_infoContents; }
    QDockWidget* infoDock() const { return m_infoDock; }
    DockHeader* infoDockHeader() const { return m_infoHeader; }
    TakedMaterialAnalyzControl* analyzControl() const { return m_analyzControl; }
    MainTakedMaterialModel* materialModel() const { return m_materialModel; }
    ParamSettingModel* paramSettingModel() const { return m_paramModel; }
    TempHistogramModel* histogramModel() const { return m_histogramModel; }
    TempCurveModel* curveModel() const { return m_curveModel; }
    BatchImgAnalyzer* batchAnalyzer() const { return m_batchAnalyzer; }
    PictureGroupModel* groupModel() const { return m_groupModel; }

signals:
    void signalBatchProcessFinish();
    void signalItemChanged(QPair<int, int> pairPre, QPair<int, int> pairCur);
    void signalColorTagSelected(ColorTag colorTag);
    void signalRuleSelected(const QObject* pSender, muint32 uRuleId);
    void signalAritRuleSelected(const QObject* pSender, mint32 iRuleId);
    void signalTempUnitChanged(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);
    void signalDistUnitChanged(InternationalSetting::MetricSystemEnum previous,
                               InternationalSetting::MetricSystemEnum current);
    void signalAreaUnitChanged(InternationalSetting::AreaUnitEnum previous, InternationalSetting::AreaUnitEnum current);
    void signalClearAll();
    void signalUpdateBatchSaveBtn(bool bEnabled);
    void signalUpdateBatchSaveAsBtn(bool bEnabled);

public slots:
    void onFilesBeDragIn(QList<QUrl>& lstFiles);
    void onBatchSave();
    void onBatchSaveAs();

private slots:
    void onMaterialChanged(QPair<int, int> pairPre, QPair<int, int> pairCur);
    void onCurMaterialChanged(uint nPre, uint nCur);
    void onRemoveMaterialGroup(int nKey);
    void onWillRemovedMaterial(QPair<int, int> pairVal);
    void onSynchThermParamToAll(QPair<int, int> pairVal);
    void onSynchImgParamToAll(QPair<int, int> pairVal);
    void onMaterialBatchParseInitEnd(muint32 count);
    void onMixAlphaChanged(int value);
    void onSave();
    void onSaveAs();
    void onExportPic();
    void onExportTempMatrix();
    void onExportReport();
    void onSelectRule(muint32 uRuleId);
    void onSelectAritRule(mint32 iRuleId);
    void onCopyGlobeRuleChanged();
    void onEmissivityChanged(float value);
    void onDistanceChanged(float value);
    void onReflectTempChanged(float value);
    void onEnvTempChanged(float value);
    void onEnvHumidityChanged(float value);
    void onAlarmTypeChanged(int alarmType);
    void onAlarmThresholdChanged(float value);
    void onTempDiffGearChanged(QList<double> gearList);
    void onTextRemarkChanged(QString text);
    void onImageAlgorithmChanged(int algorithm);
    void onOptTransmitParamChanged(float value);
    void onOptTempParamChanged(float value);
    void onAgcModeChanged(Tarvik::AgcMode mode);
    void onAgcValueChanged(double bottom, double top);
    void onRuleParamChanged(muint32 uRuleId, muint32 nPhase, RuleInfo struParam);
    void onAddRule(muint32 uRuleId, RuleInfo struParam, RuleTypeEnum enumRuleType);
    void onAddRule(QList<muint32> ruleIds);
    void onRemoveRule(QList<int> idList);
    void onClearAllRules();
    void onRoiDeal(muint32 ruleId);
    void onRoiChanged(muint32 ruleId, RuleInfo struParam);
    void onSelectTag(ColorTag colorTag);
    void onPseudoColorChanged(Tarvik::PseudoColorMode mode);
    void onShowModeChanged(int showMode);
    void onSelectColor();
    void onSetDisplay();
    void onAdvancedEdit();
    void onAritRuleCreate(muint32 uRuleId, ArithmeticRuleInfo struParam, Tarvik::ArithmeticRuleKind enumRuleType);
    void onAritRuleCreate(Tarvik::ArithmeticRuleKind enumRuleType);
    void onAritRuleParamChanged(muint32 uRuleId, ArithmeticRuleInfo struParam);
    void onAritRuleParamChanged(muint32 uRuleId);
    void onAritRuleDeleted(muint32 uRuleId);
    void onDiagnosisResultChanged(Tarvik::DIAGNOSE_RESULT result);
    void onSynOneTakedMaterialFinished(uint targetId, TakedMaterial* material, bool result);
    void onImgParamSynFinished();
    void onAisrFinish(TakedMaterial* processed, TakedMaterial* source);
    void onPixelSizeChange(int pixelSize);
    void onLengthChange(double length);
    void onDistanceChange(double distance);
    void onExportTempMetricCSV(muint32 ruleId);
    void onFuseAlignOpend();
    void onPipDlgShow();
    void onReversePseudoColor(bool reverse);
    void onCurTempMeaAlgoVerIsNotSupport();
    void onCurTempMeaAlgoLibVerIsLower();
    void slotReSetDiagnos();
    void onZoomControlSliderChanged(double scale);
    void onWorkWidgetZoomChanged(double scale);
    void onRotatePic();
    void onZoomControlSliderClicked();
    void onModelChanged();
    void onRestoreArea(muint32 distance, muint32 pixelSize, muint32 focusDistance);
    void onRestoreBase(float envTemp, float humidity);
    void onRestoreIR(muint32 transmittance, mint32 opticalTemp);
    void onRestoreRule(float emissivity, float distance, float reflectedTemp, int alarmType, float threshold);

public slots:
    void onMaterialBatchParseBegin(muint32 iMaterialsCount);
    void onMaterialParseStart(muint32 iCurrentMaterialNumb);
    void onMaterialParseFinish(muint32 takedID, bool isFailed);
    void onMaterialsBatchParseEnd(muint32 iSuccessedCount);
    void onRemoveMaterialGroupFromReport(int iSoleKey);
    void onRemoveAllMaterialGroupFromReport();
    void onMaterialGroupParseFinished(int iSoleKey);

private:
    void initConnections();
    // The handlers that the working set runs after it was cleared and after a library change
    // reached an open material.
    void onWorkingSetCleared();
    void onLibraryChangeApplied(unsigned int takedId);
    // Copies the seven advanced-edit fields of the processing record into the advanced edit
    // dialog (no caller at present; the dialog comes with the image commands).
    void copyAdvancedEditFields(const QObject* record);

    FileListScene* fileListScene() const;
    // The work widget's picture view; null before the widgets are made.
    InfraredDiagram* pictureView() const;
    // The progress overlay, made over the main window on first use.
    ProgressWidget* ensureProgressOverlay();
    // The hand-over of a re-analysed copy: it replaces the material under the id in the
    // registry, then becomes the model's material with the change kind. Nothing without a
    // copy; a copy the registry refuses (the id is gone) is deleted.
    void handOverCopy(TakedMaterial* copy, uint32_t changeKind, uint32_t materialId);
    void handOverCopy(TakedMaterial* copy, uint32_t changeKind) { handOverCopy(copy, changeKind, m_currentMaterialId); }
    // The registry's material under the current id; null when there is none.
    TakedMaterial* currentRegisteredMaterial() const;
    // The selected rule's parameter changed through change (false: unchanged), then
    // re-measured and handed over.
    template <class Change>
    void changeSelectedRule(Change&& change);
    // A global parameter field, when it differs by 0.001 or more.
    void changeGlobalValue(float GlobalTempParam::*field, float value);
    // One field of the object-area record, when it differs: stored, re-measured and handed
    // over.
    void changeObjectArea(uint32_t ObjectAreaParam::*field, uint32_t value);
    // The posted AGC range: applied only while the material it was meant for is current.
    void applyAgcRange(uint32_t materialId, double low, double high);
    // The advanced edit's values into the image-processing record of the model and the
    // material, re-analysed and handed over with the change kind.
    void applyImageProcessRecord(const ImageProcessParam& record, uint32_t changeKind);
    // The hand-over, then the material model's notice naming the rule.
    void handOverWithRuleNotice(TakedMaterial* copy, uint32_t changeKind, uint32_t ruleId);
    // One free-time task of an import in tool mode: the group re-diagnosed, the progress at
    // index of count, the shown picture renewed when the group is the current one.
    void reDiagnoseImportedGroup(int groupKey, int index, int count);

    TabWindow* m_page = nullptr;
    WorkAreaWidget* m_workArea = nullptr;
    ToolBar* m_toolBar = nullptr;
    StatusBar* m_statusBar = nullptr;
    AnalysisResultDock* m_resultContents = nullptr;
    QDockWidget* m_resultDock = nullptr;
    DockHeader* m_resultHeader = nullptr;
    PictureInfoDock* m_infoContents = nullptr;
    QDockWidget* m_infoDock = nullptr;
    DockHeader* m_infoHeader = nullptr;
    QPointer<ProgressWidget> m_progress;
    TakedMaterialAnalyzControl* m_analyzControl = nullptr;
    MainTakedMaterialModel* m_materialModel = nullptr;
    ParamSettingModel* m_paramModel = nullptr;
    TempHistogramModel* m_histogramModel = nullptr;
    TempCurveModel* m_curveModel = nullptr;
    BatchImgAnalyzer* m_batchAnalyzer = nullptr;
    PictureGroupModel* m_groupModel = nullptr;
    std::vector<uint32_t> m_synchQueue;
    int m_synchStep = 0;
    bool m_initialDiagnosis = true;

    std::unique_ptr<IAisrPage> m_aisrPage;
    uint32_t m_currentMaterialId = 0;
    QString m_saveFailureReason;
    bool m_batchSaveRunning = false;
};

// Registers the argument types of the page's queued connections with the meta-type system.
void registerPicturePageMetaTypes();

} // namespace Tarvik
