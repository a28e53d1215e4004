/*
 * Keeps a cell's link to the picture cell it observes and carries that link through XML as a
 * position. setLinkedCell is the one place that makes a link: it leaves the old subject's observer
 * list before joining the new one. Reading resolves the line and index through the page, so this
 * cell and the picture cell must both be in the page by then.
 */
#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"

#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"

namespace Tarvik {

ReportCellItemWithLinkedPic::ReportCellItemWithLinkedPic(int widthUnits, int heightUnits, int nodeFlags,
                                                         DocContentGenerator* generator,
                                                         RectAreaEntity* contentEntity, QGraphicsItem* parent)
    : ReportCellItem(widthUnits, heightUnits, nodeFlags, generator, contentEntity, parent)
{
}

ReportCellItemWithLinkedPic::~ReportCellItemWithLinkedPic()
{
    if (m_linkedCell)
        m_linkedCell->ISubject<RadiometricCellItem>::detach(this);
    m_linkedCell = nullptr;
}

int ReportCellItemWithLinkedPic::type() const
{
    return Type;
}

bool ReportCellItemWithLinkedPic::isTypeOf(int type) const
{
    return type == LinkedCellTypeId || ReportCellItem::isTypeOf(type);
}

void ReportCellItemWithLinkedPic::setLinkedCell(RadiometricCellItem* cell)
{
    // Relinking the same cell stops here, so the observer is not attached a second time.
    if (cell == m_linkedCell)
        return;
    if (m_linkedCell)
        m_linkedCell->ISubject<RadiometricCellItem>::detach(this);
    m_linkedCell = cell;
    if (!cell)
        return;
    // Outside a page this step is skipped, yet the link is still made and observed.
    if (auto* page = qobject_cast<ReportPageItemObj*>(pageItem())) {
        if (page->mainPictureCell() != cell)
            page->setMainPictureCell(cell);
    }
    cell->ISubject<RadiometricCellItem>::attach(this);
}

RadiometricCellItem* ReportCellItemWithLinkedPic::linkedCell() const
{
    return m_linkedCell;
}

void ReportCellItemWithLinkedPic::subjectDestroyed(RadiometricCellItem* subject)
{
    // A notice from any other subject leaves the current link alone.
    if (subject == m_linkedCell)
        m_linkedCell = nullptr;
}

xmlNodePtr ReportCellItemWithLinkedPic::linkCellXml(ReportTemplatePackage* package)
{
    xmlNodePtr link = ReportCellItem::linkCellXml(package);
    // The position is taken at the moment of writing, so it follows a picture cell that has moved
    // since it was linked.
    if (link && m_linkedCell) {
        appendXmlChild(link, newXmlTextElement("lineNum", xmlIntText(m_linkedCell->lineNum())));
        appendXmlChild(link, newXmlTextElement("ordinalNum", xmlIntText(m_linkedCell->ordinalNum())));
    }
    return link;
}

bool ReportCellItemWithLinkedPic::readLinkCellXml(xmlNodePtr linkCell)
{
    if (!linkCell)
        return true;
    // Presence is tested first because xmlChildInt answers -1 for a missing element, which would
    // otherwise be looked up as a position.
    if (!findXmlChildElement(linkCell, "lineNum") || !findXmlChildElement(linkCell, "ordinalNum"))
        return true;
    linkToCellAt(xmlChildInt(linkCell, "lineNum"), xmlChildInt(linkCell, "ordinalNum"));
    return true;
}

bool ReportCellItemWithLinkedPic::linkToCellAt(int lineNumber, int cellIndex)
{
    auto* page = qobject_cast<ReportPageItemObj*>(pageItem());
    if (!page)
        return false;
    auto* picture = graphicsItemCast<RadiometricCellItem>(page->cellAt(lineNumber, cellIndex));
    if (!picture)
        return false;
    setLinkedCell(picture);
    return true;
}

} // namespace Tarvik
