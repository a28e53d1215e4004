// The page-list entries of the report editor: one entry per page (cover, summary, content,
// appendix), each owning its page and showing its thumbnail and name. The cover, summary and
// appendix entries show the picture their page gave them; the content entry follows its
// page's chief picture cell, names itself after the picture's file and draws a scaled copy
// of the picture that a worker of the pool prepares for the application's pixmap cache.
// GUI thread only (the content entry's scaling task works on its own copies).
#pragma once

#include "app/ui/ExportReport/reportCell/isubject.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "app/ui/graphicsItem/outputpixmap.h"
#include "core/cache/imagecaches.h"
#include "tasks/taskhandle.h"

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <memory>

namespace Tarvik {

class AppendixPageItemObj;
class ContentPageItemObj;
class CoverPageItemObj;
class PixmapEntity;
class RadiometricCellItem;
class ReportPageItemObj;
class SummaryPageItemObj;

// (No enum base: the translation tools lose the namespace after one.)
enum PageEntryType {
    CoverEntryTypeId = 65825,
    SummaryPageEntryTypeId = 65826,
    ContentPageEntryTypeId = 65827,
    AppendixPageEntryTypeId = 65828,
};

// What the cover, summary and appendix entries share: a picture entity holding the page's
// thumbnail, which changes only through setPagePixmap or a notification of the page.
class PagePictureEntryItem : public EntryItem
{
    Q_OBJECT
public:
    static constexpr int kWidth = 143;
    static constexpr int kHeight = 163;

    // The entity is made here; the page becomes the content item, the name the translated
    // text when not empty, and the page's thumbnail the entity's picture.
    PagePictureEntryItem(ReportPageItemObj* page, const QString& name, QGraphicsItem* parent);

    // The picture becomes the entity's source (its scaled copy made again at the next paint).
    void setPagePixmap(const QPixmap& pixmap) override;
    // A copy of the entity's source; null without entity.
    QPixmap pagePixmap() const override;

protected:
    // The page's thumbnail again, without a repaint; a null page is ignored.
    void takeThumbnailOf(ReportPageItemObj* page);

private:
    PixmapEntity* pictureEntity() const;
};

class CoverEntryItem : public PagePictureEntryItem, public IObserver<CoverPageItemObj>
{
    Q_OBJECT
public:
    enum { Type = CoverEntryTypeId };

    // The cover page is required; the entry has no parent item.
    explicit CoverEntryItem(CoverPageItemObj* page);

    int type() const override;
    bool isTypeOf(int type) const override;
    void update(CoverPageItemObj* page) override;
};

class SummaryPageEntryItem : public PagePictureEntryItem, public IObserver<SummaryPageItemObj>
{
    Q_OBJECT
public:
    enum { Type = SummaryPageEntryTypeId };

    // Makes its own summary page.
    explicit SummaryPageEntryItem(QGraphicsItem* parent = nullptr);

    int type() const override;
    bool isTypeOf(int type) const override;
    void update(SummaryPageItemObj* page) override;

    // Fills the summary table with one row per content entry of the list whose page has a
    // chief picture cell with an analysable material, in list order. Nothing outside a page
    // list, and nothing at all when a content entry holds no content page.
    void refreshSummaryFromContentPages();
};

class AppendixPageEntryItem : public PagePictureEntryItem, public IObserver<AppendixPageItemObj>
{
    Q_OBJECT
public:
    enum { Type = AppendixPageEntryTypeId };

    // Makes its own appendix page.
    explicit AppendixPageEntryItem(QGraphicsItem* parent = nullptr);

    int type() const override;
    bool isTypeOf(int type) const override;
    void update(AppendixPageItemObj* page) override;
};

// The entry of a content page: named after the file of the page's chief picture and showing
// that picture, scaled to the entry. A scaled copy is kept in the application's pixmap cache
// under the picture's key, shared by every entry of the same material file.
class ContentPageEntryItem : public EntryItem,
                             public IObserver<ContentPageItemObj>,
                             public IObserver<RadiometricCellItem>,
                             public ISubject<ContentPageEntryItem>,
                             public OutputPixmap
{
    Q_OBJECT
public:
    enum { Type = ContentPageEntryTypeId };
    // The thumbnail's kind in the cache key.
    static constexpr int kThumbnailKind = 2;

    // The page may be null. The entry watches the page and its chief cell; no name is set.
    explicit ContentPageEntryItem(ContentPageItemObj* page);
    // Drops the thumbnail from the cache, stops watching, waits for a pending scaling task,
    // then tells its own observers and deletes the page.
    ~ContentPageEntryItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;

    // Name and thumbnail key from the chief cell; without a cell the "no thermal picture"
    // name.
    void refreshFromChiefCell(RadiometricCellItem* cell);
    // Moves a pending scaling task to cancelled.
    void cancelPendingThumbnail() override;

    // ---- OutputPixmap ----
    // The chief cell's thumbnail; null without a watched cell.
    QPixmap pixmap() override;
    // The cached thumbnail; on a miss a scaled copy made now, while a worker prepares the
    // cached one.
    QPixmap viewPixmap() override;
    QPixmap exportPixmap() override;

    // ---- observers ----
    void update(ContentPageItemObj* page) override;
    void subjectDestroyed(ContentPageItemObj* page) override;
    void update(RadiometricCellItem* cell) override;
    void subjectDestroyed(RadiometricCellItem* cell) override;

    ContentPageItemObj* watchedPage() const { return m_page; }
    RadiometricCellItem* watchedCell() const { return m_cell; }
    const ImageCacheKey& thumbnailKey() const { return m_key; }
    // The largest thumbnail: the entity's size less 16 in each direction.
    QSize thumbnailMaximum() const;
    // Scaled down to the width, then to the height, aspect ratio kept; never enlarged.
    static QImage scaledThumbnail(const QImage& picture, const QSize& maximum);
    // The handle of the last scaling task while the pool holds it.
    std::shared_ptr<Quillon::SynableTaskHandle<void>> pendingThumbnailTask() const { return m_task.lock(); }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    void watchPage(ContentPageItemObj* page);
    void unwatchPage();
    void watchCell(RadiometricCellItem* cell);
    void unwatchCell();
    // The key of the cell's material (id 0 and no path for a plain or missing one).
    static ImageCacheKey keyOf(RadiometricCellItem* cell);
    void postScaling(const QImage& picture);

    ContentPageItemObj* m_page = nullptr;
    RadiometricCellItem* m_cell = nullptr;
    ImageCacheKey m_key;
    std::weak_ptr<Quillon::SynableTaskHandle<void>> m_task;
    // Expires with the entry: a scaled result arriving later is not put into the cache.
    std::shared_ptr<const void> m_life = std::make_shared<char>(0);
};

} // namespace Tarvik
