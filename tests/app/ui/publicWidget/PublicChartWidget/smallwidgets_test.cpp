// The chart settings dialog and the folder path edit.
#include "chartwidgets_fixture.h"

#include "app/ui/publicWidget/PublicChartWidget/chartsettingdialog.h"
#include "app/ui/publicWidget/PublicChartWidget/pathselectlineedit.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QTest>
#include <QToolButton>

using SmallWidgetsTest = ChartWidgetsTest;
using Tarvik::ChartSettingDialog;
using Tarvik::PathSelectLineEdit;
namespace T = BrixControl::Testing;


TEST_F(SmallWidgetsTest, SettingsDialogTakesDigitsAndKnownColours)
{
    ChartSettingDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(280, 250));
    // The children are looked up by object name, so renaming them in the dialog makes these
    // lookups return null.
    auto* number = dialog.findChild<BrixControl::CLineEdit*>(QStringLiteral("m_pNumber"));
    auto* colours = dialog.findChild<BrixControl::CBaseComboBox*>(QStringLiteral("m_pColorCombox"));
    ASSERT_NE(number, nullptr);
    ASSERT_NE(colours, nullptr);
    // Real key events are used because text set from code is not held to a line edit's validator.
    // The letters are dropped: a1b2 gives 12.
    QTest::keyClicks(number, QStringLiteral("a1b2"));
    EXPECT_EQ(number->text(), QStringLiteral("12"));
    EXPECT_EQ(dialog.number(), 12);
    // The field holds three digits: after 12 only the 3 is accepted, and 4 and 5 are lost.
    QTest::keyClicks(number, QStringLiteral("345"));
    EXPECT_EQ(number->text(), QStringLiteral("123"));
    number->clear();
    // An empty field reads as 0.
    EXPECT_EQ(dialog.number(), 0);

    // The order counts, since each value is compared with the entry at the same index.
    const int expected[] = {0xFFFFFF, 0x000000, 0xD40000, 0xFF0000, 0xFFBE00, 0xFFEF00, 0x08FF00,
                            0x00B442, 0x00B2F6, 0x0070C6, 0x6661FF, 0x001F64, 0x7B25A6};
    ASSERT_EQ(colours->count(), 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(colours->itemData(i).toInt(), expected[i]);
        // Padding to six hex digits keeps leading zeros: 0x00B442 becomes #00B442.
        EXPECT_EQ(colours->itemText(i), QStringLiteral("#%1").arg(expected[i], 6, 16, QLatin1Char('0')).toUpper());
    }
    dialog.setColor(0x6661FF);
    EXPECT_EQ(dialog.color(), 0x6661FF);
    dialog.setColor(0x123456);
    // 0x123456 is not in the list, so the earlier choice stays, at index 10 counted from 0.
    EXPECT_EQ(dialog.color(), 0x6661FF);
    EXPECT_EQ(colours->currentIndex(), 10);

    auto* caption = dialog.findChild<QLabel*>(QStringLiteral("label"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Groups:"));
}

TEST_F(SmallWidgetsTest, SettingsDialogCancelRejects)
{
    ChartSettingDialog dialog;
    dialog.show();
    dialog.GetCancelBtn()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(SmallWidgetsTest, PathEditTakesTheChosenFolderWithOneSeparator)
{
    struct Row {
        const char* name;
        T::Answerer answerer;
        QString expected;
    };
    const Row rows[] = {
        {"folder", T::chooseFolder(QStringLiteral("/tmp/x")), QStringLiteral("/tmp/x/")},
        {"root", T::chooseFolder(QStringLiteral("/")), QStringLiteral("/")},
        {"ends with a separator", T::chooseFolder(QStringLiteral("/tmp/y/")), QStringLiteral("/tmp/y/")},
        {"cancelled", T::reject(), QStringLiteral("/start")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        T::clearModalCalls();
        PathSelectLineEdit edit;
        edit.setPath(QStringLiteral("/start"));
        // Must be in place before the click, because the chooser is modal and the click returns
        // only once it has been answered.
        T::ScopedModalAnswerer answerer(row.answerer);
        edit.button(1)->click();
        EXPECT_EQ(edit.path(), row.expected);
        ASSERT_EQ(T::modalCalls().size(), 1u);
        EXPECT_EQ(T::modalCalls()[0].kind, T::ModalKind::FolderChooser);
        EXPECT_EQ(T::modalCalls()[0].title, QStringLiteral("Open folder"));
        // The chooser is given the path held before the click.
        EXPECT_EQ(T::modalCalls()[0].text, QStringLiteral("/start"));
    }
    PathSelectLineEdit edit;
    edit.setPath(QStringLiteral("/a/b"));
    // setPath stores the text as given; the separator is added only to a chosen folder.
    EXPECT_EQ(edit.path(), QStringLiteral("/a/b"));
    EXPECT_EQ(edit.placeholderText(), QStringLiteral("Choose a folder"));
    // The edit is never shown, so isVisibleTo asks whether the button would appear along with it.
    EXPECT_TRUE(edit.button(1)->isVisibleTo(&edit));
}
