/*
 * Paints the logo and the temperature band straight into the caller's pixmap and leaves a null
 * pixmap alone. The geometry follows the pixmap's size, with fixed minimum sizes for narrow
 * pictures. The two texts are first rendered into small transparent pixmaps and then stamped onto
 * the band, while the logo is loaded from a resource that is registered when its path is first
 * asked for.
 */
#include "core/palette/exportoverlay.h"

#include "platform/brandkit/brandkit.h"
#include "platform/os/osservices.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <mutex>

// Registers this folder's resources; the static library's resource object would be
// dropped by the linker otherwise. Q_INIT_RESOURCE must be used outside any namespace.
static void initPaletteResources()
{
    Q_INIT_RESOURCE(calidrex_palette);
}

namespace {

void ensureResources()
{
    // The flag makes the registration run once, even if several threads ask for the path together.
    static std::once_flag once;
    std::call_once(once, initPaletteResources);
}

// A transparent pixmap of the text, centred, white, in the overlay font.
QPixmap textPixmap(const QString& text, float width, float height)
{
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    // A side below one whole pixel gives a null pixmap, which the caller skips: a picture 20 high
    // has a text height of 0.84, cut to 0.
    if (w <= 0 || h <= 0)
        return QPixmap();
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::transparent);
    QFont font(QStringLiteral("Microsoft YaHei"));
    // A quarter of the band width, but at least 6 pixels: a width of 43 gives 10.75, cut to 10.
    font.setPixelSize(static_cast<int>(std::max(6.0f, width / 4.0f)));
    font.setStyleStrategy(QFont::PreferAntialias);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, w, h), Qt::AlignHCenter | Qt::AlignVCenter, text);
    return pixmap;
}

} // namespace

QString brandLogoPath()
{
    ensureResources();
    return QStringLiteral(":/Editor/Images/CalidrexLogo.png");
}

void paintBrandLogo(QPixmap& pixmap)
{
    if (BrandkitSpace::Brandkit::isNeutral() || pixmap.isNull())
        return;
    const QPixmap logo(brandLogoPath());
    if (logo.isNull())
        return;
    const double w = pixmap.width();
    const double h = pixmap.height();
    // At 640 x 480 the logo is 128 x 24.32 with its top at 455.68, so it ends on the bottom edge.
    const QRectF target = w >= 279.0 ? QRectF(0.0, h - 0.2 * 0.19 * w, 0.2 * w, 0.2 * 0.19 * w)
                                     : QRectF(0.0, h - 10.0, 52.0, 10.0);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawPixmap(target, logo, QRectF(0.0, 0.0, 512.0, 288.0));
}

void paintInfoOverlay(QPixmap& pixmap, const PaletteBarOverlay& overlay)
{
    if (pixmap.isNull())
        return;
    Os::registerFontSubstitutes();
    const float W = static_cast<float>(pixmap.width());
    const float H = static_cast<float>(pixmap.height());
    const float a = W >= 300.0f ? 0.2f * 0.19f * W : 10.0f; // logo reserve
    float l = 43.0f;  // band width
    float h = 13.0f;  // bar width
    float g = H;      // band height
    float d = 0.0f;   // band top
    float f = 0.0f;   // upper text top
    const float c = 0.042f * H; // text height
    float e = H - c;  // lower text top
    // At 640 x 480: l = 44.8, h = 13 (raised from 12.8), g = 432, d = f = 12, c = 20.16 and a =
    // 24.32, so e = 423.52. That keeps the logo reserve and a margin of d free below the lower
    // text.
    if (W >= 279.0f) {
        l = std::max(43.0f, 0.07f * W);
        h = std::max(13.0f, 0.02f * W);
        g = 0.9f * H;
        d = 0.025f * H;
        f = 0.025f * H;
        e = H - a - c - d;
    }

    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(W - l, d, l, g), QColor(0, 0, 0, 100));
    if (!overlay.barPixmap.isNull()) {
        const QPixmap bar = overlay.barPixmap.scaled(24, 418, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Centred in the band: (l - h) / 2 stays free on either side and 0.065 g above and below.
        painter.drawPixmap(QRectF(W - (h + l) / 2.0f, d + 0.065f * g, h, 0.87f * g), bar, QRectF(bar.rect()));
    }
    const QPixmap upper = textPixmap(overlay.upperText, l, c);
    if (!upper.isNull())
        painter.drawPixmap(QRectF(W - l, f, l, c), upper, QRectF(upper.rect()));
    const QPixmap lower = textPixmap(overlay.lowerText, l, c);
    if (!lower.isNull())
        painter.drawPixmap(QRectF(W - l, e, l, c), lower, QRectF(lower.rect()));
}
