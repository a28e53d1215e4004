// The video page's save commands: the player's rules and parameters written into the open
// file, or into a copy of it under a new name which then takes the old file's place on the
// page. Both run behind the main frame's cover page; writing the information block closes the
// player's input, so the file is opened again after every write.
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/analysis/export/CoverPageHost.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/MaterialTakedAnalyze/pagelookups.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "app/ui/videoAnalyz/videofilecopy.h"
#include "app/ui/videoAnalyz/videoanlyztoolbar.h"
#include "app/ui/videoAnalyz/videosaveaspathcfgdlg.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "core/app/tserver.h"
#include "core/cache/imagecaches.h"
#include "core/files/filehelpers.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "tasks/backgroundworkgroup.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QVector>

#include <memory>
#include <utility>

namespace Tarvik {

namespace {

// Runs the job behind the cover page, with a Cancel button when a handler is given; without
// a cover page on the background work group.
void runCovered(std::function<void()> job, std::function<void()> onCancel)
{
    // The cover page is preferred because it can show progress and offer Cancel. On the work group
    // onCancel is not used, so a job started there runs to its end.
    if (CoverPageHost* host = CoverPageHost::current()) {
        if (onCancel)
            host->runOnCoverPage(std::move(job), std::move(onCancel));
        else
            host->runOnCoverPage(std::move(job));
        return;
    }
    if (Quillon::BackgroundWorkGroup* pool = Quillon::BackgroundWorkGroup::instance())
        pool->enqueue(nullptr, std::move(job));
}

// From the task's thread: the cover page shows the progress (GUI thread, latest value).
void reportCoverProgress(int percent)
{
    // The host is looked up again on the GUI thread, since the cover page may have gone between
    // the report and its delivery.
    execOnMainLatest(std::string("VideoAnalyzWidgetMag::coverProgress"), [percent] {
        if (CoverPageHost* host = CoverPageHost::current())
            host->setCoverPageProgress(percent);
    });
}

// The folder of the written file as a link.
QString savedFolderLink(const QString& path)
{
    // Splits at '/', so callers pass forward slashes: "D:/out/a.mp4" gives "D:/out". A path
    // without a slash is used whole.
    const int cut = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = cut < 0 ? path : path.left(cut);
    return VideoAnalyzWidgetMag::folderLink(folder, VideoAnalyzWidgetMag::tr("OpenFolder"));
}

bool isSameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    // Canonical paths resolve symbolic links, so a link and its destination count as one file.
    // They are empty for a file that does not exist, which would make two absent files look equal;
    // hence the comparison of cleaned absolute paths below.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

void VideoAnalyzWidgetMag::setSaveActionUsable(bool usable)
{
    if (!m_toolBar)
        return;
    QAction* save = m_toolBar->saveAction();
    // While unusable the action emits nothing, its triggered signal included. Unblocking comes
    // before setEnabled, so the change signal of the enabling gets through.
    save->blockSignals(!usable);
    save->setEnabled(usable);
}

// Leaves one button either way: confirmOnly keeps the confirm button, otherwise the cancel button
// stays under another text. The call blocks until the dialog is closed.
void VideoAnalyzWidgetMag::showSaveError(const QString& text, bool confirmOnly)
{
    CheckBoxDialogWithButton dialog;
    dialog.setIconType(CheckBoxDialogWithButton::Error);
    dialog.clearCheckBox();
    dialog.setCheckBoxText(false, QString());
    dialog.setTipText(text);
    if (confirmOnly) {
        dialog.SetCancelBtnVisible(false);
    } else {
        dialog.SetConfirmBtnVisible(false);
        dialog.SetCancelBtnText(tr("knowButton"));
    }
    dialog.exec();
}

void VideoAnalyzWidgetMag::onSaveVideo()
{
    // Disabled before anything else so that a second save cannot be triggered during this one.
    // Each early return below enables it again; once the job runs, saveVideoTask does that.
    setSaveActionUsable(false);
    std::shared_ptr<OndraSDK::ZelRVPlayer> current = sharedPlayer();
    if (!current) {
        setSaveActionUsable(true);
        return;
    }
    if (videoReadOnlyForTests() || !QFileInfo(m_filePath).isWritable()) {
        showSaveError(tr("ThePathIsNotLimitedMsg"), true);
        setSaveActionUsable(true);
        return;
    }
    QPointer<VideoAnalyzWidgetMag> self(this);
    const QString path = m_filePath;
    // An in-place save cannot be undone half-way: it has no Cancel.
    runCovered([self, current, path]() mutable { saveVideoTask(self, std::move(current), path); }, {});
}

// Runs on the job's thread, so it works on its own copies of the path and the player reference.
// The page is reached through self inside tasks posted to the GUI thread, where the pointer is
// tested first because the page may be deleted during the save.
void VideoAnalyzWidgetMag::saveVideoTask(QPointer<VideoAnalyzWidgetMag> self,
                                         std::shared_ptr<OndraSDK::ZelRVPlayer> player, QString path)
{
    // A fixed halfway value, as saveFileRV is one call that reports no progress here.
    reportCoverProgress(50);
    const bool saved = !playerSaveFailsForTests() && player->saveFileRV(localPath(path));
    reportCoverProgress(100);
    // The player's reference is dropped on the GUI thread, like every other.
    execOnMain([self, player = std::move(player), path, saved]() mutable {
        // Released ahead of the self test, so the reference goes even when the page no longer
        // exists, and before the signal starts any reopening.
        player.reset();
        if (!self)
            return;
        // Set before the signal, because onSaveSucess reads and clears it.
        self->m_reopenAfterSave = true;
        emit self->signalSaveSucess(path, saved, true);
    });
    // Posted separately from the result, so the action becomes usable after a failed save too.
    postFreeTimeTask([self] {
        if (self)
            self->setSaveActionUsable(true);
    });
}

void VideoAnalyzWidgetMag::onSaveAsVideo()
{
    if (!m_playerPage)
        return;
    VideoSaveAsPathCfgDlg dialog(m_playerPage);
    LocationsSetting locations;
    const QString stored = locations.videoSaveAsPath();
    const QString proposed =
        QDir::toNativeSeparators(uniqueFilePath(QDir(stored).filePath(QFileInfo(m_filePath).fileName())));
    // Splits the proposal just behind its last separator: "D:\out\a.mp4" gives "D:\out\" and
    // "a.mp4". Without a separator the index is -1, cut becomes 0 and the whole text goes into the
    // name field.
    const int cut = proposed.lastIndexOf(QDir::separator()) + 1;
    dialog.videoPathSelectEdit()->setText(proposed.left(cut));
    dialog.fileNameEdit()->setText(proposed.mid(cut));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString folder = dialog.savePath();
    // Compared as plain text, so another spelling of the same folder is stored as well. This
    // happens before the checks below, so the choice is remembered even when no copy is made.
    if (folder != stored)
        locations.setVideoSaveAsPath(folder);
    // Forward slashes are needed later by savedFolderLink, which cuts the path at '/'.
    const QString target = QDir::fromNativeSeparators(QDir(folder).filePath(dialog.fileName()));
    // Choosing the open file itself becomes an in-place save, which avoids copying a file onto
    // itself; the dialog has already asked about replacing it.
    if (isSameFile(target, m_filePath)) {
        onSaveVideo();
        return;
    }
    std::shared_ptr<OndraSDK::ZelRVPlayer> current = sharedPlayer();
    if (!current)
        return;
    // The folder is tested rather than the target, which may not exist yet.
    if (!isPathWritable(folder)) {
        showSaveError(tr("ThePathIsNotLimitedMsg"), true);
        return;
    }
    // The existing target stays until the complete copy replaces it.
    QPointer<VideoAnalyzWidgetMag> self(this);
    const QString source = m_filePath;
    // Both closures share ownership of the flag, so it stays valid for whichever of them lives
    // longer.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    runCovered(
        [self, current, source, target, cancel]() mutable {
            copyVideoTask(self, std::move(current), source, target, cancel);
        },
        [cancel] { cancel->store(true, std::memory_order_release); });
}

// Hands copyVideoFile the progress report, the cancel flag and a step that lets the player write
// its data into the temporary file. The player therefore works on the copy, and the source is left
// as it was.
void VideoAnalyzWidgetMag::copyVideoTask(QPointer<VideoAnalyzWidgetMag> self,
                                         std::shared_ptr<OndraSDK::ZelRVPlayer> player, QString source,
                                         QString target, std::shared_ptr<std::atomic<bool>> cancel)
{
    reportCoverProgress(0);
    int shown = 0;
    bool playerWrote = false;
    const VideoCopyOutcome outcome = copyVideoFile(
        source, target,
        [&shown](int percent) {
            // Passes on changes only: 0 was reported above, so a sequence 0, 0, 1, 1, 2 posts just
            // 1 and 2.
            if (percent != shown)
                reportCoverProgress(shown = percent);
        },
        *cancel,
        [&](const QString& temporary) {
            // Set before the write and regardless of its result, since a failed write closes the
            // player's input too. A copy that ends before this step leaves it false, and the page
            // keeps playing.
            playerWrote = true;
            return player->saveFileRV(localPath(temporary));
        });
    reportCoverProgress(100);
    execOnMain([self, player = std::move(player), target, outcome, playerWrote]() mutable {
        player.reset();
        // A cancelled copy changed nothing and shows nothing.
        if (!self || outcome == VideoCopyOutcome::Cancelled)
            return;
        self->m_reopenAfterSave = playerWrote;
        emit self->signalSaveSucess(target, outcome == VideoCopyOutcome::Copied, false);
    });
}

void VideoAnalyzWidgetMag::onSaveSucess(QString qstrPath, bool bSucess, bool bSave)
{
    // Takes the flag and clears it in one step, so a later result cannot inherit the reopening.
    const bool reopen = std::exchange(m_reopenAfterSave, false);
    QList<MeasureItem*> none;
    onRulesSelected(none);
    if (bSucess) {
        if (m_playerPage)
            m_playerPage->onShowMessage(0, tr("SaveSuccess") + savedFolderLink(qstrPath), true);
        // The copy is adopted before onStopPlayVideo, so that call already finds the page set to
        // the new path.
        if (!bSave)
            adoptSavedCopy(qstrPath);
        onStopPlayVideo();
        return;
    }
    // Writing the information block closed the player's input, whatever its result.
    if (reopen)
        onStopPlayVideo();
    showSaveError(bSave ? tr("FilesHaveFailedMsg") : tr("TheStorageOfDocumMsg"), false);
}

// Puts the saved copy under the material id the page already uses, so the strip item and its group
// stay and just their contents change. The lookups come first, and a missing piece returns before
// anything is altered.
void VideoAnalyzWidgetMag::adoptSavedCopy(const QString& path)
{
    ThumbnailWidget* strip = m_playerPage ? m_playerPage->thumbnailWidget() : nullptr;
    FileListScene* scene = strip ? strip->fileListScene() : nullptr;
    FileListItem* item = scene ? scene->currentItem() : nullptr;
    if (!item || !m_analyzControl)
        return;
    MaterialTakedManager* registry = pageRegistry();
    TakedCollection* work = pageWorkingSet();
    const int key = item->groupKey();
    MaterialGroup* group = work ? work->getMaterialGroup(key) : nullptr;
    const std::vector<unsigned> ids = group ? group->getTakedIds() : std::vector<unsigned>();
    std::unique_ptr<TakedMaterial> opened(m_analyzControl->openAndAnalyzeFile(path.toStdString()));
    if (!opened || !registry || ids.empty())
        return;
    // The group's first id is the one replaced.
    const unsigned id = ids.front();
    opened->keepOriginalState();
    // The unique_ptr keeps ownership until the registry has accepted the material: a refusal
    // deletes it on return, a success makes release necessary to avoid a second deletion.
    if (!registry->replaceTakedMaterial(id, opened.get()))
        return;
    opened.release()->setModified(false, false);
    TakedMaterial* material = registry->getTakedMaterial(id);
    if (!material)
        return;
    const TakedMaterialFileInfo info = material->getFileInfo();
    // Drops the cached picture under the new material's key; a replaced file at the same path
    // could otherwise still show its old one.
    if (PixmapCache* cache = TServer::pixmapCache())
        cache->remove(ImageCacheKey(info.iLibraryId, info.strFilePath, uint32_t(material->getMaterialId()), 2));
    const QString materialPath = QString::fromStdString(material->getFilePath());
    if (m_videoModel && m_videoModel->filePath() != materialPath)
        m_videoModel->setFilePath(materialPath);
    // Removes the last suffix only: "a.b.mp4" is shown as "a.b".
    const QString name = QFileInfo(materialPath).completeBaseName();
    item->setName(name);
    item->setToolTip(name);
    item->update();
    // group and work cannot be null here, because ids is filled from the group and an empty ids
    // has returned above. The signal follows once item, model and group agree on the new file.
    group->setFilePaths({path.toStdString()});
    emit work->signalMaterialGroupchanged(QVector<int>{key});
}

} // namespace Tarvik
