/*
 * Groups free functions over Qt's file classes, minizip and the Os layer, beside some plane
 * geometry and copying of tagged records. Failure is reported through the return value: false, an
 * empty result or a null pointer. Most functions keep nothing between calls;
 * loadSuperResolutionModel and readFileOnce instead hold what they loaded in function statics
 * behind a mutex and hand out shared ownership of it. Writing takes two forms: copyFileTo goes
 * through AtomicFile and commits at the end, while appendMatrixCsv adds to the existing file
 * directly.
 */
#include "core/files/filehelpers.h"

#include "core/files/atomicfile.h"
#include "platform/os/osservices.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unzip.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

bool isFileReadable(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && (info.permissions() & (QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther));
}

bool isFileWritable(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() &&
           (info.permissions() & (QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
}

bool dirExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool isDirEmpty(const QString& path)
{
    // A folder that does not exist lists nothing and so counts as empty; call dirExists first
    // where that matters. The System filter brings in sockets, devices and broken links, which
    // would otherwise be missed.
    return QDir(path).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

bool hasMinimumFreeSpace(const QString& path)
{
    return hasEnoughDiskSpace(path, kMinimumFreeSpace);
}

bool copyFileTo(const QString& source, const QString& target, bool overwrite)
{
    if (!QFileInfo::exists(source))
        return false;
    const QString converted = QDir::fromNativeSeparators(target);
    // Compared as text, and before the overwrite check, so copying a file onto itself succeeds
    // even with overwrite false.
    if (source == converted)
        return true;
    if (QFileInfo::exists(converted) && !overwrite)
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly) || QFileInfo(source).isDir())
        return false;
    AtomicFile out(converted);
    if (!out.open())
        return false;
    constexpr qint64 kChunk = 1 << 20;
    QByteArray buffer;
    // Reading 1 MiB at a time keeps memory use independent of the file's size. An empty source
    // skips the loop and still commits an empty target.
    while (!in.atEnd()) {
        buffer = in.read(kChunk);
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (!out.write(buffer))
            return false;
    }
    // The loop can also end after a read error, so this check must come before commit(); otherwise
    // a truncated copy would replace the target.
    if (in.error() != QFileDevice::NoError)
        return false;
    return out.commit();
}

bool removeFileIfExists(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.remove()) {
        qWarning() << "[FAIL]" << "cannot remove" << path << file.errorString();
        return false;
    }
    return !QFileInfo::exists(path);
}

bool isPointOnSegment(double x, double y, double x1, double y1, double x2, double y2)
{
    // First a bounding-box test with 1e-8 of slack at the edges, because a point on the endless
    // line through the segment may lie beyond its ends.
    auto within = [](double value, double low, double high) {
        const bool aboveLow = value > low || std::fabs(value - low) < 1e-8;
        const bool belowHigh = value < high || std::fabs(value - high) < 1e-8;
        return aboveLow && belowHigh;
    };
    if (!within(x, std::min(x1, x2), std::max(x1, x2)) || !within(y, std::min(y1, y2), std::max(y1, y2)))
        return false;
    // Twice the area of the triangle of the point and the two ends, zero when they are in line.
    // For (0,0)-(4,2), the point (2,1) gives 1*4 - 2*2 = 0, while (2,1.5) gives 0.5*4 - 2*2 = -2.
    // The value equals distance times segment length, so the fixed limit admits less distance on
    // longer segments.
    const double cross = (y2 - y) * (x2 - x1) - (x2 - x) * (y2 - y1);
    return std::fabs(cross) <= 1e-15;
}

QPointF footOfPerpendicular(double x1, double y1, double x2, double y2, double px, double py)
{
    // Projection onto the segment's line: works for every direction (a slope form cannot
    // describe horizontal or vertical segments).
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length2 = dx * dx + dy * dy;
    // Without this a segment of no length would divide zero by zero below.
    if (length2 == 0.0)
        return QPointF(x1, y1);
    // t is the position along the segment, 0 at the first end and 1 at the second. It is not
    // clamped, so the foot may lie outside: (0,0)-(4,0) with the point (6,3) gives t = 24/16 = 1.5
    // and the foot (6,0).
    const double t = ((px - x1) * dx + (py - y1) * dy) / length2;
    return QPointF(x1 + t * dx, y1 + t * dy);
}

double pointDistance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

QString pixelsToPointText(double pixels)
{
    // Format 'g' keeps six significant digits and drops trailing zeros: 101 pixels give "75.75pt".
    // Large values turn to exponent form: 2000000 pixels give "1.5e+06pt".
    return QString::number(pixels * 72.0 / 96.0, 'g', 6) + QStringLiteral("pt");
}

bool isPathWritable(const QString& path)
{
    // Asks about the current user's access, whereas isFileWritable accepts a write bit granted to
    // anyone.
    return QFileInfo(path).isWritable();
}

bool hasEnoughDiskSpace(const QString& path, quint32 bytes)
{
    if (path.isEmpty())
        return false;
    // path() drops the last component: "/data/rec" queries "/data", but "/data/rec/" queries
    // "/data/rec".
    const std::optional<quint64> available = Os::freeBytes(QFileInfo(path).path());
    return available && *available >= bytes;
}

QString shortPathName(const QString& path)
{
    return path;
}

std::string shortPathNameStd(const std::string& path)
{
    return shortPathName(QString::fromStdString(path)).toStdString();
}

void showInExplorer(const QString& path)
{
    Os::revealInFileManager(shortPathName(path));
}

QString uniqueFilePath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QString slashed = QDir::fromNativeSeparators(path);
    // Without a slash lastIndexOf gives -1, so cut is 0 and the folder stays empty, meaning the
    // current one. Otherwise the folder keeps its trailing slash and can be joined to the name
    // directly.
    const int cut = slashed.lastIndexOf(QLatin1Char('/')) + 1;
    const QString folder = slashed.left(cut);
    QString name = slashed.mid(cut);
    // A folder that has gone gives no path at all (before a free name could be answered).
    if (!QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).isDir())
        return QString();
    if (!QFileInfo::exists(path))
        return path;
    // The number must stand right before a single final extension. "x(12).jpg" matches; "x(12)"
    // and "x(3).tar.gz" do not and get a new pair of brackets.
    static const QRegularExpression numbered(QStringLiteral("\\((?<date>\\d+)\\)\\.\\w+$"));
    const QRegularExpressionMatch match = numbered.match(name);
    qint64 n = 0;
    if (match.hasMatch()) {
        n = match.captured(QStringLiteral("date")).toLongLong();
    } else {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        // The 1 is a placeholder: n is still 0, so the loop's first pass writes 1 over it, then 2
        // and so on while the name is taken.
        name.insert(dot < 0 ? name.size() : dot, QStringLiteral("(1)"));
    }
    do {
        ++n;
        const int open = name.lastIndexOf(QLatin1Char('('));
        const int close = name.lastIndexOf(QLatin1Char(')'));
        name.replace(open + 1, close - open - 1, QString::number(n));
    } while (QFileInfo(folder + name).isFile());
    return folder + name;
}

// ---- files beside the executable ----

namespace {

std::mutex& modelMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Reads a whole file; false when it cannot be opened or read in full. 64-bit lengths.
bool readWholeFile(const QString& path, std::vector<uint8_t>& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 length = file.size();
    if (length < 0 || static_cast<quint64>(length) > static_cast<quint64>(SIZE_MAX))
        return false;
    bytes.resize(static_cast<size_t>(length));
    // A short read counts as failure. The swap leaves the vector empty, which
    // loadSuperResolutionModel relies on to recognise a model that is not loaded.
    if (length > 0 && file.read(reinterpret_cast<char*>(bytes.data()), length) != length) {
        std::vector<uint8_t>().swap(bytes);
        return false;
    }
    return true;
}

} // namespace

const char* superResolutionModelFileName(int kind)
{
    switch (kind) {
    case 0:
        return "Upscalix_Snapshot_V1.0.3_640_512_X86_build20230714.bin";
    case 1:
        return "Upscalix_Realtime_V1.0.3_640_512_X86_build20230714.bin";
    default:
        return nullptr;
    }
}

std::shared_ptr<std::vector<uint8_t>> loadSuperResolutionModel(int kind)
{
    // Rejected before kind is used as an index or a file name. The result is an empty vector, not
    // a null pointer, so callers can dereference it.
    if (kind != 0 && kind != 1)
        return std::make_shared<std::vector<uint8_t>>();
    static std::shared_ptr<std::vector<uint8_t>> buffers[2] = {std::make_shared<std::vector<uint8_t>>(),
                                                               std::make_shared<std::vector<uint8_t>>()};
    std::lock_guard<std::mutex> lock(modelMutex());
    std::shared_ptr<std::vector<uint8_t>>& buffer = buffers[kind];
    // Emptiness is the "not loaded" mark, so a failed read is retried by the next call. The lock
    // is held while reading, which makes a second thread wait instead of loading again. Callers
    // share this one vector, so a change made by one is seen by the others.
    if (buffer->empty()) {
        const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                             QLatin1String(superResolutionModelFileName(kind));
        if (!QFileInfo::exists(path))
            return std::make_shared<std::vector<uint8_t>>();
        readWholeFile(path, *buffer);
    }
    return buffer;
}

std::shared_ptr<char> readFileOnce(const QString& path, int* size)
{
    static std::mutex mutex;
    static std::shared_ptr<char> buffer;
    static int bufferSize = 0;
    std::lock_guard<std::mutex> lock(mutex);
    // Cleared up front so that the failure returns below all leave 0.
    if (size)
        *size = 0;
    if (!buffer) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const qint64 length = file.size();
        if (length <= 0 || length > INT32_MAX)
            return {};
        // Memory from malloc needs free as its deleter. The bytes stay local until the read is
        // complete, so a failure caches nothing and a later call may still succeed, even with
        // another path.
        std::shared_ptr<char> bytes(static_cast<char*>(std::malloc(static_cast<size_t>(length))), std::free);
        if (!bytes || file.read(bytes.get(), length) != length)
            return {};
        buffer = std::move(bytes);
        bufferSize = static_cast<int>(length);
    }
    if (size)
        *size = bufferSize;
    return buffer;
}

QByteArray readVisfuseParams()
{
    return readVisfuseParamsFrom(QCoreApplication::applicationDirPath() + QStringLiteral("/VisfuseParam.bin"));
}

QByteArray readVisfuseParamsFrom(const QString& archivePath)
{
    // The archive's sizes are not trusted: the entry is read in chunks up to a fixed cap.
    constexpr qint64 kMaxEntryBytes = 256ll << 20;
    unzFile archive = unzOpen64(QFile::encodeName(archivePath).constData());
    if (!archive)
        return {};
    QByteArray data;
    unz_file_info64 info{};
    char name[512];
    // The order matters: the entry is located, its name is read, a name ending in "/" is passed
    // over as a folder, and then the entry is opened for reading.
    if (unzGoToFirstFile(archive) == UNZ_OK &&
        unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK &&
        !(std::strlen(name) > 0 && name[std::strlen(name) - 1] == '/') && unzOpenCurrentFile(archive) == UNZ_OK) {
        char chunk[65536];
        bool failed = false;
        for (;;) {
            const int got = unzReadCurrentFile(archive, chunk, sizeof chunk);
            // Tested before appending, so data never grows past the cap; a negative count is a
            // read or inflate error.
            if (got < 0 || data.size() + static_cast<qint64>(got) > kMaxEntryBytes) {
                failed = true;
                break;
            }
            if (got == 0)
                break;
            data.append(chunk, got);
        }
        // Closing an entry that was read to its end also reports a checksum mismatch, so its
        // result decides whether the data is kept.
        if (unzCloseCurrentFile(archive) != UNZ_OK || failed)
            data.clear();
    }
    unzClose(archive);
    return data;
}

bool appendMatrixCsv(const float* values, int columns, int rows, std::string path)
{
    // A null pointer is accepted when there are no cells. Zero columns with some rows still writes
    // that many bare line ends.
    if ((!values && columns > 0 && rows > 0) || columns < 0 || rows < 0)
        return false;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray text;
    for (int r = 0; r < rows; ++r) {
        text.clear();
        for (int c = 0; c < columns; ++c) {
            // QByteArray::number formats in the C locale whatever setlocale said.
            text += QByteArray::number(static_cast<double>(values[static_cast<size_t>(r) * columns + c]), 'f', 2);
            text += ',';
        }
        text += "\r\n";
        if (file.write(text) != text.size())
            return false;
    }
    // Closing flushes what is still buffered, so the error is read afterwards to catch a failure
    // of that last write.
    file.close();
    return file.error() == QFileDevice::NoError;
}

void copyTaggedValue(TaggedValue& destination, const TaggedValue& source)
{
    destination.tag = source.tag;
    destination.type = source.type;
    // The type selects the union member to copy. Bytes outside it keep the destination's old
    // content, and with an unlisted type, such as the default 0, the whole value does.
    switch (source.type) {
    case 1:
        destination.value.mixed = source.value.mixed;
        break;
    case 2:
        std::memcpy(destination.value.raw8, source.value.raw8, sizeof source.value.raw8);
        break;
    case 3:
        std::memcpy(destination.value.raw4, source.value.raw4, sizeof source.value.raw4);
        break;
    case 4:
        std::memcpy(destination.value.pair, source.value.pair, sizeof source.value.pair);
        break;
    default:
        break;
    }
}

void copyTaggedValueList(TaggedValueList& destination, const TaggedValueList& source)
{
    destination.lead = source.lead;
    destination.count = source.count;
    // The count is copied as it stands, but the loop is limited to the array: a count of 200 is
    // stored as 200 while 130 entries are copied. Entries past the count keep their old content.
    const size_t used = std::min<size_t>(source.count, sizeof source.entries / sizeof source.entries[0]);
    for (size_t i = 0; i < used; ++i)
        copyTaggedValue(destination.entries[i], source.entries[i]);
}

void copyTaggedValueBlock(TaggedValueBlock& destination, const TaggedValueBlock& source)
{
    // The block has no count, so all slots are copied, used or not.
    for (int list = 0; list < 3; ++list)
        for (int i = 0; i < 130; ++i)
            copyTaggedValue(destination.lists[list][i], source.lists[list][i]);
}
