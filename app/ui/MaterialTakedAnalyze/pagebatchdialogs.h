// The questions and the summaries of saving the whole working set of the picture page, and the
// prompt when the picture analysis is left with unsaved pictures. The caller owns each dialog
// and runs it once.
#pragma once

class QString;
class QWidget;

namespace BrixControl {
class CModalTipDialog;
}

namespace Tarvik {

class CheckBoxDialogWithButton;

// The end of a batch save: how many pictures were written and how many failed.
CheckBoxDialogWithButton* createBatchSaveSummary(QWidget* parent, int saved, int failed);
// The end of a batch save into a chosen folder; its cancel button reads "OpenFolder".
CheckBoxDialogWithButton* createBatchSaveAsSummary(QWidget* parent, int saved, int failed);
// The question about a file name that the chosen folder already holds: "ReplacementMsg"
// confirms, "UndoMerge" cancels. The check box, offered while further names follow
// (remaining > 0), applies the answer to those without asking.
CheckBoxDialogWithButton* createSameNameQuestion(QWidget* parent, const QString& fileName, int remaining);
// The prompt about unsaved pictures: "Save" confirms, "UndoMerge" cancels, and the extra
// button (custom button 0) stands for saving later.
BrixControl::CModalTipDialog* createLeavePrompt(QWidget* parent);

} // namespace Tarvik
