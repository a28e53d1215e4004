// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reportCell/chartconfigui.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace Tarvik {

void addStandInPanelTitle(QWidget* container, const QString& title, const char* objectName)
{
    if (!container)
        return;
    auto* layout = container->layout() ? container->layout() : new QVBoxLayout(container);
    auto* label = new QLabel(title, container);
    label->setObjectName(QString::fromLatin1(objectName));
    layout->addWidget(label);
}

CurveChartItemConfigUI::CurveChartItemConfigUI(ReportCellItem* cell) : ConfigUI(cell) {}

void CurveChartItemConfigUI::setupUi(QWidget* container)
{
    addStandInPanelTitle(container, tr("CurveChartPanelTitle"), "CurveChartConfigTitle");
    shown = true;
}

HistogramChartConfigUI::HistogramChartConfigUI(ReportCellItem* cell) : ConfigUI(cell) {}

void HistogramChartConfigUI::setupUi(QWidget* container)
{
    addStandInPanelTitle(container, tr("HistogramChartPanelTitle"), "HistogramChartConfigTitle");
    shown = true;
}

PictureConfigUI::PictureConfigUI(ReportCellItem* cell) : ConfigUI(cell) {}

void PictureConfigUI::setupUi(QWidget* container)
{
    addStandInPanelTitle(container, tr("PicturePanelTitle"), "PictureConfigTitle");
    shown = true;
}

} // namespace Tarvik
