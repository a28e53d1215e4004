// The go-to-page dialog: the pattern of each page-count family, the numbers its field takes
// and refuses, the prompt, and the number read back.
#include "app/ui/ExportReport/dialogs/choosepageindexdialog.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QRegExpValidator>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Tarvik;

// Judges the text as a whole through the field's validator, without typing it. Only Acceptable
// counts, so text that is merely the start of a number, such as an empty field, reads as refused.
// A missing validator also reads as refused, so a refusal proves something only next to a text
// that is taken.
bool takes(ChoosePageIndexDialog& dialog, const QString& text)
{
    const QValidator* validator = dialog.pageIndexEdit()->validator();
    if (validator == nullptr)
        return false;
    QString input = text;
    int pos = input.size();
    return validator->validate(input, pos) == QValidator::Acceptable;
}

TEST(ChoosePageIndexDialogTest, PatternsOfEachFamily)
{
    // A pattern splits the range by digit count, then by leading digits. For 356 the branches are
    // 1-9, 10-99, 100-299, 300-349 and 350-356. For 305 the tens digit is 0, so no branch for
    // lower tens is needed. From 1000 on, only digits are asked for and the range is not checked.
    const std::pair<int, const char*> cases[] = {
        {7, "^([1-7])$"},
        {10, "^([1-9]|(1[0-0]))$"},
        {47, "^([1-9]|([1-3][0-9])|([4][0-7]))$"},
        {100, "^([1-9]|([1-9][0-9])|([1][0][0-0]))$"},
        {156, "^([1-9]|([1-9][0-9])|([1][0-4][0-9])|([1][5][0-6]))$"},
        {305, "^([1-9]|([1-9][0-9])|([1-2][0-9][0-9])|([3][0][0-5]))$"},
        {356, "^([1-9]|([1-9][0-9])|([1-2][0-9][0-9])|([3][0-4][0-9])|([3][5][0-6]))$"},
        {1000, "[0-9]+$"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChoosePageIndexDialog::pagePattern(c.first), QLatin1String(c.second)) << c.first;
}

TEST(ChoosePageIndexDialogTest, TakesExactlyThePageNumbers)
{
    struct Case
    {
        int pages;
        QStringList taken;
        QStringList refused;
    };
    // The last case follows from the digits-only pattern: 0, leading zeros and numbers far above
    // the count are taken, while the empty text fails because one digit is required.
    const Case cases[] = {
        {5, {"1", "3", "5"}, {"6", "0", "05", "10"}},
        {10, {"1", "9", "10"}, {"11", "0", "01"}},
        {19, {"19", "15"}, {"20", "21"}},
        {47, {"47", "40", "9", "39"}, {"48", "50", "05", "0", "470"}},
        {100, {"1", "99", "100"}, {"101", "0", "010"}},
        {156, {"149", "150", "156"}, {"157", "160"}},
        {200, {"199", "200"}, {"201", "210"}},
        {356, {"299", "349", "356"}, {"357", "360", "400"}},
        {1000, {"0", "0005", "1000", "123456"}, {"", "1a"}},
    };
    for (const Case& c : cases) {
        ChoosePageIndexDialog dialog;
        dialog.setPageCount(c.pages);
        for (const QString& text : c.taken)
            EXPECT_TRUE(takes(dialog, text)) << c.pages << " " << text.toStdString();
        for (const QString& text : c.refused)
            EXPECT_FALSE(takes(dialog, text)) << c.pages << " " << text.toStdString();
    }
    // Without a page count: 1 to 999.
    ChoosePageIndexDialog dialog;
    EXPECT_TRUE(takes(dialog, QStringLiteral("999")));
    EXPECT_FALSE(takes(dialog, QStringLiteral("1000")));
    EXPECT_FALSE(takes(dialog, QStringLiteral("0")));
}

TEST(ChoosePageIndexDialogTest, TypingStopsAtImpossibleCharacters)
{
    ChoosePageIndexDialog dialog;
    dialog.setPageCount(47);
    // The validator sees each key. No page number starts with 0, so that key is dropped; 5 is a
    // page; 58 neither is a page up to 47 nor begins one, so the 8 is dropped too.
    QTest::keyClicks(dialog.pageIndexEdit(), QStringLiteral("058"));
    EXPECT_EQ(dialog.pageIndexEdit()->text(), QStringLiteral("5"));
    dialog.pageIndexEdit()->clear();
    QTest::keyClicks(dialog.pageIndexEdit(), QStringLiteral("48"));
    EXPECT_EQ(dialog.pageIndexEdit()->text(), QStringLiteral("4"));
}

TEST(ChoosePageIndexDialogTest, PromptIndexAndSecondCount)
{
    ChoosePageIndexDialog dialog;
    dialog.setPageCount(5);
    dialog.setPageCount(12);
    EXPECT_TRUE(dialog.pageIndexLabel()->text().endsWith(QLatin1String("(1 - 12):")))
        << dialog.pageIndexLabel()->text().toStdString();
    // Only the second pattern holds, and only one validator is left.
    EXPECT_TRUE(takes(dialog, QStringLiteral("12")));
    EXPECT_FALSE(takes(dialog, QStringLiteral("13")));
    // The search covers all descendants, so a validator left over from the count of 5 would make
    // this 2.
    EXPECT_EQ(dialog.findChildren<QValidator*>().size(), 1);
    // An empty field reads as 0, which is outside 1 to 12 and so cannot be confused with a chosen
    // page.
    EXPECT_EQ(dialog.pageIndex(), 0);
    dialog.setPageIndex(2);
    EXPECT_EQ(dialog.pageIndexEdit()->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog.pageIndex(), 2);
    dialog.pageIndexEdit()->clear();
    EXPECT_EQ(dialog.pageIndex(), 0);
}

} // namespace
