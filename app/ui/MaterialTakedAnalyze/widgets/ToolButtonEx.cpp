#include "app/ui/MaterialTakedAnalyze/widgets/ToolButtonEx.h"

#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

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

void ToolButtonEx::paintEvent(QPaintEvent* event)
{
    const QString text = this->text();
    if (toolButtonStyle() != Qt::ToolButtonTextUnderIcon || !text.contains(QLatin1Char('\n'))) {
        BrixControl::CToolButton::paintEvent(event);
        return;
    }
    // The button and its picture as the style draws them, a blank where the name goes (so the
    // picture keeps its place), then the name's lines centred in the room under the picture.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text = QStringLiteral(" ");
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    QRect room = rect().adjusted(frame, frame, -frame, -frame);
    room.setTop(room.top() + option.iconSize.height() + 3);
    style()->drawItemText(&painter, room, Qt::AlignHCenter | Qt::AlignVCenter, option.palette, isEnabled(), text,
                          QPalette::ButtonText);
}

} // namespace Tarvik
