/*
 * Converts raw counts to temperatures in 1/8192 degree and reduces them to maximum, minimum and
 * mean over a region; a matrix of ready float temperatures gets the same reduction without the
 * conversion. The analyzer's State holds the frame, the measuring conditions and the chain derived
 * from them, and the setters validate, store and then rebuild that chain. A measurement checks
 * region, frame and chain, scans the counts for their range, converts them and summarises.
 * Failures set an error code and show as false, null or an empty GrayCalculator.
 */
#include "platform/ondrata/Radiometry.h"
#include "platform/ondrata/Regions.h"
#include "platform/ondrata/TestControl.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <sstream>

namespace OndraSDK {

namespace {

// Measuring conditions before the first setters: 20 degrees, 50 %, transmittance 1.0,
// optics 20 degrees.
MeasureModelParameters defaultModel()
{
    MeasureModelParameters m;
    // Temperatures and transmittance are in units of 1/8192, so 20 degrees is 163840 and 8192
    // alone means 1.0. Humidity is in plain per cent.
    m.iAmbientTempd3 = 20 * 8192;
    m.u8Humidity = 50;
    m.iOpticalTransmittanced3 = 8192;
    m.iOpticalTempd3 = 20 * 8192;
    return m;
}

std::string describeRegion(const std::shared_ptr<Region>& region)
{
    std::ostringstream s;
    // Null is allowed, since planned failures are looked up before the region is checked.
    if (region)
        s << "type=" << region->type() << " id=" << region->ruleId();
    else
        s << "region=null";
    return s.str();
}

// Collects the region's pixels inside a w x h frame with a value per pixel; `value(x, y, v)`
// stores the pixel's value in v and answers false for a pixel to skip. Returns the number of
// pixels inside the frame (skipped ones included).
template <class Value>
uint64_t collect(const Region& region, int32_t w, int32_t h, std::vector<StatsPoint>& points, Value&& value)
{
    uint64_t inside = 0;
    points.clear();
    const Region::Geometry& g = region.geometry();
    if (g.type == 1)
        points.reserve(size_t(uint64_t(w) * uint64_t(h)));
    else if (ta::isAreaShape(g.type)) {
        // Overlap of box and frame: columns 10..20 in a frame 16 wide leave 15 - 10 + 1 = 6. Both
        // sides must be positive, since two negative ones would multiply to a positive size. For
        // polygons and ellipses the product is an upper bound.
        const int64_t bw = std::min<int64_t>(g.maxX, w - 1) - std::max<int64_t>(g.minX, 0) + 1;
        const int64_t bh = std::min<int64_t>(g.maxY, h - 1) - std::max<int64_t>(g.minY, 0) + 1;
        if (bw > 0 && bh > 0)
            points.reserve(size_t(bw * bh));
    }
    ta::visitRegion(g, true, w, h, [&](int32_t x, int32_t y) {
        // Counted before value decides, so a caller can tell a region outside the frame from one
        // whose pixels were all skipped.
        ++inside;
        int32_t v;
        if (value(x, y, v))
            points.push_back(StatsPoint{x, y, v});
    });
    return inside;
}

// Max, min (first found on ties) and the rounded mean of the points' temperatures.
void summarise(MeasurementStats& stats)
{
    const auto& pts = stats.points;
    // pts must not be empty; the callers return with an error before this point if it is.
    size_t iMax = 0, iMin = 0;
    int32_t maxTemp = pts[0].temp, minTemp = pts[0].temp;
    // A pixel at 150 degrees adds 1228800, so a 32-bit sum would overflow after about 1750 such
    // pixels.
    int64_t sum = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const int32_t t = pts[i].temp;
        if (t > maxTemp) {
            maxTemp = t;
            iMax = i;
        }
        if (t < minTemp) {
            minTemp = t;
            iMin = i;
        }
        sum += t;
    }
    stats.maxX = uint32_t(pts[iMax].x);
    stats.maxY = uint32_t(pts[iMax].y);
    stats.maxTemp = pts[iMax].temp;
    stats.minX = uint32_t(pts[iMin].x);
    stats.minY = uint32_t(pts[iMin].y);
    stats.minTemp = pts[iMin].temp;
    // llround takes halves away from zero: a sum of -5 over 2 points gives -3.
    stats.avgTemp = int32_t(std::llround(double(sum) / double(pts.size())));
}

} // namespace

// ---- GrayCalculator -------------------------------------------------------------------------

struct GrayCalculator::Snapshot
{
    // The calibration is shared and the chain is copied, so a calculator keeps the conditions of
    // its measurement after the analyzer's settings change or the analyzer is destroyed.
    std::shared_ptr<const ta::Calibration> calibration;
    ta::Chain chain;
};

GrayCalculator::GrayCalculator() = default;
GrayCalculator::GrayCalculator(std::shared_ptr<const Snapshot> snapshot) : m_snapshot(std::move(snapshot)) {}
GrayCalculator::GrayCalculator(GrayCalculator&&) noexcept = default;
GrayCalculator& GrayCalculator::operator=(GrayCalculator&&) noexcept = default;
GrayCalculator::~GrayCalculator() = default;

bool GrayCalculator::gray(uint16_t& g, int t) const
{
    // A default-constructed calculator, as the ETC calls return on failure, has no snapshot. g
    // keeps its value when the call fails. chain.valid is not tested here because calculatorOf
    // runs only after a successful measurement.
    if (!m_snapshot) {
        ta::setError(OndraTA::InvalidArgument);
        return false;
    }
    if (ta::plannedFailure("gray", [&] { return "t=" + std::to_string(t); })) {
        ta::setError(OndraTA::OutOfRange);
        return false;
    }
    g = ta::rawOf(*m_snapshot->calibration, m_snapshot->chain, t);
    return true;
}

// ---- TempAnalyzer ---------------------------------------------------------------------------

struct TempAnalyzer::State
{
    TempInitParameters init;                              // carried
    std::shared_ptr<const ta::Calibration> calibration;   // immutable, shared by clones
    mResolution size;
    SharedBlock samples;
    bool hasSource = false;
    MeasureModelParameters model = defaultModel();
    MeasureExpertParameters expert;
    ta::Chain chain;

    // Must run after each change to calibration, model or expert, or temperatures would follow the
    // old conditions. calibration has to be set first, as it is dereferenced.
    void rebuildChain() { chain = ta::makeChain(*calibration, model, expert); }
};

namespace {

std::unique_ptr<TempAnalyzer::State> makeState(const TempInitParameters& init)
{
    auto s = std::make_unique<TempAnalyzer::State>();
    s->init = init;
    // A block that cannot be used yields the default curve, so construction goes on without an
    // error.
    s->calibration = std::make_shared<const ta::Calibration>(
        ta::parseCalibration(init.calibrationData.bytes(), init.calibrationData.length));
    s->rebuildChain();
    return s;
}

} // namespace

TempAnalyzer::TempAnalyzer(std::unique_ptr<State> state) : d(std::move(state)) {}

TempAnalyzer::TempAnalyzer(const TempInitParameters& init, const mResolution& resolution)
    : d(makeState(init))
{
    // There is no frame yet: region measurements report NoSourceFrame until changeSrc succeeds,
    // while calculate needs only the chain.
    d->size = resolution;
}

TempAnalyzer::TempAnalyzer(const TempInitParameters& init, const RawDataInfo& raw)
    : d(makeState(init))
{
    d->size = mResolution{raw.width, raw.height};
    // A refused frame does not stop construction. It sets the error code and leaves hasSource
    // false, so later region measurements fail.
    changeSrc(raw);
}

TempAnalyzer::~TempAnalyzer() = default;

TempAnalyzer* TempAnalyzer::clone() const
{
    // The test control may plan a failing clone too (operation "clone", null with code 6).
    if (ta::plannedFailure("clone", [] { return std::string(); })) {
        ta::setError(OndraTA::OutOfMemory);
        return nullptr;
    }
    try {
        // The copy has its own settings and chain, so setters on one analyzer do not reach the
        // other. The caller owns the returned object.
        return new TempAnalyzer(std::make_unique<State>(*d));
    } catch (const std::bad_alloc&) {
        ta::setError(OndraTA::OutOfMemory);
        return nullptr;
    }
}

const SharedBlock& TempAnalyzer::source() const
{
    // The reference is to the member itself, so after a later changeSrc it shows the new block,
    // and it lasts no longer than the state.
    return d->samples;
}

bool TempAnalyzer::changeSrc(const RawDataInfo& raw)
{
    if (ta::plannedFailure("changeSrc", [&] {
            return std::to_string(raw.width) + "x" + std::to_string(raw.height) + " kind=" + std::to_string(raw.validBits);
        })) {
        ta::setError(OndraTA::OutOfRange);
        return false;
    }
    // The third field is the samples' significant-bit count (14 for the cameras' pictures and
    // frames); the samples are 16-bit words whatever it is.
    const uint64_t need = raw.width > 0 && raw.height > 0 ? uint64_t(raw.width) * uint64_t(raw.height) * 2 : 0;
    const bool bitsOk = raw.validBits >= 1 && raw.validBits <= 16;
    // A 640 x 480 frame needs 614400 bytes. A longer block passes and its tail is not read. A
    // width or height that is not positive gives need 0 and is refused.
    if (!bitsOk || need == 0 || raw.data.isEmpty() || raw.data.length < need) {
        ta::setError(OndraTA::BadBlock);
        return false;
    }
    // Stored only after the checks, so a refused frame leaves the previous one in use.
    d->samples = raw.data;
    d->size = mResolution{raw.width, raw.height};
    d->hasSource = true;
    return true;
}

bool TempAnalyzer::setModelConfig(const MeasureModelParameters& model)
{
    if (ta::plannedFailure("setModelConfig", [&] {
            std::ostringstream s;
            s << "ambient=" << model.iAmbientTempd3 << " humidity=" << int(model.u8Humidity)
              << " transmittance=" << model.iOpticalTransmittanced3 << " optics=" << model.iOpticalTempd3;
            return s.str();
        })
        || !ta::modelInRange(model)) {
        ta::setError(OndraTA::OutOfRange);
        return false;
    }
    d->model = model;
    // The setter succeeds even when the new chain comes out invalid, for instance with a gain
    // below kMinGain; calculate and canMeasure then report OutOfRange.
    d->rebuildChain();
    return true;
}

bool TempAnalyzer::modelConfig(MeasureModelParameters& model) const
{
    model = d->model;
    return true;
}

bool TempAnalyzer::setExpertConfig(const MeasureExpertParameters& expert)
{
    if (ta::plannedFailure("setExpertConfig", [&] {
            std::ostringstream s;
            s << "reflected=" << expert.reflectedTemperature << " distance=" << expert.distance
              << " emissivity=" << expert.emissivity;
            return s.str();
        })
        || !ta::expertInRange(expert)) {
        ta::setError(OndraTA::OutOfRange);
        return false;
    }
    d->expert = expert;
    d->rebuildChain();
    return true;
}

bool TempAnalyzer::calculate(int& t, uint16_t grey)
{
    // Needs a valid chain but no frame. On failure t keeps its old value.
    if (ta::plannedFailure("calculate", [&] { return "grey=" + std::to_string(grey); })
        || !d->chain.valid) {
        ta::setError(OndraTA::OutOfRange);
        return false;
    }
    t = ta::temperatureOf(*d->calibration, d->chain, grey);
    return true;
}

namespace {

// A region, a frame and a valid chain to measure with; sets the error code otherwise.
bool canMeasure(const TempAnalyzer::State& d, const std::shared_ptr<Region>& region)
{
    // The order decides which code is reported: a null region with no frame gives InvalidArgument,
    // not NoSourceFrame.
    if (!region) {
        ta::setError(OndraTA::InvalidArgument);
        return false;
    }
    if (!d.hasSource) {
        ta::setError(OndraTA::NoSourceFrame);
        return false;
    }
    if (!d.chain.valid) {
        ta::setError(OndraTA::OutOfRange);
        return false;
    }
    return true;
}

bool analyse(TempAnalyzer::State& d, MeasurementStats& stats, const std::shared_ptr<Region>& region)
{
    if (!canMeasure(d, region))
        return false;
    const int32_t w = d.size.width, h = d.size.height;
    const uint16_t* samples = reinterpret_cast<const uint16_t*>(d.samples.bytes());
    // First pass: the raw counts (held in the temperature field) and their range.
    uint16_t lo = std::numeric_limits<uint16_t>::max(), hi = 0;
    if (region->geometry().type == 1 && w > 0 && h > 0) {
        // The global region is the whole frame in row order: filled row by row, without
        // the per-pixel visit (it is measured on every frame of a video).
        std::vector<StatsPoint>& points = stats.points;
        points.resize(size_t(w) * size_t(h));
        StatsPoint* out = points.data();
        for (int32_t y = 0; y < h; ++y) {
            const uint16_t* row = samples + size_t(y) * size_t(w);
            for (int32_t x = 0; x < w; ++x, ++out) {
                uint16_t raw;
                std::memcpy(&raw, row + x, sizeof raw);
                lo = std::min(lo, raw);
                hi = std::max(hi, raw);
                *out = StatsPoint{x, y, raw};
            }
        }
    } else {
        collect(*region, w, h, stats.points, [&](int32_t x, int32_t y, int32_t& v) {
            uint16_t raw;
            std::memcpy(&raw, samples + size_t(y) * size_t(w) + size_t(x), sizeof raw);
            lo = std::min(lo, raw);
            hi = std::max(hi, raw);
            v = raw;
            return true;
        });
    }
    if (stats.points.empty()) {
        ta::setError(OndraTA::RegionOutside);
        return false;
    }
    stats.maxGrey = hi;
    stats.minGrey = lo;
    // Second pass: temperatures, through a table over the counts present when the region is
    // larger than their range.
    const ta::Calibration& c = *d.calibration;
    // Counts 8000 to 8300 give range 301, so a region of 1000 pixels takes 301 conversions instead
    // of 1000. Equal counts have equal temperatures, so the result is the same either way. With no
    // more pixels than counts the table would save nothing.
    const size_t range = size_t(hi) - lo + 1;
    if (stats.points.size() > range) {
        std::vector<int32_t> table(range);
        for (size_t i = 0; i < range; ++i)
            table[i] = ta::temperatureOf(c, d.chain, double(lo + i));
        // temp still holds the raw count here and is at least lo, so the difference is a valid
        // index. The temperature replaces it in place, which is why summarise has to come
        // afterwards.
        for (StatsPoint& p : stats.points)
            p.temp = table[size_t(p.temp - lo)];
    } else {
        for (StatsPoint& p : stats.points)
            p.temp = ta::temperatureOf(c, d.chain, double(p.temp));
    }
    summarise(stats);
    return true;
}

// Calls f(x, y, raw) for the region's pixels inside the frame, in region order; the global
// region walks the frame's rows directly.
template <class F>
void visitSamples(const Region::Geometry& g, const uint16_t* samples, int32_t w, int32_t h, F&& f)
{
    auto sample = [&](size_t index) {
        uint16_t raw;
        std::memcpy(&raw, samples + index, sizeof raw);
        return raw;
    };
    if (g.type == 1) {
        for (int32_t y = 0; y < h; ++y) {
            const size_t row = size_t(y) * size_t(w);
            for (int32_t x = 0; x < w; ++x)
                f(x, y, sample(row + size_t(x)));
        }
        return;
    }
    ta::visitRegion(g, true, w, h,
                    [&](int32_t x, int32_t y) { f(x, y, sample(size_t(y) * size_t(w) + size_t(x))); });
}

// What analyse gives without keeping the points: the first pass finds the count range, the
// second converts each pixel (through the same table over the counts present when the region
// is larger than their range) and keeps the maximum, the minimum (first found on ties) and the
// sum for the mean. Both passes read the frame's samples, so nothing per pixel is stored.
bool summariseRegion(TempAnalyzer::State& d, MeasurementStats& stats, const std::shared_ptr<Region>& region)
{
    if (!canMeasure(d, region))
        return false;
    // A reused stats object would otherwise still carry the points of an earlier measurement.
    stats.points.clear();
    const int32_t w = d.size.width, h = d.size.height;
    const uint16_t* samples = reinterpret_cast<const uint16_t*>(d.samples.bytes());
    const Region::Geometry& g = region->geometry();
    uint64_t count = 0;
    uint16_t lo = std::numeric_limits<uint16_t>::max(), hi = 0;
    visitSamples(g, samples, w, h, [&](int32_t, int32_t, uint16_t raw) {
        ++count;
        lo = std::min(lo, raw);
        hi = std::max(hi, raw);
    });
    if (count == 0) {
        ta::setError(OndraTA::RegionOutside);
        return false;
    }
    stats.maxGrey = hi;
    stats.minGrey = lo;
    const ta::Calibration& c = *d.calibration;
    const size_t range = size_t(hi) - lo + 1;
    std::vector<int32_t> table;
    // Otherwise the table stays empty, and the second pass takes that as the sign to convert each
    // pixel directly. range is at least 1, so a filled table cannot be mistaken for that.
    if (count > range) {
        table.resize(range);
        for (size_t i = 0; i < range; ++i)
            table[i] = ta::temperatureOf(c, d.chain, double(lo + i));
    }
    // Without this flag the start value 0 would win as the maximum in a region that lies entirely
    // below 0 degrees.
    bool first = true;
    int32_t maxTemp = 0, minTemp = 0;
    int64_t sum = 0;
    visitSamples(g, samples, w, h, [&](int32_t x, int32_t y, uint16_t raw) {
        const int32_t t = table.empty() ? ta::temperatureOf(c, d.chain, double(raw)) : table[size_t(raw - lo)];
        if (first || t > maxTemp) {
            maxTemp = t;
            stats.maxX = uint32_t(x);
            stats.maxY = uint32_t(y);
        }
        if (first || t < minTemp) {
            minTemp = t;
            stats.minX = uint32_t(x);
            stats.minY = uint32_t(y);
        }
        first = false;
        sum += t;
    });
    stats.maxTemp = maxTemp;
    stats.minTemp = minTemp;
    stats.avgTemp = int32_t(std::llround(double(sum) / double(count)));
    return true;
}

// A region measurement, unless the test control planned this call of `operation` to fail.
template <class Measure>
bool unlessPlanned(const char* operation, const std::shared_ptr<Region>& region, Measure&& measure)
{
    // Asked before the region is checked, so a planned failure also wins over a null region. Each
    // caller passes its own operation name, so a test can fail one entry point alone.
    if (ta::plannedFailure(operation, [&] { return describeRegion(region); })) {
        ta::setError(OndraTA::OutOfRange);
        return false;
    }
    return measure();
}

GrayCalculator calculatorOf(const TempAnalyzer::State& d)
{
    auto snapshot = std::make_shared<GrayCalculator::Snapshot>();
    snapshot->calibration = d.calibration;
    snapshot->chain = d.chain;
    return GrayCalculator(std::move(snapshot));
}

} // namespace

bool TempAnalyzer::regionStats(MeasurementStats& stats, const std::shared_ptr<Region>& region)
{
    return unlessPlanned("regionStats", region, [&] { return analyse(*d, stats, region); });
}

GrayCalculator TempAnalyzer::regionStatsETC(MeasurementStats& stats, const std::shared_ptr<Region>& region)
{
    // The calculator is made only after success, when the chain is known to be valid. On failure
    // the caller gets an empty one, whose gray fails.
    return unlessPlanned("regionStatsETC", region, [&] { return analyse(*d, stats, region); }) ? calculatorOf(*d)
                                                                                               : GrayCalculator();
}

bool TempAnalyzer::regionSummary(MeasurementStats& stats, const std::shared_ptr<Region>& region)
{
    return unlessPlanned("regionSummary", region, [&] { return summariseRegion(*d, stats, region); });
}

GrayCalculator TempAnalyzer::regionSummaryETC(MeasurementStats& stats, const std::shared_ptr<Region>& region)
{
    return unlessPlanned("regionSummaryETC", region, [&] { return summariseRegion(*d, stats, region); })
               ? calculatorOf(*d)
               : GrayCalculator();
}

// ---- TempMatrix -----------------------------------------------------------------------------

TempMatrix::TempMatrix(const IRDataInfo& matrix) : m_matrix(matrix) {}
TempMatrix::~TempMatrix() = default;

bool TempMatrix::regionStats(MeasurementStats& stats, const std::shared_ptr<Region>& region)
{
    if (ta::plannedFailure("TempMatrix::regionStats", [&] { return describeRegion(region); })) {
        ta::setError(OndraTA::OutOfRange);
        return false;
    }
    if (!region) {
        ta::setError(OndraTA::InvalidArgument);
        return false;
    }
    const int32_t w = m_matrix.width, h = m_matrix.height;
    // Four bytes per pixel for a float. The matrix is checked on each call because the constructor
    // only stores it.
    const uint64_t need = w > 0 && h > 0 ? uint64_t(w) * uint64_t(h) * 4 : 0;
    if (need == 0 || m_matrix.data.isEmpty() || m_matrix.data.length < need) {
        ta::setError(OndraTA::BadBlock);
        return false;
    }
    const uint8_t* bytes = m_matrix.data.bytes();
    const uint64_t inside = collect(*region, w, h, stats.points, [&](int32_t x, int32_t y, int32_t& v) {
        float f;
        std::memcpy(&f, bytes + (size_t(y) * size_t(w) + size_t(x)) * 4, sizeof f);
        // NaN and infinite pixels are left out of points and so out of the mean, but collect still
        // counts them as inside.
        if (!std::isfinite(f))
            return false;
        // 36.5 becomes 299008. The clamp comes before the cast because converting a double outside
        // the int32_t range is undefined in C++.
        const double q = std::round(double(f) * 8192.0);
        v = int32_t(std::min(2147483647.0, std::max(-2147483648.0, q)));
        return true;
    });
    if (stats.points.empty()) {
        // No pixel inside the frame is blamed on the region; pixels inside but none finite are
        // blamed on the data.
        ta::setError(inside == 0 ? OndraTA::RegionOutside : OndraTA::BadBlock);
        return false;
    }
    // The matrix holds temperatures and no raw counts, so the grey range is set to 0 rather than
    // left from an earlier use of stats.
    stats.maxGrey = 0;
    stats.minGrey = 0;
    summarise(stats);
    return true;
}

} // namespace OndraSDK
