#include "app/ui/ExportReport/writer/resourcemanager.h"
#include "core/paths/locationssetting.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

namespace {

// A picture whose halves differ, so a scaled or swapped copy is told apart.
QImage twoTone(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(20, 60, 200));
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            image.setPixel(x, y, qRgb(230, 120, 10));
    return image;
}

// The numbering is program-wide and starts at 1: checked in a fresh run of this program
// (the death-test runner starts it anew with this test alone).
TEST(ResourceManager, NumberingIsSharedAndStartsAtOne)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            Tarvik::ResourceManager first;
            const QUrl a = first.addResource(QSizeF(2, 1), twoTone(40, 20));
            Tarvik::ResourceManager second;
            const QUrl b = second.addResource(QSizeF(2, 1), twoTone(40, 20));
            const bool named = QFileInfo(a.toLocalFile()).fileName() == "ReportPNG_1.png" &&
                               QFileInfo(b.toLocalFile()).fileName() == "ReportPNG_2.png";
            const bool inCache = QFileInfo(a.toLocalFile()).absolutePath() + "/" ==
                                 QDir(LocationsSetting::cacheDir()).absolutePath() + "/";
            const bool registered = first.contains(a) && !first.contains(b) &&
                                    first.resourceSize(b) == QSizeF(-1, -1) && first.resourceSize(a) == QSizeF(2, 1);
            std::exit(named && inCache && registered ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ResourceManager, ModesDecideTheStoredAndTheReadSize)
{
    Tarvik::ResourceManager scaled;
    scaled.setMode(1);
    const QUrl url = scaled.addResource(QSizeF(10, 5), twoTone(100, 30));
    ASSERT_FALSE(url.isEmpty());
    const QImage stored = QImage(url.toLocalFile());
    EXPECT_EQ(stored.size(), QSize(377, 188));
    EXPECT_EQ(scaled.image(url).size(), QSize(377, 188));
    EXPECT_EQ(QColor(stored.pixel(10, 100)), QColor(20, 60, 200));
    EXPECT_EQ(QColor(stored.pixel(360, 100)), QColor(230, 120, 10));

    Tarvik::ResourceManager own;
    const QUrl kept = own.addResource(QSizeF(1, 2), twoTone(100, 30));
    EXPECT_EQ(QImage(kept.toLocalFile()).size(), QSize(100, 30));
    EXPECT_EQ(own.readImage(kept).size(), QSize(100, 30));
    EXPECT_EQ(own.image(kept).size(), QSize(37, 75)); // scaled to the registered centimetres
    EXPECT_EQ(own.readBytes(kept).left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));

    // Unregistered URLs and missing files read as nothing.
    const QUrl stranger = QUrl::fromLocalFile(kept.toLocalFile() + ".other");
    EXPECT_TRUE(own.readBytes(stranger).isEmpty());
    EXPECT_TRUE(own.image(stranger).isNull());
    QFile::remove(kept.toLocalFile());
    EXPECT_TRUE(own.image(kept).isNull());
}

TEST(ResourceManager, FilesAreNeverOverwrittenAndFailuresRegisterNothing)
{
    Tarvik::ResourceManager manager;
    // Whatever stands at the next name - a file or a link - stays as it is.
    const int next = QFileInfo(Tarvik::ResourceManager::makeTempUrl().toLocalFile()).baseName().mid(10).toInt() + 1;
    const QString nextPath = LocationsSetting::cacheDir() + QString("ReportPNG_%1.png").arg(next);
    ASSERT_TRUE(QDir().mkpath(LocationsSetting::cacheDir()));
    QFile squatter(nextPath);
    ASSERT_TRUE(squatter.open(QIODevice::WriteOnly));
    squatter.write("not yours");
    squatter.close();
    EXPECT_TRUE(manager.addResource(QSizeF(1, 1), twoTone(8, 8)).isEmpty());
    ASSERT_TRUE(squatter.open(QIODevice::ReadOnly));
    EXPECT_EQ(squatter.readAll(), QByteArray("not yours"));
    squatter.close();

    const QString target = LocationsSetting::cacheDir() + "target.txt";
    QFile::remove(target);
    const QString linkPath = LocationsSetting::cacheDir() + QString("ReportPNG_%1.png").arg(next + 1);
    ASSERT_TRUE(QFile::link(target, linkPath));
    EXPECT_TRUE(manager.addResource(QSizeF(1, 1), twoTone(8, 8)).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target)); // the link was not followed
    QFile::remove(linkPath);
    QFile::remove(nextPath);

    // A folder nobody, root included, can write into.
    EXPECT_FALSE(manager.writeImage(QSizeF(1, 1), twoTone(8, 8), QUrl::fromLocalFile("/proc/ReportPNG_x.png")));
    EXPECT_FALSE(manager.contains(QUrl::fromLocalFile("/proc/ReportPNG_x.png")));
}

TEST(ResourceManager, ClearRemovesTheFilesAndAnUnusedManagerGoesQuietly)
{
    QString path;
    {
        Tarvik::ResourceManager manager;
        path = manager.addResource(QSizeF(1, 1), twoTone(8, 8)).toLocalFile();
        ASSERT_TRUE(QFileInfo::exists(path));
        manager.clear();
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_FALSE(manager.contains(QUrl::fromLocalFile(path)));
    }
    { Tarvik::ResourceManager unused; }
}

// Threads adding at once get names of their own.
TEST(ResourceManager, ConcurrentAddsGetDistinctNames)
{
    Tarvik::ResourceManager manager;
    const QImage picture = twoTone(4, 4);
    std::vector<std::vector<QUrl>> urls(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i)
                urls[size_t(t)].push_back(manager.addResource(QSizeF(1, 1), picture));
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<QString> names;
    for (const auto& list : urls)
        for (const QUrl& url : list) {
            EXPECT_FALSE(url.isEmpty());
            EXPECT_TRUE(manager.contains(url));
            names.insert(url.toLocalFile());
        }
    EXPECT_EQ(names.size(), 800u);
}

} // namespace
