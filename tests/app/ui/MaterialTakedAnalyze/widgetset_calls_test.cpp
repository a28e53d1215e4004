// Every call the picture tools make of the widget library, one row each: the class, the call
// and what it is seen to do.
#include "platform/brixcontrol/brixcontrol.h"
#include "tests/app/ui/MaterialTakedAnalyze/analysis_widgets_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace BrixControl;
namespace T = BrixControl::Testing;

namespace {

// One test below runs these rows in order. Each check builds its own widgets on the stack, so rows
// share just the library's record of modal and tool tip calls, and a row that reads that record
// clears it first.
struct CallRow
{
    // Points at a string literal, which lives for the whole program, so the row doesn't have to
    // own the text.
    const char* what;
    // The void return lets a check use the ASSERT macros. They return from the function they stand
    // in, so a fatal failure ends this row and the loop goes on to the next one.
    std::function<void()> check;
};

} // namespace

// Adds nothing to the fixture; it gives these checks a suite name of their own in the test report.
class WidgetSetCalls : public AnalysisWidgetTest {};

TEST_F(WidgetSetCalls, EveryCallOfThePictureToolsHasItsEffect)
{
    const std::vector<CallRow> rows = {
        {"CBaseDialog SetTitle, SetCloseBtnVisible, GetSetUpUiWidget",
         [] {
             CBaseDialog dialog;
             dialog.SetTitle(QStringLiteral("Title"));
             dialog.SetCloseBtnVisible(false);
             // A child of a hidden window reports isVisible() as false whatever its own setting,
             // so the dialog has to be shown before the state of the close button proves anything.
             dialog.show();
             EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Title"));
             EXPECT_FALSE(dialog.GetCloseBtn()->isVisible());
             // Fatal on purpose: the next line goes on to use the pointer.
             ASSERT_NE(dialog.GetSetUpUiWidget(), nullptr);
             EXPECT_TRUE(dialog.isAncestorOf(dialog.GetSetUpUiWidget()));
         }},
        {"CBaseDialogWithBottom texts, visibility, custom button, layout, HideBottom",
         [] {
             CBaseDialogWithBottom dialog;
             dialog.SetConfirmBtnText(QStringLiteral("Confirm"));
             dialog.SetCancelBtnText(QStringLiteral("UndoMerge"));
             QPushButton* custom = dialog.NewCustomBtn();
             // Custom buttons are looked up by position. The one just made is at 0, and position
             // 1, where no button exists, answers null.
             EXPECT_EQ(dialog.GetNewCustomBtn(0), custom);
             EXPECT_EQ(dialog.GetNewCustomBtn(1), nullptr);
             dialog.setBtnLayout(12, 12, 12, 12);
             dialog.show();
             EXPECT_EQ(dialog.GetConfirmBtn()->text(), QStringLiteral("Confirm"));
             EXPECT_EQ(dialog.GetCancelBtn()->text(), QStringLiteral("UndoMerge"));
             // Replaces in one call both texts that were set one by one above, which is why the
             // same two buttons are read again.
             dialog.SetYesAndNoText(QStringLiteral("Yes"), QStringLiteral("No"));
             EXPECT_EQ(dialog.GetConfirmBtn()->text(), QStringLiteral("Yes"));
             EXPECT_EQ(dialog.GetCancelBtn()->text(), QStringLiteral("No"));
             dialog.SetCancelBtnVisible(false);
             EXPECT_FALSE(dialog.GetCancelBtn()->isVisible());
             dialog.SetConfirmBtnVisible(false);
             EXPECT_FALSE(dialog.GetConfirmBtn()->isVisible());
             // Confirm is switched on again so that the last check depends on HideBottom().
             // Without this line the button would still be hidden from the step before and the
             // check would pass by itself.
             dialog.SetConfirmBtnVisible(true);
             dialog.HideBottom();
             EXPECT_FALSE(dialog.GetConfirmBtn()->isVisible());
         }},
        {"CBaseDialogWithBottom confirm accepts, cancel rejects (exec answers 1 and 0)",
         [] {
             CBaseDialogWithBottom dialog;
             {
                 // exec() blocks until the dialog is answered, so the answerer must exist before
                 // the call. The inner block ends it before the second one is made, which keeps
                 // the two answers apart.
                 T::ScopedModalAnswerer answerer(T::clickConfirm());
                 EXPECT_EQ(dialog.exec(), 1);
             }
             T::ScopedModalAnswerer answerer(T::reject());
             EXPECT_EQ(dialog.exec(), 0);
         }},
        {"CBaseDialogWithBottom::ReConnect sends confirm to the check slot only",
         [] {
             CBaseDialogWithBottom dialog;
             QObject receiver;
             int checks = 0;
             // Connected before ReConnect() and expected to survive it: the click below must still
             // raise the count to 1. The receiver is the connection's context, so the connection
             // ends with it.
             QObject::connect(dialog.GetConfirmBtn(), &QPushButton::clicked, &receiver, [&checks] { ++checks; });
             EXPECT_TRUE(CBaseDialogWithBottom::ReConnect(dialog.GetConfirmBtn(), SIGNAL(clicked()), &dialog,
                                                          SLOT(close())));
             dialog.show();
             dialog.GetConfirmBtn()->click();
             EXPECT_EQ(checks, 1);
             // An accepted dialog would have the result 1. The 0 shows that the click no longer
             // accepts and has just run close().
             EXPECT_EQ(dialog.result(), 0);
         }},
        {"CModalTipDialog size 0, model 5, title and text; exec answers the confirm button",
         [] {
             CModalTipDialog dialog(nullptr);
             dialog.setDialogSize(0);
             dialog.setDialogModel(5);
             dialog.setContentTitle(QStringLiteral("Caution"));
             dialog.setContentText(QStringLiteral("TheFileAlreadyExists"));
             // Earlier rows may have left modal calls in the record; cleared here, it holds the
             // one exec() below and index 0 is that call.
             T::clearModalCalls();
             T::ScopedModalAnswerer answerer(T::clickConfirm());
             EXPECT_EQ(dialog.exec(), 1);
             // Fatal, because the lines after it index the first element.
             ASSERT_EQ(T::modalCalls().size(), 1u);
             EXPECT_EQ(T::modalCalls()[0].size, 0);
             EXPECT_EQ(T::modalCalls()[0].model, 5);
             EXPECT_EQ(T::modalCalls()[0].text, QStringLiteral("TheFileAlreadyExists"));
         }},
        {"CWarningDlg::ShowMessageInfo is a modal information with title and text",
         [] {
             T::clearModalCalls();
             T::ScopedModalAnswerer answerer(T::accept());
             // The dialog is opened and closed inside this static call and no pointer to it comes
             // back, so the recorded call is what tells its kind, title and text.
             CWarningDlg::ShowMessageInfo(QStringLiteral("PromptU8IQO549"), QStringLiteral("TheFilePathIsTooLong"),
                                          nullptr);
             ASSERT_EQ(T::modalCalls().size(), 1u);
             EXPECT_EQ(T::modalCalls()[0].kind, T::ModalKind::WarningInfo);
             EXPECT_EQ(T::modalCalls()[0].title, QStringLiteral("PromptU8IQO549"));
             EXPECT_EQ(T::modalCalls()[0].text, QStringLiteral("TheFilePathIsTooLong"));
         }},
        {"CToolTip::showText at a point and beside a widget (direction 1, gap 0)",
         [] {
             CPushButton help;
             // The record identifies the widget by its object name, which is what the second tool
             // tip is checked against.
             help.setObjectName(QStringLiteral("help"));
             help.show();
             T::clearLogs();
             CToolTip::showText(QPoint(10, 20), QStringLiteral("At a point"), &help);
             CToolTip::showText(QStringLiteral("Beside"), &help, 1, 0);
             const auto calls = T::toolTipCalls();
             ASSERT_EQ(calls.size(), 2u);
             EXPECT_EQ(calls[0].text, QStringLiteral("At a point"));
             EXPECT_EQ(calls[1].widgetName, QStringLiteral("help"));
             EXPECT_EQ(calls[1].direction, 1);
             EXPECT_EQ(calls[1].gap, 0);
             // Takes the tip down while the widget it belongs to still exists; the button is
             // destroyed at the end of this row.
             CToolTip::hideTipImmediately();
         }},
        {"CNomalMessage state, text, close button, shadow, customMove and its close signal",
         [] {
             CNomalMessage message;
             message.setShadowIsShow(false);
             message.setState(2);
             message.setMsgText(QStringLiteral("Failed"));
             message.setCloseEable(true);
             message.customMove(QPoint(40, 50));
             // The spy is set up before show(), so the close signal can't come before anything
             // listens for it.
             QSignalSpy closed(&message, &CNomalMessage::nomalMessageClose);
             message.setTimeOut(1);
             message.show();
             EXPECT_EQ(message.state(), 2);
             EXPECT_EQ(message.msgText(), QStringLiteral("Failed"));
             // The 5000 ms are a ceiling: wait() runs the event loop and returns as soon as the
             // signal arrives, and answers false when the time is used up.
             EXPECT_TRUE(closed.wait(5000));
         }},
        {"CLabel setShowTooltip shows an elided text as tool tip",
         [] {
             CLabel label(QStringLiteral("A long label text that does not fit"));
             label.setShowTooltip(true);
             // Far too narrow for the text, so the label has to elide it.
             label.setFixedWidth(40);
             label.show();
             // Paints the label at once, without waiting for the window system, so whatever the
             // label does while painting is done before the tool tip is read.
             label.grab();
             EXPECT_EQ(label.toolTip(), label.text());
         }},
        {"CFancyLineEdit SetButtonPixmap, SetButtonVisible, SignalRightButtonClicked",
         [] {
             CFancyLineEdit edit;
             edit.resize(200, 32);
             // Position 1 is the right button here: the click on it further down is expected to
             // raise the right button's signal.
             edit.SetButtonPixmap(1, QPixmap(16, 16));
             edit.SetButtonVisible(1, true);
             edit.show();
             QSignalSpy clicked(&edit, &CFancyLineEdit::SignalRightButtonClicked);
             // The press and release are delivered before mouseClick() returns, so the count can
             // be read without waiting.
             QTest::mouseClick(edit.button(1), Qt::LeftButton);
             EXPECT_EQ(clicked.count(), 1);
         }},
        {"CFixedContentLineEdit has the right button and its signal (a folder field)",
         [] {
             CFixedContentLineEdit folder;
             folder.resize(240, 32);
             folder.SetButtonPixmap(1, QPixmap(16, 16));
             folder.SetButtonVisible(1, true);
             folder.show();
             // Taking the signal from CFancyLineEdit compiles because the folder field derives
             // from it.
             QSignalSpy clicked(&folder, &CFancyLineEdit::SignalRightButtonClicked);
             QTest::mouseClick(folder.button(1), Qt::LeftButton);
             EXPECT_EQ(clicked.count(), 1);
             // The margin keeps the text from running under the button.
             EXPECT_GT(folder.textMargins().right(), 0);
         }},
        {"CToolButton setIconSize, CLinkButton setMode(1)",
         [] {
             CToolButton tool;
             tool.setIconSize(QSize(24, 24));
             EXPECT_EQ(tool.iconSize(), QSize(24, 24));
             CLinkButton link;
             link.setMode(1);
             EXPECT_EQ(link.mode(), 1);
         }},
        {"CIconTextProgressBar::setProgressBarBusyState",
         [] {
             CIconTextProgressBar bar;
             bar.setProgressBarBusyState(true);
             EXPECT_TRUE(bar.isBusy());
             // Both directions are checked, so a setter that could just switch the state on would
             // fail.
             bar.setProgressBarBusyState(false);
             EXPECT_FALSE(bar.isBusy());
         }},
        {"Plain widgets: CPushButton, CPrimaryButton, CIconPushButton, CCheckBox, CComboBox, "
         "CBaseComboBox, CRadioButton, CSlider, CScrollArea, CLineEdit",
         [] {
             QWidget host;
             // The bare new is enough, since the parent owns its children and deletes them when
             // the host goes out of scope.
             new CPushButton(&host);
             new CPrimaryButton(&host);
             new CIconPushButton(&host);
             new CCheckBox(&host);
             new CComboBox(&host);
             auto* base = new CBaseComboBox(&host);
             base->addItem(QStringLiteral("Manual"), 2);
             EXPECT_EQ(base->itemData(0).toInt(), 2);
             new CRadioButton(&host);
             auto* slider = new CSlider(Qt::Horizontal, &host);
             slider->setRange(0, 100);
             EXPECT_EQ(slider->maximum(), 100);
             new CScrollArea(&host);
             new CLineEdit(&host);
             // Ten widgets are made above. One that dropped its parent would make this 9, and a
             // helper object added directly to the host would make it 11.
             EXPECT_EQ(host.children().size(), 10);
         }},
        {"chooseExistingFolder answers from the test hook",
         [] {
             T::clearModalCalls();
             // The answer differs from the start folder, so a chooser that simply returned where
             // it started would fail.
             T::ScopedModalAnswerer answerer(T::chooseFolder(QStringLiteral("/picked")));
             EXPECT_EQ(chooseExistingFolder(nullptr, QStringLiteral("ChooseThePathrvTIdySvPfnjVtV"),
                                            QStringLiteral("/start")),
                       QStringLiteral("/picked"));
             ASSERT_EQ(T::modalCalls().size(), 1u);
             EXPECT_EQ(T::modalCalls()[0].kind, T::ModalKind::FolderChooser);
         }},
        {"chooseSaveFile answers from the test hook",
         [] {
             T::clearModalCalls();
             T::ScopedModalAnswerer answerer(T::chooseFile(QStringLiteral("/out/a.csv")));
             // Proposes x.csv while the hook answers a.csv; the result must be the answer, and the
             // recorded text the proposal.
             EXPECT_EQ(chooseSaveFile(nullptr, QStringLiteral("Save"), QStringLiteral("/out/x.csv"),
                                      QStringLiteral("*.csv")),
                       QStringLiteral("/out/a.csv"));
             ASSERT_EQ(T::modalCalls().size(), 1u);
             EXPECT_EQ(T::modalCalls()[0].kind, T::ModalKind::SaveFileChooser);
             EXPECT_EQ(T::modalCalls()[0].text, QStringLiteral("/out/x.csv"));
         }},
    };
    for (const CallRow& row : rows) {
        // Adds the row's description to failures inside the check, which would otherwise give just
        // a line in one of many lambdas.
        SCOPED_TRACE(row.what);
        row.check();
    }
}
