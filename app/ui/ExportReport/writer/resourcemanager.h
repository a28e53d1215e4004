// The pictures of a report while it is written: each gets a file URL of its own in the
// process's cache folder and a size in centimetres, is written as PNG where the output needs
// files, and is read back by the document writers. The files go when the manager does.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QUrl>

#include <map>
#include <mutex>

namespace Tarvik {

class ResourceManager
{
public:
    // Mode 0 writes a picture at its own size and scales it when read back; mode 1 writes it
    // at its registered size (the PDF output).
    ResourceManager() = default;
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }

    // Writes the picture under a new URL and registers its size; an empty URL when the file
    // could not be made or written (nothing is registered then).
    virtual QUrl addResource(const QSizeF& size, const QImage& image);

    // The URL of the next resource file, "ReportPNG_<n>.png" in cacheDir(); the numbering is
    // shared by every manager of the process and never repeats.
    static QUrl makeTempUrl();

    // Creates the URL's file (never over an existing file or link) and writes the picture as
    // PNG, in mode 1 scaled to the size's pixels. False, with no file left, when either
    // fails.
    bool writeImage(const QSizeF& size, const QImage& image, const QUrl& url);

    bool contains(const QUrl& url) const;
    // The registered size in centimetres, (-1, -1) for a URL that is not registered.
    QSizeF resourceSize(const QUrl& url) const;
    // The file's bytes; empty for an unregistered URL or a file that cannot be read.
    QByteArray readBytes(const QUrl& url) const;
    // The file's picture; null for an unregistered URL or a missing file.
    QImage readImage(const QUrl& url) const;
    // The picture at its registered size: mode 1 files are already at it, mode 0 files are
    // scaled to it. Null for an unregistered URL or a missing file.
    QImage image(const QUrl& url) const;

    // Forgets every resource and removes their files on the program's worker pool (at once
    // when there is none).
    void clear();

    // Pixels of a size in centimetres at 96 pixels an inch, truncated.
    static QSize pixelSize(const QSizeF& centimetres);

protected:
    void registerResource(const QUrl& url, const QSizeF& size);

private:
    int m_mode = 0;
    mutable std::mutex m_mutex;
    std::map<QUrl, QSizeF> m_sizes;
};

// Removes a resource file when it exists; failures are ignored.
void removeResourceFile(const QString& path);

} // namespace Tarvik
