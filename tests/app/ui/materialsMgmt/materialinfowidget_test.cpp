// The library window's information panel: rows from a file information record in the
// user's units, the language rule of the thermal resolution, the video rows, remark wrapping,
// clearing, the name and the warning page, and long values drawn whole at the panel's width.
#include "app/control/library/material/materialfileinfo.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceremark.h"
#include "app/ui/materialsMgmt/materialinfowidget.h"
#include "core/app/tserver.h"
#include "tests/app/control/material/material_fixtures.h"
#include "app/ui/settings/languagesettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/settings/basesetting.h"
#include "core/tags/colortags.h"
#include "core/units/units.h"
#include "platform/brandkit/brandkit.h"
#include "tests/support/graphics/graphics_test_support.h"
#include "tests/support/gui/program_sheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>

using namespace Tarvik;
using InfoRow = MaterialInfoWidget::Row;
using InfoPage = MaterialInfoWidget::Page;

namespace {

// Without a translator this is the key itself; while EnglishTexts is installed it is the English
// text. Expected values for tests in the program's look therefore have to be built after
// ProgramLook.
QString infoKey(const char* key)
{
    return QCoreApplication::translate("Tarvik::MaterialInfoWidget", key);
}

// A picture record of the kind with nothing else known.
MaterialFileRecord bareRecord(int kind)
{
    MaterialFileRecord record;
    record.kind = kind;
    // -1 is the value for no heading; the "direction -1" case expects a hidden row for it.
    record.direction = -1.0f;
    return record;
}

// The 64 by 48 picture has the 4:3 shape of the preview, and one flat colour lets a test recognise
// it by its centre pixel.
QImage filledImage(QColor colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Each test gets a new panel with metres, Celsius and an English start. These live in settings and
// in application-wide objects that outlast a test, so SetUp() sets them before the panel is built
// and TearDown() puts them back.
class MaterialInfoWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_locale = QLocale();
        // The C locale makes numbers formatted through the default locale the same on every
        // machine, with a decimal point as in "12.5000" and no group separators.
        QLocale::setDefault(QLocale::c());
        // The manager may already exist as a direct child of the application. One made here is
        // marked as the fixture's own, so that TearDown() deletes that one and leaves a shared one
        // alone.
        m_manager = qApp->findChild<SettingManager*>(
            QStringLiteral("SettingManager"), Qt::FindDirectChildrenOnly);
        if (!m_manager) {
            m_manager = new SettingManager(qApp);
            m_ownManager = true;
        }
        // Language and units are in place before the panel is built, so its construction already
        // meets the state the tests expect.
        startIn(31);
        setUnits(InternationalSetting::Metre, InternationalSetting::Celsius);
        m_panel = std::make_unique<MaterialInfoWidget>();
    }
    void TearDown() override
    {
        m_panel.reset();
        // An empty optional takes the override away, which differs from false: false would still
        // force the branded state on later tests.
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(std::nullopt);
        setUnits(InternationalSetting::Metre, InternationalSetting::Celsius);
        QSettings().remove(QStringLiteral("international/lang"));
        QSettings().remove(QStringLiteral("international/script"));
        if (m_ownManager)
            delete m_manager;
        QLocale::setDefault(m_locale);
    }
    // The language the program "started" in (31 English, 25 Chinese).
    void startIn(int language)
    {
        // The settings are written before the item is constructed, so that the new item finds the
        // language of the pretended start. ThermalResolutionByKindAndStartLanguage calls this
        // again for each case.
        QSettings().setValue(QStringLiteral("international/lang"), language);
        QSettings().setValue(QStringLiteral("international/script"), language == 25 ? 5 : 0);
        m_manager->insertSettingItem(new LanguageSettingItem(m_manager, m_dir.path()));
    }
    // Takes plain numbers so that case tables can hold them: lengths 0, 1 and 2 are metre, foot
    // and millimetre, temperatures 0, 1 and 2 are Celsius, Kelvin and Fahrenheit. The setting
    // object is a temporary, so the units must outlive it, and no signal of the server is sent
    // here.
    static void setUnits(int length, int temperature)
    {
        InternationalSetting international;
        international.setLengthUnit(InternationalSetting::MetricSystemEnum(length));
        international.setTempUnit(InternationalSetting::TempUnitEnum(temperature));
    }
    // The record is set directly, so the rows need no file at this path. The information object
    // ends with the call, while the unit change test later has the panel refill its rows; the
    // panel therefore cannot lean on the caller's object.
    void show(const MaterialFileRecord& record)
    {
        MaterialFileInfo info("/pictures/IR_0001.jpg", 0);
        info.setRecord(record);
        m_panel->showMaterialInfo(info);
    }
    // The tests count on this order of pages: 0 picture, 1 video, 2 empty and 3 warning.
    int currentPage() const
    {
        return m_panel->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex();
    }
    // Whether the row shows on every page that has it, with the text on each.
    void expectRow(InfoRow row, bool shown, const QString& value, const std::string& what) const
    {
        // Both pages are checked whichever kind of record was shown, so a row that exists on both
        // must be filled on the hidden page as well.
        for (InfoPage page : { MaterialInfoWidget::PicturePage, MaterialInfoWidget::VideoPage }) {
            QLabel* caption = m_panel->captionLabel(row, page);
            QLabel* label = m_panel->valueLabel(row, page);
            // A row that a page does not have gives a null label and is skipped. For a row missing
            // on both pages nothing would be checked at all.
            if (!label)
                continue;
            EXPECT_EQ(!caption->isHidden(), shown) << what << " page " << page;
            EXPECT_EQ(!label->isHidden(), shown) << what << " page " << page;
            // A hidden row must also have lost its text, so value is ignored when the row is not
            // shown.
            EXPECT_EQ(label->text(), shown ? value : QString()) << what << " page " << page;
        }
    }

    QTemporaryDir m_dir;
    QLocale m_locale;
    SettingManager* m_manager = nullptr;
    // True only when SetUp() created the manager, which is then deleted in TearDown().
    bool m_ownManager = false;
    std::unique_ptr<MaterialInfoWidget> m_panel;
};

// What a new panel looks like before it has been given a record. The panel is not shown here, so
// the checks ask isHidden(), which reports the widget's own state whatever its parent's is.
TEST_F(MaterialInfoWidgetTest, ConstructionState)
{
    EXPECT_EQ(m_panel->width(), 251);
    EXPECT_EQ(m_panel->mode(), MaterialInfoWidget::Mode::None);
    EXPECT_EQ(currentPage(), 0);
    auto* voice = m_panel->findChild<QPushButton*>(QStringLiteral("VoiceButton"));
    auto* remark = m_panel->findChild<QPushButton*>(QStringLiteral("TextButton"));
    ASSERT_TRUE(voice && remark);
    EXPECT_TRUE(voice->isHidden() && remark->isHidden());
    EXPECT_EQ(voice->toolTip(), infoKey("VoiceNoteWftBILGdd"));
    EXPECT_EQ(remark->toolTip(), infoKey("TheTextRemarksMRIZhdaCec"));
    VoiceRemark* popup = m_panel->voiceRemark();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), QStringLiteral("VoiceRemark"));
    EXPECT_EQ(popup->source(), VoiceRemarkSource_Record);
    // The popup flag makes it a window of its own, which is why it can be visible in
    // VoiceNoteButtonAndPopup although the panel is not.
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::Popup));
    EXPECT_TRUE(popup->isHidden());
    EXPECT_EQ(m_panel->captionLabel(MaterialInfoWidget::AltitudeRow, MaterialInfoWidget::VideoPage)
                  ->text(),
        infoKey("AtAnAltitudeOfRvGUZsUzNc"));
    EXPECT_EQ(
        m_panel->captionLabel(MaterialInfoWidget::AltitudeRow, MaterialInfoWidget::PicturePage)
            ->minimumWidth(),
        95);
    // The file size row has a caption on both pages, but it must start hidden on both.
    for (InfoPage page : { MaterialInfoWidget::PicturePage, MaterialInfoWidget::VideoPage })
        EXPECT_TRUE(m_panel->captionLabel(MaterialInfoWidget::FileSizeRow, page)->isHidden())
            << page;
    EXPECT_TRUE(
        m_panel
            ->captionLabel(MaterialInfoWidget::DisplayResolutionRow, MaterialInfoWidget::VideoPage)
            ->isHidden());
    EXPECT_TRUE(m_panel->captionLabel(MaterialInfoWidget::CreatedRow, MaterialInfoWidget::VideoPage)
                    ->isHidden());
    EXPECT_EQ(m_panel->findChild<QLabel*>(QStringLiteral("label_7"))->text(),
        infoKey("Choose material to pMsg"));
    EXPECT_FALSE(m_panel->findChild<QLabel*>(QStringLiteral("warnIcon"))
                     ->pixmap(Qt::ReturnByValue)
                     .isNull());
}

// Each case first fills the row with an old value and then shows a record holding only what the
// case sets. This covers the conversion as well as the removal of a row whose value is unknown.
TEST_F(MaterialInfoWidgetTest, RowsInTheUsersUnits)
{
    // Stands for an unknown altitude or latitude. NaN compares unequal to everything, itself
    // included, so a test against 0 alone would let it through to the row.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        int kind;
        std::function<void(MaterialFileRecord&)> fill;
        int lengthUnit;
        int tempUnit;
        bool neutral;
        InfoRow row;
        bool shown;
        QString value;
    };
    // The numbers are the same as those of the tempUnit column, so a case and its expected symbol
    // go together.
    const QString celsius = temperatureUnitSymbol(0);
    const QString kelvin = temperatureUnitSymbol(1);
    const QString fahrenheit = temperatureUnitSymbol(2);
    // The helpers return a function that holds its values by copy, because it runs in the loop
    // below, long after the helper's parameters are gone.
    const auto altitude
        = [](float metres) { return [metres](MaterialFileRecord& r) { r.altitude = metres; }; };
    const auto range = [](float low, float high) {
        return [low, high](MaterialFileRecord& r) {
            r.cameraRangeLow = low;
            r.cameraRangeHigh = high;
        };
    };
    const auto place = [](float longitude, float latitude) {
        return [longitude, latitude](MaterialFileRecord& r) {
            r.longitude = longitude;
            r.latitude = latitude;
        };
    };
    const auto heading
        = [](float degrees) { return [degrees](MaterialFileRecord& r) { r.direction = degrees; }; };
    const auto maker = [](MaterialFileRecord& r) { r.maker = QStringLiteral("Maker Ltd"); };
    const auto lens = [](int mm) { return [mm](MaterialFileRecord& r) { r.focalLength = mm; }; };
    const auto nothing = [](MaterialFileRecord&) {};
    // 12.5 m is 41.0105 ft or 12500 mm. The range 20~100 in Celsius is 293~373 in Kelvin, the .15
    // not being shown, and 68~212 in Fahrenheit. An altitude, focal length or longitude of 0 and a
    // range of 0~0 count as unknown, and one bad coordinate hides the whole position. The neutral
    // look hides direction and maker and changes the names of kinds 3 and 7, but not that of kind
    // 2.
    const Case cases[] = {
        { "altitude m", 2, altitude(12.5f), 0, 0, false, MaterialInfoWidget::AltitudeRow, true,
            "12.5000\u00A0m" },
        { "altitude ft", 2, altitude(12.5f), 1, 0, false, MaterialInfoWidget::AltitudeRow, true,
            "41.0105\u00A0ft" },
        { "altitude mm", 7, altitude(12.5f), 2, 0, false, MaterialInfoWidget::AltitudeRow, true,
            "12500.0000\u00A0mm" },
        { "altitude 0", 2, altitude(0), 0, 0, false, MaterialInfoWidget::AltitudeRow, false, {} },
        { "altitude NaN", 7, altitude(nan), 0, 0, false, MaterialInfoWidget::AltitudeRow, false,
            {} },
        { "range C", 2, range(20, 100), 0, 0, false, MaterialInfoWidget::TempRangeRow, true,
            "20~100\u00A0" + celsius },
        { "range K", 7, range(20, 100), 0, 1, false, MaterialInfoWidget::TempRangeRow, true,
            "293~373\u00A0" + kelvin },
        { "range F", 2, range(20, 100), 0, 2, false, MaterialInfoWidget::TempRangeRow, true,
            "68~212\u00A0" + fahrenheit },
        { "range 0~0", 2, range(0, 0), 0, 0, false, MaterialInfoWidget::TempRangeRow, false, {} },
        { "longitude 0", 2, place(0, 30.25f), 0, 0, false, MaterialInfoWidget::PositionRow, false,
            {} },
        { "latitude NaN", 2, place(120.5f, nan), 0, 0, false, MaterialInfoWidget::PositionRow,
            false, {} },
        { "position", 7, place(120.5f, 30.25f), 0, 0, false, MaterialInfoWidget::PositionRow, true,
            longitudeText(120.5f) + "\n" + latitudeText(30.25f) },
        { "direction -1", 2, heading(-1), 0, 0, false, MaterialInfoWidget::DirectionRow, false,
            {} },
        { "direction 90", 7, heading(90), 0, 0, false, MaterialInfoWidget::DirectionRow, true,
            compassDirectionText(90) },
        { "direction neutral", 2, heading(90), 0, 0, true, MaterialInfoWidget::DirectionRow, false,
            {} },
        { "maker", 2, maker, 0, 0, false, MaterialInfoWidget::ManufacturerRow, true, "Maker Ltd" },
        { "maker neutral", 2, maker, 0, 0, true, MaterialInfoWidget::ManufacturerRow, false, {} },
        { "lens 35", 2, lens(35), 0, 0, false, MaterialInfoWidget::LensRow, true, "35\u00A0mm" },
        { "lens 0", 2, lens(0), 0, 0, false, MaterialInfoWidget::LensRow, false, {} },
        { "kind 5", 5, nothing, 0, 0, false, MaterialInfoWidget::KindRow, false, {} },
        { "kind 2", 2, nothing, 0, 0, true, MaterialInfoWidget::KindRow, true,
            infoKey("ElectricHeatMapMWjFjLDOX") },
        { "kind 3", 3, nothing, 0, 0, false, MaterialInfoWidget::KindRow, true,
            infoKey("Misswave MapsName") },
        { "kind 3 neutral", 3, nothing, 0, 0, true, MaterialInfoWidget::KindRow, true,
            infoKey("officeImageName") },
        { "kind 7", 7, nothing, 0, 0, false, MaterialInfoWidget::KindRow, true,
            infoKey("Technology videosName") },
        { "kind 7 neutral", 7, nothing, 0, 0, true, MaterialInfoWidget::KindRow, true,
            infoKey("LeaveVideoName") },
    };
    for (const Case& c : cases) {
        // Every row starts shown with a stale value, so that hiding is seen.
        setUnits(InternationalSetting::Metre, InternationalSetting::Celsius);
        // Neutral has to be off for the first filling: it hides direction and maker, and a row
        // that was hidden from the start would prove nothing about hiding it.
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(false);
        MaterialFileRecord full = bareRecord(c.kind);
        full.altitude = 3;
        // The high end alone is enough to show the range row, which is hidden for 0~0.
        full.cameraRangeHigh = 50;
        full.longitude = 10;
        full.latitude = 10;
        full.direction = 45;
        full.maker = QStringLiteral("Old");
        full.focalLength = 9;
        show(full);
        // A new bare record, so that the old values can only remain on the panel and not in the
        // data.
        MaterialFileRecord record = bareRecord(c.kind);
        c.fill(record);
        // Units and look are changed before the record is shown, so the filling itself has to read
        // them; the unit change test covers a change afterwards.
        setUnits(c.lengthUnit, c.tempUnit);
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(c.neutral);
        show(record);
        EXPECT_EQ(currentPage(), c.kind == 7 ? 1 : 0) << c.what;
        EXPECT_EQ(m_panel->mode(),
            c.kind == 7 ? MaterialInfoWidget::Mode::Video : MaterialInfoWidget::Mode::Picture);
        expectRow(c.row, c.shown, c.value, c.what);
        // The 32 pixels are two lines, longitude and latitude, at the 16 pixels a line that
        // RemarkWrapping counts with.
        if (c.row == MaterialInfoWidget::PositionRow && c.shown) {
            QLabel* position = m_panel->valueLabel(c.row, MaterialInfoWidget::PicturePage);
            // At least two rows high; higher when a line has to be broken.
            EXPECT_EQ(position->minimumHeight(), 32);
        }
    }
}

// The thermal size of kinds 2 and 3 depends on the language the program started in, while kind 4
// shows it under a caption of its own. The raw size is shown in every case.
TEST_F(MaterialInfoWidgetTest, ThermalResolutionByKindAndStartLanguage)
{
    struct Case
    {
        int kind;
        int width;
        int language;
        bool shown;
        const char* caption;
    };
    // The same picture of kind 2 with a width of 320 hides the row after an English start (31) and
    // shows it after a Chinese one (25). Kind 4 shows it in English too. A width of 0 hides it
    // even after a Chinese start, although the height is still 240.
    const Case cases[] = {
        { 2, 320, 31, false, "ThermalImagingResoluoIhMFML" },
        { 2, 320, 25, true, "ThermalImagingResoluoIhMFML" },
        { 3, 320, 25, true, "ThermalImagingResoluoIhMFML" },
        { 4, 320, 31, true, "ThenormalphotoresName" },
        { 2, 0, 25, false, "ThermalImagingResoluoIhMFML" },
    };
    for (const Case& c : cases) {
        // The start language is set before the record is shown, because the rule is applied while
        // the rows are filled.
        startIn(c.language);
        MaterialFileRecord record = bareRecord(c.kind);
        record.thermalWidth = c.width;
        record.thermalHeight = 240;
        record.rawWidth = 160;
        record.rawHeight = 120;
        show(record);
        const std::string what = std::to_string(c.kind) + " " + std::to_string(c.language);
        expectRow(MaterialInfoWidget::ThermalResolutionRow, c.shown,
            resolutionText(unsigned(c.width), 240), what);
        // The caption is checked for hidden rows as well: it follows the kind even where the size
        // is not shown.
        EXPECT_EQ(m_panel
                      ->captionLabel(
                          MaterialInfoWidget::ThermalResolutionRow, MaterialInfoWidget::PicturePage)
                      ->text(),
            infoKey(c.caption));
        // The raw resolution does not depend on the language.
        expectRow(MaterialInfoWidget::IRResolutionRow, true, resolutionText(160, 120), what);
    }
}

// Rows of the video page: a frame count or frame rate of 0 hides its row, while duration and video
// size stay.
TEST_F(MaterialInfoWidgetTest, VideoRows)
{
    struct Case
    {
        int frames;
        int seconds;
        int rate;
        QString duration;
    };
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. 90000 seconds are 25 hours, and the hours
    // run past 24 instead of turning into a day.
    const Case cases[] = {
        { 0, 3725, 25, "01:02:05" },
        { 750, 90000, 0, "25:00:00" },
        { 12, 59, 30, "00:00:59" },
    };
    for (const Case& c : cases) {
        MaterialFileRecord record = bareRecord(7);
        record.videoCount = c.frames;
        record.duration = c.seconds;
        record.frameRate = c.rate;
        record.videoWidth = 640;
        record.videoHeight = 512;
        // The row shows minutes but no seconds: 05:06:07 becomes "05:06". The modified date is
        // left unset, so its row must stay hidden.
        record.created = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
        show(record);
        EXPECT_EQ(currentPage(), 1);
        const std::string what = std::to_string(c.seconds);
        expectRow(
            MaterialInfoWidget::FrameCountRow, c.frames != 0, QString::number(c.frames), what);
        expectRow(MaterialInfoWidget::DurationRow, true, c.duration, what);
        expectRow(MaterialInfoWidget::FrameRateRow, c.rate != 0,
            QString::number(c.rate) + QChar(0x00A0) + infoKey("frame/secondName"), what);
        expectRow(MaterialInfoWidget::RawVideoResolutionRow, true, resolutionText(640, 512), what);
        // The video page's dates appear once there is a date.
        expectRow(MaterialInfoWidget::CreatedRow, true, QStringLiteral("2026/03/04 05:06"), what);
        expectRow(MaterialInfoWidget::ModifiedRow, false, {}, what);
    }
    // The static function is also called directly, so that a wrong duration can be told from a
    // wrongly filled row.
    EXPECT_EQ(MaterialInfoWidget::durationText(3725), QStringLiteral("01:02:05"));
    EXPECT_EQ(MaterialInfoWidget::durationText(90000), QStringLiteral("25:00:00"));
}

// "Created" is when the picture was taken where that is earlier than the file's birth: a save
// replaces the file by a new one, born at the save.
TEST_F(MaterialInfoWidgetTest, CreatedIsWhenThePictureWasTaken)
{
    // The two times serve in both roles: the fourth case swaps them, so that the file is born
    // before its shooting time and the birth has to win.
    const QDateTime saved(QDate(2026, 12, 29), QTime(19, 58));
    const QDateTime taken(QDate(2024, 12, 14), QTime(6, 45));
    struct Case
    {
        const char* what;
        QDateTime born;
        // In seconds since the epoch; both kUnsetMaterialTime and 0 mean that no time is known.
        int64_t shootTime;
        QString shown;
    };
    // If 0 were taken for a real time, it would be earlier than any birth here and the row would
    // show a date around 1970. An invalid birth must not win either; the shooting time then stands
    // alone.
    const Case cases[] = {
        { "taken before the save", saved, taken.toSecsSinceEpoch(), QStringLiteral("2024/12/14 06:45") },
        { "no shooting time", saved, kUnsetMaterialTime, QStringLiteral("2026/12/29 19:58") },
        { "a shooting time of 0", saved, 0, QStringLiteral("2026/12/29 19:58") },
        { "the file older than its shooting time", taken, saved.toSecsSinceEpoch(), QStringLiteral("2024/12/14 06:45") },
        { "no birth time", QDateTime(), taken.toSecsSinceEpoch(), QStringLiteral("2024/12/14 06:45") },
    };
    for (const Case& c : cases) {
        MaterialFileRecord record = bareRecord(2);
        record.created = c.born;
        record.shootTime = c.shootTime;
        show(record);
        expectRow(MaterialInfoWidget::CreatedRow, true, c.shown, c.what);
    }
}

// The static wrapping function is checked on its own first, then the height the panel derives from
// its number of lines.
TEST_F(MaterialInfoWidgetTest, RemarkWrapping)
{
    const QFontMetrics metrics(QApplication::font());
    const QString long40 = QStringLiteral("abcdefghij").repeated(4);
    struct Case
    {
        QString remark;
        int width;
        QString wrapped; // empty: only the first line's length is checked
        int lines; // -1: not checked
    };
    // A tab becomes four spaces. A line break at the end counts an empty last line, so
    // "one\ntwo\n" has three lines, and an empty remark still has one. At a width of 1 pixel no
    // character fits, yet each line takes one, so the wrapping moves on and ends.
    const Case cases[] = {
        { QStringLiteral("a\tb"), 1000, QStringLiteral("a    b"), 1 },
        { QStringLiteral("one\ntwo\n"), 1000, QStringLiteral("one\ntwo\n"), 3 },
        { QStringLiteral("abc"), 1, QStringLiteral("a\nb\nc"), 3 },
        { QString(), 100, QString(), 1 },
        { long40, metrics.boundingRect(long40).width() / 2, QString(), -1 },
    };
    for (const Case& c : cases) {
        const QPair<QString, int> result
            = MaterialInfoWidget::wrapTextToWidth(c.remark, metrics, c.width);
        if (c.lines >= 0) {
            EXPECT_EQ(result.second, c.lines) << c.remark.toStdString();
        }
        // An expected text that is empty means "not given", except for the empty remark, whose
        // result really is empty.
        if (!c.wrapped.isEmpty() || c.remark.isEmpty()) {
            EXPECT_EQ(result.first, c.wrapped) << c.remark.toStdString();
            continue;
        }
        // Twice too wide: the first line takes about half of the characters.
        const int firstLine = result.first.indexOf(QLatin1Char('\n'));
        // Half the width of 40 characters holds about 20. One more or less is allowed, since the
        // drawn bounds and the advance of a text differ a little.
        EXPECT_NEAR(firstLine, 20, 1);
        // With the line breaks taken out the text must be the remark again: the wrapping of a
        // single long word adds breaks and loses no character.
        EXPECT_EQ(QString(result.first).remove(QLatin1Char('\n')), c.remark);
    }
    // Through the panel: one line is 16 pixels of the label's minimum height.
    MaterialFileRecord record = bareRecord(2);
    record.textRemark.strText = "one\ntwo\nsix";
    show(record);
    QLabel* value
        = m_panel->valueLabel(MaterialInfoWidget::RemarkRow, MaterialInfoWidget::PicturePage);
    EXPECT_FALSE(value->isHidden());
    EXPECT_EQ(value->text(), QStringLiteral("one\ntwo\nsix"));
    // Three lines at 16 pixels each make 48.
    EXPECT_EQ(value->minimumHeight(), 48);
    // A record without a remark must hide the row again, not leave the old remark standing.
    show(bareRecord(2));
    EXPECT_TRUE(value->isHidden());
}

// The button appears only for a record with a voice remark, and a click opens the popup beside the
// pointer.
TEST_F(MaterialInfoWidgetTest, VoiceNoteButtonAndPopup)
{
    auto* voice = m_panel->findChild<QPushButton*>(QStringLiteral("VoiceButton"));
    MaterialFileRecord record = bareRecord(2);
    record.hasVoiceRemark = true;
    show(record);
    EXPECT_FALSE(voice->isHidden());
    voice->click();
    VoiceRemark* popup = m_panel->voiceRemark();
    // Read after the click, so the check counts on the pointer resting between the click and this
    // line.
    const QPoint cursor = QCursor::pos();
    EXPECT_TRUE(popup->isVisible());
    // The popup ends at the pointer and hangs 15 pixels below it: with the pointer at 500, 300 and
    // a width of 200 it stands at 300, 315.
    EXPECT_EQ(popup->pos(), QPoint(cursor.x() - popup->width(), cursor.y() + 15));
    // An open popup takes the mouse and keyboard input, so it is closed before the next record is
    // shown.
    popup->hide();
    show(bareRecord(2));
    EXPECT_TRUE(voice->isHidden());
}

// One panel goes through its states in turn: cleared while new, filled, cleared again, named and
// unnamed, then the empty and warning pages. Later steps count on the picture shown earlier, as
// the last check of the mode does.
TEST_F(MaterialInfoWidgetTest, ClearingNameAndPages)
{
    auto* preview = m_panel->findChild<QLabel*>(QStringLiteral("visionPicLabel"));
    ASSERT_NE(preview, nullptr);
    // Before any fill the preview is left alone.
    m_panel->clearMaterialInfo();
    EXPECT_TRUE(preview->pixmap(Qt::ReturnByValue).isNull());

    // A video fills the video page's altitude, which clearing keeps.
    MaterialFileRecord video = bareRecord(7);
    video.altitude = 7;
    show(video);
    MaterialFileRecord picture = bareRecord(2);
    // Red cannot be mistaken for the placeholder, so the centre pixel tells which of the two is
    // shown.
    picture.visiblePicture = filledImage(Qt::red);
    picture.altitude = 12.5f;
    picture.model = QStringLiteral("Model X");
    show(picture);
    ASSERT_FALSE(preview->pixmap(Qt::ReturnByValue).isNull());
    // The preview takes the stack's width less 4 pixels and three quarters of that as height,
    // rounded down: a stack 251 wide would give 247 by 185.
    const int side
        = m_panel->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->width() - 4;
    EXPECT_EQ(preview->size(), QSize(side, int(side * 0.75)));
    const QImage shown = preview->pixmap(Qt::ReturnByValue).toImage();
    EXPECT_EQ(shown.pixelColor(shown.rect().center()), QColor(Qt::red));

    // Clearing empties texts but must not hide or show a label. The states are kept in the order
    // of the labels list, which is reused after the clearing, so the indexes match.
    std::vector<bool> hidden;
    const QList<QLabel*> labels = m_panel->findChildren<QLabel*>();
    for (QLabel* label : labels)
        hidden.push_back(label->isHidden());
    m_panel->clearMaterialInfo();
    for (int i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->isHidden(), hidden[size_t(i)])
            << labels[i]->objectName().toStdString();
    // The preview must hold a picture that is not the red one: the clearing puts the placeholder
    // there instead of leaving the label without a picture.
    const QImage placeholder = preview->pixmap(Qt::ReturnByValue).toImage();
    ASSERT_FALSE(placeholder.isNull());
    EXPECT_NE(placeholder.pixelColor(placeholder.rect().center()), QColor(Qt::red));
    EXPECT_TRUE(
        m_panel->valueLabel(MaterialInfoWidget::AltitudeRow, MaterialInfoWidget::PicturePage)
            ->text()
            .isEmpty());
    EXPECT_TRUE(
        m_panel->valueLabel(MaterialInfoWidget::DeviceModelRow, MaterialInfoWidget::PicturePage)
            ->text()
            .isEmpty());
    EXPECT_FALSE(m_panel->valueLabel(MaterialInfoWidget::AltitudeRow, MaterialInfoWidget::VideoPage)
                     ->text()
                     .isEmpty());
    // Clearing changes neither the page nor the mode; the panel still counts as showing a picture.
    EXPECT_EQ(currentPage(), 0);
    EXPECT_EQ(m_panel->mode(), MaterialInfoWidget::Mode::Picture);

    // The name: three titles and two values; the captions stay.
    const char* const named[] = { "nameLabel", "nameLabel_2", "nameLabel_3", "fileNameLabelValue",
        "fileNameLabelValue_2" };
    m_panel->setMaterialName(QStringLiteral("IR_0001.jpg"));
    for (const char* name : named) {
        auto* label = m_panel->findChild<QLabel*>(QLatin1String(name));
        EXPECT_FALSE(label->isHidden()) << name;
        EXPECT_EQ(label->text(), QStringLiteral("IR_0001.jpg")) << name;
    }
    // An empty name hides the five labels that carry it, while the two captions beside the values
    // stay.
    m_panel->setMaterialName(QString());
    for (const char* name : named)
        EXPECT_TRUE(m_panel->findChild<QLabel*>(QLatin1String(name))->isHidden()) << name;
    for (const char* name : { "fileNameLabel", "fileNameLabel_2" })
        EXPECT_FALSE(m_panel->findChild<QLabel*>(QLatin1String(name))->isHidden()) << name;

    // The warning page.
    auto* tip = m_panel->findChild<QLabel*>(QStringLiteral("warnTip"));
    struct Case
    {
        int state;
        QString tip;
    };
    // State 0 has a tip of its own; states 1 and 2 share one.
    const Case cases[] = { { 0, infoKey("Unretouched source fMsg") },
        { 2, infoKey("Ineffective materialMsg") }, { 1, infoKey("Ineffective materialMsg") } };
    for (const Case& c : cases) {
        // Going through the empty page in each round makes sure that page 3 comes from the call
        // below and is not left over from the round before.
        m_panel->showEmptyPage();
        EXPECT_EQ(currentPage(), 2);
        m_panel->showInvalidMaterial(c.state);
        EXPECT_EQ(currentPage(), 3);
        EXPECT_EQ(tip->text(), c.tip) << c.state;
    }
    // The empty and warning pages leave the mode of the last record shown as it was.
    EXPECT_EQ(m_panel->mode(), MaterialInfoWidget::Mode::Picture);
}

} // namespace

// A change of unit in the preferences shows the temperatures and lengths of the information
// shown in the new units at once, without choosing the file again.
TEST_F(MaterialInfoWidgetTest, ShownValuesFollowAUnitChangeAtOnce)
{
    // The application object of the test program has to be a TServer, as its signals tell the
    // panel of a change of unit.
    auto* server = qobject_cast<TServer*>(QCoreApplication::instance());
    ASSERT_NE(server, nullptr);
    MaterialFileRecord record = bareRecord(3);
    record.cameraRangeLow = -20;
    record.cameraRangeHigh = 150;
    record.altitude = 12.5f;
    show(record);
    expectRow(MaterialInfoWidget::TempRangeRow, true, "-20~150\u00A0" + temperatureUnitSymbol(0), "in Celsius");

    // Both units are stored before either signal goes out, because setUnits() sends none of its
    // own and the panel has to find the new units when it refills.
    setUnits(InternationalSetting::Foot, InternationalSetting::Fahrenheit);
    emit server->signalTempUnitChanged(InternationalSetting::Celsius, InternationalSetting::Fahrenheit);
    emit server->signalDistUnitChanged(InternationalSetting::Metre, InternationalSetting::Foot);
    // -20 and 150 in Celsius are -4 and 302 in Fahrenheit, and 12.5 m is 41.0105 ft. These come
    // from the record's values, not from the text shown before.
    expectRow(MaterialInfoWidget::TempRangeRow, true, "-4~302\u00A0" + temperatureUnitSymbol(2), "after the change");
    expectRow(MaterialInfoWidget::AltitudeRow, true, "41.0105\u00A0ft", "after the change");

    // Nothing shown: a change of unit fills nothing in.
    m_panel->clearMaterialInfo();
    // The cleared panel must not bring the last record back when a unit changes, so the row has to
    // stay empty after this signal.
    setUnits(InternationalSetting::Metre, InternationalSetting::Celsius);
    emit server->signalTempUnitChanged(InternationalSetting::Fahrenheit, InternationalSetting::Celsius);
    EXPECT_TRUE(m_panel->valueLabel(MaterialInfoWidget::TempRangeRow, MaterialInfoWidget::PicturePage)->text().isEmpty());
}

// A picture file without a visible-light picture previews the picture it shows (its thermal
// JPEG), read from the file, instead of the placeholder.
TEST_F(MaterialInfoWidgetTest, AFileWithoutVisiblePicturePreviewsItsThermalPicture)
{
    // The picture is saved to a real file, because the preview of such a record is read from the
    // file and not from the record.
    const std::unique_ptr<OndraSDK::OndraRImageV1> v1 = MaterialFixtures::v1Picture(false);
    const QString path = m_dir.filePath(QStringLiteral("IR_0001.jpg"));
    const std::vector<uint8_t> bytes = MaterialFixtures::savedPicture(*v1);
    {
        // The inner block closes the file at its end, so the bytes are written out before
        // loadFileInfo() reads them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())), qint64(bytes.size()));
    }
    // The reference: the file's thermal JPEG decoded on its own.
    const OndraSDK::Image thermal = v1->thermalJPEG();
    const QImage expected = QImage::fromData(thermal.data.bytes(), int(thermal.data.length), "JPEG");
    ASSERT_FALSE(expected.isNull());

    // Loaded from the disk instead of through show(), whose path need not exist and whose record
    // is made by hand.
    MaterialFileInfo info(path.toStdString(), 0);
    info.loadFileInfo();
    m_panel->showMaterialInfo(info);
    auto* preview = m_panel->findChild<QLabel*>(QStringLiteral("visionPicLabel"));
    ASSERT_NE(preview, nullptr);
    const QImage shown = preview->pixmap(Qt::ReturnByValue).toImage();
    ASSERT_FALSE(shown.isNull()) << "no preview";
    // Scaled into the preview with its proportions kept, so the expected picture can be smaller
    // than the label in one direction. The sizes are compared first, or the points below would not
    // lie on the same places.
    const QImage scaled = expected.scaled(preview->size(), Qt::KeepAspectRatio, Qt::FastTransformation);
    ASSERT_EQ(shown.size(), scaled.size()) << "the preview is not the thermal picture's shape";
    // Near two opposite corners and in the centre, so that a mirrored, shifted or stretched
    // picture shows up. The differences of the three colour channels together may reach 12, which
    // leaves room for another way of decoding and scaling.
    for (const QPoint at : {QPoint(2, 2), scaled.rect().center(), QPoint(scaled.width() - 3, scaled.height() - 3)}) {
        const QColor want = scaled.pixelColor(at), got = shown.pixelColor(at);
        EXPECT_LE(std::abs(want.red() - got.red()) + std::abs(want.green() - got.green()) + std::abs(want.blue() - got.blue()), 12)
            << "at " << at.x() << ", " << at.y();
    }
}

namespace {

// A text drawn by a label: the string and where its base line starts, in the label.
struct DrawnText
{
    QString text;
    QPointF at;
};

// Renders the label into a recording device and keeps its text operations, so the tests judge what
// is painted and not what text() holds. The positions are mapped through the painter's transform,
// because a piece may be drawn in coordinates of its own.
std::vector<DrawnText> drawnTexts(QWidget* label)
{
    GraphicsTest::RecordingDevice device;
    // With this flag alone the window background is left out of the recording.
    label->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    std::vector<DrawnText> drawn;
    for (const GraphicsTest::DrawOp& op : device.ops(GraphicsTest::DrawOp::Text))
        drawn.push_back({ op.text, op.transform.map(op.rects.front().topLeft()) });
    return drawn;
}

// A space at a line break is not drawn, so drawn and set texts are compared without their white
// space.
QString withoutSpaces(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The program's English texts while a test lays out the panel.
struct EnglishTexts
{
    // Nothing is installed when the file cannot be loaded. The constructor cannot stop a test, so
    // the tests using it assert on loaded before they go on.
    EnglishTexts()
    {
        loaded = translator.load(QStringLiteral(CALIDREX_BIN_DIR "/translations/Editor_en.qm"));
        if (loaded)
            QCoreApplication::installTranslator(&translator);
    }
    // Harmless when nothing was installed: removing an unknown translator just returns false.
    ~EnglishTexts() { QCoreApplication::removeTranslator(&translator); }
    QTranslator translator;
    bool loaded = false;
};

// The panel as the user sees it: the program's English captions and its look, a new panel at
// its width in the window, shown.
struct ProgramLook
{
    EnglishTexts english;
    ProgramSheetScope sheet;
};

// Replaces the fixture's panel, which was built in SetUp() before the English texts and the sheet
// were in place. It is shown because the tests using it judge the real layout, and false means
// that the window was not exposed in time.
bool showNewPanel(std::unique_ptr<MaterialInfoWidget>& panel)
{
    panel = std::make_unique<MaterialInfoWidget>();
    panel->resize(251, 669);
    panel->show();
    return QTest::qWaitForWindowExposed(panel.get());
}

// Whether the label draws its whole text, nothing cut or left out, every piece inside the
// label; why not in the message.
bool drawsWholeText(QLabel* label, std::string& why)
{
    const std::vector<DrawnText> drawn = drawnTexts(label);
    const QFontMetricsF metrics(label->font());
    QString joined;
    std::ostringstream pieces;
    bool inside = true;
    for (const DrawnText& piece : drawn) {
        joined += piece.text;
        // Reaches from the ascent above the base line to the descent below it, so letters cut at
        // the top or bottom edge are noticed as well as those at the sides.
        const QRectF box(piece.at.x(), piece.at.y() - metrics.ascent(),
            metrics.horizontalAdvance(piece.text), metrics.ascent() + metrics.descent());
        pieces << " [" << piece.text.toStdString() << "] at " << box.x() << "," << box.y() << " "
               << box.width() << "x" << box.height() << ";";
        // Half a pixel is allowed on each side, as font metrics are fractional and widget sizes
        // are whole.
        inside = inside && box.left() >= -0.5 && box.top() >= -0.5
            && box.right() <= label->width() + 0.5 && box.bottom() <= label->height() + 0.5;
    }
    // Filled on success too. The callers poll this function, and what is reported after a timeout
    // is the last attempt.
    why = "label " + std::to_string(label->width()) + "x" + std::to_string(label->height())
        + " draws" + pieces.str();
    // U+2026 is the ellipsis Qt draws for a shortened text; a value containing that character
    // itself would fail here.
    return inside && !joined.contains(QChar(0x2026))
        && withoutSpaces(joined) == withoutSpaces(label->text());
}

} // namespace

// At the panel's width every value shows whole, on as many lines as it needs: long kind
// names and makers broken between words, file names, paths and serial numbers without
// spaces broken inside; the rows grow and stay apart, and the values start in one column,
// beside their captions.
TEST_F(MaterialInfoWidgetTest, LongValuesShowWholeAtThePanelsWidth)
{
    // The captions and values as the user reads them, in the program's look.
    const ProgramLook look;
    ASSERT_TRUE(look.english.loaded);
    ASSERT_TRUE(showNewPanel(m_panel));
    struct Value
    {
        InfoRow row;
        QString text;
    };
    // None of these three fits on one line of the value column; the name and the serial number
    // have no space to break at.
    const QString longName = QStringLiteral("IR_20261219_235959_substation_north_T2_phase_B.jpg");
    const QString path = QStringLiteral("/media/inspector/SD card/DCIM/100IRCAM/IR_0001.jpg");
    const QString serial = QStringLiteral("CX6400117ABCDEF0123456789XYZ");
    MaterialFileRecord picture = bareRecord(3);
    picture.maker = QStringLiteral("Calidrex Thermal Imaging Systems and Instruments Ltd");
    picture.model = path;
    picture.serialNumber = serial;
    picture.assetId = QStringLiteral("A-7");
    picture.focalLength = 35;
    picture.longitude = 120.125f;
    picture.latitude = 30.25f;
    picture.created = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    // infoKey() gives the English names here, because look is already installed.
    const std::vector<Value> pictureValues = {
        { MaterialInfoWidget::NameRow, longName },
        { MaterialInfoWidget::KindRow, infoKey("Misswave MapsName") },
        { MaterialInfoWidget::ManufacturerRow, picture.maker },
        { MaterialInfoWidget::DeviceModelRow, path },
        { MaterialInfoWidget::SerialNumberRow, serial },
        { MaterialInfoWidget::AssetNumberRow, QStringLiteral("A-7") },
        { MaterialInfoWidget::LensRow, QStringLiteral("35\u00A0mm") },
        { MaterialInfoWidget::PositionRow,
            longitudeText(picture.longitude) + "\n" + latitudeText(picture.latitude) },
        { MaterialInfoWidget::CreatedRow, QStringLiteral("2026/03/04 05:06") },
    };
    MaterialFileRecord video = bareRecord(7);
    video.model = path;
    video.serialNumber = serial;
    video.duration = 3725;
    const std::vector<Value> videoValues = {
        { MaterialInfoWidget::NameRow, longName },
        { MaterialInfoWidget::KindRow, infoKey("Technology videosName") },
        { MaterialInfoWidget::DeviceModelRow, path },
        { MaterialInfoWidget::SerialNumberRow, serial },
        { MaterialInfoWidget::DurationRow, QStringLiteral("01:02:05") },
    };
    // Holds references, so the records and value lists above must be variables that outlive the
    // table, not temporaries.
    struct Case
    {
        const char* what;
        const MaterialFileRecord& record;
        InfoPage page;
        const std::vector<Value>& values;
    };
    const Case cases[] = {
        { "picture", picture, MaterialInfoWidget::PicturePage, pictureValues },
        { "video", video, MaterialInfoWidget::VideoPage, videoValues },
    };
    auto* stack = m_panel->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    for (const Case& c : cases) {
        // The name is not part of the record; it is set by a call of its own and shown in the name
        // row of both pages.
        m_panel->setMaterialName(longName);
        show(c.record);
        ASSERT_EQ(currentPage(), int(c.page)) << c.what;
        // The values laid out and drawn whole.
        for (const Value& value : c.values) {
            QLabel* label = m_panel->valueLabel(value.row, c.page);
            ASSERT_EQ(label->text(), value.text) << c.what;
            std::string why;
            // The heights settle only after events have been handled, so the drawing is tried
            // again for up to 2 seconds instead of being judged at once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return drawsWholeText(label, why); }, 2000))
                << c.what << " row " << value.row << ": " << why;
            // A value that shows whole needs no tool tip to repeat it.
            EXPECT_TRUE(label->toolTip().isEmpty()) << c.what << " row " << value.row;
        }
        // Long values must make the rows higher, not the panel wider.
        EXPECT_EQ(m_panel->width(), 251) << c.what;
        // One column of values, inside the panel, each beside its caption; the rows, top to
        // bottom, apart.
        const int column = m_panel->valueLabel(c.values.front().row, c.page)->mapTo(stack, QPoint()).x();
        std::vector<std::pair<QRect, int>> rows;
        // Runs over the whole enumeration and not just the listed values, so a row that shows
        // unexpectedly is checked for its place too. Rows the page does not have, or that are
        // hidden, are passed over.
        for (int row = 0; row < MaterialInfoWidget::RowCount; ++row) {
            QLabel* label = m_panel->valueLabel(InfoRow(row), c.page);
            if (!label || !label->isVisibleTo(m_panel.get()))
                continue;
            const QRect rect(label->mapTo(stack, QPoint()), label->size());
            QLabel* caption = m_panel->captionLabel(InfoRow(row), c.page);
            const QRect captionRect(caption->mapTo(stack, QPoint()), caption->size());
            const std::string what = std::string(c.what) + " row " + std::to_string(row);
            EXPECT_EQ(rect.x(), column) << what;
            // QRect::right() is the last column inside the rectangle, so a label ending at the
            // edge of a stack 251 wide has a right of 250.
            EXPECT_LE(rect.right(), stack->width() - 1) << what;
            EXPECT_EQ(captionRect.top(), rect.top()) << what;
            EXPECT_LE(captionRect.right(), rect.left()) << what;
            // Caption and value are joined to one rectangle, since either of them may be the
            // higher one.
            rows.push_back({ rect | captionRect, row });
        }
        // The order of the enumeration need not be the order on the screen, and the check below
        // compares neighbours.
        std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a.first.top() < b.first.top(); });
        // bottom() is the last line inside a rectangle: a row from 20 with a height of 16 ends at
        // 35, and the next may start at 36 but not at 35.
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_GT(rows[i].first.top(), rows[i - 1].first.bottom())
                << c.what << " row " << rows[i].second << " on row " << rows[i - 1].second;
    }
}

namespace {

// The lines a label draws, top to bottom: the pieces on one base line joined.
QStringList drawnLines(QLabel* label)
{
    std::map<int, QString> lines;
    for (const DrawnText& piece : drawnTexts(label))
        lines[qRound(piece.at.y())] += piece.text;
    QStringList result;
    for (const auto& line : lines)
        result << line.second;
    return result;
}

// The lines joined back into the text: a space where a line was broken at a space, nothing
// after a hyphen.
QString rejoined(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('-')))
            text += QLatin1Char(' ');
        text += line;
    }
    return text;
}

} // namespace

// A line is broken between words, inside a word only when the word alone is wider than the
// line, never at a no-break space or between a number and its unit, and no line begins with
// the space of a break: the remark as the panel draws it at its width, and the wrapping itself.
TEST_F(MaterialInfoWidgetTest, LinesBreakBetweenWords)
{
    const ProgramLook look;
    ASSERT_TRUE(look.english.loaded);
    ASSERT_TRUE(showNewPanel(m_panel));
    // Holds a hyphen, a number with its unit and semicolons, the places where a break could
    // wrongly fall or be handled differently.
    const QString remark = QStringLiteral(
        "Drive-end bearing 30 K above the housing; grease it every six weeks; check the seal.");
    const QString word = QStringLiteral("CX6400117ABCDEF0123456789XYZ0123456789ABCDEFGHIJ");
    struct Case
    {
        const char* what;
        QString remark;
        bool wordBroken; // a word wider than the line
    };
    const Case cases[] = {
        { "words", remark, false },
        { "a long word", QStringLiteral("Serial ") + word + QStringLiteral(" end"), true },
    };
    for (const Case& c : cases) {
        MaterialFileRecord record = bareRecord(2);
        record.textRemark.strText = c.remark.toStdString();
        show(record);
        QLabel* value = m_panel->valueLabel(MaterialInfoWidget::RemarkRow, MaterialInfoWidget::PicturePage);
        QStringList lines;
        std::string why;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // The lines are taken anew at each attempt, so the checks below use the ones that
            // passed. More than one line is asked for, as a label not yet laid out or too wide
            // would prove nothing about breaks.
            lines = drawnLines(value);
            return lines.size() > 1 && drawsWholeText(value, why);
        }, 2000)) << c.what << ": " << why;
        const std::string shown = lines.join(QLatin1Char('|')).toStdString();
        const QFontMetrics metrics(value->font());
        for (const QString& line : lines) {
            EXPECT_FALSE(line.startsWith(QLatin1Char(' '))) << c.what << ": " << shown;
            EXPECT_LE(metrics.horizontalAdvance(line), value->contentsRect().width()) << c.what << ": " << shown;
        }
        if (!c.wordBroken) {
            // Every line holds whole words.
            EXPECT_EQ(rejoined(lines), c.remark) << shown;
            // The number and its unit must be found together on exactly one line; a break between
            // them would leave no line with "30 K".
            EXPECT_TRUE(lines.filter(QStringLiteral("30 K")).size() == 1) << shown;
            continue;
        }
        // The long word starts a line of its own, its pieces as wide as a line allows; the
        // short words stay whole.
        EXPECT_EQ(lines.front(), QStringLiteral("Serial")) << shown;
        // Joined without a separator, the pieces must give the word unchanged, and " end" has to
        // follow its last piece on the same line, so the break adds no line of its own after the
        // word.
        EXPECT_EQ(lines.mid(1).join(QString()), word + QStringLiteral(" end")) << shown;
        // A line of the word is full when the next line's first character would no longer fit on
        // it. The last line is left out, because nothing follows it and it may be short.
        for (int i = 1; i + 1 < lines.size(); ++i)
            EXPECT_GT(metrics.horizontalAdvance(lines[i] + lines[i + 1].front()), value->contentsRect().width())
                << shown;
    }

    // The wrapping itself, at widths just too narrow for a line.
    const QFontMetrics metrics(QApplication::font());
    const auto width = [&](const QString& text) { return metrics.horizontalAdvance(text); };
    const QString nbsp(QChar(0x00A0));
    struct Wrap
    {
        QString text;
        int width;
        QString wrapped;
    };
    // One pixel less than "grease every six" sends "six" to the next line. Both spaces at a break
    // vanish. Room for "seal 30" is not used, since "30" would lose its "K"; the no-break space
    // gives the same lines. The range breaks neither after its minus sign nor before its unit. A
    // text exactly as wide as the line stays whole.
    const Wrap wraps[] = {
        { QStringLiteral("grease every six weeks"), width(QStringLiteral("grease every six")) - 1,
            QStringLiteral("grease every\nsix weeks") },
        { QStringLiteral("above  the hot"), width(QStringLiteral("above  the")) - 1,
            QStringLiteral("above\nthe hot") },
        { QStringLiteral("seal 30 K above"), width(QStringLiteral("seal 30")) + 1,
            QStringLiteral("seal\n30 K\nabove") },
        { QStringLiteral("seal 30") + nbsp + QStringLiteral("K above"), width(QStringLiteral("seal 30")) + 1,
            QStringLiteral("seal\n30") + nbsp + QStringLiteral("K\nabove") },
        { QStringLiteral("at -20~150 \u00B0C"), width(QStringLiteral("at -20~150 \u00B0C")) - 1,
            QStringLiteral("at\n-20~150 \u00B0C") },
        { QStringLiteral("weeks;"), width(QStringLiteral("weeks;")), QStringLiteral("weeks;") },
    };
    for (const Wrap& w : wraps) {
        const QPair<QString, int> result = MaterialInfoWidget::wrapTextToWidth(w.text, metrics, w.width);
        EXPECT_EQ(result.first, w.wrapped) << w.text.toStdString();
        // The number of lines is one more than the number of breaks; the panel's label height
        // depends on it.
        EXPECT_EQ(result.second, w.wrapped.count(QLatin1Char('\n')) + 1) << w.text.toStdString();
    }
}
