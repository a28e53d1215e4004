// The sections of the collection view: a day group with two of its five materials checked
// (the group box partly checked) and a colour-tag group, on the library's dark ground.
#include "app/model/materialInfoListModel/materialroles.h"
#include "app/model/materialdelegate.h"
#include "app/model/materialsortfilterproxymodel.h"
#include "app/ui/materialsMgmt/viewWidget/materiallistview.h"
#include "app/ui/materialsMgmt/viewWidget/scrollareaitemwgt.h"
#include "tests/screens/gallery.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QStandardItemModel>

using namespace Tarvik;

namespace {

QPixmap tilePicture(int hue)
{
    QImage image(180, 136, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((230 + hue) % 360, 150, 80));
    QPainter painter(&image);
    QRadialGradient spot(QPointF(50 + hue / 3, 68), 45);
    spot.setColorAt(0, QColor::fromHsv((20 + hue) % 360, 230, 255));
    spot.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(image.rect(), spot);
    painter.end();
    return QPixmap::fromImage(image);
}

// Five materials of 2024-05-17, the second and fourth checked and tagged red.
QStandardItemModel* materials(QObject* parent)
{
    auto* model = new QStandardItemModel(parent);
    for (int i = 0; i < 5; ++i) {
        auto* item = new QStandardItem(QStringLiteral("IR_%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0')));
        item->setData(tilePicture(i * 40), Qt::DecorationRole);
        item->setData(i % 2 == 1 ? 2 : 0, Qt::CheckStateRole);
        item->setData(i + 1, MaterialIdRole);
        item->setData(2, MaterialTypeRole);
        item->setData(i % 2 == 1 ? 2 : 1, ColorTagRole);
        item->setData(4, AnnotationFlagRole);
        item->setData(1, LeadModeRole);
        item->setData(1, FileStateRole);
        item->setData(QDateTime(QDate(2024, 5, 17), QTime(9, 15 + i)), ShootTimeRole);
        model->appendRow(item);
    }
    return model;
}

QWidget* section(bool byColour)
{
    auto* widget = new ScrollAreaItemWgt;
    auto* proxy = new MaterialSortFilterProxyModel(widget);
    proxy->setSourceModel(materials(widget));
    if (byColour)
        proxy->setColorTagGroup(2, 0, FilterStateData());
    else
        proxy->setTimeGroup(QDateTime(QDate(2024, 5, 17), QTime(12, 0)), 2, 0, FilterStateData());
    MaterialListView* list = widget->listView();
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setSpacing(16);
    list->setItemDelegate(new MaterialDelegate(list));
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget->setFixedWidth(4 * 192 + 40);
    widget->setModel(proxy);
    widget->setStyleSheet(QStringLiteral("QWidget#ScrollAreaItemWgt, QListView{background-color: #20252d;}"
                                         " QLabel{color: #F2F4F7;} QFrame#frame{background-color: #3A4250;}"));
    widget->show();
    list->adjustHeight(proxy);
    widget->adjustSize();
    return widget;
}

const bool registered = [] {
    Screens::registerScreen(QStringLiteral("ScrollAreaItemWgt"), QStringLiteral("day"),
                            [](Screens::GalleryContext&) { return section(false); });
    Screens::registerScreen(QStringLiteral("ScrollAreaItemWgt"), QStringLiteral("colour"),
                            [](Screens::GalleryContext&) { return section(true); });
    return true;
}();

} // namespace
