/*
 * Builds the material of an offline picture from a parsed image, a frame, a path or another
 * material, and turns it back into a V1 picture. The constructors keep the picture's info sections
 * beside the radiometric data of the base class, and createThermalImage hands both to a new image.
 * A clone is made by the copy constructor and completed by copyTo, which refuses targets of
 * another class.
 */
#include "app/control/material/offlinepictakedmaterial.h"

#include "rvplayModule/include/PlayerRecords.h"

namespace Tarvik {

namespace {

void emptySection(OndraSDK::OfflineSection& section)
{
    section = OndraSDK::OfflineSection();
}

} // namespace

uint8_t* OfflineExtraData::conditions(int index)
{
    // Five leading words take 20 bytes of the record, so these are its offsets 24, 832 and 1640
    // less 20. From the last one, 808 bytes remain to the end of fixedData (607 * 4 = 2428).
    static constexpr size_t kOffsets[3] = {4, 812, 1620};
    return index >= 0 && index < 3 ? fixedBytes() + kOffsets[index] : nullptr;
}

OfflinePicTakedMaterial::OfflinePicTakedMaterial(const OndraSDK::ThermalImage& image, bool keepAllBlocks)
    : IRTakedMaterial(image)
{
    const auto* v1 = dynamic_cast<const OndraSDK::OndraRImageV1*>(&image);
    if (image.type() == OndraSDK::FileTypeOndraRImageV1 && v1) {
        m_OfflineData = v1->offlineData();
        if (!keepAllBlocks) {
            m_OfflineData.rawBlock.clear();
            emptySection(m_OfflineData.sections[3]);       // audio remark
            emptySection(m_OfflineData.extendSections[7]); // fusion parameter file
            emptySection(m_OfflineData.extendSections[8]); // image-processing parameter file
        }
    }
    // Reached for every picture, also one that is not V1 and so left m_OfflineData empty.
    buildRulesFromStoredItems();
}

OfflinePicTakedMaterial::OfflinePicTakedMaterial(std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> frame)
    : IRTakedMaterial(std::move(frame))
{
    m_FileInfo.iFileType = MaterialKind_OfflinePicture;
}

OfflinePicTakedMaterial::OfflinePicTakedMaterial(const std::string& path, int32_t word) : IRTakedMaterial(path, word)
{
    m_FileInfo.iFileType = MaterialKind_OfflinePicture;
}

OfflinePicTakedMaterial::OfflinePicTakedMaterial(const TakedMaterial& other) : IRTakedMaterial(other)
{
    const auto* offline = dynamic_cast<const OfflinePicTakedMaterial*>(&other);
    // The diagnosis record keeps its defaults here; the copy constructor below takes both members.
    if (other.getFileType() == MaterialKind_OfflinePicture && offline)
        m_OfflineData = offline->m_OfflineData;
}

OfflinePicTakedMaterial::OfflinePicTakedMaterial(const OfflinePicTakedMaterial& other)
    : IRTakedMaterial(other), m_OfflineExtra(other.m_OfflineExtra), m_OfflineData(other.m_OfflineData)
{
}

OfflinePicTakedMaterial::~OfflinePicTakedMaterial()
{
    m_OfflineData = OndraSDK::OndraRImageV1::OfflineData();
    m_OfflineExtra.groupTags.clear();
}

OfflinePicTakedMaterial* OfflinePicTakedMaterial::fromOfflineImage(const OndraSDK::ThermalImage& image)
{
    return new OfflinePicTakedMaterial(image);
}

void OfflinePicTakedMaterial::setDiagnosisResult(const int32_t& level, const int32_t& formulaIndex)
{
    // Leaves storedDiagnosisLevel, the manual level, as it was.
    m_OfflineExtra.diagnosisLevel = level;
    m_OfflineExtra.diagnosisFormulaIndex = formulaIndex;
}

void OfflinePicTakedMaterial::assignOffline(OfflinePicTakedMaterial& other)
{
    assignContent(other);
    m_OfflineExtra = other.m_OfflineExtra;
}

bool OfflinePicTakedMaterial::isDataComplete() const
{
    MaterialCapability capability;
    getCapability(capability);
    if (capability.byVisible) {
        const OndraSDK::Image& analysed = m_AnalyzeResult.analysedImage;
        // The size counts as missing only when both sides are 0; empty pixel data fails on its
        // own.
        if ((analysed.width == 0 && analysed.height == 0) || analysed.data.isEmpty())
            return false;
    }
    return IRTakedMaterial::isDataComplete();
}

std::shared_ptr<OndraSDK::ThermalImage> OfflinePicTakedMaterial::createThermalImage()
{
    auto picture = std::make_shared<OndraSDK::OndraRImageV1>();
    picture->setThermalJPEG(savableThermalJpeg());
    picture->setVisibleJPEG(savableVisibleJpeg());
    picture->setRawDataInfo(m_RawDataInfo);
    picture->setTempDeviceConfigParams(m_TempDeviceConfigParams);
    // Changed on a copy, so the open material stays in mode 3 or 4 while the written picture gets
    // 2.
    OndraSDK::ImageISPParameters isp = m_ImageISPParams;
    if (isp.agcMode == 3 || isp.agcMode == 4)
        isp.agcMode = 2; // the manual window of both one-sided modes
    picture->setImageISPParams(isp);
    picture->setImagePaletteParams(m_ImagePaletteParams);
    picture->setImageFusionParams(m_ImageFusionParams);
    picture->setDeviceInfo(m_DeviceInfo);
    picture->setAlarmGearInfo(m_AlarmGearInfo);
    picture->setImageFeatureInfo(m_ImageFeatureInfo);
    picture->setOfflineData(m_OfflineData);
    picture->setMeasureRuleInfo(storedRuleRecords());
    return picture;
}

TakedMaterial* OfflinePicTakedMaterial::clone() const
{
    auto* copy = new OfflinePicTakedMaterial(*this);
    CopyOptions options;
    // A refused copy is deleted and the caller gets null, so the result needs a test; otherwise
    // the caller owns it.
    if (!copyTo(copy, options)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool OfflinePicTakedMaterial::copyTo(TakedMaterial* target, CopyOptions& options) const
{
    // A null target fails this cast too and is refused.
    if (!dynamic_cast<OfflinePicTakedMaterial*>(target))
        return false;
    return IRTakedMaterial::copyTo(target, options);
}

void OfflinePicTakedMaterial::reservedOperation()
{
}

} // namespace Tarvik
