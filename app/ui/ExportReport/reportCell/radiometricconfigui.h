// Minimal stand-in until the full implementation lands
// The configuration panel of the radiometric picture cell: made with its cell, builds no widgets yet.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

namespace Tarvik {

class RadioMetricConfigUI : public ConfigUI
{
    Q_OBJECT
public:
    explicit RadioMetricConfigUI(ReportCellItem* cell);

    void setupUi(QWidget* container) override;
};

} // namespace Tarvik
