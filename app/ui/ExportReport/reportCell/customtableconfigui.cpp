// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reportCell/customtableconfigui.h"

#include "app/ui/ExportReport/reportCell/customtableitem.h"

namespace Tarvik {

CustomTableConfigUI::CustomTableConfigUI(CustomTableItem* cell) : ConfigUIForTable(cell)
{
}

void CustomTableConfigUI::setupUi(QWidget* container)
{
    Q_UNUSED(container)
    shown = true;
}

// The table's selectCell() calls this with the pressed cell's place; (-1, -1) is the title.
void CustomTableConfigUI::onTableCellSelected(int row, int column)
{
    m_selectedRow = row;
    m_selectedColumn = column;
}

// Keeps the number for display and leaves the table as it is; -1 stands until the first call.
void CustomTableConfigUI::showRowCount(int count)
{
    m_rowCount = count;
}

void CustomTableConfigUI::showColumnCount(int count)
{
    m_columnCount = count;
}

} // namespace Tarvik
