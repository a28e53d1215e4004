// Undoable edits of the report editor's page list: adding one entry after another and
// deleting a set of entries. Each command owns the entries it has taken out of the list (with
// their pages) and deletes those that are not back in a list when it is destroyed. GUI thread
// only.
#pragma once

#include <QList>
#include <QPointer>
#include <QUndoCommand>

namespace Tarvik {

class EntryContainer;
class EntryItem;

class AddPageCommand : public QUndoCommand
{
public:
    // The new entry goes after the previous one (first when the previous entry is not in the
    // list). Until redo places it, the entry is the command's.
    AddPageCommand(EntryContainer* pageList, EntryItem* previous, EntryItem* newEntry, QUndoCommand* parent = nullptr);
    ~AddPageCommand() override;

    // Takes the entry out of the list again (kept by the command) and selects the previous
    // entry when that is in the list.
    void undo() override;
    // Inserts the entry after the previous one and selects it; an entry the list refuses
    // stays the command's.
    void redo() override;

    EntryItem* newEntry() const { return m_newEntry; }

private:
    QPointer<EntryContainer> m_pageList;
    EntryItem* m_newEntry = nullptr;
    EntryItem* m_previous = nullptr;
};

class DeletePageCommand : public QUndoCommand
{
public:
    DeletePageCommand(EntryContainer* pageList, const QList<EntryItem*>& entries, QUndoCommand* parent = nullptr);
    ~DeletePageCommand() override;

    // Puts every taken entry back at the index it had, in ascending order of index, and
    // selects the last one put back.
    void undo() override;
    // Takes the listed entries that are in the list out (each keeps its index) and selects
    // the entry that followed the deleted ones, else the one before them.
    void redo() override;

    QList<EntryItem*> entries() const { return m_entries; }

private:
    struct Taken
    {
        EntryItem* entry = nullptr;
        int index = -1;
    };

    QPointer<EntryContainer> m_pageList;
    QList<EntryItem*> m_entries;
    // What redo took out, by ascending index; undo empties it as it puts entries back.
    QList<Taken> m_taken;
};

} // namespace Tarvik
