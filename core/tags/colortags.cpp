/*
 * Translates colour tags between the application number, the stored code, a name, an icon and two
 * sort positions, and turns raw times, coordinates and headings into values or display texts. Name
 * and icon lookups share tagRow, which turns every int into a row that exists. Tag numbers and
 * stored codes order blue and green differently, so a value has to go through the conversion
 * functions and not a cast. Words are looked up through trObject on each call and follow the
 * translators installed at that moment. The only state kept between calls is the flag that
 * registers the icon resources once.
 */
#include "core/tags/colortags.h"

#include "core/units/numericcast.h"
#include "core/units/units.h"

#include <QCoreApplication>
#include <QLatin1Char>

#include <cmath>
#include <ctime>
#include <mutex>

// Registers this folder's resources; the static library's resource object would be
// dropped by the linker otherwise. Q_INIT_RESOURCE must be used outside any namespace.
static void initColorTagResources()
{
    Q_INIT_RESOURCE(calidrex_tags);
}

namespace {

// Qt hands back the key itself when no translation is found, so a key such as "due northName" is a
// lookup name that would then show up in the text.
QString trObject(const char* key)
{
    return QCoreApplication::translate("QObject", key);
}

// Both tables are in ColorTag order, shifted by one: ColorTag_Blue is 5 and takes row 4. A new tag
// needs an entry at the same row in each table and a wider range in tagRow. The names are not
// translated, because colorTagFromName compares against them.
const char* const kTagNames[] = {"NONE", "Red", "Yellow", "Green", "Blue", "Grey"};
const char* const kTagIcons[] = {
    ":/Editor/Label/Images/label/label_no.svg",     ":/Editor/Label/Images/label/label_red.svg",
    ":/Editor/Label/Images/label/label_yellow.svg", ":/Editor/Label/Images/label/label_green.svg",
    ":/Editor/Label/Images/label/label_blue.svg",   ":/Editor/Label/Images/label/label_grey.svg",
};

// Row of a ColorTag in the tables above; row 0 for values outside 1..6.
int tagRow(int tag)
{
    return tag >= ColorTag_None && tag <= ColorTag_Grey ? tag - 1 : 0;
}

// Degrees, minutes in the first two decimal places, and the seconds of the rest.
QString placeText(float value, float limit, const char* positiveKey, const char* negativeKey)
{
    const float tolerance = static_cast<float>(1.0 / std::pow(10.0, 5));
    // Infinity and NaN have to be out before the casts to int below, which are undefined for them.
    if (!std::isfinite(value) || value == 0.0f || std::fabs(value) - limit > tolerance)
        return QString();
    const QString word = trObject(value > -tolerance ? positiveKey : negativeKey);
    // The word gives the side of the equator or meridian; the numbers are magnitudes.
    const float magnitude = std::fabs(value);
    const int degrees = static_cast<int>(magnitude);
    // For 12.3456 the scaled value is 1234.56: degrees 12, minutes 1234 % 100 = 34, and the
    // remaining 0.56 times 60 gives 33 seconds after truncation.
    const int minutes = static_cast<int>(magnitude * 100.0f) % 100;
    const int seconds = static_cast<int>(
        (magnitude * 100.0f - static_cast<float>(degrees * 100) - static_cast<float>(minutes)) * 60.0f);
    // The four texts go in with one arg call, so a percent sign inside the translated word is not
    // taken for a placeholder.
    return QStringLiteral("%1 %2\u00B0 %3'%4").arg(word, QString::number(degrees), QString::number(minutes), QString::number(seconds))
        + QLatin1Char('"');
}

} // namespace

std::string colorTagName(int tag)
{
    return kTagNames[tagRow(tag)];
}

ColorTag colorTagFromName(const std::string& name)
{
    QString text;
    for (const char c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == 0 || byte >= 0x80)
            break;
        text += QLatin1Char(c);
    }
    // The search starts at Red because "NONE" needs no match of its own: it falls through to the
    // same result as an unknown name.
    for (int tag = ColorTag_Red; tag <= ColorTag_Grey; ++tag) {
        if (text == QLatin1String(kTagNames[tag - 1]))
            return static_cast<ColorTag>(tag);
    }
    return ColorTag_None;
}

// Stored 3 is blue and 4 is green, while the tag numbers are 5 for blue and 4 for green. An
// unknown code becomes ColorTag_Invalid and not ColorTag_None, so a caller can still tell it from
// a picture without a tag, although colorTagName gives "NONE" for both.
ColorTag colorTagFromStored(int storedCode)
{
    switch (storedCode) {
    case 0:
        return ColorTag_None;
    case 1:
        return ColorTag_Red;
    case 2:
        return ColorTag_Yellow;
    case 3:
        return ColorTag_Blue;
    case 4:
        return ColorTag_Green;
    case 5:
        return ColorTag_Grey;
    default:
        return ColorTag_Invalid;
    }
}

QString colorTagIconPath(int tag)
{
    static std::once_flag once;
    // The icons live in a resource that must be registered before the returned path can be opened;
    // call_once keeps this to one registration even when several threads ask first.
    std::call_once(once, initColorTagResources);
    return QString::fromLatin1(kTagIcons[tagRow(tag)]);
}

// For codes 0 to 5 this equals colorTagFromStored minus 1. Code 1 has no case and relies on the
// default, so changing the default moves red as well.
int colorTagOrderFromStored(int storedCode)
{
    switch (storedCode) {
    case 0:
        return 0;
    case 2:
        return 2;
    case 3:
        return 4;
    case 4:
        return 3;
    case 5:
        return 5;
    default:
        return 1;
    }
}

// A colour gets its stored code minus 1, so green (stored 4) gives 3 and blue (stored 3) gives 2.
int storedOrderFromColorTag(int tag)
{
    switch (tag) {
    case ColorTag_Red:
        return 0;
    case ColorTag_Yellow:
        return 1;
    case ColorTag_Green:
        return 3;
    case ColorTag_Blue:
        return 2;
    case ColorTag_Grey:
        return 4;
    default:
        return 5;
    }
}

int64_t parseCompactDateTime(std::string text)
{
    if (text.size() != 14)
        return kNoTimeValue;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return kNoTimeValue;
    }
    // The far-future marker stands for "no time" whatever the local time zone.
    if (text == "21060101010101")
        return kNoTimeValue;
    // Relies on the digit check above, since it subtracts '0' without looking. In
    // "20240315081530", number(4, 2) reads "03" as 3, which becomes tm_mon 2 because months count
    // from 0.
    const auto number = [&text](size_t at, size_t count) {
        int value = 0;
        for (size_t i = at; i < at + count; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    std::tm broken{};
    broken.tm_year = number(0, 4) - 1900;
    broken.tm_mon = number(4, 2) - 1;
    broken.tm_mday = number(6, 2);
    broken.tm_hour = number(8, 2);
    broken.tm_min = number(10, 2);
    broken.tm_sec = number(12, 2);
    broken.tm_isdst = 0;
    // Fields are not range-checked; mktime carries an excess over, so 30 February 2023 becomes 2
    // March.
    return static_cast<int64_t>(std::mktime(&broken));
}

QString longitudeText(float longitude)
{
    return placeText(longitude, 180.0f, "EastLongitude", "WestLongitude");
}

QString latitudeText(float latitude)
{
    return placeText(latitude, 90.0f, "NorthLatitude", "SouthOfTheEquator");
}

QString compassDirectionText(float heading)
{
    QString text = trObject("Unknown");
    // Without this test NaN would truncate to 0 and be read as a northern heading.
    if (!std::isfinite(heading))
        return text;
    const int quadrant = NumericCast::truncToInt32(heading) / 90;
    // Distance from the axis that opens the quadrant: 90.05 gives about -0.05 and counts as due
    // east, while 200.5 gives -20.5 and becomes south by west with 20.5 degrees.
    const float d = static_cast<float>(quadrant * 90) - heading;
    const bool onAxis = d > -0.0999 && d < 0.0999;
    const auto offAxis = [](const char* key, float angle) {
        return QStringLiteral("%1 %2\u00B0").arg(trObject(key), formatFloat(angle, 1));
    };
    switch (quadrant) {
    case 0:
        return onAxis ? trObject("due northName") : offAxis("north by eastName", heading);
    case 1:
        return onAxis ? trObject("due eastName") : offAxis("south by eastName", 180.0f - heading);
    case 2:
        return onAxis ? trObject("due southName") : offAxis("south by westName", heading - 180.0f);
    case 3:
        return onAxis ? trObject("due westName") : offAxis("north by westName", 360.0f - heading);
    default:
        return text;
    }
}

// An "&lt;" already in the text passes unchanged, so escaping twice gives the same result as once.
QString escapeAngleBrackets(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return escaped;
}

QString escapeBracketChar(const QString& text)
{
    if (text == QLatin1String("<"))
        return QStringLiteral("&lt;");
    if (text == QLatin1String(">"))
        return QStringLiteral("&gt;");
    return text;
}

// Single ampersands stay, and "&&&&" becomes "&&" because replaced text is not scanned again.
QString unescapeAmpersands(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return text;
}

std::string imageTypeText()
{
    return trObject("Image").toUtf8().toStdString();
}
