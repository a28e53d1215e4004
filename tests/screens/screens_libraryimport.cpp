// The library window's import: the progress overlay over the main frame at 40 of 150 with its
// Cancel button, the question about a file already in the library with the box for the next
// two, and the caution that the library folder is missing.
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/materialsmgmtimport.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "tests/screens/gallery.h"

#include <QCoreApplication>

using namespace Tarvik;

namespace {

const bool registered = [] {
    Screens::registerScreen(QStringLiteral("MaterialsMgmt"), QStringLiteral("ImportProgress"), [](auto&) {
        auto* frame = new EditorMainFrame;
        frame->resize(1366, 768);
        auto* overlay = new ProgressWidget(frame);
        overlay->setCancelVisible(true);
        overlay->setTotal(150);
        overlay->setDone(40);
        overlay->showOverParent();
        overlay->updateProgress();
        return frame;
    });
    Screens::registerScreen(QStringLiteral("MaterialsMgmt"), QStringLiteral("DuplicateQuestion"), [](auto&) {
        auto* dialog = new CheckBoxDialogWithButton;
        fillDuplicateQuestion(*dialog, QStringLiteral("IR_0001.jpg"), QStringLiteral("IR_0001 (2).jpg"), 2);
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("MaterialsMgmt"), QStringLiteral("LibraryMissingTip"), [](auto&) {
        auto* dialog = new BrixControl::CModalTipDialog(nullptr);
        dialog->setDialogModel(BrixControl::CModalTipDialog::ModelCaution);
        dialog->setContentText(QCoreApplication::translate("Tarvik::MaterialsMgmt", "TheFolderWhereTheMatIVkwicNA")
                                   .arg(QStringLiteral("/media/survey/Library"), QStringLiteral("Library")));
        return dialog;
    });
    return true;
}();

} // namespace
