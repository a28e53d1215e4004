// The summaries of saving the whole working set of the picture page (in place and into a
// chosen folder), the question about a name the chosen folder already holds, and the prompt
// when the picture analysis is left with unsaved pictures.
#include "app/ui/MaterialTakedAnalyze/pagebatchdialogs.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "tests/screens/gallery.h"

using namespace Tarvik;

namespace {

const bool batchsaveRegistered = [] {
    Screens::registerScreen("BatchSaveSummary", "saved-and-failed", [](Screens::GalleryContext&) {
        return createBatchSaveSummary(nullptr, 2, 1);
    });
    Screens::registerScreen("BatchSaveAsSummary", "saved-and-failed", [](Screens::GalleryContext&) {
        return createBatchSaveAsSummary(nullptr, 2, 1);
    });
    Screens::registerScreen("SameNameQuestion", "with-check-box", [](Screens::GalleryContext&) {
        return createSameNameQuestion(nullptr, QStringLiteral("IR_20261215_0001.thm.jpeg"), 1);
    });
    Screens::registerScreen("SameNameQuestion", "last-name", [](Screens::GalleryContext&) {
        return createSameNameQuestion(nullptr, QStringLiteral("IR_20261215_0002.jpg"), 0);
    });
    Screens::registerScreen("UnsavedPicturesPrompt", "default", [](Screens::GalleryContext&) {
        return createLeavePrompt(nullptr);
    });
    return true;
}();

} // namespace
