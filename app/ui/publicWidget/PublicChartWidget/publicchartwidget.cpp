/*
 * Shows the charts of the selected rule in a panel: a selector at the top switches between the
 * histogram page and, for line rules, the curve page. A rule or material change goes through
 * updateChartSelector, which rebuilds the selector entries and may hide the charts;
 * onChartSelectedChanged then turns the page and enables only the model behind it. When a model
 * reports data, a refresh is posted under a key of its own, and the refresh copies the data into
 * the chart widget. Selector index, stack page and model must agree: 0 is the histogram, 1 the
 * curve.
 */
#include "app/ui/publicWidget/PublicChartWidget/publicchartwidget.h"

#include "app/model/chartModel/tempcurvemodel.h"
#include "app/model/chartModel/temphistogrammodel.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/publicWidget/PublicChartWidget/curvewidget.h"
#include "app/ui/publicWidget/PublicChartWidget/freqhistogramwidget.h"
#include "core/posting/posting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <mutex>

// The close icon lives in the analysis widgets' resources; a static library's resource object
// is dropped by the linker unless registered. Q_INIT_RESOURCE must be used outside any namespace.
static void initCloseIconResources()
{
    Q_INIT_RESOURCE(materialtakedanalyze);
}

namespace Tarvik {

namespace {
// Keys for tr() in setEntry. Their text and the context named here must match the translation
// entries, or the key itself is shown.
const char* const kHistogramText = QT_TRANSLATE_NOOP("Tarvik::PublicChartWidget", "RuleTemperatureHistoneEAoyZu");
const char* const kHistogramDescription = QT_TRANSLATE_NOOP("Tarvik::PublicChartWidget", "YZTWVmTrJVqAjvUBFo");
const char* const kCurveText = QT_TRANSLATE_NOOP("Tarvik::PublicChartWidget", "RuleLineTemperatureGNSmJzIvQ");
const char* const kCurveDescription = QT_TRANSLATE_NOOP("Tarvik::PublicChartWidget", "TheTemperatureValueOxiKOuwKg");
const char* const kCloseIcon = ":/Editor/Button/Images/Button/icon_delete_corss_nor.svg";

// Rule types that get a second selector entry for the temperature curve.
bool isLineType(int32_t type)
{
    return type == 3 || type == 8;
}
} // namespace

PublicChartWidget::PublicChartWidget(QWidget* parent) : QWidget(parent)
{
    setupUi();
    // eventFilter keeps the header buttons' width, shows the description and holds back mouse
    // moves, so it must watch these three.
    m_moreInfoBtn->installEventFilter(this);
    m_closeBtn->installEventFilter(this);
    m_chartComboBox->installEventFilter(this);
    m_moreInfoBtn->hide();
    m_labelSpace->hide();
    static std::once_flag once;
    // Several panels may be created, but the resources need registering only once, and before the
    // icon path below is used.
    std::call_once(once, initCloseIconResources);
    QIcon closeIcon;
    closeIcon.addFile(QString::fromLatin1(kCloseIcon), QSize(24, 24), QIcon::Normal, QIcon::Off);
    m_closeBtn->setIcon(closeIcon);
    // The widget set's icon button redraws its icon from its icon paths on every hover and
    // state change; the path keeps the icon there.
    m_closeBtn->setIconSize(QSize(24, 24));
    m_closeBtn->setNormalIcon(QString::fromLatin1(kCloseIcon));
    m_closeBtn->setToolTip(tr("Close"));

    connect(m_curveWidget, &CurveWidget::signalPointBeHover, this, &PublicChartWidget::onPointBeHover);
    connect(m_curveWidget, &CurveWidget::signalPointBeHide, this, &PublicChartWidget::onPointBeHide);
    // activated fires only when the user picks an entry. A setCurrentIndex from code does not fire
    // it, so updateChartSelector calls the slot itself.
    connect(m_chartComboBox, qOverload<int>(&QComboBox::activated), this, &PublicChartWidget::onChartSelectedChanged);
    connect(m_moreInfoBtn, &QPushButton::clicked, this, &PublicChartWidget::showDescription);
    // Closing only hides the panel and reports it; the models keep their enabled state.
    connect(m_closeBtn, &QPushButton::clicked, this, [this] {
        hide();
        emit signalUpDateChartBtn(false);
    });
}

PublicChartWidget::~PublicChartWidget() = default;

void PublicChartWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PublicChartWidget"));
    resize(687, 403);
    setWindowTitle(QCoreApplication::translate("PublicChartWidget", "PublicChartWidget"));
    setAttribute(Qt::WA_StyledBackground, true);

    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(6);
    m_verticalLayout->setContentsMargins(9, 9, 9, 9);

    // Made without a parent; addLayout below hands it to the vertical layout.
    m_headerLayout = new QHBoxLayout();
    m_headerLayout->setObjectName(QStringLiteral("horizontalLayout_5"));
    m_headerLayout->setSpacing(2);

    m_ruleNameLabel = new BrixControl::CLabel(this);
    m_ruleNameLabel->setObjectName(QStringLiteral("m_pRuleNameLabel"));
    m_ruleNameLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_ruleNameLabel->setAutoFillBackground(true);
    m_ruleNameLabel->setFrameShape(QFrame::NoFrame);
    m_ruleNameLabel->setFrameShadow(QFrame::Plain);
    m_ruleNameLabel->setLineWidth(0);
    m_headerLayout->addWidget(m_ruleNameLabel);

    m_chartComboBox = new BrixControl::CComboBox(this);
    m_chartComboBox->setObjectName(QStringLiteral("pChartComboBox"));
    m_chartComboBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_chartComboBox->setMinimumHeight(24);
    m_headerLayout->addWidget(m_chartComboBox);

    m_headerLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_moreInfoBtn = new BrixControl::CIconPushButton(this);
    m_moreInfoBtn->setObjectName(QStringLiteral("m_pMoreInfoBtn"));
    m_moreInfoBtn->setFixedSize(24, 24);
    m_moreInfoBtn->setCheckable(true);
    m_headerLayout->addWidget(m_moreInfoBtn);

    m_closeBtn = new BrixControl::CIconPushButton(this);
    m_closeBtn->setObjectName(QStringLiteral("m_pCloseBtn"));
    m_closeBtn->setFixedSize(24, 24);
    m_closeBtn->setCheckable(true);
    m_headerLayout->addWidget(m_closeBtn);
    m_verticalLayout->addLayout(m_headerLayout);

    m_chartStack = new QStackedWidget(this);
    m_chartStack->setObjectName(QStringLiteral("pChartStackedWidget"));
    m_chartStack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_chartStack->setMinimumHeight(210);
    m_chartStack->setStyleSheet(QString());
    // The stack takes ownership of both pages in addWidget. The order of adding sets the page
    // numbers, which have to match the selector entries.
    m_histogramWidget = new FreqHistogramWidget;
    m_histogramWidget->setObjectName(QStringLiteral("m_pHistogramWidget"));
    m_histogramWidget->setMinimumHeight(200);
    m_chartStack->addWidget(m_histogramWidget);
    m_curveWidget = new CurveWidget;
    m_curveWidget->setObjectName(QStringLiteral("pCurveWidget"));
    m_chartStack->addWidget(m_curveWidget);
    m_chartStack->setCurrentIndex(0);
    m_verticalLayout->addWidget(m_chartStack);

    m_labelSpace = new BrixControl::CLabel(this);
    m_labelSpace->setObjectName(QStringLiteral("labelSpace"));
    m_labelSpace->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Shown instead of the charts: says why there are none rather than leaving the panel blank.
    m_labelSpace->setText(tr("ChartPanelEmptyHint"));
    m_labelSpace->setAlignment(Qt::AlignCenter);
    m_labelSpace->setWordWrap(true);
    // The widget set's muted text colour, readable on the light and the dark panel ground.
    m_labelSpace->setStyleSheet(QStringLiteral("QLabel#labelSpace { color: #7A808A; }"));
    m_verticalLayout->addWidget(m_labelSpace);
}

// A null model is ignored and the current one stays.
void PublicChartWidget::setMaterialModel(MainTakedMaterialModel* model)
{
    if (!model)
        return;
    // Drops an earlier connection to the same model, so setting it twice does not call
    // onDataChanged twice per change.
    disconnect(model, nullptr, this, nullptr);
    m_materialModel = model;
    connect(model, qOverload<const QObject*>(&MainTakedMaterialModel::signalModelDataChanged), this,
            &PublicChartWidget::onDataChanged);
}

// Null is allowed and detaches the panel; refreshHistogramNow then does nothing. Setting the same
// model again returns early and so keeps a single connection.
void PublicChartWidget::setTempHistogramModel(TempHistogramModel* model)
{
    if (model == m_histogramModel)
        return;
    if (m_histogramModel)
        disconnect(m_histogramModel, nullptr, this, nullptr);
    m_histogramModel = model;
    if (model)
        connect(model, &TempHistogramModel::signalDataChanged, this, &PublicChartWidget::onTempHistogramModelDataChanged);
}

void PublicChartWidget::setTempCurveModel(TempCurveModel* model)
{
    if (model == m_curveModel)
        return;
    if (m_curveModel)
        disconnect(m_curveModel, nullptr, this, nullptr);
    m_curveModel = model;
    if (model)
        connect(model, &TempCurveModel::signalDataChanged, this, &PublicChartWidget::onTempCurveDataChanged);
}

// True only if a material is present, its type is not 4 and it reports radiometric capability.
// updateChartSelector relies on this before it uses the model and its interface unchecked.
bool PublicChartWidget::isChartable() const
{
    if (!m_materialModel)
        return false;
    const TakedMaterialInterface* material = m_materialModel->getInterface();
    return material && material->materialType() != 4 && material->getCapability().byRadiometric != 0;
}

// Fills or updates one selector entry. The index must be an existing entry or the next free one,
// because addItem appends: entry 0 has to be set before entry 1.
void PublicChartWidget::setEntry(int index, const QString& textKey, const QString& descriptionKey, const QString& name)
{
    const QString text = tr(textKey.toUtf8().constData()).arg(name);
    if (m_chartComboBox->count() <= index) {
        // addItem keeps the description under Qt::UserRole; the rule id gets a role of its own
        // next to it.
        m_chartComboBox->addItem(text, tr(descriptionKey.toUtf8().constData()));
        m_chartComboBox->setItemData(index, uint(m_currentRuleId), RuleIdRole);
        return;
    }
    // The stored id tells whether the entry belongs to another rule. The description is the same
    // for every rule, so only text and id are replaced.
    if (m_chartComboBox->itemData(index, RuleIdRole).toUInt() != uint(m_currentRuleId)) {
        m_chartComboBox->setItemText(index, text);
        m_chartComboBox->setItemData(index, uint(m_currentRuleId), RuleIdRole);
    }
}

void PublicChartWidget::updateChartSelector(bool force)
{
    // A hidden panel skips the work unless forced; m_selectionReset then stays set for the next
    // update that gets through.
    if (!isVisible() && !force)
        return;
    if (!isChartable()) {
        m_ruleNameLabel->setText(QString());
        m_histogramWidget->clearChart();
        m_chartComboBox->clear();
        // An empty selector offers nothing; it comes back with the charts.
        m_chartComboBox->hide();
        m_chartStack->hide();
        m_ruleNameLabel->hide();
        m_labelSpace->show();
        return;
    }
    m_labelSpace->hide();
    m_chartComboBox->show();
    m_chartStack->show();
    m_ruleNameLabel->show();

    const QString name = QString::fromStdString(m_materialModel->getRuleInfo(uint32_t(m_currentRuleId)).strName);
    const int32_t type = m_materialModel->getInterface()->getRuleType(uint32_t(m_currentRuleId));
    // Read before the entries change, since adding the first or removing the second can move the
    // current index. An empty selector gives -1.
    int index = m_selectionReset ? 0 : m_chartComboBox->currentIndex();
    m_selectionReset = false;

    setEntry(0, QString::fromLatin1(kHistogramText), QString::fromLatin1(kHistogramDescription), name);
    if (isLineType(type))
        setEntry(1, QString::fromLatin1(kCurveText), QString::fromLatin1(kCurveDescription), name);
    else if (m_chartComboBox->count() > 1)
        m_chartComboBox->removeItem(1);

    if (m_materialModel->getChangeType() == 2) {
        // Brings the index into the entries that exist: 1 with a single entry becomes 0, and -1
        // becomes 0.
        index = std::max(0, std::min(index, m_chartComboBox->count() - 1));
        m_chartComboBox->setCurrentIndex(index);
        onChartSelectedChanged(index);
    } else {
        // Removing the curve entry moves the selector to 0 while the stack may still show page 1;
        // the page and the models are then brought in line.
        const int shown = std::max(0, m_chartComboBox->currentIndex());
        if (m_chartStack->currentIndex() != shown)
            onChartSelectedChanged(shown); // the models follow the page
    }

    const QFontMetrics metrics(m_chartComboBox->font());
    // Measured after the selection is final. A text of 150 pixels in a box 24 high gives 194, and
    // equal minimum and maximum fix the width.
    const int width = metrics.boundingRect(m_chartComboBox->currentText()).width() + m_chartComboBox->height() + 20;
    m_chartComboBox->setMinimumWidth(width);
    m_chartComboBox->setMaximumWidth(width);
}

// Works on a hidden panel too. With an empty selector the index is -1 and no model is enabled.
void PublicChartWidget::refreshCurrentChart()
{
    updateChartSelector(true);
    const int index = m_chartComboBox->currentIndex();
    if (index == 0 && m_histogramModel)
        m_histogramModel->setEnabled(true);
    else if (index == 1 && m_curveModel)
        m_curveModel->setEnabled(true);
}

void PublicChartWidget::disableModels()
{
    if (m_histogramModel)
        m_histogramModel->clearEnabled();
    if (m_curveModel)
        m_curveModel->clearEnabled();
}

void PublicChartWidget::postRefreshes()
{
    onTempHistogramModelDataChanged();
    // Only a selector with the histogram entry alone skips the curve; an empty one still asks for
    // both.
    if (m_chartComboBox->count() != 1)
        onTempCurveDataChanged();
}

void PublicChartWidget::resetCharts()
{
    m_histogramWidget->clearChart();
    m_chartStack->setCurrentIndex(0);
    m_chartStack->setMinimumHeight(0);
    // Set before the calls below so that the selector is rebuilt for rule 0, not for the former
    // rule.
    m_currentRuleId = 0;
    postRefreshes();
    updateChartSelector(false);
}

// The unit arguments are not needed: the histogram reads the current unit from the settings each
// time it draws, so a refresh is enough.
void PublicChartWidget::onUpdateTempUnit(InternationalSetting::TempUnitEnum, InternationalSetting::TempUnitEnum)
{
    updateChartSelector(false);
    postRefreshes();
}

void PublicChartWidget::onRuleSelected(const QObject* pSender, uint32_t uRuleId)
{
    // A selection that came from this panel needs no answer and could otherwise go round in a
    // circle.
    if (pSender == this)
        return;
    // Keeps this panel's own signals quiet while the selector is rebuilt. The former state is
    // restored, so a block set by the caller survives.
    const bool blocked = blockSignals(true);
    m_currentRuleId = int(uRuleId);
    m_selectionReset = true;
    updateChartSelector(false);
    blockSignals(blocked);
}

void PublicChartWidget::onDataChanged(const QObject*)
{
    // Only change type 2 starts over with rule 0 and the first chart; it is the same value that
    // makes updateChartSelector apply the reset index.
    if (!m_materialModel || m_materialModel->getChangeType() != 2)
        return;
    m_currentRuleId = 0;
    m_selectionReset = true;
    // An enabled model means its chart is in use, so the selector is then rebuilt even if the
    // panel is hidden.
    const bool anyEnabled = (m_histogramModel && m_histogramModel->isEnabled()) || (m_curveModel && m_curveModel->isEnabled());
    updateChartSelector(anyEnabled);
}

// Turns the page and leaves only that page's model enabled. Either model may be null, and an index
// other than 0 or 1 leaves both as they are.
void PublicChartWidget::onChartSelectedChanged(int index)
{
    m_chartStack->setCurrentIndex(index);
    if (index == 0) {
        if (m_histogramModel)
            m_histogramModel->setEnabled(true);
        if (m_curveModel)
            m_curveModel->clearEnabled();
    } else if (index == 1) {
        if (m_curveModel)
            m_curveModel->setEnabled(true);
        if (m_histogramModel)
            m_histogramModel->clearEnabled();
    }
}

// The object name alone may repeat; the address in hexadecimal keeps the keys of two living panels
// apart, and the prefix separates histogram from curve.
QString PublicChartWidget::histogramRefreshKey() const
{
    return QStringLiteral("PublicChartWidget::refreshHistogram/%1/%2").arg(objectName()).arg(quintptr(this), 0, 16);
}

QString PublicChartWidget::curveRefreshKey() const
{
    return QStringLiteral("PublicChartWidget::refreshCurve/%1/%2").arg(objectName()).arg(quintptr(this), 0, 16);
}

void PublicChartWidget::onTempHistogramModelDataChanged()
{
    // The posted function may outlive the panel, so it holds a QPointer, which turns null when the
    // panel is destroyed, instead of a bare this.
    QPointer<PublicChartWidget> self(this);
    execOnMainLatest(histogramRefreshKey(), [self] {
        if (self)
            self->refreshHistogramNow();
    }, true);
}

void PublicChartWidget::onTempCurveDataChanged()
{
    QPointer<PublicChartWidget> self(this);
    execOnMainLatest(curveRefreshKey(), [self] {
        if (self)
            self->refreshCurveNow();
    }, true);
}

void PublicChartWidget::refreshHistogramNow()
{
    if (!m_histogramModel)
        return;
    QList<int> samples;
    // A failed copy leaves the present chart as it is.
    if (!m_histogramModel->copyRuleData(samples))
        return;
    // Written through the reference rather than with setSamples, because setSamples would not
    // redraw for an empty list.
    m_histogramWidget->samples() = samples;
    m_histogramWidget->updateChart();
    const std::vector<uint32_t>& colours = m_histogramModel->colours();
    if (colours.empty())
        return;
    // The colours lie flat, ten per group. Only whole groups that are present count, so 95 colours
    // give at most 9 groups and no read goes past the end; bars beyond that use the plain colour.
    const int groups = std::min(m_histogramModel->groupCount(), int(colours.size() / 10));
    QList<QList<int>> gradients;
    for (int g = 0; g < groups; ++g) {
        QList<int> list;
        for (int k = 0; k < 10; ++k)
            list.append(int(colours[size_t(g * 10 + k)] & 0xFFFFFFu));
        gradients.append(list);
    }
    m_histogramWidget->barGradients() = gradients;
    m_histogramWidget->updateChart();
}

void PublicChartWidget::refreshCurveNow()
{
    if (!m_curveModel)
        return;
    // The shared pointer keeps the samples alive while they are copied. Null or empty data leaves
    // the former curve on screen.
    const std::shared_ptr<std::vector<int32_t>> data = m_curveModel->curveData();
    if (!data || data->empty())
        return;
    CurveSeries series;
    series.samples.assign(data->begin(), data->end());
    series.colour = QColor(255, 0, 0, 255);
    m_curveWidget->setCurve(series);
}

// Adds the current rule id, which the curve widget does not know, and passes the sample number on
// unchanged.
void PublicChartWidget::onPointBeHover(uint32_t iIndexOfPointInLine)
{
    emit signalPointInLineBeHovered(m_currentRuleId, iIndexOfPointInLine);
}

void PublicChartWidget::onPointBeHide()
{
    emit signalPointBeHiden(m_currentRuleId);
}

void PublicChartWidget::showDescription()
{
    // With an empty selector currentData is invalid and the text comes out empty.
    const QString text = m_chartComboBox->currentData(DescriptionRole).toString();
    BrixControl::CToolTip::showText(m_moreInfoBtn->mapToGlobal(QPoint(0, 0)), text, m_moreInfoBtn);
}

// Returns true only for mouse moves over the selector, which therefore never reach it; the other
// events go on to their widget after any handling here.
bool PublicChartWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The sheet takes the header buttons' fixed width away: in a narrow panel the close
    // button was squeezed to a few pixels. They keep their 24.
    if ((watched == m_moreInfoBtn || watched == m_closeBtn) &&
        (event->type() == QEvent::Show || event->type() == QEvent::StyleChange))
        static_cast<QWidget*>(watched)->setMinimumWidth(24);
    if (watched == m_moreInfoBtn && event->type() == QEvent::ToolTip)
        showDescription();
    else if (watched == m_chartComboBox && event->type() == QEvent::MouseMove)
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace Tarvik
