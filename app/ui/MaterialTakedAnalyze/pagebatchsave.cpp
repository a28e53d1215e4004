// The picture page's batch save: every modified radiometric picture of the working set written
// back into its own file, one picture group per free-time task, with the progress overlay and
// a closing summary; the same run done at once when the user leaves the picture analysis and
// chooses to save; and the batch save as, which writes every radiometric picture into a chosen
// folder under names planned before the first write and then works on the new files.
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"

#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/pagebatchdialogs.h"
#include "app/ui/MaterialTakedAnalyze/pagelookups.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/tabwindow.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/files/filehelpers.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QVector>

#include <memory>

namespace Tarvik {

namespace {

QString pageText(const char* key)
{
    return QCoreApplication::translate("Tarvik::MateTakedAnlyzWidgetMag", key);
}

QWidget* dialogParent(QWidget* fallback)
{
    QWidget* frame = EditorMainFrame::instance();
    return frame ? frame : fallback;
}

// The overlay restarted for the groups of a batch, without a message.
void showBatchProgress(ProgressWidget* progress, int groups)
{
    progress->resetProgress();
    progress->setTotal(groups);
    progress->showOverParent();
}

// The picture group at the index, the list fetched again: groups may have come or gone since
// the batch started. Null when there is none.
MaterialGroup* pictureGroupAt(const TakedCollection& set, int index)
{
    const std::vector<MaterialGroup*> groups = set.getPictureGroups();
    return index >= 0 && index < int(groups.size()) ? groups[std::size_t(index)] : nullptr;
}

void advanceProgress(ProgressWidget* progress, int done)
{
    if (progress) {
        progress->setDone(done);
        progress->updateProgress();
    }
}

// A summary of a batch: the information icon, no check box, the close button and "Confirm".
CheckBoxDialogWithButton* summaryDialog(QWidget* parent, const char* objectName, const QString& text)
{
    auto* dialog = new CheckBoxDialogWithButton(parent);
    dialog->setObjectName(QLatin1String(objectName));
    dialog->setIconType(CheckBoxDialogWithButton::Info);
    dialog->setCheckBoxText(false, QString());
    dialog->SetCloseBtnVisible(true);
    dialog->setTipText(text);
    dialog->SetConfirmBtnText(pageText("Confirm"));
    return dialog;
}

// A further name for a name the batch already writes: "(n)" before the first dot, so the
// whole ending stays ("a.jpg" -> "a(1).jpg", "x.thm.jpeg" -> "x(1).thm.jpeg").
QString numberedName(const QString& name, int n)
{
    QString numbered = name;
    const int dot = name.indexOf(QLatin1Char('.'));
    numbered.insert(dot < 0 ? name.size() : dot, QStringLiteral("(%1)").arg(n));
    return numbered;
}

// One picture of a batch save as: the index of its group, the name it is written under and
// whether the folder already holds that name.
struct PlannedPicture
{
    uint32_t id = 0;
    int groupIndex = 0;
    QString name;
    bool inFolder = false;
};

// Every radiometric picture of the groups, in group and picture order, with its name in the
// folder. Two pictures of one batch never get one name: a name an earlier picture takes gets
// the first "(n)" that neither the folder nor the plan holds.
std::vector<PlannedPicture> planTargets(const std::vector<MaterialGroup*>& groups, const MaterialTakedManager& manager,
                                        const QSet<QString>& listing)
{
    std::vector<PlannedPicture> plan;
    QSet<QString> taken;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (!groups[g])
            continue;
        for (unsigned id : groups[g]->getTakedIds()) {
            const TakedMaterialEntry entry = manager.getTakedMaterialEntry(id);
            if (!entry.material || entry.kind == 4)
                continue;
            PlannedPicture picture;
            picture.id = id;
            picture.groupIndex = int(g);
            picture.name = QFileInfo(QString::fromStdString(entry.material->getFileInfo().strFileName)).fileName();
            if (taken.contains(picture.name)) {
                int n = 1;
                while (listing.contains(numberedName(picture.name, n)) || taken.contains(numberedName(picture.name, n)))
                    ++n;
                picture.name = numberedName(picture.name, n);
            } else {
                picture.inFolder = listing.contains(picture.name);
            }
            taken.insert(picture.name);
            plan.push_back(picture);
        }
    }
    return plan;
}

// One question per name the folder holds, until a ticked box makes the last answer hold for
// the rest. Answers the names to leave out.
QSet<QString> askAboutExistingNames(const QStringList& names, QWidget* parent)
{
    QSet<QString> skipped;
    bool ask = true;
    bool replace = false;
    for (int j = 0; j < names.size(); ++j) {
        if (ask) {
            std::unique_ptr<CheckBoxDialogWithButton> question(
                createSameNameQuestion(parent, names[j], names.size() - j - 1));
            replace = question->exec() == QDialog::Accepted;
            ask = !question->isCheckBoxChecked();
        }
        if (!replace)
            skipped.insert(names[j]);
    }
    return skipped;
}

} // namespace

CheckBoxDialogWithButton* createBatchSaveSummary(QWidget* parent, int saved, int failed)
{
    CheckBoxDialogWithButton* dialog =
        summaryDialog(parent, "BatchSaveSummary", pageText("ImagesSavedSuccMsg").arg(saved).arg(failed));
    dialog->SetCancelBtnVisible(false);
    return dialog;
}

CheckBoxDialogWithButton* createBatchSaveAsSummary(QWidget* parent, int saved, int failed)
{
    CheckBoxDialogWithButton* dialog =
        summaryDialog(parent, "BatchSaveAsSummary", pageText("ImagesSavedForName").arg(saved).arg(failed));
    dialog->SetCancelBtnVisible(true);
    dialog->SetCancelBtnText(pageText("OpenFolder"));
    return dialog;
}

CheckBoxDialogWithButton* createSameNameQuestion(QWidget* parent, const QString& fileName, int remaining)
{
    auto* dialog = new CheckBoxDialogWithButton(parent);
    dialog->setObjectName(QStringLiteral("SameNameQuestion"));
    dialog->setIconType(CheckBoxDialogWithButton::Info);
    dialog->setCheckBoxText(remaining > 0, QCoreApplication::translate("Tarvik::MateTakedAnlyzWidgetMag",
                                                                       "DoThisForTheNextStorcWfxqrsL", nullptr, remaining)
                                               .arg(remaining)
                                               .trimmed());
    dialog->setTipText(pageText("TheSameNameMsg").arg(fileName));
    dialog->SetCancelBtnVisible(true);
    dialog->SetCancelBtnText(pageText("UndoMerge"));
    dialog->SetConfirmBtnText(pageText("ReplacementMsg"));
    return dialog;
}

BrixControl::CModalTipDialog* createLeavePrompt(QWidget* parent)
{
    auto* dialog = new BrixControl::CModalTipDialog(parent);
    dialog->setObjectName(QStringLiteral("UnsavedPicturesPrompt"));
    dialog->SetCloseBtnVisible(true);
    dialog->setDialogSize(1);
    dialog->setDialogModel(2);
    dialog->SetTitle(pageText("Caution"));
    dialog->setContentText(pageText("YouredithasnotbeMsg"));
    dialog->SetConfirmBtnVisible(true);
    dialog->SetConfirmBtnText(pageText("Save"));
    dialog->SetCancelBtnVisible(true);
    dialog->SetCancelBtnText(pageText("UndoMerge"));
    QPushButton* later = dialog->NewCustomBtn();
    later->setObjectName(QStringLiteral("saveLaterButton"));
    later->setText(pageText("SavelaterButton"));
    return dialog;
}

void MateTakedAnlyzWidgetMag::batchSaveGroup(BatchSaveJob& job, int groupIndex)
{
    TakedCollection* set = pageWorkingSet();
    MaterialTakedManager* manager = pageRegistry();
    if (set && manager) {
        if (MaterialGroup* group = pictureGroupAt(*set, groupIndex)) {
            const int key = set->getSoleKey(group);
            for (unsigned id : group->getTakedIds()) {
                const TakedMaterialEntry entry = manager->getTakedMaterialEntry(id);
                if (!entry.material || (entry.kind != 2 && entry.kind != 3) || !entry.material->isModified())
                    continue;
                // The picture shown now: the user may have moved on since the batch started.
                const SaveOutcome outcome = savePictureInPlace(id, id == m_currentMaterialId);
                switch (outcome) {
                case SaveOutcome::Saved:
                    ++job.saved;
                    job.changedGroups.insert(key);
                    break;
                case SaveOutcome::NoData:
                    break;
                case SaveOutcome::FileGone:
                case SaveOutcome::NoPermission:
                case SaveOutcome::ChangedKept:
                    showSaveRefusal(outcome);
                    ++job.failed;
                    break;
                default:
                    ++job.failed;
                    break;
                }
            }
        }
    }
    advanceProgress(m_progress, groupIndex + 1);
}

void MateTakedAnlyzWidgetMag::finishBatchSave(const BatchSaveJob& job)
{
    // Every write of the batch is done: a new batch may start from here on.
    m_batchSaveRunning = false;
    if (m_progress)
        m_progress->finish();
    onModelChanged();
    QWidget* parent = dialogParent(m_workArea);
    const bool saveAs = !job.folder.isEmpty();
    std::unique_ptr<CheckBoxDialogWithButton> summary(saveAs ? createBatchSaveAsSummary(parent, job.saved, job.failed)
                                                             : createBatchSaveSummary(parent, job.saved, job.failed));
    // "OpenFolder" closes the summary, then the folder is shown; closing it otherwise does not.
    bool openFolder = false;
    if (saveAs)
        connect(summary->GetCancelBtn(), &QPushButton::clicked, summary.get(), [&openFolder] { openFolder = true; });
    summary->exec();
    if (openFolder)
        showInExplorer(job.folder);
    if (TakedCollection* set = pageWorkingSet())
        emit set->signalMaterialGroupchanged(QVector<int>(job.changedGroups.begin(), job.changedGroups.end()));
}

void MateTakedAnlyzWidgetMag::onBatchSave()
{
    if (m_batchSaveRunning || !m_analyzControl || !m_materialModel || !pageRegistry())
        return;
    FileListScene* scene = fileListScene();
    FileListItem* item = scene ? scene->currentItem() : nullptr;
    TakedCollection* set = pageWorkingSet();
    if (!item || !set || !set->getMaterialGroup(item->groupKey()))
        return;
    const int groups = int(set->getPictureGroups().size());
    if (groups == 0)
        return;
    auto job = std::make_shared<BatchSaveJob>();
    // Until finishBatchSave a further batch is refused: two runs would write the same files
    // in turns.
    m_batchSaveRunning = true;
    showBatchProgress(ensureProgressOverlay(), groups);
    QPointer<MateTakedAnlyzWidgetMag> page(this);
    for (int i = 0; i < groups; ++i) {
        execOnIdle([page, job, i] {
            if (page)
                page->batchSaveGroup(*job, i);
        });
    }
    execOnIdle([page, job] {
        if (page)
            page->finishBatchSave(*job);
    });
}

void MateTakedAnlyzWidgetMag::batchSaveAsGroup(BatchSaveJob& job, int groupIndex, int step)
{
    TakedCollection* set = pageWorkingSet();
    if (set && pageRegistry()) {
        // The plan names pictures by id, so a group that moved still writes only what was
        // planned for it.
        if (MaterialGroup* group = pictureGroupAt(*set, groupIndex)) {
            const int key = set->getSoleKey(group);
            bool attempted = false;
            for (unsigned id : group->getTakedIds()) {
                const auto target = job.targets.find(id);
                if (target == job.targets.end())
                    continue;
                const QString path = QDir::cleanPath(job.folder + QLatin1Char('/') + target->second);
                // The picture shown now: the user may have moved on since the batch started.
                switch (savePictureAs(id, path, id == m_currentMaterialId)) {
                case SaveOutcome::Saved:
                    ++job.saved;
                    job.changedGroups.insert(key);
                    attempted = true;
                    break;
                case SaveOutcome::NoData: // the picture went away meanwhile
                    break;
                case SaveOutcome::WriteFailed:
                case SaveOutcome::OpenFailed:
                    ++job.failed;
                    attempted = true;
                    break;
                default:
                    ++job.failed;
                    break;
                }
            }
            if (attempted)
                refreshGroupItem(key);
        }
    }
    advanceProgress(m_progress, step + 1);
}

void MateTakedAnlyzWidgetMag::onBatchSaveAs()
{
    MaterialTakedManager* manager = pageRegistry();
    if (m_batchSaveRunning || !m_analyzControl || !m_materialModel || !manager)
        return;
    FileListScene* scene = fileListScene();
    FileListItem* item = scene ? scene->currentItem() : nullptr;
    TakedCollection* set = pageWorkingSet();
    if (!item || !set || !set->getMaterialGroup(item->groupKey()))
        return;
    // The folder chooser and the name questions run event loops: a further batch asked for
    // meanwhile is refused as well. A run that ends before its tasks are queued lets go here.
    m_batchSaveRunning = true;
    bool queued = false;
    const auto release = qScopeGuard([self = QPointer<MateTakedAnlyzWidgetMag>(this), &queued] {
        if (self && !queued)
            self->m_batchSaveRunning = false;
    });
    const QString start = LocationsSetting::saveAsDir();
    QDir().mkpath(start);
    const QString folder = BrixControl::chooseExistingFolder(m_workArea, tr("ChooseThePathrvTIdySvPfnjVtV"), start);
    if (folder.isEmpty())
        return;

    // Every name is settled before the first write: the folder's names as they are now, the
    // names the batch itself gives out, and the user's answers.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    const std::vector<PlannedPicture> plan =
        planTargets(set->getPictureGroups(), *manager, QSet<QString>(files.begin(), files.end()));
    QStringList existing;
    for (const PlannedPicture& picture : plan)
        if (picture.inFolder)
            existing << picture.name;
    const QSet<QString> skipped = askAboutExistingNames(existing, dialogParent(m_workArea));

    auto job = std::make_shared<BatchSaveJob>();
    job->folder = folder;
    // Pictures are counted, not groups: a group is written when any of its pictures is due.
    std::vector<int> groupIndices;
    for (const PlannedPicture& picture : plan) {
        if (picture.inFolder && skipped.contains(picture.name))
            continue;
        job->targets[picture.id] = picture.name;
        if (groupIndices.empty() || groupIndices.back() != picture.groupIndex)
            groupIndices.push_back(picture.groupIndex);
    }
    ProgressWidget* progress = ensureProgressOverlay();
    progress->resetProgress();
    if (groupIndices.empty()) {
        finishBatchSave(*job); // nothing to write: 0 saved, 0 failed
        return;
    }
    showBatchProgress(progress, int(groupIndices.size()));
    queued = true;
    QPointer<MateTakedAnlyzWidgetMag> page(this);
    for (std::size_t step = 0; step < groupIndices.size(); ++step) {
        execOnIdle([page, job, index = groupIndices[step], ordinal = int(step)] {
            if (page)
                page->batchSaveAsGroup(*job, index, ordinal);
        });
    }
    execOnIdle([page, job] {
        if (page)
            page->finishBatchSave(*job);
    });
}

bool MateTakedAnlyzWidgetMag::hasUnsavedMaterials()
{
    MaterialTakedManager* manager = pageRegistry();
    TakedCollection* set = pageWorkingSet();
    if (!manager || !set)
        return false;
    // Every picture of every group counts, not only the one its strip entry shows.
    for (MaterialGroup* group : set->getPictureGroups()) {
        if (!group)
            continue;
        for (unsigned id : group->getTakedIds()) {
            const TakedMaterialEntry entry = manager->getTakedMaterialEntry(id);
            if (entry.material && (entry.kind == 2 || entry.kind == 3) && entry.material->isModified())
                return true;
        }
    }
    return false;
}

bool MateTakedAnlyzWidgetMag::confirmClose()
{
    if (m_batchSaveRunning)
        return false;
    if (!hasUnsavedMaterials())
        return true;
    std::unique_ptr<BrixControl::CModalTipDialog> prompt(
        createLeavePrompt(m_page ? m_page->parentWidget() : nullptr));
    bool later = false;
    if (QPushButton* laterButton = prompt->GetNewCustomBtn(0)) {
        connect(laterButton, &QPushButton::clicked, prompt.get(), [&later, dialog = prompt.get()] {
            later = true;
            dialog->reject();
        });
    }
    if (prompt->exec() != QDialog::Accepted)
        return later;
    // The pictures are written before the answer: whatever follows may replace the working
    // set, and tasks left behind would then find released pictures.
    TakedCollection* set = pageWorkingSet();
    const int groups = set ? int(set->getPictureGroups().size()) : 0;
    BatchSaveJob job;
    m_batchSaveRunning = true;
    showBatchProgress(ensureProgressOverlay(), groups);
    QPointer<MateTakedAnlyzWidgetMag> page(this);
    for (int i = 0; i < groups; ++i) {
        batchSaveGroup(job, i);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!page)
            return false;
    }
    finishBatchSave(job);
    m_batchSaveRunning = false;
    return job.failed == 0;
}

} // namespace Tarvik
