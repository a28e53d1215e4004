/*
 * Keeps the page in the scene, the current cell and the selection in step. A selection change
 * enters at onSelectionChanged, which looks up the line and cell of the first selected item, hands
 * the cell to setCurrentCell and then emits currentCellChanged. setCurrentCell climbs from the
 * cell through its line to the page and ends in setCurrentPage. Pages are only lent to the scene,
 * so they are removed from it, not deleted.
 */
#include "app/ui/ExportReport/reportscene.h"

#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/promptitem.h"

namespace Tarvik {

ReportScene::ReportScene(QObject* parent) : GraphicsScene(parent)
{
    promptItem();
    setItemIndexMethod(QGraphicsScene::NoIndex);
    connect(this, &QGraphicsScene::selectionChanged, this, &ReportScene::onSelectionChanged);
}

ReportScene::~ReportScene()
{
    // The items the base class deletes may change the selection: by then this part of the
    // scene is gone, so its handler no longer listens.
    disconnect(this, &QGraphicsScene::selectionChanged, this, &ReportScene::onSelectionChanged);
    // A prompt that is in the scene goes with the scene's items; one outside it would be lost.
    if (m_prompt) {
        // Done while the page is still in the scene: a prompt lying inside that page still reports
        // this scene, so it is not deleted here and leaves with the page.
        m_prompt->setOwnerScene(nullptr);
        if (m_prompt->scene() != this)
            delete m_prompt;
    }
    m_prompt = nullptr;
    // The pages belong to the editor: they leave before the scene deletes its items.
    if (m_currentPage && m_currentPage->scene() == this)
        removeItem(m_currentPage);
    m_currentPage = nullptr;
}

ReportPageItemObj* ReportScene::currentPage() const
{
    return m_currentPage;
}

void ReportScene::setCurrentPage(ReportPageItemObj* page)
{
    if (page == m_currentPage)
        return;
    // m_currentPage still names the old page while it is hidden and removed, so a selection change
    // set off by this is handled against the old page.
    if (m_currentPage) {
        m_currentPage->hide();
        if (m_currentPage->scene() == this)
            removeItem(m_currentPage);
    }
    m_currentPage = page;
    if (page) {
        addItem(page);
        page->show();
        page->setPos(0, 0);
    }
}

void ReportScene::pageDeleted(ReportPageItemObj* page)
{
    // Cleared before removeItem, so that a selection change reported during the removal finds no
    // page and returns at once.
    if (page == m_currentPage)
        m_currentPage = nullptr;
    if (page && page->scene() == this)
        removeItem(page);
}

ReportCellItem* ReportScene::currentCell() const
{
    if (!m_currentPage || !m_currentPage->currentLine())
        return nullptr;
    return toReportCellItem(m_currentPage->currentLine()->currentCell());
}

void ReportScene::setCurrentCell(ReportCellItem* cell)
{
    if (!cell) {
        if (m_currentPage && m_currentPage->currentLine() && m_currentPage->currentLine()->currentCell())
            m_currentPage->currentLine()->setCurrentCell(nullptr);
        return;
    }
    // A cell outside a line changes nothing. A cell whose line has no page still becomes that
    // line's current cell, but the shown page stays.
    QGraphicsItem* parent = cell->parentItem();
    if (!parent || parent->type() != ReportLineItemObj::Type)
        return;
    auto* line = static_cast<ReportLineItemObj*>(parent);
    if (line->currentCell() != cell)
        line->setCurrentCell(cell);
    QGraphicsItem* pageItem = line->parentItem();
    if (!pageItem)
        return;
    auto* page = qobject_cast<ReportPageItemObj*>(pageItem->toGraphicsObject());
    if (!page)
        return;
    page->setCurrentLine(line);
    setCurrentPage(page);
}

void ReportScene::onSelectionChanged()
{
    if (!m_currentPage || m_handlingSelection)
        return;
    // Read before setCurrentCell overwrites it. Clearing the selection while cell A is current
    // gives cell null and previous A, so the signal carries (null, A).
    ReportCellItem* previous = currentCell();
    const QList<QGraphicsItem*> selected = selectedItems();
    ReportCellItem* cell = nullptr;
    if (!selected.isEmpty()) {
        if (ReportLineItemObj* line = m_currentPage->lineContaining(selected.first()))
            cell = line->cellContaining(selected.first());
    }
    if (!cell && !previous)
        return;
    m_handlingSelection = true;
    setCurrentCell(cell);
    // Lowered before the signal goes out, so a selection change made by a receiver is handled as a
    // new one.
    m_handlingSelection = false;
    emit currentCellChanged(cell, previous);
}

QList<QGraphicsItem*> ReportScene::selectedCells() const
{
    QList<QGraphicsItem*> cells;
    const QList<QGraphicsItem*> selected = selectedItems();
    for (QGraphicsItem* item : selected) {
        if (toReportCellItem(item))
            cells << item;
    }
    return cells;
}

PromptItem* ReportScene::promptItem()
{
    if (!m_prompt) {
        m_prompt = new PromptItem;
        m_prompt->setOwnerScene(this);
    }
    return m_prompt;
}

void ReportScene::deletePromptItem()
{
    PromptItem* prompt = m_prompt;
    // Forgotten before the deletion, so existingPromptItem returns null to whatever runs
    // meanwhile.
    m_prompt = nullptr;
    if (!prompt)
        return;
    prompt->setOwnerScene(nullptr);
    // A line whose current item is the prompt forgets it before it goes.
    if (auto* line = dynamic_cast<ReportLineItemObj*>(prompt->parentItem())) {
        if (line->currentCell() == prompt)
            line->setCurrentCell(nullptr);
    }
    delete prompt;
}

PromptItem* ReportScene::existingPromptItem() const
{
    return m_prompt;
}

void ReportScene::forgetPromptItem(PromptItem* prompt)
{
    // The comparison keeps a late call for an older prompt from dropping the present one.
    if (prompt == m_prompt)
        m_prompt = nullptr;
}

} // namespace Tarvik
