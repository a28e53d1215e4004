// The export cache: the frame ring, the work and progress, and the producer/consumer stress.
#include "app/control/analysis/export/TempMartixInfoCache.h"
#include "tests/app/control/analysis/export/export_fixture.h"

#include <thread>

using namespace Tarvik;

// The ring holds 100 frames. A refused push must leave the frame with the caller, who can offer
// the same one again once a pop has freed a slot.
TEST_F(TempExportTest, RingRefusesTheHundredAndFirstFrameAndReleasesIt)
{
    TempMartixInfoCache cache;
    EXPECT_TRUE(cache.isEmpty());
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(cache.pushMatrixFrame(ExportFixtures::frame(std::to_string(i), {})));
    EXPECT_FALSE(cache.isEmpty());
    auto extra = ExportFixtures::frame("extra", {});
    EXPECT_FALSE(cache.pushMatrixFrame(extra));
    // A count of 1 shows that the ring kept no reference to the refused frame.
    EXPECT_EQ(extra.use_count(), 1);
    std::shared_ptr<TempMartixInfo> out;
    ASSERT_TRUE(cache.popMatrixFrame(out));
    EXPECT_EQ(out->timeText, "0");
    EXPECT_TRUE(cache.pushMatrixFrame(extra));
    EXPECT_FALSE(cache.isExportFinished());
    // A failed pop leaves out untouched, so after the loop it still holds the last frame taken.
    while (cache.popMatrixFrame(out)) {
    }
    EXPECT_EQ(out->timeText, "extra");
    cache.markEndReceived();
    EXPECT_TRUE(cache.isExportFinished());
}

TEST_F(TempExportTest, RingRefusesFramesBeyondItsPointBudgetButAlwaysTakesOne)
{
    TempMartixInfoCache cache;
    // 12 million points (144 MB) each: the first fits alone, the second would pass 256 MiB.
    auto big = [] {
        auto record = std::make_shared<RuleStatistics>();
        record->ruleId = 1;
        record->points.resize(12'000'000);
        return ExportFixtures::frame("big", {record});
    };
    EXPECT_TRUE(cache.pushMatrixFrame(big()));
    // Two such frames make 288 million bytes, above the 268,435,456 of 256 MiB.
    EXPECT_FALSE(cache.pushMatrixFrame(big()));
    std::shared_ptr<TempMartixInfo> out;
    ASSERT_TRUE(cache.popMatrixFrame(out));
    // Dropping the popped frame frees its points before the next big one is allocated.
    out.reset();
    EXPECT_TRUE(cache.pushMatrixFrame(big()));
}

TEST_F(TempExportTest, WorkLastFrameAndProgress)
{
    TempMartixInfoCache cache;
    VideoTempExportInfo range;
    range.firstFrame = 10;
    range.lastFrame = 20;
    range.totalFrameCount = 300;
    range.ruleIdVec = {1, 2};
    cache.setVideoTempExportInfo(range);
    // The end of the range is exclusive: frames 10 to 19 are 10 steps, and 3 more make 13.
    EXPECT_EQ(cache.work(), 13);
    EXPECT_FALSE(cache.isLastExportFrame(18));
    EXPECT_TRUE(cache.isLastExportFrame(19));

    VideoTempExportInfo curves;
    curves.exportKind = 1;
    curves.allFrames = true;
    curves.totalFrameCount = 250;
    curves.selectedCurveIDMap = {{1, {0, 1, 2}}, {2, {0, 1, 2}}};
    cache.setVideoTempExportInfo(curves);
    // With allFrames the total count sets the range: 250 frames and 3 more steps, with 249 as the
    // last frame.
    EXPECT_EQ(cache.work(), 253);
    EXPECT_FALSE(cache.isLastExportFrame(248));
    EXPECT_TRUE(cache.isLastExportFrame(249));

    // The first argument decides whether the result is capped: 12 of 10 gives 100 with 0 but 120
    // with 2. Fractions are cut off, so 1 of 253 gives 0.
    EXPECT_EQ(TempMartixInfoCache::progressPercent(0, 12, 10), 100);
    EXPECT_EQ(TempMartixInfoCache::progressPercent(0, 5, 10), 50);
    EXPECT_EQ(TempMartixInfoCache::progressPercent(2, 12, 10), 120);
    EXPECT_EQ(TempMartixInfoCache::progressPercent(1, 1, 253), 0);
}

TEST_F(TempExportTest, EmptyDescriptionsStartNoWriter)
{
    TempMartixInfoCache cache;
    Quillon::setLastError(0, 0);
    EXPECT_FALSE(cache.createMatrixThread(outPath("m.csv")));
    EXPECT_EQ(Quillon::lastErrorCode().code, 12338);
    // Cleared again because the matrix call has just set 12338, while the curve call is expected
    // to fail without setting a code.
    Quillon::setLastError(0, 0);
    EXPECT_FALSE(cache.createCurveThread(outPath("c.csv")));
    EXPECT_EQ(Quillon::lastErrorCode().code, 0);
    EXPECT_FALSE(cache.createCurveThread(outPath("c.csv"), LiveCurveData{}));
}

// With 100 slots the ring is refilled about a thousand times, so both the full and the empty case
// can come up while two threads work on it.
TEST_F(TempExportTest, ProducerAndConsumerPassAHundredThousandFramesInOrder)
{
    TempMartixInfoCache cache;
    constexpr int kFrames = 100000;
    std::thread producer([&cache] {
        for (int i = 0; i < kFrames; ++i) {
            auto f = std::make_shared<TempMartixInfo>();
            f->timeText = std::to_string(i);
            while (!cache.pushMatrixFrame(f))
                std::this_thread::yield();
        }
        // Marked only after the last push. Without it the consumer's loop would never end.
        cache.markEndReceived();
    });
    int expected = 0;
    bool inOrder = true;
    std::shared_ptr<TempMartixInfo> out;
    while (!cache.isExportFinished()) {
        // A failed pop only means that the ring is empty for now; isExportFinished decides when to
        // stop.
        if (cache.popMatrixFrame(out)) {
            // One lost, repeated or swapped frame turns this false for good. Frames missing at the
            // very end show up only in the count below.
            inOrder = inOrder && out->timeText == std::to_string(expected);
            ++expected;
        } else {
            std::this_thread::yield();
        }
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(expected, kFrames);
}
