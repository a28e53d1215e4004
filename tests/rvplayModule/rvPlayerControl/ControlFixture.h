// Shared pieces of the player-control tests: a control with the source-specific operations
// stubbed (it counts the colouring filters it builds and the discards), a parser stand-in
// with a call log, scene frames rendered through the radiometric chain, and a log capture.
#pragma once

#include "ia/ISPProcess.h"
#include "ia/PaletteProcessFilter.h"
#include "platform/ondrata/scene/Scene.h"
#include "rvplayModule/rvPlayerControl/BaseRVPlayerControl.h"
#include "tests/support/rv_fixture/rv_fixture.h"

#include <QtGlobal>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ctltest {

using namespace OndraSDK;

// Temperatures and distances are integers in steps of 1/8192, that is with 13 binary places.
constexpr double kQ = 8192.0;
// Rounds to the nearest step: 25 degrees become 204800 and -20 become -163840. An int32_t holds
// values up to about 262143 degrees this way.
inline int32_t q13(double celsius) { return int32_t(std::lround(celsius * kQ)); }

// Parses nothing and answers from the public fields, which a test may change before or between
// calls. The defaults agree with each other: 100 frames at 25 per second last 4 seconds. The rule
// and palette changes are logged by name and return `answer`.
class FakeParser : public IZelStreamParse
{
public:
    explicit FakeParser(uint32_t w = 64, uint32_t h = 48)
    {
        info.basicInfo.width = w;
        info.basicInfo.height = h;
        info.basicInfo.frameRate = 25;
        info.basicInfo.frameTotal = 100;
        info.basicInfo.totalTime = 4;
        info.basicInfo.bitRate = 1234;
    }
    bool setStreamIO(IZelStreamIO*) override { return true; }
    uint64_t framePosition(int64_t) override { return 0; }
    bool buildFrameIndex() override { return true; }
    bool parseStream() override { return false; }
    bool stop() override { return true; }
    bool inputStream(const std::vector<uint8_t>&) override { return true; }
    void reset() override {}
    uint32_t totalTime() override { return info.basicInfo.totalTime; }
    uint32_t frameRate() override { return info.basicInfo.frameRate; }
    uint32_t streamFrameRate() override { return info.basicInfo.frameRate; }
    uint32_t frameTotal() override { return info.basicInfo.frameTotal; }
    // The pointer leads into this object, so it is valid no longer than the parser. With withInfo
    // false a test gets a parser that is present but has no stream information.
    StreamDataInfo* streamDataInfo() override { return withInfo ? &info : nullptr; }
    // Accepts whatever range type it is given and echoes its low 8 bits, with limits of -163840
    // and 1228800 for -20 and 150 degrees.
    bool tempRangeCapability(TempRange& range, int32_t rangeType) override
    {
        range.rangeFlag = uint8_t(rangeType);
        range.low = q13(-20);
        range.high = q13(150);
        return true;
    }
    bool isInputDrained() override { return true; }
    bool isPacketQueueEmpty() override { return true; }
    bool takePacket(RVPacket&) override { return false; }
    void setParseEventCallBack(ParseEventCallBack) override {}
    size_t packetCount() override { return 0; }
    void measureRuleInfo(MeasureRuleInfo& out) override { out = rules; }
    bool changeNormalMeasureInfo(const MeasureRule&) override { return note("changeNormalMeasureInfo"); }
    bool addNormalMeasureInfo(const MeasureRule&) override { return note("addNormalMeasureInfo"); }
    bool delNormalMeasureInfo(const MeasureRule&) override { return note("delNormalMeasureInfo"); }
    bool changeAllMeasureInfo(const ModAllTempMeasureRuleParam&) override { return note("changeAllMeasureInfo"); }
    bool setArithmeticTempMeasureRule(const DeltaMeasureRule&) override { return note("setArithmeticTempMeasureRule"); }
    bool delArithmeticTempMeasureInfo(const DeltaMeasureRule&) override { return note("delArithmeticTempMeasureInfo"); }
    bool changePaltteColor(const ImagePaletteParameters&) override { return note("changePaltteColor"); }

    // Returns a copy made under the lock, so a test can compare it while other threads go on
    // logging.
    std::vector<std::string> calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

    StreamDataInfo info;
    MeasureRuleInfo rules;
    bool withInfo = true;
    std::atomic<bool> answer{true};

private:
    // Logs the call before answering, so a refused change is seen in the log as well.
    bool note(const char* call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
        return answer.load();
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// Leaves the base class's own code as the thing under test: what depends on a source is answered
// with a fixed refusal or does nothing. Tests drive the state by storing into the entity, since
// getPlayerState reads it from there.
class TestControl : public BaseRVPlayerControl
{
public:
    bool open(const StreamOpenParam&) override { return false; }
    bool start() override { return false; }
    bool playOneFrame() override { return false; }
    bool pause() override { return false; }
    bool stop() override { return false; }
    bool seekToTime(unsigned int) override { return false; }
    bool seekToPos(int) override { return false; }
    bool setPlaySpeed(double) override { return false; }
    bool exportTempMatrix(const VideoTempMatrixExportInfo&) override { return false; }
    bool exportTempCurve(const VideoTempCurveExportInfo&) override { return false; }
    bool clearBuffer() override { return false; }
    State getPlayerState() override { return State(entity().playerState.load()); }
    void setCurrentUserId(int) override {}
    bool prepareStaticsJOB(std::vector<MeasureRule>&) override { return false; }
    bool prepareStaticsJOB() override { return false; }
    bool startStaticsJOB() override { return false; }
    bool stopStatisticsJOB() override { return false; }
    bool restartStatisticsJOB() override { return false; }
    std::shared_ptr<IZelTempDecoder> currentDecoder() override { return nullptr; }
    void discardPendingFrames() override { ++discards; }

    std::atomic<int> discards{0};
    std::atomic<int> coloringFilters{0};

protected:
    // Counts and then builds the real filter through the base class. Tests can so tell a palette
    // change that built a chain from one that found nothing to do.
    IProcessFilter* makeColoringFilter(const ImagePaletteParameters& palette, const mResolution& resolution) override
    {
        ++coloringFilters;
        return BaseRVPlayerControl::makeColoringFilter(palette, resolution);
    }
};

// The scene every test measures: a warm background, a left-to-right gradient band, a hot
// rectangle and a cold disk.
inline OndraScene::Scene testScene(int w, int h)
{
    OndraScene::Scene s;
    s.background = 22.0;
    s.gradients.push_back({0, h * 3 / 4, w - 1, h - 1, 0.0, 120.0});
    s.rects.push_back({w / 6, h / 5, w / 3, h / 3, 85.0});
    s.disks.push_back({w * 0.62, h * 0.4, h / 10.0, -5.0});
    return s;
}

// The same conditions go into rendering the raw samples and into the frames and files that are
// measured. If the two differed, the measured temperatures would no longer be those of the scene.
// A transmittance of 8192 stands for 1.0.
inline MeasureModelParameters sceneModel()
{
    MeasureModelParameters m;
    m.iAmbientTempd3 = q13(25);
    m.u8Humidity = 50;
    m.iOpticalTransmittanced3 = 8192;
    m.iOpticalTempd3 = q13(25);
    return m;
}

// Two scales meet here: emissivity is in steps of 1/65536, so 0.95 becomes 62259, while the
// distance of 2 becomes 16384 and the reflected 20 degrees become 163840 in steps of 1/8192.
inline MeasureRule sceneRule(int32_t type, int32_t id, std::vector<MeasurePoint> points)
{
    MeasureRule r;
    r.type = type;
    r.id = id;
    r.name = "rule" + std::to_string(id);
    r.points = std::move(points);
    r.emissivity = int32_t(std::lround(0.95 * 65536));
    r.distance = int32_t(2 * kQ);
    r.reflectedTemperature = q13(20);
    return r;
}

// The benchmarks' 33 rules over a w x h scene: the global rule, 12 rectangles, 10 lines and
// 10 points.
inline std::vector<MeasureRule> thirtyThreeRules(int w, int h)
{
    // Ids run without gaps: 0 for the global rule, 1 to 12, 13 to 22 and 23 to 32. The global rule
    // alone follows w and h; the other coordinates are fixed and reach x = 600 and y = 500 (the
    // first line's end), so a frame has to be larger than that to contain them.
    std::vector<MeasureRule> rules{sceneRule(1, 0, {{0, 0}, {w - 1, h - 1}})};
    for (int i = 0; i < 12; ++i)
        rules.push_back(sceneRule(4, 1 + i, {{20 + 45 * i, 30 + 30 * i}, {80 + 45 * i, 100 + 30 * i}}));
    for (int i = 0; i < 10; ++i)
        rules.push_back(sceneRule(3, 13 + i, {{10 + 20 * i, 5 + 40 * i}, {600 - 25 * i, 500 - 35 * i}}));
    for (int i = 0; i < 10; ++i)
        rules.push_back(sceneRule(2, 23 + i, {{30 + 60 * i, 40 + 45 * i}}));
    return rules;
}

// Derived from a scene rule, so the renderer's values come from the same place as those of the
// rules that measure. The rule needs no points for this.
inline MeasureExpertParameters sceneExpert() { return expertOf(sceneRule(4, 1, {})); }

// Has to use the same calibration constants as the calls of renderRaw, otherwise the raw samples
// would decode to other temperatures than the scene's.
inline TempInitParameters sceneInit()
{
    TempInitParameters init;
    init.calibrationData = OndraScene::makeCalibrationBlock(OndraScene::CalibrationConstants{});
    return init;
}

// What a test may vary about a frame. The manual bounds are in degrees Celsius here and are
// converted when the frame is built.
struct FrameSpec
{
    int w = 64;
    int h = 48;
    uint32_t index = 0;
    int agcMode = 1;
    double manualLow = 0.0;
    double manualHigh = 0.0;
    uint32_t paletteType = ImagePaletteParameters::WhiteHot;
    std::vector<MeasureRule> rules;
};

inline std::shared_ptr<OndraRVFrame> sceneFrame(const FrameSpec& spec)
{
    auto frame = std::make_shared<OndraRVFrame>();
    frame->rawDataInfo = OndraScene::renderRaw(testScene(spec.w, spec.h), 0, OndraScene::CalibrationConstants{},
                                               sceneModel(), sceneExpert(), spec.w, spec.h);
    setTempInit(frame->tempDeviceConfigParams, sceneInit());
    setModel(frame->tempDeviceConfigParams, sceneModel());
    frame->frameIndex = spec.index;
    StreamISPParameters& isp = frame->imageProcessingParams.imageISPParams;
    AGCParameters agc;
    agc.mode = static_cast<AGCParameters::AGCMode>(spec.agcMode);
    // The two reserved fields carry the manual bounds, low first; a manualLow of 20 is stored as
    // 163840. They are filled in whatever the mode is.
    agc.reserved[0] = q13(spec.manualLow);
    agc.reserved[1] = q13(spec.manualHigh);
    setAgc(isp, agc);
    isp.denoiseMode = 1;
    isp.temporalDenoise = 50;
    isp.spatialDenoise = 50;
    isp.brightness = 50;
    isp.contrast = 50;
    isp.sharpness = 50;
    frame->imageProcessingParams.imagePaletteParams.paletteType = spec.paletteType;
    frame->measureRuleInfo.rules = spec.rules;
    return frame;
}

// A palette type of 0 leaves the stage without a colouring filter behind it, which is how the
// super-resolution stage is set up.
inline std::unique_ptr<ISPProcess> newStage(int w, int h, uint32_t paletteType = ImagePaletteParameters::WhiteHot)
{
    auto stage = std::make_unique<ISPProcess>(mResolution{w, h}, TempRange(), ImageISPInitParameters());
    if (paletteType != 0)
        stage->setNextProcessFilter(createOndraColoringFilter(
            static_cast<ImagePaletteParameters::PaletteType>(paletteType), mResolution{w, h}, TempModeParamters()));
    return stage;
}

// A control with a parser stand-in, the scene's measuring conditions in its configuration,
// an analyser and ISP stage of the frame size.
inline void equip(TestControl& control, const std::shared_ptr<FakeParser>& parser, int w, int h)
{
    PlayerEntity& e = control.entity();
    e.streamParsePtr = parser;
    // The settings are read, changed and written back whole, so the other settings keep their
    // values.
    RVDataSettings settings = control.dataConfig()->settings();
    settings.measureModelParams = sceneModel();
    control.dataConfig()->setSettings(settings);
    // The size has to match the frames sent through the control later, and the parser should have
    // been made with the same one.
    e.tempAnalyzerPtr = std::make_unique<TempAnalyzer>(sceneInit(), mResolution{w, h});
    e.ispProcessPtr = newStage(w, h);
    ImagePaletteParameters white;
    white.paletteType = ImagePaletteParameters::WhiteHot;
    // Tells the control which palette the chain just built has. Without it, a request for white
    // hot could not be recognised as no change.
    control.noteChainPalette(white, false);
}

// Collects the Qt log lines while it lives.
class LogLines
{
public:
    LogLines();
    ~LogLines();
    // True when one captured line contains the text; a match never spans two lines.
    bool contains(const std::string& text) const;
    size_t count(const std::string& text) const;
};

// A scene video: every frame the test scene's raw samples and the two additional lines (25
// degrees ambient, 50 % humidity; the freeze flag where `freeze` answers true); the
// additional information carries the calibration, the measuring conditions, the rules and
// the iron palette. Written to path; false when writing failed.
inline bool writeSceneRv(const std::string& path, int w, int h, uint32_t fps, uint32_t frames,
                         std::vector<MeasureRule> rules, std::function<bool(uint32_t)> freeze = {})
{
    rvfix::RvSpec spec;
    spec.width = uint32_t(w);
    spec.height = uint32_t(h);
    spec.fps = fps;
    spec.frames = frames;
    // Rendered once and reused, so the frames of the file are alike except for the freeze flag.
    const RawDataInfo raw = OndraScene::renderRaw(testScene(w, h), 0, OndraScene::CalibrationConstants{},
                                                  sceneModel(), sceneExpert(), w, h);
    const std::vector<uint8_t> plain = OndraScene::makeAddLines(w, 25.0, 50.0, 0, false, 0);
    const std::vector<uint8_t> frozen = OndraScene::makeAddLines(w, 25.0, 50.0, 0, true, 0);
    // Everything is captured by value, so the function does not depend on this function's locals
    // when the writer calls it for frame k. A frame's bytes are the raw samples followed by the
    // additional lines.
    spec.frameData = [raw, plain, frozen, freeze](uint32_t k) {
        std::vector<uint8_t> bytes(raw.data.bytes(), raw.data.bytes() + raw.data.length);
        // The first test of `freeze` is needed because calling an empty std::function throws;
        // without a function no frame is frozen.
        const std::vector<uint8_t>& lines = freeze && freeze(k) ? frozen : plain;
        bytes.insert(bytes.end(), lines.begin(), lines.end());
        return bytes;
    };
    // A reference into spec, so what is set below ends up in the written file.
    StreamDataInfo& info = spec.addInfoStream;
    setTempInit(info.tempDeviceConfigParams, sceneInit());
    setModel(info.tempDeviceConfigParams, sceneModel());
    info.measureRuleInfo.rules = std::move(rules);
    info.imagePaletteParams.paletteType = ImagePaletteParameters::IronRed1;
    return rvfix::writeRv(path, spec);
}

} // namespace ctltest
