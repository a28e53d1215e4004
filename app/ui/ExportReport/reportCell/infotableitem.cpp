/*
 * Holds what the information tables share: reading facts from the linked picture, formatting
 * values with their units, and keeping field visibility in step with rows, XML and binary records.
 * m_visible says which keys are shown and m_texts keeps each label with its unconverted value;
 * writing the cells combines the two. Linking or a notice from the picture calls the subclass's
 * rebuildRows(), which refreshes m_texts. Loading goes through the same link step, so visibility,
 * link and row count have to be applied in the order used here. FieldRowsTableItem adds the simple
 * case of a fixed set of fields, one per row.
 */
#include "app/ui/ExportReport/reportCell/infotableitem.h"

#include "app/control/material/takedmaterial.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QObject>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// One source shared by all tables of the process. While it is empty, linkedPictureData() reads the
// picture cell directly.
LinkedPictureSource& linkedPictureSource()
{
    static LinkedPictureSource source;
    return source;
}

// One entry of the visible-field map in a record: qint32 key, bool.
constexpr qint64 kInfoRecordEntryBytes = 5;

// Keeps a damaged count from driving a huge read: with 12 bytes left, at most 2 entries of 5 bytes
// are accepted. The fixed limit is tested first, so the signed cast is reached only by counts
// within it. A refusal also marks the stream as corrupt for the code that reads on.
bool refuseInfoRecordCount(QDataStream& stream, quint64 count)
{
    const qint64 remaining = remainingStreamBytes(stream);
    if (count > InfoTableItem::kMaxRecordEntries || qint64(count) > remaining / kInfoRecordEntryBytes) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return true;
    }
    return false;
}

// The 64-bit count as eight big-endian bytes, high word first. The toolkit's own 64-bit
// operators of the oldest stream version read the two words swapped, so they are not used.
void writeCount64(QDataStream& stream, quint64 count)
{
    stream << quint32(count >> 32) << quint32(count & 0xFFFFFFFFu);
}

quint64 readCount64(QDataStream& stream)
{
    quint32 high = 0;
    quint32 low = 0;
    stream >> high >> low;
    return (quint64(high) << 32) | low;
}

} // namespace

void setLinkedPictureSource(LinkedPictureSource source)
{
    linkedPictureSource() = std::move(source);
}

LinkedPictureData linkedPictureData(RadiometricCellItem* cell)
{
    if (!cell)
        return LinkedPictureData();
    // Copied before the call, so that replacing the source from within it does not affect the one
    // being run.
    const LinkedPictureSource source = linkedPictureSource();
    return source ? source(cell) : pictureCellData(cell);
}

LinkedPictureData pictureCellData(RadiometricCellItem* cell)
{
    LinkedPictureData data;
    if (!cell)
        return data;
    const QString path = cell->materialPath();
    // Set before the material is looked up, so a picture whose material cannot be found still
    // reports that it has a path; shootTimeOrUnknown() relies on the difference.
    data.hasPath = !path.isEmpty();
    TakedMaterial* material = cell->findPageMaterial(path);
    if (!material)
        return data;
    // Must come before the facts are gathered, as they are built from its result.
    data.analysed = cell->ensureAnalysed();
    MaterialCapability capability;
    material->getCapability(capability);
    data.areaCapable = capability.byCapability23 != 0;
    data.pictureCached = cell->isPictureCached();
    data.facts = picturePropertyFactsOf(material, data.analysed);
    return data;
}

QString infoTemperatureText(double celsius)
{
    const int unit = int(InternationalSetting().tempUnit());
    return formatNumber(convertTemperature(celsius, InternationalSetting::Celsius, unit), 1) +
           temperatureUnitSymbol(unit);
}

QString infoLengthText(double metres)
{
    const int unit = int(InternationalSetting().lengthUnit());
    return formatNumber(convertLength(metres, InternationalSetting::Metre, unit), 1) + lengthUnitSymbol(unit);
}

QString infoAreaText(int64_t squareMillimetres)
{
    const int unit = int(InternationalSetting().areaUnit());
    const double value = convertArea(double(squareMillimetres), 0, unit);
    double rounded = value;
    // Two decimals by way of hundredths: 2.678 becomes 267.8, is rounded to 268 and shown as 2.68.
    // A value that is not finite skips this, since llround() has no defined result for it.
    const double hundredfold = value * 100.0;
    // Rounded through a 64-bit integer; beyond its range the value is shown as it is.
    if (std::isfinite(hundredfold) && std::fabs(hundredfold) < 9.0e18)
        rounded = double(std::llround(hundredfold)) / 100.0;
    return formatNumber(rounded, 2) + QStringLiteral(" ") + areaUnitSymbol(unit);
}

QString infoShootTimeText(int64_t seconds)
{
    // These values give an empty text instead of a date. 0xFFFFFFFF is what -1 looks like after
    // passing through an unsigned 32-bit field. Other values are shown in local time.
    if (seconds == 0 || seconds == -1 || seconds == 0xFFFFFFFFLL || seconds == 4291722061LL)
        return QString();
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

InfoTableItem::InfoTableItem(int widthUnits, int rows, int columns) : TableUnitItem(widthUnits, rows, columns, 1)
{
}

InfoTableItem::~InfoTableItem() = default;

bool InfoTableItem::writeXml(xmlNodePtr parent, ReportTemplatePackage* package)
{
    return writeCellElement(this, parent, package);
}

bool InfoTableItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    if (!cell || !package)
        return false;
    // The property comes before the link, because linking rebuilds the rows from the visibility
    // map that the property fills.
    readPropertyXml(findXmlChildElement(cell, "property"), package);
    readLinkCellXml(findXmlChildElement(cell, "linkCell"));
    return true;
}

xmlNodePtr InfoTableItem::propertyXml(ReportTemplatePackage* package)
{
    xmlNodePtr property = TableUnitItem::propertyXml(package);
    if (property)
        appendXmlChild(property, visConfigXml());
    return property;
}

bool InfoTableItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    if (!property || !package)
        return false;
    TableUnitItem::readPropertyXml(property, package);
    readVisConfigXml(findXmlChildElement(property, "visConfig"));
    return true;
}

xmlNodePtr InfoTableItem::visConfigXml()
{
    // The new node belongs to no tree until propertyXml() appends it to the property element.
    xmlNodePtr visConfig = xmlNewNode(nullptr, BAD_CAST "visConfig");
    if (!visConfig)
        return nullptr;
    for (const auto& entry : m_visible) {
        xmlNodePtr visible = newXmlTextElement("visible", std::string(entry.second ? "true" : "false"));
        xmlNewProp(visible, BAD_CAST "id", BAD_CAST xmlIntText(entry.first).c_str());
        appendXmlChild(visConfig, visible);
    }
    return visConfig;
}

bool InfoTableItem::readVisConfigXml(xmlNodePtr visConfig)
{
    if (!visConfig)
        return true;
    setVisibleEntries(readVisibleEntries(visConfig));
    return true;
}

std::vector<std::pair<int, bool>> InfoTableItem::readVisibleEntries(xmlNodePtr visConfig)
{
    std::vector<std::pair<int, bool>> entries;
    if (!visConfig)
        return entries;
    for (xmlNodePtr visible : findXmlChildren(visConfig, "visible")) {
        xmlChar* id = xmlGetProp(visible, BAD_CAST "id");
        // A missing or non-numeric id yields key 0. Below, only the exact text "true" means shown;
        // other text, such as "1", means hidden.
        const int key = id ? QString::fromUtf8(reinterpret_cast<const char*>(id)).toInt() : 0;
        if (id)
            xmlFree(id);
        entries.emplace_back(key, xmlNodeText(visible) == "true");
    }
    return entries;
}

void InfoTableItem::setVisibleEntries(const std::vector<std::pair<int, bool>>& entries)
{
    for (const auto& entry : entries) {
        // Entries with foreign keys are skipped, so a template or record cannot add fields the
        // table does not know. Keys that are not mentioned keep their state.
        if (acceptsFieldKey(entry.first))
            m_visible[entry.first] = entry.second;
    }
}

bool InfoTableItem::acceptsFieldKey(int key) const
{
    // By default a key counts as known once it has a text or a visibility entry, so the maps must
    // be filled before entries are applied.
    return m_texts.count(key) != 0 || m_visible.count(key) != 0;
}

QDataStream& InfoTableItem::serialize(QDataStream& stream)
{
    // Without a page nothing at all is written, not even an empty record.
    if (!onPage()) {
        qWarning("pageObj is nullptr");
        return stream;
    }
    writeRecord(stream, true);
    return stream;
}

// The order here has to match what readRecord() expects for FullFieldMap: alignment, rows,
// columns, unit block, link position, then a 64-bit count followed by key and flag pairs. Without
// a link both position numbers are -1.
void InfoTableItem::writeRecord(QDataStream& stream, bool withFieldMap)
{
    RadiometricCellItem* linked = linkedCell();
    stream << qint32(hAlignment()) << qint32(rowCount()) << qint32(columnCount());
    writeUnitBlock(stream, this);
    stream << qint32(linked ? cellLineNum(linked) : -1) << qint32(linked ? cellOrdinalNum(linked) : -1);
    if (!withFieldMap)
        return;
    writeCount64(stream, quint64(m_visible.size()));
    for (const auto& entry : m_visible)
        stream << qint32(entry.first) << entry.second;
}

// Reads a whole record without touching the table, so a damaged one changes nothing. The layouts
// differ in two places: Int32FieldMap has no rectangle and a 32-bit count, and NoFieldMap ends
// after the link position. On false the record may be partly filled and must be dropped.
bool InfoTableItem::readRecord(QDataStream& stream, RecordLayout layout, Record* record)
{
    stream >> record->alignment >> record->rows >> record->columns >> record->maximum >> record->minimum;
    record->hasRect = layout != RecordLayout::Int32FieldMap;
    if (record->hasRect)
        stream >> record->rect;
    stream >> record->linkLine >> record->linkIndex;
    if (stream.status() != QDataStream::Ok)
        return false;
    quint64 count = 0;
    if (layout == RecordLayout::Int32FieldMap) {
        qint32 small = 0;
        stream >> small;
        if (stream.status() != QDataStream::Ok)
            return false;
        // Converted to quint64, a negative count would turn into an enormous one.
        if (small < 0) {
            stream.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        count = quint64(small);
    } else if (layout == RecordLayout::FullFieldMap) {
        count = readCount64(stream);
        if (stream.status() != QDataStream::Ok)
            return false;
    }
    if (count != 0 && refuseInfoRecordCount(stream, count))
        return false;
    for (quint64 i = 0; i < count; ++i) {
        qint32 key = 0;
        bool shown = false;
        stream >> key >> shown;
        record->entries.emplace_back(key, shown);
    }
    // A failure while reading the entries leaves its mark in the stream status, so one test after
    // the loop covers them all.
    return stream.status() == QDataStream::Ok;
}

bool InfoTableItem::applyRecordLink(const Record& record)
{
    // Either number being -1 means the table was saved unlinked, which is a success. False is kept
    // for a stored position that leads to no picture cell.
    if (record.linkLine == -1 || record.linkIndex == -1)
        return true;
    auto* page = qobject_cast<ReportPageItemObj*>(pageItem());
    ReportCellItem* cell = page ? page->cellAt(record.linkLine, record.linkIndex) : nullptr;
    if (!cell) {
        qWarning("pReportCellItem is nullptr");
        return false;
    }
    auto* picture = graphicsItemCast<RadiometricCellItem>(cell);
    if (!picture) {
        qWarning("pRadioMetricCellItem is nullptr");
        return false;
    }
    setLinkedCell(picture);
    return true;
}

void InfoTableItem::applyRecordShape(const Record& record, int maxRows, bool applyRect)
{
    setHAlignment(record.alignment);
    // The stored row count is not trusted: with a maximum of 5, a record asking for 9 rows gets 5
    // and one asking for -3 gets 0.
    bringRowsTo(std::min(std::max(record.rows, 0), maxRows));
    setMaximumUnitSize(record.maximum.width(), record.maximum.height());
    // A minimum width of 0 or less leaves the present minimum size in place.
    if (record.minimum.width() > 0)
        setMinimumUnitSize(record.minimum.width(), record.minimum.height());
    // An infinite or NaN coordinate from a record must not reach the item's geometry, so such a
    // rectangle is passed over.
    if (applyRect && record.hasRect && std::isfinite(record.rect.x()) && std::isfinite(record.rect.y()) &&
        std::isfinite(record.rect.width()) && std::isfinite(record.rect.height()))
        setRectInParent(record.rect, true);
}

void InfoTableItem::setLinkedCell(RadiometricCellItem* cell)
{
    // The base stores the link first; rebuildRows() then reads the picture through it.
    TableUnitItem::setLinkedCell(cell);
    rebuildRows();
}

void InfoTableItem::update(RadiometricCellItem* subject)
{
    (void)subject;
    rebuildRows();
}

void InfoTableItem::subjectDestroyed(RadiometricCellItem* subject)
{
    TableUnitItem::subjectDestroyed(subject);
    // The picture is going away, so the table returns to its default fields instead of rebuilding
    // from it.
    resetFields();
}

std::map<int, bool> InfoTableItem::visibleFields() const
{
    return m_visible;
}

std::map<int, InfoTableItem::FieldText> InfoTableItem::fieldTexts() const
{
    return m_texts;
}

bool InfoTableItem::onPage() const
{
    return pageItem() != nullptr;
}

RadiometricCellItem* InfoTableItem::linkedPicture() const
{
    RadiometricCellItem* cell = linkedCell();
    // A linked cell of another type is treated like no link at all.
    return cell && cell->isTypeOf(RadiometricCellTypeId) ? cell : nullptr;
}

std::vector<int> InfoTableItem::shownKeys() const
{
    // The map is ordered, so the keys come out ascending, and that order is also the row order.
    std::vector<int> keys;
    for (const auto& entry : m_visible) {
        if (entry.second)
            keys.push_back(entry.first);
    }
    return keys;
}

int InfoTableItem::hiddenCount() const
{
    return int(m_visible.size() - shownKeys().size());
}

void InfoTableItem::setCellText(int row, int column, const QString& text)
{
    // Positions outside the table are ignored, which lets writeFieldRows() be given more keys than
    // there are rows.
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return;
    setCellData(row, column, text, TableCellGrid::TextRole);
}

QString InfoTableItem::cellText(int row, int column) const
{
    return cellData(row, column, TableCellGrid::FullTextRole).toString();
}

void InfoTableItem::setCellSelectable(int row, int column, bool selectable)
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return;
    setCellData(row, column, selectable, TableCellGrid::SelectableRole);
}

void InfoTableItem::bringRowsTo(int count)
{
    if (rowCount() < count)
        appendRows(count - rowCount());
    else if (rowCount() > count)
        removeRows(rowCount() - count);
}

void InfoTableItem::writeFieldRows(const std::vector<int>& keys, const ValueFormat& format)
{
    // The row is the position among the shown keys, not the key itself: with keys 0 to 4 and key 1
    // hidden, key 2 lands in row 1. Without a format the kept text is written as it is.
    for (int i = 0; i < int(keys.size()); ++i) {
        const int key = keys[size_t(i)];
        const FieldText& text = m_texts[key];
        setCellText(i, 1, format ? format(key, text.second) : text.second);
        setCellText(i, 0, text.first);
    }
}

FieldRowsTableItem::FieldRowsTableItem(int widthUnits, int fieldCount, int maxRows)
    : InfoTableItem(widthUnits, 1, 2), m_fieldCount(fieldCount), m_maxRows(maxRows)
{
}

FieldRowsTableItem::~FieldRowsTableItem() = default;

bool FieldRowsTableItem::acceptsFieldKey(int key) const
{
    return key >= 0 && key < m_fieldCount;
}

void FieldRowsTableItem::initVisibility()
{
    setTitleText(tableTitle());
    // emplace() leaves existing entries alone, so resetFields() clears the map first to make every
    // field visible again.
    for (int key = 0; key < m_fieldCount; ++key)
        m_visible.emplace(key, true);
}

void FieldRowsTableItem::writeFieldsToCells()
{
    const std::vector<int> keys = shownKeys();
    if (keys.empty())
        return;
    // Adds a label for a field that has no text yet; values already kept are not overwritten.
    for (int key = 0; key < m_fieldCount; ++key)
        m_texts.emplace(key, FieldText(labelOf(key), QString()));
    writeFieldRows(keys, [this](int key, const QString& kept) { return shownValue(key, kept); });
}

QString FieldRowsTableItem::shownValue(int key, const QString& kept) const
{
    (void)key;
    return kept;
}

void FieldRowsTableItem::resetFields()
{
    m_visible.clear();
    m_texts.clear();
    initVisibility();
    for (int key = 0; key < m_fieldCount; ++key)
        m_texts[key] = FieldText(labelOf(key), QString());
    // The row count is fitted before writing, because text for missing rows would be dropped.
    bringRowsTo(std::min(int(shownKeys().size()), m_maxRows));
    writeFieldsToCells();
}

void FieldRowsTableItem::setFieldVisible(int key, bool shown)
{
    if (!acceptsFieldKey(key))
        return;
    m_visible[key] = shown;
    if (!shown)
        removeLastRow();
    else if (rowCount() < m_maxRows)
        appendRow();
    // Hiding a field takes away the last row, not its own, so the remaining fields are written
    // again from the top: hiding key 1 of 0 to 4 moves keys 2 to 4 up one row.
    writeFieldsToCells();
}

// The record is read to its end before anything is applied, so a link that cannot be resolved
// still leaves the stream behind this record. The link precedes the shape because linking rebuilds
// the rows, and the recorded row count has to have the last word.
void FieldRowsTableItem::readFieldRecord(QDataStream& stream, RecordLayout layout, bool applyRect)
{
    Record record;
    if (!readRecord(stream, layout, &record))
        return;
    if (!applyRecordLink(record))
        return;
    applyRecordShape(record, m_maxRows, applyRect);
    // The first form has no field map: its fields are the ones the table holds. Either way the
    // rows the record gave show the shown fields, and the table takes their height.
    if (layout != RecordLayout::NoFieldMap)
        setVisibleEntries(record.entries);
    writeFieldsToCells();
}

QString InfoTableItem::shootTimeOrUnknown(const LinkedPictureData& data)
{
    // Three outcomes: the formatted time when there is one, "Unknown" when the picture has a path
    // but no usable time, and an empty text when it has no path.
    const QString time = data.facts.hasMaterial ? infoShootTimeText(data.facts.shootTime) : QString();
    if (!time.isEmpty())
        return time;
    return data.hasPath ? QCoreApplication::translate("QObject", "Unknown") : QString();
}

} // namespace Tarvik
