/*
 * Builds and drives the settings panels of three report tables: device information, biology
 * information and summary. Each setupUi creates the rows, fills them from the edited table and
 * only then connects their signals, so this first fill is not taken for user input. A pressed
 * table cell arrives in onTableCellSelected, which loads its text into an edit row and remembers
 * its position. When the edit is finished, a slot writes the text back to that remembered
 * position, not to whatever the table has selected by then. Each clearUi drops the widget
 * pointers, and the handlers that may run without a form test one of them first.
 */
#include "app/ui/ExportReport/configUI/panels/infoconfigui.h"

#include "app/ui/ExportReport/configUI/panels/tablepanelform.h"
#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/fieldchecklists.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/texteditwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/reportCell/biologyinfoitem.h"
#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"

#include <QGridLayout>
#include <QtGlobal>

namespace Tarvik {

namespace {

// The text of a grid cell; empty outside the grid.
QString infoPanelCellText(const TableUnitItem* table, int row, int column)
{
    // Role 0 is Qt's display role. An invalid QVariant converts to an empty string, so callers
    // need no range check before reading.
    return table->cellData(row, column, 0).toString();
}

// Writes and fits the text of the grid cell; a position outside the grid changes nothing.
void writeInfoPanelCell(TableUnitItem* table, int row, int column, const QString& text)
{
    // With 3 rows, rows 0 to 2 pass. The title cell position (-1, -1) is turned away here too, so
    // callers can hand over a remembered position unchecked.
    if (row < 0 || row >= table->rowCount() || column < 0 || column >= table->columnCount())
        return;
    // A position inside the counts may still have no text cell; then nothing is written.
    if (TableTextCellItem* cell = table->grid()->cellAt(row, column)) {
        cell->setText(text);
        // Fitting has to follow setText, because it must work on the new text.
        cell->fitText();
    }
}

} // namespace

// ---- device information ----

DeviceInfoConfigUI::DeviceInfoConfigUI(DeviceInfoItem* cell) : ConfigUIForTable(cell)
{
}

int DeviceInfoConfigUI::editedCellType() const
{
    return DeviceInfoItemTypeId;
}

// Null both when there is no edited cell and when it is of another kind, so each caller tests the
// result before use.
DeviceInfoItem* DeviceInfoConfigUI::deviceTable() const
{
    return dynamic_cast<DeviceInfoItem*>(editedCell());
}

void DeviceInfoConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    // Starts from an empty form, so no pointer from an earlier build outlives it. With a null
    // container the old form stays untouched.
    m_ui = Ui_DeviceInfoConfigUI();
    QVBoxLayout* layout = TablePanelForm::start(container, "DeviceInfoConfigUI", QSize(455, 534),
        QCoreApplication::translate("DeviceInfoConfigUI", "DeviceInfoConfigUI"));
    m_ui.verticalLayout = layout;
    m_ui.pTitleLabel = TablePanelForm::addTitle(
        container, layout, QCoreApplication::translate("DeviceInfoConfigUI", "DeviceInformationUniCPdiJPSv"), 8);
    m_ui.widthAndHeightWgt = TablePanelForm::addRow<WidthAndHeightSettingWidget>(container, layout, "widthAndHeightWgt");
    m_ui.pFontStyleWidget = TablePanelForm::addRow<FontStyleWidget>(container, layout, "pFontStyleWidget");
    m_ui.alignSettingWgt = TablePanelForm::addRow<AlignSettingWidget>(container, layout, "alignSettingWgt");
    m_ui.line = TablePanelForm::addLine(container, layout);
    m_ui.relatedSelector = TablePanelForm::addRow<RelatedPicSelectWidget>(container, layout, "relatedSelector");
    m_ui.deviceWgt = TablePanelForm::addRow<DeviceInfoWgt>(container, layout, "deviceWgt");
    m_ui.unitCellWgt = TablePanelForm::addRow<UnitCellWidget>(container, layout, "unitCellWgt");
    TablePanelForm::addBottomSpacer(layout);
    TablePanelForm::finish(container);
    initFromCell();
    initConnections();
}

// After this unitCellWgt is null, which makes a later cell press or finished edit return before it
// touches a deleted row.
void DeviceInfoConfigUI::clearUi(QWidget* container)
{
    ConfigUIForTable::clearUi(container);
    m_ui = Ui_DeviceInfoConfigUI();
}

// Puts the panel in table mode: the field checklist is visible and the single cell editor hidden.
// onTableCellSelected does the reverse.
void DeviceInfoConfigUI::initFromCell()
{
    DeviceInfoItem* table = deviceTable();
    if (!table)
        return;
    fillAlignment(m_ui.alignSettingWgt);
    fillFont(m_ui.pFontStyleWidget);
    fillSize(m_ui.widthAndHeightWgt);
    // Not connected yet: the table is not changed.
    m_ui.deviceWgt->setItemStates(table->visibleFields());
    m_ui.deviceWgt->show();
    m_ui.unitCellWgt->hide();
    // The picture selector is filled only if the page holds at least one radiometric cell. The
    // biology panel fills its selector without this test.
    if (page && !page->radiometricCells().isEmpty())
        fillRelatedPicture(m_ui.relatedSelector);
}

void DeviceInfoConfigUI::initConnections()
{
    // These two connections are matched by signature text at run time. Renaming the signal or
    // slot, or changing a parameter type, still compiles but leaves the row without effect apart
    // from a Qt warning.
    connect(m_ui.deviceWgt, SIGNAL(signalItemStateChanged(int, bool)), this, SLOT(onButtonGrpToggled(int, bool)));
    connect(m_ui.unitCellWgt, SIGNAL(signalEditFinished(const QString&)), this,
            SLOT(onUnitCellEditFinished(const QString&)));
    connect(m_ui.alignSettingWgt, &AlignSettingWidget::signalAlignmentChanged, this,
            &DeviceInfoConfigUI::onAlignmentChanged);
    connect(m_ui.relatedSelector, &RelatedPicSelectWidget::signalPicSelected, this,
            &DeviceInfoConfigUI::onRelatedPicChanged);
    connect(m_ui.pFontStyleWidget, &FontStyleWidget::signalFontChanged, this, &DeviceInfoConfigUI::onFontChanged);
}

void DeviceInfoConfigUI::onTableCellSelected(int row, int column)
{
    DeviceInfoItem* table = deviceTable();
    if (!table) {
        qWarning("deviceItem is nullptr");
        return;
    }
    // Columns 1 and 3 hold values, and the column to the left of each holds its label. A press on
    // (2, 3) takes the title from (2, 2) and the text from (2, 3). A label or the title cell
    // leaves the panel as it is.
    if (column != 1 && column != 3)
        return;
    if (!m_ui.unitCellWgt)
        return;
    m_ui.unitCellWgt->setTitle(infoPanelCellText(table, row, column - 1));
    m_ui.unitCellWgt->setText(infoPanelCellText(table, row, column));
    // The position is kept in the edit row itself, and onUnitCellEditFinished reads it back from
    // there. It must change together with the text shown, or an edit would land in another cell.
    m_ui.unitCellWgt->cellRow = row;
    m_ui.unitCellWgt->cellColumn = column;
    m_ui.unitCellWgt->show();
    m_ui.relatedSelector->hide();
    m_ui.deviceWgt->hide();
}

// Leaves the rows as they are, so an open cell editor stays open. The other two panels fill their
// rows again here.
void DeviceInfoConfigUI::refreshUi()
{
}

// Writes the text twice: into the grid cell for display, then into the table's own store under a
// field number.
void DeviceInfoConfigUI::onUnitCellEditFinished(const QString& qstr)
{
    if (!m_ui.unitCellWgt)
        return;
    const int row = m_ui.unitCellWgt->cellRow;
    const int column = m_ui.unitCellWgt->cellColumn;
    DeviceInfoItem* table = deviceTable();
    if (!table) {
        qWarning("deviceItem is nullptr");
        return;
    }
    writeInfoPanelCell(table, row, column, qstr);
    // Only a value column names a field; any other position stores nothing.
    if (row < 0 || (column != 1 && column != 3))
        return;
    // Each row carries two fields, numbered from left to right. Row 2 gives field 4 for column 1
    // and field 5 for column 3.
    table->setUnitCellText(2 * row + (column == 3 ? 1 : 0), qstr);
}

void DeviceInfoConfigUI::onButtonGrpToggled(int id, bool check)
{
    DeviceInfoItem* table = deviceTable();
    if (!table) {
        qWarning("deviceItem is nullptr");
        return;
    }
    // The id is passed on unchanged, so the checklist and the table must number the fields alike.
    table->setFieldVisible(id, check);
}

void DeviceInfoConfigUI::onAlignmentChanged(int iAlignment)
{
    ConfigUIForTable::onAlignmentChanged(iAlignment);
}

void DeviceInfoConfigUI::onRelatedPicChanged(int iIndex)
{
    onRelatedPictureSelected(iIndex);
}

void DeviceInfoConfigUI::onFontChanged(FontChangeType enumFontChangedType, const QVariant& var)
{
    ConfigUIForTable::onFontChanged(enumFontChangedType, var);
}

// ---- biology information ----

BiologyInfoConfigUI::BiologyInfoConfigUI(BiologyInfoItem* cell) : ConfigUIForTable(cell)
{
}

int BiologyInfoConfigUI::editedCellType() const
{
    return BiologyInfoItemTypeId;
}

void BiologyInfoConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    m_ui = Ui_BiologyInfoConfigUI();
    FormParts::startForm(container, "BiologyInfoConfigUI", QSize(400, 300));
    container->setWindowTitle(QCoreApplication::translate("BiologyInfoConfigUI", "BiologyInfoConfigUI"));
    // Constructing the grid with the container as parent installs it as the container's layout,
    // and the container then owns it.
    auto* grid = new QGridLayout(container);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    // setSpacing sets both directions, so the vertical value must come after it. In the other
    // order the 20 would be overwritten by 6.
    grid->setVerticalSpacing(20);
    m_ui.gridLayout = grid;
    m_ui.pTitleLabel = FormParts::child<BrixControl::CLabel>(container, "pTitleLabel");
    m_ui.pTitleLabel->setText(QCoreApplication::translate("BiologyInfoConfigUI", "UvIQqCMPuAKuYfvQDd"));
    grid->addWidget(m_ui.pTitleLabel, 0, 0);
    m_ui.pWidthHeightSettingWidget = FormParts::child<WidthAndHeightSettingWidget>(container, "pWidthHeightSettingWidget");
    grid->addWidget(m_ui.pWidthHeightSettingWidget, 2, 0);
    m_ui.pRelatedPicSelectWidget = FormParts::child<RelatedPicSelectWidget>(container, "pRelatedPicSelectWidget");
    grid->addWidget(m_ui.pRelatedPicSelectWidget, 3, 0);
    m_ui.pAlignSettingWidget = FormParts::child<AlignSettingWidget>(container, "pAlignSettingWidget");
    grid->addWidget(m_ui.pAlignSettingWidget, 4, 0);
    m_ui.pTextEditWidget = FormParts::child<TextEditWidget>(container, "pTextEditWidget");
    grid->addWidget(m_ui.pTextEditWidget, 5, 0);
    // The expanding spacer takes the spare height below the last row, which keeps the rows
    // together at the top.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
    TablePanelForm::finish(container);
    initFromCell();
    initConnections();
}

void BiologyInfoConfigUI::clearUi(QWidget* container)
{
    ConfigUIForTable::clearUi(container);
    m_ui = Ui_BiologyInfoConfigUI();
}

void BiologyInfoConfigUI::initFromCell()
{
    // gridLayout stands for the whole form: it is null before setupUi and after clearUi, so a
    // refreshUi at those times does nothing.
    if (!editedTable() || !m_ui.gridLayout)
        return;
    fillSize(m_ui.pWidthHeightSettingWidget);
    m_ui.pRelatedPicSelectWidget->show();
    // With a page the selector lists its pictures (also none) and shows the linked one.
    fillRelatedPicture(m_ui.pRelatedPicSelectWidget);
    fillAlignment(m_ui.pAlignSettingWidget);
    m_ui.pTextEditWidget->hide();
}

void BiologyInfoConfigUI::initConnections()
{
    connect(m_ui.pAlignSettingWidget, &AlignSettingWidget::signalAlignmentChanged, this,
            &BiologyInfoConfigUI::onAlignmentChanged);
    connect(m_ui.pTextEditWidget, &TextEditWidget::signalEditFinished, this,
            &BiologyInfoConfigUI::onCellContentEditFinished);
    connect(m_ui.pRelatedPicSelectWidget, &RelatedPicSelectWidget::signalPicSelected, this,
            &BiologyInfoConfigUI::onRelatePicSelected);
}

// Switches to cell mode, where only the text row remains. Unlike in the device panel, any position
// is accepted here; one outside the grid shows empty text.
void BiologyInfoConfigUI::onTableCellSelected(int row, int column)
{
    TableUnitItem* table = editedTable();
    if (!table || !m_ui.gridLayout)
        return;
    m_ui.pWidthHeightSettingWidget->hide();
    m_ui.pRelatedPicSelectWidget->hide();
    m_ui.pAlignSettingWidget->hide();
    m_ui.pTextEditWidget->show();
    m_selectedRow = row;
    m_selectedColumn = column;
    m_ui.pTextEditWidget->setText(infoPanelCellText(table, row, column));
}

void BiologyInfoConfigUI::refreshUi()
{
    initFromCell();
}

void BiologyInfoConfigUI::onAlignmentChanged(int iAlignment)
{
    ConfigUIForTable::onAlignmentChanged(iAlignment);
}

void BiologyInfoConfigUI::onCellContentEditFinished(const QString& strText)
{
    // The range is tested at the time of writing, not of the press. If the table has lost the
    // remembered row since then, the edit is dropped.
    if (TableUnitItem* table = editedTable())
        writeInfoPanelCell(table, m_selectedRow, m_selectedColumn, strText);
}

void BiologyInfoConfigUI::onRelatePicSelected(int index)
{
    onRelatedPictureSelected(index);
}

// ---- summary ----

SummaryItemConfigUI::SummaryItemConfigUI(SummaryItem* cell) : ConfigUIForTable(cell)
{
}

int SummaryItemConfigUI::editedCellType() const
{
    return SummaryItemTypeId;
}

SummaryItem* SummaryItemConfigUI::summaryTable() const
{
    return dynamic_cast<SummaryItem*>(editedCell());
}

void SummaryItemConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    m_ui = Ui_SummaryItemConfigUI();
    QVBoxLayout* layout = TablePanelForm::start(container, "SummaryItemConfigUI", QSize(387, 539),
        QCoreApplication::translate("SummaryItemConfigUI", "SummaryItemConfigUI"));
    m_ui.verticalLayout = layout;
    m_ui.pTitleLabel = TablePanelForm::addTitle(
        container, layout, QCoreApplication::translate("SummaryItemConfigUI", "TableCellConfiguratiPWVJZGgS"), 8);
    m_ui.pFontStyleWidget = TablePanelForm::addRow<FontStyleWidget>(container, layout, "pFontStyleWidget");
    m_ui.alignSettingWgt = TablePanelForm::addRow<AlignSettingWidget>(container, layout, "alignSettingWgt");
    m_ui.unitCellWgt = TablePanelForm::addRow<UnitCellWidget>(container, layout, "unitCellWgt");
    TablePanelForm::addBottomSpacer(layout, 472);
    TablePanelForm::finish(container);
    initFromCell();
    initConnections();
}

void SummaryItemConfigUI::clearUi(QWidget* container)
{
    ConfigUIForTable::clearUi(container);
    m_ui = Ui_SummaryItemConfigUI();
}

void SummaryItemConfigUI::initFromCell()
{
    // Here verticalLayout tells whether the form exists. The cell's type is compared instead of
    // casting, as only base class helpers are used below.
    if (!cellItem || cellItem->type() != SummaryItemTypeId || !m_ui.verticalLayout)
        return;
    m_ui.unitCellWgt->hide();
    fillAlignment(m_ui.alignSettingWgt);
    fillFont(m_ui.pFontStyleWidget);
}

void SummaryItemConfigUI::initConnections()
{
    connect(m_ui.unitCellWgt, SIGNAL(signalEditFinished(const QString&)), this,
            SLOT(onUnitCellEditFinished(const QString&)));
    connect(m_ui.alignSettingWgt, &AlignSettingWidget::signalAlignmentChanged, this,
            &SummaryItemConfigUI::onAlignmentChanged);
    connect(m_ui.pFontStyleWidget, &FontStyleWidget::signalFontChanged, this, &SummaryItemConfigUI::onFontChanged);
}

void SummaryItemConfigUI::onTableCellSelected(int row, int column)
{
    SummaryItem* table = summaryTable();
    if (!table) {
        qWarning("pSummaryItem is nullptr");
        return;
    }
    if (!m_ui.unitCellWgt)
        return;
    // Row 0 holds the column headings, which this panel does not edit. Pressing one closes the
    // editor that an earlier press may have opened.
    if (row == 0) {
        m_ui.unitCellWgt->hide();
        return;
    }
    // The heading of the pressed column becomes the title: a press on (2, 3) shows the text of (0,
    // 3) as title and that of (2, 3) for editing.
    m_ui.unitCellWgt->setTitle(infoPanelCellText(table, 0, column));
    m_ui.unitCellWgt->setText(infoPanelCellText(table, row, column));
    m_ui.unitCellWgt->cellRow = row;
    m_ui.unitCellWgt->cellColumn = column;
    m_ui.unitCellWgt->show();
}

void SummaryItemConfigUI::refreshUi()
{
    initFromCell();
}

// Asks for an update by emitting the page's own signal and changes neither the table nor the panel
// itself. On a page of another type it does nothing.
void SummaryItemConfigUI::onRefresh()
{
    if (!page || page->type() != SummaryPageItemObj::Type)
        return;
    if (auto* summaryPage = qobject_cast<SummaryPageItemObj*>(page))
        emit summaryPage->signalUpdateSummaryItem();
}

void SummaryItemConfigUI::onUnitCellEditFinished(const QString& t_str)
{
    SummaryItem* table = summaryTable();
    if (!table) {
        qWarning("pSummaryItem is nullptr");
        return;
    }
    // Only the grid text changes here; the device panel also stores the text by field number.
    // After clearUi the row pointer is null and the edit is ignored.
    if (m_ui.unitCellWgt)
        writeInfoPanelCell(table, m_ui.unitCellWgt->cellRow, m_ui.unitCellWgt->cellColumn, t_str);
}

void SummaryItemConfigUI::onAlignmentChanged(int t_align)
{
    if (!summaryTable()) {
        qWarning("pSummaryItem is nullptr");
        return;
    }
    ConfigUIForTable::onAlignmentChanged(t_align);
}

void SummaryItemConfigUI::onFontChanged(FontChangeType enumFontChangedType, const QVariant& var)
{
    ConfigUIForTable::onFontChanged(enumFontChangedType, var);
}

} // namespace Tarvik
