// The work widget of the picture page over generated materials in the page's material model
// and a parameter model: the form, the menus, refreshes by material kind, model changes,
// selection, work modes, rule colours, the palette bar's range, temperature differences,
// full screen, the line hover marker and the switch and compare buttons.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "app/model/groupmodels.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/materialgroup.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/tempdiffdialog.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ReDiagnoseMismatchedWidget.h"
#include "app/ui/MaterialTakedAnalyze/widgets/SliderTipWidget.h"
#include "app/ui/MaterialTakedAnalyze/workwidget.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "app/ui/ruleDisplay/selecolordialog.h"
#include "core/palette/palette.h"
#include "core/settings/basesetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"

#include "tests/app/ui/MaterialTakedAnalyze/rule_material_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace {

// Rule coordinates run from 0 to 1000 across the picture whatever its size, so a rule point (500,
// 100) falls on pixel 500 * 160 / 1000 = 80, 100 * 120 / 1000 = 12. LineHoverMarker's expected
// positions follow from these two sizes.
constexpr int kW = 160;
constexpr int kH = 120;

using RuleMaterialFixture::displayPicture;
using RuleMaterialFixture::ruleInfo;

// The average doubles as the centre temperature, and the positions are fixed: maximum at (500,
// 500), minimum at (250, 250). The alarm flag is stored as passed in and is not worked out from a
// threshold, so a caller that wants an alarm has to keep flag and temperatures consistent itself.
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
    r.fCenterTemp = avg;
    r.iCenterState = 0;
    r.iCenterX = 500;
    r.iCenterY = 400;
    r.bAlarm = alarm;
    return r;
}

// Builds the one set of rules whose ids, temperatures and sample points the tests below rely on.
// Changing a number here changes expected values in several tests. A plain picture returns early
// with just its image, so it has neither rules nor temperatures.
std::unique_ptr<IRTakedMaterial> material(int kind)
{
    auto m = std::make_unique<IRTakedMaterial>();
    m->setFileType(kind);
    m->setDisplayImage(displayPicture(kW, kH));
    if (kind == MaterialKind_PlainPicture)
        return m;
    auto* global = new Rule(0, RuleType_Global, ruleInfo("Global", {{0, 0}, {1000, 1000}}));
    // These extremes are what PaletteBarRange expects as 60 and 10 when the bar follows the rule
    // result.
    global->setRuleResult(result(60.0f, 10.0f, 30.0f));
    m->addRule(global);
    auto* point = new Rule(1, RuleType_Point, ruleInfo("P1", {{200, 200}}, 0x112233));
    point->setRuleResult(result(40.0f, 40.0f, 40.0f));
    m->addRule(point);
    RuleInfo lineInfo = ruleInfo("L1", {{100, 100}, {900, 900}}, 0x445566);
    // The line's maximum of 50 lies above the threshold of 45, which agrees with the alarm flag
    // set on its result below. RuleColours depends on this being the rule that is in alarm.
    lineInfo.iAlarmType = 1; // above the threshold
    lineInfo.fAlarmThreshold = 45.0f;
    auto* line = new Rule(2, RuleType_Line, lineInfo);
    RuleResult lineResult = result(50.0f, 20.0f, 35.0f, true);
    // The order of the samples matters, because LineHoverMarker addresses them by index: index 2
    // is (500, 500), and with five samples index 9 is out of range.
    lineResult.spLinePoints = std::make_shared<std::vector<RulePoint>>(
        std::vector<RulePoint>{{100, 100}, {300, 300}, {500, 500}, {1000, 1000}, {900, 900}});
    line->setRuleResult(lineResult);
    m->addRule(line);
    auto* polyline = new Rule(3, RuleType_Polyline, ruleInfo("FL1", {{100, 900}, {500, 100}, {900, 900}}));
    RuleResult polyResult = result(45.0f, 22.0f, 30.0f);
    // Only two samples, fewer than the polyline's three corners; index 1 is (500, 100), the
    // position checked in LineHoverMarker.
    polyResult.spLinePoints = std::make_shared<std::vector<RulePoint>>(std::vector<RulePoint>{{100, 900}, {500, 100}});
    polyline->setRuleResult(polyResult);
    m->addRule(polyline);
    // The difference takes the maximum of rule 1 (40) minus the minimum of rule 2 (20), which
    // gives the 20 stored in its result below.
    ArithmeticRuleInfo difference;
    difference.strName = "Dt1";
    difference.iFirstRuleId = 1;
    difference.iFirstStat = ArithmeticStat_Max;
    difference.iSecondRuleId = 2;
    difference.iSecondStat = ArithmeticStat_Min;
    difference.byFlag = 1;
    // The identifier 1 is also that of the point rule. The two kinds are numbered separately, so
    // looking up an item by id alone would be ambiguous; see ruleItem.
    auto* dt = new ArithmeticRule(1, ArithmeticKind_Difference, difference);
    ArithmeticRuleResult dtResult;
    dtResult.strName = "Dt1";
    dtResult.setDifference(20.0f);
    dt->setResult(dtResult);
    m->addArithmeticRule(dt);
    // The camera range of -20 to 150 is written to both the device parameters and the global
    // temperatures, so the two agree. PaletteBarRange expects it as the bar's limits for relevance
    // 0.
    DeviceParams device = m->getDeviceParams();
    device.fCameraRangeLow = -20.0f;
    device.fCameraRangeHigh = 150.0f;
    m->setDeviceParams(device);
    GlobalTempParam temperatures;
    // Read, change and write back, so that the fields not named here keep the values the material
    // already had.
    m->getGlobalTempParam(temperatures);
    temperatures.cameraRangeLow = -20.0f;
    temperatures.cameraRangeHigh = 150.0f;
    m->setGlobalTempParam(temperatures);
    ImageProcessParam process = m->getImageProcessParam();
    process.agcMode = 1;
    // The analysed range is held as temperature times 8192, so 5 degrees is 40960 and 70 degrees
    // is 573440. The palette bar's top and bottom use the same scale.
    process.analysedRangeLow = 5 * 8192;
    process.analysedRangeHigh = 70 * 8192;
    m->setImageProcessParam(process);
    return m;
}

class WorkWidgetTest : public ::testing::Test
{
protected:
    // The logs and modal calls are shared by the whole process, so they are emptied first; tests
    // that expect no dialog or exactly one message would otherwise count those of an earlier test.
    // The parameter model is tied to the material model before the widget receives either, so a
    // later bind reaches the widget through both.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        Testing::clearLogs();
        Testing::clearModalCalls();
        m_paramModel.setMainTakedMaterialModel(&m_materialModel);
        m_widget = std::make_unique<WorkWidget>();
        m_widget->resize(813, 445);
        m_widget->initContextMenu();
        m_widget->setMainTakedMaterialModel(&m_materialModel);
        m_widget->setParamSettingModel(&m_paramModel);
    }
    // The widget goes first, so nothing is left to react when the material model then lets go of
    // its material. The material itself is freed later, with the fixture's members.
    void TearDown() override
    {
        m_widget.reset();
        m_materialModel.reset();
    }
    // Binds a material of the kind as the page does (parameter model, then its items).
    void bind(int kind)
    {
        m_material = material(kind);
        // A fatal assertion in a helper returns from the helper only. If this fails, the signal
        // below is not sent, but the calling test still runs on.
        ASSERT_TRUE(m_paramModel.setTakedMaterial(m_material.get()));
        // Sent by hand, since binding through the parameter model alone stands for only the first
        // half of what the page does.
        emit m_paramModel.signalModelInited();
    }
    InfraredDiagram* diagram() const { return m_widget->infraredDiagram(); }
    // The ordinary rule item of the id (a temperature difference may carry the same id).
    MeasureItem* ruleItem(int id) const
    {
        for (MeasureItem* item : scene()->measureItems())
            if (!item->isArit() && item->ruleId() == id)
                return item;
        return nullptr;
    }
    DiagramScene* scene() const { return diagram()->scene(); }
    PseudoColorBarWidget* bar() const { return m_widget->pseudoColorBarWidget(); }

    // Declared first, so it is set up before the models and the widget exist and is torn down
    // after them; the widget already writes colours to the settings while it is being set up.
    RuleMaterialFixture::TemporarySettings m_home;
    MainTakedMaterialModel m_materialModel;
    ParamSettingModel m_paramModel;
    // The fixture owns the material and the models are handed a raw pointer, so it has to stay
    // alive for as long as they refer to it.
    std::unique_ptr<IRTakedMaterial> m_material;
    std::unique_ptr<WorkWidget> m_widget;
};

// Global because a Qt message handler is a plain function and has no object to store its lines in.
QStringList g_log;
// While this handler is installed the text is only stored and not passed on to the previous
// handler, so captured lines do not show up in the test output.
void collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_log.append(text);
}

// Collects the debug and warning lines while it lives.
class LogCapture
{
public:
    // Installing a handler returns the one it replaces, which is kept for the destructor. The list
    // is emptied at each construction, so a capture nested in another would discard the lines of
    // the outer one.
    LogCapture() : m_previous(qInstallMessageHandler(collect)) { g_log.clear(); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    // Matches a part of a line, with case respected, so a test can name the fixed start of a
    // message and leave out the values that follow.
    bool contains(const QString& text) const
    {
        for (const QString& line : g_log)
            if (line.contains(text))
                return true;
        return false;
    }

private:
    QtMessageHandler m_previous;
};

} // namespace

TEST_F(WorkWidgetTest, FormAndBars)
{
    const Ui_WorkWidget& ui = m_widget->ui();
    EXPECT_EQ(m_widget->objectName(), QStringLiteral("WorkWidget"));
    EXPECT_EQ(ui.m_pSwitchWidget->maximumHeight(), 40);
    EXPECT_EQ(ui.pushButton_front->size(), QSize(96, 32));
    EXPECT_EQ(ui.pushButton_back->size(), QSize(96, 32));
    EXPECT_EQ(ui.pushButton_com->size(), QSize(120, 32));
    EXPECT_EQ(ui.diagnoseWidget->maximumHeight(), 66);
    EXPECT_EQ(ui.m_CompareNav->maximumHeight(), 40);
    EXPECT_EQ(ui.m_pInfraredDiagram->minimumHeight(), 100);
    EXPECT_EQ(ui.m_pPseudoColorWidget->maximumWidth(), 85);
    EXPECT_EQ(ui.m_pPseudoColorWidget->minimumWidth(), 85);
    // File and group names may contain characters that look like markup. With plain text a name
    // such as <b>x</b>.jpg is displayed as it is written instead of being rendered bold.
    EXPECT_EQ(ui.label_picName->textFormat(), Qt::PlainText);
    EXPECT_EQ(ui.label_groupName->textFormat(), Qt::PlainText);
    EXPECT_FALSE(ui.pushButton_front->isEnabled());
    EXPECT_FALSE(ui.pushButton_back->isEnabled());
    // Not launched from the inspection application: the three bars stay hidden.
    EXPECT_TRUE(ui.m_pSwitchWidget->isHidden());
    // The widget is not shown in this test, so isVisible would be false for every child. isHidden
    // tells whether the bar itself was hidden.
    EXPECT_TRUE(ui.diagnoseWidget->isHidden());
    EXPECT_TRUE(ui.m_CompareNav->isHidden());
    EXPECT_TRUE(ui.m_pReDiagnoseMismatchedWidget->isHidden());
    EXPECT_TRUE(m_widget->acceptDrops());
    EXPECT_TRUE(diagram()->acceptDrops());
    // The rule colour and the normalised alarm colour are stored.
    QSettings settings;
    // The rule colour is stored as a number in the order alpha, red, green, blue: FF, 08, FF, 00,
    // the same colour as the scene's pen below. The alarm colour is stored as a QColor instead, so
    // the two have to be read differently.
    EXPECT_EQ(settings.value(QStringLiteral("accessibility/ruleColor")).toUInt(), 0xFF08FF00u);
    EXPECT_EQ(scene()->rulePenColor(), QColor(0x08, 0xFF, 0x00));
    EXPECT_EQ(settings.value(QStringLiteral("accessibility/ruleAlarmColor")).value<QColor>(), QColor(Qt::red));
}

TEST_F(WorkWidgetTest, MenusAndTheirTargets)
{
    struct Row
    {
        const char* key;
        const char* objectName;
        bool checkable;
        QMenu* menu;
    };
    const QList<QAction*> actions = m_widget->contextActions();
    // The rows follow the order of contextActions. The rest of the test triggers actions by their
    // index in this table, so a new action in the middle would shift the numbers used below.
    const std::vector<Row> rows = {
        {"Delete rules", "", false, m_widget->ruleMenu()},
        {"Rule settings", "", false, m_widget->ruleMenu()},
        {"Image area enhancement", "ImageAreaEnhancement", true, m_widget->ruleMenu()},
        {"Export temperature matrix", "exportRuleTempMetricCSVAction", false, m_widget->ruleMenu()},
        {"Delete temperature difference", "", false, m_widget->aritMenu()},
        {"Edit temperature difference", "", false, m_widget->aritMenu()},
        {"Global rule settings", "", false, m_widget->pictureMenu()},
        {"Clear rules", "", false, m_widget->pictureMenu()},
    };
    // Fatal on a mismatch, because the loop indexes the action list with the row numbers.
    ASSERT_EQ(actions.size(), int(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QAction* action = actions[int(i)];
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromLatin1(rows[i].key)) << i;
        EXPECT_EQ(action->toolTip(), QString::fromLatin1(rows[i].key)) << i;
        EXPECT_EQ(action->objectName(), QString::fromLatin1(rows[i].objectName)) << i;
        EXPECT_EQ(action->isCheckable(), rows[i].checkable) << i;
        EXPECT_TRUE(rows[i].menu->actions().contains(action)) << i;
        EXPECT_NE(qobject_cast<BrixControl::CMenu*>(rows[i].menu), nullptr);
    }
    EXPECT_EQ(m_widget->ruleMenu()->parent(), m_widget.get());

    // Each action reaches its signal.
    QSignalSpy setting(m_widget.get(), &WorkWidget::signalSettingRule);
    QSignalSpy roi(m_widget.get(), &WorkWidget::signalROISelected);
    QSignalSpy csv(m_widget.get(), &WorkWidget::signalExportTempMetrixCSV);
    QSignalSpy global(m_widget.get(), &WorkWidget::signalGlobalRuleSetting);
    QSignalSpy clear(m_widget.get(), &WorkWidget::signalClearAllRules);
    QSignalSpy aritDeleted(m_widget.get(), &WorkWidget::signalAritRuleDeleted);
    // Only the actions that need no selected item are triggered here. The two deletions depend on
    // the selection and come after a material has been bound.
    actions[1]->trigger();
    // Triggering a checkable action toggles it, so the unchecked enhancement action becomes
    // checked and its signal carries true.
    actions[2]->trigger();
    actions[3]->trigger();
    actions[6]->trigger();
    actions[7]->trigger();
    EXPECT_EQ(setting.count(), 1);
    ASSERT_EQ(roi.count(), 1);
    EXPECT_TRUE(roi.at(0).at(0).toBool());
    EXPECT_EQ(csv.count(), 1);
    EXPECT_EQ(global.count(), 1);
    EXPECT_EQ(clear.count(), 1);
    WorkWidget::setActionChecked(actions[2], false);
    EXPECT_FALSE(actions[2]->isChecked());
    // A null action has to be tolerated without a crash; there is nothing to check afterwards.
    WorkWidget::setActionChecked(nullptr, true);

    // Deleting rules and temperature differences through the menus.
    bind(MaterialKind_StandardPicture);
    // Created after the binding, so that only deletions made through the menu are counted.
    QSignalSpy deleted(m_widget.get(), &WorkWidget::signalRuleDeleted);
    scene()->clearSelection();
    ruleItem(1)->setSelected(true);
    actions[4]->trigger(); // only an ordinary rule is selected: nothing
    EXPECT_EQ(aritDeleted.count(), 0);
    actions[0]->trigger();
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.at(0).at(0).value<QList<int>>(), QList<int>{1});
    // The difference with the same id 1 is still in the scene at this point. ruleItem passes over
    // it, so null here means that the point rule's item is gone.
    EXPECT_EQ(ruleItem(1), nullptr);
    // Despite its name this is the temperature-difference item, found by its kind because ruleItem
    // skips such items. It outlives the deletion of rule 1, although that rule is its first
    // operand.
    MeasureItem* line = nullptr;
    for (MeasureItem* item : scene()->measureItems())
        if (item->isArit())
            line = item;
    ASSERT_NE(line, nullptr);
    line->setSelected(true);
    actions[4]->trigger();
    ASSERT_EQ(aritDeleted.count(), 1);
    EXPECT_EQ(aritDeleted.at(0).at(0).toUInt(), 1u);
}

TEST_F(WorkWidgetTest, UpdateFromModelByKind)
{
    struct Row
    {
        int kind; // 0: no material
        bool barVisible;
        bool itemsKept;
    };
    // The order of the rows matters. The plain picture follows one with rules, so its row also
    // shows that the palette bar is hidden again and the previous picture's items are removed.
    for (const Row& row : {Row{0, false, false}, Row{MaterialKind_StandardPicture, true, true},
                           Row{MaterialKind_OfflinePicture, true, true}, Row{MaterialKind_PlainPicture, false, false}}) {
        SCOPED_TRACE(row.kind);
        // Start each row in a drawing mode, so it can be seen whether the refresh keeps it or
        // falls back to browsing.
        m_widget->setWorkMode(3);
        // Without a material there is nothing to bind, so the view is cleared and refreshed
        // directly.
        if (row.kind == 0) {
            m_materialModel.reset();
            m_widget->clearView();
            m_widget->updateFromModel();
        } else {
            bind(row.kind);
        }
        // The comparisons bind more tightly than the conditional: no material or a plain picture
        // expects mode 0, the two other kinds expect the drawing mode 3 to survive.
        EXPECT_EQ(m_widget->workMode(), row.kind == 0 || row.kind == MaterialKind_PlainPicture ? 0 : 3);
        EXPECT_EQ(!bar()->isHidden(), row.barVisible);
        EXPECT_EQ(!scene()->measureItems().isEmpty(), row.itemsKept);
        if (row.itemsKept) {
            // The overlay (corner table) and the temperature-difference line are there.
            EXPECT_FALSE(scene()->foregroundText().isEmpty());
            int lines = 0;
            for (MeasureItem* item : scene()->measureItems())
                lines += item->isArit() ? 1 : 0;
            EXPECT_EQ(lines, 1);
        }
    }
}

TEST_F(WorkWidgetTest, ReverseStateFollowsThePalette)
{
    bind(MaterialKind_StandardPicture);
    auto* reverse = bar()->findChild<QPushButton*>(QStringLiteral("reversePseudoColorBtn"));
    ASSERT_NE(reverse, nullptr);
    struct Row
    {
        int palette;
        bool enabled; // library codes of the colouring palettes are above 128
    };
    for (const Row& row : {Row{LOW_TEMP_COLORATION, false}, Row{2, true}}) {
        // The palette is changed in the material itself, past the models, so the widget is
        // refreshed explicitly afterwards.
        ImageProcessParam param = m_material->getImageProcessParam();
        param.paletteIndex = uint8_t(row.palette);
        m_material->setImageProcessParam(param);
        m_widget->updateFromModel();
        EXPECT_EQ(reverse->isEnabled(), row.enabled) << row.palette;
        EXPECT_EQ(reverse->isChecked(), m_materialModel.getPaletteOperateType() == 1) << row.palette;
    }
}

TEST_F(WorkWidgetTest, ModelChangesOnlyRefitForPictureChanges)
{
    bind(MaterialKind_StandardPicture);
    // A name with markup in it, so that the label check at the end can tell literal text from
    // interpreted text.
    m_material->setFileName("<b>x</b>.jpg");
    auto* point = dynamic_cast<PointMeasureItem*>(ruleItem(1));
    ASSERT_NE(point, nullptr);
    QSignalSpy workModes(m_widget.get(), &WorkWidget::signalWorkModeChanged);
    struct Row
    {
        uint32_t change;
        bool refit;
    };
    for (const Row& row : {Row{2, false}, Row{7, true}, Row{3, false}, Row{8, true}}) {
        // The item is displaced by hand to serve as a probe. A refit moves it to its proper place
        // again, so finding it still at (3, 3) means that the change code did not cause one. Codes
        // 7 and 8 refit, 2 and 3 do not.
        point->setPos(3, 3);
        m_materialModel.setTakedMaterial(m_material.get(), row.change);
        EXPECT_EQ(point->pos() != QPointF(3, 3), row.refit) << row.change;
    }
    EXPECT_EQ(workModes.count(), 0); // the widget's signals are blocked during the refresh
    EXPECT_EQ(m_widget->ui().label_picName->text(), QStringLiteral("<b>x</b>.jpg"));
    EXPECT_EQ(m_widget->ui().label_picName->textFormat(), Qt::PlainText);
}

TEST_F(WorkWidgetTest, SelectionWhileDrawingIsNotReported)
{
    bind(MaterialKind_StandardPicture);
    m_widget->show();
    // The mouse press below goes to the viewport at a position mapped through the view, so the
    // window has to be on screen and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_widget.get()));
    diagram()->fitPicture();
    QSignalSpy selected(m_widget.get(), &WorkWidget::signalRulesSelected);
    m_widget->setWorkMode(7);
    QGraphicsView* view = diagram()->graphicsView();
    // The point is given in picture pixels and taken through the scene to the viewport, so it
    // lands on the picture whatever the zoom.
    const QPoint press = view->mapFromScene(scene()->pictureItem()->mapToScene(QPointF(20, 20)));
    // The button is pressed but not released, which leaves the shape unfinished and the rubber
    // item in place for the checks that follow.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, press);
    ASSERT_NE(scene()->rubberItem(), nullptr);
    {
        LogCapture log;
        ruleItem(1)->setSelected(true);
        emit diagram()->signalItemSelectionChange();
        EXPECT_TRUE(log.contains(QStringLiteral("is Painting, dont emit!")));
    }
    EXPECT_EQ(selected.count(), 0);
    // Leaving the drawing mode discards the unfinished shape, and with it the reason to hold back
    // selection changes.
    m_widget->setWorkMode(0);
    EXPECT_EQ(scene()->rubberItem(), nullptr);
    // Drops anything reported during the mode change, so the count below belongs to the one signal
    // sent next.
    selected.clear();
    emit diagram()->signalItemSelectionChange();
    EXPECT_EQ(selected.count(), 1);
}

TEST_F(WorkWidgetTest, WorkModes)
{
    bind(MaterialKind_StandardPicture);
    struct Row
    {
        int mode;
        int sceneMode;
        int tool; // 0: not checked
    };
    // Modes 2 to 8 all put the scene in its mode 2 and differ in the tool, whose numbers do not
    // follow the mode's: mode 4 gives tool 7 and mode 7 gives tool 3. Mode 9 is not a known one;
    // it is still signalled as 9, but the scene goes to mode 0.
    const std::vector<Row> rows = {{1, 1, 0}, {2, 2, 1}, {3, 2, 2}, {4, 2, 7}, {5, 2, 4},
                                   {6, 2, 5}, {7, 2, 3}, {8, 2, 6}, {0, 0, 0}, {9, 0, 0}};
    for (const Row& row : rows) {
        int seenMode = -1;
        int modeWhenSignalled = -1;
        // The slot runs inside setWorkMode, so workMode read here shows whether the new value was
        // already in place when the signal was sent.
        auto link = QObject::connect(m_widget.get(), &WorkWidget::signalWorkModeChanged, [&](int mode) {
            seenMode = mode;
            modeWhenSignalled = m_widget->workMode();
        });
        const int before = m_widget->workMode();
        m_widget->setWorkMode(row.mode);
        // The slot holds references to variables of this iteration and must be gone before they
        // are.
        QObject::disconnect(link);
        EXPECT_EQ(seenMode, row.mode);
        EXPECT_EQ(modeWhenSignalled, before) << "signalled before the mode is applied";
        EXPECT_EQ(scene()->workMode(), row.sceneMode) << row.mode;
        if (row.tool)
            EXPECT_EQ(scene()->drawingTool(), row.tool) << row.mode;
    }
    // Browse drag: hand scrolling only when zoomed more than 1 % above the fitted scale.
    diagram()->setZoom(1.02);
    // The mode is set again after each zoom so that the drag mode is decided at the new scale:
    // 1.02 is over the limit of 1.01, while 1.005 is below it.
    m_widget->setWorkMode(0);
    EXPECT_EQ(diagram()->graphicsView()->dragMode(), QGraphicsView::ScrollHandDrag);
    diagram()->setZoom(1.005);
    m_widget->setWorkMode(0);
    EXPECT_EQ(diagram()->graphicsView()->dragMode(), QGraphicsView::NoDrag);
}

TEST_F(WorkWidgetTest, RuleColours)
{
    bind(MaterialKind_StandardPicture);
    // The line's result is in alarm: the stored alarm colour; the point its own colour.
    QColor alarm;
    {
        // This dialog is not run. It only supplies one of the alarm colours it offers, so the test
        // need not repeat the colour values.
        SelecColorDialog palette;
        palette.alarmColorBox()->setCurrentIndex(2);
        alarm = palette.alarmColor();
    }
    AccessibilitySetting().setRuleAlarmColor(alarm);
    m_widget->updateFromModel();
    EXPECT_EQ(ruleItem(2)->pen().color(), alarm);
    EXPECT_EQ(ruleItem(1)->pen().color(), QColor(0x11, 0x22, 0x33));

    // Rejected: nothing written.
    {
        // While the answerer is in scope it replies to the modal dialog, which would otherwise
        // wait for a user.
        Testing::ScopedModalAnswerer answerer(Testing::reject());
        m_widget->selectRuleColor();
    }
    EXPECT_EQ(QSettings().value(QStringLiteral("accessibility/ruleColor")).toUInt(), 0xFF08FF00u);
    // Accepted with the fourth rule colour.
    QColor chosen;
    {
        Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall&) {
            auto* colours = static_cast<SelecColorDialog*>(dialog);
            // The dialog has to open with the stored alarm colour, not with its default choice.
            EXPECT_EQ(colours->alarmColor(), alarm);
            colours->ruleColorBox()->setCurrentIndex(3);
            chosen = colours->ruleColor();
            // Index 0 differs from the index 2 stored earlier, so the last check can tell that
            // accepting the dialog writes the alarm colour as well as the rule colour.
            colours->alarmColorBox()->setCurrentIndex(0);
            return 1;
        });
        m_widget->selectRuleColor();
    }
    EXPECT_EQ(scene()->rulePenColor(), chosen);
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("accessibility/ruleColor")).toUInt(), chosen.rgba());
    EXPECT_NE(settings.value(QStringLiteral("accessibility/ruleAlarmColor")).value<QColor>(), alarm);
}

TEST_F(WorkWidgetTest, PaletteBarRange)
{
    bind(MaterialKind_StandardPicture);
    // Manual AGC over 20..30: the bar spans the wider of its limits and the AGC range.
    ASSERT_TRUE(m_paramModel.setAgcMode(2));
    ASSERT_TRUE(m_paramModel.setAgcValue(20.0, 30.0));
    ASSERT_EQ(m_materialModel.getAgcMode(), 2);
    ASSERT_NEAR(m_materialModel.getTempRange().high, 30.0f, 0.01f);
    bar()->setAgcMode(2);
    struct Row
    {
        int relevance;
        bool updated;
        double upper, lower;
    };
    // Relevance 1 joins the global rule's 10 to 60 with the AGC range 20 to 30, giving 10 to 60.
    // Relevance 0 takes the camera range, -20 to 150. Relevance 2 leaves the bar as it is.
    for (const Row& row : {Row{1, true, 60.0, 10.0}, Row{0, true, 150.0, -20.0}, Row{2, false, 0, 0}}) {
        SCOPED_TRACE(row.relevance);
        QSettings().setValue(QStringLiteral("international/tempRangeRelev"), row.relevance);
        // The bar is first narrowed to 98 to 99, which matches no expected range, so a result left
        // over from the previous row cannot pass.
        bar()->setMaxTemp(99.0f);
        bar()->setMinTemp(98.0f);
        bar()->updateTempRange(99.0, 98.0, 99.0, 98.0);
        const int before = bar()->barTop();
        // The slot is called by its name as a string. Renaming it would still compile, and the
        // call would then do nothing.
        QMetaObject::invokeMethod(m_widget.get(), "onTempRangeChanged");
        if (row.updated) {
            EXPECT_EQ(bar()->barTop(), int(row.upper * 8192)) << bar()->barTop() / 8192.0;
            EXPECT_EQ(bar()->barBottom(), int(row.lower * 8192)) << bar()->barBottom() / 8192.0;
            EXPECT_TRUE(bar()->upperTip()->isHidden());
            EXPECT_TRUE(bar()->lowerTip()->isHidden());
        } else {
            EXPECT_EQ(bar()->barTop(), before);
        }
    }
    // A global maximum that is not a number: the debug line, and the update goes on.
    QSettings().setValue(QStringLiteral("international/tempRangeRelev"), 1);
    Rule* global = m_material->getRule(0);
    // The result is edited as a copy and takes effect only when it is set on the rule again.
    RuleResult nan = global->getRuleResult();
    nan.fMaxTemp = std::numeric_limits<float>::quiet_NaN();
    global->setRuleResult(nan);
    LogCapture log;
    QMetaObject::invokeMethod(m_widget.get(), "onTempRangeChanged");
    EXPECT_TRUE(log.contains(QStringLiteral("04 AGC_ERROR: struThermResult.minTemp = ")));
}

TEST_F(WorkWidgetTest, TemperatureDifferences)
{
    // No temperature-difference capability (plain picture), or no free identifier (a
    // radiometric picture that is not offline): no dialog.
    for (int kind : {MaterialKind_PlainPicture, MaterialKind_StandardPicture}) {
        bind(kind);
        // No dialog is expected. Should one open all the same, it is answered, so the test fails
        // on the count below instead of hanging.
        Testing::ScopedModalAnswerer answerer(Testing::accept());
        m_widget->createTempDiffRule();
        m_widget->editTempDiffRule(1);
    }
    EXPECT_TRUE(Testing::modalCalls().empty());

    bind(MaterialKind_OfflinePicture);
    // A signal spy can record arguments of these types only once they are known to Qt's meta-type
    // system.
    qRegisterMetaType<ArithmeticRuleInfo>();
    qRegisterMetaType<Tarvik::ArithmeticRuleKind>();
    QSignalSpy created(m_widget.get(), &WorkWidget::signalCreateAritRule);
    QSignalSpy changed(m_widget.get(), &WorkWidget::signalAritRuleParamChanged);
    {
        Testing::ScopedModalAnswerer answerer([](QDialog* dialog, const Testing::ModalCall&) {
            auto* tempDiff = static_cast<TempDiffDialog*>(dialog);
            // Chosen by rule id, not by position, so the test does not depend on the order of the
            // entries.
            tempDiff->ui().firstRuleComboBox->setCurrentIndex(tempDiff->ui().firstRuleComboBox->findData(1));
            tempDiff->accept();
            return tempDiff->result();
        });
        m_widget->createTempDiffRule();
    }
    ASSERT_EQ(created.count(), 1);
    // The material already has difference 1, so the new one gets the next free identifier, 2.
    EXPECT_EQ(created.at(0).at(0).toUInt(), 2u);
    const auto param = created.at(0).at(1).value<ArithmeticRuleInfo>();
    EXPECT_EQ(param.byFlag, 1);
    EXPECT_EQ(param.iFirstRuleId, 1);
    EXPECT_EQ(created.at(0).at(2).value<Tarvik::ArithmeticRuleKind>(), ArithmeticKind_Difference);
    {
        // Accepted without a change, so the signal has to carry the existing parameters, among
        // them the name Dt1.
        Testing::ScopedModalAnswerer answerer(Testing::accept());
        m_widget->editTempDiffRule(1);
    }
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toUInt(), 1u);
    EXPECT_EQ(changed.at(0).at(1).value<ArithmeticRuleInfo>().strName, "Dt1");
    {
        Testing::ScopedModalAnswerer answerer(Testing::reject());
        m_widget->createTempDiffRule();
    }
    EXPECT_EQ(created.count(), 1);
}

TEST_F(WorkWidgetTest, FullScreen)
{
    // Leaving full screen has to turn the widget back into an embedded one, which needs a parent
    // to go back to.
    QWidget host;
    m_widget->setParent(&host);
    host.show();
    struct Row
    {
        bool material;
        int mode;
        bool toggles;
    };
    // A double click enters full screen only with a material and in browse mode; in a drawing mode
    // or without a material it is ignored.
    for (const Row& row : {Row{true, 0, true}, Row{true, 3, false}, Row{false, 0, false}}) {
        if (row.material)
            bind(MaterialKind_StandardPicture);
        else
            m_materialModel.reset();
        m_widget->setWorkMode(row.mode);
        QTest::mouseDClick(m_widget.get(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(m_widget->isFullScreen(), row.toggles);
        // Sent in every row, so it is also checked that Escape does no harm when the widget never
        // went to full screen.
        QTest::keyClick(m_widget.get(), Qt::Key_Escape);
        EXPECT_FALSE(m_widget->isFullScreen());
        EXPECT_EQ(m_widget->windowFlags() & Qt::WindowType_Mask, Qt::SubWindow);
    }
    // The host is a local and deletes its children when it goes out of scope. Taking the widget
    // out first leaves it to its owner, the fixture, and avoids a second deletion.
    m_widget->setParent(nullptr);
}

TEST_F(WorkWidgetTest, LineHoverMarker)
{
    bind(MaterialKind_StandardPicture);
    auto* line = dynamic_cast<LineMeasureItem*>(ruleItem(2));
    auto* polyline = dynamic_cast<PolyLineMeasureItem*>(ruleItem(3));
    ASSERT_NE(line, nullptr);
    ASSERT_NE(polyline, nullptr);
    auto* lineEntity = static_cast<LineEntity*>(line->entity());
    auto* polyEntity = static_cast<PolyLineEntity*>(polyline->entity());
    // Allows a difference of less than one unit over both axes together, enough for rounding but
    // not for a neighbouring pixel.
    const auto near = [](const QPointF& a, const QPointF& b) { return (a - b).manhattanLength() < 1.0; };
    line->setSelected(true);
    // The marker stands on the middle of the sampled pixel.
    m_widget->onPointInLineBeHovered(2, 2); // (500, 500)
    ASSERT_TRUE(lineEntity->hoverValid());
    // Sample (500, 500) is pixel (80, 60), and its middle is (80.5, 60.5). The marker is kept in
    // the item's own coordinates, hence the item's position is subtracted.
    EXPECT_TRUE(near(lineEntity->hoverPoint(), QPointF(80.5, 60.5) - line->pos())) << lineEntity->hoverPoint().x();
    m_widget->onPointInLineBeHovered(2, 9); // outside the sampled points: unchanged
    EXPECT_TRUE(near(lineEntity->hoverPoint(), QPointF(80.5, 60.5) - line->pos()));
    m_widget->onPointInLineBeHovered(3, 1); // not the selected rule
    EXPECT_FALSE(polyEntity->hoverValid());
    m_widget->onPointBeHiden(2);
    EXPECT_FALSE(lineEntity->hoverValid());

    line->setSelected(false);
    polyline->setSelected(true);
    m_widget->onPointInLineBeHovered(3, 1);
    ASSERT_TRUE(polyEntity->hoverValid());
    // Sample 1 of the polyline, (500, 100), is pixel (80, 12), so the marker belongs at (80.5,
    // 12.5).
    EXPECT_TRUE(near(polyEntity->hoverPoint(), QPointF(80.5, 12.5) - polyline->pos())) << polyEntity->hoverPoint().x();
    m_widget->onPointBeHiden(3);
    EXPECT_FALSE(polyEntity->hoverValid());
}

TEST_F(WorkWidgetTest, PositionReadOut)
{
    // The read-out is empty, not zero, when there is no material and also when the picture carries
    // no temperatures.
    EXPECT_TRUE(m_widget->temperatureTextAt(QPointF(5, 5), nullptr).isEmpty());
    bind(MaterialKind_PlainPicture);
    EXPECT_TRUE(m_widget->temperatureTextAt(QPointF(5, 5), nullptr).isEmpty());
}

TEST_F(WorkWidgetTest, SwitchAndCompareButtons)
{
    const Ui_WorkWidget& ui = m_widget->ui();
    // No group model: both disabled, compare shows the message, reused by a second click.
    m_widget->onUpdateSwitchBtns({0, 0}, {1, 2});
    EXPECT_FALSE(ui.pushButton_front->isEnabled());
    EXPECT_FALSE(ui.pushButton_back->isEnabled());
    m_widget->show();
    QTest::mouseClick(ui.pushButton_com, Qt::LeftButton);
    ASSERT_NE(m_widget->compareMessage(), nullptr);
    BrixControl::CNomalMessage* message = m_widget->compareMessage();
    EXPECT_EQ(message->state(), 1);
    EXPECT_EQ(message->msgText(), QStringLiteral("Unable to compare: no picture of the group has rules of a phase."));
    QTest::mouseClick(ui.pushButton_com, Qt::LeftButton);
    EXPECT_EQ(m_widget->compareMessage(), message);
    // Two clicks, one message: the second reuses the object the first one made.
    EXPECT_EQ(Testing::messageCalls().size(), 1u);

    // A group of three at index 2: both enabled; next gives (2, 3).
    PictureGroupModel groups;
    MaterialGroup group({11, 12, 13}, {"a.jpg", "b.jpg", "c.jpg"}, 1, QStringLiteral("<i>G</i>"));
    groups.setCurrentGroup(&group);
    m_widget->setGroupModel(&groups);
    m_widget->onUpdateSwitchBtns({1, 1}, {1, 2});
    EXPECT_TRUE(ui.pushButton_front->isEnabled());
    EXPECT_TRUE(ui.pushButton_back->isEnabled());
    EXPECT_EQ(ui.label_groupName->text(), QStringLiteral("<i>G</i>"));
    QSignalSpy switched(m_widget.get(), &WorkWidget::signalSwitchCurMaterial);
    ui.pushButton_back->setVisible(true);
    // The signal is emitted directly, so the step does not depend on the button being reachable
    // with the mouse.
    emit ui.pushButton_back->clicked();
    ASSERT_EQ(switched.count(), 1);
    EXPECT_EQ(switched.at(0).at(0).toInt(), 2);
    EXPECT_EQ(switched.at(0).at(1).toInt(), 3);
    // The group has three pictures and the index is now 3, so there is no next one. Going back
    // below returns to 2.
    EXPECT_FALSE(ui.pushButton_back->isEnabled());
    emit ui.pushButton_front->clicked();
    EXPECT_EQ(switched.at(1).at(1).toInt(), 2);
    // Materials the registry does not hold have no phases: the notice again, no dialog (the
    // dialog's own tests run it over pictures with phases).
    {
        // Cleared so that the check covers this click alone.
        Testing::clearModalCalls();
        emit ui.pushButton_com->clicked();
        EXPECT_TRUE(Testing::modalCalls().empty());
        EXPECT_EQ(m_widget->compareMessage(), message);
    }
    m_widget->setGroupModel(nullptr); // ignored
    m_widget->onUpdateSwitchBtns({1, 1}, {0, 0});
    EXPECT_FALSE(ui.pushButton_front->isEnabled());
}

TEST_F(WorkWidgetTest, SecondModelDisconnectsTheFirst)
{
    MainTakedMaterialModel other;
    m_widget->setMainTakedMaterialModel(&other);
    m_material = material(MaterialKind_StandardPicture);
    m_material->setFileName("first.jpg");
    // The widget no longer listens to the first model, so the name must not arrive; the same
    // material given to the second model does set it.
    m_materialModel.setTakedMaterial(m_material.get(), 2);
    EXPECT_TRUE(m_widget->ui().label_picName->text().isEmpty());
    other.setTakedMaterial(m_material.get(), 2);
    EXPECT_EQ(m_widget->ui().label_picName->text(), QStringLiteral("first.jpg"));
    m_widget->setMainTakedMaterialModel(nullptr); // ignored
    // This model is a local that TearDown does not reach, so it lets go of the material here.
    other.reset();
}
