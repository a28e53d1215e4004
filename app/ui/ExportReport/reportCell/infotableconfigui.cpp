// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reportCell/infotableconfigui.h"

namespace Tarvik {

AreaResConfigUI::AreaResConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell)
{
}

void AreaResConfigUI::setupUi(QWidget* container)
{
    Q_UNUSED(container)
}

} // namespace Tarvik
