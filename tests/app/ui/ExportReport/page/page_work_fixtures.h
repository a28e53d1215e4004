// Pages that cost a reader much work for their size, made by the cells' own writers or by
// hand in the readers' forms: many signature tables asking for rows they do not hold, a
// signature payload that comes round many times, and custom tables side by side in a line.
// Shared by the page tests, the seeds of the page and template harnesses and the page-reading
// benchmark. Header-only.
#pragma once

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportpagebody.h"
#include "app/ui/ExportReport/reportCell/signatureitem.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"
#include "core/files/zippackage.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QDataStream>
#include <QSize>
#include <QSizeF>

namespace PageWork {

// A page of `lines` lines of `cells` signature tables each, every one asking for `rows` rows
// and holding none, as template XML (a ".art" file's content).
inline QByteArray signatureGridXml(int lines, int cells, int rows)
{
    const QByteArray cell = "<Cell><id></id><serialNum>0</serialNum><type>signatureCell</type><property>"
                            "<table><rowCount>"
        + QByteArray::number(rows) + "</rowCount><colCount>3</colCount></table></property></Cell>";
    QByteArray xml = "<?xml version=\"1.0\"?>\n<Page><type>content</type>";
    for (int line = 0; line < lines; ++line) {
        xml += "<Row><id>" + QByteArray::number(line) + "</id>";
        for (int c = 0; c < cells; ++c)
            xml += cell;
        xml += "</Row>";
    }
    return xml + "</Page>\n";
}

// A ".art" package of the page XML, as the program lists it: "manifest.xml" naming
// "content.xml", packed by the program's zip writer.
inline QByteArray templatePackage(const QByteArray& contentXml)
{
    const QByteArray manifest = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest manifest-version=\"1.0\">\n"
                                "  <manifest:file-entry media-type=\"text/xml\" id=\"q8pztj4svek01uir\" full-path=\"content.xml\"/>\n"
                                "</manifest>\n";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ZipPackageWriter writer(&buffer);
    writer.setTimestamp(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    if (!writer.addFile(QStringLiteral("manifest.xml"), manifest) || !writer.addFile(QStringLiteral("content.xml"), contentXml)
        || !writer.close())
        return QByteArray();
    return bytes;
}

// A page stream (a ".dat" file's form, its version first) of one signature table whose
// payload comes round `rounds` times, as a line's payload block may: 127 rows and none by
// turns, the last round 127 rows (48 bytes a round).
inline QByteArray signatureRoundsStream(int rounds)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    Tarvik::prepareReportStream(out);
    out << qint32(11) << QStringLiteral("alignLeft");
    out << qint32(0) << qint32(Tarvik::SignatureCellKind) << Tarvik::kKindsEnd << Tarvik::kAllKindsEnd;
    out << qint32(0) << Tarvik::kPayloadBegin;
    for (int r = 0; r < rounds; ++r) {
        const qint32 rows = (rounds - 1 - r) % 2 == 0 ? Tarvik::TableUnitItem::kMaxTableRows : 0;
        out << qint32(Qt::AlignLeft) << rows << qint32(3) << QSize(64, 255) << QSize(6, 6) << QSizeF(1040, 160);
        out << (r + 1 == rounds ? Tarvik::kPayloadEnd : Tarvik::kPayloadBegin);
    }
    out << Tarvik::kPageEnd;
    return bytes;
}

// Custom tables as the editor's button makes them (1 row, 2 columns, 32 units wide), the
// rows given, side by side in the line; the tables, in their order.
inline QList<Tarvik::CustomTableItem*> addCustomTables(Tarvik::ReportLineItemObj* line, const QList<int>& rows)
{
    QList<Tarvik::CustomTableItem*> tables;
    for (int count : rows) {
        auto* table = new Tarvik::CustomTableItem(1, 2, 32, 1);
        if (!line->insertCell(table))
            return tables;
        table->setRowCount(count);
        tables << table;
    }
    return tables;
}

} // namespace PageWork
