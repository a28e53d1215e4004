/*
 * Sorts material files by what they hold and reads or rewrites their metadata. materialFileType
 * settles the code from the extension, the first two bytes and the last 16, and asks the picture
 * library only when those leave the question open. readMaterialFileInfo builds on that code: it
 * loads the bytes, has checkPictureBytes judge them, and only then fills the record from the
 * library's feature and production information. Videos take their own path through
 * readVideoFileInfo, which works on the container header and the information block it points to.
 * Nothing is kept between calls except the cached answer of qtReadsJpeg.
 */
#include "app/control/material/materialfiles.h"

#include "app/control/library/DateTimeText.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/offlinePic/exifanalysis.h"
#include "core/files/atomicfile.h"
#include "core/files/filehelpers.h"
#include "core/tags/colortags.h"
#include "engine/offline_video.h"
#include "rimage/OndraJPEG.h"
#include "tasks/lasterror.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstdio>
#include <cstring>
#include <memory>

namespace Tarvik {

namespace {

constexpr uint8_t kStandardSignature[16] = {0x37, 0x66, 0x07, 0x1A, 0x12, 0x3A, 0x4C, 0x9F,
                                            0xA9, 0x5D, 0x21, 0xD2, 0xDA, 0x7D, 0x26, 0xBC};
// Sixteen characters plus the terminating null; the comparison takes 16 bytes and so leaves the
// null out.
constexpr char kOfflineTrailer[] = "RADIOMETRICIMAGE";
constexpr int32_t kMaterialErrorModule = 12;

bool endsWith(const std::string& text, const char* suffix)
{
    // The length test comes first because text.size() - n would wrap around for a text shorter
    // than the suffix.
    const size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// The comparison is case-sensitive: "clip.rv" is a video, while "clip.RV" goes on to the content
// tests like any other file.
bool isVideoPath(const std::string& path)
{
    return endsWith(path, ".rv") || endsWith(path, ".hrv");
}

QString qPath(const std::string& path)
{
    return QString::fromStdString(path);
}

// Whether Qt has its JPEG image reader (a plug-in), asked once.
bool qtReadsJpeg()
{
    // A function-local static is initialised once even when several worker threads arrive
    // together, so no lock is needed here.
    static const bool reads = QImageReader::supportedImageFormats().contains("jpeg");
    return reads;
}

// The path to open: the short form of a long path (the same path on Linux).
QString openPath(const std::string& path)
{
    // The limit counts the UTF-8 bytes of the string, so a path with non-ASCII letters reaches 260
    // before it has 260 characters.
    return path.size() >= 260 ? shortPathName(qPath(path)) : qPath(path);
}

// The picture library's file type of a classification code.
OndraSDK::FileType libraryTypeOfCode(int code)
{
    switch (code) {
    case FileCode_Standard:
        return OndraSDK::FileTypeStandardRImage;
    case FileCode_Offline:
        return OndraSDK::FileTypeOndraRImageV1;
    case FileCode_Plain:
        return OndraSDK::FileTypeNormalJPEG;
    default:
        return OndraSDK::FileTypeNone;
    }
}

// Reads a little-endian word whatever the byte order of the machine: 80 02 00 00 gives 0x280,
// which is 640. Each byte is widened before its shift so that the top one does not land in the
// sign bit of an int. The caller guarantees that at + 3 lies inside the buffer.
uint32_t le32At(const uint8_t* bytes, size_t at)
{
    return uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8) | (uint32_t(bytes[at + 2]) << 16) |
           (uint32_t(bytes[at + 3]) << 24);
}

} // namespace

bool isStandardPictureTrailer(const uint8_t* bytes16)
{
    return bytes16 && std::memcmp(bytes16, kStandardSignature, 16) == 0;
}

bool isOfflinePictureTrailer(const uint8_t* bytes16)
{
    return bytes16 && std::memcmp(bytes16, kOfflineTrailer, 16) == 0;
}

// Moves the read position to the end of the file, so a caller that wants to read on must seek
// first. A file under 16 bytes, or one that fails to seek or read, counts as having neither
// trailer.
int readPictureTrailerKind(QIODevice& file)
{
    const qint64 size = file.size();
    if (size < 16 || !file.seek(size - 16))
        return 1;
    uint8_t tail[16];
    if (file.read(reinterpret_cast<char*>(tail), 16) != 16)
        return 1;
    if (isStandardPictureTrailer(tail))
        return FileCode_Standard;
    if (isOfflinePictureTrailer(tail))
        return FileCode_Offline;
    return 1;
}

int materialFileType(const std::string& path)
{
    if (path.empty())
        return FileCode_Unopened;
    const QString name = qPath(path);
    if (!QFileInfo::exists(name)) {
        qDebug().noquote() << name << "not exists.";
        return FileCode_Missing;
    }
    if (isVideoPath(path))
        return FileCode_Video;
    QFile file(openPath(path));
    // Qt's JPEG reader takes any content that starts with FF D8, so a file that opens with
    // that start is a picture Qt reads whenever it has that reader; any other file is offered
    // to every image reader, which costs many times the rest of the classification.
    char start[2] = {};
    // peek leaves the position at 0, so the later read of two bytes still starts at the beginning
    // of the file.
    const bool jpegStart = file.open(QIODevice::ReadOnly) && file.peek(start, 2) == 2 && uint8_t(start[0]) == 0xFF &&
                           uint8_t(start[1]) == 0xD8;
    if (!jpegStart || !qtReadsJpeg()) {
        QImageReader reader(name);
        reader.setDecideFormatFromContent(true);
        if (!reader.canRead()) {
            qDebug().noquote() << name << "not a pictrue.";
            return FileCode_Missing;
        }
    }
    // The first attempt to open sits inside the jpegStart test and may have failed while the image
    // reader, with its own handle, succeeded; this is the second attempt.
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly))
        return FileCode_Unopened;
    const qint64 size = file.size();
    if (size < 1 || uint64_t(size) > 0xFFFFFFFEull)
        return FileCode_Missing;
    char head[2] = {};
    // Pictures in other formats, a PNG for instance, pass the image reader above and are turned
    // away here.
    if (file.read(head, 2) != 2 || uint8_t(head[0]) != 0xFF || uint8_t(head[1]) != 0xD8)
        return FileCode_NotJpeg;
    // The trailer test needs only 16 bytes, so it comes before the size limit: a radiometric
    // picture above kMaxMaterialFileBytes still gets its own code.
    const int trailer = readPictureTrailerKind(file);
    if (trailer == FileCode_Standard || trailer == FileCode_Offline)
        return trailer;
    if (uint64_t(size) > kMaxMaterialFileBytes)
        return FileCode_Plain;
    // The trailer test left the position at the end; without this the read below would return
    // nothing.
    if (!file.seek(0))
        return FileCode_Plain;
    const QByteArray bytes = file.readAll();
    if (bytes.size() != size)
        return FileCode_Plain;
    // Without a trailer a file can still be a V1 picture by its content, which the library decides
    // from the whole file. Other answers leave it a plain JPEG.
    const OndraSDK::FileType type =
        OndraSDK::fileType(OndraSDK::BareBlock(reinterpret_cast<const uint8_t*>(bytes.constData()), uint64_t(size)));
    return type == OndraSDK::FileTypeOndraRImageV1 || int(type) == 3 ? FileCode_Offline : FileCode_Plain;
}

// The voice bytes are appended, so data already in out stays in front of them. Without voice data
// out is not touched.
bool copyAudioRemarkInfo(AudioRemarkInfo& out, const OndraSDK::ImageFeatureInfo& feature)
{
    if (feature.voiceData.isEmpty())
        return false;
    out.header[0] = uint8_t(feature.voiceFormat);
    out.header[1] = feature.voiceParam1;
    out.header[2] = feature.voiceParam2;
    const uint8_t* bytes = feature.voiceData.bytes();
    out.data.insert(out.data.end(), bytes, bytes + feature.voiceData.length);
    return true;
}

// The path fields are set first, so they are filled even when the file turns out missing or
// unreadable. The early returns for such files set type and material_flag and leave the remaining
// fields as the caller passed them.
void readMaterialFileInfo(MaterialSql& record, const std::string& path)
{
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    // The field takes the whole path, file name included: "C:\a\b.jpg" gives "C:/a/b.jpg" here and
    // "b.jpg" as file_name.
    record.file_dir = slashed;
    const size_t slash = slashed.rfind('/');
    record.file_name = slash == std::string::npos ? slashed : slashed.substr(slash + 1);

    const int code = materialFileType(path);
    if (code == FileCode_Missing || code == FileCode_NotJpeg) {
        record.type = 0;
        record.material_flag = 2;
        return;
    }
    if (code == FileCode_Unopened) {
        record.type = 1;
        record.material_flag = 3;
        return;
    }
    QFile file(openPath(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return;
    // One byte is enough for a video: the picture check below skips it, and its size and serial
    // number come from readVideoFileInfo.
    const bool video = isVideoPath(path);
    QByteArray bytes;
    // A file too large to read whole counts as one without bytes.
    if (video)
        bytes = file.read(1);
    else if (uint64_t(file.size()) <= kMaxMaterialFileBytes)
        bytes = file.readAll();
    file.close();
    const OndraSDK::BareBlock block(reinterpret_cast<const uint8_t*>(bytes.constData()), uint64_t(bytes.size()));
    // A picture the program cannot read (damaged, too large, its temperatures unreadable) is
    // recorded as a file that is no picture the program reads, never as an analysable one.
    if (!video && !block.isEmpty() && checkPictureBytes(code, block).problem != PictureProblem::None) {
        record.type = 0;
        record.material_flag = 2;
        return;
    }
    const OndraSDK::FileType type = libraryTypeOfCode(code);

    OndraSDK::ImageFeatureInfo feature;
    OndraSDK::getImageFeatureInfo(feature, block, type);
    if (code == FileCode_Standard || code == FileCode_Offline) {
        record.textRemark = {7, feature.textRemark, int32_t(feature.textRemark.size())};
        // The voice remark is taken from V1 pictures only. The annotation flag ends as 1 for text
        // alone, 2 for voice alone and 3 for both; the voice has to be settled first because the
        // text step looks for the 2. With neither, the flag keeps its value.
        const bool voice = code == FileCode_Offline && copyAudioRemarkInfo(record.featureFlags, feature);
        if (voice)
            record.annotation_flag = 2;
        if (!feature.textRemark.empty())
            record.annotation_flag = record.annotation_flag == 2 ? 3 : 1;
    }
    record.color = colorTagFromStored(feature.colorTag);
    record.asset_id = feature.ssid;

    OndraSDK::ProductionInfo production;
    OndraSDK::getProductionInfo(production, block, type);
    record.device_serial = production.serialNumber;

    // A file that no Qt reader recognises gives -1 by -1 here; for a video the frame size below
    // replaces it.
    const QSize size = QImageReader(qPath(path)).size();
    record.pixel_width = size.width();
    record.pixel_height = size.height();

    if (code == FileCode_Video) {
        // The shoot time of a video is the file's modification time in seconds, so copying or
        // touching the file can change it.
        const int64_t modified = QFileInfo(qPath(path)).lastModified().toSecsSinceEpoch();
        record.shoot_time = modified > 0 ? modified : kNoTimeValue;
        VideoFileInfo video;
        // On false the video record may be partly filled, so nothing of it is taken over and the
        // earlier values stay.
        if (readVideoFileInfo(video, path)) {
            record.device_serial = video.serialNumber.toStdString();
            record.pixel_width = int(video.frameWidth);
            record.pixel_height = int(video.frameHeight);
        }
    } else {
        record.shoot_time = production.shootTime > 0 ? production.shootTime : kNoTimeValue;
    }
    record.type = code;
    record.material_flag = 1;
}

void readPictureFileInfo(AnalyzedMaterialInfo& info, const std::string& path)
{
    readMaterialFileInfo(info.sqlInfo, path);
}

// The library needs the whole picture in memory and hands back a complete new one, which then
// replaces the file.
bool modifyFileColorTag(const std::string& path, const std::string& colorName)
{
    QFile file(openPath(path));
    if (!file.open(QIODevice::ReadOnly) || uint64_t(file.size()) > kMaxMaterialFileBytes)
        return false;
    const QByteArray bytes = file.readAll();
    // A short read must stop here, since writing its result back would cut the picture.
    if (bytes.size() != file.size())
        return false;
    // Closed before the replacement because Windows refuses to rename over a file that is still
    // open.
    file.close();
    const auto tag = OndraSDK::ImageFeatureInfo::ColorTagType(storedColorTagOfName(colorName));
    OndraSDK::SharedBlock out;
    if (!OndraSDK::modifyColorTag(out, tag,
                                  OndraSDK::BareBlock(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                      uint64_t(bytes.size())))) {
        Quillon::setLastError(kMaterialErrorModule, OndraSDK::OndraJPEG::lastError());
        return false;
    }
    // The chain stops at the first failure, so commit, which puts the new file in place, is
    // reached only after every byte was written.
    AtomicFile target(openPath(path));
    return target.open() && target.write(reinterpret_cast<const char*>(out.bytes()), qint64(out.length)) &&
           target.commit();
}

// The length counts bytes: "abc" gives {7, "abc", 3}. An empty text of an accepted kind still
// overwrites out although the answer is false; another kind leaves out as it was.
bool makeTextRemarkInfo(TextRemarkInfo& out, const std::string& text, int kind)
{
    if (kind != MaterialKind_StandardPicture && kind != MaterialKind_OfflinePicture)
        return false;
    out = {7, text, int32_t(text.size())};
    return !text.empty();
}

void readExifShootTime(ExifAnalysis& reader, std::string& out, const std::string& path)
{
    // Cleared before parsing, so a reader and string used for several files never carry one file's
    // time over to the next.
    out.clear();
    try {
        std::string text;
        if (reader.parseFile(text, path) && !text.empty())
            out = insertDateSeparators(text);
    } catch (...) {
        out.clear();
    }
}

std::string readExifShootTime(const std::string& path)
{
    if (path.empty())
        return {};
    ExifAnalysis reader;
    std::string out;
    readExifShootTime(reader, out, path);
    return out;
}

bool isOfflinePictureBlock(OndraSDK::ThermalImage** out, int kind, const OndraSDK::SharedBlock& block)
{
    if (!out || kind != OndraSDK::FileTypeOndraRImageV1 || block.isEmpty())
        return false;
    std::unique_ptr<OndraSDK::ThermalImage> picture(
        OndraSDK::createImage(OndraSDK::BareBlock(block.bytes(), block.length), OndraSDK::FileTypeOndraRImageV1));
    if (picture)
        normalizeThermalImageDefaults(*picture);
    return true;
}

// The general information is written to info before the camera block is looked at, so a false
// answer can come with a valid frame size and count. The file handle is closed on every return by
// its unique_ptr.
bool readVideoFileInfo(VideoFileInfo& info, const std::string& path)
{
    const QString name = qPath(path);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(QFile::encodeName(name).constData(), "rb"), &std::fclose);
    if (!file)
        return false;
    OFFLINE_VIDEO_INFO head;
    std::memset(&head, 0, sizeof head);
    if (Offline_Video_Decompose_Video_Info(file.get(), &head) != 0)
        return false;
    // The general-information words at file offsets 72..96 stand at the same offsets of the
    // record.
    uint8_t heads[120];
    std::memcpy(heads, &head, sizeof heads);
    // The stored height counts two rows more than the picture has: 514 stored means 512 rows. A
    // value below 2 would wrap around in the unsigned subtraction.
    const uint32_t storedHeight = le32At(heads, 76);
    if (storedHeight < 2)
        return false;
    info.frameWidth = le32At(heads, 72);
    info.frameHeight = storedHeight - 2;
    info.displayWidth = le32At(heads, 92);
    info.displayHeight = le32At(heads, 96);
    info.durationSeconds = le32At(heads, 80);
    info.frameRate = le32At(heads, 84);
    info.frameCount = le32At(heads, 88);
    // A header may claim more frames than the file holds: the count is what it holds.
    uint32_t capacity = 0;
    // Zero means success. A header that claims 1000 frames in a file with room for 640 gives 640;
    // if the capacity cannot be found, the header's count stands.
    if (Offline_Video_Frame_Capacity(file.get(), &head, &capacity) == 0)
        info.frameCount = std::min(info.frameCount, capacity);

    // Tested before the buffer is allocated, so a damaged header cannot ask for a block larger
    // than the file.
    const qint64 fileSize = QFileInfo(name).size();
    if (fileSize <= 0 || !Offline_Video_LoadInfo_Fits(uint64_t(fileSize), head) || head.extend_info_length == 0)
        return false;
    if (std::fseek(file.get(), long(head.extend_info_offset), SEEK_SET) != 0)
        return false;
    std::vector<uint8_t> block(head.extend_info_length);
    // A short read is accepted as long as something came; the parser below gets only the bytes
    // that were read.
    const size_t got = std::fread(block.data(), 1, block.size(), file.get());
    if (got == 0)
        return false;
    const OndraSDK::mResolution resolution{int32_t(info.frameWidth), int32_t(info.frameHeight)};
    const std::shared_ptr<OndraSDK::ThermalImage> picture =
        OndraSDK::ImageFactory::createFromOfflineV1AddInfo(OndraSDK::BareBlock(block.data(), got), resolution);
    if (!picture)
        return false;
    const OndraSDK::DeviceInfo device = picture->deviceInfo();
    info.deviceModel = QString::fromStdString(device.model);
    // Only the last nine characters are kept: "AB1234567890" becomes "234567890". A shorter serial
    // number stays whole.
    const std::string serial = device.serialNumber.size() > 9 ? device.serialNumber.substr(device.serialNumber.size() - 9)
                                                              : device.serialNumber;
    info.serialNumber = QString::fromStdString(serial);
    // These are fixed-point integers with 512 steps to the unit: a stored 10240 is 20.0.
    info.rangeLow = float(device.rangeLow / 512.0);
    info.rangeHigh = float(device.rangeHigh / 512.0);
    // Position values have 65536 steps to the unit: a stored 7864320 is 120.0.
    info.longitude = float(device.longitude / 65536.0);
    info.latitude = float(device.latitude / 65536.0);
    info.altitude = float(device.altitude / 65536.0);
    info.direction = float(device.direction / 512.0);
    // A stored 512 is a magnification of 1.0, the same value normalizeThermalImageDefaults puts in
    // place of a zero zoom.
    info.lensMagnification = float(device.digitalZoom / 512.0);
    return true;
}

OfflineVideoTakedMaterial::OfflineVideoTakedMaterial(const ParsedMaterialRecord& record) : TakedMaterial(record)
{
}

OfflineVideoTakedMaterial::~OfflineVideoTakedMaterial() = default;

} // namespace Tarvik
