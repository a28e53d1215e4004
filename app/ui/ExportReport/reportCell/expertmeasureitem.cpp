/*
 * Lists measurement rules of the linked picture in a two-column table, one row per rule and shown
 * field, label left and value right. rebuildRows() copies the rules into m_list, a fixed block of
 * fields per rule whatever is shown, then sizes the table; writeFieldsToCells() picks the shown
 * fields from the blocks and formats them. Hiding or showing a field works from m_list without
 * asking the picture again. The V2 and V3 classes read other record layouts, chosen by cellKind().
 */
#include "app/ui/ExportReport/reportCell/expertmeasureitem.h"

#include "app/ui/ExportReport/configUI/panels/measureconfigui.h"
#include "core/units/units.h"

#include <QObject>

#include <algorithm>

namespace Tarvik {

ExpertMeasureItem::ExpertMeasureItem(int widthUnits) : InfoTableItem(widthUnits, 1, 2)
{
    setConfigUI(new ExpertMeasureConfigUI(this));
    initVisibility();
}

ExpertMeasureItem::~ExpertMeasureItem() = default;

// The key is also the field's offset in a rule's block of m_list, so this order must match the
// order of the appends in rebuildRows().
QString ExpertMeasureItem::fieldLabel(int key)
{
    switch (key) {
    case 0: return QObject::tr("Emissivity");
    case 1: return QObject::tr("ReflectingTheTemperaLWgPJKU");
    case 2: return QObject::tr("Distance");
    default: return QString();
    }
}

int ExpertMeasureItem::type() const
{
    return Type;
}

bool ExpertMeasureItem::isTypeOf(int type) const
{
    return type == ExpertMeasureItemTypeId || InfoTableItem::isTypeOf(type);
}

int ExpertMeasureItem::cellKind() const
{
    return ExpertMeasureCellKind;
}

int ExpertMeasureItem::latestCellKind() const
{
    return ExpertMeasureV3CellKind;
}

std::string ExpertMeasureItem::typeName() const
{
    return "expertMeasureCell";
}

bool ExpertMeasureItem::acceptsFieldKey(int key) const
{
    return key >= 0 && key < kFieldCount;
}

int ExpertMeasureItem::ruleCount() const
{
    return m_ruleCount;
}

QList<InfoTableItem::FieldText> ExpertMeasureItem::fieldTextList() const
{
    return m_list;
}

void ExpertMeasureItem::initVisibility()
{
    setTitleText(QObject::tr("ExpertTemperatureMeauLYJtgMv"));
    for (int key = 0; key < kFieldCount; ++key)
        m_visible.emplace(key, true);
}

void ExpertMeasureItem::rebuildRows()
{
    m_list.clear();
    RadiometricCellItem* picture = linkedPicture();
    if (!picture)
        return;
    const LinkedPictureData data = linkedPictureData(picture);
    const std::vector<int> shown = shownKeys();
    // The count is that of the rules listed: a picture without a whole-picture rule loses no row.
    int listed = 0;
    for (const PictureRuleFact& rule : data.facts.rules) {
        if (rule.type == 1)
            continue;
        const QString name = QString::fromStdString(rule.info.strName) + QStringLiteral(":");
        m_list.append(FieldText(name + fieldLabel(0), formatFloat(rule.info.fEmissivity, 2)));
        // Reflected temperature and distance are kept as plain numbers of six significant digits,
        // which writeFieldsToCells() parses again and formats for display; the emissivity is
        // already final text.
        m_list.append(FieldText(name + fieldLabel(1), QString::number(double(rule.info.fReflectedTemp), 'g', 6)));
        m_list.append(FieldText(name + fieldLabel(2), QString::number(double(rule.info.fDistance), 'g', 6)));
        ++listed;
    }
    // -1 marks a picture without rules, 0 one whose rules are all of type 1; both give no rows.
    // Four listed rules with two shown fields ask for 8 rows, subject to the table's limit.
    m_ruleCount = data.facts.rules.empty() ? -1 : listed;
    bringRowsTo(std::min(std::max(m_ruleCount, 0) * int(shown.size()), kMaxTableRows));
    writeFieldsToCells(shown);
}

void ExpertMeasureItem::writeFieldsToCells(const std::vector<int>& shownIds)
{
    int row = 0;
    // Rows are packed across rules: with fields 0 and 2 shown, the second rule takes rows 2 and 3
    // from m_list entries 3 and 5. An empty list leaves the cells as they are.
    for (int block = 0; block + kFieldCount <= m_list.size(); block += kFieldCount) {
        for (int key : shownIds) {
            if (!acceptsFieldKey(key))
                continue;
            const FieldText& pair = m_list.at(block + key);
            QString value = pair.second;
            if (key == 1)
                value = infoTemperatureText(pair.second.toDouble());
            else if (key == 2)
                value = infoLengthText(pair.second.toDouble());
            setCellText(row, 1, value);
            setCellText(row, 0, pair.first);
            ++row;
        }
    }
}

// Expects m_visible to hold the change already. One field is worth one row per rule: with 4 rules
// and two of three fields shown, showing the third takes the table from 8 rows to 12.
void ExpertMeasureItem::adjustRowsForVisibility(bool shown)
{
    const std::vector<int> ids = shownKeys();
    const int rules = std::max(m_ruleCount, 0);
    if (shown) {
        if (rowCount() < kFieldCount * rules)
            appendRows(rules);
    } else {
        removeRows(rules);
    }
    if (!ids.empty())
        writeFieldsToCells(ids);
}

void ExpertMeasureItem::setFieldVisible(int key, bool shown)
{
    if (!acceptsFieldKey(key))
        return;
    m_visible[key] = shown;
    adjustRowsForVisibility(shown);
}

void ExpertMeasureItem::resetFields()
{
    m_ruleCount = 0;
    m_list.clear();
    m_visible.clear();
    initVisibility();
    removeRows(rowCount());
}

// Keys that the entries do not name keep their visibility. The shown keys come back in the order
// of the entries, which becomes the row order within a rule.
std::vector<int> ExpertMeasureItem::takeEntries(const std::vector<std::pair<int, bool>>& entries)
{
    std::vector<int> shown;
    for (const auto& entry : entries) {
        if (!acceptsFieldKey(entry.first))
            continue;
        m_visible[entry.first] = entry.second;
        if (entry.second)
            shown.push_back(entry.first);
    }
    return shown;
}

// Without the cached picture the rows keep their present texts when a unit changes.
void ExpertMeasureItem::rebuildIfPictureCached()
{
    RadiometricCellItem* picture = linkedPicture();
    if (picture && linkedPictureData(picture).pictureCached)
        rebuildRows();
}

void ExpertMeasureItem::tempUnitChanged(int previous, int current)
{
    (void)previous;
    (void)current;
    rebuildIfPictureCached();
}

void ExpertMeasureItem::lengthUnitChanged(int previous, int current)
{
    (void)previous;
    (void)current;
    rebuildIfPictureCached();
}

bool ExpertMeasureItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    if (!InfoTableItem::readXml(cell, package))
        return false;
    // Checked after the base class has read the cell; without a link the rows just read are
    // dropped.
    if (!linkedPicture())
        removeRows(rowCount());
    return true;
}

bool ExpertMeasureItem::readVisConfigXml(xmlNodePtr visConfig)
{
    if (!visConfig)
        return true;
    writeFieldsToCells(takeEntries(readVisibleEntries(visConfig)));
    return true;
}

QDataStream& ExpertMeasureItem::deserialize(QDataStream& stream)
{
    const int kind = cellKind();
    const RecordLayout layout = kind == ExpertMeasureCellKind     ? RecordLayout::NoFieldMap
                                : kind == ExpertMeasureV2CellKind ? RecordLayout::Int32FieldMap
                                                                  : RecordLayout::FullFieldMap;
    Record record;
    if (!readRecord(stream, layout, &record))
        return stream;
    if (!applyRecordLink(record))
        return stream;
    // The shape comes before the fields so that the rows are there when texts are written. A
    // record without a field map leaves the visibility as it was.
    applyRecordShape(record, kMaxTableRows, kind == ExpertMeasureV3CellKind);
    if (layout == RecordLayout::NoFieldMap)
        return stream;
    writeFieldsToCells(takeEntries(record.entries));
    return stream;
}

// The given width is not used: this table is created 32 units wide whatever the caller asks.
ExpertMeasureItemV2::ExpertMeasureItemV2(int widthUnits) : ExpertMeasureItem(32)
{
    (void)widthUnits;
}

ExpertMeasureItemV2::~ExpertMeasureItemV2() = default;

int ExpertMeasureItemV2::cellKind() const
{
    return ExpertMeasureV2CellKind;
}

ExpertMeasureItemV3::ExpertMeasureItemV3(int widthUnits) : ExpertMeasureItem(widthUnits)
{
}

ExpertMeasureItemV3::~ExpertMeasureItemV3() = default;

int ExpertMeasureItemV3::cellKind() const
{
    return ExpertMeasureV3CellKind;
}

} // namespace Tarvik
