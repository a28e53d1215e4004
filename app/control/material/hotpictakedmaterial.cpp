/*
 * Keeps a matrix of float temperatures and derives from it 16-bit samples and the lowest and
 * highest temperature in steps of 1/8192. takeMatrix stores the three together, and two overrides
 * put the extremes into the analysis result after the base has run. Saving hands over the float
 * matrix, not the samples. Converting a single temperature to a raw value or back relies on the
 * global rule's result instead of the matrix; refreshGlobalRuleFromMatrix copies the matrix's
 * extremes there.
 */
#include "app/control/material/hotpictakedmaterial.h"

#include "rimage/NumberRules.h"
#include "rimage/StandardRImage.h"

#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tarvik {

namespace {

constexpr uint8_t kRawKind = 16;
// Upper clamp in both loops of temperaturesToRaw16. The 16384.0 in its scale is the same range
// written out, so the two have to change together.
constexpr uint16_t kRawCeiling = 16384;
// Other matrices put their midpoint near the same value: half the span x 16384 / span x 0.1 =
// 819.2.
constexpr uint16_t kFlatSample = 819; // the middle of the range, for a matrix of one value

// The matrix's samples, or null when its size is unusable or the block too short.
const float* samplesOf(const OndraSDK::IRDataInfo& info, uint64_t& count)
{
    count = 0;
    if (info.width <= 0 || info.height <= 0 || !info.data.data)
        return nullptr;
    const uint64_t n = uint64_t(info.width) * uint64_t(info.height); // below 2^62
    if (n > info.data.length / sizeof(float))
        return nullptr;
    count = n;
    return reinterpret_cast<const float*>(info.data.bytes());
}

// When no finite sample was seen, both values are 0, which is also a possible temperature, so
// callers have to test found first.
struct Extremes
{
    bool found = false;
    float minimum = 0.0f;
    float maximum = 0.0f;
};

float sampleAt(const float* samples, uint64_t i)
{
    float t;
    std::memcpy(&t, samples + i, sizeof t); // the block is bytes: no aliasing assumption
    return t;
}

bool isFiniteSample(float t)
{
    return std::fabs(t) <= std::numeric_limits<float>::max(); // false for NaN and infinity
}

// Non-finite samples take no part. Four samples at a time where SSE2 is available (the
// compiler does not vectorise a float minimum that must skip NaN).
Extremes extremesOf(const float* samples, uint64_t count)
{
    // The start values are the wrong way round on purpose: the first finite sample replaces both,
    // and if none comes lo stays above hi, which makes found false.
    float lo = std::numeric_limits<float>::infinity();
    float hi = -std::numeric_limits<float>::infinity();
    uint64_t i = 0;
#if defined(__SSE2__)
    const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 largest = _mm_set1_ps(std::numeric_limits<float>::max());
    const __m128 plusInf = _mm_set1_ps(lo);
    const __m128 minusInf = _mm_set1_ps(hi);
    __m128 vlo = plusInf;
    __m128 vhi = minusInf;
    for (; i + 4 <= count; i += 4) {
        const __m128 v = _mm_loadu_ps(samples + i);
        const __m128 finite = _mm_cmple_ps(_mm_and_ps(v, absMask), largest); // false for NaN
        // Lanes that are not finite are swapped for the infinity that cannot win: for {20, NaN,
        // 35, inf} the minimum sees {20, +inf, 35, +inf} and the maximum {20, -inf, 35, -inf}.
        vlo = _mm_min_ps(vlo, _mm_or_ps(_mm_and_ps(finite, v), _mm_andnot_ps(finite, plusInf)));
        vhi = _mm_max_ps(vhi, _mm_or_ps(_mm_and_ps(finite, v), _mm_andnot_ps(finite, minusInf)));
    }
    float los[4], his[4];
    _mm_storeu_ps(los, vlo);
    _mm_storeu_ps(his, vhi);
    for (int k = 0; k < 4; ++k) {
        lo = los[k] < lo ? los[k] : lo;
        hi = his[k] > hi ? his[k] : hi;
    }
#endif
    for (; i < count; ++i) {
        const float t = sampleAt(samples, i);
        const bool finite = isFiniteSample(t);
        lo = finite && t < lo ? t : lo;
        hi = finite && t > hi ? t : hi;
    }
    Extremes e;
    e.found = lo <= hi;
    e.minimum = e.found ? lo : 0.0f;
    e.maximum = e.found ? hi : 0.0f;
    return e;
}

Extremes extremesOf(const OndraSDK::IRDataInfo& info)
{
    uint64_t count = 0;
    const float* samples = samplesOf(info, count);
    return samples ? extremesOf(samples, count) : Extremes();
}

int32_t fixed(float value)
{
    // Cuts to steps of 1/8192: 25.5 gives 208896.
    return OndraSDK::saturateTrunc<int32_t>(double(value) * 8192.0);
}


} // namespace

// Leaves half the temperature range free below the minimum and above the maximum, then scales to
// 16384 and takes a tenth. For 20 to 40: half 10, low 10, span 40, scale 409 (409.6 cut), so 20
// becomes 409, 30 becomes 818 and 40 becomes 1227.
OndraSDK::RawDataInfo HotPicTakedMaterial::temperaturesToRaw16(const OndraSDK::IRDataInfo& info)
{
    OndraSDK::RawDataInfo raw;
    raw.validBits = kRawKind;
    uint64_t count = 0;
    const float* samples = samplesOf(info, count);
    if (!samples)
        return raw;
    raw.width = info.width;
    raw.height = info.height;
    // Every sample is written below: no zero fill.
    raw.data.data = std::shared_ptr<uint8_t[]>(new uint8_t[count * 2]);
    raw.data.length = count * 2;
    uint16_t* out = reinterpret_cast<uint16_t*>(raw.data.bytes());
    const Extremes e = extremesOf(samples, count);
    if (!e.found) {
        std::memset(out, 0, count * 2); // no finite sample: every sample 0
        return raw;
    }

    // Extremes that fall into the same 1/8192 step count as equal, so such a matrix takes the flat
    // path although its samples differ slightly.
    const double maxQ = OndraSDK::saturateTrunc<int32_t>(double(e.maximum) * 8192.0) / 8192.0;
    const double minQ = OndraSDK::saturateTrunc<int32_t>(double(e.minimum) * 8192.0) / 8192.0;
    const double half = (maxQ - minQ) * 0.5;
    const double low = minQ - half;
    const double span = (half + maxQ) - low;
    const bool flat = !(span > 0.0);
    const float scale = flat ? 0.0f : float(OndraSDK::saturateTrunc<int32_t>(16384.0 / span));
    const float lowF = float(low);
    uint64_t i = 0;
#if defined(__SSE2__)
    // Four samples at a time, the same arithmetic as the loop below, which takes the rest:
    // the float difference and product, the double product and clamp, the truncation and the
    // exact fraction (both below 2^15) deciding a half up; a non-finite sample is taken as low,
    // which gives 0.
    if (!flat) {
        const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
        const __m128 largest = _mm_set1_ps(std::numeric_limits<float>::max());
        const __m128 lowV = _mm_set1_ps(lowF);
        const __m128 scaleV = _mm_set1_ps(scale);
        const __m128d tenth = _mm_set1_pd(0.1);
        const __m128d zero = _mm_setzero_pd();
        const __m128d ceiling = _mm_set1_pd(double(kRawCeiling));
        const __m128d half = _mm_set1_pd(0.5);
        // Two doubles to their rounded values, in the two low 32-bit lanes.
        const auto roundTwo = [&](__m128 products) {
            const __m128d v = _mm_mul_pd(_mm_cvtps_pd(products), tenth);
            const __m128d clamped = _mm_min_pd(_mm_max_pd(v, zero), ceiling);
            const __m128i whole = _mm_cvttpd_epi32(clamped);
            // The conversion above truncates, so the fraction decides: 818.5 gives 819 and 818.4
            // gives 818. The processor's default rounding would send 818.5 to the even 818.
            const __m128d up = _mm_cmpge_pd(_mm_sub_pd(clamped, _mm_cvtepi32_pd(whole)), half);
            // An all-ones lane is -1: subtracting it adds the half's one.
            return _mm_sub_epi32(whole, _mm_shuffle_epi32(_mm_castpd_si128(up), _MM_SHUFFLE(3, 3, 2, 0)));
        };
        for (; i + 4 <= count; i += 4) {
            const __m128 t = _mm_loadu_ps(samples + i);
            const __m128 finite = _mm_cmple_ps(_mm_and_ps(t, absMask), largest); // false for NaN
            const __m128 taken = _mm_or_ps(_mm_and_ps(finite, t), _mm_andnot_ps(finite, lowV));
            const __m128 products = _mm_mul_ps(_mm_sub_ps(taken, lowV), scaleV);
            // roundTwo converts the two low floats, so movehl brings the upper pair down for the
            // second call; the unpack restores sample order.
            const __m128i rounded = _mm_unpacklo_epi64(roundTwo(products), roundTwo(_mm_movehl_ps(products, products)));
            // The pack saturates to signed 16 bits, so a ceiling above 32767 would be cut here.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(rounded, rounded)); // 0 .. 16384
        }
    }
#endif
    for (; i < count; ++i) {
        const float t = sampleAt(samples, i);
        const bool finite = isFiniteSample(t);
        // (t - low) x scale in single precision, x 0.1 and the rounding in double; a
        // non-finite sample is computed as low (never converted) and written as 0.
        const double v = double(((finite ? t : lowF) - lowF) * scale) * 0.1;
        const double clamped = v < 0.0 ? 0.0 : (v > double(kRawCeiling) ? double(kRawCeiling) : v);
        const int32_t whole = int32_t(clamped);
        const int32_t rounded = whole + (clamped - double(whole) >= 0.5 ? 1 : 0); // halves away from zero
        // In a flat matrix the finite samples get 819 while the others still get 0.
        const uint16_t value = flat ? kFlatSample : uint16_t(rounded);
        out[i] = finite ? value : 0;
    }
    return raw;
}

int32_t HotPicTakedMaterial::matrixMaxFixed(const OndraSDK::IRDataInfo& info)
{
    // Scans the whole matrix on each call. An unusable matrix or one without finite samples gives
    // 0, the same as a true maximum of 0.
    const Extremes e = extremesOf(info);
    return e.found ? fixed(e.maximum) : 0;
}

int32_t HotPicTakedMaterial::matrixMinFixed(const OndraSDK::IRDataInfo& info)
{
    const Extremes e = extremesOf(info);
    return e.found ? fixed(e.minimum) : 0;
}

// ---- construction ----

HotPicTakedMaterial::HotPicTakedMaterial(const OndraSDK::ThermalImage& image) : IRTakedMaterial(image)
{
    const auto* standard = dynamic_cast<const OndraSDK::StandardRImage*>(&image);
    // Both tests must hold. Any other image keeps what the base constructor set, with no matrix
    // taken and no rules built here.
    if (image.type() != OndraSDK::FileTypeStandardRImage || !standard)
        return;
    takeMatrix(standard->irDataInfo());
    buildRulesFromStoredItems();
}

HotPicTakedMaterial::HotPicTakedMaterial(const TakedMaterial& other) : IRTakedMaterial(other)
{
    const auto* hot = dynamic_cast<const HotPicTakedMaterial*>(&other);
    if (other.getFileType() == MaterialKind_StandardPicture && hot)
        takeMatrix(hot->m_IrDataInfo);
}

HotPicTakedMaterial::HotPicTakedMaterial(const HotPicTakedMaterial& other)
    : IRTakedMaterial(other), m_IrDataInfo(other.m_IrDataInfo), m_RawScale(other.m_RawScale),
      m_MatrixMin(other.m_MatrixMin), m_MatrixMax(other.m_MatrixMax)
{
}

HotPicTakedMaterial::~HotPicTakedMaterial()
{
    m_IrDataInfo = OndraSDK::IRDataInfo();
}

HotPicTakedMaterial* HotPicTakedMaterial::fromStandardImage(const OndraSDK::ThermalImage& image)
{
    return new HotPicTakedMaterial(image);
}

// Raw samples and stored extremes must match the matrix, so a new matrix has to come in through
// here; assigning m_IrDataInfo alone would leave both stale.
void HotPicTakedMaterial::takeMatrix(const OndraSDK::IRDataInfo& info)
{
    m_IrDataInfo = info; // the block is shared
    m_RawDataInfo = temperaturesToRaw16(info);
    const Extremes e = extremesOf(info);
    m_MatrixMin = e.found ? fixed(e.minimum) : 0;
    m_MatrixMax = e.found ? fixed(e.maximum) : 0;
}

// ---- overrides ----

void HotPicTakedMaterial::uncacheImages()
{
    TakedMaterial::uncacheImages();
}

bool HotPicTakedMaterial::isDataComplete() const
{
    if (!IRTakedMaterial::isDataComplete())
        return false;
    return (m_DisplayImage.width != 0 || m_DisplayImage.height != 0) && !m_DisplayImage.data.isEmpty();
}

void HotPicTakedMaterial::setAnalyzeResult(const AnalyzeResult& result)
{
    TakedMaterial::setAnalyzeResult(result);
    // Written after the base call so that the range comes from the matrix, whatever the given
    // result holds.
    m_AnalyzeResult.iTempRangeLow = m_MatrixMin;
    m_AnalyzeResult.iTempRangeHigh = m_MatrixMax;
}

void HotPicTakedMaterial::setImageProcessParam(const ImageProcessParam& param)
{
    IRTakedMaterial::setImageProcessParam(param);
    m_AnalyzeResult.iTempRangeLow = m_MatrixMin;
    m_AnalyzeResult.iTempRangeHigh = m_MatrixMax;
}

std::shared_ptr<OndraSDK::ThermalImage> HotPicTakedMaterial::createThermalImage()
{
    auto picture = std::make_shared<OndraSDK::StandardRImage>();
    // The standard picture refuses what its format does not carry (visible JPEG, fusion).
    picture->setThermalJPEG(savableThermalJpeg());
    picture->setVisibleJPEG(savableVisibleJpeg());
    picture->setTempDeviceConfigParams(m_TempDeviceConfigParams);
    picture->setImageISPParams(m_ImageISPParams);
    picture->setImagePaletteParams(m_ImagePaletteParams);
    picture->setImageFusionParams(m_ImageFusionParams);
    picture->setDeviceInfo(m_DeviceInfo);
    picture->setAlarmGearInfo(m_AlarmGearInfo);
    picture->setImageFeatureInfo(m_ImageFeatureInfo);
    // The float matrix itself is handed over, since the 16-bit samples no longer carry the exact
    // temperatures.
    picture->setIRDataInfo(m_IrDataInfo);
    picture->setMeasureRuleInfo(storedRuleRecords());
    return picture;
}

TakedMaterial* HotPicTakedMaterial::clone() const
{
    // The copy constructor brings the matrix, raw scale and extremes; copyTo then runs the base's
    // copying. If that fails the new object is deleted and null returned, otherwise the caller
    // owns it.
    auto* copy = new HotPicTakedMaterial(*this);
    CopyOptions options;
    if (!copyTo(copy, options)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool HotPicTakedMaterial::copyTo(TakedMaterial* target, CopyOptions& options) const
{
    if (!dynamic_cast<HotPicTakedMaterial*>(target))
        return false;
    return IRTakedMaterial::copyTo(target, options);
}

// ---- raw mapping ----

bool HotPicTakedMaterial::globalRawMapping(double& low, int64_t& scale, float& maximum) const
{
    // Same layout as in temperaturesToRaw16, but from the global rule's result and without the
    // 1/8192 steps: maximum 40 and minimum 20 give low 10 and scale 409. Without a global rule the
    // outputs stay untouched.
    const Rule* global = getGlobalRule();
    if (!global)
        return false;
    const RuleResult r = global->getRuleResult();
    const double a = r.fMaxTemp;
    const double b = r.fMinTemp;
    const double half = (a - b) * 0.5;
    low = b - half;
    // Equal extremes leave no span: scale 0.
    scale = a > b ? OndraSDK::saturateTrunc<int64_t>(16384.0 / (half + a - low)) : 0;
    maximum = r.fMaxTemp;
    return true;
}

uint32_t HotPicTakedMaterial::temperatureToRaw(float temperature) const
{
    double low = 0.0;
    int64_t scale = 0;
    float maximum = 0.0f;
    if (!globalRawMapping(low, scale, maximum))
        return 0xFFFFFFFFu;
    if (scale == 0)
        return 0;
    // With low 10 and scale 409, a temperature of 30 gives 8180 x m_RawScale. A temperature below
    // low makes the product negative and ends as 0.
    const double raw = (double(temperature) - low) * double(scale) * double(m_RawScale);
    return raw < 0.0 ? 0 : OndraSDK::saturateTrunc<uint32_t>(raw);
}

float HotPicTakedMaterial::rawToTemperature(uint16_t raw) const
{
    double low = 0.0;
    int64_t scale = 0;
    float maximum = 0.0f;
    if (!globalRawMapping(low, scale, maximum))
        return -275.13f;
    // There is no scale to divide by, so the raw value is ignored and the rule's maximum stands
    // for every sample.
    if (scale == 0)
        return maximum;
    return float(double(raw / scale) / double(m_RawScale) + low);
}

void HotPicTakedMaterial::refreshGlobalRuleFromMatrix()
{
    Rule* global = getGlobalRule();
    const Extremes e = extremesOf(m_IrDataInfo);
    if (!global || !e.found)
        return;
    // The result is read, changed in two fields and written back so that its other fields survive.
    // globalRawMapping then works from these extremes.
    RuleResult r = global->getRuleResult();
    r.fMaxTemp = e.maximum;
    r.fMinTemp = e.minimum;
    global->setRuleResult(r);
}

} // namespace Tarvik
