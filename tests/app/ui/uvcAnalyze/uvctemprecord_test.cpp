// The live temperature record: the rows composed from the whole-picture result and the
// frame's parameter block (offsets, C-locale numbers, short blocks), the record file written
// through the live model's frames (header, sampled frames only, the row number) and the file
// names of starts within the same second; the fuzzing harness's seed corpus.
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "app/ui/uvcAnalyze/uvctempreordhelper.h"
#include "app/ui/uvcAnalyze/uvctemprecordrow.h"
#include "core/paths/locationssetting.h"
#include "core/settings/basesetting.h"
#include "fuzz/uvc_temp_record/UvcTempRecordInput.h"
#include "tests/app/control/usb/usb_test_support.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_fixtures.h"
#include "tests/fixtures/seeds_corpus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <memory>

namespace {

using namespace Tarvik;
using namespace UvcLive;
using DebugAndTest::composeTempRecordRow;
using DebugAndTest::UVCTempReordHelper;

// A 532-byte block (stream width 256) with known camera values.
std::vector<uint8_t> knownBlock(size_t size = 532)
{
    std::vector<uint8_t> block = patternBlock(size);
    putU16(block, 2, 4660);     // CAV
    putU16(block, 40, 65535);   // ShtterCAV
    putU16(block, 10, 301);     // Tec
    putU16(block, 26, 7);       // Sens
    if (size >= 532)
        putS32(block, 528, -123456);   // Env at 16 + 2 x 256
    return block;
}

class LocaleAndUnit
{
public:
    LocaleAndUnit(const QLocale& locale, InternationalSetting::TempUnitEnum unit)
    {
        QLocale::setDefault(locale);
        InternationalSetting().setTempUnit(unit);
    }
    ~LocaleAndUnit()
    {
        QLocale::setDefault(QLocale::c());
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
    }
};

TEST(UvcTempRecordRow, ValuesOffsetsAndUnits)
{
    struct Case
    {
        InternationalSetting::TempUnitEnum unit;
        const char* expected;
    };
    const Case cases[] = {
        {InternationalSetting::Celsius, "3,36.6,-20.5,25.0,4660,65535,301,7,-123456,\n"},
        {InternationalSetting::Kelvin, "3,309.7,252.6,298.1,4660,65535,301,7,-123456,\n"},
        {InternationalSetting::Fahrenheit, "3,97.9,-4.9,77.0,4660,65535,301,7,-123456,\n"},
    };
    for (const Case& c : cases) {
        // A comma-decimal locale must not reach the comma-separated file.
        LocaleAndUnit setting(QLocale(QLocale::German, QLocale::Germany), c.unit);
        std::string line;
        ASSERT_TRUE(composeTempRecordRow(line, 3, 36.6f, -20.5f, 25.0f, knownBlock(), 256, int(c.unit)));
        EXPECT_EQ(line, c.expected) << c.unit;
    }
}

TEST(UvcTempRecordRow, ShortBlocksGiveNoRow)
{
    struct Case
    {
        size_t size;
        int64_t width;
        bool written;
    };
    const Case cases[] = {
        {532, 256, true}, {531, 256, false}, {500, 256, false}, {42, 0, true},  {41, 0, false},
        {42, 11, true},   {42, 12, false},  {44, 12, true},    {600, -1, false}, {0, 0, false},
    };
    for (const Case& c : cases) {
        // Exactly the block's size, so a read past it is seen by the address checker.
        const std::vector<uint8_t> block(patternBlock(c.size));
        std::string line = "untouched";
        EXPECT_EQ(composeTempRecordRow(line, 0, 1.0f, 0.0f, 0.5f, block, c.width, 0), c.written)
            << c.size << " " << c.width;
        if (!c.written)
            EXPECT_EQ(line, "untouched");
    }
}

class UvcTempRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(camera.ok());
        model.setDeviceId(1);
        QDir(folder()).removeRecursively();
        UVCTempReordHelper::setClockForTests([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)); });
    }
    void TearDown() override
    {
        model.stopTemperatureRecording();
        model.setTakedMaterial(nullptr);
        UVCTempReordHelper::setClockForTests(nullptr);
    }
    static QString folder()
    {
        return LocationsSetting::publicDataDir(QCoreApplication::applicationName()) + QStringLiteral("tempRecord/");
    }
    // Frames 1..count, each a new material with the given block.
    void frames(int count, const std::vector<uint8_t>& block)
    {
        for (int i = 0; i < count; ++i) {
            auto material = frameMaterial(globalResult(), block);
            model.setFrameMaterial(material.release(), ++frameNumber, true);
        }
    }

    LiveCamera camera{256, 192};
    UvcTakedMaterialModel model;
    int frameNumber = 0;
};

TEST_F(UvcTempRecord, SampledFramesWriteRowsAndShortBlocksOnlyCount)
{
    model.recordTemperatures();
    UVCTempReordHelper* recorder = model.temperatureRecorder();
    ASSERT_NE(recorder, nullptr);
    ASSERT_TRUE(recorder->isRecording());
    const QString path = recorder->filePath();
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("20260314092653.csv"));

    frames(6, knownBlock());          // frames 1 and 6 are sampled: rows 0 and 1
    EXPECT_EQ(recorder->rowNumber(), 2);
    frames(5, knownBlock(500));       // frame 11 is sampled, its block too short: no row, number 3
    EXPECT_EQ(recorder->rowNumber(), 3);
    frames(1, knownBlock());          // frame 12 is not sampled
    EXPECT_EQ(recorder->rowNumber(), 3);
    frames(4, knownBlock());          // frame 16: row 3
    EXPECT_EQ(recorder->rowNumber(), 4);
    model.stopTemperatureRecording();
    EXPECT_EQ(model.temperatureRecorder(), nullptr);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("No.,max,min,cen,CAV,ShtterCAV,Tec,Sens,Env\n"
                                         "0,36.6,-20.5,25.0,4660,65535,301,7,-123456,\n"
                                         "1,36.6,-20.5,25.0,4660,65535,301,7,-123456,\n"
                                         "3,36.6,-20.5,25.0,4660,65535,301,7,-123456,\n"));
}

TEST_F(UvcTempRecord, WithoutCameraNothingIsWrittenButTheRowCounts)
{
    model.recordTemperatures();
    model.setDeviceId(7);
    frames(1, knownBlock());
    EXPECT_EQ(model.temperatureRecorder()->rowNumber(), 1);
    const QString path = model.temperatureRecorder()->filePath();
    model.stopTemperatureRecording();
    EXPECT_EQ(fileLines(path), (QStringList{"No.,max,min,cen,CAV,ShtterCAV,Tec,Sens,Env", ""}));
}

TEST_F(UvcTempRecord, StartsInTheSameSecondGetNumberedNames)
{
    model.recordTemperatures();
    frames(1, knownBlock());
    UVCTempReordHelper* recorder = model.temperatureRecorder();
    const QString first = recorder->filePath();
    recorder->startRecord();   // the open file is closed first
    const QString second = recorder->filePath();
    EXPECT_EQ(recorder->rowNumber(), 0);
    recorder->startRecord();
    const QString third = recorder->filePath();
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("20260314092653.csv"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("20260314092653(0).csv"));
    EXPECT_EQ(QFileInfo(third).fileName(), QStringLiteral("20260314092653(1).csv"));
    EXPECT_EQ(QFileInfo(first).absolutePath() + QLatin1Char('/'), folder());
    frames(5, knownBlock());
    model.stopTemperatureRecording();
    // The first file is complete after its close; rows go to the newest file only.
    EXPECT_EQ(fileLines(first).size(), 3);
    EXPECT_EQ(fileLines(second).size(), 2);
    EXPECT_EQ(fileLines(third), (QStringList{"No.,max,min,cen,CAV,ShtterCAV,Tec,Sens,Env",
                                             "0,36.6,-20.5,25.0,4660,65535,301,7,-123456,", ""}));
}

TEST_F(UvcTempRecord, AFileThatCannotBeOpenedIsReportedAndRecordsNothing)
{
    model.recordTemperatures();
    UVCTempReordHelper* recorder = model.temperatureRecorder();
    recorder->stopRecord();
    // The folder went away: not even root can create the file.
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    UsbTests::LogCapture log;
    recorder->startRecord();
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(log.countContaining(QStringLiteral("[FAIL] temperature record not opened")), 1);
    frames(1, knownBlock());
    EXPECT_EQ(recorder->rowNumber(), 0);
    EXPECT_FALSE(QFileInfo::exists(recorder->filePath()));
}

TEST(UvcTempRecordSeeds, Corpus)
{
    auto seed = [](int32_t width, std::vector<uint8_t> block) {
        return uvctempfuzz::serialise(uvctempfuzz::Input{width, std::move(block)});
    };
    const SeedCorpus::Seeds seeds = {
        {"width_256", seed(256, knownBlock())},
        {"width_256_short", seed(256, knownBlock(500))},
        {"width_0", seed(0, patternBlock(42))},
        {"width_negative", seed(-3, patternBlock(64))},
        {"width_huge", seed(0x7FFFFFFF, patternBlock(64))},
        {"empty", {}},
    };
    for (const std::string& fault : SeedCorpus::corpusFaults("uvc_temp_record", seeds))
        ADD_FAILURE() << fault;
}

} // namespace
