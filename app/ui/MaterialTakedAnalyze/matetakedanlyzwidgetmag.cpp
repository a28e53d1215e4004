#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"

#include "app/control/analysis/control/AisrSignalSender.h"
#include "app/control/analysis/control/BatchImgAnalyzer.h"
#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "app/model/groupmodels.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/pictureinfodock.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/MaterialTakedAnalyze/pagelookups.h"
#include "app/ui/MaterialTakedAnalyze/statusbar.h"
#include "app/ui/MaterialTakedAnalyze/toolbar.h"
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"
#include "app/ui/MaterialTakedAnalyze/workwidget.h"
#include "app/ui/MaterialTakedAnalyze/zoomcontrolslider.h"
#include "app/ui/graphicsItem/InfraredDiagram/infrareddiagram.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitem.h"
#include "app/ui/mainframe/dockheader.h"
#include "app/ui/mainframe/tabwindow.h"
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"
#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/settingmanager.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QLayout>
#include <QMainWindow>
#include <QMetaType>
#include <QPointer>

namespace Tarvik {

namespace {

// The application object's child of that type and name, looked up at each use.
template <class T>
T* applicationManager(const char* name)
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly) : nullptr;
}

MeasurementUnitSettingItem* measurementUnitItem()
{
    auto* settings = applicationManager<SettingManager>("SettingManager");
    return settings ? qobject_cast<MeasurementUnitSettingItem*>(settings->settingItem(4)) : nullptr;
}

// The dock icon at 36 x 36: off and on state.
QIcon pageDockIcon(const QString& off, const QString& on)
{
    QIcon icon;
    icon.addFile(off, QSize(36, 36), QIcon::Normal, QIcon::Off);
    icon.addFile(on, QSize(36, 36), QIcon::Normal, QIcon::On);
    return icon;
}

// The picture page as the super-resolution notifier sees it: the strip's current item.
class StripAisrPage : public IAisrPage
{
public:
    explicit StripAisrPage(ThumbnailWidget* strip) : m_strip(strip) {}
    bool currentItem(int& groupKey, int& index) override
    {
        FileListScene* scene = m_strip ? m_strip->fileListScene() : nullptr;
        FileListItem* item = scene ? scene->currentItem() : nullptr;
        if (!item)
            return false;
        groupKey = item->groupKey();
        index = item->materialIndex();
        return true;
    }

private:
    QPointer<ThumbnailWidget> m_strip;
};

} // namespace

void registerPicturePageMetaTypes()
{
    qRegisterMetaType<TakedMaterial*>("TakedMaterial*");
    qRegisterMetaType<TakedMaterial*>("Tarvik::TakedMaterial*");
    qRegisterMetaType<muint32>("muint32");
    qRegisterMetaType<mint32>("mint32");
    qRegisterMetaType<QPair<int, int>>("QPair<int,int>");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<RuleInfo>("RuleInfo");
    qRegisterMetaType<ArithmeticRuleInfo>("ArithmeticRuleInfo");
    qRegisterMetaType<ArithmeticRuleKind>("Tarvik::ArithmeticRuleKind");
    qRegisterMetaType<DIAGNOSE_RESULT>("Tarvik::DIAGNOSE_RESULT");
    qRegisterMetaType<InternationalSetting::TempUnitEnum>("InternationalSetting::TempUnitEnum");
    qRegisterMetaType<InternationalSetting::MetricSystemEnum>("InternationalSetting::MetricSystemEnum");
    qRegisterMetaType<InternationalSetting::AreaUnitEnum>("InternationalSetting::AreaUnitEnum");
}

MateTakedAnlyzWidgetMag::MateTakedAnlyzWidgetMag(QObject* parent) : QObject(parent)
{
    registerPicturePageMetaTypes();
    m_workArea = new WorkAreaWidget;
    m_toolBar = new ToolBar;
    m_statusBar = new StatusBar(nullptr);
    m_resultContents = new AnalysisResultDock;
    m_resultDock = new QDockWidget;
    m_infoContents = new PictureInfoDock;
    m_infoDock = new QDockWidget;

    m_paramModel = new ParamSettingModel(nullptr);
    m_histogramModel = new TempHistogramModel(this);
    m_curveModel = new TempCurveModel(this);
    m_batchAnalyzer = new BatchImgAnalyzer(this);
    m_groupModel = new PictureGroupModel;

    m_materialModel = m_groupModel->getMainTakedMaterialModel();
    m_paramModel->setMainTakedMaterialModel(m_materialModel);

    m_histogramModel->setSourceModel(m_materialModel);
    m_curveModel->setSourceModel(m_materialModel);
    m_workArea->setMaterialModel(m_materialModel);
    if (m_paramModel) {
        m_workArea->setParamSettingModel(m_paramModel);
        m_workArea->workWidget()->setParamSettingModel(m_paramModel);
    }
    m_statusBar->setMainTakedMaterialModel(m_materialModel);
    m_statusBar->setParamSettingModel(m_paramModel);
    m_toolBar->setMainTakedMaterialModel(m_materialModel);
    m_toolBar->setParamSettingModel(m_paramModel);
    m_resultContents->setMainTakedMaterialModel(m_materialModel);
    m_resultContents->setObjectName(QStringLiteral("FILEANALYZWIDGT_ANALYSISRESULTDOCK"));
    m_resultContents->setParamSettingModel(m_paramModel);
    m_infoContents->setMainTakedMaterialModel(m_materialModel);
    if (PublicChartWidget* charts = m_workArea->publicChartWidget()) {
        charts->setMaterialModel(m_materialModel);
        charts->setTempHistogramModel(m_histogramModel);
        charts->setTempCurveModel(m_curveModel);
    }
}

MateTakedAnlyzWidgetMag::~MateTakedAnlyzWidgetMag()
{
    // The notifier outlives the page: it must not ask a strip that is gone.
    if (m_aisrPage) {
        AisrSignalSender* notifier = AisrSignalSender::getInstance();
        if (notifier->page() == m_aisrPage.get())
            notifier->setPage(nullptr);
    }
    // Widgets that no page took are still this controller's.
    if (!m_page) {
        const QList<QWidget*> widgets{m_resultDock, m_infoDock,  m_resultContents, m_infoContents,
                                      m_workArea,   m_toolBar,   m_statusBar};
        QList<QWidget*> loose;
        for (QWidget* widget : widgets)
            if (widget && !widget->parent())
                loose.append(widget);
        qDeleteAll(loose);
    }
    delete m_analyzControl;
    m_analyzControl = nullptr;
    delete m_paramModel;
    m_paramModel = nullptr;
    delete m_groupModel;
    m_groupModel = nullptr;
    m_materialModel = nullptr;
}

void MateTakedAnlyzWidgetMag::initPageWidgets(QWidget* page)
{
    if (!page)
        return;
    m_workArea->resetWorkArea(page);
    m_toolBar->initMenus();
    m_toolBar->setParent(page);
    m_statusBar->initAgcControls();
    m_statusBar->setParent(page);
    m_aisrPage = std::make_unique<StripAisrPage>(m_workArea->thumbnailWidget());
    AisrSignalSender::getInstance()->setPage(m_aisrPage.get());
    initConnections();
}

void MateTakedAnlyzWidgetMag::installIntoTabWindow(TabWindow* page)
{
    if (!page)
        return;
    m_page = page;
    if (page->areaWidget() != m_workArea) {
        if (!page->areaWidget() && !page->TabWindow::dockMainWindow())
            page->setAreaWidget(m_workArea, TabWindow::DockArea);
        else if (QMainWindow* host = page->TabWindow::dockMainWindow())
            host->setCentralWidget(m_workArea);
    }
    page->setTopWidget(m_toolBar);

    m_infoDock->setWidget(m_infoContents);
    m_infoDock->setWindowTitle(tr("ImageInformationiSyPLtIhMm"));
    m_infoDock->setObjectName(QStringLiteral("PIC_ImageInformationDock"));
    m_infoHeader = page->addDockWidget(
        m_infoDock,
        pageDockIcon(QStringLiteral(":/Editor/DockWidget/Images/DockWidget/common_picture.svg"),
                     QStringLiteral(":/Editor/DockWidget/Images/DockWidget/common_picture_sel.svg")),
        tr("ImageInformationiSyPLtIhMm"));

    m_resultDock->setWidget(m_resultContents);
    m_resultDock->setWindowTitle(tr("ThermAnalysisName"));
    m_resultDock->setObjectName(QStringLiteral("PIC_TemperatureMeasurementDock"));
    m_resultHeader = page->addDockWidget(
        m_resultDock,
        pageDockIcon(QStringLiteral(":/Editor/DockWidget/Images/DockWidget/common_information.svg"),
                     QStringLiteral(":/Editor/DockWidget/Images/DockWidget/common_information_sel.svg")),
        tr("ThermAnalysisName"));

    if (m_statusBar) {
        page->setBottomWidget(m_statusBar);
        m_statusBar->hide();
    }
}

void MateTakedAnlyzWidgetMag::removeFromTabWindow(TabWindow* page)
{
    if (!page)
        return;
    if (QMainWindow* host = page->TabWindow::dockMainWindow()) {
        if (host->centralWidget() == m_workArea) {
            // Taken out of the host, it stays the page's child (hidden) and goes with it.
            host->takeCentralWidget();
            m_workArea->setParent(page);
            m_workArea->hide();
        }
    } else if (page->layout() && page->layout()->indexOf(m_workArea) >= 0) {
        page->layout()->removeWidget(m_workArea);
    }
    page->removeTopWidget(m_toolBar);
    page->removeDockWidget(m_infoDock);
    page->removeDockWidget(m_resultDock);
    // The widgets stay the page's children: they go with it.
}

uint32_t MateTakedAnlyzWidgetMag::selectedRuleId() const
{
    InfraredDiagram* view = m_workArea->workWidget() ? m_workArea->workWidget()->infraredDiagram() : nullptr;
    if (!view)
        return 0;
    const QList<MeasureItem*> selected = view->selectedMeasureItems();
    return selected.isEmpty() || !selected.first() ? 0u : uint32_t(selected.first()->ruleId());
}

void MateTakedAnlyzWidgetMag::collectPhaseRules(PhaseRuleLists& lists, TakedMaterial* material) const
{
    Tarvik::collectPhaseRules(lists, material);
}

void MateTakedAnlyzWidgetMag::showMessage(int state, const QString& message)
{
    m_workArea->onShowMessage(state, message, true);
}

void MateTakedAnlyzWidgetMag::initConnections()
{
    if (TakedCollection* set = pageWorkingSet()) {
        connect(set, &TakedCollection::signalMaterialGroupParseFinish, this,
                &MateTakedAnlyzWidgetMag::onMaterialGroupParseFinished);
        connect(set, &TakedCollection::signalMaterialsBatchParseBegin, this,
                &MateTakedAnlyzWidgetMag::onMaterialBatchParseBegin);
        connect(set, &TakedCollection::signalMaterialParseStart, this, &MateTakedAnlyzWidgetMag::onMaterialParseStart);
        connect(set, &TakedCollection::signalMaterialsBatchParseEnd, this,
                &MateTakedAnlyzWidgetMag::onMaterialsBatchParseEnd);
        connect(set, &TakedCollection::signalRemoveMaterialGroup, this,
                &MateTakedAnlyzWidgetMag::onRemoveMaterialGroupFromReport);
        connect(set, &TakedCollection::signalRemoveAllMaterialGroup, this,
                &MateTakedAnlyzWidgetMag::onRemoveAllMaterialGroupFromReport);
        set->setClearedCallback([page = QPointer<MateTakedAnlyzWidgetMag>(this)] {
            if (page)
                page->onWorkingSetCleared();
        });
        set->setMaterialRefreshedCallback([page = QPointer<MateTakedAnlyzWidgetMag>(this)](unsigned int id) {
            if (page)
                page->onLibraryChangeApplied(id);
        });
    }

    ToolBar* bar = m_toolBar;
    connect(bar, &ToolBar::signalWorkModeSelected, m_workArea, &WorkAreaWidget::onSetWorkMode);
    connect(bar, &ToolBar::signalExportPic, this, &MateTakedAnlyzWidgetMag::onExportPic);
    connect(bar, &ToolBar::signalSaveAs, this, &MateTakedAnlyzWidgetMag::onSaveAs);
    connect(bar, &ToolBar::signalSave, this, &MateTakedAnlyzWidgetMag::onSave);
    connect(bar, &ToolBar::signalExportTempMatrix, this, &MateTakedAnlyzWidgetMag::onExportTempMatrix);
    connect(bar, &ToolBar::signalExportReport, this, &MateTakedAnlyzWidgetMag::onExportReport);
    connect(bar, &ToolBar::signalMixAlphaChanged, this, &MateTakedAnlyzWidgetMag::onMixAlphaChanged);
    connect(bar, &ToolBar::signalColorTagSelected, this, &MateTakedAnlyzWidgetMag::onSelectTag);
    connect(bar, &ToolBar::signalPseudoColorChanged, this, &MateTakedAnlyzWidgetMag::onPseudoColorChanged);
    connect(bar, &ToolBar::signalShowModeChanged, this, &MateTakedAnlyzWidgetMag::onShowModeChanged);
    connect(bar, &ToolBar::signalSelectColor, this, &MateTakedAnlyzWidgetMag::onSelectColor);
    connect(bar, &ToolBar::signalSetDisplay, this, &MateTakedAnlyzWidgetMag::onSetDisplay);
    connect(bar, &ToolBar::signalAdvanceEdit, this, &MateTakedAnlyzWidgetMag::onAdvancedEdit);
    connect(bar, SIGNAL(signalCreateAritRule(Tarvik::ArithmeticRuleKind)), this,
            SLOT(onAritRuleCreate(Tarvik::ArithmeticRuleKind)));
    connect(bar, &ToolBar::signalClearAllRules, this, &MateTakedAnlyzWidgetMag::onClearAllRules);
    connect(bar, &ToolBar::signalImageAlgorithmChanged, this, &MateTakedAnlyzWidgetMag::onImageAlgorithmChanged);
    connect(bar, &ToolBar::signalFuseAlignOpend, this, &MateTakedAnlyzWidgetMag::onFuseAlignOpend);
    connect(bar, &ToolBar::signalPipDlgShow, this, &MateTakedAnlyzWidgetMag::onPipDlgShow);
    connect(bar, &ToolBar::signalAgcModeChange, m_statusBar, &StatusBar::onAgcModeChanged);
    connect(bar, &ToolBar::signalRotate, this, &MateTakedAnlyzWidgetMag::onRotatePic);
    connect(bar, &ToolBar::signalChartBtnClicked, m_workArea, &WorkAreaWidget::onChartBtnClicked);

    PublicChartWidget* charts = m_workArea->publicChartWidget();
    connect(charts, &PublicChartWidget::signalUpDateChartBtn, bar, &ToolBar::onUpDateChartBtn);
    connect(charts, &PublicChartWidget::signalPointInLineBeHovered, m_workArea,
            &WorkAreaWidget::signalPointInLineBeHovered);
    connect(charts, &PublicChartWidget::signalPointBeHiden, m_workArea, &WorkAreaWidget::signalPointBeHiden);
    connect(m_statusBar, &StatusBar::signalChangeAGCModeToolBar, bar, &ToolBar::onAgcModeChangedStatusBar);
    // The summaries first: the docks refresh from the pictures afterwards.
    connect(this, &MateTakedAnlyzWidgetMag::signalTempUnitChanged, this, &MateTakedAnlyzWidgetMag::rewriteDiagnosisSummaries);
    connect(this, &MateTakedAnlyzWidgetMag::signalTempUnitChanged, bar, &ToolBar::onUpdateTempUnit);
    connect(this, &MateTakedAnlyzWidgetMag::signalTempUnitChanged, charts, &PublicChartWidget::onUpdateTempUnit);

    if (MeasurementUnitSettingItem* units = measurementUnitItem()) {
        connect(units, &MeasurementUnitSettingItem::signalDistUnitChanged, this,
                &MateTakedAnlyzWidgetMag::signalDistUnitChanged);
        connect(units, &MeasurementUnitSettingItem::signalTempUnitChanged, this,
                &MateTakedAnlyzWidgetMag::signalTempUnitChanged);
        connect(units, &MeasurementUnitSettingItem::signalAreaUnitChanged, this,
                &MateTakedAnlyzWidgetMag::signalAreaUnitChanged);
    }

    WorkAreaWidget* area = m_workArea;
    WorkWidget* work = area->workWidget();
    connect(area, &WorkAreaWidget::signalReset, bar, &ToolBar::onResetToolBar);
    connect(area, &WorkAreaWidget::signalResetDrawTool, bar, &ToolBar::onResetDrawTool);
    connect(area, &WorkAreaWidget::signalWorkModeChanged, bar, &ToolBar::onCenterWorkAreaModeChanged);
    connect(area, &WorkAreaWidget::signalSetAllBtnEnabled, bar, &ToolBar::onSetAllBtnEnabled);
    connect(work, &WorkWidget::signalSwitchCurMaterial, this, &MateTakedAnlyzWidgetMag::onCurMaterialChanged);
    connect(work, &WorkWidget::signalClearAllRules, this, &MateTakedAnlyzWidgetMag::onClearAllRules);
    connect(this, &MateTakedAnlyzWidgetMag::signalBatchProcessFinish, area->thumbnailWidget(),
            &ThumbnailWidget::onBatchProcessFinish);
    connect(m_materialModel, QOverload<const QObject*>::of(&MainTakedMaterialModel::signalModelDataChanged), this,
            &MateTakedAnlyzWidgetMag::onModelChanged);
    connect(work->infraredDiagram(), &InfraredDiagram::signalScaleChanged, this,
            &MateTakedAnlyzWidgetMag::onWorkWidgetZoomChanged);
    connect(work, &WorkWidget::signalFilesBeDragedInWork, this, &MateTakedAnlyzWidgetMag::onFilesBeDragIn);
    connect(work, &WorkWidget::signalAritRuleDeleted, this, &MateTakedAnlyzWidgetMag::onAritRuleDeleted);
    connect(work, SIGNAL(signalAritRuleParamChanged(muint32, ArithmeticRuleInfo)), this,
            SLOT(onAritRuleParamChanged(muint32, ArithmeticRuleInfo)));
    connect(work, SIGNAL(signalCreateAritRule(muint32, ArithmeticRuleInfo, Tarvik::ArithmeticRuleKind)), this,
            SLOT(onAritRuleCreate(muint32, ArithmeticRuleInfo, Tarvik::ArithmeticRuleKind)));
    connect(work, &WorkWidget::signalDiagnosisResultChanged, this, &MateTakedAnlyzWidgetMag::onDiagnosisResultChanged);
    connect(this, &MateTakedAnlyzWidgetMag::signalRuleSelected, area, &WorkAreaWidget::onRuleSelected);
    connect(this, &MateTakedAnlyzWidgetMag::signalAritRuleSelected, area, &WorkAreaWidget::onAritRuleSelected);
    connect(this, &MateTakedAnlyzWidgetMag::signalTempUnitChanged, area, &WorkAreaWidget::onTempUnitChanged);
    connect(this, &MateTakedAnlyzWidgetMag::signalDistUnitChanged, area, &WorkAreaWidget::onLengthUnitChanged);
    connect(this, &MateTakedAnlyzWidgetMag::signalAreaUnitChanged, area, &WorkAreaWidget::onAreaUnitChanged);

    AnalysisResultDock* dock = m_resultContents;
    connect(area, &WorkAreaWidget::signalReset, dock, &AnalysisResultDock::onResetWidget);
    connect(area, &WorkAreaWidget::signalSetDockEnabled, dock, &AnalysisResultDock::onSetEnabled);
    connect(dock, &AnalysisResultDock::signalSelectRule, this, &MateTakedAnlyzWidgetMag::onSelectRule);
    connect(dock, &AnalysisResultDock::signalSelectAritRule, this, &MateTakedAnlyzWidgetMag::onSelectAritRule);
    connect(dock, SIGNAL(signalArithmeticRuleChanged(muint32)), this, SLOT(onAritRuleParamChanged(muint32)));
    connect(dock, &AnalysisResultDock::signalArithmeticRuleDel, this, &MateTakedAnlyzWidgetMag::onAritRuleDeleted);
    connect(dock, &AnalysisResultDock::signalDiagnosisResultChanged, this,
            &MateTakedAnlyzWidgetMag::onDiagnosisResultChanged);
    connect(dock, &AnalysisResultDock::signalPixelSizeChange, this, &MateTakedAnlyzWidgetMag::onPixelSizeChange);
    connect(dock, &AnalysisResultDock::signalLengthChange, this, &MateTakedAnlyzWidgetMag::onLengthChange);
    connect(dock, &AnalysisResultDock::signalDistanceChange, this, &MateTakedAnlyzWidgetMag::onDistanceChange);
    connect(this, &MateTakedAnlyzWidgetMag::signalRuleSelected, dock, &AnalysisResultDock::onRuleSelected);
    connect(this, &MateTakedAnlyzWidgetMag::signalAritRuleSelected, dock, &AnalysisResultDock::onAritRuleSelected);
    connect(this, &MateTakedAnlyzWidgetMag::signalTempUnitChanged, dock, &AnalysisResultDock::onUpdateTempUnit);
    connect(this, &MateTakedAnlyzWidgetMag::signalDistUnitChanged, dock, &AnalysisResultDock::onUpdateDistUnit);
    connect(this, &MateTakedAnlyzWidgetMag::signalAreaUnitChanged, dock, &AnalysisResultDock::onUpdateAreaUnit);
    connect(dock, &AnalysisResultDock::signalTempDiffGearChanged, this, &MateTakedAnlyzWidgetMag::onTempDiffGearChanged);
    connect(dock, &AnalysisResultDock::signalShowMessage, area, &WorkAreaWidget::onShowMessage);
    connect(dock, &AnalysisResultDock::signalCopyGlobeRuleChanged, this, &MateTakedAnlyzWidgetMag::onCopyGlobeRuleChanged);
    connect(dock, &AnalysisResultDock::signalAlarmThresholdChanged, this,
            &MateTakedAnlyzWidgetMag::onAlarmThresholdChanged);
    connect(dock, &AnalysisResultDock::signalEmissivityChanged, this, &MateTakedAnlyzWidgetMag::onEmissivityChanged);
    connect(dock, &AnalysisResultDock::signalDistanceChanged, this, &MateTakedAnlyzWidgetMag::onDistanceChanged);
    connect(dock, &AnalysisResultDock::signalReflectTempChanged, this, &MateTakedAnlyzWidgetMag::onReflectTempChanged);
    connect(dock, &AnalysisResultDock::signalEnvTempChanged, this, &MateTakedAnlyzWidgetMag::onEnvTempChanged);
    connect(dock, &AnalysisResultDock::signalEnvHumidityChanged, this, &MateTakedAnlyzWidgetMag::onEnvHumidityChanged);
    connect(dock, &AnalysisResultDock::signalAlarmTypeChanged, this, &MateTakedAnlyzWidgetMag::onAlarmTypeChanged);
    connect(dock, &AnalysisResultDock::signalOptTempParamChanged, this, &MateTakedAnlyzWidgetMag::onOptTempParamChanged);
    connect(dock, &AnalysisResultDock::signalOptTransmitParamChanged, this,
            &MateTakedAnlyzWidgetMag::onOptTransmitParamChanged);
    connect(dock, &AnalysisResultDock::signalRestoreArea, this, &MateTakedAnlyzWidgetMag::onRestoreArea);
    connect(dock, &AnalysisResultDock::signalRestoreBase, this, &MateTakedAnlyzWidgetMag::onRestoreBase);
    connect(dock, &AnalysisResultDock::signalRestoreIR, this, &MateTakedAnlyzWidgetMag::onRestoreIR);
    connect(dock, &AnalysisResultDock::signalRestoreRule, this, &MateTakedAnlyzWidgetMag::onRestoreRule);

    PictureInfoDock* info = m_infoContents;
    connect(area, &WorkAreaWidget::signalReset, info, &PictureInfoDock::onResetWidget);
    connect(area, &WorkAreaWidget::signalSetDockEnabled, info, &PictureInfoDock::onSetEnabled);
    connect(area, &WorkAreaWidget::signalSelectRule, this, &MateTakedAnlyzWidgetMag::onSelectRule);
    connect(area, &WorkAreaWidget::signalSelectAritRule, this, &MateTakedAnlyzWidgetMag::onSelectAritRule);
    connect(info, &PictureInfoDock::signalTextRemarkChanged, this, &MateTakedAnlyzWidgetMag::onTextRemarkChanged);
    connect(this, &MateTakedAnlyzWidgetMag::signalTempUnitChanged, info, &PictureInfoDock::onUpdateTempUnit);
    connect(this, &MateTakedAnlyzWidgetMag::signalDistUnitChanged, info, &PictureInfoDock::onUpdateDistUnit);

    PseudoColorBarWidget* palette = work->pseudoColorBarWidget();
    connect(palette, &PseudoColorBarWidget::signalReversePseudoColor, this, &MateTakedAnlyzWidgetMag::onReversePseudoColor);
    connect(palette, &PseudoColorBarWidget::signalChangeAGCMode, this, &MateTakedAnlyzWidgetMag::onAgcModeChanged);
    connect(palette, &PseudoColorBarWidget::signalAGCValueChange, this, &MateTakedAnlyzWidgetMag::onAgcValueChanged);

    connect(area, &WorkAreaWidget::signalSetDockEnabled, m_statusBar, &StatusBar::onSetEnabled);
    connect(area, QOverload<muint32, RuleInfo, RuleTypeEnum>::of(&WorkAreaWidget::signalAddRule), this,
            QOverload<muint32, RuleInfo, RuleTypeEnum>::of(&MateTakedAnlyzWidgetMag::onAddRule));
    connect(area, QOverload<QList<muint32>>::of(&WorkAreaWidget::signalAddRule), this,
            QOverload<QList<muint32>>::of(&MateTakedAnlyzWidgetMag::onAddRule));
    connect(area, &WorkAreaWidget::signalRuleParamChanged, this, &MateTakedAnlyzWidgetMag::onRuleParamChanged);
    connect(area, &WorkAreaWidget::signalRemoveRule, this, &MateTakedAnlyzWidgetMag::onRemoveRule);
    connect(area, &WorkAreaWidget::signalRemoveAritRule, this, &MateTakedAnlyzWidgetMag::onAritRuleDeleted);
    connect(area, QOverload<muint32>::of(&WorkAreaWidget::signalRoiDeal), this, &MateTakedAnlyzWidgetMag::onRoiDeal);
    connect(area, QOverload<muint32, RuleInfo>::of(&WorkAreaWidget::signalRoiDeal), this,
            &MateTakedAnlyzWidgetMag::onRoiChanged);
    connect(m_statusBar, &StatusBar::signalChangeAGCMode, this, &MateTakedAnlyzWidgetMag::onAgcModeChanged);
    connect(this, &MateTakedAnlyzWidgetMag::signalTempUnitChanged, m_statusBar, &StatusBar::onUpdateTempUnit);
    if (ZoomControlSlider* zoom = bar->zoomSlider())
        connect(zoom, &ZoomControlSlider::signalValueChanged, this, &MateTakedAnlyzWidgetMag::onZoomControlSliderChanged);
    if (auto* registry = applicationManager<MaterialTakedManager>("MaterialTakedManager"))
        connect(registry, &MaterialTakedManager::signalReplaceTakeMaterial, m_materialModel,
                &MainTakedMaterialModel::onReplaceTakeMaterial);
    connect(m_batchAnalyzer, &BatchImgAnalyzer::signalSynOneTakedMaterial, this,
            &MateTakedAnlyzWidgetMag::onSynOneTakedMaterialFinished);
    connect(m_batchAnalyzer, &BatchImgAnalyzer::signalSynFinished, this, &MateTakedAnlyzWidgetMag::onImgParamSynFinished);
    connect(AisrSignalSender::getInstance(), &AisrSignalSender::signalAisrFinish, this,
            &MateTakedAnlyzWidgetMag::onAisrFinish);
    connect(area, &WorkAreaWidget::signalExportTempMetrixCSV, this, &MateTakedAnlyzWidgetMag::onExportTempMetricCSV);
    connect(m_paramModel, &ParamSettingModel::signalCurTempMeaAlgoVerIsLower, this,
            &MateTakedAnlyzWidgetMag::onCurTempMeaAlgoVerIsNotSupport);
    connect(m_paramModel, &ParamSettingModel::signalCurTempMeaAlgoLibIsLower, this,
            &MateTakedAnlyzWidgetMag::onCurTempMeaAlgoLibVerIsLower);
    connect(this, &MateTakedAnlyzWidgetMag::signalRuleSelected, charts, &PublicChartWidget::onRuleSelected);
}

// ---- slots that do nothing ----
void MateTakedAnlyzWidgetMag::onMaterialChanged(QPair<int, int>, QPair<int, int>) {}
void MateTakedAnlyzWidgetMag::onMaterialBatchParseInitEnd(muint32) {}
void MateTakedAnlyzWidgetMag::onMaterialParseFinish(muint32, bool) {}
void MateTakedAnlyzWidgetMag::onCurTempMeaAlgoVerIsNotSupport() {}
void MateTakedAnlyzWidgetMag::onCurTempMeaAlgoLibVerIsLower() {}

} // namespace Tarvik
