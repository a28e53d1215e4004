// The palette bar beside a radiometric picture cell: the picture's palette as a vertical
// strip between its upper and lower display temperatures in the current unit. A child of its
// picture cell, linked to it; never written on its own. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"

#include <QPixmap>
#include <QString>

namespace Tarvik {

class PseudoColorEntity;

enum : int {
    PseudoColorCellTypeId = 65796,
};

class PseudoColorCellItem : public ReportCellItemWithLinkedPic
{
public:
    enum { Type = PseudoColorCellTypeId };

    // A bar 3 units wide and heightUnits high, neither movable nor selectable, taking no
    // mouse buttons.
    PseudoColorCellItem(int heightUnits, QGraphicsItem* parent);

    int type() const override;
    bool isTypeOf(int type) const override;
    // The bar writes and reads nothing.
    QDataStream& serialize(QDataStream& stream) override;
    QDataStream& deserialize(QDataStream& stream) override;
    // The picture changed: its strip and temperatures, or an empty bar without material.
    void update(RadiometricCellItem* subject) override;

    // Takes strip and temperatures from an analysed radiometric picture cell.
    void refreshFromPicture(RadiometricCellItem* picture);
    // Makes both texts again in the current unit (no repaint).
    void refreshTexts();
    QString upperText() const;
    QString lowerText() const;
    QPixmap stripPixmap() const;
    double upperTemperature() const;
    double lowerTemperature() const;

    // The text of a temperature in degrees Celsius in the current unit, one decimal.
    static QString temperatureText(double celsius);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    PseudoColorEntity* paletteEntity() const;

    double m_upper = 0.0;
    double m_lower = 0.0;
};

} // namespace Tarvik
