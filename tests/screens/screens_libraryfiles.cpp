// The library window's local file questions and the trash: the question about a pasted file
// whose name the folder holds (with the box for the two after it), the question before local
// files go to the trash, and the busy overlay over the main frame while they go.
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "tests/screens/gallery.h"

using namespace Tarvik;

namespace {

const bool registered = [] {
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
    Screens::registerScreen(QStringLiteral("TrashBusy"), QStringLiteral("over-window"), [](auto&) {
        auto* frame = new EditorMainFrame;
        frame->resize(1366, 768);
        auto* overlay = new ProgressWidget(frame);
        overlay->setCancelVisible(false);
        overlay->showBusy();
        overlay->showOverParent();
        return frame;
    });
    return true;
}();

} // namespace
