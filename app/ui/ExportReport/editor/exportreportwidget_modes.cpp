// The report editor: its modes, the side panels and the document dialogs.
#include "app/ui/ExportReport/editor/exportreportwidget.h"

namespace Tarvik {

void ExportReportWidget::applyMode()
{
}

void ExportReportWidget::clearReport()
{
}

bool ExportReportWidget::confirmDiscardPages()
{
    return false;
}

void ExportReportWidget::showMessage(int state, const QString& text)
{
    Q_UNUSED(state);
    Q_UNUSED(text);
}

void ExportReportWidget::goToPage()
{
}

void ExportReportWidget::onHidePageThumbnailNaviBar()
{
}

void ExportReportWidget::onHideReportMateBasketWidget()
{
}

void ExportReportWidget::onShowNavigationBar(int enumPackupType)
{
    Q_UNUSED(enumPackupType);
}

void ExportReportWidget::onClearReportExport()
{
}

void ExportReportWidget::onModifyDocumentProperty()
{
}

void ExportReportWidget::onSetDocumentHeaderInfo()
{
}

void ExportReportWidget::onUpdateReportDocumentProperty()
{
}

} // namespace Tarvik
