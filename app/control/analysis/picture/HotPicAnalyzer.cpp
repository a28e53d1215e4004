/*
 * Scans a material's finished temperature matrix once for its lowest and highest finite value,
 * then derives the grey mapping from those two extremes and measures the rules over the same
 * matrix. The matrix, extremes and grey factor are set together on the first suitable material and
 * kept from then on. Preparation may be requested explicitly or happens on the first analysis. The
 * public methods that touch this state take one recursive mutex, which lets them call each other
 * while holding it.
 */
#include "app/control/analysis/picture/HotPicAnalyzer.h"

#include "app/control/analysis/picture/MaterialRecordAccess.h"
#include "app/control/analysis/picture/RuleMeasurement.h"
#include "app/control/material/hotpictakedmaterial.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace OndraSDK;

namespace Tarvik {

namespace {

// Degrees to 1/8192 degree, truncated toward zero and saturated at the int32 limits: 36.5 becomes
// 299008.
int32_t saturatedFixed(double value)
{
    const double v = value * 8192.0;
    if (v >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

} // namespace

HotPicAnalyzer::HotPicAnalyzer(int displayMode) : PicAnalyzer(displayMode) {}

HotPicAnalyzer::~HotPicAnalyzer() = default;

void HotPicAnalyzer::buildTempMatrix(const TakedMaterial* material)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const auto* hot = dynamic_cast<const HotPicTakedMaterial*>(material);
    // An existing matrix makes this a no-op, so calling it repeatedly does not rescan.
    if (hot == nullptr || m_matrix)
        return;
    const IRDataInfo& info = hot->irDataInfo();
    m_matrix = std::make_shared<TempMatrix>(info);
    m_factor = hot->rawScale();
    const int64_t w = info.width, h = info.height;
    // Dividing the block length avoids the overflow that multiplying the dimensions could cause. A
    // 384 x 288 matrix needs 442368 bytes: 442368 / 4 / 384 = 288, which just passes.
    if (w < 1 || h < 1 || info.data.isEmpty() || info.data.length / 4 / uint64_t(w) < uint64_t(h))
        return; // extremes stay 0; every rule fails through the matrix's own refusal
    const uint64_t n = uint64_t(w) * uint64_t(h);
    bool found = false;
    float lo = 0, hi = 0;
    for (uint64_t i = 0; i < n; ++i) {
        float v;
        // Copied bytewise because the block is a byte buffer with no promised float alignment.
        std::memcpy(&v, info.data.bytes() + i * 4, sizeof v);
        // One infinity would otherwise saturate an extreme and flatten the whole grey mapping.
        if (!std::isfinite(v))
            continue;
        // The first finite value seeds both extremes, so the else-if chain misses nothing. If
        // there is none, both stay 0.
        if (!found) {
            lo = hi = v;
            found = true;
        } else if (v < lo) {
            lo = v;
        } else if (v > hi) {
            hi = v;
        }
    }
    m_min = saturatedFixed(lo);
    m_max = saturatedFixed(hi);
}

int32_t HotPicAnalyzer::matrixMin() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_min;
}

int32_t HotPicAnalyzer::matrixMax() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_max;
}

float HotPicAnalyzer::lowEnd() const
{
    // Takes no lock itself; tempToGray and grayToTemp call it with the mutex held. Extremes of 20
    // and 40 degrees give 20 - 10 = 10.
    const float min = float(m_min) / 8192.0f, max = float(m_max) / 8192.0f;
    return min - (max - min) * 0.5f;
}

int32_t HotPicAnalyzer::grayScale() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const float min = float(m_min) / 8192.0f, max = float(m_max) / 8192.0f;
    const float half = (max - min) * 0.5f;
    // The padded span is twice the matrix range: for 20 to 40 degrees it is 50 - 10 = 40, and the
    // scale is trunc(409.6) = 409.
    const float span = (max + half) - (min - half);
    if (span == 0.0f || !std::isfinite(span))
        return 16384;
    const double scale = 16384.0 / double(span);
    if (!std::isfinite(scale) || scale >= double(std::numeric_limits<int32_t>::max()))
        return 16384;
    // A span above 16384 degrees would truncate to 0 and collapse every temperature onto one grey,
    // hence the floor of 1.
    return std::max(1, int32_t(scale));
}

uint16_t HotPicAnalyzer::tempToGray(int temperature)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Both extremes at 0 serve as the mark for "nothing scanned".
    if (m_min == 0 && m_max == 0)
        return 0;
    // With extremes 20 and 40 and a factor of 1, 30 degrees gives 409 x (30 - 10) = 8180;
    // grayToTemp turns 8180 back into 30 degrees.
    const float g = std::roundf(float(grayScale()) * (float(temperature) / 8192.0f - lowEnd()) * m_factor);
    // Written as a negated comparison so that NaN also ends here and never reaches the integer
    // cast.
    if (!(g > 0.0f))
        return 0;
    return g >= 65535.0f ? uint16_t(65535) : uint16_t(int32_t(g));
}

int HotPicAnalyzer::grayToTemp(uint16_t gray)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_min == 0 && m_max == 0)
        return 0;
    const float perDegree = float(grayScale()) * m_factor;
    // A factor of 0 makes perDegree 0; the low end is then the answer instead of a division by
    // zero.
    const double t = perDegree != 0.0f ? (double(float(gray) / perDegree + lowEnd())) : double(lowEnd());
    return saturatedFixed(t);
}

bool HotPicAnalyzer::setAnalyzeParam(TakedMaterial* material)
{
    buildTempMatrix(material);
    return true;
}

TempRange HotPicAnalyzer::ispTempRange(const TakedMaterial& material) const
{
    TempRange range;
    range.rangeFlag = MaterialRecordAccess::device(material).rangeIndex;
    // These limits are in 1/512 degree, unlike the 1/8192 used for the extremes.
    range.low = -20480;
    range.high = 76800;
    return range;
}

bool HotPicAnalyzer::tempAnalyze(TakedMaterial* material)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (material == nullptr)
        return false;
    if (!m_matrix)
        buildTempMatrix(material);
    const auto* hot = dynamic_cast<const HotPicTakedMaterial*>(material);
    // A material of another kind is not an error: the call succeeds and its rules stay untouched.
    if (!m_matrix || hot == nullptr)
        return true;
    const int32_t w = hot->irDataInfo().width, h = hot->irDataInfo().height;
    for (const auto& [id, rule] : material->getRules()) {
        MeasureRuleItem item;
        rule->toMeasureRule(item, material);
        const std::shared_ptr<Region> region = RegionFactory::create(item);
        MeasurementStats& stats = m_stats;
        if (!m_matrix->regionStats(stats, region)) {
            recordLibraryError();
            // A refused rule keeps its former result, and the remaining rules are still measured.
            continue;
        }
        RuleResult result = rule->getRuleResult();
        fillRuleResult(result, stats, rule->getType(), w, h, [](float) { return int32_t(RuleValue_Measured); });
        rule->setRuleResult(result);
        rule->update();
    }
    return true;
}

} // namespace Tarvik
