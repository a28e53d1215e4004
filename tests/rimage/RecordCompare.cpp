/*
 * Walks two records, or two whole pictures, in a fixed order and keeps the name of the first field
 * that differs. The compare functions turn each member into a name and a pair of values and pass
 * them to a RecordDiff, which the caller creates and which holds the skip set and the result. Once
 * a name is stored, later checks still run but change nothing, so the order of the calls decides
 * which of several differences is reported. firstPictureDifference ties this together: it starts
 * with the picture type and ends with the state that only some picture classes have.
 */
#include "RecordCompare.h"

#include <cstring>

using namespace OndraSDK;

namespace rimage_test {

// Answers both "is this name left out" and "is the result already settled", so code that calls
// report directly should ask here first, as compareRule does for points.
bool RecordDiff::skipped(const std::string& name) const
{
    if (m_first)
        return true; // only the first difference is reported
    // The exact name is tried before the general one, so a skip entry can target a single element,
    // such as "rules[0].name", and leave the others compared.
    if (m_skip.count(name))
        return true;
    // "rules[12].name" -> "rules[].name"
    std::string general;
    // Copies the name but drops the digits that follow a '['. For "rules[12].name" the '[' is
    // copied, the inner loop moves i over '1' and '2', and copying resumes at ']'. A name without
    // indices comes out unchanged, so the last lookup then repeats the first.
    for (size_t i = 0; i < name.size(); ++i) {
        general += name[i];
        if (name[i] == '[')
            while (i + 1 < name.size() && name[i + 1] >= '0' && name[i + 1] <= '9')
                ++i;
    }
    return m_skip.count(general) != 0;
}

void RecordDiff::report(const std::string& name)
{
    // The first name wins; a later call must not overwrite it.
    if (!m_first)
        m_first = name;
}

void RecordDiff::field(const std::string& name, int64_t a, int64_t b)
{
    if (!skipped(name) && a != b)
        report(name);
}

void RecordDiff::field(const std::string& name, uint64_t a, uint64_t b)
{
    if (!skipped(name) && a != b)
        report(name);
}

void RecordDiff::field(const std::string& name, float a, float b)
{
    // Compares the bit patterns, not the values: a NaN equals a NaN with the same bits, where !=
    // would always report it, while 0.0f and -0.0f count as different.
    if (!skipped(name) && std::memcmp(&a, &b, sizeof a) != 0)
        report(name);
}

void RecordDiff::field(const std::string& name, const std::string& a, const std::string& b)
{
    if (!skipped(name) && a != b)
        report(name);
}

void RecordDiff::field(const std::string& name, const SharedBlock& a, const SharedBlock& b)
{
    if (skipped(name))
        return;
    // A block without data counts as length 0 whatever its length member says, so a null block and
    // an empty one are equal.
    const uint64_t la = a.data ? a.length : 0;
    const uint64_t lb = b.data ? b.length : 0;
    // The lengths are compared first, so memcmp reads no more than either block declares, and with
    // length 0 bytes() is not called at all.
    if (la != lb || (la && std::memcmp(a.bytes(), b.bytes(), size_t(la)) != 0))
        report(name);
}

// Expects d, a and b in the calling function. The member path is used both as code and as text, so
// F(r, measureVersion.major) compares a.measureVersion.major and names it
// "TempDeviceConfigParams.measureVersion.major". Renaming a member therefore changes the name that
// skip sets and tests must use.
#define F(rec, x) d.field(std::string(rec) + "." #x, a.x, b.x)

void compareRecord(RecordDiff& d, const RawDataInfo& a, const RawDataInfo& b)
{
    F("RawDataInfo", width); F("RawDataInfo", height); F("RawDataInfo", validBits);
    F("RawDataInfo", data);
}

void compareRecord(RecordDiff& d, const IRDataInfo& a, const IRDataInfo& b)
{
    F("IRDataInfo", width); F("IRDataInfo", height); F("IRDataInfo", data);
}

void compareRecord(RecordDiff& d, const RawAddLineData& a, const RawAddLineData& b)
{
    const char* r = "RawAddLineData";
    F(r, line1Flag); F(r, rangeIndex); F(r, pointX); F(r, pointY); F(r, line2Word);
    F(r, ambientTemperature); F(r, humidity); F(r, line2Words);
}

void compareRecord(RecordDiff& d, const TempDeviceConfigParams& a, const TempDeviceConfigParams& b)
{
    const char* r = "TempDeviceConfigParams";
    F(r, calibrationKind);
    F(r, measureVersion.major); F(r, measureVersion.minor); F(r, measureVersion.revision);
    F(r, measureVersion.year); F(r, measureVersion.month); F(r, measureVersion.day);
    F(r, rawFlag); F(r, addLineWord); F(r, zoomRatio); F(r, calibrationData);
    F(r, referenceFlag); F(r, correctionEnabled); F(r, correctionCoefficients);
    F(r, ambientTemperature); F(r, humidity); F(r, opticalTransmittance);
    F(r, opticalTemperature); F(r, calibrationWords); F(r, tmData); F(r, tmDataFlag);
}

// The prefix r already carries the element index, for example "MeasureRuleInfo.rules[1]", so the
// names come out as "MeasureRuleInfo.rules[1].id".
static void compareRule(RecordDiff& d, const std::string& r, const MeasureRuleItem& a,
                        const MeasureRuleItem& b)
{
    F(r, type); F(r, name); F(r, id);
    const std::string pts = r + ".points";
    // The points are reported as one field, without the index of the point that differs.
    if (!d.skipped(pts)) {
        bool same = a.points.size() == b.points.size();
        // The loop runs only while same holds, so with unequal sizes it never starts and b.points
        // is not read past its end.
        for (size_t i = 0; same && i < a.points.size(); ++i)
            same = a.points[i].x == b.points[i].x && a.points[i].y == b.points[i].y;
        if (!same)
            d.report(pts);
    }
    F(r, reflectedTemperature); F(r, distance); F(r, emissivity);
}

static void compareArithmetic(RecordDiff& d, const std::string& r, const ArithmeticRuleItem& a,
                              const ArithmeticRuleItem& b)
{
    F(r, name); F(r, operation); F(r, firstRuleId); F(r, firstOperandKind);
    F(r, firstTemperature); F(r, secondRuleId); F(r, secondOperandKind);
    F(r, secondTemperature);
}

template <typename T, typename Each>
static void compareList(RecordDiff& d, const std::string& name, const std::vector<T>& a,
                        const std::vector<T>& b, Each each)
{
    // The size goes first, so lists of 2 and 1 elements are reported as "<name>.size" even if
    // element 0 differs too. When that name is skipped, only the elements present in both lists
    // are compared.
    d.field(name + ".size", uint64_t(a.size()), uint64_t(b.size()));
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        each(d, name + "[" + std::to_string(i) + "]", a[i], b[i]);
}

void compareRecord(RecordDiff& d, const MeasureRuleInfo& a, const MeasureRuleInfo& b)
{
    compareList(d, "MeasureRuleInfo.rules", a.rules, b.rules, compareRule);
    compareList(d, "MeasureRuleInfo.arithmeticRules", a.arithmeticRules, b.arithmeticRules,
                compareArithmetic);
}

void compareRecord(RecordDiff& d, const ImageISPParameters& a, const ImageISPParameters& b)
{
    const char* r = "ImageISPParameters";
    F(r, ispData); F(r, ispLevel); F(r, agcFlag); F(r, agcMode); F(r, agcLowTemperature);
    F(r, agcHighTemperature); F(r, denoiseMode); F(r, temporalDenoise); F(r, spatialDenoise);
    F(r, ispFlag); F(r, brightness); F(r, contrast); F(r, sharpness); F(r, ispReserved);
}

void compareRecord(RecordDiff& d, const ImagePaletteParameters& a, const ImagePaletteParameters& b)
{
    const char* r = "ImagePaletteParameters";
    F(r, paletteType); F(r, customColors); F(r, colorTable); F(r, colorRangeEnabled);
    F(r, colorLowTemperature); F(r, colorHighTemperature); F(r, colorMode);
    F(r, addLinePointX); F(r, addLinePointY); F(r, levelTemperature); F(r, levelSpan);
    F(r, levelValue); F(r, levelMode); F(r, levelEnabled); F(r, levelWords);
}

void compareRecord(RecordDiff& d, const ImageFusionParameters& a, const ImageFusionParameters& b)
{
    const char* r = "ImageFusionParameters";
    F(r, fusionMode); F(r, fusionSubMode); F(r, fusionData); F(r, matchValues);
    F(r, scaleBasis); F(r, scaleX); F(r, scaleY); F(r, matchWords); F(r, matchFlag);
    F(r, fusionLevel);
}

void compareRecord(RecordDiff& d, const DeviceInfo& a, const DeviceInfo& b)
{
    const char* r = "DeviceInfo";
    F(r, shootTime); F(r, manufacturer); F(r, model); F(r, serialNumber); F(r, opticsCode);
    F(r, lens); F(r, opticsRatio); F(r, digitalZoom); F(r, generalFlag); F(r, generalValue);
    F(r, rangeIndex); F(r, rangeLow); F(r, rangeHigh); F(r, longitude); F(r, latitude);
    F(r, altitude); F(r, direction);
}

void compareRecord(RecordDiff& d, const ProductionInfo& a, const ProductionInfo& b)
{
    const char* r = "ProductionInfo";
    F(r, shootTime); F(r, manufacturer); F(r, model); F(r, serialNumber);
}

void compareRecord(RecordDiff& d, const AlarmGearInfo& a, const AlarmGearInfo& b)
{
    const char* r = "AlarmGearInfo";
    F(r, lowAlarmTemperature); F(r, middleAlarmTemperature); F(r, highAlarmTemperature);
}

void compareRecord(RecordDiff& d, const ImageFeatureInfo& a, const ImageFeatureInfo& b)
{
    const char* r = "ImageFeatureInfo";
    F(r, voiceFormat); F(r, voiceParam1); F(r, voiceParam2); F(r, voiceData);
    F(r, textRemark); F(r, colorTag); F(r, ssid);
}

static void compareSection(RecordDiff& d, const std::string& r, const OfflineSection& a,
                           const OfflineSection& b)
{
    F(r, type); F(r, length); F(r, offset); F(r, head.magic); F(r, head.bodyLength);
    F(r, head.version); F(r, head.reserved); F(r, body);
}

void compareRecord(RecordDiff& d, const OndraRImageV1::OfflineData& a,
                   const OndraRImageV1::OfflineData& b)
{
    F("OfflineData", rawBlock); F("OfflineData", infoHeader);
    // Slots are matched by position, so equal sections stored in different slots are reported as
    // differing.
    for (size_t i = 0; i < a.sections.size(); ++i)
        compareSection(d, "OfflineData.sections[" + std::to_string(i) + "]", a.sections[i],
                       b.sections[i]);
    for (size_t i = 0; i < a.extendSections.size(); ++i)
        compareSection(d, "OfflineData.extendSections[" + std::to_string(i) + "]",
                       a.extendSections[i], b.extendSections[i]);
}

// Takes the prefix from the caller because the same Image type serves both JPEGs, and the name
// must tell which one differs.
void compareImage(RecordDiff& d, const std::string& r, const Image& a, const Image& b)
{
    F(r, format); F(r, width); F(r, height); F(r, bitsPerPixel); F(r, data);
}

#undef F

std::optional<std::string> firstPictureDifference(const ThermalImage& a, const ThermalImage& b,
                                                  const Skip& skip)
{
    RecordDiff d(skip);
    // Comes first so that pictures of different types are reported as such, and not by some record
    // that differs as a result.
    d.field("Picture.type", int32_t(a.type()), int32_t(b.type()));
    const ImageCapabilitySet& ca = a.capability();
    const ImageCapabilitySet& cb = b.capability();
    // The set is compared as a whole, so the name does not tell which entry differs.
    if (!d.skipped("Picture.capability") && ca != cb)
        d.report("Picture.capability");
    compareImage(d, "ThermalJPEG", a.thermalJPEG(), b.thermalJPEG());
    compareImage(d, "VisibleJPEG", a.visibleJPEG(), b.visibleJPEG());
    compareRecord(d, a.rawDataInfo(), b.rawDataInfo());
    compareRecord(d, a.tempDeviceConfigParams(), b.tempDeviceConfigParams());
    compareRecord(d, a.measureRuleInfo(), b.measureRuleInfo());
    compareRecord(d, a.imageISPParams(), b.imageISPParams());
    compareRecord(d, a.imagePaletteParams(), b.imagePaletteParams());
    compareRecord(d, a.imageFusionParams(), b.imageFusionParams());
    compareRecord(d, a.deviceInfo(), b.deviceInfo());
    compareRecord(d, a.alarmGearInfo(), b.alarmGearInfo());
    compareRecord(d, a.imageFeatureInfo(), b.imageFeatureInfo());
    // The class-specific state is compared only if both pictures are of that class. For a mixed
    // pair both casts cannot succeed together, and the type check above is what tells them apart.
    const auto* va = dynamic_cast<const OndraRImageV1*>(&a);
    const auto* vb = dynamic_cast<const OndraRImageV1*>(&b);
    if (va && vb)
        compareRecord(d, va->offlineData(), vb->offlineData());
    const auto* sa = dynamic_cast<const StandardRImage*>(&a);
    const auto* sb = dynamic_cast<const StandardRImage*>(&b);
    if (sa && sb)
        compareRecord(d, sa->irDataInfo(), sb->irDataInfo());
    // Returned by value, as first() refers to a member of the local d.
    return d.first();
}

} // namespace rimage_test
