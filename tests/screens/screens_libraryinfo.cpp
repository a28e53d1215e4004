// The material library window's side panels: the information panel on a radiometric picture,
// on a picture with values longer than the panel is wide, on a remark of several lines, a
// video, nothing chosen and a missing file; the working-set strip empty, with three groups and
// folded.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/library/material/materialfileinfo.h"
#include "app/model/materialgroup.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/materialsMgmt/matemagthumbnailwidget.h"
#include "app/ui/materialsMgmt/materialinfowidget.h"
#include "core/app/tserver.h"
#include "tests/screens/gallery.h"

#include <QImage>
#include <QPixmap>

using namespace Tarvik;

namespace {

MaterialInfoWidget* infoPanel()
{
    auto* panel = new MaterialInfoWidget;
    panel->resize(251, 669);
    return panel;
}

// What pictures and videos of the gallery's camera share: times, device, range and place.
MaterialFileRecord cameraRecord(Screens::GalleryContext& context, int kind)
{
    MaterialFileRecord record;
    record.kind = kind;
    record.created = context.now();
    record.modified = context.now();
    record.model = QStringLiteral("CX-640");
    record.serialNumber = QStringLiteral("CX6400117");
    record.cameraRangeLow = -20;
    record.cameraRangeHigh = 150;
    record.longitude = 120.125f;
    record.latitude = 30.25f;
    record.altitude = 12.5f;
    return record;
}

QWidget* filledPanel(const QString& path, const QString& name, const MaterialFileRecord& record)
{
    MaterialInfoWidget* panel = infoPanel();
    MaterialFileInfo info(path.toStdString(), 0);
    info.setRecord(record);
    panel->setMaterialName(name);
    panel->showMaterialInfo(info);
    return panel;
}

// A picture of the gallery's fixtures with the measuring conditions and its sizes.
MaterialFileRecord pictureRecord(Screens::GalleryContext& context, int kind)
{
    MaterialFileRecord record = cameraRecord(context, kind);
    record.visiblePicture = QImage(context.standardPicture());
    record.shootTime = context.now().toSecsSinceEpoch();
    record.rawWidth = 640;
    record.rawHeight = 512;
    record.focalLength = 35;
    record.direction = 135;
    return record;
}

// A radiometric picture with a remark and a voice note.
QWidget* pictureInfo(Screens::GalleryContext& context)
{
    MaterialFileRecord record = pictureRecord(context, 2);
    record.textRemark.strText = "Hot spot on the left clamp\nCheck again in spring";
    record.hasVoiceRemark = true;
    record.maker = QStringLiteral("Calidrex");
    record.assetId = QStringLiteral("ASSET-7");
    record.visibleWidth = 1920;
    record.visibleHeight = 1080;
    record.deviceParam = 1.5f;
    return filledPanel(context.standardPicture(), QStringLiteral("IR_0001.jpg"), record);
}

// An offline radiometric picture whose values are longer than the panel is wide: a file name
// without spaces, a long maker, a device model that is a path and a long serial number, each
// on as many lines as it needs.
QWidget* longValues(Screens::GalleryContext& context)
{
    MaterialFileRecord record = pictureRecord(context, 3);
    record.maker = QStringLiteral("Calidrex Thermal Imaging Systems and Instruments Ltd");
    record.model = QStringLiteral("/media/inspector/SD card/DCIM/100IRCAM");
    record.serialNumber = QStringLiteral("CX6400117ABCDEF0123456789XYZ");
    record.assetId = QStringLiteral("A-7");
    return filledPanel(context.standardPicture(),
        QStringLiteral("IR_20261219_235959_substation_north_T2_phase_B.jpg"), record);
}

// A remark of several lines at the panel's width: broken between words, "30 K" kept together.
QWidget* remarkInfo(Screens::GalleryContext& context)
{
    MaterialFileRecord record = pictureRecord(context, 2);
    record.textRemark.strText
        = "Drive-end bearing 30 K above the housing; grease it every six weeks; check the seal.";
    return filledPanel(context.standardPicture(), QStringLiteral("IR_0002.jpg"), record);
}

QWidget* videoInfo(Screens::GalleryContext& context)
{
    MaterialFileRecord record = cameraRecord(context, 7);
    record.videoWidth = 640;
    record.videoHeight = 512;
    record.direction = -1;
    record.duration = 3725;
    record.frameRate = 25;
    record.videoCount = 93125;
    return filledPanel(context.video(), QStringLiteral("recording_0001.rv"), record);
}

QWidget* choosePage(Screens::GalleryContext&)
{
    MaterialInfoWidget* panel = infoPanel();
    panel->clearMaterialInfo();
    panel->showEmptyPage();
    return panel;
}

QWidget* missingFile(Screens::GalleryContext&)
{
    MaterialInfoWidget* panel = infoPanel();
    panel->setMaterialName(QStringLiteral("IR_0042.jpg"));
    panel->showInvalidMaterial(0);
    return panel;
}

enum class StripState { Empty, ThreeItems, Folded };

// The strip over a working set of two picture groups and one video group (none when empty).
QWidget* strip(Screens::GalleryContext& context, StripState state)
{
    auto* widget = new MateMagThumbnailWidget;
    widget->resize(212, 720);
    auto* collections = new CollectionManager();
    collections->setObjectName(QStringLiteral("CollectionManager"));
    collections->setParent(applicationPointer());
    collections->initTakedCollections();
    auto* scene = new FileListScene(widget);
    QObject::connect(widget, &QObject::destroyed, [collections] { delete collections; });
    widget->setFileListScene(scene);
    if (state != StripState::Empty) {
        collections->getWorkCollection()->setMaterialGroups(
            { new MaterialGroup({ 1 }, { "IR_0001.jpg" }, 1),
                new MaterialGroup({ 2 }, { "IR_0002.jpg" }, 1),
                new MaterialGroup({ 3 }, { "recording_0001.rv" }, 2) });
        const char* const names[] = { "IR_0001.jpg", "IR_0002.jpg", "recording_0001.rv" };
        const QImage picture(context.standardPicture());
        for (int i = 0; i < 3; ++i) {
            auto* item = new FileListItem;
            item->setGroupKey(i + 1);
            item->setName(QLatin1String(names[i]));
            item->setNumber(1);
            // The thumbnail as the item's own preparation makes it, at once.
            emit item->signalUpdate({ FileListItem::scaledThumbnail(picture, item->itemSize()) });
            scene->addFileListItem(item);
        }
        scene->fileListItems().first()->setSelected(true);
    }
    if (state == StripState::Folded) {
        // Folded, the strip is as narrow as its bar in the window.
        widget->onPickUpBtnClicked();
        widget->resize(widget->sizeHint().width(), 720);
    }
    return widget;
}

const bool libraryinfoRegistered = [] {
    Screens::registerScreen(
        QStringLiteral("MaterialInfoWidget"), QStringLiteral("picture"), pictureInfo);
    Screens::registerScreen(
        QStringLiteral("MaterialInfoWidget"), QStringLiteral("long-values"), longValues);
    Screens::registerScreen(
        QStringLiteral("MaterialInfoWidget"), QStringLiteral("remark"), remarkInfo);
    Screens::registerScreen(
        QStringLiteral("MaterialInfoWidget"), QStringLiteral("video"), videoInfo);
    Screens::registerScreen(
        QStringLiteral("MaterialInfoWidget"), QStringLiteral("choose"), choosePage);
    Screens::registerScreen(
        QStringLiteral("MaterialInfoWidget"), QStringLiteral("missing"), missingFile);
    Screens::registerScreen(QStringLiteral("MateMagThumbnailWidget"), QStringLiteral("empty"),
        [](Screens::GalleryContext& context) { return strip(context, StripState::Empty); });
    Screens::registerScreen(QStringLiteral("MateMagThumbnailWidget"), QStringLiteral("three-items"),
        [](Screens::GalleryContext& context) { return strip(context, StripState::ThreeItems); });
    Screens::registerScreen(QStringLiteral("MateMagThumbnailWidget"), QStringLiteral("folded"),
        [](Screens::GalleryContext& context) { return strip(context, StripState::Folded); });
    return true;
}();

} // namespace
