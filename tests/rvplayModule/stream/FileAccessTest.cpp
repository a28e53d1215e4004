// File access on generated files: sizes, reads past the end, seeks and their last errors,
// failure texts, and one call at a time under concurrent use.
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/zelStreamIO/fileIO/FILEHelper.h"
#include "rvplayModule/stream/zelStreamIO/fileIO/ZelFileIO.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <dirent.h>
#include <fstream>
#include <thread>

using namespace OndraSDK;

namespace {

// Exercises the file helper and the locked file input on temporary files whose content is known by
// position. The byte at offset i is i * 7 + 3 in its low eight bits, so a test can check what it
// read from the offset alone, even when several threads move the position. The helper tests cover
// sizes, end of file, error texts, odd paths and buffer reuse. The file input tests cover the
// playability check, with a count of open descriptors before and after, and concurrent calls.
std::string writeBytes(const QTemporaryDir& dir, const std::string& name, size_t n)
{
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < n; ++i)
        out.put(char(i * 7 + 3));
    return path;
}

int openDescriptors()
{
    // Also counts the dot entries and the descriptor opendir itself holds. These are the same on
    // each call, so compare two results and do not read one as an exact number.
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d) != nullptr)
            ++n;
        closedir(d);
    }
    return n;
}

} // namespace

TEST(FileHelper, SizesReadsAndSeeksOnGeneratedFiles)
{
    QTemporaryDir dir;
    for (size_t size : {size_t(0), size_t(10), size_t(1) << 20}) {
        SCOPED_TRACE(size);
        const std::string path = writeBytes(dir, "f" + std::to_string(size), size);
        FILEHelper file;
        ASSERT_TRUE(file.open(path));
        EXPECT_EQ(file.fileSize, int64_t(size));
        EXPECT_EQ(file.filePath, path);

        // Filled beforehand so that a failed read can be seen to leave the caller's bytes in
        // place.
        ByteBlock buffer{1, 2, 3};
        if (size == 0) {
            // An empty file fails the read without a text, unlike the end of a file with content,
            // so an older text must be cleared to see this.
            file.errorMessage.clear();
            EXPECT_FALSE(file.read(buffer, 4));
            EXPECT_FALSE(file.read(buffer, 0));
            EXPECT_EQ(file.errorText(), "");
            EXPECT_EQ(buffer, (ByteBlock{1, 2, 3}));
        } else {
            ASSERT_TRUE(file.seek(int64_t(size) - 3));
            // Asking for more than is left succeeds and trims the buffer: 3 bytes of the 100
            // wanted. For the 10-byte file the last one is 9 * 7 + 3 = 66.
            ASSERT_TRUE(file.read(buffer, 100));
            ASSERT_EQ(buffer.size(), 3u);
            EXPECT_EQ(buffer[2], uint8_t((size - 1) * 7 + 3));
            // With nothing left the read fails, sets its text and keeps the 3 bytes of the
            // previous read.
            EXPECT_FALSE(file.read(buffer, 100));
            EXPECT_EQ(file.errorText(), "Reached end of file");
            EXPECT_EQ(buffer.size(), 3u);
        }

        // The position just past the last byte is a valid target and does not count as the end
        // yet. The failed seek one byte further sets the end state, and a successful seek clears
        // it.
        ASSERT_TRUE(file.seek(int64_t(size)));
        EXPECT_FALSE(file.isEnd());
        OndraRVP::setLastError(0);
        EXPECT_FALSE(file.seek(int64_t(size) + 1));
        EXPECT_EQ(OndraRVP::lastError(), 38);
        EXPECT_TRUE(file.isEnd());
        ASSERT_TRUE(file.seek(0));
        EXPECT_FALSE(file.isEnd());
    }
}

TEST(FileHelper, FailuresCarryTheirTextAndLastError)
{
    QTemporaryDir dir;
    FILEHelper file;
    EXPECT_FALSE(file.open(dir.filePath("missing.rv").toStdString()));
    EXPECT_EQ(file.errorText(), "Failed to open file: No such file or directory");
    EXPECT_FALSE(file.open(""));
    EXPECT_EQ(file.errorText(), "Failed to open file: No such file or directory");

    OndraRVP::setLastError(0);
    // Seeking with no file open has its own last error, 6, distinct from the 38 for a target past
    // the end and the EINVAL for a negative one.
    EXPECT_FALSE(file.seek(0));
    EXPECT_EQ(OndraRVP::lastError(), 6);
    ByteBlock buffer;
    EXPECT_FALSE(file.read(buffer, 1));

    const std::string path = writeBytes(dir, "ten", 10);
    ASSERT_TRUE(file.open(path));
    OndraRVP::setLastError(0);
    EXPECT_FALSE(file.seek(-1));
    EXPECT_EQ(OndraRVP::lastError(), EINVAL);
    EXPECT_EQ(file.errorText(), "Failed to move to the requested position: Invalid argument");
}

TEST(FileHelper, PathsAreOpenedAsTheirBytes)
{
    QTemporaryDir dir;
    const std::string odd = dir.path().toStdString() + "/bad\xff\xfe name \xc3\xa9.rv";
    // The directory's own clean-up cannot name a file that is not UTF-8: it is removed by its
    // bytes when the test ends, whether or not an assertion stopped it.
    struct RemoveByBytes {
        std::string path;
        // Locals are destroyed in reverse order, so this runs before the temporary directory's
        // clean-up, which then finds the directory without this file.
        ~RemoveByBytes() { std::remove(path.c_str()); }
    } removeOdd{odd};
    { std::ofstream(odd, std::ios::binary) << "abc"; }
    {
        FILEHelper file;
        ASSERT_TRUE(file.open(odd));
        EXPECT_EQ(file.fileSize, 3);
        // Closed inside the block, before the file is removed at the end of the test.
        file.close();
    }
    // Bytes that are not UTF-8 give an empty string, the same answer as for empty input, so the
    // result alone does not tell the two apart.
    EXPECT_EQ(toWideString("\xff\xfe"), L"");
    EXPECT_EQ(toWideString(""), L"");
    // Covers sequences of one, two, three and four bytes in one string.
    EXPECT_EQ(toWideString("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"), std::wstring(L"a\u00e9\u20ac\U0001F600"));
    EXPECT_EQ(toWideString("\xc0\x80"), L"");   // overlong
    EXPECT_EQ(toWideString("\xe2\x82"), L"");   // cut
}

TEST(FileHelper, ReadsReuseStorageAndKeepTheCallersBufferOnFailure)
{
    QTemporaryDir dir;
    const std::string path = writeBytes(dir, "mib", size_t(1) << 20);
    FILEHelper file;
    ASSERT_TRUE(file.open(path));
    ByteBlock a, b;
    ASSERT_TRUE(file.read(a, 4096));
    ASSERT_TRUE(file.read(b, 4096));
    // A read fills the helper's own block and exchanges it with the caller's. The third read
    // therefore leaves this storage with the helper, and the fourth fills it and hands it to b.
    const uint8_t* storageA = a.data();
    ASSERT_TRUE(file.read(a, 4096));   // a's old storage went to the helper and comes back via b's
    ASSERT_TRUE(file.read(b, 4096));
    EXPECT_EQ(b.data(), storageA);
    EXPECT_EQ(b[0], uint8_t(3 * 4096 * 7 + 3));
}

TEST(ZelFileIO, CheckFileIsPlayClosesItsFileInEveryPath)
{
    QTemporaryDir dir;
    const std::string good = dir.filePath("good.rv").toStdString();
    const std::string bare = dir.filePath("bare.rv").toStdString();
    const std::string cut = dir.filePath("cut.rv").toStdString();
    rvfix::RvSpec spec;
    spec.width = 16;
    spec.height = 8;
    ASSERT_TRUE(rvfix::writeRv(good, spec));
    // The same spec is changed step by step, so the cut file lacks the additional information as
    // well as being truncated.
    spec.addInfo = false;
    ASSERT_TRUE(rvfix::writeRv(bare, spec));
    spec.corruptions = {{rvfix::Field::Truncate, 0, 150}};
    ASSERT_TRUE(rvfix::writeRv(cut, spec));

    rvfix::LogCapture log;
    EXPECT_TRUE(ZelFileIO::checkFileIsPlay(good));
    EXPECT_FALSE(ZelFileIO::checkFileIsPlay(bare));
    OndraRVP::setLastError(0);
    EXPECT_FALSE(ZelFileIO::checkFileIsPlay(dir.filePath("none.rv").toStdString()));
    EXPECT_EQ(OndraRVP::lastError(), 0xA001);
    EXPECT_TRUE(log.contains("[FAIL]openFile failed：file name = " + dir.filePath("none.rv").toStdString()));
    EXPECT_FALSE(ZelFileIO::checkFileIsPlay(cut));
    EXPECT_EQ(OndraRVP::lastError(), 0xA015);

    // Counted after each path has run once, so descriptors opened on first use are already
    // included. A single leak per call would add 1000 or more.
    const int before = openDescriptors();
    for (int i = 0; i < 1000; ++i) {
        ZelFileIO::checkFileIsPlay(good);
        ZelFileIO::checkFileIsPlay(bare);
        ZelFileIO::checkFileIsPlay(cut);
    }
    EXPECT_EQ(openDescriptors(), before);
}

// Four threads read, seek, ask the position and the end while a fifth closes and reopens
// the file. Each call is one locked call: a read hands over a whole block of the file's
// bytes as they stand at the position it noted.
TEST(ZelFileIO, ConcurrentCallsAreEachAtomic)
{
    QTemporaryDir dir;
    const std::string path = writeBytes(dir, "shared", 256 * 1024);
    ZelFileIO io;
    ASSERT_TRUE(io.openFile(path));
    std::atomic<int> badBlocks{0};
    std::atomic<int> blocks{0};
    // Runs on the reading threads, so its counters are atomic. It checks the block against the
    // position noted for it; a seek or reopen slipping in between would make the two disagree.
    io.setDataCallBack([&](int64_t pos, const uint8_t* bytes, int64_t count) {
        for (int64_t i = 0; i < count; ++i)
            if (bytes[i] != uint8_t((pos + i) * 7 + 3)) {
                ++badBlocks;
                break;
            }
        ++blocks;
        return true;
    });
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            uint32_t seed = 17u * (t + 1);
            while (!stop) {
                seed = seed * 1103515245u + 12345u;
                // Picks the operation from the upper bits, because the low bits of such a
                // generator repeat after a few steps. Results are ignored, as a call may land
                // while the file is closed.
                switch ((seed >> 16) % 4) {
                case 0: io.read(int64_t(1 + (seed >> 8) % 5000)); break;
                case 1: io.seek(int64_t((seed >> 4) % (256 * 1024))); break;
                case 2: (void)io.tell(); break;
                default: (void)io.isEnd(); break;
                }
            }
        });
    threads.emplace_back([&] {
        for (int i = 0; i < 300; ++i) {
            io.close();
            io.openFile(path);
        }
        // The reopening thread ends the run after its 300 rounds; the other four loop until they
        // see this.
        stop = true;
    });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(badBlocks.load(), 0);
    // Without a delivered block the check for bad blocks would pass having compared nothing.
    EXPECT_GT(blocks.load(), 0);
}
