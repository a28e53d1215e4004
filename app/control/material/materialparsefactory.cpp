/*
 * Builds the material object of a file and explains why a picture cannot be opened. createMaterial
 * classifies the path and hands it to one builder per kind; the radiometric builders parse the
 * bytes, refuse incomplete temperatures, correct the picture, make the material from it and
 * finally note the file's state. checkPictureFile and checkPictureBytes run the same parsing and
 * completeness tests without making a material, so both sides must keep using the shared helpers
 * to agree on radiometric pictures. The created materials are raw pointers that belong to the
 * caller. Two atomic counters for tests are the only changing state shared between calls.
 */
#include "app/control/material/materialparsefactory.h"

#include "app/control/material/generictakedmaterial.h"
#include "app/control/material/hotpictakedmaterial.h"
#include "app/control/material/materialfiles.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "core/files/boundedimage.h"
#include "core/files/filehelpers.h"
#include "core/palette/palette.h"
#include "core/tags/colortags.h"
#include "rimage/OndraJPEG.h"
#include "rimage/StandardRImage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>

// Registers this library's resources; Q_INIT_RESOURCE must be used outside any namespace.
static void initFactoryResources()
{
    Q_INIT_RESOURCE(calidrex_material);
}

namespace Tarvik {

namespace {

constexpr const char* kVideoPicture = ":/Editor/Button/Images/Button/video.jpeg";

// Atomic because materials are created on several worker threads at once.
std::atomic<int> g_throwCountdown{0};
std::atomic<std::size_t> g_creations{0};

// Counts a creation and, when a countdown is set, takes one off it. With 3 set, two creations
// pass, the third finds 1, stores 0 and throws; 0 then means switched off.
void creationTestHook()
{
    g_creations.fetch_add(1);
    int n = g_throwCountdown.load();
    while (n > 0) {
        // A failed exchange reloads n, so the loop tries again with the current value and two
        // threads never take the same count.
        if (g_throwCountdown.compare_exchange_weak(n, n - 1)) {
            if (n == 1)
                throw std::bad_alloc();
            return;
        }
    }
}

// The parsed picture of a file as the given library type, corrected; null when the file
// cannot be read or parsed.
std::unique_ptr<OndraSDK::ThermalImage> pictureOfBytes(const OndraSDK::BareBlock& bytes, OndraSDK::FileType type)
{
    if (bytes.isEmpty())
        return nullptr;
    // Every parse goes through here, so the factory and the picture check see the same corrected
    // defaults.
    std::unique_ptr<OndraSDK::ThermalImage> picture(OndraSDK::createImage(bytes, type));
    if (picture)
        normalizeThermalImageDefaults(*picture);
    return picture;
}

// The file's bytes go back to the caller along with the picture because fillFileRecord needs them
// afterwards. They are empty when the file could not be read whole.
std::unique_ptr<OndraSDK::ThermalImage> parsedPicture(const std::string& path, OndraSDK::FileType type,
                                                      OndraSDK::SharedBlock& bytes)
{
    creationTestHook();
    bytes = readFileBytes(path);
    return pictureOfBytes(OndraSDK::BareBlock(bytes.bytes(), bytes.length), type);
}

// The corrections of radiometric pictures: the global rule items named by the picture
// word, the spatial denoise cleared, the palette code mapped into the known codes.
void correctRadiometricPicture(OndraSDK::ThermalImage& picture)
{
    // The rules, the image parameters and the palette are each changed in a local copy, so nothing
    // reaches the picture until the matching setter runs.
    OndraSDK::MeasureRuleInfo rules = picture.measureRuleInfo();
    for (auto& item : rules.rules)
        if (item.type == 1)
            item.name = imageTypeText();
    picture.setMeasureRuleInfo(rules);
    OndraSDK::ImageISPParameters isp = picture.imageISPParams();
    isp.spatialDenoise = 0;
    picture.setImageISPParams(isp);
    OndraSDK::ImagePaletteParameters palette = picture.imagePaletteParams();
    palette.paletteType = uint32_t(paletteToLibraryCode(paletteFromLibraryCode(int(palette.paletteType))));
    picture.setImagePaletteParams(palette);
}

void fillFileRecord(TakedMaterial& material, const std::string& path, const OndraSDK::SharedBlock& bytes)
{
    // Starts from the record the material already has, so the fields not set here keep their
    // values.
    TakedMaterialFileInfo info = material.getFileInfo();
    info.strFilePath = path;
    info.strFileName = fileNameOfPath(path);
    // The cast cannot overflow: readFileBytes returns at most 512 MiB, which is 536870912.
    info.iFileSize = int32_t(bytes.length);
    material.setFileInfo(info);
    material.setModified();
    // A save asks before it replaces a file that changed after this.
    material.rememberFileState(bytes.bytes(), bytes.length);
}

// The comparison is exact, without a tolerance: a default that differs in the slightest counts as
// another alignment.
bool sameDefaultAlignment(const ImageMatchParam& a, const ImageMatchParam& b)
{
    return a.scale_hor == b.scale_hor && a.scale_ver == b.scale_ver && a.offset_hor == b.offset_hor &&
           a.offset_ver == b.offset_ver;
}

} // namespace

void MaterialParseFactory::TestControl::throwOnNthCreation(int n)
{
    g_throwCountdown.store(n > 0 ? n : 0);
}

std::size_t MaterialParseFactory::TestControl::creations()
{
    return g_creations.load();
}

// The result is either the whole file or an empty block, never a part of it. A file that cannot be
// opened, an empty one and one above kMaxMaterialFileBytes all give the empty block.
OndraSDK::SharedBlock readFileBytes(const std::string& path)
{
    OndraSDK::SharedBlock block;
    const std::string name = path.size() >= 260 ? shortPathNameStd(path) : path;
    QFile file(QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return block;
    const qint64 size = file.size();
    if (size <= 0 || uint64_t(size) > kMaxMaterialFileBytes)
        return block;
    // Filled by the read below: no zero-filling first.
    block.data = std::shared_ptr<uint8_t[]>(new uint8_t[size_t(size)]);
    block.length = uint64_t(size);
    qint64 done = 0;
    // One read may deliver less than was asked for, so the loop goes on until the size is reached,
    // or the file ends or fails.
    while (done < size) {
        const qint64 got = file.read(reinterpret_cast<char*>(block.bytes()) + done, size - done);
        if (got <= 0)
            break;
        done += got;
    }
    if (done != size)
        block.clear();
    return block;
}

// Backslashes are turned round first, so "D:\shots\a.jpg" gives "a.jpg" on Linux too, where a
// backslash is an ordinary character.
std::string fileNameOfPath(const std::string& path)
{
    QString text = QString::fromStdString(path);
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(text).fileName().toStdString();
}

// A zero zoom or transmittance means not recorded here and gets a default.
void normalizeThermalImageDefaults(OndraSDK::ThermalImage& picture)
{
    OndraSDK::DeviceInfo device = picture.deviceInfo();
    OndraSDK::TempDeviceConfigParams config = picture.tempDeviceConfigParams();
    if (config.zoomRatio == 0)
        config.zoomRatio = 512;
    // Copied in every case, not only after the default was used, so both records agree on the
    // zoom.
    device.digitalZoom = config.zoomRatio;
    if (config.opticalTransmittance == 0)
        config.opticalTransmittance = 8192;
    picture.setTempDeviceConfigParams(config);
    picture.setDeviceInfo(device);
}

// Tells whether the raw frame holds every sample its size promises. With 14 valid bits a sample
// takes (14 + 7) / 8 = 2 bytes, so 640 by 512 needs 655360 bytes; one byte less leaves 511 full
// rows and is refused.
bool hasCompleteRawData(const OndraSDK::ThermalImage& picture)
{
    const OndraSDK::RawDataInfo raw = picture.rawDataInfo();
    if (raw.width <= 0 || raw.height <= 0 || raw.validBits == 0)
        return false;
    const uint64_t bytesPerSample = (uint64_t(raw.validBits) + 7) / 8;
    // Dividing the length instead of multiplying the dimensions keeps damaged size values from
    // overflowing.
    return raw.data.length / bytesPerSample / uint64_t(raw.width) >= uint64_t(raw.height);
}

// Follows the marker structure without decoding the picture. Segments are jumped over by their
// length, so the end marker of a thumbnail embedded in one is not taken for the end of the picture
// itself.
bool jpegStreamComplete(const uint8_t* bytes, uint64_t length)
{
    if (!bytes || length < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return false;
    // The segments up to the first scan, each with its 16-bit length.
    uint64_t at = 2;
    for (;;) {
        while (at < length && bytes[at] == 0xFF && at + 1 < length && bytes[at + 1] == 0xFF)
            ++at; // fill bytes
        if (at + 4 > length || bytes[at] != 0xFF)
            return false;
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xD9)
            return false; // the end before any scan
        // The length counts its own two bytes but not the marker: FF E0 00 10 is 16 and moves 18
        // bytes on. Below 2 it would be invalid.
        const uint64_t segment = (uint64_t(bytes[at + 2]) << 8) | bytes[at + 3];
        if (segment < 2 || at + 2 + segment > length)
            return false;
        at += 2 + segment;
        // The position is now just behind the scan header, where the coded data begins.
        if (marker == 0xDA)
            break;
    }
    // The entropy-coded data: FF 00 stuffing and restart markers; any other marker ends them.
    for (; at + 1 < length; ++at) {
        if (bytes[at] != 0xFF)
            continue;
        const uint8_t next = bytes[at + 1];
        // The first end marker settles it; bytes after it, such as appended data, do not matter.
        if (next == 0xD9)
            return true;
        // After FF FF only one byte is skipped, so the second FF is looked at again as a possible
        // marker start.
        if (next == 0x00 || next == 0xFF || (next >= 0xD0 && next <= 0xD7))
            continue;
        // A further segment (a progressive picture's next scan or its tables).
        if (at + 4 > length)
            return false;
        const uint64_t segment = (uint64_t(bytes[at + 2]) << 8) | bytes[at + 3];
        if (segment < 2 || at + 2 + segment > length)
            return false;
        // One less than in the loop above, because the for statement adds the other byte.
        at += 1 + segment;
    }
    // The data ran out before an end marker: the file was cut short.
    return false;
}

namespace {

// A standard picture's temperature matrix: its size given and every value present.
bool hasCompleteTemperatures(const OndraSDK::ThermalImage& picture)
{
    const auto* standard = dynamic_cast<const OndraSDK::StandardRImage*>(&picture);
    if (!standard)
        return false;
    // Each value takes 4 bytes: 320 by 240 needs 307200, and 307200 / 4 / 320 gives the 240 rows.
    // The division avoids an overflow as in hasCompleteRawData.
    const OndraSDK::IRDataInfo& matrix = standard->irDataInfo();
    return matrix.width > 0 && matrix.height > 0 &&
           matrix.data.length / 4 / uint64_t(matrix.width) >= uint64_t(matrix.height);
}

// Whether the parsed radiometric picture carries temperatures the program can read.
bool temperaturesReadable(const OndraSDK::ThermalImage& picture, int code)
{
    return code == FileCode_Standard ? hasCompleteTemperatures(picture) : hasCompleteRawData(picture);
}

bool hasPictureTrailer(const OndraSDK::BareBlock& bytes)
{
    if (bytes.length < 16)
        return false;
    const uint8_t* tail = bytes.data + bytes.length - 16;
    return isStandardPictureTrailer(tail) || isOfflinePictureTrailer(tail);
}

PictureCheck plainPictureCheck(const OndraSDK::BareBlock& bytes)
{
    PictureCheck check;
    // The size from the header alone: nothing is decoded here.
    const QSize size = boundedImageSize(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data),
                                                                int(std::min<uint64_t>(bytes.length, uint64_t(INT32_MAX)))),
                                        "JPEG");
    // Too large is decided before completeness, so such a picture is not scanned. The dimensions
    // are filled for this case only, because pictureProblemReason puts them into its text.
    if (size.isValid() && !pictureSizeAccepted(size)) {
        check.problem = PictureProblem::TooLarge;
        check.width = size.width();
        check.height = size.height();
    } else if (!size.isValid() || !jpegStreamComplete(bytes.data, bytes.length)) {
        check.problem = PictureProblem::Damaged;
    }
    return check;
}

PictureCheck radiometricPictureCheck(const OndraSDK::BareBlock& bytes, int code)
{
    PictureCheck check;
    const OndraSDK::FileType type =
        code == FileCode_Standard ? OndraSDK::FileTypeStandardRImage : OndraSDK::FileTypeOndraRImageV1;
    const std::unique_ptr<OndraSDK::ThermalImage> picture = pictureOfBytes(bytes, type);
    // No picture from no bytes means the file could not be read; no picture from existing bytes
    // means their content is broken.
    if (!picture)
        check.problem = bytes.isEmpty() ? PictureProblem::Unreadable : PictureProblem::Damaged;
    else if (!temperaturesReadable(*picture, code))
        // A file cut short lost its trailer with its end: it is damaged; a whole file whose
        // frame is not all there has temperatures that cannot be read.
        check.problem = hasPictureTrailer(bytes) ? PictureProblem::NoTemperatures : PictureProblem::Damaged;
    // The factory refuses a radiometric picture for these reasons alone.
    return check;
}

} // namespace

// Judges bytes already in memory by their classification code. A video passes without a look at
// its bytes, and codes that stand for no picture give NotPicture, which is why checkPictureFile
// sorts out missing and unopened files itself.
PictureCheck checkPictureBytes(int code, const OndraSDK::BareBlock& bytes)
{
    switch (code) {
    case FileCode_Video:
        return {};
    case FileCode_Plain:
        return bytes.isEmpty() ? PictureCheck{PictureProblem::Unreadable} : plainPictureCheck(bytes);
    case FileCode_Standard:
    case FileCode_Offline:
        return radiometricPictureCheck(bytes, code);
    default:
        return {PictureProblem::NotPicture};
    }
}

PictureCheck checkPictureFile(const std::string& path)
{
    const QString name = QString::fromStdString(path);
    const QFileInfo file(name);
    if (path.empty() || !file.exists())
        return {PictureProblem::Missing};
    // Has to come before the classification, which answers FileCode_Missing for an empty file and
    // would turn this into NotPicture. A folder is excluded because its size says nothing.
    if (file.isFile() && file.size() == 0)
        return {PictureProblem::Empty};
    const int code = materialFileType(path);
    switch (code) {
    case FileCode_Video:
        return {};
    case FileCode_Unopened:
        return {PictureProblem::Unreadable};
    case FileCode_Missing:
    case FileCode_NotJpeg:
        return {PictureProblem::NotPicture};
    case FileCode_Standard:
    case FileCode_Offline:
        // A radiometric check parses the picture just as a creation does, so it counts for the
        // test hook; a plain picture is not parsed here and does not count.
        creationTestHook();
        [[fallthrough]];
    case FileCode_Plain: {
        // A file above the size limit comes back empty and so is reported as Unreadable.
        const OndraSDK::SharedBlock bytes = readFileBytes(path);
        return checkPictureBytes(code, OndraSDK::BareBlock(bytes.bytes(), bytes.length));
    }
    default:
        return {PictureProblem::NotPicture};
    }
}

PictureProblem pictureFileProblem(const std::string& path)
{
    return checkPictureFile(path).problem;
}

QString pictureProblemReason(const PictureCheck& check)
{
    const char* const context = "Tarvik::PictureCheck";
    switch (check.problem) {
    case PictureProblem::None:
        return QString();
    case PictureProblem::Missing:
        return QCoreApplication::translate(context, "PictureFileMissingReason");
    case PictureProblem::Unreadable:
        return QCoreApplication::translate(context, "PictureFileUnreadableReason");
    case PictureProblem::Empty:
        return QCoreApplication::translate(context, "PictureFileEmptyReason");
    case PictureProblem::NotPicture:
        return QCoreApplication::translate(context, "PictureFileNotPictureReason");
    case PictureProblem::Damaged:
        return QCoreApplication::translate(context, "PictureFileDamagedReason");
    case PictureProblem::TooLarge: {
        // Goes through the refusal record of the bounded image reader, so an oversized picture
        // gets the same wording here as there.
        BoundedImage refused;
        refused.refusal = ImageRefusal::TooLarge;
        refused.size = QSize(check.width, check.height);
        return imageRefusalText(refused);
    }
    case PictureProblem::NoTemperatures:
        return QCoreApplication::translate(context, "PictureFileNoTemperaturesReason");
    }
    return QString();
}

QString unreadablePictureText(const QString& path, const PictureCheck& check)
{
    if (check.problem == PictureProblem::None)
        return QString();
    // The two-argument form of arg fills both places in one pass, so a "%1" or "%2" inside the
    // path is not taken for a placeholder.
    return QCoreApplication::translate("Tarvik::PictureCheck", "PictureCannotBeReadMsg").arg(path, pictureProblemReason(check));
}

TakedMaterial* createMaterialCopy(const TakedMaterial* material, CopyOptions options)
{
    (void)options;
    return material ? material->clone() : nullptr;
}

TakedMaterial* MaterialParseFactory::createMaterial(const std::string& path, const FusionMatchRows& rows)
{
    if (path.empty())
        return nullptr;
    const int code = materialFileType(path);
    if (code == FileCode_Video)
        return createVideoMaterial(path);
    return createMaterialOfKind(code, path, rows);
}

// For pictures only: a video's code reaches createMaterialOfKind, which has no case for it, and
// gives null.
TakedMaterial* MaterialParseFactory::createPictureMaterial(const std::string& path, const FusionMatchRows& rows)
{
    if (path.empty())
        return nullptr;
    return createMaterialOfKind(materialFileType(path), path, rows);
}

// The fusion rows matter to V1 pictures alone. Codes for missing, unopened, non-JPEG and video
// files give null.
TakedMaterial* MaterialParseFactory::createMaterialOfKind(int code, const std::string& path,
                                                          const FusionMatchRows& rows)
{
    switch (code) {
    case FileCode_Standard:
        return createHotPicMaterial(path);
    case FileCode_Offline:
        return createOfflinePicMaterial(path, rows);
    case FileCode_Plain:
        return createGenericMaterial(path);
    default:
        return nullptr;
    }
}

HotPicTakedMaterial* MaterialParseFactory::createHotPicMaterial(const std::string& path)
{
    OndraSDK::SharedBlock bytes;
    const std::unique_ptr<OndraSDK::ThermalImage> picture =
        parsedPicture(path, OndraSDK::FileTypeStandardRImage, bytes);
    // A block whose matrix is not all there (its size says more than it holds) has no
    // temperatures to show or measure.
    if (!picture || !hasCompleteTemperatures(*picture))
        return nullptr;
    // Must run before the material is made, since the material is built from the corrected
    // picture. The picture itself is destroyed on return.
    correctRadiometricPicture(*picture);
    HotPicTakedMaterial* material = HotPicTakedMaterial::fromStandardImage(*picture);
    fillFileRecord(*material, path, bytes);
    return material;
}

OfflinePicTakedMaterial* MaterialParseFactory::createOfflinePicMaterial(const std::string& path,
                                                                        const FusionMatchRows& rows)
{
    OndraSDK::SharedBlock bytes;
    const std::unique_ptr<OndraSDK::ThermalImage> picture =
        parsedPicture(path, OndraSDK::FileTypeOndraRImageV1, bytes);
    // A picture cut short reads without its raw frame (or with part of it): there is nothing
    // to measure, and the file is damaged.
    if (!picture || !hasCompleteRawData(*picture))
        return nullptr;
    correctRadiometricPicture(*picture);
    OfflinePicTakedMaterial* material = OfflinePicTakedMaterial::fromOfflineImage(*picture);
    fillFileRecord(*material, path, bytes);
    // A saved row replaces the alignment only when it was made for the same serial number and the
    // same default alignment. The first such row wins, so the order of the rows matters when
    // several fit; without one the material keeps its own alignment.
    ImageMatchParam defaults;
    material->getDefaultImageMatchParam(defaults);
    const std::string serial = material->getDeviceTexts().strSerialNumber;
    for (const CustomFusionMatchParam& row : rows) {
        if (row.serial_number == serial && sameDefaultAlignment(row.default_param, defaults)) {
            material->setImageMatchParam(row.param);
            break;
        }
    }
    return material;
}

// Plain pictures carry no temperatures, so neither the completeness test nor the radiometric
// corrections are run.
GenericTakedMaterial* MaterialParseFactory::createGenericMaterial(const std::string& path)
{
    OndraSDK::SharedBlock bytes;
    const std::unique_ptr<OndraSDK::ThermalImage> picture = parsedPicture(path, OndraSDK::FileTypeNormalJPEG, bytes);
    if (!picture)
        return nullptr;
    auto* material = new GenericTakedMaterial(*picture);
    fillFileRecord(*material, path, bytes);
    return material;
}

// Builds the material from the path and a fixed symbol picture; the video file itself is not
// opened here.
OfflineVideoTakedMaterial* MaterialParseFactory::createVideoMaterial(const std::string& path)
{
    static std::once_flag once;
    // Worker threads may get here together, and the symbol can be loaded only once the resources
    // are registered; call_once makes the later threads wait for the first.
    std::call_once(once, initFactoryResources);
    ParsedMaterialRecord record;
    record.fileInfo.strFilePath = path;
    const size_t slash = path.rfind('/');
    record.fileInfo.strFileName = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    record.fileInfo.iFileType = MaterialKind_Video;
    // A QImage rather than a pixmap: this runs on worker threads too.
    const QImage symbol(QString::fromLatin1(kVideoPicture));
    // A symbol that cannot be loaded or encoded only leaves the thumbnail at its defaults; the
    // material is still returned.
    if (!symbol.isNull()) {
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        if (symbol.save(&buffer, "JPEG")) {
            PictureInfo& thermal = *record.thermalPicture;
            thermal.iPictureType = 3;
            thermal.wWidth = uint16_t(symbol.width());
            thermal.wHeight = uint16_t(symbol.height());
            thermal.vecData.assign(encoded.begin(), encoded.end());
        }
    }
    return new OfflineVideoTakedMaterial(record);
}

} // namespace Tarvik
