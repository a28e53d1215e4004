#include "rvplayModule/dataConfig/ZelRVDataConfig.h"

#include <QtGlobal>
#include <QString>

#include <gtest/gtest.h>

#include <limits>
#include <mutex>
#include <string>
#include <vector>

using namespace OndraSDK;

namespace {

// Collects the Qt log lines written while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_lines;
    }

private:
    static void handler(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_lines.push_back(text.toStdString());
    }
    QtMessageHandler m_previous;
    static std::mutex s_mutex;
    static std::vector<std::string> s_lines;
};
std::mutex LogCapture::s_mutex;
std::vector<std::string> LogCapture::s_lines;

MeasureRule rule(int32_t id, const std::string& name = "R", int32_t type = 4)
{
    MeasureRule r;
    r.type = type;
    r.name = name;
    r.id = id;
    r.points = {{1, 2}, {30, 40}};
    return r;
}

DeltaMeasureRule delta(int32_t identifier, const std::string& name)
{
    DeltaMeasureRule d;
    d.name = name;
    d.operation = identifier;
    d.firstRuleId = 1;
    d.secondRuleId = 2;
    return d;
}

std::vector<int32_t> ids(const ZelRVDataConfig& config)
{
    std::vector<int32_t> out;
    for (const MeasureRule& r : config.measureRuleInfo().rules)
        out.push_back(r.id);
    return out;
}

} // namespace

TEST(DataConfigRules, AtMost33OrdinaryRules)
{
    LogCapture log;
    ZelRVDataConfig config;
    for (int32_t i = 0; i < 32; ++i)
        ASSERT_TRUE(config.addNormalMeasureInfo(rule(i + 100)));
    EXPECT_TRUE(config.addNormalMeasureInfo(rule(7)));     // the 33rd
    EXPECT_FALSE(config.addNormalMeasureInfo(rule(8)));    // the 34th
    const auto rules = config.measureRuleInfo().rules;
    ASSERT_EQ(rules.size(), 33u);
    EXPECT_EQ(rules.back().id, 7);                          // appended with its id unchanged
    EXPECT_EQ(log.lines().back(), "start addNormalMeasureInfo.\n");
}

TEST(DataConfigRules, DeletingTheGlobalRuleIsRefusedAndLogged)
{
    ZelRVDataConfig config;
    MeasureRuleInfo info;
    info.rules = {rule(0, "Global", 1), rule(1, "A"), rule(2, "B")};
    config.setMeasureRuleInfo(info);

    LogCapture log;
    EXPECT_FALSE(config.delNormalMeasureInfo(rule(0)));
    EXPECT_EQ(ids(config), (std::vector<int32_t>{0, 1, 2}));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "start changeNormalMeasureInfo.\n");
    EXPECT_EQ(lines[1], "[FAIL] delNormalMeasureInfo failed\xEF\xBC\x8C uID = 0 ");

    EXPECT_FALSE(config.delNormalMeasureInfo(rule(9)));
    EXPECT_TRUE(config.delNormalMeasureInfo(rule(1)));
    const auto rules = config.measureRuleInfo().rules;
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[1].name, "B");
}

TEST(DataConfigRules, ChangingARuleCopiesAllSevenFields)
{
    ZelRVDataConfig config;
    config.addNormalMeasureInfo(rule(0, "Global", 1));
    config.addNormalMeasureInfo(rule(3, "Old", 2));

    MeasureRule changed;
    changed.type = 5;
    changed.name = "Polygon";
    changed.id = 3;
    changed.points = {{1, 1}, {5, 1}, {3, 4}};
    changed.reflectedTemperature = 204800;
    changed.distance = 16384;
    changed.emissivity = 62259;
    LogCapture log;
    EXPECT_TRUE(config.setNoramlTempMeasureRule(changed));
    EXPECT_EQ(log.lines().at(0), "start changeNormalMeasureInfo.\n 0.949997");

    const MeasureRule stored = config.measureRuleInfo().rules.at(1);
    EXPECT_EQ(stored.type, 5);
    EXPECT_EQ(stored.name, "Polygon");
    EXPECT_EQ(stored.id, 3);
    ASSERT_EQ(stored.points.size(), 3u);
    EXPECT_EQ(stored.points[2].y, 4);
    EXPECT_EQ(stored.reflectedTemperature, 204800);
    EXPECT_EQ(stored.distance, 16384);
    EXPECT_EQ(stored.emissivity, 62259);

    changed.id = 4;
    EXPECT_FALSE(config.setNoramlTempMeasureRule(changed));
}

TEST(DataConfigRules, ArithmeticRulesAreKeyedAndNeverAppended)
{
    ZelRVDataConfig config;
    MeasureRuleInfo info;
    info.arithmeticRules = {delta(1, "D1"), delta(2, "D2")};
    config.setMeasureRuleInfo(info);

    EXPECT_FALSE(config.setArithmeticTempMeasureRule(delta(5, "new")));
    EXPECT_EQ(config.measureRuleInfo().arithmeticRules.size(), 2u);

    DeltaMeasureRule changed = delta(2, "D2 changed");
    changed.firstTemperature = 81920;
    changed.secondOperandKind = 100;
    EXPECT_TRUE(config.setArithmeticTempMeasureRule(changed));
    auto stored = config.measureRuleInfo().arithmeticRules;
    EXPECT_EQ(stored[1].name, "D2 changed");
    EXPECT_EQ(stored[1].firstTemperature, 81920);
    EXPECT_EQ(stored[1].secondOperandKind, 100);

    EXPECT_FALSE(config.delArithmeticTempMeasureInfo(delta(7, "")));
    EXPECT_TRUE(config.delArithmeticTempMeasureInfo(delta(1, "")));
    stored = config.measureRuleInfo().arithmeticRules;
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, "D2 changed");
}

TEST(DataConfigRules, RenumberingAndTheEnvironmentForAllRules)
{
    ZelRVDataConfig config;
    MeasureRuleInfo info;
    info.rules = {rule(9), rule(9), rule(4)};
    config.setMeasureRuleInfo(info);
    EXPECT_EQ(ids(config), (std::vector<int32_t>{0, 1, 2}));

    config.addNormalMeasureInfo(rule(17));
    config.addNormalMeasureInfo(rule(17));
    ModAllTempMeasureRuleParam p;
    p.opticalTransmittance = 7000;
    p.opticalTemperature = 122880;
    p.ambientTemperature = 245760;
    p.humidity = 65;
    EXPECT_TRUE(config.setModAllTempMeasureRule(p));
    EXPECT_EQ(ids(config), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    const MeasureModelParameters m = config.getEnvironmentParam();
    EXPECT_EQ(m.iAmbientTempd3, 245760);
    EXPECT_EQ(m.u8Humidity, 65);
    EXPECT_EQ(m.iOpticalTransmittanced3, 7000);
    EXPECT_EQ(m.iOpticalTempd3, 122880);
    EXPECT_EQ(config.settings().measureModelParams, m);
}

TEST(DataConfigSettings, ManualRangeIsKeptAgainstStreamParameters)
{
    ZelRVDataConfig config;
    StreamISPParameters fromStream;
    fromStream.agcFlag = 0;
    fromStream.agcMode = 1;
    fromStream.agcLowTemperature = 1;
    fromStream.agcHighTemperature = 2;
    fromStream.brightness = 50;
    config.setImageISPParams(fromStream);
    EXPECT_FALSE(config.agcByUser());
    EXPECT_EQ(config.getAGCParam().reserved[1], 2);   // the stream's block while the user set nothing

    config.setManualAGCRange(20.5, 80.25);
    EXPECT_TRUE(config.agcByUser());
    AGCParameters agc = config.getAGCParam();
    EXPECT_EQ(agc.reserved[0], 167936);
    EXPECT_EQ(agc.reserved[1], 657408);

    fromStream.agcFlag = 1;
    fromStream.agcMode = 2;
    fromStream.brightness = 70;
    fromStream.tempRange.rangeFlag = 2;
    config.setImageISPParams(fromStream);
    agc = config.getAGCParam();
    EXPECT_EQ(agc.algoType, AGCParameters::LinearAlgo);
    EXPECT_EQ(agc.mode, AGCParameters::AutoMode);
    EXPECT_EQ(agc.reserved[0], 167936);
    EXPECT_EQ(agc.reserved[1], 657408);
    const ImageProcessingParameters p = config.imageProcessingParams();
    EXPECT_EQ(p.imageISPParams.brightness, 70);
    EXPECT_EQ(p.imageISPParams.tempRange.rangeFlag, 2);
    EXPECT_TRUE(config.agcByUser());

    // Truncation toward zero, negative bounds included.
    EXPECT_TRUE(config.setManualAGCRange(-0.00006, 1.99999));
    agc = config.getAGCParam();
    EXPECT_EQ(agc.reserved[0], 0);
    EXPECT_EQ(agc.reserved[1], 16383);
}

// A bound that does not fit 1/8192 degree in 32 bits is refused and the previous range stays;
// the ends of the range still fit.
TEST(DataConfigSettings, ManualRangeOutOfRangeIsRefused)
{
    struct Row { double low, high; bool taken; int32_t lowQ13, highQ13; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Row rows[] = {
        {-262143.0, 262143.0, true, -262143 * 8192, 262143 * 8192},
        {-262144.0, 10.0, false, 0, 0},      // -2^31 is the refusal mark
        {0.0, 262144.0, false, 0, 0},
        {-1e12, 1e12, false, 0, 0},
        {nan, 10.0, false, 0, 0},
        {10.0, std::numeric_limits<double>::infinity(), false, 0, 0},
    };
    for (const Row& row : rows) {
        ZelRVDataConfig config;
        ASSERT_TRUE(config.setManualAGCRange(20.5, 80.25));
        EXPECT_EQ(config.setManualAGCRange(row.low, row.high), row.taken) << row.low << " " << row.high;
        const AGCParameters agc = config.getAGCParam();
        EXPECT_EQ(agc.reserved[0], row.taken ? row.lowQ13 : 167936) << row.low;
        EXPECT_EQ(agc.reserved[1], row.taken ? row.highQ13 : 657408) << row.high;
        EXPECT_TRUE(config.agcByUser());
    }
    ZelRVDataConfig untouched;
    EXPECT_FALSE(untouched.setManualAGCRange(1e9, 2e9));
    EXPECT_FALSE(untouched.agcByUser());
}

TEST(DataConfigSettings, GainModeAndAlgorithm)
{
    ZelRVDataConfig config;
    config.setAGCAlgoType(AGCParameters::PlateauAlgo);
    EXPECT_FALSE(config.agcByUser());
    config.setAgcMode(AGCParameters::ManualHighMode);
    EXPECT_TRUE(config.agcByUser());
    const AGCParameters agc = config.getAGCParam();
    EXPECT_EQ(agc.algoType, AGCParameters::PlateauAlgo);
    EXPECT_EQ(agc.mode, AGCParameters::ManualHighMode);
}

TEST(DataConfigSettings, CopiesInAndOut)
{
    ZelRVDataConfig config;
    RVDataSettings s;
    s.rawDataInfo.width = 384;
    s.rawDataInfo.height = 288;
    s.tempInitParams.algorithmVersion = 3;
    s.imageISPParams.ispData.allocate(10);
    s.imageISPParams.ispLevel = 1;
    s.deviceInfo.model = "M";
    s.capabilities[11] = CapabilityEntry{1, 512, 512, 0};
    config.setSettings(s);

    EXPECT_EQ(config.rawDataInfo().width, 384);
    EXPECT_EQ(config.getTempInitParam().algorithmVersion, 3);
    EXPECT_EQ(config.getDeviceParam().model, "M");
    const ImageISPInitParameters archive = config.ispArchive();
    EXPECT_EQ(archive.archive.length, 10u);
    EXPECT_EQ(archive.sceneMode, ImageISPInitParameters::HighDynamicScene);

    ImagePaletteParameters palette;
    palette.paletteType = ImagePaletteParameters::IronRed1;
    EXPECT_TRUE(config.setPalette(palette));
    EXPECT_EQ(config.getPaletteParam().paletteType, 13u);

    CapabilityMap caps;
    caps[2] = CapabilityEntry{0, 0, 0, 8};
    config.setCapabilities(caps);
    EXPECT_EQ(config.settings().capabilities.size(), 1u);
    EXPECT_EQ(config.settings().capabilities.count(2), 1u);

    RawDataInfo raw;
    raw.width = 640;
    config.setRawDataInfo(raw);
    EXPECT_EQ(config.settings().rawDataInfo.width, 640);
}

TEST(DataConfigSettings, DeviceValuesAndRecorderAnswers)
{
    ZelRVDataConfig config;
    EXPECT_EQ(config.deviceHandle(), -1);
    EXPECT_EQ(config.deviceVersionType(), -1);
    EXPECT_EQ(config.compressedFlag(), 0);
    config.setDeviceHandle(5);
    config.setDeviceVersionType(0);
    config.setCompressedFlag(1);
    config.setRawResolution({256, 196});
    config.setUnpackedResolution({256, 192});
    EXPECT_EQ(config.deviceHandle(), 5);
    EXPECT_EQ(config.deviceVersionType(), 0);
    EXPECT_EQ(config.compressedFlag(), 1);
    EXPECT_EQ(config.rawResolution().height, 196);
    EXPECT_EQ(config.unpackedResolution().height, 192);

    OndraRVR::AddiInfoQuery& query = config;
    EXPECT_EQ(query.getMeasureParamMode(), 0);
    SharedBlock block;
    EXPECT_FALSE(query.getAddiInfo(block));
    EXPECT_TRUE(block.isEmpty());
    EXPECT_EQ(query.getRawResolution().width, 0);   // the base answer, not the live resolution
    EXPECT_EQ(query.getRawResolution().height, 0);

    EXPECT_FALSE(config.rulesEdited());
    config.setRulesEdited();
    EXPECT_TRUE(config.rulesEdited());
}

TEST(DataConfigCounters, TakeReadsAndResets)
{
    ZelRVDataConfig config;
    for (int i = 0; i < 5; ++i)
        config.addDeviceFrame();
    EXPECT_EQ(config.takeDeviceFrames(), 5u);
    EXPECT_EQ(config.takeDeviceFrames(), 0u);

    config.addReceivedBytes(1023);
    EXPECT_EQ(config.takeReceivedKilobytes(), 0u);
    config.addReceivedBytes(2048);
    config.addReceivedBytes(1023);
    EXPECT_EQ(config.takeReceivedKilobytes(), 2u);
    EXPECT_EQ(config.takeReceivedKilobytes(), 0u);

    config.countDecoded();
    config.countDecoded();
    config.countDecodeFailed();
    DecoderStatics s = config.decoderStatics();
    EXPECT_EQ(s.decodedFrames, 2u);
    EXPECT_EQ(s.failedFrames, 1u);
    config.takeDeviceFrames();
    config.countDecoded();
    s = config.decoderStatics();
    EXPECT_EQ(s.decodedFrames, 3u);   // never reset
    EXPECT_EQ(s.failedFrames, 1u);
}

TEST(DataConfigCopy, CopyChangesIndependently)
{
    ZelRVDataConfig source;
    source.addNormalMeasureInfo(rule(0, "Global", 1));
    source.setManualAGCRange(10, 20);
    source.setRulesEdited();
    source.setDeviceHandle(3);
    source.addDeviceFrame();
    source.countDecoded();
    RVDataSettings s = source.settings();
    s.deviceInfo.serialNumber = "SN1";
    source.setSettings(s);

    ZelRVDataConfig copy(source);
    EXPECT_EQ(copy.measureRuleInfo().rules.size(), 1u);
    EXPECT_TRUE(copy.agcByUser());
    EXPECT_TRUE(copy.rulesEdited());
    EXPECT_EQ(copy.deviceHandle(), 3);
    EXPECT_EQ(copy.getDeviceParam().serialNumber, "SN1");
    EXPECT_EQ(copy.getAGCParam().reserved[0], 81920);
    EXPECT_EQ(copy.decoderStatics().decodedFrames, 1u);

    copy.addNormalMeasureInfo(rule(1));
    copy.setDeviceHandle(4);
    copy.setManualAGCRange(1, 2);
    EXPECT_EQ(copy.takeDeviceFrames(), 1u);
    source.addNormalMeasureInfo(rule(2));
    source.addNormalMeasureInfo(rule(3));

    EXPECT_EQ(source.measureRuleInfo().rules.size(), 3u);
    EXPECT_EQ(copy.measureRuleInfo().rules.size(), 2u);
    EXPECT_EQ(source.deviceHandle(), 3);
    EXPECT_EQ(source.getAGCParam().reserved[0], 81920);
    EXPECT_EQ(copy.getAGCParam().reserved[0], 8192);
    EXPECT_EQ(source.takeDeviceFrames(), 1u);
}
