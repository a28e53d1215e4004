/*
 * Gathers the details of one media file into a record held by a widget. loadFileInfo takes the
 * file-system facts first, then picks readPicture or readVideo by the path's ending, and these add
 * to or overwrite the same record. A reader that fails clears the record's valid mark instead of
 * returning an error, and the facts gathered before it stay. getShootTime and getValueText turn
 * raw fields into display values and give empty results for unset ones, so they are also empty
 * before a load.
 */
#include "app/control/library/material/materialfileinfo.h"

#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialfiles.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/takedmaterial.h"
#include "core/files/boundedimage.h"
#include "core/units/units.h"

#include <QDebug>
#include <QFileInfo>
#include <QPixmap>

#include <cmath>
#include <limits>
#include <memory>

namespace {

bool endsWith(const std::string& text, const char* ending)
{
    const std::string tail(ending);
    // The size test must come first: for "a" and ".jpg" the unsigned 1 - 4 would wrap to a huge
    // position and compare would throw. A text equal to the ending matches.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

MaterialFileInfo::MaterialFileInfo(const std::string& path, int value)
    : QWidget(nullptr)
    , m_path(path)
    , m_value(value)
{
}

MaterialFileInfo* MaterialFileInfo::create(const std::string& path, int value)
{
    // Made without a parent, so Qt deletes it with no other widget; the caller owns it.
    return new MaterialFileInfo(path, value);
}

void MaterialFileInfo::loadFileInfo()
{
    const QFileInfo file(QString::fromStdString(m_path));
    // Invalid where the file system keeps no creation time. For a missing file the times are
    // invalid and the size is 0.
    m_record.created = file.birthTime();
    m_record.modified = file.lastModified();
    m_record.fileSize = file.size();
    m_record.fileName = file.fileName().toStdString();
    if (endsWith(m_path, ".jpg") || endsWith(m_path, ".jpeg"))
        readPicture();
    else if (endsWith(m_path, ".rv") || endsWith(m_path, ".hrv"))
        readVideo();
}

void MaterialFileInfo::readPicture()
{
    Tarvik::FusionMatchRows rows;
    FileMgmtDatabase* database = findFileMgmtDatabase();
    if (!database || !database->getAllFusionMatchCustomParam(rows)) {
        qCritical() << "getAllFusionMatchCustomParam failed!";
        // Drops rows a failed query may have left; the picture is then parsed without them instead
        // of being given up.
        rows.clear();
    }
    std::unique_ptr<Tarvik::TakedMaterial> material(Tarvik::MaterialParseFactory().createMaterial(m_path, rows));
    if (!material) {
        m_record.valid = false;
        return;
    }
    // A second view of the object the unique_ptr owns, null for materials without temperature
    // data; it must not be deleted or kept beyond this method.
    auto* radiometric = dynamic_cast<Tarvik::IRTakedMaterial*>(material.get());
    m_record.kind = material->getFileType();
    Tarvik::TextRemarkInfo remark = material->getTextRemark();
    remark.iKind = 7;
    // Set from the text actually held, whatever length the material reported.
    remark.iLength = int32_t(remark.strText.size());
    m_record.textRemark = remark;
    if (radiometric) {
        FeatureFlags flags;
        radiometric->getAudioRemarkInfo(flags);
        // Without audio data the record keeps its default flags.
        if (!flags.data.empty())
            m_record.featureFlags = flags;
    }
    Tarvik::MaterialCapability capability;
    m_record.hasVoiceRemark = material->getCapability(capability);
    const Tarvik::DeviceParams device = material->getDeviceParams();
    m_record.shootTime = device.llShootTime;
    // Overwrites the file-system name set by loadFileInfo, so that one remains only when no
    // material could be made.
    m_record.fileName = material->getFileInfo().strFileName;
    const Tarvik::DeviceTexts texts = material->getDeviceTexts();
    if (radiometric) {
        // The asset-id text is kept by the library record of the file, not by the material.
        MaterialSql fileRecord;
        Tarvik::readMaterialFileInfo(fileRecord, m_path);
        m_record.assetId = QString::fromStdString(fileRecord.asset_id);
    }
    m_record.maker = QString::fromStdString(texts.strMaker);
    m_record.model = QString::fromStdString(texts.strModel);
    m_record.serialNumber = QString::fromStdString(texts.strSerialNumber);
    Tarvik::ImageResolution resolution;
    material->getImageResolution(resolution);
    m_record.rawWidth = resolution.rawSize.width;
    m_record.rawHeight = resolution.rawSize.height;
    m_record.thermalWidth = resolution.thermalSize.width;
    m_record.thermalHeight = resolution.thermalSize.height;
    m_record.visibleWidth = resolution.visibleSize.width;
    m_record.visibleHeight = resolution.visibleSize.height;
    // For other pictures both range ends keep the values they had, 0 in a fresh record.
    if (radiometric) {
        Tarvik::GlobalTempParam param;
        radiometric->getGlobalTempParam(param);
        m_record.cameraRangeHigh = param.cameraRangeHigh;
        m_record.cameraRangeLow = param.cameraRangeLow;
    }
    const Tarvik::GeoPosition position = material->getGeoPosition();
    // Narrowed to float: near 116 degrees neighbouring values lie about 0.000008 degrees apart.
    m_record.longitude = float(position.dLongitude);
    m_record.latitude = float(position.dLatitude);
    m_record.direction = float(position.dDirection);
    m_record.deviceParam = device.fLensMagnification;
    // An image the loader does not fill stays null, and previewPicture then falls back from the
    // visible to the thermal picture.
    const auto decoded = [](const PictureInfo& jpeg) {
        QImage image;
        Tarvik::loadBoundedImage(image, jpeg.vecData.data(), jpeg.vecData.size());
        return image;
    };
    PictureInfo visible;
    material->getVisibleJpegData(visible);
    m_record.visiblePicture = decoded(visible);
    m_record.thermalPicture = decoded(material->getThermalJpegData());
}

void MaterialFileInfo::readVideo()
{
    // Set before reading, so a video that cannot be read still counts as one. shootTime is not
    // touched here, so getShootTime stays invalid for a freshly loaded video.
    m_record.kind = 7;
    VideoFileInfo video;
    const bool read = Tarvik::createThermalImageFromOfflineFile(video, m_path);
    m_record.maker = video.deviceModel;
    m_record.serialNumber = video.serialNumber;
    m_record.cameraRangeHigh = video.rangeHigh;
    m_record.cameraRangeLow = video.rangeLow;
    m_record.longitude = video.longitude;
    m_record.latitude = video.latitude;
    m_record.altitude = video.altitude;
    m_record.direction = video.direction;
    m_record.deviceParam = video.lensMagnification;
    m_record.videoWidth = int(video.frameWidth);
    m_record.videoHeight = int(video.frameHeight);
    m_record.videoWord1 = int(video.displayWidth);
    m_record.videoWord2 = int(video.displayHeight);
    m_record.duration = int(video.durationSeconds);
    // The conversion to int drops any fraction: 29.97 would be kept as 29.
    m_record.frameRate = int(video.frameRate);
    m_record.videoCount = int(video.frameCount);
    // The fields above are copied even after a failed read, so check isValid before using them.
    if (!read)
        m_record.valid = false;
}

QDateTime MaterialFileInfo::getShootTime() const
{
    // Just these two values mean "no time"; 0 is a real one and gives the start of 1970 UTC,
    // expressed in local time.
    if (m_record.shootTime == kUnsetMaterialTime || m_record.shootTime == -1)
        return {};
    return QDateTime::fromSecsSinceEpoch(m_record.shootTime, Qt::LocalTime);
}

QString MaterialFileInfo::getValueText() const
{
    // Compares the magnitude, since a float is seldom exactly zero: 0.00005 and -0.00005 both give
    // an empty text, while 1.5 is formatted.
    if (m_record.kind == Tarvik::FileCode_Plain || std::fabs(m_record.deviceParam) < 0.0001f)
        return {};
    return formatFloat(m_record.deviceParam, 2);
}
