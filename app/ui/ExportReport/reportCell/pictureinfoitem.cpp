/*
 * Builds a table of facts about the linked picture, one row per shown field. rebuildRows turns the
 * facts into label and value texts, fits the row count to the shown keys and has the texts written
 * into the cells. The keys 0 to 3 index m_texts and select the label in fieldLabel, so both must
 * stay in step. Reading a template changes which keys are shown and writes the texts already held,
 * without asking the picture again.
 */
#include "app/ui/ExportReport/reportCell/pictureinfoitem.h"

#include "app/ui/ExportReport/configUI/panels/measureconfigui.h"
#include "core/units/units.h"

#include <QObject>

#include <algorithm>

namespace Tarvik {

PictureInfoItem::PictureInfoItem(int widthUnits) : FieldRowsTableItem(widthUnits, kFieldCount, kMaxRows)
{
    setConfigUI(new PictureInfoConfigUI(this));
    resetFields();
}

PictureInfoItem::~PictureInfoItem() = default;

QString PictureInfoItem::fieldLabel(int key)
{
    switch (key) {
    case 0: return QObject::tr("PictureName");
    case 1: return QObject::tr("Resolution");
    case 2: return QObject::tr("ImageSize");
    case 3: return QObject::tr("ShootingTimemNWeGOCiNp");
    default: return QString();
    }
}

QString PictureInfoItem::pictureNameText(const QString& fileName)
{
    // The cut is at the first dot, not the last: "IR_01.final.jpg" gives "IR_01", and ".jpg" gives
    // an empty name.
    const int dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString PictureInfoItem::pictureSizeText(qint64 bytes)
{
    return QStringLiteral("%1 M").arg(formatNumber(double(bytes) / 1048576.0, 2));
}

QString PictureInfoItem::labelOf(int key) const
{
    return fieldLabel(key);
}

QString PictureInfoItem::tableTitle() const
{
    return QObject::tr("ImageInformationiSyPLtIhMm");
}

int PictureInfoItem::type() const
{
    return Type;
}

bool PictureInfoItem::isTypeOf(int type) const
{
    return type == PictureInfoItemTypeId || FieldRowsTableItem::isTypeOf(type);
}

int PictureInfoItem::cellKind() const
{
    return PictureInfoCellKind;
}

int PictureInfoItem::latestCellKind() const
{
    return PictureInfoCellKind;
}

std::string PictureInfoItem::typeName() const
{
    return "pictureInfoCell";
}

void PictureInfoItem::rebuildRows()
{
    // Cleared before the link is checked, so a cell without a picture holds no texts of an earlier
    // one.
    m_texts.clear();
    RadiometricCellItem* picture = linkedPicture();
    if (!picture)
        return;
    const LinkedPictureData data = linkedPictureData(picture);
    const PicturePropertyFacts& facts = data.facts;
    // A plain picture has no file name in its facts; it shows no size either.
    const QString fileName = QString::fromStdString(facts.fileName);
    const qint64 size = fileName.isEmpty() ? 0 : qint64(facts.fileSize);
    m_texts[0] = FieldText(fieldLabel(0), pictureNameText(fileName));
    // Negative sizes are raised to 0 first, since -1 cast to unsigned would become 4294967295.
    // Without a path, resolution and size stay empty while name and time are still filled.
    m_texts[1] = FieldText(fieldLabel(1), data.hasPath ? resolutionText(unsigned(std::max(facts.thermalWidth, 0)),
                                                                        unsigned(std::max(facts.thermalHeight, 0)))
                                                       : QString());
    m_texts[2] = FieldText(fieldLabel(2), data.hasPath ? pictureSizeText(size) : QString());
    m_texts[3] = FieldText(fieldLabel(3), shootTimeOrUnknown(data));
    // The rows are fitted to the shown keys before the texts go into them: two shown fields give
    // two rows.
    bringRowsTo(std::min(int(shownKeys().size()), kMaxRows));
    writeFieldsToCells();
}

bool PictureInfoItem::readVisConfigXml(xmlNodePtr visConfig)
{
    // A template without a field choice reads as one that shows every field: the table is
    // always written with its choice, and reading it again would show the fields where the
    // first read kept the template's texts.
    setVisibleEntries(readVisibleEntries(visConfig));
    writeFieldsToCells();
    return true;
}

QDataStream& PictureInfoItem::deserialize(QDataStream& stream)
{
    readFieldRecord(stream, RecordLayout::FullFieldMap, true);
    return stream;
}

} // namespace Tarvik
