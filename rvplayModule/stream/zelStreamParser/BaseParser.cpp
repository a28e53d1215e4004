/*
 * Serves a parser's queries from the stream description and its packet queue, and passes rule
 * edits on to the data configuration. Queue calls lock the packet mutex for their own duration;
 * the description queries read what streamDataInfo() returns and answer 0 or false when it is
 * null. The rule edits share ruleOperation, which marks the rules as edited after a success.
 */
#include "rvplayModule/stream/zelStreamParser/BaseParser.h"

#include "rvplayModule/include/RVPlayerLastError.h"
#include "rvplayModule/stream/StreamLog.h"

namespace OndraSDK {

IZelStreamParse::~IZelStreamParse() = default;

BaseParser::BaseParser() = default;
BaseParser::~BaseParser() = default;

// Runs the callback on the calling thread. Don't call it with m_packetMutex held if the callback
// asks for packets, since that mutex isn't recursive.
void BaseParser::sendEvent(int event)
{
    if (m_eventCallBack)
        m_eventCallBack(event);
}

// Once an input is stored, a further call returns false, even with the same pointer, and the
// stored one stays.
bool BaseParser::storeInput(IZelStreamIO* input)
{
    IZelStreamIO* expected = nullptr;
    return m_input.compare_exchange_strong(expected, input);
}

uint32_t BaseParser::totalTime()
{
    const StreamDataInfo* info = streamDataInfo();
    return info ? info->basicInfo.totalTime : 0;
}

uint32_t BaseParser::frameRate()
{
    const StreamDataInfo* info = streamDataInfo();
    return info ? info->basicInfo.frameRate : 0;
}

uint32_t BaseParser::streamFrameRate()
{
    return frameRate();
}

uint32_t BaseParser::frameTotal()
{
    const StreamDataInfo* info = streamDataInfo();
    return info ? info->basicInfo.frameTotal : 0;
}

// Only missing stream information returns false, with `range` untouched. An absent capability
// still returns true with bounds 0 and 0, so the result alone doesn't show that it was found.
bool BaseParser::tempRangeCapability(TempRange& range, int32_t rangeType)
{
    const StreamDataInfo* info = streamDataInfo();
    if (info == nullptr)
        return false;
    range.rangeFlag = uint8_t(rangeType);
    const auto found = info->capabilities.find(rangeCapabilityNumber(rangeType));
    range.low = found != info->capabilities.end() ? found->second.minimum : 0;
    range.high = found != info->capabilities.end() ? found->second.maximum : 0;
    return true;
}

bool BaseParser::isPacketQueueEmpty()
{
    std::lock_guard<std::mutex> lock(m_packetMutex);
    return m_packets.empty();
}

// Tests and pops under one lock, so a consumer should go by this result and not by an earlier
// isPacketQueueEmpty, which another thread can outdate. `packet` keeps its content when the queue
// is empty.
bool BaseParser::takePacket(RVPacket& packet)
{
    std::lock_guard<std::mutex> lock(m_packetMutex);
    if (m_packets.empty())
        return false;
    packet = std::move(m_packets.front());
    m_packets.pop_front();
    return true;
}

void BaseParser::setParseEventCallBack(ParseEventCallBack callBack)
{
    m_eventCallBack = std::move(callBack);
}

size_t BaseParser::packetCount()
{
    std::lock_guard<std::mutex> lock(m_packetMutex);
    return m_packets.size();
}

// Without a configuration `info` keeps the caller's values.
void BaseParser::measureRuleInfo(MeasureRuleInfo& info)
{
    if (m_pDataConfigPtr)
        info = m_pDataConfigPtr->measureRuleInfo();
}

// Defined in this source file, so the operations here can instantiate it but other sources can't.
// `op` isn't called when there is no configuration.
template <typename Op>
bool BaseParser::ruleOperation(const char* missingText, Op&& op)
{
    if (!m_pDataConfigPtr) {
        streamWarn(missingText);
        return false;
    }
    const bool done = op(*m_pDataConfigPtr);
    if (done)
        m_pDataConfigPtr->setRulesEdited();
    return done;
}

bool BaseParser::changeNormalMeasureInfo(const MeasureRule& rule)
{
    // Emissivity is logged as a fraction of 65536: 32768 appears as 0.5.
    streamLog("start changeNormalMeasureInfo.\n", double(rule.emissivity) / 65536.0);
    // Checked ahead of ruleOperation, which only warns; this operation also reports the missing
    // configuration as the last error.
    if (!m_pDataConfigPtr)
        OndraRVP::setLastError(OndraRVP::PlayerError::NoDataConfig);
    return ruleOperation("changeNormalMeasureInfo failed m_pDataConfigPtr nullptr",
                         [&](ZelRVDataConfig& c) { return c.setNoramlTempMeasureRule(rule); });
}

bool BaseParser::addNormalMeasureInfo(const MeasureRule& rule)
{
    streamLog("start addNormalMeasureInfo.\n");
    return ruleOperation("addNormalMeasureRule failed m_pDataConfigPtr nullptr",
                         [&](ZelRVDataConfig& c) { return c.addNormalMeasureInfo(rule); });
}

bool BaseParser::delNormalMeasureInfo(const MeasureRule& rule)
{
    streamLog("start changeNormalMeasureInfo.\n");
    return ruleOperation("delNormalTempMeasureRule failed m_pDataConfigPtr nullptr",
                         [&](ZelRVDataConfig& c) { return c.delNormalMeasureInfo(rule); });
}

bool BaseParser::changeAllMeasureInfo(const ModAllTempMeasureRuleParam& param)
{
    streamLog("start changeAllMeasureInfo.\n");
    return ruleOperation("changeAllMeasureInfo failed m_pDataConfigPtr nullptr",
                         [&](ZelRVDataConfig& c) { return c.setModAllTempMeasureRule(param); });
}

bool BaseParser::setArithmeticTempMeasureRule(const DeltaMeasureRule& rule)
{
    streamLog("start setArithmeticTempMeasureRule.\n");
    return ruleOperation("setArithmeticTempMeasureRule failed m_pDataConfigPtr nullptr",
                         [&](ZelRVDataConfig& c) { return c.setArithmeticTempMeasureRule(rule); });
}

bool BaseParser::delArithmeticTempMeasureInfo(const DeltaMeasureRule& rule)
{
    streamLog("start delArithmeticTempMeasureInfo.\n");
    return ruleOperation("delArithmeticTempMeasureInfo failed m_pDataConfigPtr nullptr",
                         [&](ZelRVDataConfig& c) { return c.delArithmeticTempMeasureInfo(rule); });
}

// Doesn't go through ruleOperation, so a palette change leaves the rules-edited flag alone here.
bool BaseParser::changePaltteColor(const ImagePaletteParameters& palette)
{
    if (!m_pDataConfigPtr) {
        streamWarn("changeNormalMeasureInfo failed m_pDataConfigPtr nullptr");
        return false;
    }
    return m_pDataConfigPtr->setPalette(palette);
}

} // namespace OndraSDK
