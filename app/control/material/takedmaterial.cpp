/*
 * Builds a material from a parsed picture, a parsed record, a path, a player frame or another
 * material, and translates between the fixed-point words of the stored device record and the
 * floating-point values callers see. The constructors fill the same members whatever the source,
 * and sources that lack a record leave its member at the default. Setters for texts, position,
 * device parameters, remark and file info only mark the material modified; a colour tag instead
 * goes with a write to the file, after which the file's state is remembered again. That state lets
 * fileChangedOnDisk tell this program's own writes from foreign ones.
 */
#include "app/control/material/takedmaterial.h"

#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialfiles.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/library/material/materialmanager.h"
#include "core/palette/pictureconvert.h"
#include "core/tags/colortags.h"
#include "core/units/codemaps.h"
#include "rimage/NumberRules.h"
#include "rimage/ThermalImage.h"
#include "rvplayModule/include/PlayerRecords.h"

#include <QDebug>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string_view>

namespace Tarvik {

namespace {

// One step is 1/65536 of a degree or metre: 1.5 is stored as 98304.
constexpr double kGeoScale = 65536.0;
// One step is 1/512, used for direction, magnification and the camera range: a magnification of
// 1.5 is stored as 768.
constexpr double kWordScale = 512.0;

bool hasBytes(const OndraSDK::SharedBlock& block)
{
    return !block.isEmpty();
}

// Every field other than enabled keeps its default, so assigning the result to a capability entry
// replaces the whole entry, not just its flag.
OndraSDK::CapabilityItem enabledOnly(uint8_t enabled)
{
    OndraSDK::CapabilityItem item;
    item.enabled = enabled;
    return item;
}

} // namespace

// Goes through the program's own tag enumeration because the stored codes are numbered separately.
// A value without a case here becomes "none", so the result alone does not tell an unmatched name
// from a cleared tag.
int32_t storedColorTagOfName(const std::string& name)
{
    switch (colorTagFromName(name)) {
    case ColorTag_Red:
        return OndraSDK::ImageFeatureInfo::ColorTagRed;
    case ColorTag_Yellow:
        return OndraSDK::ImageFeatureInfo::ColorTagYellow;
    case ColorTag_Green:
        return OndraSDK::ImageFeatureInfo::ColorTagGreen;
    case ColorTag_Blue:
        return OndraSDK::ImageFeatureInfo::ColorTagBlue;
    case ColorTag_Grey:
        return OndraSDK::ImageFeatureInfo::ColorTagGrey;
    default:
        return OndraSDK::ImageFeatureInfo::ColorTagNone;
    }
}

FusionMatchBlock fusionMatchBlockOf(const OndraSDK::ImageFusionParameters& fusion)
{
    FusionMatchBlock block;
    // matchValues is positional: horizontal offset, vertical offset, region width, region height.
    block.offsetX = fusion.matchValues[0];
    block.offsetY = fusion.matchValues[1];
    block.regionWidth = fusion.matchValues[2];
    block.regionHeight = fusion.matchValues[3];
    block.basicRatio = fusion.scaleBasis;
    // Despite their names, scaleX and scaleY are read as the width and height of the fusion
    // picture; the ratio is in scaleBasis.
    block.width = uint32_t(fusion.scaleX);
    block.height = uint32_t(fusion.scaleY);
    return block;
}

// ---- construction ----

TakedMaterial::TakedMaterial() = default;

// Only the kind is set in m_FileInfo; name, path, size and source stay at their defaults for the
// caller to fill in, and no display picture is set.
TakedMaterial::TakedMaterial(const OndraSDK::ThermalImage* image)
{
    if (!image) {
        m_FileInfo.iFileType = MaterialKind_Unknown;
        return;
    }
    m_Capability = image->capability();
    m_ThermalJpeg = image->thermalJPEG();
    m_VisibleJpeg = image->visibleJPEG();
    m_RawDataInfo = image->rawDataInfo();
    m_ImageFusionParams = image->imageFusionParams();
    m_ImageISPParams = image->imageISPParams();
    m_ImagePaletteParams = image->imagePaletteParams();
    m_TempDeviceConfigParams = image->tempDeviceConfigParams();
    m_MeasureRuleInfo = image->measureRuleInfo();
    m_DeviceInfo = image->deviceInfo();
    m_AlarmGearInfo = image->alarmGearInfo();
    m_ImageFeatureInfo = image->imageFeatureInfo();
    // Reads the member, not the image, so it has to follow the assignment of m_ImageFusionParams
    // above.
    m_AnalyzeResult.matchBlock = fusionMatchBlockOf(m_ImageFusionParams);
    // FileType 1 (plain JPEG) -> 4, 2 or 3 (V1) -> 3, 4 (standard) -> 2, other -> 1.
    m_FileInfo.iFileType = codeTableA(int(image->type()));
}

TakedMaterial::TakedMaterial(const OndraSDK::ThermalImage& image) : TakedMaterial(&image)
{
}

TakedMaterial::TakedMaterial(const ParsedMaterialRecord& record)
{
    m_FileInfo = record.fileInfo;
    fillFromFileRecord(record);
}

TakedMaterial::TakedMaterial(ParsedMaterialRecord&& record)
{
    // Taken field by field so that just the two strings are moved and the rest of the record stays
    // readable for the call below.
    m_FileInfo.iLibraryId = record.fileInfo.iLibraryId;
    m_FileInfo.strFileName = std::move(record.fileInfo.strFileName);
    m_FileInfo.strFilePath = std::move(record.fileInfo.strFilePath);
    m_FileInfo.iFileType = record.fileInfo.iFileType;
    m_FileInfo.iFileSize = record.fileInfo.iFileSize;
    m_FileInfo.bySource = record.fileInfo.bySource;
    // Works although two strings of the record were moved out: fillFromFileRecord reads nothing
    // from record.fileInfo.
    fillFromFileRecord(record);
}

void TakedMaterial::fillFromFileRecord(const ParsedMaterialRecord& record)
{
    m_MaterialId = record.materialId;
    // An absent picture leaves the member as it was, which here means empty, as both callers are
    // constructors.
    if (record.thermalPicture)
        m_ThermalJpeg = fromAnalysisImage(*record.thermalPicture);
    if (record.displayPicture)
        m_DisplayImage = fromAnalysisImage(*record.displayPicture);
    m_DeviceInfo.shootTime = record.shootTime;
    // Degrees and metres x65536, direction and magnification x512 (truncated, saturating).
    m_DeviceInfo.longitude = OndraSDK::saturateTrunc<int32_t>(record.longitude * kGeoScale);
    m_DeviceInfo.latitude = OndraSDK::saturateTrunc<int32_t>(record.latitude * kGeoScale);
    // A 32-bit word at this scale ends just below 32768, so an altitude of 40000 m is stored as
    // the largest word and reads back as about 32768 m.
    m_DeviceInfo.altitude = OndraSDK::saturateTrunc<int32_t>(record.altitude * kGeoScale);
    m_DeviceInfo.direction = OndraSDK::saturateTrunc<int32_t>(record.direction * kWordScale);
    m_DeviceInfo.manufacturer = record.deviceTexts.strMaker;
    m_DeviceInfo.model = record.deviceTexts.strModel;
    m_DeviceInfo.serialNumber = record.deviceTexts.strSerialNumber;
    m_DeviceInfo.digitalZoom = OndraSDK::saturateTrunc<int32_t>(double(record.lensMagnification) * kWordScale);
    m_ImageFeatureInfo.colorTag = storedColorTagOfName(record.colorTag.strColorName);
    m_ImageFeatureInfo.textRemark = record.textRemark.strText;
}

// Does not read the file. The unknown kind keeps isDataComplete false until a kind arrives, for
// example through assignKeepingFile, which copies it from a parsed donor.
TakedMaterial::TakedMaterial(const std::string& path, int32_t id)
{
    m_MaterialId = id;
    m_FileInfo.iLibraryId = 0;
    // Keeps what follows the last slash: "/a/b.jpg" gives "b.jpg", and a path ending in a slash
    // gives an empty name.
    m_FileInfo.strFileName = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    m_FileInfo.strFilePath = path;
    m_FileInfo.iFileType = MaterialKind_Unknown;
    m_FileInfo.iFileSize = 0;
    m_FileInfo.bySource = MaterialSource_Path;
}

TakedMaterial::TakedMaterial(std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> frame)
{
    // A null frame leaves a default material; callers get no other sign of it.
    if (!frame)
        return;
    const OndraSDK::OndraAnalysisDataCallBack& f = *frame;
    m_Capability = f.capabilities;
    m_ThermalJpeg = f.rgbImage;
    // The frame's one picture serves as both the thermal and the display picture; the two members
    // can be replaced separately later.
    m_DisplayImage = f.rgbImage;
    m_TempDeviceConfigParams = f.tempDeviceConfigParams;
    m_MeasureRuleInfo = f.measureRuleInfo;
    m_RawDataInfo = f.rawDataInfo;
    m_ImageISPParams = f.imageISPParams; // the stored part of the stream's record
    m_ImagePaletteParams = f.imagePaletteParams;
    // Copies the whole record first; the range fields are overwritten just below, so this line
    // must stay ahead of them.
    m_DeviceInfo = f.deviceInfo;
    // The camera range comes from the closing range of the frame's ISP record.
    m_DeviceInfo.rangeIndex = f.imageISPParams.tempRange.rangeFlag;
    m_DeviceInfo.rangeLow = f.imageISPParams.tempRange.low;
    m_DeviceInfo.rangeHigh = f.imageISPParams.tempRange.high;
    // The size comes from the raw data record while the temperatures themselves come from the
    // temperature configuration record.
    m_AnalyzeResult.tempData.width = f.rawDataInfo.width;
    m_AnalyzeResult.tempData.height = f.rawDataInfo.height;
    m_AnalyzeResult.tempData.data = f.tempDeviceConfigParams.tmData;
    if (f.paletteTable) {
        // Bounded by the smaller of the two tables: a longer palette is cut off, and a shorter one
        // leaves the remaining entries as they were.
        const size_t n = std::min<size_t>(f.paletteTable->size(), m_AnalyzeResult.colorTable.size());
        std::copy_n(f.paletteTable->begin(), n, m_AnalyzeResult.colorTable.begin());
    }
    // The palette strip of the frame's colouring, not the frame's picture.
    m_AnalyzeResult.pseudoColorImage = f.colourBarImage;
    // Must stay last, because f refers into the frame and dangles once this was the final
    // reference.
    frame.reset();
}

// Both JPEGs are fetched through the owned getters because the source's bytes may be parked rather
// than held. The rule maps are copied as pointers, so at this point the new object names the same
// Rule objects as the source. The last save failure and its text are not copied and start out
// empty.
TakedMaterial::TakedMaterial(const TakedMaterial& other)
    : m_Capability(other.m_Capability), m_ThermalJpeg(other.ownedThermalJpeg()), m_ThermalJpegCacheId(0),
      m_VisibleJpeg(other.ownedVisibleJpeg()), m_VisibleJpegCacheId(0), m_DisplayImage(other.m_DisplayImage),
      m_RawDataInfo(other.m_RawDataInfo), m_TempDeviceConfigParams(other.m_TempDeviceConfigParams),
      m_MeasureRuleInfo(other.m_MeasureRuleInfo), m_RuleMap(other.m_RuleMap),
      m_ArithmeticRuleMap(other.m_ArithmeticRuleMap), m_ImageISPParams(other.m_ImageISPParams),
      m_ImagePaletteParams(other.m_ImagePaletteParams), m_ImageFusionParams(other.m_ImageFusionParams),
      m_DeviceInfo(other.m_DeviceInfo), m_AlarmGearInfo(other.m_AlarmGearInfo),
      m_ImageFeatureInfo(other.m_ImageFeatureInfo), m_AnalyzeResult(other.m_AnalyzeResult),
      m_MaterialId(other.m_MaterialId), m_FileInfo(other.m_FileInfo), m_EditedPictureKey(),
      m_RefCount(other.m_RefCount), m_Modified(other.m_Modified), m_ChangeCount(other.m_ChangeCount),
      m_fileState(other.m_fileState), m_fileDigest(other.m_fileDigest)
{
}

// The caller owns the object returned by this and the other factory functions.
TakedMaterial* TakedMaterial::fromRadiometricImage(const OndraSDK::ThermalImage& image)
{
    return new TakedMaterial(image);
}

TakedMaterial* TakedMaterial::fromFileRecordB(const ParsedMaterialRecord& record)
{
    return new TakedMaterial(record);
}

TakedMaterial* TakedMaterial::fromFileRecord(ParsedMaterialRecord&& record)
{
    return new TakedMaterial(std::move(record));
}

TakedMaterial* TakedMaterial::fromPath(const std::string& path, int32_t id)
{
    return new TakedMaterial(path, id);
}

TakedMaterial* TakedMaterial::fromSharedOfflineImage(std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> frame)
{
    // Moving the pointer in means no extra reference survives here, so the constructor's final
    // reset can free the frame if nobody else holds it.
    return new TakedMaterial(std::move(frame));
}

TakedMaterial::~TakedMaterial()
{
    // Parked blocks live in the application's cache, not in this object; without this call they
    // would stay there with no material left that knows their ids.
    dropCacheEntries();
    // The owning kind deletes the rules; the base only forgets them.
    m_RuleMap.clear();
    m_ArithmeticRuleMap.clear();
}

// ---- virtual operations ----

bool TakedMaterial::isDataComplete() const
{
    // A material made from a path alone fails the first test, since its kind is still unknown.
    return m_FileInfo.iFileType != MaterialKind_Unknown && hasThermalPicture();
}

void TakedMaterial::keepOriginalState()
{
}

void TakedMaterial::setAnalyzeResult(const AnalyzeResult& result)
{
    // Replaces the whole result, including the matchBlock derived from the fusion settings, so a
    // caller who wants to keep the alignment must carry it over in the new result. The modified
    // flag is not touched.
    m_AnalyzeResult = result;
}

std::shared_ptr<OndraSDK::ThermalImage> TakedMaterial::createThermalImage()
{
    return nullptr;
}

TakedMaterial* TakedMaterial::clone() const
{
    // Creates a plain TakedMaterial whatever the dynamic type of this object is; the copy
    // constructor brings over the records, and copyTo then handles pictures and rules. The call to
    // copyTo is virtual, so an override decides whether the clone succeeds.
    TakedMaterial* copy = new TakedMaterial(*this);
    CopyOptions options;
    if (!copyTo(copy, options)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// Transfers pictures and rules only; device data, remarks, parameters and file info of the target
// stay as they are. In clone those have already come from the copy constructor.
bool TakedMaterial::copyTo(TakedMaterial* target, CopyOptions& /*options*/) const
{
    if (!target)
        return false;
    // Without this exit a self-copy would drop its own parked blocks before reading them below.
    if (target == this)
        return true;
    target->dropCacheEntries();
    target->m_ThermalJpeg = ownedThermalJpeg();
    target->m_VisibleJpeg = ownedVisibleJpeg();
    target->m_DisplayImage = m_DisplayImage;
    // Rules are handed over only to a radiometric target; the rule maps of another kind of target
    // are left alone.
    if (auto* radiometric = dynamic_cast<IRTakedMaterial*>(target))
        copyRulesTo(*radiometric);
    return true;
}

void TakedMaterial::reservedOperation()
{
}

// ---- accessors ----

void TakedMaterial::setLibraryId(int32_t id)
{
    m_FileInfo.iLibraryId = id;
    // Source and id are kept in step here: id 7 makes a library material, while 0 or a negative id
    // makes a path material.
    m_FileInfo.bySource = id >= 1 ? MaterialSource_Library : MaterialSource_Path;
}

void TakedMaterial::setFileInfo(const TakedMaterialFileInfo& info)
{
    // Stores the source exactly as given, without deriving it from the library id as setLibraryId
    // does.
    m_FileInfo = info;
    m_Modified = true;
}

DeviceTexts TakedMaterial::getDeviceTexts() const
{
    // The braces fill the struct by position; as all three are texts, reordering its members would
    // swap them without a compile error.
    return {m_DeviceInfo.manufacturer, m_DeviceInfo.model, m_DeviceInfo.serialNumber};
}

void TakedMaterial::setDeviceTexts(const DeviceTexts& texts)
{
    m_DeviceInfo.manufacturer = texts.strMaker;
    m_DeviceInfo.model = texts.strModel;
    m_DeviceInfo.serialNumber = texts.strSerialNumber;
    m_Modified = true;
}

GeoPosition TakedMaterial::getGeoPosition() const
{
    GeoPosition p;
    // The scale is a double, so the integer word is divided without losing its fraction: 7897088
    // gives 120.5.
    p.dLongitude = m_DeviceInfo.longitude / kGeoScale;
    p.dLatitude = m_DeviceInfo.latitude / kGeoScale;
    p.dAltitude = m_DeviceInfo.altitude / kGeoScale;
    p.dDirection = m_DeviceInfo.direction / kWordScale;
    return p;
}

void TakedMaterial::setGeoPosition(const GeoPosition& p)
{
    // Truncation goes toward zero, so a value may read back slightly smaller in magnitude: 0.1
    // becomes 6553 and returns as about 0.09999.
    m_DeviceInfo.longitude = OndraSDK::saturateTrunc<int32_t>(p.dLongitude * kGeoScale);
    m_DeviceInfo.latitude = OndraSDK::saturateTrunc<int32_t>(p.dLatitude * kGeoScale);
    m_DeviceInfo.altitude = OndraSDK::saturateTrunc<int32_t>(p.dAltitude * kGeoScale);
    m_DeviceInfo.direction = OndraSDK::saturateTrunc<int32_t>(p.dDirection * kWordScale);
    m_Modified = true;
}

DeviceParams TakedMaterial::getDeviceParams() const
{
    DeviceParams d;
    d.llShootTime = m_DeviceInfo.shootTime;
    // The stored lens word counts 1/64 steps: 1600 gives 25. A quotient outside 0 to 255 is
    // clamped to the nearer end.
    d.byFocalLength = OndraSDK::saturateTrunc<uint8_t>(m_DeviceInfo.lens / 64);
    d.fLensMagnification = float(m_DeviceInfo.digitalZoom / kWordScale);
    d.byFlag = 1;
    d.fCameraRangeLow = float(m_DeviceInfo.rangeLow / kWordScale);
    d.fCameraRangeHigh = float(m_DeviceInfo.rangeHigh / kWordScale);
    return d;
}

void TakedMaterial::setDeviceParams(const DeviceParams& d)
{
    m_DeviceInfo.shootTime = d.llShootTime;
    // A fraction does not survive a read and write back: a stored 1650 is read as 25 and written
    // as 1600.
    m_DeviceInfo.lens = int32_t(d.byFocalLength) * 64;
    m_DeviceInfo.digitalZoom = OndraSDK::saturateTrunc<int32_t>(double(d.fLensMagnification) * kWordScale);
    // Only the two limits change; rangeIndex keeps its earlier value, and byFlag of the input is
    // not read.
    m_DeviceInfo.rangeLow = OndraSDK::saturateTrunc<int32_t>(double(d.fCameraRangeLow) * kWordScale);
    m_DeviceInfo.rangeHigh = OndraSDK::saturateTrunc<int32_t>(double(d.fCameraRangeHigh) * kWordScale);
    m_Modified = true;
}

void TakedMaterial::setDisplayImage(const OndraSDK::Image& image)
{
    if (hasBytes(image.data))
        m_DisplayImage = image;
}

RawSize TakedMaterial::getRawSize() const
{
    // Clamped before the cast, because -1 as an unsigned side would become 4294967295. A side of 0
    // makes the per-mille conversions answer 0.
    return {uint32_t(std::max(m_RawDataInfo.width, 0)), uint32_t(std::max(m_RawDataInfo.height, 0))};
}

TextRemarkInfo TakedMaterial::getTextRemark() const
{
    TextRemarkInfo remark;
    remark.iKind = 7;
    remark.strText = m_ImageFeatureInfo.textRemark;
    // Counts bytes, not characters, and is capped so that the cast cannot turn it negative.
    remark.iLength = int32_t(std::min<size_t>(remark.strText.size(), INT32_MAX));
    return remark;
}

void TakedMaterial::setTextRemark(const TextRemarkInfo& remark)
{
    // Only the text is kept; kind and length of the input are ignored, since getTextRemark
    // produces them afresh.
    m_ImageFeatureInfo.textRemark = remark.strText;
    m_Modified = true;
}

std::string TakedMaterial::getColorTagName() const
{
    return colorTagName(colorTagFromStored(m_ImageFeatureInfo.colorTag));
}

bool TakedMaterial::setColorTag(const ColorTagInfo& tag)
{
    // A library material: the library writes its row and then the file (and puts the row back
    // when the file cannot be written), so the two never disagree.
    MaterialManager* manager = m_FileInfo.bySource == MaterialSource_Library ? findMaterialManager() : nullptr;
    // The lookup uses the file name alone and may find nothing or a row for a file of the same
    // name elsewhere; the path comparison below settles whether the row belongs to this material.
    Material* libraryMaterial = manager ? manager->getMaterialByName(m_FileInfo.strFileName) : nullptr;
    if (!QFileInfo::exists(QString::fromStdString(m_FileInfo.strFilePath))) {
        qDebug().noquote() << "materialParse.setColorTag error!\n";
        return false;
    }
    // Without a manager, a row or a matching path, the tag is written straight into the file and
    // no library row is touched.
    if (libraryMaterial && libraryMaterial->getFilePath() == m_FileInfo.strFilePath) {
        if (!manager->setColorTag({libraryMaterial->getId()}, colorTagFromName(tag.strColorName))) {
            qDebug().noquote() << "materialParse.setColorTag error!\n";
            return false;
        }
    } else if (!modifyFileColorTag(m_FileInfo.strFilePath, tag.strColorName)) {
        qDebug().noquote() << "materialParse.setColorTag error!\n";
        return false;
    }
    // Reached only after the write succeeded, so a failure leaves the tag in memory unchanged.
    m_ImageFeatureInfo.colorTag = storedColorTagOfName(tag.strColorName);
    // The write has just changed the file; without this, fileChangedOnDisk would report the
    // program's own edit as a foreign one.
    rememberFileState();
    return true;
}

bool TakedMaterial::setColorTagByName(const std::string& name)
{
    m_ImageFeatureInfo.colorTag = storedColorTagOfName(name);
    rememberFileState();
    return true;
}

namespace {

// The file's size, times in nanoseconds and id; false when it cannot be looked at.
template <class State>
bool fileState(const std::string& path, State& state)
{
    // A template because TakedMaterial::FileState is protected and cannot be named by a free
    // function; deduction supplies it. stat follows symbolic links, so the state describes the
    // target file.
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return false;
    state.size = int64_t(info.st_size);
    // Widened to 64 bits before multiplying; 2 s and 5 ns give 2000000005.
    state.modifiedNs = int64_t(info.st_mtim.tv_sec) * 1000000000 + int64_t(info.st_mtim.tv_nsec);
    state.statusChangedNs = int64_t(info.st_ctim.tv_sec) * 1000000000 + int64_t(info.st_ctim.tv_nsec);
    state.device = uint64_t(info.st_dev);
    state.inode = uint64_t(info.st_ino);
    return true;
}

// A 64-bit digest of the bytes; it is only ever compared within one run of the program.
uint64_t bytesDigest(const uint8_t* bytes, uint64_t length)
{
    // No bytes give the fixed digest 0 and avoid building a view over a null pointer.
    if (!bytes || length == 0)
        return 0;
    return uint64_t(std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(bytes), size_t(length))));
}

// The digest of the file's bytes as they are now; false when they cannot be read.
bool fileDigest(const std::string& path, uint64_t& digest)
{
    const OndraSDK::SharedBlock bytes = readFileBytes(path);
    // An empty file counts as unreadable, so no state is remembered for it.
    if (bytes.isEmpty())
        return false;
    digest = bytesDigest(bytes.bytes(), bytes.length);
    return true;
}

} // namespace

void TakedMaterial::rememberFileState()
{
    // The file's times are taken before its bytes. If a writer gets in between, older times stand
    // beside the newer digest and the next check sees the difference; the other order could hide
    // that write. Any failure sets the size to -1, which overrides fields already filled in.
    if (!fileState(m_FileInfo.strFilePath, m_fileState) || !fileDigest(m_FileInfo.strFilePath, m_fileDigest))
        m_fileState.size = -1;
}

void TakedMaterial::rememberFileState(const uint8_t* bytes, uint64_t length)
{
    if (!fileState(m_FileInfo.strFilePath, m_fileState))
        m_fileState.size = -1;
    // Uses the caller's buffer, which saves a second read of the file. The digest is set even if
    // the state could not be taken; it then has no effect, as fileChangedOnDisk tests the size
    // first.
    m_fileDigest = bytesDigest(bytes, length);
}

bool TakedMaterial::fileChangedOnDisk() const
{
    FileState now;
    if (m_fileState.size < 0 || !fileState(m_FileInfo.strFilePath, now))
        return false;
    // Decided without reading the file, so one that was merely touched counts as changed even when
    // its bytes are the same.
    if (now.size != m_fileState.size || now.modifiedNs != m_fileState.modifiedNs)
        return true;
    // The usual case ends here without reading the file; only a differing status time, device or
    // inode leads to the digest.
    if (now.statusChangedNs == m_fileState.statusChangedNs && now.device == m_fileState.device
        && now.inode == m_fileState.inode)
        return false;
    // The bytes decide; a file that cannot be read now is not the one that was opened.
    uint64_t digest = 0;
    return !fileDigest(m_FileInfo.strFilePath, digest) || digest != m_fileDigest;
}

void TakedMaterial::setModified(bool modified, bool countChange)
{
    // Assigns the flag, so it can also clear it. The counter is independent of it: passing false
    // and true clears the flag and still counts a change. The other setters here set the flag
    // directly and do not count.
    m_Modified = modified;
    if (countChange)
        ++m_ChangeCount;
}

bool TakedMaterial::getCapability(MaterialCapability& c) const
{
    auto enabled = [this](int32_t id, bool whenEmpty) -> uint8_t {
        // An empty set means no capability list was supplied, and the given default answers. Once
        // the set has an entry, a missing id means off: with only id 1 listed, id 6 answers 0, but
        // with an empty set it answers 1.
        if (m_Capability.empty())
            return whenEmpty ? 1 : 0;
        const auto it = m_Capability.find(id);
        return it != m_Capability.end() && it->second.enabled ? 1 : 0;
    };
    const int32_t kind = m_FileInfo.iFileType;
    const uint8_t radiometric = kind == MaterialKind_StandardPicture || kind == MaterialKind_OfflinePicture;
    // A parked visible picture is present as well as a held one.
    const uint8_t visible = hasBytes(m_VisibleJpeg.data) || m_VisibleJpegCacheId != 0;
    const uint8_t voice = hasBytes(m_ImageFeatureInfo.voiceData);
    c.byRadiometric = radiometric;
    c.byOffline = kind == MaterialKind_OfflinePicture;
    c.byCapability1 = enabled(1, true);
    // A plain picture never reports this capability, whatever its set or the default says.
    c.byCapability2 = kind == MaterialKind_PlainPicture ? 0 : enabled(2, true);
    c.byRadiometric2 = radiometric;
    c.byVisible = visible;
    c.byCapability10 = enabled(10, false);
    c.byVisible2 = visible;
    c.byCapability6 = enabled(6, true);
    c.byCapability8 = enabled(8, true);
    c.byVoiceRemark = voice;
    c.byCapability23 = enabled(23, false);
    // Not a success value: the record is filled completely in either case.
    return voice != 0;
}

void TakedMaterial::setCapabilityFlags(const MaterialCapability& c)
{
    // After these writes the set is no longer empty, so the defaults in getCapability stop
    // applying; id 23 has no entry written here and answers off unless it was already listed.
    m_Capability[1] = enabledOnly(c.byCapability1);
    m_Capability[2] = enabledOnly(c.byCapability2);
    m_Capability[10] = enabledOnly(c.byCapability10);
    m_Capability[6] = enabledOnly(c.byCapability6);
    m_Capability[8] = enabledOnly(c.byCapability8);
}

void TakedMaterial::assignKeepingFile(TakedMaterial& other)
{
    // A self-assignment would move the records below out of and into the same object.
    if (&other == this)
        return;
    // The path changes, but the remembered file state does not: it still describes the earlier
    // reading until rememberFileState runs.
    m_FileInfo.strFilePath = other.m_FileInfo.strFilePath;
    m_FileInfo.iFileType = other.m_FileInfo.iFileType;
    m_FileInfo.iFileSize = other.m_FileInfo.iFileSize;

    // Read the donor's pictures before dropping this material's entries.
    OndraSDK::Image thermal = other.ownedThermalJpeg();
    OndraSDK::Image visible = other.ownedVisibleJpeg();
    // Has to come before the new pictures are stored, as it also resets the cache ids and the
    // edited key; a leftover id would name a block of the old picture.
    dropCacheEntries();
    m_Capability = other.m_Capability;
    m_ThermalJpeg = std::move(thermal);
    m_VisibleJpeg = std::move(visible);
    m_RawDataInfo = other.m_RawDataInfo;
    // The moved records leave the donor in an unspecified state, so it is no longer usable as a
    // complete material; the records copied around them stay intact there.
    m_TempDeviceConfigParams = std::move(other.m_TempDeviceConfigParams);
    m_MeasureRuleInfo = std::move(other.m_MeasureRuleInfo);
    m_ImageISPParams = std::move(other.m_ImageISPParams);
    m_ImagePaletteParams = std::move(other.m_ImagePaletteParams);
    m_ImageFusionParams = std::move(other.m_ImageFusionParams);
    m_DeviceInfo = other.m_DeviceInfo;
    m_AlarmGearInfo = other.m_AlarmGearInfo;
    m_ImageFeatureInfo = other.m_ImageFeatureInfo;
    m_AnalyzeResult = other.m_AnalyzeResult;
}

} // namespace Tarvik
