/*
 * Checks the conversion of date-time text to seconds and back in a chosen time zone, and that the
 * database layer reads the same text alike. A TimeZone object at the top of a test switches the
 * zone of the whole process until the test ends. Expected seconds mostly come from localSeconds,
 * which uses mktime and so must be called after the zone is set.
 */
#include "app/control/library/DateTimeText.h"

#include "platform/sqlink/sqlink.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <QFile>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Sets TZ for the test and restores the old zone afterwards.
class TimeZone
{
public:
    explicit TimeZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_hadOld = old != nullptr;
        // The text is copied because a later setenv may invalidate the pointer from getenv.
        if (old)
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone()
    {
        // An empty TZ is not the same as an unset one, so a variable that was missing is removed
        // again.
        if (m_hadOld)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadOld = false;
    std::string m_old;
};

int64_t localSeconds(int year, int month, int day, int hour, int minute, int second)
{
    struct tm parts = {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // Lets mktime decide whether daylight saving applies; 0 would put a Berlin summer time off by
    // an hour.
    parts.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&parts));
}

} // namespace

TEST(DateTimeText, ConversionsInShanghaiTime)
{
    TimeZone zone("Asia/Shanghai");
    EXPECT_EQ(timeToDateTimeString(0), "1970-01-01 08:00:00");
    EXPECT_EQ(timeToDateTimeString(Sqlink::kNoDateTime), "2106-01-01 01:01:01");
    EXPECT_EQ(dateTimeStringToTime(timeToDateTimeString(Sqlink::kNoDateTime)), Sqlink::kNoDateTime);
    // Fields out of range roll over: month 13 of 2024 is January 2025. For a bare year, month 0 is
    // December 2023 and day 0 the day before its first, 30 November.
    const struct
    {
        const char* text;
        int64_t seconds;
    } cases[] = {
        {"", -1},
        {"abc", -1},
        {"-", -1},
        {"2024-13-01 00:00:00", localSeconds(2025, 1, 1, 0, 0, 0)},
        {"2024-05-01", localSeconds(2024, 5, 1, 0, 0, 0)},
        {" 2024-5-1 9:7:3", localSeconds(2024, 5, 1, 9, 7, 3)},
        {"2024-05-01 09:07:03", localSeconds(2024, 5, 1, 9, 7, 3)},
        {"2024-05-01T09:07:03", localSeconds(2024, 5, 1, 0, 0, 0)},
        {"2024", localSeconds(2023, 11, 30, 0, 0, 0)},           // month 0, day 0
        {"12345678901234567890-01-01", -1},                      // a 20-digit year is not read
        {"2024-99999999999-01", localSeconds(2023, 11, 30, 0, 0, 0)}, // reading ends at the month
    };
    for (const auto& row : cases)
        EXPECT_EQ(dateTimeStringToTime(row.text), row.seconds) << row.text;
}

TEST(DateTimeText, BerlinDaylightSavingGapAsMktimeNormalisesIt)
{
    TimeZone zone("Europe/Berlin");
    // 02:30 does not exist on 2024-03-31; the result is whatever mktime makes of it.
    const int64_t seconds = dateTimeStringToTime("2024-03-31 02:30:00");
    EXPECT_EQ(seconds, localSeconds(2024, 3, 31, 2, 30, 0));
    const std::string text = timeToDateTimeString(seconds);
    // C libraries may apply the offset from either side of the gap, so both results are accepted.
    EXPECT_TRUE(text == "2024-03-31 03:30:00" || text == "2024-03-31 01:30:00") << text;
    EXPECT_EQ(timeToDateTimeString(0), "1970-01-01 01:00:00");
    // The year would not fit the calendar fields, and the result is empty text.
    EXPECT_EQ(timeToDateTimeString(INT64_MAX), "");
}

TEST(DateTimeText, ExifDatesGetDashes)
{
    // The characters at positions 4 and 7 become dashes. Seven characters are just enough, so
    // 2024:05 gains a dash at its end, while six stay unchanged.
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"2024:05:01 09:07:03", "2024-05-01 09:07:03"},
        {"2024:05", "2024-05-"},
        {"2024:0", "2024:0"},
        {"", ""},
    };
    for (const auto& row : cases)
        EXPECT_EQ(insertDateSeparators(row.in), row.out) << row.in;
}

// The database layer reads stored date-times exactly as the program parses them.
TEST(DateTimeText, TheDatabaseReadsDateTimesTheSameWay)
{
    TimeZone zone("Europe/Berlin");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Sqlink::SqlDatabase db;
    ASSERT_TRUE(db.open(path.toStdString(), true, ""));
    ASSERT_TRUE(db.exec("CREATE TABLE t (v TEXT)"));
    const std::vector<std::string> texts = {"2024-05-01 09:07:03", " 2024-5-1 9:7:3", "2024-13-01", "2024-03-31 02:30:00",
                                            "1970-01-01 01:00:00", "2106-01-01 01:01:01", "2024", "x2024", "-5-1-1"};
    for (const std::string& text : texts)
        ASSERT_TRUE(db.exec("INSERT INTO t (v) VALUES (?)", Sqlink::Row{text}));
    // Ordering by rowid returns the rows as inserted, in step with the list.
    Sqlink::SelectQuery q = db.selectQuery("SELECT v FROM t ORDER BY rowid");
    for (const std::string& text : texts) {
        ASSERT_TRUE(q.next());
        const int64_t parsed = dateTimeStringToTime(text);
        // Where nothing is read the database gives its "no time" value instead of -1.
        const bool unreadable = text == "x2024";
        EXPECT_EQ(q.getDateTime(0), unreadable ? Sqlink::kNoDateTime : parsed) << text;
    }
}
