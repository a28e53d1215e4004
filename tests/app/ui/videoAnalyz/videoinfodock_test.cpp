// The video information dock over a real video model: which rows show and what they read,
// the unit switches, clearing, and stream information at the limits of its fields.
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/ui/videoAnalyz/videoinfodock.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "core/settings/basesetting.h"
#include "core/tags/colortags.h"
#include "platform/brandkit/brandkit.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QLocale>

#include <climits>
#include <functional>

using namespace Tarvik;

namespace {

class VideoInfoDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixes the decimal point, which the expected texts such as 25.0 and 328.0840 rely on.
        QLocale::setDefault(QLocale::c());
        // The units are set through temporary objects and outlast them, so they are shared by all
        // tests of the program; hence they are set here and put back in TearDown.
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        InternationalSetting().setLengthUnit(InternationalSetting::Metre);
        m_dock.setMainTakedMaterialModel(&m_model);
        m_model.setFilePath(QStringLiteral("D:/videos/run1.hrv"));
        m_model.setTakedMaterial(new OfflinePicTakedMaterial(std::make_shared<OndraSDK::OndraAnalysisDataCallBack>()), 7,
                                 nullptr, true);
    }
    void TearDown() override
    {
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        InternationalSetting().setLengthUnit(InternationalSetting::Metre);
        // Removes the brand override that HiddenRowsAndDirections sets, also when that test ends
        // early.
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(std::nullopt);
    }

    static OndraSDK::StreamDataInfo fullInfo()
    {
        // The position and altitude are in 1/65536 of a degree or metre; the zoom, range and
        // direction are in 1/512 of their unit. The tests change one field at a time from this
        // complete recording.
        OndraSDK::StreamDataInfo info;
        // Seconds, shown as 00:01:30; at 25 frames a second they give the 2250 frames below.
        info.basicInfo.totalTime = 90;
        info.basicInfo.width = 640;
        info.basicInfo.height = 512;
        info.basicInfo.frameRate = 25;
        info.basicInfo.frameTotal = 2250;
        info.deviceInfo.shootTime = 1700000000;
        info.deviceInfo.model = "TX-640";
        info.deviceInfo.serialNumber = "SN0042";
        // 1024 / 512 is the 2.00 shown as optical zoom.
        info.deviceInfo.digitalZoom = 1024;
        // A calibration value of the camera beside the lens factor, not shown.
        info.deviceInfo.opticsRatio = 512 * 512;
        // 12800 / 512 = 25.0 and 51200 / 512 = 100.0 degrees Celsius.
        info.deviceInfo.rangeLow = 12800;
        info.deviceInfo.rangeHigh = 51200;
        info.deviceInfo.longitude = int32_t(116.4 * 65536);
        info.deviceInfo.latitude = int32_t(39.9 * 65536);
        // 6553600 / 65536 = 100 metres.
        info.deviceInfo.altitude = 6553600;
        info.deviceInfo.direction = 45 * 512;
        return info;
    }

    bool shown(VideoInfoDock::Row row) const
    {
        // isHidden tells whether the label itself was hidden. isVisible would be false throughout,
        // because the dock is not put on the screen here. A row counts as shown only when both its
        // title and its value are.
        return !m_dock.titleLabel(row)->isHidden() && !m_dock.valueLabel(row)->isHidden();
    }
    QString value(VideoInfoDock::Row row) const { return m_dock.valueLabel(row)->text(); }

    void prepare(const std::function<void(OndraSDK::StreamDataInfo&)>& change)
    {
        // Starts from the full recording each time, so a change made for one case doesn't carry
        // over. The dock itself is kept, so a text it failed to renew would show in the next case.
        OndraSDK::StreamDataInfo info = fullInfo();
        change(info);
        // The model must hold the new information before onVideoPrepared, which is given no data
        // of its own.
        m_model.setStreamInfo(info);
        m_dock.onVideoPrepared();
    }

    // Declared before the dock and therefore destroyed after it, so the dock's model exists as
    // long as the dock does.
    VideoTakedMaterialModel m_model;
    VideoInfoDock m_dock;
};

} // namespace

TEST_F(VideoInfoDockTest, RowsOfAFullRecording)
{
    prepare([](OndraSDK::StreamDataInfo&) {});
    EXPECT_EQ(m_dock.fileNameLabel()->text(), QStringLiteral("run1.hrv"));
    // The expected text goes through local time as well, so the check holds in any time zone.
    EXPECT_EQ(value(VideoInfoDock::ShootTime), QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC)
                                                   .toLocalTime()
                                                   .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // A no-break space keeps the number and its unit on one line.
    EXPECT_EQ(value(VideoInfoDock::TempRange), QStringLiteral("25.0~100.0\u00A0") + temperatureUnitSymbol(0));
    EXPECT_EQ(value(VideoInfoDock::Altitude), QStringLiteral("100.0000\u00A0m"));
    // The direction in the library's words.
    EXPECT_EQ(value(VideoInfoDock::Direction), QStringLiteral("East of north 45.0°"));
    // The literal above pins the wording; this pins that the dock agrees with the shared function
    // for 45 degrees.
    EXPECT_EQ(value(VideoInfoDock::Direction), compassDirectionText(45));
    EXPECT_EQ(value(VideoInfoDock::OpticalZoom), QStringLiteral("2.00"));
    // Translated in the dock's own context, so the expectation follows whatever text is installed
    // for that key.
    EXPECT_EQ(value(VideoInfoDock::Fps), QStringLiteral("25") + VideoInfoDock::tr("frameName"));
    EXPECT_EQ(value(VideoInfoDock::FrameCount), QStringLiteral("2250"));
    EXPECT_EQ(value(VideoInfoDock::TotalTime), QStringLiteral("00:01:30"));
    EXPECT_EQ(value(VideoInfoDock::DeviceModel), QStringLiteral("TX-640"));
    EXPECT_EQ(value(VideoInfoDock::SerialNo), QStringLiteral("SN0042"));
    // Also covers rows whose text isn't read above, such as Gps.
    for (int row = 0; row < VideoInfoDock::RowCount; ++row)
        EXPECT_TRUE(shown(VideoInfoDock::Row(row))) << row;

    // A unit switch shows the kept range anew without reopening.
    InternationalSetting().setTempUnit(InternationalSetting::Fahrenheit);
    // 25 * 1.8 + 32 = 77 and 100 * 1.8 + 32 = 212, converted from the range already held, with no
    // new stream information.
    m_dock.onUpdateTempUnit();
    EXPECT_EQ(value(VideoInfoDock::TempRange), QStringLiteral("77.0~212.0\u00A0") + temperatureUnitSymbol(2));
    InternationalSetting().setLengthUnit(InternationalSetting::Foot);
    // The length unit is taken up by preparing again; 100 / 0.3048 = 328.0840 feet.
    m_dock.onVideoPrepared();
    EXPECT_EQ(value(VideoInfoDock::Altitude), QStringLiteral("328.0840\u00A0") + lengthUnitSymbol(1));

    m_dock.clear();
    // Without a video the file name falls back to a word, while the row values below become empty.
    EXPECT_EQ(m_dock.fileNameLabel()->text(), VideoInfoDock::tr("Unknown"));
    for (int row = 0; row < VideoInfoDock::RowCount; ++row)
        EXPECT_TRUE(value(VideoInfoDock::Row(row)).isEmpty()) << row;
}

TEST_F(VideoInfoDockTest, HiddenRowsAndDirections)
{
    // Each case changes the full recording in one respect and checks a single row.
    struct Case {
        const char* name;
        std::function<void(OndraSDK::StreamDataInfo&)> change;
        VideoInfoDock::Row row;
        bool shown;
        QString text; // empty: not checked
    };
    // Zero means different things by field: a longitude or latitude of 0 hides the position, but a
    // direction of 0 is due north and just the negative value hides that row. 300 degrees reads as
    // 360 - 300 = 60 west of north, and a full 360 keeps the row with the unknown text. A zoom of
    // 256 / 512 gives 0.50, and 25 hours are not wrapped at a day.
    const Case cases[] = {
        {"no longitude", [](auto& i) { i.deviceInfo.longitude = 0; }, VideoInfoDock::Gps, false, {}},
        {"no latitude", [](auto& i) { i.deviceInfo.latitude = 0; }, VideoInfoDock::Gps, false, {}},
        {"latitude 91", [](auto& i) { i.deviceInfo.latitude = 91 * 65536; }, VideoInfoDock::Gps, false, {}},
        {"no direction", [](auto& i) { i.deviceInfo.direction = -512; }, VideoInfoDock::Direction, false, {}},
        {"due east", [](auto& i) { i.deviceInfo.direction = 90 * 512; }, VideoInfoDock::Direction, true,
         QStringLiteral("East")},
        {"due north", [](auto& i) { i.deviceInfo.direction = 0; }, VideoInfoDock::Direction, true,
         QStringLiteral("North")},
        {"west of north", [](auto& i) { i.deviceInfo.direction = 300 * 512; }, VideoInfoDock::Direction, true,
         QStringLiteral("West of north 60.0°")},
        {"full circle", [](auto& i) { i.deviceInfo.direction = 360 * 512; }, VideoInfoDock::Direction, true,
         VideoInfoDock::tr("Unknown")},
        {"no range", [](auto& i) { i.deviceInfo.rangeLow = i.deviceInfo.rangeHigh = 0; }, VideoInfoDock::TempRange,
         false, {}},
        {"no serial", [](auto& i) { i.deviceInfo.serialNumber.clear(); }, VideoInfoDock::SerialNo, false, {}},
        // The calibration value beside it is no zoom.
        {"no lens factor", [](auto& i) { i.deviceInfo.digitalZoom = 0; }, VideoInfoDock::OpticalZoom, false, {}},
        {"a half lens", [](auto& i) { i.deviceInfo.digitalZoom = 256; }, VideoInfoDock::OpticalZoom, true,
         QStringLiteral("0.50")},
        {"no shooting time", [](auto& i) { i.deviceInfo.shootTime = 0; }, VideoInfoDock::ShootTime, false, {}},
        {"the no-time marker", [](auto& i) { i.deviceInfo.shootTime = kNoTimeValue; }, VideoInfoDock::ShootTime,
         false, {}},
        {"no duration", [](auto& i) { i.basicInfo.totalTime = 0; }, VideoInfoDock::TotalTime, false, {}},
        {"25 hours", [](auto& i) { i.basicInfo.totalTime = 25 * 3600; }, VideoInfoDock::TotalTime, true,
         QStringLiteral("25:00:00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.change);
        EXPECT_EQ(shown(c.row), c.shown);
        // Hidden rows leave the text empty and are checked for visibility alone.
        if (!c.text.isEmpty())
            EXPECT_EQ(value(c.row), c.text);
    }
    // The neutral brand hides the direction.
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(true);
    // Prepared again so that the rows are worked out under the override; the unchanged recording
    // has a direction, so the brand alone hides it.
    prepare([](auto&) {});
    EXPECT_FALSE(shown(VideoInfoDock::Direction));
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(false);
    // Without a device model the row shows a dash: neither a blank value nor the model of
    // the video shown before.
    prepare([](auto& i) { i.deviceInfo.model.clear(); });
    EXPECT_TRUE(shown(VideoInfoDock::DeviceModel));
    EXPECT_EQ(value(VideoInfoDock::DeviceModel), QStringLiteral("-"));
    BrixControl::CLabel* model = m_dock.valueLabel(VideoInfoDock::DeviceModel);
    // The dock was not laid out on a screen, so the label gets a size here, at least 20 by 16
    // pixels, to have room to draw in.
    model->resize(model->sizeHint().expandedTo(QSize(20, 16)));
    const QImage drawn = model->grab().toImage();
    int inked = 0;
    // The corner pixel stands for the background, and any pixel of another colour counts as drawn.
    // This catches a label that holds the dash but doesn't paint it.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            inked += drawn.pixelColor(x, y) != drawn.pixelColor(0, 0) ? 1 : 0;
    EXPECT_GT(inked, 0) << "the device model's value draws nothing";
}

TEST_F(VideoInfoDockTest, FieldsAtTheirLimitsAndHostileTexts)
{
    const std::string longText(10000, 'x');
    const std::string markup = "<b>bold</b><img src=x>";
    // The bytes FF and FE occur in no valid UTF-8 text; the explicit length of 4 takes them in as
    // they are.
    const std::string invalid = std::string("ab\xff\xfe", 4);
    // Two limits and three texts give six recordings. Most fields carry no expectation of their
    // own: the dock has to get through preparing them.
    for (int32_t word : {INT32_MIN, INT32_MAX}) {
        for (const std::string& text : {longText, markup, invalid}) {
            prepare([&](OndraSDK::StreamDataInfo& i) {
                // As unsigned values the two limits become 2147483648 and 2147483647.
                i.basicInfo.totalTime = uint32_t(word);
                i.basicInfo.width = uint32_t(word);
                i.basicInfo.height = uint32_t(word);
                i.basicInfo.frameRate = uint32_t(word);
                i.basicInfo.frameTotal = uint32_t(word);
                i.deviceInfo.shootTime = word;
                i.deviceInfo.digitalZoom = word;
                i.deviceInfo.rangeLow = word;
                i.deviceInfo.rangeHigh = word;
                // Divided by 65536 these are about -32768 and 32768 degrees.
                i.deviceInfo.longitude = word;
                i.deviceInfo.latitude = word;
                i.deviceInfo.altitude = word;
                i.deviceInfo.direction = word;
                i.deviceInfo.model = text;
                i.deviceInfo.serialNumber = text;
            });
            // Plain text makes the label show the tags as characters instead of formatting them or
            // looking for the image. With the default automatic format, Qt could take such a text
            // for rich text.
            EXPECT_EQ(m_dock.valueLabel(VideoInfoDock::DeviceModel)->textFormat(), Qt::PlainText);
            EXPECT_EQ(m_dock.valueLabel(VideoInfoDock::SerialNo)->textFormat(), Qt::PlainText);
            EXPECT_EQ(m_dock.fileNameLabel()->textFormat(), Qt::PlainText);
            EXPECT_FALSE(shown(VideoInfoDock::Gps)); // beyond the globe
        }
    }
}
