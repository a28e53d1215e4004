// The material library module: the local folder tree and the collections list on the left,
// the collection view, the local file view or the empty-library view in the centre with the
// tool bar row and the check-all row above, the information panel and the working-set strip
// on the right. The window wires its children together and keeps the counter, the check-all
// box, the panel and the numbered actions in step with the selection.
#pragma once

#include "app/control/library/records/libraryrecords.h"
#include "app/model/filterstatedata.h"
#include "app/ui/materialsMgmt/mgmttoolbar.h"
#include "core/tags/colortags.h"

#include <QAtomicInt>
#include <QModelIndex>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QClipboard;
class QFileSystemModel;
class QFileSystemWatcher;
class QFrame;
class QMenu;
class QSplitter;
class QTabWidget;

namespace BrixControl {
class CCheckBox;
class CIconPushButton;
class CLabel;
class CMenu;
class CNomalMessage;
class CRadioIconGroup;
class CToolPushButton;
} // namespace BrixControl

class Collection;
class MaterialGroup;
class TakedCollection;

namespace BrixControl {
class CSpecialDialogWithBottom;
} // namespace BrixControl

namespace Quillon {
class BackgroundWorkGroup;
} // namespace Quillon

namespace Tarvik {

class CheckBoxDialogWithButton;

class EmptyMaterialLibView;
class FilterStateWidget;
class LocalFileToolBar;
class LocalFileView;
class LocalTabPreview;
class MateMagThumbnailWidget;
class MaterialInfoListModel;
class MaterialInfoWidget;
class MgmtTabPreview;
class ViewWidget;
struct ImportBatch;
struct ImportRun;
struct ImportState;
struct LeadFileTask;
struct LeadMaterialTask;
struct PasteState;
struct TrashRun;

// The analysed information of one material, as import and refresh tasks report it.
using MaterialInfo = AnalyzedMaterialInfo;
using muint32 = uint32_t;

class MaterialsMgmt : public QWidget
{
    Q_OBJECT
    friend struct LeadMaterialTask;
    friend struct LeadFileTask;

public:
    // The numbers of the library actions (their data).
    static const std::vector<int>& actionIds();

    explicit MaterialsMgmt(QWidget* parent = nullptr);
    ~MaterialsMgmt() override;

    // Builds the form and the local side, the tool bars and the filter panel, then posts the
    // deferred initialisation as a free-time task.
    void init();

    // Side rules.
    void updateActionsForSelection(int n);
    void updateCollectionMenus();
    void applyUncheckedState();
    void resetMaterialInfo();
    void updateLocalSelectedCount();
    void previewCurrentCollection();
    void showTipMessage(int kind, const QString& text);
    // True while a recovery of the interrupted recordings of a shown folder runs.
    bool recordingRecoveryRunning() const { return !m_recoveringFolders.isEmpty(); }

    // Local side operations.
    std::vector<std::string> selectedLocalFilePaths() const;
    void copySelectedPath();
    void copyLocalPath(bool useTreeFolder);
    void copyTextToClipboard(const QString& text);
    void showSelectionInFolder();
    void showLocalInExplorer(bool useTreeFolder);
    void showCheckedMaterialInExplorer();
    void enableFolderActions(const QStringList& folderPaths);
    void enableFileActions(bool noVideo);
    void fillMoveToMenu();
    void fillCopyToMenu();

    // The action with that number (null when the set was not built or the number has none).
    QAction* action(int id) const;
    int currentTab() const { return m_nCurrentTab; }
    bool infoVisible() const { return m_bInfoVisible; }
    MaterialInfoListModel* materialModel() const { return m_pMaterialModel; }
    QFileSystemModel* fileSystemModel() const { return m_pFileSystemModel; }
    ViewWidget* viewWidget() const { return m_pViewWidget; }
    LocalFileView* localFileView() const { return m_pLocalFileView; }
    EmptyMaterialLibView* emptyLibView() const { return m_pEmptyLibView; }
    MgmtToolBar* mgmtToolBar() const { return m_pMgmtToolBar; }
    LocalFileToolBar* localFileToolBar() const { return m_pLocalFileToolBar; }
    FilterStateWidget* filterStateWidget() const { return m_pFilterStateWidget; }
    BrixControl::CMenu* moveToMenu() const { return m_pMoveToMenu; }
    BrixControl::CMenu* copyToMenu() const { return m_pCopyToMenu; }
    BrixControl::CNomalMessage* messageBar() const { return pNomalMessage; }
    LocalTabPreview* localTree() const { return m_localTree; }
    MgmtTabPreview* collectionsList() const { return m_collectionsList; }
    MaterialInfoWidget* infoPanel() const { return m_infoPanel; }
    MateMagThumbnailWidget* thumbnailWidget() const { return m_strip; }
    // The id of the material the panel shows on the library side (-1: none).
    int shownMaterialId() const { return m_shownMaterialId; }
    // Whether the window still exists, for tasks that finish after it; shared with each task.
    std::shared_ptr<const bool> aliveFlag() const { return m_alive; }

    // Working set and report basket (materialsmgmtworkingset.cpp).
    void addToWorkingSet(bool all);
    void openForAnalysis(bool all);
    void addToReport(bool all);
    bool addMaterialToWorkingset(std::vector<int> ids);
    void analyseMaterials(std::vector<int> ids);
    bool checkWorkingSetIds(std::vector<int>& unusable, std::vector<int>& usable, const std::vector<int>& ids,
                            bool replace);
    bool addIdsToWorkingCollection(const std::vector<int>& ids);
    void analyseLocalFiles(const std::vector<std::string>& paths, bool clearFirst);
    bool clearWorkingCollection(TakedCollection* workingSet);
    MaterialGroup* createGroupForMaterial(int id);
    static MaterialGroup* createGroupForFile(const std::string& path);
    bool connectSignalWithPicAnalyzProgress();
    bool disconnectSignalWithPicAnalyzProgress();
    bool connectSignalWithSingleMaterialParse();
    bool disconnectSignalWithSingleMaterialParse();
    void addMaterialsToReportCollection(const std::vector<int>& ids);
    void addFilesToReportCollection(const std::vector<std::string>& paths);
    // The window's questions: a question of that icon kind with the text, its check box hidden.
    static CheckBoxDialogWithButton* makeQuestion(QWidget* parent, int iconKind, const QString& text);

    // Colour tags, deleting and refreshing (materialsmgmtoperations.cpp).
    void resetColorTag();
    // The tag for the materials: the library's rows, then the files, then the open copies;
    // the pictures whose tag was not saved are told and keep theirs.
    void applyColorTag(const std::vector<int>& ids, int colorTag);
    // The message of a library write that failed: the text (%1 what, %2 why) with them.
    void showNotSaved(const QString& text, const QString& what, const QString& why);
    // The display names of the materials for a message (the first three, then how many more).
    static QString materialNames(const std::vector<int>& ids);
    // Why the library's last write failed, for a message.
    static QString libraryWriteError();
    // A library write no window asked for failed (see MaterialManager::signalLibraryWriteFailed).
    void onLibraryWriteFailed(int kind, int count, const QString& reason);
    bool deleteMaterialsByIds(std::vector<int> ids);
    bool deleteUsableMaterials(const std::vector<int>& usable, unsigned unusableCount);
    bool deleteMaterials(std::vector<int> ids);
    void deleteCheckedMaterialsCompletely();
    void refreshView();
    bool refreshLibraryMaterials(std::vector<int> ids);
    // Stores re-read records of library materials (a refresh that found files again) as a
    // batch of their own: records and rows, no file step.
    void applyRefreshedMaterials(const std::vector<MaterialInfo>& infos);
    // The question before materials leave a custom collection or the library.
    static QString deleteQuestionText(bool fromCollection, int usable, int unusable);

    // Collections, renaming and the view's arrangement (materialsmgmtoperations.cpp).
    bool appendtoCollection(QAction* action, std::vector<int> ids);
    bool movetoCollection(QAction* action, std::vector<int> ids);
    bool isMaterialInCollection(int id, std::string collectionName);
    void renameCurrent();
    void showBatchRenameDialog();
    static BrixControl::CSpecialDialogWithBottom* makeBatchRenameDialog(QWidget* parent);
    // Import into the library (materialsmgmtimport.cpp).
    bool leadMaterials(QStringList paths, Collection* target, int leadMode);
    bool addBatchMaterials(std::vector<int>& ids, const std::vector<std::string>& paths, Collection* target,
                           int leadMode);
    void splitMaterialFiles(QStringList files, QStringList& pictures, QStringList& videos) const;
    // Takes the pictures the program cannot read out of the list; answers them as
    // "name (reason)".
    static QStringList refuseUnreadablePictures(QStringList& pictures);
    // The end note of an import that refused files.
    void showRefusedFiles(const QStringList& refused);
    bool isMaterialLibAccessible() const;
    bool ensureLeadModes();
    void leadLocalFiles(bool wholeFolder);
    void leadLocalFilesToCollection(QString collectionName, bool wholeFolder);
    void chooseCollectionAndLeadLocalFiles(bool wholeFolder);
    bool downloadExamplePic();
    QStringList examplePicturePaths() const;
    // Stops the running imports: what has not begun its copy is taken back.
    void cancelImport();
    bool importRunning() const;
    QWidget* progressWidget() const { return m_pProgressWidget; }

    // File lists on the clipboard (materialsmgmtclipboard.cpp): cut, copy and paste of local
    // files, into the library or into a local folder.
    void setClipboardFiles(bool copy, std::vector<std::string> paths);
    std::vector<std::string> readClipboardFiles() const;
    int readClipboardDropEffect() const;
    void cutLocalSelection(bool whole);
    void copyLocalSelection(bool whole);
    void pasteClipboardFiles();

    // Copying, moving and trashing local files (materialsmgmtlocalfiles.cpp).
    std::vector<std::string> copyLocalFiles(const std::vector<std::string>& paths, bool copy,
                                            const QModelIndex& destination);
    bool copyFilesIntoFolder(std::vector<std::string>& created, const std::vector<std::string>& sources,
                             const std::string& folder);
    std::vector<std::string> fileNamesInFolder(const QModelIndex& folder) const;
    void copyConflictingFiles(std::vector<std::string>& copiedSources, std::vector<std::string>& created,
                              const std::vector<std::string>& conflicts, const std::string& folder);
    // Removes each source whose copy (same index in copies) is there with the source's size.
    // The question about a pasted file whose name the folder holds; remaining: the files after
    // it (0: no box to answer them all).
    static void fillPasteConflict(CheckBoxDialogWithButton& dialog, const QString& source, const QString& folder,
                                  const QString& freeName, int remaining);
    // The question before local files go to the trash.
    static QString trashQuestionText(int count);
    void removeOriginalFiles(std::vector<std::string>& removed, const std::vector<std::string>& paths,
                             const std::vector<std::string>& copies);
    void deleteLocalSelection(bool whole);
    static std::vector<QStringList> splitPathsIntoChunks(const QStringList& paths, std::size_t n);
    static bool removeLocalFileToRecycleBin(const QStringList& chunk);
    static bool moveToRecycleBin(const QStringList& paths);
    static bool isProcessElevated();
    static bool restartElevated();
    // The decision of restartElevated for a process that is (not) elevated with those arguments.
    static bool restartElevated(bool elevated, const QStringList& arguments);
    // Whether a trash run is going on (its chunks not all reported yet).
    bool trashRunning() const;
    // Tests: the pool the trash runs use instead of the application's (null: the application's).
    static void useTrashWorkers(Quillon::BackgroundWorkGroup* pool);

signals:
    void signalMaterialAnalyzeFinished(const Collection* pCustomCollection, Tarvik::MaterialInfo materialInfo, int id);
    void signalMaterialUpdated();
    void signalLeadMaterialProcess();
    void signalFavoritesPathChangedFinished(bool bSuccessed);

public slots:
    void onRenameChoose();
    void onMaterialAnalyzeFinished(const Collection* pCustomCollection, Tarvik::MaterialInfo materialInfo, int id);
    void onTabWidgetChanged(int index);
    void onBaseInfoCheck();
    void onSelectAllStateChanged();
    void onSetSelectAllCheckBoxState(int state);
    void onSetCheckAllWidgetHide(bool bShow);
    void onHideSelectedAllBox(bool bShow);
    void onLocalViewSelNumModified(int iNum);
    void onLocalTabIndexChanged(QModelIndex selIndex);
    void onDirLoadFinised(QString qstrPath);
    void onInfoIconBtnClicked();
    void onIconGroupBtnClicked(int index);
    void onSingalMgmtMaterialChecked(int id);
    void mgmtShowMaterialInfo(int id);
    void onSingalLocalMaterialChecked(std::string strMaterialDir);
    void localShowMaterialInfo(std::string strMaterialDir);
    void onMgmtPathChaged(QString qstrMagmtPath);
    void onMagmtPathChanged(QString qstrMagmtPath);
    void onAddCollection();
    void onLead();
    void onDragMaterials(QStringList materialsList);
    bool onDeletematerial(int id);
    void onMaterialsChecked();
    void onMaterialUnchecked(int materialID);
    void onAppendtoCollections(QAction* action);
    void onMovetoCollections(QAction* action);
    void onCurrentCollectionChanged(Collection* pNewCollection);
    void onDoubleClick(int id);
    void onChangeFilterWidgetShowState();
    void onFilterStatePreview(Tarvik::FilterStateData filterData);
    void onColorTagGroupPreview();
    void onTimeGroupPreview(Tarvik::DateFilterFlag dateFilterFlag);
    void onSortPreview(Tarvik::SortMode sortMode, Qt::SortOrder sortOrder);
    void onSystemBtnClicked();
    void onCustomBtnClicked();
    void onColorTagClicked(ColorTag colorTag);
    void onLocalFilePreview(QString strNewPath);
    void onLocalFilePreviewWithIndex(QModelIndex index);
    void onEmptyPathInput(QString strEmptyPath);
    void onCurrentCollectionCountChanged();
    void onShowMaterialLibEmptyView(bool bTrue);
    void onLocalPathEdit(QAction* action);
    void onCopyLocalEditPath();
    void onEditLocalPath();
    void onMaterialBatchParseBegin(Tarvik::muint32 iMaterialsCount);
    void onMaterialParseStart(Tarvik::muint32 iCurrentMaterialNumb);
    void onMaterialParseFinish(Tarvik::muint32 takedID, bool isFailed);
    void onMaterialsBatchParseEnd(Tarvik::muint32 iSuccessedCount);
    void onMaterialLeadBegin(Tarvik::muint32 iMaterialsCount);
    void onMaterialLeadProcess();
    void onMaterialLeadEnd();
    void onSingleMaterialParse(Tarvik::muint32 iMaterialsCount);
    void onReMoveOrignalPath();
    void onLocalFileDbAnalyse(QString qstrFilePath);
    void updateSelectedCount(int nSelCount, int nAllCount);
    void onUpdateSelectedCount(int nSelCount);
    void onAddFileToCurWork();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Back from another module (a picture saved in the analysis): the information panel reads
    // its file again when the file changed since it was shown.
    void showEvent(QShowEvent* event) override;

private:
    void watchShownFolder(const QString& path);
    // Finishes the interrupted recordings of a shown folder (".hrv.part" and ".rv.part") on the
    // worker pool and gives them their final names (the video page and an import then take
    // them). The recordings recovered are told; one that cannot be recovered is kept and told
    // once.
    void recoverRecordingsIn(const QString& folder);
    void reportRecoveredRecordings(const QString& folder, const QStringList& recovered, const QStringList& kept);
    void showAncestorOfRemovedFolder(const QString& removed);
    void setupForm();
    void initUi();
    void initLocalSide();
    void initToolBars();
    // Shows the library's tool bar when it is the current page of the tool-bar stack (and a
    // library exists), hides it otherwise.
    // The file the information panel now shows, with its modification time.
    void rememberInfoFile(const QString& path);
    void showLibraryToolBar(bool shown);
    void deferredInit(const QString& managePath);
    void createActions();
    void buildCollectionSubmenus();
    void connectDeferred();
    void applyStartRules();
    void setActionEnabled(int id, bool enabled);
    void setActionsEnabled(std::initializer_list<int> ids, bool enabled);
    void setActionsVisible(std::initializer_list<int> ids, bool visible);
    void showCollectionSide(bool library);
    void applyLibrarySelectionRule(int n);
    void applyLocalSelectionRule(int n);
    void applyCustomCollectionRule(Collection* collection);
    void uncheckAllMaterials();
    void leaveLocalSide();
    void setSelectAllState(int state);
    int localRowCount() const;
    QModelIndex treeCurrentSourceIndex() const;
    void dispatchAction(int id);
    // The context menus, the path box's edit actions and Paste following the clipboard
    // (materialsmgmtmenus.cpp).
    void buildLocalMenus();
    void buildCollectionMenus();
    void followClipboard();
    QMenu* makeActionMenu(const char* objectName, std::initializer_list<int> layout, bool toolTips,
                          bool brixMenu = false);
    QMenu* makeCollectionMenu(const char* objectName, std::initializer_list<int> layout);
    void addActionsToMenu(QMenu* menu, std::initializer_list<int> layout) const;
    QActionGroup* m_pathEditGroup = nullptr;
    QAction* m_pathPasteAction = nullptr;
    void showMaterialLibMissingTip(const QString& name, const QString& path);
    void showCreateMaterialLibDialog();
    void onCreateMaterialLibAccepted(const QString& libraryPath);
    // The connections of the tool bar, the collections list and the local tool bar to the
    // delete, analyse and refresh operations; the dispatch of the numbered actions they serve.
    void connectOperations();
    bool dispatchOperation(int id);
    bool handOverLocalFiles(std::vector<std::string> paths);
    // Takes the local pictures the program cannot read out of paths; false (and the notes
    // told) when none is left.
    bool keepReadablePictures(std::vector<std::string>& paths);
    // Tells the notes of refused pictures: with nothing left to hand over at once (with the
    // failure of the hand-over), otherwise with the answer to the hand-over.
    void tellRefusedPictures(const QStringList& notes, bool noneLeft);
    // The answer to a hand-over after the notes of the pictures it left out.
    void showHandOverAnswer(int kind, const QString& text);
    void showAnalysisTab();
    void finishLibraryRefresh(const std::vector<int>& lost, const std::vector<int>& found, int shown);
    bool deleteLibraryRecords(const std::vector<int>& ids);

    // Import steps (materialsmgmtimport.cpp).
    ImportState& importState();
    std::shared_ptr<ImportRun> beginRun(Collection* target);
    void importFiles(const QStringList& files, Collection* target);
    bool leadMaterials(const QStringList& paths, Collection* target, int leadMode, const std::shared_ptr<ImportRun>& run);
    bool addBatchMaterials(std::vector<int>& ids, const std::vector<std::string>& paths, Collection* target,
                           int leadMode, const std::shared_ptr<ImportRun>& run);
    void onLeadMaterialRead(const std::shared_ptr<ImportRun>& run, MaterialInfo info, int id);
    void postLeadFileTask(const LeadFileTask& task);
    static void storeLeadMaterialFile(const LeadFileTask& task);
    void takeLeadResults();
    void requestImportCommit();
    void commitAnalyzedMaterials();
    void onImportBatchCommitted(const std::shared_ptr<ImportBatch>& batch);
    void giveUpImportBatch(const std::shared_ptr<ImportBatch>& batch);
    void endImportBatch(const std::set<std::shared_ptr<ImportRun>>& touched, const char* point);
    void finishImportBatch(const std::shared_ptr<ImportBatch>& batch);
    void finishPendingPaste(const std::shared_ptr<ImportRun>& run);
    void finishRunIfDone(const std::shared_ptr<ImportRun>& run);
    void updateLeadProgress();
    QStringList localImportPaths(bool wholeFolder) const;
    void setLibraryFolderMoving(bool moving);
    bool libraryFolderMoving() const;
    bool readyToImport();
    bool refusedDuringFolderMove();

    // Clipboard and local files (materialsmgmtclipboard.cpp, materialsmgmtlocalfiles.cpp).
    void putLocalSelectionOnClipboard(bool whole, bool copy);
    void pasteIntoLibrary(const QStringList& paths, bool copy);
    void pasteIntoLocalFolder(const QStringList& paths, bool copy);
    static bool sameLocalFolder(const QString& a, const QString& b);
    std::string freeNameInFolder(const std::string& name, const QString& folder) const;
    void onTrashChunkDone(const std::shared_ptr<TrashRun>& run, bool ok);

    // Form widgets.
    QSplitter* m_splitterEdit = nullptr;
    QSplitter* m_splitterEdit2 = nullptr;
    QWidget* m_materialsWidget = nullptr;
    LocalTabPreview* m_localTree = nullptr;
    MgmtTabPreview* m_collectionsList = nullptr;
    QWidget* m_checkAllWidget = nullptr;
    BrixControl::CCheckBox* m_selectAllBox = nullptr;
    BrixControl::CLabel* m_selectAllLabel = nullptr;
    QFrame* m_checkDivider = nullptr;
    BrixControl::CLabel* m_selectedLabel = nullptr;
    BrixControl::CRadioIconGroup* m_iconGroup = nullptr;
    BrixControl::CIconPushButton* m_infoBtn = nullptr;
    BrixControl::CToolPushButton* m_addTaskListBtn = nullptr;
    QFrame* m_toolBarDivider = nullptr;
    QTabWidget* m_toolBarTabs = nullptr;
    QWidget* m_filterWidget = nullptr;
    QTabWidget* m_previewTabs = nullptr;
    MaterialInfoWidget* m_infoPanel = nullptr;
    MateMagThumbnailWidget* m_strip = nullptr;

    MaterialInfoListModel* m_pMaterialModel = nullptr;
    FilterStateWidget* m_pFilterStateWidget = nullptr;
    EmptyMaterialLibView* m_pEmptyLibView = nullptr;
    BrixControl::CMenu* m_pMoveToMenu = nullptr;
    BrixControl::CMenu* m_pCopyToMenu = nullptr;
    QFileSystemModel* m_pFileSystemModel = nullptr;
    // The local folder shown, watched for its own removal (see watchShownFolder).
    QFileSystemWatcher* m_shownFolderWatcher = nullptr;
    // Interrupted recordings that could not be recovered and were told already.
    QSet<QString> m_keptRecordingsTold;
    // Folders whose recovery runs (a folder shown again meanwhile starts none).
    QSet<QString> m_recoveringFolders;
    ViewWidget* m_pViewWidget = nullptr;
    LocalFileView* m_pLocalFileView = nullptr;
    MgmtToolBar* m_pMgmtToolBar = nullptr;
    LocalFileToolBar* m_pLocalFileToolBar = nullptr;
    std::map<int, QAction*> m_actions;
    QActionGroup* m_actionGroup = nullptr;
    BrixControl::CMenu* m_moreMenu = nullptr;
    std::vector<MaterialInfo> m_analyzedInfos;
    int m_pendingMaterialCount = 0;
    QClipboard* m_pClipboard = nullptr;
    QPointer<QWidget> m_pProgressWidget;
    bool m_bCutPending = false;
    bool m_bAskingRepeat = false;
    int m_repeatAccepted = 0;
    bool m_bInfoVisible = true;
    int m_nCurrentTab = 1;
    QAtomicInt m_leadCount {0};
    BrixControl::CNomalMessage* pNomalMessage = nullptr;

    int m_shownMaterialId = -1;
    // The file the information panel shows and its modification time then.
    QString m_infoFile;
    QDateTime m_infoModified;
    std::shared_ptr<bool> m_alive;
    // The number of materials the working set's current batch announced.
    muint32 m_announcedParseCount = 0;
    // The notes of the pictures the current hand-over left out because they cannot be read.
    QString m_refusedPicturesNote;
    std::shared_ptr<ImportState> m_import;
    // The paste into the library whose import is running, and the trash run.
    std::shared_ptr<PasteState> m_paste;
    std::shared_ptr<TrashRun> m_trash;
};

} // namespace Tarvik
