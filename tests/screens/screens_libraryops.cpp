// The library window's questions: deleting from the library (three usable materials, one
// unusable) and from a custom collection, emptying a working set with unsaved materials, and
// the batch rename dialog as it opens.
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "tests/screens/gallery.h"

#include <QCoreApplication>

using namespace Tarvik;

namespace {

const bool libraryopsRegistered = [] {
    Screens::registerScreen(QStringLiteral("DeleteQuestion"), QStringLiteral("library"), [](auto&) {
        return MaterialsMgmt::makeQuestion(nullptr, CheckBoxDialogWithButton::Question,
                                           MaterialsMgmt::deleteQuestionText(false, 3, 1));
    });
    Screens::registerScreen(QStringLiteral("DeleteQuestion"), QStringLiteral("collection"), [](auto&) {
        return MaterialsMgmt::makeQuestion(nullptr, CheckBoxDialogWithButton::Question,
                                           MaterialsMgmt::deleteQuestionText(true, 2, 0));
    });
    Screens::registerScreen(QStringLiteral("ClearWorkingSet"), QStringLiteral("unsaved"), [](auto&) {
        return MaterialsMgmt::makeQuestion(nullptr, CheckBoxDialogWithButton::Info,
                                           QCoreApplication::translate("Tarvik::MaterialsMgmt", "HtxPswrhLHhMdBIENM"));
    });
    Screens::registerScreen(QStringLiteral("BatchRename"), QStringLiteral("empty"),
                            [](auto&) { return MaterialsMgmt::makeBatchRenameDialog(nullptr); });
    return true;
}();

} // namespace
