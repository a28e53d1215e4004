// One line of report cells on a page: a horizontal layout of cells, 64 width units of 26
// pixels wide, numbered by its place in the page. Cells that no longer fit when cells are
// inserted flow to the start of the following lines; a hidden line-break marker ends every
// line that is not full; the editor's insertion prompt is placed between cells. The line
// reads and writes its cells in the binary stream form and the XML form of the page
// serialisation. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/reportpagebody.h"

#include <QDataStream>
#include <QGraphicsWidget>
#include <QList>
#include <QPointF>
#include <QSize>

#include <libxml/tree.h>

class QGraphicsLinearLayout;

namespace Tarvik {

class LineBreakItem;
class PromptItem;
class ReportCellItem;
class ReportTemplatePackage;

class ReportLineItemObj : public QGraphicsWidget
{
    Q_OBJECT
public:
    enum { Type = 66081 };

    // An empty line (its line-break marker hidden) as a child item of the page.
    ReportLineItemObj(int lineNumber, QGraphicsWidget* page);
    ~ReportLineItemObj() override;

    int type() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    int lineNumber() const;
    // The page renumbers its lines whenever lines are inserted or removed before them.
    void setLineNumber(int number);
    // The parent page widget, or null.
    QGraphicsWidget* page() const;
    // The page's lines before and after this one, or null.
    ReportLineItemObj* previousLine() const;
    ReportLineItemObj* nextLine() const;

    // The line's current item (a cell or the prompt), not owned; selected when set.
    QGraphicsItem* currentCell() const;
    QGraphicsItem* currentItem() const;
    void setCurrentItem(QGraphicsItem* item);
    void setCurrentCell(QGraphicsItem* item);

    // ---- queries ----
    // The number of layout items (cells, prompt and marker included).
    int itemCount() const;
    // Layout index of a cell; -1 for null or a cell not in the line.
    int indexOfCell(const QGraphicsItem* cell) const;
    // The report cell at a layout index; null for a bad index or an item that is no cell.
    ReportCellItem* cellAt(int index) const;
    // The cells (prompt and line breaks never listed) whose type() is type; -1 gives all.
    QList<ReportCellItem*> cellsOfType(int type) const;
    // True when the line has no cells.
    bool isEmpty() const;
    // The first layout item that is an ancestor of the item (when it is a report cell), or
    // the layout item that is the item itself; else null.
    ReportCellItem* cellContaining(QGraphicsItem* item) const;
    // (Free width in pixels, 0) for the cell: 1664 less 26 per unit of every other cell, 78
    // less for a radiometric picture (its palette bar); (-1, -1) when nothing is free. The
    // marker is brought up to date.
    QSize availableWidthFor(const ReportCellItem* cell) const;
    // availableWidthFor the cell at the index; (-1, -1) without one.
    QSize availableWidthAt(int index) const;
    // False for a point outside the line; else true with the layout index of the point
    // (-1 for an empty layout).
    bool indexAtPoint(const QPointF& point, int* index) const;
    bool indexAtScenePoint(const QPointF& scenePoint, int* index) const;

    // ---- changes ----
    // insertCells with the one cell at the end.
    bool insertCell(ReportCellItem* cell);
    // The cell at the end of this line, never flowing into other lines: the readers of
    // stored lines, whose cells must stay in their line to read their own data.
    bool appendCell(ReportCellItem* cell);
    // Inserts the cells at the position (-1: the end); cells pushed past the 64 units flow
    // to the start of the following lines, and lines are appended to the page until every
    // cell has a place. False only for an empty list or a bad position.
    bool insertCells(const QList<ReportCellItem*>& cells, int position);
    // Insertion into this line alone: the cells from the first one that passes the 64 units
    // to the end leave the layout and are handed back in overflow. False (nothing inserted)
    // for an empty list or a position beyond the layout.
    bool insertCellsHere(QList<ReportCellItem*>& overflow, int position, const QList<ReportCellItem*>& cells);
    // insertCellsHere with one cell; true when it found a place in this line.
    bool insertCellAt(int position, ReportCellItem* cell);
    // Predicts insertCells from the cells' unit sizes and appends one line to the page when
    // the flow runs past the last line; true.
    bool canInsertCells(const QList<ReportCellItem*>& cells, int position);
    bool predictCascade(const QList<QSize>& sizes, int position);
    // The sizes that would leave this line when sizes were inserted at the position.
    bool predictOverflow(QList<QSize>& overflow, int position, const QList<QSize>& sizes) const;
    // Takes the cell out (hidden, out of the layout and the scene); the caller owns it.
    ReportCellItem* removeCell(ReportCellItem* cell);
    // Takes every cell out and deletes it, the pictures last; with keepPictures the pictures
    // stay (a page cleared whole deletes the other cells of all its lines first).
    void clearCells(bool keepPictures = false);
    void setCellsAlignment(Qt::Alignment alignment);

    // The line-break marker: at the end while the visible cells use less than 64 units.
    void updateLineBreakPlaceholder();
    void removeLineBreakPlaceholder();
    void appendLineBreakPlaceholder();
    LineBreakItem* lineBreakPlaceholder() const;

    // Places the prompt as high as the cell at the index: mode 0 one place before the
    // index, mode 1 one place after it.
    void insertPromptItem(PromptItem* prompt, int index, int mode);
    void insertPromptAfter(PromptItem* prompt, QGraphicsItem* item);

    // ---- stream form ----
    // The cells' kinds, then -2147483648.
    void writeCellKinds(QDataStream& stream) const;
    // Makes a cell at the end for every kind up to -2147483648. False for a stream error, a
    // kind that makes no cell or more than 64 cells; the cells made so far stay.
    bool readCellKinds(QDataStream& stream);
    // -2147483647, the cells' payloads, -2147483648.
    virtual QDataStream& writeToStream(QDataStream& stream);
    virtual QDataStream& readFromStream(QDataStream& stream);
    // The cells' payloads without markers.
    void readCellsData(QDataStream& stream);

    // ---- XML form ----
    // A "Row" with "id" and each cell's "Cell", appended to the parent.
    bool toXml(xmlNodePtr parent, ReportTemplatePackage* package) const;
    // Makes a cell for every "Cell" of the row; each made cell later reads its own element.
    bool createCellsFromXml(xmlNodePtr row, ReportTemplatePackage* package);
    // Lets the cells made from the row read their elements.
    bool readCellsXml(xmlNodePtr row, ReportTemplatePackage* package);
    static int cellKindOfXml(xmlNodePtr cell);
    xmlNodePtr idXml() const;

    // ---- keyboard editing ----
    // Moves the prompt from the current cell to its left (step -1) or right side.
    void moveFromCell(bool toRight, int step);
    // Moves from the prompt to the neighbour item, or to the end or start of the line
    // above or below.
    void moveFromPrompt(int step);
    // Return: the items after the prompt go to a new line below, the prompt at its start.
    void splitAtPrompt();
    // Backspace: deletes the cell before the prompt, or at the start of the line moves the
    // prompt to the line above and removes this line when it holds no cells.
    void backspaceAtPrompt();

protected:
    // Left and Right move through the cells on every page; Return and Backspace edit the
    // lines of content pages. Every key then goes on to the default handling.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QGraphicsLinearLayout* linearLayout() const;
    int layoutIndexOf(const QGraphicsItem* item) const;
    ReportLineItemObj* lineAtNumber(int number) const;
    void takeOutOfLayout(ReportCellItem* cell);

    int m_lineNumber = 0;
    QGraphicsItem* m_currentItem = nullptr;
    LineBreakItem* m_placeholder = nullptr;
    // The cells made by createCellsFromXml with the elements they read.
    PendingCells m_pending;
};

} // namespace Tarvik
