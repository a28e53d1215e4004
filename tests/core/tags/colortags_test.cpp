/*
 * Pins the conversions behind colour tags and picture details: tag names, stored codes and icons,
 * compact dates, coordinates, compass headings and bracket escaping. Most tests run a table of
 * inputs against exact expected results. Dates depend on the process time zone and number texts on
 * the default locale, so two scope guards set these and put them back when a test leaves its
 * scope.
 */
#include "core/tags/colortags.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>

#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Sets TZ for the lifetime of the object and restores it afterwards.
class ScopedTimeZone
{
public:
    // Copies the old value before setenv, which may invalidate the pointer from getenv. tzset
    // makes the C library take up the new zone.
    explicit ScopedTimeZone(const char* zone)
    {
        const char* old = ::getenv("TZ");
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            ::setenv("TZ", m_old.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Tells an unset TZ from an empty one, so the destructor can remove the variable again instead
    // of leaving it empty.
    bool m_had = false;
    std::string m_old;
};

// Keeps the default locale of the test and puts back the previous one.
class ScopedCLocale
{
public:
    ScopedCLocale() { QLocale::setDefault(QLocale::c()); }
    ~ScopedCLocale() { QLocale::setDefault(m_old); }

private:
    // A default-constructed QLocale is a copy of the current default. Members are built before the
    // constructor body runs, so this holds the previous locale.
    QLocale m_old;
};

} // namespace

TEST(ColorTagsTest, NamesAndStoredCodes)
{
    // Only tags 2 to 6 have a colour name; 0, 1 and values outside the range give NONE.
    const std::vector<std::string> names = {"NONE", "NONE", "Red", "Yellow", "Green", "Blue", "Grey", "NONE"};
    for (int tag = 0; tag < 8; ++tag)
        EXPECT_EQ(colorTagName(tag), names[static_cast<size_t>(tag)]) << tag;
    EXPECT_EQ(colorTagName(-1), "NONE");

    EXPECT_EQ(colorTagFromName("red"), ColorTag_None);
    EXPECT_EQ(colorTagFromName("Red"), ColorTag_Red);
    EXPECT_EQ(colorTagFromName("Yellow"), ColorTag_Yellow);
    EXPECT_EQ(colorTagFromName("Green"), ColorTag_Green);
    EXPECT_EQ(colorTagFromName("Grey"), ColorTag_Grey);
    EXPECT_EQ(colorTagFromName(""), ColorTag_None);
    EXPECT_EQ(colorTagFromName("NONE"), ColorTag_None);
    EXPECT_EQ(colorTagFromName("Blue\xE2\x80\xA6"), ColorTag_Blue);
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // \xE2 escape. Stray bytes are ignored after a name, as in the line above, but not before it.
    EXPECT_EQ(colorTagFromName("\xE2" "Blue"), ColorTag_None);
    // The length 7 keeps the embedded null in the string; the name is expected to end there, so
    // this is Red while Reddish is no tag.
    EXPECT_EQ(colorTagFromName(std::string("Red\0ish", 7)), ColorTag_Red);
    EXPECT_EQ(colorTagFromName("Reddish"), ColorTag_None);
    for (int tag = ColorTag_Red; tag <= ColorTag_Grey; ++tag)
        EXPECT_EQ(colorTagFromName(colorTagName(tag)), tag);

    // Stored codes put Blue (3) before Green (4), while the tags have Green before Blue. Casting a
    // code to a tag would swap the two.
    const std::vector<int> fromStored = {ColorTag_None, ColorTag_Red, ColorTag_Yellow, ColorTag_Blue, ColorTag_Green, ColorTag_Grey};
    for (int code = 0; code < 6; ++code)
        EXPECT_EQ(colorTagFromStored(code), fromStored[static_cast<size_t>(code)]) << code;
    // An unknown code gives Invalid, which keeps it apart from code 0, a stored None.
    EXPECT_EQ(colorTagFromStored(6), ColorTag_Invalid);
    EXPECT_EQ(colorTagFromStored(-1), ColorTag_Invalid);

    const std::vector<int> orderFromStored = {0, 1, 2, 4, 3, 5, 1, 1};
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(colorTagOrderFromStored(code), orderFromStored[static_cast<size_t>(code)]) << code;
    // Tags without a colour get 5, above the colours' 0 to 4. Green (tag 4) gives 3 and Blue (tag
    // 5) gives 2, following the stored order.
    const std::vector<int> storedOrder = {5, 5, 0, 1, 3, 2, 4, 5};
    for (int tag = 0; tag < 8; ++tag)
        EXPECT_EQ(storedOrderFromColorTag(tag), storedOrder[static_cast<size_t>(tag)]) << tag;
}

TEST(ColorTagsTest, IconPathsOpenAsResources)
{
    const std::vector<QString> icons = {"label_no", "label_no", "label_red", "label_yellow", "label_green", "label_blue", "label_grey", "label_no"};
    for (int tag = 0; tag < 8; ++tag) {
        const QString path = colorTagIconPath(tag);
        EXPECT_EQ(path, ":/Editor/Label/Images/label/" + icons[static_cast<size_t>(tag)] + ".svg");
        // The path is a Qt resource, so this also proves that the icon is built into the test
        // program.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(file.readAll().contains("<svg")) << path.toStdString();
    }
}

TEST(ColorTagsTest, CompactDateTimeInTwoZones)
{
    for (const char* zone : {"Asia/Shanghai", "America/New_York"}) {
        ScopedTimeZone tz(zone);
        // Well formed, yet it must equal the no-time value in both zones, so that value is a fixed
        // number and not a local time worked out anew.
        EXPECT_EQ(parseCompactDateTime("21060101010101"), kNoTimeValue) << zone;
        // Several of these have the right length of 14, such as the one with dashes and the one
        // with a plus sign, so a length check alone would not reject them.
        for (const char* bad : {"", "2106", "2024010203040x", "202401020304050", " 20240102030405", "2024-1-2 3:4:5",
                                "+2024010203040"})
            EXPECT_EQ(parseCompactDateTime(bad), kNoTimeValue) << zone << " '" << bad << "'";
    }
    {
        ScopedTimeZone tz("Asia/Shanghai");
        EXPECT_EQ(parseCompactDateTime("20240102030405"), 1704135845);
        // Midnight UTC in 1970 is 08:00 in Shanghai, so 0 is a real time and cannot stand for a
        // missing one.
        EXPECT_EQ(parseCompactDateTime("19700101080000"), 0);
    }
    {
        ScopedTimeZone tz("America/New_York");
        // New York is at UTC-5 in January and Shanghai at UTC+8, so the same clock reading comes
        // 13 hours later.
        EXPECT_EQ(parseCompactDateTime("20240102030405"), 1704135845 + 13 * 3600);
    }
    EXPECT_EQ(kNoTimeValue, 4291722061LL);
}

TEST(ColorTagsTest, LongitudeAndLatitudeTexts)
{
    ScopedCLocale locale;
    // Exactly zero, with either sign, is treated as no position and gives an empty text.
    EXPECT_TRUE(longitudeText(0.0f).isEmpty());
    EXPECT_TRUE(longitudeText(-0.0f).isEmpty());
    EXPECT_TRUE(longitudeText(180.1f).isEmpty());
    EXPECT_TRUE(longitudeText(-180.1f).isEmpty());
    EXPECT_TRUE(longitudeText(std::nanf("")).isEmpty());
    EXPECT_FALSE(longitudeText(180.0f).isEmpty());
    EXPECT_EQ(longitudeText(120.305f), QString::fromUtf8("East longitude 120\u00B0 30'30\""));
    // West and south take the word, never a minus sign on the numbers.
    EXPECT_EQ(longitudeText(-120.305f), QString::fromUtf8("West longitude 120\u00B0 30'30\""));
    // Too small to count as west, but not zero, so there is still a text.
    EXPECT_TRUE(longitudeText(-0.000001f).startsWith("East longitude "));
    EXPECT_TRUE(longitudeText(-0.5f).startsWith("West longitude "));

    EXPECT_TRUE(latitudeText(90.1f).isEmpty());
    EXPECT_FALSE(latitudeText(90.0f).isEmpty());
    EXPECT_TRUE(latitudeText(120.0f).isEmpty());
    EXPECT_EQ(latitudeText(31.2f), QString::fromUtf8("North latitude 31\u00B0 20'0\""));
    EXPECT_EQ(latitudeText(-33.5f), QString::fromUtf8("South latitude 33\u00B0 50'0\""));
    // The first two decimals give 33, and the remaining 0.44 times 60 is 26.4, cut to 26.
    EXPECT_EQ(latitudeText(-0.3344f), QString::fromUtf8("South latitude 0\u00B0 33'26\""));
}

TEST(ColorTagsTest, CompassTexts)
{
    ScopedCLocale locale;
    struct Case
    {
        float heading;
        QString text;
    };
    // Headings close to an axis take its plain name. Otherwise the angle is measured from north or
    // south: 200 - 180 = 20 and 360 - 300 = 60. 360 itself is not wrapped round to North.
    const std::vector<Case> cases = {
        {0.05f, "North"},
        {0.1f, QString::fromUtf8("East of north 0.1\u00B0")},
        {-10.0f, QString::fromUtf8("East of north -10.0\u00B0")},
        {-100.0f, "Unknown"},
        {360.0f, "Unknown"},
        {1e20f, "Unknown"},
        {std::nanf(""), "Unknown"},
        {90.0f, "East"},
        {135.0f, QString::fromUtf8("East of south 45.0\u00B0")},
        {180.05f, "South"},
        {200.0f, QString::fromUtf8("West of south 20.0\u00B0")},
        {270.05f, "West"},
        {300.0f, QString::fromUtf8("West of north 60.0\u00B0")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compassDirectionText(c.heading), c.text) << c.heading;
}

TEST(ColorTagsTest, EscapingAndPictureWord)
{
    EXPECT_EQ(escapeAngleBrackets("a<b>&c"), "a&lt;b&gt;&c");
    EXPECT_EQ(escapeAngleBrackets("<<>>"), "&lt;&lt;&gt;&gt;");
    EXPECT_EQ(escapeAngleBrackets("plain"), "plain");
    EXPECT_EQ(escapeBracketChar("<"), "&lt;");
    EXPECT_EQ(escapeBracketChar(">"), "&gt;");
    // Only a string that is exactly one bracket is escaped here; longer text comes back unchanged.
    EXPECT_EQ(escapeBracketChar("<b>"), "<b>");
    // Pairs are merged from the left in one pass: the first two become one and the third stays,
    // which leaves two.
    EXPECT_EQ(unescapeAmpersands("a&&&b"), "a&&b");
    EXPECT_EQ(unescapeAmpersands("a&&b&&&&c&"), "a&b&&c&");
    EXPECT_EQ(imageTypeText(), "Image");
}
