// The matrix and curve files, compared whole.
#include "app/control/analysis/export/TempCsvWriters.h"
#include "app/control/analysis/export/TempMartixInfoCache.h"
#include "tests/app/control/analysis/export/export_fixture.h"

#include <QDir>
#include <QLocale>

#include "core/paths/locationssetting.h"

#include <cstdlib>
#include <ctime>

using namespace Tarvik;
using namespace ExportFixtures;

namespace {

// Unit line and a blank line open each file the tests expect in Celsius; the body rows follow
// directly.
const QByteArray kUnitC = "Temperature unit : ,Celsius\r\n\r\n";

// Each entry gets its own CRLF, so an empty string stands for a blank row. A closing "" in an
// expected list therefore means one more CRLF after the last data row, not just the end of the
// file.
QByteArray rows(std::initializer_list<const char*> lines)
{
    QByteArray out;
    for (const char* line : lines)
        out += QByteArray(line) + "\r\n";
    return out;
}

// The ids keep the order of selection, which matters because the first one decides the rule that
// opens the file. Width and height are the frame size in pixels.
struct MatrixRun
{
    RuleInfoMap rules;
    std::vector<int> ids;
    int width = 0;
    int height = 0;
};

} // namespace

class TempExportFiles : public TempExportTest
{
protected:
    // Cache and owner are made anew for each call, so no rules or settings carry over between two
    // exports in one test. The export kind keeps its default, which gives the matrix layout;
    // curves() sets 1 for rows per statistic.
    bool matrix(const MatrixRun& run, const std::vector<std::shared_ptr<TempMartixInfo>>& frames, const QString& path)
    {
        TempMartixInfoCache cache;
        ExportOwner owner;
        cache.setRuleInfoMap(run.rules);
        cache.setMatrixFrameInfo(MatrixFrameInfo::fromSize(run.width, run.height));
        VideoTempExportInfo info;
        info.allFrames = true;
        info.totalFrameCount = static_cast<int>(frames.size());
        info.ruleIdVec = run.ids;
        cache.setVideoTempExportInfo(info);
        return runExport(cache, owner, m_cover, path, frames);
    }
    // The map goes from rule id to the chosen statistics: 0 is written as max, 1 as min and 2 as
    // avg.
    bool curves(const RuleInfoMap& rules, const std::map<int, std::vector<int>>& selected,
                const std::vector<std::shared_ptr<TempMartixInfo>>& frames, const QString& path)
    {
        TempMartixInfoCache cache;
        ExportOwner owner;
        cache.setRuleInfoMap(rules);
        VideoTempExportInfo info;
        info.exportKind = 1;
        info.allFrames = true;
        info.totalFrameCount = static_cast<int>(frames.size());
        info.selectedCurveIDMap = selected;
        cache.setVideoTempExportInfo(info);
        return runExport(cache, owner, m_cover, path, frames);
    }
};

TEST_F(TempExportFiles, MatrixBodiesByRuleType)
{
    const QString path = outPath("global.csv");
    // The 12 values climb from 20.0 by 0.5 and break after the frame width of 4, so the third row
    // starts with value 8: 20.0 + 8 x 0.5 = 24.0. A record must hold width x height values for
    // this body to appear.
    ASSERT_TRUE(matrix({{{1, rule(RuleType_Global, "Global")}}, {1}, 4, 3},
                       {frame("00:00:01", {ruleRecord(1, 12, 20.0, 0.5)})}, path));
    EXPECT_EQ(readAll(path), kUnitC + rows({"Global", "", "time:00:00:01  ", "20.0,20.5,21.0,21.5,",
                                            "22.0,22.5,23.0,23.5,", "24.0,24.5,25.0,25.5,", ""}));

    // Rectangle (250, 0)-(750, 1000) per mille on 5 x 3: x 1..3, y 0..2.
    const QString rect = outPath("rect.csv");
    // Rows break at the width of the box, not of the frame: 3 columns by 3 rows use up exactly the
    // 9 values of the record.
    ASSERT_TRUE(matrix({{{4, rule(RuleType_Rectangle, "Box", {{250, 0}, {750, 0}, {750, 1000}, {250, 1000}})}},
                        {4}, 5, 3},
                       {frame("t1", {ruleRecord(4, 9, 30.0, 1.0)})}, rect));
    EXPECT_EQ(readAll(rect),
              kUnitC + rows({"Box", "", "time:t1  ", "30.0,31.0,32.0,", "33.0,34.0,35.0,", "36.0,37.0,38.0,", ""}));

    // A line on one row, a polygon with its header only, a frozen frame, a rule with too few
    // points and a record of a rule that is not exported.
    const QString mixed = outPath("mixed.csv");
    // Ties round to the even digit, so 1.25 becomes 1.2 and 1.75 becomes 1.8, and -0.04 keeps its
    // sign as -0.0. The frozen mark takes the place of the two spaces after the time. Unlike the
    // global and rectangle bodies, a line that comes first ends without a blank row.
    ASSERT_TRUE(matrix({{{2, rule(RuleType_Line, "Line")}, {3, rule(RuleType_Polygon, "Poly")},
                         {6, rule(RuleType_Global, "Short")}},
                        {2}, 4, 3},
                       {frame("a", {ruleRecord(2, 4, 1.0, 0.25), ruleRecord(9, 2, 0, 0)}),
                        frame("b", {ruleRecord(2, 1, -0.04, 0)}, true)},
                       mixed));
    EXPECT_EQ(readAll(mixed), kUnitC + rows({"Line", "", "time:a  ", "1.0,1.2,1.5,1.8,", "time:b frozen frame",
                                             "-0.0,"}));
    const QString poly = outPath("poly.csv");
    // Rule 6 would need 4 x 3 = 12 values and has 11, so its body is left out as a whole instead
    // of being written in part. Its title and time rows stay.
    ASSERT_TRUE(matrix({{{3, rule(RuleType_Polygon, "Poly")}, {6, rule(RuleType_Global, "Short")}}, {3, 6}, 4, 3},
                       {frame("p", {ruleRecord(3, 5, 1.0, 1.0), ruleRecord(6, 11, 1.0, 1.0)})}, poly));
    EXPECT_EQ(readAll(poly), kUnitC + rows({"Poly", "", "time:p  ", "Short", "", "time:p  ", ""}));
}

TEST_F(TempExportFiles, FurtherRulesAreAppendedInAscendingIdAfterTheFirst)
{
    const QString path = outPath("three.csv");
    // The selection 5, 7, 2 comes out as 5, 2, 7: the first id keeps its place and the others are
    // sorted. Each appended rule ends with a blank row, the first one does not.
    ASSERT_TRUE(matrix({{{5, rule(RuleType_Point, "Five")}, {2, rule(RuleType_Point, "Two")},
                         {7, rule(RuleType_Point, "Seven")}},
                        {5, 7, 2}, 4, 3},
                       {frame("f1", {ruleRecord(5, 1, 5, 0), ruleRecord(2, 1, 2, 0), ruleRecord(7, 1, 7, 0)}),
                        frame("f2", {ruleRecord(5, 1, 5.5, 0), ruleRecord(2, 1, 2.5, 0), ruleRecord(7, 1, 7.5, 0)})},
                       path));
    EXPECT_EQ(readAll(path),
              kUnitC + rows({"Five", "", "time:f1  ", "5.0,", "time:f2  ", "5.5,", "Two", "", "time:f1  ", "2.0,",
                             "time:f2  ", "2.5,", "", "Seven", "", "time:f1  ", "7.0,", "time:f2  ", "7.5,", ""}));
    // The temporary files are gone.
    EXPECT_TRUE(QDir(LocationsSetting::tempDir()).entryList({QStringLiteral("matrix_*")}, QDir::Files).isEmpty());
}

TEST_F(TempExportFiles, CurveRowsByRuleAndStatisticWithMissingValues)
{
    const QString path = outPath("curve.csv");
    // Rule 8 has no entry in the rule map and gives no row. The frame at 00:03 holds no records
    // and gives no column, while rule 1, absent only from the second frame, gets a cell with one
    // space. The statistics come from the record: 20, 21, 22 give max 22.0 and avg 21.0.
    ASSERT_TRUE(curves({{1, rule(RuleType_Point, "R1")}, {2, rule(RuleType_Line, "R2")}},
                       {{2, {0, 2}}, {1, {1}}, {8, {0}}},
                       {frame("00:01", {ruleRecord(1, 2, 10, 1), ruleRecord(2, 3, 20, 1)}),
                        frame("00:02", {ruleRecord(2, 3, 21, 1)}, true), frame("00:03", {})},
                       path));
    EXPECT_EQ(readAll(path), kUnitC + rows({"Rule, 00:01  , 00:02 frozen frame,", "R1.min,10.0, ,",
                                            "R2.max,22.0,23.0,", "R2.avg,21.0,22.0,"}));
}

TEST_F(TempExportFiles, TemperaturesInTheUnitOfTheSettings)
{
    struct Case
    {
        InternationalSetting::TempUnitEnum unit;
        double celsius;
        const char* unitLine;
        const char* value;
    };
    // 20 degrees become 293.15 K, which binary floating point holds slightly below that value,
    // hence 293.1; -12.25 is an exact tie and goes to the even digit. Celsius stands last, so the
    // loop ends with the unit that kUnitC expects.
    const Case cases[] = {
        {InternationalSetting::Kelvin, 20, "Temperature unit : ,Kelvin", "293.1"},
        {InternationalSetting::Fahrenheit, 1000, "Temperature unit : ,Fahrenheit", "1831.9"},
        {InternationalSetting::Celsius, -12.25, "Temperature unit : ,Celsius", "-12.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        InternationalSetting().setTempUnit(c.unit);
        const QString path = outPath(QStringLiteral("unit%1.csv").arg(int(c.unit)));
        ASSERT_TRUE(curves({{1, rule(RuleType_Point, "P")}}, {{1, {0}}}, {frame("t", {ruleRecord(1, 1, c.celsius, 0)})},
                           path));
        EXPECT_EQ(readAll(path), rows({c.unitLine, "", "Rule, t  ,", (QByteArray("P.max,") + c.value + ",").constData()}));
    }
}

TEST_F(TempExportFiles, LiveCurvesTakeTheShortestSeriesAndLocalTimes)
{
    const QByteArray previousTz = qgetenv("TZ");
    // The header shows local times, so the zone is fixed for the expected text to hold on every
    // machine. tzset() makes the C library read the changed variable.
    qputenv("TZ", "UTC");
    tzset();
    TempMartixInfoCache cache;
    ExportOwner owner;
    cache.setRuleInfoMap({{1, rule(RuleType_Point, "L")}, {2, rule(RuleType_Point, "None")}});
    VideoTempExportInfo info;
    info.exportKind = 2;
    info.selectedCurveIDMap = {{1, {0, 1, 2}}, {2, {0}}};
    cache.setVideoTempExportInfo(info);
    LiveCurveData data;
    // The column count is the smallest of the series lengths 10, 8 and 12 and the 9 time stamps,
    // thus 8; the sample count of 50 does not raise it. Rule "None" has no series, which leaves
    // its row with the name alone and does not pull the count to zero.
    data.series["L+0"] = std::vector<double>(10, 21.25);
    // A value of this size marks a gap and is written as a cell with one space, here in the fourth
    // column.
    data.series["L+0"][3] = 1.7e308;
    data.series["L+1"] = std::vector<double>(8, 19.0);
    data.series["L+2"] = std::vector<double>(12, 20.04);
    for (int i = 0; i < 9; ++i)
        data.timeStamps.push_back(i * 1500);
    data.sampleCount = 50;
    // The spy is connected before the thread starts, so a quick result cannot be lost.
    QSignalSpy result(&owner, &ExportOwner::signalWriteResult);
    cache.setOwner(&owner);
    const QString path = outPath("live.csv");
    ASSERT_TRUE(cache.createCurveThread(path, data));
    ASSERT_TRUE(result.wait(30000));
    m_cover.join();
    EXPECT_TRUE(result[0][0].toBool());
    EXPECT_EQ(cache.work(), 4 + 3 + 2);
    QByteArray header = "Rule,";
    // Stamps are milliseconds 1500 apart: i = 3 gives 4500, written as 04.500. The last one,
    // 10500, stays below a minute, so the minutes can be fixed text.
    for (int i = 0; i < 8; ++i)
        header += QStringLiteral(" 1970/01/01 00:00:%1.%2,")
                      .arg((i * 1500) / 1000, 2, 10, QLatin1Char('0'))
                      .arg((i * 1500) % 1000, 3, 10, QLatin1Char('0'))
                      .toLatin1();
    EXPECT_EQ(readAll(path), kUnitC + rows({header.constData(), "L.max,21.2,21.2,21.2, ,21.2,21.2,21.2,21.2,",
                                            "L.min,19.0,19.0,19.0,19.0,19.0,19.0,19.0,19.0,",
                                            "L.avg,20.0,20.0,20.0,20.0,20.0,20.0,20.0,20.0,", "None.max,"}));
    EXPECT_EQ(liveTimeCell(0), QStringLiteral(" 1970/01/01 00:00:00.000"));
    // A null value means that TZ was not set, which differs from set but empty, so the variable is
    // removed again in that case.
    if (previousTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previousTz);
    tzset();
}

TEST_F(TempExportFiles, GermanAndEnglishLocalesWriteTheSameBytes)
{
    // A default-constructed QLocale holds the current default, which is put back at the end
    // because the setting is shared by the whole process.
    const QLocale previous;
    QByteArray files[2];
    const QLocale locales[] = {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates)};
    for (int k = 0; k < 2; ++k) {
        QLocale::setDefault(locales[k]);
        const QString path = outPath(QStringLiteral("locale%1.csv").arg(k));
        // German writes a decimal comma, which would split a cell in two, and values above 1000
        // would also show any digit grouping.
        ASSERT_TRUE(matrix({{{1, rule(RuleType_Global, "Global")}}, {1}, 4, 3},
                           {frame("00:00:01", {ruleRecord(1, 12, 1831.5, 0.5)})}, path));
        files[k] = readAll(path);
    }
    QLocale::setDefault(previous);
    EXPECT_EQ(files[0], files[1]);
    // Equal files could still both be wrong, so the plain form with a point and no grouping is
    // checked too.
    EXPECT_TRUE(files[0].contains("1831.5,1832.0,"));
}
