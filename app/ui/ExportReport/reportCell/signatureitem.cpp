/*
 * Sets up a borderless row of three labels and moves its layout values through XML and the page
 * stream. XML reading and writing lean on the base table, while a stream record is parked in
 * m_pendingRecord and applied either at once or when the open layout batch ends. Both ways end in
 * applyRecord, which puts the headings back if the first row had gone.
 */
#include "app/ui/ExportReport/reportCell/signatureitem.h"

#include "app/ui/ExportReport/reportCell/linelayoutbatch.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"

#include <QObject>
#include <QSize>
#include <QSizeF>

#include <utility>

namespace Tarvik {

SignatureItem::SignatureItem(int nodeFlags) : TableUnitItem(0, 1, 3, nodeFlags)
{
    initCells();
}

// The batch holds a bare pointer to this item, so a registration still open must be withdrawn or
// applyAtBatchEnd would run on a destroyed object.
SignatureItem::~SignatureItem()
{
    if (m_recordDeferred)
        cancelLineLayoutBatchDeferral(static_cast<void*>(this));
}

void SignatureItem::initCells()
{
    hideTitle();
    const CellBorder hidden{false, false, QColor(Qt::black)};
    for (int index = BorderTop; index <= BorderRight; ++index)
        setFrameBorder(hidden, index);
    showHeadings();
}

// Also called by applyRecord, because a row made anew carries neither these texts nor the hidden
// borders.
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
    // appendXmlChild frees a child it cannot attach, so no cleanup is needed here.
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

// The order and the widths must match deserialize, since the fields carry no tags. The casts fix
// each integer at 32 bits.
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
    // Leaving here keeps m_pendingRecord as it was, so a cut-off record cannot displace an earlier
    // whole one.
    if (stream.status() != QDataStream::Ok)
        return stream;
    // columns is read to move the stream past it and is then dropped.
    Record record{alignment, rows, maximum, minimum, size};
    // A minimum unit size given by an earlier record stays when this one gives none.
    if (minimum.width() < 1 && m_pendingRecord)
        record.minimum = m_pendingRecord->minimum;
    m_pendingRecord = record;
    // Registers once however many records arrive: with three rounds of payloads, the second and
    // third just replace the pending record.
    if (!m_recordDeferred)
        m_recordDeferred = deferToLineLayoutBatchEnd(static_cast<void*>(this), &SignatureItem::applyAtBatchEnd);
    // Without a deferral the record is applied now. The exchange empties m_pendingRecord, so its
    // minimum is not carried into a later record.
    if (!m_recordDeferred)
        applyRecord(*std::exchange(m_pendingRecord, std::nullopt));
    return stream;
}

void SignatureItem::applyAtBatchEnd(void* signature)
{
    auto* self = static_cast<SignatureItem*>(signature);
    // Cleared first, as the registration is used up: the destructor then has nothing to cancel and
    // a later record can register again.
    self->m_recordDeferred = false;
    if (self->m_pendingRecord)
        self->applyRecord(*std::exchange(self->m_pendingRecord, std::nullopt));
}

// firstRowGone has to be taken before the rows are fitted. With 0 rows and a record of 1, it is
// true and the headings return; going from 1 row to 2 leaves them alone.
void SignatureItem::applyRecord(const Record& record)
{
    setHAlignment(record.alignment);
    // The headings are not in the record: they come from the making of the table. After a
    // record that took every row away, the first row made anew shows them as well, as the
    // table written and read again does.
    const bool firstRowGone = rowCount() == 0;
    fitRowsTo(record.rows);
    if (firstRowGone && rowCount() > 0)
        showHeadings();
    // The column count is the signature's own.
    setMaximumUnitSize(record.maximum.width(), record.maximum.height());
    if (record.minimum.width() >= 1)
        setMinimumUnitSize(record.minimum.width(), record.minimum.height());
    // The position stays with the line the table sits in; only the size comes from the record.
    setRectInParent(QRectF(rectInParent().topLeft(), record.size), true);
}

void SignatureItem::update(RadiometricCellItem* subject)
{
    Q_UNUSED(subject)
}

} // namespace Tarvik
