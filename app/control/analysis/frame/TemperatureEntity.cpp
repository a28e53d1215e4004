// The temperature entity of a frame stream: the analyser made from the device record, its
// measuring conditions, and one rule measured on one frame.
#include "app/control/analysis/frame/FramePipeline.h"

#include "engine/offline_rule.h"
#include "tasks/lasterror.h"

#include <QDebug>

#include <cmath>
#include <cstring>
#include <limits>

namespace Tarvik {

using namespace OndraSDK;

namespace {

// Every failure here goes through this helper, so the thread's last error carries the module code
// together with the given or library code.
void failWith(int32_t code) { Quillon::setLastError(kFrameErrorModule, code); }
void failWithLibraryError() { failWith(OndraTA::lastError()); }

// Per mille to pixels: round(v x 0.001 x (size - 1)).
int32_t toPixel(int32_t perMille, int32_t size)
{
    // The size is widened to 64 bits before the subtraction, so even the smallest int32 cannot
    // overflow. 500 per mille of a 640 pixel width gives 0.5 x 639 = 319.5, which rounds to pixel
    // 320; 1000 gives 639, the last column.
    const double v = std::round(double(perMille) * 0.001 * double(int64_t(size) - 1));
    // Clamped before the cast, because converting a double outside the int32 range is undefined.
    if (v >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

// Pixels to per mille of size - 1 (0 for a frame one pixel wide).
int32_t toPerMille(uint32_t pixel, int32_t size)
{
    // Also keeps the division below away from a zero divisor.
    if (size <= 1)
        return 0;
    // Not an exact inverse of toPixel: pixel 320 of 640 gives 320000 / 639 = 500.8, so 501
    // although 500 led to that pixel.
    return int32_t(std::lround(double(pixel) * 1000.0 / double(size - 1)));
}

// The two sets differ on purpose of use: the global rule (1) is given by corners but gets no
// object area, while the polygon (5) gets an area but passes all its points.
bool isBoxType(int32_t type) { return type == 1 || type == 4 || type == 6 || type == 7; }
bool isAreaType(int32_t type) { return type >= 4 && type <= 7; }

// The region record of a rule in frame pixels.
MeasureRuleItem regionRuleOf(const FrameMeasureRule& rule, int32_t w, int32_t h)
{
    // Indexes rule.points up to pointCount without a check, so the caller must have verified that
    // pointCount does not exceed the stored points.
    MeasureRuleItem item;
    // A type outside 1..9 is handed on as 0, while measureRule keeps branching on the original
    // rule.type.
    item.type = rule.type >= 1 && rule.type <= 9 ? rule.type : 0;
    item.id = rule.id;
    item.name = rule.name;
    item.reflectedTemperature = rule.reflectedTemperature;
    item.distance = rule.distance;
    item.emissivity = rule.emissivity;
    // The list keeps the rule's point count even for box types. A box stored with four points
    // yields four entries: two converted corners, then two default points.
    item.points.assign(rule.pointCount, MeasurePoint{});
    auto convert = [&](const MeasurePoint& p) { return MeasurePoint{toPixel(p.x, w), toPixel(p.y, h)}; };
    if (isBoxType(rule.type)) {
        // The box corners: the first and third stored points.
        if (rule.pointCount >= 1)
            item.points[0] = convert(rule.points[0]);
        if (rule.pointCount >= 3)
            item.points[1] = convert(rule.points[2]);
    } else {
        for (uint32_t i = 0; i < rule.pointCount; ++i)
            item.points[i] = convert(rule.points[i]);
    }
    return item;
}

uint64_t areaField(float area)
{
    // Copies the bit pattern rather than the numeric value: an area of 1.0 is stored as 0x3F800000
    // with the upper 32 bits zero. areaValue reverses this, so both must agree on the low half.
    uint32_t bits = 0;
    std::memcpy(&bits, &area, sizeof bits);
    return uint64_t(bits);
}

} // namespace

float FrameRuleResult::areaValue() const
{
    const uint32_t bits = uint32_t(area & 0xFFFFFFFFu);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::unique_ptr<TemperatureEntity> createTemperatureEntity(const FrameDeviceRecord& device)
{
    if (device.frameSize.width <= 0 || device.frameSize.height <= 0)
        return nullptr;
    TempInitParameters init;
    // Without calibration data the library's default init values stay in force.
    if (!device.config.calibrationData.isEmpty())
        init = tempInitOf(device.config);
    // Set after tempInitOf, whose result replaces the whole record and would overwrite it.
    init.algorithmVersion = 1;
    auto entity = std::make_unique<TemperatureEntity>();
    entity->width = device.frameSize.width;
    entity->height = device.frameSize.height;
    entity->analyser = std::make_shared<TempAnalyzer>(init, device.frameSize);
    // Gives the entity a calculator object from the start; measureRule replaces it at a successful
    // global rule. globalAnalyser stays null until then.
    entity->calculator = std::make_shared<GrayCalculator>();
    return entity;
}

bool configureModel(TemperatureEntity* entity, const FrameDeviceRecord& device)
{
    if (entity == nullptr || !entity->analyser)
        return false;
    // No calibration data counts as success, and the analyser keeps the model it has.
    if (device.config.calibrationData.isEmpty())
        return true;
    if (!entity->analyser->setModelConfig(modelOf(device.config))) {
        failWithLibraryError();
        qWarning().noquote() << "Set model config failed.";
        return false;
    }
    return true;
}

// The steps run in a fixed order: frame, expert values, region, statistics. result and points are
// written only after the last step that can return false, so a failed call leaves both as they
// were, though the analyser may already hold the new frame or expert values.
bool measureRule(TemperatureEntity* entity, FrameRuleResult& result, FramePointRecord& points,
                 const RawDataInfo& raw, const FrameMeasureRule& rule)
{
    if (entity == nullptr || !entity->analyser) {
        failWith(OndraTA::InvalidArgument);
        return false;
    }
    // Outside input: the points in use and the frame block are checked before anything is read.
    const uint64_t samples = raw.width > 0 && raw.height > 0
        ? uint64_t(uint32_t(raw.width)) * uint64_t(uint32_t(raw.height))
        : 0;
    // The byte length is halved instead of doubling the sample count. A 640 x 480 frame has 307200
    // samples, so a block of 614399 bytes counts as 307199 and is refused. A longer block is
    // accepted and its surplus is not copied.
    if (rule.pointCount > rule.points.size() || samples == 0 || raw.data.isEmpty()
        || raw.data.length / 2 < samples) {
        failWith(OndraTA::InvalidArgument);
        return false;
    }
    TempAnalyzer& analyser = *entity->analyser;

    // 1. The frame, with a copy of its samples.
    RawDataInfo frame;
    frame.width = raw.width;
    frame.height = raw.height;
    frame.validBits = 2;
    frame.data.assign(raw.data.bytes(), samples * 2);
    if (!analyser.changeSrc(frame)) {
        failWithLibraryError();
        return false;
    }
    // 2. The rule's own measuring values; 3. its region.
    const MeasureRuleItem item = regionRuleOf(rule, raw.width, raw.height);
    // Set for every rule before measuring, since the analyser is shared by successive rules and
    // would otherwise still work with the values of the previous one.
    if (!analyser.setExpertConfig(expertOf(item))) {
        failWithLibraryError();
        return false;
    }
    const std::shared_ptr<Region> region = RegionFactory::create(item);
    if (!region) {
        failWithLibraryError();
        return false;
    }
    // 4. The statistics; the global rule also renews the grey calculator and the clone.
    MeasurementStats stats;
    if (rule.type == 1) {
        GrayCalculator calculator = analyser.regionStatsETC(stats, region);
        // An empty calculator is the failure sign of this call. It is tested before the entity is
        // touched, so a refused global rule keeps the earlier calculator and clone.
        if (calculator.empty()) {
            failWithLibraryError();
            return false;
        }
        entity->calculator = std::make_shared<GrayCalculator>(std::move(calculator));
        // Taken while the analyser holds this frame and the global rule's expert values. A failed
        // clone only warns: the measurement still counts and the previous globalAnalyser remains.
        std::shared_ptr<TempAnalyzer> clone(analyser.clone());
        if (!clone)
            qWarning().noquote() << "Clone globalTempAnalyzerPtr failed!";
        else
            entity->globalAnalyser = std::move(clone);
    } else if (!analyser.regionStats(stats, region)) {
        failWithLibraryError();
        return false;
    }

    // 5. The result and every point.
    result.max = stats.maxTemp;
    result.min = stats.minTemp;
    result.avg = stats.avgTemp;
    result.maxX = toPerMille(stats.maxX, raw.width);
    result.maxY = toPerMille(stats.maxY, raw.height);
    result.minX = toPerMille(stats.minX, raw.width);
    result.minY = toPerMille(stats.minY, raw.height);
    points.w = raw.width;
    points.h = raw.height;
    // A fresh vector for each call, so a holder of an earlier record's shared list does not see
    // its values change.
    points.temperatures = std::make_shared<std::vector<int32_t>>();
    points.temperatures->reserve(stats.points.size());
    for (const StatsPoint& p : stats.points)
        points.temperatures->push_back(p.temp);

    // 6. The object area of area rules.
    result.areaFlag = 0;
    // Cleared first, so that a reused result does not carry the area of an earlier area rule into
    // a point or line rule.
    result.area = 0;
    if (isAreaType(rule.type)) {
        result.areaFlag = 1;
        OBJECT_AREA_PARAM param{};
        param.pixel_size = rule.pixelSize;
        // Fixed point to float: a stored 81920 becomes 10.0.
        param.focus_distance = float(double(rule.focusDistance) / 8192.0);
        param.object_distance = float(double(rule.objectDistance) / 8192.0);
        // The number of measured points stands for the object's pixel count; it saturates at the
        // 32-bit limit instead of wrapping to a small number.
        param.pixel_num = stats.points.size() > std::numeric_limits<uint32_t>::max()
            ? std::numeric_limits<uint32_t>::max()
            : uint32_t(stats.points.size());
        float area = 0.0f;
        Offline_Pic_Cal_Object_Area(&param, &area);
        result.area = areaField(area);
    }
    return true;
}

} // namespace Tarvik
