// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/document/reportlineitemobj.h"

#include "app/ui/ExportReport/reportCell/promptitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"

#include <QGraphicsLinearLayout>

namespace Tarvik {

namespace {

bool isPlaceholder(const QGraphicsItem* item)
{
    return item && (item->type() == PromptItemTypeId || item->type() == LineBreakItemTypeId);
}

} // namespace

ReportLineItemObj::ReportLineItemObj(int lineNumber, QGraphicsWidget* page)
    : QGraphicsWidget(page), m_lineNumber(lineNumber)
{
    auto* layout = new QGraphicsLinearLayout(Qt::Horizontal);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setLayout(layout);
    setMinimumHeight(kCellUnitHeight);
}

int ReportLineItemObj::type() const
{
    return Type;
}

int ReportLineItemObj::lineNumber() const
{
    return m_lineNumber;
}

void ReportLineItemObj::setLineNumber(int number)
{
    m_lineNumber = number;
}

QGraphicsWidget* ReportLineItemObj::page() const
{
    return parentWidget();
}

QGraphicsItem* ReportLineItemObj::currentCell() const
{
    return m_currentCell;
}

void ReportLineItemObj::setCurrentCell(QGraphicsItem* item)
{
    if (item == m_currentCell)
        return;
    m_currentCell = item;
    if (item)
        item->setSelected(true);
}

QGraphicsLinearLayout* ReportLineItemObj::linearLayout() const
{
    return static_cast<QGraphicsLinearLayout*>(layout());
}

int ReportLineItemObj::itemCount() const
{
    return linearLayout()->count();
}

int ReportLineItemObj::indexOfCell(const QGraphicsItem* cell) const
{
    if (!cell)
        return -1;
    QGraphicsLinearLayout* lay = linearLayout();
    for (int i = 0; i < lay->count(); ++i) {
        if (lay->itemAt(i)->graphicsItem() == cell)
            return toReportCellItem(cell) ? i : -1;
    }
    return -1;
}

ReportCellItem* ReportLineItemObj::cellAt(int index) const
{
    QGraphicsLinearLayout* lay = linearLayout();
    if (index < 0 || index >= lay->count())
        return nullptr;
    return toReportCellItem(lay->itemAt(index)->graphicsItem());
}

QList<ReportCellItem*> ReportLineItemObj::cellsOfType(int type) const
{
    QList<ReportCellItem*> cells;
    for (int i = 0; i < itemCount(); ++i) {
        ReportCellItem* cell = cellAt(i);
        if (cell && !isPlaceholder(cell) && (type == -1 || cell->type() == type))
            cells << cell;
    }
    return cells;
}

QSize ReportLineItemObj::availableWidthFor(const ReportCellItem* cell) const
{
    const QList<ReportCellItem*> cells = cellsOfType(-1);
    int free = kLinePixelWidth;
    for (const ReportCellItem* other : cells) {
        if (other != cell)
            free -= kCellUnitWidth * other->unitSize().width();
    }
    if (!cells.isEmpty() && free <= 0)
        return QSize(-1, -1);
    if (cell && cell->type() == RadiometricCellTypeId)
        free -= 78;
    return QSize(free, 0);
}

QSize ReportLineItemObj::availableWidthAt(int index) const
{
    const ReportCellItem* cell = cellAt(index);
    if (!cell)
        return QSize(-1, -1);
    return availableWidthFor(cell);
}

bool ReportLineItemObj::insertCell(ReportCellItem* cell)
{
    if (!cell)
        return false;
    cell->setParentItem(this);
    linearLayout()->addItem(cell);
    linearLayout()->setAlignment(cell, Qt::AlignLeft | Qt::AlignTop);
    cell->show();
    linearLayout()->activate();
    return true;
}

ReportCellItem* ReportLineItemObj::cellContaining(QGraphicsItem* item) const
{
    if (!item)
        return nullptr;
    QGraphicsLinearLayout* lay = linearLayout();
    for (int i = 0; i < lay->count(); ++i) {
        QGraphicsItem* laid = lay->itemAt(i)->graphicsItem();
        if (laid && (laid == item || laid->isAncestorOf(item)))
            return toReportCellItem(laid);
    }
    return nullptr;
}

void ReportLineItemObj::insertPromptItem(PromptItem* prompt, int index, int mode)
{
    if (!prompt)
        return;
    QGraphicsLinearLayout* lay = linearLayout();
    for (int i = 0; i < lay->count(); ++i) {
        if (lay->itemAt(i)->graphicsItem() == prompt) {
            lay->removeAt(i);
            break;
        }
    }
    int position = index < 0 ? lay->count() : index + (mode == 1 ? 1 : 0);
    position = qBound(0, position, lay->count());
    int height = kCellUnitHeight;
    const int neighbour = position < lay->count() ? position : position - 1;
    if (const ReportCellItem* cell = cellAt(neighbour))
        height = qMax(kCellUnitHeight, static_cast<int>(cell->rectInParent().height()));
    prompt->setParentItem(this);
    lay->insertItem(position, prompt);
    lay->setAlignment(prompt, Qt::AlignLeft | Qt::AlignTop);
    prompt->setPixelHeight(height);
    prompt->show();
    lay->activate();
}

} // namespace Tarvik
