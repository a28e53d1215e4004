// The live preview on a simulated 256 x 192 camera with offline pictures as frames: the
// rule items made from the parameter model, the temperature texts of the three display
// modes, the refresh on sampled frames, the rendering rate on an injected clock, the colour
// bar's bounds in the three units, selection, deletion and the drawing tools.
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"
#include "app/ui/uvcAnalyze/uvcinfrareddiagram.h"
#include "app/ui/uvcAnalyze/uvcpreviewwidget.h"
#include "app/ui/uvcAnalyze/uvctakedmaterialmodel.h"
#include "core/settings/basesetting.h"
#include "core/tags/colortags.h"
#include "core/units/units.h"
#include "tests/app/control/usb/usb_test_support.h"
#include "tests/app/ui/uvcAnalyze/uvc_live_fixtures.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace Tarvik;
using namespace UvcLive;

// Flags in the order of a rule's display flags: maximum, minimum, average, centre, difference.
RuleInfo ruleInfo(const char* name, std::vector<RulePoint> points, std::array<int, 5> flags, int32_t color = 0)
{
    RuleInfo info;
    info.strName = name;
    info.iPointCount = uint32_t(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        info.points[i] = points[i];
    for (size_t i = 0; i < 5; ++i)
        info.byOptions[i] = uint8_t(flags[i]);
    info.iColor = color;
    return info;
}

RuleResult result(const char* name, float max, float min, float avg, bool alarm = false)
{
    RuleResult r;
    r.strName = name;
    r.fMaxTemp = max;
    r.iMaxX = 500;
    r.iMaxY = 250;
    r.iMaxState = 0;
    r.fMinTemp = min;
    r.iMinX = 100;
    r.iMinY = 900;
    r.iMinState = 0;
    r.fAvgTemp = avg;
    r.iAvgState = 0;
    r.fCenterTemp = avg;
    r.iCenterX = 500;
    r.iCenterY = 500;
    r.iCenterState = 0;
    r.bAlarm = alarm;
    return r;
}

// A 256 x 192 display picture of one colour.
OndraSDK::Image displayPicture(QRgb colour)
{
    std::vector<uint8_t> rgb(size_t(256) * 192 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = uint8_t(qRed(colour));
        rgb[i + 1] = uint8_t(qGreen(colour));
        rgb[i + 2] = uint8_t(qBlue(colour));
    }
    OndraSDK::Image image;
    image.width = 256;
    image.height = 192;
    image.bitsPerPixel = 24;
    image.data.assign(rgb.data(), rgb.size());
    return image;
}

class UvcPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(camera.ok());
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        live.setDeviceId(1);
        params.setMainTakedMaterialModel(&live);
        preview.setTabWindow(nullptr);
        preview.setMaterialModel(&live);
        preview.setParamSettingModel(&params);
        preview.resize(500, 300);
        preview.show();
        material = frameMaterial(globalResult(), patternBlock(64));
        if (Rule* global = material->getGlobalRule()) {
            RuleInfo info = global->getRuleInfo();
            info.strName = "Global";
            for (int i = 0; i < 5; ++i)
                info.byOptions[i] = i < 2 ? 1 : 0;   // maximum and minimum
            global->setRuleInfo(info);
        }
    }
    void TearDown() override
    {
        // The tests' receivers are gone: nothing the clean-up emits may reach them.
        QObject::disconnect(&preview, nullptr, nullptr, nullptr);
        live.setTakedMaterial(nullptr);
        UvcPreviewWidget::setClockForTests(nullptr);
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
    }
    void addRule(int id, RuleTypeEnum type, RuleInfo info, const RuleResult& r)
    {
        if (r.bAlarm) {
            // Alarm above a maximum no result stays under.
            info.iAlarmType = 1;
            info.fAlarmThreshold = -1000.0f;
        }
        auto* rule = new Rule(id, uint32_t(type), info);
        rule->setRuleResult(r);
        ASSERT_TRUE(material->addRule(rule));
    }
    // Binds the material to the parameter model and makes it the first frame.
    void bind(int mode, std::array<int32_t, 5> switches)
    {
        material->setTextShowPos(mode);
        material->setTextShowItems(switches);
        ASSERT_TRUE(params.setTakedMaterial(material.get()));
        live.setFrameMaterial(material.get(), 1);
    }
    MeasureItem* item(int id) const { return preview.infraredDiagram()->scene()->measureItemById(id); }
    static QString heading(int span, const QString& name)
    {
        return QStringLiteral("<tr><td colspan=\"%1\" style=\"font-size:16pt; font-weight:bold; "
                              "color:rgba(255,255,255,1)\">%2</td></tr>")
            .arg(span)
            .arg(name);
    }
    static QString row(const char* label, float value)
    {
        return QStringLiteral("<tr><td>%1 </td><td align=\"right\"> %2</td></tr>")
            .arg(QLatin1String(label), temperatureValueText(value, 0, 0));
    }
    static QString body(const QString& rows)
    {
        return QStringLiteral("<head></head><body style=\"color:rgba(255,255,255,0.7);font-size:14pt;\"><table>") +
               rows + QStringLiteral("</table></body>");
    }
    static QString unitLine()
    {
        return QStringLiteral("<head><style type=\"text/css\">p{color:rgba(255,255,255,1);font-size:14pt;}</style>"
                              "</head><p>") +
               temperatureUnitSymbol(0) + QStringLiteral("</p>");
    }
    FeaturePointItem* feature(int index) const { return preview.infraredDiagram()->scene()->featurePoint(index); }
    bool featureShown(int index) const { return feature(index) && feature(index)->isVisible(); }
    static QString labelOf(MeasureItem* item, int key)
    {
        const MeasureItem::Adornment* a = item ? item->adornment(key) : nullptr;
        auto* label = a ? dynamic_cast<TextItem*>(a->label) : nullptr;
        return label ? label->text() : QString();
    }

    LiveCamera camera{256, 192};
    UvcTakedMaterialModel live;
    ParamSettingModel params;
    UvcPreviewWidget preview;
    std::unique_ptr<OfflinePicTakedMaterial> material;
};

TEST_F(UvcPreview, RuleItemsFromTheParameterModel)
{
    // Per-mille points on 256 x 192: x -> round(x / 1000 x 255), y -> round(y / 1000 x 191).
    addRule(1, RuleType_Point, ruleInfo("P", {{500, 500}}, {1, 0, 0, 0, 0}, 0x0000FF), result("P", 1, 1, 1));
    addRule(2, RuleType_Line, ruleInfo("L", {{0, 0}, {1000, 1000}}, {1, 1, 0, 0, 0}), result("L", 1, 1, 1, true));
    addRule(3, RuleType_Rectangle, ruleInfo("R", {{100, 100}, {300, 100}, {300, 400}, {100, 400}}, {}, 0x123456),
            result("R", 1, 1, 1));
    addRule(4, RuleType_Polygon, ruleInfo("G", {{100, 100}, {400, 120}, {250, 600}}, {}), result("G", 1, 1, 1));
    addRule(5, RuleType_Ellipse, ruleInfo("E", {{100, 100}, {0, 0}, {500, 300}}, {}), result("E", 1, 1, 1));
    addRule(6, RuleType_Circle, ruleInfo("C", {{100, 100}, {0, 0}, {500, 300}}, {}), result("C", 1, 1, 1));
    addRule(7, RuleType_Polyline, ruleInfo("F", {{900, 100}, {800, 800}}, {}), result("F", 1, 1, 1));
    bind(2, {1, 1, 0, 0, 0});
    int inserted = 0;
    QObject::connect(&preview, qOverload<MeasureItem*>(&UvcPreviewWidget::signalItemInserted), [&] { ++inserted; });
    QObject::connect(&preview, qOverload<QList<MeasureItem*>>(&UvcPreviewWidget::signalItemInserted),
                     [&] { ++inserted; });
    preview.preparePicture(256, 192);
    preview.infraredDiagram()->scene()->onInsertTimerOut();
    EXPECT_EQ(inserted, 0);

    struct Case
    {
        int id;
        int type;
        QPolygonF scenePoints;   // expected geometry in picture coordinates
        QColor pen;
    };
    const QColor ruleGreen(0x08FF00);
    const Case cases[] = {
        // A point on the middle of its pixel.
        {1, PointItemTypeId, QPolygonF(QVector<QPointF>{QPointF(128.5, 96.5)}), QColor(0x0000FF)},
        {2, LineRuleTypeId, QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(255, 191)}), QColor(0xFF0000)},
        {3, RectRuleTypeId, QPolygonF(QRectF(26, 19, 52, 58)), QColor(0x123456)},
        {4, PolygonRuleTypeId, QPolygonF(QVector<QPointF>{QPointF(26, 19), QPointF(102, 23), QPointF(64, 115)}), ruleGreen},
        {5, EggRuleTypeId, QPolygonF(QRectF(26, 19, 102, 39)), ruleGreen},
        {6, CircleRuleTypeId, QPolygonF(QRectF(26, 19, 39, 39)), ruleGreen},
        {7, PolyLineRuleTypeId, QPolygonF(QVector<QPointF>{QPointF(230, 19), QPointF(204, 153)}), ruleGreen},
    };
    ASSERT_EQ(preview.infraredDiagram()->measureItems().size(), 7);
    for (const Case& c : cases) {
        MeasureItem* it = item(c.id);
        ASSERT_NE(it, nullptr) << c.id;
        EXPECT_EQ(it->type(), c.type) << c.id;
        EXPECT_EQ(it->ruleId(), c.id);
        EXPECT_FALSE(it->isSelected());
        const QRectF expected = c.scenePoints.boundingRect();
        if (c.type == PointItemTypeId) {
            EXPECT_EQ(it->pos(), c.scenePoints.first()) << c.id;
            continue;
        }
        const QRectF shown = it->mapToParent(it->polygon()).boundingRect();
        EXPECT_NEAR(shown.left(), expected.left(), 1.0) << c.id;
        EXPECT_NEAR(shown.top(), expected.top(), 1.0) << c.id;
        EXPECT_NEAR(shown.width(), expected.width(), 1.0) << c.id;
        EXPECT_NEAR(shown.height(), expected.height(), 1.0) << c.id;
    }
    // The mapping of the per-mille points, from its definition.
    EXPECT_EQ(permilleToPixel(300, 256) - permilleToPixel(100, 256) + 1, 52);
    EXPECT_EQ(permilleToPixel(400, 192) - permilleToPixel(100, 192) + 1, 58);
}

TEST_F(UvcPreview, RuleItemColours)
{
    addRule(1, RuleType_Point, ruleInfo("P", {{500, 500}}, {}, 0), result("P", 1, 1, 1));
    addRule(2, RuleType_Point, ruleInfo("Q", {{200, 500}}, {}, 0x00FFFF), result("Q", 1, 1, 1, true));
    bind(2, {1, 1, 0, 0, 0});
    preview.preparePicture(256, 192);
    ASSERT_NE(item(1), nullptr);
    ASSERT_NE(item(2), nullptr);
    EXPECT_EQ(item(1)->penColor(), QColor(0x08FF00));
    EXPECT_EQ(item(2)->penColor(), QColor(0xFF0000));
}

TEST_F(UvcPreview, TableOverlay)
{
    addRule(1, RuleType_Point, ruleInfo("P1", {{500, 500}}, {1, 0, 0, 0, 0}), result("P1", 31.0f, 29.0f, 30.5f));
    RuleResult below = result("a<b", 40.0f, -5.25f, 12.0f);
    below.iMinState = 2;   // below the measuring range: "<" before the value
    addRule(2, RuleType_Line, ruleInfo("a<b", {{0, 0}, {1000, 1000}}, {1, 1, 0, 0, 0}), below);
    bind(2, {1, 1, 0, 0, 0});
    preview.preparePicture(256, 192);
    preview.refreshOverlays();
    const RuleResult g = globalResult();
    const QString belowRow = QStringLiteral("<tr><td>Min </td><td align=\"right\"> &lt;%1</td></tr>")
                                 .arg(temperatureValueText(-5.25f, 0, 0).mid(1));
    const QString rows = heading(2, "Global") + row("Max", g.fMaxTemp) + row("Min", g.fMinTemp) +
                         heading(1, "P1").replace(QStringLiteral("</tr>"),
                                                  QStringLiteral("<td align=\"right\">") +
                                                      escapeAngleBrackets(temperatureValueText(30.5f, 0, 0)) +
                                                      QStringLiteral("</td></tr>")) +
                         heading(2, "a&lt;b") + row("Max", 40.0f) + belowRow;
    EXPECT_EQ(preview.overlayTexts().first, body(rows));
    EXPECT_EQ(preview.overlayTexts().second, unitLine());
    EXPECT_TRUE(featureShown(1));
    EXPECT_TRUE(featureShown(0));
    EXPECT_FALSE(featureShown(2));
    EXPECT_TRUE(item(2)->hasAdornment(MeasureItem::MaxMarker));
    EXPECT_TRUE(item(2)->hasAdornment(MeasureItem::MinMarker));
    EXPECT_FALSE(item(1)->hasAdornment(MeasureItem::MaxMarker));
    EXPECT_EQ(labelOf(item(2), MeasureItem::NameLabel), QStringLiteral("a<b"));

    // All switches off: no global rows, no rule rows, no texts.
    material->setTextShowItems({0, 0, 0, 0, 0});
    preview.refreshOverlays();
    EXPECT_EQ(preview.overlayTexts().first, QString());
    EXPECT_EQ(preview.overlayTexts().second, QString());
    EXPECT_FALSE(featureShown(0));
    EXPECT_FALSE(featureShown(1));
}

TEST_F(UvcPreview, ValuesAtMarksAndMarksOnly)
{
    addRule(2, RuleType_Line, ruleInfo("L", {{0, 0}, {1000, 1000}}, {1, 1, 1, 0, 0}), result("L", 40.0f, -5.25f, 12.0f));
    bind(1, {1, 1, 1, 0, 0});
    preview.preparePicture(256, 192);
    preview.refreshOverlays();
    EXPECT_EQ(labelOf(item(2), MeasureItem::NameLabel),
              QStringLiteral("L(") + QString(QChar(0x03BC)) + QStringLiteral("=") + temperatureValueText(12.0f, 0, 0) +
                  QStringLiteral(")"));
    {
        const MeasureItem::Adornment* a = item(2)->adornment(MeasureItem::NameLabel);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->label, nullptr);
        EXPECT_TRUE(a->label->isVisible());
    }
    EXPECT_EQ(labelOf(item(2), MeasureItem::MaxMarker), temperatureValueText(40.0f, 0, 0));
    EXPECT_EQ(labelOf(item(2), MeasureItem::MinMarker), temperatureValueText(-5.25f, 0, 0));
    EXPECT_TRUE(featureShown(1));
    ASSERT_NE(feature(1)->label(), nullptr);
    EXPECT_EQ(feature(1)->label()->text(), temperatureValueText(globalResult().fMaxTemp, 0, 0));
    EXPECT_EQ(preview.overlayTexts().first, QString());
    EXPECT_EQ(preview.overlayTexts().second, unitLine());

    material->setTextShowPos(0);
    preview.refreshOverlays();
    EXPECT_EQ(labelOf(item(2), MeasureItem::NameLabel), QStringLiteral("L"));
    EXPECT_TRUE(item(2)->hasAdornment(MeasureItem::MaxMarker));
    EXPECT_EQ(labelOf(item(2), MeasureItem::MaxMarker), QString());
    EXPECT_EQ(preview.overlayTexts().first, QString());
    EXPECT_EQ(preview.overlayTexts().second, QString());
    EXPECT_TRUE(featureShown(0));
    EXPECT_TRUE(featureShown(1));
    EXPECT_FALSE(featureShown(2));
}

TEST_F(UvcPreview, PictureOnEveryChangeOverlaysOnSampledOnes)
{
    bind(2, {1, 1, 0, 0, 0});
    const int before = preview.overlayRefreshCount();
    std::vector<int> refreshedAt;
    for (int change = 2; change <= 21; ++change) {
        material->setDisplayImage(displayPicture(qRgb(change * 10, 255 - change * 10, 7)));
        const int count = preview.overlayRefreshCount();
        live.setFrameMaterial(material.get(), change);
        if (preview.overlayRefreshCount() != count)
            refreshedAt.push_back(change);
        QGraphicsPixmapItem* picture = preview.infraredDiagram()->scene()->pictureItem();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixmap().toImage().pixel(10, 10) & 0xFFFFFF,
                  qRgb(change * 10, 255 - change * 10, 7) & 0xFFFFFF)
            << change;
    }
    // Counted changes 6, 11, 16 and 21 are sampled (the first was the binding's frame).
    EXPECT_EQ(refreshedAt, (std::vector<int>{6, 11, 16, 21}));
    EXPECT_EQ(preview.overlayRefreshCount() - before, 4);
}

TEST_F(UvcPreview, RenderingRateOverThreeWindows)
{
    qint64 now = 1000000;
    UvcPreviewWidget::setClockForTests([&] { return now; });
    std::vector<std::pair<int, double>> rates;   // (picture number, rate)
    int picture = 0;
    QObject::connect(&preview, &UvcPreviewWidget::signalUpdataUvcTimeFrameRate,
                     [&](double rate) { rates.emplace_back(picture, rate); });
    bind(2, {1, 1, 0, 0, 0});   // picture 1 at 1000000
    picture = 1;
    for (picture = 2; picture <= 200; ++picture) {
        now += 40;   // 25 pictures a second
        live.setFrameMaterial(material.get(), picture);
    }
    // Each window: its first picture, then every 40 ms until 1000 ms later (26 pictures, 25
    // intervals); the next picture opens the next window.
    ASSERT_GE(rates.size(), 3u);
    // The third window closes with picture 78; later windows every 26 pictures.
    EXPECT_EQ(rates[0].first, 78);
    for (size_t i = 1; i < rates.size(); ++i)
        EXPECT_EQ(rates[i].first - rates[i - 1].first, 26);
    for (const auto& r : rates)
        EXPECT_NEAR(r.second, 25.0, 0.5);
}

// A stop, ten seconds without a stream and a restart: the rate shown after the restart is
// the new stream's own (the stop's empty view is no picture, and no window of the old stream
// or of the idle time is counted).
TEST_F(UvcPreview, RenderingRateStartsAfreshAfterAStop)
{
    qint64 now = 1000000;
    UvcPreviewWidget::setClockForTests([&] { return now; });
    std::vector<double> rates;
    QObject::connect(&preview, &UvcPreviewWidget::signalUpdataUvcTimeFrameRate,
                     [&](double rate) { rates.push_back(rate); });
    bind(2, {1, 1, 0, 0, 0});
    const auto stream = [&](int pictures) {
        for (int picture = 2; picture <= pictures; ++picture) {
            now += 40;   // 25 pictures a second
            live.setFrameMaterial(material.get(), picture);
        }
    };
    stream(130);
    EXPECT_FALSE(rates.empty());
    preview.resetView();
    now += 10000;
    rates.clear();
    live.setFrameMaterial(material.get(), 1);
    stream(130);
    // The clock reads this test's variable: it goes before the test does.
    UvcPreviewWidget::setClockForTests(nullptr);
    ASSERT_GE(rates.size(), 2u);
    for (const double rate : rates)
        EXPECT_NEAR(rate, 25.0, 0.5);
}

TEST_F(UvcPreview, ColourBarBounds)
{
    bind(2, {1, 1, 0, 0, 0});
    struct Case
    {
        InternationalSetting::TempUnitEnum unit;
        double bottom, top;
        double emittedBottom, emittedTop;
    };
    const double fTop = 50.0;
    const double fTopShown = convertTemperature(fTop, 0, 2);
    const Case cases[] = {
        {InternationalSetting::Celsius, 60.0, 50.0, 49.0, 50.0},
        {InternationalSetting::Fahrenheit, 60.0, fTop, (fTopShown - 1.0 - 32.0) / 1.7999267578125,
         (fTopShown - 32.0) / 1.7999267578125},
        {InternationalSetting::Kelvin, 20.0, 35.5, 20.0, 35.5},
        {InternationalSetting::Fahrenheit, 20.0, 35.5, 20.0, 35.5},
    };
    for (const Case& c : cases) {
        InternationalSetting().setTempUnit(c.unit);
        std::vector<std::pair<double, double>> seen;
        auto connection = QObject::connect(&preview, &UvcPreviewWidget::signalAGCValueChange,
                                           [&](double b, double t) { seen.emplace_back(b, t); });
        preview.onAGCValueChanged(c.bottom, c.top);
        QObject::disconnect(connection);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NEAR(seen[0].first, c.emittedBottom, 1e-9) << c.unit;
        EXPECT_NEAR(seen[0].second, c.emittedTop, 1e-9) << c.unit;
    }
}

TEST_F(UvcPreview, SelectionWhileDrawingAndFromAnotherSender)
{
    addRule(1, RuleType_Point, ruleInfo("P", {{500, 500}}, {}), result("P", 1, 1, 1));
    addRule(2, RuleType_Point, ruleInfo("Q", {{200, 500}}, {}), result("Q", 1, 1, 1));
    bind(2, {1, 1, 0, 0, 0});
    preview.preparePicture(256, 192);
    int selections = 0;
    QObject::connect(&preview, &UvcPreviewWidget::signalRulesSelected, [&](QList<MeasureItem*>&) { ++selections; });

    preview.onRuleSelected(&params, 2);
    EXPECT_TRUE(item(2)->isSelected());
    EXPECT_FALSE(item(1)->isSelected());
    EXPECT_EQ(selections, 0);
    preview.onRuleSelected(&preview, 1);   // its own selection comes back: ignored
    EXPECT_FALSE(item(1)->isSelected());

    DiagramScene* scene = preview.infraredDiagram()->scene();
    preview.selectTool(2);
    // A line being drawn: pressed, not released.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setScenePos(scene->pictureItem()->mapToScene(QPointF(30, 30)));
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    QApplication::sendEvent(scene, &press);
    ASSERT_NE(scene->rubberItem(), nullptr);
    UsbTests::LogCapture log;
    const int before = selections;
    item(1)->setSelected(true);
    EXPECT_EQ(selections, before);
    EXPECT_TRUE(log.has(QStringLiteral("is Painting, dont emit!")));
    preview.selectTool(0);
    EXPECT_EQ(scene->rubberItem(), nullptr);
    item(1)->setSelected(false);
    EXPECT_EQ(selections, before + 1);
}

TEST_F(UvcPreview, DeleteActionRemovesTheSelectedItems)
{
    addRule(1, RuleType_Point, ruleInfo("P", {{500, 500}}, {}), result("P", 1, 1, 1));
    addRule(2, RuleType_Line, ruleInfo("L", {{0, 0}, {500, 500}}, {}), result("L", 1, 1, 1));
    addRule(3, RuleType_Point, ruleInfo("Q", {{200, 500}}, {}), result("Q", 1, 1, 1));
    bind(2, {1, 1, 0, 0, 0});
    preview.preparePicture(256, 192);
    QList<int> ids;
    QSet<muint32> arithmetic{99};
    int deletions = 0;
    QObject::connect(&preview, &UvcPreviewWidget::signalRuleDeleted, [&](QList<int> i, QSet<muint32> a) {
        ids += i;
        arithmetic = a;
        ++deletions;
    });
    item(1)->setSelected(true);
    item(2)->setSelected(true);
    preview.deleteAction()->trigger();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return ids.size() == 2; }));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{1, 2}));
    EXPECT_TRUE(arithmetic.isEmpty());
    EXPECT_EQ(preview.infraredDiagram()->measureItems().size(), 1);
    int cleared = 0;
    QObject::connect(&preview, &UvcPreviewWidget::signalClearAllRules, [&] { ++cleared; });
    preview.clearAction()->trigger();
    EXPECT_EQ(cleared, 1);
}

TEST_F(UvcPreview, DrawingTools)
{
    struct Case
    {
        int tool;
        int workMode;
        int sceneTool;   // 0: not checked
    };
    const Case cases[] = {
        {1, DiagramScene::DrawingMode, DiagramScene::PointTool},    {2, DiagramScene::DrawingMode, DiagramScene::LineTool},
        {3, DiagramScene::DrawingMode, DiagramScene::PolyLineTool}, {4, DiagramScene::DrawingMode, DiagramScene::RectTool},
        {5, DiagramScene::DrawingMode, DiagramScene::PolygonTool},  {6, DiagramScene::DeleteMode, 0},
        {0, DiagramScene::NormalMode, 0},                           {9, DiagramScene::NormalMode, 0},
    };
    DiagramScene* scene = preview.infraredDiagram()->scene();
    for (const Case& c : cases) {
        preview.selectTool(c.tool);
        EXPECT_EQ(scene->workMode(), c.workMode) << c.tool;
        if (c.sceneTool)
            EXPECT_EQ(scene->drawingTool(), c.sceneTool) << c.tool;
        EXPECT_EQ(preview.infraredDiagram()->graphicsView()->dragMode(), QGraphicsView::NoDrag);
    }
}

TEST_F(UvcPreview, NoCameraShowsTheEmptyState)
{
    bind(2, {1, 1, 0, 0, 0});
    const int32_t frames = live.frameCount();
    preview.resetView();
    EXPECT_EQ(live.getTakedMaterial(), nullptr);
    EXPECT_EQ(live.getChangeType(), 2u);
    EXPECT_EQ(live.frameCount(), frames + 1);
    EXPECT_FALSE(preview.pseudoColorBar()->isVisible());
    EXPECT_FALSE(preview.infraredDiagram()->graphicsView()->hasImage());
    EXPECT_EQ(preview.infraredDiagram()->graphicsView()->hintText(), QStringLiteral("Click Device above to connect a camera"));
}

} // namespace

namespace {

// What the live view's viewport shows now.
QImage shownIn(QGraphicsView* view)
{
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the viewport shows with every item drawn directly; the cache modes are then set back.
QImage drawnDirectlyIn(QGraphicsView* view)
{
    std::vector<std::pair<QGraphicsItem*, QGraphicsItem::CacheMode>> modes;
    for (QGraphicsItem* it : view->scene()->items()) {
        modes.emplace_back(it, it->cacheMode());
        it->setCacheMode(QGraphicsItem::NoCache);
    }
    const QImage direct = shownIn(view);
    for (const auto& [it, mode] : modes)
        it->setCacheMode(mode);
    // Setting a mode drops the cached drawings: they are made again from this state, so that
    // the next look shows what the next change left in them.
    shownIn(view);
    return direct;
}

// How far each pixel of one picture lies outside the range its channels take in the other
// picture within one pixel of the same place: the largest excess over every pixel, and the
// number of pixels outside by more than 2. A drawing placed a fraction of a pixel apart blends
// the same neighbours (inside the range); one that is missing or different is outside it.
int largestUnmatched(const QImage& from, const QImage& to, int* unmatched)
{
    int largest = 0;
    *unmatched = 0;
    const int w = from.width(), h = from.height();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(from.constScanLine(y));
        const auto* same = reinterpret_cast<const QRgb*>(to.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (row[x] == same[x])
                continue;
            int low[3] = { 255, 255, 255 };
            int high[3] = { 0, 0, 0 };
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                const auto* other = reinterpret_cast<const QRgb*>(to.constScanLine(ny));
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    const int channel[3] = { qRed(other[nx]), qGreen(other[nx]), qBlue(other[nx]) };
                    for (int c = 0; c < 3; ++c) {
                        low[c] = std::min(low[c], channel[c]);
                        high[c] = std::max(high[c], channel[c]);
                    }
                }
            }
            const int value[3] = { qRed(row[x]), qGreen(row[x]), qBlue(row[x]) };
            int excess = 0;
            for (int c = 0; c < 3; ++c)
                excess = std::max({ excess, value[c] - high[c], low[c] - value[c] });
            *unmatched += excess > 2;
            largest = std::max(largest, excess);
        }
    }
    return largest;
}

// The viewport as shown against the same state drawn directly. A cached picture is moved by
// whole pixels when only its item moves, so a label or marker may be drawn up to a pixel from
// where direct drawing puts it, its edges blended a little differently: each picture's pixels
// are held to the other's within a pixel. Antialiased edges and text composited from a cached
// picture also round a few levels apart where semi-transparent labels overlap; a stale or cut
// drawing differs by far more (a digit of another value, a marker where there is none, an
// outline missing).
void expectDrawnAsDirectly(QGraphicsView* view, const char* when)
{
    const QImage cached = shownIn(view);
    const QImage direct = drawnDirectlyIn(view);
    ASSERT_EQ(cached.size(), direct.size()) << when;
    int missing = 0;
    int extra = 0;
    EXPECT_LE(largestUnmatched(direct, cached, &missing), 12)
        << when << ": " << missing << " pixels not shown";
    EXPECT_LE(largestUnmatched(cached, direct, &extra), 12)
        << when << ": " << extra << " pixels shown too many";
}

int cachedItemsIn(QGraphicsView* view)
{
    int cached = 0;
    for (QGraphicsItem* it : view->scene()->items())
        cached += it->cacheMode() == QGraphicsItem::DeviceCoordinateCache;
    return cached;
}

// The live view draws its rules, markers, labels and the global rule's points from cached
// pictures of themselves (the picture under them changes with every frame): what it shows
// after refreshes that change values, positions and colours, and after one that changes
// nothing, is what drawing every item directly shows.
TEST_F(UvcPreview, CachedRuleDrawingsShowWhatDirectDrawingShows)
{
    material->setDisplayImage(displayPicture(qRgb(40, 40, 40)));
    addRule(1, RuleType_Point, ruleInfo("P", {{500, 500}}, {1, 1, 1, 0, 0}), result("P", 31.0f, 29.0f, 30.5f));
    addRule(2, RuleType_Line, ruleInfo("L", {{0, 0}, {1000, 1000}}, {1, 1, 1, 0, 0}), result("L", 40.0f, -5.25f, 12.0f));
    addRule(3, RuleType_Rectangle, ruleInfo("R", {{100, 100}, {300, 100}, {300, 400}, {100, 400}}, {1, 1, 1, 0, 0}),
            result("R", 35.0f, 20.0f, 25.0f));
    addRule(4, RuleType_Ellipse, ruleInfo("E", {{600, 500}, {0, 0}, {900, 900}}, {1, 1, 1, 0, 0}),
            result("E", 33.0f, 21.0f, 26.0f));
    bind(1, {1, 1, 1, 0, 0});
    preview.preparePicture(256, 192);
    preview.refreshOverlays();
    QGraphicsView* view = preview.infraredDiagram()->graphicsView();
    ASSERT_NE(view, nullptr);
    int frame = 1;
    const auto nextFrame = [&](QRgb colour) {
        material->setDisplayImage(displayPicture(colour));
        live.setFrameMaterial(material.get(), ++frame);
    };
    // Cached items are drawn several times over changing pictures before the first look.
    for (int i = 0; i < 3; ++i)
        nextFrame(qRgb(40 + i * 20, 60, 80));
    expectDrawnAsDirectly(view, "first values");
    EXPECT_GE(cachedItemsIn(view), 8)
        << "the rules, their markers and labels are drawn from caches";

    // New values: the line's maximum moves and its alarm colours it, the point's average
    // label changes, the rectangle's minimum moves.
    RuleResult line = result("L", 44.0f, -6.5f, 13.0f, true);
    line.iMaxX = 800;
    line.iMaxY = 700;
    material->getRule(2)->setRuleResult(line);
    material->getRule(1)->setRuleResult(result("P", 31.0f, 29.0f, 33.25f));
    RuleResult rect = result("R", 35.0f, 19.0f, 25.0f);
    rect.iMinX = 250;
    rect.iMinY = 150;
    material->getRule(3)->setRuleResult(rect);
    preview.refreshOverlays();
    for (int i = 0; i < 2; ++i)
        nextFrame(qRgb(90, 40 + i * 30, 60));
    expectDrawnAsDirectly(view, "changed values");

    // The same values again, and the table mode.
    preview.refreshOverlays();
    nextFrame(qRgb(20, 20, 20));
    expectDrawnAsDirectly(view, "unchanged values");
    material->setTextShowPos(2);
    preview.refreshOverlays();
    nextFrame(qRgb(120, 30, 30));
    expectDrawnAsDirectly(view, "table mode");
}

// Hides the rules' labels and markers: the rules' own outlines alone are compared. The labels
// and markers are cached pictures that only move, held to direct drawing by the test above.
void hideAdornments(UvcPreviewWidget& preview)
{
    for (MeasureItem* rule : preview.infraredDiagram()->measureItems())
        for (QGraphicsItem* child : rule->childItems())
            child->hide();
}

// A second preview made with its rules before it is first shown, as the live window is: its
// first paints come before the rules' outline pens follow the shown size (a rule's bounds
// first reach far past the view, then shrink under the same transform).
struct FirstShownPreview
{
    explicit FirstShownPreview(TakedMaterial* material)
    {
        window.resize(640, 480);
        params.setMainTakedMaterialModel(&live);
        window.setTabWindow(nullptr);
        window.setMaterialModel(&live);
        window.setParamSettingModel(&params);
        bound = params.setTakedMaterial(material);
        window.preparePicture(256, 192);
        live.setFrameMaterial(material, 1);
        window.show();
    }
    ~FirstShownPreview() { live.setTakedMaterial(nullptr); }
    // Waits until the outline pens are two view pixels wide, as they are once they follow
    // the view, and everything posted has run.
    bool settled()
    {
        QGraphicsView* view = window.infraredDiagram()->graphicsView();
        const QList<MeasureItem*> rules = window.infraredDiagram()->measureItems();
        return bound && view && !rules.isEmpty() && PostedWaits::waitFor([&] {
            return std::abs(rules.first()->pen().widthF() * view->transform().m11() - 2.0) < 0.01;
        }) && PostedWaits::drainPosts();
    }

    UvcTakedMaterialModel live;
    ParamSettingModel params;
    UvcPreviewWidget window;
    bool bound = false;
};

// Cached rule outlines are drawn whole in a window first shown with its rules, and after a
// rule is reshaped as a handle drag does.
TEST_F(UvcPreview, CachedRuleOutlinesStayWhole)
{
    material->setDisplayImage(displayPicture(qRgb(40, 40, 40)));
    addRule(2, RuleType_Line, ruleInfo("L", { { 80, 800 }, { 700, 300 } }, { 1, 1, 1, 0, 0 }),
        result("L", 40.0f, -5.25f, 12.0f));
    addRule(3, RuleType_Rectangle,
        ruleInfo(
            "R", { { 420, 150 }, { 780, 150 }, { 780, 600 }, { 420, 600 } }, { 1, 1, 0, 0, 0 }),
        result("R", 35.0f, 20.0f, 25.0f));
    bind(2, { 1, 1, 0, 0, 0 });
    {
        FirstShownPreview fresh(material.get());
        ASSERT_TRUE(fresh.settled());
        QGraphicsView* view = fresh.window.infraredDiagram()->graphicsView();
        ASSERT_GE(cachedItemsIn(view), 2);
        hideAdornments(fresh.window);
        expectDrawnAsDirectly(view, "first shown");
    }

    // Reshaped under the same transform: the rectangle grows down and to the right and back,
    // the line gets longer.
    preview.preparePicture(256, 192);
    preview.refreshOverlays();
    QGraphicsView* view = preview.infraredDiagram()->graphicsView();
    auto* rect = dynamic_cast<RectMeasureItem*>(item(3));
    auto* line = dynamic_cast<LineMeasureItem*>(item(2));
    ASSERT_TRUE(view && rect && line);
    hideAdornments(preview);
    shownIn(view);
    const QRectF before = rect->rectInParent();
    rect->setRectInParent(before.adjusted(0, 0, 30, 25), true);
    const QLineF oldLine = line->line();
    line->setLine(QLineF(oldLine.p1(), oldLine.p2() + QPointF(20, -10)));
    expectDrawnAsDirectly(view, "reshaped rules");
    rect->setRectInParent(before, true);
    expectDrawnAsDirectly(view, "rectangle back");
}

// A point's name label sits beside its cross once the window is shown, in both modes that
// name it there; the label anchors to the cross's bounds, which follow the outline pens.
TEST_F(UvcPreview, PointLabelBesideItsCrossWhenFirstShown)
{
    material->setDisplayImage(displayPicture(qRgb(40, 40, 40)));
    addRule(1, RuleType_Point, ruleInfo("P1", { { 590, 370 } }, { 1, 0, 1, 0, 0 }),
        result("P1", 60.9f, 60.9f, 60.9f));
    for (const int mode : { 1, 2 }) {
        bind(mode, { 1, 1, 1, 0, 0 });
        FirstShownPreview fresh(material.get());
        ASSERT_TRUE(fresh.settled()) << mode;
        MeasureItem* point = fresh.window.infraredDiagram()->scene()->measureItemById(1);
        ASSERT_TRUE(point && point->nameLabel()) << mode;
        QGraphicsView* view = fresh.window.infraredDiagram()->graphicsView();
        const QTransform toView = view->viewportTransform();
        const QRectF cross
            = point->parentItem()->deviceTransform(toView).mapRect(point->rectInParent());
        const QRectF label = point->nameLabel()->deviceTransform(toView).mapRect(
            point->nameLabel()->boundingRect());
        // Within a label's height of the cross on the screen.
        const QRectF near = cross.adjusted(
            -label.width() - 30, -label.height() - 30, label.width() + 30, label.height() + 30);
        EXPECT_TRUE(near.contains(label))
            << mode << ": cross at " << cross.center().x() << "," << cross.center().y()
            << ", label at " << label.left() << "," << label.top();
    }
}

// The mark of a pixel within its half size of the picture's edge is moved inside the picture
// just so far that it still holds the pixel under its centre: across it stays on the pixel's
// middle, down it lies between the middle and its own half height below it.
void expectMarks(const QGraphicsItem* mark, const QPointF& pixelMiddle, const char* what)
{
    ASSERT_TRUE(mark) << what;
    EXPECT_EQ(mark->pos().x(), pixelMiddle.x()) << what;
    EXPECT_GE(mark->pos().y(), pixelMiddle.y()) << what;
    EXPECT_LT(mark->pos().y(), pixelMiddle.y() + mark->boundingRect().height() / 2) << what;
}

TEST_F(UvcPreview, MarksFollowTheCameraOrThePictureWithoutOne)
{
    material->setDisplayImage(displayPicture(qRgb(40, 40, 40)));
    bind(2, {1, 1, 0, 0, 0});
    preview.refreshOverlays();
    // The global maximum at per-mille (200, 20) of the camera's 256 x 192: pixel (51, 4), the
    // mark on its middle (four rows below the top edge, so kept inside the picture).
    ASSERT_TRUE(featureShown(1));
    expectMarks(feature(1), QPointF(51.5, 4.5), "camera");
    // Twice the camera's size with super-resolution.
    preview.setSuperResolution(true);
    preview.refreshOverlays();
    expectMarks(feature(1), QPointF(102.5, 8.5), "super-resolution");
    // The camera went away: the shown picture's own size (256 x 192).
    live.setDeviceId(9);
    preview.refreshOverlays();
    expectMarks(feature(1), QPointF(51.5, 4.5), "no camera");
}

} // namespace

namespace {

TEST_F(UvcPreview, ColourBarFollowsTheFrame)
{
    UsbTests::LogCapture log;
    ImageProcessParam process = material->getImageProcessConfig();
    process.agcFlag = 3;   // the image algorithm
    material->setImageProcessParam(process);
    bind(2, {1, 1, 0, 0, 0});
    preview.refreshOverlays();
    // A radiometric frame shows the bar with its image algorithm; the parameter model's AGC
    // mode 0 is logged.
    EXPECT_TRUE(preview.pseudoColorBar()->isVisible());
    EXPECT_EQ(preview.pseudoColorBar()->imageAlgorithm(), 3);
    EXPECT_GE(log.countContaining(QStringLiteral("Agc mode is 0")), 1);

    // A global result without numbers is logged with the camera range.
    if (Rule* global = material->getGlobalRule()) {
        RuleResult broken = globalResult();
        broken.fMaxTemp = std::nanf("");
        global->setRuleResult(broken);
    }
    preview.refreshOverlays();
    EXPECT_EQ(log.countContaining(QStringLiteral("04 AGC_ERROR: imageTempRangePair = ")), 1);

    // No frame: hidden again.
    live.setTakedMaterial(nullptr);
    preview.refreshOverlays();
    EXPECT_FALSE(preview.pseudoColorBar()->isVisible());
}

} // namespace
