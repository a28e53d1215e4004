/*
 * Turns report pictures into PNG files in the cache folder and hands them back as bytes or images
 * under their URLs. addResource makes a URL, writes the file and only then records its size; the
 * read methods look the URL up in that record first, so an unregistered file is not read. The
 * mutex guards just the record, and file work runs outside it. The mode decides whether scaling
 * happens on writing or on reading, so it has to stay the same between the two.
 */
#include "app/ui/ExportReport/writer/resourcemanager.h"

#include "core/app/programworkerpool.h"
#include "core/files/boundedimage.h"
#include "core/paths/locationssetting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <atomic>
#include <vector>

namespace Tarvik {

namespace {

std::atomic<int> resourceCounter{0};

QImage readPng(const QString& path)
{
    return readBoundedImageFile(path, "png").image;
}

} // namespace

ResourceManager::~ResourceManager()
{
    clear();
}

QSize ResourceManager::pixelSize(const QSizeF& centimetres)
{
    // The product is cut, not rounded: 2.54 cm gives 95.9998 and so 95 pixels, and 10 cm gives
    // 377.
    return QSize(int(centimetres.width() * 0.3937 * 96), int(centimetres.height() * 0.3937 * 96));
}

QUrl ResourceManager::makeTempUrl()
{
    // The atomic increment hands each caller its own number, even when several threads ask at
    // once; the first is 1.
    const int n = ++resourceCounter;
    return QUrl::fromLocalFile(LocationsSetting::cacheDir() + QStringLiteral("ReportPNG_%1%2").arg(n).arg(".png"));
}

QUrl ResourceManager::addResource(const QSizeF& size, const QImage& image)
{
    const QUrl url = makeTempUrl();
    if (!writeImage(size, image, url))
        return QUrl();
    registerResource(url, size);
    return url;
}

bool ResourceManager::writeImage(const QSizeF& size, const QImage& image, const QUrl& url)
{
    const QString path = url.toLocalFile();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // Made exclusively: a file or link already at the name is left alone and fails the write.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    QImageWriter writer(&file, "png");
    const QImage picture = m_mode == 1 ? image.scaled(pixelSize(size), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                       : image;
    // A null picture fails here, after the file was made, so the cleanup below has an empty file
    // to remove.
    const bool written = !picture.isNull() && writer.write(picture) && file.flush();
    file.close();
    // Reached only when this call created the file, so the removal cannot hit one that was there
    // before.
    if (!written || file.error() != QFileDevice::NoError) {
        file.remove();
        return false;
    }
    return true;
}

void ResourceManager::registerResource(const QUrl& url, const QSizeF& size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sizes[url] = size;
}

bool ResourceManager::contains(const QUrl& url) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sizes.count(url) > 0;
}

QSizeF ResourceManager::resourceSize(const QUrl& url) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_sizes.find(url);
    return found == m_sizes.end() ? QSizeF(-1, -1) : found->second;
}

QByteArray ResourceManager::readBytes(const QUrl& url) const
{
    if (!contains(url))
        return QByteArray();
    QFile file(url.toLocalFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage ResourceManager::readImage(const QUrl& url) const
{
    return contains(url) ? readPng(url.toLocalFile()) : QImage();
}

QImage ResourceManager::image(const QUrl& url) const
{
    const QImage picture = readImage(url);
    if (picture.isNull() || m_mode == 1)
        return picture;
    return picture.scaled(pixelSize(resourceSize(url)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ResourceManager::clear()
{
    // Paths are copied out under the lock and the removals start once it is released. A task gets
    // a path and no manager, so it can still run after the destructor.
    std::vector<QString> paths;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_sizes)
            paths.push_back(entry.first.toLocalFile());
        m_sizes.clear();
    }
    Quillon::BackgroundWorkGroup* pool = programWorkerPool();
    for (const QString& path : paths) {
        if (pool != nullptr)
            pool->enqueue(nullptr, removeResourceFile, path);
        else
            removeResourceFile(path);
    }
}

void removeResourceFile(const QString& path)
{
    QFile file(path);
    if (file.exists())
        file.remove();
}

} // namespace Tarvik
