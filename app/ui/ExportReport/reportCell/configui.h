// The configuration panel of a report cell: a plain object that lives as long as its cell
// and builds its widgets into the editor's panel area only while it is shown. Panels of
// table-shaped cells add the reactions to a pressed table cell and to a re-read request.
#pragma once

#include <QObject>

class QWidget;

namespace Tarvik {

class ReportCellItem;
class ReportPageItemObj;

class ConfigUI : public QObject
{
    Q_OBJECT
public:
    // No parent; the cell is not owned.
    explicit ConfigUI(ReportCellItem* cell);

    // Builds the panel's widgets into the container, filled from the cell.
    virtual void setupUi(QWidget* container) = 0;
    // Takes the panel's widgets away; here it only marks the panel as not shown.
    virtual void clearUi(QWidget* container);
    virtual void retranslate();

    // The edited cell (never changed), the page that holds it (set by the code that places
    // the cell) and whether the panel's widgets exist.
    ReportCellItem* cellItem = nullptr;
    ReportPageItemObj* page = nullptr;
    bool shown = false;
};

class ConfigUIForTable : public ConfigUI
{
    Q_OBJECT
public:
    explicit ConfigUIForTable(ReportCellItem* cell);

    // The user pressed the cell at (row, column) of the edited table.
    virtual void onTableCellSelected(int row, int column);
    // Reads the cell's values into the shown widgets again.
    virtual void refreshUi();
};

} // namespace Tarvik
