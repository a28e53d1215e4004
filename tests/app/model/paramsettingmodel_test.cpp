// The parameter model of the analysis windows over materials opened from generated files
// by the registry: binding, rule edits, picture settings, the snapshot and the version check.
#include "app/control/analysis/picture/MaterialRecordAccess.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/model/paramsettingmodel.h"
#include "tests/app/model/model_fixtures.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>

using namespace Tarvik;
using namespace modeltest;

namespace paramtest {

// Writes the two show-mode words of a material as a file would carry them.
class FusionWords : public TakedMaterial
{
public:
    static void set(TakedMaterial& m, int32_t mode, int32_t subMode)
    {
        OndraSDK::ImageFusionParameters& f = m.*(&FusionWords::m_ImageFusionParams);
        f.fusionMode = mode;
        f.fusionSubMode = subMode;
    }
};

int32_t rotationWord(const TakedMaterial& m)
{
    return MaterialRecordAccess::device(m).generalValue;
}

class ParamModel : public ::testing::Test
{
protected:
    void SetUp() override { model.setMainTakedMaterialModel(&main); }

    IRTakedMaterial* bindOffline()
    {
        IRTakedMaterial* m = files.offline();
        EXPECT_NE(m, nullptr);
        EXPECT_TRUE(model.setTakedMaterial(m));
        return m;
    }
    // The AGC pairs of the material before binding: manual (0, 40), automatic (10, 30).
    IRTakedMaterial* bindWithRanges(int mode)
    {
        IRTakedMaterial* m = files.offline();
        ImageProcessParam p = m->getImageProcessParam();
        p.agcMode = uint8_t(mode);
        p.manualRangeLow = 0;
        p.manualRangeHigh = 40 * 8192;
        p.analysedRangeLow = 10 * 8192;
        p.analysedRangeHigh = 30 * 8192;
        m->setImageProcessParam(p);
        EXPECT_TRUE(model.setTakedMaterial(m));
        return m;
    }

    MaterialFiles files;
    MainTakedMaterialModel main;
    ParamSettingModel model;
};

} // namespace paramtest

using namespace paramtest;

TEST_F(ParamModel, NextRuleIdIsOneAboveTheLargestId)
{
    EXPECT_EQ(model.nextRuleId(), 0);
    auto* bare = dynamic_cast<IRTakedMaterial*>(files.open(files.offlineFile()));
    ASSERT_NE(bare, nullptr);
    ASSERT_TRUE(model.setTakedMaterial(bare));
    ASSERT_TRUE(model.addNormalRule(3, ruleInfo(3, {{1, 1}}), RuleType_Point));
    ASSERT_TRUE(model.addNormalRule(7, ruleInfo(7, {{2, 2}}), RuleType_Point));
    EXPECT_EQ(model.nextRuleId(), 8);
    EXPECT_TRUE(bare->getRule(7) != nullptr);
    EXPECT_EQ(bare->getRule(7)->extra() & 0xFF, 1); // added on the page
}

TEST_F(ParamModel, GlobalRuleChangesReplaceGlobalParametersBeyondTheTolerance)
{
    struct Row
    {
        const char* field;
        std::function<float&(RuleInfo&)> rule;
        std::function<float(const GlobalTempParam&)> global;
    };
    const Row rows[] = {
        {"emissivity", [](RuleInfo& i) -> float& { return i.fEmissivity; },
         [](const GlobalTempParam& g) { return g.emissivity; }},
        {"distance", [](RuleInfo& i) -> float& { return i.fDistance; }, [](const GlobalTempParam& g) { return g.distance; }},
        {"reflected", [](RuleInfo& i) -> float& { return i.fReflectedTemp; },
         [](const GlobalTempParam& g) { return g.reflectedTemp; }},
    };
    for (const Row& row : rows) {
        for (float delta : {0.0009f, 0.0011f}) {
            SCOPED_TRACE(std::string(row.field) + " " + std::to_string(delta));
            IRTakedMaterial* m = bindOffline();
            const GlobalTempParam before = model.getGlobalTempParam();
            RuleInfo global;
            ASSERT_TRUE(model.getRuleParam(global, 0));
            row.rule(global) += delta;
            // The material's stored value first moves away from the map's, so the model
            // must compare with the map, not with the material.
            ASSERT_TRUE(model.setRuleParam(0, global));
            const GlobalTempParam after = model.getGlobalTempParam();
            if (delta < 0.001f)
                EXPECT_FLOAT_EQ(row.global(after), row.global(before));
            else
                EXPECT_FLOAT_EQ(row.global(after), row.rule(global));
            EXPECT_EQ(after.ambientTemp, before.ambientTemp);
            EXPECT_EQ(after.humidity, before.humidity);
            EXPECT_TRUE(m->isModified());
        }
    }
}

TEST_F(ParamModel, AgcModeAndRange)
{
    {
        SCOPED_TRACE("manual mode takes the manual bounds that are set");
        bindWithRanges(1);
        ASSERT_TRUE(model.setAgcMode(2));
        EXPECT_EQ(model.getImageProcessParam().displayRangeLow, 81920);
        EXPECT_EQ(model.getImageProcessParam().displayRangeHigh, 327680);
        EXPECT_FLOAT_EQ(model.getAgcTempRange().first, 10.0f);
        EXPECT_FLOAT_EQ(model.getAgcTempRange().second, 40.0f);
    }
    {
        SCOPED_TRACE("automatic mode shows the automatic pair");
        bindWithRanges(2);
        ASSERT_TRUE(model.setAgcMode(1));
        EXPECT_EQ(model.getImageProcessParam().displayRangeLow, 81920);
        EXPECT_EQ(model.getImageProcessParam().displayRangeHigh, 245760);
    }
    struct Row
    {
        int mode;
        bool automaticChanged;
    };
    for (const Row& row : {Row{1, true}, Row{5, true}, Row{2, false}}) {
        SCOPED_TRACE("setAgcValue in mode " + std::to_string(row.mode));
        IRTakedMaterial* m = bindWithRanges(row.mode);
        ASSERT_TRUE(model.setAgcValue(20.5, 35.25));
        const ImageProcessParam p = model.getImageProcessParam();
        EXPECT_EQ(p.displayRangeLow, 167936);
        EXPECT_EQ(p.displayRangeHigh, 288768);
        EXPECT_EQ(p.analysedRangeLow, row.automaticChanged ? 167936 : 81920);
        EXPECT_EQ(p.analysedRangeHigh, row.automaticChanged ? 288768 : 245760);
        EXPECT_EQ(p.manualRangeLow, row.automaticChanged ? 0 : 167936);
        EXPECT_EQ(p.manualRangeHigh, row.automaticChanged ? 327680 : 288768);
        // Written back into the material.
        EXPECT_EQ(m->getImageProcessParam().manualRangeHigh, p.manualRangeHigh);
        EXPECT_EQ(m->getImageProcessParam().analysedRangeHigh, p.analysedRangeHigh);
    }
    {
        SCOPED_TRACE("values are truncated toward zero");
        bindWithRanges(2);
        ASSERT_TRUE(model.setAgcValue(-0.00019, 0.00019));
        EXPECT_EQ(model.getImageProcessParam().displayRangeLow, -1);
        EXPECT_EQ(model.getImageProcessParam().displayRangeHigh, 1);
    }
}

TEST_F(ParamModel, AgcTempRangeByMode)
{
    IRTakedMaterial* m = bindWithRanges(1);
    RuleResult result = m->getRule(0)->getRuleResult();
    result.fMinTemp = 12.5f;
    result.fMaxTemp = 33.0f;
    m->getRule(0)->setRuleResult(result);
    EXPECT_EQ(model.getAgcTempRange(), std::make_pair(12.5f, 33.0f));
    ASSERT_TRUE(model.setAgcMode(5));
    EXPECT_EQ(model.getAgcTempRange(), std::make_pair(0.0f, 0.0f));
    ASSERT_TRUE(model.setAgcMode(2));
    EXPECT_EQ(model.getAgcTempRange(), std::make_pair(10.0f, 40.0f));

    ParamSettingModel unbound;
    EXPECT_EQ(unbound.getAgcTempRange(), std::make_pair(0.0f, 0.0f));
}

TEST_F(ParamModel, BindingDerivesTheShowModeFromTheTwoWords)
{
    struct Row
    {
        int mode;
        int subMode;
        int showMode;
    };
    const Row rows[] = {{1, 0, 1}, {1, 1, 2}, {1, 2, 4}, {1, 7, 1}, {2, 0, 3}, {2, 1, 3}, {0, 0, 0}, {3, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.mode) + "," + std::to_string(row.subMode));
        IRTakedMaterial* m = files.offline();
        FusionWords::set(*m, row.mode, row.subMode);
        uint32_t kindAtSignal = 0;
        const auto c = QObject::connect(&main, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged),
                                        [&] { kindAtSignal = main.getChangeType(); });
        QSignalSpy inited(&model, &ParamSettingModel::signalModelInited);
        ASSERT_TRUE(model.setTakedMaterial(m));
        QObject::disconnect(c);
        EXPECT_EQ(model.getShowMode(), row.showMode);
        EXPECT_EQ(kindAtSignal, 2u);
        EXPECT_EQ(main.getTakedMaterial(), m);
        EXPECT_EQ(inited.count(), 1);
    }
}

TEST_F(ParamModel, BindingCopiesTheMaterialsRecords)
{
    IRTakedMaterial* m = files.offline();
    ImageResolution r;
    m->getImageResolution(r);
    r.scale = 180.0f;
    m->setImageScale(r);
    MaterialRecordAccess::setBlendByte(*m, 35);
    ASSERT_TRUE(model.setTakedMaterial(m));
    EXPECT_FLOAT_EQ(model.getRotation(), 180.0f);
    EXPECT_EQ(model.getBlendAlpha(), 35);
    EXPECT_EQ(model.getRuleMap().size(), 3u);
    EXPECT_EQ(model.getRuleType(5), RuleType_Rectangle);
    EXPECT_EQ(model.getRuleType(9), RuleType_None);
    ASSERT_EQ(model.getArithmeticRuleMap().count(1), 1u);
    EXPECT_EQ(model.getArithmeticRuleMap().at(1).param.iFirstRuleId, 5);
    EXPECT_EQ(model.getImageProcessParam().paletteIndex, m->getImageProcessParam().paletteIndex);
    GlobalTempParam g;
    m->getGlobalTempParam(g);
    EXPECT_EQ(model.getGlobalTempParam().emissivity, g.emissivity);
    EXPECT_EQ(model.getGlobalTempParam().ambientTemp, g.ambientTemp);
    EXPECT_FALSE(model.setTakedMaterial(nullptr));
    EXPECT_EQ(main.getTakedMaterial(), m);
}

TEST_F(ParamModel, BindingAPlainPictureLeavesDefaults)
{
    bindOffline();
    model.setRotation(90.0f);
    TakedMaterial* plain = files.plain();
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(plain->getFileType(), 4);
    QSignalSpy inited(&model, &ParamSettingModel::signalModelInited);
    uint32_t kindAtSignal = 0;
    QObject::connect(&main, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged),
                     [&] { kindAtSignal = main.getChangeType(); });
    ASSERT_TRUE(model.setTakedMaterial(plain));
    EXPECT_EQ(inited.count(), 1);
    EXPECT_EQ(kindAtSignal, 2u);
    EXPECT_EQ(model.getShowMode(), 3);
    EXPECT_TRUE(model.getRuleMap().empty());
    EXPECT_TRUE(model.getArithmeticRuleMap().empty());
    EXPECT_EQ(model.getGlobalTempParam().emissivity, 0.0f);
    EXPECT_EQ(model.getImageProcessParam().agcMode, 0);
    EXPECT_EQ(model.getImageProcessParam().paletteIndex, 0);
    EXPECT_EQ(model.getBlendAlpha(), 0);
    EXPECT_FLOAT_EQ(model.getRotation(), 90.0f);
    EXPECT_EQ(main.getTakedMaterial(), plain);
}

TEST_F(ParamModel, EditsOfAPlainPictureAreRefused)
{
    TakedMaterial* plain = files.plain();
    ASSERT_TRUE(model.setTakedMaterial(plain));
    const int changes = plain->getChangeCount();
    struct Row
    {
        const char* name;
        std::function<bool()> call;
    };
    const Row rows[] = {
        {"addNormalRule", [&] { return model.addNormalRule(3, ruleInfo(3, {{1, 1}}), RuleType_Point); }},
        {"setRuleParam", [&] { return model.setRuleParam(0, RuleInfo()); }},
        {"setRulePhase", [&] { return model.setRulePhase(0, 1); }},
        {"removeNormalRules", [&] { return model.removeNormalRules({5}); }},
        {"clearAllRules", [&] { return model.clearAllRules(); }},
        {"copyGlobalParamToRules", [&] { return model.copyGlobalParamToRules(); }},
        {"addArithmeticRule", [&] { return model.addArithmeticRule(2, difference(5, 2), 1); }},
        {"setArithmeticRuleParam", [&] { return model.setArithmeticRuleParam(1, difference(5, 2)); }},
        {"removeArithmeticRule", [&] { return model.removeArithmeticRule(1); }},
        {"setAgcMode", [&] { return model.setAgcMode(2); }},
        {"setAgcValue", [&] { return model.setAgcValue(1, 2); }},
        {"setPseudoColorMode", [&] { return model.setPseudoColorMode({33, 1, 2}); }},
        {"setReversePalette", [&] { return model.setReversePalette(true); }},
        {"setImageAlgorithm", [&] { return model.setImageAlgorithm(2); }},
        {"setShowMode", [&] { return model.setShowMode(1); }},
        {"setFusionParam", [&] { return model.setFusionParam(OndraSDK::ImageFusionParameters()); }},
        {"setRotation", [&] { return model.setRotation(90); }},
        {"restoreBase", [&] { return model.restoreBase(); }},
        {"restoreGeWindowsParam", [&] { return model.restoreGeWindowsParam(); }},
        {"restoreRuleParam", [&] { return model.restoreRuleParam(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.call());
        EXPECT_TRUE(model.getRuleMap().empty());
        EXPECT_TRUE(model.getArithmeticRuleMap().empty());
        EXPECT_EQ(model.getShowMode(), 3);
        EXPECT_EQ(model.getImageProcessParam().agcMode, 0);
        EXPECT_EQ(model.getImageProcessParam().displayRangeHigh, 0);
        EXPECT_EQ(model.getImageProcessParam().paletteIndex, 0);
        EXPECT_EQ(plain->getChangeCount(), changes);
        EXPECT_FALSE(plain->isModified());
        EXPECT_EQ(main.getTakedMaterial(), plain);
    }
    // The rotation alone is kept in the model without a radiometric material.
    EXPECT_FLOAT_EQ(model.getRotation(), 90.0f);
}

TEST_F(ParamModel, RemovingARuleRemovesTheDifferencesUsingIt)
{
    IRTakedMaterial* m = bindOffline();
    ASSERT_TRUE(model.addArithmeticRule(2, difference(0, 5), 1));
    ASSERT_TRUE(model.addNormalRule(6, ruleInfo(6, {{3, 3}}), RuleType_Point));
    ASSERT_TRUE(model.addArithmeticRule(3, difference(6, 0), 1));
    QSignalSpy removed(&model, &ParamSettingModel::signalRmvNormalRule);
    ASSERT_TRUE(model.removeNormalRules({5}));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model.getRuleMap().count(5), 0u);
    EXPECT_EQ(m->getRule(5), nullptr);
    // Difference 1 compared 5 with 2 and difference 2 compared 0 with 5.
    EXPECT_EQ(model.getArithmeticRuleMap().count(1), 0u);
    EXPECT_EQ(model.getArithmeticRuleMap().count(2), 0u);
    EXPECT_EQ(m->getArithmeticRule(1), nullptr);
    EXPECT_EQ(m->getArithmeticRule(2), nullptr);
    EXPECT_NE(m->getArithmeticRule(3), nullptr);
    EXPECT_NE(m->getRule(2), nullptr);
    EXPECT_TRUE(m->isModified());

    ASSERT_TRUE(model.clearAllRules());
    EXPECT_EQ(model.getRuleMap().size(), 1u);
    EXPECT_EQ(model.getRuleMap().begin()->first, 0);
    EXPECT_TRUE(model.getArithmeticRuleMap().empty());
    ASSERT_EQ(m->getRules().size(), 1u);
    EXPECT_NE(m->getRule(0), nullptr);
    EXPECT_TRUE(m->getArithmeticRules().empty());
    EXPECT_EQ(removed.count(), 2);
}

TEST_F(ParamModel, RotationIsStoredAsAngleTimes64WithinOneTurn)
{
    IRTakedMaterial* m = bindOffline();
    struct Row
    {
        float degrees;
        float kept;
        int32_t word;
    };
    for (const Row& row : {Row{90, 90, 5760}, Row{450, 90, 5760}, Row{-270, 90, 5760}, Row{-90, 270, 17280},
                           Row{360, 0, 0}, Row{0.5f, 0.5f, 32}, Row{720 + 180, 180, 11520}}) {
        SCOPED_TRACE(row.degrees);
        const int changes = m->getChangeCount();
        ASSERT_TRUE(model.setRotation(row.degrees));
        EXPECT_FLOAT_EQ(model.getRotation(), row.kept);
        EXPECT_EQ(rotationWord(*m), row.word);
        EXPECT_EQ(m->getChangeCount(), changes + 1);
    }
    EXPECT_TRUE(m->isModified());
}

TEST_F(ParamModel, PaletteChoice)
{
    struct Row
    {
        int palette;
        uint8_t highlight;
        float level1;
        float level2;
    };
    for (const Row& row : {Row{33, 1, 25.5f, 31.0f}, Row{32, 1, 25.5f, 31.0f}, Row{38, 1, 25.5f, 31.0f},
                           Row{3, 0, 7.0f, 8.0f}, Row{31, 0, 7.0f, 8.0f}, Row{39, 0, 7.0f, 8.0f}}) {
        SCOPED_TRACE(row.palette);
        IRTakedMaterial* m = files.offline();
        ImageProcessParam p = m->getImageProcessParam();
        p.paletteValue1 = 7.0f;
        p.paletteValue2 = 8.0f;
        m->setImageProcessParam(p);
        ASSERT_TRUE(model.setTakedMaterial(m));
        ASSERT_TRUE(model.setPseudoColorMode({row.palette, 25.5f, 31.0f}));
        const ImageProcessParam now = model.getImageProcessParam();
        EXPECT_EQ(now.paletteIndex, row.palette);
        EXPECT_EQ(now.isColouring, row.highlight);
        EXPECT_FLOAT_EQ(now.paletteValue1, row.level1);
        EXPECT_FLOAT_EQ(now.paletteValue2, row.level2);
        EXPECT_FLOAT_EQ(m->getImageProcessParam().paletteValue1, row.level1);
    }
    ASSERT_TRUE(model.setReversePalette(true));
    EXPECT_EQ(model.getImageProcessParam().paletteByte, 1);
    ASSERT_TRUE(model.setImageAlgorithm(3));
    EXPECT_EQ(model.getImageProcessParam().agcFlag, 3);
    EXPECT_EQ(dynamic_cast<IRTakedMaterial*>(main.getTakedMaterial())->getImageProcessParam().agcFlag, 3);
}

TEST_F(ParamModel, ShowModeAndBlendAlphaReachTheMaterial)
{
    IRTakedMaterial* m = bindOffline();
    ASSERT_TRUE(model.setShowMode(4));
    int32_t show = 0;
    m->getShowMode(show);
    EXPECT_EQ(show, 4);
    EXPECT_EQ(model.getShowMode(), 4);
    OndraSDK::ImageFusionParameters fusion;
    fusion.fusionLevel = 72;
    const int changes = m->getChangeCount();
    ASSERT_TRUE(model.setFusionParam(fusion));
    EXPECT_EQ(model.getBlendAlpha(), 72);
    EXPECT_EQ(MaterialRecordAccess::fusion(*m).fusionLevel, 72);
    EXPECT_EQ(m->getChangeCount(), changes + 1);
}

TEST_F(ParamModel, CopyGlobalParametersIntoTheOtherRules)
{
    IRTakedMaterial* m = bindOffline();
    RuleInfo global;
    ASSERT_TRUE(model.getRuleParam(global, 0));
    global.fEmissivity = 0.71f;
    global.fDistance = 7.5f;
    global.fReflectedTemp = 31.25f;
    global.iAlarmType = 3;
    global.fAlarmThreshold = 44.5f;
    global.byEnabled = 11;
    for (int i = 0; i < 7; ++i)
        global.byOptions[i] = uint8_t(21 + i);
    global.strName = "Everything";
    global.iColor = 0x123456;
    ASSERT_TRUE(model.setRuleParam(0, global));
    // Rule 5 is taken out of the material behind the model's back: only the map holds it.
    RuleInfo onlyInMap;
    ASSERT_TRUE(model.getRuleParam(onlyInMap, 5));
    m->removeRule(5);

    RuleInfo before = m->getRule(2)->getRuleInfo();
    before.byOptions[3] = 5;
    before.byOptions[4] = 6;
    before.byOptions[6] = 8;
    ASSERT_TRUE(model.setRuleParam(2, before));
    ASSERT_TRUE(model.copyGlobalParamToRules());

    const RuleInfo after = m->getRule(2)->getRuleInfo();
    EXPECT_FLOAT_EQ(after.fEmissivity, 0.71f);
    EXPECT_FLOAT_EQ(after.fDistance, 7.5f);
    EXPECT_FLOAT_EQ(after.fReflectedTemp, 31.25f);
    EXPECT_EQ(after.iAlarmType, 3);
    EXPECT_FLOAT_EQ(after.fAlarmThreshold, 44.5f);
    EXPECT_EQ(after.byEnabled, 11);
    EXPECT_EQ(after.byOptions[0], 21);
    EXPECT_EQ(after.byOptions[1], 22);
    EXPECT_EQ(after.byOptions[2], 23);
    EXPECT_EQ(after.byOptions[5], 26);
    // Flag bytes 5, 6 and 8, the name, the points and the colour stay.
    EXPECT_EQ(after.byOptions[3], 5);
    EXPECT_EQ(after.byOptions[4], 6);
    EXPECT_EQ(after.byOptions[6], 8);
    EXPECT_EQ(after.strName, before.strName);
    EXPECT_EQ(after.iColor, before.iColor);
    EXPECT_EQ(after.iPointCount, before.iPointCount);
    EXPECT_EQ(after.points[0].x, before.points[0].x);
    RuleInfo inModel;
    ASSERT_TRUE(model.getRuleParam(inModel, 2));
    EXPECT_FLOAT_EQ(inModel.fEmissivity, 0.71f);
    ASSERT_TRUE(model.getRuleParam(inModel, 5));
    EXPECT_FLOAT_EQ(inModel.fEmissivity, onlyInMap.fEmissivity);
}

TEST_F(ParamModel, SnapshotRestoresTheBoundState)
{
    IRTakedMaterial* m = bindOffline();
    GlobalTempParam bound;
    m->getGlobalTempParam(bound);
    RuleInfo rule2;
    ASSERT_TRUE(model.getRuleParam(rule2, 2));

    GlobalTempParam changed = bound;
    changed.ambientTemp = bound.ambientTemp + 12.0f;
    changed.humidity = bound.humidity + 30.0f;
    changed.deviceValue1 = bound.deviceValue1 + 800;
    changed.deviceValue2 = bound.deviceValue2 + 8192;
    m->setGlobalTempParam(changed);
    RuleInfo edited = rule2;
    edited.fEmissivity = 0.42f;
    ASSERT_TRUE(model.setRuleParam(2, edited));
    ASSERT_TRUE(model.removeNormalRules({5}));

    ASSERT_TRUE(model.restoreBase());
    GlobalTempParam now;
    m->getGlobalTempParam(now);
    EXPECT_EQ(now.ambientTemp, bound.ambientTemp);
    EXPECT_EQ(now.humidity, bound.humidity);
    m->setGlobalTempParam(changed);
    ASSERT_TRUE(model.restoreGeWindowsParam());
    m->getGlobalTempParam(now);
    EXPECT_EQ(now.deviceValue1, bound.deviceValue1);
    EXPECT_EQ(now.deviceValue2, bound.deviceValue2);
    ASSERT_TRUE(model.restoreRuleParam());
    EXPECT_FLOAT_EQ(m->getRule(2)->getRuleInfo().fEmissivity, rule2.fEmissivity);
    EXPECT_EQ(m->getRule(5), nullptr); // removed meanwhile: skipped
    EXPECT_EQ(model.getRuleMap().count(5), 0u);

    // The snapshot answers for its model only while the material is radiometric.
    ASSERT_TRUE(model.setTakedMaterial(files.plain()));
    EXPECT_FALSE(model.restoreBase());
    EXPECT_FALSE(model.getSnapshot()->restoreGeWindowsParam());
    EXPECT_FALSE(model.restoreRuleParam());
}

TEST_F(ParamModel, SnapshotOutlivingItsModelAnswersFalse)
{
    auto owner = std::make_unique<ParamSettingModel>();
    ParamSettingSnapshot snapshot(owner.get());
    EXPECT_TRUE(snapshot.capture());
    owner.reset();
    EXPECT_FALSE(snapshot.capture());
    EXPECT_FALSE(snapshot.restoreBase());
    EXPECT_FALSE(snapshot.restoreRuleParam());
}

TEST_F(ParamModel, AlgorithmVersionCheck)
{
    struct Row
    {
        MeasureVersion version;
        QStringList expected;
    };
    const QString lib = QStringLiteral("lib");
    const QString ver = QStringLiteral("ver");
    const Row rows[] = {
        {{0, 0, 1, 0, 0, 0, 2}, {lib}},
        {{1, 0, 0, 0, 0, 0, 2}, {lib}},
        {{0, 0, 0, 24, 5, 1, 2}, {lib}},
        {{0, 0, 0, 0, 0, 0, 7}, {ver}},
        {{0, 0, 1, 0, 0, 0, 7}, {lib, ver}},
        {{0, 0, 0, 0, 0, 0, 2}, {}},
        {{0, 0, 0, 0, 0, 0, 4}, {}},
        {{0, 0, 0, 24, 13, 1, 3}, {}}, // month 13: no valid date
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.expected.join(',').toStdString()));
        IRTakedMaterial* m = files.offline(row.version);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->getTempFirstByte(), row.version.kind);
        QStringList seen;
        const auto a = QObject::connect(&model, &ParamSettingModel::signalCurTempMeaAlgoLibIsLower,
                                        [&] { seen << lib; });
        const auto b = QObject::connect(&model, &ParamSettingModel::signalCurTempMeaAlgoVerIsLower,
                                        [&] { seen << ver; });
        ASSERT_TRUE(model.setTakedMaterial(m));
        QObject::disconnect(a);
        QObject::disconnect(b);
        EXPECT_EQ(seen, row.expected);
    }
}

TEST_F(ParamModel, RefusedAddsLeaveTheMapAsItWas)
{
    IRTakedMaterial* m = bindOffline();
    RuleInfo old;
    ASSERT_TRUE(model.getRuleParam(old, 2));
    QSignalSpy added(&model, &ParamSettingModel::signalNormalRuleAdded);
    RuleInfo other = ruleInfo(2, {{9, 9}});
    other.fEmissivity = 0.33f;
    EXPECT_FALSE(model.addNormalRule(2, other, RuleType_Line));
    RuleInfo kept;
    ASSERT_TRUE(model.getRuleParam(kept, 2));
    EXPECT_FLOAT_EQ(kept.fEmissivity, old.fEmissivity);
    EXPECT_EQ(model.getRuleType(2), RuleType_Point);
    // A global rule under another id is refused by the material: no entry remains.
    EXPECT_FALSE(model.addNormalRule(9, ruleInfo(9, {{0, 0}}), RuleType_Global));
    EXPECT_EQ(model.getRuleMap().count(9), 0u);
    EXPECT_EQ(model.nextRuleId(), 6);
    EXPECT_EQ(added.count(), 0);

    QSignalSpy arithmeticAdded(&model, &ParamSettingModel::signalAriRuleAdded);
    EXPECT_FALSE(model.addArithmeticRule(1, difference(2, 0), 1)); // id held
    EXPECT_EQ(model.getArithmeticRuleMap().at(1).param.iFirstRuleId, 5);
    EXPECT_FALSE(model.addArithmeticRule(4, difference(2, 0), 2)); // kind refused
    EXPECT_EQ(model.getArithmeticRuleMap().count(4), 0u);
    EXPECT_EQ(arithmeticAdded.count(), 0);
    EXPECT_EQ(m->getArithmeticRules().size(), 1u);
}

TEST_F(ParamModel, TemperatureDifferenceEdits)
{
    IRTakedMaterial* m = bindOffline();
    QSignalSpy changed(&model, &ParamSettingModel::signalAriRuleParamChanged);
    QSignalSpy removed(&model, &ParamSettingModel::signalAriRuleRemoved);
    ArithmeticRuleInfo info = difference(2, 5);
    info.strName = "Swapped";
    const int changes = m->getChangeCount();
    ASSERT_TRUE(model.setArithmeticRuleParam(1, info));
    EXPECT_EQ(m->getArithmeticRule(1)->getInfo().strName, "Swapped");
    EXPECT_EQ(m->getChangeCount(), changes + 1);
    EXPECT_FALSE(model.setArithmeticRuleParam(7, info));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(model.removeArithmeticRule(7));
    ASSERT_TRUE(model.removeArithmeticRule(1));
    EXPECT_EQ(m->getArithmeticRule(1), nullptr);
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(ParamModel, RulePhaseAndReload)
{
    IRTakedMaterial* m = files.offline();
    OfflineExtraData extra = m->getOfflineData();
    extra.groupTags.resize(16); // room for the phases of rule numbers 1 to 16
    m->setOfflineData(extra);
    ASSERT_TRUE(model.setTakedMaterial(m));
    EXPECT_TRUE(model.setRulePhase(2, 3));
    EXPECT_EQ(m->getRule(2)->getGroupTag(m), 3);
    EXPECT_FALSE(model.setRulePhase(8, 1));
    IRTakedMaterial* hot = files.hot();
    ASSERT_NE(hot, nullptr);
    ASSERT_EQ(hot->getFileType(), 2);
    // A standard picture keeps no phases, and the call still succeeds.
    ASSERT_TRUE(model.setTakedMaterial(hot));
    EXPECT_TRUE(model.setRulePhase(2, 1));
    EXPECT_EQ(hot->getRule(2)->getGroupTag(hot), 0);
    hot->addRule(new Rule(8, RuleType_Point, ruleInfo(8, {{5, 5}})));
    EXPECT_EQ(model.getRuleType(8), RuleType_None);
    EXPECT_TRUE(model.reloadRules(hot));
    EXPECT_EQ(model.getRuleType(8), RuleType_Point);
    EXPECT_FALSE(model.reloadRules(nullptr));
    EXPECT_EQ(model.getRuleType(8), RuleType_Point);
    EXPECT_TRUE(model.reloadRules(m));
    EXPECT_EQ(model.getRuleType(8), RuleType_None);
    EXPECT_EQ(model.getRuleType(5), RuleType_Rectangle);
    EXPECT_TRUE(model.reset());
    EXPECT_TRUE(model.getRuleMap().empty());
    EXPECT_EQ(model.getShowMode(), 0);
    EXPECT_EQ(main.getTakedMaterial(), hot);
    EXPECT_NE(model.getSnapshot(), nullptr);
}
