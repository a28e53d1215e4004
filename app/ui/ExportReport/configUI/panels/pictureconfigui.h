// The panel of the picture cell: its size, its picture type, the related radiometric picture
// (for the types derived from one) or the chosen picture file (ordinary pictures, or the
// automatic type on a page without picture cells), and the caption's visibility. A double
// click on the cell opens the file choice when the cell shows a file. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

#include <QString>

#include <memory>

namespace Tarvik {

class Ui_PictureConfigUI;

class PictureConfigUI : public ConfigUI
{
    Q_OBJECT
public:
    explicit PictureConfigUI(ReportCellItem* cell);
    ~PictureConfigUI() override;

    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;

    // The cell was double-clicked: asks for a file (signalItemDoubleClicked) for type 1, and
    // for type 0 unless the related picture has a material. The shown selectors decide; while
    // the panel is not shown, the cell's own type and linked picture do.
    void onCellDoubleClicked();
    // Offers the related-picture selector or the file chooser for the picture type.
    void updateSourceWidgets(int type);

signals:
    void signalItemDoubleClicked();

public slots:
    void onPictureLoaded(QString path);
    void onPictureDeleted();
    void onRelatedPicChanged(int index);
    void onPictureTypeSelected(int index);
    void onPictureNameStateChange(int iState);

private:
    void initFromCell();
    void initConnections();

    std::unique_ptr<Ui_PictureConfigUI> ui;
};

} // namespace Tarvik
