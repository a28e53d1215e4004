/*
 * Checks, through base-class pointers, what an implementer inherits and what it replaces. One test
 * class leaves the raw resolution to the interface, the other derives from it and overrides just
 * that. Both report their destruction through a counter owned by the test.
 */
#include "rvrecorder/include/AddiInfoQuery.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The smallest implementer: answers nothing of its own, keeps the base resolution.
class EmptyQuery : public OndraRVR::AddiInfoQuery
{
public:
    // The counter is borrowed and written in the destructor, so it must outlive the object.
    explicit EmptyQuery(int* destroyed) : m_destroyed(destroyed) {}
    ~EmptyQuery() override { ++*m_destroyed; }
    OndraSDK::MeasureRuleInfo getMeasureRuleInfo() override { return {}; }
    OndraSDK::MeasureModelParameters getEnvironmentParam() override { return {}; }
    OndraSDK::TempInitParameters getTempInitParam() override { return {}; }
    OndraSDK::AGCParameters getAGCParam() override { return {}; }
    OndraSDK::ImagePaletteParameters getPaletteParam() override { return {}; }
    OndraSDK::DeviceInfo getDeviceParam() override { return {}; }
    int32_t getMeasureParamMode() override { return 2; }
    bool getAddiInfo(OndraSDK::SharedBlock&) override { return false; }

private:
    int* m_destroyed;
};

class SizedQuery : public EmptyQuery
{
public:
    using EmptyQuery::EmptyQuery;
    OndraSDK::mResolution getRawResolution() const override { return {640, 482}; }
};

} // namespace

TEST(AddiInfoQuery, DefaultRawResolutionIsZeroAndOverridesAreDispatched)
{
    int destroyed = 0;
    {
        // This class has no raw resolution of its own, so the 0 x 0 below is the base's answer.
        std::unique_ptr<OndraRVR::AddiInfoQuery> plain(new EmptyQuery(&destroyed));
        EXPECT_EQ(plain->getRawResolution().width, 0);
        EXPECT_EQ(plain->getRawResolution().height, 0);
        EXPECT_EQ(plain->getMeasureParamMode(), 2);

        // Its destruction runs ~EmptyQuery once, so the two objects together bring the counter to
        // 2.
        std::unique_ptr<OndraRVR::AddiInfoQuery> sized(new SizedQuery(&destroyed));
        EXPECT_EQ(sized->getRawResolution().width, 640);
        EXPECT_EQ(sized->getRawResolution().height, 482);
    }
    // Deleting through the base runs the implementer's destructor.
    EXPECT_EQ(destroyed, 2);
}
