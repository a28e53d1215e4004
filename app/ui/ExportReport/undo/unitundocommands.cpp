#include "app/ui/ExportReport/undo/unitundocommands.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"
#include "app/ui/ExportReport/undo/undoownership.h"

#include <QSet>

#include <algorithm>

namespace Tarvik {

// Named: the build joins sources, and helpers of the same name elsewhere must not meet these.
namespace UnitCommandHelpers {

bool isCellOfPage(const ReportPageItemObj* page, const ReportCellItem* cell)
{
    if (!page || !cell)
        return false;
    const QList<ReportCellItem*> cells = page->cellsOfType(-1);
    return std::find(cells.cbegin(), cells.cend(), cell) != cells.cend();
}

// The first radiometric picture cell of the page, or null.
RadiometricCellItem* firstPicture(const ReportPageItemObj* page)
{
    const QList<RadiometricCellItem*> pictures = page->radiometricCells();
    return pictures.isEmpty() ? nullptr : pictures.first();
}

// The picture observers among the page's items (cells and their parts). Only the addresses
// are compared with it: a kept observer that is not among them has gone.
QSet<IObserver<RadiometricCellItem>*> liveObserversOn(ReportPageItemObj* page)
{
    QSet<IObserver<RadiometricCellItem>*> live;
    if (!page)
        return live;
    QList<QGraphicsItem*> pending = page->childItems();
    while (!pending.isEmpty()) {
        QGraphicsItem* item = pending.takeLast();
        if (auto* observer = dynamic_cast<IObserver<RadiometricCellItem>*>(item))
            live.insert(observer);
        pending << item->childItems();
    }
    return live;
}

bool isAttached(RadiometricCellItem* picture, IObserver<RadiometricCellItem>* observer)
{
    const auto& observers = picture->ISubject<RadiometricCellItem>::observers();
    return std::find(observers.cbegin(), observers.cend(), observer) != observers.cend();
}

// False for a linked cell or a custom table cell whose link is not the picture (any more);
// other observers keep the picture until they hear of its end.
bool stillPointsAt(IObserver<RadiometricCellItem>* observer, RadiometricCellItem* picture)
{
    if (auto* linked = dynamic_cast<ReportCellItemWithLinkedPic*>(observer))
        return linked->linkedCell() == picture;
    if (auto* custom = dynamic_cast<CustomCellItem*>(observer))
        return custom->linkedCell() == picture;
    return true;
}

} // namespace UnitCommandHelpers

// ---- AddUnitCommand ----

AddUnitCommand::AddUnitCommand(ReportPageItemObj* page, ReportCellItem* unit, QUndoCommand* parent)
    : QUndoCommand(parent), m_unit(unit), m_page(page)
{
}

AddUnitCommand::~AddUnitCommand()
{
    if (m_owned && UndoOwnership::isOutOfDocument(m_unit))
        delete m_unit;
    m_unit = nullptr;
}

void AddUnitCommand::undo()
{
    if (m_inert || !m_page || !m_unit || m_owned)
        return;
    ReportLineItemObj* line = m_unit->lineItem();
    if (!line || line->page() != m_page) {
        // The unit left its line: whoever took it has it now.
        m_unit = nullptr;
        m_owned = false;
        m_inert = true;
        return;
    }
    m_page->takeCell(m_unit);
    m_owned = true;
}

void AddUnitCommand::redo()
{
    if (m_inert || !m_page || !m_unit || !m_owned)
        return;
    ReportLineItemObj* first = m_page->lineAt(0);
    int used = 0;
    if (first) {
        for (const ReportCellItem* cell : first->cellsOfType(-1))
            used += cell->unitSize().width();
    }
    // The unit goes into the first line or nowhere: it never pushes cells into other lines.
    if (!first || used + m_unit->unitSize().width() > kLineUnits) {
        m_inert = true;
        return;
    }
    m_page->setCurrentLine(first);
    if (!m_page->insertCells(QList<ReportCellItem*>() << m_unit, -1, -1) || m_unit->lineItem() != first) {
        if (ReportLineItemObj* line = m_unit->lineItem())
            line->removeCell(m_unit);
        m_inert = true;
        return;
    }
    m_owned = false;
    for (ReportCellItem* selected : m_page->selectedCellsInOrder())
        selected->setSelected(false);
    if (m_unit->isTypeOf(LinkedCellTypeId)) {
        auto* linked = static_cast<ReportCellItemWithLinkedPic*>(m_unit);
        if (auto* picture = graphicsItemCast<RadiometricCellItem>(m_page->mainPictureCell()))
            linked->setLinkedCell(picture);
    }
    m_unit->setSelected(true);
}

// ---- DeleteUnitCommand ----

DeleteUnitCommand::DeleteUnitCommand(ReportPageItemObj* page, int lineIndex, int position, ReportCellItem* unit,
                                     QUndoCommand* parent)
    : QUndoCommand(parent), m_unit(unit), m_page(page), m_lineIndex(lineIndex), m_position(position)
{
}

DeleteUnitCommand::~DeleteUnitCommand()
{
    if (m_held && UndoOwnership::isOutOfDocument(m_unit)) {
        // Cells that still point at the picture hear of its end like of any picture's.
        if (auto* picture = graphicsItemCast<RadiometricCellItem>(m_unit)) {
            const QSet<IObserver<RadiometricCellItem>*> live = UnitCommandHelpers::liveObserversOn(m_page);
            for (IObserver<RadiometricCellItem>* observer : m_observers) {
                if (live.contains(observer) && UnitCommandHelpers::stillPointsAt(observer, picture) &&
                    !UnitCommandHelpers::isAttached(picture, observer))
                    picture->ISubject<RadiometricCellItem>::attach(observer);
            }
        }
        delete m_unit;
    }
    m_unit = nullptr;
    m_observers.clear();
}

void DeleteUnitCommand::takeObserversOf(RadiometricCellItem* picture)
{
    const auto& observers = picture->ISubject<RadiometricCellItem>::observers();
    m_observers.assign(observers.cbegin(), observers.cend());
    for (IObserver<RadiometricCellItem>* observer : m_observers)
        observer->subjectRemoved(picture);
    for (IObserver<RadiometricCellItem>* observer : m_observers)
        picture->ISubject<RadiometricCellItem>::detach(observer);
    // The linked cells drop the picture (only the link: what they show without it came with
    // the notice), so that nothing points at a cell that is no longer on the page.
    for (IObserver<RadiometricCellItem>* observer : m_observers) {
        if (auto* linked = dynamic_cast<ReportCellItemWithLinkedPic*>(observer)) {
            if (linked->linkedCell() == picture)
                linked->ReportCellItemWithLinkedPic::setLinkedCell(nullptr);
        } else if (auto* custom = dynamic_cast<CustomCellItem*>(observer)) {
            if (custom->linkedCell() == picture)
                custom->setLinkedCell(nullptr);
        }
    }
}

void DeleteUnitCommand::giveObserversBack(RadiometricCellItem* picture)
{
    const QSet<IObserver<RadiometricCellItem>*> live = UnitCommandHelpers::liveObserversOn(m_page);
    for (IObserver<RadiometricCellItem>* observer : m_observers) {
        // A cell deleted meanwhile, or the page's entry (it follows the chief cell itself).
        if (!live.contains(observer))
            continue;
        if (auto* linked = dynamic_cast<ReportCellItemWithLinkedPic*>(observer)) {
            if (!linked->linkedCell())
                linked->setLinkedCell(picture);
        } else if (auto* custom = dynamic_cast<CustomCellItem*>(observer)) {
            if (!custom->linkedCell())
                custom->setLinkedCell(picture);
        } else if (!UnitCommandHelpers::isAttached(picture, observer)) {
            picture->ISubject<RadiometricCellItem>::attach(observer);
        }
    }
    m_observers.clear();
    picture->ISubject<RadiometricCellItem>::notify();
}

void DeleteUnitCommand::undo()
{
    if (!m_unit || !m_page || !m_held)
        return;
    ReportPageItemObj* page = m_page;
    ReportLineItemObj* line = page->lineAt(m_lineIndex);
    if (!line)
        return;
    page->setCurrentLine(line);
    if (!page->insertCell(m_unit, m_position, m_lineIndex) || m_unit->lineItem() == nullptr)
        return;
    m_held = false;
    ReportCellItem* currentLinked = page->mainPictureCell();
    auto* picture = graphicsItemCast<RadiometricCellItem>(m_unit);
    if (picture) {
        if (m_wasChief) {
            if (auto* content = qobject_cast<ContentPageItemObj*>(page))
                content->setChiefCell(picture);
        }
        giveObserversBack(picture);
    }
    // Linking makes a picture the page's current one: the page gets back the one it had.
    page->setMainPictureCell(m_wasCurrentLinked ? m_unit : currentLinked);
}

void DeleteUnitCommand::redo()
{
    if (!m_unit || !m_page || m_held)
        return;
    ReportPageItemObj* page = m_page;
    ReportLineItemObj* line = m_unit->lineItem();
    if (!line || line->page() != page) {
        m_unit = nullptr;
        return;
    }
    m_lineIndex = line->lineNumber();
    m_position = line->indexOfCell(m_unit);
    auto* content = qobject_cast<ContentPageItemObj*>(page);
    auto* picture = graphicsItemCast<RadiometricCellItem>(m_unit);
    m_wasChief = content && picture && content->chiefCell() == picture;
    m_wasCurrentLinked = page->mainPictureCell() == m_unit;
    if (!page->takeCell(m_unit))
        return;
    m_held = true;
    if (picture)
        takeObserversOf(picture);
    // As when cells are deleted on the page: the first picture left takes over.
    if (m_wasCurrentLinked)
        page->setMainPictureCell(UnitCommandHelpers::firstPicture(page));
    if (m_wasChief)
        content->setChiefCell(UnitCommandHelpers::firstPicture(page));
}

// ---- ChiefUnitCommand ----

ChiefUnitCommand::ChiefUnitCommand(ContentPageItemObj* page, ReportCellItem* newChief, QUndoCommand* parent)
    : QUndoCommand(parent), m_newChief(newChief), m_chiefBefore(page ? page->chiefCell() : nullptr), m_page(page)
{
}

void ChiefUnitCommand::undo()
{
    if (!m_page)
        return;
    // Only a cell still on the page is made chief again; none before means none now.
    if (!m_chiefBefore || UnitCommandHelpers::isCellOfPage(m_page, m_chiefBefore))
        m_page->setChiefCell(m_chiefBefore);
}

void ChiefUnitCommand::redo()
{
    if (!m_page || !UnitCommandHelpers::isCellOfPage(m_page, m_newChief))
        return;
    if (auto* picture = graphicsItemCast<RadiometricCellItem>(m_newChief))
        m_page->setChiefCell(picture);
}

} // namespace Tarvik
