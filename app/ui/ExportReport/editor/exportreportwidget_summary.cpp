// The report editor: the summary page's rows, made from the chief pictures of the content
// pages.
#include "app/ui/ExportReport/editor/exportreportwidget.h"

namespace Tarvik {

void ExportReportWidget::refreshChiefEntries()
{
}

void ExportReportWidget::fillSummaryPage()
{
}

void ExportReportWidget::onUpdateSummaryPageItem()
{
}

void ExportReportWidget::onGenerateOneChiefFinished(SummaryItemInfo* pSummaryItemInfo)
{
    Q_UNUSED(pSummaryItemInfo);
}

} // namespace Tarvik
