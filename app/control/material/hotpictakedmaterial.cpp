#include "app/control/material/hotpictakedmaterial.h"

#include "rimage/NumberRules.h"
#include "rimage/StandardRImage.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Tarvik {

namespace {

constexpr uint8_t kRawKind = 16;
constexpr uint16_t kRawCeiling = 16384;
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

struct Extremes
{
    bool found = false;
    float minimum = 0.0f;
    float maximum = 0.0f;
};

Extremes extremesOf(const float* samples, uint64_t count)
{
    Extremes e;
    for (uint64_t i = 0; i < count; ++i) {
        float t;
        std::memcpy(&t, samples + i, sizeof t);
        if (!std::isfinite(t))
            continue;
        if (!e.found) {
            e = {true, t, t};
        } else {
            if (t < e.minimum)
                e.minimum = t;
            if (t > e.maximum)
                e.maximum = t;
        }
    }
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
    return OndraSDK::saturateTrunc<int32_t>(double(value) * 8192.0);
}


} // namespace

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
    raw.data.allocate(count * 2);
    uint16_t* out = reinterpret_cast<uint16_t*>(raw.data.bytes());
    const Extremes e = extremesOf(samples, count);
    if (!e.found)
        return raw; // every sample 0

    const double maxQ = OndraSDK::saturateTrunc<int32_t>(double(e.maximum) * 8192.0) / 8192.0;
    const double minQ = OndraSDK::saturateTrunc<int32_t>(double(e.minimum) * 8192.0) / 8192.0;
    const double half = (maxQ - minQ) * 0.5;
    const double low = minQ - half;
    const double span = (half + maxQ) - low;
    const bool flat = !(span > 0.0);
    const float scale = flat ? 0.0f : float(OndraSDK::saturateTrunc<int32_t>(16384.0 / span));
    const float lowF = float(low);
    for (uint64_t i = 0; i < count; ++i) {
        float t;
        std::memcpy(&t, samples + i, sizeof t);
        uint16_t sample = 0;
        if (std::isfinite(t)) {
            if (flat) {
                sample = kFlatSample;
            } else {
                const float product = (t - lowF) * scale;
                const int64_t value = OndraSDK::saturateRound<int64_t>(double(product) * 0.1);
                sample = value < 0 ? 0 : value > kRawCeiling ? kRawCeiling : uint16_t(value);
            }
        }
        out[i] = sample;
    }
    return raw;
}

int32_t HotPicTakedMaterial::matrixMaxFixed(const OndraSDK::IRDataInfo& info)
{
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
    picture->setIRDataInfo(m_IrDataInfo);
    picture->setMeasureRuleInfo(storedRuleRecords());
    return picture;
}

TakedMaterial* HotPicTakedMaterial::clone() const
{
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
    RuleResult r = global->getRuleResult();
    r.fMaxTemp = e.maximum;
    r.fMinTemp = e.minimum;
    global->setRuleResult(r);
}

} // namespace Tarvik
