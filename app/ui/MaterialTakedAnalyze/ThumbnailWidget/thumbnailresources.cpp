/*
 * Registers the strip's resources once, draws its SVG pictures from a cache of parsed files and
 * counts pixmap work done off the GUI thread.
 */
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailresources.h"

#include "app/model/tileicons.h"
#include "app/ui/materialsMgmt/materialsmgmtresources.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace; the static library's resource objects
// would be dropped by the linker otherwise. The empty-strip picture lives with the chart panel.
static void initThumbnailStripResources()
{
    Q_INIT_RESOURCE(thumbnailwidget);
    Q_INIT_RESOURCE(publicchart);
}

namespace Tarvik {

namespace {
// Atomic because the threads being counted are by definition not the GUI thread.
std::atomic<int> g_offThread{0};
}

void ensureThumbnailStripResources()
{
    static std::once_flag once;
    std::call_once(once, [] {
        initThumbnailStripResources();
        ensureTileResources();
        ensureMaterialsMgmtResources();
    });
}

void renderStripSvg(QPainter* painter, const QString& path, const QRectF& target)
{
    // Lives as long as the process. A path that fails to load is cached too and draws nothing from
    // then on, so the resources must be registered before the first call.
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    std::shared_ptr<QSvgRenderer>& renderer = renderers[path];
    if (!renderer)
        renderer = std::make_shared<QSvgRenderer>(path);
    if (renderer->isValid())
        renderer->render(painter, target);
}

QPixmap stripIcon(const QString& path, const QSize& size)
{
    ensureThumbnailStripResources();
    return tileIcon(path, size);
}

void noteThumbnailPixmapThread()
{
    // Only counts and stops nothing; without an application object there is no GUI thread to
    // compare with, and the call is not counted.
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread())
        g_offThread.fetch_add(1);
}

int thumbnailPixmapsOffGuiThread()
{
    return g_offThread.load();
}

} // namespace Tarvik
