/*
 * Builds a question dialog whose texts come from two tables keyed by language number, one for the
 * names of languages and one for the dialog's wording. The constructor fills the tables before it
 * sets up the dialog, because the set-up looks up its texts there. Chinese in a script other than
 * simplified is handled outside the tables, and a language without wording falls back to English.
 * The finished title and body are kept in members, so that they can be read back as they were
 * given to the base dialog.
 */
#include "app/ui/mainframe/languagechangedhintdialog.h"

#include <QPushButton>
#include <QStringList>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that must be found in
// the global one; used inside Tarvik it would not link.
static void initQuestionIcon()
{
    Q_INIT_RESOURCE(checkboxdialog);
}

namespace Tarvik {

namespace {

// These five strings are only map keys, written by row() and read by setupDialog(). A key missing
// from a row gives an empty text, not an error.
const QString kTitle = QStringLiteral("PromptU8IQO549");
const QString kMessage = QStringLiteral("VroZldQcNpWHBdbsZG");
const QString kNotice = QStringLiteral("AfterTheLanguageSwitNfgFtPIU");
const QString kConfirm = QStringLiteral("ImmediatelyShutDownQgabpAfmR");
const QString kCancel = QStringLiteral("LaterShutDownNghmOfyXyKIvORxQ");

// These numbers must agree with the keys used in fillTables(), which writes them out as plain
// numbers.
constexpr int kChinese = 25;
constexpr int kEnglish = 31;
constexpr int kSimplifiedHan = 5;

// The arguments have to be UTF-8, and their order is fixed: title, message, notice, confirm,
// cancel. Swapping two compiles without complaint and shows the wrong text.
QMap<QString, QString> row(const char* title, const char* message, const char* notice, const char* confirm,
                           const char* cancel)
{
    return {{kTitle, QString::fromUtf8(title)},
            {kMessage, QString::fromUtf8(message)},
            {kNotice, QString::fromUtf8(notice)},
            {kConfirm, QString::fromUtf8(confirm)},
            {kCancel, QString::fromUtf8(cancel)}};
}

} // namespace

// The parameters share the members' names: in the initialiser list the outer name is the member
// and the one in brackets is the parameter.
LanguageChangedHintDialog::LanguageChangedHintDialog(int language, int script, QWidget* parent)
    : BrixControl::CWarningDlg(parent, true), language(language), script(script)
{
    setObjectName(QStringLiteral("LanguageChangedHintDialog"));
    // Has to come before setupDialog(), which would otherwise find empty tables and show a dialog
    // without texts.
    fillTables();
    setupDialog();
}

LanguageChangedHintDialog::~LanguageChangedHintDialog() = default;

void LanguageChangedHintDialog::fillTables()
{
    // This list is longer than the table of texts below: 43, for example, has a name here but no
    // wording of its own. The u8 literals fit const char* only up to C++17, as C++20 gives them
    // another character type.
    const std::pair<int, const char*> names[] = {
        {31, u8"English"},     {25, u8"简体中文"},      {20, u8"Български"}, {27, u8"Hrvatski"},
        {28, u8"Czech"},       {29, u8"Dansk"},         {30, u8"Nederland"}, {36, u8"Suomi"},
        {37, u8"Français"},    {42, u8"Deutsch"},       {43, u8"Ελληνικά"},  {48, u8"עברית"},
        {50, u8"Magyarország"}, {58, u8"Italiano"},     {59, u8"日本語"},    {66, u8"한국어"},
        {73, u8"Lietuvių"},    {76, u8"Malaysia"},      {85, u8"Norsk"},     {90, u8"Polski"},
        {91, u8"Português"},   {95, u8"Română"},        {96, u8"Русский"},   {114, u8"Svenska"},
        {108, u8"Slovenčina"}, {111, u8"Español"},      {100, u8"Srpski"},   {109, u8"Slovenščina"},
        {120, u8"ภาษาไทย"},    {125, u8"Türkçe"},       {132, u8"Tiếng Việt"}, {8, u8"العربية"},
        {129, u8"Українська"}, {52, u8"Indonesia"}};
    for (const auto& name : names)
        languageNames.insert(name.first, QString::fromUtf8(name.second));

    // In each row the message holds %1, which setupDialog() replaces by the name of the new
    // language. A translation without it would lose the name.
    languageTexts.insert(25, row(u8"提示", u8"客户端语言将被切换为%1", u8"语言切换后，需手动重启客户端。", u8"立即关闭",
                                 u8"稍后关闭"));
    // This row is also the fallback for languages without one, so it must stay under the number in
    // kEnglish.
    languageTexts.insert(31, row("Note", "Language will be changed to %1.",
                                 "The new settings will take effect after restart.", "Exit Now", "Exit Later"));
    // The name follows a colon, so it can be inserted without a Russian case ending.
    languageTexts.insert(96, row(u8"Примечание", u8"Будет выбран язык: %1.",
                                 u8"Новые настройки вступят в силу после перезагрузки.", u8"Выйти сейчас",
                                 u8"Выйти позже"));
    languageTexts.insert(58, row(u8"Nota", u8"La lingua verrà cambiata in %1.",
                                 u8"Le nuove impostazioni avranno effetto dopo il riavvio.", u8"Esci ora",
                                 u8"Esci più tardi"));
    languageTexts.insert(28, row(u8"Pozn.", u8"Jazyk bude změněn na %1.", u8"Nová nastavení se projeví po restartu.",
                                 u8"Ukončit nyní", u8"Ukončit později"));
    languageTexts.insert(108, row(u8"Poznámka", u8"Jazyk sa zmení na %1.",
                                  u8"Nové nastavenia sa prejavia po reštartovaní.", u8"Skončiť hneď",
                                  u8"Skončiť neskôr"));
    languageTexts.insert(37, row(u8"Remarque", u8"La langue deviendra %1.",
                                 u8"Les nouveaux paramètres prendront effet après redémarrage.",
                                 u8"Quitter maintenant", u8"Quitter plus tard"));
    languageTexts.insert(30, row(u8"Let op", u8"Taal wordt gewijzigd in %1.",
                                 u8"De nieuwe instellingen worden van kracht nadat het apparaat is herstart.",
                                 u8"Nu verlaten", u8"Later verlaten"));
    languageTexts.insert(91, row(u8"Nota", u8"O idioma será alterado para %1.",
                                 u8"As novas definições terão efeito após a reinicialização.", u8"Sair agora",
                                 u8"Sair mais tarde"));
    languageTexts.insert(111, row(u8"Nota", u8"El idioma se cambiará a %1.",
                                  u8"La nueva configuración surtirá efecto tras el reinicio.", u8"Salir ahora",
                                  u8"Salir más tarde"));
    // The spaces after "na" and "po" are no-break spaces.
    languageTexts.insert(90, row(u8"Nota", u8"Język zostanie zmieniony na\u00A0%1.",
                                 u8"Nowe ustawienia będą obowiązywać po\u00A0ponownym uruchomieniu.",
                                 u8"Zakończ teraz", u8"Zakończ później"));
    // Here too the name comes after a colon and needs no Hungarian ending.
    languageTexts.insert(50, row(u8"Megjegyzés", u8"A nyelv a következőre módosul: %1.",
                                 u8"Az új beállítások csak újraindítás után lépnek érvénybe.", u8"Kilépés most",
                                 u8"Kilépés később"));
    languageTexts.insert(42, row(u8"Hinweis", u8"Sprache wird auf %1 umgestellt.",
                                 u8"Die neuen Einstellungen werden nach dem Neustart wirksam.", u8"Jetzt beendeny",
                                 u8"Später beenden"));
    languageTexts.insert(36, row(u8"Huomautus", u8"Kieleksi vaihdetaan %1.",
                                 u8"Uudet asetukset otetaan käyttöön uudelleenkäynnistyksen jälkeen.",
                                 u8"Poistu nyt", u8"Poistu myöhemmin"));
    languageTexts.insert(114, row(u8"Obs", u8"Språket kommer att ändras till %1.",
                                  u8"De nya inställningarna kommer att tillämpas efter omstart.", u8"Avsluta nu",
                                  u8"Avsluta senare"));
    languageTexts.insert(85, row(u8"Obs!", u8"Språket vil endres til %1.",
                                 u8"De nya inställningarna kommer att tillämpas efter omstart.", u8"Avslutt Nå!",
                                 u8"Avslutt Senere?"));
    // The Korean particle depends on the last sound of the word before it. The name is not known
    // here, so the text gives both forms.
    languageTexts.insert(66, row(u8"참고", u8"언어가 %1(으)로 변경됩니다.", u8"새로운 설정은 재시작 후에 적용됩니다.",
                                 u8"지금 종료", u8"나중에 종료"));
    languageTexts.insert(59, row(u8"ヒント", u8"言語が%1に変更されます。", u8"新しい設定は再起動後に有効になります。",
                                 u8"今すぐ終了する", u8"後で終了する"));
    languageTexts.insert(125, row(u8"Not", u8"Dil, %1 olarak değiştirilecek.",
                                  u8"Yeni ayarlar, yeniden başlattıktan sonra geçerli olacaktır.", u8"Şimdi Çık",
                                  u8"Daha Sonra Çık"));
    languageTexts.insert(29, row(u8"Bemærkning", u8"Sproget ændres til %1.",
                                 u8"De nye indstillinger træder i kraft efter genstart.", u8"Afslut nu",
                                 u8"Afslut senere"));
    languageTexts.insert(95, row(u8"Notă", u8"Limba va fi schimbată în %1.",
                                 u8"The new settings will take effect after restart.", u8"Ieşiţi acum",
                                 u8"Ieşiţi mai târziu"));
}

void LanguageChangedHintDialog::setupDialog()
{
    // The icon path below begins with ":/" and is looked up among the registered resources, so
    // they are registered first.
    initQuestionIcon();
    SetIcon(QStringLiteral(":/Editor/Dialog/Images/Dialog/picQuestion.svg"));
    // Both buttons may grow in width but keep their height, which leaves room for labels of very
    // different length.
    GetConfirmBtn()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    GetCancelBtn()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Both bottom buttons are offered: the widget set hides cancel for this flag.
    SetCancelBtnVisible(true);

    QMap<QString, QString> texts;
    QString name;
    // Any script but 5 leads here for Chinese: 25 with 6 gives the traditional texts, and so does
    // 25 with 0. Only 25 with 5 uses the table row.
    if (language == kChinese && script != kSimplifiedHan) {
        name = QString::fromUtf8(u8"繁體中文");
        texts = row(u8"提示", u8"用戶端語言將切換為 %1", u8"語言切換後，需手動重新啟動用戶端。", u8"立即關閉", u8"稍後關閉");
    } else {
        // A number that is not in the table gives an empty name, which leaves a gap in the
        // message.
        name = languageNames.value(language);
        // A language without texts of its own speaks English, under its own name.
        texts = languageTexts.value(language, languageTexts.value(kEnglish));
    }
    const QString open = QStringLiteral("<b><font color=\"#FFFFFF\">");
    // Greek, 43, shows both rules at work: it has a name but no texts, so the message reads
    // "Language will be changed to Ελληνικά."
    const QString message = open + texts.value(kMessage).arg(name) + QStringLiteral("</font></b><br />");
    m_title = texts.value(kTitle);
    SetTitle(m_title);
    // The opening tags are used a second time for the notice and closed by the last piece. In HTML
    // the joining newlines count as blanks; the visible break comes from the <br /> in the
    // message.
    m_body = QStringList{message, open, texts.value(kNotice), QStringLiteral("</font></b>")}.join(QLatin1Char('\n'));
    SetText(m_body);
    SetCloseBtnVisible(true);
    // Confirm carries the "exit now" label and cancel the "exit later" one. This class only sets
    // the labels, so code that acts on the answer has to read confirm as the wish to quit.
    SetConfirmBtnText(texts.value(kConfirm));
    SetCancelBtnText(texts.value(kCancel));
}

} // namespace Tarvik
