// The picture page's colour tags, the progress and notes of an import into the working set
// (one strip entry per parsed group, the re-diagnosis of the new groups in tool mode), the
// handlers the working set calls after it was cleared and after a library change, the state
// of the batch-save buttons and the showing and hiding of its two docks.
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"

#include "app/ui/MaterialTakedAnalyze/pagelookups.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/materialgroup.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/buttonitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/toolbar.h"
#include "app/ui/mainframe/dockheader.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/app/tserver.h"
#include "core/files/boundedimage.h"
#include "core/posting/posting.h"
#include "core/tags/colortags.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QPointer>
#include <QVector>

#include <algorithm>

namespace Tarvik {

namespace {

bool isRadiometric(const TakedMaterial* material)
{
    const int32_t kind = material ? material->getFileType() : 0;
    return kind == 2 || kind == 3;
}

} // namespace

// ---- colour tag ----

void MateTakedAnlyzWidgetMag::onSelectTag(ColorTag colorTag)
{
    if (!m_analyzControl)
        return;
    TakedMaterial* current = currentRegisteredMaterial();
    if (!current) {
        showMessage(2, tr("SaveFailedNJOLQ1E0"));
        return;
    }
    // The permission lookup is exact on this platform: QFileInfo reads the file's mode.
    if (!QFileInfo(QString::fromStdString(current->getFilePath())).isWritable()) {
        showMessage(2, tr("ThelabelingfailsMsg"));
        return;
    }
    TakedMaterial* copy = m_analyzControl->setColorTag(int(colorTag), current);
    if (!copy) {
        // Neither the file nor the library took the tag: the picture keeps its old one.
        FileMgmtDatabase* database = findFileMgmtDatabase();
        const QString why = database ? database->lastWriteError() : QString();
        showMessage(2, tr("ColourTagNotSaved%1Msg").arg(why.isEmpty() ? tr("TheFileCouldNotBeRewrittenMsg") : why));
        return;
    }
    handOverCopy(copy, 9);
    FileListScene* scene = fileListScene();
    FileListItem* item = scene ? scene->currentItem() : nullptr;
    if (!item)
        return;
    const int key = item->groupKey();
    item->setColorTag(colorTagIconPath(int(colorTag)));
    refreshGroupItem(key);
    if (TakedCollection* set = pageWorkingSet())
        emit set->signalMaterialGroupchanged(QVector<int>{key});
}

// ---- import progress ----

void MateTakedAnlyzWidgetMag::onMaterialBatchParseBegin(muint32 iMaterialsCount)
{
    ProgressWidget* progress = ensureProgressOverlay();
    progress->setMessageText(tr("PictureloadingMsg"));
    progress->setTotal(int(iMaterialsCount));
    progress->showOverParent();
}

void MateTakedAnlyzWidgetMag::onMaterialParseStart(muint32 iCurrentMaterialNumb)
{
    if (!m_progress)
        return;
    m_progress->setDone(int(iCurrentMaterialNumb));
    m_progress->updateProgress();
}

void MateTakedAnlyzWidgetMag::onMaterialsBatchParseEnd(muint32 iSuccessedCount)
{
    if (!m_progress)
        return;
    const int total = m_progress->total();
    const int done = m_progress->done();
    const int successes = int(iSuccessedCount);
    EditorMainFrame* frame = EditorMainFrame::instance();
    if (total == done + 1 && frame && frame->currentTabName() == QLatin1String("FILE_ANALYSIS")) {
        if (successes == done + 1)
            showMessage(0, tr("Success to adding %1Msg", nullptr, successes).arg(successes));
        else
            showMessage(2, tr("ImportFailed%1", nullptr, total - successes).arg(total - successes));
    }
    // Closed at every batch end, also when the counts do not match: the overlay is modal over
    // the main window.
    m_progress->finish();

    FileListScene* scene = fileListScene();
    if (!scene)
        return;
    const QList<FileListItem*> items = scene->fileListItems();
    if (!scene->currentItem() && !items.isEmpty() && items.first())
        items.first()->setSelected(true);
    if (TServer::mode() != 1)
        return;

    const int n = std::min(successes, int(items.size()));
    std::vector<int> keys;
    for (int i = int(items.size()) - n; i < int(items.size()); ++i)
        keys.push_back(items[i] ? items[i]->groupKey() : -1);
    showParseProgress(-1, n, false);
    const QPointer<MateTakedAnlyzWidgetMag> page(this);
    for (int i = 0; i < n; ++i) {
        postFreeTimeTask([page, key = keys[std::size_t(i)], i, n] {
            if (page)
                page->reDiagnoseImportedGroup(key, i, n);
        });
    }
    postFreeTimeTask([page, n] {
        if (!page)
            return;
        page->showParseProgress(n, n, true);
        page->m_initialDiagnosis = false;
    });
}

void MateTakedAnlyzWidgetMag::reDiagnoseImportedGroup(int groupKey, int index, int count)
{
    TakedCollection* set = pageWorkingSet();
    MaterialGroup* group = set ? set->getMaterialGroup(groupKey) : nullptr;
    if (group)
        reDiagnoseMaterials(group->getTakedIds());
    showParseProgress(index, count, false);
    FileListScene* scene = fileListScene();
    FileListItem* current = scene ? scene->currentItem() : nullptr;
    if (!group || !current || current->groupKey() != groupKey)
        return;
    const std::vector<unsigned> ids = group->getTakedIds();
    const int at = current->materialIndex();
    if (at >= 0 && at < int(ids.size()))
        switchCurrentMaterial(m_currentMaterialId, ids[std::size_t(at)]);
}

void MateTakedAnlyzWidgetMag::showParseProgress(int done, int total, bool finished)
{
    if (done == -1) {
        ProgressWidget* progress = ensureProgressOverlay();
        progress->resetProgress();
        progress->setMessageText(QCoreApplication::translate("QObject", "PictureAnalysisACvRnfqDWg"));
        progress->setTotal(total);
        progress->showOverParent();
        return;
    }
    if (!m_progress)
        return;
    if (finished) {
        m_progress->finish();
        return;
    }
    m_progress->setDone(done);
    m_progress->updateProgress();
}

// ---- strip entries of the working set's groups ----

void MateTakedAnlyzWidgetMag::onMaterialGroupParseFinished(int iSoleKey)
{
    TakedCollection* set = pageWorkingSet();
    MaterialTakedManager* manager = pageRegistry();
    FileListScene* scene = fileListScene();
    MaterialGroup* group = set ? set->getMaterialGroup(iSoleKey) : nullptr;
    if (!group || !manager || !scene)
        return;
    QString name = group->getName();
    QString tag;
    QList<QPixmap> pictures;
    const std::vector<int>& held = set->takedIds();
    for (unsigned id : group->getTakedIds()) {
        TakedMaterial* material = manager->getTakedMaterial(id);
        if (std::find(held.begin(), held.end(), int(id)) == held.end() || !material)
            return;
        const PictureInfo record = material->getThermalJpegData();
        if (record.iPictureType == 3 && !record.vecData.empty()) {
            QPixmap picture;
            if (loadBoundedPixmap(picture, record.vecData.data(), record.vecData.size(), "JPEG"))
                pictures.append(picture);
        }
        if (name.isEmpty())
            name = QFileInfo(QString::fromStdString(material->getFileInfo().strFileName)).completeBaseName();
        if (tag.isEmpty())
            tag = colorTagIconPath(int(colorTagFromName(material->getColorTagName())));
    }
    auto* item = new FileListItem;
    item->setGroupKey(iSoleKey);
    item->loadThumbnailsAsync(pictures);
    item->setName(name);
    item->setToolTip(name);
    item->setColorTag(tag);
    if (item->deleteButton())
        item->deleteButton()->hide();
    scene->addFileListItem(item);
}

void MateTakedAnlyzWidgetMag::onRemoveMaterialGroupFromReport(int iSoleKey)
{
    if (FileListScene* scene = fileListScene())
        scene->removeGroupItem(iSoleKey);
}

void MateTakedAnlyzWidgetMag::onRemoveAllMaterialGroupFromReport()
{
    if (FileListScene* scene = fileListScene())
        scene->clearItems();
}

// ---- handlers of the working set ----

void MateTakedAnlyzWidgetMag::onWorkingSetCleared()
{
    if (!m_materialModel)
        return;
    if (FileListScene* scene = fileListScene())
        scene->clearItems();
    switchCurrentMaterial(0, 0);
    m_materialModel->setTakedMaterial(nullptr, 2, nullptr);
}

void MateTakedAnlyzWidgetMag::onLibraryChangeApplied(unsigned int takedId)
{
    MaterialTakedManager* manager = pageRegistry();
    if (!m_analyzControl || !manager)
        return;
    TakedMaterial* material = manager->getTakedMaterial(takedId);
    if (!material)
        return;
    if (takedId == m_currentMaterialId)
        m_materialModel->setTakedMaterial(material, 3, nullptr);
    const int key = groupKeyOfMaterial(takedId);
    FileListScene* scene = fileListScene();
    if (key < 0 || !scene)
        return;
    // The material keeps its tag by name.
    const QString icon = colorTagIconPath(int(colorTagFromName(material->getColorTagName())));
    for (FileListItem* item : scene->fileListItems())
        if (item && item->groupKey() == key) {
            item->setColorTag(icon);
            break;
        }
}

// ---- batch-save state ----

void MateTakedAnlyzWidgetMag::onModelChanged()
{
    bool radiometricFound = false;
    bool modifiedFound = false;
    TakedCollection* set = pageWorkingSet();
    MaterialTakedManager* manager = pageRegistry();
    if (set && manager) {
        for (MaterialGroup* group : set->getPictureGroups()) {
            if (!group)
                continue;
            for (unsigned id : group->getTakedIds()) {
                TakedMaterial* material = manager->getTakedMaterialEntry(id).material;
                if (!isRadiometric(material))
                    continue;
                radiometricFound = true;
                if (material->isModified()) {
                    modifiedFound = true;
                    break;
                }
            }
            if (modifiedFound)
                break;
        }
    }
    emit signalUpdateBatchSaveBtn(modifiedFound);
    emit signalUpdateBatchSaveAsBtn(radiometricFound);
    TakedMaterial* current = currentRegisteredMaterial();
    if (auto* save = m_toolBar ? m_toolBar->findChild<QAbstractButton*>(QStringLiteral("m_pSaveBtn")) : nullptr)
        save->setEnabled(current && current->isModified());
}

// ---- the two docks ----

void MateTakedAnlyzWidgetMag::showDocks()
{
    if (m_resultHeader)
        m_resultHeader->startStateMachine();
    if (m_infoHeader)
        m_infoHeader->startStateMachine();
    const auto buddyChecked = [](const DockHeader* header) {
        return header && header->buddyButton() && header->buddyButton()->isChecked();
    };
    if (!buddyChecked(m_resultHeader) && !buddyChecked(m_infoHeader) && m_infoHeader)
        m_infoHeader->clickBuddyLater();
}

void MateTakedAnlyzWidgetMag::hideDocks()
{
    for (DockHeader* header : {m_resultHeader, m_infoHeader})
        if (header && header->isStateMachineRunning())
            header->stopStateMachine();
    for (QDockWidget* dock : {m_resultDock, m_infoDock})
        if (dock)
            dock->hide();
}

} // namespace Tarvik
