// The dialog of the picture kind for saving under another name.
#include "app/ui/MaterialTakedAnalyze/dialogs/saveasdialog.h"
#include "tests/screens/gallery.h"

using namespace Tarvik;

namespace {

const bool registered = [] {
    Screens::registerScreen("SaveAsDialog", "default", [](Screens::GalleryContext&) { return new SaveAsDialog; });
    return true;
}();

} // namespace
