/*
 * Serves icons from a process-wide cache that fills on demand. tileIcon() registers the resources,
 * looks up the path and size, and calls render() only on a miss. The cache has no lock and no
 * eviction, so each distinct size of an icon adds an entry that stays.
 */
#include "app/model/tileicons.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <mutex>

// The static library's resource object would be dropped by the linker otherwise;
// Q_INIT_RESOURCE must be used outside any namespace.
static void initTileResources()
{
    Q_INIT_RESOURCE(materialtiles);
}

namespace Tarvik {

namespace {

struct IconCache
{
    QHash<QString, QPixmap> icons;
    int renders = 0;
};

IconCache& iconCache()
{
    static IconCache cache;
    return cache;
}

QPixmap render(const QString& path, const QSize& size)
{
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return {};
        QPixmap pixmap(size);
        // A new pixmap's contents are undefined; areas the SVG leaves unpainted must be
        // transparent.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        return pixmap;
    }
    const QPixmap source(path);
    return source.isNull() ? source : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void ensureTileResources()
{
    static std::once_flag once;
    std::call_once(once, initTileResources);
}

const QPixmap& tileIcon(const QString& path, const QSize& size)
{
    ensureTileResources();
    IconCache& cache = iconCache();
    // The size is part of the key: "a.svg" at 16 by 24 is stored as "a.svg@16x24".
    const QString key = path + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    auto found = cache.icons.find(key);
    if (found == cache.icons.end()) {
        ++cache.renders;
        // A null result is cached as well, so a missing picture counts as one render and is not
        // tried again.
        found = cache.icons.insert(key, render(path, size));
    }
    return found.value();
}

int tileIconRenderCount()
{
    return iconCache().renders;
}

} // namespace Tarvik
