/*
 * Shows the offline text of the linked picture in a one-cell table. setLinkedCell, update,
 * rebuildRows and resetFields all end in refreshText, which reads the picture anew, so the text is
 * derived from the link. The binary record is written and read just while the item is on a page.
 */
#include "app/ui/ExportReport/reportCell/biologyinfoitem.h"

#include "app/ui/ExportReport/configUI/panels/infoconfigui.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"

#include <QObject>

namespace Tarvik {

BiologyInfoItem::BiologyInfoItem(int widthUnits) : InfoTableItem(widthUnits, 1, 1)
{
    setConfigUI(new BiologyInfoConfigUI(this));
    setTitleText(QObject::tr("WdnqNnEvTEhIUImeLz"));
    setCellSelectable(0, 0, false);
    setCellData(0, 0, true, TableCellGrid::WordWrapRole);
    refreshText();
}

BiologyInfoItem::~BiologyInfoItem() = default;

int BiologyInfoItem::type() const
{
    return Type;
}

bool BiologyInfoItem::isTypeOf(int type) const
{
    return type == BiologyInfoItemTypeId || InfoTableItem::isTypeOf(type);
}

int BiologyInfoItem::cellKind() const
{
    return BiologyInfoCellKind;
}

int BiologyInfoItem::latestCellKind() const
{
    return BiologyInfoCellKind;
}

std::string BiologyInfoItem::typeName() const
{
    return "biologyInfoCell";
}

xmlNodePtr BiologyInfoItem::propertyXml(ReportTemplatePackage* package)
{
    // Names TableUnitItem instead of the direct base InfoTableItem, so anything the latter adds is
    // bypassed; readPropertyXml does the same, which keeps writing and reading matched.
    return TableUnitItem::propertyXml(package);
}

bool BiologyInfoItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    if (!property || !package)
        return false;
    TableUnitItem::readPropertyXml(property, package);
    return true;
}

bool BiologyInfoItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    if (!cell || !package)
        return false;
    readLinkCellXml(findXmlChildElement(cell, "linkCell"));
    if (xmlNodePtr property = findXmlChildElement(cell, "property"))
        readPropertyXml(property, package);
    return true;
}

void BiologyInfoItem::setLinkedCell(RadiometricCellItem* cell)
{
    // Null and cells of another type are ignored, so a link cannot be cleared through this method.
    if (!cell || !cell->isTypeOf(RadiometricCellTypeId))
        return;
    RadiometricCellItem* current = linkedCell();
    if (current && !current->isTypeOf(RadiometricCellTypeId))
        return;
    TableUnitItem::setLinkedCell(cell);
    refreshText();
}

void BiologyInfoItem::update(RadiometricCellItem* subject)
{
    (void)subject;
    refreshText();
}

void BiologyInfoItem::refreshText()
{
    RadiometricCellItem* picture = linkedPicture();
    // Without a picture the cell is emptied, so the text of an earlier link does not linger.
    setCellText(0, 0, picture ? linkedPictureData(picture).offlineText : QString());
}

void BiologyInfoItem::setInfoText(const QString& text)
{
    // The text lasts until the next refreshText, which overwrites it from the linked picture.
    setCellText(0, 0, text);
}

// The single text cell has no fields to hide, so this override does nothing.
void BiologyInfoItem::setFieldVisible(int key, bool shown)
{
    (void)key;
    (void)shown;
}

void BiologyInfoItem::rebuildRows()
{
    refreshText();
}

void BiologyInfoItem::resetFields()
{
    refreshText();
}

QDataStream& BiologyInfoItem::serialize(QDataStream& stream)
{
    // Off a page nothing is written to the stream, and the warning is the one sign of it.
    if (!onPage()) {
        qWarning("pageObj is nullptr");
        return stream;
    }
    writeRecord(stream, false);
    return stream;
}

QDataStream& BiologyInfoItem::deserialize(QDataStream& stream)
{
    if (!onPage()) {
        qWarning("pageObj is nullptr");
        return stream;
    }
    Record record;
    // The record is a local, so leaving here after a failed read applies none of it to the item.
    if (!readRecord(stream, RecordLayout::NoFieldMap, &record))
        return stream;
    if (!applyRecordLink(record))
        return stream;
    applyRecordShape(record, kMaxRows, true);
    return stream;
}

} // namespace Tarvik
