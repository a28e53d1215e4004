// A report cell that shows data of one radiometric picture cell of its page: it keeps a
// non-owning link to that cell, hears its changes as an observer, and stores the link as the
// picture cell's line and index in the page ("linkCell"). GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/isubject.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"

namespace Tarvik {

class RadiometricCellItem;

enum : int {
    LinkedCellTypeId = 65794,
};

class ReportCellItemWithLinkedPic : public ReportCellItem, public IObserver<RadiometricCellItem>
{
public:
    enum { Type = LinkedCellTypeId };

    // The arguments of ReportCellItem, passed on; the cell starts unlinked.
    ReportCellItemWithLinkedPic(int widthUnits, int heightUnits, int nodeFlags, DocContentGenerator* generator,
                                RectAreaEntity* contentEntity, QGraphicsItem* parent = nullptr);
    // Detaches from the linked picture cell first, so that it never calls a dead observer.
    ~ReportCellItemWithLinkedPic() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    // "linkCell" with lineNum and ordinalNum of the linked cell; empty when unlinked.
    xmlNodePtr linkCellXml(ReportTemplatePackage* package) override;
    // Links to the radiometric picture cell at lineNum / ordinalNum of the page; anything
    // else (no element, missing numbers, no cell there, a cell of another kind) keeps the
    // current link. Always true.
    bool readLinkCellXml(xmlNodePtr linkCell) override;

    // Links the cell (null unlinks). A new link also becomes the page's current picture cell.
    virtual void setLinkedCell(RadiometricCellItem* cell);
    RadiometricCellItem* linkedCell() const;
    // Links to the radiometric picture cell at the line and index of the page; false (link
    // unchanged) when there is none. The binary forms of the subclasses resolve through it.
    bool linkToCellAt(int lineNumber, int cellIndex);

    // The picture cell is going: only the pointer is cleared (the subject empties its list).
    void subjectDestroyed(RadiometricCellItem* subject) override;

private:
    RadiometricCellItem* m_linkedCell = nullptr;
};

} // namespace Tarvik
