#include "app/ui/ExportReport/undo/pageundocommands.h"

#include "app/ui/ExportReport/undo/undoownership.h"
#include "app/ui/graphicsItem/entrycontainer.h"

#include <QGraphicsScene>

#include <algorithm>

namespace Tarvik {

// ---- AddPageCommand ----

AddPageCommand::AddPageCommand(EntryContainer* pageList, EntryItem* previous, EntryItem* newEntry,
                               QUndoCommand* parent)
    : QUndoCommand(parent), m_pageList(pageList), m_newEntry(newEntry), m_previous(previous)
{
}

AddPageCommand::~AddPageCommand()
{
    UndoOwnership::deleteEntryIfOut(m_newEntry);
    m_newEntry = nullptr;
}

void AddPageCommand::undo()
{
    if (!m_pageList)
        return;
    // Not in the list: nothing is taken, and the command keeps what it already holds.
    const int index = m_pageList->indexOfEntryItem(m_newEntry);
    if (index >= 0)
        m_pageList->takeEntryItemAt(index);
    // Only an entry of the list is selected: the previous one may have gone meanwhile.
    if (m_previous && m_pageList->indexOfEntryItem(m_previous) >= 0)
        m_pageList->selectEntryItem(m_previous);
}

void AddPageCommand::redo()
{
    if (!m_pageList || !m_newEntry)
        return;
    if (m_pageList->indexOfEntryItem(m_newEntry) < 0) {
        // indexOfEntryItem answers -1 for an entry that is not listed: the new one goes first.
        const int index = m_pageList->indexOfEntryItem(m_previous) + 1;
        if (!m_pageList->insertEntryItem(index, m_newEntry))
            return;
    }
    m_pageList->selectEntryItem(m_newEntry);
}

// ---- DeletePageCommand ----

DeletePageCommand::DeletePageCommand(EntryContainer* pageList, const QList<EntryItem*>& entries,
                                     QUndoCommand* parent)
    : QUndoCommand(parent), m_pageList(pageList), m_entries(entries)
{
}

DeletePageCommand::~DeletePageCommand()
{
    for (const Taken& taken : m_taken)
        UndoOwnership::deleteEntryIfOut(taken.entry);
    m_taken.clear();
}

void DeletePageCommand::undo()
{
    if (!m_pageList || m_taken.isEmpty())
        return;
    // Ascending order: each entry finds the entries before it already in place.
    QList<Taken> kept;
    EntryItem* last = nullptr;
    for (const Taken& taken : m_taken) {
        const int index = std::min(taken.index, m_pageList->entryCount());
        if (m_pageList->insertEntryItem(index, taken.entry))
            last = taken.entry;
        else
            kept << taken;
    }
    // An entry the full list refused stays the command's.
    m_taken = kept;
    if (last)
        m_pageList->selectEntryItem(last);
}

void DeletePageCommand::redo()
{
    if (!m_pageList || m_entries.isEmpty())
        return;
    QList<Taken> taken;
    for (EntryItem* entry : m_entries) {
        const int index = m_pageList->indexOfEntryItem(entry);
        if (index >= 0 && std::none_of(taken.cbegin(), taken.cend(), [entry](const Taken& t) { return t.entry == entry; }))
            taken << Taken{entry, index};
    }
    if (taken.isEmpty())
        return;
    std::sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) { return a.index < b.index; });
    // From the last index down, so that the indices still to take stay valid.
    for (int i = taken.size() - 1; i >= 0; --i)
        m_pageList->takeEntryItemAt(taken.at(i).index);
    m_taken << taken;
    std::sort(m_taken.begin(), m_taken.end(), [](const Taken& a, const Taken& b) { return a.index < b.index; });

    // The entry that followed the last deleted one now stands where the block ended.
    const int following = taken.last().index + 1 - taken.size();
    const int before = taken.first().index - 1;
    EntryItem* next = nullptr;
    if (following >= 0 && following < m_pageList->entryCount())
        next = m_pageList->layoutEntryAt(following);
    else if (before >= 0 && before < m_pageList->entryCount())
        next = m_pageList->layoutEntryAt(before);
    if (next)
        m_pageList->selectEntryItem(next);
    else if (QGraphicsScene* scene = m_pageList->scene())
        scene->clearSelection();
}

} // namespace Tarvik
