// The material lists' small windows: the question dialog in its four looks, the empty library
// page, the radio group and the example-picture list.
#include "app/model/examplepicinfolistmodel.h"
#include "app/model/materialInfoListModel/materialroles.h"
#include "app/model/materialdelegate.h"
#include "app/ui/materialsMgmt/emptymateriallibview.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/customradiogroupwidget.h"
#include "tests/screens/gallery.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLinearGradient>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>

using namespace Tarvik;

namespace {

CheckBoxDialogWithButton* questionDialog(int icon, bool check, const QString& text)
{
    auto* dialog = new CheckBoxDialogWithButton;
    dialog->setIconType(icon);
    dialog->setCheckBoxText(check, check ? QStringLiteral("Apply this answer to all following files") : QString());
    dialog->clearCheckBox();
    dialog->setTipText(text);
    return dialog;
}

QString longMessage()
{
    QString text;
    while (text.size() < 300)
        text += QStringLiteral("The picture could not be written because the folder is read-only. ");
    return text.left(300);
}

// A small generated thermal-looking picture.
QString writePicture(const QString& folder, const QString& name, int hueShift)
{
    QImage image(160, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 160, 120);
    gradient.setColorAt(0, QColor::fromHsv((240 + hueShift) % 360, 200, 90));
    gradient.setColorAt(1, QColor::fromHsv((20 + hueShift) % 360, 230, 250));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(255, 240, 180));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(60 + hueShift / 4, 60), 18, 14);
    painter.end();
    const QString path = folder + QLatin1Char('/') + name;
    image.save(path, "JPEG");
    return path;
}

// Six library tiles: every kind, colour tag, remark and import mode, the third one checked.
QListView* materialTiles(Screens::GalleryContext& context, bool renaming)
{
    struct TileData {
        const char* name;
        int type;
        int tag;
        int remark;
        int leadMode;
        int hue;
    };
    const TileData tiles[] = {
        {"IMG_0001.thm.jpg", 2, 2, 1, 1, 0},   {"IMG_0002.jpg", 3, 3, 2, 2, 40},
        {"switchboard.jpg", 4, 4, 3, 3, 90},   {"pump_run.rv", 7, 5, 4, 1, 150},
        {"pump_stop.hrv", 7, 6, 4, 2, 200},    {"missing_file.jpg", 0, 1, 4, 3, 260},
    };
    auto* model = new QStandardItemModel;
    int id = 1;
    for (const TileData& tile : tiles) {
        auto* item = new QStandardItem(QLatin1String(tile.name));
        const QString path = writePicture(context.homePath(), QStringLiteral("tile%1.jpg").arg(id), tile.hue);
        item->setData(QPixmap(path), Qt::DecorationRole);
        item->setData(id == 3 ? 2 : 0, Qt::CheckStateRole);
        item->setData(id, MaterialIdRole);
        item->setData(tile.type, MaterialTypeRole);
        item->setData(tile.tag, ColorTagRole);
        item->setData(tile.remark, AnnotationFlagRole);
        item->setData(tile.leadMode, LeadModeRole);
        item->setData(tile.type == 0 ? 2 : 1, FileStateRole);
        item->setData(QDateTime(QDate(2024, 3, id), QTime(9, 15)), ShootTimeRole);
        model->appendRow(item);
        ++id;
    }
    auto* view = new QListView;
    view->setObjectName(QStringLiteral("MaterialTiles"));
    model->setParent(view);
    view->setViewMode(QListView::IconMode);
    view->setSpacing(8);
    view->setMouseTracking(true);
    view->setModel(model);
    view->setItemDelegate(new MaterialDelegate(view));
    view->setStyleSheet(QStringLiteral("QListView{background-color: #20252d;}"));
    view->resize(3 * 192 + 20, 2 * 180 + 12);
    if (renaming)
        view->openPersistentEditor(model->index(0, 0));
    return view;
}

const bool registered = [] {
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
        CheckBoxDialogWithButton* dialog = questionDialog(1, false, QStringLiteral("The video could not be saved."));
        dialog->SetConfirmBtnVisible(false);
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("EmptyMaterialLibView"), QStringLiteral("default"), [](auto&) {
        return new EmptyMaterialLibView;
    });
    Screens::registerScreen(QStringLiteral("CustomRadioGroupWidget"), QStringLiteral("three"), [](auto&) {
        auto* ground = new QWidget;
        ground->setObjectName(QStringLiteral("RadioGroundWidget"));
        ground->setStyleSheet(QStringLiteral("QWidget#RadioGroundWidget{background-color: #20252d;}"));
        ground->setAttribute(Qt::WA_StyledBackground);
        auto* layout = new QHBoxLayout(ground);
        auto* group = new CustomRadioGroupWidget(ground);
        layout->addWidget(group);
        group->addButton(QStringLiteral("Day"));
        group->addButton(QStringLiteral("Month"));
        group->addButton(QStringLiteral("Year"));
        group->selectIndex(1);
        group->centreTexts(QStringLiteral("DejaVu Sans"), 9);
        return ground;
    });
    Screens::registerScreen(QStringLiteral("ExamplePicInfoList"), QStringLiteral("three"), [](Screens::GalleryContext& context) {
        auto* view = new QListView;
        view->setObjectName(QStringLiteral("ExamplePicInfoList"));
        view->setViewMode(QListView::IconMode);
        view->setSpacing(8);
        auto* model = new ExamplePicInfoListModel(view);
        model->setPicturePaths({writePicture(context.homePath(), QStringLiteral("roof_north.jpg"), 0),
                                writePicture(context.homePath(), QStringLiteral("switchboard.jpg"), 90),
                                writePicture(context.homePath(), QStringLiteral("pump_bearing.jpg"), 180)});
        view->setModel(model);
        view->setItemDelegate(new ExamplePicInfoDelegate(view));
        view->setStyleSheet(QStringLiteral("QListView{background-color: #20252d;}"));
        view->resize(300, 110);
        return view;
    });
    return true;
}();

} // namespace
