// The command facade of the analysis windows: every change a window makes to an open material
// goes through here. Analysis operations run the window's picture analyser on a material in
// place; commands never change the material they are given: each works on a deep copy
// (TakedMaterial::clone), runs the analyses the change needs on it and returns it (null on
// failure, the copy destroyed). The caller swaps the copy in through the registry.
//
// The facade lives on one thread (normally the GUI thread). Its picture analyser is made on
// first need (HotPicAnalyzer for standard pictures, OfflinePicAnalyzer for offline ones) and
// then serves every later material; it is shared with background super-resolution tasks,
// which hold their own reference.
//
// The super-resolution timer is touched only on the facade's own thread and only when that
// thread runs an event loop; a facade used on a pool thread (the batch copy's temporary one)
// drops timer requests silently, since it is destroyed before any shot could fire.
#pragma once

#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialviews.h"
#include "app/control/material/rule.h"
#include "core/records/imagematch.h"
#include "rimage/ImageTypes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Tarvik {

class PicAnalyzer;
class TakedMaterial;

// Bounds of the thermal values the parameter copy takes over; NaN takes the lower bound.
float boundThermValue(float value, float lower, float upper);

// The picture-in-picture rectangle {width, height, left, top} of a source display of
// sourceW x sourceH rescaled to a target display of targetW x targetH and clipped to it.
// False (nothing to copy) when a source side is 0 or less. Conversions saturate at the
// int32 range; a side the clipping makes negative becomes 0.
bool rescalePipRect(const std::array<int32_t, 4>& source, int32_t sourceW, int32_t sourceH, int32_t targetW,
                    int32_t targetH, std::array<int32_t, 4>& out);

// The diagnosis dock's record: its first field is where the level came from (the dock
// passes 0).
struct DiagnosisDockRecord
{
    int32_t source = 0;
};

class TakedMaterialAnalyzControl : public QObject
{
    Q_OBJECT
public:
    static constexpr int kAisrIntervalMs = 500;

    explicit TakedMaterialAnalyzControl(int displayMode, QObject* parent = nullptr);
    ~TakedMaterialAnalyzControl() override;

    // ---- analysis operations ----
    TakedMaterial* isIR(TakedMaterial* material);
    void tempAnalyze(TakedMaterial* material);
    bool imgAnalyze(TakedMaterial* material, bool restartAisr);
    void aisrAnalyze(TakedMaterial* material);
    void ruleAreaMeasure(TakedMaterial* material, uint32_t ruleId);
    void ruleAreaMeasure(TakedMaterial* material);
    bool imgMatchAnalyze(TakedMaterial* material);
    OndraSDK::mResolution getDisplayResolution(TakedMaterial* material);
    void startAisrTimer(TakedMaterial* material, int interval);
    void stopAisrTimer();

    // ---- working copies ----
    TakedMaterial* analyzeMaterialCopy(TakedMaterial* material);
    TakedMaterial* openAndAnalyzeFile(const std::string& path);

    // ---- rule commands ----
    TakedMaterial* addRule(TakedMaterial* material, uint32_t ruleId);
    TakedMaterial* addRule(int ruleId, TakedMaterial* material);
    TakedMaterial* addRule(TakedMaterial* material, const QList<int>& ruleIds);
    TakedMaterial* removeRule(uint32_t ruleId, TakedMaterial* material);
    TakedMaterial* removeRule(const QList<uint32_t>& ruleIds, TakedMaterial* material);
    TakedMaterial* removeAllRule(TakedMaterial* material);
    TakedMaterial* updateRule(TakedMaterial* material, uint32_t ruleId);
    TakedMaterial* roiChanged(TakedMaterial* material, uint32_t ruleId);
    TakedMaterial* updateRuleAboutAreaMeasure(TakedMaterial* material);
    // The copy takes ownership of the rule when it returns non-null; otherwise the caller
    // keeps it.
    TakedMaterial* updateRuleAboutAreaMeasure(Rule* rule, TakedMaterial* material);
    TakedMaterial* updateRuleAboutAreaMeasure(uint32_t ruleId, TakedMaterial* material);
    TakedMaterial* updateRuleAboutAreaMeasure(const QList<Rule*>& rules, TakedMaterial* material);
    TakedMaterial* setGlobalRuleParamToOther(TakedMaterial* material);

    // ---- temperature-difference rule commands ----
    TakedMaterial* addAritRule(int value, TakedMaterial* material);
    TakedMaterial* addAritRule(const ArithmeticRuleInfo& info, int id, int kind, TakedMaterial* material);
    TakedMaterial* removeAritRule(int id, TakedMaterial* material);
    TakedMaterial* removeAritRule(const QList<int>& ids, TakedMaterial* material);
    TakedMaterial* removeAllAritRule(TakedMaterial* material);
    TakedMaterial* updateAritRule(int value, TakedMaterial* material);
    TakedMaterial* updateAritRule(const ArithmeticRuleInfo& info, int id, TakedMaterial* material);

    // ---- picture-parameter commands (the bracketed values are not read: the caller has
    // stored them in the material) ----
    TakedMaterial* setAgcMode(int mode, TakedMaterial* material);
    TakedMaterial* setAgcValue(int low, int high, TakedMaterial* material);
    TakedMaterial* setIspParam(const ImageProcessParam& param, TakedMaterial* material);
    TakedMaterial* setImgAlgoType(int type, TakedMaterial* material);
    TakedMaterial* setPseudoColorMode(TakedMaterial* material);
    TakedMaterial* setShowMode(int mode, TakedMaterial* material);
    TakedMaterial* setGlobalTempParam(const GlobalTempParam& param, TakedMaterial* material);
    TakedMaterial* setFusionParam(int value, TakedMaterial* material);
    TakedMaterial* setFusionMatchParam(const ImageMatchParam& param, TakedMaterial* material);
    TakedMaterial* setTextShowPos(int position, TakedMaterial* material);

    // ---- annotation and file commands ----
    TakedMaterial* setColorTag(int colourTag, TakedMaterial* material);
    TakedMaterial* setTextRemark(const QString& text, TakedMaterial* material);
    TakedMaterial* save(TakedMaterial* material);
    TakedMaterial* saveAs(TakedMaterial* material, const QString& path);

    // ---- diagnosis of offline pictures ----
    // The translated name of a diagnosis level (0 not diagnosed, 1 normal, 2 emergency,
    // 3 to be determined, 4 general, 5 serious; "Unknown" for others), in UTF-8.
    static std::string diagnosisLevelName(int level);
    // The summary: the result line, the unit line and, with a material, its three stored
    // conditions (one space for a condition that cannot be written).
    static std::string buildDiagnosisText(int level, const TakedMaterial* material);
    static std::string buildDiagnosisText(int level, const std::string& emergency, const std::string& severe,
                                          const std::string& general);
    // The summary without its empty condition lines; every kept part ends with ";".
    static std::string compactDiagnosisText(const std::string& text);
    // The remark with its diagnosis summary (its lines that begin with a summary label and end
    // with ";") written anew for the level in the unit of the settings, in the same form (the
    // compacted form when the old one lacked a condition line) and at the same place; a remark
    // without a summary comes back as it is.
    static std::string summaryInCurrentUnit(const std::string& remark, int level, const TakedMaterial* material);
    // The colour tag of a level (0 none stored as "NONE", 1 green, 2 red, 3 grey, 4 blue,
    // 5 yellow, others 1).
    static int diagnosisColourTag(int level);
    // Offline pictures: the level as result with its source, and the full summary as remark
    // (the result line names the level given here).
    TakedMaterial* updateDiagnosisResult(TakedMaterial* material, int level, int source);
    // Offline pictures: the level as result and manual level, the level's colour tag and the
    // compacted summary as remark.
    TakedMaterial* updateDiagnosisResultFromDock(TakedMaterial* material, int level, const DiagnosisDockRecord& record);
    TakedMaterial* updateDiagnosisResultFromDock(TakedMaterial* material, int level);

    // ---- parameter copy between materials ----
    TakedMaterial* synThermParam(TakedMaterial* target, TakedMaterial* source);
    TakedMaterial* synImgParam(TakedMaterial* target, TakedMaterial* source);

    // For checks.
    std::shared_ptr<PicAnalyzer> analyzer() const { return m_analyzer; }
    uint32_t pendingAisrId() const { return m_pendingAisrId; }
    bool isAisrTimerActive() const { return m_aisrTimer.isActive(); }
    int displayMode() const { return m_displayMode; }

public slots:
    void onAisrTimer();

private:
    struct CommandSpec;
    template <class Change>
    TakedMaterial* runCommand(const CommandSpec& spec, TakedMaterial* material, Change&& change);

    // The analyser, made for the material's kind when none exists; null for other kinds.
    PicAnalyzer* ensureAnalyzer(const TakedMaterial* material);
    // The timer may be touched here: own thread with an event loop.
    bool timerUsable() const;
    void restartAisrTimer(uint32_t materialId, int interval);
    // area(id) when the copy holds the rule and it is an area rule.
    void measureAreaRule(TakedMaterial* copy, uint32_t ruleId);
    // img alone, for the parameter commands.
    bool imageOnly(IRTakedMaterial& copy);

    std::shared_ptr<PicAnalyzer> m_analyzer;
    QTimer m_aisrTimer;
    uint32_t m_pendingAisrId = 0;
    int m_aisrInterval = kAisrIntervalMs;
    int m_displayMode = 0;
};

} // namespace Tarvik
