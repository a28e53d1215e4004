// The report editor: export of the document and of page templates.
#include "app/ui/ExportReport/editor/exportreportwidget.h"

namespace Tarvik {

bool ExportReportWidget::renameTemplate(const QString& oldName, const QString& newName, int kind)
{
    Q_UNUSED(oldName);
    Q_UNUSED(newName);
    Q_UNUSED(kind);
    return false;
}

void ExportReportWidget::onExportDocument()
{
}

void ExportReportWidget::exportDocument()
{
}

void ExportReportWidget::onGenerateOnePageFinished(bool bIsSuccessed)
{
    Q_UNUSED(bIsSuccessed);
}

void ExportReportWidget::onGenerateReportFinished(bool bIsSuccessed, QString filePath)
{
    Q_UNUSED(bIsSuccessed);
    Q_UNUSED(filePath);
}

void ExportReportWidget::onExportTemplate()
{
}

void ExportReportWidget::onSavaAsTemplate()
{
}

void ExportReportWidget::onReplaceTemplate()
{
}

} // namespace Tarvik
