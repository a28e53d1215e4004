// The library window's import: the question about a file already in the library with the box
// for the next two, and the caution that the library folder is missing (the progress overlay
// is drawn over the library window with the window's other states).
#include "app/ui/materialsMgmt/materialsmgmtimport.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "tests/screens/gallery.h"

#include <QCoreApplication>

using namespace Tarvik;

namespace {

const bool libraryimportRegistered = [] {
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
