// The fusion alignment dialog over an offline picture made in code (a rendered thermal scene
// and a visible picture): as it opens, and with the out-of-range message after a change past
// the offset limit.
#include "app/ui/MaterialTakedAnalyze/fusion/dialog/adjustfusiondialog.h"
#include "app/ui/MaterialTakedAnalyze/fusion/adjustfusionscene.h"
#include "tests/app/control/analysis/picture/analysis_materials.h"
#include "tests/screens/gallery.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QRadialGradient>

using namespace Tarvik;

namespace {

// 160 x 120 thermal scene with a 200 x 150 visible picture, aligned at (20, 15).
class GalleryFusionPicture : public analysistest::OfflineMaterial
{
public:
    GalleryFusionPicture() : OfflineMaterial(160, 120)
    {
        QImage picture(200, 150, QImage::Format_RGB888);
        QPainter painter(&picture);
        QLinearGradient sky(0, 0, 0, 150);
        sky.setColorAt(0, QColor(0x6d, 0x8f, 0xb5));
        sky.setColorAt(1, QColor(0x4a, 0x5a, 0x3c));
        painter.fillRect(picture.rect(), sky);
        painter.fillRect(QRect(40, 75, 45, 20), QColor(0x9a, 0x8c, 0x78));
        painter.setBrush(QColor(0xd8, 0xd0, 0xc0));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(140, 75), 9, 9);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG", 90);
        OndraSDK::Image visible;
        visible.format = 6;
        visible.width = picture.width();
        visible.height = picture.height();
        visible.bitsPerPixel = 24;
        visible.data.assign(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        setVisible(visible);
        m_DeviceInfo.serialNumber = "GALLERY-1";
        // The alignment lives in the fusion picture's match block: its size and ratio first,
        // then the default and the current alignment.
        fusion().scaleX = 160;
        fusion().scaleY = 120;
        fusion().scaleBasis = 1000;
        ImageMatchParam alignment;
        alignment.basic_ratio = 1000;
        alignment.scale_hor = alignment.scale_ver = 1000;
        alignment.offset_hor = 20;
        alignment.offset_ver = 15;
        setDefaultImageMatchParam(alignment);
        setImageMatchParam(alignment);
    }
};

const bool fusionRegistered = [] {
    Screens::registerScreen(QStringLiteral("AdjustFusionDialog"), QStringLiteral("opened"),
                            [](Screens::GalleryContext&) {
                                GalleryFusionPicture picture;
                                return new AdjustFusionDialog(&picture, nullptr);
                            });
    Screens::registerScreen(QStringLiteral("AdjustFusionDialog"), QStringLiteral("out-of-range"),
                            [](Screens::GalleryContext&) {
                                GalleryFusionPicture picture;
                                auto* dialog = new AdjustFusionDialog(&picture, nullptr);
                                emit dialog->scene()->signalItemChange(QRectF(-4865, -15, 200, 150));
                                return dialog;
                            });
    return true;
}();

} // namespace
