// Material files: what kind of file a path holds, the library's record of a picture or
// video file, rewriting a picture's colour tag in place, the remark helpers, the EXIF shoot
// time, the file information of a radiometric video and the material of a video file.
//
// Everything here runs on worker threads as well as on the GUI thread; each call uses only
// its own file handles.
#pragma once

#include "app/control/library/records/libraryrecords.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/takedmaterial.h"
#include "rimage/ImageRecords.h"

#include <cstdint>
#include <istream>
#include <string>

class ExifAnalysis;
class QIODevice;

namespace OndraSDK {
class ThermalImage;
}

namespace Tarvik {

// Classification codes of materialFileType.
enum MaterialFileCode : int {
    FileCode_Missing = 0,     // missing, no readable picture, or size outside 1..0xFFFFFFFE
    FileCode_Unopened = 1,    // empty path or the file cannot be opened
    FileCode_Standard = 2,    // standard radiometric picture
    FileCode_Offline = 3,     // V1 radiometric picture
    FileCode_Plain = 4,       // plain JPEG
    FileCode_NotJpeg = 6,     // does not start with FF D8
    FileCode_Video = 7,       // ".rv" or ".hrv"
};

// Files above this size are never read whole: the classification answers 4 for them, their
// library record treats the bytes as absent and the factory refuses them.
constexpr uint64_t kMaxMaterialFileBytes = 512ull << 20;

int materialFileType(const std::string& path);
// The last 16 bytes of an open file: 2 standard signature, 3 offline trailer, 1 neither.
int readPictureTrailerKind(QIODevice& file);
bool isStandardPictureTrailer(const uint8_t* bytes16);
bool isOfflinePictureTrailer(const uint8_t* bytes16);

// The library's record of a picture or video file; never fails (type and material_flag tell).
void readMaterialFileInfo(MaterialSql& record, const std::string& path);
// The same into the record part of an analysed file.
void readPictureFileInfo(AnalyzedMaterialInfo& info, const std::string& path);

// The voice remark of a feature record; false without voice data.
bool copyAudioRemarkInfo(AudioRemarkInfo& out, const OndraSDK::ImageFeatureInfo& feature);
inline bool copyFeatureFlags(FeatureFlags& out, const OndraSDK::ImageFeatureInfo& feature)
{
    return copyAudioRemarkInfo(out, feature);
}

// Rewrites the colour tag inside a standard or V1 picture through a temporary file renamed
// over it; any failure leaves the file byte-identical and answers false (a picture the
// library refuses also sets the thread's last error to module 12).
bool modifyFileColorTag(const std::string& path, const std::string& colorName);

// {7, text, its length} for material kinds 2 and 3; answers whether the text is non-empty.
bool makeTextRemarkInfo(TextRemarkInfo& out, const std::string& text, int kind);

// The EXIF DateTimeOriginal of a file as "yyyy-MM-dd hh:mm:ss"; empty when the file cannot be
// parsed or has none. The second form answers empty for an empty path.
void readExifShootTime(ExifAnalysis& reader, std::string& out, const std::string& path);
std::string readExifShootTime(const std::string& path);

// Builds a V1 picture from a block of kind 2, corrected as the factory corrects pictures;
// the out pointer is not written (the picture is released).
bool isOfflinePictureBlock(OndraSDK::ThermalImage** out, int kind, const OndraSDK::SharedBlock& block);

// The file information of a radiometric video: the general information of the container
// and the camera values of the first frame's information block. False (values written so far
// kept) for a file that is not such a video, a stored frame height below 2, or an information
// block that does not lie inside the file.
bool readVideoFileInfo(VideoFileInfo& info, const std::string& path);
inline bool createThermalImageFromOfflineFile(VideoFileInfo& info, const std::string& path)
{
    return readVideoFileInfo(info, path);
}

// The material of a radiometric video file: no rules and no picture records.
class OfflineVideoTakedMaterial : public TakedMaterial
{
public:
    explicit OfflineVideoTakedMaterial(const ParsedMaterialRecord& record);
    ~OfflineVideoTakedMaterial() override;
};

} // namespace Tarvik
