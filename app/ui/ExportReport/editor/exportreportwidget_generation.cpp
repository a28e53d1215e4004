// The report editor: templates, the start of a new report and the generation of pages.
#include "app/ui/ExportReport/editor/exportreportwidget.h"

#include "app/model/materialgroup.h"

namespace Tarvik {

bool ExportReportWidget::chooseTemplates(bool contentOnly)
{
    Q_UNUSED(contentOnly);
    return false;
}

bool ExportReportWidget::generateFromMaterialGroups(const QVector<QVector<ReportMaterialUrl>>& groups, bool replace)
{
    Q_UNUSED(groups);
    Q_UNUSED(replace);
    return false;
}

bool ExportReportWidget::generateReport(const ReportTemplateInfo& info)
{
    Q_UNUSED(info);
    return false;
}

bool ExportReportWidget::generateAppendedPages(const ReportTemplateInfo& info)
{
    Q_UNUSED(info);
    return false;
}

void ExportReportWidget::regenerateWithTemplates(const ReportTemplateInfo& info, const QList<int>& pageSlots)
{
    Q_UNUSED(info);
    Q_UNUSED(pageSlots);
}

int ExportReportWidget::countGeneratedPages(const ReportTemplateInfo& info, int n)
{
    Q_UNUSED(info);
    return n;
}

std::vector<MaterialGroup*> ExportReportWidget::limitGroupsToContentCapacity(const std::vector<MaterialGroup*>& groups)
{
    return groups;
}

void ExportReportWidget::detectSingleTemplate(const std::vector<MaterialGroup*>& groups)
{
    Q_UNUSED(groups);
}

void ExportReportWidget::refreshChiefEntries()
{
}

void ExportReportWidget::fillSummaryPage()
{
}

void ExportReportWidget::onTemplateToGenerateReport()
{
}

void ExportReportWidget::onBatchGenerateDocument()
{
}

void ExportReportWidget::onAddBlankTemplate()
{
}

void ExportReportWidget::onAddPageWithTemplate()
{
}

void ExportReportWidget::onAddBlankPage()
{
}

bool ExportReportWidget::onModifyReportTemplateV4()
{
    return false;
}

void ExportReportWidget::onModifyReportTemplate()
{
}

} // namespace Tarvik
