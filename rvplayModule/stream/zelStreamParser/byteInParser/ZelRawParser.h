// The parser of radiometric video files read through ZelFileIO: it sorts the blocks the
// input delivers (the additional-information block, frame heads, frame bytes), finds frame
// heads in a byte ring, cuts frames into packets, keeps a frame-offset index for seeking and
// applies each frame's additional information to the data configuration.
//
// Locks: the ring mutex guards the ring (the input's reading thread writes while a pool
// thread parses); the packet mutex guards the packet queue, the frame being collected and
// the parse state. The packet mutex is always taken before the ring mutex.
#pragma once

#include "rvplayModule/stream/zelStreamParser/BaseParser.h"
#include "rvplayModule/stream/zelStreamParser/byteInParser/ByteRing.h"
#include "rvplayModule/stream/zelStreamParser/byteInParser/FrameHeadSearch.h"

#include <map>
#include <memory>

namespace OndraSDK {

class ThermalImage;

class ZelRawParser : public BaseParser
{
public:
    // The ring's size in KiB; 0 means 20250.
    explicit ZelRawParser(uint32_t ringSizeKiB = 0);
    ~ZelRawParser() override;

    // Binds an open file input: reads the additional information and the first frame's
    // heads, then positions the input at the first frame.
    bool setStreamIO(IZelStreamIO* input) override;
    uint64_t framePosition(int64_t frame) override;
    bool buildFrameIndex() override;
    bool parseStream() override;
    bool stop() override;
    bool inputStream(const std::vector<uint8_t>& bytes) override;
    void reset() override;
    StreamDataInfo* streamDataInfo() override { return &streamInfo; }
    bool isInputDrained() override;

    // The input's data callback: sorts every block by its file position.
    bool ioComplentCallBack(int64_t nPos, const uint8_t* bytes, int64_t count);
    bool inputStream(const uint8_t* bytes, int64_t count);
    bool checkParseComplete();

    uint64_t ringCapacity() const { return m_ringbuffer.capacity(); }
    int parseState() const { return m_state.load(); }
    std::map<uint32_t, uint64_t> frameIndex();

private:
    bool decomposeFrameHead(FRAME_ONE_RAW_INFO& info, const uint8_t* bytes, int64_t count);
    // The frame's data size after its heads is usable: within the ring and the largest frame
    // of the stream's geometry.
    bool streamSizeAccepted(uint64_t streamSize) const;
    bool processFirstFrameHead(const uint8_t* bytes, int64_t count);
    bool addIndexEntry(int64_t position, const uint8_t* bytes, int64_t count);
    // Whether [offset, offset + length) lies inside the additional-information block.
    bool referenceInBlock(uint64_t offset, uint64_t length) const;
    void completeStreamInfo(const ThermalImage& picture, const FRAME_ONE_RAW_INFO& head);
    bool targetFrameHead();
    // The input has delivered its last byte (or there is none): no more data can arrive.
    bool inputDelivered();
    bool parseFrameHead();       // under the packet mutex
    bool processFrameData();
    bool processFirstFrame();
    bool parserAdditional2InitParam(RVPacket& packet);

    StreamDataInfo streamInfo;
    std::mutex m_ringMutex;
    ByteRing m_ringbuffer;
    std::vector<uint8_t> m_pattern{'H', 'M', 'H', 'F'};
    FrameHeadSearcher m_searcher{m_pattern};
    std::mutex m_indexMutex;
    std::map<uint32_t, uint64_t> m_frameIndex;
    int64_t m_firstFrameOffset = -1;
    uint64_t m_extendInfoOffset = 0;
    uint64_t m_extendInfoLength = 0;
    uint32_t m_frameTotal = 0;
    std::vector<uint8_t> m_struAdditionalInfo;
    uint64_t m_additionlOffset = 0;
    std::shared_ptr<ThermalImage> m_currentPicture;
    int64_t m_appliedOffset = -1;
    RVFrameHeadInfo m_frameHead;
    bool m_headParsed = false;
    uint64_t m_streamSize = 0;
    std::vector<uint8_t> m_frame;
    uint8_t m_headScratch[192] = {};
    bool m_firstFrameAnnounced = false;
};

} // namespace OndraSDK
