// The record controller behind every recorder handle: takes the live frames, keeps one
// second of them and writes as many of each second as the requested rate asks for, opens,
// splits and ends the recording files, runs snapshots and reports every outcome through the
// caller's callback.
//
// Threads. The caller's threads run init, start, stop, inputData and snapshot; every file
// step runs on the process-wide record worker. The recording flag and the caller's view of
// the source rate are atomics; the request, the path and the part counter the caller sees
// are guarded by one mutex. The batch, the worker's source rate, the storage, the stop reason
// and the worker's copies of request and path are touched only on the worker: start and init
// hand their reset to it as a task, which first finishes a file still open. Results found on
// the worker are collected and handed to the callbacks at the end of each worker task, when
// the controller no longer touches its own state, so a callback may destroy the recorder.
#pragma once

#include "rvrecorder/OfflineStorage.h"
#include "rvrecorder/include/AddiInfoQuery.h"
#include "rvrecorder/include/RecorderRecords.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace OndraRVR {

// Free space below this refuses a recording or a snapshot and ends a running recording.
constexpr uint64_t kMinFreeSpace = 4294967296ull;
// Source rates above this are refused.
constexpr uint32_t kMaxSourceRate = 120;
// Frames waiting for the worker are held up to this many seconds of the source (by bytes);
// a frame beyond that is dropped and counted, so a stalled disk never fills the memory.
constexpr uint32_t kQueueSeconds = 2;
// ... but never less than this many bytes (small pictures cost little).
constexpr uint64_t kQueueFloorBytes = 32ull << 20;

class CRecordControler : public RecordStorageClient
{
public:
    // Registers with the record worker (the first controller creates it).
    CRecordControler();
    // Stops, finishes and reports a file still open before returning; no task and no
    // callback of this controller comes afterwards.
    ~CRecordControler() override;

    CRecordControler(const CRecordControler&) = delete;
    CRecordControler& operator=(const CRecordControler&) = delete;

    void init();
    void start(const RawRecordParam& request);
    // Ends the recording: the frames queued until then are written for at most the stop
    // limit (testhooks::stopLimit, 10 s); later ones are dropped and counted, and the file is
    // finished with what was written.
    void stop();
    void inputData(const STREAM_FRAME_INFO& frame);
    // Bytes of frames queued for the worker now, and the most there were since the start.
    uint64_t queuedBytes() const { return m_queuedBytes.load(); }
    uint64_t queuedBytesPeak() const { return m_queuedPeak.load(); }
    bool snapshot(const RawSnapshotParam& request);
    void setAddiInfoQuery(std::shared_ptr<AddiInfoQuery> query);
    bool isRecording() const { return m_recording.load(); }
    std::string getVideoRecordingPath() const;

    // RecordStorageClient, used by the storage on the worker (and by snapshots).
    std::shared_ptr<AddiInfoQuery> addiInfoQuery() const override;
    const RawRecordParam& recordRequest() const override { return m_workerRequest; }
    void onRecordFileFinished() override;

    // The file of a request: "\" turned into "/", the folder (created, one level) and the base
    // name, "_<part>" when `part` is not 0, ".hrv" for fileType 1 else ".rv".
    static std::string makeRecordFilePath(const RawRecordParam& request, uint32_t part);
    // The snapshot file in `directory`: "IR_" + currentTimeStamp() + ".jpeg" (folder created,
    // one level).
    static std::string makeSnapshotFilePath(const std::string& directory);
    // Local time "%Y%m%d%H%M%S" and three digits of milliseconds.
    static std::string currentTimeStamp();
    // True when the folder of `path` (or its nearest existing ancestor) has at least
    // `threshold` bytes free for the caller.
    static bool isDiskFreeSpace(const std::string& path, uint64_t threshold);

private:
    struct Report
    {
        RecordResultCallBack callback = nullptr;
        void* user = nullptr;
        int32_t code = 0;
        std::string text;
    };

    // Queues a worker task for this controller; false (and a log line) when no worker takes it.
    bool post(const char* method, std::function<void()> body);
    // Worker side.
    void addOneFrame(const STREAM_FRAME_INFO& frame, bool recordFlag, int32_t sourceRate);
    // Whether the 1-based position of a frame in its second is one of the `requested`
    // frames kept of a `source` frames' second.
    static bool isKeptPosition(uint32_t position, uint32_t source, uint32_t requested);
    void saveOneFrame(const STREAM_FRAME_INFO& frame, bool recordFlag);
    // A queued frame of `generation`: written, or dropped when its recording was stopped
    // longer than the stop limit ago.
    void takeQueuedFrame(const STREAM_FRAME_INFO& frame, int32_t sourceRate, uint64_t generation);
    void reportDroppedFrames();
    void resetOnWorker(bool newRequest, const RawRecordParam& request, const std::string& path, uint64_t generation);
    void finishOpenFile();
    // Finishes the unfinished recordings of the request's folder and reports each.
    void recoverFolderOf(const RawRecordParam& request, const std::string& path);
    void endRecordingOnWorker();
    void failWrite();
    void restartAfterSizeLimit();
    bool isRecordingFileLarger() const;
    void report(const RawRecordParam& request, int32_t code, const std::string& text);
    void deliverReports();
    // Caller side.
    void reportNow(RecordResultCallBack callback, void* user, int32_t code, const std::string& text);

    std::unique_ptr<COfflineStorage> m_storage;
    std::atomic<bool> m_recording{false};
    std::atomic<int32_t> m_sourceRate{-1};       // the caller's view
    std::atomic<uint32_t> m_requestRate{0};      // frameRate of the caller's request
    std::atomic<uint64_t> m_queuedBytes{0};      // frame bytes posted and not yet taken
    std::atomic<uint64_t> m_queuedPeak{0};
    std::atomic<uint32_t> m_droppedFrames{0};    // of the running recording, until reported
    // The recording that was stopped last, and the steady-clock time (ns) from which its
    // queued frames are dropped.
    std::atomic<uint64_t> m_stoppedGeneration{0};
    std::atomic<int64_t> m_dropQueuedAfter{0};

    mutable std::mutex m_callerMutex;            // guards the members down to m_query
    RawRecordParam m_request;
    std::string m_recordingPath;
    uint32_t m_partCounter = 0;
    uint64_t m_generation = 0;                   // raised by every accepted start
    std::shared_ptr<AddiInfoQuery> m_query;

    std::mutex m_snapshotMutex;                  // one snapshot at a time; guards the two below
    RawSnapshotParam m_snapshotRequest;
    std::string m_snapshotPath;

    // Worker side only.
    RawRecordParam m_workerRequest;
    std::string m_workerPath;
    uint64_t m_workerGeneration = 0;
    bool m_closing = false;
    bool m_restartAllowed = true;
    int32_t m_stopReason = RecordResult::Finished;
    int32_t m_workerSourceRate = -1;
    uint32_t m_positionInSecond = 0; // frames of the current second of the source so far
    std::vector<Report> m_reports;

    // Cleared when the controller is destroyed; every task checks it first.
    std::shared_ptr<std::atomic<bool>> m_alive;
};

} // namespace OndraRVR
