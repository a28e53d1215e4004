// The page's key handling: copy, cut and paste with Ctrl, Delete of the selected cells, and
// selecting every cell.
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportscene.h"

#include <QKeyEvent>

namespace Tarvik {

namespace {

const int kEventsContentPageType = 66082;

} // namespace

void ReportPageItemObj::keyPressEvent(QKeyEvent* event)
{
    if (type() == kEventsContentPageType) {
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

} // namespace Tarvik
