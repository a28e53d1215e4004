// Recovery of recordings that never finished (the process killed, the machine off, a write
// that failed), for the recorder's own starts and for the program when it shows a folder:
// while a file is written its general information carries the frames written so far and a
// companion file "<path>.part.info" the current additional information, both renewed after
// every second. Recovery cuts an unfinished "<path>.part" after its last complete frame,
// appends the additional information, and gives it its final name; a file that cannot be
// recovered is kept as it is and reported, never deleted.
#pragma once

#include "rvrecorder/include/OndraRVRGlobal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OndraRVR {

// Suffix of the companion file of an unfinished recording.
constexpr const char* kInfoSuffix = ".info";

// The companion file's contents: "RVRI", width and height of the general information, then
// the additional-information block. Written atomically (and replaced); false on failure.
ONDRARVR_EXPORT bool writeRecordingInfo(const std::string& infoPath, uint32_t width, uint32_t height,
                                        const std::vector<uint8_t>& addInfo);

struct RecoveredRecording
{
    std::string partPath;        // the unfinished file
    std::string path;            // its final name (recovered), else empty
    uint32_t frames = 0;         // complete frames kept
    uint32_t frameRate = 0;      // frames a second its first frame gives (recovered)
    bool recovered = false;
};

// Recovers every unfinished recording ("*.hrv.part", "*.rv.part") in `folder` that no
// recorder holds open (a recorder locks its file while it writes). The final name is the
// unfinished file's without ".part", or, when a file is there already, "<base>_recovered"
// (then "_recovered_2", ...) with the extension: nothing is ever replaced. Any thread.
ONDRARVR_EXPORT std::vector<RecoveredRecording> recoverUnfinishedRecordings(const std::string& folder);

} // namespace OndraRVR
