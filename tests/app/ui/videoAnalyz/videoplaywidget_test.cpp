// The video view over generated analysed frames: rule items from the parameter model (per
// mille to pixels, shapes, pens, what is reported as drawn), the statistics table, labels
// and markers for each text position, temperature-difference lines, the coalesced refresh,
// deletion with dependent lines, selection while drawing, drawing tools and the empty view.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplaywidget.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "tests/app/model/chartModel/drainposts.h"
#include "tests/app/ui/MaterialTakedAnalyze/rule_material_fixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QUrl>
#include <QFileInfo>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

using namespace Tarvik;

namespace {

// Rule points are given per mille of this picture, so the pixel positions expected in the tests
// depend on both sizes. The scale runs over size minus one: 1000 per mille is pixel 639 across and
// 479 down.
constexpr int kW = 640;
constexpr int kH = 480;

// The three temperatures fix the rest: the centre is the average plus one and the extra value is
// the spread. With (60, 10, 30) the centre is 31 and the spread 50. The maximum, minimum and
// centre lie at different places, so a marker's position tells which of them it shows.
RuleResult result(float max, float min, float avg, bool alarm = false)
{
    RuleResult r;
    r.fMaxTemp = max;
    r.iMaxState = 0;
    r.iMaxX = 500;
    r.iMaxY = 500;
    r.fMinTemp = min;
    r.iMinState = 0;
    r.iMinX = 250;
    r.iMinY = 250;
    r.fAvgTemp = avg;
    r.iAvgState = 0;
    r.fCenterTemp = avg + 1;
    r.iCenterState = 0;
    r.iCenterX = 500;
    r.iCenterY = 400;
    r.fExtraValue = max - min;
    r.iExtraState = 0;
    r.bAlarm = alarm;
    return r;
}

RuleInfo shown(RuleInfo info)
{
    for (int i = 0; i < 5; ++i)
        info.byOptions[i] = 1;
    return info;
}

// Alarm above 35 degrees.
RuleInfo alarming(RuleInfo info)
{
    // The threshold alone does not put a rule in alarm in these tests; the result bound with it
    // must carry bAlarm as well.
    info.iAlarmType = 1;
    info.fAlarmThreshold = 35.0f;
    return info;
}

// One temperature difference to be added by bind(). first and second are rule ids, which bind()
// hands out from 1 in the order of its rule list. The value is passed on as it is and not computed
// from the operands, so a test may pair -4.5 with rules whose own figures give something else.
struct Difference
{
    int id;
    int first;
    int firstStat;
    int second;
    int secondStat;
    float value;
};

class VideoViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected texts are built with Celsius, so the setting has to agree before anything
        // is formatted.
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        m_params.setMainTakedMaterialModel(&m_model);
        m_view = std::make_unique<VideoPlayWidget>();
        m_view->setMaterialModel(&m_model);
        m_view->setParamSettingModel(&m_params);
        m_view->initContextMenu(nullptr);
        m_view->setRefreshProbe([this] { ++m_refreshes; });
        m_view->resize(800, 600);
        m_view->show();
        // A stopped video keeps its old texts, so without a play state that lets them through the
        // refreshes in the tests would change nothing.
        m_model.setPlayState(VideoTakedMaterialModel::PlayReady);
    }
    void TearDown() override
    {
        // The view goes first, while the models and frames it was given still exist. The model
        // then lets go of its frame, and the posts still queued run here instead of in the next
        // test.
        m_view.reset();
        m_model.reset();
        EXPECT_TRUE(chartfixture::drainPosts(1));
    }

    // A frame with the global rule and the given rules and differences, bound through the
    // parameter model (which re-creates the rule items).
    IRTakedMaterial* bind(const std::vector<std::pair<int32_t, RuleInfo>>& rules, const std::vector<Difference>& diffs = {},
                          int position = 2, std::array<int32_t, 5> options = {1, 1, 1, 1, 1},
                          const std::vector<RuleResult>& results = {})
    {
        // The global rule gets id 0 and the others 1, 2 and so on. Differences bring their own
        // ids, so rule 1 and difference 1 can exist side by side.
        auto m = std::make_unique<IRTakedMaterial>();
        m->setFileType(MaterialKind_StandardPicture);
        m->setDisplayImage(RuleMaterialFixture::displayPicture(kW, kH));
        auto* global = new Rule(0, RuleType_Global, shown(RuleMaterialFixture::ruleInfo("G", {{0, 0}, {1000, 1000}})));
        global->setRuleResult(result(60, 10, 30));
        m->addRule(global);
        int id = 1;
        for (const auto& [type, info] : rules) {
            auto* rule = new Rule(uint32_t(id), type, info);
            // Results match the rules by position. A rule beyond the end of the list gets 40, 20
            // and 30 for maximum, minimum and average, so most tests can leave the list out.
            rule->setRuleResult(size_t(id - 1) < results.size() ? results[size_t(id - 1)] : result(40, 20, 30));
            m->addRule(rule);
            ++id;
        }
        for (const Difference& d : diffs) {
            ArithmeticRuleInfo info;
            info.strName = "D" + std::to_string(d.id);
            info.iFirstRuleId = d.first;
            info.iFirstStat = d.firstStat;
            info.iSecondRuleId = d.second;
            info.iSecondStat = d.secondStat;
            info.byFlag = 1;
            auto* rule = new ArithmeticRule(d.id, ArithmeticKind_Difference, info);
            ArithmeticRuleResult r;
            r.strName = info.strName;
            r.setDifference(d.value);
            rule->setResult(r);
            m->addArithmeticRule(rule);
        }
        MaterialCapability flags;
        flags.byRadiometric = flags.byCapability1 = flags.byCapability2 = flags.byRadiometric2 = 1;
        m->setCapabilityFlags(flags);
        // As the tests use it, 0 shows names only, 1 puts the texts along the rule and 2 collects
        // them in the upper-left corner.
        m->setTextShowPos(position);
        m->setTextShowItems(options);
        EXPECT_TRUE(m_params.setTakedMaterial(m.get()));
        // The models already hold the raw pointer at this point. Moving the unique_ptr leaves the
        // frame at its address, and so does any later growth of the vector.
        m_materials.push_back(std::move(m));
        return m_materials.back().get();
    }
    DiagramScene* scene() const { return m_view->diagram()->scene(); }
    // The id alone is ambiguous between rules and differences, hence the second argument. Look
    // items up again after each bind(), since it re-creates them and older pointers no longer
    // count.
    MeasureItem* item(int id, bool arit = false) const
    {
        for (MeasureItem* i : scene()->measureItems()) {
            if (i->ruleId() == id && i->isArit() == arit)
                return i;
        }
        return nullptr;
    }
    int aritCount() const
    {
        int n = 0;
        for (MeasureItem* i : scene()->measureItems())
            n += i->isArit();
        return n;
    }
    // Expected values go through the application's own formatter, so the tests check which value
    // is shown and do not pin its number format.
    static QString t(float celsius) { return temperatureValueText(celsius, 0, InternationalSetting::Celsius); }

    VideoTakedMaterialModel m_model;
    ParamSettingModel m_params;
    // Frames stay alive for the whole test, including those replaced by a later bind(). TearDown()
    // resets the model before they are freed.
    std::vector<std::unique_ptr<IRTakedMaterial>> m_materials;
    std::unique_ptr<VideoPlayWidget> m_view;
    int m_refreshes = 0;
};

} // namespace

TEST_F(VideoViewTest, RuleItemsFromPerMillePointsWithTheirPens)
{
    using RuleMaterialFixture::ruleInfo;
    // The signal has a single-item and a list overload. Both are watched from before the first
    // bind, so a re-created item reported by mistake would show up in the final comparison.
    QSignalSpy one(m_view.get(), QOverload<MeasureItem*>::of(&VideoPlayWidget::signalItemInserted));
    QSignalSpy many(m_view.get(), QOverload<QList<MeasureItem*>>::of(&VideoPlayWidget::signalItemInserted));
    bind({{RuleType_Point, ruleInfo("P1", {{500, 500}}, 0)},
          {RuleType_Circle, ruleInfo("C2", {{0, 0}, {45, 0}, {45, 40}}, 0x3366CC)},
          {RuleType_Polygon, ruleInfo("PG", {{0, 0}, {1000, 0}, {1000, 1000}}, 0x3366CC)},
          {RuleType_Polyline, ruleInfo("PL", {{0, 1000}, {500, 0}, {1000, 1000}}, 0x3366CC)},
          {RuleType_Rectangle, alarming(ruleInfo("R5", {{100, 100}, {300, 100}, {300, 300}}, 0x3366CC))}},
         {}, 0, {1, 1, 1, 1, 1},
         {result(40, 20, 30), result(40, 20, 30), result(40, 20, 30), result(40, 20, 30), result(40, 20, 30, true)});
    // bind() has already created the items. Inserting them again must replace them, which the
    // count of exactly five below confirms.
    m_view->insertAllRules();

    MeasureItem* point = item(1);
    ASSERT_NE(point, nullptr);
    // 500 per mille of 639 is 319.5, which rounds up to 320, and the half moves it to the pixel's
    // middle. Down the picture 239.5 becomes 240 and then 240.5.
    EXPECT_EQ(point->pos(), QPointF(320.5, 240.5)); // pixel 319.5 and 239.5 away from zero, on its middle
    // The rule was given colour 0, which yields this default green; the shapes with a colour of
    // their own keep it.
    EXPECT_EQ(point->penColor(), QColor(8, 255, 0));
    auto* circle = dynamic_cast<CircleMeasureItem*>(item(2));
    ASSERT_NE(circle, nullptr);
    // 45 per mille of 639 rounds to pixel 29 and 40 per mille of 479 to pixel 19. Counting both
    // end pixels gives 30 x 20, and the circle takes the shorter side.
    EXPECT_EQ(circle->ellipseRect().size(), QSizeF(20, 20)); // from a 30 x 20 rectangle
    EXPECT_EQ(circle->rectInParent().topLeft(), QPointF(0, 0));
    ASSERT_NE(item(3), nullptr);
    // The polygon is stored in the item's own coordinates, so it is mapped to the parent before it
    // is compared with picture pixels.
    EXPECT_EQ(item(3)->mapToParent(item(3)->polygon()),
              QPolygonF({QPointF(0.5, 0.5), QPointF(639.5, 0.5), QPointF(639.5, 479.5)}));
    ASSERT_NE(item(4), nullptr);
    EXPECT_EQ(item(4)->mapToParent(item(4)->polygon()),
              QPolygonF({QPointF(0.5, 479.5), QPointF(320.5, 0.5), QPointF(639.5, 479.5)}));
    EXPECT_EQ(item(3)->penColor(), QColor(0x3366CC));
    EXPECT_EQ(item(5)->penColor(), QColor(0xFF0000)); // in alarm
    EXPECT_EQ(item(0), nullptr); // the global rule has no item
    EXPECT_EQ(scene()->measureItems().size(), 5);
    EXPECT_TRUE(item(1)->adornmentValue(MeasureItem::ExportVideoCsvActionVisible).toBool());
    EXPECT_TRUE(scene()->selectedMeasureItems().isEmpty());

    // A rule drawn right after is reported; the re-created ones never are.
    auto* drawn = new PointMeasureItem(42);
    drawn->setPos(10, 10);
    scene()->addMeasureItem(drawn);
    // The report comes through the event loop and by either overload, so the wait ends as soon as
    // one of them has fired.
    ASSERT_TRUE(QTest::qWaitFor([&] { return one.count() + many.count() > 0; }, 30000));
    QList<MeasureItem*> reported;
    for (const auto& call : one)
        reported.append(call.at(0).value<MeasureItem*>());
    for (const auto& call : many)
        reported += call.at(0).value<QList<MeasureItem*>>();
    // Comparing the whole list also rules out a second report of the same item.
    EXPECT_EQ(reported, QList<MeasureItem*>{drawn});
}

TEST_F(VideoViewTest, StatisticsTableLabelsAndMarkersPerTextPosition)
{
    using RuleMaterialFixture::ruleInfo;
    // The first placeholder is the column span: 2 for a rule with rows below it, 1 for a point,
    // whose average takes the second column of the header line itself.
    const QString head = QStringLiteral("<tr><td colspan=\"%1\" style=\"font-size:16pt; font-weight:bold; "
                                        "color:rgba(255,255,255,1)\">%2</td></tr>");
    const auto row = [](const char* label, float v) {
        return QStringLiteral("<tr><td>%1 </td><td align=\"right\"> %2</td></tr>").arg(QLatin1String(label), t(v));
    };
    const QString unit = QStringLiteral("<head><style type=\"text/css\">p{color:rgba(255,255,255,1);font-size:14pt;}"
                                        "</style></head><p>%1</p>")
                             .arg(temperatureUnitSymbol(InternationalSetting::Celsius));
    const auto body = [](const QString& rows) {
        return QStringLiteral("<head></head><body style=\"color:rgba(255,255,255,0.7);font-size:14pt;\"><table>%1"
                              "</table></body>")
            .arg(rows);
    };

    // Upper-left corner, everything on: global rows, a rectangle's rows, a point as one
    // header with its average cell, then the shown difference.
    bind({{RuleType_Rectangle, shown(ruleInfo("<b>", {{100, 100}, {300, 100}, {300, 300}}))},
          {RuleType_Point, shown(ruleInfo("P2", {{500, 500}}))}},
         {{1, 1, ArithmeticStat_Max, 2, ArithmeticStat_Min, -4.5f}});
    // Called directly so that the texts can be read at once, without waiting for a scheduled
    // refresh.
    m_view->refreshMeasurements();
    // The global rule has five rows, with 60 - 10 = 50 as its spread and 30 + 1 = 31 at the
    // centre. The rectangle has no centre row, although its centre option is on. Its name must
    // arrive escaped, or it would act as markup in the table. The difference keeps its minus sign
    // here.
    const QString expected =
        head.arg(2).arg(QStringLiteral("G")) + row("Max", 60) + row("Min", 10) + row("Average", 30) + row("TempDiff", 50) +
        row("Center", 31) + head.arg(2).arg(QStringLiteral("&lt;b&gt;")) + row("Max", 40) + row("Min", 20) +
        row("Average", 30) + row("TempDiff", 20) +
        head.arg(1).arg(QStringLiteral("P2")).replace(QStringLiteral("</td></tr>"),
                                                      QStringLiteral("</td><td align=\"right\">") + t(30) +
                                                          QStringLiteral("</td></tr>")) +
        QStringLiteral("<tr><td colspan=\"1\" style=\"font-size:16pt; font-weight:bold; color:rgba(255,255,255,1)\">D1</td>"
                       "<td align=\"right\">%1</td></tr>")
            .arg(temperatureValueText(-4.5f, 0, InternationalSetting::Celsius));
    EXPECT_EQ(m_view->foregroundTexts().first, body(expected));
    EXPECT_EQ(m_view->foregroundTexts().second, unit);
    EXPECT_TRUE(scene()->featurePoint(1)->isVisible());
    // Feature point 1 marks the global maximum: result() puts that at 500, 500 per mille, while
    // the minimum and the centre lie elsewhere.
    EXPECT_EQ(scene()->featurePoint(1)->pos(), QPointF(320.5, 240.5));
    EXPECT_TRUE(item(1)->hasAdornment(MeasureItem::MaxMarker));
    // The label takes the name unescaped, unlike the table.
    EXPECT_EQ(item(1)->nameLabel()->text(), QStringLiteral("<b>"));

    // Nothing to show: no table at all.
    bind({{RuleType_Rectangle, shown(ruleInfo("R1", {{100, 100}, {300, 100}, {300, 300}}))}}, {}, 2, {0, 0, 0, 0, 0});
    m_view->refreshMeasurements();
    // With every option off the text is empty altogether, not a body around an empty table.
    EXPECT_EQ(m_view->foregroundTexts().first, QString());
    EXPECT_FALSE(scene()->featurePoint(1)->isVisible());

    // Along the rule: the average after the mu prefix on the label, the markers with texts.
    bind({{RuleType_Rectangle, shown(ruleInfo("R1", {{100, 100}, {300, 100}, {300, 300}}))},
          {RuleType_Point, shown(ruleInfo("P2", {{500, 500}}))}},
         {}, 1);
    m_view->refreshMeasurements();
    // Only the rectangle gets the mu prefix. A point has a single value, so its label shows the
    // bare number.
    EXPECT_EQ(item(1)->nameLabel()->text(), QStringLiteral("R1(\u03BC=%1)").arg(t(30)));
    EXPECT_EQ(item(2)->nameLabel()->text(), QStringLiteral("P2(%1)").arg(t(30)));
    EXPECT_TRUE(item(1)->hasAdornment(MeasureItem::MaxMarker));
    // The maximum, minimum and centre move to their markers in the picture, which leaves the table
    // only the two global values that have no place there.
    EXPECT_EQ(m_view->foregroundTexts().first,
              body(head.arg(2).arg(QStringLiteral("G")) + row("Average", 30) + row("TempDiff", 50)));
    // Feature point 2 is the global centre, 30 + 1 = 31.
    EXPECT_EQ(scene()->featurePoint(2)->label()->text(), t(31));

    // Off: names only, bare markers where the options ask.
    bind({{RuleType_Rectangle, shown(ruleInfo("R1", {{100, 100}, {300, 100}, {300, 300}}))}}, {}, 0, {1, 0, 0, 0, 0});
    m_view->refreshMeasurements();
    EXPECT_EQ(item(1)->nameLabel()->text(), QStringLiteral("R1"));
    EXPECT_TRUE(item(1)->hasAdornment(MeasureItem::MaxMarker));
    EXPECT_FALSE(item(1)->hasAdornment(MeasureItem::MinMarker));
    // The unit text is gone too, not just the table.
    EXPECT_EQ(m_view->foregroundTexts(), qMakePair(QString(), QString()));

    // A stopped video leaves the texts as they are.
    bind({{RuleType_Rectangle, shown(ruleInfo("R1", {{100, 100}, {300, 100}, {300, 300}}))}}, {}, 2);
    m_view->refreshMeasurements();
    const auto before = m_view->foregroundTexts();
    m_model.setPlayState(VideoTakedMaterialModel::PlayStopped);
    // With these options a running refresh would empty the table, as shown above, so unchanged
    // texts prove that the refresh was held back.
    m_materials.back()->setTextShowItems({0, 0, 0, 0, 0});
    m_view->refreshMeasurements();
    EXPECT_EQ(m_view->foregroundTexts(), before);
}

// The algorithm is changed on the frame already bound, without binding it again, so the refresh
// has to read it from the frame each time.
TEST_F(VideoViewTest, ColourBarFollowsTheImageAlgorithmOfTheFrame)
{
    using RuleMaterialFixture::ruleInfo;
    IRTakedMaterial* frame = bind({{RuleType_Point, ruleInfo("P1", {{500, 500}})}});
    for (int algorithm : {1, 0, 5}) {
        SCOPED_TRACE(algorithm);
        ImageProcessParam param = frame->getImageProcessParam();
        param.agcFlag = uint8_t(algorithm);
        frame->setImageProcessParam(param);
        m_view->refreshMeasurements();
        EXPECT_EQ(m_view->colorBar()->imageAlgorithm(), algorithm);
        EXPECT_TRUE(m_view->colorBar()->isVisible());
    }
}

// A frame of a recording made with the live view turned carries the angle: the page shows
// its picture turned by it.
TEST_F(VideoViewTest, APlayedFrameIsShownTurnedByItsAngle)
{
    IRTakedMaterial* frame = bind({});
    // Zero comes last, so the test also covers turning a rotated picture back.
    for (float angle : {90.0f, 180.0f, 270.0f, 0.0f}) {
        SCOPED_TRACE(angle);
        ImageResolution resolution;
        frame->getImageResolution(resolution);
        // The angle in degrees travels in the scale field of the resolution.
        resolution.scale = angle;
        frame->setImageScale(resolution);
        // The same frame is set again, and the changed angle must still be taken up.
        ASSERT_TRUE(m_params.setTakedMaterial(frame));
        // The rotation may be kept as a negative angle. Adding a full turn and taking the
        // remainder makes -90 count as 270 and leaves 0 as 0.
        EXPECT_EQ(std::fmod(m_view->diagram()->rotation() + 360.0f, 360.0f), angle);
    }
}

TEST_F(VideoViewTest, TemperatureDifferenceLinesNeedTwoDistinctPoints)
{
    using RuleMaterialFixture::ruleInfo;
    // The minimum is moved onto the maximum, so a difference between the two has no length to
    // draw.
    RuleResult same = result(40, 20, 30);
    same.iMinX = same.iMaxX;
    same.iMinY = same.iMaxY;
    bind({{RuleType_Rectangle, shown(ruleInfo("R1", {{100, 100}, {300, 100}, {300, 300}}))},
          {RuleType_Rectangle, shown(ruleInfo("R2", {{400, 400}, {600, 400}, {600, 600}}))}},
         {{1, 1, ArithmeticStat_Max, 1, ArithmeticStat_Min, -4.5f},
          {2, 1, 2 /* average: no point */, 2, ArithmeticStat_Max, 3.0f},
          {3, 2, ArithmeticStat_Max, 2, ArithmeticStat_Min, 1.0f}},
         2, {1, 1, 1, 1, 1}, {result(40, 20, 30), same});
    // Only the first difference has two separate ends, 500, 500 and 250, 250. The second uses an
    // average, which has no position, and the third joins two equal points. Both ends may belong
    // to one rule.
    EXPECT_EQ(aritCount(), 1);
    MeasureItem* line = item(1, true);
    ASSERT_NE(line, nullptr);
    // The line shows the size of the difference, so -4.5 loses its sign, unlike in the table.
    EXPECT_EQ(line->nameLabel()->text(), QStringLiteral("4.5") + temperatureUnitSymbol(InternationalSetting::Celsius));
    EXPECT_EQ(line->penColor(), QColor(8, 255, 0));
    auto* asLine = dynamic_cast<LineMeasureItem*>(line);
    ASSERT_NE(asLine, nullptr);
}

TEST_F(VideoViewTest, FrameChangesCoalesceIntoOneRefreshPerView)
{
    using RuleMaterialFixture::ruleInfo;
    IRTakedMaterial* frame = bind({{RuleType_Point, shown(ruleInfo("P1", {{500, 500}}))}});
    // Binding may have scheduled a refresh of its own. It has to run before the counter is
    // cleared, or it would blur the count below.
    ASSERT_TRUE(chartfixture::drainPosts());
    m_refreshes = 0;
    for (int i = 0; i < 100; ++i)
        m_model.setTakedMaterial(frame, 7);
    ASSERT_TRUE(chartfixture::drainPosts());
    // A hundred changes queued before the event loop runs end in one refresh.
    EXPECT_EQ(m_refreshes, 1);

    // Kind 5 (rule parameters only) brings no new picture.
    m_view->diagram()->setImage(QImage());
    m_model.setTakedMaterial(frame, 5);
    EXPECT_TRUE(scene()->pictureItem()->pixmap().isNull());
    // The picture is checked without draining the posts: it is set during the call itself, not by
    // the coalesced refresh.
    m_model.setTakedMaterial(frame, 7);
    EXPECT_FALSE(scene()->pictureItem()->pixmap().isNull());

    // A second view scheduled at the same moment refreshes too.
    VideoPlayWidget other;
    int otherRefreshes = 0;
    other.setRefreshProbe([&] { ++otherRefreshes; });
    // Posts left from the changes above and from creating the second view run first, so the counts
    // below belong to the two calls alone.
    ASSERT_TRUE(chartfixture::drainPosts());
    m_refreshes = 0;
    m_view->scheduleRefresh();
    // The pending mark must be kept per view. If the views shared one, the second request would be
    // swallowed by the first.
    other.scheduleRefresh();
    ASSERT_TRUE(chartfixture::drainPosts());
    EXPECT_EQ(m_refreshes, 1);
    EXPECT_EQ(otherRefreshes, 1);
}

// Rule 1 is the first operand of one difference and the second operand of the other, so a search
// through only one side would leave a line behind.
TEST_F(VideoViewTest, DeletingAnOperandRemovesItsDifferenceLines)
{
    using RuleMaterialFixture::ruleInfo;
    bind({{RuleType_Point, shown(ruleInfo("P1", {{500, 500}}))},
          {RuleType_Rectangle, shown(ruleInfo("R2", {{100, 100}, {300, 100}, {300, 300}}))}},
         {{1, 1, ArithmeticStat_Max, 2, ArithmeticStat_Min, 2.0f}, {2, 2, ArithmeticStat_Max, 1, ArithmeticStat_Min, 3.0f}},
         2, {1, 1, 1, 1, 1}, {result(40, 20, 30), result(50, 15, 30)});
    ASSERT_EQ(aritCount(), 2);
    // The spy can record the set argument only if its type is registered under the name used in
    // the signal, so this comes before the spies.
    qRegisterMetaType<QSet<muint32>>("QSet<muint32>");
    QSignalSpy deleted(m_view.get(), &VideoPlayWidget::signalRuleDeleted);
    QSignalSpy aritDeleted(m_view.get(), &VideoPlayWidget::signalAritRuleDeleted);
    m_view->onNormalRuleDeleted({1});
    EXPECT_EQ(aritCount(), 0);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.at(0).at(0).value<QList<int>>(), QList<int>{1});
    // The second argument carries the ids of the differences that went with the rule. The extra
    // parentheses keep the macro from splitting the braces at the comma.
    EXPECT_EQ(deleted.at(0).at(1).value<QSet<muint32>>(), (QSet<muint32>{1, 2}));
    // Differences are reported one by one, while the rule deletion is a single signal.
    EXPECT_EQ(aritDeleted.count(), 2);
    // An empty list must not emit anything.
    m_view->onNormalRuleDeleted({});
    EXPECT_EQ(deleted.count(), 1);
}

// Videos dropped on the video page's colour bar or picture are taken, as pictures are; other
// files are not.
TEST_F(VideoViewTest, TheColourBarAndThePictureTakeDroppedVideos)
{
    const struct
    {
        const char* name;
        QString file;
        bool accepted;
    } cases[] = {
        {"a recording", QStringLiteral("/r/TR_001.hrv"), true},
        {"a video", QStringLiteral("/r/clip.rv"), true},
        {"a picture", QStringLiteral("/r/p.jpg"), true},
        {"a text", QStringLiteral("/r/notes.txt"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The event keeps only a pointer to the data, so the data is declared first and outlives
        // it.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(c.file)});
        QDragEnterEvent enter(QPoint(5, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view->colorBar(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted) << "the colour bar";
        // The picture is checked through its list of suffixes instead of an event. For TR_001.hrv
        // the suffix looked up is hrv, without the dot.
        EXPECT_EQ(m_view->diagram()->scene()->dropSuffixes().contains(QFileInfo(c.file).suffix()), c.accepted)
            << "the picture";
    }
}

TEST_F(VideoViewTest, SelectionDrawingToolsAndTheEmptyView)
{
    using RuleMaterialFixture::ruleInfo;
    bind({{RuleType_Point, shown(ruleInfo("P1", {{500, 500}}))}, {RuleType_Point, shown(ruleInfo("P2", {{100, 100}}))}});
    std::vector<QList<MeasureItem*>> selected;
    QObject::connect(m_view.get(), &VideoPlayWidget::signalRulesSelected, m_view.get(),
            [&](QList<MeasureItem*>& items) { selected.push_back(items); });
    m_view->onRuleSelected(nullptr, 2);
    EXPECT_EQ(scene()->selectedMeasureItems(), QList<MeasureItem*>{item(2)});
    EXPECT_EQ(selected.size(), 0u); // programmatic selection stays quiet
    // A selection whose sender is the view itself is ignored, so rule 2 stays selected. This keeps
    // the view from reacting to its own announcement.
    m_view->onRuleSelected(m_view.get(), 1);
    EXPECT_EQ(scene()->selectedMeasureItems(), QList<MeasureItem*>{item(2)});

    QSignalSpy exported(m_view.get(), &VideoPlayWidget::signalExportTempMetrixCSV);
    m_view->exportAction()->trigger();
    ASSERT_EQ(exported.count(), 1);
    // The export names the selected rule, here 2, and not the first one.
    EXPECT_EQ(exported.at(0).at(0).toUInt(), 2u);

    // While a new rule is being dragged out the selection is not announced.
    m_view->setDrawTool(3);
    QWidget* viewport = m_view->diagram()->graphicsView()->viewport();
    const QPoint at = viewport->rect().center();
    // The press starts the drag and creates the rubber item, whose presence marks a rule as still
    // being drawn.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_NE(scene()->rubberItem(), nullptr);
    // The mouse event may have announced a selection by itself. Clearing the list leaves only what
    // the direct call adds.
    selected.clear();
    m_view->onRulesSelected();
    EXPECT_EQ(selected.size(), 0u);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(scene()->rubberItem(), nullptr);
    selected.clear();
    m_view->onRulesSelected();
    // An assertion, because the next line reads the first entry.
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], scene()->selectedMeasureItems());

    // A tool number passed to setDrawTool() with the work mode and drawing tool it must lead to. A
    // drawing value of -1 means that the drawing tool is not checked.
    struct Tool
    {
        int tool;
        int mode;
        int drawing;
    };
    // Tools 1 to 4 share mode 2 but do not all keep their number: tool 4 becomes drawing tool 6.
    // Tools 5 and 0 only switch the mode.
    const Tool tools[] = {{1, 2, 1}, {2, 2, 2}, {3, 2, 3}, {4, 2, 6}, {5, 1, -1}, {0, 0, -1}};
    for (const Tool& c : tools) {
        SCOPED_TRACE(c.tool);
        m_view->setDrawTool(c.tool);
        EXPECT_EQ(scene()->workMode(), c.mode);
        if (c.drawing >= 0)
            EXPECT_EQ(scene()->drawingTool(), c.drawing);
    }

    // Connected just before clearing, so the single change counted below is the one from
    // clearView().
    QSignalSpy changes(&m_model, QOverload<const QObject*>::of(&MainTakedMaterialModel::signalModelDataChanged));
    m_view->clearView();
    EXPECT_TRUE(m_model.isEmpty());
    EXPECT_EQ(m_model.getChangeType(), 2u);
    EXPECT_EQ(changes.count(), 1);
    // isHidden() reports that the bar itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(m_view->colorBar()->isHidden());
    EXPECT_TRUE(scene()->measureItems().isEmpty());
}
