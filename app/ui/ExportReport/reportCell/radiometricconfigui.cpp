// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reportCell/radiometricconfigui.h"

namespace Tarvik {

RadioMetricConfigUI::RadioMetricConfigUI(ReportCellItem* cell) : ConfigUI(cell)
{
}

void RadioMetricConfigUI::setupUi(QWidget* container)
{
    Q_UNUSED(container)
}

QStringList RadioMetricConfigUI::pictureTypeTexts()
{
    return {tr("TheTargetHeatMapTtyBqZWkzA"), tr("BenchmarkHeatMapFkZWWkQdQh")};
}

} // namespace Tarvik
