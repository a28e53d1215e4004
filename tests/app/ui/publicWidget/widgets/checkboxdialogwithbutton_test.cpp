// The question dialog: sizes by message length, icons and answers through the modal answerer.
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"

#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"

#include <gtest/gtest.h>

#include <QPushButton>

using Tarvik::CheckBoxDialogWithButton;
namespace T = BrixControl::Testing;

namespace {

// Finds a child by its object name, so renaming a widget in the dialog means renaming it in these
// tests as well. The dialog keeps ownership of the widget returned.
template <typename W>
W* part(const QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<W*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

} // namespace

// Tests isHidden() rather than isVisible(): the dialog has not been shown yet, so isVisible()
// would be false for all its children, whereas isHidden() tells which ones were hidden on their
// own.
TEST(CheckBoxDialogTest, ConstructionSettings)
{
    CheckBoxDialogWithButton dialog;
    EXPECT_TRUE(part<QWidget>(dialog, "pixmapLongMsg")->isHidden());
    EXPECT_FALSE(part<QWidget>(dialog, "pixmapMsg")->isHidden());
    EXPECT_TRUE(part<QWidget>(dialog, "CheckboxWidget")->isHidden());
    EXPECT_EQ(part<QWidget>(dialog, "pixmapLabel")->size(), QSize(40, 40));
    EXPECT_EQ(part<QWidget>(dialog, "checkBoxState")->size(), QSize(20, 20));
    EXPECT_EQ(part<QWidget>(dialog, "TitleBtn")->size(), QSize(36, 36));
    EXPECT_TRUE(part<QWidget>(dialog, "TitleBtn")->parentWidget()->isHidden());
    EXPECT_EQ(dialog.GetConfirmBtn()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.GetCancelBtn()->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(dialog.GetConfirmBtn()->toolTip().isEmpty());

    // The own title button rejects.
    dialog.show();
    // click() asks for an enabled button, not a visible one, so it works although the title row is
    // hidden.
    part<QPushButton>(dialog, "TitleBtn")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The lengths sit on both sides of the two limits: 39 and 40 for the larger size, 299 and 300 for
// the change to the long message widget. The check row adds 36 to the height in each row of the
// table, and 20 to the width except for the shortest message.
TEST(CheckBoxDialogTest, MessageLengthChoosesWidgetAndSize)
{
    struct Row {
        int length;
        QSize withoutCheck;
        QSize withCheck;
        bool longWidget;
    };
    const Row table[] = {
        {39, {400, 164}, {400, 200}, false},
        {40, {500, 204}, {520, 240}, false},
        {299, {500, 204}, {520, 240}, false},
        {300, {580, 204}, {600, 240}, true},
    };
    for (const Row& row : table) {
        for (bool check : {false, true}) {
            SCOPED_TRACE(testing::Message() << row.length << (check ? " with check row" : ""));
            CheckBoxDialogWithButton dialog;
            // Has to come before setTipText(), which is where the size is chosen; the end of this
            // test shows the other order.
            dialog.setCheckBoxText(check, QStringLiteral("  Apply to all  "));
            // Blanks around the message do not count.
            dialog.setTipText(QString(5, QLatin1Char(' ')) + QString(row.length, QLatin1Char('m')) + QString(5, QLatin1Char(' ')));
            EXPECT_EQ(dialog.size(), check ? row.withCheck : row.withoutCheck);
            // Equal limits mean that the user cannot resize the dialog.
            EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
            EXPECT_EQ(part<QWidget>(dialog, "pixmapLongMsg")->isHidden(), !row.longWidget);
            EXPECT_EQ(part<QWidget>(dialog, "pixmapMsg")->isHidden(), row.longWidget);
            EXPECT_EQ(part<QWidget>(dialog, "CheckboxWidget")->isHidden(), !check);
            // The text itself is stored trimmed as well: its size is the bare length, without the
            // ten blanks added around it.
            if (row.longWidget)
                EXPECT_EQ(part<BrixControl::CFieldTextEdit>(dialog, "pixmapLongMsg")->toPlainText().size(), row.length);
            else
                EXPECT_EQ(part<QLabel>(dialog, "pixmapMsg")->text().size(), row.length);
        }
    }

    // The check row shown after the message keeps the size without it.
    CheckBoxDialogWithButton dialog;
    // With the calls in this order the size stays 400 x 164, where the table gives 400 x 200 for
    // the same message with the check row set first.
    dialog.setTipText(QString(39, QLatin1Char('m')));
    dialog.setCheckBoxText(true, QStringLiteral("Apply"));
    EXPECT_EQ(dialog.size(), QSize(400, 164));
    EXPECT_EQ(part<QLabel>(dialog, "checkBoxMsg")->text(), QStringLiteral("Apply"));
}

TEST(CheckBoxDialogTest, IconKindsShowTheirPictures)
{
    // Kinds outside 0..4, here 7 and -1, fall back to the question picture.
    const std::pair<int, const char*> table[] = {
        {0, "picSuccess"}, {1, "picError"}, {2, "picNotice"}, {3, "picQuestion"},
        {4, "picInfo"},    {7, "picQuestion"}, {-1, "picQuestion"},
    };
    for (const auto& [type, name] : table) {
        SCOPED_TRACE(type);
        CheckBoxDialogWithButton dialog;
        dialog.setIconType(type);
        const QString path = QStringLiteral(":/Editor/Dialog/Images/Dialog/%1.svg").arg(QLatin1String(name));
        EXPECT_EQ(CheckBoxDialogWithButton::iconPath(type), path);
        const QImage expected = QPixmap(path).toImage();
        // Two null images compare equal, so without this stop a picture missing from the resources
        // would pass the comparison below.
        ASSERT_FALSE(expected.isNull()) << path.toStdString();
        EXPECT_EQ(part<QLabel>(dialog, "pixmapLabel")->pixmap(Qt::ReturnByValue).toImage(), expected);
    }
    // The five pictures differ.
    QSet<QByteArray> distinct;
    // A set drops duplicates, so two kinds with the same pixels would leave fewer than five
    // entries. The byte array copies the pixels, since the image lives just for one pass.
    for (int type = 0; type < 5; ++type) {
        const QImage image = QPixmap(CheckBoxDialogWithButton::iconPath(type)).toImage();
        distinct.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(distinct.size(), 5);
}

TEST(CheckBoxDialogTest, AnswersAndCheckState)
{
    {
        CheckBoxDialogWithButton dialog;
        dialog.setIconType(3);
        dialog.setTipText(QStringLiteral("Overwrite?"));
        // Must exist before exec(), which blocks until the dialog has been answered.
        T::ScopedModalAnswerer answerer(T::clickConfirm());
        EXPECT_EQ(dialog.exec(), 1);
    }
    {
        CheckBoxDialogWithButton dialog;
        dialog.setTipText(QStringLiteral("Overwrite?"));
        T::ScopedModalAnswerer answerer(T::reject());
        EXPECT_EQ(dialog.exec(), 0);
    }
    {
        // A notice with the Cancel button only answers 0.
        CheckBoxDialogWithButton dialog;
        dialog.setIconType(2);
        dialog.setTipText(QStringLiteral("Saved."));
        dialog.SetConfirmBtnVisible(false);
        T::ScopedModalAnswerer answerer([](QDialog* shown, const T::ModalCall& call) {
            // With the confirm button hidden, Cancel is the one choice offered to the user.
            EXPECT_EQ(call.buttons, QStringList({"Cancel"}));
            // The cast holds because the dialog executed in this block is a
            // CheckBoxDialogWithButton.
            static_cast<CheckBoxDialogWithButton*>(shown)->GetCancelBtn()->click();
            return shown->result();
        });
        EXPECT_EQ(dialog.exec(), 0);
    }
    {
        CheckBoxDialogWithButton dialog;
        dialog.setCheckBoxText(true, QStringLiteral("Apply to all"));
        // Puts the box into a known unticked state, so that the one click in the answerer leaves
        // it ticked.
        dialog.clearCheckBox();
        dialog.setTipText(QStringLiteral("Replace the file?"));
        T::ScopedModalAnswerer answerer([](QDialog* shown, const T::ModalCall&) {
            shown->findChild<QCheckBox*>(QStringLiteral("checkBoxState"))->click();
            static_cast<CheckBoxDialogWithButton*>(shown)->GetConfirmBtn()->click();
            return shown->result();
        });
        EXPECT_EQ(dialog.exec(), 1);
        EXPECT_TRUE(dialog.isCheckBoxChecked());
        // Hiding the check row and showing it again with another text keeps the tick;
        // clearCheckBox() is what resets it. A dialog that is reused therefore needs that call
        // between questions.
        dialog.setCheckBoxText(false, QStringLiteral("other"));
        dialog.setCheckBoxText(true, QStringLiteral("again"));
        EXPECT_TRUE(dialog.isCheckBoxChecked());
        dialog.clearCheckBox();
        EXPECT_FALSE(dialog.isCheckBoxChecked());
    }
}
