// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reportCell/infotableconfigui.h"

namespace Tarvik {

DeviceInfoConfigUI::DeviceInfoConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell)
{
}

void DeviceInfoConfigUI::setupUi(QWidget* container)
{
    Q_UNUSED(container)
}

InstrumentInfoConfigUI::InstrumentInfoConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell)
{
}

void InstrumentInfoConfigUI::setupUi(QWidget* container)
{
    Q_UNUSED(container)
}

PictureInfoConfigUI::PictureInfoConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell)
{
}

void PictureInfoConfigUI::setupUi(QWidget* container)
{
    Q_UNUSED(container)
}

BiologyInfoConfigUI::BiologyInfoConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell)
{
}

void BiologyInfoConfigUI::setupUi(QWidget* container)
{
    Q_UNUSED(container)
}

ExpertMeasureConfigUI::ExpertMeasureConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell)
{
}

void ExpertMeasureConfigUI::setupUi(QWidget* container)
{
    Q_UNUSED(container)
}

GlobalMeasureConfigUI::GlobalMeasureConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell)
{
}

void GlobalMeasureConfigUI::setupUi(QWidget* container)
{
    Q_UNUSED(container)
}

AreaResConfigUI::AreaResConfigUI(ReportCellItem* cell) : ConfigUIForTable(cell)
{
}

void AreaResConfigUI::setupUi(QWidget* container)
{
    Q_UNUSED(container)
}

} // namespace Tarvik
