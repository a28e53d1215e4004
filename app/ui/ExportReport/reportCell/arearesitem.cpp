/*
 * Fills a table with the measured areas of the linked picture, or with one placeholder row when
 * they cannot be had. rebuildRows reads the picture and refills m_texts, m_visible and m_areaData,
 * and writeFieldsToCells turns these into cells. Loading a record restores the link first and then
 * lays the saved visibility over the rows.
 */
#include "app/ui/ExportReport/reportCell/arearesitem.h"

#include "app/ui/ExportReport/configUI/panels/arearesconfigui.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"

#include <QObject>

#include <algorithm>

namespace Tarvik {

namespace {

// The area-measurement flag among a rule's display flags.
constexpr int kAreaOptionIndex = 5;

} // namespace

const QColor AreaResItem::kPlaceholderColor(203, 203, 203);

AreaResItem::AreaResItem(int widthUnits) : InfoTableItem(widthUnits, 1, 2)
{
    setConfigUI(new AreaResConfigUI(this));
    setTitleText(QObject::tr("AreaCalculationResulXaGrFio"));
    // Inside the constructor this virtual call resolves to this class's version, even when an
    // AreaResItemV2 is being built.
    rebuildRows();
}

AreaResItem::~AreaResItem() = default;

QString AreaResItem::placeholderText()
{
    return QObject::tr("NLyIGiZhXyZUuyogVM");
}

int AreaResItem::type() const
{
    return Type;
}

bool AreaResItem::isTypeOf(int type) const
{
    return type == AreaResItemTypeId || InfoTableItem::isTypeOf(type);
}

int AreaResItem::cellKind() const
{
    return AreaResCellKind;
}

int AreaResItem::latestCellKind() const
{
    return AreaResV2CellKind;
}

std::string AreaResItem::typeName() const
{
    return "areaResultCell";
}

bool AreaResItem::acceptsFieldKey(int key) const
{
    (void)key;
    return true;
}

bool AreaResItem::hasAreaData() const
{
    return m_areaData;
}

void AreaResItem::rebuildRows()
{
    m_texts.clear();
    m_visible.clear();
    removeRows(rowCount());
    // The placeholder leaves the table with one column, so the name and area columns are set up
    // again here.
    setColumnCount(2);
    m_areaData = true;
    RadiometricCellItem* picture = linkedPicture();
    if (!picture)
        return;
    const LinkedPictureData data = linkedPictureData(picture);
    // The placeholder is for a picture that has a path but lacks material, analysis or area
    // support; a picture without a path goes on to its rules.
    if (data.hasPath && (!data.facts.hasMaterial || !data.analysed || !data.areaCapable)) {
        m_areaData = false;
        writeFieldsToCells();
        return;
    }
    int key = 0;
    for (const PictureRuleFact& rule : data.facts.rules) {
        // Skipped rules use up no key: with flags 0, 1, 1 the second rule gets key 0 and the third
        // key 1.
        if (rule.info.byOptions[kAreaOptionIndex] == 0)
            continue;
        m_texts[key] = FieldText(QString::fromStdString(rule.info.strName), infoAreaText(rule.result.llObjectArea));
        m_visible[key] = true;
        ++key;
    }
    bringRowsTo(std::min(int(shownKeys().size()), kMaxTableRows));
    writeFieldsToCells();
}

void AreaResItem::writeFieldsToCells()
{
    if (m_areaData) {
        writeFieldRows(shownKeys());
        return;
    }
    removeRows(rowCount());
    setColumnCount(1);
    appendRow();
    setCellText(0, 0, placeholderText());
    setCellData(0, 0, kPlaceholderColor, TableCellGrid::TextColorRole);
}

void AreaResItem::setFieldVisible(int key, bool shown)
{
    m_visible[key] = shown;
    // Rows are not bound to keys: the last one goes, and writeFieldsToCells then writes the keys
    // still shown into the rest.
    if (!shown)
        removeLastRow();
    else if (rowCount() < int(m_visible.size()))
        appendRow();
    writeFieldsToCells();
}

void AreaResItem::resetFields()
{
    m_texts.clear();
    m_visible.clear();
    setTitleText(QObject::tr("AreaCalculationResulXaGrFio"));
    rebuildRows();
    bringRowsTo(int(shownKeys().size()));
    writeFieldsToCells();
}

void AreaResItem::lengthUnitChanged(int previous, int current)
{
    (void)previous;
    (void)current;
    // m_texts holds finished strings with the area already formatted, so a new unit means making
    // them again.
    rebuildRows();
}

bool AreaResItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    if (!cell || !package)
        return false;
    readLinkCellXml(findXmlChildElement(cell, "linkCell"));
    if (xmlNodePtr property = findXmlChildElement(cell, "property"))
        readPropertyXml(property, package);
    return true;
}

bool AreaResItem::readVisConfigXml(xmlNodePtr visConfig)
{
    // A missing element counts as success and leaves the rows as they are.
    if (!visConfig)
        return true;
    setVisibleEntries(readVisibleEntries(visConfig));
    writeFieldsToCells();
    return true;
}

QDataStream& AreaResItem::deserialize(QDataStream& stream)
{
    // AreaResItemV2 overrides cellKind, which is how this one method reads both record layouts.
    const bool newest = cellKind() == AreaResV2CellKind;
    Record record;
    if (!readRecord(stream, newest ? RecordLayout::FullFieldMap : RecordLayout::Int32FieldMap, &record))
        return stream;
    if (!applyRecordLink(record))
        return stream;
    applyRecordShape(record, kMaxTableRows, newest);
    // Comes after the link, whose rebuild marks the rows as shown and would wipe the saved choice.
    setVisibleEntries(record.entries);
    writeFieldsToCells();
    return stream;
}

AreaResItemV2::AreaResItemV2(int widthUnits) : AreaResItem(widthUnits)
{
}

AreaResItemV2::~AreaResItemV2() = default;

int AreaResItemV2::cellKind() const
{
    return AreaResV2CellKind;
}

} // namespace Tarvik
