// What the undo commands share about the items they hold: an item is back in the document
// when it has a parent item or a scene; an entry the commands delete first leaves the report
// scene when its page is shown there. GUI thread only.
#pragma once

class QGraphicsItem;

namespace Tarvik {

class EntryItem;

namespace UndoOwnership {

// True when the item is neither a child of another item nor in a scene.
bool isOutOfDocument(const QGraphicsItem* item);
// Deletes the entry (and its page) when it is out of the document; a page of it shown by a
// report scene is taken off the scene first. Null is ignored.
void deleteEntryIfOut(EntryItem* entry);

} // namespace UndoOwnership

} // namespace Tarvik
