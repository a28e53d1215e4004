// Undoable edits of the cells ("units") of a report page: adding a unit to the first line,
// deleting a unit, and choosing the chief picture cell of a content page. Undo gives back the
// page as it was: the unit's place, the links of the cells that showed a deleted picture, the
// page's chief cell and its current linked picture. A command owns a unit while the unit is
// out of the page because of it, and deletes it then when it is destroyed. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/isubject.h"

#include <QPointer>
#include <QUndoCommand>

#include <list>

namespace Tarvik {

class ContentPageItemObj;
class RadiometricCellItem;
class ReportCellItem;
class ReportPageItemObj;

class AddUnitCommand : public QUndoCommand
{
public:
    // Until redo places it, the unit is the command's.
    AddUnitCommand(ReportPageItemObj* page, ReportCellItem* unit, QUndoCommand* parent = nullptr);
    ~AddUnitCommand() override;

    // Takes the unit out of its line again (kept by the command). A unit that has left its
    // line meanwhile is forgotten: from then on the command does nothing.
    void undo() override;
    // Appends the unit to the page's first line, which becomes the current line; deselects
    // the page's cells, links a linked-picture unit to the page's current linked picture and
    // selects the unit. A unit the first line has no room for stays the command's, and the
    // command does nothing from then on.
    void redo() override;

    ReportCellItem* unit() const { return m_unit; }
    // Redo could not place the unit, or undo found it gone: redo and undo do nothing.
    bool isInert() const { return m_inert; }

private:
    ReportCellItem* m_unit = nullptr;
    QPointer<ReportPageItemObj> m_page;
    bool m_owned = true;
    bool m_inert = false;
};

class DeleteUnitCommand : public QUndoCommand
{
public:
    // The line index and position are where undo puts the unit back; redo replaces them with
    // the place the unit really had.
    DeleteUnitCommand(ReportPageItemObj* page, int lineIndex, int position, ReportCellItem* unit,
                      QUndoCommand* parent = nullptr);
    ~DeleteUnitCommand() override;

    // Puts the unit back at its line and position, links the cells that showed it again and
    // gives the page back its chief cell and current linked picture when they were the unit.
    void undo() override;
    // Takes the unit out of its line (kept by the command). A picture cell's observers are
    // told it was removed and lose it; a chief or current linked picture passes to the first
    // picture cell left. A unit in no line of the page is forgotten.
    void redo() override;

    ReportCellItem* unit() const { return m_unit; }
    int lineIndex() const { return m_lineIndex; }
    int position() const { return m_position; }

private:
    void takeObserversOf(RadiometricCellItem* picture);
    void giveObserversBack(RadiometricCellItem* picture);

    ReportCellItem* m_unit = nullptr;
    QPointer<ReportPageItemObj> m_page;
    // The cells that observed the deleted picture cell, in their order.
    std::list<IObserver<RadiometricCellItem>*> m_observers;
    int m_lineIndex = -1;
    int m_position = -1;
    bool m_held = false;
    bool m_wasChief = false;
    bool m_wasCurrentLinked = false;
};

class ChiefUnitCommand : public QUndoCommand
{
public:
    // The page's chief cell now is the one undo gives back.
    ChiefUnitCommand(ContentPageItemObj* page, ReportCellItem* newChief, QUndoCommand* parent = nullptr);

    // The chief cell before; a page that had none is left without one.
    void undo() override;
    void redo() override;

private:
    ReportCellItem* m_newChief = nullptr;
    RadiometricCellItem* m_chiefBefore = nullptr;
    QPointer<ContentPageItemObj> m_page;
};

} // namespace Tarvik
