// The report's custom tables ("ReportCells-custom"): a custom table whose right column is
// bound to values of an analysed picture above it (measurement parameters, the whole picture's
// maximum, a rule's maximum and a temperature difference), with a selected cell; and the cover
// page's table with names and values of document properties.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/coverpagetableitem.h"
#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customcellitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"
#include "tests/screens/gallery.h"
#include "tests/screens/reportpageview.h"

#include <memory>
#include <utility>
#include <vector>

using namespace Tarvik;

namespace {

// An analysed fixture picture with a line and a rectangle rule and a difference between them.
TakedMaterial* customTablePicture()
{
    TakedMaterial* material = PictureCellTest::newPicture("/pictures/IR_0042.jpg", false);
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(material);
    radiometric->addRule(analysistest::makeRule(3, RuleType_Line, {{50, 900}, {950, 100}}));
    radiometric->addRule(analysistest::makeRule(4, RuleType_Rectangle, {{450, 450}, {700, 450}, {700, 650}, {450, 650}}));
    TakedMaterialAnalyzControl control(2);
    control.tempAnalyze(material);
    control.imgAnalyze(material, false);
    return material;
}

QWidget* boundTableView()
{
    auto page = std::make_unique<ContentPageItemObj>();
    page->resize(kLinePixelWidth, 1400);
    auto* picture = new RadiometricCellItem(32, 24);
    page->lineAt(0)->insertCell(picture);
    picture->setTakedMaterial(customTablePicture());
    picture->updateAspectRatio();

    auto* table = new CustomTableItem(6, 2, 64, 1);
    page->lineAt(1)->insertCell(table);
    table->setTitleText(QStringLiteral("Measurement results"));
    // Rows of a fixed value: a typed name and the value; rows of a rule: its label and value.
    const std::vector<std::pair<const char*, int>> fixed = {
        {"Emissivity", 2}, {"Distance", 4}, {"Ambient temperature", 8}, {"Picture maximum", 251}};
    auto bind = [picture](CustomCellItem* cell, int index) {
        cell->setRelevancyPropertyType(CustomCellItem::RadiometricProperty);
        cell->setRadioPropertyIndex(index);
        cell->setLinkedCell(picture);
    };
    for (int r = 0; r < int(fixed.size()); ++r) {
        table->setCellData(r, 0, QString::fromUtf8(fixed[size_t(r)].first), CustomCellGrid::TextRole);
        bind(table->grid()->cellAt(r, 1), fixed[size_t(r)].second);
    }
    for (int r = 4; r < 6; ++r) {
        const int first = 1000 + 6 * (r - 4);
        bind(table->grid()->cellAt(r, 0), first);
        bind(table->grid()->cellAt(r, 1), first + 1);
    }
    picture->notifyLinkedCells();
    table->setSelected(true);
    table->selectCell(table->grid()->cellAt(3, 1));

    auto* view = new Screens::ReportPageView(std::move(page));
    view->resize(860, 370);
    return view;
}

QWidget* coverTableView()
{
    auto page = std::make_unique<ContentPageItemObj>();
    page->resize(kLinePixelWidth, 600);
    auto* table = new CoverPageTableItem;
    page->lineAt(0)->insertCell(table);
    // What the cells show once the editor's model filled them: the names right-aligned.
    const char* const texts[CoverPageTableItem::kRows][CoverPageTableItem::kColumns] = {
        {"Customer", "Northern Grid Services Ltd"},
        {"Address", "12 Harbour Road, Aberdeen"},
        {"Inspection date", "2026-12-16"},
        {"Inspector", "J. Morrison"}};
    for (int r = 0; r < CoverPageTableItem::kRows; ++r) {
        for (int c = 0; c < CoverPageTableItem::kColumns; ++c)
            table->setCellData(r, c, QString::fromUtf8(texts[r][c]), CustomCellGrid::TextRole);
        table->setCellAlignment(r, 0, 2);
    }
    auto* view = new Screens::ReportPageView(std::move(page));
    view->resize(860, 140);
    return view;
}

const bool reportcustomRegistered = [] {
    Screens::registerScreen("ReportCells-custom", "bound-cells", [](Screens::GalleryContext&) { return boundTableView(); });
    Screens::registerScreen("ReportCells-custom", "cover-table", [](Screens::GalleryContext&) { return coverTableView(); });
    return true;
}();

} // namespace
