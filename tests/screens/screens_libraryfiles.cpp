// The library window's local file questions: the question about a pasted file whose name the
// folder holds (with the box for the two after it) and the question before local files go to
// the trash. The busy band while they go is drawn over the window (screens_librarywindow.cpp).
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "tests/screens/gallery.h"

using namespace Tarvik;

namespace {

const bool libraryfilesRegistered = [] {
    Screens::registerScreen(QStringLiteral("PasteConflict"), QStringLiteral("two-more"), [](auto&) {
        auto* dialog = new CheckBoxDialogWithButton;
        MaterialsMgmt::fillPasteConflict(*dialog, QStringLiteral("/home/survey/Site A/IR_0003.jpg"),
            QStringLiteral("/home/survey/Reports"), QStringLiteral("IR_0003 (2).jpg"), 2);
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("TrashQuestion"), QStringLiteral("twelve"), [](auto&) {
        return MaterialsMgmt::makeQuestion(
            nullptr, CheckBoxDialogWithButton::Question, MaterialsMgmt::trashQuestionText(12));
    });
    return true;
}();

} // namespace
