// A library material: its thumbnail (defaults, one background load, a load that outlives
// its material) and the record it takes.
#include "tests/app/control/library/data/librarydata_fixture.h"

#include "core/app/tserver.h"

#include <QSignalSpy>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace LibraryData;

namespace {

// The result of pixmapCache() is dereferenced unchecked, so the application's cache must exist
// before a test calls this.
PixmapCache& cache()
{
    return *Tarvik::TServer::pixmapCache();
}

// Loads through QPixmap and converts back, the same route as getThumbnail().toImage(), because
// QPixmap has no comparison by content while QImage compares pixels.
QImage pictureOf(const QString& resource)
{
    return QPixmap(resource).toImage();
}

// Occupies every worker of the application's pool until released.
class BlockedPool
{
public:
    // Enqueues one task per worker and returns only when that many have started. A started task
    // stays in its wait, so no worker can take two of them: with 4 workers, m_blocked reaches 4
    // only when all 4 are held. Work enqueued afterwards stays in the queue until release().
    BlockedPool()
    {
        Quillon::BackgroundWorkGroup& pool = Tarvik::applicationPointer()->context()->workerPool;
        m_workers = pool.workerCount();
        for (std::size_t i = 0; i < m_workers; ++i)
            pool.enqueue(nullptr, [this] {
                std::unique_lock<std::mutex> lock(m_mutex);
                ++m_blocked;
                m_changed.notify_all();
                // The wait gives up the mutex, which lets the other workers count themselves in
                // and lets release() set the flag.
                m_changed.wait(lock, [this] { return m_released; });
                ++m_left;
                m_changed.notify_all();
            });
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_blocked == m_workers; });
    }
    // Returns once every blocking task has left.
    ~BlockedPool()
    {
        // The tasks use this object's mutex and counters through the captured this, so the members
        // must outlive them. Releasing again after an earlier release() changes nothing.
        release();
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_left == m_workers; });
    }
    // May be called more than once and from another thread; the flag is never reset, so the pool
    // cannot be held again by the same object.
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::size_t m_workers = 0;
    std::size_t m_blocked = 0;
    std::size_t m_left = 0;
    bool m_released = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

} // namespace

// Adds nothing to its base; it gives these tests a suite name of their own.
class LibraryMaterial : public LibraryDataTest
{
};

TEST_F(LibraryMaterial, DefaultPicturesExistForEveryResourcePath)
{
    // A resource that is missing or cannot be decoded gives a null pixmap. Two null images compare
    // equal, so the picture comparisons in the other tests mean something only while these load.
    for (const char* name : {"default_picture_error", "default_electhermal_image", "default_offline_image",
                             "default_picture", "default_picture_empty", "default_real_time_image"}) {
        const QPixmap pixmap(QStringLiteral(":/Editor/Default/Images/Default/%1.svg").arg(QLatin1String(name)));
        EXPECT_FALSE(pixmap.isNull()) << name;
    }
    EXPECT_EQ(Material::defaultPicturePath(0), QStringLiteral(":/Editor/Default/Images/Default/default_picture_error.svg"));
    EXPECT_EQ(Material::defaultPicturePath(2), QStringLiteral(":/Editor/Default/Images/Default/default_electhermal_image.svg"));
    EXPECT_EQ(Material::defaultPicturePath(3), QStringLiteral(":/Editor/Default/Images/Default/default_offline_image.svg"));
    EXPECT_EQ(Material::defaultPicturePath(7), QStringLiteral(":/Editor/Default/Images/Default/default_picture.svg"));
}

TEST_F(LibraryMaterial, ThumbnailIsLoadedOnceInTheBackground)
{
    const QString path = filePath(QStringLiteral("big.jpg"));
    ASSERT_TRUE(writeJpeg(path, 1280, 960));
    Material material(11);
    material.setFilePath(path.toStdString());
    material.setType(2);
    // Attached before the first getThumbnail(), since that call is what starts the load and the
    // signal.
    QSignalSpy scaled(&material, &Material::signalImageScaled);

    // Two calls before the load ends: the default picture both times, one load.
    const QImage fallback = pictureOf(Material::defaultPicturePath(2));
    EXPECT_EQ(material.getThumbnail().toImage(), fallback);
    EXPECT_EQ(material.getThumbnail().toImage(), fallback);
    // The hook is static and counts loads for all materials together, so exact values here rely on
    // the count starting at 0 in each test.
    EXPECT_EQ(Material::TestHooks::loadsStarted(), 1);
    ASSERT_TRUE(waitFor([&] { return !material.isThumbnailPending(); }));
    EXPECT_EQ(scaled.count(), 1);
    QPixmap stored;
    ASSERT_TRUE(cache().find(material.thumbnailKey(), &stored));
    // The width is the tighter limit: 180/1280 = 0.1406 against 136/960 = 0.1417, so the height
    // becomes 960 * 180 / 1280 = 135.
    EXPECT_EQ(stored.size(), QSize(180, 135)) << "within 180x136, aspect kept";
    EXPECT_EQ(material.getThumbnail().toImage(), stored.toImage());
    // The third request was answered from the cache, so the count has not moved.
    EXPECT_EQ(Material::TestHooks::loadsStarted(), 1);

    // Gone from the cache with the material.
    material.removeThumbnail();
    EXPECT_FALSE(cache().contains(material.thumbnailKey()));
}

TEST_F(LibraryMaterial, DefaultPicturesWithoutOrBeforeALoad)
{
    const QString path = filePath(QStringLiteral("p.jpg"));
    ASSERT_TRUE(writeJpeg(path, 64, 48));

    // Type 0: the error picture, no load.
    Material broken(12);
    // The file exists and can be read, so the type alone must be what prevents the load.
    broken.setFilePath(path.toStdString());
    broken.setType(0);
    EXPECT_EQ(broken.getThumbnail().toImage(), pictureOf(Material::defaultPicturePath(0)));
    EXPECT_EQ(Material::TestHooks::loadsStarted(), 0);
    EXPECT_FALSE(broken.isThumbnailPending());
    // Type 0 gives 2 even though the file is there. The two materials below show the other
    // results: 1 for a file that is present, 0 for one that is not.
    EXPECT_EQ(broken.checkFileExists(), 2);

    // Material flag 2: the load reads nothing; the default stays, pending is cleared.
    Material unreadable(13);
    unreadable.setFilePath(path.toStdString());
    unreadable.setType(3);
    unreadable.setMaterialFlag(2);
    EXPECT_EQ(unreadable.getThumbnail().toImage(), pictureOf(Material::defaultPicturePath(3)));
    // A load that yields no picture must still clear the pending state, otherwise this wait runs
    // out.
    ASSERT_TRUE(waitFor([&] { return !unreadable.isThumbnailPending(); }));
    EXPECT_FALSE(cache().contains(unreadable.thumbnailKey()));
    EXPECT_EQ(unreadable.checkFileExists(), 1);

    // A missing file: the same.
    Material missing(14);
    missing.setFilePath(filePath(QStringLiteral("gone.jpg")).toStdString());
    // No type was set, so a new material is expected to show the picture of type 1.
    EXPECT_EQ(missing.getThumbnail().toImage(), pictureOf(Material::defaultPicturePath(1)));
    ASSERT_TRUE(waitFor([&] { return !missing.isThumbnailPending(); }));
    EXPECT_FALSE(cache().contains(missing.thumbnailKey()));
    EXPECT_EQ(missing.checkFileExists(), 0);
}

TEST_F(LibraryMaterial, DeletingAMaterialNeverWaitsForItsLoad)
{
    const QString path = filePath(QStringLiteral("q.jpg"));
    ASSERT_TRUE(writeJpeg(path, 320, 240));
    // Must come before getThumbnail(): with every worker held, the load can only sit in the queue
    // while the material is deleted.
    BlockedPool blocked;
    auto* material = new Material(15);
    material->setFilePath(path.toStdString());
    material->getThumbnail();
    ASSERT_TRUE(material->isThumbnailPending());
    // Copied now because the material cannot be asked once it is deleted.
    const ImageCacheKey key = material->thumbnailKey();
    // A delete that waited for its load would wait for ever behind the held workers: a guard
    // lets them go after 20 s, and the delete must have returned before, with the load still
    // held (a measured bound failed on good code whenever a loaded machine set the test aside).
    std::mutex mutex;
    std::condition_variable changed;
    bool deleted = false, guardLetGo = false;
    std::thread guard([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // Returns false only if 20 s pass with deleted still false. If the delete finishes first,
        // even before this wait begins, the predicate ends it at once.
        if (!changed.wait_for(lock, std::chrono::seconds(20), [&] { return deleted; })) {
            guardLetGo = true;
            blocked.release();
        }
    });
    delete material;
    {
        std::lock_guard<std::mutex> lock(mutex);
        deleted = true;
        // Read under the mutex the guard writes it with. This has to be EXPECT: an ASSERT would
        // return before the join, and destroying a joinable std::thread terminates the program.
        EXPECT_FALSE(guardLetGo) << "the delete returned only once the held load was let go";
    }
    changed.notify_all();
    // The guard refers to locals of this test, so it must end before they do.
    guard.join();
    // The load runs after its material is gone and touches nothing.
    blocked.release();
    EXPECT_TRUE(drainPosts());
    EXPECT_TRUE(drainPosts());
    EXPECT_FALSE(cache().contains(key));
}

TEST_F(LibraryMaterial, LoadFinishedAfterItsMaterialWentTouchesNothing)
{
    const QString path = filePath(QStringLiteral("r.jpg"));
    ASSERT_TRUE(writeJpeg(path, 320, 240));
    auto* material = new Material(16);
    material->setFilePath(path.toStdString());
    // The workers are free here, unlike in the test above, so the load may have reached any stage
    // when the delete comes.
    material->getThumbnail();
    // The picture is on its way to the GUI thread (or still being read) when the material goes.
    delete material;
    EXPECT_TRUE(drainPosts());
    EXPECT_TRUE(drainPosts());
    // Built by hand as the material is gone. It has to equal what thumbnailKey() gave for material
    // 16; if the key's make-up changes, this must follow, or the check would look up a key nobody
    // stores.
    EXPECT_FALSE(cache().contains(ImageCacheKey(16, std::string(), 1, 0)));
}

TEST_F(LibraryMaterial, SetSqlInfoKeepsWhatTheRecordLeavesEmpty)
{
    Material material(20);
    MaterialSql base;
    base.file_name = "a.jpg";
    base.file_dir = "/lib/a.jpg";
    base.pixel_width = 640;
    base.pixel_height = 480;
    base.material_flag = 1;
    base.color = 3;
    base.shoot_time = 1700000000;
    material.setSqlInfo({base, QImage()});

    // One row changes a copy of the material's current record and checks what is left after that
    // copy is taken.
    struct Case
    {
        const char* what;
        std::function<void(MaterialSql&)> change;
        std::function<void(const Material&)> check;
    };
    // The rows share one material, so their order matters: the width 0 row expects 640x480 and
    // must run before the row that sets 32x24.
    const Case cases[] = {
        {"empty name and path keep the old", [](MaterialSql& r) { r.file_name.clear(); r.file_dir.clear(); },
         [](const Material& m) {
             EXPECT_EQ(m.getFileName(), "a.jpg");
             EXPECT_EQ(m.getFilePath(), "/lib/a.jpg");
         }},
        {"width 0 keeps the size", [](MaterialSql& r) { r.pixel_width = 0; r.pixel_height = 100; },
         [](const Material& m) {
             // Width and height are taken as a pair: the record held 0x100, and the valid 100 is
             // dropped along with the 0.
             EXPECT_EQ(m.getPixelWidth(), 640);
             EXPECT_EQ(m.getPixelHeight(), 480);
         }},
        {"both non-zero replace the size", [](MaterialSql& r) { r.pixel_width = 32; r.pixel_height = 24; },
         [](const Material& m) {
             EXPECT_EQ(m.getPixelWidth(), 32);
             EXPECT_EQ(m.getPixelHeight(), 24);
         }},
        {"empty serial keeps the old", [](MaterialSql& r) { r.device_serial.clear(); },
         [](const Material& m) { EXPECT_EQ(m.getDeviceSerial(), "SN1"); }},
    };
    // Set before the loop so that the last row has an old serial to keep.
    material.setDeviceSerial("SN1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MaterialSql r = material.sqlInfo();
        c.change(r);
        material.setSqlInfo({r, QImage()});
        c.check(material);
    }

    // Taking the own record changes nothing and signals only the picture and the refresh.
    QSignalSpy tags(&material, &Material::signalColorTagChanged);
    QSignalSpy times(&material, &Material::signalShootTimeChanged);
    QSignalSpy assets(&material, &Material::signalSSIDChanged);
    QSignalSpy notes(&material, &Material::signalAnnotationChanged);
    QSignalSpy scaled(&material, &Material::signalImageScaled);
    QSignalSpy refreshed(&material, &Material::signalRemanentInfoRefreshed);
    material.setSqlInfo({material.sqlInfo(), QImage()});
    // Counts cannot be negative, so a sum of 0 means none of the four signals came.
    EXPECT_EQ(tags.count() + times.count() + assets.count() + notes.count(), 0);
    EXPECT_EQ(scaled.count(), 1);
    EXPECT_EQ(refreshed.count(), 1);

    // Changed values signal (new, old).
    MaterialSql r = material.sqlInfo();
    r.color = 5;
    r.shoot_time = 1700000500;
    r.asset_id = "A-7";
    r.annotation_flag = 1;
    material.setSqlInfo({r, QImage()});
    // Asserted, because indexing an empty spy below would be out of range.
    ASSERT_EQ(tags.count(), 1);
    // Argument 0 is the new value, 5 as Blue; argument 1 is the old one, 3 from the base record as
    // Yellow.
    EXPECT_EQ(tags[0][0].value<ColorTag>(), ColorTag_Blue);
    EXPECT_EQ(tags[0][1].value<ColorTag>(), ColorTag_Yellow);
    ASSERT_EQ(times.count(), 1);
    EXPECT_EQ(assets.count(), 1);
    ASSERT_EQ(notes.count(), 1);
    EXPECT_EQ(notes[0][1].value<AnnotationFlag>(), AnnotationFlag_None);
    material.setColorTag(5);
    EXPECT_EQ(tags.count(), 1) << "an unchanged colour tag emits nothing";

    // Material flag 3 with a picture: no thumbnail stays, both signals come.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Puts a thumbnail in the cache first, so that its absence after setSqlInfo() shows a removal,
    // although the call also brings a picture.
    material.setThumbnailImage(picture);
    ASSERT_TRUE(cache().contains(material.thumbnailKey()));
    r = material.sqlInfo();
    r.material_flag = 3;
    // Both spies already hold signals from the earlier records; cleared, a count of 1 belongs to
    // the next call alone.
    scaled.clear();
    refreshed.clear();
    material.setSqlInfo({r, picture});
    EXPECT_FALSE(cache().contains(material.thumbnailKey()));
    EXPECT_EQ(scaled.count(), 1);
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(material.getMaterialFlag(), 3);
}

TEST_F(LibraryMaterial, SignalsAreDeliveredQueuedWithTheirTypes)
{
    Material material(21);
    // A queued connection stores copies of the arguments by their meta type, and Qt cannot queue a
    // call whose types it does not know.
    for (const char* type : {"ColorTag", "AnnotationFlag", "time_t", "std::string"})
        EXPECT_NE(QMetaType::type(type), QMetaType::UnknownType) << type;
    QObject receiver;
    int calls = 0;
    std::string asset;
    QObject::connect(&material, &Material::signalSSIDChanged, &receiver,
                     [&](std::string now, std::string) { asset = now; ++calls; }, Qt::QueuedConnection);
    QObject::connect(&material, &Material::signalColorTagChanged, &receiver,
                     [&calls](ColorTag, ColorTag) { ++calls; }, Qt::QueuedConnection);
    QObject::connect(&material, &Material::signalShootTimeChanged, &receiver,
                     [&calls](time_t, time_t) { ++calls; }, Qt::QueuedConnection);
    QObject::connect(&material, &Material::signalAnnotationChanged, &receiver,
                     [&calls](AnnotationFlag, AnnotationFlag) { ++calls; }, Qt::QueuedConnection);
    // Each value differs from that of a fresh material, since a setter given an unchanged value
    // need not signal.
    material.setAssetId("x");
    material.setColorTag(2);
    material.setShootTime(5);
    material.setAnnotationFlag(1);
    // Still 0 because queued calls run only when the receiver's thread processes events, which
    // waitFor() brings about; then one call per signal makes 4.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(waitFor([&] { return calls == 4; }));
    // The text arrives intact after the setter has returned, as the queued call carries its own
    // copy.
    EXPECT_EQ(asset, "x");
}
