#include "app/ui/materialsMgmt/deferredfileiconprovider.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QThread>

#include <functional>

namespace Tarvik {

namespace {

bool onGuiThread()
{
    return qApp != nullptr && QThread::currentThread() == qApp->thread();
}

// The plain provider the icons are resolved with (GUI thread only, never destroyed: icons
// may be dropped after the application object).
QFileIconProvider& styleIcons()
{
    static auto* provider = new QFileIconProvider;
    return *provider;
}

// An icon whose pictures come from the plain provider on first use. Off the GUI thread it
// answers as an icon without pictures and resolves nothing.
class DeferredIconEngine : public QIconEngine
{
public:
    explicit DeferredIconEngine(std::function<QIcon()> resolve)
        : m_resolve(std::move(resolve))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override
    {
        return const_cast<DeferredIconEngine*>(this)->icon().availableSizes(mode, state);
    }
    QString iconName() const override
    {
        return const_cast<DeferredIconEngine*>(this)->icon().name();
    }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    // Whether the icon is null is asked through the hook only; the scaled pixmap's default
    // calls pixmap() above.
    void virtual_hook(int id, void* data) override
    {
        if (id == QIconEngine::IsNullHook)
            *static_cast<bool*>(data) = icon().isNull();
        else
            QIconEngine::virtual_hook(id, data);
    }

private:
    const QIcon& icon()
    {
        if (!m_resolved && onGuiThread()) {
            m_icon = m_resolve();
            m_resolved = true;
        }
        return m_icon;
    }

    std::function<QIcon()> m_resolve;
    QIcon m_icon;
    bool m_resolved = false;
};

} // namespace

DeferredFileIconProvider* DeferredFileIconProvider::shared()
{
    static auto* provider = new DeferredFileIconProvider;
    return provider;
}

QIcon DeferredFileIconProvider::icon(IconType type) const
{
    return QIcon(new DeferredIconEngine([type] { return styleIcons().icon(type); }));
}

QIcon DeferredFileIconProvider::icon(const QFileInfo& info) const
{
    return QIcon(new DeferredIconEngine([info] { return styleIcons().icon(info); }));
}

} // namespace Tarvik
