/*
 * Checks CSV writing and reading by comparing raw file bytes, return codes and folder listings in
 * a temporary folder. Tables go through CSVHelper::writeCsv, and readAll fetches the exact bytes,
 * so separators, padding and line ends are all compared. Write and commit failures are armed
 * through AtomicFile::TestControl, whose state is shared by the tests and is therefore reset after
 * each one. The reading side is tested field by field, then on a written file, and the last test
 * compares the seed files on disk with those the fixture generates.
 */
#include "core/files/atomicfile.h"
#include "core/files/csvhelper.h"
#include "tests/fixtures/core_qt_print.h"
#include "tests/fixtures/core_seed_files.h"
#include "tests/fixtures/exif_fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// A file that does not open and an empty one both give an empty array, so only a comparison with
// non-empty bytes also proves that the file is there.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files are listed too, so that a left-over temporary file whose name starts with a dot
// would show. Folders are not listed.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

class CsvTest : public ::testing::Test
{
protected:
    // An armed failure left behind would strike the next test that writes a file.
    void TearDown() override { AtomicFile::TestControl::reset(); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(CsvTest, WritesPaddedQuotedRecordsWithCrLf)
{
    const QList<QStringList> table{{"a", "b", "c"}, {"1", "2", "3", "4", "5"}};
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    ASSERT_EQ(CSVHelper::writeCsv(table, path), 0);
    // The widest row sets the width, here 5. Each field is followed by a comma, the last one too,
    // so the row of three gets two empty fields and ends in three commas.
    EXPECT_EQ(readAll(path), QByteArray("a,b,c,,,\r\n1,2,3,4,5,\r\n"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("t.csv")});
}

// Text starting with =, @, + or - gets a leading apostrophe unless it is a number: -12.5, +3 and
// -1e-3 stay as they are, a lone - does not. The apostrophe goes in before the quotes, so =a,b
// becomes "'=a,b".
TEST_F(CsvTest, QuotingAndFormulaTable)
{
    const struct
    {
        QString value;
        QString field;
    } table[] = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("a\"b"), QStringLiteral("\"a\"\"b\"")},
        {QStringLiteral("a,b"), QStringLiteral("\"a,b\"")},
        {QStringLiteral("a\nb"), QStringLiteral("\"a\nb\"")},
        {QStringLiteral("a\rb"), QStringLiteral("\"a\rb\"")},
        {QStringLiteral("=1+2"), QStringLiteral("'=1+2")},
        {QStringLiteral("@x"), QStringLiteral("'@x")},
        {QStringLiteral("+cmd"), QStringLiteral("'+cmd")},
        {QStringLiteral("-12.5"), QStringLiteral("-12.5")},
        {QStringLiteral("+3"), QStringLiteral("+3")},
        {QStringLiteral("-1e-3"), QStringLiteral("-1e-3")},
        {QStringLiteral("-"), QStringLiteral("'-")},
        {QStringLiteral("=a,b"), QStringLiteral("\"'=a,b\"")},
        {QString(), QString()},
    };
    for (const auto& row : table)
        EXPECT_EQ(CSVHelper::csvQuoteField(row.value), row.field) << row.value.toStdString();

    const QString path = dir.filePath(QStringLiteral("u.csv"));
    ASSERT_EQ(CSVHelper::writeCsv({{QStringLiteral("Grad°")}}, path), 0);
    // The degree sign is written as its two UTF-8 bytes, with no byte order mark in front.
    EXPECT_EQ(readAll(path), QByteArray("Grad\xC2\xB0,\r\n"));
}

// The codes told apart here are 3 for an empty path, 2 for a path that is a folder and 4 for a
// failed write or commit.
TEST_F(CsvTest, ErrorsLeaveTheOldFileAndNoTemporaryFile)
{
    EXPECT_EQ(CSVHelper::writeCsv({{"a"}}, QString()), 3);
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_EQ(CSVHelper::writeCsv({{"a"}}, dir.filePath(QStringLiteral("folder"))), 2);

    const QString path = dir.filePath(QStringLiteral("keep.csv"));
    ASSERT_EQ(CSVHelper::writeCsv({{"old"}}, path), 0);
    const QByteArray before = readAll(path);
    // A table large enough for several writes: the first and a later one fail.
    QList<QStringList> big;
    QStringList wide;
    for (int c = 0; c < 100; ++c)
        wide << QStringLiteral("123.45");
    for (int r = 0; r < 3000; ++r)
        big << wide;
    // The second write can fail only if there is one. The big table has 3000 records of 702 bytes,
    // about 2.1 MB, while the small one serves for the first write.
    for (int n : {1, 2}) {
        AtomicFile::TestControl::failNthWrite(n);
        EXPECT_EQ(CSVHelper::writeCsv(n == 1 ? QList<QStringList>{{"new1"}, {"new2"}} : big, path), 4) << n;
        EXPECT_EQ(readAll(path), before);
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("keep.csv")});
    }
    AtomicFile::TestControl::reset();
    AtomicFile::TestControl::failNthCommit(1);
    EXPECT_EQ(CSVHelper::writeCsv({{"new"}}, path), 4);
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("keep.csv")});
}

TEST_F(CsvTest, SplitAndRead)
{
    EXPECT_EQ(CSVHelper::csvSplitLine(QStringLiteral("a,\"b,c\",d")), (QStringList{"a", "b,c", "d"}));
    EXPECT_EQ(CSVHelper::csvSplitLine(QStringLiteral("a,\"b,c\"")), (QStringList{"a", "b,c"}));
    // A trailing comma opens one more, empty field. Written records end in a comma, which is why
    // they read back one field wider.
    EXPECT_EQ(CSVHelper::csvSplitLine(QStringLiteral("a,b,")), (QStringList{"a", "b", ""}));
    EXPECT_EQ(CSVHelper::csvUnquoteField(QStringLiteral("\"")), QString());
    // The separator after the closing quote is dropped with the outer quotes, and the doubled
    // quote becomes one.
    EXPECT_EQ(CSVHelper::csvUnquoteField(QStringLiteral("\"x\"\"y\",")), QStringLiteral("x\"y"));
    // Each quote character counts, doubled or not: 1 + 2 = 3.
    EXPECT_EQ(CSVHelper::csvCountQuotes(QStringLiteral("\"a\"\"")), 3);

    const QList<QStringList> table{{"a", "say \"hi\"", "x,y"}, {"two\nlines", "", "=sum"}, {"Grad°", "-12.5", "+3"}};
    const QString path = dir.filePath(QStringLiteral("r.csv"));
    ASSERT_EQ(CSVHelper::writeCsv(table, path), 0);
    const QList<QStringList> back = CSVHelper::readCsv(path);
    ASSERT_EQ(back.size(), 3);
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(back[r].size(), 4) << r; // one extra empty field
        EXPECT_TRUE(back[r].last().isEmpty());
    }
    EXPECT_EQ(back[0].mid(0, 3), table[0]);
    EXPECT_EQ(back[1][0], QStringLiteral("two\r\nlines")); // a field spanning two lines gets CR LF
    // The guard against formulas is part of the file and is not taken off on reading, so such a
    // text does not come back as it went in.
    EXPECT_EQ(back[1][2], QStringLiteral("'=sum"));
    EXPECT_EQ(back[2].mid(0, 3), table[2]);

    EXPECT_TRUE(CSVHelper::readCsv(dir.filePath(QStringLiteral("missing.csv"))).isEmpty());
    const QString open = dir.filePath(QStringLiteral("open.csv"));
    {
        QFile file(open);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a,b,\r\n\"never closed,\r\nstill open\r\n");
    }
    // The record whose quote is still open at the end of the file is dropped, and the complete
    // record before it is kept.
    EXPECT_EQ(CSVHelper::readCsv(open), (QList<QStringList>{{"a", "b", ""}}));
}

TEST(CsvSeeds, SeedsMatchTheFixture)
{
    // An empty result means that no seed differs.
    EXPECT_TRUE(CoreFixtures::seedMismatches(CALIDREX_SOURCE_DIR "/fuzz/csv_split/seeds", exiffix::csvSplitSeeds()).empty());
}
