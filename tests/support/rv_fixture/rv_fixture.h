// Radiometric video files (".rv", ".hrv") for the player tests, written through the video
// container's writers: frames with a chosen geometry and samples, an additional-information
// block built by ZelRVAddInfoDataConfig (optionally a second one that later frames refer
// to), compressed payloads, and named corruptions of head fields.
#pragma once

#include "rvplayModule/include/StreamRecords.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace rvfix {

// Head fields a corruption can overwrite with a 32-bit value.
enum class Field {
    MediaMagic,          // bytes 0-3
    GeneralMagic,        // 40-43 ("MMRF")
    GeneralWidth,        // general body
    GeneralHeight,
    GeneralTotalTime,
    GeneralFps,
    GeneralFrameTotal,
    FrameMagic,          // frame head of `frame`
    FrameIndex,
    FrameTimeStamp,
    ExtendOffsetLow,
    ExtendLength,
    ExtendOffsetHigh,
    PayloadMagic,        // payload head of `frame`
    PayloadStreamLength,
    PayloadWidth,
    PayloadHeight,
    PayloadRawDataLength,
    PayloadDataFlag,
    AddInfoMagic,        // the first four bytes of the additional-information block
    Truncate,            // the file is cut to `value` bytes
};

struct Corruption {
    Field field;
    uint32_t frame = 0;
    uint64_t value = 0;
};

// One frame's stored bytes: the samples and the two additional lines, or a compressed
// payload (then set `compressed` in the video description).
using FrameBytes = std::function<std::vector<uint8_t>(uint32_t frame)>;

struct RvSpec {
    uint32_t width = 384;
    uint32_t height = 288;     // sample lines, without the two additional lines
    uint32_t fps = 25;
    uint32_t frames = 4;
    FrameBytes frameData;      // default: rampSamples with zero additional lines
    bool compressed = false;   // payload compression flag of every frame
    uint32_t sampleFormatCode = 1;
    // The capture time of frame 0: year, month, day of week, day, hour, minute, second, ms.
    std::array<uint16_t, 8> captureTime{{2024, 9, 4, 26, 13, 45, 7, 123}};
    // The additional information; its width and height are taken from this description.
    bool addInfo = true;
    OndraSDK::StreamDataInfo addInfoStream;
    // A second block after the first, referred to by frames secondFrom and later. Frame 0's
    // reference then spans both blocks.
    std::optional<OndraSDK::StreamDataInfo> secondAddInfo;
    uint32_t secondFrom = 0;
    std::vector<Corruption> corruptions;
};

struct RvLayout {
    std::string path;
    uint64_t size = 0;
    std::vector<uint64_t> frameOffsets;   // of each frame's heads
    std::vector<uint32_t> frameDataLengths;
    uint64_t addInfoOffset = 0;
    uint64_t addInfoLength = 0;            // the first block alone
    uint64_t secondOffset = 0;
    uint64_t secondLength = 0;
    std::vector<uint8_t> addInfoBlock;
    std::vector<uint8_t> secondBlock;
};

// 16-bit samples (x + 3y + 7k, 14 bits) and two additional lines of zeros.
std::vector<uint8_t> rampFrame(uint32_t width, uint32_t height, uint32_t frame);

// Writes the file; false (with a test failure) when a writer fails.
bool writeRv(const std::string& path, const RvSpec& spec, RvLayout* layout = nullptr);

// Writes `value` as a little-endian word of `bytes` bytes at `offset` of an existing file.
bool patchFile(const std::string& path, uint64_t offset, uint64_t value, int bytes = 4);

// The frame time of frame k in milliseconds: k x 1000 / fps.
uint32_t frameTimeMs(const RvSpec& spec, uint32_t frame);
// "yyyy/MM/dd hh:mm:ss.zzz" of frame k's capture time.
std::string frameTimeText(const RvSpec& spec, uint32_t frame);

// Collects the Qt log lines while it lives (thread-safe).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> lines() const;
    bool contains(const std::string& text) const;
    void clear();

private:
    QtMessageHandler m_previous;
};

} // namespace rvfix
