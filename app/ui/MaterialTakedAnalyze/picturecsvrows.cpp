/*
 * Turns a picture's or a single rule's stored temperatures into CSV records. For a picture,
 * pictureCsvWidth checks the snapshot and finds the widest record; the writer is created with that
 * width and RowBuilder then emits the rows without checking again, so the check must come first.
 * Both passes size their rows through rectangleShape and valueRowWidth, which keeps measured and
 * written widths equal. The rule file takes a separate path, from ruleCsvRecordCount to
 * writeRuleCsv, with its own single-precision conversion.
 */
#include "app/ui/MaterialTakedAnalyze/picturecsvrows.h"

#include "core/files/csvstreamwriter.h"
#include "core/units/numericcast.h"
#include "core/units/units.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Tarvik {

namespace {

// Source units of the conversions: the snapshot holds Celsius and metres, whatever units are
// shown.
constexpr int kCelsius = 0;
constexpr int kMetre = 0;
// Degrees per stored unit, a power of two and so exact in a double: 204800 x 1/8192 = 25 degrees.
constexpr double kStoredStep = 1.0 / 8192.0;
// Largest magnitude a rounded coordinate may have and still be held in 64 bits.
constexpr double kCoordinateLimit = 9.0e18;

// Compared with the raw type number of a rule, so the values must not be renumbered. Polygon,
// Ellipse and Circle get a block without temperatures.
enum RuleType : int32_t {
    Point = 2,
    Line = 3,
    Rectangle = 4,
    Polygon = 5,
    Ellipse = 6,
    Circle = 7,
    Polyline = 8,
    Untyped = 9,
};

// Gives a number as a text field, so that it can share a row with labels; matrix rows hand their
// doubles to the writer directly.
QString numberText(double value, int decimals)
{
    QByteArray text;
    appendCsvNumber(text, value, decimals);
    return QString::fromLatin1(text);
}

QString labelOf(const QString& text)
{
    return text + QLatin1Char(':');
}

// round(side x permille x 0.001), halves away from zero, in 64 bits; false when it does not fit.
bool scaledCoordinate(double side, int32_t permille, int64_t& out)
{
    // With side 639 and 500 per mille this is 319.5, rounded to 320.
    const double v = std::round(side * (double(permille) * 0.001));
    // Written as a negated "less than" so that NaN is refused too; converting such a value to
    // int64_t would be undefined.
    if (!(std::fabs(v) < kCoordinateLimit))
        return false;
    out = int64_t(v);
    return true;
}

// Columns and rows of a rectangle's temperatures; rows is the number of whole rows written.
struct RectangleShape
{
    bool fits = false;
    int64_t columns = 0;
    int64_t rows = 0;
};

// Example: in a 640 x 480 picture the corners (0, 0) and (100, 100) per mille give x 0..64 and y
// 0..48, so 65 columns and 49 rows, and at least 3185 values are needed. With 3250 values, 50 rows
// are written, because the final row count comes from the array and not from the corners.
RectangleShape rectangleShape(const PictureCsvRule& rule, int64_t width, int64_t height)
{
    RectangleShape shape;
    int64_t x0 = 0, y0 = 0, x2 = 0, y2 = 0;
    if (!scaledCoordinate(double(width - 1), rule.firstX, x0) || !scaledCoordinate(double(height - 1), rule.firstY, y0) ||
        !scaledCoordinate(double(width - 1), rule.thirdX, x2) || !scaledCoordinate(double(height - 1), rule.thirdY, y2))
        return shape;
    // The corners may come in either order and both count as inside, so columns and rows are at
    // least 1 and the divisions below cannot be by zero.
    const int64_t columns = (x2 > x0 ? x2 - x0 : x0 - x2) + 1;
    const int64_t rows = (y2 > y0 ? y2 - y0 : y0 - y2) + 1;
    const int64_t count = int64_t(rule.temperatures.size());
    // columns x rows > count, without forming the product.
    if (columns > count || rows > count || columns > count / rows)
        return shape;
    shape.fits = true;
    shape.columns = columns;
    // Every whole row of the array; an incomplete last row is dropped.
    shape.rows = count / columns;
    return shape;
}

// Asked by the width pass and by ruleBlock, so a type added here is both measured and written.
bool hasValueRow(int32_t type)
{
    return type == Point || type == Line || type == Polyline || type == Untyped;
}

// The values of a point, line or polyline rule: the temperatures of an offline picture, the
// Celsius values of a standard one.
int64_t valueRowWidth(const PictureCsvSnapshot& snapshot, const PictureCsvRule& rule)
{
    // Must pick the same array as valueRowOf, which uses this count to index it.
    return int64_t(snapshot.materialType == 2 ? rule.values.size() : rule.temperatures.size());
}

double storedToUnit(int32_t stored, int unit)
{
    return convertTemperature(double(stored) * kStoredStep, kCelsius, unit);
}

// Keeps references to the snapshot and the writer, so both must outlive it; it is made as a
// temporary for one build().
class RowBuilder
{
public:
    RowBuilder(const PictureCsvSnapshot& snapshot, CsvStreamWriter& writer) : m_s(snapshot), m_writer(writer) {}

    // The order of these calls is the layout of the file. Blank rows are records too and separate
    // the blocks.
    void build()
    {
        const PictureCsvLabels& l = m_s.labels;
        text({labelOf(l.filePath), m_s.path});
        empty();
        text({l.temperatureUnit, l.temperatureUnitName});
        text({l.lengthUnit, l.lengthUnitSymbol});
        empty();
        if (m_s.options.globalMatrix)
            globalBlock();
        if (m_s.options.ruleMatrix)
            for (const PictureCsvRule& rule : m_s.rules)
                ruleBlock(rule);
    }

private:
    void text(const QStringList& fields) { m_writer.appendTextRow(fields); }
    void empty() { m_writer.appendTextRow({}); }
    // A row of a parameter or statistics list: the block's label (or nothing), a blank, the
    // value's label and the value.
    void valueRow(const QString& head, const QString& label, double value, int decimals)
    {
        text({head, QString(), labelOf(label), numberText(value, decimals)});
    }
    double temperature(float celsius) const { return convertTemperature(celsius, kCelsius, m_s.tempUnit); }
    double length(float metres) const { return convertLength(metres, kMetre, m_s.lengthUnit); }
    // A standard picture shows its averages with two decimals, other pictures with one; minimum
    // and maximum keep one.
    int averageDecimals() const { return m_s.materialType == 2 ? 2 : 1; }

    // The blank rows stay when a section is switched off, and the matrix follows in either case:
    // the two info options affect just the lists above it.
    void globalBlock()
    {
        const PictureCsvLabels& l = m_s.labels;
        if (m_s.options.globalTempInfo) {
            text({l.global});
            valueRow(labelOf(l.parameter), l.emissivity, m_s.emissivity, 2);
            valueRow(QString(), l.reflectedTemp, temperature(m_s.reflectedTemp), 1);
            valueRow(QString(), l.distance, length(m_s.distance), 1);
            valueRow(QString(), l.ambientTemp, temperature(m_s.ambientTemp), 1);
            valueRow(QString(), l.humidity, m_s.humidity, 1);
        }
        empty();
        if (m_s.options.globalDetailInfo)
            statistics(labelOf(l.statistical), m_s.average, m_s.minimum, m_s.maximum);
        empty();
        // The matrix as the temperature data are stored (no display rotation).
        const qsizetype width = qsizetype(m_s.width);
        m_row.resize(size_t(width));
        const int32_t* stored = m_s.matrix.data();
        for (int64_t y = 0; y < m_s.height; ++y) {
            // The offset is a 64-bit product; pictureCsvWidth has made sure that height x width
            // values exist.
            const int32_t* line = stored + y * m_s.width;
            for (qsizetype x = 0; x < width; ++x)
                m_row[size_t(x)] = storedToUnit(line[x], m_s.tempUnit);
            m_writer.appendNumberRow(m_row.data(), width, 1);
        }
    }

    void statistics(const QString& head, float average, float minimum, float maximum)
    {
        const PictureCsvLabels& l = m_s.labels;
        valueRow(head, l.average, temperature(average), averageDecimals());
        valueRow(QString(), l.minimum, temperature(minimum), 1);
        valueRow(QString(), l.maximum, temperature(maximum), 1);
    }

    void ruleBlock(const PictureCsvRule& rule)
    {
        const PictureCsvLabels& l = m_s.labels;
        const bool standard = m_s.materialType == 2;
        text({rule.name});
        empty();
        if (m_s.options.ruleTempInfo) {
            valueRow(standard ? l.parameter + QLatin1Char('+') : l.parameter, l.emissivity, rule.emissivity, 2);
            valueRow(QString(), l.reflectedTemp, temperature(rule.reflectedTemp), 1);
            valueRow(QString(), l.distance, length(rule.distance), 1);
        }
        empty();
        if (m_s.options.ruleDetailInfo)
            statistics(standard ? l.statistical + QLatin1Char('+') : labelOf(l.statistical), rule.average, rule.minimum,
                       rule.maximum);
        empty();
        // Polygons, ellipses and circles match neither branch, which leaves just the blank rows of
        // their block.
        if (hasValueRow(rule.type))
            valueRowOf(rule);
        else if (rule.type == Rectangle)
            rectangleRows(rule);
        empty();
    }

    // The values of a standard picture are already degrees Celsius, while stored temperatures must
    // first be scaled by 1/8192. A rule without values still appends a record, with a count of 0.
    void valueRowOf(const PictureCsvRule& rule)
    {
        const size_t count = size_t(valueRowWidth(m_s, rule));
        m_row.resize(count);
        if (m_s.materialType == 2)
            for (size_t i = 0; i < count; ++i)
                m_row[i] = convertTemperature(rule.values[i], kCelsius, m_s.tempUnit);
        else
            for (size_t i = 0; i < count; ++i)
                m_row[i] = storedToUnit(rule.temperatures[i], m_s.tempUnit);
        m_writer.appendNumberRow(m_row.data(), qsizetype(count), 1);
    }

    void rectangleRows(const PictureCsvRule& rule)
    {
        // The same call with the same input as in pictureCsvWidth, so the columns fit the writer.
        // A shape that does not fit has 0 rows and writes nothing.
        const RectangleShape shape = rectangleShape(rule, m_s.width, m_s.height);
        const size_t columns = size_t(shape.columns);
        m_row.resize(columns);
        for (int64_t r = 0; r < shape.rows; ++r) {
            const int32_t* stored = rule.temperatures.data() + r * shape.columns;
            for (size_t x = 0; x < columns; ++x)
                m_row[x] = storedToUnit(stored[x], m_s.tempUnit);
            m_writer.appendNumberRow(m_row.data(), qsizetype(columns), 1);
        }
    }

    const PictureCsvSnapshot& m_s;
    CsvStreamWriter& m_writer;
    // Conversion buffer reused from row to row; each block resizes it before filling it.
    std::vector<double> m_row;
};

// Guards g_beforeWrite, which may be set on one thread while a worker runs it.
std::mutex g_hookLock;
std::function<void()> g_beforeWrite;

} // namespace

int pictureCsvWidth(const PictureCsvSnapshot& snapshot)
{
    if (!snapshot.hasRuleResults || !snapshot.hasRuleConfigs || !snapshot.hasGlobalTemperatures)
        return -1;
    const ExportTempMatrixOptions& o = snapshot.options;
    int64_t widest = 2; // the header
    if (o.globalMatrix) {
        // Dividing the value count by the width avoids an overflowing product: 100 values at width
        // 30 allow 3 rows, so a height of 4 is refused. Surplus values are accepted and left
        // unwritten.
        if (snapshot.width <= 0 || snapshot.height <= 0 || snapshot.width > INT32_MAX ||
            snapshot.height > int64_t(snapshot.matrix.size()) / snapshot.width)
            return -1;
        // Parameter and statistics rows have four fields: head, blank, label and value.
        if (o.globalTempInfo || o.globalDetailInfo)
            widest = std::max<int64_t>(widest, 4);
        widest = std::max(widest, snapshot.width);
    }
    // Rules are examined only when they will be written, so a rectangle that does not fit cannot
    // block an export of the global matrix alone.
    if (o.ruleMatrix) {
        for (const PictureCsvRule& rule : snapshot.rules) {
            if (o.ruleTempInfo || o.ruleDetailInfo)
                widest = std::max<int64_t>(widest, 4);
            if (hasValueRow(rule.type)) {
                widest = std::max(widest, valueRowWidth(snapshot, rule));
            } else if (rule.type == Rectangle) {
                const RectangleShape shape = rectangleShape(rule, snapshot.width, snapshot.height);
                if (!shape.fits)
                    return -1;
                widest = std::max(widest, shape.columns);
            }
        }
    }
    return widest > INT32_MAX ? -1 : int(widest);
}

void appendPictureCsvRows(const PictureCsvSnapshot& snapshot, CsvStreamWriter& writer)
{
    RowBuilder(snapshot, writer).build();
}

bool writePictureCsv(const PictureCsvSnapshot& snapshot)
{
    // The refusals here come before the writer exists, so they do not touch a file already at the
    // path.
    const int width = pictureCsvWidth(snapshot);
    if (width < 0 || snapshot.path.isEmpty() || QFileInfo(snapshot.path).isDir())
        return false;
    CsvExportTestControl::runBeforeWrite();
    CsvStreamWriter writer(snapshot.path, width);
    if (!writer.open())
        return false;
    appendPictureCsvRows(snapshot, writer);
    return writer.commit();
}

// Example: height 480 with y 250 and 750 per mille scales by 479 to 120 and 359, which gives 240
// records. A point gives 0 here, although it has a value row in the matrix file.
int64_t ruleCsvRecordCount(int32_t ruleType, int64_t rawHeight, int32_t firstY, int32_t thirdY)
{
    if (ruleType == Line || ruleType == Polyline)
        return 1;
    if (ruleType != Rectangle)
        return 0;
    // H - 1 as an unsigned 32-bit number: a height of 0 gives 4294967295, so the rectangle
    // has far more rows than any array has values.
    const double side = double(uint32_t(rawHeight - 1));
    int64_t a = 0, b = 0;
    // A count of 0 makes writeRuleCsv refuse the export.
    if (!scaledCoordinate(side, firstY, a) || !scaledCoordinate(side, thirdY, b))
        return 0;
    return (a > b ? a - b : b - a) + 1;
}

// The offset and the factor are 273.15 and 1.8 cut down to whole steps of 1/8192, so 25 degrees
// becomes 298.1499 K. Units other than 1 and 2 fall back to Celsius.
float ruleCsvTemperature(int32_t stored, int unit)
{
    const float celsius = float(stored) / 8192.0f;
    if (unit != 1 && unit != 2)
        return celsius;
    const float whole = float(NumericCast::truncToInt32(double(celsius * 8192.0f))) / 8192.0f;
    if (unit == 1)
        return whole + 273.14990234375f;
    return whole * 1.7999267578125f + 32.0f;
}

bool writeRuleCsv(const std::vector<int32_t>& temperatures, int64_t records, int unit, const QString& path)
{
    if (records <= 0 || path.isEmpty() || QFileInfo(path).isDir())
        return false;
    // Whole division: 100 values in 3 records give 33 each and the last value is dropped. It is 0
    // when there are more records than values.
    const int64_t perRecord = int64_t(temperatures.size()) / records;
    if (perRecord == 0 || perRecord > INT32_MAX)
        return false;
    CsvExportTestControl::runBeforeWrite();
    CsvStreamWriter writer(path, int(perRecord));
    if (!writer.open())
        return false;
    std::vector<float> row(size_t(perRecord), 0.0f);
    for (int64_t r = 0; r < records; ++r) {
        const int32_t* stored = temperatures.data() + r * perRecord;
        for (int64_t i = 0; i < perRecord; ++i)
            row[size_t(i)] = ruleCsvTemperature(stored[i], unit);
        writer.appendNumberRow(row.data(), qsizetype(perRecord), 1);
    }
    return writer.commit();
}

void CsvExportTestControl::setBeforeWrite(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(g_hookLock);
    g_beforeWrite = std::move(hook);
}

void CsvExportTestControl::runBeforeWrite()
{
    // The hook is copied under the lock and called after its release, so it may block or call
    // setBeforeWrite itself without a deadlock.
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(g_hookLock);
        hook = g_beforeWrite;
    }
    if (hook)
        hook();
}

} // namespace Tarvik
