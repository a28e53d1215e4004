// Minimal stand-in until the full implementation lands
// The configuration panel of a temperature result table: made with its table, it builds no
// widgets yet.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

namespace Tarvik {

class TempResConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit TempResConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;
};

} // namespace Tarvik
