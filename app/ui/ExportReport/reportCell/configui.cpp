#include "app/ui/ExportReport/reportCell/configui.h"

namespace Tarvik {

ConfigUI::ConfigUI(ReportCellItem* cell) : QObject(nullptr), cellItem(cell)
{
}

void ConfigUI::clearUi(QWidget* container)
{
    Q_UNUSED(container)
    shown = false;
}

void ConfigUI::retranslate()
{
}

ConfigUIForTable::ConfigUIForTable(ReportCellItem* cell) : ConfigUI(cell)
{
}

void ConfigUIForTable::onTableCellSelected(int row, int column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

void ConfigUIForTable::refreshUi()
{
}

} // namespace Tarvik
