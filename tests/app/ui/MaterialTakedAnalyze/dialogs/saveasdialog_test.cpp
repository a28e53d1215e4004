// The save-as kind dialog: its size, texts and options, and which option it reports after
// the user's clicks.
#include "app/ui/MaterialTakedAnalyze/dialogs/saveasdialog.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tarvik;

// Builds the dialog once and reads its child widgets by object name, so renaming firstOption,
// secondOption or PictureQuality breaks the lookups before any click is tried. The state checks
// come first, then real mouse clicks flip the choice and flip it back.
TEST(SaveAsDialogTest, FirstOptionAtStartAndAfterClicks)
{
    SaveAsDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(400, 200));
    EXPECT_EQ(dialog.GetConfirmBtn()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.GetCancelBtn()->text(), QStringLiteral("Cancel"));
    auto* first = dialog.findChild<BrixControl::CRadioButton*>(QStringLiteral("firstOption"));
    auto* second = dialog.findChild<BrixControl::CRadioButton*>(QStringLiteral("secondOption"));
    auto* label = dialog.findChild<BrixControl::CLabel*>(QStringLiteral("PictureQuality"));
    // Fatal checks, because the pointers are dereferenced right below.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("strText").toString(), QStringLiteral("Picture quality"));
    EXPECT_TRUE(label->property("strPunctuation").toString().isEmpty());
    EXPECT_EQ(first->text(), QStringLiteral("Full quality"));
    EXPECT_EQ(second->text(), QStringLiteral("Reduced size"));
    EXPECT_TRUE(dialog.isFirstOptionChecked());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The point lies 8 pixels from the left edge: a stretched button's centre can fall beyond its
    // text, where a QRadioButton does not take clicks.
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(8, second->height() / 2));
    EXPECT_FALSE(dialog.isFirstOptionChecked());
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(8, first->height() / 2));
    EXPECT_TRUE(dialog.isFirstOptionChecked());
}
