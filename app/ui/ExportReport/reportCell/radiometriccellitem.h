// The radiometric picture cell of a report page: one thermal picture of the page's materials
// as the analysis window shows it. The cells that show the picture's data link to it and hear
// its changes through its subject part. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/isubject.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"
#include "app/ui/graphicsItem/itemstates.h"
#include "app/ui/graphicsItem/outputpixmap.h"

namespace Tarvik {

class RadiometricCellItem : public ReportCellItem,
                            public ISubject<RadiometricCellItem>,
                            public OutputPixmap,
                            public RadiometricCellState
{
public:
    enum { Type = RadiometricCellTypeId };

    // A cell widthUnits wide in all (the picture area is 3 units narrower) and heightUnits
    // high.
    RadiometricCellItem(int widthUnits, int heightUnits);
    ~RadiometricCellItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    int cellKind() const override;
    std::string typeName() const override;
    QDataStream& serialize(QDataStream& stream) override;
    QDataStream& deserialize(QDataStream& stream) override;

    // Tells every linked cell that the picture changed.
    void notifyLinkedCells();

    bool isChief() const;
    // The page's chief-cell operation sets both flags.
    void setChiefFlags(bool chief);

    // RadiometricCellState
    bool isChiefCell() const override;
    bool badgeShown() const override;
    bool nodesShown() const override;

private:
    bool m_chief = false;
    bool m_badge = true;
};

} // namespace Tarvik
