// Rule items, temperature-difference lines and the rule-information overlay of a material on
// a picture scene, the rule colours from the settings and the rendered material picture.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/pageruleitems.h"
#include "app/ui/MaterialTakedAnalyze/ruleitemsonpicture.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"
#include "core/settings/basesetting.h"

#include "tests/app/ui/MaterialTakedAnalyze/rule_material_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QCursor>
#include <QGraphicsView>
#include <QPainterPath>
#include <QMouseEvent>
#include <QTest>
#include <QTranslator>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using namespace Tarvik;

namespace {

constexpr int kW = 640;
constexpr int kH = 480;

using RuleMaterialFixture::displayPicture;
using RuleMaterialFixture::ruleInfo;

RuleResult result(float max, float min, float avg, RulePoint maxAt = {500, 500}, RulePoint minAt = {250, 250})
{
    RuleResult r;
    r.fMaxTemp = max;
    r.iMaxState = 0;
    r.iMaxX = maxAt.x;
    r.iMaxY = maxAt.y;
    r.fMinTemp = min;
    r.iMinState = 0;
    r.iMinX = minAt.x;
    r.iMinY = minAt.y;
    r.fAvgTemp = avg;
    r.iAvgState = 0;
    r.fCenterTemp = avg;
    r.iCenterState = 0;
    r.iCenterX = 500;
    r.iCenterY = 400;
    return r;
}

// The degree symbol of the program's English texts.
class DegreeTranslator : public QTranslator
{
public:
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override
    {
        return qstrcmp(source, "DegreeC") == 0 ? QStringLiteral("\u00B0C") : QString();
    }
    bool isEmpty() const override { return false; }
};

class RuleItemsOnPicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QApplication::installTranslator(&m_translator);
        ASSERT_TRUE(m_home.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        m_scene.setImage(QImage(kW, kH, QImage::Format_RGB32));
    }
    void TearDown() override
    {
        QApplication::removeTranslator(&m_translator);
        QLocale::setDefault(QLocale::c());
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    }

    // A radiometric material of the kind with a 640 x 480 display picture and a global rule.
    std::unique_ptr<IRTakedMaterial> material(int kind = MaterialKind_StandardPicture)
    {
        auto m = std::make_unique<IRTakedMaterial>();
        m->setFileType(kind);
        m->setDisplayImage(displayPicture(kW, kH));
        Rule* global = new Rule(0, RuleType_Global, ruleInfo("Global", {{0, 0}, {1000, 1000}}));
        global->setRuleResult(result(60.0f, 10.0f, 30.0f, {900, 100}, {100, 900}));
        EXPECT_TRUE(m->addRule(global));
        return m;
    }
    static Rule* addRule(IRTakedMaterial& m, int id, uint32_t type, const RuleInfo& info, const RuleResult& r)
    {
        auto* rule = new Rule(id, type, info);
        rule->setRuleResult(r);
        EXPECT_TRUE(m.addRule(rule));
        return rule;
    }
    static void addDifference(IRTakedMaterial& m, int id, ArithmeticRuleInfo info, float value, int state = 0)
    {
        info.strName = "Dt" + std::to_string(id);
        auto* d = new ArithmeticRule(id, ArithmeticKind_Difference, info);
        ArithmeticRuleResult r;
        r.strName = info.strName;
        r.setDifference(value);
        r.iValue2 = state;
        d->setResult(r);
        ASSERT_TRUE(m.addArithmeticRule(d));
    }
    QList<MeasureItem*> ruleItems() const
    {
        QList<MeasureItem*> items;
        for (MeasureItem* item : m_scene.measureItems())
            if (!item->isArit())
                items.append(item);
        return items;
    }
    QList<MeasureItem*> lines() const
    {
        QList<MeasureItem*> items;
        for (MeasureItem* item : m_scene.measureItems())
            if (item->isArit())
                items.append(item);
        return items;
    }
    static QString nameLabel(MeasureItem* item) { return item->nameLabel() ? item->nameLabel()->text() : QString(); }

    DegreeTranslator m_translator;
    QTemporaryDir m_home;
    DiagramScene m_scene;
};

} // namespace

TEST_F(RuleItemsOnPicture, PlacesRuleGeometry)
{
    // Coordinates: per mille of width - 1 and height - 1, rounded half away from zero.
    struct Coordinate
    {
        int32_t permille;
        int side;
        int pixel;
    };
    for (const Coordinate& c : {Coordinate{0, kW, 0}, Coordinate{1000, kW, 639}, Coordinate{1000, kH, 479},
                                Coordinate{500, 4, 2}, Coordinate{-500, 4, -2}})
        EXPECT_EQ(permilleToPixel(c.permille, c.side), c.pixel) << c.permille << " of " << c.side;

    // A point stands on the middle of its pixel: 1000 per mille is the last column and row.
    PointMeasureItem point(1);
    RulePointBlock block;
    block.count = 1;
    block.points[0] = {1000, 1000};
    placeRuleItem(&point, block, kW, kH);
    EXPECT_EQ(point.pos(), QPointF(639.5, 479.5));

    // Rectangle and ellipse: first to third point, both inclusive.
    RulePointBlock corners;
    corners.count = 4;
    const int w = 1001; // 1 per mille = 1 pixel
    const int h = 1001;
    corners.points[0] = {10, 10};
    corners.points[2] = {20, 30};
    RectMeasureItem rect(2);
    placeRuleItem(&rect, corners, w, h);
    EXPECT_EQ(rect.rectInParent().size(), QSizeF(11, 21));
    EXPECT_EQ(rect.rectInParent().topLeft(), QPointF(10, 10));
    EggMeasureItem egg(3);
    placeRuleItem(&egg, corners, w, h);
    EXPECT_EQ(egg.ellipseRect().size(), QSizeF(11, 21));

    LineMeasureItem line(4);
    RulePointBlock ends;
    ends.count = 2;
    ends.points[0] = {0, 0};
    ends.points[1] = {1000, 500};
    placeRuleItem(&line, ends, kW, kH);
    EXPECT_EQ(line.line(), QLineF(QPointF(0.5, 0.5), QPointF(639.5, 240.5)));

    // Point counts: a count above ten uses the ten points, a negative count places nothing.
    struct Count
    {
        int32_t count;
        int placed;
    };
    for (const Count& c : {Count{12, 10}, Count{3, 3}, Count{-1, 0}}) {
        RulePointBlock many;
        many.count = c.count;
        for (int i = 0; i < 10; ++i)
            many.points[i] = {i * 100, (i % 2) * 500};
        PolygonMeasureItem polygon(5);
        placeRuleItem(&polygon, many, kW, kH);
        EXPECT_EQ(polygon.points().size(), c.placed) << c.count;
    }
    // A null item or an item that is not a rule shape: nothing happens.
    placeRuleItem(nullptr, block, kW, kH);
    QGraphicsRectItem other(0, 0, 5, 5);
    placeRuleItem(&other, block, kW, kH);
    EXPECT_EQ(other.pos(), QPointF(0, 0));
}

TEST_F(RuleItemsOnPicture, AddsOneItemPerOrdinaryRule)
{
    struct Row
    {
        uint32_t type;
        int itemType; // 0: no item
    };
    const Row rows[] = {{1, 0}, {2, 65761}, {3, 65762}, {4, 65763}, {5, 65766}, {6, 65764}, {7, 65765}, {8, 65767}, {9, 0}};
    auto m = material();
    for (const Row& row : rows) {
        if (row.type == RuleType_Global)
            continue;
        addRule(*m, int(row.type) + 10, row.type,
                ruleInfo("R", {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, 0x123456), result(40, 20, 30));
    }
    // One rule in alarm: maximum above its threshold.
    RuleInfo alarmed = ruleInfo("Hot", {{300, 300}, {400, 300}, {400, 400}, {300, 400}}, 0x00FF00);
    alarmed.iAlarmType = 1;
    alarmed.fAlarmThreshold = 35.0f;
    addRule(*m, 30, RuleType_Rectangle, alarmed, result(40, 20, 30));

    addRuleItemsToScene(&m_scene, m.get());
    for (const Row& row : rows) {
        MeasureItem* item = m_scene.measureItemById(int(row.type) + 10);
        if (row.itemType == 0) {
            EXPECT_EQ(item, nullptr) << row.type;
            continue;
        }
        ASSERT_NE(item, nullptr) << row.type;
        EXPECT_EQ(item->type(), row.itemType) << row.type;
        EXPECT_EQ(item->penColor(), QColor(0x12, 0x34, 0x56)) << row.type;
        EXPECT_FALSE(item->hasAdornment(MeasureItem::EnhancementActionVisible)) << row.type;
        EXPECT_FALSE(item->hasAdornment(MeasureItem::ExportCsvActionVisible)) << row.type;
    }
    EXPECT_EQ(m_scene.measureItemById(0), nullptr) << "the global rule has no item";
    EXPECT_EQ(m_scene.measureItemById(30)->penColor(), QColor(255, 0, 0)) << "default alarm colour";
    EXPECT_TRUE(m_scene.selectedMeasureItems().isEmpty());

    // A stored alarm colour.
    AccessibilitySetting().setRuleAlarmColor(QColor(255, 0, 255));
    DiagramScene other;
    other.setImage(QImage(kW, kH, QImage::Format_RGB32));
    addRuleItemsToScene(&other, m.get());
    EXPECT_EQ(other.measureItemById(30)->penColor(), QColor(255, 0, 255));

    // A plain picture gets nothing.
    DiagramScene plainScene;
    plainScene.setImage(QImage(kW, kH, QImage::Format_RGB32));
    m->setFileType(MaterialKind_PlainPicture);
    addRuleItemsToScene(&plainScene, m.get());
    EXPECT_TRUE(plainScene.measureItems().isEmpty());
}

TEST_F(RuleItemsOnPicture, TemperatureDifferenceLines)
{
    auto m = material();
    addRule(*m, 1, RuleType_Rectangle, ruleInfo("R1", {{100, 100}, {300, 100}, {300, 300}, {100, 300}}),
            result(40, 20, 30, {200, 200}, {150, 150}));
    addRule(*m, 2, RuleType_Rectangle, ruleInfo("R2", {{500, 500}, {700, 500}, {700, 700}, {500, 700}}),
            result(50, 25, 35, {600, 600}, {550, 550}));
    struct Row
    {
        const char* name;
        int32_t firstRule, firstStat, secondRule, secondStat;
        bool line;
    };
    const Row rows[] = {
        {"max to min", 1, ArithmeticStat_Max, 2, ArithmeticStat_Min, true},
        {"centre to max", 1, ArithmeticStat_Center, 2, ArithmeticStat_Max, true},
        {"average", 1, ArithmeticStat_Avg, 2, ArithmeticStat_Max, false},
        {"constant", ArithmeticStat_Constant, ArithmeticStat_Constant, 2, ArithmeticStat_Max, false},
        {"equal points", 1, ArithmeticStat_Max, 1, ArithmeticStat_Max, false},
        {"missing rule", 7, ArithmeticStat_Max, 2, ArithmeticStat_Max, false},
    };
    int id = 1;
    for (const Row& row : rows) {
        ArithmeticRuleInfo info;
        info.iFirstRuleId = row.firstRule;
        info.iFirstStat = row.firstStat;
        info.iSecondRuleId = row.secondRule;
        info.iSecondStat = row.secondStat;
        addDifference(*m, id++, info, -3.26f);
    }
    addTempDiffItemsToScene(&m_scene, m.get());
    id = 1;
    for (const Row& row : rows) {
        MeasureItem* line = m_scene.measureItemById(id++);
        EXPECT_EQ(line != nullptr, row.line) << row.name;
    }
    auto* first = dynamic_cast<LineMeasureItem*>(m_scene.measureItemById(1));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isArit());
    // From the middle of one operand's pixel to the other's (200 and 550 per mille).
    EXPECT_EQ(first->line(), QLineF(QPointF(128.5, 96.5), QPointF(351.5, 263.5)));
    EXPECT_EQ(nameLabel(first), QStringLiteral("Dt1(3.3\u00B0C)"));

    // The label follows the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DiagramScene german;
    german.setImage(QImage(kW, kH, QImage::Format_RGB32));
    addTempDiffItemsToScene(&german, m.get());
    EXPECT_EQ(nameLabel(german.measureItemById(1)), QStringLiteral("Dt1(3,3\u00B0C)"));
}

TEST_F(RuleItemsOnPicture, CornerTable)
{
    struct Row
    {
        const char* name;
        std::array<int32_t, 5> switches;
        bool rulesShown; // the rules' own flags max, min, average set
        bool differenceShown;
        bool tableEmpty;
    };
    const Row rows[] = {
        {"all off, no shown difference", {0, 0, 0, 0, 0}, true, false, true},
        {"all off, a shown difference", {0, 0, 0, 0, 0}, true, true, false},
        {"own flags clear", {1, 1, 1, 1, 1}, false, false, true},
        {"defaults", {1, 1, 0, 0, 0}, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto m = material();
        m->setTextShowItems(row.switches);
        RuleInfo point = ruleInfo("Spot", {{300, 300}});
        RuleInfo box = ruleInfo("a<b&c", {{100, 100}, {300, 100}, {300, 300}, {100, 300}});
        if (!row.rulesShown) {
            std::fill(std::begin(point.byOptions), std::end(point.byOptions), 0);
            std::fill(std::begin(box.byOptions), std::end(box.byOptions), 0);
            RuleInfo globalInfo = m->getRule(0)->getRuleInfo();
            std::fill(std::begin(globalInfo.byOptions), std::end(globalInfo.byOptions), 0);
            m->getRule(0)->setRuleInfo(globalInfo);
        }
        RuleResult lower = result(40, 20, 30);
        lower.iMaxState = 2;
        addRule(*m, 1, RuleType_Point, point, result(31, 31, 31));
        addRule(*m, 2, RuleType_Rectangle, box, lower);
        ArithmeticRuleInfo info;
        info.iFirstRuleId = 1;
        info.iSecondRuleId = 2;
        info.byFlag = row.differenceShown ? 1 : 0;
        addDifference(*m, 1, info, 5.0f);

        DiagramScene scene;
        scene.setImage(QImage(kW, kH, QImage::Format_RGB32));
        addRuleItemsToScene(&scene, m.get());
        RuleOverlayInputs inputs;
        ASSERT_TRUE(ruleOverlayInputsOf(m.get(), inputs));
        EXPECT_EQ(inputs.position, 2);
        const QString table = applyRuleOverlay(&scene, inputs).table;
        EXPECT_EQ(table.isEmpty(), row.tableEmpty) << table.toStdString();
        // Names are always labelled, also without table rows.
        EXPECT_EQ(nameLabel(scene.measureItemById(1)), QStringLiteral("Spot"));
        EXPECT_EQ(nameLabel(scene.measureItemById(2)), QStringLiteral("a<b&c"));
        if (row.switches[0] && row.rulesShown) {
            // The point rule's value sits inside its title row; the escaped name and value.
            EXPECT_TRUE(table.contains(QStringLiteral("Spot</td><td align=\"right\"> 31.0</td></tr>")))
                << table.toStdString();
            EXPECT_TRUE(table.contains(QStringLiteral("a&lt;b&amp;c"))) << table.toStdString();
            EXPECT_TRUE(table.contains(QStringLiteral("&lt;40.0"))) << table.toStdString();
            EXPECT_FALSE(table.contains(QStringLiteral("white-space:nowrap")));
            // The maximum marker with the rule and the picture's feature points.
            EXPECT_TRUE(scene.measureItemById(2)->hasAdornment(MeasureItem::MaxMarker));
            EXPECT_TRUE(scene.featurePoint(1)->isVisible());
        }
        if (!row.rulesShown) {
            EXPECT_FALSE(table.contains(QStringLiteral("Spot")));
            EXPECT_FALSE(scene.measureItemById(2)->hasAdornment(MeasureItem::MaxMarker));
        }
        if (row.differenceShown)
            EXPECT_TRUE(table.contains(QStringLiteral("Dt1</td><td align=\"right\"> 5.0</td>"))) << table.toStdString();
    }
}

namespace {

// A picture of the display size in a middle grey.
QImage groundPicture()
{
    QImage picture(kW, kH, QImage::Format_RGB32);
    picture.fill(QColor(90, 90, 90));
    return picture;
}

// Where an item is drawn on the view's screen.
QRect rectOnScreenOf(const QGraphicsItem* item, const QGraphicsView* view)
{
    return item->deviceTransform(view->viewportTransform()).mapRect(item->boundingRect()).toAlignedRect();
}

// Everything over the picture apart from the value table: the rules, their labels and
// markers, the feature points; named for a failure message.
std::vector<std::pair<QString, QRect>> itemsOverThePicture(const DiagramScene& scene, const QGraphicsView* view)
{
    std::vector<std::pair<QString, QRect>> drawn;
    for (MeasureItem* rule : scene.measureItems()) {
        drawn.push_back({QStringLiteral("rule %1").arg(rule->ruleId()), rectOnScreenOf(rule, view)});
        for (QGraphicsItem* child : rule->childItems())
            if (child->isVisible() && !child->boundingRect().isEmpty())
                drawn.push_back({QStringLiteral("marker or label of rule %1").arg(rule->ruleId()), rectOnScreenOf(child, view)});
    }
    for (int index = 0; index < 3; ++index) {
        const FeaturePointItem* point = scene.featurePoint(index);
        if (point && point->isVisible())
            drawn.push_back({QStringLiteral("feature point %1").arg(index), rectOnScreenOf(point, view)});
    }
    return drawn;
}

// Shows the picture view at the size over the middle-grey picture, with a fixed value under
// the pointer when asked; false when it was not shown.
[[nodiscard]] bool showDiagram(InfraredDiagram& diagram, const QSize& size, bool hoverValue = false)
{
    diagram.resize(size);
    diagram.setImage(groundPicture());
    if (hoverValue)
        diagram.setHoverTextProvider([](const QPointF&, MeasureItem*) { return QStringLiteral("31.0\u00B0C"); });
    diagram.show();
    return QTest::qWaitForWindowExposed(&diagram);
}

// Moves the pointer to the point of the view's viewport; the value shown there, or null.
TextItem* hoverAt(InfraredDiagram& diagram, const QPoint& at)
{
    QGraphicsView* view = diagram.graphicsView();
    QCursor::setPos(view->viewport()->mapToGlobal(at));
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    TextItem* hint = diagram.hintLabel();
    return hint && hint->isVisible() ? hint : nullptr;
}

} // namespace

// The value table over the picture covers no rule, label or marker: a rectangle drawn in the
// upper-left corner, a point and the picture's cold spot at its very corner push the table to
// a free corner (it covered the rectangle and printed over its edges, the cold spot sat on
// the table's title).
TEST_F(RuleItemsOnPicture, TheCornerTableKeepsClearOfRulesAndMarkers)
{
    InfraredDiagram diagram;
    ASSERT_TRUE(showDiagram(diagram, {800, 600}));
    DiagramScene* scene = diagram.scene();
    const QGraphicsView* view = diagram.graphicsView();

    auto m = material();
    // The picture's coldest pixel at its top-left corner, its hottest at the bottom right.
    m->getRule(0)->setRuleResult(result(60.0f, 10.0f, 30.0f, {990, 990}, {0, 0}));
    addRule(*m, 1, RuleType_Rectangle, ruleInfo("R1", {{20, 20}, {300, 20}, {300, 300}, {20, 300}}),
            result(40, 20, 30, {250, 250}, {60, 60}));
    addRule(*m, 2, RuleType_Point, ruleInfo("P1", {{600, 350}}), result(31, 31, 31));
    addRule(*m, 3, RuleType_Line, ruleInfo("L1", {{650, 700}, {950, 900}}), result(35, 25, 30, {950, 900}, {650, 700}));
    addRuleItemsToScene(scene, m.get());
    addRuleInfoTableToScene(scene, m.get());
    QApplication::processEvents();

    const QRectF table = scene->foregroundTextsRect();
    ASSERT_FALSE(table.isEmpty()) << "no table drawn";
    const QRect box = view->mapFromScene(table).boundingRect();
    const QRect picture = rectOnScreenOf(scene->pictureItem(), view);
    EXPECT_TRUE(picture.contains(box)) << "the table leaves the picture";
    for (const auto& [name, rect] : itemsOverThePicture(*scene, view))
        EXPECT_FALSE(box.intersects(rect)) << "the table covers " << name.toStdString() << " at " << rect.x() << ","
                                           << rect.y() << " " << rect.width() << "x" << rect.height() << " (table at "
                                           << box.x() << "," << box.y() << " " << box.width() << "x" << box.height()
                                           << ")";
    // With the upper-left corner free again (no rectangle), the table goes back there.
    auto plain = material();
    addRule(*plain, 2, RuleType_Point, ruleInfo("P1", {{600, 350}}), result(31, 31, 31));
    scene->clearMeasureItems();
    addRuleItemsToScene(scene, plain.get());
    addRuleInfoTableToScene(scene, plain.get());
    QApplication::processEvents();
    const QRect back = view->mapFromScene(scene->foregroundTextsRect()).boundingRect();
    EXPECT_LT(back.left() - picture.left(), picture.width() / 4) << "the table is not in the upper-left corner";
    EXPECT_LT(back.top() - picture.top(), picture.height() / 4) << "the table is not in the upper-left corner";

    // Many rules on a small view: the table is longer than the picture is high and is drawn
    // smaller to stay inside it (it ran off the picture's lower edge).
    auto many = material();
    for (int id = 1; id <= 8; ++id) {
        const int x = 100 * id;
        addRule(*many, id, RuleType_Rectangle,
                ruleInfo("R" + std::to_string(id), {{x, 400}, {x + 60, 400}, {x + 60, 460}, {x, 460}}),
                result(40, 20, 30, {x + 50, 450}, {x + 10, 410}));
    }
    diagram.resize(360, 270);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rectOnScreenOf(scene->pictureItem(), view).height() <= 270; }))
        << "the picture was not fitted into the smaller view";
    scene->clearMeasureItems();
    addRuleItemsToScene(scene, many.get());
    addRuleInfoTableToScene(scene, many.get());
    QApplication::processEvents();
    const QRect small = rectOnScreenOf(scene->pictureItem(), view);
    const QRect fitted = view->mapFromScene(scene->foregroundTextsRect()).boundingRect();
    EXPECT_TRUE(small.contains(fitted)) << "the table at " << fitted.x() << "," << fitted.y() << " " << fitted.width()
                                        << "x" << fitted.height() << " leaves the picture at " << small.x() << ","
                                        << small.y() << " " << small.width() << "x" << small.height();
}

// Rules along every edge of the picture with one gap in the upper edge: no corner is free.
// The value table and its unit box go into the gap when they fit it, made smaller when only a
// smaller table fits, and beside the picture when the gap is too narrow even for half the table
// but the view shows room there; in none of them do they cover a rule's outline, handle (also a
// hidden one, shown when the rule is pointed at), label or marker (the placement picked the
// corner where they covered least, over a line's end, its handle and its maximum marker).
TEST_F(RuleItemsOnPicture, TheTableKeepsOffEveryRuleWhenNoCornerIsFree)
{
    struct Case
    {
        const char* name;
        QSize view;
        double gap; // the gap's width for the table's own width
        enum Where { InTheGap, SmallerInTheGap, BesideThePicture } where;
    };
    const Case cases[] = {{"the table fits the gap", {800, 600}, 1.05, Case::InTheGap},
                          {"only a smaller table fits", {800, 600}, 0.8, Case::SmallerInTheGap},
                          {"room beside the picture", {1300, 600}, 0.3, Case::BesideThePicture}};
    // The global rule's markers and five rectangles with their maximum markers inside them.
    const auto build = [this](int gapLeft, int gapRight, bool aside) {
        auto m = material();
        m->setTextShowItems({1, 0, 0, 0, 0});
        m->getRule(0)->setRuleResult(result(60.0f, 10.0f, 30.0f, {960, 40}, {40, 960}));
        struct Strip
        {
            const char* name;
            RulePoint from, to, hottest;
        };
        const Strip strips[] = {{"TL", {10, 10}, {gapLeft, 70}, {40, 40}},
                                {"TR", {gapRight, 10}, {990, 70}, {960, 40}},
                                {"Left", {10, 120}, {70, 990}, {40, 500}},
                                {"Right", {930, 120}, {990, 990}, {960, 500}},
                                {"Bottom", {120, 930}, {880, 990}, {500, 960}}};
        int id = 1;
        for (const Strip& strip : strips) {
            // Set aside, the rules stand small in the picture's middle: the table is the same.
            const RulePoint from = aside ? RulePoint{400 + 20 * id, 450} : strip.from;
            const RulePoint to = aside ? RulePoint{410 + 20 * id, 460} : strip.to;
            const RulePoint hottest = aside ? RulePoint{405 + 20 * id, 455} : strip.hottest;
            addRule(*m, id++, RuleType_Rectangle, ruleInfo(strip.name, {from, {to.x, from.y}, to, {from.x, to.y}}),
                    result(40, 20, 30, hottest, hottest));
        }
        return m;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InfraredDiagram diagram;
        ASSERT_TRUE(showDiagram(diagram, c.view));
        DiagramScene* scene = diagram.scene();
        const QGraphicsView* view = diagram.graphicsView();
        const QRect picture = rectOnScreenOf(scene->pictureItem(), view);
        // The table's own size, with the rules set aside.
        auto aside = build(0, 0, true);
        addRuleItemsToScene(scene, aside.get());
        addRuleInfoTableToScene(scene, aside.get());
        QApplication::processEvents();
        const double natural = scene->foregroundTextItem(0)->scale();
        const QSizeF own = view->mapFromScene(scene->foregroundTextsRect()).boundingRect().size() / natural;
        ASSERT_FALSE(own.isEmpty());
        // The gap: the table's width at the case's share, the rules' outlines (2 px pens with
        // their boxes 16 px around them) and the margins to both sides.
        const double gapPixels = c.gap * own.width() * natural + 2 * 16 + 2 * picture.width() / 64 + 8;
        const int half = int(std::lround(gapPixels / picture.width() * 500));
        auto m = build(500 - half, 500 + half, false);
        scene->clearMeasureItems();
        addRuleItemsToScene(scene, m.get());
        addRuleInfoTableToScene(scene, m.get());
        QApplication::processEvents();

        const double scale = scene->foregroundTextItem(0)->scale();
        const QRect box = view->mapFromScene(scene->foregroundTextsRect()).boundingRect();
        const auto where = [&] {
            return testing::Message() << "table at " << box.x() << "," << box.y() << " " << box.width() << "x"
                                      << box.height() << " scale " << scale << " (picture at " << picture.x() << ","
                                      << picture.y() << " " << picture.width() << "x" << picture.height() << ")";
        };
        EXPECT_TRUE(view->viewport()->rect().contains(box)) << where();
        for (MeasureItem* rule : scene->measureItems()) {
            const QPainterPath outline = rule->deviceTransform(view->viewportTransform()).map(rule->shape());
            EXPECT_FALSE(outline.intersects(QRectF(box))) << "covers rule " << rule->ruleId() << "; " << where();
            for (QGraphicsItem* child : rule->childItems()) {
                const bool handle = child->type() == NodeItemTypeId;
                if ((child->isVisible() || handle) && !child->boundingRect().isEmpty())
                    EXPECT_FALSE(box.intersects(rectOnScreenOf(child, view)))
                        << "covers " << (handle ? "a handle" : "a marker or label") << " of rule " << rule->ruleId() << "; "
                        << where();
            }
        }
        for (int index = 0; index < 3; ++index) {
            const FeaturePointItem* point = scene->featurePoint(index);
            if (point && point->isVisible())
                EXPECT_FALSE(box.intersects(rectOnScreenOf(point, view))) << "covers feature point " << index << "; " << where();
        }
        switch (c.where) {
        case Case::InTheGap:
            EXPECT_DOUBLE_EQ(scale, natural) << where();
            EXPECT_TRUE(picture.contains(box)) << where();
            break;
        case Case::SmallerInTheGap:
            EXPECT_LT(scale, natural) << where();
            EXPECT_GE(scale, natural / 2) << where();
            EXPECT_TRUE(picture.contains(box)) << where();
            break;
        case Case::BesideThePicture:
            EXPECT_DOUBLE_EQ(scale, natural) << where();
            EXPECT_FALSE(picture.intersects(box)) << where();
            break;
        }
    }
}

// The value shown while the pointer rests on a point rule (the pointer is drawn to the
// point's centre) stands beside the marker, past its half size, never over it: at the picture's
// middle and at its right edge, at several zooms.
TEST_F(RuleItemsOnPicture, APointsValueStandsBesideItsMarker)
{
    InfraredDiagram diagram;
    ASSERT_TRUE(showDiagram(diagram, {800, 600}, true));
    DiagramScene* scene = diagram.scene();
    QGraphicsView* view = diagram.graphicsView();
    auto m = material();
    addRule(*m, 1, RuleType_Point, ruleInfo("P1", {{500, 500}}), result(31, 31, 31));
    addRule(*m, 2, RuleType_Point, ruleInfo("P2", {{995, 300}}), result(32, 32, 32));
    addRuleItemsToScene(scene, m.get());
    addRuleInfoTableToScene(scene, m.get());
    const QPoint cursorBefore = QCursor::pos();
    for (const double zoom : {1.0, 2.0, 0.5}) {
        SCOPED_TRACE(zoom);
        view->resetTransform();
        view->scale(zoom, zoom);
        scene->updateItemPenWidths();
        scene->relayoutForZoom();
        QApplication::processEvents();
        for (const int id : {1, 2}) {
            MeasureItem* point = scene->measureItemById(id);
            ASSERT_NE(point, nullptr);
            view->centerOn(point);
            QApplication::processEvents();
            const QPoint at = view->mapFromScene(point->scenePos());
            if (!view->viewport()->rect().contains(at))
                continue;
            TextItem* hint = hoverAt(diagram, at);
            ASSERT_TRUE(hint) << "P" << id << ": no value shown under the pointer";
            const QRect marker = rectOnScreenOf(point, view);
            const QRect value = rectOnScreenOf(hint, view);
            EXPECT_FALSE(value.intersects(marker)) << "P" << id << ": the value at " << value.x() << "," << value.y()
                                                   << " " << value.width() << "x" << value.height()
                                                   << " covers the marker at " << marker.x() << "," << marker.y() << " "
                                                   << marker.width() << "x" << marker.height();
        }
    }
    QCursor::setPos(cursorBefore);
}

// A selected point draws its frame wider than the cross it is picked by: with the pointer
// anywhere in that frame, the value shown stands beside the frame, not inside it.
TEST_F(RuleItemsOnPicture, ASelectedPointsValueStandsBesideItsFrame)
{
    InfraredDiagram diagram;
    ASSERT_TRUE(showDiagram(diagram, {800, 600}, true));
    DiagramScene* scene = diagram.scene();
    QGraphicsView* view = diagram.graphicsView();
    auto m = material();
    addRule(*m, 1, RuleType_Point, ruleInfo("P1", {{500, 500}}), result(31, 31, 31));
    addRuleItemsToScene(scene, m.get());
    MeasureItem* point = scene->measureItemById(1);
    ASSERT_NE(point, nullptr);
    point->setSelected(true);
    QApplication::processEvents();
    const QPoint cursorBefore = QCursor::pos();
    const QRect marker = rectOnScreenOf(point, view);
    const QPoint centre = view->mapFromScene(point->scenePos());
    // The pointer on the cross, and in the frame beside and below the cross.
    for (const QPoint& offset : {QPoint(0, 0), QPoint(marker.width() / 2 - 2, 0), QPoint(-marker.width() / 2 + 2, 0),
                                 QPoint(marker.width() / 3, marker.height() / 3)}) {
        SCOPED_TRACE(testing::Message() << "pointer at " << offset.x() << "," << offset.y() << " from the centre");
        const QPoint at = centre + offset;
        ASSERT_TRUE(marker.contains(at));
        TextItem* hint = hoverAt(diagram, at);
        ASSERT_TRUE(hint) << "no value shown under the pointer";
        const QRect value = rectOnScreenOf(hint, view);
        EXPECT_FALSE(value.intersects(marker)) << "the value at " << value.x() << "," << value.y() << " " << value.width()
                                               << "x" << value.height() << " starts inside the frame at " << marker.x()
                                               << "," << marker.y() << " " << marker.width() << "x" << marker.height();
    }
    QCursor::setPos(cursorBefore);
}

// The markers of the picture's corner pixels (its coldest point, a rule's maximum and minimum
// there) are drawn inside the picture at every zoom, not half outside it.
TEST_F(RuleItemsOnPicture, TheMarkersOfCornerPixelsStayInsideThePicture)
{
    InfraredDiagram diagram;
    ASSERT_TRUE(showDiagram(diagram, {800, 600}));
    DiagramScene* scene = diagram.scene();
    QGraphicsView* view = diagram.graphicsView();
    auto m = material();
    m->setTextShowItems({1, 1, 0, 0, 0});
    // The coldest pixel (0, 0), the hottest the last one.
    m->getRule(0)->setRuleResult(result(60.0f, 10.0f, 30.0f, {999, 999}, {0, 0}));
    addRule(*m, 1, RuleType_Rectangle, ruleInfo("R1", {{0, 0}, {300, 0}, {300, 300}, {0, 300}}),
            result(40, 20, 30, {0, 0}, {0, 300}));
    addRule(*m, 2, RuleType_Line, ruleInfo("L1", {{700, 999}, {999, 999}}), result(35, 25, 30, {999, 999}, {700, 999}));
    addRuleItemsToScene(scene, m.get());
    addRuleInfoTableToScene(scene, m.get());
    for (const double zoom : {1.0, 2.0, 0.5}) {
        SCOPED_TRACE(zoom);
        view->resetTransform();
        view->scale(zoom, zoom);
        scene->updateItemPenWidths();
        scene->relayoutForZoom();
        QApplication::processEvents();
        const QRect picture = rectOnScreenOf(scene->pictureItem(), view).adjusted(-1, -1, 1, 1);
        std::vector<std::pair<std::string, const QGraphicsItem*>> markers;
        for (int index : {0, 1}) {
            if (scene->featurePoint(index) && scene->featurePoint(index)->isVisible())
                markers.push_back({"feature point " + std::to_string(index), scene->featurePoint(index)});
        }
        for (MeasureItem* rule : scene->measureItems())
            for (QGraphicsItem* child : rule->childItems())
                if (child->type() == TriangleItem::Type && child->isVisible())
                    markers.push_back({"a marker of rule " + std::to_string(rule->ruleId()), child});
        ASSERT_GE(markers.size(), 5u);
        for (const auto& [name, item] : markers) {
            // Only the markers the picture's corners hold can run off it; all stay inside.
            const QRect drawn = rectOnScreenOf(item, view);
            const QRect shown = view->mapFromScene(view->sceneRect()).boundingRect();
            if (!shown.intersects(drawn))
                continue;
            EXPECT_TRUE(picture.contains(drawn)) << name << " at " << drawn.x() << "," << drawn.y() << " " << drawn.width()
                                                 << "x" << drawn.height() << " leaves the picture at " << picture.x()
                                                 << "," << picture.y() << " " << picture.width() << "x"
                                                 << picture.height();
        }
    }
}

TEST_F(RuleItemsOnPicture, AlongRulesAndOff)
{
    auto m = material();
    m->setTextShowItems({1, 1, 1, 0, 1});
    RuleInfo globalInfo = m->getRule(0)->getRuleInfo();
    globalInfo.byOptions[3] = 0; // centre flag clear: position 1 still shows the centre
    m->getRule(0)->setRuleInfo(globalInfo);
    RuleResult lower = result(40, 20, 30);
    lower.iMaxState = 2;
    addRule(*m, 1, RuleType_Rectangle, ruleInfo("Box", {{100, 100}, {300, 100}, {300, 300}, {100, 300}}, 0x0000FF),
            lower);
    addRule(*m, 2, RuleType_Point, ruleInfo("Spot", {{600, 600}}), result(31, 31, 31));
    m->setTextShowPos(1);
    addRuleItemsToScene(&m_scene, m.get());
    RuleOverlayInputs inputs;
    ASSERT_TRUE(ruleOverlayInputsOf(m.get(), inputs));
    const RuleOverlayTexts texts = applyRuleOverlay(&m_scene, inputs);
    MeasureItem* box = m_scene.measureItemById(1);
    EXPECT_EQ(nameLabel(box), MeasureItem::labelText(QStringLiteral("Box"), QStringLiteral("\u03BC= 30.0")));
    EXPECT_EQ(nameLabel(m_scene.measureItemById(2)), MeasureItem::labelText(QStringLiteral("Spot"), QStringLiteral(" 31.0")));
    ASSERT_TRUE(box->hasAdornment(MeasureItem::MaxMarker));
    ASSERT_TRUE(box->hasAdornment(MeasureItem::MinMarker));
    ASSERT_NE(m_scene.featurePoint(2), nullptr);
    EXPECT_TRUE(m_scene.featurePoint(2)->isVisible()) << "centre with switch [4] alone";
    EXPECT_TRUE(m_scene.featurePoint(1)->isVisible());
    // The global average row in the table, the unit paragraph beside it.
    EXPECT_TRUE(texts.table.contains(QStringLiteral("<tr><td>Average </td><td align=\"right\">  30.0</td></tr>")))
        << texts.table.toStdString();
    EXPECT_EQ(texts.unit, RuleOverlayMarkup::unitParagraph(0, false));
    EXPECT_TRUE(texts.unit.contains(QStringLiteral("<p>\u00B0C</p>")));

    // Off: bare markers by the switches, no texts, pen colours left alone.
    box->setPenColor(QColor(1, 2, 3));
    m->setTextShowPos(0);
    m->setTextShowItems({1, 0, 0, 0, 1});
    addRuleInfoTableToScene(&m_scene, m.get());
    EXPECT_TRUE(m_scene.featurePoint(1)->isVisible());
    EXPECT_FALSE(m_scene.featurePoint(0)->isVisible());
    EXPECT_TRUE(m_scene.featurePoint(2)->isVisible());
    EXPECT_TRUE(box->hasAdornment(MeasureItem::MaxMarker));
    EXPECT_FALSE(box->hasAdornment(MeasureItem::MinMarker));
    EXPECT_EQ(nameLabel(box), QStringLiteral("Box"));
    EXPECT_EQ(box->penColor(), QColor(1, 2, 3));
    EXPECT_TRUE(m_scene.foregroundText().isEmpty());
    RuleOverlayInputs offInputs;
    ASSERT_TRUE(ruleOverlayInputsOf(m.get(), offInputs));
    const RuleOverlayTexts offTexts = applyRuleOverlay(&m_scene, offInputs);
    EXPECT_TRUE(offTexts.table.isEmpty());
    EXPECT_TRUE(offTexts.unit.isEmpty());
}

TEST_F(RuleItemsOnPicture, OverlayNeedsAGlobalRuleAndARadiometricPicture)
{
    auto m = std::make_unique<IRTakedMaterial>();
    m->setFileType(MaterialKind_StandardPicture);
    m->setDisplayImage(displayPicture(kW, kH));
    addRuleInfoTableToScene(&m_scene, m.get());
    EXPECT_EQ(m_scene.featurePoint(0), nullptr);
    auto plain = material(MaterialKind_PlainPicture);
    addRuleInfoTableToScene(&m_scene, plain.get());
    EXPECT_EQ(m_scene.featurePoint(0), nullptr);
    addRuleInfoTableToScene(&m_scene, nullptr);
    addRuleInfoTableToScene(nullptr, plain.get());
    // The page's mark-up keeps lines from wrapping.
    EXPECT_TRUE(RuleOverlayMarkup::body(QStringLiteral("x"), true).contains(QStringLiteral("white-space:nowrap")));
    EXPECT_EQ(RuleOverlayMarkup::withValueCell(QStringLiteral("<tr><td>a</td></tr>"), QStringLiteral("1")),
              QStringLiteral("<tr><td>a</td><td align=\"right\">1</td></tr>"));
}

TEST_F(RuleItemsOnPicture, RuleColourIsTheUsers)
{
    loadRuleColors(&m_scene);
    EXPECT_EQ(m_scene.rulePenColor(), QColor(0x08, 0xFF, 0x00));
    EXPECT_EQ(AccessibilitySetting().ruleColor(), 0xFF08FF00u);

    AccessibilitySetting().setRuleColor(0xFFFF0000u);
    DiagramScene other;
    loadRuleColors(&other);
    EXPECT_EQ(other.rulePenColor(), QColor(255, 0, 0));
    auto m = material();
    renderMaterialPicture(m.get(), QSize(400, 300));
    EXPECT_EQ(AccessibilitySetting().ruleColor(), 0xFFFF0000u);
}

TEST_F(RuleItemsOnPicture, RendersTheMaterial)
{
    EXPECT_TRUE(renderMaterialPicture(nullptr, QSize(400, 300)).isNull());
    auto m = material();
    RuleInfo box = ruleInfo("Box", {{250, 250}, {750, 250}, {750, 750}, {250, 750}}, 0x0000FF);
    addRule(*m, 1, RuleType_Rectangle, box, result(40, 20, 30));
    const QImage image = renderMaterialPicture(m.get(), QSize(400, 300));
    ASSERT_EQ(image.size(), QSize(400, 300));
    // The rectangle's outline (a quarter of the way in) carries the rule's colour.
    int blue = 0;
    for (int y = 90; y < 210; ++y)
        for (int x = 95; x <= 105; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 80 && c.green() < 80)
                ++blue;
        }
    EXPECT_GT(blue, 60);
    // Without a size: the preview rendering of the unscaled picture.
    const QImage preview = renderMaterialPicture(m.get(), QSize());
    EXPECT_EQ(preview.size(), QSize(kW, kH));
}

TEST_F(RuleItemsOnPicture, DisplayTemperature)
{
    struct Row
    {
        InternationalSetting::TempUnitEnum unit;
        double celsius, shown;
    };
    for (const Row& row : {Row{InternationalSetting::Celsius, 25.5, 25.5}, Row{InternationalSetting::Kelvin, 25.5, 298.64990234375},
                           Row{InternationalSetting::Fahrenheit, 100.0, 100.0 * 1.7999267578125 + 32}}) {
        InternationalSetting().setTempUnit(row.unit);
        EXPECT_NEAR(toDisplayTemperature(row.celsius), row.shown, 1e-9) << row.unit;
    }
}

// The page's items from the material model and the parameter model.
TEST_F(RuleItemsOnPicture, PageItemsFromTheModels)
{
    auto m = material();
    const std::vector<std::pair<int, uint32_t>> shapes = {{1, RuleType_Point}, {2, RuleType_Line}, {3, RuleType_Rectangle},
                                                          {4, RuleType_Polygon}, {5, RuleType_Ellipse}, {6, RuleType_Circle},
                                                          {7, RuleType_Polyline}};
    for (const auto& [id, type] : shapes)
        addRule(*m, id, type, ruleInfo("S" + std::to_string(id), {{100, 100}, {300, 100}, {300, 300}, {100, 300}}),
                result(40, 20, 30));
    m->setRoiRuleId(3);
    MainTakedMaterialModel materialModel;
    ParamSettingModel paramModel;
    paramModel.setMainTakedMaterialModel(&materialModel);
    ASSERT_TRUE(paramModel.setTakedMaterial(m.get()));
    addPageRuleItems(&m_scene, &materialModel, &paramModel);
    struct Row
    {
        int id;
        bool enhancement, csv;
    };
    for (const Row& row : {Row{1, false, false}, Row{2, false, true}, Row{3, true, true}, Row{4, true, false},
                           Row{5, true, false}, Row{6, true, false}, Row{7, false, true}}) {
        MeasureItem* item = m_scene.measureItemById(row.id);
        ASSERT_NE(item, nullptr) << row.id;
        EXPECT_EQ(item->adornmentValue(MeasureItem::EnhancementActionVisible).toBool(), row.enhancement) << row.id;
        EXPECT_EQ(item->adornmentValue(MeasureItem::ExportCsvActionVisible).toBool(), row.csv) << row.id;
        EXPECT_EQ(item->adornmentValue(MeasureItem::EnhancementActionChecked).toBool(), row.id == 3) << row.id;
    }
    EXPECT_EQ(m_scene.measureItemById(0), nullptr);
    EXPECT_TRUE(m_scene.selectedMeasureItems().isEmpty());

    // Refit: a name match is placed for the current size, another name is left alone.
    RulePointBlock block;
    EXPECT_TRUE(findRuleGeometry(&paramModel, 3, QStringLiteral("S3"), block));
    EXPECT_EQ(block.count, 4);
    EXPECT_FALSE(findRuleGeometry(&paramModel, 3, QStringLiteral("other"), block));
    addPageRuleInfoTable(&m_scene, &materialModel, &paramModel); // names the items
    auto* rect = dynamic_cast<RectMeasureItem*>(m_scene.measureItemById(3));
    rect->setRectInParent(QRectF(0, 0, 5, 5), true);
    refitPageRuleItems(&m_scene, &materialModel, &paramModel);
    EXPECT_EQ(rect->rectInParent().topLeft(), QPointF(64, 48));

    // Without a material model the items go.
    addPageRuleInfoTable(&m_scene, nullptr, &paramModel);
    EXPECT_TRUE(m_scene.measureItems().isEmpty());
    materialModel.reset();
}
