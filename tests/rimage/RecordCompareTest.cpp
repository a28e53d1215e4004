// The record comparison helper names every field of every record when it differs.
#include "RecordCompare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace OndraSDK;
using rimage_test::firstPictureDifference;
using rimage_test::firstRecordDifference;

namespace {

// The length leaves out the terminating zero, so "raw" gives a block of 3 bytes.
void fill(SharedBlock& b, const char* text)
{
    b.assign(reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

// A V1 picture with something in every list and buffer.
void populate(OndraRImageV1& p)
{
    // The defaults are set first so that the values below are put on top of them.
    p.setDefault();
    p.setDefaultCapability();
    Image jpeg;
    jpeg.format = 6;
    jpeg.width = 4;
    jpeg.height = 3;
    jpeg.bitsPerPixel = 24;
    // The data mutator later writes "thermaL", which has the same 7 bytes of length, so only the
    // comparison of the contents can find it. "visible" and "visiblE" work the same way.
    fill(jpeg.data, "thermal");
    p.setThermalJPEG(jpeg);
    fill(jpeg.data, "visible");
    p.setVisibleJPEG(jpeg);
    RawDataInfo raw{4, 5, 14, {}};
    fill(raw.data, "raw");
    p.setRawDataInfo(raw);
    MeasureRuleInfo rules;
    // The mutators depend on these contents: RULE edits rules[1], another one writes
    // rules[0].points[0], and the size mutator removes the last rule. With fewer rules or no point
    // they would index past the end.
    rules.rules.resize(2);
    rules.rules[0].points = {{1, 2}};
    rules.rules[1].name = "Spot";
    // ARI edits arithmeticRules[0], so one element has to exist.
    rules.arithmeticRules.resize(1);
    p.setMeasureRuleInfo(rules);
    OndraRImageV1::OfflineData offline;
    fill(offline.rawBlock, "HDRI");
    // Slot 2 is the one the section mutators edit. Their "bodY" differs from this in one byte and
    // not in length.
    fill(offline.sections[2].body, "body");
    p.setOfflineData(offline);
}

// One change to a picture together with the name the comparison must give for it.
struct Mutator
{
    // Must match the compared name exactly, index included; it serves as the expected result and
    // as the skip entry.
    std::string name;
    // Must change just the named field, since the test also expects no difference once that name
    // is skipped.
    std::function<void(OndraRImageV1&)> apply;
};

// Edits a copy of the record and hands it back through the setter. The change argument refers to
// that copy as r. It may contain commas only inside parentheses, because the preprocessor would
// take others as argument separators.
#define REC(Rec, get, set, field, change) \
    Mutator{#Rec "." #field, [](OndraRImageV1& p) { auto r = p.get(); change; p.set(r); }}
// Adding 1 has to alter the stored value. An unsigned field at its maximum wraps to 0 and still
// differs, but a float holding 16777216 would stay the same and the test would fail.
#define NUM(Rec, get, set, field) REC(Rec, get, set, field, r.field += 1)
// Appending changes the text whatever it was before, even an empty one.
#define TXT(Rec, get, set, field) REC(Rec, get, set, field, r.field += "x")
// Writes 7 bytes, so against the 3 bytes of "raw" the difference already shows in the length.
#define BUF(Rec, get, set, field) REC(Rec, get, set, field, fill(r.field, "changed"))
// Needs an array of at least two elements. The expected name has no index, since arrays are
// compared as a whole.
#define ARR(Rec, get, set, field) REC(Rec, get, set, field, r.field[1] += 1)

// The field may be a path such as measureVersion.major. It is turned into text the same way as in
// the comparison code, so both sides arrive at the same name.
#define TD(field) NUM(TempDeviceConfigParams, tempDeviceConfigParams, setTempDeviceConfigParams, field)
#define ISP(field) NUM(ImageISPParameters, imageISPParams, setImageISPParams, field)
#define PAL(field) NUM(ImagePaletteParameters, imagePaletteParams, setImagePaletteParams, field)
#define FUS(field) NUM(ImageFusionParameters, imageFusionParams, setImageFusionParams, field)
#define DEV(field) NUM(DeviceInfo, deviceInfo, setDeviceInfo, field)
#define DEVT(field) TXT(DeviceInfo, deviceInfo, setDeviceInfo, field)
#define FEA(field) NUM(ImageFeatureInfo, imageFeatureInfo, setImageFeatureInfo, field)
// x must be a reference into the copied list; a plain copy of the rule would be edited and lost.
// Using element 1 also checks that the comparison goes past the first element and puts the right
// index in the name.
#define RULE(field, change) \
    Mutator{"MeasureRuleInfo.rules[1]." #field, [](OndraRImageV1& p) { \
        auto r = p.measureRuleInfo(); auto& x = r.rules[1]; change; p.setMeasureRuleInfo(r); }}
#define ARI(field, change) \
    Mutator{"MeasureRuleInfo.arithmeticRules[0]." #field, [](OndraRImageV1& p) { \
        auto r = p.measureRuleInfo(); auto& x = r.arithmeticRules[0]; change; p.setMeasureRuleInfo(r); }}
// Name is separate from the getter because both images share one type, and it has to equal the
// prefix that firstPictureDifference passes to compareImage.
#define IMG(Name, get, set, field, change) \
    Mutator{#Name "." #field, [](OndraRImageV1& p) { Image r = p.get(); change; p.set(r); }}

std::vector<Mutator> mutators()
{
    // The size entries rely on lists being compared only over their common part. Removing a rule
    // gives sizes 2 and 1; with "MeasureRuleInfo.rules.size" skipped, only rules[0] is compared,
    // which is unchanged. A new field in a compared record needs its own entry here, as nothing
    // else would notice that it is missing from the comparison.
    return {
        Mutator{"Picture.capability", [](OndraRImageV1& p) { auto c = p.capability(); c[3].minimum = 1; p.setCapability(c); }},
        IMG(ThermalJPEG, thermalJPEG, setThermalJPEG, width, r.width += 1),
        IMG(ThermalJPEG, thermalJPEG, setThermalJPEG, height, r.height += 1),
        IMG(ThermalJPEG, thermalJPEG, setThermalJPEG, bitsPerPixel, r.bitsPerPixel += 1),
        IMG(ThermalJPEG, thermalJPEG, setThermalJPEG, data, fill(r.data, "thermaL")),
        IMG(VisibleJPEG, visibleJPEG, setVisibleJPEG, width, r.width += 1),
        IMG(VisibleJPEG, visibleJPEG, setVisibleJPEG, height, r.height += 1),
        IMG(VisibleJPEG, visibleJPEG, setVisibleJPEG, bitsPerPixel, r.bitsPerPixel += 1),
        IMG(VisibleJPEG, visibleJPEG, setVisibleJPEG, data, fill(r.data, "visiblE")),
        NUM(RawDataInfo, rawDataInfo, setRawDataInfo, width),
        NUM(RawDataInfo, rawDataInfo, setRawDataInfo, height),
        NUM(RawDataInfo, rawDataInfo, setRawDataInfo, validBits),
        BUF(RawDataInfo, rawDataInfo, setRawDataInfo, data),
        TD(calibrationKind), TD(measureVersion.major), TD(measureVersion.minor),
        TD(measureVersion.revision), TD(measureVersion.year), TD(measureVersion.month),
        TD(measureVersion.day), TD(rawFlag), TD(addLineWord), TD(zoomRatio),
        BUF(TempDeviceConfigParams, tempDeviceConfigParams, setTempDeviceConfigParams, calibrationData),
        TD(referenceFlag), TD(correctionEnabled),
        ARR(TempDeviceConfigParams, tempDeviceConfigParams, setTempDeviceConfigParams, correctionCoefficients),
        TD(ambientTemperature), TD(humidity), TD(opticalTransmittance), TD(opticalTemperature),
        ARR(TempDeviceConfigParams, tempDeviceConfigParams, setTempDeviceConfigParams, calibrationWords),
        BUF(TempDeviceConfigParams, tempDeviceConfigParams, setTempDeviceConfigParams, tmData),
        TD(tmDataFlag),
        Mutator{"MeasureRuleInfo.rules.size", [](OndraRImageV1& p) { auto r = p.measureRuleInfo(); r.rules.pop_back(); p.setMeasureRuleInfo(r); }},
        RULE(type, x.type = 5), RULE(name, x.name = "Box"), RULE(id, x.id = 3),
        RULE(points, x.points.push_back({9, 9})), RULE(reflectedTemperature, x.reflectedTemperature = 1),
        RULE(distance, x.distance = 1), RULE(emissivity, x.emissivity = 1),
        Mutator{"MeasureRuleInfo.rules[0].points", [](OndraRImageV1& p) { auto r = p.measureRuleInfo(); r.rules[0].points[0].y = 7; p.setMeasureRuleInfo(r); }},
        Mutator{"MeasureRuleInfo.arithmeticRules.size", [](OndraRImageV1& p) { auto r = p.measureRuleInfo(); r.arithmeticRules.emplace_back(); p.setMeasureRuleInfo(r); }},
        ARI(name, x.name = "D"), ARI(operation, x.operation = 1), ARI(firstRuleId, x.firstRuleId = 1),
        ARI(firstOperandKind, x.firstOperandKind = 100), ARI(firstTemperature, x.firstTemperature = 1),
        ARI(secondRuleId, x.secondRuleId = 1), ARI(secondOperandKind, x.secondOperandKind = 100),
        ARI(secondTemperature, x.secondTemperature = 1),
        BUF(ImageISPParameters, imageISPParams, setImageISPParams, ispData),
        ISP(ispLevel), ISP(agcFlag), ISP(agcMode), ISP(agcLowTemperature), ISP(agcHighTemperature),
        ISP(denoiseMode), ISP(temporalDenoise), ISP(spatialDenoise), ISP(ispFlag), ISP(brightness),
        ISP(contrast), ISP(sharpness),
        ARR(ImageISPParameters, imageISPParams, setImageISPParams, ispReserved),
        PAL(paletteType),
        REC(ImagePaletteParameters, imagePaletteParams, setImagePaletteParams, customColors, r.customColors[255] = 1),
        BUF(ImagePaletteParameters, imagePaletteParams, setImagePaletteParams, colorTable),
        PAL(colorRangeEnabled), PAL(colorLowTemperature), PAL(colorHighTemperature), PAL(colorMode),
        PAL(addLinePointX), PAL(addLinePointY), PAL(levelTemperature), PAL(levelSpan),
        PAL(levelValue), PAL(levelMode), PAL(levelEnabled),
        ARR(ImagePaletteParameters, imagePaletteParams, setImagePaletteParams, levelWords),
        FUS(fusionMode), FUS(fusionSubMode),
        BUF(ImageFusionParameters, imageFusionParams, setImageFusionParams, fusionData),
        ARR(ImageFusionParameters, imageFusionParams, setImageFusionParams, matchValues),
        FUS(scaleBasis), FUS(scaleX), FUS(scaleY),
        ARR(ImageFusionParameters, imageFusionParams, setImageFusionParams, matchWords),
        FUS(matchFlag), FUS(fusionLevel),
        DEV(shootTime), DEVT(manufacturer), DEVT(model), DEVT(serialNumber), DEV(opticsCode),
        DEV(lens), DEV(opticsRatio), DEV(digitalZoom), DEV(generalFlag), DEV(generalValue),
        DEV(rangeIndex), DEV(rangeLow), DEV(rangeHigh), DEV(longitude), DEV(latitude),
        DEV(altitude), DEV(direction),
        NUM(AlarmGearInfo, alarmGearInfo, setAlarmGearInfo, lowAlarmTemperature),
        NUM(AlarmGearInfo, alarmGearInfo, setAlarmGearInfo, middleAlarmTemperature),
        NUM(AlarmGearInfo, alarmGearInfo, setAlarmGearInfo, highAlarmTemperature),
        FEA(voiceFormat), FEA(voiceParam1), FEA(voiceParam2),
        BUF(ImageFeatureInfo, imageFeatureInfo, setImageFeatureInfo, voiceData),
        TXT(ImageFeatureInfo, imageFeatureInfo, setImageFeatureInfo, textRemark), FEA(colorTag),
        TXT(ImageFeatureInfo, imageFeatureInfo, setImageFeatureInfo, ssid),
        BUF(OfflineData, offlineData, setOfflineData, rawBlock),
        BUF(OfflineData, offlineData, setOfflineData, infoHeader),
    };
}

// Every field of one section slot.
std::vector<Mutator> sectionMutators(const std::string& slot,
                                     std::function<OfflineSection&(OndraRImageV1::OfflineData&)> pick)
{
    using Change = std::function<void(OfflineSection&)>;
    // The changes work on a bare section and know nothing of its slot, so the same eight serve any
    // slot that pick selects.
    const std::vector<std::pair<std::string, Change>> fields = {
        {"type", [](OfflineSection& s) { s.type += 1; }},
        {"length", [](OfflineSection& s) { s.length += 1; }},
        {"offset", [](OfflineSection& s) { s.offset += 1; }},
        {"head.magic", [](OfflineSection& s) { s.head.magic += 1; }},
        {"head.bodyLength", [](OfflineSection& s) { s.head.bodyLength += 1; }},
        {"head.version", [](OfflineSection& s) { s.head.version += 1; }},
        {"head.reserved", [](OfflineSection& s) { s.head.reserved[15] += 1; }},
        {"body", [](OfflineSection& s) { fill(s.body, "bodY"); }},
    };
    std::vector<Mutator> out;
    // The lambdas outlive fields, so each one keeps its own copies of pick and change. The form
    // change = change is needed because C++17 does not allow a structured binding to be captured
    // by its plain name.
    for (const auto& [field, change] : fields)
        out.push_back({"OfflineData." + slot + "." + field, [pick, change = change](OndraRImageV1& p) {
                           // pick returns a reference into r, so the change lands in this copy,
                           // which is then stored back.
                           auto r = p.offlineData();
                           change(pick(r));
                           p.setOfflineData(r);
                       }});
    return out;
}

} // namespace

TEST(RecordCompare, NamesEveryMutatedField)
{
    std::vector<Mutator> all = mutators();
    // The return type has to be spelled out: without it the lambda would return a copy of the
    // section, which cannot bind to the reference that pick yields.
    for (auto& m : sectionMutators("sections[2]", [](OndraRImageV1::OfflineData& d) -> OfflineSection& { return d.sections[2]; }))
        all.push_back(m);
    // A slot with a two-digit index in the other list, which checks that the index is written in
    // full.
    for (auto& m : sectionMutators("extendSections[23]", [](OndraRImageV1::OfflineData& d) -> OfflineSection& { return d.extendSections[23]; }))
        all.push_back(m);

    OndraRImageV1 base;
    populate(base);
    for (const Mutator& m : all) {
        // A new copy for each mutator keeps the changes from adding up; otherwise an earlier one
        // could be reported in place of the current one.
        OndraRImageV1 changed;
        changed = base;
        // Stops the test if the copy already differs, as the checks below would then say nothing
        // about the mutator.
        ASSERT_EQ(firstPictureDifference(base, changed), std::nullopt);
        m.apply(changed);
        // Also shows that base is unaffected: if the change reached it through shared data, the
        // pictures would still be equal and no name would come back.
        EXPECT_EQ(firstPictureDifference(base, changed), std::optional<std::string>(m.name));
        // Leaving the field out hides the difference.
        EXPECT_EQ(firstPictureDifference(base, changed, {m.name}), std::nullopt) << m.name;
    }
    // Guards against entries being dropped from the lists: mutators() gives 120 and the two
    // section slots 8 each, 136 in all.
    EXPECT_GT(all.size(), 130u);
}

TEST(RecordCompare, SkipByGeneralNameAndTypeAndMatrix)
{
    OndraRImageV1 a;
    populate(a);
    OndraRImageV1 b;
    b = a;
    MeasureRuleInfo rules = b.measureRuleInfo();
    // Both rules are changed so that the general name has two elements to hide. Skipping only
    // "MeasureRuleInfo.rules[0].name" would leave rules[1].name to be reported.
    rules.rules[0].name = "x";
    rules.rules[1].name = "y";
    b.setMeasureRuleInfo(rules);
    EXPECT_EQ(firstPictureDifference(a, b), std::optional<std::string>("MeasureRuleInfo.rules[0].name"));
    EXPECT_EQ(firstPictureDifference(a, b, {"MeasureRuleInfo.rules[].name"}), std::nullopt);

    StandardRImage s1, s2;
    // value_or turns "no difference" into an empty string, so a miss shows up as a failed
    // comparison and an empty optional is never read.
    EXPECT_EQ(firstPictureDifference(a, s1).value_or(""), "Picture.type");
    // Both pictures are standard ones here, so the comparison gets as far as the matrix. Height
    // and data are set as well, but width is compared first and is the name expected.
    IRDataInfo matrix{2, 1, {}};
    matrix.data.allocate(8);
    s2.setIRDataInfo(matrix);
    EXPECT_EQ(firstPictureDifference(s1, s2).value_or(""), "IRDataInfo.width");

    // firstPictureDifference does not visit this record or ProductionInfo, so both are compared
    // directly.
    RawAddLineData l1, l2;
    l2.line2Words[2] = 1;
    EXPECT_EQ(firstRecordDifference(l1, l2).value_or(""), "RawAddLineData.line2Words");
    ProductionInfo p1, p2;
    p2.serialNumber = "S";
    EXPECT_EQ(firstRecordDifference(p1, p2).value_or(""), "ProductionInfo.serialNumber");
}
