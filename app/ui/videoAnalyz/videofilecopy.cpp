/*
 * Copies a video file in blocks, with progress and cancellation, so that the target name never
 * shows a half-written file. copyVideoFile has copyVideoBlocks fill a temporary file in the
 * target's folder, lets the caller's callback finish it, flushes it to disk and renames it over
 * the target. A failure or cancellation before the rename leaves whatever stood at the target
 * untouched. The process-wide atomics are switches for tests: one makes a chosen block write fail,
 * the other two are only stored and read back here.
 */
#include "app/ui/videoAnalyz/videofilecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtDebug>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>

#include <fcntl.h>
#include <unistd.h>

namespace Tarvik {

namespace {

// Block sizes in bytes, followed by the file sizes above which the next larger block is used.
constexpr uint64_t kSmallBlock = 5120;
constexpr uint64_t kMediumBlock = 1048576;       // 1 MiB
constexpr uint64_t kLargeBlock = 104857600;      // 100 MiB
constexpr uint64_t kMediumLimit = 104857600;     // 100 MiB
constexpr uint64_t kLargeLimit = 1073741824;     // 1 GiB

// Block writes left until the one that fails; zero or less means none will.
std::atomic<int> g_failingWrite{0};

void logFailure(const QString& text)
{
    qWarning().noquote() << QStringLiteral("[FAIL]VideoAnalyzWidgetMag::onSaveAsVideo: ") + text;
}

// An open descriptor, closed when it goes out of scope.
struct Descriptor
{
    int fd = -1;
    explicit Descriptor(int d) : fd(d) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // Closes now; false when the close reports a deferred write error.
    bool close()
    {
        // The member is cleared before closing, so the destructor can't close the same number
        // again after another open has reused it. With nothing open this counts as success.
        const int d = fd;
        fd = -1;
        return d < 0 || ::close(d) == 0;
    }
};

// Reads until n bytes or the end of the file; the count read.
size_t readFully(int fd, char* data, size_t n)
{
    // An end of file and a read error both just end the loop, so the caller sees only a short
    // count.
    size_t done = 0;
    while (done < n) {
        const ssize_t got = ::read(fd, data + done, n - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += size_t(got);
    }
    return done;
}

// Writes all n bytes; the count written (less on failure).
size_t writeFully(int fd, const char* data, size_t n)
{
    // The countdown runs per call, not per system write: with 3 stored, two calls write normally,
    // the third returns 0 without writing, and later calls work again.
    const int planned = g_failingWrite.load();
    if (planned > 0 && g_failingWrite.fetch_sub(1) == 1)
        return 0;
    size_t done = 0;
    while (done < n) {
        const ssize_t put = ::write(fd, data + done, n - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += size_t(put);
    }
    return done;
}

// fsync acts on the file rather than on the descriptor, so a fresh read-only one also flushes what
// was written through another.
bool syncFile(const QByteArray& path)
{
    Descriptor file(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    return file.fd >= 0 && ::fsync(file.fd) == 0 && file.close();
}

// The rename itself reaches the disk with its folder.
void syncFolder(const QString& folder)
{
    Descriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0)
        ::fsync(dir.fd);
}

} // namespace

// The limits belong to the smaller class: exactly 100 MiB still gets 5120-byte blocks and exactly
// 1 GiB gets 1 MiB blocks.
uint64_t videoCopyBlockSize(uint64_t fileSize)
{
    if (fileSize > kLargeLimit)
        return kLargeBlock;
    if (fileSize > kMediumLimit)
        return kMediumBlock;
    return kSmallBlock;
}

void failNthVideoCopyWriteForTests(int n)
{
    g_failingWrite.store(n);
}

namespace {
std::atomic<bool> g_readOnlyForTests{false};
std::atomic<bool> g_playerSaveFailsForTests{false};
} // namespace

void setVideoReadOnlyForTests(bool on)
{
    g_readOnlyForTests.store(on);
}

void failPlayerSaveForTests(bool on)
{
    g_playerSaveFailsForTests.store(on);
}

bool videoReadOnlyForTests()
{
    return g_readOnlyForTests.load();
}

bool playerSaveFailsForTests()
{
    return g_playerSaveFailsForTests.load();
}

// Writes straight into the target, which is truncated on opening; after a failure or cancellation
// the partial file stays, and removing it is up to the caller.
VideoCopyOutcome copyVideoBlocks(const QString& source, const QString& target,
                                 const std::function<void(int)>& progress, const std::atomic<bool>& cancel)
{
    Descriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) {
        logFailure(QStringLiteral("_fsopen error. fileName = << ") + source);
        return VideoCopyOutcome::Failed;
    }
    Descriptor out(::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (out.fd < 0) {
        logFailure(QStringLiteral("_fsopen 2 error. fileName = << ") + target);
        return VideoCopyOutcome::Failed;
    }
    const off_t end = ::lseek(in.fd, 0, SEEK_END);
    if (end < 0) {
        logFailure(QStringLiteral("_fseeki64 error"));
        return VideoCopyOutcome::Failed;
    }
    if (::lseek(in.fd, 0, SEEK_SET) != 0) {
        logFailure(QStringLiteral("_ftelli64 error"));
        return VideoCopyOutcome::Failed;
    }
    // The size is taken once: bytes appended to the source later are not copied, and a source that
    // shrinks meanwhile ends in Failed.
    const uint64_t size = uint64_t(end);
    const uint64_t block = videoCopyBlockSize(size);
    // Left uninitialised: every byte written was read into it first.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[block]);
    // The nothrow form makes a failed allocation, up to 100 MiB, a null pointer instead of an
    // exception.
    if (!buffer) {
        logFailure(QStringLiteral("buffer error. nCopyBlockSize = ") + QString::number(block));
        return VideoCopyOutcome::Failed;
    }
    ::posix_fadvise(in.fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    uint64_t copied = 0;
    while (copied < size) {
        // Checked once per block, so a cancellation waits for the block in progress.
        if (cancel.load(std::memory_order_acquire))
            return VideoCopyOutcome::Cancelled;
        const size_t wanted = size_t(std::min(block, size - copied));
        const size_t got = readFully(in.fd, buffer.get(), wanted);
        // A short but non-empty read is written and the loop asks for the rest; only a read that
        // yields nothing while bytes are still due is a failure.
        if (got == 0) {
            logFailure(QStringLiteral("fread error. nRealSize =%1nCopyBlockSize = %2").arg(got).arg(block));
            return VideoCopyOutcome::Failed;
        }
        if (writeFully(out.fd, buffer.get(), got) != got) {
            logFailure(QStringLiteral("fwrite error nRealSize =%1nCopyBlockSize = %2").arg(got).arg(block));
            return VideoCopyOutcome::Failed;
        }
        // A 12000-byte file goes in blocks of 5120, 5120 and 1760 bytes and reports 42, 85 and
        // 100.
        copied += got;
        // The share of the bytes, not of whole blocks: a file smaller than one block has
        // none. Exact for files below 2^57 bytes.
        if (progress)
            progress(int(copied * 100 / size));
    }
    // An empty file never enters the loop, where the share would divide by zero, so its completion
    // is reported here.
    if (size == 0 && progress)
        progress(100);
    if (!out.close()) {
        logFailure(QStringLiteral("fclose error. fileName = << ") + target);
        return VideoCopyOutcome::Failed;
    }
    return VideoCopyOutcome::Copied;
}

// Until the rename, each return leaves the temporary file to its destructor, which deletes it.
VideoCopyOutcome copyVideoFile(const QString& source, const QString& target,
                               const std::function<void(int)>& progress, const std::atomic<bool>& cancel,
                               const std::function<bool(const QString& temporary)>& complete)
{
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    // Hidden beside the target, so that the rename stays on one file system.
    QTemporaryFile temporary(QDir(folder).filePath(QLatin1Char('.') + targetInfo.fileName() +
                                                   QStringLiteral(".XXXXXX")));
    if (!temporary.open()) {
        logFailure(QStringLiteral("_fsopen 2 error. fileName = << ") + target);
        return VideoCopyOutcome::Failed;
    }
    // The name is asked for while the file is open, because Qt on Linux may create it unnamed and
    // link it into the folder only on this call.
    const QString path = temporary.fileName();
    temporary.close();
    const VideoCopyOutcome copied = copyVideoBlocks(source, path, progress, cancel);
    if (copied != VideoCopyOutcome::Copied)
        return copied;
    // Catches a cancellation that arrived during the last block; from here on the flag is no
    // longer read.
    if (cancel.load(std::memory_order_acquire))
        return VideoCopyOutcome::Cancelled;
    // The callback works on the temporary file before the flush, so its changes are in place when
    // the target name appears.
    if (complete && !complete(path))
        return VideoCopyOutcome::Failed;
    // A private temporary file (0600) becomes a file like its source.
    QFile::setPermissions(path, QFile::permissions(source) | QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray from = QFile::encodeName(path);
    if (!syncFile(from)) {
        logFailure(QStringLiteral("fsync error. fileName = << ") + path);
        return VideoCopyOutcome::Failed;
    }
    // The flush comes first, so that a crash can't leave the new name pointing at data that never
    // reached the disk. An existing target is replaced in one step.
    if (std::rename(from.constData(), QFile::encodeName(targetInfo.absoluteFilePath()).constData()) != 0) {
        logFailure(QStringLiteral("rename error. fileName = << ") + target);
        return VideoCopyOutcome::Failed;
    }
    // The temporary name is gone after the rename, so the destructor must not try to delete it.
    temporary.setAutoRemove(false);
    syncFolder(folder);
    return VideoCopyOutcome::Copied;
}

} // namespace Tarvik
