// The picture analysis page before a material is opened and with an offline picture with
// rules current (in its own palette and in two others of the list): the page's tab window with
// the work area, the tool bar and both panels shown.
#include "app/control/material/materialtakedmanager.h"
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"
#include "app/ui/MaterialTakedAnalyze/picanalyzetabwindow.h"
#include "app/ui/MaterialTakedAnalyze/savedfolderlink.h"
#include "app/ui/MaterialTakedAnalyze/toolbar.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxView.h"
#include "core/app/tserver.h"
#include "core/palette/palette.h"
#include "tests/app/ui/MaterialTakedAnalyze/dialogs/picture_dialog_materials.h"
#include "tests/screens/gallery.h"

#include <QDockWidget>

using namespace Tarvik;

namespace {

PicAnalyzeTabWindow* pageWindow(MateTakedAnlyzWidgetMag*& page)
{
    auto* window = new PicAnalyzeTabWindow;
    window->setObjectName(QStringLiteral("PicAnalyzePage"));
    window->resize(1366, 768);
    page = new MateTakedAnlyzWidgetMag(window);
    page->initPageWidgets(window);
    page->installIntoTabWindow(window);
    page->infoDock()->show();
    page->resultDock()->show();
    return window;
}

// The application's registry of opened materials (made on first use).
MaterialTakedManager* registry()
{
    TServer* app = applicationPointer();
    if (!app)
        return nullptr;
    auto* found = app->findChild<MaterialTakedManager*>(QStringLiteral("MaterialTakedManager"), Qt::FindDirectChildrenOnly);
    if (!found) {
        found = new MaterialTakedManager;
        found->setParent(app);
    }
    return found;
}

// The picture T7_north.jpg current on the page (with two rules when asked), in the palette of
// the list's entry with that palette number (no number: the picture's own); null without the
// registry.
PicAnalyzeTabWindow* pictureWindow(MateTakedAnlyzWidgetMag*& page, bool rules, int palette = -1)
{
    MaterialTakedManager* materials = registry();
    if (!materials)
        return nullptr;
    auto material = PictureDialogFixture::offlinePicture(640, 480);
    material->setFileName("T7_north.jpg");
    if (rules) {
        PictureDialogFixture::addPhaseRect(*material, 1, 1, "Bushing A");
        PictureDialogFixture::addPhaseRule(*material, 2, 2, 2, {{600, 300}}, "Clamp B");
    }
    takeid id = 0;
    if (!materials->insertTakedMaterial(id, material.release()))
        return nullptr;
    PicAnalyzeTabWindow* window = pageWindow(page);
    page->switchCurrentMaterial(0, id);
    if (palette >= 0) {
        ComboBoxView* list = page->toolBar()->paletteList();
        list->setCurrentData(list->indexOfData(palette));
    }
    return window;
}

QWidget* pictureScreen(int palette = -1)
{
    MateTakedAnlyzWidgetMag* page = nullptr;
    return pictureWindow(page, true, palette);
}

const bool picturepageRegistered = [] {
    Screens::registerScreen(QStringLiteral("PicAnalyzePage"), QStringLiteral("empty"), [](auto&) {
        MateTakedAnlyzWidgetMag* page = nullptr;
        return pageWindow(page);
    });
    Screens::registerScreen(QStringLiteral("PicAnalyzePage"), QStringLiteral("picture"),
                            [](auto&) { return pictureScreen(); });
    // The same picture in two palettes of the list: the picture and its colour bar in them.
    Screens::registerScreen(QStringLiteral("PicAnalyzePage"), QStringLiteral("picture-rainbow"),
                            [](auto&) { return pictureScreen(RAINBOW); });
    Screens::registerScreen(QStringLiteral("PicAnalyzePage"), QStringLiteral("picture-iron-red-1"),
                            [](auto&) { return pictureScreen(IRONRED1); });
    // The note a CSV export of the temperature matrix ends with, over the work area below the
    // page's tool bar.
    Screens::registerScreen(QStringLiteral("PicAnalyzePage"), QStringLiteral("export-finished"),
                            [](Screens::GalleryContext& context) -> QWidget* {
        MateTakedAnlyzWidgetMag* page = nullptr;
        PicAnalyzeTabWindow* window = pictureWindow(page, false);
        if (!window)
            return nullptr;
        window->show();
        page->showMessage(0, MateTakedAnlyzWidgetMag::tr("ExportSuccessful") + QLatin1Char(' ') +
                                 savedFolderLink(context.homePath() + QStringLiteral("/T7_north.csv")));
        return window;
    });
    return true;
}();

} // namespace
