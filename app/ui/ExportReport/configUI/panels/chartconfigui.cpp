/*
 * Builds the panels of the curve chart and the histogram chart from a shared set of rows and
 * writes the choices made there to the chart. Both follow the same path: setupUi builds the form,
 * fills it from the cell and then connects it; a chosen picture is linked to the chart, its rules
 * are read into the rule selector, and a rule is activated there, which leads to the slot that
 * sets the chart's linked rule. They differ in the rules they read from a picture, in the rule
 * they activate after a change of picture and in the histogram's group count. The slots check the
 * form and the cell's type before use, since they may be called when either does not fit.
 */
#include "app/ui/ExportReport/configUI/panels/chartconfigui.h"

#include "app/ui/ExportReport/configUI/panels/mediapanelform.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/curvechartitem.h"
#include "app/ui/ExportReport/reportCell/histogramchartitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>
#include <map>

namespace Tarvik {

namespace {

// The rows both chart forms start with: the title, the size row, the picture and the rule
// selectors.
struct ChartPanelRows
{
    // The pointers do not own the widgets. They are null until build has run, so fillChartRows and
    // linkChosenChartPicture need a built form.
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    WidthAndHeightSettingWidget* pWidthHeightSettingWidget = nullptr;
    RelatedPicSelectWidget* pRelatedPicSelectWidget = nullptr;
    RelatedTempRuleSelectWidget* pRalatedRuleSelectWidget = nullptr;

    void build(QWidget* form, QVBoxLayout* main)
    {
        main->setSpacing(8);
        // The bottom margin is read before the margins are replaced, so that it keeps the style's
        // value while the other three are fixed.
        const int bottom = main->contentsMargins().bottom();
        main->setContentsMargins(8, 20, 8, bottom);
        MediaPanelForm::addTitleRow(form, main, widget, horizontalLayout, pTitleLabel);
        pWidthHeightSettingWidget = FormParts::child<WidthAndHeightSettingWidget>(form, "pWidthHeightSettingWidget");
        // The height limit keeps this row, like the picture row below, from taking up the spare
        // height that belongs to the spacer at the end of the form.
        pWidthHeightSettingWidget->setMaximumHeight(60);
        main->addWidget(pWidthHeightSettingWidget);
        pRelatedPicSelectWidget = FormParts::child<RelatedPicSelectWidget>(form, "pRelatedPicSelectWidget");
        pRelatedPicSelectWidget->setMaximumHeight(60);
        main->addWidget(pRelatedPicSelectWidget);
        pRalatedRuleSelectWidget = FormParts::child<RelatedTempRuleSelectWidget>(form, "pRalatedRuleSelectWidget");
        main->addWidget(pRalatedRuleSelectWidget);
    }
};

QVBoxLayout* chartMainLayout(QWidget* form, const char* name)
{
    // Constructing the layout with the form as parent installs it as the form's own layout, so
    // this must happen once per form and before rows are added.
    auto* layout = new QVBoxLayout(form);
    layout->setObjectName(QString::fromLatin1(name));
    return layout;
}

// Lists the page's picture cells in the selector and shows the chart's linked picture, without
// signals; the rule selector lists the linked picture's rules (through the reader) and shows
// the rule the chart draws. A picture whose rules cannot be read leaves the selector disabled.
template <class Reader>
void fillChartRows(ChartPanelRows& rows, ReportCellItemWithLinkedPic* chart, ReportPageItemObj* page, Reader readRules,
                   int shownRule)
{
    rows.pWidthHeightSettingWidget->setReportCell(chart);
    rows.pWidthHeightSettingWidget->setVisible(true);
    rows.pRelatedPicSelectWidget->setVisible(true);
    // The selector takes a list of QGraphicsItem pointers, so the cells are copied one by one into
    // a list of the base type. Without a page the list stays empty, and setting it still replaces
    // what the selector offered before.
    QList<QGraphicsItem*> cells;
    if (page) {
        for (RadiometricCellItem* cell : page->radiometricCells())
            cells.append(cell);
    }
    rows.pRelatedPicSelectWidget->setPictureCells(cells);
    RadiometricCellItem* linked = chart->linkedCell();
    // The index is searched for after the list is set, since it refers to the new entries. A chart
    // without a linked picture shows no selection, index -1.
    rows.pRelatedPicSelectWidget->setCurrentIndex(
        linked ? rows.pRelatedPicSelectWidget->findData(QVariant::fromValue(linked)) : -1);
    // Without a picture there are no rules to read, so the rule selector stays as the form built
    // it.
    if (!linked)
        return;
    std::map<uint32_t, Rule*> rules;
    // The reader reports through its result whether the picture's rules could be read, and the map
    // is used only on success. The curve panel passes readCurveRules and the histogram panel
    // readHistogramRules, which is the one difference between the two fillings apart from the rule
    // shown.
    if (readRules(linked, rules)) {
        rows.pRalatedRuleSelectWidget->setEnabled(true);
        rows.pRalatedRuleSelectWidget->setRules(rules);
        // A negative shownRule means that the chart draws no rule yet and clears the selection.
        // Any other value is a rule id, not a position: indexOfRule finds its place in the list
        // set on the line above, so the two calls cannot change places.
        rows.pRalatedRuleSelectWidget->setCurrentIndex(
            shownRule < 0 ? -1 : rows.pRalatedRuleSelectWidget->indexOfRule(shownRule));
    } else {
        rows.pRalatedRuleSelectWidget->setEnabled(false);
    }
}

// The picture chosen in the selector, linked to the chart and made the page's current picture;
// null when nothing was linked.
RadiometricCellItem* linkChosenChartPicture(ChartPanelRows& rows, ReportCellItemWithLinkedPic* chart, ReportPageItemObj* page,
                                       int index)
{
    // The page must not be null here; both callers check it first. An entry that holds no picture
    // cell converts to null, and then neither the chart nor the page is touched.
    auto* picture = rows.pRelatedPicSelectWidget->itemData(index).value<RadiometricCellItem*>();
    if (!picture)
        return nullptr;
    chart->setLinkedCell(picture);
    // A picture that is already the page's current one is not set again, which spares the page a
    // change that is none.
    if (page->mainPictureCell() != picture)
        page->setMainPictureCell(picture);
    return picture;
}

bool readCurveRules(RadiometricCellItem* picture, std::map<uint32_t, Rule*>& rules)
{
    // The curve chart's source of rules; the histogram uses the next function. Both have the same
    // signature so that fillChartRows can take either as its reader.
    return picture->collectCurveData(rules);
}

bool readHistogramRules(RadiometricCellItem* picture, std::map<uint32_t, Rule*>& rules)
{
    return picture->collectRuleResults(rules);
}

} // namespace

// The curve chart's form is the shared rows and a spacer. It derives from ChartPanelRows so that
// the panel can hand its whole ui object to the shared functions as rows.
class Ui_CurveChartItemConfig : public ChartPanelRows
{
public:
    QVBoxLayout* verticalLayout = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "CurveChartItemConfig", QSize(400, 300));
        verticalLayout = chartMainLayout(form, "verticalLayout");
        // build needs the main layout, so chartMainLayout runs first; the spacer comes last and
        // pushes the rows to the top.
        build(form, verticalLayout);
        verticalLayout->addItem(new QSpacerItem(20, 213, QSizePolicy::Minimum, QSizePolicy::Expanding));
        retranslateUi(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("CurveChartItemConfig", "CurveChartItemConfig"));
        pTitleLabel->setText(QCoreApplication::translate("CurveChartItemConfig", "LineTemperatureChartCanOSjJE"));
    }
};

// The histogram's form adds the group count below the shared rows. Its spin box accepts the same
// range that onGroupNumberChanged checks, so the two limits have to be changed together.
class Ui_HistogramChartConfigUI : public ChartPanelRows
{
public:
    QVBoxLayout* verticalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* label = nullptr;
    BrixControl::CDoubleSpinBox* pGroupNumEidt = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "HistogramChartConfigUI", QSize(341, 336));
        verticalLayout_2 = chartMainLayout(form, "verticalLayout_2");
        build(form, verticalLayout_2);
        verticalLayout = new QVBoxLayout();
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(6);
        label = FormParts::child<BrixControl::CLabel>(form, "label");
        verticalLayout->addWidget(label);
        pGroupNumEidt = FormParts::child<BrixControl::CDoubleSpinBox>(form, "pGroupNumEidt");
        pGroupNumEidt->setFixedHeight(24);
        pGroupNumEidt->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // No decimals make the box step and show whole numbers, although its value is still a
        // double that onGroupNumberChanged has to turn into an int.
        pGroupNumEidt->setDecimals(0);
        pGroupNumEidt->setMinimum(2.0);
        pGroupNumEidt->setMaximum(64.0);
        verticalLayout->addWidget(pGroupNumEidt);
        verticalLayout_2->addLayout(verticalLayout);
        verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        retranslateUi(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("HistogramChartConfigUI", "HistogramChartConfigUI"));
        pTitleLabel->setText(QCoreApplication::translate("HistogramChartConfigUI", "TemperatureHistogramlLMXYwZN"));
        label->setText(QCoreApplication::translate("HistogramChartConfigUI", "GroupNumberiTRqXMomM"));
    }
};

// ---- CurveChartItemConfigUI ----

CurveChartItemConfigUI::CurveChartItemConfigUI(ReportCellItem* cell) : ConfigUI(cell)
{
}

CurveChartItemConfigUI::~CurveChartItemConfigUI() = default;

void CurveChartItemConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    ui = std::make_unique<Ui_CurveChartItemConfig>();
    ui->setupUi(container);
    // Filling comes before connecting: the other way round, values put into the form could run the
    // slots and be written back to the cell.
    initFromCell();
    initConnections();
}

void CurveChartItemConfigUI::clearUi(QWidget* container)
{
    // The base class gets the container first; dropping the ui object then turns later calls of
    // the slots into no-ops, because they test ui.
    ConfigUI::clearUi(container);
    ui.reset();
}

void CurveChartItemConfigUI::initFromCell()
{
    // The type test is what makes the static_cast below valid; a null or foreign cell leaves the
    // form unfilled.
    if (!cellItem || !cellItem->isTypeOf(CurveChartItem::Type))
        return;
    auto* chart = static_cast<CurveChartItem*>(cellItem);
    // The curve chart is asked for its series rather than for a linked rule: the key of the first
    // series is the rule shown. With a first key of 3 the selector shows rule 3; without a series
    // the value is -1 and nothing is selected.
    const int shownRule = chart->series().empty() ? -1 : int(chart->series().begin()->first);
    fillChartRows(*ui, chart, page, readCurveRules, shownRule);
}

void CurveChartItemConfigUI::initConnections()
{
    connect(ui->pRelatedPicSelectWidget, &RelatedPicSelectWidget::signalPicSelected, this,
            &CurveChartItemConfigUI::onRelatePicSelected);
    connect(ui->pRalatedRuleSelectWidget, &RelatedTempRuleSelectWidget::signalActive, this,
            &CurveChartItemConfigUI::onRelateRuleSelected);
}

void CurveChartItemConfigUI::onRelatePicSelected(int index)
{
    if (!ui || !page || !cellItem || !cellItem->isTypeOf(CurveChartItem::Type))
        return;
    auto* chart = static_cast<CurveChartItem*>(cellItem);
    RadiometricCellItem* picture = linkChosenChartPicture(*ui, chart, page, index);
    if (!picture)
        return;
    std::map<uint32_t, Rule*> rules;
    if (picture->collectCurveData(rules)) {
        ui->pRalatedRuleSelectWidget->setEnabled(true);
        ui->pRalatedRuleSelectWidget->setRules(rules);
        // The new picture has its own rules, so the first in the list is activated instead of
        // looking for the old one. Activating, unlike setting the current index, is what carries
        // the choice on to onRelateRuleSelected.
        ui->pRalatedRuleSelectWidget->activateIndex(0);
    } else {
        ui->pRalatedRuleSelectWidget->setEnabled(false);
    }
}

void CurveChartItemConfigUI::onRelateRuleSelected(int index)
{
    if (!ui)
        return;
    const QVariant rule = ui->pRalatedRuleSelectWidget->itemData(index);
    // An index without an entry gives an invalid QVariant. Without this test toUInt would turn it
    // into 0 and link the chart to a rule nobody chose.
    if (!rule.isValid() || !cellItem || !cellItem->isTypeOf(CurveChartItem::Type))
        return;
    auto* chart = static_cast<CurveChartItem*>(cellItem);
    // The old series goes before the new rule is linked, so that the chart is left with the new
    // rule alone and does not draw it beside the previous one.
    chart->clearSeries();
    chart->setLinkedRule(rule.toUInt());
}

// ---- HistogramChartConfigUI ----

HistogramChartConfigUI::HistogramChartConfigUI(ReportCellItem* cell) : ConfigUI(cell)
{
}

HistogramChartConfigUI::~HistogramChartConfigUI() = default;

void HistogramChartConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    ui = std::make_unique<Ui_HistogramChartConfigUI>();
    ui->setupUi(container);
    initFromCell();
    initConnections();
}

void HistogramChartConfigUI::clearUi(QWidget* container)
{
    ConfigUI::clearUi(container);
    ui.reset();
}

void HistogramChartConfigUI::initFromCell()
{
    if (!cellItem || !cellItem->isTypeOf(HistogramChartItem::Type))
        return;
    auto* chart = static_cast<HistogramChartItem*>(cellItem);
    fillChartRows(*ui, chart, page, readHistogramRules, int(chart->linkedRule()));
    // The value is set before the spin box is connected, so showing the panel does not run
    // onGroupNumberChanged.
    ui->pGroupNumEidt->setValue(chart->groupCount());
}

void HistogramChartConfigUI::initConnections()
{
    connect(ui->pRelatedPicSelectWidget, &RelatedPicSelectWidget::signalPicSelected, this,
            [this](int index) { onRelatePicSelected(index); });
    connect(ui->pRalatedRuleSelectWidget, &RelatedTempRuleSelectWidget::signalActive, this,
            [this](int index) { onRelateRuleSelected(index); });
    // Both signals lead to the same slot: valueChanged follows the box while it is edited,
    // editingFinished comes when the edit ends. If valueChanged has already set 12 groups,
    // editingFinished finds 12 in the chart and changes nothing.
    connect(ui->pGroupNumEidt, &QAbstractSpinBox::editingFinished, this, [this] { onGroupNumberChanged(); });
    connect(ui->pGroupNumEidt, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double) { onGroupNumberChanged(); });
}

void HistogramChartConfigUI::onRelatePicSelected(int index)
{
    if (!ui || !page || !cellItem || !cellItem->isTypeOf(HistogramChartItem::Type))
        return;
    auto* chart = static_cast<HistogramChartItem*>(cellItem);
    RadiometricCellItem* picture = linkChosenChartPicture(*ui, chart, page, index);
    if (!picture)
        return;
    std::map<uint32_t, Rule*> rules;
    if (picture->collectRuleResults(rules)) {
        ui->pRalatedRuleSelectWidget->setEnabled(true);
        ui->pRalatedRuleSelectWidget->setRules(rules);
        // linkedRule is read after linkChosenChartPicture has run, because linking may have given
        // the chart another rule; the selector then activates that rule's entry.
        ui->pRalatedRuleSelectWidget->activateIndex(
            ui->pRalatedRuleSelectWidget->indexOfRule(int(chart->linkedRule())));
    } else {
        ui->pRalatedRuleSelectWidget->setEnabled(false);
    }
}

void HistogramChartConfigUI::onRelateRuleSelected(int index)
{
    if (!ui)
        return;
    const QVariant rule = ui->pRalatedRuleSelectWidget->itemData(index);
    if (!rule.isValid() || !cellItem || !cellItem->isTypeOf(HistogramChartItem::Type))
        return;
    static_cast<HistogramChartItem*>(cellItem)->setLinkedRule(rule.toUInt());
}

void HistogramChartConfigUI::onGroupNumberChanged()
{
    if (!ui)
        return;
    // Adding a half before floor rounds to the nearest whole number: 7.4 becomes 7 and 7.5 becomes
    // 8, where a plain cast would cut both to 7.
    const int count = int(std::floor(ui->pGroupNumEidt->value() + 0.5));
    if (count < 2 || count > 64 || !cellItem || !cellItem->isTypeOf(HistogramChartItem::Type))
        return;
    auto* chart = static_cast<HistogramChartItem*>(cellItem);
    // Setting an equal count is skipped, which also absorbs the second of the two signals that one
    // edit can send.
    if (count == chart->groupCount())
        return;
    chart->setGroupCount(count);
}

} // namespace Tarvik
