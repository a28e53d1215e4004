// The player control of a live USB camera: sets the camera's video mode, imports its
// measurement, image and device parameters into the data configuration, builds the live
// input, parser and decoder, the temperature analyser and the two ISP chains, and feeds every
// frame the camera delivers into the pipeline's stages. Its own decode step hands the frames
// to a recorder while a recording runs; it also writes snapshots through the recorder.
//
// Threads: open, start, stop, the recorder operations and setCurrentUserId run on the
// caller's thread; onStreamData runs on the camera SDK's thread and only queues the chunk and
// posts the parse stage, and only while the control's alive token can be taken; decode and
// recordPacket run on pool threads. The recorder is guarded by recorderMutex. The destructor
// stops the control, waits for every stage task and stream callback, then finishes a running
// recording (the recorder reports the file's end before it is gone); it must not run on a
// pool thread or on the camera SDK's thread.
#pragma once

#include "rvplayModule/rvPlayerControl/BaseRVPlayerControl.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace OndraRVR {
class CThermalRawDataRecorder;
} // namespace OndraRVR

// Declared before the hidden section: the live input is part of the library's interface.
namespace OndraSDK {
class UVCIO;
} // namespace OndraSDK

#pragma GCC visibility push(hidden)

namespace OndraSDK {

class UVCPlayerControl : public BaseRVPlayerControl
{
public:
    // Byte offset of the FPGA camera's freeze word in a frame's raw data (word 6 of the first
    // additional line of the 256 x 192 picture).
    static constexpr size_t kFpgaFreezeWordOffset = 98316;

    UVCPlayerControl();
    ~UVCPlayerControl() override;

    bool open(const StreamOpenParam& param) override;
    mResolution resolution() override;
    bool start() override;
    bool stop() override;
    bool startRVRecorder(const std::string& path, const RVRecordParam& param) override;
    void stopRVRecorder() override;
    bool snapshot(const std::string& path, const RawSnapshotData& data) override;
    bool decode(bool& atEnd) override;
    State getPlayerState() override;
    void setCurrentUserId(int userId) override;
    std::shared_ptr<IZelTempDecoder> currentDecoder() override;
    bool readStreamChunk(bool& atEnd) override;
    bool isRecording() override;
    // Frames the last recording lost because the disk did not keep up (reported with the
    // value 16 before the recording's end).
    uint32_t droppedRecordFrames() const { return m_droppedRecordFrames.load(); }

    // What the file-only operations answer on a live control.
    bool playOneFrame() override { return false; }
    bool pause() override { return false; }
    bool seekToTime(unsigned int) override { return false; }
    bool seekToPos(int) override { return false; }
    bool setPlaySpeed(double) override { return false; }
    bool exportTempMatrix(const VideoTempMatrixExportInfo&) override { return false; }
    bool exportTempCurve(const VideoTempCurveExportInfo&) override { return false; }
    bool clearBuffer() override { return false; }
    bool prepareStaticsJOB(std::vector<MeasureRule>&) override { return false; }
    bool prepareStaticsJOB() override { return false; }
    bool startStaticsJOB() override { return false; }
    bool stopStatisticsJOB() override { return false; }
    bool restartStatisticsJOB() override { return false; }

    // Hands one packet to the recorder while a recording runs.
    void recordPacket(const RVPacket& packet);
    // The recorder's result callback (user: the control); -1 with a null user.
    static int32_t recordResultCallBack(int32_t code, const char* text, uint32_t size, void* user);
    // Reports a recorder code through the state callback as its value (10 .. 15).
    void onRecordResult(int32_t code, const std::string& text);

    // Test controls (set before start): called with each packet handed to the recorder, with
    // each chunk the camera delivers (on the SDK's thread), and with each decoded frame and its
    // packet (on a pool thread).
    std::function<void(const RVPacket&)> recordProbeForTests;
    std::function<void(const CallBackStreamData&)> streamProbeForTests;
    std::function<void(const RVPacket&, const OndraRVFrame&)> decodeProbeForTests;

    int32_t userId() const { return m_userId.load(); }
    int32_t maxPendingPackets() const { return m_unipEntityPtr->maxPendingPackets; }
    std::shared_ptr<UVCIO> input() const;

private:
    // Sets lastState and the player state; calls the state callback on a real change.
    void changeState(State state);
    // Reports a value through the state callback without changing the state.
    void report(int32_t value);
    bool initStreamPipeline();
    bool initIOAndDecoder(bool fpga);
    // Queues a camera chunk in the parser and posts the parse stage (token: the one the
    // stream callback holds).
    void onStreamData(const CallBackStreamData& chunk, const std::weak_ptr<int>& token);

    std::atomic<int32_t> m_lastState{StateNone};
    std::atomic<int32_t> m_userId{-1};
    std::mutex m_recorderMutex;
    std::unique_ptr<OndraRVR::CThermalRawDataRecorder> m_recorder;   // under m_recorderMutex
    // Replaced recorders finishing their files, each on its thread; joined by the destructor.
    std::mutex m_finishingMutex;
    std::vector<std::thread> m_finishing;
    std::atomic<int32_t> m_recordOff{1};
    std::atomic<uint32_t> m_droppedRecordFrames{0};
    bool m_fpga = false;
};

} // namespace OndraSDK

#pragma GCC visibility pop
