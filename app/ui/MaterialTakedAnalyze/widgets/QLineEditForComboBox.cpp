/*
 * Turns a press of any mouse button into a signal, without base class handling.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/QLineEditForComboBox.h"

#include <QMouseEvent>

namespace Tarvik {

void QLineEditForComboBox::mousePressEvent(QMouseEvent* event)
{
    emit signalMoursePressed();
    event->accept();
}

} // namespace Tarvik
