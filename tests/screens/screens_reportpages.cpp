// The report's pages in the editor's view at its scale: a new cover, a new appendix, and a
// content page read from a template holding two picture cells and a table.
#include "app/ui/ExportReport/document/appendixpageitemobj.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/coverpagetableitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "tests/screens/gallery.h"
#include "tests/screens/reportpageview.h"

#include <memory>

using namespace Tarvik;

namespace {

constexpr double kEditorScale = 0.4419;

// The editor's property model while a page is made: text cells read their XML through it and
// the cover table fills its cells from it.
class EditorModel
{
public:
    // Lives as a local around the making of a page: the hook points into this object, so keep it
    // in scope until the last cell has been filled or read.
    EditorModel()
    {
        ReportCellHooks::registerPropertyModel([this] { return &m_model; });
    }
    ~EditorModel() { ReportCellHooks::unregisterPropertyModel(); }
    // A copy would withdraw the registration when it is destroyed, while the first object still
    // counts on it.
    EditorModel(const EditorModel&) = delete;
    EditorModel& operator=(const EditorModel&) = delete;

private:
    CustomCellPropertyModel m_model;
};

// The same factor scales the drawing and the widget, so the whole page fits: 2100 * 0.4419 is cut
// to 927 and the view becomes 931 wide, and 1312 + 4 gives a height of 1316.
QWidget* pageView(std::unique_ptr<ReportPageItemObj> page)
{
    page->resize(2100, 2970);
    auto* view = new Screens::ReportPageView(std::move(page));
    view->setTransform(QTransform::fromScale(kEditorScale, kEditorScale));
    view->resize(int(2100 * kEditorScale) + 4, int(2970 * kEditorScale) + 4);
    return view;
}

// The template: a title, two picture cells side by side and a two-by-three table.
QByteArray templateXml()
{
    // Done before any cell is written or read. contentFromTemplate relies on it too, since its
    // reading starts only after this function has returned.
    registerReportCells();
    ContentPageItemObj source;
    auto* title = new TextUnitItem(64, 3, 1);
    title->setText(QStringLiteral("Switchboard inspection"));
    title->setTextSize(85);
    // Called after both the text and its size are set, so it works with the final values.
    title->updateText();
    source.lineAt(0)->insertCell(title);
    // Both cells go into one line, which puts them side by side: 30 + 30 stays within the 64 of
    // the title and the table.
    source.lineAt(1)->insertCell(new RadiometricCellItem(30, 22));
    source.lineAt(1)->insertCell(new RadiometricCellItem(30, 22));
    auto* table = new CustomTableItem(2, 3, 64, 1);
    table->setTitleText(QStringLiteral("Measurements"));
    const char* const texts[2][3] = {{"Point", "Temperature", "Limit"}, {"Fuse F3", "74.2", "70.0"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column)
            table->setCellData(row, column, QString::fromLatin1(texts[row][column]), 0);
    }
    source.lineAt(2)->insertCell(table);
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(xmlNewDoc(BAD_CAST "1.0"));
    ReportTemplatePackage package;
    // On failure the result is empty rather than half a document.
    if (!source.toXml(doc.get(), &package))
        return QByteArray();
    xmlChar* bytes = nullptr;
    int size = 0;
    // libxml2 allocates the buffer, so it is copied into the byte array first and then released
    // with xmlFree. If the dump fails, the pointer stays null and the size 0, which gives an empty
    // array.
    xmlDocDumpMemory(doc.get(), &bytes, &size);
    const QByteArray out(reinterpret_cast<const char*>(bytes), size);
    xmlFree(bytes);
    return out;
}

QWidget* contentFromTemplate()
{
    // Needed twice, for writing the template's text cells and for reading them back, so it is made
    // before either.
    EditorModel model;
    auto page = std::make_unique<ContentPageItemObj>();
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(parseReportXml(templateXml(), kReportContentXmlCap));
    ReportTemplatePackage package;
    // If the XML could not be parsed, the new page is shown as it was made.
    if (doc)
        page->fromXml(xmlDocGetRootElement(doc.get()), &package);
    return pageView(std::move(page));
}

const bool reportpagesRegistered = [] {
    Screens::registerScreen("CoverPageItemObj", "default", [](Screens::GalleryContext&) {
        // Must come before the cover, whose table takes its first contents from the model. It is
        // withdrawn on return, when the page has already been put into its view.
        EditorModel model;
        auto cover = std::make_unique<CoverPageItemObj>();
        // The cover table as a user filled it.
        const char* const texts[4][2] = {{"Customer", "Northern Grid Ltd."},
                                         {"Site", "Substation 4, switch room B"},
                                         {"Inspector", "A. Novak"},
                                         {"Date", "2026-12-17"}};
        // Asking by type makes the cast below valid and needs no knowledge of the table's place on
        // the cover. The texts then replace what the table was filled with, four rows of label and
        // value.
        for (ReportCellItem* cell : cover->cellsOfType(CoverPageTableItem::Type)) {
            auto* table = static_cast<CoverPageTableItem*>(cell);
            for (int row = 0; row < 4; ++row) {
                for (int column = 0; column < 2; ++column)
                    table->setCellData(row, column, QString::fromLatin1(texts[row][column]), 0);
            }
        }
        return pageView(std::move(cover));
    });
    Screens::registerScreen("AppendixPageItemObj", "default",
                            [](Screens::GalleryContext&) { return pageView(std::make_unique<AppendixPageItemObj>()); });
    Screens::registerScreen("ContentPageItemObj", "two-pictures",
                            [](Screens::GalleryContext&) { return contentFromTemplate(); });
    return true;
}();

} // namespace
