// The base of every report page: a vertical stack of report lines (numbered by their place,
// the lines at the top) holding the report cells. It answers the queries over lines and
// cells, inserts cells with their flow into the following lines, removes cells (keeping a
// main picture cell), hands unit changes to the cells, paints a white sheet with the
// page-break marks and the document header, renders itself into a picture and writes its
// lines into the report document. Page kinds add their content and serialisation.
// GUI thread only.
#pragma once

#include "core/settings/reportdocumentheaderinfo.h"

#include <QGraphicsWidget>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <libxml/tree.h>

#include <functional>

class QDataStream;
class QGraphicsLinearLayout;

namespace Tarvik {

class RadiometricCellItem;
class ReportCellItem;
struct ClipboardCells;
class ReportLineItemObj;
class ReportTemplatePackage;
class ReportWriter;

class ReportPageItemObj : public QGraphicsWidget
{
    Q_OBJECT
public:
    enum { Type = 66080 };

    // Where the pages find the document header they paint: the header record and the header
    // logos by name. The report editor installs it; without it no header is painted.
    struct HeaderSource
    {
        std::function<ReportDocumentHeaderInfo()> headerInfo;
        std::function<QPixmap(const QString& pictureName)> logoPixmap;
    };
    static void setHeaderSource(const HeaderSource& source);
    // The report view's page fitting: the rectangle the page takes in the view's scene, an
    // empty rectangle when the page is shown in no report view. Without it the page keeps
    // the toolkit's sizing.
    using PageFitter = std::function<QRectF(ReportPageItemObj* page)>;
    static void setPageFitter(const PageFitter& fitter);
    // What refreshes the editor's edit actions after a copy or a cut (paste becomes possible);
    // without it the report editor of the main frame refreshes them.
    static void setEditActionsRefresher(const std::function<void()>& refresher);

    // An empty page 2100 wide that accepts drops.
    explicit ReportPageItemObj(QGraphicsItem* parent = nullptr);
    // Deletes the lines (with their cells) while the page is still whole.
    ~ReportPageItemObj() override;

    int type() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // 2100 x 2970 as the minimum size, whatever the content.
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;
    void updateGeometry() override;

    // ---- what page kinds override ----
    virtual bool fromXml(xmlNodePtr root, ReportTemplatePackage* package);
    virtual bool readFromStream(QDataStream& stream);
    virtual bool toXml(xmlDocPtr doc, ReportTemplatePackage* package);
    virtual bool writeToStream(QDataStream& stream);
    // A null picture and an empty title here.
    virtual QPixmap thumbnailPixmap();
    virtual QString pageTitle();
    // The page's area of its scene; null outside a scene.
    virtual QPixmap renderToPixmap();
    // A writer page of the page's kind (2 summary, 4 appendix, 3 any other) with a writer
    // line for every line that has cells, each cell written by its generator.
    virtual bool writeToDocument(ReportWriter* writer);
    virtual bool isReadyToWrite();
    // Drops the callback; false.
    virtual bool prepareForWrite(std::function<void()> callback);
    // Removes and deletes the cells that sit in a line; a removed main picture cell hands its
    // place to the first remaining picture cell.
    virtual void removeCells(QList<ReportCellItem*> cells);

    // ---- lines ----
    QList<ReportLineItemObj*> lines() const;
    int lineCount() const;
    // The line at a layout index, or null.
    ReportLineItemObj* lineAt(int index) const;
    // A new last line.
    ReportLineItemObj* appendLine();
    // A new line at the index; the following lines are renumbered.
    ReportLineItemObj* insertLine(int index);
    // Takes the line out and destroys it later (the following lines renumbered); false for a
    // missing line or when it is the page's only line.
    bool removeLine(int index);
    // Deletes every cell of every line; the page forgets its main picture cell.
    void clearAllLines();
    void setLinesAlignment(Qt::Alignment alignment);
    ReportLineItemObj* currentLine() const;
    void setCurrentLine(ReportLineItemObj* line);
    // The line of the page that is an ancestor of the item, else null.
    ReportLineItemObj* lineContaining(QGraphicsItem* item) const;

    // ---- cells ----
    ReportCellItem* cellAt(int lineIndex, int cellIndex) const;
    // The cells whose type is type (-1: every cell) by line, then index in the line.
    QList<ReportCellItem*> cellsOfType(int type) const;
    // The radiometric picture cells of the page by line, then index in the line.
    QList<RadiometricCellItem*> radiometricCells() const;
    ReportCellItem* cellContaining(QGraphicsItem* item) const;
    // The page's selected cells by line number, then index in the line; empty outside a
    // report scene.
    QList<ReportCellItem*> selectedCellsInOrder() const;
    // The current item of the current line.
    ReportCellItem* currentCell() const;
    // Makes the cell the current (and selected) item of its line and that line current;
    // null clears the current line's current item.
    void setCurrentCell(ReportCellItem* cell);
    // The page's current picture cell (not owned), or null.
    ReportCellItem* mainPictureCell() const;
    void setMainPictureCell(ReportCellItem* cell);

    // Insertion into the line at lineIndex (-1: the current line) at a position (-1: the
    // end); false for no cells or no such line.
    bool canInsertCells(const QList<ReportCellItem*>& cells, int position, int lineIndex);
    bool insertCells(const QList<ReportCellItem*>& cells, int position, int lineIndex);
    bool canInsertCell(ReportCellItem* cell, int position, int lineIndex);
    bool insertCell(ReportCellItem* cell, int position, int lineIndex);
    // Takes a cell out of its line of this page; the caller owns it. Null without line.
    ReportCellItem* takeCell(ReportCellItem* cell);
    ReportCellItem* takeCellAt(int lineIndex, int cellIndex);
    // Takes the cell out and deletes it.
    void deleteCell(ReportCellItem* cell);
    void deleteCellAt(int lineIndex, int cellIndex);

    // The notice that paste shows, owned by the page until closed.
    QPointer<QWidget> notice;

    // ---- clipboard ----
    // Puts the selected cells on the clipboard (nothing selected: a payload without rows).
    void copySelectedCells();
    // The same, then removes the copied cells from the page.
    void cutSelectedCells();
    // Places the clipboard's cells after the selection, whole or reduced to their content.
    void pasteCells();
    void pasteCellContents();
    // Places the cells read (each reads its element once in its line; the map is emptied):
    // a second temperature-difference table is refused with the notice, the first cell the
    // page cannot take ends the paste and the rest are destroyed; the chief picture stays.
    void placePastedCells(ClipboardCells& cells);
    // Where the next pasted cell goes: after the last selected cell (in the prompt's place,
    // the prompt deleted), else at the end of the last line with cells (line 0 at least).
    void pastePosition(int* lineIndex, int* position);
    // True when the page already holds a temperature-difference table; shows the notice then.
    bool noticeSecondTempDiffTable();
    // Deletes the prompt and selects every cell of the page with its child items.
    void selectAllCells();
    // Shows the scene's prompt in the line at the index, before (0) or after (1) the item at
    // the cell index (always before a line-break marker); false outside a scene or for a
    // missing line.
    bool showPromptAt(int lineIndex, int cellIndex, int mode);
    // The same for the line's place among the page's lines and the cell's place in its line.
    bool showPrompt(ReportLineItemObj* line, ReportCellItem* cell, int mode);

protected:
    // On content pages: Ctrl+C, Ctrl+V and Ctrl+X copy, paste and cut; Delete without
    // exactly Ctrl removes the selected cells (prompts and line breaks stay). Every key then
    // goes on to the default handling.
    void keyPressEvent(QKeyEvent* event) override;
    // A press in a line shows the prompt there: at the start left of the margin, else after
    // the line's last cell; the line becomes current and the prompt its focused item.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    // Drags of the page's own cells (found by their address among the page's cells, never
    // from another process): the prompt shows where the cell would land and the drop moves
    // the cell to the prompt.
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

public slots:
    // Hand the unit change to every cell of the page.
    void onTempUnitChanged(int previous, int current);
    void onDistUnitChanged(int previous, int current);

protected:
    // Deletes every line of the page with its cells; the page forgets its picture cell.
    void deleteLines();

private:
    QGraphicsLinearLayout* linesLayout() const;
    // Gives the lines from that index on their index as their number.
    void renumberLines(int from);
    void forEachCell(const std::function<void(ReportCellItem*)>& call) const;
    void paintPageBreakMarks(QPainter* painter) const;
    void paintHeader(QPainter* painter) const;

    ReportLineItemObj* m_currentLine = nullptr;
    ReportCellItem* m_mainPictureCell = nullptr;
    bool m_fitting = false;
};

} // namespace Tarvik
