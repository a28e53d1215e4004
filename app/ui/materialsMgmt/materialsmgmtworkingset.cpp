// The library window's hand-over to the working set (the opened materials the analysis tab
// shows) and to the report: the checks every way in shares (no batch parse running, usable
// materials, the 350 places), the groups handed over with the files, and the answers to the
// working set's parse signals.
#include "app/ui/materialsMgmt/materialsmgmt.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/control/material/materialfiles.h"
#include "app/control/material/materialparsefactory.h"
#include "app/model/localfoldermodels.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/ui/materialsMgmt/materialsmgmtlookups.h"
#include "app/ui/materialsMgmt/viewWidget/viewwidget.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>

#include <algorithm>

namespace Tarvik {

namespace {

using mgmt::countedText;
using mgmt::uiText;

// The one limit for every check here. It also fills the placeholder in the refusal messages, so
// the number tested and the number told stay the same.
constexpr int kWorkingSetCapacity = TakedCollection::kMaxTakedIds;

// Looked up afresh on each call and not kept. The result is null without a collection manager or
// without a working set, so callers test it before use.
TakedCollection* workCollection()
{
    CollectionManager* collections = findCollectionManager();
    return collections ? collections->getWorkCollection() : nullptr;
}

void logMissingWorkingSet()
{
    qCritical() << "[FAIL]" << "WorkingCollection is null.";
}

// The count is turned into an int before the subtraction, so an overfull set gives a negative
// number and not a huge unsigned one. With 340 of 350 places used the result is 10. Callers treat
// zero and below as full.
int freePlaces(const TakedCollection* workingSet)
{
    return kWorkingSetCapacity - int(workingSet->getMaterialCount());
}

// Decides whether the end of a batch is told. Without a main frame the answer is false and the
// result stays untold.
bool libraryModuleCurrent()
{
    EditorMainFrame* frame = EditorMainFrame::instance();
    return frame && frame->currentTabName() == QLatin1String("MATERIAL_MGMT");
}

// The note naming a picture the program cannot read, with the parser's reason, in the words
// every way of opening a picture uses; empty for a picture that reads. Only pictures are
// looked at: local files by their ending, library materials by their kind.
QString unreadableNote(const std::string& path, const QString& shownName)
{
    return unreadablePictureText(shownName, checkPictureFile(path));
}

QString unreadableLocalPicture(const std::string& path)
{
    // The last suffix counts, in lower case: "shot.v2.JPG" is checked, "clip.mp4" is not. A folder
    // named "old.jpg" is skipped as well. An empty result therefore means "nothing to object to",
    // not "this is a picture".
    const QFileInfo file(QString::fromStdString(path));
    const QString ending = file.suffix().toLower();
    if (file.isDir() || (ending != QLatin1String("jpg") && ending != QLatin1String("jpeg")))
        return QString();
    return unreadableNote(path, file.fileName());
}

// A library material whose file is there but does not read as a picture: one that became
// unreadable after it was added (its record still names a picture kind), or one recorded as
// no picture the program reads (kind 0).
QString unreadableLibraryPicture(const Material& material)
{
    const int type = material.getType();
    const bool picture = type == 0 || type == MaterialKind_StandardPicture || type == MaterialKind_OfflinePicture
                         || type == MaterialKind_PlainPicture;
    const std::string path = material.getFilePath();
    // A missing file gets no note here, because checkFileExists() is what callers ask about that.
    // The parser is asked only about a regular file that is there.
    if (!picture || path.empty() || !QFileInfo(QString::fromStdString(path)).isFile())
        return QString();
    return unreadableNote(path, QString::fromStdString(material.getFileName()));
}

// One group and one one-element list per entry, in the order of the entries.
template <class Entry, class MakeGroup>
void groupsFor(const std::vector<Entry>& entries, MakeGroup makeGroup, std::vector<MaterialGroup*>& groups,
               std::vector<std::vector<Entry>>& lists)
{
    // Both vectors grow in step, so groups[i] belongs to lists[i]. The ids 7 and 9 give the lists
    // {7} and {9} and two groups. A null group is still pushed, since leaving it out would shift
    // the groups after it. The function appends, so callers start with empty vectors.
    for (const Entry& entry : entries) {
        lists.push_back({entry});
        groups.push_back(makeGroup(entry));
    }
}

// Serves library materials by their recorded kind and local files by their file code, so both
// numberings meet in this switch. Null stands for an entry without a group. Any value not named
// here becomes a picture group, so a new kind that is no picture needs its own case. The caller
// owns the new group until the working set accepts it.
MaterialGroup* groupForKind(int kind)
{
    switch (kind) {
    case FileCode_Missing:
    case FileCode_Unopened:
    case FileCode_NotJpeg:
        return nullptr;
    case FileCode_Video:
        return new RVGroup;
    default:
        return new PictureGroup;
    }
}

} // namespace

// ---- the working set's parse signals ----

bool MaterialsMgmt::connectSignalWithPicAnalyzProgress()
{
    // False means there is no working set. A connection that already exists is not reported as a
    // failure, because the results of connect() are not looked at. Call this before the hand-over,
    // so that a batch beginning inside that call is heard.
    TakedCollection* workingSet = workCollection();
    if (!workingSet)
        return false;
    // Unique: a set that announces its batch end only once is never connected twice.
    const auto unique = Qt::UniqueConnection;
    connect(workingSet, &TakedCollection::signalMaterialsBatchParseBegin, this,
            &MaterialsMgmt::onMaterialBatchParseBegin, unique);
    connect(workingSet, &TakedCollection::signalMaterialParseStart, this, &MaterialsMgmt::onMaterialParseStart, unique);
    connect(workingSet, &TakedCollection::signalMaterialParseFinish, this, &MaterialsMgmt::onMaterialParseFinish,
            unique);
    connect(workingSet, &TakedCollection::signalMaterialsBatchParseEnd, this,
            &MaterialsMgmt::onMaterialsBatchParseEnd, unique);
    return true;
}

bool MaterialsMgmt::disconnectSignalWithPicAnalyzProgress()
{
    // The counterpart of connectSignalWithPicAnalyzProgress(): the same four pairs must be listed
    // in both. Calling it with nothing connected does no harm and still returns true.
    TakedCollection* workingSet = workCollection();
    if (!workingSet)
        return false;
    disconnect(workingSet, &TakedCollection::signalMaterialsBatchParseBegin, this,
               &MaterialsMgmt::onMaterialBatchParseBegin);
    disconnect(workingSet, &TakedCollection::signalMaterialParseStart, this, &MaterialsMgmt::onMaterialParseStart);
    disconnect(workingSet, &TakedCollection::signalMaterialParseFinish, this, &MaterialsMgmt::onMaterialParseFinish);
    disconnect(workingSet, &TakedCollection::signalMaterialsBatchParseEnd, this,
               &MaterialsMgmt::onMaterialsBatchParseEnd);
    return true;
}

bool MaterialsMgmt::connectSignalWithSingleMaterialParse()
{
    // A single library material is answered through this one signal instead of the four batch
    // signals. addToWorkingSet() chooses between the two ways by the number of ids.
    TakedCollection* workingSet = workCollection();
    if (!workingSet)
        return false;
    connect(workingSet, &TakedCollection::signalSingleMaterialParse, this, &MaterialsMgmt::onSingleMaterialParse,
            Qt::UniqueConnection);
    return true;
}

bool MaterialsMgmt::disconnectSignalWithSingleMaterialParse()
{
    // Called after the answer, and also when the hand-over is refused, since no answer will then
    // come to end the connection.
    TakedCollection* workingSet = workCollection();
    if (!workingSet)
        return false;
    disconnect(workingSet, &TakedCollection::signalSingleMaterialParse, this, &MaterialsMgmt::onSingleMaterialParse);
    return true;
}

void MaterialsMgmt::onMaterialBatchParseBegin(muint32 iMaterialsCount)
{
    // Kept until the batch ends, where it tells how many of the announced materials failed. There
    // is one such number, so it can describe one batch at a time.
    m_announcedParseCount = iMaterialsCount;
}

// Connected along with the other batch signals, but the start of a single material needs no answer
// in this window.
void MaterialsMgmt::onMaterialParseStart(muint32) {}

void MaterialsMgmt::onMaterialParseFinish(muint32, bool)
{
    qDebug() << "Tarvik::MaterialsMgmt::onMaterialParseFinish";
}

// The batch's result against what it announced; told only while the library is the current
// module. The connections go with every batch end.
void MaterialsMgmt::onMaterialsBatchParseEnd(muint32 iSuccessedCount)
{
    if (libraryModuleCurrent()) {
        // With 5 announced, 0 successes is a failure, 5 is a full success, and 3 tells of 3 added
        // and 2 not. The zero test comes first, so an empty batch (0 of 0) is not called a
        // success. The last branch is reached only when fewer succeeded than were announced, so
        // its unsigned subtraction cannot wrap.
        if (iSuccessedCount == 0)
            showHandOverAnswer(2, uiText("FailedToAddToWorkingmOYIptUr"));
        else if (iSuccessedCount >= m_announcedParseCount)
            showHandOverAnswer(0, countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "Success to adding %1Msg"), int(iSuccessedCount))
                                  .arg(iSuccessedCount));
        else
            showHandOverAnswer(2, countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "ValidMaterialWasAddegVgKSQu"), int(iSuccessedCount))
                                  .arg(iSuccessedCount)
                                  .arg(m_announcedParseCount - iSuccessedCount));
    }
    // Reset even when nothing was shown, so that neither the count nor the note of this batch
    // colours the answer to a later one.
    m_announcedParseCount = 0;
    m_refusedPicturesNote.clear();
    // Opening materials for analysis hands over without connecting. Connections left in place
    // would make this window report those batches too.
    if (!disconnectSignalWithPicAnalyzProgress())
        qDebug() << "disconnectSignalWithPicAnalyzProgress failed.";
}

void MaterialsMgmt::onSingleMaterialParse(muint32 iMaterialsCount)
{
    // Exactly one parsed material is the success case here; any other count is told as a failure.
    if (iMaterialsCount == 1)
        showHandOverAnswer(0, countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "Success to adding %1Msg"), 1).arg(1));
    else
        showHandOverAnswer(2, uiText("FailedToAddToWorkingmOYIptUr"));
    // Cleared after the answer, because showHandOverAnswer() puts the note in front of it.
    m_refusedPicturesNote.clear();
    disconnectSignalWithSingleMaterialParse();
}

void MaterialsMgmt::showHandOverAnswer(int kind, const QString& text)
{
    // With pictures refused, the answer must not look like a plain success: a kind of 0 is raised
    // to 2, and the note comes before the text. Without a note, kind and text are shown as given.
    if (m_refusedPicturesNote.isEmpty())
        showTipMessage(kind, text);
    else
        showTipMessage(std::max(kind, 2), m_refusedPicturesNote + QLatin1Char(' ') + text);
}

void MaterialsMgmt::tellRefusedPictures(const QStringList& notes, bool noneLeft)
{
    // The old note goes first, even when there is nothing new to tell. Callers rely on this and
    // call with an empty list to forget the pictures of an earlier hand-over.
    m_refusedPicturesNote.clear();
    if (notes.isEmpty())
        return;
    QString note = notes.join(QLatin1Char(' '));
    // With nothing left to hand over no parse answer will follow, so the reasons and the failure
    // are told together and no note is kept.
    if (noneLeft) {
        showTipMessage(2, note + QLatin1Char(' ') + uiText("FailedToAddToWorkingmOYIptUr"));
        return;
    }
    showTipMessage(2, note);
    // Shown at once and also kept, because the tip of the parse answer follows later and repeats
    // the reasons beside its result.
    m_refusedPicturesNote = note;
}

bool MaterialsMgmt::keepReadablePictures(std::vector<std::string>& paths)
{
    // The caller's list is replaced by the paths without a note, in their old order. Files that
    // are not checked as pictures, such as videos, stay in. An empty list gives false without a
    // message.
    std::vector<std::string> readable;
    QStringList refused;
    for (const std::string& path : paths) {
        const QString note = unreadableLocalPicture(path);
        if (note.isEmpty())
            readable.push_back(path);
        else
            refused << note;
    }
    // Called even with nothing refused, since this also drops an earlier note. It must come before
    // the move below, which empties the list that is tested here.
    tellRefusedPictures(refused, readable.empty());
    paths = std::move(readable);
    return !paths.empty();
}

void MaterialsMgmt::onLocalFileDbAnalyse(QString qstrFilePath)
{
    // One file takes the same way as many. The path is passed on as UTF-8, and true asks to clear
    // a working set that is not empty before the file is opened.
    analyseLocalFiles({qstrFilePath.toUtf8().toStdString()}, true);
}

// ---- groups ----

MaterialGroup* MaterialsMgmt::createGroupForMaterial(int id)
{
    // An unknown id gives null, just as a kind without a group does. The entry keeps its place in
    // the lists either way.
    MaterialManager* materials = findMaterialManager();
    Material* material = materials ? materials->getMaterial(id) : nullptr;
    return material ? groupForKind(material->getType()) : nullptr;
}

MaterialGroup* MaterialsMgmt::createGroupForFile(const std::string& path)
{
    // Goes by the file itself, as there is no library record to ask. groupsFor() calls this with
    // the path alone, so it has to stay a static member.
    return groupForKind(materialFileType(path));
}

// ---- checks and hand-over ----

bool MaterialsMgmt::clearWorkingCollection(TakedCollection* workingSet)
{
    if (!workingSet)
        return false;
    // The wording depends on whether a material in the set has been modified. The unique_ptr
    // deletes the dialog on both ways out, rather than leaving it to the parent window, which
    // would gather one dialog per question.
    std::unique_ptr<CheckBoxDialogWithButton> question(makeQuestion(
        this, CheckBoxDialogWithButton::Info,
        workingSet->hasModifiedMaterial() ? uiText("HtxPswrhLHhMdBIENM") : uiText("WasitgoingtobecMsg")));
    question->setObjectName(QStringLiteral("ClearWorkingSetQuestion"));
    if (question->exec() != QDialog::Accepted)
        return false;
    // Reached only after the user has accepted. The true that follows tells callers that the set
    // has been cleared and the new materials can go in.
    workingSet->clearMaterials();
    return true;
}

CheckBoxDialogWithButton* MaterialsMgmt::makeQuestion(QWidget* parent, int iconKind, const QString& text)
{
    // The parent owns the dialog unless the caller takes it over, as clearWorkingCollection()
    // does. Deleting it early is fine, because a QObject takes itself off its parent's list.
    auto* question = new CheckBoxDialogWithButton(parent);
    question->setIconType(iconKind);
    question->setCheckBoxText(false, QString());
    question->clearCheckBox();
    question->setTipText(text);
    return question;
}

bool MaterialsMgmt::checkWorkingSetIds(std::vector<int>& unusable, std::vector<int>& usable,
                                       const std::vector<int>& ids, bool replace)
{
    // Sorts the ids into the two lists and decides whether the hand-over may go on. The lists are
    // appended to, so they come in empty. With replace set, the full capacity counts and the user
    // is asked to clear the set. That question comes after the other checks, so a selection
    // refused by them leaves the opened materials untouched.
    if (ids.empty()) {
        showTipMessage(2, uiText("PleaseCheckTheMaterialFirst"));
        return false;
    }
    MaterialManager* materials = findMaterialManager();
    if (!findCollectionManager() || !materials)
        return false;
    TakedCollection* workingSet = workCollection();
    if (!workingSet) {
        logMissingWorkingSet();
        return false;
    }
    // A picture whose file has become unreadable since it was added is named with the
    // parser's reason and left out, as a local one is.
    QStringList refused;
    for (int id : ids) {
        Material* material = materials->getMaterial(id);
        // An id the library does not know ends up in neither list and is not counted in the
        // message about unusable materials.
        if (!material)
            continue;
        // A material is unusable when its picture does not read or when checkFileExists() gives 2.
        // Other results of that check leave it usable here.
        const QString note = unreadableLibraryPicture(*material);
        if (!note.isEmpty())
            refused << note;
        (!note.isEmpty() || material->checkFileExists() == 2 ? unusable : usable).push_back(id);
    }
    if (usable.empty()) {
        // Reasons from the parser are worth more than a number, so the bare count is shown only
        // when there is no note to give.
        if (refused.isEmpty())
            showTipMessage(1, uiText("InvalidFootageWillNofSbUBmtB").arg(unusable.size()));
        else
            tellRefusedPictures(refused, true);
        return false;
    }
    // With 348 of 350 places used, 3 usable materials do not fit in the 2 that are left. When
    // replacing, the same 3 are measured against all 350 and pass. A selection that is too large
    // is refused whole and not cut to fit.
    const int places = replace ? kWorkingSetCapacity : freePlaces(workingSet);
    if ((!replace && places <= 0) || int(usable.size()) > places) {
        showTipMessage(1, uiText("Pendingfailed%1overMsg").arg(kWorkingSetCapacity));
        return false;
    }
    if ((replace && !workingSet->isEmpty()) && !clearWorkingCollection(workingSet)) {
        qDebug() << "clearWorkingCollection failed.";
        return false;
    }
    // Told last, so that a user who cancels the clearing question does not get a note for a
    // hand-over that never happens. The note then waits for the parse answer.
    tellRefusedPictures(refused, false);
    return true;
}

bool MaterialsMgmt::addIdsToWorkingCollection(const std::vector<int>& ids)
{
    // Takes ids that checkWorkingSetIds() has passed, as no places are counted here. True means
    // the working set took the groups, not that the materials parsed; that result comes through
    // its signals.
    TakedCollection* workingSet = workCollection();
    if (!workingSet) {
        logMissingWorkingSet();
        return false;
    }
    std::vector<MaterialGroup*> groups;
    std::vector<std::vector<int>> lists;
    // A lambda, because createGroupForMaterial() needs this window, while the version for files
    // can be passed as it is.
    groupsFor(ids, [this](int id) { return createGroupForMaterial(id); }, groups, lists);
    if (!workingSet->addMaterialGroupsByIds(groups, lists)) {
        // A refused hand-over leaves the groups with the caller.
        qDeleteAll(groups);
        showTipMessage(2, uiText("FailedToAddTheSelectVQnTDnVh"));
        return false;
    }
    return true;
}

bool MaterialsMgmt::addMaterialToWorkingset(std::vector<int> ids)
{
    // Adds beside what is already open, so the free places count and no question is asked. Callers
    // that want the parse result told connect the matching signal first.
    std::vector<int> unusable, usable;
    if (!checkWorkingSetIds(unusable, usable, ids, false))
        return false;
    return addIdsToWorkingCollection(usable);
}

// Local files for the working set, followed through the batch signals; true when the working
// set took them.
bool MaterialsMgmt::handOverLocalFiles(std::vector<std::string> paths)
{
    TakedCollection* workingSet = workCollection();
    if (!workingSet) {
        logMissingWorkingSet();
        return false;
    }
    // Comes before the count, so refused pictures take no places: with 3 places free, 4 paths of
    // which one does not read still fit.
    if (!keepReadablePictures(paths))
        return false;
    const int places = freePlaces(workingSet);
    if (places <= 0 || places < int(paths.size())) {
        showTipMessage(1, uiText("Pendingfailed%1overMsg").arg(kWorkingSetCapacity));
        return false;
    }
    // Connected before the files go over, since a begin signal missed here would leave the
    // announced count at zero.
    if (!connectSignalWithPicAnalyzProgress())
        return false;
    std::vector<MaterialGroup*> groups;
    std::vector<std::vector<std::string>> lists;
    groupsFor(paths, &MaterialsMgmt::createGroupForFile, groups, lists);
    // On success nothing is cleaned up here: the groups are now the working set's, and the
    // connections stay until the batch end removes them.
    if (workingSet->addMaterialGroupsByPaths(groups, lists))
        return true;
    // A refused batch never reaches its end signal, so the groups and the connections are both
    // undone here. Null groups in the list are harmless to delete.
    qDeleteAll(groups);
    if (!disconnectSignalWithPicAnalyzProgress())
        qDebug() << "disconnectSignalWithPicAnalyzProgress failed.";
    return false;
}

void MaterialsMgmt::addToWorkingSet(bool all)
{
    TakedCollection* workingSet = workCollection();
    if (!workingSet)
        return;
    // The announced count and the refused note describe a single hand-over, so a second one has to
    // wait until the running parse is over.
    if (workingSet->isParsing()) {
        showTipMessage(2, uiText("ThereAreStoriesBeinglpJcRr"));
        return;
    }
    if (m_nCurrentTab == 0 && m_pViewWidget) {
        const std::vector<int> ids = all ? m_pViewWidget->allIds() : m_pViewWidget->checkedIds();
        if (ids.empty()) {
            showTipMessage(2, uiText("PleaseCheckTheValidMQrYUgtIp"));
        } else if (ids.size() == 1) {
            // Connected before the hand-over so the answer cannot be missed. The result needs no
            // test, as the working set was found above.
            connectSignalWithSingleMaterialParse();
            if (!addMaterialToWorkingset(ids)) {
                // Refused: a later batch end must not reach the single answer.
                disconnectSignalWithSingleMaterialParse();
                qDebug() << "addMaterialToWorkingset failed";
            }
        } else {
            if (!connectSignalWithPicAnalyzProgress())
                return;
            // The order of the condition matters: the signals are disconnected only when the
            // hand-over was refused. After an accepted one they must stay, or its result would go
            // untold.
            if (!addMaterialToWorkingset(ids) && !disconnectSignalWithPicAnalyzProgress())
                qDebug() << "disconnectSignalWithPicAnalyzProgress failed.";
        }
    } else if (m_nCurrentTab == 1 && m_pLocalFileView) {
        // handOverLocalFiles() makes and removes its own connections, so none are made here.
        const std::vector<std::string> paths = all ? m_pLocalFileView->childPaths() : selectedLocalFilePaths();
        if (!paths.empty())
            handOverLocalFiles(paths);
    }
}

void MaterialsMgmt::onAddFileToCurWork()
{
    TakedCollection* workingSet = workCollection();
    if (!workingSet)
        return;
    if (workingSet->isParsing()) {
        showTipMessage(2, uiText("ThereAreStoriesBeinglpJcRr"));
        return;
    }
    // In the library the checked materials are what is meant, which addToWorkingSet() handles. The
    // code below is for the local files, where selected folders are opened up as well.
    if (m_nCurrentTab == 0) {
        addToWorkingSet(false);
        return;
    }
    if (m_nCurrentTab != 1 || !m_pLocalFileView || !m_pLocalFileView->selectionModel())
        return;
    std::vector<std::string> paths;
    for (const QModelIndex& index : m_pLocalFileView->selectionModel()->selectedIndexes()) {
        // The selection holds one index per column, so a selected row of name, size, type and date
        // would give its file four times. The first column stands for the row.
        if (index.column() != 0)
            continue;
        const QString path = index.data(QFileSystemModel::FilePathRole).toString();
        // A folder is replaced by the material files found in it. One without any adds nothing,
        // and if the list stays empty nothing is handed over.
        if (QFileInfo(path).isDir()) {
            const std::vector<std::string> files = collectMaterialFiles(path);
            paths.insert(paths.end(), files.begin(), files.end());
        } else {
            paths.push_back(path.toUtf8().toStdString());
        }
    }
    if (!paths.empty())
        handOverLocalFiles(paths);
}

void MaterialsMgmt::showAnalysisTab()
{
    if (EditorMainFrame* frame = EditorMainFrame::instance())
        frame->switchToTab(QStringLiteral("FILE_ANALYSIS"));
}

void MaterialsMgmt::analyseMaterials(std::vector<int> ids)
{
    if (!workCollection()) {
        logMissingWorkingSet();
        return;
    }
    std::vector<int> unusable, usable;
    // The checks come before the change of tab, so a refused selection leaves the user in the
    // library, where the message is shown.
    if (!checkWorkingSetIds(unusable, usable, ids, false))
        return;
    showAnalysisTab();
    // No parse signals are connected on this way, so the library does not answer for the batch. A
    // refused hand-over is still told by the call itself.
    addIdsToWorkingCollection(usable);
}

void MaterialsMgmt::openForAnalysis(bool all)
{
    TakedCollection* workingSet = workCollection();
    if (!workingSet)
        return;
    if (workingSet->isParsing()) {
        showTipMessage(2, uiText("ThereAreMaterialsBeieAubZzK"));
        return;
    }
    if (m_nCurrentTab == 0 && m_pViewWidget) {
        const std::vector<int> ids = all ? m_pViewWidget->allIds() : m_pViewWidget->checkedIds();
        // An empty choice is passed over silently here, unlike in addToWorkingSet(), which asks
        // for a selection.
        if (!ids.empty())
            analyseMaterials(ids);
    } else if (m_nCurrentTab == 1 && m_pLocalFileView) {
        const std::vector<std::string> paths = all ? m_pLocalFileView->childPaths() : selectedLocalFilePaths();
        if (!paths.empty())
            analyseLocalFiles(paths, false);
    }
}

void MaterialsMgmt::analyseLocalFiles(const std::vector<std::string>& paths, bool clearFirst)
{
    if (paths.empty() || !findCollectionManager() || !findMaterialManager())
        return;
    TakedCollection* workingSet = workCollection();
    if (!workingSet) {
        logMissingWorkingSet();
        return;
    }
    // The paths are counted as given, before a picture is opened: 351 of them are refused even if
    // one would not have read.
    if (int(paths.size()) > kWorkingSetCapacity) {
        showTipMessage(1, uiText("Pendingfailed%1overMsg").arg(kWorkingSetCapacity));
        return;
    }
    // A picture the program cannot read (damaged, empty, no picture at all, too large, or
    // without temperatures that read) is named with the parser's reason, in the words every
    // other way of opening a picture uses; with nothing else to open the window stays where it
    // is instead of showing an empty analysis page.
    std::vector<std::string> readable = paths;
    if (!keepReadablePictures(readable))
        return;
    // Asked after the pictures were checked, so the user is not made to give up the open materials
    // for files that cannot be opened. Declining ends the whole request.
    if (clearFirst && !workingSet->isEmpty() && !clearWorkingCollection(workingSet))
        return;
    showAnalysisTab();
    std::vector<MaterialGroup*> groups;
    std::vector<std::vector<std::string>> lists;
    groupsFor(readable, &MaterialsMgmt::createGroupForFile, groups, lists);
    // The analysis tab is already showing at this point, so a refusal deletes the groups and tells
    // the failure there.
    if (!workingSet->addMaterialGroupsByPaths(groups, lists)) {
        qDeleteAll(groups);
        showTipMessage(1, uiText("FailedToAddToWorkingmOYIptUr"));
    }
}

void MaterialsMgmt::onDoubleClick(int id)
{
    MaterialManager* materials = findMaterialManager();
    if (!findCollectionManager() || !materials)
        return;
    if (!workCollection()) {
        logMissingWorkingSet();
        return;
    }
    Material* material = materials->getMaterial(id);
    if (!material)
        return;
    const QString name = QString::fromStdString(material->getFileName());
    // Both refusals name the material and come before the general checks, which would give only a
    // count for it. A result of 2 is told with the parser's reason if there is one; 0 means the
    // linked source file. Other results go on.
    switch (material->checkFileExists()) {
    case 2:
        if (const QString note = unreadableLibraryPicture(*material); !note.isEmpty())
            tellRefusedPictures({note}, true);
        else
            showTipMessage(2, uiText("IsInvalidMaterialKaODWzboYK").arg(name) + uiText("FailedToAddToWorkingmOYIptUr"));
        return;
    case 0:
        showTipMessage(2, uiText("The linked source fiMsg").arg(name) + uiText("FailedToAddToWorkingmOYIptUr"));
        return;
    default:
        break;
    }
    std::vector<int> unusable, usable;
    // Opening by double click replaces the working set, so this may ask to clear it. Declining
    // keeps the open materials and the current tab.
    if (!checkWorkingSetIds(unusable, usable, {id}, true))
        return;
    showAnalysisTab();
    addIdsToWorkingCollection(usable);
}

// ---- the report ----

void MaterialsMgmt::addToReport(bool all)
{
    TakedCollection* workingSet = workCollection();
    if (!workingSet)
        return;
    if (workingSet->isParsing()) {
        showTipMessage(2, uiText("ThereAreStoriesBeinglpJcRr"));
        return;
    }
    if (m_nCurrentTab == 0 && m_pViewWidget) {
        const std::vector<int> ids = all ? m_pViewWidget->allIds() : m_pViewWidget->checkedIds();
        if (ids.empty()) {
            showTipMessage(2, uiText("PleaseCheckTheValidMQrYUgtIp"));
            return;
        }
        // The library ids go over without parse signals, while local files bring their own. Either
        // way the report page is opened only if the working set took the materials.
        if (!addMaterialToWorkingset(ids))
            return;
    } else if (m_nCurrentTab == 1 && m_pLocalFileView) {
        const std::vector<std::string> paths = all ? m_pLocalFileView->childPaths() : selectedLocalFilePaths();
        if (paths.empty() || !handOverLocalFiles(paths))
            return;
    } else {
        return;
    }
    EditorMainFrame* frame = EditorMainFrame::instance();
    if (!frame)
        return;
    frame->switchToTab(QStringLiteral("EXPORT_REPORT"));
    // Without a report editor there is nothing to reload.
    if (ExportReportWidget* report = frame->findExportReportWidget())
        report->reloadReportMaterials();
}

namespace {

// Looks for everything an addition to the report needs. Null means the manager, the main frame,
// the report collection or the editor is absent, and both callers then add nothing and say
// nothing.
ExportReportWidget* reportEditorWithBasket()
{
    CollectionManager* collections = findCollectionManager();
    EditorMainFrame* frame = EditorMainFrame::instance();
    if (!collections || !frame || !collections->getReportCollection())
        return nullptr;
    return frame->findExportReportWidget();
}

} // namespace

void MaterialsMgmt::addMaterialsToReportCollection(const std::vector<int>& ids)
{
    MaterialManager* materials = findMaterialManager();
    if (ids.empty() || !findCollectionManager() || !materials)
        return;
    std::vector<int> usable;
    int unusable = 0;
    for (int id : ids)
        if (Material* material = materials->getMaterial(id)) {
            // Unusable materials are counted only for the message shown when nothing else is left.
            // Beside usable ones they are dropped without a word, as are unknown ids.
            if (material->checkFileExists() == 2)
                ++unusable;
            else
                usable.push_back(id);
        }
    if (usable.empty()) {
        showTipMessage(1, uiText("InvalidMaterialWillNPYWWtfoL").arg(unusable));
        return;
    }
    // The limit applies to this one selection after sorting, so 351 ids with one unusable still
    // pass. What the report already holds is not counted here.
    if (int(usable.size()) > kWorkingSetCapacity) {
        showTipMessage(2, countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "TheCurrentNumberOfSeaJXOUxUL"), int(usable.size()))
                              .arg(usable.size())
                              .arg(kWorkingSetCapacity));
        return;
    }
    if (ExportReportWidget* report = reportEditorWithBasket())
        report->addMaterialFilesToReport(usable);
}

void MaterialsMgmt::addFilesToReportCollection(const std::vector<std::string>& paths)
{
    if (paths.empty() || !findCollectionManager())
        return;
    // Only the number of paths is checked; the list is then passed to the report editor as it
    // came.
    if (int(paths.size()) > kWorkingSetCapacity) {
        showTipMessage(1, uiText("Pendingfailed%1overMsg").arg(kWorkingSetCapacity));
        return;
    }
    if (ExportReportWidget* report = reportEditorWithBasket())
        report->addMaterialsToReport(paths);
}

} // namespace Tarvik
