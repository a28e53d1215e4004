// The advanced edit dialog: its form, typed values through the validators, sliders and
// boxes kept in step, restore default, the emptied-box rule, the link's place and the modal
// answers.
#include "app/ui/MaterialTakedAnalyze/dialogs/advancededitdialog.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixtesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

using namespace Tarvik;
namespace T = BrixControl::Testing;

namespace advancededittest {

// These tests drive the advanced edit dialog from outside, through child widgets found by object
// name, and compare slider, box and the record read back from the dialog. A small table pairs a
// slider and a box with the record member behind them, so one loop can check the brightness,
// contrast, sharpening and noise reduction rows alike. Tests that type or click show the dialog
// first, while the others set values on a dialog that is never shown. Modal runs are answered by a
// scoped answerer that must exist before exec is called.
struct Field
{
    const char* slider;
    const char* box;
    int32_t AdvancedEditParam::*field;
};

// The order matters: tests below pick brightness, contrast and noise reduction by index 0, 1 and
// 3.
const Field kFields[] = {
    {"BrightnessSlider", "BrightnessLineEdit", &AdvancedEditParam::brightness},
    {"ContrastSlider", "ContrastLineEdit", &AdvancedEditParam::contrast},
    {"SharpeningSlider", "SharpeningLineEdit", &AdvancedEditParam::sharpening},
    {"NoiseReductionLevelSlider", "NoiseReductionLevelLineEdit", &AdvancedEditParam::noiseReductionLevel},
};

// Gives null when no child has that name. The form test asserts on this; the other tests
// dereference the result directly.
QSlider* slider(QWidget& dialog, const Field& f)
{
    return dialog.findChild<QSlider*>(QLatin1String(f.slider));
}

QLineEdit* box(QWidget& dialog, const Field& f)
{
    return dialog.findChild<QLineEdit*>(QLatin1String(f.box));
}

// Types into an emptied box and finishes the edit with Return.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // The box already holds a value, so everything is selected and a single Backspace empties it.
    // Without this, typing 7 would edit the old 50 instead of replacing it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace advancededittest

using namespace advancededittest;

TEST(AdvancedEditDialog, FormStartsAtFifty)
{
    AdvancedEditDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(580, 517));
    for (const Field& f : kFields) {
        SCOPED_TRACE(f.slider);
        ASSERT_NE(slider(dialog, f), nullptr);
        ASSERT_NE(box(dialog, f), nullptr);
        EXPECT_EQ(slider(dialog, f)->minimum(), 0);
        EXPECT_EQ(slider(dialog, f)->maximum(), 100);
        EXPECT_EQ(slider(dialog, f)->value(), 50);
        EXPECT_EQ(box(dialog, f)->text(), QStringLiteral("50"));
        EXPECT_EQ(box(dialog, f)->size(), QSize(48, 32));
    }
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("DigitalNoiseReductionComboBox"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Normal mode"));
    EXPECT_EQ(combo->itemData(0).toInt(), 0);
    // The record starts zeroed until filled.
    EXPECT_EQ(dialog.advancedEditParam().brightness, 0);
    ASSERT_NE(dialog.previewButton(), nullptr);
    // Preview is the custom button at index 0, the same index the modal test clicks.
    EXPECT_EQ(dialog.previewButton(), dialog.GetNewCustomBtn(0));
    EXPECT_LE(dialog.previewButton()->maximumWidth(), dialog.GetConfirmBtn()->width());
    ASSERT_NE(dialog.defaultButton(), nullptr);
    EXPECT_EQ(dialog.defaultButton()->mode(), 1);
}

TEST(AdvancedEditDialog, TypedValuesGoThroughTheValidator)
{
    struct Row
    {
        QString typed;
        int field;
        QString shown;
    };
    // The text is rewritten from the accepted number, so 07 is shown as 7. For 101 the keys 1 and
    // 0 are taken, the last 1 would pass the limit of 100 and is refused, and Return then commits
    // 10.
    const Row rows[] = {
        {QStringLiteral("07"), 7, QStringLiteral("7")},
        {QStringLiteral("100"), 100, QStringLiteral("100")},
        {QStringLiteral("101"), 10, QStringLiteral("10")}, // the last digit cannot be typed
        {QStringLiteral("0"), 0, QStringLiteral("0")},
    };
    for (const Field& f : kFields) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(f.box) + " " + row.typed.toStdString());
            // A new dialog for each row makes the typing start from 50. In the row for 0 the
            // record is zero beforehand, so it is the slider moving from 50 to 0 that proves the
            // entry arrived.
            AdvancedEditDialog dialog;
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            typeInto(box(dialog, f), row.typed);
            EXPECT_EQ(dialog.advancedEditParam().*(f.field), row.field);
            EXPECT_EQ(slider(dialog, f)->value(), row.field);
            EXPECT_EQ(box(dialog, f)->text(), row.shown);
        }
    }
}

TEST(AdvancedEditDialog, SliderWritesTheBoxAtOnce)
{
    AdvancedEditDialog dialog;
    for (const Field& f : kFields) {
        // The value must differ from the starting 50, because QSlider emits valueChanged only on a
        // real change.
        slider(dialog, f)->setValue(63);
        EXPECT_EQ(box(dialog, f)->text(), QStringLiteral("63"));
        EXPECT_EQ(dialog.advancedEditParam().*(f.field), 63);
    }
}

TEST(AdvancedEditDialog, GivenValuesAreClampedByTheSliders)
{
    AdvancedEditDialog dialog;
    AdvancedEditParam param;
    param.brightness = 150;
    param.contrast = 20;
    param.sharpening = -4;
    param.noiseReductionLevel = 70;
    param.dnrMode = 3;
    param.dnrParam1 = 9;
    // QSlider bounds a value to its range of 0 to 100, so 150 becomes 100 and -4 becomes 0. The
    // bounded numbers must also reach the record, which is why it is read back rather than
    // compared with what was passed in.
    dialog.setAdvancedEditParam(param);
    const AdvancedEditParam now = dialog.advancedEditParam();
    EXPECT_EQ(now.brightness, 100);
    EXPECT_EQ(box(dialog, kFields[0])->text(), QStringLiteral("100"));
    EXPECT_EQ(now.contrast, 20);
    EXPECT_EQ(now.sharpening, 0);
    EXPECT_EQ(now.noiseReductionLevel, 70);
    EXPECT_EQ(now.dnrMode, 3); // carried, not edited
    EXPECT_EQ(now.dnrParam1, 9);
}

TEST(AdvancedEditDialog, RestoreDefault)
{
    AdvancedEditDialog dialog;
    AdvancedEditParam param;
    param.brightness = 10;
    param.contrast = 90;
    param.sharpening = 33;
    param.noiseReductionLevel = 80;
    // A mode other than 0 lets the test tell a mode left alone from one reset to zero.
    param.dnrMode = 2;
    dialog.setAdvancedEditParam(param);
    dialog.defaultButton()->click();
    const AdvancedEditParam now = dialog.advancedEditParam();
    EXPECT_EQ(now.brightness, 50);
    EXPECT_EQ(now.contrast, 50);
    EXPECT_EQ(now.sharpening, 50);
    // Noise reduction goes back to 0, unlike the other sliders, which return to 50.
    EXPECT_EQ(now.noiseReductionLevel, 0);
    EXPECT_EQ(now.dnrParam1, 1);
    EXPECT_EQ(now.dnrParam2, 50);
    EXPECT_EQ(now.dnrMode, 2);
    EXPECT_EQ(slider(dialog, kFields[3])->value(), 0);
    EXPECT_EQ(box(dialog, kFields[3])->text(), QStringLiteral("0"));
    // The combo box has a single entry, so it reads the same although the record carries mode 2.
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("DigitalNoiseReductionComboBox"))->currentText(),
              QStringLiteral("Normal mode"));
}

TEST(AdvancedEditDialog, EmptiedBoxGetsItsValueBackWhenAnotherBoxIsClicked)
{
    AdvancedEditDialog dialog;
    AdvancedEditParam param;
    // 42 is not the default of 50, so the refilled text can only come from the value held before
    // the box was emptied.
    param.brightness = 42;
    param.contrast = 50;
    dialog.setAdvancedEditParam(param);
    dialog.show();
    dialog.activateWindow();
    // Keyboard focus moves between widgets only in an active window, and the refill checked below
    // goes with the loss of focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* brightness = box(dialog, kFields[0]);
    QLineEdit* contrast = box(dialog, kFields[1]);
    QTest::mouseClick(brightness, Qt::LeftButton);
    brightness->setFocus();
    brightness->selectAll();
    QTest::keyClick(brightness, Qt::Key_Backspace);
    EXPECT_TRUE(brightness->text().isEmpty());
    QTest::mouseClick(contrast, Qt::LeftButton);
    EXPECT_FALSE(brightness->hasFocus());
    EXPECT_EQ(brightness->text(), QStringLiteral("42"));
    EXPECT_EQ(dialog.advancedEditParam().brightness, 42);
}

TEST(AdvancedEditDialog, RestoreLinkStandsLeftOfTheButtons)
{
    AdvancedEditDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.repaint();
    const QRect link = dialog.defaultButton()->geometry();
    const QRect preview = dialog.previewButton()->geometry();
    const QRect confirm = dialog.GetConfirmBtn()->geometry();
    EXPECT_LT(link.right(), preview.left());
    // QRect::right() is left + width - 1, hence the extra 1: a link with left 100 and width 50 has
    // right 149, and with the next button at 160 the gap is 10. Both gaps must be equal.
    EXPECT_EQ(preview.left() - link.right() - 1, confirm.left() - preview.right() - 1);
    EXPECT_EQ(link.top(), confirm.top());
    EXPECT_EQ(link.height(), confirm.height());
    EXPECT_GE(link.left(), 0);
}

TEST(AdvancedEditDialog, ModalAnswers)
{
    struct Row
    {
        T::Answerer answerer;
        int result;
    };
    for (const Row& row : {Row{T::clickConfirm(), 1}, Row{T::reject(), 0}}) {
        AdvancedEditDialog dialog;
        QStringList buttons;
        // Notes the button texts at the moment the dialog runs, then hands over to the row's own
        // answer. The captured references stay valid because exec returns within the same loop
        // pass.
        T::ScopedModalAnswerer answer([&](QDialog* d, const T::ModalCall& call) {
            buttons = call.buttons;
            return row.answerer(d, call);
        });
        EXPECT_EQ(dialog.exec(), row.result);
        // The list is in parentheses because the preprocessor would otherwise split the macro's
        // arguments at the commas inside the braces.
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("Preview"), QStringLiteral("OK"),
                                        QStringLiteral("Cancel")}));
    }
    // The preview stays a plain button the caller connects; the dialog stays open.
    AdvancedEditDialog dialog;
    int previews = 0;
    QObject::connect(dialog.previewButton(), &QPushButton::clicked, [&] { ++previews; });
    // The index matches GetNewCustomBtn(0), so this presses the button connected above, and one
    // press must give exactly one signal.
    T::ScopedModalAnswerer answer(T::clickCustom(0));
    dialog.exec();
    EXPECT_EQ(previews, 1);
}
