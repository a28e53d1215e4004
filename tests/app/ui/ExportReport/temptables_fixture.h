// The temperature tables of a report page in the tests: texts and colours of their grids, their
// records as bytes, and the XML element of one cell written and read back.
#pragma once

#include "tests/app/ui/ExportReport/infotable_fixture.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/ExportReport/reportCell/tempresulttableitem.h"
#include "app/ui/ExportReport/template/reporttemplatepackage.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QString>
#include <QStringList>

#include <memory>

namespace TempTablesTest {

constexpr qint32 kSentinel = 0x5EA7C0DE;

// The judgment levels' colours, from normal to immediate repair.
const QColor kGreen(2, 191, 15);
const QColor kBlue(6, 139, 242);
const QColor kYellow(255, 204, 0);
const QColor kRed(232, 17, 35);

inline QString text(const Tarvik::TableUnitItem* table, int row, int column)
{
    return table->cellData(row, column, Tarvik::TableCellGrid::FullTextRole).toString();
}

inline QColor colour(const Tarvik::TableUnitItem* table, int row, int column)
{
    return table->cellData(row, column, Tarvik::TableCellGrid::TextColorRole).value<QColor>();
}

inline QStringList rowTexts(const Tarvik::TableUnitItem* table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << text(table, row, column);
    return texts;
}

using InfoTableTest::readRecordInto;

// The cell's record followed by the sentinel.
inline QByteArray recordOf(Tarvik::ReportCellItem* cell)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    Tarvik::prepareReportStream(out);
    cell->serialize(out);
    out << kSentinel;
    return bytes;
}

// A record of a temperature-difference table built field by field: the range list's count
// and the judgment texts' count are written as given, the values after them as listed.
struct DiffRecord
{
    qint32 alignment = 4;
    qint32 rows = 2;
    qint32 columns = 4;
    QSize maximum{64, 255};
    QSize minimum{6, 6};
    QSizeF size{1300.0, 30.0};
    quint32 rangeCount = 5;
    QList<double> ranges{1.0, 4.0, 9.0, 16.0, 25.0};
    bool withTexts = true;
    quint32 textCount = 4;
    QStringList texts{"Fine", "Watch", "Plan", "Now"};
    qint32 linkLine = -1;
    qint32 linkIndex = -1;

    QByteArray bytes() const
    {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        Tarvik::prepareReportStream(out);
        out << alignment << rows << columns << maximum << minimum << size << rangeCount;
        for (double value : ranges)
            out << value;
        if (withTexts) {
            out << textCount;
            for (const QString& text : texts)
                out << text;
        }
        out << linkLine << linkIndex << kSentinel;
        return data;
    }
};

// A shown temperature difference of kind 1 (or another kind) with its value, already in the
// display unit, and its expression.
inline Tarvik::ResultEntry differenceEntry(int id, const QString& name, const QString& expression, float value,
                                           int kind = 1)
{
    Tarvik::ResultEntry entry;
    entry.name = name;
    entry.description = expression;
    entry.id = id;
    entry.kind = kind;
    entry.visible = true;
    Tarvik::ResultField field;
    field.key = Tarvik::TempResTableItem::DifferenceKey;
    field.filled = true;
    field.visible = true;
    field.value = value;
    entry.fields.insert(field.key, field);
    return entry;
}

struct XmlNode
{
    explicit XmlNode(xmlNodePtr node) : node(node) {}
    ~XmlNode() { xmlFreeNode(node); }
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;
    xmlNodePtr node;
};

// The "Cell" element the cell writes, under a "line" element the holder frees.
inline xmlNodePtr cellElement(Tarvik::ReportCellItem* cell, XmlNode& parent, Tarvik::ReportTemplatePackage* package)
{
    if (!cell->writeXml(parent.node, package))
        return nullptr;
    return Tarvik::findXmlChildElement(parent.node, "Cell");
}

} // namespace TempTablesTest
