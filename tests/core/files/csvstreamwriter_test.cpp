// The streaming CSV writer: C-locale numbers equal to QLocale's (ties away from zero, the
// sign of a negative value rounding to zero), text fields quoted and guarded against
// formulas, every record padded to the given width and ended by CR LF, and a failed write
// or commit leaving an existing file as it was.
#include "core/files/atomicfile.h"
#include "core/files/csvstreamwriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// appendCsvNumber adds to the end of its buffer, so each call starts with a fresh one to get the
// text of this number alone.
QByteArray csvNumber(double v, int decimals)
{
    QByteArray out;
    appendCsvNumber(out, v, decimals);
    return out;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CsvStreamWriterTest : public ::testing::Test
{
protected:
    void TearDown() override { AtomicFile::TestControl::reset(); }
    // The bytes of a file of two text rows and two number rows, width 4.
    QByteArray writeSample(const QString& path)
    {
        // The checks in this helper are EXPECT, not ASSERT, because a fatal assertion needs a
        // function that returns void. The bytes are read only after commit().
        CsvStreamWriter writer(path, 4);
        EXPECT_TRUE(writer.open());
        writer.appendTextRow({QStringLiteral("=SUM(A1)"), QStringLiteral("-5 spot")});
        // A row without fields still makes a full record of four empty ones.
        writer.appendTextRow({});
        // As a float 298.15 is slightly below its decimal value and gives 298.1, while 0.25 is
        // held exactly, is a true tie and goes to 0.3.
        const float matrix[] = {25.0f, -0.25f, 0.25f, 298.15f};
        writer.appendNumberRow(matrix, 4, 1);
        const double averages[] = {12.345, -0.004};
        writer.appendNumberRow(averages, 2, 2);
        EXPECT_TRUE(writer.commit());
        return fileBytes(path);
    }
    QTemporaryDir dir;
};

TEST(CsvNumberTest, DigitsAreThoseOfTheCLocale)
{
    struct Row
    {
        double value;
        int decimals;
        const char* text;
    };
    // Rounding follows the stored binary value, not the decimal text: 0.35 and 2.675 lie just
    // below the tie and go down, 12.345 lies just above and goes up. A negative value keeps its
    // sign when it rounds to zero, so -0.01 gives -0.0, but negative zero itself is written as
    // 0.0.
    const Row rows[] = {
        {25.0, 1, "25.0"},    {298.15, 1, "298.1"},  {77.0, 1, "77.0"},     {0.25, 1, "0.3"},
        {-0.25, 1, "-0.3"},   {-0.01, 1, "-0.0"},    {-0.0, 1, "0.0"},      {0.0, 2, "0.00"},
        {2.675, 2, "2.67"},   {0.35, 1, "0.3"},      {2.5, 0, "3"},         {-2.5, 0, "-3"},
        {12.345, 2, "12.35"}, {1e12, 1, "1000000000000.0"}, {-1e-300, 1, "-0.0"}, {1234.56785, 4, "1234.5678"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.value << " with " << row.decimals);
        EXPECT_EQ(csvNumber(row.value, row.decimals), QByteArray(row.text));
        EXPECT_EQ(csvNumber(row.value, row.decimals), QLocale::c().toString(row.value, 'f', row.decimals).toLatin1());
    }
    // For these values no text is laid down here, only that it equals QLocale's.
    for (double odd : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300})
        EXPECT_EQ(csvNumber(odd, 1), QLocale::c().toString(odd, 'f', 1).toLatin1());
}

TEST(CsvNumberTest, EveryMatrixStepBetweenMinusAndPlusThreeHundredMatchesQLocale)
{
    // The steps of a radiometric matrix (1/8192 degree) with one decimal, and a stride of
    // them with two; the first mismatch is reported.
    const QLocale c = QLocale::c();
    for (int decimals : {1, 2}) {
        const int stride = decimals == 1 ? 1 : 7;
        // Dividing by 8192, a power of two, is exact, so real ties occur: i = 2048 is 0.25. One
        // decimal covers 4,915,201 values. The stride of 7 shares no factor with 8192, so with two
        // decimals each fractional part still comes up.
        for (int i = -300 * 8192; i <= 300 * 8192; i += stride) {
            const double v = double(i) / 8192.0;
            const QByteArray ours = csvNumber(v, decimals);
            const QByteArray theirs = c.toString(v, 'f', decimals).toLatin1();
            if (ours != theirs) {
                ADD_FAILURE() << i << "/8192 with " << decimals << ": " << ours.constData() << " against " << theirs.constData();
                // This leaves the inner loop only, so the other number of decimals is still
                // checked.
                break;
            }
        }
    }
}

TEST_F(CsvStreamWriterTest, RowsArePaddedQuotedAndEndedWithCrLf)
{
    // The width of 4 gives four commas a record. The text "-5 spot" is guarded because it starts
    // with a minus and is not a number.
    const QByteArray expected = "'=SUM(A1),'-5 spot,,,\r\n"
                                ",,,,\r\n"
                                "25.0,-0.3,0.3,298.1,\r\n"
                                "12.35,-0.00,,,\r\n";
    EXPECT_EQ(writeSample(dir.filePath(QStringLiteral("a.csv"))), expected);

    struct Row
    {
        QString field;
        QByteArray written;
    };
    const Row rows[] = {
        {QStringLiteral("=SUM(A1)"), "'=SUM(A1)"},
        {QStringLiteral("-5 spot"), "'-5 spot"},
        {QStringLiteral("@x"), "'@x"},
        {QStringLiteral("+1"), "+1"},
        {QStringLiteral("-12.5"), "-12.5"},
        {QStringLiteral("a,b"), "\"a,b\""},
        {QStringLiteral("say \"hi\""), "\"say \"\"hi\"\"\""},
        {QStringLiteral("two\nlines"), "\"two\nlines\""},
        {QString::fromUtf8("25 \xc2\xb0" "C"), "25 \xc2\xb0" "C"},
        {QString(), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field.toStdString());
        QByteArray out;
        // appendField writes the field alone. The comma after it belongs to the record, so it is
        // missing from the expected texts.
        CsvStreamWriter::appendField(out, row.field);
        EXPECT_EQ(out, row.written);
    }
}

TEST_F(CsvStreamWriterTest, AGermanLocaleChangesNoByte)
{
    const QString path = dir.filePath(QStringLiteral("c.csv"));
    const QByteArray inC = writeSample(path);
    const QLocale before;
    // Copied into a string because a later setlocale call may overwrite the text that the pointer
    // refers to.
    const std::string cLocale = std::setlocale(LC_ALL, nullptr);
    // Qt's default locale and that of the C library are separate settings, and either could bring
    // in a decimal comma. Both hold for the whole process, so they are put back before the
    // comparison.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const QByteArray inGerman = writeSample(dir.filePath(QStringLiteral("de.csv")));
    std::setlocale(LC_ALL, cLocale.c_str());
    QLocale::setDefault(before);
    EXPECT_EQ(inGerman, inC);
}

TEST_F(CsvStreamWriterTest, AFailedWriteOrCommitLeavesTheOldFile)
{
    const QString path = dir.filePath(QStringLiteral("old.csv"));
    // The old file is written before a failure is armed, or the failure would hit this write
    // instead.
    const QByteArray old = writeSample(path);
    for (int failure : {0, 1}) {
        SCOPED_TRACE(failure == 0 ? "write" : "commit");
        if (failure == 0)
            AtomicFile::TestControl::failNthWrite(1);
        else
            AtomicFile::TestControl::failNthCommit(1);
        CsvStreamWriter writer(path, 1);
        ASSERT_TRUE(writer.open());
        writer.appendTextRow({QStringLiteral("new")});
        // open() succeeds even with a failure armed. It is commit() that reports both the failed
        // write and the failed commit.
        EXPECT_FALSE(writer.commit());
        AtomicFile::TestControl::reset();
        EXPECT_EQ(fileBytes(path), old);
        // The writer is still alive here, so the temporary file must be gone after the failed
        // commit() and not only after the destructor.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.csv")});
    }
}

} // namespace
