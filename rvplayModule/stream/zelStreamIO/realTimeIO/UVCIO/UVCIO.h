// The stream input of a live USB camera: starts and stops the camera's stream through the SDK
// wrapper, receives each frame buffer on the SDK's thread, checks it and hands one chunk per
// frame to the stream data callback, counts frames and kilobytes in the data configuration
// and describes the live stream (its frame rate, ranges and capabilities).
//
// The SDK is given a token, not the input's address: the token names the input's shared
// state in a process-wide registry, and the destructor revokes it, so a buffer that arrives
// after the input is gone is dropped. The destructor does not stop the camera's stream.
#pragma once

#include "rvplayModule/dataConfig/ZelRVDataConfig.h"
#include "rvplayModule/stream/zelStreamIO/realTimeIO/RealTimeIO.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace OndraSDK {

using LiveStreamDataCallBack = std::function<void(const CallBackStreamData&)>;

class UVCIO : public RealTimeIO
{
public:
    // Heads announcing more data than this are dropped.
    static constexpr uint64_t kMaxAnnouncedLength = 64ull << 20;

    explicit UVCIO(const RVDataSettings& settings);
    ~UVCIO() override;
    UVCIO(const UVCIO&) = delete;
    UVCIO& operator=(const UVCIO&) = delete;

    void setIOEventCallBack(StreamEventCallBack callBack) override;
    // Starts the camera's stream for the login id in param.userId.
    bool open(const StreamOpenParam& param) override;
    // True while a stream started by open runs.
    bool isOpen() override;
    bool isRandomAccess() override { return false; }
    void setUserId(int32_t userId) override;
    // Stops the stream of the current login id; -1 afterwards.
    bool close() override;
    bool read(int64_t) override { return false; }
    bool seek(int64_t) override { return false; }
    int64_t tell() override { return -1; }
    bool isEnd() override { return false; }
    int64_t size() override { return 0; }
    bool fetchStreamDataInfo(StreamDataInfo*) override { return false; }
    StreamDataInfo* streamDataInfo() override { return &m_streamInfo; }

    void setDataConfig(std::shared_ptr<ZelRVDataConfig> config);
    // Published atomically: buffers arriving before it is installed are dropped.
    void setStreamDataCallBack(LiveStreamDataCallBack callBack);
    bool startTakingStream(int32_t loginId);
    bool stopTakingStream(int32_t loginId);

    int32_t userId() const { return m_userId; }
    int32_t channel() const { return m_channel; }
    uint32_t rawFrameRate() const { return m_rawFrameRate; }
    int32_t fpgaChunkBytes() const;

    // The plain function given to the SDK (frame record, token).
    static void streamCallBack(void* frameRecord, void* user);

    // The default capability set of a live stream of w x h (entries 1-11, 23-27).
    static CapabilityMap defaultCapabilities(uint32_t width, uint32_t height);

    struct Shared;

private:
    int32_t m_userId = -1;
    int32_t m_channel = -1;
    uint32_t m_rawFrameRate = 25;
    bool m_streaming = false;
    StreamDataInfo m_streamInfo;
    StreamEventCallBack m_eventCallBack;
    std::shared_ptr<Shared> m_shared;
    uint64_t m_token = 0;
};

} // namespace OndraSDK
