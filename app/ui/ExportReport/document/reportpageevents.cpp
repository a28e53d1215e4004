// The page's editing events: a press in a line shows the prompt there, the keys copy, cut,
// paste and delete the selected cells, cells are moved by dragging them, and every cell can be
// selected.
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/graphicsItem/graphicsitem.h"

#include <QGraphicsLayout>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

#include <QMimeData>

#include <algorithm>
#include <vector>

namespace Tarvik {

namespace {

// A press left of the page's left margin puts the prompt at the start of the line.
const qreal kLeftMargin = 200;
const int kPromptBefore = 0;
const int kPromptAfter = 1;

// The page's cell that a drag carries. The payload's address is only compared with the
// addresses of the page's own cells; a drag started in another process (no source) carries
// none of them, whatever its address.
ReportCellItem* draggedCellOf(const ReportPageItemObj* page, const QGraphicsSceneDragDropEvent* event)
{
    if (!event->source())
        return nullptr;
    GrahphicsItemMimeStruct payload;
    if (!readGraphicsItemMime(event->mimeData(), &payload))
        return nullptr;
    const QList<ReportCellItem*> cells = page->cellsOfType(-1);
    const std::vector<QGraphicsItem*> candidates(cells.begin(), cells.end());
    return toReportCellItem(findDraggedItem(payload.item, candidates));
}

// The first line whose scene rectangle spans y, compared at a thousandth of a unit.
ReportLineItemObj* lineSpanning(const QList<ReportLineItemObj*>& lines, qreal y)
{
    for (ReportLineItemObj* line : lines) {
        const QRectF area = line->sceneBoundingRect();
        if (qRound64((y - area.top()) * 1000) >= 0 && qRound64((y - area.bottom()) * 1000) <= 0)
            return line;
    }
    return nullptr;
}

void deselectCellsAndChildren(const QList<ReportCellItem*>& cells)
{
    for (ReportCellItem* cell : cells) {
        cell->setSelected(false);
        for (QGraphicsItem* child : cell->childItems())
            child->setSelected(false);
    }
}

} // namespace

void ReportPageItemObj::keyPressEvent(QKeyEvent* event)
{
    if (type() == ContentPageItemObj::Type) {
        if (event->modifiers() == Qt::ControlModifier) {
            switch (event->key()) {
            case Qt::Key_C:
                copySelectedCells();
                break;
            case Qt::Key_V:
                pasteCells();
                break;
            case Qt::Key_X:
                cutSelectedCells();
                break;
            default:
                break;
            }
        } else if (event->key() == Qt::Key_Delete) {
            QList<ReportCellItem*> cells;
            for (ReportCellItem* cell : selectedCellsInOrder()) {
                if (cell->type() != LineBreakItemTypeId && cell->type() != PromptItemTypeId)
                    cells << cell;
            }
            removeCells(cells);
        }
    }
    QGraphicsWidget::keyPressEvent(event);
}

void ReportPageItemObj::selectAllCells()
{
    if (auto* reportScene = qobject_cast<ReportScene*>(scene()))
        reportScene->deletePromptItem();
    for (ReportCellItem* cell : cellsOfType(-1)) {
        cell->setSelected(true);
        for (QGraphicsItem* child : cell->childItems())
            child->setSelected(true);
    }
}

void ReportPageItemObj::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    auto* reportScene = qobject_cast<ReportScene*>(scene());
    if (!reportScene)
        return;
    const QPointF at = event->scenePos();
    for (ReportLineItemObj* line : lines()) {
        const qreal top = line->scenePos().y();
        if (at.y() < top || at.y() > top + line->size().height())
            continue;
        PromptItem* prompt = nullptr;
        int index = 0;
        int mode = kPromptBefore;
        if (at.x() <= kLeftMargin) {
            prompt = reportScene->promptItem();
        } else {
            reportScene->deletePromptItem();
            prompt = reportScene->promptItem();
            const int n = line->itemCount();
            if (n == 0)
                return;
            QGraphicsLayoutItem* last = line->layout()->itemAt(n - 1);
            QGraphicsItem* lastItem = last ? last->graphicsItem() : nullptr;
            if (!lastItem || lastItem->type() != LineBreakItemTypeId) {
                index = n - 1;
                mode = kPromptAfter;
            } else if (!line->cellsOfType(-1).isEmpty()) {
                // After the last cell, before the line's marker.
                index = std::max(0, n - 2);
                mode = kPromptAfter;
            } else {
                index = n - 1;
                mode = kPromptBefore;
            }
        }
        line->insertPromptItem(prompt, index, mode);
        deselectCellsAndChildren(cellsOfType(-1));
        setCurrentLine(line);
        line->setCurrentItem(prompt);
        prompt->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void ReportPageItemObj::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    event->setAccepted(data && data->hasFormat(QString::fromLatin1(kGraphicsItemMimeType)));
}

void ReportPageItemObj::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    ReportCellItem* cell = draggedCellOf(this, event);
    if (!cell) {
        event->ignore();
        return;
    }
    const QPointF at = event->scenePos();
    ReportLineItemObj* line = lineSpanning(lines(), at.y());
    if (!line)
        line = cell->lineItem();
    if (!line) {
        event->ignore();
        return;
    }
    // Before the cell under the pointer, else after the line's last cell.
    const QPoint rounded = at.toPoint();
    const bool inLine = line->sceneBoundingRect().contains(at);
    int index = -1;
    for (int i = 0; inLine && i < line->itemCount(); ++i) {
        ReportCellItem* item = line->cellAt(i);
        if (!item || item->type() == PromptItemTypeId)
            continue;
        const QRectF area = item->sceneBoundingRect();
        if (rounded.x() >= qRound(area.left()) && rounded.x() <= qRound(area.right())) {
            index = cellOrdinalNum(item);
            break;
        }
    }
    int mode = kPromptBefore;
    if (index < 0) {
        const QList<ReportCellItem*> cells = line->cellsOfType(-1);
        index = cells.isEmpty() ? 0 : cellOrdinalNum(cells.last());
        mode = cells.isEmpty() ? kPromptBefore : kPromptAfter;
    }
    showPromptAt(lines().indexOf(line), index, mode);
    event->accept();
}

void ReportPageItemObj::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (auto* reportScene = qobject_cast<ReportScene*>(scene()))
        reportScene->deletePromptItem();
    QGraphicsWidget::dragLeaveEvent(event);
}

void ReportPageItemObj::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    ReportCellItem* cell = draggedCellOf(this, event);
    if (!cell) {
        event->ignore();
        return;
    }
    if (auto* reportScene = qobject_cast<ReportScene*>(scene())) {
        PromptItem* prompt = reportScene->promptItem();
        const int lineIndex = cellLineNum(prompt);
        int index = cellOrdinalNum(prompt);
        // A cell moved to the right within its line leaves a place before the prompt: it
        // lands where the prompt stood, not one place further.
        if (index > 0 && cell->lineItem() == prompt->lineItem() && cellOrdinalNum(cell) < index)
            --index;
        reportScene->deletePromptItem();
        if (canInsertCell(cell, index, lineIndex))
            insertCell(cell, index, lineIndex);
    }
    QGraphicsWidget::dropEvent(event);
}

bool ReportPageItemObj::showPromptAt(int lineIndex, int cellIndex, int mode)
{
    auto* reportScene = qobject_cast<ReportScene*>(scene());
    ReportLineItemObj* line = lineAt(lineIndex);
    if (!reportScene || !line)
        return false;
    if (ReportCellItem* item = line->cellAt(cellIndex)) {
        if (item->type() == LineBreakItemTypeId)
            mode = kPromptBefore;
    }
    PromptItem* prompt = reportScene->promptItem();
    line->insertPromptItem(prompt, cellIndex, mode);
    prompt->setVisible(true);
    return true;
}

bool ReportPageItemObj::showPrompt(ReportLineItemObj* line, ReportCellItem* cell, int mode)
{
    return showPromptAt(lines().indexOf(line), cellOrdinalNum(cell), mode);
}

} // namespace Tarvik
