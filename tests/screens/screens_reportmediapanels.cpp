// The panels of the report's picture, chart, note and text cells in the editor's panel area,
// each over its cell on a content page with picture cells: the area result checklist, the text
// remark's two faces, the text unit bound to a picture property and on an appendix page, the
// curve and histogram charts, the note's settings and text modes, the electric note with two
// related pictures, the picture cell of the automatic and the ordinary type, and the
// radiometric picture.
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/configUI/panels/arearesconfigui.h"
#include "app/ui/ExportReport/configUI/panels/noteconfigui.h"
#include "app/ui/ExportReport/configUI/panels/textannotationconfigui.h"
#include "app/ui/ExportReport/document/appendixpageitemobj.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/arearesitem.h"
#include "app/ui/ExportReport/reportCell/curvechartitem.h"
#include "app/ui/ExportReport/reportCell/histogramchartitem.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/textannotationitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "platform/brixcontrol/brixviews.h"
#include "tests/app/ui/ExportReport/infotable_fixture.h"
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"
#include "tests/screens/gallery.h"
#include "tests/screens/reportpageview.h"

#include <QPixmap>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace Tarvik;

namespace {

// The editor's dark panel column over a page that is not shown (its picture cells show
// generated pictures with a line and a rectangle rule); the report editor's property model
// is registered while the sheet lives.
class MediaPanelSheet : public QWidget
{
public:
    // Builds the page with all its picture cells first and hands it to the view only at the end. A
    // sheet made with 0 pictures still has a page, so cells can be placed on it, but picture()
    // then has nothing to return.
    explicit MediaPanelSheet(int pictures)
    {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(0x31, 0x37, 0x42));
        setPalette(palette);
        // The hook keeps a pointer to this sheet and gives out the address of its member, so it
        // has to be in place before a cell asks for the model and must be withdrawn before the
        // sheet is gone.
        ReportCellHooks::registerPropertyModel([this] { return &m_model; });
        auto page = std::make_unique<ContentPageItemObj>();
        for (int i = 0; i < pictures; ++i) {
            auto* cell = new RadiometricCellItem(18, 14);
            page->lineAt(0)->insertCell(cell);
            // Counting from zero, i = 0 loads IR_0001.jpg and i = 2 loads IR_0003.jpg. The fixed
            // "000" suits up to nine pictures.
            TakedMaterial* material =
                PictureCellTest::newPicture("/pictures/IR_000" + std::to_string(i + 1) + ".jpg", false);
            auto* radiometric = dynamic_cast<IRTakedMaterial*>(material);
            // Both rules go in before the analysis below, so that it runs with them in place. The
            // cell gets the picture only after that.
            radiometric->addRule(analysistest::makeRule(3, RuleType_Line, {{0, 400}, {1000, 600}}));
            radiometric->addRule(analysistest::makeRule(4, RuleType_Rectangle, {{100, 100}, {400, 100}, {400, 500}, {100, 500}}));
            TakedMaterialAnalyzControl control(2);
            control.tempAnalyze(material);
            control.imgAnalyze(material, false);
            cell->setTakedMaterial(material);
            QPixmap picture;
            // The pixmap is dropped at the end of each turn. Only what the call leaves behind in
            // the cell can matter to the panels.
            cell->renderPicture(picture, false);
        }
        // The view takes the page over and the local pointer is empty from here on, which is why
        // page() asks the view for it.
        m_view = new Screens::ReportPageView(std::move(page));
        m_view->setParent(this);
        m_view->hide();
    }
    // The deletes are explicit because members are destroyed before QWidget deletes its children.
    // Left to QWidget, the panel and the page would outlive the appendix, the picture data and the
    // model. Deleting a child also takes it off its parent's list, so nothing is deleted twice,
    // and m_scroll is still null if no panel was shown.
    ~MediaPanelSheet() override
    {
        // The panel's rows go before the cells they observe, the property model last.
        delete m_scroll;
        delete m_view;
        appendix.reset();
        pictureData.reset();
        ReportCellHooks::unregisterPropertyModel();
    }

    // The cast holds because the constructor gives the view a ContentPageItemObj and nothing here
    // replaces it.
    ContentPageItemObj* page() const { return static_cast<ContentPageItemObj*>(m_view->page()); }
    // Counts from zero among the page's radiometric cells: a sheet made with 2 pictures takes 0
    // and 1.
    RadiometricCellItem* picture(int index) const { return page()->radiometricCells().at(index); }

    // Places the cell in the page's second line (unless it sits on a page already) and shows
    // its panel in the area.
    template <class Panel>
    Panel* showPanel(ReportCellItem* cell, const std::function<void(Panel*)>& after = nullptr, int minimumHeight = 420)
    {
        // A cell that already sits on a page stays there, and its panel's page is not set here
        // either. radiometricSheet does both steps itself before it calls.
        if (!cell->pageItem()) {
            while (page()->lineCount() < 2)
                page()->appendLine();
            page()->lineAt(1)->insertCell(cell);
            cell->configUI()->page = page();
        }
        // Meant for one call per sheet: a QWidget takes only one layout, and a second call would
        // overwrite m_scroll, the pointer through which the destructor removes the panel first.
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_scroll = new BrixControl::CScrollArea(this);
        m_scroll->setFixedWidth(224);
        m_scroll->setWidgetResizable(true);
        m_area = new ConfigUiContentWidget;
        // Children inherit a palette but not the wish to fill their background, so the viewport
        // and the content need it switched on themselves to show the dark column.
        for (QWidget* widget : std::initializer_list<QWidget*>{m_scroll->viewport(), m_area}) {
            widget->setAutoFillBackground(true);
            widget->setPalette(palette());
        }
        // The scroll area owns its widget from here on, so deleting m_scroll takes m_area along.
        m_scroll->setWidget(m_area);
        layout->addWidget(m_scroll);
        m_area->setConfigUI(cell->configUI());
        // The result is null if the cell's panel is of another class than the one asked for. The
        // panel is still shown then, but the callback is skipped.
        auto* panel = dynamic_cast<Panel*>(cell->configUI());
        // Runs once the panel is in the area and before the height is taken, so a mode switched on
        // here counts in the sheet's size.
        if (after && panel)
            after(panel);
        // With the default minimum a hint of 300 gives 420 pixels and a hint of 600 gives 608. The
        // sheet grows with a long panel instead of cutting it off.
        resize(224, qMax(minimumHeight, m_area->sizeHint().height() + 8));
        return panel;
    }

    CustomCellPropertyModel m_model;
    // Filled only for a cell that belongs on an appendix page. It stays apart from the view's
    // page, so the destructor has to remove it separately, after the panel.
    std::unique_ptr<AppendixPageItemObj> appendix;
    // Keyed by the address of a picture cell, so an entry means something only while that cell's
    // page lives.
    std::unique_ptr<InfoTableTest::PictureData> pictureData;

private:
    Screens::ReportPageView* m_view = nullptr;
    BrixControl::CScrollArea* m_scroll = nullptr;
    ConfigUiContentWidget* m_area = nullptr;
};

// With cellText false the panel stays as it opens; with true it is switched to the text of the
// table's only row.
QWidget* textAnnotationSheet(bool cellText)
{
    auto* sheet = new MediaPanelSheet(2);
    auto* annotation = new TextAnnotationItem(32, 1);
    annotation->setLinkedCell(sheet->picture(1));
    annotation->setCellData(0, 0, QStringLiteral("Hot spot on the left clamp of phase L2."), TableCellGrid::TextRole);
    sheet->showPanel<TextAnnotationConfigUI>(annotation, [cellText](TextAnnotationConfigUI* panel) {
        // The page is hidden and nobody can click the cell, so the panel's handler is called
        // directly.
        if (cellText)
            panel->onTableCellSelected(0, 0);
    });
    return sheet;
}

QWidget* textUnitSheet(bool appendixPage)
{
    auto* sheet = new MediaPanelSheet(2);
    auto* unit = new TextUnitItem(30, 2, 1);
    if (appendixPage) {
        sheet->appendix = std::make_unique<AppendixPageItemObj>();
        // Works whether or not a new appendix page brings a line of its own: the first line is
        // used if there is one, else one is added.
        ReportLineItemObj* line =
            sheet->appendix->lineCount() ? sheet->appendix->lineAt(0) : sheet->appendix->appendLine();
        // Placed before showPanel, which would otherwise put the unit on the content page.
        line->insertCell(unit);
        unit->setText(QStringLiteral("Measured with the lens of 25 degrees."));
    } else {
        unit->setRelevancyPropertyType(TextUnitPictureProperty);
        unit->setLinkedCell(sheet->picture(1));
    }
    sheet->showPanel<ConfigUI>(unit);
    return sheet;
}

// Chart needs a constructor taking two integers and a setLinkedCell. The panel is asked for as the
// base ConfigUI, so one body serves charts with different panel classes.
template <class Chart>
QWidget* chartSheet()
{
    auto* sheet = new MediaPanelSheet(2);
    auto* chart = new Chart(32, 14);
    chart->setLinkedCell(sheet->picture(0));
    sheet->showPanel<ConfigUI>(chart);
    return sheet;
}

QWidget* noteSheet(bool text)
{
    auto* sheet = new MediaPanelSheet(1);
    auto* note = new NoteItemV2(32);
    note->setTitleText(QStringLiteral("Remarks"));
    note->setContentText(QStringLiteral("The connection of phase L2 is 14 degrees warmer than L1 and L3; "
                                        "tighten and measure again under load."));
    sheet->showPanel<NoteItemConfigUI>(note, [text](NoteItemConfigUI* panel) {
        if (text)
            panel->onTableCellSelected(0, 0);
    });
    return sheet;
}

QWidget* electricNoteSheet()
{
    auto* sheet = new MediaPanelSheet(3);
    auto* note = new NoteElectricItem;
    // The first and the third of three pictures, so the related ones are not neighbours and the
    // one between them stays unrelated.
    note->setRelatedPictures({sheet->picture(0), sheet->picture(2)});
    sheet->showPanel<ElectricNoteItemConfigUI>(note);
    return sheet;
}

// A picture from a file needs no other cell, so that sheet starts with none. The related kind
// links to the second of two.
QWidget* pictureSheet(bool file, Screens::GalleryContext& context)
{
    auto* sheet = new MediaPanelSheet(file ? 0 : 2);
    auto* cell = new PictureUnitItem(24, 16);
    if (file) {
        cell->setPictureType(PictureUnitItem::CommonPicture);
        cell->setPicture(context.plainJpeg(), QString());
    } else {
        cell->setLinkedCell(sheet->picture(1));
    }
    sheet->showPanel<ConfigUI>(cell, nullptr, 520);
    return sheet;
}

QWidget* radiometricSheet(Screens::GalleryContext& context)
{
    auto* sheet = new MediaPanelSheet(0);
    auto* cell = new RadiometricCellItem(18, 14);
    // Put on the first line by hand, since this cell is itself the page's picture. showPanel then
    // finds it placed and leaves it there, so the panel's page is set here too.
    sheet->page()->lineAt(0)->insertCell(cell);
    cell->configUI()->page = sheet->page();
    cell->setTakedMaterial(PictureCellTest::newPicture(context.standardPicture().toStdString(), true));
    sheet->showPanel<ConfigUI>(cell, nullptr, 520);
    return sheet;
}

// The area result table over a picture with three area rules and a line (its areas given as
// the picture's facts while the sheet lives).
QWidget* areaResultSheet()
{
    auto* sheet = new MediaPanelSheet(2);
    sheet->pictureData = std::make_unique<InfoTableTest::PictureData>();
    Tarvik::LinkedPictureData facts = InfoTableTest::analysedPicture();
    // Replaces the fixture's own rules. L1 is the odd one out, with area 0 and its flag false, and
    // stands between the area rules R1 and R2, so leaving it out has to work in the middle of the
    // list.
    facts.facts.rules = {InfoTableTest::areaRule(3, "R1", 182000), InfoTableTest::areaRule(4, "L1", 0, false),
                         InfoTableTest::areaRule(5, "R2", 46500), InfoTableTest::areaRule(6, "R3", 1250000)};
    // Stored before the table is linked to this cell, so the facts are there from the moment of
    // linking.
    sheet->pictureData->byCell[sheet->picture(1)] = facts;
    auto* table = new AreaResItem(32);
    table->setLinkedCell(sheet->picture(1));
    table->setFieldVisible(1, false);
    sheet->showPanel<AreaResConfigUI>(table);
    return sheet;
}

// Runs while the program's statics are initialised; the bool exists only to trigger it. The
// lambdas build nothing until they are called, which matters because widgets need a running
// QApplication.
const bool reportmediapanelsRegistered = [] {
    using Screens::registerScreen;
    registerScreen(QStringLiteral("TextAnnotationConfigUI"), QStringLiteral("table"),
                   [](Screens::GalleryContext&) { return textAnnotationSheet(false); });
    registerScreen(QStringLiteral("TextAnnotationConfigUI"), QStringLiteral("cell-text"),
                   [](Screens::GalleryContext&) { return textAnnotationSheet(true); });
    registerScreen(QStringLiteral("TextUnitConfigUI"), QStringLiteral("bound-picture"),
                   [](Screens::GalleryContext&) { return textUnitSheet(false); });
    registerScreen(QStringLiteral("TextUnitConfigUI"), QStringLiteral("appendix"),
                   [](Screens::GalleryContext&) { return textUnitSheet(true); });
    registerScreen(QStringLiteral("CurveChartItemConfig"), QStringLiteral("linked"),
                   [](Screens::GalleryContext&) { return chartSheet<CurveChartItem>(); });
    registerScreen(QStringLiteral("HistogramChartConfigUI"), QStringLiteral("linked"),
                   [](Screens::GalleryContext&) { return chartSheet<HistogramChartItem>(); });
    registerScreen(QStringLiteral("NoteItemConfigUI"), QStringLiteral("settings"),
                   [](Screens::GalleryContext&) { return noteSheet(false); });
    registerScreen(QStringLiteral("NoteItemConfigUI"), QStringLiteral("text"),
                   [](Screens::GalleryContext&) { return noteSheet(true); });
    registerScreen(QStringLiteral("ElectricNoteItemConfigUI"), QStringLiteral("two-pictures"),
                   [](Screens::GalleryContext&) { return electricNoteSheet(); });
    registerScreen(QStringLiteral("PictureConfigUI"), QStringLiteral("type0-related"),
                   [](Screens::GalleryContext& context) { return pictureSheet(false, context); });
    registerScreen(QStringLiteral("PictureConfigUI"), QStringLiteral("type1-file"),
                   [](Screens::GalleryContext& context) { return pictureSheet(true, context); });
    registerScreen(QStringLiteral("RadioMetricConfigUI"), QStringLiteral("picture"),
                   [](Screens::GalleryContext& context) { return radiometricSheet(context); });
    registerScreen(QStringLiteral("AreaResConfigUI"), QStringLiteral("three-rules"),
                   [](Screens::GalleryContext&) { return areaResultSheet(); });
    return true;
}();

} // namespace
