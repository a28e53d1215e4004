#include "platform/brandkit/brandkit.h"

#include "brandkit_config.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <atomic>
#include <mutex>

// The resources of a static library are registered on demand (their initialiser would be
// dropped by the linker otherwise); Q_INIT_RESOURCE must be used outside any namespace.
static void initBrandkitResources()
{
    Q_INIT_RESOURCE(brandkit);
}

namespace BrandkitSpace {

namespace {
// -1: no override; 0 or 1: the overriding value.
std::atomic<int> g_neutralOverride{-1};
std::atomic<int> g_initCount{0};
std::mutex g_contactMutex;
std::optional<std::string> g_contactOverride;

// The drawing rendered at its own size.
QPixmap renderDrawing(const QString& path)
{
    initBrandkitResources();
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QPixmap pixmap(renderer.defaultSize());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return pixmap;
}
} // namespace

void Brandkit::initBrandkit()
{
    ++g_initCount;
}

std::string Brandkit::getSoftName()
{
    return BRANDKIT_SOFT_NAME;
}

std::string Brandkit::getCompanyName()
{
    return BRANDKIT_COMPANY_NAME;
}

std::string Brandkit::getVersionNumber()
{
    return BRANDKIT_VERSION_TEXT;
}

std::string Brandkit::getBuildTime()
{
    return BRANDKIT_BUILD_TIME;
}

QIcon Brandkit::getSoftwareIcon()
{
    initBrandkitResources();
    // Render the vector drawing at the usual icon sizes, so the icon does not depend on the
    // presence of the toolkit's SVG icon-engine plug-in.
    QSvgRenderer renderer(QStringLiteral(":/brandkit/brandkit_icon.svg"));
    QIcon icon;
    if (!renderer.isValid())
        return icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPixmap Brandkit::getLogoPix()
{
    return renderDrawing(QStringLiteral(":/brandkit/brandkit_logo.svg"));
}

QPixmap Brandkit::getWatermarkPix()
{
    return renderDrawing(QStringLiteral(":/brandkit/brandkit_watermark.svg"));
}

std::string Brandkit::getLogoPath()
{
    if (!QCoreApplication::instance())
        return {};
    const QFileInfo logo(QCoreApplication::applicationDirPath() + QStringLiteral("/brand/logo.png"));
    if (!logo.isFile() || !logo.isReadable())
        return {};
    return logo.absoluteFilePath().toLocal8Bit().toStdString();
}

bool Brandkit::isNeutral()
{
    const int override = g_neutralOverride.load();
    if (override >= 0)
        return override != 0;
    return BRANDKIT_NEUTRAL;
}

std::string Brandkit::getContactUrl()
{
    std::lock_guard<std::mutex> lock(g_contactMutex);
    return g_contactOverride ? *g_contactOverride : std::string(BRANDKIT_CONTACT_URL);
}

namespace BrandkitTestControl {

void setContactUrlOverride(std::optional<std::string> url)
{
    std::lock_guard<std::mutex> lock(g_contactMutex);
    g_contactOverride = std::move(url);
}

void setNeutralOverride(std::optional<bool> neutral)
{
    g_neutralOverride.store(neutral ? (*neutral ? 1 : 0) : -1);
}

int initCount()
{
    return g_initCount.load();
}

} // namespace BrandkitTestControl

} // namespace BrandkitSpace
