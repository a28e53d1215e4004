// The records that callers hand to the recorder by value, the result callback with its
// codes, and the codes of the per-thread last error.
#pragma once

#include "engine/offline_video.h"
#include "rvrecorder/include/OndraRVRGlobal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace OndraRVR {

// The 132-byte payload head that the video container stores in front of every frame's raw
// data: the engine's record. The caller fills StreamLen, FrmNum, StdStamp, AbsTime, the
// sizes, RawDataLen, FrameRate and DataFlag; the recorder writes its own magic, lengths,
// format words and frame index around the copied fields (COfflineStorage).
using RVFRAME_PAYLOAD_HEADER = ::RVFRAME_PAYLOAD_HEADER;

// One frame. `header` is null only in the recorder's own stop item; `data` holds the raw
// samples and the camera's extra lines.
struct STREAM_FRAME_INFO
{
    std::shared_ptr<RVFRAME_PAYLOAD_HEADER> header;
    std::shared_ptr<std::vector<uint8_t>> data;
};

// Result of a recording or a snapshot: code (RecordResult), text (empty, or a path in the
// local 8-bit code page, owned by the recorder), size (0, or the text's bytes plus one for
// the terminating zero), and the request's user pointer. The answer is ignored.
typedef int32_t (*RecordResultCallBack)(int32_t code, const char* text, uint32_t size, void* user);

namespace RecordResult {
constexpr int32_t DiskFull = 1;          // refused, or a file ended: less than 4 GiB free
constexpr int32_t FileTooLarge = 2;      // a file ended at the size limit; the next one starts
constexpr int32_t Finished = 3;          // a file ended normally
constexpr int32_t WriteFailed = 4;       // a frame, or creating or finishing a file, failed
constexpr int32_t SnapshotWritten = 5;
constexpr int32_t FrameRateRefused = 6;  // source below the requested rate or above 120
constexpr int32_t NoFrameRate = 7;       // start with frameRate 0
constexpr int32_t FramesDropped = 8;     // before the end of a file that lost frames: the text is
                                         // their count (the disk kept up with less than the source)
constexpr int32_t Recovered = 9;         // an unfinished recording of the folder was finished at a
                                         // start: the text is its path
constexpr int32_t RecoveryFailed = 10;   // an unfinished recording could not be recovered and is
                                         // kept: the text is its path
} // namespace RecordResult

struct RawRecordParam
{
    int32_t fileType = 0;                 // 1 writes ".hrv", every other value ".rv"
    int32_t frameRate = 0;                // frames per second written; must be non-zero
    std::string path;                     // folder and base name, "\" or "/" separated
    void* user = nullptr;
    RecordResultCallBack callback = nullptr;
};

struct RawSnapshotParam
{
    STREAM_FRAME_INFO frame;
    std::shared_ptr<uint8_t> thermalJpeg;
    int32_t thermalJpegLength = 0;
    std::string directory;                // UTF-8
    void* user = nullptr;
    RecordResultCallBack callback = nullptr;
};

// The per-thread last error, set on the record worker's thread by the file work; 0 on a
// thread that never failed, never cleared.
namespace RecordError {
constexpr int32_t CreateFailed = 1;       // the video file could not be created
constexpr int32_t LoadInfoFailed = 2;     // the additional information not appended or registered
constexpr int32_t GeneralInfoFailed = 3;  // the general information not updated
constexpr int32_t AppendFailed = 4;       // a frame could not be appended
} // namespace RecordError

} // namespace OndraRVR
