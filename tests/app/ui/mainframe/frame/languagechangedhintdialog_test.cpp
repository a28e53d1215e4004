// The language change prompt speaks the chosen language: its own tables, the Traditional
// Chinese texts, and English texts for a language that has a name but no texts.
#include "app/ui/mainframe/languagechangedhintdialog.h"

#include <gtest/gtest.h>

#include <QPushButton>

using namespace Tarvik;

namespace {

TEST(LanguageChangedHintDialog, TextsOfTheChosenLanguage)
{
    const struct
    {
        int language;
        int script;
        QString title;
        QString message; // the message line's text
        QString notice;
        QString confirm;
        QString cancel;
    } cases[] = {
        {25, 5, QString::fromUtf8(u8"提示"), QString::fromUtf8(u8"客户端语言将被切换为简体中文"),
         QString::fromUtf8(u8"语言切换后，需手动重启客户端。"), QString::fromUtf8(u8"立即关闭"), QString::fromUtf8(u8"稍后关闭")},
        {25, 6, QString::fromUtf8(u8"提示"), QString::fromUtf8(u8"用戶端語言將切換為 繁體中文"),
         QString::fromUtf8(u8"語言切換後，需手動重新啟動用戶端。"), QString::fromUtf8(u8"立即關閉"), QString::fromUtf8(u8"稍後關閉")},
        {42, 0, QStringLiteral("Hinweis"), QStringLiteral("Sprache wird auf Deutsch umgestellt."),
         QStringLiteral("Die neuen Einstellungen werden nach dem Neustart wirksam."), QStringLiteral("Jetzt beendeny"),
         QString::fromUtf8(u8"Später beenden")},
        {91, 0, QStringLiteral("Nota"), QString::fromUtf8(u8"O idioma será alterado para Português."),
         QString::fromUtf8(u8"As novas definições terão efeito após a reinicialização."), QStringLiteral("Sair agora"),
         QStringLiteral("Sair mais tarde")},
        {90, 0, QStringLiteral("Nota"), QString::fromUtf8(u8"Język zostanie zmieniony na\u00A0Polski."),
         QString::fromUtf8(u8"Nowe ustawienia będą obowiązywać po\u00A0ponownym uruchomieniu."),
         QString::fromUtf8(u8"Zakończ teraz"), QString::fromUtf8(u8"Zakończ później")},
        // No texts of its own: English under its own name.
        {43, 0, QStringLiteral("Note"), QString::fromUtf8(u8"Language will be changed to Ελληνικά."),
         QStringLiteral("The new settings will take effect after restart."), QStringLiteral("Exit Now"),
         QStringLiteral("Exit Later")},
    };
    for (const auto& row : cases) {
        LanguageChangedHintDialog dialog(row.language, row.script);
        EXPECT_EQ(dialog.titleText(), row.title) << row.language;
        const QStringList lines = dialog.bodyText().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 4) << row.language;
        EXPECT_EQ(lines[0], QStringLiteral("<b><font color=\"#FFFFFF\">") + row.message + QStringLiteral("</font></b><br />"))
            << row.language;
        EXPECT_EQ(lines[2], row.notice) << row.language;
        EXPECT_EQ(dialog.GetConfirmBtn()->text(), row.confirm) << row.language;
        EXPECT_EQ(dialog.GetCancelBtn()->text(), row.cancel) << row.language;
        EXPECT_FALSE(dialog.GetCancelBtn()->isHidden()) << row.language;
        EXPECT_FALSE(dialog.GetCloseBtn()->isHidden()) << row.language;
        EXPECT_EQ(dialog.GetConfirmBtn()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        EXPECT_EQ(dialog.GetCancelBtn()->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }
}

TEST(LanguageChangedHintDialog, TheEnglishBodyIsFourLines)
{
    LanguageChangedHintDialog dialog(31, 0);
    EXPECT_EQ(dialog.bodyText(),
              QStringLiteral("<b><font color=\"#FFFFFF\">Language will be changed to English.</font></b><br />\n"
                             "<b><font color=\"#FFFFFF\">\n"
                             "The new settings will take effect after restart.\n"
                             "</font></b>"));
}

} // namespace
