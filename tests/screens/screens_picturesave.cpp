// The dialog of the picture kind for saving under another name, and the picture export dialog
// with and without a visible picture and with a refused name.
#include "app/ui/MaterialTakedAnalyze/dialogs/exportpicdialog.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/saveasdialog.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "tests/screens/gallery.h"

using namespace Tarvik;

namespace {

ExportPicDialog* exportDialog(bool hasVisible, const QString& name)
{
    auto* dialog = new ExportPicDialog;
    dialog->setHasVisible(hasVisible);
    dialog->setName(name);
    dialog->folderEdit()->setText(QStringLiteral("/home/inspector/Pictures/Calidrex/Exports/"));
    return dialog;
}

const bool picturesaveRegistered = [] {
    Screens::registerScreen("SaveAsDialog", "default", [](Screens::GalleryContext&) { return new SaveAsDialog; });
    Screens::registerScreen("ExportPicDialog", "with-visible", [](Screens::GalleryContext&) {
        return exportDialog(true, QStringLiteral("IR_20260102_0304"));
    });
    Screens::registerScreen("ExportPicDialog", "thermal-only", [](Screens::GalleryContext&) {
        return exportDialog(false, QStringLiteral("IR_20260102_0304"));
    });
    Screens::registerScreen("ExportPicDialog", "name-refused", [](Screens::GalleryContext&) {
        ExportPicDialog* dialog = exportDialog(true, QStringLiteral("line/2"));
        dialog->checkInput();
        BrixControl::CToolTip::hideTipImmediately();
        return dialog;
    });
    return true;
}();

} // namespace
