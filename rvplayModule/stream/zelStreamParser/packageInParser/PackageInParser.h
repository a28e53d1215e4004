// The parser of the live camera: every chunk the input queues is one frame. A standard
// camera's chunk begins with its 132-byte payload head; the FPGA camera's chunk is the raw
// data alone, and the packager builds its head.
#pragma once

#include "rvplayModule/stream/zelStreamParser/BaseParser.h"

#include <deque>
#include <mutex>

namespace OndraSDK {

class PackageInParser : public BaseParser
{
public:
    // At most this many chunks wait; a further one drops the oldest.
    static constexpr size_t kMaxQueuedChunks = 30;

    PackageInParser();
    ~PackageInParser() override;

    bool setStreamIO(IZelStreamIO* input) override;
    uint64_t framePosition(int64_t) override { return 0; }
    // Live streams have no index: logs "The method or operation is not implemented." and
    // answers false.
    bool buildFrameIndex() override;
    bool parseStream() override;
    bool stop() override;
    bool inputStream(const std::vector<uint8_t>& bytes) override;
    void reset() override;
    StreamDataInfo* streamDataInfo() override;
    bool isInputDrained() override;

    uint32_t frameCounter();
    int parseState() const { return m_state.load(); }

private:
    bool processFirstFrame();
    bool processFrameData();
    bool packageOneFrame(RVPacket& packet, const CallBackStreamData& chunk);
    // Waits for a frame being packaged, then empties both queues and clears the counter; the
    // state becomes 2 unless the parser is being stopped.
    void clearQueues(bool stopped);

    std::mutex m_inputMutex;
    std::deque<CallBackStreamData> m_inputQueue;
    uint32_t m_frameCounter = 0;
};

} // namespace OndraSDK
