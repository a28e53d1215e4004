// The picture page's hand-over of the open pictures to the report editor: the editor takes the
// working set's picture groups; a modified current picture first stores what the view shows
// (rules and overlays included) as its thermal JPEG, so that the report shows it as edited.
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"
#include "app/ui/MaterialTakedAnalyze/pagelookups.h"

#include "app/control/analysis/control/AisrSignalSender.h"
#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"
#include "app/ui/MaterialTakedAnalyze/workwidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/tabwindow.h"
#include "core/app/tserver.h"
#include "core/cache/imagecaches.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPixmap>

namespace Tarvik {

namespace {

// The view's rendering at the record's size as JPEG quality 100; the record unchanged when
// there is nothing to render.
PictureInfo renderedRecord(const QImage& rendering, PictureInfo record)
{
    const int w = record.wWidth;
    const int h = record.wHeight;
    if (rendering.isNull() || w <= 0 || h <= 0)
        return record;
    const QPixmap pixmap = QPixmap::fromImage(rendering.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
                               .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!pixmap.save(&buffer, "JPEG", 100))
        return record;
    record.iPictureType = 3;
    record.vecData.assign(bytes.constBegin(), bytes.constEnd());
    return record;
}

} // namespace

void MateTakedAnlyzWidgetMag::onExportReport()
{
    EditorMainFrame* frame = EditorMainFrame::instance();
    TabWindow* tab = frame ? frame->tabWindowByName(QStringLiteral("EXPORT_REPORT")) : nullptr;
    auto* editor = tab ? qobject_cast<ExportReportWidget*>(tab->areaWidget()) : nullptr;
    TakedCollection* set = pageWorkingSet();
    if (!editor || !set || !editor->addTakedMaterialsToReport(set->getPictureGroups()))
        return;
    // A sharper picture arriving later is discarded.
    AisrSignalSender::getInstance()->setSuspended(true);
    MaterialTakedManager* manager = pageRegistry();
    FileListScene* scene = fileListScene();
    if (!manager || !scene || !scene->currentItem())
        return;
    TakedMaterial* material = manager->getTakedMaterialEntry(m_currentMaterialId).material;
    if (!material)
        return;
    if (material->isModified()) {
        InfraredDiagram* view = m_workArea->workWidget() ? m_workArea->workWidget()->infraredDiagram() : nullptr;
        if (view)
            material->setThermalJpegData(renderedRecord(view->renderPreviewImage(), material->getThermalJpegData()));
        // The edited picture the strip kept is stale now.
        if (PixmapCache* cache = TServer::pixmapCache()) {
            const TakedMaterialFileInfo info = material->getFileInfo();
            cache->remove(ImageCacheKey(info.iLibraryId, info.strFilePath, uint32_t(material->getMaterialId()), 2));
        }
    }
    material->releaseImageData(2);
    material->cacheImages();
    // The commands stay inactive until another picture is made current.
    delete m_analyzControl;
    m_analyzControl = nullptr;
}

} // namespace Tarvik
