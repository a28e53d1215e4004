#include "app/ui/ExportReport/reportCell/instrumentinfoitem.h"

#include "app/ui/ExportReport/configUI/panels/measureconfigui.h"

#include <QObject>

#include <algorithm>

namespace Tarvik {

InstrumentInfoItem::InstrumentInfoItem(int widthUnits) : FieldRowsTableItem(widthUnits, kFieldCount, kMaxRows)
{
    setConfigUI(new InstrumentInfoConfigUI(this));
    resetFields();
}

InstrumentInfoItem::~InstrumentInfoItem() = default;

QString InstrumentInfoItem::fieldLabel(int key)
{
    switch (key) {
    case 0: return QObject::tr("InstrumentModelgIjAkWrhgo");
    case 1: return QObject::tr("InstrumentSerialNumbhFPKCCjK");
    case 2: return QObject::tr("ShootingTimemNWeGOCiNp");
    default: return QString();
    }
}

QString InstrumentInfoItem::shortSerialNumber(const std::string& serial)
{
    const std::string text = serial.substr(0, serial.find('\0'));
    QString shown = QString::fromStdString(text);
    return shown.size() > 9 ? shown.right(9) : shown;
}

QString InstrumentInfoItem::labelOf(int key) const
{
    return fieldLabel(key);
}

QString InstrumentInfoItem::tableTitle() const
{
    return QObject::tr("InstrumentInformatioZoSQpFdh");
}

int InstrumentInfoItem::type() const
{
    return Type;
}

bool InstrumentInfoItem::isTypeOf(int type) const
{
    return type == InstrumentInfoItemTypeId || FieldRowsTableItem::isTypeOf(type);
}

int InstrumentInfoItem::cellKind() const
{
    return InstrumentInfoCellKind;
}

int InstrumentInfoItem::latestCellKind() const
{
    return InstrumentInfoV3CellKind;
}

std::string InstrumentInfoItem::typeName() const
{
    return "instrumentInfoCell";
}

void InstrumentInfoItem::rebuildRows()
{
    m_texts.clear();
    RadiometricCellItem* picture = linkedPicture();
    if (!picture)
        return;
    const LinkedPictureData data = linkedPictureData(picture);
    // The camera texts only once the picture is analysed; its analysis tells the cell again.
    const bool camera = data.analysed && data.facts.hasMaterial;
    m_texts[0] = FieldText(fieldLabel(0), camera ? QString::fromStdString(data.facts.model) : QString());
    m_texts[1] = FieldText(fieldLabel(1), camera ? shortSerialNumber(data.facts.serialNumber) : QString());
    m_texts[2] = FieldText(fieldLabel(2), shootTimeOrUnknown(data));
    bringRowsTo(std::min(int(shownKeys().size()), kMaxRows));
    writeFieldsToCells();
}

bool InstrumentInfoItem::readVisConfigXml(xmlNodePtr visConfig)
{
    // A template without a field choice reads as one that shows every field, as the table
    // written again (always with its choice) reads.
    setVisibleEntries(readVisibleEntries(visConfig));
    // The rows follow the fields shown once the entries are set: a field choice that names only
    // some of the fields leaves the others shown, and the table is written with every field
    // (counting only the fields named shown emptied the table, which then read back with the
    // rows of every field shown, taller).
    const int shown = int(shownKeys().size());
    if (rowCount() < shown) {
        while (rowCount() < shown && rowCount() < kMaxRows)
            appendRow();
    } else {
        while (rowCount() > shown && rowCount() >= 1)
            removeLastRow();
    }
    writeFieldsToCells();
    return true;
}

QDataStream& InstrumentInfoItem::deserialize(QDataStream& stream)
{
    const int kind = cellKind();
    const RecordLayout layout = kind == InstrumentInfoCellKind     ? RecordLayout::NoFieldMap
                                : kind == InstrumentInfoV2CellKind ? RecordLayout::Int32FieldMap
                                                                   : RecordLayout::FullFieldMap;
    readFieldRecord(stream, layout, kind == InstrumentInfoV3CellKind);
    return stream;
}

InstrumentInfoItemV2::InstrumentInfoItemV2(int widthUnits) : InstrumentInfoItem(32)
{
    (void)widthUnits;
}

InstrumentInfoItemV2::~InstrumentInfoItemV2() = default;

int InstrumentInfoItemV2::type() const
{
    return Type;
}

bool InstrumentInfoItemV2::isTypeOf(int type) const
{
    return type == InstrumentInfoItemV2TypeId || InstrumentInfoItem::isTypeOf(type);
}

int InstrumentInfoItemV2::cellKind() const
{
    return InstrumentInfoV2CellKind;
}

InstrumentInfoItemV3::InstrumentInfoItemV3(int widthUnits) : InstrumentInfoItem(widthUnits)
{
}

InstrumentInfoItemV3::~InstrumentInfoItemV3() = default;

int InstrumentInfoItemV3::type() const
{
    return Type;
}

bool InstrumentInfoItemV3::isTypeOf(int type) const
{
    return type == InstrumentInfoItemV3TypeId || InstrumentInfoItem::isTypeOf(type);
}

int InstrumentInfoItemV3::cellKind() const
{
    return InstrumentInfoV3CellKind;
}

} // namespace Tarvik
