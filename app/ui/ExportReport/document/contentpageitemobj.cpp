/*
 * Builds the content page from lines of cells, reads and writes it as XML or as a stream, and
 * manages the taken materials behind its pictures. The reference list says which files to open:
 * loadPictureMaterials turns it into a map from path to owned material, and
 * analyzePictureMaterials then works through that map. Before writing, isReadyToWrite looks for
 * cells whose material is incomplete, prepareForWrite counts them, and onCellAnalysed counts up to
 * that number before it runs the stored callback. The chief picture is a flag on a cell plus a
 * path on the page, and setChiefCell sets both together. The batch page uses the same readers with
 * a line offset.
 */
#include "app/ui/ExportReport/document/contentpageitemobj.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/pseudocolorcellitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/reportpagebody.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/app/tserver.h"
#include "core/cache/imagecaches.h"

#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The picture of a page outside a scene lives in this static library's resources.
static void initContentPageResources()
{
    // Q_INIT_RESOURCE cannot be expanded inside a namespace, hence this function at global scope.
    // Without the call the linker may drop the resources of a static library, and the ":/" path
    // would load a null pixmap.
    Q_INIT_RESOURCE(summarypage);
}

namespace Tarvik {

namespace {

// The constructor gives a page that is not blank the same number of lines, so the two numbers
// belong together.
constexpr int kReusedLines = 16;
constexpr qint64 kStyleNameCap = 256;
const char* const kContentPageThumbnail = ":/Editor/ExportReportWidget/Images/ExportReportWidget/SummaryPageItemObj.png";

void setPageGeometry(ReportPageItemObj* page)
{
    // The cast is unchecked: it relies on the base class having installed a linear layout. Without
    // a layout the margins and the spacing are left alone.
    if (auto* lines = static_cast<QGraphicsLinearLayout*>(page->layout())) {
        lines->setContentsMargins(200, 200, 200, 200);
        lines->setSpacing(16);
    }
}

} // namespace

ContentPageItemObj::ContentPageItemObj(bool blank)
    : ReportPageItemObj(nullptr), ISubject<ContentPageItemObj>(this), m_title(tr("NoTemplateChBGpSGtxX"))
{
    setPageGeometry(this);
    const int count = blank ? 1 : 16;
    for (int i = 0; i < count; ++i)
        appendLine();
    // Comes after the loop, when the lines it aligns exist.
    setLinesAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

ContentPageItemObj::~ContentPageItemObj()
{
    clearPictureMaterials();
    deleteLines();
}

int ContentPageItemObj::type() const
{
    return Type;
}

bool ContentPageItemObj::toXml(xmlDocPtr doc, ReportTemplatePackage* package)
{
    if (!doc || !package)
        return false;
    // Until it is handed to setXmlRootElement the tree belongs to this method, so a failure before
    // that has to free it.
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "Page");
    if (!root)
        return false;
    appendXmlChild(root, newXmlTextElement("type", std::string("content")));
    xmlNodePtr style = xmlNewNode(nullptr, BAD_CAST "Style");
    xmlNodePtr font = xmlNewNode(nullptr, BAD_CAST "Font");
    if (font) {
        appendXmlChild(font, newXmlTextElement("bold", std::string("true")));
        appendXmlChild(font, newXmlTextElement("family", std::string("MicroSoft YaHei")));
    }
    // The font is normally freed with its parent. Without a Style node nothing would own it, so it
    // is freed on its own; xmlFreeNode accepts null.
    if (style)
        appendXmlChild(style, font);
    else
        xmlFreeNode(font);
    appendXmlChild(root, style);
    // A failure in the rows discards the whole tree, and the document has not been touched by
    // then.
    if (!writePageRowsXml(this, root, package)) {
        xmlFreeNode(root);
        return false;
    }
    return setXmlRootElement(doc, root);
}

bool ContentPageItemObj::fromXml(xmlNodePtr root, ReportTemplatePackage* package)
{
    return readRowsXml(root, package, 0);
}

bool ContentPageItemObj::readRowsXml(xmlNodePtr root, ReportTemplatePackage* package, int lineOffset)
{
    return readPageRowsXml(this, root, package, kReusedLines, lineOffset);
}

bool ContentPageItemObj::readFromStream(QDataStream& stream)
{
    return readStream(stream, 0);
}

bool ContentPageItemObj::readStream(QDataStream& stream, int lineOffset)
{
    prepareReportStream(stream);
    qint32 head = 0;
    // The number is read only to move the stream on to the style name; its value is not used.
    stream >> head;
    // Checked before the body is read, so a stream that is already broken adds no cells to the
    // page.
    if (stream.status() != QDataStream::Ok || !readBoundedString(stream, nullptr, kStyleNameCap)) {
        qWarning(" pageIn stream error");
        return false;
    }
    return readPageBody(stream, this, lineOffset);
}

bool ContentPageItemObj::writeToStream(QDataStream& stream)
{
    prepareReportStream(stream);
    stream << QStringLiteral("alignLeft");
    writePageBody(stream, this);
    return stream.status() == QDataStream::Ok;
}

QPixmap ContentPageItemObj::thumbnailPixmap()
{
    // Has to run before the resource path below is opened.
    initContentPageResources();
    QGraphicsScene* shown = scene();
    if (!shown)
        return QPixmap(QString::fromLatin1(kContentPageThumbnail));
    // One pixel stands for one scene unit: a page 1000 wide gives a pixmap of 1000 x 1330, and the
    // same rectangle of the scene is drawn into it. A page without width gives a null pixmap,
    // which is returned before a painter is opened on it.
    const qreal width = geometry().width();
    const qreal height = width * 1.33;
    QPixmap pixmap(static_cast<int>(width), static_cast<int>(height));
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    shown->render(&painter, QRectF(), QRectF(0, 0, width, height), Qt::KeepAspectRatio);
    painter.end();
    return pixmap;
}

QString ContentPageItemObj::pageTitle()
{
    return m_title;
}

QString ContentPageItemObj::title() const
{
    return m_title;
}

void ContentPageItemObj::setTitle(const QString& title)
{
    m_title = title;
}

QString ContentPageItemObj::chiefPicturePath() const
{
    return m_chiefPicturePath;
}

void ContentPageItemObj::setChiefPicturePath(const QString& path)
{
    m_chiefPicturePath = path;
}

QVector<ReportMaterialUrl> ContentPageItemObj::materialUrls() const
{
    return m_materialUrls;
}

void ContentPageItemObj::setMaterialUrls(const QVector<ReportMaterialUrl>& urls)
{
    m_materialUrls = urls;
}

QStringList ContentPageItemObj::picturePaths() const
{
    QStringList paths;
    for (const ReportMaterialUrl& url : m_materialUrls)
        paths << url.getFilePath();
    return paths;
}

// ---- cells ----

void ContentPageItemObj::setChiefCell(RadiometricCellItem* cell)
{
    // Clears every cell first, the new chief included, so at most one flag is set afterwards
    // whichever cell had it before.
    for (RadiometricCellItem* picture : radiometricCells())
        picture->setChiefFlags(false);
    if (cell) {
        cell->setChiefFlags(true);
        m_chiefPicturePath = cell->materialPath();
    } else {
        m_chiefPicturePath.clear();
    }
    // Observers and slots are told last, when flags and path already agree.
    notify();
    emit chiefCellChanged();
}

RadiometricCellItem* ContentPageItemObj::chiefCell() const
{
    for (RadiometricCellItem* picture : radiometricCells()) {
        if (picture->isChief())
            return picture;
    }
    return nullptr;
}

void ContentPageItemObj::removeCells(QList<ReportCellItem*> cells)
{
    // Each cell of the page once: a cell listed twice is not deleted twice.
    QList<ReportCellItem*> distinct;
    // The flag has to be read before the base class deletes the cells; afterwards the pointers are
    // dangling.
    bool chiefGone = false;
    for (ReportCellItem* cell : cells) {
        // Null, repeated cells and cells that are in no line of this page are passed over.
        if (!cell || distinct.contains(cell) || !lineContaining(cell))
            continue;
        distinct << cell;
        if (auto* picture = graphicsItemCast<RadiometricCellItem>(cell))
            chiefGone = chiefGone || picture->isChief();
    }
    ReportPageItemObj::removeCells(distinct);
    // With pictures A (chief), B and C, removing A makes B the chief; removing all three clears
    // the chief path. If the chief stays, setChiefCell is not called and observers hear nothing
    // from here.
    if (chiefGone) {
        const QList<RadiometricCellItem*> left = radiometricCells();
        setChiefCell(left.isEmpty() ? nullptr : left.first());
    }
}

void ContentPageItemObj::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    auto* reportScene = qobject_cast<ReportScene*>(scene());
    // exec blocks until the menu closes, and a chosen action may remove cells, so nothing of the
    // page is used after it.
    if (reportScene && reportScene->cellMenu && event)
        reportScene->cellMenu->exec(event->screenPos());
}

// ---- materials ----

TakedMaterial* ContentPageItemObj::takedMaterialOf(const QString& path) const
{
    const auto found = m_materials.find(path);
    // Null has two meanings: the path is not in the map, or its entry holds null because the file
    // could not be opened.
    return found == m_materials.end() ? nullptr : found->second;
}

bool ContentPageItemObj::pathShownByCell(const QString& path) const
{
    const QList<RadiometricCellItem*> pictures = radiometricCells();
    return std::any_of(pictures.begin(), pictures.end(),
                       [&path](const RadiometricCellItem* picture) { return picture->materialPath() == path; });
}

void ContentPageItemObj::setPictureMaterial(const QString& path, TakedMaterial* material)
{
    if (path.isEmpty())
        return;
    // Stands before the deletion below, so a material that a cell still shows is not taken away by
    // passing null.
    if (!material && pathShownByCell(path))
        return;
    const auto found = m_materials.find(path);
    // Handing in the pointer already held must not delete it, hence the comparison.
    if (found != m_materials.end() && found->second != material) {
        delete found->second;
        found->second = nullptr;
    }
    m_materials[path] = material;
    for (int i = 0; i < m_materialUrls.size(); ++i) {
        if (m_materialUrls[i].getFilePath() != path)
            continue;
        // Removing inside the index loop is sound only because the method returns straight after
        // it.
        if (!material)
            m_materialUrls.remove(i);
        return;
    }
    ReportMaterialUrl url(material ? material->getFileInfo().iLibraryId : -1, path, 1);
    url.updateMaterialType();
    m_materialUrls.append(url);
}

void ContentPageItemObj::clearPictureMaterials()
{
    // Null entries are harmless to delete. The references stay, so loadPictureMaterials can fill
    // the map again from them.
    for (auto& entry : m_materials)
        delete entry.second;
    m_materials.clear();
}

void ContentPageItemObj::refreshPictureCells(bool fitAspect)
{
    // The order matters: the cell takes over its material and pictures first, the palette is then
    // updated from that cell, and observers are told when both are current.
    for (RadiometricCellItem* picture : radiometricCells()) {
        picture->updateMaterialInfo();
        picture->reloadPictures();
        if (PseudoColorCellItem* palette = picture->paletteCell()) {
            palette->update(picture);
        }
        if (fitAspect)
            picture->updateAspectRatio();
        picture->ISubject<RadiometricCellItem>::notify();
    }
}

void ContentPageItemObj::loadPictureMaterials()
{
    // The old materials are deleted before the map is filled again; overwriting the entries would
    // leak them.
    clearPictureMaterials();
    if (!m_materialUrls.isEmpty()) {
        std::vector<std::string> paths;
        for (const ReportMaterialUrl& url : m_materialUrls)
            paths.push_back(url.getFilePath().toStdString());
        // Each path is opened once. References b, a, b become a, b, and the results are matched by
        // index: made[0] belongs to a, made[1] to b. A path left in twice would give two materials
        // for one map entry, and the first would leak.
        std::sort(paths.begin(), paths.end());
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        MaterialTakedManager* registry = findTakedManager();
        // Used only when no manager is found. It lives until the end of this block, while the
        // materials stay in the page's map.
        std::unique_ptr<MaterialTakedManager> ownRegistry;
        if (!registry) {
            ownRegistry.reset(new MaterialTakedManager);
            registry = ownRegistry.get();
        }
        const std::vector<TakedMaterial*> made = registry->createTakedMaterialsParallel(paths);
        if (made.empty())
            return;
        for (std::size_t i = 0; i < paths.size() && i < made.size(); ++i) {
            const QString path = QString::fromStdString(paths[i]);
            TakedMaterial* material = made[i];
            if (material) {
                // Each reference with this path is applied in turn, so if several share it, the
                // library id and name of the last one stay.
                for (const ReportMaterialUrl& url : m_materialUrls) {
                    if (url.getFilePath() != path)
                        continue;
                    TakedMaterialFileInfo info = material->getFileInfo();
                    info.iLibraryId = url.getLibraryId();
                    info.strFileName = url.fileName().toStdString();
                    material->setFileInfo(info);
                    material->setModified();
                }
            }
            // A failed file is stored as null, so takedMaterialOf returns null for it.
            m_materials[path] = material;
        }
    }
    refreshPictureCells(false);
}

void ContentPageItemObj::analyzePictureMaterials()
{
    for (auto& entry : m_materials) {
        // Each material gets a control of its own. The temperature pass comes first; the image
        // analysis runs only if isIR returns a material, while the matching analysis runs for
        // plain pictures too.
        TakedMaterialAnalyzControl control(2);
        control.tempAnalyze(entry.second);
        if (TakedMaterial* radiometric = control.isIR(entry.second))
            control.imgAnalyze(radiometric, false);
        else
            qDebug("ContentPageItemObj: %s has no temperatures to analyse (a plain picture)", qUtf8Printable(entry.first));
        control.imgMatchAnalyze(entry.second);
    }
    // The cells are refreshed once, after the last material, and this time their aspect ratio is
    // fitted as well.
    refreshPictureCells(true);
}

void ContentPageItemObj::releasePictureCache()
{
    RadiometricCellItem* chief = chiefCell();
    const TakedMaterial* chiefMaterial = chief ? chief->findPageMaterial(chief->materialPath()) : nullptr;
    PixmapCache* pixmaps = TServer::pixmapCache();
    // The shared cache is touched only for the chief's material, and not when its file type is 4
    // or there is no cache.
    if (chiefMaterial && chiefMaterial->getFileType() != 4 && pixmaps) {
        const TakedMaterialFileInfo info = chiefMaterial->getFileInfo();
        // The key must be built from the same four values under which the picture was stored, or
        // contains does not find it.
        const ImageCacheKey key(info.iLibraryId, info.strFilePath, 0, 2);
        if (pixmaps->contains(key.toString()))
            pixmaps->remove(key);
    }
    for (RadiometricCellItem* picture : radiometricCells()) {
        // Cells whose content is another kind of entity have no pixmap to drop, but are still told
        // to notify their observers.
        if (auto* entity = dynamic_cast<PixmapWithCacheEntity*>(picture->contentEntity()))
            entity->dropCachedPixmap();
        picture->ISubject<RadiometricCellItem>::notify();
    }
}

// ---- writing ----

namespace {

// The material of a picture cell that still needs its analysis before the page is written.
bool needsAnalysis(const ContentPageItemObj* page, const RadiometricCellItem* picture)
{
    const TakedMaterial* material = page->takedMaterialOf(picture->materialPath());
    // A cell without a material on the page counts as ready, so a file that failed to open does
    // not hold up the writing.
    return material && !material->isDataComplete();
}

} // namespace

bool ContentPageItemObj::isReadyToWrite()
{
    // This check has a side effect: ready cells notify their observers as they are passed. If the
    // third of four cells is not ready, the first two have notified and the last has not been
    // looked at.
    for (RadiometricCellItem* picture : radiometricCells()) {
        if (needsAnalysis(this, picture))
            return false;
        picture->ISubject<RadiometricCellItem>::notify();
    }
    return true;
}

bool ContentPageItemObj::prepareForWrite(std::function<void()> callback)
{
    m_pendingAnalyses = 0;
    m_analysedCells = 0;
    // The analysis may finish after the page is gone; the guarded pointer is null by then and the
    // call is dropped.
    const QPointer<ContentPageItemObj> self(this);
    for (RadiometricCellItem* picture : radiometricCells()) {
        if (!needsAnalysis(this, picture))
            continue;
        ++m_pendingAnalyses;
        m_writeCallback = callback;
        picture->whenAnalysed([self] {
            if (self)
                self->onCellAnalysed();
        });
    }
    // True does not tell whether the callback will come: with no cell waiting, nothing is stored
    // or called.
    return true;
}

void ContentPageItemObj::onCellAnalysed()
{
    if (RadiometricCellItem* chief = chiefCell()) {
        if (chief->scene())
            qDebug("HOLD");
        else
            chief->ISubject<RadiometricCellItem>::notify();
    }
    ++m_analysedCells;
    // With three cells waiting, the first two calls return here and the third runs the callback.
    if (m_analysedCells < m_pendingAnalyses)
        return;
    m_analysedCells = 0;
    if (m_writeCallback)
        m_writeCallback();
}

void ContentPageItemObj::linkElectricNotesToPictures()
{
    // The list is taken once, so all notes count picture positions in the same order.
    const QList<RadiometricCellItem*> pictures = radiometricCells();
    for (int i = 0; i < lineCount(); ++i) {
        if (ReportLineItemObj* line = lineAt(i)) {
            for (ReportCellItem* cell : line->cellsOfType(-1)) {
                if (auto* note = graphicsItemCast<NoteElectricItem>(cell))
                    note->resolveRelatedPictures(pictures);
            }
        }
    }
}

TempDiffTableItem* ContentPageItemObj::firstTempDiffTable() const
{
    for (const int kind : {int(TempDiffTableItem::Type), int(TempDiffTableItemV2::Type)}) {
        for (int i = 0; i < lineCount(); ++i) {
            ReportLineItemObj* line = lineAt(i);
            const QList<ReportCellItem*> tables = line ? line->cellsOfType(kind) : QList<ReportCellItem*>();
            // The cast also serves the second version, so its class has to remain derived from
            // TempDiffTableItem.
            if (!tables.isEmpty())
                return static_cast<TempDiffTableItem*>(tables.first());
        }
    }
    return nullptr;
}

// ---- the batch page ----

BatchContentPageItemObj::BatchContentPageItemObj() : ContentPageItemObj(false) {}

int BatchContentPageItemObj::lineOffset() const
{
    const int count = lineCount();
    if (count <= 1)
        return 0;
    for (int i = count - 1; i >= 1; --i) {
        const ReportLineItemObj* line = lineAt(i);
        if (line && !line->cellsOfType(-1).isEmpty())
            return i + 1;
    }
    return 0;
}

bool BatchContentPageItemObj::fromXml(xmlNodePtr root, ReportTemplatePackage* package)
{
    // The offset is worked out before reading starts, so rows added by this template do not shift
    // it.
    return readRowsXml(root, package, lineOffset());
}

bool BatchContentPageItemObj::readFromStream(QDataStream& stream)
{
    return readStream(stream, lineOffset());
}

} // namespace Tarvik
