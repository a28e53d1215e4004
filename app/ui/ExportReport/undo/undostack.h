// The report editor's undo stack: a QUndoStack of the page-list and page commands, which
// deletes them, and with them what they hold, when it goes. GUI thread only.
#pragma once

#include <QUndoStack>

namespace Tarvik {

class UndoStack : public QUndoStack
{
    Q_OBJECT
public:
    explicit UndoStack(QObject* parent = nullptr);
};

} // namespace Tarvik
