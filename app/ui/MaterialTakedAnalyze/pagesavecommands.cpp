// The picture page's save commands: every picture of the current group written back into its
// own file, and the shown picture written to a file the user chooses, which then takes the
// old material's place. Each written file carries the painted picture with its rules and
// overlay; the open material is replaced only after a complete write.
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/materialgroup.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/materialimagepainter.h"
#include "app/ui/MaterialTakedAnalyze/pagelookups.h"
#include "app/ui/MaterialTakedAnalyze/savedfolderlink.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"
#include "core/app/tserver.h"
#include "core/cache/imagecaches.h"
#include "core/paths/locationssetting.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QVector>

#include <algorithm>
#include <memory>

namespace Tarvik {

namespace {

constexpr std::size_t kRemarkLimit = 1024;

// The caution about a long text remark; true when the user goes on.
bool remarkAccepted(const TakedMaterial& material, QWidget* parent)
{
    if (material.getTextRemark().strText.size() <= kRemarkLimit)
        return true;
    std::unique_ptr<BrixControl::CModalTipDialog> question(createTipDialog(parent));
    return question->exec() == QDialog::Accepted;
}

// The question before a file that another program changed after it was opened here is
// replaced; true when the user replaces it.
bool replaceChangedFile(const TakedMaterial& material, QWidget* parent)
{
    if (!material.fileChangedOnDisk())
        return true;
    std::unique_ptr<BrixControl::CModalTipDialog> question(
        createChangedFileDialog(parent, QString::fromStdString(material.getFilePath())));
    return question->exec() == QDialog::Accepted;
}

// Why a material's save did not write its file, as the note says it.
QString saveFailureReason(const TakedMaterial& material)
{
    const QString detail = QString::fromStdString(material.lastSaveError());
    switch (material.lastSaveFailure()) {
    case TakedMaterial::SaveFailure::Writing:
        return MateTakedAnlyzWidgetMag::tr("TheFileCouldNotBeWritten%1Msg").arg(detail);
    case TakedMaterial::SaveFailure::Library:
        return MateTakedAnlyzWidgetMag::tr("TheLibraryDidNotRecordTheSave%1Msg").arg(detail);
    default:
        return QString();
    }
}

void dropCachedEdit(const TakedMaterial& material)
{
    PixmapCache* cache = TServer::pixmapCache();
    const TakedMaterialFileInfo info = material.getFileInfo();
    const ImageCacheKey key(info.iLibraryId, info.strFilePath, uint32_t(material.getMaterialId()), 2);
    if (cache && cache->contains(key))
        cache->remove(key);
}

bool hasTemperatureMatrix(const IRTakedMaterial& picture)
{
    const Rule* global = picture.getGlobalRule();
    if (!global)
        return false;
    const RuleResult result = global->getRuleResult();
    return result.spPointTemps && !result.spPointTemps->empty();
}

// The analysis control that makes a picture's save copy: the page's for the shown picture,
// one of the picture's own (held by own) otherwise.
TakedMaterialAnalyzControl* copyControl(TakedMaterialAnalyzControl* pageControl, bool shown,
                                        std::unique_ptr<TakedMaterialAnalyzControl>& own)
{
    if (shown && pageControl)
        return pageControl;
    own = std::make_unique<TakedMaterialAnalyzControl>(2);
    return own.get();
}

// The shown picture of the group: the page's current material when the group holds it,
// otherwise the one at the strip entry's position.
uint32_t shownMaterialOf(const MaterialGroup& group, const FileListItem& item, uint32_t currentId)
{
    const std::vector<unsigned> ids = group.getTakedIds();
    if (currentId && std::find(ids.begin(), ids.end(), currentId) != ids.end())
        return currentId;
    return group.materialIdAt(item.materialIndex());
}

} // namespace

MateTakedAnlyzWidgetMag::SaveOutcome MateTakedAnlyzWidgetMag::savePictureInPlace(uint32_t materialId, bool shown)
{
    MaterialTakedManager* manager = pageRegistry();
    const TakedMaterialEntry entry = manager ? manager->getTakedMaterialEntry(materialId) : TakedMaterialEntry();
    TakedMaterial* material = entry.material;
    if (!material || (entry.kind != 2 && entry.kind != 3))
        return SaveOutcome::NoData;
    // The permission lookup is exact on this platform: QFileInfo asks the system about the
    // file (its mode, its immutable flag, a read-only mount); a file that is gone is told apart.
    const QFileInfo file(QString::fromStdString(material->getFilePath()));
    if (!file.exists())
        return SaveOutcome::FileGone;
    if (!file.isWritable())
        return SaveOutcome::NoPermission;
    m_saveFailureReason.clear();
    if (!replaceChangedFile(*material, m_workArea))
        return SaveOutcome::ChangedKept;
    if (!remarkAccepted(*material, m_workArea))
        return SaveOutcome::Declined;
    // A picture that is not shown has its pictures parked in the cache: they come back for
    // the copy and go back when nothing replaces it.
    if (!shown)
        material->uncacheImages();
    auto park = [&] {
        if (!shown)
            material->cacheImages();
    };
    std::unique_ptr<TakedMaterialAnalyzControl> ownControl;
    TakedMaterialAnalyzControl* control = copyControl(m_analyzControl, shown, ownControl);
    std::unique_ptr<TakedMaterial> copy(control->save(material));
    if (!copy) {
        park();
        return SaveOutcome::NoCopy;
    }
    MaterialImagePainter painter(UserDataRecord().superpositionSetting(), this);
    painter.setFusionAnalysis(true);
    painter.setTakedMaterial(copy.get());
    // A failed encoding would leave the old picture in the copy: nothing is written then.
    if (!painter.renderSuperposedImage() || !copy->saveTakedMaterial(std::string())) {
        m_saveFailureReason = saveFailureReason(*copy);
        park();
        return SaveOutcome::WriteFailed;
    }
    if (!manager->replaceTakedMaterial(materialId, copy.get()))
        return SaveOutcome::Saved; // written; the id went away meanwhile
    TakedMaterial* saved = copy.release();
    if (shown) {
        m_materialModel->setTakedMaterial(saved, 3, nullptr);
        cacheMaterialThumbnail(saved);
        refreshGroupItem(groupKeyOfMaterial(materialId));
    } else {
        saved->releaseImageData(2);
        saved->cacheImages();
    }
    return SaveOutcome::Saved;
}

MateTakedAnlyzWidgetMag::SaveOutcome MateTakedAnlyzWidgetMag::savePictureAs(uint32_t materialId, const QString& target,
                                                                           bool shown)
{
    MaterialTakedManager* manager = pageRegistry();
    const TakedMaterialEntry entry = manager ? manager->getTakedMaterialEntry(materialId) : TakedMaterialEntry();
    TakedMaterial* material = entry.material;
    if (!material)
        return SaveOutcome::NoData;
    if (!remarkAccepted(*material, m_workArea))
        return SaveOutcome::Declined;
    if (!shown)
        material->uncacheImages();
    auto park = [&] {
        if (!shown)
            material->cacheImages();
    };
    std::unique_ptr<TakedMaterialAnalyzControl> ownControl;
    TakedMaterialAnalyzControl* control = copyControl(m_analyzControl, shown, ownControl);
    std::unique_ptr<TakedMaterial> copy;
    // The painter takes the fusion analysis before the copy exists.
    MaterialImagePainter painter(UserDataRecord().superpositionSetting(), this);
    painter.setFusionAnalysis(true);
    if (entry.kind == 2 || entry.kind == 3)
        copy.reset(control->saveAs(material, target));
    if (!copy) {
        park();
        return SaveOutcome::NoCopy;
    }
    painter.setTakedMaterial(copy.get());
    // An offline picture named "*.thm.jpeg" becomes a standard picture; the ending is
    // compared exactly, so "x.THM.JPEG" keeps the picture's own format.
    const QString fileName = QString::fromStdString(copy->getFileInfo().strFileName);
    const bool standardPicture =
        copy->getFileType() == 3 && fileName.section(QLatin1Char('.'), -2) == QLatin1String("thm.jpeg");
    auto* ir = dynamic_cast<IRTakedMaterial*>(copy.get());
    // A standard picture carries the temperature matrix, which a picture that was never
    // shown has not been measured for yet.
    if (standardPicture && ir && !hasTemperatureMatrix(*ir))
        control->tempAnalyze(ir);
    m_saveFailureReason.clear();
    bool written = painter.renderSuperposedImage();
    if (written)
        written = standardPicture ? ir && ir->saveAsStandardPicture(target.toStdString())
                                  : copy->saveTakedMaterial(target.toStdString());
    if (!written && !standardPicture)
        m_saveFailureReason = saveFailureReason(*copy);
    painter.setTakedMaterial(nullptr);
    copy.reset();
    if (!written) {
        park();
        return SaveOutcome::WriteFailed;
    }
    // The shown picture is opened by a fresh analysis control of the page, any other one by
    // this picture's own control.
    if (shown) {
        ownControl.reset();
        resetAnalyzControl();
        control = m_analyzControl;
    }
    TakedMaterial* opened = control->openAndAnalyzeFile(target.toStdString());
    if (!opened) {
        park();
        return SaveOutcome::OpenFailed;
    }
    if (!standardPicture)
        opened->keepOriginalState();
    // The model hears of the shown picture's replacement; the old material goes later, so
    // nothing that still points at it is left dangling.
    const bool replaced = shown ? manager->replaceTakedMaterialAndNotify(materialId, opened, this)
                                : manager->replaceTakedMaterial(materialId, opened);
    if (!replaced) {
        delete opened;
        return SaveOutcome::Saved; // written; the id went away meanwhile
    }
    if (shown)
        m_paramModel->setTakedMaterial(opened);
    cacheMaterialThumbnail(opened);
    FileListScene* scene = fileListScene();
    if (standardPicture) {
        if (scene && scene->currentItem())
            dropCachedEdit(*opened);
        return SaveOutcome::Saved;
    }
    if (shown)
        m_analyzControl->startAisrTimer(opened, 0);
    opened->setModified(false, false);
    dropCachedEdit(*opened);
    if (!shown) {
        opened->releaseImageData(2);
        opened->cacheImages();
    }
    return SaveOutcome::Saved;
}

void MateTakedAnlyzWidgetMag::onSave()
{
    MaterialTakedManager* manager = pageRegistry();
    if (!m_analyzControl || !m_materialModel || !manager)
        return;
    const QString noData = tr("SaveFailed%1").arg(tr("PicturesWithoutDatagenaucfh"));
    FileListScene* scene = fileListScene();
    FileListItem* item = scene ? scene->currentItem() : nullptr;
    TakedCollection* set = pageWorkingSet();
    MaterialGroup* group = item && set ? set->getMaterialGroup(item->groupKey()) : nullptr;
    if (!group) {
        showMessage(2, noData);
        return;
    }
    const int key = item->groupKey();
    const uint32_t shownId = shownMaterialOf(*group, *item, m_currentMaterialId);
    bool written = false;
    for (unsigned id : group->getTakedIds()) {
        const bool shown = id == shownId;
        const SaveOutcome outcome = savePictureInPlace(id, shown);
        if (outcome == SaveOutcome::Saved) {
            written = true;
            if (shown)
                showMessage(0, tr("SaveSuccess"));
        } else if (outcome == SaveOutcome::WriteFailed) {
            showMessage(2, m_saveFailureReason.isEmpty() ? tr("SaveFailedNJOLQ1E0")
                                                         : tr("SaveFailed%1").arg(m_saveFailureReason));
        } else {
            if (outcome == SaveOutcome::NoData)
                showMessage(2, noData);
            else
                showSaveRefusal(outcome);
            break;
        }
    }
    if (written)
        emit set->signalMaterialGroupchanged(QVector<int>{key});
}

void MateTakedAnlyzWidgetMag::showSaveRefusal(SaveOutcome outcome)
{
    if (outcome == SaveOutcome::FileGone)
        showMessage(2, tr("SaveFailed%1").arg(tr("TheFileNoLongerExists")));
    else if (outcome == SaveOutcome::NoPermission)
        showMessage(2, tr("SaveFailed%1").arg(tr("NoneWritePermissionTckMXDXsG")));
    else if (outcome == SaveOutcome::ChangedKept)
        showMessage(2, tr("SaveFailed%1").arg(tr("TheChangedFileWasKeptMsg")));
}

void MateTakedAnlyzWidgetMag::onSaveAs()
{
    if (!m_analyzControl || !m_materialModel)
        return;
    MaterialTakedManager* manager = pageRegistry();
    const QString noData = tr("SaveFailed%1").arg(tr("PicturesWithoutDatagenaucfh"));
    const QString writeFailure = tr("SaveFailedNJOLQ1E0");
    FileListScene* scene = fileListScene();
    FileListItem* item = scene ? scene->currentItem() : nullptr;
    TakedCollection* set = pageWorkingSet();
    MaterialGroup* group = item && set && manager ? set->getMaterialGroup(item->groupKey()) : nullptr;
    const uint32_t id = group ? shownMaterialOf(*group, *item, m_currentMaterialId) : 0;
    const TakedMaterialEntry entry = id ? manager->getTakedMaterialEntry(id) : TakedMaterialEntry();
    if (!entry.material) {
        showMessage(2, noData);
        return;
    }
    const int key = item->groupKey();

    const QString folder = LocationsSetting::saveAsDir();
    QDir().mkpath(folder);
    const QString baseName = QFileInfo(QString::fromStdString(entry.material->getFileInfo().strFileName)).completeBaseName();
    QString filter = tr("Picture") + QStringLiteral(" (*.jpeg)");
    if (entry.kind == 3)
        filter += QStringLiteral(";;") + tr("ElectricHeatMapMWjFjLDOX") + QStringLiteral(" (*.thm.jpeg)");
    const QString path = BrixControl::chooseSaveFile(m_workArea, tr("SaveAs"), QDir(folder).filePath(baseName), filter);
    if (path.isEmpty())
        return;

    const SaveOutcome outcome = savePictureAs(id, path, true);
    if (outcome == SaveOutcome::Declined)
        return;
    if (outcome != SaveOutcome::Saved) {
        showMessage(2, m_saveFailureReason.isEmpty() ? writeFailure : tr("SaveFailed%1").arg(m_saveFailureReason));
        return;
    }
    refreshGroupItem(key);
    showMessage(0, tr("SaveSuccess") + QLatin1Char(' ') + savedFolderLink(path));
    emit set->signalMaterialGroupchanged(QVector<int>{key});
}

} // namespace Tarvik
