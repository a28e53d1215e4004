// The report editor's material basket (empty, and three groups: one picture, two pictures, a
// file gone since it was opened) and the report-picture chooser with a search text typed.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/basket/reportmatebasketwidget.h"
#include "app/ui/ExportReport/basket/reportmateitem.h"
#include "app/ui/ExportReport/configUI/addPictures/picselectwidget.h"
#include "app/ui/ExportReport/configUI/addPictures/picturelists.h"
#include "app/ui/ExportReport/dialogs/choosehotpicdialog.h"
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/screens/gallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>

using namespace Tarvik;

namespace {

// The application's registry and collection manager (made on first use).
TakedCollection* basketWorkingSet()
{
    // Both managers become direct children of the application, so they outlive a single screen and
    // later calls find them again.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app->findChild<MaterialTakedManager*>(QStringLiteral("MaterialTakedManager"), Qt::FindDirectChildrenOnly)) {
        auto* registry = new MaterialTakedManager;
        registry->setParent(app);
    }
    auto* manager = app->findChild<CollectionManager*>(QStringLiteral("CollectionManager"), Qt::FindDirectChildrenOnly);
    if (!manager) {
        manager = new CollectionManager;
        // The lookup above goes by object name. Without this line the next call would find nothing
        // and make a second manager.
        manager->setObjectName(QStringLiteral("CollectionManager"));
        manager->setParent(app);
        // Runs just for a newly made manager, so the collections are not set up again on later
        // calls.
        manager->initTakedCollections();
    }
    return manager->getWorkCollection();
}

// A landscape picture: a sky gradient over a dark band with a warm spot.
QString basketPicture(Screens::GalleryContext& context, const QString& name, const QColor& sky)
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(QPointF(0, 0), QPointF(0, 480));
    gradient.setColorAt(0, sky);
    // darker(250) divides the brightness by 2.5, so a sky of (70, 130, 200) ends at about (28, 52,
    // 80). The band painted from row 330 down hides the darkest part.
    gradient.setColorAt(1, sky.darker(250));
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(QRect(0, 330, 640, 150), QColor(40, 44, 52));
    painter.setBrush(QColor(250, 150, 40));
    painter.setPen(Qt::NoPen);
    // The spot reaches from row 230 to row 370 and so crosses the upper edge of the band at 330.
    painter.drawEllipse(QPoint(420, 300), 70, 70);
    // The painter must let go of the image before it is saved.
    painter.end();
    const QString path = QDir(context.homePath()).filePath(name);
    image.save(path, "JPG", 90);
    return path;
}

QWidget* basket(Screens::GalleryContext& context, bool filled)
{
    TakedCollection* set = basketWorkingSet();
    // The working set is shared by the screens of one run. Clearing it here keeps the empty basket
    // empty even after the filled one was made.
    set->clearMaterials();
    auto* widget = new ReportMateBasketWidget;
    widget->resize(176, 520);
    if (!filled)
        return widget;
    const QString single = basketPicture(context, QStringLiteral("Substation_T1.jpg"), QColor(70, 130, 200));
    const QString left = basketPicture(context, QStringLiteral("Feeder_left.jpg"), QColor(120, 90, 200));
    const QString right = basketPicture(context, QStringLiteral("Feeder_right.jpg"), QColor(60, 160, 120));
    const QString gone = basketPicture(context, QStringLiteral("Pump_motor.jpg"), QColor(160, 80, 60));
    // Opened in the registry, then held by the working set's groups (keys 1 to 3).
    MaterialTakedManager* registry = findTakedManager();
    // The ids follow the order of the paths, and the groups below rely on it: 0 is single, 1 left,
    // 2 right, 3 gone.
    std::vector<unsigned> ids;
    for (const QString& path : {single, left, right, gone}) {
        takeid id = 0;
        // If a picture can't be opened, the basket is returned as it is, without groups.
        if (!registry || !registry->addMaterialTaked(id, path.toStdString()))
            return widget;
        ids.push_back(id);
    }
    // Deleted after it was registered and before its thumbnail is asked for: the registry still
    // has an id for it while the file is missing.
    QFile::remove(gone);
    auto* one = new PictureGroup;
    one->setTakedIds({ids[0]});
    one->setFilePaths({single.toStdString()});
    auto* two = new PictureGroup;
    two->setName(QStringLiteral("Feeder cabinet"));
    // Ids and paths are parallel lists, so both must name the pictures in the same order.
    two->setTakedIds({ids[1], ids[2]});
    two->setFilePaths({left.toStdString(), right.toStdString()});
    auto* missing = new PictureGroup;
    missing->setTakedIds({ids[3]});
    missing->setFilePaths({gone.toStdString()});
    if (!set->setMaterialGroups({one, two, missing}))
        return widget;
    for (int key = 1; key <= 3; ++key)
        widget->onMaterialGroupBeAdded(key);
    // The thumbnails are decoded before the picture is taken.
    for (int row = 0; row < widget->model()->rowCount(); ++row)
        if (auto* item = dynamic_cast<ReportMateItem*>(widget->model()->item(row)))
            item->thumbnails();
    // The decoding ends at some later time, so the wait looks until no item has one pending, for
    // at most 10 seconds. Its result goes to setUpStep() with a text that names the step.
    Screens::setUpStep(PostedWaits::waitFor(
        [widget] {
            for (int row = 0; row < widget->model()->rowCount(); ++row)
                if (auto* item = dynamic_cast<ReportMateItem*>(widget->model()->item(row)))
                    if (item->pendingDecodes() > 0)
                        return false;
            return true;
        },
        10000), QStringLiteral("the basket's thumbnails decoded"));
    return widget;
}

QString copyAs(const QString& from, const QString& folder, const QString& name)
{
    const QString to = QDir(folder).filePath(name);
    // QFile::copy() refuses to overwrite, so a copy from an earlier run has to go first. For the
    // same reason from and to must be different files, or the source would be deleted.
    QFile::remove(to);
    QFile::copy(from, to);
    return to;
}

QWidget* chooser(Screens::GalleryContext& context)
{
    // Static because the dialog gets its address and is used after this function returns. A second
    // call reuses the same object and replaces its groups.
    static TakedCollectionReport report("ReportCollection");
    const QString folder = context.homePath();
    const QString v1 = context.radiometricV1Picture();
    const QString standard = context.standardPicture();
    // Five names made from three source pictures. The search text typed below occurs in four of
    // them; Transformer_T2.jpg is the one without it.
    const QList<QPair<QString, QString>> files = {
        {v1, QStringLiteral("Boiler_feed_pump.jpg")},   {standard, QStringLiteral("Boiler_outlet.jpg")},
        {v1, QStringLiteral("Transformer_T2.jpg")},     {standard, QStringLiteral("Boiler_house_roof.jpg")},
        {context.plainJpeg(), QStringLiteral("Boiler_photo.jpg")},
    };
    std::vector<MaterialGroup*> groups;
    for (const auto& entry : files) {
        const QString path = copyAs(entry.first, folder, entry.second);
        auto* group = new MaterialGroup({}, {path.toStdString()}, 1);
        group->setMaterialUrls({ReportMaterialUrl(0, path)});
        groups.push_back(group);
    }
    report.resetMaterialGroups(groups);
    auto* dialog = new ChooseHotPicDialog;
    dialog->setCollection(&report);
    dialog->searchLine()->setText(QStringLiteral("Boiler"));
    // The search line's clear button fades in: its animation ends before the picture.
    Screens::setUpStep(PostedWaits::waitFor(
        [dialog] {
            // The button's class is private to Qt, so it is recognised by its class name and its
            // opacity read as a property. If no child has that name, the wait ends at once.
            for (QObject* child : dialog->searchLine()->children())
                if (qstrcmp(child->metaObject()->className(), "QLineEditIconButton") == 0 &&
                    child->property("opacity").toDouble() < 1.0)
                    return false;
            return true;
        },
        10000), QStringLiteral("the search line's clear button shown"));
    // Chosen after the search text is set, and its name contains that text, so the current picture
    // is one that the search matches.
    dialog->setCurrentPicture(QDir(folder).filePath(QStringLiteral("Boiler_outlet.jpg")));
    return dialog;
}

QWidget* clientAdd(Screens::GalleryContext& context)
{
    // Called for its side effect: it makes the registry that the next line looks up.
    basketWorkingSet();
    MaterialTakedManager* registry = findTakedManager();
    const QColor skies[] = {QColor(70, 130, 200), QColor(120, 90, 200), QColor(60, 160, 120),
                            QColor(160, 80, 60),  QColor(90, 150, 170), QColor(180, 140, 60)};
    QList<int> ids;
    for (int i = 0; i < 6; ++i) {
        const QString path = basketPicture(context, QStringLiteral("Adder_%1.jpg").arg(i + 1), skies[i]);
        takeid id = 0;
        // A picture that can't be added is left out, so there may be fewer than six ids. mid(0, 2)
        // below copes with a shorter list.
        if (registry && registry->addMaterialTaked(id, path.toStdString()))
            ids << int(id);
    }
    auto* dialog = new ClientAddWidget;
    dialog->setPictures(ids);
    // The first two are ticked once the pictures are in the dialog, so the screen shows both
    // states side by side.
    dialog->setCheckedPictures(ids.mid(0, 2));
    return dialog;
}

QWidget* previewWidget(Screens::GalleryContext& context)
{
    auto* preview = new ShowThumbnailWidget;
    preview->setPicture(basketPicture(context, QStringLiteral("Cooling_tower.jpg"), QColor(80, 120, 190)));
    return preview;
}

// Functions that take the context are registered directly; basket() needs a second argument and is
// wrapped in a lambda.
const bool reportbasketRegistered = [] {
    Screens::registerScreen("ClientAddWidget", "six-pictures", clientAdd);
    Screens::registerScreen("AddPicturesWidget", "default", [](Screens::GalleryContext&) {
        auto* widget = new AddPicturesWidget;
        widget->resize(150, 70);
        return widget;
    });
    Screens::registerScreen("ShowThumbnailWidget", "picture", previewWidget);
    Screens::registerScreen("ReportMateBasketWidget", "empty",
                            [](Screens::GalleryContext& context) { return basket(context, false); });
    Screens::registerScreen("ReportMateBasketWidget", "three-groups",
                            [](Screens::GalleryContext& context) { return basket(context, true); });
    Screens::registerScreen("ChooseHotPicDialog", "pictures", chooser);
    return true;
}();

} // namespace
