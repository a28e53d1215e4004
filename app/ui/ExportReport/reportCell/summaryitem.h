// The summary table of a report: one header row (file, date, time, remark) and one row per
// picture of the report with its file name and the local date and time it was taken. The
// remark cells are for the user to type in. It is never stored: it writes and reads nothing.
// GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/tableunititem.h"

#include <QList>
#include <QString>

#include <memory>

class QObject;

namespace Tarvik {

// One picture of the summary: the file name and the shoot time in seconds since 1970 (UTC);
// 0, -1 and 4291722061 mean that the time is unknown.
struct SummaryEntry
{
    QString fileText;
    qint64 shootTime = 0;
};

enum : int {
    SummaryItemTypeId = 65802,
};

class SummaryItem : public TableUnitItem
{
public:
    enum { Type = SummaryItemTypeId };

    // 64 units wide, the header row of four columns, no handles, its panel.
    SummaryItem();
    ~SummaryItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    // Nothing is written or read.
    QDataStream& serialize(QDataStream& stream) override;
    QDataStream& deserialize(QDataStream& stream) override;
    // A summary is never linked.
    void setLinkedCell(RadiometricCellItem* cell) override;
    void update(RadiometricCellItem* subject) override;
    using QGraphicsItem::update;

    // The header and one row per entry.
    void fitRowCount(const QList<SummaryEntry*>& entries);
    // Fills the rows of the entries (queued: one row per idle-time task, each with a copy of
    // its entry, none after the cell is gone) and lets the user select the remark cells.
    void setSummaryRows(const QList<SummaryEntry*>& entries, bool queued);
    // Row index + 1 from the entry; cells whose shown text is the new one are left alone.
    void fillRow(int index, const SummaryEntry& entry);
    void fillRow(int index, const SummaryEntry* entry);
    // One row per picture cell, from its material's file name and shoot time.
    void setRowsFromPictureCells(const QList<RadiometricCellItem*>& cells);

    // The texts of the date and time columns of a shoot time ("Unknown" for the unknown ones).
    static QString dateText(qint64 shootTime);
    static QString timeText(qint64 shootTime);

private:
    void fitRowsToCount(int entries);
    void makeRemarksSelectable();
    void setTextIfChanged(int row, int column, const QString& text);

    // Lives as long as the cell: queued fills hold a guarded pointer to it.
    std::unique_ptr<QObject> m_lifetime;
};

} // namespace Tarvik
