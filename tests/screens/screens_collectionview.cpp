// The sections of the collection view: a day group with two of its five materials checked
// (the group box partly checked) and a colour-tag group, on the library's dark ground; the
// whole view over a library of twelve materials by day and by colour tag, empty, and with
// the dialog that offers a free name after a refused rename.
#include "app/control/library/collection/collection.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/model/materialInfoListModel/materialroles.h"
#include "app/model/materialdelegate.h"
#include "app/model/materialsortfilterproxymodel.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/tabwindow.h"
#include "app/ui/materialsMgmt/viewWidget/materiallistview.h"
#include "app/ui/materialsMgmt/viewWidget/scrollareaitemwgt.h"
#include "app/ui/materialsMgmt/viewWidget/viewwidget.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "tests/screens/gallery.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QStandardItemModel>
#include <QTabWidget>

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
    widget->show();
    list->adjustHeight(proxy);
    widget->adjustSize();
    return Screens::onGround(widget);
}

// The ids of a collection, in the order given.
class GalleryCollection : public Collection
{
public:
    explicit GalleryCollection(std::vector<int> ids) : Collection(1, "Gallery", 0, 0, 2), m_ids(std::move(ids)) {}
    const std::vector<int>& getMaterialIds() const override { return m_ids; }
    std::size_t getMaterialCount() const override { return m_ids.size(); }
    bool isEmpty() const override { return m_ids.empty(); }
    bool addMaterials(const std::vector<int>&) override { return false; }
    bool removeMaterials(const std::vector<int>&) override { return false; }

private:
    std::vector<int> m_ids;
};

enum class ViewState { ByDay, ByTag, Empty, RenameTaken };

// Twelve materials over three shooting days (newest first), tagged red or yellow, the third
// with a text annotation; their pictures are written into the gallery's home folder.
QWidget* collectionView(Screens::GalleryContext& context, ViewState state)
{
    // The view builds its sections inside the library's module tab only.
    auto* frame = new EditorMainFrame;
    auto* tab = new TabWindow;
    tab->setObjectName(QStringLiteral("MATERIAL_MGMT"));
    frame->tabs()->addTab(tab, QStringLiteral("library"));

    auto* materials = new MaterialManager();
    const QString folder = context.homePath() + QStringLiteral("/ViewWidget");
    QDir().mkpath(folder);
    std::vector<int> ids;
    const int perDay[] = {5, 4, 3};
    int id = 0;
    for (int day = 0; day < 3; ++day) {
        for (int i = 0; i < perDay[day]; ++i) {
            ++id;
            const QString name = QStringLiteral("IR_%1.jpg").arg(id, 4, 10, QLatin1Char('0'));
            const QString path = folder + QLatin1Char('/') + name;
            const QImage picture = tilePicture(id * 29).toImage();
            picture.save(path, "JPEG", 80);
            Material* material = materials->newMaterial(id, path.toStdString(), 1);
            material->setFileName(name.toStdString());
            material->setType(2);
            material->setShootTime(time_t(QDateTime(QDate(2024, 5, 17 - 3 * day), QTime(15 - i, 10)).toSecsSinceEpoch()));
            material->setColorTag(id % 3 == 0 ? 3 : 2);
            if (id == 3) {
                Tarvik::TextRemarkInfo remark;
                remark.strText = "Hot joint on the left busbar";
                material->setTextRemark(remark);
                material->setAnnotationFlag(AnnotationFlag_Text);
            } else {
                material->setAnnotationFlag(AnnotationFlag_None);
            }
            material->setThumbnailImage(picture);
            materials->registerMaterial(material);
            ids.push_back(id);
        }
    }
    auto* collection = new GalleryCollection(state == ViewState::Empty ? std::vector<int>() : ids);
    auto* model = new MaterialInfoListModel();
    model->setCurrentCollection(collection);

    auto* view = new ViewWidget;
    view->initView();
    view->groupByTime(2);
    view->setModel(model, 0);
    if (state == ViewState::ByTag)
        view->groupByColorTag();
    if (state == ViewState::ByDay)
        model->setCheckState(2, {2, 4});
    view->resize(1013, 684);
    QObject::connect(view, &QObject::destroyed, [frame, model, collection, materials] {
        delete model;
        delete collection;
        delete materials;
        delete frame;
    });
    if (state != ViewState::RenameTaken)
        return Screens::onGround(view);
    // "IR_0001.jpg" and "IR_0001 (2).jpg" taken: the dialog offers "IR_0001 (3).jpg".
    Material* second = materials->getMaterial(2);
    materials->renameMaterial(second->getFileName(), "IR_0001 (2).jpg");
    BrixControl::CModalTipDialog* dialog = view->createRenameDialog(materials->makeUniqueName("IR_0001.jpg"));
    dialog->setParent(nullptr, dialog->windowFlags());
    QObject::connect(dialog, &QObject::destroyed, view, [view] { delete view; });
    return static_cast<QWidget*>(dialog);
}

const bool collectionviewRegistered = [] {
    Screens::registerScreen(QStringLiteral("ViewWidget"), QStringLiteral("by-day"),
                            [](Screens::GalleryContext& context) { return collectionView(context, ViewState::ByDay); });
    Screens::registerScreen(QStringLiteral("ViewWidget"), QStringLiteral("by-tag"),
                            [](Screens::GalleryContext& context) { return collectionView(context, ViewState::ByTag); });
    Screens::registerScreen(QStringLiteral("ViewWidget"), QStringLiteral("empty"),
                            [](Screens::GalleryContext& context) { return collectionView(context, ViewState::Empty); });
    Screens::registerScreen(QStringLiteral("ViewWidget"), QStringLiteral("rename-taken"), [](Screens::GalleryContext& context) {
        return collectionView(context, ViewState::RenameTaken);
    });
    Screens::registerScreen(QStringLiteral("ScrollAreaItemWgt"), QStringLiteral("day"),
                            [](Screens::GalleryContext&) { return section(false); });
    Screens::registerScreen(QStringLiteral("ScrollAreaItemWgt"), QStringLiteral("colour"),
                            [](Screens::GalleryContext&) { return section(true); });
    return true;
}();

} // namespace
