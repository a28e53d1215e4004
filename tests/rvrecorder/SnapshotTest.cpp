// Snapshot pictures read back through the engine's picture reader: the query's answers, the
// frame's environment record and the defaults land in their fields; unusable frames are
// refused without a file.
#include "engine/offline_bytes.h"
#include "rvrecorder/OfflineStorage.h"
#include "rvrecorder/SnapshotInfo.h"
#include "tests/fixtures/v1_picture_builder.h"
#include "tests/rvrecorder/RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <ctime>
#include <memory>

using namespace OndraRVR;

namespace {

// Stands in for the recorder's controller when a test builds a COfflineStorage. addiInfoQuery()
// hands out the same FakeQuery each time, so an answer changed through the public member is what
// the storage's next call sees. The finished notification is dropped, as no test here waits for
// it.
class SnapshotController : public RecordStorageClient
{
public:
    std::shared_ptr<AddiInfoQuery> addiInfoQuery() const override { return query; }
    const RawRecordParam& recordRequest() const override { return request; }
    void onRecordFileFinished() override {}

    std::shared_ptr<rvrtest::FakeQuery> query = std::make_shared<rvrtest::FakeQuery>();
    RawRecordParam request;
};

// The picture's bytes and the record the reader fills from them (which points into them).
struct ReadBack
{
    // Must stay unchanged for as long as `info` is read: growing or reassigning the vector may
    // move the bytes its pointers refer to.
    std::vector<uint8_t> bytes;
    std::unique_ptr<FRAME_LOAD_INFO> info{new FRAME_LOAD_INFO()};
};

// Each test gets a new fixture, so rules and parameters set on the query never reach another test.
// Within one test they stay, which matters where a loop calls build() several times.
class SnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // 16 x 6 samples of two bytes make 192 raw bytes. Two of the six lines are the camera's
        // extra ones, so the picture itself has four rows.
        frame = rvrtest::makeFrame(16, 6, 25, 0);
        jpeg = v1fix::stubJpeg(false, 3);
    }

    // Builds the picture and reads it back; fails the test when either step fails.
    void build(ReadBack& out)
    {
        // The ASSERT macros return from the function they stand in, which has to be void for that;
        // hence the result leaves through `out`.
        ASSERT_TRUE(buildSnapshotPicture(query(), frame, jpeg.data(), int32_t(jpeg.size()), out.bytes));
        ASSERT_EQ(Offline_Pic_Decompose_V2(out.bytes.data(), int32_t(out.bytes.size()), out.info.get()), 0);
    }

    rvrtest::FakeQuery& query() { return *controller.query; }

    // Writes the marker at `at` and the two values 16 and 20 bytes after it, in thousandths: 23500
    // reads back as 23.5 degrees, 45000 as 45 percent. The caller makes sure that at least the
    // four marker bytes fit.
    void putEnvironmentRecord(size_t at, int32_t milliDegrees, int32_t milliPercent)
    {
        std::vector<uint8_t>& raw = *frame.data;
        const uint8_t marker[4] = {0xDD, 0xCC, 0xBB, 0xAA};
        std::memcpy(raw.data() + at, marker, 4);
        // The second value ends 24 bytes after the marker, so a marker placed nearer to the end is
        // written without its values.
        if (at + 24 <= raw.size()) {
            offline_st_i32(raw.data() + at + 16, milliDegrees);
            offline_st_i32(raw.data() + at + 20, milliPercent);
        }
    }

    // Point i lies at (10 + i, 20 + i), so a test can tell from the coordinates which point was
    // stored. The measuring parameters keep the item's defaults.
    OndraSDK::MeasureRuleItem rule(int32_t type, int32_t id, size_t points)
    {
        OndraSDK::MeasureRuleItem r;
        r.type = type;
        r.id = id;
        r.name = "R" + std::to_string(id);
        for (size_t i = 0; i < points; ++i)
            r.points.push_back({int32_t(10 + i), int32_t(20 + i)});
        return r;
    }

    QTemporaryDir dir;
    SnapshotController controller;
    STREAM_FRAME_INFO frame;
    v1fix::Bytes jpeg;
};

} // namespace

// Checks the order in which ambient temperature and humidity are chosen: the query's value unless
// it is 0, then the frame's record, then 25 degrees and 60 percent. A reflected temperature of 0
// follows the ambient temperature found that way, so the first case expects 23.5 for both.
TEST_F(SnapshotTest, EnvironmentFromQueryRecordOrDefaults)
{
    struct Case {
        const char* name;
        int32_t queryAmbient;   // 1/8192 degree
        uint8_t queryHumidity;
        bool record;
        int32_t reflected;      // of the global rule, 1/8192
        float enviro;
        float humidity;
        float reflect;
    };
    const Case cases[] = {
        {"record where the query gives 0", 0, 0, true, 0, 23.5f, 45.0f, 23.5f},
        {"defaults without record", 0, 0, false, 0, 25.0f, 60.0f, 25.0f},
        {"query wins over the record", 8192 * 30, 50, true, 8192 * 12, 30.0f, 50.0f, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new frame for each case, since a record written for one case would still be found in
        // the next. The generated samples cannot form the marker by chance: none exceeds 0x3FFF,
        // while the marker needs bytes above that in every position.
        frame = rvrtest::makeFrame(16, 6, 25, 0);
        if (c.record)
            putEnvironmentRecord(40, 23500, 45000);
        query().environment.iAmbientTempd3 = c.queryAmbient;
        query().environment.u8Humidity = c.queryHumidity;
        query().rules.rules = {rule(1, 0, 0)};
        query().rules.rules[0].reflectedTemperature = c.reflected;
        ReadBack r;
        build(r);
        EXPECT_FLOAT_EQ(r.info->temp_cfg.enviro_temp, c.enviro);
        EXPECT_FLOAT_EQ(r.info->temp_cfg.humidity_temp, c.humidity);
        EXPECT_FLOAT_EQ(r.info->temp_cfg.reflect_temp, c.reflect);
    }
}

// Tests both sides of the limit: a marker with 39 bytes left, itself included, is passed over, and
// one with 40 bytes left is used.
TEST_F(SnapshotTest, MarkerTooCloseToTheEndIsIgnored)
{
    // The marker 39 bytes before the end: its record would run past the frame.
    frame.data->resize(frame.data->size() + 8);
    // The frame has grown from 192 to 200 bytes, so the marker lands at 161. A frame longer than
    // its size needs is still accepted by build().
    putEnvironmentRecord(frame.data->size() - 39, 0, 0);
    // Overwrites the 35 bytes behind the four marker bytes. If the record were used after all, its
    // values would be 0x11111111 thousandths, about 286331, and could not be mistaken for the
    // defaults.
    std::memset(frame.data->data() + frame.data->size() - 35, 0x11, 35);
    ReadBack r;
    build(r);
    EXPECT_FLOAT_EQ(r.info->temp_cfg.enviro_temp, 25.0f);
    EXPECT_FLOAT_EQ(r.info->temp_cfg.humidity_temp, 60.0f);

    // 40 bytes from the marker are enough.
    frame = rvrtest::makeFrame(16, 6, 25, 0);
    // 192 - 40 puts the marker at 152, so the record ends exactly with the frame.
    putEnvironmentRecord(frame.data->size() - 40, 21000, 33000);
    ReadBack exact;
    build(exact);
    EXPECT_FLOAT_EQ(exact.info->temp_cfg.enviro_temp, 21.0f);
    EXPECT_FLOAT_EQ(exact.info->temp_cfg.humidity_temp, 33.0f);
}

// Goes past each limit by a known amount and gives each rule its own id, so the checks show which
// entries and points were dropped as well as how many are left.
TEST_F(SnapshotTest, RulesAreListedByTypeAndCutTo255EntriesAndTenPoints)
{
    // Ids 0 to 255 are 256 point rules, one more than the list takes; the rule with id 255 is the
    // one that has to go.
    for (int i = 0; i < 256; ++i)
        query().rules.rules.push_back(rule(2, i, 1));
    query().rules.rules.push_back(rule(3, 7, 2));
    query().rules.rules.push_back(rule(4, 8, 2));
    query().rules.rules.push_back(rule(5, 9, 12));
    query().rules.rules.push_back(rule(1, 10, 0));   // global: not stored
    query().rules.rules.push_back(rule(9, 11, 1));   // unknown: not stored
    query().rules.rules.back().name = "ignored";
    // 42 bytes in UTF-8, since Ä takes two. The cut at 32 keeps Ä and 30 x, which fills the field
    // without a terminating zero, so the check below reads it with an explicit length.
    query().rules.rules[0].name = "Ä" + std::string(40, 'x');
    ReadBack r;
    build(r);
    EXPECT_EQ(r.info->rule_cnt[OFFLINE_RULE_POINT], 255u);
    EXPECT_EQ(r.info->rule_cnt[OFFLINE_RULE_LINE], 1u);
    EXPECT_EQ(r.info->rule_cnt[OFFLINE_RULE_POLYGON], 2u);
    EXPECT_EQ(r.info->rule_cnt[OFFLINE_RULE_ELLIPSE], 0u);

    const uint8_t* point = r.info->rules[OFFLINE_RULE_POINT][0].bytes;
    EXPECT_EQ(point[OFFLINE_RULE_ID], 0);
    EXPECT_EQ(point[1], 1);
    EXPECT_EQ(point[2], 0);
    EXPECT_EQ(point[3], 1);
    // The name is cut to its 32-byte field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(point + OFFLINE_RULE_NAME), 32),
              ("Ä" + std::string(40, 'x')).substr(0, 32));
    // The last place holds id 254: rules keep the order of the query, and the surplus is cut from
    // the end.
    EXPECT_EQ(r.info->rules[OFFLINE_RULE_POINT][254].bytes[OFFLINE_RULE_ID], 254);
    EXPECT_EQ(r.info->rules[OFFLINE_RULE_LINE][0].bytes[OFFLINE_RULE_REGION_TYPE], 2);

    // Types 4 and 5 share the polygon list in the order they were given; the region type byte, 1
    // or 4, tells them apart.
    const uint8_t* rect = r.info->rules[OFFLINE_RULE_POLYGON][0].bytes;
    const uint8_t* poly = r.info->rules[OFFLINE_RULE_POLYGON][1].bytes;
    EXPECT_EQ(rect[OFFLINE_RULE_REGION_TYPE], 1);
    EXPECT_EQ(poly[OFFLINE_RULE_REGION_TYPE], 4);
    EXPECT_EQ(offline_ld_u32(poly + OFFLINE_RULE_POINT_COUNT), 10u);
    // A stored point is two 16-bit numbers, four bytes in all, so the tenth starts at 4 * 9 = 36.
    // It is (10 + 9, 20 + 9), the last one kept of the twelve given.
    EXPECT_EQ(offline_ld_u16(poly + OFFLINE_RULE_POINTS + 4 * 9), 19);
    EXPECT_EQ(offline_ld_u16(poly + OFFLINE_RULE_POINTS + 4 * 9 + 2), 29);
}

// The global rule sets the picture's own parameters in both modes. Only in mode 2 does it also
// replace the zero parameters of the other rules; in mode 0 these are stored as zero. Parameters a
// rule does have are kept either way.
TEST_F(SnapshotTest, GlobalRuleFillsEmptyRuleParametersInModeTwo)
{
    OndraSDK::MeasureRuleItem global = rule(1, 0, 0);
    // Emissivity counts in 1/65536, so 62259 is 0.95, while distance and temperature count in
    // 1/8192.
    global.emissivity = 62259;          // 0.95
    global.distance = 0;                // becomes 100
    global.reflectedTemperature = 8192 * 21;
    OndraSDK::MeasureRuleItem own = rule(2, 1, 1);
    own.emissivity = 32768;             // 0.5
    own.distance = 8192 * 3;
    own.reflectedTemperature = 8192 * 5;
    const OndraSDK::MeasureRuleItem empty = rule(2, 2, 1);
    // The global rule comes last, so the result must not depend on its being met before the rules
    // it fills.
    query().rules.rules = {own, empty, global};

    for (int mode : {2, 0}) {
        SCOPED_TRACE(mode);
        query().measureParamMode = mode;
        ReadBack r;
        build(r);
        EXPECT_FLOAT_EQ(r.info->temp_cfg.emission_ratio, 62259.0f / 65536.0f);
        EXPECT_FLOAT_EQ(r.info->temp_cfg.distance, 100.0f);
        EXPECT_FLOAT_EQ(r.info->temp_cfg.reflect_temp, 21.0f);
        EXPECT_FLOAT_EQ(r.info->temp_cfg.correct_temp, 0.0f);
        const uint8_t* a = r.info->rules[OFFLINE_RULE_POINT][0].bytes;
        const uint8_t* b = r.info->rules[OFFLINE_RULE_POINT][1].bytes;
        EXPECT_FLOAT_EQ(offline_ld_f32(a + OFFLINE_RULE_EMISSIVITY), 0.5f);
        EXPECT_FLOAT_EQ(offline_ld_f32(a + OFFLINE_RULE_DISTANCE), 3.0f);
        EXPECT_FLOAT_EQ(offline_ld_f32(a + OFFLINE_RULE_REFLECT), 5.0f);
        const bool filled = mode == 2;
        EXPECT_FLOAT_EQ(offline_ld_f32(b + OFFLINE_RULE_EMISSIVITY), filled ? 62259.0f / 65536.0f : 0.0f);
        // The filled distance is 100, not 0: the global rule's replacement value is what gets
        // passed on.
        EXPECT_FLOAT_EQ(offline_ld_f32(b + OFFLINE_RULE_DISTANCE), filled ? 100.0f : 0.0f);
        EXPECT_FLOAT_EQ(offline_ld_f32(b + OFFLINE_RULE_REFLECT), filled ? 21.0f : 0.0f);
    }
}

// Types outside 1 to 17 give 13, the code that 14 and 17 have as well. 257 and 264 would give 0
// and 11, the codes of types 1 and 8, if the type were cut to its low byte.
TEST(SnapshotPalette, CodeTable)
{
    const std::pair<uint32_t, uint8_t> table[] = {
        {1, 0}, {2, 17}, {3, 10}, {4, 1}, {5, 19}, {6, 20}, {7, 9}, {8, 11}, {9, 15}, {10, 16}, {11, 16},
        {12, 21}, {13, 12}, {14, 13}, {15, 18}, {16, 24}, {17, 13}, {0, 13}, {129, 13}, {257, 13}, {264, 13},
    };
    for (const auto& [type, code] : table)
        EXPECT_EQ(snapshotPaletteCode(type), code) << type;
}

// Gives nearly every value a different number, so that one landing in another's field shows up in
// the checks.
TEST_F(SnapshotTest, DeviceAgcPaletteRangeCalibrationAndOpticsLandInTheirFields)
{
    query().palette.paletteType = 14;
    query().agc.mode = OndraSDK::AGCParameters::ManualMode;
    query().agc.algoType = OndraSDK::AGCParameters::PlateauAlgo;
    query().agc.reserved[0] = 8192 * 15;   // manual low
    query().agc.reserved[1] = 8192 * 40;   // manual high
    // 66 characters, of which the picture keeps the first 48.
    query().device.model = "Model " + std::string(60, 'm');
    query().device.serialNumber = "SN-42";
    query().device.rangeIndex = 3;
    // The range limits count in 1/512 degree, unlike the 1/8192 of the other temperatures: -20 *
    // 512 = -10240 reads back as -20.0.
    query().device.rangeLow = -20 * 512;
    query().device.rangeHigh = 150 * 512;
    query().tempInit.switchByte = 9;
    query().tempInit.algorithmVersion = 4;
    const std::vector<uint8_t> calibration = v1fix::pattern(300, 5);
    query().tempInit.calibrationData.assign(calibration.data(), calibration.size());
    query().environment.iOpticalTransmittanced3 = 0;        // becomes 1.0
    query().environment.iOpticalTempd3 = 8192 * 31;
    // Year, month, day, hour, minute and second sit at indexes 0, 1, 3, 4, 5 and 6; index 2 is not
    // part of the expected time.
    frame.header->AbsTime[0] = 2024;
    frame.header->AbsTime[1] = 9;
    frame.header->AbsTime[3] = 26;
    frame.header->AbsTime[4] = 8;
    frame.header->AbsTime[5] = 15;
    frame.header->AbsTime[6] = 2;

    ReadBack r;
    build(r);
    const FRAME_LOAD_INFO& i = *r.info;
    EXPECT_EQ(i.palette_info[0], 13);
    EXPECT_EQ(i.agc_param.tempagcMode, 2);
    EXPECT_EQ(i.agc_param.agcMode2, 2);
    EXPECT_FLOAT_EQ(i.agc_param.LowTemperature, 15.0f);
    EXPECT_FLOAT_EQ(i.agc_param.HighTemperature, 40.0f);
    EXPECT_EQ(i.temp_cfg.reserved0[3], 3);
    EXPECT_EQ(i.temp_cfg.reserved0[10], 1);
    EXPECT_FLOAT_EQ(i.temp_range.temprange_low_temperature, -20.0f);
    EXPECT_FLOAT_EQ(i.temp_range.temprange_high_temperature, 150.0f);

    EXPECT_EQ(std::string(reinterpret_cast<const char*>(i.device_info)), query().device.model.substr(0, 48));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(i.device_info + 64)), "SN-42");
    // The frame's time is taken as local time, so the expected seconds depend on the machine's
    // time zone and are computed rather than written as a constant.
    EXPECT_EQ(offline_ld_u32(i.device_info + 120), uint32_t(rvrtest::localTime(2024, 9, 26, 8, 15, 2)));

    ASSERT_EQ(i.calibration_file_cnt, 1u);
    ASSERT_EQ(i.calibration_file[0].calibration_file_length, calibration.size());
    EXPECT_EQ(std::vector<uint8_t>(i.calibration_file[0].calibration_file_address,
                                   i.calibration_file[0].calibration_file_address + calibration.size()),
              calibration);

    ASSERT_EQ(i.offline_extend_info.has_general_info_flag, 1);
    const uint8_t* general = i.offline_extend_info.st_genaral_info;
    EXPECT_FLOAT_EQ(offline_ld_f32(general + 148), 1.0f);
    EXPECT_FLOAT_EQ(offline_ld_f32(general + 228), 31.0f);
    EXPECT_EQ(offline_ld_u32(general + 620), 4u);

    // Raw block: picture rows without the camera's two extra lines.
    EXPECT_EQ(i.ifr_raw_pack_header.w, 16u);
    // Only the height in the header loses the two lines, 6 - 2 = 4. The raw data keeps all six, as
    // its length of 192 bytes shows.
    EXPECT_EQ(i.ifr_raw_pack_header.h, 4u);
    EXPECT_EQ(i.rawData.raw_data_len, frame.data->size());
    EXPECT_EQ(std::vector<uint8_t>(i.thermal_JPEG.data, i.thermal_JPEG.data + i.thermal_JPEG.length), jpeg);
}

TEST_F(SnapshotTest, TextsAreCutAtACharacterBoundary)
{
    EXPECT_EQ(cutUtf8("short", 48), "short");
    // 31 + 2 bytes exceed 32, and a cut at 32 would split the Ä, so the whole character goes. With
    // 30 letters in front, as in the next line, it ends exactly at 32 and stays.
    EXPECT_EQ(cutUtf8(std::string(31, 'a') + "Ä", 32), std::string(31, 'a'));   // Ä is two bytes
    EXPECT_EQ(cutUtf8(std::string(30, 'a') + "Ä", 32), std::string(30, 'a') + "Ä");
    EXPECT_EQ(cutUtf8(std::string(30, 'a') + "€", 32), std::string(30, 'a'));    // three bytes
}

// 1280 x 1026 samples make 2626560 bytes, above the 2 MiB (2097152) asserted first, so the test
// covers a raw block of more than that size and compares it byte for byte.
TEST_F(SnapshotTest, LargeSensorFrameIsWrittenToItsFile)
{
    frame = rvrtest::makeFrame(1280, 1026, 25, 0);
    ASSERT_GT(frame.data->size(), 2u << 20);
    COfflineStorage storage(&controller);
    const std::string path = (dir.path() + "/IR_big.jpeg").toStdString();
    ASSERT_TRUE(rvrtest::writeFile(path, {1, 2, 3}));  // replaced after the complete write
    // A shared_ptr<uint8_t> would release the array with plain delete, so the array form is passed
    // as its deleter.
    auto shared = std::shared_ptr<uint8_t>(new uint8_t[jpeg.size()], std::default_delete<uint8_t[]>());
    std::memcpy(shared.get(), jpeg.data(), jpeg.size());
    ASSERT_TRUE(storage.writeSnapshot(frame, shared, int32_t(jpeg.size()), path.c_str()));
    ReadBack r;
    r.bytes = rvrtest::readFile(path);
    ASSERT_EQ(Offline_Pic_Decompose_V2(r.bytes.data(), int32_t(r.bytes.size()), r.info.get()), 0);
    EXPECT_EQ(r.info->rawData.raw_data_len, 1280u * 1026u * 2u);
    EXPECT_EQ(std::memcmp(r.info->rawData.data, frame.data->data(), frame.data->size()), 0);
    // The target is the only file in the folder, so nothing used while writing may stay beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"IR_big.jpeg"});
}

// Each case damages one property of a frame that is otherwise usable, so a refusal can only come
// from that property. Height 2 means just the camera's extra lines and no picture row.
TEST_F(SnapshotTest, UnusableFramesAreRefusedWithoutAFile)
{
    struct Case {
        const char* name;
        void (*spoil)(STREAM_FRAME_INFO&);
    };
    const Case cases[] = {
        {"no header", [](STREAM_FRAME_INFO& f) { f.header.reset(); }},
        {"no data", [](STREAM_FRAME_INFO& f) { f.data.reset(); }},
        {"width 0", [](STREAM_FRAME_INFO& f) { f.header->FrameWidth = 0; }},
        {"height 2", [](STREAM_FRAME_INFO& f) { f.header->FrameHeight = 2; }},
        {"raw bytes one short", [](STREAM_FRAME_INFO& f) { f.data->pop_back(); }},
    };
    COfflineStorage storage(&controller);
    auto shared = std::shared_ptr<uint8_t>(new uint8_t[jpeg.size()], std::default_delete<uint8_t[]>());
    std::memcpy(shared.get(), jpeg.data(), jpeg.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because the damage done to the previous frame would otherwise
        // add up.
        STREAM_FRAME_INFO f = rvrtest::makeFrame(16, 6, 25, 0);
        c.spoil(f);
        const std::string path = (dir.path() + "/refused.jpeg").toStdString();
        EXPECT_FALSE(storage.writeSnapshot(f, shared, int32_t(jpeg.size()), path.c_str()));
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
    // A usable frame into a missing folder fails too, leaving nothing behind.
    const std::string missing = (dir.path() + "/none/x.jpeg").toStdString();
    EXPECT_FALSE(storage.writeSnapshot(frame, shared, int32_t(jpeg.size()), missing.c_str()));
    // Lists folders as well as files: the missing folder must not have been created on the way.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
