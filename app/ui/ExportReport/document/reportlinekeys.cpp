// The line's keyboard editing: the arrow keys move the prompt through the cells, Return
// breaks the line at the prompt and Backspace deletes the cell before it or joins the line
// to the one above.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportscene.h"

#include <QGraphicsLinearLayout>
#include <QKeyEvent>

#include <algorithm>

namespace Tarvik {

namespace {

// Gives null when the line has no page or its page is not a ReportPageItemObj; the callers test
// for that before they use the page.
ReportPageItemObj* linePage(const ReportLineItemObj* line)
{
    QGraphicsWidget* page = line->page();
    return page ? qobject_cast<ReportPageItemObj*>(page) : nullptr;
}

// Makes the item the line's current item, selected; focused when asked.
void makeLineCurrent(ReportLineItemObj* line, QGraphicsItem* item, bool focus)
{
    line->setCurrentItem(item);
    item->setSelected(true);
    if (focus)
        item->setFocus(Qt::OtherFocusReason);
}

} // namespace

// Arrow keys work on every page, Return and Backspace only on a content page. Handled keys still
// go on to the base class at the end, except an arrow key pressed while the line has no current
// item, which stops here.
void ReportLineItemObj::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    ReportPageItemObj* page = linePage(this);
    const bool contentPage = page && page->type() == ContentPageItemObj::Type;
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        QGraphicsItem* current = currentItem();
        if (!current)
            return;
        const int step = key == Qt::Key_Left ? -1 : 1;
        // Prompt and cells take turns as the current item: an arrow goes from a cell to the prompt
        // beside it, and from the prompt to the neighbouring cell.
        if (current->type() == PromptItemTypeId)
            moveFromPrompt(step);
        else
            moveFromCell(key == Qt::Key_Right, step);
    } else if (key == Qt::Key_Return && contentPage) {
        splitAtPrompt();
    } else if (key == Qt::Key_Backspace && contentPage) {
        backspaceAtPrompt();
    }
    QGraphicsWidget::keyPressEvent(event);
}

// Puts the prompt beside the current cell, on the side of the arrow, and makes it current. For
// insertPromptItem, mode 0 means at the index and mode 1 means after it.
void ReportLineItemObj::moveFromCell(bool toRight, int step)
{
    auto* reportScene = qobject_cast<ReportScene*>(scene());
    QGraphicsItem* current = currentItem();
    if (!reportScene || !current)
        return;
    const int d = layoutIndexOf(current);
    PromptItem* prompt = reportScene->promptItem();
    // With the cell at 2, Right inserts after 2 and Left inserts after 1. A cell at 0 has no item
    // before it to insert after, so Left uses mode 0 there.
    if (d == 0 || toRight)
        insertPromptItem(prompt, d, toRight ? 1 : 0);
    else
        insertPromptItem(prompt, d - 1, 1);
    // The index is read again because a prompt placed before the cell has shifted it: moving left
    // from 2, the cell is now at 3, and 3 - 1 = 2 is the prompt.
    const int f = layoutIndexOf(current) + step;
    if (f < 0 || f >= itemCount())
        return;
    current->setSelected(false);
    makeLineCurrent(this, linearLayout()->itemAt(f)->graphicsItem(), true);
}

void ReportLineItemObj::moveFromPrompt(int step)
{
    auto* reportScene = qobject_cast<ReportScene*>(scene());
    QGraphicsItem* prompt = currentItem();
    ReportPageItemObj* page = linePage(this);
    if (!reportScene || !prompt || !page)
        return;
    // A result of -1 leaves the line upwards and itemCount() leaves it downwards; anything between
    // is the neighbour in this line. Where there is no line to go to, the prompt stays.
    const int a = layoutIndexOf(prompt) + step;
    if (a < 0) {
        ReportLineItemObj* previous = previousLine();
        if (!previous)
            return;
        previous->insertPromptItem(reportScene->promptItem(), previous->itemCount() - 1, 1);
        page->setCurrentLine(previous);
        makeLineCurrent(previous, reportScene->promptItem(), false);
    } else if (a < itemCount()) {
        // The neighbour is fetched while the prompt still holds its place, since taking the prompt
        // out shifts what follows: from 1, Right picks index 2, and that cell then slides to 1.
        prompt->setSelected(false);
        makeLineCurrent(this, linearLayout()->itemAt(a)->graphicsItem(), true);
        reportScene->deletePromptItem();
    } else {
        ReportLineItemObj* next = nextLine();
        if (!next)
            return;
        next->insertPromptItem(reportScene->promptItem(), 0, 0);
        page->setCurrentLine(next);
        makeLineCurrent(next, reportScene->promptItem(), false);
    }
}

// Moves the cells behind the prompt to a new line below and puts the prompt at its start: [A,
// prompt, B, C] becomes [A] above [prompt, B, C].
void ReportLineItemObj::splitAtPrompt()
{
    auto* reportScene = qobject_cast<ReportScene*>(scene());
    QGraphicsItem* prompt = currentItem();
    ReportPageItemObj* page = linePage(this);
    if (!reportScene || !prompt || prompt->type() != PromptItemTypeId || !page)
        return;
    ReportLineItemObj* below = page->insertLine(lineNumber() + 1);
    const int at = layoutIndexOf(prompt);
    if (!below || at < 0)
        return;
    // The cells are gathered first and removed afterwards, because a removal inside this loop
    // would shift the indexes still to be visited. Line break items are not moved.
    QList<ReportCellItem*> moving;
    for (int i = at + 1; i < itemCount(); ++i) {
        ReportCellItem* item = cellAt(i);
        if (item && item->type() != LineBreakItemTypeId)
            moving << item;
    }
    for (ReportCellItem* item : moving)
        removeCell(item);
    below->insertCells(moving, -1);
    // Either line can end up without cells, this one when the prompt stood first and the new one
    // when it stood last, so both update their placeholder.
    updateLineBreakPlaceholder();
    prompt->setSelected(false);
    below->updateLineBreakPlaceholder();
    PromptItem* placed = reportScene->promptItem();
    below->insertPromptItem(placed, 0, 0);
    page->setCurrentLine(below);
    makeLineCurrent(below, placed, false);
}

// Past the line's start this deletes one cell. At the start it moves the prompt to the line above
// and removes this line only if it has no cells; the cells of a filled line stay in it.
void ReportLineItemObj::backspaceAtPrompt()
{
    QGraphicsItem* prompt = currentItem();
    ReportPageItemObj* page = linePage(this);
    if (!prompt || prompt->type() != PromptItemTypeId || !page)
        return;
    const int at = layoutIndexOf(prompt);
    if (at != 0) {
        ReportCellItem* before = at > 0 ? cellAt(at - 1) : nullptr;
        if (!before)
            return;
        auto* picture = graphicsItemCast<RadiometricCellItem>(before);
        auto* content = qobject_cast<ContentPageItemObj*>(page);
        // Both roles are settled before the deletion, while the pointers can still be compared.
        // The first remaining picture takes over a lost role; if none remains, null is set.
        const bool chief = picture && content && content->chiefCell() == picture;
        const bool main = picture && page->mainPictureCell() == before;
        // removeCell only takes the cell out of the line and hands it back, so it must be deleted
        // here.
        delete removeCell(before);
        if (content) {
            const QList<RadiometricCellItem*> pictures = page->radiometricCells();
            RadiometricCellItem* first = pictures.isEmpty() ? nullptr : pictures.first();
            if (chief)
                content->setChiefCell(first);
            if (main)
                page->setMainPictureCell(first);
        }
        return;
    }
    auto* reportScene = qobject_cast<ReportScene*>(scene());
    if (!reportScene)
        return;
    if (ReportLineItemObj* previous = previousLine()) {
        const int n = previous->itemCount();
        QGraphicsItem* last = n > 0 ? previous->linearLayout()->itemAt(n - 1)->graphicsItem() : nullptr;
        if (!last)
            return;
        PromptItem* placed = reportScene->promptItem();
        if (last->type() == LineBreakItemTypeId) {
            // The prompt has to land before the closing line break. [A, B, break] gives n = 3 and
            // index 2, between B and the break; a line with only its break gives n = 1 and index
            // 0.
            const int index = previous->cellsOfType(-1).isEmpty() ? std::max(n - 2, 0) : n - 1;
            // Mode 1 at index - 1 lands the prompt at the index itself.
            if (index == 0)
                previous->insertPromptItem(placed, 0, 0);
            else
                previous->insertPromptItem(placed, index - 1, 1);
        } else {
            previous->insertPromptAfter(placed, last);
        }
        page->setCurrentLine(previous);
        makeLineCurrent(previous, placed, false);
    }
    if (cellsOfType(-1).isEmpty())
        page->removeLine(lineNumber());
}

} // namespace Tarvik
