/*
 * Checks how the library's dialogs are answered, recorded, painted and placed. A modal exec is
 * handed to the current answerer, which works the dialog's buttons in the user's place, while the
 * call is logged for modalCalls to return. A ScopedModalAnswerer must therefore exist before exec
 * is called; without one, the strict answerer reports a failure. The answerer, the message sink
 * and the application style sheet are shared by the whole process, so a test that changes one of
 * them puts it back.
 */
#include "platform/brixcontrol/brixcontrol.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/platform/brixcontrol/brix_test_support.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace BrixControl;
namespace T = BrixControl::Testing;

namespace {

using BrixDialogs = BrixLogTest;

// A dialog whose accept refuses until allowed, like a form that checks its fields.
class CheckedDialog : public CBaseDialogWithBottom
{
public:
    // While this is false, a confirm click reaches accept but the dialog stays open.
    bool allow = false;
    // Counts refused attempts too, which lets the test tell a refused click from one that never
    // arrived.
    int checks = 0;
    void accept() override
    {
        ++checks;
        // Only the base version closes the dialog with a positive result, so skipping it amounts
        // to a refusal.
        if (allow)
            CBaseDialogWithBottom::accept();
    }
};

// Receives the reconnected confirm click.
class CheckSlot : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
public slots:
    // Connected by name through SLOT(), which looks the method up in the meta-object. That is why
    // the class carries Q_OBJECT and the generated moc code is included further down.
    void check() { ++calls; }
};

} // namespace

// Runs the same dialog through four ways of answering. Confirming must give 1, and cancelling,
// closing and Escape must all give 0 without any sign of acceptance.
TEST_F(BrixDialogs, BottomButtonsAnswerExecAsConfirmCancelAndClose)
{
    struct Case
    {
        const char* name;
        // Plays the user: it receives the open dialog, acts on it and returns the resulting code.
        T::Answerer answerer;
        int result;
        int signalOk;
        int accepted;
    };
    // The click has already ended the dialog when result() is read. The unchecked cast holds
    // because the loop below opens nothing but CBaseDialogWithBottom objects.
    const auto clickClose = [](QDialog* dialog, const T::ModalCall&) {
        static_cast<CBaseDialog*>(dialog)->GetCloseBtn()->click();
        return dialog->result();
    };
    const auto clickCancel = [](QDialog* dialog, const T::ModalCall&) {
        static_cast<CBaseDialogWithBottom*>(dialog)->GetCancelBtn()->click();
        return dialog->result();
    };
    const auto pressEscape = [](QDialog* dialog, const T::ModalCall&) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        return dialog->result();
    };
    const std::vector<Case> cases = {
        {"confirm", T::clickConfirm(), 1, 1, 1},
        {"cancel", clickCancel, 0, 0, 0},
        {"close", clickClose, 0, 0, 0},
        {"escape", pressEscape, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CBaseDialogWithBottom dialog(nullptr);
        dialog.SetTitle(QStringLiteral("Cases"));
        // One list collects both signals, since their order matters: SignalOk must come before
        // accepted, so its receivers run first.
        std::vector<std::string> order;
        QObject::connect(&dialog, &CBaseDialogWithBottom::SignalOk, [&] { order.push_back("ok"); });
        QObject::connect(&dialog, &QDialog::accepted, [&] { order.push_back("accepted"); });
        QSignalSpy finished(&dialog, &QDialog::finished);
        T::ScopedModalAnswerer answerer(c.answerer);
        EXPECT_EQ(dialog.exec(), c.result) << c.name;
        EXPECT_FALSE(dialog.isVisible()) << c.name;
        // Each way of closing must finish the dialog once, not a second time through another path.
        EXPECT_EQ(finished.count(), 1) << c.name;
        if (c.signalOk)
            EXPECT_EQ(order, (std::vector<std::string>{"ok", "accepted"})) << c.name;
        else
            EXPECT_TRUE(order.empty()) << c.name;
    }
    // The log is not cleared between rounds, so it must hold one entry per case, with the confirm
    // case at index 0.
    const auto calls = T::modalCalls();
    ASSERT_EQ(calls.size(), cases.size());
    EXPECT_EQ(calls[0].className, QStringLiteral("BrixControl::CBaseDialogWithBottom"));
    EXPECT_EQ(calls[0].title, QStringLiteral("Cases"));
    EXPECT_EQ(calls[0].buttons, (QStringList{QStringLiteral("Confirm"), QStringLiteral("Cancel")}));
}

// A click on confirm does not have to close the dialog. If it is still open afterwards, exec must
// end with 0 and the log must say "refused" instead of waiting forever.
TEST_F(BrixDialogs, RefusingAcceptKeepsTheDialogOpenUntilTheAnswererRejects)
{
    CheckedDialog dialog;
    {
        T::ScopedModalAnswerer answerer(T::clickConfirm());
        EXPECT_EQ(dialog.exec(), 0);
    }
    EXPECT_EQ(dialog.checks, 1);
    ASSERT_EQ(T::modalCalls().size(), 1u);
    EXPECT_EQ(T::modalCalls()[0].answer, QStringLiteral("refused"));

    // The same dialog object is run a second time, so the earlier refusal must not linger: now the
    // click has to give 1.
    dialog.allow = true;
    T::ScopedModalAnswerer answerer(T::clickConfirm());
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_EQ(T::modalCalls().back().answer, QString());
}

// Custom buttons are numbered from 0 in both their object names and their lookup. With one button
// made, index 0 finds it, while 1 and -1 must return null.
TEST_F(BrixDialogs, BottomRowOperations)
{
    CBaseDialogWithBottom dialog(nullptr);
    QPushButton* custom = dialog.NewCustomBtn();
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->objectName(), QStringLiteral("CustomBtn0"));
    EXPECT_EQ(dialog.GetNewCustomBtn(0), custom);
    EXPECT_EQ(dialog.GetNewCustomBtn(1), nullptr);
    EXPECT_EQ(dialog.GetNewCustomBtn(-1), nullptr);

    dialog.SetYesAndNoText(QStringLiteral("Yes"), QStringLiteral("No"));
    EXPECT_EQ(dialog.GetConfirmBtn()->text(), QStringLiteral("Yes"));
    EXPECT_EQ(dialog.GetCancelBtn()->text(), QStringLiteral("No"));

    // Visibility and positions mean something only after the dialog is shown, because the layout
    // places the buttons then.
    dialog.show();
    auto* bottom = dialog.findChild<QWidget*>(QStringLiteral("BottomWidget"));
    ASSERT_NE(bottom, nullptr);
    EXPECT_TRUE(bottom->isVisible());
    // The custom button sits left of confirm.
    EXPECT_LT(custom->geometry().x(), dialog.GetConfirmBtn()->geometry().x());
    dialog.HideBottom();
    EXPECT_FALSE(bottom->isVisible());
    dialog.hide();

    // A name given by the caller stays.
    dialog.GetConfirmBtn()->setObjectName(QStringLiteral("SaveBtn"));
    // Finding the button under its new name also shows that the getter hands out the very button
    // that sits in the dialog.
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("SaveBtn")), dialog.GetConfirmBtn());
}

// After ReConnect a confirm click must reach the given slot and no longer the dialog's own
// handling, while a connection made by the caller survives.
TEST_F(BrixDialogs, ReConnectedConfirmCallsOnlyTheCheckSlot)
{
    CBaseDialogWithBottom dialog(nullptr);
    CheckSlot check;
    int callerClicks = 0;
    QObject::connect(dialog.GetConfirmBtn(), &QPushButton::clicked, [&] { ++callerClicks; });
    QSignalSpy ok(&dialog, &CBaseDialogWithBottom::SignalOk);
    ASSERT_TRUE(CBaseDialogWithBottom::ReConnect(dialog.GetConfirmBtn(), SIGNAL(clicked()), &check, SLOT(check()),
                                                 Qt::DirectConnection));
    T::ScopedModalAnswerer answerer(T::clickConfirm());
    // The check slot does not close the dialog, so it is still open after the click, and the call
    // ends as a refusal with result 0.
    EXPECT_EQ(dialog.exec(), 0);
    EXPECT_EQ(check.calls, 1);
    // Shows that only the dialog's own connection was cut. Disconnecting everything from the
    // button would leave this count at 0.
    EXPECT_EQ(callerClicks, 1);
    EXPECT_EQ(ok.count(), 0);
    EXPECT_EQ(T::modalCalls().back().answer, QStringLiteral("refused"));
}

// Goes through the static message functions and compares kind, title, text, size and button of the
// call each of them records.
TEST_F(BrixDialogs, StaticMessagesAreRecordedWithOneConfirmButton)
{
    struct Case
    {
        const char* name;
        std::function<void()> show;
        T::ModalKind kind;
        // Position of the expected title in the dialog's string table. -1 stands for a title
        // passed by the caller, which is "T" here.
        int titlePosition;
        QString text;
        // The size given to the message function; the warning dialog's function takes none, and
        // its log entry must then hold -1.
        int size;
    };
    const std::vector<Case> cases = {
        {"info", [] { CModalTipDialog::ShowMessageInfo(QStringLiteral("t"), 1, nullptr); }, T::ModalKind::Information,
         CModalTipDialog::Information, QStringLiteral("t"), 1},
        {"warn", [] { CModalTipDialog::ShowMessageWarn(QStringLiteral("t"), 1, nullptr); }, T::ModalKind::Warning,
         CModalTipDialog::Caution, QStringLiteral("t"), 1},
        {"success", [] { CModalTipDialog::ShowMessageSuccess(QStringLiteral("t"), 1, nullptr); },
         T::ModalKind::Success, CModalTipDialog::Succeeded, QStringLiteral("t"), 1},
        {"error", [] { CModalTipDialog::ShowMessageError(QStringLiteral("t"), 1, nullptr); }, T::ModalKind::Error,
         CModalTipDialog::Error, QStringLiteral("t"), 1},
        {"warningDlg", [] { CWarningDlg::ShowMessageInfo(QStringLiteral("T"), QStringLiteral("t"), nullptr); },
         T::ModalKind::WarningInfo, -1, QStringLiteral("t"), -1},
    };
    T::ScopedModalAnswerer answerer(T::clickConfirm());
    for (const Case& c : cases) {
        // Cleared in each round, so entry 0 belongs to the case at hand.
        T::clearModalCalls();
        c.show();
        const auto calls = T::modalCalls();
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(calls[0].kind, c.kind) << c.name;
        const QString title = c.titlePosition >= 0 ? CModalTipDialog::constString(c.titlePosition) : QStringLiteral("T");
        EXPECT_EQ(calls[0].title, title) << c.name;
        EXPECT_EQ(calls[0].text, c.text) << c.name;
        EXPECT_EQ(calls[0].size, c.size) << c.name;
        EXPECT_EQ(calls[0].buttons, QStringList{CModalTipDialog::constString(CModalTipDialog::Confirm)}) << c.name;
    }

    // The start-up error sink is an adapter over the same hook.
    std::vector<std::pair<QString, int>> sunk;
    // The sink keeps a reference to the local list, so it has to be removed before the test
    // returns.
    TestControl::setMessageSink([&](const QString& text, int size) { sunk.emplace_back(text, size); });
    CModalTipDialog::ShowMessageError(QStringLiteral("t"), 1, nullptr);
    TestControl::setMessageSink({});
    // The sink works through the same hook as the answerers, so the strict one is installed again
    // afterwards. Its message becomes a test failure when a dialog opens unannounced.
    T::installStrictAnswerer([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_EQ(sunk.size(), 1u);
    EXPECT_EQ(sunk[0], std::make_pair(QStringLiteral("t"), 1));
}

TEST_F(BrixDialogs, DeleteOnCloseTipDialogAnsweredByCustomButtonIsGoneAfterExec)
{
    // Created with new because WA_DeleteOnClose makes the dialog delete itself on closing, which
    // must never happen to an object on the stack.
    auto* dialog = new CModalTipDialog(nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setDialogModel(CModalTipDialog::ModelCaution);
    dialog->setContentText(QStringLiteral("Overwrite the file?"));
    QPushButton* no = dialog->NewCustomBtn();
    no->setText(QStringLiteral("No"));
    bool slotRan = false;
    // Passing the dialog as context ends the connection along with it. The pointer is captured by
    // value and the flag by reference, as the flag is read after exec.
    QObject::connect(no, &QPushButton::clicked, dialog, [&, dialog] {
        slotRan = true;
        // The value 2 is neither accepted nor rejected, so finding it as the result of exec proves
        // that it came from this slot.
        dialog->done(2);
    });
    // Turns null when the dialog is deleted. After exec the raw pointer may dangle, so the checks
    // use this guard and the log only.
    QPointer<CModalTipDialog> guard(dialog);
    T::ScopedModalAnswerer answerer(T::clickCustom(0));
    EXPECT_EQ(dialog->exec(), 2);
    EXPECT_TRUE(slotRan);
    EXPECT_TRUE(guard.isNull());
    const auto calls = T::modalCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].model, CModalTipDialog::ModelCaution);
    // The custom button is listed ahead of the standard pair, like its place in the bottom row.
    EXPECT_EQ(calls[0].buttons, (QStringList{QStringLiteral("No"), QStringLiteral("Confirm"), QStringLiteral("Cancel")}));
}

namespace {
// Runs a dialog with no scoped answerer in place, so the strict one handles it. The test below
// catches the failure this causes.
void openUnansweredDialog()
{
    CBaseDialogWithBottom dialog(nullptr);
    dialog.SetTitle(QStringLiteral("Unanswered"));
    // Must hold even then: the catching macro expects exactly one failure, and a wrong result here
    // would add a second.
    EXPECT_EQ(dialog.exec(), 0);
}
} // namespace

TEST_F(BrixDialogs, StrictAnswererFailsTheTestOnAnUnexpectedDialog)
{
    // The test main installed the strict answerer.
    EXPECT_NONFATAL_FAILURE(openUnansweredDialog(), "class BrixControl::CBaseDialogWithBottom, title \"Unanswered\"");
}

TEST_F(BrixDialogs, WarningDialogIsPaintedWithTitleBarAndConfirmButton)
{
    CWarningDlg dialog(nullptr, 1);
    dialog.SetTitle(QStringLiteral("Warning"));
    dialog.SetText(QStringLiteral("The <b>file</b> is read-only."));
    dialog.show();
    auto* titleBar = dialog.findChild<QWidget*>(QStringLiteral("TitleBar"));
    ASSERT_NE(titleBar, nullptr);
    const QImage image = dialog.grab().toImage();
    // A point 10 pixels inside the title bar, converted to dialog coordinates because the image
    // shows the entire dialog.
    const QPoint at = titleBar->mapTo(&dialog, QPoint(10, 10));
    EXPECT_EQ(image.pixelColor(at).rgb(), Look::titleBar.rgb());
    // Unlike the plain bottom row, this dialog offers confirmation only, so the cancel button
    // exists but must be hidden.
    EXPECT_TRUE(dialog.GetConfirmBtn()->isVisible());
    EXPECT_FALSE(dialog.GetCancelBtn()->isVisible());
    EXPECT_EQ(dialog.GetConfirmBtn()->text(), QStringLiteral("Confirm"));
    EXPECT_EQ(dialog.GetCloseBtn()->toolTip(), QStringLiteral("Close"));
}

// A long message (a path and a reason) is shown whole: the dialog grows to the lines its
// text wraps onto, in the font the library's style sheet gives it, and nothing of the text lies
// under the buttons.
TEST_F(BrixDialogs, ATipDialogGrowsToShowItsWholeText)
{
    const QString longText = QStringLiteral(
        "The material library database /home/inspector/.local/share/Calidrex/CalidrexAnalyzer/db/"
        "CollectionDatabase.db is damaged: the quick check answered Page 78: btreeInitPage() returns error code 11. "
        "The file was left as it is; put back a copy of it from a backup, or move it away to start with an empty "
        "library. The program will close now.");
    for (int size : {1, 2}) {
        SCOPED_TRACE(size);
        // The caller owns the returned dialog; the smart pointer deletes it at the end of each
        // round.
        std::unique_ptr<CModalTipDialog> dialog(CModalTipDialog::createMessageDialog(longText, size, nullptr));
        dialog->show();
        // Sizes are compared only once the window is on screen, when layout and fonts have been
        // applied.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        auto* text = dialog->findChild<QLabel*>(QStringLiteral("ContentText"));
        ASSERT_NE(text, nullptr);
        // heightForWidth gives the height the wrapped text needs at the label's present width. A
        // label lower than that would cut off lines.
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "the text is cut off";
        // Both rectangles are converted to dialog coordinates, since the label and the button may
        // have different parents and their own positions could not be compared.
        const QRect textArea(text->mapTo(dialog.get(), QPoint(0, 0)), text->size());
        const QRect confirm(dialog->GetConfirmBtn()->mapTo(dialog.get(), QPoint(0, 0)), dialog->GetConfirmBtn()->size());
        // Uses the height the text needs. A label starting at 60 that needs 120 requires the
        // button to begin at 180 or lower.
        EXPECT_LE(textArea.top() + text->heightForWidth(text->width()), confirm.top());
        EXPECT_LE(dialog->height(), dialog->screen()->availableGeometry().height());
    }
}

TEST_F(BrixDialogs, ApplicationRulesReachDialogPartsWhenTheAppSheetCarriesTheLibrarys)
{
    {
        // With no application sheet set, the dialog carries the library's sheet itself. The block
        // destroys it before the application sheet changes.
        CBaseDialogWithBottom own(nullptr);
        EXPECT_EQ(own.styleSheet(), libraryStyleSheet());
    }
    // In Qt a widget's own style sheet outranks the application's. A dialog that still set the
    // library's sheet on itself could therefore defeat this extra rule, so it must leave its own
    // empty.
    qApp->setStyleSheet(libraryStyleSheet() + QStringLiteral("QPushButton#ConfirmBtn { background: #FF0000; }"));
    {
        CBaseDialogWithBottom dialog(nullptr);
        EXPECT_TRUE(dialog.styleSheet().isEmpty());
        dialog.show();
        QPushButton* confirm = dialog.GetConfirmBtn();
        const QImage image = confirm->grab().toImage();
        // Sampled at mid-width, three pixels below the top edge, to meet the background rather
        // than the button's text.
        EXPECT_EQ(image.pixelColor(image.width() / 2, 3), QColor(Qt::red));
    }
    // The sheet applies to the whole process and would otherwise colour the widgets of later
    // tests.
    qApp->setStyleSheet(QString());
}

TEST_F(BrixDialogs, PopoverSitsBesideItsTargetOnTheNamedSide)
{
    // As a QRect this covers x 400 to 479 and y 300 to 329, so a popover above must end before y =
    // 300 and one to the left before x = 400.
    const QRect target(400, 300, 80, 30);
    struct Case
    {
        int direction;
        std::function<bool(const QRect&)> beside;
    };
    // Directions 0 to 3 mean below, above, left and right. 9 names no side and must fall back to
    // below, which is why its condition equals that of 0.
    const std::vector<Case> cases = {
        {0, [&](const QRect& r) { return r.top() > target.bottom(); }},
        {1, [&](const QRect& r) { return r.bottom() < target.top(); }},
        {2, [&](const QRect& r) { return r.right() < target.left(); }},
        {3, [&](const QRect& r) { return r.left() > target.right(); }},
        {9, [&](const QRect& r) { return r.top() > target.bottom(); }},
    };
    for (const Case& c : cases) {
        CPopoverDialog popover(nullptr, c.direction);
        // Gives the otherwise empty popover a definite extent, so its position can be judged.
        popover.GetSetUpUiWidget()->setMinimumSize(120, 60);
        popover.setContentMargin(6);
        popover.setTargetRect(target);
        popover.show();
        EXPECT_TRUE(c.beside(popover.geometry())) << c.direction;
        popover.hide();
    }
}

TEST_F(BrixDialogs, PopoverClosesOnAClickOutside)
{
    QWidget window;
    window.setGeometry(100, 100, 500, 400);
    window.show();
    CPopoverDialog popover(&window, CPopoverDialog::Below);
    popover.GetSetUpUiWidget()->setMinimumSize(120, 60);
    // Target rectangles are in screen coordinates, so the point inside the window is converted
    // first.
    popover.setTargetRect(QRect(window.mapToGlobal(QPoint(20, 20)), QSize(40, 20)));
    QSignalSpy rejected(&popover, &QDialog::rejected);
    popover.show();
    ASSERT_TRUE(PostedWaits::waitFor([&] { return QApplication::activePopupWidget() == &popover; }, 10000));
    // An open popup receives mouse events from outside its area as well, so the click is sent to
    // the popover itself, at a point 30 pixels left of it and 30 below its bottom edge.
    QTest::mouseClick(&popover, Qt::LeftButton, {}, QPoint(-30, popover.height() + 30));
    ASSERT_TRUE(PostedWaits::waitFor([&] { return !popover.isVisible(); }, 10000));
    // A click outside counts as a rejection, and it must be reported once.
    EXPECT_EQ(rejected.count(), 1);
}

TEST_F(BrixDialogs, AvailableGeometryKeepsARectangleOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Starts 50 pixels before the right edge and is 200 wide, so it reaches 149 pixels beyond the
    // screen, while its top lies 10 pixels inside.
    const QRect hanging(screen.right() - 50, screen.top() + 10, 200, 100);
    const QRect moved = GetAvailableGeometry(hanging, nullptr);
    EXPECT_TRUE(screen.contains(moved));
    // The rectangle may be shifted but not shrunk, and because it fits vertically only its
    // horizontal position may change.
    EXPECT_EQ(moved.size(), hanging.size());
    EXPECT_EQ(moved.top(), hanging.top());
}

#include "brixdialogs_test.moc"

namespace {

QImage tipIcon(const CModalTipDialog& dialog)
{
    const auto* icon = dialog.findChild<QLabel*>(QStringLiteral("TipIcon"));
    // Returns a null image when the dialog has no icon label, so callers check for null before
    // they compare.
    return icon ? icon->pixmap(Qt::ReturnByValue).toImage() : QImage();
}

// Model 0 is the success model: the success message's icon, not the error icon that any
// value outside the models gets.
TEST(BrixTipDialogModels, ModelZeroShowsTheSuccessIconAndUnknownModelsTheErrorIcon)
{
    const std::unique_ptr<CModalTipDialog> success(
        CModalTipDialog::createMessageDialog(T::ModalKind::Success, QStringLiteral("t"), 0, nullptr));
    const std::unique_ptr<CModalTipDialog> error(
        CModalTipDialog::createMessageDialog(T::ModalKind::Error, QStringLiteral("t"), 0, nullptr));
    // Without a real icon on each side, and two different ones, the comparisons in the loop would
    // prove nothing.
    ASSERT_FALSE(tipIcon(*success).isNull());
    ASSERT_NE(tipIcon(*success), tipIcon(*error));
    struct Row
    {
        int model;
        // What dialogModel must return afterwards: a value outside the models, such as -1 or 6, is
        // stored as 1, the error model, and not as given.
        int stored;
        const CModalTipDialog* sameIconAs;
    };
    const Row rows[] = {
        {CModalTipDialog::ModelSuccess, 0, success.get()},
        {CModalTipDialog::ModelError, 1, error.get()},
        {-1, 1, error.get()},
        {6, 1, error.get()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.model);
        // A new dialog for every row, so the icon cannot be left over from the row before.
        CModalTipDialog dialog;
        dialog.setDialogModel(row.model);
        EXPECT_EQ(dialog.dialogModel(), row.stored);
        EXPECT_EQ(tipIcon(dialog), tipIcon(*row.sameIconAs));
    }
}

} // namespace
