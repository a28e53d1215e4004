// The picture painter over generated radiometric pictures: the size classes and the output
// size, the plain picture, the stored edited picture, the overlay switches read from the
// pixels, the rule texts of the three text positions on a supplied scene, and an encoding
// failure that leaves the material's picture alone.
#include "tests/app/control/analysis/control/control_fixtures.h"
#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"
#include "tests/app/ui/MaterialTakedAnalyze/rule_material_fixture.h"

#include "app/ui/MaterialTakedAnalyze/materialimagepainter.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "core/units/units.h"

#include <QDateTime>
#include <QLocale>
#include <QSettings>
#include <QTextCodec>

#include <cstdlib>
#include <memory>

using namespace Tarvik;

namespace paintertest {

// An offline picture of a raw size, with a thermal picture size and a rotation of its own.
class SizedPicture : public analysistest::OfflineMaterial
{
public:
    SizedPicture(int rawW, int rawH, int thermalW, int thermalH, int rotation) : OfflineMaterial(rawW, rawH)
    {
        // The base class gets the raw size, while the thermal picture's size is set here on its
        // own, so a test can give the two different aspects. The rotation is stored times 64: 90
        // becomes 5760.
        m_ThermalJpeg.width = thermalW;
        m_ThermalJpeg.height = thermalH;
        m_DeviceInfo.generalValue = rotation * 64;
    }
};

// An offline picture of 160 x 120 with a rectangle rule showing maximum and minimum.
class OverlayPicture : public analysistest::OfflineMaterial
{
public:
    explicit OverlayPicture(int w = 160, int h = 120) : OfflineMaterial(w, h)
    {
        // The rule has id 4, which tests that add a rule of their own have to avoid; the marker
        // size test takes 5.
        Rule* box = analysistest::makeRule(4, RuleType_Rectangle, {{200, 200}, {800, 800}});
        RuleInfo info = box->getRuleInfo();
        info.byOptions[0] = info.byOptions[1] = info.byOptions[2] = 1;
        box->setRuleInfo(info);
        addRule(box);
        // Adding the rule may count as a change, so the modified state is cleared last. A test
        // that later finds the picture modified then knows that rendering did it.
        setModified(false, false);
    }
    // 39: the configuration carries no palette.
    void setPalette(int mode) { m_noPalette = mode == 39; }
    // The base class builds the configuration and only the palette index of the returned copy is
    // replaced, so the rest stays as in an ordinary offline picture. With the flag off the base's
    // own palette is kept.
    ImageProcessConfig getImageProcessConfig() const override
    {
        ImageProcessConfig config = OfflineMaterial::getImageProcessConfig();
        if (m_noPalette)
            config.paletteIndex = 39;
        return config;
    }

private:
    bool m_noPalette = false;
};

SuperpositionSetting allOn()
{
    // Tests start from this setting and turn off what they are about, so a switch added to the
    // overlay has to be added here too if they are to cover it.
    SuperpositionSetting s;
    s.enable = s.emissivity = s.distance = s.envTemp = s.ruleName = s.ruleRes = s.pseudoColorBar = s.logo = true;
    return s;
}

// Pixels of a region that differ from the reference by more than a small tolerance.
double changedShare(const QImage& image, const QImage& reference, const QRect& region)
{
    // The region is clipped first, so a box reaching over the edge is judged by its visible part
    // alone, and the share is taken of that clipped area. A region wholly outside gives 0.0
    // instead of a division by zero. The reference is read at the same coordinates, so it must be
    // at least as large as the image there.
    const QRect r = region.intersected(image.rect());
    if (r.isEmpty())
        return 0.0;
    int changed = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            // The three channel differences are added up before they are compared with 24: a pixel
            // off by 8 in each channel sums to 24 and does not count, one off by 9, 8 and 8 sums
            // to 25 and does.
            const QColor a = image.pixelColor(x, y);
            const QColor b = reference.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 24)
                ++changed;
        }
    return double(changed) / (r.width() * r.height());
}

class MaterialImagePainterTest : public AnalysisWidgetTest
{
protected:
    // The painter's test control and the default locale belong to the whole process, so they are
    // put back here, which also happens when a test stops at a failed ASSERT. Otherwise a forced
    // failure or a German locale would reach the tests that run next.
    void TearDown() override
    {
        MaterialImagePainter::TestControl::reset();
        QLocale::setDefault(QLocale::c());
        AnalysisWidgetTest::TearDown();
    }
};

TEST_F(MaterialImagePainterTest, SizeClassesFollowTheLongerSide)
{
    struct Row
    {
        int longer, font, icon;
        QSize watermark;
    };
    // The rows sit on both sides of two class borders: 160 is the last size of its class and 161
    // the first of the next, and the same holds for 384 and 385. Moving a border by one pixel
    // fails a row.
    const Row rows[] = {
        {160, 6, 10, {52, 10}},
        {161, 8, 13, {71, 14}},
        {384, 10, 16, {75, 14}},
        {385, 16, 20, {142, 27}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.longer);
        // Raw and thermal sizes of the same (square) aspect: no swap.
        SizedPicture picture(8, 8, row.longer, row.longer, 0);
        MaterialImagePainter painter(allOn(), nullptr);
        painter.setTakedMaterial(&picture);
        EXPECT_EQ(painter.outputSize(), QSize(row.longer, row.longer));
        EXPECT_EQ(painter.tableFontPixelSize(), row.font);
        EXPECT_EQ(painter.iconSize(), row.icon);
        EXPECT_EQ(painter.watermarkSize(), row.watermark);
        EXPECT_EQ(painter.overlayFont().pixelSize(), row.font);
    }
}

TEST_F(MaterialImagePainterTest, OutputSizeFollowsAspectAndRotation)
{
    struct Row
    {
        const char* name;
        int rawW, rawH, rotation;
        QSize expected;
    };
    // The thermal picture is 640 x 480 in each row. A raw size of 64 x 48 has the same 4:3 aspect,
    // so only a rotation of 90 or 270 swaps the sides. A raw size of 48 x 48 has another aspect,
    // which swaps them already at 0, and a rotation of 90 does not swap them a second time.
    const Row rows[] = {
        {"same aspect, 0", 64, 48, 0, {640, 480}},
        {"same aspect, 90", 64, 48, 90, {480, 640}},
        {"same aspect, 180", 64, 48, 180, {640, 480}},
        {"same aspect, 270", 64, 48, 270, {480, 640}},
        {"other aspect, 0", 48, 48, 0, {480, 640}},
        {"other aspect, 90 (no swap back)", 48, 48, 90, {480, 640}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SizedPicture picture(row.rawW, row.rawH, 640, 480, row.rotation);
        MaterialImagePainter painter(allOn(), nullptr);
        painter.setTakedMaterial(&picture);
        EXPECT_EQ(painter.outputSize(), row.expected);
    }
    SizedPicture first(64, 48, 640, 480, 0);
    SizedPicture second(64, 48, 320, 240, 90);
    MaterialImagePainter painter(allOn(), nullptr);
    // The second picture alone would give 240 x 320 by the rules above, so the expected 640 x 480
    // can only come from the first. A painter is therefore needed for each picture whose size
    // matters.
    painter.setTakedMaterial(&first);
    painter.setTakedMaterial(&second);
    EXPECT_EQ(painter.outputSize(), QSize(640, 480)) << "a second material keeps the first size";
}

TEST_F(MaterialImagePainterTest, PlainPictureGetsNoOverlayAndRadiometricStoresItsJpeg)
{
    {
        SCOPED_TRACE("plain picture");
        auto plain = controltest::plainFixture();
        MaterialImagePainter painter(allOn(), nullptr);
        // Rendering before a material is set reports failure by its return value, and the same
        // painter works once it has one.
        EXPECT_FALSE(painter.renderSuperposedImage()) << "no material";
        painter.setTakedMaterial(plain.get());
        EXPECT_TRUE(painter.renderSuperposedImage());
        // For a plain picture rendering succeeds but hands back the analysed image as it is.
        // Nothing is stored in the material, which also stays unmodified.
        EXPECT_EQ(painter.superposedImage(), painter.analysedImage());
        EXPECT_TRUE(plain->getThermalJpegData().isEmpty());
        EXPECT_FALSE(plain->isModified());
    }
    {
        SCOPED_TRACE("offline picture");
        OverlayPicture picture;
        MaterialImagePainter painter(allOn(), nullptr);
        painter.setTakedMaterial(&picture);
        ASSERT_TRUE(painter.renderSuperposedImage());
        EXPECT_TRUE(picture.isModified());
        // The stored bytes are decoded again, so the test checks a readable JPEG of the right size
        // and not just that some data arrived.
        const PictureInfo stored = picture.getThermalJpegData();
        const QImage decoded = QImage::fromData(stored.vecData.data(), int(stored.vecData.size()), "JPEG");
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.size(), QSize(160, 120));
        EXPECT_EQ(painter.superposedImage().size(), QSize(160, 120));
    }
}

TEST_F(MaterialImagePainterTest, OverlaySwitchesShowInThePixels)
{
    RuleMaterialFixture::TemporarySettings settings;
    struct Row
    {
        const char* name;
        SuperpositionSetting switches;
        int palette;
        bool watermark, paletteBoxes, strip, parameters;
    };
    SuperpositionSetting off = allOn();
    off.enable = false;
    // Distance stays on while the two other parameters go off. The parameter box must still be
    // drawn, but shrinks to a single line of text.
    SuperpositionSetting distanceOnly = allOn();
    distanceOnly.emissivity = distanceOnly.envTemp = false;
    const Row rows[] = {
        {"everything", allOn(), 1, true, true, true, true},
        {"master switch off", off, 1, false, false, false, false},
        {"distance only", distanceOnly, 1, true, true, true, true},
        {"no palette", allOn(), 39, true, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OverlayPicture picture;
        picture.setPalette(row.palette);
        MaterialImagePainter painter(row.switches, nullptr);
        painter.setTakedMaterial(&picture);
        ASSERT_TRUE(painter.renderSuperposedImage());
        const QImage& result = painter.superposedImage();
        // Both images are brought to one format and checked for equal size, because they are
        // compared pixel by pixel at the same coordinates.
        const QImage analysed = painter.analysedImage().convertToFormat(result.format());
        ASSERT_EQ(result.size(), analysed.size());
        // The watermark is a drawing with gaps: a tenth of its box changes.
        const auto shown = [&](const QRectF& region) { return changedShare(result, analysed, region.toRect()) > 0.05; };
        // The areas to look at are asked from the painter and not written down as numbers, so the
        // test follows the layout when the font or the size class changes.
        const double fh = painter.overlayFontMetrics().height();
        const QRectF bar = painter.paletteBarRect();
        EXPECT_EQ(shown(painter.watermarkRect()), row.watermark);
        // Only the topmost text line of the bar's area is looked at here, which keeps the value
        // box apart from the colour strip checked next.
        EXPECT_EQ(shown(QRectF(bar.left(), bar.top(), bar.width(), fh)), row.paletteBoxes);
        // The strip is the rightmost 10 pixels between the upper and lower boxes, with a gap of 2
        // pixels at each. With a text height of 8 and a bar 100 high it starts 10 below the top
        // and is 100 - 16 - 4 = 80 high, so it ends 10 above the bottom.
        EXPECT_EQ(shown(QRectF(bar.right() - 10, bar.top() + 2 + fh, 10, bar.height() - 2 * fh - 4)), row.strip);
        // The pixmap depends on the palette alone: with the master switch off it still exists,
        // though nothing of it is drawn.
        EXPECT_EQ(painter.paletteBarPixmap().isNull(), row.palette == 39);
        // One pixel is taken off each side, so a mere outline of the box would not pass for its
        // content.
        EXPECT_EQ(shown(painter.parameterBoxRect().adjusted(1, 1, -1, -1)), row.parameters);
        // Of the rows only "distance only" meets this condition, and its box is one text line high
        // plus 4 pixels.
        if (row.switches.enable && !row.switches.emissivity && !row.switches.envTemp) {
            EXPECT_DOUBLE_EQ(painter.parameterBoxRect().height(), fh + 4);
        }
    }
}

// The date over the watermark: a known shooting time with its year in four digits (the short
// form wrote 2105 as "05"), in the order of the locale; a picture without a shooting time (the
// library files it under "Unknown") gets no date burnt in.
TEST_F(MaterialImagePainterTest, TheWatermarkDateHasAFourDigitYearAndAnUnknownTimeNone)
{
    const QDateTime late(QDate(2105, 12, 30), QTime(17, 1));
    const struct
    {
        QLocale locale;
        const char* text;
    } locales[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/30/2105 5:01 PM"},
        {QLocale(QLocale::German, QLocale::Germany), "30.12.2105 17:01"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "30/12/2105 17:01"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "2105/12/30 17:01"},
    };
    for (const auto& row : locales)
        EXPECT_EQ(shortDateTimeText(late, row.locale).toStdString(), row.text) << row.locale.name().toStdString();

    RuleMaterialFixture::TemporarySettings settings;
    const struct
    {
        const char* name;
        int64_t seconds;
        bool dated;
    } rows[] = {
        {"a known time", late.toSecsSinceEpoch(), true},
        {"the unknown time", 4291722061LL, false},
        {"no time", 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The shooting time has to be in the picture before the painter gets it, so this local
        // type sets it while constructing. The 640 x 480 size leaves the date room in the left
        // half that is searched below.
        struct Dated : OverlayPicture
        {
            explicit Dated(int64_t seconds) : OverlayPicture(640, 480) { m_DeviceInfo.shootTime = seconds; }
        } picture(row.seconds);
        MaterialImagePainter painter(allOn(), nullptr);
        painter.setTakedMaterial(&picture);
        ASSERT_TRUE(painter.renderSuperposedImage());
        const QString text = painter.shootTimeText();
        EXPECT_EQ(text.isEmpty(), !row.dated) << text.toStdString();
        if (row.dated)
            EXPECT_TRUE(text.contains(QLatin1String("2105"))) << text.toStdString();
        // What is drawn in the band above the watermark: that text, from the left edge.
        const QImage& result = painter.superposedImage();
        const QImage analysed = painter.analysedImage().convertToFormat(result.format());
        const QRectF mark = painter.watermarkRect();
        const double fh = painter.overlayFontMetrics().height();
        // The band is one text line high, lies directly above the watermark and covers the left
        // half of the picture.
        const QRect band = QRectF(0, mark.top() - fh, result.width() / 2, fh).toRect();
        // The scan goes column by column and remembers the last one with a changed pixel, so it
        // finds where the drawn text ends. It stays at -1 when no column changed, which is what an
        // undated picture must give.
        int right = -1;
        for (int x = band.left(); x <= band.right(); ++x)
            if (changedShare(result, analysed, QRect(x, band.top(), 1, band.height())) > 0)
                right = x;
        if (!row.dated) {
            EXPECT_EQ(right, -1) << "a date is drawn over the watermark";
            continue;
        }
        const double advance = painter.overlayFontMetrics().horizontalAdvance(text);
        // The last column is compared with the text's width, which works only because the text
        // starts at the left edge. The glyphs' own side space makes the two differ a little, so
        // half a text height is allowed: 8 pixels for a height of 16.
        EXPECT_NEAR(right, advance, fh / 2) << "the drawn text ends at " << right << ", \"" << text.toStdString()
                                            << "\" is " << advance << " wide";
    }
}

TEST_F(MaterialImagePainterTest, RulesAreDrawnInTheOverlayGreenWithoutTouchingTheStoredColour)
{
    RuleMaterialFixture::TemporarySettings settings;
    // The stored rule colour is set to something other than the green looked for below, so finding
    // that green shows that the stored colour was not used for drawing.
    QSettings().setValue(QStringLiteral("accessibility/ruleColor"), 0x0000FF);
    OverlayPicture picture;
    picture.setTextShowPos(0);
    SuperpositionSetting s = allOn();
    // With the master switch off the overlay is gone, but the rules are still drawn, so the green
    // counted below comes from them.
    s.enable = false;
    MaterialImagePainter painter(s, nullptr);
    painter.setTakedMaterial(&picture);
    ASSERT_TRUE(painter.renderSuperposedImage());
    // In this format each pixel reads back with full alpha, as qRgb builds it, so the two can be
    // compared directly. The match is exact: edge pixels blended with the picture are not counted.
    const QImage result = painter.superposedImage().convertToFormat(QImage::Format_RGB32);
    int green = 0;
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            if (result.pixel(x, y) == qRgb(8, 255, 0))
                ++green;
    EXPECT_GT(green, 40) << "the rectangle's outline";
    // Drawing must not write its green back to the settings, where it would change the colour the
    // user chose.
    EXPECT_EQ(QSettings().value(QStringLiteral("accessibility/ruleColor")).toInt(), 0x0000FF);
}

// The rule texts on a scene the test builds: picture, rule items, then the painter's texts.
class RuleTextsTest : public MaterialImagePainterTest
{
protected:
    struct Scene
    {
        DiagramScene scene;
        // Both pointers refer to items of the scene beside them, so they are valid only as long as
        // this struct is kept.
        MeasureItem* box = nullptr;
        MeasureItem* line = nullptr;
    };
    std::unique_ptr<Scene> textsOn(controltest::OfflineFixture& picture, const SuperpositionSetting& s)
    {
        // The painter lives only inside this method, while the scene goes on to the caller with
        // its texts and markers already applied.
        MaterialImagePainter painter(s, nullptr);
        painter.setTakedMaterial(&picture);
        auto built = std::make_unique<Scene>();
        built->scene.setImage(painter.analysedImage());
        addRuleItemsToScene(&built->scene, &picture);
        built->box = built->scene.measureItemById(4);
        built->line = built->scene.measureItemById(5);
        // The texts come last, because labels and markers are put on rule items that must already
        // be in the scene. The items are found by rule id: 4 is the box and 5 the line, and a test
        // has to check them for null before using them.
        painter.applyRuleTexts(&built->scene);
        return built;
    }
    static void showEverything(controltest::OfflineFixture& picture)
    {
        // The picture must hold a rule for each of these ids, since the result is used without a
        // null check. The info is changed in a local variable and counts only once it is handed
        // back to the rule.
        for (uint32_t id : {0u, 3u, 4u, 5u}) {
            Rule* rule = picture.getRule(id);
            RuleInfo info = rule->getRuleInfo();
            info.byOptions[0] = info.byOptions[1] = info.byOptions[2] = 1;
            rule->setRuleInfo(info);
        }
    }
    static bool visible(DiagramScene& scene, int index)
    {
        // A point that does not exist counts as not visible, so a false result does not tell a
        // missing point from a hidden one. The tests use index 0 for the minimum, 1 for the
        // maximum and 2 for the centre.
        return scene.featurePoint(index) && scene.featurePoint(index)->isVisible();
    }
    static QString label(MeasureItem* item) { return item && item->nameLabel() ? item->nameLabel()->text() : QString(); }
};

TEST_F(RuleTextsTest, PositionsAndResultSwitch)
{
    struct Row
    {
        int position;
        bool results;
        bool minPoint, maxPoint, centrePoint;
        bool boxMaxMarker;
        bool tableHasMax; // the table's "Max" row
        bool tableHasNames;
    };
    // Turning the results off has a different effect at each position: at 0 none of the checked
    // things changes, at 1 the box loses its markers, and at 2 the table loses its "Max" row but
    // keeps the names. The picture's own minimum and maximum points stay visible throughout, and
    // the centre point stays hidden.
    const Row rows[] = {
        {0, true, true, true, false, true, false, false},
        {0, false, true, true, false, true, false, false},
        {1, true, true, true, false, true, false, false},
        {1, false, true, true, false, false, false, false},
        {2, true, true, true, false, true, true, true},
        {2, false, true, true, false, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "position " << row.position << ", results " << row.results);
        controltest::OfflineFixture picture;
        showEverything(picture);
        picture.setTextShowPos(row.position);
        SuperpositionSetting s = allOn();
        s.ruleRes = row.results;
        auto built = textsOn(picture, s);
        ASSERT_NE(built->box, nullptr);
        ASSERT_NE(built->line, nullptr);
        EXPECT_EQ(visible(built->scene, 0), row.minPoint);
        EXPECT_EQ(visible(built->scene, 1), row.maxPoint);
        EXPECT_EQ(visible(built->scene, 2), row.centrePoint);
        EXPECT_EQ(built->box->hasAdornment(MeasureItem::MaxMarker), row.boxMaxMarker);
        // One expectation serves both markers, as the maximum and the minimum are shown or hidden
        // together.
        EXPECT_EQ(built->box->hasAdornment(MeasureItem::MinMarker), row.boxMaxMarker);
        const QString table = built->scene.foregroundText();
        EXPECT_EQ(table.contains(QStringLiteral("Max")), row.tableHasMax) << table.toStdString();
        EXPECT_EQ(table.contains(QStringLiteral("R4")), row.tableHasNames) << table.toStdString();
        // At position 1 the texts stand beside the rules, so the line's label is read and not the
        // table. The mean is expected there with the results on and off.
        if (row.position == 1) {
            EXPECT_TRUE(label(built->line).contains(QStringLiteral("\u03BC="))) << label(built->line).toStdString();
        }
    }
}

TEST_F(RuleTextsTest, MasterSwitchOffEmptiesTheTableButMarkersFollowTheMaterial)
{
    controltest::OfflineFixture picture;
    showEverything(picture);
    picture.setTextShowPos(2);
    SuperpositionSetting s = allOn();
    // The position is 2, where the table would otherwise be filled, so an empty one is the master
    // switch's doing.
    s.enable = false;
    auto built = textsOn(picture, s);
    EXPECT_TRUE(built->scene.foregroundText().isEmpty());
    EXPECT_TRUE(visible(built->scene, 0));
    EXPECT_TRUE(visible(built->scene, 1));
    EXPECT_TRUE(built->box->hasAdornment(MeasureItem::MaxMarker));
}

TEST_F(RuleTextsTest, MeanSignIsTheSameUnderEveryLocale)
{
    // The codec is global to the process and TearDown restores only the locale, so it is
    // remembered here and put back after the loop. The loop must therefore not leave the test
    // early, which is why it uses EXPECT and not ASSERT.
    QTextCodec* before = QTextCodec::codecForLocale();
    struct Row
    {
        const char* name;
        const char* codec;
        QLocale locale;
    };
    // ISO-8859-1 has no Greek mu, so a label that passed through the locale's codec would lose the
    // sign in the first row. UTF-8 can carry it.
    const Row rows[] = {
        {"C", "ISO-8859-1", QLocale::c()},
        {"de_DE.UTF-8", "UTF-8", QLocale(QLocale::German, QLocale::Germany)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTextCodec::setCodecForLocale(QTextCodec::codecForName(row.codec));
        QLocale::setDefault(row.locale);
        controltest::OfflineFixture picture;
        showEverything(picture);
        picture.setTextShowPos(1);
        auto built = textsOn(picture, allOn());
        EXPECT_TRUE(label(built->line).contains(QStringLiteral("\u03BC="))) << label(built->line).toStdString();
    }
    QTextCodec::setCodecForLocale(before);
}

TEST_F(MaterialImagePainterTest, FailedEncodingKeepsTheMaterialsPicture)
{
    OverlayPicture picture(40, 30);
    MaterialImagePainter painter(allOn(), nullptr);
    painter.setTakedMaterial(&picture);
    ASSERT_TRUE(painter.renderSuperposedImage());
    const PictureInfo before = picture.getThermalJpegData();
    // The first picture must not be empty, or the comparison after the failure would set one empty
    // buffer against another and prove nothing.
    ASSERT_FALSE(before.isEmpty());
    picture.setTextShowPos(0);
    // The failure is used up by a single encoding: the next render returns false and leaves the
    // stored bytes as they were, and the one after it succeeds with the same painter.
    MaterialImagePainter::TestControl::failNextEncoding();
    EXPECT_FALSE(painter.renderSuperposedImage());
    EXPECT_EQ(picture.getThermalJpegData().vecData, before.vecData);
    EXPECT_TRUE(painter.renderSuperposedImage()) << "only the next encoding fails";
}


// The largest side of each patch of the marker colours (the maximum's red, the minimum's blue)
// that the saved picture shows and the analysed picture has not there.
std::vector<int> markerPatches(const QImage& result, const QImage& analysed)
{
    const QColor colours[] = {QColor(0xFE, 0x35, 0x6E), QColor(0x07, 0x8D, 0xF5)};
    // Colours match when their channel differences add up to less than 90, so pixels blended a
    // little at a marker's edge still belong to it. The same test on the analysed picture leaves
    // out places that had the colour before anything was drawn.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 90;
    };
    const int w = result.width();
    const int h = result.height();
    // One entry for each pixel, row after row: 0 is no marker pixel, -1 a marker pixel not yet
    // visited and 1 a visited one. Both colours share the -1, so a red and a blue marker that
    // touch are measured as one larger patch.
    std::vector<int> patch(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (const QColor& colour : colours)
                if (near(result.pixelColor(x, y), colour) && !near(analysed.pixelColor(x, y), colour))
                    patch[size_t(y) * size_t(w) + size_t(x)] = -1;
    std::vector<int> sides;
    // Each unvisited marker pixel starts a flood fill that collects its whole patch. An index
    // turns back into a position by the width: 325 in a picture 160 wide is x = 5, y = 2.
    for (int start = 0; start < w * h; ++start) {
        if (patch[size_t(start)] != -1)
            continue;
        QRect extent(start % w, start / w, 1, 1);
        std::vector<int> open{start};
        // Pixels are marked when they are put on the stack and not when they are taken off, so
        // none is put there twice and the pixel count stays right.
        patch[size_t(start)] = 1;
        int pixels = 0;
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            ++pixels;
            extent |= QRect(at % w, at / w, 1, 1);
            // All eight neighbours are tried, so parts that touch only at a corner belong to one
            // patch. The middle one is the pixel itself, which is already marked and is passed
            // over.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = at % w + dx;
                    const int y = at / w + dy;
                    // The bounds are tested before the array is read. Without the test on x, a
                    // pixel at the right edge would continue into the next row's first column.
                    if (x >= 0 && y >= 0 && x < w && y < h && patch[size_t(y) * size_t(w) + size_t(x)] == -1) {
                        patch[size_t(y) * size_t(w) + size_t(x)] = 1;
                        open.push_back(y * w + x);
                    }
                }
        }
        // Patches of one to three pixels are dropped as specks, so they neither count as markers
        // nor help to reach the two that the test asks for.
        if (pixels >= 4)
            sides.push_back(std::max(extent.width(), extent.height()));
    }
    return sides;
}

// In a saved picture the maximum and minimum markers and the picture's hottest and coldest
// points are drawn at the size of its labels, on a 160 x 120 picture as on a 640 x 480 one
// (at their screen size they took about 25 pixels of a 160 x 120 picture and covered labels,
// each other and the watermark's date).
TEST_F(MaterialImagePainterTest, SavedMarkersAreScaledToThePictureAsItsLabels)
{
    RuleMaterialFixture::TemporarySettings settings;
    for (const QSize size : {QSize(160, 120), QSize(640, 480)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        OverlayPicture picture(size.width(), size.height());
        // A rectangle over the middle, around the hot rectangle and the hot disc.
        Rule* box = analysistest::makeRule(5, RuleType_Rectangle, {{80, 300}, {900, 300}, {900, 800}, {80, 800}});
        RuleInfo info = box->getRuleInfo();
        info.byOptions[0] = info.byOptions[1] = info.byOptions[2] = 1;
        box->setRuleInfo(info);
        // The result is written by hand, so the places of the maximum and minimum are known and
        // lie well apart. Were the markers to touch, they would merge into one patch.
        RuleResult measured;
        measured.fMaxTemp = 130.0f;
        measured.iMaxX = 750;
        measured.iMaxY = 500;
        measured.fMinTemp = 25.0f;
        measured.iMinX = 300;
        measured.iMinY = 700;
        box->setRuleResult(measured);
        ASSERT_TRUE(picture.addRule(box));
        picture.setTextShowPos(0);
        picture.setTextShowItems({1, 1, 0, 0, 0});
        // No texts and no overlay: the markers alone over the rules.
        SuperpositionSetting s = allOn();
        s.enable = false;
        MaterialImagePainter painter(s, nullptr);
        painter.setTakedMaterial(&picture);
        ASSERT_TRUE(painter.renderSuperposedImage());
        const QImage result = painter.superposedImage().convertToFormat(QImage::Format_RGB32);
        // The analysed picture is scaled to the result's size, because the patch search reads both
        // at the same coordinates.
        const QImage analysed = painter.analysedImage().convertToFormat(QImage::Format_RGB32).scaled(result.size());
        ASSERT_EQ(result.size(), size);
        const std::vector<int> sides = markerPatches(result, analysed);
        // Without this check an empty list would pass, as the loop below would have nothing to
        // compare.
        ASSERT_GE(sides.size(), 2u) << "no markers drawn";
        // The limit follows the size class: a 160 pixel picture has a 6 pixel font and allows 8, a
        // 640 pixel one has 16 and allows 18. A marker of fixed size that suits the larger picture
        // would fail on the smaller.
        const int label = painter.tableFontPixelSize() + 2;
        for (int side : sides)
            EXPECT_LE(side, label) << "a marker of " << side << " px beside labels of " << label << " px";
    }
}

} // namespace paintertest
