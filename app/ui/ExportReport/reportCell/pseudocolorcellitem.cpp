/*
 * Fills the bar beside a picture cell and hands its strip and texts to the entity that draws them.
 * update() asks the picture for palette, strip and both temperatures; the picture answers false
 * until its analysis has run, so the bar keeps its old content until the picture notifies again.
 * Both limits are stored in degrees Celsius, which lets refreshTexts() follow a change of unit
 * without asking the picture.
 */
#include "app/ui/ExportReport/reportCell/pseudocolorcellitem.h"

#include "app/ui/ExportReport/reportCell/doccontentgenerators.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"

#include <QGraphicsItem>

namespace Tarvik {

namespace {

// The picture cell sets aside the same 3 units beside its picture, so both constants must change
// together.
constexpr int kPaletteBarUnits = 3;

} // namespace

PseudoColorCellItem::PseudoColorCellItem(int heightUnits, QGraphicsItem* parent)
    : ReportCellItemWithLinkedPic(kPaletteBarUnits, heightUnits, 0, new PictureContentGenerator, new PseudoColorEntity, parent)
{
    setFlag(ItemIsMovable, false);
    setFlag(ItemIsSelectable, false);
    setAcceptedMouseButtons(Qt::NoButton);
}

int PseudoColorCellItem::type() const
{
    return Type;
}

bool PseudoColorCellItem::isTypeOf(int type) const
{
    return type == PseudoColorCellTypeId || ReportCellItemWithLinkedPic::isTypeOf(type);
}

QDataStream& PseudoColorCellItem::serialize(QDataStream& stream)
{
    return stream;
}

QDataStream& PseudoColorCellItem::deserialize(QDataStream& stream)
{
    return stream;
}

void PseudoColorCellItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // Goes straight to QGraphicsItem, past the menu handling of the cell classes in between.
    QGraphicsItem::contextMenuEvent(event);
}

PseudoColorEntity* PseudoColorCellItem::paletteEntity() const
{
    // The cast rests on the constructor, which hands a PseudoColorEntity to the base as content.
    return static_cast<PseudoColorEntity*>(contentEntity());
}

void PseudoColorCellItem::update(RadiometricCellItem* subject)
{
    if (!subject)
        return;
    if (subject->hasMaterialFlag()) {
        refreshFromPicture(subject);
    } else if (PseudoColorEntity* entity = paletteEntity()) {
        entity->clear();
        // Qualified because update(RadiometricCellItem*) hides the inherited repaint function in
        // this class.
        QGraphicsItem::update();
    }
}

void PseudoColorCellItem::refreshFromPicture(RadiometricCellItem* picture)
{
    PseudoColorEntity* entity = paletteEntity();
    if (!picture || !entity || !picture->isTypeOf(RadiometricCellTypeId))
        return;
    // The index itself is not used: the query is the gate that stays false until an analysed
    // picture is there, and it may start that analysis.
    int palette = 0;
    if (!picture->paletteIndex(palette))
        return;
    QPixmap strip;
    if (!picture->palettePicture(strip))
        strip = QPixmap();
    entity->setPixmap(strip);
    float upper = 0;
    float lower = 0;
    // The query fills the local before the chosen branch reads it; a failed one stores 0.0 here
    // and leaves the text empty below.
    m_upper = picture->upperTemperature(upper) ? upper : 0.0;
    m_lower = picture->lowerTemperature(lower) ? lower : 0.0;
    entity->upperText = picture->upperTemperature(upper) ? temperatureText(m_upper) : QString();
    entity->lowerText = picture->lowerTemperature(lower) ? temperatureText(m_lower) : QString();
    QGraphicsItem::update();
}

QString PseudoColorCellItem::temperatureText(double celsius)
{
    InternationalSetting setting;
    const int unit = setting.tempUnit();
    return formatNumber(convertTemperature(celsius, InternationalSetting::Celsius, unit), 1)
        + temperatureUnitSymbol(unit);
}

void PseudoColorCellItem::refreshTexts()
{
    if (PseudoColorEntity* entity = paletteEntity()) {
        entity->upperText = upperText();
        entity->lowerText = lowerText();
    }
}

QString PseudoColorCellItem::upperText() const
{
    return temperatureText(m_upper);
}

QString PseudoColorCellItem::lowerText() const
{
    return temperatureText(m_lower);
}

QPixmap PseudoColorCellItem::stripPixmap() const
{
    const PseudoColorEntity* entity = paletteEntity();
    return entity ? entity->pixmap() : QPixmap();
}

double PseudoColorCellItem::upperTemperature() const
{
    return m_upper;
}

double PseudoColorCellItem::lowerTemperature() const
{
    return m_lower;
}

} // namespace Tarvik
