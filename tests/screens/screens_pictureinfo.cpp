// The picture information dock with a radiometric picture (position, remark, voice note), a
// plain picture and no picture; the voice note popup idle with a known length; the text
// remark editor while editing; the read-only remark panel.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/pictureinfodock.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/remarkfieldtextedit.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/textremark.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceremark.h"
#include "app/control/material/generictakedmaterial.h"
#include "rimage/OndraJPEG.h"
#include "rimage/StandardRImage.h"
#include "tests/screens/gallery.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <memory>

using namespace Tarvik;

namespace {

QByteArray jpeg(const QSize& size, bool warm)
{
    QImage image(size, QImage::Format_RGB888);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, warm ? QColor(70, 60, 50) : QColor(40, 70, 110));
    gradient.setColorAt(1, warm ? QColor(190, 170, 140) : QColor(150, 190, 220));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(90, 90, 95));
    painter.drawRect(size.width() / 3, size.height() / 3, size.width() / 3, size.height() / 2);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

OndraSDK::Image jpegImage(const QSize& size, bool warm)
{
    const QByteArray bytes = jpeg(size, warm);
    OndraSDK::Image image;
    image.format = 6;
    image.width = uint32_t(size.width());
    image.height = uint32_t(size.height());
    image.bitsPerPixel = 24;
    image.data.assign(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    return image;
}

TakedMaterial* radiometricMaterial()
{
    OndraSDK::StandardRImage picture;
    picture.setDefault();
    picture.setThermalJPEG(jpegImage(QSize(160, 120), false));
    picture.setVisibleJPEG(jpegImage(QSize(320, 240), true));
    auto* material = new IRTakedMaterial(picture);
    TakedMaterialFileInfo file;
    file.strFileName = "IR_20260102_0304.jpg";
    file.iFileType = MaterialKind_StandardPicture;
    material->setFileInfo(file);
    DeviceTexts texts;
    texts.strMaker = "Calidrex";
    texts.strModel = "CX-640";
    texts.strSerialNumber = "CX640-00172";
    material->setDeviceTexts(texts);
    GeoPosition position;
    position.dLongitude = 114.0579;
    position.dLatitude = 22.5431;
    position.dAltitude = 35.5;
    position.dDirection = 135.0;
    material->setGeoPosition(position);
    DeviceParams device;
    device.llShootTime = 1767323045;
    device.fLensMagnification = 1.0f;
    device.fCameraRangeLow = -20.0f;
    device.fCameraRangeHigh = 150.0f;
    material->setDeviceParams(device);
    TextRemarkInfo remark;
    remark.strText = "Cable joint on phase B runs warm.\tCheck again after the load change.";
    material->setTextRemark(remark);
    MaterialCapability capability;
    capability.byRadiometric = 1;
    capability.byRadiometric2 = 1;
    capability.byVisible = 1;
    capability.byVisible2 = 1;
    capability.byVoiceRemark = 1;
    material->setCapabilityFlags(capability);
    return material;
}

QWidget* dockWith(TakedMaterial* material)
{
    auto* dock = new PictureInfoDock;
    dock->resize(405, 695);
    auto* model = new MainTakedMaterialModel(dock);
    dock->setMainTakedMaterialModel(model);
    if (material)
        model->setTakedMaterial(material, 2, nullptr, true);
    dock->refreshInformation();
    return dock;
}

const bool pictureinfoRegistered = [] {
    Screens::registerScreen("PictureInfoDock", "radiometric", [](Screens::GalleryContext&) {
        return dockWith(radiometricMaterial());
    });
    Screens::registerScreen("PictureInfoDock", "plain", [](Screens::GalleryContext&) {
        const QByteArray bytes = jpeg(QSize(320, 240), false);
        std::unique_ptr<OndraSDK::ThermalImage> image(OndraSDK::createImage(
            OndraSDK::BareBlock(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()))));
        auto* material = new GenericTakedMaterial(*image);
        TakedMaterialFileInfo file;
        file.strFileName = "DSC_0042.jpg";
        file.iFileType = MaterialKind_PlainPicture;
        material->setFileInfo(file);
        return dockWith(material);
    });
    Screens::registerScreen("PictureInfoDock", "empty", [](Screens::GalleryContext&) { return dockWith(nullptr); });
    Screens::registerScreen("VoiceRemark", "idle", [](Screens::GalleryContext&) {
        auto* popup = new VoiceRemark(VoiceRemarkSource_Record);
        popup->setObjectName(QStringLiteral("VoiceRemark"));
        popup->onAudioDurationChanged(12400);
        return popup;
    });
    Screens::registerScreen("RemarkFieldTextEdit", "editing", [](Screens::GalleryContext&) {
        auto* editor = new RemarkFieldTextEdit;
        editor->setTextEditType(1);
        editor->setMaxNum(200);
        editor->resize(260, 120);
        editor->setPlainText(QStringLiteral("Cable joint on phase B runs warm. Check again after the load change."));
        return editor;
    });
    Screens::registerScreen("TextRemark", "text", [](Screens::GalleryContext&) {
        auto* panel = new TextRemark;
        panel->setRemarkText(QStringLiteral("Cable joint on phase B runs warm."));
        return panel;
    });
    return true;
}();

} // namespace
