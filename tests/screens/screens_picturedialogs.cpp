// The dialogs on copies of pictures: the picture-in-picture dialog over a landscape visible
// picture with its window, and without a matched visible picture; the compare dialog over a
// group of three pictures with rules of all three phases, showing the thermal and the visible
// pictures.
#include "app/control/material/materialtakedmanager.h"
#include "app/model/groupmodels.h"
#include "app/model/materialgroup.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/pipdialog.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/qcomparedialog.h"
#include "core/app/tserver.h"
#include "tests/app/ui/MaterialTakedAnalyze/dialogs/picture_dialog_materials.h"
#include "tests/screens/gallery.h"

#include <QRadioButton>

#include <memory>
#include <string>
#include <vector>

using namespace Tarvik;

namespace {

// The application's material registry (made on first use).
MaterialTakedManager* galleryRegistry()
{
    TServer* app = applicationPointer();
    if (!app)
        return nullptr;
    auto* registry = app->findChild<MaterialTakedManager*>(QStringLiteral("MaterialTakedManager"), Qt::FindDirectChildrenOnly);
    if (!registry) {
        registry = new MaterialTakedManager;
        registry->setParent(app);
    }
    return registry;
}

QWidget* compareDialog(bool visible)
{
    MaterialTakedManager* registry = galleryRegistry();
    if (!registry)
        return nullptr;
    const char* const names[3] = {"T7_north.jpg", "T7_middle.jpg", "T7_south.jpg"};
    std::vector<unsigned> ids;
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        auto material = PictureDialogFixture::offlinePicture(640, 480);
        material->setFileName(names[i]);
        int id = 1;
        for (int phase = 1; phase <= 3; ++phase) {
            const char phaseLetter = char('A' + phase - 1);
            for (Rule* rule : {PictureDialogFixture::addPhaseRect(*material, id++, phase, std::string("Bushing ") + phaseLetter),
                               PictureDialogFixture::addPhaseRule(*material, id++, 2, phase, {{250 * phase, 300}},
                                                                  std::string("Clamp ") + phaseLetter)}) {
                // Drawn in the program's default rule green, as rules made in the program are.
                RuleInfo info = rule->getRuleInfo();
                info.iColor = 0x08FF00;
                rule->setRuleInfo(info);
            }
        }
        takeid taken = 0;
        if (registry->insertTakedMaterial(taken, material.get()))
            material.release();
        ids.push_back(taken);
        paths.push_back(names[i]);
    }
    MaterialGroup group(ids, paths, 1, QStringLiteral("Transformer 7"));
    PictureGroupModel groups;
    groups.setCurrentGroup(&group);
    auto* dialog = new QCompareDialog(1, &groups);
    // The dialog keeps its own copies.
    for (unsigned id : ids)
        registry->removeTakedMaterial(id);
    if (visible)
        dialog->findChild<QRadioButton*>(QStringLiteral("radioButton_vis"))->click();
    return dialog;
}

const bool picturedialogsRegistered = [] {
    Screens::registerScreen(QStringLiteral("PIPDialog"), QStringLiteral("landscape"), [](Screens::GalleryContext&) {
        auto material = PictureDialogFixture::offlinePicture(1920, 1080, true, {480, 270, 960, 540});
        return static_cast<QWidget*>(new PIPDialog(material.get()));
    });
    Screens::registerScreen(QStringLiteral("PIPDialog"), QStringLiteral("no-window"), [](Screens::GalleryContext&) {
        auto material = PictureDialogFixture::offlinePicture(640, 480, false, {100, 100, 200, 150});
        return static_cast<QWidget*>(new PIPDialog(material.get()));
    });
    Screens::registerScreen(QStringLiteral("QCompareDialog"), QStringLiteral("thermal"),
                            [](Screens::GalleryContext&) { return compareDialog(false); });
    Screens::registerScreen(QStringLiteral("QCompareDialog"), QStringLiteral("visible"),
                            [](Screens::GalleryContext&) { return compareDialog(true); });
    return true;
}();

} // namespace
