/*
 * Fills a table with a heading row and one row per picture: file name, date, time and a selectable
 * remark. Rows come either from ready entries, written at once or through posted tasks, or from
 * picture cells whose shoot time is looked up on their page. Both paths end in the same fillRow.
 * setSummaryRows does not change the row count, so fitRowCount has to run before it, whereas
 * setRowsFromPictureCells fits the rows itself.
 */
#include "app/ui/ExportReport/reportCell/summaryitem.h"

#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/configUI/panels/infoconfigui.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "core/posting/posting.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

namespace Tarvik {

namespace {

constexpr int kRemarkColumn = 3;

// These three values stand for no usable time and are shown as "Unknown". The test sees the full
// 64 bits, before localShootTime cuts the value down.
bool isKnownShootTime(qint64 time)
{
    return time != 0 && time != -1 && time != 4291722061LL;
}

// The local time of the low 32 bits of a shoot time, as seconds since 1970 (UTC).
QDateTime localShootTime(qint64 time)
{
    // Going through quint32 keeps the result in 0..4294967295, so a value with higher bits set
    // wraps: 4294967297 becomes 1, one second into 1970 UTC.
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(static_cast<quint32>(time)), Qt::LocalTime);
}

} // namespace

SummaryItem::SummaryItem() : TableUnitItem(64, 1, 4, 0), m_lifetime(std::make_unique<QObject>())
{
    setConfigUI(new SummaryItemConfigUI(this));
    hideTitle();
    setCellData(0, 0, QObject::tr("TheFileName"), TableCellGrid::TextRole);
    setCellData(0, 1, QObject::tr("Date"), TableCellGrid::TextRole);
    setCellData(0, 2, QObject::tr("Time"), TableCellGrid::TextRole);
    setCellData(0, 3, QObject::tr("Remark"), TableCellGrid::TextRole);
}

// Destroying m_lifetime turns the QPointer in every task still waiting to null, which makes those
// tasks do nothing.
SummaryItem::~SummaryItem() = default;

int SummaryItem::type() const
{
    return Type;
}

bool SummaryItem::isTypeOf(int type) const
{
    return type == SummaryItemTypeId || TableUnitItem::isTypeOf(type);
}

// Writes no bytes, and deserialize takes none. The two must stay in step, because cell payloads
// follow one another in the page stream without separators.
QDataStream& SummaryItem::serialize(QDataStream& stream)
{
    return stream;
}

QDataStream& SummaryItem::deserialize(QDataStream& stream)
{
    return stream;
}

void SummaryItem::setLinkedCell(RadiometricCellItem* cell)
{
    Q_UNUSED(cell)
}

void SummaryItem::update(RadiometricCellItem* subject)
{
    Q_UNUSED(subject)
}

// The day depends on the machine's time zone: 86400 gives 1970-01-02 in UTC but 1970-01-01 further
// west.
QString SummaryItem::dateText(qint64 shootTime)
{
    if (!isKnownShootTime(shootTime))
        return QObject::tr("Unknown");
    return localShootTime(shootTime).date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString SummaryItem::timeText(qint64 shootTime)
{
    if (!isKnownShootTime(shootTime))
        return QObject::tr("Unknown");
    return localShootTime(shootTime).time().toString(QStringLiteral("hh:mm:ss"));
}

void SummaryItem::fitRowsToCount(int entries)
{
    // One more for the heading row: 3 entries need 4 rows, so a table of 6 loses 2, and an empty
    // list leaves the headings alone.
    const int wanted = entries + 1;
    if (rowCount() < wanted)
        appendRows(wanted - rowCount());
    else if (rowCount() > wanted)
        removeRows(rowCount() - wanted);
}

void SummaryItem::fitRowCount(const QList<SummaryEntry*>& entries)
{
    fitRowsToCount(entries.size());
}

// Does nothing where the grid gives no cell, and spares the grid a write when the text is already
// shown.
void SummaryItem::setTextIfChanged(int row, int column, const QString& text)
{
    const TableTextCellItem* cell = grid()->cellAt(row, column);
    if (!cell || cell->shownText() == text)
        return;
    setCellData(row, column, text, TableCellGrid::TextRole);
}

void SummaryItem::fillRow(int index, const SummaryEntry& entry)
{
    // Entry 0 goes to row 1, below the headings.
    const int row = index + 1;
    setTextIfChanged(row, 1, dateText(entry.shootTime));
    setTextIfChanged(row, 2, timeText(entry.shootTime));
    setTextIfChanged(row, 0, entry.fileText);
}

void SummaryItem::fillRow(int index, const SummaryEntry* entry)
{
    if (entry)
        fillRow(index, *entry);
}

// Starts at row 1 so the remark heading stays plain text. Both fillers call it last, so that newly
// appended rows are covered too.
void SummaryItem::makeRemarksSelectable()
{
    if (columnCount() <= kRemarkColumn)
        return;
    for (int row = 1; row < rowCount(); ++row)
        setCellData(row, kRemarkColumn, true, TableCellGrid::SelectableRole);
}

// A null entry is skipped but still counts, so the entries after it keep their rows. When queued,
// the remarks become selectable before the posted texts arrive.
void SummaryItem::setSummaryRows(const QList<SummaryEntry*>& entries, bool queued)
{
    for (int i = 0; i < entries.size(); ++i) {
        const SummaryEntry* entry = entries[i];
        if (!entry)
            continue;
        if (!queued) {
            fillRow(i, *entry);
            continue;
        }
        // The task owns a copy of the entry and finds the cell only while it lives.
        QPointer<QObject> alive(m_lifetime.get());
        SummaryItem* cell = this;
        const SummaryEntry copy = *entry;
        postFreeTimeTask([alive, cell, i, copy] {
            if (alive)
                cell->fillRow(i, copy);
        });
    }
    makeRemarksSelectable();
}

void SummaryItem::setRowsFromPictureCells(const QList<RadiometricCellItem*>& cells)
{
    fitRowsToCount(cells.size());
    for (int i = 0; i < cells.size(); ++i) {
        const RadiometricCellItem* picture = cells[i];
        if (!picture)
            continue;
        SummaryEntry entry;
        // Stays 0, and so shows "Unknown", unless the page below yields a material for this
        // picture.
        entry.shootTime = 0;
        entry.fileText = picture->materialFileName();
        // The page is reached through the scene: the picture's parent is the line, and the line's
        // parent is the page. A picture not placed in a line still gets its file name.
        QGraphicsItem* line = picture->parentItem();
        QGraphicsItem* pageItem = line ? line->parentItem() : nullptr;
        auto* page = pageItem ? qobject_cast<ContentPageItemObj*>(pageItem->toGraphicsObject()) : nullptr;
        // The cast also accepts classes derived from the content page; the type check narrows it
        // to items reporting exactly that type.
        if (page && page->type() == ContentPageItemObj::Type) {
            if (const auto* material = page->takedMaterialOf(picture->materialPath()))
                entry.shootTime = material->getDeviceParams().llShootTime;
        }
        fillRow(i, entry);
    }
    makeRemarksSelectable();
}

} // namespace Tarvik
