// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reportCell/chartconfigui.h"

#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace Tarvik {

void addStandInPanelTitle(QWidget* container, const QString& title, const char* objectName)
{
    if (!container)
        return;
    // A QVBoxLayout built with the container as parent installs itself as its layout, so a second
    // call finds it and adds its label below the first.
    auto* layout = container->layout() ? container->layout() : new QVBoxLayout(container);
    auto* label = new QLabel(title, container);
    label->setObjectName(QString::fromLatin1(objectName));
    layout->addWidget(label);
}

PictureConfigUI::PictureConfigUI(ReportCellItem* cell) : ConfigUI(cell) {}

bool PictureConfigUI::offerPictureImport()
{
    // The cast is unchecked: the panel must have been built for a PictureUnitItem or for null.
    auto* picture = static_cast<PictureUnitItem*>(cellItem);
    if (!picture)
        return false;
    const RadiometricCellItem* linked = picture->linkedCell();
    const int type = picture->pictureType();
    // CommonPicture passes whatever is linked. AutoSelect passes without a link or with a linked
    // cell that has no material, and is refused once that cell has some.
    if (type != PictureUnitItem::CommonPicture
        && !(type == PictureUnitItem::AutoSelect && (!linked || linked->hasNoMaterial())))
        return false;
    ++importOffers;
    return true;
}

void PictureConfigUI::setupUi(QWidget* container)
{
    addStandInPanelTitle(container, tr("PicturePanelTitle"), "PictureConfigTitle");
    shown = true;
}

} // namespace Tarvik
