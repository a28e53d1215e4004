// The video tool bar over generated materials: its buttons and actions, the signals of the
// tools, the rule limit with its warning, the point tool kept or not, the tools following
// the play state, the palette and algorithm taken from the parameter model, and the More
// menu.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxView.h"
#include "app/ui/publicWidget/ToolButtonsManagerWidget/toolbuttonsmanagerwidget.h"
#include "app/ui/videoAnalyz/pseudocolorsettingwidget.h"
#include "app/ui/videoAnalyz/videoanlyztoolbar.h"
#include "app/ui/videoAnalyz/videotakedmaterialmodel.h"
#include "core/settings/basesetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMouseEvent>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

using namespace Tarvik;
using BrixControl::Testing::ModalKind;

namespace {

// Drives the tool bar through its two inputs: materials bound through m_params and the play state
// set on m_model. Modal dialogs are recorded by the testing helpers, so warnings can be counted.
class VideoToolBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With Celsius as the unit, the threshold edits can be compared with the material's own
        // numbers, 30 and 60, without conversion.
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        m_params.setMainTakedMaterialModel(&m_model);
        m_bar = std::make_unique<VideoAnlyzToolBar>();
        m_bar->setMaterialModel(&m_model);
        m_bar->setParamSettingModel(&m_params);
        m_bar->resize(1366, 48);
        m_bar->show();
        // Calls recorded by earlier tests would otherwise be counted by ruleLimitWarnings().
        BrixControl::Testing::clearModalCalls();
    }
    void TearDown() override
    {
        // The bar is destroyed before the model is reset, so the reset cannot reach a bar that is
        // half gone. The materials are members and outlive both steps.
        m_bar.reset();
        m_model.reset();
        BrixControl::Testing::clearModalCalls();
    }

    // A picture material whose rule map holds `rules` entries (the global rule first, then
    // points) and `differences` temperature-difference rules, bound through the parameter
    // model (which announces it ready).
    void bindMaterial(int rules, int differences, const ImageProcessParam& param = ImageProcessParam())
    {
        auto material = std::make_unique<IRTakedMaterial>();
        material->setFileType(MaterialKind_StandardPicture);
        RuleInfo info;
        // Rule ids run from 0, so three rules are the global one and points 1 and 2. With zero
        // rules not even the global rule exists, which is a case of its own for the limit.
        for (int id = 0; id < rules; ++id)
            material->addRule(new Rule(uint32_t(id), id == 0 ? RuleType_Global : RuleType_Point, info));
        // The difference rules are added by a separate call and numbered from 1 on their own, so
        // their ids may repeat those of the points.
        for (int id = 1; id <= differences; ++id)
            material->addArithmeticRule(new ArithmeticRule(uint32_t(id), ArithmeticKind_Difference, ArithmeticRuleInfo()));
        material->setImageProcessParam(param);
        // The raw pointer handed over here stays valid after the move below, because moving a
        // unique_ptr does not move the object. A failing ASSERT leaves only this helper; the
        // calling test goes on.
        ASSERT_TRUE(m_params.setTakedMaterial(material.get()));
        m_materials.push_back(std::move(material)); // kept until the model lets it go
    }
    // The drawing tools are off until the play state says a video is ready. Triggering a disabled
    // QAction does nothing, so tests that trigger tools call this first.
    void openVideo()
    {
        m_model.setPlayState(VideoTakedMaterialModel::PlayReady);
    }
    int ruleLimitWarnings() const
    {
        // Both the kind and the exact text must match, so other dialogs do not count and a changed
        // wording makes the count 0.
        int count = 0;
        for (const auto& call : BrixControl::Testing::modalCalls())
            count += call.kind == ModalKind::Warning && call.text == QLatin1String("The number of rules has reached its limit.");
        return count;
    }
    QToolButton* pointButton() const { return m_bar->buttonOf(m_bar->pointAction()); }
    // Press and release, then the double click and its release, as the window system sends them.
    static void doubleClick(QWidget* widget)
    {
        const QPoint at = widget->rect().center();
        // The first click already triggers the button's action once. The double-click event then
        // acts as a second press and its release triggers the action again, so one call gives two
        // triggers.
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the release below always follows it.
        QApplication::sendEvent(widget, &twice);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
    }

    VideoTakedMaterialModel m_model;
    ParamSettingModel m_params;
    std::vector<std::unique_ptr<IRTakedMaterial>> m_materials;
    std::unique_ptr<VideoAnlyzToolBar> m_bar;
};

// Spies on every signal the tool bar declares.
std::vector<std::unique_ptr<QSignalSpy>> spyOnAll(QObject* object)
{
    // Used to prove silence: a test that expects no signal at all, or exactly one, sums the counts
    // of these spies with total().
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject* meta = object->metaObject();
    // Starting at methodOffset() skips the signals inherited from QWidget and QObject, such as
    // destroyed(), which would distort the sum.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // QSignalSpy wants the string form that the SIGNAL() macro builds, which is the signature
        // with the digit 2 in front.
        if (method.methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(object, (QByteArray("2") + method.methodSignature()).constData()));
    }
    return spies;
}

int total(const std::vector<std::unique_ptr<QSignalSpy>>& spies)
{
    // One emission adds one, whichever signal it was. A sum of 1 beside a named spy with count 1
    // therefore means that nothing else was emitted.
    int sum = 0;
    for (const auto& spy : spies)
        sum += spy->count();
    return sum;
}

} // namespace

// Pins the layout of a freshly built bar, with neither a material nor a play state set. The rows
// below are listed in the order of the strip, so a new action needs a row at its own place.
TEST_F(VideoToolBarTest, ButtonsActionsAndChoicesInTheirOrder)
{
    EXPECT_EQ(m_bar->objectName(), QStringLiteral("VideoAnlyzToolBar"));
    ToolButtonsManagerWidget* strip = m_bar->buttonsWidget();
    EXPECT_EQ(strip->height(), 32);

    struct Row
    {
        QAction* action;
        const char* text;
        bool checkable;
        bool grouped;
    };
    // The last two columns are checkable and grouped. The tools from Select to Delete rule exclude
    // one another, while the curve and chart switches are checkable but belong to no group, so
    // both can be on together.
    const Row rows[] = {{m_bar->saveAction(), "Save", false, false},
                        {m_bar->moreAction(), "More", false, false},
                        {m_bar->selectAction(), "Select", true, true},
                        {m_bar->pointAction(), "Point (double-click to draw several)", true, true},
                        {m_bar->lineAction(), "Line", true, true},
                        {m_bar->rectAction(), "Rectangle", true, true},
                        {m_bar->polygonAction(), "Polygon", true, true},
                        {m_bar->deleteAction(), "Delete rule", true, true},
                        {m_bar->deleteAllAction(), "Clear all rules", false, false},
                        {m_bar->curveAction(), "Temperature curve", true, false},
                        {m_bar->ruleChartAction(), "Rule chart", true, false}};
    QList<QAction*> order;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Collected in table order and compared with the strip's own list after the loop, which
        // catches missing, extra and swapped actions.
        order.append(row.action);
        EXPECT_EQ(row.action->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(row.action->toolTip(), QString::fromUtf8(row.text));
        EXPECT_EQ(row.action->isCheckable(), row.checkable);
        EXPECT_EQ(row.action->actionGroup() != nullptr, row.grouped);
        if (row.grouped)
            EXPECT_TRUE(row.action->actionGroup()->isExclusive());
        QToolButton* button = m_bar->buttonOf(row.action);
        ASSERT_NE(button, nullptr);
        EXPECT_NE(qobject_cast<BrixControl::CToolButton*>(button), nullptr);
        EXPECT_EQ(button->size(), QSize(32, 32));
        EXPECT_EQ(button->defaultAction(), row.action);
        EXPECT_FALSE(row.action->icon().isNull());
    }
    EXPECT_EQ(strip->actions(), order);
    // Save, More | Select | Point .. Polygon | Delete, Delete all | curve, chart.
    QList<int> separatorsAfter;
    // The list holds the positions of the separators themselves. Save and More take 0 and 1, so
    // the first separator is at 2; Select is 3, the next separator 4, the four drawing tools 5 to
    // 8, the third 9, the two delete actions 10 and 11, and the last 12.
    const QList<QWidget*> row = strip->rowWidgets();
    for (int i = 0; i < row.size(); ++i) {
        if (row[i]->objectName() == QLatin1String("pSeparator"))
            separatorsAfter.append(i);
    }
    EXPECT_EQ(separatorsAfter, (QList<int>{2, 4, 9, 12}));
    // The data of the point action holds its mode: 1 draws a single point and then falls back to
    // Select, 0 keeps the tool after each point.
    EXPECT_EQ(m_bar->pointAction()->data().toInt(), 1);

    const QList<QAction*> menu = m_bar->moreMenu()->actions();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0], m_bar->saveAsAction());
    EXPECT_EQ(menu[0]->text(), QStringLiteral("Save video as"));
    EXPECT_EQ(menu[1], m_bar->exportAction());
    EXPECT_EQ(menu[1]->text(), QStringLiteral("Export temperature data"));

    BrixControl::CBaseComboBox* algorithm = m_bar->algorithmComboBox();
    EXPECT_EQ(algorithm->objectName(), QStringLiteral("m_pImagingAlgorithmComboBox"));
    ASSERT_EQ(algorithm->count(), 2);
    EXPECT_EQ(algorithm->itemText(0), QStringLiteral("Linear"));
    // The item data is what the algorithm signal carries, so it is pinned apart from the index
    // even though the two are equal here.
    EXPECT_EQ(algorithm->itemData(0).toInt(), 0);
    EXPECT_EQ(algorithm->itemText(1), QStringLiteral("Histogram"));
    EXPECT_EQ(algorithm->itemData(1).toInt(), 1);
    EXPECT_EQ(m_bar->pseudoColorWidget()->height(), 32);

    // Built with every tool off; save and More are the manager's.
    for (QAction* action : {m_bar->selectAction(), m_bar->pointAction(), m_bar->lineAction(), m_bar->rectAction(),
                            m_bar->polygonAction(), m_bar->deleteAction(), m_bar->deleteAllAction()})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    EXPECT_FALSE(m_bar->pseudoColorWidget()->isEnabled());
    EXPECT_FALSE(algorithm->isEnabled());
    EXPECT_TRUE(m_bar->saveAction()->isEnabled());
    EXPECT_TRUE(m_bar->moreAction()->isEnabled());
}

// Checks each command twice over: its own signal comes once, and no other signal of the bar comes
// with it.
TEST_F(VideoToolBarTest, EveryCommandLeavesAsItsSignal)
{
    // Three rules stay well below the limit. At the limit the drawing tools would warn and select
    // the arrow instead of emitting their own signals.
    bindMaterial(3, 0);
    openVideo();
    struct Case
    {
        QAction* action;
        void (VideoAnlyzToolBar::*signal)();
    };
    const Case cases[] = {{m_bar->saveAction(), &VideoAnlyzToolBar::signalSaveVideo},
                          {m_bar->saveAsAction(), &VideoAnlyzToolBar::signalSaveAsVideo},
                          {m_bar->exportAction(), &VideoAnlyzToolBar::signalExportTempMatrix},
                          {m_bar->selectAction(), &VideoAnlyzToolBar::signalSelectArrowTool},
                          {m_bar->pointAction(), &VideoAnlyzToolBar::signalSelectPointTool},
                          {m_bar->lineAction(), &VideoAnlyzToolBar::signalSelectLineTool},
                          {m_bar->rectAction(), &VideoAnlyzToolBar::signalSelectRectTool},
                          {m_bar->polygonAction(), &VideoAnlyzToolBar::signalSelectPolyTool},
                          {m_bar->deleteAction(), &VideoAnlyzToolBar::signalSelectDelTool},
                          {m_bar->deleteAllAction(), &VideoAnlyzToolBar::signalClearAllRule}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action->text().toStdString());
        QSignalSpy spy(m_bar.get(), c.signal);
        // Created anew in each round, so the sum covers just the one trigger below. It includes
        // the signal that the named spy watches, hence 1 and not 0.
        const auto all = spyOnAll(m_bar.get());
        c.action->trigger();
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(total(all), 1);
    }

    QSignalSpy curve(m_bar.get(), &VideoAnlyzToolBar::signalShowOrHideCurve);
    QSignalSpy chart(m_bar.get(), &VideoAnlyzToolBar::signalShowOrHideRuleCurve);
    // Both switches start unchecked, so the first trigger checks them and the signal carries true.
    m_bar->curveAction()->trigger();
    m_bar->ruleChartAction()->trigger();
    ASSERT_EQ(curve.count(), 1);
    EXPECT_TRUE(curve.last().at(0).toBool());
    ASSERT_EQ(chart.count(), 1);
    EXPECT_TRUE(chart.last().at(0).toBool());
    // The page hiding them unchecks the switches.
    m_bar->onHideCurve();
    m_bar->onHideRuleChart();
    EXPECT_FALSE(m_bar->curveAction()->isChecked());
    EXPECT_FALSE(m_bar->ruleChartAction()->isChecked());
    EXPECT_FALSE(curve.last().at(0).toBool());

    // The palette widget's choice passes through.
    QSignalSpy palette(m_bar.get(), &VideoAnlyzToolBar::signalPseudoColorChanged);
    // The span is set on the palette widget itself, which stands for the user's choice. The bar
    // has to forward the setting with palette id 34 intact.
    m_bar->pseudoColorWidget()->setTempSpan(34, 30, 60);
    ASSERT_EQ(palette.count(), 1);
    EXPECT_EQ(palette.last().at(0).value<PseudoColorSetting>().paletteId, 34);

    // Choosing the histogram algorithm announces its data.
    QSignalSpy algorithm(m_bar.get(), &VideoAnlyzToolBar::signalImageAlgorithmChanged);
    // A combo box reports a change only when the index really moves, so the single emission also
    // shows that Linear was chosen before.
    m_bar->algorithmComboBox()->setCurrentIndex(1);
    ASSERT_EQ(algorithm.count(), 1);
    EXPECT_EQ(algorithm.last().at(0).toInt(), 1);
    EXPECT_EQ(m_bar->algorithmComboBox()->toolTip(), QStringLiteral("Histogram"));
}

TEST_F(VideoToolBarTest, RuleLimitCountsUserAndDifferenceRulesWithTheGlobalOne)
{
    EXPECT_FALSE(m_bar->canAddRule()); // no material
    struct Case
    {
        int rules;
        int differences;
        bool allowed;
    };
    // The sum of both kinds decides: 31 + 1 and 32 + 0 make 32 and are allowed, 32 + 1 and 20 + 13
    // make 33 and are refused. An empty rule map is refused as well, although its sum is the
    // lowest.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {31, 1, true}, {32, 0, true}, {32, 1, false}, {20, 13, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rules << " + " << c.differences);
        // Each round binds a new material in place of the last one. The earlier ones stay in
        // m_materials, so no pointer held by the models dangles.
        bindMaterial(c.rules, c.differences);
        EXPECT_EQ(m_bar->canAddRule(), c.allowed);
    }
}

TEST_F(VideoToolBarTest, ADrawingToolBeyondTheLimitWarnsAndFallsBackToSelect)
{
    // The warning is modal. The answerer accepts it, so trigger() can return without a user.
    const BrixControl::Testing::ScopedModalAnswerer answerer(BrixControl::Testing::accept());
    // 32 rules and one difference make 33, the smallest sum that is refused.
    bindMaterial(32, 1);
    openVideo();
    QSignalSpy select(m_bar.get(), &VideoAnlyzToolBar::signalSelectArrowTool);
    QSignalSpy line(m_bar.get(), &VideoAnlyzToolBar::signalSelectLineTool);
    m_bar->lineAction()->trigger();
    EXPECT_EQ(ruleLimitWarnings(), 1);
    // The line tool must not be announced even for a moment: its signal stays at 0 and the one
    // signal seen is that of the arrow tool.
    EXPECT_EQ(line.count(), 0);
    EXPECT_EQ(select.count(), 1);
    EXPECT_TRUE(m_bar->selectAction()->isChecked());
}

// Follows the point tool through its two modes. onResetDrawTool() stands for the page reporting a
// drawn point, and the mode in the action's data decides what happens then.
TEST_F(VideoToolBarTest, SingleClickOnThePointToolDrawsOnePointDoubleClickKeepsIt)
{
    const BrixControl::Testing::ScopedModalAnswerer answerer(BrixControl::Testing::accept());
    bindMaterial(2, 0);
    openVideo();
    QSignalSpy select(m_bar.get(), &VideoAnlyzToolBar::signalSelectArrowTool);
    QSignalSpy point(m_bar.get(), &VideoAnlyzToolBar::signalSelectPointTool);

    // One click selects the tool and leaves the mode at 1, so the reset below returns to Select.
    QTest::mouseClick(pointButton(), Qt::LeftButton);
    EXPECT_EQ(point.count(), 1);
    EXPECT_EQ(m_bar->pointAction()->data().toInt(), 1);
    m_bar->onResetDrawTool(); // a point was drawn
    EXPECT_EQ(select.count(), 1);
    EXPECT_TRUE(m_bar->selectAction()->isChecked());

    // The press and release select the tool, and the double click then switches the mode to 0.
    doubleClick(pointButton());
    EXPECT_TRUE(m_bar->pointAction()->isChecked());
    EXPECT_EQ(m_bar->pointAction()->data().toInt(), 0);
    // Called twice, because the tool has to survive more than one drawn point. The select count
    // stays at 1, from the single-click part above.
    m_bar->onResetDrawTool();
    m_bar->onResetDrawTool();
    EXPECT_EQ(select.count(), 1);
    EXPECT_TRUE(m_bar->pointAction()->isChecked());

    // The kept point tool reaches the limit: the next drawn point brings the warning and
    // the select tool.
    bindMaterial(33, 0);
    // With 33 rules canAddRule() is false, so even the kept tool is given up: the select count
    // goes from 1 to 2, with one warning.
    m_bar->onResetDrawTool();
    EXPECT_EQ(ruleLimitWarnings(), 1);
    EXPECT_EQ(select.count(), 2);
    EXPECT_TRUE(m_bar->selectAction()->isChecked());
    EXPECT_EQ(point.count(), 1 + 2); // click, then press and double click of the second
}

TEST_F(VideoToolBarTest, PlayStateSwitchesTheToolsWithoutSignals)
{
    bindMaterial(2, 0);
    // Created after the material is bound and before the first play state, so the sum at the end
    // covers each state change of the test.
    const auto all = spyOnAll(m_bar.get());
    const QList<QWidget*> tools{m_bar->pseudoColorWidget(), m_bar->algorithmComboBox()};
    openVideo();
    EXPECT_TRUE(m_bar->pointAction()->isEnabled());
    EXPECT_TRUE(m_bar->deleteAllAction()->isEnabled());
    for (QWidget* widget : tools)
        EXPECT_TRUE(widget->isEnabled());
    // Puts the point tool in its keep mode by hand, as a double click would, so that the return to
    // 1 below can be seen.
    m_bar->pointAction()->setData(0);

    // Playing keeps the tools usable just as the ready state does; it is PlayNone that turns them
    // off.
    m_model.setPlayState(VideoTakedMaterialModel::PlayPlaying);
    EXPECT_TRUE(m_bar->lineAction()->isEnabled());
    m_model.setPlayState(VideoTakedMaterialModel::PlayNone);
    for (QAction* action : {m_bar->selectAction(), m_bar->pointAction(), m_bar->lineAction(), m_bar->rectAction(),
                            m_bar->polygonAction(), m_bar->deleteAction(), m_bar->deleteAllAction()})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    for (QWidget* widget : tools)
        EXPECT_FALSE(widget->isEnabled());
    // Turning the tools off also sets the point tool back to single points, so the next video does
    // not start in keep mode.
    EXPECT_EQ(m_bar->pointAction()->data().toInt(), 1);
    // Zero over all the state changes: enabling, disabling and resetting the mode must not look
    // like a user's choice to the page.
    EXPECT_EQ(total(all), 0);
    // Other kinds of change leave the tools alone.
    m_bar->onVideoDataChanged(VideoTakedMaterialModel::CurrentFrame);
    EXPECT_FALSE(m_bar->pointAction()->isEnabled());
}

// Loads settings from bound materials into the palette and algorithm widgets. A signal here would
// send the loaded values back to the page as if the user had chosen them.
TEST_F(VideoToolBarTest, ParameterModelSetsPaletteAndAlgorithmSilently)
{
    struct Case
    {
        uint8_t colouring;
        uint8_t palette;
        float high;
        float low;
        int expectedMode;
        double shownLow;
        double shownHigh;
    };
    // Flag 0: the palette (reversed ones turned back) with no thresholds; flag 1: the
    // palette with the two values, the later one as the low threshold.
    const Case palettes[] = {{0, 20, 70.0f, 10.0f, 4, 0.0, 0.0}, {0, 7, 0.0f, 0.0f, 7, 0.0, 0.0},
                             {1, 34, 60.0f, 30.0f, 34, 30.0, 60.0}};
    for (const Case& c : palettes) {
        SCOPED_TRACE(int(c.palette));
        ImageProcessParam param;
        param.isColouring = c.colouring;
        param.paletteIndex = c.palette;
        param.paletteValue1 = c.high;
        param.paletteValue2 = c.low;
        // The spies exist before the binding, since it is the binding that sets the widgets.
        const auto all = spyOnAll(m_bar.get());
        bindMaterial(2, 0, param);
        EXPECT_EQ(m_bar->pseudoColorWidget()->comboBoxView()->currentData().toInt(), c.expectedMode);
        // The two edits are compared only when the thresholds apply. The zeros in the other rows
        // are fillers and are never checked.
        if (c.colouring == 1) {
            EXPECT_DOUBLE_EQ(m_bar->pseudoColorWidget()->minTempEdit()->value(), c.shownLow);
            EXPECT_DOUBLE_EQ(m_bar->pseudoColorWidget()->maxTempEdit()->value(), c.shownHigh);
        }
        EXPECT_EQ(total(all), 0);
    }

    struct Algorithm
    {
        uint8_t flag;
        int index;
    };
    // 7 and values above 8 leave the choice where it is (index 1 from the row before).
    const Algorithm algorithms[] = {{1, 1}, {0, 0}, {3, 1}, {2, 0}, {5, 1}, {4, 0}, {6, 1}, {7, 1}, {8, 0}, {9, 0}};
    for (const Algorithm& a : algorithms) {
        SCOPED_TRACE(int(a.flag));
        ImageProcessParam param;
        param.agcFlag = a.flag;
        const auto all = spyOnAll(m_bar.get());
        bindMaterial(2, 0, param);
        EXPECT_EQ(m_bar->algorithmComboBox()->currentIndex(), a.index);
        EXPECT_EQ(total(all), 0);
    }

    // Without a current material every tool goes off.
    openVideo();
    EXPECT_TRUE(m_bar->pointAction()->isEnabled());
    // The material is taken out of the main model directly, past the parameter model, so the ready
    // signal is emitted by hand to make the bar look again.
    m_model.setTakedMaterial(nullptr, 2);
    emit m_params.signalModelInited();
    EXPECT_FALSE(m_bar->pointAction()->isEnabled());
}

// Opens the menu with a real click and checks the cursor over its entries by emitting hovered()
// directly, which does not depend on where the mouse is.
TEST_F(VideoToolBarTest, MoreMenuOpensBelowItsButtonAndForbidsDisabledEntries)
{
    QToolButton* more = m_bar->buttonOf(m_bar->moreAction());
    QTest::mouseClick(more, Qt::LeftButton);
    BrixControl::CMenu* menu = m_bar->moreMenu();
    // The test gets here while the menu is open, so opening it must not block in a loop of its
    // own.
    ASSERT_TRUE(menu->isVisible());
    // bottomLeft() of a QRect is the last row inside it. For the 32 pixel button that is y = 31,
    // so the menu starts 35 pixels below the button's top edge.
    EXPECT_EQ(menu->pos(), more->mapToGlobal(more->rect().bottomLeft()) + QPoint(0, 4));

    m_bar->saveAsAction()->setEnabled(false);
    emit menu->hovered(m_bar->saveAsAction());
    EXPECT_EQ(menu->cursor().shape(), Qt::ForbiddenCursor);
    // The cursor has to change back on an enabled entry; otherwise the forbidden shape would stick
    // to the whole menu.
    emit menu->hovered(m_bar->exportAction());
    EXPECT_EQ(menu->cursor().shape(), Qt::ArrowCursor);
    menu->hide();
    // After the menu closes the button must not keep its hover state.
    EXPECT_FALSE(more->underMouse());
}
