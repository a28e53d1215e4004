// The report's table cells in the editor's page view: a content page with the signature line, and
// the summary page with three pictures (one of unknown time) and a typed remark.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/summarypageitemobj.h"
#include "app/ui/ExportReport/reportCell/signatureitem.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "tests/screens/gallery.h"
#include "tests/screens/reportpageview.h"

#include <memory>
#include <vector>

using namespace Tarvik;

namespace {

QWidget* signatureView()
{
    auto page = std::make_unique<ContentPageItemObj>();
    page->resize(kLinePixelWidth, 600);
    auto* signature = new SignatureItem(1);
    page->lineAt(0)->insertCell(signature);
    signature->setRectWidth(kLinePixelWidth);
    auto* view = new Screens::ReportPageView(std::move(page));
    // High enough for the page's top margin and the signature line below it.
    view->resize(860, 170);
    return view;
}

QWidget* summaryPageView(Screens::GalleryContext& context)
{
    auto page = std::make_unique<SummaryPageItemObj>();
    const qint64 shot = context.now().toSecsSinceEpoch();
    std::vector<SummaryEntry> entries = {{QStringLiteral("IR_0001.jpg"), shot - 3600},
                                         {QStringLiteral("IR_0002_cabinet_left_door.jpg"), shot - 125},
                                         {QStringLiteral("Imported.jpg"), 0}};
    QList<SummaryEntry*> pointers;
    for (SummaryEntry& entry : entries)
        pointers << &entry;
    page->fitRowCount(pointers);
    page->setSummaryRows(pointers, false);
    page->summaryItem->setCellData(1, 3, QStringLiteral("Hot spot on the left fuse"), 0);
    page->resize(2100, 1200);
    auto* view = new Screens::ReportPageView(std::move(page));
    view->resize(1060, 420);
    return view;
}

const bool reporttablesRegistered = [] {
    Screens::registerScreen("ReportCells-tables", "signature", [](Screens::GalleryContext&) { return signatureView(); });
    Screens::registerScreen("ReportCells-tables", "summary-page",
                            [](Screens::GalleryContext& context) { return summaryPageView(context); });
    return true;
}();

} // namespace
