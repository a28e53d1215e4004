// The analysis tool bar over generated materials: its menus and reset state, the drawing
// tools within the rule limits, capabilities, loading a picture's parameters, the palette
// thresholds in every unit, the tag popup and the More menu.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/rule.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/toolbar.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxView.h"
#include "app/ui/MaterialTakedAnalyze/widgets/DrawPtToolButton.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeComboBox.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeSelectWidget.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ToolButtonEx.h"
#include "app/ui/MaterialTakedAnalyze/zoomcontrolslider.h"
#include "app/ui/materialsMgmt/colortagoperate.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"
#include "tests/fixtures/posted_waits.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QListView>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Tarvik;
using BrixControl::Testing::ModalKind;

namespace {

// Recipe that setPicture turns into a material. The defaults give a standard picture that allows
// temperature differences, has no visible image and holds just the global rule, so a test sets
// only the fields it is about.
struct PictureSpec
{
    int kind = MaterialKind_StandardPicture;
    bool fusedVisible = false;
    bool tempDiff = true;
    int pointRules = 0;
    int lineRules = 0;
    int rectangleRules = 0;
    int tempDiffRules = 0;
    ImageProcessParam param;
};

// Lets a test choose the application mode through a plain field. The override takes effect because
// the bar asks for its mode through the virtual applicationMode().
class ToolModeToolBar : public ToolBar
{
public:
    int mode = 1;

protected:
    int applicationMode() const override { return mode; }
};

class ToolBarTest : public AnalysisWidgetTest
{
protected:
    // The settings paths move into the temporary directory before the first setting is written, so
    // the user's own settings are neither read nor changed. Unit and language are then pinned,
    // because the tests compare English texts and Celsius values.
    void SetUp() override
    {
        AnalysisWidgetTest::SetUp();
        ASSERT_TRUE(m_home.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        InternationalSetting().setTempUnit(InternationalSetting::Celsius);
        InternationalSetting().setLanguage(QLocale::English, QLocale::LatinScript);
        params.setMainTakedMaterialModel(&model);
        m_answerer = std::make_unique<BrixControl::Testing::ScopedModalAnswerer>(BrixControl::Testing::accept());
    }
    // The bar goes first because it was given pointers to model and params. The model is reset
    // while the picture still exists: material is declared after model, so member destruction
    // would free the picture before the model.
    void TearDown() override
    {
        bar.reset();
        model.reset();
        m_answerer.reset();
        AnalysisWidgetTest::TearDown();
    }
    // May be called again within a test: the reset deletes the earlier bar and all its child
    // widgets, so widget pointers taken before the call are dead afterwards. A test that needs
    // another language or unit sets it before this call.
    void makeBar(int applicationMode = 0)
    {
        auto* toolBar = new ToolModeToolBar;
        toolBar->mode = applicationMode;
        bar.reset(toolBar);
        bar->setMainTakedMaterialModel(&model);
        bar->setParamSettingModel(&params);
        bar->initMenus();
        bar->resize(1366, 64);
        bar->show();
    }
    // Builds a new picture from the spec and gives it to the model. It does not touch the bar:
    // tests that want the controls to follow call applyCapability or emit signalModelInited
    // afterwards.
    void setPicture(const PictureSpec& spec)
    {
        // Assigning the new picture straight to material would delete the old one while the model
        // still points to it, so the old one is parked here until the end of the method.
        auto previous = std::move(material);
        material = std::make_unique<IRTakedMaterial>();
        material->setFileType(spec.kind);
        RuleInfo info;
        // The global rule takes id 0 and comes on top of the counts in the spec. A spec with 31
        // points therefore gives a material with 32 rules.
        auto* global = new Rule(0, RuleType_Global, info);
        RuleResult result;
        result.fMinTemp = 20.0f;
        result.fMaxTemp = 60.0f;
        result.fAvgTemp = 35.0f;
        global->setRuleResult(result);
        material->addRule(global);
        // Ids run on across the three kinds so that no two rules share one. Two points and one
        // line get 1 and 2, then 3; id 0 is already taken by the global rule.
        int id = 1;
        const std::pair<int, uint32_t> kinds[] = {{spec.pointRules, RuleType_Point},
                                                  {spec.lineRules, RuleType_Line},
                                                  {spec.rectangleRules, RuleType_Rectangle}};
        for (const auto& kind : kinds) {
            for (int i = 0; i < kind.first; ++i, ++id)
                material->addRule(new Rule(id, kind.second, info));
        }
        // Differences are numbered on their own from 1. Both operands name the global rule, which
        // is present in every picture built here, so a difference needs no drawn rule and leaves
        // the point, line and rectangle counts as they are.
        for (int i = 1; i <= spec.tempDiffRules; ++i) {
            ArithmeticRuleInfo arithmetic;
            arithmetic.iFirstRuleId = 0;
            arithmetic.iSecondRuleId = 0;
            material->addArithmeticRule(new ArithmeticRule(i, ArithmeticKind_Difference, arithmetic));
        }
        // Just two flags depend on the spec: byCapability2 follows tempDiff and byCapability10
        // follows fusedVisible. The others that are set here stay on for every picture.
        MaterialCapability flags;
        flags.byCapability1 = 1;
        flags.byCapability2 = spec.tempDiff ? 1 : 0;
        flags.byCapability6 = 1;
        flags.byCapability8 = 1;
        flags.byCapability10 = spec.fusedVisible ? 1 : 0;
        material->setCapabilityFlags(flags);
        if (spec.fusedVisible)
            material->setVisibleCacheId(7);
        material->setImageProcessParam(spec.param);
        model.setTakedMaterial(material.get(), 1);
        previous.reset(); // after the model has let it go
    }
    // Finds the row by the mode stored under Qt::UserRole, not by position, and reads the enabled
    // flag of that item. A mode missing from the list also gives false, so a false result alone
    // does not prove that the entry exists.
    bool modeEnabled(int mode) const
    {
        QListView* view = bar->showModeBox()->popup()->view();
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            const QModelIndex index = view->model()->index(r, 0);
            if (index.data(Qt::UserRole).toInt() == mode)
                return index.flags() & Qt::ItemIsEnabled;
        }
        return false;
    }
    // findChild gives null unless both object name and type match, and the tests dereference the
    // result directly. Renaming a widget in the bar means renaming it in these tests as well.
    template <typename T = QWidget>
    T* child(const char* name) const
    {
        return bar->findChild<T*>(QLatin1String(name));
    }
    QAbstractButton* button(const char* name) const { return child<QAbstractButton>(name); }
    // Adds one for each recorded call that is a warning with exactly this text and a size of 0;
    // other dialogs are ignored. The count covers everything recorded since the last
    // clearModalCalls(), so a test that loops over cases has to clear between them.
    int warnings() const
    {
        int count = 0;
        for (const auto& call : BrixControl::Testing::modalCalls())
            count += call.kind == ModalKind::Warning && call.text == QLatin1String("The number of rules has reached its limit.") &&
                     call.size == 0;
        return count;
    }
    // The bar starts with its tools disabled, and QAbstractButton::click() does nothing on a
    // disabled button. This opens the tools without going through applyCapability, so a test can
    // look at the click handling alone.
    void enableTools()
    {
        for (QAbstractButton* b : bar->drawingToolGroup()->buttons())
            b->setEnabled(true);
    }

    // Declared first and so destroyed last: the directory that holds the settings outlives the
    // models, the picture and the bar.
    QTemporaryDir m_home;
    MainTakedMaterialModel model;
    ParamSettingModel params;
    std::unique_ptr<IRTakedMaterial> material;
    std::unique_ptr<ToolBar> bar;
    std::unique_ptr<BrixControl::Testing::ScopedModalAnswerer> m_answerer;
};

} // namespace

TEST_F(ToolBarTest, MenusFillOnceAndEndInTheResetState)
{
    makeBar();
    const QMargins margins = bar->layout()->contentsMargins();
    EXPECT_EQ(margins, QMargins(9, 9, 9, 9));
    // isHidden() reports the widget's own hidden state, whereas isVisible() would also depend on
    // whether its parents are on screen.
    EXPECT_TRUE(button("m_pSpinBtn")->isHidden());
    EXPECT_TRUE(button("m_pSaveAsBtn")->isHidden());
    EXPECT_EQ(button("m_pSaveBtn")->toolTip(), QStringLiteral("Save"));
    EXPECT_EQ(button("m_pDrawPtRuleBtn")->toolTip(), QStringLiteral("Point (double-click to draw several)"));

    ComboBoxView* list = bar->paletteList();
    // Mode numbers in the order the list shows them, which is not numeric: 16 palettes (0 to 15),
    // then 36 to 38, then 33, 32, 34 and 35, together 23. Code that needs a row for a mode must
    // look it up and not use the mode as an index.
    const int order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 36, 37, 38, 33, 32, 34, 35};
    ASSERT_EQ(list->itemCount(), 23);
    const QList<ToolButtonEx*> entries = list->entries();
    ASSERT_EQ(entries.size(), 23);
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(list->itemData(i).toInt(), order[i]) << i;
    struct Named
    {
        int mode;
        const char* text;
        const char* group;
    };
    // Looks entries up by group and text, which ties the visible names to the mode numbers; the
    // loop above checks only the numbers and their order.
    for (const Named& n : {Named{0, "White hot", "Palettes"}, Named{15, "Blue red", "Palettes"},
                           Named{36, "High temperature focus", "Focus"},
                           Named{33, "High temperature highlight", "Highlight"},
                           Named{35, "Insulation highlight", "Highlight"}}) {
        EXPECT_EQ(list->itemData(QLatin1String(n.group), QLatin1String(n.text)).toInt(), n.mode) << n.text;
    }
    EXPECT_EQ(bar->algorithmBox()->itemText(0), QStringLiteral("Linear"));
    EXPECT_EQ(bar->algorithmBox()->itemData(1).toInt(), 1);

    // A second call must not append the entries again: the list stays at 23 and the algorithm box
    // at 2.
    bar->initMenus();
    EXPECT_EQ(list->itemCount(), 23);
    EXPECT_EQ(bar->algorithmBox()->count(), 2);

    for (const char* name : {"m_pArrowModeBtn", "m_pDrawPtRuleBtn", "m_pDrawLineRuleBtn", "m_pDrawFoldLineRuleBtn",
                             "m_pDrawRectRuleBtn", "m_pDrawEllipseRuleBtn", "m_pDrawPolygonRuleBtn",
                             "m_pDrawTempDiffRuleBtn", "m_pDelRuleBtn", "m_pClearRulesBtn", "m_pSetDisplayBtn",
                             "m_pChartBtn", "m_pTagBtn", "pRotateBtn", "m_pSaveBtn", "m_pMoreBtn"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    for (QWidget* w : {static_cast<QWidget*>(list), static_cast<QWidget*>(bar->zoomSlider()),
                       static_cast<QWidget*>(bar->maxMinLine()), static_cast<QWidget*>(bar->minTempEdit()),
                       static_cast<QWidget*>(bar->maxTempEdit()), static_cast<QWidget*>(bar->showModeBox()),
                       static_cast<QWidget*>(bar->algorithmBox())}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    }
    // 39 is the mode of the reset state and has no entry in the palette list, as the order above
    // shows. The six remembered thresholds start at zero.
    EXPECT_EQ(bar->paletteMode(), 39);
    EXPECT_EQ(bar->thresholds(), QVector<float>(6, 0.0f));
    // Disabled buttons show their disabled pictures.
    EXPECT_EQ(child<BrixControl::CIconPushButton>("m_pSaveBtn")->currentIconPath(),
              QStringLiteral(":/Editor/ToolBar/Images/ToolBar/icon_save_dis.svg"));
    EXPECT_TRUE(button("m_pArrowModeBtn")->isChecked());
}

TEST_F(ToolBarTest, TheAdvancedEditorShowsOnlyForChinese)
{
    // Set before the bar is built, and it replaces the English chosen in SetUp, under which the
    // first test finds the same button hidden.
    InternationalSetting().setLanguage(QLocale::Chinese, QLocale::SimplifiedHanScript);
    makeBar();
    EXPECT_FALSE(button("m_pSaveAsBtn")->isHidden());
}

// Checks both sides of the limit: with 31 drawn rules a tool can still be chosen, with 32 the
// click gives a warning and the arrow comes back. The global rule is present in both pictures
// besides these.
TEST_F(ToolBarTest, ToolsRespectTheRuleLimit)
{
    makeBar();
    QSignalSpy modes(bar.get(), &ToolBar::signalWorkModeSelected);

    PictureSpec spec;
    spec.pointRules = 31;
    setPicture(spec);
    enableTools();
    button("m_pDrawPtRuleBtn")->click();
    ASSERT_FALSE(modes.isEmpty());
    EXPECT_EQ(modes.last().at(0).toInt(), 2);
    EXPECT_TRUE(button("m_pDrawPtRuleBtn")->isChecked());
    EXPECT_EQ(warnings(), 0);

    // The active tool clicked again goes back to the arrow.
    bar->onCenterWorkAreaModeChanged(3);
    // The call above told the bar that mode 3, the line tool, is active, so this click counts as a
    // second one on the same tool and sends mode 0.
    button("m_pDrawLineRuleBtn")->click();
    EXPECT_EQ(modes.last().at(0).toInt(), 0);
    EXPECT_TRUE(button("m_pArrowModeBtn")->isChecked());
    // Records the arrow as the active mode again, so that the rectangle click below is a fresh
    // choice and not a repeated one.
    bar->onCenterWorkAreaModeChanged(0);

    spec.pointRules = 32;
    setPicture(spec);
    // Emptied so that the count of 1 covers the refused click alone. That click sends mode 0 and
    // never the rectangle's own mode.
    modes.clear();
    button("m_pDrawRectRuleBtn")->click();
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(button("m_pArrowModeBtn")->isChecked());
    ASSERT_EQ(modes.count(), 1);
    EXPECT_EQ(modes.last().at(0).toInt(), 0);
}

TEST_F(ToolBarTest, EllipseMenuChoosesCircleOrEllipse)
{
    makeBar();
    setPicture(PictureSpec());
    enableTools();
    QSignalSpy modes(bar.get(), &ToolBar::signalWorkModeSelected);
    struct Case
    {
        int data;
        const char* picture;
    };
    for (const Case& c : {Case{6, "icon_alloval2_nor.svg"}, Case{5, "icon_alloval_nor.svg"}}) {
        QAction* action = nullptr;
        // Keeps the action whose data matches and otherwise carries the earlier result along. It
        // stays null if no action matches, which the assertion after the loop catches.
        for (QAction* a : bar->ellipseMenu()->actions())
            action = a->data().toInt() == c.data ? a : action;
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(modes.last().at(0).toInt(), c.data);
        EXPECT_TRUE(button("m_pDrawEllipseRuleBtn")->isChecked());
        // The button shows the shape chosen last, so its picture has to change together with the
        // mode that is sent.
        EXPECT_TRUE(button("m_pDrawEllipseRuleBtn")->property("ellipsePicture").toString().endsWith(QLatin1String(c.picture)));
    }
    EXPECT_EQ(bar->ellipseMenu()->actions().at(1)->text(), QStringLiteral("Ellipse"));
}

TEST_F(ToolBarTest, TemperatureDifferencesNeedTheCapabilityAndRoom)
{
    makeBar();
    struct Case
    {
        bool capability;
        int differences;
        int created;
        int warned;
    };
    // Without the capability nothing happens, not even a warning. With it, four existing
    // differences are refused with a warning, while one existing difference leaves room and a new
    // one is requested.
    for (const Case& c : {Case{false, 0, 0, 0}, Case{true, 4, 0, 1}, Case{true, 1, 1, 0}}) {
        // warnings() counts all recorded calls, so the warning from the second case would
        // otherwise show up again in the third.
        BrixControl::Testing::clearModalCalls();
        PictureSpec spec;
        spec.tempDiff = c.capability;
        spec.tempDiffRules = c.differences;
        setPicture(spec);
        enableTools();
        QList<int> created;
        const QMetaObject::Connection connection = QObject::connect(
            bar.get(), &ToolBar::signalCreateAritRule, [&](ArithmeticRuleKind kind) { created << int(kind); });
        bar->onDrawTempDiffRuleSelected();
        // The lambda writes to the local list of this round, so it is disconnected before that
        // list goes out of scope.
        QObject::disconnect(connection);
        EXPECT_EQ(created, c.created ? QList<int>{ArithmeticKind_Difference} : QList<int>()) << c.differences;
        EXPECT_EQ(warnings(), c.warned) << c.differences;
        // The tool is a single action: whether the difference was created or refused, the arrow is
        // checked afterwards.
        if (c.capability)
            EXPECT_TRUE(button("m_pArrowModeBtn")->isChecked());
    }
}

// After a drawing is finished, onResetDrawTool() keeps the point tool if doubleClicked is set and
// returns to the arrow if it is not. The flag is set by hand here because an ordinary click clears
// it.
TEST_F(ToolBarTest, ADoubleClickedPointToolStaysForMorePoints)
{
    makeBar();
    setPicture(PictureSpec());
    enableTools();
    auto* point = child<DrawPtToolButton>("m_pDrawPtRuleBtn");
    QTest::mouseDClick(point, Qt::LeftButton);
    point->click();
    ASSERT_TRUE(point->doubleClicked == false); // the click through the group clears it
    point->doubleClicked = true;
    bar->onResetDrawTool();
    EXPECT_TRUE(point->isChecked());

    point->doubleClicked = false;
    bar->onResetDrawTool();
    EXPECT_TRUE(button("m_pArrowModeBtn")->isChecked());

    // Choosing another tool must clear the flag too, or a later reset would treat the point tool
    // as still held.
    point->doubleClicked = true;
    button("m_pDrawLineRuleBtn")->click();
    EXPECT_FALSE(point->doubleClicked);
}

TEST_F(ToolBarTest, ToolModeLimitsTheRuleKinds)
{
    struct Case
    {
        int applicationMode;
        int points;
        int lines;
        int rectangles;
        bool point;
        bool line;
        bool rectangle;
    };
    // In mode 1 each kind has its own limit, 10 points, 1 line or 4 rectangles, and reaching one
    // disables that tool alone. The last case has all three counts at once in mode 0, where none
    // of them applies.
    for (const Case& c : {Case{1, 10, 0, 0, false, true, true}, Case{1, 0, 1, 0, true, false, true},
                          Case{1, 0, 0, 4, true, true, false}, Case{0, 10, 1, 4, true, true, true}}) {
        makeBar(c.applicationMode);
        // A new bar has every tool disabled. Enabling them first means that a disabled button at
        // the end is the work of updateToolModeLimits and not left over from the reset.
        enableTools();
        PictureSpec spec;
        spec.pointRules = c.points;
        spec.lineRules = c.lines;
        spec.rectangleRules = c.rectangles;
        setPicture(spec);
        QSignalSpy modes(bar.get(), &ToolBar::signalWorkModeSelected);
        bar->updateToolModeLimits(true);
        EXPECT_EQ(button("m_pDrawPtRuleBtn")->isEnabled(), c.point) << c.applicationMode << c.points;
        EXPECT_EQ(button("m_pDrawLineRuleBtn")->isEnabled(), c.line) << c.applicationMode << c.lines;
        EXPECT_EQ(button("m_pDrawRectRuleBtn")->isEnabled(), c.rectangle) << c.applicationMode << c.rectangles;
        // Reaching the point limit also has to send mode 0, so that the work area does not go on
        // drawing with a tool that is no longer available.
        if (c.applicationMode == 1 && c.points == 10) {
            ASSERT_FALSE(modes.isEmpty());
            EXPECT_EQ(modes.last().at(0).toInt(), 0);
        }
    }
}

TEST_F(ToolBarTest, CapabilitiesEnableAndShowTheControls)
{
    makeBar();
    struct Case
    {
        int kind;
        bool fused;
        bool all;
    };
    for (const Case& c : {Case{MaterialKind_StandardPicture, true, true}, Case{MaterialKind_StandardPicture, false, true},
                          Case{MaterialKind_PlainPicture, false, false}}) {
        PictureSpec spec;
        spec.kind = c.kind;
        spec.fusedVisible = c.fused;
        setPicture(spec);
        // Put into a known state first; if applyCapability touched the save button, the check at
        // the end of the loop would notice.
        bar->setSaveEnabled(false);
        bar->applyCapability(model.getCapability());
        for (const char* name : {"m_pArrowModeBtn", "m_pDrawPtRuleBtn", "m_pDelRuleBtn", "m_pTagBtn", "m_pChartBtn"})
            EXPECT_EQ(button(name)->isEnabled(), c.all) << name << c.kind;
        for (QWidget* w : {static_cast<QWidget*>(bar->paletteList()), static_cast<QWidget*>(bar->zoomSlider()),
                           static_cast<QWidget*>(bar->showModeBox())}) {
            EXPECT_EQ(w->isEnabled(), c.all);
            EXPECT_EQ(!w->isHidden(), c.all);
        }
        EXPECT_EQ(bar->algorithmBox()->isEnabled(), c.all);
        EXPECT_EQ(!bar->algorithmBox()->isHidden(), c.all);
        // These four show modes depend on the visible image, so a standard picture without one has
        // them disabled although the box itself is enabled. Mode 0 is left out because it is not
        // tied to that image.
        for (int mode : {1, 4, 2, 3})
            EXPECT_EQ(modeEnabled(mode), c.fused) << mode;
        EXPECT_FALSE(bar->isSaveEnabled()); // the page controller's business
    }
    // Taking away this one capability disables the difference tool and leaves the point tool
    // usable.
    PictureSpec noDifferences;
    noDifferences.tempDiff = false;
    setPicture(noDifferences);
    bar->applyCapability(model.getCapability());
    EXPECT_FALSE(button("m_pDrawTempDiffRuleBtn")->isEnabled());
    EXPECT_TRUE(button("m_pDrawPtRuleBtn")->isEnabled());
}

TEST_F(ToolBarTest, LoadingParametersEmitsNothingAndShowsTheRecord)
{
    makeBar();
    struct Case
    {
        int algorithm;
        int expectedIndex; // -1: unchanged
    };
    // Holds the index left by the case before, for flags that must leave the box alone. The order
    // of the cases matters: 7 comes after 3 and must keep index 1, while 9 comes after 2 and must
    // keep index 0, so a box that fell back to a fixed entry would fail one of them.
    int previous = 0;
    for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{3, 1}, Case{7, -1}, Case{2, 0}, Case{9, -1}, Case{6, 1},
                          Case{8, 0}}) {
        PictureSpec spec;
        spec.fusedVisible = true;
        spec.param.agcFlag = uint8_t(c.algorithm);
        // 20 is not among the modes in the list, so loading has to map it to an entry that is,
        // here 4.
        spec.param.paletteIndex = 20;
        setPicture(spec);
        QList<QSignalSpy*> spies;
        // ToolModeToolBar has no Q_OBJECT, so this is the meta object of ToolBar itself. Starting
        // at methodOffset() leaves out the signals inherited from QWidget and QObject, and a
        // signal added to ToolBar later is covered without a change here.
        const QMetaObject* meta = bar->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            if (method.name() == "signalColorTagSelected" || method.name() == "signalCreateAritRule")
                continue; // only the popup and the difference tool emit them
            // The leading "2" is the code that the SIGNAL() macro puts before a signature; the
            // string constructor of QSignalSpy expects it.
            spies << new QSignalSpy(bar.get(), QByteArray("2") + method.methodSignature());
        }
        // The spies are made after setPicture, so they see only what the bar emits while it takes
        // over the loaded parameters. An emission here would look like a choice made by the user.
        emit params.signalModelInited();
        for (QSignalSpy* spy : spies) {
            EXPECT_EQ(spy->count(), 0) << spy->signal().toStdString();
            delete spy;
        }
        const int expected = c.expectedIndex < 0 ? previous : c.expectedIndex;
        EXPECT_EQ(bar->algorithmBox()->currentIndex(), expected) << c.algorithm;
        previous = bar->algorithmBox()->currentIndex();
        EXPECT_EQ(bar->paletteList()->currentData().toInt(), 4); // reversed red hot: its plain entry
        EXPECT_TRUE(bar->minTempEdit()->isHidden());
        EXPECT_TRUE(bar->maxTempEdit()->isHidden());
    }
}

TEST_F(ToolBarTest, LoadingAnAlarmPaletteShowsItsThresholdsInTheDisplayUnit)
{
    InternationalSetting().setTempUnit(InternationalSetting::Fahrenheit);
    makeBar();
    PictureSpec spec;
    // Palette 34 uses both thresholds: paletteValue1 is the upper one and paletteValue2 the lower.
    // They are stored in Celsius, so 50 and 30 appear as about 122 and 86 in the Fahrenheit edits.
    spec.param.isColouring = 1;
    spec.param.paletteIndex = 34;
    spec.param.paletteValue1 = 50.0f;
    spec.param.paletteValue2 = 30.0f;
    setPicture(spec);
    emit params.signalModelInited();
    EXPECT_FALSE(bar->minTempEdit()->isHidden());
    EXPECT_FALSE(bar->maxTempEdit()->isHidden());
    EXPECT_FALSE(bar->maxMinLine()->isHidden());
    EXPECT_NEAR(bar->minTempEdit()->value(), convertTemperature(30, 0, 2), 0.05);
    EXPECT_NEAR(bar->maxTempEdit()->value(), convertTemperature(50, 0, 2), 0.05);
    EXPECT_EQ(bar->paletteMode(), 34);
    EXPECT_EQ(bar->paletteList()->currentData().toInt(), 34);

}

// The bar remembers thresholds in the display unit, but the signal carries Celsius whatever the
// unit is. Both units run through the same cases to show that the conversion happens exactly once.
TEST_F(ToolBarTest, PaletteChoicesCarryThresholdsInCelsius)
{
    for (auto unit : {InternationalSetting::Celsius, InternationalSetting::Fahrenheit}) {
        InternationalSetting().setTempUnit(unit);
        makeBar();
        setPicture(PictureSpec());
        emit params.signalModelInited();
        const QVector<float> remembered = bar->thresholds();
        const auto celsius = [unit](float v) { return float(convertTemperature(v, unit, 0)); };
        struct Case
        {
            int mode;
            bool low;
            bool high;
            float max;
            float min;
        };
        // Shows which of the six remembered values belongs to which mode: 0 is the upper one of
        // 33, 1 the lower one of 32, 2 and 3 the upper and lower of 34, 4 and 5 those of 35. A
        // side that a mode does not use is sent as 0 and its edit is hidden.
        const Case cases[] = {
            {5, false, false, 0, 0},
            {32, true, false, 0, celsius(remembered[1])},
            {33, false, true, celsius(remembered[0]), 0},
            {34, true, true, celsius(remembered[2]), celsius(remembered[3])},
            {35, true, true, celsius(remembered[4]), celsius(remembered[5])},
            {39, false, false, 0, 0},
        };
        for (const Case& c : cases) {
            QSignalSpy spy(bar.get(), &ToolBar::signalPseudoColorChanged);
            bar->onPseudoColorChanged(c.mode);
            EXPECT_EQ(!bar->minTempEdit()->isHidden(), c.low) << c.mode;
            EXPECT_EQ(!bar->maxTempEdit()->isHidden(), c.high) << c.mode;
            // The line between the edits makes sense only when both are there, so 32 and 33 show
            // one edit without it.
            EXPECT_EQ(!bar->maxMinLine()->isHidden(), c.low && c.high) << c.mode;
            ASSERT_EQ(spy.count(), 1);
            const auto sent = spy.at(0).at(0).value<PseudoColorMode>();
            EXPECT_EQ(sent.mode, c.mode);
            EXPECT_FLOAT_EQ(sent.maxTemp, c.max) << c.mode << " unit " << unit;
            EXPECT_FLOAT_EQ(sent.minTemp, c.min) << c.mode << " unit " << unit;
        }
    }
    // An entered threshold of 86 °F goes out as (86 - 32) / 1.7999267578125.
    bar->paletteList()->setCurrentData(bar->paletteList()->indexOfData(33));
    // The bar and the unit are those of the last round above, Fahrenheit. 54 / 1.7999267578125 is
    // about 30.0012, so the exact factor 1.8 would give a slightly different value.
    bar->maxTempEdit()->setValue(86);
    QSignalSpy spy(bar.get(), &ToolBar::signalPseudoColorChanged);
    bar->onTempEditFinished();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FLOAT_EQ(spy.at(0).at(0).value<PseudoColorMode>().maxTemp, float((86 - 32) / 1.7999267578125));
}

// With 80 as the high and 90 as the low, the high is lifted to 90 and the low stays. The edit, the
// signal and the remembered value all have to carry the corrected number.
TEST_F(ToolBarTest, AnIntervalHighBelowItsLowIsRaised)
{
    makeBar();
    setPicture(PictureSpec());
    bar->paletteList()->setCurrentData(bar->paletteList()->indexOfData(34));
    bar->maxTempEdit()->setValue(80);
    bar->minTempEdit()->setValue(90);
    // Created after the palette choice and the two edits, so the single expected signal is the one
    // from onTempEditFinished().
    QSignalSpy spy(bar.get(), &ToolBar::signalPseudoColorChanged);
    bar->onTempEditFinished();
    EXPECT_DOUBLE_EQ(bar->maxTempEdit()->value(), 90.0);
    ASSERT_EQ(spy.count(), 1);
    const auto sent = spy.at(0).at(0).value<PseudoColorMode>();
    EXPECT_EQ(sent.mode, 34);
    EXPECT_FLOAT_EQ(sent.maxTemp, 90.0f);
    EXPECT_FLOAT_EQ(sent.minTemp, 90.0f);
    EXPECT_FLOAT_EQ(bar->thresholds()[2], 90.0f);
}

TEST_F(ToolBarTest, AUnitChangeConvertsTheEditsAndTheRememberedThresholds)
{
    makeBar();
    setPicture(PictureSpec());
    bar->paletteList()->setCurrentData(bar->paletteList()->indexOfData(33));
    bar->maxTempEdit()->setValue(30);
    bar->onTempEditFinished();
    ASSERT_FLOAT_EQ(bar->thresholds()[0], 30.0f);
    // Storing the unit does not convert anything by itself here; the bar is told the old and the
    // new unit in the call that follows. The remembered 30 then becomes 30 * 1.7999267578125 + 32,
    // about 85.998, which is why the check allows 0.01.
    InternationalSetting().setTempUnit(InternationalSetting::Fahrenheit);
    bar->onUpdateTempUnit(InternationalSetting::Celsius, InternationalSetting::Fahrenheit);
    EXPECT_NEAR(bar->thresholds()[0], 86.0, 0.01);
    // The edits keep one decimal of -459.3800048828125 .. 90028.3359375.
    EXPECT_NEAR(bar->minTempEdit()->minimum(), -459.3800048828125, 0.05);
    EXPECT_NEAR(bar->maxTempEdit()->maximum(), 90028.3359375, 0.05);
    EXPECT_EQ(bar->maxTempEdit()->suffix(), QStringLiteral(" ") + temperatureUnitSymbol(2));
    EXPECT_TRUE(bar->maxTempEdit()->toolTip().startsWith(QStringLiteral("Input range: ")));
}

TEST_F(ToolBarTest, VisibleLightDisablesThePaletteList)
{
    makeBar();
    PictureSpec spec;
    spec.fusedVisible = true;
    setPicture(spec);
    bar->applyCapability(model.getCapability());
    // Mode 3 comes first so that the next round proves the list is enabled again and not merely
    // left enabled.
    for (int mode : {3, 0, 1, 2, 4}) {
        bar->showModeBox()->setShowMode(mode);
        // Created after the box has been set, so it counts only the one signal that
        // onShowModeChanged sends.
        QSignalSpy spy(bar.get(), &ToolBar::signalShowModeChanged);
        bar->onShowModeChanged(mode);
        EXPECT_EQ(bar->paletteList()->isEnabled(), mode != 3) << mode;
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).toInt(), mode);
    }
}

TEST_F(ToolBarTest, HoveringTheTagButtonOpensTheTagPopupBelowIt)
{
    makeBar();
    setPicture(PictureSpec());
    QAbstractButton* tag = button("m_pTagBtn");
    tag->setEnabled(false);
    // Sent directly to the button, so the test does not depend on where the real mouse pointer is.
    // The same event serves for both the disabled and the enabled button.
    QHoverEvent enter(QEvent::HoverEnter, QPointF(2, 2), QPointF(-1, -1));
    QApplication::sendEvent(tag, &enter);
    EXPECT_FALSE(bar->colorTagPopup()->isVisible());

    tag->setEnabled(true);
    QApplication::sendEvent(tag, &enter);
    EXPECT_TRUE(bar->colorTagPopup()->isVisible());
    EXPECT_EQ(bar->colorTagPopup()->pos(), tag->mapToGlobal(tag->rect().bottomLeft()) + QPoint(0, 4));
    QList<int> tags;
    QObject::connect(bar.get(), &ToolBar::signalColorTagSelected, [&](ColorTag t) { tags << int(t); });
    // Stands in for a click on a tag; the bar must pass the colour on through its own signal.
    emit bar->colorTagPopup()->signalColorTagClicked(ColorTag_Red);
    EXPECT_EQ(tags, QList<int>{ColorTag_Red});
    bar->colorTagPopup()->hide();
}

TEST_F(ToolBarTest, MoreMenuOpensBelowItsButtonAndExports)
{
    makeBar();
    QAbstractButton* more = button("m_pMoreBtn");
    more->setEnabled(true);
    QPoint shownAt;
    // Registered before the click so that it is in place when the menu opens. It notes the
    // position while the menu is up and picks no action; the actions are triggered one by one
    // further down.
    BrixControl::Testing::expectPopup([&](QMenu* menu) {
        shownAt = menu->pos();
        return nullptr;
    });
    more->click();
    // Waits for both conditions: a closed menu alone would also be true before it has opened, and
    // shownAt stays null until the callback has run.
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !bar->moreMenu()->isVisible() && !shownAt.isNull(); }));
    EXPECT_EQ(shownAt, more->mapToGlobal(more->rect().bottomLeft()) + QPoint(0, 4));

    QSignalSpy saveAs(bar.get(), &ToolBar::signalSaveAs);
    QSignalSpy matrix(bar.get(), &ToolBar::signalExportTempMatrix);
    QSignalSpy picture(bar.get(), &ToolBar::signalExportPic);
    const QList<QAction*> actions = bar->moreMenu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Save picture as"));
    // Each action must reach its own signal: three triggers and a count of one on each spy rule
    // out one signal being sent for two actions.
    for (QAction* action : actions)
        action->trigger();
    EXPECT_EQ(saveAs.count(), 1);
    EXPECT_EQ(matrix.count(), 1);
    EXPECT_EQ(picture.count(), 1);
}

TEST_F(ToolBarTest, ButtonsForwardTheirSignals)
{
    makeBar();
    setPicture(PictureSpec());
    bar->applyCapability(model.getCapability());
    // applyCapability does not decide about saving, so the save button has to be enabled
    // separately before its click can count.
    bar->setSaveEnabled(true);
    QSignalSpy save(bar.get(), &ToolBar::signalSave);
    QSignalSpy chart(bar.get(), &ToolBar::signalChartBtnClicked);
    QSignalSpy clear(bar.get(), &ToolBar::signalClearAllRules);
    QSignalSpy rotate(bar.get(), &ToolBar::signalRotate);
    button("m_pSaveBtn")->click();
    button("m_pChartBtn")->click();
    button("m_pClearRulesBtn")->click();
    button("pRotateBtn")->click();
    EXPECT_EQ(save.count(), 1);
    ASSERT_EQ(chart.count(), 1);
    EXPECT_TRUE(chart.at(0).at(0).toBool());
    EXPECT_EQ(clear.count(), 1);
    EXPECT_EQ(rotate.count(), 1);
    // Updating the chart button from outside unchecks it without sending signalChartBtnClicked, so
    // the count stays at the one from the click.
    bar->onUpDateChartBtn(false);
    EXPECT_FALSE(bar->isChartChecked());
    EXPECT_EQ(chart.count(), 1);
}

// Both rounds use the same bar. The first leaves it in mode 4, so the 0 expected in the second
// shows that a picture without a visible image puts the mode back and ignores the 4 stored in its
// parameters.
TEST_F(ToolBarTest, LoadingTakesTheShowModeOnlyForAFusedVisiblePicture)
{
    makeBar();
    for (bool fused : {true, false}) {
        PictureSpec spec;
        spec.fusedVisible = fused;
        setPicture(spec);
        // The parameters get the picture before the show mode is set, and both calls must report
        // success, or the 4 would not be there for the bar to take or ignore.
        ASSERT_TRUE(params.setTakedMaterial(material.get()));
        ASSERT_TRUE(params.setShowMode(4));
        emit params.signalModelInited();
        EXPECT_EQ(bar->currentShowMode(), fused ? 4 : 0) << fused;
        EXPECT_TRUE(bar->paletteList()->isEnabled());
    }
}
