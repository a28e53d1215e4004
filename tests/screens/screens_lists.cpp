// The material lists' small windows: the question dialog in its four looks, the empty library
// page, the radio group and the example-picture list.
#include "app/model/collectiondelegates.h"
#include "app/model/examplepicinfolistmodel.h"
#include "app/model/materialInfoListModel/materialroles.h"
#include "app/model/materialdelegate.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistitem.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/materialsMgmt/customdialog.h"
#include "app/ui/materialsMgmt/emptymateriallibview.h"
#include "app/ui/materialsMgmt/filterstatewidget.h"
#include "app/ui/materialsMgmt/librarydialogs.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/customradiogroupwidget.h"
#include "core/tags/colortags.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/screens/gallery.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLinearGradient>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Tarvik;

namespace {

// Builds the window shared by the four CheckBoxDialogWithButton screens. The dialog has no parent,
// so it belongs to whoever receives the pointer. The callers differ in icon number, check box and
// message; icon 3 goes with the two questions and icon 1 with the two statements.
CheckBoxDialogWithButton* questionDialog(int icon, bool check, const QString& text)
{
    auto* dialog = new CheckBoxDialogWithButton;
    dialog->setIconType(icon);
    // One flag drives both arguments: the label has text exactly when check is true, and is a null
    // string otherwise.
    dialog->setCheckBoxText(check, check ? QStringLiteral("Apply this answer to all following files") : QString());
    dialog->clearCheckBox();
    dialog->setTipText(text);
    return dialog;
}

// A message of whole sentences, about 300 characters long (a message cut mid-word here read as
// a dialog that cuts its text).
QString longMessage()
{
    const QString sentence = QStringLiteral("The picture could not be written because the folder is read-only.");
    QString text = sentence;
    // The test counts the joining space, so the text never passes 300 characters and never ends
    // inside a sentence. The sentence has 65 characters, so the text grows 65, 131, 197, 263; a
    // further copy would make 329, and the loop stops at four sentences.
    while (text.size() + 1 + sentence.size() <= 300)
        text += QLatin1Char(' ') + sentence;
    return text;
}

// A small generated thermal-looking picture.
QString writePicture(const QString& folder, const QString& name, int hueShift)
{
    QImage image(160, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 160, 120);
    // The remainder keeps the hue inside the 0 to 359 that fromHsv accepts. A shift of 150 gives
    // 390, which wraps to 30; without it the colour would be invalid.
    gradient.setColorAt(0, QColor::fromHsv((240 + hueShift) % 360, 200, 90));
    gradient.setColorAt(1, QColor::fromHsv((20 + hueShift) % 360, 230, 250));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(255, 240, 180));
    painter.setPen(Qt::NoPen);
    // The bright spot moves with the shift as well, so pictures differ in shape and not only in
    // colour. The largest shift used here, 260, puts the centre at x = 125, and with a radius of
    // 18 the spot still lies inside the 160 pixels.
    painter.drawEllipse(QPoint(60 + hueShift / 4, 60), 18, 14);
    // Painting is finished before the image is saved, so the painter no longer holds the image
    // when it is read.
    painter.end();
    const QString path = folder + QLatin1Char('/') + name;
    image.save(path, "JPEG");
    return path;
}

// Six library tiles: every kind, colour tag, remark and import mode, the third one checked.
QWidget* materialTiles(Screens::GalleryContext& context, bool renaming)
{
    // One row of the fixture. The four numbers after the name go unchanged into the model's roles;
    // hue is only the colour shift given to writePicture.
    struct TileData {
        const char* name;
        int type;
        int tag;
        int remark;
        int leadMode;
        int hue;
    };
    // The values are spread so that six tiles cover the range: colour tags 1 to 6 appear once
    // each, lead modes 1 to 3 twice each, and remarks 1 to 4 at least once. The type 0 row is the
    // one that gets a different file state below.
    const TileData tiles[] = {
        {"IMG_0001.thm.jpg", 2, 2, 1, 1, 0},   {"IMG_0002.jpg", 3, 3, 2, 2, 40},
        {"switchboard.jpg", 4, 4, 3, 3, 90},   {"pump_run.rv", 7, 5, 4, 1, 150},
        {"pump_stop.hrv", 7, 6, 4, 2, 200},    {"missing_file.jpg", 0, 1, 4, 3, 260},
    };
    auto* model = new QStandardItemModel;
    // Counts from 1 and serves four purposes: the picture's file name, the material id, the choice
    // of the checked tile and the day of the shooting date. Adding rows therefore also moves the
    // dates on, and they must stay within the month.
    int id = 1;
    for (const TileData& tile : tiles) {
        auto* item = new QStandardItem(QLatin1String(tile.name));
        // The file on disk is named after the id, not after the tile, so the video rows get a JPEG
        // too: pump_run.rv is drawn from tile4.jpg.
        const QString path = writePicture(context.homePath(), QStringLiteral("tile%1.jpg").arg(id), tile.hue);
        // The pixmap is read back from the file, so the picture has to be written first.
        item->setData(QPixmap(path), Qt::DecorationRole);
        // The role takes the numbers of Qt::CheckState: 2 is checked and 0 is unchecked. Only id
        // 3, switchboard.jpg, is checked.
        item->setData(id == 3 ? 2 : 0, Qt::CheckStateRole);
        item->setData(id, MaterialIdRole);
        item->setData(tile.type, MaterialTypeRole);
        item->setData(tile.tag, ColorTagRole);
        item->setData(tile.remark, AnnotationFlagRole);
        item->setData(tile.leadMode, LeadModeRole);
        // Only missing_file.jpg has type 0, so it alone gets state 2.
        item->setData(tile.type == 0 ? 2 : 1, FileStateRole);
        // The tiles are dated 1 to 6 March 2024, so each shows a different day.
        item->setData(QDateTime(QDate(2024, 3, id), QTime(9, 15)), ShootTimeRole);
        model->appendRow(item);
        ++id;
    }
    auto* view = new QListView;
    view->setObjectName(QStringLiteral("MaterialTiles"));
    // A view does not take ownership of the model it shows. The model was made before the view
    // existed, so it is handed over here and is deleted together with it.
    model->setParent(view);
    view->setViewMode(QListView::IconMode);
    view->setSpacing(8);
    view->setMouseTracking(true);
    view->setModel(model);
    view->setItemDelegate(new MaterialDelegate(view));
    // Room for three tiles across and two down: 596 by 372 pixels for the six rows.
    view->resize(3 * 192 + 20, 2 * 180 + 12);
    // A persistent editor shows the rename state without a click or keyboard focus. The delegate
    // creates the editor, so the model and the delegate must both be set before this.
    if (renaming)
        view->openPersistentEditor(model->index(0, 0));
    return Screens::onGround(view);
}

// The library's custom collections as the window lists them (name (count/limit), name,
// count/limit, creation time), owned by parent.
QStandardItemModel* collectionModel(QObject* parent)
{
    auto* model = new QStandardItemModel(0, 4, parent);
    // Sorting by this role compares the bare names; the display text also carries the count.
    model->setSortRole(collectionNameRole());
    const struct
    {
        const char* name;
        int count;
        const char* created;
    } rows[] = {{"Roof survey 2024", 12, "2024-03-02 09:15:27"},
                {"Switchboards north building", 5, "2024-04-11 14:02:05"},
                {"Pumps", 350, "2024-05-20 08:40:51"}};
    for (const auto& row : rows) {
        const QString name = QLatin1String(row.name);
        // The first row reads "Roof survey 2024 (12/350)". The arg calls are chained, so a name
        // containing a marker such as %2 would be filled in by the second call; the fixture names
        // must have none.
        auto* item = new QStandardItem(QStringLiteral("%1 (%2/350)").arg(name).arg(row.count));
        // Name and count are also stored apart, so a reader of the model need not take the display
        // text to pieces.
        item->setData(name, collectionNameRole());
        item->setData(row.count, collectionCountRole());
        item->setToolTip(name);
        // The four items match the four columns the model was made with, and the model takes
        // ownership of them. "Pumps" shows a collection at its limit, 350/350.
        model->appendRow({item, new QStandardItem(name), new QStandardItem(QStringLiteral("%1/350").arg(row.count)),
                          new QStandardItem(QLatin1String(row.created))});
    }
    return model;
}

// Shows the first column of collectionModel, the one with name and count together, since a
// QListView displays column 0 by default. With editing set, the first row's editor is opened and
// stays open.
QWidget* collectionList(bool editing)
{
    auto* view = new QListView;
    view->setObjectName(QStringLiteral("CollectionList"));
    // The view is the model's parent, so the two are deleted together.
    QStandardItemModel* model = collectionModel(view);
    view->setModel(model);
    view->setItemDelegate(new CollectionDelegate(view));
    view->resize(230, 90);
    if (editing)
        view->openPersistentEditor(model->index(0, 0));
    return Screens::onGround(view);
}

// The filter panel on the library window's dark ground, as wide as it is there beside the
// collection list; filled: a name, a colour tag and an instrument model typed in.
QWidget* filterPanel(bool filled)
{
    auto* panel = new FilterStateWidget;
    panel->resize(1000, 162);
    QWidget* host = Screens::onGround(panel);
    // Runs before the fields are filled, because the lookups below need the child widgets to
    // exist.
    panel->initUi();
    if (filled) {
        // findChild matches both type and object name and returns null when nothing fits. The
        // result is used directly, so the names here must follow the ones the panel gives its
        // children.
        panel->findChild<QLineEdit*>(QStringLiteral("MaterialNameEdit"))->setText(QStringLiteral("switchboard"));
        // Indexes count from 0, so this picks the second entry of the box.
        panel->findChild<QComboBox*>(QStringLiteral("ColorTagComboBox"))->setCurrentIndex(1);
        panel->findChild<QLineEdit*>(QStringLiteral("InstrumentNameLineEdit"))->setText(QStringLiteral("TX-640"));
    }
    return host;
}

// A thermal-looking picture drawn in memory.
QImage thermalPicture(int width, int height, int hueShift)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    // The same colours as in writePicture, scaled to the wanted size. The hue wraps at 360: the
    // largest shift thumbnailPanel asks for is 200, and 440 becomes 80.
    gradient.setColorAt(0, QColor::fromHsv((240 + hueShift) % 360, 200, 90));
    gradient.setColorAt(1, QColor::fromHsv((20 + hueShift) % 360, 230, 250));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(255, 240, 180));
    painter.setPen(Qt::NoPen);
    // The spot sits in the middle with radii of an eighth of each side, 40 and 30 for a 320 by 240
    // picture, so it becomes upright in a portrait one.
    painter.drawEllipse(QPoint(width / 2, height / 2), width / 8, height / 8);
    return image;
}

// The strip panel: empty, or three groups (the second current, the third a group of three
// pictures), or folded.
QWidget* thumbnailPanel(int groups, bool folded)
{
    auto* panel = new ThumbnailWidget;
    // The panel is the scene's parent and deletes it.
    auto* scene = new FileListScene(panel);
    panel->setFileListScene(scene);
    // The second row combines a long name with a portrait picture, and the third has several
    // pictures in one group, so the three rows differ in layout as well as colour.
    const struct
    {
        const char* name;
        int tag;
        int pictures;
        bool portrait;
    } rows[] = {{"IR_0001.jpg", 2, 1, false},
                {"switchboard_north_building_left_panel.jpg", 4, 1, true},
                {"pump_bearing.jpg", 5, 3, false}};
    // The second bound keeps the index inside the three rows if a caller asks for more; 0 leaves
    // the strip empty.
    for (int i = 0; i < groups && i < 3; ++i) {
        auto* item = new FileListItem;
        // Keys count from 1, one above the row index.
        item->setGroupKey(i + 1);
        item->setName(QLatin1String(rows[i].name));
        item->setColorTag(colorTagIconPath(rows[i].tag));
        QList<QImage> thumbnails;
        // Each picture gets its own shift, 60 per group and 40 per picture: the third group uses
        // 120, 160 and 200. The pictures are scaled to the item's own size before they are handed
        // over.
        for (int p = 0; p < rows[i].pictures; ++p)
            thumbnails << FileListItem::scaledThumbnail(
                rows[i].portrait ? thermalPicture(240, 320, 60 * i + 40 * p) : thermalPicture(320, 240, 60 * i + 40 * p),
                item->itemSize());
        // The signal is raised from outside the item, which Qt allows because signals are public.
        // It carries the whole list at once, so a group of three arrives as one update.
        emit item->signalUpdate(thumbnails);
        scene->addFileListItem(item);
    }
    // Index 1 exists only when at least two groups were added, hence the test.
    if (groups > 1)
        scene->fileListItems()[1]->setSelected(true);
    // Both batch buttons follow the same condition: they are told true as soon as there is one
    // group.
    panel->onUpdateBatchSaveBtn(groups > 0);
    panel->onUpdateBatchSaveAsBtn(groups > 0);
    // The slot is called directly in place of a click on the fold button. The resize follows it,
    // with a width of 36 for the folded strip and 213 for the open one.
    if (folded)
        panel->onPickUpBtnClicked();
    panel->resize(folded ? 36 : 213, 622);
    return panel;
}

// Initialising this constant runs the lambda once, and the registrations are its side effect. This
// happens during static initialisation, when no application object can be relied on, so widgets
// are created only inside the registered functions and never directly in this body.
const bool listsRegistered = [] {
    Screens::registerScreen(QStringLiteral("ThumbnailWidget"), QStringLiteral("empty"),
                            [](auto&) { return thumbnailPanel(0, false); });
    Screens::registerScreen(QStringLiteral("ThumbnailWidget"), QStringLiteral("three"),
                            [](auto&) { return thumbnailPanel(3, false); });
    Screens::registerScreen(QStringLiteral("ThumbnailWidget"), QStringLiteral("folded"),
                            [](auto&) { return thumbnailPanel(3, true); });
    Screens::registerScreen(QStringLiteral("CollectionList"), QStringLiteral("list"),
                            [](auto&) { return collectionList(false); });
    Screens::registerScreen(QStringLiteral("CollectionList"), QStringLiteral("editing"),
                            [](auto&) { return collectionList(true); });
    Screens::registerScreen(QStringLiteral("CustomDialog"), QStringLiteral("three"), [](auto&) {
        // The dialog wants its model in the constructor, and the model wants a parent before the
        // dialog exists. The holder bridges that: it owns the model first and is then given to the
        // dialog, so all three are deleted together.
        auto* holder = new QObject;
        auto* dialog = new CustomDialog(collectionModel(holder));
        holder->setParent(dialog);
        // Row 1 is "Switchboards north building". Calling the handler directly does not touch the
        // table's selection, so the row is selected separately.
        dialog->onItemClicked(dialog->tableView()->model()->index(1, 1));
        dialog->tableView()->selectRow(1);
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("CreateMaterialLibDlg"), QStringLiteral("default"), [](auto&) {
        // The dialog names the running program: drawn as the program's, not the gallery's.
        const QString gallery = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("CalidrexAnalyzer"));
        auto* dialog = new CreateMaterialLibDlg;
        // The application name is shared by the whole process, so it is put back at once;
        // otherwise later screens would be built under the wrong name.
        QCoreApplication::setApplicationName(gallery);
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("MaterialLibInfoDlg"), QStringLiteral("filled"), [](auto&) {
        auto* dialog = new MaterialLibInfoDlg;
        dialog->setInfo(QStringLiteral("2024/01/02 03:04:05"), QStringLiteral("2024/02/03 04:05:06"),
                        QStringLiteral("10240 pcs"), QStringLiteral("12 pcs"));
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("LeadModeDlg"), QStringLiteral("pictures"),
                            [](auto&) { return new LeadModeDlg; });
    Screens::registerScreen(QStringLiteral("AllCollectionRename"), QStringLiteral("default"),
                            [](auto&) { return new AllCollectionRename(QStringLiteral("CalidrexAnalyzer")); });
    Screens::registerScreen(QStringLiteral("RenameDialog"), QStringLiteral("in-dialog"),
                            [](auto&) { return makeRenameMaterialsDialog(new RenameDialog); });
    Screens::registerScreen(QStringLiteral("FilterStateWidget"), QStringLiteral("default"),
                            [](auto&) { return filterPanel(false); });
    Screens::registerScreen(QStringLiteral("FilterStateWidget"), QStringLiteral("filled"),
                            [](auto&) { return filterPanel(true); });
    Screens::registerScreen(QStringLiteral("AnnotationWidget"), QStringLiteral("comments"), [](auto&) {
        auto* popup = new AnnotationWidget;
        // The third entry of the popup's own model; the model must already have three rows, or the
        // index is invalid.
        const QModelIndex row = popup->itemModel()->index(2, 0);
        popup->listView()->setCurrentIndex(row);
        // The handler is called directly with the same row that was made current, so the list and
        // the rest of the popup agree.
        popup->onAnnotationChanged(row);
        popup->searchTextEdit()->setPlainText(QStringLiteral("crack"));
        return popup;
    });
    Screens::registerScreen(QStringLiteral("MaterialTiles"), QStringLiteral("mixed"),
                            [](Screens::GalleryContext& context) { return materialTiles(context, false); });
    Screens::registerScreen(QStringLiteral("MaterialTiles"), QStringLiteral("renaming"),
                            [](Screens::GalleryContext& context) { return materialTiles(context, true); });
    Screens::registerScreen(QStringLiteral("CheckBoxDialogWithButton"), QStringLiteral("short"), [](auto&) {
        return questionDialog(3, false, QStringLiteral("Do you want to close the picture now?"));
    });
    Screens::registerScreen(QStringLiteral("CheckBoxDialogWithButton"), QStringLiteral("check"), [](auto&) {
        return questionDialog(3, true, QStringLiteral("The file already exists in the target folder. Replace it?"));
    });
    Screens::registerScreen(QStringLiteral("CheckBoxDialogWithButton"), QStringLiteral("long"), [](auto&) {
        return questionDialog(1, false, longMessage());
    });
    Screens::registerScreen(QStringLiteral("CheckBoxDialogWithButton"), QStringLiteral("notice"), [](auto&) {
        // The same call as for the long message but with a short text, and then without the
        // confirm button.
        CheckBoxDialogWithButton* dialog = questionDialog(1, false, QStringLiteral("The video could not be saved."));
        dialog->SetConfirmBtnVisible(false);
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("EmptyMaterialLibView"), QStringLiteral("default"), [](auto&) {
        return new EmptyMaterialLibView;
    });
    Screens::registerScreen(QStringLiteral("CustomRadioGroupWidget"), QStringLiteral("three"), [](auto&) {
        auto* group = new CustomRadioGroupWidget;
        group->addButton(QStringLiteral("Day"));
        group->addButton(QStringLiteral("Month"));
        group->addButton(QStringLiteral("Year"));
        // Selects "Month". The buttons must be added first, since the index refers to them.
        group->selectIndex(1);
        group->centreTexts(QStringLiteral("DejaVu Sans"), 9);
        return Screens::onGround(group);
    });
    Screens::registerScreen(QStringLiteral("ExamplePicInfoList"), QStringLiteral("three"), [](Screens::GalleryContext& context) {
        auto* view = new QListView;
        view->setObjectName(QStringLiteral("ExamplePicInfoList"));
        view->setViewMode(QListView::IconMode);
        view->setSpacing(8);
        auto* model = new ExamplePicInfoListModel(view);
        // The three files are written while the list of paths is being built, so they exist before
        // the model receives it. Shifts of 0, 90 and 180 keep the pictures apart.
        model->setPicturePaths({writePicture(context.homePath(), QStringLiteral("roof_north.jpg"), 0),
                                writePicture(context.homePath(), QStringLiteral("switchboard.jpg"), 90),
                                writePicture(context.homePath(), QStringLiteral("pump_bearing.jpg"), 180)});
        view->setModel(model);
        view->setItemDelegate(new ExamplePicInfoDelegate(view));
        view->resize(300, 110);
        return Screens::onGround(view);
    });
    return true;
}();

} // namespace
