// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reportCell/tempresconfigui.h"

namespace Tarvik {

TempResConfigUI::TempResConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell)
{
}

void TempResConfigUI::setupUi(QWidget* container)
{
    Q_UNUSED(container)
}

} // namespace Tarvik
