// Minimal stand-in until the full implementation lands
// The panel of a custom table. It keeps the row and column counts the editor last told it
// about and the cell last pressed in the table. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

namespace Tarvik {

class CustomTableItem;

class CustomTableConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit CustomTableConfigUI(CustomTableItem* cell);

    void setupUi(QWidget* container) override;
    void onTableCellSelected(int row, int column) override;

    // The editor tells the panel the table's new counts after its commands.
    void showRowCount(int count);
    void showColumnCount(int count);
    int shownRowCount() const { return m_rowCount; }
    int shownColumnCount() const { return m_columnCount; }
    int selectedRow() const { return m_selectedRow; }
    int selectedColumn() const { return m_selectedColumn; }

private:
    int m_rowCount = -1;
    int m_columnCount = -1;
    int m_selectedRow = -1;
    int m_selectedColumn = -1;
};

} // namespace Tarvik
