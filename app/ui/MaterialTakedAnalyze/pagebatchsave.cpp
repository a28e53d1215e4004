// The picture page's batch save: every modified radiometric picture of the working set written
// back into its own file, one picture group per free-time task, with the progress overlay and
// a closing summary; and the same run done at once when the user leaves the picture analysis
// and chooses to save.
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
#include "core/posting/posting.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVector>

#include <memory>
#include <set>

namespace Tarvik {

struct MateTakedAnlyzWidgetMag::BatchSaveJob
{
    int saved = 0;
    int failed = 0;
    std::set<int> changedGroups;
    uint32_t currentId = 0; // the page's current material when the batch started
};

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

} // namespace

CheckBoxDialogWithButton* createBatchSaveSummary(QWidget* parent, int saved, int failed)
{
    auto* dialog = new CheckBoxDialogWithButton(parent);
    dialog->setObjectName(QStringLiteral("BatchSaveSummary"));
    dialog->setIconType(CheckBoxDialogWithButton::Info);
    dialog->setCheckBoxText(false, QString());
    dialog->SetCloseBtnVisible(true);
    dialog->setTipText(pageText("ImagesSavedSuccMsg").arg(saved).arg(failed));
    dialog->SetConfirmBtnText(pageText("Confirm"));
    dialog->SetCancelBtnVisible(false);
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
        // The list is fetched again: groups may have come or gone since the batch started.
        const std::vector<MaterialGroup*> groups = set->getPictureGroups();
        MaterialGroup* group = groupIndex < int(groups.size()) ? groups[std::size_t(groupIndex)] : nullptr;
        if (group) {
            const int key = set->getSoleKey(group);
            for (unsigned id : group->getTakedIds()) {
                const TakedMaterialEntry entry = manager->getTakedMaterialEntry(id);
                if (!entry.material || (entry.kind != 2 && entry.kind != 3) || !entry.material->isModified())
                    continue;
                switch (savePictureInPlace(id, id == job.currentId)) {
                case SaveOutcome::Saved:
                    ++job.saved;
                    job.changedGroups.insert(key);
                    break;
                case SaveOutcome::NoData:
                    break;
                case SaveOutcome::NoPermission:
                    showMessage(2, tr("SaveFailed%1").arg(tr("NoneWritePermissionTckMXDXsG")));
                    ++job.failed;
                    break;
                default:
                    ++job.failed;
                    break;
                }
            }
        }
    }
    if (m_progress) {
        m_progress->setDone(groupIndex + 1);
        m_progress->updateProgress();
    }
}

void MateTakedAnlyzWidgetMag::finishBatchSave(const BatchSaveJob& job)
{
    if (m_progress)
        m_progress->finish();
    onModelChanged();
    std::unique_ptr<CheckBoxDialogWithButton> summary(createBatchSaveSummary(dialogParent(m_workArea), job.saved, job.failed));
    summary->exec();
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
    job->currentId = m_currentMaterialId;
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
    job.currentId = m_currentMaterialId;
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
