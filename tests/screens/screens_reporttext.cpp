// The report's text cells in the editor's page view: a new text unit with its placeholder, a
// text unit bound to a document property, and a text annotation with a picture's remark.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/textannotationitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "tests/screens/gallery.h"
#include "tests/screens/reportpageview.h"

#include <functional>
#include <memory>

using namespace Tarvik;

namespace {

QWidget* textPageView(const std::function<void(ContentPageItemObj*)>& fill, int height)
{
    auto page = std::make_unique<ContentPageItemObj>();
    page->resize(kLinePixelWidth, 600);
    fill(page.get());
    auto* view = new Screens::ReportPageView(std::move(page));
    view->resize(860, height);
    return view;
}

const bool reporttextRegistered = [] {
    Screens::registerScreen("ReportCells-text", "placeholder", [](Screens::GalleryContext&) {
        return textPageView([](ContentPageItemObj* page) { page->lineAt(0)->insertCell(new TextUnitItemV2(64, 3, 1)); },
                            130);
    });
    Screens::registerScreen("ReportCells-text", "bound-document", [](Screens::GalleryContext&) {
        return textPageView(
            [](ContentPageItemObj* page) {
                auto* unit = new TextUnitItemV2(64, 3, 1);
                page->lineAt(0)->insertCell(unit);
                unit->setTextSize(42);
                unit->setTextBold(1);
                unit->setRelevancyPropertyType(TextUnitDocumentProperty);
                unit->setDocumentProperty(QStringLiteral("System-Property1"));
                // What the panel shows once the property is chosen: "name : value".
                unit->setText(QStringLiteral("Customer : Northern Grid Services Ltd"));
            },
            80);
    });
    Screens::registerScreen("ReportCells-text", "annotation", [](Screens::GalleryContext&) {
        return textPageView(
            [](ContentPageItemObj* page) {
                auto* note = new TextAnnotationItemV2(64);
                page->lineAt(0)->insertCell(note);
                note->setAnnotationText(
                    QStringLiteral("Hot spot on the left fuse holder; the contact is loose and should be tightened."));
            },
            200);
    });
    return true;
}();

} // namespace
