// The report editor: editing commands on cells and pages, and its keys.
#include "app/ui/ExportReport/editor/exportreportwidget.h"

#include <QKeyEvent>

namespace Tarvik {

void ExportReportWidget::addCellToCurrentPage(ReportCellItem* cell)
{
    Q_UNUSED(cell);
}

EntryItem* ExportReportWidget::addCoverPage()
{
    return nullptr;
}

EntryItem* ExportReportWidget::addSummaryPage()
{
    return nullptr;
}

EntryItem* ExportReportWidget::addAppendixPage()
{
    return nullptr;
}

EntryItem* ExportReportWidget::addContentPageFromTemplate(ReportTemplate* pageTemplate)
{
    Q_UNUSED(pageTemplate);
    return nullptr;
}

void ExportReportWidget::updateEditActions()
{
}

void ExportReportWidget::insertEntryAfterCurrent(EntryItem* entry)
{
    Q_UNUSED(entry);
}

void ExportReportWidget::addAppendixPageAndSignal()
{
}

void ExportReportWidget::onCellItemSelectedChanged(ReportCellItem* pCurrentCell, ReportCellItem* pPreviousCell)
{
    Q_UNUSED(pCurrentCell);
    Q_UNUSED(pPreviousCell);
}

void ExportReportWidget::onPageSelectedChanged()
{
}

void ExportReportWidget::onEntryItemCountChanged(int count)
{
    Q_UNUSED(count);
}

void ExportReportWidget::onTempUnitChanged(InternationalSetting::TempUnitEnum previous, InternationalSetting::TempUnitEnum current)
{
    Q_UNUSED(previous);
    Q_UNUSED(current);
}

void ExportReportWidget::onDisUnitChanged(InternationalSetting::MetricSystemEnum previous, InternationalSetting::MetricSystemEnum current)
{
    Q_UNUSED(previous);
    Q_UNUSED(current);
}

void ExportReportWidget::onAddTextUnitItem()
{
}

void ExportReportWidget::onAddCustomTableItem()
{
}

void ExportReportWidget::onAddRadiometricCellItem()
{
}

void ExportReportWidget::onAddPictureCellItem()
{
}

void ExportReportWidget::onAddLogoItem()
{
}

void ExportReportWidget::onAddPictureInfoItem()
{
}

void ExportReportWidget::onAddInstrumentItem()
{
}

void ExportReportWidget::onAddDeviceInfoItem()
{
}

void ExportReportWidget::onAddTextAnnotationItem()
{
}

void ExportReportWidget::onAddTempMeasureResTableItem()
{
}

void ExportReportWidget::onAddGlobalMeasureItem()
{
}

void ExportReportWidget::onAddExpertMeasureItem()
{
}

void ExportReportWidget::onAddTempDifferentTable()
{
}

void ExportReportWidget::onAddHistogramChartItem()
{
}

void ExportReportWidget::onAddCurveChartItem()
{
}

void ExportReportWidget::onAddNoteItem()
{
}

void ExportReportWidget::onAddAreaTable()
{
}

void ExportReportWidget::onAddBiologyInfoItem()
{
}

void ExportReportWidget::onDeleteSelectedItem()
{
}

void ExportReportWidget::onCopySelectedItem()
{
}

void ExportReportWidget::onCutSelectedItem()
{
}

void ExportReportWidget::onPasteItem()
{
}

void ExportReportWidget::onPasteItemOnlyContent()
{
}

void ExportReportWidget::onSetChiefCell()
{
}

void ExportReportWidget::onCustomTableAddCol()
{
    m_lastCommandSender = sender();
}

void ExportReportWidget::onCustomTableAddRow()
{
    m_lastCommandSender = sender();
}

void ExportReportWidget::onCustomTableDeleteCol()
{
}

void ExportReportWidget::onCustomTableDeleteRow()
{
}

void ExportReportWidget::onLeftAlignment()
{
}

void ExportReportWidget::onCenterAlignment()
{
}

void ExportReportWidget::onRightAlignment()
{
}

void ExportReportWidget::onAddCoverPage()
{
}

void ExportReportWidget::onAddSummaryPage()
{
}

void ExportReportWidget::onAddAppendixPage()
{
}

void ExportReportWidget::onDeleteSelectedEntryItem()
{
}

void ExportReportWidget::onDeleteCurrentEntryItem(EntryItem* pEntryItem)
{
    Q_UNUSED(pEntryItem);
}

void ExportReportWidget::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

bool ExportReportWidget::eventFilter(QObject* watched, QEvent* event)
{
    return QWidget::eventFilter(watched, event);
}

} // namespace Tarvik
