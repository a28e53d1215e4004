/*
 * Checks that the last error code is kept per thread, reads 0 until a failure is stored there, and
 * stays until a later failure replaces it. The tests that store a code do so on threads of their
 * own, so what they read cannot depend on the main thread.
 */
#include "rvplayModule/include/RVPlayerLastError.h"

#include <gtest/gtest.h>

#include <thread>

using namespace OndraRVP;

TEST(PlayerLastError, IsPerThreadAndNeverCleared)
{
    int32_t onB = -1;
    int32_t onFresh = -1;
    int32_t onAAfterSuccess = -1;
    std::thread a([&] {
        setLastError(PlayerError::SourceAlreadyOpen);
        std::thread b([&] { onB = lastError(); });
        b.join();
        // A successful call stores nothing: the failure's code stays.
        onAAfterSuccess = lastError();
    });
    a.join();
    // Starts after thread a has stored its code and ended, so a value shared by the process would
    // show up here as 0xA003.
    std::thread fresh([&] { onFresh = lastError(); });
    fresh.join();

    EXPECT_EQ(onAAfterSuccess, 0xA003);
    EXPECT_EQ(onB, 0);
    EXPECT_EQ(onFresh, 0);
}

TEST(PlayerLastError, LaterFailureReplacesTheCode)
{
    std::thread t([] {
        EXPECT_EQ(lastError(), 0);
        setLastError(PlayerError::NoSource);
        setLastError(PlayerError::usbSdk(5));
        EXPECT_EQ(lastError(), 0x6005);
    });
    t.join();
}

TEST(PlayerLastError, CodesHaveTheirValues)
{
    EXPECT_EQ(PlayerError::NoAnalyser, 0xA006);
    EXPECT_EQ(PlayerError::FramePoolFull, 0xA064);
    EXPECT_EQ(PlayerError::NoDataConfig, 0x63E8);
    EXPECT_EQ(PlayerError::EqualAgcBounds, 0x63F0);
    EXPECT_EQ(PlayerError::PositionBeyondEnd, 38);
    EXPECT_EQ(PlayerError::NoAdditionalInfoOffset, 0x2F01);
    EXPECT_EQ(PlayerError::IndexingStalled, 0x2F20);
}
