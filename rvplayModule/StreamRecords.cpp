/*
 * Converts flat image and stream settings into the smaller parameter blocks for gain control,
 * denoising, enhancement and humidity, and fills numbered capability entries of a stream. The
 * conversions are plain field copies without shared state. completeCapabilities derives its
 * entries from the picture size and the digital zoom, so both must be set before it runs.
 * loadPayloadHead decodes the head of a chunk, from which captureTimeText can then build a time
 * string.
 */
#include "rvplayModule/include/StreamRecords.h"

#include <cmath>
#include <cstdio>

namespace OndraSDK {

// The low and high temperatures travel in reserved[0] and reserved[1]; setAgc reads them back from
// the same places, so the two functions must change together.
AGCParameters agcOf(const ImageISPParameters& isp)
{
    AGCParameters agc;
    agc.algoType = static_cast<AGCParameters::AGCAlgoType>(isp.agcFlag);
    agc.mode = static_cast<AGCParameters::AGCMode>(isp.agcMode);
    agc.reserved[0] = isp.agcLowTemperature;
    agc.reserved[1] = isp.agcHighTemperature;
    return agc;
}

void setAgc(ImageISPParameters& isp, const AGCParameters& agc)
{
    isp.agcFlag = agc.algoType;
    isp.agcMode = agc.mode;
    isp.agcLowTemperature = agc.reserved[0];
    isp.agcHighTemperature = agc.reserved[1];
}

DNRParameters dnrOf(const ImageISPParameters& isp)
{
    DNRParameters dnr;
    dnr.strength[0] = isp.denoiseMode;
    dnr.strength[1] = isp.temporalDenoise;
    dnr.strength[2] = isp.spatialDenoise;
    dnr.reserved = isp.ispFlag;
    return dnr;
}

EnhancementParameters enhancementOf(const ImageISPParameters& isp)
{
    EnhancementParameters e;
    e.brightness = isp.brightness;
    e.contrast = isp.contrast;
    e.sharpening = isp.sharpness;
    e.reserved = isp.ispReserved[0];
    return e;
}

HumidityModeValues humidityModeOf(const ImagePaletteParameters& p)
{
    HumidityModeValues h;
    h.airTemperature = p.levelTemperature;
    h.humidity = static_cast<uint32_t>(p.levelSpan);
    h.margin = static_cast<uint32_t>(p.levelValue);
    return h;
}

// A difference is noticed only in a field compared here, so a new palette member needs its own
// term.
bool samePalette(const ImagePaletteParameters& a, const ImagePaletteParameters& b)
{
    return a.paletteType == b.paletteType && a.colorTable.data == b.colorTable.data &&
           a.colorTable.length == b.colorTable.length && a.colorRangeEnabled == b.colorRangeEnabled &&
           a.colorLowTemperature == b.colorLowTemperature && a.colorHighTemperature == b.colorHighTemperature &&
           a.colorMode == b.colorMode && a.addLinePointX == b.addLinePointX && a.addLinePointY == b.addLinePointY &&
           a.levelTemperature == b.levelTemperature && a.levelSpan == b.levelSpan && a.levelValue == b.levelValue &&
           a.levelMode == b.levelMode && a.levelEnabled == b.levelEnabled && a.levelWords == b.levelWords;
}

void applyFixedFileCapabilities(StreamDataInfo& info)
{
    static const struct { int32_t number; CapabilityEntry entry; } kFixed[] = {
        {2, {0, 0, 0, 8}},
        {3, {0, -17481, 6400, 2}},
        {4, {0, 0, 100, 1}},
        {10, {0, 0, 0, 0}},
        {23, {0, 512, 512, 0}},
        {24, {0, 0, 1000, 1}},
        {25, {0, 0, 64000, 2}},
        {26, {0, 0, 512000, 3}},
        {27, {0, 512, 512, 0}},
    };
    for (const auto& f : kFixed)
        info.capabilities[f.number] = f.entry;
}

void completeCapabilities(StreamDataInfo& info)
{
    // Widened to 64 bits before multiplying. 256 x 192 gives exactly 49152 and an entry starting
    // with 1; 384 x 288 gives 110592 and a 0.
    const uint64_t pixels = uint64_t(info.basicInfo.width) * info.basicInfo.height;
    info.capabilities[11] = CapabilityEntry{uint8_t(pixels <= 49152 ? 1 : 0), 512, 512, 0};
    const double factorPercent = double(info.deviceInfo.digitalZoom) / 512.0 * 100.0;
    // Rounding accepts a small band: digitalZoom 433 to 437 all give 85 (435 / 512 is 84.96
    // percent), while 432 gives 84 and 438 gives 86, which leave entries 6 and 8 as they were.
    if (std::lround(factorPercent) == 85) {
        info.capabilities[6] = CapabilityEntry{0, 512, 512, 0};
        info.capabilities[8] = CapabilityEntry{0, 512, 512, 0};
    }
}

bool loadPayloadHead(const uint8_t* chunk, size_t length, STREAM_FARME_INFO_TEMP& head)
{
    // Checked first because the header loader is given no length; on false, head is left
    // untouched.
    if (chunk == nullptr || uint64_t(length) < kPayloadHeadLength)
        return false;
    Offline_Video_Load_Payload_Header(chunk, &head);
    return true;
}

std::string captureTimeText(const STREAM_FARME_INFO_TEMP& p)
{
    char text[64];
    // In-range fields give 23 characters, and AbsTime[2] is not printed. snprintf returns the
    // length the full text would need, which can exceed the buffer, so n is capped before it is
    // used.
    const int n = std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d.%03d",
                                p.AbsTime[0], p.AbsTime[1], p.AbsTime[3], p.AbsTime[4],
                                p.AbsTime[5], p.AbsTime[6], p.AbsTime[7]);
    // Out-of-range fields widen the text; it is kept to 24 characters.
    return std::string(text, size_t(n < 0 ? 0 : n > 24 ? 24 : n));
}

} // namespace OndraSDK
