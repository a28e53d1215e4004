// The live camera set-up on the simulated camera: the video mode of both camera kinds, the
// two parameter imports and the live decoder's set-up.
#include "ControlFixture.h"

#include "platform/vexusbsdk/VexUsbSDK/Records.h"
#include "platform/vexusbsdk/VexUsbSDK/VexSim.h"
#include "platform/vexusbsdk/VexUsbSDK/VexUsbSDK.h"
#include "rvplayModule/UsbCommunicate/RvpUsbControl.h"
#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/rvPlayerControl/UvcCameraSetup.h"
#include "rvplayModule/stream/zelStreamDecoder/RealTimeDecoder.h"
#include "rvplayModule/stream/zelStreamParser/packageInParser/PackageInParser.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace ctltest;
using namespace OndraSDK;
using namespace VexRec;

namespace {

class UvcCameraSetupTest : public ::testing::Test
{
protected:
    // Each test starts from an empty simulator with stepped pace. The sleep hook does nothing, so
    // code that polls the camera runs through its waits without taking real time.
    void SetUp() override
    {
        VexSim::reset();
        VexSim::setPace(VexSim::Pace::Step);
        RvpUsbControl::setSleepForTests([](int) {});
        ASSERT_NE(USB_Init(), 0);
        OndraRVP::setLastError(0);
    }
    void TearDown() override
    {
        // The simulator and the sleep hook are shared by the whole process; clearing both keeps
        // this fixture's settings out of later tests.
        RvpUsbControl::setSleepForTests({});
        VexSim::reset();
    }

    // Adds the camera, logs in by its serial and returns the user handle. It makes a new m_config
    // each time, so settings from an earlier case cannot satisfy a later check.
    int32_t login(const VexSim::SimDevice& d)
    {
        m_device = VexSim::addDevice(d);
        std::vector<uint8_t> rec(Login::Size, 0), result(LoginResult::Size, 0);
        wr32(rec.data(), Login::SizeField, Login::Size);
        wrText(rec.data(), Login::Serial, Login::SerialLen, d.serial);
        m_config = std::make_shared<ZelRVDataConfig>();
        // The version type is 0 for the FPGA camera and 1 for the standard one.
        m_config->setDeviceVersionType(d.fpga ? 0 : 1);
        const int32_t user = USB_Login(rec.data(), result.data());
        // Drops the calls made by the login, so lastSet and callCount see what the code under test
        // sends.
        VexSim::clearCallLog();
        return user;
    }
    // Finds the newest write of a command by walking the log backwards, or gives nullptr if it was
    // not sent. The pointer leads into m_log, which the next call replaces, so use a result before
    // asking for another.
    const VexSim::CallRecord* lastSet(unsigned command)
    {
        m_log = VexSim::callLog();
        for (auto it = m_log.rbegin(); it != m_log.rend(); ++it)
            if (it->function == "USB_SetDeviceConfig" && it->command == command)
                return &*it;
        return nullptr;
    }
    // For tests that loop over several cameras. It repeats the simulator part of SetUp; the sleep
    // hook and the last error stay as they are.
    void reset()
    {
        VexSim::reset();
        VexSim::setPace(VexSim::Pace::Step);
        ASSERT_NE(USB_Init(), 0);
    }

    int32_t m_device = 0;
    std::shared_ptr<ZelRVDataConfig> m_config;
    std::vector<VexSim::CallRecord> m_log;
};

} // namespace

TEST(UvcCameraSetupMaps, CodingTypesPalettesAndTexts)
{
    EXPECT_EQ(UvcCameraSetup::codingTypeOf(1u), 1u);
    EXPECT_EQ(UvcCameraSetup::codingTypeOf(1u << 8), 9u);
    // The mask has bits 0 and 8 set. Bit 0 wins, giving type 1 and not 9; a mask without bits
    // gives 1 as well.
    EXPECT_EQ(UvcCameraSetup::codingTypeOf(1u | 1u << 8), 1u);
    EXPECT_EQ(UvcCameraSetup::codingTypeOf(0), 1u);
    // The last three codes, 0, 1 and 23, have no palette of their own and fall back to type 1.
    const std::map<uint32_t, uint32_t> palettes = {{2, 4},   {10, 7},  {11, 3},  {12, 8},  {13, 13}, {14, 14},
                                                   {15, 11}, {16, 9},  {17, 10}, {18, 2},  {19, 15}, {20, 5},
                                                   {21, 6},  {22, 12}, {25, 16}, {0, 1},   {1, 1},   {23, 1}};
    for (const auto& [code, type] : palettes)
        EXPECT_EQ(UvcCameraSetup::paletteTypeOf(code), type) << code;
    // Codes 5 and 9 share type 134. Codes 0 and 13 lie just outside the table and give 1.
    const std::map<uint32_t, uint32_t> alarms = {{1, 130}, {2, 129}, {3, 131}, {4, 132}, {5, 134}, {9, 134},
                                                 {10, 133}, {11, 135}, {12, 257}, {0, 1},  {13, 1}};
    for (const auto& [code, type] : alarms)
        EXPECT_EQ(UvcCameraSetup::alarmPaletteTypeOf(code), type) << code;
    LogLines log;
    EXPECT_EQ(UvcCameraSetup::getShortDeviceSerialNumber("123456789"), "123456789");
    EXPECT_TRUE(log.contains("strSerialNumber  length < 9 !!! --- strSerialNumber = 9"));
    // Ten characters go in and the last nine are kept, so the leading 0 is dropped.
    EXPECT_EQ(UvcCameraSetup::getShortDeviceSerialNumber("0123456789"), "123456789");
    // The model is what stands before the last 21 characters. Exactly 21 leave nothing; the next
    // text has 28, so the first 7 remain.
    EXPECT_EQ(UvcCameraSetup::modelText(std::string(21, 'x')), "");
    EXPECT_EQ(UvcCameraSetup::modelText("MODEL-A" + std::string(21, 'x')), "MODEL-A");
}

TEST_F(UvcCameraSetupTest, StandardVideoMode)
{
    // w and h are the raw picture, uw and uh the size asked of the camera. In these rows uh is
    // twice h plus 8: 2 * 512 + 8 = 1032 and 2 * 192 + 8 = 392.
    struct Case { const char* name; uint32_t mask; uint8_t rawType; bool dropCaps; uint32_t coding; int w, h, uw, uh, fps; bool ok; };
    // Raw type 7 ignores the camera's own 640 x 512 at 30 and falls back to 256 x 192 at 25. The
    // last row offers a single 320 x 240 mode, so 640 x 1032 finds no match; its empty mask still
    // sends coding type 1.
    const Case cases[] = {
        {"tables", 1, 1, false, 1, 640, 512, 640, 1032, 30, true},
        {"type 9", 1u << 8, 1, false, 9, 640, 512, 640, 1032, 30, true},
        {"missing raw type", 1 | 1u << 8, 7, false, 1, 256, 192, 256, 392, 25, true},
        {"no matching capability", 0, 1, true, 1, 640, 512, 640, 1032, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        VexSim::SimDevice d = VexSim::standardDevice("S1", 640, 512, 30);
        d.codingMask = c.mask;
        d.rawType = c.rawType;
        if (c.dropCaps)
            d.videoCaps = {{320, 240}};
        const int32_t user = login(d);
        LogLines log;
        EXPECT_EQ(UvcCameraSetup::setCurrentVideoParam(user, *m_config), c.ok);
        // Checked before the branch on c.ok: the coding type is sent and both resolutions are
        // stored even when no capability matches. The pointer must not be used after lastSet(3004)
        // below, which replaces the log it points into.
        const VexSim::CallRecord* stream = lastSet(2039);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->input.at(4), c.coding);
        EXPECT_EQ(m_config->rawResolution().width, c.w);
        EXPECT_EQ(m_config->rawResolution().height, c.h);
        EXPECT_EQ(m_config->unpackedResolution().width, c.uw);
        EXPECT_EQ(m_config->unpackedResolution().height, c.uh);
        EXPECT_TRUE(log.contains("set Device tongdao Resolution:  width = " + std::to_string(c.uw) +
                                 ", height = " + std::to_string(c.uh)));
        const VexSim::CallRecord* video = lastSet(3004);
        // Without a matching capability the error is 0x63EA and the video mode is never written to
        // the camera.
        if (!c.ok) {
            EXPECT_EQ(OndraRVP::lastError(), 0x63EA);
            EXPECT_EQ(video, nullptr);
            continue;
        }
        ASSERT_NE(video, nullptr);
        const uint8_t* p = video->input.data();
        EXPECT_EQ(rd32(p, 0), 103u);
        // The camera is sent the unpacked size, not the raw one, with width, height and rate at
        // bytes 4, 8 and 12.
        EXPECT_EQ(rd32(p, 4), uint32_t(c.uw));
        EXPECT_EQ(rd32(p, 8), uint32_t(c.uh));
        EXPECT_EQ(rd32(p, 12), uint32_t(c.fps));
    }
}

TEST_F(UvcCameraSetupTest, FpgaVideoModeWaitsTheFpgaWay)
{
    const int32_t user = login(VexSim::fpgaDevice("F1"));
    // The read's wait sees 0; the FPGA wait after the write sees 2 for ever and counts it busy.
    VexSim::scriptCommandState({0, 2}, true);
    // Succeeds although the wait after the write never sees the camera become ready; running out
    // of polls is not treated as a failure.
    ASSERT_TRUE(UvcCameraSetup::setCurrentVideoParamFpga(user, *m_config));
    const VexSim::CallRecord* video = lastSet(3004);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(rd32(video->input.data(), 4), 256u);
    EXPECT_EQ(rd32(video->input.data(), 8), 392u);
    EXPECT_EQ(rd32(video->input.data(), 12), 25u);
    // One poll for the read, which sees 0 at once, and 61 for the FPGA wait, which keeps seeing 2.
    EXPECT_EQ(VexSim::callCount("USB_GetCommandState"), 62u);
    EXPECT_EQ(m_config->rawResolution().width, 256);
    EXPECT_EQ(m_config->rawResolution().height, 192);
    EXPECT_EQ(m_config->unpackedResolution().height, 392);
}

TEST_F(UvcCameraSetupTest, FpgaImport)
{
    struct Case { uint8_t range; int32_t low, high; };
    // Codes 1 to 4 each have a fixed range in degrees. 0 and 5 lie on either side of the table and
    // give 0 to 0, and the import still succeeds.
    for (const Case c : {Case{1, 30, 45}, Case{2, -20, 150}, Case{3, 100, 350}, Case{4, 0, 400}, Case{0, 0, 0},
                         Case{5, 0, 0}}) {
        SCOPED_TRACE(int(c.range));
        reset();
        VexSim::SimDevice d = VexSim::fpgaDevice("F1");
        d.range = c.range;
        // Hundredths become fixed point: 0.95 * 65536 = 62259.2, cut to 62259, and a distance of
        // 1.50 * 8192 = 12288.
        d.emissivity100 = 95;
        d.distance100 = 150;
        d.agcUpper = 10.0;   // reversed: the lower value comes as the upper one
        d.agcLower = 60.0;
        d.textD = "FPGA-MODEL" + std::string(21, 'z');
        // The short serial is the last nine characters, 123456789, so the prefix and the 0 are
        // lost.
        d.serialText = "SERIAL-0123456789";
        const int32_t user = login(d);
        // Set by hand, because the video mode step that stores the raw resolution is not run in
        // this test.
        m_config->setRawResolution(mResolution{256, 192});
        ASSERT_TRUE(UvcCameraSetup::importFpga(user, *m_config));
        const MeasureRuleInfo rules = m_config->measureRuleInfo();
        ASSERT_EQ(rules.rules.size(), 1u);
        const MeasureRule& g = rules.rules[0];
        EXPECT_EQ(g.name, "G");
        EXPECT_EQ(g.type, 1);
        // 20 degrees at 8192 steps per degree. The ambient and optical temperatures below have the
        // same value.
        EXPECT_EQ(g.reflectedTemperature, 163840);
        EXPECT_EQ(g.emissivity, 62259);
        EXPECT_EQ(g.distance, 12288);
        const RVDataSettings s = m_config->settings();
        EXPECT_EQ(s.measureModelParams.iAmbientTempd3, 163840);
        EXPECT_EQ(s.measureModelParams.u8Humidity, 50);
        // 8192 stands for a transmittance of 1.0.
        EXPECT_EQ(s.measureModelParams.iOpticalTransmittanced3, 8192);
        EXPECT_EQ(s.measureModelParams.iOpticalTempd3, 163840);
        EXPECT_EQ(s.tempInitParams.algorithmVersion, 1);
        EXPECT_EQ(s.tempInitParams.codeField, 83);
        EXPECT_EQ(s.tempInitParams.lensScale, 512);
        EXPECT_EQ(s.tempInitParams.flag, 1);
        EXPECT_EQ(s.deviceInfo.opticsCode, 17);
        EXPECT_EQ(s.deviceInfo.lens, 960);
        EXPECT_EQ(s.deviceInfo.opticsRatio, 512);
        EXPECT_EQ(s.imageISPParams.ispLevel, 1);
        EXPECT_EQ(s.imageISPParams.denoiseMode, 1);
        EXPECT_EQ(s.imageISPParams.temporalDenoise, 50);
        EXPECT_EQ(s.imageISPParams.spatialDenoise, 50);
        EXPECT_EQ(s.imageISPParams.ispFlag, 0);
        EXPECT_EQ(s.imageISPParams.brightness, 50);
        EXPECT_EQ(s.imageISPParams.contrast, 50);
        EXPECT_EQ(s.imageISPParams.sharpness, 50);
        // The range ends use 512 steps per degree, unlike the 8192 of the other temperatures: 30
        // becomes 15360.
        EXPECT_EQ(s.deviceInfo.rangeLow, c.low * 512);
        EXPECT_EQ(s.deviceInfo.rangeHigh, c.high * 512);
        EXPECT_EQ(s.deviceInfo.model, "FPGA-MODEL");
        EXPECT_EQ(s.deviceInfo.serialNumber, "123456789");
        // The camera's upper field held 10 and its lower field 60, yet the stored pair is in
        // rising order, 10 then 60.
        EXPECT_EQ(s.imageISPParams.agcLowTemperature, 10 * 8192);
        EXPECT_EQ(s.imageISPParams.agcHighTemperature, 60 * 8192);
        EXPECT_EQ(s.tempInitParams.calibrationData.length, VexSim::device(m_device)->calibrationFile.size());
    }
    {
        reset();
        const int32_t user = login(VexSim::fpgaDevice("F1"));
        // A failed read of the enhancement values is logged but does not stop the import. The
        // palette is then 1 and the upper gain temperature -100 degrees.
        VexSim::failCommand(2026, 4);
        LogLines log;
        ASSERT_TRUE(UvcCameraSetup::importFpga(user, *m_config));
        EXPECT_TRUE(log.contains("Get Image enhancement param failed."));
        EXPECT_EQ(m_config->settings().imagePaletteParams.paletteType, 1u);
        EXPECT_EQ(m_config->settings().imageISPParams.agcHighTemperature, -100 * 8192);
    }
    {
        reset();
        VexSim::SimDevice d = VexSim::fpgaDevice("F1");
        // An empty calibration file, in contrast, fails the whole import with 0x63EC.
        d.calibrationFile.clear();
        const int32_t user = login(d);
        EXPECT_FALSE(UvcCameraSetup::importFpga(user, *m_config));
        EXPECT_EQ(OndraRVP::lastError(), 0x63EC);
    }
}

TEST_F(UvcCameraSetupTest, StandardImport)
{
    VexSim::SimDevice d = VexSim::standardDevice("S1", 640, 512, 30);
    d.compression = 1;
    // The value 1 must turn up twice: at the end of the log line and as the decoder's decode
    // state.
    d.emissivity100 = 95;
    d.distance100 = 150;
    d.range = 3;
    d.upperLimit = 350;
    d.lowerLimit = 100;
    // 24 characters: the first three are the model, and the last nine, all q, are the short
    // serial.
    d.serialText = "ABC" + std::string(21, 'q');
    d.lensCode = 5;
    d.calibrationFile.assign(9000, 0x3C);
    // Alarm code 2 gives palette type 129, as in the alarm table above, and this is the type
    // stored at the end although paletteIndex is set too.
    d.alarmPalette = 2;
    d.alarm108 = offsetTenths(40.0);
    d.alarm112 = offsetTenths(35.5);
    // The two gain selectors get different values, so a mix-up between them would show in agcFlag
    // and agcMode.
    d.agcAlgorithm = 2;
    d.agcMode = 1;
    d.agcUpper = 70.0;
    d.agcLower = 5.0;
    d.ispArchive.assign(300 * 1024, 0x42);
    // Both level values are in tenths and are stored one unit lower: 305 becomes 29.5 degrees,
    // times 8192, and 455 becomes 44.5, times 64. The palette index also drops by one, from 4 to
    // 3.
    d.value120 = 305;
    d.value116 = 455;
    d.paletteIndex = 4;
    const int32_t user = login(d);
    m_config->setRawResolution(mResolution{640, 512});
    // Two rules are present before the import. Rule 0 takes the camera's emissivity and distance,
    // while rule 1 must keep the values sceneRule gave it.
    m_config->addNormalMeasureInfo(sceneRule(4, 0, {{1, 1}, {9, 9}}));
    m_config->addNormalMeasureInfo(sceneRule(4, 1, {{1, 1}, {9, 9}}));
    auto decoder = std::make_shared<RealTimeDecoder>(m_config);
    PackageInParser parser;
    parser.setDataConfig(m_config);
    LogLines log;
    ASSERT_TRUE(UvcCameraSetup::importStandard(user, *m_config, *decoder, parser));
    EXPECT_TRUE(log.contains("yasuo!!!!!! ----1"));
    EXPECT_EQ(decoder->decodeState(), 1);
    const MeasureRuleInfo rules = m_config->measureRuleInfo();
    for (const MeasureRule& r : rules.rules) {
        EXPECT_EQ(r.emissivity, r.id == 0 ? 62259 : sceneRule(4, 1, {}).emissivity) << r.id;
        EXPECT_EQ(r.distance, r.id == 0 ? 12288 : sceneRule(4, 1, {}).distance) << r.id;
    }
    const RVDataSettings s = m_config->settings();
    // The camera's range selector (byte 10) is its range type: its range 3 is 100 .. 350.
    EXPECT_EQ(s.deviceInfo.rangeIndex, 3);
    EXPECT_EQ(s.deviceInfo.rangeLow, 100 * 512);
    EXPECT_EQ(s.deviceInfo.rangeHigh, 350 * 512);
    EXPECT_EQ(s.deviceInfo.model, "ABC");
    EXPECT_EQ(s.deviceInfo.serialNumber, std::string(9, 'q'));
    EXPECT_EQ(s.deviceInfo.digitalZoom, 435);
    // Stops here if the length is wrong, because the next line reads the last byte, index 8999.
    ASSERT_EQ(s.tempInitParams.calibrationData.length, 9000u);
    EXPECT_EQ(s.tempInitParams.calibrationData.bytes()[8999], 0x3C);
    EXPECT_EQ(s.imagePaletteParams.paletteType, 129u);
    EXPECT_EQ(s.imagePaletteParams.colorLowTemperature, int32_t(35.5 * 8192));
    EXPECT_EQ(s.imagePaletteParams.colorHighTemperature, 40 * 8192);
    EXPECT_EQ(s.imageISPParams.agcFlag, 1);
    EXPECT_EQ(s.imageISPParams.agcMode, 2);
    EXPECT_EQ(s.imageISPParams.agcLowTemperature, 5 * 8192);
    EXPECT_EQ(s.imageISPParams.agcHighTemperature, 70 * 8192);
    EXPECT_EQ(s.imageISPParams.ispData.length, 300u * 1024);
    EXPECT_EQ(s.imagePaletteParams.levelTemperature, int32_t((30.5 - 1) * 8192));
    EXPECT_EQ(s.imagePaletteParams.levelSpan, int32_t((45.5 - 1) * 64));
    EXPECT_EQ(s.imagePaletteParams.levelValue, 3);

    // Texts: a serial of 21 characters gives no model; the second text is then used.
    struct Texts { std::string serial, second, model, shortSerial; };
    const Texts texts[] = {
        {std::string(21, 's'), "SECOND" + std::string(21, 't'), "SECOND", std::string(9, 's')},
        {"123456789", "", "", "123456789"},
        {"0123456789", "", "", "123456789"},
    };
    for (const Texts& t : texts) {
        // Changes the camera while the user stays logged in, so each round imports over the
        // settings of the round before. Old texts and the old zoom of 435 must be replaced, not
        // kept.
        VexSim::update(m_device, [&](VexSim::SimDevice& dev) {
            dev.serialText = t.serial;
            dev.textD = t.second;
            dev.lensCode = 7;
        });
        ASSERT_TRUE(UvcCameraSetup::importStandard(user, *m_config, *decoder, parser));
        EXPECT_EQ(m_config->settings().deviceInfo.model, t.model);
        EXPECT_EQ(m_config->settings().deviceInfo.serialNumber, t.shortSerial);
        EXPECT_EQ(m_config->settings().deviceInfo.digitalZoom, 0);
    }

    // An archive reported longer than the camera wrote reads as zeros past what it wrote, also
    // after a longer archive was read before it.
    VexSim::update(m_device, [](VexSim::SimDevice& dev) { dev.ispArchive.assign(1000, 0x17); });
    // The camera reports 512000 bytes but writes 1000. The archive before was 300 KiB of 0x42, so
    // a buffer reused without clearing would show those bytes; the last check wants 511000 zeros.
    VexSim::reportLength(2066, 500 * 1024);
    ASSERT_TRUE(UvcCameraSetup::importStandard(user, *m_config, *decoder, parser));
    const RVDataSettings shortArchive = m_config->settings();
    const SharedBlock& isp = shortArchive.imageISPParams.ispData;
    ASSERT_EQ(isp.length, 500u * 1024);
    EXPECT_EQ(std::count(isp.bytes(), isp.bytes() + 1000, 0x17), 1000);
    EXPECT_EQ(std::count(isp.bytes() + 1000, isp.bytes() + isp.length, 0), std::ptrdiff_t(isp.length - 1000));
}

TEST_F(UvcCameraSetupTest, LiveDecoderSetUp)
{
    VexSim::SimDevice d = VexSim::standardDevice("S1", 640, 512, 30);
    d.reflectedSwitch = 1;
    d.reflected = 33.5;
    // Humidity comes in tenths of a percent and is cut to whole percent: 655 gives 65.
    d.humidity10 = 655;
    // 0.9 * 8192 = 7372.8, stored as 7372.
    d.transmittance100 = 90;
    d.opticalTemperature = 27.0;
    d.algorithmVersion = 3;
    d.lensCode = 3;
    d.coefficientSwitch = 1;
    // The first and last of the eight are set and checked, so a shifted or shortened copy would be
    // noticed.
    d.coefficients = {1.5f, 2.5f, 0, 0, 0, 0, 0, -4.25f};
    // The three values become the optics code 21, the lens value 15 << 6 = 960 and the ratio 3000
    // / 1000 << 9 = 1536.
    d.calibrationValues = {21, 15, 3000};
    d.brightness = 61;
    d.contrast = 39;
    d.dnrSwitch = 1;
    // One percent in fixed point is 0.01 * 65536 = 655.36, which is the 655 expected below.
    d.emissivity100 = 0;   // refused by the temperature layer: kept at 1
    const int32_t user = login(d);
    auto decoder = std::make_shared<RealTimeDecoder>(m_config);
    BasicThermometryParam basic;
    // The basic record is read here and handed to the set-up, which takes the reflected
    // temperature and emissivity from it.
    ASSERT_TRUE(RvpUsbControl::getBasicTempParam(user, basic));
    ASSERT_TRUE(decoder->initLiveDataConfig(user, mResolution{640, 512}, 1, basic));
    MeasureRuleInfo rules = m_config->measureRuleInfo();
    // The configuration had no rules, so the set-up made one covering the picture; its last point
    // is at x = 640 - 1.
    ASSERT_EQ(rules.rules.size(), 1u);
    EXPECT_EQ(rules.rules[0].name, "G");
    EXPECT_EQ(rules.rules[0].reflectedTemperature, int32_t(33.5 * 8192));
    EXPECT_EQ(rules.rules[0].emissivity, 655);
    EXPECT_EQ(rules.rules[0].points.back().x, 639);
    RVDataSettings s = m_config->settings();
    EXPECT_EQ(s.measureModelParams.iAmbientTempd3, 163840);
    EXPECT_EQ(s.measureModelParams.u8Humidity, 65);
    EXPECT_EQ(s.measureModelParams.iOpticalTransmittanced3, int32_t(0.9 * 8192));
    EXPECT_EQ(s.measureModelParams.iOpticalTempd3, 27 * 8192);
    EXPECT_EQ(s.tempInitParams.algorithmVersion, 3);
    EXPECT_EQ(s.tempInitParams.lensScale, 1024);
    EXPECT_EQ(s.tempInitParams.flag, 1);
    EXPECT_EQ(s.tempInitParams.coefficientSwitch, 1);
    EXPECT_FLOAT_EQ(s.tempInitParams.coefficients[0], 1.5f);
    EXPECT_FLOAT_EQ(s.tempInitParams.coefficients[7], -4.25f);
    EXPECT_EQ(s.deviceInfo.opticsCode, 21);
    EXPECT_EQ(s.deviceInfo.lens, 15 << 6);
    EXPECT_EQ(s.deviceInfo.opticsRatio, 3 << 9);
    EXPECT_EQ(s.imagePaletteParams.paletteType, 14u);
    EXPECT_EQ(s.imageISPParams.brightness, 61);
    EXPECT_EQ(s.imageISPParams.contrast, 39);
    EXPECT_EQ(s.imageISPParams.ispFlag, 1);
    EXPECT_EQ(s.imageISPParams.agcMode, 1);

    // A second set-up keeps the existing rule; an unknown version is 1 with code 83; failing
    // brightness and contrast give 50; the user's gain stays.
    VexSim::update(m_device, [](VexSim::SimDevice& dev) {
        // Version 7 is not one the set-up knows, in contrast to the 3 used above, which was kept.
        dev.algorithmVersion = 7;
        dev.reflectedSwitch = 0;
    });
    // Set after the first set-up, which really read 61 and 39. The 50s below therefore show that a
    // failed read replaces the older values and does not keep them.
    VexSim::failCommand(2018, 4);
    VexSim::failCommand(2020, 4);
    // A gain mode chosen by the user, which the second set-up must not put back to the 1 of the
    // first.
    m_config->setAgcMode(AGCParameters::AGCMode(3));
    ASSERT_TRUE(decoder->initLiveDataConfig(user, mResolution{640, 512}, 0, basic));
    rules = m_config->measureRuleInfo();
    EXPECT_EQ(rules.rules.size(), 1u);
    s = m_config->settings();
    EXPECT_EQ(s.tempInitParams.algorithmVersion, 1);
    EXPECT_EQ(s.tempInitParams.codeField, 83);
    EXPECT_EQ(s.imageISPParams.brightness, 50);
    EXPECT_EQ(s.imageISPParams.contrast, 50);
    EXPECT_EQ(s.imageISPParams.agcMode, 3);

    // Without the reflected switch a new "G" takes 20 degrees.
    m_config->setMeasureRuleInfo(MeasureRuleInfo{});
    // Read again, because basic was filled while the reflected switch was still on and would bring
    // 33.5 degrees back.
    BasicThermometryParam plain;
    ASSERT_TRUE(RvpUsbControl::getBasicTempParam(user, plain));
    ASSERT_TRUE(decoder->initLiveDataConfig(user, mResolution{640, 512}, 0, plain));
    EXPECT_EQ(m_config->measureRuleInfo().rules.at(0).reflectedTemperature, 163840);
}

// Values a camera reports beyond what it can mean are kept at the nearest bound (and logged)
// before they are converted: a distance of 42.9 million metres once overflowed the rule's
// fixed point.
TEST_F(UvcCameraSetupTest, OutOfRangeCameraValuesAreBoundedAndLogged)
{
    // One case overwrites one 4-byte field at offset in the record of command; logged is the name
    // the log must then contain.
    struct Field { unsigned command; size_t offset; uint32_t value; const char* logged; };
    // 4294967280 when read as unsigned, but -16 when read as signed, so it tests the upper bound
    // or the lower one depending on how a field is read.
    const uint32_t huge = 0xFFFFFFF0u;
    const Field fields[] = {
        {2030, Basic::Distance, huge, "camera distance"},
        {2030, Basic::Upper, huge, "camera range high"},
        {2030, Basic::Lower, huge, "camera range low"},
        {2030, Basic::Reflected, huge, "camera reflected temperature"},
        {2030, Basic::Humidity, huge, "camera humidity"},
        {2030, Basic::Transmittance, huge, "camera transmittance"},
        {2030, Basic::OpticalTemp, huge, "camera optics temperature"},
        {2080, Enhance::AgcUpper, huge, "camera gain high"},
        {2080, Enhance::AgcLower, huge, "camera gain low"},
        {2080, Enhance::Alarm1, huge, "camera alarm high"},
        {2080, Enhance::Alarm2, huge, "camera alarm low"},
        {2080, Enhance::Value120, huge, "camera level temperature"},
        {2080, Enhance::Value116, huge, "camera level span"},
        {2072, Lens::Cal2, huge, "camera lens value"},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.logged);
        reset();
        VexSim::SimDevice d = VexSim::standardDevice("S1", 64, 48, 25);
        // These three settings turn on the reflected temperature, the alarm palette and the level,
        // so that their fields are converted and can be bounded.
        d.reflectedSwitch = 1;
        d.alarmPalette = 2;
        d.value120 = 305;
        // Starts from the camera's own valid record, so the one patched field is what the case
        // tests.
        std::vector<uint8_t> record = VexSim::recordOf(d, f.command);
        // The patch writes four bytes, so the record must reach at least that far.
        ASSERT_GE(record.size(), f.offset + 4);
        wr32(record.data(), f.offset, f.value);
        // The patched bytes take the place of the record the simulator would build. This has to
        // happen before login, which hands the device over.
        d.rawRecords[f.command] = record;
        const int32_t user = login(d);
        m_config->setRawResolution(mResolution{64, 48});
        auto decoder = std::make_shared<RealTimeDecoder>(m_config);
        PackageInParser parser;
        parser.setDataConfig(m_config);
        LogLines log;
        // An impossible value does not fail the import; it is bounded, logged and used.
        ASSERT_TRUE(UvcCameraSetup::importStandard(user, *m_config, *decoder, parser));
        EXPECT_TRUE(log.contains(f.logged));
        const RVDataSettings s = m_config->settings();
        const MeasureRuleInfo rules = m_config->measureRuleInfo();
        // Guards the access to rule 0. This test adds no rule itself, so the import has to supply
        // one.
        ASSERT_FALSE(rules.rules.empty());
        const MeasureRule& g = rules.rules[0];
        // Every converted value is the bound's (or the camera's own sound value).
        EXPECT_EQ(g.distance, f.offset == Basic::Distance && f.command == 2030 ? 10000 * 8192 : 12288);
        for (const int32_t t : {g.reflectedTemperature, s.measureModelParams.iOpticalTempd3,
                                s.imagePaletteParams.colorLowTemperature, s.imagePaletteParams.colorHighTemperature,
                                s.imageISPParams.agcLowTemperature, s.imageISPParams.agcHighTemperature,
                                s.imagePaletteParams.levelTemperature}) {
            EXPECT_LE(t, 10000 * 8192);
            // The lower bound is -273 degrees with one degree of slack, since the level
            // temperature is stored one degree below what the camera reports.
            EXPECT_GE(t, -273 * 8192 - 8192);
        }
        // The same limit of 10000 in other scales: 512 steps per unit for the range ends and 64
        // for the level span.
        EXPECT_LE(s.deviceInfo.rangeHigh, 10000 * 512);
        EXPECT_LE(s.deviceInfo.rangeLow, 10000 * 512);
        EXPECT_LE(s.imagePaletteParams.levelSpan, 10000 * 64);
        EXPECT_LE(s.measureModelParams.u8Humidity, 100);
        // Transmittance must stay above zero and at most 8192, which is 1.0.
        EXPECT_GT(s.measureModelParams.iOpticalTransmittanced3, 0);
        EXPECT_LE(s.measureModelParams.iOpticalTransmittanced3, 8192);
        // Read as signed, the patched value is -16, and shifting it by 6 as for a normal lens
        // value would give -1024.
        EXPECT_GE(s.deviceInfo.lens, 0);
    }
}
