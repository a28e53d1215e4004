// Minimal stand-in until the full implementation lands
#include "app/ui/ExportReport/reportCell/summaryitemconfigui.h"

#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"

namespace Tarvik {

// Only passes the cell on to the base panel.
SummaryItemConfigUI::SummaryItemConfigUI(SummaryItem* cell) : ConfigUIForTable(cell)
{
}

void SummaryItemConfigUI::setupUi(QWidget* container)
{
    Q_UNUSED(container)
    shown = true;
}

void SummaryItemConfigUI::onRefresh()
{
    // No page, or a page of another type, ends the refresh quietly; the cast gives the typed
    // pointer that the signal needs, and refilling is left to its receivers.
    if (!page || page->type() != SummaryPageItemObj::Type)
        return;
    if (auto* summaryPage = qobject_cast<SummaryPageItemObj*>(page))
        emit summaryPage->signalUpdateSummaryItem();
}

} // namespace Tarvik
