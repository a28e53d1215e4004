/*
 * The constructor passes its parent on and adds nothing of its own.
 */
#include "app/ui/ExportReport/undo/undostack.h"

namespace Tarvik {

UndoStack::UndoStack(QObject* parent) : QUndoStack(parent)
{
}

} // namespace Tarvik
