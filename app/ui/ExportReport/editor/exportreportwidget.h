// The report editor: the central widget of the report tab. It shows the report's pages as
// thumbnail entries in its page list, edits the selected page in its page view, adds cells
// from its tool bar, edits them through context menus, shows the selected cell's panel at the
// right, takes materials from the material basket, generates pages from templates and exports
// the document. The class is split over several files: the frame (form, members, tool bar,
// menus, connections and enabling rules) in exportreportwidget.cpp, the modes and side panels
// in _modes.cpp, templates and generation in _generation.cpp, editing commands in
// _editing.cpp, material intake in _intake.cpp and the export in _export.cpp.
// GUI thread only.
#pragma once

#include "app/ui/ExportReport/editor/reporteditortypes.h"
#include "app/ui/ExportReport/templateMgr/templateroles.h"
#include "core/settings/basesetting.h"
#include "core/settings/reporttemplateinfo.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class MaterialGroup;
class QAction;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QPlainTextEdit;
class QStackedWidget;
class QStandardItem;
class QVBoxLayout;
class ReportMaterialUrl;

namespace BrixControl {
class CIconPushButton;
class CLabel;
class CMenu;
class CNomalMessage;
class CScrollArea;
} // namespace BrixControl

namespace Tarvik {

class ClientReportGenerator;
struct ClientReportGenerateParam;
class ConfigUiContentWidget;
class CustomCellPropertyModel;
class DocumentHeaderInfoMgr;
class EntryContainer;
class EntryItem;
class EntryView;
class PackupNavigationWidget;
class ProgressWidget;
class ReportCellItem;
class ReportEditView;
class ReportGenerator;
class ReportMateBasketWidget;
class ReportPageItemObj;
class ReportScene;
class ReportTemplate;
class ReportTemplateMgr;
class ReportTemplateSettingWidget;
class ReportWriter;
class ToolBarWidget;

class ExportReportWidget : public QWidget
{
    Q_OBJECT
public:
    // Editor modes.
    enum Mode { TemplateMode = 0, BatchMode = 1, BlankTemplateMode = 2, ClearingMode = 3 };
    // Entry and page item types of the page kinds.
    enum PageKind {
        CoverEntryType = 65825,
        SummaryEntryType = 65826,
        ContentEntryType = 65827,
        AppendixEntryType = 65828,
        CoverPageType = 66080,
        SummaryPageType = 66081,
        ContentPageType = 66082,
        AppendixPageType = 66083
    };
    // Entries the page list holds at most.
    static constexpr int kMaximumEntries = 515;

    // Builds the form; the editor is usable once init has run.
    explicit ExportReportWidget(QWidget* parent = nullptr);
    // Empties the panel area and takes back the hooks and page providers before the members
    // go, so no cell reaches a destroyed editor.
    ~ExportReportWidget() override;

    // The scene, tool bar, page list bar, menus, connections and registrations.
    void init();
    bool isInitialised() const { return m_bInitialised; }

    // ---- frame (exportreportwidget.cpp) ----
    // The editor's shown texts (translation context "ExportReportWidget").
    static QString editorText(const char* key);
    ReportTemplateInfo currentTemplateInfo() const;
    void setCurrentTemplateInfo(const ReportTemplateInfo& info);
    // The page of the current entry when it is a report page, else null.
    ReportPageItemObj* currentPage() const;
    EntryItem* currentEntry() const { return m_pCurrentEntry; }
    // Makes the entry current and shows its page in the page view (null: none); the enabling
    // rules are left to the caller.
    void setCurrentEntry(EntryItem* entry);
    void updateToolBarState();
    void updateMenuState();
    void resetPageActions();
    void lockTemplatePageActions(bool lock);
    bool hasRealCellSelected() const;
    void showPageTemplate();
    // False for null or once the container holds 515 entries; the entry is shown, appended,
    // centred and the entries renumbered.
    bool appendEntryItem(EntryContainer* container, EntryItem* entry);
    void selectEntryAt(EntryContainer* container, int index);
    // The cell at the end of the line of that index.
    bool canInsertCellAtLine(ReportPageItemObj* page, ReportCellItem* cell, int lineIndex) const;
    bool insertCellAtLine(ReportPageItemObj* page, ReportCellItem* cell, int lineIndex);
    // Empties the panel area; every path that destroys pages, lines or cells calls it first.
    void releaseConfigArea();

    CustomCellPropertyModel* cellPropertyModel() const { return m_pPropertyModel; }
    DocumentHeaderInfoMgr* headerInfoMgr() const { return m_pHeaderInfoMgr; }
    bool hasEntries() const;
    int mode() const { return m_eMode; }
    // Stores the mode and writes it into the page list (applying it to the panels is
    // applyMode's).
    void setMode(int mode);
    ReportTemplateMgr* templateMgr() const { return m_pTemplateMgr; }
    // Uses another template manager (not owned; null falls back to none).
    void setTemplateMgr(ReportTemplateMgr* manager) { m_pTemplateMgr = manager; }
    EntryView* entryView() const { return pEntryView; }
    EntryContainer* entryContainer() const;
    ReportEditView* editView() const { return pWorkPreview; }
    ReportScene* reportScene() const { return m_pScene; }
    ToolBarWidget* toolBarWidget() const { return m_pToolBarWidget; }
    ConfigUiContentWidget* configArea() const { return paramConfigWidgetContents; }
    ReportMateBasketWidget* basketWidget() const { return pReportMateBasketWidget; }

    // When a reload cannot rebuild the report and the flag is set, the current page's
    // selection is cleared and its view scrolls to the top (the thumbnail panels clear it).
    void setPageViewReset(bool reset) { m_bPageViewReset = reset; }
    bool pageViewReset() const { return m_bPageViewReset; }

    // ---- templates and generation (exportreportwidget_generation.cpp) ----
    bool chooseTemplates(bool contentOnly);
    bool generateFromMaterialGroups(const QVector<QVector<ReportMaterialUrl>>& groups, bool replace);
    bool generateReport(const ReportTemplateInfo& info);
    bool generateAppendedPages(const ReportTemplateInfo& info);
    void regenerateWithTemplates(const ReportTemplateInfo& info, const QList<int>& pageSlots);
    static int countGeneratedPages(const ReportTemplateInfo& info, int n);
    std::vector<MaterialGroup*> limitGroupsToContentCapacity(const std::vector<MaterialGroup*>& groups);
    void detectSingleTemplate(const std::vector<MaterialGroup*>& groups);
    void refreshChiefEntries();
    void fillSummaryPage();

    // ---- modes and side panels (exportreportwidget_modes.cpp) ----
    void applyMode();
    void clearReport();
    bool confirmDiscardPages();
    void showMessage(int state, const QString& text);
    void goToPage();
    // A tip dialog over the parent (close button, the size and model given) run modally;
    // answers its result.
    static int showModalTip(QWidget* parent, const QString& title, const QString& text, int model, int size);
    // The same with size 1, model 2 and the buttons "Yes" and "No".
    static int confirmYesNo(QWidget* parent, const QString& title, const QString& text);

    // ---- editing (exportreportwidget_editing.cpp) ----
    void addCellToCurrentPage(ReportCellItem* cell);
    EntryItem* addCoverPage();
    EntryItem* addSummaryPage();
    EntryItem* addAppendixPage();
    EntryItem* addContentPageFromTemplate(ReportTemplate* pageTemplate);
    void updateEditActions();
    void insertEntryAfterCurrent(EntryItem* entry);
    void addAppendixPageAndSignal();

    // ---- material intake (exportreportwidget_intake.cpp) ----
    bool addMaterialsToReport(const std::vector<std::string>& paths);
    bool addMaterialFilesToReport(const std::vector<int>& ids);
    bool addTakedMaterialsToReport(const std::vector<MaterialGroup*>& groups);
    bool reloadReportMaterials();
    void refreshLogoItems();
    void refreshCurrentPage();
    bool setReportCollectionByPaths(const std::vector<std::string>& paths);
    bool setReportCollectionByIds(const std::vector<int>& ids);
    bool setReportCollectionGroups(const std::vector<MaterialGroup*>& groups);
    void materialBatchParseEnded();

    // ---- export (exportreportwidget_export.cpp) ----
    bool renameTemplate(const QString& oldName, const QString& newName, int kind);

    // The sender of the last table command (both sides of a table command share a slot).
    QObject* lastCommandSender() const { return m_lastCommandSender; }

signals:
    void signalAnalyzeTakedMateFinished(int iMaterialTakedID, Tarvik::TakedMateAnlyzRes takedMateAnlyzRes);
    void signalPageGenerateFinished(bool bIsGenerateSuccessed);
    void signalGenerateDocContentToWriterFinished(bool bIsSuccessed, Tarvik::ReportWriter* pReportWriter,
                                                  QString exportFilePath);
    void signalReportWriterToFileFinished(bool bIsSuccessed, Tarvik::ReportWriter* pReportWriter,
                                          QString exportFilePath);
    void signalAboutToQuitReportWidget();
    void signalOneChiefFinished(Tarvik::SummaryItemInfo* pSummaryItemInfo);

public slots:
    // frame
    void onUpdateReportDocumentState();

    // templates and generation
    void onTemplateToGenerateReport();
    void onBatchGenerateDocument();
    void onAddBlankTemplate();
    void onAddPageWithTemplate();
    void onAddBlankPage();
    bool onModifyReportTemplateV4();
    void onModifyReportTemplate();

    // modes and side panels
    void onHidePageThumbnailNaviBar();
    void onHideReportMateBasketWidget();
    void onShowNavigationBar(int enumPackupType);
    void onClearReportExport();
    void onModifyDocumentProperty();
    void onSetDocumentHeaderInfo();
    void onUpdateReportDocumentProperty();

    // editing
    void onCellItemSelectedChanged(Tarvik::ReportCellItem* pCurrentCell, Tarvik::ReportCellItem* pPreviousCell);
    void onPageSelectedChanged();
    void onEntryItemCountChanged(int count);
    void onTempUnitChanged(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current);
    void onDisUnitChanged(InternationalSetting::MetricSystemEnum previous, InternationalSetting::MetricSystemEnum current);
    void onAddTextUnitItem();
    void onAddCustomTableItem();
    void onAddRadiometricCellItem();
    void onAddPictureCellItem();
    void onAddLogoItem();
    void onAddPictureInfoItem();
    void onAddInstrumentItem();
    void onAddDeviceInfoItem();
    void onAddTextAnnotationItem();
    void onAddTempMeasureResTableItem();
    void onAddGlobalMeasureItem();
    void onAddExpertMeasureItem();
    void onAddTempDifferentTable();
    void onAddHistogramChartItem();
    void onAddCurveChartItem();
    void onAddNoteItem();
    void onAddAreaTable();
    void onAddBiologyInfoItem();
    void onDeleteSelectedItem();
    void onCopySelectedItem();
    void onCutSelectedItem();
    void onPasteItem();
    void onPasteItemOnlyContent();
    void onSetChiefCell();
    void onCustomTableAddCol();
    void onCustomTableAddRow();
    void onCustomTableDeleteCol();
    void onCustomTableDeleteRow();
    void onLeftAlignment();
    void onCenterAlignment();
    void onRightAlignment();
    void onAddCoverPage();
    void onAddSummaryPage();
    void onAddAppendixPage();
    void onDeleteSelectedEntryItem();
    void onDeleteCurrentEntryItem(Tarvik::EntryItem* pEntryItem);

    // material intake and generation events
    void onAllImportFrowWorkPain();
    void onDrapMateGeneratePage(QVector<QVariant>& matePathVec);
    void onMaterialBatchParseEnd(uint32_t iSuccessedCount);
    void onGeneraPageFinished(Tarvik::EntryItem* pEntryItem);
    void onGeneraPageFinishedToSaveSummaryItemInfo(Tarvik::EntryItem* pEntryItem);
    void onGenerateClientReportFinished();
    void onUpdateSummaryPageItem();
    void onGenerateOneChiefFinished(Tarvik::SummaryItemInfo* pSummaryItemInfo);
    void onReportTemplateSelected(QStandardItem* pTemplateItem, int nPicNumType);
    void onAnalyzeTakedMateFinished(int iMaterialTakedID, Tarvik::TakedMateAnlyzRes takedMateAnlyzRes);
    void onPageGenerateFinished(bool bIsGenerateSuccessed);
    void onMaterialsBatchParseBegin();
    void onMaterialParseFinished(uint32_t takedID, bool isFailed);
    void onShowEmptyPageGuidePage();

    // export
    void onExportDocument();
    void exportDocument();
    void onGenerateOnePageFinished(bool bIsSuccessed);
    void onGenerateReportFinished(bool bIsSuccessed, QString filePath);
    void onExportTemplate();
    void onSavaAsTemplate();
    void onReplaceTemplate();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The success dialog of an export, with "OpenFolder" showing the file in the file manager.
    void showExportSucceeded(const QString& filePath);
    // Takes the insertion prompt away and deselects the page's cells and their parts.
    void clearPageMarks(ReportPageItemObj* page);
    void setupForm();
    void initToolBar();
    void initPageListBar();
    void initGuideText();
    void initMenus();
    void initConnections();
    void registerProviders();
    void unregisterProviders();
    bool isToolBarBlocked() const;
    // Re-enables the page actions of the kinds gone, selects the entry at index (else at
    // fallbackIndex, else empties the page view) and then destroys the removed entries.
    void finishEntryRemoval(const QList<EntryItem*>& removed, int index, int fallbackIndex);
    // The progress overlay over the main window, made on first use. Its one Cancel button
    // stops whichever long run is going: the export, the page generation or the summary
    // refresh.
    ProgressWidget* progressOverlay();
    void cancelLongRun();
    // Ends the summary refresh with the rows received (nothing when none runs).
    void cancelChiefRefresh();
    // The overlay counting a generation from 0 to total, with Cancel.
    ProgressWidget* showGenerationProgress(int total, const QString& text);
    // Starts the page generator (batch flag from the mode); when it does not start, the
    // overlay and the page list go back to normal.
    bool startGenerator(const ClientReportGenerateParam& param);
    // The warning of a choice naming a template that is gone, then the chooser again; true
    // when a new choice was stored.
    bool chooseAgainAfterMissingTemplate();
    // A new report: the question before pages are discarded, the report cleared, the template
    // choice; true when a choice was made and the mode set.
    bool startReportFromChosenTemplates(int mode);

    // ---- form ----
    QGridLayout* gridLayout_2 = nullptr;
    QFrame* m_pToolBarFrame = nullptr;
    ToolBarWidget* m_pToolBarWidget = nullptr;
    QFrame* m_pPackupFrame = nullptr;
    PackupNavigationWidget* packupWidget = nullptr;
    ReportMateBasketWidget* pReportMateBasketWidget = nullptr;
    QFrame* m_pPageThumbnailFrame = nullptr;
    BrixControl::CLabel* pPageTotalNumLabel = nullptr;
    BrixControl::CIconPushButton* pClearPageBtn = nullptr;
    BrixControl::CIconPushButton* pHidePageThumbnailBtn = nullptr;
    EntryView* pEntryView = nullptr;
    QFrame* line = nullptr;
    BrixControl::CIconPushButton* pAddOnePageBtn = nullptr;
    BrixControl::CIconPushButton* pDeleteOnePageBtn = nullptr;
    BrixControl::CIconPushButton* pChangeTemplateBtn = nullptr;
    QFrame* m_pWorkAreaFrame = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* page = nullptr;
    ReportEditView* pWorkPreview = nullptr;
    QWidget* page_2 = nullptr;
    QPlainTextEdit* plainTextEdit = nullptr;
    QFrame* pConfigFrame = nullptr;
    QFrame* pReportTemplateSettingFrame = nullptr;
    ReportTemplateSettingWidget* pTemplateSettingWidget = nullptr;
    BrixControl::CScrollArea* pAttributeSettingFrame = nullptr;
    ConfigUiContentWidget* paramConfigWidgetContents = nullptr;

    // ---- members ----
    EntryItem* m_pCurrentEntry = nullptr;
    // The main window owns the overlay.
    QPointer<ProgressWidget> m_pProgressWidget;
    QAction* m_pTextUnitAction = nullptr;
    QAction* m_pCustomTableAction = nullptr;
    QAction* m_pPictureAction = nullptr;
    QAction* m_pPresetCellAction = nullptr;
    QAction* m_pDocumentPropertyAction = nullptr;
    QAction* m_pHeaderAction = nullptr;
    QAction* m_pDeleteCellAction = nullptr;
    QAction* m_pSetChiefCellAction = nullptr;
    QAction* m_pCutAction = nullptr;
    QAction* m_pCopyAction = nullptr;
    QAction* m_pPasteAction = nullptr;
    QAction* m_pPasteContentAction = nullptr;
    QAction* m_pInsertColLeftAction = nullptr;
    QAction* m_pInsertColRightAction = nullptr;
    QAction* m_pInsertRowUpAction = nullptr;
    QAction* m_pInsertRowDownAction = nullptr;
    QAction* m_pRemoveColAction = nullptr;
    QAction* m_pRemoveRowAction = nullptr;
    QAction* m_pAddCoverPageAction = nullptr;
    QAction* m_pAddSummaryPageAction = nullptr;
    QAction* m_pAddContentPageAction = nullptr;
    QAction* m_pAddAppendixPageAction = nullptr;
    QAction* m_pAddBlankPageAction = nullptr;
    ReportTemplateMgr* m_pTemplateMgr = nullptr;
    BrixControl::CMenu* m_pPageContextMenu = nullptr;
    BrixControl::CMenu* m_pEntryMenu = nullptr;
    ReportGenerator* m_pReportGenerator = nullptr;
    ClientReportGenerator* m_pClientReportGenerator = nullptr;
    BrixControl::CNomalMessage* m_pMessage = nullptr;
    DocumentHeaderInfoMgr* m_pHeaderInfoMgr = nullptr;
    CustomCellPropertyModel* m_pPropertyModel = nullptr;
    SingleTemplateInfo m_singleTemplate;
    int32_t m_nInsertIndex = 0;
    int32_t m_eMode = 0;
    std::vector<SummaryItemInfo*> m_summaryItemInfos;
    // The running refresh of the summary's chief pictures (exportreportwidget_summary.cpp);
    // its tasks hold it weakly, so a refresh that ended, was cancelled or replaced, or whose
    // editor has gone, starts no further picture.
    struct ChiefRefresh;
    std::shared_ptr<ChiefRefresh> m_chiefRefresh;
    QString m_strExportFilePath;
    bool m_bParseEnded = false;
    bool m_bRegeneratePending = false;
    bool m_bWithSummary = true;
    BrixControl::CNomalMessage* m_pTemplateNotice = nullptr;
    // The entry the generator placed last in the running generation: the next goes after it.
    QPointer<EntryItem> m_pLastGeneratedEntry;

    // ---- shell state ----
    ReportScene* m_pScene = nullptr;
    BrixControl::CMenu* m_pCellMenu = nullptr;
    BrixControl::CMenu* m_pTableMenu = nullptr;
    BrixControl::CMenu* m_pNewPageMenu = nullptr;
    BrixControl::CMenu* m_pBlankAreaMenu = nullptr;
    BrixControl::CMenu* m_pAddOnePageMenu = nullptr;
    QAction* m_pDeletePageAction = nullptr;
    bool m_bInitialised = false;
    bool m_bProvidersRegistered = false;
    bool m_bPageViewReset = true;

    QPointer<QObject> m_lastCommandSender;
};

} // namespace Tarvik
