#include "app/ui/ExportReport/reportCell/signatureitem.h"

#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"

#include <QObject>
#include <QSize>
#include <QSizeF>

namespace Tarvik {

SignatureItem::SignatureItem(int nodeFlags) : TableUnitItem(0, 1, 3, nodeFlags)
{
    initCells();
}

SignatureItem::~SignatureItem() = default;

void SignatureItem::initCells()
{
    hideTitle();
    const CellBorder hidden{false, false, QColor(Qt::black)};
    for (int index = BorderTop; index <= BorderRight; ++index)
        setFrameBorder(hidden, index);
    showHeadings();
}

void SignatureItem::showHeadings()
{
    setCellData(0, 0, QObject::tr("TestingPersonnelDVrGyLFfqF"), TableCellGrid::TextRole);
    setCellData(0, 1, QObject::tr("AudityxQyOrKVY"), TableCellGrid::TextRole);
    setCellData(0, 2, QObject::tr("Date"), TableCellGrid::TextRole);
    const CellBorder hidden{false, false, QColor(Qt::black)};
    for (int index = BorderTop; index <= BorderRight; ++index) {
        for (int column = 0; column < 3; ++column)
            setFirstRowBorder(column, hidden, index);
    }
}

int SignatureItem::type() const
{
    return Type;
}

bool SignatureItem::isTypeOf(int type) const
{
    return type == SignatureItemTypeId || TableUnitItem::isTypeOf(type);
}

int SignatureItem::cellKind() const
{
    return SignatureCellKind;
}

std::string SignatureItem::typeName() const
{
    return "signatureCell";
}

bool SignatureItem::writeXml(xmlNodePtr parent, ReportTemplatePackage* package)
{
    if (!parent || !package)
        return false;
    xmlNodePtr element = xmlNewNode(nullptr, BAD_CAST "Cell");
    if (!element)
        return false;
    appendXmlChild(element, idXml(package));
    appendXmlChild(element, serialNumXml(package));
    appendXmlChild(element, typeXml(package));
    appendXmlChild(element, propertyXml(package));
    appendXmlChild(parent, element);
    return true;
}

bool SignatureItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    if (!cell || !package)
        return false;
    if (xmlNodePtr property = findXmlChildElement(cell, "property"))
        readPropertyXml(property, package);
    return true;
}

bool SignatureItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    return TableUnitItem::readPropertyXml(property, package);
}

QDataStream& SignatureItem::serialize(QDataStream& stream)
{
    stream << qint32(hAlignment()) << qint32(rowCount()) << qint32(columnCount()) << maximumUnitSize()
           << minimumUnitSize() << rectInParent().size();
    return stream;
}

QDataStream& SignatureItem::deserialize(QDataStream& stream)
{
    qint32 alignment = 0;
    qint32 rows = 0;
    qint32 columns = 0;
    QSize maximum(-1, -1);
    QSize minimum(-1, -1);
    QSizeF size(-1, -1);
    stream >> alignment >> rows >> columns >> maximum >> minimum >> size;
    if (stream.status() != QDataStream::Ok)
        return stream;
    setHAlignment(alignment);
    // The headings are not in the record: they come from the making of the table. After a
    // record that took every row away (a payload may come round again), the first row made
    // anew shows them as well, as the table written and read again does.
    const bool firstRowGone = rowCount() == 0;
    fitRowsTo(rows);
    if (firstRowGone && rowCount() > 0)
        showHeadings();
    // The column count is the signature's own.
    setMaximumUnitSize(maximum.width(), maximum.height());
    if (minimum.width() >= 1)
        setMinimumUnitSize(minimum.width(), minimum.height());
    setRectInParent(QRectF(rectInParent().topLeft(), size), true);
    return stream;
}

void SignatureItem::update(RadiometricCellItem* subject)
{
    Q_UNUSED(subject)
}

} // namespace Tarvik
