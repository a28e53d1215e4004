#include "tests/app/ui/ExportReport/templateMgr/templatemgr_fixtures.h"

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
    const std::vector<char> content = bytesOf(
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<page seed=\"") + QByteArray::number(seed) + "\"/>\n");
    const std::vector<char> thumbnail = bytesOf(pngOf(thumbnailOf(seed)));
    bool written = !package.addEntry(content, content.size(), ReportTemplatePackage::Content).id.empty() &&
                   !package.addEntry(thumbnail, thumbnail.size(), ReportTemplatePackage::Thumbnail).id.empty();
    if (builtIn) {
        const std::vector<char> system = bytesOf(QByteArray("<system version=\"10\"/>\n"));
        written = written && !package.addEntry(system, system.size(), ReportTemplatePackage::System).id.empty();
    }
    return written && package.writeManifest() && package.closeWriter();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool writeDat(const QString& path, int seed, bool withThumbnail)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(11) << qint32(seed) << QStringLiteral("page");
    if (!writeBytes(path, bytes))
        return false;
    if (!withThumbnail)
        return true;
    QString png = path;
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
    EXPECT_TRUE(PostedWaits::drainPosts());
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(std::nullopt);
    clearStoredChoice();
    LocationsSetting::setApplicationDirForTests(QString());
}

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
    return PostedWaits::waitFor([&] { return model->rowCount() >= rows; }) && drainLoads() && model->rowCount() == rows;
}

bool drainLoads()
{
    // Behind every task posted so far on the delayed thread, and behind the GUI-thread steps
    // those tasks posted.
    auto done = std::make_shared<std::atomic<bool>>(false);
    postDelayedTask([done] { execOnMain([done] { done->store(true); }); });
    return PostedWaits::waitFor([done] { return done->load(); });
}

} // namespace TemplateMgrTest
