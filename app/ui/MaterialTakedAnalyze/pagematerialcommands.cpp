// The picture page's current material and its strip: switching the shown picture (the left
// one keeps its look as its edited picture and parks its image data), renewing strip
// entries and the picture cache, removing entries, dropped files and the synchronisation of
// parameters from one picture to the others.
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"

#include "app/control/analysis/control/BatchImgAnalyzer.h"
#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialfiles.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/materialgroup.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/MaterialTakedAnalyze/materialimagepainter.h"
#include "app/ui/MaterialTakedAnalyze/pagelookups.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"
#include "app/ui/MaterialTakedAnalyze/workwidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/app/tserver.h"
#include "core/cache/imagecaches.h"
#include "core/files/boundedimage.h"
#include "core/palette/exportoverlay.h"
#include "core/tags/colortags.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace Tarvik {

namespace {

// The picture scaled to the record's size (aspect kept, smooth), as JPEG quality 100.
PictureInfo editedPicture(const QImage& rendering, const PictureInfo& record)
{
    // An empty PictureInfo comes back when there is nothing to render or the JPEG encoder fails.
    // Callers test isEmpty() and then keep the record they already have.
    PictureInfo picture;
    if (rendering.isNull())
        return picture;
    // The size is a box to fit into, not an exact size: a 1280 x 1024 rendering for a 640 x 480
    // record becomes 600 x 480. That is why the width and height below are read from the scaled
    // image. A record with a zero side leaves the rendering at its own size.
    QImage scaled = record.wWidth > 0 && record.wHeight > 0
                        ? rendering.scaled(record.wWidth, record.wHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        : rendering;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!scaled.save(&buffer, "JPEG", 100))
        return picture;
    // decodedPicture() accepts only type 3, so a picture stored with another type would come back
    // as a null image and vanish from the strip.
    picture.iPictureType = 3;
    picture.byBitsPerPixel = 255;
    picture.wWidth = uint16_t(scaled.width());
    picture.wHeight = uint16_t(scaled.height());
    picture.vecData.assign(bytes.constBegin(), bytes.constEnd());
    return picture;
}

// Gives a null image for a record of another type or without data, so callers need one isNull()
// test before they use the picture.
QImage decodedPicture(const PictureInfo& record)
{
    QImage image;
    if (record.iPictureType == 3 && !record.vecData.empty())
        loadBoundedImage(image, record.vecData.data(), record.vecData.size(), "JPEG");
    return image;
}

// The closing 2 must match what cacheMaterialThumbnail() uses for a modified material; unmodified
// ones end in 1. The edited and the untouched look of one file therefore have separate cache
// entries.
ImageCacheKey editedCacheKey(const TakedMaterial& material)
{
    const TakedMaterialFileInfo info = material.getFileInfo();
    return ImageCacheKey(info.iLibraryId, info.strFilePath, uint32_t(material.getMaterialId()), 2);
}

} // namespace

// ---- strip scene and positions ----

void MateTakedAnlyzWidgetMag::setFileListScene(QObject* object)
{
    // The cast also yields null for a null object or one of another class, and the scene in use
    // then stays as it is.
    auto* scene = qobject_cast<FileListScene*>(object);
    if (!scene)
        return;
    m_workArea->thumbnailWidget()->setFileListScene(scene);
    // With unique connections, setting the same scene a second time adds no second call; otherwise
    // one removal request, for example, would ask the user twice.
    connect(scene, &FileListScene::signalItemChanged, this, &MateTakedAnlyzWidgetMag::signalItemChanged,
            Qt::UniqueConnection);
    connect(scene, &FileListScene::signalItemRemoved, this, &MateTakedAnlyzWidgetMag::onRemoveMaterialGroup,
            Qt::UniqueConnection);
    // Removal takes two signals: this one leads to the question and, if agreed, to
    // removeGroupItem() on the scene; signalItemRemoved then leads to onRemoveMaterialGroup(),
    // which updates the working set.
    connect(scene, &FileListScene::signalWillRemovedItem, this, &MateTakedAnlyzWidgetMag::onWillRemovedMaterial,
            Qt::UniqueConnection);
    connect(scene, &FileListScene::signalSynchThermParam, this, &MateTakedAnlyzWidgetMag::onSynchThermParamToAll,
            Qt::UniqueConnection);
    connect(scene, &FileListScene::signalSynchImgParam, this, &MateTakedAnlyzWidgetMag::onSynchImgParamToAll,
            Qt::UniqueConnection);
}

FileListScene* MateTakedAnlyzWidgetMag::fileListScene() const
{
    return m_workArea->thumbnailWidget() ? m_workArea->thumbnailWidget()->fileListScene() : nullptr;
}

// Searches by way of the strip's items, so a group without an item in the strip is not found. The
// result is -1 when no item's group holds the id or when the scene or the working set is absent.
int MateTakedAnlyzWidgetMag::groupKeyOfMaterial(uint32_t materialId) const
{
    FileListScene* scene = fileListScene();
    TakedCollection* set = pageWorkingSet();
    if (!scene || !set)
        return -1;
    for (FileListItem* item : scene->fileListItems()) {
        MaterialGroup* group = item ? set->getMaterialGroup(item->groupKey()) : nullptr;
        if (!group)
            continue;
        const std::vector<unsigned> ids = group->getTakedIds();
        if (std::find(ids.begin(), ids.end(), materialId) != ids.end())
            return item->groupKey();
    }
    return -1;
}

// ---- switching the current material ----

void MateTakedAnlyzWidgetMag::switchCurrentMaterial(uint32_t previousId, uint32_t currentId)
{
    // The order matters here: the left picture is rendered while the view still shows it, then
    // parked, and only afterwards is the new material unpacked, analysed and given to the models.
    MaterialTakedManager* manager = pageRegistry();
    if (!manager)
        return;
    if (m_analyzControl && m_analyzControl->isAisrTimerActive())
        m_analyzControl->stopAisrTimer();
    // Set before the early returns below, so id 0 or an entry that cannot be shown still becomes
    // the current id, and posted work for the left picture no longer matches it.
    m_currentMaterialId = currentId;

    TakedMaterial* left = previousId ? manager->getTakedMaterial(previousId) : nullptr;
    if (left) {
        InfraredDiagram* view = m_workArea->workWidget() ? m_workArea->workWidget()->infraredDiagram() : nullptr;
        // Only a modified picture gets a new preview. The view can be used for it because the
        // parameter model receives the new material further down, after this block.
        if (left->isModified() && view) {
            const PictureInfo edited = editedPicture(view->renderPreviewImage(), left->getThermalJpegData());
            if (!edited.isEmpty()) {
                left->setThermalJpegData(edited);
                if (PixmapCache* cache = TServer::pixmapCache()) {
                    const ImageCacheKey key = editedCacheKey(*left);
                    // The old entry is dropped rather than overwritten. The strip does not depend
                    // on it, since refreshGroupItem() decodes the record stored just above.
                    if (cache->contains(key))
                        cache->remove(key);
                }
                refreshGroupItem(groupKeyOfMaterial(previousId));
            }
        }
        // Parking comes after the rendering. Switching from 5 to 8 calls cacheImages() on 5 here
        // and uncacheImages() on 8 below; when 5 is chosen again, it gets its uncacheImages() call
        // in turn.
        left->releaseImageData(2);
        left->cacheImages();
    }

    // Id 0 stands for no picture: the left one has been stored and parked by now, and the analysis
    // control is renewed, but the models are not touched here.
    if (currentId == 0) {
        resetAnalyzControl();
        return;
    }
    const TakedMaterialEntry entry = manager->getTakedMaterialEntry(currentId);
    TakedMaterial* material = entry.material;
    if (!material || entry.kind == 0 || entry.kind == 1)
        return;
    // The images must be back before analyzeMaterialCopy() works on the material, because the
    // material may have been parked when it was last left.
    material->uncacheImages();
    resetAnalyzControl();
    if (TakedMaterial* copy = m_analyzControl->analyzeMaterialCopy(material)) {
        m_analyzControl->startAisrTimer(copy, TakedMaterialAnalyzControl::kAisrIntervalMs);
        // The registry owns the copy once it accepts it, and the local pointer has to move to the
        // copy, since the models below must get the registered object. A refused copy is deleted
        // here and the original stays in use.
        if (manager->replaceTakedMaterial(currentId, copy))
            material = copy;
        else
            delete copy;
    }
    m_paramModel->setTakedMaterial(material);
    // Rule ids belong to one picture, so a rule chosen on the left picture must not stay selected
    // in the histogram and the curve of the new one.
    if (m_histogramModel->ruleId() != 0)
        m_histogramModel->setRuleId(0);
    m_curveModel->setRuleId(0);
    // The message appears only while the FILE_ANALYSIS tab is the one in front; the material is
    // set in the models either way.
    if (entry.kind == 4) {
        EditorMainFrame* frame = EditorMainFrame::instance();
        const QString fileAnalysis = QStringLiteral("FILE_ANALYSIS");
        if (frame && frame->tabWindowByName(fileAnalysis) && frame->currentTabName() == fileAnalysis)
            showMessage(2, tr("NormalImagesDoNotSupFjoXJtqt"));
    }
}

void MateTakedAnlyzWidgetMag::onCurMaterialChanged(uint nPre, uint nCur)
{
    // The switch runs first because it can replace the registered material with an analysed copy,
    // and the entry is then rebuilt from the set's present state. The left picture's entry is
    // renewed inside the switch, and only if that picture was modified.
    switchCurrentMaterial(nPre, nCur);
    FileListScene* scene = fileListScene();
    if (scene && scene->currentItem())
        refreshGroupItem(scene->currentItem()->groupKey());
}

// ---- strip entries and the picture cache ----

void MateTakedAnlyzWidgetMag::refreshGroupItem(int groupKey)
{
    // Rebuilds one strip entry from the group's materials. It needs both the group in the working
    // set and its item in the strip; a key that matches neither, such as the -1 of
    // groupKeyOfMaterial(), ends without a change.
    TakedCollection* set = pageWorkingSet();
    MaterialGroup* group = set ? set->getMaterialGroup(groupKey) : nullptr;
    FileListScene* scene = fileListScene();
    if (!group || !scene)
        return;
    FileListItem* item = nullptr;
    for (FileListItem* candidate : scene->fileListItems())
        if (candidate && candidate->groupKey() == groupKey) {
            item = candidate;
            break;
        }
    if (!item)
        return;
    std::vector<std::string> paths;
    QString label;
    QString tagIcon;
    bool first = true;
    QList<QPixmap> pictures;
    // One entry can stand for several materials. Every material found adds its path, even if its
    // picture cannot be decoded, while ids without a material are skipped. The label is
    // overwritten on each pass, so the last one wins: with a.jpg and b.jpg the entry is called
    // "b".
    for (unsigned id : group->getTakedIds()) {
        TakedMaterial* material = set->getTakedMaterialEntry(int(id)).second;
        if (!material)
            continue;
        const PictureInfo record = material->getThermalJpegData();
        const TakedMaterialFileInfo info = material->getFileInfo();
        paths.push_back(info.strFilePath);
        // Only the last suffix is cut off, so "shot.001.jpg" is shown as "shot.001".
        label = QFileInfo(QString::fromStdString(info.strFileName)).completeBaseName();
        const QImage picture = decodedPicture(record);
        if (!picture.isNull())
            pictures.append(QPixmap::fromImage(picture));
        // In contrast to the label, the colour tag comes from the first material that was found,
        // which need not be the first id of the group.
        if (first) {
            tagIcon = colorTagIconPath(int(colorTagFromName(material->getColorTagName())));
            first = false;
        }
    }
    group->setFilePaths(paths);
    item->setName(label);
    item->setToolTip(label);
    item->update();
    item->setColorTag(tagIcon);
    // The decoding has already happened above, in the calling thread. Since QPixmap belongs to the
    // GUI thread, this method has to be called there.
    item->loadThumbnailsAsync(pictures);
}

void MateTakedAnlyzWidgetMag::cacheMaterialThumbnail(TakedMaterial* material)
{
    PixmapCache* cache = TServer::pixmapCache();
    if (!material || !cache)
        return;
    const QPixmap pixmap = QPixmap::fromImage(decodedPicture(material->getThermalJpegData()));
    const TakedMaterialFileInfo info = material->getFileInfo();
    // The modified state picks the entry: 2 for an edited material, the same key as in
    // editedCacheKey(), and 1 for an unmodified one. The state must therefore be final before this
    // call.
    const ImageCacheKey key(info.iLibraryId, info.strFilePath, uint32_t(material->getMaterialId()),
                            material->isModified() ? 2 : 1);
    if (cache->contains(key))
        cache->replace(key, pixmap);
    else
        cache->insert(key, pixmap);
}

namespace {

// The two ends of the display range, one decimal.
PaletteBarOverlay overlayOf(TakedMaterial& material)
{
    // The range is held in 1/8192 steps, so a displayRangeHigh of 299008 gives 299008 / 8192 =
    // 36.5. A material that is not an IRTakedMaterial gets the bar picture with both texts left
    // empty.
    PaletteBarOverlay overlay;
    overlay.barPixmap = QPixmap::fromImage(material.getPseudoColorImage());
    if (auto* ir = dynamic_cast<IRTakedMaterial*>(&material)) {
        const ImageProcessParam record = ir->getImageProcessParam();
        overlay.lowerText = formatFloat(float(record.displayRangeLow / 8192.0), 1);
        overlay.upperText = formatFloat(float(record.displayRangeHigh / 8192.0), 1);
    }
    return overlay;
}

// Stores the rendering as the material's edited picture and renews its cached thumbnail.
void storeEditedPicture(TakedMaterial& material, const QPixmap& rendering)
{
    // The record receives the picture scaled to its old size, while the cache gets the rendering
    // in full size. If encoding fails, both keep what they had.
    const PictureInfo edited = editedPicture(rendering.toImage(), material.getThermalJpegData());
    if (edited.isEmpty())
        return;
    material.setThermalJpegData(edited);
    PixmapCache* cache = TServer::pixmapCache();
    const ImageCacheKey key = editedCacheKey(material);
    // Only an entry that exists is renewed; this function does not create one for a picture that
    // was never cached as edited.
    if (cache && cache->contains(key))
        cache->replaceThumbnail(key, rendering);
}

} // namespace

// Draws the material in a scene of its own, off screen, so it also works for a picture that is not
// on display. The parameter synchronisation uses it to renew the source's preview before copying
// from it.
void MateTakedAnlyzWidgetMag::renderEditedThumbnail(TakedMaterial* material)
{
    if (!material || !pageRegistry())
        return;
    // A local model and scene keep the page's own model and view out of this; both end with the
    // function, once the rendering has been taken as a pixmap.
    MainTakedMaterialModel model;
    model.setTakedMaterial(material, 1, nullptr);
    DiagramScene scene;
    loadRuleColors(&scene);
    scene.setImage(model.getDisplayQImage());
    ImageResolution resolution;
    material->getImageResolution(resolution);
    // The scene takes its rotation from the scale field of the resolution record.
    scene.setImageRotation(resolution.scale);
    addRuleItemsToScene(&scene, material);
    addTempDiffItemsToScene(&scene, material);
    addRuleInfoTableToScene(&scene, material);
    // Rules, temperature differences and the info table have to be in the scene by now, because
    // the preview holds only what was added before it is rendered.
    QPixmap rendering = QPixmap::fromImage(scene.renderPreviewImage());
    if (rendering.isNull())
        return;
    paintBrandLogo(rendering);
    paintInfoOverlay(rendering, overlayOf(*material));
    storeEditedPicture(*material, rendering);
}

void MateTakedAnlyzWidgetMag::renderEditedThumbnailFromView(TakedMaterial* material, bool withOverlay)
{
    // Takes whatever the view shows at the moment, so the caller must pass the material that is on
    // display; with another one, a foreign picture would be stored as its preview.
    InfraredDiagram* view = m_workArea->workWidget() ? m_workArea->workWidget()->infraredDiagram() : nullptr;
    if (!material || !view)
        return;
    QPixmap rendering = QPixmap::fromImage(view->renderPreviewImage());
    if (rendering.isNull())
        return;
    if (withOverlay) {
        paintInfoOverlay(rendering, overlayOf(*material));
        paintBrandLogo(rendering);
    }
    storeEditedPicture(*material, rendering);
}

// ---- removing entries ----

void MateTakedAnlyzWidgetMag::onRemoveMaterialGroup(int nKey)
{
    TakedCollection* set = pageWorkingSet();
    if (!set)
        return;
    // The material model is cleared only when the set has no groups left, including the case that
    // it was empty before the call. With two groups, removing the first returns early and the
    // second clears the model.
    if (!set->isEmpty()) {
        set->onRemoveMaterialGroupToCollection(nKey);
        if (!set->isEmpty())
            return;
    }
    m_materialModel->setTakedMaterial(nullptr, 2, nullptr);
}

void MateTakedAnlyzWidgetMag::onWillRemovedMaterial(QPair<int, int> pairVal)
{
    TakedCollection* set = pageWorkingSet();
    MaterialGroup* group = set ? set->getMaterialGroup(pairVal.first) : nullptr;
    MaterialTakedManager* manager = pageRegistry();
    if (!group || !manager)
        return;
    const std::vector<unsigned> ids = group->getTakedIds();
    // The second number is the position within the group. For ids {12, 15}, position 1 gives 15,
    // while 2 or a negative position gives id 0 instead of reading outside the list.
    const uint32_t id = pairVal.second >= 0 && std::size_t(pairVal.second) < ids.size() ? ids[std::size_t(pairVal.second)] : 0;
    const TakedMaterialEntry entry = manager->getTakedMaterialEntry(id);
    const int key = pairVal.first;
    // The dialogs below run their own event loops, during which the page can be destroyed. The
    // guarded pointer turns a late removal into a no-op, and the scene is looked up again at that
    // time.
    QPointer<MateTakedAnlyzWidgetMag> page(this);
    auto removeEntry = [page, key] {
        if (page && page->fileListScene())
            page->fileListScene()->removeGroupItem(key);
    };
    // Only modified materials of kind 2 or 3 get the dialog that offers saving; for everything
    // else the plain yes/no question further down is enough.
    if (entry.material && entry.material->isModified() && (entry.kind == 2 || entry.kind == 3)) {
        BrixControl::CModalTipDialog* question = createRemoveMaterialTipDialog(m_workArea);
        if (QPushButton* discard = question->GetNewCustomBtn(0)) {
            // Discarding removes the entry and then rejects the dialog, so exec() does not return
            // Accepted and the saving branch below is skipped.
            connect(discard, &QPushButton::clicked, question, [question, removeEntry] {
                removeEntry();
                question->reject();
            });
        }
        if (question->exec() == QDialog::Accepted) {
            // The picture with its overlay goes into the material's own file first; only a
            // complete save lets the entry go, so nothing is lost.
            MaterialImagePainter painter(UserDataRecord().superpositionSetting(), this);
            painter.setTakedMaterial(entry.material);
            // The order of the && matters: the file is written only after the picture with its
            // overlay was rendered, and a failure of either step keeps the entry.
            const bool saved = painter.renderSuperposedImage() && entry.material->saveTakedMaterial(std::string());
            if (!saved) {
                showMessage(2, tr("SaveFailedNJOLQ1E0"));
                return;
            }
            // The model must let go of the material before its entry is removed, or it could keep
            // a pointer to a material that is about to go.
            if (m_materialModel && m_materialModel->getTakedMaterial() == entry.material)
                m_materialModel->setTakedMaterial(nullptr, 2, nullptr);
            showMessage(0, tr("SaveSuccess"));
            removeEntry();
        }
        // A cancelled dialog ends here as well; without this return the user would be asked a
        // second time by the plain question.
        return;
    }
    BrixControl::CModalTipDialog question(EditorMainFrame::instance());
    question.setObjectName(QStringLiteral("RemoveMaterialQuestion"));
    question.SetCloseBtnVisible(true);
    question.setDialogSize(1);
    question.setDialogModel(3);
    question.SetCancelBtnText(tr("No"));
    question.SetConfirmBtnText(tr("Yes"));
    question.setContentText(tr("ThepieceofmateriaMsg"));
    if (question.exec() == QDialog::Accepted)
        removeEntry();
}

// ---- dropped files ----

void MateTakedAnlyzWidgetMag::onFilesBeDragIn(QList<QUrl>& lstFiles)
{
    TakedCollection* set = pageWorkingSet();
    if (lstFiles.isEmpty() || !set)
        return;
    // A file that is no picture at all (a text file, not a JPEG), is empty, damaged (a picture
    // cut short), too large to decode or a radiometric picture without readable temperatures
    // is left out with the parser's reason; the others are added.
    std::vector<std::string> paths;
    QStringList refused;
    for (const QUrl& url : lstFiles) {
        const QString file = url.toLocalFile();
        const PictureCheck check = checkPictureFile(file.toUtf8().toStdString());
        if (check.problem == PictureProblem::None)
            paths.push_back(file.toUtf8().toStdString());
        else
            refused << unreadablePictureText(file, check);
    }
    // The refusals are reported together in one message, one line per file, and do not stop the
    // accepted files from being added.
    if (!refused.isEmpty())
        showMessage(2, refused.join(QLatin1Char('\n')));
    if (paths.empty())
        return;
    std::vector<MaterialGroup*> groups;
    std::vector<std::vector<std::string>> pathLists;
    for (const std::string& path : paths) {
        // Each file forms a path list of its own, so dropping a and b gives {{a}, {b}}: two
        // entries rather than one entry with two files.
        pathLists.push_back({path});
        if (MaterialGroup* group = createMaterialGroupForFile(path))
            groups.push_back(group);
    }
    // An accepted addition owns the groups; a refused one leaves them here.
    if (!set->addMaterialGroupsByPaths(groups, pathLists)) {
        for (MaterialGroup* group : groups)
            delete group;
        showMessage(2, tr("SomeFilesCannotBeAnaPFZgLvzn"));
    }
}

// ---- synchronisation of parameters ----

ProgressWidget* MateTakedAnlyzWidgetMag::progressOverlay() const
{
    return m_progress;
}

ProgressWidget* MateTakedAnlyzWidgetMag::ensureProgressOverlay()
{
    // Created on first use and then kept, so each run has to call resetProgress() before it sets
    // its total. Until then progressOverlay() returns null, which is why the finishing handlers
    // test m_progress.
    if (!m_progress) {
        QWidget* parent = EditorMainFrame::instance();
        m_progress = new ProgressWidget(parent ? parent : m_workArea);
        m_progress->setObjectName(QStringLiteral("PicturePageProgress"));
    }
    return m_progress;
}

void MateTakedAnlyzWidgetMag::onSynchThermParamToAll(QPair<int, int> pairVal)
{
    TakedCollection* set = pageWorkingSet();
    MaterialGroup* group = set ? set->getMaterialGroup(pairVal.first) : nullptr;
    if (!group)
        return;
    // The group's ids are worked off one after another, and the index of an id is also the
    // position it is copied to in the other groups. For {12, 13}, material 12 goes to every first
    // position now, and onImgParamSynFinished() later sends 13 to every second position.
    const std::vector<unsigned> ids = group->getTakedIds();
    m_synchQueue.assign(ids.begin(), ids.end());
    m_synchStep = 0;
    if (m_synchQueue.empty())
        return;
    const uint32_t source = m_synchQueue.front();
    startThermParamSynStep(source, 0);
    m_synchQueue.erase(m_synchQueue.begin());
    m_synchStep = 1;
}

bool MateTakedAnlyzWidgetMag::startThermParamSynStep(uint32_t sourceId, int position)
{
    TakedCollection* set = pageWorkingSet();
    if (!m_analyzControl || !set)
        return false;
    int sourceKey = -1;
    QList<int> targets;
    for (const auto& [key, group] : set->materialGroups()) {
        if (!group)
            continue;
        const std::vector<unsigned> ids = group->getTakedIds();
        if (std::find(ids.begin(), ids.end(), sourceId) != ids.end())
            sourceKey = key;
        // Groups that are too short for this position are left out. With {12, 13}, {20, 21} and
        // {30}, position 0 collects 12, 20 and 30, and position 1 collects 13 and 21.
        if (position >= 0 && ids.size() > std::size_t(position))
            targets.append(int(ids[std::size_t(position)]));
    }
    // The source's own group contributes the source itself, so a list of one has nobody to copy
    // to. For the same reason the progress total below is one less than the list.
    if (targets.size() < 2)
        return false;
    TakedMaterial* source = set->getTakedMaterial(int(sourceId));
    if (!source)
        return false;
    if (source->isModified()) {
        renderEditedThumbnail(source);
        refreshGroupItem(sourceKey);
    }
    // The progress is set up before the batch starts, because every finished material adds to its
    // count.
    ProgressWidget* progress = ensureProgressOverlay();
    progress->resetProgress();
    progress->setTotal(int(targets.size()) - 1);
    progress->showOverParent();
    m_batchAnalyzer->setTargetIds(targets);
    return m_batchAnalyzer->synThermParamToAll(int(sourceId));
}

void MateTakedAnlyzWidgetMag::onSynchImgParamToAll(QPair<int, int> pairVal)
{
    TakedCollection* set = pageWorkingSet();
    if (!set || !set->getMaterialGroup(pairVal.first))
        return;
    // The source is the page's current material, not one taken from the group in the signal; that
    // group only has to exist. All ids of the working set are targets at once, so no queue of
    // positions is needed here.
    const uint32_t sourceId = m_currentMaterialId;
    const std::vector<int> ids = set->takedIds();
    if (ids.size() < 2)
        return;
    TakedMaterial* source = set->getTakedMaterial(int(sourceId));
    if (!source)
        return;
    if (source->isModified()) {
        renderEditedThumbnail(source);
        refreshGroupItem(pairVal.first);
    }
    ProgressWidget* progress = ensureProgressOverlay();
    progress->resetProgress();
    progress->setTotal(int(ids.size()) - 1);
    progress->showOverParent();
    m_batchAnalyzer->setTargetIds(QList<int>(ids.begin(), ids.end()));
    m_batchAnalyzer->synImgParamToAll(int(sourceId));
}

void MateTakedAnlyzWidgetMag::onSynOneTakedMaterialFinished(uint targetId, TakedMaterial* material, bool result)
{
    // Whether there is something to take over is decided by the material pointer alone, not by the
    // result flag.
    Q_UNUSED(result);
    if (!material)
        return;
    MaterialTakedManager* manager = pageRegistry();
    if (manager && manager->hasTakedMaterial(targetId) && manager->replaceTakedMaterial(targetId, material)) {
        cacheMaterialThumbnail(material);
        // The new copy is parked in the same way as a picture that is left, so a run over many
        // files does not keep all their image data loaded.
        material->releaseImageData(2);
        material->cacheImages();
        refreshGroupItem(groupKeyOfMaterial(targetId));
    } else {
        // The picture was closed while its copy was made: nobody would own the copy.
        delete material;
    }
    // A copy that was thrown away because its picture is closed still counts, as its share of the
    // work is done.
    if (m_progress) {
        m_progress->setDone(m_progress->done() + 1);
        m_progress->updateProgress();
    }
}

void MateTakedAnlyzWidgetMag::onImgParamSynFinished()
{
    // An empty queue means the last position is finished, or that the run was an image-parameter
    // run, which does not fill the queue. Only now are the views renewed and the progress closed.
    if (m_synchQueue.empty()) {
        onModelChanged();
        if (m_progress)
            m_progress->finish();
        return;
    }
    // Starts the next position of the thermal run. The id at the front and m_synchStep belong
    // together, so both move on together below; changing one alone would copy a material to the
    // wrong positions.
    const uint32_t next = m_synchQueue.front();
    if (!startThermParamSynStep(next, m_synchStep) && m_progress)
        m_progress->finish();
    m_synchQueue.erase(m_synchQueue.begin());
    ++m_synchStep;
}

} // namespace Tarvik
