// The local-folder proxies and delegates over a QFileSystemModel of a temporary folder.
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/model/localfiledelegates.h"
#include "app/model/localfoldermodels.h"
#include "app/model/thumbnailworkers.h"
#include "core/app/tserver.h"
#include "core/cache/imagecaches.h"
#include "platform/brixcontrol/brixtesting.h"
#include "platform/os/osdrives.h"
#include "tests/app/model/lists/fatal_model_tester.h"
#include "tests/app/model/lists/pool_blocker.h"
#include "tests/app/control/material/material_fixtures.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Tarvik;

namespace {

// A failed ASSERT_TRUE leaves only this helper: the failure is recorded, but the calling test goes
// on. The format is given outright, so the extension in the path does not decide how the picture
// is encoded.
void writePicture(const QString& path, QSize size = QSize(640, 480))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 40));
    ASSERT_TRUE(image.save(path, "JPEG"));
}

// The default content is a single byte, enough where only the name of the file matters. The QFile
// goes out of scope on return, which flushes and closes it before a model looks at the folder.
void touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The tests look into the program's shared cache with this key, so it has to equal the one the
// proxy builds for the same path. Only the UTF-8 text of the path varies; the other parts are
// fixed.
ImageCacheKey keyOf(const QString& path)
{
    return ImageCacheKey(0, path.toUtf8().toStdString(), 1, 0);
}

// The thumbnail changes among a spy's dataChanged (the file-system model reports its own
// changes of sizes and dates through the proxy too).
QList<QList<QVariant>> thumbnailChanges(const QSignalSpy& spy)
{
    // The third argument of dataChanged is its list of roles. The match is exact: a change that
    // names further roles, or none (which Qt takes as all roles), is not counted as a thumbnail
    // change.
    QList<QList<QVariant>> changes;
    for (const QList<QVariant>& args : spy)
        if (args.at(2).value<QVector<int>>() == QVector<int>({Qt::DecorationRole}))
            changes << args;
    return changes;
}

using ListFixtures::PoolBlocker;

// Another picture saved under a picture's name, as the analysis window saves (which tells the
// models of the path).
void savePictureOver(const QString& path)
{
    auto radiometric = MaterialFixtures::v1Picture(true);
    Tarvik::OfflinePicTakedMaterial material(*radiometric);
    // Only the path and the name are replaced; the rest of the file info stays as the material
    // reports it.
    TakedMaterialFileInfo info = material.getFileInfo();
    info.strFilePath = path.toStdString();
    info.strFileName = QFileInfo(path).fileName().toStdString();
    material.setFileInfo(info);
    material.cacheImages();
    ASSERT_TRUE(material.saveTakedMaterial(info.strFilePath));
}

// A file's thumbnail as the workers make it and the cache keeps it.
QImage cachedFormOfThumbnail(const QString& path)
{
    // The trip through QPixmap gives the expected image the same conversion as one read back from
    // the cache, so the two can be compared pixel by pixel. A result of 180 x 135 stays as it is;
    // any other size is fitted by the cache's own function.
    const QPixmap made = QPixmap::fromImage(ListDataFilterModel::loadThumbnail(path));
    return (made.size() == QSize(180, 135) ? made : PixmapCache::thumbnail(made)).toImage();
}

// A miss answers a null image, which differs from any real thumbnail. A check that the old picture
// is not cached therefore also holds while the cache has no entry for the path.
QImage cachedThumbnail(const QString& path)
{
    QPixmap pixmap;
    if (!TServer::pixmapCache()->find(keyOf(path), &pixmap))
        return {};
    return pixmap.toImage();
}

// Idle workers have finished their tasks, but the results they posted may still wait in this
// thread's event queue. A test that wants those delivered has to process events afterwards.
bool poolIdle()
{
    return ListFixtures::thumbnailWorkersIdle();
}

// A file-system model over a folder, loaded, with the list proxy on top.
class LocalFolderTest : public ::testing::Test
{
protected:
    // canonicalPath() resolves symbolic links, so the paths put together by the tests equal the
    // ones the model reports and the cache uses as keys. It answers an empty string for a folder
    // that does not exist, hence the check before it.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        folder = QDir(m_dir.path()).canonicalPath();
    }

    // Loads the folder into the file-system model and answers the proxy index of the folder.
    QPersistentModelIndex load(ListDataFilterModel& proxy)
    {
        // QFileSystemModel reads folders on a thread of its own and delivers the rows through the
        // event loop, so the wait has to process events. The folder needs at least one entry
        // beforehand: an empty one would run into the ten-second limit. Rows can still follow
        // after this returns, which is why the tests wait for their own row count as well.
        files.setRootPath(folder);
        proxy.setSourceModel(&files);
        const QModelIndex root = files.index(folder);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return files.rowCount(root) > 0 && !files.canFetchMore(root);
        }, 10000));
        return proxy.mapFromSource(root);
    }

    // The rows may stand in any order, so the names are sorted and the tests compare the content
    // of the folder, not its order.
    QStringList names(const ListDataFilterModel& proxy, const QModelIndex& parent) const
    {
        QStringList list;
        for (int row = 0; row < proxy.rowCount(parent); ++row)
            list << proxy.index(row, 0, parent).data(QFileSystemModel::FileNameRole).toString();
        list.sort();
        return list;
    }

    QString path(const QString& name) const { return folder + QLatin1Char('/') + name; }

    // The folder holding one picture, p.jpg, shown: the picture's row.
    QPersistentModelIndex showOnePicture(ListDataFilterModel& proxy)
    {
        // The picture has to exist before load(), which waits for a first row. The wait below is
        // an EXPECT because a fatal assertion cannot be used in a function that returns a value;
        // after a timeout the answered index is invalid, and callers check for that.
        writePicture(path(QStringLiteral("p.jpg")));
        const QPersistentModelIndex root = load(proxy);
        EXPECT_TRUE(QTest::qWaitFor([&] { return proxy.rowCount(root) == 1; }, 10000));
        return proxy.index(0, 0, root);
    }

    QString folder;
    // The proxies are made in the test bodies and go away before the fixture does, so this source
    // model outlives each of them.
    QFileSystemModel files;

private:
    QTemporaryDir m_dir;
};

} // namespace

// The recordings of the live window (".hrv") and other videos are rows beside the pictures:
// a recording folder lists its recordings, and its import and analysis take them.
TEST_F(LocalFolderTest, ListsFoldersLowerCasePicturesAndVideos)
{
    // Eight files and one folder give five rows. The upper-case endings a.JPG and x.HRV, the d.png
    // and the unfinished y.hrv.part are filtered out; b.jpg, c.jpeg, v.hrv, w.rv and the folder
    // remain.
    for (const char* name : {"a.JPG", "b.jpg", "c.jpeg", "d.png", "v.hrv", "w.rv", "x.HRV", "y.hrv.part"})
        touch(path(QLatin1String(name)));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
    ListDataFilterModel proxy;
    ListFixtures::FatalModelTester tester(&proxy);
    const QPersistentModelIndex root = load(proxy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.rowCount(root) == 5; }, 10000));
    EXPECT_EQ(names(proxy, root), QStringList({"b.jpg", "c.jpeg", "sub", "v.hrv", "w.rv"}));
    for (int row = 0; row < proxy.rowCount(root); ++row) {
        const QModelIndex entry = proxy.index(row, 0, root);
        // The ending "rv" covers both v.hrv and w.rv. The pixmaps are compared as images, since
        // QPixmap has no comparison of its content.
        if (entry.data(QFileSystemModel::FileNameRole).toString().endsWith(QLatin1String("rv")))
            EXPECT_EQ(entry.data(Qt::DecorationRole).value<QPixmap>().toImage(),
                      QPixmap(QStringLiteral(":/Editor/Button/Images/Button/video.png")).toImage());
    }

    // The row of the folder is searched by name because its place among the files is not fixed,
    // and it is held as a persistent index in case rows move.
    QPersistentModelIndex sub;
    for (int row = 0; row < proxy.rowCount(root); ++row)
        if (proxy.index(row, 0, root).data(QFileSystemModel::FileNameRole) == QLatin1String("sub"))
            sub = proxy.index(row, 0, root);
    ASSERT_TRUE(sub.isValid());
    EXPECT_EQ(sub.data(Qt::DecorationRole).value<QPixmap>().toImage(),
              QPixmap(QStringLiteral(":/Editor/Button/Images/Button/bigFolder.png")).toImage());
    EXPECT_EQ(sub.data(Qt::TextAlignmentRole).toInt(), 129);
    EXPECT_FALSE(sub.data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(int(proxy.flags(sub)), 49);
    // Column 1 of the same row has other flags than column 0 and carries no picture.
    EXPECT_EQ(int(proxy.flags(sub.sibling(sub.row(), 1))), 33);
    EXPECT_FALSE(sub.sibling(sub.row(), 1).data(Qt::DecorationRole).isValid());

    // The source model has a title for this column, but the proxy does not pass it on: the header
    // is empty until a title is set on the proxy itself.
    EXPECT_FALSE(proxy.headerData(0, Qt::Horizontal).isValid());
    EXPECT_TRUE(proxy.setHeaderData(0, Qt::Horizontal, QStringLiteral("Name"), Qt::DisplayRole));
    EXPECT_EQ(proxy.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(proxy.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 129);

    // The folder functions of a folder import.
    EXPECT_TRUE(containsMaterialFiles(folder));
    const std::vector<std::string> materials = collectMaterialFiles(folder);
    // The import functions follow the same rule as the list but leave the folder out: four paths
    // for the five rows. They are sorted because their order is not part of the check.
    QStringList collected;
    for (const std::string& material : materials)
        collected << QString::fromStdString(material);
    collected.sort();
    EXPECT_EQ(collected, QStringList({path("b.jpg"), path("c.jpeg"), path("v.hrv"), path("w.rv")}));
    // Nothing in here counts as material: the picture has an upper-case ending, and the other two
    // entries are folders that merely carry the names of a picture and a recording.
    QTemporaryDir upperOnly;
    touch(upperOnly.filePath(QStringLiteral("a.JPG")));
    QDir(upperOnly.path()).mkdir(QStringLiteral("x.jpg"));
    QDir(upperOnly.path()).mkdir(QStringLiteral("y.hrv"));
    EXPECT_FALSE(containsMaterialFiles(upperOnly.path()));
    QTemporaryDir recordings;
    touch(recordings.filePath(QStringLiteral("TR_001.hrv")));
    EXPECT_TRUE(containsMaterialFiles(recordings.path()));
}

TEST_F(LocalFolderTest, ThumbnailsLoadOnceAndArriveTogether)
{
    writePicture(path(QStringLiteral("p.jpg")));
    touch(path(QStringLiteral("x.jpg")), "not a picture");
    ListDataFilterModel proxy;
    const QPersistentModelIndex root = load(proxy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.rowCount(root) == 2; }, 10000));
    // The file-system model reorders its rows while it reads file details: hold persistent
    // indexes.
    QPersistentModelIndex picture, broken;
    // No event is processed inside this loop, so rows 0 and 1 stay where they are until both
    // persistent indexes are taken.
    for (int row = 0; row < 2; ++row) {
        const QPersistentModelIndex index = proxy.index(row, 0, root);
        (index.data(QFileSystemModel::FileNameRole) == QLatin1String("p.jpg") ? picture : broken) = index;
    }
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    // The rows can move again after a change is told, so the names are read as it is told.
    QList<QStringList> toldNames;
    QObject::connect(&proxy, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& first, const QModelIndex& last, const QVector<int>& roles) {
                         if (roles == QVector<int>({Qt::DecorationRole}))
                             toldNames << QStringList({first.data(QFileSystemModel::FileNameRole).toString(),
                                                       last.data(QFileSystemModel::FileNameRole).toString()});
                     });
    // The counter is shared by all models of the program and keeps the decodes of earlier tests,
    // so only the difference from here on means anything.
    const int decodesBefore = ListDataFilterModel::decodeCount();
    const QImage placeholder = QPixmap(QStringLiteral(":/Editor/Default/Images/Default/default_picture.svg")).toImage();
    // The first request for the picture queues the load and answers the placeholder straight away;
    // painting does not wait for the file.
    EXPECT_EQ(picture.data(Qt::DecorationRole).value<QPixmap>().toImage(), placeholder);
    for (int i = 0; i < 10; ++i)
        picture.data(Qt::DecorationRole);
    // Eleven requests have been made, yet one load is pending. The count holds even if the worker
    // has finished by now, because a result is taken in only when this thread processes events.
    EXPECT_EQ(proxy.pendingLoadCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !thumbnailChanges(changed).isEmpty(); }, 10000));
    EXPECT_EQ(ListDataFilterModel::decodeCount() - decodesBefore, 1);
    ASSERT_EQ(thumbnailChanges(changed).size(), 1);
    EXPECT_EQ(toldNames, QList<QStringList>({{QStringLiteral("p.jpg"), QStringLiteral("p.jpg")}}));
    const QPixmap thumbnail = picture.data(Qt::DecorationRole).value<QPixmap>();
    // 640 x 480 fitted into 180 x 136: the width limits the scale to 180 / 640 = 0.28125, and 480
    // x 0.28125 gives the height of 135.
    EXPECT_EQ(thumbnail.size(), QSize(180, 135));
    EXPECT_TRUE(TServer::pixmapCache()->contains(keyOf(path("p.jpg"))));

    // A file that cannot be decoded gets a cache entry like any other, and the loader answers the
    // error picture for it, not a null image.
    broken.data(Qt::DecorationRole);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TServer::pixmapCache()->contains(keyOf(path("x.jpg"))); }, 10000));
    EXPECT_EQ(ListDataFilterModel::loadThumbnail(path("x.jpg")),
              QImage(QStringLiteral(":/Editor/Default/Images/Default/default_picture_error.svg")));
}

TEST_F(LocalFolderTest, ResultsOfOneTurnBecomeOneChangePerRun)
{
    ListDataFilterModel proxy;
    for (int i = 0; i < 6; ++i)
        writePicture(path(QStringLiteral("r%1.jpg").arg(i)), QSize(32, 24));
    const QPersistentModelIndex root = load(proxy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.rowCount(root) == 6; }, 10000));
    // Sorting by name fixes the order, so row n holds the file with the number n and the rows fed
    // in below are known.
    proxy.sort(0);
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    // Rows 0, 1, 2 and 4 arrive in one turn: two runs.
    for (int row : {0, 1, 2, 4}) {
        const QString file = proxy.index(row, 0, root).data(QFileSystemModel::FilePathRole).toString();
        // The signal that carries a loaded thumbnail is emitted by hand, so the test decides which
        // rows arrive in the same turn. The workers and the content of the files play no part.
        emit proxy.signalFileImageUpdate(QImage(10, 10, QImage::Format_RGB32), file, true);
    }
    // The change is not told from inside the signal: it is put off to the event loop, which is
    // what lets neighbouring rows be joined.
    EXPECT_TRUE(thumbnailChanges(changed).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnailChanges(changed).size() >= 2; }, 10000));
    // The wait ends at the second change. One more pass through the events brings out a surplus
    // third one, which the exact count would then catch.
    QCoreApplication::processEvents();
    ASSERT_EQ(thumbnailChanges(changed).size(), 2);
    std::vector<std::pair<int, int>> runs;
    for (const auto& args : thumbnailChanges(changed))
        runs.emplace_back(args.at(0).toModelIndex().row(), args.at(1).toModelIndex().row());
    // The order in which the runs are told is left open. Row 3 did not arrive, so it splits the
    // rows into 0 to 2 and 4 to 4.
    std::sort(runs.begin(), runs.end());
    EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 2}, {4, 4}}));

    // Removing three rows at once drops the thumbnails of all three.
    for (int row = 0; row < 3; ++row)
        ASSERT_TRUE(TServer::pixmapCache()->contains(
            keyOf(proxy.index(row, 0, root).data(QFileSystemModel::FilePathRole).toString())));
    QStringList removed;
    for (int row = 0; row < 3; ++row)
        removed << proxy.index(row, 0, root).data(QFileSystemModel::FilePathRole).toString();
    // The slot is called directly, with both ends of the range included: 0 and 2 mean three rows.
    // The files stay on disk and in the model.
    proxy.onUpDateImageCache(root, 0, 2);
    for (const QString& file : removed)
        EXPECT_FALSE(TServer::pixmapCache()->contains(keyOf(file))) << file.toStdString();
}

// What arrives is cached at the thumbnail size: a worker's fitted thumbnail as it is, anything
// else fitted into 180 x 136.
TEST_F(LocalFolderTest, ArrivedThumbnailsAreCachedFitted)
{
    writePicture(path(QStringLiteral("t.jpg")), QSize(16, 12));
    ListDataFilterModel proxy;
    const QPersistentModelIndex root = load(proxy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.rowCount(root) == 1; }, 10000));
    // 64 x 48 is enlarged by 180 / 64 = 2.8125 and 400 x 300 is reduced by 180 / 400 = 0.45; both
    // become 180 x 135. 120 x 136 already fills the full height and is kept, although it is
    // narrower than the limit.
    const struct
    {
        QSize arrived;
        QSize cached;
    } cases[] = {{{180, 135}, {180, 135}}, {{120, 136}, {120, 136}}, {{64, 48}, {180, 135}}, {{400, 300}, {180, 135}}};
    for (const auto& c : cases) {
        QImage image(c.arrived, QImage::Format_RGB32);
        image.fill(QColor(30, 120, 200));
        // The entry of the previous case is taken out, so what is found below can only come from
        // this arrival.
        TServer::pixmapCache()->remove(keyOf(path("t.jpg")));
        emit proxy.signalFileImageUpdate(image, path("t.jpg"), true);
        QPixmap cached;
        // No event has been processed since the signal was emitted: the thumbnail is in the cache
        // as soon as the emit returns, and only the repaint comes later.
        ASSERT_TRUE(TServer::pixmapCache()->find(keyOf(path("t.jpg")), &cached));
        EXPECT_EQ(cached.size(), c.cached) << c.arrived.width() << "x" << c.arrived.height();
        // An image that needed no fitting must come through with its pixels unchanged. It is
        // converted back first because a pixmap may hold it in another format.
        if (c.arrived == c.cached)
            EXPECT_EQ(cached.toImage().convertToFormat(QImage::Format_RGB32), image);
    }
}

TEST_F(LocalFolderTest, LoadsOfAFolderLeftOrAModelGoneDoNothing)
{
    for (int i = 0; i < 20; ++i)
        writePicture(path(QStringLiteral("g%1.jpg").arg(i)), QSize(1600, 1200));
    {
        // The proxy is made on the heap so that it can be deleted at a chosen moment, while its
        // loads are still queued.
        auto* proxy = new ListDataFilterModel;
        const QPersistentModelIndex root = load(*proxy);
        ASSERT_TRUE(QTest::qWaitFor([&] { return proxy->rowCount(root) == 20; }, 10000));
        int delivered = 0;
        // The guard is the context of the connection. It is declared after the counter and so goes
        // away first, cutting the connection before the counter the lambda writes to is gone.
        QObject guard;
        QObject::connect(proxy, &ListDataFilterModel::signalFileImageUpdate, &guard, [&] { ++delivered; });
        const int before = ListDataFilterModel::decodeCount();
        // With the workers held, none of the 20 loads can start before the proxy is deleted. They
        // run only after release(), when their model is already gone.
        PoolBlocker blocker;
        for (int row = 0; row < 20; ++row)
            proxy->index(row, 0, root).data(Qt::DecorationRole);
        EXPECT_EQ(proxy->pendingLoadCount(), 20);
        delete proxy;
        blocker.release();
        // The order matters: once the workers are idle, whatever they posted is in the queue, and
        // the pass through the events that follows would deliver it.
        ASSERT_TRUE(QTest::qWaitFor(poolIdle, 20000));
        QCoreApplication::processEvents();
        EXPECT_EQ(delivered, 0);
        EXPECT_EQ(ListDataFilterModel::decodeCount(), before);
    }
    // A new folder shown: the queued loads of the old one skip their decoding, and the rows
    // ask again when painted.
    ListDataFilterModel proxy;
    const QPersistentModelIndex root = load(proxy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.rowCount(root) == 20; }, 10000));
    const int before = ListDataFilterModel::decodeCount();
    {
        // The blocker is released at the end of this block, after the generation has moved on, so
        // each of the 20 loads finds itself out of date when its turn comes.
        PoolBlocker blocker;
        for (int row = 0; row < 20; ++row)
            proxy.index(row, 0, root).data(Qt::DecorationRole);
        proxy.advanceFolderGeneration();
    }
    // Skipped loads still report back and leave the pending count. If they stayed in it, their
    // rows would count as loading and could not ask again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.pendingLoadCount() == 0; }, 20000));
    EXPECT_EQ(ListDataFilterModel::decodeCount(), before);
    proxy.index(0, 0, root).data(Qt::DecorationRole);
    EXPECT_EQ(proxy.pendingLoadCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.pendingLoadCount() == 0; }, 20000));
    // Exactly one decode more than before: the new request was carried out, and none of the 20 old
    // loads was decoded late.
    EXPECT_EQ(ListDataFilterModel::decodeCount(), before + 1);
}

TEST_F(LocalFolderTest, DelegatesReportClicks)
{
    writePicture(path(QStringLiteral("p.jpg")), QSize(16, 12));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("dir")));
    ListDataFilterModel proxy;
    const QPersistentModelIndex root = load(proxy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.rowCount(root) == 2; }, 10000));
    // The order by name puts the folder in row 0 and the picture in row 1; the numbers in the
    // expected reports rely on that.
    proxy.sort(0);
    const QPersistentModelIndex folderRow = proxy.index(0, 0, root);
    const QPersistentModelIndex pictureRow = proxy.index(1, 0, root);
    ASSERT_EQ(folderRow.data(QFileSystemModel::FileNameRole).toString(), QStringLiteral("dir"));

    // Every signal adds a text with its name and row. The texts are compared joined by semicolons,
    // so a second, unwanted report fails a case as surely as a missing one.
    QStringList reports;
    QObject::connect(&proxy, &ListDataFilterModel::signalSelectItemChanged, [&](QModelIndex i) { reports << QStringLiteral("select %1").arg(i.row()); });
    QObject::connect(&proxy, &ListDataFilterModel::signalSelIntervalItem, [&](QModelIndex i) { reports << QStringLiteral("interval %1").arg(i.row()); });
    QObject::connect(&proxy, &ListDataFilterModel::signalSetItemSelectedWithLeftBtn, [&](QModelIndex i) { reports << QStringLiteral("left %1").arg(i.row()); });
    QObject::connect(&proxy, &ListDataFilterModel::signalSetItemSelectedWithRightBtn, [&](QModelIndex i) { reports << QStringLiteral("right %1").arg(i.row()); });
    QObject::connect(&proxy, &ListDataFilterModel::signalItemDbDirClicked, [&](QModelIndex i) { reports << QStringLiteral("dir %1").arg(i.row()); });
    QObject::connect(&proxy, &ListDataFilterModel::signalItemDbFileClicked, [&](QString p) { reports << QStringLiteral("file ") + p; });

    struct Row {
        const char* name;
        int column;
        QEvent::Type type;
        QPoint at;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool onPicture;
        QString detail;    // detail table's report
        QString grid;      // thumbnail grid's report (column 0 only)
    };
    const auto press = QEvent::MouseButtonPress;
    const auto dbl = QEvent::MouseButtonDblClick;
    // The same point means different things to the two delegates: (10, 20) lies on the check box
    // of the detail table but on the plain area of the grid, and (165, 10) the other way round. A
    // click on the check box reports "select", as Ctrl does anywhere in the cell, while a plain
    // click reports "left".
    const Row table[] = {
        {"detail check box", 0, press, {10, 20}, Qt::LeftButton, {}, true, "select 1", "left 1"},
        {"grid check box", 0, press, {165, 10}, Qt::LeftButton, {}, true, "left 1", "select 1"},
        {"Ctrl", 0, press, {100, 30}, Qt::LeftButton, Qt::ControlModifier, true, "select 1", "select 1"},
        {"Shift", 0, press, {100, 30}, Qt::LeftButton, Qt::ShiftModifier, true, "interval 1", "interval 1"},
        {"plain", 0, press, {100, 30}, Qt::LeftButton, {}, true, "left 1", "left 1"},
        {"right in column 0", 0, press, {100, 30}, Qt::RightButton, {}, true, "", "right 1"},
        {"right in column 2", 2, press, {100, 30}, Qt::RightButton, {}, true, "right 1", ""},
        {"double click on the check box", 0, dbl, {10, 20}, Qt::LeftButton, {}, true, "", "file " + path("p.jpg")},
        {"double click on a folder", 0, dbl, {100, 30}, Qt::LeftButton, {}, false, "dir 0", "dir 0"},
        {"double click on a picture", 0, dbl, {100, 30}, Qt::LeftButton, {}, true, "file " + path("p.jpg"), "file " + path("p.jpg")},
    };
    LocalDetailInfoDelegate detail;
    LocalFilesDelegate grid;
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const QModelIndex base = row.onPicture ? pictureRow : folderRow;
        const QModelIndex target = base.sibling(base.row(), row.column);
        QMouseEvent event(row.type, row.at, row.button, row.button, row.modifiers);
        QStyleOptionViewItem option;
        // The cell starts at the origin, so the points of the table are positions inside the cell.
        option.rect = QRect(0, 0, 177, 165);
        reports.clear();
        // The event goes straight to the delegate, so no view or window is needed. What counts is
        // the signals the proxy sends.
        detail.editorEvent(&event, &proxy, option, target);
        EXPECT_EQ(reports.join(QLatin1Char(';')), row.detail);
        // The grid has no further columns: the case in column 2, which expects no text from it, is
        // left out for the grid.
        if (row.column == 0 || !row.grid.isEmpty()) {
            reports.clear();
            grid.editorEvent(&event, &proxy, option, target);
            EXPECT_EQ(reports.join(QLatin1Char(';')), row.grid);
        }
    }
    EXPECT_TRUE(grid.checkBoxMode);
    EXPECT_TRUE(grid.showFullName);
    EXPECT_FALSE(grid.showColorTag || grid.showKindIcons || grid.showHoverBand);
    EXPECT_EQ(detail.sizeHint(QStyleOptionViewItem(), pictureRow), QSize(360, 48));
    EXPECT_FALSE(detail.sizeHint(QStyleOptionViewItem(), QModelIndex()).isValid());
}

// Months, days, hours and minutes of one digit are padded to two, a text already padded comes back
// unchanged, and a text in another layout gives an empty string.
TEST(LocalDetailInfoDelegateTest, DateTexts)
{
    EXPECT_EQ(LocalDetailInfoDelegate::dateText(QStringLiteral("2023/5/7 9:5")), QStringLiteral("2023/05/07 09:05"));
    EXPECT_EQ(LocalDetailInfoDelegate::dateText(QStringLiteral("2023/12/17 19:45")), QStringLiteral("2023/12/17 19:45"));
    EXPECT_TRUE(LocalDetailInfoDelegate::dateText(QStringLiteral("07.05.2023")).isEmpty());
}

TEST_F(LocalFolderTest, TreeListsFoldersWithTheirIcons)
{
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("cd")));
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("stick")));
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("deep/inner")));
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("flat")));
    touch(path(QStringLiteral("flat/f.jpg")));
    touch(path(QStringLiteral("file.jpg")));
    // Ordinary folders are made to pass for drives, so the test depends on no real hardware. The
    // types are set before the tree is asked about the folders.
    Os::TestControl::setDriveType(path(QStringLiteral("cd")), Os::DriveCdRom);
    Os::TestControl::setDriveType(path(QStringLiteral("stick")), Os::DriveRemovable);
    TreeDataFilterModel tree;
    files.setRootPath(folder);
    tree.setSourceModel(&files);
    const QModelIndex sourceRoot = files.index(folder);
    // The source holds five entries, the tree three: file.jpg is left out as a file and the folder
    // marked as a CD drive for its type.
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(sourceRoot) == 5; }, 10000));
    const QPersistentModelIndex root = tree.mapFromSource(sourceRoot);
    QStringList listed;
    QMap<QString, QPersistentModelIndex> rows;
    for (int row = 0; row < tree.rowCount(root); ++row) {
        const QModelIndex index = tree.index(row, 0, root);
        listed << index.data().toString();
        rows.insert(index.data().toString(), index);
    }
    listed.sort();
    EXPECT_EQ(listed, QStringList({"deep", "flat", "stick"}));
    EXPECT_EQ(tree.columnCount(root), 1);
    EXPECT_TRUE(tree.hasChildren(rows.value("deep")));
    // This folder holds a file but no folder, and files do not count as children in the tree.
    EXPECT_FALSE(tree.hasChildren(rows.value("flat")));
    EXPECT_EQ(rows.value("deep").data(Qt::ToolTipRole).toString(), QString());
    const QIcon stick = rows.value("stick").data(Qt::DecorationRole).value<QIcon>();
    const QIcon plain = rows.value("flat").data(Qt::DecorationRole).value<QIcon>();
    // The two icons are told apart by their sizes: 24 pixels for the removable drive, 18 for an
    // ordinary folder.
    EXPECT_EQ(stick.availableSizes(), QList<QSize>{QSize(24, 24)});
    EXPECT_EQ(plain.availableSizes(), QList<QSize>{QSize(18, 18)});
    // The types were set through static calls and outlast the fixture, so they are cleared for the
    // tests that follow.
    Os::TestControl::clearDriveTypes();
}

// The tree keeps a folder's answer between layouts; rows that the file-system model reports
// added to or removed from a folder it watches make the tree read that folder again, and an
// answer older than the limit is read again too.
TEST_F(LocalFolderTest, TreeReadsAFolderAgainWhenItsRowsChange)
{
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("flat")));
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("unwatched")));
    touch(path(QStringLiteral("flat/f.jpg")));
    TreeDataFilterModel tree;
    // The limit is given in milliseconds. With an hour no answer grows too old during the test, so
    // a new answer can only come from a reported change.
    tree.setFolderAnswerLimit(3600 * 1000);
    files.setRootPath(folder);
    tree.setSourceModel(&files);
    const QModelIndex sourceRoot = files.index(folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(sourceRoot) == 2; }, 10000));
    // The model loads and watches a folder once its rows are fetched.
    const QModelIndex sourceFlat = files.index(path(QStringLiteral("flat")));
    files.fetchMore(sourceFlat);
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(sourceFlat) == 1; }, 10000));
    const QPersistentModelIndex flat = tree.mapFromSource(sourceFlat);
    const QPersistentModelIndex unwatched
        = tree.mapFromSource(files.index(path(QStringLiteral("unwatched"))));
    ASSERT_TRUE(flat.isValid() && unwatched.isValid());
    // These two calls also make the tree read both folders and keep the answers. Without them the
    // later checks would be first reads and say nothing about kept answers.
    EXPECT_FALSE(tree.hasChildren(flat));
    EXPECT_FALSE(tree.hasChildren(unwatched));

    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("flat/sub/deep")));
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("unwatched/sub")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.hasChildren(flat); }, 20000));
    // The index is looked up anew on each call, because the folder appears, is removed and appears
    // again during the test. It is invalid while the model or the tree does not have the folder.
    auto subIndex = [&] {
        const QModelIndex source = files.index(path(QStringLiteral("flat/sub")));
        return source.isValid() ? tree.mapFromSource(source) : QModelIndex();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return subIndex().isValid(); }, 20000));
    EXPECT_TRUE(tree.hasChildren(subIndex()));
    // Nothing reported the unwatched folder's change: its answer is the one read.
    EXPECT_FALSE(tree.hasChildren(unwatched));
    // A limit of zero makes the kept answer too old at once, so the folder made earlier is now
    // found. The hour is set again afterwards, to leave the steps below to reported changes alone.
    tree.setFolderAnswerLimit(0);
    EXPECT_TRUE(tree.hasChildren(unwatched));
    tree.setFolderAnswerLimit(3600 * 1000);

    ASSERT_TRUE(QDir(path(QStringLiteral("flat/sub"))).removeRecursively());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tree.hasChildren(flat); }, 20000));
    // A removed folder takes its answer along: one made again under its name is read anew.
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("flat/sub")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return subIndex().isValid(); }, 20000));
    // The first "sub" held a folder and the new one is empty: an answer kept from the old one
    // would still say that it has children.
    EXPECT_FALSE(tree.hasChildren(subIndex()));
}

// The list hands its size and date sorts to the file-system model it shares with the tree;
// the tree keeps its folders in name order (case ignored) whatever the list's order.
TEST_F(LocalFolderTest, TreeKeepsNameOrderWhileTheListSortsBySizeOrDate)
{
    // The capital B checks that case is ignored: an order by character code would give "B a c d".
    for (const char* name : {"c", "B", "a", "d"})
        ASSERT_TRUE(QDir(folder).mkpath(QLatin1String(name)));
    touch(path(QStringLiteral("small.jpg")), "x");
    touch(path(QStringLiteral("big.jpg")), QByteArray(4096, 'x'));
    TreeDataFilterModel tree;
    ListDataFilterModel list;
    // The list and the tree stand on the same file-system model, so a sort handed down by the list
    // moves the very rows the tree reads.
    const QPersistentModelIndex listRoot = load(list);
    tree.setSourceModel(&files);
    const QModelIndex sourceRoot = files.index(folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(sourceRoot) == 6; }, 10000));
    const QPersistentModelIndex treeRoot = tree.mapFromSource(sourceRoot);
    const auto treeOrder = [&] {
        QStringList listed;
        for (int row = 0; row < tree.rowCount(treeRoot); ++row)
            listed << tree.index(row, 0, treeRoot).data().toString();
        return listed.join(QLatin1Char(' '));
    };
    struct Case
    {
        int column;
        Qt::SortOrder order;
    };
    // The last case turns the list's name order round, which the tree must not follow either.
    for (const Case& c : {Case{1, Qt::DescendingOrder}, Case{3, Qt::DescendingOrder}, Case{1, Qt::AscendingOrder},
                          Case{3, Qt::AscendingOrder}, Case{0, Qt::DescendingOrder}}) {
        list.sort(c.column, c.order);
        // Reordering that was put off to the event loop has to happen before the orders are
        // compared.
        QCoreApplication::processEvents();
        // Four folders and two pictures: a sort must not lose or add rows of the list.
        EXPECT_EQ(list.rowCount(listRoot), 6) << "column " << c.column << " order " << c.order;
        EXPECT_EQ(treeOrder(), QStringLiteral("a B c d")) << "column " << c.column << " order " << c.order;
    }
}

namespace {

// On Linux the nice value belongs to a single thread, so the question is put with the id of the
// calling thread. The same function thus answers for a worker inside a task and for the GUI thread
// in the test body.
int ownNiceValue()
{
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
}

} // namespace

// The thumbnail workers run below the GUI thread, take no task while held, run the held ones
// once released, and drop what is still queued when stopped.
TEST(ThumbnailWorkersTest, RunBelowTheGuiThreadAndStopCleanly)
{
    ThumbnailWorkers* program = ThumbnailWorkers::instance();
    ASSERT_NE(program, nullptr);
    EXPECT_GE(program->workerCount(), 2u);
    // Nice values run from -20 to 19, so -100 can only mean that the task has not run yet. The
    // task holds its own share of the number and may still write to it if the wait fails and the
    // test returns first.
    auto workerNice = std::make_shared<std::atomic<int>>(-100);
    program->enqueue([workerNice] { workerNice->store(ownNiceValue()); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return workerNice->load() != -100; }, 10000));
    // The system caps nice values at 19, so the expected sum is capped too. The call on this line
    // runs on the test's own thread and gives the value the workers start from.
    EXPECT_EQ(workerNice->load(), std::min(19, ownNiceValue() + ThumbnailWorkers::kNiceIncrement));

    auto ran = std::make_shared<std::atomic<int>>(0);
    {
        ThumbnailWorkers group(2);
        // The group is held before anything is queued, so the six tasks are certain to be waiting
        // when idle() is asked; queued tasks count as work, not only running ones.
        group.hold(true);
        for (int i = 0; i < 6; ++i)
            group.enqueue([ran] { ran->fetch_add(1); });
        EXPECT_FALSE(group.idle());
        group.hold(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return group.idle(); }, 10000));
        EXPECT_EQ(ran->load(), 6);
        group.hold(true);
        for (int i = 0; i < 6; ++i)
            group.enqueue([ran] { ran->fetch_add(1); });
        // Stopping a held group drops its six waiting tasks, and the task added afterwards is not
        // accepted. Nothing is left, so the group is idle without any wait.
        group.stop();
        group.enqueue([ran] { ran->fetch_add(1); });
        EXPECT_TRUE(group.idle());
    }
    // Checked after the group is destroyed: only the first six tasks ran, not the six dropped ones
    // nor the late one, which would make up to 13.
    EXPECT_EQ(ran->load(), 6);
}

// A picture saved over its file shows the new picture's thumbnail at once: the save forgets
// the cached thumbnail of its path and the row asks for the new one.
TEST_F(LocalFolderTest, ASavedPictureShowsItsNewThumbnail)
{
    ListDataFilterModel proxy;
    const QPersistentModelIndex picture = showOnePicture(proxy);
    ASSERT_TRUE(picture.isValid());
    const QImage placeholder = QPixmap(QStringLiteral(":/Editor/Default/Images/Default/default_picture.svg")).toImage();
    picture.data(Qt::DecorationRole);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TServer::pixmapCache()->contains(keyOf(path("p.jpg"))); }, 10000));
    const QImage before = picture.data(Qt::DecorationRole).value<QPixmap>().toImage();
    // The row must show a real thumbnail before the save. With the placeholder here, the later
    // check for a changed picture could pass on the old one.
    ASSERT_NE(before, placeholder);

    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    savePictureOver(path(QStringLiteral("p.jpg")));
    const QImage expected = cachedFormOfThumbnail(path("p.jpg"));
    // This guards the test itself: if both pictures gave the same thumbnail, a stale one could not
    // be told from a new one.
    ASSERT_NE(expected, before) << "the saved picture looks like the old one";
    QImage shown;
    // Each pass asks the row for its picture as a painting view would, which also starts the new
    // load. The placeholder shown meanwhile does not count as the new thumbnail.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        shown = picture.data(Qt::DecorationRole).value<QPixmap>().toImage();
        return shown != before && shown != placeholder;
    }, 10000)) << "the old thumbnail is still shown";
    EXPECT_EQ(shown.size(), expected.size());
    EXPECT_FALSE(thumbnailChanges(changed).isEmpty()) << "the row was not told to repaint";
}

// A load of the old picture that has read the file and whose result is still on its way when
// the save tells of the path puts nothing in the cache: the row loads the new picture.
TEST_F(LocalFolderTest, AThumbnailReadBeforeASaveIsNotCachedAfterIt)
{
    ListDataFilterModel proxy;
    const QPersistentModelIndex picture = showOnePicture(proxy);
    ASSERT_TRUE(picture.isValid());
    const QImage old = cachedFormOfThumbnail(path("p.jpg"));
    const QImage placeholder = QPixmap(QStringLiteral(":/Editor/Default/Images/Default/default_picture.svg")).toImage();
    // Taken after the direct load above, so that only the worker's decode is counted below.
    const int decodesBefore = ListDataFilterModel::decodeCount();
    {
        // While the workers are held, the load is certain to be pending and the placeholder shown.
        // The end of the block lets the worker go on and read the old file.
        PoolBlocker blocker;
        EXPECT_EQ(picture.data(Qt::DecorationRole).value<QPixmap>().toImage(), placeholder);
        ASSERT_EQ(proxy.pendingLoadCount(), 1);
    }
    // The worker decodes the old file and posts its result, which this thread does not take
    // in before the save (no event is delivered meanwhile).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // QTest::qWaitFor would process events and deliver the result too early, so this loop only
    // yields. The deadline keeps a stuck worker from hanging the test.
    while (!poolIdle() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(poolIdle());
    ASSERT_EQ(ListDataFilterModel::decodeCount(), decodesBefore + 1);
    // The file has been decoded but the load still counts as pending: its result sits in the event
    // queue, exactly the state in which the save has to strike.
    EXPECT_EQ(proxy.pendingLoadCount(), 1);
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    savePictureOver(path(QStringLiteral("p.jpg")));
    const QImage expected = cachedFormOfThumbnail(path("p.jpg"));
    ASSERT_NE(expected, old) << "the saved picture looks like the old one";

    // The old result arrives; the row is told to repaint and loads the new picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.pendingLoadCount() == 0; }, 10000));
    // Either an empty cache or the new picture is right at this point, depending on how far the
    // new load has come; only the old picture is wrong.
    EXPECT_TRUE(cachedThumbnail(path("p.jpg")) != old) << "the old picture was cached after the save";
    EXPECT_FALSE(thumbnailChanges(changed).isEmpty()) << "the row was not told to repaint";
    QImage shown;
    // The request inside the condition starts the load of the saved file if none is running, and
    // the wait ends once every pixel matches the expected thumbnail.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        shown = picture.data(Qt::DecorationRole).value<QPixmap>().toImage();
        return shown == expected;
    }, 10000)) << (shown == old ? "the old thumbnail is shown" : "the new thumbnail is not shown");
    EXPECT_TRUE(cachedThumbnail(path("p.jpg")) == expected) << "the cache does not hold the new picture";
}
