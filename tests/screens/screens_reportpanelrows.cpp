// The rows of the report cells' configuration panels: the shared rows filled from a table cell
// in the editor's panel area ("PanelRows"), the picture chooser empty, with a picture and
// covered, the related-picture selector with its list open and an entry hovered (the page
// marks the hovered picture cell), the electric note's picture rows, and the property box with
// its columns open.
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/cascadecombobox.h"
#include "app/ui/ExportReport/configUI/rows/choosepicturewgt.h"
#include "app/ui/ExportReport/configUI/rows/colorselectionwidget.h"
#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/texteditwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"
#include "app/model/reportModel/customcellpropertymodel.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"
#include "tests/screens/gallery.h"
#include "tests/screens/reportpageview.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include <memory>
#include <utility>
#include <vector>

using namespace Tarvik;

namespace {

// Fills in the three virtual functions so that the gallery can create a plain table. The screen
// sets its contents by hand through setCellData, so the stream functions hand the stream back
// untouched and update ignores the picture cell passed to it.
class GalleryTable : public TableUnitItem
{
public:
    using TableUnitItem::TableUnitItem;
    QDataStream& serialize(QDataStream& stream) override { return stream; }
    QDataStream& deserialize(QDataStream& stream) override { return stream; }
    void update(RadiometricCellItem* subject) override { (void)subject; }
};

// A panel that shows every shared row, filled from its table.
class RowsPanel : public ConfigUIForTable
{
public:
    using ConfigUIForTable::ConfigUIForTable;

    // Builds the six rows first and then copies the table's values into them. The copy is made
    // once: a value set on the table after this has run does not reach the title, text and unit
    // rows through this function.
    void setupUi(QWidget* container) override
    {
        auto* layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 8, 0, 8);
        layout->setSpacing(12);
        auto* align = new AlignSettingWidget(container);
        auto* font = new FontStyleWidget(container);
        auto* size = new WidthAndHeightSettingWidget(container);
        auto* title = new TitleEditWidget(container);
        auto* text = new TextEditWidget(container);
        auto* unit = new UnitCellWidget(container);
        // The order in the braces is the order of the rows from top to bottom. The list type is
        // spelled out because the pointers have different types, and a bare brace list could not
        // be deduced as one type.
        for (QWidget* row : std::initializer_list<QWidget*>{align, font, size, title, text, unit})
            layout->addWidget(row);
        // The stretch takes the spare height, so the rows keep their own heights at the top of the
        // panel instead of spreading over it.
        layout->addStretch(1);
        fillAlignment(align);
        fillFont(font);
        fillSize(size);
        // Without a table the rows stay in place with no texts copied. With the table of the
        // PanelRows screen, the unit row gets "Place" from cell (0, 0) as its title and "Hall 3,
        // transformer T2" from cell (0, 1) as its text, which the text row shows as well.
        if (TableUnitItem* table = editedTable()) {
            title->setText(table->titleText());
            text->setText(table->cellData(0, 1, 0).toString());
            unit->setTitle(table->cellData(0, 0, 0).toString());
            unit->setText(table->cellData(0, 1, 0).toString());
        }
    }
};

// A window that owns a content page (and its cells) besides its widgets.
class PageSheet : public QWidget
{
public:
    // A child widget paints its Window colour only with autoFillBackground set, so both the flag
    // and the palette are needed. The PanelRows screen also reads this palette back for its scroll
    // area.
    PageSheet()
    {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(0x31, 0x37, 0x42));
        setPalette(palette);
    }
    // Only direct children are listed, because deleting a widget deletes its own descendants too;
    // a recursive list would hold pointers that are already gone. Children that are not widgets,
    // such as the item models parented to a sheet, are left to the QObject destructor and so
    // outlive the boxes that show them.
    ~PageSheet() override
    {
        // The widgets observing the cells go first.
        qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    }

    // A content page with picture cells over generated pictures in its first line.
    ContentPageItemObj* pageWithPictures(int count)
    {
        // The page is held by the unique_ptr until the view takes it over. With a count of 0 the
        // loops do nothing and the sheet gets a page without picture cells, which is what
        // PanelRows asks for.
        auto page = std::make_unique<ContentPageItemObj>();
        for (int i = 0; i < count; ++i) {
            auto* cell = new RadiometricCellItem(18, 14);
            page->lineAt(0)->insertCell(cell);
            // The number starts at 1: the first cell gets "/pictures/IR_0001.jpg" and the third
            // "/pictures/IR_0003.jpg".
            const std::string path = "/pictures/IR_000" + std::to_string(i + 1) + ".jpg";
            cell->setTakedMaterial(PictureCellTest::newPicture(path, true));
        }
        // Each picture drawn once, so that the lists show them as the page does.
        for (RadiometricCellItem* cell : page->radiometricCells()) {
            // The pixmap is thrown away after each pass; the call is made for what it leaves in
            // the cell.
            QPixmap picture;
            cell->renderPicture(picture, false);
        }
        // The move leaves the local pointer empty, so the page has to be fetched from the view for
        // the return value. The cast down is valid because the view was given a ContentPageItemObj
        // just before.
        m_view = new Screens::ReportPageView(std::move(page));
        // As a child of the sheet the view is deleted with it. It also appears with the sheet
        // unless the caller hides it, as the PanelRows and electric note screens do.
        m_view->setParent(this);
        return static_cast<ContentPageItemObj*>(m_view->page());
    }
    Screens::ReportPageView* pageView() const { return m_view; }

private:
    // Stays null until pageWithPictures has run, so pageView() may be used only after that call.
    Screens::ReportPageView* m_view = nullptr;
};

// A list of RadiometricCellItem pointers does not convert to a list of QGraphicsItem pointers, so
// it is copied entry by entry. The order is kept: index 1 here is the cell that
// radiometricCells().at(1) gives.
QList<QGraphicsItem*> pictureItems(ContentPageItemObj* page)
{
    QList<QGraphicsItem*> items;
    for (RadiometricCellItem* cell : page->radiometricCells())
        items.append(cell);
    return items;
}

// The open list of a thumbnail box as its delegate paints it: entries left to right with the
// list's spacing, the current one selected and one hovered.
QPixmap openPictureList(QComboBox* box, int hoveredRow)
{
    const int spacing = 16;
    const QSize entry(174, 154);
    // There is one gap before each entry and one after the last. Three entries give a width of 3 *
    // (174 + 16) + 16 = 586 and a height of 154 + 2 * 16 = 186.
    QPixmap picture(box->count() * (entry.width() + spacing) + spacing, entry.height() + 2 * spacing);
    picture.fill(QColor(0x31, 0x37, 0x42));
    QPainter painter(&picture);
    // The box's own delegate is called directly, so the list can be drawn with a hovered entry
    // without opening the popup or moving the pointer.
    QAbstractItemDelegate* delegate = box->view()->itemDelegate();
    for (int row = 0; row < box->count(); ++row) {
        QStyleOptionViewItem option;
        // Row 0 starts at x = 16 and row 1 at 16 + 190 = 206; both start at y = 16.
        option.rect = QRect(QPoint(spacing + row * (entry.width() + spacing), spacing), entry);
        option.font = box->font();
        // A style option does not derive its metrics from its font, so they are set separately;
        // otherwise the delegate could measure its text with another font than it draws with.
        option.fontMetrics = QFontMetrics(option.font);
        option.state = QStyle::State_Enabled;
        // The two tests are independent, so one row can be both selected and hovered. A current
        // index of -1 selects no row, and a hoveredRow outside the list marks none.
        if (row == box->currentIndex())
            option.state |= QStyle::State_Selected;
        if (row == hoveredRow)
            option.state |= QStyle::State_MouseOver;
        delegate->paint(&painter, option, box->model()->index(row, 0));
    }
    return picture;
}

// A picture's properties in three levels, as the text unit's chooser gets them: groups, their
// parts and the values.
QStandardItemModel* pictureProperties(QObject* parent)
{
    auto* model = new QStandardItemModel(parent);
    // The nesting mirrors the tree: each group has a list of parts, and each part is a name paired
    // with its value names. Adding a line here is enough to add a branch, but it shifts the ids of
    // the leaves after it.
    const struct {
        const char* group;
        std::vector<std::pair<const char*, std::vector<const char*>>> parts;
    } groups[] = {
        {"Measurement parameters", {{"Object", {"Emissivity", "Distance"}}, {"Air", {"Ambient temperature", "Humidity"}}}},
        {"Instrument", {{"Camera", {"Model", "Serial number"}}}},
        {"Temperatures", {{"Image", {"Maximum", "Minimum", "Average"}}, {"R1", {"Maximum", "Minimum"}}}},
    };
    // Only the leaves carry an id, counted on through all the groups without restarting:
    // "Emissivity" gets 2, "Model" 6, the image's "Maximum" 8 and the "Minimum" of R1 12. Groups
    // and parts have no PropertyDataRole data.
    int id = 2;
    for (const auto& group : groups) {
        auto* top = new QStandardItem(QString::fromLatin1(group.group));
        for (const auto& part : group.parts) {
            auto* middle = new QStandardItem(QString::fromLatin1(part.first));
            for (const char* leaf : part.second) {
                auto* item = new QStandardItem(QString::fromLatin1(leaf));
                item->setData(id++, PropertyDataRole);
                middle->appendRow(item);
            }
            top->appendRow(middle);
        }
        // appendRow passes ownership at each level, from leaf to part to group to model, so
        // deleting the model frees the whole tree.
        model->appendRow(top);
    }
    return model;
}

// A window's picture placed in the sheet (its popups are windows of their own).
QLabel* popupPicture(QWidget* sheet, QWidget* popup, const char* name)
{
    // The label is created in any case and stays empty when the popup is null or not visible.
    // Callers can therefore add the result to their layout without a check.
    auto* picture = new QLabel(sheet);
    picture->setObjectName(QLatin1String(name));
    if (popup && popup->isVisible())
        picture->setPixmap(popup->grab());
    return picture;
}

// The text unit's picture-property chooser opened on "Temperatures > Image > Maximum": its
// three columns side by side below the box's right end.
QWidget* openPictureProperties()
{
    auto* sheet = new PageSheet;
    sheet->setObjectName(QStringLiteral("PicturePropertySheet"));
    // Parented to the sheet but not a widget, so the sheet's destructor deletes the box before
    // this model.
    QStandardItemModel* model = pictureProperties(sheet);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* box = new TextUnitCascadeComboBox(sheet);
    box->setPropertyModel(static_cast<QAbstractItemModel*>(model));
    box->setFixedWidth(208);
    // The indexes follow the order in pictureProperties: item 2 is "Temperatures", its child 0 is
    // "Image" and that one's child 0 is "Maximum". Reordering the groups there changes what this
    // screen opens.
    const QModelIndex leaf = model->item(2)->child(0)->child(0)->index();
    box->setText(leaf.data().toString());
    // The path runs from the top level down to the leaf, one index for each of the three columns.
    box->setSelectedIndexes({model->item(2)->index(), model->item(2)->child(0)->index(), leaf});
    layout->addWidget(box, 0, Qt::AlignRight);
    sheet->resize(520, 300);
    sheet->move(200, 40);
    // The box has to be on screen before its popup opens, because the popup is placed relative to
    // it.
    sheet->show();
    box->cascadeBox()->showPopup();
    // Handles the pending show, layout and paint events, so that the columns have their final size
    // when they are grabbed.
    QCoreApplication::processEvents();
    BrixControl::CColumnView* view = box->cascadeBox()->getCurColumnViewPort();
    // The column view is only the content; its window() is the popup itself, with whatever frame
    // surrounds the columns. A missing view is passed on as null and gives an empty label.
    QLabel* picture = popupPicture(sheet, view ? view->window() : nullptr, "openPropertyColumns");
    // Closed only after the grab, since popupPicture takes no picture of a hidden window. The
    // label then enters the layout below the box and stands in for the popup.
    box->cascadeBox()->hidePopup();
    layout->addWidget(picture, 0, Qt::AlignRight);
    layout->addStretch(1);
    sheet->hide();
    return sheet;
}

// The text colour row with its list open: the heading and the ten swatches below it.
QWidget* openColourList()
{
    auto* sheet = new PageSheet;
    sheet->setObjectName(QStringLiteral("ColourListSheet"));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* row = new ColorSelectionWidget(sheet);
    row->setFixedWidth(208);
    row->setCurrentColor(QColor(0xFF, 0x00, 0x00));
    layout->addWidget(row);
    sheet->resize(330, 200);
    sheet->move(40, 40);
    sheet->show();
    // The spelling of the object name has to match the combo box's own letter for letter, or
    // findChild returns null.
    auto* combo = row->findChild<QComboBox*>(QStringLiteral("fontColorComobBox"));
    combo->showPopup();
    QCoreApplication::processEvents();
    // The same sequence as for the property columns: open the list, process events, grab the
    // list's window while it is visible, and only then close it.
    QLabel* picture = popupPicture(sheet, row->listView()->window(), "openColourList");
    combo->hidePopup();
    layout->addWidget(picture, 0, Qt::AlignLeft);
    layout->addStretch(1);
    sheet->hide();
    return sheet;
}

// Three document properties as the editor's model holds them.
QStandardItemModel* documentProperties(QObject* parent)
{
    auto* model = new QStandardItemModel(parent);
    const char* names[][2] = {{"Customer", "Hall 3 power station"}, {"Inspector", "M. Novak"}, {"Date", "2026-01-02"}};
    int key = 1;
    for (const auto& pair : names) {
        // The first property gets "System-Property1" on its value, while its top row and its name
        // item both carry "System-Property1key". The suffix is what tells the name entry from the
        // value entry.
        const QString id = QStringLiteral("System-Property%1").arg(key++);
        auto* row = new QStandardItem(QString::fromLatin1(pair[0]));
        row->setData(id + QStringLiteral("key"), PropertyDataRole);
        auto* name = new QStandardItem(QString::fromLatin1(pair[0]));
        name->setData(id + QStringLiteral("key"), PropertyDataRole);
        auto* value = new QStandardItem(QString::fromLatin1(pair[1]));
        value->setData(id, PropertyDataRole);
        // The name becomes child 0 and the value child 1. The document-properties screen relies on
        // this when it takes child(1) as the value.
        row->appendRow(name);
        row->appendRow(value);
        model->appendRow(row);
    }
    return model;
}

// Draws a gradient, red growing to the right and green growing downwards, so that scaling,
// cropping or mirroring would show. An empty size skips the loops, so there is no division by
// zero.
QPixmap samplePicture(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // Multiplying before dividing keeps the steps in whole numbers; x / width alone would be 0
        // in every column. For a width of 320, red is 40 at x = 0, 140 at x = 160 and 239 at x =
        // 319.
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(40 + x * 200 / size.width(), 30 + y * 120 / size.height(), 140));
    }
    return QPixmap::fromImage(image);
}

// The states build on each other: 0 leaves the chooser empty, 1 gives it a picture, and 2 gives it
// the picture and also sends the enter event that brings up the cover.
QWidget* chooserSheet(int state)
{
    auto* sheet = new PageSheet;
    sheet->setObjectName(QStringLiteral("ChoosePictureWgtWithLabelSheet"));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* chooser = new ChoosePictureWgtWithLabel(sheet);
    layout->addWidget(chooser);
    if (state > 0)
        chooser->setPicture(samplePicture(QSize(320, 240)));
    sheet->resize(224, 190);
    if (state > 1) {
        // The pointer comes over the shown chooser.
        sheet->show();
        QApplication::processEvents();
        // sendEvent delivers at once and does not take the event over, so it may live on the
        // stack. postEvent would need one allocated with new.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(chooser->choosePictureWgt(), &enter);
    }
    return sheet;
}

// The lambda is called at once, during static initialisation, and the constant exists to make that
// happen. Only factories may be registered here: widgets need a QApplication, so they are built
// inside the lambdas when the gallery calls them.
const bool reportpanelrowsRegistered = [] {
    Screens::registerScreen(QStringLiteral("PanelRows"), QStringLiteral("filled"), [](Screens::GalleryContext&) {
        auto* sheet = new PageSheet;
        sheet->setObjectName(QStringLiteral("PanelRowsSheet"));
        ContentPageItemObj* page = sheet->pageWithPictures(0);
        auto* table = new GalleryTable(32, 2, 2, 1 | 4);
        // The panel and the table know each other: the table holds the panel, and the panel reads
        // the table through editedTable().
        table->setConfigUI(new RowsPanel(table));
        page->lineAt(0)->insertCell(table);
        table->setTitleText(QStringLiteral("Testing conditions"));
        // The values go into the table before the panel is handed to the area, because
        // RowsPanel::setupUi copies them once. The last argument, 0, is the same role that setupUi
        // reads with.
        table->setCellData(0, 0, QStringLiteral("Place"), 0);
        table->setCellData(0, 1, QStringLiteral("Hall 3, transformer T2"), 0);
        table->setHAlignment(Qt::AlignHCenter);
        table->setTableTextSize(42);
        // This QColor constructor ignores the top byte, so the colour is the opaque (0, 114, 198).
        table->setTableTextColor(QColor(0xFF0072C6));
        table->configUI()->page = page;
        // The page has to exist because it holds the table, but this screen shows only the panel.
        // An explicit hide also keeps the view hidden when the sheet is shown.
        sheet->pageView()->hide();
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new BrixControl::CScrollArea(sheet);
        scroll->setFixedWidth(224);
        scroll->setWidgetResizable(true);
        // Created without a parent; setWidget below hands it to the scroll area.
        auto* area = new ConfigUiContentWidget;
        // The editor's dark panel column.
        for (QWidget* widget : std::initializer_list<QWidget*>{scroll->viewport(), area}) {
            widget->setAutoFillBackground(true);
            widget->setPalette(sheet->palette());
        }
        scroll->setWidget(area);
        layout->addWidget(scroll);
        area->setConfigUI(table->configUI());
        sheet->resize(224, 620);
        return sheet;
    });
    Screens::registerScreen(QStringLiteral("ChoosePictureWgtWithLabel"), QStringLiteral("empty"),
                            [](Screens::GalleryContext&) { return chooserSheet(0); });
    Screens::registerScreen(QStringLiteral("ChoosePictureWgtWithLabel"), QStringLiteral("picture"),
                            [](Screens::GalleryContext&) { return chooserSheet(1); });
    Screens::registerScreen(QStringLiteral("ChoosePictureWgtWithLabel"), QStringLiteral("cover"),
                            [](Screens::GalleryContext&) { return chooserSheet(2); });
    Screens::registerScreen(QStringLiteral("RelatedPicSelectWidget"), QStringLiteral("three-pictures"),
                            [](Screens::GalleryContext&) {
        auto* sheet = new PageSheet;
        sheet->setObjectName(QStringLiteral("RelatedPicSelectSheet"));
        ContentPageItemObj* page = sheet->pageWithPictures(3);
        auto* selector = new RelatedPicSelectWidget(sheet);
        // The cells have to be set before the list is painted, because openPictureList takes the
        // number of entries and the picture's width from the combo box.
        selector->setPictureCells(pictureItems(page));
        auto* list = new QLabel(sheet);
        list->setObjectName(QStringLiteral("openPictureList"));
        list->setPixmap(openPictureList(selector->comboBox(), 1));
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(8, 8, 8, 8);
        selector->setFixedWidth(224);
        layout->addWidget(selector);
        layout->addWidget(list);
        sheet->pageView()->setFixedSize(840, 200);
        layout->addWidget(sheet->pageView());
        // This is the second cell, the same one as the hovered row 1 of the list above, so the
        // entry and its cell are seen together.
        sheet->pageView()->centerOn(page->radiometricCells().at(1));
        // The width is the view's 840 plus the two margins of 8.
        sheet->resize(856, 500);
        return sheet;
    });
    Screens::registerScreen(QStringLiteral("ElectricRelatedPicsSelectWidget"), QStringLiteral("two-rows"),
                            [](Screens::GalleryContext&) {
        auto* sheet = new PageSheet;
        sheet->setObjectName(QStringLiteral("ElectricRelatedPicsSheet"));
        ContentPageItemObj* page = sheet->pageWithPictures(3);
        sheet->pageView()->hide();
        auto* widget = new ElectricRelatedPicsSelectWidget(sheet);
        widget->setCandidatePictures(pictureItems(page));
        // Takes the first and third of the three candidates, so the two rows show different
        // pictures and the middle one stays unused.
        widget->setPictures({page->radiometricCells().at(0), page->radiometricCells().at(2)});
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->addWidget(widget);
        layout->addStretch(1);
        sheet->resize(224, 130);
        return sheet;
    });
    Screens::registerScreen(QStringLiteral("CascadeComboBox"), QStringLiteral("picture-property-open"),
                            [](Screens::GalleryContext&) { return openPictureProperties(); });
    Screens::registerScreen(QStringLiteral("ColorSelectionWidget"), QStringLiteral("open"),
                            [](Screens::GalleryContext&) { return openColourList(); });
    Screens::registerScreen(QStringLiteral("CascadeComboBox"), QStringLiteral("document-properties"),
                            [](Screens::GalleryContext&) {
        auto* sheet = new PageSheet;
        sheet->setObjectName(QStringLiteral("CascadeComboBoxSheet"));
        QStandardItemModel* model = documentProperties(sheet);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(8, 8, 8, 8);
        auto* kind = new RelevancyPropertyTypeSelector(sheet);
        kind->initDocumentTypes();
        kind->setCurrentIndex(1);
        auto* box = new CascadeComboBox(sheet);
        box->setPropertyModel(model);
        // Row 1 is "Inspector" and its child 1 is the value item, so the box shows the value and
        // not the name.
        const QModelIndex value = model->item(1)->child(1)->index();
        box->setText(value.data().toString());
        box->setSelectedIndexes({model->item(1)->index(), value});
        // The open columns, as the box's popup shows them below its right end.
        auto* columns = new BrixControl::CColumnView(sheet);
        columns->setObjectName(QStringLiteral("openPropertyColumns"));
        columns->setModel(model);
        // Two columns of 160 make 320, and the fixed width of 324 below leaves 4 pixels over.
        columns->setColumnWidths({160, 160});
        columns->setIndexListSelected({model->item(1)->index(), value});
        columns->setFixedSize(324, 150);
        layout->addWidget(kind);
        layout->addWidget(box);
        layout->addWidget(columns, 0, Qt::AlignRight);
        layout->addStretch(1);
        sheet->resize(340, 260);
        return sheet;
    });
    return true;
}();

} // namespace
