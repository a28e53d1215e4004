// Material creation: a file path becomes a new, unregistered material of the kind its
// classification calls for. The factory keeps no state and runs on worker threads as well
// as on the GUI thread; the caller owns every material returned.
#pragma once

#include "app/control/library/records/libraryrecords.h"
#include "app/control/material/materialrecords.h"
#include "rimage/ImageTypes.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace OndraSDK {
class ThermalImage;
}

namespace Tarvik {

class TakedMaterial;
class HotPicTakedMaterial;
class OfflinePicTakedMaterial;
class GenericTakedMaterial;
class OfflineVideoTakedMaterial;

using FusionMatchRows = std::vector<CustomFusionMatchParam>;

class MaterialParseFactory
{
public:
    // Null for an empty path (no file access) and for files that are no material.
    TakedMaterial* createMaterial(const std::string& path, const FusionMatchRows& rows);
    // The same for picture kinds only (a video gives null).
    TakedMaterial* createPictureMaterial(const std::string& path, const FusionMatchRows& rows);
    // For a classification already known: 2, 3 and 4 only.
    TakedMaterial* createMaterialOfKind(int code, const std::string& path, const FusionMatchRows& rows);
    HotPicTakedMaterial* createHotPicMaterial(const std::string& path);
    // The user alignment of the first row whose serial and default alignment match the
    // picture's.
    OfflinePicTakedMaterial* createOfflinePicMaterial(const std::string& path, const FusionMatchRows& rows);
    GenericTakedMaterial* createGenericMaterial(const std::string& path);
    // Without opening the file: the video symbol as its thermal picture.
    OfflineVideoTakedMaterial* createVideoMaterial(const std::string& path);

    // Test control: the n-th picture creation from now (1 = the next) throws std::bad_alloc;
    // 0 clears it. Shared by every factory of the process.
    struct TestControl
    {
        static void throwOnNthCreation(int n);
        // Creations begun since the program started, on every thread.
        static std::size_t creations();
    };
};

// Why a picture file cannot be taken as a material (import refuses such files before it
// copies anything).
enum class PictureProblem : int {
    None = 0,
    Missing,     // no such file
    Unreadable,  // the file cannot be opened
    Empty,       // zero bytes
    NotPicture,  // no JPEG picture at all (a text file named .jpg, another format)
    Damaged,     // a JPEG or radiometric picture that ends early or whose data cannot be read
    TooLarge,    // a picture whose header gives a size above the bounded decoder's limits
    NoTemperatures, // a radiometric picture whose temperatures (or raw frame) cannot be read
};
struct PictureCheck
{
    PictureProblem problem = PictureProblem::None;
    // The picture's size as its header gives it (TooLarge), else 0 x 0.
    int width = 0;
    int height = 0;
};
// The classification of materialFileType, then the picture read as opening it would: for a
// plain JPEG its size against the decoder's limits and the end marker after its scan data,
// for a radiometric picture its temperatures. Videos are not looked at (None).
PictureCheck checkPictureFile(const std::string& path);
// The same on the bytes of a file of the given classification (materialFileType).
PictureCheck checkPictureBytes(int code, const OndraSDK::BareBlock& bytes);
PictureProblem pictureFileProblem(const std::string& path);
// The parser's reason in the user's words ("not a picture", "damaged", the size of a picture
// too large, ...); empty for None.
QString pictureProblemReason(const PictureCheck& check);
// "The picture cannot be read: <path> (<reason>)."; empty for None.
QString unreadablePictureText(const QString& path, const PictureCheck& check);
// Whether a plain JPEG's scan data end with the end-of-picture marker (a file cut short does
// not); the bytes are walked segment by segment.
bool jpegStreamComplete(const uint8_t* bytes, uint64_t length);
// A radiometric picture's raw frame: its size given and every sample present.
bool hasCompleteRawData(const OndraSDK::ThermalImage& picture);

// The whole file; an empty block for a file that cannot be read, is empty, or is larger
// than 512 MiB (refused before anything is allocated).
OndraSDK::SharedBlock readFileBytes(const std::string& path);
// The file-name part of a path (both separators count).
std::string fileNameOfPath(const std::string& path);
// Magnification 0 -> 512 (also the device's lens magnification), optical transmittance
// 0 -> 8192.
void normalizeThermalImageDefaults(OndraSDK::ThermalImage& picture);
// Four flags on, no items.
inline CopyOptions defaultCopyOptions()
{
    CopyOptions options;
    options.flags = {1, 1, 1, 1};
    return options;
}
// The material's clone; null for a null material. The options do not change the copy.
TakedMaterial* createMaterialCopy(const TakedMaterial* material, CopyOptions options = defaultCopyOptions());

} // namespace Tarvik
