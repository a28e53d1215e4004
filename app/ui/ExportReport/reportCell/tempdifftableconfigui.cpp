// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reportCell/tempdifftableconfigui.h"

namespace Tarvik {

TempDiffTableConfigUI::TempDiffTableConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell)
{
}

void TempDiffTableConfigUI::setupUi(QWidget* container)
{
    Q_UNUSED(container)
}

} // namespace Tarvik
