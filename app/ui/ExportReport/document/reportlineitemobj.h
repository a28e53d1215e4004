// Minimal stand-in until the full implementation lands
// One line of report cells on a page: a horizontal layout, numbered by its place in the
// page. This form inserts without overflow into the following lines. GUI thread only.
#pragma once

#include <QGraphicsWidget>
#include <QList>
#include <QSize>

class QGraphicsLinearLayout;

namespace Tarvik {

class PromptItem;
class ReportCellItem;

class ReportLineItemObj : public QGraphicsWidget
{
public:
    enum { Type = 66081 };

    ReportLineItemObj(int lineNumber, QGraphicsWidget* page);

    int type() const override;

    int lineNumber() const;
    void setLineNumber(int number);
    // The parent page widget, or null.
    QGraphicsWidget* page() const;

    // The line's current item (a cell or the prompt); selected when set.
    QGraphicsItem* currentCell() const;
    void setCurrentCell(QGraphicsItem* item);

    // Layout index of a cell; -1 for null or a cell not in the line.
    int indexOfCell(const QGraphicsItem* cell) const;
    // The report cell at a layout index; null for a bad index or an item that is no cell.
    ReportCellItem* cellAt(int index) const;
    // The cells (prompt and line breaks never listed) whose type() is type; -1 gives all.
    QList<ReportCellItem*> cellsOfType(int type) const;
    // (Free width in pixels, 0) for the cell: 1664 less 26 per unit of every other cell;
    // (-1, -1) when nothing is free.
    QSize availableWidthFor(const ReportCellItem* cell) const;
    QSize availableWidthAt(int index) const;
    // Appends the cell at the end of the layout (no overflow into other lines); false for null.
    bool insertCell(ReportCellItem* cell);
    // The first layout item that is the item or an ancestor of it, when that is a report
    // cell; else null.
    ReportCellItem* cellContaining(QGraphicsItem* item) const;
    // Shows the prompt before (mode 0) or after (mode 1) the item at the index, as high as
    // that item.
    void insertPromptItem(PromptItem* prompt, int index, int mode);
    int itemCount() const;

private:
    QGraphicsLinearLayout* linearLayout() const;

    int m_lineNumber = 0;
    QGraphicsItem* m_currentCell = nullptr;
};

} // namespace Tarvik
