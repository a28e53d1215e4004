// A radiometric material (standard and offline pictures): the kind that owns and edits
// measurement and temperature-difference rules and offers the parameter views. No two
// materials ever hold the same rule object: every rule a material takes gets it as
// owner, and every material built from another gets its own copies.
#pragma once

#include "app/control/material/materialviews.h"
#include "app/control/material/takedmaterial.h"

#include <QImage>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

struct OfflineExtraData;
struct ParsedRadiometricRecord;

class IRTakedMaterial : public TakedMaterial
{
public:
    IRTakedMaterial();
    IRTakedMaterial(const std::string& path, int32_t word);
    explicit IRTakedMaterial(const OndraSDK::ThermalImage* image);
    explicit IRTakedMaterial(const OndraSDK::ThermalImage& image);
    // From another material, with copies of its rules.
    explicit IRTakedMaterial(const TakedMaterial& other);
    IRTakedMaterial(const IRTakedMaterial& other);
    // From a player frame: one rule per stored rule item, measured by the frame.
    explicit IRTakedMaterial(std::shared_ptr<OndraSDK::OndraAnalysisDataCallBack> frame);
    // From a parsed radiometric record: the first takes copies of its rules, the second
    // takes the rules themselves (the record's maps are emptied).
    explicit IRTakedMaterial(const ParsedRadiometricRecord& record);
    explicit IRTakedMaterial(ParsedRadiometricRecord&& record);
    ~IRTakedMaterial() override;

    // ---- overrides ----
    void releaseImageData(int selector) override;
    bool isDataComplete() const override;
    void keepOriginalState() override;
    TakedMaterial* clone() const override;
    // False unless the target is a radiometric material.
    bool copyTo(TakedMaterial* target, CopyOptions& options) const override;

    // ---- operations 11 to 15 ----
    virtual ImageProcessParam getImageProcessParam() const;
    virtual ImageProcessConfig getImageProcessConfig() const;
    virtual void setImageProcessParam(const ImageProcessParam& param);
    virtual void getTempRangeHigh(float& value) const;
    virtual void getTempRangeLow(float& value) const;

    // ---- rules ----
    size_t getRuleCount() const { return m_RuleMap.size(); }
    size_t getArithmeticRuleCount() const { return m_ArithmeticRuleMap.size(); }
    size_t getAllRuleCount() const { return getRuleCount() + getArithmeticRuleCount(); }
    // Takes the rule (and its ownership) unless refused: null, a type outside 1..9, a global
    // rule with an id other than 0, or an id already held.
    bool addRule(Rule* rule);
    bool removeRule(uint32_t id);
    void removeAllRules();
    ArithmeticRule* getArithmeticRule(uint32_t id) const;
    // Refuses null, kinds other than 1 and ids already held.
    bool addArithmeticRule(ArithmeticRule* rule);
    bool removeArithmeticRule(uint32_t id);
    void removeAllArithmeticRules();
    // Takes over the given map's entries (the map is emptied); counts no change.
    void replaceArithmeticRules(std::map<uint32_t, ArithmeticRule*>& rules);
    // The rules' maximum minus minimum in the display unit, the area in the area unit.
    void convertRuleResultsToDisplayUnits();

    int32_t getTextShowPos() const { return m_TextShowPos; }
    void setTextShowPos(int32_t position) { m_TextShowPos = position; }
    std::array<int32_t, 5> getTextShowItems() const { return m_TextShowItems; }
    void setTextShowItems(const std::array<int32_t, 5>& items) { m_TextShowItems = items; }
    int32_t getRoiRuleId() const { return m_RoiRuleId; }
    void setRoiRuleId(int32_t id) { m_RoiRuleId = id; }
    const IRMeasureState& loadedState() const { return m_LoadedState; }
    // Counts one edit: the change count goes up by one and the material is modified.
    void markChanged();
    // Takes over another material's content (keeping the file name, library id and source)
    // and exchanges the rule maps with it; the rules change owner with their material.
    void assignContent(IRTakedMaterial& other);

    // The diagnosis and group record of an offline picture; other kinds answer the value
    // of a new record and store nothing.
    OfflineExtraData getOfflineData() const;
    void setOfflineData(const OfflineExtraData& data);

    // Writes the material as a standard radiometric picture whose matrix is the global
    // rule's temperatures (none without a global rule); false without a file when the
    // global rule holds fewer temperatures than the raw picture has pixels.
    bool saveAsStandardPicture(const std::string& path);

    // ---- parameter views ----
    void getGlobalTempParam(GlobalTempParam& param) const;
    void setGlobalTempParam(const GlobalTempParam& param);
    void getObjectAreaParam(ObjectAreaParam& param) const;
    void setObjectAreaParam(const ObjectAreaParam& param);
    void setShowMode(const int32_t& showMode);
    void getShowMode(int32_t& showMode) const;
    std::array<int32_t, 4> getFusionRect() const;
    void setFusionRect(const std::array<int32_t, 4>& rect);
    void setImageScale(const ImageResolution& resolution);
    bool hasVisiblePicture() const;
    uint32_t getVisibleCacheId() const { return m_VisibleJpegCacheId; }
    void setVisibleCacheId(uint32_t id) { m_VisibleJpegCacheId = id; }
    std::shared_ptr<PictureInfo> getAnalyzedPicture() const;
    void getPseudoColorImageData(PictureInfo& picture) const;
    OndraSDK::Image& pseudoColorImageRef() { return m_AnalyzeResult.pseudoColorImage; }
    void getAudioRemarkInfo(AudioRemarkInfo& remark) const;
    std::shared_ptr<AudioRemarkInfo> getAudioRemarkInfoShared() const;
    void setAudioRemarkInfo(const AudioRemarkInfo& remark);
    void getTempParamBlock1(std::vector<uint8_t>& bytes) const;
    void getTempParamBlock2(std::vector<uint8_t>& bytes) const;
    void setTempParamBlock1(const std::vector<uint8_t>& bytes);
    void setTempParamBlock2(const std::vector<uint8_t>& bytes);
    uint8_t getTempFirstByte() const;
    std::array<uint8_t, 6> getTempBytes() const;

protected:
    // The radiometric records of a parsed record (raw frame, temperature and device words,
    // alarm levels, colour tag, image processing and palette, analysed range, temperature
    // data, pseudo-colour picture, fusion mode words).
    void fillFromFileRecord(const ParsedRadiometricRecord& record);
    // Takes the record's rules (owner set), which leaves its maps empty.
    void takeRecordRules(std::map<uint32_t, Rule*>& rules, std::map<uint32_t, ArithmeticRule*>& arithmeticRules);

    // Rules from the stored items in file order (the first of a duplicate id kept), without
    // an owner; the maps are emptied first.
    void buildRulesFromStoredItems();
    // The stored records of the rules and arithmetic rules, in id order.
    OndraSDK::MeasureRuleInfo storedRuleRecords() const;

private:
    void deleteRules();

    int32_t m_TextShowPos = 2;
    std::array<int32_t, 5> m_TextShowItems{1, 1, 0, 0, 0};
    int32_t m_RoiRuleId = 0;
    IRMeasureState m_LoadedState;
};

} // namespace Tarvik
