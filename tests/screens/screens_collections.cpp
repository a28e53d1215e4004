// The library window's collections panel: three custom collections with the all-materials
// entry chosen, the second collection chosen, and no library folder set. Each state opens a
// library database made from the built template in the gallery's home, with its own material
// and collection managers that go with the panel.
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/screens/gallery.h"

#include <QDir>
#include <QListView>
#include <QStandardItemModel>

#include <memory>

using namespace Tarvik;

namespace {

enum class PanelState { All, Custom, NoLibrary };

QWidget* collectionsPanel(Screens::GalleryContext& context, PanelState state)
{
    const QString root = context.homePath() + QStringLiteral("Collections") +
                         QString::number(int(state));
    QDir().mkpath(root);
    const QString previousPublic = LocationsSetting::publicUsersDir();
    const QString previousLibrary = LocationsSetting().managePath();
    LocationsSetting::setPublicUsersDir(root);
    LocationsSetting().setManagePath(state == PanelState::NoLibrary ? QString() : root + QStringLiteral("/Library"));

    auto* database = new FileMgmtDatabase(applicationPointer());
    database->openDatabase(CALIDREX_BIN_DIR, "CollectionDatabase.db");
    auto* materials = new MaterialManager();
    const char* names[] = {"IR_0001.jpg", "IR_0002.jpg", "IR_0003.jpg", "pump.jpg", "roof_east.jpg",
                           "roof_west.jpg", "switchgear.jpg", "transformer.jpg"};
    for (int id = 1; id <= 8; ++id) {
        const std::string name = names[id - 1];
        Material* material = materials->newMaterial(id, root.toStdString() + "/Library/" + name, 1);
        material->setFileName(name);
        material->setShootTime(time_t(1700000000 + 3600 * id));
        materials->registerMaterial(material);
    }
    const struct
    {
        const char* name;
        std::vector<int> members;
    } stored[] = {{"Roof survey 2024", {5, 6}}, {"Substation North", {1, 2, 3, 7, 8}}, {"Pumps", {4}},
                  {"Example pictures", {1, 2, 3, 4, 5, 6}}};
    for (const auto& collection : stored) {
        int id = 0;
        database->addCollection(id, collection.name);
    }
    auto* collections = new CollectionManager();
    collections->init();

    auto* panel = new MgmtTabPreview;
    panel->initPreview();
    // Added while the panel follows the collections, so the counts are announced to it.
    for (const auto& collection : stored)
        collections->addMaterialsToCustomCollection(collection.members, collection.name);
    QObject::connect(panel, &QObject::destroyed, [database, materials, collections] {
        delete collections;
        delete materials;
        delete database;
    });
    LocationsSetting().setManagePath(previousLibrary);
    LocationsSetting::setPublicUsersDir(previousPublic);

    panel->allButton()->setChecked(state != PanelState::Custom);
    if (state == PanelState::Custom)
        panel->listView()->setCurrentIndex(panel->collectionModel()->index(1, 0));
    panel->resize(289, 360);
    // On the dark ground of the library window's left column.
    return Screens::onGround(panel);
}

const bool collectionsRegistered = [] {
    Screens::registerScreen(QStringLiteral("MgmtTabPreview"), QStringLiteral("all"),
                            [](Screens::GalleryContext& context) { return collectionsPanel(context, PanelState::All); });
    Screens::registerScreen(QStringLiteral("MgmtTabPreview"), QStringLiteral("custom"), [](Screens::GalleryContext& context) {
        return collectionsPanel(context, PanelState::Custom);
    });
    Screens::registerScreen(QStringLiteral("MgmtTabPreview"), QStringLiteral("no-library"),
                            [](Screens::GalleryContext& context) {
                                return collectionsPanel(context, PanelState::NoLibrary);
                            });
    return true;
}();

} // namespace
