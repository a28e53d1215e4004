// Parameter copy from one radiometric picture to another: the measurement side
// (synThermParam) and the picture side (synImgParam). Both return an analysed copy of the
// target; the target and the source stay as they are.
#include "app/control/analysis/control/AnalyzControlFrame.h"
#include "app/control/analysis/picture/MaterialRecordAccess.h"

#include <cmath>
#include <limits>

namespace Tarvik {

namespace {

// A closed range for one parameter: both ends are valid values, and a value outside is replaced by
// the nearer end.
struct Bounds
{
    float lower;
    float upper;
};

// These limits apply to the picture's global parameters; those for emissivity, distance and
// reflected temperature also apply to each copied rule, so both levels keep the same ranges.
constexpr Bounds kEmissivity{0.01f, 100.0f};
constexpr Bounds kDistance{0.0f, 10000.0f};
constexpr Bounds kAmbient{-273.0f, 10000.0f};
constexpr Bounds kHumidity{0.0f, 100.0f};
constexpr Bounds kReflected{-273.0f, 10000.0f};
constexpr Bounds kTransmittance{0.01f, 1.0f};
constexpr Bounds kOpticsTemp{-40.0f, 80.0f};

float bounded(float value, Bounds b)
{
    return boundThermValue(value, b.lower, b.upper);
}

// Truncates toward zero (81.92 becomes 81) and pins what int32_t cannot hold to the nearest limit.
// The checks must precede the cast, because converting NaN or an out-of-range double to an integer
// is undefined in C++.
int32_t saturatedInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

// Narrows without wrapping: 3000000000 becomes 2147483647.
int32_t clampToInt32(int64_t value)
{
    return int32_t(std::max<int64_t>(std::numeric_limits<int32_t>::min(),
                                     std::min<int64_t>(std::numeric_limits<int32_t>::max(), value)));
}

// Checks of both operations: a target and a source that are radiometric pictures of the
// radiometric kind, and the target's copy.
std::unique_ptr<IRTakedMaterial> radiometricCopy(TakedMaterial* target, TakedMaterial* source)
{
    if (!target || !source || !capabilityOf(target).byRadiometric2 || !capabilityOf(source).byRadiometric2)
        return nullptr;
    // Both operations later cast the source by reference, which would throw std::bad_cast on
    // another type, so the mismatch is turned into a null result here.
    if (!dynamic_cast<IRTakedMaterial*>(source))
        return nullptr;
    std::unique_ptr<TakedMaterial> copy(target->clone());
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(copy.get());
    if (!radiometric)
        return nullptr;
    // Released only after the cast has succeeded, so a clone of another type is still freed by the
    // early return above.
    copy.release();
    return std::unique_ptr<IRTakedMaterial>(radiometric);
}

PictureSize displaySizeOf(const TakedMaterial& material)
{
    ImageResolution resolution;
    material.getImageResolution(resolution);
    return resolution.displaySize;
}

} // namespace

float boundThermValue(float value, float lower, float upper)
{
    if (!(value >= lower)) // NaN as well
        return lower;
    return value > upper ? upper : value;
}

// Rectangles are ordered width, height, left, top. Each axis is scaled by its own ratio and
// rounded, then the size is cut at the right and bottom edges while the position stays. From
// 640x480 to 320x240, {200, 100, 500, 300} first gives {100, 50, 250, 150}; 250 + 100 exceeds 320,
// so the width becomes 70. Without a positive source size the result is false and out is
// untouched.
bool rescalePipRect(const std::array<int32_t, 4>& source, int32_t sourceW, int32_t sourceH, int32_t targetW,
                    int32_t targetH, std::array<int32_t, 4>& out)
{
    if (sourceW <= 0 || sourceH <= 0)
        return false;
    const double xr = double(targetW) / double(sourceW);
    const double yr = double(targetH) / double(sourceH);
    // Held in 64 bits so that adding two saturated 32-bit values below cannot overflow.
    int64_t width = saturatedInt(std::round(double(source[0]) * xr));
    int64_t height = saturatedInt(std::round(double(source[1]) * yr));
    const int64_t left = saturatedInt(std::round(double(source[2]) * xr));
    const int64_t top = saturatedInt(std::round(double(source[3]) * yr));
    // A left edge already past the target, such as 400 in a width of 320, gives width 0 and not a
    // negative one.
    if (left + width > targetW)
        width = std::max<int64_t>(int64_t(targetW) - left, 0);
    if (top + height > targetH)
        height = std::max<int64_t>(int64_t(targetH) - top, 0);
    out = {clampToInt32(width), clampToInt32(height), int32_t(left), int32_t(top)};
    return true;
}

TakedMaterial* TakedMaterialAnalyzControl::synThermParam(TakedMaterial* target, TakedMaterial* source)
{
    std::unique_ptr<IRTakedMaterial> copy = radiometricCopy(target, source);
    if (!copy)
        return nullptr;
    auto& from = dynamic_cast<IRTakedMaterial&>(*source);

    // A copy that has no display image yet is analysed once before its parameters change; the
    // analysis with the new parameters runs at the end.
    const OndraSDK::Image display = copy->getDisplayImage();
    if (display.data.isEmpty() || (display.width == 0 && display.height == 0))
        imgAnalyze(copy.get(), true);

    GlobalTempParam p;
    from.getGlobalTempParam(p);
    // Both values are stored as integers in steps of 1/8192, so 4096 reads as 0.5.
    float transmittance = float(p.deviceValue1 / 8192.0);
    float opticsTemp = float(p.deviceValue2 / 8192.0);
    // From a standard picture to an offline one the source's two values are not used; the fixed
    // 1.0 and 2.0 are stored as 8192 and 16384.
    if (copy->getFileType() == MaterialKind_OfflinePicture && from.getFileType() == MaterialKind_StandardPicture) {
        transmittance = 1.0f;
        opticsTemp = 2.0f;
    }
    // Starts from the target's own record, so the fields not assigned below keep the target's
    // values.
    GlobalTempParam q;
    copy->getGlobalTempParam(q);
    q.emissivity = bounded(p.emissivity, kEmissivity);
    q.distance = bounded(p.distance, kDistance);
    q.ambientTemp = bounded(p.ambientTemp, kAmbient);
    q.humidity = bounded(p.humidity, kHumidity);
    q.reflectedTemp = bounded(p.reflectedTemp, kReflected);
    // Bounding comes before scaling: a source value of 0 is raised to 0.01, and 81.92 is stored as
    // 81.
    q.deviceValue1 = saturatedInt(std::trunc(double(bounded(transmittance, kTransmittance)) * 8192.0));
    q.deviceValue2 = saturatedInt(std::trunc(double(bounded(opticsTemp, kOpticsTemp)) * 8192.0));
    copy->setGlobalTempParam(q);

    // The source's rules replace the target's; they are not merged with them.
    copy->removeAllRules();
    for (const auto& entry : from.getRules()) {
        const Rule* rule = entry.second;
        if (!rule)
            continue;
        std::unique_ptr<Rule> clone(rule->clone());
        RuleInfo info = clone->getRuleInfo();
        info.fEmissivity = bounded(info.fEmissivity, kEmissivity);
        info.fDistance = bounded(info.fDistance, kDistance);
        info.fReflectedTemp = bounded(info.fReflectedTemp, kReflected);
        clone->setRuleInfo(info);
        // The tag is read in the context of the source and set in that of the copy, as the clone
        // changes pictures.
        clone->setGroupTag(rule->getGroupTag(&from), copy.get());
        // Rule 0 may still be present after the removal. A global source rule with id 0 then only
        // passes its settings to it; other rules, or a global one with no counterpart, are added
        // as clones.
        Rule* global = copy->getRule(0);
        if ((clone->getId() != 0 || clone->getType() != RuleType_Global) || !global) {
            // The copy owns the clone only once addRule succeeds; a refused clone is freed at the
            // end of this pass.
            if (copy->addRule(clone.get()))
                clone.release();
        } else {
            global->setRuleInfo(clone->getRuleInfo()); // the copy counts the change
        }
    }

    // The target's arithmetic rules go in every case, but the source's are copied only when
    // neither picture is a standard one.
    copy->removeAllArithmeticRules();
    if (from.getFileType() != MaterialKind_StandardPicture && copy->getFileType() != MaterialKind_StandardPicture) {
        for (const auto& entry : from.getArithmeticRules()) {
            if (!entry.second)
                continue;
            std::unique_ptr<ArithmeticRule> rule(ArithmeticRule::createCopy(*entry.second));
            if (copy->addArithmeticRule(rule.get()))
                rule.release();
        }
    }

    copy->setTextShowPos(from.getTextShowPos());
    copy->setTextShowItems(from.getTextShowItems());

    // The analyses run last, so that they see the new parameters and rules together.
    tempAnalyze(copy.get());
    imgAnalyze(copy.get(), true);
    if (capabilityOf(copy.get()).byCapability23)
        ruleAreaMeasure(copy.get());
    return copy.release();
}

TakedMaterial* TakedMaterialAnalyzControl::synImgParam(TakedMaterial* target, TakedMaterial* source)
{
    std::unique_ptr<IRTakedMaterial> copy = radiometricCopy(target, source);
    if (!copy)
        return nullptr;
    auto& from = dynamic_cast<IRTakedMaterial&>(*source);

    int32_t showMode = 0;
    from.getShowMode(showMode);

    const ImageProcessConfig s = from.getImageProcessConfig();
    // Fields not listed here, such as any specific to the target, stay as the target has them.
    ImageProcessConfig c = copy->getImageProcessConfig();
    c.agcMode = s.agcMode;
    c.agcFlag = s.agcFlag;
    c.ispValue1 = s.ispValue1;
    c.ispValue2 = s.ispValue2;
    c.ispValue3 = s.ispValue3;
    c.ispValue4 = s.ispValue4;
    c.ispValue5 = s.ispValue5;
    c.ispValue6 = s.ispValue6;
    c.paletteIndex = s.paletteIndex;
    c.isColouring = s.isColouring;
    c.paletteByte = s.paletteByte;
    c.paletteValue1 = s.paletteValue1;
    c.paletteValue2 = s.paletteValue2;
    c.manualRangeLow = s.manualRangeLow;
    c.manualRangeHigh = s.manualRangeHigh;
    // The display range is taken over only in mode 2; in other modes it is reset to 0, so the
    // target's old range does not survive either.
    if (s.agcMode == 2) {
        c.displayRangeLow = s.displayRangeLow;
        c.displayRangeHigh = s.displayRangeHigh;
    } else {
        c.displayRangeLow = 0;
        c.displayRangeHigh = 0;
    }
    copy->setImageProcessParam(c);

    const MaterialCapability mine = capabilityOf(copy.get());
    const MaterialCapability theirs = capabilityOf(&from);
    // Blend level, show mode and fusion rectangle are each copied only when both pictures have the
    // matching capability; otherwise the target keeps its own.
    if (mine.byCapability10 && theirs.byCapability10) {
        MaterialRecordAccess::setBlendByte(*copy, MaterialRecordAccess::fusion(from).fusionLevel);
        copy->markChanged();
    }
    if (mine.byVisible && theirs.byVisible)
        copy->setShowMode(showMode);

    const PictureSize to = displaySizeOf(*copy);
    const PictureSize of = displaySizeOf(from);
    std::array<int32_t, 4> rect{};
    // The rectangle is in display pixels of the source, so it is rescaled to the target's display
    // size. A source without a size makes the rescaling fail, and the target's rectangle stays.
    if (rescalePipRect(from.getFusionRect(), of.width, of.height, to.width, to.height, rect) && mine.byVisible2
        && theirs.byVisible2)
        copy->setFusionRect(rect);

    imgAnalyze(copy.get(), true);
    return copy.release();
}

} // namespace Tarvik
