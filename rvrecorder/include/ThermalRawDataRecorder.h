// The recorder handle: records the live raw frames of a camera into radiometric video files
// (".hrv", ".rv") on the process-wide record worker and writes radiometric snapshot pictures
// on the caller's thread. Results arrive through the callbacks of the requests (codes in
// RecordResult); nothing throws.
//
// Calling order: construct, setAddiInfoQuery, init, start; inputData for every live frame;
// snapshot at any time; stop; destroy. Destroying a recorder that still has a file open
// finishes that file and reports it before the destructor returns.
#pragma once

#include "rvrecorder/include/AddiInfoQuery.h"
#include "rvrecorder/include/OndraRVRGlobal.h"
#include "rvrecorder/include/RecorderRecords.h"

#include <memory>
#include <string>

namespace OndraRVR {

class CRecordControler;

class ONDRARVR_EXPORT CThermalRawDataRecorder
{
public:
    CThermalRawDataRecorder();
    ~CThermalRawDataRecorder();

    // One recorder, one controller: not copyable.
    CThermalRawDataRecorder(const CThermalRawDataRecorder&) = delete;
    CThermalRawDataRecorder& operator=(const CThermalRawDataRecorder&) = delete;

    // Forgets the frames waiting for their second and the source's frame rate.
    void init();
    // Nothing to release.
    void unInit();
    // Until a query is installed, start and snapshot do nothing (snapshot answers false).
    void setAddiInfoQuery(std::shared_ptr<AddiInfoQuery> query);
    void start(RawRecordParam request);
    // Ends the running recording; its file is finished on the worker and reported.
    void stop();
    // Hands over one live frame; returns at once.
    void inputData(STREAM_FRAME_INFO frame);
    // Writes one picture of the frame into the request's folder; true (and code 5) when written.
    bool snapshot(RawSnapshotParam request);
    bool isRecording();
    // The current or last recording file; empty before the first start.
    std::string getVideoRecordingPath() const;
    // The calling thread's last error (RecordError), 0 when it never failed.
    static int lastError();

private:
    CRecordControler* m_controler;
};

} // namespace OndraRVR
