/*
 * Keeps decoded images, pixmaps and raw picture bytes in QCache objects that own heap copies of
 * what callers pass in. Each entry costs 1, so a cache's maximum cost is also its maximum number
 * of entries. Lookups hand out copies instead of pointers, because an eviction or removal deletes
 * the stored object. The image and byte caches take a mutex for each operation, while the pixmap
 * cache relies on being used from one thread. Pixmap entries are filed under the text that a key
 * object produces.
 */
#include "core/cache/imagecaches.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {
std::atomic<ImageCaches*> g_imageCaches{nullptr};
}

// PixmapCache files entries under this text, so two keys that give the same text share one entry.
QString ImageCacheKey::toString() const
{
    return QString::fromStdString(std::to_string(m_id) + "." + m_path + "." + std::to_string(m_owner) + "." +
                                  std::to_string(m_kind));
}

// A default-constructed key is invalid; one field that differs from its default is enough to make
// it valid.
bool ImageCacheKey::isValid() const
{
    return m_kind != 0 || !m_path.empty() || m_id != 0 || m_owner != 0;
}

ImageCaches::ImageCaches() : m_byId(kMaxEntries), m_byPath(kMaxEntries)
{
    // The instance constructed last wins: constructing a second one redirects instance() to it.
    g_imageCaches.store(this);
}

ImageCaches::~ImageCaches()
{
    ImageCaches* self = this;
    // Clears the global pointer only if it still refers to this object. If A is constructed, then
    // B, destroying A leaves B registered.
    g_imageCaches.compare_exchange_strong(self, nullptr);
}

ImageCaches* ImageCaches::instance()
{
    // Null before the first construction and after the registered object is destroyed, so callers
    // must check it.
    return g_imageCaches.load();
}

void ImageCaches::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_byId.clear();
    m_byPath.clear();
}

bool ImageCaches::insertById(int id, const QImage& image)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The cache takes ownership of the new QImage. An existing entry under the id is replaced;
    // otherwise a 65th entry pushes out the least recently used one.
    return m_byId.insert(id, new QImage(image), 1);
}

bool ImageCaches::insertByPath(const QString& path, const QImage& image)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_byPath.insert(path, new QImage(image), 1);
}

bool ImageCaches::removeById(int id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_byId.remove(id);
}

bool ImageCaches::removeByPath(const QString& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_byPath.remove(path);
}

bool ImageCaches::findById(int id, QImage* image)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // object() also marks the entry as recently used, so looking up an image delays its eviction.
    // The pointer is valid only while the lock is held, hence the copy below.
    QImage* found = m_byId.object(id);
    if (found && image)
        *image = *found;
    return found != nullptr;
}

bool ImageCaches::findByPath(const QString& path, QImage* image)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QImage* found = m_byPath.object(path);
    if (found && image)
        *image = *found;
    return found != nullptr;
}

bool ImageCaches::replaceById(int id, const QImage& image)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Replaces only what is present: an unknown id returns false and adds nothing. Test, removal
    // and insertion share one lock, so no other thread sees the id missing in between.
    if (!m_byId.contains(id) || !m_byId.remove(id))
        return false;
    return m_byId.insert(id, new QImage(image), 1);
}

bool ImageCaches::replaceByPath(const QString& path, const QImage& image)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_byPath.contains(path) || !m_byPath.remove(path))
        return false;
    return m_byPath.insert(path, new QImage(image), 1);
}

PixmapCache::PixmapCache() : m_cache(kMaxEntries) {}

void PixmapCache::assertGuiThread() const
{
    // Passes when no application object exists yet, since there is then no GUI thread to compare
    // with. Q_ASSERT_X compiles to nothing in builds without assertions.
    Q_ASSERT_X(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
               "PixmapCache", "pixmaps belong to the GUI thread");
}

QPixmap PixmapCache::thumbnail(const QPixmap& pixmap)
{
    if (pixmap.width() == kThumbnailWidth && pixmap.height() == kThumbnailHeight)
        return pixmap;
    // The result fits within the box and need not fill it: 1800x1000 becomes 180x100.
    return pixmap.scaled(kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool PixmapCache::insert(const ImageCacheKey& key, const QPixmap& pixmap)
{
    assertGuiThread();
    // With eviction off, a full cache refuses the insertion, even for a key it already holds: at
    // 350 entries, 351 > 350 returns false. replace() still works then.
    if (!evictWhenFull && m_cache.count() + 1 > m_cache.maxCost())
        return false;
    return m_cache.insert(key.toString(), new QPixmap(pixmap), 1);
}

bool PixmapCache::insertThumbnail(const ImageCacheKey& key, const QPixmap& pixmap)
{
    return insert(key, thumbnail(pixmap));
}

bool PixmapCache::remove(const ImageCacheKey& key)
{
    assertGuiThread();
    return m_cache.remove(key.toString());
}

bool PixmapCache::find(const ImageCacheKey& key, QPixmap* pixmap)
{
    assertGuiThread();
    // A null target returns false even when the key is held; contains() is the call for a mere
    // presence test.
    if (!pixmap)
        return false;
    QPixmap* found = m_cache.object(key.toString());
    if (!found)
        return false;
    *pixmap = *found;
    return true;
}

bool PixmapCache::contains(const ImageCacheKey& key) const
{
    return contains(key.toString());
}

bool PixmapCache::contains(const QString& keyText) const
{
    assertGuiThread();
    return m_cache.contains(keyText);
}

// Never adds a key, and ignores evictWhenFull because the number of entries stays the same.
bool PixmapCache::replace(const ImageCacheKey& key, const QPixmap& pixmap)
{
    assertGuiThread();
    const QString text = key.toString();
    if (!m_cache.contains(text))
        return false;
    m_cache.remove(text);
    m_cache.insert(text, new QPixmap(pixmap), 1);
    return true;
}

bool PixmapCache::replaceThumbnail(const ImageCacheKey& key, const QPixmap& pixmap)
{
    return replace(key, thumbnail(pixmap));
}

int PixmapCache::count() const
{
    return m_cache.count();
}

int PixmapCache::maxCost() const
{
    return m_cache.maxCost();
}

void PixmapCache::resetMaxCost()
{
    assertGuiThread();
    m_cache.setMaxCost(kMaxEntries);
}

PictureBytesCache::PictureBytesCache() : m_cache(kMaxEntries) {}

bool PictureBytesCache::insertIfRoom(const QString& keyText, const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A full cache refuses only new keys. With 350 entries held, a key among them still gets its
    // bytes replaced, which evicts nothing else.
    if (m_cache.count() >= kMaxEntries && !m_cache.contains(keyText))
        return false;
    return m_cache.insert(keyText, new std::vector<uint8_t>(bytes), 1);
}

bool PictureBytesCache::copy(const QString& keyText, std::vector<uint8_t>* bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::vector<uint8_t>* found = m_cache.object(keyText);
    if (!found)
        return false;
    // With a null target the call only reports presence, though object() has already marked the
    // entry as recently used.
    if (bytes)
        *bytes = *found;
    return true;
}

bool PictureBytesCache::remove(const QString& keyText)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cache.remove(keyText);
}

bool PictureBytesCache::contains(const QString& keyText) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cache.contains(keyText);
}

int PictureBytesCache::count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cache.count();
}
