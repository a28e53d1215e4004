// The two CSV files of the picture page, written from snapshots made in the test: the
// matrix file's layout by options, rule types and material type (compared byte for byte),
// its numbers in every unit, its text fields, the snapshots it refuses, and the rule file's
// records.
#include "app/ui/MaterialTakedAnalyze/picturecsvrows.h"
#include "app/ui/MaterialTakedAnalyze/savedfolderlink.h"
#include "core/files/atomicfile.h"
#include "core/files/csvstreamwriter.h"
#include "core/units/units.h"
#include "tests/fixtures/write_lock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QUrl>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace Tarvik;

namespace picturecsvtest {

// Gives an empty array both for an empty file and for one that cannot be opened, so tests that
// need a file to be absent ask QFile::exists instead.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records joined, each ended by CR LF.
QByteArray records(const std::vector<std::string>& lines)
{
    QByteArray out;
    for (const std::string& line : lines)
        out += QByteArray::fromStdString(line) + "\r\n";
    return out;
}

// The cast cuts toward zero, so exact results need multiples of 1/8192 degree: 20.5 becomes
// 167936.
int32_t stored(double celsius)
{
    return int32_t(celsius * 8192.0);
}

ExportTempMatrixOptions optionsOf(std::initializer_list<int> on)
{
    ExportTempMatrixOptions o;
    // The order of this array defines the option numbers used throughout the tests, from 0 for
    // globalMatrix to 5 for ruleDetailInfo. Other numbers would index past its end.
    bool* const fields[] = {&o.globalMatrix,     &o.ruleMatrix,   &o.globalTempInfo,
                            &o.globalDetailInfo, &o.ruleTempInfo, &o.ruleDetailInfo};
    for (int i : on)
        *fields[i] = true;
    return o;
}

// Corners and Celsius values keep their defaults here, and tests that need them set them
// afterwards. The average 30.125 is exact in a float and shows how many decimals were written:
// 30.1 with one, 30.13 with two.
PictureCsvRule ruleOf(uint32_t id, int32_t type, const QString& name, std::vector<int32_t> temperatures = {})
{
    PictureCsvRule rule;
    rule.id = id;
    rule.type = type;
    rule.name = name;
    rule.emissivity = 0.95f;
    rule.distance = 1.5f;
    rule.reflectedTemp = 20.0f;
    rule.average = 30.125f;
    rule.minimum = 25.0f;
    rule.maximum = 35.5f;
    rule.temperatures = std::move(temperatures);
    return rule;
}

// Gives each test its own temporary folder, a complete snapshot that the writer accepts, and the
// expected header. Tests alter the snapshot, write it through written() and compare bytes.
class PictureCsvTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // The failure settings are static and outlive a test, so they are cleared even when an ASSERT
    // has left the test early.
    void TearDown() override { AtomicFile::TestControl::reset(); }

    // A w x h offline picture whose matrix counts up from 20 degrees in steps of 0.5.
    PictureCsvSnapshot snapshot(int w, int h, const ExportTempMatrixOptions& options)
    {
        // Each snapshot points at the same m.csv, so a second one written in a test replaces the
        // file of the first.
        PictureCsvSnapshot s;
        s.path = m_dir.filePath(QStringLiteral("m.csv"));
        s.options = options;
        PictureCsvLabels& l = s.labels;
        l.filePath = QStringLiteral("File path");
        l.temperatureUnit = QStringLiteral("Temperature unit");
        l.lengthUnit = QStringLiteral("Length unit");
        l.global = QStringLiteral("Global");
        l.parameter = QStringLiteral("Parameter");
        l.emissivity = QStringLiteral("Emissivity");
        l.reflectedTemp = QStringLiteral("Reflected");
        l.distance = QStringLiteral("Distance");
        l.ambientTemp = QStringLiteral("Ambient");
        l.humidity = QStringLiteral("Humidity");
        l.statistical = QStringLiteral("Statistics");
        l.average = QStringLiteral("Average");
        l.minimum = QStringLiteral("Minimum");
        l.maximum = QStringLiteral("Maximum");
        l.temperatureUnitName = QStringLiteral("Celsius");
        l.lengthUnitSymbol = QStringLiteral("m");
        s.width = w;
        s.height = h;
        // All three flags have to be true for a snapshot to be written;
        // RefusedSnapshotsWriteNothing clears them one at a time.
        s.hasRuleResults = s.hasRuleConfigs = s.hasGlobalTemperatures = true;
        s.emissivity = 0.9f;
        s.distance = 2.0f;
        s.ambientTemp = 22.5f;
        s.humidity = 50.0f;
        s.reflectedTemp = 21.0f;
        s.average = 23.25f;
        s.minimum = 20.0f;
        s.maximum = 25.5f;
        // Values run row by row: in a 4 x 3 picture the first row holds 20.0 to 21.5 and the last
        // value is 25.5.
        for (int i = 0; i < w * h; ++i)
            s.matrix.push_back(stored(20.0 + 0.5 * i));
        return s;
    }
    // The header of a snapshot's file, padded to the width.
    std::vector<std::string> header(const PictureCsvSnapshot& s, const std::string& pad) const
    {
        // Each field is ended by a comma, the last one too, so a record of width n has n commas.
        // The pad is n - 2 commas, which completes the records that already carry two. These are
        // five records, so the body starts at index 5.
        return {"File path:," + s.path.toStdString() + "," + pad, pad + ",,", "Temperature unit,Celsius," + pad,
                "Length unit,m," + pad, pad + ",,"};
    }
    QByteArray written(const PictureCsvSnapshot& s)
    {
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        // After a failed write the bytes returned are those of whatever file is at the path.
        EXPECT_TRUE(writePictureCsv(s));
        return fileBytes(s.path);
    }

    QTemporaryDir m_dir;
};

} // namespace picturecsvtest

using namespace picturecsvtest;

TEST_F(PictureCsvTest, TheLayoutFollowsTheOptionsAndTheRuleTypes)
{
    struct Row
    {
        const char* name;
        PictureCsvSnapshot s;
        std::vector<std::string> body; // after the header
    };
    std::vector<Row> rows;
    {
        // Option 0 alone: the empty rows of the missing parameter and statistics lists, then
        // three rows of four values.
        PictureCsvSnapshot s = snapshot(4, 3, optionsOf({0}));
        // With four columns the pad is two commas, and each body record carries four.
        rows.push_back({"whole matrix only", s,
                        {",,,,", ",,,,", "20.0,20.5,21.0,21.5,", "22.0,22.5,23.0,23.5,", "24.0,24.5,25.0,25.5,"}});
    }
    {
        // Options 1 and 4, one rectangle over columns 0..2 and rows 0..3 of a 5 x 4 picture.
        PictureCsvSnapshot s = snapshot(5, 4, optionsOf({1, 4}));
        // Corners are thousandths of the picture size. Here 500 across five columns ends at column
        // 2 and 1000 down four rows ends at row 3, so the rectangle needs 3 x 4 = 12 temperatures.
        PictureCsvRule rect = ruleOf(1, 4, QStringLiteral("R1"));
        rect.firstX = 0;
        rect.firstY = 0;
        rect.thirdX = 500;
        rect.thirdY = 1000;
        for (int i = 0; i < 12; ++i)
            rect.temperatures.push_back(stored(30 + i));
        s.rules = {rect};
        // The record width is that of the five-column picture, so the three values of each
        // rectangle row are followed by two empty fields. The two empty records before the values
        // belong to the end of the parameters and to the statistics that are switched off.
        rows.push_back({"one rectangle with its parameters", s,
                        {"R1,,,,", ",,,,", "Parameter,,Emissivity:,0.95,", ",,Reflected:,20.0,", ",,Distance:,1.5,",
                         ",,,,", ",,,,", "30.0,31.0,32.0,,", "33.0,34.0,35.0,,", "36.0,37.0,38.0,,",
                         "39.0,40.0,41.0,,", ",,,,"}});
    }
    {
        // Polygon, ellipse and circle: name, parameters and statistics, no value row.
        PictureCsvSnapshot s = snapshot(4, 3, optionsOf({1, 4, 5}));
        // Two of these rules carry temperatures, which shows that the type and not an empty array
        // keeps the values out of the file.
        s.rules = {ruleOf(2, 5, QStringLiteral("Po2"), {1, 2}), ruleOf(3, 6, QStringLiteral("Ep3"), {1}),
                   ruleOf(4, 7, QStringLiteral("Cr4"))};
        std::vector<std::string> body;
        for (const char* name : {"Po2", "Ep3", "Cr4"}) {
            const std::vector<std::string> block = {
                std::string(name) + ",,,,", ",,,,", "Parameter,,Emissivity:,0.95,", ",,Reflected:,20.0,",
                ",,Distance:,1.5,", ",,,,", "Statistics:,,Average:,30.1,", ",,Minimum:,25.0,", ",,Maximum:,35.5,",
                ",,,,", ",,,,"};
            body.insert(body.end(), block.begin(), block.end());
        }
        rows.push_back({"polygon, ellipse and circle", s, body});
    }
    // Material type 3 is the offline picture and 2 the standard one. The picture is two columns
    // wide, but the parameter and statistics records need four fields, and these set the width.
    for (int type : {3, 2}) {
        // Both blocks with everything; a point rule's value from the integer temperatures of
        // an offline picture or the Celsius values of a standard one.
        PictureCsvSnapshot s = snapshot(2, 1, optionsOf({0, 1, 2, 3, 4, 5}));
        s.materialType = type;
        PictureCsvRule point = ruleOf(1, 2, QStringLiteral("P1"), {stored(40.0)});
        // The two sources hold different numbers, 40.0 and 41.0, so the value record tells which
        // one was read.
        point.values = {41.0};
        s.rules = {point};
        const bool standard = type == 2;
        // The material type also changes the averages and the rule headings. The global average
        // 23.25 is written in full for a standard picture and as 23.3 for an offline one, and the
        // rule headings end in "+" for a standard picture.
        rows.push_back({standard ? "standard picture" : "offline picture", s,
                        {"Global,,,,", "Parameter:,,Emissivity:,0.90,", ",,Reflected:,21.0,", ",,Distance:,2.0,",
                         ",,Ambient:,22.5,", ",,Humidity:,50.0,", ",,,,",
                         std::string("Statistics:,,Average:,") + (standard ? "23.25" : "23.3") + ",",
                         ",,Minimum:,20.0,", ",,Maximum:,25.5,", ",,,,", "20.0,20.5,,,", "P1,,,,", ",,,,",
                         std::string(standard ? "Parameter+" : "Parameter") + ",,Emissivity:,0.95,",
                         ",,Reflected:,20.0,", ",,Distance:,1.5,", ",,,,",
                         std::string(standard ? "Statistics+" : "Statistics:") + ",,Average:," +
                             (standard ? "30.13" : "30.1") + ",",
                         ",,Minimum:,25.0,", ",,Maximum:,35.5,", ",,,,", standard ? "41.0,,,," : "40.0,,,,", ",,,,"}});
    }
    {
        // A rectangle array longer than columns x rows: whole rows of its columns, the
        // incomplete last row dropped; a line's values in one row set the width.
        PictureCsvSnapshot s = snapshot(3, 3, optionsOf({1}));
        // The corners cover two columns and two rows, which is four values, but the array holds
        // eight. The column count cuts it into four records, from 0.0,1.0 to 6.0,7.0, so the array
        // and not the lower corner decides how many rows appear.
        PictureCsvRule rect = ruleOf(1, 4, QStringLiteral("R1"), {0, 8192, 16384, 24576, 32768, 40960, 49152, 57344});
        rect.thirdX = 500; // columns 0..1
        rect.thirdY = 500; // rows 0..1
        // Five values exceed both the three columns of the picture and the two of the rectangle,
        // so records in the whole file, header included, have five fields.
        PictureCsvRule line = ruleOf(2, 3, QStringLiteral("L2"), {0, 0, 0, 0, 0});
        s.rules = {rect, line};
        rows.push_back({"a longer rectangle array and a line", s,
                        {"R1,,,,,", ",,,,,", ",,,,,", ",,,,,", "0.0,1.0,,,,", "2.0,3.0,,,,", "4.0,5.0,,,,",
                         "6.0,7.0,,,,", ",,,,,", "L2,,,,,", ",,,,,", ",,,,,", ",,,,,", "0.0,0.0,0.0,0.0,0.0,", ",,,,,"}});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int width = pictureCsvWidth(row.s);
        // A refused snapshot has width -1, which would become an enormous pad length once
        // converted to size_t, so the row stops here.
        ASSERT_GT(width, 0);
        std::vector<std::string> lines = header(row.s, std::string(size_t(width - 2), ','));
        lines.insert(lines.end(), row.body.begin(), row.body.end());
        EXPECT_EQ(written(row.s), records(lines));
        // Rows share one path. Without the removal, a write that fails in the next row would leave
        // this row's file to be read.
        QFile::remove(row.s.path);
    }
}

TEST_F(PictureCsvTest, NumbersInEveryUnit)
{
    // The same stored value goes through both writers. 204800 / 8192 is 25 degrees, and units 0, 1
    // and 2 are Celsius, Kelvin and Fahrenheit.
    struct Row
    {
        int32_t value; // 1/8192 degree
        int unit;
        const char* matrixText;
        const char* ruleText;
    };
    // 273.15 has no exact double, and the nearest one lies just below it, so one decimal gives
    // 273.1. 2048 is exactly 0.25 and rounds away from zero to 0.3, as -2048 does to -0.3.
    const Row rows[] = {
        {204800, 0, "25.0", "25.0"}, {204800, 1, "298.1", "298.1"}, {204800, 2, "77.0", "77.0"},
        {0, 0, "0.0", "0.0"},        {0, 1, "273.1", "273.1"},      {0, 2, "32.0", "32.0"},
        {2048, 0, "0.3", "0.3"},     {-2048, 0, "-0.3", "-0.3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.value << " in unit " << row.unit);
        PictureCsvSnapshot s = snapshot(1, 1, optionsOf({0}));
        s.tempUnit = row.unit;
        s.matrix = {row.value};
        const QByteArray matrixFile = written(s);
        // A single column still gives records of two fields, the least that the header needs. The
        // leading part of the pattern is the end of the last header record, which ties the number
        // to the start of its own record.
        EXPECT_TRUE(matrixFile.endsWith(",,\r\n" + QByteArray(row.matrixText) + ",,\r\n")) << matrixFile.constData();
        const QString rulePath = m_dir.filePath(QStringLiteral("r.csv"));
        // One value in one record: the rule file has no header and no padding, just the number and
        // its comma.
        ASSERT_TRUE(writeRuleCsv({row.value}, 1, row.unit, rulePath));
        EXPECT_EQ(fileBytes(rulePath), QByteArray(row.ruleText) + ",\r\n");
    }
}

TEST(PictureCsvNumbers, EveryMatrixStepInKelvinAndFahrenheitMatchesQLocale)
{
    // Both conversions of every 1/8192 step in -300 .. 300 degrees, as the matrix and the rule
    // file compute them, and their texts against QLocale's; the first mismatch is reported.
    const QLocale c = QLocale::c();
    for (int unit : {1, 2}) {
        // The range takes in both ends, so each unit runs through 4915201 values.
        for (int32_t i = -300 * 8192; i <= 300 * 8192; ++i) {
            const double v = convertTemperature(double(i) / 8192.0, 0, unit);
            // The matrix path computes in double and the rule file in float, so the double is
            // narrowed before the two are compared for equality.
            if (float(v) != ruleCsvTemperature(i, unit)) {
                ADD_FAILURE() << i << " in unit " << unit << ": " << v << " against " << ruleCsvTemperature(i, unit);
                // Ends the loop of this unit only; the other unit is still checked. A systematic
                // difference would otherwise report millions of failures.
                break;
            }
            QByteArray ours;
            appendCsvNumber(ours, v, 1);
            if (ours != c.toString(v, 'f', 1).toLatin1()) {
                ADD_FAILURE() << i << " in unit " << unit << ": " << ours.constData();
                break;
            }
        }
    }
}

TEST_F(PictureCsvTest, AGermanLocaleChangesNoByte)
{
    PictureCsvSnapshot s = snapshot(3, 2, optionsOf({0, 1, 2, 3, 4, 5}));
    // A negative and a positive fraction, so that sign and decimal separator both reach the rule's
    // value record.
    s.rules = {ruleOf(1, 3, QStringLiteral("L1"), {stored(-0.25), stored(1.75)})};
    const QString rulePath = m_dir.filePath(QStringLiteral("r.csv"));
    const QByteArray matrixInC = written(s);
    // Six values in two records of three, in Kelvin.
    ASSERT_TRUE(writeRuleCsv(s.matrix, 2, 1, rulePath));
    const QByteArray ruleInC = fileBytes(rulePath);

    const QLocale before;
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string cLocale = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The C library and Qt keep separate locales, so both are switched. On a system without this
    // locale setlocale changes nothing, and the Qt default alone is then put to the test.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const QByteArray matrixInGerman = written(s);
    // The result is kept and checked after both locales are restored, so that no check stands
    // between the switch and the restoring.
    const bool ruleWritten = writeRuleCsv(s.matrix, 2, 1, rulePath);
    std::setlocale(LC_ALL, cLocale.c_str());
    QLocale::setDefault(before);
    EXPECT_TRUE(ruleWritten);
    EXPECT_EQ(matrixInGerman, matrixInC);
    EXPECT_EQ(fileBytes(rulePath), ruleInC);
    // A decimal comma would clash with the field separator and force quotes around the number, so
    // a quote in the file would give it away.
    EXPECT_FALSE(matrixInC.contains("\"")) << "no number is quoted";
}

TEST_F(PictureCsvTest, RuleNamesAreWrittenAsText)
{
    // Text that a spreadsheet could take for a formula gets a leading apostrophe, and a name with
    // a comma is quoted. "-12.5" also starts with a minus but is a plain number, so it stays as it
    // is, while "-5 spot" gets the apostrophe.
    struct Row
    {
        QString name;
        QByteArray field;
    };
    const Row rows[] = {
        {QStringLiteral("=SUM(A1)"), "'=SUM(A1)"},
        {QStringLiteral("-5 spot"), "'-5 spot"},
        {QStringLiteral("a,b"), "\"a,b\""},
        {QStringLiteral("-12.5"), "-12.5"},
        {QString::fromUtf8("Hot \xc2\xb0 spot"), "Hot \xc2\xb0 spot"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        PictureCsvSnapshot s = snapshot(1, 1, optionsOf({1}));
        s.rules = {ruleOf(1, 5, row.name)};
        // Splitting at LF leaves the CR at the end of each piece, which is why the expected text
        // ends in one. None of the names contains a line break.
        const QList<QByteArray> lines = written(s).split('\n');
        ASSERT_GT(lines.size(), 5);
        // Index 5 is the first record after the five of the header, the one with the rule's name.
        EXPECT_EQ(lines[5], row.field + ",,\r");
    }
}

TEST_F(PictureCsvTest, RefusedSnapshotsWriteNothing)
{
    struct Row
    {
        const char* name;
        // Changes one thing in a 4 x 3 snapshot that is otherwise accepted, so the refusal can
        // only come from that change.
        std::function<void(PictureCsvSnapshot&)> spoil;
    };
    const Row rows[] = {
        {"no rule results", [](PictureCsvSnapshot& s) { s.hasRuleResults = false; }},
        {"no rule configurations", [](PictureCsvSnapshot& s) { s.hasRuleConfigs = false; }},
        {"no global temperatures", [](PictureCsvSnapshot& s) { s.hasGlobalTemperatures = false; }},
        {"a matrix smaller than the picture", [](PictureCsvSnapshot& s) { s.matrix.pop_back(); }},
        {"a picture without rows", [](PictureCsvSnapshot& s) { s.height = 0; }},
        {"a rectangle larger than its temperatures",
         [](PictureCsvSnapshot& s) {
             PictureCsvRule rect = ruleOf(1, 4, QStringLiteral("R1"), {1, 2, 3});
             rect.thirdX = 1000;
             rect.thirdY = 1000; // 4 x 3 values needed
             s.rules = {rect};
         }},
        {"a rectangle wider than any picture",
         [](PictureCsvSnapshot& s) {
             // The distance between these corners does not fit in 32 bits, nor does a column count
             // derived from it. The global matrix is switched off because its 12 values would be
             // too few for such a width.
             PictureCsvRule rect = ruleOf(1, 4, QStringLiteral("R1"), {1, 2, 3});
             rect.firstX = std::numeric_limits<int32_t>::min();
             rect.thirdX = std::numeric_limits<int32_t>::max();
             s.width = std::numeric_limits<int32_t>::max();
             s.options.globalMatrix = false;
             s.rules = {rect};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PictureCsvSnapshot s = snapshot(4, 3, optionsOf({0, 1}));
        row.spoil(s);
        // The width calculation and the writer have to agree: -1 from the one goes with false from
        // the other, and no file is created.
        EXPECT_EQ(pictureCsvWidth(s), -1);
        EXPECT_FALSE(writePictureCsv(s));
        EXPECT_FALSE(QFile::exists(s.path));
    }
}

TEST_F(PictureCsvTest, AFailedWriteLeavesTheOldFile)
{
    const QByteArray old("an earlier export\r\n");
    struct Row
    {
        const char* name;
        std::function<bool(const QString&)> write;
    };
    PictureCsvSnapshot s = snapshot(4, 3, optionsOf({0}));
    const Row rows[] = {
        {"matrix file", [&](const QString& path) {
             // The snapshot is captured by reference, so this path stays set after the call; it is
             // set again below for the locked folder.
             s.path = path;
             return writePictureCsv(s);
         }},
        {"rule file", [&](const QString& path) { return writeRuleCsv(s.matrix, 3, 0, path); }},
    };
    for (const Row& row : rows) {
        for (int failure : {0, 1}) {
            SCOPED_TRACE(testing::Message() << row.name << (failure == 0 ? ", write" : ", commit"));
            const QString path = m_dir.filePath(QStringLiteral("old.csv"));
            {
                // The inner block closes the file before the export starts, so the old content is
                // on disk by then. It is written anew for each failure.
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(old);
            }
            if (failure == 0)
                AtomicFile::TestControl::failNthWrite(1);
            else
                AtomicFile::TestControl::failNthCommit(1);
            EXPECT_FALSE(row.write(path));
            // Cleared before the checks and before the next round writes its old file, so that a
            // setting still pending affects neither.
            AtomicFile::TestControl::reset();
            EXPECT_EQ(fileBytes(path), old);
            // Hidden files are listed too, so a temporary file left behind by the failed export
            // would show up.
            EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.csv")});
        }
    }
    // A folder that cannot be written: the writer's open refused as there (everywhere), and a
    // folder locked so that root cannot write it either (where this user cannot pass the lock).
    const QString locked = m_dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    s.path = QDir(locked).filePath(QStringLiteral("m.csv"));
    for (const bool lockFolder : {false, true}) {
        SCOPED_TRACE(lockFolder ? "folder locked" : "open refused");
        // Where the lock has no effect on this user the second pass is left out rather than
        // counted as a failure.
        if (lockFolder && !WriteLock::lock(locked))
            break;
        // In the first pass the first open is made to fail. In the second the count is 0 and the
        // locked folder itself has to cause the refusal.
        const int refusedOpen = lockFolder ? 0 : 1;
        AtomicFile::TestControl::failNthOpen(refusedOpen);
        EXPECT_FALSE(writePictureCsv(s));
        // Set again because the matrix writer has already used up the first open.
        AtomicFile::TestControl::failNthOpen(refusedOpen);
        EXPECT_FALSE(writeRuleCsv(s.matrix, 1, 0, s.path));
        AtomicFile::TestControl::reset();
        EXPECT_FALSE(QFile::exists(s.path));
        EXPECT_TRUE(QDir(locked).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    // Needed so that the temporary folder can be deleted afterwards. The loop uses only EXPECT, so
    // a failed check still reaches this line.
    WriteLock::unlock(locked);
}

TEST_F(PictureCsvTest, TheRuleFileHoldsWholeRecords)
{
    // The record count worked out from the rule's shape is passed on to the writer, which divides
    // the values evenly among the records. What does not fill a whole record is dropped, and if
    // not even one value falls to each, no file is written.
    struct Row
    {
        const char* name;
        int32_t type;
        int64_t height;
        int32_t firstY;
        int32_t thirdY;
        int64_t values;
        int64_t records; // k
        int recordsWritten;
        int fields;
    };
    // In 240 rows the corners 100 and 300 are rows 24 and 72, which makes 49 with both ends,
    // whichever corner comes first. 1475 values over 49 records give 30 each and leave 5 out,
    // while 48 values give none. The picture without rows yields 4294967296, which needs 64 bits:
    // cut to 32 it would be 0.
    const Row rows[] = {
        {"a line of 120 values", 3, 240, 0, 0, 120, 1, 1, 120},
        {"a polyline", 8, 240, 0, 0, 7, 1, 1, 7},
        {"a rectangle of 49 rows", 4, 240, 100, 300, 49 * 30, 49, 49, 30},
        {"the same with 5 values more", 4, 240, 300, 100, 49 * 30 + 5, 49, 49, 30},
        {"fewer values than rows", 4, 240, 100, 300, 48, 49, 0, 0},
        {"a picture without rows", 4, 0, 0, 1000, 4096, 4294967295LL + 1, 0, 0},
        {"an ellipse", 6, 240, 100, 300, 100, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ruleCsvRecordCount(row.type, row.height, row.firstY, row.thirdY), row.records);
        const QString path = m_dir.filePath(QStringLiteral("rule.csv"));
        QFile::remove(path);
        std::vector<int32_t> values;
        // Whole degrees repeating from 0 to 49, so the expected text can be worked out from the
        // position alone. With 30 fields the second record starts at 30.0 and passes from 49.0 to
        // 0.0 on the way.
        for (int64_t i = 0; i < row.values; ++i)
            values.push_back(int32_t(i % 50) * 8192);
        EXPECT_EQ(writeRuleCsv(values, row.records, 0, path), row.recordsWritten > 0);
        if (row.recordsWritten == 0) {
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        QByteArray expected;
        for (int r = 0; r < row.recordsWritten; ++r) {
            for (int f = 0; f < row.fields; ++f)
                expected += QByteArray::number((r * row.fields + f) % 50) + ".0,";
            expected += "\r\n";
        }
        EXPECT_EQ(fileBytes(path), expected);
    }
}

TEST(PictureCsvLink, TheFileAddressGivesThePathBack)
{
    // An unescaped "#" would begin the URL's fragment and cut the path short, and a bare "%" would
    // be read as the start of an escape, so both have to be encoded for toLocalFile to return the
    // same path.
    const QString path = QStringLiteral("/tmp/a b#/x;%.csv");
    EXPECT_EQ(savedFileUrl(QStringLiteral("/tmp/a b#/x.csv")), QStringLiteral("file:///tmp/a%20b%23/x.csv"));
    // ";" may stand in a URL's path as it is.
    EXPECT_EQ(savedFileUrl(path), QStringLiteral("file:///tmp/a%20b%23/x;%25.csv"));
    EXPECT_EQ(QUrl(savedFileUrl(path)).toLocalFile(), path);
}
