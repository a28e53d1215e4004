/*
 * Holds the data of one basket tile and gets its thumbnails through the shared picture cache
 * instead of keeping them itself. Setting links or paths builds cache keys; asking for thumbnails
 * returns what the cache has and queues the rest for decoding. A finished decode comes back to the
 * GUI thread, enters the cache and triggers a repaint, which can then find the picture. The sets
 * of pending and unreadable keys are used on the GUI thread only.
 */
#include "app/ui/ExportReport/basket/reportmateitem.h"

#include "app/model/reportModel/boundedpicture.h"
#include "core/app/programworkerpool.h"
#include "core/app/tserver.h"
#include "core/posting/posting.h"

#include <QDebug>
#include <QFileInfo>
#include <QTimer>

#include <utility>

namespace Tarvik {

// Decoding jobs hold a weak pointer to this shared one, which expires with the item; that is how a
// late result notices that its tile is gone.
ReportMateItem::ReportMateItem() : m_alive(std::make_shared<ReportMateItem*>(this)) {}

ReportMateItem::~ReportMateItem()
{
    releaseThumbnails();
}

void ReportMateItem::setMaterialUrls(const QVector<ReportMaterialUrl>& urls)
{
    // Has to come before the keys are cleared, because it walks the old keys to find what to
    // remove.
    releaseThumbnails();
    m_keys.clear();
    m_urls = urls;
    QStringList paths;
    for (const ReportMaterialUrl& url : urls)
        paths << url.getFilePath();
    buildKeys(paths);
}

QVector<ReportMaterialUrl> ReportMateItem::materialUrls() const
{
    return m_urls;
}

void ReportMateItem::setFilePaths(const QStringList& paths)
{
    releaseThumbnails();
    m_keys.clear();
    m_paths = paths;
    buildKeys(paths);
}

QStringList ReportMateItem::filePaths() const
{
    return m_paths;
}

// Appends only, so callers clear m_keys first. Repeated paths give one key: a, b, a becomes a, b.
// Emptying m_unreadable means a picture that failed before is tried again after an update.
void ReportMateItem::buildKeys(const QStringList& paths)
{
    m_pending.clear();
    m_unreadable.clear();
    QSet<QString> seen;
    for (const QString& path : paths) {
        if (seen.contains(path))
            continue;
        seen.insert(path);
        m_keys.append(ImageCacheKey(0, path.toStdString(), 1, 0));
    }
}

void ReportMateItem::setName(const QString& name, bool hasGroupName)
{
    m_name = name;
    m_hasGroupName = hasGroupName;
    setToolTip(name);
}

// Cuts at the last dot only: "hall.2.jpg" gives "hall.2".
QString ReportMateItem::nameFromUrl(const ReportMaterialUrl& url)
{
    const QString fileName = url.fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString ReportMateItem::name()
{
    if (!m_hasGroupName && !m_urls.isEmpty()) {
        const QString derived = nameFromUrl(m_urls.first());
        if (derived != m_name) {
            m_name = derived;
            setToolTip(derived);
        }
    }
    return m_name;
}

void ReportMateItem::setTagIconPath(const QString& path)
{
    m_tagIconPath = path;
}

QString ReportMateItem::tagIconPath() const
{
    return m_tagIconPath;
}

void ReportMateItem::setSoleKey(int key)
{
    m_soleKey = key;
}

int ReportMateItem::soleKey() const
{
    return m_soleKey;
}

QStringList ReportMateItem::materialUrlTexts() const
{
    QStringList texts;
    for (const ReportMaterialUrl& url : m_urls)
        texts << url.toString();
    return texts;
}

QList<QPixmap> ReportMateItem::thumbnails(bool* pending)
{
    QList<QPixmap> found;
    bool waiting = false;
    PixmapCache* cache = TServer::pixmapCache();
    for (const ImageCacheKey& key : m_keys) {
        const QString path = QString::fromStdString(key.path());
        // A missing file ends the list: if the second of three is gone, only the first can be
        // returned and the third is not queued.
        if (!QFileInfo(path).isFile())
            break;
        QPixmap pixmap;
        // An unreadable picture adds a null pixmap and so keeps its place, while one still being
        // decoded is left out.
        if ((cache && cache->find(key, &pixmap)) || m_unreadable.contains(key.toString())) {
            found.append(pixmap);
            continue;
        }
        queueDecode(key);
        waiting = true;
    }
    if (pending)
        *pending = waiting;
    return found;
}

// Decodes on the calling thread when the cache has no picture, so the caller waits for it.
QPixmap ReportMateItem::firstThumbnailNow()
{
    if (m_keys.isEmpty())
        return QPixmap();
    const ImageCacheKey& key = m_keys.first();
    if (!QFileInfo(QString::fromStdString(key.path())).isFile())
        return QPixmap();
    PixmapCache* cache = TServer::pixmapCache();
    QPixmap pixmap;
    if (cache && cache->find(key, &pixmap))
        return pixmap;
    return loadThumbnail(key);
}

QPixmap ReportMateItem::loadThumbnail(const ImageCacheKey& key)
{
    const QImage image = decodeBoundedPicture(QString::fromStdString(key.path()),
                                              QSize(kThumbnailWidth, kThumbnailHeight));
    return cacheThumbnail(key, image);
}

// A null result means no cache, no image or a refused insert; callers do not learn which.
QPixmap ReportMateItem::cacheThumbnail(const ImageCacheKey& key, const QImage& image)
{
    PixmapCache* cache = TServer::pixmapCache();
    if (!cache || image.isNull())
        return QPixmap();
    QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.width() > kThumbnailWidth || pixmap.height() > kThumbnailHeight)
        pixmap = pixmap.scaled(kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!cache->insert(key, pixmap))
        return QPixmap();
    return pixmap;
}

void ReportMateItem::queueDecode(const ImageCacheKey& key)
{
    const QString text = key.toString();
    if (m_pending.contains(text))
        return;
    // One request per key at a time. If the keys are rebuilt and the same file is queued again,
    // the first result to arrive clears the entry and the second is dropped.
    m_pending.insert(text);
    std::weak_ptr<ReportMateItem*> alive = m_alive;
    const QString path = QString::fromStdString(key.path());
    // Back on the GUI thread: the pixmap goes into the cache and the row repaints; a result
    // for an item that is gone, or whose keys were rebuilt since, is dropped.
    auto arrive = [alive, key, text](const QImage& image) {
        const std::shared_ptr<ReportMateItem*> item = alive.lock();
        if (!item || !(*item)->m_pending.remove(text))
            return;
        ReportMateItem* self = *item;
        // An unreadable picture (or one the cache refused) is not asked for again.
        if (cacheThumbnail(key, image).isNull())
            self->m_unreadable.insert(text);
        self->emitDataChanged();
    };
    // Runs on a worker, so it uses only the copied path and a QImage; the pixmap is made later on
    // the GUI thread.
    auto decode = [arrive, path] {
        const QImage image = decodeBoundedPicture(path, QSize(kThumbnailWidth, kThumbnailHeight));
        postToMainThread([arrive, image] { arrive(image); });
    };
    // Without a pool the decode waits for the event loop, so the repaint signal is not sent from
    // inside thumbnails().
    if (Quillon::BackgroundWorkGroup* pool = programWorkerPool())
        pool->enqueue(nullptr, decode);
    else
        QTimer::singleShot(0, [arrive, path] {
            arrive(decodeBoundedPicture(path, QSize(kThumbnailWidth, kThumbnailHeight)));
        });
}

// Keys differ by path alone, so another tile showing the same file loses its cached thumbnail too
// and has it decoded again when next asked.
void ReportMateItem::releaseThumbnails()
{
    // A thumbnail the cache no longer holds (never decoded, or pushed out by newer ones) has
    // nothing to clear: only what it holds is removed.
    PixmapCache* cache = TServer::pixmapCache();
    if (!cache)
        return;
    for (const ImageCacheKey& key : m_keys)
        if (cache->contains(key) && !cache->remove(key))
            qWarning() << "ReportMateItem: the basket's thumbnail could not be removed from the picture cache";
}

} // namespace Tarvik
