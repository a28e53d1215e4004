// The result half of the analysis result dock: the rule, area and temperature-difference
// tables, the warning gears and the diagnosis level.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "app/ui/publicWidget/TempDiffWarnSettingWidget/tempdiffwarnsettingwidget.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultdock.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/AnalysisResult/analysisresultwidgets.h"
#include "core/app/tserver.h"
#include "core/tags/colortags.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>
#include <QTimer>

namespace Tarvik {

namespace {

const char* const kAlarmIcon = ":/Editor/DockWidget/Images/DockWidget/common_alarm.svg";
const char* const kEyeIcon = ":/Editor/Button/Images/Button/common_password_visible.svg";
constexpr int kRowHeight = 20;
// Qt::AlignHCenter is 4 and Qt::AlignVCenter is 128, hence 132. It is kept as a plain int, so each
// use wraps it in Qt::Alignment again.
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter; // 132

// The icons are read from their SVG files once. Every refresh sets them on every value cell
// (a live camera refreshes the tables with each frame): the same icon leaves an unchanged
// cell unchanged, where a new one each time changed every cell and redrew the table.
const QIcon& eyeIcon()
{
    // Built on the first call, when cells are being filled, and not at program load, where a QIcon
    // would be made before the application object.
    static const QIcon icon(QString::fromLatin1(kEyeIcon));
    return icon;
}

QIcon alarmIconIf(bool alarm)
{
    static const QIcon icon(QString::fromLatin1(kAlarmIcon));
    // The empty icon matters as much as the alarm one: cells are reused between refreshes, and
    // setting an empty icon takes the gear off a row that has left the alarm state.
    return alarm ? icon : QIcon();
}

QColor ruleRowColour(bool alarm)
{
    // Opaque red for an alarm, otherwise white at alpha 178 of 255, about 70 percent.
    return alarm ? QColor(255, 0, 0, 255) : QColor(255, 255, 255, 178);
}

QStandardItem* cell(QStandardItemModel* model, int row, int column)
{
    // The result is not null, so callers chain on it without a check. A created item is handed to
    // the model by setItem, which then owns it.
    QStandardItem* item = model->item(row, column);
    if (!item) {
        item = new QStandardItem;
        model->setItem(row, column, item);
    }
    return item;
}

void setTextCell(QStandardItem* item, const QString& text, const QColor& colour)
{
    // The tooltip repeats the text so that a value cut short by a narrow column can still be read
    // in full.
    item->setEditable(false);
    item->setTextAlignment(Qt::Alignment(kCentred));
    item->setForeground(colour);
    item->setText(text);
    item->setToolTip(text);
}

// Column 1, 2 or 3 of a rule row: a value with its text.
void setValueCell(QStandardItem* item, const QString& text, double value, bool alarm)
{
    setTextCell(item, text, ruleRowColour(alarm));
    // Sorting uses this number and not the text: as text "100.0" would come before "20.0".
    item->setData(value, SortValueRole);
    item->setData(eyeIcon(), HoverIconRole);
    item->setIcon(alarmIconIf(alarm));
}

// Makes the model n rows of `columns` items long (rows go or come at the end only).
void resizeRows(QStandardItemModel* model, int n, int columns)
{
    // Going from 7 rows to 4 calls removeRows(4, 3). The rows that stay keep their old text, icons
    // and roles, so the caller has to write each of them again.
    if (model->rowCount() > n)
        model->removeRows(n, model->rowCount() - n);
    while (model->rowCount() < n) {
        // The model takes ownership of the appended items. Filling a row with real items here
        // means that cell() finds them later and has nothing to create.
        QList<QStandardItem*> row;
        for (int c = 0; c < columns; ++c)
            row.append(new QStandardItem);
        model->appendRow(row);
    }
}

void setRowHeights(QTableView* view, int rows)
{
    // Row heights belong to the view and not the model, so this has to run after the rows exist.
    for (int i = 0; i < rows; ++i)
        view->setRowHeight(i, kRowHeight);
}

// Height that shows `rows` rows under the table's header: the header as tall as the style
// draws it with its font (at least the 22 pixels of the form), plus the frame.
int tableHeightFor(const QTableView* view, int rows)
{
    const QHeaderView* header = view->horizontalHeader();
    // The style sheets' fonts and paddings count, also before the table is first shown.
    header->ensurePolished();
    // isVisibleTo asks whether the header would show once the view is shown, so the answer is
    // right even while the dock is still hidden. With 3 rows, a header hint of 18 and a frame of
    // 1, the height is 3 * 20 + 22 + 2 * 1 = 84.
    const int headerHeight = !header->isVisibleTo(view) ? 0 : qMax(22, header->sizeHint().height());
    return rows * kRowHeight + headerHeight + 2 * view->frameWidth();
}

// The area in the settings' area unit and its decimals: 0 mm², 6 m², 7 ft².
QString areaText(double squareMillimetres, int areaUnit)
{
    // The decimals keep one square millimetre visible: it is 0.000001 m², the last of six places,
    // and about 0.0000108 ft², which needs the seventh.
    int decimals = 0;
    if (areaUnit == InternationalSetting::SquareMetre)
        decimals = 6;
    else if (areaUnit == InternationalSetting::SquareFoot)
        decimals = 7;
    return formatNumber(convertArea(squareMillimetres, 0, areaUnit), decimals) + QLatin1Char(' ')
           + areaUnitSymbol(areaUnit);
}

// A value held in the display unit, brought back to Celsius.
double displayToCelsius(double value, int tempUnit)
{
    // Kelvin 300 gives about 26.85 and Fahrenheit 50 gives 18 / 1.7999267578125, about 10.0. A
    // unit other than these two falls through and the value is returned unchanged.
    if (tempUnit == InternationalSetting::Kelvin)
        return value - 273.14990234375;
    if (tempUnit == InternationalSetting::Fahrenheit)
        return (value - 32.0) / 1.7999267578125;
    return value;
}

} // namespace

QColor tempDiffGearColor(double value, const QList<double>& gears)
{
    // Counts the gears that the value reaches, stopping at the first it misses, so the list has to
    // be in ascending order. The 0.001 margin absorbs rounding: with gears 10, 20, 30, 40 a value
    // of 29.9995 still reaches 30, giving k = 3 and yellow.
    int k = 0;
    for (double gear : gears) {
        if (value - gear < -0.001)
            break;
        ++k;
    }
    // Reaching only the first gear is still green, as is an empty gear list, where k stays 0.
    if (k < 2)
        return QColor(2, 191, 15);
    if (k == 2)
        return QColor(33, 150, 243);
    if (k == 3)
        return QColor(255, 204, 0);
    // Four gears or more reached.
    return QColor(250, 50, 57);
}

// ---- set-up ----

void AnalysisResultDock::setupTables()
{
    // 1. Rule table.
    m_ruleModel = new QStandardItemModel(0, 4, this);
    // A view does not take ownership of its delegate, so the dock is made the parent to delete it.
    m_ruleDelegate = new CommonDelegate(this);
    CustomTableView* rules = m_ui.ThermReusltView;
    // The model, with its four columns, has to be set before the header calls below: a resize mode
    // for a single column needs that column to exist.
    rules->setModel(m_ruleModel);
    rules->setItemDelegate(m_ruleDelegate);
    const QStringList headers = {tr("Name"), tr("QIZEhxibNRaGfLpRe"), tr("BKvSIaxQszNcmxCtfJ"), tr("ZdYeZEGPIxoeKEJNMQ")};
    for (int c = 0; c < headers.size(); ++c) {
        auto* item = new QStandardItem(headers[c]);
        item->setToolTip(headers[c]);
        item->setTextAlignment(Qt::Alignment(kCentred));
        m_ruleModel->setHorizontalHeaderItem(c, item);
    }
    QHeaderView* header = rules->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    // Has to follow the call for the whole header, which would put column 0 back to Stretch. Being
    // Fixed, the name column keeps its 93 pixels while the value columns share the rest.
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, 93);
    header->setMinimumHeight(20);
    rules->verticalHeader()->hide();
    // Rows of kRowHeight: below the header's font-derived minimum they would be stretched
    // past the height the table is given.
    rules->verticalHeader()->setMinimumSectionSize(kRowHeight);
    rules->verticalHeader()->setDefaultSectionSize(kRowHeight);
    rules->setSelectionMode(QAbstractItemView::SingleSelection);
    rules->setSelectionBehavior(QAbstractItemView::SelectRows);
    rules->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Header clicks then compare the numbers stored by setRuleRow under this role and not the
    // displayed strings with their unit symbols.
    m_ruleModel->setSortRole(SortValueRole);
    rules->setSortingEnabled(true);
    rules->installEventFilter(this);

    // 2. Temperature-difference table and its menu.
    m_tempDiffModel = new QStandardItemModel(0, 3, this);
    CustomTableView* diffs = m_ui.TempDiffView;
    diffs->setModel(m_tempDiffModel);
    diffs->horizontalHeader()->hide();
    diffs->verticalHeader()->hide();
    // Rows of kRowHeight: below the header's font-derived minimum they would be stretched
    // past the height the table is given.
    diffs->verticalHeader()->setMinimumSectionSize(kRowHeight);
    diffs->verticalHeader()->setDefaultSectionSize(kRowHeight);
    diffs->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    diffs->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    diffs->horizontalHeader()->resizeSection(2, 93);
    // The view then only emits customContextMenuRequested, and the menu itself is opened by
    // onContextMenu.
    diffs->setContextMenuPolicy(Qt::CustomContextMenu);
    diffs->setSelectionMode(QAbstractItemView::SingleSelection);
    diffs->setSelectionBehavior(QAbstractItemView::SelectRows);
    diffs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tempDiffModel->setSortRole(SortValueRole);
    m_tempDiffMenu = new BrixControl::CMenu(diffs);
    m_tempDiffMenu->setObjectName(QStringLiteral("tempDiffMenu"));
    QAction* edit = m_tempDiffMenu->addAction(tr("Edit"));
    edit->setObjectName(QStringLiteral("tempDiffEditAction"));
    QAction* remove = m_tempDiffMenu->addAction(tr("Delete"));
    remove->setObjectName(QStringLiteral("tempDiffDeleteAction"));
    // The slot has one overload with a bool and one without, so the address has to be resolved by
    // hand. triggered passes a bool, which the slot ignores.
    connect(edit, &QAction::triggered, this, QOverload<bool>::of(&AnalysisResultDock::onEditRow));
    connect(remove, &QAction::triggered, this, QOverload<bool>::of(&AnalysisResultDock::onRemoveRow));

    // 3. Diagnosis label and level box.
    m_ui.pDiagnosisResultLabel->setText(tr("TheDiagnosisOrBwMcWbz"));
    m_ui.pDiagnosisResultLabel->setToolTip(tr("TheDiagnosisOrBwMcWbz"));
    BrixControl::CComboBox* levels = m_ui.pDiagnosisResultComboBox;
    levels->setIconSize(QSize(24, 24));
    // The level is stored as item data, so the order of the list is free: updateDiagnosisRow looks
    // an entry up by its level and onDiagnosisResultChanged reads the level back, neither relying
    // on the index.
    const struct
    {
        DIAGNOSE_RESULT level;
        QString text;
        int tag;
    } items[] = {{DIAGNOSE_NOT_DIAGNOSED, tr("DPMFdIVQSpVaXwllsz"), 0},
                 {DIAGNOSE_NORMAL, tr("Normal"), 4},
                 {DIAGNOSE_GENERAL, tr("GeneralDefectsGVRSzKRiok"), 5},
                 {DIAGNOSE_SERIOUS, tr("SeriousDefectHyrpkQThWC"), 3},
                 {DIAGNOSE_EMERGENCY, tr("EmergencyDefectsfovnmUGIeZ"), 2},
                 {DIAGNOSE_PENDING, tr("ToBeDeterminedCyIYoMsUWu"), 6}};
    for (const auto& item : items)
        levels->addItem(QIcon(colorTagIconPath(item.tag)), item.text, int(item.level));

    // 4. Gear row title.
    updateTempDiffTitle();

    // 5. Area table.
    m_areaModel = new QStandardItemModel(0, 2, this);
    CustomTableView* areas = m_ui.pRuleAreaView;
    areas->setModel(m_areaModel);
    areas->horizontalHeader()->hide();
    areas->verticalHeader()->hide();
    // Rows of kRowHeight: below the header's font-derived minimum they would be stretched
    // past the height the table is given.
    areas->verticalHeader()->setMinimumSectionSize(kRowHeight);
    areas->verticalHeader()->setDefaultSectionSize(kRowHeight);
    areas->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    areas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // These rows only show values; there is no selection to keep in step with the other two
    // tables.
    areas->setSelectionMode(QAbstractItemView::NoSelection);
}

// ---- rows ----

void AnalysisResultDock::clearRuleRows()
{
    // Only the rows go. The model's clear() would also drop the columns and the header items made
    // in setupTables.
    m_ruleModel->removeRows(0, m_ruleModel->rowCount());
}

void AnalysisResultDock::clearAreaRows()
{
    m_areaModel->removeRows(0, m_areaModel->rowCount());
}

void AnalysisResultDock::clearTempDiffRows()
{
    m_tempDiffModel->removeRows(0, m_tempDiffModel->rowCount());
    // The table and its label are hidden along with the rows, so no empty heading is left behind.
    m_ui.TempDiffView->hide();
    m_ui.m_pTempDiffLabel->hide();
}

void AnalysisResultDock::setRuleRowCount(int n)
{
    // On a live source the count seldom changes, so the usual refresh stops here and setRuleRow
    // overwrites the cells in place, with no change of layout.
    if (m_ruleModel->rowCount() == n)
        return;
    resizeRows(m_ruleModel, n, 4);
    // Fixed to the full height of its rows, so the table itself needs no vertical scroll bar.
    m_ui.ThermReusltView->setFixedHeight(tableHeightFor(m_ui.ThermReusltView, n));
    setRowHeights(m_ui.ThermReusltView, n);
    // Sorting is offered only where there are two rows or more to put in order.
    m_ui.ThermReusltView->setSortingEnabled(n > 1);
}

void AnalysisResultDock::setRuleRow(int i, const RuleResultRow& row)
{
    // An index outside the model is ignored; without this check cell() would make the model grow
    // to reach it.
    if (i < 0 || i >= m_ruleModel->rowCount())
        return;
    const bool alarm = row.alarm != 0;
    QStandardItem* name = cell(m_ruleModel, i, 0);
    setTextCell(name, row.name, ruleRowColour(alarm));
    // The name cell carries the row's identity: the click handler reads the rule id from column 0
    // whichever column was hit, and ruleRowByName reads the alarm flag back from here.
    name->setData(row.ruleId, ItemIdRole);
    name->setData(row.sortKey, SortValueRole);
    name->setData(alarm, AlarmFlagRole);
    name->setIcon(alarmIconIf(alarm));
    setValueCell(cell(m_ruleModel, i, 1), row.maxText, double(row.maxValue), alarm);
    setValueCell(cell(m_ruleModel, i, 2), row.minText, double(row.minValue), alarm);
    setValueCell(cell(m_ruleModel, i, 3), row.averageText, double(row.averageValue), alarm);
}

void AnalysisResultDock::setAreaRowCount(int n)
{
    // The row work is skipped for an unchanged count, but the height below is set on each call, so
    // a changed frame width is picked up too. The header is hidden and adds nothing: 3 rows with a
    // frame of 1 give 62.
    if (m_areaModel->rowCount() != n) {
        resizeRows(m_areaModel, n, 2);
        setRowHeights(m_ui.pRuleAreaView, n);
    }
    // Every area shown: a table below its rows' height was squeezed under the fields.
    m_ui.pRuleAreaView->setFixedHeight(tableHeightFor(m_ui.pRuleAreaView, m_areaModel->rowCount()));
}

void AnalysisResultDock::fillAreaRows(int n, const QList<RuleResultRow>& rows)
{
    // The loop ends at the smallest of the three limits, so a count larger than the list or the
    // model does no harm.
    for (int i = 0; i < n && i < rows.size() && i < m_areaModel->rowCount(); ++i) {
        const QColor colour = ruleRowColour(false);
        setTextCell(cell(m_areaModel, i, 0), rows[i].name, colour);
        setTextCell(cell(m_areaModel, i, 1), rows[i].areaText, colour);
    }
    // Reads the flag stored by applyAreaCapability, which therefore has to run first, as it does
    // in refreshTables.
    m_ui.pRuleAreaView->setVisible(m_areaMeasureSupported && n > 0);
}

void AnalysisResultDock::setTempDiffRowCount(int n)
{
    // Done before the early return: the model may already hold no rows while the view is still
    // showing.
    if (n == 0)
        m_ui.TempDiffView->hide();
    if (m_tempDiffModel->rowCount() == n)
        return;
    resizeRows(m_tempDiffModel, n, 3);
    setRowHeights(m_ui.TempDiffView, n);
    // The header is hidden, so the limit is the rows alone: 4 rows give 80 pixels.
    m_ui.TempDiffView->setMaximumHeight(n * kRowHeight);
    m_ui.TempDiffView->setSortingEnabled(true);
    m_ui.TempDiffView->setVisible(n > 0);
}

void AnalysisResultDock::setTempDiffRow(int j, const TempDiffRow& row)
{
    if (j < 0 || j >= m_tempDiffModel->rowCount())
        return;
    const QColor colour(row.red, row.green, row.blue);
    QStandardItem* name = cell(m_tempDiffModel, j, 0);
    setTextCell(name, row.name, colour);
    // Click, edit and delete find the rule through this id, not through the row number.
    name->setData(row.id, ItemIdRole);
    setTextCell(cell(m_tempDiffModel, j, 1), row.expression, colour);
    QStandardItem* value = cell(m_tempDiffModel, j, 2);
    setTextCell(value, row.valueText, colour);
    value->setData(double(row.value), SortValueRole);
    // The new value may have moved the selected row to another gear, so its selection colour is
    // written again to follow the text colour.
    if (j == m_selectedTempDiffRow)
        applySelectionStyle(colour);
}

void AnalysisResultDock::applySelectionStyle(const QColor& colour)
{
    // A selected row is drawn in the view's selection colour and not in the item's own foreground,
    // so the gear colour has to go into the style sheet to survive selection. One colour serves
    // the whole view because only one row can be selected. The blue gear gives rgb(33,150,243).
    m_ui.TempDiffView->setStyleSheet(
        QStringLiteral("QTableView{selection-color:rgb(%1,%2,%3);\n selection-background-color:rgba(255,255,255,30)}")
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue()));
}

void AnalysisResultDock::selectRuleRow()
{
    // Without a model or a matching rule the table's present selection is left as it is.
    if (!m_materialModel || !m_materialModel->hasRule(m_selectedRuleId))
        return;
    const QString name = QString::fromStdString(m_materialModel->getRuleInfo(m_selectedRuleId).strName);
    // The row is searched for by its text, because sorting can put a rule at another row than its
    // place in the results. With equal names the first row wins.
    for (int i = 0; i < m_ruleModel->rowCount(); ++i) {
        const QStandardItem* item = m_ruleModel->item(i, 0);
        if (item && item->text() == name) {
            m_ui.ThermReusltView->selectRow(i);
            return;
        }
    }
}

void AnalysisResultDock::setAreaSectionVisible(bool visible)
{
    // The casts give the braced list one element type; without them the range-for could not deduce
    // it from the different widget classes.
    for (QWidget* widget : {m_ui.ruleAreaWidget, static_cast<QWidget*>(m_ui.pRuleAreaLabel), static_cast<QWidget*>(m_ui.pPixelSizeLabel),
                            static_cast<QWidget*>(m_ui.pPixelSizeSpinBox), static_cast<QWidget*>(m_ui.pLengthLabel),
                            static_cast<QWidget*>(m_ui.pLengthDoubleSpinBox), static_cast<QWidget*>(m_ui.pDistanceLable),
                            static_cast<QWidget*>(m_ui.pDistanceDoubleSpinBox)})
        widget->setVisible(visible);
}

void AnalysisResultDock::applyAreaCapability(const MaterialCapability& capability)
{
    // The capability byte is only the default. An entry 23 in the material's own set overrides it
    // both ways: a byte of 1 with an entry that is not enabled ends as unsupported.
    bool supported = capability.byCapability23 != 0;
    if (const TakedMaterial* material = m_materialModel ? m_materialModel->getTakedMaterial() : nullptr) {
        const OndraSDK::ImageCapabilitySet& set = material->getCapabilitySet();
        const auto entry = set.find(23);
        if (entry != set.end())
            supported = entry->second.enabled != 0;
    }
    setAreaSectionVisible(supported);
    m_areaMeasureSupported = supported;
}

void AnalysisResultDock::updateTempDiffTitle()
{
    QString title = tr("TemperatureDifferencUERjilvX");
    // The unit is put in only where the translated title has a %1; arg() on a text without a
    // marker logs a warning.
    if (title.contains(QLatin1String("%1")))
        title = title.arg(temperatureUnitSymbol(int(InternationalSetting().tempUnit())));
    m_ui.TempDiffSettingTitleLabel->setText(title);
    m_ui.TempDiffSettingTitleLabel->setToolTip(title);
    // Taken after setText, so that the hint measures the new title and a longer unit symbol is not
    // cut off.
    m_ui.TempDiffSettingTitleLabel->setMinimumWidth(m_ui.TempDiffSettingTitleLabel->sizeHint().width());
}

void AnalysisResultDock::updateTempDiffGears()
{
    if (!m_materialModel)
        return;
    // The gears are shown as soon as there is a temperature-difference rule, whether or not it has
    // a result yet.
    if (!m_materialModel->getArithmeticRuleInfos().empty()) {
        m_ui.tempDiffWidget->show();
        m_ui.tempDiffSettingWidget->show();
        m_ui.m_pTempDiffWindowWidget->show();
        TempDiffWarnSettingWidget* gears = m_ui.tempDiffSettingWidget;
        // Loading the model's gears must not look like an edit by the user, so the widget is
        // silent meanwhile. With its signals off, onGearTempChanged is called by hand to bring it
        // up to date. The earlier blocking state is restored, not simply switched off.
        const bool blocked = gears->blockSignals(true);
        gears->manager()->setValues(m_materialModel->getGlobalTempParamList());
        gears->onGearTempChanged();
        gears->blockSignals(blocked);
    } else {
        m_ui.tempDiffSettingWidget->hide();
        m_ui.m_pTempDiffWindowWidget->hide();
        m_ui.tempDiffWidget->hide();
    }
}

// ---- refresh ----

RuleResultRow AnalysisResultDock::buildRuleRow(uint32_t id, const RuleResult& result, int tempUnit, int areaUnit)
{
    // Needs a non-null m_materialModel, which its callers check before they get here.
    const QString symbol = QLatin1Char(' ') + temperatureUnitSymbol(tempUnit);
    RuleResultRow row;
    row.name = QString::fromStdString(result.strName);
    row.maxValue = result.fMaxTemp;
    row.maxText = temperatureValueText(result.fMaxTemp, result.iMaxState, tempUnit) + symbol;
    row.minValue = result.fMinTemp;
    row.minText = temperatureValueText(result.fMinTemp, result.iMinState, tempUnit) + symbol;
    row.averageValue = result.fAvgTemp;
    row.averageText = temperatureValueText(result.fAvgTemp, result.iAvgState, tempUnit) + symbol;
    row.areaValue = double(result.llObjectArea);
    // hasRule comes first because a result may have no rule record; such a row gets no area.
    const bool areaRule = m_materialModel->hasRule(id) && m_materialModel->getRuleInfo(id).byOptions[5] != 0;
    // The "--" is also a marker: buildAreaRows and refreshTables leave out rows with this text, so
    // a change here has to be made in both as well.
    row.areaText = areaRule ? areaText(row.areaValue, areaUnit) : QStringLiteral("--");
    row.alarm = result.bAlarm ? 1 : 0;
    row.ruleId = int(id);
    return row;
}

QList<RuleResultRow> AnalysisResultDock::buildAreaRows(int& kept)
{
    InternationalSetting settings;
    const int tempUnit = int(settings.tempUnit());
    const int areaUnit = int(settings.areaUnit());
    QList<RuleResultRow> rows;
    for (const auto& entry : m_materialModel->getRuleResults()) {
        const RuleResultRow row = buildRuleRow(entry.first, entry.second, tempUnit, areaUnit);
        if (row.areaText != QLatin1String("--"))
            rows.append(row);
    }
    // The same number as the list's size, handed out separately for setAreaRowCount and
    // fillAreaRows.
    kept = rows.size();
    return rows;
}

void AnalysisResultDock::onUpdateAreaUnit(InternationalSetting::AreaUnitEnum, InternationalSetting::AreaUnitEnum)
{
    // Both unit arguments are ignored, since buildAreaRows reads the unit from the settings. Only
    // the area table is redone; the temperatures do not depend on this unit.
    if (!m_materialModel || !m_materialModel->getInterface())
        return;
    int kept = 0;
    const QList<RuleResultRow> rows = buildAreaRows(kept);
    setAreaRowCount(kept);
    fillAreaRows(kept, rows);
}

void AnalysisResultDock::refreshTables()
{
    TakedMaterialInterface* face = m_materialModel ? m_materialModel->getInterface() : nullptr;
    // Material type 4 is handled like no material at all: the widgets are reset and the area
    // section is set from an empty capability.
    if (!face || face->materialType() == 4) {
        resetWidgets();
        applyAreaCapability(MaterialCapability{});
        return;
    }
    // Before the tables, because fillAreaRows shows the area view according to the flag set here.
    applyAreaCapability(face->getCapability());
    // Silences the dock's own signals, so that filling widgets is not reported as a user action;
    // the child widgets still emit theirs. A return added between here and the last line would
    // leave the dock silent.
    const bool blocked = blockSignals(true);
    InternationalSetting settings;
    const int tempUnit = int(settings.tempUnit());
    const int areaUnit = int(settings.areaUnit());

    // Every result gets its row, however many (no rows of an earlier material stay).
    const RuleResults results = m_materialModel->getRuleResults();
    setRuleRowCount(int(results.size()));
    QList<RuleResultRow> areaRows;
    int index = 0;
    for (const auto& entry : results) {
        const RuleResultRow row = buildRuleRow(entry.first, entry.second, tempUnit, areaUnit);
        setRuleRow(index++, row);
        if (row.areaText != QLatin1String("--"))
            areaRows.append(row);
    }
    // The count is known only after the loop, since rules without an area are left out: 5 results
    // with 2 area rules give 2 rows.
    setAreaRowCount(areaRows.size());
    fillAreaRows(areaRows.size(), areaRows);

    const ArithmeticRuleResults diffResults = m_materialModel->getArithmeticRuleResults();
    const ArithmeticRuleInfos diffInfos = m_materialModel->getArithmeticRuleInfos();
    setTempDiffRowCount(int(diffResults.size()));
    m_ui.m_pTempDiffLabel->setText(tr("TemperatureDifferencUnitName"));
    // Corrects the visibility set by setTempDiffRowCount, which knows only the number of results;
    // the table needs rules as well. The label needs only the rules.
    m_ui.TempDiffView->setVisible(!diffInfos.empty() && !diffResults.empty());
    m_ui.m_pTempDiffLabel->setVisible(!diffInfos.empty());

    const QList<double> gears = m_materialModel->getGlobalTempParamList();
    const RuleInfos ruleInfos = m_materialModel->getRuleInfos();
    const QString symbol = QLatin1Char(' ') + temperatureUnitSymbol(tempUnit);
    int j = 0;
    for (const auto& entry : diffResults) {
        TempDiffRow row;
        row.id = int(entry.first);
        row.value = entry.second.difference();
        const auto info = diffInfos.find(entry.first);
        if (info != diffInfos.end()) {
            row.name = QString::fromStdString(info->second.strName);
            row.expression = QString::fromStdString(info->second.strExpression);
            // A rule with no expression text of its own gets one built from its record and the
            // other rules.
            if (row.expression.isEmpty())
                row.expression = ruleTemperatureText(info->second, ruleInfos);
        } else {
            // A result without its rule record: the result's own name, no expression.
            row.name = QString::fromStdString(entry.second.strName);
        }
        // The difference is held in the display unit, while the text function is given Celsius
        // together with the unit. 18 in Fahrenheit becomes (18 - 32) / 1.7999267578125, about
        // -7.78: a step on the way to the text, not a difference in Celsius.
        row.valueText = temperatureValueText(float(displayToCelsius(row.value, tempUnit)), entry.second.iValue2, tempUnit)
                        + symbol;
        // Compared without conversion, so the gear list has to be in the same unit as the
        // difference.
        const QColor colour = tempDiffGearColor(row.value, gears);
        row.red = uint8_t(colour.red());
        row.green = uint8_t(colour.green());
        row.blue = uint8_t(colour.blue());
        setTempDiffRow(j++, row);
    }

    // Dropped before selectRuleRow, which would otherwise look for the earlier rule again.
    if (m_materialModel->getChangeType() == 2)
        m_selectedRuleId = 0;
    selectRuleRow();
    updateTempDiffGears();
    updateTempDiffTitle();
    updateDiagnosisRow();
    // Has to come after updateDiagnosisRow, which may just have shown the row; without results
    // there is nothing to diagnose.
    if (results.empty())
        m_ui.pDiagnosisResultWidget->hide();
    blockSignals(blocked);
}

void AnalysisResultDock::updateDiagnosisRow()
{
    // Hidden first, so that each early return below leaves the row in a defined state. It is shown
    // only when mode, material type and launch origin all match.
    m_ui.pDiagnosisResultWidget->hide();
    if (TServer::mode() != 1 || m_materialModel->materialType() != 3 || TServer::launchedFrom() != 0)
        return;
    m_ui.pDiagnosisResultWidget->show();
    const auto* offline = dynamic_cast<const IRTakedMaterial*>(m_materialModel->getTakedMaterial());
    if (!offline)
        return;
    OfflineExtraData data = offline->getOfflineData();
    // A non-zero source picks the manual level: with source 1, manual level 3 and result level 1,
    // the box shows the entry for 3.
    const int level = data.diagnosisSource() != 0 ? data.manualLevel() : data.resultLevel();
    BrixControl::CComboBox* box = m_ui.pDiagnosisResultComboBox;
    // findData gives -1 for a level not in the list, which leaves the box with no current entry.
    box->setCurrentIndex(box->findData(level));
    // Measured after the entry is chosen. A text of 80 pixels in a box 24 high gives 104, so the
    // box may be 154 to 164 wide.
    const int width = QFontMetrics(box->font()).horizontalAdvance(box->currentText()) + box->height();
    box->setMinimumWidth(width + 50);
    box->setMaximumWidth(width + 60);
}

// ---- user actions ----

void AnalysisResultDock::onMouseClickedDeal(QModelIndex index)
{
    const QStandardItem* item = m_ruleModel->item(index.row(), 0);
    if (!item)
        return;
    m_selectedRuleId = item->data(ItemIdRole).toUInt();
    // Emitted before the signals are blocked below, or listeners would not hear of the click.
    emit signalSelectRule(m_selectedRuleId);
    selectRuleRow();
    // Rule and temperature-difference selections exclude each other; onTempDiffMouseClickedDeal
    // does the reverse.
    m_selectedTempDiffRow = -1;
    const bool blocked = blockSignals(true);
    fillRuleNames();
    showRuleParams();
    blockSignals(blocked);
    QPointer<AnalysisResultDock> self(this);
    // Runs once control is back in the event loop, after the names and parameters have been filled
    // in. The context object and the QPointer both keep it from touching a dock deleted meanwhile.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->resizeRuleNameComboBoxWidth();
    });
    resizeRuleNameDropListWidth();
}

void AnalysisResultDock::onTempDiffMouseClickedDeal(QModelIndex index)
{
    const int row = index.row();
    // A left click on the row already selected works as a toggle: the selection goes and -1 is
    // sent, the same value that onAritRuleSelected takes as no rule.
    if (row == m_selectedTempDiffRow && m_ui.TempDiffView->pressedButtons() == Qt::LeftButton) {
        m_ui.TempDiffView->clearSelection();
        m_selectedTempDiffRow = -1;
        emit signalSelectAritRule(-1);
        return;
    }
    m_selectedTempDiffRow = row;
    const QStandardItem* item = m_tempDiffModel->item(row, 0);
    if (!item)
        return;
    // The name cell's foreground is the gear colour given by setTempDiffRow, so the text does not
    // change colour when selected.
    applySelectionStyle(item->foreground().color());
    emit signalSelectAritRule(item->data(ItemIdRole).toInt());
    const bool blocked = blockSignals(true);
    m_selectedRuleId = 0;
    selectRuleRow();
    blockSignals(blocked);
}

void AnalysisResultDock::onAritRuleSelected(const QObject* pSender, mint32 iRuleId)
{
    // Ignores the dock's own selection coming back to it, which would otherwise clear the row just
    // clicked.
    if (!m_materialModel || pSender == this)
        return;
    m_ui.TempDiffView->clearSelection();
    m_selectedTempDiffRow = -1;
    if (iRuleId == -1)
        return;
    int position = 0;
    for (const auto& entry : m_materialModel->getArithmeticRuleInfos()) {
        // Both ids are widened to 64 bits, so a negative id cannot match a large unsigned one. The
        // position in the map is used as the table row, which relies on the rows standing in that
        // order: with ids 2, 5 and 9, id 5 selects row 1.
        if (int64_t(entry.first) == int64_t(iRuleId)) {
            m_ui.TempDiffView->selectRow(position);
            if (const QStandardItem* item = m_tempDiffModel->item(position, 0))
                applySelectionStyle(item->foreground().color());
            m_selectedTempDiffRow = position;
            return;
        }
        ++position;
    }
}

void AnalysisResultDock::onContextMenu(QPoint pos)
{
    // Only the dock with this object name offers the menu; in others the request is ignored.
    if (objectName() != QLatin1String(kPictureDockName))
        return;
    const QModelIndex index = m_ui.TempDiffView->indexAt(pos);
    if (!index.isValid())
        return;
    // Kept for the edit and delete slots, which run while exec is still open. The menu is placed
    // by the cursor because pos is relative to the view.
    m_menuIndex = index;
    m_tempDiffMenu->exec(QCursor::pos());
}

void AnalysisResultDock::onEditRow(bool)
{
    if (!m_materialModel || !m_menuIndex.isValid() || !m_menuIndex.model())
        return;
    if (const QStandardItem* item = m_tempDiffModel->item(m_menuIndex.row(), 0))
        emit signalArithmeticRuleChanged(item->data(ItemIdRole).toUInt());
}

void AnalysisResultDock::onEditRow()
{
    onEditRow(false);
}

void AnalysisResultDock::onRemoveRow(bool)
{
    if (!m_menuIndex.isValid() || !m_menuIndex.model())
        return;
    if (const QStandardItem* item = m_tempDiffModel->item(m_menuIndex.row(), 0))
        emit signalArithmeticRuleDel(item->data(ItemIdRole).toUInt());
}

void AnalysisResultDock::onRemoveRow()
{
    onRemoveRow(false);
}

void AnalysisResultDock::onDiagnosisResultChanged(int)
{
    // While refreshTables sets the box the dock's signals are blocked, so this emit then reaches
    // nobody and only a user's choice is passed on.
    emit signalDiagnosisResultChanged(DIAGNOSE_RESULT(m_ui.pDiagnosisResultComboBox->currentData(Qt::UserRole).toInt()));
}

// ---- rule rows by name ----

bool AnalysisResultDock::removeRuleRowByName(const QString& name)
{
    // Removes the first row of that name only, and returns at once because the row numbers after
    // it have shifted.
    for (int i = 0; i < m_ruleModel->rowCount(); ++i) {
        const QStandardItem* item = m_ruleModel->item(i, 0);
        if (item && item->text() == name) {
            m_ruleModel->removeRow(i);
            return true;
        }
    }
    return false;
}

void AnalysisResultDock::appendRuleRow(const RuleResultRow& row)
{
    QList<QStandardItem*> items;
    // Five cells where refreshTables uses four: appending such a row widens the model by an area
    // column. setRuleRow fills columns 0 to 3 and the fifth is filled here.
    for (int c = 0; c < 5; ++c)
        items.append(new QStandardItem);
    m_ruleModel->appendRow(items);
    const int i = m_ruleModel->rowCount() - 1;
    setRuleRow(i, row);
    QStandardItem* area = items[4];
    setTextCell(area, row.areaText, ruleRowColour(row.alarm != 0));
    area->setData(row.areaValue, SortValueRole);
    area->setData(eyeIcon(), HoverIconRole);
    m_ui.ThermReusltView->setRowHeight(i, kRowHeight);
    // Enabling sorting sorts at once and may move the new row, so i must not be used after this.
    m_ui.ThermReusltView->setSortingEnabled(true);
    m_ui.ThermReusltView->setMinimumSize(269, tableHeightFor(m_ui.ThermReusltView, m_ruleModel->rowCount()));
}

bool AnalysisResultDock::ruleRowByName(const QString& name, RuleResultRow& row) const
{
    // The reverse of setRuleRow and appendRuleRow: texts come from the cells and numbers from the
    // sort role. Without a match the caller's row is left untouched.
    for (int i = 0; i < m_ruleModel->rowCount(); ++i) {
        const QStandardItem* item = m_ruleModel->item(i, 0);
        if (!item || item->text() != name)
            continue;
        // A four-column row has no area cell, so these helpers turn a missing item into an empty
        // text and 0.0.
        const auto text = [&](int c) {
            const QStandardItem* it = m_ruleModel->item(i, c);
            return it ? it->text() : QString();
        };
        const auto value = [&](int c) {
            const QStandardItem* it = m_ruleModel->item(i, c);
            return it ? it->data(SortValueRole).toDouble() : 0.0;
        };
        // Reset first, so that nothing of the caller's earlier content is mixed in.
        row = RuleResultRow();
        row.name = item->text();
        row.ruleId = item->data(ItemIdRole).toInt();
        row.sortKey = item->data(SortValueRole).toInt();
        row.alarm = item->data(AlarmFlagRole).toBool() ? 1 : 0;
        row.maxText = text(1);
        // The value was a float before it was stored as a double, so casting it back loses
        // nothing.
        row.maxValue = float(value(1));
        row.minText = text(2);
        row.minValue = float(value(2));
        row.averageText = text(3);
        row.averageValue = float(value(3));
        row.areaText = text(4);
        row.areaValue = value(4);
        return true;
    }
    return false;
}

} // namespace Tarvik
