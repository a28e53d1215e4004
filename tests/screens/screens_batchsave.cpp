// The summary of saving the whole working set of the picture page and the prompt when the
// picture analysis is left with unsaved pictures.
#include "app/ui/MaterialTakedAnalyze/pagebatchdialogs.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "tests/screens/gallery.h"

using namespace Tarvik;

namespace {

const bool registered = [] {
    Screens::registerScreen("BatchSaveSummary", "saved-and-failed", [](Screens::GalleryContext&) {
        return createBatchSaveSummary(nullptr, 2, 1);
    });
    Screens::registerScreen("UnsavedPicturesPrompt", "default", [](Screens::GalleryContext&) {
        return createLeavePrompt(nullptr);
    });
    return true;
}();

} // namespace
