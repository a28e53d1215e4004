// What both parsers share: the packet queue under the packet mutex, the event callback, the
// data configuration, the input pointer (set once), and the rule and palette operations.
#pragma once

#include "rvplayModule/dataConfig/ZelRVDataConfig.h"
#include "rvplayModule/stream/zelStreamParser/IZelStreamParse.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

namespace OndraSDK {

class BaseParser : public IZelStreamParse
{
public:
    BaseParser();
    ~BaseParser() override;

    void setDataConfig(std::shared_ptr<ZelRVDataConfig> config) { m_pDataConfigPtr = std::move(config); }
    std::shared_ptr<ZelRVDataConfig> dataConfig() const { return m_pDataConfigPtr; }

    uint32_t totalTime() override;
    uint32_t frameRate() override;
    uint32_t streamFrameRate() override;
    uint32_t frameTotal() override;
    bool tempRangeCapability(TempRange& range, int32_t rangeType) override;
    bool isPacketQueueEmpty() override;
    bool takePacket(RVPacket& packet) override;
    void setParseEventCallBack(ParseEventCallBack callBack) override;
    size_t packetCount() override;
    void measureRuleInfo(MeasureRuleInfo& info) override;
    bool changeNormalMeasureInfo(const MeasureRule& rule) override;
    bool addNormalMeasureInfo(const MeasureRule& rule) override;
    bool delNormalMeasureInfo(const MeasureRule& rule) override;
    bool changeAllMeasureInfo(const ModAllTempMeasureRuleParam& param) override;
    bool setArithmeticTempMeasureRule(const DeltaMeasureRule& rule) override;
    bool delArithmeticTempMeasureInfo(const DeltaMeasureRule& rule) override;
    bool changePaltteColor(const ImagePaletteParameters& palette) override;

    // The capability number of a temperature-range type.
    static int32_t rangeCapabilityNumber(int32_t rangeType) { return rangeType == 2 ? 14 : rangeType == 3 ? 15 : 13; }

protected:
    // Sends an event when a callback is set.
    void sendEvent(int event);
    // Stores the input when none is stored yet (one atomic compare-and-exchange).
    bool storeInput(IZelStreamIO* input);
    IZelStreamIO* input() const { return m_input.load(); }
    // A rule operation: the start line, the configuration's answer, and the rules-edited
    // flag after a success; without a configuration the given line and false.
    template <typename Op>
    bool ruleOperation(const char* missingText, Op&& op);

    std::mutex m_packetMutex;
    std::deque<RVPacket> m_packets;
    std::shared_ptr<ZelRVDataConfig> m_pDataConfigPtr;
    std::atomic<int> m_state{0};

private:
    ParseEventCallBack m_eventCallBack;
    std::atomic<IZelStreamIO*> m_input{nullptr};
};

} // namespace OndraSDK
