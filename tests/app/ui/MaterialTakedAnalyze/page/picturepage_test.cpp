// The picture page's controller and the file-analysis tab's controller over the real page
// widgets, models, working set and registry of opened materials: construction and
// installation, the wiring, the strip switches between the pages, the repeated-file
// questions and the clean end of the tab.
#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"
#include "tests/app/ui/MaterialTakedAnalyze/page/page_managers_fixture.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/analysis/control/AisrSignalSender.h"
#include "app/control/analysis/control/BatchImgAnalyzer.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/model/groupmodels.h"
#include "app/model/materialgroup.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/pictureinfodock.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/MaterialTakedAnalyze/fileanalysistabwindow.h"
#include "app/ui/MaterialTakedAnalyze/fileanalyzewidgetcontrol.h"
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"
#include "app/ui/MaterialTakedAnalyze/picanalyzetabwindow.h"
#include "app/ui/MaterialTakedAnalyze/statusbar.h"
#include "app/ui/MaterialTakedAnalyze/toolbar.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ScaleComboBox.h"
#include "app/ui/MaterialTakedAnalyze/widgets/DropDownPopup.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"
#include "app/ui/MaterialTakedAnalyze/workwidget.h"
#include "app/ui/MaterialTakedAnalyze/zoomcontrolslider.h"
#include "app/ui/graphicsItem/InfraredDiagram/diagramscene.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/mainframe/tabwindow.h"
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"
#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixtesting.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGraphicsScene>
#include <QDockWidget>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

using namespace Tarvik;
namespace Testing = BrixControl::Testing;

namespace picpagetest {

// Texts with their %1 for the questions of the file-analysis tab.
class PromptTranslator : public QTranslator
{
public:
    // Answers two keys of one context and gives a null string for the rest. Qt takes a null string
    // as no answer and goes on to the next installed translator, and in the end to the source
    // text, so the other texts of the program stay as they are.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        // The context is the class name with its namespace, as tr() passes it; the same key looked
        // up from another class is not answered here.
        if (qstrcmp(context, "Tarvik::FileAnalyzeWidgetControl") != 0)
            return QString();
        // The %1 has to be in the text, because the path is put there: the tip for "/pictures/ir
        // 1.jpg" is expected as "Already open: /pictures/ir 1.jpg".
        if (qstrcmp(source, "SyntheticMaterialMsg") == 0)
            return QStringLiteral("Already open: %1");
        // Here %1 takes the number of paths still to come after the one being asked about, so
        // three repeated paths give "Same for the next 2".
        if (qstrcmp(source, "DoThisForTheNextStorcWfxqrsL") == 0)
            return QStringLiteral("Same for the next %1");
        // A null string, not an empty non-null one: the latter would count as a translation and
        // blank the text.
        return QString();
    }
    // QTranslator calls itself empty until a file is loaded, and installTranslator() then returns
    // false and sends no language change event. The texts here are in the code, so the answer is
    // overridden.
    bool isEmpty() const override { return false; }
};

// The page's tests over the application-wide managers, with the prompts' translator.
class PicturePageTest : public PageManagersTest
{
protected:
    // The translator goes in after the managers are up and before a test body builds its first
    // control, so the prompts find their texts from the beginning.
    void SetUp() override
    {
        PageManagersTest::SetUp();
        QCoreApplication::installTranslator(&m_translator);
    }
    // Undoes SetUp() in reverse order. The translator is a member of the fixture, so it is taken
    // out of the application while the object still exists.
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&m_translator);
        PageManagersTest::TearDown();
    }

    // Asked from the collection manager on each call instead of being kept, so a test does not
    // hold on to a pointer of its own.
    TakedCollection* workingSet() const { return m_collections->getWorkCollection(); }

    // A picture group of two ids under key 1 and a video group under key 2.
    void setGroups(uint32_t first = 11, uint32_t second = 12)
    {
        // The last argument of a group is its key, the one getMaterialGroup() looks up. The ids
        // 11, 12 and 21 are plain numbers that this helper does not register, so tests built on it
        // compare ids and keys and do not look the materials up.
        workingSet()->setMaterialGroups({new MaterialGroup({first, second}, {"a.jpg", "b.jpg"}, 1),
                                         new MaterialGroup({21}, {"c.hrv"}, 2)});
        // ASSERT_ macros return from the enclosing function, which must therefore be void. They
        // end this helper only; the calling test goes on with the failure recorded.
        ASSERT_NE(workingSet()->getMaterialGroup(1), nullptr);
        ASSERT_NE(workingSet()->getMaterialGroup(2), nullptr);
    }

    // An offline picture registered in the registry.
    uint32_t registerPicture()
    {
        // Filled in by insertTakedMaterial() through the reference. It starts at 0, so a caller
        // can tell a failed registration by a zero id.
        takeid id = 0;
        // EXPECT_ and not ASSERT_, since the function returns a value. The material is made with
        // new and handed over to the registry under the id given back.
        EXPECT_TRUE(m_registry->insertTakedMaterial(id, new OfflinePicTakedMaterial(std::string(), 0)));
        return id;
    }

    PromptTranslator m_translator;
};

// One row of the page's wiring: the sender, its signal and the receiver.
struct WireRow
{
    // Used in the failure messages only; with a table this long it is what tells the reader which
    // link is missing.
    const char* name;
    QObject* sender;
    // The text made by SIGNAL(). Qt compares it with the declared signature after tidying the
    // spaces, so a type must be written with or without its namespace just as the signal's
    // declaration has it, otherwise the row fails although the link is there.
    const char* signal;
    QObject* receiver;
    // Marks a link that starts at the unit setting item. Such a row is expected to be missing when
    // that item is not there.
    bool unitRow;
};

// Lists the expected links for one page. The rows hold raw pointers into that page, so the table
// is good only while the page lives and is built anew for each page. A null unit item still gives
// its rows; takeConnection() reports them as not connected.
std::vector<WireRow> wiringTable(MateTakedAnlyzWidgetMag& page, TakedCollection* set, QObject* units,
                                 QObject* registry)
{
    // The nested widgets are reached through the page's own accessors, so the rows name the very
    // objects the page has wired and not copies found by type or name.
    WorkAreaWidget* area = page.workArea();
    WorkWidget* work = area->workWidget();
    ToolBar* bar = page.toolBar();
    StatusBar* status = page.statusBar();
    AnalysisResultDock* dock = page.analysisResultDock();
    PictureInfoDock* info = page.pictureInfoDock();
    PublicChartWidget* charts = area->publicChartWidget();
    PseudoColorBarWidget* palette = work->pseudoColorBarWidget();
    // The page as a plain QObject, to stand in both columns: it receives from the widgets and also
    // sends on to them, and in one row it is sender and receiver at once.
    QObject* self = &page;
    return {
        {"set parse finish", set, SIGNAL(signalMaterialGroupParseFinish(int)), self, false},
        {"set batch begin", set, SIGNAL(signalMaterialsBatchParseBegin(muint32)), self, false},
        {"set parse start", set, SIGNAL(signalMaterialParseStart(muint32)), self, false},
        {"set batch end", set, SIGNAL(signalMaterialsBatchParseEnd(muint32)), self, false},
        {"set group removed", set, SIGNAL(signalRemoveMaterialGroup(int)), self, false},
        {"set all removed", set, SIGNAL(signalRemoveAllMaterialGroup()), self, false},
        {"bar work mode", bar, SIGNAL(signalWorkModeSelected(int)), area, false},
        {"bar export pic", bar, SIGNAL(signalExportPic()), self, false},
        {"bar save as", bar, SIGNAL(signalSaveAs()), self, false},
        {"bar save", bar, SIGNAL(signalSave()), self, false},
        {"bar export matrix", bar, SIGNAL(signalExportTempMatrix()), self, false},
        {"bar export report", bar, SIGNAL(signalExportReport()), self, false},
        {"bar mix alpha", bar, SIGNAL(signalMixAlphaChanged(int)), self, false},
        {"bar colour tag", bar, SIGNAL(signalColorTagSelected(ColorTag)), self, false},
        {"bar palette", bar, SIGNAL(signalPseudoColorChanged(Tarvik::PseudoColorMode)), self, false},
        {"bar show mode", bar, SIGNAL(signalShowModeChanged(int)), self, false},
        {"bar select colour", bar, SIGNAL(signalSelectColor()), self, false},
        {"bar set display", bar, SIGNAL(signalSetDisplay()), self, false},
        {"bar advanced edit", bar, SIGNAL(signalAdvanceEdit()), self, false},
        {"bar difference rule", bar, SIGNAL(signalCreateAritRule(Tarvik::ArithmeticRuleKind)), self, false},
        {"bar clear rules", bar, SIGNAL(signalClearAllRules()), self, false},
        {"bar algorithm", bar, SIGNAL(signalImageAlgorithmChanged(int)), self, false},
        {"bar fusion alignment", bar, SIGNAL(signalFuseAlignOpend()), self, false},
        {"bar picture in picture", bar, SIGNAL(signalPipDlgShow()), self, false},
        {"bar agc mode", bar, SIGNAL(signalAgcModeChange(Tarvik::AgcMode)), status, false},
        {"bar rotate", bar, SIGNAL(signalRotate()), self, false},
        {"bar chart button", bar, SIGNAL(signalChartBtnClicked(bool)), area, false},
        {"charts chart button", charts, SIGNAL(signalUpDateChartBtn(bool)), bar, false},
        {"charts hover", charts, SIGNAL(signalPointInLineBeHovered(int32_t,uint32_t)), area, false},
        {"charts hidden", charts, SIGNAL(signalPointBeHiden(int32_t)), area, false},
        {"status agc to bar", status, SIGNAL(signalChangeAGCModeToolBar(Tarvik::AgcMode)), bar, false},
        {"temp unit to bar", self, SIGNAL(signalTempUnitChanged(InternationalSetting::TempUnitEnum,InternationalSetting::TempUnitEnum)), bar, false},
        {"temp unit to charts", self, SIGNAL(signalTempUnitChanged(InternationalSetting::TempUnitEnum,InternationalSetting::TempUnitEnum)), charts, false},
        {"temp unit to the summaries", self, SIGNAL(signalTempUnitChanged(InternationalSetting::TempUnitEnum,InternationalSetting::TempUnitEnum)), self, false},
        {"units dist", units, SIGNAL(signalDistUnitChanged(InternationalSetting::MetricSystemEnum,InternationalSetting::MetricSystemEnum)), self, true},
        {"units temp", units, SIGNAL(signalTempUnitChanged(InternationalSetting::TempUnitEnum,InternationalSetting::TempUnitEnum)), self, true},
        {"units area", units, SIGNAL(signalAreaUnitChanged(InternationalSetting::AreaUnitEnum,InternationalSetting::AreaUnitEnum)), self, true},
        {"area reset to bar", area, SIGNAL(signalReset()), bar, false},
        {"area reset draw tool", area, SIGNAL(signalResetDrawTool()), bar, false},
        {"area work mode", area, SIGNAL(signalWorkModeChanged(int)), bar, false},
        {"area all buttons", area, SIGNAL(signalSetAllBtnEnabled(bool)), bar, false},
        {"work switch", work, SIGNAL(signalSwitchCurMaterial(int,int)), self, false},
        {"work clear rules", work, SIGNAL(signalClearAllRules()), self, false},
        {"batch finish to strip", self, SIGNAL(signalBatchProcessFinish()), area->thumbnailWidget(), false},
        {"model changed", page.materialModel(), SIGNAL(signalModelDataChanged(const QObject*)), self, false},
        {"view zoom", work->infraredDiagram(), SIGNAL(signalScaleChanged(double)), self, false},
        {"work drop", work, SIGNAL(signalFilesBeDragedInWork(QList<QUrl>&)), self, false},
        {"work difference deleted", work, SIGNAL(signalAritRuleDeleted(muint32)), self, false},
        {"work difference changed", work, SIGNAL(signalAritRuleParamChanged(muint32,ArithmeticRuleInfo)), self, false},
        {"work difference created", work, SIGNAL(signalCreateAritRule(muint32,ArithmeticRuleInfo,Tarvik::ArithmeticRuleKind)), self, false},
        {"work diagnosis", work, SIGNAL(signalDiagnosisResultChanged(Tarvik::DIAGNOSE_RESULT)), self, false},
        {"rule selected to area", self, SIGNAL(signalRuleSelected(const QObject*,muint32)), area, false},
        {"difference selected to area", self, SIGNAL(signalAritRuleSelected(const QObject*,mint32)), area, false},
        {"temp unit to area", self, SIGNAL(signalTempUnitChanged(InternationalSetting::TempUnitEnum,InternationalSetting::TempUnitEnum)), area, false},
        {"dist unit to area", self, SIGNAL(signalDistUnitChanged(InternationalSetting::MetricSystemEnum,InternationalSetting::MetricSystemEnum)), area, false},
        {"area unit to area", self, SIGNAL(signalAreaUnitChanged(InternationalSetting::AreaUnitEnum,InternationalSetting::AreaUnitEnum)), area, false},
        {"area reset to dock", area, SIGNAL(signalReset()), dock, false},
        {"area enable dock", area, SIGNAL(signalSetDockEnabled(bool)), dock, false},
        {"dock select rule", dock, SIGNAL(signalSelectRule(muint32)), self, false},
        {"dock select difference", dock, SIGNAL(signalSelectAritRule(mint32)), self, false},
        {"dock difference changed", dock, SIGNAL(signalArithmeticRuleChanged(muint32)), self, false},
        {"dock difference deleted", dock, SIGNAL(signalArithmeticRuleDel(muint32)), self, false},
        {"dock diagnosis", dock, SIGNAL(signalDiagnosisResultChanged(Tarvik::DIAGNOSE_RESULT)), self, false},
        {"dock pixel size", dock, SIGNAL(signalPixelSizeChange(int)), self, false},
        {"dock length", dock, SIGNAL(signalLengthChange(double)), self, false},
        {"dock distance", dock, SIGNAL(signalDistanceChange(double)), self, false},
        {"rule selected to dock", self, SIGNAL(signalRuleSelected(const QObject*,muint32)), dock, false},
        {"difference selected to dock", self, SIGNAL(signalAritRuleSelected(const QObject*,mint32)), dock, false},
        {"temp unit to dock", self, SIGNAL(signalTempUnitChanged(InternationalSetting::TempUnitEnum,InternationalSetting::TempUnitEnum)), dock, false},
        {"dist unit to dock", self, SIGNAL(signalDistUnitChanged(InternationalSetting::MetricSystemEnum,InternationalSetting::MetricSystemEnum)), dock, false},
        {"area unit to dock", self, SIGNAL(signalAreaUnitChanged(InternationalSetting::AreaUnitEnum,InternationalSetting::AreaUnitEnum)), dock, false},
        {"dock gears", dock, SIGNAL(signalTempDiffGearChanged(QList<double>)), self, false},
        {"dock message", dock, SIGNAL(signalShowMessage(int,QString,bool)), area, false},
        {"dock copy global", dock, SIGNAL(signalCopyGlobeRuleChanged()), self, false},
        {"dock alarm threshold", dock, SIGNAL(signalAlarmThresholdChanged(float)), self, false},
        {"dock emissivity", dock, SIGNAL(signalEmissivityChanged(float)), self, false},
        {"dock distance value", dock, SIGNAL(signalDistanceChanged(float)), self, false},
        {"dock reflected", dock, SIGNAL(signalReflectTempChanged(float)), self, false},
        {"dock ambient", dock, SIGNAL(signalEnvTempChanged(float)), self, false},
        {"dock humidity", dock, SIGNAL(signalEnvHumidityChanged(float)), self, false},
        {"dock alarm type", dock, SIGNAL(signalAlarmTypeChanged(int)), self, false},
        {"dock optics temperature", dock, SIGNAL(signalOptTempParamChanged(float)), self, false},
        {"dock optics transmission", dock, SIGNAL(signalOptTransmitParamChanged(float)), self, false},
        {"dock restore area", dock, SIGNAL(signalRestoreArea(muint32,muint32,muint32)), self, false},
        {"dock restore base", dock, SIGNAL(signalRestoreBase(float,float)), self, false},
        {"dock restore optics", dock, SIGNAL(signalRestoreIR(muint32,mint32)), self, false},
        {"dock restore rule", dock, SIGNAL(signalRestoreRule(float,float,float,int,float)), self, false},
        {"area reset to info", area, SIGNAL(signalReset()), info, false},
        {"area enable info", area, SIGNAL(signalSetDockEnabled(bool)), info, false},
        {"area select rule", area, SIGNAL(signalSelectRule(muint32)), self, false},
        {"area select difference", area, SIGNAL(signalSelectAritRule(mint32)), self, false},
        {"info remark", info, SIGNAL(signalTextRemarkChanged(QString)), self, false},
        {"temp unit to info", self, SIGNAL(signalTempUnitChanged(InternationalSetting::TempUnitEnum,InternationalSetting::TempUnitEnum)), info, false},
        {"dist unit to info", self, SIGNAL(signalDistUnitChanged(InternationalSetting::MetricSystemEnum,InternationalSetting::MetricSystemEnum)), info, false},
        {"palette reverse", palette, SIGNAL(signalReversePseudoColor(bool)), self, false},
        {"palette agc mode", palette, SIGNAL(signalChangeAGCMode(Tarvik::AgcMode)), self, false},
        {"palette agc values", palette, SIGNAL(signalAGCValueChange(double,double)), self, false},
        {"area enable status", area, SIGNAL(signalSetDockEnabled(bool)), status, false},
        {"area add rule", area, SIGNAL(signalAddRule(muint32,RuleInfo,RuleTypeEnum)), self, false},
        {"area add rules", area, SIGNAL(signalAddRule(QList<muint32>)), self, false},
        {"area rule changed", area, SIGNAL(signalRuleParamChanged(muint32,muint32,RuleInfo)), self, false},
        {"area remove rules", area, SIGNAL(signalRemoveRule(QList<int>)), self, false},
        {"area remove difference", area, SIGNAL(signalRemoveAritRule(int)), self, false},
        {"area roi", area, SIGNAL(signalRoiDeal(muint32)), self, false},
        {"area roi changed", area, SIGNAL(signalRoiDeal(muint32,RuleInfo)), self, false},
        {"status agc mode", status, SIGNAL(signalChangeAGCMode(Tarvik::AgcMode)), self, false},
        {"temp unit to status", self, SIGNAL(signalTempUnitChanged(InternationalSetting::TempUnitEnum,InternationalSetting::TempUnitEnum)), status, false},
        {"zoom slider", bar->zoomSlider(), SIGNAL(signalValueChanged(double)), self, false},
        {"registry replace", registry, SIGNAL(signalReplaceTakeMaterial(takeid,TakedMaterial*,const QObject*)), page.materialModel(), false},
        {"batch one", page.batchAnalyzer(), SIGNAL(signalSynOneTakedMaterial(int,TakedMaterial*,bool)), self, false},
        {"batch finished", page.batchAnalyzer(), SIGNAL(signalSynFinished()), self, false},
        {"super-resolution", AisrSignalSender::getInstance(), SIGNAL(signalAisrFinish(TakedMaterial*,TakedMaterial*)), self, false},
        {"area csv", area, SIGNAL(signalExportTempMetrixCSV(muint32)), self, false},
        {"model algorithm version", page.paramSettingModel(), SIGNAL(signalCurTempMeaAlgoVerIsLower()), self, false},
        {"model algorithm library", page.paramSettingModel(), SIGNAL(signalCurTempMeaAlgoLibIsLower()), self, false},
        {"rule selected to charts", self, SIGNAL(signalRuleSelected(const QObject*,muint32)), charts, false},
    };
}

// Whether the row's connection existed (disconnecting it).
bool takeConnection(const WireRow& row)
{
    // disconnect() returns true only if it removed something, which makes it a probe for a link.
    // The null checks come first because a null receiver is a wildcard for Qt: it would drop the
    // signal's links to all receivers and report true for the wrong one. The slot is left open, so
    // a row proves that the two objects are linked, not by which slot. Asking twice about the same
    // row gives false the second time.
    return row.sender && row.receiver && QObject::disconnect(row.sender, row.signal, row.receiver, nullptr);
}

// An offline picture with point rules under the given ids and phase tags.
std::unique_ptr<OfflinePicTakedMaterial> taggedPicture(const std::vector<std::pair<int, int>>& idAndTag)
{
    // Returned as a unique_ptr, so the caller's scope ends the picture; the page under test is
    // only lent the raw pointer.
    auto picture = std::make_unique<OfflinePicTakedMaterial>(std::string(), 0);
    // A local copy: growing groupTags in it has no effect on the picture until setOfflineData()
    // hands it back, which is done before the first rule is tagged.
    OfflineExtraData data = picture->getOfflineData();
    data.groupTags.resize(16);
    picture->setOfflineData(data);
    for (const auto& [id, tag] : idAndTag) {
        RuleInfo info;
        // The number is narrowed to a byte, so the ids given here have to stay below 256; the
        // tests use 5 and 6.
        info.byNumber = uint8_t(id);
        auto* rule = new Rule(id, RuleType_Point, info);
        // The rule is added before it is tagged, as setGroupTag() works on the rule together with
        // the picture that holds it. EXPECT_ is used because this function returns a value.
        EXPECT_TRUE(picture->addRule(rule));
        // The tag is narrowed to a byte as well; the largest one used, 100, fits.
        rule->setGroupTag(uint8_t(tag), picture.get());
    }
    return picture;
}

} // namespace picpagetest

using namespace picpagetest;

// Without a page window initPageWidgets() must leave the controller as constructed: no parent for
// the bars and none of the links in the table. What belongs to construction itself, the bound
// models and the dock's object name, has to be there all the same.
TEST_F(PicturePageTest, ANullPageGetsNeitherWidgetsNorConnections)
{
    MateTakedAnlyzWidgetMag page;
    page.initPageWidgets(nullptr);
    EXPECT_EQ(page.toolBar()->parent(), nullptr);
    EXPECT_EQ(page.statusBar()->parent(), nullptr);
    // The same table as in the wiring test below, with the opposite expectation. It shows that the
    // links are made by initPageWidgets() with a window and not by the constructors of the page or
    // its widgets.
    for (const WireRow& row : wiringTable(page, workingSet(), m_settings->settingItem(4), m_registry))
        EXPECT_FALSE(takeConnection(row)) << row.name;
    // The models are bound from the start.
    EXPECT_EQ(page.materialModel(), page.groupModel()->getMainTakedMaterialModel());
    // The name must be set before any installation, since the installed page is later searched for
    // its dock by this name.
    EXPECT_EQ(page.analysisResultDock()->objectName(), QStringLiteral("FILEANALYZWIDGT_ANALYSISRESULTDOCK"));
}

// Follows one page through its life in a window: widgets created, installed, then removed. The
// positions in the layout are checked as well as the parents, because a widget can be a child of
// the window without being laid out by it.
TEST_F(PicturePageTest, InstalledPageHoldsItsWidgetsAndDocks)
{
    // The window is on the stack and the page controller is its child made with new, so the
    // window's end deletes the controller and the test does not.
    PicAnalyzeTabWindow window;
    auto* page = new MateTakedAnlyzWidgetMag(&window);
    // The order counts: the widgets first get the window as their page, and only then are put into
    // its layout and docks.
    page->initPageWidgets(&window);
    page->installIntoTabWindow(&window);
    EXPECT_EQ(page->page(), &window);
    EXPECT_EQ(window.areaWidget(), page->workArea());
    EXPECT_EQ(page->toolBar()->parentWidget(), &window);
    // The tool bar has to be the first layout entry; the status bar is checked further down to be
    // the last one.
    EXPECT_EQ(window.layout()->indexOf(page->toolBar()), 0);
    struct DockRow
    {
        const char* name;
        const char* title;
        QWidget* contents;
        // Worked out while the table is filled, so it records whether the header existed right
        // after the installation.
        bool header;
    };
    const DockRow docks[] = {
        {"PIC_ImageInformationDock", "Picture information", page->pictureInfoDock(), page->infoDockHeader() != nullptr},
        {"PIC_TemperatureMeasurementDock", "Temperature measurement", page->analysisResultDock(),
         page->resultDockHeader() != nullptr},
    };
    for (const DockRow& row : docks) {
        // The docks are found by object name, so renaming one breaks this lookup as well as any
        // other code that goes by the name.
        auto* dock = window.findChild<QDockWidget*>(QLatin1String(row.name));
        // Ends the test here, because the lines below use the dock without a further check.
        ASSERT_NE(dock, nullptr) << row.name;
        EXPECT_EQ(dock->windowTitle(), QLatin1String(row.title)) << row.name;
        EXPECT_EQ(dock->widget(), row.contents) << row.name;
        EXPECT_TRUE(window.dockWidgets().contains(dock)) << row.name;
        EXPECT_TRUE(row.header) << row.name;
    }
    EXPECT_EQ(page->statusBar()->parentWidget(), &window);
    EXPECT_EQ(window.layout()->indexOf(page->statusBar()), window.layout()->count() - 1);
    // isHidden() asks for the bar's own state. isVisible() would prove nothing, being false for
    // any child of a window that was never shown.
    EXPECT_TRUE(page->statusBar()->isHidden());
    // findChild() searches the whole tree below the window, so this also shows that the result
    // panel hangs in the window through its dock.
    EXPECT_EQ(window.findChild<AnalysisResultDock*>(QStringLiteral("FILEANALYZWIDGT_ANALYSISRESULTDOCK")),
              page->analysisResultDock());

    // Taken out again, the page keeps neither the docks nor the tool bar.
    page->removeFromTabWindow(&window);
    // indexOf() gives -1 for a widget that the layout does not hold. The removal is thus checked
    // on the window's side, for the docks and for the tool bar.
    EXPECT_TRUE(window.dockWidgets().isEmpty());
    EXPECT_EQ(window.layout()->indexOf(page->toolBar()), -1);
    EXPECT_EQ(page->workArea()->parentWidget(), &window); // still goes with the page
}

// Runs the table twice, with the unit setting item and without it. The second pass shows that a
// missing item costs the page just the links that start at it and leaves the others in place.
TEST_F(PicturePageTest, EveryRowOfTheWiringIsConnectedUnitRowsOnlyWithTheUnitItem)
{
    // The pass with the item has to come first: the item is removed for the second pass and not
    // put back in this test.
    for (const bool withUnits : {true, false}) {
        if (!withUnits)
            m_settings->removeSettingItem(4);
        // Each pass needs a window and page of its own, since takeConnection() removes the links
        // it finds and a used page would fail the whole table.
        PicAnalyzeTabWindow window;
        auto* page = new MateTakedAnlyzWidgetMag(&window);
        page->initPageWidgets(&window);
        int failed = 0;
        for (const WireRow& row : wiringTable(*page, workingSet(), m_settings->settingItem(4), m_registry)) {
            // Kept in a variable because the question can be asked only once; the second call for
            // the same row would find the link gone.
            const bool connected = takeConnection(row);
            // A row must be connected if the item exists or if the row does not depend on it. For
            // "units temp" that is true in the first pass and false in the second; for "bar save"
            // it is true in both.
            EXPECT_EQ(connected, withUnits || !row.unitRow) << row.name << (withUnits ? " with" : " without");
            failed += connected ? 0 : 1;
        }
        // The three rows without a link in the second pass are those marked unitRow: distance,
        // temperature and area.
        EXPECT_EQ(failed, withUnits ? 0 : 3);
    }
}

// Sorts the rules of a picture into lists by their phase tag. Each tag is tried on a fresh picture
// and fresh lists, so the counts of one row cannot run into the next.
TEST_F(PicturePageTest, PhaseListsByTag)
{
    struct Row
    {
        int tag;
        int list; // -1: skipped
    };
    // Tags 1, 2 and 3 go to the lists 0, 1 and 2, and tag 100 goes to list 4. Tags 0 and 7 go
    // nowhere, and no tag in this table leads to list 3.
    const Row rows[] = {{1, 0}, {2, 1}, {3, 2}, {100, 4}, {0, -1}, {7, -1}};
    MateTakedAnlyzWidgetMag page;
    for (const Row& row : rows) {
        // Two rules with the same tag, so the test sees that a list gathers its rules and does not
        // keep just one of them.
        auto picture = taggedPicture({{5, row.tag}, {6, row.tag}});
        PhaseRuleLists lists;
        page.collectPhaseRules(lists, picture.get());
        // All five lists are looked at, not just the expected one, so a rule put into a second
        // list also fails. Tag 100 must give the sizes 0, 0, 0, 0, 2, and tag 7 must give five
        // zeros.
        for (int list = 0; list < 5; ++list)
            EXPECT_EQ(lists.lists[std::size_t(list)].size(), list == row.list ? 2u : 0u)
                << "tag " << row.tag << " list " << list;
    }
}

// Zero stands for no selected rule, both on an empty scene and with items that are there but not
// selected. With several items selected, the id of the first in the diagram's own list counts.
TEST_F(PicturePageTest, SelectedRuleIsTheFirstSelectedItem)
{
    MateTakedAnlyzWidgetMag page;
    EXPECT_EQ(page.selectedRuleId(), 0u);
    DiagramScene* scene = page.workArea()->workWidget()->infraredDiagram()->scene();
    ASSERT_NE(scene, nullptr);
    // addItem() passes the items to the scene, which deletes them; the test keeps the pointers
    // only to select them.
    auto* first = new PointMeasureItem(7);
    auto* second = new PointMeasureItem(9);
    scene->addItem(first);
    scene->addItem(second);
    EXPECT_EQ(page.selectedRuleId(), 0u);
    // Selected in the opposite order of their insertion, so that neither order is taken for
    // granted.
    second->setSelected(true);
    first->setSelected(true);
    // The expected id is read from the diagram's list and not written down as 7 or 9, because
    // QGraphicsScene promises no particular order for its selected items.
    const QList<MeasureItem*> selected = page.workArea()->workWidget()->infraredDiagram()->selectedMeasureItems();
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(page.selectedRuleId(), uint32_t(selected.first()->ruleId()));
}

// Sends each move three ways, by calling the slot and by the signal of either page controller, and
// expects the same end state. This checks the control's reaction and its links to both controllers
// with one table.
TEST_F(PicturePageTest, StripSwitchesShowTheGroupsPage)
{
    setGroups();
    struct Row
    {
        const char* name;
        // Each pair is a group key and an index into that group. With the groups of setGroups(),
        // {1, 1} is the second picture, id 12, and {2, 0} is the first entry of the video group.
        QPair<int, int> previous, current;
        // The indexes of the stacked pages: 0 for the picture page and 1 for the video page.
        int pageBefore, pageAfter;
        uint32_t pictureId;
        int videoKey; // the video page's group key afterwards
    };
    // A move to the video group turns to page 1, gives the video page key 2 and leaves the picture
    // page with id 0. A key without a group, or an index past its end as in {1, 5}, keeps the page
    // and also ends with picture id 0.
    const Row rows[] = {
        {"picture to video", {1, 0}, {2, 0}, 0, 1, 0, 2},
        {"within the picture group", {1, 0}, {1, 1}, 0, 0, 12, 0},
        {"back from the video page", {2, 0}, {1, 0}, 1, 0, 11, 0},
        {"key without a group", {1, 0}, {9, 0}, 0, 0, 0, 0},
        {"index past the group", {1, 0}, {1, 5}, 0, 0, 0, 0},
    };
    FileAnalysisTabWindow window;
    // The pages and the stacked widget are expected only after initModule(), so it must succeed
    // before a row is played.
    ASSERT_TRUE(window.initModule());
    FileAnalyzeWidgetControl* control = window.controller();
    EXPECT_EQ(control->window(), &window);
    // The move reaches the control through its slot, and as either page controller's signal.
    const std::pair<const char*, std::function<void(QPair<int, int>, QPair<int, int>)>> senders[] = {
        {"the slot", [control](QPair<int, int> a, QPair<int, int> b) { control->onMaterialGroupChanged(a, b); }},
        {"the picture controller", [control](QPair<int, int> a, QPair<int, int> b) {
             // Emitted in the controller's name from outside, so it is the link to the control
             // that is tried, without a click in the strip.
             emit control->pictureController()->signalItemChanged(a, b);
         }},
        {"the video controller", [control](QPair<int, int> a, QPair<int, int> b) {
             emit control->videoController()->signalItemChanged(a, b);
         }},
    };
    for (const auto& sender : senders) {
        SCOPED_TRACE(sender.first);
        for (const Row& row : rows) {
            // Three resets before each row: the page, the video key and the picture. Otherwise a
            // value left by the row before could pass for the result of this one.
            window.setCurrentPage(row.pageBefore);
            control->videoController()->setCurrentGroupKey(0);
            // Neither 0 nor 99 is a group key here, so this move leads to no picture of the table.
            control->pictureController()->switchCurrentMaterial(0, 99);
            sender.second(row.previous, row.current);
            EXPECT_EQ(window.findChild<QStackedWidget*>()->currentIndex(), row.pageAfter) << row.name;
            EXPECT_EQ(control->pictureController()->currentMaterialId(), row.pictureId) << row.name;
            EXPECT_EQ(control->videoController()->currentGroupKey(), row.videoKey) << row.name;
        }
    }
}

// The control can be used before it has a window: the picture side follows the strip, while
// everything that needs the stacked pages is left out.
TEST_F(PicturePageTest, StripSwitchBeforeThePagesExistStillSwitchesThePicture)
{
    setGroups();
    FileAnalyzeWidgetControl control;
    EXPECT_EQ(control.window(), nullptr);
    control.onMaterialGroupChanged({1, 0}, {1, 1});
    EXPECT_EQ(control.pictureController()->currentMaterialId(), 12u);
    // Leaving the picture group clears the current picture even though there is no video page to
    // turn to.
    control.onMaterialGroupChanged({1, 1}, {2, 0});
    EXPECT_EQ(control.pictureController()->currentMaterialId(), 0u);
    EXPECT_EQ(control.videoController()->currentGroupKey(), 0); // no page switch, no opening
}

// The answer is true if there is nothing to ask, or if the dialog was accepted with the box for
// the rest ticked. An accepted dialog without the tick gives false, as does a rejected one. Either
// way a single call shows at most one dialog.
TEST_F(PicturePageTest, RepeatedFilesAreAskedAboutOnePathAtATime)
{
    struct Row
    {
        const char* name;
        std::vector<std::string> paths;
        // The tick is only what the row wants; it is carried out only if the box is shown. The row
        // with one path wants it, does not get it, and therefore ends with false.
        bool tick;
        bool accept;
        bool result;
        bool boxShown;
        QString boxText;
    };
    // The number in the text is the count of paths less one: 0 for one path, 2 for three, 1 for
    // two. With 0 left the box is hidden, as there is nothing more to apply the answer to.
    const Row rows[] = {
        {"none", {}, false, true, true, false, QString()},
        {"one path", {"/d/a.jpg"}, true, true, false, false, QStringLiteral("Same for the next 0")},
        {"three paths ticked", {"/d/a.jpg", "/d/b.jpg", "/d/c.jpg"}, true, true, true, true,
         QStringLiteral("Same for the next 2")},
        {"rejected", {"/d/a.jpg", "/d/b.jpg"}, true, false, false, true, QStringLiteral("Same for the next 1")},
    };
    FileAnalyzeWidgetControl control;
    for (const Row& row : rows) {
        int dialogs = 0;
        // Made anew for each row, because the handler refers to that row and its counter, and both
        // end with the loop's turn.
        Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall&) {
            ++dialogs;
            // The parts of the dialog are found by their object names, which therefore belong to
            // what the dialog has to keep.
            auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("checkBoxState"));
            auto* boxRow = dialog->findChild<QWidget*>(QStringLiteral("CheckboxWidget"));
            auto* boxText = dialog->findChild<QLabel*>(QStringLiteral("checkBoxMsg"));
            // The handler returns an int, so ASSERT_ cannot be used in it; the failure is recorded
            // here and the dialog is then closed as rejected.
            EXPECT_TRUE(box && boxRow && boxText) << row.name;
            if (!box || !boxRow || !boxText)
                return 0;
            EXPECT_EQ(!boxRow->isHidden(), row.boxShown) << row.name;
            EXPECT_EQ(boxText->text(), row.boxText) << row.name;
            // A new question must not start with the tick of an earlier one, or the user would
            // agree for the remaining files without having chosen it.
            EXPECT_FALSE(box->isChecked()) << row.name;
            // A hidden box cannot be ticked.
            if (row.tick && row.boxShown)
                box->setChecked(true);
            // 1 and 0 are the values of QDialog::Accepted and QDialog::Rejected.
            return row.accept ? 1 : 0;
        });
        EXPECT_EQ(control.promptRepeatedFiles(row.paths), row.result) << row.name;
        // An empty list has to return before any dialog is made; each of the other lists brings
        // exactly one.
        EXPECT_EQ(dialogs, row.paths.empty() ? 0 : 1) << row.name;
    }

    // The working set asks through the same question: one dialog for three paths ticked.
    int dialogs = 0;
    // A second answerer with its own counter; those of the loop are already gone. The control from
    // above is still alive and takes the working set's question.
    Testing::ScopedModalAnswerer answerer([&](QDialog* dialog, const Testing::ModalCall&) {
        ++dialogs;
        dialog->findChild<QCheckBox*>(QStringLiteral("checkBoxState"))->setChecked(true);
        return 1;
    });
    auto* group = new MaterialGroup({}, {}, 1);
    // The open group holds the same three paths that are filtered next, so each of them counts as
    // repeated.
    workingSet()->setMaterialGroups({new MaterialGroup({31, 32, 33}, {"/d/a.jpg", "/d/b.jpg", "/d/c.jpg"}, 1)});
    // Were the ticked answer not carried over to the other two paths, the count checked below
    // would be more than one.
    EXPECT_FALSE(workingSet()->filterRepeatedPaths(group, {"/d/a.jpg", "/d/b.jpg", "/d/c.jpg"}));
    EXPECT_EQ(dialogs, 1);
}

// The tip is tried by a direct call and then by the working set's signal. The control has no
// window and no initModule() call here, so the link to the working set must exist from its
// construction.
TEST_F(PicturePageTest, RepeatTipShowsThePathWithOneButton)
{
    FileAnalyzeWidgetControl control;
    Testing::ScopedModalAnswerer answerer(Testing::accept());
    // The record of shown dialogs is shared between tests, so it is emptied before counting.
    Testing::clearModalCalls();
    control.onRepeatTip("/pictures/ir 1.jpg");
    const std::vector<Testing::ModalCall> calls = Testing::modalCalls();
    // Ends the test if the count is wrong, since the lines below read the first entry.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, QStringLiteral("File already open"));
    EXPECT_EQ(calls[0].text, QStringLiteral("Already open: /pictures/ir 1.jpg"));
    EXPECT_EQ(calls[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(calls[0].size, 1);
    EXPECT_EQ(calls[0].model, 2);

    // The working set's signal brings the same tip.
    Testing::clearModalCalls();
    emit workingSet()->signalRepeatFile("/pictures/ir 2.jpg");
    // Exactly one call also shows that the signal is connected once; a doubled link would bring
    // the tip twice.
    ASSERT_EQ(Testing::modalCalls().size(), 1u);
    EXPECT_EQ(Testing::modalCalls()[0].text, QStringLiteral("Already open: /pictures/ir 2.jpg"));
}

// Goes the whole way of a clear: the strip's signal, the control, the working set and the page's
// own handler. The material is a registered one and is made current first, so that there is
// something to be cleared on both sides.
TEST_F(PicturePageTest, ClearAllEmptiesTheWorkingSetAndThePicturePage)
{
    const uint32_t id = registerPicture();
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(workingSet()->setMaterialGroups({new MaterialGroup({id}, {"a.jpg"}, 1)}));
    // Checked beforehand, so that the empty set at the end is the work of the clear and not of a
    // failed setup.
    ASSERT_EQ(workingSet()->takedIds().size(), 1u);
    FileAnalysisTabWindow window;
    ASSERT_TRUE(window.initModule());
    FileAnalyzeWidgetControl* control = window.controller();
    // The previous and the current position are equal; this shows the first picture without a real
    // move.
    control->onMaterialGroupChanged({1, 0}, {1, 0});
    EXPECT_EQ(control->pictureController()->currentMaterialId(), id);
    // The strip's clear button reaches the controller.
    emit control->pictureController()->workArea()->thumbnailWidget()->signalClearAll();
    EXPECT_TRUE(workingSet()->isEmpty());
    // Looked up by key in addition to isEmpty(), so a group still reachable under its old key is
    // noticed.
    EXPECT_EQ(workingSet()->getMaterialGroup(1), nullptr);
    EXPECT_EQ(control->pictureController()->currentMaterialId(), 0u); // the page's clear handler ran
}

// A start from the inspection application shows its switch, re-diagnosis and compare bars
// while a picture is on the page, its buttons with their whole texts; an empty page shows
// none of them.
TEST_F(PicturePageTest, TheInspectorsBarsComeWithAPicture)
{
    const uint32_t id = registerPicture();
    ASSERT_TRUE(workingSet()->setMaterialGroups({new MaterialGroup({id}, {"a.jpg"}, 1)}));
    // A static setting that applies to the whole process. It is made before the window is built
    // and set to 2 again at the end of the test.
    TServer::setLaunchedFrom(0);
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(CALIDREX_BIN_DIR "/translations/Editor_en.qm")));
    // Qt asks the translator installed last first, so this one comes before the fixture's. Whole
    // English words are needed because the test measures the width of the button texts.
    QCoreApplication::installTranslator(&english);
    FileAnalysisTabWindow window;
    // A fixed size, because the room each button gets depends on the width of the window.
    window.resize(1024, 700);
    // In the program's look (the buttons' padding comes from its style sheet).
    window.setStyleSheet(BrixControl::libraryStyleSheet());
    ASSERT_TRUE(window.initModule());
    // The window has to be shown: isVisible() is true only if all ancestors are visible too, and
    // without this the bars would seem absent in both states.
    window.show();
    FileAnalyzeWidgetControl* control = window.controller();
    const Ui_WorkWidget& ui = control->pictureController()->workArea()->workWidget()->ui();
    // Names the visible bars in a fixed order. An absent bar leaves an empty entry, and
    // simplified() removes the extra blanks: with only the diagnosis bar visible, " diagnosis "
    // becomes "diagnosis", and with none the result is empty.
    const auto shown = [&ui] {
        return QStringList{ui.m_pSwitchWidget->isVisible() ? "switch" : "", ui.diagnoseWidget->isVisible() ? "diagnosis" : "",
                           ui.m_CompareNav->isVisible() ? "compare" : ""}
            .join(QLatin1Char(' '))
            .simplified();
    };
    EXPECT_EQ(shown(), QString()) << "the empty page";
    control->onMaterialGroupChanged({1, 0}, {1, 0});
    ASSERT_EQ(control->pictureController()->currentMaterialId(), id);
    EXPECT_EQ(shown(), QStringLiteral("switch diagnosis compare")) << "a picture on the page";
    // The room for each button's text once the window has been laid out, against the text.
    const auto cut = [&ui] {
        QStringList buttons;
        // The casts bring the three buttons to one pointer type, which the braced list needs if
        // their own classes differ.
        for (QPushButton* button : {static_cast<QPushButton*>(ui.pushButton_front),
                                    static_cast<QPushButton*>(ui.pushButton_back), static_cast<QPushButton*>(ui.pushButton_com)}) {
            QStyleOptionButton option;
            // Takes the size, state and font data from the live button. The text is not part of
            // that and is set by hand.
            option.initFrom(button);
            option.text = button->text();
            // The part of the button left for its contents once the style has taken off frame and
            // padding, which is why the style sheet had to be set before.
            const QRect label = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            // Compares that room with the width of the text in the button's own font: a text 60
            // pixels wide in a contents area of 50 is reported, together with the width of the
            // whole button.
            if (label.width() < button->fontMetrics().horizontalAdvance(button->text()))
                buttons << QStringLiteral("\"%1\" in %2 pixels").arg(button->text()).arg(button->width());
        }
        return buttons.join(QStringLiteral(", "));
    };
    // Layouts are worked out in the event loop, so the check is repeated until no text is cut or
    // the wait runs out; in that case the message names the buttons still too narrow.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cut().isEmpty(); })) << cut().toStdString();
    emit control->pictureController()->workArea()->thumbnailWidget()->signalClearAll();
    EXPECT_EQ(shown(), QString()) << "the page emptied";
    // The translator is a local object and is taken out before it ends, so the tests after this
    // one get their texts without it.
    QCoreApplication::removeTranslator(&english);
    TServer::setLaunchedFrom(2);
}

// One call on the control must link the strip scene to the picture page and to the video page. A
// null scene and a scene of another type come first, to show that they are ignored and do not
// spoil the later call.
TEST_F(PicturePageTest, StripSceneReachesBothPages)
{
    FileListScene scene; // the main window's, outliving the tab
    FileListScene other;
    // Declared after the scenes and so destroyed before them, the same order as with the main
    // window's scene.
    FileAnalyzeWidgetControl control;
    MateTakedAnlyzWidgetMag* picture = control.pictureController();
    VideoAnalyzWidgetMag* video = control.videoController();
    control.setFileListScene(nullptr);
    QGraphicsScene plain;
    control.setFileListScene(&plain); // not a strip scene: nothing
    control.setFileListScene(&scene);
    // The second scene was never given to the control and serves as the counter-check:
    // disconnect() must return false for it, which shows that the true results of the first one
    // mean something.
    for (FileListScene* strip : {&scene, &other}) {
        const bool given = strip == &scene;
        EXPECT_EQ(QObject::disconnect(strip, SIGNAL(signalItemsNumChanged(int)), picture, nullptr), given);
        EXPECT_EQ(QObject::disconnect(strip, SIGNAL(signalItemsNumChanged(int)), video, nullptr), given);
    }
}

// Deletes a shown tab while a picture is current, the case in which widgets, models and the
// registry still refer to one another. The models must go with the page, the material must not.
TEST_F(PicturePageTest, ClosingTheTabWithAMaterialCurrentIsClean)
{
    const uint32_t id = registerPicture();
    workingSet()->setMaterialGroups({new MaterialGroup({id}, {"a.jpg"}, 1)});
    // A QPointer turns null when its object is deleted, so the model's end can be checked after
    // the window is gone without touching freed memory.
    QPointer<MainTakedMaterialModel> model;
    {
        // Made with new so that the test chooses the moment of deletion and can look at what is
        // left afterwards.
        auto* window = new FileAnalysisTabWindow;
        window->resize(1000, 700);
        ASSERT_TRUE(window->initModule());
        window->show();
        MateTakedAnlyzWidgetMag* page = window->controller()->pictureController();
        model = page->materialModel();
        window->controller()->onMaterialGroupChanged({1, 0}, {1, 0});
        EXPECT_EQ(page->currentMaterialId(), id);
        // Waits until the window is really on the screen, so that it is closed from its normal
        // running state and not before its first showing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        delete window;
    }
    EXPECT_TRUE(model.isNull()); // the page's group model took its material model with it
    // Asked from the registry by id, since the page has no share in the material's lifetime.
    EXPECT_NE(m_registry->getTakedMaterial(id), nullptr); // the material stays the working set's
}

// The text follows the slider from end to end, and the popup opens and closes by the button and
// closes by a press outside. The host is shown first, because the popup's visibility and position
// mean nothing in a hidden window.
TEST_F(PicturePageTest, ScaleComboBoxFollowsTheSliderAndTogglesItsPopup)
{
    QWidget host;
    host.resize(400, 80);
    // Both child widgets belong to the host on the stack, which deletes them at the end.
    auto* combo = new ScaleComboBox(&host);
    combo->setGeometry(200, 10, 120, 32);
    auto* elsewhere = new QWidget(&host); // right of the popup, which hangs right-aligned below
    elsewhere->setGeometry(340, 10, 50, 50);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ZoomControlSlider* slider = combo->popup();
    EXPECT_EQ(slider->objectName(), QStringLiteral("ZoomControlSlider"));
    EXPECT_EQ(combo->text(), QStringLiteral("100%"));
    EXPECT_TRUE(slider->isHidden());
    // The slider's range is in its own units and not in percent: the value 10000 gives "400%" and
    // the value 0 gives "50%".
    slider->slider()->setValue(10000);
    EXPECT_EQ(combo->text(), QStringLiteral("400%"));
    slider->slider()->setValue(0);
    EXPECT_EQ(combo->text(), QStringLiteral("50%"));
    // A text set from outside must reach the tool tip of the inner line edit too, so that both
    // show the same scale.
    combo->setText(QStringLiteral("125%"));
    EXPECT_EQ(combo->findChild<QLineEdit*>()->toolTip(), QStringLiteral("125%"));

    // The same button opens and closes: the first click shows the slider, the second hides it, and
    // the third opens it again for the press outside.
    combo->dropButton()->click();
    EXPECT_TRUE(slider->isVisible());
    // Compared with the position the drop-down itself works out, so the test does not depend on
    // fixed pixel values.
    EXPECT_EQ(slider->pos(), combo->dropDown()->popupPosition());
    combo->dropButton()->click();
    EXPECT_FALSE(slider->isVisible());
    combo->dropButton()->click();
    ASSERT_TRUE(slider->isVisible());
    // A press elsewhere closes it.
    QTest::mousePress(elsewhere, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(slider->isVisible());
}
