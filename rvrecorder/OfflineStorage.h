// The file work of one recorder: frames appended to a radiometric video file through the
// engine's video writer, the file finished with its additional-information block and its
// general information, and snapshot pictures written through the engine's picture writer.
//
// A recording is written as "<path>.part" and renamed to its path once it is finished, so
// a file at the path is always complete and an earlier file there stays intact until then;
// a file that fails keeps its ".part" name. Snapshots replace their file only after a
// complete, checked write.
#pragma once

#include "rvrecorder/include/AddiInfoQuery.h"
#include "rvrecorder/include/RecorderRecords.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace OndraRVR {

// What the storage needs of its record controller.
class RecordStorageClient
{
public:
    virtual ~RecordStorageClient() = default;
    // The installed query (may be null).
    virtual std::shared_ptr<AddiInfoQuery> addiInfoQuery() const = 0;
    // The running recording's request; its frameRate is written into every frame.
    virtual const RawRecordParam& recordRequest() const = 0;
    // A file was finished, closed and moved to its path.
    virtual void onRecordFileFinished() = 0;
};

// Milliseconds of frame `index` from the file's start at `rate` frames per second (0 for rate
// 0): computed in 64 bits so long recordings do not wrap, the low 32 bits kept.
uint32_t frameTimeMs(uint32_t index, uint32_t rate);

// Suffix of the file being written.
constexpr const char* kPartSuffix = ".part";

class COfflineStorage
{
public:
    explicit COfflineStorage(RecordStorageClient* controler);
    // An open file is closed as it is (still under its ".part" name), not finished.
    ~COfflineStorage();

    COfflineStorage(const COfflineStorage&) = delete;
    COfflineStorage& operator=(const COfflineStorage&) = delete;

    // Appends one frame to the file of `path` (creating it for the first frame), or, with
    // `finishing`, finishes the open file; finishing with no open file succeeds. False on
    // any failure, with the thread's last error set and the file closed.
    bool writeOneFrame(const STREAM_FRAME_INFO& frame, const char* path, bool finishing);

    // Appends the query's additional-information block and registers it in frame 0's head:
    // 0, 20 (seek or write failed) or 37 (not registered; last error 2).
    int Offline_Video_Generate_Load_Info(FILE* file);

    // Builds a snapshot picture of the frame and writes it to `path` (UTF-8).
    bool writeSnapshot(const STREAM_FRAME_INFO& frame, const std::shared_ptr<uint8_t>& thermalJpeg,
                       int32_t thermalJpegLength, const char* path);

    // Closes an open file as it is, under its ".part" name, without finishing it.
    void abandonFile() { closeFile(); }

    // Keeps an unfinished file recoverable: its general information gets the frames written
    // so far, and its companion file the query's current additional information (rewritten
    // only when it changed). Called after every recorded second. False when the file's
    // general information could not be written (the companion file's failure is logged).
    bool checkpoint(const char* path);

    bool isFileOpen() const { return m_file != nullptr; }
    // Frames in the open file, and the bytes written to it so far (0 when none is open).
    uint32_t frameCount() const { return m_frameCount; }
    uint64_t fileBytes() const { return m_fileBytes; }

private:
    bool createFile(const char* path);
    bool appendFrame(const STREAM_FRAME_INFO& frame, const char* path);
    bool finishFile(const char* path);
    // Writes the frame count and the query's raw size into the general information; on
    // failure sets the last error, logs for `method` and closes the file.
    bool updateGeneralInfo(const char* path, const char* method, GENERAL_INFO_EX_PARAM& general);
    void closeFile();
    // Writes the query's additional information, with the general information's width and
    // height, to the companion file unless it holds that already; a failure is logged.
    void saveInfo(const char* path, uint32_t width, uint32_t height);

    RecordStorageClient* m_controler;
    FILE* m_file = nullptr;
    uint32_t m_frameCount = 0;
    uint64_t m_fileBytes = 0;
    std::vector<uint8_t> m_savedInfo;   // what the companion file holds
};

} // namespace OndraRVR
