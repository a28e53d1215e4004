/*
 * Checks the conversion between raw 14-bit counts and temperatures, in both directions, under
 * changing measurement parameters and calibration blocks. The helpers turn plain units into the
 * fixed-point parameters, and each test feeds them to a TempAnalyzer before asking it for
 * temperatures. Expected values come from going back through the gray calculator, from the scene's
 * forward model, or from a second copy of the atmosphere formula. Setters act on the analyzer's
 * state, so within a test the order of setter and measurement decides what is being checked.
 * lastError is read straight after the call it belongs to.
 */
#include "OndraTA/OndraTA.h"
#include "platform/ondrata/Radiometry.h"
#include "platform/ondrata/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

using namespace OndraSDK;
using OndraScene::CalibrationConstants;

namespace {

// Fixed-point scale of temperatures, distances and optical transmittance: 1 degree, 1 metre or a
// factor of 1.0 is stored as 8192. Emissivity uses 65536 instead.
constexpr double kQ = 8192.0;

// Takes degrees, percent and a 0 to 1 factor. The casts cut toward zero, so 0.7 is stored as 5734
// (from 5734.4), while whole degrees and 1.0 are stored exactly.
MeasureModelParameters model(double ambient, int humidity, double transmittance, double optics)
{
    MeasureModelParameters m;
    m.iAmbientTempd3 = int32_t(ambient * kQ);
    m.u8Humidity = uint8_t(humidity);
    m.iOpticalTransmittanced3 = int32_t(transmittance * kQ);
    m.iOpticalTempd3 = int32_t(optics * kQ);
    return m;
}

// Rounds emissivity and distance where model() truncates: 0.8 becomes 52429 (from 52428.8). Both
// fields are unsigned, so the arguments must not be negative; the reflected temperature may be.
MeasureExpertParameters expert(double emissivity, double metres, double reflected)
{
    MeasureExpertParameters e;
    e.emissivity = uint32_t(std::lround(emissivity * 65536.0));
    e.distance = uint32_t(std::lround(metres * kQ));
    e.reflectedTemperature = int32_t(reflected * kQ);
    return e;
}

struct ParameterSet
{
    const char* name;
    MeasureModelParameters model;
    MeasureExpertParameters expert;
};

// The first set is the neutral case: black target, no distance, clear window. The second brings in
// emissivity, distance, humidity and ambient temperature together, and the third only the window,
// so a failure printed with the set's name points at one part of the chain.
const ParameterSet kSets[] = {
    {"e1 d0", model(20, 50, 1.0, 20), expert(1.0, 0, 20)},
    {"e0.5 d10 RH80 Ta30", model(30, 80, 1.0, 20), expert(0.5, 10, 20)},
    {"window 0.7 at 35", model(20, 50, 0.7, 35), expert(1.0, 0, 20)},
};

// An empty block is a valid argument and selects the default curve, which is why many tests pass
// {}.
TempInitParameters initWith(const SharedBlock& calibration)
{
    TempInitParameters init;
    init.algorithmVersion = 1;
    init.lensScale = 512;
    init.calibrationData = calibration;
    return init;
}

// Every pixel holds the same count, low byte first: 1000 is stored as 232 then 3. With a flat
// frame the maximum temperature of any region is the temperature of that one count.
RawDataInfo flatFrame(int32_t w, int32_t h, uint16_t value)
{
    RawDataInfo raw;
    raw.width = w;
    raw.height = h;
    raw.validBits = 2;
    raw.data.allocate(uint64_t(w) * h * 2);
    for (int32_t i = 0; i < w * h; ++i) {
        raw.data.bytes()[2 * i] = uint8_t(value);
        raw.data.bytes()[2 * i + 1] = uint8_t(value >> 8);
    }
    return raw;
}

// Type 1 without points stands for the whole frame, whatever its size.
std::shared_ptr<Region> globalRegion()
{
    RuleBaseInfo rule;
    rule.type = 1;
    return RegionFactory::create(rule);
}

const CalibrationConstants kOtherConstants{600000.0, 1.1, 1500.0, 1.0, 2000.0, 0, 16383};

// Tells whether t lies strictly inside the limits of -273.15 and 2000 degrees, with a step of
// margin. At a limit many counts share one temperature, so neither inversion nor strict growth can
// be asked for there.
bool unclamped(int t)
{
    return t > int(-273.15 * kQ) + 1 && t < int(2000 * kQ) - 1;
}

} // namespace

TEST(OndraTARadiometry, GrayIsTheInverseOfCalculate)
{
    const SharedBlock blocks[] = {SharedBlock{}, OndraScene::makeCalibrationBlock(kOtherConstants)};
    for (const SharedBlock& block : blocks) {
        for (const ParameterSet& set : kSets) {
            TempAnalyzer analyzer(initWith(block), flatFrame(4, 3, 1000));
            ASSERT_TRUE(analyzer.setModelConfig(set.model));
            ASSERT_TRUE(analyzer.setExpertConfig(set.expert));
            MeasurementStats stats;
            // The calculator is taken after both setters, so it has to invert the same parameters
            // that calculate() uses below.
            const GrayCalculator calc = analyzer.regionStatsETC(stats, globalRegion());
            ASSERT_FALSE(calc.empty());
            int checked = 0;
            // Steps of 7 give 2341 counts over the range. More than 1500 of them must survive the
            // clamp filter, otherwise the loop could pass while comparing almost nothing.
            for (int g = 0; g <= 16383; g += 7) {
                int t = 0;
                ASSERT_TRUE(analyzer.calculate(t, uint16_t(g)));
                if (!unclamped(t))
                    continue;
                uint16_t back = 0;
                ASSERT_TRUE(calc.gray(back, t));
                EXPECT_NEAR(back, g, 1) << set.name << " block " << block.length << " t " << t / kQ;
                ++checked;
            }
            EXPECT_GT(checked, 1500) << set.name;
        }
    }
}

// Walks every count without gaps, so even neighbouring counts must differ by at least one
// fixed-point step. The first unclamped count has no predecessor and only sets the starting value.
TEST(OndraTARadiometry, TemperatureRisesStrictlyWithRaw)
{
    for (const ParameterSet& set : kSets) {
        TempAnalyzer analyzer(initWith({}), mResolution{4, 3});
        ASSERT_TRUE(analyzer.setModelConfig(set.model));
        ASSERT_TRUE(analyzer.setExpertConfig(set.expert));
        int previous = 0;
        bool havePrevious = false;
        for (int g = 0; g <= 16383; ++g) {
            int t = 0;
            ASSERT_TRUE(analyzer.calculate(t, uint16_t(g)));
            if (!unclamped(t))
                continue;
            if (havePrevious) {
                ASSERT_GT(t, previous) << set.name << " raw " << g;
            }
            previous = t;
            havePrevious = true;
        }
    }
}

TEST(OndraTARadiometry, PhysicsOfTheChain)
{
    // No distance: no atmosphere at all.
    EXPECT_EQ(ta::transmittance(0.0, ta::waterContent(100, 40)), 1.0);
    EXPECT_LT(ta::transmittance(100.0, ta::waterContent(50, 20)), 1.0);

    // A target hotter than its surroundings reads hotter at lower emissivity.
    TempAnalyzer analyzer(initWith({}), mResolution{4, 3});
    const CalibrationConstants k;
    // The raw count an 80 degree black target gives under the default constants. Rounding to a
    // whole count is harmless for the 0.05 degree tolerance: the curve covers about 170 degrees in
    // 16384 counts, near 0.01 degree each on average.
    const uint16_t raw = uint16_t(std::lround(OndraScene::forwardRaw(80.0, k, model(20, 50, 1, 20), expert(1, 0, 20))));
    int black = 0, grey = 0;
    ASSERT_TRUE(analyzer.calculate(black, raw));
    // The first reading above relies on the analyzer's initial parameters. From here on emissivity
    // stays at 0.5, so the window readings below are compared with each other and not with black.
    ASSERT_TRUE(analyzer.setExpertConfig(expert(0.5, 0, 20)));
    ASSERT_TRUE(analyzer.calculate(grey, raw));
    EXPECT_NEAR(black / kQ, 80.0, 0.05);
    EXPECT_GT(grey, black + int(10 * kQ));

    // A fully transmitting window leaves the window temperature out.
    int cool = 0, warm = 0;
    ASSERT_TRUE(analyzer.setModelConfig(model(20, 50, 1.0, -10)));
    ASSERT_TRUE(analyzer.calculate(cool, raw));
    ASSERT_TRUE(analyzer.setModelConfig(model(20, 50, 1.0, 60)));
    ASSERT_TRUE(analyzer.calculate(warm, raw));
    EXPECT_EQ(cool, warm);
    // With 30 % of the signal no longer passing the window, its 60 degrees must show in the
    // result. This proves that the equality above comes from the transmittance and not from an
    // ignored setting.
    ASSERT_TRUE(analyzer.setModelConfig(model(20, 50, 0.7, 60)));
    ASSERT_TRUE(analyzer.calculate(warm, raw));
    EXPECT_NE(cool, warm);
}

// Either outcome is accepted: a temperature within the limits or a refusal with OutOfRange. The
// lower limit is -2237644.8 in fixed point, which the cast cuts to -2237644; the extra -1 also
// admits a value rounded down to -2237645.
TEST(OndraTARadiometry, ExtremeParametersGiveFiniteValues)
{
    TempAnalyzer analyzer(initWith({}), mResolution{4, 3});
    ASSERT_TRUE(analyzer.setModelConfig(model(20, 100, 1.0, 20)));
    ASSERT_TRUE(analyzer.setExpertConfig(expert(0.01, 10000, 20)));
    for (uint16_t raw : {uint16_t(0), uint16_t(16383)}) {
        int t = 12345;
        if (analyzer.calculate(t, raw)) {
            EXPECT_GE(t, int(-273.15 * kQ) - 1);
            EXPECT_LE(t, int(2000 * kQ));
        } else {
            EXPECT_EQ(OndraTA::lastError(), OndraTA::OutOfRange);
        }
    }
}

// The two-band atmosphere fit goes negative at long distances in humid air (-6.95 at 40
// degrees, 100 % and 10 km, the distance split around the optics). The transmittance stays in
// (0, 1], and where the fit leaves no usable object signal the temperature is refused with
// OutOfRange instead of being made up.
TEST(OndraTARadiometry, AtmosphereOverLongDistancesAndHighHumidity)
{
    // The fit itself, unclamped.
    auto fit = [](double metres, double water) {
        const double sd = std::sqrt(metres), sw = std::sqrt(water);
        return 1.9 * std::exp(-sd * (0.006569 - 0.002276 * sw)) - 0.9 * std::exp(-sd * (0.01262 - 0.00667 * sw));
    };
    EXPECT_NEAR(fit(5000.0, ta::waterContent(100, 40)), -6.95, 0.01);
    const uint16_t raw = 8000;
    for (double metres : {0.0, 10.0, 100.0, 500.0, 1000.0, 2000.0, 3000.0, 5000.0, 7500.0, 10000.0}) {
        for (int humidity : {0, 25, 50, 75, 100}) {
            const double water = ta::waterContent(humidity, 40);
            const double tau = ta::transmittance(metres / 2, water);
            EXPECT_GT(tau, 0.0) << metres << " m " << humidity << " %";
            EXPECT_LE(tau, 1.0) << metres << " m " << humidity << " %";
            // Half the distance goes into the fit because the path is split in two equal parts,
            // and each part contributes one factor to the divisor. At zero metres the fit is 1.9 -
            // 0.9, so the exact 1.0 is used to keep rounding out.
            const double fitted = metres == 0.0 ? 1.0 : fit(metres / 2, water);
            const double divisor = 0.95 * fitted * fitted;   // e tau1 IRT tau2 with IRT 1

            TempAnalyzer analyzer(initWith({}), mResolution{4, 3});
            ASSERT_TRUE(analyzer.setModelConfig(model(40, humidity, 1.0, 40)));
            ASSERT_TRUE(analyzer.setExpertConfig(expert(0.95, metres, 20)));
            // The analyzer was built from a resolution alone; this gives it the frame that
            // regionStats measures.
            ASSERT_TRUE(analyzer.changeSrc(flatFrame(4, 3, raw)));
            // A marker value: after a refusal it must still be there, which shows that calculate()
            // leaves its output alone when it fails.
            int t = 12345;
            MeasurementStats stats;
            // The sign needs its own test because squaring hides it: a fit of -6.95 gives a
            // divisor of about 45.9, which would pass the 1e-6 limit although the signal is
            // unusable.
            if (fitted > 0.0 && divisor >= 1e-6) {
                ASSERT_TRUE(analyzer.calculate(t, raw)) << metres << " m " << humidity << " %";
                EXPECT_GE(t, int(-273.15 * kQ) - 1);
                EXPECT_LE(t, int(2000 * kQ));
                EXPECT_TRUE(analyzer.regionStats(stats, globalRegion()));
            } else {
                EXPECT_FALSE(analyzer.calculate(t, raw)) << metres << " m " << humidity << " %";
                EXPECT_EQ(OndraTA::lastError(), OndraTA::OutOfRange);
                EXPECT_EQ(t, 12345);
                EXPECT_FALSE(analyzer.regionStats(stats, globalRegion()));
                EXPECT_EQ(OndraTA::lastError(), OndraTA::OutOfRange);
            }
        }
    }
}

TEST(OndraTARadiometry, RefusedSettersKeepThePreviousParameters)
{
    TempAnalyzer analyzer(initWith({}), flatFrame(4, 3, 9000));
    ASSERT_TRUE(analyzer.setExpertConfig(expert(0.8, 1, 25)));
    MeasurementStats before, after;
    ASSERT_TRUE(analyzer.regionStats(before, globalRegion()));

    // The values just outside the accepted range: 0, and one step above 65536, which is 1.0. All
    // other fields stay valid, so only emissivity can cause the refusal.
    for (uint32_t emissivity : {0u, 65537u}) {
        MeasureExpertParameters bad = expert(0.8, 1, 25);
        bad.emissivity = emissivity;
        EXPECT_FALSE(analyzer.setExpertConfig(bad));
        EXPECT_EQ(OndraTA::lastError(), OndraTA::OutOfRange);
    }
    ASSERT_TRUE(analyzer.regionStats(after, globalRegion()));
    EXPECT_EQ(after.maxTemp, before.maxTemp);

    // Each model breaks one limit: humidity above 100, transmittance of zero, transmittance one
    // step above 8192, and ambient temperature above 2000 degrees. No setModelConfig call succeeds
    // in this test, so the stored model must equal the initial one.
    MeasureModelParameters m = model(20, 101, 1.0, 20);
    EXPECT_FALSE(analyzer.setModelConfig(m));
    m = model(20, 50, 0.0, 20);
    EXPECT_FALSE(analyzer.setModelConfig(m));
    m = model(20, 50, 1.0, 20);
    m.iOpticalTransmittanced3 = 8193;
    EXPECT_FALSE(analyzer.setModelConfig(m));
    m = model(2001, 50, 1.0, 20);
    EXPECT_FALSE(analyzer.setModelConfig(m));
    MeasureModelParameters stored;
    ASSERT_TRUE(analyzer.modelConfig(stored));
    EXPECT_EQ(stored, model(20, 50, 1.0, 20));   // the defaults are still in place
}

// Each row names the constants that should be in force. The count is computed from them with
// forwardRaw and must read back as the same temperature, which shows which curve the analyzer
// chose. A bad block does not make the analyzer fail; it falls back to the default curve.
TEST(OndraTACalibration, OurBlockOrTheDefaultCurve)
{
    const CalibrationConstants defaults;
    SharedBlock flipped = OndraScene::makeCalibrationBlock(kOtherConstants);
    flipped.bytes()[52] ^= 0x01;
    SharedBlock random;
    random.allocate(14336);
    // The fixed seed yields the same bytes on every run, so a failure can be repeated.
    std::mt19937 gen(7);
    for (uint64_t i = 0; i < random.length; ++i)
        random.bytes()[i] = uint8_t(gen());
    // These two blocks go through the same builder as the accepted one, but carry constants that
    // make no usable curve: a negative R1, and a raw minimum equal to the maximum of 16383.
    CalibrationConstants negative = kOtherConstants;
    negative.R1 = -600000.0;
    CalibrationConstants badRange = kOtherConstants;
    badRange.rawMin = 16383;

    const struct { const char* what; SharedBlock block; const CalibrationConstants* expected; } table[] = {
        {"our block", OndraScene::makeCalibrationBlock(kOtherConstants), &kOtherConstants},
        {"flipped CRC bit", flipped, &defaults},
        {"empty block", SharedBlock{}, &defaults},
        {"random bytes", random, &defaults},
        {"negative R1", OndraScene::makeCalibrationBlock(negative), &defaults},
        {"raw min not below raw max", OndraScene::makeCalibrationBlock(badRange), &defaults},
    };
    for (const auto& row : table) {
        TempAnalyzer analyzer(initWith(row.block), mResolution{2, 2});
        for (double celsius : {5.0, 25.0, 120.0}) {
            const double raw = OndraScene::forwardRaw(celsius, *row.expected, model(20, 50, 1, 20), expert(1, 0, 20));
            int t = 0;
            ASSERT_TRUE(analyzer.calculate(t, uint16_t(std::lround(raw))));
            EXPECT_NEAR(t / kQ, celsius, 0.05) << row.what;
        }
    }
    // The default curve spans about -20 .. 150 degrees over the 14-bit counts.
    TempAnalyzer analyzer(initWith({}), mResolution{2, 2});
    int low = 0, high = 0;
    ASSERT_TRUE(analyzer.calculate(low, 0));
    ASSERT_TRUE(analyzer.calculate(high, 16383));
    EXPECT_NEAR(low / kQ, -20.0, 0.1);
    EXPECT_NEAR(high / kQ, 150.0, 0.1);
}
