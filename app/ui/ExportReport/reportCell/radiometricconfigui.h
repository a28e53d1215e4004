// Minimal stand-in until the full implementation lands
// The configuration panel of the radiometric picture cell: made with its cell, builds no widgets yet.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

#include <QStringList>

namespace Tarvik {

class RadioMetricConfigUI : public ConfigUI
{
    Q_OBJECT
public:
    explicit RadioMetricConfigUI(ReportCellItem* cell);

    void setupUi(QWidget* container) override;

    // The picture types the panel offers, by value: 0 the target picture, 1 the benchmark.
    static QStringList pictureTypeTexts();
};

} // namespace Tarvik
