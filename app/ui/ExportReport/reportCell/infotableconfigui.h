// Minimal stand-in until the full implementation lands
// The configuration panel of the area result table: made with its cell, it builds no widgets
// yet.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

namespace Tarvik {

class AreaResConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit AreaResConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;
};

} // namespace Tarvik
