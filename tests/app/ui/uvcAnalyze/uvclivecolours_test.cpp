// The live preview on a simulated camera showing a 70 °C disc on a 23 °C scene, in Auto and
// Manual with the linear and the histogram mapping, in °C and °F: the colour bar's texts are
// read against the frame's measured minimum and maximum (and the manual window), and the
// drawn pixels of the disc and the background against the ends of the palette the bar shows.
#include "app/control/usb/usbdevice.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/uvcAnalyze/uvcanalyzecentralwidget.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_window.h"

#include <QImage>
#include <QRegularExpression>

#include <cmath>

namespace {

using namespace Tarvik;

constexpr int kWidth = 256, kHeight = 192;
constexpr int kDiscX = 128, kDiscY = 96;
constexpr double kDisc = 70.0, kBackground = 23.0;
constexpr double kWindowLow = 10.0, kWindowHigh = 60.0;

class LiveColours : public UvcLive::LiveWindow
{
protected:
    void TearDown() override
    {
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        UvcLive::LiveWindow::TearDown();
    }
};

// The number a bar end shows ("158.0°F" gives 158.0); NaN without one.
double shownNumber(const QString& text)
{
    const QRegularExpressionMatch number = QRegularExpression(QStringLiteral("-?\\d+(\\.\\d+)?")).match(text);
    return number.hasMatch() ? number.captured(0).toDouble() : std::nan("");
}

TEST_F(LiveColours, TheBarAndThePictureShowTheRangeTheFrameIsColouredWith)
{
    VexSim::Scene scene;
    scene.ambient = kBackground;
    scene.hotSpot = OndraScene::HotSpot{kDiscX, kDiscY, 60, 0, 0, kDisc};
    cameraScene = scene;
    plugCamera(kWidth, kHeight);
    ASSERT_TRUE(connectCamera());
    ASSERT_TRUE(pushFrames(3));
    UvcTakedMaterialModel* model = mag->liveModel();
    PseudoColorBarWidget* bar = mag->centralWidget()->previewWidget()->pseudoColorBar();
    ASSERT_NE(bar, nullptr);

    struct Case {
        const char* name;
        AgcMode mode;
        int algorithm; // 0 linear, 1 histogram
        int unit;      // InternationalSetting's unit
    };
    const Case cases[] = {
        {"Auto, Linear, °C", AgcAuto, 0, InternationalSetting::Celsius},
        {"Auto, Histogram, °C", AgcAuto, 1, InternationalSetting::Celsius},
        {"Manual, Linear, °C", AgcManual, 0, InternationalSetting::Celsius},
        {"Manual, Histogram, °C", AgcManual, 1, InternationalSetting::Celsius},
        {"Auto, Histogram, °F", AgcAuto, 1, InternationalSetting::Fahrenheit},
        {"Manual, Histogram, °F", AgcManual, 1, InternationalSetting::Fahrenheit},
        {"Auto, Linear, °F", AgcAuto, 0, InternationalSetting::Fahrenheit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InternationalSetting().setTempUnit(InternationalSetting::TempUnitEnum(c.unit));
        mag->onAlgorithmChanged(c.algorithm);
        mag->onAGCModeChanged(c.mode);
        if (c.mode == AgcManual)
            mag->onAGCValueChaned(kWindowLow, kWindowHigh);
        // The settings reach the frames the player takes after them.
        ASSERT_TRUE(pushFrames(6));

        // The frame's own extremes, as the rules measure them.
        const RuleResult global = model->getGlobalRuleResult();
        ASSERT_NEAR(global.fMaxTemp, kDisc, 0.1);
        ASSERT_NEAR(global.fMinTemp, kBackground, 0.1);
        // The bar spans the range the frame is coloured with: in Auto the frame's minimum and
        // maximum, in Manual the window (widened to the frame's extremes beyond it).
        const double top = c.mode == AgcAuto ? global.fMaxTemp : std::max<double>(global.fMaxTemp, kWindowHigh);
        const double bottom = c.mode == AgcAuto ? global.fMinTemp : std::min<double>(global.fMinTemp, kWindowLow);
        EXPECT_NEAR(shownNumber(bar->maxTempText()), convertTemperature(top, 0, c.unit), 0.051) << bar->maxTempText().toStdString();
        EXPECT_NEAR(shownNumber(bar->minTempText()), convertTemperature(bottom, 0, c.unit), 0.051) << bar->minTempText().toStdString();
        EXPECT_TRUE(bar->maxTempText().endsWith(c.unit == InternationalSetting::Celsius ? QStringLiteral("°C") : QStringLiteral("°F")))
            << bar->maxTempText().toStdString();

        // The palette's two ends as its bar draws them (hot at the top).
        const QImage strip = model->getPseudoColorQImage();
        ASSERT_FALSE(strip.isNull());
        const QRgb hot = strip.pixel(strip.width() / 2, 0);
        const QRgb cold = strip.pixel(strip.width() / 2, strip.height() - 1);
        ASSERT_NE(hot, cold);
        const QImage shown = model->getDisplayQImage();
        ASSERT_EQ(shown.size(), QSize(kWidth, kHeight));
        const QRgb disc = shown.pixel(kDiscX, kDiscY);
        const QRgb background = shown.pixel(8, 8);
        // The disc is the frame's maximum and above the manual window: the hot end always.
        EXPECT_EQ(disc, hot) << std::hex << disc << " hot " << hot << " cold " << cold;
        if (c.mode == AgcManual && c.algorithm == 0) {
            // A linear window of 10 .. 60 puts 23 °C inside the palette.
            EXPECT_NE(background, cold) << std::hex << background;
            EXPECT_NE(background, hot) << std::hex << background;
        } else {
            // Auto spreads the palette over the frame; the histogram mapping puts the lowest
            // level that occurs at the cold end, also within a set window.
            EXPECT_EQ(background, cold) << std::hex << background << " hot " << hot << " cold " << cold;
        }
    }
}

} // namespace
