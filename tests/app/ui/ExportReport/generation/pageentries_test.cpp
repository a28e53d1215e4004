// The page-list entries: the content entry's name and thumbnail key from its page's chief
// picture, its thumbnail scaled at once and by a worker into the pixmap cache (touched on the
// GUI thread only), the cache entry shared and dropped, pending scalings cancelled by the
// list; the cover, summary and appendix entries with their page's picture and the summary
// filled from the list's content pages.
#include "app/ui/ExportReport/document/appendixpageitemobj.h"
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/app/tserver.h"
#include "tasks/backgroundworkgroup.h"
#include "tests/app/ui/ExportReport/generation/generation_fixtures.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"
#include "tests/app/ui/ExportReport/summary_fixtures.h"
#include "tests/fixtures/posted_waits.h"

#include <QGraphicsScene>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace Tarvik;
using namespace GenerationTest;
using PostedWaits::drainPosts;
using PostedWaits::waitFor;

// Drives page-list entries against real pages and cells and watches three things: the entry's name
// and key, the shared pixmap cache, and the scaling tasks in the worker pool. A chief cell set on
// a page reaches the entry, painting the entry starts a scaling, and its result shows up in the
// cache some time later. A test therefore waits with waitFor before it expects a cached picture,
// and drains the posts before it trusts that none will come. The cache outlives the single test,
// so the tests that look into it use picture paths of their own.
const QString kNoPicture = QStringLiteral("No thermal picture");

// Only the path varies; the other three arguments must match what an entry uses, or every lookup
// through cached() would miss. An empty path gives the key expected of an entry without a thermal
// picture.
ImageCacheKey keyFor(const std::string& path)
{
    return ImageCacheKey(0, path, 0, 2);
}

// The out pixmap is overwritten on a miss too, so check the result before using it.
bool cached(const ImageCacheKey& key, QPixmap* pixmap = nullptr)
{
    QPixmap found;
    const bool hit = TServer::pixmapCache()->find(key, &found);
    if (pixmap)
        *pixmap = found;
    return hit;
}

// An entry for a new page, then a chief cell on the page that shows the material (the entry
// hears of it).
ContentPageEntryItem* entryShowing(TakedMaterial* material)
{
    auto* page = new ContentPageItemObj(false);
    auto* entry = new ContentPageEntryItem(page);
    auto* cell = new RadiometricCellItem(30, 20);
    page->lineAt(0)->insertCell(cell);
    cell->setTakedMaterial(material);
    // Comes last on purpose: the entry already exists and the cell already has its material, so
    // the entry learns name and key from the page's change and not from its constructor.
    page->setChiefCell(cell);
    return entry;
}

// A picture's size and the size it must be shown at: fitted into 99 x 115 with its proportions
// kept, and not enlarged when it is smaller.
struct ThumbnailCase
{
    int width, height;
    int shownWidth, shownHeight;
};

TEST(ContentPageEntry, ThumbnailsAreScaledAtOnceAndIntoTheCacheByAWorker)
{
    PageTest::PageKinds kinds;
    PixmapWarnings warnings;
    // Width limits the first case (99 / 396 = 0.25, so 300 becomes 75) and the last (99 / 198 =
    // 0.5, so 40 becomes 20). Height limits the second (115 / 230 = 0.5, so 92 becomes 46). The
    // third fits already and stays 60 x 60.
    const ThumbnailCase cases[] = {{396, 300, 99, 75}, {92, 230, 46, 115}, {60, 60, 60, 60}, {198, 40, 99, 20}};
    for (const ThumbnailCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The size is part of the path, so each case has its own key and starts with a cache miss.
        const std::string path = "/pictures/sized" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".jpg";
        std::unique_ptr<ContentPageEntryItem> entry(entryShowing(pictureSized(path, c.width, c.height)));
        EXPECT_EQ(entry->thumbnailMaximum(), QSize(99, 115));
        EXPECT_EQ(entry->thumbnailKey().toString(), keyFor(path).toString());
        ASSERT_FALSE(cached(keyFor(path)));

        // Nothing is cached yet, but the first paint must already return a picture of the final
        // size; the worker's copy arrives later.
        const QPixmap now = entry->viewPixmap();
        EXPECT_EQ(now.size(), QSize(c.shownWidth, c.shownHeight));
        ASSERT_TRUE(waitFor([&] { return cached(keyFor(path)); }));
        QPixmap inCache;
        ASSERT_TRUE(cached(keyFor(path), &inCache));
        EXPECT_EQ(inCache.size(), QSize(c.shownWidth, c.shownHeight));
        // The next paint takes the cached picture.
        EXPECT_EQ(entry->viewPixmap().cacheKey(), inCache.cacheKey());
        // The scaled picture is the thermal picture's: its middle pixel's colour.
        QPixmap original;
        ASSERT_TRUE(entry->watchedCell()->thumbnail(original));
        const QColor expected = original.toImage().pixelColor(original.width() / 2, original.height() / 2);
        const QColor got = inCache.toImage().pixelColor(inCache.width() / 2, inCache.height() / 2);
        // The tolerance allows for scaling, which can blend neighbouring pixels. The middles do
        // not match exactly either: column 198 of 396 is compared with column 49 of 99, which
        // stands for source columns 196 to 199.
        EXPECT_NEAR(got.red(), expected.red(), 40);
        EXPECT_NEAR(got.green(), expected.green(), 40);
    }
    EXPECT_TRUE(PixmapWarnings::taken().isEmpty()) << PixmapWarnings::taken().join('\n').toStdString();
}

TEST(ContentPageEntry, EntriesOfOneFileShareTheCacheEntryUntilOneGoes)
{
    PageTest::PageKinds kinds;
    const std::string path = "/pictures/shared.jpg";
    std::unique_ptr<ContentPageEntryItem> first(entryShowing(pictureSized(path, 198, 150)));
    std::unique_ptr<ContentPageEntryItem> second(entryShowing(pictureSized(path, 198, 150)));
    ASSERT_EQ(first->thumbnailKey().toString(), second->thumbnailKey().toString());

    first->viewPixmap();
    ASSERT_TRUE(waitFor([&] { return cached(keyFor(path)); }));
    // Lets everything the first entry's scaling posted run out, so that the second entry's paint
    // meets a settled cache.
    ASSERT_TRUE(drainPosts());
    QPixmap shared;
    ASSERT_TRUE(cached(keyFor(path), &shared));
    EXPECT_EQ(second->viewPixmap().cacheKey(), shared.cacheKey());
    // No second scaling was needed.
    EXPECT_FALSE(second->pendingThumbnailTask());

    // Destroying one entry drops the cached picture even though the other still uses the same key.
    // The survivor does not refill it by itself; its next paint scales again, 198 x 150 to 99 x
    // 75.
    first.reset();
    EXPECT_FALSE(cached(keyFor(path)));
    ASSERT_TRUE(drainPosts());
    EXPECT_FALSE(cached(keyFor(path)));
    const QPixmap again = second->viewPixmap();
    EXPECT_EQ(again.size(), QSize(99, 75));
    EXPECT_TRUE(waitFor([&] { return cached(keyFor(path)); }));
}

struct NameCase
{
    const char* path;
    int fileType; // 0: the picture's own kind
    bool withMaterial;
    const char* name; // null: the "no thermal picture" text
    const char* keyPath;
};

// Only the last suffix is cut from the name: "a.b.jpg" gives "a.b", and a name without a dot stays
// whole. A picture of file type 4 and a cell without material both give the fallback text and the
// key of an empty path.
TEST(ContentPageEntry, NameAndKeyFollowTheChiefPicture)
{
    PageTest::PageKinds kinds;
    // The fallback name is compared as English text, so the test means nothing without that
    // translation.
    ASSERT_TRUE(kinds.englishLoaded);
    const NameCase cases[] = {
        {"/pictures/a.b.jpg", 0, true, "a.b", "/pictures/a.b.jpg"},
        {"/pictures/noextension", 0, true, "noextension", "/pictures/noextension"},
        {"/pictures/plain.jpg", 4, true, nullptr, ""},
        {"", 0, false, nullptr, ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.path);
        auto* page = new ContentPageItemObj(false);
        ContentPageEntryItem entry(page);
        // Without a chief cell: no name, the default picture.
        EXPECT_TRUE(entry.name().isEmpty());
        EXPECT_TRUE(entry.viewPixmap().isNull());
        auto* cell = new RadiometricCellItem(30, 20);
        page->lineAt(0)->insertCell(cell);
        if (c.withMaterial) {
            TakedMaterial* material = pictureSized(c.path, 40, 30);
            if (c.fileType) {
                // The info is a local copy; the changed type counts only once it is set back,
                // which happens before the cell gets the material.
                TakedMaterialFileInfo info = material->getFileInfo();
                info.iFileType = c.fileType;
                material->setFileInfo(info);
            }
            cell->setTakedMaterial(material);
        }
        page->setChiefCell(cell);
        EXPECT_EQ(entry.watchedCell(), cell);
        // The name was empty while the page had no chief cell; a chief cell without a thermal
        // picture gives the fallback text instead.
        EXPECT_EQ(entry.name(), c.name ? QString::fromLatin1(c.name) : kNoPicture);
        EXPECT_EQ(entry.thumbnailKey().toString(), keyFor(c.keyPath).toString());

    }
}

TEST(ContentPageEntry, ADestroyedChiefCellGivesTheDefaultNameAndPicture)
{
    PageTest::PageKinds kinds;
    ContentPageEntryItem* entry = entryShowing(pictureSized("/pictures/gone.jpg", 40, 30));
    std::unique_ptr<ContentPageEntryItem> owner(entry);
    auto* page = static_cast<ContentPageItemObj*>(entry->contentItem()->toGraphicsObject());
    ASSERT_EQ(entry->name(), QStringLiteral("gone"));
    ASSERT_FALSE(entry->viewPixmap().isNull());
    // Deletes the cell the entry is watching. The entry must let go of its pointer, and its name
    // becomes the fallback text, not the empty name of a page that never had a chief cell.
    page->deleteCell(page->chiefCell());
    EXPECT_EQ(entry->watchedCell(), nullptr);
    EXPECT_EQ(entry->name(), kNoPicture);
    EXPECT_TRUE(entry->viewPixmap().isNull());
    // The paint above may have left a scaling under way; its late result is handled here while the
    // entry lives on without its cell.
    ASSERT_TRUE(drainPosts());
}

// Every worker of the pool waits until released.
class BlockedPool
{
public:
    // Queues one waiting task per worker. A waiting worker cannot take a second task, so with four
    // workers the four tasks hold all four. If they are not all busy in time, blocked stays false
    // and the caller has to stop.
    BlockedPool()
    {
        Quillon::BackgroundWorkGroup* pool = Quillon::BackgroundWorkGroup::instance();
        workers = pool->workerCount();
        // Shared, because each task needs a copy of its own; the copies also keep the gate's state
        // alive without referring to this object.
        std::shared_future<void> gate = release.get_future().share();
        for (std::size_t i = 0; i < workers; ++i)
            pool->enqueue(nullptr, [gate] { gate.wait(); });
        blocked = waitFor([&] { return pool->busyWorkerCount() >= workers; });
    }
    // Opens the gate even when an assertion leaves the test early; otherwise the workers would
    // stay stuck for later tests.
    ~BlockedPool() { open(); }
    void open()
    {
        // Both the releasing thread and the destructor call this, and a second set_value on a
        // promise throws, so only the first caller sets it.
        if (!opened.exchange(true))
            release.set_value();
    }
    bool blocked = false;

private:
    std::size_t workers = 0;
    std::promise<void> release;
    std::atomic<bool> opened{false};
};

TEST(ContentPageEntry, RemovingAllEntriesCancelsEveryPendingScalingFirst)
{
    PageTest::PageKinds kinds;
    EntryContainer list;
    const std::string firstPath = "/pictures/pending1.jpg";
    const std::string secondPath = "/pictures/pending2.jpg";
    ContentPageEntryItem* first = entryShowing(pictureSized(firstPath, 200, 150));
    ContentPageEntryItem* second = entryShowing(pictureSized(secondPath, 200, 150));
    ASSERT_TRUE(list.appendEntryItem(first));
    ASSERT_TRUE(list.appendEntryItem(second));

    // Declared after the list, so it is destroyed first: on an early return the workers are freed
    // before the entries go. It must also exist before the paints below, so that their scalings
    // stay queued.
    BlockedPool pool;
    ASSERT_TRUE(pool.blocked);
    first->viewPixmap();
    second->viewPixmap();
    // The handles are kept here because the entries are gone by the time the states have been
    // checked.
    auto firstTask = first->pendingThumbnailTask();
    auto secondTask = second->pendingThumbnailTask();
    ASSERT_TRUE(firstTask && secondTask);
    // The workers are let go once both tasks are cancelled (or, should the list not cancel
    // them, after a long while, so that the test fails instead of hanging).
    std::atomic<bool> sawCancelled{false};
    // Watches from a second thread, since the removal below occupies this one. If the list waited
    // for one entry's task before cancelling the next, both would never be cancelled while the
    // workers are held, and sawCancelled would stay false.
    std::thread releaser([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            if (firstTask->state() == Quillon::TaskHandle::stateCancelled
                && secondTask->state() == Quillon::TaskHandle::stateCancelled) {
                sawCancelled = true;
                break;
            }
            std::this_thread::yield();
        }
        pool.open();
    });
    list.removeAllEntryItems();
    // Must come before the results are read and before the scope ends, as the thread uses local
    // variables by reference.
    releaser.join();
    EXPECT_TRUE(sawCancelled.load());
    EXPECT_EQ(list.entryCount(), 0);
    // With the workers free again, a cancelled scaling must still put nothing into the cache.
    ASSERT_TRUE(drainPosts());
    EXPECT_FALSE(cached(keyFor(firstPath)));
    EXPECT_FALSE(cached(keyFor(secondPath)));
}

TEST(PagePictureEntries, ShowTheirPagesPictureUntilGivenAnother)
{
    PageTest::PageKinds kinds;
    ASSERT_TRUE(kinds.englishLoaded);
    auto* coverPage = new CoverPageItemObj;
    const QImage coverPicture = coverPage->thumbnailPixmap().toImage();
    CoverEntryItem cover(coverPage);
    SummaryPageEntryItem summary;
    AppendixPageEntryItem appendix;
    struct Case
    {
        EntryItem* entry;
        int type;
        QString name;
        QImage picture;
    };
    const Case cases[] = {
        {&cover, 65825, QStringLiteral("Cover"), coverPicture},
        {&summary, 65826, QStringLiteral("Summary"), QPixmap(QString::fromLatin1(kSummaryPageThumbnail)).toImage()},
        {&appendix, 65828, QStringLiteral("Appendix"), QPixmap(QString::fromLatin1(kAppendixPageThumbnail)).toImage()},
    };
    // Opaque and unlike the pages' own pictures in size, so it can be compared image for image
    // after its way through a pixmap.
    QImage other(12, 9, QImage::Format_RGB32);
    other.fill(QColor(200, 30, 40));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(c.entry->type(), c.type);
        EXPECT_TRUE(c.entry->isTypeOf(c.type));
        EXPECT_TRUE(c.entry->isTypeOf(65824));
        EXPECT_TRUE(c.entry->isTypeOf(65728));
        // 65827 lies between the numbers used here, but none of the three entries may answer to
        // it.
        EXPECT_FALSE(c.entry->isTypeOf(65827));
        EXPECT_EQ(c.entry->name(), c.name);
        EXPECT_EQ(c.entry->entrySize(), QSizeF(143, 163));
        // Two null images compare equal, so a picture that failed to load would otherwise pass the
        // next check.
        ASSERT_FALSE(c.picture.isNull());
        EXPECT_EQ(c.entry->pagePixmap().toImage(), c.picture);
        c.entry->setPagePixmap(QPixmap::fromImage(other));
        EXPECT_EQ(c.entry->pagePixmap().toImage(), other);
    }
    // A notification of the page gives the page's picture back.
    cover.update(coverPage);
    EXPECT_EQ(cover.pagePixmap().toImage(), coverPicture);
    EXPECT_NE(summary.contentItem(), nullptr);
    EXPECT_EQ(summary.contentItem()->type(), SummaryPageItemObj::Type);
    EXPECT_EQ(appendix.contentItem()->type(), AppendixPageItemObj::Type);
}

TEST(PagePictureEntries, SummaryIsFilledFromTheListsAnalysableChiefPictures)
{
    PageTest::PageKinds kinds;
    EntryContainer list;
    auto* summary = new SummaryPageEntryItem;
    ASSERT_TRUE(list.appendEntryItem(summary));
    ASSERT_TRUE(list.appendEntryItem(entryShowing(pictureSized("/pictures/first.jpg", 40, 30))));
    // A page without chief cell and one whose chief picture is plain give no row.
    ASSERT_TRUE(list.appendEntryItem(new ContentPageEntryItem(new ContentPageItemObj(false))));
    TakedMaterial* plain = pictureSized("/pictures/plain.jpg", 40, 30);
    TakedMaterialFileInfo info = plain->getFileInfo();
    info.iFileType = 4;
    plain->setFileInfo(info);
    ASSERT_TRUE(list.appendEntryItem(entryShowing(plain)));
    ASSERT_TRUE(list.appendEntryItem(entryShowing(pictureSized("/pictures/second.jpg", 40, 30))));

    summary->refreshSummaryFromContentPages();
    ASSERT_TRUE(drainPosts());
    auto* page = static_cast<SummaryPageItemObj*>(summary->contentItem()->toGraphicsObject());
    SummaryItem* table = page->summaryItem;
    // One row is there even without pictures, as the entry outside a list shows below; the two
    // thermal pictures add rows 1 and 2 in list order, and the skipped pages leave no gap. The
    // rows show the file name with its suffix, unlike the entry's name.
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(SummaryFixtures::text(*table, 1, 0), QStringLiteral("first.jpg"));
    EXPECT_EQ(SummaryFixtures::text(*table, 2, 0), QStringLiteral("second.jpg"));

    // Outside a list nothing happens.
    SummaryPageEntryItem alone;
    alone.refreshSummaryFromContentPages();
    ASSERT_TRUE(drainPosts());
    auto* alonePage = static_cast<SummaryPageItemObj*>(alone.contentItem()->toGraphicsObject());
    EXPECT_EQ(alonePage->summaryItem->rowCount(), 1);
}

} // namespace
