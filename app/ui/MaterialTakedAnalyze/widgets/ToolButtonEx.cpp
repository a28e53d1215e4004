#include "app/ui/MaterialTakedAnalyze/widgets/ToolButtonEx.h"

#include <QEvent>

namespace Tarvik {

ToolButtonEx::ToolButtonEx(QWidget* parent) : BrixControl::CToolButton(parent)
{
    setAttribute(Qt::WA_Hover);
}

bool ToolButtonEx::event(QEvent* event)
{
    if (event->type() == QEvent::HoverEnter)
        emit signalHoverEnter();
    else if (event->type() == QEvent::HoverLeave)
        emit signalHoverLeave();
    return BrixControl::CToolButton::event(event);
}

} // namespace Tarvik
