// What the library window changes on library materials: colour tags, deleting (from a custom
// collection, from the library, with the files of the library folder going to the trash),
// refreshing (lost and returned files), copying and moving between custom collections,
// renaming, and the tool bar's filter, grouping and sort choices for the collection view.
#include "app/ui/materialsMgmt/materialsmgmt.h"

#include "app/control/library/collection/collection.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/control/material/materialfiles.h"
#include "app/control/material/materialparsefactory.h"
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/ui/materialsMgmt/filterstatewidget.h"
#include "app/ui/materialsMgmt/librarydialogs.h"
#include "app/ui/materialsMgmt/localfiletoolbar.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/ui/materialsMgmt/localtabpreview.h"
#include "app/ui/materialsMgmt/materialsmgmtlookups.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/materialsMgmt/refreshmaterialtask.h"
#include "app/ui/materialsMgmt/viewWidget/viewwidget.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "core/app/appcontext.h"
#include "core/app/programworkerpool.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "core/tags/colortags.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QThread>
#include <QTreeView>

#include <algorithm>
#include <atomic>
#include <set>

namespace Tarvik {

namespace {

using mgmt::kAllMaterialsType;
using mgmt::kCustomType;
using mgmt::kVideoKind;
using mgmt::countedText;
using mgmt::uiText;

// What getIsReference() gives for a material imported by index. trashFilesOf passes over such
// materials, so deleting one takes its record away and leaves the file on disk.
constexpr int kIndexLeadMode = 3;
// The flag finishLibraryRefresh writes to a material whose file is gone. It is compared with
// getMaterialFlag(), so its value has nothing to do with the equal number of the lead mode above.
constexpr int kFileLost = 3;
// The checkFileExists() result that deleting, copying and moving treat as an invalid material.
constexpr int kUnusable = 2;

// Written by the thread that runs the refresh check and read through lastRefreshCheckThread,
// possibly from another one, hence atomic. It owns nothing: it tells which thread ran the check,
// and that thread may have ended since.
std::atomic<QThread*> g_lastRefreshCheckThread {nullptr};

// Blocks until the user answers. Closing or rejecting the dialog counts as a no, so callers go on
// only after an explicit yes.
bool askQuestion(QWidget* parent, const QString& text)
{
    // The dialog has the window as its parent, so without the unique_ptr each question asked would
    // stay alive as a child until the window itself goes.
    std::unique_ptr<CheckBoxDialogWithButton> question(
        MaterialsMgmt::makeQuestion(parent, CheckBoxDialogWithButton::Question, text));
    question->setObjectName(QStringLiteral("DeleteQuestion"));
    return question->exec() == QDialog::Accepted;
}

// The ids left after taking out the removed ones, in their old order: {4, 7, 9} without {7} gives
// {4, 9}. Ids in removed that are not in ids have no effect.
std::vector<int> without(const std::vector<int>& ids, const std::vector<int>& removed)
{
    const std::set<int> gone(removed.begin(), removed.end());
    std::vector<int> kept;
    for (int id : ids)
        if (!gone.count(id))
            kept.push_back(id);
    return kept;
}

// Moves the library-folder files of the materials not imported by index to the trash; the ids
// whose file could not be moved.
std::vector<int> trashFilesOf(MaterialManager* materials, const std::vector<int>& ids)
{
    // Ids the manager does not know and materials imported by index are not collected here, so
    // they can't turn up among the failed ones either. With ids {1, 2, 3}, where 2 is imported by
    // index and the file of 3 can't be moved, the result is {3}; the callers then delete the
    // records of 1 and 2.
    std::vector<int> withFiles;
    for (int id : ids)
        if (Material* material = materials->getMaterial(id))
            if (material->getIsReference() != kIndexLeadMode)
                withFiles.push_back(id);
    std::vector<int> failed;
    // The false result is only logged. What the callers act on is the failed list, which decides
    // whose records stay.
    if (!withFiles.empty() && !materials->deleteMaterialFiles(withFiles, &failed))
        qWarning() << "deleteBatchOriginalFile failed.";
    return failed;
}

// The opened copy of a library material takes the tag; its opened id, or kNoTakedId.
unsigned tagOpenedCopy(TakedCollection* workingSet, int id, const Material& material, int colorTag)
{
    // The copy is looked up by id and path together. A material that is not open in the working
    // set ends here, with nothing to change.
    const unsigned opened = workingSet->findTakedIdByPath(id, material.getFilePath());
    if (opened == TakedCollection::kNoTakedId)
        return opened;
    MateExtendData change;
    change.iRefreshKind = 1;
    change.colorTag.strColorName = colorTagName(colorTag);
    // A refused change is logged and the opened id is still returned, so applyColorTag includes it
    // in its signal.
    if (!workingSet->setMaterialRefreshParam(id, material.getFilePath(), change))
        qDebug() << id << "setMaterialRefreshParam failed.";
    return opened;
}

// Plain values copied from a Material on the GUI thread. The worker reads these and not the
// Material, which can be deleted or changed while the files are being tested.
struct RefreshEntry
{
    int id = 0;
    std::string path;
    int flag = 0;
    int leadMode = 0;
    int type = 0;
};

// Whether the file of a material that is there reads otherwise than its record says: a
// picture that no longer reads (damaged, too large, its temperatures unreadable since it was
// added), or a file recorded as no picture the program reads that reads as one now. Its
// record is read again then.
bool recordDisagreesWithFile(const RefreshEntry& entry)
{
    const bool recordedPicture = entry.type == MaterialKind_StandardPicture || entry.type == MaterialKind_OfflinePicture
                                 || entry.type == MaterialKind_PlainPicture;
    const bool recordedUnread = entry.type == 0 && entry.flag == 2;
    // Leaves before the file is opened: for videos and other kinds the record is not compared with
    // the content, which also spares the cost of reading them.
    if (!recordedPicture && !recordedUnread)
        return false;
    const int code = materialFileType(entry.path);
    const bool picture = code == FileCode_Standard || code == FileCode_Offline || code == FileCode_Plain;
    // The file is checked as a picture only when its type code is one of the three picture kinds;
    // for other codes reads is false without that check.
    const bool reads = picture && checkPictureFile(entry.path).problem == PictureProblem::None;
    // Only the two cases above get here, so a recorded picture disagrees when it does not read,
    // and a recorded unread file disagrees when it does. A picture that still reads gives true !=
    // true, so it is left alone.
    return recordedPicture != reads;
}

} // namespace

// Null until a first refresh check has started. When there is no worker pool the check runs in the
// caller, and this is then the calling thread.
QThread* lastRefreshCheckThread()
{
    return g_lastRefreshCheckThread.load();
}

// ---- wiring ----

void MaterialsMgmt::connectOperations()
{
    // The library's writes that no action of this window asked for are told here as well.
    if (MaterialManager* materials = findMaterialManager())
        connect(materials, &MaterialManager::signalLibraryWriteFailed, this, &MaterialsMgmt::onLibraryWriteFailed);
    // Failures inside the collection list reach the user through this window's own tip message,
    // like the failures of the operations below.
    connect(m_collectionsList, &MgmtTabPreview::signalWriteFailed, this,
            [this](const QString& text) { showTipMessage(2, text); });
    // The path sent with the signal is dropped, because refreshView works out what to refresh from
    // the current tab and the folder tree.
    connect(m_pLocalFileToolBar, &LocalFileToolBar::signalLocalFileRefresh, this, [this](QString) { refreshView(); });
    connect(m_collectionsList, &MgmtTabPreview::signalDeleteBatchMaterial, this,
            [this](std::vector<int> ids) { deleteMaterialsByIds(ids); });
    // The checked ids are read when the signal arrives, so the deletion works on the selection of
    // that moment. The list may be empty; deleteMaterialsByIds then asks the user to check
    // something.
    connect(m_pMgmtToolBar, &MgmtToolBar::signalMaterialsDeleted, this, [this] {
        if (m_pMaterialModel)
            deleteMaterialsByIds(m_pMaterialModel->checkedMaterialIds());
    });
    connect(m_pMgmtToolBar, &MgmtToolBar::signalMaterialsAnalysis, this, [this] {
        if (m_pViewWidget)
            analyseMaterials(m_pViewWidget->checkedIds());
    });
    connect(m_pMgmtToolBar, &MgmtToolBar::signalRefreshView, this, &MaterialsMgmt::refreshView);
}

// Takes the numbers that dispatchAction has no case of its own for. False means that the number is
// not handled here either, as with 27, and nothing has happened.
bool MaterialsMgmt::dispatchOperation(int id)
{
    switch (id) {
    case 6:
    case 7:
        // The paired numbers share one method and differ in its flag: 6, 29 and 31, from the
        // folder and collection menus, pass true; 7, 28 and 30, from the file and material menus,
        // pass false.
        addToWorkingSet(id == 6);
        return true;
    case 20:
        refreshView();
        return true;
    case 23:
        deleteCheckedMaterialsCompletely();
        return true;
    case 25:
        resetColorTag();
        return true;
    case 26:
        renameCurrent();
        return true;
    case 28:
    case 29:
        openForAnalysis(id == 29);
        return true;
    case 30:
    case 31:
        addToReport(id == 31);
        return true;
    default:
        return false;
    }
}

// ---- colour tags ----

void MaterialsMgmt::onColorTagClicked(ColorTag colorTag)
{
    // Gathers the checked materials whose tag would really change. With a video, a material that
    // already has the tag and one with another tag checked, only the last goes to applyColorTag,
    // and the user is told about the video.
    const std::vector<int> ids = m_pMaterialModel->checkedMaterialIds();
    if (ids.empty())
        return;
    MaterialManager* materials = findMaterialManager();
    CollectionManager* collections = findCollectionManager();
    TakedCollection* workingSet = collections ? collections->getWorkCollection() : nullptr;
    if (!materials || !workingSet)
        return;
    // Only remembered in the loop, so that several checked videos give a single message after it.
    bool videoMet = false;
    std::vector<int> changed;
    for (int id : ids) {
        Material* material = materials->getMaterial(id);
        if (!material)
            continue;
        if (material->getType() == kVideoKind) {
            videoMet = true;
            continue;
        }
        // Leaving out materials that already have the tag spares a library write and a change
        // signal for nothing.
        if (material->getColorTag() == colorTag)
            continue;
        changed.push_back(id);
    }
    if (videoMet)
        showTipMessage(2, uiText("Video material doesnMsg"));
    applyColorTag(changed, colorTag);
}

void MaterialsMgmt::resetColorTag()
{
    // An empty selection needs no test here: changed stays empty and applyColorTag returns at
    // once. Untagged materials drop out in the loop.
    const std::vector<int> ids = m_pMaterialModel->checkedMaterialIds();
    MaterialManager* materials = findMaterialManager();
    if (!materials)
        return;
    std::vector<int> changed;
    for (int id : ids) {
        Material* material = materials->getMaterial(id);
        if (material && material->getColorTag() != ColorTag_None)
            changed.push_back(id);
    }
    applyColorTag(changed, ColorTag_None);
}

// Saves the tag in the library first, then hands it to the copies open in the working set, and
// announces those together at the end. An id whose save failed is left out of the later steps, so
// an open copy does not show a tag the library lacks.
void MaterialsMgmt::applyColorTag(const std::vector<int>& ids, int colorTag)
{
    MaterialManager* materials = findMaterialManager();
    CollectionManager* collections = findCollectionManager();
    TakedCollection* workingSet = collections ? collections->getWorkCollection() : nullptr;
    if (ids.empty() || !materials || !workingSet)
        return;
    // The library writes the rows and then the files; a picture whose tag was not saved
    // keeps its old tag everywhere, open copies included.
    std::vector<int> notSaved;
    // Ids that were not saved come back in notSaved while the others keep their new tag, so a
    // partial failure is reported and the loop below still runs for the rest.
    if (!materials->setColorTag(ids, colorTag, &notSaved))
        showNotSaved(countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "ColourTagNotSaved%1Why%2Msg"),
                                 int(notSaved.size())),
                     materialNames(notSaved), libraryWriteError());
    QVector<int> opened;
    for (int id : ids) {
        if (std::find(notSaved.begin(), notSaved.end(), id) != notSaved.end())
            continue;
        if (Material* material = materials->getMaterial(id)) {
            const unsigned openedId = tagOpenedCopy(workingSet, id, *material, colorTag);
            if (openedId != TakedCollection::kNoTakedId)
                opened.push_back(int(openedId));
        }
    }
    // One signal carries all the opened ids, so listeners update once for the whole change;
    // without an opened copy there is no signal.
    if (!opened.isEmpty())
        emit workingSet->signalMaterialGroupchanged(opened);
}

// A short list for messages: up to three file names, then a text with the number left. Five known
// materials give three names and a 2; exactly three give just the names, because the loop ends
// before the size test is met again. Ids the library does not hold add no name.
QString MaterialsMgmt::materialNames(const std::vector<int>& ids)
{
    MaterialManager* materials = findMaterialManager();
    QStringList names;
    for (int id : ids) {
        if (names.size() == 3) {
            names << uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "AndMore%1Msg")).arg(int(ids.size()) - 3);
            break;
        }
        if (Material* material = materials ? materials->getMaterial(id) : nullptr)
            names << QString::fromStdString(material->getFileName());
    }
    return names.join(QStringLiteral(", "));
}

// Without a database, or when it gives no reason, a general text stands in, so a message built
// from this does not end with an empty reason.
QString MaterialsMgmt::libraryWriteError()
{
    FileMgmtDatabase* database = findFileMgmtDatabase();
    const QString why = database ? database->lastWriteError() : QString();
    return why.isEmpty() ? uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "TheLibraryRefusedTheChangeMsg")) : why;
}

// The two-argument arg fills both placeholders in one pass. With two chained calls, a file name in
// what that contains "%2" would be taken for a placeholder and filled with the reason.
void MaterialsMgmt::showNotSaved(const QString& text, const QString& what, const QString& why)
{
    showTipMessage(2, text.arg(what, why));
}

// The kind arrives as a plain int and is turned back into the enum; a value that matches no case
// shows no message.
void MaterialsMgmt::onLibraryWriteFailed(int kind, int count, const QString& reason)
{
    // The reason sent with the signal comes first. The database's last error is asked for only
    // when the signal brought none.
    const QString why = reason.isEmpty() ? libraryWriteError() : reason;
    switch (MaterialManager::WriteKind(kind)) {
    case MaterialManager::WriteKind::RemarkMarks:
        // The count is used twice: countedText picks the singular or plural form by it, and as a
        // string it fills the first placeholder.
        showNotSaved(countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "RemarkMarksNotSaved%1Why%2Msg"), count),
                     QString::number(count), why);
        break;
    case MaterialManager::WriteKind::ImportedFiles:
        showNotSaved(countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "ImportNotSaved%1Why%2Msg"), count),
                     QString::number(count), why);
        break;
    case MaterialManager::WriteKind::RepairedRecords:
        showNotSaved(countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "RepairNotSaved%1Why%2Msg"), count),
                     QString::number(count), why);
        break;
    }
}

// ---- deleting ----

QString MaterialsMgmt::deleteQuestionText(bool fromCollection, int usable, int unusable)
{
    // The materials and the invalid ones are counted in a sentence each, each in the form of
    // its own count.
    if (fromCollection)
        return unusable != 0
            ? countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "Manifest materialMsg"), usable).arg(usable)
                + QLatin1Char(' ')
                + countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "InvalidLeaveTheLibrary%1Msg"), unusable)
                      .arg(unusable)
            : countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "The active materiMsg"), usable).arg(usable);
    // The texts for materials that leave the library itself. Each sentence gets its number before
    // the two are joined, so both can use %1: with 3 usable and 1 invalid, the first takes 3 and
    // the second 1.
    return unusable != 0
        ? countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "%1ManifestmaterialMsg"), usable).arg(usable)
            + QLatin1Char(' ')
            + countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "InvalidDeletedToo%1Msg"), unusable).arg(unusable)
        : countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "%1TheactivemateriMsg"), usable).arg(usable);
}

// One id goes the same way as a batch, including the question to the user.
bool MaterialsMgmt::onDeletematerial(int id)
{
    return deleteMaterialsByIds({id});
}

// Splits the ids into usable and invalid materials and deletes the usable ones first. With usable
// {1, 2} and invalid {9}, the question names both counts; a no leaves all three alone, and after a
// yes 9 goes as well without a second question. False means that the deletion was refused or did
// not finish.
bool MaterialsMgmt::deleteMaterialsByIds(std::vector<int> ids)
{
    if (ids.empty()) {
        showTipMessage(2, uiText("PleaseCheckTheMaterialFirst"));
        return false;
    }
    CollectionManager* collections = findCollectionManager();
    MaterialManager* materials = findMaterialManager();
    if (!collections || !materials)
        return false;
    std::vector<int> unusable, usable;
    for (int id : ids) {
        Material* material = materials->getMaterial(id);
        // An id the library does not hold stops the deletion before anything changes.
        if (!material)
            return false;
        (material->checkFileExists() == kUnusable ? unusable : usable).push_back(id);
    }
    // The count of invalid materials is passed only for the question's text; the invalid ones
    // themselves are deleted below, once this step has succeeded.
    if (!usable.empty() && !deleteUsableMaterials(usable, unsigned(unusable.size()))) {
        qWarning() << "deleteBatchMaterial failed.";
        return false;
    }
    if (!unusable.empty()) {
        // Only when there was nothing usable has the user not been asked yet; otherwise the
        // question in deleteUsableMaterials already covered these.
        if (usable.empty()) {
            const QString text = unusable.size() == 1 ? uiText("TheSelectedInvalidMaLwsbEAfL")
                                                      : uiText("InvalidMaterialWillBAWUVxkWD").arg(unusable.size());
            if (!askQuestion(this, text))
                return false;
        }
        // Invalid materials leave the library even when a custom collection is shown, while the
        // usable ones would only leave that collection. Those whose file could not be moved keep
        // their record.
        const std::vector<int> failed = trashFilesOf(materials, unusable);
        const std::vector<int> gone = without(unusable, failed);
        if (!failed.empty())
            showTipMessage(2, countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "DeleteFilesFailed%1Msg"), int(failed.size())).arg(failed.size()));
        if (!gone.empty() && !collections->deleteMaterials(gone)) {
            qWarning() << "deleteMaterialsCompletely failed.";
            return false;
        }
    }
    // The details shown may belong to a material that has just been deleted, so they are cleared
    // once the deletion is through.
    resetMaterialInfo();
    return true;
}

// Asks the user and then takes one of two ways: in a custom collection the materials only lose
// their membership, and records and files stay; in other collections they are deleted from the
// library.
bool MaterialsMgmt::deleteUsableMaterials(const std::vector<int>& usable, unsigned unusableCount)
{
    CollectionManager* collections = findCollectionManager();
    if (!collections || !findMaterialManager())
        return false;
    Collection* current = m_collectionsList->currentCollection();
    const bool fromCollection = current && current->getType() == kCustomType;
    if (!askQuestion(this, deleteQuestionText(fromCollection, int(usable.size()), int(unusableCount))))
        return false;
    if (fromCollection) {
        if (!current->removeMaterials(usable)) {
            qWarning() << "removeMaterials failed.";
            return false;
        }
        return true;
    }
    if (!deleteMaterials(usable)) {
        qWarning() << "deleteMaterials failed.";
        return false;
    }
    return true;
}

// The materials leave the library. Their files go first: a material whose file could not be
// moved to the trash stays, record, memberships and file.
bool MaterialsMgmt::deleteMaterials(std::vector<int> ids)
{
    // All lookups, the current collection included, come before the first file is moved.
    // deleteLibraryRecords needs the same objects, and finding one absent only there would leave
    // records whose files are already in the trash.
    MaterialManager* materials = findMaterialManager();
    CollectionManager* collections = findCollectionManager();
    if (!materials || !collections)
        return false;
    Collection* current = m_collectionsList->currentCollection();
    if (!current)
        return false;
    const std::vector<int> failed = trashFilesOf(materials, ids);
    if (!failed.empty())
        showTipMessage(2, countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "DeleteFilesFailed%1Msg"), int(failed.size())).arg(failed.size()));
    const std::vector<int> gone = without(ids, failed);
    // When no file could be moved there is nothing to delete, and that counts as a failure. If
    // only some failed, the others go on and the result is that of deleting their records.
    if (gone.empty())
        return false;
    return deleteLibraryRecords(gone);
}

// Removes the materials from the custom collections, then from the lists held in memory, then
// their records. A failure in the first step stops everything before the lists and records are
// touched.
bool MaterialsMgmt::deleteLibraryRecords(const std::vector<int>& ids)
{
    MaterialManager* materials = findMaterialManager();
    CollectionManager* collections = findCollectionManager();
    Collection* current = m_collectionsList->currentCollection();
    if (!materials || !collections || !current)
        return false;
    if (!collections->removeMaterialsFromCustomCollections(ids)) {
        qWarning() << "deleteCollMaterials failed.";
        return false;
    }
    // The shown list, and the list of all materials when another one is shown.
    std::vector<Collection*> lists {current};
    // When the list of all materials is the one shown, it is already in lists; the comparison
    // keeps the ids from being removed from it twice.
    if (Collection* all = collections->getAllCollection(); all && all != current)
        lists.push_back(all);
    // The delegate is held weakly, so a list whose delegate is gone is passed over. A failed
    // removal in memory is only logged and does not keep the records from being deleted.
    for (Collection* list : lists)
        if (auto memory = list->getPowerLossDelegate().lock())
            if (!memory->removeMaterials(ids))
                qWarning() << "update trashCollection failed.";
    if (!materials->deleteMaterials(ids)) {
        qWarning() << "deleteBatchMaterial failed.";
        return false;
    }
    // The deleted ids can no longer count as checked, so the window's controls go back to the
    // state without a selection.
    applyUncheckedState();
    return true;
}

// Deletes the checked materials from the library whichever collection is shown, usable and invalid
// alike, after a single question. Materials whose file could not be moved to the trash are
// reported and keep their record.
void MaterialsMgmt::deleteCheckedMaterialsCompletely()
{
    const std::vector<int> ids = m_pMaterialModel->checkedMaterialIds();
    if (ids.empty()) {
        showTipMessage(2, uiText("PleaseCheckTheMaterialFirst"));
        return;
    }
    if (!askQuestion(this, uiText("TheMaterialInformatiUAPtGBqg")))
        return;
    MaterialManager* materials = findMaterialManager();
    CollectionManager* collections = findCollectionManager();
    if (!materials || !collections)
        return;
    const std::vector<int> failed = trashFilesOf(materials, ids);
    if (!failed.empty())
        showTipMessage(2, countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "DeleteFilesFailed%1Msg"), int(failed.size())).arg(failed.size()));
    const std::vector<int> gone = without(ids, failed);
    if (!gone.empty() && !collections->deleteMaterials(gone))
        qWarning() << "deleteMaterialsCompletely failed.";
}

// ---- refreshing ----

void MaterialsMgmt::refreshView()
{
    // Tab 0 is the library and tab 1 the local folders. The library side refreshes what the view
    // holds, not just the checked materials.
    if (m_nCurrentTab == 0) {
        if (!m_pViewWidget)
            return;
        const std::vector<int> ids = m_pViewWidget->allIds();
        if (ids.empty())
            return;
        // False here means that the check could not start: the library folder is missing, the
        // material manager is absent or an id is unknown. What goes wrong later is told by
        // finishLibraryRefresh.
        if (!refreshLibraryMaterials(ids)) {
            showTipMessage(2, uiText("RefreshFailed"));
            return;
        }
        if (QScrollBar* bar = m_pViewWidget->verticalBar())
            bar->setValue(0);
        // The result message follows the background check (finishLibraryRefresh).
        return;
    }
    if (m_nCurrentTab != 1)
        return;
    // With no folder selected the index is invalid and its path empty, so the test below returns.
    // A folder without rows ends there too, with no message.
    const QModelIndex folder = treeCurrentSourceIndex();
    const QString path = folder.data(QFileSystemModel::FilePathRole).toString();
    if (path.isEmpty() || m_pLocalFileView->folderRowCount(path) == 0)
        return;
    if (!m_pLocalFileView->loadFolderThumbnails(path)) {
        showTipMessage(2, uiText("RefreshFailed"));
        return;
    }
    m_pLocalFileView->scrollToTop();
    // Unlike the library side, success is told right here, without waiting for a background check.
    showTipMessage(0, uiText("Refreshed"));
}

// The files are tested on a worker over a snapshot taken here (a file that is gone or back, a
// picture that reads otherwise than its record says); what changed is applied on the GUI
// thread (finishLibraryRefresh). False when the library folder is missing or an id is
// unknown (nothing changes then).
bool MaterialsMgmt::refreshLibraryMaterials(std::vector<int> ids)
{
    if (ids.empty())
        return true;
    QString library = LocationsSetting().managePath();
    // Tested before any single file. If the folder itself were gone, for instance with an
    // unplugged drive, the check would find each file in it missing and flag those materials as
    // lost.
    if (library.isEmpty() || !QFileInfo(library).isDir()) {
        // section splits at forward slashes only, so the path is unified first: "D:\Data\Lib"
        // becomes "D:/Data/Lib", and the tip gets "Lib" as the folder's name.
        library.replace(QLatin1Char('\\'), QLatin1Char('/'));
        showMaterialLibMissingTip(library.section(QLatin1Char('/'), -1), library);
        return false;
    }
    MaterialManager* materials = findMaterialManager();
    if (!materials)
        return false;
    // Filled completely before the check is started, so an unknown id ends the refresh with no
    // flag changed.
    std::vector<RefreshEntry> snapshot;
    for (int id : ids) {
        Material* material = materials->getMaterial(id);
        if (!material)
            return false;
        snapshot.push_back({id, material->getFilePath(), material->getMaterialFlag(), material->getIsReference(),
                            material->getType()});
    }
    // The window may close while the worker runs. The guarded pointer and the weak flag travel
    // with the lambdas and are tested on the main thread, just before the window is used.
    QPointer<MaterialsMgmt> self(this);
    std::weak_ptr<const bool> alive = m_alive;
    const int shown = int(ids.size());
    // Captures copies only, since it can run long after this method has returned. It must not
    // touch the window or any Material.
    auto check = [self, alive, snapshot, shown] {
        g_lastRefreshCheckThread.store(QThread::currentThread());
        std::vector<int> lost, found;
        for (const RefreshEntry& entry : snapshot) {
            const bool exists = QFileInfo::exists(QString::fromStdString(entry.path));
            // A file is reported only when its state changed: missing and not yet flagged is lost;
            // there but flagged, or reading otherwise than recorded, is found. One that is missing
            // and already flagged goes into neither list.
            if (!exists && entry.flag != kFileLost)
                lost.push_back(entry.id);
            else if (exists && (entry.flag == kFileLost || recordDisagreesWithFile(entry)))
                found.push_back(entry.id);
        }
        // Posted even when both lists are empty, because finishLibraryRefresh also shows the
        // message that the refresh is done.
        postToMainThread([self, alive, lost, found, shown] {
            const auto flag = alive.lock();
            if (flag && *flag && self)
                self->finishLibraryRefresh(lost, found, shown);
        });
    };
    // Without a pool the files are tested right here and the caller waits for it; the result still
    // goes through postToMainThread.
    if (Quillon::BackgroundWorkGroup* pool = programWorkerPool())
        pool->enqueue(nullptr, check);
    else
        check();
    // True says that the check was started, not that the materials are up to date.
    return true;
}

void MaterialsMgmt::finishLibraryRefresh(const std::vector<int>& lost, const std::vector<int>& found, int shown)
{
    MaterialManager* materials = findMaterialManager();
    if (!materials) {
        showTipMessage(2, uiText("RefreshFailed"));
        return;
    }
    // Materials deleted while the files were tested are skipped.
    std::vector<int> nowLost;
    for (int id : lost)
        if (materials->hasMaterial(id))
            nowLost.push_back(id);
    if (!nowLost.empty()) {
        // The flag is set in memory first and then in the database. If either fails, the failure
        // is told and the returned files are not read again in this round.
        if (!materials->setMaterialFlag(nowLost, kFileLost)) {
            showTipMessage(2, uiText("RefreshFailed"));
            return;
        }
        if (!materials->modBatchMaterialFlagInDb(nowLost, kFileLost)) {
            qWarning() << "modBatchMaterialFlag to FILELOSS in DB failed.";
            showTipMessage(2, uiText("RefreshFailed"));
            return;
        }
        // The model may have shrunk since the refresh started. With 200 materials then and 150
        // rows now, rows 0 to 149 are repainted; an empty model is left alone, as it has no last
        // row to name.
        const int rows = std::min(shown, m_pMaterialModel->rowCount());
        if (rows > 0)
            emit m_pMaterialModel->dataChanged(m_pMaterialModel->index(0, 0), m_pMaterialModel->index(rows - 1, 0),
                                               {Qt::DisplayRole});
    }
    Quillon::BackgroundWorkGroup* pool = programWorkerPool();
    // Each returned or changed file gets a task of its own, because reading it again can take
    // long. A material deleted in the meantime is skipped.
    for (int id : found) {
        Material* material = materials->getMaterial(id);
        if (!material)
            continue;
        // The path and lead mode are copied into the task, so it does not need the Material while
        // it runs on the worker.
        RefreshMaterialTask task {this, m_alive, id, material->getFilePath(), material->getIsReference()};
        if (pool)
            pool->enqueue(nullptr, [task] { task.run(); });
        else
            task.run();
    }
    // Shown once the tasks are handed over. With a pool the records may still be being read, and
    // their rows are repainted later by applyRefreshedMaterials.
    showTipMessage(0, uiText("Refreshed"));
}

// Reads one file again, on a worker when there is a pool, and sends the result to the window on
// the main thread. True means that the result was posted; whether the library takes it is settled
// in applyRefreshedMaterials.
bool RefreshMaterialTask::run() const
{
    if (path.empty())
        return false;
    MaterialInfo info;
    analyseMaterialFile(info, path);
    // The analysis is given only the path, so the id and the lead mode are filled in from the
    // task. applyRefreshedMaterials finds the material by this id.
    info.sqlInfo.rowid = id;
    info.sqlInfo.is_reference = leadMode;
    // Local copies for the lambda: capturing the members through this would leave it with a
    // dangling pointer, because the task may be destroyed before the main thread gets to run it.
    QPointer<MaterialsMgmt> target = window;
    std::weak_ptr<const bool> windowAlive = alive;
    postToMainThread([target, windowAlive, info] {
        const auto flag = windowAlive.lock();
        if (flag && *flag && target)
            target->applyRefreshedMaterials({info});
    });
    return true;
}

void MaterialsMgmt::applyRefreshedMaterials(const std::vector<MaterialInfo>& infos)
{
    MaterialManager* materials = findMaterialManager();
    if (!materials)
        return;
    std::vector<int> applied;
    for (const MaterialInfo& info : infos) {
        const int id = info.sqlInfo.rowid;
        // The material may have been deleted while its file was read. Only ids that are still
        // there and took the new data are saved and repainted.
        if (materials->hasMaterial(id) && materials->applyAnalyzedInfo(id, info))
            applied.push_back(id);
    }
    if (applied.empty())
        return;
    // By now the materials in memory carry the new data. A failed save is logged, and the rows are
    // still repainted to show what is in memory.
    if (!materials->saveMaterialRows(applied))
        qWarning() << "saveMaterialRows failed.";
    for (int id : applied) {
        // A negative row means that the material is not in the model now, for instance because
        // another collection is shown; it then needs no repaint.
        const int row = m_pMaterialModel->rowOfId(id);
        if (row >= 0)
            emit m_pMaterialModel->dataChanged(m_pMaterialModel->index(row, 0), m_pMaterialModel->index(row, 0));
    }
}

// ---- collections ----

bool MaterialsMgmt::isMaterialInCollection(int id, std::string collectionName)
{
    // Looks among the custom collections only. A name that none of them has gives false, just like
    // a material that is not a member.
    CollectionManager* collections = findCollectionManager();
    Collection* collection = collections ? collections->getCollection(kCustomType, collectionName) : nullptr;
    if (!collection)
        return false;
    const std::vector<int>& members = collection->getMaterialIds();
    return std::find(members.begin(), members.end(), id) != members.end();
}

namespace {

// What a copy or a move left out, by the counts of members already there and unusable ones.
QString leftOutText(int present, int unusable, const QString& name, const char* onlyUnusable, const char* onlyPresent,
                    const char* both)
{
    // A null string when nothing was left out, which the callers take as nothing to tell.
    if (present == 0 && unusable == 0)
        return QString();
    if (present == 0)
        return countedText(onlyUnusable, unusable).arg(unusable).arg(name);
    if (unusable == 0)
        return countedText(onlyPresent, present).arg(present).arg(name);
    // The name is filled in last, so a "%1" inside a collection's name is not taken for a
    // placeholder. With 2 already there and 1 invalid, the placeholders get 2, 1 and the name, in
    // this order.
    return uiText(both).arg(present).arg(unusable).arg(name);
}

} // namespace

// Copies materials into the custom collection that the menu action names; the source keeps them.
// True also covers the case where every one was left out, and the message then says why.
bool MaterialsMgmt::appendtoCollection(QAction* action, std::vector<int> ids)
{
    if (ids.empty()) {
        showTipMessage(2, uiText("PleaseCheckTheMaterialFirst"));
        return false;
    }
    MaterialManager* materials = findMaterialManager();
    CollectionManager* collections = findCollectionManager();
    if (!materials || !collections || !action)
        return false;
    const QString name = action->data().toString().trimmed();
    Collection* target = collections->getCollection(kCustomType, name.toStdString());
    if (!target)
        return false;
    const int count = int(target->getMaterialCount());
    // All ids count here, even those left out below as invalid or already there. With 3 places
    // left, 4 ids are refused although one of them may already be a member.
    if (count + int(ids.size()) > MgmtTabPreview::kCustomCapacity) {
        showTipMessage(2, uiText("TheNumberOfRemainingBVxxvOWv").arg(MgmtTabPreview::kCustomCapacity - count));
        return false;
    }
    int unusable = 0, present = 0;
    std::vector<int> copied;
    for (int id : ids) {
        // An id the library does not hold is skipped here, while movetoCollection stops at one.
        Material* material = materials->getMaterial(id);
        if (!material)
            continue;
        // Invalid is tested first, so an invalid material that is already a member counts once, as
        // invalid.
        if (material->checkFileExists() == kUnusable)
            ++unusable;
        else if (isMaterialInCollection(id, name.toStdString()))
            ++present;
        else
            copied.push_back(id);
    }
    if (!copied.empty() && !collections->addMaterialsToCustomCollection(copied, name.toStdString())) {
        qDebug() << "copyToCollection failed.";
        return false;
    }
    const QString told = leftOutText(present, unusable, name, QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "false material wiMsg"),
                                     QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "Add items of the sameMsg"),
                                     QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "add of the same name Msg"));
    if (!told.isEmpty())
        showTipMessage(2, told);
    return true;
}

// Moves materials from the shown collection to the one the action names. Invalid materials and
// those the target already has stay in the source and are told at the end.
bool MaterialsMgmt::movetoCollection(QAction* action, std::vector<int> ids)
{
    if (ids.empty()) {
        showTipMessage(2, uiText("PleaseCheckTheMaterialFirst"));
        return false;
    }
    CollectionManager* collections = findCollectionManager();
    if (!collections || !action)
        return false;
    QString name = action->data().toString().trimmed();
    if (Collection* target = collections->getCollection(kCustomType, name.toStdString())) {
        const int count = int(target->getMaterialCount());
        if (count + int(ids.size()) > MgmtTabPreview::kCustomCapacity) {
            showTipMessage(2, uiText("TheNumberOfRemainingBVxxvOWv").arg(MgmtTabPreview::kCustomCapacity - count));
            return false;
        }
    } else if (m_collectionsList->allButton()) {
        const QString title = m_collectionsList->allButton()->text();
        // The action did not name a custom collection, so the name comes from the button of all
        // materials, without its count: "All (12)" becomes "All". Cutting at the last bracket
        // keeps earlier ones in the name, and a text without any is kept whole.
        name = title.left(title.lastIndexOf(QLatin1Char('('))).trimmed();
    }
    Collection* all = collections->getAllCollection();
    if (!all)
        return false;
    const int libraryCount = int(all->getMaterialCount());
    if (libraryCount + int(ids.size()) > MgmtTabPreview::kAllCapacity) {
        showTipMessage(2, uiText("TheNumberOfRemainingBVxxvOWv").arg(MgmtTabPreview::kAllCapacity - libraryCount));
        return false;
    }
    MaterialManager* materials = findMaterialManager();
    if (!materials)
        return false;
    std::vector<int> usable;
    int unusable = 0;
    for (int id : ids) {
        Material* material = materials->getMaterial(id);
        // Stops before anything has moved, because collections are changed only after both loops
        // are through.
        if (!material)
            return false;
        if (material->checkFileExists() == kUnusable)
            ++unusable;
        else
            usable.push_back(id);
    }
    // The source is the collection the model shows, since the ids come from its view.
    Collection* source = m_pMaterialModel->currentCollection();
    if (!source)
        return false;
    int present = 0;
    std::vector<int> moved;
    for (int id : usable) {
        if (isMaterialInCollection(id, name.toStdString()))
            ++present;
        else
            moved.push_back(id);
    }
    // Adding comes before removing: if the adding fails, the second call is not made and the
    // source still holds all its materials.
    if (!moved.empty()
        && (!collections->addMaterialsToCustomCollection(moved, name.toStdString()) || !source->removeMaterials(moved)))
        return false;
    const QString told = leftOutText(present, unusable, name, QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "qddafalse material wiMsg"),
                                     QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "items of the sameMsg"),
                                     QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "of the same name Msg"));
    if (!told.isEmpty())
        showTipMessage(2, told);
    return true;
}

void MaterialsMgmt::onAppendtoCollections(QAction* action)
{
    if (!m_pViewWidget)
        return;
    std::vector<int> ids = m_pViewWidget->checkedIds();
    // With nothing checked, the copy covers all materials of the view.
    if (ids.empty())
        ids = m_pViewWidget->allIds();
    if (!appendtoCollection(action, ids))
        qDebug() << "appendtoCollection failed.";
}

void MaterialsMgmt::onMovetoCollections(QAction* action)
{
    if (!m_pViewWidget)
        return;
    std::vector<int> ids = m_pViewWidget->checkedIds();
    // The same rule as for copying: with nothing checked, all materials of the view are meant.
    if (ids.empty())
        ids = m_pViewWidget->allIds();
    if (!movetoCollection(action, ids))
        qDebug() << "movetoCollection failed.";
}

void MaterialsMgmt::onAddCollection()
{
    // Only matters on the local tab, where it switches to the library; on the library tab nothing
    // is left to do.
    if (m_nCurrentTab != 1)
        return;
    // Set before the handler is called, so that the handler and whatever it calls already find the
    // library tab as the current one.
    m_nCurrentTab = 0;
    onTabWidgetChanged(0);
    // An invalid index clears the folder selection, which belongs to the tab just left.
    m_localTree->setCurrentSourceIndex(QModelIndex());
}

// ---- renaming ----

void MaterialsMgmt::renameCurrent()
{
    Collection* current = m_collectionsList->currentCollection();
    if (!current)
        return;
    // Checked materials come first: the collection is renamed only when none is checked.
    if (m_pMaterialModel->checkedMaterialIds().empty()) {
        // The collection of all materials is never renamed here.
        if (current->getType() != kAllMaterialsType)
            m_collectionsList->renameCurrentCollection(current);
        return;
    }
    m_pViewWidget->editCheckedMaterials();
}

void MaterialsMgmt::onRenameChoose()
{
    // A single material is edited in place in the view; any other number goes to the batch dialog.
    if (m_pMaterialModel->checkedMaterialIds().size() == 1)
        m_pViewWidget->editCheckedMaterials();
    else
        showBatchRenameDialog();
}

BrixControl::CSpecialDialogWithBottom* MaterialsMgmt::makeBatchRenameDialog(QWidget* parent)
{
    auto* form = new RenameDialog;
    // showBatchRenameDialog finds the form inside the finished dialog by this name, so the two
    // strings must stay the same.
    form->setObjectName(QStringLiteral("BatchRenameForm"));
    return makeRenameMaterialsDialog(form, parent);
}

// The prefix and start suffix are read, and nothing is renamed with them.
void MaterialsMgmt::showBatchRenameDialog()
{
    std::unique_ptr<BrixControl::CSpecialDialogWithBottom> dialog(makeBatchRenameDialog(this));
    if (auto* form = dialog->findChild<RenameDialog*>(QStringLiteral("BatchRenameForm")))
        form->renameRule();
    dialog->exec();
}

// ---- the collection view's arrangement ----

void MaterialsMgmt::onChangeFilterWidgetShowState()
{
    // isHidden tells whether the widget itself was hidden, whatever the state of its window.
    // isVisible would also be false while the window is not shown, and the toggle would then go
    // the wrong way.
    const bool show = m_filterWidget->isHidden();
    m_filterWidget->setVisible(show);
    m_pMgmtToolBar->setFilterFocus(show);
}

void MaterialsMgmt::onFilterStatePreview(FilterStateData filterData)
{
    // Applies the chosen filter: the tool bar shows whether one is active, the panel closes, and
    // the view gets the condition.
    if (filterData.enabled)
        m_pMgmtToolBar->showFilterOn();
    else
        m_pMgmtToolBar->showFilterOff();
    m_filterWidget->hide();
    m_pViewWidget->setFilterCondition(filterData);
    // The material whose details are shown may not pass the new filter, so the details are
    // cleared.
    resetMaterialInfo();
}

void MaterialsMgmt::onColorTagGroupPreview()
{
    m_pViewWidget->groupByColorTag();
}

void MaterialsMgmt::onTimeGroupPreview(DateFilterFlag dateFilterFlag)
{
    m_pViewWidget->groupByTime(dateFilterFlag);
}

void MaterialsMgmt::onSortPreview(SortMode sortMode, Qt::SortOrder sortOrder)
{
    m_pViewWidget->setSortMode(sortMode, sortOrder);
}

void MaterialsMgmt::onMaterialsChecked()
{
    const std::vector<int> checked = m_pMaterialModel->checkedMaterialIds();
    // Does nothing when no material is checked; the state without a selection is set elsewhere, by
    // applyUncheckedState.
    if (checked.empty() || !m_pViewWidget)
        return;
    const int n = int(checked.size());
    // Compared with the ids in the view: 5 checked of 5 gives the full check mark, 3 of 5 the
    // partial one.
    setSelectAllState(int(m_pViewWidget->allIds().size()) == n ? Qt::Checked : Qt::PartiallyChecked);
    m_pMgmtToolBar->setDeleteEnabled(true);
    Collection* current = m_pMaterialModel->currentCollection();
    // The total in the text is the collection's own count, or 0 when the model has no collection.
    updateSelectedCount(n, current ? int(current->getMaterialCount()) : 0);
    updateActionsForSelection(n);
}

void MaterialsMgmt::onMaterialUnchecked(int materialID)
{
    // Unchecking another material leaves the details alone; they are cleared only when they belong
    // to the one unchecked.
    if (materialID == m_shownMaterialId)
        resetMaterialInfo();
}

} // namespace Tarvik
