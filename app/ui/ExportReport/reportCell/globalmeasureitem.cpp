/*
 * Fills a two-column table with the picture-wide measurement values, keeping each one as
 * unconverted text and adding its unit only while the cells are written. Linking a picture ends in
 * rebuildRows(), which refreshes m_texts, fits the row count to the shown fields and writes them,
 * asking shownValue() for the displayed form of each. A unit change therefore repeats just the
 * writing step. The later variants differ in type id and record kind, and deserialize() picks the
 * record layout from that kind.
 */
#include "app/ui/ExportReport/reportCell/globalmeasureitem.h"

#include "app/ui/ExportReport/configUI/panels/measureconfigui.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "core/units/units.h"

#include <QObject>

namespace Tarvik {

GlobalMeasureItem::GlobalMeasureItem(int widthUnits) : FieldRowsTableItem(widthUnits, kFieldCount, kMaxRows)
{
    setConfigUI(new GlobalMeasureConfigUI(this));
    // Called here and not in a base constructor, because labelOf() and tableTitle() reach this
    // class's versions only once its own constructor body runs.
    resetFields();
}

GlobalMeasureItem::~GlobalMeasureItem() = default;

QString GlobalMeasureItem::fieldLabel(int key)
{
    switch (key) {
    case 0: return QObject::tr("Distance");
    case 1: return QObject::tr("Humidity");
    case 2: return QObject::tr("Emissivity");
    case 3: return QObject::tr("ReflectingTheTemperaLWgPJKU");
    case 4: return QObject::tr("TheEnvironmentTemperCOFDvJQz");
    default: return QString();
    }
}

QString GlobalMeasureItem::labelOf(int key) const
{
    return fieldLabel(key);
}

QString GlobalMeasureItem::tableTitle() const
{
    return QObject::tr("GlobalTemperatureMeaqtUaepwX");
}

QString GlobalMeasureItem::shownValue(int key, const QString& kept) const
{
    // An unlinked table keeps empty texts. Parsed as a number they would give 0, and the cell
    // would show a measured-looking zero with a unit.
    if (kept.isEmpty())
        return kept;
    switch (key) {
    case 0: return infoLengthText(kept.toDouble());
    case 1: return kept + QStringLiteral("%");
    case 3:
    case 4: return infoTemperatureText(kept.toDouble());
    default: return kept;
    }
}

int GlobalMeasureItem::type() const
{
    return Type;
}

bool GlobalMeasureItem::isTypeOf(int type) const
{
    // V2 and V3 items also come through here, so they answer to the plain type id as well as to
    // their own.
    return type == GlobalMeasureItemTypeId || FieldRowsTableItem::isTypeOf(type);
}

int GlobalMeasureItem::cellKind() const
{
    return GlobalMeasureCellKind;
}

int GlobalMeasureItem::latestCellKind() const
{
    return GlobalMeasureV3CellKind;
}

std::string GlobalMeasureItem::typeName() const
{
    return "globalMeasureCell";
}

void GlobalMeasureItem::rebuildRows()
{
    m_texts.clear();
    RadiometricCellItem* picture = linkedPicture();
    if (!picture) {
        for (int key = 0; key < kFieldCount; ++key)
            m_texts[key] = FieldText(fieldLabel(key), QString());
        writeFieldsToCells();
        return;
    }
    // Without a radiometric material every value is 0.
    const GlobalTempParam g = linkedPictureData(picture).facts.global;
    // Six significant digits hide the widening from float to double: 2.3f is kept as "2.3", not as
    // 2.2999999523. shownValue() parses this text again before converting it.
    m_texts[0] = FieldText(fieldLabel(0), QString::number(double(g.distance), 'g', 6));
    m_texts[1] = FieldText(fieldLabel(1), formatFloat(g.humidity, 0));
    m_texts[2] = FieldText(fieldLabel(2), formatFloat(g.emissivity, 2));
    m_texts[3] = FieldText(fieldLabel(3), QString::number(double(g.reflectedTemp), 'g', 6));
    m_texts[4] = FieldText(fieldLabel(4), QString::number(double(g.ambientTemp), 'g', 6));
    // The rows must exist before the texts are written, since setCellText() drops text for a row
    // the table does not have.
    bringRowsTo(int(shownKeys().size()));
    writeFieldsToCells();
}

bool GlobalMeasureItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    if (!FieldRowsTableItem::readXml(cell, package))
        return false;
    // Reading the property changed only the visibility map, so without a picture the label rows
    // still have to be written to match it.
    if (!linkedPicture())
        rebuildRows();
    return true;
}

bool GlobalMeasureItem::readVisConfigXml(xmlNodePtr visConfig)
{
    if (visConfig)
        setVisibleEntries(readVisibleEntries(visConfig));
    return true;
}

QDataStream& GlobalMeasureItem::deserialize(QDataStream& stream)
{
    const int kind = cellKind();
    const RecordLayout layout = kind == GlobalMeasureCellKind     ? RecordLayout::NoFieldMap
                                : kind == GlobalMeasureV2CellKind ? RecordLayout::Int32FieldMap
                                                                  : RecordLayout::FullFieldMap;
    // Only the kind-32 record has its rectangle applied. The kind-11 record carries one that is
    // read but left unused, and the kind-23 record has none.
    readFieldRecord(stream, layout, kind == GlobalMeasureV3CellKind);
    return stream;
}

void GlobalMeasureItem::tempUnitChanged(int previous, int current)
{
    (void)previous;
    (void)current;
    writeFieldsToCells();
}

void GlobalMeasureItem::lengthUnitChanged(int previous, int current)
{
    (void)previous;
    (void)current;
    writeFieldsToCells();
}

GlobalMeasureItemV2::GlobalMeasureItemV2(int widthUnits) : GlobalMeasureItem(32)
{
    (void)widthUnits;
}

GlobalMeasureItemV2::~GlobalMeasureItemV2() = default;

int GlobalMeasureItemV2::type() const
{
    return Type;
}

bool GlobalMeasureItemV2::isTypeOf(int type) const
{
    return type == GlobalMeasureItemV2TypeId || GlobalMeasureItem::isTypeOf(type);
}

int GlobalMeasureItemV2::cellKind() const
{
    return GlobalMeasureV2CellKind;
}

GlobalMeasureItemV3::GlobalMeasureItemV3(int widthUnits) : GlobalMeasureItem(widthUnits)
{
}

GlobalMeasureItemV3::~GlobalMeasureItemV3() = default;

int GlobalMeasureItemV3::type() const
{
    return Type;
}

bool GlobalMeasureItemV3::isTypeOf(int type) const
{
    return type == GlobalMeasureItemV3TypeId || GlobalMeasureItem::isTypeOf(type);
}

int GlobalMeasureItemV3::cellKind() const
{
    return GlobalMeasureV3CellKind;
}

} // namespace Tarvik
