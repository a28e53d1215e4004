// The temperature-analysis library: raw counts of a thermal camera to temperatures through
// a Planck-form radiometric chain, rule regions and their statistics, and the inverse
// (temperature to raw count) for gain and alarm ranges. The model is described in
// Radiometry.h and README.md of this folder.
//
// Units: temperatures int32 in 1/8192 degree Celsius; distance 1/8192 m; emissivity 1/65536;
// the grey scale shared with image processing (0..16384) is the raw count.
#pragma once

#include "OndraTA/TempParams.h"
#include "rimage/ImageRecords.h"
#include "rimage/ImageTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace OndraSDK {

// The rule a region is made from: type, name, id, points (and the three values that close it).
using RuleBaseInfo = MeasureRuleItem;

// A rule's own measuring parameters.
struct MeasureExpertParameters
{
    int32_t reflectedTemperature = 20 * 8192;  // 1/8192 degree
    uint32_t distance = 0;                     // 1/8192 m
    uint32_t emissivity = 65536;               // 1/65536
};

// The three values that close a rule. A negative distance or emissivity (never valid) becomes
// 0, which setExpertConfig refuses for the emissivity.
MeasureExpertParameters expertOf(const RuleBaseInfo& rule);

struct StatsPoint
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t temp = 0;
};

struct MeasurementStats
{
    uint16_t maxGrey = 0;
    uint16_t minGrey = 0;
    uint32_t maxX = 0;
    uint32_t maxY = 0;
    int32_t maxTemp = 0;
    uint32_t minX = 0;
    uint32_t minY = 0;
    int32_t minTemp = 0;
    int32_t avgTemp = 0;
    std::vector<StatsPoint> points;   // one per pixel, in region order
};

struct RegionPixel
{
    int32_t x = 0;
    int32_t y = 0;
};

// The pixels of a rule, kept as geometry. Types: 1 global (the whole frame), 2 point, 3 line,
// 4 rectangle, 5 polygon, 6 and 7 ellipse, 8 polyline.
class Region
{
public:
    struct Geometry;

    explicit Region(std::shared_ptr<const Geometry> geometry);
    ~Region();

    int32_t type() const;
    int32_t ruleId() const;
    // Pixels of the geometry, not clipped to any frame; the global region counts the box of
    // its first two points. Never allocates.
    uint64_t pixelCount() const;
    // The pixels of the geometry in region order, not clipped; the global region gives the
    // box of its first two points. Refuses (empty list, code 4) more than 2^24 pixels.
    std::vector<RegionPixel> pixels() const;

    const Geometry& geometry() const { return *m_geometry; }

private:
    std::shared_ptr<const Geometry> m_geometry;
};

class RegionFactory
{
public:
    // Empty when the rule cannot form a region: an unknown type, too few points, more than
    // 4096 points or a coordinate outside -65536..65535 (code 1).
    static std::shared_ptr<Region> create(const RuleBaseInfo& rule);
};

// Raw count of a temperature under the parameters that stood when it was made. An empty
// calculator answers false.
class GrayCalculator
{
public:
    struct Snapshot;

    GrayCalculator();
    explicit GrayCalculator(std::shared_ptr<const Snapshot> snapshot);
    GrayCalculator(GrayCalculator&&) noexcept;
    GrayCalculator& operator=(GrayCalculator&&) noexcept;
    GrayCalculator(const GrayCalculator&) = delete;
    GrayCalculator& operator=(const GrayCalculator&) = delete;
    ~GrayCalculator();

    // Rounded to the nearest count and clamped to 0..16384.
    bool gray(uint16_t& g, int t) const;
    bool empty() const { return !m_snapshot; }

private:
    std::shared_ptr<const Snapshot> m_snapshot;
};

// Temperatures of one raw frame with one camera's calibration. Not shared between threads:
// each thread measures with its own clone.
class TempAnalyzer
{
public:
    // Never fail; a bad set-up is reported by the later calls.
    TempAnalyzer(const TempInitParameters& init, const mResolution& resolution);
    TempAnalyzer(const TempInitParameters& init, const RawDataInfo& raw);
    ~TempAnalyzer();
    TempAnalyzer(const TempAnalyzer&) = delete;
    TempAnalyzer& operator=(const TempAnalyzer&) = delete;

    // A copy owned by the caller, sharing the calibration and the samples; null only when
    // memory runs out.
    TempAnalyzer* clone() const;
    // Shares the frame's 16-bit samples and adopts its size. The record's significant-bit
    // count (validBits) must be 1..16; the samples are 16-bit words whatever it is. Refuses
    // other counts, a size <= 0 or a block shorter than width x height x 2 (code 3).
    bool changeSrc(const RawDataInfo& raw);
    // Refuses humidity above 100, transmittance <= 0 or above 8192 and temperatures outside
    // -273.15..2000 degrees (code 4), keeping the previous values.
    bool setModelConfig(const MeasureModelParameters& model);
    bool modelConfig(MeasureModelParameters& model) const;
    // Refuses an emissivity of 0 or above 65536 and a reflected temperature outside
    // -273.15..2000 degrees (code 4), keeping the previous values.
    bool setExpertConfig(const MeasureExpertParameters& expert);

    bool regionStats(MeasurementStats& stats, const std::shared_ptr<Region>& region);
    // The statistics and the calculator of the parameters they were made with; an empty
    // calculator on failure.
    GrayCalculator regionStatsETC(MeasurementStats& stats, const std::shared_ptr<Region>& region);
    // The same two without the per-pixel points: the grey range, the maximum and minimum with
    // their places and the mean are those regionStats gives, and stats.points is left empty.
    // For callers that keep only the summary (every frame of a whole video), so no list of
    // the region's pixels is made.
    bool regionSummary(MeasurementStats& stats, const std::shared_ptr<Region>& region);
    GrayCalculator regionSummaryETC(MeasurementStats& stats, const std::shared_ptr<Region>& region);
    // Temperature of one raw count; needs no frame.
    bool calculate(int& t, uint16_t grey);

    // The shared sample block (for checking that clones do not copy).
    const SharedBlock& source() const;

    struct State;   // opaque

private:
    explicit TempAnalyzer(std::unique_ptr<State> state);
    std::unique_ptr<State> d;
};

// Statistics over a finished temperature matrix (float degrees per pixel). Temperatures are
// the floats x 8192 rounded to nearest; NaN and infinite pixels are skipped; the grey fields
// are 0.
class TempMatrix
{
public:
    explicit TempMatrix(const IRDataInfo& matrix);
    ~TempMatrix();
    bool regionStats(MeasurementStats& stats, const std::shared_ptr<Region>& region);

private:
    IRDataInfo m_matrix;
};

namespace OndraTA {

// The calling thread's code of the library's last failure (0 = none).
enum ErrorCode : int {
    NoError = 0,
    InvalidArgument = 1,     // also an empty region
    NoSourceFrame = 2,
    BadBlock = 3,            // sample or matrix block
    OutOfRange = 4,          // a parameter out of range, or a planned failure
    RegionOutside = 5,       // region entirely outside the frame
    OutOfMemory = 6,
};
int lastError();
// The library's version: 1.0.0 built 2024-09-26.
mVersion version();

// Test control: a call log (operation and key arguments) and planned failures.
namespace TestControl {
struct Call
{
    std::string operation;
    std::string arguments;
};
// Clears the log and the planned failures; `record` switches the log on or off.
void reset(bool record = false);
std::vector<Call> calls();
// The n-th call (from now, n >= 1) of the named operation answers false with code 4.
// Operations: "changeSrc", "setModelConfig", "setExpertConfig", "regionStats",
// "regionStatsETC", "regionSummary", "regionSummaryETC", "calculate", "gray", "create",
// "TempMatrix::regionStats".
void failNth(const std::string& operation, int n);
} // namespace TestControl

} // namespace OndraTA

} // namespace OndraSDK
