#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"

#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"

namespace Tarvik {

namespace {

constexpr int kPaletteUnits = 3;

} // namespace

RadiometricCellItem::RadiometricCellItem(int widthUnits, int heightUnits)
    : ReportCellItem(widthUnits - kPaletteUnits, heightUnits, 4, nullptr, new RadioMetricItemEntity(this), nullptr),
      ISubject<RadiometricCellItem>(this)
{
}

RadiometricCellItem::~RadiometricCellItem()
{
    if (auto* page = qobject_cast<ReportPageItemObj*>(pageItem())) {
        if (page->mainPictureCell() == this)
            page->setMainPictureCell(nullptr);
    }
}

int RadiometricCellItem::type() const
{
    return Type;
}

bool RadiometricCellItem::isTypeOf(int type) const
{
    return type == RadiometricCellTypeId || ReportCellItem::isTypeOf(type);
}

int RadiometricCellItem::cellKind() const
{
    return RadiometricCellKind;
}

std::string RadiometricCellItem::typeName() const
{
    return "radiometricCell";
}

QDataStream& RadiometricCellItem::serialize(QDataStream& stream)
{
    writeUnitBlock(stream, this);
    return stream;
}

QDataStream& RadiometricCellItem::deserialize(QDataStream& stream)
{
    readUnitBlock(stream, this);
    return stream;
}

void RadiometricCellItem::notifyLinkedCells()
{
    ISubject<RadiometricCellItem>::notify();
}

bool RadiometricCellItem::isChief() const
{
    return m_chief;
}

void RadiometricCellItem::setChiefFlags(bool chief)
{
    m_chief = chief;
    m_badge = chief;
    update();
}

bool RadiometricCellItem::isChiefCell() const
{
    return m_chief;
}

bool RadiometricCellItem::badgeShown() const
{
    return m_badge;
}

bool RadiometricCellItem::nodesShown() const
{
    return m_badge;
}

} // namespace Tarvik
