#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"

#include "app/ui/ExportReport/configUI/panels/infoconfigui.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "core/app/tserver.h"
#include "core/units/units.h"

#include <QObject>

namespace Tarvik {

namespace {

// Field i of the shown fields: row i / 2, label in column 0 or 2, value right of it.
int deviceRowOf(int position)
{
    return position / 2;
}

int deviceLabelColumnOf(int position)
{
    return position % 2 == 0 ? 0 : 2;
}

bool deviceToolMode()
{
    return TServer::mode() == 1;
}

// The file name goes to the device name in tool mode, to the picture number otherwise.
int deviceFileNameKey()
{
    return deviceToolMode() ? 2 : 3;
}

} // namespace

DeviceInfoItem::DeviceInfoItem(int widthUnits) : InfoTableItem(widthUnits, kMaxRows, 4)
{
    setConfigUI(new DeviceInfoConfigUI(this));
    initFields();
}

DeviceInfoItem::~DeviceInfoItem() = default;

QString DeviceInfoItem::fieldLabel(int key)
{
    switch (key) {
    case 0: return QObject::tr("PlaceZqdKwAWwZX");
    case 1: return QObject::tr("Time");
    case 2: return QObject::tr("DeviceName");
    case 3: return QObject::tr("PictureNumber");
    case 4: return QObject::tr("RatedCurrentFMztikPJfl");
    case 5: return QObject::tr("LoadCurrentSHrReoWzJl");
    case 6: return QObject::tr("InstrumentSerialNumbylYnyDkh");
    case 7: return QObject::tr("TestEquipmentoktBBSvPSL");
    case 8: return QObject::tr("TheRadiationCoefficingGlMsgn");
    case 9: return QObject::tr("TheTestDistancevYIthlNLCq");
    case 10: return QObject::tr("Humidity");
    case 11: return QObject::tr("TheEnvironmentTemperCOFDvJQz");
    case 12: return QObject::tr("TheWeather");
    case 13: return QObject::tr("WindSpeed");
    default: return QString();
    }
}

bool DeviceInfoItem::isTypedField(int key)
{
    switch (key) {
    case 0:
    case 4:
    case 5:
    case 12:
    case 13:
        return true;
    case 2:
    case 3:
        return key != deviceFileNameKey();
    default:
        return false;
    }
}

int DeviceInfoItem::type() const
{
    return Type;
}

bool DeviceInfoItem::isTypeOf(int type) const
{
    return type == DeviceInfoItemTypeId || InfoTableItem::isTypeOf(type);
}

int DeviceInfoItem::cellKind() const
{
    return DeviceInfoCellKind;
}

int DeviceInfoItem::latestCellKind() const
{
    return DeviceInfoV2CellKind;
}

std::string DeviceInfoItem::typeName() const
{
    return "deviceInfoCell";
}

bool DeviceInfoItem::acceptsFieldKey(int key) const
{
    return key >= 0 && key < kFieldCount;
}

bool DeviceInfoItem::readsFieldMap() const
{
    return cellKind() == DeviceInfoV2CellKind;
}

void DeviceInfoItem::initFields()
{
    setTitleText(QObject::tr("TestingConditionwKLeZnYHuf"));
    for (int key = 0; key < kFieldCount; ++key)
        setCellText(deviceRowOf(key), deviceLabelColumnOf(key), fieldLabel(key));
    for (int row = 0; row < rowCount(); ++row) {
        setCellSelectable(row, 1, true);
        setCellSelectable(row, 3, true);
    }
    for (int key = 0; key < kFieldCount; ++key) {
        m_visible.emplace(key, true);
        m_texts.emplace(key, FieldText(cellText(deviceRowOf(key), deviceLabelColumnOf(key)),
                                       cellText(deviceRowOf(key), deviceLabelColumnOf(key) + 1)));
    }
}

void DeviceInfoItem::writeFieldsToCells()
{
    const std::vector<int> keys = shownKeys();
    for (int i = 0; i < int(keys.size()); ++i) {
        const FieldText& text = m_texts[keys[size_t(i)]];
        setCellText(deviceRowOf(i), deviceLabelColumnOf(i) + 1, text.second);
        setCellText(deviceRowOf(i), deviceLabelColumnOf(i), text.first);
    }
}

void DeviceInfoItem::rebuildRows()
{
    RadiometricCellItem* picture = linkedPicture();
    if (!picture)
        return;
    const LinkedPictureData data = linkedPictureData(picture);
    const PicturePropertyFacts& facts = data.facts;
    if (facts.hasMaterial) {
        const GlobalTempParam& g = facts.global;
        m_texts[11] = FieldText(fieldLabel(11), infoTemperatureText(g.ambientTemp));
        m_texts[10] = FieldText(fieldLabel(10), formatFloat(g.humidity, 0) + QStringLiteral("%"));
        m_texts[9] = FieldText(fieldLabel(9), infoLengthText(g.distance));
        m_texts[8] = FieldText(fieldLabel(8), formatFloat(g.emissivity, 2));
    } else {
        for (int key : {11, 10, 9, 8})
            m_texts[key] = FieldText(fieldLabel(key), QString());
    }
    m_texts[1] = FieldText(fieldLabel(1), facts.hasMaterial ? infoShootTimeText(facts.shootTime) : QString());
    const int nameKey = deviceFileNameKey();
    m_texts[nameKey] = FieldText(fieldLabel(nameKey), QString::fromStdString(facts.fileName));
    m_texts[6] = FieldText(fieldLabel(6), QString::fromStdString(facts.serialNumber));
    m_texts[7] = FieldText(fieldLabel(7), QString::fromStdString(facts.model));
    writeFieldsToCells();
}

xmlNodePtr DeviceInfoItem::cellXml(ReportTemplatePackage* package, int row, int column)
{
    xmlNodePtr col = InfoTableItem::cellXml(package, row, column);
    if (!col || (column != 1 && column != 3))
        return col;
    // A value the cell fills in from its picture (the file name, the camera, the conditions) is
    // not the user's: it is written empty, so a page made from the template shows its own
    // picture's value, in either start mode.
    const std::vector<int> keys = shownKeys();
    const size_t position = size_t(row) * 2 + (column == 3 ? 1 : 0);
    if (position >= keys.size() || isTypedField(keys[position]))
        return col;
    if (xmlNodePtr text = findXmlChildElement(col, "text"))
        xmlNodeSetContent(text, BAD_CAST "");
    return col;
}

void DeviceInfoItem::adjustRowsForVisibility(bool shown)
{
    const int n = int(shownKeys().size());
    const int h = hiddenCount();
    if (shown) {
        if (n % 2 == 1 && n / 2 >= rowCount()) {
            appendRow();
            setCellSelectable(rowCount() - 1, 1, true);
        } else {
            setCellSelectable(rowCount() - 1, 3, true);
        }
    } else if (h % 2 == 0) {
        removeLastRow();
    } else {
        const int last = rowCount() - 1;
        setCellText(last, columnCount() - 2, QString());
        setCellText(last, columnCount() - 1, QString());
        setCellSelectable(last, columnCount() - 1, false);
    }
    writeFieldsToCells();
}

void DeviceInfoItem::setFieldVisible(int key, bool shown)
{
    // The panel offers the fourteen fields; any other key changes nothing.
    const auto found = m_visible.find(key);
    if (found == m_visible.end())
        return;
    found->second = shown;
    adjustRowsForVisibility(shown);
}

void DeviceInfoItem::setUnitCellText(int position, const QString& text)
{
    if (position < 0)
        return;
    const int row = deviceRowOf(position);
    const int column = deviceLabelColumnOf(position) + 1;
    setCellText(row, column, text);
    const QString value = cellText(row, column);
    const QString label = cellText(row, column - 1);
    int shown = 0;
    for (const auto& entry : m_visible) {
        if (!entry.second)
            continue;
        if (shown == position) {
            m_texts[entry.first] = FieldText(label, value);
            return;
        }
        ++shown;
    }
}

void DeviceInfoItem::resetFields()
{
    m_visible.clear();
    m_texts.clear();
    // Every label under its own key: the cells may hold the labels of other positions.
    for (int key = 0; key < kFieldCount; ++key)
        m_texts[key] = FieldText(fieldLabel(key), QString());
    bringRowsTo(kMaxRows);
    initFields();
    writeFieldsToCells();
}

void DeviceInfoItem::takeTypedValuesFromCells()
{
    const std::vector<int> keys = shownKeys();
    for (int i = 0; i < int(keys.size()); ++i) {
        const int key = keys[size_t(i)];
        if (!isTypedField(key))
            continue;
        m_texts[key] = FieldText(fieldLabel(key), cellText(deviceRowOf(i), deviceLabelColumnOf(i) + 1));
    }
}

bool DeviceInfoItem::readVisConfigXml(xmlNodePtr visConfig)
{
    // A template without a field choice reads as one that shows every field: the table is
    // always written with its choice, and written by its fields (a value it fills in from its
    // picture is written empty), so a table that kept its element's texts wrote them back in
    // other places.
    setVisibleEntries(readVisibleEntries(visConfig));
    takeTypedValuesFromCells();
    rebuildRows();
    if (!linkedPicture())
        writeFieldsToCells();
    if (hiddenCount() % 2 == 1)
        adjustRowsForVisibility(false);
    return true;
}

QDataStream& DeviceInfoItem::deserialize(QDataStream& stream)
{
    if (!onPage()) {
        qWarning("pageObj is nullptr");
        return stream;
    }
    Record record;
    if (!readRecord(stream, readsFieldMap() ? RecordLayout::FullFieldMap : RecordLayout::NoFieldMap, &record))
        return stream;
    if (!applyRecordLink(record))
        return stream;
    applyRecordShape(record, kMaxRows, readsFieldMap());
    // The older record has no field map: its fields are the ones the table holds. Either way
    // the rows the record gave show the shown fields.
    if (readsFieldMap())
        setVisibleEntries(record.entries);
    rebuildRows();
    if (!linkedPicture())
        writeFieldsToCells();
    if (hiddenCount() % 2 == 1)
        adjustRowsForVisibility(false);
    return stream;
}

void DeviceInfoItem::tempUnitChanged(int previous, int current)
{
    (void)previous;
    (void)current;
    rebuildRows();
}

void DeviceInfoItem::lengthUnitChanged(int previous, int current)
{
    (void)previous;
    (void)current;
    rebuildRows();
}

DeviceInfoItemV2::DeviceInfoItemV2(int widthUnits) : DeviceInfoItem(widthUnits)
{
}

DeviceInfoItemV2::~DeviceInfoItemV2() = default;

int DeviceInfoItemV2::type() const
{
    return Type;
}

bool DeviceInfoItemV2::isTypeOf(int type) const
{
    return type == DeviceInfoItemV2TypeId || DeviceInfoItem::isTypeOf(type);
}

int DeviceInfoItemV2::cellKind() const
{
    return DeviceInfoV2CellKind;
}

} // namespace Tarvik
