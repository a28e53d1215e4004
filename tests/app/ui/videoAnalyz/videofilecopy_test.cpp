// The save-as copy of a video file: block sizes by file size (seen through the test control
// that fails a block write: what stands in the target then is exactly one block), identical
// copies, the progress, cancelling, and the replacement of the target only after a complete
// copy.
#include "app/ui/videoAnalyz/videofilecopy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

using Tarvik::VideoCopyOutcome;

namespace {

// Signed 64-bit like the sizes QFile works with, so products with plain int factors, as in 1024 *
// kMiB + 1, are computed in 64 bits.
constexpr qint64 kMiB = 1048576;

// Bytes that differ from block to block (a zero-filled file would hide a misplaced block).
bool writePattern(const QString& path, qint64 size, bool sparse)
{
    // Size 0 passes through the dense branch without a write and still leaves an empty file,
    // because opening for writing creates it.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (sparse) {
        // A hole with marks at the start, one past 100 MiB and at the end.
        if (!file.resize(size))
            return false;
        // The middle mark needs a size above 100 MiB + 7; a smaller sparse file makes the function
        // return false. For 1 GiB + 1 the last mark starts at byte 1073741820 and covers four
        // bytes, so the final byte stays zero.
        for (qint64 at : {qint64(0), 100 * kMiB + 7, size - 5}) {
            if (at < 0 || at >= size || !file.seek(at) || file.write("mark", std::min<qint64>(4, size - at)) < 0)
                return false;
        }
        return true;
    }
    // 131072 words of 8 bytes make exactly 1 MiB, the most the loop below writes at once.
    std::vector<uint64_t> chunk(size_t(kMiB / 8));
    // The shifts and xors below would turn a zero state into zero for ever, so the start value
    // must not be zero. As it is fixed, a given size produces the same bytes on every run.
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (qint64 written = 0; written < size;) {
        for (uint64_t& word : chunk) {
            // The state runs on from one MiB to the next instead of restarting, so a block copied
            // to the wrong place shows up in the comparison.
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            word = state;
        }
        // The last piece may be short: 100 MiB + 1 is written as 100 full pieces and then one
        // byte.
        const qint64 n = std::min<qint64>(kMiB, size - written);
        if (file.write(reinterpret_cast<const char*>(chunk.data()), n) != n)
            return false;
        written += n;
    }
    return true;
}

// The first count bytes of both files are equal (and both hold at least that many).
bool samePrefix(const QString& a, const QString& b, qint64 count)
{
    QFile first(a);
    QFile second(b);
    // Both files must open even when count is 0. That is what proves an empty copy exists, since
    // QFileInfo reports size 0 for a missing file too.
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    for (qint64 done = 0; done < count;) {
        // Pieces of 4 MiB keep the memory use small for the 100 MiB comparisons.
        const qint64 n = std::min<qint64>(4 * kMiB, count - done);
        const QByteArray x = first.read(n);
        // Only the first file's length is checked directly; a short read from the second gives a
        // shorter array, which compares unequal.
        if (x.size() != n || x != second.read(n))
            return false;
        done += n;
    }
    return true;
}

QStringList folderEntries(const QString& folder)
{
    // Hidden and system files are listed too, so a leftover temporary copy is found whatever its
    // attributes.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A failed ASSERT returns from the test at once and skips the explicit reset after the copy. The
// destructor still runs then, so an armed write failure can't reach the next test.
struct ControlReset
{
    ~ControlReset() { Tarvik::failNthVideoCopyWriteForTests(0); }
};

} // namespace

TEST(VideoFileCopy, BlockSizeByFileSizeAndIdenticalCopies)
{
    struct Row
    {
        const char* name;
        qint64 size;
        bool sparse;
        // Counted from 1: with 2 the first block is written and the second fails.
        int failingWrite; // 0: none
        uint64_t block;
        VideoCopyOutcome outcome;
        // In the failing rows this equals the block size, because just the first write got
        // through.
        qint64 targetSize;
    };
    // The rows sit on both sides of a limit: 104857600 bytes are still copied in blocks of 5120,
    // 104857601 in blocks of 1 MiB. Above 1 GiB the block is 100 MiB, and the sparse source spares
    // writing a full gigabyte.
    const Row table[] = {
        {"empty file", 0, false, 0, 5120, VideoCopyOutcome::Copied, 0},
        {"shorter than a block", 100, false, 0, 5120, VideoCopyOutcome::Copied, 100},
        {"one block", 5120, false, 0, 5120, VideoCopyOutcome::Copied, 5120},
        {"100 MiB, whole", 100 * kMiB, false, 0, 5120, VideoCopyOutcome::Copied, 100 * kMiB},
        {"100 MiB, second write failing", 100 * kMiB, false, 2, 5120, VideoCopyOutcome::Failed, 5120},
        {"one byte more, whole", 100 * kMiB + 1, false, 0, uint64_t(kMiB), VideoCopyOutcome::Copied, 100 * kMiB + 1},
        {"one byte more, second write failing", 100 * kMiB + 1, false, 2, uint64_t(kMiB), VideoCopyOutcome::Failed,
         kMiB},
        {"1 GiB + 1 (sparse), second write failing", 1024 * kMiB + 1, true, 2, uint64_t(100 * kMiB),
         VideoCopyOutcome::Failed, 100 * kMiB},
    };
    ControlReset reset;
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // A new folder for each row, so the target doesn't exist beforehand, and the large files
        // are removed at the end of the pass.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString source = dir.filePath(QStringLiteral("source.hrv"));
        const QString target = dir.filePath(QStringLiteral("target.hrv"));
        ASSERT_TRUE(writePattern(source, row.size, row.sparse));
        EXPECT_EQ(Tarvik::videoCopyBlockSize(uint64_t(row.size)), row.block);

        std::vector<int> progress;
        std::atomic<bool> cancel{false};
        Tarvik::failNthVideoCopyWriteForTests(row.failingWrite);
        const VideoCopyOutcome outcome =
            Tarvik::copyVideoBlocks(source, target, [&](int percent) { progress.push_back(percent); }, cancel);
        // Disarmed before the checks, so the failure applies to this one copy.
        Tarvik::failNthVideoCopyWriteForTests(0);

        EXPECT_EQ(outcome, row.outcome);
        EXPECT_EQ(QFileInfo(target).size(), row.targetSize);
        EXPECT_TRUE(samePrefix(source, target, row.targetSize));
        // Equal neighbours are allowed: 100 MiB has 20480 blocks of 5120 bytes but far fewer whole
        // percentages.
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        if (row.outcome == VideoCopyOutcome::Copied) {
            // Holds for the empty file as well, which must report 100 without having a block to
            // copy. It also guards back(), which is undefined on an empty vector.
            ASSERT_FALSE(progress.empty());
            EXPECT_EQ(progress.back(), 100);
        } else {
            EXPECT_TRUE(progress.empty() || progress.back() < 100);
        }
    }
}

TEST(VideoFileCopy, CancelStopsBeforeTheNextBlock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("source.hrv"));
    // Three whole blocks, so two are still to come when the first progress report cancels.
    ASSERT_TRUE(writePattern(source, 3 * 5120, false));
    std::atomic<bool> cancel{false};
    int blocks = 0;
    const VideoCopyOutcome outcome = Tarvik::copyVideoBlocks(
        source, dir.filePath(QStringLiteral("target.hrv")),
        [&](int) {
            ++blocks;
            cancel.store(true);
        },
        cancel);
    EXPECT_EQ(outcome, VideoCopyOutcome::Cancelled);
    // One report in all: cancelling is not followed by a closing one.
    EXPECT_EQ(blocks, 1);
    // copyVideoBlocks leaves its partial target in place; removing leftovers is expected of
    // copyVideoFile, tested below.
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("target.hrv"))).size(), 5120);
}

// The whole save-as copy: only a complete copy, completed and flushed, replaces the target.
TEST(VideoFileCopy, TargetReplacedOnlyAfterACompleteCopy)
{
    enum Step { None, FailThirdWrite, FailCompletion, CancelAfterFirstBlock, SourceMissing };
    struct Row
    {
        const char* name;
        bool targetExists;
        Step step;
        VideoCopyOutcome outcome;
    };
    const Row table[] = {
        {"new target", false, None, VideoCopyOutcome::Copied},
        {"existing target replaced", true, None, VideoCopyOutcome::Copied},
        {"third block write failing", true, FailThirdWrite, VideoCopyOutcome::Failed},
        {"completion failing", true, FailCompletion, VideoCopyOutcome::Failed},
        {"cancelled", true, CancelAfterFirstBlock, VideoCopyOutcome::Cancelled},
        {"missing source, no target", false, SourceMissing, VideoCopyOutcome::Failed},
    };
    ControlReset reset;
    const QByteArray oldTarget("an earlier file of that name");
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString source = dir.filePath(QStringLiteral("clip.hrv"));
        const QString target = dir.filePath(QStringLiteral("clip(2).hrv"));
        if (row.step != SourceMissing) {
            // 25617 bytes take five full blocks and one of 17 bytes, so a failing third write or a
            // cancel after the first block both strike in the middle of the copy.
            ASSERT_TRUE(writePattern(source, 5 * 5120 + 17, false));
        }
        QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        if (row.targetExists) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(oldTarget);
        }
        // Taken after the source and any earlier target exist and before the copy, as the base for
        // both folder checks below.
        const QStringList before = folderEntries(dir.path());

        std::atomic<bool> cancel{false};
        QString completed;
        Tarvik::failNthVideoCopyWriteForTests(row.step == FailThirdWrite ? 3 : 0);
        const VideoCopyOutcome outcome = Tarvik::copyVideoFile(
            source, target,
            [&](int) {
                if (row.step == CancelAfterFirstBlock)
                    cancel.store(true);
            },
            cancel,
            [&](const QString& temporary) {
                completed = temporary;
                // The completion writes into the temporary copy, never into the target.
                QFile file(temporary);
                // The step is tested last, so with FailCompletion the five bytes are already
                // appended when the callback reports failure. The file closes on return, which
                // hands the bytes over before the copy goes on.
                return file.open(QIODevice::Append) && file.write("+info") == 5 && row.step != FailCompletion;
            });
        Tarvik::failNthVideoCopyWriteForTests(0);

        EXPECT_EQ(outcome, row.outcome);
        if (row.outcome == VideoCopyOutcome::Copied) {
            QFile copy(target);
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            QFile original(source);
            ASSERT_TRUE(original.open(QIODevice::ReadOnly));
            // Source and appended text together, 25617 + 5 = 25622 bytes, show that the completed
            // temporary copy became the target.
            EXPECT_EQ(copy.readAll(), original.readAll() + "+info");
            // The temporary copy must lie in the target's own folder, so that putting it in place
            // stays within one volume.
            EXPECT_EQ(QFileInfo(completed).absolutePath(), QFileInfo(target).absolutePath());
            EXPECT_EQ(QFile::permissions(target), QFile::permissions(source));
            // A replaced target adds no name and a new one adds its own; a temporary file left
            // behind would make the lists differ.
            QStringList expected = before;
            if (!row.targetExists)
                expected << QStringLiteral("clip(2).hrv");
            // The bracket sorts before the dot, so the appended clip(2).hrv has to move ahead of
            // clip.hrv to match the folder's order by name.
            expected.sort();
            EXPECT_EQ(folderEntries(dir.path()), expected);
        } else {
            // Nothing left behind, the earlier file as it was.
            EXPECT_EQ(folderEntries(dir.path()), before);
            if (row.targetExists) {
                QFile file(target);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_EQ(file.readAll(), oldTarget);
            }
        }
    }
}
