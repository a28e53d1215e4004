/*
 * Records a double click and accepts it, so no parent gets it.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/DrawPtToolButton.h"

#include <QMouseEvent>

namespace Tarvik {

void DrawPtToolButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    doubleClicked = true;
    event->accept();
}

} // namespace Tarvik
