/*
 * Runs a panel that shows temperature curves over time, with a title bar, a six-slot legend and an
 * exchangeable chart. Samples and rule changes go into the model held in m_model, to which the
 * chart is attached as an observer. The panel mirrors the model's colours and shown flags in
 * m_rows and builds the legend from those rows. setChartType has to come first, because it creates
 * both chart and model; without a model the data calls leave the panel as it is. A legend rebuild
 * runs syncRuleRows, resetLegend and refreshLegend in that order, and a LegendBatch around it
 * delays the visible change to the end.
 */
#include "app/ui/PublicChart/View/advancedsequencechart.h"

#include "app/ui/PublicChart/View/brokenlinechart.h"
#include "app/ui/PublicChart/View/realtimechart.h"
#include "app/ui/PublicChart/View/rulertempcurvecfgdlg.h"
#include "app/ui/PublicChart/View/rulertempcurveinfdlg.h"
#include "app/ui/PublicChart/View/sequencechartm.h"
#include "app/ui/PublicChart/View/sourcedatamodel.h"
#include "app/ui/PublicChart/View/videoplaychart.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace publicchartwork {

namespace {
const char* const kContext = "publicchartwork::AdvancedSequenceChart";
const char* const kLegendNames[6] = {"DarkBlue", "Red", "Orange", "LightBlue", "Pink", "Yellow"};
// Indexed by the same number that ends a series key: 0 high, 1 low, 2 average. shownOf and
// colourOf use that numbering too, so the order must not change on its own.
const char* const kKindKeys[3] = {"TheHighTemperatureuIEkCsoA", "TheLowTemperatureDHmGCtpx",
                                  "TheAverageTemperatureLrWRIyq"};
// Given to the high curve that appendData switches on by default when that curve has no colour
// yet.
const int kFirstCurveColour = 0x26BDEB;

// Builds one 24 by 24 title bar button, owned by its parent widget. The disabled icon is set
// through a property name, so a misspelt name would compile and simply have no effect.
BrixControl::CIconPushButton* iconButton(QWidget* parent, const char* name, const char* normal, const char* disabled)
{
    auto* button = new BrixControl::CIconPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(24, 24);
    button->setIconSize(QSize(24, 24));
    button->setNormalIcon(QLatin1String(normal));
    button->setProperty("m_disabledIcon", QLatin1String(disabled));
    return button;
}

// Returns a reference so that callers can read and write the flag through one expression. Any
// number other than 0 or 1 ends up at the average, so the range has to be checked beforehand, as
// syncRuleRows does.
bool& shownOf(RulerRowData& row, int number)
{
    return number == 0 ? row.highShown : number == 1 ? row.lowShown : row.averageShown;
}

// Colour counterpart of shownOf with the same numbering. A colour of 0 means that the curve has
// none, and refreshLegend leaves such a curve out.
int& colourOf(RulerRowData& row, int number)
{
    return number == 0 ? row.highColour : number == 1 ? row.lowColour : row.averageColour;
}
} // namespace

// Holds the legend's slots back while its entries are rebuilt (cleared, then filled again):
// the slots change once at the end, and a slot that stays shown is never hidden in between.
class AdvancedSequenceChart::LegendBatch
{
public:
    explicit LegendBatch(AdvancedSequenceChart& panel) : m_panel(panel) { ++m_panel.m_legendBatch; }
    // Batches nest: appendData holds one while refreshCheck may open a second. The count then goes
    // 1, 2, 1, 0 and the slots are updated on the step to 0, provided a call was held back in
    // between.
    ~LegendBatch()
    {
        if (--m_panel.m_legendBatch == 0 && m_panel.m_legendSlotsStale)
            m_panel.showLegendSlots();
    }
    // A copy would lower the counter a second time for a single increase.
    LegendBatch(const LegendBatch&) = delete;
    LegendBatch& operator=(const LegendBatch&) = delete;

private:
    AdvancedSequenceChart& m_panel;
};

AdvancedSequenceChart::AdvancedSequenceChart(QWidget* parent) : QWidget(parent)
{
    initPublicChartViewResources();
    // Registered under the short and the qualified name, because Qt finds the argument type of a
    // queued signal by the name written in the signal's declaration.
    qRegisterMetaType<SelectedCurveMap>("SelectedCurveMap");
    qRegisterMetaType<SelectedCurveMap>("publicchartwork::SelectedCurveMap");
    setupForm();
    // Has to follow setupForm, which creates the slot labels that this call hides.
    resetLegend();
    connect(ui.m_pTempSelectButton, &QPushButton::clicked, this, &AdvancedSequenceChart::onTempSelectBtnClicked);
    connect(ui.exportCurveButton, &QPushButton::clicked, this, &AdvancedSequenceChart::onExportTempCurveBtnClicked);
    connect(ui.m_closeButton, &QPushButton::clicked, this, &AdvancedSequenceChart::signalHideCurve);
}

AdvancedSequenceChart::~AdvancedSequenceChart()
{
    // The chart goes before the model, since deleteChart still calls the model to detach the
    // chart.
    deleteChart();
    delete m_model;
    m_model = nullptr;
}

void AdvancedSequenceChart::setupForm()
{
    // A name given by the host before this point is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AdvancedSequenceChart"));
    resize(795, 485);
    setMinimumSize(115, 132);
    setWindowTitle(QStringLiteral("AdvancedSequenceChart"));
    auto* vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout_2"));
    vertical->setSpacing(6);
    vertical->setContentsMargins(11, 11, 11, 11);

    ui.m_colorWidget = new QWidget(this);
    ui.m_colorWidget->setObjectName(QStringLiteral("m_colorWidget"));
    ui.m_colorWidget->setFixedHeight(24);
    // The title bar's buttons show their 24-pixel icons without the library's padding.
    ui.m_colorWidget->setStyleSheet(QStringLiteral("BrixControl--CIconPushButton { padding: 0; }"));
    auto* titleRow = new QHBoxLayout(ui.m_colorWidget);
    titleRow->setObjectName(QStringLiteral("horizontalLayout_7"));
    titleRow->setSpacing(6);
    titleRow->setContentsMargins(0, 0, 0, 0);
    ui.TempCurveTitle = new QLabel(ui.m_colorWidget);
    ui.TempCurveTitle->setObjectName(QStringLiteral("TempCurveTitle"));
    ui.TempCurveTitle->setFixedSize(212, 20);
    ui.TempCurveTitle->setStyleSheet(
        QStringLiteral("font-family: \"Microsoft YaHei\";\ncolor: #FFFFFF;\nfont-size:12px;"));
    titleRow->addWidget(ui.TempCurveTitle);
    titleRow->addItem(new QSpacerItem(496, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.zoomOutBurtton = iconButton(ui.m_colorWidget, "zoomOutBurtton", ":/Editor/Button/Images/Button/reduce_nor.svg",
                                   ":/Editor/Button/Images/Button/reduce_dis.svg");
    ui.zoomInBurtton = iconButton(ui.m_colorWidget, "zoomInBurtton", ":/Editor/Button/Images/Button/amplify_nor.svg",
                                  ":/Editor/Button/Images/Button/amplify_dis.svg");
    titleRow->addWidget(ui.zoomOutBurtton);
    titleRow->addWidget(ui.zoomInBurtton);
    ui.line = new QFrame(ui.m_colorWidget);
    ui.line->setObjectName(QStringLiteral("line"));
    ui.line->setFrameShape(QFrame::VLine);
    ui.line->setFrameShadow(QFrame::Sunken);
    ui.line->setFixedWidth(1);
    titleRow->addWidget(ui.line);
    ui.exportCurveButton =
        iconButton(ui.m_colorWidget, "exportCurveButton", ":/Editor/Button/Images/Button/export_video_nor.svg",
                   ":/Editor/ToolBar/Images/ToolBar/icon_export_dis.svg");
    ui.m_pTempSelectButton =
        iconButton(ui.m_colorWidget, "m_pTempSelectButton", ":/Editor/Button/Images/Button/common_setting.svg",
                   ":/Editor/Button/Images/Button/common_setting.svg");
    ui.m_closeButton = iconButton(ui.m_colorWidget, "m_closeButton", ":/Editor/Button/Images/Button/common_close_sm.svg",
                                  ":/Editor/Button/Images/Button/common_close_sm.svg");
    titleRow->addWidget(ui.exportCurveButton);
    titleRow->addWidget(ui.m_pTempSelectButton);
    titleRow->addWidget(ui.m_closeButton);
    ui.exportCurveButton->setToolTip(
        QCoreApplication::translate("AdvancedSequenceChart", "Export temperature characteristic values Msg"));
    ui.m_pTempSelectButton->setToolTip(
        QCoreApplication::translate("AdvancedSequenceChart", "TemperatureProfileCouzbXimjf"));
    ui.m_closeButton->setToolTip(QCoreApplication::translate("AdvancedSequenceChart", "Close"));
    ui.zoomInBurtton->setToolTip(QCoreApplication::translate("publicchartwork::AdvancedSequenceChart", "Zoominyicqcthb"));
    ui.zoomOutBurtton->setToolTip(
        QCoreApplication::translate("publicchartwork::AdvancedSequenceChart", "Zoomoutiuyfwlna"));
    vertical->addWidget(ui.m_colorWidget);

    ui.pShowFrame = new QFrame(this);
    ui.pShowFrame->setObjectName(QStringLiteral("pShowFrame"));
    ui.pShowFrame->setFrameShape(QFrame::StyledPanel);
    ui.pShowFrame->setFrameShadow(QFrame::Raised);
    ui.pShowFrame->setStyleSheet(QString());
    auto* frameLayout = new QVBoxLayout(ui.pShowFrame);
    frameLayout->setObjectName(QStringLiteral("verticalLayout"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    ui.pLengendWidget = new QWidget(ui.pShowFrame);
    ui.pLengendWidget->setObjectName(QStringLiteral("pLengendWidget"));
    auto* grid = new QGridLayout(ui.pLengendWidget);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setVerticalSpacing(6);
    const QMargins margins = grid->contentsMargins();
    // Drops the bottom margin so that the legend sits directly on the chart; the other three
    // margins stay as the style gives them.
    grid->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    for (int i = 0; i < 6; ++i) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(6);
        LegendSlot& slot = m_legendSlots[static_cast<size_t>(i)];
        slot.swatch = new QLabel(ui.pLengendWidget);
        slot.swatch->setObjectName(QStringLiteral("m_p%1Label").arg(QLatin1String(kLegendNames[i])));
        slot.swatch->setFixedSize(8, 8);
        slot.text = new QLabel(ui.pLengendWidget);
        slot.text->setObjectName(QStringLiteral("m_p%1LegendLabel").arg(QLatin1String(kLegendNames[i])));
        slot.text->setFixedSize(90, 16);
        slot.text->setStyleSheet(
            QStringLiteral("font-family: \"Microsoft YaHei\";\ncolor: #FFFFFF;\nfont-size:10px;"));
        // Placeholder of the form; replaced before a slot is ever shown.
        slot.text->setText(QStringLiteral("dddd"));
        pair->addWidget(slot.swatch);
        pair->addWidget(slot.text);
        // Fills two rows of three: slot 4, for example, lands in row 1, column 1.
        grid->addLayout(pair, i / 3, i % 3);
    }
    frameLayout->addWidget(ui.pLengendWidget);
    // Serves as the container for the real chart: placeChart later empties it and puts the chart
    // inside.
    ui.m_chartWidget = new BrokenLineChart(ui.pShowFrame);
    ui.m_chartWidget->setObjectName(QStringLiteral("m_chartWidget"));
    ui.m_chartWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ui.m_chartWidget->setMinimumHeight(120);
    frameLayout->addWidget(ui.m_chartWidget);
    ui.m_pHScrollBar = new QScrollBar(Qt::Horizontal, ui.pShowFrame);
    ui.m_pHScrollBar->setObjectName(QStringLiteral("m_pHScrollBar"));
    frameLayout->addWidget(ui.m_pHScrollBar);
    vertical->addWidget(ui.pShowFrame);

    // The zoom buttons keep this starting state until a chart reports its own through
    // signalUpdateZoomBtn.
    ui.zoomOutBurtton->setEnabled(false);
    ui.m_pHScrollBar->hide();
}

// Can be called without a chart: the cast of a null pointer gives null and deleting null does
// nothing. The pointer is cleared afterwards because other methods test m_chart to see whether a
// chart exists.
void AdvancedSequenceChart::deleteChart()
{
    // The model may outlive the chart (clearing the live chart): it must not tell a deleted one.
    if (m_model)
        if (auto* observer = dynamic_cast<CharObserver*>(m_chart))
            m_model->detach(observer);
    delete m_chart;
    m_chart = nullptr;
}

// Replaces chart and model together, so data from the earlier type is not carried over. The old
// chart is deleted before resetLegend, which would otherwise clear the entries of a chart about to
// go. The new chart is configured while m_model is still null, then given the model, and attached
// as an observer last.
void AdvancedSequenceChart::setChartType(const SequenceChartConfig& config)
{
    deleteChart();
    delete m_model;
    m_model = nullptr;
    m_rows.clear();
    resetLegend();
    m_chartType = config.type;
    if (config.type == 1)
        setUpRealTime(config);
    else if (config.type == 2)
        setUpVideoPlay(config);
    else
        m_chart = new SequenceChartM;
    // Undoes the hiding done at the end of reloadData.
    ui.m_chartWidget->show();
    m_model = new SourceDataModel(config.type == 1 ? 216000 : 20000);
    // The new model has its own series count, so the number remembered from the old one no longer
    // applies.
    m_seriesCountSeen = 0;
    m_chart->setDataModel(m_model);
    if (auto* observer = dynamic_cast<CharObserver*>(m_chart))
        m_model->attach(observer);
}

// The chart must not be a child of the container yet, or the loop below would delete it. Both
// callers create it with the panel as parent, and adding it to the layout moves it into the
// container.
void AdvancedSequenceChart::placeChart(AbstractChart* chart, bool vertical)
{
    // An earlier chart's layout and the container's own viewer and timer go.
    QList<QPointer<QObject>> children;
    for (QObject* child : ui.m_chartWidget->children())
        children.append(child);
    for (const QPointer<QObject>& child : children)
        delete child.data();
    // A Qt widget accepts a new layout only after its old one is gone, which is why the children
    // are removed first.
    QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(ui.m_chartWidget))
                                  : static_cast<QBoxLayout*>(new QHBoxLayout(ui.m_chartWidget));
    layout->addWidget(chart);
}

// The cast is unchecked, so the chart passed in must derive from LineChartBase. Qt drops these
// connections when the chart is deleted, so the zoom buttons do not gather stale receivers when
// the type changes.
void AdvancedSequenceChart::connectZoom(AbstractChart* chart)
{
    auto* line = static_cast<LineChartBase*>(chart);
    connect(line, &LineChartBase::signalAddNewCurve, this, &AdvancedSequenceChart::onCurveChanged);
    connect(ui.zoomInBurtton, &QPushButton::clicked, line, &LineChartBase::onZoomIn);
    connect(ui.zoomOutBurtton, &QPushButton::clicked, line, &LineChartBase::onZoomOut);
    connect(line, &LineChartBase::signalUpdateZoomBtn, this, &AdvancedSequenceChart::onUpdateZoomBtn);
}

void AdvancedSequenceChart::setUpRealTime(const SequenceChartConfig& config)
{
    auto* chart = new RealTimeChart(this);
    // Stored before the remaining setup so that panel code reached by a signal from the chart
    // already finds it.
    m_chart = chart;
    placeChart(chart, true);
    chart->setScrollBar(ui.m_pHScrollBar);
    chart->setDescriptionTexts(QString::fromStdString(config.timeTitle), QString::fromStdString(config.temperatureTitle));
    chart->setUnitText(QString::fromStdString(config.unitText));
    connectZoom(chart);
    chart->setRunState(config.runState);
    chart->setUpdateInterval(config.updateInterval);
}

void AdvancedSequenceChart::setUpVideoPlay(const SequenceChartConfig& config)
{
    auto* chart = new VideoPlayChart(this);
    m_chart = chart;
    placeChart(chart, false);
    chart->setUnitText(QString::fromStdString(config.unitText));
    chart->setLineWidth(2);
    connect(chart, &VideoPlayChart::signalMouseRelease, this, &AdvancedSequenceChart::signalMouseRelease);
    connect(chart, &VideoPlayChart::signalChartMouseMove, this, &AdvancedSequenceChart::signalChartMouseMove);
    connect(chart, &VideoPlayChart::signalJumpToFrame, this, &AdvancedSequenceChart::signalJumpToFrame);
    connectZoom(chart);
    chart->setRunState(config.runState);
    chart->setUpdateInterval(config.updateInterval);
}

// Does nothing for the other chart types, so callers need not check the type first.
void AdvancedSequenceChart::scheduleVideoUpdate()
{
    if (m_chartType == 2)
        if (auto* video = dynamic_cast<VideoPlayChart*>(m_chart))
            video->scheduleUpdate();
}

namespace {

// Shared by all panels in the process, not kept for each one.
bool g_recordRuleChanges = false;
std::vector<RuleChange>& recordedRuleChanges()
{
    static std::vector<RuleChange> changes;
    return changes;
}

} // namespace

// Clears the list when switching off as well as on, so the recorded changes have to be read before
// recording is turned off.
void AdvancedSequenceChart::TestControl::record(bool on)
{
    g_recordRuleChanges = on;
    recordedRuleChanges().clear();
}

const std::vector<RuleChange>& AdvancedSequenceChart::TestControl::ruleChanges()
{
    return recordedRuleChanges();
}

// Action 1 registers a rule and action 2 removes it; other actions and empty names are passed
// over. Recording comes before the model check, so changes that arrive without a model are
// recorded too.
void AdvancedSequenceChart::setRuleList(const std::vector<RuleChange>& changes)
{
    if (g_recordRuleChanges)
        recordedRuleChanges().insert(recordedRuleChanges().end(), changes.begin(), changes.end());
    if (!m_model)
        return;
    for (const RuleChange& change : changes) {
        if (change.name.empty())
            continue;
        if (change.action == 1)
            m_model->registerRule(change.name);
        else if (change.action == 2)
            removeRule(change.name);
    }
}

// Uses the model without a check; setRuleList has made sure that it exists. The row is erased here
// because syncRuleRows adds and updates rows but does not drop those whose series have gone.
void AdvancedSequenceChart::removeRule(const std::string& name)
{
    for (int number = 0; number < 3; ++number)
        m_model->removeSeries(makeSeriesKey(name, number));
    const QString rowName = QString::fromStdString(name);
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const RulerRowData& r) { return r.name == rowName; });
    if (row != m_rows.end())
        m_rows.erase(row);
    m_model->updatePlaceholder();
    refreshCheck();
}

// Compares just the number of series, which is cheap enough to do on every append. If it went from
// 3 to 6, the rows and the legend are rebuilt; a colour change alone does not show up here and
// reaches the legend through onCurveChanged or the selection dialog. The model must exist.
void AdvancedSequenceChart::refreshCheck()
{
    const uint64_t count = m_model->seriesValues().size();
    if (count == m_seriesCountSeen)
        return;
    m_seriesCountSeen = count;
    const LegendBatch batch(*this);
    syncRuleRows();
    resetLegend();
    refreshLegend();
}

void AdvancedSequenceChart::appendData(int64_t ms, const SampleRecord& sample)
{
    if (!m_model)
        return;
    // Opened before the sample is stored, so that legend rebuilds triggered from here on are
    // joined into one slot update.
    const LegendBatch batch(*this);
    m_model->appendSample(ms, sample);
    // On the first sample the high curve of one rule is switched on, so that the chart does not
    // start out empty. The rule with order 0 is preferred, otherwise the first row is taken.
    if (m_model->sampleCount() == 1 && !m_rows.empty()) {
        syncRuleRows();
        resetLegend();
        if (!m_rows.empty()) {
            auto chosen = std::find_if(m_rows.begin(), m_rows.end(), [](const RulerRowData& r) { return r.order == 0; });
            if (chosen == m_rows.end())
                chosen = m_rows.begin();
            chosen->highShown = true;
            if (chosen->highColour == 0)
                chosen->highColour = kFirstCurveColour;
            const std::string key = makeSeriesKey(chosen->name.toStdString(), 0);
            // The model must get the same values as the row, because syncRuleRows copies colour
            // and shown flag from the model and would overwrite a change made in the row alone.
            m_model->setSeriesColour(key, chosen->highColour);
            m_model->setSeriesShown(key, true);
            refreshLegend();
            scheduleVideoUpdate();
        }
    }
    refreshCheck();
}

// Here the first sample does not select a curve: when there are no rows yet, they are filled with
// whatever colours and shown flags the model holds.
void AdvancedSequenceChart::appendDataAt(const std::map<int64_t, int>& indexes,
                                         const std::map<int64_t, SampleRecord>& samples)
{
    if (!m_model)
        return;
    const LegendBatch batch(*this);
    m_model->appendSamplesAt(indexes, samples);
    if (m_model->sampleCount() == 1 && m_rows.empty()) {
        syncRuleRows();
        resetLegend();
        if (!m_rows.empty()) {
            refreshLegend();
            scheduleVideoUpdate();
        }
    }
    refreshCheck();
}

// Brings the rows in line with the model, whose series keys have the form name, plus sign, number.
// Existing rows get fresh colours and shown flags but keep the rule type and order they were
// created with.
void AdvancedSequenceChart::syncRuleRows()
{
    if (!m_model)
        return;
    const std::map<std::string, int> colours = m_model->seriesColours();
    for (const auto& entry : colours) {
        const std::string& key = entry.first;
        if (key.empty())
            continue;
        // Searches from the end so that a rule name may itself contain a plus sign: "a+b+2" gives
        // the name "a+b" and the number 2.
        const size_t plus = key.rfind('+');
        if (plus == std::string::npos)
            continue;
        const QString name = QString::fromStdString(key.substr(0, plus));
        bool numeric = false;
        const int number = QString::fromStdString(key.substr(plus + 1)).toInt(&numeric, 10);
        auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const RulerRowData& r) { return r.name == name; });
        RulerRowData fresh;
        const bool isNew = row == m_rows.end();
        // New rows are filled in a local object and appended at the end of the pass, so no
        // reference into m_rows is in use when the vector grows.
        RulerRowData& target = isNew ? fresh : *row;
        if (isNew) {
            fresh.name = name;
            const auto identity = m_model->curveIdentities().find(key);
            if (identity != m_model->curveIdentities().end()) {
                fresh.ruleType = identity->second.ruleType;
                fresh.order = identity->second.order;
            }
        }
        // This check keeps other numbers out of colourOf and shownOf, which would treat them as
        // the average. A key that fails it still leads to a row for its name.
        if (numeric && number >= 0 && number <= 2) {
            const auto shown = m_model->seriesShown().find(key);
            colourOf(target, number) = entry.second;
            shownOf(target, number) = shown != m_model->seriesShown().end() && shown->second != 0;
        }
        if (isNew)
            m_rows.push_back(fresh);
    }
}

void AdvancedSequenceChart::resetLegend()
{
    if (m_chart)
        m_chart->clearCurveEntries();
    m_legendEntries.clear();
    showLegendSlots();
}

// Adds entries without removing earlier ones, so resetLegend has to run first or curves would be
// listed twice. Hidden curves that have a colour are passed on as well, with their flag.
void AdvancedSequenceChart::refreshLegend()
{
    for (RulerRowData& row : m_rows) {
        for (int number = 0; number < 3; ++number) {
            const int colour = colourOf(row, number);
            if (colour == 0)
                continue;
            CurveLegendEntry entry;
            entry.label = row.name + QStringLiteral(" ") + QCoreApplication::translate(kContext, kKindKeys[number]);
            entry.colour = colour;
            const std::string key = makeSeriesKey(row.name.toStdString(), number);
            if (m_model) {
                const auto identity = m_model->curveIdentities().find(key);
                entry.order = identity == m_model->curveIdentities().end() ? 0 : identity->second.order;
            }
            entry.key = QString::fromStdString(key);
            addLegendEntry(entry, shownOf(row, number));
        }
    }
}

// The chart receives each entry, shown or not, while the panel keeps at most six shown ones. With
// seven shown curves the first six in row order are kept, and sorting then arranges just those
// six.
void AdvancedSequenceChart::addLegendEntry(const CurveLegendEntry& entry, bool shown)
{
    if (m_chart)
        m_chart->addCurveEntry(entry, shown);
    if (m_legendEntries.size() >= 6)
        return;
    if (shown) {
        m_legendEntries.push_back(entry);
        std::stable_sort(m_legendEntries.begin(), m_legendEntries.end(),
                         [](const CurveLegendEntry& a, const CurveLegendEntry& b) {
                             // The key settles equal orders, which puts the curves of one rule in
                             // the sequence high, low, average, as their keys end in 0, 1 and 2.
                             return a.order != b.order ? a.order < b.order : a.key < b.key;
                         });
    }
    showLegendSlots();
}

// While a batch is open this only notes that an update is due; the last LegendBatch to close then
// calls it again.
void AdvancedSequenceChart::showLegendSlots()
{
    if (m_legendBatch > 0) {
        m_legendSlotsStale = true;
        return;
    }
    m_legendSlotsStale = false;
    for (size_t i = 0; i < m_legendSlots.size(); ++i) {
        const LegendSlot& slot = m_legendSlots[i];
        const bool used = i < m_legendEntries.size();
        if (used) {
            paintCurveSwatch(slot.swatch, m_legendEntries[i].colour);
            // Skips the label update when the text is the same, as is usual when a rebuild yields
            // the same legend.
            if (slot.text->text() != m_legendEntries[i].label)
                slot.text->setText(m_legendEntries[i].label);
        }
        // No change when the slot is in that state already.
        slot.swatch->setVisible(used);
        slot.text->setVisible(used);
    }
}

// Reached when a chart signals a new curve. It also works without a model: the rows then stay as
// they are and the legend is rebuilt from them.
void AdvancedSequenceChart::onCurveChanged()
{
    const LegendBatch batch(*this);
    syncRuleRows();
    resetLegend();
    refreshLegend();
}

void AdvancedSequenceChart::onTempSelectBtnClicked()
{
    syncRuleRows();
    auto* dialog = new RulerTempCurveCfgDlg(this);
    dialog->setRuleSelections(m_rows);
    // exec runs its own event loop, so samples and rule changes can still arrive and alter m_rows
    // while the dialog is open.
    const int result = dialog->exec();
    const std::vector<RulerRowData> chosen = dialog->ruleSelections();
    delete dialog;
    if (result != QDialog::Accepted || chosen.empty())
        return;
    // Choices are matched by rule name rather than by position, because rows may have been added
    // or removed in the meantime. A rule that has gone is ignored, and one the dialog did not know
    // stays unchanged.
    std::map<QString, RulerRowData> byName;
    for (const RulerRowData& row : chosen)
        byName[row.name] = row;
    // Opened after the dialog has closed; a batch held during exec would freeze the legend for as
    // long as the dialog is open.
    const LegendBatch batch(*this);
    resetLegend();
    for (RulerRowData& row : m_rows) {
        const auto found = byName.find(row.name);
        if (found == byName.end())
            continue;
        RulerRowData& picked = found->second;
        for (int number = 0; number < 3; ++number) {
            // The colour decides whether a kind is taken over: going from 0 to 0x26BDEB copies
            // colour and shown flag, while an equal colour leaves both as they were.
            if (colourOf(picked, number) == colourOf(row, number))
                continue;
            shownOf(row, number) = shownOf(picked, number);
            colourOf(row, number) = colourOf(picked, number);
            if (m_model) {
                const std::string key = makeSeriesKey(row.name.toStdString(), number);
                m_model->setSeriesColour(key, colourOf(row, number));
                m_model->setSeriesShown(key, shownOf(row, number));
            }
        }
    }
    refreshLegend();
    scheduleVideoUpdate();
}

// Collects the shown kinds of each rule under its order: a rule with order 3 showing high and
// average gives 3 with the numbers 0 and 2. Rules without a shown curve are left out, and the
// signal is sent even when the map is empty.
void AdvancedSequenceChart::onExportTempCurveBtnClicked()
{
    SelectedCurveMap selected;
    for (RulerRowData& row : m_rows) {
        std::vector<muint32> numbers;
        for (int number = 0; number < 3; ++number) {
            if (shownOf(row, number))
                numbers.push_back(static_cast<muint32>(number));
        }
        if (!numbers.empty())
            selected[row.order] = numbers;
    }
    emit signalExportTempCurve(selected);
}

void AdvancedSequenceChart::onUpdateZoomBtn(bool bZoomIn, bool bZoomOut)
{
    ui.zoomInBurtton->setEnabled(bZoomIn);
    ui.zoomOutBurtton->setEnabled(bZoomOut);
}

void AdvancedSequenceChart::setTempUnitText(const QString& text)
{
    if (!m_model)
        return;
    if (m_chart)
        m_chart->setUnitText(text);
    // The symbol index and the model's unit number are crossed: symbol 1 becomes unit 2 and symbol
    // 2 becomes unit 1. Any other text selects unit 0.
    int unit = 0;
    if (text == temperatureUnitSymbol(1)) // the Kelvin symbol's text
        unit = 2;
    else if (text == temperatureUnitSymbol(2)) // the Fahrenheit symbol's text
        unit = 1;
    m_model->setUnit(unit);
}

void AdvancedSequenceChart::clearData()
{
    if (!m_model)
        return;
    m_model->clear();
    m_rows.clear();
    resetLegend();
    // The live chart is deleted rather than redrawn, while the model stays. From here until the
    // next setChartType m_chart is null, which is why the other methods test it.
    if (m_chartType == 1) {
        deleteChart();
        return;
    }
    if (!m_chart)
        return;
    if (m_chartType == 2)
        scheduleVideoUpdate();
    else
        m_chart->drawChart();
}

void AdvancedSequenceChart::reloadData()
{
    if (!m_model)
        return;
    // The series are dropped but the sample times remain, unlike in clearData.
    m_model->clearSeriesKeepTimes();
    m_rows.clear();
    m_model->updatePlaceholder();
    if (m_chartType == 2 && isVisible())
        if (auto* video = dynamic_cast<VideoPlayChart*>(m_chart))
            video->setTrackValues(false, 0);
    resetLegend();
    redraw();
    // The container stays hidden until setChartType shows it again.
    ui.m_chartWidget->hide();
}

void AdvancedSequenceChart::setTimeBase(const std::vector<double>& ms)
{
    if (!m_model || !m_chart || ms.empty())
        return;
    m_model->appendSamples(ms);
    // Takes the times as ascending milliseconds: from 2000 to 7000 gives 5.0 seconds, and a single
    // time gives 0. The empty list is turned away above, since front and back need an element.
    m_chart->setDuration((ms.back() - ms.front()) / 1000.0);
}

void AdvancedSequenceChart::redraw()
{
    if (!m_chart)
        return;
    if (m_chartType == 2)
        scheduleVideoUpdate();
    else
        m_chart->drawChart();
}

// Lists a rule once however many of its curves are shown, in row order and not sorted by number.
std::vector<muint32> AdvancedSequenceChart::shownRuleOrders() const
{
    std::vector<muint32> orders;
    for (const RulerRowData& row : m_rows) {
        if (row.highShown || row.lowShown || row.averageShown)
            orders.push_back(row.order);
    }
    return orders;
}

// Without a model the snapshot is returned as constructed, so callers need no check of their own
// before asking.
CurveDataSnapshot AdvancedSequenceChart::currentData() const
{
    CurveDataSnapshot snapshot;
    if (!m_model)
        return snapshot;
    snapshot.values = m_model->displayValues();
    snapshot.sampleTimes = m_model->sampleTimes();
    snapshot.sampleCount = m_model->sampleCount();
    return snapshot;
}

} // namespace publicchartwork
