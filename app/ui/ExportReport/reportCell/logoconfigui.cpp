// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reportCell/logoconfigui.h"

namespace Tarvik {

LogoConfigUI::LogoConfigUI(ReportCellItem* cell) : ConfigUI(cell)
{
}

void LogoConfigUI::setupUi(QWidget* container)
{
    Q_UNUSED(container)
}

} // namespace Tarvik
