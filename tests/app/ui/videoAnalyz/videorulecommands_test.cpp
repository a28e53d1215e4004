// The video page's rule and parameter commands over real players on generated scene videos:
// the rule limit shared with the tool bar, new rules (names, copied parameters, the player's
// record, the re-analysed frame), the player's rule records, the per-rule and global
// parameter tables by play state, AGC and palettes, removal and clearing, selection, and the
// whole-file statistics that fill the curves.
#include "app/control/material/takedmaterial.h"
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "app/ui/PublicChart/View/advancedsequencechart.h"
#include "app/ui/PublicChart/View/sourcedatamodel.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplaywidget.h"
#include "core/palette/palette.h"
#include "rvplayModule/include/ZelRVPlayer.h"
#include "tasks/lasterror.h"
#include "OndraTA/TempParams.h"
#include "tests/app/ui/videoAnalyz/video_manager_fixture.h"

#include <QPointer>

#include <mutex>

using namespace Tarvik;
using BrixControl::Testing::ScopedModalAnswerer;

namespace {

// Warnings of every thread while a test listens.
std::mutex g_warningsMutex;
// Filled by captureWarning from whatever thread logs, so every access has to hold g_warningsMutex.
QStringList g_warnings;

// A Qt message handler that stores warning texts in g_warnings. It does not pass anything on to
// the handler it replaces, so while it is installed warnings and other messages do not reach the
// usual output.
void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtWarningMsg)
        return;
    std::lock_guard<std::mutex> lock(g_warningsMutex);
    g_warnings << text;
}

// Fixture for the tests that need a manager with its player. The helpers read the same rule from
// two sides: rule() asks the parameter model, playerRule() asks the player, and the tests compare
// the two after a command.
class VideoRuleTest : public VideoManagerTest
{
protected:
    ParamSettingModel* params() const { return m_manager->paramSettingModel(); }
    OndraSDK::ZelRVPlayer* player() const { return m_manager->player(); }

    // Returns a copy of the player's rules as they are at the moment of the call; later commands
    // do not show up in it.
    std::vector<OndraSDK::MeasureRule> playerRules() const
    {
        OndraSDK::MeasureRuleInfo info;
        player()->tempMeasureRule(info);
        return info.rules;
    }
    // The returned pointer leads into m_rulesRead, which the next call overwrites. A test that
    // compares a record before and after a command must therefore copy the record, not keep the
    // pointer. Null means the player has no rule with this id.
    const OndraSDK::MeasureRule* playerRule(int id) const
    {
        m_rulesRead = playerRules();
        for (const OndraSDK::MeasureRule& rule : m_rulesRead) {
            if (rule.id == id)
                return &rule;
        }
        return nullptr;
    }
    // The result of the lookup is not passed on, so for an unknown id the caller gets whatever a
    // fresh RuleInfo holds; check getRuleMap() when existence matters.
    RuleInfo rule(uint32_t id) const
    {
        RuleInfo info;
        params()->getRuleParam(info, id);
        return info;
    }

    // A point item as the view reports a drawn one (id -1).
    MeasureItem* drawnPoint(QPointF at, QColor pen = QColor(0x11, 0x22, 0x33))
    {
        // The fixture keeps ownership through m_items, and the test works with the raw pointer.
        // The item must not be deleted by the test.
        auto* item = new PointMeasureItem(-1);
        item->setPos(at);
        item->setPenColor(pen);
        m_items.emplace_back(item);
        return item;
    }

    // Fills the parameter model with point rules and difference rules up to the counts.
    void fillRules(int userRules, int differences)
    {
        // The whole-picture rule 0 outlasts the clearing, which the tool bar test asserts, so the
        // new rules start at id 1.
        params()->clearAllRules();
        for (int i = 1; i <= userRules; ++i) {
            RuleInfo info;
            info.strName = "F" + std::to_string(i);
            info.iPointCount = 1;
            // A failed ASSERT here leaves only this helper; the calling test carries on with the
            // rules added so far.
            ASSERT_TRUE(params()->addNormalRule(uint32_t(i), info, RuleType_Point));
        }
        // Differences are numbered from 1 again although rule 1 exists as well: normal rules and
        // differences have separate id ranges. Both operands are rules 1 and 2, so at least two
        // user rules should have been added first.
        for (int i = 1; i <= differences; ++i) {
            ArithmeticRuleInfo info;
            info.strName = "D" + std::to_string(i);
            info.iFirstRuleId = 1;
            info.iSecondRuleId = 2;
            ASSERT_TRUE(params()->addArithmeticRule(i, info, 1));
        }
    }

    // Re-analysed frame materials handed to the model (the changes that carry a sender or
    // none), counted from the spy's start.
    std::unique_ptr<QSignalSpy> spyChanges()
    {
        // The signal is overloaded, and this picks the variant with an object pointer. The variant
        // that carries a QVariant, watched separately in the test of new rules, is not counted
        // here.
        return std::make_unique<QSignalSpy>(model(),
                                            QOverload<const QObject*>::of(&MainTakedMaterialModel::signalModelDataChanged));
    }

    // Writes, opens and starts a clip, then waits for the playing state. The chain stops at the
    // first step that fails. onPlayVideo returns nothing, so the comma expression gives it the
    // value true to fit into the chain.
    bool playSlowClip()
    {
        const QString slow = m_dir.filePath(QStringLiteral("slow.hrv"));
        return videotest::writeSlowSceneVideo(slow) && openAndWait(slow) && (m_manager->onPlayVideo(), true) &&
               waitForPlayState(VideoTakedMaterialModel::PlayPlaying);
    }

    // Adds a rule with stored (per-mille) points and its three own values.
    bool addStoredRule(uint32_t id, const std::string& name, RuleTypeEnum type, const std::vector<RulePoint>& points,
                       float emissivity, float distance, float reflected)
    {
        // The points are stored exactly as given, without conversion from pixels, so a test can
        // choose per-mille values whose pixel positions it knows in advance. Fields not set here
        // keep the defaults of RuleInfo.
        RuleInfo info;
        info.strName = name;
        info.iPointCount = uint32_t(points.size());
        std::copy(points.begin(), points.end(), info.points);
        info.fEmissivity = emissivity;
        info.fDistance = distance;
        info.fReflectedTemp = reflected;
        return params()->addNormalRule(id, info, type);
    }
    static void expectPoints(const std::vector<OndraSDK::MeasurePoint>& actual,
                             const std::vector<OndraSDK::MeasurePoint>& expected)
    {
        // Has to be an ASSERT: on different sizes the loop would read past the end of the shorter
        // list.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].x, expected[i].x) << "point " << i;
            EXPECT_EQ(actual[i].y, expected[i].y) << "point " << i;
        }
    }

    // Backing store of the pointer playerRule() returns; mutable because that method is const.
    mutable std::vector<OndraSDK::MeasureRule> m_rulesRead;
    // Owns the items the tests hand to the manager, until the fixture goes.
    std::vector<std::unique_ptr<MeasureItem>> m_items;
};

} // namespace

// The tool bar lets a drawing tool start exactly while the manager still accepts a rule: both
// count the user and difference rules without the whole-picture rule against 32.
TEST_F(VideoRuleTest, ToolBarAndManagerRefuseAtTheSameCount)
{
    ASSERT_TRUE(openAndWait(m_clip));
    struct Case
    {
        int rules;
        int differences;
        bool accepted;
    };
    // The totals are 31, 31, 32 and 32: the last accepted and the first refused count, each
    // reached once with user rules alone and once with a difference among them. A limit that
    // ignored differences would wrongly accept 31 + 1.
    const Case cases[] = {{31, 0, true}, {30, 1, true}, {32, 0, false}, {31, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rules << " + " << c.differences);
        fillRules(c.rules, c.differences);
        // Rule 0 must be in the map for the case to mean anything: with 31 user rules the map
        // holds 32 entries, and a count that included rule 0 would already refuse.
        ASSERT_EQ(params()->getRuleMap().count(0), 1u);
        EXPECT_EQ(toolBar()->canAddRule(), c.accepted);
        const size_t before = params()->getRuleMap().size();
        // fillRules works on the parameter model, not on the player's table, so the player's count
        // is compared with its own size just before the insertion and not with a fixed number.
        const size_t playerBefore = playerRules().size();
        MeasureItem* item = drawnPoint(QPointF(10, 10));
        m_manager->onInsertRule(item);
        EXPECT_EQ(item->isInsertRefused(), !c.accepted);
        EXPECT_EQ(params()->getRuleMap().size(), before + (c.accepted ? 1 : 0));
        EXPECT_EQ(playerRules().size(), playerBefore + (c.accepted ? 1 : 0));
    }
}

TEST_F(VideoRuleTest, NewRulesAreNamedFilledSentAndReanalysed)
{
    ASSERT_TRUE(openAndWait(m_clip));
    // The whole-picture rule is the source of a new rule's parameters. It is read, changed and
    // written back so that its other fields stay as the file set them; the three values are then
    // looked for in the new rule.
    RuleInfo global = rule(0);
    global.fEmissivity = 0.9f;
    global.fDistance = 3.0f;
    global.fReflectedTemp = 21.0f;
    ASSERT_TRUE(params()->setRuleParam(0, global));
    QSignalSpy resets(m_manager.get(), &VideoAnalyzWidgetMag::signalResetDrawTool);
    // This overload carries the id of the changed rule, which the object-pointer overload does
    // not.
    QSignalSpy changeData(model(), QOverload<QVariant>::of(&MainTakedMaterialModel::signalModelDataChanged));

    MeasureItem* first = drawnPoint(QPointF(32, 24), QColor(0x12, 0x34, 0x56));
    m_manager->onInsertRule(first);
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(first->ruleId(), 2); // ids 0 and 1 come with the file
    const RuleInfo p1 = rule(2);
    EXPECT_EQ(p1.strName, "P1");
    EXPECT_FLOAT_EQ(p1.fEmissivity, 0.9f);
    EXPECT_FLOAT_EQ(p1.fDistance, 3.0f);
    EXPECT_FLOAT_EQ(p1.fReflectedTemp, 21.0f);
    // The mask leaves the low 24 bits, red, green and blue, so an alpha part in the stored colour
    // does not matter.
    EXPECT_EQ(p1.iColor & 0xFFFFFF, 0x123456);
    const std::array<int32_t, 5> shown = model()->getTextShowItems();
    // The display options of a new rule follow the model's shown items, but not index by index:
    // option 4 comes from item 3, while option 3 starts at 0.
    EXPECT_EQ(p1.byOptions[0], uint8_t(shown[0] != 0));
    EXPECT_EQ(p1.byOptions[4], uint8_t(shown[3] != 0));
    EXPECT_EQ(p1.byOptions[3], 0);
    EXPECT_TRUE(first->hasAdornment(MeasureItem::ExportVideoCsvActionVisible));
    // Ready is an editable state: one re-analysed frame with the change {5, id}.
    ASSERT_EQ(changeData.count(), 1);
    // The signal's argument is itself a QVariant. value<QVariant>() gives the inner value whether
    // or not the spy wrapped it, and that value is the rule's id.
    EXPECT_EQ(changeData[0][0].value<QVariant>().toUInt(), 2u);
    EXPECT_EQ(model()->getChangeType(), 5u);
    EXPECT_TRUE(model()->hasRule(2));
    // The pointer stays valid until the next playerRule() call, so all checks on this record come
    // before the one after the removal.
    const OndraSDK::MeasureRule* sent = playerRule(2);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->type, 2);
    EXPECT_EQ(sent->name, "P1");
    ASSERT_EQ(sent->points.size(), 1u);
    EXPECT_EQ(sent->points[0].x, 32);
    EXPECT_EQ(sent->points[0].y, 24);
    // The player keeps emissivity as a whole number in steps of 1/65536: 0.9 * 65536 = 58982.4,
    // cut to 58982.
    EXPECT_EQ(sent->emissivity, int32_t(0.9 * 65536));

    MeasureItem* second = drawnPoint(QPointF(5, 5));
    m_manager->onInsertRule(second);
    EXPECT_EQ(rule(uint32_t(second->ruleId())).strName, "P2");
    // Frees the name P1 while P2 is still in use. The point drawn next gets P1 again, which shows
    // that the number is the lowest free one and not the count of points or the highest number
    // plus one.
    m_manager->onRemoveRules({2}, {});
    EXPECT_EQ(playerRule(2), nullptr);
    EXPECT_FALSE(params()->getRuleMap().count(2));
    // Removed while not finished: the current frame is sought again and shown anew.
    EXPECT_TRUE(waitFor([&] { return model()->getChangeType() == 7u; }));
    MeasureItem* third = drawnPoint(QPointF(6, 6));
    m_manager->onInsertRule(third);
    EXPECT_EQ(rule(uint32_t(third->ruleId())).strName, "P1");

    // Pasted items: the display-only and the known ones are skipped, one re-analysis for all.
    changeData.clear();
    // A rectangle among existing points: it is named R1 although P1 and P2 exist, so numbers run
    // separately for each kind of shape.
    auto* shape = new RectMeasureItem(-1);
    shape->setRectInParent(QRectF(2, 2, 10, 8), true);
    m_items.emplace_back(shape);
    // The third item already has an id from its own insertion, so of the two only the rectangle
    // becomes a new rule.
    m_manager->onInsertRule(QList<MeasureItem*>{shape, third});
    EXPECT_EQ(rule(uint32_t(shape->ruleId())).strName, "R1");
    EXPECT_NE(playerRule(shape->ruleId()), nullptr);
    EXPECT_EQ(model()->getChangeType(), 5u);
}

TEST_F(VideoRuleTest, PlayerRecordsOfRules)
{
    const QString clip = m_dir.filePath(QStringLiteral("vga.hrv"));
    ASSERT_TRUE(videotest::writeSceneVideo(clip, 640, 480, 1, 2));
    ASSERT_TRUE(openAndWait(clip));
    struct Case
    {
        RuleTypeEnum type;
        std::vector<RulePoint> points;
        std::vector<OndraSDK::MeasurePoint> expected;
    };
    // Per-mille points become pixels of the 640 x 480 picture: 100 gives 64 across and 48 down,
    // 300 gives 192 and 144. The far edge 1000 would be 640 and is held at the last pixel, 639,
    // and likewise 479 down. A rectangle's four stored corners shrink to two opposite ones, while
    // polygon and line keep all their points.
    const Case cases[] = {
        {RuleType_Rectangle, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}, {{64, 48}, {192, 144}}},
        {RuleType_Polygon, {{0, 0}, {1000, 0}, {500, 1000}}, {{0, 0}, {639, 0}, {320, 479}}},
        {RuleType_Line, {{0, 500}, {1000, 500}}, {{0, 240}, {639, 240}}},
    };
    uint32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        ASSERT_TRUE(addStoredRule(id, "X" + std::to_string(id), c.type, c.points, 0.95f, 1.5f, 20.5f));
        OndraSDK::MeasureRule record;
        ASSERT_TRUE(m_manager->buildMeasureRule(id, record));
        EXPECT_EQ(record.type, int(c.type));
        EXPECT_EQ(record.id, int(id));
        expectPoints(record.points, c.expected);
        // The fixed-point words are cut, not rounded up: 0.95 * 65536 = 62259.2 gives 62259.
        // Distance and reflected temperature use steps of 1/8192, so 1.5 gives 12288 and 20.5
        // gives 167936.
        EXPECT_EQ(record.emissivity, 62259);
        EXPECT_EQ(record.distance, 12288);
        EXPECT_EQ(record.reflectedTemperature, 167936);
        ++id;
    }
    OndraSDK::MeasureRule record;
    EXPECT_FALSE(m_manager->buildMeasureRule(99, record));

    // Geometry there and back: every point within one pixel.
    auto* rect = new RectMeasureItem(-1);
    // Odd positions are chosen because they do not fall on a per-mille step. One step is 0.64
    // pixel across, so 101 is stored as 157 or 158 and comes back as about 100.5 or 101.1; an
    // exact comparison would fail.
    rect->setRectInParent(QRectF(101, 77, 213, 150), true);
    auto* polygon = new PolygonMeasureItem(-1);
    polygon->setPoints(QPolygonF(QVector<QPointF>{QPointF(13, 17), QPointF(600, 40), QPointF(333, 470)}));
    m_items.emplace_back(rect);
    m_items.emplace_back(polygon);
    for (MeasureItem* item : {static_cast<MeasureItem*>(rect), static_cast<MeasureItem*>(polygon)}) {
        RuleInfo info;
        // Takes the item's shape into the rule; the rule's type is not part of it and is derived
        // from the item's type when the rule is added.
        ASSERT_TRUE(model()->fillRuleGeometry(info, item));
        EXPECT_EQ(info.byOptions[5], 1);
        ASSERT_TRUE(params()->addNormalRule(uint32_t(id), info, ruleTypeFromItemType(item->type())));
        ASSERT_TRUE(m_manager->buildMeasureRule(uint32_t(id), record));
        // The record of a rectangle has two points, the top left and the bottom right corner, so
        // the expected list is built from those; a polygon is compared vertex by vertex.
        const QPolygonF expected = item == rect ? QPolygonF(QVector<QPointF>{rect->rectInParent().topLeft(), rect->rectInParent().bottomRight()})
                                                : polygon->points();
        ASSERT_EQ(record.points.size(), size_t(expected.size()));
        for (int i = 0; i < expected.size(); ++i) {
            EXPECT_LE(std::abs(record.points[size_t(i)].x - expected[i].x()), 1.0);
            EXPECT_LE(std::abs(record.points[size_t(i)].y - expected[i].y()), 1.0);
        }
        ++id;
    }
}

// The positions of the rule types after the whole-picture rule and the alarm types, every
// entry and both sides of each range.
TEST(VideoRuleTypeMaps, PositionsAndAlarmTypes)
{
    struct Case
    {
        int value;
        int playerType;
        int shapeType;
        int alarmType;
    };
    // Values outside the range fall back to 1 for both rule types and to 9 for the alarm type. The
    // ranges differ in length: 8 is still a valid player position (type 9), but already falls back
    // to 1 for the shapes. The two INT32 limits would expose a lookup that adds to the value
    // before checking its range.
    const Case cases[] = {
        {-1, 1, 1, 9}, {0, 1, 1, 0}, {1, 2, 2, 1},  {2, 3, 3, 2},  {3, 4, 4, 3},      {4, 5, 5, 4},
        {5, 6, 6, 5},  {6, 7, 7, 6}, {7, 8, 8, 7},  {8, 9, 1, 8},  {9, 1, 1, 9},      {10, 1, 1, 9},
        {INT32_MIN, 1, 1, 9},        {INT32_MAX, 1, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(VideoAnalyzWidgetMag::playerRuleTypeAt(c.value), c.playerType);
        EXPECT_EQ(VideoAnalyzWidgetMag::shapeRuleTypeAt(c.value), c.shapeType);
        EXPECT_EQ(VideoAnalyzWidgetMag::alarmTypeOf(c.value), c.alarmType);
    }
    // The shapes' positions name the drawn rule types from the point to the polyline.
    EXPECT_EQ(VideoAnalyzWidgetMag::shapeRuleTypeAt(1), int(RuleType_Point));
    EXPECT_EQ(VideoAnalyzWidgetMag::shapeRuleTypeAt(7), int(RuleType_Polyline));
}

// The temperature-analysis library's records of rules and the environment of all rules, built
// from the parameter model whatever the player does.
TEST_F(VideoRuleTest, AnalyzerRecordsAndEnvironmentOfRules)
{
    OndraSDK::MeasureRuleItem record;
    OndraSDK::MeasureModelParameters conditions;
    OndraSDK::ModAllTempMeasureRuleParam environment;
    // A mark that the later fill must overwrite: once a file is open, the same object has to show
    // humidity 55.
    environment.humidity = 77;
    // Before any file: no radiometric frame, yet the second builder still reports success.
    EXPECT_FALSE(m_manager->buildAnalyzerRule(0, record, conditions));
    EXPECT_FALSE(m_manager->buildModAllParam(environment));
    EXPECT_TRUE(m_manager->fillModAllParam(environment));

    const QString clip = m_dir.filePath(QStringLiteral("vga.hrv"));
    ASSERT_TRUE(videotest::writeSceneVideo(clip, 640, 480, 1, 2));
    ASSERT_TRUE(openAndWait(clip));
    // Changes four fields and leaves the rest as the file gave them. The humidity 55.9 has a
    // fraction on purpose, to show that it is cut to 55 and not rounded to 56.
    GlobalTempParam global = params()->getGlobalTempParam();
    global.ambientTemp = 25.5f;
    global.humidity = 55.9f;
    global.deviceValue1 = 7000;
    global.deviceValue2 = -163840;
    ASSERT_TRUE(params()->setGlobalTempParam(global));
    OndraSDK::ModAllTempMeasureRuleParam built;
    ASSERT_TRUE(m_manager->buildModAllParam(built));
    ASSERT_TRUE(m_manager->fillModAllParam(environment));
    // Both builders have to give the same environment. The ambient temperature is scaled, 25.5 *
    // 8192 = 208896, whereas the two device values are already whole-number words and pass through
    // unchanged.
    for (const OndraSDK::ModAllTempMeasureRuleParam& p : {built, environment}) {
        EXPECT_EQ(p.ambientTemperature, 208896);
        EXPECT_EQ(p.humidity, 55);
        EXPECT_EQ(p.opticalTransmittance, 7000);
        EXPECT_EQ(p.opticalTemperature, -163840);
    }

    struct Case
    {
        RuleTypeEnum type;
        std::vector<RulePoint> points;
        float emissivity;
        float distance;
        float reflected;
        std::vector<OndraSDK::MeasurePoint> expected;
        int32_t emissivityWord;
        int32_t distanceWord;
        int32_t reflectedWord;
    };
    // The values probe the conversion at its edges. 0.01 * 65536 = 655.36 gives 655, and 2000 *
    // 8192 = 16384000 must still fit. 0.0001 * 8192 = 0.8192 gives 0, and the negative twin gives
    // 0 as well, where rounding down would give -1.
    const Case cases[] = {
        {RuleType_Rectangle, {{100, 100}, {300, 100}, {300, 300}, {100, 300}}, 0.95f, 1.5f, 20.5f,
         {{64, 48}, {192, 144}}, 62259, 12288, 167936},
        {RuleType_Ellipse, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 1.0f, 0.0f, -20.5f, {{0, 0}, {639, 479}},
         65536, 0, -167936},
        {RuleType_Polygon, {{0, 0}, {1000, 0}, {500, 1000}}, 0.01f, 2000.0f, 0.0001f, {{0, 0}, {639, 0}, {320, 479}},
         655, 16384000, 0},
        {RuleType_Point, {{500, 500}}, 0.5f, 0.0001f, -0.0001f, {{320, 240}}, 32768, 0, 0},
    };
    uint32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        const std::string name = "A" + std::to_string(id);
        ASSERT_TRUE(addStoredRule(id, name, c.type, c.points, c.emissivity, c.distance, c.reflected));
        // Emptied for every case, so that values left by the previous rule cannot satisfy the
        // checks below.
        conditions = OndraSDK::MeasureModelParameters();
        ASSERT_TRUE(m_manager->buildAnalyzerRule(id, record, conditions));
        EXPECT_EQ(record.type, int(c.type));
        EXPECT_EQ(record.id, int(id));
        EXPECT_EQ(record.name, name);
        expectPoints(record.points, c.expected);
        EXPECT_EQ(record.emissivity, c.emissivityWord);
        EXPECT_EQ(record.distance, c.distanceWord);
        EXPECT_EQ(record.reflectedTemperature, c.reflectedWord);
        EXPECT_EQ(conditions.iAmbientTempd3, 208896);
        EXPECT_EQ(conditions.u8Humidity, 55);
        EXPECT_EQ(conditions.iOpticalTransmittanced3, 7000);
        EXPECT_EQ(conditions.iOpticalTempd3, -163840);
        // The player's record of the same rule measures the same points.
        OndraSDK::MeasureRule playerRecord;
        ASSERT_TRUE(m_manager->buildMeasureRule(id, playerRecord));
        // Analyzer and player must agree on the pixels of a rule, otherwise the two would measure
        // different areas of the same picture.
        expectPoints(playerRecord.points, record.points);
        ++id;
    }
    EXPECT_FALSE(m_manager->buildAnalyzerRule(99, record, conditions));
    RuleInfo unknown;
    unknown.strName = "U";
    unknown.iPointCount = 1;
    // The parameter model may turn down a type outside the known ones, and then there is nothing
    // to check. If it takes the rule, both builders have to refuse it. The id is the one after the
    // last case, so it is still free.
    if (params()->addNormalRule(id, unknown, RuleTypeEnum(10))) {
        EXPECT_FALSE(m_manager->buildAnalyzerRule(id, record, conditions));
        EXPECT_FALSE(m_manager->buildMeasureRule(id, record));
    }
}

// Per rule, by play state: what reaches the player's record and whether the frame is
// re-analysed at once.
TEST_F(VideoRuleTest, SelectedRuleParametersByPlayState)
{
    // The first half of the table needs the clip to be still playing at its last case.
    ASSERT_TRUE(playSlowClip());
    struct Case
    {
        const char* name;
        // Slot, parameter field and record field are member pointers, so one loop can drive the
        // four commands and read back the value each one wrote.
        void (VideoAnalyzWidgetMag::*slot)(float);
        float value;
        float RuleInfo::*field;
        int32_t OndraSDK::MeasureRule::*record; // null: the record goes to the player as it was
        double scale;
        bool reanalysedWhilePlaying;
    };
    // Emissivity reaches the player in steps of 1/65536, distance and reflected temperature in
    // steps of 1/8192; for example 4.0 becomes 32768. The alarm threshold has no field in the
    // player's record, so for it only the parameter model is compared.
    const Case cases[] = {
        {"emissivity", &VideoAnalyzWidgetMag::onEmissivityChanged, 0.8f, &RuleInfo::fEmissivity,
         &OndraSDK::MeasureRule::emissivity, 65536.0, false},
        {"distance", &VideoAnalyzWidgetMag::onDistanceChanged, 4.0f, &RuleInfo::fDistance,
         &OndraSDK::MeasureRule::distance, 8192.0, true},
        {"reflected", &VideoAnalyzWidgetMag::onReflectTempChanged, 30.0f, &RuleInfo::fReflectedTemp,
         &OndraSDK::MeasureRule::reflectedTemperature, 8192.0, true},
        {"threshold", &VideoAnalyzWidgetMag::onAlarmThresholdChanged, 50.0f, &RuleInfo::fAlarmThreshold, nullptr, 0.0,
         false},
    };
    // Playing comes first because the clip is paused once and not started again.
    for (bool playing : {true, false}) {
        if (!playing) {
            m_manager->onPausePlayVideo();
            ASSERT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayPaused));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (playing ? " playing" : " paused"));
            // The paused round needs a different value, for example emissivity 0.9 after 0.8.
            // Repeating the stored one would count as no change, and no frame would be
            // re-analysed.
            const float value = c.value + (playing ? 0.0f : 0.1f);
            // A copy, since reading the record again after the command replaces the list behind
            // the pointer.
            const OndraSDK::MeasureRule before = *playerRule(0);
            auto changes = spyChanges();
            (m_manager.get()->*c.slot)(value);
            // No rule item selected: the whole-picture rule.
            EXPECT_FLOAT_EQ(rule(0).*c.field, value);
            const OndraSDK::MeasureRule after = *playerRule(0);
            if (c.record)
                EXPECT_EQ(after.*c.record, int32_t(double(value) * c.scale));
            EXPECT_EQ(after.type, before.type);
            EXPECT_EQ(after.points.size(), before.points.size());
            // Paused, each of the four commands re-analyses the frame at once. While playing,
            // emissivity and threshold leave it alone, and distance and reflected temperature
            // still cause one re-analysis.
            EXPECT_EQ(changes->count(), playing && !c.reanalysedWhilePlaying ? 0 : 1);
            // Less than 0.001 more: nothing at all.
            auto none = spyChanges();
            (m_manager.get()->*c.slot)(value + 0.0004f);
            EXPECT_EQ(none->count(), 0);
            EXPECT_FLOAT_EQ(rule(0).*c.field, value);
        }
    }
    // The alarm type goes to the parameter model; the player's record stays the rule's shape.
    const OndraSDK::MeasureRule before = *playerRule(0);
    auto changes = spyChanges();
    m_manager->onAlarmTypeChanged(3);
    EXPECT_EQ(rule(0).iAlarmType, 3);
    EXPECT_EQ(playerRule(0)->type, before.type);
    EXPECT_EQ(changes->count(), 1);
    m_manager->onAlarmTypeChanged(3);
    EXPECT_EQ(changes->count(), 1);
}

TEST_F(VideoRuleTest, GlobalParametersByPlayState)
{
    ASSERT_TRUE(playSlowClip());
    struct Case
    {
        const char* name;
        void (VideoAnalyzWidgetMag::*slot)(float);
        float value;
        bool reanalysedWhilePlaying;
    };
    // Ambient temperature and humidity are re-analysed at once only when paused; the two optical
    // values also while playing.
    const Case cases[] = {{"ambient", &VideoAnalyzWidgetMag::onEnvTempChanged, 31.0f, false},
                          {"humidity", &VideoAnalyzWidgetMag::onEnvHumidityChanged, 70.0f, false},
                          {"transmittance", &VideoAnalyzWidgetMag::onOptTransmitParamChanged, 0.5f, true},
                          {"optical temperature", &VideoAnalyzWidgetMag::onOptTempParamChanged, 33.0f, true}};
    for (bool playing : {true, false}) {
        if (!playing) {
            m_manager->onPausePlayVideo();
            ASSERT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayPaused));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (playing ? " playing" : " paused"));
            // One more in the paused round, so that the value differs from the one stored while
            // playing. This also fixes the end values checked below: 32, 71, 1.5 and 34.
            const float value = c.value + (playing ? 0.0f : 1.0f);
            auto changes = spyChanges();
            (m_manager.get()->*c.slot)(value);
            EXPECT_EQ(changes->count(), playing && !c.reanalysedWhilePlaying ? 0 : 1);
            // The change type says something about this command only if it handed over a frame;
            // without one it would still be that of an earlier change.
            if (changes->count() == 1)
                EXPECT_EQ(model()->getChangeType(), 4u);
            auto none = spyChanges();
            (m_manager.get()->*c.slot)(value);
            EXPECT_EQ(none->count(), 0);
        }
    }
    const GlobalTempParam global = params()->getGlobalTempParam();
    EXPECT_FLOAT_EQ(global.ambientTemp, 32.0f);
    EXPECT_FLOAT_EQ(global.humidity, 71.0f);
    // The optical values are kept as whole-number words in steps of 1/8192, so 0.5 + 1 = 1.5 is
    // stored as 12288, while ambient temperature and humidity stay plain floats.
    EXPECT_EQ(global.deviceValue1, int32_t(1.5 * 8192));
    EXPECT_EQ(global.deviceValue2, 34 * 8192);

    // The gear: a short list or the same five values change nothing; one changed value
    // re-analyses in every state, without the player.
    m_manager->onPlayVideo();
    ASSERT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayPlaying));
    // The order is fixed: gap, the three alarm levels, camera span. Five entries are needed, so
    // the first four of the same list and the four foreign values are both ignored.
    const QList<double> same = {global.rangeGap, global.alarmLevel1, global.alarmLevel2, global.alarmLevel3,
                                global.cameraSpan};
    auto changes = spyChanges();
    m_manager->onTempDiffGearChanged(same.mid(0, 4));
    m_manager->onTempDiffGearChanged(QList<double>{1, 2, 3, 4});
    m_manager->onTempDiffGearChanged(same);
    EXPECT_EQ(changes->count(), 0);
    QList<double> changed = same;
    // Index 2 is the second alarm level. One differing entry is enough to store the list and
    // re-analyse, even while playing.
    changed[2] += 5.0;
    m_manager->onTempDiffGearChanged(changed);
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(model()->getChangeType(), 5u);
    EXPECT_FLOAT_EQ(params()->getGlobalTempParam().alarmLevel2, float(changed[2]));
}

TEST_F(VideoRuleTest, AgcPaletteAndImageAlgorithm)
{
    ASSERT_TRUE(openAndWait(m_clip));
    auto changes = spyChanges();
    // Counts on the file not opening in manual mode; otherwise this first call would be the one
    // that changes nothing.
    m_manager->onAGCModeChanged(AgcManual);
    EXPECT_EQ(params()->getAgcMode(), 2);
    EXPECT_EQ(changes->count(), 1);
    m_manager->onAGCModeChanged(AgcManual); // the same mode: nothing
    EXPECT_EQ(changes->count(), 1);
    // The range is stored as a pair and compared with the stored one, so the repeated call below
    // adds no third re-analysis.
    m_manager->onManualAGCValuesChanged(20.0, 40.0);
    EXPECT_FLOAT_EQ(params()->getAgcTempRange().first, 20.0f);
    EXPECT_FLOAT_EQ(params()->getAgcTempRange().second, 40.0f);
    EXPECT_EQ(changes->count(), 2);
    m_manager->onManualAGCValuesChanged(20.0, 40.0);
    EXPECT_EQ(changes->count(), 2);

    PseudoColorSetting highlight;
    highlight.paletteId = 34;
    highlight.level1 = 60.0f;
    highlight.level2 = 30.0f;
    m_manager->onPseudoColorChanged(highlight);
    OndraSDK::ImagePaletteParameters palette;
    ASSERT_TRUE(player()->pseudoColor(palette));
    // The player works with the library's palette code, the parameter model with the page's own
    // index, here 34. Both have to follow one command.
    EXPECT_EQ(int(palette.paletteType), paletteToLibraryCode(34));
    const ImageProcessParam process = params()->getImageProcessParam();
    EXPECT_EQ(process.paletteIndex, 34);
    EXPECT_EQ(process.isColouring, 1);
    EXPECT_FLOAT_EQ(process.paletteValue1, 60.0f);
    EXPECT_FLOAT_EQ(process.paletteValue2, 30.0f);

    PseudoColorSetting plain;
    plain.paletteId = 3;
    m_manager->onPseudoColorChanged(plain);
    // Reversal applies to the palette chosen just before, so the order of the two calls matters.
    m_manager->onReversePseudoColor(true);
    ASSERT_TRUE(player()->pseudoColor(palette));
    // Palette 3 reversed is index 19, drawn by the library's palette with operate type 1.
    ASSERT_EQ(reversePaletteIndex(3), 19);
    EXPECT_EQ(int(palette.paletteType), paletteToLibraryCode(19));
    EXPECT_EQ(palette.colorMode, 1);
    EXPECT_EQ(params()->getImageProcessParam().paletteByte, 1);

    m_manager->onImageAlgorithmChanged(1);
    EXPECT_EQ(params()->getImageProcessParam().agcFlag, 1);
    EXPECT_EQ(model()->getChangeType(), 2u);
}

TEST_F(VideoRuleTest, ClearingAllRulesAsksFirst)
{
    ASSERT_TRUE(openAndWait(m_clip));
    m_manager->onInsertRule(drawnPoint(QPointF(10, 10)));
    // Rules 0 and 1 that come with the file, plus the drawn point.
    ASSERT_EQ(playerRules().size(), 3u);
    {
        // Must exist before the call: the question is modal, so without an answerer in place
        // nobody would close it.
        ScopedModalAnswerer answer(BrixControl::Testing::reject());
        m_manager->onClearAllRule();
    }
    EXPECT_EQ(playerRules().size(), 3u);
    EXPECT_EQ(params()->getRuleMap().size(), 3u);
    ASSERT_EQ(BrixControl::Testing::modalCalls().size(), 1u);
    EXPECT_EQ(BrixControl::Testing::modalCalls()[0].size, 1);
    EXPECT_EQ(BrixControl::Testing::modalCalls()[0].model, 3);
    {
        ScopedModalAnswerer answer(BrixControl::Testing::clickConfirm());
        m_manager->onClearAllRule();
    }
    // Confirming also removes rule 1, which came with the file; the whole-picture rule is the one
    // that cannot be cleared.
    ASSERT_EQ(playerRules().size(), 1u);
    EXPECT_EQ(playerRules()[0].id, 0);
    EXPECT_EQ(params()->getRuleMap().size(), 1u);
    EXPECT_EQ(model()->getChangeType(), 6u);
    VideoPlayWidget* view = m_manager->playerWidget()->videoPlayWidget();
    for (MeasureItem* item : view->diagram()->measureItems())
        EXPECT_EQ(item->ruleId(), 0);
    // The re-analysed frame stays owned by the model and goes when the next frame replaces it
    // (the leak check of the sanitizer build sees it otherwise).
    EXPECT_TRUE(model()->ownsMaterial());
    m_manager->onJumpTo(1);
    EXPECT_TRUE(waitFor([&] { return model()->currentFrame() == 1; }));
}

TEST_F(VideoRuleTest, SelectionOfRulesAndDifferences)
{
    ASSERT_TRUE(openAndWait(m_clip));
    QSignalSpy rules(m_manager.get(), &VideoAnalyzWidgetMag::signalRuleSelected);
    QSignalSpy differences(m_manager.get(), &VideoAnalyzWidgetMag::signalAritRuleSelected);
    QList<MeasureItem*> none;
    // An empty selection is reported as well: rule 0 stands for the whole picture and -1 for no
    // difference. In both signals the id is the second argument.
    m_manager->onRulesSelected(none);
    ASSERT_EQ(rules.count(), 1);
    EXPECT_EQ(rules[0][1].value<muint32>(), 0u);
    ASSERT_EQ(differences.count(), 1);
    EXPECT_EQ(differences[0][1].value<mint32>(), -1);

    auto* difference = new LineMeasureItem(4);
    // The flag alone turns this line into a difference; its type stays that of an ordinary line.
    difference->setArit(true);
    auto* point = new PointMeasureItem(1);
    m_items.emplace_back(difference);
    m_items.emplace_back(point);
    QList<MeasureItem*> items{difference, point};
    // The first item of a mixed selection decides. With the difference in front, difference 4 is
    // reported and the rule falls back to 0; with the point in front, rule 1 is reported and the
    // difference is -1.
    m_manager->onRulesSelected(items);
    EXPECT_EQ(rules.last()[1].value<muint32>(), 0u);
    EXPECT_EQ(differences.last()[1].value<mint32>(), 4);
    QList<MeasureItem*> ordinary{point, difference};
    m_manager->onRulesSelected(ordinary);
    EXPECT_EQ(rules.last()[1].value<muint32>(), 1u);
    EXPECT_EQ(differences.last()[1].value<mint32>(), -1);

    // The histogram and the curve follow the selected rule, also back to the whole picture.
    auto* histogram = m_manager->findChild<TempHistogramModel*>();
    auto* curve = m_manager->findChild<TempCurveModel*>();
    ASSERT_TRUE(histogram && curve);
    // Gives rules 1 and 2 an entry in the parameter model before they are selected.
    fillRules(2, 0);
    // The repeated 1 selects the rule that is already selected, and the final 0 leads from a rule
    // back to the whole picture.
    for (const muint32 id : {2u, 1u, 1u, 0u}) {
        SCOPED_TRACE(id);
        m_manager->onSelectRule(id);
        EXPECT_EQ(histogram->ruleId(), int(id));
        EXPECT_EQ(curve->ruleId(), int(id));
        EXPECT_EQ(rules.last()[1].value<muint32>(), id);
    }
}

// A drawn rule the player refuses (its rule table full) stays in the parameter model, is
// marked refused and leaves the warning and the player's last error.
TEST_F(VideoRuleTest, PlayerRefusalMarksTheNewRule)
{
    ASSERT_TRUE(openAndWait(m_clip));
    OndraSDK::MeasureRule filler;
    filler.type = RuleType_Point;
    filler.points = {{1, 1}};
    // Fills the player's table directly, past the manager, until it refuses. The parameter model
    // knows nothing of these rules, and ids from 100 keep clear of the ones the manager gives out.
    for (int id = 100; id < 200; ++id) {
        filler.id = id;
        filler.name = "Z" + std::to_string(id);
        if (!player()->addNormalMeasureInfo(filler))
            break;
    }
    const size_t playerBefore = playerRules().size();
    // The manager's own limit must not be reached; it would refuse the item first, and the player
    // would never be asked.
    ASSERT_LT(m_manager->paramSettingModel()->getRuleMap().size(), size_t(VideoAnalyzWidgetMag::kMaxUserRules));

    {
        // The lock has to end with this block. captureWarning takes the same mutex, which is not
        // recursive, so a warning logged by this thread while it is held would block for good.
        std::lock_guard<std::mutex> lock(g_warningsMutex);
        g_warnings.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    MeasureItem* item = drawnPoint(QPointF(20, 20));
    m_manager->onInsertRule(item);
    // Put back before the first check, because a failed ASSERT leaves the test at once and would
    // keep the capturing handler installed for the tests that follow.
    qInstallMessageHandler(previous);

    EXPECT_TRUE(item->isInsertRefused());
    // The refusal comes after the rule got its id and its entry in the parameter model, so the
    // item carries a real id and not -1.
    ASSERT_GE(item->ruleId(), 1);
    EXPECT_EQ(params()->getRuleMap().count(item->ruleId()), 1u);
    EXPECT_EQ(playerRules().size(), playerBefore);
    EXPECT_EQ(playerRule(item->ruleId()), nullptr);
    EXPECT_EQ(Quillon::lastErrorCode().module, 10);
    std::lock_guard<std::mutex> lock(g_warningsMutex);
    // count() compares the whole text, while filter() looks for a part of it, as the second
    // warning carries more than the searched words.
    EXPECT_EQ(g_warnings.count(QStringLiteral("Add normal measure rule to rvplayer failed.")), 1);
    EXPECT_EQ(g_warnings.filter(QStringLiteral("RVPlayer->lastError")).size(), 1);
}

TEST_F(VideoRuleTest, WholeFileStatisticsFillTheCurve)
{
    const QString clip = m_dir.filePath(QStringLiteral("sixty.hrv"));
    ASSERT_TRUE(videotest::writeSceneVideo(clip, 64, 48, 25, 60));
    // Curves on before any file: nothing starts.
    m_manager->onShowOrHideCurve(true);
    EXPECT_FALSE(m_manager->statisticsJobStarted());
    size_t handOvers = 0;
    size_t frames = 0;
    // The probe receives the number of frames in a hand-over, so calls and frames are counted
    // apart.
    m_manager->setStatisticsProbe([&](size_t n) {
        ++handOvers;
        frames += n;
    });
    ASSERT_TRUE(openAndWait(clip));
    EXPECT_TRUE(m_manager->statisticsJobStarted());
    publicchartwork::SourceDataModel* curve = m_manager->playerWidget()->sequenceChart()->model();
    ASSERT_NE(curve, nullptr);
    ASSERT_TRUE(waitFor([&] { return frames >= 60; }, 30000));
    // The wait ends as soon as 60 is reached. Running the pending posts before the exact
    // comparison lets a surplus hand-over show up.
    EXPECT_TRUE(drainPosts());
    EXPECT_EQ(frames, 60u);
    // Frames arrive in batches; one hand-over per frame would give 60.
    EXPECT_LT(handOvers, 60u);
    // Frame numbers start at 0, so 60 frames end at 59.
    EXPECT_EQ(curve->largestFrameNo(), 59);
    // The name of the whole-picture series is translated text, so the key is built from the same
    // translation and holds in any interface language.
    const std::string image = QCoreApplication::translate("QObject", "Image").toStdString();
    EXPECT_TRUE(curve->curveIdentities().count(publicchartwork::makeSeriesKey(image, 0)));

    // Off and on again: no second job; a rule change drops what was collected and restarts.
    m_manager->onShowOrHideCurve(false);
    m_manager->onShowOrHideCurve(true);
    EXPECT_TRUE(m_manager->statisticsJobStarted());
    // Set to zero before the change, so that the next wait can only be met by the restarted job
    // delivering the whole file again.
    frames = 0;
    m_manager->onEmissivityChanged(0.7f);
    ASSERT_TRUE(waitFor([&] { return frames >= 60; }, 30000));

    // A new file: its own job; a replaced player's statistics never reach the curve.
    EXPECT_TRUE(drainPosts());
    // The posts are drained first, then the count starts over; late hand-overs for the old file
    // would otherwise be added to the 30 frames of the new one.
    frames = 0;
    ASSERT_TRUE(openAndWait(m_clip));
    ASSERT_TRUE(waitFor([&] { return frames >= 30; }, 30000));
    EXPECT_TRUE(drainPosts());
    EXPECT_EQ(frames, 30u);
    // The prepared curve has a source model of its own.
    curve = m_manager->playerWidget()->sequenceChart()->model();
    EXPECT_EQ(curve->largestFrameNo(), 29);
}

TEST_F(VideoRuleTest, AreaMeasurementOfTheFrame)
{
    ASSERT_TRUE(playSlowClip());
    ASSERT_EQ(model()->materialType(), 3);
    const ObjectAreaParam start = model()->getObjectAreaParam();
    // Outside the editable state nothing changes.
    auto changes = spyChanges();
    // A real change of 5, so it is the play state and not an equal value that makes the call do
    // nothing.
    m_manager->onPixelSizeChange(int(start.pixelPitch) + 5);
    EXPECT_EQ(changes->count(), 0);
    m_manager->onPausePlayVideo();
    ASSERT_TRUE(waitForPlayState(VideoTakedMaterialModel::PlayPaused));
    ASSERT_TRUE(drainPosts());

    struct Case
    {
        const char* name;
        // Receives the values in force just before the call, so a case can be put relative to them
        // and does not depend on what the file stores.
        void (*change)(VideoAnalyzWidgetMag&, const ObjectAreaParam&);
        bool changes;
    };
    // The distance is stored in steps of 1/8192, and dividing by 8192 gives the unit the slot
    // takes. Adding 0.0005 stays under the 0.001 tolerance and is ignored; adding 2.0 moves the
    // stored word by 16384. A length is never a change of the frame here.
    const Case cases[] = {
        {"same pixel size", [](VideoAnalyzWidgetMag& m, const ObjectAreaParam& a) { m.onPixelSizeChange(int(a.pixelPitch)); },
         false},
        {"new pixel size", [](VideoAnalyzWidgetMag& m, const ObjectAreaParam& a) { m.onPixelSizeChange(int(a.pixelPitch) + 3); },
         true},
        {"distance within 0.001",
         [](VideoAnalyzWidgetMag& m, const ObjectAreaParam& a) { m.onDistanceChange(a.objectDistance / 8192.0 + 0.0005); },
         false},
        {"new distance", [](VideoAnalyzWidgetMag& m, const ObjectAreaParam& a) { m.onDistanceChange(a.objectDistance / 8192.0 + 2.0); },
         true},
        {"length", [](VideoAnalyzWidgetMag& m, const ObjectAreaParam&) { m.onLengthChange(12.0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ObjectAreaParam before = model()->getObjectAreaParam();
        // The material is asked for again after the change and not kept, and its change count has
        // to go on from this number by exactly one.
        const int32_t count = model()->getTakedMaterial()->getChangeCount();
        auto seen = spyChanges();
        c.change(*m_manager, before);
        EXPECT_EQ(seen->count(), c.changes ? 1 : 0);
        if (!c.changes)
            continue;
        EXPECT_EQ(model()->getChangeType(), 4u);
        EXPECT_TRUE(model()->isModified());
        EXPECT_EQ(model()->getTakedMaterial()->getChangeCount(), count + 1);
        const ObjectAreaParam after = model()->getObjectAreaParam();
        // The case does not say which value it changes, so a difference in either one is accepted.
        EXPECT_TRUE(after.pixelPitch != before.pixelPitch || after.objectDistance != before.objectDistance);
    }
}
