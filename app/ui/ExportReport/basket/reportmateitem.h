// One row of the report editor's material basket: a picture group of the working set with its
// material references, file paths, name, colour-tag icon and thumbnail keys. Thumbnails live in
// the application's pixmap cache under the key texts; a thumbnail that is not cached yet is
// decoded on the worker pool (a scaled read, never the whole picture) and the row repaints when
// it arrives. GUI thread only.
#pragma once

#include "app/model/materialgroup.h"
#include "core/cache/imagecaches.h"

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QSet>
#include <QStandardItem>
#include <QStringList>
#include <QVector>

#include <memory>

Q_DECLARE_METATYPE(QVector<ReportMaterialUrl>)

namespace Tarvik {

class ReportMateItem : public QStandardItem
{
public:
    // The size a thumbnail is fitted into.
    static constexpr int kThumbnailWidth = 180;
    static constexpr int kThumbnailHeight = 136;

    ReportMateItem();
    ~ReportMateItem() override;

    void setMaterialUrls(const QVector<ReportMaterialUrl>& urls);
    QVector<ReportMaterialUrl> materialUrls() const;
    void setFilePaths(const QStringList& paths);
    QStringList filePaths() const;
    void setName(const QString& name, bool hasGroupName);
    // Without a group name the name follows the first reference's file name (before its
    // last ".").
    QString name();
    bool hasGroupName() const { return m_hasGroupName; }
    void setTagIconPath(const QString& path);
    QString tagIconPath() const;
    void setSoleKey(int key);
    int soleKey() const;
    QStringList materialUrlTexts() const;
    QList<ImageCacheKey> thumbnailKeys() const { return m_keys; }

    // The cached thumbnails of the keys in order, up to the first key whose file is missing.
    // Keys not cached yet are queued for decoding (once each) and left out; pending, when
    // given, tells whether any is still on its way. A key whose picture could not be read
    // gives a null pixmap.
    QList<QPixmap> thumbnails(bool* pending = nullptr);
    // The first thumbnail, decoded now when it is not cached; null when there is none.
    QPixmap firstThumbnailNow();
    // Decodes the key's picture now and puts it into the cache; null when it could not be
    // read or the cache refused it.
    QPixmap loadThumbnail(const ImageCacheKey& key);
    // Removes the item's keys from the cache; a key that is not there logs
    // "Clear Cache Failed.".
    void releaseThumbnails();
    // Repaints the row.
    void refresh() { emitDataChanged(); }
    // Keys whose decode has been queued and has not come back.
    int pendingDecodes() const { return m_pending.size(); }

    // The name of a reference's material: its file name before the last ".".
    static QString nameFromUrl(const ReportMaterialUrl& url);

private:
    void buildKeys(const QStringList& paths);
    void queueDecode(const ImageCacheKey& key);
    // Puts a decoded picture into the cache (GUI thread); null when refused.
    static QPixmap cacheThumbnail(const ImageCacheKey& key, const QImage& image);

    QString m_name;
    QVector<ReportMaterialUrl> m_urls;
    QString m_tagIconPath;
    QStringList m_paths;
    QList<ImageCacheKey> m_keys;
    int m_soleKey = -1;
    bool m_hasGroupName = false;
    QSet<QString> m_pending;
    QSet<QString> m_unreadable;
    // Expires with the item: decodes that come back later are dropped.
    std::shared_ptr<ReportMateItem*> m_alive;
};

} // namespace Tarvik
