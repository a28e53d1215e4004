// In-memory picture caches of the application context and their key.
#pragma once

#include <QCache>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class ImageCacheKey
{
public:
    ImageCacheKey() = default;
    explicit ImageCacheKey(int id) : m_id(id), m_kind(1) {}
    explicit ImageCacheKey(std::string path) : m_path(std::move(path)), m_kind(1) {}
    ImageCacheKey(int id, std::string path, uint32_t owner, int kind)
        : m_id(id), m_path(std::move(path)), m_kind(kind), m_owner(owner)
    {
    }

    void setId(int id) { m_id = id; }
    int id() const { return m_id; }
    void setPath(std::string path) { m_path = std::move(path); }
    std::string path() const { return m_path; }
    void setKind(int kind) { m_kind = kind; }
    int kind() const { return m_kind; }
    void setOwner(uint32_t owner) { m_owner = owner; }
    uint32_t owner() const { return m_owner; }

    // id "." path "." owner "." kind, e.g. "42..0.1" or "7.C:/a.jpg.3.3".
    QString toString() const;
    bool isValid() const;

private:
    int m_id = 0;
    std::string m_path;
    int m_kind = 0;
    uint32_t m_owner = 0;
};

// QImages by library id and by path, 64 of each; guarded by an internal lock.
class ImageCaches
{
public:
    static constexpr int kMaxEntries = 64;
    // Becomes the process-wide instance.
    ImageCaches();
    ~ImageCaches();
    static ImageCaches* instance();

    void clear();
    bool insertById(int id, const QImage& image);
    bool insertByPath(const QString& path, const QImage& image);
    bool removeById(int id);
    bool removeByPath(const QString& path);
    // True when present; the image is copied out when image is not null.
    bool findById(int id, QImage* image);
    bool findByPath(const QString& path, QImage* image);
    bool replaceById(int id, const QImage& image);
    bool replaceByPath(const QString& path, const QImage& image);

private:
    std::mutex m_mutex;
    QCache<int, QImage> m_byId;
    QCache<QString, QImage> m_byPath;
};

// QPixmaps by key text, 350 entries; GUI thread only (pixmaps belong to it).
class PixmapCache
{
public:
    static constexpr int kMaxEntries = 350;
    static constexpr int kThumbnailWidth = 180;
    static constexpr int kThumbnailHeight = 136;
    PixmapCache();

    bool evictWhenFull = true;

    bool insert(const ImageCacheKey& key, const QPixmap& pixmap);
    bool insertThumbnail(const ImageCacheKey& key, const QPixmap& pixmap);
    bool remove(const ImageCacheKey& key);
    bool find(const ImageCacheKey& key, QPixmap* pixmap);
    bool contains(const ImageCacheKey& key) const;
    bool contains(const QString& keyText) const;
    bool replace(const ImageCacheKey& key, const QPixmap& pixmap);
    bool replaceThumbnail(const ImageCacheKey& key, const QPixmap& pixmap);
    int count() const;
    int maxCost() const;
    void resetMaxCost();

    // 180x136 stored unscaled; anything else scaled to fit, aspect kept, smoothly.
    static QPixmap thumbnail(const QPixmap& pixmap);

private:
    void assertGuiThread() const;
    QCache<QString, QPixmap> m_cache;
};

// Picture bytes by key text, 350 entries, cost 1 each; guarded by an internal lock.
class PictureBytesCache
{
public:
    static constexpr int kMaxEntries = 350;
    PictureBytesCache();

    // Inserts a copy only while fewer than 350 entries are held (a full cache evicts
    // nothing); the test and the insertion are one step.
    bool insertIfRoom(const QString& keyText, const std::vector<uint8_t>& bytes);
    bool copy(const QString& keyText, std::vector<uint8_t>* bytes);
    bool remove(const QString& keyText);
    bool contains(const QString& keyText) const;
    int count() const;

private:
    mutable std::mutex m_mutex;
    QCache<QString, std::vector<uint8_t>> m_cache;
};
