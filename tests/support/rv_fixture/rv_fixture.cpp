/*
 * Writes synthetic radiometric videos and captures Qt log lines for the player tests. writeRv lays
 * down the frames, appends the information blocks, updates the general head and closes the file,
 * then reopens it by path to patch in the block references and, last, the requested corruptions.
 * The offsets gathered in RvLayout during writing tell the later patches where to go. LogCapture
 * works through one process-wide buffer behind a mutex, shared by all its instances.
 */
#include "tests/support/rv_fixture/rv_fixture.h"

#include "engine/offline_video.h"
#include "rvplayModule/dataConfig/ZelRVAddInfoDataConfig.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace rvfix {

namespace {

// Geometry, rate and frame count come from the spec, whatever the stream description says, so the
// block agrees with the frames. The height here leaves out the two additional lines that the frame
// heads count.
std::vector<uint8_t> blockOf(const OndraSDK::StreamDataInfo& stream, const RvSpec& spec)
{
    OndraSDK::StreamDataInfo info = stream;
    info.basicInfo.width = spec.width;
    info.basicInfo.height = spec.height;
    info.basicInfo.frameRate = spec.fps;
    info.basicInfo.frameTotal = spec.frames;
    OndraSDK::ZelRVAddInfoDataConfig config(nullptr, info);
    OndraSDK::SharedBlock block;
    config.getAddiInfo(block);
    return std::vector<uint8_t>(block.bytes(), block.bytes() + block.length);
}

// The end of the file is recorded as the block's offset before writing. The flush brings a write
// error out here instead of at closing.
bool appendBytes(FILE* f, const std::vector<uint8_t>& bytes, uint64_t* offset)
{
    if (fseeko(f, 0, SEEK_END) != 0)
        return false;
    *offset = uint64_t(ftello(f));
    return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
}

// Milliseconds since the capture time of frame 0 added to it, as calendar fields.
std::array<uint16_t, 8> timeAfter(const std::array<uint16_t, 8>& base, uint32_t ms)
{
    std::tm t{};
    t.tm_year = base[0] - 1900;
    t.tm_mon = base[1] - 1;
    t.tm_mday = base[3];
    t.tm_hour = base[4];
    t.tm_min = base[5];
    t.tm_sec = base[6];
    // The milliseconds are summed in 64 bits and whole seconds carried over: 123 ms plus 1000 ms
    // gives one second more and 123 ms left. timegm then normalises seconds beyond 59 into
    // minutes, hours and days, in UTC, so the machine's time zone has no effect. The weekday in
    // base[2] is not read but computed anew.
    const uint64_t total = uint64_t(base[7]) + ms;
    t.tm_sec += int(total / 1000);
    t.tm_isdst = -1;
    const std::time_t when = timegm(&t);
    std::tm out{};
    gmtime_r(&when, &out);
    return {uint16_t(out.tm_year + 1900), uint16_t(out.tm_mon + 1), uint16_t(out.tm_wday), uint16_t(out.tm_mday),
            uint16_t(out.tm_hour), uint16_t(out.tm_min), uint16_t(out.tm_sec), uint16_t(total % 1000)};
}

// Frame fields count from the frame's head, and the payload head starts 60 bytes after it. For a
// frame at 120, PayloadWidth lies at 120 + 60 + 44 = 224. A frame number beyond the written frames
// falls back to 120.
uint64_t fieldOffset(const RvLayout& layout, const Corruption& c)
{
    const uint64_t frame = c.frame < layout.frameOffsets.size() ? layout.frameOffsets[c.frame] : 120;
    switch (c.field) {
    case Field::MediaMagic: return 0;
    case Field::GeneralMagic: return 40;
    case Field::GeneralWidth: return 72;
    case Field::GeneralHeight: return 76;
    case Field::GeneralTotalTime: return 80;
    case Field::GeneralFps: return 84;
    case Field::GeneralFrameTotal: return 88;
    case Field::FrameMagic: return frame;
    case Field::FrameIndex: return frame + 20;
    case Field::FrameTimeStamp: return frame + 24;
    case Field::ExtendOffsetLow: return frame + 12;
    case Field::ExtendLength: return frame + 16;
    case Field::ExtendOffsetHigh: return frame + 28;
    case Field::PayloadMagic: return frame + 60;
    case Field::PayloadStreamLength: return frame + 60 + 12;
    case Field::PayloadWidth: return frame + 60 + 44;
    case Field::PayloadHeight: return frame + 60 + 48;
    case Field::PayloadRawDataLength: return frame + 60 + 52;
    case Field::PayloadDataFlag: return frame + 60 + 80;
    case Field::AddInfoMagic: return layout.addInfoOffset;
    // Truncate has no offset; writeRv handles it before asking for one.
    case Field::Truncate: break;
    }
    return 0;
}

// Qt's message handler is a plain function without a context pointer, so the lines live at file
// scope. The mutex is needed because messages can arrive from any thread.
std::mutex s_logMutex;
std::vector<std::string> s_logLines;

void logHandler(QtMsgType, const QMessageLogContext&, const QString& text)
{
    std::lock_guard<std::mutex> lock(s_logMutex);
    s_logLines.push_back(text.toStdString());
}

} // namespace

std::vector<uint8_t> rampFrame(uint32_t width, uint32_t height, uint32_t frame)
{
    // Two bytes per sample, plus two additional lines of width x 2 bytes each that stay zero: 384
    // x 288 gives 221184 + 1536 = 222720 bytes.
    std::vector<uint8_t> out(size_t(width) * height * 2 + size_t(width) * 4, 0);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            // Sample (5, 2) of frame 1 is 5 + 6 + 7 = 18; the mask wraps larger sums to 14 bits.
            // The low byte is stored first.
            const uint16_t v = uint16_t((x + 3 * y + 7 * frame) & 0x3FFF);
            const size_t i = (size_t(y) * width + x) * 2;
            out[i] = uint8_t(v);
            out[i + 1] = uint8_t(v >> 8);
        }
    return out;
}

uint32_t frameTimeMs(const RvSpec& spec, uint32_t frame)
{
    // Computed from the frame number each time, so rounding does not add up: at 30 fps the frames
    // fall at 0, 33, 66 and 100 ms. A rate of 0 gives 0 instead of a division by zero.
    return spec.fps == 0 ? 0 : uint32_t(uint64_t(frame) * 1000 / spec.fps);
}

std::string frameTimeText(const RvSpec& spec, uint32_t frame)
{
    const auto t = timeAfter(spec.captureTime, frameTimeMs(spec, frame));
    char text[64];
    // t[2] is the weekday and is left out. With the default spec, frame 3 comes 120 ms after the
    // start and its time reads 13:45:07.243.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d.%03d", t[0], t[1], t[3], t[4], t[5], t[6], t[7]);
    return text;
}

bool patchFile(const std::string& path, uint64_t offset, uint64_t value, int bytes)
{
    // Mode "r+b" keeps the existing content and fails if the file does not exist.
    FILE* f = std::fopen(path.c_str(), "r+b");
    if (f == nullptr)
        return false;
    // The buffer limits the bytes argument to 8.
    uint8_t b[8];
    for (int i = 0; i < bytes; ++i)
        b[i] = uint8_t(value >> (8 * i));
    const bool ok = fseeko(f, off_t(offset), SEEK_SET) == 0 && std::fwrite(b, 1, size_t(bytes), f) == size_t(bytes);
    // fclose stands first so that the file is closed even when the write failed, and a failing
    // close also counts.
    return std::fclose(f) == 0 && ok;
}

bool writeRv(const std::string& path, const RvSpec& spec, RvLayout* out)
{
    RvLayout layout;
    layout.path = path;
    FILE* f = nullptr;
    // When the file cannot be created, the function returns before touching the caller's layout.
    if (Offline_Video_Generate_Construction(path.c_str(), &f) != 0) {
        ADD_FAILURE() << "cannot create " << path;
        return false;
    }
    bool ok = true;
    uint64_t offset = OFFLINE_VIDEO_FIRST_FRAME;
    for (uint32_t k = 0; k < spec.frames && ok; ++k) {
        const std::vector<uint8_t> data = spec.frameData ? spec.frameData(k) : rampFrame(spec.width, spec.height, k);
        RVFRAME_HEADER frame{};
        frame.frame_index = k;
        frame.time_stamp = frameTimeMs(spec, k);
        RVFRAME_PAYLOAD_HEADER payload{};
        payload.MagicNo = OFFLINE_VIDEO_PAYLOAD_MAGIC;
        payload.HeaderLen = OFFLINE_VIDEO_PAYLOAD_HEADER_LEN;
        payload.FormatCode = 5;
        payload.StreamLen = uint32_t(data.size());
        payload.FormatFlag = 1;
        payload.stRTDataInfo.FrmNum = k;
        payload.stRTDataInfo.StdStamp = frame.time_stamp;
        const auto when = timeAfter(spec.captureTime, frame.time_stamp);
        for (size_t i = 0; i < 8; ++i)
            payload.AbsTime[i] = when[i];
        payload.FrameWidth = spec.width;
        // The frame heads count the two additional lines, so 288 sample lines are stored as 290.
        payload.FrameHeight = spec.height + 2;
        payload.RawDataLen = uint32_t(data.size());
        payload.FrameRate = spec.fps;
        payload.DataType = spec.sampleFormatCode;
        payload.DataFlag = spec.compressed ? 1 : 0;
        layout.frameOffsets.push_back(offset);
        layout.frameDataLengths.push_back(uint32_t(data.size()));
        ok = Offline_Video_Generate_One_Raw_Frame(&frame, &payload, data.data(), uint32_t(data.size()), f) == 0;
        // The offset is summed up instead of asked from the file, so it must advance by exactly
        // what the frame writer puts down: the heads and the data.
        offset += OFFLINE_VIDEO_FRAME_HEADS_LEN + data.size();
    }
    if (ok && spec.addInfo) {
        layout.addInfoBlock = blockOf(spec.addInfoStream, spec);
        layout.addInfoLength = layout.addInfoBlock.size();
        ok = appendBytes(f, layout.addInfoBlock, &layout.addInfoOffset);
        if (ok && spec.secondAddInfo) {
            layout.secondBlock = blockOf(*spec.secondAddInfo, spec);
            layout.secondLength = layout.secondBlock.size();
            ok = appendBytes(f, layout.secondBlock, &layout.secondOffset);
        }
    }
    // A video without frames keeps the general head that the construction writer left.
    if (ok && spec.frames > 0) {
        GENERAL_INFO_EX_PARAM param{spec.frames, spec.width, spec.height + 2};
        ok = Offline_Video_Update_General_Info_Ex(&param, f) == 0;
    }
    // The close runs even after an earlier failure. It must come before the patches, which open
    // the file again by path.
    ok = Offline_Video_Generate_Deconstruction(&f) == 0 && ok;
    // Each frame refers to the block in force for it; frame 0's reference spans both blocks,
    // which is what the container's head tells a reader to load.
    for (uint32_t k = 0; ok && spec.addInfo && k < spec.frames; ++k) {
        // With blocks of 100 and 80 bytes and secondFrom 2, frame 0 refers to 180 bytes, frame 1
        // to the first 100, and frames from 2 on to the 80 of the second block. The span of frame
        // 0 holds because the second block is appended directly after the first.
        uint64_t at = layout.addInfoOffset;
        uint64_t length = layout.addInfoLength;
        if (k == 0)
            length += layout.secondLength;
        else if (spec.secondAddInfo && k >= spec.secondFrom)
            at = layout.secondOffset, length = layout.secondLength;
        const uint64_t head = layout.frameOffsets[k];
        // The 64-bit offset is split over two separate words, the low half at 12 and the high half
        // at 28, with the length at 16.
        ok = patchFile(path, head + 12, at & 0xFFFFFFFFu) && patchFile(path, head + 16, length)
            && patchFile(path, head + 28, at >> 32);
    }
    // Corruptions come last so that the reference patches cannot overwrite them, and they run in
    // list order. That order matters with Truncate: a field patched beyond the cut makes the file
    // longer again.
    for (const Corruption& c : spec.corruptions) {
        if (!ok)
            break;
        if (c.field == Field::Truncate)
            ok = ::truncate(path.c_str(), off_t(c.value)) == 0;
        else
            ok = patchFile(path, fieldOffset(layout, c), c.value);
    }
    // Measured after the corruptions, so a truncated file reports its cut size.
    if (FILE* check = std::fopen(path.c_str(), "rb")) {
        fseeko(check, 0, SEEK_END);
        layout.size = uint64_t(ftello(check));
        std::fclose(check);
    }
    if (!ok)
        ADD_FAILURE() << "writing " << path << " failed";
    if (out)
        *out = std::move(layout);
    return ok;
}

LogCapture::LogCapture()
{
    // The buffer outlives a capture, so lines of an earlier one are dropped before the handler
    // goes in. Starting a capture inside another therefore also empties what the outer one has
    // collected.
    clear();
    m_previous = qInstallMessageHandler(&logHandler);
}

LogCapture::~LogCapture()
{
    // Puts back the handler found at construction, so nested captures must end in reverse order.
    // While a capture is active, messages are stored and not passed on to that handler.
    qInstallMessageHandler(m_previous);
}

std::vector<std::string> LogCapture::lines() const
{
    // The copy is made under the lock, so the caller can walk through it while other threads go on
    // logging.
    std::lock_guard<std::mutex> lock(s_logMutex);
    return s_logLines;
}

bool LogCapture::contains(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(s_logMutex);
    // The text must lie within a single message; a match across two messages is not found.
    for (const auto& line : s_logLines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(s_logMutex);
    s_logLines.clear();
}

} // namespace rvfix
