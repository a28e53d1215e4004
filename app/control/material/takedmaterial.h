// One opened material: a picture or video file held in memory with copies of the records
// the picture library reads from it, its measurement rules, the last analysis output and
// where it came from. The two JPEGs are either held (cache id 0, bytes in the material) or
// parked in the application's byte-block cache; an edited thermal JPEG of a parked picture
// lives in the picture-bytes cache under m_EditedPictureKey. Every copy (copy constructor,
// copyTo, clone, assignKeepingFile) holds its own bytes and names no cache entry, so a
// material that uncaches, releases or dies never takes another material's pictures.
//
// Without an application object nothing is parked and there is no picture-bytes cache.
// Materials are built on worker threads and then used on the GUI thread only.
#pragma once

#include "app/control/library/materialextenddata.h"
#include "app/control/material/mateextenddata.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/materialviews.h"
#include "app/control/material/rule.h"
#include "core/cache/imagecaches.h"
#include "rimage/ImageCapability.h"
#include "rimage/ImageRecords.h"

#include <QImage>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace OndraSDK {
class ThermalImage;
struct OndraAnalysisDataCallBack;
} // namespace OndraSDK

namespace Tarvik {

class IRTakedMaterial;

class TakedMaterial
{
public:
    TakedMaterial();
    // From a parsed picture (pointer and reference forms behave alike; a null pointer
    // gives an empty material of kind 1).
    explicit TakedMaterial(const OndraSDK::ThermalImage* image);
    explicit TakedMaterial(const OndraSDK::ThermalImage& image);
    // From a parsed material record: the first copies it, the second takes over its strings.
    explicit TakedMaterial(const ParsedMaterialRecord& record);
    explicit TakedMaterial(ParsedMaterialRecord&& record);
    // Opened from a path, registered under id: {0, file name, path, 1, 0, 2}.
    TakedMaterial(const std::string& path, int32_t id);
    // From a player frame; the shared pointer is released at the end.
    explicit TakedMaterial(std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> frame);
    // Every member; both JPEGs become held copies (cache ids 0, no edited key).
    TakedMaterial(const TakedMaterial& other);
    TakedMaterial& operator=(const TakedMaterial&) = delete;

    static TakedMaterial* fromRadiometricImage(const OndraSDK::ThermalImage& image);
    static TakedMaterial* fromFileRecordB(const ParsedMaterialRecord& record);
    static TakedMaterial* fromFileRecord(ParsedMaterialRecord&& record);
    static TakedMaterial* fromPath(const std::string& path, int32_t id);
    static TakedMaterial* fromSharedOfflineImage(std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> frame);

    // ---- virtual operations, in this order ----
    // 2, 4, 7: empty the display picture; 3: drop both JPEGs (parked blocks removed).
    virtual void releaseImageData(int selector);
    // Parks held JPEG bytes in the byte-block cache.
    virtual void cacheImages();
    // Takes an edited picture and parked bytes back into the material; no cache entry
    // of this material remains.
    virtual void uncacheImages();
    // Removes every cache entry of the material.
    virtual ~TakedMaterial();
    virtual bool isDataComplete() const;
    virtual void keepOriginalState();
    virtual void setAnalyzeResult(const AnalyzeResult& result);
    // The picture built for saving; the base has none.
    virtual std::shared_ptr<OndraSDK::ThermalImage> createThermalImage();
    virtual TakedMaterial* clone() const;
    // False for a null target. The target drops its own cache entries and takes held
    // copies of both JPEGs and the display picture.
    virtual bool copyTo(TakedMaterial* target, CopyOptions& options) const;
    virtual void reservedOperation();

    // ---- accessors ----
    int32_t getMaterialId() const { return m_MaterialId; }
    void setMaterialId(int32_t id) { m_MaterialId = id; }
    int32_t getFileType() const { return m_FileInfo.iFileType; }
    void setFileType(int32_t type) { m_FileInfo.iFileType = type; }
    int32_t getLibraryId() const { return m_FileInfo.iLibraryId; }
    // bySource 1 for ids of 1 and above (library rows), 2 otherwise.
    void setLibraryId(int32_t id);
    void setFileName(const std::string& name) { m_FileInfo.strFileName = name; }
    std::string getFilePath() const { return m_FileInfo.strFilePath; }
    bool hasFileType() const { return m_FileInfo.iFileType != MaterialKind_Unknown; }
    TakedMaterialFileInfo getFileInfo() const { return m_FileInfo; }
    void setFileInfo(const TakedMaterialFileInfo& info);
    bool hasNoSerialNumber() const { return m_DeviceInfo.serialNumber.empty(); }
    DeviceTexts getDeviceTexts() const;
    void setDeviceTexts(const DeviceTexts& texts);
    GeoPosition getGeoPosition() const;
    void setGeoPosition(const GeoPosition& position);
    DeviceParams getDeviceParams() const;
    void setDeviceParams(const DeviceParams& params);
    OndraSDK::Image getDisplayImage() const { return m_DisplayImage; }
    // Ignores a picture without data.
    void setDisplayImage(const OndraSDK::Image& image);
    OndraSDK::Image getVisibleImage() const { return m_VisibleJpeg; }
    OndraSDK::RawDataInfo getRawDataInfo() const { return m_RawDataInfo; }
    // The raw picture's size (negative sides read as 0).
    RawSize getRawSize() const;
    TextRemarkInfo getTextRemark() const;
    void setTextRemark(const TextRemarkInfo& remark);
    // "Red", "Yellow", "Green", "Blue", "Grey" or "NONE".
    std::string getColorTagName() const;
    // Stores the tag of the name after the library rewrote the file's tag (the file's state
    // is remembered anew); m_Modified stays untouched. Always true.
    bool setColorTagByName(const std::string& name);
    // Rewrites the tag inside the material's file and stores it; for a library material the
    // library's row is written first and the file after it. m_Modified stays. False (tag
    // unchanged, file and row as they were) when the row or the file could not be written.
    bool setColorTag(const ColorTagInfo& tag);

    // The state of the material's file when it was read, or when this program last wrote it:
    // its size, modification and status-change times, its file id and a digest of its bytes
    // (of the bytes given, the ones just read from it, or else read again). fileChangedOnDisk
    // tells whether the file differs from that now (false when nothing was remembered or the
    // file is gone): a writer may keep the size and put the modification time back, but it
    // cannot put back the status-change time, and a replace by rename gives a new file id;
    // either sends the bytes to be compared, so a change of only the mode or the name is none.
    void rememberFileState();
    void rememberFileState(const uint8_t* bytes, uint64_t length);
    bool fileChangedOnDisk() const;
    // What the last saveTakedMaterial failed at (None after a success), and the reason the
    // system or the library gave (may be empty).
    enum class SaveFailure { None, Encoding, Writing, Library };
    SaveFailure lastSaveFailure() const { return m_lastSaveFailure; }
    const std::string& lastSaveError() const { return m_lastSaveError; }
    int32_t getRefCount() const { return m_RefCount; }
    void setRefCount(int32_t count) { m_RefCount = count; }
    int32_t getChangeCount() const { return m_ChangeCount; }
    void setChangeCount(int32_t count) { m_ChangeCount = count; }
    bool isModified() const { return m_Modified; }
    void setModified(bool modified, bool countChange);
    void setModified() { m_Modified = true; }
    const OndraSDK::ImageCapabilitySet& getCapabilitySet() const { return m_Capability; }
    const OndraSDK::Image& getThermalJpeg() const { return m_ThermalJpeg; }
    const OndraSDK::AlarmGearInfo& getAlarmGearInfo() const { return m_AlarmGearInfo; }
    const AnalyzeResult& getAnalyzeResult() const { return m_AnalyzeResult; }
    // Fills the twelve flags; answers the voice-remark flag.
    bool getCapability(MaterialCapability& capability) const;
    // Entries 1, 2, 10, 6, 8 from flag bytes 3, 4, 7, 9, 10 of the record.
    void setCapabilityFlags(const MaterialCapability& capability);

    // Takes over another material's content; the file name, library id, source, display
    // picture, rules, registry id, counters and flags stay.
    void assignKeepingFile(TakedMaterial& other);

    // ---- picture data ----
    bool hasThermalPicture() const;
    // The current thermal JPEG: the edited picture, else the parked block, else the held one.
    PictureInfo getThermalJpegData() const;
    void getThermalJpegData(PictureInfo& picture) const;
    // The same as a shared record; empty when the parked block is lost.
    std::shared_ptr<PictureInfo> getThermalPicture() const;
    bool getThermalPicture(std::shared_ptr<PictureInfo>& picture) const;
    // Replaces the thermal JPEG (a picture without bytes changes nothing).
    void setThermalJpegData(const PictureInfo& picture);
    void setThermalJpegData(const std::shared_ptr<PictureInfo>& picture);

    // ---- rules ----
    // Copies of the maps; the rules stay owned by the material.
    std::map<uint32_t, Rule*> getRules() const { return m_RuleMap; }
    Rule* getRule(uint32_t id) const;
    // The rule under key 0, else null.
    Rule* getGlobalRule() const;
    // Largest id + 1; 0 without rules.
    uint32_t getNextRuleId() const;
    // Counts a change when either map has entries, then takes over the given map's entries
    // (the map is emptied); every rule taken gets this material as owner. The previous
    // rules are left to the caller, who holds them from getRules.
    void replaceRules(std::map<uint32_t, Rule*>& rules);
    std::map<uint32_t, ArithmeticRule*> getArithmeticRules() const { return m_ArithmeticRuleMap; }
    // Largest id + 1; 1 without arithmetic rules.
    uint32_t getNextArithmeticRuleId() const;
    // Recomputes every temperature difference from the rules' results in the display unit.
    void updateArithmeticRules();
    // Measures the object area inside a rule of an offline picture; true when stored.
    bool measureRuleArea(uint32_t ruleId);

    // ---- saving ----
    // Writes the material into its own file (empty path) or another path; a library
    // material saved into its own file also refreshes its library record. Only a complete
    // save clears the modified flag and records the saved state.
    bool saveTakedMaterial(const std::string& path);
    // One summary row per rule, in id order.
    std::vector<MaterialExtendData> ruleSummaryRows() const;

    // ---- views ----
    void getImageMatchParam(ImageMatchParam& param) const;
    // Places the alignment into the fusion match block; counts no change.
    void setImageMatchParam(const ImageMatchParam& param);
    void getDefaultImageMatchParam(ImageMatchParam& param) const;
    void setDefaultImageMatchParam(const ImageMatchParam& param);
    void getImageResolution(ImageResolution& resolution) const;
    // The visible JPEG, from the byte-block cache when parked (left untouched when lost).
    void getVisibleJpegData(PictureInfo& picture) const;
    std::shared_ptr<PictureInfo> getVisiblePicture() const;
    void getAnalyzedImageData(PictureInfo& picture) const;
    void setAnalyzedImage(const PictureInfo& picture);
    // The pseudo-colour picture without a pixel copy; it holds the picture's bytes, so it
    // stays valid after the material is gone. Null when the block is too short for its
    // size. Palette type 0 gives the shipped picture of that palette.
    QImage getPseudoColorImage() const;

    // The current thermal and visible JPEGs as held pictures for writing a file (format 6,
    // the header of m_ThermalJpeg and m_VisibleJpeg), wherever their bytes are.
    OndraSDK::Image savableThermalJpeg() const;
    OndraSDK::Image savableVisibleJpeg() const;

    // The picture records as read (views of the material interface).
    const OndraSDK::DeviceInfo& deviceInfo() const { return m_DeviceInfo; }
    const OndraSDK::ImageFeatureInfo& imageFeatureInfo() const { return m_ImageFeatureInfo; }
    const OndraSDK::ImagePaletteParameters& imagePaletteParams() const { return m_ImagePaletteParams; }

    // Observation of the cache state (tests and the registry).
    uint32_t thermalJpegCacheId() const { return m_ThermalJpegCacheId; }
    uint32_t visibleJpegCacheId() const { return m_VisibleJpegCacheId; }
    const ImageCacheKey& editedPictureKey() const { return m_EditedPictureKey; }
    const std::map<uint32_t, Rule*>& ruleMap() const { return m_RuleMap; }
    const std::map<uint32_t, ArithmeticRule*>& arithmeticRuleMap() const { return m_ArithmeticRuleMap; }

protected:
    friend class IRTakedMaterial; // copies rules from any material

    // The thermal JPEG as getThermalJpegData answers it, and the visible JPEG's parked or
    // held bytes, as held pictures.
    OndraSDK::Image ownedThermalJpeg() const;
    OndraSDK::Image ownedVisibleJpeg() const;
    // Removes this material's entries from both caches; ids 0, key empty.
    void dropCacheEntries();
    void fillFromFileRecord(const ParsedMaterialRecord& record);
    // The target's own rules are deleted; it gets clones of this material's rules (owned
    // by the target) and copies of its arithmetic rules.
    void copyRulesTo(IRTakedMaterial& target) const;
    // One edit: change count + 1 and modified.
    void countChange();
    // Fusion picture size words of the fusion settings.
    uint32_t fusionWidth() const { return uint32_t(m_ImageFusionParams.scaleX); }
    uint32_t fusionHeight() const { return uint32_t(m_ImageFusionParams.scaleY); }
    FusionMatchBlock currentMatchBlock() const;
    void setCurrentMatchBlock(const FusionMatchBlock& block);

    OndraSDK::ImageCapabilitySet m_Capability;
    OndraSDK::Image m_ThermalJpeg;
    uint32_t m_ThermalJpegCacheId = 0;
    OndraSDK::Image m_VisibleJpeg;
    uint32_t m_VisibleJpegCacheId = 0;
    OndraSDK::Image m_DisplayImage;
    OndraSDK::RawDataInfo m_RawDataInfo;
    OndraSDK::TempDeviceConfigParams m_TempDeviceConfigParams;
    OndraSDK::MeasureRuleInfo m_MeasureRuleInfo;
    std::map<uint32_t, Rule*> m_RuleMap;
    std::map<uint32_t, ArithmeticRule*> m_ArithmeticRuleMap;
    OndraSDK::ImageISPParameters m_ImageISPParams;
    OndraSDK::ImagePaletteParameters m_ImagePaletteParams;
    OndraSDK::ImageFusionParameters m_ImageFusionParams;
    OndraSDK::DeviceInfo m_DeviceInfo;
    OndraSDK::AlarmGearInfo m_AlarmGearInfo;
    OndraSDK::ImageFeatureInfo m_ImageFeatureInfo;
    AnalyzeResult m_AnalyzeResult;
    int32_t m_MaterialId = 0;
    TakedMaterialFileInfo m_FileInfo;
    ImageCacheKey m_EditedPictureKey;
    int32_t m_RefCount = 1;
    bool m_Modified = false;
    int32_t m_ChangeCount = 0;
    // The remembered state of the file (size -1: none).
    struct FileState
    {
        int64_t size = -1;
        int64_t modifiedNs = 0;
        int64_t statusChangedNs = 0;
        uint64_t device = 0;
        uint64_t inode = 0;
    };
    FileState m_fileState;
    uint64_t m_fileDigest = 0;
    std::string m_lastSaveError;
    SaveFailure m_lastSaveFailure = SaveFailure::None;
};

// The stored colour-tag code of a colour name: Red 1, Yellow 2, Green 4, Blue 3, Grey 5, else 0.
int32_t storedColorTagOfName(const std::string& name);
// An RGB888 picture (3 bytes a pixel, no padding) over the picture's shared bytes without a
// pixel copy; the QImage holds a reference to the bytes, so it stays valid after the picture
// or its material is gone. Null for a side of 0 or less or a block shorter than 3 x w x h.
QImage rgbImageOverBlock(const OndraSDK::Image& picture);
// The fusion match block of a picture's fusion settings.
FusionMatchBlock fusionMatchBlockOf(const OndraSDK::ImageFusionParameters& fusion);

} // namespace Tarvik
