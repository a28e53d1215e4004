// The editable copy of the measurement and display parameters of the material an analysis
// window shows (picture page, video window, live window). Every edit updates the copy,
// writes the change into the bound material and announces it; the window then asks the
// analysis commands for a re-analysed copy. Only radiometric pictures (file kinds 2 and 3)
// are ever changed: every other kind leaves the model on its defaults and every edit
// answers false. GUI thread only.
#pragma once

#include "app/control/material/materialviews.h"
#include "core/records/rulerecords.h"
#include "rimage/ImageRecords.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Tarvik {

class IRTakedMaterial;
class MainTakedMaterialModel;
class ParamSettingModel;
class TakedMaterial;

// A measurement rule as the model keeps it.
struct NormalRuleEntry
{
    RuleTypeEnum type = RuleType_None;
    RuleInfo param;
};

// A temperature-difference rule as the model keeps it; the param's first and second rule
// ids name the two rules it compares.
struct ArithmeticRuleEntry
{
    int32_t kind = 0;
    ArithmeticRuleInfo param;
};

using NormalRuleMap = std::map<int, NormalRuleEntry>;
using ArithmeticRuleMap = std::map<int, ArithmeticRuleEntry>;

// A palette choice: the palette id (the program's palette numbering) and the two levels
// of the colouring palettes (ids 32 to 38).
struct PseudoColorSetting
{
    int paletteId = 0;
    float level1 = 0.0f;
    float level2 = 0.0f;
};

// Show modes of a picture.
enum ParamShowMode : int {
    ParamShow_Thermal = 0,
    ParamShow_Fusion = 1,
    ParamShow_PictureInPicture = 2,
    ParamShow_Visible = 3,
    ParamShow_Blending = 4,
};

// The environment and rules as they were when the material was bound, so that a window can
// put them back. Owned by its model.
class ParamSettingSnapshot
{
public:
    explicit ParamSettingSnapshot(ParamSettingModel* model);

    // Ambient temperature and humidity, then the optical-window values, then the rules.
    bool capture();
    // The saved ambient temperature and humidity into the model's record, the whole record
    // into the material.
    bool restoreBase();
    // The same for the optical transmittance and the optical-window temperature.
    bool restoreGeWindowsParam();
    // Every saved rule through the model's setRuleParam, in id order; rules gone are skipped.
    bool restoreRuleParam();

    float ambientTemp() const { return m_ambientTemp; }
    float humidity() const { return m_humidity; }
    int32_t opticalTransmittance() const { return m_opticalTransmittance; }
    int32_t opticalTemperature() const { return m_opticalTemperature; }
    const NormalRuleMap& rules() const { return m_rules; }

private:
    float m_ambientTemp = 0.0f;
    float m_humidity = 0.0f;
    int32_t m_opticalTransmittance = 0;
    int32_t m_opticalTemperature = 0;
    NormalRuleMap m_rules;
    QPointer<ParamSettingModel> m_model;
};

class ParamSettingModel : public QObject
{
    Q_OBJECT
public:
    explicit ParamSettingModel(QObject* parent = nullptr);
    ~ParamSettingModel() override;

    // The window's current-material model (not owned); set once after construction.
    void setMainTakedMaterialModel(MainTakedMaterialModel* model) { m_pMainModel = model; }
    MainTakedMaterialModel* getMainTakedMaterialModel() const { return m_pMainModel; }

    // Binds a material: the copies are filled from it (defaults and show mode 3 for a kind
    // that is not radiometric), it becomes current with change kind 2 and a new snapshot is
    // taken. False for null.
    bool setTakedMaterial(TakedMaterial* material);
    // Every record to its defaults, show mode 0, both maps emptied; material and snapshot
    // stay.
    bool reset();
    // The rule map anew from the given material's rules; false for null.
    bool reloadRules(TakedMaterial* material);
    // The global rule's measuring values, alarm and flag bytes 1-4 and 7 into every other
    // rule the material holds.
    bool copyGlobalParamToRules();

    // ---- rules ----
    bool addNormalRule(uint32_t id, const RuleInfo& param, RuleTypeEnum type);
    bool setRuleParam(uint32_t id, const RuleInfo& param);
    bool setRulePhase(uint32_t id, int phase);
    bool getRuleParam(RuleInfo& param, uint32_t id) const;
    RuleTypeEnum getRuleType(uint32_t id) const;
    // Largest id + 1; 0 for an empty map.
    int nextRuleId() const;
    // Also every temperature difference that uses one of the rules.
    bool removeNormalRules(std::vector<int> ids);
    // Every rule but the global one and every temperature difference.
    bool clearAllRules();
    bool addArithmeticRule(int id, const ArithmeticRuleInfo& param, int32_t kind);
    bool setArithmeticRuleParam(uint32_t id, const ArithmeticRuleInfo& param);
    bool removeArithmeticRule(uint32_t id);

    // ---- picture ----
    bool setAgcMode(int mode);
    // Degrees Celsius; into the automatic pair for modes 1 and 5, else the manual pair.
    bool setAgcValue(double low, double high);
    // The range the palette bar shows, degrees Celsius.
    std::pair<float, float> getAgcTempRange() const;
    bool setPseudoColorMode(const PseudoColorSetting& mode);
    bool setReversePalette(bool reversed);
    bool setImageAlgorithm(int algorithm);
    bool setShowMode(int showMode);
    bool setFusionParam(const OndraSDK::ImageFusionParameters& param);
    // Degrees; kept within [0, 360).
    bool setRotation(float degrees);
    // The whole record as given, stored into the radiometric material as well; false
    // without one (the model keeps its record then).
    bool setGlobalTempParam(const GlobalTempParam& param);
    bool setImageProcessParam(const ImageProcessParam& param);

    // ---- restores of the snapshot (false without one) ----
    bool restoreBase();
    bool restoreGeWindowsParam();
    bool restoreRuleParam();

    // ---- plain accessors ----
    TakedMaterial* getTakedMaterial() const;
    GlobalTempParam getGlobalTempParam() const { return m_globalTempParam; }
    ImageProcessParam getImageProcessParam() const { return m_imageProcessParam; }
    int getAgcMode() const { return m_imageProcessParam.agcMode; }
    int getShowMode() const { return m_showMode; }
    int getBlendAlpha() const { return m_fusionParam.fusionLevel; }
    float getRotation() const { return m_rotation; }
    const NormalRuleMap& getRuleMap() const { return m_ruleMap; }
    const ArithmeticRuleMap& getArithmeticRuleMap() const { return m_arithmeticRuleMap; }
    OndraSDK::ImageFusionParameters getFusionParam() const { return m_fusionParam; }
    ParamSettingSnapshot* getSnapshot() const { return m_pSnapshot.get(); }

signals:
    void signalModelInited();
    void signalNormalRuleAdded();
    void signalRmvNormalRule();
    void signalNorRuleParamChanged();
    void signalAriRuleAdded();
    void signalAriRuleRemoved();
    void signalAriRuleParamChanged();
    void signalCurTempMeaAlgoLibIsLower();
    void signalCurTempMeaAlgoVerIsLower();

private:
    friend class ParamSettingSnapshot;

    // The bound material when it is a radiometric picture (kind 2 or 3), else null.
    IRTakedMaterial* radiometric() const;
    bool hasArithmeticCapability(const IRTakedMaterial& material) const;
    void fillRules(const TakedMaterial& material);
    void checkAlgorithmVersion(const GlobalTempParam& param);
    void writeImageProcessParam(IRTakedMaterial& material);
    // The global rule's measuring values into the global parameters (id 0 path).
    void applyGlobalRuleParam(IRTakedMaterial& material, const RuleInfo& param);
    void storeGlobalTempParam(IRTakedMaterial& material);

    MainTakedMaterialModel* m_pMainModel = nullptr;
    GlobalTempParam m_globalTempParam;
    NormalRuleMap m_ruleMap;
    ArithmeticRuleMap m_arithmeticRuleMap;
    ImageProcessParam m_imageProcessParam;
    int m_showMode = ParamShow_Thermal;
    OndraSDK::ImageFusionParameters m_fusionParam;
    float m_rotation = 0.0f;
    std::unique_ptr<ParamSettingSnapshot> m_pSnapshot;
};

// The angle within [0, 360): 450 -> 90, -90 -> 270.
float wrapRotation(float degrees);

} // namespace Tarvik
