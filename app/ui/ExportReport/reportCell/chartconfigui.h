// Minimal stand-in until the full implementation lands
// The configuration panel of the picture cell: it names the edited cell only; the cell's setters
// are what the full panel will call.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

#include <QString>

namespace Tarvik {

// Puts the stand-in panel's title label (with the object name) into the container.
void addStandInPanelTitle(QWidget* container, const QString& title, const char* objectName);

// The picture cell's panel: it counts the picture imports the cell asks it to offer.
class PictureConfigUI : public ConfigUI
{
    Q_OBJECT
public:
    explicit PictureConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;
    // Offers the import when the cell shows a file: type 1, or type 0 while the linked picture
    // cell has no material (or there is none); true when offered.
    bool offerPictureImport();

    int importOffers = 0;
};

} // namespace Tarvik
