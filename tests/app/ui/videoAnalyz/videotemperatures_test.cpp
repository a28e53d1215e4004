// The temperatures the video page shows, against values worked out from the clip's raw
// samples: a clip whose hottest and coldest spots and hot block change from frame to frame is
// played and sought, and the frame's whole-picture maximum and minimum and the rectangle's
// maximum, minimum and average are those of the frame on the screen; the whole-file
// statistics give every frame's values to the curves of both rules.
#include "app/control/material/rule.h"
#include "app/control/material/takedmaterial.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/PublicChart/View/sourcedatamodel.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "tests/app/ui/videoAnalyz/video_manager_fixture.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Tarvik;

namespace {

constexpr int kW = 64;
constexpr int kH = 48;
constexpr uint32_t kFrames = 30;

// The radiometric chain of the clips worked backwards, written here from the model's formulas:
// calibration constants, the air of half the rules' distance before and behind a window that
// lets everything through, the rules' emissivity and reflected temperature.
double celsiusOfRaw(double raw)
{
    const OndraScene::CalibrationConstants k;
    const auto signal = [&k](double celsius) {
        return k.R1 / (k.R2 * (std::exp(k.B / (celsius + 273.15)) - k.F)) - k.O;
    };
    const double ambient = 25.0;
    const double humidity = 0.5;
    const double emissivity = std::lround(0.95 * 65536) / 65536.0;
    const double reflected = 20.0;
    const double half = 1.0; // of the 2 m distance
    const double water = humidity * std::exp(1.5587 + 0.06939 * ambient - 0.00027816 * ambient * ambient +
                                             0.00000068455 * ambient * ambient * ambient);
    const double tau = 1.9 * std::exp(-std::sqrt(half) * (0.006569 - 0.002276 * std::sqrt(water))) +
                       (1.0 - 1.9) * std::exp(-std::sqrt(half) * (0.01262 - 0.00667 * std::sqrt(water)));
    const double tau1 = tau;
    const double tau2 = tau;
    const double irt = 1.0;
    const double object = (raw - (1.0 - emissivity) * tau1 * irt * tau2 * signal(reflected) -
                           (1.0 - tau1) * irt * tau2 * signal(ambient) - (1.0 - irt) * tau2 * signal(ambient) -
                           (1.0 - tau2) * signal(ambient)) /
                          (emissivity * tau1 * irt * tau2);
    return k.B / std::log(k.R1 / (k.R2 * (object + k.O)) + k.F) - 273.15;
}

struct Stats
{
    double max = -std::numeric_limits<double>::infinity();
    double min = std::numeric_limits<double>::infinity();
    double avg = 0.0;
};

// A rule's statistics over the inclusive pixel box of frame k, from the frame's raw samples.
Stats statsOf(uint32_t frame, int x0, int y0, int x1, int y1)
{
    const OndraSDK::RawDataInfo raw = videotest::sceneRaw(videotest::varyingSceneOf(kW, kH, frame), kW, kH);
    const uint8_t* bytes = raw.data.bytes();
    Stats s;
    double sum = 0.0;
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const size_t at = (size_t(y) * kW + size_t(x)) * 2;
            const double t = celsiusOfRaw(double(bytes[at] | (bytes[at + 1] << 8)));
            s.max = std::max(s.max, t);
            s.min = std::min(s.min, t);
            sum += t;
            ++n;
        }
    }
    s.avg = sum / n;
    return s;
}

Stats wholePicture(uint32_t frame) { return statsOf(frame, 0, 0, kW - 1, kH - 1); }
Stats rectangle(uint32_t frame) { return statsOf(frame, kW / 6, kH / 5, kW / 3, kH / 3); }

constexpr double kTolerance = 0.05;

class VideoTemperatureTest : public VideoManagerTest
{
protected:
    // The shown frame's whole-picture maximum and minimum and the rectangle's three values.
    void expectShownFrame(uint32_t frame)
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        TakedMaterial* material = model()->getTakedMaterial();
        ASSERT_NE(material, nullptr);
        Rule* global = material->getGlobalRule();
        Rule* rect = material->getRule(1);
        ASSERT_NE(global, nullptr);
        ASSERT_NE(rect, nullptr);
        const Stats whole = wholePicture(frame);
        const Stats box = rectangle(frame);
        EXPECT_NEAR(global->getRuleResult().fMaxTemp, whole.max, kTolerance);
        EXPECT_NEAR(global->getRuleResult().fMinTemp, whole.min, kTolerance);
        EXPECT_NEAR(rect->getRuleResult().fMaxTemp, box.max, kTolerance);
        EXPECT_NEAR(rect->getRuleResult().fMinTemp, box.min, kTolerance);
        EXPECT_NEAR(rect->getRuleResult().fAvgTemp, box.avg, kTolerance);
    }

    bool seekAndWait(int frame)
    {
        m_manager->onJumpTo(frame);
        return waitFor([&] { return !m_manager->frameGate().seekPending() && model()->currentFrame() == frame; }) &&
               drainPosts();
    }
};

} // namespace

// The reference itself: the scene's own temperatures come back from the raw samples, and
// neighbouring frames differ in every value compared below (a value of the frame before shows).
TEST(VideoTemperatureReference, RawSamplesGiveTheScenesTemperaturesAndFramesDiffer)
{
    const OndraScene::Scene scene = videotest::varyingSceneOf(kW, kH, 7);
    const OndraSDK::RawDataInfo raw = videotest::sceneRaw(scene, kW, kH);
    double worst = 0.0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const size_t at = (size_t(y) * kW + size_t(x)) * 2;
            const double t = celsiusOfRaw(double(raw.data.bytes()[at] | (raw.data.bytes()[at + 1] << 8)));
            worst = std::max(worst, std::abs(t - OndraScene::expectedTemperature(scene, x, y)));
        }
    }
    EXPECT_LT(worst, 0.05);
    for (uint32_t k = 1; k < kFrames; ++k) {
        const Stats a = wholePicture(k - 1), b = wholePicture(k), c = rectangle(k - 1), d = rectangle(k);
        EXPECT_GT(std::abs(a.max - b.max), 0.5) << k;
        EXPECT_GT(std::abs(a.min - b.min), 0.2) << k;
        EXPECT_GT(std::abs(c.max - d.max), 0.5) << k;
        EXPECT_GT(std::abs(c.min - d.min), 0.5) << k;
        EXPECT_GT(std::abs(c.avg - d.avg), 0.5) << k;
    }
    // The rectangle rule one pixel beside its place reads other values.
    const Stats box = rectangle(7);
    const Stats lower = statsOf(7, kW / 6, kH / 5 + 1, kW / 3, kH / 3 + 1);
    const Stats right = statsOf(7, kW / 6 + 1, kH / 5, kW / 3 + 1, kH / 3);
    EXPECT_GT(std::abs(box.avg - lower.avg), 0.5);
    EXPECT_GT(std::abs(box.min - lower.min), 0.5);
    EXPECT_GT(std::abs(box.avg - right.avg), 0.5);
    EXPECT_GT(std::abs(box.max - right.max), 0.5);
}

TEST_F(VideoTemperatureTest, ThePlayedAndTheSoughtFrameShowTheirOwnTemperatures)
{
    const QString clip = m_dir.filePath(QStringLiteral("varying.hrv"));
    ASSERT_TRUE(videotest::writeVaryingSceneVideo(clip, kW, kH, 25, kFrames));
    ASSERT_TRUE(openAndWait(clip));
    ASSERT_EQ(model()->frameTotal(), int(kFrames));

    // Played to the end: the last frame's values.
    m_manager->onPlayVideo();
    ASSERT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayFinished));
    ASSERT_TRUE(waitFor([&] { return model()->currentFrame() == int(kFrames) - 1; }));
    ASSERT_TRUE(drainPosts());
    expectShownFrame(kFrames - 1);

    // Sought backwards and forwards, paused: the frame sought.
    m_manager->onPausePlayVideo();
    for (int frame : {11, 3, 20}) {
        ASSERT_TRUE(seekAndWait(frame)) << frame;
        expectShownFrame(uint32_t(frame));
    }
}

TEST_F(VideoTemperatureTest, WholeFileStatisticsGiveEveryFramesValuesToBothRulesCurves)
{
    const QString clip = m_dir.filePath(QStringLiteral("varying.hrv"));
    ASSERT_TRUE(videotest::writeVaryingSceneVideo(clip, kW, kH, 25, kFrames));
    m_manager->onShowOrHideCurve(true);
    size_t frames = 0;
    m_manager->setStatisticsProbe([&](size_t n) { frames += n; });
    ASSERT_TRUE(openAndWait(clip));
    ASSERT_TRUE(waitFor([&] { return frames >= kFrames; }, 30000));
    ASSERT_TRUE(drainPosts());
    publicchartwork::SourceDataModel* curve = m_manager->playerWidget()->sequenceChart()->model();
    ASSERT_NE(curve, nullptr);
    const std::string image = QCoreApplication::translate("QObject", "Image").toStdString();
    const struct
    {
        std::string name;
        Stats (*reference)(uint32_t);
    } rules[] = {{image, wholePicture}, {"rule1", rectangle}};
    const auto& values = curve->seriesValues();
    for (const auto& rule : rules) {
        const char* kinds[] = {"maximum", "minimum", "average"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(rule.name + " " + kinds[i]);
            const auto series = values.find(publicchartwork::makeSeriesKey(rule.name, i));
            ASSERT_NE(series, values.end());
            ASSERT_GE(series->second.size(), size_t(kFrames));
            // The frame farthest from its reference.
            double worst = -1.0;
            uint32_t worstFrame = 0;
            for (uint32_t k = 0; k < kFrames; ++k) {
                const Stats expected = rule.reference(k);
                const double wanted = i == 0 ? expected.max : i == 1 ? expected.min : expected.avg;
                const double off = std::abs(series->second[k] - wanted);
                if (!(off <= worst)) {
                    worst = off;
                    worstFrame = k;
                }
            }
            EXPECT_LE(worst, kTolerance) << "frame " << worstFrame << ": " << series->second[worstFrame];
        }
    }
}
