/*
 * Checks the picture caches: the text form of their keys, their capacity and what happens when
 * they are full. The pixmap and image caches drop the least recently used entry, so the tests
 * first look up entry 1 and then expect entry 2 to go. The cache of picture bytes refuses new
 * entries instead, and must hold its limit when several threads insert at once.
 */
#include "core/cache/imagecaches.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <atomic>
#include <thread>
#include <vector>

namespace {

QPixmap pixmapOf(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::blue);
    return pixmap;
}

ImageCacheKey keyOf(int id)
{
    return ImageCacheKey(id);
}

} // namespace

TEST(ImageCacheKey, Texts)
{
    // The text joins id, path and two numbers with dots. An empty path leaves two dots in a row,
    // and the last number is 1 for a key built from an id or a path but 0 for a default key.
    EXPECT_EQ(ImageCacheKey(5).toString(), QStringLiteral("5..0.1"));
    EXPECT_EQ(ImageCacheKey().toString(), QStringLiteral("0..0.0"));
    EXPECT_EQ(ImageCacheKey(-1).toString(), QStringLiteral("-1..0.1"));
    EXPECT_EQ(ImageCacheKey(7, "C:/a.jpg", 3, 3).toString(), QStringLiteral("7.C:/a.jpg.3.3"));
    EXPECT_EQ(ImageCacheKey(std::string("/p/x.jpg")).toString(), QStringLiteral("0./p/x.jpg.0.1"));
    EXPECT_NE(ImageCacheKey(7, "a", 1, 3).toString(), ImageCacheKey(7, "a", 2, 3).toString());
    EXPECT_FALSE(ImageCacheKey().isValid());
    // An owner alone makes a key valid, without id or path.
    ImageCacheKey ownerOnly;
    ownerOnly.setOwner(4);
    EXPECT_TRUE(ownerOnly.isValid());
    ImageCacheKey key;
    key.setPath("q");
    key.setId(2);
    key.setKind(3);
    EXPECT_EQ(key.path(), "q");
    EXPECT_EQ(key.id(), 2);
    EXPECT_EQ(key.kind(), 3);
}

TEST(PixmapCache, EvictsTheLeastRecentlyUsedOrRefuses)
{
    PixmapCache cache;
    // Each pixmap counts as 1 towards the maximum cost of 350, so this fills the cache exactly.
    for (int i = 1; i <= 350; ++i)
        ASSERT_TRUE(cache.insert(keyOf(i), pixmapOf(2, 2)));
    QPixmap found;
    ASSERT_TRUE(cache.find(keyOf(1), &found)); // 1 becomes the most recently used
    EXPECT_TRUE(cache.contains(keyOf(2)));     // contains does not make 2 younger
    EXPECT_TRUE(cache.insert(keyOf(351), pixmapOf(2, 2)));
    EXPECT_EQ(cache.count(), 350);
    EXPECT_TRUE(cache.contains(keyOf(1)));
    EXPECT_FALSE(cache.contains(keyOf(2)));
    // Entry 3 is still stored, as the next check of it shows: without a target this find() reports
    // false. ImageCaches::findById() differs and accepts a null target as a plain test for
    // presence.
    EXPECT_FALSE(cache.find(keyOf(3), nullptr));

    // From here a full cache refuses a new key instead of dropping an old entry.
    cache.evictWhenFull = false;
    EXPECT_FALSE(cache.insert(keyOf(352), pixmapOf(2, 2)));
    EXPECT_TRUE(cache.contains(keyOf(3)));
    EXPECT_EQ(cache.maxCost(), 350);

    // Replacing never adds a key. For a stored key it works even though the cache is full and
    // refuses inserts.
    EXPECT_FALSE(cache.replace(keyOf(999), pixmapOf(3, 3)));
    EXPECT_FALSE(cache.contains(keyOf(999)));
    EXPECT_TRUE(cache.replace(keyOf(3), pixmapOf(3, 3)));
    ASSERT_TRUE(cache.find(keyOf(3), &found));
    EXPECT_EQ(found.size(), QSize(3, 3));
    EXPECT_TRUE(cache.remove(keyOf(3)));
    cache.resetMaxCost();
    EXPECT_EQ(cache.maxCost(), 350);
}

TEST(PixmapCache, Thumbnails)
{
    PixmapCache cache;
    // Thumbnails are fitted into 180 x 136 with their proportions kept. For 640 x 512 the height
    // decides: 136 / 512 = 0.265625, and 640 times that is 170. For 1000 x 100 the width decides:
    // 0.18 gives 180 x 18.
    const struct
    {
        QSize in, out;
    } table[] = {{{640, 512}, {170, 136}}, {{1000, 100}, {180, 18}}, {{180, 136}, {180, 136}}};
    int id = 1;
    for (const auto& row : table) {
        ASSERT_TRUE(cache.insertThumbnail(keyOf(id), pixmapOf(row.in.width(), row.in.height())));
        QPixmap stored;
        ASSERT_TRUE(cache.find(keyOf(id), &stored));
        EXPECT_EQ(stored.size(), row.out) << row.in.width();
        ++id;
    }
    EXPECT_TRUE(cache.replaceThumbnail(keyOf(1), pixmapOf(360, 272)));
    QPixmap stored;
    cache.find(keyOf(1), &stored);
    EXPECT_EQ(stored.size(), QSize(180, 136));
}

TEST(ImageCaches, ByIdAndByPath)
{
    ImageCaches caches;
    // Constructing the object makes it the one that instance() returns.
    EXPECT_EQ(ImageCaches::instance(), &caches);
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    for (int i = 1; i <= 64; ++i)
        ASSERT_TRUE(caches.insertById(i, image));
    // The lookup counts as a use even without a target, so entry 2 becomes the oldest of the 64.
    EXPECT_TRUE(caches.findById(1, nullptr));
    EXPECT_TRUE(caches.insertById(65, image)); // evicts the least recently used (2)
    EXPECT_FALSE(caches.findById(2, nullptr));
    QImage out;
    EXPECT_TRUE(caches.findById(65, &out));
    EXPECT_EQ(out, image);
    EXPECT_FALSE(caches.replaceById(999, image));
    EXPECT_TRUE(caches.replaceById(65, QImage(3, 3, QImage::Format_RGB32)));
    caches.findById(65, &out);
    EXPECT_EQ(out.size(), QSize(3, 3));
    EXPECT_TRUE(caches.insertByPath(QStringLiteral("/a.jpg"), image));
    EXPECT_TRUE(caches.findByPath(QStringLiteral("/a.jpg"), nullptr));
    EXPECT_TRUE(caches.replaceByPath(QStringLiteral("/a.jpg"), image));
    EXPECT_TRUE(caches.removeByPath(QStringLiteral("/a.jpg")));
    EXPECT_FALSE(caches.removeById(2));
    caches.clear();
    // Entry 1 had survived the eviction, so only clear() can have removed it.
    EXPECT_FALSE(caches.findById(1, nullptr));
}

TEST(PictureBytesCache, RefusesWhenFullAndStaysBoundedAcrossThreads)
{
    PictureBytesCache cache;
    for (int i = 0; i < 350; ++i)
        ASSERT_TRUE(cache.insertIfRoom(QString::number(i), {uint8_t(i)}));
    // Unlike the caches above, this one keeps what it has and turns the newcomer away.
    EXPECT_FALSE(cache.insertIfRoom(QStringLiteral("extra"), {1}));
    EXPECT_EQ(cache.count(), 350);
    EXPECT_TRUE(cache.contains(QStringLiteral("0"))); // nothing evicted
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(cache.copy(QStringLiteral("7"), &bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{7});
    EXPECT_TRUE(cache.remove(QStringLiteral("7")));
    EXPECT_FALSE(cache.copy(QStringLiteral("7"), &bytes));

    // Eight threads offer 100 entries each under distinct keys, 800 for 350 places. The check for
    // room and the insert must be one step under a lock: if two threads could both see the last
    // place free, more than 350 would be accepted.
    PictureBytesCache shared;
    std::atomic<int> accepted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&shared, &accepted, t] {
            for (int i = 0; i < 100; ++i)
                if (shared.insertIfRoom(QStringLiteral("%1-%2").arg(t).arg(i), {uint8_t(i)}))
                    accepted.fetch_add(1);
        });
    // The threads use shared and accepted by reference, so they must all end before the totals are
    // read and the objects go away.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(accepted.load(), 350);
    EXPECT_EQ(shared.count(), 350);
}
