/*
 * Answers the program's questions to the system: X screen size, free space, the running
 * executable, the data folder, live processes, and showing a path in the file manager. Most
 * functions are independent and query the system anew on each call. Screen size, free space and
 * reveals first consult one mutex-guarded block of test settings, which the TestControl functions
 * at the end fill and clear. A setting found there replaces the system call. The lock is released
 * before any real call to X, statvfs or D-Bus.
 */
#include "platform/os/osservices.h"

#include "platform/os/osservices_x11.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QUrl>

#include <sys/statvfs.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

namespace Os {

namespace {

// Each override flag is separate from its optional because an empty optional is itself an answer:
// no display, or a failed volume query.
struct Control
{
    bool screenOverridden = false;
    std::optional<QSize> screen;
    bool freeOverridden = false;
    std::optional<quint64> freeBytes;
    // Keyed by cleaned path. An entry holding nullopt means the query fails for that path; a
    // missing entry means no override.
    std::map<QString, std::optional<quint64>> freeBytesOf;
    bool recordReveals = false;
    bool noFileManager = false;
    std::vector<TestControl::RevealCall> reveals;
};

QMutex& controlMutex()
{
    static QMutex mutex;
    return mutex;
}

// Callers hold controlMutex() for as long as they use the returned reference.
Control& control()
{
    static Control instance;
    return instance;
}

// write may take only part of the bytes, so the loop advances until none are left. An interrupted
// call is retried; any other error drops the rest silently.
void writeAllToStderr(const QByteArray& bytes)
{
    const char* data = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
}

// Asks the file manager over the session bus; false when no bus or no service answered.
bool callFileManager(const QString& method, const QString& url)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), method);
    message << QStringList{url} << QString();
    // Blocks the caller for up to 5 seconds; a timeout arrives as an error message and so counts
    // as no answer.
    const QDBusMessage reply = bus.call(message, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

std::optional<QSize> screenSizeBeforeApplication()
{
    {
        QMutexLocker lock(&controlMutex());
        if (control().screenOverridden)
            return control().screen;
    }
    int width = 0;
    int height = 0;
    if (!detail::x11DefaultScreenSize(width, height))
        return std::nullopt;
    return QSize(width, height);
}

bool isLargeDisplaySize(int width, int height)
{
    // Both limits are inclusive and must hold together: 1280x768 passes, 1920x767 does not.
    return width >= 1280 && height >= 768;
}

bool isLargeDisplay()
{
    const std::optional<QSize> size = screenSizeBeforeApplication();
    return size && isLargeDisplaySize(size->width(), size->height());
}

qint64 processId()
{
    return static_cast<qint64>(::getpid());
}

void debugOutput(const QString& text)
{
    // Only the variable's presence counts, so an empty value also turns the output on.
    if (!std::getenv("CALIDREX_DEBUG_OUTPUT"))
        return;
    writeAllToStderr(text.toUtf8() + '\n');
}

QString executablePath()
{
    std::vector<char> buffer(256);
    while (buffer.size() <= (1u << 20)) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return QString();
        // readlink adds no terminator and cuts without an error, so a completely full buffer is
        // ambiguous. A 256-byte path fills the first buffer and is read again with 512; past 1 MiB
        // the result is empty.
        if (static_cast<size_t>(length) < buffer.size())
            return QFile::decodeName(QByteArray(buffer.data(), static_cast<int>(length)));
        buffer.resize(buffer.size() * 2); // possibly cut: try again with more room
    }
    return QString();
}

QString executableDir()
{
    const QString path = executablePath();
    if (path.isEmpty())
        return QString();
    return QFileInfo(path).path();
}

std::optional<quint64> freeBytes(const QString& path)
{
    {
        QMutexLocker lock(&controlMutex());
        // The path's own override wins over the general one, and both are consulted before the
        // empty-path check.
        const auto exact = control().freeBytesOf.find(QDir::cleanPath(path));
        if (exact != control().freeBytesOf.end())
            return exact->second;
        if (control().freeOverridden)
            return control().freeBytes;
    }
    if (path.isEmpty())
        return std::nullopt;
    struct statvfs volume;
    if (::statvfs(QFile::encodeName(path).constData(), &volume) != 0)
        return std::nullopt;
    const quint64 blocks = volume.f_bavail;
    // Block counts are in units of f_frsize; f_bsize stands in when that is zero.
    const quint64 blockSize = volume.f_frsize ? volume.f_frsize : volume.f_bsize;
    // Dividing first detects overflow without causing it, and such a volume reports the maximum.
    // Ordinarily 1000 blocks of 4096 bytes give 4096000.
    if (blockSize != 0 && blocks > std::numeric_limits<quint64>::max() / blockSize)
        return std::numeric_limits<quint64>::max();
    return blocks * blockSize;
}

void revealInFileManager(const QString& path)
{
    // A path that does not exist is not a folder, so it takes the ShowItems route. For a file
    // /a/b.txt the fallback opens /a.
    const QFileInfo info(QDir::cleanPath(path));
    const bool folder = info.isDir();
    const QString method = folder ? QStringLiteral("ShowFolders") : QStringLiteral("ShowItems");
    const QString url = QUrl::fromLocalFile(info.absoluteFilePath()).toString();
    const QUrl folderUrl = QUrl::fromLocalFile(folder ? info.absoluteFilePath() : info.absolutePath());

    bool record = false;
    bool noFileManager = false;
    {
        QMutexLocker lock(&controlMutex());
        record = control().recordReveals;
        noFileManager = control().noFileManager;
        if (record) {
            if (noFileManager)
                control().reveals.push_back({QStringLiteral("openUrl"), folderUrl.toString()});
            else
                control().reveals.push_back({method, url});
        }
    }
    if (record)
        return;
    if (!callFileManager(method, url))
        QDesktopServices::openUrl(folderUrl);
}

QString defaultPublicRoot(const QString& organisation)
{
    // The generic location contains no organisation or application name, so the organisation is
    // appended here: /home/u/.local/share with Org gives /home/u/.local/share/Org/.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    QString root = data;
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    if (!organisation.isEmpty())
        root += organisation + QLatin1Char('/');
    return root;
}

bool isProcessAlive(qint64 pid)
{
    // The upper bound keeps the cast from wrapping: 4294967297 would become 1 in a 32-bit pid_t
    // and test an unrelated process.
    if (pid <= 0 || pid > INT_MAX)
        return false;
    // Signal 0 delivers nothing and only checks that the process can be signalled.
    if (::kill(static_cast<pid_t>(pid), 0) == 0)
        return true;
    return errno == EPERM; // exists, but belongs to someone else
}

void registerFontSubstitutes()
{
    // insertSubstitutions skips families already listed, so calling again changes nothing.
    QFont::insertSubstitutions(QStringLiteral("Segoe UI"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"),
                               {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")});
}

namespace TestControl {

void setScreenSize(std::optional<QSize> size)
{
    QMutexLocker lock(&controlMutex());
    control().screenOverridden = true;
    control().screen = size;
}

void clearScreenSize()
{
    QMutexLocker lock(&controlMutex());
    control().screenOverridden = false;
    control().screen.reset();
}

void setFreeBytes(std::optional<quint64> bytes)
{
    QMutexLocker lock(&controlMutex());
    control().freeOverridden = true;
    control().freeBytes = bytes;
}

void setFreeBytesOf(const QString& path, std::optional<quint64> bytes)
{
    QMutexLocker lock(&controlMutex());
    control().freeBytesOf[QDir::cleanPath(path)] = bytes;
}

void clearFreeBytes()
{
    QMutexLocker lock(&controlMutex());
    control().freeOverridden = false;
    control().freeBytes.reset();
    control().freeBytesOf.clear();
}

// Switching recording off keeps the calls already logged; only clearRevealLog() empties them.
void recordReveals(bool record, bool noFileManager)
{
    QMutexLocker lock(&controlMutex());
    control().recordReveals = record;
    control().noFileManager = noFileManager;
}

std::vector<RevealCall> revealLog()
{
    QMutexLocker lock(&controlMutex());
    return control().reveals;
}

void clearRevealLog()
{
    QMutexLocker lock(&controlMutex());
    control().reveals.clear();
}

} // namespace TestControl

} // namespace Os
