// The panel of the radiometric picture cell: the cell's size (its aspect ratio kept), its
// heat-map type (target or benchmark, which also decides where the chooser's next picture comes
// from: the report's pictures or a JPEG file), the picture it shows, and whether its colour bar
// and its name are shown. A chosen file is opened as a material, counted as a use of its path in
// the report's collection, given the report's record of the file when it has one, and handed to
// the cell; a material the cell does not take is freed. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Tarvik {

class Ui_RadioMetricConfigUI;

class RadioMetricConfigUI : public ConfigUI
{
    Q_OBJECT
public:
    explicit RadioMetricConfigUI(ReportCellItem* cell);
    ~RadioMetricConfigUI() override;

    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;

    // The heat-map types the panel offers, by value: 0 the target picture, 1 the benchmark.
    static QStringList pictureTypeTexts();

    void onHeatMapTypeActivated(int index);
    // A file chosen in the chooser (the panel area must be the chooser's parent).
    void onPictureLoaded(const QString& path);
    // A material of the report's collection chosen by its identifier.
    void onPictureLoaded(int id);
    void onPictureDeleted();
    void onPseudoColorBarStateChange(int state);
    void onPictureNameStateChange(int state);

private:
    void initFromCell(QWidget* container);
    void initConnections();

    std::unique_ptr<Ui_RadioMetricConfigUI> ui;
};

} // namespace Tarvik
