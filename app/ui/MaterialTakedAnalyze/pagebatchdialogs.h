// The questions and the summary of saving the whole working set of the picture page, and the
// prompt when the picture analysis is left with unsaved pictures. The caller owns each dialog
// and runs it once.
#pragma once

class QWidget;

namespace BrixControl {
class CModalTipDialog;
}

namespace Tarvik {

class CheckBoxDialogWithButton;

// The end of a batch save: how many pictures were written and how many failed.
CheckBoxDialogWithButton* createBatchSaveSummary(QWidget* parent, int saved, int failed);
// The prompt about unsaved pictures: "Save" confirms, "UndoMerge" cancels, and the extra
// button (custom button 0) stands for saving later.
BrixControl::CModalTipDialog* createLeavePrompt(QWidget* parent);

} // namespace Tarvik
