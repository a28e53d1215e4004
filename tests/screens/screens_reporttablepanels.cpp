// The panels of the report's table cells in the editor's panel area, each over its cell on a
// content page with picture cells: the custom table in table mode and with a cell bound to a
// picture property, the cover table with a cell bound to a document property, the device
// table's checklist and value editor, the biology and summary tables, the four measurement
// and information tables (the expert one with a field hidden) and the temperature result
// table's tree.
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/configUI/panels/customtableconfigui.h"
#include "app/ui/ExportReport/configUI/panels/infoconfigui.h"
#include "app/ui/ExportReport/configUI/panels/measureconfigui.h"
#include "app/ui/ExportReport/configUI/panels/tempresconfigui.h"
#include "app/ui/ExportReport/configUI/rows/tempresultwidget.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/biologyinfoitem.h"
#include "app/ui/ExportReport/reportCell/coverpagetableitem.h"
#include "app/ui/ExportReport/reportCell/customcellgrid.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/expertmeasureitem.h"
#include "app/ui/ExportReport/reportCell/globalmeasureitem.h"
#include "app/ui/ExportReport/reportCell/instrumentinfoitem.h"
#include "app/ui/ExportReport/reportCell/pictureinfoitem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/ExportReport/reportCell/tempresulttableitem.h"
#include "platform/brixcontrol/brixviews.h"
#include "tests/app/ui/ExportReport/configUI/panels_tables/table_panel_data.h"
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"
#include "tests/screens/gallery.h"
#include "tests/screens/reportpageview.h"

#include <QPixmap>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace Tarvik;

namespace {

// The editor's dark panel column over a page that is not shown; the report editor's property
// model is registered while the sheet lives.
class TablePanelSheet : public QWidget
{
public:
    // Builds the page with its picture cells before any panel exists, since the screens link their
    // tables to these cells. With 0 pictures the first line stays empty.
    explicit TablePanelSheet(int pictures)
    {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(0x31, 0x37, 0x42));
        setPalette(palette);
        // The lambda captures this and returns the address of a member, so the registration must
        // not outlive the sheet. The destructor removes it.
        ReportCellHooks::registerPropertyModel([this] { return &m_model; });
        auto page = std::make_unique<ContentPageItemObj>();
        for (int i = 0; i < pictures; ++i) {
            auto* cell = new RadiometricCellItem(18, 14);
            page->lineAt(0)->insertCell(cell);
            cell->setTakedMaterial(PictureCellTest::newPicture("/pictures/IR_000" + std::to_string(i + 1) + ".jpg", true));
            QPixmap picture;
            cell->renderPicture(picture, false);
        }
        m_view = new Screens::ReportPageView(std::move(page));
        m_view->setParent(this);
        m_view->hide();
    }
    // Deleting a child also takes it off the parent's list, so the base class does not delete it
    // again. If showPanel never ran, m_scroll is null and deleting it does nothing. The model is a
    // member and still exists until this body has ended.
    ~TablePanelSheet() override
    {
        // The panel's rows go before the cells they observe, the property model last.
        delete m_scroll;
        delete m_view;
        ReportCellHooks::unregisterPropertyModel();
    }

    ContentPageItemObj* page() const { return static_cast<ContentPageItemObj*>(m_view->page()); }
    CustomCellPropertyModel* model() { return &m_model; }

    // Places the cell in the page's second line and shows its panel in the area.
    template <class Panel>
    Panel* showPanel(ReportCellItem* cell, const std::function<void(Panel*)>& after = nullptr)
    {
        while (page()->lineCount() < 2)
            page()->appendLine();
        page()->lineAt(1)->insertCell(cell);
        // The panel gets its page before it is shown in the area, so that it can already find the
        // picture cells while it fills its rows.
        cell->configUI()->page = page();
        // A widget takes only one layout, so showPanel may be called once for each sheet.
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_scroll = new BrixControl::CScrollArea(this);
        m_scroll->setFixedWidth(224);
        m_scroll->setWidgetResizable(true);
        auto* area = new ConfigUiContentWidget;
        for (QWidget* widget : std::initializer_list<QWidget*>{m_scroll->viewport(), area}) {
            widget->setAutoFillBackground(true);
            widget->setPalette(palette());
        }
        m_scroll->setWidget(area);
        layout->addWidget(m_scroll);
        area->setConfigUI(cell->configUI());
        // If the cell's panel is of another type than the caller names, the cast gives null: the
        // panel is still shown, but the callback is skipped and null is returned.
        auto* panel = dynamic_cast<Panel*>(cell->configUI());
        // Runs once the panel is in the area, so the callback can select cells and reach the
        // panel's widgets.
        if (after && panel)
            after(panel);
        // Comes last because the callback can change the panel's height. A size hint of 500 gives
        // 508, while one of 300 gives the minimum of 420.
        resize(224, qMax(420, area->sizeHint().height() + 8));
        return panel;
    }

private:
    // Held by value, so its address stays the same for the sheet's whole life, as the registered
    // lambda needs.
    CustomCellPropertyModel m_model;
    Screens::ReportPageView* m_view = nullptr;
    BrixControl::CScrollArea* m_scroll = nullptr;
};

// Both states use the same filled table and main picture. With pictureCell set, one cell is also
// bound to a picture property and selected, which switches the panel from the table to that cell.
QWidget* customTableSheet(bool pictureCell)
{
    auto* sheet = new TablePanelSheet(2);
    auto* table = new CustomTableItem(3, 2, 32, 1);
    const QStringList texts{"Object", "Transformer T2", "Phase", "L1", "Load", "78 %"};
    // The list is read row by row in two columns: entry 3, "L1", goes to row 1, column 1. The six
    // texts exactly fill the 3 by 2 table.
    for (int i = 0; i < texts.size(); ++i)
        table->setCellData(i / 2, i % 2, texts.at(i), CustomCellGrid::TextRole);
    sheet->page()->setMainPictureCell(sheet->page()->radiometricCells().at(1));
    // This is the cell that held "78 %". The callback below has to select the same one, or the
    // panel would show an unbound cell.
    if (pictureCell)
        table->setCellData(2, 1, 2, CustomCellGrid::RelevancyTypeRole);
    sheet->showPanel<CustomTableConfigUI>(table, [pictureCell](CustomTableConfigUI* panel) {
        if (pictureCell)
            panel->onTableCellSelected(2, 1);
    });
    return sheet;
}

// The properties go into the model before the panel is built, so its chooser finds them. The cell
// is bound by the key "Z-Date", and its text is set by hand to the value of that property.
QWidget* coverTableSheet()
{
    auto* sheet = new TablePanelSheet(0);
    QStandardItemModel* documents = sheet->model()->documentModel();
    TablePanelTest::addDocumentProperty(documents, QStringLiteral("Z-Inspector"), QStringLiteral("Inspector"),
                                        QStringLiteral("R. Varga"));
    TablePanelTest::addDocumentProperty(documents, QStringLiteral("Z-Date"), QStringLiteral("Inspection date"),
                                        QStringLiteral("2026-03-14"));
    auto* table = new CoverPageTableItem;
    table->setCellData(1, 1, 1, CustomCellGrid::RelevancyTypeRole);
    table->setCellData(1, 1, QStringLiteral("Z-Date"), CustomCellGrid::DocumentKeyRole);
    table->setCellData(1, 1, QStringLiteral("2026-03-14"), CustomCellGrid::TextRole);
    sheet->showPanel<CoverPageTableConfigUI>(table, [](CoverPageTableConfigUI* panel) {
        panel->onTableCellSelected(1, 1);
    });
    return sheet;
}

// The two states differ only in the callback: selecting cell (0, 1) opens the value editor, and
// without it the checklist stays in view. Field 13 is hidden in both, so the checklist has an
// entry that is off.
QWidget* deviceSheet(bool editor)
{
    auto* sheet = new TablePanelSheet(2);
    auto* table = new DeviceInfoItem(64);
    table->setLinkedCell(sheet->page()->radiometricCells().at(0));
    table->setFieldVisible(13, false);
    table->setUnitCellText(0, QStringLiteral("Hall 3, transformer T2"));
    sheet->showPanel<DeviceInfoConfigUI>(table, [editor](DeviceInfoConfigUI* panel) {
        if (editor)
            panel->onTableCellSelected(0, 1);
    });
    return sheet;
}

// Serves the tables that differ only in their item and panel types. Item has to be constructible
// from a width and offer setLinkedCell and setFieldVisible. A negative hiddenField leaves the
// fields as the table creates them.
template <class Item, class Panel>
QWidget* fieldTableSheet(int hiddenField)
{
    auto* sheet = new TablePanelSheet(2);
    auto* table = new Item(32);
    table->setLinkedCell(sheet->page()->radiometricCells().at(1));
    if (hiddenField >= 0)
        table->setFieldVisible(hiddenField, false);
    sheet->showPanel<Panel>(table);
    return sheet;
}

QWidget* summarySheet()
{
    auto* sheet = new TablePanelSheet(0);
    auto* table = new SummaryItem;
    SummaryEntry first{QStringLiteral("IR_0001.jpg"), 1700000000};
    SummaryEntry second{QStringLiteral("IR_0002.jpg"), 1700003600};
    // The table is first sized for the two entries and then filled with them, so both calls get
    // the same list.
    table->fitRowCount({&first, &second});
    table->setSummaryRows({&first, &second}, false);
    sheet->showPanel<SummaryItemConfigUI>(table, [](SummaryItemConfigUI* panel) { panel->onTableCellSelected(1, 3); });
    return sheet;
}

// The data is set inside the callback, when the panel already exists; this is why the panel has to
// be refreshed by hand afterwards.
QWidget* tempResultSheet()
{
    auto* sheet = new TablePanelSheet(2);
    auto* table = new TempResTableItem(32);
    sheet->showPanel<TempResConfigUI>(table, [table](TempResConfigUI* panel) {
        ResultEntries rules;
        // Each map key repeats the id given to its entry, from 0 for "Global" to 4 for "R2". Only
        // "R2" is given an extra field setting.
        rules.insert(0u, TablePanelTest::ruleEntry(0, QStringLiteral("Global"), 1));
        rules.insert(1u, TablePanelTest::ruleEntry(1, QStringLiteral("P1"), 2));
        rules.insert(2u, TablePanelTest::ruleEntry(2, QStringLiteral("R1"), 4));
        rules.insert(3u, TablePanelTest::ruleEntry(3, QStringLiteral("P2"), 2));
        rules.insert(4u, TablePanelTest::ruleEntry(4, QStringLiteral("R2"), 4, {{2, true}}));
        table->setRuleEntries(rules);
        // The difference lives in a map of its own, apart from the rules it names. Its id 7 is
        // also its key there, and its field 5 is stored under 5; the numbers have to be changed in
        // pairs.
        ResultEntry difference;
        difference.name = QStringLiteral("D1");
        difference.description = QStringLiteral("R1-R2");
        difference.id = 7;
        difference.kind = 1;
        difference.visible = true;
        ResultField field;
        field.key = 5;
        field.filled = true;
        field.visible = true;
        field.value = 3.5f;
        difference.fields.insert(5, field);
        table->setDifferenceEntries(ResultEntries{{7u, difference}});
        panel->refreshUi();
        panel->form().pTempResultWidget->setTempResItem(table);
        // expandAll opens only the rows that exist, so it comes after the tree has received the
        // table's entries.
        panel->form().pTempResultWidget->findChild<QTreeView*>()->expandAll();
    });
    // Replaces the height showPanel chose, because the expanded tree needs more room.
    sheet->resize(224, 760);
    return sheet;
}

// Runs during static initialisation and registers only factories; the sheets, which need a
// QApplication, are built when the gallery asks for them.
const bool reporttablepanelsRegistered = [] {
    using Screens::registerScreen;
    registerScreen(QStringLiteral("CustomTableConfigUI"), QStringLiteral("table"),
                   [](Screens::GalleryContext&) { return customTableSheet(false); });
    registerScreen(QStringLiteral("CustomTableConfigUI"), QStringLiteral("cell-picture-property"),
                   [](Screens::GalleryContext&) { return customTableSheet(true); });
    registerScreen(QStringLiteral("CoverPageTableConfigUI"), QStringLiteral("cell-document-property"),
                   [](Screens::GalleryContext&) { return coverTableSheet(); });
    registerScreen(QStringLiteral("DeviceInfoConfigUI"), QStringLiteral("checklist"),
                   [](Screens::GalleryContext&) { return deviceSheet(false); });
    registerScreen(QStringLiteral("DeviceInfoConfigUI"), QStringLiteral("value-editor"),
                   [](Screens::GalleryContext&) { return deviceSheet(true); });
    registerScreen(QStringLiteral("BiologyInfoConfigUI"), QStringLiteral("table"), [](Screens::GalleryContext&) {
        return fieldTableSheet<BiologyInfoItem, BiologyInfoConfigUI>(-1);
    });
    registerScreen(QStringLiteral("SummaryItemConfigUI"), QStringLiteral("value-editor"),
                   [](Screens::GalleryContext&) { return summarySheet(); });
    registerScreen(QStringLiteral("ExpertMeasureConfigUI"), QStringLiteral("partial"), [](Screens::GalleryContext&) {
        // Passes field 1 as the hidden one, which makes this the partial state. The other field
        // tables pass -1 and hide nothing.
        return fieldTableSheet<ExpertMeasureItem, ExpertMeasureConfigUI>(1);
    });
    registerScreen(QStringLiteral("GlobalMeasureConfigUI"), QStringLiteral("table"), [](Screens::GalleryContext&) {
        return fieldTableSheet<GlobalMeasureItem, GlobalMeasureConfigUI>(-1);
    });
    registerScreen(QStringLiteral("InstrumentInfoConfigUI"), QStringLiteral("table"), [](Screens::GalleryContext&) {
        return fieldTableSheet<InstrumentInfoItem, InstrumentInfoConfigUI>(-1);
    });
    registerScreen(QStringLiteral("PictureInfoConfigUI"), QStringLiteral("table"), [](Screens::GalleryContext&) {
        return fieldTableSheet<PictureInfoItem, PictureInfoConfigUI>(-1);
    });
    registerScreen(QStringLiteral("TempResConfigUI"), QStringLiteral("tree"),
                   [](Screens::GalleryContext&) { return tempResultSheet(); });
    return true;
}();

} // namespace
