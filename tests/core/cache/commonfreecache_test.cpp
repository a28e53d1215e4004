/*
 * Checks a byte cache that keeps blocks in memory up to one limit and moves the oldest to files on
 * disk up to another. The fixture gives each test a temporary folder, a pretended amount of free
 * disk space and a message handler that records warnings, and make() builds a cache on that
 * folder. Block contents follow from a seed, so what comes back from memory or disk can be
 * compared with a block made again.
 */
#include "core/cache/commonfreecache.h"
#include "platform/os/osservices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr uint32_t kMiB = 1 << 20;
// Two blocks take 819200 bytes and fit in 1 MiB (1048576); three take 1228800 and do not. With the
// default limits the third insert is therefore the first to spill, and the ids and file counts
// below depend on it.
constexpr size_t kBlock = 400 * 1024;

// Byte i is seed + 7 * i cut to 8 bits: seed 1 gives 1, 8, 15. Two different seeds differ at every
// position, so mixed-up blocks cannot compare equal.
std::vector<uint8_t> block(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Global because a Qt message handler is a plain function pointer and cannot carry the fixture.
// The list outlives a test, so SetUp() empties it.
QStringList warnings;
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

class CacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixed so that the results do not depend on the real disk. The setting is process-wide,
        // hence the reset in TearDown().
        Os::TestControl::setFreeBytes(100ull * kMiB);
        warnings.clear();
        previous = qInstallMessageHandler(collectWarnings);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous);
        Os::TestControl::clearFreeBytes();
    }
    // Caches made in one test share the folder, and each counts its ids from 1, so their spill
    // files can have the same names.
    std::unique_ptr<CommonFreeCache> make(uint32_t memory = kMiB, uint32_t disk = 3 * kMiB)
    {
        auto cache = std::make_unique<CommonFreeCache>(memory, disk);
        cache->setCachePath(dir.path());
        return cache;
    }
    QStringList spillFiles() const { return QDir(dir.path()).entryList(QDir::Files); }
    int failLines() const { return warnings.filter(QStringLiteral("[FAIL]")).size(); }
    QTemporaryDir dir;
    QtMessageHandler previous = nullptr;
};

} // namespace

TEST_F(CacheTest, Semantics)
{
    auto cache = make();
    EXPECT_EQ(cache->insert(block(10, 1)), 1);
    EXPECT_EQ(cache->insert(block(10, 2)), 2);
    EXPECT_EQ(cache->insert(block(10, 3)), 3);

    std::vector<uint8_t> out;
    EXPECT_TRUE(cache->getResource(1, out));
    EXPECT_EQ(out, block(10, 1));
    std::vector<uint8_t> again;
    // Taking the data empties the entry but keeps its id: a second read fails while contains()
    // still says yes.
    EXPECT_FALSE(cache->getResource(1, again));
    EXPECT_TRUE(cache->contains(1));
    EXPECT_FALSE(cache->hasValidData(1));
    EXPECT_TRUE(cache->hasValidData(2));

    std::vector<uint8_t> copy;
    EXPECT_TRUE(cache->copyResource(2, copy));
    EXPECT_EQ(copy, block(10, 2));
    EXPECT_TRUE(cache->hasValidData(2));
    // The order was 1, 2, 3. Taking the data of 1 did not make it younger, but copying 2 did,
    // which leaves 1, 3, 2.
    EXPECT_EQ(cache->takeOldestId(), 1);
    EXPECT_EQ(cache->takeOldestId(), 3); // 2 became the newest

    std::vector<uint8_t> tooBig = block(kMiB + 1, 9);
    // std::move is only a cast, so a refused insert can leave the bytes with the caller. The
    // refusal uses up no id either: the next insert gets 4.
    EXPECT_EQ(cache->insert(std::move(tooBig)), 0);
    EXPECT_EQ(tooBig.size(), kMiB + 1u); // the caller's vector stays

    std::shared_ptr<uint8_t[]> buffer(new uint8_t[5]{1, 2, 3, 4, 5});
    uint32_t length = 5;
    const int fromBuffer = cache->insertBuffer(buffer, length);
    EXPECT_EQ(fromBuffer, 4);
    EXPECT_FALSE(buffer);
    EXPECT_EQ(length, 0u);
    uint32_t readLength = 0;
    ASSERT_TRUE(cache->getResourceBuffer(fromBuffer, buffer, readLength));
    EXPECT_EQ(readLength, 5u);
    EXPECT_EQ(buffer[4], 5);

    // The result does not tell whether the id existed: an unknown id gives false here, but true
    // once a block has been spilled.
    EXPECT_FALSE(cache->remove(99)); // nothing spilled
    EXPECT_FALSE(cache->remove(0));
    EXPECT_EQ(cache->memoryBytes(), cache->sumOfMemoryBlocks());
}

TEST_F(CacheTest, SpillsTheOldestAndReadsItBack)
{
    auto cache = make();
    // Ids up to 257 are used and given back, so the first big block gets 258.
    for (int i = 0; i < 257; ++i)
        cache->remove(cache->insert({}));
    ASSERT_EQ(cache->insert(block(kBlock, 1)), 258);
    ASSERT_EQ(cache->insert(block(kBlock, 2)), 259);
    EXPECT_TRUE(spillFiles().isEmpty());
    ASSERT_EQ(cache->insert(block(kBlock, 3)), 260);
    EXPECT_EQ(spillFiles(), QStringList{QStringLiteral("258.dat")});
    const QByteArray file = readAll(dir.filePath(QStringLiteral("258.dat")));
    ASSERT_EQ(file.size(), static_cast<int>(kBlock + 4));
    // 258 is 0x0102, so its two low bytes differ and show that the id is written with the high
    // byte first. The length is given because the text starts with zero bytes.
    EXPECT_EQ(file.left(4), QByteArray("\x00\x00\x01\x02", 4));
    const std::vector<uint8_t> expected = block(kBlock, 1);
    EXPECT_EQ(file.mid(4), QByteArray(reinterpret_cast<const char*>(expected.data()), int(kBlock)));
    // Blocks in memory are listed first, then the spilled ones, so 258 comes last although it is
    // the oldest.
    EXPECT_EQ(cache->ids(), (std::vector<int>{259, 260, 258}));
    EXPECT_TRUE(cache->remove(12345)); // something is spilled now

    std::vector<uint8_t> back;
    EXPECT_TRUE(cache->getResource(258, back));
    EXPECT_EQ(back, expected);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("258.dat"))));
    EXPECT_TRUE(cache->mapsAreDisjoint());
    EXPECT_EQ(cache->memoryBytes(), cache->sumOfMemoryBlocks());
}

TEST_F(CacheTest, AnEmptiedEntryIsSpilledAsFourBytes)
{
    auto cache = make();
    const int emptied = cache->insert(block(kBlock, 1));
    std::vector<uint8_t> taken;
    ASSERT_TRUE(cache->getResource(emptied, taken));
    cache->insert(block(kBlock, 2));
    cache->insert(block(kBlock, 3));
    // The limit is exceeded with the emptied entry as the oldest. It is spilled too, as its id
    // alone, although that frees no memory.
    cache->insert(block(kBlock, 4));
    EXPECT_EQ(readAll(cache->spillFilePath(emptied)).size(), 4);
    // Starts with content so that an empty result proves the vector was overwritten. The read
    // succeeds here, unlike a second read of an emptied entry that is still in memory.
    std::vector<uint8_t> back{9, 9};
    EXPECT_TRUE(cache->getResource(emptied, back));
    EXPECT_TRUE(back.empty());
}

TEST_F(CacheTest, WithoutABudgetBlocksAreDropped)
{
    auto noBudget = make(kMiB, 0);
    const int first = noBudget->insert(block(kBlock, 1));
    noBudget->insert(block(kBlock, 2));
    noBudget->insert(block(kBlock, 3));
    EXPECT_FALSE(noBudget->contains(first));
    EXPECT_TRUE(spillFiles().isEmpty());

    // The budget equals the block, but its file would need 4 bytes more for the id. Such a block
    // is dropped, as with no budget at all.
    auto equalBudget = make(kMiB, kBlock);
    const int dropped = equalBudget->insert(block(kBlock, 1));
    equalBudget->insert(block(kBlock, 2));
    equalBudget->insert(block(kBlock, 3));
    EXPECT_FALSE(equalBudget->contains(dropped));
    EXPECT_TRUE(spillFiles().isEmpty());
}

TEST_F(CacheTest, ABlockThatCannotBeSpilledStaysInMemoryAndNothingIsLost)
{
    auto cache = make(kMiB, 3 * kMiB);
    std::vector<int> ids;
    for (uint8_t i = 1; i <= 9; ++i)
        ids.push_back(cache->insert(block(kBlock, i)));
    // 3 MiB hold 7 spilled blocks of 400 KiB.
    ASSERT_EQ(spillFiles().size(), 7);
    ASSERT_EQ(failLines(), 0);
    // Each file takes 409604 bytes: seven make 2867228, an eighth would make 3276832 and pass the
    // 3145728 allowed. The block due to be spilled stays in memory, and one [FAIL] warning is
    // logged.
    const int newest = cache->insert(block(kBlock, 10));
    EXPECT_NE(newest, 0);
    EXPECT_EQ(failLines(), 1);
    EXPECT_EQ(spillFiles().size(), 7);
    EXPECT_TRUE(cache->hasValidData(newest));
    EXPECT_GT(cache->memoryBytes(), kMiB); // the limit gives way, not the data
    for (size_t i = 0; i < 7; ++i) {
        std::vector<uint8_t> back;
        ASSERT_TRUE(cache->getResource(ids[i], back)) << i;
        EXPECT_EQ(back, block(kBlock, uint8_t(i + 1))) << i;
    }

    // Set before the next cache is made, since a cache goes on using an earlier measurement until
    // refreshFreeSpace().
    Os::TestControl::setFreeBytes(100);
    auto starved = make(kMiB, 3 * kMiB);
    const int a = starved->insert(block(kBlock, 1));
    starved->insert(block(kBlock, 2));
    warnings.clear();
    starved->insert(block(kBlock, 3));
    EXPECT_EQ(failLines(), 1);
    EXPECT_TRUE(starved->hasValidData(a));
}

TEST_F(CacheTest, ForeignOrDamagedSpillFilesAreRefused)
{
    auto cache = make();
    const int a = cache->insert(block(kBlock, 1));
    const int b = cache->insert(block(kBlock, 2));
    cache->insert(block(kBlock, 3)); // spills a
    cache->insert(block(kBlock, 4)); // spills b
    const int c = cache->insert(block(kBlock, 5));
    cache->insert(block(kBlock, 6)); // spills the third
    // Ids 1, 2 and 3 are all on disk by now. The first file is shorter than the id field, the
    // second has the right length but names id 99 (0x63) instead of 2, and the third has the right
    // id but 5 bytes too many.
    struct
    {
        int id;
        QByteArray bytes;
    } damaged[] = {{a, QByteArray("\x00\x01", 2)},
                   {b, QByteArray("\x00\x00\x00\x63", 4) + QByteArray(int(kBlock), 'x')},
                   {3, readAll(cache->spillFilePath(3)) + "extra"}};
    Q_UNUSED(c);
    for (const auto& row : damaged) {
        QFile file(cache->spillFilePath(row.id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.bytes);
        // Closing writes out what QFile still buffers; without it the cache could read an
        // incomplete file.
        file.close();
        warnings.clear();
        std::vector<uint8_t> out;
        EXPECT_FALSE(cache->getResource(row.id, out)) << row.id;
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(failLines(), 1) << row.id;
    }
}

TEST_F(CacheTest, ClearEmptiesTheFolderAndRestartsIds)
{
    auto cache = make();
    for (uint8_t i = 0; i < 4; ++i)
        cache->insert(block(kBlock, i));
    // clear() also removes what the cache did not create, so the cache path must be a folder that
    // holds nothing else.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    ASSERT_FALSE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    cache->clear();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(cache->insert(block(1, 1)), 1);
    EXPECT_EQ(cache->diskBytesUsed(), 0u);

    EXPECT_TRUE(cache->hasEnoughDiskSpace());
    // The free space is compared with the disk budget of 3 MiB: one byte less is too little,
    // exactly 3 MiB is enough.
    Os::TestControl::setFreeBytes(3 * kMiB - 1);
    EXPECT_TRUE(cache->hasEnoughDiskSpace()); // not measured again yet
    cache->refreshFreeSpace();
    EXPECT_FALSE(cache->hasEnoughDiskSpace());
    Os::TestControl::setFreeBytes(3 * kMiB);
    cache->refreshFreeSpace();
    EXPECT_TRUE(cache->hasEnoughDiskSpace());
}

TEST_F(CacheTest, Utilities)
{
    QPixmap pixmap(4, 3);
    pixmap.fill(Qt::red);
    const QByteArray png = pixmapToBytes(pixmap, "PNG");
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    QPixmap back;
    ASSERT_TRUE(back.loadFromData(png, "PNG"));
    EXPECT_EQ(back.size(), QSize(4, 3));
    outputDebugText("debug text \xC3\xA4");
    // Deleting a file that does not exist reports false.
    EXPECT_TRUE(deleteCacheFile(dir.path() + QLatin1Char('/'), QStringLiteral("77")) == false);
}
