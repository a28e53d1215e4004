// The two CSV files of the picture page, built from snapshots that own everything they need,
// so they can be written on a worker thread while the page goes on:
//
// - the temperature matrix of a picture: a header (file path, units), the global block (the
//   picture's parameters, statistics and its whole matrix) and one block per rule (name,
//   parameters, statistics and the rule's temperatures by rule type);
// - the temperatures of one line, polyline or rectangle rule, as k records of n / k values.
//
// Both are written through CsvStreamWriter: every record padded to the widest one, numbers in
// C-locale form, text fields quoted and guarded against formulas, the file replaced only after
// a complete write.
#pragma once

#include "app/ui/MaterialTakedAnalyze/dialogs/exporttempmatrix.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class CsvStreamWriter;

namespace Tarvik {

// The translated texts of the matrix file, without the ":" that labels get.
struct PictureCsvLabels
{
    QString filePath;
    QString temperatureUnit;
    QString lengthUnit;
    QString global;
    QString parameter;
    QString emissivity;
    QString reflectedTemp;
    QString distance;
    QString ambientTemp;
    QString humidity;
    QString statistical;
    QString average;
    QString minimum;
    QString maximum;
    // The name of the temperature unit and the symbol of the length unit.
    QString temperatureUnitName;
    QString lengthUnitSymbol;
};

// One rule block of the matrix file.
struct PictureCsvRule
{
    uint32_t id = 0;
    int32_t type = 0; // 2 point, 3 line, 4 rectangle, 5 polygon, 6 ellipse, 7 circle, 8 polyline, 9
    QString name;
    float emissivity = 0.0f;
    float distance = 0.0f; // metres
    float reflectedTemp = 0.0f;
    float average = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;
    // First and third corner points in per mille of the raw size (rectangles).
    int32_t firstX = 0;
    int32_t firstY = 0;
    int32_t thirdX = 0;
    int32_t thirdY = 0;
    // The rule's temperatures in 1/8192 degree Celsius, and in degrees Celsius (the values a
    // standard picture keeps beside them); copies owned by the snapshot.
    std::vector<int32_t> temperatures;
    std::vector<double> values;
};

struct PictureCsvSnapshot
{
    QString path;
    ExportTempMatrixOptions options;
    PictureCsvLabels labels;
    int materialType = 3; // 2 standard picture, 3 offline picture
    int tempUnit = 0;     // 0 Celsius, 1 Kelvin, 2 Fahrenheit
    int lengthUnit = 0;   // 0 metre, 1 foot, 2 millimetre
    int64_t width = 0;    // of the raw temperature data
    int64_t height = 0;
    // The material had rule results, rule configurations and a global result with
    // temperatures; without all three nothing is written.
    bool hasRuleResults = false;
    bool hasRuleConfigs = false;
    bool hasGlobalTemperatures = false;
    // The picture's measuring parameters (degrees Celsius, metres, whole percent).
    float emissivity = 0.0f;
    float distance = 0.0f;
    float ambientTemp = 0.0f;
    float humidity = 0.0f;
    float reflectedTemp = 0.0f;
    // The global rule's statistics and its temperatures, row after row (1/8192 degree).
    float average = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;
    std::vector<int32_t> matrix;
    // The exported rules in ascending id, the global rule left out.
    std::vector<PictureCsvRule> rules;
};

// The field count of the widest record of the matrix file; -1 when the snapshot cannot be
// exported (missing rule data, a matrix smaller than width x height, a rectangle larger than
// its temperatures), in which case nothing may be written.
int pictureCsvWidth(const PictureCsvSnapshot& snapshot);
// Appends every record of the matrix file; only for a snapshot that pictureCsvWidth accepts,
// into a writer of that width.
void appendPictureCsvRows(const PictureCsvSnapshot& snapshot, CsvStreamWriter& writer);
// Checks the snapshot and writes the file at its path; false when nothing was written.
bool writePictureCsv(const PictureCsvSnapshot& snapshot);

// The record count k of the rule file: 1 for a line (3) or polyline (8); for a rectangle (4)
// |a - b| + 1 with a and b the first and third point's y per mille scaled by H - 1 (taken as
// an unsigned 32-bit number) and rounded half away from zero; 0 for any other type.
int64_t ruleCsvRecordCount(int32_t ruleType, int64_t rawHeight, int32_t firstY, int32_t thirdY);
// A stored temperature (1/8192 degree Celsius) in the unit, in single precision as the rule
// file writes it.
float ruleCsvTemperature(int32_t stored, int unit);
// Writes k records of n / k temperatures each (an incomplete last record is dropped); false,
// with nothing written, when no record is complete or the write fails.
bool writeRuleCsv(const std::vector<int32_t>& temperatures, int64_t records, int unit, const QString& path);

// Test control of the export tasks: a function run on the worker before each file is written
// (empty: none).
struct CsvExportTestControl
{
    static void setBeforeWrite(std::function<void()> hook);
    static void runBeforeWrite();
};

} // namespace Tarvik
