// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReportWidget/exportreportwidget.h"

#include "app/control/standintrace.h"

namespace Tarvik {

ExportReportWidget::ExportReportWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ExportReportWidget"));
}

void ExportReportWidget::reloadReportMaterials()
{
    ++m_reloads;
    StandinTrace::record(QStringLiteral("ExportReportWidget::reloadReportMaterials"));
}

} // namespace Tarvik
