/*
 * Keeps four things in step: the table's tick boxes, the row records in m_rows, the count
 * m_selected and the colour pool. setRuleSelections fills them from a sorted copy of the rows and
 * onRuleChanged appends one more; after that a change of a box arrives in
 * onCurveCheckStateChanged, which updates record, pool, count and label. A box finds its record by
 * table row, so the table and m_rows must have the same order. Ticks are written to m_rows at
 * once, not on confirmation, so the caller has to look at the dialog's result before using
 * ruleSelections.
 */
#include "app/ui/PublicChart/View/rulertempcurvecfgdlg.h"

#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpacerItem>
#include <QTableWidget>

#include <algorithm>

namespace publicchartwork {

namespace {
// Rule name, high, low, average. The sum, 392, fits the table's minimum width of 396; the last
// column stretches, so its 93 is not kept.
const int kColumnWidths[] = {111, 94, 94, 93};
const int kRowHeight = 34;
const int kPointRule = 2;

// The tick boxes of the table draw the program's own box pictures on the dark cells.
const char* const kTableStyle =
    "QTableWidget { background-color: rgb(49, 55, 66); color: #FFFFFF; gridline-color: rgb(59, 65, 76); }"
    "QHeaderView::section { background-color: rgb(59, 65, 76); color: #FFFFFF; border: none; height: 34px; }"
    "QWidget#curveCell { background-color: rgb(49, 55, 66); }"
    "QCheckBox::indicator { width: 24px; height: 24px; }"
    "QCheckBox::indicator:unchecked { image: url(:/Editor/Button/Images/Button/common_check_box_nor_l.svg); }"
    "QCheckBox::indicator:checked { image: url(:/Editor/Button/Images/Button/common_check_box_sel_nor_l.svg); }"
    "QCheckBox::indicator:indeterminate { image: "
    "url(:/Editor/Button/Images/Button/common_check_box_halfsel_nor_l.svg); }"
    "QCheckBox::indicator:unchecked:disabled { image: url(:/PublicChart/Images/check_box_disabled.svg); }";

// Returns a reference, so that callers can both test and set the flag. A kind other than high or
// low ends at the average, which is why selectCurve and deselectCurve ask isKind first.
bool& shownFlag(RulerRowData& row, int kind)
{
    return kind == CurveHigh ? row.highShown : kind == CurveLow ? row.lowShown : row.averageShown;
}

int& colourField(RulerRowData& row, int kind)
{
    return kind == CurveHigh ? row.highColour : kind == CurveLow ? row.lowColour : row.averageColour;
}

bool isKind(int kind)
{
    return kind == CurveHigh || kind == CurveLow || kind == CurveAverage;
}
} // namespace

RulerTempCurveCfgDlg::RulerTempCurveCfgDlg(QWidget* parent) : BrixControl::CBaseDialogWithBottom(parent)
{
    initPublicChartViewResources();
    QWidget* form = GetSetUpUiWidget();
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("RulerTempCurveCfgDlg"));
    auto* grid = new QGridLayout(form);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    m_countLabel = new BrixControl::CLabel(form);
    m_countLabel->setObjectName(QStringLiteral("tempSelectedNumLab"));
    grid->addWidget(m_countLabel, 0, 1);
    grid->addItem(new QSpacerItem(14, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    m_table = new QTableWidget(form);
    m_table->setObjectName(QStringLiteral("temperatureSelectionWidget"));
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_table->setMinimumSize(396, 258);
    m_table->setStyleSheet(QLatin1String(kTableStyle));
    grid->addWidget(m_table, 1, 1);
    grid->addItem(new QSpacerItem(14, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);

    setFixedSize(460, 418);
    SetYesAndNoText(QCoreApplication::translate("publicchartwork::RulerTempCurveCfgDlg", "Confirm"), QCoreApplication::translate("publicchartwork::RulerTempCurveCfgDlg", "UndoMerge"));
    SetCloseBtnVisible(true);
    SetTitle(QCoreApplication::translate("publicchartwork::RulerTempCurveCfgDlg", "TemperatureProfileCouzbXimjf"));
    m_countLabel->setText(QCoreApplication::translate("publicchartwork::RulerTempCurveCfgDlg", "TemperatureSelectionRzViXVsB") + QStringLiteral("(0/0)"));

    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setSectionsClickable(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
}

// Has to run before addCheckBoxCell counts the curve, so that m_selected covers just the curves
// already accepted. With a limit of 6 and three rows that show all three curves, the first two
// rows use up the six and the third loses its flags and colours.
void RulerTempCurveCfgDlg::applyLimit(RulerRowData& row, int kind)
{
    if (m_selected >= m_limit && shownFlag(row, kind)) {
        shownFlag(row, kind) = false;
        colourField(row, kind) = 0;
    }
}

void RulerTempCurveCfgDlg::setRuleSelections(const std::vector<RulerRowData>& rows)
{
    m_selected = 0;
    m_table->clearContents();
    m_rows = rows;
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const RulerRowData& a, const RulerRowData& b) { return a.order < b.order; });
    // These are plain pointers to the boxes of the former contents; if they were left in the list,
    // setCheckBoxesEnabled would still reach for them.
    m_keptBoxes.clear();

    m_table->setColumnCount(4);
    const QString headers[] = {QCoreApplication::translate("publicchartwork::RulerTempCurveCfgDlg", "TheRulesgGtxqdma"), QCoreApplication::translate("publicchartwork::RulerTempCurveCfgDlg", "TheHighTemperatureuIEkCsoA"),
                               QCoreApplication::translate("publicchartwork::RulerTempCurveCfgDlg", "TheLowTemperatureDHmGCtpx"), QCoreApplication::translate("publicchartwork::RulerTempCurveCfgDlg", "TheAverageTemperatureLrWRIyq")};
    for (int column = 0; column < 4; ++column) {
        auto* item = new QTableWidgetItem(column == 0 ? QStringLiteral("  ") + headers[0] : headers[column]);
        item->setToolTip(headers[column]);
        if (column == 0)
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_table->setHorizontalHeaderItem(column, item);
        m_table->setColumnWidth(column, kColumnWidths[column]);
    }

    m_table->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        RulerRowData& row = m_rows[static_cast<size_t>(r)];
        m_table->setRowHeight(r, kRowHeight);
        auto* name = new QTableWidgetItem(QStringLiteral("  ") + row.name);
        name->setForeground(Qt::white);
        name->setToolTip(row.name);
        m_table->setItem(r, 0, name);
        // The kind is also the column of its box, so the enumeration has to run from CurveHigh to
        // CurveAverage in the order of the headers.
        for (int kind = CurveHigh; kind <= CurveAverage; ++kind) {
            applyLimit(row, kind);
            const bool enabled = kind == CurveHigh || row.ruleType != kPointRule;
            addCheckBoxCell(r, kind, shownFlag(row, kind), enabled);
        }
    }
    // Done after the loop, because applyLimit has by then set the colours of the dropped curves to
    // 0 and those colours can be given out again.
    rebuildColourPool();
    if (m_selected >= m_limit)
        setCheckBoxesEnabled(false);
    updateSelectedCountLabel();
}

// Appends at the end whatever the row's order value is; sorting happens in setRuleSelections. A
// curve that arrives as shown does not keep its colour: selectCurve replaces it with one from the
// pool, or with 0 if the pool has not been built or has none left.
void RulerTempCurveCfgDlg::onRuleChanged(const RulerRowData& added)
{
    m_rows.push_back(added);
    const int r = static_cast<int>(m_rows.size()) - 1;
    if (m_table->columnCount() < 4)
        m_table->setColumnCount(4);
    m_table->setRowCount(m_table->rowCount() + 1);
    const int tableRow = m_table->rowCount() - 1;
    auto* name = new QTableWidgetItem(QStringLiteral("  ") + added.name);
    name->setForeground(Qt::white);
    m_table->setItem(tableRow, 0, name);
    m_table->setRowHeight(tableRow, kRowHeight);
    for (int kind = CurveHigh; kind <= CurveAverage; ++kind) {
        applyLimit(m_rows[static_cast<size_t>(r)], kind);
        // selectCurve sets the record but not the count; addCheckBoxCell adds to m_selected, so
        // applyLimit sees the new total for the next kind.
        if (shownFlag(m_rows[static_cast<size_t>(r)], kind))
            selectCurve(r, kind);
        addCheckBoxCell(tableRow, kind, shownFlag(m_rows[static_cast<size_t>(r)], kind), true);
    }
    const RulerRowData& row = m_rows[static_cast<size_t>(r)];
    m_pool.markUsed(row.highColour);
    m_pool.markUsed(row.lowColour);
    m_pool.markUsed(row.averageColour);
    if (m_selected >= m_limit)
        setCheckBoxesEnabled(false);
    updateSelectedCountLabel();
}

// Starts from a reset pool, as rebuildColourPool does, so the later of the two calls decides.
// After setRuleSelections the list must therefore also name the colours of the dialog's own rows,
// or takeFreeColour could hand them out a second time.
void RulerTempCurveCfgDlg::markColoursUsed(const QList<int>& colours)
{
    m_poolBuilt = true;
    m_pool.reset();
    for (int colour : colours)
        m_pool.markUsed(colour);
}

int RulerTempCurveCfgDlg::takeFreeColour()
{
    // The pool is empty until it is first rebuilt.
    return m_poolBuilt ? m_pool.takeFree() : 0;
}

void RulerTempCurveCfgDlg::rebuildColourPool()
{
    m_poolBuilt = true;
    m_pool.reset();
    for (const RulerRowData& row : m_rows) {
        m_pool.markUsed(row.highColour);
        m_pool.markUsed(row.lowColour);
        m_pool.markUsed(row.averageColour);
    }
}

void RulerTempCurveCfgDlg::selectCurve(int row, int kind)
{
    const int colour = takeFreeColour();
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !isKind(kind))
        return;
    RulerRowData& data = m_rows[static_cast<size_t>(row)];
    shownFlag(data, kind) = true;
    colourField(data, kind) = colour;
}

void RulerTempCurveCfgDlg::deselectCurve(int row, int kind)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !isKind(kind))
        return;
    RulerRowData& data = m_rows[static_cast<size_t>(row)];
    shownFlag(data, kind) = false;
    // Remembered before the field is cleared, since the pool needs the number to make the colour
    // available for a later tick.
    const int old = colourField(data, kind);
    colourField(data, kind) = 0;
    m_pool.release(old);
}

void RulerTempCurveCfgDlg::addCheckBoxCell(int row, int column, bool ticked, bool enabled)
{
    if (m_table->cellWidget(row, column))
        return;
    if (ticked)
        ++m_selected;
    auto* cell = new QWidget(m_table);
    cell->setObjectName(QStringLiteral("curveCell"));
    auto* shadow = new QGraphicsDropShadowEffect(cell);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(138, 140, 142, 255));
    shadow->setBlurRadius(0);
    cell->setGraphicsEffect(shadow);
    auto* box = new BrixControl::CCheckBox(cell);
    box->setChecked(ticked);
    // The name is the box's address: row 2, column 1 gives temperatureSelectionWidget_2_1_Item,
    // which onCurveCheckStateChanged splits at the underscores into four parts. An underscore in
    // the table's own name would make five, and a click would then leave record and count
    // unchanged.
    box->setObjectName(QStringLiteral("%1_%2_%3_Item").arg(m_table->objectName()).arg(row).arg(column));
    auto* layout = new QHBoxLayout(cell);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(box, 0, Qt::AlignCenter);
    m_table->setCellWidget(row, column, cell);
    // Disabled boxes stay out of the list; otherwise setCheckBoxesEnabled(true) would enable a
    // point rule's low and average boxes as well.
    if (enabled)
        m_keptBoxes.append(box);
    else
        box->setEnabled(false);
    // Connected after setChecked, so the initial tick does not come in as a user's change and get
    // counted twice.
    connect(box, &QCheckBox::stateChanged, this, [this, box](int) { onCurveCheckStateChanged(box); });
}

QLabel* RulerTempCurveCfgDlg::countLabel() const
{
    return m_countLabel;
}

QCheckBox* RulerTempCurveCfgDlg::checkBoxAt(int row, int column) const
{
    QWidget* cell = m_table->cellWidget(row, column);
    return cell ? cell->findChild<QCheckBox*>() : nullptr;
}

void RulerTempCurveCfgDlg::onCurveCheckStateChanged(QCheckBox* box)
{
    const QStringList parts = box->objectName().split(QLatin1Char('_'));
    if (parts.size() == 4) {
        const int row = parts.at(1).toInt();
        const int kind = parts.at(2).toInt();
        if (box->isChecked()) {
            selectCurve(row, kind);
            ++m_selected;
            if (m_selected >= m_limit)
                setCheckBoxesEnabled(false);
        } else {
            // Tested before the count goes down: at 6 of 6 the locked boxes are released and
            // m_selected then becomes 5, while at 5 of 6 there is no lock to lift.
            if (m_selected >= m_limit)
                setCheckBoxesEnabled(true);
            deselectCurve(row, kind);
            --m_selected;
        }
    }
    updateSelectedCountLabel();
}

// Locking passes over ticked boxes, so that the user can still untick one and get below the limit
// again.
void RulerTempCurveCfgDlg::setCheckBoxesEnabled(bool on)
{
    for (QCheckBox* box : qAsConst(m_keptBoxes)) {
        if (on)
            box->setEnabled(true);
        else if (!box->isChecked())
            box->setEnabled(false);
    }
}

void RulerTempCurveCfgDlg::updateSelectedCountLabel()
{
    m_countLabel->setText(QCoreApplication::translate("publicchartwork::RulerTempCurveCfgDlg", "TemperatureSelectionRzViXVsB") +
                          QStringLiteral(" ( %1/%2 )").arg(m_selected).arg(m_limit));
}

} // namespace publicchartwork
