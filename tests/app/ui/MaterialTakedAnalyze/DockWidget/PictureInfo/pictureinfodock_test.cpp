// The picture information dock over generated pictures of the three kinds opened by the
// registry: the row rules, the remark wrapping, coalesced refreshes, remark editing, the
// voice popup's placement and the header size.
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/pictureinfodock.h"

#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/remarkfieldtextedit.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceremark.h"
#include "app/ui/settings/languagesettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/settings/basesetting.h"
#include "core/tags/colortags.h"
#include "core/units/units.h"
#include "platform/brandkit/brandkit.h"
#include "tests/app/control/material/material_fixtures.h"
#include "tests/app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/pictureinfo_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Tarvik;
using namespace PictureInfoFixtures;
using Dock = PictureInfoDock;

namespace {

// Describes one generated picture. The defaults give the common rows something to show, so a test
// changes just the field whose rule it checks; open() turns the spec into a file and a registered
// material.
struct PictureSpec
{
    // Chooses the builder in open(): 3 takes the v1 picture, 2 the standard picture, and other
    // values, such as the 4 used below, a bare 40 x 30 JPEG that describe() never touches.
    int kind = 2;
    int64_t shootTime = 1700000000;
    std::string maker = "Maker";
    double altitude = 12.0;   // metres
    double longitude = 114.25;
    double latitude = 22.5;
    double direction = 90.0;  // -1 unknown
    // Both limits are whole degrees Celsius. They go into the file multiplied by 512 and are set
    // again as floats on the opened material.
    int rangeLow = -20;
    int rangeHigh = 150;
    std::string remark;
    std::vector<uint8_t> voice;
};

// A template because the v1 and the standard picture are filled through the same getters and
// setters. Each info block is copied, changed and set back, so fields not named here keep the
// fixture's values.
template <class Picture>
void describe(Picture& picture, const PictureSpec& spec)
{
    OndraSDK::DeviceInfo device = picture.deviceInfo();
    device.shootTime = spec.shootTime;
    device.manufacturer = spec.maker;
    device.model = "Model X";
    device.serialNumber = "SER1";
    // Fixed point with 512 as one, so this is a zoom of 1.0, the number the magnification row is
    // expected to show. The range limits and the direction use the same scale: -20 becomes -10240
    // and 90 degrees becomes 46080.
    device.digitalZoom = 512;
    device.rangeLow = spec.rangeLow * 512;
    device.rangeHigh = spec.rangeHigh * 512;
    // Altitude and position have 16 fraction bits: 12.0 m is stored as 786432 and 114.25 degrees
    // as 7487488. Rounding instead of truncating keeps the error within half a step for negative
    // values too.
    device.altitude = int32_t(std::lround(spec.altitude * 65536));
    device.longitude = int32_t(std::lround(spec.longitude * 65536));
    device.latitude = int32_t(std::lround(spec.latitude * 65536));
    device.direction = int32_t(std::lround(spec.direction * 512));
    picture.setDeviceInfo(device);
    OndraSDK::ImageFeatureInfo feature = picture.imageFeatureInfo();
    feature.textRemark = spec.remark;
    // The text RowRules expects in the asset number row of a kind 3 picture.
    feature.ssid = "ASSET-7";
    // Without a note the fixture's voice data is left as it is rather than replaced by an empty
    // block.
    if (!spec.voice.empty())
        feature.voiceData.assign(spec.voice.data(), spec.voice.size());
    picture.setImageFeatureInfo(feature);
}

} // namespace

// Builds pictures on disk, opens them through the registry and shows them in docks. Docks are
// locals of the test body while the model and the opened materials belong to the fixture, so
// TearDown() runs when those docks are already gone. The base class keeps the voice popup away
// from the sound device.
class PictureInfoDockTest : public FakeSinkTest
{
protected:
    void SetUp() override
    {
        FakeSinkTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // Units and language live in QSettings, so values left by another test would change the
        // expected texts. The clearing has to come before setLanguage(), which stores its keys in
        // the same place.
        QSettings().clear();
        setLanguage(31);
    }
    void TearDown() override
    {
        // The model refers to the material last shown, so it goes before the registry removes the
        // materials.
        m_model.reset();
        for (takeid id : m_opened)
            registry()->removeTakedMaterial(id);
        // An empty optional takes the override away altogether; NeutralBuild ends with it set to
        // false, which is still an override.
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(std::nullopt);
        QSettings().clear();
        FakeSinkTest::TearDown();
    }
    // Finds the manager that main() made a child of the application. The lookup goes by object
    // name, and findChild() gives null when no child has that name.
    static MaterialTakedManager* registry()
    {
        return qApp->findChild<MaterialTakedManager*>(QStringLiteral("MaterialTakedManager"));
    }
    // The language the program "started" in (31 English, 25 Chinese).
    void setLanguage(int language)
    {
        // Both keys are stored before the language item is created, so an item that reads them at
        // that point finds the new language. A dock already showing a picture needs another
        // refresh to follow the change.
        QSettings().setValue(QStringLiteral("international/lang"), language);
        QSettings().setValue(QStringLiteral("international/script"), language == 25 ? 5 : 0);
        auto* manager = qApp->findChild<SettingManager*>(QStringLiteral("SettingManager"));
        ASSERT_NE(manager, nullptr);
        manager->insertSettingItem(new LanguageSettingItem(manager, m_dir.path()));
    }
    // Writes the picture to a file and opens that file, so the dock sees what the picture format
    // really keeps. The checks are EXPECTs because ASSERT macros need a void function; after a
    // failure the caller still gets whatever the registry returned. The registry keeps the
    // material, and callers must not delete it.
    TakedMaterial* open(const PictureSpec& spec)
    {
        std::vector<uint8_t> bytes;
        if (spec.kind == 3) {
            auto picture = MaterialFixtures::v1Picture();
            describe(*picture, spec);
            bytes = MaterialFixtures::savedPicture(*picture);
        } else if (spec.kind == 2) {
            auto picture = MaterialFixtures::standardPicture();
            describe(*picture, spec);
            bytes = MaterialFixtures::savedPicture(*picture);
        } else {
            bytes = MaterialFixtures::jpegBytes(40, 30, 2);
        }
        // The counter gives each picture of a test its own file, picture0.jpg, picture1.jpg and so
        // on, so opening a second one does not overwrite the file of the first.
        const QString path = m_dir.filePath(QStringLiteral("picture%1.jpg").arg(m_count++));
        EXPECT_TRUE(writeAll(path, toBytes(bytes)));
        takeid id = 0;
        EXPECT_TRUE(registry()->addMaterialTaked(id, path.toStdString()));
        // Remembered so that TearDown() removes the material from the registry.
        m_opened.push_back(id);
        TakedMaterial* material = registry()->getTakedMaterial(id);
        // The cast gives null for a material that is not radiometric, and the block is then
        // skipped.
        if (auto* radiometric = dynamic_cast<IRTakedMaterial*>(material)) {
            // Values the picture formats round (altitude, direction) or default (a 0~0
            // camera range) are set on the opened material.
            GeoPosition position;
            position.dLongitude = spec.longitude;
            position.dLatitude = spec.latitude;
            position.dAltitude = spec.altitude;
            position.dDirection = spec.direction;
            radiometric->setGeoPosition(position);
            // Reads the current parameters first, so only the two range limits change and the rest
            // stays as loaded.
            DeviceParams device = radiometric->getDeviceParams();
            device.fCameraRangeLow = float(spec.rangeLow);
            device.fCameraRangeHigh = float(spec.rangeHigh);
            radiometric->setDeviceParams(device);
        }
        return material;
    }
    // A dock bound to a fresh model showing the picture after its refresh.
    std::unique_ptr<Dock> dockWith(const PictureSpec& spec)
    {
        // The model is bound before the picture is set, so the dock is told of the change that
        // show() waits for. Each call replaces m_model, which therefore belongs to the newest dock
        // only.
        auto dock = std::make_unique<Dock>();
        dock->show();
        m_model = std::make_unique<MainTakedMaterialModel>();
        dock->setMainTakedMaterialModel(m_model.get());
        show(*dock, open(spec));
        return dock;
    }
    // Sets the picture and waits for the dock's refresh, which is posted and not run inside the
    // call. The change type must be one that refreshes: with 5 or 6, which the dock skips, the
    // wait would fail.
    void show(Dock& dock, TakedMaterial* material, uint32_t change = 2)
    {
        // Read before the change; a count taken afterwards could already include the refresh and
        // the wait would never see it grow.
        const int before = dock.refreshCount();
        m_model->setTakedMaterial(material, change);
        ASSERT_TRUE(PostedWaits::waitFor([&] { return dock.refreshCount() > before; }));
    }
    // Tells whether a row is listed, and fails the test when its title and value disagree.
    // isVisibleTo() ignores whether the dock itself is on screen, so it reports the row's own
    // state.
    static bool shown(Dock& dock, Dock::Row row)
    {
        const bool title = dock.titleLabel(row)->isVisibleTo(&dock);
        EXPECT_EQ(title, dock.valueLabel(row)->isVisibleTo(&dock)) << "row " << row;
        return title;
    }
    static QString value(Dock& dock, Dock::Row row) { return dock.valueLabel(row)->text(); }

    // Holds the picture files and is the directory handed to the language item; it is deleted with
    // the fixture, after TearDown().
    QTemporaryDir m_dir;
    std::unique_ptr<MainTakedMaterialModel> m_model;
    std::vector<takeid> m_opened;
    int m_count = 0;
};

TEST_F(PictureInfoDockTest, InitialState)
{
    Dock dock;
    dock.show();
    EXPECT_EQ(dock.objectName(), QStringLiteral("PictureInfoDock"));
    EXPECT_FALSE(dock.findChild<QPushButton*>(QStringLiteral("TextButton"))->isVisibleTo(&dock));
    EXPECT_FALSE(dock.findChild<QPushButton*>(QStringLiteral("VoiceButton"))->isVisibleTo(&dock));
    EXPECT_FALSE(shown(dock, Dock::RemarkRow));
    // No picture yet: no bare titles.
    EXPECT_FALSE(shown(dock, Dock::ShootTimeRow));
    EXPECT_TRUE(value(dock, Dock::ShootTimeRow).isEmpty());
    EXPECT_FALSE(dock.findChild<QLabel*>(QStringLiteral("VisionPicLabel"))->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(dock.titleLabel(Dock::AltitudeRow)->text(), QStringLiteral("Altitude"));
    EXPECT_EQ(dock.titleLabel(Dock::AltitudeRow)->toolTip(), QStringLiteral("Altitude"));
    EXPECT_EQ(dock.voiceRemark()->objectName(), QStringLiteral("VoiceRemark"));
    EXPECT_EQ(dock.voiceRemark()->source(), int(VoiceRemarkSource_WorkCollection));
    EXPECT_TRUE(dock.voiceRemark()->windowFlags() & Qt::Popup);
    EXPECT_EQ(dock.remarkEditor()->textEditType(), 1);
    EXPECT_FALSE(dock.remarkEditor()->isVisible());
}

// Before any picture, and when the model has none, the dock lists no titles without values.
TEST_F(PictureInfoDockTest, NoBareTitlesWithoutAPicture)
{
    // Walks the enum from RemarkRow up to RowCount, so a row added between them is covered without
    // touching the test. The trace names the dock under test in each failure.
    const auto expectNoRows = [](Dock& dock, const char* when) {
        SCOPED_TRACE(when);
        for (int row = Dock::RemarkRow; row < Dock::RowCount; ++row)
            EXPECT_FALSE(shown(dock, Dock::Row(row)))
                << "row " << row << " \"" << dock.titleLabel(Dock::Row(row))->text().toStdString() << "\"";
    };
    Dock fresh;
    fresh.show();
    expectNoRows(fresh, "new dock");

    Dock bound;
    bound.show();
    m_model = std::make_unique<MainTakedMaterialModel>();
    bound.setMainTakedMaterialModel(m_model.get());
    const int before = bound.refreshCount();
    // Called directly, so the refresh runs inside the call and the count can be checked without
    // waiting.
    bound.refreshInformation();
    ASSERT_GT(bound.refreshCount(), before);
    expectNoRows(bound, "empty model");
}

// Each table row gets a new dock and a new picture, so no row depends on what an earlier one left
// visible. A shown row with an empty text is checked for visibility only.
TEST_F(PictureInfoDockTest, RowRules)
{
    struct Row
    {
        const char* name;
        PictureSpec spec;
        // Cast to the setting's enum below; as the expected texts show, 0 is metres, 1 feet and 2
        // millimetres.
        int lengthUnit;
        Dock::Row row;
        bool shown;
        QString text; // checked when shown and not empty
    };
    PictureSpec unknownTime;
    unknownTime.shootTime = 4291722061;
    PictureSpec zeroAltitude;
    zeroAltitude.altitude = 0;
    PictureSpec feet;
    feet.altitude = 120.5;
    // Latitude stays 22.5, so a zero longitude alone is enough to hide the position row.
    PictureSpec zeroLongitude;
    zeroLongitude.longitude = 0;
    PictureSpec noDirection;
    noDirection.direction = -1;
    PictureSpec noMaker;
    noMaker.maker.clear();
    PictureSpec htmlMaker;
    // The tags must appear as typed; a label that guessed rich text would show a bold M instead.
    htmlMaker.maker = "<b>M</b>";
    PictureSpec zeroRange;
    zeroRange.rangeLow = 0;
    zeroRange.rangeHigh = 0;
    // Only a range with both limits at zero counts as missing, so -20~0 must still be listed.
    PictureSpec coldRange;
    coldRange.rangeLow = -20;
    coldRange.rangeHigh = 0;
    PictureSpec offlineSpec;
    offlineSpec.kind = 3;
    const Row rows[] = {
        {"null shoot time", unknownTime, 0, Dock::ShootTimeRow, false, {}},
        {"shoot time", PictureSpec(), 0, Dock::ShootTimeRow, true, {}},
        {"altitude 0", zeroAltitude, 0, Dock::AltitudeRow, false, {}},
        // 120.5 / 0.3048 = 395.34121...
        {"altitude in feet", feet, 1, Dock::AltitudeRow, true, QStringLiteral("395.3412\u00A0ft")},
        {"altitude in millimetres", feet, 2, Dock::AltitudeRow, true, formatNumber(120500.0, 4) + QStringLiteral("\u00A0mm")},
        {"altitude in metres", PictureSpec(), 0, Dock::AltitudeRow, true, QStringLiteral("12.0000\u00A0m")},
        {"longitude 0", zeroLongitude, 0, Dock::PositionRow, false, {}},
        {"position", PictureSpec(), 0, Dock::PositionRow, true, {}},
        {"direction -1", noDirection, 0, Dock::DirectionRow, false, {}},
        {"direction", PictureSpec(), 0, Dock::DirectionRow, true, compassDirectionText(90)},
        {"empty manufacturer", noMaker, 0, Dock::ManufacturerRow, false, {}},
        {"manufacturer as plain text", htmlMaker, 0, Dock::ManufacturerRow, true, QStringLiteral("<b>M</b>")},
        {"range 0~0", zeroRange, 0, Dock::TempRangeRow, false, {}},
        {"range -20~0", coldRange, 0, Dock::TempRangeRow, true,
         QStringLiteral("-20~0\u00A0") + temperatureUnitSymbol(0)},
        {"device model", PictureSpec(), 0, Dock::DeviceModelRow, true, QStringLiteral("Model X")},
        {"asset", offlineSpec, 0, Dock::AssetNumberRow, true, QStringLiteral("ASSET-7")},
        {"magnification", PictureSpec(), 0, Dock::MagnificationRow, true, formatNumber(1.0, 2)},
        {"kind", PictureSpec(), 0, Dock::KindRow, true, QStringLiteral("Radiometric picture")},
        {"lens never", PictureSpec(), 0, Dock::LensRow, false, {}},
        {"thermal resolution in English", PictureSpec(), 0, Dock::ThermalResolutionRow, false, {}},
    };
    for (const Row& row : rows) {
        // The unit is set before the dock is built, because the altitude text is made during the
        // refresh that dockWith() waits for.
        InternationalSetting().setLengthUnit(InternationalSetting::MetricSystemEnum(row.lengthUnit));
        auto dock = dockWith(row.spec);
        EXPECT_EQ(shown(*dock, row.row), row.shown) << row.name;
        if (row.shown && !row.text.isEmpty()) {
            EXPECT_EQ(value(*dock, row.row), row.text) << row.name;
        }
    }
    InternationalSetting().setLengthUnit(InternationalSetting::Metre);

    auto dock = dockWith(PictureSpec());
    EXPECT_EQ(dock->valueLabel(Dock::PositionRow)->maximumHeight(), 32);
    // One line feed means the position takes two lines.
    EXPECT_EQ(value(*dock, Dock::PositionRow).count(QLatin1Char('\n')), 1);
    EXPECT_EQ(dock->valueLabel(Dock::ManufacturerRow)->textFormat(), Qt::PlainText);
    EXPECT_TRUE(dock->findChild<QPushButton*>(QStringLiteral("TextButton"))->isVisibleTo(dock.get()));
    // Fahrenheit: the range is converted and rounded.
    InternationalSetting().setTempUnit(InternationalSetting::Fahrenheit);
    // The new unit is already stored at this point, so the refresh requested next formats with it:
    // -20 x 1.8 + 32 = -4 and 150 x 1.8 + 32 = 302.
    const int before = dock->refreshCount();
    dock->onUpdateTempUnit(InternationalSetting::Celsius, InternationalSetting::Fahrenheit);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return dock->refreshCount() > before; }));
    EXPECT_EQ(value(*dock, Dock::TempRangeRow), QStringLiteral("-4~302\u00A0") + temperatureUnitSymbol(2));
    InternationalSetting().setTempUnit(InternationalSetting::Celsius);
}

// The second half keeps the same dock and changes only language and picture, which shows that the
// rule is applied at each refresh and not fixed when the dock is built.
TEST_F(PictureInfoDockTest, ThermalResolutionOnlyInChinese)
{
    setLanguage(25);
    auto dock = dockWith(PictureSpec());
    EXPECT_TRUE(shown(*dock, Dock::ThermalResolutionRow));
    EXPECT_FALSE(value(*dock, Dock::ThermalResolutionRow).isEmpty());
    setLanguage(31);
    show(*dock, open(PictureSpec()));
    EXPECT_FALSE(shown(*dock, Dock::ThermalResolutionRow));
}

// Kind 4 takes the JPEG branch of open(), hence 40 x 30. Rows that need thermal data are hidden,
// and so is the button for editing the text remark.
TEST_F(PictureInfoDockTest, PlainPicture)
{
    PictureSpec plain;
    plain.kind = 4;
    auto dock = dockWith(plain);
    EXPECT_TRUE(shown(*dock, Dock::NormalResolutionRow));
    EXPECT_EQ(value(*dock, Dock::NormalResolutionRow), resolutionText(40, 30));
    EXPECT_EQ(value(*dock, Dock::KindRow), QStringLiteral("Plain picture"));
    for (Dock::Row row : {Dock::RawResolutionRow, Dock::ThermalResolutionRow, Dock::VisibleResolutionRow,
                          Dock::SuperResolutionRow, Dock::TempRangeRow, Dock::MagnificationRow})
        EXPECT_FALSE(shown(*dock, row)) << row;
    EXPECT_FALSE(dock->findChild<QPushButton*>(QStringLiteral("TextButton"))->isVisibleTo(dock.get()));
}

// The picture has a manufacturer and a direction of 90, so it is the neutral override that hides
// both rows. The kind text must be the same with the override on and off.
TEST_F(PictureInfoDockTest, NeutralBuild)
{
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(true);
    PictureSpec offline;
    offline.kind = 3;
    auto dock = dockWith(offline);
    EXPECT_FALSE(shown(*dock, Dock::ManufacturerRow));
    EXPECT_FALSE(shown(*dock, Dock::DirectionRow));
    EXPECT_EQ(value(*dock, Dock::KindRow), QStringLiteral("Offline radiometric picture"));
    BrandkitSpace::BrandkitTestControl::setNeutralOverride(false);
    auto branded = dockWith(offline);
    EXPECT_EQ(value(*branded, Dock::KindRow), QStringLiteral("Offline radiometric picture"));
    EXPECT_TRUE(shown(*branded, Dock::ManufacturerRow));
}

// formatTextRemark() returns the text with line feeds put in and the number of lines. The
// expectations are relative to measured widths, since the font differs between machines.
TEST_F(PictureInfoDockTest, RemarkWrapping)
{
    Dock dock;
    MainTakedMaterialModel model;
    const QFontMetrics metrics(dock.font());
    EXPECT_EQ(dock.formatTextRemark(QStringLiteral("a"), metrics, 100).second, 0) << "no model: nothing";
    dock.setMainTakedMaterialModel(&model);

    const QString longLine(40, QLatin1Char('x'));
    const int lineWidth = metrics.boundingRect(longLine).width();
    struct Row
    {
        const char* name;
        QString text;
        int width;
        QString wrapped; // empty: checked below
        int lines;
    };
    // An empty remark still counts as one line, a tab becomes four spaces, and a closing line feed
    // opens a further, empty line.
    const Row rows[] = {
        {"empty", QString(), 100, QString(), 1},
        {"tab", QStringLiteral("a\tb"), 1000, QStringLiteral("a    b"), 1},
        {"trailing line feed", QStringLiteral("ab\n"), 1000, QStringLiteral("ab\n"), 2},
        {"two lines", QStringLiteral("ab\ncd"), 1000, QStringLiteral("ab\ncd"), 2},
    };
    for (const Row& row : rows) {
        const auto result = dock.formatTextRemark(row.text, metrics, row.width);
        EXPECT_EQ(result.first, row.wrapped) << row.name;
        EXPECT_EQ(result.second, row.lines) << row.name;
    }
    // Half the measured width: the first piece is about half the characters.
    const auto half = dock.formatTextRemark(longLine, metrics, lineWidth / 2);
    const QStringList pieces = half.first.split(QLatin1Char('\n'));
    ASSERT_GE(pieces.size(), 2);
    // Half the width of 40 equal letters holds about 20. The margin of 2 allows for the ink width
    // measured here differing from the advance widths used in laying out text.
    EXPECT_NEAR(pieces.first().size(), 20, 2);
    // Joining the pieces without a separator gives the input back, so wrapping adds line feeds and
    // loses no character.
    EXPECT_EQ(pieces.join(QString()), longLine);
    // Words are kept whole: every line fits the width and ends at a space or the text's end.
    const QString sentence = QStringLiteral("Cable joint on phase B runs warm.\tCheck again after the load change.");
    for (int width : {80, 100, 150, 220}) {
        SCOPED_TRACE(width);
        const auto wrapped = dock.formatTextRemark(sentence, metrics, width);
        const QStringList lines = wrapped.first.split(QLatin1Char('\n'));
        EXPECT_EQ(wrapped.second, lines.size());
        EXPECT_EQ(lines.join(QString()), QString(sentence).replace(QLatin1Char('\t'), QStringLiteral("    ")));
        for (int i = 0; i < lines.size(); ++i) {
            // Trimmed because the space a line ends with may hang over the width.
            EXPECT_LE(metrics.horizontalAdvance(lines[i].trimmed()), width) << lines[i].toStdString();
            // The last line is left out, as it ends where the text ends.
            if (i + 1 < lines.size())
                EXPECT_TRUE(lines[i].endsWith(QLatin1Char(' '))) << lines[i].toStdString();
        }
    }
    // A width of one pixel still ends: one character per line.
    const auto narrow = dock.formatTextRemark(QStringLiteral("abcdef"), metrics, 1);
    // Even a character wider than the limit is placed, one to a line; otherwise the wrapping would
    // never advance. Six letters make six lines with five line feeds.
    EXPECT_EQ(narrow.first, QStringLiteral("a\nb\nc\nd\ne\nf"));
    EXPECT_EQ(narrow.second, 6);
}

TEST_F(PictureInfoDockTest, RefreshesAreCoalescedAndSkipRuleEdits)
{
    auto dock = dockWith(PictureSpec());
    TakedMaterial* material = m_model->getTakedMaterial();
    int before = dock->refreshCount();
    // Ten changes in a row, without returning to the event loop, must end in a single refresh. The
    // wait alone would stop at the first one, so the posts are drained before the exact count is
    // compared.
    for (int i = 0; i < 10; ++i)
        m_model->setTakedMaterial(material, 2);
    ASSERT_TRUE(PostedWaits::waitFor([&] { return dock->refreshCount() > before; }));
    // Everything queued by the burst has run: one refresh for it.
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_EQ(dock->refreshCount(), before + 1);

    before = dock->refreshCount();
    // Types 5 and 6 must not refresh the dock. The doSlot() call after them still finds 6 in the
    // model, so it asks for nothing either; once the type is 2, the same call does.
    m_model->setTakedMaterial(material, 5);
    m_model->setTakedMaterial(material, 6);
    dock->doSlot();
    // A refresh requested afterwards runs alone: nothing was pending.
    m_model->setChangeType(2);
    dock->doSlot();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return dock->refreshCount() > before; }));
    ASSERT_TRUE(PostedWaits::drainPosts());
    EXPECT_EQ(dock->refreshCount(), before + 1);

    // A reset empties the values and keeps the rows as they were.
    ASSERT_TRUE(shown(*dock, Dock::AltitudeRow));
    dock->onResetWidget();
    EXPECT_TRUE(shown(*dock, Dock::AltitudeRow));
    EXPECT_TRUE(value(*dock, Dock::AltitudeRow).isEmpty());
    EXPECT_TRUE(value(*dock, Dock::KindRow).isEmpty());
}

// The row shows the remark with its tab expanded, while the editor receives the stored text, so
// opening the editor does not turn tabs into spaces.
TEST_F(PictureInfoDockTest, RemarkEditing)
{
    PictureSpec spec;
    spec.remark = "Loose joint\ton the left";
    auto dock = dockWith(spec);
    ASSERT_TRUE(shown(*dock, Dock::RemarkRow));
    EXPECT_TRUE(value(*dock, Dock::RemarkRow).contains(QStringLiteral("joint    on")));
    EXPECT_GE(dock->valueLabel(Dock::RemarkRow)->minimumHeight(), 17);
    QSignalSpy changed(dock.get(), &Dock::signalTextRemarkChanged);
    // The editor opens relative to the cursor, so the cursor is put at a known point first. Its
    // right edge lands on the cursor's x and its top 15 pixels lower: 300 + 15 = 315.
    QCursor::setPos(700, 300);
    dock->findChild<QPushButton*>(QStringLiteral("TextButton"))->click();
    RemarkFieldTextEdit* editor = dock->remarkEditor();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->toPlainText(), QString::fromStdString(spec.remark));
    EXPECT_EQ(editor->pos(), QPoint(700 - editor->width(), 315));
    // Emitting the signal by hand plays the editor losing focus. Unchanged text closes the editor
    // and reports nothing; the different text sent further down must be reported exactly once.
    emit editor->SignalFousOut(editor->toPlainText());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(changed.count(), 0);
    dock->findChild<QPushButton*>(QStringLiteral("TextButton"))->click();
    emit editor->SignalFousOut(QStringLiteral("Fixed"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Fixed"));
}

// Follows the same placing rule as the remark editor: right edge at x 600, top at 200 + 15 = 215.
// The click must also hand the popup the id of the picture in the model.
TEST_F(PictureInfoDockTest, VoiceButtonPlacesThePopup)
{
    PictureSpec spec;
    spec.kind = 3;
    spec.voice = voiceNote(80);
    auto dock = dockWith(spec);
    auto* button = dock->findChild<QPushButton*>(QStringLiteral("VoiceButton"));
    ASSERT_TRUE(button->isVisibleTo(dock.get()));
    QCursor::setPos(600, 200);
    button->click();
    VoiceRemark* popup = dock->voiceRemark();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), QPoint(600 - popup->width(), 215));
    EXPECT_EQ(popup->materialId(), int(m_model->getMaterialId()));
    // A Qt popup takes mouse and keyboard input while open, so it is closed before the test ends.
    popup->hide();
}

TEST_F(PictureInfoDockTest, HeaderFollowsTheWidth)
{
    auto dock = dockWith(PictureSpec());
    dock->resize(425, 600);
    auto* header = dock->findChild<QWidget*>(QStringLiteral("widget"));
    ASSERT_NE(header, nullptr);
    // A 4:3 picture above the name row, no wider than the scroll area shows beside its bar.
    auto* area = dock->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    ASSERT_NE(area, nullptr);
    // The 35 pixels are the name row: a header 400 wide is 300 + 35 = 335 high. The right edge is
    // mapped into the viewport, so a header reaching under the scroll bar fails. The size settles
    // after the resize, which is why this is polled.
    const auto fits = [&] {
        return header->width() > 300 && header->height() == int(header->width() * 0.75) + 35 &&
               header->width() <= 400 &&
               header->mapTo(area->viewport(), QPoint(header->width(), 0)).x() <= area->viewport()->width();
    };
    EXPECT_TRUE(PostedWaits::waitFor(fits, 5000)) << header->width() << " x " << header->height();
}

// A picture without a visible-light picture previews the picture the page shows (its analysed
// picture, here red on the left half and blue on the right) instead of the placeholder; one
// with a visible picture previews that.
TEST_F(PictureInfoDockTest, PreviewShowsThePicture)
{
    auto dock = std::make_unique<Dock>();
    dock->resize(425, 600);
    dock->show();
    m_model = std::make_unique<MainTakedMaterialModel>();
    dock->setMainTakedMaterialModel(m_model.get());
    PictureSpec spec;
    spec.kind = 2;
    TakedMaterial* material = open(spec);
    ASSERT_NE(material, nullptr);
    // A precondition: a visible picture would be previewed instead, and the colours checked below
    // would not appear.
    ASSERT_TRUE(material->getVisiblePicture() == nullptr || material->getVisiblePicture()->vecData.empty())
        << "the standard picture carries no visible picture";
    OndraSDK::Image analysed;
    analysed.format = 2;
    analysed.width = 64;
    analysed.height = 48;
    analysed.bitsPerPixel = 24;
    analysed.data.allocate(64 * 48 * 3);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            // Rows are packed without padding, three bytes a pixel, so the pixel at x 32, y 1
            // starts at (64 + 32) x 3 = 288.
            uint8_t* rgb = analysed.data.bytes() + (uint64_t(y) * 64 + uint64_t(x)) * 3;
            rgb[0] = x < 32 ? 230 : 20;
            rgb[1] = 20;
            rgb[2] = x < 32 ? 20 : 230;
        }
    material->setDisplayImage(analysed);
    show(*dock, material);
    auto* label = dock->findChild<QLabel*>(QStringLiteral("VisionPicLabel"));
    ASSERT_NE(label, nullptr);
    const auto previewed = [&] {
        // Samples the middle of each half, away from the border where scaling mixes the colours;
        // in a 400 x 300 preview these are x 100 and 300 at y 150. The loose limits, 200 and 50
        // against 230 and 20, allow for small changes in scaling.
        const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
        // A missing pixmap gives an image of width 0, which has no pixel to read.
        if (shown.width() < 8)
            return false;
        const QColor left = shown.pixelColor(shown.width() / 4, shown.height() / 2);
        const QColor right = shown.pixelColor(shown.width() * 3 / 4, shown.height() / 2);
        return left.red() > 200 && left.blue() < 50 && right.blue() > 200 && right.red() < 50;
    };
    // The header takes its size after a settle; the picture is scaled into it then.
    const QDeadlineTimer deadline(5000);
    // Runs the event loop in slices of at most 50 ms until the colours appear or five seconds have
    // passed. The check after the loop decides the result, so running out of time is reported as a
    // failure.
    while (!previewed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(previewed()) << "the preview does not show the analysed picture";
}
