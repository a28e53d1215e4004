/*
 * Writes template files to disk and redirects the program's paths and settings so that tests of
 * the template manager run on data of their own. Packages are built in a fixed order: open, add
 * entries, write the manifest, close; a differing declared size is patched into the finished
 * archive afterwards. The seed given to a package or page writer flows into content and thumbnail,
 * so a test can tell files apart. TemplateHome sets process-wide overrides and drains posted work
 * before undoing them, and the wait helpers serve rows that arrive through another thread.
 */
#include "tests/app/ui/ExportReport/templateMgr/templatemgr_fixtures.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/template/reporttemplatepackage.h"
#include "app/ui/ExportReport/templateMgr/templateroles.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "core/settings/basesetting.h"
#include "platform/brandkit/brandkit.h"
#include "tests/fixtures/posted_waits.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardItemModel>

#include <atomic>
#include <memory>
#include <vector>

namespace TemplateMgrTest {

using Tarvik::ReportTemplatePackage;

// Each channel mixes position and seed modulo 256: the pixel at (0, 0) is (37, 11, 1) for seed 1
// and (74, 22, 2) for seed 2.
QImage thumbnailOf(int seed, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 4 + seed * 37) % 256, (y * 3 + seed * 11) % 256, (x * y + seed) % 256));
    return image;
}

namespace {

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

std::vector<char> bytesOf(const QByteArray& bytes)
{
    return std::vector<char>(bytes.constBegin(), bytes.constEnd());
}

} // namespace

bool writeArt(const QString& path, int seed, bool builtIn)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ReportTemplatePackage package;
    package.setPath(path.toStdString());
    if (!package.openWriter())
        return false;
    // An empty page that reads (the seed makes every package's bytes its own).
    const std::vector<char> content = bytesOf(
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Page seed=\"") + QByteArray::number(seed) + "\"/>\n");
    const std::vector<char> thumbnail = bytesOf(pngOf(thumbnailOf(seed)));
    // An empty id counts as a failure; && stops at the first one, and the manifest and the close
    // below are then skipped too.
    bool written = !package.addEntry(content, content.size(), ReportTemplatePackage::Content).id.empty() &&
                   !package.addEntry(thumbnail, thumbnail.size(), ReportTemplatePackage::Thumbnail).id.empty();
    if (builtIn) {
        const std::vector<char> system = bytesOf(QByteArray("<system version=\"10\"/>\n"));
        written = written && !package.addEntry(system, system.size(), ReportTemplatePackage::System).id.empty();
    }
    return written && package.writeManifest() && package.closeWriter();
}

namespace {

// The local header and the central directory record of the named entry: both sizes of the
// entry's data set to the declared ones (the data stays as written).
bool declareSizes(QByteArray& archive, const QByteArray& name, quint32 compressed, quint32 uncompressed)
{
    // Zip numbers are little-endian: 0x01020304 is stored as 04 03 02 01.
    const auto put32 = [&archive](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            archive[at + i] = char((value >> (8 * i)) & 0xff);
    };
    int patched = 0;
    // The name follows a fixed part of 30 bytes in the local header and of 46 in the central
    // record, so each match is checked for a signature that far back. A match elsewhere, say
    // inside another entry's text, changes nothing.
    for (int at = archive.indexOf(name); at >= 0; at = archive.indexOf(name, at + 1)) {
        if (at >= 30 && archive.mid(at - 30, 4) == QByteArray("PK\x03\x04", 4)) {
            put32(at - 30 + 18, compressed);
            put32(at - 30 + 22, uncompressed);
            ++patched;
        } else if (at >= 46 && archive.mid(at - 46, 4) == QByteArray("PK\x01\x02", 4)) {
            put32(at - 46 + 20, compressed);
            put32(at - 46 + 24, uncompressed);
            ++patched;
        }
    }
    // Exactly two headers must have been changed, one of each sort; fewer or more fail the call.
    return patched == 2;
}

} // namespace

bool writeArtWithContent(const QString& path, const QByteArray& content, int seed, qint64 declaredSize)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The package lives in an inner scope, so it is closed and destroyed before the file is read
    // back and rewritten below.
    std::string entryPath;
    {
        ReportTemplatePackage package;
        package.setPath(path.toStdString());
        if (!package.openWriter())
            return false;
        const std::vector<char> bytes = bytesOf(content);
        const std::vector<char> thumbnail = bytesOf(pngOf(thumbnailOf(seed)));
        entryPath = package.addEntry(bytes, bytes.size(), ReportTemplatePackage::Content).path;
        if (entryPath.empty() ||
            package.addEntry(thumbnail, thumbnail.size(), ReportTemplatePackage::Thumbnail).id.empty() ||
            !package.writeManifest() || !package.closeWriter())
            return false;
    }
    if (declaredSize < 0)
        return true;
    // The sizes the directory declares, not the ones written: the entry is stored as it is
    // (no compression for a lie about its length to hide behind).
    QByteArray archive = fileBytes(path);
    const QByteArray name = QByteArray::fromStdString(entryPath);
    const int at = archive.indexOf(name);
    // The first match is taken as the name in the local header, which needs 30 bytes before it;
    // the size fields are 32 bits wide, so larger values are refused.
    if (at < 30 || declaredSize > qint64(0xffffffffu))
        return false;
    const quint32 written = quint32(quint8(archive[at - 30 + 18])) | quint32(quint8(archive[at - 30 + 19])) << 8 |
                            quint32(quint8(archive[at - 30 + 20])) << 16 | quint32(quint8(archive[at - 30 + 21])) << 24;
    const quint16 method = quint16(quint8(archive[at - 30 + 8])) | quint16(quint8(archive[at - 30 + 9])) << 8;
    // Method 0 is stored data, whose two sizes must agree, so both take the declared value; with
    // compression the written compressed size stays and only the uncompressed one changes.
    const quint32 compressed = method == 0 ? quint32(declaredSize) : written;
    return declareSizes(archive, name, compressed, quint32(declaredSize)) && writeBytes(path, archive);
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool writeDat(const QString& path, int seed, bool withThumbnail)
{
    // The stream of an empty page as the earlier versions wrote it: its head (the seed, so
    // that every file's bytes are its own), the style name and the body.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(seed);
    Tarvik::ContentPageItemObj page;
    if (!page.writeToStream(stream))
        return false;
    if (!writeBytes(path, bytes))
        return false;
    if (!withThumbnail)
        return true;
    QString png = path;
    // The last three characters are swapped, so a.dat gets a.png beside it and the path must end
    // in a three-letter suffix.
    png.replace(png.size() - 3, 3, QStringLiteral("png"));
    return writeBytes(png, pngOf(thumbnailOf(seed)));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

namespace {

void clearStoredChoice()
{
    QSettings().remove(QStringLiteral("accessibility/reportTemplate"));
}

} // namespace

TemplateHome::TemplateHome()
{
    m_ok = m_root.isValid() && m_app.isValid();
    LocationsSetting::setPublicUsersDir(m_root.path());
    LocationsSetting::setApplicationDirForTests(m_app.path());
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(false);
    clearStoredChoice();
}

TemplateHome::~TemplateHome()
{
    // Posted tasks may still use the folders and overrides, so they are run out before anything is
    // put back; the temporary folders go later, with the members.
    EXPECT_TRUE(PostedWaits::drainPosts());
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(std::nullopt);
    clearStoredChoice();
    LocationsSetting::setApplicationDirForTests(QString());
}

// The seeds run from 101 to 104, or from 201 to 204 for "Neutral", so the two editions' files
// differ in their bytes. Kind 1 lies in the edition's own folder, kinds 2 and 3 in those with the
// suffixes _2 and _3.
bool TemplateHome::writeDefaults(const QString& edition)
{
    const int base = edition == QLatin1String("Neutral") ? 200 : 100;
    const QString dir = appDir() + QStringLiteral("DefaultReportTemplate/") + edition;
    return writeArt(dir + QStringLiteral("/LargeCommon.art"), base + 1, true) &&
           writeArt(dir + QStringLiteral("/WithBackground.art"), base + 2, true) &&
           writeArt(dir + QStringLiteral("_2/DoubleRadiometric.art"), base + 3, true) &&
           writeArt(dir + QStringLiteral("_3/Electricity.art"), base + 4, true);
}

QString kindFolder(int kind)
{
    return LocationsSetting::reportTemplatesDir(kind);
}

QStringList rowNames(const QStandardItemModel* model)
{
    QStringList names;
    for (int row = 0; model && row < model->rowCount(); ++row)
        names << model->item(row, 0)->data(Tarvik::TemplateNameRole).toString();
    return names;
}

bool waitForRows(const QStandardItemModel* model, int rows)
{
    // Reaching the count is not enough: a task still on its way could add one row more, so the
    // loads are drained and the count is then compared exactly.
    return PostedWaits::waitFor([&] { return model->rowCount() >= rows; }) && drainLoads() && model->rowCount() == rows;
}

bool drainLoads()
{
    // Behind every task posted so far on the delayed thread, and behind the GUI-thread steps
    // those tasks posted.
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The lambdas and the wait share the flag, so it still exists if the wait gives up before the
    // posted step runs.
    postDelayedTask([done] { execOnMain([done] { done->store(true); }); });
    return PostedWaits::waitFor([done] { return done->load(); });
}

} // namespace TemplateMgrTest
