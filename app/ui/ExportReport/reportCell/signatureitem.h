// The signature line of a report: one table row of three labels (testing personnel, audit,
// date) without title and without any line, so that only the labels are printed. It keeps
// no link and no texts of its own; its stored forms hold the table's alignment, row count
// and size. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/tableunititem.h"

#include <QSize>
#include <QSizeF>

#include <optional>

namespace Tarvik {

enum : int {
    SignatureItemTypeId = 65820,
    SignatureCellKind = 28,
};

class SignatureItem : public TableUnitItem
{
public:
    enum { Type = SignatureItemTypeId };

    // A table of 0 units width, 1 row of 3 columns; the place it is put in gives its size.
    explicit SignatureItem(int nodeFlags);
    ~SignatureItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    // id, serialNum, type and property (with the table), without linkCell.
    bool writeXml(xmlNodePtr parent, ReportTemplatePackage* package) override;
    // The alignment, row count, column count, unit sizes and the rectangle's size.
    QDataStream& serialize(QDataStream& stream) override;
    // The property, when there is one.
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    // Nothing is applied from a record that cannot be read whole. While a page is read (a
    // line layout batch is open) the record is applied when the batch ends: a line's payloads
    // may come round many times, and only the last record of the table counts.
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    std::string typeName() const override;
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override;
    // A signature shows nothing of a picture.
    void update(RadiometricCellItem* subject) override;
    using QGraphicsItem::update;

    // The three headings and no borders anywhere.
    void initCells();

private:
    // The headings in the first row, whose cells have no borders.
    void showHeadings();

    // What a stream record gives the table.
    struct Record
    {
        qint32 alignment = 0;
        qint32 rows = 0;
        QSize maximum;
        QSize minimum; // kept from the last record that gives one
        QSizeF size;
    };
    void applyRecord(const Record& record);
    static void applyAtBatchEnd(void* signature);

    std::optional<Record> m_pendingRecord;
    bool m_recordDeferred = false;
};

} // namespace Tarvik
