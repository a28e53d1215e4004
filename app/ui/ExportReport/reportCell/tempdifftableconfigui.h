// Minimal stand-in until the full implementation lands
// The configuration panel of a temperature-difference table: made with its table, it builds
// no widgets yet.
#pragma once

#include "app/ui/ExportReport/reportCell/configui.h"

namespace Tarvik {

class TempDiffTableConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    explicit TempDiffTableConfigUI(ReportCellItem* cell);
    void setupUi(QWidget* container) override;
};

} // namespace Tarvik
