/*
 * Feeds each streamed frame to the base model as its current material, and on request stamps that
 * material with the camera's texts, changes its AGC mode or saves it as a picture. Only the
 * camera's id is stored, so an operation that needs the device looks it up again and handles a
 * null result. The frame flag is set before the base model takes the material, because the
 * temperature recorder reads it in its change slot. That recorder lives from recordTemperatures
 * until stopTemperatureRecording or the model's destruction.
 */
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"

#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/takedmaterial.h"
#include "app/control/usbdevicemanager.h"
#include "app/ui/MaterialTakedAnalyze/materialimagepainter.h"
#include "app/ui/uvcAnalyze/uvctempreordhelper.h"
#include "core/app/tserver.h"
#include "core/files/filehelpers.h"
#include "core/settings/userrecord.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace Tarvik {

namespace {

const char kNoDeviceOrMaterial[] = "Device object or TakedMaterail object is null.";

// The manager is found by object name among the direct children of the application object, so
// renaming or reparenting it makes every device lookup here return null.
USBDeviceManager* liveModelDeviceManager()
{
    TServer* app = applicationPointer();
    return app ? app->findChild<USBDeviceManager*>(QStringLiteral("USBDeviceManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}

// Readable and writable by one of the permission classes.
bool folderReadWrite(const QFileInfo& info)
{
    // Both rights must come from the same class: read for the owner with write only for the group
    // is refused.
    const QFileDevice::Permissions p = info.permissions();
    auto both = [&](QFileDevice::Permission r, QFileDevice::Permission w) { return p.testFlag(r) && p.testFlag(w); };
    return both(QFileDevice::ReadOwner, QFileDevice::WriteOwner) || both(QFileDevice::ReadUser, QFileDevice::WriteUser) ||
           both(QFileDevice::ReadGroup, QFileDevice::WriteGroup) || both(QFileDevice::ReadOther, QFileDevice::WriteOther);
}

} // namespace

UvcTakedMaterialModel::UvcTakedMaterialModel(QObject* parent) : MainTakedMaterialModel(parent) {}

UvcTakedMaterialModel::~UvcTakedMaterialModel()
{
    qDebug() << "UvcTakedMaterialModel delete";
    // The recorder is created without a QObject parent, so it has to be deleted here; its
    // destructor closes a record file that is still open.
    delete m_tempRecorder;
    m_tempRecorder = nullptr;
}

USBDevice* UvcTakedMaterialModel::currentDevice() const
{
    USBDeviceManager* manager = liveModelDeviceManager();
    return manager ? manager->device(m_deviceId) : nullptr;
}

void UvcTakedMaterialModel::setFrameMaterial(TakedMaterial* material, int32_t frameNumber, bool ownsMaterial,
                                             uint32_t changeType)
{
    // The test uses the count before it is raised, so the first call gets remainder 0 and sets the
    // flag. The interval check keeps the modulo from dividing by zero. Calls with change type 2
    // advance the count too.
    m_frameFlag = m_updateInterval > 0 && m_frameCount % m_updateInterval == 0;
    ++m_frameCount;
    setTakedMaterialWithChange(material, MaterialChange{changeType, QVariant(frameNumber)},
                               changeType == 7 ? sender() : nullptr, ownsMaterial);
}

bool UvcTakedMaterialModel::takeOneFrame(TakedMaterial* material)
{
    USBDevice* device = currentDevice();
    if (!material || !device) {
        qWarning() << kNoDeviceOrMaterial;
        return false;
    }
    const std::array<std::string, 6> texts = device->descriptorTexts();
    material->setDeviceTexts(DeviceTexts{texts[0], texts[1], device->displaySerial().toStdString()});
    return true;
}

bool UvcTakedMaterialModel::setAgcMode(int mode)
{
    auto* material = dynamic_cast<IRTakedMaterial*>(getTakedMaterial());
    if (!material)
        return false;
    ImageProcessParam param = material->getImageProcessConfig();
    param.agcMode = uint8_t(mode);
    if (mode == 1 || mode == 5) {
        param.displayRangeLow = param.analysedRangeLow;
        param.displayRangeHigh = param.analysedRangeHigh;
    } else {
        // Zero means an unset end, and each end is decided alone: manual 0 and 500 with analysed
        // 100 to 400 gives 100 to 500. In modes 2 to 4 that result becomes the manual range, so
        // the 100 is kept on a later call for this material even if its analysed range has moved.
        param.displayRangeLow = param.manualRangeLow != 0 ? param.manualRangeLow : param.analysedRangeLow;
        param.displayRangeHigh = param.manualRangeHigh != 0 ? param.manualRangeHigh : param.analysedRangeHigh;
        // A picture shows its manual range in the manual modes: that is where the chosen
        // display range is kept.
        if (mode >= 2 && mode <= 4) {
            param.manualRangeLow = param.displayRangeLow;
            param.manualRangeHigh = param.displayRangeHigh;
        }
    }
    material->setImageProcessParam(param);
    return true;
}

bool UvcTakedMaterialModel::capturePicture(QString& error, QString* savedPath)
{
    UserDataRecord record;
    const QString folder = record.capPicturePath();
    if (!folder.isEmpty() && !QDir(folder).exists())
        QDir().mkpath(folder);

    // Built after mkpath, so it describes a folder that was just created; a failed mkpath shows up
    // here as a path that is not a directory.
    const QFileInfo info(folder);
    const char* refusal = nullptr;
    if (folder.isEmpty() || !info.isDir())
        refusal = QT_TR_NOOP("ThePathIsInvalid");
    else if (!folderReadWrite(info))
        refusal = QT_TR_NOOP("DirectoryWritesWithovNBIbbtM");
    else if (!hasEnoughDiskSpace(folder, kCaptureFreeBytes))
        refusal = QT_TR_NOOP("NoEnoughSpace");
    if (refusal) {
        error = tr(refusal);
        qWarning().noquote() << error;
        return false;
    }

    QString path;
    for (int n = 1; n <= 999 && path.isEmpty(); ++n) {
        // Gaps are filled first: with 001 and 003 present, the picture becomes IR_002.jpeg.
        const QString candidate = QDir(folder).filePath(QStringLiteral("IR_%1.jpeg").arg(n, 3, 10, QLatin1Char('0')));
        if (!QFileInfo::exists(candidate))
            path = candidate;
    }
    if (path.isEmpty()) {
        qWarning().noquote() << "[FAIL] capture refused: IR_001.jpeg to IR_999.jpeg all exist in" << folder;
        error = tr("CaptureFailed");
        return false;
    }

    TakedMaterial* material = getTakedMaterial();
    if (!material || !currentDevice()) {
        qWarning() << kNoDeviceOrMaterial;
        error = tr("CaptureFailed");
        return false;
    }
    takeOneFrame(material);
    // Read after the stamping and written back whole, so this step changes only the shooting time,
    // in seconds since the epoch (UTC).
    DeviceParams params = material->getDeviceParams();
    params.llShootTime = QDateTime::currentSecsSinceEpoch();
    material->setDeviceParams(params);

    MaterialImagePainter painter(record.superpositionSetting(), this);
    painter.setTakedMaterial(material);
    // A failed encoding would leave the previous picture in the material: nothing is saved.
    if (!painter.renderSuperposedImage() || !material->saveTakedMaterial(path.toStdString())) {
        qWarning() << "Save takedMaterial failed!";
        error = tr("CaptureFailed");
        return false;
    }
    if (savedPath)
        *savedPath = path;
    return true;
}

void UvcTakedMaterialModel::recordTemperatures()
{
    if (!m_tempRecorder)
        m_tempRecorder = new DebugAndTest::UVCTempReordHelper(this);
    m_tempRecorder->startRecord();
}

void UvcTakedMaterialModel::stopTemperatureRecording()
{
    if (!m_tempRecorder)
        return;
    m_tempRecorder->stopRecord();
    delete m_tempRecorder;
    m_tempRecorder = nullptr;
}

int32_t UvcTakedMaterialModel::scaledMode() const
{
    USBDevice* device = currentDevice();
    return device ? device->scaledMode() : 0;
}

bool UvcTakedMaterialModel::firstResolution(UsbResolution& resolution, bool doubled) const
{
    USBDevice* device = currentDevice();
    if (!device)
        return false;
    resolution = device->resolutions()[0];
    if (doubled) {
        resolution.width *= 2;
        resolution.height *= 2;
    }
    return true;
}

bool UvcTakedMaterialModel::resolutionRecord(ResolutionRecord& record) const
{
    USBDevice* device = currentDevice();
    if (!device)
        return false;
    const std::array<UsbResolution, 4> r = device->resolutions();
    // The members are declared first, fourth, third, so the indices run 0, 3, 2; putting them in
    // ascending order would swap the last two.
    record = ResolutionRecord{r[0], r[3], r[2]};
    return true;
}

} // namespace Tarvik
