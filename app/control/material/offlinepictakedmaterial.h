// The radiometric material of a V1 picture (and of a picture captured from a video or
// camera frame): the raw frame, the picture's info sections as read, and a diagnosis and
// rule-group record of its own.
#pragma once

#include "app/control/material/irtakedmaterial.h"
#include "rimage/OndraRImageV1.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tarvik {

struct ParsedOfflineRecord;

// One rule's group: {rule number, group value, two further bytes}.
struct RuleGroupTag
{
    uint8_t number = 0;
    uint8_t group = 0;
    uint8_t byte2 = 0;
    uint8_t byte3 = 0;
};

// Diagnosis and rule-group record of an offline picture. Copies are deep.
struct OfflineExtraData
{
    int32_t word0 = 0;
    int32_t word1 = 1;
    int32_t storedDiagnosisLevel = 0;
    int32_t diagnosisFormulaIndex = 1;
    int32_t diagnosisLevel = 0;
    std::array<uint32_t, 607> fixedData{};
    std::vector<RuleGroupTag> groupTags;
    std::array<uint32_t, 1560> tailData{};

    // The names the analysis engine uses (it addresses the record by byte offsets: the
    // conditions at 24, 832 and 1640 are fixedData bytes 4, 812 and 1620, the overflow
    // table at 2472 is tailData).
    int32_t& manualLevel() { return storedDiagnosisLevel; }
    int32_t& diagnosisSource() { return diagnosisFormulaIndex; }
    int32_t& resultLevel() { return diagnosisLevel; }
    uint8_t* fixedBytes() { return reinterpret_cast<uint8_t*>(fixedData.data()); }
    // Condition block 0, 1 or 2 (nullptr for another index).
    uint8_t* conditions(int index);
    std::array<uint32_t, 1560>& overflowTable() { return tailData; }
};
using OfflineDiagnosisData = OfflineExtraData;

class OfflinePicTakedMaterial : public IRTakedMaterial
{
public:
    // From a parsed picture; a V1 picture gives its info sections, of which the raw block,
    // the audio remark and the fusion and image-processing parameter files are emptied
    // unless keepAllBlocks (the writer rebuilds them from the records), and the rules.
    explicit OfflinePicTakedMaterial(const OndraSDK::ThermalImage& image, bool keepAllBlocks = false);
    explicit OfflinePicTakedMaterial(std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> frame);
    OfflinePicTakedMaterial(const std::string& path, int32_t word);
    explicit OfflinePicTakedMaterial(const TakedMaterial& other);
    OfflinePicTakedMaterial(const OfflinePicTakedMaterial& other);
    // From a parsed offline record (rules copied, or taken by the second form).
    explicit OfflinePicTakedMaterial(const ParsedOfflineRecord& record);
    explicit OfflinePicTakedMaterial(ParsedOfflineRecord&& record);
    ~OfflinePicTakedMaterial() override;

    static OfflinePicTakedMaterial* fromOfflineImage(const OndraSDK::ThermalImage& image);

    void setDiagnosisResult(const int32_t& level, const int32_t& formulaIndex);
    // assignContent, then the other's diagnosis and group record.
    void assignOffline(OfflinePicTakedMaterial& other);

    bool isDataComplete() const override;
    std::shared_ptr<OndraSDK::ThermalImage> createThermalImage() override;
    TakedMaterial* clone() const override;
    bool copyTo(TakedMaterial* target, CopyOptions& options) const override;
    void reservedOperation() override;

    const OndraSDK::OndraRImageV1::OfflineData& offlineSections() const { return m_OfflineData; }

private:
    friend class IRTakedMaterial;

    void fillFromOfflineRecord(const ParsedOfflineRecord& record);

    OfflineExtraData m_OfflineExtra;
    OndraSDK::OndraRImageV1::OfflineData m_OfflineData;
};

// Two words kept for the windows; no other class uses it.
class IRTakedMaterialCapability
{
public:
    virtual ~IRTakedMaterialCapability() = default;
    void getWords(uint64_t& first, uint64_t& second) const
    {
        first = m_first;
        second = m_second;
    }
    void setWords(uint64_t first, uint64_t second)
    {
        m_first = first;
        m_second = second;
    }

private:
    uint64_t m_first = 0;
    uint64_t m_second = 0;
};

} // namespace Tarvik
