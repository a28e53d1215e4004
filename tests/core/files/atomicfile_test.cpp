// A write that the system refuses: the reason the user is told is the system's, and the old
// file stays. The writes run in a process of their own whose file size the system limits, so
// the real write fails as one on a full disk does (part of it taken, then refused), with no
// test control in between.
#include "core/files/atomicfile.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Not a multiple of any block or buffer size: the write that crosses it is taken in part.
constexpr qint64 kFileLimit = 40000;

QByteArray bytesIn(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fixture that is not uniform.
QByteArray unevenBytes(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131 + i / 251) & 0xff);
    return bytes;
}

struct RefusedWrite
{
    const char* what;
    std::vector<qint64> pieces; // the sizes of the writes, in turn
};

// In this process from now: a file may not grow beyond the limit, and a write beyond it
// fails (EFBIG) instead of ending the process.
bool limitFileSize()
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    limit.rlim_cur = rlim_t(kFileLimit);
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// 0 when the write failed with the system's reason and the old file is whole; the step that
// went wrong otherwise (told on stderr).
int refusedWrite(const RefusedWrite& c, const QString& folder)
{
    const QString target = QDir(folder).filePath(QStringLiteral("picture.jpg"));
    const QByteArray old = unevenBytes(1000).toBase64();
    {
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(old) != old.size())
            return 2;
    }
    if (!limitFileSize())
        return 3;
    const QByteArray bytes = unevenBytes(4 * kFileLimit);
    AtomicFile file(target);
    if (!file.open())
        return 4;
    bool written = true;
    qint64 at = 0;
    for (const qint64 piece : c.pieces) {
        written = written && file.write(bytes.constData() + at, piece);
        at += piece;
    }
    const bool committed = written && file.commit();
    const QString reason = file.errorString();
    const QString expected = QString::fromLocal8Bit(std::strerror(EFBIG));
    std::fprintf(stderr, "%s: written %d, committed %d, reason \"%s\", expected \"%s\"\n", c.what, int(written),
                 int(committed), qPrintable(reason), qPrintable(expected));
    if (committed)
        return 5;
    if (reason != expected)
        return 6;
    if (bytesIn(target) != old)
        return 7;
    return QDir(folder).entryList(QDir::Files) == QStringList{QStringLiteral("picture.jpg")} ? 0 : 8;
}

} // namespace

TEST(AtomicFileDeathTest, AWriteTheSystemRefusesIsReportedWithTheSystemsReason)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const RefusedWrite cases[] = {
        {"one write of the whole file", {4 * kFileLimit}},
        {"a write that crosses the limit after smaller ones", {1000, 2000, 4 * kFileLimit - 3000}},
        {"many small writes", std::vector<qint64>(160, kFileLimit / 40)},
    };
    for (const RefusedWrite& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                QTemporaryDir folder;
                const int result = folder.isValid() ? refusedWrite(c, folder.path()) : 1;
                folder.remove();
                std::_Exit(result);
            },
            ::testing::ExitedWithCode(0), "");
    }
}
