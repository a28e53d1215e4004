#include "rvplayModule/dataConfig/ZelRVDataConfig.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace OndraSDK;

namespace {

void quietHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

// Four threads share one configuration: rule edits, counters, gain settings and whole-record
// copies. Each thread's work is fixed, so the totals are exact.
TEST(DataConfigThreads, FourThreadsStayConsistent)
{
    const QtMessageHandler previous = qInstallMessageHandler(&quietHandler);
    constexpr int kIterations = 100000;
    ZelRVDataConfig config;
    MeasureRule global;
    global.type = 1;
    global.name = "Global";
    config.addNormalMeasureInfo(global);

    std::atomic<uint64_t> takenFrames{0};
    std::atomic<uint64_t> takenKilobytes{0};
    std::atomic<int> badSnapshots{0};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        MeasureRule r;
        r.type = 2;
        for (int i = 0; i < kIterations; ++i) {
            r.id = 1 + i % 5;
            if (i % 2 == 0)
                config.addNormalMeasureInfo(r);
            else
                config.delNormalMeasureInfo(r);
            if (i % 1000 == 0)
                config.setRulesEdited();
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < kIterations; ++i) {
            config.addDeviceFrame();
            config.addReceivedBytes(2048);
            config.countDecoded();
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < kIterations; ++i) {
            takenFrames += config.takeDeviceFrames();
            takenKilobytes += config.takeReceivedKilobytes();
            config.setManualAGCRange(i % 100, i % 100 + 1);
        }
    });
    threads.emplace_back([&] {
        uint64_t lastDecoded = 0;
        for (int i = 0; i < kIterations; ++i) {
            const RVDataSettings s = config.settings();
            // The two bounds are always written together.
            if (s.imageISPParams.agcHighTemperature != 0
                && s.imageISPParams.agcHighTemperature - s.imageISPParams.agcLowTemperature != 8192)
                ++badSnapshots;
            const uint64_t decoded = config.decoderStatics().decodedFrames;
            if (decoded < lastDecoded)
                ++badSnapshots;
            lastDecoded = decoded;
            if (config.measureRuleInfo().rules.size() > ZelRVDataConfig::kMaxNormalRules)
                ++badSnapshots;
        }
    });
    for (auto& t : threads)
        t.join();
    qInstallMessageHandler(previous);

    takenFrames += config.takeDeviceFrames();
    takenKilobytes += config.takeReceivedKilobytes();
    EXPECT_EQ(takenFrames.load(), uint64_t(kIterations));
    EXPECT_EQ(takenKilobytes.load(), uint64_t(kIterations) * 2);
    EXPECT_EQ(config.decoderStatics().decodedFrames, uint64_t(kIterations));
    EXPECT_EQ(badSnapshots.load(), 0);
    EXPECT_TRUE(config.rulesEdited());
    EXPECT_TRUE(config.agcByUser());
    EXPECT_EQ(config.measureRuleInfo().rules.front().name, "Global");
}
