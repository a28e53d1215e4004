/*
 * Tests the file, path, geometry and locale helpers against real files in a temporary folder. Disk
 * space, write failures and calls to the file manager are steered or recorded through the
 * TestControl classes of AtomicFile and Os, whose state outlives a test and is cleared in
 * TearDown. Most tests set up files with writeAll, call a helper and then check both its result
 * and what is left on disk. Several tests build on their own earlier steps, so the order of the
 * calls within a test matters.
 */
#include "core/files/atomicfile.h"
#include "core/files/filehelpers.h"
#include "platform/os/osservices.h"
#include "tests/fixtures/core_qt_print.h"
#include "tests/fixtures/ia_zip_fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this function, and the calling test goes on. The file is closed, and
// so flushed, when it goes out of scope on return.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FileHelpers : public ::testing::Test
{
protected:
    // Clears the write failures, the faked free space, the recording of reveals and their log, so
    // that the next test starts with none of them.
    void TearDown() override
    {
        AtomicFile::TestControl::reset();
        Os::TestControl::clearFreeBytes();
        Os::TestControl::recordReveals(false);
        Os::TestControl::clearRevealLog();
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(FileHelpers, CopyFileTo)
{
    writeAll(path("src.bin"), QByteArray(3000, 'q'));
    writeAll(path("old.bin"), "old contents");
    EXPECT_FALSE(copyFileTo(path("missing.bin"), path("x.bin"), true));
    EXPECT_TRUE(copyFileTo(path("src.bin"), path("src.bin"), true)); // itself: nothing copied
    // With false as the last argument an existing target is not replaced, and the call reports
    // failure.
    EXPECT_FALSE(copyFileTo(path("src.bin"), path("old.bin"), false));
    EXPECT_EQ(readAll(path("old.bin")), QByteArray("old contents"));

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("afolder")));
    // A folder as the source must fail before the target is touched, even though overwriting is
    // allowed.
    EXPECT_FALSE(copyFileTo(path("afolder"), path("old.bin"), true));
    EXPECT_EQ(readAll(path("old.bin")), QByteArray("old contents"));
    // The failure is meant for one write only: the same copy further down is expected to succeed
    // without a reset in between.
    AtomicFile::TestControl::failNthWrite(1);
    EXPECT_FALSE(copyFileTo(path("src.bin"), path("old.bin"), true));
    EXPECT_EQ(readAll(path("old.bin")), QByteArray("old contents"));

    EXPECT_TRUE(copyFileTo(path("src.bin"), path("old.bin"), true));
    EXPECT_EQ(readAll(path("old.bin")), QByteArray(3000, 'q'));
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // Sorted here so that the comparison does not depend on the order in which QDir lists. The
    // list also shows that the failed copies left neither x.bin nor a temporary file, while
    // afolder is missing because only files are listed.
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("old.bin"), QStringLiteral("src.bin")}));
}

TEST_F(FileHelpers, Geometry)
{
    // The segment runs from (0,0) to (10,10) and both ends belong to it. The point (11,11) lies on
    // the same line but beyond the end.
    const struct
    {
        double x, y;
        bool on;
    } points[] = {{5, 5, true}, {5, 6, false}, {6, 5, false}, {11, 11, false}, {0, 0, true}, {10, 10, true}};
    for (const auto& p : points)
        EXPECT_EQ(isPointOnSegment(p.x, p.y, 0, 0, 10, 10), p.on) << p.x << "," << p.y;

    // The first four numbers are two points of the line, the last two the point to project.
    // Horizontal, vertical and zero-length lines are the cases where the slope form would divide
    // by zero. With both line points equal, that point is the result.
    const QPointF horizontal = footOfPerpendicular(0, 2, 10, 2, 3, 7);
    EXPECT_DOUBLE_EQ(horizontal.x(), 3);
    EXPECT_DOUBLE_EQ(horizontal.y(), 2);
    const QPointF vertical = footOfPerpendicular(4, 0, 4, 10, 9, 6);
    EXPECT_DOUBLE_EQ(vertical.x(), 4);
    EXPECT_DOUBLE_EQ(vertical.y(), 6);
    const QPointF point = footOfPerpendicular(2, 3, 2, 3, 9, 9);
    EXPECT_EQ(point, QPointF(2, 3));
    // Elsewhere the slope form's result.
    const double x1 = 1, y1 = 2, x2 = 7, y2 = 5, px = 3, py = 8;
    // Here k = 3 / 6 = 0.5 and c = 5 - 3.5 = 1.5, so fx = (8 + 6 - 1.5) / 2.5 = 5 and fy = 4. The
    // step from (3,8) to (5,4) is at right angles to the line's (6,3).
    const double k = (y2 - y1) / (x2 - x1), c = y2 - x2 * k;
    const double fx = (py + px / k - c) / (k + 1 / k), fy = k * fx + c;
    const QPointF diagonal = footOfPerpendicular(x1, y1, x2, y2, px, py);
    // The tolerance leaves the helper free to use another formula whose last digits differ.
    EXPECT_NEAR(diagonal.x(), fx, 1e-9);
    EXPECT_NEAR(diagonal.y(), fy, 1e-9);
    for (const QPointF& p : {horizontal, vertical, point, diagonal})
        EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));

    EXPECT_DOUBLE_EQ(pointDistance(0, 0, 3, 4), 5);
    // One pixel is 0.75 points, and a whole result is written without decimals.
    EXPECT_EQ(pixelsToPointText(100), QStringLiteral("75pt"));
    EXPECT_EQ(pixelsToPointText(1), QStringLiteral("0.75pt"));
}

TEST_F(FileHelpers, FoldersAndRemoval)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("hidden")));
    writeAll(path("hidden/.hidden"), "x");
    // Hidden files do not count: a folder holding only .hidden is reported as empty.
    EXPECT_TRUE(isDirEmpty(path("hidden")));
    writeAll(path("hidden/visible"), "x");
    EXPECT_FALSE(isDirEmpty(path("hidden")));
    EXPECT_TRUE(dirExists(path("hidden")));
    // A path that exists but is a file is not a folder.
    EXPECT_FALSE(dirExists(path("hidden/visible")));
    EXPECT_TRUE(isFileReadable(path("hidden/visible")));
    EXPECT_TRUE(isFileWritable(path("hidden/visible")));
    EXPECT_FALSE(isFileReadable(path("nothing")));

    // The result tells whether a file was removed, so a missing one gives false.
    EXPECT_FALSE(removeFileIfExists(path("nothing")));
    EXPECT_TRUE(removeFileIfExists(path("hidden/visible")));
    EXPECT_FALSE(QFile::exists(path("hidden/visible")));
}

TEST_F(FileHelpers, UniqueFilePath)
{
    const QString folder = dir.path() + QLatin1Char('/');
    for (const char* name : {"a.rv", "a(1).rv", "a(2).rv", "x(12).jpg", "a.(1).rv", "notes"})
        writeAll(folder + QLatin1String(name), "x");
    // The number goes before the extension and counts up past the names in use: a.rv, a(1).rv and
    // a(2).rv exist, so a(3).rv is next.
    EXPECT_EQ(uniqueFilePath(folder + QStringLiteral("a.rv")), folder + QStringLiteral("a(3).rv"));
    // A number already in the name is raised, not followed by a second one: x(12).jpg leads to
    // x(13).jpg and not to x(12)(1).jpg.
    EXPECT_EQ(uniqueFilePath(folder + QStringLiteral("x(12).jpg")), folder + QStringLiteral("x(13).jpg"));
    EXPECT_EQ(uniqueFilePath(folder + QStringLiteral("a.(1).rv")), folder + QStringLiteral("a.(2).rv"));
    EXPECT_EQ(uniqueFilePath(folder + QStringLiteral("notes")), folder + QStringLiteral("notes(1)"));
    // A free path comes back unchanged, whereas a missing folder or an empty path gives an empty
    // string.
    EXPECT_EQ(uniqueFilePath(folder + QStringLiteral("free.rv")), folder + QStringLiteral("free.rv"));
    EXPECT_EQ(uniqueFilePath(folder + QStringLiteral("gone/a.rv")), QString());
    EXPECT_EQ(uniqueFilePath(QString()), QString());
}

TEST_F(FileHelpers, DiskSpaceAndReveal)
{
    const QString file = path("f.txt");
    // Exactly the required space is enough, and one byte less is not.
    Os::TestControl::setFreeBytes(kMinimumFreeSpace);
    EXPECT_TRUE(hasEnoughDiskSpace(file, kMinimumFreeSpace));
    EXPECT_TRUE(hasMinimumFreeSpace(file));
    Os::TestControl::setFreeBytes(kMinimumFreeSpace - 1);
    EXPECT_FALSE(hasEnoughDiskSpace(file, kMinimumFreeSpace));
    EXPECT_FALSE(hasMinimumFreeSpace(file));
    // When the free space is unknown, even a single byte counts as too much.
    Os::TestControl::setFreeBytes(std::nullopt);
    EXPECT_FALSE(hasEnoughDiskSpace(file, 1));
    // 2 to the power of 40 has only zeros in its lower 32 bits. Cut to 32 bits it would be 0, so
    // the request for 4294967295 bytes succeeds only if the comparison is made in 64 bits.
    Os::TestControl::setFreeBytes(1ull << 40);
    EXPECT_FALSE(hasEnoughDiskSpace(QString(), 1));
    EXPECT_TRUE(hasEnoughDiskSpace(file, 4294967295u));
    EXPECT_TRUE(isPathWritable(dir.path()));
    EXPECT_EQ(shortPathName(QStringLiteral("/a/b")), QStringLiteral("/a/b"));
    EXPECT_EQ(shortPathNameStd("/a/\xC3\xA4"), "/a/\xC3\xA4");

    writeAll(file, "x");
    // Recording must be on before the two calls. A folder goes out as ShowFolders and a file as
    // ShowItems, in the order of the calls.
    Os::TestControl::recordReveals(true);
    showInExplorer(dir.path());
    showInExplorer(file);
    const auto calls = Os::TestControl::revealLog();
    // Fatal on purpose, because the lines below index both entries.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, QStringLiteral("ShowFolders"));
    EXPECT_EQ(calls[1].method, QStringLiteral("ShowItems"));
    EXPECT_TRUE(calls[1].url.endsWith(QStringLiteral("/f.txt")));
}

TEST_F(FileHelpers, FilesBesideTheExecutable)
{
    // Kind 2 is no model. The build writes the real model files beside every test program,
    // which other test programs read at the same time: this test only reads them.
    EXPECT_TRUE(loadSuperResolutionModel(2)->empty());
    // Both results are alive during the comparison, so different pointers mean separate objects.
    // The empty result is not shared, unlike a loaded model.
    EXPECT_NE(loadSuperResolutionModel(2), loadSuperResolutionModel(2));
    for (int kind : {0, 1}) {
        QFile model(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                    QLatin1String(superResolutionModelFileName(kind)));
        ASSERT_TRUE(model.open(QIODevice::ReadOnly)) << model.fileName().toStdString();
        const QByteArray bytes = model.readAll();
        const auto first = loadSuperResolutionModel(kind);
        const auto second = loadSuperResolutionModel(kind);
        EXPECT_EQ(first, second); // shared, not copied
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(first->data()), int(first->size())), bytes);
    }

    // Starts at -1 so that the 0 expected below proves that a failed read sets the size too.
    int size = -1;
    EXPECT_FALSE(readFileOnce(path("absent"), &size));
    EXPECT_EQ(size, 0);
    writeAll(path("one"), "first file");
    writeAll(path("two"), "second");
    const std::shared_ptr<char> once = readFileOnce(path("one"), &size);
    ASSERT_TRUE(once);
    EXPECT_EQ(std::string(once.get(), size_t(size)), "first file");
    // The first file read successfully is kept: while it is held, another path gives the same
    // buffer and its size, the 10 bytes of "first file". The failed read of the absent file before
    // it was not kept.
    EXPECT_EQ(readFileOnce(path("two"), &size), once);
    EXPECT_EQ(size, 10);

    const std::vector<uint8_t> zip = iafixtures::twoFileZip();
    writeAll(path("VisfuseParam.bin"), QByteArray(reinterpret_cast<const char*>(zip.data()), int(zip.size())));
    const std::vector<uint8_t> expected = iafixtures::patternBytes(200, 1);
    EXPECT_EQ(readVisfuseParamsFrom(path("VisfuseParam.bin")),
              QByteArray(reinterpret_cast<const char*>(expected.data()), int(expected.size())));
    EXPECT_TRUE(readVisfuseParamsFrom(path("missing.bin")).isEmpty());
    writeAll(path("notzip.bin"), "plain text");
    EXPECT_TRUE(readVisfuseParamsFrom(path("notzip.bin")).isEmpty());
    const std::vector<uint8_t> huge = iafixtures::hugeEntryZip();
    writeAll(path("huge.bin"), QByteArray(reinterpret_cast<const char*>(huge.data()), int(huge.size())));
    // What is read from an entry is limited to 1 << 20 = 1,048,576 bytes. A shorter or empty
    // result passes as well.
    EXPECT_LE(readVisfuseParamsFrom(path("huge.bin")).size(), 1 << 20);
}

TEST_F(FileHelpers, AppendMatrixCsvUsesTheCLocale)
{
    const QLocale savedDefault;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    ASSERT_NE(german, nullptr) << "the locale de_DE.UTF-8 is missing (scripts/setup generates it)";
    char printed[16];
    // Proves that the German locale is really in force. Without this the test could pass in a
    // locale that writes a point anyway.
    std::snprintf(printed, sizeof printed, "%.2f", 2.5);
    EXPECT_STREQ(printed, "2,50"); // what a locale-following format would write
    const float values[] = {1.0f, 2.5f};
    const QString file = path("m.csv");
    // Called twice because the second call must add its row after the first and not replace the
    // file.
    EXPECT_TRUE(appendMatrixCsv(values, 2, 1, file.toStdString()));
    EXPECT_TRUE(appendMatrixCsv(values, 2, 1, file.toStdString()));
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(savedDefault);
    EXPECT_EQ(readAll(file), QByteArray("1.00,2.50,\r\n1.00,2.50,\r\n"));
    // Missing folders are not created, and the call fails.
    EXPECT_FALSE(appendMatrixCsv(values, 2, 1, path("no/such/folder/m.csv").toStdString()));
}

TEST_F(FileHelpers, TaggedValueCopiesOnlyWhatTheTypeUses)
{
    TaggedValue source;
    source.tag = 7;
    source.type = 4;
    source.value.pair[0] = 0x1111;
    source.value.pair[1] = 0x2222;
    TaggedValue target;
    // Fills the target with a known byte so that a copy of more than the type's own bytes would
    // show.
    std::memset(target.value.raw8, 0xAB, sizeof target.value.raw8);
    copyTaggedValue(target, source);
    EXPECT_EQ(target.tag, 7);
    EXPECT_EQ(target.value.pair[1], 0x2222);
    EXPECT_EQ(target.value.raw8[4], 0xAB); // beyond the type's bytes: untouched
    // For type 9 no byte of the value is copied, so the target keeps its 0x55 although the source
    // still holds 0x1111.
    source.type = 9;
    TaggedValue other;
    other.value.raw4[0] = 0x55;
    copyTaggedValue(other, source);
    EXPECT_EQ(other.value.raw4[0], 0x55);

    TaggedValueList list;
    list.lead = 3;
    // Only the number of entries copied is clamped. The count itself arrives as 255, so whoever
    // loops over the copy cannot use it as an array bound.
    list.count = 255; // more than the array holds: clamped
    list.entries[129].tag = 99;
    TaggedValueList copy;
    copyTaggedValueList(copy, list);
    EXPECT_EQ(copy.count, 255);
    EXPECT_EQ(copy.entries[129].tag, 99);

    auto block = std::make_unique<TaggedValueBlock>();
    block->head = 1;
    block->lists[2][129].tag = 5;
    auto blockCopy = std::make_unique<TaggedValueBlock>();
    // The copy leaves head alone: the target keeps 42 and does not take the source's 1, while the
    // lists are copied up to entry 129 of list 2.
    blockCopy->head = 42;
    copyTaggedValueBlock(*blockCopy, *block);
    EXPECT_EQ(blockCopy->head, 42u);
    EXPECT_EQ(blockCopy->lists[2][129].tag, 5);
}
