// The simulated devices: their records as bytes and their frames.
#include "platform/vexusbsdk/SimInternal.h"

#include "platform/ondrata/Radiometry.h"
#include "tests/support/rawpack_encoder/rawpack_encoder.h"

#include <QDateTime>

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace VexSim {

using namespace VexRec;

namespace {

// The default calibration file (our block with the default constants) and a small ISP archive.
void fillFiles(SimDevice& d)
{
    const OndraSDK::SharedBlock block = OndraScene::makeCalibrationBlock(OndraScene::CalibrationConstants{});
    d.calibrationFile.assign(block.bytes(), block.bytes() + block.length);
    d.ispArchive.resize(4096);
    // A fixed pattern instead of random bytes, so a transfer can be compared byte for byte: 3, 10,
    // 17 and so on, wrapping at 256.
    for (size_t i = 0; i < d.ispArchive.size(); ++i)
        d.ispArchive[i] = uint8_t(i * 7 + 3);
}

} // namespace

// A camera of fixed size: 256 x 192 raw, and 392 rows unpacked, which is 192 * 2 + 8.
// standardDevice() follows the same rule for any size.
SimDevice fpgaDevice(const std::string& serial)
{
    SimDevice d;
    d.serial = serial;
    d.fpga = true;
    d.rawWidth = 256;
    d.rawHeight = 192;
    d.unpackedWidth = 256;
    d.unpackedHeight = 392;
    d.frameRate = 25;
    d.maxFps = 25;
    d.product = std::string("VX_") + kFpgaProductCodes[1];
    d.table1 = {{1, 256, 192}};
    d.table2 = {{1, 256, 392}};
    d.videoCaps = {{256, 392}};
    d.entryText1 = "Thermal Camera FPGA";
    fillFiles(d);
    return d;
}

// Builds a camera of the given raw size. The unpacked picture has twice the rows plus 8, so 640 x
// 512 gives 640 x 1032. table1 lists raw sizes and table2 the unpacked ones in the same order; a
// change to one needs the matching change in the other.
SimDevice standardDevice(const std::string& serial, uint32_t width, uint32_t height, uint32_t fps)
{
    SimDevice d;
    d.serial = serial;
    d.fpga = false;
    d.rawWidth = width;
    d.rawHeight = height;
    d.unpackedWidth = width;
    d.unpackedHeight = height * 2 + 8;
    d.frameRate = fps;
    // The announced maximum is at least 30 and never below the rate in use: 25 gives 30, 60 gives
    // 60.
    d.maxFps = std::max<uint32_t>(fps, 30);
    d.table1 = {{0, 256, 192}, {1, width, height}};
    d.table2 = {{0, 256, 392}, {1, width, height * 2 + 8}};
    d.videoCaps = {{256, 392}, {width, height * 2 + 8}};
    fillFiles(d);
    return d;
}

namespace {

std::vector<uint8_t> zeros(unsigned command)
{
    return std::vector<uint8_t>(blockSize(command), 0);
}

} // namespace

// Builds the bytes a read command returns. It starts from what applySet() stored for the command,
// or from zeros, and then writes the device's fields over it. Bytes that no field covers therefore
// come back as they were set, while the fields win wherever both exist.
std::vector<uint8_t> recordOf(const SimDevice& d, unsigned command)
{
    std::vector<uint8_t> r;
    const auto stored = d.store.find(command);
    r = stored != d.store.end() ? stored->second : zeros(command);
    // The field writes below use fixed offsets, so the record must have at least its full block
    // size before they run.
    if (r.size() < blockSize(command))
        r.resize(blockSize(command), 0);
    uint8_t* p = r.data();
    switch (command) {
    case Cmd::DeviceInfo:
        wrText(p, DevInfo::TextA, DevInfo::TextLen, d.textA);
        wrText(p, DevInfo::TextB, DevInfo::TextLen, d.textB);
        wrText(p, DevInfo::Product, DevInfo::ProductLen, d.product);
        wrText(p, DevInfo::Short, DevInfo::ShortLen, d.shortText, false);
        // serialText lets the record show another serial than the one the device is known by; when
        // empty, the two agree.
        wrText(p, DevInfo::Serial, DevInfo::TextLen, d.serialText.empty() ? d.serial : d.serialText);
        wrText(p, DevInfo::TextC, DevInfo::TextLen, d.textC);
        wrText(p, DevInfo::TextD, DevInfo::TextLen, d.textD);
        break;
    case Cmd::BasicParam:
        p[Basic::Range] = d.range;
        wr32(p, Basic::Emissivity, d.emissivity100);
        wr32(p, Basic::Distance, d.distance100);
        p[Basic::Flag] = d.flag33;
        p[Basic::Compression] = d.compression;
        // Temperatures travel as unsigned tenths shifted by 100 degrees, as the way back in
        // renderParameters() shows: 1200 / 10 - 100 is 20 degrees.
        wr32(p, Basic::Upper, offsetTenths(d.upperLimit));
        wr32(p, Basic::Lower, offsetTenths(d.lowerLimit));
        wr32(p, Basic::Reflected, offsetTenths(d.reflected));
        p[Basic::ReflectedSwitch] = d.reflectedSwitch;
        wr32(p, Basic::Humidity, d.humidity10);
        wr32(p, Basic::Transmittance, d.transmittance100);
        wr32(p, Basic::OpticalTemp, offsetTenths(d.opticalTemperature));
        break;
    case Cmd::BasicParamCaps: {
        p[BasicCaps::Flag] = d.capabilityFlag;
        const size_t n = std::min(d.ranges.size(), BasicCaps::MaxEntries);
        p[BasicCaps::Count] = uint8_t(d.ranges.size());
        for (size_t i = 0; i < n; ++i) {
            const size_t at = BasicCaps::Entries + BasicCaps::EntrySize * i;
            p[at] = d.ranges[i].id;
            wr32(p, at + BasicCaps::EntryUpper, uint32_t(d.ranges[i].upper));
            wr32(p, at + BasicCaps::EntryLower, uint32_t(d.ranges[i].lower));
        }
        break;
    }
    case Cmd::VideoCode:
        p[VideoCode::RawType] = d.rawType;
        p[VideoCode::ChannelType] = d.channelType;
        wr32(p, VideoCode::FrameRate, d.frameRate);
        break;
    case Cmd::VideoCodeCaps: {
        wr32(p, CodeCaps::MaxFps, d.maxFps);
        wr32(p, CodeCaps::MinFps, d.minFps);
        // Writes one table of resolutions from base on. Entries beyond the table's fixed room are
        // left out, and unused places keep the bytes they had.
        auto table = [&](size_t base, const std::vector<ResolutionEntry>& entries) {
            for (size_t i = 0; i < entries.size() && i < CodeCaps::Entries; ++i) {
                const size_t at = base + CodeCaps::EntrySize * i;
                p[at + CodeCaps::EntryType] = entries[i].type;
                wr32(p, at + CodeCaps::EntryWidth, entries[i].width);
                wr32(p, at + CodeCaps::EntryHeight, entries[i].height);
            }
        };
        table(CodeCaps::Table1, d.table1);
        table(CodeCaps::Table2, d.table2);
        break;
    }
    case Cmd::VideoParam:
        wr32(p, VideoParam::Mode, VideoParam::kMode);
        wr32(p, VideoParam::Width, d.unpackedWidth);
        wr32(p, VideoParam::Height, d.unpackedHeight);
        wr32(p, VideoParam::FrameRate, d.frameRate);
        break;
    case Cmd::StreamParamCaps:
        wr32(p, StreamCaps::CodingMask, d.codingMask);
        break;
    case Cmd::Enhancement:
    case Cmd::EnhancementEx:
        p[Enhance::Palette] = d.palette;
        p[Enhance::AgcMode] = d.agcMode;
        p[Enhance::AgcAlgorithm] = d.agcAlgorithm;
        wr32(p, Enhance::AgcUpper, offsetTenths(d.agcUpper));
        wr32(p, Enhance::AgcLower, offsetTenths(d.agcLower));
        // Both commands share the first part of the layout; the fields from here on belong to the
        // extended record alone.
        if (command == Cmd::EnhancementEx) {
            p[Enhance::DnrSwitch] = d.dnrSwitch;
            p[Enhance::PaletteIndex] = d.paletteIndex;
            p[Enhance::AlarmPalette] = d.alarmPalette;
            wr32(p, Enhance::Alarm1, d.alarm108);
            wr32(p, Enhance::Alarm2, d.alarm112);
            wr32(p, Enhance::Value116, d.value116);
            wr32(p, Enhance::Value120, d.value120);
        }
        break;
    case Cmd::LensCalibration:
        p[Lens::Code] = d.lensCode;
        wr32(p, Lens::Cal1, d.calibrationValues[0]);
        wr32(p, Lens::Cal2, d.calibrationValues[1]);
        wr32(p, Lens::Cal3, d.calibrationValues[2]);
        p[Lens::CoefficientSwitch] = d.coefficientSwitch;
        for (size_t i = 0; i < d.coefficients.size(); ++i)
            wrF32(p, Lens::Coefficients + 4 * i, d.coefficients[i]);
        break;
    case Cmd::AlgVersion:
        wr32(p, AlgVersion::Version, d.algorithmVersion);
        break;
    case Cmd::Brightness:
        wr32(p, Level::Value, d.brightness);
        break;
    case Cmd::Contrast:
        wr32(p, Level::Value, d.contrast);
        break;
    // Other commands have no fields of their own: the answer is the stored block, or zeros.
    default:
        break;
    }
    return r;
}

// Takes a block sent by the host. The raw bytes are always stored for recordOf(); the fields,
// which also steer the rendering, are updated only from a block of full length.
void applySet(SimDevice& d, unsigned command, const uint8_t* p, uint32_t length)
{
    // A set command with a matching read command is stored under the read command, because that is
    // the number recordOf() looks up. Otherwise it is kept under its own.
    const unsigned target = readBackOf(command) ? readBackOf(command) : command;
    std::vector<uint8_t>& slot = d.store[target];
    // Cleared first, so a short block leaves zeros behind its end and not the remains of an
    // earlier one. Bytes beyond the block size are dropped.
    slot.assign(blockSize(target), 0);
    std::memcpy(slot.data(), p, std::min<size_t>(length, slot.size()));
    // The fields below are read at fixed offsets up to the end of the block, so a shorter input
    // would be read past its end.
    if (length < blockSize(command))
        return;
    switch (command) {
    case Cmd::SetBasicParam:
        d.range = p[Basic::Range];
        d.emissivity100 = rd32(p, Basic::Emissivity);
        d.distance100 = rd32(p, Basic::Distance);
        d.flag33 = p[Basic::Flag];
        d.compression = p[Basic::Compression];
        d.upperLimit = fromOffsetTenths(rd32(p, Basic::Upper));
        d.lowerLimit = fromOffsetTenths(rd32(p, Basic::Lower));
        d.reflected = fromOffsetTenths(rd32(p, Basic::Reflected));
        d.reflectedSwitch = p[Basic::ReflectedSwitch];
        d.humidity10 = rd32(p, Basic::Humidity);
        d.transmittance100 = rd32(p, Basic::Transmittance);
        d.opticalTemperature = fromOffsetTenths(rd32(p, Basic::OpticalTemp));
        break;
    case Cmd::SetVideoCode:
        d.rawType = p[VideoCode::RawType];
        d.channelType = p[VideoCode::ChannelType];
        // A rate of zero keeps the present one, while the two type bytes are taken as they come.
        if (rd32(p, VideoCode::FrameRate) != 0)
            d.frameRate = rd32(p, VideoCode::FrameRate);
        break;
    case Cmd::SetVideoParam: {
        const uint32_t w = rd32(p, VideoParam::Width), h = rd32(p, VideoParam::Height);
        const uint32_t fps = rd32(p, VideoParam::FrameRate);
        // Width and height are taken together or not at all, so one bad value cannot leave a mixed
        // size. The limit also bounds the buffer that renderFrameCached() allocates for the FPGA
        // camera.
        if (w > 0 && w <= 8192 && h > 0 && h <= 8192) {
            d.unpackedWidth = w;
            d.unpackedHeight = h;
        }
        if (fps > 0 && fps <= 1000)
            d.frameRate = fps;
        break;
    }
    default:
        break;
    }
}

// Translates the device's settings into the parameters of the forward temperature model.
// Temperatures, transmittance and distance are fixed point with 8192 as one; emissivity uses
// 65536. Fields not assigned here stay as the caller passed them.
void renderParameters(const SimDevice& d, OndraScene::CalibrationConstants& k, OndraSDK::MeasureModelParameters& model,
                      OndraSDK::MeasureExpertParameters& expert)
{
    // The constants come from the device's present calibration file, not from the defaults, so
    // replacing the file changes the rendered samples.
    const OndraSDK::ta::Calibration c = OndraSDK::ta::parseCalibration(d.calibrationFile.data(), d.calibrationFile.size());
    k.R1 = c.R1;
    k.R2 = c.R2;
    k.B = c.B;
    k.F = c.F;
    k.O = c.O;
    k.rawMin = c.rawMin;
    k.rawMax = c.rawMax;
    // The ambient temperature and humidity the player reads back from the add lines.
    const int32_t ambientMilli = int32_t(std::lround(d.scene.ambient * 1000.0));
    model.iAmbientTempd3 = int32_t(float(ambientMilli) / 1000.0f * 8192.0f);
    model.u8Humidity = uint8_t(std::clamp(std::floor(d.scene.humidity), 0.0, 100.0));
    // This branch ignores the device's own optical and reflected settings: transmittance is one
    // and both temperatures are 20 degrees.
    if (d.fpga) {
        model.iOpticalTransmittanced3 = 8192;
        model.iOpticalTempd3 = 20 * 8192;
        expert.reflectedTemperature = 20 * 8192;
    } else {
        // Zero counts as not set and gives full transmittance. Otherwise 90 becomes 90 * 8192 /
        // 100 = 7372, with the fraction cut off.
        model.iOpticalTransmittanced3 = d.transmittance100 > 0 ? int32_t(uint64_t(d.transmittance100) * 8192 / 100) : 8192;
        // Goes through offsetTenths() on purpose: the model then uses the value at the precision
        // the parameter record reports it, not the finer one in the field.
        model.iOpticalTempd3 = int32_t((double(offsetTenths(d.opticalTemperature)) / 10.0 - 100.0) * 8192.0);
        expert.reflectedTemperature = d.reflectedSwitch == 1
            ? int32_t((double(offsetTenths(d.reflected)) / 10.0 - 100.0) * 8192.0)
            : 20 * 8192;
    }
    // The products need 64 bits because the host can set any 32-bit value: a distance of 524288
    // times 8192 is already 2^32. In the usual range, an emissivity of 95 gives 62259 and a
    // distance of 150 gives 12288.
    expert.emissivity = uint32_t(uint64_t(d.emissivity100) * 65536 / 100);
    expert.distance = uint32_t(uint64_t(d.distance100) * 8192 / 100);
}

// Describes the scene for the renderer: the ambient temperature fills the background, with the
// rectangles and at most one hot spot on it.
OndraScene::Scene pictureOf(const SimDevice& d)
{
    OndraScene::Scene s;
    s.background = d.scene.ambient;
    s.rects = d.scene.rects;
    if (d.scene.hotSpot)
        s.hotSpots.push_back(*d.scene.hotSpot);
    return s;
}

// Milliseconds from the first frame to this one, rounded to the nearest. Computed from the index
// and not by adding up steps, so no error builds up: at 30 frames a second, frames 1, 2 and 30
// give 33, 67 and 1000. The 64-bit product keeps large indexes from wrapping early.
uint32_t frameStamp(uint32_t frameIndex, uint32_t fps)
{
    if (fps == 0)
        return 0;
    return uint32_t((uint64_t(frameIndex) * 1000 + fps / 2) / fps);
}

int64_t stepStartMsecs()
{
    // A fixed start makes stepped frames repeatable. It is local time, and writeDateTime()
    // converts back to local time, so the header shows the same clock reading in every time zone
    // although the number differs.
    static const int64_t start = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)).toMSecsSinceEpoch();
    return start;
}

namespace {

// The raw value of a temperature through the forward chain, once per distinct temperature
// (scenes have few).
class RawOf
{
public:
    // The memo is keyed by temperature alone, so it holds for one set of parameters. The caller
    // must clear it when any of them changes, as renderSamples() does before a new still scene.
    RawOf(const SimDevice& d, std::unordered_map<double, uint16_t>& memo) : m_memo(memo)
    {
        renderParameters(d, m_k, m_model, m_expert);
    }
    uint16_t operator()(double t)
    {
        // Neighbouring pixels mostly share a temperature, so this saves the hash lookup.
        if (t == m_lastT)
            return m_lastRaw;
        auto found = m_memo.find(t);
        if (found == m_memo.end()) {
            const double v = OndraScene::forwardRaw(t, m_k, m_model, m_expert);
            // Samples are limited to 14 bits: 16400.2 becomes 16383 and a negative result 0. A NaN
            // has to be caught first, since converting it to an integer is undefined.
            const double c = std::isnan(v) ? 0.0 : std::min(16383.0, std::max(0.0, std::round(v)));
            found = m_memo.emplace(t, uint16_t(c)).first;
        }
        m_lastT = t;
        m_lastRaw = found->second;
        return m_lastRaw;
    }

private:
    std::unordered_map<double, uint16_t>& m_memo;
    OndraScene::CalibrationConstants m_k;
    OndraSDK::MeasureModelParameters m_model;
    OndraSDK::MeasureExpertParameters m_expert;
    // NaN equals nothing, not even itself, so the first call cannot mistake the initial m_lastRaw
    // for a result.
    double m_lastT = std::nan("");
    uint16_t m_lastRaw = 0;
};

// The samples of one frame. The still scene is rendered once per still key; the pixels a
// moving spot can cover in this frame (its bounding square) are rendered again from the whole
// scene, so the result equals a full render pixel for pixel.
std::vector<uint8_t> renderSamples(const SimDevice& d, uint32_t frameIndex, const std::vector<double>& stillKey,
                                   FrameCache& cache)
{
    const uint32_t w = d.rawWidth, h = d.rawHeight;
    // The calibration is compared by content because the key holds just its size, and two files of
    // equal length may differ.
    if (!(cache.stillValid && cache.stillKey == stillKey && cache.stillCalibration == d.calibrationFile)) {
        cache.memo.clear();
        OndraScene::Scene still = pictureOf(d);
        // The stored picture must be free of the spot; otherwise its old position would stay
        // visible once it has moved on.
        still.hotSpots.clear();
        RawOf raw(d, cache.memo);
        cache.stillSamples.assign(size_t(w) * h * 2, 0);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                wr16(cache.stillSamples.data(), (size_t(y) * w + x) * 2,
                     raw(OndraScene::expectedTemperature(still, int32_t(x), int32_t(y), 0)));
        cache.stillKey = stillKey;
        cache.stillCalibration = d.calibrationFile;
        cache.stillValid = true;
    }
    // Works on a copy, so the still picture in the cache stays clean for the next frame.
    std::vector<uint8_t> out = cache.stillSamples;
    const OndraScene::Scene scene = pictureOf(d);
    if (scene.hotSpots.empty())
        return out;
    RawOf raw(d, cache.memo);
    for (const OndraScene::HotSpot& spot : scene.hotSpots) {
        // The position follows from the frame number, not from the previous frame, so frames can
        // be rendered in any order. With cx 100, vx 1 and radius 12, frame 5 has its centre at 105
        // and covers columns 93 to 117.
        const double cx = spot.cx + spot.vx * frameIndex;
        const double cy = spot.cy + spot.vy * frameIndex;
        const double r = std::abs(spot.radius);
        // Clipped while still double: a negative value converted to uint32_t is undefined, and an
        // uncut right edge would write into the next row.
        const double x0 = std::max(0.0, std::floor(cx - r)), x1 = std::min(double(w) - 1, std::ceil(cx + r));
        const double y0 = std::max(0.0, std::floor(cy - r)), y1 = std::min(double(h) - 1, std::ceil(cy + r));
        if (!(x0 <= x1 && y0 <= y1))
            continue;   // off the picture (or not a number)
        for (uint32_t y = uint32_t(y0); y <= uint32_t(y1); ++y)
            for (uint32_t x = uint32_t(x0); x <= uint32_t(x1); ++x)
                wr16(out.data(), (size_t(y) * w + x) * 2,
                     raw(OndraScene::expectedTemperature(scene, int32_t(x), int32_t(y), frameIndex)));
    }
    return out;
}

// Writes eight 16-bit words: year, month, weekday, day, hour, minute, second and millisecond, in
// local time. Qt counts Monday as 1 and Sunday as 7; the remainder by 7 turns Sunday into 0 and
// leaves the other days alone.
void writeDateTime(uint8_t* head, int64_t msecs)
{
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(msecs);
    const QDate date = t.date();
    const QTime time = t.time();
    const uint16_t fields[8] = {uint16_t(date.year()), uint16_t(date.month()), uint16_t(date.dayOfWeek() % 7),
                                uint16_t(date.day()),  uint16_t(time.hour()),  uint16_t(time.minute()),
                                uint16_t(time.second()), uint16_t(time.msec())};
    for (int i = 0; i < 8; ++i)
        wr16(head, Head::DateTime + 2 * i, fields[i]);
}

// Word 13 of add line A: the scene's, or the range the camera is in (its selector, byte 10
// of the thermometry parameters). A standard camera counts from its first listed range (0),
// the FPGA camera's from its range 2 (-20 .. 150).
int32_t addLineRange(const SimDevice& d)
{
    // Zero is a valid choice by the scene, so only a negative value means that none was made.
    if (d.scene.rangeIndex >= 0)
        return d.scene.rangeIndex;
    // Ranges 0 and 1 lie below the first one counted and are held at 0: range 2 gives 0, range 3
    // gives 1.
    if (d.fpga)
        return std::max(0, int32_t(d.range) - 2);
    for (size_t i = 0; i < d.ranges.size(); ++i)
        if (d.ranges[i].id == d.range)
            return int32_t(i);
    // A range that is not in the list, which the host can set, is reported as the first one.
    return 0;
}

} // namespace

// Because the cache belongs to the thread, no lock is needed. A thread that switches between
// devices still gets correct frames, since the cache is checked by key, but it renders the still
// scene anew at each switch.
std::vector<uint8_t> renderFrame(const SimDevice& d, uint32_t frameIndex, int64_t startMsecs)
{
    // Each thread keeps its last still scene, as a stream does.
    thread_local FrameCache cache;
    return renderFrameCached(d, frameIndex, startMsecs, cache);
}

// Makes one complete frame in three steps: the payload, from the cache or rendered; the two add
// lines, made anew each time; then the layout, which is bare samples for the FPGA camera and a
// header in front for a standard one. The cache must not be used by two threads at once.
std::vector<uint8_t> renderFrameCached(const SimDevice& d, uint32_t frameIndex, int64_t startMsecs, FrameCache& cache)
{
    // Every setting that influences the samples must be in this key; one left out would let an old
    // picture be sent after it changed. The range index and the freeze flag are absent because
    // they go into the add lines, which are not cached.
    const uint32_t w = d.rawWidth, h = d.rawHeight;
    // The payload (samples, compressed or not) depends on the frame only through a moving spot.
    std::vector<double> key = {double(w), double(h), double(d.fpga), double(d.compression != 0),
                               d.scene.ambient, std::floor(d.scene.humidity), double(d.emissivity100),
                               double(d.distance100), d.reflected, double(d.reflectedSwitch),
                               double(d.transmittance100), d.opticalTemperature, double(d.calibrationFile.size())};
    for (const auto& r : d.scene.rects) {
        key.insert(key.end(), {double(r.x0), double(r.y0), double(r.x1), double(r.y1), r.celsius});
    }
    // Copied before the spot is added, so a moving spot makes a new payload each frame while the
    // still picture below it is reused.
    const std::vector<double> stillKey = key;
    if (d.scene.hotSpot)
        key.insert(key.end(), {d.scene.hotSpot->cx, d.scene.hotSpot->cy, d.scene.hotSpot->radius,
                               d.scene.hotSpot->vx, d.scene.hotSpot->vy, d.scene.hotSpot->celsius,
                               double(frameIndex)});
    const bool hit = cache.valid && cache.key == key && cache.calibration == d.calibrationFile;
    if (!hit) {
        std::vector<uint8_t> samples = renderSamples(d, frameIndex, stillKey, cache);
        // An FPGA camera's samples stay uncompressed even if the host has set the compression
        // byte.
        if (!d.fpga && d.compression != 0) {
            rawpack::EncodeSpec spec;
            spec.formatType = 5;
            spec.mode = 2;
            spec.width = int(w);
            spec.height = int(h);
            // The encoder takes 16-bit values, so the byte samples are read back into numbers
            // first. Its output replaces them, and the payload size then no longer follows from
            // width and height.
            std::vector<uint16_t> values(size_t(w) * h);
            for (size_t i = 0; i < values.size(); ++i)
                values[i] = rd16(samples.data(), i * 2);
            samples = rawpack::encode(spec, values);
        }
        cache.payload = std::move(samples);
        cache.key = std::move(key);
        cache.calibration = d.calibrationFile;
        cache.valid = true;
    }
    const std::vector<uint8_t> lines = OndraScene::makeAddLines(int32_t(w), d.scene.ambient, std::floor(d.scene.humidity),
                                                                addLineRange(d), d.scene.freeze, 0);
    std::vector<uint8_t> buffer;
    if (d.fpga) {
        const size_t frame = size_t(h + 2) * w * 2;
        // The buffer has the unpacked size, with zeros behind the data: for 256 x 192 the rows
        // with add lines need 99328 bytes and the buffer has 200704. The maximum matters when the
        // host has set a smaller unpacked size, as the copies below would then run past the end.
        buffer.assign(std::max(frame, size_t(d.unpackedWidth) * d.unpackedHeight * 2), 0);
        std::memcpy(buffer.data(), cache.payload.data(), cache.payload.size());
        std::memcpy(buffer.data() + cache.payload.size(), lines.data(), lines.size());
    } else {
        const size_t data = cache.payload.size() + lines.size();
        buffer.assign(Head::Size + data, 0);
        uint8_t* head = buffer.data();
        // From the chosen frame on the header announces another rate; a negative frame number
        // turns this off. The stamp below still follows the device's own rate, so the announced
        // rate and the spacing of the stamps then disagree.
        const uint32_t fps = (d.faults.fpsChangeFrame >= 0 && frameIndex >= uint32_t(d.faults.fpsChangeFrame))
            ? d.faults.fpsChangeTo : d.frameRate;
        const uint32_t stamp = frameStamp(frameIndex, d.frameRate);
        wr32(head, Head::Magic, Head::kMagic);
        wr32(head, Head::HeaderLen, uint32_t(Head::Size));
        wr32(head, Head::FormatCode, 5);
        // announceExtra makes the announced length differ from the data that follows, while
        // RawLength keeps the true one.
        wr32(head, Head::DataLength, uint32_t(data) + d.faults.announceExtra);
        wr32(head, Head::FormatFlag, 1);
        wr32(head, Head::Counter, frameIndex);
        wr32(head, Head::Stamp, stamp);
        // The clock time moves with the stamp, so the two agree to the millisecond: frame 1 at 30
        // frames a second lies 33 ms after the start.
        writeDateTime(head, startMsecs + stamp);
        wr32(head, Head::Width, w);
        // Counts the two add lines as rows, so 512 rows of picture are announced as 514.
        wr32(head, Head::Height, h + 2);
        wr32(head, Head::RawLength, uint32_t(data));
        wr32(head, Head::FrameRate, fps);
        wr32(head, Head::Format, 1);
        wr32(head, Head::Compression, d.compression != 0 ? 1 : 0);
        std::memcpy(buffer.data() + Head::Size, cache.payload.data(), cache.payload.size());
        std::memcpy(buffer.data() + Head::Size + cache.payload.size(), lines.data(), lines.size());
    }
    // Comes last so that it cuts the finished frame of either family, even inside the header. Zero
    // means no cut, and a limit above the size does not lengthen the frame.
    if (d.faults.truncateTo != 0 && buffer.size() > d.faults.truncateTo)
        buffer.resize(d.faults.truncateTo);
    return buffer;
}

} // namespace VexSim
