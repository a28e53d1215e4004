/*
 * Gives the entries of the page list their picture and name. The picture entries copy the page's
 * thumbnail once at construction and again when update is called. The content entry instead
 * observes its page and that page's chief cell: a new chief moves the watch, and a change of the
 * cell gives a new name and cache key. Painting goes through viewPixmap, which looks in the shared
 * pixmap cache and, on a miss, scales at once and may queue a worker to fill the cache. The raw
 * page and cell pointers are valid only while watched, so they are nulled when the subject dies.
 */
#include "app/ui/ExportReport/document/pageentryitems.h"

#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/document/appendixpageitemobj.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/app/tserver.h"
#include "core/posting/posting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tasks/backgroundworkgroup.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>

#include <cmath>
#include <future>
#include <stdexcept>

namespace Tarvik {

namespace {

// A material of this file type is treated like a missing one: its key gets no path and the entry
// shows the fallback name.
constexpr int kPlainPictureFileType = 4;

// The file name before its last "." (all of it without a ".").
QString withoutExtension(const QString& fileName)
{
    // Only the last dot counts: "scan.v2.jpg" gives "scan.v2". A name such as ".jpg" gives an
    // empty string, for which refreshFromChiefCell uses the fallback name.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

} // namespace

// ---- PagePictureEntryItem ----

PagePictureEntryItem::PagePictureEntryItem(ReportPageItemObj* page, const QString& name, QGraphicsItem* parent)
    : EntryItem(QSizeF(kWidth, kHeight), new PixmapEntity, parent)
{
    setContentItem(page);
    setName(name);
    takeThumbnailOf(page);
}

PixmapEntity* PagePictureEntryItem::pictureEntity() const
{
    // The cast is unchecked and relies on the constructor having put a PixmapEntity in; another
    // kind of entity must not replace it. A null entity stays null, which both callers test.
    return static_cast<PixmapEntity*>(entity());
}

void PagePictureEntryItem::setPagePixmap(const QPixmap& pixmap)
{
    if (PixmapEntity* picture = pictureEntity())
        picture->setPixmap(pixmap);
}

QPixmap PagePictureEntryItem::pagePixmap() const
{
    const PixmapEntity* picture = pictureEntity();
    return picture ? picture->pixmap() : QPixmap();
}

void PagePictureEntryItem::takeThumbnailOf(ReportPageItemObj* page)
{
    if (page)
        setPagePixmap(page->thumbnailPixmap());
}

// ---- CoverEntryItem ----

CoverEntryItem::CoverEntryItem(CoverPageItemObj* page)
    : PagePictureEntryItem(page, tr("TheCoverPagekICbwtNWrg"), nullptr)
{
}

int CoverEntryItem::type() const
{
    return Type;
}

bool CoverEntryItem::isTypeOf(int type) const
{
    return type == Type || EntryItem::isTypeOf(type);
}

void CoverEntryItem::update(CoverPageItemObj* page)
{
    takeThumbnailOf(page);
}

// ---- SummaryPageEntryItem ----

SummaryPageEntryItem::SummaryPageEntryItem(QGraphicsItem* parent)
    : PagePictureEntryItem(new SummaryPageItemObj, tr("SummaryPageYqpmBgbduR"), parent)
{
}

int SummaryPageEntryItem::type() const
{
    return Type;
}

bool SummaryPageEntryItem::isTypeOf(int type) const
{
    return type == Type || EntryItem::isTypeOf(type);
}

void SummaryPageEntryItem::update(SummaryPageItemObj* page)
{
    takeThumbnailOf(page);
}

void SummaryPageEntryItem::refreshSummaryFromContentPages()
{
    EntryContainer* list = container();
    if (!list)
        return;
    // The cells are collected first and the table is filled last, so the early return below leaves
    // the existing rows untouched.
    QList<RadiometricCellItem*> cells;
    for (EntryItem* entry : list->entryItems()) {
        if (!entry || entry->type() != ContentPageEntryTypeId)
            continue;
        QGraphicsItem* item = entry->contentItem();
        if (!item || item->type() != ContentPageItemObj::Type)
            return;
        auto* page = static_cast<ContentPageItemObj*>(item->toGraphicsObject());
        // A page without a chief cell, or with a material that cannot be analysed, only loses its
        // own row; the other pages still count.
        RadiometricCellItem* chief = page ? page->chiefCell() : nullptr;
        if (!chief || chief->noAnalysableMaterial())
            continue;
        cells.append(chief);
    }
    // The type is compared before the cast because static_cast checks nothing. With no usable cell
    // the empty list is still passed on.
    QGraphicsItem* own = contentItem();
    if (own && own->type() == SummaryPageItemObj::Type)
        static_cast<SummaryPageItemObj*>(own->toGraphicsObject())->setRowsFromPictureCells(cells);
}

// ---- AppendixPageEntryItem ----

AppendixPageEntryItem::AppendixPageEntryItem(QGraphicsItem* parent)
    : PagePictureEntryItem(new AppendixPageItemObj, tr("TheAppendixOnPageClDleEvaGt"), parent)
{
}

int AppendixPageEntryItem::type() const
{
    return Type;
}

bool AppendixPageEntryItem::isTypeOf(int type) const
{
    return type == Type || EntryItem::isTypeOf(type);
}

void AppendixPageEntryItem::update(AppendixPageItemObj* page)
{
    takeThumbnailOf(page);
}

// ---- ContentPageEntryItem ----

ContentPageEntryItem::ContentPageEntryItem(ContentPageItemObj* page)
    : EntryItem(QSizeF(PagePictureEntryItem::kWidth, PagePictureEntryItem::kHeight),
                new ContentPageOutputPixmapEntity(this), nullptr)
    , ISubject<ContentPageEntryItem>(this)
{
    if (page)
        setContentItem(page);
    watchPage(page);
}

ContentPageEntryItem::~ContentPageEntryItem()
{
    // Other entries of the same material may share this cached picture; they miss at their next
    // paint and have it made again.
    if (PixmapCache* cache = TServer::pixmapCache()) {
        if (cache->contains(m_key.toString()))
            cache->remove(m_key);
    }
    // Must come before the base class deletes the page, so that neither the page nor its cell
    // calls back into a half-destroyed entry.
    unwatchPage();
    if (std::shared_ptr<Quillon::SynableTaskHandle<void>> task = m_task.lock()) {
        try {
            task->wait();
        } catch (...) {
            // Cancelled or dropped by the pool: nothing was left to wait for.
        }
    }
    m_task.reset();
    // An insert the worker has already posted may still be waiting for the GUI thread. Once this
    // share is gone it finds the life expired and does not bring back the picture removed above.
    m_life.reset();
}

int ContentPageEntryItem::type() const
{
    return Type;
}

bool ContentPageEntryItem::isTypeOf(int type) const
{
    return type == Type || EntryItem::isTypeOf(type);
}

void ContentPageEntryItem::watchPage(ContentPageItemObj* page)
{
    m_page = page;
    if (!page)
        return;
    page->ISubject<ContentPageItemObj>::attach(this);
    watchCell(page->chiefCell());
}

void ContentPageEntryItem::unwatchPage()
{
    unwatchCell();
    if (m_page)
        m_page->ISubject<ContentPageItemObj>::detach(this);
    m_page = nullptr;
}

void ContentPageEntryItem::watchCell(RadiometricCellItem* cell)
{
    // Overwrites the pointer without detaching, so a previously watched cell must go through
    // unwatchCell first.
    m_cell = cell;
    if (cell)
        cell->ISubject<RadiometricCellItem>::attach(this);
}

void ContentPageEntryItem::unwatchCell()
{
    if (m_cell)
        m_cell->ISubject<RadiometricCellItem>::detach(this);
    m_cell = nullptr;
}

void ContentPageEntryItem::update(ContentPageItemObj* page)
{
    if (!page || page != m_page)
        return;
    RadiometricCellItem* chief = page->chiefCell();
    // The same chief means nothing to do here: changes inside the cell arrive through the cell's
    // own notification.
    if (chief == m_cell)
        return;
    unwatchCell();
    if (!chief)
        return;
    watchCell(chief);
    refreshFromChiefCell(chief);
}

void ContentPageEntryItem::subjectDestroyed(ContentPageItemObj* page)
{
    // With both pointers null, unwatchPage in the destructor has nothing to detach from.
    if (page == m_page) {
        // The page's cells go with it: no detaching from them any more.
        m_cell = nullptr;
        m_page = nullptr;
    }
}

void ContentPageEntryItem::update(RadiometricCellItem* cell)
{
    refreshFromChiefCell(cell);
}

void ContentPageEntryItem::subjectDestroyed(RadiometricCellItem* cell)
{
    // Null is passed, not the cell, so that nothing is read from an object being destroyed; only
    // the name changes and the key stays.
    refreshFromChiefCell(nullptr);
    if (cell == m_cell)
        m_cell = nullptr;
}

ImageCacheKey ContentPageEntryItem::keyOf(RadiometricCellItem* cell)
{
    TakedMaterialFileInfo info;
    TakedMaterial* material = cell ? cell->findPageMaterial(cell->materialPath()) : nullptr;
    if (material && material->getFileType() != kPlainPictureFileType)
        info = material->getFileInfo();
    return ImageCacheKey(info.iLibraryId, info.strFilePath, 0, kThumbnailKind);
}

void ContentPageEntryItem::refreshFromChiefCell(RadiometricCellItem* cell)
{
    const QString none = tr("ThereIsNoHeatcOvjWepmcj");
    if (!cell) {
        setName(none);
        return;
    }
    TakedMaterial* material = cell->findPageMaterial(cell->materialPath());
    const bool plain = !material || material->getFileType() == kPlainPictureFileType;
    // Set before notify, so that an observer asking for thumbnailKey gets the new key.
    m_key = keyOf(cell);
    notify();
    const QString name = withoutExtension(cell->materialFileName());
    setName(cell->material() && !plain && !name.isEmpty() ? name : none);
    // Qualified because the observer overloads of update in this class hide the inherited one
    // without arguments that repaints.
    EntryItem::update();
}

void ContentPageEntryItem::cancelPendingThumbnail()
{
    if (std::shared_ptr<Quillon::SynableTaskHandle<void>> task = m_task.lock())
        task->stateSupportAndSet(Quillon::TaskHandle::stateCancelled);
}

QPixmap ContentPageEntryItem::pixmap()
{
    QPixmap picture;
    if (m_cell)
        m_cell->thumbnail(picture);
    return picture;
}

QPixmap ContentPageEntryItem::exportPixmap()
{
    return pixmap();
}

QSize ContentPageEntryItem::thumbnailMaximum() const
{
    const ShapeEntity* shown = entity();
    // Without entity: the thumbnail area of the fixed entry size.
    const QSizeF size = shown ? shown->rect().size() : QSizeF(115, 131);
    // The fallback size of 115 x 131 gives a maximum of 99 x 115.
    return QSize(int(std::lround(size.width())) - 16, int(std::lround(size.height())) - 16);
}

QImage ContentPageEntryItem::scaledThumbnail(const QImage& picture, const QSize& maximum)
{
    QImage scaled = picture;
    if (scaled.isNull())
        return scaled;
    // For a maximum of 100 x 120, a picture of 400 x 800 becomes 100 x 200 here and 60 x 120 in
    // the second step. That step only shrinks, so the width stays within its limit. A maximum of
    // zero or less leaves its direction unlimited.
    if (scaled.width() > maximum.width() && maximum.width() > 0)
        scaled = scaled.scaledToWidth(maximum.width(), Qt::SmoothTransformation);
    if (scaled.height() > maximum.height() && maximum.height() > 0)
        scaled = scaled.scaledToHeight(maximum.height(), Qt::SmoothTransformation);
    return scaled;
}

void ContentPageEntryItem::postScaling(const QImage& picture)
{
    Quillon::BackgroundWorkGroup* pool = Quillon::BackgroundWorkGroup::instance();
    if (!pool)
        return;
    const QSize maximum = thumbnailMaximum();
    // Copied now, because m_key may change before the worker ends and the picture must be stored
    // under the key it was made for. The task captures no pointer to the entry and can therefore
    // outlive it.
    const ImageCacheKey key = m_key;
    const std::weak_ptr<const void> life = m_life;
    try {
        // The worker scales its own copy of the picture (an image, usable off the GUI thread);
        // the cache takes the result as a pixmap on the GUI thread.
        m_task = pool->enqueueSynable([picture, maximum, key, life] {
            if (picture.isNull())
                return;
            QImage scaled = scaledThumbnail(picture, maximum);
            Quillon::BackgroundWorkGroup::cancelPoint();
            execOnIdle([scaled, key, life] {
                if (life.expired())
                    return;
                if (PixmapCache* cache = TServer::pixmapCache())
                    cache->insert(key, QPixmap::fromImage(scaled));
            });
        });
    } catch (const std::exception& error) {
        // A failure costs only the cached copy: viewPixmap scales its own for the current paint.
        qWarning() << "ContentPageEntryItem: the thumbnail was not queued:" << error.what();
    }
}

QPixmap ContentPageEntryItem::viewPixmap()
{
    if (!m_cell) {
        notify();
        return QPixmap();
    }
    // A key without path names no file (a plain or missing picture): such pictures would
    // all share one cache entry, so they are scaled at every paint instead.
    PixmapCache* cache = TServer::pixmapCache();
    QPixmap cached;
    // A null pixmap found in the cache counts as a miss.
    if (cache && !m_key.path().empty() && cache->find(m_key, &cached) && !cached.isNull())
        return cached;
    const QPixmap picture = pixmap();
    if (picture.isNull() || !entity())
        return QPixmap();
    // The constructor derives no key, so an entry not yet refreshed gets its first one here,
    // before the scaling is queued under it.
    if (m_page) {
        if (RadiometricCellItem* chief = m_page->chiefCell())
            m_key = keyOf(chief);
    }
    // Converted here because a QPixmap belongs to the GUI thread, while the worker can use a
    // QImage.
    const QImage image = picture.toImage();
    if (!m_key.path().empty())
        postScaling(image);
    return QPixmap::fromImage(scaledThumbnail(image, thumbnailMaximum()));
}

void ContentPageEntryItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    EntryContainer* list = container();
    if (!list)
        return;
    // Clearing comes first, so that a menu acting on the selection does not also reach entries
    // selected earlier.
    if (scene())
        scene()->clearSelection();
    setSelected(true);
    if (BrixControl::CMenu* menu = list->contextMenu())
        menu->exec(event->screenPos());
}

} // namespace Tarvik
