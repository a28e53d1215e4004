// A stream parser turns the byte stream of an input into packets, one per frame, kept in a
// first-in-first-out queue for the pipeline's decode stage; it also carries the rule and
// palette operations that the player forwards to the open video's data configuration.
#pragma once

#include "ia/ISPRecords.h"
#include "rvplayModule/include/PlayerRecords.h"
#include "rvplayModule/stream/zelStreamIO/IZelStreamIO.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace OndraSDK {

using ParseEventCallBack = std::function<void(int)>;

// Event codes of a parser.
namespace VideoStateCode {
constexpr int PacketsWaiting = 0;     // four or more packets wait in the queue
constexpr int FirstFrameParsed = 2;   // once in a parser's life
constexpr int ParseComplete = 5;      // the whole file has been parsed
} // namespace VideoStateCode

// Parse states.
namespace ParseState {
constexpr int New = 0;
constexpr int enumStopped = 1;
constexpr int Searching = 2;
constexpr int Frames = 4;
constexpr int Complete = 6;
} // namespace ParseState

class IZelStreamParse
{
public:
    virtual ~IZelStreamParse();
    virtual bool setStreamIO(IZelStreamIO* input) = 0;
    // The file offset to position the input at for frame k (counted from 0).
    virtual uint64_t framePosition(int64_t frame) = 0;
    virtual bool buildFrameIndex() = 0;
    virtual bool parseStream() = 0;
    virtual bool stop() = 0;
    virtual bool reserved() { return false; }
    virtual bool inputStream(const std::vector<uint8_t>& bytes) = 0;
    virtual void reset() = 0;
    virtual uint32_t totalTime() = 0;
    virtual uint32_t frameRate() = 0;
    virtual uint32_t streamFrameRate() = 0;   // the same answer as frameRate
    virtual uint32_t frameTotal() = 0;
    virtual StreamDataInfo* streamDataInfo() = 0;
    // The range type's capability (14 for type 2, 15 for type 3, else 13): the type and the
    // capability's low and high bounds (0 and 0 when absent).
    virtual bool tempRangeCapability(TempRange& range, int32_t rangeType) = 0;
    virtual bool isInputDrained() = 0;
    virtual bool isPacketQueueEmpty() = 0;
    virtual bool takePacket(RVPacket& packet) = 0;
    virtual void setParseEventCallBack(ParseEventCallBack callBack) = 0;
    virtual size_t packetCount() = 0;
    virtual void measureRuleInfo(MeasureRuleInfo& info) = 0;
    virtual bool changeNormalMeasureInfo(const MeasureRule& rule) = 0;
    virtual bool addNormalMeasureInfo(const MeasureRule& rule) = 0;
    virtual bool delNormalMeasureInfo(const MeasureRule& rule) = 0;
    virtual bool changeAllMeasureInfo(const ModAllTempMeasureRuleParam& param) = 0;
    virtual bool setArithmeticTempMeasureRule(const DeltaMeasureRule& rule) = 0;
    virtual bool delArithmeticTempMeasureInfo(const DeltaMeasureRule& rule) = 0;
    virtual bool changePaltteColor(const ImagePaletteParameters& palette) = 0;
};

} // namespace OndraSDK
